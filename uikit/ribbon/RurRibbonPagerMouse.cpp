// The pager under the mouse: hot tabs with their glow, selecting a page by its tab, the pressed
// tab, two clicks on the active tab collapsing or expanding the ribbon, and the caption band
// moving the form.
#include "RurRibbonPager.h"

#include "Forms.h"
#include "Messages.h"
#include "Monitors.h"

namespace {
constexpr WPARAM SC_DRAGMOVE = 0xF012;  // move by caption
}

void TRurToolBarPager::StartTabGlow(int index, int increment, TRurPage::TGlowState state)
{
    if (TRurPage* page = RurPages(index)) {
        page->StartGlow(increment);
        page->FGlowState = state;
    }
}

void TRurToolBarPager::UnHotTab()
{
    if (FDownPageIndex >= 0) {
        FDownPageIndex = -1;
        InvalidateTabsArea();
    }
    if (FHotPageIndex >= 0) {
        StartTabGlow(FHotPageIndex, -20, TRurPage::gsHover);
        FHotPageIndex = -1;
        InvalidateTabsArea();
    }
}

void TRurToolBarPager::RestoreByDrag(TShiftState shift, int x, int y)
{
    TCustomForm* form = GetParentForm();
    if (!shift.Contains(ssLeft) || FCaptionClickXY.X < 0 || !form || form->WindowState() != wsMaximized)
        return;
    if (std::abs(x - FCaptionClickXY.X) <= 2 && std::abs(y - FCaptionClickXY.Y) < 3)
        return;
    // Where the pointer is, taken before restoring moves the pager under it.
    const TPoint screen = ClientToScreen(Point(x, y));
    // The form's resize handlers may free the ribbon or the form.
    if (!Survives([form] { form->SetWindowState(wsNormal); }) || FGroupStyle == gsClassic)
        return;
    const int half = Width() / 2;
    if (!Survives([&] { form->SetBounds(screen.X - half, screen.Y - 10, form->Width(), form->Height()); }))
        return;
    // The restored form hangs from the pointer by its caption, and the drag goes on from there.
    MouseDown(mbLeft, shift, half, 10);
}

void TRurToolBarPager::MouseMove(TShiftState shift, int x, int y)
{
    // The control's own handlers here may free the ribbon.
    if (!Survives([&] { TCustomControl::MouseMove(shift, x, y); }) || ComponentState().Contains(csDesigning))
        return;
    if (FHotPageIndex >= FRurPages.Count())
        FHotPageIndex = -1;
    if (GetTabsArea().Contains(Point(x, y))) {
        const int t = PtOnTab(x, y);
        if (t >= 0 && t != FHotPageIndex) {
            UnHotTab();
            if (RurPages(t)->TabEnabled()) {
                FHotPageIndex = FOldHotPageIndex = t;
                StartTabGlow(t, 20, TRurPage::gsHover);
                Invalidate();
            }
            if (FHintPageIndex != t) {
                FHintPageIndex = t;
                Application->CancelHint();
            }
        } else if (t < 0) {
            UnHotTab();
            FHintPageIndex = -1;
            Application->CancelHint();
        }
    }
    RestoreByDrag(shift, x, y);
}

void TRurToolBarPager::MouseLeft()
{
    FHintPageIndex = -1;
    if (ComponentState().Contains(csDesigning))
        return;
    POINT cursor{};
    GetCursorPos(&cursor);
    if (HandleAllocated())
        ::ScreenToClient(Handle(), &cursor);
    TRect tabs = GetTabsRect();
    tabs.Bottom -= 4;
    // Onto a child lying over the tab row: the tab stays hot.
    if (tabs.Contains(Point(cursor.x, cursor.y)))
        return;
    if (FHotPageIndex >= FRurPages.Count())
        FHotPageIndex = -1;
    if (FHotPageIndex >= 0 && FHotPageIndex == FActivePageIndex) {
        FHotPageIndex = -1;
        Invalidate();
    } else if (FHotPageIndex >= 0) {
        StartTabGlow(FHotPageIndex, -20, TRurPage::gsHover);
        FHotPageIndex = -1;
        InvalidateTabsArea();
    }
}

bool TRurToolBarPager::StartCaptionDrag(int x, int y, bool keepClickPoint)
{
    if (!FCaption->Visible() || !FCanMove)
        return false;
    // On an active glass frame the tab row is the frame's too: its bare parts move the form.
    TRect band = GetCaptionRect();
    if (FIsAeroVista && IsGlassActive(true))
        band.Bottom += FTabSettings->Height();
    if (!band.Contains(Point(x, y)) || PtOnTab(x, y) >= 0 || PtOnTabGroup(x, y) >= 0)
        return false;
    TCustomForm* form = GetParentForm();
    if (!form || !form->HandleAllocated())
        return false;
    const TRect work = MonitorAreaAt(ClientToScreen(Point(x, y))).Work;
    const bool maximized = form->WindowState() == wsMaximized;
    // A maximized form filling the work area does not move; under Office tones a drag from its
    // caption restores it instead (see MouseMove).
    FCaptionClickXY = keepClickPoint && maximized && FOffice2013 ? Point(x, y) : Point(-1, -1);
    // The window's own width: a maximized form's Width is the one it is restored to.
    RECT window{};
    GetWindowRect(form->Handle(), &window);
    if (!maximized || window.right - window.left < work.Width() - 10) {
        ReleaseCapture();
        // The move loop may free the ribbon or its form: nothing is touched after it.
        SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_DRAGMOVE, 0);
    }
    return true;
}

bool TRurToolBarPager::TrackCaptionSystemMenu(int x, int y, bool parentOwnsMenu)
{
    if (!FCaption->Visible())
        return false;
    TRect band = GetCaptionRect();
    if (Win7ScenicRibbon()) {
        band.Bottom += FTabSettings->Height();
        if (PtOnTabGroup(x, y) >= 0 || PtOnTab(x, y) >= 0)
            return false;
    }
    TWinControl* parent = Parent();
    if (!band.Contains(Point(x, y)) || !parent || !parent->HandleAllocated())
        return false;
    const HWND window = parent->Handle();
    const HMENU menu = GetSystemMenu(window, FALSE);
    if (!menu)
        return false;
    const HWND owner = !parentOwnsMenu && RibbonOnWindowsXPOnly() && Application->Handle() ? Application->Handle()
                                                                                            : window;
    const TPoint at = ClientToScreen(Point(x, y));
    if (const int command = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.X, at.Y, 0, owner, nullptr))
        SendMessageW(window, WM_SYSCOMMAND, WPARAM(command), 0);
    return true;
}

void TRurToolBarPager::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // A press handler that brought up a window or took the capture ended the press before it began.
    if (!PressGoesOn(*this, [&] { TCustomControl::MouseDown(button, shift, x, y); }))
        return;
    FMouseDown = true;
    FCaptionClickXY = Point(-1, -1);
    FDownPageIndex = -1;
    // The handlers below, the system menu and the move loop may free the pager.
    const TLifeWatch watch(FLifeMark);
    if ((button == mbRight && TrackCaptionSystemMenu(x, y, false)) ||
        (button == mbLeft && StartCaptionDrag(x, y, true))) {
        // The system's loop took the button's release: the press ends with it.
        if (!watch.Gone()) {
            FMouseDown = false;
            InvalidateTabsArea();
        }
        return;
    }
    FChangeActiveTab = false;
    if (FTabShortCutHintShowing)
        HideTabShortCutHints(true);
    NotifyChildren([](IPagerChildNotify& child) { child.PagerMouseDown(); });
    if (watch.Gone() || !GetTabsArea().Contains(Point(x, y)))
        return;
    const int t = PtOnTab(x, y);
    if (t < 0)
        return;
    FOnTabClick(this, t);
    if (watch.Gone() || t >= FRurPages.Count())
        return;
    // A window a handler brought up took the press's capture and so ended the press: the click
    // still selects its tab, but no tab is held pressed then.
    if (t != FActivePageIndex && RurPages(t)->TabEnabled()) {
        if (!ActivateClickedTab(t, true))
            return;
    } else if (FMouseDown) {
        FDownPageIndex = t;
        InvalidateTabsArea();
    }
    // A collapsed ribbon opens the page in its pop-up, or closes it on a click of its tab.
    if (!FExpanded && !ComponentState().Contains(csDesigning)) {
        if (!IsFloatingRibbonShowing())
            ShowFloatingRibbon();
        else if (FClickCount < 2)
            HideFloatingRibbon();
    }
}

void TRurToolBarPager::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (!Survives([&] { TCustomControl::MouseUp(button, shift, x, y); }))
        return;
    EndTabPress();
    // The tab and group handlers or the collapse handlers may free the pager.
    const TLifeWatch watch(FLifeMark);
    if (GetTabsArea().Contains(Point(x, y))) {
        const int t = PtOnTab(x, y);
        // A collapsed ribbon's tab released after a press elsewhere opens as a click does.
        if (t >= 0 && t != FActivePageIndex && !FExpanded && !ComponentState().Contains(csDesigning) &&
            RurPages(t)->TabEnabled() && !ReleaseOnCollapsedTab(t))
            return;
        if (t >= 0 && t == FActivePageIndex && !FChangeActiveTab) {
            ++FClickCount;
            FDblClickTimer->SetEnabled(true);
        }
    } else if (const int g = PtOnTabGroup(x, y); g >= 0)
        TabGroupClicked(g);
    if (watch.Gone())
        return;
    if (FClickCount > 1 && FHidePagesOnDblClick) {
        SetExpandedState(!FExpanded);
        if (watch.Gone())
            return;
        FDblClickTimer->SetEnabled(false);
        FClickCount = 0;
    }
    InvalidateTab(FActivePageIndex);
}

void TRurToolBarPager::EndTabPress()
{
    FMouseDown = FAnimating = false;
    if (FDownPageIndex >= 0) {
        FDownPageIndex = -1;
        InvalidateTabsArea();
    }
}

void TRurToolBarPager::TabGroupClicked(int g)
{
    // A header click shows the group's first page that can be shown.
    const TTabGroupItem* group = FTabGroups->Items(g);
    const TLifeWatch watch(FLifeMark);
    for (int i = group->TabIndexStart(); i <= group->TabIndexEnd(); ++i)
        if (TRurPage* page = RurPages(i); page && page->TabEnabled() && page->TabVisible()) {
            if (i != FActivePageIndex)
                SetActivePageIndex(i);
            break;
        }
    if (!watch.Gone())
        FOnTabGroupClick(this, g);
}

bool TRurToolBarPager::ActivateClickedTab(int t, bool glow)
{
    const TLifeWatch watch(FLifeMark);
    const int before = FActivePageIndex;
    ChangeActivePage(t);
    if (watch.Gone())
        return false;
    if (FActivePageIndex == before)
        return true;
    FChangeActiveTab = true;
    if (glow && !ComponentState().Contains(csDesigning))
        StartTabGlow(t, 20, TRurPage::gsPush);
    Invalidate();
    FClickCount = -1;
    DoTabChanged();
    return !watch.Gone();
}

bool TRurToolBarPager::ReleaseOnCollapsedTab(int t)
{
    const TLifeWatch watch(FLifeMark);
    FOnTabClick(this, t);
    if (watch.Gone())
        return false;
    if (t == FActivePageIndex) {
        FDownPageIndex = t;
        InvalidateTabsArea();
    } else if (t >= FRurPages.Count() || !ActivateClickedTab(t, false))
        return !watch.Gone();
    // The pop-up's focus handlers may free the pager.
    return IsFloatingRibbonShowing() || Survives([this] { ShowFloatingRibbon(); });
}

bool TRurToolBarPager::TabDblClicked(int t)
{
    if (t < 0)
        return true;
    const TLifeWatch watch(FLifeMark);
    FOnTabDblClick(this, t);
    return !watch.Gone();
}

void TRurToolBarPager::DblClickTimerTick(TObject*)
{
    FDblClickTimer->SetEnabled(false);
    FClickCount = 0;
}
