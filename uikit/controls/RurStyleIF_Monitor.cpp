// The theme-change monitor: a thread blocked on registry-change notifications of the Office
// "Common" key, and the process-wide notifier that owns it.
#include "RurStyleIF.h"

#include "Forms.h"
#include "Registry.h"
#include "SysUtils.h"
#include "WideText.h"

namespace {

// Points at the shared notifier without owning it: GetThemeNotifier fills it and the notifier's
// destructor clears it, so a later call can create a new one.
TThemeNotifier* GNotifier = nullptr;

// Indexed by the installed Office version minus one: version 1 picks 12.0 and version 4 picks
// 16.0. The range test in TThemeNotifier's constructor must match the length of this list.
constexpr const char16_t* OfficeCommonKeys[] = {
    u"Software\\Microsoft\\Office\\12.0\\Common", u"Software\\Microsoft\\Office\\14.0\\Common",
    u"Software\\Microsoft\\Office\\15.0\\Common", u"Software\\Microsoft\\Office\\16.0\\Common",
};

} // namespace

void THandleList::DeleteValue(HWND AHandle)
{
    const int index = IndexOf(AHandle);
    // A handle that is not listed gives a negative index and is ignored, so removing a window
    // twice does no harm.
    if (index >= 0)
        Delete(index);
}

// ---- TRegMonitorThread ---------------------------------------------------------------------------

TRegMonitorThread::TRegMonitorThread()
    : FReg(std::make_unique<TRegistry>(KEY_READ)),
      // Unnamed: a named event would be shared with every other process that watches.
      FEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
}

TRegMonitorThread::~TRegMonitorThread()
{
    // A released thread frees itself once ended: there is nothing to wait for.
    if (Started() && !FreeOnTerminate()) {
        Stop();
        // The thread may be inside SendMessageW to a window of this thread: handle such messages
        // until it ends, then join it.
        while (!Finished())
            if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_SENDMESSAGE) == WAIT_OBJECT_0) {
                // PeekMessageW delivers pending sent messages as a side effect, although it takes
                // nothing off the queue; that lets the thread's SendMessageW return. The 20 ms
                // limit on the wait makes the loop test Finished() again when no message comes.
                MSG msg;
                PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
            }
        WaitFor();
    }
    if (FEvent)
        CloseHandle(FEvent);
}

void TRegMonitorThread::Stop()
{
    // The flag must be set before the event. Execute may reset the event just after it is set
    // here, and then only its loop condition still tells it to end.
    Terminate();
    SetEvent(FEvent);
}

void TRegMonitorThread::StopAndFree(std::unique_ptr<TRegMonitorThread> thread)
{
    if (!thread)
        return;
    thread->Stop();
    // A local copy, because once the lock is dropped a released thread may already have freed
    // itself, and FReleased with it.
    bool released;
    {
        std::lock_guard<std::mutex> lock(thread->FLock);
        // A target window of the calling thread means that this call may come from the handler of
        // that very message. Joining would then deadlock, since the thread waits for the handler
        // to return, so it is released instead.
        const HWND target = thread->FSendingTo;
        released = thread->FReleased = target && GetWindowThreadProcessId(target, nullptr) == GetCurrentThreadId();
    }
    if (released)
        thread.release(); // from here on the thread owns itself (DoTerminate)
    else
        thread.reset();
}

void TRegMonitorThread::DoTerminate()
{
    {
        // Decided under the lock that StopAndFree writes FReleased under, and before the base
        // class ends the thread. FreeOnTerminate also makes the destructor skip its join, so the
        // thread does not wait for itself.
        std::lock_guard<std::mutex> lock(FLock);
        if (FReleased)
            SetFreeOnTerminate(true);
    }
    TThread::DoTerminate();
}

int TRegMonitorThread::Filter()
{
    // Zero stands for "not set" and is replaced for good by the full set of changes.
    if (FFilter == 0)
        FFilter = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_ATTRIBUTES | REG_NOTIFY_CHANGE_LAST_SET
                  | REG_NOTIFY_CHANGE_SECURITY;
    return FFilter;
}

void TRegMonitorThread::AddWindow(HWND AHandle)
{
    std::lock_guard<std::mutex> lock(FLock);
    if (!FWinList.HasValue(AHandle))
        FWinList.Add(AHandle);
}

void TRegMonitorThread::RemoveWindow(HWND AHandle)
{
    std::lock_guard<std::mutex> lock(FLock);
    FWinList.DeleteValue(AHandle);
}

std::vector<HWND> TRegMonitorThread::Windows() const
{
    std::lock_guard<std::mutex> lock(FLock);
    std::vector<HWND> result;
    for (int i = 0; i < FWinList.Count(); ++i)
        result.push_back(FWinList.GetInteger(i));
    return result;
}

void TRegMonitorThread::Execute()
{
    FReg->SetRootKey(RootKey);
    if (!FReg->OpenKeyReadOnly(Key))
        throw Exception(u"Unable to open registry key " + Key);
    const DWORD filter = DWORD(Filter());
    RegNotifyChangeKeyValue(FReg->CurrentKey(), TRUE, filter, FEvent, TRUE);
    while (!Terminated()) {
        if (WaitForSingleObject(FEvent, INFINITE) != WAIT_OBJECT_0)
            continue;
        if (Terminated())
            break;
        Notify();
        // The event is manual-reset, and one registration reports one change, so both steps are
        // needed on each round. Resetting after the new registration could erase a change that had
        // just been signalled.
        ResetEvent(FEvent);
        RegNotifyChangeKeyValue(FReg->CurrentKey(), TRUE, filter, FEvent, TRUE);
    }
}

void TRegMonitorThread::Notify()
{
    // The messages carry a pointer into this local copy, so a receiver may use the path only while
    // it handles the message.
    const String key = Key;
    const WPARAM root = WParamOf(RootKey);
    const LPARAM path = LParamOf(WidePtr(key));
    if (Wnd)
        SendTo(Wnd, root, path);
    // A copy, so that windows may register and unregister while the messages are handled.
    for (HWND window : Windows())
        SendTo(window, root, path);
}

void TRegMonitorThread::SendTo(HWND AWindow, WPARAM ARoot, LPARAM APath)
{
    if (Terminated())
        return;
    {
        // The lock covers the field and not the send: a handler that calls RemoveWindow on its own
        // thread needs the same mutex, and would block while this thread waits for its answer.
        std::lock_guard<std::mutex> lock(FLock);
        FSendingTo = AWindow;
    }
    SendMessageW(AWindow, RM_OFFICETHEMECHANGE, ARoot, APath);
    std::lock_guard<std::mutex> lock(FLock);
    FSendingTo = nullptr;
}

// ---- TThemeNotifierWindow ------------------------------------------------------------------------

TAVIN_PUBLISHED(TThemeNotifierWindow) { TAVIN_PROPERTY(TNotifyEvent, OnOfficeThemeChange); }

TThemeNotifierWindow::TThemeNotifierWindow(TComponent* AOwner) : TWinControl(AOwner) { SetVisible(false); }

void TThemeNotifierWindow::WndProc(TMessage& AMessage)
{
    // The handler may free this window (with its notifier).
    if (AMessage.Msg == RM_OFFICETHEMECHANGE && FOnOfficeThemeChange && !Survives([&] { FOnOfficeThemeChange(this); }))
        return;
    // Reached after the handler too, provided the window still exists; the base class then sees
    // the theme message as well.
    TWinControl::WndProc(AMessage);
}

// ---- TThemeNotifier ------------------------------------------------------------------------------

TAVIN_PUBLISHED(TThemeNotifier) { TAVIN_PROPERTY(TNotifyEvent, OnOfficeThemeChange); }

TThemeNotifier::TThemeNotifier(TComponent* AOwner) : TComponent(AOwner)
{
    if (ComponentState().Contains(csDesigning))
        return;
    const int version = GetInstalledOfficeVersion();
    // Without a supported Office version, as at design time, no window or thread is made, and
    // RegisterWindow and UnRegisterWindow do nothing.
    if (version < 1 || version > 4)
        return;
    FNotifier = new TThemeNotifierWindow(this);
    if (auto* parent = dynamic_cast<TWinControl*>(AOwner))
        FNotifier->SetParent(parent);
    else
        FNotifier->SetParentWindow(HWND_MESSAGE);
    FNotifier->SetOnOfficeThemeChange(MakeHandler<&TThemeNotifier::NotifierThemeChange>(this));
    FRegMonitorThread = std::make_unique<TRegMonitorThread>();
    // The thread reads these fields without a lock, so they must be set before Start.
    FRegMonitorThread->Wnd = FNotifier->Handle();
    FRegMonitorThread->SetFilter(REG_NOTIFY_CHANGE_LAST_SET);
    FRegMonitorThread->Key = OfficeCommonKeys[version - 1];
    FRegMonitorThread->RootKey = HKEY_CURRENT_USER;
    FRegMonitorThread->WatchSub = true;
    FRegMonitorThread->Start();
}

TThemeNotifier::~TThemeNotifier()
{
    // A handler of the thread's notice may be freeing the notifier.
    TRegMonitorThread::StopAndFree(std::move(FRegMonitorThread));
    if (GNotifier == this)
        GNotifier = nullptr;
}

void TThemeNotifier::RegisterWindow(HWND AHandle)
{
    if (FRegMonitorThread)
        FRegMonitorThread->AddWindow(AHandle);
}

void TThemeNotifier::UnRegisterWindow(HWND AHandle)
{
    if (FRegMonitorThread)
        FRegMonitorThread->RemoveWindow(AHandle);
}

void TThemeNotifier::NotifierThemeChange(TObject*)
{
    if (FOnOfficeThemeChange)
        FOnOfficeThemeChange(this);
}

TThemeNotifier* GetThemeNotifier(TComponent* AOwner)
{
    // The first call decides the owner, preferring a main form that already has its window; later
    // calls get the same notifier and their AOwner is ignored.
    if (!GNotifier) {
        TCustomForm* mainForm = Application ? Application->MainForm() : nullptr;
        GNotifier = new TThemeNotifier(mainForm && mainForm->HandleAllocated() ? mainForm : AOwner);
    }
    return GNotifier;
}
