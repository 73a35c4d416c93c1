// The input dialog: each kind of input control takes the value in and gives it back, validation
// may keep the form open, and a control of the application's own is lent to the form.
#include <gtest/gtest.h>

#include "DateUtils.h"
#include "PlatformFacts.h"
#include "GuiTestSupport.h"
#include "TaskDialogAnswerer.h"
#include "TaskDialogRecorder.h"
#include "TaskDialogSteps.h"

namespace {

// Serves as a whole step by itself where a test has nothing to read, or as the last call inside a
// longer step, since controls must be read before the press may close the form.
void PressOk(TRurMessageForm& form) { TaskDialogActions::PressButton(form.Handle(), IDOK); }

} // namespace

// Each row runs a fresh dialog with one step: read the control as the form filled it, change it,
// press OK. What the step saw is kept in locals and compared once RunSteps has returned, next to
// the text the dialog then holds.
TEST(InputTaskDialogTest, EachKindTakesTheValueInAndGivesItBack)
{
    const TDateTime day = EncodeDate(2024, 3, 15);
    // Given goes in before the form is shown, Change plays the user, and Expected is InputText
    // after OK. The memo row expects a line break more than was set, because a memo's text comes
    // back as lines that each end in one: a, b gives "a\r\nb\r\n".
    struct {
        const char* Name;
        TInputType Type;
        String Given;
        std::function<void(TRurMessageForm&)> Change;
        String Expected;
    } cases[] = {
        {"edit", itEdit, u"first", [](TRurMessageForm& f) { f.InputEdit()->SetText(u"typed"); }, u"typed"},
        {"password", itPassword, u"", [](TRurMessageForm& f) { f.InputEdit()->SetText(u"secret"); }, u"secret"},
        {"memo", itMemo, u"one", [](TRurMessageForm& f) { f.InputMemo()->Lines()->SetText(u"a\r\nb"); }, u"a\r\nb\r\n"},
        {"combo edit", itComboEdit, u"", [](TRurMessageForm& f) { f.InputCombo()->SetText(u"free text"); }, u"free text"},
        {"combo list", itComboList, u"green", [](TRurMessageForm& f) { f.InputCombo()->SetItemIndex(2); }, u"blue"},
        {"date", itDate, u"", [](TRurMessageForm&) {}, DateToStr(EncodeDate(2024, 3, 15))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TRurInputTaskDialog dialog(nullptr);
        dialog.SetInputType(c.Type);
        dialog.SetInputText(c.Given);
        // Set for every kind, though just the combo kinds use it. The order matters to the combo
        // list row: green has index 1, which is looked for on showing, and Change then picks index
        // 2, blue.
        dialog.InputItems()->SetText(u"red\r\ngreen\r\nblue");
        dialog.SetCommonButtons({cbOK, cbCancel});
        // The date row leaves its text empty and gives its value here, so the picker is filled
        // from the date and not from a parsed text.
        if (c.Type == itDate)
            dialog.SetInputDateTime(day);
        bool shownAsGiven = false;
        // Stays 0 for the kinds without an edit, so the comparison after the run holds for them
        // too; a plain edit also answers 0, as it masks nothing.
        Char passwordChar = 0;
        EXPECT_EQ(RunSteps(dialog, {[&](TRurMessageForm& form) {
                               // The branches tell the kinds apart by which accessor is not null.
                               // Edit and password share this one, as both are shown through
                               // InputEdit.
                               if (form.InputEdit()) {
                                   shownAsGiven = form.InputEdit()->Text() == c.Given;
                                   passwordChar = static_cast<Char>(
                                       SendMessageW(form.InputEdit()->Handle(), EM_GETPASSWORDCHAR, 0, 0));
                               } else if (c.Type == itComboList) {
                                   shownAsGiven = form.InputCombo()->ItemIndex() == 1; // the item equal to the text
                               } else if (form.InputDate()) {
                                   shownAsGiven = form.InputDate()->Date() == day;
                               } else {
                                   // Memo and combo edit arrive here, so for them the run checks
                                   // the text given back and not the text shown at first.
                                   shownAsGiven = true;
                               }
                               c.Change(form);
                               PressOk(form);
                           }}).Result,
                  IDOK);
        EXPECT_TRUE(shownAsGiven);
        EXPECT_EQ(dialog.InputText(), c.Expected);
        EXPECT_EQ(passwordChar, c.Type == itPassword ? u'*' : Char(0));
        if (c.Type == itComboList) {
            EXPECT_EQ(dialog.InputItemIndex(), 2);
        }
    }
}

// The form gives back the value of the control it shows, whatever InputType says by its closing.
TEST(InputTaskDialogTest, AKindChangedWhileShownGivesBackTheShownControlsValue)
{
    // Each pair changes to a kind with a different control, so a dialog that went by the new kind
    // would look for a control this form never made.
    const struct {
        TInputType Shown, Changed;
        std::function<void(TRurMessageForm&)> Type;
    } cases[] = {
        {itEdit, itMemo, [](TRurMessageForm& f) { f.InputEdit()->SetText(u"typed"); }},
        {itComboEdit, itDate, [](TRurMessageForm& f) { f.InputCombo()->SetText(u"typed"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Shown));
        TRurInputTaskDialog dialog(nullptr);
        dialog.SetInputType(c.Shown);
        dialog.SetCommonButtons({cbOK});
        // The order is the point: the text goes in first, the kind changes while the form is still
        // up, and the value is collected afterwards, at closing. Close is used in place of a
        // button, so the text must come back without OK being pressed.
        RunSteps(dialog, {[&](TRurMessageForm& form) {
                     c.Type(form);
                     dialog.SetInputType(c.Changed);
                     form.Close();
                 }});
        EXPECT_EQ(dialog.InputText(), u"typed");
    }
}

// What the user types stops at InputMaxLength in every kind of text input.
TEST(InputTaskDialogTest, TypedTextStopsAtTheMaximumLength)
{
    // TypedInto answers the window that receives the characters, which for a combo box is not the
    // control's own handle.
    struct {
        const char* Name;
        TInputType Type;
        String Expected;
        std::function<HWND(TRurMessageForm&)> TypedInto;
    } cases[] = {
        {"edit", itEdit, u"abc", [](TRurMessageForm& f) { return f.InputEdit()->Handle(); }},
        {"memo", itMemo, u"abc\r\n", [](TRurMessageForm& f) { return f.InputMemo()->Handle(); }},
        {"combo edit", itComboEdit, u"abc",
         [](TRurMessageForm& f) {
             // The editable part of a combo box is a child window of its own, and hwndItem is its
             // handle. The call fails unless cbSize is filled in beforehand.
             COMBOBOXINFO info{};
             info.cbSize = sizeof(info);
             GetComboBoxInfo(f.InputCombo()->Handle(), &info);
             return info.hwndItem;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TRurInputTaskDialog dialog(nullptr);
        dialog.SetInputType(c.Type);
        dialog.SetInputMaxLength(3);
        dialog.SetCommonButtons({cbOK});
        EXPECT_EQ(RunSteps(dialog, {[&](TRurMessageForm& form) {
                               const HWND typed = c.TypedInto(form);
                               // Characters are sent one at a time as WM_CHAR because an edit's
                               // limit holds back typing, not text set by the program. With a
                               // limit of 3, a, b and c go in while d and e are dropped; the memo
                               // then adds its line break to give "abc\r\n".
                               for (Char ch : String(u"abcde"))
                                   SendMessageW(typed, WM_CHAR, ch, 1);
                               PressOk(form);
                           }}).Result,
                  IDOK);
        EXPECT_EQ(dialog.InputText(), c.Expected);
    }
}

// Refused without a new value or a text: the form stays open without a tip; refused with a new
// value: the control shows it. A value that is no date leaves the picker as it was.
TEST(InputTaskDialogTest, ValidationKeepsTheFormOpen)
{
    // The handler is asked three times, once for each press. Ask 1 refuses and leaves "bad", ask 2
    // refuses and puts in "fixed", ask 3 accepts what the control then holds.
    TRurInputTaskDialog dialog(nullptr);
    dialog.SetCommonButtons({cbOK});
    dialog.SetInputText(u"bad");
    // An arbitrary number that the dialog must hand to the handler unchanged at each ask, along
    // with the result of the button pressed.
    dialog.SetValidateData(77);
    int asks = 0;
    std::vector<int> data, results;
    dialog.SetOnValidateInputText([&](TObject*, String& value, int validateData, int modalResult, bool& valid) {
        data.push_back(validateData);
        results.push_back(modalResult);
        ++asks;
        valid = asks == 3;
        if (asks == 2)
            value = u"fixed";
    });
    String shownAfterSecond;
    // Steps two and three can run only if the refusal before them left the form open, which is why
    // StepsRun is compared with 3 as well. The last step reads the edit before pressing, so it
    // sees the correction made at ask 2.
    const TStepRun run = RunSteps(dialog, {PressOk, PressOk, [&](TRurMessageForm& form) {
                                               shownAfterSecond = form.InputEdit()->Text();
                                               PressOk(form);
                                           }});
    EXPECT_EQ(run.Result, IDOK);
    EXPECT_EQ(run.StepsRun, 3u);
    EXPECT_EQ(shownAfterSecond, u"fixed");
    EXPECT_EQ(dialog.InputText(), u"fixed");
    EXPECT_EQ(data, (std::vector<int>{77, 77, 77}));
    EXPECT_EQ(results, (std::vector<int>{IDOK, IDOK, IDOK}));

    TRurInputTaskDialog date(nullptr);
    date.SetInputType(itDate);
    date.SetCommonButtons({cbOK});
    date.SetInvalidEntryText(u"Not a date");
    int dateAsks = 0;
    date.SetOnValidateInputText([&](TObject*, String& value, int, int, bool& valid) {
        // Refuses the first ask and accepts the second. The text put in is no date both times, and
        // the steps compare the picker just before the first press with the picker after the
        // refusal.
        valid = ++dateAsks > 1;
        value = u"no date at all";
    });
    TDateTime before = 0, after = 0;
    EXPECT_EQ(RunSteps(date, {[&](TRurMessageForm& form) {
                                  before = form.InputDate()->DateTime();
                                  PressOk(form);
                              },
                              [&](TRurMessageForm& form) {
                                  after = form.InputDate()->DateTime();
                                  PressOk(form);
                              }}).Result,
              IDOK);
    EXPECT_EQ(after, before);
}

// A validation handler that refuses the picked date or time and gives a corrected one: the picker
// shows the correction, and closing then answers it.
TEST(InputTaskDialogTest, ARefusedDateOrTimeShowsTheCorrectionInThePicker)
{
    // Text is what the handler writes and what must come back. It is made by DateToStr or
    // TimeToStr and not written out, so the test holds under whatever date and time format is set.
    const struct {
        const char* Name;
        TInputType Type;
        TDateTime Corrected;
        String Text;
    } cases[] = {
        {"date", itDate, EncodeDate(2021, 6, 9), DateToStr(EncodeDate(2021, 6, 9))},
        {"time", itTime, EncodeTime(7, 45, 0, 0), TimeToStr(EncodeTime(7, 45, 0, 0))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TRurInputTaskDialog dialog(nullptr);
        dialog.SetInputType(c.Type);
        // A TDateTime counts days in its whole part and the time of day in its fraction, so the
        // sum carries both: 13:05 adds 785/1440, about 0.545. One value thus serves the date row
        // and the time row.
        dialog.SetInputDateTime(EncodeDate(2024, 3, 15) + EncodeTime(13, 5, 0, 0));
        dialog.SetCommonButtons({cbOK});
        int asks = 0;
        dialog.SetOnValidateInputText([&](TObject*, String& value, int, int, bool& valid) {
            valid = ++asks > 1;
            if (!valid)
                value = c.Text;
        });
        String shown;
        EXPECT_EQ(RunSteps(dialog, {PressOk,
                                    [&](TRurMessageForm& form) {
                                        const TDateTime picked = form.InputDate()->DateTime();
                                        // Formats just the part that the row's kind is about, as
                                        // the picker's DateTime holds a date and a time together.
                                        shown = c.Type == itDate ? DateToStr(picked) : TimeToStr(picked);
                                        PressOk(form);
                                    }})
                      .Result,
                  IDOK);
        EXPECT_EQ(shown, c.Text);
        EXPECT_EQ(dialog.InputText(), c.Text);
    }
}

// A custom kind without a control is refused by an exception from Execute. With a control, the
// form borrows it: the control moves to another parent while the form is up, and is back with its
// old parent, hidden, afterwards.
TEST(InputTaskDialogTest, CustomControlIsLentToTheForm)
{
    TRurInputTaskDialog missing(nullptr);
    missing.SetInputType(itCustom);
    EXPECT_THROW(missing.Execute(), Exception);

    TForm home(nullptr);
    // Owned by home and not by the dialog, so home frees it. Home is declared before the dialog
    // that borrows the control and therefore outlives it.
    auto* control = new TEdit(&home);
    control->SetParent(&home);
    TRurInputTaskDialog dialog(nullptr);
    dialog.SetInputType(itCustom);
    dialog.SetInputControl(control);
    dialog.SetInputText(u"given");
    dialog.SetCommonButtons({cbOK});
    // The control still holds "given" at closing, so getting this other text back shows that the
    // event's answer decides what InputText becomes.
    dialog.SetOnDialogInputGetText([](TObject*, String& text) { text = u"from the event"; });
    TWinControl* parentMeanwhile = nullptr;
    String textMeanwhile;
    RunSteps(dialog, {[&](TRurMessageForm& form) {
                 parentMeanwhile = control->Parent();
                 textMeanwhile = control->Text();
                 EXPECT_EQ(FocusedControl(), control);
                 PressOk(form);
             }});
    EXPECT_NE(parentMeanwhile, &home);
    EXPECT_EQ(textMeanwhile, u"given");
    EXPECT_EQ(dialog.InputText(), u"from the event");
    EXPECT_EQ(control->Parent(), &home);
    // The control comes back hidden, so an application that wants it seen again on its own form
    // has to show it.
    EXPECT_FALSE(control->Visible());
}

// The input control takes the focus, unless a focus control is set (here an edit inside the
// application's own input panel); the input dialog is the kit's form also where the system offers
// its task dialog.
TEST(InputTaskDialogTest, FocusGoesToTheInputOrTheFocusControl)
{
    // Lives to the end of the test, so it covers both dialogs below.
    TNativeTaskDialogOffered offered;
    TRurInputTaskDialog plain(nullptr);
    plain.SetCommonButtons({cbOK});
    String focused;
    RunSteps(plain, {[&](TRurMessageForm& form) {
                 // The name is copied during the step, while the form is up. No focus at all reads
                 // as an empty name, which fails the comparison instead of following a null
                 // pointer.
                 focused = FocusedControl() ? FocusedControl()->Name() : u"";
                 PressOk(form);
             }});
    EXPECT_EQ(focused, u"TASKDLGEDIT");
    EXPECT_FALSE(plain.IsNative());

    TForm home(nullptr);
    auto* panel = new TPanel(&home);
    panel->SetParent(&home);
    panel->SetTabStop(false);
    // Comes before the second edit in the panel, so a form that simply took the panel's first edit
    // would put the focus here and miss the expected name.
    auto* first = new TEdit(&home);
    first->SetParent(panel);
    auto* second = new TEdit(&home);
    second->SetName(u"Second");
    second->SetParent(panel);
    second->SetTop(30);
    TRurInputTaskDialog dialog(nullptr);
    dialog.SetInputType(itCustom);
    dialog.SetInputControl(panel);
    dialog.SetFocusControl(second);
    dialog.SetCommonButtons({cbOK});
    RunSteps(dialog, {[&](TRurMessageForm& form) {
                 focused = FocusedControl() ? FocusedControl()->Name() : u"";
                 PressOk(form);
             }});
    EXPECT_EQ(focused, u"Second");
}

// A negative height is ignored and not clamped: after 80, setting -5 leaves 80. Assign carries the
// height and the WantReturns flag over to a copy, and a new dialog's defaults are checked at the
// end.
TEST(InputTaskDialogTest, MemoSettingsRefuseANegativeHeight)
{
    TInputMemoSettings settings;
    settings.SetHeight(80);
    settings.SetHeight(-5);
    EXPECT_EQ(settings.Height(), 80);
    TInputMemoSettings copy;
    settings.SetWantReturns(true);
    copy.Assign(&settings);
    EXPECT_EQ(copy.Height(), 80);
    EXPECT_TRUE(copy.WantReturns());
    TRurInputTaskDialog dialog(nullptr);
    EXPECT_EQ(dialog.InputType(), itEdit);
    EXPECT_EQ(dialog.InputDropDownCount(), 8);
    EXPECT_TRUE(dialog.Options().Contains(doHyperlinks));
}

namespace {
// Builds the input dialog's form without showing it.
class TBuiltInputDialog : public TRurInputTaskDialog {
    TAVIN_CLASS(TBuiltInputDialog, TRurInputTaskDialog)
public:
    using TRurInputTaskDialog::TRurInputTaskDialog;
    // Hands the form to the caller, who destroys it; the tests declare the dialog first, so the
    // form goes before the dialog that made it.
    std::unique_ptr<TRurMessageForm> Build() { return std::unique_ptr<TRurMessageForm>(CreateTaskDialogForm()); }
};
} // namespace

// Read right to left, the input control sits where the left-to-right one sits, mirrored: as far
// from the right edge as that one is from the left, and as wide.
TEST(InputTaskDialogTest, RightToLeftPlacesTheInputMirrored)
{
    // The reading direction belongs to the whole application, so it has to be put back or later
    // tests would run in the wrong one.
    const TBiDiMode saved = Application->BiDiMode();
    for (TInputType type : {itEdit, itComboEdit, itDate}) {
        SCOPED_TRACE(int(type));
        // Index 0 holds the left-to-right form and index 1 the right-to-left one.
        TRect placed[2];
        int clientWidth[2];
        for (int rtl = 0; rtl < 2; ++rtl) {
            Application->SetBiDiMode(rtl ? bdRightToLeft : bdLeftToRight);
            TBuiltInputDialog dialog(nullptr);
            dialog.SetInputType(type);
            dialog.SetContent(u"Content");
            dialog.SetCommonButtons({cbOK});
            std::unique_ptr<TRurMessageForm> form = dialog.Build();
            TWinControl* input = type == itEdit        ? static_cast<TWinControl*>(form->InputEdit())
                                 : type == itComboEdit ? static_cast<TWinControl*>(form->InputCombo())
                                                       : static_cast<TWinControl*>(form->InputDate());
            placed[rtl] = input->BoundsRect();
            clientWidth[rtl] = form->ClientWidth();
        }
        // Restored before the assertions, because a failed ASSERT returns from the test at once
        // and would skip it.
        Application->SetBiDiMode(saved);
        ASSERT_EQ(clientWidth[0], clientWidth[1]);
        // With a client width of 400 and an input from 50 to 250, the mirrored input runs from 150
        // to 350, and 400 - 350 gives the same 50. This means something only when both forms are
        // equally wide, hence the ASSERT above.
        EXPECT_EQ(clientWidth[1] - placed[1].Right, placed[0].Left);
        EXPECT_EQ(placed[1].Width(), placed[0].Width());
        // Two inputs squeezed to nothing would also be equally wide, so a least width is asked
        // for.
        EXPECT_GT(placed[1].Width(), 60);
    }
}

// Above 96 DPI the input control keeps clear of what follows it (here a radio button), with the
// content above it or without.
TEST(InputTaskDialogTest, TheInputKeepsClearOfWhatFollowsAtEveryResolution)
{
    for (int dpi : {96, 144, 192})
        for (TInputType type : {itEdit, itMemo, itComboList, itDate})
            for (bool content : {true, false}) {
                SCOPED_TRACE(testing::Message() << dpi << " DPI, kind " << int(type) << (content ? ", content" : ""));
                // The resolution has to be in place before the form is built, since the layout is
                // measured on the unshown form. The injection lasts for one pass of the loop.
                TPlatformFactsInjection facts;
                facts.Dpi = dpi;
                TInjectedPlatformFacts injected(facts);
                TBuiltInputDialog dialog(nullptr);
                dialog.SetInputType(type);
                dialog.SetInstruction(u"Instruction");
                if (content)
                    dialog.SetContent(u"Content");
                dialog.RadioButtons()->Add(u"Radio");
                dialog.SetCommonButtons({cbOK});
                std::unique_ptr<TRurMessageForm> form = dialog.Build();
                // Takes whichever input the form made, the picker being what is left when the
                // others are null. The casts give the branches one common type.
                TWinControl* input = form->InputEdit()    ? static_cast<TWinControl*>(form->InputEdit())
                                     : form->InputMemo()  ? static_cast<TWinControl*>(form->InputMemo())
                                     : form->InputCombo() ? static_cast<TWinControl*>(form->InputCombo())
                                                          : static_cast<TWinControl*>(form->InputDate());
                ASSERT_TRUE(input);
                ASSERT_EQ(form->RadioList().size(), 1u);
                // The input's bottom edge may touch the radio button's top but not pass it.
                EXPECT_LE(input->Top() + input->Height(), form->RadioList()[0]->Top());
            }
}
