// A rectangle of one colour at a constant alpha over what a canvas holds.
#include <windows.h>

#include "Math.h"
#include "scDrawUtils.h"

namespace {

// The pixels of the 32-bit DIB section a memory DC draws on, and the part of them a fill may touch
// (the bitmap cut by the DC's clip and meta regions), in device coordinates. A bitmap whose colour
// masks say it has no alpha channel keeps its top bytes as they are.
struct TDirectPixels {
    BYTE* Bits;
    int Stride;
    int Height;
    bool BottomUp;
    DWORD KeptBits;
    RECT Allowed;
};

// Whether the DC's clipping is one rectangle (or none), narrowing the allowed area to it.
bool ClipIsRectangular(HDC dc, RECT& allowed)
{
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const int has = GetRandomRgn(dc, region, 3); // the clip and meta regions together
    RECT box{};
    const bool rectangular = has == 0 || (has == 1 && GetRgnBox(region, &box) != COMPLEXREGION);
    if (has == 1 && !IntersectRect(&allowed, &allowed, &box))
        SetRectEmpty(&allowed);
    DeleteObject(region);
    return rectangular;
}

bool IsRgb888(const DIBSECTION& dib)
{
    return dib.dsBmih.biCompression == BI_BITFIELDS && dib.dsBitfields[0] == 0xFF0000 &&
           dib.dsBitfields[1] == 0x00FF00 && dib.dsBitfields[2] == 0x0000FF;
}

// The DC's pixels where a plain loop can stand in for the system's blend: a memory DC on a 32-bit
// DIB section in the usual byte order, without mapping, transform or a clip of several rectangles.
bool DirectPixelsOf(HDC dc, TDirectPixels& pixels)
{
    if (GetObjectType(dc) != OBJ_MEMDC || GetMapMode(dc) != MM_TEXT || GetGraphicsMode(dc) != GM_COMPATIBLE)
        return false;
    DIBSECTION dib{};
    if (GetObjectW(GetCurrentObject(dc, OBJ_BITMAP), sizeof(dib), &dib) != sizeof(dib) || !dib.dsBm.bmBits ||
        dib.dsBm.bmBitsPixel != 32 || (dib.dsBmih.biCompression != BI_RGB && !IsRgb888(dib)))
        return false;
    pixels = {static_cast<BYTE*>(dib.dsBm.bmBits), dib.dsBm.bmWidthBytes, dib.dsBm.bmHeight, dib.dsBmih.biHeight > 0,
              IsRgb888(dib) ? 0xFF000000u : 0u, {0, 0, dib.dsBm.bmWidth, dib.dsBm.bmHeight}};
    return ClipIsRectangular(dc, pixels.Allowed);
}

// Every channel, alpha included, as the system's constant-alpha blend of an opaque source gives it:
// (source * alpha + destination * (255 - alpha) + 127) / 255, two channels of a pixel at a time.
// What lies under a panel is mostly long runs of one colour: a pixel like the one before it takes
// the result already made.
void BlendRows(const TDirectPixels& pixels, const RECT& r, DWORD source, Byte alpha)
{
    const DWORD keep = 255u - alpha, rounding = 0x00800080u;
    const DWORD sourceRB = (source & 0x00FF00FFu) * alpha + rounding;
    const DWORD sourceAG = ((source >> 8) & 0x00FF00FFu) * alpha + rounding;
    const auto divide = [](DWORD t) { return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu; };
    const auto blend = [&](DWORD d) {
        const DWORD blended =
            divide((d & 0x00FF00FFu) * keep + sourceRB) | divide(((d >> 8) & 0x00FF00FFu) * keep + sourceAG) << 8;
        return (blended & ~pixels.KeptBits) | (d & pixels.KeptBits);
    };
    DWORD previous = 0, result = blend(0);
    for (int y = r.top; y < r.bottom; ++y) {
        const int row = pixels.BottomUp ? pixels.Height - 1 - y : y;
        auto* line = reinterpret_cast<DWORD*>(pixels.Bits + static_cast<ptrdiff_t>(row) * pixels.Stride);
        for (int x = r.left; x < r.right; ++x) {
            const DWORD d = line[x];
            if (d != previous) {
                previous = d;
                result = blend(d);
            }
            line[x] = result;
        }
    }
}

// Through the system: one opaque pixel stretched over the rectangle, in bands of a few rows so that
// the stretch's buffer of the destination's size stays small enough to be reused.
void BlendThroughSystem(TCanvas* canvas, const TRect& rect, DWORD source, Byte alpha)
{
    constexpr int BandRows = 64;
    auto pixel = MakeBitmap32(1, 1);
    BitmapPixels(pixel.get())[0] = source;
    for (int top = rect.Top; top < rect.Bottom; top += BandRows)
        AlphaBlendBitmap(pixel.get(), canvas, Rect(0, 0, 1, 1), alpha,
                         Rect(rect.Left, top, rect.Right, Min(top + BandRows, rect.Bottom)));
}

} // namespace

void FillRectAlpha(TCanvas* canvas, const TRect& rect, TColor color, Byte alpha)
{
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    const DWORD source = ColorToAlphaPixel(color, 255);
    const HDC dc = canvas->Handle();
    TDirectPixels pixels;
    if (!DirectPixelsOf(dc, pixels)) {
        BlendThroughSystem(canvas, rect, source, alpha);
        return;
    }
    POINT corners[2] = {{rect.Left, rect.Top}, {rect.Right, rect.Bottom}};
    LPtoDP(dc, corners, 2);
    RECT target{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    if (!IntersectRect(&target, &target, &pixels.Allowed))
        return;
    GdiFlush(); // drawing the system has batched must reach the pixels first
    BlendRows(pixels, target, source, alpha);
}

void FillRectAlpha(TCanvas* canvas, const TRect& rect, Byte alpha)
{
    FillRectAlpha(canvas, rect, canvas->Brush()->Color(), alpha);
}
