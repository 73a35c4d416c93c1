// The menu unit's start-up work: the items' extra width and the desktop's menu animation.
#include "RurMenus_Startup.h"

#include <utility>

#include "Forms.h"
#include "Math.h"
#include "PlatformFacts.h"
#include "RurMenus_Components.h"

int MenuExtraWidth = 17;

namespace {

// Null: the system's own call (a function's address taken in a static initialiser may be its
// import thunk rather than the function, so the system's call is never compared by address).
TSystemParametersInfoProc SystemCall = nullptr;

BOOL CallSystem(UINT action, UINT param, PVOID value, UINT winIni)
{
    return SystemCall ? SystemCall(action, param, value, winIni) : SystemParametersInfoW(action, param, value, winIni);
}

// Between a start-up and its shut-down: whether the query answered, and what.
struct TSavedAnimation {
    bool Saved = false;
    bool Readable = false;
    BOOL Value = FALSE;
    HANDLE Shared = nullptr; // this copy's hold on the record the running copies share
} Animation;

// Copies of the program running at once share the setting the first of them found, in a record
// of the session that lives while one of them runs: a later copy would read the first one's
// "off", and only the last one to end may put the setting back. Only with the system's own call:
// a test's stand-in desktop is this process's alone.
struct TSharedRecord {
    LONG Copies;
    BOOL Readable;
    BOOL Value;
};

bool SharesWithOtherCopies() { return !SystemCall; }

// Runs `use` on the shared record under the copies' lock; false when the system gives none.
template <class Use>
bool WithSharedRecord(Use use)
{
    HANDLE lock = CreateMutexW(nullptr, FALSE, L"Local\\TavinMenuAnimationLock");
    if (!lock)
        return false;
    WaitForSingleObject(lock, 10000);
    if (!Animation.Shared)
        Animation.Shared = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                              sizeof(TSharedRecord), L"Local\\TavinMenuAnimation");
    auto* record = Animation.Shared
                       ? static_cast<TSharedRecord*>(MapViewOfFile(Animation.Shared, FILE_MAP_WRITE, 0, 0, 0))
                       : nullptr;
    if (record) {
        use(*record);
        UnmapViewOfFile(record);
    }
    ReleaseMutex(lock);
    CloseHandle(lock);
    return record != nullptr;
}

void ReadSetting(bool& readable, BOOL& value)
{
    value = FALSE;
    readable = CallSystem(SPI_GETMENUANIMATION, 0, &value, 0) != FALSE;
}

void SetMenuAnimation(BOOL on)
{
    // SPIF_SENDCHANGE without writing the profile: the user's stored choice stays untouched.
    CallSystem(SPI_SETMENUANIMATION, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(on)), SPIF_SENDCHANGE);
}

} // namespace

float GetMenuDPIScale()
{
    TCustomForm* form = Application ? Application->MainForm() : nullptr;
    const int dpi = form && form->HandleAllocated()
                        ? PlatformMonitorDpi(MonitorFromWindow(form->Handle(), MONITOR_DEFAULTTONEAREST))
                        : PlatformScreenDpi();
    return static_cast<float>(dpi) / 96.0f;
}

void InitMenuExtraWidth()
{
    MenuExtraWidth = static_cast<int>(Round(GetMenuDPIScale() * 17));
}

void SaveAndDisableMenuAnimation()
{
    // A second save would read back the "off" of the first and lose the user's setting.
    if (!Animation.Saved) {
        Animation.Saved = true;
        const bool shared = SharesWithOtherCopies() && WithSharedRecord([](TSharedRecord& record) {
            if (record.Copies++ == 0) {
                bool readable;
                ReadSetting(readable, record.Value);
                record.Readable = readable;
            }
            Animation.Readable = record.Readable != FALSE;
            Animation.Value = record.Value;
        });
        if (!shared)
            ReadSetting(Animation.Readable, Animation.Value);
    }
    DisableMenuAnimation();
}

void DisableMenuAnimation()
{
    SetMenuAnimation(FALSE);
}

void RestoreMenuAnimation()
{
    // Restoring a value that was never read would switch the user's animation off for good.
    TSavedAnimation saved = Animation;
    bool lastCopy = true;
    if (saved.Shared) {
        WithSharedRecord([&](TSharedRecord& record) { lastCopy = --record.Copies <= 0; });
        CloseHandle(saved.Shared);
    }
    Animation = {};
    if (saved.Saved && saved.Readable && lastCopy)
        SetMenuAnimation(saved.Value);
}

TSystemParametersInfoProc SetMenuAnimationSystemCall(TSystemParametersInfoProc proc)
{
    return std::exchange(SystemCall, proc);
}

void ResetMenuAnimationState()
{
    if (Animation.Shared)
        CloseHandle(Animation.Shared);
    Animation = {};
}

void RurMenusUnitInitialize()
{
    RegisterRurMenuClasses();
    InitMenuExtraWidth();
    SaveAndDisableMenuAnimation();
}

void RurMenusUnitFinalize()
{
    RestoreMenuAnimation();
    ReleaseMenuRebuildWindow();
}
