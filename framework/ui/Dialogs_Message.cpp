// Message dialogs on the platform's message box.
#include <algorithm>
#include <span>
#include <utility>

#include "ComObj.h"
#include "DialogsShared.h"
#include "Forms.h"
#include "WideText.h"

namespace {

struct TBoxKind {
    const Char* Title;
    UINT Icon;
};

// In the order of TMsgDlgType; mtCustom takes the program's name.
constexpr TBoxKind BoxKinds[] = {{u"Warning", MB_ICONWARNING},
                                 {u"Error", MB_ICONERROR},
                                 {u"Information", MB_ICONINFORMATION},
                                 {u"Confirm", MB_ICONQUESTION},
                                 {nullptr, 0}};

// The button sets the message box offers, each with its buttons in the order shown.
struct TBoxButtons {
    UINT Type;
    size_t Count;
    TMsgDlgBtn Buttons[3];

    std::span<const TMsgDlgBtn> Shown() const { return {Buttons, Count}; }
};

constexpr TBoxButtons ButtonSets[] = {
    {MB_YESNOCANCEL, 3, {mbYes, mbNo, mbCancel}},
    {MB_YESNO, 2, {mbYes, mbNo}},
    {MB_ABORTRETRYIGNORE, 3, {mbAbort, mbRetry, mbIgnore}},
    {MB_RETRYCANCEL, 2, {mbRetry, mbCancel}},
    {MB_OKCANCEL, 2, {mbOK, mbCancel}},
    {MB_OK, 1, {mbOK}},
};

// The first set whose buttons are all asked for; OK when none is.
const TBoxButtons& ButtonSetFor(TMsgDlgButtons buttons)
{
    for (const TBoxButtons& set : ButtonSets)
        if (std::ranges::all_of(set.Shown(), [&](TMsgDlgBtn b) { return buttons.Contains(b); }))
            return set;
    return ButtonSets[std::size(ButtonSets) - 1];
}

UINT DefaultButtonFlag(const TBoxButtons& set, TMsgDlgBtn defaultButton)
{
    constexpr UINT Flags[] = {MB_DEFBUTTON1, MB_DEFBUTTON2, MB_DEFBUTTON3};
    auto shown = set.Shown();
    auto it = std::ranges::find(shown, defaultButton);
    return it == shown.end() ? MB_DEFBUTTON1 : Flags[it - shown.begin()];
}

// The application's title; the program file's name while it has none.
String ProgramTitle()
{
    if (Application && !Application->Title().empty())
        return Application->Title();
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    String name = FromWidePtr(path);
    name = name.substr(name.find_last_of(u"\\/") + 1);
    return name.substr(0, name.rfind(u'.'));
}

// A program reads right to left through its application's reading order or its forms' (which
// their windows carry as WS_EX_RTLREADING, or a mirrored layout).
bool ReadsRightToLeft(HWND owner)
{
    if (Application && Application->UseRightToLeftReading())
        return true;
    return owner && (GetWindowLongW(owner, GWL_EXSTYLE) & (WS_EX_RTLREADING | WS_EX_LAYOUTRTL)) != 0;
}

// The box's text reads right to left and stands at the right.
BOOL CALLBACK AlignTextRight(HWND child, LPARAM)
{
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    if (wcscmp(name, L"Static") == 0 && (style & SS_TYPEMASK) == SS_LEFT) {
        SetWindowLongW(child, GWL_STYLE, (style & ~SS_TYPEMASK) | SS_RIGHT);
        SetWindowLongW(child, GWL_EXSTYLE, GetWindowLongW(child, GWL_EXSTYLE) | WS_EX_RTLREADING);
        InvalidateRect(child, nullptr, TRUE);
    }
    return TRUE;
}

// While it lives, the next window this thread activates (the message box) is moved to x and y on
// the screen (a negative coordinate keeps the platform's choice for it) and, for a program that
// reads right to left, reads so: not every platform's box follows MB_RTLREADING and MB_RIGHT.
class TBoxLook {
public:
    TBoxLook(int x, int y, bool rightToLeft) : FX(x), FY(y), FRightToLeft(rightToLeft)
    {
        if (x < 0 && y < 0 && !rightToLeft)
            return;
        Current() = this;
        FHook = SetWindowsHookExW(WH_CBT, &Hook, nullptr, GetCurrentThreadId());
    }
    ~TBoxLook()
    {
        if (FHook)
            UnhookWindowsHookEx(FHook);
        if (Current() == this)
            Current() = nullptr;
    }
    TBoxLook(const TBoxLook&) = delete;
    TBoxLook& operator=(const TBoxLook&) = delete;

private:
    static TBoxLook*& Current()
    {
        static TBoxLook* current = nullptr;
        return current;
    }

    static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp)
    {
        LRESULT result = CallNextHookEx(nullptr, code, wp, lp);
        TBoxLook* self = Current();
        if (code == HCBT_ACTIVATE && self && self->FHook) {
            HWND box = reinterpret_cast<HWND>(wp);
            UnhookWindowsHookEx(std::exchange(self->FHook, nullptr));
            if (self->FX >= 0 || self->FY >= 0) {
                RECT r;
                GetWindowRect(box, &r);
                SetWindowPos(box, nullptr, self->FX >= 0 ? self->FX : r.left, self->FY >= 0 ? self->FY : r.top, 0,
                             0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            if (self->FRightToLeft) {
                SetWindowLongW(box, GWL_EXSTYLE, GetWindowLongW(box, GWL_EXSTYLE) | WS_EX_RTLREADING | WS_EX_RIGHT);
                EnumChildWindows(box, &AlignTextRight, 0);
            }
        }
        return result;
    }

    int FX, FY;
    bool FRightToLeft;
    HHOOK FHook = nullptr;
};

// A box at x and y on the screen (a negative coordinate: where the platform puts it).
int ShowBox(const String& text, const String& title, UINT style, int x = -1, int y = -1)
{
    const int result = ShowProgramBox(text, title, style, x, y);
    if (result == 0)
        OleCheck(HRESULT_FROM_WIN32(GetLastError()));
    return result;
}

} // namespace

int ShowProgramBox(const String& text, const String& title, UINT style, int x, int y)
{
    HWND owner = DefaultDialogParent();
    const bool rightToLeft = ReadsRightToLeft(owner);
    if (rightToLeft)
        style |= MB_RTLREADING | MB_RIGHT;
    TOtherFormsDisabled held(owner);
    const TBoxLook look(x, y, rightToLeft);
    return MessageBoxW(owner, WidePtr(text), WidePtr(title), style | MB_APPLMODAL);
}

namespace {

int ShowMessageDialog(const String& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons, UINT defaultFlag, int x = -1,
                      int y = -1)
{
    const TBoxKind& kind = BoxKinds[dlgType];
    const TBoxButtons& set = ButtonSetFor(buttons);
    UINT style = set.Type | kind.Icon | defaultFlag | (buttons.Contains(mbHelp) ? MB_HELP : 0);
    return ShowBox(msg, kind.Title ? String(kind.Title) : ProgramTitle(), style, x, y);
}

} // namespace

int MessageDlg(const String& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons, int)
{
    return ShowMessageDialog(msg, dlgType, buttons, MB_DEFBUTTON1);
}

int MessageDlg(const String& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons, int, TMsgDlgBtn defaultButton)
{
    return ShowMessageDialog(msg, dlgType, buttons, DefaultButtonFlag(ButtonSetFor(buttons), defaultButton));
}

int MessageDlgPosHelp(const String& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons, int, int x, int y,
                      const String&)
{
    return ShowMessageDialog(msg, dlgType, buttons, MB_DEFBUTTON1, x, y);
}

void ShowMessage(const String& msg)
{
    ShowBox(msg, ProgramTitle(), MB_OK);
}
