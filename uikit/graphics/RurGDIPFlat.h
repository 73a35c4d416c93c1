/*
 * Binds the flat C interface of GDI+ and supplies the small conversions an argument needs before
 * it crosses into the DLL. A caller turns objects into handles with NativeOf and text into a
 * pointer and a bounded count with WideText and TextLength, then passes them to a Gdip function.
 * Those functions report failure through the returned TStatus and hand results back through
 * pointer parameters, so an output is meaningful only after the status has been checked.
 * GdiplusStartup has to succeed before GDI+ objects are created, and GdiplusShutdown comes after
 * the last of them is deleted. Handles obtained from the create functions belong to the caller,
 * who releases them with the matching delete or dispose function.
 */
#pragma once
// The gdiplus.dll entries RurGDIP imports, declared with the unit's own types (private to the
// unit's sources, so no other GDI+ declaration ever meets them in one file).
#include "RurGDIP.h"
#include "Math.h"

namespace RurGDIP {

using GetThumbnailImageAbort = DrawImageAbort;

// GDI+ reads this structure by memory layout, so field order and sizes are fixed. The flags are
// four-byte BOOL, and replacing them with bool would shift what GDI+ reads. There are no default
// values, so the caller has to fill every field.
struct GdiplusStartupInput {
    UINT32 GdiplusVersion;
    // Null when no debug callback is wanted. Being a plain void pointer, it accepts a function
    // address only through a cast.
    void* DebugEventCallback;
    // If TRUE, GdiplusStartup needs a GdiplusStartupOutput to fill, and the caller must run the
    // two hooks itself. If FALSE, the output pointer may be null.
    BOOL SuppressBackgroundThread;
    BOOL SuppressExternalCodecs;
};

using NotificationHookProc = TStatus(WINAPI*)(ULONG_PTR* token);
using NotificationUnhookProc = void(WINAPI*)(ULONG_PTR token);

// Filled by GdiplusStartup and of use only when the background thread is suppressed.
struct GdiplusStartupOutput {
    // Yields a token of its own, which goes to NotificationUnhook and must not be mixed up with
    // the token from GdiplusStartup.
    NotificationHookProc NotificationHook;
    NotificationUnhookProc NotificationUnhook;
};

// Native handles of object arguments: nil passes on as a nil handle, which GDI+ refuses with
// InvalidParameter rather than the wrapper crashing on it.
inline GpPen* NativeOf(const TGPPen* pen) { return pen ? pen->NativePen() : nullptr; }
// The overload is picked by the static pointer type, so a bare nullptr is ambiguous and needs a
// typed pointer. A const object still yields a non-const handle, because many flat functions take
// a non-const pointer even for arguments they just read.
inline GpBrush* NativeOf(const TGPBrush* brush) { return brush ? brush->NativeBrush() : nullptr; }
inline GpImage* NativeOf(const TGPImage* image) { return image ? image->NativeImage() : nullptr; }
inline GpPath* NativeOf(const TGPGraphicsPath* path) { return path ? path->NativePath() : nullptr; }
inline GpRegion* NativeOf(const TGPRegion* region) { return region ? region->NativeRegion() : nullptr; }
inline GpMatrix* NativeOf(const TGPMatrix* matrix) { return matrix ? matrix->NativeMatrix() : nullptr; }
inline GpFont* NativeOf(const TGPFont* font) { return font ? font->NativeFont() : nullptr; }
// A null format is a valid argument when drawing or measuring text and selects the default layout.
inline GpStringFormat* NativeOf(const TGPStringFormat* format) { return format ? format->NativeFormat() : nullptr; }
inline GpFontFamily* NativeOf(const TGPFontFamily* family) { return family ? family->NativeFamily() : nullptr; }
// Null is meaningful here too: GdipDrawImageRectRect then draws the image without colour
// adjustment.
inline GpImageAttributes* NativeOf(const TGPImageAttributes* attributes)
{
    return attributes ? attributes->NativeImageAttr() : nullptr;
}

// Reinterprets the buffer without converting it, so the characters of String must be 16-bit units
// like WCHAR. The pointer belongs to s and is good only while s lives unchanged; use it within the
// call and don't store it.
inline const WCHAR* WideText(const String& s) { return reinterpret_cast<const WCHAR*>(s.c_str()); }

// -1 and lengths beyond the text mean the whole text; GDI+ must never read past it.
inline int TextLength(const String& text, int length)
{
    // Counted in the string's own units, the same ones WideText exposes, so a character stored as
    // a surrogate pair counts as two.
    int size = int(text.size());
    // For a text of 5 units, -1 gives 5, 9 gives 5, 3 stays 3 and 0 stays 0. Any negative value is
    // treated like -1. GDI+ thus receives an explicit count and doesn't search for a terminator,
    // so a zero character inside the text doesn't cut it short.
    return length < 0 || length > size ? size : length;
}

// The GDI+ font style bits of a framework font style.
inline int FontStyleBits(TFontStyles style)
{
    // Each style present adds its own bit, so they combine freely: bold (1) with italic (2) gives
    // 3. An empty set gives 0, the regular style. The result fits the int style parameter of
    // GdipCreateFont and GdipAddPathString.
    return (style.Contains(fsBold) ? FontStyleBold : 0) | (style.Contains(fsItalic) ? FontStyleItalic : 0) |
           (style.Contains(fsUnderline) ? FontStyleUnderline : 0) | (style.Contains(fsStrikeOut) ? FontStyleStrikeout : 0);
}

extern "C" {
// Keep the token written here, as GdiplusShutdown needs it.
TStatus WINAPI GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
void WINAPI GdiplusShutdown(ULONG_PTR token);
void* WINAPI GdipAlloc(size_t size);
// Releases memory from GdipAlloc; such blocks must not go to delete or free, nor blocks from those
// allocators here.
void WINAPI GdipFree(void* memory);
// The graphics object draws on the caller's DC without owning it, so delete it before releasing
// the DC.
TStatus WINAPI GdipCreateFromHDC(HDC, GpGraphics**);
TStatus WINAPI GdipGetImageGraphicsContext(GpImage*, GpGraphics**);
TStatus WINAPI GdipDeleteGraphics(GpGraphics*);
TStatus WINAPI GdipFlush(GpGraphics*, FlushIntention);
TStatus WINAPI GdipGraphicsClear(GpGraphics*, ARGB);
// Until GdipReleaseDC returns this DC, other calls on the same graphics object fail with
// ObjectBusy, so keep the pair close together.
TStatus WINAPI GdipGetDC(GpGraphics*, HDC*);
TStatus WINAPI GdipReleaseDC(GpGraphics*, HDC);
TStatus WINAPI GdipSetWorldTransform(GpGraphics*, GpMatrix*);
TStatus WINAPI GdipResetWorldTransform(GpGraphics*);
TStatus WINAPI GdipMultiplyWorldTransform(GpGraphics*, const GpMatrix*, MatrixOrder);
// The order decides the result. With a world scale of 2, prepending a translation of 10 sends x =
// 0 to 20, since the move is scaled as well; appending it sends x = 0 to 10.
TStatus WINAPI GdipTranslateWorldTransform(GpGraphics*, float, float, MatrixOrder);
TStatus WINAPI GdipRotateWorldTransform(GpGraphics*, float, MatrixOrder);
TStatus WINAPI GdipScaleWorldTransform(GpGraphics*, float, float, MatrixOrder);
TStatus WINAPI GdipSetTextRenderingHint(GpGraphics*, TextRenderingHint);
TStatus WINAPI GdipGetTextRenderingHint(GpGraphics*, TextRenderingHint*);
TStatus WINAPI GdipSetSmoothingMode(GpGraphics*, SmoothingMode);
TStatus WINAPI GdipGetSmoothingMode(GpGraphics*, SmoothingMode*);
TStatus WINAPI GdipSetCompositingQuality(GpGraphics*, CompositingQuality);
TStatus WINAPI GdipGetCompositingQuality(GpGraphics*, CompositingQuality*);
TStatus WINAPI GdipDrawLine(GpGraphics*, GpPen*, float, float, float, float);
TStatus WINAPI GdipDrawRectangle(GpGraphics*, GpPen*, float, float, float, float);
TStatus WINAPI GdipDrawEllipse(GpGraphics*, GpPen*, float, float, float, float);
TStatus WINAPI GdipDrawEllipseI(GpGraphics*, GpPen*, int, int, int, int);
// The floats are x, y, width and height of the bounding ellipse, then start and sweep angles in
// degrees, with positive angles running clockwise.
TStatus WINAPI GdipDrawArc(GpGraphics*, GpPen*, float, float, float, float, float, float);
TStatus WINAPI GdipDrawBezier(GpGraphics*, GpPen*, float, float, float, float, float, float, float, float);
// The curves share end points, so the count must be one more than a multiple of three: 4 points
// for one curve, 7 for two.
TStatus WINAPI GdipDrawBeziers(GpGraphics*, GpPen*, const TGPPointF*, int);
TStatus WINAPI GdipDrawPath(GpGraphics*, GpPen*, GpPath*);
TStatus WINAPI GdipFillRectangle(GpGraphics*, GpBrush*, float, float, float, float);
TStatus WINAPI GdipFillEllipse(GpGraphics*, GpBrush*, float, float, float, float);
TStatus WINAPI GdipFillEllipseI(GpGraphics*, GpBrush*, int, int, int, int);
TStatus WINAPI GdipFillPolygon(GpGraphics*, GpBrush*, const TGPPointF*, int, FillMode);
// The array goes to GDI+ as raw memory, so TGPPoint must stay two adjacent 32-bit integers, and
// TGPPointF two adjacent floats.
TStatus WINAPI GdipFillPolygonI(GpGraphics*, GpBrush*, const TGPPoint*, int, FillMode);
TStatus WINAPI GdipFillPath(GpGraphics*, GpBrush*, GpPath*);
TStatus WINAPI GdipDrawImageI(GpGraphics*, GpImage*, int, int);
TStatus WINAPI GdipDrawImageRect(GpGraphics*, GpImage*, float, float, float, float);
// The destination rectangle comes before the source rectangle, and the unit applies to the source.
// Both are four floats, so swapping them still compiles.
TStatus WINAPI GdipDrawImageRectRect(GpGraphics*, GpImage*, float, float, float, float, float, float, float, float, Unit_, const GpImageAttributes*, DrawImageAbort, void*);
TStatus WINAPI GdipSetClipRegion(GpGraphics*, GpRegion*, CombineMode);
TStatus WINAPI GdipSetClipPath(GpGraphics*, GpPath*, CombineMode);
TStatus WINAPI GdipResetClip(GpGraphics*);
TStatus WINAPI GdipSetClipRect(GpGraphics*, float, float, float, float, CombineMode);
// The last three parameters are outputs: the bounding box, the characters that fitted and the
// lines filled.
TStatus WINAPI GdipMeasureString(GpGraphics*, const WCHAR*, int, const GpFont*, const TGPRectF*, const GpStringFormat*, TGPRectF*, int*, int*);
TStatus WINAPI GdipDrawString(GpGraphics*, const WCHAR*, int, const GpFont*, const TGPRectF*, const GpStringFormat*, const GpBrush*);
TStatus WINAPI GdipGetLogFontW(GpFont*, GpGraphics*, LOGFONTW*);
TStatus WINAPI GdipCreatePen1(ARGB, float, Unit_, GpPen**);
TStatus WINAPI GdipCreatePen2(GpBrush*, float, Unit_, GpPen**);
TStatus WINAPI GdipDeletePen(GpPen*);
TStatus WINAPI GdipSetPenBrushFill(GpPen*, GpBrush*);
// Returns a new brush, which the caller has to delete.
TStatus WINAPI GdipGetPenBrushFill(GpPen*, GpBrush**);
TStatus WINAPI GdipGetPenFillType(GpPen*, PenType*);
TStatus WINAPI GdipSetPenDashStyle(GpPen*, DashStyle);
TStatus WINAPI GdipGetPenDashStyle(GpPen*, DashStyle*);
TStatus WINAPI GdipSetPenEndCap(GpPen*, LineCap);
TStatus WINAPI GdipDeleteBrush(GpBrush*);
TStatus WINAPI GdipCreateSolidFill(ARGB, GpBrush**);
TStatus WINAPI GdipCreateHatchBrush(HatchStyle, ARGB, ARGB, GpBrush**);
// Every brush kind shares the GpBrush type here, so the compiler won't object to a solid brush in
// this call; the caller must know the kind.
TStatus WINAPI GdipGetHatchStyle(GpBrush*, HatchStyle*);
TStatus WINAPI GdipGetHatchForegroundColor(GpBrush*, ARGB*);
TStatus WINAPI GdipGetHatchBackgroundColor(GpBrush*, ARGB*);
TStatus WINAPI GdipCreateTexture(GpImage*, WrapMode, GpBrush**);
TStatus WINAPI GdipCreateTexture2(GpImage*, WrapMode, float, float, float, float, GpBrush**);
TStatus WINAPI GdipCreateTexture2I(GpImage*, WrapMode, int, int, int, int, GpBrush**);
TStatus WINAPI GdipCreateTextureIA(GpImage*, const GpImageAttributes*, float, float, float, float, GpBrush**);
TStatus WINAPI GdipCreateTextureIAI(GpImage*, const GpImageAttributes*, int, int, int, int, GpBrush**);
TStatus WINAPI GdipResetTextureTransform(GpBrush*);
TStatus WINAPI GdipTranslateTextureTransform(GpBrush*, float, float, MatrixOrder);
TStatus WINAPI GdipScaleTextureTransform(GpBrush*, float, float, MatrixOrder);
TStatus WINAPI GdipRotateTextureTransform(GpBrush*, float, MatrixOrder);
TStatus WINAPI GdipSetTextureWrapMode(GpBrush*, WrapMode);
TStatus WINAPI GdipGetTextureWrapMode(GpBrush*, WrapMode*);
TStatus WINAPI GdipGetTextureImage(GpBrush*, GpImage**);
TStatus WINAPI GdipCreateLineBrush(const TGPPointF*, const TGPPointF*, ARGB, ARGB, WrapMode, GpBrush**);
TStatus WINAPI GdipCreateLineBrushI(const TGPPoint*, const TGPPoint*, ARGB, ARGB, WrapMode, GpBrush**);
TStatus WINAPI GdipCreateLineBrushFromRect(const TGPRectF*, ARGB, ARGB, LinearGradientMode, WrapMode, GpBrush**);
TStatus WINAPI GdipCreateLineBrushFromRectI(const TGPRect*, ARGB, ARGB, LinearGradientMode, WrapMode, GpBrush**);
TStatus WINAPI GdipCreateLineBrushFromRectWithAngle(const TGPRectF*, ARGB, ARGB, float, BOOL, WrapMode, GpBrush**);
TStatus WINAPI GdipCreateLineBrushFromRectWithAngleI(const TGPRect*, ARGB, ARGB, float, BOOL, WrapMode, GpBrush**);
TStatus WINAPI GdipSetLineGammaCorrection(GpBrush*, BOOL);
// Colours and positions are parallel arrays of the given count. Positions run from 0.0 for the
// first entry to 1.0 for the last.
TStatus WINAPI GdipSetLinePresetBlend(GpBrush*, const ARGB*, const float*, int);
TStatus WINAPI GdipCreatePathGradientFromPath(const GpPath*, GpBrush**);
TStatus WINAPI GdipSetPathGradientCenterColor(GpBrush*, ARGB);
TStatus WINAPI GdipGetPathGradientCenterColor(GpBrush*, ARGB*);
TStatus WINAPI GdipSetPathGradientCenterPoint(GpBrush*, const TGPPointF*);
TStatus WINAPI GdipSetPathGradientCenterPointI(GpBrush*, const TGPPoint*);
TStatus WINAPI GdipGetPathGradientCenterPoint(GpBrush*, TGPPointF*);
TStatus WINAPI GdipGetPathGradientCenterPointI(GpBrush*, TGPPoint*);
TStatus WINAPI GdipGetPathGradientPointCount(GpBrush*, int*);
// The count is read and written: it goes in as the number of colours supplied and comes back as
// the number used. It may not exceed the path's point count.
TStatus WINAPI GdipSetPathGradientSurroundColorsWithCount(GpBrush*, const ARGB*, int*);
TStatus WINAPI GdipGetPathGradientSurroundColorsWithCount(GpBrush*, ARGB*, int*);
TStatus WINAPI GdipGetPathGradientSurroundColorCount(GpBrush*, int*);
TStatus WINAPI GdipSetPathGradientPresetBlend(GpBrush*, const ARGB*, const float*, int);
TStatus WINAPI GdipSetPathGradientGammaCorrection(GpBrush*, BOOL);
TStatus WINAPI GdipSetPathGradientWrapMode(GpBrush*, WrapMode);
TStatus WINAPI GdipCreatePath(FillMode, GpPath**);
TStatus WINAPI GdipCreatePath2(const TGPPointF*, const BYTE*, int, FillMode, GpPath**);
TStatus WINAPI GdipDeletePath(GpPath*);
TStatus WINAPI GdipResetPath(GpPath*);
TStatus WINAPI GdipClosePathFigure(GpPath*);
// Call this first to size the arrays for GdipGetPathPoints and GdipGetPathTypes, which describe
// the same points index by index.
TStatus WINAPI GdipGetPointCount(GpPath*, int*);
TStatus WINAPI GdipGetPathPoints(GpPath*, TGPPointF*, int);
TStatus WINAPI GdipGetPathTypes(GpPath*, BYTE*, int);
TStatus WINAPI GdipGetPathWorldBounds(GpPath*, TGPRectF*, const GpMatrix*, const GpPen*);
TStatus WINAPI GdipAddPathLine(GpPath*, float, float, float, float);
TStatus WINAPI GdipAddPathLine2I(GpPath*, const TGPPoint*, int);
TStatus WINAPI GdipAddPathRectangle(GpPath*, float, float, float, float);
TStatus WINAPI GdipAddPathRectangleI(GpPath*, int, int, int, int);
TStatus WINAPI GdipAddPathArc(GpPath*, float, float, float, float, float, float);
TStatus WINAPI GdipAddPathEllipse(GpPath*, float, float, float, float);
TStatus WINAPI GdipAddPathPie(GpPath*, float, float, float, float, float, float);
TStatus WINAPI GdipAddPathPolygon(GpPath*, const TGPPointF*, int);
TStatus WINAPI GdipAddPathPolygonI(GpPath*, const TGPPoint*, int);
TStatus WINAPI GdipAddPathCurve(GpPath*, const TGPPointF*, int);
TStatus WINAPI GdipAddPathCurveI(GpPath*, const TGPPoint*, int);
// The final float is the tension; 0 makes the curve straight segments.
TStatus WINAPI GdipAddPathCurve2I(GpPath*, const TGPPoint*, int, float);
TStatus WINAPI GdipAddPathBezier(GpPath*, float, float, float, float, float, float, float, float);
TStatus WINAPI GdipAddPathString(GpPath*, const WCHAR*, int, const GpFontFamily*, int, float, const TGPRectF*, const GpStringFormat*);
TStatus WINAPI GdipCreateRegionRect(const TGPRectF*, GpRegion**);
TStatus WINAPI GdipCreateRegionPath(GpPath*, GpRegion**);
TStatus WINAPI GdipDeleteRegion(GpRegion*);
TStatus WINAPI GdipCombineRegionPath(GpRegion*, GpPath*, CombineMode);
// The first region receives the result, while the second is just read.
TStatus WINAPI GdipCombineRegionRegion(GpRegion*, GpRegion*, CombineMode);
TStatus WINAPI GdipCreateMatrix(GpMatrix**);
TStatus WINAPI GdipCreateMatrix2(float, float, float, float, float, float, GpMatrix**);
// The points argument must address three points, the images of the rectangle's upper-left,
// upper-right and lower-left corners.
TStatus WINAPI GdipCreateMatrix3(const TGPRectF*, const TGPPointF*, GpMatrix**);
TStatus WINAPI GdipCreateMatrix3I(const TGPRect*, const TGPPoint*, GpMatrix**);
TStatus WINAPI GdipDeleteMatrix(GpMatrix*);
TStatus WINAPI GdipCloneMatrix(GpMatrix*, GpMatrix**);
// Writes six floats, with no size parameter to limit it.
TStatus WINAPI GdipGetMatrixElements(const GpMatrix*, float*);
TStatus WINAPI GdipSetMatrixElements(GpMatrix*, float, float, float, float, float, float);
TStatus WINAPI GdipMultiplyMatrix(GpMatrix*, GpMatrix*, MatrixOrder);
TStatus WINAPI GdipTranslateMatrix(GpMatrix*, float, float, MatrixOrder);
TStatus WINAPI GdipScaleMatrix(GpMatrix*, float, float, MatrixOrder);
TStatus WINAPI GdipRotateMatrix(GpMatrix*, float, MatrixOrder);
TStatus WINAPI GdipShearMatrix(GpMatrix*, float, float, MatrixOrder);
// Works in place and fails for a singular matrix, which GdipIsMatrixInvertible can detect
// beforehand.
TStatus WINAPI GdipInvertMatrix(GpMatrix*);
TStatus WINAPI GdipTransformMatrixPoints(GpMatrix*, TGPPointF*, int);
TStatus WINAPI GdipTransformMatrixPointsI(GpMatrix*, TGPPoint*, int);
// Leaves out the translation that GdipTransformMatrixPoints applies. Under a pure shift by (10,
// 0), (1, 2) becomes (11, 2) as a point but stays (1, 2) as a vector. Both overwrite the array
// passed in.
TStatus WINAPI GdipVectorTransformMatrixPoints(GpMatrix*, TGPPointF*, int);
TStatus WINAPI GdipVectorTransformMatrixPointsI(GpMatrix*, TGPPoint*, int);
TStatus WINAPI GdipIsMatrixInvertible(const GpMatrix*, BOOL*);
TStatus WINAPI GdipIsMatrixIdentity(const GpMatrix*, BOOL*);
TStatus WINAPI GdipCreateStringFormat(int, LANGID, GpStringFormat**);
TStatus WINAPI GdipCloneStringFormat(const GpStringFormat*, GpStringFormat**);
TStatus WINAPI GdipDeleteStringFormat(GpStringFormat*);
TStatus WINAPI GdipSetStringFormatAlign(GpStringFormat*, StringAlignment);
TStatus WINAPI GdipGetStringFormatAlign(const GpStringFormat*, StringAlignment*);
TStatus WINAPI GdipSetStringFormatLineAlign(GpStringFormat*, StringAlignment);
TStatus WINAPI GdipGetStringFormatLineAlign(const GpStringFormat*, StringAlignment*);
TStatus WINAPI GdipSetStringFormatFlags(GpStringFormat*, int);
TStatus WINAPI GdipGetStringFormatFlags(const GpStringFormat*, int*);
TStatus WINAPI GdipSetStringFormatTrimming(GpStringFormat*, StringTrimming);
TStatus WINAPI GdipGetStringFormatTrimming(const GpStringFormat*, StringTrimming*);
TStatus WINAPI GdipSetStringFormatHotkeyPrefix(GpStringFormat*, int);
TStatus WINAPI GdipGetStringFormatHotkeyPrefix(const GpStringFormat*, int*);
// A null collection looks the name up among the installed fonts.
TStatus WINAPI GdipCreateFontFamilyFromName(const WCHAR*, GpFontCollection*, GpFontFamily**);
TStatus WINAPI GdipDeleteFontFamily(GpFontFamily*);
// No buffer size is passed, so the buffer must hold LF_FACESIZE (32) characters.
TStatus WINAPI GdipGetFamilyName(const GpFontFamily*, WCHAR*, LANGID);
TStatus WINAPI GdipGetGenericFontFamilySansSerif(GpFontFamily**);
TStatus WINAPI GdipGetGenericFontFamilySerif(GpFontFamily**);
TStatus WINAPI GdipGetGenericFontFamilyMonospace(GpFontFamily**);
TStatus WINAPI GdipCreateFont(const GpFontFamily*, float, int, Unit_, GpFont**);
TStatus WINAPI GdipDeleteFont(GpFont*);
TStatus WINAPI GdipGetFontStyle(GpFont*, int*);
TStatus WINAPI GdipGetFontSize(GpFont*, float*);
TStatus WINAPI GdipGetFamily(GpFont*, GpFontFamily**);
// The file stays locked until the image is disposed.
TStatus WINAPI GdipLoadImageFromFile(const WCHAR*, GpImage**);
TStatus WINAPI GdipLoadImageFromFileICM(const WCHAR*, GpImage**);
TStatus WINAPI GdipLoadImageFromStream(IStream*, GpImage**);
TStatus WINAPI GdipLoadImageFromStreamICM(IStream*, GpImage**);
TStatus WINAPI GdipDisposeImage(GpImage*);
TStatus WINAPI GdipGetImageWidth(GpImage*, UINT*);
TStatus WINAPI GdipGetImageHeight(GpImage*, UINT*);
TStatus WINAPI GdipGetImagePixelFormat(GpImage*, PixelFormat*);
TStatus WINAPI GdipGetImageRawFormat(GpImage*, GUID*);
TStatus WINAPI GdipGetImageThumbnail(GpImage*, UINT, UINT, GpImage**, GetThumbnailImageAbort, void*);
// The CLSID names an encoder; it isn't the format GUID that GdipGetImageRawFormat returns.
TStatus WINAPI GdipSaveImageToFile(GpImage*, const WCHAR*, const CLSID*, const EncoderParameters*);
TStatus WINAPI GdipSaveImageToStream(GpImage*, IStream*, const CLSID*, const EncoderParameters*);
TStatus WINAPI GdipSaveAddImage(GpImage*, GpImage*, const EncoderParameters*);
TStatus WINAPI GdipImageRotateFlip(GpImage*, RotateFlipType);
TStatus WINAPI GdipCreateBitmapFromStream(IStream*, GpImage**);
TStatus WINAPI GdipCreateBitmapFromStreamICM(IStream*, GpImage**);
// The third int is the stride in bytes, a multiple of 4: a 24-bit row 5 pixels wide takes 15 bytes
// and needs 16. Pixel memory passed in isn't copied and must outlive the bitmap; with null, GDI+
// allocates its own.
TStatus WINAPI GdipCreateBitmapFromScan0(int, int, int, PixelFormat, BYTE*, GpImage**);
// The caller owns the HBITMAP and frees it with DeleteObject.
TStatus WINAPI GdipCreateHBITMAPFromBitmap(GpImage*, HBITMAP*, ARGB);
TStatus WINAPI GdipBitmapGetPixel(GpImage*, int, int, ARGB*);
TStatus WINAPI GdipBitmapSetPixel(GpImage*, int, int, ARGB);
TStatus WINAPI GdipCreateImageAttributes(GpImageAttributes**);
TStatus WINAPI GdipDisposeImageAttributes(GpImageAttributes*);
TStatus WINAPI GdipCloneImageAttributes(const GpImageAttributes*, GpImageAttributes**);
TStatus WINAPI GdipSetImageAttributesToIdentity(GpImageAttributes*, ColorAdjustType);
TStatus WINAPI GdipResetImageAttributes(GpImageAttributes*, ColorAdjustType);
// In this group the BOOL turns the adjustment on; FALSE clears it for that adjust type.
TStatus WINAPI GdipSetImageAttributesColorMatrix(GpImageAttributes*, ColorAdjustType, BOOL, const ColorMatrix*, const ColorMatrix*, ColorMatrixFlags);
TStatus WINAPI GdipSetImageAttributesThreshold(GpImageAttributes*, ColorAdjustType, BOOL, float);
TStatus WINAPI GdipSetImageAttributesGamma(GpImageAttributes*, ColorAdjustType, BOOL, float);
TStatus WINAPI GdipSetImageAttributesNoOp(GpImageAttributes*, ColorAdjustType, BOOL);
TStatus WINAPI GdipSetImageAttributesColorKeys(GpImageAttributes*, ColorAdjustType, BOOL, ARGB, ARGB);
TStatus WINAPI GdipSetImageAttributesOutputChannel(GpImageAttributes*, ColorAdjustType, BOOL, ColorChannelFlags);
TStatus WINAPI GdipSetImageAttributesOutputChannelColorProfile(GpImageAttributes*, ColorAdjustType, BOOL, const WCHAR*);
TStatus WINAPI GdipSetImageAttributesRemapTable(GpImageAttributes*, ColorAdjustType, BOOL, UINT, const ColorMap*);
TStatus WINAPI GdipSetImageAttributesWrapMode(GpImageAttributes*, WrapMode, ARGB, BOOL);
// Adjusts the palette in place, so pass a copy if the original colours are still needed.
TStatus WINAPI GdipGetImageAttributesAdjustedPalette(GpImageAttributes*, ColorPalette*, ColorAdjustType);
}

} // namespace RurGDIP
