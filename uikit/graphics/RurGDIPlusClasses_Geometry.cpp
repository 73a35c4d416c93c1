// Matrix, region and path wrappers.
#include "RurGDIPlusClasses.h"

#include <new>

namespace RurGDIPlusClasses {

using namespace GdipFunctions;

// ---- TGPMatrix ------------------------------------------------------------------------------------------

TGPMatrix::TGPMatrix() { lastResult = GdipCall(GdipCreateMatrix, &nativeMatrix); }

// The arguments fill a 3 by 2 matrix row by row and points are multiplied from the left: x becomes
// x * m11 + y * m21 + dx, and y becomes x * m12 + y * m22 + dy.
TGPMatrix::TGPMatrix(float m11, float m12, float m21, float m22, float dx, float dy)
{
    lastResult = GdipCall(GdipCreateMatrix2, m11, m12, m21, m22, dx, dy, &nativeMatrix);
}

// Builds the transform that carries rect onto a parallelogram. GDI+ reads three corners from the
// address of dstplg, in the order upper-left, upper-right, lower-left, so it must be the first
// element of an array of three points.
TGPMatrix::TGPMatrix(const TGPRectF& rect, const TGPPointF& dstplg)
{
    lastResult = GdipCall(GdipCreateMatrix3, &rect, &dstplg, &nativeMatrix);
}

TGPMatrix::TGPMatrix(const TGPRect& rect, const TGPPoint& dstplg)
{
    lastResult = GdipCall(GdipCreateMatrix3I, &rect, &dstplg, &nativeMatrix);
}

// Adopts an existing handle instead of creating one. The destructor will delete it, so the handle
// must not be freed elsewhere or given to a second wrapper.
TGPMatrix::TGPMatrix(void* nativeMatrix) : nativeMatrix(nativeMatrix) {}

TGPMatrix::~TGPMatrix() { GdipCall(GdipDeleteMatrix, nativeMatrix); }

// Returns a new object that the caller must delete, or null on failure. Later changes to either
// matrix do not affect the other.
TGPMatrix* TGPMatrix::Clone()
{
    void* copy = nullptr;
    SetStatus(GdipCall(GdipCloneMatrix, nativeMatrix, &copy));
    // The test is on lastResult, not on the result of the clone call alone, so a failure already
    // recorded on this object also makes Clone return null.
    if (lastResult != Ok) {
        GdipCall(GdipDeleteMatrix, copy); // made despite an earlier failure: nobody else would free it
        return nullptr;
    }
    return new TGPMatrix(copy);
}

Status TGPMatrix::GetElements(TMatrixArray& m) { return SetStatus(GdipCall(GdipGetMatrixElements, nativeMatrix, &m[0])); }

Status TGPMatrix::SetElements(float m11, float m12, float m21, float m22, float dx, float dy)
{
    return SetStatus(GdipCall(GdipSetMatrixElements, nativeMatrix, m11, m12, m21, m22, dx, dy));
}

float TGPMatrix::OffsetX()
{
    TMatrixArray m;
    // The elements come in the order m11, m12, m21, m22, dx, dy, so the offsets sit at 4 and 5.
    // The local array is not initialised and is read only after success. A result of 0 can thus
    // mean either no offset or a failed call.
    return GetElements(m) == Ok ? m[4] : 0.0f;
}

float TGPMatrix::OffsetY()
{
    TMatrixArray m;
    return GetElements(m) == Ok ? m[5] : 0.0f;
}

// Writes the identity: ones for m11 and m22, zeros elsewhere, so points then map to themselves.
Status TGPMatrix::Reset() { return SetElements(1, 0, 0, 1, 0, 0); }

// Order decides which transform acts first on a point: with prepend it is the argument, with
// append it is this matrix. Starting from a scale by 2, appending a translation by 10 takes x = 1
// to 12, while prepending it gives 22.
Status TGPMatrix::Multiply(TGPMatrix* matrix, MatrixOrder order)
{
    return SetStatus(GdipCall(GdipMultiplyMatrix, nativeMatrix, TGPHandles::Of(matrix), order));
}

Status TGPMatrix::Translate(float offX, float offY, MatrixOrder order)
{
    return SetStatus(GdipCall(GdipTranslateMatrix, nativeMatrix, offX, offY, order));
}

Status TGPMatrix::Scale(float scaleX, float scaleY, MatrixOrder order)
{
    return SetStatus(GdipCall(GdipScaleMatrix, nativeMatrix, scaleX, scaleY, order));
}

Status TGPMatrix::Rotate(float angle, MatrixOrder order)
{
    return SetStatus(GdipCall(GdipRotateMatrix, nativeMatrix, angle, order));
}

Status TGPMatrix::RotateAt(float angle, const TGPPointF& center, MatrixOrder order)
{
    // Prepended operations apply last-to-first, so the order of the two translations flips.
    float sign = order == MatrixOrderPrepend ? 1.0f : -1.0f;
    // With centre 10,0, 90 degrees and append, the steps are translate by -10, rotate, translate
    // by 10, so 20,0 goes to 10,0, then 0,10, then 10,10. With prepend the calls run from +10 to
    // -10, but the last one acts first on a point, so the result is the same.
    Translate(sign * center.X, sign * center.Y, order);
    Rotate(angle, order);
    return Translate(-sign * center.X, -sign * center.Y, order);
}

// For a point x, y this adds shearX * y to x and shearY * x to y. With shearX 1 and shearY 0, the
// point 2,3 moves to 5,3.
Status TGPMatrix::Shear(float shearX, float shearY, MatrixOrder order)
{
    return SetStatus(GdipCall(GdipShearMatrix, nativeMatrix, shearX, shearY, order));
}

// Works in place and fails for a matrix that has no inverse, such as one scaled by 0 along an
// axis. IsInvertible can be asked first.
Status TGPMatrix::Invert() { return SetStatus(GdipCall(GdipInvertMatrix, nativeMatrix)); }

// Overwrites the caller's array with the transformed points. The integer version has to round, so
// repeated transforms of the same array gather error.
Status TGPMatrix::TransformPoints(TGPPointF* pts, int32_t count)
{
    return SetStatus(GdipCall(GdipTransformMatrixPoints, nativeMatrix, pts, count));
}

Status TGPMatrix::TransformPoints(TGPPoint* pts, int32_t count)
{
    return SetStatus(GdipCall(GdipTransformMatrixPointsI, nativeMatrix, pts, count));
}

// Vectors are directions, so the translation part is ignored. Under a matrix that only shifts by
// 10,0, TransformPoints takes 1,2 to 11,2 but this leaves it at 1,2.
Status TGPMatrix::TransformVectors(TGPPointF* pts, int32_t count)
{
    return SetStatus(GdipCall(GdipVectorTransformMatrixPoints, nativeMatrix, pts, count));
}

Status TGPMatrix::TransformVectors(TGPPoint* pts, int32_t count)
{
    return SetStatus(GdipCall(GdipVectorTransformMatrixPointsI, nativeMatrix, pts, count));
}

bool TGPMatrix::IsInvertible()
{
    // Starting from FALSE gives the test a defined answer when the native call fails without
    // writing a result. False can therefore also mean failure, and the object's status tells the
    // two apart. The region tests below follow the same pattern.
    BOOL result = FALSE;
    SetStatus(GdipCall(GdipIsMatrixInvertible, nativeMatrix, &result));
    return result;
}

bool TGPMatrix::IsIdentity()
{
    BOOL result = FALSE;
    SetStatus(GdipCall(GdipIsMatrixIdentity, nativeMatrix, &result));
    return result;
}

bool TGPMatrix::IsEqual(TGPMatrix* matrix)
{
    BOOL result = FALSE;
    SetStatus(GdipCall(GdipIsMatrixEqual, nativeMatrix, TGPHandles::Of(matrix), &result));
    return result;
}

// ---- TGPRegion ------------------------------------------------------------------------------------------

TGPRegion::TGPRegion() { lastResult = GdipCall(GdipCreateRegion, &nativeRegion); }
TGPRegion::TGPRegion(const TGPRectF& rect) { lastResult = GdipCall(GdipCreateRegionRect, &rect, &nativeRegion); }
TGPRegion::TGPRegion(const TGPRect& rect) { lastResult = GdipCall(GdipCreateRegionRectI, &rect, &nativeRegion); }

TGPRegion::TGPRegion(TGPGraphicsPath* path)
{
    lastResult = GdipCall(GdipCreateRegionPath, TGPHandles::Of(path), &nativeRegion);
}

// Rebuilds a region from the bytes that GetData produced. They are GDI+'s own format, not a list
// of rectangles to be put together by hand.
TGPRegion::TGPRegion(const uint8_t* regionData, int32_t size)
{
    lastResult = GdipCall(GdipCreateRegionRgnData, regionData, size, &nativeRegion);
}

TGPRegion::TGPRegion(HRGN hRgn) { lastResult = GdipCall(GdipCreateRegionHrgn, hRgn, &nativeRegion); }
// Takes over the handle, which the destructor below deletes, so the new wrapper must be its sole
// owner.
TGPRegion::TGPRegion(void* nativeRegion) : nativeRegion(nativeRegion) {}
TGPRegion::~TGPRegion() { GdipCall(GdipDeleteRegion, nativeRegion); }

// Unlike the HRGN constructor, this reports failure by returning null, as there is no object yet
// to hold a status. The caller owns the returned region and still owns hRgn, whose shape GDI+
// copies.
TGPRegion* TGPRegion::FromHRGN(HRGN hRgn)
{
    void* region = nullptr;
    if (GdipCall(GdipCreateRegionHrgn, hRgn, &region) != Ok)
        return nullptr;
    auto* result = new (std::nothrow) TGPRegion(region);
    // Without a wrapper no destructor would release the native region, so it is deleted here
    // before null is returned.
    if (!result)
        GdipCall(GdipDeleteRegion, region);
    return result;
}

TGPRegion* TGPRegion::Clone()
{
    void* copy = nullptr;
    SetStatus(GdipCall(GdipCloneRegion, nativeRegion, &copy));
    return new TGPRegion(copy);
}

Status TGPRegion::MakeInfinite() { return SetStatus(GdipCall(GdipSetInfinite, nativeRegion)); }
Status TGPRegion::MakeEmpty() { return SetStatus(GdipCall(GdipSetEmpty, nativeRegion)); }

// Call this first to size the buffer for GetData. A result of 0 points to a failed call.
uint32_t TGPRegion::GetDataSize()
{
    uint32_t size = 0;
    SetStatus(GdipCall(GdipGetRegionDataSize, nativeRegion, &size));
    return size;
}

Status TGPRegion::GetData(uint8_t* buffer, uint32_t bufferSize, uint32_t* sizeFilled)
{
    return SetStatus(GdipCall(GdipGetRegionData, nativeRegion, buffer, bufferSize, sizeFilled));
}

// The region is changed in place. For a region spanning 0 to 10 and an argument spanning 5 to 15,
// intersect leaves 5 to 10, union 0 to 15, and xor 0 to 5 plus 10 to 15.
Status TGPRegion::Combine(const TGPRectF& rect, CombineMode mode)
{
    return SetStatus(GdipCall(GdipCombineRegionRect, nativeRegion, &rect, mode));
}

Status TGPRegion::Combine(const TGPRect& rect, CombineMode mode)
{
    return SetStatus(GdipCall(GdipCombineRegionRectI, nativeRegion, &rect, mode));
}

Status TGPRegion::Combine(TGPGraphicsPath* path, CombineMode mode)
{
    return SetStatus(GdipCall(GdipCombineRegionPath, nativeRegion, TGPHandles::Of(path), mode));
}

Status TGPRegion::Combine(TGPRegion* region, CombineMode mode)
{
    return SetStatus(GdipCall(GdipCombineRegionRegion, nativeRegion, TGPHandles::Of(region), mode));
}

Status TGPRegion::Intersect(const TGPRectF& rect) { return Combine(rect, CombineModeIntersect); }
Status TGPRegion::Intersect(const TGPRect& rect) { return Combine(rect, CombineModeIntersect); }
Status TGPRegion::Intersect(TGPGraphicsPath* path) { return Combine(path, CombineModeIntersect); }
Status TGPRegion::Intersect(TGPRegion* region) { return Combine(region, CombineModeIntersect); }
Status TGPRegion::Union(const TGPRectF& rect) { return Combine(rect, CombineModeUnion); }
Status TGPRegion::Union(const TGPRect& rect) { return Combine(rect, CombineModeUnion); }
Status TGPRegion::Union(TGPGraphicsPath* path) { return Combine(path, CombineModeUnion); }
Status TGPRegion::Union(TGPRegion* region) { return Combine(region, CombineModeUnion); }
Status TGPRegion::Xor_(const TGPRectF& rect) { return Combine(rect, CombineModeXor); }
Status TGPRegion::Xor_(const TGPRect& rect) { return Combine(rect, CombineModeXor); }
Status TGPRegion::Xor_(TGPGraphicsPath* path) { return Combine(path, CombineModeXor); }
Status TGPRegion::Xor_(TGPRegion* region) { return Combine(region, CombineModeXor); }
// Exclude and Complement are mirror images. With the region at 0 to 10 and the argument at 5 to
// 15, Exclude keeps 0 to 5 of the region, while Complement leaves 10 to 15 of the argument.
Status TGPRegion::Exclude(const TGPRectF& rect) { return Combine(rect, CombineModeExclude); }
Status TGPRegion::Exclude(const TGPRect& rect) { return Combine(rect, CombineModeExclude); }
Status TGPRegion::Exclude(TGPGraphicsPath* path) { return Combine(path, CombineModeExclude); }
Status TGPRegion::Exclude(TGPRegion* region) { return Combine(region, CombineModeExclude); }
Status TGPRegion::Complement(const TGPRectF& rect) { return Combine(rect, CombineModeComplement); }
Status TGPRegion::Complement(const TGPRect& rect) { return Combine(rect, CombineModeComplement); }
Status TGPRegion::Complement(TGPGraphicsPath* path) { return Combine(path, CombineModeComplement); }
Status TGPRegion::Complement(TGPRegion* region) { return Combine(region, CombineModeComplement); }

Status TGPRegion::Translate(float dx, float dy) { return SetStatus(GdipCall(GdipTranslateRegion, nativeRegion, dx, dy)); }
Status TGPRegion::Translate(int32_t dx, int32_t dy) { return SetStatus(GdipCall(GdipTranslateRegionI, nativeRegion, dx, dy)); }

Status TGPRegion::Transform(TGPMatrix* matrix)
{
    return SetStatus(GdipCall(GdipTransformRegion, nativeRegion, TGPHandles::Of(matrix)));
}

// The graphics supplies the transform and units used to work out the bounds, so the same region
// can give different rectangles on different surfaces.
Status TGPRegion::GetBounds(TGPRectF& rect, TGPGraphics* g)
{
    return SetStatus(GdipCall(GdipGetRegionBounds, nativeRegion, TGPHandles::Of(g), &rect));
}

Status TGPRegion::GetBounds(TGPRect& rect, TGPGraphics* g)
{
    return SetStatus(GdipCall(GdipGetRegionBoundsI, nativeRegion, TGPHandles::Of(g), &rect));
}

// Creates a new GDI region that the caller must release with DeleteObject. Null results from a
// failure, but also from an infinite region, which GDI cannot express.
HRGN TGPRegion::GetHRGN(TGPGraphics* g)
{
    HRGN region = nullptr;
    SetStatus(GdipCall(GdipGetRegionHRgn, nativeRegion, TGPHandles::Of(g), &region));
    return region;
}

bool TGPRegion::IsEmpty(TGPGraphics* g)
{
    BOOL result = FALSE;
    SetStatus(GdipCall(GdipIsEmptyRegion, nativeRegion, TGPHandles::Of(g), &result));
    return result;
}

bool TGPRegion::IsInfinite(TGPGraphics* g)
{
    BOOL result = FALSE;
    SetStatus(GdipCall(GdipIsInfiniteRegion, nativeRegion, TGPHandles::Of(g), &result));
    return result;
}

bool TGPRegion::IsVisible(float x, float y, TGPGraphics* g)
{
    BOOL result = FALSE;
    SetStatus(GdipCall(GdipIsVisibleRegionPoint, nativeRegion, x, y, TGPHandles::Of(g), &result));
    return result;
}

bool TGPRegion::IsVisible(int32_t x, int32_t y, TGPGraphics* g)
{
    BOOL result = FALSE;
    SetStatus(GdipCall(GdipIsVisibleRegionPointI, nativeRegion, x, y, TGPHandles::Of(g), &result));
    return result;
}

bool TGPRegion::IsVisible(const TGPPointF& point, TGPGraphics* g) { return IsVisible(point.X, point.Y, g); }
bool TGPRegion::IsVisible(const TGPPoint& point, TGPGraphics* g) { return IsVisible(point.X, point.Y, g); }

// True as soon as part of the rectangle lies inside the region; it need not be fully contained.
bool TGPRegion::IsVisible(float x, float y, float width, float height, TGPGraphics* g)
{
    BOOL result = FALSE;
    SetStatus(GdipCall(GdipIsVisibleRegionRect, nativeRegion, x, y, width, height, TGPHandles::Of(g),
                       &result));
    return result;
}

bool TGPRegion::IsVisible(int32_t x, int32_t y, int32_t width, int32_t height, TGPGraphics* g)
{
    BOOL result = FALSE;
    SetStatus(GdipCall(GdipIsVisibleRegionRectI, nativeRegion, x, y, width, height, TGPHandles::Of(g),
                       &result));
    return result;
}

bool TGPRegion::IsVisible(const TGPRectF& rect, TGPGraphics* g) { return IsVisible(rect.X, rect.Y, rect.Width, rect.Height, g); }
bool TGPRegion::IsVisible(const TGPRect& rect, TGPGraphics* g) { return IsVisible(rect.X, rect.Y, rect.Width, rect.Height, g); }

bool TGPRegion::IsEqual(TGPRegion* region, TGPGraphics* g)
{
    BOOL result = FALSE;
    SetStatus(GdipCall(GdipIsEqualRegion, nativeRegion, TGPHandles::Of(region), TGPHandles::Of(g), &result));
    return result;
}

// The matrix is applied before the region is split into rectangles, so the count depends on it.
// Use the same matrix in GetRegionScans.
uint32_t TGPRegion::GetRegionScansCount(TGPMatrix* matrix)
{
    uint32_t count = 0;
    SetStatus(GdipCall(GdipGetRegionScansCount, nativeRegion, &count, TGPHandles::Of(matrix)));
    return count;
}

// The rects array must have room for the number reported by GetRegionScansCount, and count
// receives how many rectangles were written.
Status TGPRegion::GetRegionScans(TGPMatrix* matrix, TGPRectF* rects, int32_t& count)
{
    return SetStatus(GdipCall(GdipGetRegionScans, nativeRegion, rects, &count, TGPHandles::Of(matrix)));
}

Status TGPRegion::GetRegionScans(TGPMatrix* matrix, TGPRect* rects, int32_t& count)
{
    return SetStatus(GdipCall(GdipGetRegionScansI, nativeRegion, rects, &count, TGPHandles::Of(matrix)));
}

} // namespace RurGDIPlusClasses
