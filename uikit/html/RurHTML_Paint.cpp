// Drawing helpers of the GDI caption engine: text flags for right-to-left captions, gradients,
// shell icons, stretched bitmaps and rotated fonts.
#include "RurHTML.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "Math.h"
#include "WideText.h"

// Adjusts text flags for right-to-left captions and draws gradients, shell icons and bitmaps on a
// canvas with GDI. The helpers keep no state of their own, but they change the canvas or font they
// are given: DrawGradientRect leaves its last pen and brush settings behind, and SelectRotatedFont
// must be paired with RestoreRotatedFont. DrawShellIcon goes through StretchBitmapToRect when
// printing.
UINT BiDiDrawTextFlags(UINT AFlags, TBiDiMode ABiDiMode)
{
    if (ABiDiMode == bdRightToLeft) {
        // Left alignment has no bit of its own, since DT_LEFT is 0. It is recognised by the
        // absence of the right and centre flags; centred text keeps its alignment.
        if (AFlags & DT_RIGHT)
            AFlags &= ~UINT(DT_RIGHT);
        else if (!(AFlags & DT_CENTER))
            AFlags |= DT_RIGHT;
    }
    // Every mode other than bdLeftToRight gets the reading order, while only bdRightToLeft swaps
    // the sides above.
    if (ABiDiMode != bdLeftToRight)
        AFlags |= DT_RTLREADING;
    return AFlags;
}

// Changes one style in a local set and writes the whole set back, so the font's other styles
// survive.
void SwitchFontStyle(TFont& AFont, TFontStyle AStyle, bool AOn)
{
    TFontStyles style = AFont.Style();
    if (AOn)
        style.Include(AStyle);
    else
        style.Exclude(AStyle);
    AFont.SetStyle(style);
}

void DrawGradientRect(TCanvas& ACanvas, TColor AFrom, TColor ATo, bool AHorizontal, const TRect& ARect,
                      int ABands, TColor ABorder)
{
    // Keeps the divisions by the band count away from zero.
    const int bands = std::max(ABands, 1);
    // System colours hold an index instead of channels, so they must be resolved before the bytes
    // are mixed.
    const TColor from = ColorToRGB(AFrom);
    const TColor to = ColorToRGB(ATo);
    auto channel = [bands](TColor AStart, TColor AEnd, int AShift, int ABand) {
        const int a = (AStart >> AShift) & 0xFF;
        const int b = (AEnd >> AShift) & 0xFF;
        // Band 0 has the start colour exactly, and the end colour is approached but not reached: a
        // channel going from 0 to 255 in 4 bands takes 0, 64, 128 and 191.
        return int(a + Round(double(ABand) * (b - a) / bands)) << AShift;
    };
    const int extent = AHorizontal ? ARect.Width() : ARect.Height();
    for (int i = 0; i < bands; ++i) {
        const TColor color = channel(from, to, 0, i) | channel(from, to, 8, i) | channel(from, to, 16, i);
        ACanvas.Pen()->SetColor(color);
        ACanvas.Brush()->SetColor(color);
        const int start = int(Round(double(i) * extent / bands));
        // One pixel wider than the share, so rounded starts leave no gaps. An extent of 100 in 3
        // bands starts at 0, 33 and 67 with step 34; the last would end at 101 and is cut to 100.
        const int step = extent / bands + 1;
        if (AHorizontal)
            ACanvas.Rectangle(ARect.Left + start, ARect.Top, std::min(ARect.Left + start + step, ARect.Right),
                              ARect.Bottom);
        else
            ACanvas.Rectangle(ARect.Left, ARect.Top + start, ARect.Right,
                              std::min(ARect.Top + start + step, ARect.Bottom));
    }
    if (ABorder != clNone) {
        ACanvas.Pen()->SetColor(ABorder);
        // With a filled brush the border rectangle would paint over the gradient.
        ACanvas.Brush()->SetStyle(bsClear);
        ACanvas.Rectangle(ARect);
    }
}

void StretchBitmapToRect(TCanvas& ACanvas, const TRect& ARect, TBitmap& ABitmap)
{
    TBitmap copy;
    // Works on a copy, so the pixel format of the caller's bitmap stays as it is.
    copy.Assign(&ABitmap);
    copy.SetPixelFormat(pf32bit);
    // An empty bitmap has no last scan line to take the memory address from.
    if (copy.Width() == 0 || copy.Height() == 0)
        return;
    // The bitmap's rows run bottom-up: its memory starts at the last scan line.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = copy.Width();
    info.bmiHeader.biHeight = copy.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    StretchDIBits(ACanvas.Handle(), ARect.Left, ARect.Top, ARect.Width(), ARect.Height(), 0, 0, copy.Width(),
                  copy.Height(), copy.ScanLine(copy.Height() - 1), &info, DIB_RGB_COLORS, SRCCOPY);
}

// Reports the icon's unscaled size in ASize and draws only if ADrawing is set, so the same call
// can measure first. APath is either a number, used as an index into the system image list, or a
// file path.
void DrawShellIcon(TCanvas& ACanvas, int AX, int AY, TSize& ASize, double APrintScale, bool APrinting,
                   bool ADrawing, bool ALarge, const String& APath)
{
    SHFILEINFOW info{};
    const UINT sizeFlag = ALarge ? SHGFI_LARGEICON : SHGFI_SMALLICON;
    int index = 0;
    HIMAGELIST list = nullptr;
    if (TryStrToInt(APath, index)) {
        // Called only for the list handle; the index is already known. The list belongs to the
        // system and must not be destroyed.
        list = reinterpret_cast<HIMAGELIST>(
            SHGetFileInfoW(L"", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | sizeFlag | SHGFI_USEFILEATTRIBUTES));
    } else {
        const DWORD attributes = GetFileAttributesW(WidePtr(APath));
        // For a path that does not exist, the shell is told to go by the name and the given
        // attributes instead of opening the file.
        const UINT flags = SHGFI_SYSICONINDEX | sizeFlag |
                           (attributes == INVALID_FILE_ATTRIBUTES ? SHGFI_USEFILEATTRIBUTES : 0);
        list = reinterpret_cast<HIMAGELIST>(
            SHGetFileInfoW(WidePtr(APath), FILE_ATTRIBUTE_NORMAL, &info, sizeof(info), flags));
        index = info.iIcon;
    }
    ASize = TSize{0, 0};
    if (!list)
        return;
    int cx = 0, cy = 0;
    ImageList_GetIconSize(list, &cx, &cy);
    ASize = TSize{cx, cy};
    if (!ADrawing)
        return;
    if (!APrinting) {
        ImageList_Draw(list, index, ACanvas.Handle(), AX, AY, ILD_TRANSPARENT);
        return;
    }
    // On a printer the icon is drawn into a bitmap first and then stretched: 16 pixels at scale
    // 6.25 become 100.
    TBitmap bitmap(cx, cy);
    ImageList_Draw(list, index, bitmap.Canvas()->Handle(), 0, 0, ILD_NORMAL);
    StretchBitmapToRect(ACanvas, TRect(AX, AY, AX + int(Round(cx * APrintScale)), AY + int(Round(cy * APrintScale))),
                        bitmap);
}

int SelectRotatedFont(TFont& AFont, int AAngle)
{
    const int previous = AFont.Orientation();
    // Orientation is in tenths of a degree: 450 wraps to 90 and is set as 900, while -90 keeps its
    // sign and gives -900.
    AFont.SetOrientation(AAngle % 360 * 10);
    return previous;
}

// Takes the value SelectRotatedFont returned, which is already in tenths and must not be scaled
// again.
void RestoreRotatedFont(TFont& AFont, int APrevious)
{
    AFont.SetOrientation(APrevious);
}
