// The main form on desktops of several resolutions: scaled from its 96-DPI design, with the side
// panel's close glyph in the panel's top-right corner, drawn, lit under the pointer and closing the
// window, and every line of the side panel's notes drawn. One form per resolution. On a 96-DPI
// screen each resolution is injected; the program also runs on screens really at 144 and 192 DPI,
// where the system's fonts and metrics follow the screen too and the form is made at its resolution.
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "MainFormFixture.h"
#include "PlatformFacts.h"
#include "ScreenArea.h"

namespace {

int RealScreenDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// The resolutions to make the form at: the given ones on a 96-DPI screen, else the screen's alone,
// since an injected one would contradict what the system converts.
std::vector<int> Resolutions(std::initializer_list<int> onA96DpiScreen)
{
    if (const int screen = RealScreenDpi(); screen != 96)
        return {screen};
    return onA96DpiScreen;
}

// The resolution injected for as long as the result lives, unless the screen really has it.
std::optional<TInjectedPlatformFacts> InjectedUnlessReal(int dpi)
{
    if (dpi == RealScreenDpi())
        return std::nullopt;
    return std::optional<TInjectedPlatformFacts>(std::in_place, TPlatformFactsInjection{.Dpi = dpi});
}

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

// Wider than the test display from 144 DPI on: the window's right edge, where the side panel is, is
// put on screen.
void ShowSidePanelOnScreen(TForm* form)
{
    form->SetPosition(poDesigned);
    form->SetBounds(std::min(form->Left(), GetSystemMetrics(SM_CXSCREEN) - form->Width()), 0, form->Width(),
                    form->Height());
    ASSERT_TRUE(ShowActive(form));
    PumpFor(300);
}

TEST(MainFormAtDpi, TheCloseGlyphSitsInTheSidePanelsCornerIsDrawnAndClosesTheWindow)
{
    StartMainFormUnits();
    for (int dpi : Resolutions({96, 120, 144, 192})) {
        SCOPED_TRACE(dpi);
        const auto facts = InjectedUnlessReal(dpi);
        std::unique_ptr<TMainForm> form(CreateForm<TMainForm>(nullptr));
        const auto scaled = [dpi](int value) { return MulDiv(value, dpi, 96); };
        EXPECT_EQ(form->ClientWidth(), scaled(952));
        EXPECT_EQ(form->ClientHeight(), scaled(452));
        auto* panel = static_cast<TWinControl*>(form->FindComponent(u"Panel1"));
        auto* glyph = static_cast<TWinControl*>(form->FindComponent(u"btn_CloseButton"));
        EXPECT_EQ(panel->Width(), scaled(354));
        EXPECT_EQ(glyph->BoundsRect(),
                  Rect(panel->ClientWidth() - (scaled(354) - scaled(309)), 0, panel->ClientWidth(), scaled(31)));

        ShowSidePanelOnScreen(form.get());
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

int LineHeight(TMemo* memo)
{
    HDC dc = GetDC(memo->Handle());
    HGDIOBJ previous = SelectObject(dc, memo->Font()->Handle());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(memo->Handle(), dc);
    return metrics.tmHeight;
}

// The notes are nine lines, every other one blank: each note's line, where the memo lays it out, shows
// white text on the panel's dark red, the last one too, whose line height rounds up at 120 DPI.
TEST(MainFormAtDpi, EveryNoteOfTheSidePanelIsDrawn)
{
    StartMainFormUnits();
    for (int dpi : Resolutions({96, 120, 144, 168, 192})) {
        SCOPED_TRACE(dpi);
        const auto facts = InjectedUnlessReal(dpi);
        std::unique_ptr<TMainForm> form(CreateForm<TMainForm>(nullptr));
        ShowSidePanelOnScreen(form.get());
        auto* memo = static_cast<TMemo*>(form->FindComponent(u"Memo1"));
        ASSERT_EQ(memo->Lines()->Count(), 9);
        RECT format{};
        SendMessageW(memo->Handle(), EM_GETRECT, 0, LParamOf(&format));
        const int lineHeight = LineHeight(memo);
        const TPoint origin = memo->ClientToScreen(Point(0, 0));
        for (int line = 0; line < 9; line += 2) {
            SCOPED_TRACE(line);
            const int top = origin.Y + format.top + line * lineHeight;
            const RECT place{origin.X, top, origin.X + memo->ClientWidth(), top + lineHeight};
            EXPECT_GE(CountPixels(*CaptureScreenArea(place), IsWhitish), MulDiv(40, dpi, 96));
        }
        form->Close();
    }
}

} // namespace
