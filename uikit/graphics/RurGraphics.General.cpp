/*
 * Draws lines, shapes, paths, clips and text on a TCanvas through GDI. Float coordinates become
 * whole pixels in R, and rectangles in Pixels. The Set methods put colours, pen and font on the
 * canvas beforehand, so many drawing methods ignore the stroke or fill they receive. Outlines hide
 * the brush with TKeepBrush and fills hide the pen with TKeepPen, because GDI shapes use both at
 * once. Paths are either recorded in the device context's path bracket or flattened into points
 * for the polygon methods. SaveState and RestoreState belong in pairs, as do StartSpecialPen and
 * StopSpecialPen.
 */
#include "RurGraphics.General.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "Math.h"
#include "RurGraphicsTypes_Colors.h"

namespace {

// Shared by stroking and filling, so that the outline and the inside of one curve are flattened to
// the same tolerance.
constexpr float PathFlatness = 0.25f;
constexpr double DegToRad = 3.14159265358979323846 / 180;

// The nearest whole pixel. A coordinate no device reaches (a document's 1E38, or the samples of a
// curve through it) is held at the largest GDI takes in a path, and one that is no number is 0:
// painting never raises for them.
int R(float value)
{
    // Clamping is done in double because a float cannot hold this value: it would round up to
    // 134217728. A coordinate of 1E38 comes out as 134217727.
    constexpr double Limit = 134217727; // 2^27 - 1
    // Tested before the clamp, which would let a NaN through because its comparisons are all
    // false.
    if (std::isnan(value))
        return 0;
    return static_cast<int>(Round(std::clamp<double>(value, -Limit, Limit)));
}

// Each edge is rounded by itself, so rectangles that share an edge still share it in pixels. The
// width follows from the edges: 0.4 to 10.6 becomes 0 to 11.
TRect Pixels(TRectF rect) { return {R(rect.Left), R(rect.Top), R(rect.Right), R(rect.Bottom)}; }

TRect Pixels(TRectF rect, TRurGraphicsModifyRectMode mode) { return Pixels(ApplyModifyRectMode(rect, mode)); }

// A rounded rectangle's pixels the right way round, as GDI+ fills and outlines an inverted one
// alike; empty when it has no width or no height.
TRect RoundRectPixels(TRectF rect, TRurGraphicsModifyRectMode mode)
{
    // Swapped before the mode is applied, so that its adjustment works on an ordered rectangle.
    // Edges 10 and 4 become 4 and 10.
    if (rect.Right < rect.Left)
        std::swap(rect.Left, rect.Right);
    if (rect.Bottom < rect.Top)
        std::swap(rect.Top, rect.Bottom);
    return Pixels(rect, mode);
}

std::vector<TPoint> Pixels(const TRurGraphicsPathPolygon& points)
{
    std::vector<TPoint> result;
    result.reserve(points.size());
    for (TPointF p : points)
        result.push_back({R(p.X), R(p.Y)});
    return result;
}

// The point at angle degrees on the ellipse, clockwise on the screen.
TPoint ArcPoint(TPointF center, TPointF radius, float angle)
{
    // The two minus signs cancel, so Y grows with the sine and the angle runs clockwise. For
    // centre (100, 100), radius 50 and 90 degrees the point is (100, 150), straight below the
    // centre.
    return {R(center.X + radius.X * static_cast<float>(std::cos(-angle * DegToRad))),
            R(center.Y - radius.Y * static_cast<float>(std::sin(-angle * DegToRad)))};
}

TPenStyle PenStyleOf(TRurGraphicsStrokeKind kind)
{
    // Indexed by the numeric value of the kind, so the entries must stay in the order of that
    // enumeration and cover all of it.
    static constexpr TPenStyle styles[] = {psClear, psSolid, psDash, psDot, psDashDot, psDashDotDot};
    return styles[kind];
}

// Both mirror colours are needed; with one of them missing the fill is drawn as a plain gradient.
bool HasMirror(const TRurGraphicsFill& fill)
{
    return fill.ColorMirror() != gcNoColor && fill.ColorMirrorTo() != gcNoColor;
}

bool HasGradientColors(const TRurGraphicsFill& fill)
{
    return fill.Kind() == gfkGradient && fill.Color() != gcNoColor && fill.ColorTo() != gcNoColor;
}

// Keeps the brush (or the pen's style) while an outline (or a fill) is drawn, and puts it back.
class TKeepBrush {
public:
    explicit TKeepBrush(TCanvas& canvas)
        : FCanvas(canvas), FColor(canvas.Brush()->Color()), FStyle(canvas.Brush()->Style())
    {
        // Runs after the initialisers have read the old colour and style, so it does not spoil
        // what is saved. Guards may nest, as in DrawFocusPath: the inner one puts back the clear
        // style and the outer one the caller's.
        canvas.Brush()->SetStyle(bsClear);
    }
    ~TKeepBrush()
    {
        // The colour goes back first, so that the restored style stands whatever setting a colour
        // does to it.
        FCanvas.Brush()->SetColor(FColor);
        FCanvas.Brush()->SetStyle(FStyle);
    }
    // A copy would put the brush back a second time, at the wrong moment.
    TKeepBrush(const TKeepBrush&) = delete;
    TKeepBrush& operator=(const TKeepBrush&) = delete;

private:
    TCanvas& FCanvas;
    TColor FColor;
    TBrushStyle FStyle;
};

// The counterpart for fills: without a visible pen, Polygon, Ellipse and Chord paint only the
// inside. Only the style is saved, as nothing else on the pen is changed.
class TKeepPen {
public:
    explicit TKeepPen(TCanvas& canvas) : FCanvas(canvas), FStyle(canvas.Pen()->Style()) { canvas.Pen()->SetStyle(psClear); }
    ~TKeepPen() { FCanvas.Pen()->SetStyle(FStyle); }
    TKeepPen(const TKeepPen&) = delete;
    TKeepPen& operator=(const TKeepPen&) = delete;

private:
    TCanvas& FCanvas;
    TPenStyle FStyle;
};

// Draws the arc that runs clockwise from start over sweep. GDI draws arcs counterclockwise by
// default, so the far end is passed first: start -180 and sweep 90 go from the top back to the
// left, the top left quarter. Arc neither uses nor moves the current position, so callers must
// move it themselves.
void DrawCornerArc(TCanvas& canvas, TPoint center, int radius, float start, float sweep)
{
    const float rf = static_cast<float>(radius);
    const TPointF c{static_cast<float>(center.X), static_cast<float>(center.Y)};
    const TPoint from = ArcPoint(c, {rf, rf}, start + sweep);
    const TPoint to = ArcPoint(c, {rf, rf}, start);
    canvas.Arc(center.X - radius, center.Y - radius, center.X + radius, center.Y + radius, from.X, from.Y, to.X, to.Y);
}

} // namespace

TColor TRurGraphicsContextGeneral::GetFillColor() { return Canvas()->Brush()->Color(); }

// The path argument is not used. While a bracket opened by BeginPath is active on the device
// context, as in DrawPath and FillPath, these three calls are recorded in it and paint nothing.
void TRurGraphicsContextGeneral::PathMoveTo(void*, TPointF APoint) { Canvas()->MoveTo(R(APoint.X), R(APoint.Y)); }
void TRurGraphicsContextGeneral::PathLineTo(void*, TPointF APoint) { Canvas()->LineTo(R(APoint.X), R(APoint.Y)); }
void TRurGraphicsContextGeneral::PathClose(void*) { CloseFigure(Canvas()->Handle()); }

void TRurGraphicsContextGeneral::SaveState(TRurGraphicsSaveState& AState)
{
    // The saved state holds none of the canvas's objects, which may be replaced before it is restored.
    const HDC dc = Canvas()->Handle();
    Canvas()->Refresh();
    // SaveDC returns the level it saved, which RestoreState needs to get back to this state;
    // levels saved later are dropped with it.
    AState.SetSaveDC(::SaveDC(dc));
}

void TRurGraphicsContextGeneral::RestoreState(TRurGraphicsSaveState& AState)
{
    ::RestoreDC(Canvas()->Handle(), AState.SaveDC());
    // The level no longer exists once it is restored, so it is forgotten.
    AState.SetSaveDC(0);
    // RestoreDC has changed the selected objects behind the canvas's back, so the canvas must
    // select its own again.
    Canvas()->Refresh();
}

// Switches to a dotted one-pixel pen. Printing changes the canvas pen itself, otherwise a cosmetic
// pen that sets every other pixel is selected directly. The pen's colour is read here, so set it
// beforehand. There is one set of fields for the old pen, so calls must not nest.
void TRurGraphicsContextGeneral::StartSpecialPen()
{
    TPen* pen = Canvas()->Pen();
    if (FPrinting) {
        FOldPenStyle = pen->Style();
        FOldPenWidth = pen->Width();
        pen->SetStyle(psDot);
        pen->SetWidth(1);
        return;
    }
    LOGBRUSH brush{BS_SOLID, static_cast<COLORREF>(ColorToRGB(pen->Color())), 0};
    HPEN special = ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &brush, 0, nullptr);
    // If the pen could not be created, SelectObject returns null and StopSpecialPen has nothing to
    // undo.
    FOldPenHandle = static_cast<HPEN>(SelectObject(Canvas()->Handle(), special));
}

void TRurGraphicsContextGeneral::StopSpecialPen()
{
    if (FPrinting) {
        Canvas()->Pen()->SetStyle(FOldPenStyle);
        Canvas()->Pen()->SetWidth(FOldPenWidth);
        return;
    }
    if (!FOldPenHandle)
        return;
    // Selecting the old pen returns the special one, which may be deleted only once it is out of
    // the device context.
    DeleteObject(SelectObject(Canvas()->Handle(), FOldPenHandle));
    FOldPenHandle = nullptr;
}

void TRurGraphicsContextGeneral::SetFontSize(int ASize) { Canvas()->Font()->SetSize(ASize); }
void TRurGraphicsContextGeneral::SetFontColor(TColor AColor) { Canvas()->Font()->SetColor(AColor); }
void TRurGraphicsContextGeneral::SetFontName(const String& AName) { Canvas()->Font()->SetName(AName); }
void TRurGraphicsContextGeneral::SetFont(const TRurGraphicsFont& AFont) { Canvas()->Font()->Assign(&AFont); }
void TRurGraphicsContextGeneral::SetFontStyles(TFontStyles AStyle) { Canvas()->Font()->SetStyle(AStyle); }

void TRurGraphicsContextGeneral::SetFill(const TRurGraphicsFill& AFill)
{
    Canvas()->Brush()->SetColor(AFill.Color());
    // Follows the colour, so that the kind has the last word on the brush's style.
    SetFillKind(AFill.Kind());
}

// A gradient counts as solid here, since its colours are painted by the fill methods. A texture
// leaves the style unchanged.
void TRurGraphicsContextGeneral::SetFillKind(TRurGraphicsFillKind AKind)
{
    if (AKind == gfkNone)
        Canvas()->Brush()->SetStyle(bsClear);
    else if (AKind != gfkTexture)
        Canvas()->Brush()->SetStyle(bsSolid);
}

void TRurGraphicsContextGeneral::SetFillColor(TColor AColor) { Canvas()->Brush()->SetColor(AColor); }

void TRurGraphicsContextGeneral::SetStroke(const TRurGraphicsStroke& AStroke)
{
    SetStrokeColor(AStroke.Color());
    SetStrokeWidth(AStroke.Width());
    SetStrokeKind(AStroke.Kind());
}

void TRurGraphicsContextGeneral::SetStrokeKind(TRurGraphicsStrokeKind AKind) { Canvas()->Pen()->SetStyle(PenStyleOf(AKind)); }
void TRurGraphicsContextGeneral::SetStrokeColor(TColor AColor) { Canvas()->Pen()->SetColor(AColor); }
// A width of 0.4 rounds to 0, which GDI draws as one pixel.
void TRurGraphicsContextGeneral::SetStrokeWidth(float AWidth) { Canvas()->Pen()->SetWidth(R(AWidth)); }

// Uses the canvas's current pen and ignores the stroke and both point modes. GDI leaves out the
// last pixel of a line, which DrawRect counts on.
void TRurGraphicsContextGeneral::DrawLine(const TRurGraphicsStroke&, TPointF AFromPoint, TPointF AToPoint,
                                          TRurGraphicsModifyPointMode, TRurGraphicsModifyPointMode)
{
    Canvas()->MoveTo(R(AFromPoint.X), R(AFromPoint.Y));
    Canvas()->LineTo(R(AToPoint.X), R(AToPoint.Y));
}

void TRurGraphicsContextGeneral::DrawPolygon(const TRurGraphicsStroke&, const TRurGraphicsPathPolygon& APolygon)
{
    TKeepBrush brush(*Canvas());
    Canvas()->Polygon(Pixels(APolygon));
}

void TRurGraphicsContextGeneral::DrawPolyline(const TRurGraphicsStroke&, const TRurGraphicsPathPolygon& APolyline)
{
    TKeepBrush brush(*Canvas());
    Canvas()->Polyline(Pixels(APolyline));
}

void TRurGraphicsContextGeneral::FillPolygon(const TRurGraphicsFill&, const TRurGraphicsPathPolygon& APolygon)
{
    TKeepPen pen(*Canvas());
    Canvas()->Polygon(Pixels(APolygon));
}

// Polygon joins the last point to the first, so an open line is filled as if it were closed.
void TRurGraphicsContextGeneral::FillPolyline(const TRurGraphicsFill& AFill, const TRurGraphicsPathPolygon& APolyline)
{
    FillPolygon(AFill, APolyline);
}

// The ends are passed in reverse for the counterclockwise Arc, as in DrawCornerArc: start 0 and
// sweep 90 run from the bottom back to the right. A sweep of 360 puts both ends on one pixel, and
// GDI then draws the whole ellipse.
void TRurGraphicsContextGeneral::DrawArc(const TRurGraphicsStroke&, TPointF ACenter, TPointF ARadius, float AStartAngle,
                                         float ASweepAngle)
{
    TKeepBrush brush(*Canvas());
    const TPoint from = ArcPoint(ACenter, ARadius, AStartAngle + ASweepAngle);
    const TPoint to = ArcPoint(ACenter, ARadius, AStartAngle);
    Canvas()->Arc(R(ACenter.X - ARadius.X), R(ACenter.Y - ARadius.Y), R(ACenter.X + ARadius.X),
                  R(ACenter.Y + ARadius.Y), from.X, from.Y, to.X, to.Y);
}

void TRurGraphicsContextGeneral::FillArc(const TRurGraphicsFill&, TPointF ACenter, TPointF ARadius, float AStartAngle,
                                         float ASweepAngle)
{
    TKeepPen pen(*Canvas());
    const TPoint from = ArcPoint(ACenter, ARadius, AStartAngle + ASweepAngle);
    const TPoint to = ArcPoint(ACenter, ARadius, AStartAngle);
    // Chord fills the area between the arc and the straight line joining its ends, not a pie slice
    // reaching the centre.
    Canvas()->Chord(R(ACenter.X - ARadius.X), R(ACenter.Y - ARadius.Y), R(ACenter.X + ARadius.X),
                    R(ACenter.Y + ARadius.Y), from.X, from.Y, to.X, to.Y);
}

void TRurGraphicsContextGeneral::FillEllipse(const TRurGraphicsFill&, TRectF ARect, TRurGraphicsModifyRectMode AMode)
{
    TKeepPen pen(*Canvas());
    Canvas()->Ellipse(Pixels(ARect, AMode));
}

void TRurGraphicsContextGeneral::DrawEllipse(const TRurGraphicsStroke&, TRectF ARect, TRurGraphicsModifyRectMode AMode)
{
    TKeepBrush brush(*Canvas());
    Canvas()->Ellipse(Pixels(ARect, AMode));
}

// Draws each side separately, so that any subset works. The right and bottom edges lie outside the
// rectangle, hence the - 1. For {0, 0, 10, 8} and a one-pixel pen, the top covers x 0 to 8, the
// bottom the same in row 7, and the right side y 0 to 7 in column 9, which closes both right
// corners.
void TRurGraphicsContextGeneral::DrawRect(const TRurGraphicsStroke& AStroke, TRectF ARect, TRurGraphicsSides ASides,
                                          TRurGraphicsModifyRectMode AMode)
{
    const TRect r = Pixels(ARect, AMode);
    const auto line = [&](int x1, int y1, int x2, int y2) {
        DrawLine(AStroke, PointToPointF({x1, y1}), PointToPointF({x2, y2}), gcpmNone, gcpmNone);
    };
    if (ASides.Contains(gsTop))
        line(r.Left, r.Top, r.Right - 1, r.Top);
    if (ASides.Contains(gsLeft))
        line(r.Left, r.Top, r.Left, r.Bottom - 1);
    if (ASides.Contains(gsBottom))
        line(r.Left, r.Bottom - 1, r.Right - 1, r.Bottom - 1);
    if (ASides.Contains(gsRight))
        line(r.Right - 1, r.Top, r.Right - 1, r.Bottom);
}

void TRurGraphicsContextGeneral::FillRect(const TRurGraphicsFill& AFill, TRectF ARect, TRurGraphicsModifyRectMode AMode)
{
    TCanvas& canvas = *Canvas();
    const TRect r = Pixels(ARect, AMode);
    std::unique_ptr<TKeepBrush> gradientBrush;
    if (HasGradientColors(AFill)) {
        const bool horizontal = AFill.Orientation() == gfoHorizontal;
        if (!HasMirror(AFill)) {
            DrawCanvasGradient(canvas, AFill.Color(), AFill.ColorTo(), horizontal, {}, 0, r);
        } else if (AFill.Orientation() == gfoHorizontal) {
            // Both halves use the same split, so they meet without a gap, and an odd pixel goes to
            // the second: from 10 to 35 the split is 10 + 25 / 2 = 22, giving 12 and 13 pixels.
            const int split = r.Left + r.Width() / 2;
            DrawCanvasGradient(canvas, AFill.Color(), AFill.ColorTo(), true, {}, 0, {r.Left, r.Top, split, r.Bottom});
            DrawCanvasGradient(canvas, AFill.ColorMirror(), AFill.ColorMirrorTo(), true, {}, 0,
                               {split, r.Top, r.Right, r.Bottom});
        } else if (AFill.Orientation() == gfoVertical) {
            const int split = r.Top + r.Height() / 2;
            DrawCanvasGradient(canvas, AFill.Color(), AFill.ColorTo(), false, {}, 0, {r.Left, r.Top, r.Right, split});
            DrawCanvasGradient(canvas, AFill.ColorMirror(), AFill.ColorMirrorTo(), false, {}, 0,
                               {r.Left, split, r.Right, r.Bottom});
        }
        gradientBrush = std::make_unique<TKeepBrush>(canvas);
    }
    TKeepPen pen(canvas);
    // Painted with the canvas brush prepared by SetFill; the fill's own colour is only tested
    // here.
    if (AFill.Color() != gcNoColor && AFill.Kind() == gfkSolid)
        canvas.Rectangle(r);
}

void TRurGraphicsContextGeneral::FillRoundRect(const TRurGraphicsFill& AFill, TRectF ARect, float ARounding,
                                               TRurGraphicsCorners ACorners, TRurGraphicsModifyRectMode AMode)
{
    const TRect r = RoundRectPixels(ARect, AMode);
    if (r.IsEmpty())
        return;
    TCanvas& canvas = *Canvas();
    if (AFill.Kind() == gfkSolid && AFill.Color() != gcNoColor) {
        // A gradient between two equal colours is a solid fill, which lets the same routine round
        // the chosen corners. Unlike FillRect, this takes the colour from AFill and not from the
        // canvas brush.
        DrawCanvasGradient(canvas, AFill.Color(), AFill.Color(), false, ACorners, ARounding, r);
        return;
    }
    // Nothing is painted for the remaining kinds, or for a gradient that lacks one of its colours.
    if (!HasGradientColors(AFill))
        return;
    const TRurGraphicsCorners left{gcTopLeft, gcBottomLeft}, right{gcTopRight, gcBottomRight};
    const TRurGraphicsCorners top{gcTopLeft, gcTopRight}, bottom{gcBottomLeft, gcBottomRight};
    if (!HasMirror(AFill)) {
        DrawCanvasGradient(canvas, AFill.Color(), AFill.ColorTo(), AFill.Orientation() == gfoHorizontal, ACorners,
                           ARounding, {r.Left, r.Top, r.Right - 1, r.Bottom - 1});
    } else if (AFill.Orientation() == gfoHorizontal) {
        // Each half keeps only the corners on its outer side, so the edge where the two halves
        // meet stays square.
        DrawCanvasGradient(canvas, AFill.Color(), AFill.ColorTo(), true, ACorners * left, ARounding,
                           {r.Left, r.Top, r.Left + (r.Right - r.Left - 1) / 2, r.Bottom});
        DrawCanvasGradient(canvas, AFill.ColorMirror(), AFill.ColorMirrorTo(), true, ACorners * right, ARounding,
                           {r.Left + (r.Right - 1 - r.Left) / 2, r.Top, r.Right - 1, r.Bottom - 1});
    } else if (AFill.Orientation() == gfoVertical) {
        DrawCanvasGradient(canvas, AFill.Color(), AFill.ColorTo(), false, ACorners * top, ARounding,
                           {r.Left, r.Top, r.Right - 1, r.Top + (r.Bottom - r.Top - 1) / 2});
        DrawCanvasGradient(canvas, AFill.ColorMirror(), AFill.ColorMirrorTo(), false, ACorners * bottom, ARounding,
                           {r.Left, r.Top + (r.Bottom - 1 - r.Top) / 2, r.Right - 1, r.Bottom - 1});
    }
}

void TRurGraphicsContextGeneral::DrawRoundRect(const TRurGraphicsStroke&, TRectF ARect, float ARounding,
                                               TRurGraphicsCorners ACorners, TRurGraphicsModifyRectMode AMode)
{
    const TRect r = RoundRectPixels(ARect, AMode);
    if (r.IsEmpty())
        return;
    TCanvas& canvas = *Canvas();
    TKeepBrush brush(canvas);
    // GDI wants the full width and height of the corner ellipse, so RoundRect gets twice the
    // radius: a rounding of 5 gives 10 by 10.
    int e = R(ARounding);
    const bool all = ACorners.Contains(gcTopLeft) && ACorners.Contains(gcTopRight) && ACorners.Contains(gcBottomLeft) &&
                     ACorners.Contains(gcBottomRight);
    if (all) {
        canvas.RoundRect(r, 2 * e, 2 * e);
        return;
    }
    if (ACorners.Empty()) {
        canvas.Rectangle(r);
        return;
    }
    // The last column and row inside the rectangle. From here the outline is traced clockwise from
    // the bottom left, each side continuing from the current position left by the corner before
    // it. A square corner needs no arc: the line simply runs into it.
    const int L = r.Left, T = r.Top, Rt = r.Right - 1, B = r.Bottom - 1;
    e -= 1;
    if (ACorners.Contains(gcBottomLeft)) {
        canvas.MoveTo(L + e, B);
        DrawCornerArc(canvas, {L + e, B - e}, e, -270, 90);
        canvas.MoveTo(L, B - e);
    } else {
        canvas.MoveTo(L, B);
    }
    if (ACorners.Contains(gcTopLeft)) {
        // Going up, the line must overlap the arc by a pixel, and LineTo omits its end. With T = 0
        // and e = 4 it aims at 2 and paints down to y 3, while the arc ends at y 4.
        canvas.LineTo(L, T + e - 2);
        DrawCornerArc(canvas, {L + e, T + e}, e, -180, 90);
        canvas.MoveTo(L + e, T);
    } else {
        canvas.LineTo(L, T);
    }
    if (ACorners.Contains(gcTopRight)) {
        canvas.LineTo(Rt - e, T);
        DrawCornerArc(canvas, {Rt - e, T + e}, e, -90, 90);
        canvas.MoveTo(Rt, T + e);
    } else {
        canvas.LineTo(Rt, T);
    }
    if (ACorners.Contains(gcBottomRight)) {
        canvas.LineTo(Rt, B - e + 1);
        DrawCornerArc(canvas, {Rt - e, B - e + 1}, e, 0, 90);
        canvas.MoveTo(Rt - e, B);
    } else {
        canvas.LineTo(Rt, B);
    }
    // Closes the outline along the bottom, overlapping a rounded corner as the left side does. A
    // square corner's own pixel was already painted when the left side started there.
    canvas.LineTo(ACorners.Contains(gcBottomLeft) ? L + e - 2 : L, B);
}

// The source rectangle and the last argument are ignored: the whole graphic is stretched over the
// destination.
void TRurGraphicsContextGeneral::DrawBitmap(TGraphic* ABitmap, TRectF, TRectF ADstRect, float)
{
    if (!ABitmap)
        return;
    const TRect r = Pixels(ADstRect);
    Canvas()->StretchDraw(r, ABitmap);
}

void TRurGraphicsContextGeneral::ClipRect(TRectF ARect)
{
    const TRect r = Pixels(ARect);
    // Only narrows the current clip region. To widen it again, call SaveState before and
    // RestoreState after.
    IntersectClipRect(Canvas()->Handle(), r.Left, r.Top, r.Right, r.Bottom);
}

// Clips to the bounding box of the path, not to its outline.
void TRurGraphicsContextGeneral::ClipPath(const TRurGraphicsPath& APath) { ClipRect(APath.GetBounds()); }

void TRurGraphicsContextGeneral::DrawFocusRectangle(const TRurGraphicsStroke&, TRectF ARect, TColor AColor,
                                                    TRurGraphicsModifyRectMode AMode)
{
    TKeepBrush brush(*Canvas());
    // Must precede StartSpecialPen, which copies this colour into the pen it makes. The colour
    // stays on the canvas pen afterwards.
    Canvas()->Pen()->SetColor(AColor);
    StartSpecialPen();
    Canvas()->Rectangle(Pixels(ARect, AMode));
    StopSpecialPen();
}

void TRurGraphicsContextGeneral::DrawFocusPath(const TRurGraphicsStroke& AStroke, const TRurGraphicsPath& APath,
                                               TColor AColor)
{
    TKeepBrush brush(*Canvas());
    Canvas()->Pen()->SetColor(AColor);
    StartSpecialPen();
    // Polygon mode flattens the path and draws it closed with the special pen now selected.
    DrawPath(AStroke, APath, pdmPolygon);
    StopSpecialPen();
}

void TRurGraphicsContextGeneral::DrawPath(const TRurGraphicsStroke& AStroke, const TRurGraphicsPath& APath,
                                          TRurGraphicsPathDrawMode APathMode)
{
    if (APathMode == pdmPath) {
        HDC dc = Canvas()->Handle();
        BeginPath(dc);
        // Replays the path while the bracket is open, so that its figures are recorded and not
        // drawn.
        ConvertToPath(APath, PathFlatness);
        EndPath(dc);
        StrokePath(dc);
        // StrokePath discards the path it has drawn; this drops what a failed step may have left
        // behind.
        AbortPath(dc);
        return;
    }
    TRurGraphicsPathPolygon points;
    APath.FlattenToPolygon(points, PathFlatness);
    if (APathMode == pdmPolygon)
        DrawPolygon(AStroke, points);
    else
        DrawPolyline(AStroke, points);
}

void TRurGraphicsContextGeneral::FillPath(const TRurGraphicsFill& AFill, const TRurGraphicsPath& APath,
                                          TRurGraphicsPathDrawMode APathMode)
{
    if (APathMode == pdmPath) {
        HDC dc = Canvas()->Handle();
        Canvas()->Refresh();
        BeginPath(dc);
        ConvertToPath(APath, PathFlatness);
        EndPath(dc);
        // The raw FillPath call below uses whatever the device context has selected, so the
        // canvas's brush is selected by hand and the old one put back afterwards.
        HGDIOBJ oldBrush = SelectObject(dc, Canvas()->Brush()->Handle());
        // Decides how overlapping figures fill: of two nested circles drawn in the same direction,
        // winding fills the inner one and alternate leaves it as a hole. The old mode is put back,
        // since it would affect later polygons.
        const int oldMode = SetPolyFillMode(dc, APath.FillMode() == pfmWinding ? WINDING : ALTERNATE);
        ::FillPath(dc);
        SetPolyFillMode(dc, oldMode);
        SelectObject(dc, oldBrush);
        AbortPath(dc);
        return;
    }
    TRurGraphicsPathPolygon points;
    APath.FlattenToPolygon(points, PathFlatness);
    FillPolygon(AFill, points);
}

// Used for both measuring and drawing, so that the two agree on line breaking. With tfNoPrefix an
// ampersand is drawn as itself instead of underlining the next letter.
TTextFormat TRurGraphicsContextGeneral::TextFlags(bool AWordWrapping) const
{
    TTextFormat format{AWordWrapping ? tfWordBreak : tfSingleLine};
    if (!FShowAcceleratorChar)
        format.Include(tfNoPrefix);
    return format;
}

TRectF TRurGraphicsContextGeneral::CalculateText(const String& AText, TRectF ARect, bool AWordWrapping)
{
    // Measured as drawn: a joined Persian word is narrower than its letters side by side.
    RECT r = ToWinRect(Pixels(ARect));
    TTextFormat format = TextFlags(AWordWrapping);
    // Asks for measuring instead of drawing: r comes back as the extent of the text.
    format.Include(tfCalcRect);
    DrawShapedText(Canvas()->Handle(), AText, r, DrawTextFlags(format));
    return RectToRectF(FromWinRect(r));
}

void TRurGraphicsContextGeneral::DrawText(const String& AText, TRectF ARect, bool AWordWrapping,
                                          TRurGraphicsTextAlign AHorizontalAlign, TRurGraphicsTextAlign AVerticalAlign,
                                          TRurGraphicsTextTrimming ATrimming, float AAngle)
{
    // A U+0000 ends the text (the platform would draw it as a box); the blanks before it take the
    // underline here anyway.
    String text = AText.substr(0, AText.find(Char(0)));
    // A clear brush keeps the canvas from painting a background behind the letters.
    TKeepBrush brush(*Canvas());
    TRect r = Pixels(ARect);
    TTextFormat format = TextFlags(AWordWrapping);
    // Both tables are indexed by the alignment's numeric value, in the order centre, leading,
    // trailing. DrawRotatedText uses the same order.
    static constexpr TTextFormats horizontal[] = {tfCenter, tfLeft, tfRight};
    static constexpr TTextFormats vertical[] = {tfVerticalCenter, tfTop, tfBottom};
    format.Include(horizontal[AHorizontalAlign]);
    format.Include(vertical[AVerticalAlign]);
    if (ATrimming == gttCharacter)
        format.Include(tfEndEllipsis);
    else if (ATrimming == gttWord)
        format.Include(tfWordEllipsis);
    if (AWordWrapping) {
        // The platform centres and bottom-aligns single lines only.
        const int h = R(RectFHeight(CalculateText(text, ARect, true)));
        if (AVerticalAlign == gtaCenter) {
            const int bottom = r.Bottom;
            // With edges 0 and 100 and a text height of 40, the top moves to 30 and the bottom to
            // 70. Text taller than the rectangle keeps the original top, as the offset is held at
            // 0.
            r.Top += std::max(0, (r.Bottom - r.Top - h) / 2);
            r.Bottom = std::max(0, std::min(bottom, r.Top + h));
        } else if (AVerticalAlign == gtaTrailing) {
            r.Top = r.Bottom - h;
        }
    }
    // Only the alignments are handed on, so the format flags play no part in rotated text.
    if (AAngle != 0) {
        DrawRotatedText(text, r, AHorizontalAlign, AVerticalAlign, AAngle);
        return;
    }
    Canvas()->TextRect(r, text, format);
}

void TRurGraphicsContextGeneral::DrawRotatedText(const String& AText, const TRect& ARect,
                                                 TRurGraphicsTextAlign AHorizontalAlign,
                                                 TRurGraphicsTextAlign AVerticalAlign, float AAngle)
{
    TFont* font = Canvas()->Font();
    const int orientation = font->Orientation();
    // Font orientation counts tenths of a degree counterclockwise, while AAngle is in degrees
    // clockwise: 90 becomes -900.
    font->SetOrientation(R(-10 * AAngle));
    const float L = static_cast<float>(ARect.Left), T = static_cast<float>(ARect.Top);
    const float W = static_cast<float>(ARect.Width()), H = static_cast<float>(ARect.Height());
    const float tw = static_cast<float>(Canvas()->TextWidth(AText));
    const float th = static_cast<float>(Canvas()->TextHeight(AText));
    float x = 0, y = 0;
    if (AAngle <= 0) {
        // Text turned upwards starts at its lower end, so y is the bottom of the run. With T = 0,
        // H = 100 and tw = 40, centred text starts at 70 and ends at 30. The horizontal alignment
        // acts along the height here and the vertical one across the width.
        const float ys[] = {T + (H - tw) / 2 + tw, T + H, T + tw};
        const float xs[] = {L + W / 2 - th / 2, L, L + W - th};
        y = ys[AHorizontalAlign];
        x = xs[AVerticalAlign];
    } else {
        // Text turned downwards starts at its upper end and its letters extend to the left of x,
        // so leading means the top here and the right edge in the table below.
        const float ys[] = {T + (H - tw) / 2, T, T + H - tw};
        const float xs[] = {L + W / 2 + th / 2, L + W, L + th};
        y = ys[AHorizontalAlign];
        x = xs[AVerticalAlign];
    }
    Canvas()->TextOut(R(x), R(y), AText);
    // The font belongs to the canvas, so later text would be turned as well if this were left out.
    font->SetOrientation(orientation);
}
