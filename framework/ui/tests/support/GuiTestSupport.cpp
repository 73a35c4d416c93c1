/*
 * Drives GUI tests from inside their own process, with the framework's units started around the
 * whole run. Input goes out either as messages posted to a window or as real input through
 * SendInput, and most helpers then pump the application's loop so that its effects have happened
 * on return. While a message box or menu runs a modal loop the test's code is blocked, so timers
 * that fire inside that loop look at it, act on it and end it. Those timer callbacks receive no
 * object, so their state sits in file-level variables shared with the small scope classes that set
 * and kill the timers.
 */
#include "GuiTestSupport.h"
#include "MenuWaits.h"
#include "WrittenFormText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ActnList.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Menus.h"
#include "Resources.h"
#include "StdCtrls.h"
#include "Streaming.h"
#include "WideText.h"

namespace {

const TUnitStep FrameworkUnits[] = {
    {"Graphics", &InitializeGraphicsUnit, &FinalizeGraphicsUnit},
    ControlsUnit, FormsUnit, StdCtrlsUnit, ExtCtrlsUnit, ComCtrlsUnit, MenusUnit, ActnListUnit,
};

// Google Test calls SetUp before the first test and TearDown after the last one, and it deletes
// the registered object itself.
class TFrameworkEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // A test slot's display keeps the pointer wherever the program before left it, perhaps
        // over where this program's first control will be: start from the desktop's corner.
        SetCursorPos(0, 0);
        FUnits.Initialize();
    }
    void TearDown() override { FUnits.Finalize(); }

private:
    TUnitStartup FUnits{FrameworkUnits};
};

// Written by AnswerMessageBox and reset by the next TMessageBoxAnswerer, so two answerers alive
// together would share one count and one text.
int GBoxCount = 0;
String GBoxText;
UINT_PTR GBoxTimer = 0;

// #32770 is the system's window class for dialogs, so other visible dialogs of the thread match as
// well as message boxes. Returning FALSE stops the enumeration at the first match.
BOOL CALLBACK FindMessageBox(HWND wnd, LPARAM found)
{
    wchar_t name[32] = {};
    GetClassNameW(wnd, name, 32);
    if (std::wstring(name) == L"#32770" && IsWindowVisible(wnd)) {
        *reinterpret_cast<HWND*>(found) = wnd;
        return FALSE;
    }
    return TRUE;
}

// Appends the text of each static control with no separator, at most 1023 characters from each.
BOOL CALLBACK CollectText(HWND wnd, LPARAM text)
{
    wchar_t name[32] = {};
    GetClassNameW(wnd, name, 32);
    if (_wcsicmp(name, L"Static") == 0) {
        wchar_t buffer[1024] = {};
        GetWindowTextW(wnd, buffer, 1024);
        *reinterpret_cast<String*>(text) += FromWidePtr(buffer);
    }
    return TRUE;
}

// A nonzero GReleaseTimer tells AnswerMessageBox that a TReleaseInBox is alive; GReleasedBox is
// the last box it has dealt with.
UINT_PTR GReleaseTimer = 0;
HWND GReleasedBox = nullptr;

void CALLBACK AnswerMessageBox(HWND, UINT, UINT_PTR, DWORD)
{
    const HWND box = ShownMessageBox();
    // A box that takes a held button's release is answered only once the release was given to it,
    // on a later tick: answered first, the box would hand the release to the press it ended.
    if (!box || (GReleaseTimer && box != GReleasedBox))
        return;
    String text;
    EnumChildWindows(box, CollectText, reinterpret_cast<LPARAM>(&text));
    GBoxText = text;
    ++GBoxCount;
    // Posted, not sent, so this callback returns before the box starts to close. Posted messages
    // are fetched ahead of WM_TIMER, which keeps a later tick from counting the same box again.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

void CALLBACK ReleaseInMessageBox(HWND, UINT, UINT_PTR, DWORD)
{
    const HWND box = ShownMessageBox();
    if (!box || box == GReleasedBox)
        return;
    // Marked even when no button is held, since LetRealLeftButtonUp then does nothing and
    // AnswerMessageBox must still be allowed to go on.
    GReleasedBox = box;
    LetRealLeftButtonUp();
}

} // namespace

// Every GUI test program linking this file runs with the framework's units started.
[[maybe_unused]] ::testing::Environment* const FrameworkEnvironment =
    ::testing::AddGlobalTestEnvironment(new TFrameworkEnvironment);

// The condition is tested before the clock, so one that already holds returns true without
// handling a message. The unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0
// to 0x10 gives 32 ms. Time is checked between rounds only, so a handler that runs a modal loop
// can hold this past timeoutMs.
bool PumpUntil(const std::function<bool()>& condition, int timeoutMs)
{
    DWORD start = GetTickCount();
    while (!condition()) {
        if (static_cast<int>(GetTickCount() - start) > timeoutMs)
            return condition();
        Application->ProcessMessages();
        Sleep(1);
    }
    return true;
}

void PumpFor(int ms)
{
    PumpUntil([] { return false; }, ms);
}

HWND ShownMessageBox()
{
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindMessageBox, reinterpret_cast<LPARAM>(&box));
    return box;
}

bool ShowActive(TCustomForm* form)
{
    form->Show();
    HWND wnd = form->Handle();
    auto active = [wnd] { return GetForegroundWindow() == wnd && GetActiveWindow() == wnd; };
    // Each round waits up to a second for activation, then 300 ms more to see whether it lasts. If
    // either fails the form is brought forward again, so the worst case takes about four seconds.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (PumpUntil(active, 1000)) {
            PumpFor(300);
            if (active())
                return true;
        }
        SetForegroundWindow(wnd);
    }
    return active();
}

void ClickAt(TControl* control)
{
    auto* windowed = dynamic_cast<TWinControl*>(control);
    TWinControl* target = windowed ? windowed : control->Parent();
    // A windowless control has no client area of its own, so its centre is given in the parent's
    // coordinates: Left 10 and Width 40 make x 30.
    TPoint p = windowed ? Point(control->Width() / 2, control->Height() / 2)
                        : Point(control->Left() + control->Width() / 2, control->Top() + control->Height() / 2);
    HWND wnd = target->Handle();
    HWND top = GetAncestor(wnd, GA_ROOT);
    SendMessageW(wnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    LPARAM at = MAKELPARAM(p.X, p.Y);
    PostMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(wnd, WM_LBUTTONUP, 0, at);
    PumpFor(50);
}

namespace {

// The window the control is painted in, and the control's area there.
HWND WindowPaintingControl(TControl* control, RECT& area)
{
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        area = {0, 0, control->Width(), control->Height()};
        return windowed->Handle();
    }
    area = {control->Left(), control->Top(), control->Left() + control->Width(), control->Top() + control->Height()};
    return control->Parent()->Handle();
}

// The window whose painting ChangeRepaints watches, and whether it was painted meanwhile.
HWND RepaintWatchedWindow = nullptr;
bool RepaintWatchedWindowPainted = false;

// WH_CALLWNDPROC sees messages that are sent, which is how an immediate update delivers WM_PAINT.
// A WM_PAINT fetched from the queue does not pass here; ChangeRepaints finds that case through the
// update region.
LRESULT CALLBACK WatchRepaint(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == WM_PAINT && sent->hwnd == RepaintWatchedWindow)
        RepaintWatchedWindowPainted = true;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

int FontLineHeight(TFont* font)
{
    return FontLineHeight(*font);
}

bool ChangeRepaints(TControl* control, const std::function<void()>& change)
{
    RECT area, waiting, both;
    const HWND window = WindowPaintingControl(control, area);
    // Empties the update region first, so that whatever is waiting after the change was caused by
    // it.
    ValidateRect(window, nullptr);
    RepaintWatchedWindow = window;
    RepaintWatchedWindowPainted = false;
    // A control that paints at once (Repaint) leaves nothing waiting: its WM_PAINT is watched.
    struct TUnhook {
        HHOOK Hook;
        // The destructor removes the hook even when the change throws, for instance from a failed
        // assertion set to throw.
        ~TUnhook() { UnhookWindowsHookEx(Hook); }
    } unhook{SetWindowsHookExW(WH_CALLWNDPROC, &WatchRepaint, nullptr, GetCurrentThreadId())};
    change();
    // An immediate paint of the window counts whatever part it covered, while a waiting one must
    // overlap the control's area. FALSE leaves the background unerased, so the query itself draws
    // nothing.
    return RepaintWatchedWindowPainted ||
           (GetUpdateRect(window, &waiting, FALSE) && IntersectRect(&both, &area, &waiting));
}

void PointAt(TWinControl* control, TPoint point)
{
    const TPoint screen = control->ClientToScreen(point);
    SetCursorPos(screen.X, screen.Y);
}

void MouseAt(TWinControl* control, UINT message, TPoint point, WPARAM keys)
{
    PointAt(control, point);
    PostMessageW(control->Handle(), message, keys, MAKELPARAM(point.X, point.Y));
    PumpFor(30);
}

void PressKey(WORD virtualKey, bool shift)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    BYTE savedShift = keys[VK_SHIFT];
    if (shift) {
        // Posted keys do not alter the thread's key state, so Shift is set in its table by hand
        // (0x80 is the "down" bit). It has to stay set until the pump below has handled the keys,
        // and is restored afterwards.
        keys[VK_SHIFT] = 0x80;
        SetKeyboardState(keys);
    }
    HWND focus = GetFocus();
    UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    // Bits 0 to 15 of lParam hold the repeat count and bits 16 to 23 the scan code; a release also
    // sets bits 30 and 31. Enter, scan code 0x1C, gives 0x001C0001 down and 0xC01C0001 up.
    PostMessageW(focus, WM_KEYDOWN, virtualKey, static_cast<LPARAM>(1 | (scan << 16)));
    PostMessageW(focus, WM_KEYUP, virtualKey, static_cast<LPARAM>(1 | (scan << 16) | 0xC0000000u));
    PumpFor(50);
    if (shift) {
        keys[VK_SHIFT] = savedShift;
        SetKeyboardState(keys);
    }
}

void RealMoveTo(TPoint screen)
{
    // SetCursorPos fixes the position; the SendInput move that follows has a zero offset and only
    // makes the system deliver a mouse move there.
    SetCursorPos(screen.X, screen.Y);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &input, sizeof(input));
    PumpFor(50);
}

void RealPointTo(TControl* control) { RealPointTo(control, Point(control->Width() / 2, control->Height() / 2)); }

void RealPointTo(TControl* control, TPoint client) { RealMoveTo(control->ClientToScreen(client)); }

void RealLeftButton(bool down)
{
    SendRealLeftButton(down);
    PumpFor(50);
}

void RealReleaseIfHeld()
{
    // The top bit of the returned SHORT means the button is down now, which makes the value
    // negative.
    if (GetAsyncKeyState(VK_LBUTTON) < 0)
        RealLeftButton(false);
}

void SendRealLeftButton(bool down)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    SendInput(1, &input, sizeof(input));
}

void LetRealLeftButtonUp()
{
    if (GetAsyncKeyState(VK_LBUTTON) < 0)
        SendRealLeftButton(false);
}

void RealClickAt(TControl* control)
{
    RealPointTo(control);
    RealLeftButton(true);
    RealLeftButton(false);
}

// The system itself joins the clicks into a double click, so the second press must fall within its
// double-click time. The two pumps in between cost about 100 ms, and longer ones could split the
// pair.
void RealDoubleClickAt(TControl* control)
{
    RealClickAt(control);
    RealLeftButton(true);
    RealLeftButton(false);
}

void RealKeys(std::initializer_list<WORD> keys)
{
    SendRealKeys(keys);
    PumpFor(50);
}

void SendRealKeys(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        inputs.push_back(input);
    }
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = *key;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    // One call inserts the whole chord, so no other input can get in between: {VK_CONTROL, 'S'}
    // becomes four events, Ctrl down, S down, S up, Ctrl up.
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

TWinControl* FocusedControl()
{
    HWND focus = GetFocus();
    return focus ? TWinControl::FindControl(focus) : nullptr;
}

void QueueKeys(std::initializer_list<WORD> keys)
{
    for (WORD key : keys) {
        LPARAM data = static_cast<LPARAM>(1 | (MapVirtualKeyW(key, MAPVK_VK_TO_VSC) << 16));
        PostMessageW(PopupListWindow(), WM_KEYDOWN, key, data);
        PostMessageW(PopupListWindow(), WM_KEYUP, key, data | static_cast<LPARAM>(0xC0000000u));
    }
}

namespace {
void CALLBACK EndMenuNow(HWND, UINT, UINT_PTR, DWORD) { EndMenu(); }

std::function<void()> GMenuAction;
UINT_PTR GMenuActionTimer = 0;

void CALLBACK RunMenuActionWhenOpen(HWND, UINT, UINT_PTR, DWORD)
{
    if (!MenuOnScreen())
        return;
    // The timer is killed and the action moved out before it runs, so it runs once even if it
    // pumps messages, and it may set up another TWhenMenuOpens without having that overwritten
    // here.
    KillTimer(nullptr, GMenuActionTimer);
    GMenuActionTimer = 0;
    std::function<void()> action = std::move(GMenuAction);
    action();
}

// A named callback: a lambda does not convert to the system's calling convention in 32-bit builds.
BOOL CALLBACK CollectThreadMenu(HWND wnd, LPARAM windows)
{
    // #32768 is the system's window class for menus. EnumWindows walks the whole desktop, hence
    // the check that the window belongs to this thread.
    wchar_t name[16] = {};
    GetClassNameW(wnd, name, 16);
    if (IsWindowVisible(wnd) && std::wstring(name) == L"#32768" &&
        GetWindowThreadProcessId(wnd, nullptr) == GetCurrentThreadId())
        reinterpret_cast<std::vector<HWND>*>(windows)->push_back(wnd);
    return TRUE;
}
} // namespace

std::vector<HWND> OpenMenuWindows()
{
    std::vector<HWND> windows;
    EnumWindows(CollectThreadMenu, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

bool MenuOnScreen() { return !OpenMenuWindows().empty(); }

// A new object replaces an action still pending, and the destructor clears the shared variables
// whichever object set them, so keep one alive at a time.
TWhenMenuOpens::TWhenMenuOpens(std::function<void()> action)
{
    if (GMenuActionTimer)
        KillTimer(nullptr, GMenuActionTimer);
    GMenuAction = std::move(action);
    GMenuActionTimer = SetTimer(nullptr, 0, 10, RunMenuActionWhenOpen);
}

TWhenMenuOpens::~TWhenMenuOpens()
{
    if (GMenuActionTimer)
        KillTimer(nullptr, GMenuActionTimer);
    GMenuActionTimer = 0;
    GMenuAction = nullptr;
}

// The caller must keep the returned object until the menu has opened, because its destructor
// cancels the wait.
TWhenMenuOpens EndNextMenu()
{
    return TWhenMenuOpens([] { EndMenu(); });
}

RECT ShownMenuRect(const std::function<void()>& open)
{
    RECT shown{};
    bool seen = false;
    TWhenMenuOpens look([&] {
        if (const std::vector<HWND> menus = OpenMenuWindows(); !menus.empty())
            GetWindowRect(menus.front(), &shown);
        seen = true;
        EndMenu();
    });
    // open may block in the menu's loop until the action ends it, or return before the menu is up;
    // the pump covers the second case. If no menu appears within 3 seconds the rectangle stays all
    // zeros.
    open();
    PumpUntil([&] { return seen; }, 3000);
    return shown;
}

namespace {
void CALLBACK ChooseFirstItem(HWND wnd, UINT, UINT_PTR id, DWORD)
{
    // System timers repeat, so this one is killed first to queue the keys once.
    KillTimer(wnd, id);
    QueueKeys({VK_DOWN, VK_RETURN});
}
} // namespace

void ChooseFirstMenuItemLater() { SetTimer(PopupListWindow(), 77, 300, ChooseFirstItem); }

TMenuWatchdog::TMenuWatchdog() : FTimer(SetTimer(nullptr, 0, 5000, EndMenuNow)) {}

TMenuWatchdog::~TMenuWatchdog() { KillTimer(nullptr, FTimer); }

TOffscreenImage::TOffscreenImage(TWinControl* control)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = control->ClientWidth();
    // A negative height makes the bitmap top-down, with row 0 at the top.
    info.bmiHeader.biHeight = -control->ClientHeight();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    FDC = CreateCompatibleDC(nullptr);
    FBitmap = CreateDIBSection(FDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    FOld = SelectObject(FDC, FBitmap);
    control->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(FDC));
    control->PaintHandler(FDC);
}

TOffscreenImage::~TOffscreenImage()
{
    // A bitmap cannot be deleted while selected into a device context, so the old one goes back
    // first.
    SelectObject(FDC, FOld);
    DeleteObject(FBitmap);
    DeleteDC(FDC);
}

COLORREF TOffscreenImage::Pixel(int x, int y) const
{
    return GetPixel(FDC, x, y);
}

int InkRows(const TRect& area, const std::function<bool(int x, int y)>& inked)
{
    // The bounds start crossed over, so an area without ink gives a negative height that is
    // clamped to 0. Ink in rows 25 to 34 gives top 25 and bottom 35, thus 10; blank rows in
    // between count too.
    int top = area.Bottom, bottom = area.Top;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if (inked(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
                break;
            }
    return std::max(0, bottom - top);
}

int PlainTextInkHeight(const String& text, const String& face, int points, TFontStyles style)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf32bit);
    bitmap.SetSize(400, 200);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Brush()->SetColor(clWhite);
    canvas->FillRect(Rect(0, 0, 400, 200));
    canvas->Font()->SetName(face);
    canvas->Font()->SetSize(points);
    canvas->Font()->SetStyle(style);
    canvas->Font()->SetColor(clBlack);
    // With a clear brush the text draws no background box. Every pixel that is not pure white then
    // counts as ink, smoothed edges included, and text beyond the 400 by 200 bitmap is cut off.
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(20, 20, text);
    return InkRows(Rect(0, 0, 400, 200), [&](int x, int y) { return canvas->Pixels(x, y) != clWhite; });
}

TMessageBoxAnswerer::TMessageBoxAnswerer()
{
    GBoxCount = 0;
    GBoxText.clear();
    GBoxTimer = SetTimer(nullptr, 0, 100, AnswerMessageBox);
}

TMessageBoxAnswerer::~TMessageBoxAnswerer()
{
    KillTimer(nullptr, GBoxTimer);
}

TReleaseInBox::TReleaseInBox()
{
    GReleasedBox = nullptr;
    GReleaseTimer = SetTimer(nullptr, 0, 10, ReleaseInMessageBox);
}

TReleaseInBox::~TReleaseInBox()
{
    // Zeroing the variable matters as much as killing the timer: AnswerMessageBox would otherwise
    // keep waiting for a release that no longer comes.
    KillTimer(nullptr, std::exchange(GReleaseTimer, 0));
}

TTwoForms::TTwoForms() : Main(new TForm(nullptr)), Second(new TForm(nullptr))
{
    // Main spans x 40 to 300 and Second starts at 360, so neither covers the other and a click at
    // ButtonCentre cannot land on Second.
    Main->SetBounds(40, 40, 260, 160);
    Button = new TButton(Main);
    Button->SetParent(Main);
    Button->SetBounds(20, 20, 100, 30);
    Button->SetOnClick([this](TObject*) { ++Clicks; });
    Second->SetBounds(360, 40, 260, 160);
    Edit = new TEdit(Second);
    Edit->SetParent(Second);
    Main->Show();
    Second->Show();
}

TTwoForms::~TTwoForms()
{
    delete Second;
    delete Main;
}

TPoint TTwoForms::ButtonCentre() const
{
    return Button->ClientToScreen(Point(Button->Width() / 2, Button->Height() / 2));
}

namespace {
TBoxHoldProbe* GBoxHoldProbe = nullptr;
} // namespace

TBoxHoldProbe::TBoxHoldProbe(std::vector<HWND> watched, TPoint clickAt)
    : FWatched(std::move(watched)), FClickAt(clickAt)
{
    GBoxHoldProbe = this;
    FTimer = SetTimer(nullptr, 0, 20, Tick);
}

TBoxHoldProbe::~TBoxHoldProbe()
{
    KillTimer(nullptr, FTimer);
    GBoxHoldProbe = nullptr;
}

// Works in two steps on separate ticks: the first that finds a box records its state and sends the
// click, and a later one answers it. Ticks before the box appears do nothing.
void CALLBACK TBoxHoldProbe::Tick(HWND, UINT, UINT_PTR timer, DWORD)
{
    TBoxHoldProbe* self = GBoxHoldProbe;
    const HWND box = ShownMessageBox();
    if (!self || !box)
        return;
    if (!self->FSeen) {
        self->FSeen = true;
        self->FEnabled = static_cast<int>(std::ranges::count_if(self->FWatched, [](HWND w) { return IsWindowEnabled(w) != FALSE; }));
        self->FOwner = GetWindow(box, GW_OWNER);
        SetCursorPos(self->FClickAt.X, self->FClickAt.Y);
        SendRealLeftButton(true);
        SendRealLeftButton(false);
        return;
    }
    // The high word tells which of the asked kinds are in the queue now. While the click still
    // waits there the box must stay up, or the click would meet the forms after the box had
    // released them.
    if (HIWORD(GetQueueStatus(QS_MOUSEBUTTON)) != 0)
        return;
    KillTimer(nullptr, timer);
    self->FTimer = 0;
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

int TMessageBoxAnswerer::Count() const { return GBoxCount; }
String TMessageBoxAnswerer::LastText() const { return GBoxText; }

void SetFormTexts(std::map<String, std::string> texts)
{
    // The provider outlives this call and std::function needs a copyable callable, so the map is
    // held by a shared pointer that its copies have in common.
    auto shared = std::make_shared<std::map<String, std::string>>(std::move(texts));
    SetFormResourceProvider([shared](const String& className, TBytes& data) {
        auto it = shared->find(className);
        // The program's own forms stay readable for the tests that run after this one.
        if (it == shared->end())
            return FindFormResource(GetModuleHandleW(nullptr), className, data);
        data.assign(it->second.begin(), it->second.end());
        return true;
    });
}

std::string WrittenFormText(TComponent* root)
{
    TMemoryStream stream;
    WriteComponentToStream(stream, root);
    // Built from pointer and length, so zero bytes in the stream are kept and the text outlives
    // the stream.
    return std::string(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}
