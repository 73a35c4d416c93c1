// Colour arithmetic, stepped GDI gradients and translucent GDI+ gradients.
#include "RurToolBar_Colors.h"

#include <algorithm>

#include "Math.h"
#include "RurGlowButton.h"
#include "RurGDIP.h"
#include "RurToolBar_Shapes.h"

using namespace RurGDIP;

namespace {

// Plain ints rather than bytes, so that DrawGradient can subtract one colour from another and get
// a negative step.
struct TRGB {
    int R, G, B;
};

// System colours are resolved first; red is then the lowest byte, so 0xC08040 gives R 0x40, G 0x80
// and B 0xC0.
TRGB Channels(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return {int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF)};
}

// Nothing is masked here: a value outside 0 to 255 would spill into the neighbouring channels, so
// callers must keep the range.
TColor FromChannels(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }


// One vertical two-colour gradient over the rectangle it fills.
void FillVertical(TGPGraphics& g, float x, float y, float w, float h, ARGB top, ARGB bottom)
{
    const TGPRectF rect = MakeRectF(x, y, w, h);
    // The brush spans the same rectangle as the fill, so the gradient runs through exactly once
    // instead of repeating.
    TGPLinearGradientBrush brush(rect, top, bottom, LinearGradientModeVertical);
    g.FillRectangle(&brush, rect);
}

// Builds a graphics object for a single fill; code with several fills makes its own and uses the
// overload above.
void FillVertical(HDC dc, float x, float y, float w, float h, ARGB top, ARGB bottom)
{
    TGPGraphics g(dc);
    FillVertical(g, x, y, w, h, top, bottom);
}

} // namespace

// Expects a percent from 0 (unchanged) to 100 (black); with 25, a channel of 200 becomes 200 * 75
// / 100 = 150.
TColor DarkenColor(TColor color, int percent)
{
    const TRGB c = Channels(color);
    auto darken = [percent](int v) { return RoundToInt(double(v * (100 - percent)) / 100.0); };
    return FromChannels(darken(c.R), darken(c.G), darken(c.B));
}

TColor ShadeColor(TColor color, int delta)
{
    const TRGB c = Channels(color);
    // The cap means a positive delta leaves non-zero channels alone and lifts only the zero ones:
    // delta 20 turns (0, 128, 255) into (20, 128, 255), while -20 gives (0, 102, 204).
    const double f = std::min(100 + delta, 100) / 100.0;
    auto shade = [&](int v) { return (v == 0 ? std::max(delta, 0) : RoundToInt(v * f)) & 0xFF; };
    return FromChannels(shade(c.R), shade(c.G), shade(c.B));
}

void ClearGlowButtonAppearance(TGlowButtonAppearance* appearance)
{
    if (!appearance)
        return;
    using Setter = void (TGlowButtonAppearance::*)(TColor);
    // The loop calls each setter through a member pointer, so a colour missing from this table
    // keeps its old value.
    static constexpr Setter cleared[] = {
        &TGlowButtonAppearance::SetBorderColor,     &TGlowButtonAppearance::SetBorderColorHot,
        &TGlowButtonAppearance::SetBorderColorDown, &TGlowButtonAppearance::SetColor,
        &TGlowButtonAppearance::SetColorTo,         &TGlowButtonAppearance::SetColorDown,
        &TGlowButtonAppearance::SetColorDownTo,     &TGlowButtonAppearance::SetColorHot,
        &TGlowButtonAppearance::SetColorHotTo,      &TGlowButtonAppearance::SetColorMirror,
        &TGlowButtonAppearance::SetColorMirrorTo,   &TGlowButtonAppearance::SetColorMirrorHot,
        &TGlowButtonAppearance::SetColorMirrorHotTo, &TGlowButtonAppearance::SetColorMirrorDown,
        &TGlowButtonAppearance::SetColorMirrorDownTo, &TGlowButtonAppearance::SetColorDisabled,
        &TGlowButtonAppearance::SetColorDisabledTo};
    for (Setter set : cleared)
        (appearance->*set)(clNone);
}

void DrawGradient(TCanvas* canvas, TColor fromColor, TColor toColor, int steps, TRect r, bool horizontal)
{
    // Each band is drawn one pixel longer than its size to overlap the next; giving up a pixel
    // here keeps the last band inside the caller's rectangle.
    if (horizontal)
        --r.Right;
    else
        --r.Bottom;
    // Zero would divide by zero below; a negative count simply draws no band.
    if (steps == 0)
        steps = 1;
    const TRGB from = Channels(fromColor), to = Channels(toColor);
    // Dividing by steps, not steps - 1, ends the last band one increment short of toColor: 0 to
    // 200 in 40 steps ends at 195.
    const double incR = double(to.R - from.R) / steps, incG = double(to.G - from.G) / steps,
                 incB = double(to.B - from.B) / steps;
    const double band = double(horizontal ? r.Right - r.Left : r.Bottom - r.Top) / steps;
    const int bandSize = RoundToInt(band);
    for (int i = 0; i < steps; ++i) {
        const TColor color = FromChannels(from.R + RoundToInt(i * incR), from.G + RoundToInt(i * incG),
                                          from.B + RoundToInt(i * incB));
        // Computed from the unrounded band size, so rounding errors do not add up along the
        // gradient.
        const int p = RoundToInt(i * band);
        canvas->Pen()->SetColor(color);
        // Rectangle outlines with the pen and fills with the brush; equal colours keep the outline
        // from showing.
        canvas->Brush()->SetColor(canvas->Pen()->Color());
        if (horizontal)
            canvas->Rectangle(r.Left + p, r.Top, r.Left + p + bandSize + 1, r.Bottom);
        else
            canvas->Rectangle(r.Left, r.Top + p, r.Right, r.Top + p + bandSize + 1);
    }
}

void DrawBandedFrame(TCanvas* canvas, const TRect& r, int topHeight, TColor topColor, TColor topColorTo,
                     TColor bottomColor, TColor bottomColorTo, TColor borderColor, int radius)
{
    TRect top = Rect(r.Left, r.Top, r.Right, r.Top + topHeight + 1);
    const TRect bottom = Rect(r.Left, r.Top + topHeight, r.Right, r.Bottom);
    // With a top colour and no bottom colours, the top band takes the whole rectangle.
    if (topColor != clNone && bottomColor == clNone && bottomColorTo == clNone)
        top = r;
    // A band whose first colour is clNone is skipped, whatever its second colour is.
    auto band = [canvas](const TRect& rect, TColor color, TColor colorTo) {
        if (color == clNone)
            return;
        if (colorTo != clNone) {
            DrawGradient(canvas, color, colorTo, 40, rect, false);
        } else {
            canvas->Brush()->SetColor(color);
            canvas->FillRect(rect);
        }
    };
    band(top, topColor, topColorTo);
    // Painted after the top band, so the shared row ends up in the bottom band's colour.
    band(bottom, bottomColor, bottomColorTo);
    if (borderColor == clNone)
        return;
    TGPGraphics g(canvas->Handle());
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    TGPPen pen(ColorToARGB(borderColor), 1);
    // The outline is drawn at Width - 1 and Height - 1, so the right and bottom lines fall on the
    // last column and row inside r.
    if (radius > 0)
        DrawRoundRectPath(&g, &pen, r.Left, r.Top, r.Width() - 1, r.Height() - 1, radius);
    else
        DrawRectPath(&g, &pen, r.Left, r.Top, r.Width() - 1, r.Height() - 1);
}

void DrawTranslucentRect(HDC dc, const TRect& r, TColor fillColor, TColor borderColor)
{
    TGPGraphics g(dc);
    const float w = float(r.Width()), h = float(r.Height());
    FillVertical(g, float(r.Left), float(r.Top), w, h + 1, MakeColor(150, fillColor), MakeColor(200, fillColor));
    TGPPen pen(MakeColor(255, borderColor), 1);
    // The border reaches outside r: for (0, 0, 10, 20) its horizontal lines lie at y = -1 and y =
    // 20, and its right line at x = 10.
    g.DrawRectangle(&pen, float(r.Left), float(r.Top - 1), w, h + 1);
}

void DrawFadeRect(HDC dc, const TRect& r, TColor color)
{
    // The bytes are taken as they are: a system colour is not looked up.
    const Byte red = Byte(color & 0xFF), green = Byte((color >> 8) & 0xFF), blue = Byte((color >> 16) & 0xFF);
    FillVertical(dc, float(r.Left), float(r.Top), float(r.Width()), float(r.Height()), MakeARGB(5, red, green, blue),
                 MakeARGB(130, red, green, blue));
}

void DrawAlphaGradient(HDC dc, const TRect& r, TColor color, Byte alphaTop, Byte alphaBottom)
{
    DrawTwoColorAlphaGradient(dc, r, color, color, alphaTop, alphaBottom);
}

void DrawTwoColorAlphaGradient(HDC dc, const TRect& r, TColor colorTop, TColor colorBottom, Byte alphaTop,
                               Byte alphaBottom)
{
    // The extra pixel of height also covers the row at r.Bottom, just below the rectangle.
    FillVertical(dc, float(r.Left), float(r.Top), float(r.Width()), float(r.Height() + 1),
                 MakeColor(alphaTop, colorTop), MakeColor(alphaBottom, colorBottom));
}

void DrawFadeOutGradient(HDC dc, const TRect& r, TColor color, Byte alphaTop, Byte alphaBottom)
{
    TGPGraphics g(dc);
    const int w = r.Width();
    const float top = float(r.Top), h = float(r.Height() + 1);
    // The even part is the width less 40, so r must be wider than 40 pixels.
    FillVertical(g, float(r.Left), top, float(w - 40), h, MakeColor(alphaTop, color), MakeColor(alphaBottom, color));
    int aTop = alphaTop, aBottom = alphaBottom;
    // Eighteen strips of two pixels cover 36 of the 40: at width 100 they run from 60 to 96, and
    // the last four pixels stay unpainted.
    for (int strip = 0, x = r.Left + w - 40; strip < 18; ++strip, x += 2) {
        FillVertical(g, float(x), top, 2, h, MakeColor(Byte(aTop), color), MakeColor(Byte(aBottom), color));
        // Held at zero because a negative alpha would wrap in the Byte cast: -5 would become 251,
        // almost opaque.
        aTop = std::max(aTop - 10, 0);
        aBottom = std::max(aBottom - 12, 0);
    }
}

void DrawGlowBackground(HDC dc, const TRect& r)
{
    FillVertical(dc, float(r.Left), float(r.Top), float(r.Width()), float(r.Height()), MakeARGB(8, 255, 255, 100),
                 MakeARGB(128, 255, 255, 100));
}
