// Pens and brushes of the statically imported wrapper set.
#include "RurGDIPFlat.h"

namespace RurGDIP {

// ---- TGPBrush ------------------------------------------------------------------------------------

TGPBrush::TGPBrush() { lastResult = NotImplemented; }

// Takes over a handle made elsewhere together with the status of the call that made it. The
// destructor deletes that handle, so the caller must not delete it as well.
TGPBrush::TGPBrush(GpBrush* native, TStatus status) : nativeBrush(native) { lastResult = status; }

// Releases the handle for the derived brushes too, since none of them defines a destructor here.
// The status of the delete is dropped, as no object is left to keep it.
TGPBrush::~TGPBrush() { GdipDeleteBrush(nativeBrush); }

// TEmpty selects a different base constructor from the plain TGPBrush(), which would record
// NotImplemented. The brush has no GDI+ object yet; TGPPen::GetBrush builds one this way and then
// fills in the handle.
TGPSolidBrush::TGPSolidBrush() : TGPBrush(TEmpty{}) {}

// A failed create does not throw. It shows only in lastResult, so callers that care must check the
// status after construction.
TGPSolidBrush::TGPSolidBrush(ARGB color) : TGPBrush(TEmpty{}) { lastResult = GdipCreateSolidFill(color, &nativeBrush); }

TGPHatchBrush::TGPHatchBrush() : TGPBrush(TEmpty{}) {}

// The foreground colour paints the hatch lines and the background colour the gaps between them.
// Both are ARGB, so a background with alpha 0 lets the surface show through.
TGPHatchBrush::TGPHatchBrush(HatchStyle hatchStyle, ARGB foreColor, ARGB backColor) : TGPBrush(TEmpty{})
{
    lastResult = GdipCreateHatchBrush(hatchStyle, foreColor, backColor, &nativeBrush);
}

HatchStyle TGPHatchBrush::GetHatchStyle()
{
    // Zero-initialised so that a failed call does not return an undefined value. Zero is also a
    // real style, HatchStyleHorizontal, so only the status tells a failure from that answer.
    HatchStyle style{};
    SetStatus(GdipGetHatchStyle(nativeBrush, &style));
    return style;
}

TStatus TGPHatchBrush::GetForegroundColor(ARGB& color) { return SetStatus(GdipGetHatchForegroundColor(nativeBrush, &color)); }

TStatus TGPHatchBrush::GetBackgroundColor(ARGB& color) { return SetStatus(GdipGetHatchBackgroundColor(nativeBrush, &color)); }

// ---- TGPTextureBrush -----------------------------------------------------------------------------

TGPTextureBrush::TGPTextureBrush() : TGPBrush(TEmpty{}) {}

// Without a rectangle the whole image becomes the tile.
TGPTextureBrush::TGPTextureBrush(const TGPImage* image, WrapMode wrapMode) : TGPBrush(TEmpty{})
{
    lastResult = GdipCreateTexture(NativeOf(image), wrapMode, &nativeBrush);
}

// The float members of TGPRectF pick the float overload below, so this form and the four-number
// form end in the same GDI+ call.
TGPTextureBrush::TGPTextureBrush(const TGPImage* image, WrapMode wrapMode, const TGPRectF& dstRect)
    : TGPTextureBrush(image, wrapMode, dstRect.X, dstRect.Y, dstRect.Width, dstRect.Height)
{
}

// Despite the dst names, the rectangle selects the part of the image that is repeated, not the
// area that gets painted. With 0, 0, 16, 16 on a 64 by 64 image, only its top left quarter by side
// length is tiled.
TGPTextureBrush::TGPTextureBrush(const TGPImage* image, WrapMode wrapMode, float dstX, float dstY, float dstWidth,
                                 float dstHeight)
    : TGPBrush(TEmpty{})
{
    lastResult = GdipCreateTexture2(NativeOf(image), wrapMode, dstX, dstY, dstWidth, dstHeight, &nativeBrush);
}

TGPTextureBrush::TGPTextureBrush(const TGPImage* image, WrapMode wrapMode, const TGPRect& dstRect)
    : TGPTextureBrush(image, wrapMode, dstRect.X, dstRect.Y, dstRect.Width, dstRect.Height)
{
}

TGPTextureBrush::TGPTextureBrush(const TGPImage* image, WrapMode wrapMode, int dstX, int dstY, int dstWidth,
                                 int dstHeight)
    : TGPBrush(TEmpty{})
{
    lastResult = GdipCreateTexture2I(NativeOf(image), wrapMode, dstX, dstY, dstWidth, dstHeight, &nativeBrush);
}

// This form passes no wrap mode of its own; SetWrapMode can set one once the brush exists. The
// attributes let GDI+ adjust the image's colours as the tile is made.
TGPTextureBrush::TGPTextureBrush(const TGPImage* image, const TGPRectF& dstRect,
                                 const TGPImageAttributes* imageAttributes)
    : TGPBrush(TEmpty{})
{
    lastResult = GdipCreateTextureIA(NativeOf(image), NativeOf(imageAttributes), dstRect.X, dstRect.Y, dstRect.Width,
                                     dstRect.Height, &nativeBrush);
}

TGPTextureBrush::TGPTextureBrush(const TGPImage* image, const TGPRect& dstRect, const TGPImageAttributes* imageAttributes)
    : TGPBrush(TEmpty{})
{
    lastResult = GdipCreateTextureIAI(NativeOf(image), NativeOf(imageAttributes), dstRect.X, dstRect.Y, dstRect.Width,
                                      dstRect.Height, &nativeBrush);
}

// Sets the brush's own transform back to identity. The world transform of the graphics it paints
// on is separate and stays as it is.
TStatus TGPTextureBrush::ResetTransform() { return SetStatus(GdipResetTextureTransform(nativeBrush)); }

// Moves the tile pattern, not the filled shape. The order says whether the step acts before
// (prepend) or after (append) the transform the brush already has, which matters once scaling or
// rotation is involved.
TStatus TGPTextureBrush::TranslateTransform(float dx, float dy, MatrixOrder order)
{
    return SetStatus(GdipTranslateTextureTransform(nativeBrush, dx, dy, order));
}

// Factors of 2 and 2 make a 16 by 16 tile cover 32 by 32 units.
TStatus TGPTextureBrush::ScaleTransform(float sx, float sy, MatrixOrder order)
{
    return SetStatus(GdipScaleTextureTransform(nativeBrush, sx, sy, order));
}

// The angle is in degrees, and the turn is about the origin of the brush's coordinates, not about
// the centre of a tile.
TStatus TGPTextureBrush::RotateTransform(float angle, MatrixOrder order)
{
    return SetStatus(GdipRotateTextureTransform(nativeBrush, angle, order));
}

TStatus TGPTextureBrush::SetWrapMode(WrapMode wrapMode) { return SetStatus(GdipSetTextureWrapMode(nativeBrush, wrapMode)); }

// A failed call returns the zero value, which is WrapModeTile and so looks like a normal answer;
// the status tells them apart.
WrapMode TGPTextureBrush::GetWrapMode()
{
    WrapMode wrapMode{};
    SetStatus(GdipGetTextureWrapMode(nativeBrush, &wrapMode));
    return wrapMode;
}

// The result is not null even when GDI+ fails: the wrapper then carries a null or unset image and
// the failing status. Callers must test the status of the image, not the pointer. The same status
// is also recorded on the brush.
std::unique_ptr<TGPImage> TGPTextureBrush::GetImage()
{
    GpImage* image = nullptr;
    TStatus status = SetStatus(GdipGetTextureImage(nativeBrush, &image));
    return std::make_unique<TGPImage>(image, status);
}

// ---- TGPLinearGradientBrush ----------------------------------------------------------------------

TGPLinearGradientBrush::TGPLinearGradientBrush() : TGPBrush(TEmpty{}) {}

// The points fix both the direction and the length of the gradient: color1 lies at point1 and
// color2 at point2. Beyond them the pattern repeats, because these constructors pass WrapModeTile.
TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPPointF& point1, const TGPPointF& point2, ARGB color1,
                                               ARGB color2)
    : TGPBrush(TEmpty{})
{
    lastResult = GdipCreateLineBrush(&point1, &point2, color1, color2, WrapModeTile, &nativeBrush);
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPPoint& point1, const TGPPoint& point2, ARGB color1, ARGB color2)
    : TGPBrush(TEmpty{})
{
    lastResult = GdipCreateLineBrushI(&point1, &point2, color1, color2, WrapModeTile, &nativeBrush);
}

// The mode picks the direction across the rectangle. For the horizontal mode, color1 is at the
// left edge and color2 at the right edge.
TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRectF& rect, ARGB color1, ARGB color2, LinearGradientMode mode)
    : TGPBrush(TEmpty{})
{
    lastResult = GdipCreateLineBrushFromRect(&rect, color1, color2, mode, WrapModeTile, &nativeBrush);
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRect& rect, ARGB color1, ARGB color2, LinearGradientMode mode)
    : TGPBrush(TEmpty{})
{
    lastResult = GdipCreateLineBrushFromRectI(&rect, color1, color2, mode, WrapModeTile, &nativeBrush);
}

// The type of the fourth argument separates this from the mode overload. The angle is in degrees,
// clockwise from the x axis.
TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRectF& rect, ARGB color1, ARGB color2, float angle,
                                               bool isAngleScalable)
    : TGPBrush(TEmpty{})
{
    lastResult =
        GdipCreateLineBrushFromRectWithAngle(&rect, color1, color2, angle, isAngleScalable, WrapModeTile, &nativeBrush);
}

// The corners are integers here, but the angle stays a float, so fractions of a degree are kept.
TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRect& rect, ARGB color1, ARGB color2, float angle,
                                               bool isAngleScalable)
    : TGPBrush(TEmpty{})
{
    lastResult =
        GdipCreateLineBrushFromRectWithAngleI(&rect, color1, color2, angle, isAngleScalable, WrapModeTile, &nativeBrush);
}

TStatus TGPLinearGradientBrush::SetGammaCorrection(bool useGammaCorrection)
{
    return SetStatus(GdipSetLineGammaCorrection(nativeBrush, useGammaCorrection));
}

// Colours and positions are parallel arrays of count entries. GDI+ expects the positions to run
// from 0 to 1, for example 0, 0.3, 1 for three colours.
TStatus TGPLinearGradientBrush::SetInterpolationColors(const ARGB* presetColors, const float* blendPositions, int count)
{
    // A count of zero or less is answered here, without calling GDI+, and is recorded like any
    // native failure.
    if (count <= 0)
        return SetStatus(InvalidParameter);
    return SetStatus(GdipSetLinePresetBlend(nativeBrush, presetColors, blendPositions, count));
}

// ---- TGPPathGradientBrush ------------------------------------------------------------------------

TGPPathGradientBrush::TGPPathGradientBrush(const TGPGraphicsPath* path) : TGPBrush(TEmpty{})
{
    // The path gives the gradient its boundary, and its points are what GetPointCount later
    // reports and what limits the number of surround colours.
    lastResult = GdipCreatePathGradientFromPath(NativeOf(path), &nativeBrush);
}

TStatus TGPPathGradientBrush::SetCenterColor(ARGB color)
{
    SetStatus(GdipSetPathGradientCenterColor(nativeBrush, color));
    // Returns the stored lastResult rather than the value SetStatus hands back, unlike most
    // setters here. GetCenterColor does the same.
    return lastResult;
}

TStatus TGPPathGradientBrush::GetCenterColor(ARGB& color)
{
    SetStatus(GdipGetPathGradientCenterColor(nativeBrush, &color));
    return lastResult;
}

TStatus TGPPathGradientBrush::SetCenterPoint(const TGPPointF& point)
{
    return SetStatus(GdipSetPathGradientCenterPoint(nativeBrush, &point));
}

// Takes whole coordinates; use the TGPPointF overload to place the centre between pixels.
TStatus TGPPathGradientBrush::SetCenterPoint(const TGPPoint& point)
{
    return SetStatus(GdipSetPathGradientCenterPointI(nativeBrush, &point));
}

TStatus TGPPathGradientBrush::GetCenterPoint(TGPPointF& point)
{
    return SetStatus(GdipGetPathGradientCenterPoint(nativeBrush, &point));
}

// The integer form cannot carry a fraction of the centre, so reading and writing back through it
// may move a centre set with floats.
TStatus TGPPathGradientBrush::GetCenterPoint(TGPPoint& point)
{
    return SetStatus(GdipGetPathGradientCenterPointI(nativeBrush, &point));
}

// Returns 0 if the call fails, which SetSurroundColors relies on to refuse the request.
int TGPPathGradientBrush::GetPointCount()
{
    int count = 0;
    SetStatus(GdipGetPathGradientPointCount(nativeBrush, &count));
    return count;
}

// On input, count is the number of colours in the array; on success it becomes the number GDI+
// reports back. On failure it keeps the caller's value.
TStatus TGPPathGradientBrush::SetSurroundColors(const ARGB* colors, int& count)
{
    if (!colors)
        return SetStatus(InvalidParameter);
    int pointCount = GetPointCount();
    // There may be fewer colours than boundary points but not more: with 4 points, a count of 4
    // passes and 5 gives InvalidParameter. A failed point query yields 0 and ends here too.
    if (pointCount < count || pointCount <= 0)
        return SetStatus(InvalidParameter);
    // GDI+ writes through this pointer, so a copy is passed to keep the caller's count untouched
    // if the call fails.
    int taken = count;
    TStatus status = SetStatus(GdipSetPathGradientSurroundColorsWithCount(nativeBrush, colors, &taken));
    if (status == Ok)
        count = taken;
    return status;
}

// On input, count is the room in the array; on success it becomes the number of colours written.
TStatus TGPPathGradientBrush::GetSurroundColors(ARGB* colors, int& count)
{
    if (!colors)
        return SetStatus(InvalidParameter);
    int available = 0;
    TStatus status = SetStatus(GdipGetPathGradientSurroundColorCount(nativeBrush, &available));
    if (status != Ok)
        return status;
    // Guards the caller's array before anything is written. With room for 2 and 4 colours
    // available the answer is InsufficientBuffer and count stays 2; with room for 10 the call goes
    // ahead and count becomes 4.
    if (count < available || available <= 0)
        return SetStatus(InsufficientBuffer);
    status = SetStatus(GdipGetPathGradientSurroundColorsWithCount(nativeBrush, colors, &available));
    if (status == Ok)
        count = available;
    return status;
}

TStatus TGPPathGradientBrush::SetInterpolationColors(const ARGB* presetColors, const float* blendPositions, int count)
{
    // Checks the colours as well as the count, which the linear gradient version leaves to GDI+.
    // The positions are passed on unchecked in both.
    if (count <= 0 || !presetColors)
        return SetStatus(InvalidParameter);
    return SetStatus(GdipSetPathGradientPresetBlend(nativeBrush, presetColors, blendPositions, count));
}

TStatus TGPPathGradientBrush::SetGammaCorrection(bool useGammaCorrection)
{
    return SetStatus(GdipSetPathGradientGammaCorrection(nativeBrush, useGammaCorrection));
}

TStatus TGPPathGradientBrush::SetWrapMode(WrapMode wrapMode)
{
    return SetStatus(GdipSetPathGradientWrapMode(nativeBrush, wrapMode));
}

// ---- TGPPen --------------------------------------------------------------------------------------

TGPPen::TGPPen(ARGB color, float width) { lastResult = GdipCreatePen1(color, width, UnitWorld, &nativePen); }

// UnitWorld means the width follows the world transform: a pen of width 2 draws 6 units thick
// under a scale of 3.
TGPPen::TGPPen(const TGPBrush* brush, float width)
{
    lastResult = GdipCreatePen2(NativeOf(brush), width, UnitWorld, &nativePen);
}

TGPPen::~TGPPen() { GdipDeletePen(nativePen); }

TStatus TGPPen::SetBrush(const TGPBrush* brush) { return SetStatus(GdipSetPenBrushFill(nativePen, NativeOf(brush))); }

// Builds a wrapper of the class that matches the pen's fill, then has GDI+ put the handle straight
// into it. The caller owns the wrapper, whose destructor deletes that handle.
std::unique_ptr<TGPBrush> TGPPen::GetBrush()
{
    std::unique_ptr<TGPBrush> brush;
    switch (GetPenType()) {
    case PenTypeSolidColor:
        brush = std::make_unique<TGPSolidBrush>();
        break;
    case PenTypeHatchFill:
        brush = std::make_unique<TGPHatchBrush>();
        break;
    case PenTypeTextureFill:
        brush = std::make_unique<TGPTextureBrush>();
        break;
    case PenTypePathGradient:
        // A path gradient comes back as a plain TGPBrush, so a cast to TGPPathGradientBrush will
        // not work on the result.
        brush = std::make_unique<TGPBrush>();
        break;
    case PenTypeLinearGradient:
        brush = std::make_unique<TGPLinearGradientBrush>();
        break;
    default:
        // Also reached when GetPenType fails, because its result then stays PenTypeUnknown.
        // Callers must be ready for null.
        return nullptr;
    }
    // The pen keeps a failure; the brush keeps its own status (a plain brush says NotImplemented).
    SetStatus(GdipGetPenBrushFill(nativePen, &brush->nativeBrush));
    return brush;
}

PenType TGPPen::GetPenType()
{
    PenType type = PenTypeUnknown;
    SetStatus(GdipGetPenFillType(nativePen, &type));
    return type;
}

TStatus TGPPen::SetDashStyle(DashStyle dashStyle) { return SetStatus(GdipSetPenDashStyle(nativePen, dashStyle)); }

// On failure the zero value, DashStyleSolid, is returned, so the status is needed to tell it from
// a solid pen.
DashStyle TGPPen::GetDashStyle()
{
    DashStyle style{};
    SetStatus(GdipGetPenDashStyle(nativePen, &style));
    return style;
}

TStatus TGPPen::SetEndCap(LineCap endCap) { return SetStatus(GdipSetPenEndCap(nativePen, endCap)); }

} // namespace RurGDIP
