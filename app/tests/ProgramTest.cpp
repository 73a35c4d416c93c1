// The program as a person starts it: its main window appears, "خروج" ends it at once with exit
// code 0, and the close glyph closes the window, which ends the program.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ProgramProcess.h"

namespace {

struct TChildSearch {
    const wchar_t* Text;
    HWND Found = nullptr;
};

BOOL CALLBACK FindChildByText(HWND wnd, LPARAM data)
{
    auto* search = reinterpret_cast<TChildSearch*>(data);
    wchar_t text[64] = {};
    GetWindowTextW(wnd, text, 64);
    if (std::wstring(text) == search->Text) {
        search->Found = wnd;
        return FALSE;
    }
    return TRUE;
}

BOOL MenuAnimation()
{
    BOOL on = FALSE;
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETMENUANIMATION, 0, &on, 0));
    return on;
}

class Program : public ::testing::Test {
protected:
    void SetUp() override
    {
        AnimationBefore = MenuAnimation();
        Process = std::make_unique<TProgramProcess>(L"TavinCSRApp.exe");
        ASSERT_TRUE(Process->Started());
        ASSERT_NE(MainWindow = Process->WaitForMainWindow(), nullptr);
    }
    void TearDown() override { Process.reset(); }
    DWORD ExitCodeAfterEnd()
    {
        const DWORD code = Process->ExitCodeAfterEnd();
        EXPECT_NE(code, DWORD(STILL_ACTIVE));
        return code;
    }

    std::unique_ptr<TProgramProcess> Process;
    HWND MainWindow = nullptr;
    BOOL AnimationBefore = FALSE;
};

TEST_F(Program, ShowsThePersianMainWindowAndExitEndsItAtOnce)
{
    RECT client;
    GetClientRect(MainWindow, &client);
    EXPECT_EQ(client.right, 952);
    EXPECT_EQ(client.bottom, 452);
    TChildSearch exitButton{L"خروج"};
    EnumChildWindows(MainWindow, FindChildByText, reinterpret_cast<LPARAM>(&exitButton));
    ASSERT_NE(exitButton.Found, nullptr);
    EXPECT_FALSE(MenuAnimation()) << "off while the tool runs";
    PostMessageW(exitButton.Found, BM_CLICK, 0, 0);
    EXPECT_EQ(ExitCodeAfterEnd(), 0u);
    EXPECT_EQ(MenuAnimation(), AnimationBefore) << "the desktop's setting is back";
}

BOOL CALLBACK FindVisibleDialog(HWND wnd, LPARAM data)
{
    auto* search = reinterpret_cast<TWindowSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(wnd, &owner);
    wchar_t className[32] = {};
    GetClassNameW(wnd, className, 32);
    // The system's task dialog, or the kit's dialog form where the system offers none.
    const std::wstring name = className;
    if (owner == search->ProcessId && IsWindowVisible(wnd) && (name == L"#32770" || name == L"Tavin.TRurMessageForm")) {
        search->Found = wnd;
        return FALSE;
    }
    return TRUE;
}

// Two error boxes in a row, each centred over the disabled main window and dismissed with Escape.
TEST_F(Program, GenerateOnEmptyFieldsShowsTheErrorBoxOverADisabledWindow)
{
    TChildSearch generate{L"تولید CSR"};
    EnumChildWindows(MainWindow, FindChildByText, reinterpret_cast<LPARAM>(&generate));
    ASSERT_NE(generate.Found, nullptr);
    RECT window;
    GetWindowRect(MainWindow, &window);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        PostMessageW(generate.Found, BM_CLICK, 0, 0);
        TWindowSearch box{Process->Id()};
        ASSERT_TRUE(WaitFor([&] { return EnumWindows(FindVisibleDialog, reinterpret_cast<LPARAM>(&box)), box.Found; }));
        // Under Wine the tool takes the kit's own dialog form, not the system's task dialog.
        wchar_t className[32] = {};
        GetClassNameW(box.Found, className, 32);
        EXPECT_EQ(std::wstring(className), L"Tavin.TRurMessageForm");
        EXPECT_FALSE(IsWindowEnabled(MainWindow));
        RECT bounds;
        GetWindowRect(box.Found, &bounds);
        EXPECT_NEAR((bounds.left + bounds.right) / 2, (window.left + window.right) / 2, 2);
        EXPECT_NEAR((bounds.top + bounds.bottom) / 2, (window.top + window.bottom) / 2, 2);
        PostMessageW(box.Found, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        PostMessageW(box.Found, WM_KEYUP, VK_ESCAPE, static_cast<LPARAM>(0xC0010001));
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(box.Found) || !IsWindowVisible(box.Found); }));
        EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(MainWindow) != FALSE; }));
    }
    PostMessageW(MainWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(ExitCodeAfterEnd(), 0u);
}

// The program's own icon in its four sizes (the window carrying it is checked in-process).
TEST_F(Program, CarriesItsIconInFourSizes)
{
    HMODULE program = LoadLibraryExW(L"TavinCSRApp.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr);
    HRSRC group = FindResourceW(program, L"MAINICON", MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    ASSERT_NE(group, nullptr);
    const auto* directory = static_cast<const BYTE*>(LockResource(LoadResource(program, group)));
    const WORD count = *reinterpret_cast<const WORD*>(directory + 4);
    std::vector<int> sizes;
    for (WORD i = 0; i < count; ++i) {
        const BYTE width = directory[6 + 14 * i]; // 0 stands for 256
        sizes.push_back(width == 0 ? 256 : width);
    }
    FreeLibrary(program);
    EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 256}));
    PostMessageW(MainWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(ExitCodeAfterEnd(), 0u);
}

BOOL CALLBACK CollectWindowsOfProcess(HWND wnd, LPARAM data)
{
    auto* search = reinterpret_cast<std::pair<DWORD, std::vector<HWND>>*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(wnd, &owner);
    if (owner == search->first)
        search->second.push_back(wnd);
    return TRUE;
}

// The session ends while the tool runs: the system asks every top-level window of the program,
// hidden ones included, whether it may end, then tells each that it ends. The program ends at once
// with exit code 0, and the desktop's menu animation is as it was before the program started.
TEST_F(Program, TheSessionsEndEndsItAndPutsTheMenuAnimationBack)
{
    EXPECT_FALSE(MenuAnimation()) << "off while the tool runs";
    std::pair<DWORD, std::vector<HWND>> windows{Process->Id(), {}};
    EnumWindows(CollectWindowsOfProcess, reinterpret_cast<LPARAM>(&windows));
    ASSERT_FALSE(windows.second.empty());
    for (HWND wnd : windows.second) {
        DWORD_PTR mayEnd = FALSE;
        SendMessageTimeoutW(wnd, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000, &mayEnd);
        EXPECT_TRUE(mayEnd);
    }
    for (HWND wnd : windows.second)
        SendMessageTimeoutW(wnd, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000, nullptr);
    EXPECT_EQ(ExitCodeAfterEnd(), 0u);
    EXPECT_EQ(MenuAnimation(), AnimationBefore) << "the desktop's setting is back";
}

TEST_F(Program, ClosingTheMainWindowEndsTheProgram)
{
    PostMessageW(MainWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(ExitCodeAfterEnd(), 0u);
}

} // namespace
