// Toolbars and their controls freed in either order, and handlers that free them: nothing touches
// what went.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "FakeRibbonPage.h"
#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "MenuWaits.h"
#include "Menus.h"
#include "RurGlowButton.h"
#include "RurToolBar_Button.h"
#include "RurToolBar_CompactWindow.h"
#include "RurToolBar_Container.h"
#include "RurToolBar_ControlSelector.h"
#include "RurToolBar_DockPanel.h"
#include "RurToolBar_PopupMenu.h"
#include "RurToolBar_ToolBar.h"
#include "Streaming.h"
#include "ToolBarTestSupport.h"

namespace {

// Controls the form owns, added to a toolbar, outlive the toolbar the program frees: none keeps a
// link or a hook to it.
TEST(ToolBarLifetime, ControlsOfTheFormOutliveTheirToolBar)
{
    for (const bool onRibbon : {false, true}) {
        SCOPED_TRACE(onRibbon ? "ribbon group" : "docked");
        TGuardHeap guard;
        auto form = std::make_unique<TForm>(nullptr);
        TWinControl* place = onRibbon ? static_cast<TWinControl*>(new TRurPage(form.get()))
                                      : new TRurDockPanel(form.get());
        place->SetParent(form.get());
        auto* toolBar = new TRurToolBar(form.get());
        toolBar->SetParent(place);
        auto* button = new TRurToolBarButton(form.get());
        auto* glow = new TRurGlowButton(form.get());
        auto* container = new TRurToolBarContainer(form.get());
        for (TControl* control : std::initializer_list<TControl*>{button, glow, container})
            toolBar->AddToolBarControl(control);
        container->SetRurToolBar(toolBar);
        auto* inner = new TRurGlowButton(form.get());
        inner->SetParent(container);
        ASSERT_TRUE(inner->OnInternalKeyDown());
        ASSERT_TRUE(onRibbon ? bool(glow->OnSetButtonSize()) : bool(glow->OnInternalClick()));
        delete toolBar;
        EXPECT_EQ(button->RurToolBar(), nullptr);
        EXPECT_EQ(container->RurToolBar(), nullptr);
        EXPECT_FALSE(inner->OnInternalKeyDown());
        EXPECT_FALSE(glow->OnInternalKeyDown());
        EXPECT_FALSE(glow->OnSetButtonSize());
        EXPECT_FALSE(glow->OnGetShortCutHintPos());
        button->SetVisible(false);
        glow->Click();
        form.reset();
    }
}

// A container the program links to a toolbar it does not sit on hears of the toolbar's end.
TEST(ToolBarLifetime, AContainerLinkedFromElsewhereOutlivesItsToolBar)
{
    TGuardHeap guard;
    auto form = std::make_unique<TForm>(nullptr);
    auto* toolBar = new TRurToolBar(form.get());
    toolBar->SetParent(form.get());
    auto* container = new TRurToolBarContainer(form.get());
    container->SetParent(form.get());
    container->SetRurToolBar(toolBar);
    auto* inner = new TRurGlowButton(form.get());
    inner->SetParent(container);
    auto* button = new TRurToolBarButton(form.get());
    button->SetParent(container);
    ASSERT_EQ(button->RurToolBar(), toolBar);
    delete toolBar;
    EXPECT_EQ(container->RurToolBar(), nullptr);
    EXPECT_EQ(button->RurToolBar(), nullptr);
    // A key on the glow button inside reaches no freed toolbar.
    EXPECT_FALSE(inner->OnInternalKeyDown());
    inner->Perform(WM_KEYDOWN, VK_LEFT, 0);
    form.reset();
}

// A control taken off its toolbar keeps no hook of it either.
TEST(ToolBarLifetime, AGlowButtonTakenOffKeepsNoHookOfTheToolBar)
{
    auto form = std::make_unique<TForm>(nullptr);
    auto* dock = new TRurDockPanel(form.get());
    dock->SetParent(form.get());
    auto* toolBar = new TRurToolBar(form.get());
    toolBar->SetParent(dock);
    auto* glow = new TRurGlowButton(form.get());
    toolBar->AddToolBarControl(glow);
    ASSERT_TRUE(glow->OnInternalClick());
    glow->SetParent(form.get());
    EXPECT_FALSE(glow->OnInternalClick());
}

// Controls leaving a container, taken out or left by the container's end, keep no link or hook of
// its toolbar: they outlive it.
TEST(ToolBarLifetime, ControlsLeavingAContainerOutliveItsToolBar)
{
    for (const bool containerFreed : {false, true}) {
        SCOPED_TRACE(containerFreed ? "container freed" : "taken out");
        TGuardHeap guard;
        auto form = std::make_unique<TForm>(nullptr);
        auto* toolBar = new TRurToolBar(form.get());
        toolBar->SetParent(form.get());
        auto* container = new TRurToolBarContainer(form.get());
        toolBar->AddToolBarControl(container);
        container->SetRurToolBar(toolBar);
        auto* glow = new TRurGlowButton(form.get());
        glow->SetParent(container);
        auto* button = new TRurToolBarButton(form.get());
        button->SetParent(container);
        ASSERT_TRUE(glow->OnInternalKeyDown());
        ASSERT_EQ(button->RurToolBar(), toolBar);
        if (containerFreed)
            delete container;
        glow->SetParent(form.get());
        button->SetParent(form.get());
        EXPECT_FALSE(glow->OnInternalKeyDown());
        EXPECT_EQ(button->RurToolBar(), nullptr);
        delete toolBar;
        glow->Perform(WM_KEYDOWN, VK_LEFT, 0);
        button->SetCaption(u"Longer caption");
        form.reset();
    }
}

// A shown form, and on it, made on the guard heap, a toolbar with one button.
class ShownToolBarLifetime : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(80, 80, 300, 120);
        ASSERT_TRUE(ShowActive(Form.get()));
        Guard.emplace();
        ToolBar = new TRurToolBar(Form.get());
        ToolBar->SetParent(Form.get());
        Button = new TRurToolBarButton(Form.get());
        Button->SetCaption(u"Go");
    }
    void TearDown() override { Guard.reset(); }

    std::unique_ptr<TForm> Form;
    std::optional<TGuardHeap> Guard;
    TRurToolBar* ToolBar = nullptr;
    TRurToolBarButton* Button = nullptr;
};

// A button's click handler that frees its toolbar: neither the button's release nor the toolbar's
// message handling touches the toolbar afterwards.
TEST_F(ShownToolBarLifetime, AClickThatFreesTheToolBar)
{
    ToolBar->AddToolBarControl(Button);
    int clicks = 0;
    Button->SetOnClick([&](TObject*) {
        ++clicks;
        delete ToolBar;
    });
    ClickAt(Button);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Button->RurToolBar(), nullptr);
    delete Button;
}

// A drop-down handler that frees its button: the press reads nothing of the button afterwards.
TEST_F(ShownToolBarLifetime, ADropDownHandlerThatFreesItsButton)
{
    Button->SetDropDownButton(true);
    Button->SetDropDownSplit(false);
    ToolBar->AddToolBarControl(Button);
    int dropped = 0;
    Button->SetOnDropDown([&](TObject*) {
        ++dropped;
        delete Button;
    });
    ClickAt(Button);
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(ToolBar->ToolBarControlCount(), 0);
}

// A press handler that frees its button: the press reads nothing of the button afterwards.
TEST_F(ShownToolBarLifetime, APressHandlerThatFreesItsButton)
{
    ToolBar->AddToolBarControl(Button);
    int pressed = 0;
    Button->SetOnMouseDown([&](TObject*, TMouseButton, TShiftState, int, int) {
        ++pressed;
        delete Button;
    });
    ClickAt(Button);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(ToolBar->ToolBarControlCount(), 0);
}

// Handlers of a press's move and release that free their button: neither reads anything of the
// button afterwards.
TEST_F(ShownToolBarLifetime, MoveAndReleaseHandlersThatFreeTheirButton)
{
    int freed = 0;
    // A press on the button, then a move with the button held and the release, as the toolbar's
    // window receives them.
    auto pressMoveRelease = [&] {
        const LPARAM at = MAKELPARAM(Button->Left() + Button->Width() / 2, Button->Top() + Button->Height() / 2);
        SendMessageW(ToolBar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(ToolBar->Handle(), WM_MOUSEMOVE, MK_LBUTTON, at);
        SendMessageW(ToolBar->Handle(), WM_LBUTTONUP, 0, at);
        PumpFor(50);
    };
    ToolBar->AddToolBarControl(Button);
    Button->SetOnMouseMove([&](TObject*, TShiftState, int, int) {
        ++freed;
        delete Button;
    });
    pressMoveRelease();
    EXPECT_EQ(freed, 1);

    Button = new TRurToolBarButton(Form.get());
    ToolBar->AddToolBarControl(Button);
    Button->SetOnMouseUp([&](TObject*, TMouseButton, TShiftState, int, int) {
        ++freed;
        delete Button;
    });
    pressMoveRelease();
    EXPECT_EQ(freed, 2);
    EXPECT_EQ(ToolBar->ToolBarControlCount(), 0);
}

// A form with a ribbon page for compact groups to stand on.
TRurPage* AddLifetimeRibbonPage(TForm* form)
{
    form->SetBounds(80, 80, 400, 200);
    auto* page = new TRurPage(form);
    page->SetBounds(0, 0, 380, 120);
    page->SetParent(form);
    return page;
}

// A compact group on the page, the way a loaded form has it; lent: a glow button of the form's
// on the group, which compacting lends the compact window.
TRurToolBar* NewLifetimeCompactGroup(TForm* form, TRurPage* page, TRurGlowButton** lent = nullptr)
{
    auto* group = new TRurToolBar(form);
    group->SetParent(page);
    group->SetPropertiesLoaded(true);
    if (lent) {
        *lent = new TRurGlowButton(form);
        (*lent)->SetCaption(u"Paste");
        (*lent)->SetAutoSize(true);
        (*lent)->SetParent(group);
    }
    group->SetCompactCaption(u"Group");
    group->SetCompact(true);
    return group;
}

// A compact group inside the minimized ribbon's pop-up whose compact-show handler frees it, or ends
// its compact mode and so frees the compact window: the pop-up may hide on deactivation again, and
// nothing freed is read.
TEST(ToolBarLifetime, ACompactShowHandlerThatFreesItsGroupOrWindow)
{
    auto form = std::make_unique<TForm>(nullptr);
    auto* page = AddLifetimeRibbonPage(form.get());
    page->FloatingRibbon = true;
    ASSERT_TRUE(ShowActive(form.get()));
    using TShowHandler = void (*)(TRurToolBar*& group);
    const std::pair<const char*, TShowHandler> handlers[] = {
        {"frees the group", [](TRurToolBar*& group) { delete std::exchange(group, nullptr); }},
        {"ends compact mode", [](TRurToolBar*& group) { group->SetCompact(false); }},
    };
    int shown = 0;
    for (const auto& [name, handler] : handlers) {
        SCOPED_TRACE(name);
        TGuardHeap guard;
        auto* group = NewLifetimeCompactGroup(form.get(), page);
        ASSERT_NE(group->CompactButton(), nullptr);
        group->SetOnCompactShow([&group, handler = handler](TObject*) { handler(group); });
        group->ShowCompactWindow(group->CompactButton());
        ++shown;
        EXPECT_TRUE(!group || !group->IsCompact());
        EXPECT_EQ(page->FloatingHolds, shown);
        EXPECT_EQ(page->FloatingReleases, shown);
        delete group;
    }
}

// The compact window asks its close query when it loses the activation; a handler that frees the
// group frees the window with it, and nothing of either is read afterwards.
TEST(ToolBarLifetime, ACompactCloseQueryThatFreesItsGroup)
{
    auto form = std::make_unique<TForm>(nullptr);
    auto* page = AddLifetimeRibbonPage(form.get());
    ASSERT_TRUE(ShowActive(form.get()));
    TGuardHeap guard;
    auto* group = NewLifetimeCompactGroup(form.get(), page);
    group->ShowCompactWindow(group->CompactButton());
    ASSERT_TRUE(group->CompactWindow()->Visible());
    group->SetOnCompactCloseQuery([&group](TObject*, bool&) { delete std::exchange(group, nullptr); });
    SendMessageW(group->CompactWindow()->Handle(), WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(group, nullptr);
    PumpFor(50);
}

// The compact window hears of the end of the toolbar and the button a program gave it; an OnHide
// handler that frees the group as the window hides on deactivation leaves nothing freed to read.
TEST(ToolBarLifetime, TheCompactWindowOutlivesWhatItPointsAt)
{
    auto form = std::make_unique<TForm>(nullptr);
    auto* page = AddLifetimeRibbonPage(form.get());
    ASSERT_TRUE(ShowActive(form.get()));
    TGuardHeap guard;
    auto* group = NewLifetimeCompactGroup(form.get(), page);
    group->ShowCompactWindow(group->CompactButton());
    TCompactWindow* window = group->CompactWindow();
    ASSERT_TRUE(window->Visible());
    auto* toolBar = new TRurToolBar(form.get());
    auto* button = new TRurGlowButton(form.get());
    window->SetRurToolBar(toolBar);
    window->SetDropDownButton(button);
    delete toolBar;
    delete button;
    EXPECT_EQ(window->RurToolBar(), nullptr);
    EXPECT_EQ(window->DropDownButton(), nullptr);
    window->SetOnHide([&group](TObject*) { delete std::exchange(group, nullptr); });
    SendMessageW(window->Handle(), WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_TRUE(PumpUntil([&] { return group == nullptr; }));
    PumpFor(50);
}

// A program may free the group's compact window itself, from its OnHide or while it is shown: the
// compact button comes up, and ending compact mode and freeing the group then read nothing of the
// window or of the clone it held, nor does a lent button's hook outlive the group.
TEST(ToolBarLifetime, ACompactWindowFreedOnItsOwn)
{
    for (const bool fromOnHide : {true, false}) {
        SCOPED_TRACE(fromOnHide ? "from its OnHide" : "while shown");
        auto form = std::make_unique<TForm>(nullptr);
        auto* page = AddLifetimeRibbonPage(form.get());
        ASSERT_TRUE(ShowActive(form.get()));
        TGuardHeap guard;
        TRurGlowButton* glow = nullptr;
        auto* group = NewLifetimeCompactGroup(form.get(), page, &glow);
        TRurGlowButton* compactButton = group->CompactButton();
        ClickAt(compactButton);
        TCompactWindow* window = group->CompactWindow();
        ASSERT_TRUE(window->Visible());
        ASSERT_TRUE(compactButton->Down());
        if (fromOnHide) {
            window->SetOnHide([&window](TObject*) { delete std::exchange(window, nullptr); });
            window->Hide();
            EXPECT_EQ(window, nullptr);
        } else {
            delete window;
        }
        EXPECT_EQ(group->CompactWindow(), nullptr);
        EXPECT_FALSE(compactButton->Down());
        group->SetCompact(false);
        delete group;
        EXPECT_FALSE(glow->OnSetButtonSize());
        PumpFor(50);
    }
}

// A program may free the group's clone itself: the group and its compact window forget it, and
// opening the window again, ending compact mode and freeing the group then read nothing of it.
TEST(ToolBarLifetime, AGroupsCloneFreedOnItsOwn)
{
    auto form = std::make_unique<TForm>(nullptr);
    auto* page = AddLifetimeRibbonPage(form.get());
    ASSERT_TRUE(ShowActive(form.get()));
    TGuardHeap guard;
    for (const bool openAgain : {false, true}) {
        SCOPED_TRACE(openAgain ? "opened again" : "expanded");
        auto* group = NewLifetimeCompactGroup(form.get(), page);
        ASSERT_NE(group->SelfClone(), nullptr);
        delete group->SelfClone();
        EXPECT_EQ(group->SelfClone(), nullptr);
        EXPECT_EQ(group->CompactWindow()->RurToolBar(), nullptr);
        if (openAgain) {
            group->ShowCompactWindow(group->CompactButton());
            group->HideCompactWindow();
        }
        group->SetCompact(false);
        EXPECT_FALSE(group->IsCompact());
        delete group;
    }
    PumpFor(50);
}

// The compact window's own OnShow may free the group as the window opens: the opening touches
// nothing of either afterwards.
TEST(ToolBarLifetime, TheCompactWindowsShowHandlerMayFreeItsGroup)
{
    auto form = std::make_unique<TForm>(nullptr);
    auto* page = AddLifetimeRibbonPage(form.get());
    ASSERT_TRUE(ShowActive(form.get()));
    TGuardHeap guard;
    auto* group = NewLifetimeCompactGroup(form.get(), page);
    group->CompactWindow()->SetOnShow([&group](TObject*) { delete std::exchange(group, nullptr); });
    ClickAt(group->CompactButton());
    EXPECT_TRUE(PumpUntil([&] { return group == nullptr; }));
    PumpFor(50);
}

// The compact window gives its clone the focus as it is activated (again, say, once a button's
// menu closed); the exit handler of the control that had the focus may free the group, and the
// window with it: the activation then reads nothing of the window.
TEST(ToolBarLifetime, AnExitHandlerThatFreesTheGroupAsTheCompactWindowActivates)
{
    auto form = std::make_unique<TForm>(nullptr);
    auto* page = AddLifetimeRibbonPage(form.get());
    ASSERT_TRUE(ShowActive(form.get()));
    TGuardHeap guard;
    TRurGlowButton* glow = nullptr;
    auto* group = NewLifetimeCompactGroup(form.get(), page, &glow);
    group->ShowCompactWindow(group->CompactButton());
    TCompactWindow* window = group->CompactWindow();
    ASSERT_TRUE(window->Visible());
    glow->SetFocus();
    ASSERT_EQ(FocusedControl(), glow);
    glow->SetOnExit([&group](TObject*) { delete std::exchange(group, nullptr); });
    SendMessageW(window->Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(group, nullptr);
    PumpFor(50);
}

// A glow button the group lends its compact window is sized by the group there. Freed while the
// window is open, the group leaves the button, which the form still owns, no hook into it.
TEST(ToolBarLifetime, AButtonLentToTheCompactWindowOutlivesItsGroup)
{
    auto form = std::make_unique<TForm>(nullptr);
    auto* page = AddLifetimeRibbonPage(form.get());
    ASSERT_TRUE(ShowActive(form.get()));
    TGuardHeap guard;
    TRurGlowButton* glow = nullptr;
    auto* group = NewLifetimeCompactGroup(form.get(), page, &glow);
    group->ShowCompactWindow(group->CompactButton());
    ASSERT_EQ(glow->Parent(), group->SelfClone());
    EXPECT_TRUE(glow->OnSetButtonSize());
    EXPECT_TRUE(glow->OnGetShortCutHintPos());
    delete group;
    EXPECT_FALSE(glow->OnSetButtonSize());
    EXPECT_FALSE(glow->OnGetShortCutHintPos());
    glow->SetButtonSizeState(bsLarge);
    glow->ApplyPendingAutoSize();
    EXPECT_GT(glow->Height(), 0);
}

// A form read from its resource makes the toolbar before its buttons, so it frees the buttons
// first, and without a word to a toolbar that asked for none. Once the option drop-down of a
// shortened toolbar was opened and closed, closing the form touches no freed button, on the guard
// heap and on the ordinary one.
TEST(ToolBarLifetime, AFormClosedAfterTheDropDownWasOpenedOnce)
{
    std::string text = "object Holder: TForm\n"
                       "  Left = 60\n"
                       "  Top = 60\n"
                       "  Width = 420\n"
                       "  Height = 200\n"
                       "  object Dock: TRurDockPanel\n"
                       "    object Bar: TRurToolBar\n";
    for (const char* name : {"New", "Open", "Save", "Print"})
        text += std::string("      object ") + name + ": TRurToolBarButton\n        Caption = '" + name +
                "'\n        ShowCaption = True\n      end\n";
    text += "    end\n  end\nend\n";
    for (const bool guarded : {true, false}) {
        SCOPED_TRACE(guarded ? "guard heap" : "ordinary heap");
        std::optional<TGuardHeap> guard;
        if (guarded)
            guard.emplace();
        auto form = std::make_unique<TForm>(nullptr);
        ReadComponentResource(TBytes(text.begin(), text.end()), form.get());
        auto* bar = dynamic_cast<TRurToolBar*>(form->FindComponent(u"Bar"));
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(ShowActive(form.get()));
        bar->SetBounds(0, 0, bar->MaxLength() - 40, bar->Height());
        ASSERT_GT(bar->HiddenControls().Count(), 0);
        bar->OptionButtonClicked();
        ASSERT_TRUE(bar->OptionWindowVisible());
        bar->HideOptionWindow();
        for (int i = 0; i < bar->HiddenControls().Count(); ++i)
            EXPECT_EQ(bar->HiddenControls().Item<TControl>(i)->Parent(), bar) << "the drop-down gave it back";
        form.reset();
    }
}

// A shown form with a docked toolbar too short for its four buttons, all made inside the test's
// guard heap.
class DropDownLifetime : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form->SetBounds(60, 60, 420, 220);
        auto* dock = new TRurDockPanel(Form.get());
        dock->SetParent(Form.get());
        ToolBar = new TRurToolBar(Form.get());
        ToolBar->SetParent(dock);
        ToolBar->SetCaption(u"Standard");
        ToolBar->SetAutoOptionMenu(true);
        auto glyph = Bitmap32(16, 16, clRed);
        for (TRurToolBarButton*& button : Buttons) {
            button = new TRurToolBarButton(Form.get());
            button->SetGlyph(glyph.get());
            button->SetCaption(u"Item");
            button->SetShowCaption(true);
            ToolBar->AddToolBarControl(button);
        }
        ASSERT_TRUE(ShowActive(Form.get()));
        ToolBar->SetBounds(0, 0, ToolBar->MaxLength() - 40, ToolBar->Height());
        ASSERT_GT(ToolBar->HiddenControls().Count(), 0);
    }
    // Drops the drop-down down and waits until its panel has the focus.
    TControlSelectorPanel* OpenDropDown()
    {
        ToolBar->OptionButtonClicked();
        auto* panel = dynamic_cast<TControlSelectorPanel*>(ToolBar->OptionWindowPanel());
        EXPECT_TRUE(panel && PumpUntil([&] { return Screen->ActiveControl() == panel; }));
        return panel;
    }
    // Hovers the entry and the toolbar's row of the check list; the panel of the check rows.
    static TATBPopupPanel* OpenCheckRows(TControlSelectorPanel* panel)
    {
        const TRect entry = panel->AddAndRemoveBtn()->BRect();
        MouseAt(panel, WM_MOUSEMOVE, TPoint{entry.Left + 10, entry.Top + 5});
        if (!PumpUntil([&] { return panel->AddAndRemovePopup() && panel->AddAndRemovePopup()->Visible(); }))
            return nullptr;
        TATBPopupPanel* first = panel->AddAndRemovePopup()->PopupPanel();
        const TRect row = first->Items()->Items(0)->BoundRect();
        MouseAt(first, WM_MOUSEMOVE, TPoint{row.Left + 5, row.Top + 5});
        if (!PumpUntil([&] { return first->ItemPopup() && first->ItemPopup()->Visible(); }))
            return nullptr;
        return first->ItemPopup()->PopupPanel();
    }

    TGuardHeap Guard;
    std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
    TRurToolBar* ToolBar = nullptr;
    TRurToolBarButton* Buttons[4] = {};
};

// A control of another owner, freed with its owner while the drop-down lists it (an owner frees
// its components without a word to others), leaves the toolbar's lists: closing the drop-down
// and making room reads it no more.
TEST_F(DropDownLifetime, AControlFreedWhileListedLeavesTheToolBar)
{
    auto owner = std::make_unique<TComponent>(nullptr);
    auto* listed = new TRurToolBarButton(owner.get());
    listed->SetCaption(u"Other");
    listed->SetShowCaption(true);
    ToolBar->AddToolBarControl(listed);
    ToolBar->SetBounds(0, 0, ToolBar->MaxLength() - 40, ToolBar->Height());
    ASSERT_TRUE(ToolBar->IsHiddenControl(listed)) << "the least recently used";
    ASSERT_NE(OpenDropDown(), nullptr);
    ASSERT_NE(listed->Parent(), ToolBar);
    owner.reset();
    EXPECT_EQ(ToolBar->ToolBarControlCount(), 4);
    EXPECT_EQ(ToolBar->HiddenControls().IndexOf(listed), -1);
    ToolBar->HideOptionWindow();
    ToolBar->SetBounds(0, 0, ToolBar->MaxLength(), ToolBar->Height());
    EXPECT_EQ(ToolBar->HiddenControls().Count(), 0);
}

// A toolbar freed while its drop-down is open leaves the controls it listed to their owner, who
// frees them later without meeting anything of the toolbar.
TEST_F(DropDownLifetime, TheToolBarFreedWithItsDropDownOpen)
{
    ASSERT_NE(OpenDropDown(), nullptr);
    auto* listed = ToolBar->HiddenControls().Item<TControl>(0);
    delete ToolBar;
    EXPECT_EQ(listed->Parent(), nullptr);
    Form.reset();
}

// Closed, the drop-down leaves no active control behind on a form that has none to take it back:
// the toolbar freed later does not meet its freed panel there.
TEST_F(DropDownLifetime, ClosedItLeavesNoActiveControlBehind)
{
    TControlSelectorPanel* panel = OpenDropDown();
    ASSERT_NE(panel, nullptr);
    ToolBar->HideOptionWindow();
    PumpFor(100);
    EXPECT_NE(Screen->ActiveControl(), panel);
    delete ToolBar;
}

// The check list forgets a control freed while it is open: its row paints no image of it, and a
// click on the row shows or hides nothing.
TEST_F(DropDownLifetime, TheCheckListForgetsAFreedControl)
{
    TATBPopupPanel* rows = OpenCheckRows(OpenDropDown());
    ASSERT_NE(rows, nullptr);
    ASSERT_TRUE(rows->ShowImageBar());
    delete Buttons[0];
    EXPECT_EQ(rows->Items()->Items(0)->Objects(), nullptr);
    const TRect row = rows->Items()->Items(0)->BoundRect();
    EXPECT_EQ(CountOf(Snapshot(rows).get(), row, clRed), 0);
    MouseAt(rows, WM_LBUTTONDOWN, TPoint{row.Left + 10, row.Top + 5}, MK_LBUTTON);
    MouseAt(rows, WM_LBUTTONUP, TPoint{row.Left + 10, row.Top + 5});
    EXPECT_TRUE(rows->Items()->Items(0)->Checked());
}

// The options entry forgets an option menu freed while the drop-down is open: it is no longer
// shown, and hovering where it was opens nothing.
TEST_F(DropDownLifetime, TheOptionsEntryForgetsAFreedMenu)
{
    auto* menu = new TPopupMenu(Form.get());
    auto* item = new TMenuItem(menu);
    item->SetCaption(u"Reset toolbar");
    menu->Items()->Add(item);
    ToolBar->SetOptionMenu(menu);
    TControlSelectorPanel* panel = OpenDropDown();
    ASSERT_NE(panel, nullptr);
    const TRect options = panel->OptionsBtn()->BRect();
    ASSERT_FALSE(options.IsEmpty());
    delete menu;
    EXPECT_FALSE(panel->ShowOptionsBtn());
    const auto endMenu = EndNextMenu();
    MouseAt(panel, WM_MOUSEMOVE, TPoint{options.Left + 10, options.Top + 5});
    EXPECT_FALSE(panel->OptionsBtnDown());
}

} // namespace
