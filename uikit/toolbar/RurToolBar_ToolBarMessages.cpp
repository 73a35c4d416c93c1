// The toolbar's window and component messages: controls joining and leaving, hints of its own
// parts, update counting, the parent change that decides its state, and the mouse on its right
// handle.
#include <algorithm>
#include <utility>
#include <vector>

#include "Forms.h"
#include "Messages.h"
#include "RurToolBarStylers.h"
#include "RurToolBar_CompactWindow.h"
#include "RurToolBar_ControlSelector.h"
#include "RurToolBar_DockPanel.h"
#include "RurToolBar_Messages.h"
#include "RurToolBar_OptionWindow.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_RibbonHost.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_Button.h"
#include "RurToolBar_ToolBar.h"

void TRurCustomToolBar::WndProc(TMessage& message)
{
    if (IsToolBarMessage(message.Msg, TToolBarMessage::CompactWinHide))
        CompactWindowHid();
    // A key may drop a menu whose command frees the toolbar, a release may run a handler that does.
    TLifeWatch watch(FLifeMark);
    if (HandledBeforeDefault(message) || watch.Gone())
        return;
    TCustomControl::WndProc(message);
    if (!watch.Gone())
        HandleAfterDefault(message);
}

bool TRurCustomToolBar::HandledBeforeDefault(TMessage& message)
{
    switch (message.Msg) {
    case WM_ERASEBKGND:
        // The paint covers everything; erasing first would only flicker.
        message.Result = 1;
        return true;
    case WM_GETDLGCODE:
        message.Result = FInMenuLoop || OnRibbonPage() || OnCompactWindow() ? DLGC_WANTARROWS : 0;
        return true;
    case WM_SYSCOMMAND:
        // Alt, F10 and Alt+letter enter the menu loop; nothing else is handled here.
        MenuSysCommand(message);
        return true;
    case WM_KEYDOWN:
        return ToolBarKeyDown(static_cast<Word>(message.WParam));
    case CM_DIALOGCHAR:
        return MenuDialogChar(message);
    case CN_CHAR:
        return MenuLoopChar(message);
    case WM_LBUTTONUP:
        NoteReleaseOnOwnPart(message);
        return false;
    case WM_CAPTURECHANGED:
        // Before the framework forgets the press it hears of here.
        PressCaptureLost(message);
        return false;
    case MenuClosedMessage:
        MenuClosed();
        return true;
    case WM_DESTROY:
        StopFloatingWatch();
        return false;
    case CM_VISIBLECHANGED:
        VisibilityChanged(message);
        return true;
    default:
        return false;
    }
}

void TRurCustomToolBar::HandleAfterDefault(TMessage& message)
{
    switch (message.Msg) {
    case CM_CONTROLCHANGE:
        ControlChange(message);
        break;
    case CM_HINTSHOW:
        HintShow(message);
        break;
    case WM_TIMER:
        if (message.WParam == FTimerID && FTimerID)
            FloatingTimer();
        break;
    case CM_FOCUSCHANGED:
        FocusChanged(TCMFocusChanged(message).Focused);
        break;
    case CM_DIALOGKEY:
        DialogKey(message);
        break;
    case CN_SYSKEYDOWN:
        if (message.WParam == VK_MENU)
            CancelMenuMode();
        break;
    case WM_CAPTURECHANGED:
        if (FInMenuLoop && FCaptureChangeCancels)
            CancelMenuMode();
        break;
    case CM_MOUSELEAVE:
        MouseLeft();
        break;
    case CM_MOUSEENTER:
        HoverGlowStart(true);
        break;
    default:
        break;
    }
}

void TRurCustomToolBar::CompactWindowHid()
{
    // A form with a main menu is nudged so its menu bar paints again.
    TWinControl* top = this;
    while (top->Parent())
        top = top->Parent();
    if (auto* form = dynamic_cast<TCustomForm*>(top); form && form->Menu()) {
        form->SetHeight(form->Height() + 1);
        form->SetHeight(form->Height() - 1);
    }
}

bool TRurCustomToolBar::ToolBarKeyDown(Word key)
{
    if (OnRibbonPage() || OnCompactWindow()) {
        // A typed key-tip code may click a button that frees the toolbar.
        TLifeWatch watch(FLifeMark);
        RibbonKeyDown(key);
        if (watch.Gone())
            return true;
    }
    return MenuLoopKeyDown(key);
}

bool TRurCustomToolBar::MenuLoopChar(TMessage& message)
{
    if (!FInMenuLoop || ComponentState().Contains(csDesigning))
        return false;
    if (Perform(CM_DIALOGCHAR, message.WParam, message.LParam) != 0)
        message.Result = 1;
    return true;
}

void TRurCustomToolBar::NoteReleaseOnOwnPart(const TMessage& message)
{
    // A release on the toolbar's own parts is no click on the toolbar.
    const TPoint p{static_cast<short>(LOWORD(message.LParam)), static_cast<short>(HIWORD(message.LParam))};
    if (FToolBarState == tsFloating)
        FSupressClick =
            GetCloseButtonRect().Contains(p) || GetOptionButtonRect().Contains(p) || GetCaptionRect().Contains(p);
    else
        FSupressClick = PtInDragGrip(p.X, p.Y) || PtInRightHandle(p.X, p.Y) ||
                        (FAutoMDIButtons && (IsOnMDICloseButton(p) || IsOnMDIRestoreButton(p) ||
                                             IsOnMDIMinimizeButton(p)));
}

void TRurCustomToolBar::ControlChange(TMessage& message)
{
    const TCMControlChange change(message);
    TControl* control = change.Control;
    if (FInternalControlUpdation || dynamic_cast<TOptionSelectorWindow*>(control) ||
        dynamic_cast<TCompactWindow*>(control))
        return;
    if (change.Inserting)
        ControlInserted(control);
    else
        ControlRemoved(control);
}

void TRurCustomToolBar::FocusChanged(const TControl* focused)
{
    // Focused itself, the toolbar hands the focus to its first control.
    if (focused != this || FATBControls.Count() == 0 || OnCompactWindow() || !Parent() || !Parent()->Parent() ||
        IsOfClassNamed(Parent()->Parent(), u"TMinimizedRibbonWindow"))
        return;
    if (TWinControl* first = FirstFocusableControl(true); first && first->CanFocus())
        first->SetFocus();
}

void TRurCustomToolBar::DialogKey(const TMessage& message)
{
    if (!Enabled() || !Showing() || !FMenu)
        return;
    TMessage key{WM_KEYDOWN, message.WParam, message.LParam, 0};
    FMenu->IsShortCut(key);
}

void TRurCustomToolBar::MouseLeft()
{
    if (!FDragging && Cursor() == crSizeAll)
        SetCursor(FOldCursor);
    if (FHotPopupIndicator || FDownPopupIndicator) {
        FHotPopupIndicator = false;
        FDownPopupIndicator = false;
        Invalidate();
    }
    if (FToolBarState == tsFloating) {
        if (FHotCustomizedBtn || FDownCustomizedBtn || FHotCloseBtn || FDownCloseBtn) {
            FHotCustomizedBtn = FDownCustomizedBtn = FHotCloseBtn = FDownCloseBtn = false;
            Invalidate();
        }
    } else {
        ClearMDIButtonStates();
        CaptionOptionMouseLeave();
    }
    HoverGlowStart(false);
}

void TRurCustomToolBar::PressCaptureLost(const TMessage& message)
{
    // The framework forgets a press before its release gives the capture back: a capture that goes
    // while the press holds it (Alt+Tab, another window taking the mouse) ends the press, so no
    // later release elsewhere on the toolbar closes it or works the MDI child.
    if (CaptureControl() == this && TWMCaptureChanged(message).Wnd != HandleIfAllocated()) {
        for (bool* down : {&FDownCloseBtn, &FDownCustomizedBtn, &FMDIDownCloseBtn, &FMDIDownMaxBtn, &FMDIDownMinBtn})
            if (std::exchange(*down, false))
                Invalidate();
        return;
    }
    // The framework forgets a button's press itself; the button lets go of its pressed look.
    EndChildPressOnCaptureLoss(*this, message);
}

void TRurCustomToolBar::Click()
{
    if (FSupressClick) {
        FSupressClick = false;
        return;
    }
    TCustomControl::Click();
}

TWinControl* TRurCustomToolBar::FocusableControl(bool focusable, bool first) const
{
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (!first)
        std::reverse(list.begin(), list.end());
    for (TWinControl* control : list) {
        if (dynamic_cast<THintWindow*>(control) || dynamic_cast<TRurCustomToolBar*>(control) ||
            dynamic_cast<TCompactWindow*>(control) ||
            (first && dynamic_cast<RurToolBarStylers::TNotifierWindow*>(control)))
            continue;
        if (focusable && !control->CanFocus())
            continue;
        return control;
    }
    return nullptr;
}

TWinControl* TRurCustomToolBar::FirstFocusableControl(bool focusable) const { return FocusableControl(focusable, true); }

TWinControl* TRurCustomToolBar::LastFocusableControl(bool focusable) const { return FocusableControl(focusable, false); }

void TRurCustomToolBar::HintShow(TMessage& message)
{
    THintInfo* info = TCMHintShow(message).HintInfo;
    if (!info)
        return;
    const TPoint p = info->CursorPos;
    if (ShowHint()) {
        if (FToolBarState == tsFloating) {
            if (FShowClose && !FHintCloseButton.empty() && GetCloseButtonRect().Contains(p))
                info->HintStr = FHintCloseButton;
            if (FShowOptionIndicator && !FHintOptionButton.empty() && GetOptionButtonRect().Contains(p))
                info->HintStr = FHintOptionButton;
        } else if (FShowOptionIndicator && !FHintOptionButton.empty() && PtInRightHandle(p.X, p.Y)) {
            info->HintStr = FHintOptionButton;
        }
    }
    // A disabled control takes no mouse messages: its hint is the toolbar's to show.
    const IRibbonGroupHost* host = RibbonHost();
    if (FHintCtrl && host && host->ShowDisabledControlsHint() && !ComponentState().Contains(csDesigning) &&
        (info->HintStr.empty() || info->HintStr == Hint()) && !FHintCtrl->Enabled() && FHintCtrl->ShowHint()) {
        info->HintStr = FHintCtrl->Hint();
        info->HintControl = FHintCtrl;
    }
}

void TRurCustomToolBar::TrackHintControl(int x, int y)
{
    const IRibbonGroupHost* host = RibbonHost();
    if (!host || !host->ShowDisabledControlsHint() || ComponentState().Contains(csDesigning))
        return;
    TControl* under = ControlAtPos(Point(x, y), true, true);
    if (under == FHintCtrl)
        return;
    // Watched: a control inside a container may go without the toolbar hearing of it.
    if (FHintCtrl)
        FHintCtrl->RemoveFreeNotification(this);
    FHintCtrl = under;
    if (FHintCtrl)
        FHintCtrl->FreeNotification(this);
    Application->CancelHint();
}

bool TRurCustomToolBar::PtInRightHandle(int x, int y) const
{
    if (!FShowPopupIndicator || !FShowRightHandle)
        return false;
    const int w = RightHandleWidth();
    const TRect r = IsVertical() ? TRect{0, Height() - w, Width(), Height()} : TRect{Width() - w, 0, Width(), Height()};
    return r.Contains(Point(x, y));
}

bool TRurCustomToolBar::PtInDragGrip(int x, int y) const
{
    if (FToolBarState == tsFloating || EffectiveGripStyle() == dsNone)
        return false;
    const TRect r = IsVertical() ? TRect{0, 0, Width(), FDragGripWidth} : TRect{0, 0, FDragGripWidth, Height()};
    return r.Contains(Point(x, y));
}

void TRurCustomToolBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // The mouse-down handler may free the toolbar, or bring up a window that takes the press's
    // capture: the press ends before it begins then (no drag, no pressed part).
    if (!PressGoesOn(*this, [&] { TCustomControl::MouseDown(button, shift, x, y); }) || FDragging || button != mbLeft)
        return;
    if (FToolBarState == tsFloating) {
        if (PtInFloatingCaption(x, y)) {
            if (Screen && Screen->Cursor() != crSizeAll)
                Screen->SetCursor(crSizeAll);
            DragToolBar(shift, x + 6, y + 6);
        } else if (GetOptionButtonRect().Contains(Point(x, y)) && !FDownCustomizedBtn) {
            FDownCustomizedBtn = true;
            Invalidate();
            OptionButtonClicked();
        } else if (GetCloseButtonRect().Contains(Point(x, y)) && !FDownCloseBtn) {
            FDownCloseBtn = true;
            Invalidate();
        }
        return;
    }
    if (FToolBarState == tsDocked && PtInDragGrip(x, y)) {
        if (!FLocked)
            DragToolBar(shift, x, y);
        return;
    }
    if (CaptionOptionMouseDown(x, y))
        return;
    if (ComponentState().Contains(csDesigning))
        return;
    if (FToolBarState == tsDocked && PtInRightHandle(x, y)) {
        FDownPopupIndicator = true;
        Invalidate();
        OptionButtonClicked();
        return;
    }
    // The MDI child buttons are drawn on a fixed menu bar too, so they answer there as well.
    MDIButtonMouseDown(Point(x, y));
}

void TRurCustomToolBar::MouseMove(TShiftState shift, int x, int y)
{
    TCustomControl::MouseMove(shift, x, y);
    if (FDragging)
        return;
    if (!shift.Contains(ssLeft) && !FLocked) {
        if (PtInDragGrip(x, y)) {
            if (Cursor() != crSizeAll) {
                FOldCursor = Cursor();
                SetCursor(crSizeAll);
            }
        } else if (Cursor() == crSizeAll) {
            SetCursor(FOldCursor);
        }
    }
    if (ComponentState().Contains(csDesigning))
        return;
    if (FToolBarState == tsFloating) {
        const bool hotOption = GetOptionButtonRect().Contains(Point(x, y));
        const bool hotClose = GetCloseButtonRect().Contains(Point(x, y));
        if (hotOption != FHotCustomizedBtn || hotClose != FHotCloseBtn) {
            FHotCustomizedBtn = hotOption;
            FHotCloseBtn = hotClose;
            Invalidate();
        }
    }
    const bool hot = PtInRightHandle(x, y);
    if (hot != FHotPopupIndicator) {
        FHotPopupIndicator = hot;
        Invalidate();
    }
    // In the keyboard menu mode the toolbar holds the mouse: the pointer moves the hot button.
    if (FMenuFocused)
        if (TRurCustomToolBarButton* button = MenuButtonAtPos(x, y); button && button != FHotButton)
            button->SetHot(true);
    CaptionOptionMouseMove(x, y);
    MDIButtonMouseMove(Point(x, y));
    TrackHintControl(x, y);
}

void TRurCustomToolBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    // The mouse-up handler may free the toolbar.
    TLifeWatch watch(FLifeMark);
    TCustomControl::MouseUp(button, shift, x, y);
    if (watch.Gone())
        return;
    CaptionOptionMouseUp();
    if (FDownPopupIndicator) {
        FDownPopupIndicator = false;
        Invalidate();
    }
    if (FToolBarState == tsFloating) {
        if (FDownCustomizedBtn) {
            FDownCustomizedBtn = false;
            Invalidate();
        }
        if (FDownCloseBtn) {
            FDownCloseBtn = false;
            Invalidate();
            CloseFloating();
            return;
        }
    }
    MDIButtonMouseUp(Point(x, y));
}

// ---- Updates -----------------------------------------------------------------------------------

void TRurCustomToolBar::BeginUpdate()
{
    // The count does not depend on the window: a toolbar hidden inside the bracket thaws at its end.
    ++FUpdateCount;
    if (Visible() && HandleAllocated())
        SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
}

void TRurCustomToolBar::EndUpdate()
{
    if (FUpdateCount > 0)
        --FUpdateCount;
    if (FUpdateCount > 0)
        return;
    if (Visible() && HandleAllocated()) {
        SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
        InvalidateRect(Handle(), nullptr, FALSE);
    }
    ArrangeControls(true);
    UpdateHiddenControls();
}

void TRurCustomToolBar::Update()
{
    TCustomControl::Update();
    if (FToolBarState == tsDocked && OnDockPanel() && !ComponentState().Contains(csDesigning)) {
        if (TRurDockPanel* panel = CurrentDockPanel())
            panel->ArrangeChangedRows();
        UpdateHiddenControls();
    }
    ArrangeControls(true);
}
