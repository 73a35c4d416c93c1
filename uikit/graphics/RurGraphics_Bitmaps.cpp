// The drawing object's pictures: placement in a rectangle, parts of pictures, pictures looked up by
// name in a picture container and pictures chosen by display scale.
#include "Math.h"
#include "PictureContainer.h"
#include "RurGraphics.h"
#include "RurGraphicsSVGEngine.h"
#include "RurUtils.h"

namespace {

// A positive scale is used as given; zero or less means the caller has none and the display's own
// is asked for with a base of 96. Every lookup by scale below passes through here, so callers may
// hand on 0.
float DisplayScale(float AScale) { return AScale > 0 ? AScale : TRurUtils::GetDPIScale(nullptr, 96); }

// The engine of a picture holding an SVG document with elements, be the holder the kit's picture or
// the framework's (a container item, a file loaded into a picture); null for any other picture. Both
// back ends draw it as vectors: the GDI+ one could not decode its bytes as an image.
TRurGraphicsSVGImport* SVGOf(TPicture* APicture)
{
    // Casting the graphic rather than the picture is what lets both kinds of holder through. A
    // null picture gives a null graphic, and a graphic of another class casts to null.
    auto* graphic = APicture ? dynamic_cast<TRurSVGBitmap*>(APicture->Graphic()) : nullptr;
    // The second cast gives null when the document is held by an engine of another class, and the
    // picture is then drawn as an ordinary bitmap.
    return graphic && graphic->HasSVG() ? dynamic_cast<TRurGraphicsSVGImport*>(graphic->SVG()) : nullptr;
}

} // namespace

// Works out only a size, never a position. With AAspectRatio the picture is shrunk to fit but
// enlarged only if AStretch is also set; without it AStretch takes the new size as it is,
// distorting if need be, and otherwise the original size stands. The last parameter has no
// influence on the result.
void TRurGraphics::GetAspectSize(float& AWidth, float& AHeight, float AOriginalWidth, float AOriginalHeight,
                                 float ANewWidth, float ANewHeight, bool AAspectRatio, bool AStretch, bool)
{
    if (AAspectRatio) {
        // Guards the divisions below: a picture or a target without extent gives a size of 0 by 0.
        if (AOriginalWidth <= 0 || AOriginalHeight <= 0 || ANewWidth <= 0 || ANewHeight <= 0) {
            AWidth = 0;
            AHeight = 0;
        } else if (ANewWidth <= AOriginalWidth || ANewHeight <= AOriginalHeight || AStretch) {
            // The wider shape decides which side limits. A 200 by 100 picture in 300 by 50
            // compares 6 with 2, so the height limits and the size is 100 by 50. In 100 by 100 it
            // compares 1 with 2, so the width limits and the size is again 100 by 50.
            if (ANewWidth / ANewHeight > AOriginalWidth / AOriginalHeight) {
                AWidth = ANewHeight * AOriginalWidth / AOriginalHeight;
                AHeight = ANewHeight;
            } else {
                AWidth = ANewWidth;
                AHeight = ANewWidth * AOriginalHeight / AOriginalWidth;
            }
        } else {
            AWidth = AOriginalWidth;
            AHeight = AOriginalHeight;
        }
    } else if (AStretch) {
        AWidth = ANewWidth;
        AHeight = ANewHeight;
    } else {
        AWidth = AOriginalWidth;
        AHeight = AOriginalHeight;
    }
}

// Takes the size from GetAspectSize and then places it: in the middle for ACenter or ACropping,
// else at the top left corner. Nothing is clipped here, so the result can reach beyond ARect. A
// null picture gives an empty rectangle.
TRectF TRurGraphics::GetBitmapDrawRectangle(TRectF ARect, const TPicture* ABitmap, bool AAspectRatio, bool AStretch,
                                            bool ACenter, bool ACropping)
{
    if (!ABitmap)
        return {};
    float w = 0, h = 0;
    GetAspectSize(w, h, static_cast<float>(ABitmap->Width()), static_cast<float>(ABitmap->Height()),
                  RectFWidth(ARect), RectFHeight(ARect), AAspectRatio, AStretch, ACropping);
    float dx = 0, dy = 0;
    if (ACropping || ACenter) {
        // Rounding keeps the offset a whole number of pixels. It is negative for a picture larger
        // than the rectangle: 100 wide in 60 gives -20, so the picture hangs over by 20 on both
        // sides.
        dx = static_cast<float>(Round((RectFWidth(ARect) - w) / 2));
        dy = static_cast<float>(Round((RectFHeight(ARect) - h) / 2));
    }
    return {ARect.Left + dx, ARect.Top + dy, ARect.Left + dx + w, ARect.Top + dy + h};
}

// Placement is done in floating point and only the finished rectangle is converted back, so both
// overloads follow the same rules.
TRect TRurGraphics::GetBitmapDrawRectangle(const TRect& ARect, const TPicture* ABitmap, bool AAspectRatio,
                                           bool AStretch, bool ACenter, bool ACropping)
{
    return RectFToRect(GetBitmapDrawRectangle(RectToRectF(ARect), ABitmap, AAspectRatio, AStretch, ACenter, ACropping));
}

void TRurGraphics::DrawBitmap(TRectF ARect, TPicture* ABitmap, bool AAspectRatio, bool AStretch, bool ACenter,
                              bool ACropping)
{
    if (!ABitmap)
        return;
    // The place is settled before the kind of picture is looked at, so vectors and pixels land in
    // the same rectangle for the same flags.
    const TRectF dest = GetBitmapDrawRectangle(ARect, ABitmap, AAspectRatio, AStretch, ACenter, ACropping);
    if (DrawSVG(dest, ABitmap))
        return;
    // The source is the whole picture; any scaling comes from the difference in size between
    // source and dest.
    const TRectF source{0, 0, static_cast<float>(ABitmap->Width()), static_cast<float>(ABitmap->Height())};
    Context()->DrawBitmap(ABitmap->Graphic(), source, dest, 1);
}

void TRurGraphics::DrawBitmap(const TRect& ARect, TPicture* ABitmap, bool AAspectRatio, bool AStretch, bool ACenter,
                              bool ACropping)
{
    DrawBitmap(RectToRectF(ARect), ABitmap, AAspectRatio, AStretch, ACenter, ACropping);
}

// The rectangle has exactly the picture's size, so the flags passed on neither scale nor shift it:
// the size comes out as the original and the centring offset as 0.
void TRurGraphics::DrawBitmap(float ALeft, float ATop, TPicture* ABitmap)
{
    if (!ABitmap)
        return;
    DrawBitmap(TRectF{ALeft, ATop, ALeft + ABitmap->Width(), ATop + ABitmap->Height()}, ABitmap, true, false, true, false);
}

// The result tells whether the picture was an SVG one, and with that whether the caller is done.
// On false nothing has been drawn and the caller must go on with the pixels.
bool TRurGraphics::DrawSVG(TRectF ARect, TPicture* ABitmap)
{
    TRurGraphicsSVGImport* svg = SVGOf(ABitmap);
    if (svg)
        svg->Draw(this, ARect, true, true);
    return svg != nullptr;
}

// Draws the picture on a temporary canvas as large as the source rectangle, its sides rounded to
// whole pixels, and hands back a new bitmap that the caller owns. Callers rule out null pictures
// and empty rectangles first.
std::unique_ptr<TRurBitmap> TRurGraphics::CutBitmapPart(TRectF ASourceRect, TPicture* ABitmap)
{
    auto part = CreateBitmapCanvas(static_cast<int>(Round(RectFWidth(ASourceRect))),
                                   static_cast<int>(Round(RectFHeight(ASourceRect))), FNative, false);
    const float w = static_cast<float>(part->Bitmap()->Width());
    const float h = static_cast<float>(part->Bitmap()->Height());
    part->BeginScene();
    part->DrawBitmap(TRectF{-ASourceRect.Left, -ASourceRect.Top, w - ASourceRect.Left, h - ASourceRect.Top}, ABitmap);
    // The scene has to be closed before the canvas's bitmap is read below, so that the drawing is
    // complete.
    part->EndScene();
    auto result = std::make_unique<TRurBitmap>();
    // The temporary canvas goes away on return, so the picture is passed to a bitmap that outlives
    // it.
    result->Assign(part->Bitmap());
    return result;
}

void TRurGraphics::DrawBitmapPart(TRectF ASourceRect, TRectF ADestinationRect, TPicture* ABitmap, bool AAspectRatio,
                                  bool AStretch, bool ACenter, bool ACropping)
{
    if (IsRectFEmpty(ADestinationRect) || IsRectFEmpty(ASourceRect) || !ABitmap)
        return;
    // An SVG picture is drawn whole: its vectors have no pixels to cut a part from.
    if (DrawSVG(ADestinationRect, ABitmap))
        return;
    // From here on the cut part counts as the picture: the aspect, stretch and centre flags work
    // from the size of the part, not from that of the whole. The part lives until the end of this
    // call.
    std::unique_ptr<TRurBitmap> part = CutBitmapPart(ASourceRect, ABitmap);
    DrawBitmap(ADestinationRect, part.get(), AAspectRatio, AStretch, ACenter, ACropping);
}

void TRurGraphics::DrawBitmapPart(const TRect& ASourceRect, const TRect& ADestinationRect, TPicture* ABitmap,
                                  bool AAspectRatio, bool AStretch, bool ACenter, bool ACropping)
{
    DrawBitmapPart(RectToRectF(ASourceRect), RectToRectF(ADestinationRect), ABitmap, AAspectRatio, AStretch, ACenter,
                   ACropping);
}

// Paints nothing, but returns the cut part for the caller to draw and own. The destination is only
// tested for being empty. Null also comes back for an SVG picture, which has no pixels to cut.
std::unique_ptr<TRurBitmap> TRurGraphics::DrawBitmapPartSync(TRectF ASourceRect, TRectF ADestinationRect,
                                                             TPicture* ABitmap, bool, bool, bool, bool)
{
    if (IsRectFEmpty(ADestinationRect) || IsRectFEmpty(ASourceRect) || !ABitmap || SVGOf(ABitmap))
        return nullptr;
    return CutBitmapPart(ASourceRect, ABitmap);
}

// Tries the name with the scale as suffix first, then the plain name: "save" at 1.5 looks for
// "save_1.5" and then for "save". A null result means that neither exists, or that there was no
// container or no name.
TPicture* TRurGraphics::GetBitmapFromPictureContainer(TPictureContainer* APictureContainer, const String& AName,
                                                      bool AApplyScale, float AScale)
{
    if (!APictureContainer || AName.empty())
        return nullptr;
    TPicture* found = nullptr;
    // The suffix is always written with a point, so that names match under any locale.
    if (AApplyScale)
        found = APictureContainer->FindBitmap(AName + u"_" + TRurUtils::FloatToStrDot(DisplayScale(AScale)));
    if (!found)
        found = APictureContainer->FindBitmap(AName);
    return found;
}

void TRurGraphics::DrawBitmapWithName(TRectF ARect, const String& ABitmapName, bool AApplyScale, float AScale,
                                      bool AAspectRatio, bool AStretch, bool ACenter, bool ACropping)
{
    if (TPicture* picture = GetBitmapFromPictureContainer(FPictureContainer, ABitmapName, AApplyScale, AScale))
        DrawBitmap(ARect, picture, AAspectRatio, AStretch, ACenter, ACropping);
}

void TRurGraphics::DrawBitmapWithName(const TRect& ARect, const String& ABitmapName, bool AApplyScale, float AScale,
                                      bool AAspectRatio, bool AStretch, bool ACenter, bool ACropping)
{
    DrawBitmapWithName(RectToRectF(ARect), ABitmapName, AApplyScale, AScale, AAspectRatio, AStretch, ACenter,
                       ACropping);
}

// Looks in order at the item's own bitmap, the container's picture for the scale and the
// container's plain picture, and returns the first that isn't empty. The container is the
// caller's, not the one this object holds.
TPicture* TRurGraphics::GetScaledBitmap(TRurScaledBitmaps* ABitmaps, float AScale,
                                        TPictureContainer* APictureContainer)
{
    if (!ABitmaps)
        return nullptr;
    TRurScaledBitmap* item = ABitmaps->GetItemByScale(DisplayScale(AScale));
    if (!item)
        return nullptr;
    if (!IsBitmapEmpty(item->Bitmap()))
        return item->Bitmap();
    TPicture* found = GetBitmapFromPictureContainer(APictureContainer, item->BitmapName(), true, AScale);
    if (!IsBitmapEmpty(found))
        return found;
    // The lookup above stops at a name with a suffix even if that picture is empty, so the plain
    // name has to be asked for separately.
    found = GetBitmapFromPictureContainer(APictureContainer, item->BitmapName(), false, 0);
    return IsBitmapEmpty(found) ? nullptr : found;
}

// Follows the same order as GetScaledBitmap but searches this object's own container. Without a
// list, or without an item for the scale, nothing is drawn.
void TRurGraphics::DrawScaledBitmap(TRectF ARect, TRurScaledBitmaps* ABitmaps, float AScale, bool AAspectRatio,
                                    bool AStretch, bool ACenter, bool ACropping)
{
    if (!ABitmaps)
        return;
    TRurScaledBitmap* item = ABitmaps->GetItemByScale(DisplayScale(AScale));
    if (!item)
        return;
    TPicture* picture = item->Bitmap();
    if (IsBitmapEmpty(picture))
        picture = GetBitmapFromPictureContainer(FPictureContainer, item->BitmapName(), true, AScale);
    // In the last attempt the suffix is switched off, so only the plain name is searched and the
    // scale passed along has no effect.
    if (!IsBitmapEmpty(picture))
        DrawBitmap(ARect, picture, AAspectRatio, AStretch, ACenter, ACropping);
    else
        DrawBitmapWithName(ARect, item->BitmapName(), false, item->Scale(), AAspectRatio, AStretch, ACenter,
                           ACropping);
}

void TRurGraphics::DrawScaledBitmap(const TRect& ARect, TRurScaledBitmaps* ABitmaps, float AScale, bool AAspectRatio,
                                    bool AStretch, bool ACenter, bool ACropping)
{
    DrawScaledBitmap(RectToRectF(ARect), ABitmaps, AScale, AAspectRatio, AStretch, ACenter, ACropping);
}
