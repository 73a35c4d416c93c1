// Focus moves inside a form: enter and exit notifications, exit checks that keep the focus, Tab
// order and the default and cancel buttons.
#include <gtest/gtest.h>

#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "support/GuardHeap.h"
#include "support/GuiTestSupport.h"

namespace {

// The ways the tests take the focus away from First: one by key, one to another edit, one to a
// button that would also be clicked.
enum class TFocusMove { Tab, ClickOnOtherEdit, ClickOnButton };

class FocusForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Made anew for each test and deleted in TearDown, without waiting for Application, its
        // owner. The controls are owned by the form and go with it.
        Form = new TForm(Application);
        Form->SetBounds(50, 50, 400, 200);
        First = AddEdit(u"First", 10);
        Second = AddEdit(u"Second", 40);
        Button = new TButton(Form);
        Button->SetParent(Form);
        Button->SetBounds(10, 80, 100, 25);
        Button->SetOnClick([this](TObject*) { ++Clicks; });
        // Exits is counted before the check, so a refused exit counts too. With FailCheck set, the
        // handler takes the focus back first and then throws, since nothing after the throw would
        // run. EAbort is the exception that ends an action without a message.
        First->SetOnExit([this](TObject*) {
            ++Exits;
            if (FailCheck) {
                First->SetFocus();
                throw EAbort(u"");
            }
        });
        Second->SetOnEnter([this](TObject*) { ++SecondEnters; });
        ASSERT_TRUE(ShowActive(Form));
        First->SetFocus();
        // Every test counts from First having the focus, so a failure here ends the test before it
        // starts.
        ASSERT_TRUE(PumpUntil([this] { return FocusedControl() == First; }));
    }
    void TearDown() override { delete Form; }

    // The edits are 23 high at tops 10 and 40, and the button starts at 80, so no two overlap and
    // a click reaches the control it is meant for.
    TEdit* AddEdit(const String& name, int top)
    {
        auto* e = new TEdit(Form);
        e->SetName(name);
        e->SetParent(Form);
        e->SetBounds(10, top, 150, 23);
        return e;
    }
    // Makes the form's button its Default and adds a Cancel button, whose clicks add to cancels.
    void AddDefaultAndCancelButtons(int& cancels)
    {
        // Starts at 120, just right of the form's button, which ends at 110.
        auto* cancel = new TButton(Form);
        cancel->SetParent(Form);
        cancel->SetBounds(120, 80, 100, 25);
        // Holds a reference to the caller's counter, so the counter must live as long as this
        // button can be clicked.
        cancel->SetOnClick([&cancels](TObject*) { ++cancels; });
        Button->SetDefault(true);
        cancel->SetCancel(true);
    }
    void Move(TFocusMove move)
    {
        switch (move) {
        case TFocusMove::Tab: PressKey(VK_TAB); break;
        case TFocusMove::ClickOnOtherEdit: ClickAt(Second); break;
        case TFocusMove::ClickOnButton: ClickAt(Button); break;
        }
    }

    TForm* Form = nullptr;
    TEdit* First = nullptr;
    TEdit* Second = nullptr;
    TButton* Button = nullptr;
    bool FailCheck = false;
    // Zero at the start of each test, because googletest makes a new fixture object for each one.
    int Exits = 0, Clicks = 0, SecondEnters = 0;
};

class ExitCheck : public FocusForm, public ::testing::WithParamInterface<TFocusMove> {};

// The exit handler runs while the focus is already on its way, so the whole move has to be undone:
// no enter for Second, no click for the button, and ActiveControl in step with the real focus.
TEST_P(ExitCheck, AFailingCheckKeepsTheFocusAndTheButtonDoesNotAct)
{
    // Set after SetUp, so that giving First its focus is not itself subject to the check.
    FailCheck = true;
    TMessageBoxAnswerer boxes;
    Move(GetParam());
    // At least once, not exactly once: the handler sets the focus itself, and what matters is
    // where it ends.
    EXPECT_TRUE(PumpUntil([&] { return Exits >= 1; }));
    EXPECT_EQ(FocusedControl(), First);
    EXPECT_EQ(Form->ActiveControl(), First);
    EXPECT_EQ(Clicks, 0);
    EXPECT_EQ(SecondEnters, 0);
    EXPECT_EQ(boxes.Count(), 0); // the abort is silent
    // A press on a button captures the mouse, and a refused click must not leave that capture
    // behind.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_P(ExitCheck, APassingCheckLetsTheFocusMove)
{
    Move(GetParam());
    EXPECT_EQ(Exits, 1);
    // The cast gives both arms of the conditional a common type, as TButton* and TEdit* have none
    // by themselves.
    TWinControl* expected = GetParam() == TFocusMove::ClickOnButton ? static_cast<TWinControl*>(Button) : Second;
    EXPECT_EQ(FocusedControl(), expected);
    EXPECT_EQ(Clicks, GetParam() == TFocusMove::ClickOnButton ? 1 : 0);
}

// Runs each ExitCheck test once for each of the three moves, six tests in all.
INSTANTIATE_TEST_SUITE_P(ByTabAndClicks, ExitCheck,
                         ::testing::Values(TFocusMove::Tab, TFocusMove::ClickOnOtherEdit, TFocusMove::ClickOnButton));

TEST_F(FocusForm, TabFollowsTabOrderSkipsDisabledControlsAndShiftTabGoesBack)
{
    // With Second disabled, Tab from First goes straight to Button.
    Second->SetEnabled(false);
    PressKey(VK_TAB);
    EXPECT_EQ(FocusedControl(), Button);
    Second->SetEnabled(true);
    // Place 0 puts Second ahead of First and leaves Button last. Tab from Button therefore wraps
    // to Second, and Shift+Tab from there wraps back to Button.
    Second->SetTabOrder(0);
    PressKey(VK_TAB); // wraps round to the first in tab order
    EXPECT_EQ(FocusedControl(), Second);
    PressKey(VK_TAB, true);
    EXPECT_EQ(FocusedControl(), Button);
}

TEST_F(FocusForm, AFreedControlLeavesTheTabOrder)
{
    // Second sits between First and Button, so a stale entry would show at the first Tab. The form
    // must forget it too, or TearDown would free it again.
    delete Second;
    Second = nullptr;
    PressKey(VK_TAB);
    EXPECT_EQ(FocusedControl(), Button);
    PressKey(VK_TAB);
    EXPECT_EQ(FocusedControl(), First);
}

// A focused control that goes while its form keeps running: freed with a panel that owns it, or taken
// out of the form and freed later. The form forgets it and activates again on another control.
TEST_F(FocusForm, AFocusedControlThatLeavesIsForgotten)
{
    for (const bool withItsOwner : {true, false}) {
        SCOPED_TRACE(withItsOwner ? "freed with the panel that owns it" : "taken out of the form, then freed");
        TGuardHeap guard;
        auto* panel = new TPanel(Form);
        panel->SetParent(Form);
        panel->SetBounds(200, 10, 150, 60);
        // Owned by the panel, so deleting the panel frees the focused edit with it.
        auto* inner = new TEdit(panel);
        inner->SetParent(panel);
        inner->SetBounds(5, 5, 100, 23);
        inner->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == inner; }));
        if (withItsOwner) {
            delete panel;
        } else {
            // Leaves the form but still belongs to the panel, so it is deleted before the panel,
            // which would otherwise free it.
            inner->SetParent(nullptr);
            delete inner;
            delete panel;
        }
        EXPECT_EQ(Form->ActiveControl(), nullptr);
        // Deactivating and activating makes the form choose a control to focus. With a stale
        // pointer it would reach for the freed edit; having forgotten it, it takes First.
        Form->Perform(WM_ACTIVATE, WA_INACTIVE, 0);
        Form->Perform(WM_ACTIVATE, WA_ACTIVE, 0);
        EXPECT_TRUE(PumpUntil([&] { return FocusedControl() == First; }));
    }
}

// A control whose enter handler takes it out of the form, itself or with the panel it sits on: the
// focus goes no further, and the control, put back, takes the focus again.
TEST_F(FocusForm, AControlTakenOutByItsOwnEnterHandler)
{
    for (const bool withItsPanel : {false, true}) {
        SCOPED_TRACE(withItsPanel ? "its panel freed" : "taken out of its panel");
        auto* panel = new TPanel(Form);
        panel->SetParent(Form);
        panel->SetBounds(200, 10, 150, 60);
        // Owned by the form and only parented to the panel, so it outlives the panel its handler
        // deletes and can be put back below.
        auto* inner = new TEdit(Form);
        inner->SetParent(panel);
        inner->SetBounds(5, 5, 100, 23);
        int enters = 0;
        inner->SetOnEnter([&](TObject*) {
            // Only the first entry takes the control out. The second, after it is put back, is
            // just counted, which lets it keep the focus.
            if (++enters > 1)
                return;
            if (withItsPanel)
                delete panel;
            else
                inner->SetParent(nullptr);
        });
        inner->SetFocus();
        // Nothing is expected to happen, so there is no condition to wait for: this gives queued
        // messages time to cause an unwanted second entry.
        PumpFor(50);
        EXPECT_EQ(enters, 1);
        EXPECT_FALSE(inner->ControlState().Contains(csFocusing)) << "it could never take the focus again";

        inner->SetParent(Form);
        inner->SetFocus();
        EXPECT_TRUE(PumpUntil([&] { return Form->ActiveControl() == inner; }));
        EXPECT_EQ(enters, 2);
        delete inner;
        // In the other pass the handler has already deleted the panel.
        if (!withItsPanel)
            delete panel;
    }
}

TEST_F(FocusForm, EnterAndEscapeClickTheDefaultAndCancelButtons)
{
    int cancels = 0;
    AddDefaultAndCancelButtons(cancels);
    PressKey(VK_RETURN);
    EXPECT_EQ(Clicks, 1);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(cancels, 1);
    // Both buttons were clicked from the keyboard without taking the focus from the edit.
    EXPECT_EQ(FocusedControl(), First);
}

// A date picker's open calendar is a window of its own that has the keys: Enter and Escape there
// are the calendar's, not the form's Default and Cancel buttons'.
TEST_F(FocusForm, EnterAndEscapeInAnOpenDateCalendarClickNoButton)
{
    int cancels = 0;
    AddDefaultAndCancelButtons(cancels);
    for (WORD key : {WORD(VK_RETURN), WORD(VK_ESCAPE)}) {
        SCOPED_TRACE(key);
        auto* picker = new TDateTimePicker(Form);
        picker->SetParent(Form);
        picker->SetBounds(200, 10, 150, 24);
        picker->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == picker; }));
        Clicks = cancels = 0;
        // With the calendar closed the key belongs to the form. Enter adds to Clicks and Escape to
        // cancels, so the sum is 1 for either key.
        RealKeys({key});
        EXPECT_EQ(Clicks + cancels, 1) << "the calendar closed";
        // Eight pixels from the right edge is on the drop-down arrow, which opens the calendar.
        RealPointTo(picker, Point(picker->Width() - 8, picker->Height() / 2));
        RealLeftButton(true);
        RealLeftButton(false);
        // DTM_GETMONTHCAL gives a window while the calendar is dropped down and null otherwise, so
        // it is asked anew at each poll.
        const auto calendar = [picker] {
            return reinterpret_cast<HWND>(SendMessageW(picker->Handle(), DTM_GETMONTHCAL, 0, 0));
        };
        // Waits for the focus as well as the window: a key sent too early would still go to the
        // picker and click a button.
        ASSERT_TRUE(PumpUntil([&] { return calendar() && GetFocus() == calendar(); }));
        RealKeys({key});
        PumpFor(100);
        // Still 1 from the first key. The counters were not reset in between, so a button clicked
        // from the calendar would make it 2.
        EXPECT_EQ(Clicks + cancels, 1) << "the calendar open";
        delete picker;
        SetCursorPos(0, 0);
    }
}

TEST_F(FocusForm, TheFocusedButtonLooksDefaultAndTheDefaultButtonAgainWhenFocusLeavesButtons)
{
    auto* other = new TButton(Form);
    other->SetParent(Form);
    other->SetBounds(120, 80, 100, 25);
    Button->SetDefault(true);
    // The button type is a number in the low bits of the style and not a flag of its own, so it is
    // masked out and compared whole.
    const auto looksDefault = [](TButton* b) {
        return (GetWindowLongPtrW(b->Handle(), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    };
    EXPECT_TRUE(looksDefault(Button));
    EXPECT_FALSE(looksDefault(other));
    // The look moves to the focused button although the Default property stays with Button; the
    // keyboard's Enter would now act on the other one.
    other->SetFocus();
    EXPECT_TRUE(looksDefault(other));
    EXPECT_FALSE(looksDefault(Button));
    // Second is an edit, so no button has the focus and the look returns to the one with Default
    // set.
    Second->SetFocus();
    EXPECT_TRUE(looksDefault(Button));
    EXPECT_FALSE(looksDefault(other));
}

TEST_F(FocusForm, AltAndTheAcceleratorClickTheButton)
{
    Button->SetCaption(u"&Go");
    // Bit 29 of the message's lParam says that Alt was held. The message is posted, so it passes
    // through the message loop, where accelerators are looked up.
    PostMessageW(GetFocus(), WM_SYSCHAR, L'g', 1 << 29);
    EXPECT_TRUE(PumpUntil([&] { return Clicks >= 1; }));
    // The wait stops at the first click; this checks that the same key did not cause another.
    EXPECT_EQ(Clicks, 1);
}

} // namespace
