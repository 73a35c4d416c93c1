// Glyph painters: window, arrow, navigation, media and basic symbols.
#include "scGPGlyphGeometry.h"

using namespace scglyph;

namespace {

// The window glyphs pick their own smoothing and pixel offset; the caller's come back on leaving.
class TKeepModes {
public:
    // The modes are read here, so this object has to be built before the painter sets its own. FG
    // is a reference, so the graphics object must outlive it.
    explicit TKeepModes(TGPGraphics& g) : FG(g), FSmoothing(g.GetSmoothingMode()), FOffset(g.GetPixelOffsetMode()) {}
    ~TKeepModes()
    {
        FG.SetSmoothingMode(FSmoothing);
        FG.SetPixelOffsetMode(FOffset);
    }
    // Copying is barred because a second object would put the saved modes back again at its own,
    // possibly later, destruction.
    TKeepModes(const TKeepModes&) = delete;
    TKeepModes& operator=(const TKeepModes&) = delete;

private:
    TGPGraphics& FG;
    SmoothingMode FSmoothing;
    PixelOffsetMode FOffset;
};

// A whole-pixel line of odd width lands on pixels without the half-pixel offset, an even one with it.
PixelOffsetMode OffsetForWidth(Int64 width) { return width % 2 ? PixelOffsetModeDefault : PixelOffsetModeHighQuality; }

// The maximize rectangle: R shrunk by H/6 and moved up a pixel, on whole pixels.
TGPRectF MaximizeRect(const TBox& b)
{
    // The margin comes from the height on both axes. A 30 by 30 box at the origin gives m = 5 and
    // a result of 20 by 20 at (5, 4).
    const float m = float(Round(b.H / 6));
    return Rounded(Rc(b.X + m, b.Y + m - 1, b.W - 2 * m, b.H - 2 * m));
}

// The two windows of a restore glyph: the front one down-left, the back one up-right.
struct TRestoreWindows {
    explicit TRestoreWindows(const TBox& b)
    {
        // The offset o is applied in opposite directions, so the windows lie h1/6 apart on each
        // axis: H = 61 gives h1 = 60, o = 5 and a distance of 10. Back stays unrounded because the
        // two restore painters round it in different ways.
        const float w1 = b.W - 1, h1 = b.H - 1, k = h1 / 5, o = h1 / 12;
        const TGPRectF base = Shrunk(Rc(b.X, b.Y, w1, h1), k);
        Front = Rounded(Moved(base, -o, o));
        Back = Moved(base, o, -o);
    }
    TGPRectF Front, Back;
};

// Appends two equal triangles, with left edges at x1 and x2, to the caller's path without drawing
// it. Their size follows from the height: H = 30 gives 12 by 20, starting 5 below the top so that
// they are centred vertically.
void MediaTriangles(TGPGraphicsPath& path, const TBox& b, bool left, float x1, float x2)
{
    const float w = b.H / 2.5f, h = b.H / 1.5f, top = b.Y + b.H / 2 - h / 2;
    for (float x : {x1, x2}) {
        if (left)
            GPAddLeftTriangle(path, Rc(x, top, w, h));
        else
            GPAddRightTriangle(path, Rc(x, top, w, h));
    }
}

void SkipGlyph(TGPGraphics& g, const TGPRectF& r, ARGB color, double scale, Byte thickness, bool toEnd)
{
    const TBox b(r);
    const float pw = RawPenWidth(thickness, scale), w = b.H / 2.5f, h = b.H / 1.5f;
    const TGPRectF t = Rc(b.X + (b.W - w) / 2, b.Y + (b.H - h) / 2, w, h);
    TGPPen pen(color, pw);
    TGPGraphicsPath path;
    if (toEnd)
        GPAddRightTriangle(path, t);
    else
        GPAddLeftTriangle(path, t);
    // The bar stands one pen width outside the triangle's edge. With a 30 by 30 box and pw = 2 the
    // triangle covers X+9 to X+21, so the bar is at X+23 for the end glyph and X+7 for the start
    // glyph.
    const float x = toEnd ? t.X + w + pw : t.X - pw;
    // GDI+ links a new line to an open figure, so the bar needs a figure of its own.
    path.StartFigure();
    Line(path, P(x, t.Y), P(x, t.Y + h));
    g.DrawPath(pen, path);
}

void Dots(TGPGraphics& g, const TGPRectF& r, ARGB color, bool row)
{
    const TBox b(r);
    // The diameter is a whole number of pixels, and the centres are two diameters apart, leaving
    // gaps one dot wide: W = 24 gives d = 4 and shifts of -8, 0 and 8. A box narrower than 3
    // rounds d to 0, which leaves nothing to fill.
    const float d = float(Round(b.W / 6));
    TGPSolidBrush brush(color);
    for (int i = -1; i <= 1; ++i) {
        const float shift = float(2 * i) * d;
        g.FillEllipse(brush, b.cx - d / 2 + (row ? shift : 0), b.cy - d / 2 + (row ? 0 : shift), d, d);
    }
}

} // namespace

void GPDrawCloseGlyph(TGPGraphics& g, TGPRectF r, ARGB color, double scale, Byte thickness)
{
    TGPPen pen(color, GlyphPenWidth(thickness, scale));
    TGPGraphicsPath path;
    path.AddLine(r.X, r.Y, r.X + r.Width, r.Y + r.Height);
    TGPGraphicsPath second;
    second.AddLine(r.X + r.Width, r.Y, r.X, r.Y + r.Height);
    // Passing false keeps the second diagonal from being linked to the end of the first, which
    // would add a line down the right side.
    path.AddPath(second, false);
    g.DrawPath(pen, path);
}

void GPDrawMinimizeGlyph(TGPGraphics& g, TGPRectF r, ARGB color, double scale, Byte thickness)
{
    const TBox b(r);
    TKeepModes modes(g);
    TGPPen pen(color, GlyphPenWidth(thickness, scale));
    // Without smoothing the horizontal line keeps hard edges. The pixel offset is left as the
    // caller set it.
    g.SetSmoothingMode(SmoothingModeNone);
    g.DrawLine(pen, P(b.X + b.W / 6, b.Y + b.H - b.H / 2), P(b.X + b.W - b.W / 6, b.Y + b.H - b.H / 2));
}

void GPDrawMaximizeRectGlyph(TGPGraphics& g, TGPRectF r, ARGB color, double scale, Byte thickness)
{
    TKeepModes modes(g);
    TGPPen pen(color, GlyphPenWidth(thickness, scale));
    g.SetSmoothingMode(SmoothingModeNone);
    g.SetPixelOffsetMode(PixelOffsetModeNone);
    g.DrawRectangle(pen, MaximizeRect(TBox(r)));
}

void GPDrawMaximizeRoundedGlyph(TGPGraphics& g, TGPRectF r, ARGB color, double scale, Byte thickness)
{
    TKeepModes modes(g);
    const float pw = GlyphPenWidth(thickness, scale);
    TGPPen pen(color, pw);
    g.SetSmoothingMode(SmoothingModeHighQuality);
    // The pen width is cut to a whole number before its parity is tested: 1.5 counts as 1, which
    // is odd, and 2.5 as 2, which is even.
    g.SetPixelOffsetMode(OffsetForWidth(Int64(pw)));
    GPDrawRoundRect(g, MaximizeRect(TBox(r)), pen, float(scale / 2));
}

void GPDrawRestoreRectGlyph(TGPGraphics& g, TGPRectF r, ARGB color, double scale, Byte thickness)
{
    // This painter changes the clip as well as the modes, so it keeps the whole graphics state
    // rather than using TKeepModes.
    TKeepState state(g);
    const TRestoreWindows w{TBox(r)};
    g.SetSmoothingMode(SmoothingModeNone);
    g.SetPixelOffsetMode(PixelOffsetModeNone);
    GPDrawRectFrame(g, w.Front, color, scale, thickness);
    // The front window has to be drawn before its area is taken out of the clip. The back frame
    // then shows only where the front one does not cover it.
    g.ExcludeClip(w.Front);
    GPDrawRectFrame(g, Rounded(w.Back), color, scale, thickness);
}

void GPDrawRestoreRoundedGlyph(TGPGraphics& g, TGPRectF r, ARGB color, double scale, Byte thickness)
{
    TKeepState state(g);
    const TRestoreWindows w{TBox(r)};
    g.SetSmoothingMode(SmoothingModeHighQuality);
    g.SetPixelOffsetMode(OffsetForWidth(Trunc(thickness * scale)));
    GPDrawRoundRectFrame(g, w.Front, color, scale, float(scale / 2), thickness);
    const float s = float(Round(scale));
    // The back frame grows to the left and downwards by s + 1 while its top and right edges stay
    // put. At scale 1 it starts 2 pixels further left and is 2 wider and 2 taller.
    const TGPRectF back = Rc(float(Round(w.Back.X)) - 1 - s, float(Round(w.Back.Y)),
                             float(Round(w.Back.Width)) + s + 1, float(Round(w.Back.Height)) + s + 1);
    const float shift = float(Trunc(scale + 1));
    // Moving the clip right by shift and up by half of it cuts away the back frame's left and
    // bottom sides, leaving the part that shows behind the front window. At scale 1 that is 2
    // pixels on the left and 1 at the bottom.
    g.IntersectClip(Moved(back, shift, -shift / 2));
    GPDrawRoundRectFrame(g, back, color, scale, float(scale + 1), thickness);
}

namespace {

// A head of two segments meeting at the tip, and a separate shaft.
void StrokeArrow(TGPGraphics& g, ARGB color, float pw, const TGPPointF& head1, const TGPPointF& head2,
                 const TGPPointF& tip, const TGPPointF& shaftFrom, const TGPPointF& shaftTo)
{
    TGPPen pen(color, pw);
    TGPGraphicsPath path;
    Line(path, head1, tip);
    // The link GDI+ adds from the tip to head2 lies on this same segment, so no stray line
    // appears.
    Line(path, head2, tip);
    path.StartFigure();
    Line(path, shaftFrom, shaftTo);
    g.DrawPath(pen, path);
}

} // namespace

void GPDrawDownloadGlyph(TGPGraphics& g, TGPRectF r, ARGB color, double scale, Byte thickness)
{
    const TBox b(r);
    const float pw = GlyphPenWidth(thickness, scale);
    // The tip stops one pen width above the base bar. With H = 30 and pw = 2 the shaft runs from
    // Y-2 to Y+28, the head reaches 10 out and 10 up, and the bar lies at Y+30.
    const TGPPointF tip = P(b.cx, b.B() - pw);
    StrokeArrow(g, color, pw, P(b.cx - b.H / 3, tip.Y - b.H / 3), P(b.cx + b.H / 3, tip.Y - b.H / 3), tip,
                P(b.cx, b.Y - pw), tip);
    TGPPen pen(color, pw);
    g.DrawLine(pen, P(b.cx - b.H / 3, b.B()), P(b.cx + b.H / 3, b.B()));
}

void GPDrawUploadGlyph(TGPGraphics& g, TGPRectF r, ARGB color, double scale, Byte thickness)
{
    const TBox b(r);
    const float pw = GlyphPenWidth(thickness, scale);
    // This mirrors the download arrow: the tip is one pen width below the bar at the top, and the
    // shaft therefore ends one pen width below the box.
    const TGPPointF tip = P(b.cx, b.Y + pw);
    StrokeArrow(g, color, pw, P(b.cx - b.H / 3, tip.Y + b.H / 3), P(b.cx + b.H / 3, tip.Y + b.H / 3), tip, tip,
                P(b.cx, b.Y + pw + b.H));
    TGPPen pen(color, pw);
    g.DrawLine(pen, P(b.cx - b.H / 3, b.Y), P(b.cx + b.H / 3, b.Y));
}

void GPDrawExitGlyph(TGPGraphics& g, TGPRectF r, ARGB color, double scale, Byte thickness)
{
    const TBox b(r);
    const float e = b.H / 6;
    GPDrawNextArrowGlyph(g, Rc(b.X + 3 * e, b.Y + e, b.W - 2 * e, b.H - 2 * e), color, scale, thickness);
    TGPPen pen(color, RawPenWidth(thickness, scale));
    TGPGraphicsPath path;
    // The frame is left open on the right between a quarter and three quarters of the height,
    // where the arrow passes through. For a 24 by 24 box e = 4, so the frame ends at X+20 while
    // the arrow's box runs from X+12 to X+28.
    Poly(path, {P(b.R() - e, b.Y + b.H / 4), P(b.R() - e, b.Y), P(b.X, b.Y), P(b.X, b.B()), P(b.R() - e, b.B()),
                P(b.R() - e, b.Y + 3 * b.H / 4)});
    g.DrawPath(pen, path);
}

void GPDrawPauseGlyph(TGPGraphics& g, TGPRectF r, ARGB color, double scale, Byte thickness)
{
    const TBox b(r);
    TGPPen pen(color, GlyphPenWidth(thickness, scale));
    for (float x : {b.cx - b.H / 4, b.cx + b.H / 4})
        g.DrawLine(pen, P(x, b.Y), P(x, b.B()));
}

void GPDrawStopGlyph(TGPGraphics& g, TGPRectF r, ARGB color, double scale, Byte thickness)
{
    TGPPen pen(color, GlyphPenWidth(thickness, scale));
    g.DrawRectangle(pen, Shrunk(r, r.Height / 6));
}

void GPDrawRecGlyph(TGPGraphics& g, TGPRectF r, ARGB color, double scale, Byte thickness)
{
    TGPPen pen(color, RawPenWidth(thickness, scale));
    g.DrawEllipse(pen, Shrunk(r, r.Height / 6));
}

// Scale and thickness have no effect on a filled disc; they are accepted so that the signature
// matches the other painters.
void GPDrawRecOnGlyph(TGPGraphics& g, TGPRectF r, ARGB color, double, Byte)
{
    TGPSolidBrush brush(color);
    g.FillEllipse(brush, Shrunk(r, r.Height / 6));
}

void GPDrawRewindGlyph(TGPGraphics& g, TGPRectF r, ARGB color, double scale, Byte thickness)
{
    const TBox b(r);
    const float pw = RawPenWidth(thickness, scale), w = b.H / 2.5f;
    TGPPen pen(color, pw);
    TGPGraphicsPath path;
    // The second triangle starts half a pen width after the first one ends, so their outlines stay
    // distinct. With H = 30 and pw = 2 they start at X and X+13.
    MediaTriangles(path, b, true, b.X, b.X + w + pw / 2);
    g.DrawPath(pen, path);
}

void GPDrawForwardGlyph(TGPGraphics& g, TGPRectF r, ARGB color, double scale, Byte thickness)
{
    const TBox b(r);
    const float pw = RawPenWidth(thickness, scale), w = b.H / 2.5f;
    TGPPen pen(color, pw);
    TGPGraphicsPath path;
    // The pair is the rewind pair shifted right by 0.4 of a triangle: with H = 30 and pw = 2 the
    // starts are X+4.8 and X+17.8.
    MediaTriangles(path, b, false, b.X + 0.4f * w, b.X + 1.4f * w + pw / 2);
    g.DrawPath(pen, path);
}

void GPDrawSkipToStartGlyph(TGPGraphics& g, TGPRectF r, ARGB color, double scale, Byte thickness)
{
    SkipGlyph(g, r, color, scale, thickness, false);
}

void GPDrawSkipToEndGlyph(TGPGraphics& g, TGPRectF r, ARGB color, double scale, Byte thickness)
{
    SkipGlyph(g, r, color, scale, thickness, true);
}

void GPDrawMinusGlyph(TGPGraphics& g, TGPRectF r, ARGB color, double scale, Byte thickness)
{
    const TBox b(r);
    TGPPen pen(color, GlyphPenWidth(thickness, scale));
    g.DrawLine(pen, P(b.X, b.cy), P(b.R(), b.cy));
}

void GPDrawOkGlyph(TGPGraphics& g, TGPRectF r, ARGB color, double scale, Byte thickness)
{
    const TBox b(r);
    // The mark is raised by a tenth of the height. With Y = 0 and H = 30, t is -3, and the stroke
    // goes from height 17 down to 27 at a third of the width, then up to 4.5 at the right edge.
    const float t = float(Round(b.Y - b.H / 10));
    TGPPen pen(color, GlyphPenWidth(thickness, scale));
    TGPGraphicsPath path;
    Poly(path, {P(b.X, t + b.H - b.H / 3), P(b.X + b.W / 3, t + b.H), P(b.R(), t + b.H / 4)});
    g.DrawPath(pen, path);
}

void GPDrawCheckOptionsGlyph(TGPGraphics& g, TGPRectF r, ARGB color, double scale, Byte thickness)
{
    const float k = r.Height / 4;
    const TGPRectF box = Shrunk(r, k);
    TGPPen pen(color, GlyphPenWidth(thickness, scale));
    TGPGraphicsPath path;
    path.AddRectangle(box);
    // The mark is larger than the box and sits up and to the right, so it sticks out at the top.
    // With H = 40, k is 10: the box grows by 7 on each side, then moves 5 right and 10 up.
    GPAddCheckMarkPath(path, Moved(Inflated(box, 0.7 * k, 0.7 * k), k / 2, -k));
    g.DrawPath(pen, path);
}

void GPDrawMoreGlyph(TGPGraphics& g, TGPRectF r, ARGB color, double, Byte)
{
    Dots(g, r, color, true);
}

void GPDrawDetailPointsGlyph(TGPGraphics& g, TGPRectF r, ARGB color, double, Byte)
{
    Dots(g, r, color, false);
}

void GPDrawDetailsGlyph(TGPGraphics& g, TGPRectF r, ARGB color, double scale, Byte thickness)
{
    const TBox b(r);
    const float t = GlyphPenWidth(thickness, scale);
    // Position and step are rounded once and then shared, which keeps the three gaps equal. With Y
    // = 0, H = 24 and t = 2 the bars start at 5, 11 and 17.
    const float y = float(Round(b.cy - t / 2)), step = float(Round(b.H / 4));
    TGPSolidBrush brush(color);
    for (float dy : {-step, 0.0f, step})
        g.FillRectangle(brush, b.X, y + dy, b.W, t);
}
