// The Office radio button's painting: the parent behind it (cached on request), the glyph through
// the framework's style, the system theme or the module's bitmaps, the caption as plain
// right-to-left text or through the caption engine, and the dotted focus outline.
#include "RurOfficeButtons.h"

#include <algorithm>

#include <vssym32.h>

#include "AOBXPVS.h"
#include "Math.h"
#include "PlatformFacts.h"
#include "RurHTML.h"
#include "RurParentBackground.h"
#include "Themes.h"

namespace {

// Right edge handed to the measuring passes in CaptionPlace, so far out that the width found is
// the caption's own and not the room it has.
constexpr int MeasureRight = 65535;

String GlyphBitmapName(bool AChecked, bool ADown, bool AHot)
{
    String name = AChecked ? u"RujOFRC" : u"RujOFRU";
    if (ADown)
        name += u"D";
    else if (AHot)
        name += u"H";
    return name;
}

// Checked 5..8, unchecked 1..4: normal, hot, down, disabled (disabled first, then down, then hot).
int ThemedRadioState(bool AChecked, bool AEnabled, bool ADown, bool AHot)
{
    const int base = AChecked ? RBS_CHECKEDNORMAL : RBS_UNCHECKEDNORMAL;
    // Relies on the four states of each group being numbered in a row in vssym32.h. A checked
    // button that is both held down and hot gives 5 + 2 = 7.
    return base + (!AEnabled ? 3 : ADown ? 2 : AHot ? 1 : 0);
}

} // namespace

// Clips to the parent's client area before the parent paints. The limits are in the button's
// coordinates: with Left 10 and a parent 200 wide they run from -10 to 190. The SaveDC pair undoes
// that clip, which would otherwise stay on the canvas for the later drawing.
void TCustomRurOfficeRadioButton::DrawParentBackground(TCanvas& ACanvas)
{
    const int saved = SaveDC(ACanvas.Handle());
    if (Parent())
        IntersectClipRect(ACanvas.Handle(), -Left(), -Top(), Parent()->ClientWidth() - Left(),
                          Parent()->ClientHeight() - Top());
    PaintParentBehind(*this, ACanvas.Handle());
    RestoreDC(ACanvas.Handle(), saved);
}

int TCustomRurOfficeRadioButton::TextHeightOfGh(TCanvas& ACanvas) { return ACanvas.TextHeight(u"gh"); }

// Fills in the settings that measuring, hit testing and painting must share, then runs the engine
// on the caption. AOptions is a copy: the caller's HitTest, MeasureOnly, mouse position and
// URLColor pass through, while the fields set below are overwritten. A setting that affects layout
// belongs here, or links would be looked up elsewhere than where they are drawn.
bool TCustomRurOfficeRadioButton::RunHTML(TCanvas& ACanvas, const TRect& ARect, THTMLDrawOptions AOptions,
                                          THTMLDrawResult& AResult)
{
    AOptions.Images = FImages;
    AOptions.ShadowOffset = FShadowOffset;
    AOptions.ShadowColor = FShadowColor;
    AOptions.WordWrap = !FEllipsis;
    AOptions.ScaleFontSizes = FFormScaled;
    AOptions.PictureCache = FImageCache.get();
    AOptions.PictureContainer = FContainer;
    AOptions.BiDiMode = BiDiMode();
    AOptions.HighlightBackground = clHighlight;
    AOptions.HighlightText = clHighlightText;
    AOptions.Scale = -1;
    AOptions.Edition = THTMLEdition::Reduced;
    return HTMLDraw(ACanvas, Caption(), ARect, AOptions, AResult);
}

// Keeps the glyph's strip free, measures the caption's width without a limit, then moves the
// rectangle for right-to-left and vertical alignment. Measured is that unlimited width, even when
// the caption is wrapped inside Rect.
TCustomRurOfficeRadioButton::TCaptionPlace TCustomRurOfficeRadioButton::CaptionPlace(TCanvas& ACanvas)
{
    TCaptionPlace place;
    // At scale 1 the strip is 16 + 2 = 18 pixels wide, at 1.5 it is 24 + 2 = 26.
    place.Indent = int(Round(16 * double(GetControlDPIScale(this, &ACanvas)))) + 2;
    TRect& r = place.Rect;
    r = ClientRect();
    // Must stay the same test as in GlyphLeft, or the caption would give up room on one side while
    // the glyph sits on the other.
    if (FAlignment == TLeftRight::taRightJustify || UseRightToLeftAlignment())
        r.Right -= place.Indent;
    else
        r.Left += place.Indent;
    const String caption = Caption();
    // Only a closing tag sends a right-to-left caption to the engine; markup without one is still
    // drawn as plain text.
    place.Plain = BiDiMode() == bdRightToLeft && caption.find(u"</") == String::npos;
    if (place.Plain) {
        RECT measure{r.Left, r.Top, MeasureRight, r.Bottom};
        DrawShapedText(ACanvas.Handle(), caption, measure, DT_CALCRECT | DT_RTLREADING);
        place.Measured = int(measure.right - measure.left);
        return place;
    }
    THTMLDrawOptions options;
    options.HitTest = true;
    options.MouseX = 0;
    options.MouseY = 0;
    THTMLDrawResult result;
    RunHTML(ACanvas, TRect(r.Left, r.Top, MeasureRight, r.Bottom), options, result);
    place.Measured = result.XSize;
    // Ends the caption 3 pixels short of the right limit: with Right 182 and a width of 60, Left
    // becomes 119. It has to precede the height pass, which lays the text out in the narrowed
    // rectangle.
    if (UseRightToLeftAlignment())
        r.Left = r.Right - result.XSize - 3;
    if (FBtnVAlign == tlCenter || FBtnVAlign == tlBottom) {
        // Fresh options drop the hit test of the first pass. YSize is then the height within the
        // real width: with 40 pixels of room and 16 of text, centring moves Top down by 12.
        options = THTMLDrawOptions{};
        options.MeasureOnly = true;
        RunHTML(ACanvas, r, options, result);
        r.Top = FBtnVAlign == tlCenter ? r.Top + (r.Height() - result.YSize) / 2 : r.Bottom - result.YSize;
    }
    return place;
}

String TCustomRurOfficeRadioButton::GetAnchorAt(int X, int Y)
{
    if (!HandleAllocated())
        return {};
    HDC dc = GetDC(Handle());
    String anchor;
    {
        TCanvas canvas;
        canvas.SetHandle(dc);
        canvas.Font()->Assign(Font());
        // The caption is looked at where Paint puts it, with the settings it paints with.
        const TCaptionPlace place = CaptionPlace(canvas);
        THTMLDrawOptions options;
        options.HitTest = true;
        options.MouseX = X;
        options.MouseY = Y;
        THTMLDrawResult result;
        if (!place.Plain && RunHTML(canvas, place.Rect, options, result))
            anchor = result.Anchor;
        // The DC came from GetDC and goes back through ReleaseDC, so the canvas lets go of it
        // before it is destroyed.
        canvas.SetHandle(nullptr);
    }
    ReleaseDC(Handle(), dc);
    return anchor;
}

int TCustomRurOfficeRadioButton::GlyphLeft(int ASize) const
{
    const bool right = FAlignment == TLeftRight::taRightJustify || UseRightToLeftAlignment();
    return right ? ClientRect().Right - ASize - 1 : 0;
}

void TCustomRurOfficeRadioButton::DrawStyledRadio(TCanvas& ACanvas)
{
    const TRect client = ClientRect();
    const int size = FDPIScale <= 1.5f ? 16 : 20;
    int y = 0;
    switch (FBtnVAlign) {
    case tlTop: y = std::max((TextHeightOfGh(ACanvas) - size) / 2, 0); break;
    case tlCenter: y = client.Height() / 2 - size / 2; break;
    default: y = client.Bottom - size; break;
    }
    const TThemedButton element = Enabled() ? (FChecked ? tbRadioButtonCheckedNormal : tbRadioButtonUncheckedNormal)
                                            : (FChecked ? tbRadioButtonCheckedDisabled
                                                        : tbRadioButtonUncheckedDisabled);
    FGlyphRect = Rect(GlyphLeft(size), y, GlyphLeft(size) + size, y + size);
    StyleServices(this)->DrawElement(ACanvas.Handle(), TCustomStyleServices::GetElementDetails(element), FGlyphRect);
}

// Returns false before drawing anything when the system theme cannot be used, and DrawRadio then
// falls back to the bitmaps.
bool TCustomRurOfficeRadioButton::DrawThemedRadio(TCanvas& ACanvas)
{
    const auto& theme = AOBXPVS::Theme();
    auto active = theme.Get<TThemeEntry::IsThemeActive>();
    auto open = theme.Get<TThemeEntry::OpenThemeData>();
    auto partSize = theme.Get<TThemeEntry::GetThemePartSize>();
    auto draw = theme.Get<TThemeEntry::DrawThemeBackground>();
    auto close = theme.Get<TThemeEntry::CloseThemeData>();
    if (!IsWinXPOrLater() || !FThemed || !active || !open || !partSize || !draw || !close || !active() ||
        !IsComCtl6() || !HandleAllocated())
        return false;
    HTHEME data = open(Handle(), L"button");
    if (!data)
        return false;
    const TRect client = ClientRect();
    SIZE part{};
    // The size is asked for one fixed state, so the glyph keeps its place and size when it turns
    // hot, down or disabled.
    partSize(data, ACanvas.Handle(), BP_RADIOBUTTON, RBS_CHECKEDNORMAL, nullptr, TS_DRAW, &part);
    int y = 4;
    switch (FBtnVAlign) {
    case tlTop: y = std::max((TextHeightOfGh(ACanvas) - int(part.cy)) / 2, 0); break;
    case tlCenter: y = client.Height() / 2 - part.cx / 2; break;
    case tlBottom: y = client.Bottom - part.cx; break;
    }
    FGlyphRect = Rect(GlyphLeft(part.cx), y, GlyphLeft(part.cx) + part.cx, y + part.cy);
    const RECT r{FGlyphRect.Left, FGlyphRect.Top, FGlyphRect.Right, FGlyphRect.Bottom};
    draw(data, ACanvas.Handle(), BP_RADIOBUTTON, ThemedRadioState(FChecked, Enabled(), FDown, FHot), &r, nullptr);
    // The theme handle lives for one paint only; a return added between open and this line would
    // leak it.
    close(data);
    return true;
}

void TCustomRurOfficeRadioButton::DrawBitmapRadio(TCanvas& ACanvas)
{
    const TRect client = ClientRect();
    const int size = int(Round(12 * double(FDPIScale)));
    int y = 4;
    switch (FBtnVAlign) {
    case tlTop: y = 4; break;
    case tlCenter: y = client.Height() / 2 - size / 2; break;
    case tlBottom: y = client.Bottom - size - 2; break;
    }
    TBitmap glyph;
    glyph.LoadFromResourceName(GetModuleHandleW(nullptr), GlyphBitmapName(FChecked, FDown, FHot));
    glyph.SetTransparent(true);
    FGlyphRect = Rect(GlyphLeft(size), y, GlyphLeft(size) + size, y + size);
    ACanvas.StretchDraw(FGlyphRect, &glyph);
}

void TCustomRurOfficeRadioButton::DrawRadio(TCanvas& ACanvas)
{
    if (FUseVCLStyles)
        DrawStyledRadio(ACanvas);
    else if (!DrawThemedRadio(ACanvas))
        DrawBitmapRadio(ACanvas);
}

void TCustomRurOfficeRadioButton::RedrawGlyph()
{
    if (!HandleAllocated() || !Visible())
        return;
    // The glyph's pixels change with hot and down: the whole glyph area is painted again.
    InvalidateGlyph();
}

void TCustomRurOfficeRadioButton::DrawCaption(TCanvas& ACanvas, const TCaptionPlace& APlace)
{
    const TRect& r = APlace.Rect;
    const auto shifted = [&] { return Rect(r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1); };
    if (APlace.Plain) {
        ACanvas.Brush()->SetStyle(bsClear);
        SetBkMode(ACanvas.Handle(), TRANSPARENT);
        auto drawText = [&](TRect at) {
            RECT rr{at.Left, at.Top, at.Right, at.Bottom};
            DrawShapedText(ACanvas.Handle(), Caption(), rr, DT_RIGHT | DT_RTLREADING);
        };
        if (!Enabled()) {
            // Disabled text is embossed: a white copy one pixel right and down goes first, then
            // the disabled colour covers it. The reverse order would leave the white on top.
            if (!FUseVCLStyles) {
                ACanvas.Font()->SetColor(clWhite);
                drawText(shifted());
            }
            ACanvas.Font()->SetColor(FDisabledFontColor);
        }
        drawText(r);
    } else {
        THTMLDrawOptions options;
        options.URLColor = FURLColor;
        THTMLDrawResult result;
        if (Enabled())
            RunHTML(ACanvas, r, options, result);
        else {
            // Put back at the end, because Paint later takes the focus outline's colour from this
            // same font.
            const TColor fontColor = ACanvas.Font()->Color();
            if (!FIsWin7) {
                ACanvas.Font()->SetColor(clWhite);
                // Links have a colour of their own, so it is whitened too, or the shifted copy
                // would show them in FURLColor.
                options.URLColor = clWhite;
                RunHTML(ACanvas, shifted(), options, result);
            }
            ACanvas.Font()->SetColor(FDisabledFontColor);
            options.URLColor = clGray;
            RunHTML(ACanvas, r, options, result);
            ACanvas.Font()->SetColor(fontColor);
        }
    }
}

void TCustomRurOfficeRadioButton::Paint()
{
    TCanvas& canvas = *Canvas();
    canvas.Font()->Assign(Font());
    if (FTransparentCaching) {
        // The parent is painted into the bitmap once and the result is reused while FBkgCache
        // stays set, so a changed size or parent shows only after the flag is cleared.
        if (!FBkgCache) {
            FBkgBmp->SetSize(Width(), Height());
            DrawParentBackground(*FBkgBmp->Canvas());
            FBkgCache = true;
        }
        canvas.Draw(0, 0, FBkgBmp.get());
    } else if (FDrawBkg || IsWinXPOrLater() || dynamic_cast<TCustomRurOfficeRadioGroup*>(Parent()) ||
               ParentColor())
        DrawParentBackground(canvas);
    if (!FTransparent && Color() != clNone) {
        canvas.Pen()->SetColor(Color());
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(Color());
        canvas.Rectangle(ClientRect());
    }
    // Has to come before DrawRadio, whose styled and bitmap variants size the glyph by this field.
    FDPIScale = GetControlDPIScale(this, &canvas);
    DrawRadio(canvas);

    if (FUseVCLStyles && StyleElements().Contains(seFont)) {
        TColor color = StyleServices(this)->GetSystemColor(clWindowText);
        if (!Enabled())
            StyleServices(this)->GetElementColor(TCustomStyleServices::GetElementDetails(tbRadioButtonCheckedDisabled),
                                             ecTextColor, color);
        canvas.Pen()->SetColor(color);
        canvas.Font()->SetColor(color);
    }
    const TCaptionPlace place = CaptionPlace(canvas);
    DrawCaption(canvas, place);
    FCtrlWidth = place.Measured + place.Indent;

    const TRect& r = place.Rect;
    // Spans from the client's left edge to one pixel past the caption, so a glyph on the left lies
    // inside the outline.
    FFocusRect = Rect(ClientRect().Left, r.Top - 1, r.Left + place.Measured + 1, ClientRect().Bottom - 1);
    if (FFocused && FShowFocus) {
        LOGBRUSH brush{BS_SOLID, COLORREF(ColorToRGB(canvas.Font()->Color())), 0};
        // PS_ALTERNATE sets every other pixel and works only with cosmetic pens, whose width must
        // be 1.
        HPEN pen = ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &brush, 0, nullptr);
        HGDIOBJ old = SelectObject(canvas.Handle(), pen);
        const TRect& f = FFocusRect;
        const POINT outline[] = {{f.Left, f.Top}, {f.Right, f.Top}, {f.Right, f.Bottom}, {f.Left, f.Bottom},
                                 {f.Left, f.Top}};
        Polyline(canvas.Handle(), outline, 5);
        // A pen must not be deleted while it is selected into a DC, so the old one goes back
        // first.
        SelectObject(canvas.Handle(), old);
        DeleteObject(pen);
    }
}
