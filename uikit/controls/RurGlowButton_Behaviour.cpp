// How a glow button reacts: pointer tracking with the hover and press fades, presses and releases,
// check and group latching, auto-repeat, the drop-down menu, keys, dialog keys, accelerators, focus,
// enabling and the framework's style change.
#include "RurGlowButton.h"

#include "ActnList.h"
#include "EndOnRaise.h"
#include "Forms.h"

using namespace RurGDIP;
using namespace RurGlowButton;

namespace {

// The press fade of a touch or pen press runs at this interval whatever GlowSpeed says.
constexpr int TouchFadeInterval = 20;

bool ShiftKeysHeld()
{
    return GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
}

// Runs a drop-down (its handler, the menu and the command chosen from it), then ends it, also when
// the command raises (a cancelled dialog calls Abort()), as long as the button is there. Answers
// whether it is.
template <class DropDown, class End>
bool DropDownEnds(TLifeMark& mark, DropDown&& dropDown, End&& end)
{
    TLifeWatch watch(mark);
    CallEndingOnRaise(watch, dropDown, end);
    if (watch.Gone())
        return false;
    end();
    return true;
}

} // namespace

void TRurCustomGlowButton::WndProc(TMessage& message)
{
    if (FPressCapture.Lost(*this, message) && !Survives([this] { PressCaptureGone(); }))
        return;
    switch (message.Msg) {
    case WM_GETDLGCODE:
        // A push button, as the system's: Enter is the focused button's, not the form's Default's.
        // A toolbar or ribbon group that hooks the keys moves the focus with the arrows itself.
        message.Result = DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON | (FOnInternalKeyDown ? DLGC_WANTARROWS : 0);
        return;
    case WM_SETTEXT:
        TCustomControl::WndProc(message);
        if (FAutoSize)
            UpdateAutoSize();
        return;
    case WM_ERASEBKGND:
        message.Result = 1;
        return;
    case WM_LBUTTONDOWN:
        FGotButtonClick = true;
        break;
    case WM_LBUTTONUP:
        LeftButtonUp(message);
        return;
    case WM_SETFOCUS:
        FHasFocus = true;
        break;
    case WM_KILLFOCUS:
        FHasFocus = false;
        Invalidate();
        break;
    case CN_COMMAND:
        if (HIWORD(message.WParam) == 0)
            Click();
        return;
    case CM_DIALOGKEY:
        if (DialogKey(message))
            return;
        break;
    case CM_DIALOGCHAR:
        if (DialogChar(message))
            return;
        break;
    case CM_ENTER:
    case CM_EXIT:
        // The enter or exit handler may free the button.
        if (Survives([&] { TCustomControl::WndProc(message); }))
            message.Msg == CM_ENTER ? Entered() : Exited();
        return;
    case CM_FOCUSCHANGED:
        FActive = TCMFocusChanged(message).EnterClicks(this, FDefault);
        return;
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        TCustomControl::WndProc(message);
        Invalidate();
        return;
    case CM_DESIGNHITTEST:
        message.Result = FDesignClicks ? 1 : 0;
        return;
    case CM_MOUSEENTER:
        TCustomControl::WndProc(message);
        MouseEntered();
        return;
    case CM_MOUSELEAVE:
        TCustomControl::WndProc(message);
        MouseLeft();
        return;
    case CM_ENABLEDCHANGED:
        TCustomControl::WndProc(message);
        FDown = false;
        FState = absDisabled;
        Invalidate();
        return;
    case CM_BUTTONPRESSED: {
        // The sender may be a grouped button of another class (a toolbar button beside it).
        const TCMButtonPressed pressed(message);
        const IGroupButton* sender = pressed.SenderButton();
        if (pressed.GroupIndex == FGroupIndex && sender && pressed.Sender != this && sender->GroupLatched() &&
            FDownChecked) {
            FDownChecked = false;
            FState = absUp;
            Invalidate();
        }
        return;
    }
    case CM_STYLECHANGED:
        TCustomControl::WndProc(message);
        StyleChanged();
        return;
    default:
        break;
    }
    TCustomControl::WndProc(message);
}

// ---- Pointer tracking and the fade ---------------------------------------------------------------------

void TRurCustomGlowButton::StartFadeTimer(int interval)
{
    if (FTimer)
        return;
    FTimer = std::make_unique<TTimer>(nullptr);
    FTimer->SetInterval(static_cast<Cardinal>(interval));
    FTimer->SetOnTimer(MakeHandler<&TRurCustomGlowButton::GlowTimerExpired>(this));
    FTimer->SetEnabled(true);
}

void TRurCustomGlowButton::StopFadeTimer() { FTimer.reset(); }

void TRurCustomGlowButton::MouseEntered()
{
    // One enter a visit: the button's own tracking (after a release, a menu, a touch) finds the
    // pointer on it again without its having left.
    if (!FPointerVisiting) {
        FPointerVisiting = true;
        if (!Survives([this] { FOnMouseEnter(this); }))
            return;
    }
    if (ComponentState().Contains(csDesigning) || FMouseEnter)
        return;
    FHot = true;
    FDown = FLeftDown;
    if (!FTimer && GlowSpeed() > 0)
        StartFadeTimer(GlowSpeed());
    if (!FDown && FGlowState != gsPush) {
        FTimeInc = 20;
        FGlowState = gsHover;
    }
    Invalidate();
    FMouseInControl = FMouseEnter = FHasMouse = true;
}

void TRurCustomGlowButton::MouseLeft()
{
    if (FPointerVisiting) {
        FPointerVisiting = false;
        if (!Survives([this] { FOnMouseLeave(this); }))
            return;
    }
    if (ComponentState().Contains(csDesigning) || !FMouseEnter)
        return;
    FHasMouse = FMouseEnter = FMouseInControl = FHot = FInButton = false;
    if (FDown && FMouseDown) {
        FDown = false;
        FTimeInc = -20;
        FGlowState = gsHover;
        Invalidate();
        FLeftDown = true;
    } else {
        FDown = false;
        FStepHover = 100;
        FTimeInc = -20;
        FGlowState = gsHover;
        Invalidate();
    }
    if (!FTimer && GlowSpeed() > 0)
        StartFadeTimer(GlowSpeed());
}

void TRurCustomGlowButton::GlowTimerExpired(TObject*)
{
    auto step = [this](int& value) {
        value += FTimeInc;
        const bool over = (FTimeInc > 0 && value > 100) || (FTimeInc < 0 && value < 0);
        if (over)
            value = std::clamp(value, 0, 100);
        return over;
    };
    switch (FGlowState) {
    case gsHover:
        if (step(FStepHover)) {
            FGlowState = gsNone;
            StopFadeTimer();
        }
        Invalidate();
        break;
    case gsPush:
        if (step(FStepPush)) {
            if (FTimeInc < 0 && FStyle == bsButton) {
                FDown = FLeftDown = false;
                if (!Survives([this] { Perform(CM_MOUSELEAVE, 0, 0); }))
                    return;
            }
            FGlowState = gsNone;
            StopFadeTimer();
        }
        Invalidate();
        break;
    case gsNone:
        break;
    }
}

void TRurCustomGlowButton::UpdateTracking()
{
    if (!Enabled())
        return;
    POINT p;
    GetCursorPos(&p);
    const bool outside = FindDragTarget(TPoint{p.x, p.y}, true) != this;
    if (outside == FMouseInControl) {
        FMouseInControl = !outside;
        Perform(FMouseInControl ? CM_MOUSEENTER : CM_MOUSELEAVE, 0, 0);
    }
}

// ---- Mouse ------------------------------------------------------------------------------------------------------

bool TRurCustomGlowButton::OnDropDownPart(int x, int y, bool inclusive)
{
    const int d = GetScaledDropDownWidth();
    if (FDropDownPosition == dpRight)
        return inclusive ? x >= Width() - d : x > Width() - d;
    return inclusive ? y >= Height() - d : y > Height() - d;
}

void TRurCustomGlowButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    FCheckBeforeAction = FDownChecked;
    // The handlers may free the button, or end the press: its own handling ends there.
    if (!PressGoesOn(*this, [&] { TCustomControl::MouseDown(button, shift, x, y); }))
        return;
    // A finger or pen gives no hover before it presses: enter now, and fade even when fading is off.
    const bool touchOrPen = shift.Contains(ssTouch) || shift.Contains(ssPen);
    if (touchOrPen && !Survives([this] { Perform(CM_MOUSEENTER, 0, 0); }))
        return;
    if (button != mbLeft)
        return;
    if (FRepeatClick) {
        if (!FRepeatTimer) {
            FRepeatTimer = std::make_unique<TTimer>(nullptr);
            FRepeatTimer->SetOnTimer(MakeHandler<&TRurCustomGlowButton::RepeatTimerExpired>(this));
        }
        FRepeatTimer->SetInterval(static_cast<Cardinal>(FInitRepeatPause));
        FRepeatTimer->SetEnabled(true);
    }
    FDown = FMouseDown = true;
    // The focus runs the exit and enter handlers: they may free the button, or bring up a box that
    // ends the press (which then shows the button up again).
    if (TabStop() && CanFocus() && !PressGoesOn(*this, [this] { SetFocus(); }))
        return;
    FTimeInc = 20;
    FGlowState = gsPush;
    const bool onDropDown = OnDropDownPart(x, y, false);
    const bool opensMenu = (!FDropDownButton && IsMenuButton()) || (FDropDownButton && onDropDown && FDropDownSplit) ||
                           (FDropDownButton && !FDropDownSplit && FStyle != bsCheck && FGroupIndex <= 0);
    FDropDownPress = opensMenu;
    if (opensMenu) {
        FMouseInControl = false;
        // The handler, the menu and the command chosen from it may free the button, or raise (a
        // command's Abort()): the button then shows up again before the error goes on.
        TLifeWatch watch(FLifeMark);
        CallEndingOnRaise(
            watch,
            [&] {
                FOnDropDown(this);
                if (watch.Gone() || !FDropDownMenu)
                    return;
                FDropDownMenu->SetPopupComponent(this);
                FDown = !FDropDownSplit;
                FDroppedDown = true;
                FMouseEnter = false;
                Repaint();
                ShowDropDownMenu();
                if (!watch.Gone())
                    DropDownEnded();
            },
            [this] { DropDownEnded(); });
        if (watch.Gone())
            return;
        Invalidate();
    } else {
        if (!FDownChecked) {
            FState = absDown;
            Invalidate();
        }
        if (FStyle == bsCheck) {
            FState = absDown;
            Repaint();
        }
        FDragging = true;
    }
    if (touchOrPen && !FTimer)
        StartFadeTimer(TouchFadeInterval);
}

void TRurCustomGlowButton::MouseMove(TShiftState shift, int x, int y)
{
    if (!Survives([&] { TCustomControl::MouseMove(shift, x, y); }) || ComponentState().Contains(csDesigning))
        return;
    const bool inButton = FDropDownButton && OnDropDownPart(x, y, true);
    if (inButton != FInButton) {
        FInButton = inButton;
        Invalidate();
    }
    if (FDragging) {
        const TRurButtonState state = DraggedState(x >= 0 && x < ClientWidth() && y >= 0 && y <= ClientHeight());
        if (state != FState) {
            FState = state;
            Invalidate();
        }
    } else if (!FMouseInControl) {
        UpdateTracking();
    }
}

TRurButtonState TRurCustomGlowButton::DraggedState(bool inside) const
{
    if (FStyle == bsCheck && FDownChecked)
        return absDown;
    if (FDownChecked)
        return absExclusive;
    return inside ? absDown : absUp;
}

void TRurCustomGlowButton::PressCaptureGone()
{
    // Repeats click only while the capture is held, and no release of this press clicks.
    if (FRepeatTimer)
        FRepeatTimer->SetEnabled(false);
    FGotButtonClick = false;
    // The drop-down menu's loop takes the capture of its own press, which ends once the menu closes.
    if (FDroppedDown || !(FMouseDown || FDragging))
        return;
    FDown = FMouseDown = FLeftDown = FDragging = false;
    FState = DraggedState(false);
    Invalidate();
    // A window that came up over the button has taken the pointer from it.
    UpdateTracking();
}

void TRurCustomGlowButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (!Survives([&] { TCustomControl::MouseUp(button, shift, x, y); }))
        return;
    if (FRepeatTimer)
        FRepeatTimer->SetEnabled(false);
    FDown = false;
    if (FStyle == bsButton)
        Invalidate();
}

void TRurCustomGlowButton::LeftButtonUp(TMessage& message)
{
    const int x = static_cast<short>(LOWORD(message.LParam)), y = static_cast<short>(HIWORD(message.LParam));
    const bool inside = x >= 0 && x < ClientWidth() && y >= 0 && y <= ClientHeight();
    FTimeInc = -10;
    FStepPush = 100;
    if (inside) {
        FGlowState = gsHover;
        FHot = FHasMouse = FMouseEnter = true;
    } else {
        FGlowState = gsNone;
        FHasMouse = FMouseDown = FMouseEnter = FHot = FInButton = false;
    }
    FMouseDown = FLeftDown = false;
    // The framework's handling clicks: the handler may free the button.
    TLifeWatch watch(FLifeMark);

    auto* link = ActionLink();
    if (FStyle == bsCheck && inside) {
        if (!link || FDownChecked == FCheckBeforeAction)
            SetDown(!FDownChecked);
        FStepPush = 0;
    }
    bool handled = false;
    if ((FDropDownButton || !IsMenuButton()) && FDragging) {
        FDragging = false;
        if (FGroupIndex != 0) {
            if (link && (FCheckLinked || FGroupIndexLinked)) {
                TCustomControl::WndProc(message);
                return;
            }
            if (inside) {
                SetDown(!FDownChecked);
                if (FDownChecked)
                    Repaint();
            } else {
                if (FDownChecked)
                    FState = absExclusive;
                Repaint();
            }
        } else {
            FState = absUp;
            FMouseInControl = false;
            if (FStyle == bsCheck) {
                if (link) {
                    TCustomControl::WndProc(message);
                    if (watch.Gone())
                        return;
                    handled = true;
                    auto* action = dynamic_cast<TAction*>(Action());
                    if (FCheckLinked || FGroupIndexLinked || (action && action->AutoCheck()))
                        return;
                }
                if (!inside && FDownChecked)
                    SetDown(false);
                FMouseInControl = true;
                Repaint();
            } else if (inside && FState != absDown && FState != absExclusive) {
                Invalidate();
            }
        }
        // The pointer's leave handler may free the button.
        if (!Survives([this] { UpdateTracking(); }))
            return;
    }
    // A press that went to the drop-down part is no click, also when there is no menu to open.
    if (FDropDownPress)
        SetControlState(ControlState() - TControlState{csClicked});
    else if (FGotButtonClick)
        SetControlState(ControlState() + TControlState{csClicked});
    FGotButtonClick = FDropDownPress = false;
    if (!handled && !FDroppedDown)
        TCustomControl::WndProc(message);
    if (watch.Gone())
        return;
    if (FStyle == bsCheck || FGroupIndex > 0)
        Repaint();
    Invalidate();
}

void TRurCustomGlowButton::Click()
{
    if (TCustomForm* form = GetParentForm())
        form->SetModalResult(FModalResult);
    // The toolbar's hook may free the button (an MDI child's close button).
    if (Survives([this] { FOnInternalClick(this); }))
        TCustomControl::Click();
}

void TRurCustomGlowButton::RepeatTimerExpired(TObject*)
{
    FRepeatTimer->SetInterval(static_cast<Cardinal>(FRepeatPause));
    if (!FDown || GetCapture() != Handle())
        return;
    CallEndingOnRaise(FLifeMark, [this] { Click(); }, [this] { FRepeatTimer->SetEnabled(false); });
}

// ---- Down, groups and the drop-down menu ---------------------------------------------------------------

void TRurCustomGlowButton::SetDown(bool value)
{
    if (ComponentState().Contains(csLoading) || !HandleAllocated()) {
        FInitialDown = value;
        FHasInitialDown = true;
    }
    if (FStyle == bsButton && FGroupIndex == 0)
        value = false;
    if (FStyle == bsCheck) {
        FDownChecked = value;
        FState = value ? absDown : absUp;
        Repaint();
        return;
    }
    if (value == FDownChecked || (FDownChecked && !FAllowAllUp))
        return;
    FDownChecked = value;
    if (value) {
        if (FState == absUp)
            Invalidate();
        FState = absExclusive;
        UpdateExclusive();
    } else {
        FState = absUp;
        Repaint();
    }
}

void TRurCustomGlowButton::UpdateExclusive()
{
    if (FGroupIndex == 0 || !Parent())
        return;
    TMessage message = TCMButtonPressed::Message(FGroupIndex, this);
    Parent()->Broadcast(message);
}

TPoint TRurCustomGlowButton::PopupPoint() const
{
    const bool mirrored = FDropDownMenu->IsRightToLeft();
    const int shift = FDropDownMenu->Alignment() == paRight    ? Width()
                      : FDropDownMenu->Alignment() == paCenter ? Width() / 2
                                                               : 0;
    TPoint p;
    if (FDropDownDirection == ddRight) {
        // Beside the button, on the side the menu reads towards: a right-to-left menu opens
        // leftwards from the button's left edge, as a left-to-right one does rightwards from its right.
        p = mirrored ? TPoint{Left() - shift, Top()} : TPoint{Left() + Width() + shift, Top()};
    } else {
        p = TPoint{Left() + shift, Top() + Height()};
        // The system opens a right-to-left menu the other way from its point: the point goes to
        // the button's other edge, so that the menu still hangs under (or over) the button.
        if (mirrored && FDropDownMenu->Alignment() != paCenter)
            p.X += FDropDownMenu->Alignment() == paRight ? -Width() : Width();
    }
    return Parent() ? Parent()->ClientToScreen(p) : p;
}

void TRurCustomGlowButton::ShowDropDownMenu() { FDropDownMenu->Popup(PopupPoint()); }

void TRurCustomGlowButton::DoDropDown()
{
    if (!IsMenuButton() && !FDropDownMenu)
        return;
    if (!FDropDownMenu) {
        Invalidate();
        return;
    }
    // The handlers, the menu and the command chosen from it may free the button (or the menu).
    TLifeWatch watch(FLifeMark);
    FOnInternalDropDown(this);
    if (watch.Gone() || !FDropDownMenu)
        return;
    FDropDownMenu->SetPopupComponent(this);
    FState = absDown;
    DropDownEnds(
        FLifeMark,
        [this] {
            TLifeWatch handled(FLifeMark);
            FOnDropDown(this);
            if (handled.Gone() || !FDropDownMenu)
                return;
            Invalidate();
            ShowDropDownMenu();
        },
        [this] {
            FState = absUp;
            Repaint();
            Invalidate();
        });
}

void TRurCustomGlowButton::DropDownEnded()
{
    FDown = FDroppedDown = false;
    FMouseEnter = FMouseInControl = FHot = FInButton = false;
    Repaint();
}

void TRurCustomGlowButton::InvokeClick()
{
    const bool opensMenu = (IsMenuButton() && !FDropDownButton) ||
                           (FDropDownButton && FStyle != bsCheck && FGroupIndex <= 0 && !FDropDownSplit);
    if (opensMenu) {
        if (FDropDownMenu)
            DoDropDown();
        else
            Click();
        return;
    }
    if (FStyle == bsCheck) {
        SetDown(!FDownChecked);
        FState = absDown;
        Repaint();
    }
    Click();
}

// ---- Keyboard and focus ------------------------------------------------------------------------------------

void TRurCustomGlowButton::KeyDown(Word& key, TShiftState shift)
{
    FGotDownKey = true;
    if (!Survives([&] { TCustomControl::KeyDown(key, shift); }))
        return;
    if ((key == VK_RETURN || key == VK_SPACE) && FGroupIndex == 0) {
        FDown = true;
        Repaint();
    }
    if (key == VK_F4 && shift.Empty()) {
        TLifeWatch watch(FLifeMark);
        DoDropDown();
        if (watch.Gone())
            return;
    }
    // Last: the hook may move the focus to another control.
    if (FOnInternalKeyDown)
        FOnInternalKeyDown(this, key, shift);
}

void TRurCustomGlowButton::KeyPress(Char& key)
{
    if (!Survives([&] { TCustomControl::KeyPress(key); }))
        return;
    if ((key == u' ' || key == u'\r') && FGroupIndex == 0) {
        if (TCustomForm* form = GetParentForm())
            form->SetModalResult(FModalResult);
        OnClick()(this);
    }
}

void TRurCustomGlowButton::KeyUp(Word& key, TShiftState shift)
{
    if (!Survives([&] { TCustomControl::KeyUp(key, shift); }))
        return;
    if ((key == VK_RETURN || key == VK_SPACE) && FGotDownKey) {
        if (FGroupIndex != 0) {
            if (FState == absDown || FState == absExclusive) {
                FDown = false;
                FState = absUp;
            } else {
                FState = absExclusive;
            }
            FDownChecked = !FDownChecked;
            UpdateExclusive();
            if (!Survives([this] { OnClick()(this); }))
                return;
        } else {
            FDown = false;
            FState = absUp;
        }
    }
    FGotDownKey = false;
    Repaint();
}

bool TRurCustomGlowButton::DialogKey(TMessage& message)
{
    const WPARAM key = message.WParam;
    if (!((key == VK_RETURN && FActive) || (key == VK_ESCAPE && FCancel)) || ShiftKeysHeld() || !CanFocus())
        return false;
    if (FGroupIndex == 0) {
        FState = absUp;
    } else if (FGroupIndex > 0) {
        FState = key == VK_RETURN && FState == absUp ? absExclusive : absUp;
        FDown = FDownChecked = FState != absUp;
        UpdateExclusive();
        Repaint();
    }
    InvokeClick();
    message.Result = 1;
    return true;
}

bool TRurCustomGlowButton::DialogChar(TMessage& message)
{
    const Char c = static_cast<Char>(message.WParam);
    if (GetKeyState(VK_MENU) >= 0 && Parent() && Parent()->ClassName() == u"TRurToolBar")
        return false;
    if (!CanFocus())
        return false;
    if (IsAccel(c, Caption())) {
        if (IsMenuButton() || (FDropDownMenu && !FDropDownSplit))
            DoDropDown();
        else
            Click();
    } else if (IsAccel(c, FWideCaption) || IsAccel(c, Hint()) || IsAccel(c, FOfficeHint->Title())) {
        if (IsMenuButton() || FDropDownMenu)
            DoDropDown();
        else
            Click();
    } else {
        return false;
    }
    message.Result = 1;
    return true;
}

void TRurCustomGlowButton::Entered()
{
    FHasFocus = true;
    Invalidate();
}

void TRurCustomGlowButton::Exited()
{
    if (FGroupIndex == 0) {
        FDown = false;
        FState = absUp;
    }
    FHasFocus = false;
    Invalidate();
}

// ---- The framework's style -----------------------------------------------------------------------------------

const TGlowButtonAppearance* TRurCustomGlowButton::ParentsAppearance() const
{
    auto* source = dynamic_cast<const IGlowButtonAppearanceSource*>(Parent());
    return source ? source->GlowButtonAppearanceOf(*this) : nullptr;
}

void TRurCustomGlowButton::StyleChanged()
{
    if (IsVclStyled(StyleServices(), ComponentState().Contains(csDesigning))) {
        if (StyleElements().Contains(seClient)) {
            TColorTones tones;
            GetVclStyleTones(tones);
            if (tones.Background.BrushColor != clNone) {
                tones.Selected.TextColor = tones.Hover.TextColor;
                SetColorTones(tones);
            }
        }
        FUsingStyles = true;
    } else if (const TGlowButtonAppearance* parents = ParentsAppearance()) {
        FAppearance->Assign(parents);
    } else if (FUsingStyles) {
        FUsingStyles = false;
        FAppearance->Init();
        Font()->SetColor(clWindowText);
        SetRounded(true);
    }
}
