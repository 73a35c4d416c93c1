// Path wrapper.
#include "RurGDIPlusClasses.h"

#include <new>

namespace RurGDIPlusClasses {

using namespace GdipFunctions;

// lastResult is assigned directly because a new object has no earlier status to take into account.
// A failed creation does not throw here; it is recorded in the status, so callers should check
// that before building on the path.
TGPGraphicsPath::TGPGraphicsPath(FillMode fillMode) { lastResult = GdipCall(GdipCreatePath, fillMode, &nativePath); }

// points and types are parallel arrays: types[i] describes points[i], and both must hold at least
// count entries. With count 4, the platform reads points[0] to points[3] and types[0] to types[3].
TGPGraphicsPath::TGPGraphicsPath(const TGPPointF* points, const uint8_t* types, int32_t count, FillMode fillMode)
{
    lastResult = GdipCall(GdipCreatePath2, points, types, count, fillMode, &nativePath);
}

TGPGraphicsPath::TGPGraphicsPath(const TGPPoint* points, const uint8_t* types, int32_t count, FillMode fillMode)
{
    lastResult = GdipCall(GdipCreatePath2I, points, types, count, fillMode, &nativePath);
}

// Makes a native copy instead of sharing the source's handle. Each wrapper deletes its own handle
// on destruction, so sharing one would delete it twice.
TGPGraphicsPath::TGPGraphicsPath(TGPGraphicsPath* path)
{
    lastResult = GdipCall(GdipClonePath, TGPHandles::Of(path), &nativePath);
}

// Adopts an existing native handle without calling the platform. Ownership passes to the new
// object, whose destructor deletes the handle, so the caller must not delete it as well.
TGPGraphicsPath::TGPGraphicsPath(void* nativePath, Status status) : nativePath(nativePath), lastResult(status) {}

TGPGraphicsPath::~TGPGraphicsPath() { GdipCall(GdipDeletePath, nativePath); }

TGPGraphicsPath* TGPGraphicsPath::Clone()
{
    void* copy = nullptr;
    SetStatus(GdipCall(GdipClonePath, nativePath, &copy));
    return new TGPGraphicsPath(copy, Ok);
}

// The platform's reset drops the points and also puts the fill mode back to alternate. A caller
// that needs winding fill has to call SetFillMode again afterwards.
Status TGPGraphicsPath::Reset() { return SetStatus(GdipCall(GdipResetPath, nativePath)); }

// A failed query yields FillModeAlternate, which is also a valid answer. The two cases can be told
// apart by the recorded status but not by the return value.
FillMode TGPGraphicsPath::GetFillMode()
{
    FillMode mode = FillModeAlternate;
    if (SetStatus(GdipCall(GdipGetPathFillMode, nativePath, &mode)) != Ok)
        return FillModeAlternate;
    return mode;
}

Status TGPGraphicsPath::SetFillMode(FillMode fillmode) { return SetStatus(GdipCall(GdipSetPathFillMode, nativePath, fillmode)); }

// Copies the whole path into pathData, reusing its arrays when they are large enough. The number
// of points is asked for first, because the platform fills arrays that the caller supplies and
// does not allocate them.
Status TGPGraphicsPath::GetPathData(TPathData& pathData)
{
    int32_t count = GetPointCount();
    // A holder that is too small is emptied so that the next block allocates afresh: with Count 4
    // and a path of 10 points, the old arrays go and new ones of 10 are made. A holder of 10 is
    // kept for a path of 4. GetPointCount gives 0 on failure as well as for an empty path, so both
    // empty the holder and return the stored status.
    if (count <= 0 || (pathData.Count > 0 && pathData.Count < count)) {
        pathData.Clear();
        if (count <= 0)
            return lastResult;
    }
    if (pathData.Count == 0) {
        // The nothrow form makes a failed allocation give null, which the test below turns into
        // OutOfMemory. With plain new an exception would leave the method instead, and a holder
        // with only one array filled could remain.
        pathData.Points = new (std::nothrow) TGPPointF[count];
        pathData.Types = new (std::nothrow) uint8_t[count];
        if (!pathData.Points || !pathData.Types) {
            pathData.Clear();
            return SetStatus(OutOfMemory);
        }
    }
    // A larger holder is reused: its count must still say how many points this path has, or the
    // platform is told there is room for more than it fills and the caller reads stale entries.
    pathData.Count = count;
    // The address of Count stands for the start of the platform's path data record. Count, Points
    // and Types must therefore stay next to each other in this order and with the platform's
    // layout; reordering them would make it write through wrong pointers.
    return SetStatus(GdipCall(GdipGetPathData, nativePath, &pathData.Count));
}

// Begins a new figure without closing the current one. Without this call, a line or arc added next
// is joined to the end of the open figure by a connecting line.
Status TGPGraphicsPath::StartFigure() { return SetStatus(GdipCall(GdipStartPathFigure, nativePath)); }
// Closes just the current figure, by a line from its last point back to its first, whereas
// CloseAllFigures closes every figure still open. Segments added afterwards start a new figure.
Status TGPGraphicsPath::CloseFigure() { return SetStatus(GdipCall(GdipClosePathFigure, nativePath)); }
Status TGPGraphicsPath::CloseAllFigures() { return SetStatus(GdipCall(GdipClosePathFigures, nativePath)); }
Status TGPGraphicsPath::SetMarker() { return SetStatus(GdipCall(GdipSetPathMarker, nativePath)); }
Status TGPGraphicsPath::ClearMarkers() { return SetStatus(GdipCall(GdipClearPathMarkers, nativePath)); }
Status TGPGraphicsPath::Reverse() { return SetStatus(GdipCall(GdipReversePath, nativePath)); }

Status TGPGraphicsPath::GetLastPoint(TGPPointF& lastPoint)
{
    return SetStatus(GdipCall(GdipGetPathLastPoint, nativePath, &lastPoint));
}

// The coordinate type of the point chooses the overload: TGPPointF members lead to the float
// version and TGPPoint members to the integer one. Direct calls should not mix the two types,
// since a mix such as (1, 2.5f, 3, 4) fits neither overload better and is ambiguous.
Status TGPGraphicsPath::AddLine(const TGPPointF& pt1, const TGPPointF& pt2) { return AddLine(pt1.X, pt1.Y, pt2.X, pt2.Y); }
Status TGPGraphicsPath::AddLine(const TGPPoint& pt1, const TGPPoint& pt2) { return AddLine(pt1.X, pt1.Y, pt2.X, pt2.Y); }

Status TGPGraphicsPath::AddLine(float x1, float y1, float x2, float y2)
{
    return SetStatus(GdipCall(GdipAddPathLine, nativePath, x1, y1, x2, y2));
}

Status TGPGraphicsPath::AddLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    return SetStatus(GdipCall(GdipAddPathLineI, nativePath, x1, y1, x2, y2));
}

// The points form one connected run, so count points give count - 1 segments: 4 points make 3
// lines.
Status TGPGraphicsPath::AddLines(const TGPPointF* points, int32_t count)
{
    return SetStatus(GdipCall(GdipAddPathLine2, nativePath, points, count));
}

Status TGPGraphicsPath::AddLines(const TGPPoint* points, int32_t count)
{
    return SetStatus(GdipCall(GdipAddPathLine2I, nativePath, points, count));
}

// The rectangle bounds the full ellipse from which the arc is cut, not the arc itself. Angles are
// in degrees, clockwise from the x axis: in the rectangle 0, 0, 100, 100, a start of 0 and a sweep
// of 90 run from (100, 50) to (50, 100).
Status TGPGraphicsPath::AddArc(const TGPRectF& rect, float startAngle, float sweepAngle)
{
    return AddArc(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status TGPGraphicsPath::AddArc(const TGPRect& rect, float startAngle, float sweepAngle)
{
    return AddArc(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status TGPGraphicsPath::AddArc(float x, float y, float width, float height, float startAngle, float sweepAngle)
{
    return SetStatus(GdipCall(GdipAddPathArc, nativePath, x, y, width, height, startAngle, sweepAngle));
}

Status TGPGraphicsPath::AddArc(int32_t x, int32_t y, int32_t width, int32_t height, float startAngle, float sweepAngle)
{
    return SetStatus(GdipCall(GdipAddPathArcI, nativePath, x, y, width, height, startAngle, sweepAngle));
}

Status TGPGraphicsPath::AddBezier(const TGPPointF& pt1, const TGPPointF& pt2, const TGPPointF& pt3, const TGPPointF& pt4)
{
    return AddBezier(pt1.X, pt1.Y, pt2.X, pt2.Y, pt3.X, pt3.Y, pt4.X, pt4.Y);
}

Status TGPGraphicsPath::AddBezier(const TGPPoint& pt1, const TGPPoint& pt2, const TGPPoint& pt3, const TGPPoint& pt4)
{
    return AddBezier(pt1.X, pt1.Y, pt2.X, pt2.Y, pt3.X, pt3.Y, pt4.X, pt4.Y);
}

Status TGPGraphicsPath::AddBezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
{
    return SetStatus(GdipCall(GdipAddPathBezier, nativePath, x1, y1, x2, y2, x3, y3, x4, y4));
}

Status TGPGraphicsPath::AddBezier(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
                                  int32_t y4)
{
    return SetStatus(GdipCall(GdipAddPathBezierI, nativePath, x1, y1, x2, y2, x3, y3, x4, y4));
}

// Neighbouring curves share an end point, so the first takes 4 points and each further one takes
// 3. Two curves need 1 + 3 * 2 = 7 points.
Status TGPGraphicsPath::AddBeziers(const TGPPointF* points, int32_t count)
{
    return SetStatus(GdipCall(GdipAddPathBeziers, nativePath, points, count));
}

Status TGPGraphicsPath::AddBeziers(const TGPPoint* points, int32_t count)
{
    return SetStatus(GdipCall(GdipAddPathBeziersI, nativePath, points, count));
}

// This form leaves the tension to the platform's default; the overloads with a tension argument
// set it explicitly, where 0 gives straight lines between the points.
Status TGPGraphicsPath::AddCurve(const TGPPointF* points, int32_t count)
{
    return SetStatus(GdipCall(GdipAddPathCurve, nativePath, points, count));
}

Status TGPGraphicsPath::AddCurve(const TGPPoint* points, int32_t count)
{
    return SetStatus(GdipCall(GdipAddPathCurveI, nativePath, points, count));
}

Status TGPGraphicsPath::AddCurve(const TGPPointF* points, int32_t count, float tension)
{
    return SetStatus(GdipCall(GdipAddPathCurve2, nativePath, points, count, tension));
}

Status TGPGraphicsPath::AddCurve(const TGPPoint* points, int32_t count, float tension)
{
    return SetStatus(GdipCall(GdipAddPathCurve2I, nativePath, points, count, tension));
}

// Draws part of a spline while still using the neighbouring points to shape its ends. With 6
// points, offset 1 and 3 segments, the curve runs from points[1] to points[4], and points[0] and
// points[5] affect only its bends. offset + numberOfSegments must not exceed count - 1, here 5.
Status TGPGraphicsPath::AddCurve(const TGPPointF* points, int32_t count, int32_t offset, int32_t numberOfSegments,
                                 float tension)
{
    return SetStatus(GdipCall(GdipAddPathCurve3, nativePath, points, count, offset, numberOfSegments, tension));
}

Status TGPGraphicsPath::AddCurve(const TGPPoint* points, int32_t count, int32_t offset, int32_t numberOfSegments,
                                 float tension)
{
    return SetStatus(GdipCall(GdipAddPathCurve3I, nativePath, points, count, offset, numberOfSegments, tension));
}

// The curve also runs from the last point back to the first, so the first point need not be
// repeated at the end of the array.
Status TGPGraphicsPath::AddClosedCurve(const TGPPointF* points, int32_t count)
{
    return SetStatus(GdipCall(GdipAddPathClosedCurve, nativePath, points, count));
}

Status TGPGraphicsPath::AddClosedCurve(const TGPPoint* points, int32_t count)
{
    return SetStatus(GdipCall(GdipAddPathClosedCurveI, nativePath, points, count));
}

Status TGPGraphicsPath::AddClosedCurve(const TGPPointF* points, int32_t count, float tension)
{
    return SetStatus(GdipCall(GdipAddPathClosedCurve2, nativePath, points, count, tension));
}

Status TGPGraphicsPath::AddClosedCurve(const TGPPoint* points, int32_t count, float tension)
{
    return SetStatus(GdipCall(GdipAddPathClosedCurve2I, nativePath, points, count, tension));
}

// A rectangle is added as a closed figure of its own and is not joined to a figure that is still
// open.
Status TGPGraphicsPath::AddRectangle(const TGPRectF& rect)
{
    return SetStatus(GdipCall(GdipAddPathRectangle, nativePath, rect.X, rect.Y, rect.Width, rect.Height));
}

Status TGPGraphicsPath::AddRectangle(const TGPRect& rect)
{
    return SetStatus(GdipCall(GdipAddPathRectangleI, nativePath, rect.X, rect.Y, rect.Width, rect.Height));
}

Status TGPGraphicsPath::AddRectangles(const TGPRectF* rects, int32_t count)
{
    return SetStatus(GdipCall(GdipAddPathRectangles, nativePath, rects, count));
}

Status TGPGraphicsPath::AddRectangles(const TGPRect* rects, int32_t count)
{
    return SetStatus(GdipCall(GdipAddPathRectanglesI, nativePath, rects, count));
}

Status TGPGraphicsPath::AddEllipse(const TGPRectF& rect) { return AddEllipse(rect.X, rect.Y, rect.Width, rect.Height); }
Status TGPGraphicsPath::AddEllipse(const TGPRect& rect) { return AddEllipse(rect.X, rect.Y, rect.Width, rect.Height); }

Status TGPGraphicsPath::AddEllipse(float x, float y, float width, float height)
{
    return SetStatus(GdipCall(GdipAddPathEllipse, nativePath, x, y, width, height));
}

Status TGPGraphicsPath::AddEllipse(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return SetStatus(GdipCall(GdipAddPathEllipseI, nativePath, x, y, width, height));
}

// Uses the same rectangle and angles as AddArc, but adds the two radii to the centre and closes
// the figure.
Status TGPGraphicsPath::AddPie(const TGPRectF& rect, float startAngle, float sweepAngle)
{
    return AddPie(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status TGPGraphicsPath::AddPie(const TGPRect& rect, float startAngle, float sweepAngle)
{
    return AddPie(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status TGPGraphicsPath::AddPie(float x, float y, float width, float height, float startAngle, float sweepAngle)
{
    return SetStatus(GdipCall(GdipAddPathPie, nativePath, x, y, width, height, startAngle, sweepAngle));
}

Status TGPGraphicsPath::AddPie(int32_t x, int32_t y, int32_t width, int32_t height, float startAngle, float sweepAngle)
{
    return SetStatus(GdipCall(GdipAddPathPieI, nativePath, x, y, width, height, startAngle, sweepAngle));
}

// The platform closes the polygon itself, so 3 points are enough for a triangle.
Status TGPGraphicsPath::AddPolygon(const TGPPointF* points, int32_t count)
{
    return SetStatus(GdipCall(GdipAddPathPolygon, nativePath, points, count));
}

Status TGPGraphicsPath::AddPolygon(const TGPPoint* points, int32_t count)
{
    return SetStatus(GdipCall(GdipAddPathPolygonI, nativePath, points, count));
}

// connect asks for the first figure of addingPath to be joined to the last open figure of this
// path. The explicit BOOL conversion gives the platform the integer flag that it expects instead
// of a C++ bool.
Status TGPGraphicsPath::AddPath(TGPGraphicsPath* addingPath, bool connect)
{
    return SetStatus(GdipCall(GdipAddPathPath, nativePath, TGPHandles::Of(addingPath),
                              BOOL(connect)));
}

// The point becomes a layout rectangle of zero width and height, which the platform treats as
// unbounded, so the text is neither wrapped nor cut to a box.
Status TGPGraphicsPath::AddString(const String& text, int32_t length, TGPFontFamily* family, int32_t style,
                                  float emSize, const TGPPointF& origin, TGPStringFormat* format)
{
    return AddString(text, length, family, style, emSize, MakeRectF(origin.X, origin.Y, 0, 0), format);
}

Status TGPGraphicsPath::AddString(const String& text, int32_t length, TGPFontFamily* family, int32_t style,
                                  float emSize, const TGPPoint& origin, TGPStringFormat* format)
{
    return AddString(text, length, family, style, emSize, MakeRect(origin.X, origin.Y, 0, 0), format);
}

Status TGPGraphicsPath::AddString(const String& text, int32_t length, TGPFontFamily* family, int32_t style,
                                  float emSize, const TGPRectF& layoutRect, TGPStringFormat* format)
{
    // The count is worked out from both text and length by TextUnitsToRead, so the raw length
    // never reaches the platform. The integer overload does the same and must be kept in step.
    return SetStatus(GdipCall(GdipAddPathString, nativePath, text.c_str(), TextUnitsToRead(text, length),
                              TGPHandles::Of(family), style, emSize, &layoutRect, TGPHandles::Of(format)));
}

Status TGPGraphicsPath::AddString(const String& text, int32_t length, TGPFontFamily* family, int32_t style,
                                  float emSize, const TGPRect& layoutRect, TGPStringFormat* format)
{
    return SetStatus(GdipCall(GdipAddPathStringI, nativePath, text.c_str(), TextUnitsToRead(text, length),
                              TGPHandles::Of(family), style, emSize, &layoutRect, TGPHandles::Of(format)));
}

// Changes the stored points in place. A null matrix means there is nothing to apply, so the method
// returns Ok and leaves lastResult as it was.
Status TGPGraphicsPath::Transform(TGPMatrix* matrix)
{
    if (!matrix)
        return Ok;
    return SetStatus(GdipCall(GdipTransformPath, nativePath, TGPHandles::Of(matrix)));
}

// matrix and pen affect only the measurement: the path itself is unchanged. Passing a pen makes
// room for the stroke width, so the result can be larger than the bounds of the bare points.
Status TGPGraphicsPath::GetBounds(TGPRectF& bounds, TGPMatrix* matrix, TGPPen* pen)
{
    return SetStatus(GdipCall(GdipGetPathWorldBounds, nativePath, &bounds, TGPHandles::Of(matrix), TGPHandles::Of(pen)));
}

Status TGPGraphicsPath::GetBounds(TGPRect& bounds, TGPMatrix* matrix, TGPPen* pen)
{
    return SetStatus(GdipCall(GdipGetPathWorldBoundsI, nativePath, &bounds, TGPHandles::Of(matrix), TGPHandles::Of(pen)));
}

// Replaces curves by line segments in the path itself, so the original curves are lost; work on a
// clone if they are needed later. A smaller flatness follows the curve more closely and produces
// more points.
Status TGPGraphicsPath::Flatten(TGPMatrix* matrix, float flatness)
{
    return SetStatus(GdipCall(GdipFlattenPath, nativePath, TGPHandles::Of(matrix), flatness));
}

// Replaces the path by the outline of the area that the pen would cover. The pen comes before the
// matrix here, unlike in Warp, where the platform takes the matrix first.
Status TGPGraphicsPath::Widen(TGPPen* pen, TGPMatrix* matrix, float flatness)
{
    return SetStatus(GdipCall(GdipWidenPath, nativePath, TGPHandles::Of(pen), TGPHandles::Of(matrix), flatness));
}

Status TGPGraphicsPath::Outline(TGPMatrix* matrix, float flatness)
{
    return SetStatus(GdipCall(GdipWindingModeOutline, nativePath, TGPHandles::Of(matrix), flatness));
}

Status TGPGraphicsPath::Warp(const TGPPointF* destPoints, int32_t count, const TGPRectF& srcRect, TGPMatrix* matrix,
                             WarpMode warpMode, float flatness)
{
    return SetStatus(GdipCall(GdipWarpPath, nativePath, TGPHandles::Of(matrix), destPoints, count, srcRect.X, srcRect.Y,
                              srcRect.Width, srcRect.Height, warpMode, flatness));
}

// Gives 0 when the query fails, and GetPathData relies on this to avoid allocating from an
// undefined count.
int32_t TGPGraphicsPath::GetPointCount()
{
    int32_t count = 0;
    SetStatus(GdipCall(GdipGetPointCount, nativePath, &count));
    return count;
}

// count is the room in the caller's array, in entries. Call GetPointCount first to size it; the
// same holds for both GetPathPoints overloads, and the path must not change in between.
Status TGPGraphicsPath::GetPathTypes(uint8_t* types, int32_t count)
{
    return SetStatus(GdipCall(GdipGetPathTypes, nativePath, types, count));
}

Status TGPGraphicsPath::GetPathPoints(TGPPointF* points, int32_t count)
{
    return SetStatus(GdipCall(GdipGetPathPoints, nativePath, points, count));
}

Status TGPGraphicsPath::GetPathPoints(TGPPoint* points, int32_t count)
{
    return SetStatus(GdipCall(GdipGetPathPointsI, nativePath, points, count));
}

bool TGPGraphicsPath::IsVisible(const TGPPointF& point, TGPGraphics* g) { return IsVisible(point.X, point.Y, g); }
bool TGPGraphicsPath::IsVisible(const TGPPoint& point, TGPGraphics* g) { return IsVisible(point.X, point.Y, g); }

// Tests the filled area. result starts as FALSE so that a failed call reads as a miss; the status
// tells a real miss from a failure.
bool TGPGraphicsPath::IsVisible(float x, float y, TGPGraphics* g)
{
    BOOL result = FALSE;
    SetStatus(GdipCall(GdipIsVisiblePathPoint, nativePath, x, y, TGPHandles::Of(g), &result));
    return result;
}

bool TGPGraphicsPath::IsVisible(int32_t x, int32_t y, TGPGraphics* g)
{
    BOOL result = FALSE;
    SetStatus(GdipCall(GdipIsVisiblePathPointI, nativePath, x, y, TGPHandles::Of(g), &result));
    return result;
}

bool TGPGraphicsPath::IsOutlineVisible(const TGPPointF& point, TGPPen* pen, TGPGraphics* g)
{
    return IsOutlineVisible(point.X, point.Y, pen, g);
}

bool TGPGraphicsPath::IsOutlineVisible(const TGPPoint& point, TGPPen* pen, TGPGraphics* g)
{
    return IsOutlineVisible(point.X, point.Y, pen, g);
}

// Tests the stroke and not the interior, so the answer depends on the pen: a point 3 units from a
// straight line is missed with a pen of width 2 but hit with one of width 10.
bool TGPGraphicsPath::IsOutlineVisible(float x, float y, TGPPen* pen, TGPGraphics* g)
{
    BOOL result = FALSE;
    SetStatus(GdipCall(GdipIsOutlineVisiblePathPoint, nativePath, x, y, TGPHandles::Of(pen), TGPHandles::Of(g), &result));
    return result;
}

bool TGPGraphicsPath::IsOutlineVisible(int32_t x, int32_t y, TGPPen* pen, TGPGraphics* g)
{
    BOOL result = FALSE;
    SetStatus(GdipCall(GdipIsOutlineVisiblePathPointI, nativePath, x, y, TGPHandles::Of(pen), TGPHandles::Of(g), &result));
    return result;
}

} // namespace RurGDIPlusClasses
