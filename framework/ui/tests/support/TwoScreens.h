#pragma once
// The display of two screens that some programs run a filter on again (tavin_test_on_two_screens):
// a primary of 1024 x 768 and a larger second of 1280 x 1024, both from the origin, so that a point
// at x >= 1024 lies on the second only. Elsewhere the checks skip.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Controls.h"
#include "StdCtrls.h"
#include "Monitors.h"

// True on that display; a run there that finds one monitor fails.
inline bool OnTwoScreens()
{
    if (!std::getenv("TAVIN_XVFB_SCREENS"))
        return false;
    EXPECT_GE(GetSystemMetrics(SM_CMONITORS), 2) << "the display of two screens shows one";
    return GetSystemMetrics(SM_CMONITORS) >= 2;
}

// The second screen: the one right of the primary.
inline TMonitorArea SecondScreen() { return MonitorAreaAt(Point(GetSystemMetrics(SM_CXSCREEN) + 10, 10)); }

// The point in the middle of a rectangle, as an empty rectangle.
inline TRect AtMiddleOf(const TRect& r)
{
    const TPoint m = Point(r.Left + r.Width() / 2, r.Top + r.Height() / 2);
    return Rect(m.X, m.Y, m.X, m.Y);
}

// A window opened on the second screen from a point or a rectangle (a control, a form, the middle of
// the screen for one centred on it): it stands inside the second screen's work area and reaches the
// point or rectangle (within a frame's width).
inline ::testing::AssertionResult OpensOnTheSecondScreen(const RECT& shown, const TRect& from)
{
    const TRect work = SecondScreen().Work;
    const bool inside = shown.left >= work.Left && shown.top >= work.Top && shown.right <= work.Right &&
                        shown.bottom <= work.Bottom && shown.right > shown.left;
    constexpr int frame = 4;
    const bool reaches = from.Left <= shown.right + frame && from.Right >= shown.left - frame &&
                         from.Top <= shown.bottom + frame && from.Bottom >= shown.top - frame;
    if (inside && reaches)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shown at (" << shown.left << "," << shown.top << ")-(" << shown.right
                                         << "," << shown.bottom << ") from (" << from.Left << "," << from.Top
                                         << ")-(" << from.Right << "," << from.Bottom
                                         << "); the second screen's work area is (" << work.Left << "," << work.Top
                                         << ")-(" << work.Right << "," << work.Bottom << ")";
}

// The screen rectangle of a control.
inline TRect ScreenRectOf(TControl* control)
{
    const TPoint origin = control->ClientToScreen(Point(0, 0));
    return Bounds(origin.X, origin.Y, control->Width(), control->Height());
}

// The screen rectangle of a window; empty when there is none.
inline RECT WindowRectOf(HWND window)
{
    RECT r{};
    if (window)
        GetWindowRect(window, &r);
    return r;
}

// Where a combo box's list stands once dropped down; closed again.
inline RECT ShownList(TCustomComboBox* box)
{
    box->SetDroppedDown(true);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    const bool open = GetComboBoxInfo(box->Handle(), &info) && IsWindowVisible(info.hwndList);
    const RECT shown = WindowRectOf(open ? info.hwndList : nullptr);
    box->SetDroppedDown(false);
    return shown;
}
