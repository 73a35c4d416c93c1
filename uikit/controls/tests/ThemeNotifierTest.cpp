/*
 * Exercises the notifier that tells windows of a changed Office theme, with real registry keys,
 * windows and threads. A test writes a value below the watched key; the monitor thread sees the
 * change and sends a message, which reaches the notifier first and then the registered windows in
 * order of registration. The handlers run on the test's own thread, so a test must pump messages
 * while it waits. Receivers add their names to a shared log, and thread counts show whether a
 * monitor has ended.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <tlhelp32.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "RurStyleIF.h"
#include "StylingRegistry.h"
#include "WideText.h"

namespace {

// The snapshot lists the threads of the whole system, whatever process id is passed, so the loop
// keeps those whose owner is this process.
int ProcessThreadCount()
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry{};
    // Thread32First fails unless dwSize is set beforehand.
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == GetCurrentProcessId())
            ++count;
    CloseHandle(snapshot);
    return count;
}

// A receiver of the monitor's message that notes who got it, in order.
struct TReceiver {
    // The window procedure captures this, so a receiver must stay at its address while its window
    // can get messages.
    TReceiver(TWinControl* parent, std::vector<String>& log, String name) : Window(new TThemeNotifierWindow(parent))
    {
        Window->SetParent(parent);
        Window->SetOnOfficeThemeChange(TNotifyEvent([&log, name](TObject*) { log.push_back(name); }));
        // Notes the registry path carried in LParam, then passes the message on, since WndProc is
        // what leads to the OnOfficeThemeChange handler.
        Window->SetWindowProc(TWndMethod([this](TMessage& m) {
            if (m.Msg == RM_OFFICETHEMECHANGE)
                Path = ParamText(m.LParam);
            Window->WndProc(m);
        }));
    }
    HWND Handle() { return Window->Handle(); }
    TThemeNotifierWindow* Window;
    String Path;
};

// Ends the program with a failure when its scope outlasts the limit, so that a hang fails the test
// instead of stalling the run.
class THangGuard {
public:
    explicit THangGuard(int seconds)
        : FThread([this, seconds] {
              std::unique_lock<std::mutex> lock(FLock);
              // The predicate covers an early end: if FOver is already set when the thread gets
              // here, the wait returns at once and no notification is missed.
              if (FEnded.wait_for(lock, std::chrono::seconds(seconds), [this] { return FOver; }))
                  return;
              const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
              std::fprintf(stderr, "%s.%s hung for %d s\n", test->test_suite_name(), test->name(), seconds);
              // TerminateProcess runs no exit handlers, so the text is flushed first.
              std::fflush(stderr);
              TerminateProcess(GetCurrentProcess(), 3);
          })
    {
    }
    ~THangGuard()
    {
        {
            std::lock_guard<std::mutex> lock(FLock);
            FOver = true;
        }
        FEnded.notify_one();
        // Joining here keeps the lock, the condition and the flag alive until the thread has
        // stopped using them.
        FThread.join();
    }
    THangGuard(const THangGuard&) = delete;
    THangGuard& operator=(const THangGuard&) = delete;

private:
    std::mutex FLock;
    std::condition_variable FEnded;
    bool FOver = false;
    // Declared last so that the members above are ready before the thread starts, as members are
    // initialised in order of declaration.
    std::thread FThread;
};

class ThemeNotifierTest : public TStylingRegistryTest {
protected:
    void TouchTheme(const String& version, int value) { WriteInteger(OfficeRoot + u"\\" + version + u"\\Common", u"Theme", value); }
};

} // namespace

TEST_F(ThemeNotifierTest, WithoutOffice2007OrLaterNothingIsWatched)
{
    // Office 11.0 is Office 2003, one version before the first that is watched, so neither a
    // thread nor a notifier window is made.
    CreateKey(OfficeRoot + u"\\11.0\\Common\\General");
    TForm form(nullptr);
    TThemeNotifier* notifier = GetThemeNotifier(&form);
    ASSERT_TRUE(notifier);
    EXPECT_EQ(GetThemeNotifier(&form), notifier);
    EXPECT_EQ(notifier->RegMonitorThread(), nullptr);
    EXPECT_EQ(notifier->NotifierWindow(), nullptr);
    notifier->RegisterWindow(form.Handle()); // nothing to register with
    delete notifier;
    TThemeNotifier* next = GetThemeNotifier(&form); // a new one after the first is gone
    // Compared with null and not with the old pointer, because the heap may hand out the same
    // address again.
    EXPECT_NE(next, nullptr);
    delete next;
}

TEST_F(ThemeNotifierTest, ChangesReachTheNotifierThenTheRegisteredWindowsOnce)
{
    CreateKey(OfficeRoot + u"\\12.0\\Common\\General");
    TouchTheme(u"12.0", 1);
    const int threadsBefore = ProcessThreadCount();
    TForm form(nullptr);
    form.HandleNeeded();
    std::vector<String> log;
    TReceiver first(&form, log, u"first"), second(&form, log, u"second");
    first.Handle();
    second.Handle();

    auto* notifier = GetThemeNotifier(&form);
    ASSERT_TRUE(notifier->RegMonitorThread());
    TRegMonitorThread& thread = *notifier->RegMonitorThread();
    EXPECT_EQ(thread.Key, u"Software\\Microsoft\\Office\\12.0\\Common");
    EXPECT_EQ(thread.Filter(), REG_NOTIFY_CHANGE_LAST_SET);
    EXPECT_TRUE(thread.WatchSub);
    EXPECT_EQ(thread.Wnd, notifier->NotifierWindow()->Handle());
    notifier->SetOnOfficeThemeChange(TNotifyEvent([&](TObject* sender) {
        EXPECT_EQ(sender, notifier);
        log.push_back(u"notifier");
    }));
    notifier->RegisterWindow(second.Handle());
    notifier->RegisterWindow(first.Handle());
    // Registering a window twice adds it once and keeps its first place, so the order stays
    // second, first.
    notifier->RegisterWindow(second.Handle());
    EXPECT_EQ(thread.Windows().size(), 2u);
    PumpFor(100); // the thread arms its notification

    TouchTheme(u"12.0", 2);
    ASSERT_TRUE(PumpUntil([&] { return log.size() >= 3; }));
    // Three entries are the expected total; pumping on gives a surplus notice time to show up.
    PumpFor(200);
    EXPECT_EQ(log, (std::vector<String>{u"notifier", u"second", u"first"}));
    EXPECT_EQ(first.Path, u"Software\\Microsoft\\Office\\12.0\\Common");

    // A change below the key counts too; an unregistered window hears no more.
    log.clear();
    notifier->UnRegisterWindow(second.Handle());
    WriteInteger(OfficeRoot + u"\\12.0\\Common\\Sub", u"Value", 1);
    ASSERT_TRUE(PumpUntil([&] { return log.size() >= 2; }));
    PumpFor(200);
    EXPECT_EQ(log, (std::vector<String>{u"notifier", u"first"}));

    delete notifier; // stops the thread at once and joins it
    log.clear();
    TouchTheme(u"12.0", 3);
    PumpFor(300);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ProcessThreadCount(), threadsBefore);

    auto* again = GetThemeNotifier(&form); // and it starts again
    ASSERT_TRUE(again->RegMonitorThread());
    again->RegisterWindow(first.Handle());
    PumpFor(100);
    TouchTheme(u"12.0", 1);
    ASSERT_TRUE(PumpUntil([&] { return log.size() >= 1; }));
    delete again;
}

TEST_F(ThemeNotifierTest, AKeyThatCannotBeOpenedEndsTheThreadQuietly)
{
    TForm form(nullptr);
    std::vector<String> log;
    TReceiver receiver(&form, log, u"receiver");
    auto thread = std::make_unique<TRegMonitorThread>();
    thread->Key = u"Software\\Microsoft\\Office\\99.0\\Missing";
    thread->Wnd = receiver.Handle();
    // The sum of the four basic notify flags: name 1 + attributes 2 + last set 4 + security 8 =
    // 15.
    EXPECT_EQ(thread->Filter(), 15); // every kind of change unless told otherwise
    thread->Start();
    ASSERT_TRUE(PumpUntil([&] { return thread->Finished(); }));
    ASSERT_TRUE(thread->FatalException());
    EXPECT_EQ(thread->FatalException()->Message(), u"Unable to open registry key Software\\Microsoft\\Office\\99.0\\Missing");
    thread->AddWindow(receiver.Handle()); // the ended thread is still safe to talk to
    thread.reset();
    EXPECT_TRUE(log.empty());
}

// The thread waits for the handler that frees it: the notifier lets it end by itself afterwards.
TEST_F(ThemeNotifierTest, AHandlerMayFreeTheNotifierWhoseNoticeItHandles)
{
    CreateKey(OfficeRoot + u"\\12.0\\Common\\General");
    TouchTheme(u"12.0", 1);
    // Declared before the form, so it is destroyed after it and also covers a hang while the form
    // is torn down.
    THangGuard hangGuard(20);
    TForm form(nullptr);
    form.HandleNeeded();
    std::vector<String> log;
    TReceiver receiver(&form, log, u"receiver");
    receiver.Handle();
    for (const bool byRegisteredWindow : {false, true}) {
        SCOPED_TRACE(byRegisteredWindow ? "freed by a registered window's handler" : "freed by its own handler");
        log.clear();
        TGuardHeap guard;
        auto* notifier = GetThemeNotifier(&form);
        // Counted with the notifier already made, so that a lower number later means its monitor
        // has ended.
        const int threadsWithNotifier = ProcessThreadCount();
        ASSERT_TRUE(notifier->RegMonitorThread());
        notifier->RegisterWindow(receiver.Handle());
        const auto freeNotifier = TNotifyEvent([&log, notifier](TObject*) {
            log.push_back(u"freeing");
            delete notifier;
        });
        if (byRegisteredWindow)
            receiver.Window->SetOnOfficeThemeChange(freeNotifier);
        else
            notifier->SetOnOfficeThemeChange(freeNotifier);
        PumpFor(100); // the thread arms its notification
        TouchTheme(u"12.0", byRegisteredWindow ? 3 : 2);
        ASSERT_TRUE(PumpUntil([&] { return !log.empty(); }));
        // The monitor ends by itself (the system may keep a thread it started for the watch).
        EXPECT_TRUE(PumpUntil([&] { return ProcessThreadCount() < threadsWithNotifier; }));
        PumpFor(200);
        // In the first round the receiver is registered as well, yet it must not log: the notifier
        // is gone before the receiver's turn.
        EXPECT_EQ(log, std::vector<String>{u"freeing"}); // nothing after the notifier's end

        auto* next = GetThemeNotifier(&form);
        EXPECT_NE(next->RegMonitorThread(), nullptr);
        delete next;
        // The receiver outlives the round, while its handler may still hold a pointer to the freed
        // notifier.
        receiver.Window->SetOnOfficeThemeChange(TNotifyEvent());
    }
}
