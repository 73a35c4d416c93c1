// The system's task dialog: the record filled from the component, the call, and the callback that
// turns the dialog's notifications into the component's events.
#include "TaskDialog.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Forms.h"
#include "SystemFunction.h"
#include "WideText.h"
#include "WindowSubclass.h"

namespace {

// A function-local static, empty until SetTaskDialogIndirect stores something. It is handed out by
// reference so that the setter can exchange it in place; while it is empty, ExecuteNative goes to
// the system's function.
TTaskDialogIndirectFunction& ReplacedTaskDialogIndirect()
{
    static TTaskDialogIndirectFunction function;
    return function;
}

// The system reads the record by fixed offsets and is told its size through cbSize, so a build
// option that changed the packing must stop the compilation here instead of making calls fail at
// run time.
static_assert(sizeof(TASKDIALOGCONFIG) == (sizeof(void*) == 4 ? 96 : 160), "the system's record as Windows lays it out (packed to 1 byte)");

// ntdll is loaded in every Windows process, so its handle is there without loading anything, and
// only Wine's copy exports wine_get_version.
bool IsWine()
{
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

PCWSTR MainIconResource(TTaskDialogIcon icon) { return MAKEINTRESOURCEW(TaskDialogMainIconId(icon, IsWine())); }

PCWSTR FooterIconResource(TTaskDialogFooterIcon icon)
{
    return MAKEINTRESOURCEW(TaskDialogFooterIconId(icon, IsWine()));
}

// Null makes the dialog leave the element out, such as the verification box or the footer.
// Otherwise the result points into the caller's string, which must stay alive and unchanged for as
// long as the record is in use.
const wchar_t* TextOrNull(const String& text)
{
    return text.empty() ? nullptr : WidePtr(text);
}

// Buttons in the system's form: identifiers from firstId, each text unescaped and cut to 1023
// characters.
class TButtonArray {
public:
    // Line i gets the identifier firstId + i, so the third line answers with firstId + 2. The
    // records point into FTexts, so a copy of this object would still point at the first object's
    // texts; build it in place and leave both vectors alone afterwards.
    TButtonArray(const TStrings& lines, int firstId)
    {
        constexpr size_t slot = 1024;
        FTexts.reserve(static_cast<size_t>(lines.Count()));
        for (int i = 0; i < lines.Count(); ++i) {
            String text = UnescapeNewLines(lines.Strings(i));
            if (text.size() > slot - 1)
                text.resize(slot - 1);
            FTexts.push_back(std::move(text));
        }
        // A second pass, because the pointers may be taken only when every text is in its final
        // place: a vector that grows moves its strings, and a short string carries its characters
        // inside itself.
        for (size_t i = 0; i < FTexts.size(); ++i)
            FButtons.push_back({firstId + static_cast<int>(i), WidePtr(FTexts[i])});
    }
    UINT Count() const { return static_cast<UINT>(FButtons.size()); }
    const TASKDIALOG_BUTTON* Data() const { return FButtons.empty() ? nullptr : FButtons.data(); }

private:
    std::vector<String> FTexts;
    std::vector<TASKDIALOG_BUTTON> FButtons;
};

// Collects the flags for Config. The two command link lines assign instead of adding, so they must
// stay ahead of everything that uses the or-operator, or they would wipe out flags set earlier.
TASKDIALOG_FLAGS Flags(const TCustomRurTaskDialog& dialog, bool customIcon)
{
    TTaskDialogOptions options = dialog.Options();
    TASKDIALOG_FLAGS flags = 0;
    if (options.Contains(doCommandLinks) && dialog.CustomButtons()->Count() > 0)
        flags = TDF_USE_COMMAND_LINKS;
    // Replaces the value set just above: with both options chosen, the links without icons win.
    if (options.Contains(doCommandLinksNoIcon))
        flags = TDF_USE_COMMAND_LINKS_NO_ICON;
    static constexpr std::pair<TTaskDialogOption, TASKDIALOG_FLAGS> direct[] = {
        {doHyperlinks, TDF_ENABLE_HYPERLINKS},
        {doExpandedDefault, TDF_EXPANDED_BY_DEFAULT},
        {doExpandedFooter, TDF_EXPAND_FOOTER_AREA},
        {doAllowMinimize, TDF_CAN_BE_MINIMIZED},
        {doVerifyChecked, TDF_VERIFICATION_FLAG_CHECKED},
        {doProgressBar, TDF_SHOW_PROGRESS_BAR},
        {doProgressBarMarquee, TDF_SHOW_MARQUEE_PROGRESS_BAR},
        {doSizeToContent, TDF_SIZE_TO_CONTENT},
        {doNoDefaultRadioButton, TDF_NO_DEFAULT_RADIO_BUTTON},
        {doAllowDialogCancel, TDF_ALLOW_DIALOG_CANCELLATION},
    };
    for (auto [option, flag] : direct)
        if (options.Contains(option))
            flags |= flag;
    // Without this flag the system sends no TDN_TIMER, and Timer is what moves the progress bar,
    // raises the timer event and counts towards the automatic closing.
    if (options.Contains(doProgressBarMarquee) || options.Contains(doProgressBar) || options.Contains(doTimer) ||
        dialog.AutoClose())
        flags |= TDF_CALLBACK_TIMER;
    if (dialog.DialogPosition() == dpOwnerFormCenter)
        flags |= TDF_POSITION_RELATIVE_TO_WINDOW;
    // The record keeps the icon handle and the icon resource in one union, and this flag tells the
    // system which of them to read. Config therefore passes the same customIcon value it uses to
    // choose the member.
    if (customIcon)
        flags |= TDF_USE_HICON_MAIN;
    if (dialog.RightToLeftLayout())
        flags |= TDF_RTL_LAYOUT;
    return flags;
}

// The first match wins: the explicit modal parent, then the owning control unless the application
// is asked for, then the application's window or the active form. The result can be null when
// there is no Application object, and ExecuteNative allows for that.
HWND ParentWindow(const TCustomRurTaskDialog& dialog)
{
    if (dialog.ModalParent())
        return dialog.ModalParent();
    auto* ownerControl = dynamic_cast<TWinControl*>(dialog.Owner());
    if (!dialog.ApplicationIsParent() && ownerControl)
        return ownerControl->Handle();
    HWND applicationWindow = Application ? Application->Handle() : nullptr;
    if (dialog.ApplicationIsParent())
        return applicationWindow;
    if (Screen && Screen->ActiveForm() && Screen->ActiveForm()->HandleAllocated())
        return Screen->ActiveForm()->Handle();
    return applicationWindow;
}

// Centred over the owner window, kept on the owner's monitor: not every system's dialog places
// itself over its owner each time it is shown.
void CentreOverOwner(HWND dialog)
{
    HWND owner = GetWindow(dialog, GW_OWNER);
    RECT ownerRect, dialogRect;
    // With no visible owner there is nothing to centre over, and the dialog stays where the system
    // put it.
    if (!owner || !IsWindowVisible(owner) || !GetWindowRect(owner, &ownerRect) || !GetWindowRect(dialog, &dialogRect))
        return;
    const LONG width = dialogRect.right - dialogRect.left, height = dialogRect.bottom - dialogRect.top;
    // Half of the spare width goes to each side: an owner from 100 to 900 and a dialog 400 wide
    // give 100 + (800 - 400) / 2 = 300. A dialog larger than its owner gives a negative share and
    // sticks out evenly.
    LONG x = ownerRect.left + (ownerRect.right - ownerRect.left - width) / 2;
    LONG y = ownerRect.top + (ownerRect.bottom - ownerRect.top - height) / 2;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& work = monitor.rcWork;
        // The right limit is applied first and the left one last, so a dialog wider than the work
        // area keeps its left edge visible. With a work area from 0 to 1920 and a width of 400, an
        // x of 1700 becomes 1520.
        x = std::max(work.left, std::min(x, work.right - width));
        y = std::max(work.top, std::min(y, work.bottom - height));
    }
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// No exception may cross the system's callback or a window procedure: it is reported as the
// application reports any other, from the dialog while it lives.
template <class F>
void Guarded(TCustomRurTaskDialog& dialog, const TLifeWatch& dialogWatch, F&& work)
{
    try {
        work();
    } catch (...) {
        // The handler receives only the sender, so it has to be called inside the catch block,
        // where the exception is still the current one. Reporting can itself throw, and that
        // second exception ends here.
        try {
            if (Application)
                Application->HandleException(dialogWatch.Gone() ? nullptr : &dialog);
        } catch (...) {
        }
    }
}

} // namespace

// One showing of the system dialog: the texts and buttons live as long as the call.
class TNativeTaskDialogRun {
public:
    // The watch tells the run that a handler freed the dialog.
    TNativeTaskDialogRun(TCustomRurTaskDialog& dialog, const TLifeWatch& dialogWatch)
        : FDialog(dialog), FDialogWatch(dialogWatch), FTitle(UnescapeNewLines(dialog.Title())),
          FInstruction(UnescapeNewLines(dialog.Instruction())), FContent(UnescapeNewLines(dialog.Content())),
          FFooter(UnescapeNewLines(dialog.Footer())), FCustomButtons(*dialog.CustomButtons(), TaskDialogFirstCustomButton),
          FRadioButtons(*dialog.RadioButtons(), TaskDialogFirstRadioButton)
    {
    }

    // The record borrows everything: pointers to this object's strings and button arrays, and this
    // object itself as callback data. The run must therefore stay alive at the same address until
    // the system's call returns.
    TASKDIALOGCONFIG Config()
    {
        TASKDIALOGCONFIG config{};
        config.cbSize = sizeof(config);
        config.hwndParent = ParentWindow(FDialog);
        bool customIcon = !FDialog.CustomIcon()->Empty();
        config.dwFlags = Flags(FDialog, customIcon);
        // Indexed by the value of TCommonButton, so the entries must keep the order of the
        // enumeration from cbOK to cbClose.
        static constexpr TASKDIALOG_COMMON_BUTTON_FLAGS commonFlags[] = {
            TDCBF_OK_BUTTON, TDCBF_YES_BUTTON, TDCBF_NO_BUTTON, TDCBF_CANCEL_BUTTON, TDCBF_RETRY_BUTTON,
            TDCBF_CLOSE_BUTTON};
        for (int b = cbOK; b <= cbClose; ++b)
            if (FDialog.CommonButtons().Contains(static_cast<TCommonButton>(b)))
                config.dwCommonButtons |= commonFlags[b];
        config.pszWindowTitle = TextOrNull(FTitle);
        if (customIcon)
            config.hMainIcon = FDialog.CustomIcon()->Handle();
        else
            config.pszMainIcon = MainIconResource(FDialog.Icon());
        config.pszMainInstruction = TextOrNull(FInstruction);
        config.pszContent = TextOrNull(FContent);
        config.cButtons = FCustomButtons.Count();
        config.pButtons = FCustomButtons.Data();
        config.nDefaultButton = FDialog.DefaultButton();
        config.cRadioButtons = FRadioButtons.Count();
        config.pRadioButtons = FRadioButtons.Data();
        config.nDefaultRadioButton = FDialog.DefaultRadioButton();
        config.pszVerificationText = TextOrNull(FDialog.VerificationText());
        config.pszExpandedInformation = TextOrNull(FDialog.ExpandedText());
        config.pszExpandedControlText = TextOrNull(FDialog.ExpandControlText());
        config.pszCollapsedControlText = TextOrNull(FDialog.CollapsControlText());
        config.pszFooterIcon = FooterIconResource(FDialog.FooterIcon());
        config.pszFooter = TextOrNull(FFooter);
        config.pfCallback = &TaskDialogCallback;
        config.lpCallbackData = reinterpret_cast<LONG_PTR>(this);
        return config;
    }

    // Receives each notification from the system and passes it through Guarded to Notified. The
    // watch is asked before the component is touched and again after the handlers have run, since
    // any of them may have freed it.
    static HRESULT CALLBACK TaskDialogCallback(HWND wnd, UINT notification, WPARAM wParam, LPARAM lParam, LONG_PTR data)
    {
        auto& run = *reinterpret_cast<TNativeTaskDialogRun*>(data);
        if (run.FDialogWatch.Gone())
            return EndOrphaned(wnd, notification);
        // Stored before the handlers run, because Created uses this window for the centring and
        // the cancel hook.
        run.FDialog.FWnd = wnd;
        // Stays S_OK when a handler throws, so a button whose handler failed still closes the
        // dialog.
        HRESULT answer = S_OK;
        Guarded(run.FDialog, run.FDialogWatch, [&] { answer = run.Notified(notification, wParam, lParam); });
        return run.FDialogWatch.Gone() ? EndOrphaned(wnd, notification) : answer;
    }

private:
    // The dialog whose component a handler freed closes: with the button just pressed, else as
    // cancelled.
    static HRESULT EndOrphaned(HWND wnd, UINT notification)
    {
        // A button press closes the dialog by itself once S_OK is returned, and a destroyed dialog
        // has nothing left to end; ending it in the first case would replace the pressed button
        // with IDCANCEL.
        if (notification != TDN_BUTTON_CLICKED && notification != TDN_DESTROYED && wnd)
            EndDialog(wnd, IDCANCEL);
        return S_OK;
    }

    // Only a button press has an answer that matters, as S_FALSE keeps the dialog open; the other
    // notifications return S_OK whatever their handlers did.
    HRESULT Notified(UINT notification, WPARAM wParam, LPARAM lParam)
    {
        TCustomRurTaskDialog& dialog = FDialog;
        switch (notification) {
        case TDN_CREATED:
            Created();
            break;
        case TDN_BUTTON_CLICKED:
            return ButtonClicked(static_cast<int>(wParam));
        case TDN_HYPERLINK_CLICKED:
            HyperlinkClicked(dialog, ParamText(lParam));
            break;
        case TDN_TIMER:
            Timer();
            break;
        case TDN_RADIO_BUTTON_CLICKED:
            dialog.FOnDialogRadioClick(&dialog, static_cast<int>(wParam));
            break;
        case TDN_VERIFICATION_CLICKED:
            dialog.FOnDialogVerifyClick(&dialog, wParam != 0);
            break;
        case TDN_HELP:
            Help(dialog);
            break;
        default:
            break;
        }
        return S_OK;
    }

    // The window is placed and hooked before the created event, so a handler already finds it in
    // position. The progress messages come last and read the options afresh, which lets that
    // handler still change the range.
    void Created()
    {
        TCustomRurTaskDialog& dialog = FDialog;
        if (dialog.FDialogPosition == dpOwnerFormCenter)
            CentreOverOwner(dialog.FWnd);
        if (TaskDialogNeedsCancelHook(dialog, IsWine()))
            FCancelLink.Attach(dialog.FWnd);
        dialog.FOnDialogCreated(&dialog);
        if (FDialogWatch.Gone())
            return;
        // Both bounds travel as 16-bit halves of one parameter and have to lie between 0 and
        // 65535: 0 and 100 are sent as 0x00640000.
        if (dialog.FOptions.Contains(doProgressBar))
            dialog.SendToDialog(TDM_SET_PROGRESS_BAR_RANGE, 0, MAKELPARAM(dialog.FProgressBarMin, dialog.FProgressBarMax));
        // The 1 starts the animation and the 10 is the time between its steps in milliseconds.
        if (dialog.FOptions.Contains(doProgressBarMarquee))
            dialog.SendToDialog(TDM_SET_PROGRESS_BAR_MARQUEE, 1, 10);
    }

    // Raises the click event and then lets the close event veto. CancelCommand calls it too, so
    // both ways of cancelling run the same handlers.
    HRESULT ButtonClicked(int buttonId)
    {
        TCustomRurTaskDialog& dialog = FDialog;
        dialog.FOnDialogButtonClick(&dialog, buttonId);
        if (FDialogWatch.Gone() || !dialog.FOnDialogClose)
            return S_OK;
        bool canClose = true;
        dialog.FOnDialogClose(&dialog, canClose);
        // Once the component is gone a veto no longer counts, because nobody would be left to
        // close the dialog later.
        return canClose || FDialogWatch.Gone() ? S_OK : S_FALSE;
    }

    static void HyperlinkClicked(TCustomRurTaskDialog& dialog, const String& link)
    {
        if (dialog.FOnDialogHyperlinkClick)
            dialog.FOnDialogHyperlinkClick(&dialog, link);
        else
            LaunchLink(link);
    }

    // A help error is the user's to read; any failure there ends in a box, never in the system's
    // callback.
    static void Help(TCustomRurTaskDialog& dialog)
    {
        if (dialog.FHelpContext == 0 || !Application)
            return;
        try {
            Application->HelpContext(dialog.FHelpContext);
        } catch (const Exception& e) {
            ShowExceptionMessage(e);
        } catch (const std::exception& e) {
            ShowExceptionMessage(Exception(FromUtf8(e.what())));
        } catch (...) {
            ShowExceptionMessage(Exception(u"The help topic could not be shown"));
        }
    }

    // Runs the timer event, then the progress event, then the automatic closing. Each of them may
    // free the component, so the watch is asked before the next step touches it.
    void Timer()
    {
        TCustomRurTaskDialog& dialog = FDialog;
        dialog.FOnDialogTimer(&dialog);
        if (FDialogWatch.Gone())
            return;
        if (dialog.FOnDialogProgress) {
            int position = 0;
            TTaskDialogProgressState state = psNormal;
            dialog.FOnDialogProgress(&dialog, position, state);
            if (FDialogWatch.Gone())
                return;
            // Indexed by the state the handler set, so the order has to match
            // TTaskDialogProgressState.
            static constexpr WPARAM states[] = {PBST_NORMAL, PBST_ERROR, PBST_PAUSED};
            dialog.SendToDialog(TDM_SET_PROGRESS_BAR_POS, static_cast<WPARAM>(position), 0);
            dialog.SendToDialog(TDM_SET_PROGRESS_BAR_STATE, states[state], 0);
        }
        // The system sends the timer notification about every 200 milliseconds, so the counter is
        // an approximate time. The limit must be exceeded, not just reached: counted from 0 with a
        // time-out of 1000, the fifth tick gives 1000 and waits, and the sixth gives 1200 and
        // closes.
        dialog.FAutoCloseCounter += 200;
        if (dialog.FAutoClose && dialog.FAutoCloseTimeOut > 0 && dialog.FAutoCloseTimeOut < dialog.FAutoCloseCounter) {
            dialog.DoAutoClose();
            if (!FDialogWatch.Gone())
                dialog.Close();
        }
    }

    // Escape (and the close box, through the dialog manager) asks the dialog to cancel with
    // IDCANCEL. Where no Cancel button takes that command in Wine's task dialog, the dialog is
    // cancelled here, through the same button notification as any other button.
    void CancelCommand(TMessage& message)
    {
        // A command from a real button carries that button's window in LParam. Zero means that no
        // control stands behind it, and only such a command is taken over here; the rest goes on
        // to the next window procedure.
        if (message.Msg == WM_COMMAND && LOWORD(message.WParam) == IDCANCEL && HIWORD(message.WParam) == BN_CLICKED &&
            message.LParam == 0) {
            HRESULT answer = S_OK;
            if (!FDialogWatch.Gone())
                Guarded(FDialog, FDialogWatch, [&] { answer = ButtonClicked(IDCANCEL); });
            // S_FALSE from the close event leaves the dialog open. If the component is already
            // gone, the answer is still the initial S_OK and the dialog ends.
            if (answer == S_OK)
                EndDialog(FCancelLink.Window(), IDCANCEL);
            message.Result = 0;
            return;
        }
        FCancelLink.CallNext(message);
    }

    // Refers to freed memory once a handler has deleted the component, so FDialogWatch has to be
    // asked after every event and before the next use.
    TCustomRurTaskDialog& FDialog;
    const TLifeWatch& FDialogWatch;
    String FTitle, FInstruction, FContent, FFooter;
    TButtonArray FCustomButtons, FRadioButtons;
    // Declared last and so destroyed first, while the members its callback uses still exist. The
    // callback captures this object, which is another reason not to copy or move it.
    TWindowSubclass FCancelLink{&FDialog, [this](TMessage& m) { CancelCommand(m); }};
};

// The system's dialog; a call that fails shows the dialog form instead, so that a failure never
// reads as a button.
int TCustomRurTaskDialog::ExecuteNative()
{
    TTaskDialogIndirectFunction run = ReplacedTaskDialogIndirect();
    if (!run) {
        const TTaskDialogSystemBinding& system = TaskDialogSystemBinding();
        if (!system.Library)
            return -1;
        // Set before the function is looked at: a library without the function gives -1 with
        // FIsNative true, while a missing library leaves FIsNative as it was.
        FIsNative = true;
        if (!system.Function)
            return -1;
        // Adapts the system's parameter order (button, radio, verified, with the record by
        // pointer) to the replaceable function's type, so that the code below has a single way to
        // call either.
        run = [function = system.Function](const TASKDIALOGCONFIG& config, int* button, int* radio, BOOL* verified) {
            return function(&config, button, radio, verified);
        };
    }
    FIsNative = true;
    int button = 0, radio = 0;
    BOOL verified = FALSE;
    HRESULT result;
    // A handler may free the component while the system's dialog is up: its answer still reaches
    // the caller, and nothing of the component is touched afterwards.
    TLifeWatch watch(LifeMark());
    {
        TNativeTaskDialogRun showing(*this, watch);
        TASKDIALOGCONFIG config = showing.Config();
        // The system's dialog holds only its owner: the program's other forms wait for it too.
        TOtherFormsDisabled held(config.hwndParent ? GetAncestor(config.hwndParent, GA_ROOT) : nullptr);
        // The guard clears this on every way out, an exception included, but only while the
        // component lives, because its Flag refers to a member of it.
        FNativeShowing = true;
        struct TShowingGuard {
            const TLifeWatch& Watch;
            bool& Flag;
            ~TShowingGuard()
            {
                if (!Watch.Gone())
                    Flag = false;
            }
        } guard{watch, FNativeShowing};
        result = run(config, &button, &radio, &verified);
    }
    // From here on no member may be read if the component was freed; the local button still holds
    // the user's answer.
    if (watch.Gone())
        return FAILED(result) ? -1 : button;
    if (FAILED(result)) {
        FIsNative = false;
        return ShowTaskDialogForm(-1, -1);
    }
    // Stored only after a successful call, so the fallback form's own results are not overwritten
    // with zeros.
    FRadioButtonResult = radio;
    FVerifyResult = verified != FALSE;
    return button;
}

// True only where Wine's dialog may be cancelled but has no Cancel button to take the command. The
// platform is a parameter, so the rule can be checked on any system.
bool TaskDialogNeedsCancelHook(const TCustomRurTaskDialog& dialog, bool wine)
{
    return wine && dialog.Options().Contains(doAllowDialogCancel) && !dialog.CommonButtons().Contains(cbCancel);
}

const TTaskDialogSystemBinding& TaskDialogSystemBinding()
{
    // Made on the first native showing; comctl32 stays loaded for the later ones.
    static const TTaskDialogSystemBinding binding = [] {
        TTaskDialogSystemBinding b;
        HMODULE library = LoadSystemLibrary(L"comctl32.dll");
        // Loading functions traditionally report errors as values below 32, so null and those
        // values all count as not loaded.
        if (reinterpret_cast<UINT_PTR>(library) < 32)
            return b;
        b.Library = library;
        // Null if the loaded library does not export the function; ExecuteNative then returns -1.
        b.Function = reinterpret_cast<TTaskDialogSystemBinding::TFunction>(
            reinterpret_cast<void (*)()>(GetProcAddress(library, "TaskDialogIndirect")));
        return b;
    }();
    // The binding is made once per process, so a failed load is remembered as well and not tried
    // again.
    return binding;
}

// Returns the former function so that the caller can put it back; an empty function restores the
// system's dialog.
TTaskDialogIndirectFunction SetTaskDialogIndirect(TTaskDialogIndirectFunction function)
{
    return std::exchange(ReplacedTaskDialogIndirect(), std::move(function));
}


