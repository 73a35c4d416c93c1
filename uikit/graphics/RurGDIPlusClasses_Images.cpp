// Image, bitmap, cached bitmap and image attribute wrappers.
#include "RurGDIPlusClasses.h"

#include <new>

namespace RurGDIPlusClasses {

using namespace GdipFunctions;

namespace {

// Wraps a new platform image, or disposes of it when no wrapper can be made.
template <class TWrapper, class... A>
TWrapper* WrapImage(void* image, A... args)
{
    // The handle has no other owner yet, so if allocation fails it must be disposed of here or it
    // would leak. Allocation without exceptions is what lets the code reach that branch. On
    // success the wrapper owns the handle, and the extra arguments go to its constructor, for
    // example a status.
    auto* result = new (std::nothrow) TWrapper(image, args...);
    if (!result)
        GdipCall(GdipDisposeImage, image);
    return result;
}

} // namespace

// ---- TGPImage -------------------------------------------------------------------------------------------

TGPImage::TGPImage(const String& filename, bool useEmbeddedColorManagement)
{
    // The ICM variants apply a colour profile embedded in the file. In either case GDI+ keeps the
    // file open until the image is disposed of, so the file cannot be overwritten or deleted while
    // this object lives.
    lastResult = useEmbeddedColorManagement ? GdipCall(GdipLoadImageFromFileICM, filename.c_str(), &nativeImage)
                                            : GdipCall(GdipLoadImageFromFile, filename.c_str(), &nativeImage);
}

TGPImage::TGPImage(IStream* stream, bool useEmbeddedColorManagement)
{
    // GDI+ may read pixel data late, so the stream has to remain usable for the lifetime of the
    // image and not just during this call.
    lastResult = useEmbeddedColorManagement ? GdipCall(GdipLoadImageFromStreamICM, stream, &nativeImage)
                                            : GdipCall(GdipLoadImageFromStream, stream, &nativeImage);
}

// Adopts an existing handle together with the status of the call that made it. The destructor will
// dispose of that handle, so it must not be owned by anything else.
TGPImage::TGPImage(void* nativeImage, Status status) : nativeImage(nativeImage), lastResult(status) {}

// TGPBitmap stores its handle in the same nativeImage field, so bitmaps are released here as well.
TGPImage::~TGPImage() { GdipCall(GdipDisposeImage, nativeImage); }

TGPImage* TGPImage::FromFile(const String& filename, bool useEmbeddedColorManagement)
{
    // A file that cannot be loaded still gives a non-null object whose status holds the error. The
    // caller owns the result, as with the other From methods.
    return new TGPImage(filename, useEmbeddedColorManagement);
}

TGPImage* TGPImage::FromStream(IStream* stream, bool useEmbeddedColorManagement)
{
    return new TGPImage(stream, useEmbeddedColorManagement);
}

// Returns a new wrapper even when the native clone fails; it then carries the failure status. Test
// the status of the copy, not the pointer.
TGPImage* TGPImage::Clone()
{
    void* copy = nullptr;
    SetStatus(GdipCall(GdipCloneImage, nativeImage, &copy));
    // The copy receives lastResult as it stands after SetStatus, not the direct return value of
    // the clone call.
    return new TGPImage(copy, lastResult);
}

Status TGPImage::Save(const String& filename, const GUID& clsidEncoder, const EncoderParameters* encoderParams)
{
    // The encoder's class identifier selects the output format; the file extension has no
    // influence on it. Saving over the file this image was loaded from fails because that file is
    // still in use.
    return SetStatus(GdipCall(GdipSaveImageToFile, nativeImage, filename.c_str(), &clsidEncoder, encoderParams));
}

Status TGPImage::Save(IStream* stream, const GUID& clsidEncoder, const EncoderParameters* encoderParams)
{
    return SetStatus(GdipCall(GdipSaveImageToStream, nativeImage, stream, &clsidEncoder, encoderParams));
}

// Adds a further frame to a multi-frame file such as a TIFF. It works only after a Save whose
// encoder parameters asked for multiple frames, and that file stays open until a SaveAdd with the
// flush parameter closes it.
Status TGPImage::SaveAdd(const EncoderParameters* encoderParams)
{
    return SetStatus(GdipCall(GdipSaveAdd, nativeImage, encoderParams));
}

Status TGPImage::SaveAdd(TGPImage* newImage, const EncoderParameters* encoderParams)
{
    // The null check comes before the handle is fetched from newImage, and the refusal goes
    // through SetStatus like a native error.
    if (!newImage)
        return SetStatus(InvalidParameter);
    return SetStatus(GdipCall(GdipSaveAddImage, nativeImage, TGPHandles::Of(newImage), encoderParams));
}

ImageType TGPImage::GetType()
{
    ImageType type = ImageTypeUnknown;
    if (SetStatus(GdipCall(GdipGetImageType, nativeImage, &type)) != Ok)
        return ImageTypeUnknown;
    return type;
}

Status TGPImage::GetPhysicalDimension(TGPSizeF& size)
{
    // Reads into a local value so that the caller gets either a complete size or zeros, never a
    // half-written pair. For metafiles the unit is 0.01 millimetre, for bitmaps it is pixels.
    TGPSizeF read{0, 0};
    Status status = SetStatus(GdipCall(GdipGetImageDimension, nativeImage, &read.Width, &read.Height));
    size = status == Ok ? read : TGPSizeF{0, 0};
    return status;
}

Status TGPImage::GetBounds(TGPRectF& srcRect, Unit_& srcUnit)
{
    // Gives the unit a defined value before the call. The rectangle gets no such default, so read
    // srcRect only when the status is Ok.
    srcUnit = UnitWorld;
    return SetStatus(GdipCall(GdipGetImageBounds, nativeImage, &srcRect, &srcUnit));
}

uint32_t TGPImage::GetWidth()
{
    uint32_t width = 0;
    // A real image is at least one pixel wide, so 0 signals failure. GetHeight behaves the same
    // way.
    if (SetStatus(GdipCall(GdipGetImageWidth, nativeImage, &width)) != Ok)
        return 0;
    return width;
}

uint32_t TGPImage::GetHeight()
{
    uint32_t height = 0;
    if (SetStatus(GdipCall(GdipGetImageHeight, nativeImage, &height)) != Ok)
        return 0;
    return height;
}

float TGPImage::GetHorizontalResolution()
{
    float resolution = 0;
    // Dots per inch; 0 stands for failure and must not be used as a divisor.
    if (SetStatus(GdipCall(GdipGetImageHorizontalResolution, nativeImage, &resolution)) != Ok)
        return 0;
    return resolution;
}

float TGPImage::GetVerticalResolution()
{
    float resolution = 0;
    if (SetStatus(GdipCall(GdipGetImageVerticalResolution, nativeImage, &resolution)) != Ok)
        return 0;
    return resolution;
}

uint32_t TGPImage::GetFlags()
{
    uint32_t flags = 0;
    if (SetStatus(GdipCall(GdipGetImageFlags, nativeImage, &flags)) != Ok)
        return 0;
    return flags;
}

Status TGPImage::GetRawFormat(GUID& format) { return SetStatus(GdipCall(GdipGetImageRawFormat, nativeImage, &format)); }

int32_t TGPImage::GetPixelFormat()
{
    int32_t format = 0;
    // The status is recorded but not tested, as format simply stays 0, the undefined pixel format,
    // if the call writes nothing.
    SetStatus(GdipCall(GdipGetImagePixelFormat, nativeImage, &format));
    return format;
}

// The size is in bytes and is what GetPalette needs for its buffer. A palette of 256 colours takes
// an 8 byte header plus 256 entries of 4 bytes, which makes 1032.
int32_t TGPImage::GetPaletteSize()
{
    int32_t size = 0;
    if (SetStatus(GdipCall(GdipGetImagePaletteSize, nativeImage, &size)) != Ok)
        return 0;
    return size;
}

Status TGPImage::GetPalette(ColorPalette* palette, int32_t size)
{
    return SetStatus(GdipCall(GdipGetImagePalette, nativeImage, palette, size));
}

Status TGPImage::SetPalette(const ColorPalette* palette) { return SetStatus(GdipCall(GdipSetImagePalette, nativeImage, palette)); }

// Gives back a separate image that the caller must delete. Passing 0 for both width and height
// lets GDI+ choose the size. A thumbnail embedded in the file may be used, which can look poor
// when enlarged.
TGPImage* TGPImage::GetThumbnailImage(uint32_t thumbWidth, uint32_t thumbHeight, ImageAbort callback,
                                      void* callbackData)
{
    void* thumbnail = nullptr;
    SetStatus(GdipCall(GdipGetImageThumbnail, nativeImage, thumbWidth, thumbHeight, &thumbnail, callback, callbackData));
    // Null is returned only if the wrapper cannot be allocated. A native failure gives a wrapper
    // with the error in its status, so callers need both checks.
    return WrapImage<TGPImage>(thumbnail, lastResult);
}

// First step in walking the frames: this count sizes the array for GetFrameDimensionsList, each
// identifier from that list goes to GetFrameCount, and SelectActiveFrame then picks one frame.
uint32_t TGPImage::GetFrameDimensionsCount()
{
    uint32_t count = 0;
    if (SetStatus(GdipCall(GdipImageGetFrameDimensionsCount, nativeImage, &count)) != Ok)
        return 0;
    return count;
}

Status TGPImage::GetFrameDimensionsList(GUID* dimensionIDs, uint32_t count)
{
    return SetStatus(GdipCall(GdipImageGetFrameDimensionsList, nativeImage, dimensionIDs, count));
}

uint32_t TGPImage::GetFrameCount(const GUID& dimensionID)
{
    uint32_t count = 0;
    if (SetStatus(GdipCall(GdipImageGetFrameCount, nativeImage, &dimensionID, &count)) != Ok)
        return 0;
    return count;
}

Status TGPImage::SelectActiveFrame(const GUID& dimensionID, uint32_t frameIndex)
{
    // The index starts at zero, so 3 frames allow 0 to 2. Later drawing and saving use the
    // selected frame until another one is chosen.
    return SetStatus(GdipCall(GdipImageSelectActiveFrame, nativeImage, &dimensionID, frameIndex));
}

Status TGPImage::RotateFlip(RotateFlipType rotateFlipType)
{
    // Changes this image in place. A quarter turn swaps the dimensions, so 200 by 100 becomes 100
    // by 200 and sizes read earlier are stale.
    return SetStatus(GdipCall(GdipImageRotateFlip, nativeImage, rotateFlipType));
}

// Gives the number of metadata items, which is the array length that GetPropertyIdList expects.
uint32_t TGPImage::GetPropertyCount()
{
    uint32_t count = 0;
    if (SetStatus(GdipCall(GdipGetPropertyCount, nativeImage, &count)) != Ok)
        return 0;
    return count;
}

Status TGPImage::GetPropertyIdList(uint32_t numOfProperty, uint32_t* list)
{
    return SetStatus(GdipCall(GdipGetPropertyIdList, nativeImage, numOfProperty, list));
}

// Covers the PropertyItem structure plus the value data behind it, so sizeof(PropertyItem) is not
// enough for the buffer. Ask again for each identifier, as value lengths differ.
uint32_t TGPImage::GetPropertyItemSize(uint32_t propId)
{
    uint32_t size = 0;
    if (SetStatus(GdipCall(GdipGetPropertyItemSize, nativeImage, propId, &size)) != Ok)
        return 0;
    return size;
}

// The value pointer inside the filled item points into the same buffer. Keep the buffer alive
// while the value is in use, and do not move it with a plain byte copy.
Status TGPImage::GetPropertyItem(uint32_t propId, uint32_t propSize, PropertyItem* buffer)
{
    return SetStatus(GdipCall(GdipGetPropertyItem, nativeImage, propId, propSize, buffer));
}

Status TGPImage::GetPropertySize(uint32_t& totalBufferSize, uint32_t& numProperties)
{
    // Both outputs are cleared first so that a failing call does not leave the caller with stale
    // sizes to allocate from.
    totalBufferSize = 0;
    numProperties = 0;
    return SetStatus(GdipCall(GdipGetPropertySize, nativeImage, &totalBufferSize, &numProperties));
}

// Both numbers must come unchanged from GetPropertySize. Adding or removing an item in between
// makes them wrong, so query them again after such a change.
Status TGPImage::GetAllPropertyItems(uint32_t totalBufferSize, uint32_t numProperties, PropertyItem* allItems)
{
    return SetStatus(GdipCall(GdipGetAllPropertyItems, nativeImage, totalBufferSize, numProperties, allItems));
}

Status TGPImage::RemovePropertyItem(uint32_t propId) { return SetStatus(GdipCall(GdipRemovePropertyItem, nativeImage, propId)); }
// Adds the item, or replaces the one that already has the same identifier. The file on disk stays
// as it is until the image is saved.
Status TGPImage::SetPropertyItem(const PropertyItem& item) { return SetStatus(GdipCall(GdipSetPropertyItem, nativeImage, &item)); }

// Byte size for the buffer of GetEncoderParameterList, which holds the parameter array and the
// values it points to.
uint32_t TGPImage::GetEncoderParameterListSize(const GUID& clsidEncoder)
{
    uint32_t size = 0;
    if (SetStatus(GdipCall(GdipGetEncoderParameterListSize, nativeImage, &clsidEncoder, &size)) != Ok)
        return 0;
    return size;
}

Status TGPImage::GetEncoderParameterList(const GUID& clsidEncoder, uint32_t size, EncoderParameters* buffer)
{
    return SetStatus(GdipCall(GdipGetEncoderParameterList, nativeImage, &clsidEncoder, size, buffer));
}

// ---- TGPBitmap ------------------------------------------------------------------------------------------

TGPBitmap::TGPBitmap(const String& filename, bool useEmbeddedColorManagement)
{
    // Fills the inherited nativeImage field, so the methods and destructor of TGPImage work on
    // bitmaps unchanged.
    lastResult = useEmbeddedColorManagement ? GdipCall(GdipCreateBitmapFromFileICM, filename.c_str(), &nativeImage)
                                            : GdipCall(GdipCreateBitmapFromFile, filename.c_str(), &nativeImage);
}

TGPBitmap::TGPBitmap(IStream* stream, bool useEmbeddedColorManagement)
{
    lastResult = useEmbeddedColorManagement ? GdipCall(GdipCreateBitmapFromStreamICM, stream, &nativeImage)
                                            : GdipCall(GdipCreateBitmapFromStream, stream, &nativeImage);
}

// With a non-null scan0 GDI+ uses the caller's memory directly, so the buffer must outlive the
// bitmap and be freed by the caller. Stride is the byte distance between rows and must be a
// multiple of 4: 10 pixels of 24 bits need 30 bytes, rounded up to 32.
TGPBitmap::TGPBitmap(int32_t width, int32_t height, int32_t stride, int32_t format, uint8_t* scan0)
{
    lastResult = GdipCall(GdipCreateBitmapFromScan0, width, height, stride, format, scan0, &nativeImage);
}

// A null scan0 with stride 0 makes GDI+ allocate the pixel memory and work out the stride itself,
// so there is no buffer for the caller to manage.
TGPBitmap::TGPBitmap(int32_t width, int32_t height, int32_t format)
    : TGPBitmap(width, height, 0, format, static_cast<uint8_t*>(nullptr))
{
}

TGPBitmap::TGPBitmap(int32_t width, int32_t height, TGPGraphics* target)
{
    // The target supplies the resolution of the new bitmap; its picture is not copied.
    lastResult = GdipCall(GdipCreateBitmapFromGraphics, width, height, TGPHandles::Of(target), &nativeImage);
}

TGPBitmap::TGPBitmap(const BITMAPINFO* gdiBitmapInfo, void* gdiBitmapData)
{
    lastResult = GdipCall(GdipCreateBitmapFromGdiDib, gdiBitmapInfo, gdiBitmapData, &nativeImage);
}

TGPBitmap::TGPBitmap(HBITMAP hbm, HPALETTE hpal)
{
    // The pixels are copied, so the caller still owns both GDI handles and has to delete them. The
    // HBITMAP must not be selected into a device context during the call.
    lastResult = GdipCall(GdipCreateBitmapFromHBITMAP, hbm, hpal, &nativeImage);
}

TGPBitmap::TGPBitmap(HICON hicon) { lastResult = GdipCall(GdipCreateBitmapFromHICON, hicon, &nativeImage); }

TGPBitmap::TGPBitmap(HINSTANCE hInstance, const String& bitmapName)
{
    lastResult = GdipCall(GdipCreateBitmapFromResource, hInstance, bitmapName.c_str(), &nativeImage);
}

// The status is fixed to Ok because no result is passed in. Use it only with a handle from a call
// that has already succeeded, as both Clone methods do.
TGPBitmap::TGPBitmap(void* nativeBitmap) : TGPImage(nativeBitmap, Ok) {}

TGPBitmap* TGPBitmap::FromFile(const String& filename, bool useEmbeddedColorManagement)
{
    return new TGPBitmap(filename, useEmbeddedColorManagement);
}

TGPBitmap* TGPBitmap::FromStream(IStream* stream, bool useEmbeddedColorManagement)
{
    return new TGPBitmap(stream, useEmbeddedColorManagement);
}

TGPBitmap* TGPBitmap::FromBITMAPINFO(const BITMAPINFO* gdiBitmapInfo, void* gdiBitmapData)
{
    return new TGPBitmap(gdiBitmapInfo, gdiBitmapData);
}

TGPBitmap* TGPBitmap::FromHBITMAP(HBITMAP hbm, HPALETTE hpal) { return new TGPBitmap(hbm, hpal); }
TGPBitmap* TGPBitmap::FromHICON(HICON hicon) { return new TGPBitmap(hicon); }

TGPBitmap* TGPBitmap::FromResource(HINSTANCE hInstance, const String& bitmapName)
{
    return new TGPBitmap(hInstance, bitmapName);
}

TGPBitmap* TGPBitmap::Clone(const TGPRect& rect, int32_t format)
{
    // The coordinate types choose the overload, so an integer rectangle ends in
    // GdipCloneBitmapAreaI and the TGPRectF version in the float call.
    return Clone(rect.X, rect.Y, rect.Width, rect.Height, format);
}

TGPBitmap* TGPBitmap::Clone(int32_t x, int32_t y, int32_t width, int32_t height, int32_t format)
{
    void* copy = nullptr;
    // Assigns lastResult directly rather than through SetStatus, so the test below concerns this
    // call alone. On failure the method returns null, unlike TGPImage::Clone, which always wraps.
    lastResult = GdipCall(GdipCloneBitmapAreaI, x, y, width, height, format, nativeImage, &copy);
    if (lastResult != Ok)
        return nullptr;
    return WrapImage<TGPBitmap>(copy);
}

TGPBitmap* TGPBitmap::Clone(const TGPRectF& rect, int32_t format)
{
    return Clone(rect.X, rect.Y, rect.Width, rect.Height, format);
}

TGPBitmap* TGPBitmap::Clone(float x, float y, float width, float height, int32_t format)
{
    void* copy = nullptr;
    // The test that follows reads lastResult and not the value returned by SetStatus, which is why
    // the failure branch also has to deal with a copy that may exist.
    SetStatus(GdipCall(GdipCloneBitmapArea, x, y, width, height, format, nativeImage, &copy));
    if (lastResult != Ok) {
        GdipCall(GdipDisposeImage, copy); // a copy made despite an earlier failure would leak
        return nullptr;
    }
    return WrapImage<TGPBitmap>(copy);
}

// Gives direct access to the pixels of an area until UnlockBits. Rows are Stride bytes apart in
// the returned data, and Stride may be negative for bottom-up bitmaps, so step by it and do not
// compute it from the width.
Status TGPBitmap::LockBits(const TGPRect& rect, uint32_t flags, int32_t format, BitmapData& lockedBitmapData)
{
    // The native call gets the address of a local copy, so the caller's rectangle cannot be
    // altered through it.
    TGPRect area = rect;
    return SetStatus(GdipCall(GdipBitmapLockBits, nativeImage, &area, flags, format, &lockedBitmapData));
}

Status TGPBitmap::UnlockBits(BitmapData& lockedBitmapData)
{
    // Needs the same BitmapData that LockBits filled. If the lock used another pixel format or a
    // user buffer, written pixels reach the bitmap only at this point.
    return SetStatus(GdipCall(GdipBitmapUnlockBits, nativeImage, &lockedBitmapData));
}

Status TGPBitmap::GetPixel(int32_t x, int32_t y, ARGB& color)
{
    // Zero is fully transparent black, which is also a legal pixel. After a failure, such as
    // coordinates outside the bitmap, only the status tells the two apart.
    color = 0;
    return SetStatus(GdipCall(GdipBitmapGetPixel, nativeImage, x, y, &color));
}

Status TGPBitmap::SetPixel(int32_t x, int32_t y, ARGB color)
{
    return SetStatus(GdipCall(GdipBitmapSetPixel, nativeImage, x, y, color));
}

Status TGPBitmap::SetResolution(float xdpi, float ydpi)
{
    // Changes the stored dots per inch and not the pixel count, but it does alter the size at
    // which the bitmap is drawn when no explicit size is given.
    return SetStatus(GdipCall(GdipBitmapSetResolution, nativeImage, xdpi, ydpi));
}

// Creates a new GDI bitmap that the caller must free with DeleteObject. The background colour
// shows through where the source is transparent. Note that the native call takes the output
// pointer before the colour.
Status TGPBitmap::GetHBITMAP(ARGB colorBackground, HBITMAP& hbmReturn)
{
    return SetStatus(GdipCall(GdipCreateHBITMAPFromBitmap, nativeImage, &hbmReturn, colorBackground));
}

// The icon is a new object that the caller must release with DestroyIcon.
Status TGPBitmap::GetHICON(HICON& hicon) { return SetStatus(GdipCall(GdipCreateHICONFromBitmap, nativeImage, &hicon)); }

// ---- TGPCachedBitmap ------------------------------------------------------------------------------------

TGPCachedBitmap::TGPCachedBitmap(TGPBitmap* bitmap, TGPGraphics* graphics)
{
    // Stores the pixels in the device format of the given graphics for fast drawing. If the
    // display's colour depth changes later, drawing it fails and it has to be built again from the
    // original bitmap.
    lastResult = GdipCall(GdipCreateCachedBitmap, TGPHandles::Of(bitmap), TGPHandles::Of(graphics), &nativeCachedBitmap);
}

TGPCachedBitmap::~TGPCachedBitmap() { GdipCall(GdipDeleteCachedBitmap, nativeCachedBitmap); }

// ---- TGPImageAttributes ---------------------------------------------------------------------------------

TGPImageAttributes::TGPImageAttributes() { lastResult = GdipCall(GdipCreateImageAttributes, &nativeImageAttr); }

// Used by Clone to adopt a native handle together with its status; the destructor then releases
// the handle.
TGPImageAttributes::TGPImageAttributes(void* imageAttr, Status status) : nativeImageAttr(imageAttr), lastResult(status) {}

TGPImageAttributes::~TGPImageAttributes() { GdipCall(GdipDisposeImageAttributes, nativeImageAttr); }

TGPImageAttributes* TGPImageAttributes::Clone()
{
    void* copy = nullptr;
    SetStatus(GdipCall(GdipCloneImageAttributes, nativeImageAttr, &copy));
    // As with TGPImage::Clone, a wrapper comes back even on failure, so the status of the copy has
    // to be checked.
    return new TGPImageAttributes(copy, lastResult);
}

// The type limits a setting to one kind of drawing, such as bitmaps, brushes or pens. Settings
// under the default type apply to the kinds that have none of their own.
Status TGPImageAttributes::SetToIdentity(ColorAdjustType type_)
{
    return SetStatus(GdipCall(GdipSetImageAttributesToIdentity, nativeImageAttr, type_));
}

Status TGPImageAttributes::Reset(ColorAdjustType type_) { return SetStatus(GdipCall(GdipResetImageAttributes, nativeImageAttr, type_)); }

Status TGPImageAttributes::SetColorMatrix(const ColorMatrix& colorMatrix, ColorMatrixFlags mode, ColorAdjustType type_)
{
    // TRUE switches the adjustment on, and the null pointer means there is no separate matrix for
    // greys. The cast gives the argument the pointer type the native function expects. In the
    // matrix, 0.2 in row 4, column 0 adds 0.2 to red, turning 0.5 into 0.7.
    return SetStatus(GdipCall(GdipSetImageAttributesColorMatrix, nativeImageAttr, type_, TRUE, &colorMatrix,
                              static_cast<const ColorMatrix*>(nullptr), mode));
}

Status TGPImageAttributes::ClearColorMatrix(ColorAdjustType type_)
{
    // Clearing uses the same native function with the enable flag set to FALSE; the matrices and
    // mode are then mere fillers. The other Clear methods that pass FALSE work this way too.
    return SetStatus(GdipCall(GdipSetImageAttributesColorMatrix, nativeImageAttr, type_, FALSE,
                              static_cast<const ColorMatrix*>(nullptr), static_cast<const ColorMatrix*>(nullptr),
                              ColorMatrixFlagsDefault));
}

Status TGPImageAttributes::SetColorMatrices(const ColorMatrix& colorMatrix, const ColorMatrix& grayMatrix,
                                            ColorMatrixFlags mode, ColorAdjustType type_)
{
    // The mode decides whether greys follow the colour matrix, are skipped or use grayMatrix. With
    // the default flags the second matrix has no effect.
    return SetStatus(
        GdipCall(GdipSetImageAttributesColorMatrix, nativeImageAttr, type_, TRUE, &colorMatrix, &grayMatrix, mode));
}

// One native call switches off both matrices, so forwarding is enough.
Status TGPImageAttributes::ClearColorMatrices(ColorAdjustType type_) { return ClearColorMatrix(type_); }

Status TGPImageAttributes::SetThreshold(float threshold, ColorAdjustType type_)
{
    // The threshold is a fraction from 0 to 1 that drives each colour component to an extreme. At
    // 0.5 a component of 200 (about 0.78) becomes 255 and one of 100 (about 0.39) becomes 0.
    return SetStatus(GdipCall(GdipSetImageAttributesThreshold, nativeImageAttr, type_, TRUE, threshold));
}

Status TGPImageAttributes::ClearThreshold(ColorAdjustType type_)
{
    return SetStatus(GdipCall(GdipSetImageAttributesThreshold, nativeImageAttr, type_, FALSE, 0.0f));
}

Status TGPImageAttributes::SetGamma(float gamma, ColorAdjustType type_)
{
    // Gamma is an exponent on components scaled to 0 to 1. A value of 1 changes nothing, while 2
    // takes 0.5 down to 0.25.
    return SetStatus(GdipCall(GdipSetImageAttributesGamma, nativeImageAttr, type_, TRUE, gamma));
}

Status TGPImageAttributes::ClearGamma(ColorAdjustType type_)
{
    return SetStatus(GdipCall(GdipSetImageAttributesGamma, nativeImageAttr, type_, FALSE, 0.0f));
}

// Suspends colour adjustment for the type without erasing its settings. ClearNoOp brings them back
// into effect, whereas Reset discards them.
Status TGPImageAttributes::SetNoOp(ColorAdjustType type_)
{
    return SetStatus(GdipCall(GdipSetImageAttributesNoOp, nativeImageAttr, type_, TRUE));
}

Status TGPImageAttributes::ClearNoOp(ColorAdjustType type_)
{
    return SetStatus(GdipCall(GdipSetImageAttributesNoOp, nativeImageAttr, type_, FALSE));
}

Status TGPImageAttributes::SetColorKey(ARGB colorLow, ARGB colorHigh, ColorAdjustType type_)
{
    // A pixel becomes transparent when each of its components lies within the low to high range.
    // For a range of 10 to 20 in all channels, (15, 15, 15) vanishes but (15, 15, 30) stays.
    return SetStatus(GdipCall(GdipSetImageAttributesColorKeys, nativeImageAttr, type_, TRUE, colorLow, colorHigh));
}

Status TGPImageAttributes::ClearColorKey(ColorAdjustType type_)
{
    return SetStatus(GdipCall(GdipSetImageAttributesColorKeys, nativeImageAttr, type_, FALSE, ARGB(0), ARGB(0)));
}

Status TGPImageAttributes::SetOutputChannel(ColorChannelFlags channelFlags, ColorAdjustType type_)
{
    // Renders a single channel of the CMYK separation, shown as grey intensities.
    return SetStatus(GdipCall(GdipSetImageAttributesOutputChannel, nativeImageAttr, type_, TRUE, channelFlags));
}

Status TGPImageAttributes::ClearOutputChannel(ColorAdjustType type_)
{
    return SetStatus(
        GdipCall(GdipSetImageAttributesOutputChannel, nativeImageAttr, type_, FALSE, ColorChannelFlagsLast));
}

Status TGPImageAttributes::SetOutputChannelColorProfile(const String& colorProfileFilename, ColorAdjustType type_)
{
    // The profile is used for the conversion to the output channel, so it matters together with
    // SetOutputChannel.
    return SetStatus(GdipCall(GdipSetImageAttributesOutputChannelColorProfile, nativeImageAttr, type_, TRUE,
                              colorProfileFilename.c_str()));
}

Status TGPImageAttributes::ClearOutputChannelColorProfile(ColorAdjustType type_)
{
    return SetStatus(GdipCall(GdipSetImageAttributesOutputChannelColorProfile, nativeImageAttr, type_, FALSE,
                              static_cast<const Char*>(nullptr)));
}

Status TGPImageAttributes::SetRemapTable(uint32_t mapSize, const ColorMap* map, ColorAdjustType type_)
{
    // mapSize counts ColorMap entries, not bytes. Each entry replaces one exact old colour by a
    // new one, so nearby shades, such as smoothed edges, are not caught.
    return SetStatus(GdipCall(GdipSetImageAttributesRemapTable, nativeImageAttr, type_, TRUE, mapSize, map));
}

Status TGPImageAttributes::ClearRemapTable(ColorAdjustType type_)
{
    return SetStatus(GdipCall(GdipSetImageAttributesRemapTable, nativeImageAttr, type_, FALSE, uint32_t(0),
                              static_cast<const ColorMap*>(nullptr)));
}

Status TGPImageAttributes::SetBrushRemapTable(uint32_t mapSize, const ColorMap* map)
{
    // Shorthand that limits the table to brushes. ClearBrushRemapTable undoes exactly this setting
    // and leaves tables for other types in place.
    return SetRemapTable(mapSize, map, ColorAdjustTypeBrush);
}

Status TGPImageAttributes::ClearBrushRemapTable() { return ClearRemapTable(ColorAdjustTypeBrush); }

Status TGPImageAttributes::SetWrapMode(WrapMode wrap, ARGB color, bool clamp)
{
    // The wrap mode governs what is drawn beyond the image edges. The colour takes effect there
    // only with the clamp wrap mode; tiling modes repeat the image instead. The separate clamp
    // flag is converted to the BOOL the native call takes.
    return SetStatus(GdipCall(GdipSetImageAttributesWrapMode, nativeImageAttr, wrap, color, BOOL(clamp)));
}

Status TGPImageAttributes::GetAdjustedPalette(ColorPalette* colorPalette, ColorAdjustType colorAdjustType)
{
    // Adjusts the caller's palette in place using the settings for the given type, so pass a copy
    // if the original colours are still needed.
    return SetStatus(GdipCall(GdipGetImageAttributesAdjustedPalette, nativeImageAttr, colorPalette, colorAdjustType));
}

} // namespace RurGDIPlusClasses
