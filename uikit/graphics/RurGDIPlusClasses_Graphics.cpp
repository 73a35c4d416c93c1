// Graphics wrapper: surface state, transforms, clipping and shapes.
#include "RurGDIPlusClasses.h"

namespace RurGDIPlusClasses {

using namespace GdipFunctions;

// Each constructor that makes a native call writes its status straight into lastResult, because a
// constructor has no return value. A failed creation therefore still yields an object, and callers
// have to check the status before drawing.
TGPGraphics::TGPGraphics(HDC hdc) { lastResult = GdipCall(GdipCreateFromHDC, hdc, &nativeGraphics); }

TGPGraphics::TGPGraphics(HDC hdc, HANDLE hdevice)
{
    lastResult = GdipCall(GdipCreateFromHDC2, hdc, hdevice, &nativeGraphics);
}

TGPGraphics::TGPGraphics(HWND hwnd, bool icm)
{
    // The ICM variant creates a surface that applies colour management when drawing to the window,
    // while the plain one does not. Both deliver the handle through the same out pointer.
    lastResult = icm ? GdipCall(GdipCreateFromHWNDICM, hwnd, &nativeGraphics)
                     : GdipCall(GdipCreateFromHWND, hwnd, &nativeGraphics);
}

TGPGraphics::TGPGraphics(TGPImage* image)
{
    // With a null image no native call is made, so nativeGraphics and lastResult keep the values
    // the object started with. Drawing on the resulting graphics changes the pixels of the image
    // itself, so the image must outlive it.
    if (image)
        lastResult = GdipCall(GdipGetImageGraphicsContext, TGPHandles::Of(image), &nativeGraphics);
}

// The native handle belongs to this wrapper and is released here. The status is dropped because no
// object remains to report it. The HDC, window or image behind the surface is left to its own
// owner.
TGPGraphics::~TGPGraphics() { GdipCall(GdipDeleteGraphics, nativeGraphics); }

// The factories return a raw pointer from plain new, so the caller must delete it. A failed native
// creation shows up in the object's status and not as a null return.
TGPGraphics* TGPGraphics::FromHDC(HDC hdc) { return new TGPGraphics(hdc); }
TGPGraphics* TGPGraphics::FromHDC(HDC hdc, HANDLE hdevice) { return new TGPGraphics(hdc, hdevice); }
TGPGraphics* TGPGraphics::FromHWND(HWND hwnd, bool icm) { return new TGPGraphics(hwnd, icm); }
TGPGraphics* TGPGraphics::FromImage(TGPImage* image) { return new TGPGraphics(image); }

// Returns void and does not pass the result to SetStatus, so a failed flush leaves no trace in
// lastResult.
void TGPGraphics::Flush(FlushIntention intention) { GdipCall(GdipFlush, nativeGraphics, intention); }

// Lends out a device context for direct GDI drawing. Until it goes back through ReleaseHDC, GDI+
// treats the graphics as busy and refuses other calls on it, so keep the span between the two
// short and pair them on each exit path.
HDC TGPGraphics::GetHDC()
{
    HDC hdc = nullptr;
    if (SetStatus(GdipCall(GdipGetDC, nativeGraphics, &hdc)) != Ok)
        return nullptr;
    return hdc;
}

// Takes the handle obtained from GetHDC. Do not free that handle with the GDI functions ReleaseDC
// or DeleteDC instead, as GDI+ would still count it as lent out.
void TGPGraphics::ReleaseHDC(HDC hdc) { SetStatus(GdipCall(GdipReleaseDC, nativeGraphics, hdc)); }

Status TGPGraphics::SetRenderingOrigin(int32_t x, int32_t y)
{
    // The origin fixes where dithering and hatch patterns start. Moving it keeps patterns aligned
    // when a scene is drawn in separate pieces.
    return SetStatus(GdipCall(GdipSetRenderingOrigin, nativeGraphics, x, y));
}

Status TGPGraphics::GetRenderingOrigin(int32_t& x, int32_t& y)
{
    return SetStatus(GdipCall(GdipGetRenderingOrigin, nativeGraphics, &x, &y));
}

Status TGPGraphics::SetCompositingMode(CompositingMode compositingMode)
{
    return SetStatus(GdipCall(GdipSetCompositingMode, nativeGraphics, compositingMode));
}

CompositingMode TGPGraphics::GetCompositingMode()
{
    CompositingMode mode = CompositingModeSourceOver;
    // The fallback equals a genuine mode, so the return value alone cannot tell a failure from
    // source-over. Callers that care must look at the status.
    if (SetStatus(GdipCall(GdipGetCompositingMode, nativeGraphics, &mode)) != Ok)
        return CompositingModeSourceOver;
    return mode;
}

Status TGPGraphics::SetCompositingQuality(int32_t compositingQuality)
{
    return SetStatus(GdipCall(GdipSetCompositingQuality, nativeGraphics, compositingQuality));
}

int32_t TGPGraphics::GetCompositingQuality()
{
    int32_t quality = 0;
    // Zero is also the value of the default quality, so here too a failure looks like an ordinary
    // answer.
    if (SetStatus(GdipCall(GdipGetCompositingQuality, nativeGraphics, &quality)) != Ok)
        return 0;
    return quality;
}

Status TGPGraphics::SetTextRenderingHint(TextRenderingHint newMode)
{
    return SetStatus(GdipCall(GdipSetTextRenderingHint, nativeGraphics, newMode));
}

TextRenderingHint TGPGraphics::GetTextRenderingHint()
{
    TextRenderingHint hint = TextRenderingHintSystemDefault;
    if (SetStatus(GdipCall(GdipGetTextRenderingHint, nativeGraphics, &hint)) != Ok)
        return TextRenderingHintSystemDefault;
    return hint;
}

Status TGPGraphics::SetTextContrast(uint32_t contrast) { return SetStatus(GdipCall(GdipSetTextContrast, nativeGraphics, contrast)); }

uint32_t TGPGraphics::GetTextContrast()
{
    uint32_t contrast = 0;
    if (SetStatus(GdipCall(GdipGetTextContrast, nativeGraphics, &contrast)) != Ok)
        return 0;
    return contrast;
}

int32_t TGPGraphics::GetInterpolationMode()
{
    // Minus one is the invalid marker in the GDI+ quality enumerations, so unlike the compositing
    // getters this one reports failure through its return value. Smoothing and pixel offset modes
    // follow the same pattern.
    int32_t mode = -1;
    if (SetStatus(GdipCall(GdipGetInterpolationMode, nativeGraphics, &mode)) != Ok)
        return -1;
    return mode;
}

Status TGPGraphics::SetInterpolationMode(int32_t interpolationMode)
{
    // Modes travel as plain integers and are not range checked here. Do not feed a -1 from a
    // failed getter back in when restoring a saved mode.
    return SetStatus(GdipCall(GdipSetInterpolationMode, nativeGraphics, interpolationMode));
}

int32_t TGPGraphics::GetSmoothingMode()
{
    int32_t mode = -1;
    if (SetStatus(GdipCall(GdipGetSmoothingMode, nativeGraphics, &mode)) != Ok)
        return -1;
    return mode;
}

Status TGPGraphics::SetSmoothingMode(int32_t smoothingMode)
{
    return SetStatus(GdipCall(GdipSetSmoothingMode, nativeGraphics, smoothingMode));
}

int32_t TGPGraphics::GetPixelOffsetMode()
{
    int32_t mode = -1;
    if (SetStatus(GdipCall(GdipGetPixelOffsetMode, nativeGraphics, &mode)) != Ok)
        return -1;
    return mode;
}

Status TGPGraphics::SetPixelOffsetMode(int32_t pixelOffsetMode)
{
    return SetStatus(GdipCall(GdipSetPixelOffsetMode, nativeGraphics, pixelOffsetMode));
}

Status TGPGraphics::SetTransform(TGPMatrix* matrix)
{
    // Replaces the whole world transform, whereas the Multiply, Translate, Scale and Rotate
    // methods combine with what is already set.
    return SetStatus(GdipCall(GdipSetWorldTransform, nativeGraphics, TGPHandles::Of(matrix)));
}

Status TGPGraphics::ResetTransform() { return SetStatus(GdipCall(GdipResetWorldTransform, nativeGraphics)); }

Status TGPGraphics::MultiplyTransform(TGPMatrix* matrix, MatrixOrder order)
{
    return SetStatus(GdipCall(GdipMultiplyWorldTransform, nativeGraphics, TGPHandles::Of(matrix), order));
}

// The order decides which step meets a point first. With a scale of 2 already set and dx = 10,
// prepending moves x = 1 to 11 and then scales it to 22. Appending scales it to 2 first and then
// moves it to 12.
Status TGPGraphics::TranslateTransform(float dx, float dy, MatrixOrder order)
{
    return SetStatus(GdipCall(GdipTranslateWorldTransform, nativeGraphics, dx, dy, order));
}

Status TGPGraphics::ScaleTransform(float sx, float sy, MatrixOrder order)
{
    return SetStatus(GdipCall(GdipScaleWorldTransform, nativeGraphics, sx, sy, order));
}

Status TGPGraphics::RotateTransform(float angle, MatrixOrder order)
{
    // The angle is in degrees. With the default downward y axis a positive angle turns clockwise.
    return SetStatus(GdipCall(GdipRotateWorldTransform, nativeGraphics, angle, order));
}

Status TGPGraphics::GetTransform(TGPMatrix* matrix)
{
    // Writes into a matrix the caller has already created; no new wrapper is allocated. Later
    // changes to that matrix do not affect the graphics until it is passed to SetTransform.
    return SetStatus(GdipCall(GdipGetWorldTransform, nativeGraphics, TGPHandles::Of(matrix)));
}

// Page unit and page scale form the page transform, which is applied after the world transform.
// ResetTransform does not touch either of them.
Status TGPGraphics::SetPageUnit(Unit_ unit_) { return SetStatus(GdipCall(GdipSetPageUnit, nativeGraphics, unit_)); }
Status TGPGraphics::SetPageScale(float scale) { return SetStatus(GdipCall(GdipSetPageScale, nativeGraphics, scale)); }

Unit_ TGPGraphics::GetPageUnit()
{
    Unit_ unit = UnitWorld;
    // UnitWorld is not accepted as a page unit, so getting it back points to a failed call.
    if (SetStatus(GdipCall(GdipGetPageUnit, nativeGraphics, &unit)) != Ok)
        return UnitWorld;
    return unit;
}

float TGPGraphics::GetPageScale()
{
    float scale = 0;
    // A valid page scale is positive, so 0 means failure. Check for it before dividing by the
    // result.
    if (SetStatus(GdipCall(GdipGetPageScale, nativeGraphics, &scale)) != Ok)
        return 0;
    return scale;
}

float TGPGraphics::GetDpiX()
{
    float dpi = 0;
    // As with the page scale, 0 stands for failure and must not reach a division when converting
    // units to pixels.
    if (SetStatus(GdipCall(GdipGetDpiX, nativeGraphics, &dpi)) != Ok)
        return 0;
    return dpi;
}

float TGPGraphics::GetDpiY()
{
    float dpi = 0;
    if (SetStatus(GdipCall(GdipGetDpiY, nativeGraphics, &dpi)) != Ok)
        return 0;
    return dpi;
}

// Converts the points in place, so the caller's array is overwritten and must be copied first if
// the source coordinates are still needed. The count is in points, not in bytes or single
// coordinates.
Status TGPGraphics::TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace, TGPPointF* pts, int32_t count)
{
    return SetStatus(GdipCall(GdipTransformPoints, nativeGraphics, destSpace, srcSpace, pts, count));
}

Status TGPGraphics::TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace, TGPPoint* pts, int32_t count)
{
    return SetStatus(GdipCall(GdipTransformPointsI, nativeGraphics, destSpace, srcSpace, pts, count));
}

// The parameter works both ways: it carries the wanted colour in and receives the closest colour
// the surface can show. Keep a copy if the original is needed.
Status TGPGraphics::GetNearestColor(ARGB& color) { return SetStatus(GdipCall(GdipGetNearestColor, nativeGraphics, &color)); }

// ---- Clipping, visibility, state ----------------------------------------------------------------------------

Status TGPGraphics::SetClip(TGPGraphics* g, CombineMode combineMode)
{
    // Copies the clipping region of another graphics into the combination; g itself is not
    // changed.
    return SetStatus(GdipCall(GdipSetClipGraphics, nativeGraphics, TGPHandles::Of(g), combineMode));
}

Status TGPGraphics::SetClip(const TGPRectF& rect, CombineMode combineMode)
{
    // The rectangle is in world coordinates, so the transform in force at this moment decides
    // where the clip lands. Set the transform before the clip if both are meant to move together.
    return SetStatus(GdipCall(GdipSetClipRect, nativeGraphics, rect.X, rect.Y, rect.Width, rect.Height, combineMode));
}

Status TGPGraphics::SetClip(const TGPRect& rect, CombineMode combineMode)
{
    return SetStatus(GdipCall(GdipSetClipRectI, nativeGraphics, rect.X, rect.Y, rect.Width, rect.Height, combineMode));
}

Status TGPGraphics::SetClip(TGPGraphicsPath* path, CombineMode combineMode)
{
    return SetStatus(GdipCall(GdipSetClipPath, nativeGraphics, TGPHandles::Of(path), combineMode));
}

Status TGPGraphics::SetClip(TGPRegion* region, CombineMode combineMode)
{
    return SetStatus(GdipCall(GdipSetClipRegion, nativeGraphics, TGPHandles::Of(region), combineMode));
}

Status TGPGraphics::SetClip(HRGN hRgn, CombineMode combineMode)
{
    // A GDI region is expressed in device units, so unlike the rectangle and path overloads this
    // one is not affected by the world transform.
    return SetStatus(GdipCall(GdipSetClipHrgn, nativeGraphics, hRgn, combineMode));
}

// The intersect and exclude helpers just fix the combine mode of SetClip. For a clip from x = 0 to
// 100 and a rectangle from 50 to 150, intersecting leaves 50 to 100 and excluding leaves 0 to 50.
Status TGPGraphics::IntersectClip(const TGPRectF& rect) { return SetClip(rect, CombineModeIntersect); }
Status TGPGraphics::IntersectClip(const TGPRect& rect) { return SetClip(rect, CombineModeIntersect); }
Status TGPGraphics::IntersectClip(TGPRegion* region) { return SetClip(region, CombineModeIntersect); }
Status TGPGraphics::ExcludeClip(const TGPRectF& rect) { return SetClip(rect, CombineModeExclude); }
Status TGPGraphics::ExcludeClip(const TGPRect& rect) { return SetClip(rect, CombineModeExclude); }
Status TGPGraphics::ExcludeClip(TGPRegion* region) { return SetClip(region, CombineModeExclude); }
// Makes the clip infinite again. To return to an earlier clip instead, bracket the change with
// Save and Restore.
Status TGPGraphics::ResetClip() { return SetStatus(GdipCall(GdipResetClip, nativeGraphics)); }
Status TGPGraphics::TranslateClip(float dx, float dy) { return SetStatus(GdipCall(GdipTranslateClip, nativeGraphics, dx, dy)); }
Status TGPGraphics::TranslateClip(int32_t dx, int32_t dy) { return SetStatus(GdipCall(GdipTranslateClipI, nativeGraphics, dx, dy)); }
// Overwrites the contents of a region the caller already owns.
Status TGPGraphics::GetClip(TGPRegion* region) { return SetStatus(GdipCall(GdipGetClip, nativeGraphics, TGPHandles::Of(region))); }
Status TGPGraphics::GetClipBounds(TGPRectF& rect) { return SetStatus(GdipCall(GdipGetClipBounds, nativeGraphics, &rect)); }
Status TGPGraphics::GetClipBounds(TGPRect& rect) { return SetStatus(GdipCall(GdipGetClipBoundsI, nativeGraphics, &rect)); }

bool TGPGraphics::IsClipEmpty()
{
    BOOL result = FALSE;
    // False covers both a clip that has some area and a failed query, so only true is a firm
    // answer.
    if (SetStatus(GdipCall(GdipIsClipEmpty, nativeGraphics, &result)) != Ok)
        return false;
    return result;
}

Status TGPGraphics::GetVisibleClipBounds(TGPRectF& rect)
{
    // The visible clip is the clipping region intersected with the bounds of the surface. It stays
    // finite even when no clip has been set, which GetClipBounds does not.
    return SetStatus(GdipCall(GdipGetVisibleClipBounds, nativeGraphics, &rect));
}

Status TGPGraphics::GetVisibleClipBounds(TGPRect& rect)
{
    return SetStatus(GdipCall(GdipGetVisibleClipBoundsI, nativeGraphics, &rect));
}

bool TGPGraphics::IsVisibleClipEmpty()
{
    BOOL result = FALSE;
    if (SetStatus(GdipCall(GdipIsVisibleClipEmpty, nativeGraphics, &result)) != Ok)
        return false;
    return result;
}

bool TGPGraphics::IsVisible(float x, float y)
{
    BOOL result = FALSE;
    // A point counts as not visible when the query fails. The rectangle overloads below choose the
    // opposite default.
    if (SetStatus(GdipCall(GdipIsVisiblePoint, nativeGraphics, x, y, &result)) != Ok)
        return false;
    return result;
}

bool TGPGraphics::IsVisible(int32_t x, int32_t y)
{
    BOOL result = FALSE;
    if (SetStatus(GdipCall(GdipIsVisiblePointI, nativeGraphics, x, y, &result)) != Ok)
        return false;
    return result;
}

bool TGPGraphics::IsVisible(const TGPPointF& point) { return IsVisible(point.X, point.Y); }
bool TGPGraphics::IsVisible(const TGPPoint& point) { return IsVisible(point.X, point.Y); }

bool TGPGraphics::IsVisible(float x, float y, float width, float height)
{
    // Here a failed query answers true. A caller that uses this test to skip drawing will then
    // draw needlessly instead of losing content.
    BOOL result = TRUE;
    if (SetStatus(GdipCall(GdipIsVisibleRect, nativeGraphics, x, y, width, height, &result)) != Ok)
        return true;
    return result;
}

bool TGPGraphics::IsVisible(int32_t x, int32_t y, int32_t width, int32_t height)
{
    BOOL result = TRUE;
    if (SetStatus(GdipCall(GdipIsVisibleRectI, nativeGraphics, x, y, width, height, &result)) != Ok)
        return true;
    return result;
}

bool TGPGraphics::IsVisible(const TGPRectF& rect) { return IsVisible(rect.X, rect.Y, rect.Width, rect.Height); }
bool TGPGraphics::IsVisible(const TGPRect& rect) { return IsVisible(rect.X, rect.Y, rect.Width, rect.Height); }

// Captures transforms, clip and quality settings and returns a token for Restore. Zero means the
// save failed, so do not hand it on.
uint32_t TGPGraphics::Save()
{
    uint32_t state = 0;
    if (SetStatus(GdipCall(GdipSaveGraphics, nativeGraphics, &state)) != Ok)
        return 0;
    return state;
}

// Restoring also discards states saved after the given one. If Save returns A and then B,
// Restore(A) makes B unusable, so nested pairs must unwind from the innermost outwards.
Status TGPGraphics::Restore(uint32_t gstate) { return SetStatus(GdipCall(GdipRestoreGraphics, nativeGraphics, gstate)); }

// Opens a nested drawing state with an extra mapping from srcrect to dstrect. A source of 50 by 50
// and a destination of 100 by 100, both at the origin, place the point (10, 10) at (20, 20). Close
// it by passing the returned token to EndContainer.
uint32_t TGPGraphics::BeginContainer(const TGPRectF& dstrect, const TGPRectF& srcrect, Unit_ unit_)
{
    uint32_t state = 0;
    if (SetStatus(GdipCall(GdipBeginContainer, nativeGraphics, &dstrect, &srcrect, unit_, &state)) != Ok)
        return 0;
    return state;
}

uint32_t TGPGraphics::BeginContainer(const TGPRect& dstrect, const TGPRect& srcrect, Unit_ unit_)
{
    uint32_t state = 0;
    if (SetStatus(GdipCall(GdipBeginContainerI, nativeGraphics, &dstrect, &srcrect, unit_, &state)) != Ok)
        return 0;
    return state;
}

// Opens a container without any rectangle mapping. Inside it the world transform starts as
// identity, on top of the transform that was in force outside.
uint32_t TGPGraphics::BeginContainer()
{
    uint32_t state = 0;
    if (SetStatus(GdipCall(GdipBeginContainer2, nativeGraphics, &state)) != Ok)
        return 0;
    return state;
}

Status TGPGraphics::EndContainer(uint32_t state) { return SetStatus(GdipCall(GdipEndContainer, nativeGraphics, state)); }

Status TGPGraphics::AddMetafileComment(const uint8_t* data, uint32_t sizeData)
{
    // The native call takes the size before the data, the reverse of this method's parameters. The
    // comment has meaning only when the graphics is recording a metafile.
    return SetStatus(GdipCall(GdipComment, nativeGraphics, sizeData, data));
}

} // namespace RurGDIPlusClasses
