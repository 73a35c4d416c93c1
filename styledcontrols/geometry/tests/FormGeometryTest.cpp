/*
 * Checks the frame arithmetic with plain numbers, so no window or display is needed. Most tests
 * walk a table of cases and print the case's name or key coordinate on failure, so a broken row
 * can be told from its neighbours. The menu tests feed the row layout's rectangles into the
 * right-justifying step, as the two are meant to be chained. The last test repeats the drop-down
 * placements on monitors with negative coordinates.
 */
#include <gtest/gtest.h>

#include "scFormGeometry.h"

namespace {

TEST(SizingHitTest, CornersWinOverEdgesAndTheInsideIsNowhere)
{
    const TSize window{100, 80};
    const TRect ring = Rect(5, 5, 5, 5);
    struct TCase {
        TPoint P;
        int Code;
    };
    // Points sit on both sides of each limit. With a ring of 5 in a width of 100 the right zone
    // starts at 95, so x = 94 is still top and x = 95 is the corner; x = 100 is already outside,
    // because right edges are exclusive.
    const TCase cases[] = {
        {{0, 0}, scHTTopLeft},      {{4, 4}, scHTTopLeft},        {{95, 0}, scHTTopRight},
        {{0, 79}, scHTBottomLeft},  {{99, 79}, scHTBottomRight},  {{0, 5}, scHTLeft},
        {{99, 74}, scHTRight},      {{5, 79}, scHTBottom},        {{94, 0}, scHTTop},
        {{5, 5}, scHTNowhere},      {{50, 40}, scHTNowhere},      {{100, 40}, scHTNowhere},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(scSizingHitTest(window, ring, c.P), c.Code) << c.P.X << "," << c.P.Y;
}

// The base frame the cases start from: sizeable, 300 by 200, with a border of 6 and a caption 30
// high. The caption's 30 is passed as the top border, as the hit test expects, and must not turn
// into a sizing edge that thick.
TscFrameHitInfo SizeableFrame()
{
    TscFrameHitInfo info;
    info.Window = {300, 200};
    info.Border = Rect(6, 30, 6, 6);
    info.Sizeable = true;
    info.SysMenu = Rect(6, 5, 26, 25);
    // Starts at 31, right of the system menu, so that a hit further left shows the hit test's own
    // stretching of the caption.
    info.Caption = Rect(31, 0, 220, 30);
    info.HelpButton = Rect(194, 5, 220, 25);
    info.MinButton = Rect(220, 5, 246, 25);
    info.MaxButton = Rect(246, 5, 272, 25);
    info.CloseButton = Rect(272, 5, 294, 25);
    info.MenuBar = Rect(6, 30, 294, 50);
    return info;
}

TEST(FrameHitTest, FollowsTheFrameOrder)
{
    struct TCase {
        const char* Name;
        std::function<void(TscFrameHitInfo&)> Change;
        TPoint P;
        int Code;
    };
    // Change alters the base frame for one case; nullptr leaves it as it is. Several rows share
    // the point (2, 100) on the left edge, so the differing codes come from the changed flag
    // alone.
    const TCase cases[] = {
        {"menu bar", nullptr, {40, 40}, scHTMenu},
        {"caption reaches the left border", nullptr, {10, 10}, scHTCaption},
        {"close", nullptr, {280, 10}, scHTClose},
        {"maximise", nullptr, {250, 10}, scHTMaxButton},
        {"minimise", nullptr, {230, 10}, scHTMinButton},
        {"top edge is as thick as the left one", nullptr, {100, 2}, scHTCaption},
        {"top-left corner", nullptr, {2, 2}, scHTTopLeft},
        {"left edge", nullptr, {2, 100}, scHTLeft},
        {"bottom-right", nullptr, {298, 198}, scHTBottomRight},
        {"client", nullptr, {100, 100}, scHTClient},
        {"caption object over the frame", [](TscFrameHitInfo& i) { i.OverCaptionObject = true; }, {2, 100},
         scHTCaption},
        {"maximised frame is client", [](TscFrameHitInfo& i) { i.MaximizedOrMinimized = true; }, {2, 100},
         scHTClient},
        {"dialog frame is a border", [](TscFrameHitInfo& i) { i.Sizeable = false; }, {2, 100}, scHTBorder},
        {"dialog inside", [](TscFrameHitInfo& i) { i.Sizeable = false; }, {100, 100}, scHTClient},
        {"borderless: menu bar", [](TscFrameHitInfo& i) { i.BorderNone = true; }, {40, 40}, scHTMenu},
        {"borderless: anything else", [](TscFrameHitInfo& i) { i.BorderNone = true; }, {2, 2}, scHTClient},
        {"menu bar cut at the bottom border", [](TscFrameHitInfo& i) { i.MenuBar.Bottom = 200; }, {40, 197},
         scHTBottom},
    };
    for (const TCase& c : cases) {
        // Built anew for each case, so one case's change can't leak into the next.
        TscFrameHitInfo info = SizeableFrame();
        // An empty std::function would throw when called.
        if (c.Change)
            c.Change(info);
        EXPECT_EQ(scFrameHitTest(info, c.P), c.Code) << c.Name;
    }
}

TEST(MaximizedRegion, CutsOnlyOverhangsBelowOneHundredPixels)
{
    const TRect work = Rect(0, 0, 1280, 760);
    struct TCase {
        TRect Window;
        TRect Kept;
    };
    // In turn: an ordinary maximised window with 8 pixels over on every side; an exact fit; a left
    // overhang of 120, kept because it isn't below 100, while the other sides lose their 8; and a
    // window lying mostly right of the area, whose right overhang of 1288 is kept as well.
    const TCase cases[] = {
        {Rect(-8, -8, 1288, 768), Rect(8, 8, 1288, 768)},
        {Rect(0, 0, 1280, 760), Rect(0, 0, 1280, 760)},
        {Rect(-120, -8, 1288, 768), Rect(0, 8, 1400, 768)},
        {Rect(1272, -8, 2568, 768), Rect(0, 8, 1296, 768)},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(scMaximizedRegionRect(c.Window, work), c.Kept) << c.Window.Left;
}

TEST(AutoHideTaskBar, LeavesTwoPixelsOnTheBarsSide)
{
    const TRect work = Rect(0, 0, 1280, 800);
    struct TCase {
        const char* Side;
        TRect Bar;
        TRect Bounds;
    };
    // The bars are in their hidden position, with 2 pixels showing inside the work area. The
    // expected bounds stop exactly where the visible strip begins, as at 798 for the bottom bar.
    const TCase cases[] = {
        {"bottom", Rect(0, 798, 1280, 840), Rect(0, 0, 1280, 798)},
        {"top", Rect(0, -38, 1280, 2), Rect(0, 2, 1280, 800)},
        // A left or right bar starts at the monitor's top: its top alone would call it a top bar.
        {"left", Rect(-60, 0, 2, 800), Rect(2, 0, 1280, 800)},
        {"right", Rect(1278, 0, 1340, 800), Rect(0, 0, 1278, 800)},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(scAutoHideTaskBarBounds(work, c.Bar), c.Bounds) << c.Side;
}

TEST(CaptionLayout, PlacesButtonsAndTabsFromBothEnds)
{
    // Accepts the proposed width, so the expected numbers come from the layout alone and not from
    // any content.
    auto width = [](int, int proposed) { return proposed; };
    std::vector<TscCaptionItem> buttons(3), tabs(2);
    // Buttons 0 and 1 go right and button 2 stays left, which covers both button passes in one
    // layout.
    buttons[0].RightSide = buttons[1].RightSide = true;
    buttons[0].MarginTop = buttons[1].MarginTop = buttons[2].MarginTop = 2;
    buttons[0].MarginBottom = buttons[1].MarginBottom = buttons[2].MarginBottom = 2;
    buttons[1].Width = 40;
    tabs[0].Width = 50;
    tabs[1].Width = 60;
    // The right cursor runs 400, 374, 334, then down by two gaps of 5 to 324, then 264 and 214,
    // and a last gap gives 209. The left one runs 30, 56, 61.
    const TscCaptionLayout free = scLayoutCaption(buttons, width, tabs, width, true, 30, 400, 0, 30, 1.0);
    // The first right-side button ends up rightmost; right-side tabs are placed last to first.
    EXPECT_EQ(buttons[0].Rect, Rect(374, 2, 400, 28));
    EXPECT_EQ(buttons[1].Rect, Rect(334, 2, 374, 28));
    // Tabs have no margins here and fill the caption's 30, while the buttons' margins of 2 above
    // and below leave them 26.
    EXPECT_EQ(tabs[1].Rect, Rect(264, 0, 324, 30));
    EXPECT_EQ(tabs[0].Rect, Rect(214, 0, 264, 30));
    EXPECT_EQ(buttons[2].Rect, Rect(30, 2, 56, 28));
    EXPECT_EQ(free.Left, 61);
    EXPECT_EQ(free.Right, 209);
}

TEST(CaptionLayout, AnItemWithoutRoomGetsAnEmptyRectangleAndOthersKeepTheirs)
{
    auto width = [](int, int proposed) { return proposed; };
    std::vector<TscCaptionItem> buttons(3), tabs;
    for (auto& b : buttons)
        b.Width = 30;
    // Button 0 ends at 30, so this one would end at 130, past the right limit of 115 (120 less the
    // gap of 5).
    buttons[1].Width = 100;
    buttons[2].Visible = false;
    scLayoutCaption(buttons, width, tabs, width, false, 0, 120, 0, 20, 1.0);
    EXPECT_EQ(buttons[0].Rect, Rect(0, 0, 30, 20));
    EXPECT_TRUE(buttons[1].Rect.IsEmpty());
    EXPECT_TRUE(buttons[2].Rect.IsEmpty());
    // Widths follow the scale.
    scLayoutCaption(buttons, width, tabs, width, false, 0, 120, 0, 20, 1.5);
    // The second call reuses the same items, so it also shows that a layout replaces the
    // rectangles of the one before: 30 * 1.5 = 45.
    EXPECT_EQ(buttons[0].Rect, Rect(0, 0, 45, 20));
}

TEST(MenuRows, WrapsItemsAndMakesRoomForTheMdiButtons)
{
    const TscMenuRows fits = scLayoutMenuRows({40, 50, 60}, 200, 20);
    EXPECT_EQ(fits.Rows, 1);
    EXPECT_EQ(fits.Items[2], Rect(90, 0, 150, 20));
    // The first three items end at 150; 150 + 70 = 220 runs past 200, so the fourth starts row 1
    // at x = 0.
    const TscMenuRows wraps = scLayoutMenuRows({40, 50, 60, 70}, 200, 20);
    EXPECT_EQ(wraps.Rows, 2);
    EXPECT_EQ(wraps.Items[3], Rect(0, 20, 70, 40));
    // The MDI child's icon leads, and three buttons need a row of their own.
    const TscMenuRows mdi = scLayoutMenuRows({40, 50, 60}, 200, 20, {.FirstRowStart = 20, .LastRowEnd = 60});
    // The items end at 170 after the icon's 20, and 170 + 60 is more than 200: the second row
    // holds no item.
    EXPECT_EQ(mdi.Items[0], Rect(20, 0, 60, 20));
    EXPECT_EQ(mdi.Rows, 2);
    // Room at the first row's end: the item that would run into it starts the next row.
    const TscMenuRows ended = scLayoutMenuRows({40, 50, 60}, 200, 20, {.FirstRowStart = 60, .FirstRowEnd = 20});
    EXPECT_EQ(ended.Items[1], Rect(100, 0, 150, 20));
    // 150 + 60 = 210 is past the first row's end at 180. The icon's 60 isn't kept free on the
    // second row, so the item starts at 0.
    EXPECT_EQ(ended.Items[2], Rect(0, 20, 60, 40));
    EXPECT_EQ(ended.Rows, 2);
}

TEST(MenuRows, RightJustifiedItemsGoToTheEndOfTheLastRow)
{
    struct TCase {
        const char* Name;
        std::vector<int> Widths;
        std::vector<bool> Marked;
        std::vector<int> Lefts;
    };
    // Lefts are the expected left edges after justifying in a bar 200 wide. An unmarked last item
    // stops the walk at once, so a marked one before it stays. In the fourth case 180 + 30 wraps,
    // which leaves items 2 and 3 on the second row; item 1 is marked too but has another top and
    // stays at 100.
    const TCase cases[] = {
        {"the last item", {40, 50, 60}, {false, false, true}, {0, 40, 140}},
        {"the last two, packed in order", {40, 50, 60}, {false, true, true}, {0, 90, 140}},
        {"a marked item before an unmarked one stays", {40, 50, 60}, {false, true, false}, {0, 40, 90}},
        {"only the last row's", {100, 80, 30, 40}, {false, true, true, true}, {0, 100, 130, 160}},
        {"nothing marked", {40, 50}, {false, false}, {0, 40}},
    };
    for (const TCase& c : cases) {
        std::vector<TRect> items = scLayoutMenuRows(c.Widths, 200, 20).Items;
        scJustifyMenuItemsRight(items, c.Marked, 200);
        std::vector<int> lefts;
        for (const TRect& r : items)
            lefts.push_back(r.Left);
        EXPECT_EQ(lefts, c.Lefts) << c.Name;
    }
    // An empty list must return before the last item is read.
    std::vector<TRect> none;
    scJustifyMenuItemsRight(none, {}, 200);
    EXPECT_TRUE(none.empty());
}

TEST(MenuDropDownPlacement, BelowAboveOrBesideTheItemOnItsMonitor)
{
    // The work area is 40 shorter than the monitor, so a case can tell the limit for the menu's
    // bottom (660) from the one for its anchor (the monitor).
    const TRect monitor = Rect(0, 0, 1000, 700), work = Rect(0, 0, 1000, 660);
    const TSize menu{150, 200};
    struct TCase {
        const char* Name;
        TRect Item, Monitor;
        bool RightToLeft;
        TPoint At;
        bool Above, Beside;
    };
    // The menu is 200 high. An item ending at 460 just fits, as 660 is the limit; one ending at
    // 620 doesn't and goes above, since 600 - 200 is still inside. On the monitor 300 high neither
    // 170 + 200 nor 150 - 200 fits, so the menu opens beside the item.
    const TCase cases[] = {
        {"below", Rect(100, 50, 140, 70), monitor, false, {100, 70}, false, false},
        {"below, right to left", Rect(100, 50, 140, 70), monitor, true, {140, 70}, false, false},
        {"bottom edge of the work area still fits", Rect(100, 440, 140, 460), monitor, false, {100, 460}, false, false},
        {"above when no room below", Rect(100, 600, 140, 620), monitor, false, {100, 600}, true, false},
        {"beside when no room above", Rect(100, 150, 140, 170), Rect(0, 0, 1000, 300), false, {140, 150}, false, true},
        {"beside, right to left", Rect(100, 150, 140, 170), Rect(0, 0, 1000, 300), true, {100, 150}, false, true},
        // An item straddling two monitors, its left on the first: the menu goes onto the second.
        {"onto the monitor it lies most on", Rect(990, 50, 1060, 70), Rect(1000, 0, 2000, 700), false, {1000, 70},
         false, false},
        {"right to left, anchor past the monitor's right", Rect(940, 50, 1010, 70), monitor, true, {999, 70}, false,
         false},
    };
    for (const TCase& c : cases) {
        // The test monitor has a task bar at its bottom; the others none.
        const TRect w = c.Monitor == monitor ? work : c.Monitor;
        const TscMenuDropDownPlace place = scPlaceMenuDropDown(c.Item, menu, w, c.Monitor, c.RightToLeft);
        EXPECT_EQ(place.At, c.At) << c.Name;
        EXPECT_EQ(place.Above, c.Above) << c.Name;
        EXPECT_EQ(place.Beside, c.Beside) << c.Name;
    }
}

TEST(DropDownPlacement, StaysInTheWorkArea)
{
    const TRect work = Rect(0, 0, 1000, 700);
    const TSize form{200, 150};
    EXPECT_EQ(scPlaceDropDownAtPoint({100, 100}, form, work), Point(100, 100));
    // Both directions run over: 950 + 200 passes 1000 and 650 + 150 passes 700, so the form ends
    // flush with the corner.
    EXPECT_EQ(scPlaceDropDownAtPoint({950, 650}, form, work), Point(800, 550));
    EXPECT_EQ(scPlaceDropDownAtPoint({-20, -5}, form, work), Point(0, 0));

    struct TCase {
        const char* Name;
        TRect Control;
        bool Beside, RightToLeft;
        TPoint At;
    };
    // The form is 200 by 150. Right to left it ends at the control's right edge: 380 - 200 = 180.
    // With no room below it sits on the control's top, 600 - 150 = 450.
    const TCase cases[] = {
        {"below", Rect(100, 100, 180, 120), false, false, {100, 120}},
        {"beside", Rect(100, 100, 180, 120), true, false, {180, 100}},
        {"below, right to left", Rect(300, 100, 380, 120), false, true, {180, 120}},
        {"beside, right to left", Rect(300, 100, 380, 120), true, true, {100, 100}},
        {"above when no room below", Rect(100, 600, 180, 620), false, false, {100, 450}},
        {"moved left into the work area", Rect(950, 100, 990, 120), false, false, {800, 120}},
        {"other side when no room beside", Rect(900, 100, 980, 120), true, false, {700, 100}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(scPlaceDropDownAtControl(c.Control, form, work, c.Beside, c.RightToLeft), c.At) << c.Name;
}

// The menu bar's drop-downs and the drop-down forms on monitors on every side of the primary: those
// left of or above it have negative coordinates, which no test display can make. Each case is
// given relative to the monitor's top-left (w and h its size), left to right and right to left.
TEST(DropDownPlacement, HoldsOnMonitorsOnEverySideOfThePrimary)
{
    // The primary, then monitors to its left, above it, and to the upper left with a bottom edge
    // at -40, so that neither right nor bottom is 0 on all of them.
    const TRect monitors[] = {Rect(0, 0, 1024, 768), Rect(-1280, 0, 0, 1024), Rect(0, -900, 1440, 0),
                              Rect(-1920, -1080, 0, -40)};
    const TSize menu{150, 200}, form{200, 150};
    for (const TRect& m : monitors) {
        const int w = m.Width(), h = m.Height();
        // Shifts a rectangle given from the monitor's corner to screen coordinates; at does the
        // same for a point. Inputs and expected results go through the same shift, so a placement
        // that assumed an origin of 0, 0 would fail.
        const auto on = [&](const TRect& r) {
            return Rect(m.Left + r.Left, m.Top + r.Top, m.Left + r.Right, m.Top + r.Bottom);
        };
        const auto at = [&](int x, int y) { return Point(m.Left + x, m.Top + y); };
        SCOPED_TRACE(testing::Message() << "the monitor from " << m.Left << "," << m.Top);
        // Built inside the loop because some rows are measured from the monitor's far edges, w and
        // h.
        const struct {
            const char* Name;
            TRect Item;
            bool RightToLeft;
            TPoint At;
            bool Above;
        } menus[] = {
            {"below", Rect(100, 50, 140, 70), false, at(100, 70), false},
            {"below, right to left", Rect(100, 50, 140, 70), true, at(140, 70), false},
            {"above when no room below", Rect(100, h - 80, 140, h - 60), false, at(100, h - 80), true},
            {"anchor left of the monitor", Rect(-10, 50, 60, 70), false, at(0, 70), false},
            {"right to left, anchor past the monitor's right", Rect(w - 60, 50, w + 10, 70), true, at(w - 1, 70),
             false},
        };
        for (const auto& c : menus) {
            // The monitor serves as its own work area, so m is passed twice: there is no task bar
            // here.
            const TscMenuDropDownPlace place = scPlaceMenuDropDown(on(c.Item), menu, m, m, c.RightToLeft);
            EXPECT_EQ(place.At, c.At) << c.Name;
            EXPECT_EQ(place.Above, c.Above) << c.Name;
        }
        // For the control ending at 100, right to left, 100 - 200 = -100 lies left of the monitor
        // and is pulled back to its edge. On a monitor left of the primary that edge is itself
        // negative, so a limit of 0 would be wrong.
        const struct {
            const char* Name;
            TRect Control;
            bool RightToLeft;
            TPoint At;
        } forms[] = {
            {"below", Rect(100, 100, 180, 120), false, at(100, 120)},
            {"below, right to left", Rect(300, 100, 380, 120), true, at(180, 120)},
            {"right to left near the left edge", Rect(20, 100, 100, 120), true, at(0, 120)},
            {"above when no room below", Rect(100, h - 30, 180, h - 10), false, at(100, h - 180)},
            {"moved left into the monitor", Rect(w - 50, 100, w - 10, 120), false, at(w - 200, 120)},
        };
        for (const auto& c : forms)
            EXPECT_EQ(scPlaceDropDownAtControl(on(c.Control), form, m, false, c.RightToLeft), c.At) << c.Name;
        // The form point is checked at both ends: near the far corner it moves back by what runs
        // over, and before the near corner it is brought onto it.
        EXPECT_EQ(scPlaceDropDownAtPoint(at(w - 50, h - 50), form, m), at(w - 200, h - 150));
        EXPECT_EQ(scPlaceDropDownAtPoint(at(-20, -5), form, m), at(0, 0));
    }
}

} // namespace
