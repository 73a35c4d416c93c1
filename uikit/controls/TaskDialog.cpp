// The task dialog's model: properties, the text setters that follow a shown dialog, the button
// factory of the dialog form, the choice between the system's dialog and the dialog form, and the
// dialog form's creation and placement.
#include "TaskDialog.h"

#include <array>
#include <utility>

#include "Consts.h"
#include "Monitors.h"
#include "PlatformFacts.h"
#include "RurStyleIF.h"
#include "Themes.h"

TAVIN_PUBLISHED(TRurTaskDialog)
{
    TAVIN_PROPERTY(String, Title);
    TAVIN_PROPERTY(String, Instruction);
    TAVIN_PROPERTY(String, Content);
    TAVIN_PROPERTY(String, ExpandedText);
    TAVIN_PROPERTY(String, ExpandControlText);
    TAVIN_PROPERTY(String, CollapsControlText);
    TAVIN_PROPERTY(String, Footer);
    TAVIN_PROPERTY(String, VerificationText);
    TAVIN_PROPERTY(TStrings*, CustomButtons);
    TAVIN_PROPERTY(TStrings*, RadioButtons);
    TAVIN_PROPERTY(TCommonButtons, CommonButtons).Default(TCommonButtons{});
    TAVIN_PROPERTY(int, DefaultButton).Default(0);
    TAVIN_PROPERTY(int, DefaultRadioButton).Default(TaskDialogFirstRadioButton);
    TAVIN_PROPERTY(TTaskDialogIcon, Icon).Default(tiBlank);
    TAVIN_PROPERTY(TIcon*, CustomIcon);
    TAVIN_PROPERTY(TTaskDialogFooterIcon, FooterIcon).Default(tfiBlank);
    TAVIN_PROPERTY(TTaskDialogOptions, Options).Default(TTaskDialogOptions{});
    TAVIN_PROPERTY(TTaskDialogPosition, DialogPosition).Default(dpScreenCenter);
    TAVIN_PROPERTY(bool, ApplicationIsParent).Default(false);
    TAVIN_PROPERTY(TNonNativeDialog, NonNativeDialog).Default(nndAuto);
    TAVIN_PROPERTY(int, NonNativeMinFormWidth).Default(350);
    TAVIN_PROPERTY(int, HelpContext).Default(0);
    TAVIN_PROPERTY(int, ProgressBarMin).Default(0);
    TAVIN_PROPERTY(int, ProgressBarMax).Default(100);
    TAVIN_PROPERTY(bool, AutoClose).Default(false);
    TAVIN_PROPERTY(int, AutoCloseTimeOut).Default(0);
    TAVIN_PROPERTY(TColor, InstructionTextColor);
    TAVIN_PROPERTY(TColor, FooterTextColor);
    TAVIN_PROPERTY(TColor, CommandLinksTextColor);
    TAVIN_PROPERTY(TColor, CommandLinksBorderColor);
    TAVIN_PROPERTY(TColor, CommandLinksBorderColorHot);
    TAVIN_PROPERTY(String, Version);
    TAVIN_PROPERTY(TNotifyEvent, OnDialogCreated);
    TAVIN_PROPERTY(TTaskDialogButtonClickEvent, OnDialogButtonClick);
    TAVIN_PROPERTY(TTaskDialogButtonClickEvent, OnDialogRadioClick);
    TAVIN_PROPERTY(TTaskDialogHyperlinkClickEvent, OnDialogHyperlinkClick);
    TAVIN_PROPERTY(TTaskDialogVerifyClickEvent, OnDialogVerifyClick);
    TAVIN_PROPERTY(TNotifyEvent, OnDialogTimer);
    TAVIN_PROPERTY(TTaskDialogProgressEvent, OnDialogProgress);
    TAVIN_PROPERTY(TTaskDialogCloseEvent, OnDialogClose);
    TAVIN_PROPERTY(TNotifyEvent, OnAutoClose);
}

TAVIN_PUBLISHED(TInputMemoSettings)
{
    TAVIN_PROPERTY(bool, WantReturns).Default(false);
    TAVIN_PROPERTY(int, Height).Default(60);
}

namespace {

// Indexed by TCommonButton and empty until InitializeTaskDialogUnit has run, so that must come
// before the first caption is asked for.
std::array<String, 6>& ButtonCaptions()
{
    static std::array<String, 6> captions;
    return captions;
}

// Empty unless SetNativeTaskDialogCheck installed a check; NativeTaskDialogOffered then asks the
// system instead.
TNativeTaskDialogCheck& ReplacedNativeCheck()
{
    static TNativeTaskDialogCheck check;
    return check;
}

bool NativeTaskDialogOffered()
{
    if (ReplacedNativeCheck())
        return ReplacedNativeCheck()();
    return TaskDialogSystemPathOffered();
}

// The framework's push and radio buttons, for the base factory.
TButton* AsPushButton(TWinControl* control) { return dynamic_cast<TButton*>(control); }
// A control of another class gives null, and the button methods below then leave it alone.
TRadioButton* AsRadioButton(TWinControl* control) { return dynamic_cast<TRadioButton*>(control); }

} // namespace

void InitializeTaskDialogUnit()
{
    // The order must follow TCommonButton, as must the tables in TaskDialogButtonName and
    // TaskDialogButtonModalResult: one index picks the caption, the name and the result of the
    // same button.
    ButtonCaptions() = {SMsgDlgOK, SMsgDlgYes, SMsgDlgNo, SMsgDlgCancel, SMsgDlgRetry, SCloseButton};
}

const String& TaskDialogButtonCaption(TCommonButton button) { return ButtonCaptions()[button]; }

String TaskDialogButtonName(TCommonButton button)
{
    static constexpr const Char* names[] = {u"OK", u"Yes", u"No", u"Cancel", u"Retry", u"Abort"};
    return names[button];
}

int TaskDialogButtonModalResult(TCommonButton button)
{
    static constexpr int results[] = {mrOk, mrYes, mrNo, mrCancel, mrRetry, 3};
    return results[button];
}

void TInputMemoSettings::SetHeight(int value)
{
    // A negative height is ignored without an error, while 0 is accepted: SetHeight(-5) leaves the
    // old value in place.
    if (value != FHeight && value >= 0)
        FHeight = value;
}

void TInputMemoSettings::Assign(const TPersistent* source)
{
    if (auto* other = dynamic_cast<const TInputMemoSettings*>(source)) {
        FWantReturns = other->FWantReturns;
        FHeight = other->FHeight;
        return;
    }
    // A source of another class, or null, is left to the base class to deal with.
    TPersistent::Assign(source);
}

TCustomRurTaskDialog::TCustomRurTaskDialog(TComponent* owner)
    : TComponent(owner), FCustomButtons(std::make_unique<TStringList>()),
      FRadioButtons(std::make_unique<TStringList>()), FCustomIcon(std::make_unique<TIcon>()),
      FInputItems(std::make_unique<TStringList>()), FInputMemoSettings(std::make_unique<TInputMemoSettings>())
{
}

TCustomRurTaskDialog::~TCustomRurTaskDialog() = default;

void TCustomRurTaskDialog::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    // While the dialog itself is being destroyed the two pointers need no more care.
    if (operation != opRemove || ComponentState().Contains(csDestroying))
        return;
    // Both pointers are tested on their own, since one control may serve as input control and
    // focus control at once.
    if (component == FInputControl)
        FInputControl = nullptr;
    if (component == FFocusControl)
        FFocusControl = nullptr;
}

void TCustomRurTaskDialog::SetInputControl(TWinControl* value)
{
    FInputControl = value;
    // Asks the control to report its destruction, which Notification needs to clear the pointer,
    // as the control may belong to another owner. A control replaced earlier may still report, but
    // no longer matches the field.
    if (value)
        value->FreeNotification(this);
}

void TCustomRurTaskDialog::SetFocusControl(TWinControl* value)
{
    FFocusControl = value;
    if (value)
        value->FreeNotification(this);
}

LRESULT TCustomRurTaskDialog::SendToDialog(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    // Only to the system's dialog while it is up: once it closed, its handle may name any window.
    if (!FNativeShowing)
        return 0;
    return SendMessageW(FWnd, msg, wParam, lParam);
}

void TCustomRurTaskDialog::SetElementText(String& field, const String& value, int element)
{
    // An unchanged text is not sent again, which spares a shown dialog the update.
    if (field == value)
        return;
    // Stored before the message goes out, because the message carries a pointer into the field and
    // not into the caller's string. With no dialog up, this assignment is all that happens.
    field = value;
    SendToDialog(TDM_UPDATE_ELEMENT_TEXT, element, LParamOf(field.c_str()));
    if (FDialogForm)
        FDialogForm->UpdateDialog();
}

void TCustomRurTaskDialog::SetInstruction(const String& value)
{
    SetElementText(FInstruction, value, TDE_MAIN_INSTRUCTION);
}

void TCustomRurTaskDialog::SetContent(const String& value)
{
    SetElementText(FContent, value, TDE_CONTENT);
}

void TCustomRurTaskDialog::SetExpandedText(const String& value)
{
    SetElementText(FExpandedText, value, TDE_EXPANDED_INFORMATION);
}

void TCustomRurTaskDialog::SetFooter(const String& value)
{
    SetElementText(FFooter, value, TDE_FOOTER);
}

void TCustomRurTaskDialog::SetFooterIcon(TTaskDialogFooterIcon value)
{
    if (FFooterIcon == value)
        return;
    FFooterIcon = value;
    SendToDialog(TDM_UPDATE_ICON, TDIE_ICON_FOOTER,
                 LParamOf(MAKEINTRESOURCEW(TaskDialogFooterIconId(value, false))));
    if (FDialogForm)
        FDialogForm->UpdateDialog();
}

// ---- The button factory of the dialog form ---------------------------------------------------

TWinControl* TCustomRurTaskDialog::CreateButton(TComponent* owner) { return new TButton(owner); }

namespace {

// A caption longer than the form is wide wraps within the button, as the form's layout measures it.
class TWrappingRadioButton : public TRadioButton {
    TAVIN_CLASS(TWrappingRadioButton, TRadioButton)
public:
    using TRadioButton::TRadioButton;

protected:
    void CreateParams(TCreateParams& params) override
    {
        // The base class fills in the style first; the multi-line flag is added to it and would be
        // lost the other way round.
        TRadioButton::CreateParams(params);
        params.Style |= BS_MULTILINE;
    }
};

} // namespace

TWinControl* TCustomRurTaskDialog::CreateRadioButton(TComponent* owner) { return new TWrappingRadioButton(owner); }

void TCustomRurTaskDialog::InitRadioButton(TCustomForm* form, TWinControl* radio, TNotifyEvent onClick, int index)
{
    // The index makes the component's name: index 2 gives "Radio2".
    radio->SetName(u"Radio" + IntToStr(index));
    radio->SetParent(form);
    // The face comes from the form's canvas, which CreateTaskDialogForm gave the form's font, but
    // the size is fixed at 8.
    radio->Font()->SetName(form->Canvas()->Font()->Name());
    radio->Font()->SetSize(8);
    radio->SetBiDiMode(form->BiDiMode());
    radio->SetOnClick(onClick);
}

void TCustomRurTaskDialog::SetRadioButtonChecked(TWinControl* radio, bool checked)
{
    if (TRadioButton* button = AsRadioButton(radio))
        button->SetChecked(checked);
}

void TCustomRurTaskDialog::SetRadioButtonCaption(TWinControl* radio, const String& caption)
{
    if (TRadioButton* button = AsRadioButton(radio))
        button->SetCaption(caption);
}

void ApplyButtonCaption(TControl& button, const String& caption)
{
    // The first bar splits caption from hint: "Save|Writes the file" shows "Save" with the hint
    // "Writes the file". Further bars stay in the hint, and a caption without a bar leaves the
    // button's hint as it was.
    const size_t bar = caption.find(u'|');
    if (bar == String::npos) {
        button.SetCaption(caption);
        return;
    }
    button.SetCaption(caption.substr(0, bar));
    button.SetHint(caption.substr(bar + 1));
    button.SetShowHint(true);
}

void TCustomRurTaskDialog::SetButtonCaption(TWinControl* button, const String& caption)
{
    if (TButton* push = AsPushButton(button))
        ApplyButtonCaption(*push, caption);
}

void TCustomRurTaskDialog::SetButtonCancel(TWinControl* button, bool cancel)
{
    if (TButton* push = AsPushButton(button))
        push->SetCancel(cancel);
}

void TCustomRurTaskDialog::SetButtonDefault(TWinControl* button, bool isDefault)
{
    if (TButton* push = AsPushButton(button))
        push->SetDefault(isDefault);
}

void TCustomRurTaskDialog::SetButtonModalResult(TWinControl* button, int modalResult)
{
    if (TButton* push = AsPushButton(button))
        push->SetModalResult(modalResult);
}

int TCustomRurTaskDialog::GetButtonModalResult(TWinControl* button)
{
    TButton* push = AsPushButton(button);
    // A control that is not a push button answers 0, the same as a button that has no modal
    // result.
    return push ? push->ModalResult() : 0;
}

void TCustomRurTaskDialog::GetButtonCaptionFont(TWinControl* button, TFont* font)
{
    // Copies into the caller's font, so the caller keeps ownership and may change it without
    // touching the button.
    font->Assign(button->Font());
}

void TCustomRurTaskDialog::DoAutoClose()
{
    FOnAutoClose(this);
}

// ---- Showing ------------------------------------------------------------------------------------

int TCustomRurTaskDialog::Execute()
{
    FAutoCloseCounter = 0;
    // Negative coordinates mean that no place is given, so PlaceDialogForm centres the form.
    return ExecuteDialog(-1, -1);
}

int TCustomRurTaskDialog::ExecuteDialog(int x, int y)
{
    // The results of an earlier showing are cleared first, so that a dialog object can be shown
    // repeatedly.
    FIsNative = false;
    FVerifyResult = false;
    FAutoCloseCounter = 0;
    // The dialog form is used when it is demanded or when the system's dialog is not offered. The
    // coordinates reach only the form; ExecuteNative takes none.
    if (FNonNativeDialog == nndAlways || !NativeTaskDialogOffered())
        return ShowTaskDialogForm(x, y);
    return ExecuteNative();
}

int TCustomRurTaskDialog::ShowTaskDialogForm(int x, int y)
{
    // A handler may free the dialog while its form is built or up, or free the form that owns
    // both; the form then closes by itself (or is not shown), and nothing freed is touched.
    TLifeWatch watch(LifeMark());
    // The link turns null when the form is freed elsewhere, so the form must be reached through it
    // and not through a plain pointer kept across a handler.
    TComponentLink<TRurMessageForm> form;
    struct TFormGuard {
        const TLifeWatch& Watch;
        TRurMessageForm*& Shown;
        const TComponentLink<TRurMessageForm>& Form;
        ~TFormGuard()
        {
            // Runs on every way out, exceptions included, and frees the form if nothing else has.
            // The guard is declared last, so the watch and the link it refers to still exist at
            // this point.
            if (TRurMessageForm* shown = Form.Get())
                shown->Free();
            // Shown refers to a field of the dialog object, which may be written only while that
            // object lives.
            if (!Watch.Gone())
                Shown = nullptr;
        }
    } guard{watch, FDialogForm, form};
    form.Set(CreateTaskDialogForm());
    // A dialog or form that vanished while being built answers as if it had been cancelled. If
    // only the dialog object is gone, the guard still frees the form.
    if (watch.Gone() || !form)
        return mrCancel;
    form->SetOnShow(MakeHandler<&TCustomRurTaskDialog::DialogFormShow>(this));
    UpdateNormalFontColor();
    // Set only after the form is built, so text setters called by handlers during the build do not
    // ask for an update of a half-made form.
    FDialogForm = form.Get();
    form->SetColor(clWindow);
    PlaceDialogForm(*form.Get(), x, y);
    return form->ShowModal();
}

void TCustomRurTaskDialog::DialogFormShow(TObject*)
{
    // The handle is set before the event so that a handler can use it. SendToDialog still sends
    // nothing to it, because it goes by FNativeShowing and not by the handle.
    FWnd = FDialogForm->Handle();
    FOnDialogCreated(this);
}

void TCustomRurTaskDialog::UpdateNormalFontColor()
{
    // The system colour stands unless an active style supplies a colour of its own; clNone from
    // the style counts as none.
    FNormalFontColor = clWindowText;
    const TCustomStyleServices* style = StyleServices();
    if (!IsVclStyled(style, ComponentState().Contains(csDesigning)))
        return;
    const TColor color = style->GetStyleFontColor(sfWindowTextNormal);
    if (color != clNone)
        FNormalFontColor = color;
}

TRurMessageForm* TCustomRurTaskDialog::CreateTaskDialogForm()
{
    auto* ownerForm = dynamic_cast<TCustomForm*>(Owner());
    // The form belongs to the dialog's owner form, or to the application when ApplicationIsParent
    // is set or the owner is no form.
    TComponent* owner = !FApplicationIsParent && ownerForm ? static_cast<TComponent*>(ownerForm) : Application;
    // Held by a smart pointer while it is set up, so that an exception from any step below frees
    // it.
    std::unique_ptr<TRurMessageForm, TFreeComponent> form(new TRurMessageForm(owner));
    // A mirrored dialog reads right to left as the system's mirrored task dialog does, also in an
    // application that reads left to right.
    TBiDiMode biDiMode = Application ? Application->BiDiMode() : bdLeftToRight;
    // Changes only a left-to-right mode; an application that already reads right to left keeps the
    // mode it has.
    if (FRightToLeftLayout && biDiMode == bdLeftToRight)
        biDiMode = bdRightToLeftReadingOnly;
    form->SetBiDiMode(biDiMode);
    form->SetBorderIcons({});
    if (FOptions.Contains(doAllowMinimize)) {
        form->SetBorderStyle(bsSingle);
        form->SetBorderIcons({biSystemMenu, biMinimize});
    } else {
        form->SetBorderStyle(bsDialog);
    }
    // A Cancel button implies that the dialog may be cancelled. This writes the dialog's own
    // options, so the option stays set after the form has gone.
    if (FCommonButtons.Contains(cbCancel))
        FOptions.Include(doAllowDialogCancel);
    // Adds to the icons chosen above instead of replacing them, so a minimize box is kept.
    if (FOptions.Contains(doAllowDialogCancel))
        form->SetBorderIcons(form->BorderIcons() + TBorderIcons{biSystemMenu});
    // An owner that stays on top would otherwise cover its own dialog.
    if ((!FApplicationIsParent && ownerForm && ownerForm->FormStyle() == fsStayOnTop) || FAlwaysOnTop)
        form->SetFormStyle(fsStayOnTop);
    form->Canvas()->SetFont(form->Font());
    form->SetKeyPreview(true);
    // A handler raised while building may free the form with its owner (and this dialog with it).
    struct TFormKept {
        std::unique_ptr<TRurMessageForm, TFreeComponent>& Form;
        TLifeWatch Watch{Form->LifeMark()};
        ~TFormKept()
        {
            // This runs before the smart pointer's destructor, also when the build throws. Giving
            // up the pointer keeps a form that is already freed from being freed a second time.
            if (Watch.Gone())
                (void)Form.release();
        }
    } kept{form};
    form->BuildTaskDialog(this);
    // Ownership passes to the caller; null tells it that the form did not survive its building.
    return kept.Watch.Gone() ? nullptr : form.release();
}

HWND TCustomRurTaskDialog::OwnerWindow() const
{
    // A visible ModalParent wins even when ApplicationIsParent is set. A handle whose window is
    // gone fails the visibility test, so the owner form is tried next.
    if (FModalParent && IsWindowVisible(FModalParent))
        return FModalParent;
    auto* form = dynamic_cast<TCustomForm*>(Owner());
    // HandleAllocated is tested before Handle, so that asking for the owner does not create its
    // window. Null means the dialog has no owner window.
    return !FApplicationIsParent && form && form->HandleAllocated() && form->Visible() ? form->Handle() : nullptr;
}

// X and Y place the form when not negative; otherwise it is centred on the main form's monitor, or
// over its owner for dpOwnerFormCenter (the ModalParent window when one is set, else the owner
// form) and kept inside the owner's monitor, as the framework places forms.
void TCustomRurTaskDialog::PlaceDialogForm(TRurMessageForm& form, int x, int y)
{
    if (x >= 0)
        form.SetLeft(x);
    if (y >= 0)
        form.SetTop(y);
    // One coordinate is enough to switch centring off: with x = 100 and y = -1 the form gets Left
    // 100 and keeps the Top it has. Zero is a real position and not "unset".
    if (x >= 0 || y >= 0) {
        form.SetPosition(poDesigned);
        return;
    }
    if (FDialogPosition != dpOwnerFormCenter) {
        form.SetPosition(poScreenCenter);
        return;
    }
    RECT owner;
    // If the rectangle cannot be read, placement falls through to the owner form below.
    if (FModalParent && IsWindowVisible(FModalParent) && GetWindowRect(FModalParent, &owner)) {
        form.SetBoundsRect(KeptInside(MonitorAreaOf(FModalParent).Work,
                                      CentredOver(FromWinRect(owner), TSize{form.Width(), form.Height()})));
        // The bounds are final here; any centring position would make the framework move the form
        // again.
        form.SetPosition(poDesigned);
        return;
    }
    form.SetPosition(poOwnerFormCenter);
}

// ---- Acting on a shown dialog -----------------------------------------------------------------

void TCustomRurTaskDialog::Clear()
{
    // Resets what the dialog says and offers. Colours, timeouts, the progress range and event
    // handlers keep their values, so an object that is used again carries them over.
    FCommonButtons = {};
    FRadioButtons->Clear();
    FCustomButtons->Clear();
    FIcon = tiBlank;
    // The footer icon and the four texts go through their setters, so a dialog that is up follows
    // at once; the fields assigned directly here do not update it.
    SetFooterIcon(tfiBlank);
    SetInstruction(u"");
    FTitle.clear();
    SetContent(u"");
    SetFooter(u"");
    FVerificationText.clear();
    FExpandControlText.clear();
    FCollapsControlText.clear();
    SetExpandedText(u"");
    FInputText.clear();
    FDefaultRadioButton = TaskDialogFirstRadioButton;
    FDefaultButton = 0;
    FOptions = {};
    FVerifyResult = false;
}

void TCustomRurTaskDialog::Close()
{
    // The form can be closed directly, whereas the system's dialog is ended by pressing a button.
    // With neither up, the click reaches nothing.
    if (FDialogForm)
        FDialogForm->Close();
    else
        ClickButton(SystemDialogDefaultButton());
}

// DefaultButton 0 lets the system's dialog choose its default button; pressing "button 0" would
// end the dialog answering no button at all.
int TCustomRurTaskDialog::SystemDialogDefaultButton() const
{
    if (FDefaultButton != 0)
        return FDefaultButton;
    // The answer holds a marker in its high word and the button in its low word: 0x534B0006 has
    // DC_HASDEFID (0x534B) and so means button 6. With no system dialog up the answer is 0, which
    // lacks the marker, and the result is DefaultButton's 0.
    const LRESULT chosen = SendToDialog(DM_GETDEFID, 0, 0);
    return HIWORD(chosen) == DC_HASDEFID ? LOWORD(chosen) : FDefaultButton;
}

void TCustomRurTaskDialog::ClickButton(int buttonId)
{
    // The system's dialog runs the button's handlers before the message returns.
    if (!Survives([&] { SendToDialog(TDM_CLICK_BUTTON, buttonId, 0); }) || !FDialogForm)
        return;
    // Reached only if the dialog object outlived the message. A disabled or unknown button is not
    // clicked.
    if (TWinControl* button = FDialogForm->FindButton(buttonId); button && button->Enabled())
        button->Click();
}

void TCustomRurTaskDialog::EnableButton(int buttonId, bool enabled)
{
    // Both kinds of dialog are served without asking which one is up: the message goes nowhere
    // unless the system's dialog is showing, and the form is used only if it exists.
    SendToDialog(TDM_ENABLE_BUTTON, buttonId, enabled);
    if (!FDialogForm)
        return;
    if (TWinControl* button = FDialogForm->FindButton(buttonId))
        button->SetEnabled(enabled);
}

void TCustomRurTaskDialog::ElevateButton(int buttonId, bool elevated)
{
    // Affects the system's dialog alone; the dialog form is not told.
    SendToDialog(TDM_SET_BUTTON_ELEVATION_REQUIRED_STATE, buttonId, elevated);
}

// Takes the versions as arguments, so the rule can be tried with any pair. The library's major
// version is in the high word: 0x0006000A (6.10) gives 6 and passes, 0x00050052 (5.82) gives 5 and
// does not. Windows itself must be version 6 or later as well.
bool TaskDialogSystemPathOffered(const TWindowsVersion& version, Cardinal comctlVersionMS)
{
    // An unreadable version (all ones) counts as major version 255.
    return version.Major >= 6 && ((comctlVersionMS >> 16) & 0xFF) > 5;
}

bool TaskDialogSystemPathOffered()
{
    return TaskDialogSystemPathOffered(PlatformWindowsVersion(), GetFileVersion(u"COMCTL32.DLL"));
}

TNativeTaskDialogCheck SetNativeTaskDialogCheck(TNativeTaskDialogCheck check)
{
    // Hands back the check that was in force, so a caller can restore it later; passing an empty
    // check returns to the system's own test.
    return std::exchange(ReplacedNativeCheck(), std::move(check));
}

void ShowExceptionMessage(const Exception& e)
{
    String text = e.Message();
    // Adds a full stop when the last character sorts after '.', as letters and digits do: "Disk
    // full" becomes "Disk full.", while a text that ends in '.' or '!' stays as it is. The test
    // for empty text must come first, since back() needs a character.
    if (!text.empty() && text.back() > u'.')
        text += u'.';
    UINT flags = MB_ICONERROR;
    // The application object may not exist yet or any more when an error is shown; the box then
    // has an empty caption and reads left to right.
    if (Application && Application->UseRightToLeftReading())
        flags |= MB_RTLREADING;
    const String caption = Application ? Application->Title() : String();
    HWND owner = ModalOwnerWindow();
    // A named object, so that it lasts until the message box has returned; an unnamed temporary
    // would end on this line.
    TOtherFormsDisabled held(owner);
    MessageBoxW(owner, WidePtr(text), WidePtr(caption), flags);
}
