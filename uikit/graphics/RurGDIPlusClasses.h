/*
 * Gives GDI+ an object-style interface without linking to its import library. A constructor
 * obtains a platform handle and keeps it in an untyped field; operations pass that handle, and
 * those of their argument wrappers fetched through TGPHandles, to the flat functions, and the
 * outcome ends in the wrapper's status field. The API unit has to be initialised before this one,
 * and wrappers have to be deleted before the finalisation, since their handles and their own
 * memory both come from GDI+.
 */
#pragma once
// The run-time bound GDI+ wrapper set: one wrapper owns one platform object, each operation is one
// call through the entry table of RurGDIPlusApi, and failures are statuses, never exceptions.
// An operation returns the call's status and keeps a failure in the wrapper's status field until
// GetLastStatus reads it. Operations returning a new wrapper hand it to the caller, who deletes it.
#include <objidl.h>

#include <vector>

#include "RurGDIPlusApi.h"

namespace RurGDIPlusClasses {

using namespace RurGDIPlusApi;

// The classes name one another in their signatures, and TGPGraphics, which regions and paths
// already mention, is defined last. Pointers to them are all the declarations below need, so these
// names suffice.
class TGPGraphics;
class TGPPen;
class TGPBrush;
class TGPSolidBrush;
class TGPHatchBrush;
class TGPTextureBrush;
class TGPLinearGradientBrush;
class TGPPathGradientBrush;
class TGPCustomLineCap;
class TGPImage;
class TGPBitmap;
class TGPCachedBitmap;
class TGPImageAttributes;
class TGPMatrix;
class TGPRegion;
class TGPGraphicsPath;
class TGPStringFormat;
class TGPFontFamily;
class TGPFont;
class TGPFontCollection;

using TMatrixArray = float[6]; // m11, m12, m21, m22, dx, dy

// The wrappers read and fill one another's handles through TGPHandles (below), as the platform's
// classes do.
struct TGPHandles;

// Keeps a failure in a status field and passes the status on.
inline Status RecordStatus(Status& field, Status status)
{
    // An Ok does not clear the field, so a failure survives later successes, and a second failure
    // replaces the first. After InvalidParameter, Ok, Ok the field still reads InvalidParameter.
    if (status != Ok)
        field = status;
    return status;
}

// Reads a status field and resets it to Ok.
inline Status TakeStatus(Status& field)
{
    // Copied before the reset, so the caller gets the kept failure once; a second read straight
    // after it gives Ok.
    Status status = field;
    field = Ok;
    return status;
}

// The count of a text's units the platform is to read: -1 (up to the terminator) and counts within
// the text pass as given, a longer count stops at the text's end instead of reading past it.
inline int32_t TextUnitsToRead(const String& text, int32_t length)
{
    // For a text of 5 units, a length of 9 becomes 5, while 3 and -1 pass unchanged. The
    // comparison is made on signed numbers, so that -1 counts as smaller than the size and not as
    // a huge length.
    const auto size = int32_t(text.size());
    return length > size ? size : length;
}

// ---- Matrix, region, path ----------------------------------------------------------------------------

class TGPMatrix : public TGdiplusBase {
    // The handle is protected, and this friendship is what lets TGPHandles read it for the other
    // wrappers. A new wrapper class needs the same line before it can be given an Of overload.
    friend struct TGPHandles;

public:
    // Starts as the identity, which leaves points where they are.
    TGPMatrix();
    // A point (x, y) becomes (m11*x + m21*y + dx, m12*x + m22*y + dy). With 2, 0, 0, 2, 10, 0 the
    // point (3, 4) goes to (16, 8).
    TGPMatrix(float m11, float m12, float m21, float m22, float dx, float dy);
    // The reference has to be the first element of an array of three, because the platform reads
    // the two points after it as well. They are the places to which the rectangle's upper left,
    // upper right and lower left corners are mapped.
    TGPMatrix(const TGPRectF& rect, const TGPPointF& dstplg); // dstplg: the first of three points
    TGPMatrix(const TGPRect& rect, const TGPPoint& dstplg);
    // Takes over an existing matrix handle. There is no status parameter, unlike in most of the
    // other wrappers that accept a handle.
    explicit TGPMatrix(void* nativeMatrix);
    ~TGPMatrix() override;

    // Since a success does not clear an older failure, an unread one makes this answer null as
    // well. Read GetLastStatus first when only the outcome of the copy matters.
    TGPMatrix* Clone(); // null when the status field holds a failure afterwards
    // The parameter is a reference to an array of six, so a shorter array does not compile.
    Status GetElements(TMatrixArray& m);
    Status SetElements(float m11, float m12, float m21, float m22, float dx, float dy);
    float OffsetX();
    float OffsetY();
    Status Reset();
    Status Multiply(TGPMatrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    // Prepend applies the new step before what the matrix already does, append after it. On a
    // matrix that scales by 2, translating by 10 takes x = 1 to (1 + 10) * 2 = 22 when prepended
    // and to 1 * 2 + 10 = 12 when appended.
    Status Translate(float offX, float offY, MatrixOrder order = MatrixOrderPrepend);
    Status Scale(float scaleX, float scaleY, MatrixOrder order = MatrixOrderPrepend);
    Status Rotate(float angle, MatrixOrder order = MatrixOrderPrepend);
    // Angles are in degrees. On an identity matrix the centre is the one point that stays in
    // place, as if it were moved to the origin, rotated and moved back.
    Status RotateAt(float angle, const TGPPointF& center, MatrixOrder order = MatrixOrderPrepend);
    Status Shear(float shearX, float shearY, MatrixOrder order = MatrixOrderPrepend);
    // Fails for a matrix that flattens the plane, such as one scaled by 0 in a direction.
    // IsInvertible tells beforehand.
    Status Invert();
    // Overwrites the caller's points with the results. The default count of 1 allows the address
    // of a single point to be passed; for an array the count must not exceed its length.
    Status TransformPoints(TGPPointF* pts, int32_t count = 1);
    Status TransformPoints(TGPPoint* pts, int32_t count = 1);
    // Vectors are directions, so dx and dy are left out. With a scale of 2 and a dx of 10, the
    // vector (3, 0) becomes (6, 0), where the point (3, 0) becomes (16, 0).
    Status TransformVectors(TGPPointF* pts, int32_t count = 1);
    Status TransformVectors(TGPPoint* pts, int32_t count = 1);
    // A plain bool has no room for a failure. To tell a false answer from a failed call, read
    // GetLastStatus before and after it.
    bool IsInvertible();
    bool IsIdentity();
    bool IsEqual(TGPMatrix* matrix);
    Status GetLastStatus() { return TakeStatus(lastResult); }

protected:
    // Returns the status it was given, not the field, so an operation can end with it and report
    // its own outcome even while an older failure is still kept.
    Status SetStatus(Status status) { return RecordStatus(lastResult, status); }

    // Null until a platform object is obtained.
    void* nativeMatrix = nullptr;
    Status lastResult = Ok;
};

class TGPRegion : public TGdiplusBase {
    friend struct TGPHandles;

public:
    TGPRegion(); // the infinite region
    explicit TGPRegion(const TGPRectF& rect);
    explicit TGPRegion(const TGPRect& rect);
    explicit TGPRegion(TGPGraphicsPath* path);
    // Takes the bytes that GetData writes, so a region can be stored and built again from them.
    TGPRegion(const uint8_t* regionData, int32_t size);
    // The GDI region is read, not taken over: the caller still has to delete it.
    explicit TGPRegion(HRGN hRgn);
    explicit TGPRegion(void* nativeRegion);
    ~TGPRegion() override;

    static TGPRegion* FromHRGN(HRGN hRgn); // null when the platform refuses the region
    TGPRegion* Clone();
    Status MakeInfinite();
    Status MakeEmpty();
    // The number of bytes GetData needs. Ask for it first, allocate that many, then pass the same
    // number as bufferSize.
    uint32_t GetDataSize();
    Status GetData(uint8_t* buffer, uint32_t bufferSize, uint32_t* sizeFilled = nullptr);
    // The five set operations, shown on a region spanning 0 to 10 with an operand spanning 5 to
    // 15: Intersect leaves 5 to 10, Union 0 to 15, Xor_ leaves 0 to 5 and 10 to 15, Exclude 0 to 5
    // and Complement 10 to 15. The result replaces this region, and the operand stays as it was.
    Status Intersect(const TGPRectF& rect);
    Status Intersect(const TGPRect& rect);
    Status Intersect(TGPGraphicsPath* path);
    Status Intersect(TGPRegion* region);
    Status Union(const TGPRectF& rect);
    Status Union(const TGPRect& rect);
    Status Union(TGPGraphicsPath* path);
    Status Union(TGPRegion* region);
    Status Xor_(const TGPRectF& rect);
    Status Xor_(const TGPRect& rect);
    Status Xor_(TGPGraphicsPath* path);
    Status Xor_(TGPRegion* region);
    Status Exclude(const TGPRectF& rect);
    Status Exclude(const TGPRect& rect);
    Status Exclude(TGPGraphicsPath* path);
    Status Exclude(TGPRegion* region);
    // The mirror image of Exclude: what remains is the operand without this region, so swapping
    // the two names changes the result.
    Status Complement(const TGPRectF& rect);
    Status Complement(const TGPRect& rect);
    Status Complement(TGPGraphicsPath* path);
    Status Complement(TGPRegion* region);
    Status Translate(float dx, float dy);
    Status Translate(int32_t dx, int32_t dy);
    Status Transform(TGPMatrix* matrix);
    // The graphics supplies the transform and resolution with which the region is measured, so the
    // same region can have other bounds on another graphics.
    Status GetBounds(TGPRectF& rect, TGPGraphics* g);
    Status GetBounds(TGPRect& rect, TGPGraphics* g);
    // Being a GDI object, it is released with DeleteObject and not through a wrapper.
    HRGN GetHRGN(TGPGraphics* g); // owned by the caller
    bool IsEmpty(TGPGraphics* g);
    bool IsInfinite(TGPGraphics* g);
    // Coordinates have to be all float or all integer. A call that mixes 1 and 2.0f, or that
    // passes doubles, fits both forms equally well and does not compile.
    bool IsVisible(float x, float y, TGPGraphics* g = nullptr);
    bool IsVisible(int32_t x, int32_t y, TGPGraphics* g = nullptr);
    bool IsVisible(const TGPPointF& point, TGPGraphics* g = nullptr);
    bool IsVisible(const TGPPoint& point, TGPGraphics* g = nullptr);
    // An area counts as visible as soon as a part of it lies inside the region.
    bool IsVisible(float x, float y, float width, float height, TGPGraphics* g = nullptr);
    bool IsVisible(int32_t x, int32_t y, int32_t width, int32_t height, TGPGraphics* g = nullptr);
    bool IsVisible(const TGPRectF& rect, TGPGraphics* g = nullptr);
    bool IsVisible(const TGPRect& rect, TGPGraphics* g = nullptr);
    bool IsEqual(TGPRegion* region, TGPGraphics* g);
    // The rectangles that make up the region depend on the matrix, so ask for the count with the
    // same matrix that GetRegionScans is then given, and allocate that many elements.
    uint32_t GetRegionScansCount(TGPMatrix* matrix);
    // The count is an output: it receives the number of rectangles and does not tell the platform
    // how large the array is.
    Status GetRegionScans(TGPMatrix* matrix, TGPRectF* rects, int32_t& count);
    Status GetRegionScans(TGPMatrix* matrix, TGPRect* rects, int32_t& count);
    Status GetLastStatus() { return TakeStatus(lastResult); }

protected:
    Status SetStatus(Status status) { return RecordStatus(lastResult, status); }
    // One overload for each kind of operand. The modes match the public set operations, apart from
    // CombineModeReplace, which has no public counterpart in this class.
    Status Combine(const TGPRectF& rect, CombineMode mode);
    Status Combine(const TGPRect& rect, CombineMode mode);
    Status Combine(TGPGraphicsPath* path, CombineMode mode);
    Status Combine(TGPRegion* region, CombineMode mode);

    void* nativeRegion = nullptr;
    Status lastResult = Ok;
};

class TGPGraphicsPath : public TGdiplusBase {
    friend struct TGPHandles;

public:
    // The fill mode decides which enclosed areas are inside. With alternate, an area enclosed
    // twice is a hole; with winding, two outlines running in the same direction leave it filled.
    explicit TGPGraphicsPath(FillMode fillMode = FillModeAlternate);
    // Two parallel arrays of count elements each: types[i] says whether points[i] starts a figure,
    // ends a line or belongs to a curve.
    TGPGraphicsPath(const TGPPointF* points, const uint8_t* types, int32_t count, FillMode fillMode = FillModeAlternate);
    TGPGraphicsPath(const TGPPoint* points, const uint8_t* types, int32_t count, FillMode fillMode = FillModeAlternate);
    explicit TGPGraphicsPath(TGPGraphicsPath* path);
    ~TGPGraphicsPath() override;

    TGPGraphicsPath* Clone();
    // Removes the points and also puts the fill mode back to alternate, so a path used with
    // winding needs SetFillMode again.
    Status Reset();
    FillMode GetFillMode();
    Status SetFillMode(FillMode fillmode);
    // Fills the caller's holder, reusing its arrays when they are large enough; the holder's count
    // always ends as the path's point count.
    Status GetPathData(TPathData& pathData);
    // What is added next begins a figure of its own. Without it, a line or arc is joined to the
    // end of the figure that is still open.
    Status StartFigure();
    // Adds the line back to the figure's start and ends the figure, so its corner there gets a
    // line join where an open one would have two caps.
    Status CloseFigure();
    Status CloseAllFigures();
    // Markers divide the path into sections for later walking through it; they do not alter what
    // is drawn.
    Status SetMarker();
    Status ClearMarkers();
    Status Reverse();
    Status GetLastPoint(TGPPointF& lastPoint);
    // Joins on to an open figure. Adding (0,0)-(10,0) and then (10,10)-(0,10) also produces the
    // side from (10,0) to (10,10).
    Status AddLine(const TGPPointF& pt1, const TGPPointF& pt2);
    Status AddLine(const TGPPoint& pt1, const TGPPoint& pt2);
    Status AddLine(float x1, float y1, float x2, float y2);
    Status AddLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    Status AddLines(const TGPPointF* points, int32_t count);
    Status AddLines(const TGPPoint* points, int32_t count);
    // The rectangle bounds the whole ellipse, of which the arc is a part. Angles are degrees,
    // clockwise from the x axis, and the second is an extent and not an end: start 90 with sweep
    // 45 ends at 135.
    Status AddArc(const TGPRectF& rect, float startAngle, float sweepAngle);
    Status AddArc(const TGPRect& rect, float startAngle, float sweepAngle);
    Status AddArc(float x, float y, float width, float height, float startAngle, float sweepAngle);
    Status AddArc(int32_t x, int32_t y, int32_t width, int32_t height, float startAngle, float sweepAngle);
    // The curve runs from pt1 to pt4; pt2 and pt3 pull it towards them and usually do not lie on
    // it.
    Status AddBezier(const TGPPointF& pt1, const TGPPointF& pt2, const TGPPointF& pt3, const TGPPointF& pt4);
    Status AddBezier(const TGPPoint& pt1, const TGPPoint& pt2, const TGPPoint& pt3, const TGPPoint& pt4);
    Status AddBezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
    Status AddBezier(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4);
    // Each curve starts where the one before it ended, so the count is a multiple of three plus
    // one: 4 points for one curve, 7 for two, 10 for three.
    Status AddBeziers(const TGPPointF* points, int32_t count);
    Status AddBeziers(const TGPPoint* points, int32_t count);
    // A smooth curve through the points themselves. This form uses the platform's default tension;
    // with the forms below, 0 gives straight lines and larger values rounder bends.
    Status AddCurve(const TGPPointF* points, int32_t count);
    Status AddCurve(const TGPPoint* points, int32_t count);
    Status AddCurve(const TGPPointF* points, int32_t count, float tension);
    Status AddCurve(const TGPPoint* points, int32_t count, float tension);
    // Draws part of the curve while the neighbouring points still shape its ends. With 5 points,
    // offset 1 and 2 segments, it runs from points[1] to points[3]. Offset plus segments must stay
    // within count - 1, here 3 within 4.
    Status AddCurve(const TGPPointF* points, int32_t count, int32_t offset, int32_t numberOfSegments, float tension);
    Status AddCurve(const TGPPoint* points, int32_t count, int32_t offset, int32_t numberOfSegments, float tension);
    // Adds a last segment from the final point to the first one, so the first need not be repeated
    // at the end.
    Status AddClosedCurve(const TGPPointF* points, int32_t count);
    Status AddClosedCurve(const TGPPoint* points, int32_t count);
    Status AddClosedCurve(const TGPPointF* points, int32_t count, float tension);
    Status AddClosedCurve(const TGPPoint* points, int32_t count, float tension);
    Status AddRectangle(const TGPRectF& rect);
    Status AddRectangle(const TGPRect& rect);
    Status AddRectangles(const TGPRectF* rects, int32_t count);
    Status AddRectangles(const TGPRect* rects, int32_t count);
    Status AddEllipse(const TGPRectF& rect);
    Status AddEllipse(const TGPRect& rect);
    Status AddEllipse(float x, float y, float width, float height);
    Status AddEllipse(int32_t x, int32_t y, int32_t width, int32_t height);
    // An arc with the two lines from its ends to the ellipse's centre, closed as one figure.
    Status AddPie(const TGPRectF& rect, float startAngle, float sweepAngle);
    Status AddPie(const TGPRect& rect, float startAngle, float sweepAngle);
    Status AddPie(float x, float y, float width, float height, float startAngle, float sweepAngle);
    Status AddPie(int32_t x, int32_t y, int32_t width, int32_t height, float startAngle, float sweepAngle);
    Status AddPolygon(const TGPPointF* points, int32_t count);
    Status AddPolygon(const TGPPoint* points, int32_t count);
    // With connect set, the added path's first figure is joined to this path's last one, provided
    // both are open; otherwise it starts separately.
    Status AddPath(TGPGraphicsPath* addingPath, bool connect);
    // Adds the outlines of the glyphs, which can then be filled, stroked or warped like other
    // shapes. The size is in the path's own units, not in points, and the length follows the rule
    // of TextUnitsToRead.
    Status AddString(const String& text, int32_t length, TGPFontFamily* family, int32_t style, float emSize,
                     const TGPPointF& origin, TGPStringFormat* format);
    Status AddString(const String& text, int32_t length, TGPFontFamily* family, int32_t style, float emSize,
                     const TGPPoint& origin, TGPStringFormat* format);
    Status AddString(const String& text, int32_t length, TGPFontFamily* family, int32_t style, float emSize,
                     const TGPRectF& layoutRect, TGPStringFormat* format);
    Status AddString(const String& text, int32_t length, TGPFontFamily* family, int32_t style, float emSize,
                     const TGPRect& layoutRect, TGPStringFormat* format);
    Status Transform(TGPMatrix* matrix); // a null matrix changes nothing
    // The path itself is not changed: the matrix applies to the measurement only. Passing a pen
    // makes room for the stroke's width, while without one the bounds are those of the bare
    // outline.
    Status GetBounds(TGPRectF& bounds, TGPMatrix* matrix = nullptr, TGPPen* pen = nullptr);
    Status GetBounds(TGPRect& bounds, TGPMatrix* matrix = nullptr, TGPPen* pen = nullptr);
    // Replaces curves by short lines that stray from them by at most about the flatness, so a
    // smaller value gives more points. The matrix, when given, is applied to the path as well.
    Status Flatten(TGPMatrix* matrix = nullptr, float flatness = 0.25f);
    // Turns the path into the outline of the area the pen would cover, so filling it afterwards
    // looks like stroking the former path. The former points are lost; clone first if they are
    // still needed.
    Status Widen(TGPPen* pen, TGPMatrix* matrix = nullptr, float flatness = 0.25f);
    Status Outline(TGPMatrix* matrix = nullptr, float flatness = 0.25f);
    // Bends the path so that srcRect's corners land on destPoints, in the order upper left, upper
    // right, lower left, lower right. The count is 3 or 4; with 3 the last corner follows from the
    // others as in a parallelogram.
    Status Warp(const TGPPointF* destPoints, int32_t count, const TGPRectF& srcRect, TGPMatrix* matrix = nullptr,
                WarpMode warpMode = WarpModePerspective, float flatness = 0.25f);
    // Gives the array length for GetPathTypes and GetPathPoints. Ask again after the path has
    // changed.
    int32_t GetPointCount();
    Status GetPathTypes(uint8_t* types, int32_t count);
    Status GetPathPoints(TGPPointF* points, int32_t count);
    Status GetPathPoints(TGPPoint* points, int32_t count);
    bool IsVisible(const TGPPointF& point, TGPGraphics* g = nullptr);
    bool IsVisible(const TGPPoint& point, TGPGraphics* g = nullptr);
    bool IsVisible(float x, float y, TGPGraphics* g = nullptr);
    bool IsVisible(int32_t x, int32_t y, TGPGraphics* g = nullptr);
    // Tests the stroke and not the inside: the point has to lie where this pen would paint, so a
    // wider pen is easier to hit.
    bool IsOutlineVisible(const TGPPointF& point, TGPPen* pen, TGPGraphics* g = nullptr);
    bool IsOutlineVisible(const TGPPoint& point, TGPPen* pen, TGPGraphics* g = nullptr);
    bool IsOutlineVisible(float x, float y, TGPPen* pen, TGPGraphics* g = nullptr);
    bool IsOutlineVisible(int32_t x, int32_t y, TGPPen* pen, TGPGraphics* g = nullptr);
    Status GetLastStatus() { return TakeStatus(lastResult); }

protected:
    // Pairs a handle with the status of the call that made it. It is protected, so outside callers
    // build a path with the public constructors or Clone.
    TGPGraphicsPath(void* nativePath, Status status);
    Status SetStatus(Status status) { return RecordStatus(lastResult, status); }

    void* nativePath = nullptr;
    Status lastResult = Ok;
};

// ---- Pens, brushes, line caps ---------------------------------------------------------------------------

class TGPBrush : public TGdiplusBase {
    friend struct TGPHandles;

public:
    TGPBrush(); // no platform object: records NotImplemented
    // Keeps both the handle and the outcome of the call that produced it, so a failed creation can
    // still be reported by the new wrapper.
    TGPBrush(void* nativeBrush, Status status);
    ~TGPBrush() override;

    // A plain TGPBrush holding the copy, whatever this brush's class.
    virtual TGPBrush* Clone();
    // Asks the platform object, not the C++ class. It therefore still recognises a hatch or a
    // gradient after Clone has returned it as a plain TGPBrush.
    BrushType GetType(); // -1 when the call fails
    Status GetLastStatus() { return TakeStatus(lastResult); }

protected:
    // Tells the quiet constructor apart from the default one, which records a failure. The
    // descendants' default constructors use it to make a brush that waits for its handle.
    struct EmptyTag {};
    explicit TGPBrush(EmptyTag) {} // an empty descendant: no handle, Ok
    Status SetStatus(Status status) { return RecordStatus(lastResult, status); }

    // The descendants below add no fields of their own, so this handle serves them all and a
    // pointer to one can be passed wherever a TGPBrush is expected.
    void* nativeBrush = nullptr;
    Status lastResult = Ok;
};

class TGPSolidBrush : public TGPBrush {
public:
    // The top byte of the colour is its opacity: 0xFFFF0000 is opaque red and 0x80FF0000 about
    // half transparent. A colour without that byte, such as 0x00FF0000, paints nothing.
    explicit TGPSolidBrush(ARGB color);
    TGPSolidBrush() : TGPBrush(EmptyTag{}) {}
    Status GetColor(ARGB& color);
    Status SetColor(ARGB color);
};

class TGPHatchBrush : public TGPBrush {
public:
    // The foreground draws the pattern's lines and the background the space between, opaque black
    // unless told otherwise. A background with zero opacity leaves the gaps unpainted. There are
    // no setters, so another pattern or colour takes a new brush.
    TGPHatchBrush(HatchStyle hatchStyle, ARGB foreColor, ARGB backColor = 0xFF000000);
    TGPHatchBrush() : TGPBrush(EmptyTag{}) {}
    HatchStyle GetHatchStyle();
    Status GetForegroundColor(ARGB& color);
    Status GetBackgroundColor(ARGB& color);
};

class TGPTextureBrush : public TGPBrush {
public:
    // The image is repeated over the area being filled, and the wrap mode says whether
    // neighbouring tiles are mirrored. With clamp there is a single tile and nothing beyond it.
    explicit TGPTextureBrush(TGPImage* image, WrapMode wrapMode = WrapModeTile);
    // In spite of its name, dstRect selects the part of the image that serves as the tile, so it
    // has to lie within the image.
    TGPTextureBrush(TGPImage* image, WrapMode wrapMode, const TGPRectF& dstRect);
    TGPTextureBrush(TGPImage* image, WrapMode wrapMode, const TGPRect& dstRect);
    TGPTextureBrush(TGPImage* image, const TGPRectF& dstRect, TGPImageAttributes* imageAttributes = nullptr);
    TGPTextureBrush(TGPImage* image, const TGPRect& dstRect, TGPImageAttributes* imageAttributes = nullptr);
    TGPTextureBrush(TGPImage* image, WrapMode wrapMode, float dstX, float dstY, float dstWidth, float dstHeight);
    TGPTextureBrush(TGPImage* image, WrapMode wrapMode, int32_t dstX, int32_t dstY, int32_t dstWidth, int32_t dstHeight);
    TGPTextureBrush() : TGPBrush(EmptyTag{}) {}
    // Moves, scales or turns the texture within the shape; the filled shape keeps its place and
    // size.
    Status SetTransform(TGPMatrix* matrix);
    // Writes into the matrix passed in, which must already hold a platform matrix.
    Status GetTransform(TGPMatrix* matrix);
    Status ResetTransform();
    Status MultiplyTransform(TGPMatrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(float dx, float dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(float sx, float sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(float angle, MatrixOrder order = MatrixOrderPrepend);
    Status SetWrapMode(WrapMode wrapMode);
    WrapMode GetWrapMode();
    TGPImage* GetImage(); // owned by the caller
};

class TGPLinearGradientBrush : public TGPBrush {
public:
    // The first colour lies at point1 and the second at point2, and lines at right angles to their
    // connection have one colour. The points have to differ, or the gradient would have no length.
    TGPLinearGradientBrush(const TGPPointF& point1, const TGPPointF& point2, ARGB color1, ARGB color2);
    TGPLinearGradientBrush(const TGPPoint& point1, const TGPPoint& point2, ARGB color1, ARGB color2);
    // The mode picks the direction across the rectangle, for instance forward diagonal from upper
    // left to lower right. A rectangle without width or height is refused. Shapes reaching beyond
    // it see the gradient start again, because the pattern is tiled.
    TGPLinearGradientBrush(const TGPRectF& rect, ARGB color1, ARGB color2, LinearGradientMode mode);
    TGPLinearGradientBrush(const TGPRect& rect, ARGB color1, ARGB color2, LinearGradientMode mode);
    // The angle is in degrees, clockwise from the x axis. When it is scalable, the direction is
    // adapted to the proportions of the rectangle; otherwise it is used as given.
    TGPLinearGradientBrush(const TGPRectF& rect, ARGB color1, ARGB color2, float angle, bool isAngleScalable = false);
    TGPLinearGradientBrush(const TGPRect& rect, ARGB color1, ARGB color2, float angle, bool isAngleScalable = false);
    TGPLinearGradientBrush() : TGPBrush(EmptyTag{}) {}
    Status SetLinearColors(ARGB color1, ARGB color2);
    Status GetLinearColors(ARGB& color1, ARGB& color2);
    Status GetRectangle(TGPRectF& rect);
    Status GetRectangle(TGPRect& rect);
    Status SetGammaCorrection(bool useGammaCorrection);
    bool GetGammaCorrection();
    int32_t GetBlendCount();
    // Two parallel arrays: at each position along the gradient, the factor is the share of the
    // second colour. Positions rise from 0 to 1. Factors 0, 1, 0 at positions 0, 0.5, 1 give the
    // first colour at both ends and the second in the middle.
    Status SetBlend(const float* blendFactors, const float* blendPositions, int32_t count);
    Status GetBlend(float* blendFactors, float* blendPositions, int32_t count);
    int32_t GetInterpolationColorCount();
    // Replaces the two end colours by a series. The first position has to be 0 and the last 1, so
    // at least two colours are needed.
    Status SetInterpolationColors(const ARGB* presetColors, const float* blendPositions, int32_t count);
    Status GetInterpolationColors(ARGB* presetColors, float* blendPositions, int32_t count);
    // Focus is the position, from 0 to 1, at which the second colour is strongest, and scale says
    // how much of it is reached there. With 0.5 and 1 the middle is purely the second colour; a
    // scale of 0.5 makes it an even mix.
    Status SetBlendBellShape(float focus, float scale = 1.0f);
    // Takes the same parameters as the bell shape, but the colours change at a steady rate on both
    // sides of the focus.
    Status SetBlendTriangularShape(float focus, float scale = 1.0f);
    Status SetTransform(TGPMatrix* matrix);
    Status GetTransform(TGPMatrix* matrix);
    Status ResetTransform();
    Status MultiplyTransform(TGPMatrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(float dx, float dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(float sx, float sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(float angle, MatrixOrder order = MatrixOrderPrepend);
    Status SetWrapMode(WrapMode wrapMode);
    WrapMode GetWrapMode();
};

class TGPPathGradientBrush : public TGPBrush {
public:
    // The points form the boundary, and the colour changes from there towards a centre point. With
    // the default clamp, areas outside the boundary are not painted.
    TGPPathGradientBrush(const TGPPointF* points, int32_t count, WrapMode wrapMode = WrapModeClamp);
    TGPPathGradientBrush(const TGPPoint* points, int32_t count, WrapMode wrapMode = WrapModeClamp);
    explicit TGPPathGradientBrush(TGPGraphicsPath* path);
    TGPPathGradientBrush() : TGPBrush(EmptyTag{}) {}
    Status GetCenterColor(ARGB& color);
    Status SetCenterColor(ARGB color);
    int32_t GetPointCount();
    int32_t GetSurroundColorCount();
    // Count works in both directions: on entry it is the room in the array, on return the number
    // of colours concerned. GetSurroundColorCount tells how much room is needed.
    Status GetSurroundColors(ARGB* colors, int32_t& count);
    // Count is a reference here too, so it takes a variable and not a literal, and its value may
    // differ afterwards. There can be no more colours than boundary points.
    Status SetSurroundColors(const ARGB* colors, int32_t& count);
    Status GetGraphicsPath(TGPGraphicsPath* path);
    Status SetGraphicsPath(TGPGraphicsPath* path);
    Status GetCenterPoint(TGPPointF& point);
    Status GetCenterPoint(TGPPoint& point);
    // Shifts the spot where the centre colour sits, which makes the gradient lopsided; the
    // boundary does not move.
    Status SetCenterPoint(const TGPPointF& point);
    Status SetCenterPoint(const TGPPoint& point);
    Status GetRectangle(TGPRectF& rect);
    Status GetRectangle(TGPRect& rect);
    Status SetGammaCorrection(bool useGammaCorrection);
    bool GetGammaCorrection();
    int32_t GetBlendCount();
    Status GetBlend(float* blendFactors, float* blendPositions, int32_t count);
    // Positions run from the boundary at 0 to the centre point at 1, and a factor is the share of
    // the centre colour. That is the reverse of reading the gradient from its middle outwards.
    Status SetBlend(const float* blendFactors, const float* blendPositions, int32_t count);
    int32_t GetInterpolationColorCount();
    Status SetInterpolationColors(const ARGB* presetColors, const float* blendPositions, int32_t count);
    Status GetInterpolationColors(ARGB* presetColors, float* blendPositions, int32_t count);
    Status SetBlendBellShape(float focus, float scale = 1.0f);
    Status SetBlendTriangularShape(float focus, float scale = 1.0f);
    Status GetTransform(TGPMatrix* matrix);
    Status SetTransform(TGPMatrix* matrix);
    Status ResetTransform();
    Status MultiplyTransform(TGPMatrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(float dx, float dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(float sx, float sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(float angle, MatrixOrder order = MatrixOrderPrepend);
    Status GetFocusScales(float& xScale, float& yScale);
    // Widens the centre colour from a point to a smaller copy of the boundary. With 0.5 and 0.5 it
    // fills an inner shape half as wide and half as high; with 0 and 0 it is a point again.
    Status SetFocusScales(float xScale, float yScale);
    WrapMode GetWrapMode();
    Status SetWrapMode(WrapMode wrapMode);
};

class TGPCustomLineCap : public TGdiplusBase {
    friend struct TGPHandles;

public:
    // The cap's shape comes from a path to fill or a path to stroke, and the other may be null.
    // The base inset is the distance by which the line stops short of the cap.
    TGPCustomLineCap(TGPGraphicsPath* fillPath, TGPGraphicsPath* strokePath, int32_t baseCap = 0, float baseInset = 0);
    // An empty cap with no handle and status Ok, as a target for the pen's custom cap getters.
    TGPCustomLineCap() = default;
    TGPCustomLineCap(void* nativeCap, Status status);
    ~TGPCustomLineCap() override;

    TGPCustomLineCap* Clone(); // null when the status field holds a failure afterwards
    // Caps are passed as plain integers throughout this header, with the platform's own line cap
    // numbers, so the compiler does not notice a wrong one.
    Status SetStrokeCap(int32_t strokeCap);
    Status SetStrokeCaps(int32_t startCap, int32_t endCap);
    // Wine's library exports this flat function only as a stub that aborts the process.
    Status GetStrokeCaps(int32_t& startCap, int32_t& endCap);
    Status SetStrokeJoin(LineJoin lineJoin);
    LineJoin GetStrokeJoin();
    Status SetBaseCap(int32_t baseCap);
    int32_t GetBaseCap();
    Status SetBaseInset(float inset);
    float GetBaseInset();
    // The cap grows with the line: at a scale of 2, a pen 3 wide draws the cap as for a width of
    // 6.
    Status SetWidthScale(float widthScale);
    float GetWidthScale();
    Status GetLastStatus() { return TakeStatus(lastResult); }

protected:
    Status SetStatus(Status status) { return RecordStatus(lastResult, status); }

    void* nativeCap = nullptr;
    Status lastResult = Ok;
};

class TGPPen : public TGdiplusBase {
    friend struct TGPHandles;

public:
    // The width is in world units, so a scale of 2 on the graphics draws a pen of width 3 about 6
    // pixels wide when the page unit is the pixel.
    TGPPen(ARGB color, float width = 1.0f);
    // The stroke is painted with the brush, so lines can have a texture or a gradient. A literal 0
    // as the argument fits a colour and a null brush alike and does not compile.
    TGPPen(TGPBrush* brush, float width = 1.0f);
    TGPPen(void* nativePen, Status status);
    ~TGPPen() override;

    TGPPen* Clone(); // holds the copy's status, also when the copy failed
    Status SetWidth(float width);
    float GetWidth();
    // Sets the two ends of the line and the ends of its dashes in one call; the three setters
    // below change them singly.
    Status SetLineCap(int32_t startCap, int32_t endCap, int32_t dashCap);
    Status SetStartCap(int32_t startCap);
    Status SetEndCap(int32_t endCap);
    Status SetDashCap(int32_t dashCap);
    int32_t GetStartCap();
    int32_t GetEndCap();
    int32_t GetDashCap();
    Status SetLineJoin(LineJoin lineJoin);
    LineJoin GetLineJoin();
    Status SetCustomStartCap(TGPCustomLineCap* customCap);
    Status GetCustomStartCap(TGPCustomLineCap* customCap); // the cap must be created empty
    Status SetCustomEndCap(TGPCustomLineCap* customCap);
    Status GetCustomEndCap(TGPCustomLineCap* customCap);
    // Limits the spike at sharp mitred corners, as a multiple of the pen width. With a limit of 10
    // and a width of 2, a corner longer than 20 is cut off.
    Status SetMiterLimit(float miterLimit);
    float GetMiterLimit();
    // Inset puts the whole stroke inside a closed shape, so a border does not spill over its edge;
    // centred, half the width falls on each side.
    Status SetAlignment(PenAlignment penAlignment);
    PenAlignment GetAlignment();
    // Shapes the pen's tip, not the line's path: scaling by 2 in x alone makes upright strokes
    // twice as wide and leaves level ones as they were.
    Status SetTransform(TGPMatrix* matrix);
    Status GetTransform(TGPMatrix* matrix);
    Status ResetTransform();
    Status MultiplyTransform(TGPMatrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(float dx, float dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(float sx, float sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(float angle, MatrixOrder order = MatrixOrderPrepend);
    // The numbers follow the order of BrushType, so they can be compared with its values.
    int32_t GetPenType(); // 0 solid, 1 hatch, 2 texture, 3 path gradient, 4 linear gradient
    Status SetColor(ARGB color);
    Status SetBrush(TGPBrush* brush);
    // Because that refusal is not recorded, GetLastStatus will not show it; look at the returned
    // status before using the colour.
    Status GetColor(ARGB& color); // WrongState, not recorded, for a pen that is not a solid colour
    TGPBrush* GetBrush(); // owned by the caller; null for an unknown pen type
    DashStyle GetDashStyle();
    Status SetDashStyle(DashStyle dashStyle);
    float GetDashOffset();
    // Where in the pattern the line begins, measured in pen widths like the pattern itself.
    Status SetDashOffset(float dashOffset);
    // Lengths of dash and gap in turn, in multiples of the pen width. With 3, 1 and a pen 2 wide,
    // dashes are 6 long and gaps 2. Entries must be greater than 0. The dash style becomes custom.
    Status SetDashPattern(const float* dashArray, int32_t count);
    int32_t GetDashPatternCount();
    Status GetDashPattern(float* dashArray, int32_t count);
    // Splits the stroke lengthwise into parallel lines. The values are rising fractions of the
    // width, in pairs of start and end: 0, 0.2, 0.8, 1 on a pen 10 wide gives two stripes of 2
    // with a gap of 6 between.
    Status SetCompoundArray(const float* compoundArray, int32_t count);
    int32_t GetCompoundArrayCount();
    Status GetCompoundArray(float* compoundArray, int32_t count);
    Status GetLastStatus() { return TakeStatus(lastResult); }

protected:
    Status SetStatus(Status status) { return RecordStatus(lastResult, status); }

    void* nativePen = nullptr;
    Status lastResult = Ok;
};

// ---- Images, bitmaps, image attributes ---------------------------------------------------------------

class TGPImage : public TGdiplusBase {
    friend struct TGPHandles;

public:
    // The platform keeps the file open while the image exists, so the file cannot be overwritten
    // or deleted until the wrapper is gone.
    explicit TGPImage(const String& filename, bool useEmbeddedColorManagement = false);
    // Pixels may be read long after this call, so the stream and its data have to stay usable for
    // as long as the image does.
    explicit TGPImage(IStream* stream, bool useEmbeddedColorManagement = false);
    TGPImage(void* nativeImage, Status status);
    ~TGPImage() override;

    static TGPImage* FromFile(const String& filename, bool useEmbeddedColorManagement = false);
    static TGPImage* FromStream(IStream* stream, bool useEmbeddedColorManagement = false);
    // A failure here may therefore stem from an earlier operation on this image, and an unread one
    // travels on to the copy.
    TGPImage* Clone(); // holds this image's status field, also after a failed copy
    // The GUID names an installed encoder, not the image format. Saving to the file the image was
    // loaded from fails, because that file is still held open.
    Status Save(const String& filename, const GUID& clsidEncoder, const EncoderParameters* encoderParams = nullptr);
    Status Save(IStream* stream, const GUID& clsidEncoder, const EncoderParameters* encoderParams = nullptr);
    // Part of writing several frames: Save writes the first with a multi-frame parameter, SaveAdd
    // appends the others, and a last SaveAdd with a flush parameter finishes the file.
    Status SaveAdd(const EncoderParameters* encoderParams);
    Status SaveAdd(TGPImage* newImage, const EncoderParameters* encoderParams);
    ImageType GetType();
    Status GetPhysicalDimension(TGPSizeF& size); // 0 by 0 on failure
    Status GetBounds(TGPRectF& srcRect, Unit_& srcUnit);
    uint32_t GetWidth();
    uint32_t GetHeight();
    float GetHorizontalResolution();
    float GetVerticalResolution();
    uint32_t GetFlags();
    Status GetRawFormat(GUID& format);
    int32_t GetPixelFormat();
    // The size is in bytes, header included, not in colours. ColorPalette is of variable length,
    // so allocate that many bytes for GetPalette and pass the same number.
    int32_t GetPaletteSize();
    Status GetPalette(ColorPalette* palette, int32_t size);
    Status SetPalette(const ColorPalette* palette);
    // With both sizes 0 the platform chooses them. The result is a new image that the caller
    // deletes.
    TGPImage* GetThumbnailImage(uint32_t thumbWidth, uint32_t thumbHeight, ImageAbort callback = nullptr,
                                void* callbackData = nullptr);
    // Frames are reached in steps: this count sizes the array for GetFrameDimensionsList, a GUID
    // from that list goes to GetFrameCount, and SelectActiveFrame takes an index from 0 to that
    // count less one.
    uint32_t GetFrameDimensionsCount();
    Status GetFrameDimensionsList(GUID* dimensionIDs, uint32_t count);
    uint32_t GetFrameCount(const GUID& dimensionID);
    Status SelectActiveFrame(const GUID& dimensionID, uint32_t frameIndex);
    // Changes the image itself. A quarter turn exchanges width and height, so values read before
    // it are out of date: 300 by 200 becomes 200 by 300.
    Status RotateFlip(RotateFlipType rotateFlipType);
    uint32_t GetPropertyCount();
    Status GetPropertyIdList(uint32_t numOfProperty, uint32_t* list);
    uint32_t GetPropertyItemSize(uint32_t propId);
    // The buffer holds the record and, behind it, the data its value field points to. It therefore
    // needs the size from GetPropertyItemSize, which exceeds that of the record alone, and the
    // value is valid only as long as the buffer.
    Status GetPropertyItem(uint32_t propId, uint32_t propSize, PropertyItem* buffer);
    Status GetPropertySize(uint32_t& totalBufferSize, uint32_t& numProperties);
    // Takes exactly the two numbers that GetPropertySize returned; adding or removing a property
    // in between makes them stale.
    Status GetAllPropertyItems(uint32_t totalBufferSize, uint32_t numProperties, PropertyItem* allItems);
    Status RemovePropertyItem(uint32_t propId);
    Status SetPropertyItem(const PropertyItem& item);
    uint32_t GetEncoderParameterListSize(const GUID& clsidEncoder);
    // Wine's library exports this flat function only as a stub that aborts the process.
    Status GetEncoderParameterList(const GUID& clsidEncoder, uint32_t size, EncoderParameters* buffer);
    Status GetLastStatus() { return TakeStatus(lastResult); }

protected:
    // Leaves the handle null for a descendant to fill. Being protected, it does not let callers
    // make an image with nothing in it.
    TGPImage() = default;
    Status SetStatus(Status status) { return RecordStatus(lastResult, status); }

    void* nativeImage = nullptr;
    Status lastResult = Ok;
};

class TGPBitmap : public TGPImage {
public:
    explicit TGPBitmap(const String& filename, bool useEmbeddedColorManagement = false);
    explicit TGPBitmap(IStream* stream, bool useEmbeddedColorManagement = false);
    // The pixels stay in the caller's memory, which has to outlive the bitmap. The stride is the
    // distance in bytes between rows and a multiple of 4: five pixels of 3 bytes take 15, so the
    // stride is 16. A negative one describes rows stored bottom up.
    TGPBitmap(int32_t width, int32_t height, int32_t stride, int32_t format, uint8_t* scan0);
    TGPBitmap(int32_t width, int32_t height, int32_t format);
    // The target supplies the resolution for the new bitmap; nothing is copied from it.
    TGPBitmap(int32_t width, int32_t height, TGPGraphics* target);
    TGPBitmap(const BITMAPINFO* gdiBitmapInfo, void* gdiBitmapData);
    // The GDI bitmap must not be selected into a device context during the call, and the caller
    // goes on owning both handles.
    TGPBitmap(HBITMAP hbm, HPALETTE hpal);
    explicit TGPBitmap(HICON hicon);
    TGPBitmap(HINSTANCE hInstance, const String& bitmapName);
    explicit TGPBitmap(void* nativeBitmap);

    static TGPBitmap* FromFile(const String& filename, bool useEmbeddedColorManagement = false);
    static TGPBitmap* FromStream(IStream* stream, bool useEmbeddedColorManagement = false);
    static TGPBitmap* FromBITMAPINFO(const BITMAPINFO* gdiBitmapInfo, void* gdiBitmapData);
    static TGPBitmap* FromHBITMAP(HBITMAP hbm, HPALETTE hpal);
    static TGPBitmap* FromHICON(HICON hicon);
    static TGPBitmap* FromResource(HINSTANCE hInstance, const String& bitmapName);
    // Copies of an area. The integer forms look only at their own call; the float forms also give
    // null after an earlier failure kept in the status field.
    TGPBitmap* Clone(const TGPRect& rect, int32_t format);
    TGPBitmap* Clone(int32_t x, int32_t y, int32_t width, int32_t height, int32_t format);
    TGPBitmap* Clone(const TGPRectF& rect, int32_t format);
    TGPBitmap* Clone(float x, float y, float width, float height, int32_t format);
    // Opens an area for direct access: row y starts at Scan0 + y * Stride, counted from the top of
    // the locked area. UnlockBits has to follow with the same record, since changes may sit in a
    // temporary buffer until then.
    Status LockBits(const TGPRect& rect, uint32_t flags, int32_t format, BitmapData& lockedBitmapData);
    Status UnlockBits(BitmapData& lockedBitmapData);
    // One platform call per pixel; for more than a few of them LockBits is far quicker.
    Status GetPixel(int32_t x, int32_t y, ARGB& color);
    Status SetPixel(int32_t x, int32_t y, ARGB color);
    // Changes the stated resolution and not the pixels: 300 pixels at 150 dpi count as 2 inches
    // wide, at 300 dpi as 1 inch.
    Status SetResolution(float xdpi, float ydpi);
    // A GDI bitmap shows no transparency, so transparent parts are blended with the background
    // colour. The caller releases the result with DeleteObject.
    Status GetHBITMAP(ARGB colorBackground, HBITMAP& hbmReturn);
    // The icon belongs to the caller, who releases it with DestroyIcon.
    Status GetHICON(HICON& hicon);
};

class TGPCachedBitmap : public TGdiplusBase {
    friend struct TGPHandles;

public:
    // Stores the pixels in the form the given graphics' device uses, which makes drawing quick but
    // ties the copy to that device format. After a change of display mode it has to be made again.
    TGPCachedBitmap(TGPBitmap* bitmap, TGPGraphics* graphics);
    ~TGPCachedBitmap() override;
    Status GetLastStatus() { return TakeStatus(lastResult); }

protected:
    void* nativeCachedBitmap = nullptr;
    Status lastResult = Ok;
};

class TGPImageAttributes : public TGdiplusBase {
    friend struct TGPHandles;

public:
    TGPImageAttributes();
    TGPImageAttributes(void* imageAttr, Status status);
    ~TGPImageAttributes() override;

    TGPImageAttributes* Clone();
    // Sets the colour matrix of the category to one that changes nothing, whereas Reset below
    // removes the category's adjustments altogether.
    Status SetToIdentity(ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status Reset(ColorAdjustType type_ = ColorAdjustTypeDefault);
    // A colour is treated as the row (red, green, blue, alpha, 1) and multiplied by the matrix.
    // Starting from the identity, m[3][3] = 0.5 halves the opacity and m[4][0] = 0.2 adds a fifth
    // of full strength to red.
    Status SetColorMatrix(const ColorMatrix& colorMatrix, ColorMatrixFlags mode = ColorMatrixFlagsDefault,
                          ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status ClearColorMatrix(ColorAdjustType type_ = ColorAdjustTypeDefault);
    // With the alternative grey flag, colours whose three components are equal go through
    // grayMatrix and the others through colorMatrix.
    Status SetColorMatrices(const ColorMatrix& colorMatrix, const ColorMatrix& grayMatrix,
                            ColorMatrixFlags mode = ColorMatrixFlagsDefault,
                            ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status ClearColorMatrices(ColorAdjustType type_ = ColorAdjustTypeDefault);
    // Drives each colour component to one of its extremes: with 0.5, values above half become full
    // and those below become 0.
    Status SetThreshold(float threshold, ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status ClearThreshold(ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status SetGamma(float gamma, ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status ClearGamma(ColorAdjustType type_ = ColorAdjustTypeDefault);
    // Switches the category's adjustments off without forgetting them; ClearNoOp brings them back
    // as they were.
    Status SetNoOp(ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status ClearNoOp(ColorAdjustType type_ = ColorAdjustTypeDefault);
    // Makes a colour transparent when its red, green and blue each lie between those of the two
    // limits, so no component of the low colour may exceed that of the high one.
    Status SetColorKey(ARGB colorLow, ARGB colorHigh, ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status ClearColorKey(ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status SetOutputChannel(ColorChannelFlags channelFlags, ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status ClearOutputChannel(ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status SetOutputChannelColorProfile(const String& colorProfileFilename,
                                        ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status ClearOutputChannelColorProfile(ColorAdjustType type_ = ColorAdjustTypeDefault);
    // The size counts entries, not bytes. Each entry replaces one exact colour by another, so
    // shades near oldColor stay as they are.
    Status SetRemapTable(uint32_t mapSize, const ColorMap* map, ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status ClearRemapTable(ColorAdjustType type_ = ColorAdjustTypeDefault);
    Status SetBrushRemapTable(uint32_t mapSize, const ColorMap* map);
    Status ClearBrushRemapTable();
    // Says what lies beyond the image's edges when it is drawn. The colour matters with the clamp
    // mode only, where it fills the space outside.
    Status SetWrapMode(WrapMode wrap, ARGB color = 0xFF000000, bool clamp = false);
    // The palette is both input and output: its colours are replaced by the adjusted ones.
    Status GetAdjustedPalette(ColorPalette* colorPalette, ColorAdjustType colorAdjustType);
    Status GetLastStatus() { return TakeStatus(lastResult); }

protected:
    Status SetStatus(Status status) { return RecordStatus(lastResult, status); }

    void* nativeImageAttr = nullptr;
    Status lastResult = Ok;
};

// ---- String format, fonts --------------------------------------------------------------------------------

class TGPStringFormat : public TGdiplusBase {
    friend struct TGPHandles;

public:
    explicit TGPStringFormat(int32_t formatFlags = 0, LANGID language = LANG_NEUTRAL);
    explicit TGPStringFormat(TGPStringFormat* format);
    ~TGPStringFormat() override;

    // The cached generic formats: owned by the unit, never freed by callers.
    static TGPStringFormat* GenericDefault();
    // Callers share these two objects, so setting a flag or an alignment on one changes it for the
    // others. Clone it and change the clone instead.
    static TGPStringFormat* GenericTypographic();
    TGPStringFormat* Clone(); // null when the copy fails
    Status SetFormatFlags(int32_t flags);
    int32_t GetFormatFlags();
    // Near and far follow the reading direction: near is the left edge for left-to-right text and
    // the right edge for the opposite.
    Status SetAlignment(StringAlignment align);
    StringAlignment GetAlignment();
    Status SetLineAlignment(StringAlignment align);
    StringAlignment GetLineAlignment();
    // Governs the ampersand: for &File, none draws the sign as it is, show underlines the F, and
    // hide drops the sign without underlining.
    Status SetHotkeyPrefix(HotkeyPrefix hotkeyPrefix);
    HotkeyPrefix GetHotkeyPrefix();
    // Each value is the distance from the stop before it, not from the margin. With a first offset
    // of 0 and stops 50, 30, the tabs are at 50 and 80.
    Status SetTabStops(float firstTabOffset, int32_t count, const float* tabStops);
    int32_t GetTabStopCount();
    // Ask GetTabStopCount for the length of the array first. Count comes before the offset here,
    // the other way round from SetTabStops.
    Status GetTabStops(int32_t count, float* firstTabOffset, float* tabStops);
    Status SetDigitSubstitution(LANGID language, StringDigitSubstitute substitute);
    // Language and method are set together by SetDigitSubstitution but read back one at a time.
    LANGID GetDigitSubstitutionLanguage();
    StringDigitSubstitute GetDigitSubstitutionMethod();
    Status SetTrimming(StringTrimming trimming);
    StringTrimming GetTrimming();
    // Marks the stretches of text for which MeasureCharacterRanges reports regions. The platform
    // takes at most 32 of them.
    Status SetMeasurableCharacterRanges(int32_t rangeCount, const CharacterRange* ranges);
    int32_t GetMeasurableCharacterRangeCount();
    Status GetLastStatus() { return TakeStatus(lastError); }

protected:
    TGPStringFormat(void* nativeFormat, Status status);
    Status SetStatus(Status status) { return RecordStatus(lastError, status); }

    void* nativeFormat = nullptr;
    Status lastError = Ok;
};

class TGPFontCollection : public TGdiplusBase {
    friend struct TGPHandles;

public:
    TGPFontCollection() = default; // no operation here gives it a platform object

    int32_t GetFamilyCount();
    // Copies of up to numSought families into the handles of the caller's (empty) wrappers.
    Status GetFamilies(int32_t numSought, const std::vector<TGPFontFamily*>& gpfamilies, int32_t& numFound);
    // Unlike most of the wrappers, this one does not reset the status on reading, so a failure is
    // reported again each time.
    Status GetLastStatus() const { return lastResult; }

protected:
    void* nativeFontCollection = nullptr;
    Status lastResult = Ok;
};

class TGPFontFamily : public TGdiplusBase {
    friend struct TGPHandles;

public:
    // Makes a family without a handle, ready to be filled by TGPFont::GetFamily or by a
    // collection's GetFamilies.
    TGPFontFamily() = default;
    // Without a collection the name is sought among the installed fonts. IsAvailable tells
    // afterwards whether it was found, since the constructor throws nothing for an unknown name.
    explicit TGPFontFamily(const String& name, TGPFontCollection* fontCollection = nullptr);
    TGPFontFamily(void* nativeOrig, Status status);
    ~TGPFontFamily() override;

    // The cached generic families: owned by the unit, never freed by callers.
    static TGPFontFamily* GenericSansSerif();
    static TGPFontFamily* GenericSerif();
    static TGPFontFamily* GenericMonospace();
    // The face name; empty when the platform cannot give it.
    Status GetFamilyName(String& name, LANGID language = LANG_NEUTRAL);
    TGPFontFamily* Clone();
    bool IsAvailable() const { return nativeFamily != nullptr; }
    bool IsStyleAvailable(int32_t style);
    // The four metrics are in the font's design units. Multiply by the font size and divide by the
    // em height: with an em height of 2000 and an ascent of 1800, a 20 pixel font reaches 1800 *
    // 20 / 2000 = 18 pixels above the baseline.
    uint16_t GetEmHeight(int32_t style);
    uint16_t GetCellAscent(int32_t style);
    uint16_t GetCellDescent(int32_t style);
    uint16_t GetLineSpacing(int32_t style);
    Status GetLastStatus() { return TakeStatus(lastResult); }

protected:
    Status SetStatus(Status status) { return RecordStatus(lastResult, status); }

    void* nativeFamily = nullptr;
    Status lastResult = Ok;
};

class TGPFont : public TGdiplusBase {
    friend struct TGPHandles;

public:
    // Uses the font currently selected into the device context. It has to be a TrueType font; GDI+
    // does not take bitmap fonts.
    explicit TGPFont(HDC hdc);
    TGPFont(HDC hdc, const LOGFONTA* logfont);
    TGPFont(HDC hdc, const LOGFONTW* logfont);
    TGPFont(HDC hdc, HFONT hfont);
    // The size is in the unit given, points by default: 12 points are 16 pixels at 96 dpi.
    TGPFont(TGPFontFamily* family, float emSize, int32_t style = 0, Unit_ unit_ = UnitPoint);
    // An unknown family name falls back to the generic sans-serif family.
    TGPFont(const String& familyName, float emSize, int32_t style = 0, Unit_ unit_ = UnitPoint,
            TGPFontCollection* fontCollection = nullptr);
    TGPFont(void* font, Status status);
    ~TGPFont() override;

    // The graphics provides the resolution needed to turn the font's size into the pixel height of
    // the GDI record.
    Status GetLogFontA(TGPGraphics* g, LOGFONTA& logfontA);
    Status GetLogFontW(TGPGraphics* g, LOGFONTW& logfontW);
    TGPFont* Clone();
    bool IsAvailable() const { return nativeFont != nullptr; }
    int32_t GetStyle();
    // Means something only together with GetUnit: 12 may stand for points or for pixels.
    float GetSize();
    Unit_ GetUnit();
    Status GetLastStatus() const { return lastResult; } // not reset by reading
    // The line spacing and not the size of the letters. This form measures for the given graphics,
    // while the next one takes the resolution as a number and answers in pixels.
    float GetHeight(TGPGraphics* graphics);
    float GetHeight(float dpi);
    Status GetFamily(TGPFontFamily* family); // the family must be created empty

protected:
    Status SetStatus(Status status) { return RecordStatus(lastResult, status); }

    void* nativeFont = nullptr;
    Status lastResult = Ok;
};

// ---- Graphics ------------------------------------------------------------------------------------------------

class TGPGraphics : public TGdiplusBase {
    friend struct TGPHandles;

public:
    // Delete the graphics before the device context is released or ended, as it goes on drawing
    // into it.
    explicit TGPGraphics(HDC hdc);
    TGPGraphics(HDC hdc, HANDLE hdevice);
    TGPGraphics(HWND hwnd, bool icm);
    explicit TGPGraphics(TGPImage* image); // a null image leaves the handle null with status Ok
    ~TGPGraphics() override;

    static TGPGraphics* FromHDC(HDC hdc);
    static TGPGraphics* FromHDC(HDC hdc, HANDLE hdevice);
    static TGPGraphics* FromHWND(HWND hwnd, bool icm = false);
    static TGPGraphics* FromImage(TGPImage* image);

    void Flush(FlushIntention intention = FlushIntentionFlush);
    // While the context is out, GDI+ calls on this graphics are refused as busy, so each GetHDC
    // needs its ReleaseHDC before drawing continues.
    HDC GetHDC();
    void ReleaseHDC(HDC hdc);
    // The point at which hatch patterns are anchored. Moving it along with scrolled content keeps
    // the pattern from appearing to shift.
    Status SetRenderingOrigin(int32_t x, int32_t y);
    Status GetRenderingOrigin(int32_t& x, int32_t& y);
    // Source-over blends by opacity; source-copy writes the pixels as they are, so a transparent
    // colour erases what was there.
    Status SetCompositingMode(CompositingMode compositingMode);
    CompositingMode GetCompositingMode();
    Status SetCompositingQuality(int32_t compositingQuality);
    int32_t GetCompositingQuality();
    Status SetTextRenderingHint(TextRenderingHint newMode);
    TextRenderingHint GetTextRenderingHint();
    Status SetTextContrast(uint32_t contrast);
    uint32_t GetTextContrast();
    int32_t GetInterpolationMode(); // -1 when the call fails
    // Interpolation, smoothing and pixel offset are plain integers holding the platform's numbers.
    // The getters' -1 is their failure sign, so do not save it and set it again without a check.
    Status SetInterpolationMode(int32_t interpolationMode);
    int32_t GetSmoothingMode(); // -1 when the call fails
    Status SetSmoothingMode(int32_t smoothingMode);
    int32_t GetPixelOffsetMode(); // -1 when the call fails
    Status SetPixelOffsetMode(int32_t pixelOffsetMode);
    Status SetTransform(TGPMatrix* matrix);
    Status ResetTransform();
    Status MultiplyTransform(TGPMatrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(float dx, float dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(float sx, float sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(float angle, MatrixOrder order = MatrixOrderPrepend);
    Status GetTransform(TGPMatrix* matrix);
    // The page unit turns world coordinates into device ones after the world transform: with
    // UnitInch at 96 dpi one unit is 96 pixels, and a page scale of 0.5 makes it 48. UnitWorld is
    // not accepted.
    Status SetPageUnit(Unit_ unit_);
    Status SetPageScale(float scale);
    Unit_ GetPageUnit();
    float GetPageScale();
    float GetDpiX();
    float GetDpiY();
    // The destination space comes first and the source second. The points are converted in place.
    Status TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace, TGPPointF* pts, int32_t count);
    Status TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace, TGPPoint* pts, int32_t count);
    // Reads the wanted colour from the parameter and overwrites it with the nearest one the device
    // can show.
    Status GetNearestColor(ARGB& color);

    Status DrawLine(TGPPen* pen, float x1, float y1, float x2, float y2);
    Status DrawLine(TGPPen* pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    Status DrawLine(TGPPen* pen, const TGPPointF& pt1, const TGPPointF& pt2);
    Status DrawLine(TGPPen* pen, const TGPPoint& pt1, const TGPPoint& pt2);
    // Draws one connected line: 4 points give 3 segments, and the end is not joined to the start
    // as DrawPolygon does.
    Status DrawLines(TGPPen* pen, const TGPPointF* points, int32_t count);
    Status DrawLines(TGPPen* pen, const TGPPoint* points, int32_t count);
    Status DrawArc(TGPPen* pen, float x, float y, float width, float height, float startAngle, float sweepAngle);
    Status DrawArc(TGPPen* pen, int32_t x, int32_t y, int32_t width, int32_t height, float startAngle, float sweepAngle);
    Status DrawArc(TGPPen* pen, const TGPRectF& rect, float startAngle, float sweepAngle);
    Status DrawArc(TGPPen* pen, const TGPRect& rect, float startAngle, float sweepAngle);
    Status DrawBezier(TGPPen* pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
    Status DrawBezier(TGPPen* pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
                      int32_t y4);
    Status DrawBezier(TGPPen* pen, const TGPPointF& pt1, const TGPPointF& pt2, const TGPPointF& pt3, const TGPPointF& pt4);
    Status DrawBezier(TGPPen* pen, const TGPPoint& pt1, const TGPPoint& pt2, const TGPPoint& pt3, const TGPPoint& pt4);
    Status DrawBeziers(TGPPen* pen, const TGPPointF* points, int32_t count);
    Status DrawBeziers(TGPPen* pen, const TGPPoint* points, int32_t count);
    // A border of width 1 on a rectangle at 0 with width 10 touches columns 0 to 10, one more than
    // FillRectangle covers. To keep a border inside the filled area, pass width and height less 1.
    Status DrawRectangle(TGPPen* pen, const TGPRectF& rect);
    Status DrawRectangle(TGPPen* pen, const TGPRect& rect);
    Status DrawRectangle(TGPPen* pen, float x, float y, float width, float height);
    Status DrawRectangle(TGPPen* pen, int32_t x, int32_t y, int32_t width, int32_t height);
    Status DrawRectangles(TGPPen* pen, const TGPRectF* rects, int32_t count);
    Status DrawRectangles(TGPPen* pen, const TGPRect* rects, int32_t count);
    Status DrawEllipse(TGPPen* pen, const TGPRectF& rect);
    Status DrawEllipse(TGPPen* pen, const TGPRect& rect);
    Status DrawEllipse(TGPPen* pen, float x, float y, float width, float height);
    Status DrawEllipse(TGPPen* pen, int32_t x, int32_t y, int32_t width, int32_t height);
    Status DrawPie(TGPPen* pen, const TGPRectF& rect, float startAngle, float sweepAngle);
    Status DrawPie(TGPPen* pen, const TGPRect& rect, float startAngle, float sweepAngle);
    Status DrawPie(TGPPen* pen, float x, float y, float width, float height, float startAngle, float sweepAngle);
    Status DrawPie(TGPPen* pen, int32_t x, int32_t y, int32_t width, int32_t height, float startAngle, float sweepAngle);
    Status DrawPolygon(TGPPen* pen, const TGPPointF* points, int32_t count);
    Status DrawPolygon(TGPPen* pen, const TGPPoint* points, int32_t count);
    Status DrawPath(TGPPen* pen, TGPGraphicsPath* path);
    Status DrawCurve(TGPPen* pen, const TGPPointF* points, int32_t count);
    Status DrawCurve(TGPPen* pen, const TGPPoint* points, int32_t count);
    Status DrawCurve(TGPPen* pen, const TGPPointF* points, int32_t count, float tension);
    Status DrawCurve(TGPPen* pen, const TGPPoint* points, int32_t count, float tension);
    Status DrawCurve(TGPPen* pen, const TGPPointF* points, int32_t count, int32_t offset, int32_t numberOfSegments,
                     float tension = 0.5f);
    Status DrawCurve(TGPPen* pen, const TGPPoint* points, int32_t count, int32_t offset, int32_t numberOfSegments,
                     float tension = 0.5f);
    Status DrawClosedCurve(TGPPen* pen, const TGPPointF* points, int32_t count);
    Status DrawClosedCurve(TGPPen* pen, const TGPPoint* points, int32_t count);
    Status DrawClosedCurve(TGPPen* pen, const TGPPointF* points, int32_t count, float tension);
    Status DrawClosedCurve(TGPPen* pen, const TGPPoint* points, int32_t count, float tension);
    // Replaces the pixels within the clip, opacity included; it does not blend, so a transparent
    // colour empties a bitmap.
    Status Clear(ARGB color);
    Status FillRectangle(TGPBrush* brush, const TGPRectF& rect);
    Status FillRectangle(TGPBrush* brush, const TGPRect& rect);
    Status FillRectangle(TGPBrush* brush, float x, float y, float width, float height);
    Status FillRectangle(TGPBrush* brush, int32_t x, int32_t y, int32_t width, int32_t height);
    Status FillRectangles(TGPBrush* brush, const TGPRectF* rects, int32_t count);
    Status FillRectangles(TGPBrush* brush, const TGPRect* rects, int32_t count);
    Status FillPolygon(TGPBrush* brush, const TGPPointF* points, int32_t count, FillMode fillMode = FillModeAlternate);
    Status FillPolygon(TGPBrush* brush, const TGPPoint* points, int32_t count, FillMode fillMode = FillModeAlternate);
    Status FillEllipse(TGPBrush* brush, const TGPRectF& rect);
    Status FillEllipse(TGPBrush* brush, const TGPRect& rect);
    Status FillEllipse(TGPBrush* brush, float x, float y, float width, float height);
    Status FillEllipse(TGPBrush* brush, int32_t x, int32_t y, int32_t width, int32_t height);
    Status FillPie(TGPBrush* brush, const TGPRectF& rect, float startAngle, float sweepAngle);
    Status FillPie(TGPBrush* brush, const TGPRect& rect, float startAngle, float sweepAngle);
    Status FillPie(TGPBrush* brush, float x, float y, float width, float height, float startAngle, float sweepAngle);
    Status FillPie(TGPBrush* brush, int32_t x, int32_t y, int32_t width, int32_t height, float startAngle, float sweepAngle);
    // Figures left open are filled as if they were closed. The path's own fill mode decides about
    // overlaps.
    Status FillPath(TGPBrush* brush, TGPGraphicsPath* path);
    Status FillClosedCurve(TGPBrush* brush, const TGPPointF* points, int32_t count);
    Status FillClosedCurve(TGPBrush* brush, const TGPPoint* points, int32_t count);
    Status FillClosedCurve(TGPBrush* brush, const TGPPointF* points, int32_t count, FillMode fillMode, float tension = 0.5f);
    Status FillClosedCurve(TGPBrush* brush, const TGPPoint* points, int32_t count, FillMode fillMode, float tension = 0.5f);
    Status FillRegion(TGPBrush* brush, TGPRegion* region);

    // The whole text, however long.
    Status DrawString(const String& text, TGPFont* font, const TGPRectF& layoutRect, TGPStringFormat* stringFormat,
                      TGPBrush* brush);
    // The first length units of the text; -1, or a length beyond the text, for all of it. So too in
    // the other text operations.
    Status DrawString(const String& text, int32_t length, TGPFont* font, const TGPRectF& layoutRect,
                      TGPStringFormat* stringFormat, TGPBrush* brush);
    Status DrawString(const String& text, int32_t length, TGPFont* font, const TGPPointF& origin, TGPBrush* brush);
    Status DrawString(const String& text, int32_t length, TGPFont* font, const TGPPointF& origin,
                      TGPStringFormat* stringFormat, TGPBrush* brush);
    // The layout rectangle limits the measurement. The two optional outputs tell how many units
    // and lines found room, so text was cut off when the first is smaller than its length.
    Status MeasureString(const String& text, int32_t length, TGPFont* font, const TGPRectF& layoutRect,
                         TGPStringFormat* stringFormat, TGPRectF& boundingBox, int32_t* codepointsFitted = nullptr,
                         int32_t* linesFilled = nullptr);
    Status MeasureString(const String& text, int32_t length, TGPFont* font, const TGPSizeF& layoutRectSize,
                         TGPStringFormat* stringFormat, TGPSizeF& size, int32_t* codepointsFitted = nullptr,
                         int32_t* linesFilled = nullptr);
    Status MeasureString(const String& text, int32_t length, TGPFont* font, const TGPPointF& origin,
                         TGPStringFormat* stringFormat, TGPRectF& boundingBox);
    Status MeasureString(const String& text, int32_t length, TGPFont* font, const TGPRectF& layoutRect,
                         TGPRectF& boundingBox);
    Status MeasureString(const String& text, int32_t length, TGPFont* font, const TGPPointF& origin,
                         TGPRectF& boundingBox);
    // The ranges are those set on the format, one region for each. The vector has to hold at least
    // regionCount existing regions, which receive the results.
    Status MeasureCharacterRanges(const String& text, int32_t length, TGPFont* font, const TGPRectF& layoutRect,
                                  TGPStringFormat* stringFormat, int32_t regionCount,
                                  const std::vector<TGPRegion*>& regions);
    // Takes a bare pointer instead of a String, so the caller answers for the length. The flags
    // decide whether the values are characters or glyph numbers, and positions normally holds one
    // point for each of them.
    Status DrawDriverString(const uint16_t* text, int32_t length, TGPFont* font, TGPBrush* brush,
                            const TGPPointF* positions, int32_t flags, TGPMatrix* matrix);
    Status MeasureDriverString(const uint16_t* text, int32_t length, TGPFont* font, const TGPPointF* positions,
                               int32_t flags, TGPMatrix* matrix, TGPRectF& boundingBox);
    Status DrawCachedBitmap(TGPCachedBitmap* cb, int32_t x, int32_t y);

    // Without a size, the image appears at its physical measure: 300 pixels at 150 dpi are 2
    // inches, hence 192 pixels on a 96 dpi screen. Pass width and height for a fixed size.
    Status DrawImage(TGPImage* image, const TGPPointF& point);
    Status DrawImage(TGPImage* image, const TGPPoint& point);
    Status DrawImage(TGPImage* image, float x, float y);
    Status DrawImage(TGPImage* image, int32_t x, int32_t y);
    Status DrawImage(TGPImage* image, const TGPRectF& rect);
    Status DrawImage(TGPImage* image, const TGPRect& rect);
    Status DrawImage(TGPImage* image, float x, float y, float width, float height);
    Status DrawImage(TGPImage* image, int32_t x, int32_t y, int32_t width, int32_t height);
    // A parallelogram (3 points) or, as the platform also takes, 4 points.
    Status DrawImage(TGPImage* image, const TGPPointF* destPoints, int32_t count);
    Status DrawImage(TGPImage* image, const TGPPoint* destPoints, int32_t count);
    Status DrawImage(TGPImage* image, float x, float y, float srcx, float srcy, float srcwidth, float srcheight,
                     Unit_ srcUnit);
    Status DrawImage(TGPImage* image, int32_t x, int32_t y, int32_t srcx, int32_t srcy, int32_t srcwidth,
                     int32_t srcheight, Unit_ srcUnit);
    // Scales the source part to fill destRect. The callback can break off a long drawing by
    // returning TRUE.
    Status DrawImage(TGPImage* image, const TGPRectF& destRect, float srcx, float srcy, float srcwidth, float srcheight,
                     Unit_ srcUnit, TGPImageAttributes* imageAttributes = nullptr, ImageAbort callback = nullptr,
                     void* callbackData = nullptr);
    Status DrawImage(TGPImage* image, const TGPRect& destRect, int32_t srcx, int32_t srcy, int32_t srcwidth,
                     int32_t srcheight, Unit_ srcUnit, TGPImageAttributes* imageAttributes = nullptr,
                     ImageAbort callback = nullptr, void* callbackData = nullptr);
    Status DrawImage(TGPImage* image, const TGPPointF* destPoints, int32_t count, float srcx, float srcy,
                     float srcwidth, float srcheight, Unit_ srcUnit, TGPImageAttributes* imageAttributes = nullptr,
                     ImageAbort callback = nullptr, void* callbackData = nullptr);
    Status DrawImage(TGPImage* image, const TGPPoint* destPoints, int32_t count, int32_t srcx, int32_t srcy,
                     int32_t srcwidth, int32_t srcheight, Unit_ srcUnit, TGPImageAttributes* imageAttributes = nullptr,
                     ImageAbort callback = nullptr, void* callbackData = nullptr);

    // Takes the clip of another graphics. With the default mode of this group the present clip is
    // discarded; pass intersect to narrow it.
    Status SetClip(TGPGraphics* g, CombineMode combineMode = CombineModeReplace);
    Status SetClip(const TGPRectF& rect, CombineMode combineMode = CombineModeReplace);
    Status SetClip(const TGPRect& rect, CombineMode combineMode = CombineModeReplace);
    Status SetClip(TGPGraphicsPath* path, CombineMode combineMode = CombineModeReplace);
    Status SetClip(TGPRegion* region, CombineMode combineMode = CombineModeReplace);
    Status SetClip(HRGN hRgn, CombineMode combineMode = CombineModeReplace);
    Status IntersectClip(const TGPRectF& rect);
    Status IntersectClip(const TGPRect& rect);
    Status IntersectClip(TGPRegion* region);
    Status ExcludeClip(const TGPRectF& rect);
    Status ExcludeClip(const TGPRect& rect);
    Status ExcludeClip(TGPRegion* region);
    Status ResetClip();
    Status TranslateClip(float dx, float dy);
    Status TranslateClip(int32_t dx, int32_t dy);
    // Fills a region that must already exist, and the clip itself is left alone.
    Status GetClip(TGPRegion* region);
    Status GetClipBounds(TGPRectF& rect);
    Status GetClipBounds(TGPRect& rect);
    bool IsClipEmpty();
    // The clip cut down to what the window or bitmap can show, so it can be empty when the clip is
    // not.
    Status GetVisibleClipBounds(TGPRectF& rect);
    Status GetVisibleClipBounds(TGPRect& rect);
    bool IsVisibleClipEmpty();
    bool IsVisible(float x, float y); // false when the call fails
    bool IsVisible(int32_t x, int32_t y);
    bool IsVisible(const TGPPointF& point);
    bool IsVisible(const TGPPoint& point);
    bool IsVisible(float x, float y, float width, float height); // true when the call fails
    bool IsVisible(int32_t x, int32_t y, int32_t width, int32_t height);
    bool IsVisible(const TGPRectF& rect);
    bool IsVisible(const TGPRect& rect);
    // The number identifies the saved state. Restoring an older state also drops the newer ones:
    // after saving A and then B, Restore(A) makes B unusable.
    uint32_t Save();
    Status Restore(uint32_t gstate);
    // Opens a nested state in which srcrect is mapped on to dstrect: from 100 by 100 to 50 by 50,
    // drawing comes out at half size. Pass the result to EndContainer to return to the outer
    // state.
    uint32_t BeginContainer(const TGPRectF& dstrect, const TGPRectF& srcrect, Unit_ unit_);
    uint32_t BeginContainer(const TGPRect& dstrect, const TGPRect& srcrect, Unit_ unit_);
    uint32_t BeginContainer();
    Status EndContainer(uint32_t state);
    Status AddMetafileComment(const uint8_t* data, uint32_t sizeData);
    Status GetLastStatus() { return TakeStatus(lastResult); }

protected:
    Status SetStatus(Status status) { return RecordStatus(lastResult, status); }

    void* nativeGraphics = nullptr;
    Status lastResult = Ok;
};

// Native handles of wrapper arguments that may be null: a null wrapper passes a null handle.
struct TGPHandles {
    // The overloads take base classes, so a bitmap arrives at the one for TGPImage and a gradient
    // at the one for TGPBrush.
    static void* Of(TGPGraphics* w) { return w ? w->nativeGraphics : nullptr; }
    static void* Of(TGPPen* w) { return w ? w->nativePen : nullptr; }
    static void* Of(TGPBrush* w) { return w ? w->nativeBrush : nullptr; }
    static void* Of(TGPCustomLineCap* w) { return w ? w->nativeCap : nullptr; }
    static void* Of(TGPImage* w) { return w ? w->nativeImage : nullptr; }
    static void* Of(TGPImageAttributes* w) { return w ? w->nativeImageAttr : nullptr; }
    static void* Of(TGPMatrix* w) { return w ? w->nativeMatrix : nullptr; }
    static void* Of(TGPRegion* w) { return w ? w->nativeRegion : nullptr; }
    static void* Of(TGPGraphicsPath* w) { return w ? w->nativePath : nullptr; }
    static void* Of(TGPStringFormat* w) { return w ? w->nativeFormat : nullptr; }
    static void* Of(TGPFontFamily* w) { return w ? w->nativeFamily : nullptr; }
    static void* Of(TGPFont* w) { return w ? w->nativeFont : nullptr; }
    static void* Of(TGPFontCollection* w) { return w ? w->nativeFontCollection : nullptr; }
    static void* Of(TGPCachedBitmap* w) { return w ? w->nativeCachedBitmap : nullptr; }

    // The handle fields that the platform fills for operations handing a new object to a caller's wrapper.
    static void** Slot(TGPBrush* w) { return &w->nativeBrush; }
    // The wrapper must not be null here, unlike with Of. It should also be empty, since a handle
    // written through the slot replaces the old one without releasing it.
    static void** Slot(TGPCustomLineCap* w) { return &w->nativeCap; }
    static void** Slot(TGPFontFamily* w) { return &w->nativeFamily; }

    // Lets an operation of another wrapper put its outcome into the family it fills.
    static Status& LastStatus(TGPFontFamily* w) { return w->lastResult; }
};

// ---- Unit start-up --------------------------------------------------------------------------------------------

// Reference-counted. The first initialisation starts GDI+ when the module is a program rather than a
// library; the last finalisation frees the cached generic objects and shuts GDI+ down again.
// RurGDIPlusApi_Initialize must run first.
void RurGDIPlusClasses_Initialize();
// Frees the cached objects before the shutdown, while their handles can still be released. A call
// without a matching initialisation does nothing.
void RurGDIPlusClasses_Finalize();
// Has to start after RurGDIPlusApiUnit and finish before it, because start-up, shutdown and the
// freeing of the cached objects all call through the bound entries.
inline constexpr TUnitStep RurGDIPlusClassesUnit{"RurGDIPlusClasses", RurGDIPlusClasses_Initialize,
                                                 RurGDIPlusClasses_Finalize};

// Frees the five cached generic families and formats (the finalisation does this); the next request
// makes each anew.
void FreeGenericObjects();

} // namespace RurGDIPlusClasses
