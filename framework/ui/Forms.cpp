// TCustomForm: the top-level window, its border and placement, showing (modal or not), closing,
// release, the focus within the form and its dialog keys; TFrame.
#include "Forms.h"

#include <algorithm>
#include <utility>

#include "ActnList.h"
#include "DesignFont.h"
#include "EndOnRaise.h"
#include "FormShortCuts.h"
#include "MenuBarKey.h"
#include "PopupPlacement.h"


TAVIN_PUBLISHED(TCustomForm)
{
    TAVIN_PROPERTY(TFormBorderStyle, BorderStyle).Default(bsSizeable);
    // A form is made hidden: a visible one is written so, and shown once read.
    TAVIN_PROPERTY(bool, Visible).Default(false);
    TAVIN_PROPERTY(TBorderIcons, BorderIcons);
    TAVIN_PROPERTY(TFormStyle, FormStyle).Default(fsNormal);
    TAVIN_PROPERTY(TPosition, Position).Default(poDefaultPosOnly);
    TAVIN_PROPERTY(TWindowState, WindowState).Default(wsNormal);
    TAVIN_PROPERTY(bool, KeyPreview).Default(false);
    TAVIN_PROPERTY(TMainMenu*, Menu);
    TAVIN_PROPERTY(TMenuItem*, WindowMenu);
    TAVIN_PROPERTY(TTileMode, TileMode).Default(tbHorizontal);
    TAVIN_PROPERTY(bool, Scaled).Default(true);
    TAVIN_PROPERTY(int, PixelsPerInch);
    publisher.Property<int>(u"ClientWidth", u"int", &ThisClass::RestoredClientWidth, &ThisClass::SetClientWidth);
    publisher.Property<int>(u"ClientHeight", u"int", &ThisClass::RestoredClientHeight, &ThisClass::SetClientHeight);
    TAVIN_PROPERTY(String, Caption);
    TAVIN_PROPERTY(TWinControl*, ActiveControl);
    TAVIN_PROPERTY(TNotifyEvent, OnCreate);
    TAVIN_PROPERTY(TNotifyEvent, OnDestroy);
    TAVIN_PROPERTY(TNotifyEvent, OnShow);
    TAVIN_PROPERTY(TNotifyEvent, OnHide);
    TAVIN_PROPERTY(TNotifyEvent, OnActivate);
    TAVIN_PROPERTY(TNotifyEvent, OnDeactivate);
    TAVIN_PROPERTY(TNotifyEvent, OnPaint);
    TAVIN_PROPERTY(TCloseEvent, OnClose);
    TAVIN_PROPERTY(TCloseQueryEvent, OnCloseQuery);
}

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner), FCanvas(std::make_unique<TCanvas>())
{
    FControlStyle = FControlStyle + TControlStyle{csAcceptsControls};
    SetVisible(false);
    SetParentFont(false);
    SetParentColor(false);
    SetParentBiDiMode(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
    if (Screen)
        Screen->AddForm(this);
}

TCustomForm::~TCustomForm()
{
    // A form deleted plainly, not freed: its class's destructor has run already.
    if (!ComponentState().Contains(csDestroying))
        DoDestroyHandlingErrors();
    if (Screen)
        Screen->RemoveForm(this);
    if (Application && Application->FMainForm == this)
        Application->FMainForm = nullptr;
}

void TCustomForm::InitFromResource(TClass rootAncestor)
{
    FCreating = true;
    if (!InitInheritedComponent(this, rootAncestor) && ClassType() != rootAncestor)
        throw EResNotFound(u"Resource " + ClassName() + u" not found");
    DoCreate();
    FCreating = false;
    ShowWhenWhole();
}

void TCustomForm::DoCreate()
{
    FOnCreate(this);
    FCreated = true;
}

void TCustomForm::ReadState(TReader& reader)
{
    FReadFromText = true;
    // A text that names no resolution was made at the design's.
    FPixelsPerInch = DesignPixelsPerInch;
    TWinControl::ReadState(reader);
}

void TCustomForm::BeforeDestruction()
{
    TWinControl::BeforeDestruction();
    // Freed by its owner's destructor, the form has no caller to hand an error to.
    if (ComponentState().Contains(csDestroying))
        DoDestroyHandlingErrors();
    else
        DoDestroy();
}

void TCustomForm::DoDestroy()
{
    // Only a form whose OnCreate ran has what it made, and OnDestroy runs once.
    if ((FCreated || !FReadFromText) && !std::exchange(FDestroyRan, true))
        FOnDestroy(this);
}

void TCustomForm::DoDestroyHandlingErrors()
{
    try {
        DoDestroy();
    } catch (...) {
        if (Application)
            Application->HandleException(this);
    }
}

void TCustomForm::ShowWhenWhole()
{
    if (std::exchange(FShowPending, false) && Visible())
        UpdateShowingForm();
}

void TCustomForm::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root)
{
    TWinControl::GetChildren(proc, root);
    if (root != this)
        return;
    for (int i = 0; i < ComponentCount(); ++i)
        if (!Components(i)->HasParent())
            proc(Components(i));
}

void TCustomForm::Loaded()
{
    int clientWidth = FPendingClientWidth, clientHeight = FPendingClientHeight;
    FPendingClientWidth = FPendingClientHeight = 0;
    if (clientWidth > 0)
        TControl::SetClientWidth(clientWidth);
    if (clientHeight > 0)
        TControl::SetClientHeight(clientHeight);
    TWinControl::Loaded();
    if (FScaled)
        ScaleForPPI(Monitor() ? Monitor()->PixelsPerInch() : Screen->PixelsPerInch());
    // An MDI child shows in its frame as soon as it is made.
    if (FFormStyle == fsMDIChild)
        SetVisible(true);
    // A form read outside CreateForm is whole once loaded.
    if (!FCreating)
        ShowWhenWhole();
}

void TCustomForm::SetPixelsPerInch(int value)
{
    if (value <= 0)
        return;
    FPixelsPerInch = value;
    if (ComponentState().Contains(csReading))
        SetCurrentPPI(value);
}

void TCustomForm::ChangeScale(int m, int d, bool isDpiChange)
{
    // The form keeps its place; its client area and children scale: minimized or maximized, the
    // client area it is restored to. Its resolution is the one it is scaled to, also inside another
    // form. The resize handlers the scaling runs may free it.
    int left = FLeft, top = FTop;
    const auto client = FHeldClientSize.Scaled({RestoredClientWidth(), RestoredClientHeight()}, m, d);
    if (isDpiChange)
        FPixelsPerInch = MulDiv(CurrentPPI(), m, d);
    if (!Survives([&] { TWinControl::ChangeScale(m, d, isDpiChange); }))
        return;
    if (PlacedAside()) {
        SetBounds(left, top, client[0] + FFrameExtent.cx, client[1] + FFrameExtent.cy);
        return;
    }
    if (Survives([&] { SetBounds(left, top, FWidth, FHeight); }) && Survives([&] { TControl::SetClientWidth(client[0]); }))
        TControl::SetClientHeight(client[1]);
}

void TCustomForm::SetClientWidth(int value)
{
    if (ComponentState().Contains(csLoading) && !HandleAllocated())
        FPendingClientWidth = value;
    else if (PlacedAside())
        SetWidth(value + FFrameExtent.cx);
    else
        TControl::SetClientWidth(value);
}

void TCustomForm::SetClientHeight(int value)
{
    if (ComponentState().Contains(csLoading) && !HandleAllocated())
        FPendingClientHeight = value;
    else if (PlacedAside())
        SetHeight(value + FFrameExtent.cy);
    else
        TControl::SetClientHeight(value);
}

TRect TCustomForm::ClientRect() const
{
    TRect r = TWinControl::ClientRect();
    if (FPendingClientWidth > 0)
        r.Right = FPendingClientWidth;
    if (FPendingClientHeight > 0)
        r.Bottom = FPendingClientHeight;
    return r;
}

void TCustomForm::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.Style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    params.ExStyle &= ~static_cast<DWORD>(WS_EX_RIGHT); // the caption keeps the system's placement
    switch (FBorderStyle) {
    case bsNone: params.Style |= WS_POPUP; break;
    case bsSingle: params.Style |= WS_CAPTION | WS_BORDER; break;
    case bsSizeable: params.Style |= WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog:
        params.Style |= WS_POPUP | WS_CAPTION;
        params.ExStyle |= WS_EX_DLGMODALFRAME;
        break;
    case bsToolWindow:
        params.Style |= WS_CAPTION;
        params.ExStyle |= WS_EX_TOOLWINDOW;
        break;
    case bsSizeToolWin:
        params.Style |= WS_CAPTION | WS_THICKFRAME;
        params.ExStyle |= WS_EX_TOOLWINDOW;
        break;
    }
    if (FBorderIcons.Contains(biSystemMenu)) {
        params.Style |= WS_SYSMENU;
        if (FBorderIcons.Contains(biMinimize) && FBorderStyle != bsDialog && FBorderStyle != bsToolWindow)
            params.Style |= WS_MINIMIZEBOX;
        if (FBorderIcons.Contains(biMaximize) && FBorderStyle != bsDialog && FBorderStyle != bsToolWindow)
            params.Style |= WS_MAXIMIZEBOX;
    }
    if (FFormStyle == fsStayOnTop)
        params.ExStyle |= WS_EX_TOPMOST;
    params.WndParent = nullptr;
    if (FFormStyle == fsMDIChild) {
        TCustomForm* frame = MDIFrame();
        if (!frame || !frame->Handle() || !frame->FClientHandle)
            throw EInvalidOperation(u"Cannot create form: no MDI form is open");
        params.Style = (params.Style & ~static_cast<DWORD>(WS_POPUP)) | WS_CHILD;
        params.ExStyle |= WS_EX_MDICHILD;
        params.WndParent = frame->FClientHandle;
        return;
    }
    if (Application) {
        TCustomForm* main = Application->MainForm();
        if (main == this || !main) {
            if (Application->MainFormOnTaskBar())
                params.ExStyle |= WS_EX_APPWINDOW;
            else
                params.WndParent = Application->Handle();
        } else if (main->HandleAllocated()) {
            params.WndParent = Application->MainFormOnTaskBar() ? main->HandleIfAllocated() : Application->Handle();
        }
    }
}

namespace {

int ShowCommandOf(TWindowState state)
{
    return state == wsMaximized ? SW_SHOWMAXIMIZED : state == wsMinimized ? SW_SHOWMINIMIZED : SW_SHOW;
}

// A window made to take no activation: a tool window beside the form the user works in, which
// shows and comes to the top leaving the focus where it is.
bool TakesNoActivation(HWND wnd) { return (GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_NOACTIVATE) != 0; }

// Restored from minimized, a window maximized before is maximized again: asked for its normal state,
// it is restored once more.
void RestoreToNormal(HWND window)
{
    ShowWindow(window, SW_RESTORE);
    if (IsZoomed(window))
        ShowWindow(window, SW_RESTORE);
}

} // namespace

void TCustomForm::CreateWnd()
{
    TWinControl::CreateWnd();
    if (FFormStyle == fsMDIForm)
        CreateClientWindow();
    // A child's menu shows merged into its frame's menu bar; a frame's menu finds its client. The
    // frame is measured with its menu bar, before a window made again shows minimized or maximized.
    if (FMenu && FFormStyle != fsMDIChild)
        FMenu->SetWindowHandle(FHandle);
    MeasureNewWindow();
    // A shown form whose window is made again (a new border or style) shows again as it stood; it
    // is not shown anew, so no OnShow.
    if (FShown && Visible() && ControlState().Contains(csRecreating)) {
        ShowWindow(FHandle, ShowCommandOf(FWindowState));
        if (TCustomForm* frame = MDIFrame())
            SendMessageW(frame->FClientHandle, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(FHandle), 0);
    }
    if (FFormStyle == fsStayOnTop)
        SetWindowPos(FHandle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::SetMenu(TMainMenu* value)
{
    if (FMenu == value)
        return;
    if (FMenu) {
        FMenu->RemoveFreeNotification(this);
        if (FMenu->WindowHandle() == FHandle)
            FMenu->SetWindowHandle(nullptr);
    }
    FMenu = value;
    if (value)
        value->FreeNotification(this);
    if (FFormStyle == fsMDIChild) {
        if (TCustomForm* frame = MDIFrame(); frame && frame->ActiveMDIChild() == this)
            frame->MergeChildMenu(this);
        return;
    }
    if (value && FHandle)
        value->SetWindowHandle(FHandle);
    else if (FHandle)
        ::SetMenu(FHandle, nullptr);
}

namespace {

// The component as an action list, by its class record: a dynamic_cast compares type names as text
// here, and the idle update asks every component of every shown form at each pause.
TContainedActionList* ActionListOf(TComponent* component)
{
    return component->InheritsFrom(TContainedActionList::StaticClass()) ? static_cast<TContainedActionList*>(component)
                                                                         : nullptr;
}

} // namespace

bool TCustomForm::IsShortCut(const TMessage& message)
{
    if (FMenu && FMenu->IsShortCut(message))
        return true;
    for (int i = 0; i < ComponentCount(); ++i)
        if (TContainedActionList* list = ActionListOf(Components(i)); list && list->IsShortCut(message))
            return true;
    if (OfferFormShortCut(this, message))
        return true;
    // An MDI child's keys reach its frame's menu and actions too.
    TCustomForm* frame = MDIFrame();
    return frame && frame->IsShortCut(message);
}

void TCustomForm::UpdateActions()
{
    for (int i = 0; i < ComponentCount(); ++i)
        if (TContainedActionList* list = ActionListOf(Components(i)))
            list->UpdateActions();
    if (FMenu)
        FMenu->Items()->InitiateActions();
}

// The menu bar's commands, owner drawing and accelerators; false for other messages.
bool TCustomForm::MenuMessage(TMessage& message)
{
    switch (message.Msg) {
    case WM_COMMAND:
        return message.LParam == 0 && HIWORD(message.WParam) == 0 && FMenu &&
               (FMenu->DispatchCommand(LOWORD(message.WParam)) ||
                (FMenu->MergedMenu() && FMenu->MergedMenu()->DispatchCommand(LOWORD(message.WParam))));
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
    case WM_MENUCHAR:
    case WM_INITMENUPOPUP:
        return DispatchMenuOwnerDraw(message);
    case CM_STYLECHANGED:
        // Owner drawing of the menu bar follows the style.
        if (FMenu)
            FMenu->UpdateItems();
        return false;
    case CM_SYSFONTCHANGED: {
        // The system measures an owner-drawn item once: the form's menus are measured again in
        // the screen's new menu font. A menu's change handler may free the form.
        TLifeWatch self(FLifeMark);
        for (int i = 0; i < ComponentCount() && !self.Gone(); ++i)
            if (auto* menu = dynamic_cast<TMenu*>(Components(i)); menu && menu->OwnerDraw())
                menu->UpdateItems();
        if (self.Gone())
            return true;
        // The caption and the menu bar take the system's new sizes only when the frame is
        // measured again.
        if (FHandle)
            SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                         SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return self.Gone();
    }
    case WM_DESTROY:
        // The window would destroy the menu bar it shows; the menu keeps it.
        if (FMenu && FMenu->WindowHandle() == FHandle)
            FMenu->SetWindowHandle(nullptr);
        return false;
    default:
        return false;
    }
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value)
{
    if (FBorderStyle == value)
        return;
    FBorderStyle = value;
    RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons value)
{
    if (FBorderIcons == value)
        return;
    FBorderIcons = value;
    RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle value)
{
    if (FFormStyle == value)
        return;
    bool mdi = value == fsMDIForm || value == fsMDIChild || FFormStyle == fsMDIForm || FFormStyle == fsMDIChild;
    FFormStyle = value;
    if (value == fsMDIChild && !ComponentState().Contains(csLoading))
        SetVisible(true);
    if (FHandle && mdi)
        RecreateWnd();
    else if (FHandle)
        SetWindowPos(FHandle, value == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::SetWindowState(TWindowState value)
{
    FWindowState = value;
    if (!FHandle || !Visible())
        return;
    if (value == wsNormal)
        RestoreToNormal(FHandle);
    else
        ShowWindow(FHandle, value == wsMaximized ? SW_MAXIMIZE : SW_MINIMIZE);
}

TMonitor* TCustomForm::Monitor() const
{
    if (!Screen)
        return nullptr;
    if (!FHandle)
        return Screen->MonitorFromPoint(Point(FLeft + FWidth / 2, FTop + FHeight / 2));
    if (!FMonitorHandle)
        FMonitorHandle = ::MonitorFromWindow(FHandle, MONITOR_DEFAULTTONEAREST);
    return Screen->MonitorOfHandle(FMonitorHandle);
}

TMonitor* TCustomForm::WorkingMonitor() const
{
    if (!Screen)
        return nullptr;
    for (TCustomForm* form : {Application ? Application->MainForm() : nullptr, Screen->ActiveForm()})
        if (form && form != this && form->HandleAllocated())
            return form->Monitor();
    return Monitor();
}

// Centred on the monitor of the form the program works in (the form's own when there is none), or
// over the main or owner form and kept inside that form's monitor; an MDI child in its frame.
void TCustomForm::PlaceOnShow()
{
    if (!Screen)
        return;
    const TSize size{FWidth, FHeight};
    TCustomForm* over = nullptr;
    switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter:
        break;
    case poMainFormCenter:
    case poOwnerFormCenter:
        over = Application ? Application->MainForm() : nullptr;
        if (FPosition == poOwnerFormCenter)
            if (auto* owner = dynamic_cast<TCustomForm*>(Owner()))
                over = owner;
        if (over == this)
            over = nullptr;
        break;
    default:
        return;
    }
    TCustomForm* frame = MDIFrame();
    if (frame && frame->ClientHandle()) {
        // An MDI child shows only within its frame's client window, its bounds in that window's
        // coordinates: centred there, its top left corner kept in view.
        RECT client;
        ::GetClientRect(frame->ClientHandle(), &client);
        const int left = static_cast<int>(client.right - size.cx) / 2;
        const int top = static_cast<int>(client.bottom - size.cy) / 2;
        SetBoundsRect(Bounds(std::max(0, left), std::max(0, top), size.cx, size.cy));
        return;
    }
    TMonitor* monitor = over ? over->Monitor() : WorkingMonitor();
    const TRect area = FPosition == poDesktopCenter ? monitor->BoundsRect() : monitor->WorkareaRect();
    SetBoundsRect(KeptInside(area, CentredOver(over ? over->BoundsRect() : area, size)));
}

void TCustomForm::Show()
{
    if (!Survives([this] { SetVisible(true); }))
        return;
    if (FHandle && TakesNoActivation(FHandle))
        SetWindowPos(FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    else if (FHandle)
        BringWindowToTop(FHandle);
}

void TCustomForm::UpdateShowingForm()
{
    // A form shows once it is read and its OnCreate ran: complete, scaled and in its place.
    if (FCreating || ComponentState().Contains(csLoading)) {
        FShowPending = true;
        return;
    }
    if (Visible()) {
        HandleNeeded();
        if (!FShown)
            PlaceOnShow();
        FShown = true;
        if (!Survives([this] { DoShow(); }))
            return;
        if (TakesNoActivation(FHandle) && FWindowState == wsNormal) {
            ShowWindow(FHandle, SW_SHOWNA);
            return;
        }
        // Shown, the form is activated and focuses a control: the focus handlers may free it.
        if (!Survives([this] { ShowWindow(FHandle, ShowCommandOf(FWindowState)); }))
            return;
        if (TCustomForm* frame = MDIFrame())
            SendMessageW(frame->FClientHandle, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(FHandle), 0);
        else
            SetForegroundWindow(FHandle);
    } else if (FHandle) {
        if (!Survives([this] { DoHide(); }))
            return;
        ShowWindow(FHandle, SW_HIDE);
    }
}

void TCustomForm::DoHide() { FOnHide(this); }

void TCustomForm::SetFocus()
{
    if (!Showing() || !Enabled())
        throw EInvalidOperation(u"Cannot focus a disabled or invisible window");
    ::SetFocus(Handle());
}

void TCustomForm::SetActiveControl(TWinControl* control)
{
    if (FActiveControl == control)
        return;
    if (control && (control == this || control->GetParentForm() != this))
        throw EInvalidOperation(u"Invalid active control");
    FActiveControl = control;
    if (control && FActive && control->CanFocus())
        ::SetFocus(control->Handle());
}

void TCustomForm::ForgetFocusIn(TWinControl* leaving)
{
    if (leaving->ContainsControl(FActiveControl))
        FActiveControl = nullptr;
    if (leaving->ContainsControl(FFocusedControl))
        FFocusedControl = leaving->Parent();
    if (Screen && leaving->ContainsControl(Screen->FActiveControl))
        Screen->FActiveControl = nullptr;
}

void TCustomForm::FocusControl(TWinControl* control)
{
    if (!control->CanFocus())
        throw EInvalidOperation(u"Cannot focus a disabled or invisible window");
    FActiveControl = control;
    if (FHandle && IsWindowVisible(FHandle))
        ::SetFocus(control->Handle());
}

bool TCustomForm::SetFocusedControl(TWinControl* control)
{
    int count = ++FFocusCount;
    FActiveControl = control == this ? nullptr : control;
    if (Screen) {
        Screen->FActiveControl = control;
        Screen->FActiveForm = this;
    }
    if (control->ControlState().Contains(csFocusing))
        return false;
    control->SetControlState(control->ControlState() + TControlState{csFocusing});
    // The exit and enter handlers may free the control taking the focus, the one they belong to, or
    // this form.
    TLifeWatch self(FLifeMark);
    struct TFocusingGuard {
        TWinControl* Control;
        TLifeWatch Target;
        ~TFocusingGuard()
        {
            if (!Target.Gone())
                Control->SetControlState(Control->ControlState() - TControlState{csFocusing});
        }
    } guard{control, TLifeWatch(control->LifeMark())};
    // Whether a handler ended this move: it freed the form or the control, or moved the focus on.
    // A box of a handler takes the focus and gives it back to the control: the move goes on then.
    const auto ended = [&] {
        return self.Gone() || guard.Target.Gone() ||
               (FFocusCount != count && !control->Focused());
    };
    if (!FFocusedControl)
        FFocusedControl = this;
    while (FFocusedControl && FFocusedControl != control && !FFocusedControl->ContainsControl(control)) {
        TWinControl* leaving = FFocusedControl;
        TLifeWatch left(leaving->LifeMark());
        // A failing exit check keeps the focus where it was, and the form's idea of it too.
        CallEndingOnRaise(left, [leaving] { leaving->Perform(CM_EXIT); }, [&] {
            if (!self.Gone() && leaving != this && leaving->HandleAllocated())
                ::SetFocus(leaving->HandleIfAllocated());
        });
        if (ended())
            return false;
        // One freed by its exit handler handed the focus to its parent as it went.
        if (!left.Gone())
            FFocusedControl = leaving->Parent();
    }
    while (FFocusedControl != control) {
        // An enter handler took the control out of the focused one's reach (out of its parent).
        if (!FFocusedControl || !FFocusedControl->ContainsControl(control))
            return false;
        TWinControl* p = control;
        while (p->Parent() != FFocusedControl)
            p = p->Parent();
        FFocusedControl = p;
        TLifeWatch entered(p->LifeMark());
        p->Perform(CM_ENTER);
        if (ended() || entered.Gone())
            return false;
    }
    // Every scrolling control around the focused one shows it, the innermost first.
    for (TWinControl* p = control->Parent(); p; p = p->Parent())
        if (auto* scrolling = dynamic_cast<TScrollingWinControl*>(p))
            scrolling->ScrollControlInView(control);
    TCMFocusChanged::Perform(this, control);
    return true;
}

void TCustomForm::Activated(bool active)
{
    FActive = active;
    if (active) {
        if (Screen)
            Screen->FActiveForm = this;
        FOnActivate(this);
        TWinControl* target = FActiveControl;
        if (!target || !target->CanFocus())
            target = FindNextControl(nullptr, true, true, false);
        if (target)
            ::SetFocus(target->Handle());
        else
            ::SetFocus(FHandle);
    } else {
        FOnDeactivate(this);
    }
}

bool TCustomForm::CloseQuery()
{
    bool canClose = true;
    FOnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::DoShow()
{
    FOnShow(this);
}

void TCustomForm::DoClose(TCloseAction& action)
{
    FOnClose(this, action);
}

void TCustomForm::Close()
{
    if (FInModal) {
        FModalResult = mrCancel;
        return;
    }
    // The close query and OnClose may free the form (a floating window docking its content back).
    bool canClose = false;
    if (!Survives([&] { canClose = CloseQuery(); }) || !canClose)
        return;
    bool isMain = Application && Application->MainForm() == this;
    // An MDI child stays in its frame: closing minimises it when it can be minimised.
    TCloseAction action = isMain ? caFree : caHide;
    if (FFormStyle == fsMDIChild)
        action = FBorderIcons.Contains(biMinimize) ? caMinimize : caNone;
    if (!Survives([&] { DoClose(action); }))
        return;
    switch (action) {
    case caNone:
        return;
    case caHide:
        Hide();
        return;
    case caMinimize:
        SetWindowState(wsMinimized);
        return;
    case caFree:
        if (isMain)
            Application->Terminate();
        else
            Release();
        return;
    }
}

int TCustomForm::ShowModal()
{
    if (Visible() || !Enabled() || FInModal)
        throw EInvalidOperation(u"Cannot make a visible window modal");
    EndMousePress();
    // The window that was active gets the activation back afterwards, as it had it before.
    HWND previouslyActive = GetActiveWindow();
    TOtherFormsDisabled disabled(HandleIfAllocated());
    // Whatever ends the loop (a result, the application ending, an exception, the form freed by a
    // handler), the other windows are enabled again and the form, if still there, is hidden.
    TLifeWatch watch(LifeMark());
    struct TModalGuard {
        TCustomForm* Form;
        const TLifeWatch& Watch;
        TOtherFormsDisabled& Disabled;
        HWND PreviouslyActive;
        ~TModalGuard()
        {
            Disabled.End();
            if (!Watch.Gone()) {
                Form->FInModal = false;
                if (Form->FHandle)
                    Form->Hide();
            }
            if (PreviouslyActive && IsWindow(PreviouslyActive) && IsWindowEnabled(PreviouslyActive) &&
                IsWindowVisible(PreviouslyActive))
                SetActiveWindow(PreviouslyActive);
        }
    } guard{this, watch, disabled, previouslyActive};
    FInModal = true;
    FModalResult = mrNone;
    Show();
    // A form freed by a handler of the loop answers as cancelled, or with the result it was closing
    // with when its close query or close handler freed it.
    while (!watch.Gone() && !Application->Terminated()) {
        Application->HandleMessage();
        if (watch.Gone())
            return mrCancel;
        if (FModalResult == mrNone)
            continue;
        const TModalResult closing = FModalResult;
        TCloseAction action = caHide;
        bool canClose = false;
        if (!Survives([&] { canClose = CloseQuery(); }))
            return closing;
        if (!canClose)
            action = caNone;
        else if (!Survives([&] { DoClose(action); }))
            return closing;
        if (action != caNone)
            break;
        FModalResult = mrNone;
    }
    return watch.Gone() ? mrCancel : FModalResult;
}

HWND ModalOwnerWindow()
{
    if (HWND active = GetActiveWindow())
        return active;
    if (Screen && Screen->ActiveForm() && Screen->ActiveForm()->HandleAllocated())
        return Screen->ActiveForm()->HandleIfAllocated();
    return Application ? Application->Handle() : nullptr;
}

TOtherFormsDisabled::TOtherFormsDisabled(HWND kept)
{
    // A dialog owned by a control is owned by the control's form.
    kept = kept ? GetAncestor(kept, GA_ROOT) : nullptr;
    for (int i = 0; Screen && i < Screen->FormCount(); ++i) {
        HWND form = Screen->Forms(i)->HandleIfAllocated();
        if (form && form != kept && IsWindowEnabled(form)) {
            EnableWindow(form, FALSE);
            FDisabled.push_back(form);
        }
    }
}

void TOtherFormsDisabled::End()
{
    for (HWND form : FDisabled)
        if (IsWindow(form))
            EnableWindow(form, TRUE);
    FDisabled.clear();
}

void TCustomForm::Release()
{
    PostMessageW(Handle(), CM_RELEASE, 0, 0);
}

void TCustomForm::DialogKey(TMessage& message)
{
    switch (message.WParam) {
    case VK_TAB:
        if (GetKeyState(VK_CONTROL) >= 0) {
            SelectNext(FActiveControl, GetKeyState(VK_SHIFT) >= 0, true);
            message.Result = 1;
            return;
        }
        break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        // As in dialogs, the arrows move the focus among the active control's siblings (a control
        // that wants them answers CM_WANTSPECIALKEY or WM_GETDLGCODE and never gets here).
        if (FActiveControl && FActiveControl->Parent() && GetKeyState(VK_MENU) >= 0) {
            FActiveControl->Parent()->SelectNext(FActiveControl,
                                                 message.WParam == VK_RIGHT || message.WParam == VK_DOWN, false);
            message.Result = 1;
            return;
        }
        break;
    case VK_RETURN:
        EnterKey(message);
        return;
    default:
        break;
    }
    Broadcast(message);
}

void TCustomForm::EnterKey(TMessage& message)
{
    TWinControl* focused = FActiveControl;
    if (!focused) {
        Broadcast(message);
        return;
    }
    // The focused control hears Enter after the rest: a Default button that stays the default
    // whatever has the focus takes it first, and no other Default takes it from a focused push
    // button (TCMFocusChanged::EnterClicks). A handler may free the control or the form, or raise.
    TLifeWatch watch(focused->LifeMark());
    const auto heardByTheRest = [focused] {
        focused->SetControlState(focused->ControlState() - TControlState{csHearsEnterLast});
    };
    focused->SetControlState(focused->ControlState() + TControlState{csHearsEnterLast});
    CallEndingOnRaise(watch, [&] { Broadcast(message); }, heardByTheRest);
    if (watch.Gone())
        return;
    heardByTheRest();
    if (message.Result == 0)
        focused->Perform(message);
}

bool TCustomForm::DoKeyDown(TMessage& message)
{
    Word key = static_cast<Word>(message.WParam);
    KeyDown(key, KeyboardShiftState());
    message.WParam = key;
    return key == 0;
}

bool TCustomForm::DoKeyUp(TMessage& message)
{
    Word key = static_cast<Word>(message.WParam);
    KeyUp(key, KeyboardShiftState());
    message.WParam = key;
    return key == 0;
}

bool TCustomForm::DoKeyPress(TMessage& message)
{
    Char key = static_cast<Char>(message.WParam);
    KeyPress(key);
    message.WParam = key;
    return key == 0;
}

void TCustomForm::PaintWindow(HDC dc)
{
    PaintOnLentCanvas(this, FCanvas.get(), dc, [this] { FOnPaint(this); });
}

void TCustomForm::Notification(TComponent* component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == FActiveControl)
        FActiveControl = nullptr;
    if (component == FMenu) {
        FMenu = nullptr;
        if (FHandle && FFormStyle != fsMDIChild)
            ::SetMenu(FHandle, nullptr);
    }
    if (component == FWindowMenu)
        FWindowMenu = nullptr;
    if (component == FFocusedControl)
        FFocusedControl = nullptr;
    if (Screen && component == Screen->FActiveControl)
        Screen->FActiveControl = nullptr;
}

namespace {

BOOL CALLBACK ForwardToChildWindow(HWND child, LPARAM data)
{
    const TMessage& message = *reinterpret_cast<const TMessage*>(data);
    SendMessageW(child, message.Msg, message.WParam, message.LParam);
    return TRUE;
}

} // namespace

bool TCustomForm::PassToChildWindows(const TMessage& message)
{
    if (!FHandle || (GetWindowLongPtrW(FHandle, GWL_STYLE) & WS_CHILD))
        return true; // a form within another hears it from the top-level form, as its controls do
    TLifeWatch self(FLifeMark);
    EnumChildWindows(FHandle, ForwardToChildWindow, reinterpret_cast<LPARAM>(&message));
    return !self.Gone();
}

void TCustomForm::WndProc(TMessage& message)
{
    if (message.Msg == WM_WINDOWPOSCHANGED || message.Msg == WM_DISPLAYCHANGE || message.Msg == WM_DPICHANGED ||
        message.Msg == WM_NCDESTROY)
        FMonitorHandle = nullptr;
    if (MenuMessage(message) || MDIMessage(message))
        return;
    switch (message.Msg) {
    case WM_ACTIVATE:
        Activated(LOWORD(message.WParam) != WA_INACTIVE);
        return;
    case WM_SETFOCUS:
        if (FActiveControl && FActiveControl != this && FActiveControl->CanFocus()) {
            ::SetFocus(FActiveControl->Handle());
            return;
        }
        break;
    case WM_CLOSE:
        Close();
        return;
    case WM_SIZE:
        FollowWindowState(message.WParam);
        break;
    case WM_WINDOWPOSCHANGED:
        WindowPlaced(message);
        return;
    case WM_SETTINGCHANGE:
        // Whichever window hears it first has the screen's fonts read again.
        if (Screen && !Survives([] { Screen->FollowSystemFonts(); }))
            return;
        [[fallthrough]];
    case WM_FONTCHANGE:
    case WM_SYSCOLORCHANGE:
        if (!PassToChildWindows(message))
            return;
        break;
    case CM_RELEASE:
        Free();
        return;
    case CM_VISIBLECHANGED:
        UpdateShowingForm();
        return;
    case CM_DIALOGKEY:
        DialogKey(message);
        return;
    case WM_SYSCOMMAND:
        if ((message.WParam & 0xFFF0) == SC_KEYMENU && !Menu() && OfferMenuKey(this, message))
            return;
        break;
    case WM_DPICHANGED:
        if (FScaled) {
            if (!Survives([&] { ScaleForPPI(HIWORD(message.WParam)); }))
                return;
            // The system's suggested place keeps the window under the same part of the monitor. Its
            // size is the form's own scaled one: the system's, scaled from the last, would drift a
            // pixel on a round trip. Minimized or maximized, the system places the window itself,
            // and the bounds it is restored to keep their place.
            const RECT* suggested = reinterpret_cast<const RECT*>(message.LParam);
            if (!PlacedAside())
                SetBounds(suggested->left, suggested->top, FWidth, FHeight);
        }
        return;
    default:
        break;
    }
    TWinControl::WndProc(message);
}

// ---------------------------------------------------------------------------------------------

TFrame::TFrame(TComponent* owner) : TCustomControl(owner)
{
    FControlStyle = FControlStyle + TControlStyle{csAcceptsControls};
    SetBounds(0, 0, 320, 240);
}

void TFrame::InitFromResource()
{
    if (!InitInheritedComponent(this, TFrame::StaticClass()) && ClassType() != TFrame::StaticClass())
        throw EResNotFound(u"Resource " + ClassName() + u" not found");
}
