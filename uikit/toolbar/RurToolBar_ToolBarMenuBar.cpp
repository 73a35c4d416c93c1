// A toolbar whose Menu holds a main menu is the form's menu bar: one menu-bar button per top-level
// item, their sub-menus dropped as pop-up menus, the keyboard menu loop entered by Alt or F10,
// accelerators, merged menus and the MDI Window list.
#include <algorithm>
#include <vector>

#include "ActnList.h"
#include "EndOnRaise.h"
#include "Forms.h"
#include "MenuBarKey.h"
#include "Monitors.h"
#include "RurToolBar_MenuPoint.h"
#include "SysUtils.h"
#include "RurGlowButton.h"
#include "RurMenus_Components.h"
#include "RurToolBar_Button.h"
#include "RurToolBar_DockPanel.h"
#include "RurToolBar_MenuButton.h"
#include "RurToolBar_MenuHooks.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_ToolBar.h"
#include "Timers.h"

namespace {

bool IsMenuBarButton(const TControl* control) { return dynamic_cast<const TRurToolBarMenuButton*>(control); }

// The items under item, sub-items included.
int ItemsUnder(const TMenuItem* item)
{
    int count = 0;
    for (int i = 0; i < item->Count(); ++i)
        count += 1 + ItemsUnder(item->Items(i));
    return count;
}

} // namespace

TCustomForm* TRurCustomToolBar::GetToolBarForm() const
{
    // A floating menu bar still serves the form of the dock panel it came from, not its own
    // floating window.
    TWinControl* start = CurrentDockPanel();
    if (!start && FLastDock && !FLastDock->ComponentState().Contains(csDestroying))
        start = FLastDock;
    return FirstFormUp(start ? start : Parent());
}

TPopupMenu* TRurCustomToolBar::CreateDropDownMenu() { return new TRurPopupMenu(this); }

void TRurCustomToolBar::StyleDropDownMenu(TPopupMenu* menu) const { ::StyleDropDownMenu(menu, FCurrentToolBarStyler); }

// ---- The Menu property -------------------------------------------------------------------------

void TRurCustomToolBar::SetMenu(TMainMenu* value)
{
    if (value == FMenu)
        return;
    if (ControlStyle().Contains(csAcceptsControls)) {
        // ParentBackground is a member of its own, not part of the menu bar's looks.
        TControlStyle style{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
        if (ParentBackground())
            style.Include(csParentBackground);
        SetControlStyle(style);
        if (HandleAllocated())
            RecreateWnd();
    }
    if (FMenu) {
        for (int i = FATBControls.Count() - 1; i >= 0; --i) {
            auto* button = dynamic_cast<TRurToolBarMenuButton*>(FATBControls.Item<TControl>(i));
            if (button && button->ToolBarCreated())
                delete button;
        }
        WatchMenuDesign(false);
        FMenu->RemoveFreeNotification(this);
    }
    FMenu = value;
    FTempMenuItemCount = 0;
    if (!value) {
        TakeFormKeys(false);
        return;
    }
    TakeFormKeys(true);
    value->FreeNotification(this);
    if (ComponentState().Contains(csDesigning))
        WatchMenuDesign(true);
    if (!ComponentState().Contains(csLoading) || value->Images())
        FImages = value->Images();
    if (ComponentState().Contains(csDesigning))
        FMenuImages = FImages;
    if (FImages)
        FImages->FreeNotification(this);
    TMenuItem* items = value->Items();
    for (int i = 0; i < items->Count(); ++i) {
        auto* button = new TRurToolBarMenuButton(this);
        try {
            button->SetToolBarCreated(true);
            button->SetShowCaption(true);
            button->SetMenuItem(items->Items(i));
            button->SetAutoSize(true);
            AddToolBarControl(button);
        } catch (...) {
            delete button;
            throw;
        }
    }
    RelinkMenuButtons();
}

void TRurCustomToolBar::WatchMenuDesign(bool watch)
{
    const TMenuChangeEvent handler = MakeHandler<&TRurCustomToolBar::MenuDesignChanged>(this);
    if (watch)
        FMenu->SetOnChange(handler);
    else if (FMenu->OnChange() == handler)
        FMenu->SetOnChange(nullptr);
}

void TRurCustomToolBar::MenuDesignChanged(TObject*, TMenuItem* source, bool)
{
    if (FTempMenuItemCount > 0) {
        --FTempMenuItemCount;
        return;
    }
    TMenuItem* items = FMenu->Items();
    TRurToolBarMenuButton* button = nullptr;
    for (int i = 0; i < FATBControls.Count() && source && !button; ++i)
        if (auto* b = dynamic_cast<TRurToolBarMenuButton*>(FATBControls.Item<TControl>(i));
            b && b->ToolBarCreated() && b->MenuItem() == source)
            button = b;
    if (button)
        button->SetMenuItem(source);
    // The whole menu changed, a top-level item came without a button, or the menu took other
    // images: the buttons are made again (they take the menu's images then). New images tell of
    // every item in turn: the rest of those notices are let go by.
    const bool topLevel = source && source->Parent() == items;
    const bool newImages = FMenu->Images() != FMenuImages;
    if (!source || source == items || (topLevel && !button) || newImages) {
        TMainMenu* menu = FMenu;
        SetMenu(nullptr);
        SetMenu(menu);
    }
    if (newImages)
        FTempMenuItemCount = ItemsUnder(items) - 1;
}

void TRurCustomToolBar::RelinkMenuButtons()
{
    TMenuItem* items = FMenu ? FMenu->Items() : nullptr;
    int next = 0;
    for (int i = 0; items && i < FATBControls.Count() && next < items->Count(); ++i) {
        auto* button = dynamic_cast<TRurToolBarMenuButton*>(FATBControls.Item<TControl>(i));
        if (button && button->ToolBarCreated())
            button->SetMenuItem(items->Items(next++));
    }
}

void TRurCustomToolBar::UpdateMenu()
{
    if (!FMenu)
        return;
    BeginUpdate();
    try {
        TMenuItem* items = FMenu->Items();
        bool rebuild = false;
        int created = 0;
        for (int i = 0; i < FATBControls.Count(); ++i) {
            auto* button = dynamic_cast<TRurToolBarMenuButton*>(FATBControls.Item<TControl>(i));
            if (button && (button->ToolBarCreated() || button->InternalTag() == 1))
                ++created;
        }
        rebuild = created != items->Count();
        for (int i = 0; i < items->Count() && !rebuild; ++i) {
            TRurToolBarMenuButton* found = nullptr;
            for (int j = 0; j < FATBControls.Count() && !found; ++j) {
                auto* button = dynamic_cast<TRurToolBarMenuButton*>(FATBControls.Item<TControl>(j));
                if (button && button->MenuItem() == items->Items(i))
                    found = button;
            }
            if (found)
                found->SetMenuItem(items->Items(i));
            else
                rebuild = true;
        }
        if (rebuild) {
            TMainMenu* menu = FMenu;
            SetMenu(nullptr);
            SetMenu(menu);
        }
        for (int i = 0; i < FATBControls.Count(); ++i)
            if (auto* button = dynamic_cast<TRurToolBarMenuButton*>(FATBControls.Item<TControl>(i)))
                button->AdjustSize();
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// ---- Merged menus ------------------------------------------------------------------------------

void TRurCustomToolBar::MergeMenu(TMainMenu* menu)
{
    if (menu && FMenu) {
        if (menu == FMergedMenu || menu == FMenu)
            return;
        RemoveMergedMenuButtons();
        FMergedMenu = menu;
        menu->FreeNotification(this);
        AddMergedMenuButtons();
        return;
    }
    RemoveMergedMenuButtons();
    FMergedMenu = nullptr;
}

void TRurCustomToolBar::UnmergeMenu(TMainMenu* menu)
{
    if (menu && menu == FMergedMenu)
        MergeMenu(nullptr);
}

void TRurCustomToolBar::AddMergedMenuButtons()
{
    TMenuItem* items = FMergedMenu->Items();
    std::vector<TRurToolBarMenuButton*> taken;
    for (int m = 0; m < items->Count(); ++m) {
        TMenuItem* item = items->Items(m);
        TRurToolBarMenuButton* target = nullptr;
        for (int i = 0; i < FATBControls.Count() && !target && item->GroupIndex() != 0; ++i) {
            auto* button = dynamic_cast<TRurToolBarMenuButton*>(FATBControls.Item<TControl>(i));
            if (button && button->ToolBarCreated() && button->MenuItem() &&
                button->MenuItem()->GroupIndex() == item->GroupIndex() &&
                std::find(taken.begin(), taken.end(), button) == taken.end())
                target = button;
        }
        if (target) {
            target->SetMenuItem(item);
            target->SetInternalTag(1);
            taken.push_back(target);
            continue;
        }
        auto* button = new TRurToolBarMenuButton(this);
        try {
            button->SetShowCaption(true);
            button->SetMenuItem(item);
            button->SetInternalTag(1);
            button->SetAutoSize(true);
            AddToolBarControl(button);
        } catch (...) {
            delete button;
            throw;
        }
    }
    // Ordered by group index: a selection sort over the menu's buttons, up to one of group 0.
    for (int i = 0; i < FATBControls.Count(); ++i) {
        if (!IsMenuBarButton(FATBControls.Item<TControl>(i)))
            continue;
        TRurToolBarMenuButton* smallest = nullptr;
        int smallestIndex = -1;
        for (int j = i; j < FATBControls.Count(); ++j) {
            auto* button = dynamic_cast<TRurToolBarMenuButton*>(FATBControls.Item<TControl>(j));
            if (!button || !(button->ToolBarCreated() || button->InternalTag() == 1) || !button->MenuItem())
                continue;
            if (button->MenuItem()->GroupIndex() == 0)
                break;
            if (!smallest || button->MenuItem()->GroupIndex() < smallest->MenuItem()->GroupIndex()) {
                smallest = button;
                smallestIndex = j;
            }
        }
        if (smallest && smallest->MenuItem()->GroupIndex() > 0 && smallestIndex != i)
            MoveToolBarControl(smallestIndex, i);
    }
    ArrangeControls(true);
}

void TRurCustomToolBar::RemoveMergedMenuButtons()
{
    for (int i = FATBControls.Count() - 1; i >= 0; --i) {
        auto* button = dynamic_cast<TRurToolBarMenuButton*>(FATBControls.Item<TControl>(i));
        if (button && button->InternalTag() == 1) {
            if (button->ToolBarCreated())
                button->SetInternalTag(0);
            else
                delete button;
        }
    }
    UpdateMenu();
}

// ---- Dropping a button's menu ------------------------------------------------------------------

TRurCustomToolBar::TButtonDrop::TButtonDrop(TRurCustomToolBarButton* button)
    : Button(button), ButtonWatch(button->LifeMark())
{
}

bool TRurCustomToolBar::DropDownButtonMenu(TRurCustomToolBarButton* button)
{
    if (!button)
        return false;
    FCaptureChangeCancels = false;
    // The item's click and the command chosen in the menu may free the toolbar, or the button (a
    // new Menu frees the buttons of the old one).
    TLifeWatch toolBarWatch(FLifeMark);
    TButtonDrop drop(button);
    struct TPostEnd {
        TRurCustomToolBar* ToolBar;
        const TLifeWatch& Watch;
        ~TPostEnd()
        {
            if (!Watch.Gone() && ToolBar->HandleAllocated())
                PostMessageW(ToolBar->Handle(), MenuClosedMessage, 0, 0);
        }
    } postEnd{this, toolBarWatch};
    if (!button->DropDownMenu() && !button->MenuItem())
        return false;
    // A command that raised (Abort() included) ends the drop as a chosen one does: the items go
    // back on the close message and the button stands up again.
    const bool dropped =
        CallEndingOnRaise(toolBarWatch, [&] { return ShowButtonMenu(drop); }, [&] { EndButtonDrop(drop); });
    if (toolBarWatch.Gone() || drop.ItemClickTookIt)
        return dropped;
    if (!EndButtonDrop(drop))
        return true;
    // The hooks ended this menu to switch to another: the keyboard mode goes on from this button.
    if (FMenuFocused && MenuHookIgnoring())
        button->SetHot(true);
    MarkControlUsed(button);
    return true;
}

bool TRurCustomToolBar::ShowButtonMenu(TButtonDrop& drop)
{
    TRurCustomToolBarButton* button = drop.Button;
    TPopupMenu* menu = button->DropDownMenu();
    drop.OwnMenu = menu != nullptr;
    if (drop.OwnMenu) {
        // The button's own menu is the one dropped: the hooks walk on from it as from any other.
        RestoreButtonMenu();
        if (!FButtonMenu) {
            FTempMenu = menu;
            menu->FreeNotification(this);
        }
    } else {
        TLifeWatch toolBarWatch(FLifeMark);
        const bool command = button->MenuItem()->Count() == 0;
        // A command of the bar's own row leaves the keyboard loop, its hooks and the mouse before
        // it runs, as one chosen from a dropped menu does.
        if (command)
            EndMenuModes(true);
        if (!(button->InternalClick() && command))
            button->MenuItem()->Click();
        drop.ItemClickTookIt = toolBarWatch.Gone() || drop.ButtonWatch.Gone() || !button->MenuItem();
        if (drop.ItemClickTookIt)
            return false;
        menu = TakeItemsIntoTempMenu(button->MenuItem());
    }
    drop.Menu = menu;
    int visible = 0;
    for (int i = 0; i < menu->Items()->Count(); ++i)
        if (menu->Items()->Items(i)->Visible())
            ++visible;
    StyleDropDownMenu(menu);
    // The press that dropped the menu gets no release: no control may keep the mouse, or the next
    // press on the toolbar would go to it wherever it lands.
    SetCaptureControl(nullptr);
    ReleaseCapture();
    menu->SetPopupComponent(this);
    drop.MenuBarMode = menu->Items()->Count() > 0 && FMenu;
    if (drop.MenuBarMode) {
        // Left, Right, Escape and the pointer steer from menu to menu while this one is open.
        SetMenuHookToolBar(this, FATBControls.IndexOf(button));
        InstallMenuMsgFilterHook();
    }
    SetHotMenuButton(-1);
    FMenuDropped = true;
    const TPoint p = DropDownPoint(button, menu);
    if ((drop.MenuBarMode || (menu->Items()->Count() > 0 && !FMenu)) && visible > 0) {
        button->SetMenuDisplayed(true);
        drop.Shown = true;
        PopupDroppedMenu(menu, p);
    }
    return true;
}

void TRurCustomToolBar::PopupDroppedMenu(TPopupMenu* menu, TPoint p)
{
    TLifeWatch toolBarWatch(FLifeMark);
    TLifeWatch menuWatch(menu->LifeMark());
    struct TOpenerKept {
        TPopupMenu* Menu;
        const TLifeWatch& Watch;
        TMenuLoopEndEvent Opener;
        ~TOpenerKept()
        {
            if (!Watch.Gone())
                Menu->SetOnLoopEnd(Opener);
        }
    } kept{menu, menuWatch, menu->OnLoopEnd()};
    menu->SetOnLoopEnd([&](TObject*, bool chosen) {
        if (!toolBarWatch.Gone())
            EndMenuModes(chosen);
    });
    menu->Popup(p.X, p.Y);
}

void TRurCustomToolBar::EndMenuModes(bool commandChosen)
{
    // The filter swaps Left and Right for the bar's own menus, and the keyboard mode takes the
    // thread's keys and the mouse: neither may reach a box, a dialog or the typing that follows a
    // command. A chosen command ends the keyboard mode however it was chosen, as a command chosen
    // with the mouse leaves none.
    if (MenuHookToolBar() == this)
        RemoveMenuMsgFilterHook();
    if (commandChosen)
        CancelMenuMode();
}

bool TRurCustomToolBar::EndButtonDrop(const TButtonDrop& drop)
{
    if (drop.MenuBarMode)
        RemoveMenuMsgFilterHook();
    if (drop.ButtonWatch.Gone()) {
        // No button is left to give the items back on the close message: they go back now.
        if (!drop.OwnMenu && drop.Menu && drop.Menu == FTempMenu)
            GiveBackButtonMenu();
        return false;
    }
    if (drop.Shown)
        FLastMenuButton = drop.Button;
    // Only now: a menu dropped from inside this one's loop must not give back this one's items.
    FMenuButton = drop.Button;
    drop.Button->ReleaseMenuPress();
    return true;
}

TPopupMenu* TRurCustomToolBar::TakeItemsIntoTempMenu(TMenuItem* item)
{
    RestoreButtonMenu();
    FTempMenu = CreateDropDownMenu();
    if (TMenu* parent = item->GetParentMenu()) {
        FTempMenu->SetBiDiMode(parent->BiDiMode());
        FTempMenu->SetAutoHotkeys(parent->AutoHotkeys());
        FTempMenu->SetAutoLineReduction(parent->AutoLineReduction());
        FTempMenu->SetImages(parent->Images());
        auto* temp = dynamic_cast<TRurPopupMenu*>(FTempMenu);
        if (auto* main = dynamic_cast<TRurMainMenu*>(parent); main && temp) {
            temp->SetShowNotes(main->ShowNotes());
            temp->SetDisabledImages(main->DisabledImages());
        }
    }
    FTempMenu->SetHelpContext(item->HelpContext());
    // A menu bar's drop-down picks with the button that dropped it, as the system's own bar does.
    FTempMenu->SetTrackButton(tbLeftButton);
    // The item may go while its sub-items are away (its menu freed by a command): they go with the
    // temporary menu then.
    FButtonMenu = item;
    item->FreeNotification(this);
    AddWindowMenuItems(item);
    while (item->Count() > 0) {
        TMenuItem* sub = item->Items(0);
        item->Remove(sub);
        FTempMenu->Items()->Add(sub);
    }
    return FTempMenu;
}

TPoint TRurCustomToolBar::DropDownPoint(TRurCustomToolBarButton* button, TPopupMenu* menu) const
{
    // The item with the widest caption and short cut is the widest the menu shows; the menu's width
    // and height are what its owner drawing measures. Off screen: the toolbar's own canvas draws
    // only while it paints.
    TBitmap measure(1, 1);
    TCanvas* canvas = measure.Canvas();
    canvas->Font()->Assign(Font());
    TMenuItem* widest = nullptr;
    int widestText = -1, height = 0;
    for (int i = 0; i < menu->Items()->Count(); ++i) {
        TMenuItem* item = menu->Items()->Items(i);
        if (!item->Visible())
            continue;
        const int text = canvas->TextWidth(item->Caption()) + canvas->TextWidth(ShortCutToText(item->ShortCut()));
        if (text > widestText) {
            widestText = text;
            widest = item;
        }
        if (FPosition == daTop)
            height += MeasuredMenuItem(item).cy;
    }
    const int width = widest ? MeasuredMenuItem(widest).cx : 0;
    // Beside a button on a side dock the menu spans its width away from the button, whichever
    // way the menu reads.
    switch (FPosition) {
    case daLeft: {
        const TPoint p = button->ClientToScreen(Point(button->ClientWidth(), 1));
        return MenuPointOver(*menu, p.X, p.X + width, p.Y);
    }
    case daRight: {
        const TPoint p = button->ClientToScreen(Point(0, 1));
        return MenuPointOver(*menu, p.X - width, p.X, p.Y);
    }
    default:
        break;
    }
    TPoint p = MenuPointUnder(*menu, *button);
    const TRect monitor = MonitorAreaAt(p).Bounds;
    const int bottom = monitor.Bottom, right = monitor.Right;
    if (FPosition == daBottom)
        height = GetSystemMetrics(SM_CYMENU) * menu->Items()->Count();
    if (p.Y + height + 10 > bottom)
        p.Y -= button->Height() + height + 4;
    // A menu reaching near the monitor's right edge moves left until its right edge is well inside.
    if (const int menuRight = MenuRightFrom(*menu, p.X, width); menuRight + 52 > right)
        p.X -= menuRight + 52 - right;
    return p;
}

void TRurCustomToolBar::RestoreButtonMenu()
{
    if (!FButtonMenu || !FMenuButton || !FMenuButton->MenuItem() || !FTempMenu)
        return;
    GiveBackButtonMenu();
}

void TRurCustomToolBar::GiveBackButtonMenu()
{
    TMenuItem* items = FTempMenu->Items();
    while (FButtonMenu && items->Count() > 0) {
        TMenuItem* sub = items->Items(items->Count() - 1);
        items->Remove(sub);
        FButtonMenu->Insert(0, sub);
    }
    if (FButtonMenu)
        FButtonMenu->RemoveFreeNotification(this);
    delete FTempMenu;
    FTempMenu = nullptr;
    FMenuButton = nullptr;
    FButtonMenu = nullptr;
    TCustomForm* form = GetToolBarForm();
    for (TMenuItem* added : FMDIChildMenuList)
        if (!form || !form->WindowMenu() || form->WindowMenu()->IndexOf(added) >= 0)
            delete added;
    FMDIChildMenuList.clear();
}

void TRurCustomToolBar::MenuClosed()
{
    TRurCustomToolBarButton* last = FLastMenuButton;
    RestoreButtonMenu();
    if (last && Parent() && FMenu && !last->InternalClick()) {
        // The press that closed the menu on its own button must not open it again.
        TPoint cursor{};
        GetCursorPos(reinterpret_cast<POINT*>(&cursor));
        if (FindDragTarget(cursor, true) == last) {
            const TPoint p = last->ClientToScreen(Point(1, 1));
            const TPoint client = ScreenToClient(p);
            last->SetMenuBeingClosed(true);
            if (Parent()->HandleAllocated())
                PostMessageW(Parent()->Handle(), WM_LBUTTONUP, MK_LBUTTON, MAKELPARAM(client.X, client.Y));
        }
    }
    FMenuDropped = false;
    if (last)
        last->SetMenuDisplayed(false);
    if (FMenuButton)
        FMenuButton->Invalidate();
    FCaptureChangeCancels = true;
}

// ---- Keyboard menu loop ------------------------------------------------------------------------

TRurCustomToolBarButton* TRurCustomToolBar::EligibleMenuButton(TControl* control) const
{
    // A shown, enabled menu-bar button; on a docked toolbar not one hidden for lack of length.
    auto* button = dynamic_cast<TRurToolBarMenuButton*>(control);
    if (!button || !button->Visible() || !button->Enabled())
        return nullptr;
    if (FToolBarState == tsDocked && IsHiddenControl(button))
        return nullptr;
    return button;
}

bool TRurCustomToolBar::SetHotMenuButton(int n)
{
    if (n < 0) {
        if (FHotButton)
            FHotButton->SetHot(false);
        return false;
    }
    int count = 0;
    for (int i = 0; i < FATBControls.Count(); ++i) {
        auto* button = EligibleMenuButton(FATBControls.Item<TControl>(i));
        if (!button)
            continue;
        if (count++ == n) {
            button->SetHot(true);
            return true;
        }
    }
    return false;
}

TRurCustomToolBarButton* TRurCustomToolBar::MenuButtonAtPos(int x, int y) const
{
    for (int i = 0; i < FATBControls.Count(); ++i) {
        auto* button = dynamic_cast<TRurCustomToolBarButton*>(FATBControls.Item<TControl>(i));
        if (!button || !button->Visible() || !button->Enabled() || (FToolBarState == tsDocked && IsHiddenControl(button)))
            continue;
        if (x >= button->Left() && x <= button->Left() + button->Width() && y >= button->Top() &&
            y <= button->Top() + button->Height())
            return button;
    }
    return nullptr;
}

TRurCustomToolBarButton* TRurCustomToolBar::FindAccelButton(Char key) const
{
    for (int i = 0; i < FATBControls.Count(); ++i) {
        auto* button = dynamic_cast<TRurCustomToolBarButton*>(FATBControls.Item<TControl>(i));
        if (button && button->Visible() && button->Enabled() && IsAccel(key, button->Caption()))
            return button;
    }
    return nullptr;
}

bool TRurCustomToolBar::EnterMenuLoop(TRurCustomToolBarButton* button)
{
    if (FInMenuLoop) {
        if (!button)
            return false;
        ClickMenuButton(button, false);
        return true;
    }
    // A new loop starts without a choice: an earlier loop's chosen command does not count.
    FMenuResult = false;
    // A command chosen meanwhile may free the toolbar.
    TLifeWatch watch(FLifeMark);
    CallEndingOnRaise(
        watch,
        [&] {
            InitMenuMode(button);
            // A menu dropped by an accelerator may have ended the mode already (a command chosen).
            if (watch.Gone() || !FMenu || !FMenuFocused)
                return;
            FInMenuLoop = true;
            while (!watch.Gone() && FInMenuLoop && !Application->Terminated())
                Application->HandleMessage();
        },
        [this] { CancelMenuMode(); });
    if (watch.Gone())
        return false;
    CancelMenuMode();
    return FMenuResult;
}

void TRurCustomToolBar::InitMenuMode(TRurCustomToolBarButton* button)
{
    // The thread's keys come here, and the application's deactivation ends the loop.
    SetKeyboardMenuToolBar(this);
    SetCapture(Handle());
    FMenuFocused = true;
    InstallMenuGetMsgHook();
    if (button) {
        SetHotMenuButton(EligibleIndexOf(button));
        button->DoDropDown();
    } else {
        SetHotMenuButton(0);
        FCaptureChangeCancels = true;
    }
}

int TRurCustomToolBar::EligibleIndexOf(TRurCustomToolBarButton* target) const
{
    int count = 0;
    for (int i = 0; i < FATBControls.Count(); ++i) {
        auto* button = EligibleMenuButton(FATBControls.Item<TControl>(i));
        if (!button)
            continue;
        if (button == target)
            return count;
        ++count;
    }
    return target ? -1 : count;
}

void TRurCustomToolBar::CancelMenuMode()
{
    // Whether or not a loop ran (none does without a Menu), the keys no longer come here.
    if (KeyboardMenuToolBar() == this)
        RemoveMenuGetMsgHook();
    if (FInMenuLoop) {
        if (GetCapture() == Handle())
            ReleaseCapture();
        FMenuFocused = false;
    }
    FInMenuLoop = false;
    FCaptureChangeCancels = false;
    FMenuFocused = false;
    SetHotMenuButton(-1);
}

void TRurCustomToolBar::ClickMenuButton(TRurCustomToolBarButton* button, bool synthesize)
{
    FCaptureChangeCancels = false;
    TPoint s = button->ClientToScreen(Point(0, 0));
    TPoint p = ScreenToClient(s);
    FLastMenuButton = nullptr;
    button->SetInternalClick(true);
    if (synthesize) {
        mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
        if (button->VisibleMenuItemCount() == 0)
            mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
        return;
    }
    if (button->MenuItem() && button->MenuItem()->Count() > 0) {
        PostMessageW(Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.X, p.Y));
        return;
    }
    // A click beside the button closes the open menu; the button becomes hot a moment later.
    IsVertical() ? --s.X : --s.Y;
    p = ScreenToClient(s);
    PostMessageW(Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.X, p.Y));
    PostMessageW(Handle(), WM_LBUTTONUP, MK_LBUTTON, MAKELPARAM(p.X, p.Y));
    FNextMenuHotButton = button;
    button->SetInternalClick(false);
    FMenuItemTimer->SetEnabled(true);
}

void TRurCustomToolBar::MenuItemTimerTick(TObject*)
{
    if (FNextMenuHotButton) {
        // A tick inside the loop this tick started makes the button hot there.
        TLifeWatch watch(FLifeMark);
        if (!FInMenuLoop)
            EnterMenuLoop(nullptr);
        if (watch.Gone())
            return;
        if (FNextMenuHotButton) {
            SetHotMenuButton(EligibleIndexOf(FNextMenuHotButton));
            FNextMenuHotButton = nullptr;
        }
    }
    FMenuItemTimer->SetEnabled(false);
}

bool TRurCustomToolBar::MenuLoopKeyDown(Word key)
{
    // Answers whether the inherited key handling is skipped.
    if (!FInMenuLoop)
        return false;
    switch (key) {
    case VK_RETURN:
        if (FHotButton)
            FHotButton->DoDropDown();
        return false;
    case VK_DOWN:
        if (FHotButton)
            FHotButton->DoDropDown();
        return true;
    case VK_ESCAPE:
        CancelMenuMode();
        return false;
    case VK_LEFT:
    case VK_RIGHT: {
        // Counted over the buttons the bar shows, as SetHotMenuButton counts: a hidden item
        // between them must not stop the walk or its wrap.
        const int count = EligibleIndexOf(nullptr);
        int n = FHotButton ? EligibleIndexOf(FHotButton) : -1;
        n += key == VK_LEFT ? -1 : 1;
        if (key == VK_LEFT && (n < 0 || n >= count))
            n = count - 1;
        if (key == VK_RIGHT && (n >= count || n < 0))
            n = 0;
        SetHotMenuButton(n);
        return false;
    }
    default:
        return false;
    }
}

bool TRurCustomToolBar::MenuSysCommand(TMessage& message)
{
    if (FInMenuLoop || !Enabled() || !Showing() || !FMenu || (message.WParam & 0xFFF0) != SC_KEYMENU)
        return false;
    const Char key = static_cast<Char>(message.LParam);
    if (key == u' ' || key == u'-' || GetCapture())
        return false;
    if (key == 0) {
        message.Result = 1;
        EnterMenuLoop(nullptr);
        return true;
    }
    if (TRurCustomToolBarButton* button = FindAccelButton(key)) {
        message.Result = 1;
        EnterMenuLoop(button);
        return true;
    }
    return false;
}

bool TRurCustomToolBar::MenuDialogChar(TMessage& message)
{
    if (!Enabled() || !Showing())
        return false;
    Char key = static_cast<Char>(message.WParam);
    const bool raised = IsOfClassNamed(Owner(), u"TRurPage") || IsOfClassNamed(Owner(), u"TRurToolBarPager");
    if (raised)
        key = static_cast<Char>(key + 0x40);
    if (FMenu) {
        TMessage shortCut{WM_KEYDOWN, key, message.LParam, 0};
        if (FMenu->IsShortCut(shortCut)) {
            message.Result = 1;
            return true;
        }
    }
    if (GetKeyState(VK_MENU) < 0) {
        if (TRurCustomToolBarButton* button = FindAccelButton(key)) {
            if (button->IsMenuButton() && (button->DropDownMenu() || button->MenuItem()))
                button->DoDropDown();
            else
                button->Click();
            message.Result = 1;
            return true;
        }
    }
    return false;
}

bool TRurCustomToolBar::IsShortCut(const TMessage& message, bool considerButtons)
{
    if (FMenu && FMenu->IsShortCut(message))
        return true;
    if (!considerButtons)
        return false;
    const TShortCut shortCut = ::ShortCut(static_cast<Word>(message.WParam), KeyboardShiftState());
    for (int i = 0; i < FATBControls.Count(); ++i)
        if (RunShortCutOfControl(FATBControls.Item<TControl>(i), shortCut))
            return true;
    return false;
}

TCustomForm* TRurCustomToolBar::ShortCutForm() const { return GetToolBarForm(); }

bool TRurCustomToolBar::TakeShortCut(const TMessage& key) { return Enabled() && Showing() && IsShortCut(key, false); }

void TRurCustomToolBar::TakeFormKeys(bool take)
{
    // Alt, F10 and the menu's shortcuts on the form reach the menu bar.
    if (take) {
        RegisterMenuBarControl(this);
        JoinFormShortCuts(this);
    } else {
        UnregisterMenuBarControl(this);
        LeaveFormShortCuts(this);
    }
}

bool TRurCustomToolBar::RunShortCutOfControl(TControl* control, TShortCut shortCut)
{
    auto* action = dynamic_cast<TCustomAction*>(control->Action());
    const bool button = dynamic_cast<TRurCustomGlowButton*>(control) || dynamic_cast<TRurCustomToolBarButton*>(control);
    if (button && action && action->ShortCut() == shortCut) {
        // The toolbar may be gone after either: nothing is touched afterwards.
        if (action->OnExecute())
            action->OnExecute()(action);
        else
            control->Click();
        return true;
    }
    if (auto* container = dynamic_cast<TWinControl*>(control))
        for (int i = 0; i < container->ControlCount(); ++i)
            if (RunShortCutOfControl(container->Controls(i), shortCut))
                return true;
    return false;
}

// ---- MDI Window list ---------------------------------------------------------------------------

void TRurCustomToolBar::AddMDIChildMenu(TCustomForm* childForm, const String& caption)
{
    TCustomForm* form = GetToolBarForm();
    if (!form || !form->WindowMenu() || !FMenu || !childForm)
        return;
    FMDIChildMenuSL.push_back({caption.empty() ? childForm->Caption() : caption, childForm});
    childForm->FreeNotification(this);
}

void TRurCustomToolBar::RemoveMDIChildMenu(TCustomForm* childForm, const String& caption)
{
    if (!childForm)
        return;
    const String text = caption.empty() ? childForm->Caption() : caption;
    for (auto it = FMDIChildMenuSL.begin(); it != FMDIChildMenuSL.end(); ++it) {
        if (it->Form == childForm && SameText(it->Caption, text)) {
            FMDIChildMenuSL.erase(it);
            return;
        }
    }
}

void TRurCustomToolBar::AddWindowMenuItems(TMenuItem* dropped)
{
    TCustomForm* form = GetToolBarForm();
    TMenuItem* windowMenu = form ? form->WindowMenu() : nullptr;
    if (!windowMenu)
        return;
    bool contains = false;
    for (TMenuItem* m = windowMenu; m && !contains; m = m->Parent())
        contains = m == dropped;
    if (!contains)
        return;
    TCustomForm* active = form->ActiveMDIChild();
    for (size_t i = 0; i < FMDIChildMenuSL.size(); ++i) {
        auto* item = new TMenuItem(this);
        item->SetCaption(FMDIChildMenuSL[i].Caption);
        item->SetTag(static_cast<NativeInt>(i));
        item->SetRadioItem(true);
        item->SetChecked(FMDIChildMenuSL[i].Form == active);
        item->SetOnClick([this](TObject* sender) { MDIWindowItemClick(sender); });
        windowMenu->Add(item);
        FMDIChildMenuList.push_back(item);
    }
}

void TRurCustomToolBar::MDIWindowItemClick(TObject* sender)
{
    auto* item = dynamic_cast<TMenuItem*>(sender);
    if (!item || item->Tag() < 0 || item->Tag() >= static_cast<NativeInt>(FMDIChildMenuSL.size()))
        return;
    if (GetToolBarForm())
        FMDIChildMenuSL[static_cast<size_t>(item->Tag())].Form->BringToFront();
}
