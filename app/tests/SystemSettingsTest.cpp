// The system's colours and fonts changed while the program runs, as a user switching to a
// high-contrast scheme or to larger menu text changes them: the windows on screen draw the new
// colours, and the screen's fonts and what is measured in them follow. Each test changes the
// settings of its own display and puts them back.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "GuiTestSupport.h"
#include "MenuWaits.h"
#include "RurFoundationUnits.h"
#include "RurGroupBox.h"
#include "RurMenus.h"
#include "RurSmoothPanel.h"
#include "StdCtrls.h"
#include "SystemSettingsKept.h"
#include "scControls.h"
#include "scKitUnits.h"
#include "scMemo.h"
#include "scRichEdit.h"

#include <richedit.h>

namespace {

// The kits' units as the tool starts them.
class TKitsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        FFoundation.Initialize();
        FStyledKit.Initialize();
    }
    void TearDown() override
    {
        FStyledKit.Finalize();
        FFoundation.Finalize();
    }

private:
    TUnitStartup FFoundation{RurFoundationUnits()};
    TUnitStartup FStyledKit{scKitUnits()};
};

[[maybe_unused]] ::testing::Environment* const KitsEnvironment =
    ::testing::AddGlobalTestEnvironment(new TKitsEnvironment);

// A high-contrast scheme: faces and windows black, their text white.
const std::vector<std::pair<int, COLORREF>> HighContrast = {
    {COLOR_BTNFACE, RGB(0, 0, 0)},       {COLOR_WINDOW, RGB(0, 0, 0)},
    {COLOR_BTNTEXT, RGB(255, 255, 255)}, {COLOR_WINDOWTEXT, RGB(255, 255, 255)},
};

COLORREF ScreenPixel(TControl* control, TPoint at)
{
    const TPoint p = control->ClientToScreen(at);
    HDC screen = GetDC(nullptr);
    const COLORREF pixel = GetPixel(screen, p.X, p.Y) & 0xFFFFFF;
    ReleaseDC(nullptr, screen);
    return pixel;
}

// A control drawn in a system colour, and a point of it where nothing but that colour shows.
struct TColoredControl {
    const char* What;
    int SystemColor;
    std::function<TControl*(TWinControl* parent)> Make;
    TPoint Ground;
};

template <class T>
T* Placed(TWinControl* parent, int left, int top, int width = 96, int height = 48)
{
    auto* control = new T(parent);
    control->SetBounds(left, top, width, height);
    control->SetParent(parent);
    return control;
}

const TColoredControl ColoredControls[] = {
    {"form", COLOR_BTNFACE, [](TWinControl* form) { return form; }, {4, 4}},
    {"panel", COLOR_BTNFACE, [](TWinControl* p) { return Placed<TPanel>(p, 8, 8); }, {48, 24}},
    {"group box", COLOR_BTNFACE, [](TWinControl* p) { return Placed<TGroupBox>(p, 112, 8); }, {48, 30}},
    {"check box", COLOR_BTNFACE,
     [](TWinControl* p) {
         auto* box = Placed<TCheckBox>(p, 216, 8, 96, 24);
         box->SetCaption(u"On");
         return box;
     },
     {80, 12}},
    {"edit", COLOR_WINDOW, [](TWinControl* p) { return Placed<TEdit>(p, 320, 8, 96, 24); }, {80, 10}},
    {"list box", COLOR_WINDOW, [](TWinControl* p) { return Placed<TListBox>(p, 424, 8); }, {48, 24}},
    {"list view", COLOR_WINDOW, [](TWinControl* p) { return Placed<TListView>(p, 8, 64); }, {48, 24}},
    {"tree view", COLOR_WINDOW, [](TWinControl* p) { return Placed<TTreeView>(p, 112, 64); }, {48, 24}},
    {"styled panel", COLOR_BTNFACE, [](TWinControl* p) { return Placed<TscPanel>(p, 216, 64); }, {48, 24}},
    {"styled memo", COLOR_WINDOW, [](TWinControl* p) { return Placed<TscMemo>(p, 320, 64); }, {48, 24}},
    {"kit group box", COLOR_BTNFACE, [](TWinControl* p) { return Placed<TRurGroupBox>(p, 424, 64); }, {48, 30}},
    {"kit smooth panel", COLOR_BTNFACE,
     [](TWinControl* p) {
         auto* panel = Placed<TRurSmoothPanel>(p, 8, 120);
         panel->SetComponentStyle(tsWindowsXP);
         return panel;
     },
     {48, 30}},
    {"styled rich edit", COLOR_WINDOW, [](TWinControl* p) { return Placed<TscRichEdit>(p, 112, 120); }, {48, 24}},
};

// The colour of text still to come.
COLORREF DefaultTextColourOf(HWND edit)
{
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR;
    SendMessageW(edit, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    return format.crTextColor;
}

// Whether the edit's first line shows a pixel of the colour.
bool FirstLineShows(HWND edit, COLORREF colour)
{
    RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT client{};
    GetClientRect(edit, &client);
    HDC dc = GetDC(edit);
    bool found = false;
    for (int y = 0; y < 16 && !found; ++y)
        for (int x = 0; x < client.right && !found; ++x)
            found = GetPixel(dc, x, y) == colour;
    ReleaseDC(edit, dc);
    return found;
}

bool Modified(HWND edit) { return SendMessageW(edit, EM_GETMODIFY, 0, 0) != 0; }

} // namespace

// Each control on screen draws the system's new colour once the change is announced, as a form made
// after the change does from the start.
TEST(SystemColors, ShownControlsDrawTheNewColours)
{
    TSystemSettingsKept kept;
    TForm form(nullptr);
    form.SetBounds(0, 0, 540, 200);
    std::vector<TControl*> controls;
    for (const TColoredControl& c : ColoredControls)
        controls.push_back(c.Make(&form));
    ASSERT_TRUE(ShowActive(&form));
    const auto drawn = [&](size_t i, COLORREF color) {
        return ScreenPixel(controls[i], ColoredControls[i].Ground) == color;
    };
    const auto allDrawn = [&](const std::function<COLORREF(int systemColor)>& color) {
        return PumpUntil([&] {
            for (size_t i = 0; i < controls.size(); ++i)
                if (!drawn(i, color(ColoredControls[i].SystemColor)))
                    return false;
            return true;
        });
    };
    const auto before = [&](int systemColor) { return kept.Kept().Colors[systemColor]; };
    allDrawn(before);
    for (size_t i = 0; i < controls.size(); ++i)
        ASSERT_TRUE(drawn(i, before(ColoredControls[i].SystemColor))) << ColoredControls[i].What << " before";

    SetSystemColors(HighContrast);
    const auto black = [](int) { return RGB(0, 0, 0); };
    allDrawn(black);
    for (size_t i = 0; i < controls.size(); ++i)
        EXPECT_TRUE(drawn(i, RGB(0, 0, 0))) << ColoredControls[i].What << " stayed "
                                            << std::hex << ScreenPixel(controls[i], ColoredControls[i].Ground);

    TForm later(nullptr);
    later.SetBounds(560, 0, 200, 100);
    ASSERT_TRUE(ShowActive(&later));
    EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(&later, {8, 8}) == RGB(0, 0, 0); })) << "a form made after";
}

// The styled rich edit's text takes the new value of its font's system colour, the window text
// colour or another; colouring it, whoever asks, is no edit: the text is told modified only after
// the user's typing, and stays so.
TEST(SystemColors, AStyledRichEditsTextFollowsAndColouringIsNoEdit)
{
    TSystemSettingsKept kept;
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 160);
    auto* edit = Placed<TscRichEdit>(&form, 8, 8, 200, 60);
    edit->Lines()->SetText(u"\u0645\u062A\u0646 text");
    auto* grey = Placed<TscRichEdit>(&form, 8, 76, 200, 60);
    grey->Font()->SetColor(clGrayText);
    grey->Lines()->SetText(u"\u0645\u062A\u0646 grey");
    ASSERT_TRUE(ShowActive(&form));
    const HWND wnd = edit->Handle();
    EXPECT_FALSE(Modified(wnd)) << "as made";

    SetSystemColors(HighContrast);
    EXPECT_TRUE(FirstLineShows(wnd, RGB(255, 255, 255))) << "the text shown";
    SetSystemColors({{COLOR_GRAYTEXT, RGB(0, 0, 255)}});
    EXPECT_TRUE(FirstLineShows(grey->Handle(), RGB(0, 0, 255))) << "text in the grey text colour";
    EXPECT_EQ(DefaultTextColourOf(wnd), RGB(255, 255, 255)) << "text still to come";
    EXPECT_FALSE(Modified(wnd)) << "after the system's colours changed";
    edit->SetColor(clYellow);
    edit->Font()->SetColor(clRed);
    EXPECT_FALSE(Modified(wnd)) << "after its own colours changed";

    edit->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == edit; }));
    RealTypeText(u"\u0633");
    ASSERT_TRUE(PumpUntil([&] { return Modified(wnd); }));
    edit->SetColor(clAqua);
    SetSystemColors({{COLOR_WINDOWTEXT, RGB(0, 0, 255)}});
    EXPECT_TRUE(Modified(wnd)) << "the user's typing stays told";
}

// The screen's menu and status fonts, and the size of a kit menu item shown in the menu font,
// follow the system's when it says they changed.
TEST(SystemFonts, TheScreensFontsAndAMenuItemsSizeFollow)
{
    TSystemSettingsKept kept;
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto* bar = new TStatusBar(&form);
    bar->SetParent(&form);
    auto* menu = new TRurPopupMenu(&form);
    auto* item = new TMenuItem(&form);
    item->SetCaption(u"An item of the menu");
    menu->Items()->Add(item);
    ASSERT_TRUE(ShowActive(&form));
    const auto itemSize = [&] {
        RECT r{};
        TWhenMenuOpens measure([&] {
            GetMenuItemRect(nullptr, menu->Handle(), 0, &r);
            EndMenu();
        });
        menu->Popup(100, 100);
        return std::pair(r.right - r.left, r.bottom - r.top);
    };
    const auto small = itemSize();
    const NONCLIENTMETRICSW& was = kept.Kept().Metrics;
    NONCLIENTMETRICSW larger = was;
    larger.lfMenuFont.lfHeight = MulDiv(was.lfMenuFont.lfHeight, 16, 11);
    larger.lfStatusFont.lfHeight = MulDiv(was.lfStatusFont.lfHeight, 16, 11);
    ASSERT_EQ(Screen->MenuFont()->Height(), was.lfMenuFont.lfHeight);

    SetNonClientMetrics(larger);
    // The system keeps the heights in its own units: away from 96 DPI they come back rounded.
    const NONCLIENTMETRICSW now = ReadSystemSettings().Metrics;
    ASSERT_LT(now.lfMenuFont.lfHeight, was.lfMenuFont.lfHeight);
    EXPECT_EQ(Screen->MenuFont()->Height(), now.lfMenuFont.lfHeight);
    EXPECT_EQ(Screen->HintFont()->Height(), now.lfStatusFont.lfHeight);
    EXPECT_EQ(bar->Font()->Height(), now.lfStatusFont.lfHeight) << "the status bar's system font";
    const auto large = itemSize();
    EXPECT_GT(large.first, small.first);
    EXPECT_GT(large.second, small.second);
}

// A shown form's frame follows the system's sizes: its caption, and its menu bar (a kit menu's
// items measured by the kit, a framework menu's by the system) in the new menu font or height.
TEST(SystemFonts, AShownFormsCaptionAndMenuBarLayOutAgain)
{
    TSystemSettingsKept kept;
    const NONCLIENTMETRICSW& was = kept.Kept().Metrics;
    using TChange = std::function<void(NONCLIENTMETRICSW&)>;
    const std::pair<const char*, TChange> changes[] = {
        {"menu font", [&](NONCLIENTMETRICSW& m) { m.lfMenuFont.lfHeight = MulDiv(was.lfMenuFont.lfHeight, 20, 11); }},
        {"menu bar height", [&](NONCLIENTMETRICSW& m) { m.iMenuHeight = 2 * was.iMenuHeight; }},
        {"caption height", [&](NONCLIENTMETRICSW& m) { m.iCaptionHeight = 2 * was.iCaptionHeight; }},
    };
    const std::pair<const char*, std::function<TMainMenu*(TForm*)>> menus[] = {
        {"kit menu", [](TForm* form) { return new TRurMainMenu(form); }},
        {"framework menu", [](TForm* form) { return new TMainMenu(form); }},
    };
    for (const auto& [kind, make] : menus) {
        TForm form(nullptr);
        form.SetBounds(0, 0, 300, 200);
        TMainMenu* menu = make(&form);
        auto* root = new TMenuItem(&form);
        root->SetCaption(u"&File");
        menu->Items()->Add(root);
        form.SetMenu(menu);
        ASSERT_TRUE(ShowActive(&form));
        const auto frame = [&] {
            RECT r{};
            GetMenuItemRect(form.Handle(), GetMenu(form.Handle()), 0, &r);
            return std::pair(static_cast<int>(r.bottom - r.top), form.Height() - form.ClientHeight());
        };
        const auto before = frame();
        for (const auto& [what, change] : changes) {
            NONCLIENTMETRICSW changed = was;
            change(changed);
            SetNonClientMetrics(changed);
            const auto now = frame();
            EXPECT_GT(now.second, before.second) << kind << ", " << what;
            if (what != std::string("caption height")) {
                EXPECT_GT(now.first, before.first) << kind << ", " << what;
            }
            SetNonClientMetrics(was);
            EXPECT_EQ(frame(), before) << kind << ", " << what << " put back";
        }
    }
}
