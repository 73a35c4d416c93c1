// A box the framework shows holds the whole program, as a modal form does: whichever of its forms
// is active, and with another program in front, no form takes a real click while the box is up,
// and every form is enabled again after it, the focus back where it was.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "Dialogs.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "SysUtils.h"
#include "Timers.h"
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

struct TBoxCase {
    const char* Name;
    std::function<void()> Show;
    bool AnotherProgramInFront;
};

TEST(ModalBoxes, EveryBoxHoldsEveryFormOfTheProgram)
{
    const TPointerBack pointerBack;
    TTwoForms forms;
    const TBoxCase boxes[] = {
        {"ShowMessage", [] { ShowMessage(u"up"); }, false},
        {"MessageDlg", [] { MessageDlg(u"up", mtConfirmation, mbOKCancel, 0); }, false},
        {"the exception box", [] { throw Exception(u"up"); }, false},
        {"ShowMessage with another program in front", [] { ShowMessage(u"up"); }, true},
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

} // namespace
