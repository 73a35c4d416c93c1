// The input dialog: the control that asks for the value, placed under the content, its value copied
// back into the dialog, and the validation that may keep the form open with a balloon tip.
#include <algorithm>

#include "DateUtils.h"
#include "TaskDialog_Form.h"

// Runs one value through a dialog and back. Execute turns stored flags into options and shows the
// form, whose BuildInputControl creates or borrows one control and fills it from the dialog.
// StretchInputControl fits that control once the width is settled, and GetInputText copies its
// value back. ValidateInput judges the dialog's InputText, not the control, so GetInputText has to
// run first. The form's methods switch on FInputType, set once at build time, so they agree on
// which control exists.
TAVIN_PUBLISHED(TRurInputTaskDialog)
{
    TAVIN_PROPERTY(bool, AutoClose).Default(false);
    TAVIN_PROPERTY(int, AutoCloseTimeOut).Default(0);
    TAVIN_PROPERTY(bool, ApplicationIsParent).Default(false);
    TAVIN_PROPERTY(TStrings*, CustomButtons);
    TAVIN_PROPERTY(TIcon*, CustomIcon);
    TAVIN_PROPERTY(TCommonButtons, CommonButtons).Default(TCommonButtons{});
    TAVIN_PROPERTY(String, DateTimeFormat);
    TAVIN_PROPERTY(int, DefaultButton).Default(0);
    TAVIN_PROPERTY(TTaskDialogPosition, DialogPosition).Default(dpScreenCenter);
    TAVIN_PROPERTY(bool, ExpandedDefault).Default(false);
    TAVIN_PROPERTY(String, ExpandedText);
    TAVIN_PROPERTY(String, Footer);
    TAVIN_PROPERTY(TColor, FooterColor);
    TAVIN_PROPERTY(TTaskDialogFooterIcon, FooterIcon).Default(tfiBlank);
    TAVIN_PROPERTY(TColor, FooterTextColor);
    TAVIN_PROPERTY(TTaskDialogIcon, Icon).Default(tiBlank);
    TAVIN_PROPERTY(TWinControl*, InputControl);
    TAVIN_PROPERTY(TWinControl*, FocusControl);
    TAVIN_PROPERTY(int, InputDropDownCount).Default(8);
    TAVIN_PROPERTY(int, InputMaxLength).Default(0);
    TAVIN_PROPERTY(TInputType, InputType).Default(itEdit);
    TAVIN_PROPERTY(String, InputText);
    TAVIN_PROPERTY(TStrings*, InputItems);
    TAVIN_PROPERTY(TInputMemoSettings*, InputMemoSettings);
    TAVIN_PROPERTY(String, Instruction);
    TAVIN_PROPERTY(TColor, InstructionTextColor);
    TAVIN_PROPERTY(int, NonNativeMinFormWidth).Default(350);
    TAVIN_PROPERTY(String, Title);
    TAVIN_PROPERTY(String, Content);
    TAVIN_PROPERTY(String, ExpandControlText);
    TAVIN_PROPERTY(String, CollapsControlText);
    TAVIN_PROPERTY(String, VerificationText);
    TAVIN_PROPERTY(TNotifyEvent, OnAutoClose);
    TAVIN_PROPERTY(TNotifyEvent, OnDialogCreated);
    TAVIN_PROPERTY(TTaskDialogCloseEvent, OnDialogClose);
    TAVIN_PROPERTY(TTaskDialogButtonClickEvent, OnDialogButtonClick);
    TAVIN_PROPERTY(TTaskDialogVerifyClickEvent, OnDialogVerifyClick);
    TAVIN_PROPERTY(TInputSetTextEvent, OnDialogInputSetText);
    TAVIN_PROPERTY(TInputGetTextEvent, OnDialogInputGetText);
    TAVIN_PROPERTY(TTaskDialogHyperlinkClickEvent, OnDialogHyperlinkClick);
    TAVIN_PROPERTY(TValidateInputTextEvent, OnValidateInputText);
}

// The input type and drop-down count repeat the defaults published above; keep the two in step.
// With doHyperlinks on, the layout measures content and expanded text as HTML instead of plain
// text.
TRurInputTaskDialog::TRurInputTaskDialog(TComponent* owner) : TCustomRurTaskDialog(owner)
{
    SetInputType(itEdit);
    SetInputDropDownCount(8);
    SetOptions(Options() + TTaskDialogOptions{doHyperlinks});
}

int TRurInputTaskDialog::Execute()
{
    SetAutoCloseCounter(0);
    // Checked before the form is shown, because BuildInputControl places nothing, without
    // complaint, when the custom control is null.
    if (InputType() == itCustom && !InputControl())
        throw Exception(u"No custom input control assigned");
    // Each flag is either included or excluded, so one left over from an earlier run cannot
    // survive in the options.
    TTaskDialogOptions options = Options();
    if (FExpandedDefault)
        options.Include(doExpandedDefault);
    else
        options.Exclude(doExpandedDefault);
    if (VerifyResult())
        options.Include(doVerifyChecked);
    else
        options.Exclude(doVerifyChecked);
    SetOptions(options);
    return ShowTaskDialogForm(-1, -1);
}

namespace {

// The date or time a text gives; false when it gives none.
bool TryTextAsDateTime(const String& text, bool time, TDateTime& value)
{
    // Reads the same locale formats that DateToStr and TimeToStr write in GetInputText.
    // DateTimeFormat plays no part here; it affects only what the picker displays.
    return time ? TryStrToTime(text, value) : TryStrToDate(text, value);
}

// The window the balloon tip points at: the edit of an edit, of a combo box or of a picker.
HWND BalloonWindow(TWinControl* control)
{
    HWND wnd = control->Handle();
    if (dynamic_cast<TComboBox*>(control)) {
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        // Null on failure, which makes ValidateInput skip the tip.
        return GetComboBoxInfo(wnd, &info) ? info.hwndItem : nullptr;
    }
    if (dynamic_cast<TDateTimePicker*>(control)) {
        // Zeroed first, so a message that goes unanswered yields a null window and no tip.
        DATETIMEPICKERINFO info{};
        info.cbSize = sizeof(info);
        SendMessageW(wnd, DTM_GETDATETIMEPICKERINFO, 0, LParamOf(&info));
        return info.hwndEdit;
    }
    return wnd;
}

} // namespace

// Leaves y as it was: the layout reserves the room later through InputAllowance. Controls created
// here are owned by the form, while a custom one is only borrowed.
void TRurMessageForm::BuildInputControl(int x, int& y)
{
    TCustomRurTaskDialog& dialog = *FTaskDialog;
    FInputIndent = x;
    // The form keeps to the kind it built: the dialog's InputType may change while it is shown.
    FInputType = dialog.InputType();
    // A provisional top. PlaceContent moves the control below the measured content, but returns
    // early when the content is empty, and then this value stays.
    const int top = y + S(20);
    switch (FInputType) {
    case itEdit:
    case itPassword:
        FInputEdit = new TEdit(this);
        FInputEdit->SetName(u"TASKDLGEDIT");
        FInputEdit->SetParent(this);
        FInputEdit->SetTabStop(true);
        FInputEdit->SetText(dialog.InputText());
        FInputEdit->SetMaxLength(dialog.InputMaxLength());
        FInputEdit->SetPasswordChar(FInputType == itPassword ? u'*' : Char(0));
        FInputEdit->SetBounds(x, top, ClientWidth() - x, S(20));
        break;
    case itMemo:
        FInputMemo = new TMemo(this);
        FInputMemo->SetName(u"TASKDLGMEMO");
        FInputMemo->SetParent(this);
        FInputMemo->SetTabStop(true);
        FInputMemo->SetWantReturns(dialog.InputMemoSettings()->WantReturns());
        FInputMemo->SetMaxLength(dialog.InputMaxLength());
        FInputMemo->Lines()->SetText(dialog.InputText());
        // InputAllowance reads this height back from the memo and reserves 10 more.
        FInputMemo->SetBounds(x, top, ClientWidth() - x, dialog.InputMemoSettings()->Height());
        break;
    case itComboEdit:
    case itComboList:
        FInputCombo = new TComboBox(this);
        FInputCombo->SetName(u"TASKDLGCOMBO");
        FInputCombo->SetParent(this);
        FInputCombo->SetTabStop(true);
        if (FInputType == itComboList)
            FInputCombo->SetStyle(csDropDownList);
        FInputCombo->SetDropDownCount(dialog.InputDropDownCount());
        // The items go in before the selection, since an index can only pick an entry that is
        // already there.
        FInputCombo->Items()->Assign(dialog.InputItems());
        // An index of -1 or more is used as it is, -1 selecting nothing. Anything lower means the
        // text decides: with items A, B, C, index -2 and text B, IndexOf gives 1. A text not in
        // the list gives -1.
        if (FInputType == itComboList)
            FInputCombo->SetItemIndex(dialog.InputItemIndex() >= -1 ? dialog.InputItemIndex()
                                                                    : dialog.InputItems()->IndexOf(dialog.InputText()));
        else
            FInputCombo->SetText(dialog.InputText());
        FInputCombo->SetBounds(x, top, ClientWidth() - x, FInputCombo->Height());
        break;
    case itDate:
    case itTime: {
        FInputDate = new TDateTimePicker(this);
        FInputDate->SetName(u"TASKDLGDATE");
        FInputDate->SetParent(this);
        FInputDate->SetTabStop(true);
        const bool time = FInputType == itTime;
        FInputDate->SetKind(time ? dtkTime : dtkDate);
        // Zero counts as no value, and the text is tried instead. If that does not parse either,
        // the picker keeps the value it started with.
        TDateTime value = dialog.InputDateTime();
        if (value != 0 || TryTextAsDateTime(dialog.InputText(), time, value))
            FInputDate->SetDateTime(value);
        if (!dialog.DateTimeFormat().empty())
            FInputDate->SetFormat(dialog.DateTimeFormat());
        FInputDate->SetBounds(x, top, FInputDate->Width(), FInputDate->Height());
        break;
    }
    case itCustom:
        if (TWinControl* control = dialog.InputControl()) {
            // Read before SetParent below replaces it.
            FOldParent.Set(control->Parent());
            FLentInput.Set(control);
            control->SetParent(this);
            control->Show();
            // With a handler assigned, filling the control is left to it and InputText is not
            // written directly. The handler may end the dialog, in which case nothing more may be
            // touched here.
            if (!dialog.OnDialogInputSetText())
                control->SetText(dialog.InputText());
            else if (!DialogSurvives([&] { dialog.OnDialogInputSetText()(this, dialog.InputText()); }))
                return;
            control->SetBounds(x, top, control->Width(), control->Height());
            // Asks for the indent on both sides of the control. With x 60, a control 300 wide and
            // a client width of 320, 320 is less than 360, so FCalcWidth becomes at least 420.
            if (ClientWidth() < control->Width() + x)
                FCalcWidth = std::max(FCalcWidth, control->Width() + 2 * x);
        }
        break;
    case itNone:
        break;
    }
}

// Once the form's width is known the edit, memo and combo box span the client width from the
// indent to 15 pixels short of the far side; right to left the whole placement is mirrored.
void TRurMessageForm::StretchInputControl()
{
    const bool mirrored = UseRightToLeftAlignment();
    auto place = [&](TWinControl* control, bool stretch) {
        // With a client width of 400 and an indent of 60, a stretched control is 325 wide. It
        // starts at 60, or at 15 when mirrored, which keeps the indent on the right.
        const int width = stretch ? ClientWidth() - FInputIndent - 15 : control->Width();
        const int left = mirrored ? ClientWidth() - FInputIndent - width : FInputIndent;
        control->SetBounds(left, control->Top(), width, control->Height());
    };
    for (TWinControl* control : {static_cast<TWinControl*>(FInputEdit), static_cast<TWinControl*>(FInputMemo),
                                 static_cast<TWinControl*>(FInputCombo)})
        if (control)
            place(control, true);
    if (FInputCombo)
        FInputCombo->SetHeight(S(20));
    if (FInputDate)
        place(FInputDate, false);
    // Cut to the available room before placing, as the mirrored left edge would otherwise turn
    // negative. With a client width of 300 and an indent of 60, a 280 wide control shrinks to 240
    // and lands at 0.
    if (TWinControl* control = FLentInput.Get()) {
        if (control->Width() > ClientWidth() - FInputIndent)
            control->SetWidth(ClientWidth() - FInputIndent);
        place(control, false);
    }
}

// Null for itNone, and for itCustom when no borrowed control is held, so callers must test the
// result.
TWinControl* TRurMessageForm::InputKindControl() const
{
    switch (FInputType) {
    case itEdit:
    case itPassword:
        return FInputEdit;
    case itMemo:
        return FInputMemo;
    case itComboEdit:
    case itComboList:
        return FInputCombo;
    case itDate:
    case itTime:
        return FInputDate;
    case itCustom:
        return FLentInput.Get();
    case itNone:
        break;
    }
    return nullptr;
}

void TRurMessageForm::GetInputText()
{
    if (!FTaskDialog)
        return;
    TCustomRurTaskDialog& dialog = *FTaskDialog;
    switch (FInputType) {
    case itEdit:
    case itPassword:
        dialog.SetInputText(FInputEdit->Text());
        break;
    case itMemo:
        dialog.SetInputText(FInputMemo->Lines()->Text());
        break;
    case itComboEdit:
    case itComboList:
        // Both are stored because BuildInputControl prefers the index to the text when it fills a
        // combo list again.
        dialog.SetInputText(FInputCombo->Text());
        dialog.SetInputItemIndex(FInputCombo->ItemIndex());
        break;
    case itDate:
        // The date goes back as a value as well as text, since a nonzero InputDateTime takes
        // precedence when a picker is next built.
        dialog.SetInputDateTime(FInputDate->DateTime());
        dialog.SetInputText(DateToStr(FInputDate->DateTime()));
        break;
    case itTime:
        dialog.SetInputDateTime(FInputDate->DateTime());
        dialog.SetInputText(TimeToStr(FInputDate->DateTime()));
        break;
    case itCustom:
        // A control without a window is not read, and InputText keeps its previous value.
        if (TWinControl* control = FLentInput.Get(); control && control->HandleAllocated()) {
            String text = control->Text();
            if (dialog.OnDialogInputGetText()) {
                // The handler starts from an empty string, so one that sets nothing stores an
                // empty InputText, not the control's own text.
                text.clear();
                if (!DialogSurvives([&] { dialog.OnDialogInputGetText()(this, text); }))
                    return;
            }
            FTaskDialog->SetInputText(text);
        }
        break;
    case itNone:
        break;
    }
}

// For any dialog other than TRurInputTaskDialog, canClose keeps the caller's value.
void TRurMessageForm::ValidateInput(bool& canClose)
{
    auto* dialog = dynamic_cast<TRurInputTaskDialog*>(FTaskDialog);
    if (!dialog)
        return;
    String value = dialog->InputText();
    bool valid = true;
    // Called through a copy, so a handler that reassigns the event does not replace the one being
    // run.
    const TValidateInputTextEvent validate = dialog->FOnValidateInputText;
    if (!DialogSurvives([&] { validate(dialog, value, dialog->ValidateData(), ModalResult(), valid); }))
        return;
    canClose = valid;
    // A changed value is written back only when the entry is refused. A refusal with the value
    // unchanged and no message has nothing to show.
    if (valid || (value == dialog->InputText() && dialog->InvalidEntryText().empty()))
        return;
    // Dialog and control both take the corrected value, so they do not drift apart while the form
    // stays open.
    dialog->SetInputText(value);
    TWinControl* tipped = nullptr;
    switch (FInputType) {
    case itEdit:
    case itPassword:
        FInputEdit->SetText(value);
        tipped = FInputEdit;
        break;
    case itMemo:
        FInputMemo->Lines()->SetText(value);
        tipped = FInputMemo;
        break;
    case itComboEdit:
        FInputCombo->SetText(value);
        tipped = FInputCombo;
        break;
    case itDate:
    case itTime: {
        // A value that is no date (or time) leaves the picker as it is. The picker's own value is
        // in InputDateTime by now, so that is no reason to keep the correction out.
        TDateTime parsed;
        if (TryTextAsDateTime(value, FInputType == itTime, parsed))
            FInputDate->SetDateTime(parsed);
        tipped = FInputDate;
        break;
    }
    // These kinds get neither the correction in their control nor a tip, as tipped stays null.
    case itComboList:
    case itCustom:
    case itNone:
        break;
    }
    if (!tipped || dialog->InvalidEntryText().empty())
        return;
    if (HWND edit = BalloonWindow(tipped)) {
        // Held in locals because the tip structure stores only pointers, which must stay valid
        // until SendMessageW returns.
        const String title = dialog->InvalidEntryTitle(), text = dialog->InvalidEntryText();
        EDITBALLOONTIP tip{};
        tip.cbStruct = sizeof(tip);
        tip.pszTitle = WidePtr(title);
        tip.pszText = WidePtr(text);
        // Indexed by the dialog's icon value, so the order must follow that enumeration and a new
        // icon needs an entry here.
        static constexpr INT icons[] = {TTI_NONE, TTI_INFO, TTI_WARNING, TTI_ERROR};
        tip.ttiIcon = icons[dialog->InvalidEntryIcon()];
        SendMessageW(edit, EM_SHOWBALLOONTIP, 0, LParamOf(&tip));
    }
}
