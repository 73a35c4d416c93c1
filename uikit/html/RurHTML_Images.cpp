// Images of the GDI caption engine: inline images (IMG), caption backgrounds (BODY) and list
// bullets from the image list, the shell's icons, the picture container and the picture cache.
#include <algorithm>

#include "ImgList.h"
#include "Math.h"
#include "PictureContainer.h"
#include "RurHTML_Engine.h"

namespace {

// A picture's own size; an animation takes the size of its whole screen.
TSize PictureSize(TGraphic& APicture)
{
    if (auto* animated = dynamic_cast<THTMLPicture*>(&APicture); animated && animated->MaxWidth() > 0)
        return TSize{animated->MaxWidth(), animated->MaxHeight()};
    return TSize{APicture.Width(), APicture.Height()};
}

// The cache's picture of that URL, loaded into the cache the first time it is asked for.
THTMLPicture* CachedPicture(THTMLPictureCache& ACache, const String& AURL)
{
    // A picture the cache already holds is handed back as it is, so a URL used by several tags is
    // loaded once.
    if (THTMLPicture* found = ACache.FindPicture(AURL))
        return found;
    THTMLPicture* added = ACache.AddPicture();
    // This is set before the load starts, because the caller measures the picture as soon as it
    // has it.
    added->SetAsynch(false);
    added->LoadFromURL(AURL);
    // The result is what the cache now finds under the URL, which may be null; ReadImageSource
    // checks for that and for an empty picture.
    return ACache.FindPicture(AURL);
}

} // namespace

// The prefix decides the kind, and is tested first because "IDX:3" also holds a colon. Other
// sources go to the container when they have no colon and to the cache when they have "://". An
// index out of range, or a picture that is missing or empty, leaves Kind at None, for which
// ImageSize gives 0 by 0 and DrawImage paints nothing. Graphic is only borrowed.
THTMLImageSource THTMLEngine::ReadImageSource(const String& ASource) const
{
    THTMLImageSource source;
    if (StartsWithNoCase(ASource, u"IDX:")) {
        source.Index = HTMLIntegerValue(ASource.substr(4));
        if (FOptions.Images && source.Index >= 0 && source.Index < FOptions.Images->Count())
            source.Kind = THTMLImageSource::ListImage;
    } else if (StartsWithNoCase(ASource, u"SSYS:") || StartsWithNoCase(ASource, u"LSYS:")) {
        // One of the two prefixes has matched by now, so the first letter is enough to tell them
        // apart.
        source.Kind = StartsWithNoCase(ASource, u"S") ? THTMLImageSource::SmallIcon : THTMLImageSource::LargeIcon;
        source.Path = ASource.substr(5);
    } else {
        TGraphic* picture = nullptr;
        if (ASource.find(u':') == String::npos && FOptions.PictureContainer)
            picture = FOptions.PictureContainer->FindPicture(ASource);
        else if (ASource.find(u"://") != String::npos && FOptions.PictureCache)
            picture = CachedPicture(*FOptions.PictureCache, ASource);
        // Graphic is set only together with the Picture kind, so code that has tested the kind can
        // use it without a null check.
        if (picture && !picture->Empty()) {
            source.Kind = THTMLImageSource::Picture;
            source.Graphic = picture;
        }
    }
    return source;
}

// A shell icon's size comes back through the size argument of DrawShellIcon, called here with
// false where DrawImage passes true.
TSize THTMLEngine::ImageSize(const THTMLImageSource& ASource)
{
    TSize size{0, 0};
    if (ASource.Kind == THTMLImageSource::ListImage)
        size = TSize{FOptions.Images->Width(), FOptions.Images->Height()};
    else if (ASource.Kind == THTMLImageSource::Picture)
        size = PictureSize(*ASource.Graphic);
    else if (ASource.Kind != THTMLImageSource::None)
        DrawShellIcon(FCanvas, 0, 0, size, FOptions.PrintScale, FOptions.Printing, false,
                      ASource.Kind == THTMLImageSource::LargeIcon, ASource.Path);
    return size;
}

void THTMLEngine::DrawImage(const THTMLImageSource& ASource, int AX, int AY)
{
    // Image lists and shell icons draw on the device context itself.
    FText.Flush();
    if (ASource.Kind == THTMLImageSource::ListImage) {
        TCustomImageList& images = *FOptions.Images;
        if (!FOptions.Printing) {
            images.Draw(&FCanvas, AX, AY, ASource.Index);
            return;
        }
        // For printing, the image is drawn at its own size into a bitmap and then stretched: 16
        // pixels at a PrintScale of 4 cover 64.
        TBitmap bitmap(images.Width(), images.Height());
        images.Draw(bitmap.Canvas(), 0, 0, ASource.Index);
        StretchBitmapToRect(FCanvas,
                            TRect(AX, AY, AX + int(Round(images.Width() * FOptions.PrintScale)),
                                  AY + int(Round(images.Height() * FOptions.PrintScale))),
                            bitmap);
    } else if (ASource.Kind == THTMLImageSource::Picture) {
        auto* animated = dynamic_cast<THTMLPicture*>(ASource.Graphic);
        // A frame may cover only part of the animation's screen, so the whole screen is filled
        // with the background first; otherwise parts of the frame before would stay visible.
        if (animated && animated->FrameCount() > 1)
            FillRect(TRect(AX, AY, AX + animated->MaxWidth(), AY + animated->MaxHeight()), FBackground);
        if (animated)
            FCanvas.Draw(AX + animated->FrameXPos(), AY + animated->FrameYPos(), animated);
        else
            FCanvas.Draw(AX, AY, ASource.Graphic);
    } else if (ASource.Kind != THTMLImageSource::None) {
        TSize size{0, 0};
        DrawShellIcon(FCanvas, AX, AY, size, FOptions.PrintScale, FOptions.Printing, true,
                      ASource.Kind == THTMLImageSource::LargeIcon, ASource.Path);
    }
}

void THTMLEngine::Image(Pass& APass, const String& ATag, const String& AUpper)
{
    LineMetrics& m = *APass.Metrics;
    const int gh = TextHeight();
    String src, value;
    HTMLTagAttribute(AUpper, ATag, u"SRC", src);
    String align, floating;
    HTMLTagAttribute(AUpper, u"ALIGN", align);
    HTMLTagAttribute(AUpper, u"FLOAT", floating);
    const bool floatLeft = floating == u"LEFT";
    const bool floatRight = floating == u"RIGHT";

    const THTMLImageSource source = ReadImageSource(src);
    TSize item = ImageSize(source);
    // A picture given a WIDTH or HEIGHT is stretched to it (the other side keeping its aspect)
    // and takes that size at the caption's scale.
    TSize drawn = item;
    const int tagWidth = HTMLTagAttribute(AUpper, u"WIDTH", value) ? HTMLIntegerValue(value) : 0;
    const int tagHeight = HTMLTagAttribute(AUpper, u"HEIGHT", value) ? HTMLIntegerValue(value) : 0;
    // Both sides must be above zero, as each is a divisor when the other side is worked out.
    const bool stretched = source.Kind == THTMLImageSource::Picture && (tagWidth > 0 || tagHeight > 0) &&
                           item.cx > 0 && item.cy > 0;
    if (stretched) {
        // A 200 by 100 picture with only WIDTH 50 becomes 50 by 25, from 100 * 50 / 200. When both
        // sides are given, both are taken and the aspect is not kept.
        drawn.cx = tagWidth > 0 ? tagWidth : int(Round(double(item.cx) * tagHeight / item.cy));
        drawn.cy = tagHeight > 0 ? tagHeight : int(Round(double(item.cy) * tagWidth / item.cx));
        item = TSize{int(Round(drawn.cx * double(FScale))), int(Round(drawn.cy * double(FScale)))};
    }
    // Right to left the image leads leftwards from the pen, as text does.
    int x = APass.Measuring ? LineX(APass.Line, m.Width) - (FRtl ? drawn.cx : 0) : PenLeft(APass, drawn.cx);
    const int y = APass.Fragment.Top;
    if (floatLeft)
        x = FCaption.Left;
    if (floatRight)
        x = APass.Line.Right - drawn.cx;

    const int lineWidth = APass.Line.Right - APass.Line.Left;
    // An image too wide for the rest of the line, but narrower than a whole line, ends the line
    // before it. In a line of 200 with 150 used, one of 80 moves on, while one of 250 stays, since
    // a new line would not hold it either. The return comes before any width, height or float is
    // changed.
    if (FStripping && lineWidth < m.Width + item.cx && lineWidth > item.cx) {
        APass.StopBefore = true;
        return;
    }
    // Images lower than the text sit on its baseline, or in its middle.
    int offset = 0;
    // With text 20 high and an image 12 high, the offset is 8 on the baseline and 4 in the middle.
    if (!stretched && (source.Kind == THTMLImageSource::ListImage || source.Kind == THTMLImageSource::Picture) &&
        item.cy < gh)
        offset = align.rfind(u"MIDDLE", 0) == 0 ? (gh - item.cy) / 2 : gh - item.cy;
    if (!APass.Measuring && !FOptions.HitTest) {
        if (stretched) {
            if (auto* picture = dynamic_cast<THTMLPicture*>(source.Graphic))
                picture->SetStretch(true);
            FCanvas.StretchDraw(TRect(x, y, x + drawn.cx, y + drawn.cy), source.Graphic);
        } else {
            DrawImage(source, x, y + offset);
        }
    }
    // m.Width must still be the width before the image here, so this test comes ahead of the
    // advance below.
    if (FInAnchor && FindsImagesUnderMouse(APass) && MouseOverlaps(APass.Line, m.Width + 1, m.Width + item.cx - 1) &&
        FOptions.MouseY > y + offset && FOptions.MouseY < y + offset + item.cy) {
        FImageHit = true;
        NoteAnchorUnderMouse(FLineTitle.empty() ? FResult.FocusAnchor : FLineTitle);
    }
    // The measured width and the pen move by the same amount, the image and a gap of 2, so that
    // both passes place what follows alike.
    m.Width += item.cx + 2;
    AdvancePen(APass, item.cx + 2);
    m.Height = std::max(m.Height, item.cy);

    if (AUpper.find(u"\"TOP") != String::npos)
        FTextRaise = std::max(m.Height - gh, 0);
    else if (align.rfind(u"MIDDLE", 0) == 0)
        FTextRaise = std::max((m.Height - gh) / 2, 0);
    // WRAP comes after the alignment because it overrides it: the line goes back to the text's
    // height, without a raise.
    if (AUpper.find(u"WRAP") != String::npos) {
        m.Height = gh;
        FTextRaise = 0;
    }
    if (floatLeft || floatRight) {
        FTextRaise = std::max(m.Height - gh, 0);
        (floatLeft ? FFloatLeft : FFloatRight) = drawn.cx + 2;
        FFloatBottom = y + item.cy;
        if (!APass.Measuring)
            m.Height = gh;
        // Counting the line as full up to its right edge leaves no room for text beside the image
        // on this line.
        if (floatRight)
            m.Width = APass.Line.Right - APass.Line.Left - FContIndent;
    }
}

// Only pictures are tiled; a list image or shell icon is drawn once, at the top of the line.
void THTMLEngine::BodyPicture(Pass& APass, const String& ASource, bool ARight)
{
    const THTMLImageSource source = ReadImageSource(ASource);
    const TSize size = ImageSize(source);
    if (source.Kind != THTMLImageSource::Picture) {
        const int x = ARight ? APass.Line.Right - size.cx : APass.Fragment.Left;
        DrawImage(source, x, APass.Line.Top);
        return;
    }
    // A side of zero would keep the loops below from ever advancing.
    if (size.cx <= 0 || size.cy <= 0)
        return;
    // Tiles over the caption from its top-left, or a column down its right edge, within the
    // caption and the caller's own clip, which the DC gets back afterwards.
    FText.Flush();
    const HDC dc = FCanvas.Handle();
    const HRGN callers = CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn copies into a region that must already exist, and returns 1 only if the context
    // had a clip.
    const bool clipped = GetClipRgn(dc, callers) == 1;
    IntersectClipRect(dc, FCaption.Left, FCaption.Top, FCaption.Right, FCaption.Bottom);
    const int left = ARight ? FCaption.Right - size.cx : FCaption.Left;
    // A right edge one pixel past the left one makes the inner loop run once for each row, which
    // gives the single column.
    const int right = ARight ? left + 1 : FCaption.Right;
    for (int y = FCaption.Top; y < FCaption.Bottom; y += size.cy)
        for (int x = left; x < right; x += size.cx)
            DrawImage(source, x, y);
    // A null region removes the clip, which is right when the caller had none. SelectClipRgn works
    // with a copy, so the region is still ours to delete.
    SelectClipRgn(dc, clipped ? callers : nullptr);
    DeleteObject(callers);
}

// The name is looked up in the container alone; if it is unknown or its picture empty, nothing is
// drawn and the pen stays.
void THTMLEngine::ListImage(Pass& APass, const String& AName)
{
    THTMLPicture* picture = FOptions.PictureContainer ? FOptions.PictureContainer->FindPicture(AName) : nullptr;
    if (!picture || picture->Empty())
        return;
    THTMLImageSource source;
    source.Kind = THTMLImageSource::Picture;
    source.Graphic = picture;
    const int width = ImageSize(source).cx;
    DrawImage(source, PenLeft(APass, width), APass.Line.Top + 2);
    // Only the width beyond 12 moves the pen: a bullet 20 wide moves it by 8, one of 12 or less
    // not at all.
    if (width > 12)
        AdvancePen(APass, width - 12);
}
