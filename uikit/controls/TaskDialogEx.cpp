// The extended task dialog's factory operations: glow buttons and Office radio buttons on the kit's
// own dialog form.
#include "TaskDialogEx.h"

#include "RurGlowButton.h"
#include "RurOfficeButtons.h"

namespace {
// A null control, or one of another class, comes back as null, so the setters below skip it
// instead of failing.
TRurGlowButton* AsGlowButton(TWinControl* control) { return dynamic_cast<TRurGlowButton*>(control); }
TCustomRurOfficeRadioButton* AsOfficeRadio(TWinControl* control)
{
    return dynamic_cast<TCustomRurOfficeRadioButton*>(control);
}
} // namespace

TAVIN_PUBLISHED(TRurTaskDialogEx)
{
    TAVIN_PROPERTY(TRujStyle, UIStyle).Default(tsCustom);
}

TRurTaskDialogEx::TRurTaskDialogEx(TComponent* owner) : TRurTaskDialog(owner)
{
    // A virtual call made in a constructor reaches this class's SetComponentStyle, so an override
    // in a derived dialog does not run here.
    if (IsDroppedInDesigner(this))
        SetComponentStyle(DroppedControlLook(owner));
}

TGlowButtonAppearance* TRurTaskDialogEx::Appearance() const
{
    // The unchecked cast holds because SetAppearance, which accepts only this type, is what fills
    // the link.
    return static_cast<TGlowButtonAppearance*>(FAppearance.Get());
}

void TRurTaskDialogEx::SetAppearance(TGlowButtonAppearance* value) { FAppearance.Set(value); }

TWinControl* TRurTaskDialogEx::CreateButton(TComponent* owner)
{
    auto* button = new TRurGlowButton(owner);
    // The appearance goes in before the style, so a style other than tsCustom is applied on top of
    // it; with tsCustom the assigned appearance stands.
    if (TGlowButtonAppearance* appearance = Appearance())
        button->Appearance()->Assign(appearance);
    if (FStyle != tsCustom)
        button->SetComponentStyle(FStyle);
    button->SetTabStop(true);
    // The handler may free the dialog (the form then stops building), or the button (left out); it
    // runs from a copy.
    const TButtonCreatedEvent onCreated = FOnButtonCreated;
    // The watch is made before the handler runs because the button pointer may dangle afterwards;
    // from then on only the watch is asked, and a freed button is returned as null.
    TLifeWatch made(button->LifeMark());
    onCreated(this, button);
    return made.Gone() ? nullptr : button;
}

TWinControl* TRurTaskDialogEx::CreateRadioButton(TComponent* owner) { return new TRurOfficeRadioButton(owner); }

void TRurTaskDialogEx::SetRadioButtonChecked(TWinControl* control, bool checked)
{
    if (TCustomRurOfficeRadioButton* radio = AsOfficeRadio(control))
        radio->SetChecked(checked);
}

void TRurTaskDialogEx::SetRadioButtonCaption(TWinControl* control, const String& caption)
{
    if (TCustomRurOfficeRadioButton* radio = AsOfficeRadio(control))
        radio->SetCaption(caption);
}

void TRurTaskDialogEx::SetButtonCaption(TWinControl* control, const String& caption)
{
    if (TRurGlowButton* button = AsGlowButton(control))
        ApplyButtonCaption(*button, caption);
}

void TRurTaskDialogEx::SetButtonCancel(TWinControl* control, bool cancel)
{
    if (TRurGlowButton* button = AsGlowButton(control))
        button->SetCancel(cancel);
}

void TRurTaskDialogEx::SetButtonDefault(TWinControl* control, bool isDefault)
{
    if (TRurGlowButton* button = AsGlowButton(control))
        button->SetDefault(isDefault);
}

void TRurTaskDialogEx::SetButtonModalResult(TWinControl* control, int modalResult)
{
    if (TRurGlowButton* button = AsGlowButton(control))
        button->SetModalResult(modalResult);
}

// The form's ButtonClick reports this number as the button's id when CustomButtonId gives a
// negative one; a control that is not a glow button yields 0.
int TRurTaskDialogEx::GetButtonModalResult(TWinControl* control)
{
    TRurGlowButton* button = AsGlowButton(control);
    return button ? button->ModalResult() : 0;
}

void TRurTaskDialogEx::GetButtonCaptionFont(TWinControl* control, TFont* font)
{
    // Unlike the setters above, which ignore a control that is not a glow button, this passes it
    // on to the base.
    if (TRurGlowButton* button = AsGlowButton(control))
        button->GetCaptionFont(*font);
    else
        TRurTaskDialog::GetButtonCaptionFont(control, font);
}
