// The platform facts: the system's answers, or the values a test injected.
#include "PlatformFacts.h"

#include <lm.h>
#include <uxtheme.h>

#include <cwchar>

#include "SystemFunction.h"

namespace {

// The one set of injected values in the process, created at first use. The Platform functions read
// it and TInjectedPlatformFacts changes it.
TPlatformFactsInjection& Injected()
{
    static TPlatformFactsInjection injected;
    return injected;
}

std::optional<TWindowsVersion> KernelVersion()
{
    // The kernel's own call reports the true version; GetVersionEx answers what the manifest claims.
    using TRtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
    // Looked up once and kept; a missing function gives null, which is answered as an empty
    // version below.
    static const auto rtlGetVersion = SystemFunction<TRtlGetVersion>(L"ntdll.dll", "RtlGetVersion");
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    if (!rtlGetVersion || rtlGetVersion(&info) != 0)
        return std::nullopt;
    return TWindowsVersion{static_cast<int>(info.dwMajorVersion), static_cast<int>(info.dwMinorVersion),
                           static_cast<int>(info.dwBuildNumber)};
}

// The workstation service's major and minor version; both left as they were when it cannot answer.
bool GetWorkstationVersion(int& major, int& minor)
{
    // Bound by name: the program does not load the network library for this one question.
    using TNetWkstaGetInfo = DWORD(WINAPI*)(LPWSTR, DWORD, LPBYTE*);
    using TNetApiBufferFree = DWORD(WINAPI*)(LPVOID);
    const auto getInfo = SystemFunction<TNetWkstaGetInfo>(L"netapi32.dll", "NetWkstaGetInfo");
    const auto freeBuffer = SystemFunction<TNetApiBufferFree>(L"netapi32.dll", "NetApiBufferFree");
    LPBYTE buffer = nullptr;
    // The level 100 has to match the WKSTA_INFO_100 the buffer is read as, and the null server
    // name means this machine. Both functions are required before the call, because the buffer it
    // allocates can only be given back through NetApiBufferFree.
    if (!getInfo || !freeBuffer || getInfo(nullptr, 100, &buffer) != 0 || !buffer)
        return false;
    const auto* info = reinterpret_cast<const WKSTA_INFO_100*>(buffer);
    // Both numbers are copied out before the buffer is freed.
    major = static_cast<int>(info->wki100_ver_major);
    minor = static_cast<int>(info->wki100_ver_minor);
    freeBuffer(buffer);
    return true;
}

std::optional<TWindowsVersion> WorkstationVersion()
{
    // Build stays 0 here; ProbeWindowsVersion takes only Major and Minor from this answer.
    TWindowsVersion version;
    if (!GetWorkstationVersion(version.Major, version.Minor))
        return std::nullopt;
    return version;
}

int RegistryBuildNumber()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", 0, KEY_QUERY_VALUE,
                      &key) != ERROR_SUCCESS)
        return 0;
    wchar_t text[16] = {}; // the last one stays 0: the stored text need not end in one
    // The size is in bytes: of the 32 in the array 30 are offered, room for 15 characters. A
    // longer value makes the query fail, and the answer is then 0.
    DWORD size = sizeof(text) - sizeof(wchar_t), type = 0;
    const LONG read = RegQueryValueExW(key, L"CurrentBuild", nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    // The text "22631" becomes 22631. Text that does not begin with a number becomes 0, which the
    // caller treats like an unreadable value.
    return read == ERROR_SUCCESS && type == REG_SZ ? static_cast<int>(wcstol(text, nullptr, 10)) : 0;
}

int ReportedBuildNumber()
{
    OSVERSIONINFOEXW info{};
    // The size tells GetVersionExW which of its two structures it was given. If the call fails,
    // the build number stays 0.
    info.dwOSVersionInfoSize = sizeof(info);
    GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info));
    return static_cast<int>(info.dwBuildNumber);
}

// Above Windows 7 the registry's build, else (or when unreadable) the one GetVersionEx reports.
int ProbeWindowsBuildNumber(const TWindowsVersion& version, const TWindowsVersionSources& sources)
{
    // For 6.1 the registry is not asked at all; the 0 sends the next line to the reported build.
    const int build = version.AtLeast(6, 2) ? sources.RegistryBuild() : 0;
    return build != 0 ? build : sources.ReportedBuild();
}

} // namespace

TWindowsVersion PlatformWindowsVersion()
{
    // Looked at before the kept answer on every call, so an injected version takes effect even
    // after the system was probed, and is never kept as the probed one.
    if (Injected().Version)
        return *Injected().Version;
    static const TWindowsVersion probed = ProbeWindowsVersion(SystemWindowsVersionSources());
    return probed;
}

TWindowsVersion ProbeWindowsVersion(const TWindowsVersionSources& sources)
{
    if (const std::optional<TWindowsVersion> kernel = sources.Kernel())
        return *kernel;
    // The major version is the low byte of the low word and the minor the high byte: a low word of
    // 0x0206 is 6.2.
    const DWORD reported = sources.Reported();
    TWindowsVersion version{LOBYTE(LOWORD(reported)), HIBYTE(LOWORD(reported))};
    // A reported 6.2 may stand for something later: if the workstation service answers 10.0, the
    // version becomes 10.0. Without an answer the reported numbers stay.
    if (version.AtLeast(6, 2))
        if (const std::optional<TWindowsVersion> workstation = sources.Workstation()) {
            version.Major = workstation->Major;
            version.Minor = workstation->Minor;
        }
    version.Build = ProbeWindowsBuildNumber(version, sources);
    return version;
}

TWindowsVersionSources SystemWindowsVersionSources()
{
    // The order is that of the fields in TWindowsVersionSources. The last two have the same type,
    // so exchanging them would compile and swap the registry's build with the reported one.
    return {KernelVersion, [] { return GetVersion(); }, WorkstationVersion, RegistryBuildNumber,
            ReportedBuildNumber};
}

bool PlatformThemesActive()
{
    // This tests whether a value was injected, not what it is: an injected false is returned as
    // false.
    if (Injected().ThemesActive)
        return *Injected().ThemesActive;
    return IsThemeActive() && IsAppThemed();
}

bool PlatformCompositionEnabled()
{
    if (Injected().CompositionEnabled)
        return *Injected().CompositionEnabled;
    using TDwmIsCompositionEnabled = HRESULT(WINAPI*)(BOOL*);
    static const auto isEnabled = SystemFunction<TDwmIsCompositionEnabled>(L"dwmapi.dll", "DwmIsCompositionEnabled");
    BOOL enabled = FALSE;
    // A missing function or a failed call counts as composition being off.
    return isEnabled && isEnabled(&enabled) == S_OK && enabled;
}

int PlatformMonitorDpi(HMONITOR monitor)
{
    if (Injected().Dpi)
        return *Injected().Dpi;
    using TGetDpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    static const auto getDpi = SystemFunction<TGetDpiForMonitor>(L"shcore.dll", "GetDpiForMonitor");
    UINT x = 0, y = 0;
    // The call fills in both directions, but only the vertical DPI is used, as in
    // PlatformScreenDpi. A null monitor, a missing function or a failed call falls back to the
    // screen's DPI.
    if (monitor && getDpi && getDpi(monitor, 0, &x, &y) == S_OK && y > 0)
        return static_cast<int>(y);
    return PlatformScreenDpi();
}

int PlatformScreenDpi()
{
    if (Injected().Dpi)
        return *Injected().Dpi;
    // The null window gives the device context of the whole screen, which has to be released after
    // the query.
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return dpi > 0 ? dpi : 96;
}

int PlatformWindowDpi(HWND window)
{
    if (Injected().Dpi)
        return *Injected().Dpi;
    // Windows 10 1607 gave windows a DPI of their own.
    using TGetDpiForWindow = UINT(WINAPI*)(HWND);
    static const auto dpiOf = SystemFunction<TGetDpiForWindow>(L"user32.dll", "GetDpiForWindow");
    // A 0 stands for no window, no such function or a failed call, and sends the next line to the
    // monitor's DPI.
    const UINT dpi = window && dpiOf ? dpiOf(window) : 0;
    return dpi > 0 ? static_cast<int>(dpi) : PlatformMonitorDpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

int PlatformSystemMetricForDpi(int index, int dpi)
{
    // Windows 10 1607 and later; before, the system's metrics are at the screen's DPI.
    using TGetSystemMetricsForDpi = int(WINAPI*)(int, UINT);
    static const auto forDpi = SystemFunction<TGetSystemMetricsForDpi>(L"user32.dll", "GetSystemMetricsForDpi");
    if (forDpi)
        return forDpi(index, static_cast<UINT>(dpi));
    // The metric is scaled from the screen's DPI to the one asked for, and MulDiv rounds to the
    // nearest: 17 at 96 DPI becomes 25.5 at 144 and is returned as 26.
    return MulDiv(GetSystemMetrics(index), dpi, PlatformScreenDpi());
}

// The values in force are saved before any is changed. Only the fields given are then replaced, so
// an inner injection of a DPI leaves an outer one's version in force.
TInjectedPlatformFacts::TInjectedPlatformFacts(const TPlatformFactsInjection& facts) : FPrevious(Injected())
{
    TPlatformFactsInjection& now = Injected();
    if (facts.Version)
        now.Version = facts.Version;
    if (facts.ThemesActive)
        now.ThemesActive = facts.ThemesActive;
    if (facts.CompositionEnabled)
        now.CompositionEnabled = facts.CompositionEnabled;
    if (facts.Dpi)
        now.Dpi = facts.Dpi;
}

// Puts back the whole saved set, not just the fields this object changed. If an outer injection
// ended first, the inner one would bring the outer's values back here.
TInjectedPlatformFacts::~TInjectedPlatformFacts() { Injected() = FPrevious; }
