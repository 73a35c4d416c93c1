// The caption-button glyphs: close, restore, maximize and minimize, drawn with canvas lines whose
// end points are exclusive.
#include <algorithm>
#include <initializer_list>

#include "Math.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_Shapes.h"

namespace {

// Turns a size in unscaled pixels into device pixels: 6 at a scale of 1.5 gives 9.
int Scaled(double size) { return int(Round(size * double(DPIScale))); }

// The glyph's square side: the rectangle's shorter side less 6 scaled pixels, capped at 18 when asked.
int GlyphSide(const TRect& r, bool capped)
{
    // A 30 by 20 rectangle at scale 1 gives 20 - 6 = 14, below the cap of 18. The examples below
    // use this rectangle, placed at 0,0.
    const int side = std::min(r.Width(), r.Height()) - Scaled(6);
    return capped ? std::min(side, Scaled(18)) : side;
}

// Each segment starts on the pixel the previous one left out, so corners are filled. The very last
// point stays unpainted, and a closed figure must repeat its first point. The list must not be
// empty.
void Polyline(TCanvas* canvas, std::initializer_list<TPoint> points)
{
    canvas->MoveTo(points.begin()->X, points.begin()->Y);
    for (auto p = points.begin() + 1; p != points.end(); ++p)
        canvas->LineTo(p->X, p->Y);
}

void UsePen(TCanvas* canvas, TColor color, int width)
{
    canvas->Pen()->SetColor(color);
    canvas->Pen()->SetWidth(width);
}

// The Office 2019 style is thin whatever the thick flag says.
bool Thin(bool thick, TGroupStyle style) { return style == gsOffice2019 || !thick; }

} // namespace

void DrawCloseGlyph(TCanvas* canvas, const TRect& r, TColor color, int penWidth, TGroupStyle style)
{
    const int L = r.Left, T = r.Top, W = r.Width(), H = r.Height(), s0 = GlyphSide(r, true);
    if (style == gsOffice2019) {
        UsePen(canvas, color, 1);
        // An even s gives each diagonal s + 1 pixels, an odd number, so the two cross on one
        // pixel. Side 14 gives 7, raised to 8: x runs from 11 to 19, y from 6 to 14, and they meet
        // at 15,10.
        int s = s0 / 2;
        if (s % 2 != 0)
            ++s;
        const int x0 = L + (W - s) / 2, y0 = T + (H - s) / 2;
        Line(canvas, x0, y0, x0 + s + 1, y0 + s + 1);
        // Drawn leftwards, the exclusive end is x0 - 1, so that x0 itself is painted.
        Line(canvas, x0 + s, y0, x0 - 1, y0 + s + 1);
        return;
    }
    UsePen(canvas, color, penWidth);
    const int a = (W - s0) / 3, b = (H - s0) / 3;
    Line(canvas, L + a, T + s0 + b, L + s0 + a, T + b);
    Line(canvas, L + a, T + b, L + s0 + a, T + s0 + b);
}

void DrawRestoreGlyph(TCanvas* canvas, const TRect& r, TColor color, bool thick, TGroupStyle style)
{
    const int L = r.Left, T = r.Top, W = r.Width(), H = r.Height(), s0 = GlyphSide(r, false);
    UsePen(canvas, color, 1);
    if (Thin(thick, style)) {
        const int s = int(Round(s0 / 2.0)), d = Scaled(2);
        const int x0 = L + (W - s) / 2, y0 = T + (H - s) / 2;
        // The front window is a closed square moved d left and down. The second polyline adds just
        // the part of the rear window that shows behind it, ending on the front one's right edge.
        Polyline(canvas, {{x0 - d, y0 + d}, {x0 + s - d, y0 + d}, {x0 + s - d, y0 + s + d}, {x0 - d, y0 + s + d},
                          {x0 - d, y0 + d}});
        Polyline(canvas, {{x0, y0 + d}, {x0, y0}, {x0 + s, y0}, {x0 + s, y0 + s}, {x0 + s - d, y0 + s}});
        return;
    }
    // Each window has a two-pixel title bar: the rear one on rows y0 and y0 + 1, the front one on
    // y0 + 3 and y0 + 4.
    const int x0 = L + (W - s0) / 2, y0 = T + (H - s0) / 2, x1 = x0 + s0, y1 = y0 + s0;
    Line(canvas, x0 + 2, y0, x1, y0);
    Line(canvas, x0 + 2, y0 + 1, x1, y0 + 1);
    Line(canvas, x1, y0, x1, y1 - 2);
    Line(canvas, x0, y0 + 3, x1 - 1, y0 + 3);
    Line(canvas, x0, y0 + 4, x1 - 1, y0 + 4);
    Polyline(canvas, {{x0, y0 + 4}, {x0, y1}, {x1 - 2, y1}, {x1 - 2, y0 + 4}});
}

void DrawMaximizeGlyph(TCanvas* canvas, const TRect& r, TColor color, bool thick, TGroupStyle style)
{
    const int L = r.Left, T = r.Top, W = r.Width(), H = r.Height(), s0 = GlyphSide(r, true);
    UsePen(canvas, color, 1);
    if (Thin(thick, style)) {
        const int s = s0 / 2, x0 = L + (W - s) / 2, y0 = T + (H - s) / 2;
        Polyline(canvas, {{x0, y0}, {x0 + s, y0}, {x0 + s, y0 + s}, {x0, y0 + s}, {x0, y0}});
        return;
    }
    const int x0 = L + (W - s0) / 2, y0 = T + (H - s0) / 2, x1 = x0 + s0;
    for (int row = 0; row < 3; ++row)
        Line(canvas, x0, y0 + row, x1, y0 + row);
    // The bar rows stop before x1, so the right side stands at x1 - 1: with side 14 the bar covers
    // 8 to 21 and the side is at 21. The unpainted last point already belongs to the third bar
    // row.
    Polyline(canvas, {{x0, y0 + 2}, {x0, y0 + s0 - 1}, {x1 - 1, y0 + s0 - 1}, {x1 - 1, y0 + 2}});
}

void DrawMinimizeGlyph(TCanvas* canvas, const TRect& r, TColor color, bool thick, TGroupStyle style)
{
    const int L = r.Left, T = r.Top, W = r.Width(), H = r.Height(), s0 = GlyphSide(r, true);
    UsePen(canvas, color, 1);
    if (Thin(thick, style)) {
        const int h = int(Round(s0 / 2.0)), x = L + (W - h) / 2;
        Line(canvas, x, T + H / 2, x + h, T + H / 2);
        return;
    }
    // The thick form is two rows near the foot of the glyph square: with side 14 the square covers
    // rows 3 to 16 and the bar rows 14 and 15.
    const int y = T + (H - s0) / 2 + s0 - 2, x = L + (W - s0) / 2;
    Line(canvas, x, y - 1, x + s0, y - 1);
    Line(canvas, x, y, x + s0, y);
}
