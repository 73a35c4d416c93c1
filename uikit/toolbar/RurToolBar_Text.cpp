// Caption text measured and drawn through GDI+, with DrawText where GDI+ cannot render the font.
#include "RurToolBar_Text.h"

#include <memory>

#include "Forms.h"
#include "Math.h"
#include "RurToolBar_Colors.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_Shapes.h"
#include "WideText.h"

using namespace RurGDIP;

namespace {

// The plain caption wins and the wide one serves only when it is empty. Each drawing routine below
// starts here and, if both are empty, returns with a zero text box. The result refers to the
// caller's string, so it must not outlive it; DrawGDIPText takes a copy because it shortens the
// text.
const String& TextOf(const String& caption, const String& wideCaption)
{
    return caption.empty() ? wideCaption : caption;
}


// The edges are rounded, not the width, so the box stays true to where the text ends: X 0.4 and
// width 10.3 give left 0 and right 11, hence a width of 11 where rounding the width alone gives
// 10.
TRect RoundedBox(const TGPRectF& box)
{
    return Rect(RoundToInt(box.X), RoundToInt(box.Y), RoundToInt(box.X + box.Width), RoundToInt(box.Y + box.Height));
}

// The GDI+ family of the font's name, or Arial when GDI+ has no such family or style.
std::unique_ptr<TGPFontFamily> FamilyOf(const TFont* font)
{
    auto family = std::make_unique<TGPFontFamily>(font->Name());
    const TStatus status = family->LastStatus();
    // Any other failure keeps the family as created, and the Arial fallback is not checked again.
    if (status == FontFamilyNotFound || status == FontStyleNotFound)
        family = std::make_unique<TGPFontFamily>(u"Arial");
    return family;
}

// Combines the style bits, so bold and italic together give 1 | 2 = 3. DrawGDIPText asks for
// strike-out; the wrapping captions do not, so their GDI+ font lacks it.
int GdipStyle(const TFont* font, bool withStrikeOut)
{
    const TFontStyles style = font->Style();
    return (style.Contains(fsBold) ? FontStyleBold : 0) | (style.Contains(fsItalic) ? FontStyleItalic : 0) |
           (style.Contains(fsUnderline) ? FontStyleUnderline : 0) |
           (withStrikeOut && style.Contains(fsStrikeOut) ? FontStyleStrikeout : 0);
}

// With aaNone neither branch applies and the graphics object keeps its default hint.
void SetRenderingHint(TGPGraphics& g, TAntiAlias antiAlias)
{
    if (antiAlias == aaClearType)
        g.SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
    else if (antiAlias == aaAntiAlias)
        g.SetTextRenderingHint(TextRenderingHintAntiAlias);
}

// A disabled caption is grey whatever colour its font has.
ARGB TextColor(const TFont* font, bool enabled) { return ColorToARGB(enabled ? font->Color() : clGray); }

// The font, family and format a GDI+ caption is drawn with: vertically centred, "&" shown as an
// underlined hot key.
struct TGdipCaption {
    // The size is passed in points, so GDI+ scales it by the resolution of the graphics object.
    // Horizontal alignment is left to the user of the struct.
    TGdipCaption(const TFont* font, bool withStrikeOut)
        : Family(FamilyOf(font)),
          Font(std::make_unique<TGPFont>(Family.get(), float(font->Size()), GdipStyle(font, withStrikeOut), UnitPoint))
    {
        Format.SetLineAlignment(StringAlignmentCenter);
        Format.SetHotkeyPrefix(HotkeyPrefixShow);
    }
    // Must stay declared before Font: members are built in this order, and Font's initialiser uses
    // the family.
    std::unique_ptr<TGPFontFamily> Family;
    std::unique_ptr<TGPFont> Font;
    TGPStringFormat Format;
};

TGPRectF LayoutOf(const TRect& r) { return MakeRectF(float(r.Left), float(r.Top), float(r.Width()), float(r.Height())); }

// DrawText flags of a single vertically centred line aligned as asked.
UINT SingleLineFlags(TAlignment alignment)
{
    // Left alignment adds no flag, as DT_LEFT is zero. DT_VCENTER takes effect only together with
    // DT_SINGLELINE.
    return DT_SINGLELINE | DT_VCENTER | (alignment == taRightJustify ? DT_RIGHT : 0) |
           (alignment == taCenter ? DT_CENTER : 0);
}

// Near and far mean left and right for text that reads left to right.
void SetWrappedAlignment(TGPStringFormat& format, TAlignment alignment)
{
    if (alignment == taLeftJustify)
        format.SetAlignment(StringAlignmentNear);
    else if (alignment == taRightJustify)
        format.SetAlignment(StringAlignmentFar);
    else if (alignment == taCenter)
        format.SetAlignment(StringAlignmentCenter);
}

// The wrapped box of the text in r as DrawText measures it on dc in the font the text is drawn
// in: a 2-pixel-wide start that DT_CALCRECT widens to the longest word.
TGPRectF MeasureWithDrawText(HDC dc, const String& text, const TRect& r, TFont* font)
{
    // Only the left and top of r count here, not its width: "Save all" breaks into two lines and
    // the box becomes about as wide as "Save".
    RECT box{r.Left, r.Top, r.Left + 2, r.Top};
    // The device context belongs to the caller, so its former font is selected back once the text
    // is measured.
    const HGDIOBJ previous = SelectObject(dc, font->Handle());
    const int height = DrawShapedText(dc, text, box, DT_CALCRECT | DT_WORDBREAK);
    SelectObject(dc, previous);
    return MakeRectF(float(box.left), float(box.top), float(box.right - box.left), float(height));
}

// The text as a path of emSize pixels in the layout box, filled with each brush in turn.
void FillTextPath(TGPGraphics& g, const String& text, const TGdipCaption& caption, int style, float emSize,
                  const TGPRectF& layout, std::initializer_list<ARGB> fills)
{
    // AddString takes the size in the graphics object's units and not in points, which is why
    // callers work out emSize themselves. Later fills lie on top of earlier ones, and edges follow
    // the smoothing mode, not the text rendering hint.
    TGPGraphicsPath path;
    path.AddString(text, int(text.size()), caption.Family.get(), style, emSize, layout, &caption.Format);
    for (ARGB fill : fills) {
        TGPSolidBrush brush(fill);
        g.FillPath(&brush, &path);
    }
}

} // namespace

// Tells whether the font now selected in the canvas suits GDI+, so the caller must set the font
// name first. No canvas or failed metrics count as unsuitable.
bool IsScalableScreenFont(TCanvas* canvas)
{
    if (!canvas)
        return false;
    TEXTMETRICW metrics{};
    if (!GetTextMetricsW(canvas->Handle(), &metrics))
        return false;
    // A raster font lacks the vector bit and a device font has the device bit; both are turned
    // down and end up with DrawText.
    if ((metrics.tmPitchAndFamily & TMPF_VECTOR) == 0 || (metrics.tmPitchAndFamily & TMPF_DEVICE) != 0)
        return false;
    return Screen->Fonts()->IndexOf(canvas->Font()->Name()) >= 0;
}

// Draws or only measures a single caption. The DrawText path uses dtFormat and the canvas's own
// size, style and colour; the GDI+ path uses alignment, font, enabled and ellipsis instead.
void DrawGDIPText(TCanvas* canvas, TAlignment alignment, UINT dtFormat, const TRect& r, const String& caption,
                  const String& wideCaption, TFont* font, bool enabled, bool realDraw, TAntiAlias antiAlias,
                  bool ellipsis, TRect& textR)
{
    textR = Rect(0, 0, 0, 0);
    String text = TextOf(caption, wideCaption);
    if (text.empty())
        return;
    // IsScalableScreenFont looks at the canvas font, so the name has to be there before the test.
    // Only the name is carried over, and it stays on the canvas afterwards.
    canvas->Font()->SetName(font->Name());
    if (antiAlias == aaNone || !IsScalableScreenFont(canvas)) {
        // Measured from the origin, so on this path textR gives the size of the text and not its
        // place in r.
        RECT box{0, 0, 1000, 100};
        DrawShapedText(canvas->Handle(), text, box, DT_CALCRECT | DT_SINGLELINE);
        textR = FromWinRect(box);
        if (realDraw) {
            RECT target = ToWinRect(r);
            DrawShapedText(canvas->Handle(), text, target, dtFormat);
        }
        return;
    }
    TGPGraphics g(canvas->Handle());
    TGdipCaption gdip(font, true);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    const TGPRectF layout = LayoutOf(r);
    TGPSolidBrush brush(TextColor(font, enabled));
    gdip.Format.SetAlignment(alignment == taLeftJustify    ? StringAlignmentNear
                             : alignment == taRightJustify ? StringAlignmentFar
                                                           : StringAlignmentCenter);
    SetRenderingHint(g, antiAlias);
    // A box 1000 wide lets the text show its natural width, where layout would wrap it and hide
    // that it is too long.
    const TGPRectF wide = MakeRectF(layout.X, layout.Y, 1000, layout.Height);
    auto measure = [&](const String& s, const TGPRectF& in) {
        TGPRectF box{};
        g.MeasureString(s, int(s.size()), gdip.Font.get(), in, &gdip.Format, box);
        return box;
    };
    // When drawing, textR therefore describes the whole text before any shortening; when only
    // measuring, it is the text as it wraps in r.
    const TGPRectF box = measure(text, realDraw ? wide : layout);
    textR = RoundedBox(box);
    if (!realDraw)
        return;
    if (box.Width > layout.Width) {
        const String suffix = ellipsis ? u"..." : u"";
        // Drops one character at a time until text and suffix together fit. In a layout 50 wide,
        // "Properties" might end as "Prope...". If not even the suffix fits, the text runs empty,
        // the loop stops and the suffix alone remains. The counter allows one pass more than there
        // are characters, enough for that last test.
        for (size_t tries = text.size() + 1; tries > 0; --tries) {
            if (text.empty() || measure(text + suffix, wide).Width <= layout.Width)
                break;
            text.pop_back();
        }
        text += suffix;
    }
    g.DrawString(text, int(text.size()), gdip.Font.get(), layout, &gdip.Format, &brush);
}

namespace {

// What the word-wrapping captions share: a graphics object on the device context (anti-aliased,
// unless it will draw on glass), the caption's font and format (wrapping, no trimming, aligned as
// asked), its brush, and the box the text takes in r.
struct TWrappedCaption {
    TWrappedCaption(HDC dc, TAlignment alignment, const TRect& r, TFont* font, bool enabled, bool realDraw,
                    TAntiAlias antiAlias, bool glass)
        : G(dc), Gdip(font, false), Layout(LayoutOf(r)), Color(TextColor(font, enabled)), Brush(Color)
    {
        // When drawing on glass the smoothing mode is left alone here; the drawing routines choose
        // a higher one where they fill text paths.
        if (!(glass && realDraw))
            G.SetSmoothingMode(SmoothingModeAntiAlias);
        SetWrappedAlignment(Gdip.Format, alignment);
        Gdip.Format.SetTrimming(StringTrimmingNone);
        // Set in the constructor, before Measure runs, because GDI+ text extents depend on the
        // hint.
        SetRenderingHint(G, antiAlias);
    }
    // GDI+ measures, or DrawText on dc without anti-aliasing.
    TRect Measure(const String& text, TAntiAlias antiAlias, HDC dc, const TRect& r, TFont* font)
    {
        // The GDI+ branch wraps within r, while the DrawText branch starts from a narrow box and
        // ignores the width of r.
        TGPRectF box{};
        if (antiAlias != aaNone)
            G.MeasureString(text, int(text.size()), Gdip.Font.get(), Layout, &Gdip.Format, box);
        else
            box = MeasureWithDrawText(dc, text, r, font);
        return RoundedBox(box);
    }
    void DrawString(const String& text) { G.DrawString(text, int(text.size()), Gdip.Font.get(), Layout, &Gdip.Format, &Brush); }

    TGPGraphics G;
    TGdipCaption Gdip;
    TGPRectF Layout;
    // Must stay declared before Brush, which is built from it.
    ARGB Color;
    TGPSolidBrush Brush;
};

} // namespace

// Measures the caption, then draws it in one of four ways: as filled outlines on glass, through a
// bitmap on glass when opaqueOnGlass is set, with DrawText when anti-aliasing is off, or else with
// GDI+. With realDraw false it stops after setting textR.
void DrawGDIPTextEx(TCanvas* canvas, TAlignment alignment, const TRect& r, const String& caption,
                    const String& wideCaption, TFont* font, bool enabled, bool realDraw, TAntiAlias antiAlias,
                    bool opaqueOnGlass, TColor bkColor, bool glass, TRect& textR, TColor glowColor)
{
    textR = Rect(0, 0, 0, 0);
    const String& text = TextOf(caption, wideCaption);
    if (text.empty())
        return;
    const TColor textColor = enabled ? font->Color() : clGray;
    // The DrawText branch at the end draws with the canvas font, so font and colour are put there
    // first. This happens for a mere measurement too, and the canvas keeps them.
    if (antiAlias == aaNone) {
        canvas->Font()->Assign(font);
        canvas->Font()->SetColor(textColor);
    }
    TWrappedCaption wrapped(canvas->Handle(), alignment, r, font, enabled, realDraw, antiAlias, glass);
    textR = wrapped.Measure(text, antiAlias, canvas->Handle(), r, font);
    if (!realDraw)
        return;
    if (glass && !opaqueOnGlass) {
        wrapped.G.SetSmoothingMode(SmoothingModeHighQuality);
        // Size in pixels: a 9 point font gives (9 + 3) * 1 = 12 at scale 1, and (9 + 2) * 1.5 =
        // 16.5 at scale 1.5.
        const float emSize = float(font->Size() + (DPIScale == 1.0f ? 3 : 2)) * DPIScale;
        // Four copies, each moved one pixel left, right, up or down, form the glow. They come
        // before the caption so that it covers their middle. clNone means no glow.
        if (glowColor != clNone)
            for (const TGPPointF shift : {TGPPointF{-1, 0}, TGPPointF{1, 0}, TGPPointF{0, -1}, TGPPointF{0, 1}}) {
                TGPRectF around = wrapped.Layout;
                around.X += shift.X;
                around.Y += shift.Y;
                FillTextPath(wrapped.G, text, wrapped.Gdip, FontStyleRegular, emSize, around, {ColorToARGB(glowColor)});
            }
        // The lighter blend goes down first and the text colour over the same outlines, so the
        // blend shows mainly at the smoothed edges.
        FillTextPath(wrapped.G, text, wrapped.Gdip, FontStyleRegular, emSize, wrapped.Layout,
                     {ColorToARGB(BlendColor(textColor, clWhite, 60)), wrapped.Color});
    } else if (glass) {
        // The bitmap has the size of r, and the text is placed from its origin, not from r's
        // corner. With bkColor clNone it is not filled beforehand.
        TBitmap bitmap(RoundToInt(wrapped.Layout.Width), RoundToInt(wrapped.Layout.Height));
        TCanvas* target = bitmap.Canvas();
        if (bkColor != clNone) {
            target->Brush()->SetColor(bkColor);
            target->FillRect(Rect(0, 0, bitmap.Width(), bitmap.Height()));
        }
        target->Font()->Assign(font);
        target->Font()->SetColor(textColor);
        // Keeps DrawText from painting a background behind the letters over the fill.
        target->Brush()->SetStyle(bsClear);
        RECT inside{0, 0, bitmap.Width(), bitmap.Height()};
        DrawShapedText(target->Handle(), text, inside, SingleLineFlags(alignment));
        // The bitmap lands two pixels right and one down from r's corner: r at (10, 5) puts it at
        // (12, 6).
        DrawGDIPGraphic(&wrapped.G, nullptr, TPoint{r.Left + 2, r.Top + 1}, &bitmap, true);
    } else if (antiAlias == aaNone) {
        // Lets what is already on the canvas show between the letters. The brush stays clear after
        // the call.
        canvas->Brush()->SetStyle(bsClear);
        const TGPRectF& layout = wrapped.Layout;
        RECT inside = ToWinRect(Rect(RoundToInt(layout.X), RoundToInt(layout.Y), RoundToInt(layout.X + layout.Width),
                                     RoundToInt(layout.Y + layout.Height)));
        DrawShapedText(canvas->Handle(), text, inside, SingleLineFlags(alignment));
    } else {
        wrapped.DrawString(text);
    }
}

// Works on a bare device context, so no canvas font or brush is touched. Anti-aliasing off changes
// only how the text is measured here; the drawing itself is GDI+ in either case.
void DrawGDIPTextDC(HDC dc, TAlignment alignment, const TRect& r, const String& caption, const String& wideCaption,
                    TFont* font, bool enabled, bool realDraw, TAntiAlias antiAlias, TColor shadowColor, bool glass,
                    TRect& textR)
{
    textR = Rect(0, 0, 0, 0);
    const String& text = TextOf(caption, wideCaption);
    if (text.empty())
        return;
    TWrappedCaption wrapped(dc, alignment, r, font, enabled, realDraw, antiAlias, glass);
    textR = wrapped.Measure(text, antiAlias, dc, r, font);
    if (!realDraw)
        return;
    if (!glass) {
        wrapped.DrawString(text);
        return;
    }
    wrapped.G.SetSmoothingMode(SmoothingModeHighQuality);
    // A 9 point font gives 11 pixels at scale 1 and 16.5 at scale 1.5. The outlines are bold
    // whatever the font's own style.
    const float emSize = float(font->Size() + 2) * DPIScale;
    TGPRectF shadowLayout = wrapped.Layout;
    shadowLayout.Y += 1;
    // The darkened shadow sits one pixel lower and must be filled before the caption, which would
    // otherwise be covered by it. shadowColor matters on glass only.
    FillTextPath(wrapped.G, text, wrapped.Gdip, FontStyleBold, emSize, shadowLayout,
                 {ColorToARGB(DarkenColor(shadowColor, 35))});
    FillTextPath(wrapped.G, text, wrapped.Gdip, FontStyleBold, emSize, wrapped.Layout, {wrapped.Color});
}

// Runs DrawGDIPTextDC without drawing, so the clNone shadow is never used. An empty caption gives
// 0, and GDI+ wraps text that would exceed the 1000 pixel box.
int GetGDIPTextWidth(TCanvas* canvas, const String& caption, const String& wideCaption, TAntiAlias antiAlias,
                     TFont* font)
{
    TRect textR;
    DrawGDIPTextDC(canvas->Handle(), taLeftJustify, Rect(0, 0, 1000, 100), caption, wideCaption, font, true, false,
                   antiAlias, clNone, false, textR);
    return textR.Width();
}

void DrawVerticalHotkeyText(TCanvas* canvas, const String& text, TPoint p)
{
    // "&&" is a literal ampersand; a single "&" marks the next character (none when it ends the text).
    String stripped;
    // An index into stripped, not into text: "Save &As" gives "Save As" and 5, while "A&&B" gives
    // "A&B" and stays at -1.
    int hotKey = -1;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (++i == text.size())
                break;
            // The first mark wins. Later single ampersands are still removed but get no underline.
            if (text[i] != u'&' && hotKey < 0)
                hotKey = int(stripped.size());
        }
        stripped += text[i];
    }
    canvas->TextOut(p.X, p.Y, stripped);
    if (hotKey < 0)
        return;
    const int h = canvas->TextHeight(stripped);
    // The width of the text before the hot key tells how far along the line the underline starts;
    // w2 is its length.
    const int w1 = canvas->TextWidth(stripped.substr(0, size_t(hotKey)));
    const int w2 = canvas->TextWidth(stripped.substr(size_t(hotKey), 1));
    // Text turned a quarter counter-clockwise (a toolbar docked left, a reversed button) runs up
    // from p with its glyphs' feet to the right; turned clockwise it runs down, feet to the left.
    const int along = ((canvas->Font()->Orientation() % 3600) + 3600) % 3600 == 900 ? -1 : 1;
    // The underline runs on the last pixel column of the line's height. With p.X 40 and h 16, text
    // running up has its feet at 40 + 15 = 55, text running down at 40 - 15 = 25.
    const int feet = p.X - along * (h - 1);
    canvas->Pen()->SetColor(canvas->Font()->Color());
    // With p.Y 100, w1 30 and w2 8, upward text is underlined from 70 towards 62, downward text
    // from 130 towards 138. LineTo leaves out the end pixel.
    canvas->MoveTo(feet, p.Y + along * w1);
    canvas->LineTo(feet, p.Y + along * (w1 + w2));
}
