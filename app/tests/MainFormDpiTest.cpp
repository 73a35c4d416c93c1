// The main form on desktops of several resolutions: scaled from its 96-DPI design, with the side
// panel's close glyph in the panel's top-right corner, drawn, lit under the pointer and closing the
// window. One form per resolution, made while the resolution is injected.
#include <algorithm>
#include <functional>
#include <memory>

#include "MainFormFixture.h"
#include "PlatformFacts.h"
#include "ScreenArea.h"

namespace {

bool IsWhitish(TColor c) { return GetRValue(c) > 190 && GetGValue(c) > 190 && GetBValue(c) > 190; }
// The glyph's hot face: red at alpha 220 over the panel's dark red.
bool IsHotRed(TColor c) { return GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60; }

int CountPixels(TBitmap& bitmap, const std::function<bool(TColor)>& test)
{
    int count = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            count += test(bitmap.Canvas()->Pixels(x, y));
    return count;
}

RECT ScreenRect(TControl* control)
{
    const TPoint origin = control->ClientToScreen(Point(0, 0));
    return {origin.X, origin.Y, origin.X + control->Width(), origin.Y + control->Height()};
}

TColor ScreenPixel(TPoint at)
{
    HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, at.X, at.Y);
    ReleaseDC(nullptr, screen);
    return static_cast<TColor>(c);
}

TEST(MainFormAtDpi, TheCloseGlyphSitsInTheSidePanelsCornerIsDrawnAndClosesTheWindow)
{
    StartMainFormUnits();
    for (int dpi : {96, 120, 144, 192}) {
        SCOPED_TRACE(dpi);
        TInjectedPlatformFacts facts({.Dpi = dpi});
        std::unique_ptr<TMainForm> form(CreateForm<TMainForm>(nullptr));
        const auto scaled = [dpi](int value) { return MulDiv(value, dpi, 96); };
        EXPECT_EQ(form->ClientWidth(), scaled(952));
        EXPECT_EQ(form->ClientHeight(), scaled(452));
        auto* panel = static_cast<TWinControl*>(form->FindComponent(u"Panel1"));
        auto* glyph = static_cast<TWinControl*>(form->FindComponent(u"btn_CloseButton"));
        EXPECT_EQ(panel->Width(), scaled(354));
        EXPECT_EQ(glyph->BoundsRect(),
                  Rect(panel->ClientWidth() - (scaled(354) - scaled(309)), 0, panel->ClientWidth(), scaled(31)));

        // Wider than the test display from 144 DPI on: the window's right edge is put on screen.
        form->SetPosition(poDesigned);
        form->SetBounds(std::min(form->Left(), GetSystemMetrics(SM_CXSCREEN) - form->Width()), 0, form->Width(),
                        form->Height());
        ASSERT_TRUE(ShowActive(form.get()));
        PumpFor(300);
        // What lies under the panel's top-right corner is the glyph, showing its white cross.
        const TPoint corner = panel->ClientToScreen(Point(panel->ClientWidth() - 3, 3));
        ASSERT_EQ(WindowFromPoint({corner.X, corner.Y}), glyph->Handle());
        EXPECT_GE(CountPixels(*CaptureScreenArea(ScreenRect(glyph)), IsWhitish), scaled(10));

        // The pointer resting on it lights it; a click closes the window.
        MouseAt(glyph, WM_MOUSEMOVE, Point(glyph->Width() / 2, glyph->Height() / 2));
        EXPECT_TRUE(PumpUntil([&] { return IsHotRed(ScreenPixel(corner)); }));
        const TPoint at = glyph->ScreenToClient(corner);
        PostMessageW(glyph->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.X, at.Y));
        PostMessageW(glyph->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(at.X, at.Y));
        EXPECT_TRUE(PumpUntil([&] { return !form->Visible(); }));
        SetCursorPos(0, 0);
    }
}

} // namespace
