// The dialog form while it is shown: buttons, radio buttons and the verification box report to the
// dialog's events, links open, the expander shows and hides the expanded text, the 100 ms tick
// drives the timer event, the progress bar and auto-closing, keys give help, copying and
// accelerators, and closing passes through the dialog's close event and the input's validation.
#include "Clipbrd.h"
#include "TaskDialog_Form.h"

void TRurMessageForm::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_ACTIVATE:
        // The form stays above whatever its owner was under.
        SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        break;
    case WM_DPICHANGED:
        TForm::WndProc(message);
        if (FTaskDialog)
            UpdateDialog();
        return;
    case CM_SYSFONTCHANGED: {
        // A child's handler may free the form.
        TLifeWatch self(LifeMark());
        TForm::WndProc(message);
        if (!self.Gone())
            FollowMessageFont();
        return;
    }
    case CM_DIALOGCHAR:
        if (DialogChar(static_cast<Char>(message.WParam))) {
            message.Result = 1;
            return;
        }
        TForm::WndProc(message);
        if (message.Result == 0 && message.WParam == VK_ESCAPE && FTaskDialog &&
            FTaskDialog->Options().Contains(doAllowDialogCancel)) {
            SetModalResult(mrCancel);
            message.Result = 1;
        }
        return;
    default:
        break;
    }
    TForm::WndProc(message);
}

// Accelerators: of a command link, else of the expander's caption.
bool TRurMessageForm::DialogChar(Char key)
{
    if (!FTaskDialog)
        return false;
    if (FCommandLinks) {
        for (TWinControl* link : FcsBtnList)
            if (IsAccel(key, link->Caption()) && CanFocus()) {
                link->Click();
                return true;
            }
        return false;
    }
    if (FExpandButton) {
        const String& caption = FExpanded ? FTaskDialog->ExpandControlText() : FTaskDialog->CollapsControlText();
        if (IsAccel(key, caption)) {
            SetExpanded(!FExpanded);
            return true;
        }
    }
    return false;
}

void TRurMessageForm::ButtonClick(TObject* sender)
{
    if (!DialogSurvives([this] { GetInputText(); }) || !FTaskDialog->OnDialogButtonClick())
        return;
    auto* control = static_cast<TWinControl*>(sender);
    const int custom = CustomButtonId(control);
    const int id = custom >= 0 ? custom : FTaskDialog->GetButtonModalResult(control);
    FTaskDialog->OnDialogButtonClick()(FTaskDialog, id);
}

void TRurMessageForm::RadioClick(TObject* sender)
{
    if (FBuilding || !FTaskDialog)
        return;
    const auto radio = std::find(FRadioList.begin(), FRadioList.end(), sender);
    if (radio == FRadioList.end())
        return;
    const int id = TaskDialogFirstRadioButton + static_cast<int>(radio - FRadioList.begin());
    FTaskDialog->SetRadioButtonResult(id);
    FTaskDialog->OnDialogRadioClick()(FTaskDialog, id);
}

void TRurMessageForm::VerificationClick(TObject*)
{
    if (!FTaskDialog)
        return;
    const bool checked = FVerificationCheck->Checked();
    FTaskDialog->SetVerifyResult(checked);
    FTaskDialog->OnDialogVerifyClick()(FTaskDialog, checked);
}

void TRurMessageForm::ExpandClick(TObject*) { SetExpanded(!FExpanded); }

// Each handler may free the dialog, or the form with its owner; the tick then ends there.
void TRurMessageForm::TimerTick(TObject*)
{
    if (!FTaskDialog)
        return;
    FTaskDialog->SetAutoCloseCounter(FTaskDialog->AutoCloseCounter() + 100);
    if (FTaskDialog->Options().Contains(doTimer) &&
        !DialogSurvives([this] { FTaskDialog->OnDialogTimer()(FTaskDialog); }))
        return;
    if (FTaskDialog->OnDialogProgress() && FProgressBar) {
        int position = FProgressBar->Position();
        TTaskDialogProgressState state = psNormal;
        if (!DialogSurvives([&] { FTaskDialog->OnDialogProgress()(FTaskDialog, position, state); }))
            return;
        FProgressBar->SetPosition(position);
        static constexpr TProgressBarState states[] = {pbsNormal, pbsError, pbsPaused};
        FProgressBar->SetState(states[state]);
    }
    if (!FTaskDialog->AutoClose() || FTaskDialog->AutoCloseTimeOut() <= 0 ||
        FTaskDialog->AutoCloseTimeOut() >= FTaskDialog->AutoCloseCounter())
        return;
    if (DialogSurvives([this] { FTaskDialog->DoAutoClose(); }))
        FTaskDialog->Close();
}

// Seen first of every key on the form or its controls.
void TRurMessageForm::PreviewKeyDown(TObject*, Word& key, TShiftState shift)
{
    if (key == VK_F4 && shift.Contains(ssAlt))
        key = 0;
    else if (key == u'C' && shift == TShiftState{ssCtrl})
        MessageBeep(0);
}

void TRurMessageForm::KeyDown(Word& key, TShiftState shift)
{
    PreviewKeyDown(this, key, shift);
    // The form's own handler may free the form, or the dialog.
    if (!DialogSurvives([&] { TForm::KeyDown(key, shift); }))
        return;
    if (key == VK_F1 && FTaskDialog->HelpContext() != 0 && Application)
        Application->HelpContext(FTaskDialog->HelpContext());
    else if (key == u'C' && shift.Contains(ssCtrl))
        Clipboard()->SetAsText(ClipboardText());
}

String TRurMessageForm::ClipboardText() const
{
    String text = FTaskDialog->Title() + u"\r\n" + FTaskDialog->Instruction() + u"\r\n" + FTaskDialog->Content();
    if (FExpanded && !FTaskDialog->ExpandedText().empty())
        text += u"\r\n\r\n" + FTaskDialog->ExpandedText();
    return text;
}

// The footer is always drawn as rich text; the content and the expanded text only with hyperlinks
// switched on, so only then do their links answer.
String TRurMessageForm::GetAnchorAt(int x, int y)
{
    struct TTry {
        TRect Rect;
        const String& Text;
        bool Shown;
    };
    const bool richBody = FTaskDialog->Options().Contains(doHyperlinks);
    const TTry tries[] = {{FooterTextRect(), FTaskDialog->Footer(), true},
                          {ContentRect(), FTaskDialog->Content(), richBody},
                          {ExpandedTextRect(), FTaskDialog->ExpandedText(), richBody && FExpanded}};
    // Links are found where they are drawn: on the mirrored form's context the text goes from its
    // logical left.
    const bool mirrored = HandleAllocated() && (GetWindowLongPtrW(Handle(), GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
    TMeasuringScope measuring(*this, mirrored);
    UseTextFont();
    for (const TTry& t : tries) {
        if (t.Text.empty() || !t.Shown)
            continue;
        THTMLDrawOptions options = DialogHTMLOptions(true, false, BiDiMode());
        options.MouseX = x;
        options.MouseY = y;
        THTMLDrawResult result;
        if (HTMLDraw(*Canvas(), DialogHTMLText(t.Text), t.Rect, options, result))
            return result.Anchor;
    }
    return String();
}

void TRurMessageForm::OpenLink(const String& target)
{
    if (FTaskDialog->OnDialogHyperlinkClick())
        FTaskDialog->OnDialogHyperlinkClick()(FTaskDialog, target);
    else
        LaunchLink(target);
}

void TRurMessageForm::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // The form's own handler may free the form, or the dialog.
    if (!DialogSurvives([&] { TForm::MouseDown(button, shift, x, y); }))
        return;
    const String anchor = GetAnchorAt(x, y);
    if (!anchor.empty())
        OpenLink(anchor);
}

void TRurMessageForm::MouseMove(TShiftState shift, int x, int y)
{
    if (FTaskDialog) {
        const String anchor = GetAnchorAt(x, y);
        if (!anchor.empty()) {
            if (Cursor() == crDefault || anchor != FAnchor) {
                SetCursor(crHandPoint);
                FAnchor = anchor;
            }
        } else if (Cursor() == crHandPoint) {
            SetCursor(crDefault);
            FAnchor.clear();
        }
    }
    TForm::MouseMove(shift, x, y);
}

void TRurMessageForm::DoShow()
{
    if (!DialogSurvives([this] { TForm::DoShow(); }))
        return;
    TCustomRurTaskDialog& dialog = *FTaskDialog;
    // The combo box keeps no length of its own: its edit window is limited once it exists.
    if (FInputCombo && dialog.InputMaxLength() > 0)
        SendMessageW(FInputCombo->Handle(), CB_LIMITTEXT, static_cast<WPARAM>(dialog.InputMaxLength()), 0);
    const int defaultId = dialog.DefaultButton();
    TWinControl* first = defaultId != -1 ? CustomButton(defaultId) : nullptr;
    if (!first && dialog.CommonButtons().Empty() && !FcsBtnList.empty() && defaultId < TaskDialogFirstCustomButton &&
        defaultId != -1)
        first = FcsBtnList.front();
    if (first && first->Enabled()) {
        SetActiveControl(first);
    } else {
        for (TWinControl* button : FcmBtnList)
            if (button->Tag() == 1 && button->Enabled())
                SetActiveControl(button);
    }
    if (dialog.FocusControl() && dialog.FocusControl()->GetParentForm() == this)
        SetActiveControl(dialog.FocusControl());
    else if (TWinControl* input = InputKindControl(); input && (FInputType != itCustom || input->TabStop()))
        SetActiveControl(input);
}

// Each handler may free the dialog (the form then closes without it) or the form with its owner
// (then nothing of it is touched).
void TRurMessageForm::DoClose(TCloseAction& action)
{
    bool canClose = true;
    if (!Survives([this] { GetInputText(); }))
        return;
    if (FTaskDialog && !Survives([&] { ValidateInput(canClose); }))
        return;
    if (FTaskDialog && FTaskDialog->OnDialogClose() &&
        !Survives([&] { FTaskDialog->OnDialogClose()(FTaskDialog, canClose); }))
        return;
    // A dialog freed meanwhile has nothing left to keep its form open for.
    if (!canClose && FTaskDialog)
        action = caNone;
    if (!Survives([&] { TForm::DoClose(action); }))
        return;
    if (action == caNone) {
        FocusInputControl();
        return;
    }
    ReturnInputControl();
}

void TRurMessageForm::ReturnInputControl()
{
    TWinControl* control = FLentInput.Get();
    if (!control)
        return;
    FLentInput.Set(nullptr);
    // A control or parent on its way out (both owned by a form being freed) is left alone.
    if (control->ComponentState().Contains(csDestroying))
        return;
    TWinControl* parent = FOldParent.Get();
    control->Hide();
    control->SetParent(parent && !parent->ComponentState().Contains(csDestroying) ? parent : nullptr);
}

void TRurMessageForm::FocusInputControl()
{
    TWinControl* input = FTaskDialog ? InputKindControl() : nullptr;
    if (input && (FInputType != itCustom || input->TabStop()) && input->CanFocus())
        input->SetFocus();
}
