// Images, bitmaps and image attributes of the statically imported wrapper set.
#include "RurGDIPFlat.h"

namespace RurGDIP {

namespace {

// These are single flag bits within a GDI+ pixel format, so they are tested with a mask and not
// compared as whole values.
constexpr int PixelFormatAlpha = 0x40000;
constexpr int PixelFormatIndexed = 0x10000;

// The platform's image-format GUIDs differ only in their first field.
constexpr unsigned long ImageFormatFirst = 0xB96B3CAA;
// The position in this table is the distance of a GUID's first field from ImageFormatFirst, so the
// order must not change and gaps must stay filled with ifUndefined.
constexpr TGPImageFormat ImageFormatsByOffset[] = {ifMemoryBMP, ifBMP, ifEMF, ifWMF, ifJPEG, ifPNG, ifGIF,
                                                   ifTIFF, ifEXIF, ifUndefined, ifUndefined, ifIcon};
constexpr GUID ImageFormatTemplate = {ImageFormatFirst, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

// Overwrites the first field in a copy to check that the remaining fields match the template, then
// turns the real first field into a table index. 0xB96B3CAF lies 5 above the first value and gives
// ifPNG.
TGPImageFormat FormatOf(const GUID& id)
{
    GUID shape = id;
    shape.Data1 = ImageFormatTemplate.Data1;
    // The lower bound is tested before the subtraction below, because an unsigned difference would
    // wrap round to a huge number.
    if (shape != ImageFormatTemplate || id.Data1 < ImageFormatFirst)
        return ifUndefined;
    unsigned long offset = id.Data1 - ImageFormatFirst;
    return offset < std::size(ImageFormatsByOffset) ? ImageFormatsByOffset[offset] : ifUndefined;
}

} // namespace

// ---- TGPImage ------------------------------------------------------------------------------------

TGPImage::TGPImage(const String& filename, bool useEmbeddedColorManagement)
{
    // A failed load does not throw. The object exists all the same, and the caller has to look at
    // LastStatus before using it, as TRurGDIPPicture::Decode does.
    lastResult = useEmbeddedColorManagement ? GdipLoadImageFromFileICM(WideText(filename), &nativeImage)
                                            : GdipLoadImageFromFile(WideText(filename), &nativeImage);
}

// GDI+ may go back to the stream after loading, so its data must stay available and unchanged
// while the image is in use.
TGPImage::TGPImage(IStream* stream, bool useEmbeddedColorManagement)
{
    lastResult = useEmbeddedColorManagement ? GdipLoadImageFromStreamICM(stream, &nativeImage)
                                            : GdipLoadImageFromStream(stream, &nativeImage);
}

// Takes over the handle: the destructor disposes of it, so the caller must not. The status of the
// call that made the handle is handed on as this object's own.
TGPImage::TGPImage(GpImage* nativeImage, TStatus status) : nativeImage(nativeImage) { lastResult = status; }

TGPImage::~TGPImage() { GdipDisposeImage(nativeImage); }

UINT TGPImage::GetWidth()
{
    // The zero start value is what the caller gets if GDI+ fails without writing a width; the
    // status tells the two cases apart.
    UINT width = 0;
    SetStatus(GdipGetImageWidth(nativeImage, &width));
    return width;
}

UINT TGPImage::GetHeight()
{
    UINT height = 0;
    SetStatus(GdipGetImageHeight(nativeImage, &height));
    return height;
}

PixelFormat TGPImage::GetPixelFormat()
{
    PixelFormat format = 0;
    SetStatus(GdipGetImagePixelFormat(nativeImage, &format));
    return format;
}

// Bits 8 to 15 of a pixel format hold the bits per pixel: 0x26200A, 32-bit ARGB, shifts to 0x2620
// and masks to 0x20, which is 32.
int TGPImage::GetPixelDepth() { return (GetPixelFormat() >> 8) & 0xFF; }

// Tells what the format can store, not whether a pixel is really transparent: a fully opaque
// 32-bit ARGB image also gives true.
bool TGPImage::HasAlphaChannel() { return (GetPixelFormat() & PixelFormatAlpha) != 0; }

bool TGPImage::HasPalette() { return (GetPixelFormat() & PixelFormatIndexed) != 0; }

TGPImageFormat TGPImage::GetFormat()
{
    GUID id{};
    // A failed query and an unknown GUID both end as ifUndefined; only the recorded status
    // distinguishes them.
    if (SetStatus(GdipGetImageRawFormat(nativeImage, &id)) != Ok)
        return ifUndefined;
    return FormatOf(id);
}

// The result is never a null pointer, even on failure. The status is recorded both here and in the
// new image, which owns the thumbnail handle.
std::unique_ptr<TGPImage> TGPImage::GetThumbnailImage(UINT thumbWidth, UINT thumbHeight, DrawImageAbort callback,
                                                      void* callbackData)
{
    GpImage* thumbnail = nullptr;
    TStatus status = SetStatus(GdipGetImageThumbnail(nativeImage, thumbWidth, thumbHeight, &thumbnail, callback, callbackData));
    return std::make_unique<TGPImage>(thumbnail, status);
}

// The encoder's CLSID decides the file format; the extension of the file name has no influence on
// it.
TStatus TGPImage::Save(const String& filename, const CLSID& clsidEncoder, const EncoderParameters* encoderParams)
{
    return SetStatus(GdipSaveImageToFile(nativeImage, WideText(filename), &clsidEncoder, encoderParams));
}

TStatus TGPImage::Save(IStream* stream, const CLSID& clsidEncoder, const EncoderParameters* encoderParams)
{
    return SetStatus(GdipSaveImageToStream(nativeImage, stream, &clsidEncoder, encoderParams));
}

// Appends a frame to the file or stream opened by an earlier multi-frame Save on this image, so
// that Save has to come first.
TStatus TGPImage::SaveAdd(const TGPImage* newImage, const EncoderParameters* encoderParams)
{
    // NativeOf is not reached with a null image; the refusal is recorded like any failure from
    // GDI+.
    if (!newImage)
        return SetStatus(InvalidParameter);
    return SetStatus(GdipSaveAddImage(nativeImage, NativeOf(newImage), encoderParams));
}

// Changes this image in place. A quarter turn swaps width and height, so sizes read earlier no
// longer hold.
TStatus TGPImage::RotateFlip(RotateFlipType rotateFlipType)
{
    return SetStatus(GdipImageRotateFlip(nativeImage, rotateFlipType));
}

// ---- TGPBitmap -----------------------------------------------------------------------------------

TGPBitmap::TGPBitmap(IStream* stream, bool useEmbeddedColorManagement)
{
    lastResult = useEmbeddedColorManagement ? GdipCreateBitmapFromStreamICM(stream, &nativeImage)
                                            : GdipCreateBitmapFromStream(stream, &nativeImage);
}

TGPBitmap::TGPBitmap(int width, int height, PixelFormat format)
{
    // With no buffer and a stride of 0, GDI+ allocates the pixel memory and works out the row
    // length itself.
    lastResult = GdipCreateBitmapFromScan0(width, height, 0, format, nullptr, &nativeImage);
}

// GDI+ works directly on the caller's buffer without copying it, so scan0 must outlive the bitmap
// and stays the caller's to free. The stride is the distance in bytes between the starts of two
// rows.
TGPBitmap::TGPBitmap(int width, int height, int stride, PixelFormat format, BYTE* scan0)
{
    lastResult = GdipCreateBitmapFromScan0(width, height, stride, format, scan0, &nativeImage);
}

// Adopts an existing handle but takes no status with it, so the caller must have checked the call
// that created it.
TGPBitmap::TGPBitmap(GpImage* nativeBitmap) { nativeImage = nativeBitmap; }

std::unique_ptr<TGPBitmap> TGPBitmap::FromStream(IStream* stream, bool useEmbeddedColorManagement)
{
    return std::make_unique<TGPBitmap>(stream, useEmbeddedColorManagement);
}

// The caller owns the returned HBITMAP and has to free it with DeleteObject. The background colour
// shows where the bitmap is transparent.
TStatus TGPBitmap::GetHBITMAP(ARGB colorBackground, HBITMAP& hbmReturn)
{
    return SetStatus(GdipCreateHBITMAPFromBitmap(nativeImage, &hbmReturn, colorBackground));
}

TStatus TGPBitmap::GetPixel(int x, int y, ARGB& color) { return SetStatus(GdipBitmapGetPixel(nativeImage, x, y, &color)); }

TStatus TGPBitmap::SetPixel(int x, int y, ARGB color) { return SetStatus(GdipBitmapSetPixel(nativeImage, x, y, color)); }

// ---- TGPImageAttributes --------------------------------------------------------------------------

TGPImageAttributes::TGPImageAttributes() { lastResult = GdipCreateImageAttributes(&nativeImageAttr); }

TGPImageAttributes::TGPImageAttributes(GpImageAttributes* native, TStatus status) : nativeImageAttr(native)
{
    lastResult = status;
}

TGPImageAttributes::~TGPImageAttributes() { GdipDisposeImageAttributes(nativeImageAttr); }

// The status of the cloning call goes into the clone, as this object is const. Check the clone's
// LastStatus before using it; the pointer itself is never null.
std::unique_ptr<TGPImageAttributes> TGPImageAttributes::Clone() const
{
    GpImageAttributes* clone = nullptr;
    TStatus status = GdipCloneImageAttributes(nativeImageAttr, &clone);
    return std::unique_ptr<TGPImageAttributes>(new TGPImageAttributes(clone, status));
}

TStatus TGPImageAttributes::SetToIdentity(ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesToIdentity(nativeImageAttr, type));
}

TStatus TGPImageAttributes::Reset(ColorAdjustType type) { return SetStatus(GdipResetImageAttributes(nativeImageAttr, type)); }

// The setters and their Clear partners below mostly share one GDI+ function, with TRUE to switch
// the setting on and FALSE to switch it off. The type limits the setting to one category, such as
// brushes or bitmaps.
TStatus TGPImageAttributes::SetColorMatrix(const ColorMatrix& colorMatrix, ColorMatrixFlags mode, ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesColorMatrix(nativeImageAttr, type, TRUE, &colorMatrix, nullptr, mode));
}

TStatus TGPImageAttributes::ClearColorMatrix(ColorAdjustType type)
{
    return SetStatus(
        GdipSetImageAttributesColorMatrix(nativeImageAttr, type, FALSE, nullptr, nullptr, ColorMatrixFlagsDefault));
}

// The mode decides whether grays go through the second matrix or are treated like the other
// colours.
TStatus TGPImageAttributes::SetColorMatrices(const ColorMatrix& colorMatrix, const ColorMatrix& grayMatrix,
                                             ColorMatrixFlags mode, ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesColorMatrix(nativeImageAttr, type, TRUE, &colorMatrix, &grayMatrix, mode));
}

// Both matrices belong to one setting, so switching that off drops the two together.
TStatus TGPImageAttributes::ClearColorMatrices(ColorAdjustType type) { return ClearColorMatrix(type); }

// The threshold is a fraction of full intensity: 0.5 cuts at 127.5, so a channel of 200 becomes
// 255 and one of 100 becomes 0.
TStatus TGPImageAttributes::SetThreshold(float threshold, ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesThreshold(nativeImageAttr, type, TRUE, threshold));
}

TStatus TGPImageAttributes::ClearThreshold(ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesThreshold(nativeImageAttr, type, FALSE, 0));
}

TStatus TGPImageAttributes::SetGamma(float gamma, ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesGamma(nativeImageAttr, type, TRUE, gamma));
}

TStatus TGPImageAttributes::ClearGamma(ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesGamma(nativeImageAttr, type, FALSE, 0));
}

// Suspends the adjustments of the category without forgetting them; ClearNoOp brings them back
// into effect.
TStatus TGPImageAttributes::SetNoOp(ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesNoOp(nativeImageAttr, type, TRUE));
}

TStatus TGPImageAttributes::ClearNoOp(ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesNoOp(nativeImageAttr, type, FALSE));
}

// Pixels with each channel between the two bounds, both included, become transparent. Equal bounds
// pick out exactly one colour, which is how the picture's DrawDecoded uses it.
TStatus TGPImageAttributes::SetColorKey(ARGB colorLow, ARGB colorHigh, ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesColorKeys(nativeImageAttr, type, TRUE, colorLow, colorHigh));
}

TStatus TGPImageAttributes::ClearColorKey(ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesColorKeys(nativeImageAttr, type, FALSE, 0, 0));
}

TStatus TGPImageAttributes::SetOutputChannel(ColorChannelFlags channelFlags, ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesOutputChannel(nativeImageAttr, type, TRUE, channelFlags));
}

TStatus TGPImageAttributes::ClearOutputChannel(ColorAdjustType type)
{
    // With the setting switched off the channel is not used, so the last value merely fills the
    // parameter.
    return SetStatus(GdipSetImageAttributesOutputChannel(nativeImageAttr, type, FALSE, ColorChannelFlagsLast));
}

TStatus TGPImageAttributes::SetOutputChannelColorProfile(const String& colorProfileFilename, ColorAdjustType type)
{
    return SetStatus(
        GdipSetImageAttributesOutputChannelColorProfile(nativeImageAttr, type, TRUE, WideText(colorProfileFilename)));
}

TStatus TGPImageAttributes::ClearOutputChannelColorProfile(ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesOutputChannelColorProfile(nativeImageAttr, type, FALSE, nullptr));
}

// The map must hold at least mapSize entries, since GDI+ has no other way to know its length.
TStatus TGPImageAttributes::SetRemapTable(UINT mapSize, const ColorMap* map, ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesRemapTable(nativeImageAttr, type, TRUE, mapSize, map));
}

TStatus TGPImageAttributes::ClearRemapTable(ColorAdjustType type)
{
    return SetStatus(GdipSetImageAttributesRemapTable(nativeImageAttr, type, FALSE, 0, nullptr));
}

// The same setting as SetRemapTable with the brush type, so each of the two overwrites what the
// other stored.
TStatus TGPImageAttributes::SetBrushRemapTable(UINT mapSize, const ColorMap* map)
{
    return SetRemapTable(mapSize, map, ColorAdjustTypeBrush);
}

TStatus TGPImageAttributes::ClearBrushRemapTable() { return ClearRemapTable(ColorAdjustTypeBrush); }

TStatus TGPImageAttributes::SetWrapMode(WrapMode wrap, ARGB color, bool clamp)
{
    return SetStatus(GdipSetImageAttributesWrapMode(nativeImageAttr, wrap, color, clamp));
}

// The palette is both input and output: its entries are adjusted in place, so keep a copy if the
// old colours are still needed.
TStatus TGPImageAttributes::GetAdjustedPalette(ColorPalette* colorPalette, ColorAdjustType colorAdjustType)
{
    return SetStatus(GdipGetImageAttributesAdjustedPalette(nativeImageAttr, colorPalette, colorAdjustType));
}

} // namespace RurGDIP
