// The menu unit's start-up work: the items' extra width by the screen's DPI, and the desktop's
// menu animation saved once, switched off, and put back only when it could be read.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "MenuTestSupport.h"
#include "PlatformFacts.h"
#include "RurMenus_AnimationRecord.h"

namespace {

// The system call as the tests answer it.
struct TFakeDesktop {
    static inline bool QueryWorks = true;
    static inline BOOL Setting = TRUE;
    static inline int Writes = 0;
    static BOOL WINAPI Call(UINT action, UINT, PVOID value, UINT)
    {
        if (action == SPI_GETMENUANIMATION) {
            if (!QueryWorks)
                return FALSE;
            *static_cast<BOOL*>(value) = Setting;
            return TRUE;
        }
        if (action == SPI_SETMENUANIMATION) {
            Setting = static_cast<BOOL>(reinterpret_cast<INT_PTR>(value));
            ++Writes;
            return TRUE;
        }
        return FALSE;
    }
};

class MenuAnimation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetMenuAnimationState();
        FPrevious = SetMenuAnimationSystemCall(&TFakeDesktop::Call);
        TFakeDesktop::QueryWorks = true;
        TFakeDesktop::Setting = TRUE;
        TFakeDesktop::Writes = 0;
    }
    void TearDown() override
    {
        SetMenuAnimationSystemCall(FPrevious);
        ResetMenuAnimationState();
    }

private:
    TSystemParametersInfoProc FPrevious = nullptr;
};

} // namespace

TEST_F(MenuAnimation, OffWhileRunningAndBackAtTheEnd)
{
    for (BOOL before : {TRUE, FALSE}) {
        TFakeDesktop::Setting = before;
        RurMenusUnitInitialize();
        EXPECT_FALSE(TFakeDesktop::Setting);
        RurMenusUnitFinalize();
        EXPECT_EQ(TFakeDesktop::Setting, before);
    }
}

TEST_F(MenuAnimation, PopupsSwitchItOffWithoutSavingAgain)
{
    RurMenusUnitInitialize();
    // Before each pop-up and when a bar's first item paints; a second start-up request as well.
    DisableMenuAnimation();
    DisableMenuAnimation();
    SaveAndDisableMenuAnimation();
    EXPECT_FALSE(TFakeDesktop::Setting);
    RurMenusUnitFinalize();
    EXPECT_TRUE(TFakeDesktop::Setting) << "the setting found at start-up, not the 'off' of a pop-up";
}

TEST_F(MenuAnimation, AnAnimationAlreadyOffIsNotWrittenAgain)
{
    // Each write is announced to every window of the desktop.
    TFakeDesktop::Setting = FALSE;
    RurMenusUnitInitialize();
    DisableMenuAnimation();
    EXPECT_EQ(TFakeDesktop::Writes, 0);
    TFakeDesktop::Setting = TRUE; // the user switches it on meanwhile
    DisableMenuAnimation();
    EXPECT_EQ(TFakeDesktop::Writes, 1);
    EXPECT_FALSE(TFakeDesktop::Setting);
    RurMenusUnitFinalize();
}

TEST_F(MenuAnimation, AFailedQueryIsNeverRestored)
{
    TFakeDesktop::QueryWorks = false;
    RurMenusUnitInitialize();
    EXPECT_FALSE(TFakeDesktop::Setting);
    TFakeDesktop::Setting = TRUE; // the user switches it on meanwhile
    const int writes = TFakeDesktop::Writes;
    RurMenusUnitFinalize();
    EXPECT_EQ(TFakeDesktop::Writes, writes) << "nothing is written back";
    EXPECT_TRUE(TFakeDesktop::Setting);
}

TEST_F(MenuAnimation, RestoredOnceAndSavedAfreshByTheNextStart)
{
    RurMenusUnitInitialize();
    RurMenusUnitFinalize();
    const int writes = TFakeDesktop::Writes;
    RestoreMenuAnimation();
    EXPECT_EQ(TFakeDesktop::Writes, writes);
    TFakeDesktop::Setting = FALSE;
    RurMenusUnitInitialize();
    RurMenusUnitFinalize();
    EXPECT_FALSE(TFakeDesktop::Setting);
}

TEST(MenuStartup, ExtraWidthFollowsTheDesktopDpi)
{
    const std::pair<int, int> cases[] = {{96, 17}, {120, 21}, {144, 26}, {192, 34}};
    for (auto [dpi, width] : cases) {
        TInjectedPlatformFacts facts({.Dpi = dpi});
        InitMenuExtraWidth();
        EXPECT_EQ(MenuExtraWidth, width) << dpi;
    }
    InitMenuExtraWidth();
}

namespace {

// Starts the probe program beside this one; its process.
PROCESS_INFORMATION StartProbe(const std::wstring& arguments)
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring program = path;
    program = program.substr(0, program.find_last_of(L"\\/") + 1) + L"uikit_menus_animation_probe.exe";
    std::wstring line = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return {};
    return pi;
}

// Waits for the probe's end; its exit code.
int EndOf(PROCESS_INFORMATION pi)
{
    if (!pi.hProcess)
        return -1;
    WaitForSingleObject(pi.hProcess, 60000);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return static_cast<int>(code);
}

int Probe(const std::wstring& arguments) { return EndOf(StartProbe(arguments)); }

// The real desktop setting, read back by another process after each way of ending.
TEST(MenuStartup, TheDesktopSettingAfterTheProgramEqualsTheOneBefore)
{
    const int original = Probe(L"read");
    ASSERT_TRUE(original == 0 || original == 1) << "the desktop answers the query: " << original;
    for (const wchar_t* ending : {L"table", L"halt", L"run"})
        for (int before : {1, 0}) {
            ASSERT_EQ(Probe(L"set " + std::to_wstring(before)), 0);
            ASSERT_EQ(Probe(L"read"), before);
            EXPECT_EQ(Probe(ending), 10) << "off while it runs";
            EXPECT_EQ(Probe(L"read"), before) << "after ending by " << ending;
        }
    for (int before : {1, 0}) {
        ASSERT_EQ(Probe(L"set " + std::to_wstring(before)), 0);
        EXPECT_EQ(Probe(L"endsession"), 0);
        EXPECT_EQ(Probe(L"read"), before) << "after the session's end";
    }
    Probe(L"set " + std::to_wstring(original));
}

// A probe holding the unit started until it is released.
class THeldCopy {
public:
    // lockWait: how long it waits for the record's lock, in milliseconds; empty for the unit's own.
    explicit THeldCopy(const std::wstring& name, const std::wstring& lockWait = L"")
        : FRelease(CreateEventW(nullptr, TRUE, FALSE, name.c_str()))
    {
        HANDLE up = CreateEventW(nullptr, TRUE, FALSE, (name + L".up").c_str());
        FProcess = StartProbe(L"hold " + name + (lockWait.empty() ? L"" : L" " + lockWait));
        FUp = FProcess.hProcess && WaitForSingleObject(up, 30000) == WAIT_OBJECT_0;
        CloseHandle(up);
    }
    ~THeldCopy()
    {
        if (FProcess.hProcess)
            Release();
        CloseHandle(FRelease);
    }
    THeldCopy(const THeldCopy&) = delete;
    THeldCopy& operator=(const THeldCopy&) = delete;

    bool Up() const { return FUp; }
    // Ends through the unit's shut-down; the probe's exit code.
    int Release()
    {
        SetEvent(FRelease);
        return EndOf(std::exchange(FProcess, {}));
    }
    // Ends without the shut-down, as a killed or crashed copy does.
    void Kill()
    {
        TerminateProcess(FProcess.hProcess, 1);
        EndOf(std::exchange(FProcess, {}));
    }

private:
    HANDLE FRelease;
    PROCESS_INFORMATION FProcess{};
    bool FUp = false;
};

} // namespace

// Two copies at once: the first to end leaves the animation off for the other, and the last one
// puts back the setting found before the first started, whether the first ended in order or was
// killed.
TEST(MenuStartup, TheLastOfTwoCopiesPutsTheSettingBack)
{
    const int original = Probe(L"read");
    for (bool firstKilled : {false, true})
        for (int before : {1, 0}) {
            ASSERT_EQ(Probe(L"set " + std::to_wstring(before)), 0);
            THeldCopy first(L"Local\\TavinProbeFirst");
            THeldCopy second(L"Local\\TavinProbeSecond");
            ASSERT_TRUE(first.Up() && second.Up());
            if (firstKilled)
                first.Kill();
            else
                EXPECT_EQ(first.Release(), 10);
            EXPECT_EQ(Probe(L"read"), 0) << "the second copy still runs";
            EXPECT_EQ(second.Release(), 10);
            EXPECT_EQ(Probe(L"read"), before) << (firstKilled ? "after the first was killed" : "after both ended");
        }
    Probe(L"set " + std::to_wstring(original));
}

namespace {

// The record as it is now (all zero when none exists).
TMenuAnimationRecordData RecordNow()
{
    TMenuAnimationRecordData data{};
    if (HANDLE record = OpenFileMappingW(FILE_MAP_READ, FALSE, MenuAnimationRecordName)) {
        if (const void* view = MapViewOfFile(record, FILE_MAP_READ, 0, 0, sizeof(data))) {
            std::memcpy(&data, view, sizeof(data));
            UnmapViewOfFile(view);
        }
        CloseHandle(record);
    }
    return data;
}

bool SameRecord(const TMenuAnimationRecordData& a, const TMenuAnimationRecordData& b)
{
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

} // namespace

// A copy that waits in vain for the record's lock, held by another, touches the record neither at
// its start nor at its end and puts nothing back; the copy listed before it still does.
TEST(MenuStartup, ACopyWithoutTheLockLeavesTheRecordAlone)
{
    const int original = Probe(L"read");
    ASSERT_EQ(Probe(L"set 1"), 0);
    {
        THeldCopy first(L"Local\\TavinProbeFirst");
        ASSERT_TRUE(first.Up());
        HANDLE lock = CreateMutexW(nullptr, FALSE, MenuAnimationLockName);
        ASSERT_EQ(WaitForSingleObject(lock, 10000), WAIT_OBJECT_0);
        const TMenuAnimationRecordData listed = RecordNow();
        {
            THeldCopy late(L"Local\\TavinProbeLate", L"50");
            ASSERT_TRUE(late.Up());
            EXPECT_TRUE(SameRecord(RecordNow(), listed)) << "at its start";
            EXPECT_EQ(late.Release(), 10);
            EXPECT_TRUE(SameRecord(RecordNow(), listed)) << "at its end";
        }
        ReleaseMutex(lock);
        CloseHandle(lock);
        EXPECT_EQ(Probe(L"read"), 0) << "the first copy still runs";
        EXPECT_EQ(first.Release(), 10);
    }
    EXPECT_EQ(Probe(L"read"), 1);
    Probe(L"set " + std::to_wstring(original));
}
