// The glow effect: its settings, the stack blur, and glowing text and images.
#include <vector>

#include "Math.h"
#include "Themes.h"
#include "scDrawUtilsLayout.h"

// Draws text and images with a soft coloured halo and holds the settings that describe it. A halo
// starts as a white shape on black, is blurred by StackBlurBitmap, and then has its brightness
// turned into the alpha of a single colour. The two drawing functions keep that result in a
// TGlowBuffer owned by the caller and build it again only when the buffer is empty or a rebuild is
// asked for. They paint the halo first and the sharp text or image over it. PaintGlow supplies
// both as callbacks to PaintImageAndText, which the two public entry points reach with their
// layout arguments.
TAVIN_PUBLISHED(TscGlowEffect)
{
    TAVIN_PROPERTY(bool, Enabled);
    TAVIN_PROPERTY(TColor, Color);
    TAVIN_PROPERTY(Byte, AlphaValue);
    TAVIN_PROPERTY(Byte, GlowSize);
    TAVIN_PROPERTY(Byte, Offset);
    TAVIN_PROPERTY(bool, Intensive);
    TAVIN_PROPERTY(bool, StyleColors);
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
}

// Adds the per-state settings of a button to the inherited glow. The pressed state has its own
// size and alpha as well as a colour, while the hot and focused states have a colour only.
TAVIN_PUBLISHED(TscButtonGlowEffect)
{
    TAVIN_PROPERTY(TColor, HotColor);
    TAVIN_PROPERTY(TColor, PressedColor);
    TAVIN_PROPERTY(TColor, FocusedColor);
    TAVIN_PROPERTY(Byte, PressedGlowSize);
    TAVIN_PROPERTY(Byte, PressedAlphaValue);
    TAVIN_PROPERTY(TscsCtrlStates, States);
}

TscGlowEffect::TscGlowEffect() = default;

// Copies the settings straight into the fields, so no change notification goes out, and OnChange
// and the hooks stay those of the target. A source of another type, or null, goes on to
// TPersistent::Assign.
void TscGlowEffect::Assign(const TPersistent* source)
{
    if (const auto* glow = dynamic_cast<const TscGlowEffect*>(source)) {
        FEnabled = glow->FEnabled;
        FColor = glow->FColor;
        FAlphaValue = glow->FAlphaValue;
        FOffset = glow->FOffset;
        FGlowSize = glow->FGlowSize;
        FIntensive = glow->FIntensive;
        FStyleColors = glow->FStyleColors;
        return;
    }
    TPersistent::Assign(source);
}

// Notifies on switching off as well as on, because the glow has to vanish from the screen too.
// Changed could not do this, as it stays silent once FEnabled is false.
void TscGlowEffect::SetEnabled(bool value)
{
    if (FEnabled == value)
        return;
    FEnabled = value;
    FChangeHooks.Notify(this);
}

// Changes to a disabled glow are not announced, since they have no visible effect.
void TscGlowEffect::Changed()
{
    if (FEnabled)
        FChangeHooks.Notify(this);
}

// The colour is translated only when StyleColors is set and the control uses a custom style;
// otherwise it comes back as stored.
TColor TscGlowEffect::StyleMapped(TColor color) const
{
    return FStyleColors && UsesCustomStyle(FControl) ? GetStyleSystemColor(color, FControl) : color;
}

// True when neither a custom style nor the system theme is in use. Absent style services count as
// a disabled theme, and the pointer is tested before it is used.
bool TscGlowEffect::ClassicLook() const
{
    const TCustomStyleServices* services = StyleServices(FControl);
    return !UsesCustomStyle(FControl) && !(services && services->Enabled());
}

TColor TscGlowEffect::GetColor() const { return StyleMapped(FColor); }

// Softens a strong highlight-coloured glow when no theme is active: 171 is returned as 91, while
// 170 and below are returned unchanged. The test uses the stored FColor, not the style-mapped
// result of GetColor. FAlphaValue itself is not altered, and the threshold keeps the subtraction
// from wrapping below zero.
Byte TscGlowEffect::GetAlphaValue() const
{
    return FColor == clHighlight && FAlphaValue > 170 && ClassicLook() ? Byte(FAlphaValue - 80) : FAlphaValue;
}

// The base part is copied first and also deals with unrelated source types. A plain TscGlowEffect
// is accepted as a source and leaves the button-only settings as they were.
void TscButtonGlowEffect::Assign(const TPersistent* source)
{
    TscGlowEffect::Assign(source);
    if (const auto* glow = dynamic_cast<const TscButtonGlowEffect*>(source)) {
        FHotColor = glow->FHotColor;
        FPressedColor = glow->FPressedColor;
        FFocusedColor = glow->FFocusedColor;
        FPressedAlphaValue = glow->FPressedAlphaValue;
        FPressedGlowSize = glow->FPressedGlowSize;
        FStates = glow->FStates;
    }
}

// Follows the same rule as GetAlphaValue with its own limits: 201 becomes 151, and 200 stays 200.
Byte TscButtonGlowEffect::GetPressedAlphaValue() const
{
    return FPressedColor == clHighlight && FPressedAlphaValue > 200 && ClassicLook() ? Byte(FPressedAlphaValue - 50)
                                                                                       : FPressedAlphaValue;
}

// ---------------------------------------------------------------------------------------------

void StackBlurBitmap(TBitmap* bitmap, int radius)
{
    const int w = bitmap->Width(), h = bitmap->Height();
    // A radius of zero leaves the bitmap exactly as it was, alpha included.
    if (radius <= 0 || w <= 0 || h <= 0)
        return;
    // Pixels are addressed as y * w + x in steps of four bytes, so the bitmap must already be
    // 32-bit with no padding between rows.
    auto* pixels = reinterpret_cast<Byte*>(BitmapPixels(bitmap));
    // The window covers radius pixels on either side of the centre. Weights rise to radius + 1 in
    // the middle and fall off again, and their total is the divisor. For radius 2 they are 1, 2,
    // 3, 2, 1, which add up to 9, and divsum is (6 / 2) * (6 / 2) = 9.
    const int div = 2 * radius + 1;
    const int divsum = ((div + 1) / 2) * ((div + 1) / 2);
    const size_t count = static_cast<size_t>(w) * h;
    // The first pass writes its result here and the second reads it back, so the bitmap is
    // overwritten only after all its rows have been read.
    std::vector<int> planes[3] = {std::vector<int>(count), std::vector<int>(count), std::vector<int>(count)};
    // A ring of the div samples now in the window, three channels each. Both passes share it, and
    // each line refills it completely before use.
    std::vector<int> stack(static_cast<size_t>(div) * 3);

    // One pass over `length` values spaced `step` apart in the source, `lines` times.
    auto pass = [&](int lines, int length, auto read, auto write) {
        for (int line = 0; line < lines; ++line) {
            // sum is the weighted total. out is the plain total of the samples up to and including
            // the centre, whose weight drops by one at the next step; in is the total of those
            // ahead of it, whose weight rises by one.
            int sum[3] = {}, in[3] = {}, out[3] = {};
            for (int i = -radius; i <= radius; ++i) {
                int* entry = &stack[static_cast<size_t>(i + radius) * 3];
                // Positions beyond either end repeat the edge sample, so the weights always add up
                // to divsum and the borders do not darken.
                read(line, EnsureRange(i, 0, length - 1), entry);
                const int weight = radius + 1 - (i < 0 ? -i : i);
                for (int c = 0; c < 3; ++c) {
                    sum[c] += entry[c] * weight;
                    (i > 0 ? in : out)[c] += entry[c];
                }
            }
            // The ring index of the centre sample; the window was filled from -radius, which puts
            // the centre at index radius.
            int pointer = radius;
            // Each step updates the totals instead of adding up the window again, so the cost per
            // value does not grow with the radius. With radius 1 the values 0, 0, 8, 0, 0 give
            // sums of 0, 8, 16, 8, 0 and, divided by 4, results of 0, 2, 4, 2, 0.
            for (int x = 0; x < length; ++x) {
                // A division per value: a table of every quotient grows with the radius squared.
                write(line, x, sum[0] / divsum, sum[1] / divsum, sum[2] / divsum);
                for (int c = 0; c < 3; ++c)
                    sum[c] -= out[c];
                // The oldest sample lies radius places behind the centre; adding div keeps the
                // index from going negative. It must leave out before the new sample overwrites
                // its slot.
                int* entry = &stack[static_cast<size_t>((pointer - radius + div) % div) * 3];
                for (int c = 0; c < 3; ++c)
                    out[c] -= entry[c];
                read(line, Min(x + radius + 1, length - 1), entry);
                // The new sample joins in before in is added to sum, which gives it its starting
                // weight of 1 and raises the others ahead of the centre by one.
                for (int c = 0; c < 3; ++c) {
                    in[c] += entry[c];
                    sum[c] += in[c];
                }
                // The sample after the old centre becomes the new centre, so it moves from in to
                // out and will lose weight from the next step on.
                pointer = (pointer + 1) % div;
                entry = &stack[static_cast<size_t>(pointer) * 3];
                for (int c = 0; c < 3; ++c) {
                    out[c] += entry[c];
                    in[c] -= entry[c];
                }
            }
        }
    };
    // Channels: 0 red, 1 green, 2 blue; pixels are stored blue, green, red, alpha.
    pass(
        h, w,
        [&](int y, int x, int* v) {
            const Byte* p = pixels + (static_cast<size_t>(y) * w + x) * 4;
            v[0] = p[2];
            v[1] = p[1];
            v[2] = p[0];
        },
        [&](int y, int x, int r, int g, int b) {
            const size_t i = static_cast<size_t>(y) * w + x;
            planes[0][i] = r;
            planes[1][i] = g;
            planes[2][i] = b;
        });
    // The second pass runs down the columns, so line is x and the position along the line is y.
    // Two one-dimensional passes spread the blur in both directions.
    pass(
        w, h,
        [&](int x, int y, int* v) {
            const size_t i = static_cast<size_t>(y) * w + x;
            v[0] = planes[0][i];
            v[1] = planes[1][i];
            v[2] = planes[2][i];
        },
        [&](int x, int y, int r, int g, int b) {
            Byte* p = pixels + (static_cast<size_t>(y) * w + x) * 4;
            p[0] = Byte(b);
            p[1] = Byte(g);
            p[2] = Byte(r);
            // The original alpha is not blurred but replaced by full opacity.
            p[3] = 255;
        });
}

namespace {

// Every pixel becomes the glow colour with the pixel's red byte as alpha, premultiplied.
void RedToGlowAlpha(TBitmap* bitmap, TColor glowColor)
{
    // The alpha format is ignored while the raw values are rewritten, and set to premultiplied
    // only when every pixel holds such a value.
    bitmap->SetAlphaFormat(afIgnored);
    if (bitmap->Width() > 0 && bitmap->Height() > 0) {
        DWORD* pixels = BitmapPixels(bitmap);
        const int count = bitmap->Width() * bitmap->Height();
        for (int i = 0; i < count; ++i)
            pixels[i] = ColorToAlphaPixel(glowColor, Byte(pixels[i] >> 16));
    }
    bitmap->SetAlphaFormat(afPremultiplied);
}

// The two mask values: black ends up as alpha 0 and white as alpha 255, with the blur producing
// the steps between them.
constexpr DWORD OpaqueBlack = 0xFF000000;
constexpr DWORD OpaqueWhite = 0xFFFFFFFF;

} // namespace

// Expects a light shape on black with enough margin for the blur. The bitmap is converted in
// place, so a second call would work on the colour of the glow and not on the mask.
void ColorizeGlowBitmap(TBitmap* bitmap, int radius, TColor glowColor)
{
    StackBlurBitmap(bitmap, radius);
    RedToGlowAlpha(bitmap, glowColor);
}

// Reads the top byte of each pixel as alpha, so it is meaningful only for 32-bit bitmaps;
// MakeGlowImage checks the format before calling it. An empty bitmap gives false.
bool HasTransparentPixels(TBitmap* bitmap)
{
    if (bitmap->Width() <= 0 || bitmap->Height() <= 0)
        return false;
    const DWORD* pixels = BitmapPixels(bitmap);
    const int count = bitmap->Width() * bitmap->Height();
    for (int i = 0; i < count; ++i)
        if ((pixels[i] >> 24) != 255)
            return true;
    return false;
}

void MakeGlowImage(TBitmap* glowBitmap, TBitmap* source, int radius, TColor glowColor)
{
    const int w = source->Width(), h = source->Height();
    glowBitmap->SetAlphaFormat(afIgnored);
    glowBitmap->SetPixelFormat(pf32bit);
    // The blur reaches radius pixels beyond the shape, so that margin is added on each side. A 16
    // by 16 image with radius 5 gives a 26 by 26 glow, and callers draw it radius pixels further
    // up and left.
    glowBitmap->SetSize(w + 2 * radius, h + 2 * radius);
    FillBitmapPixels(glowBitmap, OpaqueBlack);
    auto mark = [&](int x, int y) { static_cast<DWORD*>(glowBitmap->ScanLine(y + radius))[x + radius] = OpaqueWhite; };
    // With usable alpha, any pixel that is not fully transparent counts as part of the shape, so
    // alpha 1 marks as strongly as 255. A 32-bit source that is opaque throughout says nothing
    // about its outline and takes the other branch.
    if (source->PixelFormat() == pf32bit && HasTransparentPixels(source)) {
        for (int y = 0; y < h; ++y) {
            const auto* row = static_cast<const DWORD*>(source->ScanLine(y));
            for (int x = 0; x < w; ++x)
                if (row[x] >> 24)
                    mark(x, y);
        }
    } else if (w > 0 && h > 0) {
        auto copy = MakeBitmap32(w, h);
        copy->Canvas()->Draw(0, 0, source);
        // Making all alpha bytes equal leaves only colour to decide the comparison below, which
        // looks at the whole 32-bit value.
        SetBitmapAlpha(copy.get(), 255);
        // The top-left pixel sets the background colour. Every pixel of exactly that colour is
        // left out of the shape, also inside the image.
        const DWORD transparent = static_cast<const DWORD*>(copy->ScanLine(0))[0];
        for (int y = 0; y < h; ++y) {
            const auto* row = static_cast<const DWORD*>(copy->ScanLine(y));
            for (int x = 0; x < w; ++x)
                if (row[x] != transparent)
                    mark(x, y);
        }
    }
    StackBlurBitmap(glowBitmap, radius);
    RedToGlowAlpha(glowBitmap, glowColor);
}

void MakeImageListGlow(TBitmap* glowBitmap, TCustomImageList* images, int index, TColor glowColor, int radius)
{
    auto image = MakeBitmap32(images->Width(), images->Height());
    // Alpha is cleared before drawing and settled by OpaqueWhereTheListShowsIt afterwards, because
    // MakeGlowImage takes the outline from it whenever some pixel is not opaque.
    SetBitmapAlpha(image.get(), 0);
    images->Draw(image->Canvas(), 0, 0, index);
    OpaqueWhereTheListShowsIt(image.get(), images, index);
    MakeGlowImage(glowBitmap, image.get(), radius, glowColor);
}

// The cached halo depends on the text, font, flags, size, glow colour, glowSize and intensive, so
// the caller must set rebuild when one of these changes. Alpha and offset are applied while
// painting and need no rebuild.
void DrawGlowText(TGlowBuffer& buffer, bool rebuild, TCanvas* canvas, bool noPrefix, bool rightToLeft, Byte alpha,
                  bool intensive, int glowSize, TColor glowColor, int offset, UINT flags, const String& text,
                  TRect rect)
{
    if (noPrefix)
        flags |= DT_NOPREFIX;
    flags = BiDiDrawTextFlags(flags, rightToLeft);
    if (rebuild)
        buffer.reset();
    // Widened on every paint, not only when the buffer is built: the text must land where the
    // cached halo was drawn around it.
    if (rect.Width() < 2 * glowSize)
        rect.Right = rect.Left + 2 * glowSize;
    if (rect.Height() < 2 * glowSize)
        rect.Bottom = rect.Top + 2 * glowSize;
    if (!buffer) {
        const int width = rect.Width(), height = rect.Height();
        // The buffer is the text rectangle plus glowSize on every side. A 100 by 20 rectangle with
        // glowSize 6 gives 112 by 32, with the text area from 6, 6 to 106, 26.
        buffer = MakeBitmap32(width + 2 * glowSize, height + 2 * glowSize);
        FillBitmapPixels(buffer.get(), OpaqueBlack);
        TCanvas* c = buffer->Canvas();
        c->SetFont(canvas->Font());
        // White text gives the mask its full strength, whatever colour the visible text has.
        c->Font()->SetColor(clWhite);
        c->Brush()->SetStyle(bsClear);
        const TRect inner = Rect(glowSize, glowSize, buffer->Width() - glowSize, buffer->Height() - glowSize);
        auto draw = [&](int dx, int dy) {
            RECT r = ToWinRect(inner);
            OffsetRect(&r, dx, dy);
            DrawShapedText(c->Handle(), text, r, flags);
        };
        // Four copies shifted by one pixel thicken the strokes, so more white remains after the
        // blur and the halo is stronger.
        if (intensive) {
            draw(-1, 0);
            draw(1, 0);
            draw(0, -1);
            draw(0, 1);
        } else {
            draw(0, 0);
        }
        SetBitmapAlpha(buffer.get(), 255);
        ColorizeGlowBitmap(buffer.get(), glowSize, glowColor);
    }
    // Taking glowSize off undoes the margin in the buffer, so at offset 0 the halo lies exactly
    // around the text. The offset moves only the halo, and the text is drawn afterwards to stay on
    // top.
    DrawBitmapAlpha(buffer.get(), canvas, rect.Left + offset - glowSize, rect.Top + offset - glowSize, alpha);
    canvas->Brush()->SetStyle(bsClear);
    RECT r = ToWinRect(rect);
    DrawShapedText(canvas->Handle(), text, r, flags);
}

// Caches in the same way as DrawGlowText: a new image, index, colour or size needs rebuild. Note
// that y comes before x in the parameters.
void DrawImageGlow(TGlowBuffer& buffer, bool rebuild, TCanvas* canvas, Byte alpha, int glowSize, TColor glowColor,
                   int offset, int imageIndex, TCustomImageList* images, int y, int x)
{
    if (rebuild)
        buffer.reset();
    if (!buffer) {
        buffer = std::make_unique<TBitmap>();
        MakeImageListGlow(buffer.get(), images, imageIndex, glowColor, glowSize);
    }
    DrawBitmapAlpha(buffer.get(), canvas, x + offset - glowSize, y + offset - glowSize, alpha);
    // Both branches draw the image at its own position over the halo, without the offset.
    if (images->ShareImages())
        ImageList_DrawEx(images->Handle(), imageIndex, canvas->Handle(), x, y, 0, 0, CLR_NONE, CLR_NONE, ILD_NORMAL);
    else
        images->Draw(canvas, x, y, imageIndex, true);
}

namespace {

// The text always gets a halo, the image only with imageGlow. Without it imageBuffer is not
// touched, even when rebuild is set, so an older halo stays cached until a rebuild with imageGlow
// on. The enabled flag reaches the image only through the branch without glow.
void PaintGlow(TGlowBuffer& textBuffer, TGlowBuffer& imageBuffer, bool rebuild, bool imageGlow, Byte glowAlpha,
               bool intensive, int glowSize, TColor glowColor, int glowOffset, const TImageTextArgs& args)
{
    PaintImageAndText(
        args,
        [&](const TRect& r, UINT flags) {
            // DrawGlowText applies the reading order itself.
            DrawGlowText(textBuffer, rebuild, args.Canvas, args.NoPrefix, false, glowAlpha, intensive, glowSize,
                         glowColor, glowOffset, flags, args.Text, r);
        },
        [&](int x, int y) {
            if (imageGlow)
                DrawImageGlow(imageBuffer, rebuild, args.Canvas, glowAlpha, glowSize, glowColor, glowOffset,
                              args.ImageIndex, args.Images, y, x);
            else
                DrawImageListImage(args.Canvas, x, y, args.Images, args.ImageIndex, args.Enabled, scdifCaption);
        });
}

} // namespace

void DrawImageAndTextGlow(TGlowBuffer& textBuffer, TGlowBuffer& imageBuffer, bool rebuild, bool wordWrap,
                          double scale, bool noPrefix, bool rightToLeft, bool showFocus, bool imageGlow,
                          Byte glowAlpha, bool intensive, int glowSize, TColor glowColor, int glowOffset,
                          TColor markerColor, bool showMarker, bool enabled, TCustomImageList* images,
                          int imageIndex, const String& text, int layout, int spacing, int margin,
                          const TRect& rect, TCanvas* canvas)
{
    // The braces fill TImageTextArgs by position, so their order must follow the declaration of
    // that type.
    PaintGlow(textBuffer, imageBuffer, rebuild, imageGlow, glowAlpha, intensive, glowSize, glowColor, glowOffset,
              {canvas, rect, margin, wordWrap, scale, noPrefix, rightToLeft, showFocus, markerColor, showMarker,
               enabled, images, imageIndex, text, layout, spacing});
}

void DrawImageAndTextGlowLeft(TGlowBuffer& textBuffer, TGlowBuffer& imageBuffer, bool rebuild, bool wordWrap,
                              double scale, bool noPrefix, bool rightToLeft, bool showFocus, bool imageGlow,
                              Byte glowAlpha, bool intensive, int glowSize, TColor glowColor, int glowOffset,
                              TColor markerColor, bool showMarker, bool enabled, TCustomImageList* images,
                              int imageIndex, const String& text, int layout, int spacing, int margin,
                              const TRect& rect, TCanvas* canvas)
{
    // Differs from DrawImageAndTextGlow only in the three flags at the end, which are left at
    // their defaults there.
    PaintGlow(textBuffer, imageBuffer, rebuild, imageGlow, glowAlpha, intensive, glowSize, glowColor, glowOffset,
              {canvas, rect, margin, wordWrap, scale, noPrefix, rightToLeft, showFocus, markerColor, showMarker,
               enabled, images, imageIndex, text, layout, spacing, true, false, false});
}
