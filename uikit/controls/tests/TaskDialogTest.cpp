#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "TaskDialogAnswerer.h"
#include "TaskDialogRecorder.h"
#include "WideText.h"

namespace {

// Plays one notification into the component as the system's dialog would, handing back the
// record's own lpCallbackData. The window handle is null here; NotifyFrom further down takes a
// real one, for tests that look at what is sent back to the dialog.
HRESULT Notify(const TASKDIALOGCONFIG& c, UINT notification, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return c.pfCallback(nullptr, notification, wParam, lParam, c.lpCallbackData);
}

} // namespace

TEST(TaskDialogTest, UnescapesNewLinesForTheSystemDialog)
{
    // The literals double each backslash once more for C++. The third input is really a, two
    // backslashes, n, b, and must come out as a, one backslash, n, b, with no line feed.
    struct {
        String In, Out;
    } cases[] = {
        {u"plain", u"plain"},
        {u"one\\ntwo", u"one\ntwo"},
        {u"a\\\\nb", u"a\\nb"},
        {u"a\\\\nb\\nc", u"a\\nb\\nc"}, // a doubled escape turns off the line feeds
        {u"\\n", u"\n"},
    };
    // Narrowing unit by unit is enough for the failure text, since the inputs are plain ASCII.
    for (const auto& c : cases)
        EXPECT_EQ(UnescapeNewLines(c.In), c.Out) << std::string(c.In.begin(), c.In.end());
}

TEST(TaskDialogTest, FillsTheSystemRecordFromTheDescription)
{
    // The answer is the number of the second custom button. Custom buttons are numbered from 100
    // in the order they were added, so "Yes" is 100 and the long caption is 101.
    TTaskDialogRecorder recorder(101);
    TRurTaskDialog dialog(nullptr);
    dialog.SetTitle(u"Title\\nline");
    dialog.SetInstruction(u"Instruction");
    dialog.SetContent(u"Content");
    dialog.SetExpandedText(u"More");
    dialog.SetVerificationText(u"Again?");
    dialog.CustomButtons()->Add(u"Yes");
    // Longer than the component passes on: of these 2000 characters the record must hold the first
    // 1023.
    dialog.CustomButtons()->Add(String(2000, u'x'));
    dialog.RadioButtons()->Add(u"First");
    dialog.SetCommonButtons({cbOK, cbClose});
    // The default button is set but the default radio button is not, so the record must show 101
    // for the one and the component's own default, 200, for the other.
    dialog.SetDefaultButton(101);
    dialog.SetIcon(tiError);
    dialog.SetFooterIcon(tfiInformation);
    dialog.SetOptions({doCommandLinks, doAllowDialogCancel, doExpandedDefault});
    // Not the handle of a window the test made; the recorder merely copies it, and the test checks
    // that it arrives unchanged.
    dialog.SetModalParent(reinterpret_cast<HWND>(0x1234));

    EXPECT_EQ(dialog.Execute(), 101);
    ASSERT_TRUE(recorder.Config);
    const TRecordedConfig& c = *recorder.Config;
    EXPECT_EQ(c.Parent, reinterpret_cast<HWND>(0x1234));
    // Compared for equality, so an extra flag fails as well. The timer flag, for example, must be
    // absent, because neither a timer, a progress bar nor automatic closing was asked for.
    EXPECT_EQ(c.Flags, TDF_USE_COMMAND_LINKS | TDF_ALLOW_DIALOG_CANCELLATION | TDF_EXPANDED_BY_DEFAULT);
    EXPECT_EQ(c.CommonButtons, TDCBF_OK_BUTTON | TDCBF_CLOSE_BUTTON);
    EXPECT_EQ(c.Title, u"Title\nline");
    EXPECT_EQ(c.Instruction, u"Instruction");
    EXPECT_EQ(c.Verification, u"Again?");
    EXPECT_EQ(c.Expanded, u"More");
    EXPECT_TRUE(c.Footer.empty());
    ASSERT_EQ(c.Buttons.size(), 2u);
    EXPECT_EQ(c.Buttons[0], (std::pair<int, String>{100, u"Yes"}));
    EXPECT_EQ(c.Buttons[1].first, 101);
    EXPECT_EQ(c.Buttons[1].second.size(), 1023u);
    ASSERT_EQ(c.Radios.size(), 1u);
    EXPECT_EQ(c.Radios[0].first, 200);
    EXPECT_EQ(c.DefaultButton, 101);
    EXPECT_EQ(c.DefaultRadioButton, 200);
    // Only the kind of value is checked, because the number of the main error icon differs between
    // Windows (98) and Wine (65534). The information icon of the footer is 65533 on both and can
    // be compared exactly.
    EXPECT_TRUE(IS_INTRESOURCE(c.MainIcon));
    EXPECT_NE(c.MainIcon, nullptr);
    EXPECT_EQ(c.FooterIcon, MAKEINTRESOURCEW(65533));
    // The recorder writes 201 and TRUE into the call's output parameters. The one radio button
    // here is number 200, so 201 can only have come from the call's answer, not from the
    // component's own default.
    EXPECT_EQ(dialog.RadioButtonResult(), 201);
    EXPECT_TRUE(dialog.VerifyResult());
    EXPECT_TRUE(dialog.IsNative());
}

TEST(TaskDialogTest, FlagsFollowTheOptions)
{
    // Rows worth knowing before a change: command links without a custom button set no flag, the
    // variant without icons wins when both are asked for, a progress bar brings the timer flag
    // with it, and doHyperlinkWithoutUAC has no flag of its own.
    struct {
        TTaskDialogOptions Options;
        bool CustomButton;
        bool AutoClose;
        TASKDIALOG_FLAGS Flags;
        // The defaults let the rows that are not about layout or position leave these two out.
        bool RightToLeft = false;
        TTaskDialogPosition Position = dpScreenCenter;
    } cases[] = {
        {{doCommandLinks}, false, false, 0},
        {{}, false, false, TDF_RTL_LAYOUT, true},
        {{}, false, false, TDF_POSITION_RELATIVE_TO_WINDOW, false, dpOwnerFormCenter},
        {{doCommandLinksNoIcon}, false, false, TDF_USE_COMMAND_LINKS_NO_ICON},
        {{doCommandLinks, doCommandLinksNoIcon}, true, false, TDF_USE_COMMAND_LINKS_NO_ICON},
        {{doHyperlinks, doVerifyChecked}, false, false, TDF_ENABLE_HYPERLINKS | TDF_VERIFICATION_FLAG_CHECKED},
        {{doProgressBar}, false, false, TDF_SHOW_PROGRESS_BAR | TDF_CALLBACK_TIMER},
        {{doTimer}, false, false, TDF_CALLBACK_TIMER},
        {{}, false, true, TDF_CALLBACK_TIMER},
        {{doHyperlinkWithoutUAC, doAllowMinimize}, false, false, TDF_CAN_BE_MINIMIZED},
    };
    for (const auto& c : cases) {
        // A new recorder for each row, so Config has a value only if this row's Execute reached
        // the system call.
        TTaskDialogRecorder recorder;
        TRurTaskDialog dialog(nullptr);
        dialog.SetOptions(c.Options);
        dialog.SetAutoClose(c.AutoClose);
        dialog.SetRightToLeftLayout(c.RightToLeft);
        dialog.SetDialogPosition(c.Position);
        if (c.CustomButton)
            dialog.CustomButtons()->Add(u"Go");
        dialog.Execute();
        ASSERT_TRUE(recorder.Config);
        EXPECT_EQ(recorder.Config->Flags, c.Flags) << c.Options.Bits();
    }
}

// The callback's result decides whether the system's dialog closes: S_FALSE keeps it open and S_OK
// lets it go. The close event's answer has to arrive there in that form.
TEST(TaskDialogTest, NotificationsReachTheEvents)
{
    TRurTaskDialog dialog(nullptr);
    std::vector<int> clicks;
    bool allowClose = false;
    int closeAsks = 0;
    dialog.SetOnDialogButtonClick([&](TObject*, int id) { clicks.push_back(id); });
    // Reads allowClose at the time of the call. The recorder's script turns it on between two
    // clicks, so the first click is refused and the second accepted.
    dialog.SetOnDialogClose([&](TObject*, bool& canClose) {
        ++closeAsks;
        canClose = allowClose;
    });
    String link;
    dialog.SetOnDialogHyperlinkClick([&](TObject*, const String& href) { link = href; });
    // Each starts as the opposite of what is expected, so a notification that was not played, or a
    // result that was not stored, fails the test.
    HRESULT kept = S_OK, closed = S_FALSE;
    TTaskDialogRecorder recorder(100, [&](const TASKDIALOGCONFIG& c) {
        kept = Notify(c, TDN_BUTTON_CLICKED, 100);
        allowClose = true;
        closed = Notify(c, TDN_BUTTON_CLICKED, IDCANCEL);
        Notify(c, TDN_HYPERLINK_CLICKED, 0, LParamOf(L"https://example.com/"));
    });
    dialog.Execute();
    EXPECT_EQ(kept, S_FALSE);
    EXPECT_EQ(closed, S_OK);
    EXPECT_EQ(clicks, (std::vector<int>{100, IDCANCEL}));
    // Both clicks must ask whether the dialog may close, the Cancel click no less than the custom
    // button's.
    EXPECT_EQ(closeAsks, 2);
    EXPECT_EQ(link, u"https://example.com/");
}

// Links without a handler open in the default program, never elevated, whatever
// doHyperlinkWithoutUAC says; other link texts open nothing.
TEST(TaskDialogTest, WebAndMailLinksOpenWithTheShell)
{
    // Collects the links instead of opening them, so the test starts no program.
    std::vector<String> opened;
    TLinkOpener previous = SetLinkOpener([&](const String& link) { opened.push_back(link); });
    for (TTaskDialogOptions options : {TTaskDialogOptions{doHyperlinks}, TTaskDialogOptions{doHyperlinks, doHyperlinkWithoutUAC}}) {
        // Emptied for each set of options; otherwise the second pass would also see the links of
        // the first.
        opened.clear();
        TRurTaskDialog dialog(nullptr);
        dialog.SetOptions(options);
        TTaskDialogRecorder recorder(0, [](const TASKDIALOGCONFIG& c) {
            for (const wchar_t* link : {L"https://example.com/a", L"mailto:someone@example.com", L"notes.txt"})
                Notify(c, TDN_HYPERLINK_CLICKED, 0, LParamOf(link));
        });
        dialog.Execute();
        EXPECT_EQ(opened, (std::vector<String>{u"https://example.com/a", u"mailto:someone@example.com"}));
    }
    // The opener refers to the local list, so it must not stay installed after the test. The
    // checks above are EXPECTs, which do not leave the function, so a failed one still gets here.
    SetLinkOpener(std::move(previous));
}

TEST(TaskDialogTest, AutoCloseRunsOutAfterItsTimeOut)
{
    // The expected ticks fit a timer of 200 ms that closes on the first tick past the time-out.
    // For 1000, five ticks make exactly 1000 and the sixth goes past it; for 199, the first tick's
    // 200 is already past. A time-out of 0 means no closing.
    struct {
        int TimeOut;
        int ClosingTick; // 0: never within 20 ticks
    } cases[] = {{1000, 6}, {0, 0}, {199, 1}};
    for (const auto& c : cases) {
        TRurTaskDialog dialog(nullptr);
        dialog.SetAutoClose(true);
        dialog.SetAutoCloseTimeOut(c.TimeOut);
        // Declared outside the recorder's script so that the event handler can read which tick is
        // being played.
        int tick = 0, closedAt = 0;
        // Keeps the first closing only, because the script goes on ticking to 20 whether or not
        // the dialog asked to close.
        dialog.SetOnAutoClose([&](TObject*) {
            if (!closedAt)
                closedAt = tick;
        });
        // The ticks are played without a pause and with a wParam of 0, so the outcome depends on
        // how many there were, not on time that really passed.
        TTaskDialogRecorder recorder(0, [&](const TASKDIALOGCONFIG& config) {
            for (tick = 1; tick <= 20; ++tick)
                Notify(config, TDN_TIMER);
        });
        dialog.Execute();
        EXPECT_EQ(closedAt, c.ClosingTick) << c.TimeOut;
    }
}

// On the system's dialog, running out presses the default button, also the one the dialog chose
// itself (DefaultButton 0): Execute answers that button, never "no button".
TEST(TaskDialogTest, AutoCloseOnTheSystemDialogPressesItsDefaultButton)
{
    TNativeTaskDialogOffered offered;
    // With no default set, the first custom button comes before the common OK, and OK is chosen
    // when there is no custom button. A default that was set, as IDCANCEL in the last row, wins
    // over both.
    struct {
        int DefaultButton;
        bool Custom;
        int Expected;
    } cases[] = {{0, true, TaskDialogFirstCustomButton}, {0, false, IDOK}, {IDCANCEL, true, IDCANCEL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.DefaultButton << (c.Custom ? " custom" : ""));
        TRurTaskDialog dialog(nullptr);
        dialog.SetContent(u"Body");
        dialog.SetCommonButtons({cbOK, cbCancel});
        if (c.Custom)
            dialog.CustomButtons()->Add(u"One");
        dialog.SetDefaultButton(c.DefaultButton);
        dialog.SetAutoClose(true);
        dialog.SetAutoCloseTimeOut(300);
        int ticks = 0;
        // A dialog that does not close by itself is ended, so that the test answers.
        dialog.SetOnDialogTimer([&](TObject*) {
            // Tested for equality so that the message is posted once. By then ticks is 20, and the
            // check below fails even if the answer happens to match.
            if (++ticks == 20)
                PostMessageW(dialog.hWnd(), WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(dialog.Execute(), c.Expected);
        EXPECT_LT(ticks, 20);
    }
}

// Gives each property a value other than its default first, so that one Clear leaves alone is
// noticed. The default radio button, for example, goes from 205 back to 200, not to 0.
TEST(TaskDialogTest, ClearRestoresTheDefaults)
{
    TRurTaskDialog dialog(nullptr);
    dialog.SetTitle(u"t");
    dialog.SetContent(u"c");
    dialog.CustomButtons()->Add(u"b");
    dialog.SetDefaultRadioButton(205);
    dialog.SetOptions({doTimer});
    dialog.SetIcon(tiShield);
    dialog.Clear();
    EXPECT_TRUE(dialog.Title().empty());
    EXPECT_TRUE(dialog.Content().empty());
    EXPECT_EQ(dialog.CustomButtons()->Count(), 0);
    EXPECT_EQ(dialog.DefaultRadioButton(), 200);
    EXPECT_TRUE(dialog.Options().Empty());
    EXPECT_EQ(dialog.Icon(), tiBlank);
}

// The system's own dialog under Wine: shown, answered by a button press, Escape or the close box,
// with and without a Cancel button of its own.
TEST(TaskDialogTest, SystemDialogIsShownAndClosed)
{
    TNativeTaskDialogOffered offered;
    // Builds the action now and runs it later, so the values are captured by copy. The message is
    // posted, not sent: the action runs inside the created event, and the dialog should handle the
    // message from its own loop after that event has returned.
    auto post = [](UINT msg, WPARAM wParam, LPARAM lParam = 0) {
        return [=](HWND wnd) { PostMessageW(wnd, msg, wParam, lParam); };
    };
    auto escape = [](HWND wnd) {
        // The lParams follow the system's keystroke layout: repeat count 1 and scan code 1 for
        // Escape. On release the two top bits are set as well, for a key that was down and is now
        // going up.
        PostMessageW(wnd, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        PostMessageW(wnd, WM_KEYUP, VK_ESCAPE, static_cast<LPARAM>(0xC0010001));
    };
    // Number 101 is "Two", the second custom button. The close box and Escape must both answer
    // IDCANCEL even in the rows where the dialog has no Cancel button; doAllowDialogCancel is set
    // for that.
    struct {
        const char* Name;
        TCommonButtons Common;
        std::function<void(HWND)> Act;
        int Expected;
    } cases[] = {
        {"custom button", {}, post(TDM_CLICK_BUTTON, 101), 101},
        {"common button", {cbOK, cbCancel}, post(TDM_CLICK_BUTTON, IDOK), IDOK},
        {"close box", {}, post(WM_CLOSE, 0), IDCANCEL},
        {"close box, Cancel button", {cbOK, cbCancel}, post(WM_SYSCOMMAND, SC_CLOSE), IDCANCEL},
        {"Escape", {}, escape, IDCANCEL},
        {"Escape, Cancel button", {cbOK, cbCancel}, escape, IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TRurTaskDialog dialog(nullptr);
        dialog.SetTitle(u"Shown");
        dialog.SetContent(u"Body");
        dialog.CustomButtons()->Add(u"One");
        dialog.CustomButtons()->Add(u"Two");
        dialog.SetCommonButtons(c.Common);
        dialog.SetOptions({doAllowDialogCancel});
        String shownTitle;
        std::vector<int> clicks;
        dialog.SetOnDialogButtonClick([&](TObject*, int id) { clicks.push_back(id); });
        // The title is read and the action started here because this event has the dialog's handle
        // while the window exists; once Execute returns, the window is gone.
        dialog.SetOnDialogCreated([&](TObject*) {
            wchar_t text[64] = {};
            GetWindowTextW(dialog.hWnd(), text, 64);
            shownTitle = FromWidePtr(text);
            c.Act(dialog.hWnd());
        });
        EXPECT_EQ(dialog.Execute(), c.Expected);
        EXPECT_EQ(shownTitle, u"Shown");
        // One click event for each way out, so Escape and the close box must report IDCANCEL
        // exactly once, as a pressed button does.
        EXPECT_EQ(clicks, std::vector<int>{c.Expected});
        EXPECT_FALSE(IsWindow(dialog.hWnd()));
    }
}

// The component cancels Wine's dialog itself only where that dialog cannot: cancelling allowed and
// no Cancel button; never on Windows, whose dialog cancels itself.
TEST(TaskDialogTest, OwnCancelHandlingOnlyWhereTheSystemDialogLacksIt)
{
    // Whether the program runs under Wine is passed in, so both answers are checked on either
    // platform. An OK button alone does not help the dialog to cancel itself, so the second row
    // still needs the hook.
    struct {
        bool Wine;
        TTaskDialogOptions Options;
        TCommonButtons Common;
        bool Needed;
    } cases[] = {
        {true, {doAllowDialogCancel}, {}, true},
        {true, {doAllowDialogCancel}, {cbOK}, true},
        {true, {doAllowDialogCancel}, {cbOK, cbCancel}, false},
        {true, {}, {cbOK}, false},
        {false, {doAllowDialogCancel}, {cbOK}, false},
    };
    for (const auto& c : cases) {
        TRurTaskDialog dialog(nullptr);
        dialog.SetOptions(c.Options);
        dialog.SetCommonButtons(c.Common);
        EXPECT_EQ(TaskDialogNeedsCancelHook(dialog, c.Wine), c.Needed) << c.Wine << " " << c.Common.Contains(cbCancel);
    }
}

// The system's dialog is offered from Windows 6 on with comctl32 6 or later; a comctl32 version
// that cannot be read counts as the newest.
TEST(TaskDialogTest, SystemPathNeedsVistaAndCommonControlsSix)
{
    // The comctl32 version has its major number in the high word: 0x00050050 is 5.80 and
    // 0x0006000A is 6.10. Both conditions must hold, so Windows XP is refused even with a version
    // that counts as the newest.
    struct {
        TWindowsVersion Version;
        Cardinal ComCtl;
        bool Offered;
    } cases[] = {
        {WindowsXP, 0x0006000A, false}, {WindowsVista, 0x00050050, false}, {WindowsVista, 0x00060000, true},
        {Windows10, 0x0006000A, true},  {Windows10, 0xFFFFFFFF, true},    {WindowsXP, 0xFFFFFFFF, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TaskDialogSystemPathOffered(c.Version, c.ComCtl), c.Offered)
            << c.Version.Major << " " << std::hex << c.ComCtl;
    // The probe reads the injected Windows version.
    {
        // The block ends this injection before the next one begins.
        TInjectedPlatformFacts xp({.Version = WindowsXP});
        EXPECT_FALSE(TaskDialogSystemPathOffered());
    }
    TInjectedPlatformFacts ten({.Version = Windows10});
    // The installed comctl32 differs from machine to machine, so the probe is compared with the
    // rule applied to the real file version, not with a fixed answer.
    EXPECT_EQ(TaskDialogSystemPathOffered(), TaskDialogSystemPathOffered(Windows10, GetFileVersion(u"COMCTL32.DLL")));
}

namespace {

// A window standing in for the shown system dialog: it keeps the messages the component sends it.
class TRecordingDialogWindow {
public:
    // Makes a message-only window, which is never shown, and stores this object's address in it.
    // The object therefore has to stay where it is for as long as the window lives.
    TRecordingDialogWindow()
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TavinTestDialogWindow";
        RegisterClassW(&wc);
        FWnd = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        // Set once the window exists, so messages that arrive during its creation find no object
        // and get the default handling.
        SetWindowLongPtrW(FWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~TRecordingDialogWindow() { DestroyWindow(FWnd); }
    HWND Handle() const { return FWnd; }

    struct TSent {
        UINT Msg;
        WPARAM WParam;
        LPARAM LParam;
        // Copied while the message is handled, because the pointer in LParam need not be valid by
        // the time the test looks at it.
        String Text; // the text of TDM_UPDATE_ELEMENT_TEXT
    };
    std::vector<TSent> Sent;

private:
    static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<TRecordingDialogWindow*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
        // The task dialog's messages lie above WM_USER. Leaving out the lower ones keeps the
        // window's own housekeeping from upsetting the counts and positions the test checks.
        if (self && msg >= WM_USER) {
            String text = msg == TDM_UPDATE_ELEMENT_TEXT ? ParamText(lParam) : u"";
            self->Sent.push_back({msg, wParam, lParam, text});
            return 0;
        }
        return DefWindowProcW(wnd, msg, wParam, lParam);
    }
    HWND FWnd = nullptr;
};

// Like Notify, but names the window the notification comes from, which the component then uses as
// the dialog's handle.
HRESULT NotifyFrom(HWND wnd, const TASKDIALOGCONFIG& c, UINT notification, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return c.pfCallback(wnd, notification, wParam, lParam, c.lpCallbackData);
}

} // namespace

// The numbers the system's dialog gets for its icons, as Windows resolves them and as Wine does.
TEST(TaskDialogTest, IconNumbersForTheSystemDialog)
{
    // The second argument selects the Wine column. The footer does not simply repeat the main
    // icon's numbers: on Windows, information is 81 as the main icon but 65533 in the footer,
    // where Wine has the same number.
    struct {
        TTaskDialogIcon Icon;
        WORD Windows, Wine;
    } main[] = {{tiBlank, 17, 0},         {tiWarning, 84, 65535},    {tiQuestion, 99, 32514}, {tiError, 98, 65534},
                {tiInformation, 81, 65533}, {tiNotUsed, 0, 0},         {tiShield, 78, 65532}};
    for (const auto& c : main) {
        EXPECT_EQ(TaskDialogMainIconId(c.Icon, false), c.Windows) << int(c.Icon);
        EXPECT_EQ(TaskDialogMainIconId(c.Icon, true), c.Wine) << int(c.Icon);
    }
    struct {
        TTaskDialogFooterIcon Icon;
        WORD Windows, Wine;
    } footer[] = {{tfiBlank, 0, 0},           {tfiWarning, 84, 65535},      {tfiQuestion, 99, 32514},
                  {tfiError, 98, 65534},      {tfiInformation, 65533, 65533}, {tfiShield, 65532, 65532}};
    for (const auto& c : footer) {
        EXPECT_EQ(TaskDialogFooterIconId(c.Icon, false), c.Windows) << int(c.Icon);
        EXPECT_EQ(TaskDialogFooterIconId(c.Icon, true), c.Wine) << int(c.Icon);
    }
}

// While the system's dialog is up: changed texts and the footer icon are sent to it, the progress
// bar gets its range, position and state, radio and verification clicks reach their events.
TEST(TaskDialogTest, ShownSystemDialogFollowsTheComponent)
{
    TRecordingDialogWindow window;
    TRurTaskDialog dialog(nullptr);
    dialog.SetOptions({doProgressBar});
    dialog.SetProgressBarMin(5);
    dialog.SetProgressBarMax(50);
    dialog.SetContent(u"Before");
    // Runs on the timer notification; the values it puts into the two references are what the
    // component must send on to the progress bar.
    dialog.SetOnDialogProgress([](TObject*, int& position, TTaskDialogProgressState& state) {
        position = 42;
        state = psPaused;
    });
    std::vector<int> radios;
    std::vector<bool> verifications;
    dialog.SetOnDialogRadioClick([&](TObject*, int id) { radios.push_back(id); });
    dialog.SetOnDialogVerifyClick([&](TObject*, bool checked) { verifications.push_back(checked); });
    TTaskDialogRecorder recorder(IDOK, [&](const TASKDIALOGCONFIG& c) {
        // Must come first: this gives the component the window's handle, and from here on a
        // changed property is sent there at once. It also sends the progress range.
        NotifyFrom(window.Handle(), c, TDN_CREATED);
        dialog.SetContent(u"Before"); // unchanged: nothing is sent
        dialog.SetContent(u"After");
        dialog.SetInstruction(u"Now");
        dialog.SetFooterIcon(tfiInformation);
        NotifyFrom(window.Handle(), c, TDN_TIMER);
        NotifyFrom(window.Handle(), c, TDN_RADIO_BUTTON_CLICKED, 201);
        NotifyFrom(window.Handle(), c, TDN_VERIFICATION_CLICKED, 1);
    });
    EXPECT_EQ(dialog.Execute(), IDOK);
    const auto& sent = window.Sent;
    // In order: the range on creation, then content, instruction and footer icon from the setters,
    // then position and state from the one timer tick. The radio and verification clicks send
    // nothing.
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[0].Msg, TDM_SET_PROGRESS_BAR_RANGE);
    // The range travels in one parameter, the minimum 5 in the low word and the maximum 50 in the
    // high word.
    EXPECT_EQ(sent[0].LParam, MAKELPARAM(5, 50));
    EXPECT_EQ(sent[1].Msg, TDM_UPDATE_ELEMENT_TEXT);
    EXPECT_EQ(sent[1].WParam, static_cast<WPARAM>(TDE_CONTENT));
    EXPECT_EQ(sent[1].Text, u"After");
    EXPECT_EQ(sent[2].WParam, static_cast<WPARAM>(TDE_MAIN_INSTRUCTION));
    EXPECT_EQ(sent[3].Msg, TDM_UPDATE_ICON);
    EXPECT_EQ(sent[3].WParam, static_cast<WPARAM>(TDIE_ICON_FOOTER));
    EXPECT_EQ(sent[3].LParam, 65533);
    EXPECT_EQ(sent[4].Msg, TDM_SET_PROGRESS_BAR_POS);
    EXPECT_EQ(sent[4].WParam, 42u);
    EXPECT_EQ(sent[5].Msg, TDM_SET_PROGRESS_BAR_STATE);
    EXPECT_EQ(sent[5].WParam, static_cast<WPARAM>(PBST_PAUSED));
    EXPECT_EQ(radios, std::vector<int>{201});
    EXPECT_EQ(verifications, std::vector<bool>{true});

    // Once the showing ended nothing reaches the window the handle named.
    dialog.SetContent(u"Later");
    dialog.SetFooterIcon(tfiWarning);
    dialog.ClickButton(IDOK);
    dialog.EnableButton(IDOK, false);
    dialog.ElevateButton(IDOK, true);
    dialog.Close();
    // The window belongs to the test and still exists, so a message sent to the old handle would
    // have been recorded. An unchanged count shows that the component let go of the handle when
    // Execute ended.
    EXPECT_EQ(sent.size(), 6u);
}

// The path: the system's dialog only where it is offered and not refused by nndAlways; a system
// dialog that fails shows the dialog form instead of reporting a button.
TEST(TaskDialogTest, PathChoiceAndFallback)
{
    // In the last row both paths run: the system call is made and fails, and the form then gives
    // the answer.
    struct {
        bool Offered;
        TNonNativeDialog NonNative;
        HRESULT SystemResult;
        bool SystemCalled, FormShown;
    } cases[] = {
        {true, nndAuto, S_OK, true, false},
        {true, nndAlways, S_OK, false, true},
        {false, nndAuto, S_OK, false, true},
        {true, nndAuto, E_OUTOFMEMORY, true, true},
    };
    for (const auto& c : cases) {
        TRurTaskDialog dialog(nullptr);
        dialog.SetNonNativeDialog(c.NonNative);
        dialog.SetCommonButtons({cbOK});
        TTaskDialogRecorder recorder(IDOK, nullptr, c.SystemResult);
        // Must come after the recorder, which itself declares the system's dialog offered; the
        // later setting is the one in force. It is also destroyed first, so the two put back what
        // they found in the right order.
        TNativeTaskDialogOffered offered(c.Offered);
        bool formShown = false;
        // Needed for the rows that show the form, whose modal loop waits for a button. In the
        // first row the recorder answers and this is not called, so formShown stays false.
        TTaskDialogAnswerer answerer([&](HWND wnd) {
            formShown = TTaskDialogAnswerer::FormOf(wnd) != nullptr;
            TaskDialogActions::PressButton(wnd, IDOK);
        });
        EXPECT_EQ(dialog.Execute(), IDOK);
        // The recorder stores the record before it returns its failure, so the failing row counts
        // as called too.
        EXPECT_EQ(recorder.Config.has_value(), c.SystemCalled);
        EXPECT_EQ(formShown, c.FormShown);
        EXPECT_EQ(dialog.IsNative(), !c.FormShown);
    }
}

// No exception leaves the system's callback: a failing help topic is shown in an error box, a
// failing event goes to the application's handler.
TEST(TaskDialogTest, ExceptionsStayInsideTheCallback)
{
    THelpEvent previousHelp = Application->OnHelp();
    TExceptionEvent previousHandler = Application->OnException();
    Application->SetOnHelp([](int, bool&) { throw Exception(u"No help here"); });
    std::vector<String> reported;
    Application->SetOnException([&](TObject*, const Exception& e) { reported.push_back(e.Message()); });
    TRurTaskDialog dialog(nullptr);
    dialog.SetHelpContext(12);
    dialog.SetOnDialogButtonClick([](TObject*, int) { throw Exception(u"Handler failed"); });
    // Both start as failures, so S_OK can only come from a callback that returned normally in
    // spite of the exception.
    HRESULT help = E_FAIL, click = E_FAIL;
    TMessageBoxAnswerer boxes;
    TTaskDialogRecorder recorder(IDOK, [&](const TASKDIALOGCONFIG& c) {
        help = Notify(c, TDN_HELP);
        click = Notify(c, TDN_BUTTON_CLICKED, IDOK);
    });
    EXPECT_NO_THROW(dialog.Execute());
    // Put back before the checks: the handlers are shared by the whole program, and the one for
    // exceptions refers to a local list.
    Application->SetOnHelp(previousHelp);
    Application->SetOnException(previousHandler);
    EXPECT_EQ(help, S_OK);
    EXPECT_EQ(click, S_OK);
    EXPECT_EQ(boxes.Count(), 1);
    // The box ends the message with a full stop that the exception's text did not have, while the
    // application's handler gets the text unchanged.
    EXPECT_EQ(boxes.LastText(), u"No help here.");
    EXPECT_EQ(reported, std::vector<String>{u"Handler failed"});
}

// The component does not own these controls and must drop its pointer when one is destroyed. They
// are freed one at a time to show that losing one leaves the other in place.
TEST(TaskDialogTest, InputAndFocusControlsAreForgottenWhenFreed)
{
    TRurTaskDialog dialog(nullptr);
    auto* edit = new TEdit(nullptr);
    auto* other = new TEdit(nullptr);
    dialog.SetInputControl(edit);
    dialog.SetFocusControl(other);
    delete edit;
    EXPECT_EQ(dialog.InputControl(), nullptr);
    EXPECT_EQ(dialog.FocusControl(), other);
    delete other;
    EXPECT_EQ(dialog.FocusControl(), nullptr);
}

// The base factory acts on the framework's buttons only.
TEST(TaskDialogTest, FactoryActsOnItsOwnButtonKind)
{
    TRurTaskDialog dialog(nullptr);
    // Created without an owner, so the test has to free it.
    std::unique_ptr<TWinControl> button(dialog.CreateButton(nullptr));
    // The text is split at the first bar only: "Save" becomes the caption, and the rest, with its
    // second bar, becomes the hint, which is also switched on.
    dialog.SetButtonCaption(button.get(), u"Save|Keeps the changes|twice");
    dialog.SetButtonModalResult(button.get(), 7);
    EXPECT_EQ(button->Caption(), u"Save");
    EXPECT_EQ(button->Hint(), u"Keeps the changes|twice");
    EXPECT_TRUE(button->ShowHint());
    EXPECT_EQ(dialog.GetButtonModalResult(button.get()), 7);
    // An edit is a control of the wrong kind: both setters must leave it alone and the getter must
    // answer 0, not fail.
    TEdit edit(nullptr);
    dialog.SetButtonModalResult(&edit, 7);
    dialog.SetButtonCaption(&edit, u"x|y");
    EXPECT_EQ(dialog.GetButtonModalResult(&edit), 0);
    EXPECT_EQ(edit.Caption(), u"");
}

// The system's task dialog and the kit's error box hold every form of the program, as the dialog
// form does: a real click on a form behind them runs nothing, and the forms come back enabled
// after them, also when the dialog's call raises.
TEST(TaskDialogTest, TheSystemDialogAndTheErrorBoxHoldEveryForm)
{
    const TNativeTaskDialogOffered offered;
    const TPointerBack pointerBack;
    TTwoForms forms;
    const struct {
        const char* Name;
        std::function<void()> Show;
    } boxes[] = {
        {"the system's task dialog",
         [] {
             TRurTaskDialog dialog(nullptr);
             dialog.SetCommonButtons({cbOK});
             dialog.Execute();
         }},
        {"the error box", [] { ShowExceptionMessage(Exception(u"The help topic could not be shown")); }},
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.Name);
        ASSERT_TRUE(ShowActive(forms.Second));
        forms.Clicks = 0;
        // Set up before Show, because Show returns only after the box is gone; what the forms are
        // like in the meantime has to be observed while it is up.
        TBoxHoldProbe probe({forms.Main->Handle(), forms.Second->Handle()}, forms.ButtonCentre());
        box.Show();
        EXPECT_TRUE(probe.Seen());
        EXPECT_EQ(probe.EnabledMeanwhile(), 0) << "every form waits for it";
        EXPECT_NE(probe.Owner(), nullptr);
        EXPECT_EQ(forms.Clicks, 0);
        EXPECT_TRUE(IsWindowEnabled(forms.Main->Handle()));
        EXPECT_TRUE(IsWindowEnabled(forms.Second->Handle()));
    }
    // Starts as true, so the check after the block also fails if the recorder's script was never
    // run.
    bool enabledMeanwhile = true;
    {
        // The state is read inside the call, before the exception that then passes through Execute
        // to the test. The forms must be enabled again on that way out too, not only after a
        // normal return.
        const TTaskDialogRecorder failing(0, [&](const TASKDIALOGCONFIG&) {
            enabledMeanwhile = IsWindowEnabled(forms.Main->Handle());
            throw Exception(u"The dialog failed");
        });
        TRurTaskDialog dialog(nullptr);
        EXPECT_THROW(dialog.Execute(), Exception);
    }
    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(forms.Main->Handle())) << "enabled again after a call that raised";
}
