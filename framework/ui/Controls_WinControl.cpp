// TWinControl: the window, its class and procedure, message routing (reflection to child
// controls, windowless children's mouse, style hooks), painting, properties a window holds.
#include <algorithm>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include "ChildWalk.h"
#include "Controls.h"
#include "EndOnRaise.h"
#include "Forms.h"
#include "Menus.h"
#include "Themes.h"
#include "WideText.h"

namespace {

// The control of each of the framework's windows. Kept in the process: a window property costs a
// round trip to the window server on some systems, and every message looks its control up.
class TControlOfWindow {
public:
    TWinControl* Find(HWND wnd)
    {
        std::shared_lock lock(FGuard);
        const auto found = FControls.find(wnd);
        return found == FControls.end() ? nullptr : found->second;
    }
    void Attach(HWND wnd, TWinControl* control)
    {
        std::unique_lock lock(FGuard);
        FControls[wnd] = control;
    }
    void Detach(HWND wnd)
    {
        std::unique_lock lock(FGuard);
        FControls.erase(wnd);
    }

private:
    std::shared_mutex FGuard;
    std::unordered_map<HWND, TWinControl*> FControls;
};

TControlOfWindow& ControlOfWindow()
{
    static TControlOfWindow table;
    return table;
}
thread_local TWinControl* CreationControl = nullptr;

// A style hook's handling of a message, under way. A control freed meanwhile (a form that frees
// itself on a message its hook passed on) hands its hooks to the outermost call of it, which frees
// them once the hook is done with itself, and no call touches the control again. The calls under
// way form a chain on the stack, innermost first.
struct TStyleHookCall {
    TWinControl* Control;
    TStyleHookCall* Outer;
    std::vector<std::unique_ptr<TStyleHook>> Orphans;
};
thread_local TStyleHookCall* InnermostStyleHookCall = nullptr;

void HandHooksToCalls(TWinControl* control, std::vector<std::unique_ptr<TStyleHook>>& hooks)
{
    TStyleHookCall* outermost = nullptr;
    for (TStyleHookCall* call = InnermostStyleHookCall; call; call = call->Outer)
        if (call->Control == control) {
            call->Control = nullptr;
            outermost = call;
        }
    for (auto& hook : hooks)
        outermost->Orphans.push_back(std::move(hook));
    hooks.clear();
}

TControl* GMouseControl = nullptr;
TControl* GCaptureControl = nullptr;
int GNextControlId = 100;

// The window procedure of each system class the framework builds controls on.
std::map<String, WNDPROC>& SystemProcs()
{
    static std::map<String, WNDPROC> procs;
    return procs;
}

bool IsMouseMessage(UINT msg)
{
    return msg >= WM_MOUSEFIRST && msg <= WM_MBUTTONDBLCLK;
}

TWinControl* ControlOfChildWindow(HWND wnd)
{
    return wnd ? TWinControl::FindControl(wnd) : nullptr;
}

// Whether a window of these styles has a frame (border, caption or edge) around its client area.
bool HasFrame(DWORD style, DWORD exStyle)
{
    return (style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) ||
           (exStyle & (WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
}

struct TFrameSize {
    DWORD Style, ExStyle;
    SIZE Size;
};

std::vector<TFrameSize>& KnownFrameSizes()
{
    static std::vector<TFrameSize> sizes;
    return sizes;
}

// The width and height a frame of these styles takes from a window. Asking the system costs a
// round trip and, on some, three fonts realised: a form being read asks for its controls' client
// areas before they have windows, so the few style pairs a program uses are kept.
SIZE FrameSize(DWORD style, DWORD exStyle)
{
    if (!HasFrame(style, exStyle))
        return {0, 0};
    std::vector<TFrameSize>& known = KnownFrameSizes();
    for (const TFrameSize& f : known)
        if (f.Style == style && f.ExStyle == exStyle)
            return f.Size;
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    known.push_back({style, exStyle, {frame.right - frame.left, frame.bottom - frame.top}});
    return known.back().Size;
}

// The system's shared arrow, which every class of the program's own windows shows. Loaded once:
// each load looks the cursor up again, a twentieth of a millisecond at every class registered.
HCURSOR ArrowCursor()
{
    static const HCURSOR arrow = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    return arrow;
}

struct TProgramIcons {
    HICON Large;
    HICON Small;
};

// The program's own icon (resource MAINICON) in both sizes, which forms show on their caption
// and taskbar entry; none in a module without it. Loaded once, and the small one given with each
// class: a class without it has the system scale one from the resource at every registration.
const TProgramIcons& ProgramIcons()
{
    static const TProgramIcons icons = [] {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        return TProgramIcons{LoadIconW(instance, L"MAINICON"),
                             static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                                           GetSystemMetrics(SM_CXSMICON),
                                                           GetSystemMetrics(SM_CYSMICON), LR_SHARED))};
    }();
    return icons;
}

} // namespace

LRESULT CALLBACK TavinWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TWinControl* control = ControlOfWindow().Find(wnd);
    if (!control && CreationControl) {
        control = CreationControl;
        CreationControl = nullptr;
        control->FHandle = wnd;
        ControlOfWindow().Attach(wnd, control);
    }
    if (!control)
        return DefWindowProcW(wnd, msg, wParam, lParam);
    // What the user left in the window is saved while it is still there, however it goes.
    if (msg == WM_DESTROY && control->FHandle == wnd && !control->ComponentState().Contains(csDestroying))
        control->SaveHandleState();
    TMessage message{msg, wParam, lParam, 0};
    control->MainWndProc(message);
    if (msg == WM_NCDESTROY) {
        // A parent's window takes its children's with it: their hooks go while the window is there.
        if (control->FHandle == wnd)
            control->ReleaseStyleHook();
        ControlOfWindow().Detach(wnd);
        if (control->FHandle == wnd)
            control->FHandle = nullptr;
    }
    return message.Result;
}

TControl* MouseControl() { return GMouseControl; }
TControl* CaptureControl() { return GCaptureControl; }

void SetCaptureControl(TControl* control)
{
    // The window whose capture the framework takes for a press of the control: the control's own,
    // or a windowless control's parent's. None for a system control, which takes the capture
    // itself when it wants it and ends it at its own release.
    const auto captureWindow = [](const TControl& c) -> HWND {
        auto* win = dynamic_cast<const TWinControl*>(&c);
        const TWinControl* holder = win ? win : c.Parent();
        if (!holder || !holder->HandleAllocated() || (win && win->FDefWndProc != DefWindowProcW))
            return nullptr;
        return holder->HandleIfAllocated();
    };
    TControl* previous = GCaptureControl;
    GCaptureControl = control;
    if (control) {
        if (const HWND wnd = captureWindow(*control))
            SetCapture(wnd);
        return;
    }
    // Only what the framework took is given up: a system control's press sees its own release.
    if (const HWND wnd = previous ? captureWindow(*previous) : nullptr; wnd && GetCapture() == wnd)
        ReleaseCapture();
}

void EndMousePress()
{
    if (GetCapture())
        ReleaseCapture();
    if (GCaptureControl)
        GCaptureControl->ForgetPress();
}

// Another window took the capture a press held here, the control's own or a windowless child's:
// its release never comes here, so the press ends now, and later moves and clicks go to the
// controls under the pointer, and a release over the control is no click.
void TWinControl::EndLostPress(HWND taker)
{
    TControl* pressed = GCaptureControl;
    if (!pressed || taker == FHandle)
        return;
    if (pressed == this || (pressed->Parent() == this && !dynamic_cast<TWinControl*>(pressed)))
        pressed->ForgetPress();
}

void ForgetMouseControl(TControl* control)
{
    if (GMouseControl == control)
        GMouseControl = nullptr;
    if (GCaptureControl == control)
        GCaptureControl = nullptr;
    // Last: ending the drag gives up the capture, and the window losing it must not find the control.
    ForgetDragControl(control);
}

// ---------------------------------------------------------------------------------------------

TAVIN_PUBLISHED(TWinControl)
{
    TAVIN_PROPERTY(int, TabOrder).Default(-1);
    TAVIN_PROPERTY(bool, TabStop);
    TAVIN_PROPERTY(bool, DoubleBuffered).Stored(&ThisClass::IsDoubleBufferedStored);
    TAVIN_PROPERTY(bool, ParentDoubleBuffered).Default(true);
    TAVIN_PROPERTY(bool, ParentBackground);
    TAVIN_PROPERTY(TBevelEdges, BevelEdges).Default(TBevelEdges{beLeft, beTop, beRight, beBottom});
    TAVIN_PROPERTY(TBevelCut, BevelInner).Default(bvRaised);
    TAVIN_PROPERTY(TBevelCut, BevelOuter).Default(bvLowered);
    TAVIN_PROPERTY(TBevelKind, BevelKind).Default(bkNone);
    TAVIN_PROPERTY(TBevelWidth, BevelWidth).Default(1);
    TAVIN_PROPERTY(TBorderWidth, BorderWidth).Default(0);
    TAVIN_PROPERTY(TImeMode, ImeMode).Default(imDontCare);
    TAVIN_PROPERTY(TImeName, ImeName);
    TAVIN_PROPERTY(TPadding*, Padding);
    TAVIN_PROPERTY(TNotifyEvent, OnEnter);
    TAVIN_PROPERTY(TNotifyEvent, OnExit);
    TAVIN_PROPERTY(TKeyEvent, OnKeyDown);
    TAVIN_PROPERTY(TKeyEvent, OnKeyUp);
    TAVIN_PROPERTY(TKeyPressEvent, OnKeyPress);
    TAVIN_PROPERTY(TMouseActivateEvent, OnMouseActivate);
    TAVIN_PROPERTY(bool, DockSite).Default(false);
    TAVIN_PROPERTY(TGetSiteInfoEvent, OnGetSiteInfo);
    TAVIN_PROPERTY(TDockOverEvent, OnDockOver);
    TAVIN_PROPERTY(TDockDropEvent, OnDockDrop);
    TAVIN_PROPERTY(TUnDockEvent, OnUnDock);
}

TWinControl::TWinControl(TComponent* owner)
    : TControl(owner), FBrush(std::make_unique<TBrush>()), FPadding(std::make_unique<TPadding>())
{
    FBrush->SetColor(Color());
    FPadding->SetOnChange([this](TObject*) { Realign(); });
}

TWinControl::~TWinControl()
{
    // Handlers do not run for a control on its way out; child windows go with the window.
    Destroying();
    // Controls within go when their owners go, possibly later, and no longer see the form then.
    if (TCustomForm* form = GetParentForm())
        form->ForgetFocusIn(this);
    // By the time the base class leaves the parent this is no longer a windowed control, so it
    // takes itself out of the parent's tab order here.
    if (FParent)
        std::erase(FParent->FTabList, this);
    DestroyHandle();
    for (TControl* c : FControls)
        c->FParent = nullptr;
    FControls.clear();
    FTabList.clear();
    if (FStyleHookCalls > 0) {
        if (FStyleHook)
            FRetiredStyleHooks.push_back(std::move(FStyleHook));
        for (auto& hook : FRetiredStyleHooks)
            hook->ForgetControl();
        HandHooksToCalls(this, FRetiredStyleHooks);
    }
}

TWinControl* TWinControl::FindControl(HWND wnd)
{
    // A table of this process's own windows: another program's window is never taken for one.
    return ControlOfWindow().Find(wnd);
}

TWinControl* TWinControl::OwningControl(HWND wnd)
{
    // Up the parents, not the owners: a pop-up (a calendar, a dropped list) is a window of its own.
    for (; wnd; wnd = GetAncestor(wnd, GA_PARENT))
        if (TWinControl* c = FindControl(wnd))
            return c;
    return nullptr;
}

HWND TWinControl::Handle()
{
    if (FHandle)
        return FHandle;
    // Making windows may run handlers that free this control (a list filled as its window is
    // made tells of the change): then there is no window to answer.
    TLifeWatch self(FLifeMark);
    // A parent made now makes its children's windows, this one's among them.
    if (FParent && !FParent->HandleAllocated()) {
        FParent->HandleNeeded();
        if (self.Gone())
            return nullptr;
        if (FHandle)
            return FHandle;
    }
    FControlState.Include(csCreating);
    CallEndingOnRaise(self, [this] { CreateWnd(); }, [this] { FControlState.Exclude(csCreating); });
    if (self.Gone())
        return nullptr;
    FControlState.Exclude(csCreating);
    return FHandle;
}

void TWinControl::CreateParams(TCreateParams& params)
{
    params.Caption = FText;
    params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (FControlStyle.Contains(csAcceptsControls))
        params.Style |= WS_CLIPCHILDREN;
    if (Visible())
        params.Style |= WS_VISIBLE;
    if (!Enabled())
        params.Style |= WS_DISABLED;
    if (FTabStop)
        params.Style |= WS_TABSTOP;
    if (UseRightToLeftReading())
        params.ExStyle |= WS_EX_RTLREADING;
    if (UseRightToLeftScrollBar())
        params.ExStyle |= WS_EX_LEFTSCROLLBAR;
    if (UseRightToLeftAlignment())
        params.ExStyle |= WS_EX_RIGHT;
    params.X = FLeft;
    params.Y = FTop;
    params.Width = FWidth;
    params.Height = WindowHeight();
    params.WndParent = FParentWindow;
    params.WinClassName = u"Tavin." + ClassName();
}

void TWinControl::CreateWnd()
{
    TCreateParams params;
    CreateParams(params);
    if (FParent)
        params.WndParent = FParent->Handle();
    else if (params.Style & WS_CHILD && !params.WndParent)
        throw EInvalidOperation(u"Control '" + Name() + u"' has no parent window");
    if (!params.SystemClassName.empty())
        params.WinClassName = u"Tavin." + params.SystemClassName;

    WNDCLASSW existing{};
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!GetClassInfoW(instance, WidePtr(params.WinClassName), &existing)) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        if (!params.SystemClassName.empty()) {
            if (!GetClassInfoExW(nullptr, WidePtr(params.SystemClassName), &wc))
                throw EOSError(u"Unknown window class " + params.SystemClassName);
            SystemProcs()[params.SystemClassName] = wc.lpfnWndProc;
        } else {
            wc.style = params.WindowClassStyle;
            wc.hCursor = ArrowCursor();
            wc.hIcon = ProgramIcons().Large;
            wc.hIconSm = ProgramIcons().Small;
        }
        wc.hInstance = instance;
        wc.lpfnWndProc = TavinWindowProc;
        wc.lpszClassName = WidePtr(params.WinClassName);
        wc.lpszMenuName = nullptr;
        if (!RegisterClassExW(&wc))
            throw EOSError(u"Cannot register the window class " + params.WinClassName);
    }
    FDefWndProc = params.SystemClassName.empty() ? DefWindowProcW : SystemProcs()[params.SystemClassName];
    CreateWindowHandle(params);
    if (!FHandle)
        throw EOSError(u"Cannot create the window of " + Name() + u" (system error " +
                       IntToStr(static_cast<int>(GetLastError())) + u")");
    UpdateStyleHook();
    SendMessageW(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), 0);
    CreateHandleState();
    // Making a child's window may run a handler that frees a child or this control.
    const bool stayed = WalkChildrenWatched(*this, FControls, [](TControl* c) {
        if (auto* w = dynamic_cast<TWinControl*>(c))
            w->HandleNeeded();
    });
    if (stayed)
        Realign();
}

void TWinControl::CreateWindowHandle(const TCreateParams& params)
{
    CreationControl = this;
    HMENU id = (params.Style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(GNextControlId++)) : nullptr;
    HWND wnd = CreateWindowExW(params.ExStyle, WidePtr(params.WinClassName), WidePtr(params.Caption), params.Style,
                               params.X, params.Y, params.Width, params.Height, params.WndParent, id,
                               GetModuleHandleW(nullptr), nullptr);
    CreationControl = nullptr;
    if (!wnd)
        FHandle = nullptr;
}

void TWinControl::DestroyWnd()
{
    ReleaseStyleHook();
    if (FHandle)
        DestroyWindow(FHandle);
    FHandle = nullptr;
}

void TWinControl::DestroyHandle()
{
    if (!FHandle)
        return;
    FControlState.Include(csDestroyingHandle);
    DestroyWnd();
    FControlState.Exclude(csDestroyingHandle);
}

void TWinControl::RecreateWnd()
{
    if (!FHandle)
        return;
    FControlState.Include(csRecreating);
    bool focused = Focused();
    DestroyHandle();
    if (!Survives([this] { HandleNeeded(); }))
        return;
    FControlState.Exclude(csRecreating);
    if (focused && CanFocus())
        ::SetFocus(FHandle);
}

void TWinControl::UpdateStyleHook()
{
    // The old hook goes first: its destructor undoes what it did to the window. One that is
    // handling a message now lives until that message is done.
    const bool hadHook = FStyleHook != nullptr;
    ReleaseStyleHook();
    if (!FHandle)
        return;
    try {
        FStyleHook = TCustomStyleEngine::CreateStyleHook(ClassType(), this);
    } catch (...) {
        FStyleHookFailed = true;
        if (Application)
            Application->HandleException(this);
    }
    // A hook may size the frame its own way (WM_NCCALCSIZE): have the frame measured again.
    if (hadHook || FStyleHook)
        SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinControl::ReleaseStyleHook()
{
    if (FStyleHookCalls > 0 && FStyleHook)
        FRetiredStyleHooks.push_back(std::move(FStyleHook));
    FStyleHook.reset();
    FStyleHookFailed = false;
}

void TWinControl::UpdateStyleElements()
{
    if (FHandle)
        RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

void TWinControl::CallOwnWindowProc(TMessage& message)
{
    WindowProc()(message);
}

bool TWinControl::PassToStyleHook(TMessage& message)
{
    if (!FStyleHook || ComponentState().Contains(csDestroying))
        return false;
    TStyleHookCall call{this, InnermostStyleHookCall, {}};
    InnermostStyleHookCall = &call;
    ++FStyleHookCalls;
    struct TLeave {
        TStyleHookCall& Call;
        ~TLeave()
        {
            InnermostStyleHookCall = Call.Outer;
            if (Call.Control && --Call.Control->FStyleHookCalls == 0)
                Call.Control->FRetiredStyleHooks.clear();
        }
    } leave{call};
    // Once the control is freed meanwhile, the hook's default processing does nothing and the
    // message counts as handled: nothing of the control is left to run it.
    const TDefaultMessageProc defaultProc = [this, &call](TMessage& m) {
        if (call.Control)
            CallOwnWindowProc(m);
    };
    return FStyleHook->HandleMessage(message, defaultProc) || !call.Control;
}

void TWinControl::PerformMessage(TMessage& message)
{
    if (!PassToStyleHook(message))
        CallOwnWindowProc(message);
}

void TWinControl::MainWndProc(TMessage& message)
{
    if (ComponentState().Contains(csDestroying)) {
        DefaultHandler(message);
        return;
    }
    try {
        PerformMessage(message);
    } catch (...) {
        Application->HandleException(this);
    }
}

void TWinControl::DefaultHandler(TMessage& message)
{
    if (!FHandle || !FDefWndProc) {
        TControl::DefaultHandler(message);
        return;
    }
    const TPressWatch press(message.Msg);
    const HWND own = FHandle;
    message.Result = CallWindowProcW(FDefWndProc, own, message.Msg, message.WParam, message.LParam);
    // A handler the system control ran as its press began (a step, a selection, the focus) brought
    // up a window that took the release, and the control took the capture after it: no release
    // would end that press, so it is cancelled as the system cancels a control's mode.
    if (press.Released() && GetCapture() == own)
        SendMessageW(own, WM_CANCELMODE, 0, 0);
}

void TWinControl::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_SETFOCUS: {
        TCustomForm* form = GetParentForm();
        if (form && form != this && !form->SetFocusedControl(this))
            return;
        ApplyIme();
        break;
    }
    case WM_KILLFOCUS:
        ResetIme();
        break;
    case WM_NCCALCSIZE:
        if (HasOwnFrame()) {
            DefaultHandler(message);
            ReserveOwnFrame(TWMNCCalcSize(message).Rect);
            return;
        }
        break;
    case WM_NCPAINT:
        if (HasOwnFrame() && FHandle) {
            DefaultHandler(message);
            PaintOwnFrame();
            return;
        }
        break;
    case WM_MOUSEWHEEL: {
        // Unhandled, the turn goes to the system's control or on to the parent window.
        TLifeWatch self(FLifeMark);
        const LRESULT used = Perform(CM_MOUSEWHEEL, message.WParam, message.LParam);
        if (self.Gone() || used)
            return;
        break;
    }
    case WM_GESTURE:
        if (HandleGesture(message))
            return;
        break;
    case WM_GESTURENOTIFY:
        ConfigureGestures();
        break;
    case CM_CTL3DCHANGED:
        Ctl3DChanged();
        return;
    case CM_PARENTDOUBLEBUFFEREDCHANGED:
        ParentDoubleBufferedChanged();
        return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (!TakeFocusBeforePress(message.Msg))
            return;
        break;
    case WM_CAPTURECHANGED:
        EndLostPress(TWMCaptureChanged(message).Wnd);
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (DoKeyDown(message))
            return;
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (DoKeyUp(message))
            return;
        break;
    case WM_CHAR:
        if (DoKeyPress(message))
            return;
        break;
    case WM_MOUSEACTIVATE:
        if (DoMouseActivate(message))
            return;
        break;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
    case CN_CHAR:
    case CN_SYSCHAR: {
        bool handled = false;
        HandleKeyMessages(message, handled);
        return;
    }
    case WM_PAINT:
        PaintMessage(message);
        return;
    case WM_ERASEBKGND:
        if (EraseBackground(TWMEraseBkgnd(message).DC)) {
            message.Result = 1;
            return;
        }
        break;
    case WM_COMMAND:
        ReflectToChild(message, reinterpret_cast<HWND>(message.LParam));
        return;
    case WM_NOTIFY:
        ReflectToChild(message, TWMNotify(message).NMHdr->hwndFrom);
        return;
    case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN: case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORSCROLLBAR: case WM_HSCROLL: case WM_VSCROLL:
        ReflectToChild(message, reinterpret_cast<HWND>(message.LParam));
        return;
    case WM_DRAWITEM:
        ReflectToChild(message, message.WParam ? TWMDrawItem(message).DrawItemStruct->hwndItem : nullptr);
        return;
    case WM_CONTEXTMENU: {
        // A click's point may lie on a windowless child with a menu of its own.
        TPoint at = Point(static_cast<short>(LOWORD(message.LParam)), static_cast<short>(HIWORD(message.LParam)));
        TControl* child = at == Point(-1, -1) ? nullptr : ControlAtPos(ScreenToClient(at), false);
        if ((child && PopupContextMenu(child, at)) || PopupContextMenu(this, at)) {
            message.Result = 1;
            return;
        }
        break;
    }
    case WM_MEASUREITEM:
        ReflectToChild(message, message.WParam ? GetDlgItem(FHandle, static_cast<int>(message.WParam)) : nullptr);
        return;
    case CN_CTLCOLOREDIT: case CN_CTLCOLORLISTBOX: case CN_CTLCOLORBTN: case CN_CTLCOLORSTATIC:
    case CN_CTLCOLORSCROLLBAR:
        message.Result = ControlColor(TWMCtlColor(message).ChildDC);
        return;
    case WM_WINDOWPOSCHANGED: {
        // The system's control may size its window again in there (a combo box keeps the height
        // its edit needs), and that change's resize handler may free the control.
        if (!Survives([&] { DefaultHandler(message); }))
            return;
        RECT r;
        GetWindowRect(FHandle, &r);
        HWND parent = (GetWindowLongW(FHandle, GWL_STYLE) & WS_CHILD) ? GetParent(FHandle) : nullptr;
        if (parent)
            MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
        TRect now = FromWinRect(r);
        now.Bottom = now.Top + HeightOfWindow(now.Height());
        if (now != BoundsRect()) {
            bool resized = now.Width() != FWidth || now.Height() != FHeight;
            FLeft = now.Left;
            FTop = now.Top;
            FWidth = now.Width();
            FHeight = now.Height();
            if (!FParent || !FParent->ControlState().Contains(csAligning))
                UpdateAnchorRules();
            // A child's resize handler, or its own, may free the control.
            if (resized && (!Survives([this] { Realign(); }) || !Survives([this] { Resize(); })))
                return;
            RequestAlign();
        }
        return;
    }
    case WM_SETCURSOR:
        if (LOWORD(message.LParam) == HTCLIENT && reinterpret_cast<HWND>(message.WParam) == FHandle) {
            POINT p;
            GetCursorPos(&p);
            TControl* target = ControlAtPos(ScreenToClient(Point(p.x, p.y)), false);
            TCursor cursor = (target ? target : this)->Cursor();
            if (cursor != crDefault) {
                ::SetCursor(Screen->Cursors(cursor));
                message.Result = 1;
                return;
            }
        }
        break;
    case WM_MOUSELEAVE:
        if (GMouseControl && (GMouseControl == this || GMouseControl->Parent() == this)) {
            TControl* left = GMouseControl;
            GMouseControl = nullptr;
            // The leave handler may free this control with the one left.
            if (!Survives([left] { left->Perform(CM_MOUSELEAVE); }))
                return;
        }
        break;
    case CM_ENTER:
        DoEnter();
        return;
    case CM_EXIT:
        DoExit();
        return;
    case CM_FONTCHANGED:
        if (FHandle) {
            SendMessageW(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), 0);
            InvalidateRect(FHandle, nullptr, TRUE);
        }
        WalkChildrenWatched(*this, FControls, [](TControl* c) { c->Perform(CM_PARENTFONTCHANGED); });
        return;
    case WM_SYSCOLORCHANGE:
        // The system sends it to top-level windows, and a form passes it on to its windows.
        FollowSystemColors();
        Perform(CM_SYSCOLORCHANGE);
        break;
    case CM_SYSCOLORCHANGE:
        // What this control and its windowless children keep of the old colours is made again
        // (each control that keeps more answers this message), and all of it is drawn again.
        Invalidate();
        if (FHandle)
            RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
        WalkChildrenWatched(*this, FControls, [](TControl* c) {
            if (!dynamic_cast<TWinControl*>(c))
                c->Perform(CM_SYSCOLORCHANGE);
        });
        return;
    case CM_SYSFONTCHANGED:
        // Controls drawn in one of the screen's fonts take it again (each answers this message).
        WalkChildrenWatched(*this, FControls, [](TControl* c) { c->Perform(CM_SYSFONTCHANGED); });
        return;
    case CM_COLORCHANGED:
        FBrush->SetColor(Color());
        Invalidate();
        WalkChildrenWatched(*this, FControls, [](TControl* c) { c->Perform(CM_PARENTCOLORCHANGED); });
        return;
    case CM_SHOWHINTCHANGED:
        WalkChildrenWatched(*this, FControls, [](TControl* c) { c->Perform(CM_PARENTSHOWHINTCHANGED); });
        return;
    case CM_BIDIMODECHANGED:
        RecreateWnd();
        WalkChildrenWatched(*this, FControls, [](TControl* c) { c->Perform(CM_PARENTBIDIMODECHANGED); });
        return;
    case CM_RECREATEWND:
        RecreateWnd();
        return;
    case CM_STYLECHANGED:
        UpdateStyleHook();
        UpdateStyleElements();
        WalkChildrenWatched(*this, FControls, [](TControl* c) { c->Perform(CM_STYLECHANGED); });
        return;
    case CM_ENABLEDCHANGED:
        if (FHandle)
            EnableWindow(FHandle, Enabled());
        return;
    case CM_VISIBLECHANGED:
        UpdateShowing();
        return;
    case CM_TEXTCHANGED:
        Invalidate();
        return;
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
    case CM_FOCUSCHANGED: // default buttons follow the focus
        Broadcast(message);
        return;
    default:
        break;
    }
    // After the focus-before-click check, so a press on a windowless child reaches that child too.
    if (IsMouseMessage(message.Msg)) {
        bool handled = false;
        HandleChildMouse(message, handled);
        if (handled)
            return;
    }
    TControl::WndProc(message);
}

void TWinControl::ReflectToChild(TMessage& message, HWND child)
{
    TWinControl* control = ControlOfChildWindow(child);
    if (control && control != this) {
        message.Result = control->Perform(CN_BASE + message.Msg, message.WParam, message.LParam);
        return;
    }
    DefaultHandler(message);
}

LRESULT TWinControl::ControlColor(HDC dc)
{
    SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(Font()->Color())));
    SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(FBrush->Color())));
    return reinterpret_cast<LRESULT>(FBrush->Handle());
}

void TWinControl::HandleChildMouse(TMessage& message, bool& handled)
{
    TWMMouse m(message);
    TControl* target = nullptr;
    if (GCaptureControl && GCaptureControl->Parent() == this && !dynamic_cast<TWinControl*>(GCaptureControl))
        target = GCaptureControl;
    else if (message.Msg != WM_MOUSEWHEEL)
        target = ControlAtPos(Point(m.XPos, m.YPos), false);
    // An enter or leave handler that freed the target (or this control) leaves nothing to handle
    // the move.
    if (message.Msg == WM_MOUSEMOVE && !TrackMouse(target ? target : this)) {
        handled = true;
        return;
    }
    if (!target || message.Msg == WM_MOUSEWHEEL)
        return;
    handled = true;
    if (!target->Enabled())
        return;
    LPARAM lp = MAKELPARAM(static_cast<WORD>(m.XPos - target->Left()), static_cast<WORD>(m.YPos - target->Top()));
    message.Result = target->Perform(message.Msg, message.WParam, lp);
}

bool TWinControl::TrackMouse(TControl* target)
{
    if (GMouseControl == target)
        return true;
    TControl* previous = GMouseControl;
    GMouseControl = target;
    TLifeWatch self(FLifeMark), entered(target->LifeMark());
    if (previous)
        previous->Perform(CM_MOUSELEAVE);
    if (!entered.Gone())
        target->Perform(CM_MOUSEENTER);
    if (self.Gone())
        return false;
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, FHandle, 0};
    TrackMouseEvent(&track);
    return !entered.Gone();
}

// ---------------------------------------------------------------------------------------------
// Painting.

void TWinControl::PaintMessage(TMessage& message)
{
    HDC given = TWMPaint(message).DC;
    if (given) {
        PaintHandler(given);
        return;
    }
    if (FDefWndProc != DefWindowProcW) {
        // A system control paints itself; windowless children cannot live on it.
        DefaultHandler(message);
        return;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(FHandle, &ps);
    if (FDoubleBuffered) {
        RECT client;
        GetClientRect(FHandle, &client);
        HDC memory = CreateCompatibleDC(dc);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
        HGDIOBJ old = SelectObject(memory, bitmap);
        EraseBackground(memory);
        PaintHandler(memory);
        BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
    } else {
        PaintHandler(dc);
    }
    EndPaint(FHandle, &ps);
}

void TWinControl::PaintHandler(HDC dc)
{
    int saved = SaveDC(dc);
    PaintWindow(dc);
    RestoreDC(dc, saved);
    PaintControls(dc, nullptr);
}

void TWinControl::PaintWindow(HDC dc)
{
    TMessage m{WM_PAINT, reinterpret_cast<WPARAM>(dc), 0, 0};
    if (FDefWndProc != DefWindowProcW)
        DefaultHandler(m);
}

void TWinControl::PaintControls(HDC dc, TControl* first)
{
    auto start = first ? std::find(FControls.begin(), FControls.end(), first) : FControls.begin();
    for (auto it = start; it != FControls.end(); ++it) {
        TControl* c = *it;
        if (dynamic_cast<TWinControl*>(c) || !c->Visible())
            continue;
        RECT r = ToWinRect(c->BoundsRect());
        if (!RectVisible(dc, &r))
            continue;
        int saved = SaveDC(dc);
        POINT origin;
        GetViewportOrgEx(dc, &origin);
        SetViewportOrgEx(dc, origin.x + c->Left(), origin.y + c->Top(), nullptr);
        IntersectClipRect(dc, 0, 0, c->Width(), c->Height());
        c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc));
        RestoreDC(dc, saved);
    }
}

bool TWinControl::EraseBackground(HDC dc)
{
    if (FDefWndProc != DefWindowProcW)
        return false;
    RECT r;
    GetClipBox(dc, &r);
    TBrush* brush = (ParentBackground() && FParent) ? FParent->Brush() : FBrush.get();
    FillRect(dc, &r, brush->Handle());
    return true;
}

void TWinControl::SetParentBackground(bool value)
{
    if (value)
        FControlStyle.Include(csParentBackground);
    else
        FControlStyle.Exclude(csParentBackground);
    Invalidate();
}

void TWinControl::Invalidate()
{
    if (FHandle)
        InvalidateRect(FHandle, nullptr, !FControlStyle.Contains(csOpaque));
}

void TWinControl::Update()
{
    if (FHandle)
        UpdateWindow(FHandle);
}

void TWinControl::Repaint()
{
    if (FHandle)
        RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// ---------------------------------------------------------------------------------------------
// Window state that follows the control's properties.

void TWinControl::BoundsChanged()
{
    if (FHandle)
        SetWindowPos(FHandle, nullptr, FLeft, FTop, FWidth, WindowHeight(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinControl::SetBounds(int left, int top, int width, int height)
{
    bool resized = width != FWidth || height != FHeight;
    // The resize handler may free the control.
    if (Survives([&] { TControl::SetBounds(left, top, width, height); }) && resized)
        Realign();
}

TRect TWinControl::ClientRect() const
{
    if (FHandle) {
        RECT r;
        GetClientRect(FHandle, &r);
        return FromWinRect(r);
    }
    TCreateParams params;
    const_cast<TWinControl*>(this)->CreateParams(params);
    SIZE frame = FrameSize(params.Style, params.ExStyle);
    const TRect own = OwnFrameWidths();
    frame.cx += own.Left + own.Right;
    frame.cy += own.Top + own.Bottom;
    return Rect(0, 0, std::max(0, FWidth - static_cast<int>(frame.cx)), std::max(0, FHeight - static_cast<int>(frame.cy)));
}

void ForgetWindowFrameSizes() { KnownFrameSizes().clear(); }

TPoint TWinControl::ClientOrigin() const
{
    if (!FHandle)
        return TControl::ClientOrigin();
    POINT p{0, 0};
    ::ClientToScreen(FHandle, &p);
    return Point(p.x, p.y);
}

void TWinControl::SetTextBuf(const String& value)
{
    FText = value;
    if (FHandle)
        SetWindowTextW(FHandle, WidePtr(value));
}

void TWinControl::KeepWindowText()
{
    FText = GetText();
}

String TWinControl::GetText() const
{
    return FHandle ? WindowTextOf(FHandle) : FText;
}

String WindowTextOf(HWND wnd)
{
    std::wstring buffer(static_cast<size_t>(GetWindowTextLengthW(wnd)) + 1, L'\0');
    GetWindowTextW(wnd, buffer.data(), static_cast<int>(buffer.size()));
    return FromWidePtr(buffer.c_str());
}

void TWinControl::UpdateShowing()
{
    if (FHandle)
        ShowWindow(FHandle, Visible() ? SW_SHOWNA : SW_HIDE);
    else if (Visible() && FParent && FParent->HandleAllocated())
        HandleNeeded();
}

void TWinControl::SetZOrder(bool topMost)
{
    TControl::SetZOrder(topMost);
    if (FHandle)
        SetWindowPos(FHandle, topMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWinControl::ChangeScale(int m, int d, bool isDpiChange)
{
    DisableAlign();
    // A child's resize handler may free a child or this control.
    const bool scaled = CallEndingOnRaise(
        FLifeMark,
        [&] {
            const bool stayed = WalkChildrenWatched(*this, FControls,
                                                    [&](TControl* c) { c->ChangeScale(m, d, isDpiChange); });
            if (!stayed || !Survives([&] { TControl::ChangeScale(m, d, isDpiChange); }))
                return false;
            // The children took their scaled bounds while this control still had its old size: their
            // anchors measure from the scaled client area, or the next layout would move a right- or
            // bottom-anchored child on by the growth a second time.
            for (TControl* c : FControls)
                c->UpdateAnchorRules();
            return true;
        },
        [this] { EnableAlign(); });
    if (scaled)
        EnableAlign();
}

void TWinControl::ScaleForPPI(int newPPI)
{
    ChangeScale(newPPI, CurrentPPI(), true);
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    FBrush->SetColor(Color());
    Realign();
}

// ---------------------------------------------------------------------------------------------
// Children.

void TWinControl::InsertControl(TControl* control)
{
    FControls.push_back(control);
    control->FParent = this;
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
        FTabList.push_back(w);
        // Making its window may run a handler that frees the control, or this parent.
        if (FHandle && w->Visible()) {
            TLifeWatch self(FLifeMark), joined(w->LifeMark());
            w->HandleNeeded();
            if (self.Gone() || joined.Gone())
                return;
        }
    }
    control->UpdateAnchorRules();
    TCMControlChange::Perform(this, CM_CONTROLCHANGE, control, true);
    control->Invalidate();
    Realign();
}

void TWinControl::RemoveControl(TControl* control)
{
    if (GMouseControl == control || GCaptureControl == control)
        ForgetMouseControl(control);
    control->Invalidate();
    TCMControlChange::Perform(this, CM_CONTROLCHANGE, control, false);
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
        if (TCustomForm* form = GetParentForm())
            form->ForgetFocusIn(w);
        std::erase(FTabList, w);
        w->DestroyHandle();
    }
    std::erase(FControls, control);
    control->FParent = nullptr;
    Realign();
}

int TWinControl::IndexOfControl(TControl* control) const
{
    auto it = std::find(FControls.begin(), FControls.end(), control);
    return it == FControls.end() ? -1 : static_cast<int>(it - FControls.begin());
}

bool TWinControl::ContainsControl(const TControl* control) const
{
    for (const TControl* c = control; c; c = c->Parent())
        if (c == this)
            return true;
    return false;
}

TControl* TWinControl::ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls) const
{
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* c = *it;
        if (!allowWinControls && dynamic_cast<TWinControl*>(c))
            continue;
        if (!c->Visible() || (!allowDisabled && !c->Enabled()))
            continue;
        if (!c->BoundsRect().Contains(pos))
            continue;
        if (c->Perform(CM_HITTEST, 0, MAKELPARAM(pos.X - c->Left(), pos.Y - c->Top())) != 0)
            return c;
    }
    return nullptr;
}

void TWinControl::Broadcast(TMessage& message)
{
    WalkChildrenWatched(*this, FControls, [&message](TControl* c) {
        // The form asks the focused control for Enter after the rest (TCustomForm::DialogKey).
        if (message.Msg != CM_DIALOGKEY || !c->ControlState().Contains(csHearsEnterLast))
            c->Perform(message);
        return message.Result == 0;
    });
}

void TWinControl::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root)
{
    for (TControl* c : FControls)
        if (c->Owner() == root)
            proc(c);
}

TControl* FindDragTarget(TPoint pos, bool allowDisabled)
{
    TWinControl* window = nullptr;
    for (HWND wnd = WindowFromPoint(POINT{pos.X, pos.Y}); wnd && !window; wnd = GetParent(wnd))
        window = TWinControl::FindControl(wnd);
    if (!window)
        return nullptr;
    TControl* child = window->ControlAtPos(window->ScreenToClient(pos), allowDisabled);
    return child ? child : window;
}
