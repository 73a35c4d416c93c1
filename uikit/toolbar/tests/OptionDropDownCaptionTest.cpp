// The option drop-down's entries of a real toolbar are written in the size the toolbar's buttons
// write the same caption in, at any resolution of the screen: the styler's fonts are designed at
// 96 DPI and take the screen's scale once. At 96 DPI every reading of a font agrees; the program's
// run on a screen really at 144 DPI tells a size scaled once from one scaled twice or never.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "Math.h"
#include "Menus.h"
#include "RurMenus_Styler.h"
#include "RurToolBarStylers.h"
#include "RurToolBar_Button.h"
#include "RurToolBar_ControlSelector.h"
#include "RurToolBar_MenuButton.h"
#include "RurToolBar_ToolBar.h"
#include "ToolBarTestSupport.h"

namespace {

const String EntryCaption = u"Add or Remove Buttons";

// The bounding box of the dark pixels of the area (empty when there are none).
TRect DarkInk(TBitmap* bitmap, const TRect& area)
{
    TRect ink{area.Right, area.Bottom, area.Left, area.Top};
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if (IsDark(PixelOf(bitmap, x, y))) {
                ink.Left = std::min(ink.Left, x);
                ink.Top = std::min(ink.Top, y);
                ink.Right = std::max(ink.Right, x + 1);
                ink.Bottom = std::max(ink.Bottom, y + 1);
            }
    return ink.Right > ink.Left ? ink : TRect{};
}

double ScreenScale()
{
    HDC screen = GetDC(nullptr);
    const int ppi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return ppi / 96.0;
}

struct TCase {
    const char* Name;
    bool MenuBar;
    bool SystemMenuFont;
    int CaptionPoints = 0; // the buttons' caption font set in points in code (0: the styler's own)
};

// A form with a toolbar of an Office styler that offers the drop-down's own entry (AutoOptionMenu)
// and whose one button shows the entry's caption: a plain button, or on a menu bar the button of a
// menu item, in the root item's font of the toolbar's own menu styler or of one assigned to it
// that takes the system's menu font.
class TCaptionBench {
public:
    explicit TCaptionBench(const TCase& c) : Form(std::make_unique<TForm>(nullptr))
    {
        Form->SetBounds(40, 40, 700, 160);
        auto* styler = new TRurToolBarOfficeStyler(Form.get());
        ToolBar = new TRurToolBar(Form.get());
        ToolBar->SetParent(Form.get());
        ToolBar->SetToolBarStyler(styler);
        ToolBar->SetAutoOptionMenu(true);
        ToolBar->SetBounds(10, 10, 600, 40);
        if (c.SystemMenuFont) {
            auto* menuStyler = new TRurMenuStyler(Form.get());
            menuStyler->RootItem()->SetUseSystemFont(true);
            styler->SetRurMenuStyler(menuStyler);
        }
        if (c.CaptionPoints > 0)
            styler->ButtonAppearance()->CaptionFont()->SetSize(c.CaptionPoints);
        Button = c.MenuBar ? MenuBarButton() : PlainButton();
    }
    ~TCaptionBench() { ToolBar->HideOptionWindow(); }
    TCaptionBench(const TCaptionBench&) = delete;
    TCaptionBench& operator=(const TCaptionBench&) = delete;

    // The caption's ink on the button, and on the drop-down's entry (short of its marker).
    TRect ButtonInk() const
    {
        auto image = Snapshot(ToolBar);
        return DarkInk(image.get(), Button->BoundsRect());
    }
    static TRect EntryInk(TControlSelectorPanel* panel)
    {
        auto image = Snapshot(panel);
        const TRect entry = panel->AddAndRemoveBtn()->BRect();
        return DarkInk(image.get(), TRect{entry.Left, entry.Top, entry.Right - 10, entry.Bottom});
    }

    std::unique_ptr<TForm> Form;
    TRurToolBar* ToolBar = nullptr;
    TRurCustomToolBarButton* Button = nullptr;

private:
    TRurCustomToolBarButton* PlainButton()
    {
        auto* button = new TRurToolBarButton(Form.get());
        button->SetCaption(EntryCaption);
        button->SetShowCaption(true);
        ToolBar->InsertToolBarControl(0, button);
        return button;
    }
    TRurCustomToolBarButton* MenuBarButton()
    {
        auto* menu = new TMainMenu(Form.get());
        auto* item = new TMenuItem(Form.get());
        item->SetCaption(EntryCaption);
        menu->Items()->Add(item);
        ToolBar->SetMenu(menu);
        for (int i = 0; i < ToolBar->ControlCount(); ++i)
            if (auto* button = dynamic_cast<TRurToolBarMenuButton*>(ToolBar->Controls(i)))
                return button;
        return nullptr;
    }
};

TEST(OptionDropDownCaptionTest, EntryCaptionIsAsLargeAsOnTheToolBarsButtons)
{
    const TCase cases[] = {
        {"toolbar", false, false},
        {"menu bar", true, false},
        {"menu bar with the system's menu font", true, true},
        // Odd points fall between whole points at 144 or 192 DPI.
        {"toolbar, 9 points in code", false, false, 9},
        {"toolbar, 11 points in code", false, false, 11},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCaptionBench bench(c);
        ASSERT_NE(bench.Button, nullptr);
        ASSERT_TRUE(ShowActive(bench.Form.get()));
        bench.ToolBar->ShowOptionWindow(0, 0, false);
        ASSERT_TRUE(bench.ToolBar->OptionWindowVisible());
        auto* panel = dynamic_cast<TControlSelectorPanel*>(bench.ToolBar->OptionWindowPanel());
        ASSERT_NE(panel, nullptr);

        const TRect onButton = bench.ButtonInk(), onEntry = TCaptionBench::EntryInk(panel);
        ASSERT_FALSE(onButton.IsEmpty());
        // The entry's size is whole points, up to half a point from the button's pixel height: a
        // scale counted twice or never is a third or more.
        EXPECT_NEAR(onEntry.Height(), onButton.Height(), 1);
        EXPECT_NEAR(onEntry.Width(), onButton.Width(), onButton.Width() / 10);
        // The entry is measured in the font it is drawn in: room for its own caption and its marker.
        EXPECT_GE(panel->AddAndRemoveBtn()->Width(), onEntry.Width() + RoundToInt(15 * ScreenScale()));
    }
}

} // namespace
