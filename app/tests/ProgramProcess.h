#pragma once
// A delivered program started in a process of its own, as a person starts it, and its windows.
#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

inline bool WaitFor(const std::function<bool()>& condition, int ms = 20000)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

struct TWindowSearch {
    DWORD ProcessId;
    HWND Found = nullptr;
};

// The process's visible top-level window that is more than its hidden helpers.
inline BOOL CALLBACK FindVisibleMainWindow(HWND wnd, LPARAM data)
{
    auto* search = reinterpret_cast<TWindowSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(wnd, &owner);
    RECT r;
    if (owner == search->ProcessId && IsWindowVisible(wnd) && GetWindowRect(wnd, &r) && r.right - r.left > 100) {
        search->Found = wnd;
        return FALSE;
    }
    return TRUE;
}

class TProgramProcess {
public:
    // Starts the program file, its folder its own (the current folder stays the caller's).
    explicit TProgramProcess(const std::wstring& file)
    {
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        std::wstring commandLine = L"\"" + file + L"\"";
        FStarted = CreateProcessW(file.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                  &startup, &FProcess);
    }
    ~TProgramProcess()
    {
        if (!FStarted)
            return;
        if (WaitForSingleObject(FProcess.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(FProcess.hProcess, 1);
        WaitForSingleObject(FProcess.hProcess, 10000);
        CloseHandle(FProcess.hThread);
        CloseHandle(FProcess.hProcess);
    }
    TProgramProcess(const TProgramProcess&) = delete;
    TProgramProcess& operator=(const TProgramProcess&) = delete;

    bool Started() const { return FStarted; }
    DWORD Id() const { return FProcess.dwProcessId; }
    HANDLE Handle() const { return FProcess.hProcess; }

    // Its main window once shown; null when none shows within the wait.
    HWND WaitForMainWindow(int ms = 20000) const
    {
        HWND found = nullptr;
        WaitFor([&] { return (found = MainWindow()) != nullptr || WaitForSingleObject(FProcess.hProcess, 0) == WAIT_OBJECT_0; },
                ms);
        return found;
    }
    HWND MainWindow() const
    {
        TWindowSearch search{FProcess.dwProcessId};
        EnumWindows(FindVisibleMainWindow, reinterpret_cast<LPARAM>(&search));
        return search.Found;
    }
    // STILL_ACTIVE when it has not ended within the wait.
    DWORD ExitCodeAfterEnd(int ms = 20000) const
    {
        WaitForSingleObject(FProcess.hProcess, DWORD(ms));
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(FProcess.hProcess, &code);
        return code;
    }

private:
    PROCESS_INFORMATION FProcess{};
    bool FStarted = false;
};
