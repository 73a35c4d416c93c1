// The menu bar a styled frame paints under a custom style (the test style): its rows, its items'
// states (a right-justified one at the far end), and its drop-downs driven by posted mouse and
// key messages, placed above their item where the screen ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FormTestSupport.h"
#include "GuiTestSupport.h"
#include "MenuWaits.h"
#include "StdCtrls.h"
#include "Timers.h"
#include "scStyledForm.h"

namespace {

using TD = TCustomStyleServices;

TMenuItem* AddItem(TMenuItem* parent, const String& caption, int* clicks = nullptr)
{
    auto* item = new TMenuItem(parent);
    item->SetCaption(caption);
    if (clicks)
        item->SetOnClick([clicks](TObject*) { ++*clicks; });
    parent->Add(item);
    return item;
}

struct TMenuForm {
    TMenuForm()
    {
        Form = new TForm(nullptr);
        Styled = new TscStyledForm(Form);
        Form->SetBounds(120, 120, 420, 240);
        Menu = new TMainMenu(Form);
        TMenuItem* file = AddItem(Menu->Items(), u"&File");
        AddItem(file, u"&Open", &Opened);
        AddItem(file, u"E&xit");
        TMenuItem* edit = AddItem(Menu->Items(), u"&Edit");
        AddItem(edit, u"&Copy");
        AddItem(Menu->Items(), u"&Help", &Helped);
        Form->SetMenu(Menu);
    }
    ~TMenuForm() { delete Form; }
    TMenuForm(const TMenuForm&) = delete;
    TMenuForm& operator=(const TMenuForm&) = delete;

    TscFormStyleHook* Hook() { return dynamic_cast<TscFormStyleHook*>(Form->StyleHook()); }
    TscFormStyleHook::TscMainMenuBarStyleHook* Bar() { return Hook()->MainMenuBarHook(); }
    // The centre of a bar item in window coordinates.
    TPoint ItemCentre(int index)
    {
        const TRect r = Bar()->ItemRect(index), bar = Bar()->BoundsRect();
        return {bar.Left + (r.Left + r.Right) / 2, bar.Top + (r.Top + r.Bottom) / 2};
    }
    // The frame with its bar, painted into a bitmap of the window's size.
    std::unique_ptr<TBitmap> PaintFrame()
    {
        auto bitmap = MakeBitmap32(420, 240);
        struct TPaintAccess : TscFormStyleHook {
            using TscFormStyleHook::PaintNC;
        };
        (Hook()->*(&TPaintAccess::PaintNC))(bitmap->Canvas());
        return bitmap;
    }
    int ClientTop()
    {
        POINT origin{0, 0};
        ClientToScreen(Form->Handle(), &origin);
        RECT window;
        GetWindowRect(Form->Handle(), &window);
        return origin.y - window.top;
    }

    TInjectedPlatformFacts NoThemes{{.ThemesActive = false}};
    TActiveTestStyle Style;
    TForm* Form;
    TscStyledForm* Styled;
    TMainMenu* Menu;
    int Opened = 0, Helped = 0;
};

// One form with a menu serves the tests (destroying a shown window is slow).
class MenuBarTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Shared = new TMenuForm; }
    static void TearDownTestSuite() { delete Shared; }
    // Whatever an earlier test left (a failed one too), each starts from the same form and bar.
    void SetUp() override
    {
        TMenuItem* items = Shared->Menu->Items();
        for (int i = 0; i < items->Count(); ++i)
            items->Items(i)->SetRightJustify(false);
        Shared->Opened = Shared->Helped = 0;
        Shared->Form->SetBounds(120, 120, 420, 240);
        if (GetForegroundWindow() != Shared->Form->Handle()) {
            ASSERT_TRUE(ShowActive(Shared->Form));
        }
        // A drop-down closed without a command leaves its item lit under the pointer, and so does
        // a pointer left on an item; only the pointer moving on, off the items, puts it out.
        if (Shared->Bar()->ActiveItem() != -1) {
            const TRect bar = Shared->Bar()->BoundsRect();
            PostNCMouse(Shared->Form->Handle(), WM_NCMOUSEMOVE, HTMENU, bar.Right - 2, bar.Top + 2);
            ASSERT_EQ(Shared->Bar()->ActiveItem(), -1);
        }
    }
    static TMenuForm* Shared;
};

TMenuForm* MenuBarTest::Shared = nullptr;

TEST_F(MenuBarTest, TheBarTakesRowsBelowTheCaptionAndIsDrawnInTheStyle)
{
    TMenuForm& f = *Shared;
    ASSERT_NE(f.Bar(), nullptr);
    EXPECT_EQ(GetMenu(f.Form->Handle()), nullptr); // the system's own bar is off
    const int row = GetSystemMetrics(SM_CYMENU);
    EXPECT_EQ(f.ClientTop(), 30 + row);
    EXPECT_EQ(f.Bar()->ItemCount(), 3);
    const TPoint file = f.ItemCentre(0);
    EXPECT_EQ(HitCode(f.Form->Handle(), file.X, file.Y), HTMENU);

    auto picture = [&](TPoint p) {
        auto bitmap = f.PaintFrame();
        return COLORREF(ColorToRGB(PixelAt(bitmap.get(), p.X, f.Bar()->BoundsRect().Top + 1)));
    };
    EXPECT_EQ(picture(file), f.Style->ElementColor(TD::GetElementDetails(tmMenuBarItemNormal)));
    PostNCMouse(f.Form->Handle(), WM_NCMOUSEMOVE, HTMENU, file.X, file.Y);
    EXPECT_EQ(f.Bar()->ActiveItem(), 0);
    EXPECT_EQ(picture(file), f.Style->ElementColor(TD::GetElementDetails(tmMenuBarItemHot)));
    // An item with a drawing handler is drawn by it.
    TMenuItem* help = f.Menu->Items()->Items(2);
    TRect drawnAt;
    help->SetOnAdvancedDrawItem([&](TObject*, TCanvas* canvas, TRect r, TOwnerDrawState state) {
        drawnAt = r;
        EXPECT_TRUE(state.Contains(odNoAccel));
        canvas->Brush()->SetColor(clLime);
        canvas->FillRect(r);
    });
    EXPECT_EQ(picture(f.ItemCentre(2)), RGB(0, 255, 0));
    EXPECT_EQ(drawnAt, f.Bar()->ItemRect(2));
    help->SetOnAdvancedDrawItem(nullptr);

    // Narrower than the items: they wrap to a second row and the frame grows by one row.
    const int items = f.Bar()->ItemRect(2).Right - f.Bar()->ItemRect(0).Left;
    f.Form->SetWidth(f.Form->Width() - f.Bar()->BoundsRect().Width() + items - 1);
    PumpFor(20);
    EXPECT_EQ(f.ClientTop(), 30 + 2 * row);
    EXPECT_EQ(f.Bar()->ItemRect(2).Top, row);
}

TEST_F(MenuBarTest, ItemsAreAsWideAsTheirTextInTheMenuFont)
{
    TMenuForm& f = *Shared;
    f.PaintFrame(); // lays the items out
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    auto scratch = MakeBitmap32(1, 1);
    scratch->Canvas()->Font()->SetHandle(CreateFontIndirectW(&metrics.lfMenuFont));
    ASSERT_EQ(f.Bar()->ItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const String caption = StripHotkey(f.Menu->Items()->Items(i)->Caption());
        EXPECT_EQ(f.Bar()->ItemRect(i).Width(), scratch->Canvas()->TextWidth(caption) + 14) << i;
    }
}

// The bar's items in the screen's menu font at a DPI, and its rows as high as the system's menu
// bar at that DPI, a line of the font at least.
void ExpectBarAtDpi(TMenuForm& f, int dpi)
{
    f.PaintFrame(); // lays the items out
    auto scratch = MakeBitmap32(1, 1);
    TFont* font = scratch->Canvas()->Font();
    font->Assign(Screen->MenuFont());
    font->SetHeight(MulDiv(font->Height(), dpi, Screen->MenuFont()->PixelsPerInch()));
    ASSERT_GT(f.Bar()->ItemCount(), 0);
    for (int i = 0; i < f.Bar()->ItemCount(); ++i) {
        const String caption = StripHotkey(f.Menu->Items()->Items(i)->Caption());
        EXPECT_EQ(f.Bar()->ItemRect(i).Width(), scratch->Canvas()->TextWidth(caption) + 14) << i;
    }
    const int row = f.Bar()->ItemRect(0).Height();
    EXPECT_EQ(row, GetSystemMetricsForDpi(SM_CYMENU, static_cast<UINT>(dpi)));
    EXPECT_GE(row, FontLineHeight(font));
}

// A window that scales itself for each monitor draws the bar at the DPI of the monitor it stands
// on; for any other window the system does the scaling.
TEST(MenuBarFontTest, ItemsFollowTheFormsDpiOnlyInAPerMonitorAwareWindow)
{
    struct TCase {
        const char* Name;
        DPI_AWARENESS_CONTEXT Awareness;
        bool Scaled;
    };
    const TCase cases[] = {{"unaware", DPI_AWARENESS_CONTEXT_UNAWARE, false},
                           {"system aware", DPI_AWARENESS_CONTEXT_SYSTEM_AWARE, false},
                           {"per monitor", DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE, true}};
    const int screen = Screen->MenuFont()->PixelsPerInch();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const DPI_AWARENESS_CONTEXT previous = SetThreadDpiAwarenessContext(c.Awareness);
        TMenuForm f;
        f.Form->Handle();
        SetThreadDpiAwarenessContext(previous);
        ASSERT_NE(f.Bar(), nullptr);
        // On the screen, as made; then moved to a monitor at twice its DPI.
        ExpectBarAtDpi(f, screen);
        TInjectedPlatformFacts monitor({.Dpi = 2 * screen});
        RECT suggested{120, 120, 120 + 840, 120 + 480};
        f.Form->Perform(WM_DPICHANGED, MAKEWPARAM(2 * screen, 2 * screen), LParamOf(&suggested));
        ExpectBarAtDpi(f, c.Scaled ? 2 * screen : screen);
    }
}

// A drawing handler may change the canvas's font; the items after its own are still drawn in the
// menu font they were measured in.
TEST_F(MenuBarTest, AnItemThatDrawsItselfLeavesTheNextItemsInTheMenuFont)
{
    TMenuForm& f = *Shared;
    const auto nextItemPixels = [&] {
        auto bitmap = f.PaintFrame();
        const TRect r = f.Bar()->ItemRect(1), bar = f.Bar()->BoundsRect();
        std::vector<TColor> pixels;
        for (int y = bar.Top + r.Top; y < bar.Top + r.Bottom; ++y)
            for (int x = bar.Left + r.Left; x < bar.Left + r.Right; ++x)
                pixels.push_back(PixelAt(bitmap.get(), x, y));
        return pixels;
    };
    const std::vector<TColor> plain = nextItemPixels();
    TMenuItem* file = f.Menu->Items()->Items(0);
    file->SetOnAdvancedDrawItem([](TObject*, TCanvas* canvas, TRect r, TOwnerDrawState) {
        canvas->Font()->SetSize(20);
        canvas->Font()->SetStyle({fsBold});
        canvas->TextOut(r.Left, r.Top, u"F");
    });
    EXPECT_EQ(nextItemPixels(), plain);
    file->SetOnAdvancedDrawItem(nullptr);
}

TEST_F(MenuBarTest, ItemsRunAndDropDownsOpen)
{
    TMenuForm& f = *Shared;
    PumpFor(20);
    HWND wnd = f.Form->Handle();
    const TPoint help = f.ItemCentre(2), file = f.ItemCentre(0);
    PostNCClick(wnd, WM_NCLBUTTONDOWN, HTMENU, help.X, help.Y);
    EXPECT_EQ(f.Helped, 1);

    // The drop-down's own loop takes the keys queued behind the press.
    auto postKey = [&](WPARAM key) { PostMessageW(wnd, WM_KEYDOWN, key, 0); };
    RECT window;
    GetWindowRect(wnd, &window);
    SetCursorPos(window.left + file.X, window.top + file.Y);
    PostMessageW(wnd, WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(window.left + file.X, window.top + file.Y));
    postKey(VK_DOWN);
    postKey(VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return f.Opened == 1; }));
    EXPECT_FALSE(f.Bar()->MenuPushed());

    // Alt and an item's accelerator run it; the letter alone does not.
    EXPECT_EQ(SendMessageW(wnd, CM_DIALOGCHAR, u'h', 0), 0);
    EXPECT_EQ(f.Helped, 1);
    EXPECT_EQ(SendMessageW(wnd, CM_DIALOGCHAR, u'h', 1 << 29), 1);
    EXPECT_EQ(f.Helped, 2);
}

// Alt and a letter, in either case, run the item whose first single '&' stands before the letter:
// an escaped "&&" is an ampersand, no accelerator.
TEST_F(MenuBarTest, AnEscapedAmpersandIsNoAccelerator)
{
    TMenuForm& f = *Shared;
    TMenuItem* help = f.Menu->Items()->Items(2);
    struct TCaptionBack {
        TMenuItem* Item;
        ~TCaptionBack() { Item->SetCaption(u"&Help"); }
    } back{help};
    const struct {
        const char16_t* Caption;
        Char Key;
        bool Runs;
    } cases[] = {
        {u"Tips && &Help", u'h', true},
        {u"Tips && &Help", u'&', false},
        {u"Tips && &Help", u't', false},
        {u"&&Help", u'h', false},
        {u"&\u00c4hnlich", u'\u00e4', true},
    };
    for (const auto& c : cases) {
        help->SetCaption(c.Caption);
        const int before = f.Helped;
        SendMessageW(f.Form->Handle(), CM_DIALOGCHAR, c.Key, 1 << 29);
        EXPECT_EQ(f.Helped - before, c.Runs ? 1 : 0) << ToUtf8(c.Caption) << " " << ToUtf8(String(1, c.Key));
    }
}

// The drop-down's window rectangle as it stood when its loop first idled; the menu then closes.
RECT DropDownRect;
WNDPROC PlacementProc = nullptr;

LRESULT CALLBACK PlacementRecordingProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const TWMEnterIdle idle(TMessage{msg, wParam, lParam, 0});
    if (msg == WM_ENTERIDLE && idle.Source == MSGF_MENU && IsRectEmpty(&DropDownRect)) {
        GetWindowRect(idle.IdleWnd, &DropDownRect);
        EndMenu();
    }
    return CallWindowProcW(PlacementProc, wnd, msg, wParam, lParam);
}

// Presses the first bar item and returns where its drop-down stood (empty when none opened).
RECT FirstDropDownPlace(TMenuForm& f)
{
    HWND wnd = f.Form->Handle();
    RECT window;
    GetWindowRect(wnd, &window);
    const TPoint file = f.ItemCentre(0);
    DropDownRect = {};
    PlacementProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PlacementRecordingProc)));
    SetCursorPos(window.left + file.X, window.top + file.Y);
    PostMessageW(wnd, WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(window.left + file.X, window.top + file.Y));
    PumpUntil([] { return !IsRectEmpty(&DropDownRect); }, 2000);
    SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PlacementProc));
    PumpUntil([&] { return !f.Bar()->MenuPushed(); }, 1000);
    return DropDownRect;
}

TEST_F(MenuBarTest, ARightJustifiedItemEndsTheBarAndADropDownOpensAboveWhereTheScreenEnds)
{
    TMenuForm& f = *Shared;
    HWND wnd = f.Form->Handle();
    TMenuItem* help = f.Menu->Items()->Items(2);
    help->SetRightJustify(true);
    SendMessageW(wnd, WM_NCPAINT, 1, 0);
    EXPECT_EQ(f.Bar()->ItemRect(2).Right, f.Bar()->BoundsRect().Width());
    EXPECT_EQ(f.Bar()->ItemRect(1).Right, f.Bar()->ItemRect(1).Left + f.Bar()->ItemRect(1).Width());
    EXPECT_LT(f.Bar()->ItemRect(1).Right, f.Bar()->ItemRect(2).Left);
    help->SetRightJustify(false);
    SendMessageW(wnd, WM_NCPAINT, 1, 0);
    EXPECT_EQ(f.Bar()->ItemRect(2).Left, f.Bar()->ItemRect(1).Right);

    // The bar a little above the screen's bottom: File's drop-down opens above its item.
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    f.Form->SetTop(work.bottom - 70);
    PumpFor(20);
    SendMessageW(wnd, WM_NCPAINT, 1, 0);
    RECT window;
    GetWindowRect(wnd, &window);
    const int itemTop = window.top + f.Bar()->BoundsRect().Top + f.Bar()->ItemRect(0).Top;
    ASSERT_GT(itemTop + GetSystemMetrics(SM_CYMENU) + 40, work.bottom); // no room below
    const RECT dropDown = FirstDropDownPlace(f);
    ASSERT_FALSE(IsRectEmpty(&dropDown));
    EXPECT_EQ(dropDown.bottom, itemTop);
    EXPECT_EQ(dropDown.left, window.left + f.Bar()->BoundsRect().Left + f.Bar()->ItemRect(0).Left);
}

// Right to left the items run from the bar's right end, and a drop-down hangs below its item
// with their right edges in line, as a native right-to-left menu bar's does.
TEST(MenuBarRightToLeftTest, ItemsRunFromTheRightAndADropDownEndsAtItsItemsRightEdge)
{
    TMenuForm f;
    f.Form->SetBiDiMode(bdRightToLeft);
    ASSERT_TRUE(ShowActive(f.Form));
    HWND wnd = f.Form->Handle();
    SendMessageW(wnd, WM_NCPAINT, 1, 0);
    EXPECT_EQ(f.Bar()->ItemRect(0).Right, f.Bar()->BoundsRect().Width());
    EXPECT_EQ(f.Bar()->ItemRect(1).Right, f.Bar()->ItemRect(0).Left);
    RECT window;
    GetWindowRect(wnd, &window);
    const RECT dropDown = FirstDropDownPlace(f);
    ASSERT_FALSE(IsRectEmpty(&dropDown));
    const TRect bar = f.Bar()->BoundsRect(), item = f.Bar()->ItemRect(0);
    EXPECT_EQ(dropDown.right, window.left + bar.Left + item.Right);
    EXPECT_EQ(dropDown.top, window.top + bar.Top + item.Bottom);
    SetCursorPos(0, 0);
}

// The first item of the first bar item's drop-down as the screen shows it, across its middle:
// 'T' where a pixel has the style's colour of an item's text, '.' elsewhere.
std::string FirstDropDownItemRow(TMenuForm& f)
{
    std::string row;
    HMENU dropDown = f.Menu->Items()->Items(0)->Handle();
    const COLORREF text = COLORREF(ColorToRGB(f.Style->GetStyleFontColor(sfPopupMenuItemTextNormal)));
    TWhenMenuOpens look([&] {
        RECT item{};
        GetMenuItemRect(nullptr, dropDown, 0, &item);
        HDC screen = GetDC(nullptr);
        const int y = (item.top + item.bottom) / 2;
        // The window paints once it is handed its first paint.
        for (int tries = 0; tries < 50 && row.find('T') == std::string::npos; ++tries) {
            MSG paint;
            while (PeekMessageW(&paint, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
                DispatchMessageW(&paint);
            row.clear();
            for (int x = item.left; x < item.right; ++x)
                row += GetPixel(screen, x, y) == text ? 'T' : '.';
            Sleep(10);
        }
        ReleaseDC(nullptr, screen);
        EndMenu();
    });
    HWND wnd = f.Form->Handle();
    RECT window;
    GetWindowRect(wnd, &window);
    const TPoint file = f.ItemCentre(0);
    SetCursorPos(window.left + file.X, window.top + file.Y);
    PostMessageW(wnd, WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(window.left + file.X, window.top + file.Y));
    PumpUntil([&] { return !row.empty(); }, 2000);
    PumpUntil([&] { return !f.Bar()->MenuPushed(); }, 1000);
    return row;
}

// A drop-down of the bar shows its items' captions, at the item's reading start, in either
// direction: opened mirrored right to left, its items are not also put in right order.
TEST(MenuBarRightToLeftTest, ADropDownShowsItsCaptionsFromTheReadingStart)
{
    for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
        SCOPED_TRACE(mode == bdRightToLeft ? "right to left" : "left to right");
        TMenuForm f;
        f.Form->SetBiDiMode(mode);
        f.Menu->SetBiDiMode(mode);
        ASSERT_TRUE(ShowActive(f.Form));
        const std::string row = FirstDropDownItemRow(f);
        SCOPED_TRACE("[" + row + "]");
        int inked = 0, sum = 0;
        for (size_t x = 0; x < row.size(); ++x)
            if (row[x] == 'T') {
                ++inked;
                sum += int(x);
            }
        ASSERT_GT(inked, 2) << "the caption shows";
        EXPECT_EQ(sum / inked < int(row.size()) / 2, mode == bdLeftToRight) << "on the reading start's half";
        SetCursorPos(0, 0);
    }
}

// The menus the form's window was asked to prepare, as the system does before showing one.
std::vector<HMENU> PreparedMenus;
WNDPROC FormProc = nullptr;

LRESULT CALLBACK RecordingProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_INITMENUPOPUP)
        PreparedMenus.push_back(TWMInitMenu(TMessage{msg, wParam, lParam, 0}).Menu);
    return CallWindowProcW(FormProc, wnd, msg, wParam, lParam);
}

// While it lives, the window's prepared menus are recorded in PreparedMenus.
struct TPreparedMenus {
    explicit TPreparedMenus(HWND wnd) : Wnd(wnd)
    {
        PreparedMenus.clear();
        FormProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingProc)));
    }
    ~TPreparedMenus() { SetWindowLongPtrW(Wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FormProc)); }
    TPreparedMenus(const TPreparedMenus&) = delete;
    TPreparedMenus& operator=(const TPreparedMenus&) = delete;
    HWND Wnd;
};

TEST_F(MenuBarTest, TheKeyboardMovesAlongTheBarAndOnToTheSystemMenu)
{
    TMenuForm& f = *Shared;
    HWND wnd = f.Form->Handle();
    auto postKey = [&](WPARAM key) { PostMessageW(wnd, WM_KEYDOWN, key, 0); };
    const int helped = f.Helped, opened = f.Opened;
    // F10: the first item lights up; Right twice reaches Help, which Enter runs.
    PostMessageW(wnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
    postKey(VK_RIGHT);
    postKey(VK_RIGHT);
    postKey(VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return f.Helped == helped + 1 && !f.Bar()->InMenuLoop(); }));
    EXPECT_EQ(f.Helped, helped + 1);
    EXPECT_EQ(f.Bar()->ActiveItem(), -1);

    // Left from the first item's drop-down opens the system menu; Right from there goes back to
    // the first item, whose Open Enter runs.
    FormProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingProc)));
    PreparedMenus.clear();
    PostMessageW(wnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
    postKey(VK_RETURN);
    postKey(VK_LEFT);
    postKey(VK_RIGHT);
    postKey(VK_DOWN);
    postKey(VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return f.Opened == opened + 1; }));
    SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FormProc));
    EXPECT_EQ(f.Opened, opened + 1);
    const HMENU file = f.Menu->Items()->Items(0)->Handle();
    EXPECT_EQ(PreparedMenus, (std::vector<HMENU>{file, GetSystemMenu(wnd, FALSE), file}));

    // Alt+Space opens the system menu straight away; Escape closes it and the bar is left.
    PreparedMenus.clear();
    FormProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingProc)));
    PostMessageW(wnd, WM_SYSCOMMAND, SC_KEYMENU, u' ');
    postKey(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !PreparedMenus.empty() && !f.Bar()->InMenuLoop(); }));
    SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FormProc));
    EXPECT_EQ(PreparedMenus, (std::vector<HMENU>{GetSystemMenu(wnd, FALSE)}));
    EXPECT_FALSE(f.Bar()->MenuPushed());
}

TEST_F(MenuBarTest, AltGivesUpAPendingSwitchAndLeavesTheBar)
{
    TMenuForm& f = *Shared;
    HWND wnd = f.Form->Handle();
    {
        TPreparedMenus prepared(wnd);
        // In File's drop-down Right asks for Edit's; Alt, pressed before that opens, gives it up.
        TWhenMenuOpens keys([wnd] {
            PostMessageW(wnd, WM_KEYDOWN, VK_RIGHT, 0);
            PostMessageW(wnd, WM_SYSKEYDOWN, VK_MENU, 1 << 29);
        });
        PostMessageW(wnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
        PostMessageW(wnd, WM_KEYDOWN, VK_RETURN, 0);
        EXPECT_TRUE(PumpUntil([&] { return !PreparedMenus.empty() && !f.Bar()->InMenuLoop() && !MenuOnScreen(); }));
        PumpFor(50);
    }
    EXPECT_EQ(PreparedMenus, std::vector<HMENU>{f.Menu->Items()->Items(0)->Handle()});
    EXPECT_FALSE(f.Bar()->InMenuLoop());
    EXPECT_FALSE(f.Bar()->MenuPushed());
    EXPECT_EQ(f.Bar()->ActiveItem(), -1);
    EXPECT_FALSE(MenuOnScreen());
}

// Over the bar while File's drop-down is open, the pointer on Help (which has none) closes the
// drop-down and lights Help without running it; from Edit's drop-down the pointer on File opens
// File's. (The bar's loops run inside the test's: timers look at the bar from within them.)
TEST_F(MenuBarTest, ThePointerOnAnotherItemWhileADropDownIsOpenSwitchesToIt)
{
    TMenuForm& f = *Shared;
    HWND wnd = f.Form->Handle();
    const auto moveTo = [&](int index) {
        const TPoint p = f.ItemCentre(index);
        RECT window;
        GetWindowRect(wnd, &window);
        SetCursorPos(window.left + p.X, window.top + p.Y);
        PostMessageW(wnd, WM_MOUSEMOVE, 0, 0);
    };
    TMenuWatchdog watchdog;
    TPreparedMenus prepared(wnd);
    TTimer look(nullptr);
    look.SetInterval(20);
    bool moved = false, looked = false, pushed = true;
    int lit = -1;
    {
        TWhenMenuOpens toHelp([&] {
            moved = true;
            moveTo(2);
        });
        look.SetOnTimer([&](TObject*) {
            if (!moved || MenuOnScreen())
                return;
            look.SetEnabled(false);
            looked = true;
            lit = f.Bar()->ActiveItem();
            pushed = f.Bar()->MenuPushed();
            PostMessageW(wnd, WM_KEYDOWN, VK_ESCAPE, 0);
        });
        PostMessageW(wnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
        PostMessageW(wnd, WM_KEYDOWN, VK_RETURN, 0);
        EXPECT_TRUE(PumpUntil([&] { return looked && !f.Bar()->InMenuLoop(); }));
    }
    EXPECT_EQ(lit, 2);
    EXPECT_FALSE(pushed);
    EXPECT_EQ(f.Helped, 0);
    EXPECT_EQ(PreparedMenus, std::vector<HMENU>{f.Menu->Items()->Items(0)->Handle()});

    PreparedMenus.clear();
    {
        moved = false;
        TWhenMenuOpens toFile([&] {
            moved = true;
            moveTo(0);
        });
        look.SetOnTimer([&](TObject*) {
            if (PreparedMenus.size() == 2 && MenuOnScreen()) {
                look.SetEnabled(false);
                EndMenu();
            }
        });
        look.SetEnabled(true);
        const TPoint edit = f.ItemCentre(1);
        PostNCMouse(wnd, WM_NCLBUTTONDOWN, HTMENU, edit.X, edit.Y);
        EXPECT_TRUE(PumpUntil([&] { return moved && !MenuOnScreen() && !f.Bar()->MenuPushed(); }));
    }
    const std::vector<HMENU> editThenFile{f.Menu->Items()->Items(1)->Handle(), f.Menu->Items()->Items(0)->Handle()};
    EXPECT_EQ(PreparedMenus, editThenFile);
}

// In the bar's keyboard loop, a press on an item only ends the loop: it opens no drop-down.
TEST_F(MenuBarTest, APressOnAnItemEndsTheKeyboardLoopWithoutOpeningIt)
{
    TMenuForm& f = *Shared;
    HWND wnd = f.Form->Handle();
    TPreparedMenus prepared(wnd);
    const TWhenMenuOpens ending = EndNextMenu();
    PostMessageW(wnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
    const TPoint edit = f.ItemCentre(1);
    PostNCClick(wnd, WM_NCLBUTTONDOWN, HTMENU, edit.X, edit.Y);
    EXPECT_TRUE(PumpUntil([&] { return !f.Bar()->InMenuLoop() && !MenuOnScreen(); }));
    PumpFor(50);
    EXPECT_EQ(PreparedMenus, std::vector<HMENU>{});
    EXPECT_FALSE(f.Bar()->MenuPushed());
}

// The windows this thread's posts of MN_SCTAKEPRESS went to, and the window of the first message
// a menu loop offered the message filters.
std::vector<HWND> TakePressPosts;
std::optional<HWND> FirstFiltered;

LRESULT CALLBACK RecordTakePress(int code, WPARAM wParam, LPARAM lParam)
{
    const MSG& msg = *reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && msg.message == MN_SCTAKEPRESS)
        TakePressPosts.push_back(msg.hwnd);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK RecordFirstFiltered(int code, WPARAM wParam, LPARAM lParam)
{
    if (!FirstFiltered)
        FirstFiltered = reinterpret_cast<const MSG*>(lParam)->hwnd;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A drop-down opened while the left button is held is told once, at the window of the first
// message its loop filters, to take the press; with the button up it is told nothing.
TEST_F(MenuBarTest, ADropDownOpenedWithTheButtonHeldIsToldToTakeThePress)
{
    TMenuForm& f = *Shared;
    HWND wnd = f.Form->Handle();
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "held" : "up");
        TakePressPosts.clear();
        FirstFiltered.reset();
        BYTE keys[256], saved[256];
        ASSERT_TRUE(GetKeyboardState(saved));
        std::copy(std::begin(saved), std::end(saved), std::begin(keys));
        keys[VK_LBUTTON] = held ? 0x80 : 0;
        SetKeyboardState(keys);
        const DWORD thread = GetCurrentThreadId();
        HHOOK posts = SetWindowsHookExW(WH_GETMESSAGE, &RecordTakePress, nullptr, thread);
        HHOOK filtered = SetWindowsHookExW(WH_MSGFILTER, &RecordFirstFiltered, nullptr, thread);
        {
            // File's drop-down opens from the keyboard; Alt closes it and leaves the bar.
            bool opened = false;
            TWhenMenuOpens leave([wnd, &opened] {
                opened = true;
                PostMessageW(wnd, WM_SYSKEYDOWN, VK_MENU, 1 << 29);
            });
            PostMessageW(wnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
            PostMessageW(wnd, WM_KEYDOWN, VK_RETURN, 0);
            EXPECT_TRUE(PumpUntil([&] { return opened && !f.Bar()->InMenuLoop() && !MenuOnScreen(); }));
            PumpFor(50);
        }
        UnhookWindowsHookEx(filtered);
        UnhookWindowsHookEx(posts);
        SetKeyboardState(saved);
        ASSERT_TRUE(FirstFiltered.has_value());
        EXPECT_EQ(TakePressPosts, held ? std::vector<HWND>{*FirstFiltered} : std::vector<HWND>{});
    }
}

TEST_F(MenuBarTest, ALetterKeyRunsItsItemAndTheLoopEndsWhenTheFormIsLeft)
{
    TMenuForm& f = *Shared;
    HWND wnd = f.Form->Handle();
    auto* edit = new TEdit(f.Form);
    edit->SetParent(f.Form);
    // F10, then the key of Help's letter: its item runs, as the character alone would. (A loop
    // that missed the key is left by an Escape a while later, so that the test goes on.)
    TTimer escape(nullptr);
    escape.SetInterval(500);
    escape.SetOnTimer([&](TObject*) {
        escape.SetEnabled(false);
        PostMessageW(wnd, WM_KEYDOWN, VK_ESCAPE, 1);
    });
    PostMessageW(wnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW('H', MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(wnd, WM_KEYDOWN, 'H', 1 | scan);
    PostMessageW(wnd, WM_KEYUP, 'H', 1 | scan | 0xC0000000u);
    EXPECT_TRUE(PumpUntil([&] { return f.Helped == 1 && !f.Bar()->InMenuLoop(); }));
    escape.SetEnabled(false);

    // F10, then another window takes the activation from inside the bar's loop: the bar leaves
    // its loop and its light.
    std::unique_ptr<TForm> other(new TForm(nullptr));
    other->SetBounds(600, 120, 200, 120);
    other->Show();
    ASSERT_TRUE(ShowActive(f.Form));
    bool switched = false, litBefore = false, litAfter = true;
    TTimer switcher(nullptr);
    switcher.SetInterval(30);
    switcher.SetOnTimer([&](TObject*) {
        switcher.SetEnabled(false);
        litBefore = f.Bar()->InMenuLoop() && f.Bar()->ActiveItem() == 0;
        SetForegroundWindow(other->Handle());
        SetActiveWindow(other->Handle());
        litAfter = f.Bar()->ActiveItem() != -1;
        switched = true;
        // A loop that missed the switch is left by Escape, so the test goes on.
        PostMessageW(wnd, WM_KEYDOWN, VK_ESCAPE, 1);
    });
    PostMessageW(wnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
    EXPECT_TRUE(PumpUntil([&] { return switched && !f.Bar()->InMenuLoop(); }));
    EXPECT_TRUE(litBefore);
    EXPECT_FALSE(litAfter);
    other.reset();

    // Back in the form, a typed letter reaches the edit instead of running an item.
    ASSERT_TRUE(ShowActive(f.Form));
    edit->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == edit; }));
    PressKey('H');
    EXPECT_EQ(edit->Text(), u"h");
    EXPECT_EQ(f.Helped, 1);
    delete edit;
    // So does a letter typed on a button, which takes no characters: without Alt it is no
    // accelerator of the bar.
    auto* button = new TButton(f.Form);
    button->SetParent(f.Form);
    button->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == button; }));
    PressKey('H');
    EXPECT_EQ(f.Helped, 1);
    delete button;
}

TEST(MenuBarMDITest, TheKeyboardRingReachesAMaximisedChildsSystemMenu)
{
    TInjectedPlatformFacts noThemes({.ThemesActive = false});
    TActiveTestStyle style;
    auto frame = std::make_unique<TForm>(nullptr);
    frame->SetFormStyle(fsMDIForm);
    frame->SetBounds(60, 60, 500, 360);
    new TscStyledForm(frame.get());
    auto* menu = new TMainMenu(frame.get());
    TMenuItem* file = AddItem(menu->Items(), u"&File");
    AddItem(file, u"&Open");
    AddItem(menu->Items(), u"&Window");
    frame->SetMenu(menu);
    ASSERT_TRUE(ShowActive(frame.get()));
    auto* child = new TForm(frame.get());
    child->SetBounds(10, 10, 200, 150);
    child->SetFormStyle(fsMDIChild);
    ASSERT_TRUE(PumpUntil([&] { return frame->ActiveMDIChild() == child; }));
    auto* hook = dynamic_cast<TscFormStyleHook*>(frame->StyleHook());
    ASSERT_NE(hook, nullptr);
    TscFormStyleHook::TscMainMenuBarStyleHook* bar = hook->MainMenuBarHook();
    ASSERT_NE(bar, nullptr);
    SendMessageW(frame->ClientHandle(), WM_MDIMAXIMIZE, WParamOf(child->Handle()), 0);
    ASSERT_TRUE(PumpUntil([&] { return bar->ShowMDIButtons(); }));

    HWND wnd = frame->Handle();
    const HMENU childMenu = GetSystemMenu(child->Handle(), FALSE), frameMenu = GetSystemMenu(wnd, FALSE);
    {
        TPreparedMenus prepared(wnd);
        auto postKey = [&](WPARAM key) { PostMessageW(wnd, WM_KEYDOWN, key, 0); };
        // F10 lights File; Left goes round to the child's system menu (its icon leads the row),
        // which Enter opens. From it Left opens the frame's system menu, Right the child's again
        // and Right once more File's drop-down; Escape twice leaves.
        PostMessageW(wnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
        for (WPARAM key : {VK_LEFT, VK_RETURN, VK_LEFT, VK_RIGHT, VK_RIGHT, VK_ESCAPE, VK_ESCAPE})
            postKey(key);
        EXPECT_TRUE(PumpUntil([&] { return PreparedMenus.size() >= 4 && !bar->InMenuLoop() && !MenuOnScreen(); }));
    }
    EXPECT_EQ(PreparedMenus, (std::vector<HMENU>{childMenu, frameMenu, childMenu, file->Handle()}));
    EXPECT_FALSE(bar->MenuPushed());
    EXPECT_EQ(bar->ActiveItem(), -1);
    frame->SetMenu(nullptr);
}

// Right to left the buttons stay at the bar's right end, clear of the child's icon at its left:
// a click on the icon opens the child's system menu.
TEST(MenuBarMDITest, RightToLeftTheChildsButtonsStayClearOfItsIcon)
{
    TInjectedPlatformFacts noThemes({.ThemesActive = false});
    TActiveTestStyle style;
    auto frame = std::make_unique<TForm>(nullptr);
    frame->SetFormStyle(fsMDIForm);
    frame->SetBiDiMode(bdRightToLeft);
    frame->SetBounds(60, 60, 500, 360);
    new TscStyledForm(frame.get());
    auto* menu = new TMainMenu(frame.get());
    AddItem(AddItem(menu->Items(), u"&File"), u"&Open");
    frame->SetMenu(menu);
    ASSERT_TRUE(ShowActive(frame.get()));
    auto* child = new TForm(frame.get());
    child->SetBounds(10, 10, 200, 150);
    child->SetFormStyle(fsMDIChild);
    ASSERT_TRUE(PumpUntil([&] { return frame->ActiveMDIChild() == child; }));
    auto* hook = dynamic_cast<TscFormStyleHook*>(frame->StyleHook());
    ASSERT_NE(hook, nullptr);
    TscFormStyleHook::TscMainMenuBarStyleHook* bar = hook->MainMenuBarHook();
    ASSERT_NE(bar, nullptr);
    SendMessageW(frame->ClientHandle(), WM_MDIMAXIMIZE, WParamOf(child->Handle()), 0);
    ASSERT_TRUE(PumpUntil([&] { return bar->ShowMDIButtons(); }));
    HWND wnd = frame->Handle();
    SendMessageW(wnd, WM_NCPAINT, 1, 0);

    const TRect icon = bar->MDIChildIconRect(), close = bar->MDIButtonRect(0);
    EXPECT_EQ(close.Right, bar->BoundsRect().Width());
    const auto overlap = [](const TRect& a, const TRect& b) {
        return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
    };
    for (int kind = 0; kind < 3; ++kind) {
        EXPECT_FALSE(overlap(bar->MDIButtonRect(kind), icon)) << kind;
        EXPECT_FALSE(overlap(bar->MDIButtonRect(kind), bar->ItemRect(0))) << kind;
    }
    {
        TPreparedMenus prepared(wnd);
        const TWhenMenuOpens ending = EndNextMenu();
        const TRect bounds = bar->BoundsRect();
        const TPoint p = CentreOf(Rect(bounds.Left + icon.Left, bounds.Top + icon.Top, bounds.Left + icon.Right,
                                       bounds.Top + icon.Bottom));
        PostNCClick(wnd, WM_NCLBUTTONDOWN, HTMENU, p.X, p.Y);
        EXPECT_TRUE(PumpUntil([&] { return !PreparedMenus.empty() && !MenuOnScreen(); }));
    }
    EXPECT_EQ(PreparedMenus, std::vector<HMENU>{GetSystemMenu(child->Handle(), FALSE)});
    EXPECT_TRUE(IsWindow(child->Handle()));
    frame->SetMenu(nullptr);
}

} // namespace

// An item run from the bar's keyboard loop that raises (Abort) ends the loop all the same: the
// keyboard enters the bar again afterwards.
TEST_F(MenuBarTest, AnItemThatRaisesInTheKeyboardLoopLeavesTheBarToTheKeyboard)
{
    TMenuForm& f = *Shared;
    HWND wnd = f.Form->Handle();
    TMenuItem* help = f.Menu->Items()->Items(2);
    const TNotifyEvent counting = help->OnClick();
    help->SetOnClick([&](TObject*) {
        ++f.Helped;
        Abort();
    });
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        PostMessageW(wnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
        for (const WPARAM key : {VK_RIGHT, VK_RIGHT, VK_RETURN})
            PostMessageW(wnd, WM_KEYDOWN, key, 0);
        EXPECT_TRUE(PumpUntil([&] { return f.Helped == round && !f.Bar()->InMenuLoop(); }));
    }
    help->SetOnClick(counting);
}
