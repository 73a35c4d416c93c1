// Every pressable control of the UI kit under each kind of press a user gives it (a plain click, a
// double click, a box, a menu or a raise from each handler the press runs): afterwards nothing is
// drawn pressed, no capture is held, no click repeats or goes astray, and the focus is where the
// form draws it.
#include <gtest/gtest.h>

#include <vector>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "Menus.h"
#include "PressTable.h"
#include "RurGlowButton.h"
#include "RurGroupBox.h"
#include "RurOfficeButtons.h"
#include "RurRibbonPageScrollButton.h"
#include "RurRibbonPager.h"
#include "RurSmoothPanel.h"
#include "RurToolBar_DockPanel.h"
#include "RurToolBar_Button.h"
#include "RurToolBar_MenuButton.h"
#include "RurToolBar_ToolBar.h"
#include "ToolBarTestSupport.h"

namespace {

using enum TPressHandler;

TPoint ScreenPointOf(TControl* control, const TRect& part)
{
    return control->ClientToScreen(Point((part.Left + part.Right) / 2, (part.Top + part.Bottom) / 2));
}

TPressTarget GlowButton(TForm& form, TPressHandlers& h)
{
    auto* button = Placed<TRurGlowButton>(form, 100, 32);
    button->SetCaption(u"Glow");
    button->SetTabStop(true);
    button->SetOnClick([&h](TObject*) { h.Clicked(); });
    std::vector<TPressHandler> runs = WireMouse(button, h);
    WireFocus(button, h, runs);
    return ControlTarget(button, std::move(runs), [button] { return button->State() == absDown; });
}

TPressTarget OfficeRadio(TForm& form, TPressHandlers& h)
{
    auto* radio = Placed<TRurOfficeRadioButton>(form, 120, 24);
    radio->SetCaption(u"Radio");
    radio->SetOnClick([&h](TObject*) { h.Clicked(); });
    std::vector<TPressHandler> runs = WireMouse(radio, h);
    WireFocus(radio, h, runs);
    return ControlTarget(radio, std::move(runs), [radio] { return radio->Down(); });
}

// The check box in the group box's caption.
TPressTarget GroupBoxCheck(TForm& form, TPressHandlers& h)
{
    auto* box = Placed<TRurGroupBox>(form, 160, 100);
    box->SetCaption(u"Group");
    box->CheckBox()->SetVisible(true);
    box->SetOnCheckBoxClick([&h](TObject*) { h.Clicked(); });
    TPressTarget target = ControlTarget(box, WireMouse(box, h), [box] { return box->CheckBox()->Down(); });
    target.Where = [box] { return ScreenPointOf(box, box->CalcCaptionRects().Check); };
    return target;
}

// The resize grip in the panel's corner: a press holds the mouse while it resizes.
TPressTarget SmoothPanelGrip(TForm& form, TPressHandlers& h)
{
    auto* panel = Placed<TRurSmoothPanel>(form, 160, 100);
    panel->SetResizable(true);
    panel->SetOnClick([&h](TObject*) { h.Clicked(); });
    TPressTarget target = ControlTarget(panel, WireMouse(panel, h), [panel] { return GetCapture() == panel->Handle(); });
    target.Where = [panel] { return ScreenPointOf(panel, panel->GetResizeHandleRect()); };
    return target;
}

TPressTarget ScrollButton(TForm& form, TPressHandlers& h)
{
    auto* button = Placed<TRurPageScrollButton>(form, 16, 40);
    button->SetOnClick([&h](TObject*) { h.Clicked(); });
    return ControlTarget(button, WireMouse(button, h), [button] { return button->MousePressed(); });
}

TRurToolBar* PlacedToolBar(TForm& form)
{
    auto* toolBar = Placed<TRurToolBar>(form, 300, 40);
    UsePlainFace(toolBar);
    toolBar->SetBounds(20, 20, 300, 40);
    return toolBar;
}

TPressTarget ToolBarButton(TForm& form, TPressHandlers& h)
{
    TRurToolBar* toolBar = PlacedToolBar(form);
    auto* button = new TRurToolBarButton(&form);
    button->SetCaption(u"Tool");
    button->SetShowCaption(true);
    button->SetBounds(10, 4, 60, 30);
    button->SetRurToolBar(toolBar);
    button->SetOnClick([&h](TObject*) { h.Clicked(); });
    TPressTarget target = ControlTarget(button, WireMouse(button, h), [button] { return button->State() == absDown; });
    target.Free = [button, toolBar] {
        delete button;
        delete toolBar;
    };
    return target;
}

// A toolbar docked on a dock panel, with a control to carry.
TRurToolBar* DockedToolBar(TForm& form)
{
    auto* dock = new TRurDockPanel(&form);
    dock->SetParent(&form);
    auto* toolBar = new TRurToolBar(dock);
    toolBar->SetParent(dock);
    toolBar->AddToolBarControl(new TBlock(toolBar, 40, 20));
    return toolBar;
}

// A press on the toolbar's own part that drags it: no click, drawn dragging while it lasts.
TPressTarget DraggedBy(TRurToolBar* toolBar, TPressHandlers& h, std::function<TPoint()> where)
{
    std::vector<TPressHandler> runs = WireMouse(toolBar, h);
    std::erase(runs, Click);
    TPressTarget target = ControlTarget(toolBar, std::move(runs), [toolBar] { return toolBar->Dragging(); });
    target.Where = std::move(where);
    target.Free = [toolBar] { delete toolBar->Owner(); };
    target.ClicksOfAClick = 0;
    return target;
}

// The grip of a docked toolbar: a press drags the toolbar until its release.
TPressTarget ToolBarGrip(TForm& form, TPressHandlers& h)
{
    TRurToolBar* toolBar = DockedToolBar(form);
    return DraggedBy(toolBar, h, [toolBar] { return toolBar->ClientToScreen(Point(3, toolBar->Height() / 2)); });
}

// The caption of a floating toolbar: a press moves its window until its release.
TPressTarget FloatingCaption(TForm& form, TPressHandlers& h)
{
    TRurToolBar* toolBar = DockedToolBar(form);
    const TPoint at = form.ClientToScreen(Point(20, 120));
    toolBar->MakeFloating(at.X, at.Y, true);
    return DraggedBy(toolBar, h, [toolBar] {
        const TRect caption = toolBar->GetCaptionRect();
        return toolBar->ClientToScreen(Point(caption.Left + 8, (caption.Top + caption.Bottom) / 2));
    });
}

// The item of a menu bar on a toolbar: a press drops its menu, which the user closes again.
TPressTarget MenuBarItem(TForm& form, TPressHandlers& h)
{
    TRurToolBar* toolBar = PlacedToolBar(form);
    auto* menu = new TMainMenu(&form);
    auto* file = new TMenuItem(menu);
    file->SetCaption(u"&File");
    auto* open = new TMenuItem(menu);
    open->SetCaption(u"&Open");
    file->Add(open);
    menu->Items()->Add(file);
    file->SetOnClick([&h](TObject*) { h.Clicked(); });
    toolBar->SetMenu(menu);
    TRurToolBarMenuButton* item = nullptr;
    for (int i = 0; i < toolBar->ToolBarControlCount(); ++i)
        if (auto* button = dynamic_cast<TRurToolBarMenuButton*>(toolBar->ToolBarControls(i)))
            item = button;
    TPressTarget target = ControlTarget(item, WireMouse(item, h), [item, toolBar] {
        return item->State() == absDown || toolBar->MenuDropped();
    });
    target.Free = [toolBar, menu] {
        toolBar->SetMenu(nullptr);
        delete menu;
        delete toolBar;
    };
    return target;
}

// The second of two tabs, the first shown: a press on it shows its page.
TPressTarget RibbonTab(TForm& form, TPressHandlers& h)
{
    auto* pager = new TRurToolBarPager(&form);
    pager->SetParent(&form);
    pager->Update();
    for (const char16_t* caption : {u"Home", u"View"})
        pager->AddRurPage(caption);
    pager->SetActivePageIndex(0);
    pager->SetOnTabClick([&h](TObject*, int) { h.Clicked(); });
    TPressTarget target = ControlTarget(pager, WireMouse(pager, h), [pager] { return pager->Pressed(); });
    target.Where = [pager] { return ScreenPointOf(pager, pager->GetTabRect(1)); };
    return target;
}

const TPressable Pressables[] = {
    {"GlowButton", GlowButton},
    {"OfficeRadio", OfficeRadio},
    {"GroupBoxCheck", GroupBoxCheck},
    {"SmoothPanelGrip", SmoothPanelGrip},
    {"ScrollButton", ScrollButton},
    {"ToolBarButton", ToolBarButton},
    {"ToolBarGrip", ToolBarGrip},
    {"FloatingCaption", FloatingCaption},
    {"MenuBarItem", MenuBarItem},
    {"RibbonTab", RibbonTab},
};

class KitPressTable : public TPressTableSuite {
protected:
    static void SetUpTestSuite()
    {
        auto* form = new TForm(Application);
        form->SetBounds(80, 80, 460, 360);
        SetUpStage(form);
    }
    static void TearDownTestSuite() { TearDownStage(); }
};

TEST_P(KitPressTable, LeavesNothingPressed) { RunRow(Pressables); }

INSTANTIATE_TEST_SUITE_P(, KitPressTable, PressRowsOf(std::size(Pressables)), TPressRowName{Pressables});

} // namespace
