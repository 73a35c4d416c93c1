// What each tag does to the state of a line pass of the GDI caption engine.
#include <algorithm>
#include <array>

#include "ImgList.h"
#include "Math.h"
#include "RurHTML_Engine.h"

namespace {

bool Contains(const String& AText, const Char* APart)
{
    return AText.find(APart) != String::npos;
}

} // namespace

// Switch tags are taken by FSwitches.Apply and go no further. For the others an upper-case copy is
// made in the member FUpperTag, which both handlers receive by reference: it holds this tag's text
// only until the next tag is read. Attributes are sought in that copy, and the tag as written goes
// along for those whose letter case matters, such as HREF and TITLE.
void THTMLEngine::Tag(Pass& APass, const String& ATag)
{
    const THTMLTag tag = ClassifyHTMLTag(ATag, FOptions.Edition);
    if (FSwitches.Apply(tag))
        return;
    HTMLUpperTag(ATag, FUpperTag);
    if (tag.Closing)
        ClosingTag(APass, tag.Kind, FUpperTag);
    else
        OpeningTag(APass, tag.Kind, ATag, FUpperTag);
}

// Runs in the measuring and in the drawing passes. What changes the width or height of text (face,
// size, bold, italic) must be applied in both, or the words would be drawn at other places than
// they were measured for; brush changes and painting wait for the drawing pass.
void THTMLEngine::OpeningTag(Pass& APass, THTMLTagKind AKind, const String& ATag, const String& AUpper)
{
    using K = THTMLTagKind;
    TFont& font = *FFont;
    const bool drawing = !APass.Measuring;
    String value;
    switch (AKind) {
    case K::Anchor:
        AnchorStart(APass, ATag, AUpper);
        break;
    case K::Bold:
    case K::Strong:
        SwitchFontStyle(font, fsBold, true);
        break;
    case K::Blink:
        // Text in its invisible phase is still measured and drawn, in the background colour, so
        // nothing around it moves as it blinks.
        if (!FOptions.BlinkVisible)
            font.SetColor(FBackground);
        break;
    case K::Body:
        // Selected text keeps its own colours, so the body's background is left out for it.
        if (drawing && !FOptions.Selected)
            BodyTag(APass, ATag, AUpper);
        break;
    case K::Break:
        // Only the stripping pass adds the break, which puts it into the stripped text once
        // although the line is walked more than once.
        if (FStripping)
            FResult.StrippedText += u'\r';
        // A line with nothing before its break still needs a height. The measuring pass takes it
        // from the current font; the drawing pass takes the height the line came in with, which
        // DrawLine kept in StartHeight before it zeroed the metrics.
        if (APass.Metrics->Height == 0)
            APass.Metrics->Height = APass.Measuring ? TextHeight() : APass.StartHeight;
        EndLine(APass);
        break;
    case K::Error:
        // The mark only makes PaintFragment add a zigzag under the text. It takes no width, so a
        // measuring pass has no use for it.
        if (drawing)
            FErrorMark = true;
        break;
    case K::Font:
        FontTag(APass, AUpper);
        break;
    case K::Highlight:
        // The style holds in every pass, so that the words are measured as they are drawn; the
        // colours only paint.
        FHiSavedStyle = font.Style();
        font.SetStyle(FOptions.HighlightStyle);
        if (drawing) {
            FHiSavedColor = font.Color();
            FHiSavedBrush = BrushColor();
            SetBrushColor(FOptions.HighlightBackground);
            font.SetColor(FOptions.HighlightText);
        }
        break;
    case K::Rule:
        EndLine(APass);
        // The line ends in every pass, but the rule is painted only when really drawing: one pixel
        // below the line's bottom and across the whole caption, not just the aligned line. The pen
        // is put back afterwards because other drawing shares it.
        if (drawing && !FOptions.HitTest) {
            const TColor color = HTMLTagAttribute(AUpper, ATag, u"COLOR", value) ? HTMLColorValue(value) : clBlack;
            const TColor pen = FCanvas.Pen()->Color();
            const int penWidth = FCanvas.Pen()->Width();
            FCanvas.Pen()->SetWidth(1);
            FCanvas.Pen()->SetColor(color);
            FCanvas.MoveTo(FCaption.Left, APass.Line.Bottom + 1);
            FCanvas.LineTo(FCaption.Right, APass.Line.Bottom + 1);
            FCanvas.Pen()->SetColor(pen);
            FCanvas.Pen()->SetWidth(penWidth);
        }
        break;
    case K::Italic:
        SwitchFontStyle(font, fsItalic, true);
        break;
    case K::Indent:
        if (HTMLTagAttribute(AUpper, u"X", value)) {
            const int into = IntoLine(int(Round(HTMLIntegerValue(value) * double(FScale))));
            // An indent only pushes forward: if the line already reaches past the position, the
            // tag does nothing and the words stay clear of each other.
            if (into > APass.Metrics->Width)
                MovePen(APass, into);
        }
        break;
    case K::Image:
        Image(APass, ATag, AUpper);
        break;
    case K::Emoji:
        Emoji(APass, ATag);
        break;
    case K::ListItem:
        ListItem(APass, AUpper);
        break;
    case K::Offset:
        if (HTMLTagAttribute(AUpper, u"X", value)) {
            // Unlike the indent above, the value is used without FScale, and the pen goes there
            // even if the line is already past it. FNextContIndent keeps the same value until a
            // closing tag zeroes it.
            const int offset = HTMLIntegerValue(value);
            MovePen(APass, IntoLine(offset));
            FNextContIndent = offset;
        }
        break;
    case K::OrderedList:
    case K::UnorderedList:
        ListOpen(APass, AKind == K::OrderedList);
        break;
    case K::Paragraph:
        ParagraphTag(APass, AUpper);
        break;
    case K::Rotate: {
        // The search starts at index 2 to pass over the tag's opening characters; the attribute is
        // then looked up from that A onwards. Without a value the font keeps its present turn.
        const std::size_t letter = AUpper.find(u'A', 2);
        if (letter != String::npos && HTMLTagAttribute(AUpper.substr(letter), u"A", value))
            SelectRotatedFont(*FFont, HTMLIntegerValue(value));
        break;
    }
    case K::Strike:
        SwitchFontStyle(font, fsStrikeOut, true);
        break;
    case K::Span:
        // The brush is the drawing passes' own, carried from line to line: a measuring pass leaves it be.
        if (drawing && HTMLTagAttribute(AUpper, u"STYLE", value) && value.rfind(u"BACKGROUND-COLOR:#", 0) == 0) {
            FSpanSavedBrush = BrushColor();
            // The tested prefix is 18 characters long, and cutting at 17 leaves its # in place:
            // BACKGROUND-COLOR:#FF0000 hands on #FF0000.
            SetBrushColor(ColorFromHex(value.substr(17)));
        }
        break;
    case K::Underline:
        SwitchFontStyle(font, fsUnderline, true);
        break;
    default:
        break;
    }
}

// Undoes what OpeningTag did, from one of two sources: values saved at the opening tag, or
// FRefFont, the font that closing tags return to. A value that was saved only while drawing is
// also restored only while drawing.
void THTMLEngine::ClosingTag(Pass& APass, THTMLTagKind AKind, const String& AUpper)
{
    using K = THTMLTagKind;
    TFont& font = *FFont;
    const bool drawing = !APass.Measuring;
    switch (AKind) {
    case K::Anchor:
        AnchorEnd(APass);
        break;
    case K::Bold:
        SwitchFontStyle(font, fsBold, false);
        break;
    case K::Strong:
        SwitchFontStyle(font, fsBold, false);
        break;
    case K::BodyOrBlinkEnd:
        font.SetColor(FRefFont->Color());
        break;
    case K::Error:
        if (drawing)
            FErrorMark = false;
        break;
    case K::Font:
        // Name and height go back in every pass since widths depend on them; colour and brush only
        // where FontTag may have set them. The style is not touched, so bold begun inside the font
        // tag outlives it.
        font.SetName(FRefFont->Name());
        font.SetHeight(FRefFont->Height());
        if (drawing && !FOptions.Selected) {
            font.SetColor(FRefFont->Color());
            SetBrushColor(FFontSavedBrush);
        }
        break;
    case K::Highlight:
        font.SetStyle(FHiSavedStyle);
        if (drawing) {
            font.SetColor(FHiSavedColor);
            SetBrushColor(FHiSavedBrush);
        }
        break;
    case K::Italic:
        SwitchFontStyle(font, fsItalic, false);
        break;
    case K::LineEnd:
        EndLine(APass);
        break;
    case K::Offset:
        FNextContIndent = 0;
        break;
    case K::OrderedList:
        // With no list open, this closing tag ends the continuation indent instead, as the one for
        // an offset does.
        if (FListDepth > 0) {
            --FListDepth;
            FNumbered = false;
        } else {
            FNextContIndent = 0;
        }
        break;
    case K::Paragraph:
        EndLine(APass);
        // The first pass must leave both values alone: the line is aligned after it and before the
        // second pass, and would otherwise lose the alignment of its own paragraph.
        if (APass.Second) {
            FLineHeightFactor = 1.0;
            FAlign = THTMLAlign::Left;
        }
        if (drawing && !FOptions.HitTest) {
            FParBackground = false;
            if (!FOptions.Selected)
                SetBrushColor(FParSavedBrush);
        }
        if (FFull)
            FParagraphEnd = true;
        else if (!APass.Second)
            FLineHeightEnds = true; // after this line, as the second pass ends it
        break;
    case K::Rotate:
        // Back to the turn of the caption's own font, which no tag changes: each kind of pass
        // carries its own words' font from line to line, turned or not.
        RestoreRotatedFont(*FFont, FRefFont->Orientation());
        break;
    case K::Strike:
        SwitchFontStyle(font, fsStrikeOut, false);
        break;
    case K::Span:
        if (drawing) {
            FCanvas.Brush()->SetColor(FSpanSavedBrush == clNone ? FBackground : FSpanSavedBrush);
            FCanvas.Brush()->SetStyle(bsClear);
        }
        break;
    case K::Underline:
        SwitchFontStyle(font, fsUnderline, false);
        break;
    case K::UnorderedList:
        // With no list open, the tag ends underlining instead.
        if (FListDepth > 0)
            --FListDepth;
        else
            SwitchFontStyle(font, fsUnderline, false);
        break;
    default:
        break;
    }
    (void)AUpper;
}

// Numbers the link, styles it when drawing, and notes where it starts. Those notes serve AnchorEnd
// for the hover rectangle and FocusFrame for the focus frame, and they are members because a link
// may end on a later line than it began.
void THTMLEngine::AnchorStart(Pass& APass, const String& ATag, const String& AUpper)
{
    TFont& font = *FFont;
    ++FLinks;
    // The colour in front of the link is kept here for AnchorEnd to return to.
    FRefFont->SetColor(font.Color());
    const bool hovered = FLinks == FOptions.HoverLink;
    // How the link is styled is the drawing passes' own: a measuring pass leaves it for the
    // drawing pass of a line the link goes on in.
    if (!APass.Measuring) {
        // These flags record what is really applied, so that AnchorEnd takes back just that.
        FAnchorStyled = false;
        FHoverBackApplied = false;
        FHoverFontApplied = false;
        if (!FOptions.HoverOnlyStyling || hovered) {
            FAnchorStyled = true;
            SwitchFontStyle(font, fsUnderline, true);
            FAnchorSavedBrush = BrushColor();
            FAnchorSavedFont = font.Color();
            if (FOptions.HoverBackground != clNone) {
                SetBrushColor(FOptions.HoverBackground);
                FHoverBackApplied = true;
            }
            if (FOptions.HoverFontColor != clNone) {
                font.SetColor(FOptions.HoverFontColor);
                FHoverFontApplied = true;
            }
        }
        if (!FOptions.Selected && !(FOptions.HoverOnlyStyling && hovered && FOptions.HoverFontColor != clNone))
            font.SetColor(FOptions.URLColor);
        // FocusLink counts from zero and FLinks is already raised for this link: FocusLink 0
        // matches when FLinks is 1.
        if (FLinks == FOptions.FocusLink + 1) {
            FInFocusedAnchor = true;
            FFocusStart = TPoint(PenX(APass), APass.Fragment.Top);
            // The width goes with the point because Latin words in right-to-left text may be drawn
            // away from the pen's path; FocusFrame finds their real span by it.
            FFocusStartWidth = APass.Metrics->Width;
        }
    }
    String value;
    // An anchor without HREF leaves FInAnchor as it was; while that is false, MeasureFragment does
    // not look for the mouse.
    if (HTMLTagAttribute(AUpper, ATag, u"HREF", value)) {
        FAnchor = value;
        FInAnchor = true;
    }
    // A missing title must clear the previous link's, since this string is what gets reported
    // along with the anchor.
    FLineTitle = HTMLTagAttribute(AUpper, ATag, u"TITLE", value) ? value : String();
    FAnchorStartWidth = APass.Metrics->Width;
    FAnchorStartTop = APass.Line.Top;
    FAnchorStartLine = FLineIndex;
}

// Takes back the link's styling, reports the hover rectangle if MeasureFragment found the mouse on
// the link, and frames the focused link. A focused link that is still open at the line's end is
// framed by FinishPass instead.
void THTMLEngine::AnchorEnd(Pass& APass)
{
    TFont& font = *FFont;
    if (!APass.Measuring && FAnchorStyled) {
        SwitchFontStyle(font, fsUnderline, false);
        if (FHoverBackApplied)
            SetBrushColor(FAnchorSavedBrush);
        if (FHoverFontApplied)
            font.SetColor(FAnchorSavedFont);
        FAnchorStyled = false;
    }
    // Unless the text is selected, the reference colour has the last word over the one saved for
    // hovering.
    if (!FOptions.Selected)
        font.SetColor(FRefFont->Color());
    FInAnchor = false;
    if (FHoverPending && FindsTextUnderMouse(APass)) {
        // A link begun on an earlier line counts from this line's start. One that ends at width
        // 100 spans 40 to 100 if it began here at 40, and 0 to 100 if it began on a line above,
        // before DrawnSpan allows for moved words.
        const bool sameLine = FAnchorStartLine == FLineIndex;
        const auto [from, to] = DrawnSpan(APass, sameLine ? FAnchorStartWidth : 0, APass.Metrics->Width);
        const int start = LineX(APass, from);
        const int end = LineX(APass, to);
        // Right to left, the span's start can lie to the right of its end, hence the minimum and
        // maximum.
        FResult.HoverRect = TRect(std::min(start, end), sameLine ? FAnchorStartTop : APass.Line.Top,
                                  std::max(start, end), APass.Line.Bottom);
        FResult.MouseLink = FPendingLink;
        FHoverPending = false;
    }
    if (!APass.Measuring && FInFocusedAnchor) {
        // The text was painted higher by FTextRaise, so the frame is raised by the same amount.
        // Clearing the flag below keeps FinishPass from framing the link again.
        const int bottom = APass.Fragment.Bottom - FTextRaise;
        FCanvas.DrawFocusRect(FocusFrame(APass, bottom - TextHeight(), bottom));
        FInFocusedAnchor = false;
    }
}

// Face and size hold in every pass, colours only when drawing unselected text. A STYLE attribute
// ends the reading, so a SIZE beside it has no effect.
void THTMLEngine::FontTag(Pass& APass, const String& AUpper)
{
    TFont& font = *FFont;
    const bool colours = !APass.Measuring && !FOptions.Selected;
    FFontSavedBrush = BrushColor();
    String value;
    if (HTMLTagAttribute(AUpper, u"FACE", value))
        font.SetName(value);
    // The blank before COLOR keeps the search from matching inside BGCOLOR.
    if (colours && HTMLTagAttribute(AUpper, u" COLOR", value)) {
        // Inside a link the reference font already holds the colour from before the link;
        // overwriting it would make AnchorEnd return to the link's colour.
        if (!FInAnchor)
            FRefFont->SetColor(font.Color());
        font.SetColor(HTMLColorValue(value));
    }
    if (colours && HTMLTagAttribute(AUpper, u"BGCOLOR", value))
        SetBrushColor(HTMLColorValue(value));
    if (HTMLTagAttribute(AUpper, u"STYLE", value)) {
        const std::size_t pt = value.find(u"PT");
        // The number stands between the 10 characters of FONT-SIZE: and the PT. For
        // FONT-SIZE:12PT, pt is 12, the cut is two characters long and the size becomes 12.
        if (value.rfind(u"FONT-SIZE:", 0) == 0 && pt != String::npos)
            font.SetSize(HTMLIntegerValue(value.substr(10, pt - 10)));
        return;
    }
    int n = 0;
    if (!HTMLFontSizeValue(AUpper, n))
        return;
    static constexpr std::array<int, 5> steps = {1, 2, 4, 6, 8};
    // Sizes 1 to 5 are steps above the reference font, not the current one, so nested tags do not
    // add up: size 3 on a reference of 8 gives 12. Other numbers are taken as points.
    if (n >= 1 && n <= 5)
        font.SetSize(FRefFont->Size() + steps[std::size_t(n - 1)]);
    else
        font.SetHeight(ScaledFontHeight(n));
}

// Turns points into a font height, negative so that it means the height of the characters without
// internal leading. 9 points give -12 unscaled; with ScaleFontSizes they give -24 at Scale 2, and
// at Scale -1 the device's own resolution decides, -18 at 144 dots per inch.
int THTMLEngine::ScaledFontHeight(int APoints) const
{
    double factor = 96.0 / 72.0;
    if (FOptions.ScaleFontSizes)
        factor = FOptions.Scale == -1 ? GetDeviceCaps(FCanvas.Handle(), LOGPIXELSX) / 72.0
                                      : double(FOptions.Scale) * 96.0 / 72.0;
    return -int(Round(APoints * factor));
}

// The attributes that shape the layout are read in every pass; the background below is for drawing
// unselected text only.
void THTMLEngine::ParagraphTag(Pass& APass, const String& AUpper)
{
    String value;
    if (HTMLTagAttribute(AUpper, u"ALIGN", value))
        FAlign = HTMLAlignValue(value, FAlign);
    if (HTMLTagAttribute(AUpper, u"INDENT", value))
        FParIndent = HTMLIntegerValue(value);
    if (HTMLTagAttribute(AUpper, u"LINE-HEIGHT", value)) {
        const double factor = HTMLRealValue(value);
        // A factor of zero would leave the lines without height, so it counts as 1.0.
        FLineHeightFactor = factor == 0 ? 1.0 : factor;
    }
    if (HTMLTagAttribute(AUpper, u"FLOAT", value) && (Contains(value, u"LEFT") || Contains(value, u"RIGHT"))) {
        FParFloat = Contains(value, u"LEFT") ? 1 : 2;
        FParFloatAt = TPoint(APass.Line.Left, APass.Line.Top);
    }
    if (FOptions.Selected || APass.Measuring || !HTMLTagAttribute(AUpper, u"BGCOLOR", value))
        return;
    const TColor color = HTMLColorValue(value);
    FParBackground = true;
    // The pen carries the paragraph's colour to its later lines: DrawLine fills them with it
    // whenever the brush is clear, as it is after a gradient.
    FCanvas.Pen()->SetColor(color);
    String to;
    if (HTMLTagAttribute(AUpper, u"BGCOLORTO", to)) {
        DrawGradientRect(FCanvas, color, HTMLColorValue(to), true,
                         TRect(FCaption.Left, APass.Line.Top, FCaption.Right, APass.Line.Bottom + 2), 64, clNone);
        FCanvas.Brush()->SetStyle(bsClear);
        return;
    }
    FParSavedBrush = BrushColor();
    SetBrushColor(color);
    FCanvas.FillRect(TRect(FCaption.Left, APass.Line.Top, FCaption.Right, APass.Line.Bottom));
}

void THTMLEngine::BodyTag(Pass& APass, const String& ATag, const String& AUpper)
{
    String value;
    // The last argument is true for BGTOPRIGHT alone: BACKGROUND has no T at index 2, and
    // BGTOPLEFT has an L at index 5.
    for (const Char* name : {u"BACKGROUND", u"BGTOPLEFT", u"BGTOPRIGHT"})
        if (HTMLTagAttribute(AUpper, ATag, name, value))
            BodyPicture(APass, value, name[2] == u'T' && name[5] == u'R');
    if (!HTMLTagAttribute(AUpper, u"BGCOLOR", value))
        return;
    const TColor color = HTMLColorValue(value);
    String to;
    if (HTMLTagAttribute(AUpper, u"BGCOLORTO", to)) {
        String dir = u"H";
        HTMLTagAttribute(AUpper, u"DIR", dir);
        DrawGradientRect(FCanvas, color, HTMLColorValue(to), dir == u"H", FCaption, 64, clNone);
        FCanvas.Brush()->SetStyle(bsClear);
        return;
    }
    FFontSavedBrush = BrushColor();
    FillRect(TRect(FCaption.Left - 2, FCaption.Top, FCaption.Right, FCaption.Bottom), color);
    // FillRect puts the earlier brush back, so the body colour is set again here to stand behind
    // the text that follows.
    SetBrushColor(color);
}

void THTMLEngine::ListOpen(Pass& APass, bool ANumbered)
{
    // A list starts on a line of its own. If the line already has content it stops before the tag,
    // with depth and counter still unchanged.
    if (APass.Metrics->Width > 0) {
        APass.StopBefore = true;
        return;
    }
    ++FListDepth;
    FNumbered = ANumbered;
    FListCounter = 1;
}

void THTMLEngine::ListItem(Pass& APass, const String& AUpper)
{
    // One line holds one item; a second item tag stops the line before anything of that item is
    // counted.
    if (APass.ListItemSeen) {
        APass.StopBefore = true;
        return;
    }
    APass.ListItemSeen = true;
    // The width takes the whole indent at once, while the pen stops one unit short to leave room
    // for the bullet and takes the last unit at the end. With a unit of 12 at depth 2, the width
    // grows by 24 and the pen moves 12, then 12 more.
    APass.Metrics->Width += FIndentUnit * FListDepth;
    AdvancePen(APass, FIndentUnit * std::max(FListDepth - 1, 0));
    String type, value;
    const bool typed = HTMLTagAttribute(AUpper, u"TYPE", type);
    // A number wider than the indent pushes the item's words on: measured as drawn, so that what
    // is found under the mouse is where it is drawn.
    String number;
    int beyond = 0;
    if (FNumbered && !typed && !FSwitches.Hidden) {
        number = IntToStr(FListCounter++) + u". ";
        // The first 12 pixels of the number fit into the indent. A number 20 pixels wide gives 8
        // beyond it, which are added to both the width and the pen below.
        beyond = std::max(MeasureText(number) - 12, 0);
    }
    if (!APass.Measuring && !FSwitches.Hidden) {
        TFont& font = *FFont;
        const bool colored = HTMLTagAttribute(AUpper, u"COLOR", value);
        const TColor color = colored ? HTMLColorValue(value) : font.Color();
        const int x = PenLeft(APass, 8);
        const TRect box(x, APass.Line.Top + 2, x + 8, APass.Line.Top + 10);
        if (typed && (type == u"SQUARE" || type == u"CIRCLE")) {
            const TColor brush = BrushColor();
            FCanvas.Pen()->SetColor(color);
            FCanvas.Brush()->SetColor(color);
            if (type == u"SQUARE")
                FCanvas.FillRect(box);
            else
                FCanvas.Ellipse(box);
            SetBrushColor(brush);
        } else if (type == u"IMAGE") {
            String name;
            HTMLTagAttribute(AUpper, u"NAME", name);
            ListImage(APass, name);
        } else if (!typed) {
            // The bullet borrows the font that the item's words use, so name and colour are saved
            // and put back; otherwise the words would come out in the bullet's font.
            const TColor fontColor = font.Color();
            const String name = font.Name();
            font.SetColor(color);
            String bullet = number;
            if (!FNumbered) {
                font.SetName(u"Symbol");
                bullet = FListDepth % 2 == 1 ? u"\u00B7" : u"o";
            }
            TRect r = APass.Fragment;
            FText.DrawText(font, r, bullet, FRtl ? DT_RIGHT : 0);
            font.SetName(name);
            font.SetColor(fontColor);
        }
        FCanvas.Brush()->SetStyle(bsClear);
    }
    APass.Metrics->Width += beyond;
    AdvancePen(APass, beyond + FIndentUnit);
}

void THTMLEngine::Emoji(Pass& APass, const String& ATag)
{
    // The emoji is the two UTF-16 units at indexes 3 and 4, room for one surrogate pair, so a
    // shorter tag has none to draw.
    if (FSwitches.Hidden || ATag.size() < 5)
        return;
    // The emoji run selects a font of its own.
    FText.Release();
    const String emoji = ATag.substr(3, 2);
    // Its width first: right to left it stands left of the pen. The line counts it, so that
    // alignment, wrapping and every lookup place what follows where it is drawn.
    const int advance = DrawEmojiRun(FCanvas, *FFont, 0, 0, emoji, true);
    if (!APass.Measuring)
        DrawEmojiRun(FCanvas, *FFont, PenLeft(APass, advance), APass.Fragment.Top, emoji, false);
    // MovePen takes a position in the line, not a distance as AdvancePen does: from width 30, an
    // emoji 16 wide moves the pen to 46.
    MovePen(APass, APass.Metrics->Width + advance);
}
