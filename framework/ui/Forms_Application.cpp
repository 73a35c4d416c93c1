// TApplication: the message loop, the keyboard's first stop at the focused control, the default
// exception handler; Halt; the Forms unit's start-up.
#include "Forms.h"

#include <algorithm>
#include <utility>

#include "DialogsShared.h"
#include "Monitors.h"

// Runs the program's message loop on one thread and gives it a hidden window, which receives timer
// ticks and wake-ups from other threads. Each message taken from the queue passes the OnMessage
// event, hint tracking and the drag, MDI and key checks before it is translated and dispatched.
// Exceptions that reach the loop end in HandleException, which calls the OnException handler or
// shows a message box. Screen is created before Application and deleted after it, because the idle
// and MDI steps walk Screen's forms without testing for null.
TApplication* Application = nullptr;
TScreen* Screen = nullptr;
TClass HintWindowClass = THintWindow::StaticClass();

namespace {

TUnitStartup* HaltUnits = nullptr;

} // namespace

LRESULT CALLBACK ApplicationWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Threads post WM_NULL here when they queue a method for the main thread; a modal loop
    // dispatches it as well as the application's own.
    if (msg == WM_NULL && Application && wnd == Application->FHandle) {
        // An exception must not leave a window procedure, since the system's own code lies between
        // it and the loop, so it is handled here.
        try {
            CheckSynchronize();
        } catch (...) {
            Application->HandleException(Application);
        }
        return 0;
    }
    if (msg == WM_TIMER && Application && wnd == Application->FHandle) {
        // A system timer repeats until it is killed. Stopping it before the work makes it fire
        // once, even if a handler runs a message loop of its own.
        KillTimer(wnd, wParam);
        try {
            if (wParam == HintShowTimer)
                Application->ShowHintNow();
            else if (wParam == HintHideTimer)
                Application->CancelHint();
        } catch (...) {
            Application->HandleException(Application);
        }
        return 0;
    }
    if (msg == WM_SYSCOLORCHANGE)
        FollowSystemColors();
    if (msg == WM_SETTINGCHANGE) {
        ForgetWindowFrameSizes();
        if (Screen)
            Screen->FollowSystemFonts();
    }
    if (msg == WM_FONTCHANGE) {
        ForgetTextExtents();
        if (Screen)
            Screen->ResetFonts();
    }
    // The system ends the process once every window has answered: the units' shut-down (what
    // they changed for the desktop, the files they hold) must run now.
    if (msg == WM_ENDSESSION && wParam && Application && wnd == Application->FHandle)
        Halt(0);
    return DefWindowProcW(wnd, msg, wParam, lParam);
}

TApplication::TApplication(TComponent* owner) : TComponent(owner)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = ApplicationWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TavinApplication";
    RegisterClassW(&wc);
    // While the window is being created FHandle is still null, so the messages of its creation
    // fall through to DefWindowProcW.
    FHandle = CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                              wc.hInstance, nullptr);
}

TApplication::~TApplication()
{
    // The control may belong to one of the forms about to go, so it is forgotten first.
    FHintControl = nullptr;
    // Its forms go together: an error of one's OnDestroy is handled and the others go too.
    Destroying();
    DestroyComponents();
    if (FHandle)
        DestroyWindow(FHandle);
}

void TApplication::DestroyForms()
{
    // Hiding the hint needs its window alive. The pointer is then dropped without a delete,
    // because the hint window is created with the application as its owner and goes with the other
    // components.
    CancelHint();
    FHintWindow = nullptr;
    for (int i = 0; i < ComponentCount(); ++i)
        Components(i)->Destroying();
    DestroyComponents();
}

void TApplication::DropHintWindow()
{
    // With the pointer cleared, the next ShowHintNow creates a new window.
    CancelHint();
    delete std::exchange(FHintWindow, nullptr);
}

void TApplication::Run()
{
    if (FMainForm)
        FMainForm->Show();
    while (!FTerminated)
        HandleMessage();
}

void TApplication::Terminate()
{
    // The flag ends Run after the current message, while the posted WM_QUIT reaches loops that do
    // not look at the flag. A second call posts nothing.
    if (!FTerminated)
        PostQuitMessage(0);
    FTerminated = true;
}

void TApplication::ProcessMessages()
{
    MSG msg;
    // Runs until the queue is empty, without idle work or waiting. Handlers run inside this call,
    // so the caller's state may have changed when it returns.
    while (ProcessMessage(msg)) {
    }
}

void TApplication::HandleMessage()
{
    MSG msg;
    // Idle work runs once the queue is empty, and the thread then sleeps until something new
    // arrives. After termination it must not sleep, or Run would not get to test its flag.
    if (!ProcessMessage(msg) && !FTerminated) {
        try {
            DoApplicationIdle();
        } catch (...) {
            HandleException(this);
        }
        WaitMessage();
    }
}

void TApplication::DoApplicationIdle()
{
    // The count is read again on each pass, because updating actions may open or close forms.
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* form = Screen->Forms(i);
        if (form->HandleAllocated() && IsWindowVisible(form->HandleIfAllocated()))
            form->UpdateActions();
    }
}

bool TApplication::ProcessMessage(MSG& msg)
{
    // False means only that the queue was empty. WM_QUIT, a message claimed by a handler and one
    // whose handler threw all count as processed.
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        return false;
    if (msg.message == WM_QUIT) {
        FTerminated = true;
        return true;
    }
    try {
        bool handled = false;
        FOnMessage(msg, handled);
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONDOWN || msg.message == WM_KEYDOWN)
            HintMouseMessage(msg);
        // The first check to claim the message ends the chain. A WM_KEYDOWN claimed here is not
        // translated, so it produces no WM_CHAR.
        if (!handled && !CancelDragByKey(msg) && !IsMDIMsg(msg) && !IsKeyMsg(msg) &&
            !TWinControl::TakeOwnWindowMessage(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    } catch (...) {
        HandleException(this);
    }
    return true;
}

bool TApplication::IsKeyMsg(MSG& msg)
{
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN && msg.message != WM_CHAR &&
        msg.message != WM_SYSCHAR)
        return false;
    TWinControl* control = TWinControl::OwningControl(msg.hwnd);
    // The control hears the key as a notification before its window does. A nonzero result means
    // it used the key, and zero lets the normal dispatch go on.
    return control && control->Perform(CN_BASE + msg.message, msg.wParam, msg.lParam) != 0;
}

bool TApplication::IsMDIMsg(MSG& msg)
{
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
        return false;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* frame = Screen->Forms(i);
        // The first frame with an active child decides alone: its answer is returned even when the
        // key is no MDI shortcut.
        if (frame->FormStyle() == fsMDIForm && frame->ClientHandle() && frame->ActiveMDIChild())
            return TranslateMDISysAccel(frame->ClientHandle(), &msg) != 0;
    }
    return false;
}

void TApplication::HandleException(TObject* sender)
{
    EndMousePress();
    try {
        // Rethrows the exception being caught, so this must be called from inside a catch block;
        // with none in flight, throw terminates the process. EAbort ends silently.
        throw;
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        if (FOnException)
            FOnException(sender, e);
        else
            ShowException(e);
    } catch (const std::exception& e) {
        Exception wrapped(FromUtf8(e.what()));
        if (FOnException)
            FOnException(sender, wrapped);
        else
            ShowException(wrapped);
    }
}

void TApplication::ShowException(const Exception& e)
{
    String text = e.Message();
    // Adds a full stop when the last character sorts after it, as letters and digits do: "Disk
    // full" becomes "Disk full.", while "Done!" stays as it is.
    if (!text.empty() && text.back() > u'.')
        text += u'.';
    String caption = FTitle.empty() ? String(u"Error") : FTitle;
    ShowProgramBox(text, caption, MB_OK | MB_ICONSTOP);
}

void TApplication::SetShowHint(bool value)
{
    FShowHint = value;
    if (!value)
        CancelHint();
}

void TApplication::SetHint(const String& value)
{
    if (FHint == value)
        return;
    FHint = value;
    FOnHint(this);
}

bool TApplication::ExecuteAction(TBasicAction* action)
{
    bool handled = false;
    FOnActionExecute(action, handled);
    return handled;
}

bool TApplication::UpdateAction(TBasicAction* action)
{
    bool handled = false;
    FOnActionUpdate(action, handled);
    return handled;
}

void TApplication::HintMouseMessage(const MSG& msg)
{
    // A click or key press also clears FHintControl, so the next move over the same control starts
    // the pause again.
    if (msg.message != WM_MOUSEMOVE) {
        CancelHint();
        return;
    }
    TWinControl* window = TWinControl::FindControl(msg.hwnd);
    TControl* control = window;
    // The coordinates are signed 16-bit values, negative when a captured pointer lies left of or
    // above the window: 0xFFFB must be read as -5, not 65531.
    if (window)
        if (TControl* child = window->ControlAtPos(Point(static_cast<short>(LOWORD(msg.lParam)),
                                                         static_cast<short>(HIWORD(msg.lParam))), false))
            control = child;
    // Moving within one control leaves its timer alone, so the pause counts from entering the
    // control, not from the last movement.
    if (control == FHintControl || (FHintWindow && control == FHintWindow))
        return;
    CancelHint();
    FHintControl = control;
    if (FShowHint && control && control->ShowHint() && !control->Hint().empty())
        SetTimer(FHandle, HintShowTimer, static_cast<UINT>(FHintPause), nullptr);
}

void TApplication::ShowHintNow()
{
    if (!FHintControl || !FHintControl->Showing())
        return;
    POINT cursor;
    GetCursorPos(&cursor);
    THintInfo info;
    info.HintControl = FHintControl;
    info.CursorPos = FHintControl->ScreenToClient(Point(cursor.x, cursor.y));
    // HintPos is in screen coordinates, unlike CursorPos, which is relative to the control.
    info.HintPos = Point(cursor.x, cursor.y + 20);
    info.HintStr = FHintControl->Hint();
    // The control refuses the hint, or leaves it no text to show.
    if (TCMHintShow::Perform(FHintControl, info) != 0 || info.HintStr.empty())
        return;
    // The control's hint handling may free it; its end cancels the hint.
    if (FHintControl != info.HintControl)
        return;
    // A class that is no hint window gives the plain one.
    const TClass hintClass = HintWindowClass && HintWindowClass->InheritsFrom(THintWindow::StaticClass())
                                 ? HintWindowClass
                                 : THintWindow::StaticClass();
    if (FHintWindow && FHintWindow->ClassType() != hintClass) {
        delete FHintWindow;
        FHintWindow = nullptr;
    }
    if (!FHintWindow)
        FHintWindow = static_cast<THintWindow*>(hintClass->CreateComponent(this));
    FHintWindow->SetBiDiMode(FHintControl->BiDiMode());
    // On the pointer's monitor, at most half as wide, and above the pointer where there is no room
    // below it.
    const TRect area = MonitorAreaAt(Point(cursor.x, cursor.y)).Work;
    const TRect size = FHintWindow->CalcHintRect(area.Width() / 2, info.HintStr);
    // The anchor spans the gap the hint must not cover. With the pointer at 500 and HintPos.Y at
    // 520 it runs from 500 to 520; a control that moves HintPos above the pointer gets an anchor
    // of no height.
    const TRect anchor = Rect(info.HintPos.X, std::min(int(cursor.y), info.HintPos.Y), info.HintPos.X, info.HintPos.Y);
    FHintWindow->ActivateHint(HungFrom(area, anchor, TSize{size.Width(), size.Height()}), info.HintStr);
    // When this fires, CancelHint also forgets the control, so moving the pointer over it again
    // can bring the hint back.
    SetTimer(FHandle, HintHideTimer, static_cast<UINT>(FHintHidePause), nullptr);
}

void TApplication::CancelHint()
{
    KillTimer(FHandle, HintShowTimer);
    KillTimer(FHandle, HintHideTimer);
    if (FHintWindow && FHintWindow->HandleAllocated())
        ShowWindow(FHintWindow->HandleIfAllocated(), SW_HIDE);
    FHintControl = nullptr;
}

void SetHaltUnits(TUnitStartup* startup)
{
    HaltUnits = startup;
}

void Halt(int exitCode)
{
    if (HaltUnits) {
        try {
            HaltUnits->Finalize();
        } catch (...) {
            // The process ends with the given code whatever a finaliser reports.
        }
    }
    // ExitProcess does not return or unwind the stack, so destructors of the callers' locals do
    // not run.
    ExitProcess(static_cast<UINT>(exitCode));
}

void FormsUnitInitialize()
{
    Screen = new TScreen(nullptr);
    Application = new TApplication(nullptr);
    // The handle is captured by value, so a posting thread never touches Application itself. The
    // message wakes the loop, and ApplicationWindowProc then runs the queued methods.
    SetMainThread([wnd = Application->Handle()] { PostMessageW(wnd, WM_NULL, 0, 0); });
    RegisterClasses({TForm::StaticClass(), TFrame::StaticClass(), TScrollBox::StaticClass()});
}

void FormsUnitClose()
{
    // The forms go while Application and Screen still exist, as their handlers may use both.
    if (Application)
        Application->DestroyForms();
}

void FormsUnitFinalize()
{
    // The wake-up callback goes first, because it posts to the window that deleting Application
    // destroys.
    SetMainThread(nullptr);
    delete Application;
    Application = nullptr;
    delete Screen;
    Screen = nullptr;
}
