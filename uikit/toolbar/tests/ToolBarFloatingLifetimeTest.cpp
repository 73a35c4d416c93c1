// Lifetimes around the floating window under the guard heap: the window the toolbar frees when it
// docks is never touched again, a drag whose docking frees the toolbar leaves no cursor behind, and
// an undocking handler may free the toolbar or dock it again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "Forms.h"
#include "IniFiles.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "RurToolBar_DockPanel.h"
#include "RurToolBar_Floating.h"
#include "RurToolBar_ToolBar.h"
#include "ToolBarTestSupport.h"
#include "WideText.h"

namespace {

// Inside the test's guard heap: a shown form with a dock panel at its top and a toolbar floating
// out of it.
class ToolBarFloatingLifetimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form->SetBounds(60, 60, 520, 360);
        Top = new TRurDockPanel(Form.get());
        Top->SetParent(Form.get());
        ToolBar = new TRurToolBar(Form.get());
        ToolBar->SetParent(Top);
        ASSERT_TRUE(ShowActive(Form.get()));
        ToolBar->MakeFloating(300, 200, true);
    }

    TGuardHeap Guard;
    std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
    TRurDockPanel* Top = nullptr;
    TRurToolBar* ToolBar = nullptr;
};

// The floating window freed on docking is heard of no more: neither the watch's ticks, nor the form
// hiding and showing, nor floating again, nor the end of it all touches it.
TEST_F(ToolBarFloatingLifetimeTest, NothingTouchesTheFreedFloatingWindow)
{
    PumpFor(100);
    ToolBar->Dock(Top);
    PumpFor(100);
    Form->SetVisible(false);
    PumpFor(100);
    Form->SetVisible(true);
    PumpFor(100);
    ToolBar->MakeFloating(300, 200, true);
    EXPECT_EQ(ToolBar->ToolBarState(), tsFloating);
}

// The floating window publishes the toolbar it carries, and a window given a toolbar that is then
// freed forgets it: closing the window touches nothing freed.
TEST_F(ToolBarFloatingLifetimeTest, TheFloatingWindowPublishesItsToolBarAndWatchesIt)
{
    const TPropInfo* carried = GetPropInfo(TFloatingWindow::StaticClass(), u"RurCustomToolBar");
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->Type.ClassType, TRurCustomToolBar::StaticClass());
    ASSERT_NE(ToolBar->FloatingWindow(), nullptr);
    EXPECT_EQ(GetObjectProp(*ToolBar->FloatingWindow(), *carried), ToolBar);

    auto window = std::make_unique<TFloatingWindow>(nullptr);
    auto* other = new TRurToolBar(nullptr);
    SetObjectProp(*window, *carried, other);
    EXPECT_EQ(window->RurCustomToolBar(), other);
    delete other;
    EXPECT_EQ(window->RurCustomToolBar(), nullptr);
    window->Perform(WM_CLOSE, 0, 0);
}

// A floating toolbar dragged by its caption onto a dock panel whose OnDocked frees it: the screen
// cursor, size-all while the caption dragged, is back to what it was.
TEST_F(ToolBarFloatingLifetimeTest, TheCursorComesBackWhenDockingFreesTheToolBar)
{
    int docked = 0;
    ToolBar->SetOnDocked([&](TObject*, TRurDockPanel*) {
        ++docked;
        delete ToolBar;
    });
    const TCursor before = Screen->Cursor();
    const TRect caption = ToolBar->GetCaptionRect();
    TDragFeeder feeder(ToolBar, {Top->ClientToScreen(Point(60, Top->Height() / 2))});
    MouseAt(ToolBar, WM_LBUTTONDOWN, Point(caption.Left + 4, caption.Top + 3), MK_LBUTTON);
    ASSERT_TRUE(PumpUntil([&] { return feeder.Done(); }, 5000));
    EXPECT_EQ(docked, 1);
    EXPECT_EQ(Screen->Cursor(), before);
}

// A toolbar's OnUnDocked, as it leaves its dock for a floating window, frees the toolbar or docks
// it again at once (which frees the new window): nothing touches either afterwards, in a drag or
// when the program floats the toolbar.
TEST_F(ToolBarFloatingLifetimeTest, AnUnDockingHandlerThatFreesOrReDocksTheToolBar)
{
    ToolBar->Dock(Top);
    const struct {
        const char* Name;
        bool Frees;
        bool Drags;
    } cases[] = {{"docks again", false, false}, {"frees, floated", true, false}, {"frees, dragged", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* toolBar = new TRurToolBar(Form.get());
        toolBar->SetParent(Top);
        int undocked = 0;
        toolBar->SetOnUnDocked([&](TObject*) {
            ++undocked;
            if (c.Frees)
                delete toolBar;
            else
                toolBar->Dock(Top);
        });
        if (c.Drags) {
            TDragFeeder feeder(toolBar, {Top->ClientToScreen(Point(60, Top->Height() + 120))});
            MouseAt(toolBar, WM_LBUTTONDOWN, Point(3, toolBar->Height() / 2), MK_LBUTTON);
            ASSERT_TRUE(PumpUntil([&] { return feeder.Done(); }, 5000));
        } else {
            toolBar->MakeFloating(300, 200, true);
        }
        PumpFor(100);
        EXPECT_EQ(undocked, 1);
        EXPECT_EQ(GetCapture(), nullptr);
        if (!c.Frees) {
            EXPECT_EQ(toolBar->ToolBarState(), tsDocked);
            EXPECT_EQ(toolBar->FloatingWindow(), nullptr);
            delete toolBar;
        }
    }
}

// A dock panel the drag may dock to is freed during the drag (here by the undocking handler as the
// toolbar breaks out): the drag neither measures it again nor docks into it when the pointer comes
// over where it was.
TEST_F(ToolBarFloatingLifetimeTest, ADockPanelFreedDuringTheDragIsNoTargetAnyMore)
{
    ToolBar->Dock(Top);
    auto* bottom = new TRurDockPanel(Form.get());
    bottom->SetParent(Form.get());
    bottom->SetAlign(daBottom);
    const TPoint overBottom = bottom->ClientToScreen(Point(60, bottom->Height() / 2));
    ToolBar->SetOnUnDocked([&](TObject*) { delete std::exchange(bottom, nullptr); });
    TDragFeeder feeder(ToolBar, {Top->ClientToScreen(Point(60, Top->Height() + 120)), overBottom,
                                 Point(overBottom.X + 5, overBottom.Y)});
    MouseAt(ToolBar, WM_LBUTTONDOWN, Point(3, ToolBar->Height() / 2), MK_LBUTTON);
    ASSERT_TRUE(PumpUntil([&] { return feeder.Done(); }, 5000));
    PumpFor(100);
    EXPECT_EQ(bottom, nullptr);
    EXPECT_EQ(ToolBar->ToolBarState(), tsFloating);
    EXPECT_EQ(GetCapture(), nullptr);
}

// Loading stored positions floats toolbar A, stored floating, out of its panel; its OnUnDocked frees
// A itself, the next toolbar B that the panel would load, or the panel: whether the toolbar loads
// alone or the panel loads its layout, nothing freed is touched afterwards.
TEST(ToolBarLoadingLifetimeTest, AnUnDockingHandlerFreesWhatTheLoadingHolds)
{
    const String file = u"floating-load-lifetime.ini";
    const struct {
        const char* Name;
        int Frees; // 0: A, 1: B, 2: the panel
        bool PanelLoads;
    } cases[] = {{"A frees itself, loaded alone", 0, false},
                 {"A frees itself, panel loads", 0, true},
                 {"A frees B, panel loads", 1, true},
                 {"A frees the panel, panel loads", 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        {
            DeleteFileW(WidePtr(file));
            TMemIniFile ini(file);
            ini.WriteString(u"UnDockedRurToolBars", u"A.Name", u"A");
            ini.WriteInteger(u"UnDockedRurToolBars", u"A.State", 1);
            ini.WriteInteger(u"UnDockedRurToolBars", u"A.FloatingRows", 3);
            ini.WriteInteger(u"Bars", u"ToolBarCount", 1);
            ini.WriteString(u"Bars", u"Name1", u"B");
            ini.UpdateFile();
        }
        TGuardHeap guard;
        auto form = std::make_unique<TForm>(nullptr);
        form->SetBounds(60, 60, 520, 360);
        auto* panel = new TRurDockPanel(form.get());
        panel->SetParent(form.get());
        panel->Persistence()->SetLocation(plIniFile);
        panel->Persistence()->SetKey(file);
        panel->Persistence()->SetSection(u"Bars");
        panel->Persistence()->SetEnabled(true);
        TRurToolBar* bars[2] = {new TRurToolBar(form.get()), new TRurToolBar(form.get())};
        const char16_t* names[2] = {u"A", u"B"};
        for (int i = 0; i < 2; ++i) {
            bars[i]->SetName(names[i]);
            bars[i]->SetParent(panel);
        }
        ASSERT_TRUE(ShowActive(form.get()));
        int undocked = 0;
        bars[0]->SetOnUnDocked([&](TObject*) {
            ++undocked;
            if (c.Frees == 2)
                delete std::exchange(panel, nullptr);
            else
                delete std::exchange(bars[c.Frees], nullptr);
        });
        if (c.PanelLoads)
            panel->LoadToolBarsPosition();
        else
            bars[0]->LoadPosition();
        EXPECT_EQ(undocked, 1);
        if (bars[1] && panel) {
            EXPECT_EQ(bars[1]->CurrentDock(), panel);
        }
        PumpFor(50);
        form.reset();
    }
    DeleteFileW(WidePtr(file));
}

} // namespace

// A handler of the floating window's own (a move, a release, its closing) that docks the toolbar
// back frees the window: the window touches nothing of itself afterwards.
TEST_F(ToolBarFloatingLifetimeTest, AWindowHandlerThatDocksTheToolBarFreesTheWindow)
{
    const struct {
        const char* Way;
        std::function<void(TFloatingWindow*)> HookAndAct;
    } cases[] = {
        // A move alone: the pointer placed for a press would already bring the move.
        {"move",
         [&](TFloatingWindow* w) {
             const int y = w->Height() / 2;
             w->SetOnMouseMove([&](TObject*, TShiftState, int, int) { ToolBar->Dock(Top); });
             MouseAt(w, WM_MOUSEMOVE, Point(2, y));
         }},
        {"release of an edge drag",
         [&](TFloatingWindow* w) {
             const int y = w->Height() / 2;
             w->SetOnMouseUp([&](TObject*, TMouseButton, TShiftState, int, int) { ToolBar->Dock(Top); });
             MouseAt(w, WM_LBUTTONDOWN, Point(2, y), MK_LBUTTON);
             ASSERT_TRUE(w->Resizing());
             MouseAt(w, WM_LBUTTONUP, Point(2, y));
         }},
        {"close",
         [&](TFloatingWindow* w) {
             w->SetOnClose([&](TObject*, TCloseAction&) { ToolBar->Dock(Top); });
             SendMessageW(w->Handle(), WM_CLOSE, 0, 0);
             EXPECT_TRUE(ToolBar->Visible()) << "docked back, the toolbar stays shown";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Way);
        if (!ToolBar->FloatingWindow())
            ToolBar->MakeFloating(300, 200, true);
        ASSERT_NE(ToolBar->FloatingWindow(), nullptr);
        c.HookAndAct(ToolBar->FloatingWindow());
        EXPECT_EQ(ToolBar->ToolBarState(), tsDocked);
        EXPECT_EQ(ToolBar->FloatingWindow(), nullptr);
    }
}
