// Brush wrappers.
#include "RurGDIPlusClasses.h"

#include <algorithm>
#include <memory>
#include <new>

namespace RurGDIPlusClasses {

using namespace GdipFunctions;

// ---- TGPBrush -------------------------------------------------------------------------------------------

TGPBrush::TGPBrush() : lastResult(NotImplemented) {}
// Adopts an existing GDI+ handle together with the status of the call that produced it. Clone uses
// it to wrap a copied brush; the handle must not be deleted elsewhere, because the destructor
// releases it.
TGPBrush::TGPBrush(void* nativeBrush, Status status) : nativeBrush(nativeBrush), lastResult(status) {}
// Deletes the handle whichever derived constructor stored it, so the subclasses need no cleanup
// for nativeBrush. Two wrappers must not hold the same handle, or it would be deleted twice.
TGPBrush::~TGPBrush() { GdipCall(GdipDeleteBrush, nativeBrush); }

// Duplicates the native brush and wraps the copy in a plain TGPBrush, even when called on a solid,
// hatch, texture or gradient brush, so the result cannot be downcast to the subclass. GetType
// still tells the kinds apart. The caller owns the returned object and must allow for null.
TGPBrush* TGPBrush::Clone()
{
    void* copy = nullptr;
    SetStatus(GdipCall(GdipCloneBrush, nativeBrush, &copy));
    // The copy's status goes into the new wrapper, so a failed clone still yields an object, and
    // the failure shows in its lastResult rather than as a null pointer.
    auto* result = new (std::nothrow) TGPBrush(copy, lastResult);
    // The nothrow allocation reports failure as null. No wrapper then exists to own the native
    // copy, so it is deleted here to avoid a leak.
    if (!result)
        GdipCall(GdipDeleteBrush, copy);
    return result;
}

BrushType TGPBrush::GetType()
{
    // Starts at -1, which is not a GDI+ brush type, so a call that fails without writing its
    // output cannot be mistaken for a real kind of brush.
    BrushType type = static_cast<BrushType>(-1);
    SetStatus(GdipCall(GdipGetBrushType, nativeBrush, &type));
    return type;
}

// ---- TGPSolidBrush, TGPHatchBrush -----------------------------------------------------------------------

TGPSolidBrush::TGPSolidBrush(ARGB color) { lastResult = GdipCall(GdipCreateSolidFill, color, &nativeBrush); }

// The colour is written straight into the caller's variable, so its content is meaningful only
// when the returned status is Ok.
Status TGPSolidBrush::GetColor(ARGB& color)
{
    SetStatus(GdipCall(GdipGetSolidFillColor, nativeBrush, &color));
    return lastResult;
}

Status TGPSolidBrush::SetColor(ARGB color) { return SetStatus(GdipCall(GdipSetSolidFillColor, nativeBrush, color)); }

TGPHatchBrush::TGPHatchBrush(HatchStyle hatchStyle, ARGB foreColor, ARGB backColor)
{
    // Constructors assign lastResult directly, replacing the NotImplemented set by the base
    // constructor. A failed creation throws nothing here; callers learn of it from the status.
    lastResult = GdipCall(GdipCreateHatchBrush, hatchStyle, foreColor, backColor, &nativeBrush);
}

HatchStyle TGPHatchBrush::GetHatchStyle()
{
    // This initial value is also what comes back if the call fails without writing, so a
    // horizontal result alone does not prove success; the status does.
    HatchStyle style = HatchStyleHorizontal;
    SetStatus(GdipCall(GdipGetHatchStyle, nativeBrush, &style));
    return style;
}

Status TGPHatchBrush::GetForegroundColor(ARGB& color)
{
    return SetStatus(GdipCall(GdipGetHatchForegroundColor, nativeBrush, &color));
}

Status TGPHatchBrush::GetBackgroundColor(ARGB& color)
{
    return SetStatus(GdipCall(GdipGetHatchBackgroundColor, nativeBrush, &color));
}

// ---- TGPTextureBrush ------------------------------------------------------------------------------------

TGPTextureBrush::TGPTextureBrush(TGPImage* image, WrapMode wrapMode)
{
    lastResult = GdipCall(GdipCreateTexture, TGPHandles::Of(image), wrapMode, &nativeBrush);
}

// Delegates to the overload taking four separate coordinates. The type of the rectangle's members
// selects the float version, which ends in GdipCreateTexture2.
TGPTextureBrush::TGPTextureBrush(TGPImage* image, WrapMode wrapMode, const TGPRectF& dstRect)
    : TGPTextureBrush(image, wrapMode, dstRect.X, dstRect.Y, dstRect.Width, dstRect.Height)
{
}

// The integer members select the int32_t overload here, and so GdipCreateTexture2I. Changing the
// member types would silently change which native function is called.
TGPTextureBrush::TGPTextureBrush(TGPImage* image, WrapMode wrapMode, const TGPRect& dstRect)
    : TGPTextureBrush(image, wrapMode, dstRect.X, dstRect.Y, dstRect.Width, dstRect.Height)
{
}

// No wrap mode is passed on this route, unlike the other texture constructors. SetWrapMode can
// change it once the brush exists.
TGPTextureBrush::TGPTextureBrush(TGPImage* image, const TGPRectF& dstRect, TGPImageAttributes* imageAttributes)
{
    lastResult = GdipCall(GdipCreateTextureIA, TGPHandles::Of(image), TGPHandles::Of(imageAttributes), dstRect.X,
                          dstRect.Y, dstRect.Width, dstRect.Height, &nativeBrush);
}

TGPTextureBrush::TGPTextureBrush(TGPImage* image, const TGPRect& dstRect, TGPImageAttributes* imageAttributes)
{
    lastResult = GdipCall(GdipCreateTextureIAI, TGPHandles::Of(image), TGPHandles::Of(imageAttributes), dstRect.X,
                          dstRect.Y, dstRect.Width, dstRect.Height, &nativeBrush);
}

// Despite the dst names, the four values select the part of the image that is used as the tile.
// For example, 16, 0, 16, 16 on a 32 by 16 image tiles only its right half.
TGPTextureBrush::TGPTextureBrush(TGPImage* image, WrapMode wrapMode, float dstX, float dstY, float dstWidth,
                                 float dstHeight)
{
    lastResult = GdipCall(GdipCreateTexture2, TGPHandles::Of(image), wrapMode, dstX, dstY, dstWidth, dstHeight, &nativeBrush);
}

TGPTextureBrush::TGPTextureBrush(TGPImage* image, WrapMode wrapMode, int32_t dstX, int32_t dstY, int32_t dstWidth,
                                 int32_t dstHeight)
{
    lastResult =
        GdipCall(GdipCreateTexture2I, TGPHandles::Of(image), wrapMode, dstX, dstY, dstWidth, dstHeight, &nativeBrush);
}

Status TGPTextureBrush::SetTransform(TGPMatrix* matrix)
{
    return SetStatus(GdipCall(GdipSetTextureTransform, nativeBrush, TGPHandles::Of(matrix)));
}

// Fills a matrix object the caller has already created; no new matrix is allocated here.
Status TGPTextureBrush::GetTransform(TGPMatrix* matrix)
{
    return SetStatus(GdipCall(GdipGetTextureTransform, nativeBrush, TGPHandles::Of(matrix)));
}

Status TGPTextureBrush::ResetTransform() { return SetStatus(GdipCall(GdipResetTextureTransform, nativeBrush)); }

// The order argument decides which transform acts first: prepend applies the new matrix before the
// existing one, append applies it afterwards. The translate, scale and rotate methods follow the
// same rule.
Status TGPTextureBrush::MultiplyTransform(TGPMatrix* matrix, MatrixOrder order)
{
    return SetStatus(GdipCall(GdipMultiplyTextureTransform, nativeBrush, TGPHandles::Of(matrix), order));
}

// Order changes the result. With an existing scale of 2, translating by dx 10 maps x = 1 to (1 +
// 10) * 2 = 22 when prepended, but to 1 * 2 + 10 = 12 when appended.
Status TGPTextureBrush::TranslateTransform(float dx, float dy, MatrixOrder order)
{
    return SetStatus(GdipCall(GdipTranslateTextureTransform, nativeBrush, dx, dy, order));
}

Status TGPTextureBrush::ScaleTransform(float sx, float sy, MatrixOrder order)
{
    return SetStatus(GdipCall(GdipScaleTextureTransform, nativeBrush, sx, sy, order));
}

// GDI+ takes the angle in degrees, not radians.
Status TGPTextureBrush::RotateTransform(float angle, MatrixOrder order)
{
    return SetStatus(GdipCall(GdipRotateTextureTransform, nativeBrush, angle, order));
}

Status TGPTextureBrush::SetWrapMode(WrapMode wrapMode) { return SetStatus(GdipCall(GdipSetTextureWrapMode, nativeBrush, wrapMode)); }

WrapMode TGPTextureBrush::GetWrapMode()
{
    WrapMode mode = WrapModeTile;
    // On failure the fixed default is returned whatever the call left in mode. WrapModeTile is
    // also a valid answer, so callers that care must look at the status.
    if (SetStatus(GdipCall(GdipGetTextureWrapMode, nativeBrush, &mode)) != Ok)
        return WrapModeTile;
    return mode;
}

// Returns a new TGPImage around the handle obtained from the brush, and the caller must delete it.
// As in Clone, a native failure still gives an object that carries the failing status.
TGPImage* TGPTextureBrush::GetImage()
{
    void* image = nullptr;
    SetStatus(GdipCall(GdipGetTextureImage, nativeBrush, &image));
    auto* result = new (std::nothrow) TGPImage(image, lastResult);
    // Without a wrapper nobody would own the image handle, so it is disposed of before null is
    // returned.
    if (!result)
        GdipCall(GdipDisposeImage, image);
    return result;
}

// ---- TGPLinearGradientBrush -----------------------------------------------------------------------------

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPPointF& point1, const TGPPointF& point2, ARGB color1,
                                               ARGB color2)
{
    // Each linear gradient constructor passes WrapModeTile, since none takes a wrap mode. Use
    // SetWrapMode afterwards for another one.
    lastResult = GdipCall(GdipCreateLineBrush, &point1, &point2, color1, color2, WrapModeTile, &nativeBrush);
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPPoint& point1, const TGPPoint& point2, ARGB color1, ARGB color2)
{
    lastResult = GdipCall(GdipCreateLineBrushI, &point1, &point2, color1, color2, WrapModeTile, &nativeBrush);
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRectF& rect, ARGB color1, ARGB color2, LinearGradientMode mode)
{
    lastResult = GdipCall(GdipCreateLineBrushFromRect, &rect, color1, color2, mode, WrapModeTile, &nativeBrush);
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRect& rect, ARGB color1, ARGB color2, LinearGradientMode mode)
{
    lastResult = GdipCall(GdipCreateLineBrushFromRectI, &rect, color1, color2, mode, WrapModeTile, &nativeBrush);
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRectF& rect, ARGB color1, ARGB color2, float angle,
                                               bool isAngleScalable)
{
    // The flat API expects the integer type BOOL, so the C++ bool is converted explicitly.
    lastResult = GdipCall(GdipCreateLineBrushFromRectWithAngle, &rect, color1, color2, angle, BOOL(isAngleScalable),
                          WrapModeTile, &nativeBrush);
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRect& rect, ARGB color1, ARGB color2, float angle,
                                               bool isAngleScalable)
{
    lastResult = GdipCall(GdipCreateLineBrushFromRectWithAngleI, &rect, color1, color2, angle, BOOL(isAngleScalable),
                          WrapModeTile, &nativeBrush);
}

Status TGPLinearGradientBrush::SetLinearColors(ARGB color1, ARGB color2)
{
    return SetStatus(GdipCall(GdipSetLineColors, nativeBrush, color1, color2));
}

Status TGPLinearGradientBrush::GetLinearColors(ARGB& color1, ARGB& color2)
{
    // The native call writes two adjacent ARGB values through one pointer. The caller's two
    // references need not be neighbours in memory, so a local array receives the pair.
    ARGB colors[2] = {};
    SetStatus(GdipCall(GdipGetLineColors, nativeBrush, &colors[0]));
    // The outputs are assigned only on success, so after a failure color1 and color2 keep the
    // values the caller gave them.
    if (lastResult == Ok) {
        color1 = colors[0];
        color2 = colors[1];
    }
    return lastResult;
}

Status TGPLinearGradientBrush::GetRectangle(TGPRectF& rect) { return SetStatus(GdipCall(GdipGetLineRect, nativeBrush, &rect)); }
Status TGPLinearGradientBrush::GetRectangle(TGPRect& rect) { return SetStatus(GdipCall(GdipGetLineRectI, nativeBrush, &rect)); }

Status TGPLinearGradientBrush::SetGammaCorrection(bool useGammaCorrection)
{
    return SetStatus(GdipCall(GdipSetLineGammaCorrection, nativeBrush, BOOL(useGammaCorrection)));
}

bool TGPLinearGradientBrush::GetGammaCorrection()
{
    // GDI+ writes a full BOOL, which is wider than a C++ bool, so a bool's address must not be
    // passed instead. FALSE is also the answer when the call fails without writing.
    BOOL result = FALSE;
    SetStatus(GdipCall(GdipGetLineGammaCorrection, nativeBrush, &result));
    return result;
}

// Gives the number of entries to allocate for both arrays before GetBlend. Zero also stands for a
// failed query.
int32_t TGPLinearGradientBrush::GetBlendCount()
{
    int32_t count = 0;
    if (SetStatus(GdipCall(GdipGetLineBlendCount, nativeBrush, &count)) != Ok)
        return 0;
    return count;
}

// The arrays run in parallel: each factor is the share of the end colour at the matching position,
// from 0 to 1 along the gradient. Factors 0, 1, 0 at positions 0, 0.5, 1 with count 3 give color1
// at both ends and color2 in the middle.
Status TGPLinearGradientBrush::SetBlend(const float* blendFactors, const float* blendPositions, int32_t count)
{
    return SetStatus(GdipCall(GdipSetLineBlend, nativeBrush, blendFactors, blendPositions, count));
}

Status TGPLinearGradientBrush::GetBlend(float* blendFactors, float* blendPositions, int32_t count)
{
    // Unusable arguments are turned away before GDI+ is called, but still go through SetStatus, so
    // the caller sees them in the same way as a native failure.
    if (count <= 0 || !blendFactors || !blendPositions)
        return SetStatus(InvalidParameter);
    return SetStatus(GdipCall(GdipGetLineBlend, nativeBrush, blendFactors, blendPositions, count));
}

int32_t TGPLinearGradientBrush::GetInterpolationColorCount()
{
    int32_t count = 0;
    if (SetStatus(GdipCall(GdipGetLinePresetBlendCount, nativeBrush, &count)) != Ok)
        return 0;
    return count;
}

// Sets a gradient of several colours, pairing each colour with a position from 0 to 1. Red, green,
// blue at 0, 0.25, 1 reaches green a quarter of the way along. Both arrays must hold count
// entries.
Status TGPLinearGradientBrush::SetInterpolationColors(const ARGB* presetColors, const float* blendPositions,
                                                      int32_t count)
{
    if (count <= 0)
        return SetStatus(InvalidParameter);
    return SetStatus(GdipCall(GdipSetLinePresetBlend, nativeBrush, presetColors, blendPositions, count));
}

// Both buffers must have room for count entries; GetInterpolationColorCount supplies the number to
// use.
Status TGPLinearGradientBrush::GetInterpolationColors(ARGB* presetColors, float* blendPositions, int32_t count)
{
    if (count <= 0)
        return SetStatus(InvalidParameter);
    return SetStatus(GdipCall(GdipGetLinePresetBlend, nativeBrush, presetColors, blendPositions, count));
}

// Builds a bell-shaped falloff: focus is the position of the peak and scale the share of the end
// colour there. Focus 0.5 with scale 1 puts pure color2 in the middle and fades to color1 at both
// ends.
Status TGPLinearGradientBrush::SetBlendBellShape(float focus, float scale)
{
    return SetStatus(GdipCall(GdipSetLineSigmaBlend, nativeBrush, focus, scale));
}

// Same parameters as the bell shape, but with straight ramps. With focus 0.25 and scale 0.8 the
// blend factor climbs from 0 to 0.8 at position 0.25, passing 0.4 at 0.125, then falls back to 0
// at position 1.
Status TGPLinearGradientBrush::SetBlendTriangularShape(float focus, float scale)
{
    return SetStatus(GdipCall(GdipSetLineLinearBlend, nativeBrush, focus, scale));
}

Status TGPLinearGradientBrush::SetTransform(TGPMatrix* matrix)
{
    return SetStatus(GdipCall(GdipSetLineTransform, nativeBrush, TGPHandles::Of(matrix)));
}

Status TGPLinearGradientBrush::GetTransform(TGPMatrix* matrix)
{
    return SetStatus(GdipCall(GdipGetLineTransform, nativeBrush, TGPHandles::Of(matrix)));
}

Status TGPLinearGradientBrush::ResetTransform() { return SetStatus(GdipCall(GdipResetLineTransform, nativeBrush)); }

Status TGPLinearGradientBrush::MultiplyTransform(TGPMatrix* matrix, MatrixOrder order)
{
    return SetStatus(GdipCall(GdipMultiplyLineTransform, nativeBrush, TGPHandles::Of(matrix), order));
}

Status TGPLinearGradientBrush::TranslateTransform(float dx, float dy, MatrixOrder order)
{
    return SetStatus(GdipCall(GdipTranslateLineTransform, nativeBrush, dx, dy, order));
}

Status TGPLinearGradientBrush::ScaleTransform(float sx, float sy, MatrixOrder order)
{
    return SetStatus(GdipCall(GdipScaleLineTransform, nativeBrush, sx, sy, order));
}

Status TGPLinearGradientBrush::RotateTransform(float angle, MatrixOrder order)
{
    return SetStatus(GdipCall(GdipRotateLineTransform, nativeBrush, angle, order));
}

Status TGPLinearGradientBrush::SetWrapMode(WrapMode wrapMode) { return SetStatus(GdipCall(GdipSetLineWrapMode, nativeBrush, wrapMode)); }

WrapMode TGPLinearGradientBrush::GetWrapMode()
{
    WrapMode mode = WrapModeTile;
    if (SetStatus(GdipCall(GdipGetLineWrapMode, nativeBrush, &mode)) != Ok)
        return WrapModeTile;
    return mode;
}

// ---- TGPPathGradientBrush -------------------------------------------------------------------------------

TGPPathGradientBrush::TGPPathGradientBrush(const TGPPointF* points, int32_t count, WrapMode wrapMode)
{
    // The points describe the boundary the gradient fills, and the array must hold at least count
    // of them. Their number later limits how many surround colours can be set.
    lastResult = GdipCall(GdipCreatePathGradient, points, count, wrapMode, &nativeBrush);
}

TGPPathGradientBrush::TGPPathGradientBrush(const TGPPoint* points, int32_t count, WrapMode wrapMode)
{
    lastResult = GdipCall(GdipCreatePathGradientI, points, count, wrapMode, &nativeBrush);
}

TGPPathGradientBrush::TGPPathGradientBrush(TGPGraphicsPath* path)
{
    lastResult = GdipCall(GdipCreatePathGradientFromPath, TGPHandles::Of(path), &nativeBrush);
}

Status TGPPathGradientBrush::GetCenterColor(ARGB& color)
{
    SetStatus(GdipCall(GdipGetPathGradientCenterColor, nativeBrush, &color));
    return lastResult;
}

Status TGPPathGradientBrush::SetCenterColor(ARGB color)
{
    SetStatus(GdipCall(GdipSetPathGradientCenterColor, nativeBrush, color));
    return lastResult;
}

// Besides serving callers, this is the upper bound used by SetSurroundColors. The zero returned on
// failure makes that method refuse the request.
int32_t TGPPathGradientBrush::GetPointCount()
{
    int32_t count = 0;
    if (SetStatus(GdipCall(GdipGetPathGradientPointCount, nativeBrush, &count)) != Ok)
        return 0;
    return count;
}

int32_t TGPPathGradientBrush::GetSurroundColorCount()
{
    int32_t count = 0;
    if (SetStatus(GdipCall(GdipGetPathGradientSurroundColorCount, nativeBrush, &count)) != Ok)
        return 0;
    return count;
}

// count works in both directions: on entry it is the capacity of colors, on success it becomes the
// number written. On any error it is left unchanged, so the caller can still rely on it as the
// capacity.
Status TGPPathGradientBrush::GetSurroundColors(ARGB* colors, int32_t& count)
{
    if (!colors)
        return SetStatus(InvalidParameter);
    // The native count is queried directly rather than through GetSurroundColorCount, whose zero
    // on failure would hide the real error behind InsufficientBuffer.
    int32_t available = 0;
    SetStatus(GdipCall(GdipGetPathGradientSurroundColorCount, nativeBrush, &available));
    if (lastResult != Ok)
        return lastResult;
    // With 4 colours available, a count of 3 is refused and nothing is written, while a count of
    // 10 is accepted. A brush reporting no colours takes this exit too.
    if (count < available || available <= 0)
        return SetStatus(InsufficientBuffer);
    // GDI+ is given the available number, not the caller's possibly larger capacity, and may
    // update it. A local variable keeps that update away from count until the call has succeeded.
    int32_t filled = available;
    SetStatus(GdipCall(GdipGetPathGradientSurroundColorsWithCount, nativeBrush, colors, &filled));
    if (lastResult == Ok)
        count = filled;
    return lastResult;
}

// Assigns colours to the boundary points. count is the number supplied and, on success, becomes
// the number GDI+ reports back; after an error it is unchanged.
Status TGPPathGradientBrush::SetSurroundColors(const ARGB* colors, int32_t& count)
{
    if (!colors)
        return SetStatus(InvalidParameter);
    int32_t points = GetPointCount();
    // There may be fewer colours than boundary points but not more: with 4 points, 5 colours are
    // refused and 2 are passed on. If the point query itself failed, points is 0 and the caller
    // receives InvalidParameter.
    if (count > points || points <= 0)
        return SetStatus(InvalidParameter);
    // The native function takes the count by pointer and can overwrite it, so it works on a copy.
    int32_t taken = count;
    SetStatus(GdipCall(GdipSetPathGradientSurroundColorsWithCount, nativeBrush, colors, &taken));
    if (lastResult == Ok)
        count = taken;
    return lastResult;
}

// The caller supplies the path object that receives the boundary; a null one is rejected before
// its handle is looked up.
Status TGPPathGradientBrush::GetGraphicsPath(TGPGraphicsPath* path)
{
    if (!path)
        return SetStatus(InvalidParameter);
    return SetStatus(GdipCall(GdipGetPathGradientPath, nativeBrush, TGPHandles::Of(path)));
}

Status TGPPathGradientBrush::SetGraphicsPath(TGPGraphicsPath* path)
{
    if (!path)
        return SetStatus(InvalidParameter);
    return SetStatus(GdipCall(GdipSetPathGradientPath, nativeBrush, TGPHandles::Of(path)));
}

Status TGPPathGradientBrush::GetCenterPoint(TGPPointF& point)
{
    return SetStatus(GdipCall(GdipGetPathGradientCenterPoint, nativeBrush, &point));
}

Status TGPPathGradientBrush::GetCenterPoint(TGPPoint& point)
{
    return SetStatus(GdipCall(GdipGetPathGradientCenterPointI, nativeBrush, &point));
}

Status TGPPathGradientBrush::SetCenterPoint(const TGPPointF& point)
{
    return SetStatus(GdipCall(GdipSetPathGradientCenterPoint, nativeBrush, &point));
}

Status TGPPathGradientBrush::SetCenterPoint(const TGPPoint& point)
{
    return SetStatus(GdipCall(GdipSetPathGradientCenterPointI, nativeBrush, &point));
}

Status TGPPathGradientBrush::GetRectangle(TGPRectF& rect) { return SetStatus(GdipCall(GdipGetPathGradientRect, nativeBrush, &rect)); }
Status TGPPathGradientBrush::GetRectangle(TGPRect& rect) { return SetStatus(GdipCall(GdipGetPathGradientRectI, nativeBrush, &rect)); }

Status TGPPathGradientBrush::SetGammaCorrection(bool useGammaCorrection)
{
    return SetStatus(GdipCall(GdipSetPathGradientGammaCorrection, nativeBrush, BOOL(useGammaCorrection)));
}

bool TGPPathGradientBrush::GetGammaCorrection()
{
    // Uses a BOOL for the same reason as the linear gradient version: the native side writes the
    // wider type.
    BOOL result = FALSE;
    SetStatus(GdipCall(GdipGetPathGradientGammaCorrection, nativeBrush, &result));
    return result;
}

int32_t TGPPathGradientBrush::GetBlendCount()
{
    int32_t count = 0;
    if (SetStatus(GdipCall(GdipGetPathGradientBlendCount, nativeBrush, &count)) != Ok)
        return 0;
    return count;
}

// Both buffers must hold count entries, the number GetBlendCount reports. GDI+ itself judges the
// arguments here.
Status TGPPathGradientBrush::GetBlend(float* blendFactors, float* blendPositions, int32_t count)
{
    return SetStatus(GdipCall(GdipGetPathGradientBlend, nativeBrush, blendFactors, blendPositions, count));
}

// For a path gradient, position 0 is the boundary and 1 the centre point, and a factor is the
// share of the centre colour. Factors 0, 1, 1 at positions 0, 0.4, 1 reach the full centre colour
// 40 percent of the way in and hold it from there.
Status TGPPathGradientBrush::SetBlend(const float* blendFactors, const float* blendPositions, int32_t count)
{
    return SetStatus(GdipCall(GdipSetPathGradientBlend, nativeBrush, blendFactors, blendPositions, count));
}

int32_t TGPPathGradientBrush::GetInterpolationColorCount()
{
    int32_t count = 0;
    if (SetStatus(GdipCall(GdipGetPathGradientPresetBlendCount, nativeBrush, &count)) != Ok)
        return 0;
    return count;
}

// Positions run from the boundary at 0 to the centre at 1, so the first colour lies on the outline
// and the last at the centre point.
Status TGPPathGradientBrush::SetInterpolationColors(const ARGB* presetColors, const float* blendPositions,
                                                    int32_t count)
{
    if (count <= 0 || !presetColors)
        return SetStatus(InvalidParameter);
    return SetStatus(GdipCall(GdipSetPathGradientPresetBlend, nativeBrush, presetColors, blendPositions, count));
}

// Reads the colours through a temporary array, while the positions go directly into the caller's
// buffer.
Status TGPPathGradientBrush::GetInterpolationColors(ARGB* presetColors, float* blendPositions, int32_t count)
{
    if (count <= 0 || !presetColors)
        return SetStatus(InvalidParameter);
    // The trailing parentheses zero the array. This matters because it is copied out even after a
    // failed call, and uninitialised memory would otherwise reach the caller. The unique_ptr frees
    // it on every return.
    std::unique_ptr<ARGB[]> colors(new (std::nothrow) ARGB[count]());
    if (!colors)
        return SetStatus(OutOfMemory);
    Status status = SetStatus(GdipCall(GdipGetPathGradientPresetBlend, nativeBrush, colors.get(), blendPositions, count));
    // Runs whatever the status, so all count entries of presetColors are overwritten even on
    // failure. Callers must check the status before using them.
    std::copy(colors.get(), colors.get() + count, presetColors);
    return status;
}

// Focus 1 places the peak of the centre colour at the centre point, and smaller values move it
// towards the boundary. Scale limits how strong the centre colour is at that peak.
Status TGPPathGradientBrush::SetBlendBellShape(float focus, float scale)
{
    return SetStatus(GdipCall(GdipSetPathGradientSigmaBlend, nativeBrush, focus, scale));
}

Status TGPPathGradientBrush::SetBlendTriangularShape(float focus, float scale)
{
    return SetStatus(GdipCall(GdipSetPathGradientLinearBlend, nativeBrush, focus, scale));
}

Status TGPPathGradientBrush::GetTransform(TGPMatrix* matrix)
{
    return SetStatus(GdipCall(GdipGetPathGradientTransform, nativeBrush, TGPHandles::Of(matrix)));
}

Status TGPPathGradientBrush::SetTransform(TGPMatrix* matrix)
{
    return SetStatus(GdipCall(GdipSetPathGradientTransform, nativeBrush, TGPHandles::Of(matrix)));
}

Status TGPPathGradientBrush::ResetTransform() { return SetStatus(GdipCall(GdipResetPathGradientTransform, nativeBrush)); }

Status TGPPathGradientBrush::MultiplyTransform(TGPMatrix* matrix, MatrixOrder order)
{
    return SetStatus(GdipCall(GdipMultiplyPathGradientTransform, nativeBrush, TGPHandles::Of(matrix), order));
}

Status TGPPathGradientBrush::TranslateTransform(float dx, float dy, MatrixOrder order)
{
    return SetStatus(GdipCall(GdipTranslatePathGradientTransform, nativeBrush, dx, dy, order));
}

Status TGPPathGradientBrush::ScaleTransform(float sx, float sy, MatrixOrder order)
{
    return SetStatus(GdipCall(GdipScalePathGradientTransform, nativeBrush, sx, sy, order));
}

Status TGPPathGradientBrush::RotateTransform(float angle, MatrixOrder order)
{
    return SetStatus(GdipCall(GdipRotatePathGradientTransform, nativeBrush, angle, order));
}

// Both scales are written directly to the caller's variables and are meaningful only when the
// status is Ok.
Status TGPPathGradientBrush::GetFocusScales(float& xScale, float& yScale)
{
    return SetStatus(GdipCall(GdipGetPathGradientFocusScales, nativeBrush, &xScale, &yScale));
}

// The scales size an inner area, shaped like the boundary, that is filled with the centre colour.
// With 0.5 and 0.5 on a 200 by 100 boundary that area is 100 by 50; with 0 and 0 it shrinks to the
// centre point.
Status TGPPathGradientBrush::SetFocusScales(float xScale, float yScale)
{
    return SetStatus(GdipCall(GdipSetPathGradientFocusScales, nativeBrush, xScale, yScale));
}

WrapMode TGPPathGradientBrush::GetWrapMode()
{
    WrapMode mode = WrapModeTile;
    // Follows the same convention as the other wrap mode getters: a failure reads as WrapModeTile,
    // and only the status tells the difference.
    if (SetStatus(GdipCall(GdipGetPathGradientWrapMode, nativeBrush, &mode)) != Ok)
        return WrapModeTile;
    return mode;
}

Status TGPPathGradientBrush::SetWrapMode(WrapMode wrapMode)
{
    return SetStatus(GdipCall(GdipSetPathGradientWrapMode, nativeBrush, wrapMode));
}

} // namespace RurGDIPlusClasses
