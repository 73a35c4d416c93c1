// One pass of the GDI caption engine over one line: text fragments are measured or drawn, tags
// change the state (RurHTML_LineTags.cpp).
#include <algorithm>

#include "RurHTML_Engine.h"

int THTMLEngine::TextHeight()
{
    return FText.Height(*FFont);
}

TSize THTMLEngine::Extent(const String& AText)
{
    // Each fragment is measured in both passes of its line: the second time it comes from there.
    return FText.Measure(*FFont, AText, FMeasureFlags).Size;
}

void THTMLEngine::DrawFragmentText(const TRect& ABox, const String& AText, UINT AFlags)
{
    // A word of simple script on a clear brush goes straight to the glyphs at the box's bottom,
    // which is what DrawText would do after laying the one line out once more (not on a mirrored
    // context, whose glyph advances run the other way).
    const TFont& font = *FFont;
    const THTMLTextDevice::Extent& extent = FText.Measure(font, AText, FMeasureFlags);
    const bool simple = !FRtl && !FMirrored && FOptions.WordWrap && !extent.Advances.empty() && BrushColor() == clNone;
    if (simple)
        FText.TextOut(font, ABox.Left, ABox.Bottom - extent.GlyphHeight, AText, extent);
    else
        FText.DrawText(font, ABox, AText, AFlags);
}

int THTMLEngine::MeasureText(const String& AText)
{
    return Extent(AText).cx;
}

void THTMLEngine::SetFlags(UINT AFlags)
{
    FMeasureFlags = (AFlags & ~UINT(DT_END_ELLIPSIS)) | DT_CALCRECT;
    FDrawFlags = AFlags & ~UINT(DT_EXTERNALLEADING);
}

void THTMLEngine::AssignFont(TFont& ATarget, const TFont& ASource)
{
    // A new font handle costs far more than the comparison: most lines keep their font.
    if (ATarget.Name() == ASource.Name() && ATarget.Height() == ASource.Height() &&
        ATarget.Style() == ASource.Style() && ATarget.Charset() == ASource.Charset() &&
        ATarget.Pitch() == ASource.Pitch() && ATarget.Orientation() == ASource.Orientation() &&
        ATarget.Quality() == ASource.Quality()) {
        ATarget.SetColor(ASource.Color());
        return;
    }
    ATarget.Assign(&ASource);
}

void THTMLEngine::SetBrushColor(TColor AColor)
{
    if (AColor == clNone)
        FCanvas.Brush()->SetStyle(bsClear);
    else
        FCanvas.Brush()->SetColor(AColor);
}

TColor THTMLEngine::BrushColor() const
{
    return FCanvas.Brush()->Style() == bsClear ? clNone : FCanvas.Brush()->Color();
}

void THTMLEngine::FillRect(const TRect& ARect, TColor AColor)
{
    const TColor brush = BrushColor();
    const TColor pen = FCanvas.Pen()->Color();
    FCanvas.Brush()->SetColor(AColor);
    FCanvas.Pen()->SetColor(AColor);
    FCanvas.FillRect(ARect);
    FCanvas.Pen()->SetColor(pen);
    SetBrushColor(brush);
}

String THTMLEngine::DrawLine(String& AText, const TRect& ALineRect, bool AMeasuring, LineMetrics& AMetrics)
{
    Pass pass;
    pass.Measuring = AMeasuring;
    pass.Second = !FStripping;
    pass.Line = ALineRect;
    pass.Line.Bottom -= AMetrics.SubDescent;
    pass.Metrics = &AMetrics;
    pass.StartHeight = AMetrics.Height;
    AMetrics.Width = 0;
    AMetrics.Height = 0;
    FTextHit = false;
    FImageHit = false;
    FLineAnchor.reset();
    FLineTitle.clear();
    pass.Fragment = pass.Line;
    FNextLineWord = 0;
    if (AMeasuring && FStripping)
        FLineWords.clear();
    if (!AMeasuring) {
        pass.Fragment.Left += FContIndent;
        if (FParBackground)
            FillRect(TRect(FCaption.Left, pass.Line.Top, FCaption.Right, pass.Line.Top + pass.StartHeight),
                     BrushColor() == clNone ? FCanvas.Pen()->Color() : BrushColor());
        if (FFocusContinues) {
            FFocusStart = TPoint(PenX(pass) + (FRtl ? -1 : 1), pass.Line.Top);
            FFocusStartWidth = 0;
        }
    }

    WalkHTMLLine(
        AText, FOptions.WordWrap, [&] { return pass.LineEnded || pass.StopBefore; },
        [&](std::size_t APos, std::size_t ALength) {
            if (FSwitches.Hidden) {
                // Hidden text counts for the height and the stripped text only, and leaves the line.
                String fragment = AText.substr(APos, ALength);
                DecodeFragmentEntities(fragment);
                if (AMetrics.Height == 0)
                    AMetrics.Height = pass.StartHeight;
                AMetrics.Height = std::max(AMetrics.Height, TextHeight());
                if (FStripping)
                    FResult.StrippedText += fragment;
                AText.erase(APos, ALength);
                return THTMLStep::Removed;
            }
            const std::size_t before = pass.LineText.size();
            TextFragment(pass, AText, APos, ALength);
            return pass.LineText.size() == before ? THTMLStep::Stop : THTMLStep::Next;
        },
        [&](const String& ATag) { return TakeLineTag(pass, ATag, [&] { Tag(pass, ATag); }); });
    FinishPass(pass);
    return pass.LineText;
}

void THTMLEngine::TextFragment(Pass& APass, const String& AText, std::size_t APos, std::size_t ALength)
{
    LineMetrics& m = *APass.Metrics;
    String& fragment = FFragment;
    fragment.assign(AText, APos, ALength);
    const int replaced = DecodeFragmentEntities(fragment);
    if (m.Height == 0)
        m.Height = APass.StartHeight;
    const TSize extent = Extent(fragment);
    const int height = extent.cy;
    if (FSwitches.Sub)
        m.SubDescent = std::max(m.SubDescent, height / 4);
    if (FSwitches.Sup)
        m.SupAscent = std::max(m.SupAscent, height / 4);
    m.Height = std::max(m.Height, height);

    const int width = extent.cx;
    const int widthBefore = m.Width;
    m.Width += width;
    // Where the line breaks is decided where it is laid out: the second pass runs on the line as
    // aligned, which is no wider than the line, and takes exactly what the first one kept.
    if (!APass.Second && FOptions.WordWrap) {
        const int available = APass.Line.Right - APass.Line.Left - FContIndent;
        if (m.Width >= available && width < available) {
            APass.LineEnded = true;
            m.Width -= width;
            return;
        }
    }
    if (!APass.Measuring)
        PaintFragment(APass, fragment, width);
    else if (FindsTextUnderMouse(APass))
        MeasureFragment(APass, widthBefore);
    if (!APass.Second)
        NoteLineWord(fragment, widthBefore, width);
    APass.LineText.append(AText, APos, ALength);
    APass.TrailingBlank = replaced == 0 && !fragment.empty() && fragment.back() == u' ';
    // The stripped text is the first pass's, once per line.
    if (FStripping)
        FResult.StrippedText += fragment;
}

bool THTMLEngine::MouseOverlaps(const TRect& ALine, int AFrom, int ATo) const
{
    const int x = FRtl ? ALine.Right - FOptions.MouseX : FOptions.MouseX - ALine.Left;
    return x >= AFrom && x <= ATo;
}

TRect THTMLEngine::FocusFrame(const Pass& APass, int ATop, int ABottom) const
{
    const int width = APass.Metrics->Width;
    int from = FFocusStart.X;
    int to = PenX(APass);
    if (const auto moved = MovedSpan(FFocusStartWidth, width)) {
        // Counted back from the pen, which is width pixels into the line.
        const auto x = [&, pen = to](int AInto) { return pen + (FRtl ? width - AInto : AInto - width); };
        from = x(moved->first);
        to = x(moved->second);
    }
    return TRect(std::min(from, to) - 1, ATop, std::max(from, to) + 1, ABottom);
}

void THTMLEngine::MeasureFragment(Pass& APass, int AWidthBefore)
{
    if (!FInAnchor)
        return;
    const auto [from, to] = DrawnSpan(APass, AWidthBefore, APass.Metrics->Width);
    if (!MouseOverlaps(APass.Line, from, to))
        return;
    FTextHit = true;
    if (FOptions.MouseY > APass.Line.Top) {
        NoteAnchorUnderMouse(FLineTitle);
        FHoverPending = true;
        FPendingLink = FLinks;
    }
}

bool THTMLEngine::FindsTextUnderMouse(const Pass& APass) const
{
    // A hit test looks where the line is aligned; a drawing call has no other measuring pass.
    return APass.Measuring && (APass.Second || !FOptions.HitTest);
}

void THTMLEngine::NoteAnchorUnderMouse(const String& ATitle)
{
    // A hit test answers with the anchor of the line it finds the mouse on, and leaves the
    // anchor as it was when it finds nothing.
    if (FOptions.HitTest) {
        FLineAnchor = {FAnchor, ATitle};
        return;
    }
    FResult.Anchor = FAnchor;
    FResult.FocusAnchor = ATitle;
}

void THTMLEngine::PaintFragment(Pass& APass, const String& AFragment, int AWidth)
{
    TRect r = APass.Fragment;
    const WordPlace place = LatinRunPlace(AWidth);
    const int shift = FRtl ? place.Back : -place.Back;
    r.Left += shift;
    r.Right += shift;
    const UINT flags = place.LeftToRight ? FDrawFlags & ~UINT(DT_RTLREADING) : FDrawFlags;
    if (FSwitches.Sup)
        r.Bottom -= APass.Metrics->SupAscent;
    if (FSwitches.Sub)
        r.Bottom += APass.Metrics->SubDescent;
    r.Bottom -= FTextRaise;
    const int italicExtra = FFont->Style().Contains(fsItalic) ? 2 : 0;
    // The fragment's own box: from its start edge, as wide as it is (to the line end when the
    // ellipsis may cut it).
    TRect box = r;
    if (FRtl) {
        box.Left = FOptions.WordWrap ? r.Right - AWidth - italicExtra : APass.Line.Left;
    } else {
        box.Right = FOptions.WordWrap ? r.Left + AWidth + italicExtra : APass.Line.Right;
    }
    const bool nearEnd = !FOptions.WordWrap && !FRtl && r.Left > APass.Line.Right - MeasureText(u"l");
    if (!nearEnd) {
        if (FSwitches.Shadow) {
            const TColor color = FFont->Color();
            const int offset = FOptions.ShadowOffset;
            TRect shadow(box.Left + offset, box.Top + offset, box.Right + offset, box.Bottom + offset);
            FFont->SetColor(FOptions.ShadowColor);
            DrawFragmentText(shadow, AFragment, flags);
            FFont->SetColor(color);
        }
        DrawFragmentText(box, AFragment, flags);
    }
    if (FInFocusedAnchor)
        FResult.FocusAnchor = FAnchor;
    // Under the text alone: right to left it ends at the fragment's right edge.
    if (FErrorMark)
        ErrorZigzag(FRtl ? r.Right - AWidth : r.Left, FRtl ? r.Right : r.Left + AWidth, APass.Line.Bottom);
    if (FRtl) {
        APass.Fragment.Right -= AWidth;
    } else {
        APass.Fragment.Left += AWidth;
        APass.Fragment.Right = APass.Line.Right;
    }
}

void THTMLEngine::ErrorZigzag(int ATextStart, int ATextEnd, int ABottom)
{
    const int start = ATextStart & ~1;
    const int end = ATextEnd;
    const TColor pen = FCanvas.Pen()->Color();
    const int penWidth = FCanvas.Pen()->Width();
    FCanvas.Pen()->SetColor(clRed);
    FCanvas.Pen()->SetWidth(1);
    // The phase follows x, so that neighbouring fragments join.
    auto yAt = [ABottom](int x) { return (x % 4 == 0) ? ABottom - 1 : ABottom + 1; };
    FCanvas.MoveTo(start, yAt(start));
    for (int x = start + 2; x <= end; x += 2)
        FCanvas.LineTo(x, yAt(x));
    FCanvas.Pen()->SetColor(pen);
    FCanvas.Pen()->SetWidth(penWidth);
}

void THTMLEngine::EndLine(Pass& APass)
{
    APass.LineEnded = true;
}

void THTMLEngine::FinishPass(Pass& APass)
{
    LineMetrics& m = *APass.Metrics;
    if (m.Height == 0)
        m.Height = APass.StartHeight;
    if (APass.TrailingBlank)
        m.Width -= MeasureText(u" ");
    if (FResult.XSize < m.Width)
        FResult.XSize = m.Width + 2;
    // The focus frame is the drawing passes' own: the next line's measuring pass leaves it be.
    if (APass.Measuring)
        return;
    FFocusContinues = FInFocusedAnchor;
    if (FInFocusedAnchor) {
        // The focused link goes on in the next line: its part on this line is framed now.
        FCanvas.DrawFocusRect(FocusFrame(APass, APass.Line.Top, APass.Line.Bottom));
    }
}
