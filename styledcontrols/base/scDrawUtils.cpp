// Version probe, bound system functions, style queries, colour helpers, frames and 32-bit bitmaps.
#include "scDrawUtils.h"

#include <algorithm>
#include <cstring>

#include "Math.h"
#include "Menus.h"
#include "PlatformFacts.h"
#include "SysUtils.h"
#include "SystemFunction.h"
#include "Themes.h"
#include "WideText.h"


namespace scDrawUtils {
// These pointers stay null until scDrawUtilsInitialize runs, and remain null afterwards when the
// library or the export is absent, so test each one before calling through it.
TBeginBufferedAnimation BeginBufferedAnimation = nullptr;
TEndBufferedAnimation EndBufferedAnimation = nullptr;
TBufferedPaintRenderAnimation BufferedPaintRenderAnimation = nullptr;
TBufferedPaintStopAllAnimations BufferedPaintStopAllAnimations = nullptr;
TDwmIsCompositionEnabled DwmIsCompositionEnabled = nullptr;
TDwmExtendFrameIntoClientArea DwmExtendFrameIntoClientArea = nullptr;
TDwmSetWindowAttribute DwmSetWindowAttribute = nullptr;
TSetWindowCompositionAttribute SetWindowCompositionAttribute = nullptr;
} // namespace scDrawUtils

namespace {

// The handles are kept because the pointers bound from these libraries are usable only while the
// libraries stay loaded.
HMODULE ThemeLibrary = nullptr;
HMODULE DwmLibrary = nullptr;
HMODULE WindowManagerLibrary = nullptr;

template <class F>
void Bind(HMODULE library, const char* name, F& function)
{
    // F is deduced from the variable, so the variable's declared type is the signature trusted
    // here. An absent export stores null. The step through void* lets the generic function pointer
    // be recast without a mismatch warning.
    function = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// A resolved TColor holds red in the low byte, then green, then blue: 0x00FF8000 gives red 0,
// green 0x80 and blue 0xFF. Pass system colours through ColorToRGB first, since their value is an
// index and not channels.
Byte RedOf(TColor c) { return Byte(c); }
Byte GreenOf(TColor c) { return Byte(c >> 8); }
Byte BlueOf(TColor c) { return Byte(c >> 16); }
// Nothing is masked, so each channel must already lie in 0..255 or it spills into its neighbour.
TColor RGBColor(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }

// Selects the DC pen for the duration of a drawing and puts the previous pen back.
class TDCPen {
public:
    // The DC pen is a stock object, so it needs no deletion, and its colour can change repeatedly
    // without creating a pen. The DC must outlive this object, because the destructor selects the
    // old pen back into it.
    explicit TDCPen(HDC dc) : FDC(dc), FOld(SelectObject(dc, GetStockObject(DC_PEN))) {}
    ~TDCPen() { SelectObject(FDC, FOld); }
    TDCPen(const TDCPen&) = delete;
    TDCPen& operator=(const TDCPen&) = delete;
    void SetColor(TColor color) { SetDCPenColor(FDC, static_cast<COLORREF>(ColorToRGB(color))); }

private:
    HDC FDC;
    HGDIOBJ FOld;
};

void FocusRect(TCanvas* canvas, const TRect& rect, TColor color, double scale)
{
    canvas->Pen()->SetColor(color);
    const HDC dc = canvas->Handle();
    const COLORREF dot = static_cast<COLORREF>(ColorToRGB(color));
    TRect r = rect;
    // Right and Bottom are exclusive in the rectangle passed in; after this they name the last
    // column and row that get dots.
    --r.Right;
    --r.Bottom;
    // The starting phase depends on the reduced size. A 5 by 5 rectangle becomes 4 by 4 here, both
    // even, so the first pixel is skipped and the top edge gets dots at offsets 1 and 3.
    bool on = !(r.Width() % 2 == 0 && r.Height() % 2 == 0);
    const int rings = scale < 1.5 ? 1 : 2;
    auto plot = [&](int x, int y) {
        if (on)
            SetPixel(dc, x, y, dot);
        on = !on;
    };
    // Each edge stops one pixel before the corner where the next begins, so the clockwise walk
    // plots a corner once. The phase is flipped once more at each corner and carries over into the
    // second ring, which lies one pixel further in.
    for (int ring = 0; ring < rings; ++ring) {
        for (int x = r.Left; x < r.Right; ++x)
            plot(x, r.Top);
        on = !on;
        for (int y = r.Top; y < r.Bottom; ++y)
            plot(r.Right, y);
        on = !on;
        for (int x = r.Right; x > r.Left; --x)
            plot(x, r.Bottom);
        on = !on;
        for (int y = r.Bottom; y > r.Top; --y)
            plot(r.Left, y);
        on = !on;
        RECT inner = ToWinRect(r);
        InflateRect(&inner, -1, -1);
        r = FromWinRect(inner);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------

int WindowsMajorVersion() { return PlatformWindowsVersion().Major; }
int WindowsMinorVersion() { return PlatformWindowsVersion().Minor; }

int WindowsBuildNumber()
{
    // Versions before 10 report 0, so a comparison against a Windows 10 or 11 build number fails
    // for them.
    const TWindowsVersion version = PlatformWindowsVersion();
    return version.Major >= 10 ? version.Build : 0;
}

int GetWindowsBuildNumber() { return WindowsBuildNumber(); }
bool IsWindows10OrLater() { return WindowsMajorVersion() >= 10; }
// Windows 11 still reports major version 10; only the build number, from 22000 up, tells it apart.
bool IsWindows11() { return WindowsMajorVersion() >= 10 && WindowsBuildNumber() >= 22000; }
// Minor version 3, which is Windows 8.1, counts as well.
bool IsWindows8() { return WindowsMajorVersion() == 6 && WindowsMinorVersion() >= 2; }
bool IsWindows7() { return WindowsMajorVersion() == 6 && WindowsMinorVersion() == 1; }
bool IsWindowsXP() { return WindowsMajorVersion() == 5 && WindowsMinorVersion() == 1; }

bool IsDwmCompositionActive()
{
    BOOL enabled = FALSE;
    // The order of the tests matters: the pointer is checked before the call, and enabled is read
    // only after the call has succeeded. Before scDrawUtilsInitialize the answer is false.
    return WindowsMajorVersion() >= 6 && scDrawUtils::DwmIsCompositionEnabled &&
           scDrawUtils::DwmIsCompositionEnabled(&enabled) == S_OK && enabled;
}

void InitBufferedAnimationAPI()
{
    ThemeLibrary = LoadSystemLibrary(L"uxtheme.dll");
    if (!ThemeLibrary)
        return;
    Bind(ThemeLibrary, "BeginBufferedAnimation", scDrawUtils::BeginBufferedAnimation);
    Bind(ThemeLibrary, "EndBufferedAnimation", scDrawUtils::EndBufferedAnimation);
    Bind(ThemeLibrary, "BufferedPaintRenderAnimation", scDrawUtils::BufferedPaintRenderAnimation);
    Bind(ThemeLibrary, "BufferedPaintStopAllAnimations", scDrawUtils::BufferedPaintStopAllAnimations);
}

void InitDwmAPI()
{
    DwmLibrary = LoadSystemLibrary(L"dwmapi.dll");
    if (!DwmLibrary)
        return;
    Bind(DwmLibrary, "DwmIsCompositionEnabled", scDrawUtils::DwmIsCompositionEnabled);
    Bind(DwmLibrary, "DwmExtendFrameIntoClientArea", scDrawUtils::DwmExtendFrameIntoClientArea);
    Bind(DwmLibrary, "DwmSetWindowAttribute", scDrawUtils::DwmSetWindowAttribute);
}

void InitWindowCompositionAPI()
{
    WindowManagerLibrary = LoadSystemLibrary(L"user32.dll");
    if (!WindowManagerLibrary)
        return;
    Bind(WindowManagerLibrary, "SetWindowCompositionAttribute", scDrawUtils::SetWindowCompositionAttribute);
}

// Run this before anything relies on the bound pointers. The three steps are independent, so one
// missing library leaves the other bindings intact.
void scDrawUtilsInitialize()
{
    InitBufferedAnimationAPI();
    InitDwmAPI();
    InitWindowCompositionAPI();
}

void scDrawUtilsFinalize()
{
    // Clearing each handle after its release keeps a second call from freeing the same library
    // twice.
    for (HMODULE* library : {&ThemeLibrary, &DwmLibrary, &WindowManagerLibrary})
        if (*library) {
            FreeLibrary(*library);
            *library = nullptr;
        }
}

// ---------------------------------------------------------------------------------------------

bool UsesCustomStyle(const TControl* control)
{
    const TCustomStyleServices* services = StyleServices(control);
    return services && !services->IsSystemStyle();
}

// The name is compared in lower case and may hold the word anywhere, since Pos counts from 1 and
// answers 0 for no match. The system style is rejected first, whatever its name.
bool IsWindowsStyle(const TControl* control)
{
    if (!UsesCustomStyle(control))
        return false;
    // The style the control is drawn in (its own, a parent's or the application's), so that a
    // control that names none looks like the rest of the application.
    return Pos(u"windows", LowerCase(StyleServices(control)->Name())) > 0;
}

// Without a custom style the colour comes back untouched, possibly still a system colour index, so
// resolve it with ColorToRGB before reading channels, as IsDark does.
TColor GetStyleSystemColor(TColor color, const TControl* control)
{
    return UsesCustomStyle(control) ? StyleServices(control)->GetSystemColor(color) : color;
}

namespace {
bool IsDark(TColor systemColor, const TControl* control)
{
    const TColor c = ColorToRGB(GetStyleSystemColor(systemColor, control));
    // The plain average of the channels decides: (100, 120, 140) averages 120 and is dark, while
    // an average of exactly 128 is not. The bytes are widened to int, so the sum cannot overflow.
    return (RedOf(c) + GreenOf(c) + BlueOf(c)) / 3 < 128;
}
} // namespace

// The button face and the window background are judged separately, because a style may make one
// dark and the other light.
bool IsDarkStyle(const TControl* control) { return IsDark(clBtnFace, control); }
bool IsDarkWindowStyle(const TControl* control) { return IsDark(clWindow, control); }

TColor DarkerColor(TColor color, Byte percent)
{
    // Above 100 percent the channels would go negative, so the value is capped; 100 gives black. A
    // channel of 200 at 10 percent becomes 180.
    const int p = Min<int>(percent, 100);
    const TColor c = ColorToRGB(color);
    auto shade = [p](int v) { return v - MulDiv(v, p, 100); };
    return RGBColor(shade(RedOf(c)), shade(GreenOf(c)), shade(BlueOf(c)));
}

TColor LighterColor(TColor color, Byte percent)
{
    const int p = Min<int>(percent, 100);
    const TColor c = ColorToRGB(color);
    // Moves each channel by a share of its distance to 255, so it cannot pass 255. MulDiv rounds
    // to nearest: 200 at 10 percent gains 5.5, rounded to 6, and becomes 206.
    auto shade = [p](int v) { return v + MulDiv(255 - v, p, 100); };
    return RGBColor(shade(RedOf(c)), shade(GreenOf(c)), shade(BlueOf(c)));
}

TColor GetContrastShadeColor(TColor color)
{
    const TColor c = ColorToRGB(color);
    // Brightness is the strongest channel as a percentage. A maximum of 127 rounds to 50 and is
    // darkened; 126 rounds to 49 and is lightened.
    const int brightness = static_cast<int>(Round(Max(RedOf(c), Max(GreenOf(c), BlueOf(c))) / 255.0 * 100));
    return brightness >= 50 ? DarkerColor(color, 10) : LighterColor(color, 10);
}

TColor MixColors(TColor color1, TColor color2)
{
    const TColor a = ColorToRGB(color1), b = ColorToRGB(color2);
    // The halves are rounded down, so 255 and 0 mix to 127.
    return RGBColor((RedOf(a) + RedOf(b)) >> 1, (GreenOf(a) + GreenOf(b)) >> 1, (BlueOf(a) + BlueOf(b)) >> 1);
}

DWORD ColorToAlphaPixel(TColor color, Byte alpha)
{
    const TColor c = ColorToRGB(color);
    // Bitmap pixels hold red above blue, the reverse of TColor: pure red, 0x000000FF, with alpha
    // 0x80 becomes 0x80FF0000. The channels are not multiplied by alpha.
    return (DWORD(alpha) << 24) | (DWORD(RedOf(c)) << 16) | (DWORD(GreenOf(c)) << 8) | DWORD(BlueOf(c));
}

// Changes rect as well as result: it keeps its size, takes the left edge of bounds and is centred
// in height. With bounds starting at 10 and 30 high, a height of 16 gives a top of 17 and a bottom
// of 33.
void CenterRectVertically(TRect& rect, const TRect& bounds, TRect& result)
{
    const int w = rect.Width(), h = rect.Height();
    rect.Left = bounds.Left;
    rect.Top = bounds.Top + (bounds.Height() - h) / 2;
    rect.Right = rect.Left + w;
    rect.Bottom = rect.Top + h;
    result = rect;
}

bool RectContainsPoint(const TRect& rect, TPoint point)
{
    // The right and bottom edges count as inside, unlike in PtInRect.
    return rect.Left <= point.X && point.X <= rect.Right && rect.Top <= point.Y && point.Y <= rect.Bottom;
}

// The rectangle has no area, so the region is empty yet has a real handle, which the caller must
// delete.
HRGN CreateNullRegion() { return CreateRectRgn(-1, -1, -1, -1); }

bool MenuOpensLeftward(const TPopupMenu* menu)
{
    // Left and right alignment swap meaning in a right-to-left menu; a centred menu gives false
    // either way.
    return menu->Alignment() == (menu->IsRightToLeft() ? paLeft : paRight);
}

void GetUniqueComponentName(const String& pattern, const TComponent* owner, String& name)
{
    int number = 1;
    name = Format(pattern, {number});
    // The pattern needs a number placeholder: without one, every round yields the same name and a
    // name already taken would never be left behind. A null owner gets number 1 at once.
    while (owner && owner->FindComponent(name)) {
        ++number;
        name = Format(pattern, {number});
    }
}

void DrawFrame3D(TCanvas* canvas, TRect& rect, TColor topLeftColor, TColor bottomRightColor)
{
    canvas->Pen()->SetWidth(1);
    const HDC dc = canvas->Handle();
    {
        TDCPen pen(dc);
        const int r = rect.Right - 1, b = rect.Bottom - 1;
        pen.SetColor(topLeftColor);
        const POINT first[] = {{rect.Left, b}, {rect.Left, rect.Top}, {r, rect.Top}};
        Polyline(dc, first, 3);
        pen.SetColor(bottomRightColor);
        // Polyline leaves out its final point, so this line runs to Left - 1 to cover the
        // bottom-left corner. It is drawn second, so that corner and the top-right one take
        // bottomRightColor.
        const POINT second[] = {{r, rect.Top}, {r, b}, {rect.Left - 1, b}};
        Polyline(dc, second, 3);
    }
    // The caller's rectangle shrinks by one pixel per side, so repeated calls draw nested frames.
    RECT inner = ToWinRect(rect);
    InflateRect(&inner, -1, -1);
    rect = FromWinRect(inner);
}

void DrawDottedLine(TCanvas* canvas, int x1, int y1, int x2, int y2, TColor color)
{
    canvas->Pen()->SetColor(canvas->Font()->Color());
    const HDC dc = canvas->Handle();
    const COLORREF dot = static_cast<COLORREF>(ColorToRGB(color));
    // Only vertical and horizontal lines are drawn, with the smaller coordinate first; anything
    // else draws nothing. The end is included when the step of 2 lands on it: 0 to 5 dots 0, 2 and
    // 4.
    if (x1 == x2) {
        for (int y = y1; y <= y2; y += 2)
            SetPixel(dc, x1, y, dot);
    } else if (y1 == y2) {
        for (int x = x1; x <= x2; x += 2)
            SetPixel(dc, x, y1, dot);
    }
}

void DrawScaledFocusRect(TCanvas* canvas, const TRect& rect, double scale)
{
    FocusRect(canvas, rect, canvas->Font()->Color(), scale);
}

void DrawScaledFocusRectColor(TCanvas* canvas, const TRect& rect, TColor color, double scale)
{
    FocusRect(canvas, rect, color, scale);
}

// ---------------------------------------------------------------------------------------------

DWORD* BitmapPixels(TBitmap* bitmap)
{
    // The last row of a bottom-up bitmap has the lowest address, so the whole image can be indexed
    // upwards from here, bottom row first. This needs 32-bit pixels, which leave no padding
    // between rows, and a height above zero.
    return static_cast<DWORD*>(bitmap->ScanLine(bitmap->Height() - 1));
}

std::unique_ptr<TBitmap> MakeBitmap32(int width, int height)
{
    auto bitmap = std::make_unique<TBitmap>();
    // The format is set before the size so that the pixels are laid out as 32-bit from the start,
    // as BitmapPixels requires.
    bitmap->SetPixelFormat(pf32bit);
    bitmap->SetSize(width, height);
    return bitmap;
}

void SetPixelsAlpha(DWORD* pixels, int count, Byte alpha)
{
    // Only the top byte changes; the colour is not rescaled, so premultiplied pixels would no
    // longer match their alpha.
    for (int i = 0; i < count; ++i)
        pixels[i] = (pixels[i] & 0x00FFFFFF) | (DWORD(alpha) << 24);
}

void SetBitmapAlpha(TBitmap* bitmap, Byte alpha)
{
    // An empty bitmap has no last row for BitmapPixels to ask for.
    if (bitmap->Width() > 0 && bitmap->Height() > 0)
        SetPixelsAlpha(BitmapPixels(bitmap), bitmap->Width() * bitmap->Height(), alpha);
}

void FillPixels(DWORD* pixels, int count, DWORD value)
{
    // memset repeats a single byte, so it serves only these two values, whose four bytes are
    // equal.
    if (value == 0 || value == 0xFFFFFFFF)
        std::memset(pixels, Byte(value), static_cast<size_t>(count) * sizeof(DWORD));
    else
        std::fill(pixels, pixels + count, value);
}

void FillBitmapPixels(TBitmap* bitmap, DWORD value)
{
    if (bitmap->Width() > 0 && bitmap->Height() > 0)
        FillPixels(BitmapPixels(bitmap), bitmap->Width() * bitmap->Height(), value);
}

void AlphaBlendBitmap(TBitmap* bitmap, TCanvas* canvas, const TRect& sourceRect, Byte alpha, const TRect& destRect)
{
    // AC_SRC_ALPHA expects colours already multiplied by their alpha; the alpha argument then
    // fades the whole picture further. Differing rectangle sizes stretch it.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
    AlphaBlend(canvas->Handle(), destRect.Left, destRect.Top, destRect.Width(), destRect.Height(),
               bitmap->Canvas()->Handle(), sourceRect.Left, sourceRect.Top, sourceRect.Width(), sourceRect.Height(),
               blend);
}

void DrawBitmapAlpha(TBitmap* bitmap, TCanvas* canvas, int x, int y, Byte alpha)
{
    const TRect source = Rect(0, 0, bitmap->Width(), bitmap->Height());
    AlphaBlendBitmap(bitmap, canvas, source, alpha, Bounds(x, y, bitmap->Width(), bitmap->Height()));
}

void DrawScaledBitmapAlpha(TBitmap* bitmap, TCanvas* canvas, int x, int y, Byte alpha, double scale)
{
    if (scale == 1) {
        DrawBitmapAlpha(bitmap, canvas, x, y, alpha);
        return;
    }
    // The source must be 32-bit too, since ResampleBitmap reads four bytes per pixel. A 16-pixel
    // side at scale 1.5 becomes 24.
    auto scaled = MakeBitmap32(static_cast<int>(Round(scale * bitmap->Width())),
                               static_cast<int>(Round(scale * bitmap->Height())));
    ResampleBitmap(bitmap, scaled.get());
    DrawBitmapAlpha(scaled.get(), canvas, x, y, alpha);
}

void OpaqueWhereTheListShowsIt(TBitmap* image, TCustomImageList* images, int index)
{
    if (image->Width() <= 0 || image->Height() <= 0)
        return;
    // GDI may queue drawing calls, so they must be finished before the pixels are read directly
    // from memory.
    GdiFlush();
    DWORD* pixels = BitmapPixels(image);
    const int count = image->Width() * image->Height();
    // One pixel with nonzero alpha means the picture carries its own transparency, which is then
    // left alone.
    if (std::any_of(pixels, pixels + count, [](DWORD pixel) { return (pixel >> 24) != 0; }))
        return;
    auto mask = MakeBitmap32(image->Width(), image->Height());
    // For a masked list the white ground marks what the mask drawing does not blacken. For an
    // unmasked list the zero fill makes every pixel count as shown, so the whole image turns
    // opaque.
    FillBitmapPixels(mask.get(), images->Masked() ? 0x00FFFFFF : 0);
    if (images->Masked())
        images->Draw(mask->Canvas(), 0, 0, index, dsNormal, itMask);
    GdiFlush();
    const DWORD* shown = BitmapPixels(mask.get()); // black where the picture shows
    for (int i = 0; i < count; ++i)
        if ((shown[i] & 0x00FFFFFF) == 0)
            pixels[i] |= 0xFF000000;
}

void DrawImageListImageAlpha(TCanvas* canvas, int x, int y, Byte alpha, int index, TCustomImageList* images)
{
    auto bitmap = MakeBitmap32(images->Width(), images->Height());
    bitmap->SetAlphaFormat(afIgnored);
    const int count = images->Width() * images->Height();
    // Alpha starts at zero so that OpaqueWhereTheListShowsIt can tell whether drawing the image
    // wrote any alpha.
    SetBitmapAlpha(bitmap.get(), 0);
    if (images->ColorDepth() == cd32Bit) {
        images->Draw(bitmap->Canvas(), 0, 0, index);
        OpaqueWhereTheListShowsIt(bitmap.get(), images, index);
    } else {
        auto copy = MakeBitmap32(images->Width(), images->Height());
        images->Draw(copy->Canvas(), 0, 0, index);
        const DWORD* from = BitmapPixels(copy.get());
        DWORD* to = BitmapPixels(bitmap.get());
        // The top-left pixel is the first one of the top row, which is the last row in memory.
        const DWORD transparent = static_cast<const DWORD*>(copy->ScanLine(0))[0] & 0x00FFFFFF;
        // Both bitmaps have the same size and row order, so one index serves both. Every pixel of
        // the corner's colour stays transparent, including those inside the picture; the rest
        // become opaque.
        for (int i = 0; i < count; ++i)
            if ((from[i] & 0x00FFFFFF) != transparent)
                to[i] = (from[i] & 0x00FFFFFF) | 0xFF000000;
    }
    // Switched only once the alpha values are final, because DrawBitmapAlpha blends with
    // premultiplied colours.
    bitmap->SetAlphaFormat(afPremultiplied);
    DrawBitmapAlpha(bitmap.get(), canvas, x, y, alpha);
}

// Scales by bilinear interpolation into dest, whose size the caller sets beforehand. Positions are
// 16.16 fixed point: the high part picks a source pixel, the low 16 bits are the fraction towards
// the next. Both bitmaps must be 32-bit; an empty one leaves dest unchanged.
void ResampleBitmap(TBitmap* source, TBitmap* dest)
{
    const int sw = source->Width(), sh = source->Height(), dw = dest->Width(), dh = dest->Height();
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0)
        return;
    if (sw == dw && sh == dh) {
        std::memcpy(BitmapPixels(dest), BitmapPixels(source), static_cast<size_t>(sw) * sh * sizeof(DWORD));
        return;
    }
    Int64 stepX, stepY;
    if (sw < dw) {
        // The divisor is enlarged a little to hold the last samples near the source's edge. From
        // 16 to 32 pixels, k is 2 and the step 16 * 65536 / 33 = 31775, so the last column samples
        // at about 15.03 and not 15.5. The width alone chooses this branch and k, for both
        // directions.
        const int k = dw / sw;
        stepX = Int64(sw) * 65536 / (dw + k - 1);
        stepY = Int64(sh) * 65536 / (dh + k - 1);
    } else {
        stepX = Int64(sw) * 65536 / dw;
        stepY = Int64(sh) * 65536 / dh;
    }
    Int64 f = 0;
    for (int y = 0; y < dh; ++y, f += stepY) {
        const int row = Min(static_cast<int>(f >> 16), sh - 1);
        // The last row has none below it, so it is blended with itself; the last column is treated
        // likewise.
        const int below = row + 1 < sh ? row + 1 : row;
        const auto* top = static_cast<const Byte*>(source->ScanLine(row));
        const auto* bottom = static_cast<const Byte*>(source->ScanLine(below));
        auto* out = static_cast<Byte*>(dest->ScanLine(y));
        const Int64 fy = f & 0xFFFF;
        const Int64 wt = 65535 - fy, wb = fy;
        Int64 x = 0;
        for (int i = 0; i < dw; ++i, x += stepX) {
            const int column = Min(static_cast<int>(x >> 16), sw - 1);
            const int next = column + 1 < sw ? column + 1 : column;
            const Int64 fx = x & 0xFFFF;
            // Taking tl and bl as remainders makes the four weights add up to exactly 65535, so
            // the weighted sum shifted right by 16 still fits a byte.
            const Int64 tr = (wt * fx) >> 16, tl = wt - tr;
            const Int64 br = (wb * fx) >> 16, bl = wb - br;
            // Alpha is interpolated like the colours, which suits premultiplied pixels.
            for (int c = 0; c < 4; ++c)
                out[i * 4 + c] = Byte((top[column * 4 + c] * tl + top[next * 4 + c] * tr +
                                       bottom[column * 4 + c] * bl + bottom[next * 4 + c] * br) >>
                                      16);
        }
    }
}

UINT BiDiDrawTextFlags(UINT flags, bool rightToLeft)
{
    if (!rightToLeft)
        return flags;
    // Alignment is mirrored: right becomes left, which is the absence of a flag, left becomes
    // right, and centred text stays centred. DT_SINGLELINE alone thus gains DT_RIGHT and
    // DT_RTLREADING.
    if (flags & DT_RIGHT)
        flags &= ~UINT(DT_RIGHT);
    else if (!(flags & DT_CENTER))
        flags |= DT_RIGHT;
    return flags | DT_RTLREADING;
}
