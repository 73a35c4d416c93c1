// Matrices, paths and regions of the statically imported wrapper set.
#include "RurGDIPFlat.h"

namespace RurGDIP {

namespace {

// GDI+ hands a matrix over as m11, m12, m21, m22, dx, dy, so the offsets sit at index 4 and 5. The
// buffers for GetElements need this size.
constexpr int MatrixElementCount = 6;

} // namespace

// ---- TGPMatrix -----------------------------------------------------------------------------------

TGPMatrix::TGPMatrix() { lastResult = GdipCreateMatrix(&nativeMatrix); }

// Points are row vectors: x' = x*m11 + y*m21 + dx and y' = x*m12 + y*m22 + dy. Swapping m12 and
// m21 turns a rotation the other way.
TGPMatrix::TGPMatrix(float m11, float m12, float m21, float m22, float dx, float dy)
{
    lastResult = GdipCreateMatrix2(m11, m12, m21, m22, dx, dy, &nativeMatrix);
}

// dstplg must point to three points: where the rectangle's upper left, upper right and lower left
// corners go. The fourth corner follows from them. For the rectangle 0, 0, 10, 10 and the points
// (5,5), (25,5), (5,25), the matrix scales by 2 and shifts by 5.
TGPMatrix::TGPMatrix(const TGPRectF& rect, const TGPPointF* dstplg)
{
    lastResult = GdipCreateMatrix3(&rect, dstplg, &nativeMatrix);
}

TGPMatrix::TGPMatrix(const TGPRect& rect, const TGPPoint* dstplg)
{
    lastResult = GdipCreateMatrix3I(&rect, dstplg, &nativeMatrix);
}

// Takes ownership of the handle, which the destructor deletes. Clone uses it to wrap its copy.
TGPMatrix::TGPMatrix(GpMatrix* native, TStatus status) : nativeMatrix(native) { lastResult = status; }

TGPMatrix::~TGPMatrix() { GdipDeleteMatrix(nativeMatrix); }

// The copy has a handle of its own, so changing or destroying either matrix leaves the other
// alone. Returns null on failure, with the status left on this object.
std::unique_ptr<TGPMatrix> TGPMatrix::Clone()
{
    GpMatrix* clone = nullptr;
    SetStatus(GdipCloneMatrix(nativeMatrix, &clone));
    if (lastResult != Ok) {
        // Frees whatever handle the call may have produced, since no wrapper will own it on this
        // path.
        GdipDeleteMatrix(clone);
        return nullptr;
    }
    return std::unique_ptr<TGPMatrix>(new TGPMatrix(clone, Ok));
}

// The caller must supply room for six floats; no size is passed that GDI+ could check.
TStatus TGPMatrix::GetElements(float* elements) { return SetStatus(GdipGetMatrixElements(nativeMatrix, elements)); }

TStatus TGPMatrix::SetElements(float m11, float m12, float m21, float m22, float dx, float dy)
{
    return SetStatus(GdipSetMatrixElements(nativeMatrix, m11, m12, m21, m22, dx, dy));
}

// Returns 0 when the elements cannot be read, which looks the same as a matrix without a
// horizontal shift. For the elements 1, 0, 0, 1, 7, 9 the result is 7.
float TGPMatrix::OffsetX()
{
    float elements[MatrixElementCount]{};
    return GetElements(elements) == Ok ? elements[4] : 0;
}

float TGPMatrix::OffsetY()
{
    float elements[MatrixElementCount]{};
    return GetElements(elements) == Ok ? elements[5] : 0;
}

// Writes the identity matrix into the existing handle, so the handle stays valid for whoever holds
// it.
TStatus TGPMatrix::Reset() { return SetElements(1, 0, 0, 1, 0, 0); }

// Matrix products depend on order: with prepend the other matrix acts on points first, with append
// it acts after this one.
TStatus TGPMatrix::Multiply(const TGPMatrix* matrix, MatrixOrder order)
{
    return SetStatus(GdipMultiplyMatrix(nativeMatrix, NativeOf(matrix), order));
}

TStatus TGPMatrix::Translate(float offsetX, float offsetY, MatrixOrder order)
{
    return SetStatus(GdipTranslateMatrix(nativeMatrix, offsetX, offsetY, order));
}

// For a matrix that shifts by (10, 0), scaling by 2 with prepend sends (1,1) to (2,2) and then
// (12,2). With append the shift comes first: (11,1), then (22,2).
TStatus TGPMatrix::Scale(float scaleX, float scaleY, MatrixOrder order)
{
    return SetStatus(GdipScaleMatrix(nativeMatrix, scaleX, scaleY, order));
}

// The angle is in degrees and positive angles turn clockwise when y points down. The turn is about
// the origin; RotateAt takes another centre.
TStatus TGPMatrix::Rotate(float angle, MatrixOrder order)
{
    return SetStatus(GdipRotateMatrix(nativeMatrix, angle, order));
}

// Combines three steps: move the centre to the origin, rotate, move it back. For centre (10,0) and
// 90 degrees, (11,0) becomes (1,0), then (0,1), then (10,1). With append the centre is in the
// matrix's output coordinates, with prepend in its input coordinates.
TStatus TGPMatrix::RotateAt(float angle, const TGPPointF& center, MatrixOrder order)
{
    if (order == MatrixOrderAppend) {
        // Appended steps act in the order they are called, so the move to the origin comes first.
        SetStatus(GdipTranslateMatrix(nativeMatrix, -center.X, -center.Y, order));
        SetStatus(GdipRotateMatrix(nativeMatrix, angle, order));
        return SetStatus(GdipTranslateMatrix(nativeMatrix, center.X, center.Y, order));
    }
    // Prepended steps act in the reverse of the call order: the last call here, the move by minus
    // the centre, is the first to touch a point. That is why the signs are swapped against the
    // append branch.
    SetStatus(GdipTranslateMatrix(nativeMatrix, center.X, center.Y, order));
    SetStatus(GdipRotateMatrix(nativeMatrix, angle, order));
    return SetStatus(GdipTranslateMatrix(nativeMatrix, -center.X, -center.Y, order));
}

// On an identity matrix the result is x' = x + shearX*y and y' = y + shearY*x.
TStatus TGPMatrix::Shear(float shearX, float shearY, MatrixOrder order)
{
    return SetStatus(GdipShearMatrix(nativeMatrix, shearX, shearY, order));
}

// Works in place. A matrix that flattens the plane, such as a scale by 0, has no inverse and gives
// a failing status; IsInvertible can test for that beforehand.
TStatus TGPMatrix::Invert() { return SetStatus(GdipInvertMatrix(nativeMatrix)); }

// Overwrites the caller's points with the results.
TStatus TGPMatrix::TransformPoints(TGPPointF* points, int count)
{
    return SetStatus(GdipTransformMatrixPoints(nativeMatrix, points, count));
}

// Results are stored as integers, so fractions are lost. Transforming the same array repeatedly
// lets the error add up; start from the original points instead.
TStatus TGPMatrix::TransformPoints(TGPPoint* points, int count)
{
    return SetStatus(GdipTransformMatrixPointsI(nativeMatrix, points, count));
}

// Treats the entries as directions and leaves out dx and dy. Under a shift by (10,0) the vector
// (3,4) stays (3,4), while TransformPoints would give (13,4).
TStatus TGPMatrix::TransformVectors(TGPPointF* points, int count)
{
    return SetStatus(GdipVectorTransformMatrixPoints(nativeMatrix, points, count));
}

TStatus TGPMatrix::TransformVectors(TGPPoint* points, int count)
{
    return SetStatus(GdipVectorTransformMatrixPointsI(nativeMatrix, points, count));
}

// GDI+ writes a BOOL, which is an int, so a bool cannot be passed directly. A failed call also
// answers false.
bool TGPMatrix::IsInvertible()
{
    BOOL result = FALSE;
    SetStatus(GdipIsMatrixInvertible(nativeMatrix, &result));
    return result;
}

bool TGPMatrix::IsIdentity()
{
    BOOL result = FALSE;
    SetStatus(GdipIsMatrixIdentity(nativeMatrix, &result));
    return result;
}

// ---- TGPGraphicsPath -----------------------------------------------------------------------------

TGPGraphicsPath::TGPGraphicsPath(FillMode fillMode) { lastResult = GdipCreatePath(fillMode, &nativePath); }

// Points and types are parallel arrays of count entries, the type saying how each point is used:
// start, line or curve, with flags such as closing a figure.
TGPGraphicsPath::TGPGraphicsPath(const TGPPointF* points, const BYTE* types, int count, FillMode fillMode)
{
    lastResult = GdipCreatePath2(points, types, count, fillMode, &nativePath);
}

// Takes ownership of the handle. No status is passed in, so lastResult keeps its initial value.
TGPGraphicsPath::TGPGraphicsPath(GpPath* native) : nativePath(native) {}

TGPGraphicsPath::~TGPGraphicsPath() { GdipDeletePath(nativePath); }

// Empties the path and also puts the fill mode back to alternate, so a path created with the
// winding mode loses it.
TStatus TGPGraphicsPath::Reset() { return SetStatus(GdipResetPath(nativePath)); }

// Joins the last point of the current figure to its first one. What is added next starts a new
// figure.
TStatus TGPGraphicsPath::CloseFigure() { return SetStatus(GdipClosePathFigure(nativePath)); }

// Gives the size needed for the arrays of GetPathPoints and GetPathTypes. An empty path and a
// failed call both give 0.
int TGPGraphicsPath::GetPointCount()
{
    int count = 0;
    SetStatus(GdipGetPointCount(nativePath, &count));
    return count;
}

// The array must hold count entries, and count should be at least GetPointCount, since GDI+
// refuses a smaller one.
TStatus TGPGraphicsPath::GetPathPoints(TGPPointF* points, int count)
{
    return SetStatus(GdipGetPathPoints(nativePath, points, count));
}

TStatus TGPGraphicsPath::GetPathTypes(BYTE* types, int count)
{
    return SetStatus(GdipGetPathTypes(nativePath, types, count));
}

// The matrix is applied before measuring, and a pen enlarges the bounds to make room for its line
// width.
TStatus TGPGraphicsPath::GetBounds(TGPRectF& bounds, const TGPMatrix* matrix, const TGPPen* pen)
{
    return SetStatus(GdipGetPathWorldBounds(nativePath, &bounds, NativeOf(matrix), NativeOf(pen)));
}

TStatus TGPGraphicsPath::AddLine(const TGPPointF& pt1, const TGPPointF& pt2) { return AddLine(pt1.X, pt1.Y, pt2.X, pt2.Y); }

// While a figure is open, GDI+ links the new line to its last point. Adding (0,0)-(10,0) and then
// (10,10)-(0,10) also gives the side from (10,0) to (10,10).
TStatus TGPGraphicsPath::AddLine(float x1, float y1, float x2, float y2)
{
    return SetStatus(GdipAddPathLine(nativePath, x1, y1, x2, y2));
}

// A count of 4 points gives 3 connected segments, and the figure stays open, unlike with
// AddPolygon.
TStatus TGPGraphicsPath::AddLines(const TGPPoint* points, int count)
{
    return SetStatus(GdipAddPathLine2I(nativePath, points, count));
}

TStatus TGPGraphicsPath::AddRectangle(const TGPRectF& rect)
{
    return SetStatus(GdipAddPathRectangle(nativePath, rect.X, rect.Y, rect.Width, rect.Height));
}

TStatus TGPGraphicsPath::AddRectangle(const TGPRect& rect)
{
    return SetStatus(GdipAddPathRectangleI(nativePath, rect.X, rect.Y, rect.Width, rect.Height));
}

TStatus TGPGraphicsPath::AddArc(const TGPRectF& rect, float startAngle, float sweepAngle)
{
    return AddArc(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

// The rectangle bounds the full ellipse, not just the arc. Angles are degrees clockwise from the x
// axis: 0, 0, 20, 20 with start 0 and sweep 90 runs from (20,10) to (10,20).
TStatus TGPGraphicsPath::AddArc(float x, float y, float width, float height, float startAngle, float sweepAngle)
{
    return SetStatus(GdipAddPathArc(nativePath, x, y, width, height, startAngle, sweepAngle));
}

TStatus TGPGraphicsPath::AddEllipse(const TGPRectF& rect) { return AddEllipse(rect.X, rect.Y, rect.Width, rect.Height); }

TStatus TGPGraphicsPath::AddEllipse(float x, float y, float width, float height)
{
    return SetStatus(GdipAddPathEllipse(nativePath, x, y, width, height));
}

TStatus TGPGraphicsPath::AddPie(const TGPRectF& rect, float startAngle, float sweepAngle)
{
    return AddPie(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

// Adds the arc plus the two lines to the ellipse's centre as a closed figure, where AddArc adds
// the curve alone.
TStatus TGPGraphicsPath::AddPie(float x, float y, float width, float height, float startAngle, float sweepAngle)
{
    return SetStatus(GdipAddPathPie(nativePath, x, y, width, height, startAngle, sweepAngle));
}

TStatus TGPGraphicsPath::AddPolygon(const TGPPointF* points, int count)
{
    return SetStatus(GdipAddPathPolygon(nativePath, points, count));
}

TStatus TGPGraphicsPath::AddPolygon(const TGPPoint* points, int count)
{
    return SetStatus(GdipAddPathPolygonI(nativePath, points, count));
}

// The curve passes through the given points. No tension is given, so GDI+ uses its default of 0.5.
TStatus TGPGraphicsPath::AddCurve(const TGPPointF* points, int count)
{
    return SetStatus(GdipAddPathCurve(nativePath, points, count));
}

TStatus TGPGraphicsPath::AddCurve(const TGPPoint* points, int count)
{
    return SetStatus(GdipAddPathCurveI(nativePath, points, count));
}

// Tension 0 gives straight segments, and larger values bend the curve more between the points.
TStatus TGPGraphicsPath::AddCurve(const TGPPoint* points, int count, float tension)
{
    return SetStatus(GdipAddPathCurve2I(nativePath, points, count, tension));
}

// The casts select the float overload. Integers up to 16777216 in size convert without loss.
TStatus TGPGraphicsPath::AddBezier(const TGPPoint& pt1, const TGPPoint& pt2, const TGPPoint& pt3, const TGPPoint& pt4)
{
    return AddBezier(float(pt1.X), float(pt1.Y), float(pt2.X), float(pt2.Y), float(pt3.X), float(pt3.Y), float(pt4.X),
                     float(pt4.Y));
}

TStatus TGPGraphicsPath::AddBezier(const TGPPointF& pt1, const TGPPointF& pt2, const TGPPointF& pt3, const TGPPointF& pt4)
{
    return AddBezier(pt1.X, pt1.Y, pt2.X, pt2.Y, pt3.X, pt3.Y, pt4.X, pt4.Y);
}

// The first and last points are the ends; the two in the middle pull the curve and in general do
// not lie on it.
TStatus TGPGraphicsPath::AddBezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
{
    return SetStatus(GdipAddPathBezier(nativePath, x1, y1, x2, y2, x3, y3, x4, y4));
}

TStatus TGPGraphicsPath::AddString(const String& string_, int length, const TGPFontFamily* family, int style,
                                   float emSize, const TGPPointF& origin, const TGPStringFormat* format)
{
    // A layout rectangle of zero width and height gives GDI+ only a starting point, so the text is
    // neither wrapped nor cut.
    return AddString(string_, length, family, style, emSize, MakeRectF(origin.X, origin.Y, 0, 0), format);
}

// The em size is in the path's own units, not in points. The glyph outlines become part of the
// path, so later transforms and fills treat them like other shapes.
TStatus TGPGraphicsPath::AddString(const String& string_, int length, const TGPFontFamily* family, int style,
                                   float emSize, const TGPRectF& layoutRect, const TGPStringFormat* format)
{
    return SetStatus(GdipAddPathString(nativePath, WideText(string_), TextLength(string_, length), NativeOf(family),
                                       style, emSize, &layoutRect, NativeOf(format)));
}

// ---- TGPRegion -----------------------------------------------------------------------------------

TGPRegion::TGPRegion(const TGPRectF& rect) { lastResult = GdipCreateRegionRect(&rect, &nativeRegion); }

TGPRegion::TGPRegion(const TGPGraphicsPath* path) { lastResult = GdipCreateRegionPath(NativeOf(path), &nativeRegion); }

TGPRegion::~TGPRegion() { GdipDeleteRegion(nativeRegion); }

// Changes this region in place, leaving the path as it was. Excluding a shape that does not
// overlap the region has no effect on its area.
TStatus TGPRegion::Exclude(const TGPGraphicsPath* path)
{
    return SetStatus(GdipCombineRegionPath(nativeRegion, NativeOf(path), CombineModeExclude));
}

TStatus TGPRegion::Union(const TGPRegion* region)
{
    return SetStatus(GdipCombineRegionRegion(nativeRegion, NativeOf(region), CombineModeUnion));
}

} // namespace RurGDIP
