// Where a toolbar drops a menu near the monitor's edges: by the size the menu's owner-drawn items
// measure, which may be far from what their captions suggest.
#include <gtest/gtest.h>

#include <memory>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "Menus.h"
#include "RurToolBar_MenuButton.h"
#include "RurToolBar_ToolBar.h"
#include "ToolBarTestSupport.h"

namespace {

// A menu that records where it was asked to pop up instead of opening.
class TRecordingMenu : public TPopupMenu {
public:
    using TPopupMenu::TPopupMenu;
    void Popup(int x, int y) override { At = TPoint{x, y}; }
    TPoint At{-1, -1};
};

TRect MonitorOf(TControl* control)
{
    const TPoint p = control->ClientToScreen(TPoint{0, 0});
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromPoint(POINT{p.X, p.Y}, MONITOR_DEFAULTTONEAREST), &info);
    return Rect(info.rcMonitor.left, info.rcMonitor.top, info.rcMonitor.right, info.rcMonitor.bottom);
}

// Five one-letter items that draw themselves 300 x 40: their captions alone would make a small menu.
class ToolBarMenuPlaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        ToolBar = new TRurToolBar(Form.get());
        ToolBar->SetParent(Form.get());
        Menu = new TRecordingMenu(Form.get());
        for (int i = 0; i < 5; ++i) {
            auto* item = new TMenuItem(Form.get());
            item->SetCaption(String(1, Char(u'A' + i)));
            item->SetOnMeasureItem([](TObject*, TCanvas*, int& width, int& height) {
                width = 300;
                height = 40;
            });
            Menu->Items()->Add(item);
        }
        Button = new TRurToolBarMenuButton(Form.get());
        Button->SetCaption(u"Menu");
        Button->SetShowCaption(true);
        Button->SetDropDownMenu(Menu);
        Button->SetRurToolBar(ToolBar);
    }
    // The form placed so that the button's bottom-left corner lies this far from the monitor's
    // right and bottom edges; the point the menu was dropped at.
    TPoint DropWithRoom(int right, int bottom)
    {
        const TRect monitor = MonitorOf(Form.get());
        Form->SetBounds(0, 0, 300, 120);
        ShowActive(Form.get());
        const TPoint corner = Button->ClientToScreen(TPoint{0, Button->Height()});
        Form->SetBounds(monitor.Right - right - corner.X, monitor.Bottom - bottom - corner.Y, 300, 120);
        PumpFor(20);
        Corner = Button->ClientToScreen(TPoint{0, Button->Height()});
        ToolBar->DropDownButtonMenu(Button);
        return Menu->At;
    }

    std::unique_ptr<TForm> Form;
    TRurToolBar* ToolBar = nullptr;
    TRecordingMenu* Menu = nullptr;
    TRurToolBarMenuButton* Button = nullptr;
    TPoint Corner;
};

TEST_F(ToolBarMenuPlaceTest, AMenuWiderThanTheRoomToTheRightIsShiftedToEnd52PixelsInside)
{
    const TPoint at = DropWithRoom(200, 600);
    const int right = MonitorOf(Form.get()).Right;
    ASSERT_EQ(Corner.X, right - 200);
    EXPECT_EQ(at.X, right - 300 - 52);
    EXPECT_EQ(at.Y, Corner.Y);
}

TEST_F(ToolBarMenuPlaceTest, AMenuTallerThanTheRoomBelowOpensAboveTheButton)
{
    const TPoint at = DropWithRoom(600, 150);
    const int bottom = MonitorOf(Form.get()).Bottom;
    ASSERT_EQ(Corner.Y, bottom - 150);
    EXPECT_EQ(at.Y, Corner.Y - Button->Height() - 5 * 40 - 4);
    EXPECT_EQ(at.X, Corner.X);

    // With room for its five items the menu opens below.
    EXPECT_EQ(DropWithRoom(600, 5 * 40 + 12).Y, Corner.Y);
}

// On a side dock the menu lies beside its button, its top one pixel below the button's: to the right
// of a left dock, to the left of a right dock, read left to right or right to left (a right-to-left
// menu opens leftwards from its point).
TEST_F(ToolBarMenuPlaceTest, OnASideDockTheMenuLiesBesideTheButtonEitherWayItReads)
{
    Form->SetBounds(300, 100, 300, 240);
    ShowActive(Form.get());
    struct TCase {
        TDockAlign Side;
        TBiDiMode BiDi;
        int FromEdge; // the point's distance from the button's outer edge on that side
    };
    const TCase cases[] = {
        {daLeft, bdLeftToRight, 0},
        {daLeft, bdRightToLeft, 300},
        {daRight, bdLeftToRight, -300},
        {daRight, bdRightToLeft, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << int(c.Side) << ", bidi " << int(c.BiDi));
        ToolBar->SetPosition(c.Side);
        Menu->SetBiDiMode(c.BiDi);
        const TPoint edge = Button->ClientToScreen(TPoint{c.Side == daLeft ? Button->ClientWidth() : 0, 1});
        ToolBar->DropDownButtonMenu(Button);
        EXPECT_EQ(Menu->At, Point(edge.X + c.FromEdge, edge.Y));
    }
}

} // namespace
