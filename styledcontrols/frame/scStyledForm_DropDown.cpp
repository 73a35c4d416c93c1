// Drop-down mode: a form with a styled form shown as a pop-up, closed when it loses activation.
#include <algorithm>

#include "ComponentLink.h"
#include "EndOnRaise.h"
#include "Monitors.h"
#include "scStyledForm.h"

namespace {

// At most one drop-down is open in the application: the styled form of its form, which forgets
// itself here when it goes.
TscStyledForm* GActiveDropDown = nullptr;

TRect ScreenRectOf(TControl* control)
{
    if (TWinControl* parent = control->Parent()) {
        const TPoint p = parent->ClientToScreen({control->Left(), control->Top()});
        return Bounds(p.X, p.Y, control->Width(), control->Height());
    }
    const TPoint p = control->ClientToScreen({0, 0});
    return Bounds(p.X, p.Y, control->Width(), control->Height());
}

TCustomForm* ParentFormOf(TControl* control)
{
    for (TControl* c = control; c; c = c->Parent())
        if (auto* form = dynamic_cast<TCustomForm*>(c))
            return form;
    return nullptr;
}

} // namespace

TCustomForm* ActiveDropDownForm() { return GActiveDropDown ? GActiveDropDown->Form() : nullptr; }
TCustomForm* ActiveDropDownOwner() { return GActiveDropDown ? GActiveDropDown->FDropDownOwner : nullptr; }

void TscStyledForm::ForgetActiveDropDown()
{
    if (GActiveDropDown == this)
        GActiveDropDown = nullptr;
}

void TscStyledForm::ForgetDropDown()
{
    ForgetActiveDropDown();
    SetReference(FDropDownOwner, static_cast<TCustomForm*>(nullptr));
    SetDropDownControl(nullptr);
    SetDropDownButton(nullptr);
}

void TscStyledForm::CloseUpFormDropDowns(TCustomForm* form)
{
    // A close handler may free the form, its drop-down with it.
    const TComponentLink<TCustomForm> link(form);
    for (int i = 0; link && i < link->ComponentCount(); ++i)
        if (auto* styled = dynamic_cast<TscStyledForm*>(link->Components(i)))
            styled->CloseUp(false);
}

namespace {

// Closes the open drop-down before another opens; false when its close handler freed the styled
// form that opens one (the same form dropping down again, say).
bool SurvivesClosingActiveDropDown(TscStyledForm& opening)
{
    return !GActiveDropDown ||
           opening.Survives([] { TscStyledForm::CloseUpFormDropDowns(ActiveDropDownForm()); });
}

} // namespace

void TscStyledForm::SetDropDownControl(TControl* control) { SetReference(FDropDownControl, control); }

TscNCButtonItem* TscStyledForm::DropDownButton() const
{
    if (!FDropDownButtonForm)
        return nullptr;
    return static_cast<TscNCButtonItem*>(FDropDownButtonForm->Buttons()->FindItemID(FDropDownButtonID));
}

void TscStyledForm::SetDropDownButton(TscNCButtonItem* button)
{
    SetReference(FDropDownButtonForm, button ? button->StyledForm() : nullptr);
    FDropDownButtonID = FDropDownButtonForm ? button->ID() : -1;
}

void TscStyledForm::DropDown(TCustomForm* parentForm, TscNCButtonItem* button, int x, int y, bool rightToLeft)
{
    if (!FForm)
        return;
    const bool sameButton = GActiveDropDown == this && DropDownButton() == button;
    if (!SurvivesClosingActiveDropDown(*this))
        return;
    // The same button again only closes its drop-down.
    if (sameButton)
        return;
    if (rightToLeft && button)
        x += button->NCObject()->ObjectRect.Width() - FForm->Width();
    const TRect work = MonitorAreaOf(parentForm ? parentForm->Handle() : FForm->Handle()).Work;
    StartDropDown(parentForm, nullptr, button, scPlaceDropDownAtPoint({x, y}, {FForm->Width(), FForm->Height()}, work),
                  true);
}

void TscStyledForm::DropDown(TCustomForm* parentForm, int x, int y)
{
    if (!FForm)
        return;
    if (!SurvivesClosingActiveDropDown(*this))
        return;
    const TRect work = MonitorAreaOf(parentForm ? parentForm->Handle() : FForm->Handle()).Work;
    StartDropDown(parentForm, nullptr, nullptr,
                  scPlaceDropDownAtPoint({x, y}, {FForm->Width(), FForm->Height()}, work), false);
}

void TscStyledForm::DropDown(TControl* control, int x, int y)
{
    if (!FForm)
        return;
    if (!SurvivesClosingActiveDropDown(*this))
        return;
    if (!control)
        return;
    TCustomForm* owner = ParentFormOf(control);
    const TRect work = MonitorAreaOf(owner ? owner->Handle() : FForm->Handle()).Work;
    StartDropDown(owner, control, nullptr, scPlaceDropDownAtPoint({x, y}, {FForm->Width(), FForm->Height()}, work),
                  false);
}

void TscStyledForm::DropDown(TControl* control, bool beside, bool rightToLeft)
{
    if (!FForm)
        return;
    if (!SurvivesClosingActiveDropDown(*this))
        return;
    if (!control)
        return;
    TCustomForm* owner = ParentFormOf(control);
    const TRect work = MonitorAreaOf(owner ? owner->Handle() : FForm->Handle()).Work;
    StartDropDown(owner, control, nullptr,
                  scPlaceDropDownAtControl(ScreenRectOf(control), {FForm->Width(), FForm->Height()}, work, beside,
                                           rightToLeft),
                  false);
}

void TscStyledForm::StartDropDown(TCustomForm* owner, TControl* control, TscNCButtonItem* button, TPoint at,
                                  bool focus)
{
    GActiveDropDown = this;
    SetReference(FDropDownOwner, owner);
    SetDropDownControl(control);
    SetDropDownButton(button);
    TLifeWatch watch(FLifeMark);
    // A handler that raised opened nothing: nothing is left to keep its owner's caption active or to
    // close later.
    CallEndingOnRaise(watch, [&] { FOnDropDown(this, owner, control); }, [this] { ForgetDropDown(); });
    if (watch.Gone())
        return;

    HWND wnd = FForm->Handle();
    const LONG_PTR exStyle = GetWindowLongPtrW(wnd, GWL_EXSTYLE);
    FSavedLayered = (exStyle & WS_EX_LAYERED) != 0;
    BYTE alpha = 255;
    if (!FSavedLayered || !GetLayeredWindowAttributes(wnd, nullptr, &alpha, nullptr))
        alpha = 255;
    FSavedAlpha = alpha;
    if (FDropDownAnimation) {
        SetWindowLongPtrW(wnd, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
        SetLayeredWindowAttributes(wnd, 0, 0, LWA_ALPHA);
    }
    UpdateScale(true);
    if (watch.Gone())
        return;
    SetWindowPos(wnd, HWND_TOPMOST, at.X, at.Y, 0, 0, SWP_SHOWWINDOW | SWP_NOSIZE);
    FForm->Realign();
    FForm->SetVisible(true);
    if (focus)
        FForm->SetFocus();
    if (FDropDownAnimation) {
        // Faded in on a timer of the form's window, which the close stops: no message loop of its
        // own that could run on after the form closed.
        FFadeStep = std::max(1, FSavedAlpha / 10);
        SetTimer(wnd, scDropDownFadeTimer, 5, nullptr);
    }
}

void TscStyledForm::FadeStep()
{
    HWND wnd = FormHandle();
    BYTE alpha = 0;
    GetLayeredWindowAttributes(wnd, nullptr, &alpha, nullptr);
    const int next = std::min<int>(alpha + FFadeStep, FSavedAlpha);
    SetLayeredWindowAttributes(wnd, 0, static_cast<BYTE>(next), LWA_ALPHA);
    if (next < FSavedAlpha)
        return;
    KillTimer(wnd, scDropDownFadeTimer);
    if (!FSavedLayered)
        SetWindowLongPtrW(wnd, GWL_EXSTYLE, GetWindowLongPtrW(wnd, GWL_EXSTYLE) & ~LONG_PTR(WS_EX_LAYERED));
}

void TscStyledForm::HideDropDown()
{
    if (HWND wnd = FormHandle()) {
        if (KillTimer(wnd, scDropDownFadeTimer)) {
            SetLayeredWindowAttributes(wnd, 0, FSavedAlpha, LWA_ALPHA);
            if (!FSavedLayered)
                SetWindowLongPtrW(wnd, GWL_EXSTYLE, GetWindowLongPtrW(wnd, GWL_EXSTYLE) & ~LONG_PTR(WS_EX_LAYERED));
        }
        SetWindowPos(wnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    }
    FForm->SetVisible(false);
}

void TscStyledForm::CloseUp(bool acceptChanges)
{
    if (!FForm)
        return;
    // The caption button's close handler may free the owner form or the control: the program's
    // handler is then handed none.
    const TComponentLink<TCustomForm> owner(ActiveDropDownOwner());
    if (GActiveDropDown == this) {
        GActiveDropDown = nullptr;
        SetReference(FDropDownOwner, static_cast<TCustomForm*>(nullptr));
    }
    HideDropDown();
    const TComponentLink<TControl> control(FDropDownControl);
    SetDropDownControl(nullptr);
    TLifeWatch watch(FLifeMark);
    if (TscNCButtonItem* button = DropDownButton()) {
        SetDropDownButton(nullptr);
        button->NCObject()->DropDownClosed(acceptChanges);
        if (watch.Gone())
            return;
    }
    FOnCloseUp(this, owner.Get(), control.Get(), acceptChanges);
}
