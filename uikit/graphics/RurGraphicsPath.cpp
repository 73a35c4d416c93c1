/*
 * Builds and edits a path as one flat list of typed points. The shape methods reduce lines,
 * rectangles, ellipses and arcs to MoveTo, LineTo, CurveTo and ClosePath, which append to that
 * list, while Assign and AddPath copy points into it directly. MoveTo records the figure's start
 * in FStartPoint; LineTo compares against it and ClosePath stores it. GetBounds reads the finished
 * list and ApplyMatrix rewrites it in place, both passing over close points.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Math.h"
#include "RurGraphicsPath.h"

namespace {

// 4(sqrt 2 - 1)/3: the control distance of a quarter-circle Bezier on the unit circle.
const float Kappa = 0.5522848f;
// A remainder this small (radians) joins the arc's last segment instead of becoming its own curve.
const double ArcFoldLimit = 0.01;

// A plain weighted sum, not normalised, so callers pass weights that add up to 1.
TPointF Lerp3(TPointF a, float wa, TPointF b, float wb)
{
    return {a.X * wa + b.X * wb, a.Y * wa + b.Y * wb};
}

} // namespace

void TRurGraphicsPath::Assign(const TPersistent* source)
{
    auto path = dynamic_cast<const TRurGraphicsPath*>(source);
    if (!path) {
        inherited::Assign(source);
        return;
    }
    // This must come before Clear, which would otherwise destroy the very points about to be
    // copied.
    if (path == this)
        return;
    FPoints.Clear();
    for (const TRurGraphicsPathPoint& point : path->FPoints)
        FPoints.Add(point);
}

TPointF TRurGraphicsPath::LastPoint() const
{
    return FPoints.Count() == 0 ? TPointF{} : FPoints.Last().Point;
}

void TRurGraphicsPath::MoveTo(TPointF p)
{
    Append(gppMoveTo, p);
    FStartPoint = p;
}

void TRurGraphicsPath::LineTo(TPointF p)
{
    Append(gppLineTo, p);
    // The comparison is exact, with no tolerance. The flag is only ever raised here; a line that
    // ends elsewhere does not lower it.
    if (p == FStartPoint)
        FClippable = true;
}

void TRurGraphicsPath::CurveTo(TPointF controlPoint1, TPointF controlPoint2, TPointF endPoint)
{
    // The three points must stay adjacent and in this order, because the flattening code reads a
    // curve as a group of three from its first control point.
    Append(gppCurveTo, controlPoint1);
    Append(gppCurveTo, controlPoint2);
    Append(gppCurveTo, endPoint);
}

void TRurGraphicsPath::QuadCurveTo(TPointF controlPoint, TPointF endPoint)
{
    TPointF last = LastPoint();
    // A quadratic curve is an exact cubic whose control points lie two thirds of the way from each
    // end to the quadratic control. From (0, 0) with control (3, 3) and end (6, 0), they are (2,
    // 2) and (4, 2).
    CurveTo(Lerp3(last, 1.0f / 3, controlPoint, 2.0f / 3), Lerp3(controlPoint, 2.0f / 3, endPoint, 1.0f / 3), endPoint);
}

void TRurGraphicsPath::SmoothCurveTo(TPointF controlPoint2, TPointF endPoint)
{
    TPointF controlPoint1 = controlPoint2;
    // With fewer than three points there is no earlier curve to continue, so the first control
    // point falls on the second.
    if (Count() >= 3) {
        TPointF last = LastPoint();
        TPointF previous = FPoints.Items(Count() - 2).Point;
        // With the last point at (10, 0) and the control before it at (8, 3), the mirrored control
        // is (12, -3), which keeps the tangent direction through the join.
        controlPoint1 = {2 * last.X - previous.X, 2 * last.Y - previous.Y};
    }
    CurveTo(controlPoint1, controlPoint2, endPoint);
}

void TRurGraphicsPath::ClosePath()
{
    Append(gppClose, FStartPoint);
    FClippable = true;
}

void TRurGraphicsPath::AddLine(TPointF startPoint, TPointF endPoint)
{
    // On a path that already has points the new line is joined to the current figure; only an
    // empty path starts a figure here.
    if (Count() > 0)
        LineTo(startPoint);
    else
        MoveTo(startPoint);
    LineTo(endPoint);
}

void TRurGraphicsPath::AddPolygon(const TRurGraphicsPathPolygon& polygon)
{
    // The first vertex is a line as well, so the polygon carries on from the last point, and no
    // close point is added after it.
    for (TPointF p : polygon)
        LineTo(p);
}

void TRurGraphicsPath::AddPath(const TRurGraphicsPath& path)
{
    // Copied first: a path may be added to itself.
    std::vector<TRurGraphicsPathPoint> points(path.FPoints.begin(), path.FPoints.end());
    // Points go straight into the list, so FStartPoint and FClippable keep the values they had
    // before the call.
    for (const TRurGraphicsPathPoint& point : points)
        FPoints.Add(point);
}

void TRurGraphicsPath::AddRectangle(TRectF rect, float roundingX, float roundingY)
{
    float l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
    // One zero rounding still takes the arc branch, where the arcs collapse onto a straight line
    // along the other axis.
    if (roundingX == 0 && roundingY == 0) {
        MoveTo({l, t});
        LineTo({r, t});
        LineTo({r, b});
        LineTo({l, b});
    } else {
        // From the bottom edge, clockwise on screen; each corner is a quarter arc. A rounding
        // beyond half a side is held there, or the arcs would reach out of the rectangle.
        float rx = std::min(roundingX, std::fabs(r - l) / 2), ry = std::min(roundingY, std::fabs(b - t) / 2);
        // For a 100 by 40 rectangle with both roundings 30, rx stays 30 and ry is held at 20, so
        // the upright sides shrink to nothing.
        TPointF radius{rx, ry};
        MoveTo({l + rx, b});
        // -270 degrees points to +Y, the bottom of the corner's circle, and the sweep of 90 ends
        // at the left. The line after each arc restates its end from the rectangle's own
        // coordinates, free of sine and cosine rounding.
        AddArc({l + rx, b - ry}, radius, -270, 90);
        LineTo({l, b - ry});
        LineTo({l, t + ry});
        AddArc({l + rx, t + ry}, radius, -180, 90);
        LineTo({l + rx, t});
        LineTo({r - rx, t});
        AddArc({r - rx, t + ry}, radius, -90, 90);
        LineTo({r, t + ry});
        LineTo({r, b - ry});
        AddArc({r - rx, b - ry}, radius, 0, 90);
        LineTo({r - rx, b});
        LineTo({l + rx, b});
    }
    ClosePath();
    FClippable = true;
}

void TRurGraphicsPath::AddEllipse(TRectF rect)
{
    float l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
    float cx = (l + r) / 2, cy = (t + b) / 2;
    // Control points lie this far from the middle of each side. A width of 100 gives kx of about
    // 27.6, so the top left curve's second control is about 22.4 from the left edge.
    float kx = (r - l) / 2 * Kappa, ky = (b - t) / 2 * Kappa;
    MoveTo({l, cy});
    CurveTo({l, cy - ky}, {cx - kx, t}, {cx, t});
    CurveTo({cx + kx, t}, {r, cy - ky}, {r, cy});
    CurveTo({r, cy + ky}, {cx + kx, b}, {cx, b});
    CurveTo({cx - kx, b}, {l, cy + ky}, {l, cy});
    // The last curve ends at the starting point, but CurveTo does not test for that as LineTo
    // does, so the flag is set by hand.
    FClippable = true;
}

// Cuts the sweep into quarter turns, each drawn as one cubic. The arc is joined by a line to
// whatever the path already holds.
void TRurGraphicsPath::AddArc(TPointF center, TPointF radius, float startAngle, float sweepAngle)
{
    const double pi = std::numbers::pi;
    const float fullTurn = float(2 * pi);
    float start = float(startAngle * pi / 180);
    float sweep = float(sweepAngle * pi / 180);
    // Whole turns are dropped and the sign is kept: 450 degrees becomes 90, and -450 becomes -90.
    start = float(start - 2 * pi * std::trunc(start / (2 * pi)));
    // A sweep that is infinite or not a number has to be replaced here: the loop below could never
    // reach its end and would append points forever.
    if (std::isnan(sweep) || sweep >= fullTurn)
        sweep = fullTurn;
    else if (sweep <= -fullTurn)
        sweep = -fullTurn;
    // Nothing is added, not even the start point. A zero sweep would also divide zero by zero in
    // the control point formula.
    if (std::fabs(sweep) < 1E-10)
        return;

    const double quarter = sweep > 0 ? pi / 2 : -pi / 2;
    double done = 0;
    bool first = true;
    for (bool last = false; !last;) {
        double segment = quarter;
        // A sweep of 100 degrees gives 90 and then 10, but 90.5 is a single segment, as the half
        // degree left over is within ArcFoldLimit. The last segment takes the exact remainder, so
        // the arc ends where it was asked to.
        last = sweep > 0 ? done + quarter >= sweep - ArcFoldLimit : done + quarter <= sweep + ArcFoldLimit;
        if (last)
            segment = sweep - done;
        // The unit arc from -segment/2 to +segment/2, turned to its place and scaled.
        double s = start + done;
        double c = std::cos(segment / 2), sn = std::sin(segment / 2);
        // The controls lie on the tangents at both ends. For a quarter turn k is about 0.39 and
        // each control is 0.5523 from its end, matching Kappa. Dividing by sn gives y the right
        // sign for negative sweeps too.
        double k = 4 * (1 - c) / 3, y = sn - k * c / sn;
        double cc = std::cos(s + segment / 2), ss = std::sin(s + segment / 2);
        // Turning comes before scaling by the radii, so an ellipse keeps its axes along X and Y
        // wherever the segment lies.
        auto place = [&](double ux, double uy) {
            return TPointF{float(center.X + radius.X * (ux * cc - uy * ss)), float(center.Y + radius.Y * (ux * ss + uy * cc))};
        };
        if (first) {
            TPointF p0 = place(c, -sn);
            if (Count() > 0)
                LineTo(p0);
            else
                MoveTo(p0);
            first = false;
        }
        CurveTo(place(c + k, -y), place(c + k, y), place(c, sn));
        done += segment;
    }
}

TRectF TRurGraphicsPath::GetBounds() const
{
    // The bounds start from the first point that counts, so paths beyond +-65535 get true bounds.
    bool any = false;
    TRectF bounds;
    for (const TRurGraphicsPathPoint& point : FPoints) {
        // ApplyMatrix leaves close points untransformed, so counting them could stretch the bounds
        // to an old position.
        if (point.Kind == gppClose)
            continue;
        TPointF p = point.Point;
        if (!any) {
            bounds = {p.X, p.Y, p.X, p.Y};
            any = true;
            continue;
        }
        // Curve control points count like any other point, so the bounds enclose each curve but
        // may be larger than it.
        bounds.Left = Min(bounds.Left, p.X);
        bounds.Right = Max(bounds.Right, p.X);
        bounds.Top = Min(bounds.Top, p.Y);
        bounds.Bottom = Max(bounds.Bottom, p.Y);
    }
    if (!any)
        return {};
    if (std::fabs(bounds.Width()) <= 0.001f)
        bounds.Right = bounds.Left + 0.001f;
    if (std::fabs(bounds.Height()) <= 0.001f)
        bounds.Bottom = bounds.Top + 0.001f;
    return bounds;
}

void TRurGraphicsPath::ApplyMatrix(const TRurGraphicsMatrix& matrix)
{
    for (int i = 0; i < Count(); ++i) {
        TRurGraphicsPathPoint point = FPoints.Items(i);
        if (point.Kind == gppClose)
            continue;
        // Moving the control points moves the whole curve exactly, since the matrix product used
        // here is affine.
        point.Point = point.Point * matrix;
        FPoints.SetItems(i, point);
    }
}

TRectF ApplyModifyRectMode(TRectF rect, TRurGraphicsModifyRectMode) { return rect; }
