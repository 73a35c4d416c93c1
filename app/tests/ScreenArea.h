#pragma once
// The screen's pixels under an area, as the person sees them (balloons and child windows included).
#include <windows.h>

#include <memory>

#include "Graphics.h"

inline std::unique_ptr<TBitmap> CaptureScreenArea(const RECT& area)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(area.right - area.left, area.bottom - area.top);
    HDC screen = GetDC(nullptr);
    BitBlt(bitmap->Canvas()->Handle(), 0, 0, bitmap->Width(), bitmap->Height(), screen, area.left, area.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    return bitmap;
}
