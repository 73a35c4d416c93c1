// A task dialog freed by one of its own handlers while it is up: the dialog closes (with the
// button just pressed, else as cancelled), Execute answers that, and nothing of the freed
// component is touched afterwards.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "RurGlowButton.h"
#include "TaskDialogAnswerer.h"
#include "TaskDialogEx.h"
#include "TaskDialogRecorder.h"

namespace {

using TFreeDialog = std::function<void()>;

// Sets the handler (or the description it needs) that frees the dialog.
using TArm = std::function<void(TRurTaskDialog& dialog, const TFreeDialog& free)>;

struct TFreeingCase {
    const char* Name;
    TArm Arm;
    // What a person does on the shown dialog; null for nothing.
    std::function<void(HWND dialog)> Act;
    int Expected;
};

// A dialog with a custom button, OK and Cancel, a radio pair, a verification box and a link.
TRurTaskDialog* NewDescribedDialog(TNonNativeDialog path)
{
    auto* dialog = new TRurTaskDialog(nullptr);
    dialog->SetNonNativeDialog(path);
    dialog->SetTitle(u"Freed by its handler");
    dialog->SetContent(u"<a href=\"https://example.com/\">Link</a> and more text");
    dialog->CustomButtons()->Add(u"Go");
    dialog->SetCommonButtons({cbOK, cbCancel});
    dialog->RadioButtons()->Add(u"One");
    dialog->RadioButtons()->Add(u"Two");
    dialog->SetVerificationText(u"Remember");
    dialog->SetOptions({doHyperlinks});
    return dialog;
}

// Runs each case on a fresh dialog under the guard heap.
void RunFreeingCases(TNonNativeDialog path, const std::vector<TFreeingCase>& cases)
{
    for (const TFreeingCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGuardHeap guard;
        TRurTaskDialog* dialog = NewDescribedDialog(path);
        const TFreeDialog free = [&dialog] { delete std::exchange(dialog, nullptr); };
        c.Arm(*dialog, free);
        TTaskDialogAnswerer answerer([&](HWND wnd) {
            if (c.Act)
                c.Act(wnd);
        });
        EXPECT_EQ(dialog->Execute(), c.Expected);
        EXPECT_EQ(dialog, nullptr);
        delete dialog;
    }
}

TArm Timed(TTaskDialogOptions options, TArm arm)
{
    return [=](TRurTaskDialog& dialog, const TFreeDialog& free) {
        dialog.SetOptions(dialog.Options() + options);
        arm(dialog, free);
    };
}

const TArm FreeOnCreated = [](TRurTaskDialog& d, const TFreeDialog& free) {
    d.SetOnDialogCreated([&free](TObject*) { free(); });
};
const TArm FreeOnButtonClick = [](TRurTaskDialog& d, const TFreeDialog& free) {
    d.SetOnDialogButtonClick([&free](TObject*, int) { free(); });
};
const TArm FreeOnClose = [](TRurTaskDialog& d, const TFreeDialog& free) {
    d.SetOnDialogClose([&free](TObject*, bool&) { free(); });
};
const TArm FreeOnRadioClick = [](TRurTaskDialog& d, const TFreeDialog& free) {
    d.SetOnDialogRadioClick([&free](TObject*, int) { free(); });
};
const TArm FreeOnVerifyClick = [](TRurTaskDialog& d, const TFreeDialog& free) {
    d.SetOnDialogVerifyClick([&free](TObject*, bool) { free(); });
};
const TArm FreeOnHyperlinkClick = [](TRurTaskDialog& d, const TFreeDialog& free) {
    d.SetOnDialogHyperlinkClick([&free](TObject*, const String&) { free(); });
};
const TArm FreeOnTimer = Timed({doTimer}, [](TRurTaskDialog& d, const TFreeDialog& free) {
    d.SetOnDialogTimer([&free](TObject*) { free(); });
});
const TArm FreeOnProgress = Timed({doProgressBar}, [](TRurTaskDialog& d, const TFreeDialog& free) {
    d.SetOnDialogProgress([&free](TObject*, int& position, TTaskDialogProgressState& state) {
        position = 50;
        state = psNormal;
        free();
    });
});
const TArm FreeOnAutoClose = [](TRurTaskDialog& d, const TFreeDialog& free) {
    d.SetAutoClose(true);
    d.SetAutoCloseTimeOut(100);
    d.SetOnAutoClose([&free](TObject*) { free(); });
};

// The application's help handler frees the dialog that asked for the topic; the handler the
// application had comes back at the end of the scope.
class TApplicationHelpKept {
public:
    TApplicationHelpKept() : FPrevious(Application->OnHelp()) {}
    ~TApplicationHelpKept() { Application->SetOnHelp(FPrevious); }
    TApplicationHelpKept(const TApplicationHelpKept&) = delete;
    TApplicationHelpKept& operator=(const TApplicationHelpKept&) = delete;

private:
    THelpEvent FPrevious;
};

const TArm FreeOnHelp = [](TRurTaskDialog& d, const TFreeDialog& free) {
    d.SetHelpContext(7);
    Application->SetOnHelp([&free](int, bool&) { free(); });
};

HRESULT PlayNotification(const TASKDIALOGCONFIG& c, UINT notification, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return c.pfCallback(nullptr, notification, wParam, lParam, c.lpCallbackData);
}

} // namespace

TEST(TaskDialogLifetime, AHandlerFreesTheDialogOnItsForm)
{
    TApplicationHelpKept help;
    auto form = [](HWND wnd) { return TTaskDialogAnswerer::FormOf(wnd); };
    auto press = [](int id) { return [id](HWND wnd) { TaskDialogActions::PressButton(wnd, id); }; };
    RunFreeingCases(
        nndAlways,
        {
            {"created", FreeOnCreated, nullptr, IDCANCEL},
            {"custom button", FreeOnButtonClick, press(TaskDialogFirstCustomButton), TaskDialogFirstCustomButton},
            {"common button", FreeOnButtonClick, press(IDOK), IDOK},
            {"close asked", FreeOnClose, press(IDOK), IDOK},
            {"radio button", FreeOnRadioClick, [&](HWND w) { ClickAt(form(w)->RadioList()[1]); }, IDCANCEL},
            {"verification", FreeOnVerifyClick, [&](HWND w) { ClickAt(form(w)->VerificationCheck()); },
             IDCANCEL},
            {"link",
             FreeOnHyperlinkClick,
             [&](HWND w) {
                 const TRect r = form(w)->ContentRect();
                 const LPARAM at = MAKELPARAM(r.Left + 5, r.Top + 6);
                 PostMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, at);
                 PostMessageW(w, WM_LBUTTONUP, 0, at);
             },
             IDCANCEL},
            {"timer", FreeOnTimer, nullptr, IDCANCEL},
            {"progress", FreeOnProgress, nullptr, IDCANCEL},
            {"auto close", FreeOnAutoClose, nullptr, IDCANCEL},
            {"help",
             FreeOnHelp,
             [](HWND) {
                 PostMessageW(GetFocus(), WM_KEYDOWN, VK_F1, 0x003B0001);
                 PostMessageW(GetFocus(), WM_KEYUP, VK_F1, static_cast<LPARAM>(0xC03B0001));
             },
             IDCANCEL},
        });
}

// The input dialog's validation is its last handler before the form closes.
TEST(TaskDialogLifetime, TheValidationHandlerFreesTheInputDialog)
{
    TGuardHeap guard;
    auto* dialog = new TRurInputTaskDialog(nullptr);
    dialog->SetCommonButtons({cbOK, cbCancel});
    dialog->SetOnValidateInputText([&dialog](TObject*, String&, int, int, bool& valid) {
        valid = false;
        delete std::exchange(dialog, nullptr);
    });
    TTaskDialogAnswerer answerer([](HWND wnd) { TaskDialogActions::PressButton(wnd, IDOK); });
    EXPECT_EQ(dialog->Execute(), IDOK);
    EXPECT_EQ(dialog, nullptr);
}

// Handlers raised while the form is still being built free the dialog, or the form owning the
// dialog and its form: the build ends there, nothing is shown, Execute answers cancelled, nothing
// freed is touched, and a custom input control the form had borrowed is back home.
TEST(TaskDialogLifetime, AHandlerFreesTheDialogWhileItsFormIsBuilt)
{
    using TMake =
        std::function<TCustomRurTaskDialog*(TComponent& owner, TWinControl& input, const TFreeDialog& free)>;
    const struct {
        const char* Name;
        TMake Make;
    } cases[] = {
        {"common button made",
         [](TComponent& owner, TWinControl&, const TFreeDialog& free) {
             auto* d = new TRurTaskDialogEx(&owner);
             d->SetCommonButtons({cbOK, cbCancel});
             d->SetOnButtonCreated([&free](TObject*, TRurGlowButton*) { free(); });
             return d;
         }},
        {"custom button made",
         [](TComponent& owner, TWinControl&, const TFreeDialog& free) {
             auto* d = new TRurTaskDialogEx(&owner);
             d->CustomButtons()->Add(u"Go");
             d->SetOnButtonCreated([&free](TObject*, TRurGlowButton*) { free(); });
             return d;
         }},
        {"verification checked",
         [](TComponent& owner, TWinControl&, const TFreeDialog& free) {
             auto* d = new TRurTaskDialog(&owner);
             d->SetVerificationText(u"Remember");
             d->SetOptions({doVerifyChecked});
             d->SetOnDialogVerifyClick([&free](TObject*, bool) { free(); });
             return d;
         }},
        {"input text set",
         [](TComponent& owner, TWinControl& input, const TFreeDialog& free) {
             auto* d = new TRurInputTaskDialog(&owner);
             d->SetInputType(itCustom);
             d->SetInputControl(&input);
             d->SetOnDialogInputSetText([&free](TObject*, const String&) { free(); });
             return d;
         }},
    };
    for (const auto& c : cases)
        for (const bool ownerFreed : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (ownerFreed ? ", its owner form freed" : ", the dialog freed"));
            TGuardHeap guard;
            TForm home(nullptr);
            auto* input = new TEdit(&home);
            input->SetParent(&home);
            auto* owner = new TForm(nullptr);
            TCustomRurTaskDialog* dialog = nullptr;
            const TFreeDialog free = [&] {
                if (ownerFreed)
                    delete std::exchange(owner, nullptr);
                else
                    delete dialog;
                dialog = nullptr;
            };
            dialog = c.Make(*owner, *input, free);
            dialog->SetNonNativeDialog(nndAlways);
            TTaskDialogAnswerer answerer([](HWND wnd) { TaskDialogActions::PressButton(wnd, IDCANCEL); });
            EXPECT_EQ(dialog->Execute(), IDCANCEL);
            EXPECT_EQ(dialog, nullptr);
            EXPECT_FALSE(answerer.Answered);
            EXPECT_EQ(input->Parent(), &home);
            delete dialog;
            delete owner;
        }
}

// A handler of a button's making may free the button it is given: the dialog goes without it.
TEST(TaskDialogLifetime, AButtonFreedByTheHandlerOfItsMakingIsLeftOut)
{
    TGuardHeap guard;
    TRurTaskDialogEx dialog(nullptr);
    dialog.SetNonNativeDialog(nndAlways);
    dialog.SetCommonButtons({cbOK, cbCancel});
    dialog.CustomButtons()->Add(u"Go");
    dialog.CustomButtons()->Add(u"Stay");
    int made = 0;
    // The first common and the first custom button go.
    dialog.SetOnButtonCreated([&made](TObject*, TRurGlowButton* button) {
        if (made++ % 2 == 0)
            delete button;
    });
    size_t common = 0, custom = 0;
    TTaskDialogAnswerer answerer([&](HWND wnd) {
        common = TTaskDialogAnswerer::FormOf(wnd)->CommonButtonList().size();
        custom = TTaskDialogAnswerer::FormOf(wnd)->CustomButtonList().size();
        TaskDialogActions::PressButton(wnd, IDCANCEL);
    });
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    EXPECT_EQ(common, 1u);
    EXPECT_EQ(custom, 1u);
}

// A custom button freed by the handler of its making leaves the others their identifiers: the one
// after it answers 101 to the click handler as to Execute, is found by 101 and, asked for as the
// default, takes the focus rather than the one after it.
TEST(TaskDialogLifetime, ACustomButtonFreedWhenMadeLeavesTheOthersTheirIdentifiers)
{
    TGuardHeap guard;
    TRurTaskDialogEx dialog(nullptr);
    dialog.SetNonNativeDialog(nndAlways);
    dialog.CustomButtons()->Add(u"Go");
    dialog.CustomButtons()->Add(u"Stay");
    dialog.CustomButtons()->Add(u"Last");
    dialog.SetDefaultButton(101);
    bool first = true;
    dialog.SetOnButtonCreated([&first](TObject*, TRurGlowButton* button) {
        if (std::exchange(first, false))
            delete button;
    });
    std::vector<int> clicked;
    dialog.SetOnDialogButtonClick([&clicked](TObject*, int id) { clicked.push_back(id); });
    TWinControl *stay = nullptr, *found = nullptr, *focused = nullptr;
    TTaskDialogAnswerer answerer([&](HWND wnd) {
        TRurMessageForm* form = TTaskDialogAnswerer::FormOf(wnd);
        ASSERT_EQ(form->CustomButtonList().size(), 2u);
        stay = form->CustomButtonList().front();
        found = form->FindButton(101);
        focused = form->ActiveControl();
        TaskDialogActions::ClickButton(stay);
    });
    EXPECT_EQ(dialog.Execute(), 101);
    EXPECT_EQ(clicked, std::vector<int>{101});
    EXPECT_EQ(found, stay);
    EXPECT_EQ(focused, stay);
}

// A custom input control goes back to its parent, hidden, however its dialog was freed on the way
// out.
TEST(TaskDialogLifetime, ACustomInputGoesHomeWhenItsDialogIsFreedWhileClosing)
{
    const struct {
        const char* Name;
        std::function<void(TRurInputTaskDialog& dialog, const TFreeDialog& free)> Arm;
    } cases[] = {
        {"button", [](TRurInputTaskDialog& d, const TFreeDialog& free) {
             d.SetOnDialogButtonClick([&free](TObject*, int) { free(); });
         }},
        {"input text read", [](TRurInputTaskDialog& d, const TFreeDialog& free) {
             d.SetOnDialogInputGetText([&free](TObject*, String&) { free(); });
         }},
        {"validation", [](TRurInputTaskDialog& d, const TFreeDialog& free) {
             d.SetOnValidateInputText([&free](TObject*, String&, int, int, bool&) { free(); });
         }},
        {"close asked", [](TRurInputTaskDialog& d, const TFreeDialog& free) {
             d.SetOnDialogClose([&free](TObject*, bool&) { free(); });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TGuardHeap guard;
        TForm home(nullptr);
        auto* input = new TEdit(&home);
        input->SetParent(&home);
        auto* dialog = new TRurInputTaskDialog(nullptr);
        dialog->SetInputType(itCustom);
        dialog->SetInputControl(input);
        dialog->SetCommonButtons({cbOK, cbCancel});
        const TFreeDialog free = [&dialog] { delete std::exchange(dialog, nullptr); };
        c.Arm(*dialog, free);
        TTaskDialogAnswerer answerer([](HWND wnd) { TaskDialogActions::PressButton(wnd, IDOK); });
        EXPECT_EQ(dialog->Execute(), IDOK);
        EXPECT_EQ(dialog, nullptr);
        EXPECT_EQ(input->Parent(), &home);
        EXPECT_FALSE(input->Visible());
        delete dialog;
    }
}

// A handler that frees the form owning the dialog frees the dialog and its form with it, inside the
// form's modal loop: the loop ends, Execute answers cancelled (or the button whose closing was
// under way), and nothing freed is touched.
TEST(TaskDialogLifetime, AHandlerFreesTheOwnerFormOfTheDialog)
{
    const struct {
        const char* Name;
        TArm Arm;
        std::function<void(HWND dialog)> Act;
        int Expected;
    } cases[] = {
        {"created", FreeOnCreated, nullptr, IDCANCEL},
        {"button", FreeOnButtonClick,
         [](HWND w) { TaskDialogActions::PressButton(w, TaskDialogFirstCustomButton); }, IDCANCEL},
        {"timer", FreeOnTimer, nullptr, IDCANCEL},
        {"progress", FreeOnProgress, nullptr, IDCANCEL},
        {"close asked", FreeOnClose, [](HWND w) { TaskDialogActions::PressButton(w, IDOK); }, IDOK},
        {"form mouse down",
         [](TRurTaskDialog& d, const TFreeDialog& free) {
             d.SetOnDialogCreated([&d, &free](TObject*) {
                 d.DialogForm()->SetOnMouseDown(
                     [&free](TObject*, TMouseButton, TShiftState, int, int) { free(); });
             });
         },
         [](HWND w) {
             PostMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
             PostMessageW(w, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
         },
         IDCANCEL},
        {"form key down",
         [](TRurTaskDialog& d, const TFreeDialog& free) {
             d.SetOnDialogCreated([&d, &free](TObject*) {
                 d.DialogForm()->SetOnKeyDown([&free](TObject*, Word&, TShiftState) { free(); });
             });
         },
         [](HWND w) {
             PostMessageW(w, WM_KEYDOWN, VK_F1, 0x003B0001);
             PostMessageW(w, WM_KEYUP, VK_F1, static_cast<LPARAM>(0xC03B0001));
         },
         IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TGuardHeap guard;
        auto* home = new TForm(nullptr);
        auto* dialog = new TRurTaskDialog(home);
        dialog->SetNonNativeDialog(nndAlways);
        dialog->CustomButtons()->Add(u"Go");
        dialog->SetCommonButtons({cbOK, cbCancel});
        const TFreeDialog free = [&home] { delete std::exchange(home, nullptr); };
        c.Arm(*dialog, free);
        TTaskDialogAnswerer answerer([&c](HWND wnd) {
            if (c.Act)
                c.Act(wnd);
        });
        EXPECT_EQ(dialog->Execute(), c.Expected);
        EXPECT_EQ(home, nullptr);
        delete home;
    }
}

// The system's own dialog under Wine closes once its component is gone.
TEST(TaskDialogLifetime, AHandlerFreesTheDialogOnTheSystemDialog)
{
    TNativeTaskDialogOffered offered;
    RunFreeingCases(
        nndAuto, {
                     {"created", FreeOnCreated, nullptr, IDCANCEL},
                     {"button", FreeOnButtonClick, [](HWND w) { TaskDialogActions::PressButton(w, 100); }, 100},
                     {"timer", FreeOnTimer, nullptr, IDCANCEL},
                 });
}

// Every notification of the system's dialog, played through its callback: after the handler that
// frees the component, later notifications (a tick, a click) touch nothing of it, and the
// dialog's answer still reaches the caller.
TEST(TaskDialogLifetime, NotificationsAfterTheComponentIsGoneTouchNothing)
{
    struct {
        const char* Name;
        TArm Arm;
        UINT Notification;
        WPARAM WParam;
        LPARAM LParam = 0;
    } cases[] = {
        {"created", FreeOnCreated, TDN_CREATED, 0},
        {"button", FreeOnButtonClick, TDN_BUTTON_CLICKED, 100},
        {"close asked", FreeOnClose, TDN_BUTTON_CLICKED, IDOK},
        {"radio button", FreeOnRadioClick, TDN_RADIO_BUTTON_CLICKED, 201},
        {"verification", FreeOnVerifyClick, TDN_VERIFICATION_CLICKED, 1},
        {"link", FreeOnHyperlinkClick, TDN_HYPERLINK_CLICKED, 0, LParamOf(L"https://example.com/")},
        {"help", FreeOnHelp, TDN_HELP, 0},
        {"timer", FreeOnTimer, TDN_TIMER, 0},
        {"progress", FreeOnProgress, TDN_TIMER, 0},
        {"auto close", FreeOnAutoClose, TDN_TIMER, 0},
    };
    TApplicationHelpKept help;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TGuardHeap guard;
        TRurTaskDialog* dialog = NewDescribedDialog(nndAuto);
        const TFreeDialog free = [&dialog] { delete std::exchange(dialog, nullptr); };
        c.Arm(*dialog, free);
        std::vector<HRESULT> answers;
        TTaskDialogRecorder recorder(101, [&](const TASKDIALOGCONFIG& config) {
            answers.push_back(PlayNotification(config, c.Notification, c.WParam, c.LParam));
            answers.push_back(PlayNotification(config, TDN_TIMER));
            answers.push_back(PlayNotification(config, TDN_BUTTON_CLICKED, IDCANCEL));
        });
        EXPECT_EQ(dialog->Execute(), 101);
        EXPECT_EQ(dialog, nullptr);
        EXPECT_EQ(answers, (std::vector<HRESULT>{S_OK, S_OK, S_OK}));
    }
}

// The owner form also held the custom input control the dialog's form had borrowed: both go with
// it, and the form hands nothing back to a parent on its way out.
TEST(TaskDialogLifetime, AnOwnerFormFreedWithTheInputItLentIsLeftAlone)
{
    TGuardHeap guard;
    auto* home = new TForm(nullptr);
    auto* input = new TEdit(home);
    input->SetParent(home);
    auto* dialog = new TRurInputTaskDialog(home);
    dialog->SetInputType(itCustom);
    dialog->SetInputControl(input);
    dialog->SetCommonButtons({cbOK});
    dialog->SetOnDialogButtonClick([&home](TObject*, int) { delete std::exchange(home, nullptr); });
    TTaskDialogAnswerer answerer([](HWND wnd) { TaskDialogActions::PressButton(wnd, IDOK); });
    EXPECT_EQ(dialog->Execute(), IDCANCEL);
    EXPECT_EQ(home, nullptr);
}

// A command link runs handlers before its own handling ends: the focus it takes on entering runs
// the exit handler of the control that had it, and a key press runs its key handler before it clicks.
TEST(TaskDialogLifetime, ACommandLinkFreedByAHandlerItRunsIsNotTouched)
{
    using TFree = std::function<void()>;
    const struct {
        const char* Way;
        std::function<void(TEdit& edit, TTaskDialogButton& link, const TFree& free)> Arm;
        std::function<void(TTaskDialogButton& link)> Act;
    } cases[] = {
        {"the focus on entering",
         [](TEdit& edit, TTaskDialogButton& link, const TFree& free) {
             link.SetAutoFocus(true);
             edit.SetOnExit([&free](TObject*) { free(); });
         },
         [](TTaskDialogButton& link) { link.Perform(CM_MOUSEENTER, 0, 0); }},
        {"the key press",
         [](TEdit&, TTaskDialogButton& link, const TFree& free) {
             link.SetOnKeyPress([&free](TObject*, Char&) { free(); });
         },
         [](TTaskDialogButton& link) { link.Perform(WM_CHAR, VK_SPACE, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Way);
        TGuardHeap guard;
        auto* form = new TForm(nullptr);
        form->SetBounds(100, 100, 300, 160);
        auto* edit = new TEdit(form);
        edit->SetParent(form);
        auto* link = new TTaskDialogButton(form);
        link->SetParent(form);
        link->SetBounds(20, 40, 200, 40);
        int clicks = 0;
        link->SetOnClick([&clicks](TObject*) { ++clicks; });
        const TFree free = [&form] { delete std::exchange(form, nullptr); };
        c.Arm(*edit, *link, free);
        ASSERT_TRUE(ShowActive(form));
        edit->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == edit; }));
        c.Act(*link);
        EXPECT_EQ(form, nullptr);
        EXPECT_EQ(clicks, 0);
        delete form;
    }
}
