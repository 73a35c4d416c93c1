/*
 * Turns curves into straight lines and hit-tests the result. WalkLines hands the lines to a sink,
 * which Flatten uses to rebuild the path, while FlattenToPolygon gathers vertices for
 * IsPointVisible and IsRectVisible. Both walks take a curve's four points from CurveAt, its count
 * from SegmentCount and its points from CreateBezier, so they cut a curve alike for the same
 * flatness. The hit tests flatten the path anew on each call and keep nothing between calls.
 */
#include <cmath>

#include "Math.h"
#include "RurGraphicsPath.h"

namespace {

// As the flatness is a divisor, this floor also keeps zero and negative values out of the
// division.
const float MinFlatness = 0.05f;
// Points closer than this in both X and Y count as one when a polygon is built.
const float SamePointTolerance = 0.001f;
// The polygon tests flatten curves this finely.
const float HitTestFlatness = 0.25f;
// Six samples give five chords, so the measured length is an estimate that tends to fall short on
// strongly bent curves.
const int LengthSamples = 6;
// Most segments one curve is cut into: a curve spanning astronomic coordinates (a hostile
// document) must neither allocate without bound nor overflow the count.
const int MaxCurveSegments = 65536;

float LimitFlatness(float flatness)
{
    // A flatness of NaN is taken as the finest too: dividing by it would make the segment count NaN.
    return flatness > MinFlatness ? flatness : MinFlatness;
}

// Segments a curve is cut into: its length (from a few samples) over the flatness. A curve
// with coordinates that are not numbers counts as one segment.
int SegmentCount(const TRurGraphicsPathCubicBezier& curve, float flatness)
{
    // A straight curve 10 long measures 10, and at a flatness of 0.25 the count is 40. A very
    // short curve can round to 0, which callers treat like 1 by drawing a single line.
    TRurGraphicsPathPolygon samples = TRurGraphicsPath::CreateBezier(curve, LengthSamples);
    double length = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        length += VectorLength({samples[i].X - samples[i - 1].X, samples[i].Y - samples[i - 1].Y});
    double segments = length / flatness;
    if (std::isnan(segments))
        return 1;
    // The limit is tested on the double, before the conversion, because a huge or infinite
    // quotient does not fit an int.
    return segments >= MaxCurveSegments ? MaxCurveSegments : int(Round(segments));
}

// A curve is the point at index and the next two; one cut short by the path's end ends at what is there.
TRurGraphicsPathCubicBezier CurveAt(const TRurGraphicsPath& path, TPointF current, int index)
{
    const TPointF c1 = path.GetPoint(index).Point;
    // GetPoint raises an exception past the last index, so each test has to come before its read.
    // If only the first control exists, both later points fall on it.
    const TPointF c2 = index + 1 < path.Count() ? path.GetPoint(index + 1).Point : c1;
    const TPointF end = index + 2 < path.Count() ? path.GetPoint(index + 2).Point : c2;
    return {current, c1, c2, end};
}

void AppendDistinct(TRurGraphicsPathPolygon& polygon, TPointF p)
{
    // Only the vertex added last is compared, so a polygon may still visit the same place twice.
    // After (1, 1), the point (1.0005, 1) is dropped and (1.002, 1) is kept.
    if (!polygon.empty() && std::fabs(polygon.back().X - p.X) <= SamePointTolerance &&
        std::fabs(polygon.back().Y - p.Y) <= SamePointTolerance)
        return;
    polygon.push_back(p);
}

} // namespace

// Evaluates the polynomial a*t^3 + b*t^2 + c*t + start for each axis, with the coefficients
// CreateBezier works out once per curve.
TPointF TRurGraphicsPath::PointOnBezier(TPointF startPoint, double ax, double bx, double cx, double ay, double by,
                                        double cy, double t)
{
    // The powers are rounded to single precision before use, so removing the casts would shift
    // results in their last digits.
    double t2 = float(t * t);
    double t3 = float(t * t * t);
    return {float(ax * t3 + bx * t2 + cx * t + startPoint.X), float(ay * t3 + by * t2 + cy * t + startPoint.Y)};
}

TRurGraphicsPathPolygon TRurGraphicsPath::CreateBezier(const TRurGraphicsPathCubicBezier& bezier, int pointCount)
{
    TRurGraphicsPathPolygon result;
    if (pointCount <= 0)
        return result;
    const TPointF &p0 = bezier[0], &p1 = bezier[1], &p2 = bezier[2], &p3 = bezier[3];
    // Each coefficient builds on the one before, so c, b, a is the required order. For X values 0,
    // 0, 3, 3 they are c = 0, b = 9 and a = -6, which gives 1.5 at t = 0.5.
    double cx = 3.0 * (double(p1.X) - p0.X), bx = 3.0 * (double(p2.X) - p1.X) - cx, ax = double(p3.X) - p0.X - cx - bx;
    double cy = 3.0 * (double(p1.Y) - p0.Y), by = 3.0 * (double(p2.Y) - p1.Y) - cy, ay = double(p3.Y) - p0.Y - cy - by;
    // Both ends are included, so five points have a step of 0.25. A single point has no interval
    // to divide by and lands on the start.
    double step = pointCount > 1 ? 1.0 / (pointCount - 1) : 0;
    result.resize(size_t(pointCount));
    double t = 0;
    for (TPointF& point : result) {
        point = PointOnBezier(p0, ax, bx, cx, ay, by, cy, t);
        // The step is summed, so rounding can leave the last t slightly off 1. The walks therefore
        // continue from the curve's stored end rather than from the last sample.
        t += step;
    }
    return result;
}

void TRurGraphicsPath::WalkLines(float flatness, TRurGraphicsPathLineSink& sink) const
{
    flatness = LimitFlatness(flatness);
    TPointF current;
    for (int i = 0; i < Count(); ++i) {
        const TRurGraphicsPathPoint& point = GetPoint(i);
        switch (point.Kind) {
        case gppMoveTo:
            sink.MoveTo(point.Point);
            current = point.Point;
            break;
        case gppLineTo:
            sink.LineTo(point.Point);
            current = point.Point;
            break;
        case gppCurveTo: {
            const TRurGraphicsPathCubicBezier curve = CurveAt(*this, current, i);
            const int segments = SegmentCount(curve, flatness);
            if (segments > 1) {
                // The count is passed as a number of points, the first of which is the curve's
                // start. 40 points thus give a line onto the start and 39 along the curve.
                for (TPointF p : CreateBezier(curve, segments))
                    sink.LineTo(p);
            } else {
                sink.LineTo(curve[3]);
            }
            current = curve[3];
            // Together with the loop's own increment this passes all three curve points. For a
            // curve cut short it runs beyond Count and ends the loop.
            i += 2;
            break;
        }
        case gppClose:
            sink.CloseFigure();
            break;
        }
    }
}

void TRurGraphicsPath::Flatten(float flatness)
{
    // The lines go into the path itself, emptied after its points were copied.
    class TIntoPath : public TRurGraphicsPathLineSink {
    public:
        explicit TIntoPath(TRurGraphicsPath& APath) : FPath(APath) {}
        // Replaying through the path's own methods sets FStartPoint again at each move, ready for
        // ClosePath, and lets LineTo raise FClippable.
        void MoveTo(TPointF APoint) override { FPath.MoveTo(APoint); }
        void LineTo(TPointF APoint) override { FPath.LineTo(APoint); }
        void CloseFigure() override { FPath.ClosePath(); }

    private:
        TRurGraphicsPath& FPath;
    };
    if (Count() == 0)
        return;
    // WalkLines must read from a separate copy, as the sink appends to this path's list during the
    // walk. Only points are copied, which is all the walk reads.
    TRurGraphicsPath source;
    source.AddPath(*this);
    Clear();
    TIntoPath sink(*this);
    source.WalkLines(flatness, sink);
}

void TRurGraphicsPath::FlattenToPolygon(TRurGraphicsPathPolygon& polygon, float flatness) const
{
    polygon.clear();
    flatness = LimitFlatness(flatness);
    TPointF current, figureStart;
    for (int i = 0; i < Count(); ++i) {
        const TRurGraphicsPathPoint& point = GetPoint(i);
        switch (point.Kind) {
        case gppMoveTo:
            // A move adds a vertex just as a line does, so in the polygon an edge joins one figure
            // to the next.
            AppendDistinct(polygon, point.Point);
            current = figureStart = point.Point;
            break;
        case gppLineTo:
            AppendDistinct(polygon, point.Point);
            current = point.Point;
            break;
        case gppCurveTo: {
            TRurGraphicsPathCubicBezier curve = CurveAt(*this, current, i);
            int segments = SegmentCount(curve, flatness);
            if (segments > 1) {
                for (TPointF p : CreateBezier(curve, segments))
                    AppendDistinct(polygon, p);
            } else {
                // The start matters when a curve opens the path and no vertex exists yet. After a
                // move, line or curve it repeats the last vertex and is dropped.
                AppendDistinct(polygon, current);
                AppendDistinct(polygon, curve[3]);
            }
            current = curve[3];
            i += 2;
            break;
        }
        case gppClose:
            // The start tracked during this walk is used, not the close point's own coordinates,
            // which ApplyMatrix does not transform.
            AppendDistinct(polygon, figureStart);
            break;
        }
    }
}

bool TRurGraphicsPath::IsPointVisible(TPointF p) const
{
    TRurGraphicsPathPolygon polygon;
    FlattenToPolygon(polygon, HitTestFlatness);
    return IsPointInPolygon(p, polygon);
}

bool TRurGraphicsPath::IsRectVisible(TRectF r) const
{
    TRurGraphicsPathPolygon polygon;
    FlattenToPolygon(polygon, HitTestFlatness);
    return PolygonHasPointInRect(polygon, r);
}

// With the right and bottom edges left out, a point on the border between two adjoining rectangles
// belongs to just one of them.
bool PtInRectF(TPointF p, TRectF r) { return r.Left <= p.X && p.X < r.Right && r.Top <= p.Y && p.Y < r.Bottom; }

// Squaring in double keeps large floats from overflowing: 1E30 squared exceeds a float's range but
// fits a double.
float VectorLength(TPointF v) { return float(std::sqrt(double(v.X) * v.X + double(v.Y) * v.Y)); }

bool IsPointInPolygon(TPointF p, const TRurGraphicsPathPolygon& polygon)
{
    if (polygon.empty())
        return false;
    double minX = polygon[0].X, maxX = minX, minY = polygon[0].Y, maxY = minY;
    for (TPointF v : polygon) {
        minX = Min<double>(minX, v.X);
        maxX = Max<double>(maxX, v.X);
        minY = Min<double>(minY, v.Y);
        maxY = Max<double>(maxY, v.Y);
    }
    if (p.X < minX || p.X > maxX || p.Y < minY || p.Y > maxY)
        return false;
    // Even-odd rule with a ray towards +X.
    bool inside = false;
    // j trails i by one and starts at the last vertex, so the closing edge is tested without the
    // first vertex being repeated.
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        double xi = polygon[i].X, yi = polygon[i].Y, xj = polygon[j].X, yj = polygon[j].Y;
        // An edge counts only if its ends lie on different sides of the ray. An end level with p.Y
        // goes with the smaller Y side, so a vertex where the outline crosses the ray is counted
        // once. This also keeps yj - yi from being zero below.
        if (yi == yj || (p.Y < yi) == (p.Y < yj))
            continue;
        // For the edge (4, 0) to (8, 10) and the point (5, 5), the crossing is at X = 6, right of
        // the point, so the state flips.
        double x = xi + (p.Y - yi) * (xj - xi) / (yj - yi);
        if (x > p.X)
            inside = !inside;
    }
    return inside;
}

bool PolygonHasPointInRect(const TRurGraphicsPathPolygon& polygon, TRectF r)
{
    for (TPointF v : polygon)
        if (PtInRectF(v, r))
            return true;
    return false;
}
