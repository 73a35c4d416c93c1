// Glowing caption text on a composited (glass) window frame, through the theme API.
#include <vssym32.h>

#include "Math.h"
#include "RurTBXPVS.h"
#include "RurToolBar_Colors.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_Shapes.h"
#include "RurToolBar_Text.h"
#include "WideText.h"

// Renders caption text into an off-screen bitmap and copies the finished picture to the window.
// DrawGlassCaptionText borrows the control's device context and hands PaintOnGlass a callback;
// PaintOnGlass opens the theme, prepares the bitmap and the caption font, runs the callback and
// does the copy. The callback paints the backgrounds first and calls DrawGlowText last. If the
// theme cannot be opened, the callback never runs and nothing is drawn.
void DrawGlowText(HDC dc, const String& text, int length, TRect r, HTHEME theme, UINT flags)
{
    DTTOPTS options{};
    options.dwSize = sizeof(options);
    options.dwFlags = DTT_TEXTCOLOR | DTT_COMPOSITED | DTT_GLOWSIZE;
    options.crText = 0;
    options.iGlowSize = 12;
    const TThemedElementDetails details = TCustomStyleServices::GetElementDetails(twCaptionActive);
    RECT rect = ToWinRect(r);
    RurTBXPVS::DynDrawThemeTextEx(theme, dc, details.Part, details.State, WidePtr(text), length, flags, &rect,
                                  &options);
}

void PaintOnGlass(HWND window, HDC target, const TRect& rect, double fontScale,
                  const std::function<void(HDC, HTHEME)>& paint)
{
    const TThemeBinding& binding = RurTBXPVS::Theme();
    const auto openTheme = binding.Get<TThemeEntry::OpenThemeData>();
    const auto closeTheme = binding.Get<TThemeEntry::CloseThemeData>();
    const auto sysFont = binding.Get<TThemeEntry::GetThemeSysFont>();
    // The font lookup is not required here: without it the callback still runs, with the memory
    // context's default font.
    if (!openTheme || !closeTheme || !target)
        return;
    HTHEME theme = openTheme(window, L"CompositedWindow::Window");
    if (!theme)
        return;
    HDC memoryDC = CreateCompatibleDC(target);
    if (memoryDC) {
        const int w = rect.Width(), h = rect.Height();
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = w;
        // The negative height makes the bitmap top-down, which DrawThemeTextEx needs for
        // composited text; 32 bits a pixel leave room for the alpha byte.
        info.bmiHeader.biHeight = -h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(memoryDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bitmap) {
            HGDIOBJ oldBitmap = SelectObject(memoryDC, bitmap);
            LOGFONTW logFont{};
            HFONT font = nullptr;
            HGDIOBJ oldFont = nullptr;
            if (sysFont && SUCCEEDED(sysFont(theme, TMT_CAPTIONFONT, &logFont))) {
                // The sign survives the scaling: a height of -12 at scale 1.5 becomes -18, still a
                // character height and not a cell height.
                logFont.lfHeight = static_cast<LONG>(Round(logFont.lfHeight * fontScale));
                font = CreateFontIndirectW(&logFont);
                oldFont = SelectObject(memoryDC, font);
            }
            paint(memoryDC, theme);
            BitBlt(target, rect.Left, rect.Top, w, h, memoryDC, 0, 0, SRCCOPY);
            if (font) {
                // A GDI object must not be deleted while it is selected, so the old font goes back
                // before this deletion and the old bitmap before the next.
                SelectObject(memoryDC, oldFont);
                DeleteObject(font);
            }
            SelectObject(memoryDC, oldBitmap);
            DeleteObject(bitmap);
        }
        DeleteDC(memoryDC);
    }
    closeTheme(theme);
}

void DrawGlassCaptionText(TWinControl* control, const String& caption, const TRect& captionRect, bool showQATFrame,
                          const TRect& qatRect, TColor glowColor, bool highlight)
{
    HWND wnd = control->Handle();
    HDC windowDC = GetDC(wnd);
    if (!windowDC)
        return;
    // The callback runs before PaintOnGlass returns, so capturing by reference holds. The order is
    // the stacking: the text comes last and lies over the gradient and the frame.
    PaintOnGlass(wnd, windowDC, captionRect, 1.0, [&](HDC dc, HTHEME theme) {
        if (glowColor != clNone)
            DrawGlowBackground(dc, captionRect);
        if (highlight)
            DrawAlphaGradient(dc, captionRect, clWhite, 0, 20);
        if (showQATFrame)
            DrawQATFrame(dc, qatRect);
        DrawGlowText(dc, caption, int(caption.size()), Rect(4, captionRect.Top + 6, captionRect.Width(),
                                                             captionRect.Height()),
                     theme, DT_VCENTER | DT_EXPANDTABS | DT_END_ELLIPSIS);
    });
    // Also reached when PaintOnGlass gave up early, so the borrowed context is given back on that
    // path too.
    ReleaseDC(wnd, windowDC);
}
