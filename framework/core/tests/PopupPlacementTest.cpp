// Where pop-ups stand inside a monitor's work area, on monitors on every side of the primary: those
// left of or above it have negative coordinates, which no test display can make.
#include <gtest/gtest.h>

#include "PopupPlacement.h"

namespace {

// Work areas: the primary, one left of it, one above it, one left of and above it, and one right of
// it whose task bar takes its top.
const TRect Monitors[] = {
    Rect(0, 0, 1024, 768),      Rect(-1280, 0, 0, 1024),  Rect(0, -900, 1440, 0),
    Rect(-1920, -1080, 0, -40), Rect(1024, 30, 2304, 1024),
};

} // namespace

TEST(PopupPlacement, KeptInsideMovesARectangleOntoItsMonitorWithoutResizingIt)
{
    struct Case {
        const char* What;
        TRect From;     // relative to the area's top-left
        TPoint Placed;  // its top-left, relative to the area's
    };
    for (const TRect& area : Monitors) {
        const int w = area.Width(), h = area.Height();
        const Case cases[] = {
            {"inside", Bounds(100, 50, 300, 200), {100, 50}},
            {"past the right and the bottom", Bounds(w - 100, h - 20, 300, 200), {w - 300, h - 200}},
            {"past the left and the top", Bounds(-250, -30, 300, 200), {0, 0}},
            {"wider and taller than the area", Bounds(-10, 20, w + 50, h + 10), {0, 0}},
        };
        for (const Case& c : cases) {
            const TRect from = Bounds(area.Left + c.From.Left, area.Top + c.From.Top, c.From.Width(), c.From.Height());
            EXPECT_EQ(KeptInside(area, from),
                      Bounds(area.Left + c.Placed.X, area.Top + c.Placed.Y, c.From.Width(), c.From.Height()))
                << c.What << " on the monitor from " << area.Left << "," << area.Top;
        }
    }
}

TEST(PopupPlacement, APopupHangsBelowItsAnchorOrAboveItWhereTheAreaEnds)
{
    const TSize size{240, 40};
    struct Case {
        const char* What;
        TRect Anchor;   // a pointer's hot spot down to the foot of its cursor, relative to the area
        TPoint Placed;  // relative to the area
    };
    for (const TRect& area : Monitors) {
        const int w = area.Width(), h = area.Height();
        const Case cases[] = {
            {"room below", Rect(100, 100, 100, 120), {100, 120}},
            {"10 pixels above the bottom", Rect(100, h - 10, 100, h + 10), {100, h - 10 - 40}},
            {"at the right edge", Rect(w - 5, 100, w - 5, 120), {w - 240, 120}},
            {"left of the area", Rect(-30, 100, -30, 120), {0, 120}},
            {"as tall as the room either side", Rect(100, 30, 100, h - 30), {100, h - 40}},
        };
        for (const Case& c : cases) {
            const TRect anchor = Rect(area.Left + c.Anchor.Left, area.Top + c.Anchor.Top, area.Left + c.Anchor.Right,
                                      area.Top + c.Anchor.Bottom);
            EXPECT_EQ(HungFrom(area, anchor, size),
                      Bounds(area.Left + c.Placed.X, area.Top + c.Placed.Y, size.cx, size.cy))
                << c.What << " on the monitor from " << area.Left << "," << area.Top;
        }
    }
}
