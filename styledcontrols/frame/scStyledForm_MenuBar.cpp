// The menu bar a styled frame paints in place of the system's under a custom style: items laid out
// in rows, painted in the style, opened with the system's pop-up menu tracking; a message filter
// lets Left, Right and the mouse move between the open drop-downs.
#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>
#include <vssym32.h>

#include "Math.h"
#include "Monitors.h"
#include "PlatformFacts.h"
#include "SystemFunction.h"
#include "scStyledForm.h"

namespace {

using TD = TCustomStyleServices;
using TBar = TscFormStyleHook::TscMainMenuBarStyleHook;

bool IsNonClientPress(UINT message)
{
    return message == WM_NCLBUTTONDOWN || message == WM_NCRBUTTONDOWN || message == WM_NCMBUTTONDOWN;
}

// The bar whose drop-down is open: the filter hook's only way to it. Set only while the hook is in.
TBar* GTrackingBar = nullptr;
// The filter has not run since it was put in.
bool GFilterFirstRun = false;

// The window scales itself for each monitor, so the system does not stretch what it draws. Systems
// before Windows 10 (1607) have neither function: their windows are at most aware of the system's
// DPI, and the screen's font fits them.
bool PerMonitorAware(HWND wnd)
{
    using TGetWindowContext = DPI_AWARENESS_CONTEXT(WINAPI*)(HWND);
    using TGetAwareness = DPI_AWARENESS(WINAPI*)(DPI_AWARENESS_CONTEXT);
    static const auto windowContext = SystemFunction<TGetWindowContext>(L"user32.dll", "GetWindowDpiAwarenessContext");
    static const auto awareness = SystemFunction<TGetAwareness>(L"user32.dll", "GetAwarenessFromDpiAwarenessContext");
    return windowContext && awareness && awareness(windowContext(wnd)) == DPI_AWARENESS_PER_MONITOR_AWARE;
}

} // namespace

TBar::TscMainMenuBarStyleHook(TscFormStyleHook* formHook) : FFormHook(formHook) {}

TBar::~TscMainMenuBarStyleHook()
{
    if (GTrackingBar == this)
        GTrackingBar = nullptr;
}

TMainMenu* TBar::Menu() const { return FFormHook->Form()->Menu(); }

bool TBar::FormGone() const { return !FFormHook->Form(); }

std::vector<TMenuItem*> TBar::Items() const
{
    std::vector<TMenuItem*> items;
    if (TMainMenu* menu = Menu())
        for (TMenuItem* item : menu->MenuBarItems())
            if (item->Visible())
                items.push_back(item);
    return items;
}

int TBar::Dpi() const
{
    const HWND wnd = FFormHook->Handle();
    return PerMonitorAware(wnd) ? PlatformWindowDpi(wnd) : 0;
}

void TBar::PrepareFont(TCanvas* canvas) const
{
    TFont* font = canvas->Font();
    TFont* screenFont = Screen->MenuFont();
    font->Assign(screenFont);
    // The screen's font is made for the screen's DPI; a form on another monitor draws at its own.
    if (const int dpi = Dpi())
        font->SetHeight(MulDiv(font->Height(), dpi, screenFont->PixelsPerInch()));
}

int TBar::ItemWidth(TCanvas* canvas, TMenuItem* item) const
{
    const int width = canvas->TextWidth(StripHotkey(item->Caption()));
    TCustomImageList* images = Menu() ? Menu()->Images() : nullptr;
    if (images && IsImageIndexValid(images, item->ImageIndex()))
        return width + images->Width() + 20;
    return width + 14;
}

int TBar::RowHeight() const
{
    const int dpi = Dpi();
    return dpi ? PlatformSystemMetricForDpi(SM_CYMENU, dpi) : ::GetSystemMetrics(SM_CYMENU);
}

TCustomForm* TBar::MDIChild() const
{
    if (!FShowMDIButtons)
        return nullptr;
    TCustomForm* child = FFormHook->Form()->ActiveMDIChild();
    return child && child->HandleAllocated() ? child : nullptr;
}

TscMenuRows TBar::Layout(TCanvas* canvas, int width) const
{
    std::vector<int> widths;
    for (TMenuItem* item : Items())
        widths.push_back(ItemWidth(canvas, item));
    // A maximised child's icon stands at the first row's left, its three buttons at the right end
    // of the last row; right to left the items run from the buttons, which stand in the first row.
    TCustomForm* child = MDIChild();
    const int icon = child && child->BorderIcons().Contains(biSystemMenu) ? RowHeight() : 0;
    const int buttons = FShowMDIButtons ? 3 * RowHeight() : 0;
    if (FFormHook->Form()->UseRightToLeftAlignment())
        return scLayoutMenuRows(widths, width, RowHeight(), {.FirstRowStart = buttons, .FirstRowEnd = icon});
    return scLayoutMenuRows(widths, width, RowHeight(), {.FirstRowStart = icon, .LastRowEnd = buttons});
}

void TBar::SetShowMDIButtons(bool value)
{
    if (FShowMDIButtons == value)
        return;
    FShowMDIButtons = value;
    FHotMDIButton = FPressedMDIButton = -1;
    FMDIButtons = {};
    // The bar's height may change with the buttons' row.
    if (HWND wnd = FFormHook->Handle())
        SetWindowPos(wnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    Invalidate();
}

TRect TBar::MDIChildIconRect() const
{
    TCustomForm* child = MDIChild();
    if (!child || !child->BorderIcons().Contains(biSystemMenu))
        return {};
    return Rect(0, 0, RowHeight(), RowHeight());
}

int TBar::MDIButtonAt(int x, int y) const
{
    if (!FShowMDIButtons)
        return -1;
    for (int kind = 0; kind < 3; ++kind)
        if (FMDIButtons[static_cast<size_t>(kind)].Contains({x, y}))
            return kind;
    return -1;
}

void TBar::PaintMDIButtons(HDC dc, TCustomStyleServices* style)
{
    TCustomForm* child = MDIChild();
    if (!child)
        return;
    if (!MDIChildIconRect().IsEmpty()) {
        HICON icon = reinterpret_cast<HICON>(SendMessageW(child->Handle(), WM_GETICON, ICON_SMALL2, 0));
        if (!icon)
            icon = reinterpret_cast<HICON>(GetClassLongPtrW(child->Handle(), GCLP_HICONSM));
        if (!icon)
            icon = LoadIconW(nullptr, IDI_APPLICATION);
        const int size = std::min(16, RowHeight() - 4);
        DrawIconEx(dc, 2, 2, icon, size, size, 0, nullptr, DI_NORMAL);
    }
    // Close, restore and minimise from the bar's right end, in its last row (its first, right to
    // left), whichever way the form reads: the child's icon keeps the left.
    const int row = RowHeight(), width = FBoundsRect.Width();
    const int top = FFormHook->Form()->UseRightToLeftAlignment() ? 0 : FBoundsRect.Height() - row;
    constexpr TThemedWindow normal[3] = {twCloseButtonNormal, twRestoreButtonNormal, twMinButtonNormal};
    for (int kind = 0; kind < 3; ++kind) {
        const int offset = (kind + 1) * row;
        const TRect r = Rect(width - offset, top, width - offset + row, top + row);
        FMDIButtons[static_cast<size_t>(kind)] = r;
        int state = 0;
        if (kind == FPressedMDIButton && kind == FHotMDIButton)
            state = 2;
        else if (kind == FHotMDIButton)
            state = 1;
        style->DrawElement(dc, TD::GetElementDetails(static_cast<TThemedWindow>(normal[kind] + state)), r);
    }
}

int TBar::GetMenuHeight(int width)
{
    auto bitmap = MakeBitmap32(1, 1);
    PrepareFont(bitmap->Canvas());
    return Layout(bitmap->Canvas(), width).Rows * RowHeight();
}

void TBar::SetBoundsRect(const TRect& value) { FBoundsRect = value; }

void TBar::LayoutItems(TCanvas* canvas)
{
    const std::vector<TMenuItem*> items = Items();
    const TscMenuRows rows = Layout(canvas, FBoundsRect.Width());
    const bool rightToLeft = FFormHook->Form()->UseRightToLeftAlignment();
    std::vector<TRect> rects = rows.Items;
    if (!rightToLeft && !rects.empty()) {
        // Marked items go to the far end of the last row, short of the MDI buttons standing there.
        std::vector<bool> marked;
        for (TMenuItem* item : items)
            marked.push_back(item->RightJustify());
        const bool buttonsInRow = FShowMDIButtons && rects.back().Bottom == rows.Rows * RowHeight();
        scJustifyMenuItemsRight(rects, marked, FBoundsRect.Width() - (buttonsInRow ? 3 * RowHeight() : 0));
    }
    FItems.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        TRect r = rects[i];
        if (rightToLeft)
            r = Rect(FBoundsRect.Width() - r.Right, r.Top, FBoundsRect.Width() - r.Left, r.Bottom);
        FItems.push_back({r, items[i]});
    }
}

TSize TBar::MeasureDropDown(TMenuItem* item) const
{
    auto bitmap = MakeBitmap32(1, 1);
    TCanvas* canvas = bitmap->Canvas();
    PrepareFont(canvas);
    TSize size{0, 2 * ::GetSystemMetrics(SM_CYFIXEDFRAME)};
    for (int i = 0; i < item->Count(); ++i) {
        TMenuItem* entry = item->Items(i);
        if (!entry->Visible())
            continue;
        int width = 0, height = 0;
        entry->MeasureItem(canvas, width, height);
        size.cx = std::max(size.cx, width);
        size.cy += height;
    }
    size.cx += 25;
    return size;
}

void TBar::Paint(TCanvas* canvas)
{
    TCustomStyleServices* style = FFormHook->StyleServices();
    if (FBoundsRect.IsEmpty() || !Menu() || !style->Available())
        return;
    auto bitmap = MakeBitmap32(FBoundsRect.Width(), FBoundsRect.Height());
    TCanvas* c = bitmap->Canvas();
    HDC dc = c->Handle();
    PrepareFont(c);
    LayoutItems(c);
    const bool active = FFormHook->FFormActive;
    style->DrawElement(dc, TD::GetElementDetails(active ? tmMenuBarBackgroundActive : tmMenuBarBackgroundInactive),
                       Rect(0, 0, FBoundsRect.Width(), FBoundsRect.Height()));
    TCustomImageList* images = Menu()->Images();
    const bool rightToLeft = FFormHook->Form()->UseRightToLeftReading();
    for (int i = 0; i < static_cast<int>(FItems.size()); ++i) {
        const TRect& r = FItems[i].Rect;
        TMenuItem* item = FItems[i].Item;
        if (item->OnAdvancedDrawItem() || item->OnDrawItem()) {
            // The program draws the item itself.
            TOwnerDrawState drawState;
            if (i == FActiveItem)
                drawState.Include(odSelected);
            if (!item->Enabled())
                drawState.Include(odDisabled);
            if (!FEnterWithKeyboard)
                drawState.Include(odNoAccel);
            item->AdvancedDrawItem(c, r, drawState, true);
            // The handler may have changed the font; the items after it were measured in the menu's.
            PrepareFont(c);
            continue;
        }
        TThemedMenu state = tmMenuBarItemNormal;
        if (!item->Enabled())
            state = tmMenuBarItemDisabled;
        else if (i == FActiveItem && FMenuPush)
            state = tmMenuBarItemPushed;
        else if (i == FActiveItem)
            state = tmMenuBarItemHot;
        const TThemedElementDetails details = TD::GetElementDetails(state);
        style->DrawElement(dc, details, r);
        TRect textRect = r;
        if (images && IsImageIndexValid(images, item->ImageIndex())) {
            const int y = r.Top + (r.Height() - images->Height()) / 2;
            if (rightToLeft) {
                images->Draw(c, r.Right - 5 - images->Width(), y, item->ImageIndex(), item->Enabled());
                textRect.Right -= 5 + images->Width() + 3;
            } else {
                images->Draw(c, r.Left + 5, y, item->ImageIndex(), item->Enabled());
                textRect.Left += 5 + images->Width() + 3;
            }
        }
        // Accelerators are underlined only when the bar was entered by keyboard; the text goes
        // without its prefixes otherwise (not every text painter honours a hidden prefix).
        TTextFormat flags{tfCenter, tfSingleLine, tfVerticalCenter};
        if (!FEnterWithKeyboard)
            flags.Include(tfNoPrefix);
        if (rightToLeft)
            flags.Include(tfRtlReading);
        style->DrawText(dc, details, FEnterWithKeyboard ? item->Caption() : StripHotkey(item->Caption()), textRect,
                        flags);
    }
    PaintMDIButtons(dc, style);
    BitBlt(canvas->Handle(), FBoundsRect.Left, FBoundsRect.Top, FBoundsRect.Width(), FBoundsRect.Height(), dc, 0, 0,
           SRCCOPY);
}

TPoint TBar::BarPoint(TPoint screen) const
{
    RECT window;
    GetWindowRect(FFormHook->Handle(), &window);
    return Point(screen.X - window.left - FBoundsRect.Left, screen.Y - window.top - FBoundsRect.Top);
}

int TBar::ItemAt(TPoint p) const { return ItemAt(p.X, p.Y); }

int TBar::ItemAt(int x, int y) const
{
    for (int i = 0; i < static_cast<int>(FItems.size()); ++i)
        if (FItems[i].Rect.Contains({x, y}))
            return i;
    return -1;
}

void TBar::SetActiveItem(int index)
{
    if (index == FActiveItem)
        return;
    FOldActiveItem = FActiveItem;
    FActiveItem = index;
    Invalidate();
}

void TBar::Invalidate()
{
    if (HWND wnd = FFormHook->Handle())
        SendMessageW(wnd, WM_NCPAINT, 1, 0);
}

void TBar::MouseMove(int x, int y) { TrackPointer(x, y, false); }

void TBar::TrackPointer(int x, int y, bool anyItemSwitches)
{
    FMouseInMainMenu = x >= 0 && y >= 0;
    if (const int hot = FMenuPush ? -1 : MDIButtonAt(x, y); hot != FHotMDIButton) {
        FHotMDIButton = hot;
        Invalidate();
    }
    const int index = ItemAt(x, y);
    if (FMenuPush) {
        // While a drop-down is open only another item under the mouse moves the highlight.
        if (index != -1 && index != FActiveItem && (anyItemSwitches || FItems[index].Item->Count() > 0)) {
            FMustActivateMenuItem = true;
            FNextItem = index;
            EndMenu();
        }
        return;
    }
    SetActiveItem(index);
}

void TBar::MouseDown(int x, int y)
{
    if (const int button = MDIButtonAt(x, y); button != -1) {
        FPressedMDIButton = FHotMDIButton = button;
        Invalidate();
        return;
    }
    if (MDIChildIconRect().Contains({x, y})) {
        TrackMDIChildSystemMenu();
        return;
    }
    const int index = ItemAt(x, y);
    if (index == -1)
        return;
    SetActiveItem(index);
    if (FItems[index].Item->Count() > 0)
        TrackActiveItem();
}

void TBar::MouseUp(int x, int y)
{
    if (FPressedMDIButton != -1) {
        const int pressed = FPressedMDIButton;
        FPressedMDIButton = -1;
        Invalidate();
        TCustomForm* child = MDIChild();
        if (child && MDIButtonAt(x, y) == pressed) {
            constexpr WPARAM commands[3] = {SC_CLOSE, SC_RESTORE, SC_MINIMIZE};
            SendMessageW(child->Handle(), WM_SYSCOMMAND, commands[pressed], 0);
        }
        return;
    }
    const int index = ItemAt(x, y);
    if (index == -1 || FItems[index].Item->Count() > 0 || !FItems[index].Item->Enabled())
        return;
    TMenuItem* item = FItems[index].Item;
    SetActiveItem(-1);
    item->Click();
}

namespace {

// The enabled item whose accelerator (the letter after its first single '&') is the character; -1
// when none.
int AcceleratorItem(const std::vector<TMenuItem*>& items, Char key)
{
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const TMenuItem* item = items[static_cast<size_t>(i)];
        if (item->Enabled() && IsAccel(key, item->Caption()))
            return i;
    }
    return -1;
}

} // namespace

void TBar::RunItem(int index)
{
    if (index < 0 || index >= static_cast<int>(FItems.size()))
        return;
    SetActiveItem(index);
    if (FItems[static_cast<size_t>(index)].Item->Count() > 0) {
        TrackActiveItem();
        return;
    }
    TMenuItem* item = FItems[static_cast<size_t>(index)].Item;
    LeaveMenu();
    item->Click();
}

bool TBar::CheckHotKeyItem(Char key)
{
    std::vector<TMenuItem*> items;
    for (const TBarItem& item : FItems)
        items.push_back(item.Item);
    const int index = AcceleratorItem(items, key);
    if (index == -1)
        return false;
    FEnterWithKeyboard = true;
    FMenuActive = true;
    RunItem(index);
    if (!FInMenuLoop)
        LeaveMenu();
    return true;
}

void TBar::EndMenuLoop()
{
    if (FMenuActive || FInMenuLoop)
        LeaveMenu();
}

void TBar::LeaveMenu()
{
    FMenuActive = false;
    FSysMenuActive = FMDIChildSysMenuActive = false;
    FEnterWithKeyboard = false;
    SetActiveItem(-1);
    Invalidate();
}

bool TBar::HasSystemMenu() const { return FFormHook->Form()->BorderIcons().Contains(biSystemMenu); }

void TBar::MoveHighlight(bool forward)
{
    const int count = static_cast<int>(FItems.size());
    if (count == 0)
        return;
    // The row as a ring: after the last item the form's system menu, then a maximised child's
    // (whose icon leads the row), then the first item again.
    const int sysMenu = count, childSysMenu = count + 1;
    std::vector<int> ring(static_cast<size_t>(count));
    std::iota(ring.begin(), ring.end(), 0);
    if (HasSystemMenu())
        ring.push_back(sysMenu);
    if (!MDIChildIconRect().IsEmpty())
        ring.push_back(childSysMenu);
    const int current = FSysMenuActive ? sysMenu : FMDIChildSysMenuActive ? childSysMenu : FActiveItem;
    const auto found = std::find(ring.begin(), ring.end(), current);
    const size_t size = ring.size();
    size_t at = found != ring.end() ? static_cast<size_t>(found - ring.begin()) : forward ? size - 1 : 0;
    at = (at + (forward ? 1 : size - 1)) % size;
    FSysMenuActive = ring[at] == sysMenu;
    FMDIChildSysMenuActive = ring[at] == childSysMenu;
    SetActiveItem(ring[at] < count ? ring[at] : -1);
    Invalidate();
}

void TBar::MenuEnter()
{
    if (FItems.empty() || FInMenuLoop)
        return;
    FEnterWithKeyboard = true;
    FMenuActive = true;
    FSysMenuActive = false;
    SetActiveItem(0);
    ProcessMenuLoop();
}

void TBar::ProcessMenuLoop()
{
    FInMenuLoop = true;
    HWND wnd = FFormHook->Handle();
    // A release of the form frees the bar with it: it waits until the loop is done.
    std::optional<MSG> release;
    // An item run from the loop may raise: the loop ends all the same.
    try {
        RunMenuLoop(wnd, release);
    } catch (...) {
        FinishMenuLoop(wnd, release);
        throw;
    }
    FinishMenuLoop(wnd, release);
}

void TBar::RunMenuLoop(HWND wnd, std::optional<MSG>& release)
{
    const bool rightToLeft = FFormHook->Form()->UseRightToLeftAlignment();
    MSG msg;
    while (FMenuActive && !FormGone()) {
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            WaitMessage();
            continue;
        }
        switch (msg.message) {
        case WM_QUIT:
            PostQuitMessage(static_cast<int>(msg.wParam));
            FMenuActive = false;
            continue;
        case WM_ACTIVATE: case WM_ACTIVATEAPP: case WM_SETFOCUS: case WM_KILLFOCUS: case WM_CLOSE:
        case WM_CANCELMODE: case WM_NCACTIVATE: case CM_RELEASE:
        case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN: case WM_LBUTTONUP: case WM_RBUTTONUP:
        case WM_MBUTTONUP: case WM_NCLBUTTONDOWN: case WM_NCRBUTTONDOWN: case WM_NCMBUTTONDOWN:
            // Anything else the person does ends the bar's loop and then happens as usual.
            LeaveMenu();
            if (msg.message == CM_RELEASE) {
                release = msg;
                continue;
            }
            // A press on a bar item only ends the loop, as a press on a lit native bar does.
            if (IsNonClientPress(msg.message) && msg.hwnd == wnd &&
                ItemAt(BarPoint(TWMMouse(TMessage{msg.message, msg.wParam, msg.lParam, 0}).Pos())) != -1)
                continue;
            break;
        case WM_SYSKEYDOWN:
            if (msg.wParam == VK_MENU || msg.wParam == VK_F10) {
                LeaveMenu();
                continue;
            }
            break;
        case WM_MOUSEMOVE: case WM_NCMOUSEMOVE:
            continue;
        case WM_KEYDOWN: {
            WPARAM key = msg.wParam;
            if (rightToLeft && (key == VK_LEFT || key == VK_RIGHT))
                key = key == VK_LEFT ? VK_RIGHT : VK_LEFT;
            if (key == VK_LEFT || key == VK_RIGHT) {
                MoveHighlight(key == VK_RIGHT);
            } else if (key == VK_RETURN || key == VK_DOWN || key == VK_UP) {
                if (FSysMenuActive || FMDIChildSysMenuActive)
                    TrackActiveItem();
                else
                    RunItem(FActiveItem);
            } else if (key == VK_ESCAPE) {
                LeaveMenu();
            } else {
                // A letter: its character comes next and picks the item with that accelerator.
                TranslateMessage(&msg);
            }
            continue;
        }
        case WM_CHAR: case WM_SYSCHAR: {
            std::vector<TMenuItem*> items;
            for (const TBarItem& item : FItems)
                items.push_back(item.Item);
            if (const int index = AcceleratorItem(items, static_cast<Char>(msg.wParam)); index != -1)
                RunItem(index);
            else
                MessageBeep(0);
            continue;
        }
        default:
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void TBar::FinishMenuLoop(HWND wnd, const std::optional<MSG>& release)
{
    FInMenuLoop = false;
    if (IsWindow(wnd))
        LeaveMenu();
    if (release)
        PostMessageW(release->hwnd, release->message, release->wParam, release->lParam);
}

namespace {

LRESULT CALLBACK MenuFilterProc(int code, WPARAM wParam, LPARAM lParam)
{
    TBar* bar = GTrackingBar;
    if (!bar)
        return 0;
    if (const LRESULT next = CallNextHookEx(nullptr, code, wParam, lParam))
        return next;
    // A drop-down opened by a press still held would otherwise wait for a second press.
    if (std::exchange(GFilterFirstRun, false) && (GetKeyState(VK_LBUTTON) & 0x8000))
        PostMessageW(HookMessage(lParam).hwnd, MN_SCTAKEPRESS, 0, 0);
    if (code != MSGF_MENU)
        return 0;
    return bar->FilterMessage(HookMessage(lParam)) ? 1 : 0;
}

} // namespace

void TBar::MenuSelect(WPARAM wParam, LPARAM lParam)
{
    const TWMMenuSelect select(wParam, lParam);
    FLastItemHasSubMenu = (select.MenuFlag & MF_POPUP) != 0;
    FSelectedInTopLevel = select.Menu == FTrackedMenu;
}

bool TBar::FilterMessage(const MSG& msg)
{
    // The form went while its drop-down was open: the drop-down goes too.
    if (FormGone()) {
        EndMenu();
        return false;
    }
    if ((msg.message == WM_SYSKEYDOWN || msg.message == WM_KEYDOWN) && msg.wParam == VK_MENU) {
        // Alt gives up a pending switch and leaves the bar altogether.
        FMustActivateMenuItem = FMustActivateSysMenu = FMustActivateMDIChildSysMenu = false;
        LeaveMenu();
        EndMenu();
        return true;
    }
    switch (msg.message) {
    case WM_KEYDOWN: case WM_KEYUP: case WM_CHAR: case WM_SYSKEYDOWN: case WM_SYSKEYUP:
        // Keys typed ahead while the drop-down closes for a switch belong to the next one.
        if (SwitchPending()) {
            PostMessageW(msg.hwnd, msg.message, msg.wParam, msg.lParam);
            return true;
        }
        break;
    default:
        break;
    }
    switch (msg.message) {
    case WM_KEYDOWN: {
        WPARAM key = msg.wParam;
        if (FFormHook->Form()->UseRightToLeftAlignment() && (key == VK_LEFT || key == VK_RIGHT))
            key = key == VK_LEFT ? VK_RIGHT : VK_LEFT;
        // Right on an entry without a submenu and Left in the drop-down's first level move on to
        // the neighbour around the row; the drop-down closes and the neighbour opens.
        const bool right = key == VK_RIGHT && !FLastItemHasSubMenu;
        const bool left = key == VK_LEFT && FSelectedInTopLevel;
        if (!right && !left)
            return false;
        MoveHighlight(right);
        FMustActivateSysMenu = FSysMenuActive;
        FMustActivateMDIChildSysMenu = FMDIChildSysMenuActive;
        FMustActivateMenuItem = !FSysMenuActive && !FMDIChildSysMenuActive;
        FNextItem = FActiveItem;
        EndMenu();
        return true;
    }
    case WM_MOUSEMOVE: {
        // A move where the pointer already was is none (the system sends such as a drop-down opens).
        const TPoint p = Point(msg.pt.x, msg.pt.y);
        if (FSystemMenuTracking || SwitchPending() || p == FOldCursorPos)
            return false;
        FOldCursorPos = p;
        // The pop-up's own window takes the mouse; over the bar any other item switches.
        const TPoint at = BarPoint(p);
        TrackPointer(at.X, at.Y, true);
        return false;
    }
    default:
        return false;
    }
}

UINT TBar::TrackMenu(HMENU menu, int x, int y, UINT flags)
{
    HWND wnd = FFormHook->Handle();
    FTrackedMenu = menu;
    FLastItemHasSubMenu = false;
    FSelectedInTopLevel = true;
    FMustActivateMenuItem = FMustActivateSysMenu = FMustActivateMDIChildSysMenu = false;
    GTrackingBar = this;
    GFilterFirstRun = true;
    // A pointer resting where it was as the drop-down opens switches nothing until it moves.
    POINT resting;
    if (GetCursorPos(&resting))
        FOldCursorPos = Point(resting.x, resting.y);
    HHOOK hook = SetWindowsHookExW(WH_MSGFILTER, &MenuFilterProc, nullptr, GetCurrentThreadId());
    const UINT command = static_cast<UINT>(TrackPopupMenu(menu, flags | TPM_RETURNCMD, x, y, 0, wnd, nullptr));
    if (hook)
        UnhookWindowsHookEx(hook);
    GTrackingBar = nullptr;
    return command;
}

bool TBar::SwitchPending() const
{
    return FMustActivateMenuItem || FMustActivateSysMenu || FMustActivateMDIChildSysMenu;
}

void TBar::TrackSystemMenu()
{
    FMDIChildSysMenuActive = false;
    FSysMenuActive = true;
    SetActiveItem(-1);
    TrackActiveItem();
}

void TBar::TrackActiveItem()
{
    HWND wnd = FFormHook->Handle();
    const bool rightToLeft = FFormHook->Form()->UseRightToLeftAlignment();
    for (;;) {
        RECT window;
        GetWindowRect(wnd, &window);
        UINT command = 0;
        if (FMDIChildSysMenuActive || FSysMenuActive) {
            // A maximised child's system menu below its icon; the form's at the bar's corner,
            // moved onto the window's monitor when the corner lies off it.
            TCustomForm* child = FMDIChildSysMenuActive ? MDIChild() : nullptr;
            if (FMDIChildSysMenuActive ? !child : !HasSystemMenu())
                break;
            const HWND target = child ? child->Handle() : wnd;
            TPoint at;
            if (child) {
                at = MDIChildSystemMenuPoint();
            } else {
                at = scPointOnMonitor(Point(window.left + FBoundsRect.Left, window.top + FBoundsRect.Top),
                                      MonitorAreaOf(wnd).Bounds);
            }
            FSystemMenuTracking = true;
            Invalidate();
            command = TrackMenu(GetSystemMenu(target, FALSE), at.X, at.Y, TPM_TOPALIGN | TPM_LEFTALIGN);
            FSystemMenuTracking = false;
            if (FormGone())
                return;
            if (command) {
                LeaveMenu();
                if (IsWindow(target))
                    SendMessageW(target, WM_SYSCOMMAND, command, 0);
                return;
            }
        } else {
            if (FActiveItem < 0 || FActiveItem >= static_cast<int>(FItems.size()))
                break;
            TMenuItem* item = FItems[static_cast<size_t>(FActiveItem)].Item;
            if (item->Count() == 0 || !item->Enabled())
                break;
            FMenuPush = true;
            Invalidate();
            const TRect& bar = FItems[static_cast<size_t>(FActiveItem)].Rect;
            const int dx = window.left + FBoundsRect.Left, dy = window.top + FBoundsRect.Top;
            const TRect r = Rect(bar.Left + dx, bar.Top + dy, bar.Right + dx, bar.Bottom + dy);
            // Below the item; above or beside it where the work area ends, on the item's monitor.
            const TMonitorArea monitor = MonitorAreaAt(r);
            const TscMenuDropDownPlace place =
                scPlaceMenuDropDown(r, MeasureDropDown(item), monitor.Work, monitor.Bounds, rightToLeft);
            // Mirrored, the drop-down reads right to left without its items' right order.
            if (TMenu* owner = item->GetParentMenu())
                owner->SetDropDownsMirrored(rightToLeft);
            // A right-to-left layout mirrors the alignment too: left-aligned, the menu ends at the point.
            command = TrackMenu(item->Handle(), place.At.X, place.At.Y,
                                (place.Above ? TPM_BOTTOMALIGN : TPM_TOPALIGN) | TPM_LEFTALIGN |
                                    (rightToLeft ? TPM_LAYOUTRTL : 0));
            FMenuPush = false;
            if (FormGone())
                return;
            if (command) {
                LeaveMenu();
                if (!Menu() || !Menu()->DispatchCommand(command))
                    PostMessageW(wnd, WM_COMMAND, command, 0);
                return;
            }
        }
        if (FMustActivateSysMenu || FMustActivateMDIChildSysMenu) {
            FSysMenuActive = FMustActivateSysMenu;
            FMDIChildSysMenuActive = FMustActivateMDIChildSysMenu;
            SetActiveItem(-1);
            continue;
        }
        if (FMustActivateMenuItem) {
            FSysMenuActive = FMDIChildSysMenuActive = false;
            SetActiveItem(FNextItem);
            continue;
        }
        break;
    }
    FMenuPush = false;
    FSysMenuActive = FMDIChildSysMenuActive = false;
    // Closed without a command: entered by keyboard the bar stays in its loop with the item
    // highlighted; by mouse the highlight follows the pointer.
    if (FInMenuLoop)
        return;
    POINT c;
    GetCursorPos(&c);
    SetActiveItem(ItemAt(BarPoint(Point(c.x, c.y))));
    Invalidate();
}

void TBar::TrackMDIChildSystemMenu()
{
    TCustomForm* child = MDIChild();
    if (!child)
        return;
    // Opened like the others, so that Left and Right move on from it.
    FSysMenuActive = false;
    FMDIChildSysMenuActive = true;
    SetActiveItem(-1);
    TrackActiveItem();
}

TPoint TBar::MDIChildSystemMenuPoint() const
{
    RECT window;
    GetWindowRect(FFormHook->Handle(), &window);
    const TRect icon = MDIChildIconRect();
    return Point(window.left + FBoundsRect.Left + icon.Left, window.top + FBoundsRect.Top + icon.Bottom);
}
