// The floating toolbar window and the drag: floating out of a dock, the window's size and frame,
// its edges changing the rows, closing, and dragging a toolbar out of one dock panel and into
// another through mouse messages in the drag's own loop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CaptureLosses.h"
#include "DesignFont.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "GuiTestSupport.h"
#include "Menus.h"
#include "RurToolBar_DockPanel.h"
#include "RurToolBar_DockRows.h"
#include "RurToolBar_Floating.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_ToolBar.h"
#include "SysUtils.h"
#include "ToolBarTestSupport.h"
#include "TwoScreens.h"

namespace {

class ToolBarFloatingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(60, 60, 520, 360);
        Top = new TRurDockPanel(Form.get());
        Top->SetParent(Form.get());
        Bottom = new TRurDockPanel(Form.get());
        Bottom->SetParent(Form.get());
        Bottom->SetAlign(daBottom);
        ToolBar = new TRurToolBar(Form.get());
        ToolBar->SetParent(Top);
        for (int i = 0; i < 6; ++i)
            ToolBar->AddToolBarControl(new TBlock(Form.get(), 20, 20));
    }
    // How many of the panel's rows list the toolbar.
    static int RowEntries(TRurDockPanel* panel, TRurCustomToolBar* toolBar)
    {
        int entries = 0;
        for (int r = 0; r < panel->RowCount(); ++r)
            entries += panel->Rows()->Items(r)->ToolBars().IndexOf(toolBar) >= 0 ? 1 : 0;
        return entries;
    }
    std::unique_ptr<TForm> Form;
    TRurDockPanel* Top = nullptr;
    TRurDockPanel* Bottom = nullptr;
    TRurToolBar* ToolBar = nullptr;
};

TEST_F(ToolBarFloatingTest, FloatsInAWindowWrappedAroundIt)
{
    ASSERT_TRUE(ShowActive(Form.get()));
    int undocked = 0;
    ToolBar->SetOnUnDocked([&](TObject*) { ++undocked; });
    ToolBar->MakeFloating(300, 200, true);
    TFloatingWindow* window = ToolBar->FloatingWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ToolBar->ToolBarState(), tsFloating);
    EXPECT_EQ(undocked, 1);
    EXPECT_EQ(ToolBar->CurrentDock(), nullptr);
    EXPECT_EQ(ToolBar->LastDock(), Top);
    EXPECT_EQ(Top->RurToolBarCount(), 0);
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->Left(), 300);
    EXPECT_EQ(window->Top(), 200);
    // Frame width 2 at 96 pixels per inch: 3 pixels all round.
    EXPECT_EQ(ToolBar->Left(), 3);
    EXPECT_EQ(ToolBar->Top(), 3);
    EXPECT_EQ(window->Width(), ToolBar->Width() + 6);
    EXPECT_EQ(window->Height(), ToolBar->Height() + 6);
    // Floating again moves the window.
    ToolBar->SetToolBarFloating(Point(320, 210));
    EXPECT_EQ(window->Left(), 320);
}

// A saved point the window cannot stand at (in the far corner of the screens, where it would pass
// their edges, or off every screen, as on a monitor since gone): made there or moved there, the
// window stands inside the work area of the monitor nearest the point. On the display of two
// screens the far corner is the second's (uikit_toolbar_dock_two_screens).
TEST_F(ToolBarFloatingTest, AtASavedPointItStaysInsideTheNearestMonitor)
{
    ASSERT_TRUE(ShowActive(Form.get()));
    const TPoint corner = Point(GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN) - 5,
                                GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN) - 5);
    const bool onTwoScreens = OnTwoScreens();
    const struct {
        const char* What;
        TPoint At;
    } points[] = {
        {"the screens' far corner", corner},
        {"right of and below every screen", Point(corner.X + 3000, corner.Y + 3000)},
        {"left of and above every screen", Point(-5000, -5000)},
    };
    for (const auto& p : points)
        for (const bool fromDock : {true, false}) {
            SCOPED_TRACE(std::string(p.What) + (fromDock ? ", floated from its dock" : ", moved while floating"));
            if (fromDock)
                ToolBar->Dock(Top);
            else
                ToolBar->SetToolBarFloating(Point(300, 200));
            ToolBar->SetToolBarFloating(p.At);
            ASSERT_NE(ToolBar->FloatingWindow(), nullptr);
            const RECT shown = WindowRectOf(ToolBar->FloatingWindow()->Handle());
            const TRect work = MonitorAreaAt(p.At).Work;
            EXPECT_TRUE(shown.left >= work.Left && shown.top >= work.Top && shown.right <= work.Right &&
                        shown.bottom <= work.Bottom)
                << "shown at (" << shown.left << "," << shown.top << ")-(" << shown.right << "," << shown.bottom
                << ")";
            if (onTwoScreens && p.At == corner) {
                EXPECT_TRUE(OpensOnTheSecondScreen(shown, Rect(corner.X, corner.Y, corner.X, corner.Y)));
            }
        }
}

// However the toolbar leaves its floating window, the window and its watch go with it, so the
// toolbar can float again: by the program, and by dragging its grip out of the panel.
TEST_F(ToolBarFloatingTest, LeavingTheFloatingWindowFreesIt)
{
    auto* plain = new TPanel(Form.get());
    plain->SetParent(Form.get());
    plain->SetBounds(0, 120, 400, 60);
    struct Case {
        const char* name;
        std::function<void(TRurToolBar*)> leave;
        TToolBarState state;
    };
    const Case cases[] = {
        {"Dock", [&](TRurToolBar* t) { t->Dock(Bottom); }, tsDocked},
        {"RurDockPanel", [&](TRurToolBar* t) { t->SetRurDockPanel(Bottom); }, tsDocked},
        {"another parent", [&](TRurToolBar* t) { t->SetParent(plain); }, tsFixed},
    };
    ASSERT_TRUE(ShowActive(Form.get()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolBar->SetRurDockPanel(Top);
        ToolBar->MakeFloating(300, 200, true);
        ASSERT_EQ(ToolBar->ToolBarState(), tsFloating);
        c.leave(ToolBar);
        EXPECT_EQ(ToolBar->ToolBarState(), c.state);
        EXPECT_EQ(ToolBar->FloatingWindow(), nullptr);
        EXPECT_EQ(RowEntries(Bottom, ToolBar), c.state == tsDocked ? 1 : 0);
        ToolBar->MakeFloating(300, 200, true);
        EXPECT_EQ(ToolBar->ToolBarState(), tsFloating);
        EXPECT_NE(ToolBar->FloatingWindow(), nullptr);
        EXPECT_EQ(RowEntries(Bottom, ToolBar), 0) << "the panel keeps no entry of a toolbar that left";
    }
    ToolBar->Dock(Top);
    ASSERT_EQ(ToolBar->ToolBarState(), tsDocked);
    // Docked again from a second row that went when it floated: it is listed in one row only.
    auto* second = new TRurToolBar(Form.get());
    second->SetParent(Top);
    ASSERT_EQ(second->Row(), 1);
    second->MakeFloating(300, 260, true);
    second->Dock(Top);
    EXPECT_EQ(RowEntries(Top, second), 1);
    const TPoint grip = ToolBar->ClientToScreen(Point(3, 10));
    TDragFeeder feeder(ToolBar, {Point(grip.X + 40, grip.Y + Top->Height() + 80)});
    MouseAt(ToolBar, WM_LBUTTONDOWN, Point(3, 10), MK_LBUTTON);
    ASSERT_TRUE(PumpUntil([&] { return feeder.Done() && !ToolBar->Dragging(); }, 5000));
    EXPECT_EQ(ToolBar->ToolBarState(), tsFloating);
}

// Once the pointer has left, the floating caption buttons lose their hover look and the grip's
// size-all cursor goes.
TEST_F(ToolBarFloatingTest, LeavingEndsTheHoverLooks)
{
    ToolBar->SetShowClose(true);
    ToolBar->SetShowOptionIndicator(true);
    ASSERT_TRUE(ShowActive(Form.get()));
    MouseAt(ToolBar, WM_MOUSEMOVE, Point(3, 10));
    EXPECT_EQ(ToolBar->Cursor(), crSizeAll);
    ToolBar->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(ToolBar->Cursor(), crDefault);
    ToolBar->MakeFloating(300, 200, true);
    ASSERT_EQ(ToolBar->ToolBarState(), tsFloating);
    auto sameFace = [](TBitmap* a, TBitmap* b, const TRect& r) {
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (PixelOf(a, x, y) != PixelOf(b, x, y))
                    return false;
        return true;
    };
    for (const TRect button : {ToolBar->GetCloseButtonRect(), ToolBar->GetOptionButtonRect()}) {
        ASSERT_FALSE(button.IsEmpty());
        const auto idle = Snapshot(ToolBar);
        MouseAt(ToolBar, WM_MOUSEMOVE, Point((button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2));
        EXPECT_FALSE(sameFace(Snapshot(ToolBar).get(), idle.get(), button));
        ToolBar->Perform(CM_MOUSELEAVE, 0, 0);
        EXPECT_TRUE(sameFace(Snapshot(ToolBar).get(), idle.get(), button));
    }
}

// Floating at any scale the caption band ends where the controls begin, so a press on a
// control's top is the control's, not the start of a drag, and the band hides none of it.
TEST_F(ToolBarFloatingTest, TheCaptionBandEndsAboveTheControlsAtEveryScale)
{
    ASSERT_TRUE(ShowActive(Form.get()));
    for (const float scale : TestScales) {
        SCOPED_TRACE(scale);
        TScopedDPIScale dpi(scale);
        ToolBar->MakeFloating(300, 200, true);
        ASSERT_EQ(ToolBar->ToolBarState(), tsFloating);
        const TRect band = ToolBar->GetCaptionRect();
        for (int i = 0; i < ToolBar->ToolBarControlCount(); ++i)
            EXPECT_LE(band.Bottom, ToolBar->ToolBarControls(i)->Top()) << i;
        EXPECT_LE(ToolBar->GetCloseButtonRect().Bottom, band.Bottom);
        ToolBar->Dock(Top);
    }
}

// A caption longer than the buttons below it: the floating toolbar is wide enough for it, measured
// in the font it is drawn with, to end before the option button.
TEST_F(ToolBarFloatingTest, TheCaptionShowsWhole)
{
    for (int i = ToolBar->ToolBarControlCount() - 1; i >= 2; --i)
        delete ToolBar->ToolBarControls(i);
    ToolBar->SetCaption(u"A floating toolbar");
    ASSERT_TRUE(ShowActive(Form.get()));
    ToolBar->MakeFloating(300, 200, true);
    ASSERT_EQ(ToolBar->ToolBarState(), tsFloating);
    TBitmap measure;
    AssignScaledFont(*measure.Canvas()->Font(), *ToolBar->CurrentToolBarStyler()->CaptionFont(), DPIScale);
    EXPECT_GE(ToolBar->GetOptionButtonRect().Left, 3 + measure.Canvas()->TextWidth(ToolBar->Caption()));
}

TEST_F(ToolBarFloatingTest, ClosingHidesOrRedocks)
{
    ASSERT_TRUE(ShowActive(Form.get()));
    int closed = 0;
    ToolBar->SetOnClose([&](TObject*) { ++closed; });
    ToolBar->MakeFloating(300, 200, true);
    // The window's own close hides the toolbar.
    SendMessageW(ToolBar->FloatingWindow()->Handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(ToolBar->Visible());
    ToolBar->SetVisible(true);
    EXPECT_TRUE(ToolBar->FloatingWindow()->Visible());
    // The close button hides it and tells the program.
    ToolBar->CloseFloating();
    EXPECT_FALSE(ToolBar->Visible());
    EXPECT_EQ(closed, 1);
    // With AutoDockOnClose it goes back to its last dock panel instead.
    ToolBar->SetVisible(true);
    ToolBar->SetAutoDockOnClose(true);
    ToolBar->CloseFloating();
    EXPECT_EQ(ToolBar->ToolBarState(), tsDocked);
    EXPECT_EQ(ToolBar->CurrentDock(), Top);
    EXPECT_EQ(ToolBar->FloatingWindow(), nullptr);
    EXPECT_EQ(closed, 1);
}

// A press on the close button whose capture goes before its release (Alt+Tab, a window taking the
// mouse) closes nothing: a later press and release elsewhere on the toolbar leaves it floating.
TEST_F(ToolBarFloatingTest, APressOnTheCloseButtonWhoseCaptureGoesClosesNothing)
{
    ToolBar->SetShowClose(true);
    ASSERT_TRUE(ShowActive(Form.get()));
    int closed = 0;
    ToolBar->SetOnClose([&](TObject*) { ++closed; });
    ToolBar->MakeFloating(300, 200, true);
    ASSERT_EQ(ToolBar->ToolBarState(), tsFloating);
    const TRect close = ToolBar->GetCloseButtonRect();
    MouseAt(ToolBar, WM_LBUTTONDOWN, Point((close.Left + close.Right) / 2, (close.Top + close.Bottom) / 2), MK_LBUTTON);
    ASSERT_EQ(GetCapture(), ToolBar->Handle());
    SetCapture(Form->Handle());
    ReleaseCapture();
    PumpFor(30);
    const TPoint body(1, ToolBar->Height() - 2);
    MouseAt(ToolBar, WM_LBUTTONDOWN, body, MK_LBUTTON);
    MouseAt(ToolBar, WM_LBUTTONUP, body);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(ToolBar->Visible());
    // A press released on the button still closes.
    MouseAt(ToolBar, WM_LBUTTONDOWN, Point((close.Left + close.Right) / 2, (close.Top + close.Bottom) / 2), MK_LBUTTON);
    MouseAt(ToolBar, WM_LBUTTONUP, Point((close.Left + close.Right) / 2, (close.Top + close.Bottom) / 2));
    EXPECT_EQ(closed, 1);
}

// Counts the paints a window gets; past a limit it validates the window instead of painting it,
// so painting that never settles fails the test instead of hanging it.
class TPaintCounter {
public:
    explicit TPaintCounter(TWinControl* control) : FControl(control), FProc(control->WindowProc())
    {
        control->SetWindowProc([this](TMessage& message) {
            if (message.Msg == WM_PAINT && ++Paints > Limit && FControl->HandleAllocated()) {
                ValidateRect(FControl->Handle(), nullptr);
                return;
            }
            FProc(message);
        });
    }
    ~TPaintCounter() { FControl->SetWindowProc(FProc); }
    TPaintCounter(const TPaintCounter&) = delete;
    TPaintCounter& operator=(const TPaintCounter&) = delete;
    static constexpr int Limit = 50;
    int Paints = 0;

private:
    TWinControl* FControl;
    TWndMethod FProc;
};

TEST_F(ToolBarFloatingTest, WindowFollowsTheFormAndPaintsItsFrame)
{
    // Made while the form is hidden, the window waits for the form.
    ToolBar->MakeFloating(300, 200, true);
    TFloatingWindow* window = ToolBar->FloatingWindow();
    EXPECT_FALSE(window->Visible());
    {
        // Shown by the timer once the form shows, it is painted once or twice and then left alone.
        TPaintCounter windowPaints(window), toolBarPaints(ToolBar);
        ASSERT_TRUE(ShowActive(Form.get()));
        EXPECT_TRUE(PumpUntil([&] { return window->Visible(); }));
        PumpFor(300);
        EXPECT_LE(windowPaints.Paints, 3);
        EXPECT_LE(toolBarPaints.Paints, 3);
    }
    Form->SetVisible(false);
    EXPECT_TRUE(PumpUntil([&] { return !window->Visible(); }));
    Form->SetVisible(true);
    EXPECT_TRUE(PumpUntil([&] { return window->Visible(); }));
    window->SetBorderColor(clRed);
    auto shot = Snapshot(window);
    EXPECT_EQ(PixelOf(shot.get(), 1, 1), clRed);
    EXPECT_EQ(PixelOf(shot.get(), window->Width() - 3, window->Height() - 3), clRed);
    window->SetBorderColor(clNone);
    shot = Snapshot(window);
    EXPECT_NE(PixelOf(shot.get(), 1, 1), clRed);
}

// The floating window keeps following the form once the toolbar's own window was made again: by
// the first menu set on it, by a change of its reading order.
TEST_F(ToolBarFloatingTest, WindowFollowsTheFormOnceTheToolBarsWindowIsMadeAgain)
{
    TMainMenu menu(Form.get());
    auto* file = new TMenuItem(&menu);
    file->SetCaption(u"&File");
    menu.Items()->Add(file);
    const std::pair<const char*, std::function<void()>> remakes[] = {
        {"menu", [&] { ToolBar->SetMenu(&menu); }},
        {"reading order", [&] { ToolBar->SetBiDiMode(bdRightToLeft); }},
    };
    ASSERT_TRUE(ShowActive(Form.get()));
    ToolBar->MakeFloating(300, 200, true);
    TFloatingWindow* window = ToolBar->FloatingWindow();
    for (const auto& [name, remake] : remakes) {
        SCOPED_TRACE(name);
        const HWND before = ToolBar->Handle();
        remake();
        ASSERT_NE(ToolBar->Handle(), before) << "the toolbar's window was made again";
        Form->SetVisible(false);
        EXPECT_TRUE(PumpUntil([&] { return !window->Visible(); }));
        Form->SetVisible(true);
        EXPECT_TRUE(PumpUntil([&] { return window->Visible(); }));
    }
    ToolBar->SetMenu(nullptr);
}

TEST_F(ToolBarFloatingTest, DraggingAnEdgeChangesTheRows)
{
    ASSERT_TRUE(ShowActive(Form.get()));
    ToolBar->MakeFloating(200, 150, true);
    TFloatingWindow* window = ToolBar->FloatingWindow();
    ASSERT_EQ(ToolBar->FloatingRows(), 1);
    const int right = window->Left() + window->Width();
    const int height = window->Height();
    // The left edge dragged inwards: one row more, narrower, the right edge where it was.
    MouseAt(window, WM_LBUTTONDOWN, Point(2, height / 2), MK_LBUTTON);
    EXPECT_TRUE(window->Resizing());
    MouseAt(window, WM_MOUSEMOVE, Point(2 + 7, height / 2), MK_LBUTTON);
    EXPECT_EQ(ToolBar->FloatingRows(), 2);
    EXPECT_EQ(window->Left() + window->Width(), right);
    EXPECT_GT(window->Height(), height);
    MouseAt(window, WM_LBUTTONUP, Point(9, height / 2));
    EXPECT_FALSE(window->Resizing());
    // The bottom edge dragged up: back to one row.
    const int h2 = window->Height();
    MouseAt(window, WM_LBUTTONDOWN, Point(window->Width() / 2, h2 - 2), MK_LBUTTON);
    MouseAt(window, WM_MOUSEMOVE, Point(window->Width() / 2, h2 - 2 - 7), MK_LBUTTON);
    EXPECT_EQ(ToolBar->FloatingRows(), 1);
    MouseAt(window, WM_LBUTTONUP, Point(window->Width() / 2, h2 - 9));
}

// An edge drag whose capture goes before its release ends there: a later move with the button
// held over the window changes no rows.
TEST_F(ToolBarFloatingTest, AnEdgeDragWhoseCaptureGoesEnds)
{
    ASSERT_TRUE(ShowActive(Form.get()));
    ToolBar->MakeFloating(200, 150, true);
    TFloatingWindow* window = ToolBar->FloatingWindow();
    ASSERT_TRUE(window);
    const int height = window->Height();
    for (const TCaptureLoss& loss : CaptureLosses()) {
        SCOPED_TRACE(loss.Way);
        PressAndLoseCapture(loss, *window, [&] {
            MouseAt(window, WM_LBUTTONDOWN, Point(2, height / 2), MK_LBUTTON);
            EXPECT_EQ(window->Resizing(), !loss.FromPressHandler) << "the press starts a drag unless its handler ended it";
        });
        EXPECT_FALSE(window->Resizing());
        MouseAt(window, WM_MOUSEMOVE, Point(2 + 7, height / 2), MK_LBUTTON);
        EXPECT_EQ(ToolBar->FloatingRows(), 1);
        MouseAt(window, WM_LBUTTONUP, Point(9, height / 2));
        ToolBar->SetFloatingRows(1);
    }
}

// A release whose handler raises still ends the edge drag: a later move with the button held
// changes no rows.
TEST_F(ToolBarFloatingTest, AnEdgeDragEndsWhenItsReleaseHandlerRaises)
{
    ASSERT_TRUE(ShowActive(Form.get()));
    const TExceptionsSeen seen;
    ToolBar->MakeFloating(200, 150, true);
    TFloatingWindow* window = ToolBar->FloatingWindow();
    ASSERT_TRUE(window);
    window->SetOnMouseUp([](TObject*, TMouseButton, TShiftState, int, int) { throw Exception(u"Not now"); });
    const int y = window->Height() / 2;
    MouseAt(window, WM_LBUTTONDOWN, Point(2, y), MK_LBUTTON);
    ASSERT_TRUE(window->Resizing());
    MouseAt(window, WM_LBUTTONUP, Point(2, y));
    EXPECT_FALSE(window->Resizing());
    MouseAt(window, WM_MOUSEMOVE, Point(2 + 7, y), MK_LBUTTON);
    EXPECT_EQ(ToolBar->FloatingRows(), 1);
    EXPECT_EQ(seen.Messages, std::vector<String>{u"Not now"});
}

TEST_F(ToolBarFloatingTest, DraggedOutOfOneDockAndIntoAnother)
{
    ASSERT_TRUE(ShowActive(Form.get()));
    const TPoint grip = ToolBar->ClientToScreen(Point(3, 10));
    const TPoint below = Point(grip.X + 40, grip.Y + Top->Height() + 80);
    const TPoint overBottom = Bottom->ClientToScreen(Point(60, Bottom->Height() / 2));
    TDragFeeder feeder(ToolBar, {below, Point(below.X + 5, below.Y + 5), overBottom});
    MouseAt(ToolBar, WM_LBUTTONDOWN, Point(3, 10), MK_LBUTTON);
    ASSERT_TRUE(PumpUntil([&] { return feeder.Done() && !ToolBar->Dragging(); }, 5000));
    EXPECT_EQ(ToolBar->ToolBarState(), tsDocked);
    EXPECT_EQ(ToolBar->CurrentDock(), Bottom);
    EXPECT_EQ(ToolBar->FloatingWindow(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ToolBarFloatingTest, BreakingOutNeedsPermission)
{
    struct Case {
        const char* name;
        bool allowFloating;
        bool canFloat;
        TToolBarState state;
    };
    const Case cases[] = {
        {"floats", true, true, tsFloating},
        {"AllowFloating off", false, true, tsDocked},
        {"OnCanFloat says no", true, false, tsDocked},
    };
    ASSERT_TRUE(ShowActive(Form.get()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (ToolBar->ToolBarState() != tsDocked)
            ToolBar->CloseFloating();
        ToolBar->SetAutoDockOnClose(true);
        ToolBar->SetAllowFloating(c.allowFloating);
        ToolBar->SetOnCanFloat([&](TObject*, bool& allow) { allow = c.canFloat; });
        const TPoint grip = ToolBar->ClientToScreen(Point(3, 10));
        TDragFeeder feeder(ToolBar, {Point(grip.X + 40, grip.Y + Top->Height() + 80)});
        MouseAt(ToolBar, WM_LBUTTONDOWN, Point(3, 10), MK_LBUTTON);
        ASSERT_TRUE(PumpUntil([&] { return feeder.Done() && !ToolBar->Dragging(); }, 5000));
        EXPECT_EQ(ToolBar->ToolBarState(), c.state);
    }
    // A locked toolbar's grip starts no drag.
    ToolBar->CloseFloating();
    ToolBar->SetLocked(true);
    MouseAt(ToolBar, WM_LBUTTONDOWN, Point(3, 10), MK_LBUTTON);
    EXPECT_FALSE(ToolBar->Dragging());
    MouseAt(ToolBar, WM_LBUTTONUP, Point(3, 10));
}

// A handler that raises during the drag (OnCanFloat calling Abort(), or failing otherwise) ends
// the drag: the toolbar stays docked and its grip starts the next drag, which floats it once the
// handler allows.
TEST_F(ToolBarFloatingTest, AHandlerThatRaisesEndsTheDrag)
{
    ASSERT_TRUE(ShowActive(Form.get()));
    const TExceptionsSeen seen;
    const struct {
        const char* Name;
        std::function<void()> Answer;
        TToolBarState State;
    } cases[] = {
        {"Abort", [] { Abort(); }, tsDocked},
        {"another exception", [] { throw Exception(u"No room to float"); }, tsDocked},
        {"allowed", [] {}, tsFloating},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ToolBar->SetOnCanFloat([&c](TObject*, bool&) { c.Answer(); });
        const TPoint grip = ToolBar->ClientToScreen(Point(3, 10));
        TDragFeeder feeder(ToolBar, {Point(grip.X + 40, grip.Y + Top->Height() + 80)});
        MouseAt(ToolBar, WM_LBUTTONDOWN, Point(3, 10), MK_LBUTTON);
        EXPECT_TRUE(PumpUntil([&] { return feeder.Done() && !ToolBar->Dragging(); }, 5000));
        EXPECT_EQ(ToolBar->ToolBarState(), c.State);
    }
    EXPECT_EQ(seen.Messages, std::vector<String>{u"No room to float"});
}

} // namespace
