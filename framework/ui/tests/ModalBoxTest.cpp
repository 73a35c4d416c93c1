// A box or a system dialog the framework shows holds the whole program, as a modal form does:
// whichever of its forms is active, and with another program in front, no form takes a real click
// while the box is up, and every form is enabled again after it, the focus back where it was.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "SysUtils.h"
#include "Timers.h"
#include "WideText.h"
#include "support/GuiTestSupport.h"

namespace {

// A window of another program's kind: a thread of its own, in front of the program's forms.
class TWindowInFront {
public:
    TWindowInFront()
        : FThread([this] {
              HWND window = CreateWindowExW(0, L"STATIC", L"in front", WS_POPUP | WS_VISIBLE | WS_BORDER, 60, 330,
                                            200, 80, nullptr, nullptr, nullptr, nullptr);
              SetForegroundWindow(window);
              FThreadId = GetCurrentThreadId();
              MSG msg;
              while (GetMessageW(&msg, nullptr, 0, 0) > 0)
                  DispatchMessageW(&msg);
              DestroyWindow(window);
          })
    {
    }
    ~TWindowInFront()
    {
        while (!FThreadId)
            Sleep(1);
        PostThreadMessageW(FThreadId, WM_QUIT, 0, 0);
        FThread.join();
    }
    TWindowInFront(const TWindowInFront&) = delete;
    TWindowInFront& operator=(const TWindowInFront&) = delete;

private:
    std::atomic<DWORD> FThreadId{0};
    std::thread FThread;
};

String ThisProgramsPath()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return FromWidePtr(path);
}

String TempFolder()
{
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    return FromWidePtr(folder);
}

struct TBoxCase {
    const char* Name;
    std::function<void()> Show;
    bool AnotherProgramInFront;
};

TEST(ModalBoxes, EveryBoxHoldsEveryFormOfTheProgram)
{
    const TPointerBack pointerBack;
    TTwoForms forms;
    // Each system dialog is answered with OK, so each is given what OK takes.
    TOpenDialog open(forms.Second);
    open.SetFileName(ThisProgramsPath());
    TSaveDialog save(forms.Second);
    save.SetFileName(TempFolder() + u"held-by-the-save-dialog.txt");
    TFileOpenDialog shellOpen(forms.Second);
    shellOpen.SetFileName(ThisProgramsPath());
    auto* colors = new TColorListBox(forms.Second);
    colors->SetParent(forms.Second);
    colors->SetStyle({cbCustomColor, cbStandardColors});
    colors->SetTop(60);
    const TBoxCase boxes[] = {
        {"ShowMessage", [] { ShowMessage(u"up"); }, false},
        {"MessageDlg", [] { MessageDlg(u"up", mtConfirmation, mbOKCancel, 0); }, false},
        {"the exception box", [] { throw Exception(u"up"); }, false},
        {"ShowMessage with another program in front", [] { ShowMessage(u"up"); }, true},
        {"the open dialog", [&] { open.Execute(); }, false},
        {"the save dialog", [&] { save.Execute(); }, false},
        {"the shell's open dialog", [&] { shellOpen.Execute(); }, false},
        {"the colour list's colour dialog", [&] { SendMessageW(colors->Handle(), WM_KEYDOWN, VK_HOME, 0); }, false},
    };
    for (const TBoxCase& box : boxes) {
        SCOPED_TRACE(box.Name);
        ASSERT_TRUE(ShowActive(forms.Second));
        forms.Edit->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == forms.Edit; }));
        std::unique_ptr<TWindowInFront> inFront;
        if (box.AnotherProgramInFront) {
            inFront = std::make_unique<TWindowInFront>();
            ASSERT_TRUE(PumpUntil([] { return GetActiveWindow() == nullptr; }));
        }
        forms.Clicks = 0;
        TBoxHoldProbe probe({forms.Main->Handle(), forms.Second->Handle()}, forms.ButtonCentre());
        // From a timer, as a box comes up while the user works elsewhere in the program.
        TTimer timer(forms.Second);
        timer.SetInterval(10);
        timer.SetOnTimer([&](TObject*) {
            timer.SetEnabled(false);
            box.Show();
        });
        ASSERT_TRUE(PumpUntil([&] { return probe.Answered(); }, 5000));
        EXPECT_EQ(probe.EnabledMeanwhile(), 0) << "every form waits for the box";
        EXPECT_NE(probe.Owner(), nullptr);
        EXPECT_EQ(forms.Clicks, 0) << "a click on a form behind the box runs nothing";
        EXPECT_TRUE(IsWindowEnabled(forms.Main->Handle()));
        EXPECT_TRUE(IsWindowEnabled(forms.Second->Handle()));
        if (!box.AnotherProgramInFront) {
            EXPECT_TRUE(PumpUntil([&] { return FocusedControl() == forms.Edit; })) << "the focus is back";
        }
    }
}

// How the box this thread shows reads, looked at from inside its loop; the box is then answered.
struct TBoxReading {
    bool Seen = false;
    bool RightToLeft = false; // the box reads right to left
    bool TextAtRight = false; // its text stands at the right
};
TBoxReading GBoxReading;

BOOL CALLBACK NoteTextAlignment(HWND child, LPARAM)
{
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    wchar_t text[16] = {};
    GetWindowTextW(child, text, 16);
    // The exception box ends the message with a full stop.
    if (_wcsicmp(name, L"Static") == 0 && std::wstring(text).starts_with(L"up"))
        GBoxReading.TextAtRight = (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_RIGHT &&
                                  (GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_RTLREADING) != 0;
    return TRUE;
}

void CALLBACK LookAtTheBox(HWND, UINT, UINT_PTR timer, DWORD)
{
    const HWND box = ShownMessageBox();
    if (!box || GBoxReading.Seen)
        return;
    KillTimer(nullptr, timer);
    GBoxReading.Seen = true;
    GBoxReading.RightToLeft = (GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_RTLREADING) != 0;
    EnumChildWindows(box, NoteTextAlignment, 0);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// A box of a program that reads right to left, through its application or its forms, reads right
// to left with its text at the right; a program reading left to right keeps the platform's box.
TEST(ModalBoxes, ABoxOfARightToLeftProgramReadsRightToLeft)
{
    TForm form(nullptr);
    form.SetBounds(40, 40, 260, 160);
    // The application's reading order comes back, also when a case fails.
    const struct TModeBack {
        TBiDiMode Mode = Application->BiDiMode();
        ~TModeBack() { Application->SetBiDiMode(Mode); }
    } back;
    const struct {
        const char* Name;
        TBiDiMode Application, Form;
    } programs[] = {
        {"left to right", bdLeftToRight, bdLeftToRight},
        {"the application right to left", bdRightToLeft, bdLeftToRight},
        {"the form right to left", bdLeftToRight, bdRightToLeft},
        {"the form reading right to left only", bdLeftToRight, bdRightToLeftReadingOnly},
    };
    const std::pair<const char*, std::function<void()>> boxes[] = {
        {"ShowMessage", [] { ShowMessage(u"up"); }},
        {"MessageDlg", [] { MessageDlg(u"up", mtConfirmation, mbOKCancel, 0); }},
        {"an exception reaching the loop",
         [] {
             try {
                 throw Exception(u"up");
             } catch (...) {
                 Application->HandleException(nullptr);
             }
         }},
    };
    for (const auto& program : programs)
        for (const auto& [name, show] : boxes) {
            SCOPED_TRACE(std::string(program.Name) + ", " + name);
            Application->SetBiDiMode(program.Application);
            form.SetBiDiMode(program.Form);
            ASSERT_TRUE(ShowActive(&form));
            GBoxReading = {};
            const UINT_PTR timer = SetTimer(nullptr, 0, 20, LookAtTheBox);
            show();
            KillTimer(nullptr, timer);
            ASSERT_TRUE(GBoxReading.Seen);
            const bool rightToLeft = program.Application != bdLeftToRight || program.Form != bdLeftToRight;
            EXPECT_EQ(GBoxReading.RightToLeft, rightToLeft);
            EXPECT_EQ(GBoxReading.TextAtRight, rightToLeft);
        }
}

} // namespace
