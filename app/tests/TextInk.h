#pragma once
// The ink of drawn one-line texts, column by column, to compare what a window shows with the
// system's own drawing of the same text.
#include <windows.h>

#include <algorithm>
#include <vector>

#include "System.h"
#include "WideText.h"

// From the first inked column of the area to its last, how many pixels of each column are ink
// (darker than mid-grey); empty when nothing is inked.
inline std::vector<int> InkColumns(HDC dc, const RECT& area)
{
    std::vector<int> columns;
    for (int x = area.left; x < area.right; ++x) {
        int ink = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            const COLORREF c = GetPixel(dc, x, y);
            ink += GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128;
        }
        columns.push_back(ink);
    }
    const auto first = std::find_if(columns.begin(), columns.end(), [](int ink) { return ink > 0; });
    const auto last = std::find_if(columns.rbegin(), columns.rend(), [](int ink) { return ink > 0; }).base();
    return first < last ? std::vector<int>(first, last) : std::vector<int>();
}

// The text as the system draws it in the font, black on white, reading right to left or not.
inline std::vector<int> SystemDrawing(HFONT font, const String& text, bool rightToLeft)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 800, 60);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, font);
    RECT all{0, 0, 800, 60};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    RECT r{10, 10, 790, 50};
    DrawTextW(dc, WidePtr(text), static_cast<int>(text.size()), &r,
              DT_NOPREFIX | DT_SINGLELINE | (rightToLeft ? DT_RTLREADING : 0));
    std::vector<int> ink = InkColumns(dc, all);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return ink;
}
