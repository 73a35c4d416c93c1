// The menu bar's thread hooks: the message filter fed the messages a menu loop hands it, the
// search for the neighbouring button, and both hooks installed and removed with the menu bar's
// keyboard mode and dropped menus in real menu loops, with keys typed while the loops run.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "MenuBarFormFixture.h"
#include "Messages.h"
#include "RurToolBar_MenuButton.h"
#include "RurToolBar_MenuHooks.h"
#include "RurToolBar_ToolBar.h"
#include "ToolBarTestSupport.h"

namespace {

// A menu bar that notes what the hooks call back; it may keep the calls from acting.
class TNotingToolBar : public TRurToolBar {
    TAVIN_CLASS(TNotingToolBar, TRurToolBar)
public:
    using TRurToolBar::TRurToolBar;
    void CancelMenuMode() override
    {
        ++Cancels;
        TRurToolBar::CancelMenuMode();
    }
    void ClickMenuButton(TRurCustomToolBarButton* button, bool synthesize) override
    {
        Clicks.emplace_back(button, synthesize);
        if (ActOnClicks)
            TRurToolBar::ClickMenuButton(button, synthesize);
    }
    int Cancels = 0;
    bool ActOnClicks = false;
    std::vector<std::pair<TRurCustomToolBarButton*, bool>> Clicks;
};

MSG Message(HWND window, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0, TPoint pt = {})
{
    MSG m{};
    m.hwnd = window;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    m.pt = POINT{pt.X, pt.Y};
    return m;
}

class MenuHooksTest : public MenuBarFormFixture<TNotingToolBar> {
protected:
    void SetUp() override
    {
        MenuBarFormFixture::SetUp();
        ASSERT_TRUE(ShowActive(Form.get()));
    }
    void TearDown() override
    {
        EXPECT_FALSE(MenuMsgFilterHookInstalled()) << "no hook left behind";
        EXPECT_FALSE(MenuGetMsgHookInstalled()) << "no hook left behind";
        RemoveMenuMsgFilterHook();
        RemoveMenuGetMsgHook();
    }
    TRurCustomToolBarButton* Button(int index) const
    {
        return dynamic_cast<TRurCustomToolBarButton*>(ToolBar->ToolBarControls(index));
    }
    TPoint CentreOf(TControl* control) const
    {
        return control->ClientToScreen(Point(control->Width() / 2, control->Height() / 2));
    }
    // A key typed on the form, as the user's keys reach whatever has the focus.
    void Type(Word key) { PostMessageW(Form->Handle(), WM_KEYDOWN, key, 1); }
    // Alt on the form: the keyboard menu loop runs the feeder's steps until it ends.
    void RunMenuLoop(TStepFeeder& feeder)
    {
        SendMessageW(Form->Handle(), WM_SYSCOMMAND, SC_KEYMENU, 0);
        EXPECT_TRUE(PumpUntil([&] { return feeder.Done(); }, 8000));
        EXPECT_FALSE(ToolBar->InMenuLoop());
    }
    // The caption of the first item of the menu dropped now ("" when none).
    String DroppedFirstCaption() const
    {
        TPopupMenu* menu = ToolBar->ActiveMenu();
        return menu && menu->Items()->Count() > 0 ? menu->Items()->Items(0)->Caption() : String();
    }
    // Feeder steps: a key typed, a tick left to the loop, the dropped menu's first caption noted.
    std::function<void()> Press(Word key) { return [this, key] { Type(key); }; }
    static void SkipTick() {}
    std::function<void()> NoteDropped(std::vector<String>& dropped)
    {
        return [this, &dropped] { dropped.push_back(DroppedFirstCaption()); };
    }
};

TEST_F(MenuHooksTest, NeighbouringButtonWrapsAndSkipsHiddenAndDisabledOnes)
{
    struct Case {
        const char* name;
        int from;
        bool forward;
        int disabled, hidden;
        int expected;
    };
    const Case cases[] = {
        {"next", 0, true, -1, -1, 1},
        {"previous", 1, false, -1, -1, 0},
        {"wraps to the first", 2, true, -1, -1, 0},
        {"wraps to the last", 0, false, -1, -1, 2},
        {"skips a disabled one", 0, true, 1, -1, 2},
        {"skips a hidden one", 2, false, -1, 1, 0},
        {"itself when alone", 0, true, 1, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 3; ++i) {
            Button(i)->SetEnabled(i != c.disabled);
            Button(i)->SetVisible(i != c.hidden);
        }
        SetMenuHookToolBar(ToolBar, c.from);
        EXPECT_EQ(FindNextMenuButton(c.forward), Button(c.expected));
    }
    RemoveMenuMsgFilterHook();
    EXPECT_EQ(FindNextMenuButton(true), nullptr) << "no menu toolbar";
}

TEST_F(MenuHooksTest, FilterSwitchesMenusByThePointerAndStepsAsideAfterEscape)
{
    HWND window = Form->Handle();
    auto filter = [](MSG m) { CallMsgFilterW(&m, MSGF_MENU); };
    SetMenuHookToolBar(ToolBar, 0);
    InstallMenuMsgFilterHook();
    InstallMenuMsgFilterHook();
    ASSERT_TRUE(MenuMsgFilterHookInstalled());
    ASSERT_EQ(MenuHookToolBar(), ToolBar);

    // Messages of other modal loops are none of its business.
    MSG probe = Message(window, WM_NULL);
    CallMsgFilterW(&probe, MSGF_DIALOGBOX);
    MSG posted;
    EXPECT_FALSE(PeekMessageW(&posted, window, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    // The menu's first message posts Down to its window, once: the menu selects its first item.
    filter(Message(window, WM_NULL));
    filter(Message(window, WM_NULL));
    ASSERT_TRUE(PeekMessageW(&posted, window, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    EXPECT_EQ(posted.wParam, static_cast<WPARAM>(VK_DOWN));
    EXPECT_FALSE(PeekMessageW(&posted, window, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));

    // The pointer over the dropping button changes nothing; over another menu button it switches.
    filter(Message(window, WM_MOUSEMOVE, 0, 0, CentreOf(Button(0))));
    EXPECT_TRUE(ToolBar->Clicks.empty());
    filter(Message(window, WM_MOUSEMOVE, 0, 0, CentreOf(Button(2))));
    ASSERT_EQ(ToolBar->Clicks.size(), 1u);
    EXPECT_EQ(ToolBar->Clicks[0].first, Button(2));
    EXPECT_TRUE(ToolBar->Clicks[0].second) << "chosen by the mouse";
    // Having ended the menu itself, the filter lets the menu's closing select through untouched.
    EXPECT_TRUE(MenuHookIgnoring());
    filter(Message(window, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0));
    EXPECT_EQ(ToolBar->Cancels, 0);
    RemoveMenuMsgFilterHook();
    EXPECT_EQ(MenuHookToolBar(), nullptr);

    // Installed again: Alt and a closing select end the menu mode; after Escape nothing does.
    struct Case {
        const char* name;
        std::vector<MSG> messages;
        int cancels;
    };
    const Case cases[] = {
        {"Alt", {Message(window, WM_SYSKEYDOWN, VK_MENU)}, 1},
        {"menu closed", {Message(window, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0)}, 1},
        {"Escape first",
         {Message(window, WM_KEYDOWN, VK_ESCAPE), Message(window, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0)},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetMenuHookToolBar(ToolBar, 0);
        InstallMenuMsgFilterHook();
        EXPECT_FALSE(MenuHookIgnoring());
        ToolBar->Cancels = 0;
        for (const MSG& m : c.messages)
            filter(m);
        EXPECT_EQ(ToolBar->Cancels, c.cancels);
        RemoveMenuMsgFilterHook();
        while (PeekMessageW(&posted, window, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {
        }
    }
}

TEST_F(MenuHooksTest, KeyboardModeTakesTheFormsKeysAndDroppedMenusTheirOwnHook)
{
    struct TState {
        bool filter, getMsg;
        TRurCustomToolBarButton* hot;
    };
    std::vector<TState> states;
    auto note = [&] {
        states.push_back({MenuMsgFilterHookInstalled(), MenuGetMsgHookInstalled(), ToolBar->HotButton()});
    };
    TStepFeeder feeder({
        note, Press(VK_RIGHT),
        note, Press(VK_DOWN),
        note, Press(VK_ESCAPE),
        note, Press(VK_ESCAPE),
    });
    RunMenuLoop(feeder);
    ASSERT_EQ(states.size(), 4u);
    EXPECT_FALSE(states[0].filter);
    EXPECT_TRUE(states[0].getMsg) << "keyboard mode";
    EXPECT_EQ(states[0].hot, Button(0));
    EXPECT_EQ(states[1].hot, Button(1)) << "Right typed on the form reached the menu bar";
    EXPECT_TRUE(states[2].filter) << "Edit's menu is open";
    EXPECT_EQ(EditClicks, 1);
    EXPECT_FALSE(states[3].filter) << "the menu closed";
    EXPECT_TRUE(states[3].getMsg);
    EXPECT_EQ(KeyboardMenuToolBar(), nullptr);
    EXPECT_EQ(MenuHookToolBar(), nullptr);
}

TEST_F(MenuHooksTest, ArrowsAtTheMenusEdgeMoveToTheNeighbouringButton)
{
    ToolBar->ActOnClicks = true;
    std::vector<String> dropped;
    TRurCustomToolBarButton* hotAfterLeft = nullptr;
    TStepFeeder feeder({
        Press(VK_DOWN), NoteDropped(dropped),
        // New, selected on opening, has no sub-items: Right goes to Edit, whose menu drops.
        Press(VK_RIGHT), SkipTick, NoteDropped(dropped),
        // Cut sits at the top of Edit's menu: Left goes back to File.
        Press(VK_LEFT), SkipTick, NoteDropped(dropped),
        // Left from File wraps to Help, which has no menu: it becomes hot, nothing drops.
        Press(VK_LEFT), SkipTick, SkipTick, [&] { hotAfterLeft = ToolBar->HotButton(); },
        Press(VK_ESCAPE),
    });
    RunMenuLoop(feeder);
    ASSERT_EQ(dropped.size(), 3u);
    EXPECT_EQ(dropped[0], u"&New");
    EXPECT_EQ(dropped[1], u"Cu&t");
    EXPECT_EQ(dropped[2], u"&New");
    EXPECT_EQ(hotAfterLeft, Button(2));
    EXPECT_TRUE(PumpUntil([&] { return !ToolBar->MenuDropped(); }));
    EXPECT_EQ(File->Count(), 2) << "the items went back";
    EXPECT_EQ(Edit->Count(), 1);
}

// A menu-bar button that drops a pop-up menu of its own is a stop of the walk like the others:
// Right from that menu goes on to the next button.
TEST_F(MenuHooksTest, ArrowsMoveOnFromAButtonsOwnPopupMenu)
{
    ToolBar->ActOnClicks = true;
    auto* tools = new TPopupMenu(Form.get());
    AddItem(tools->Items(), u"&Spelling");
    auto* button = new TRurToolBarMenuButton(Form.get());
    button->SetCaption(u"&Tools");
    button->SetDropDownMenu(tools);
    ToolBar->AddToolBarControl(button);
    std::vector<String> dropped;
    TStepFeeder feeder({
        Press(VK_DOWN),
        // Left from File wraps to Tools, which becomes hot; Down drops its menu.
        Press(VK_LEFT), SkipTick, SkipTick, Press(VK_DOWN), SkipTick, NoteDropped(dropped),
        Press(VK_RIGHT), SkipTick, NoteDropped(dropped),
        // The first Escape closes File's menu, the second ends the keyboard loop.
        Press(VK_ESCAPE), SkipTick, Press(VK_ESCAPE),
    });
    RunMenuLoop(feeder);
    ASSERT_EQ(dropped.size(), 2u);
    EXPECT_EQ(dropped[0], u"&Spelling");
    EXPECT_EQ(dropped[1], u"&New") << "Right went on to File";
    EXPECT_TRUE(PumpUntil([&] { return !ToolBar->MenuDropped(); }));
    EXPECT_EQ(tools->Items()->Count(), 1) << "the button's own menu keeps its items";
    EXPECT_EQ(File->Count(), 2);
}

TEST_F(MenuHooksTest, DeactivationEndsKeyboardModeAndAGoneToolBarTakesItsHooks)
{
    TStepFeeder feeder({[&] { PostMessageW(Form->Handle(), CM_DEACTIVATE, 0, 0); }});
    RunMenuLoop(feeder);
    EXPECT_GE(ToolBar->Cancels, 1);
    // Freed while both hooks would call back into it.
    SetMenuHookToolBar(ToolBar, 0);
    InstallMenuMsgFilterHook();
    SetKeyboardMenuToolBar(ToolBar);
    InstallMenuGetMsgHook();
    delete ToolBar;
    ToolBar = nullptr;
    EXPECT_EQ(MenuHookToolBar(), nullptr);
    EXPECT_EQ(KeyboardMenuToolBar(), nullptr);
}

} // namespace
