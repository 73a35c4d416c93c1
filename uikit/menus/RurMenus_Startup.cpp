// The menu unit's start-up work: the items' extra width and the desktop's menu animation.
#include "RurMenus_Startup.h"

#include <utility>

#include "Forms.h"
#include "Math.h"
#include "PlatformFacts.h"
#include "RurMenus_AnimationRecord.h"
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

// Between a start-up and its shut-down: whether it ran and the setting it found.
struct TSavedAnimation {
    bool Saved = false;
    TMenuAnimationSetting Setting;
} Animation;

// Copies of the program running at once share the setting the first of them found. Only with the
// system's own call: a test's stand-in desktop is this process's alone.
TMenuAnimationRecord SharedRecord;

bool SharesWithOtherCopies() { return !SystemCall; }

TMenuAnimationSetting ReadSetting()
{
    TMenuAnimationSetting setting;
    setting.Readable = CallSystem(SPI_GETMENUANIMATION, 0, &setting.Value, 0) != FALSE;
    if (!setting.Readable)
        setting.Value = FALSE;
    return setting;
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
        Animation.Setting = SharesWithOtherCopies() ? SharedRecord.Join(&ReadSetting) : ReadSetting();
    }
    DisableMenuAnimation();
}

void DisableMenuAnimation()
{
    // A write tells every window of the desktop: none where the animation is off already.
    const TMenuAnimationSetting now = ReadSetting();
    if (!now.Readable || now.Value)
        SetMenuAnimation(FALSE);
}

void RestoreMenuAnimation()
{
    // Restoring a value that was never read would switch the user's animation off for good; a
    // copy that could not join the record read none.
    const TSavedAnimation saved = std::exchange(Animation, {});
    const bool lastCopy = !SharedRecord.Joined() || SharedRecord.Leave();
    SharedRecord.Forget();
    if (saved.Saved && saved.Setting.Readable && lastCopy)
        SetMenuAnimation(saved.Setting.Value);
}

TSystemParametersInfoProc SetMenuAnimationSystemCall(TSystemParametersInfoProc proc)
{
    return std::exchange(SystemCall, proc);
}

void ResetMenuAnimationState()
{
    SharedRecord.Forget();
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
