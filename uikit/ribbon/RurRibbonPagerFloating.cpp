// The collapsed ribbon's floating page: a pop-up just below the tabs showing a clone of the active
// page (which borrows the page's toolbars), opened and closed by the tabs, freed as soon as it
// hides, when the active page changes and when the pager goes.
#include "RurRibbonPager.h"

#include "Monitors.h"
#include "RurMinimizedRibbonWindow.h"
#include "RurToolBar_ToolBar.h"

TMinimizedRibbonWindow* TRurToolBarPager::EnsureMinimizedRibbonWindow()
{
    TRurPage* page = ActivePage();
    if (!page)
        return nullptr;
    if (!FMinimizedRibbonWindow) {
        auto* window = new TMinimizedRibbonWindow(this);
        if (!Name().empty())
            window->SetName(Name() + u"_RibbonWindow");
        window->SetParent(this);
        window->SetBorderIcons(TBorderIcons{});
        window->SetBorderStyle(bsNone);
        window->SetFormStyle(fsStayOnTop);
        window->SetVisible(false);
        window->SetWidth(0);
        window->SetHeight(0);
        window->SetDoubleBuffered(true);
        window->SetRurToolBarPager(this);
        window->SetOnHide(MakeHandler<&TRurToolBarPager::FloatingRibbonHidden>(this));
        if (FCurrentToolBarStyler)
            window->SetColor(FCurrentToolBarStyler->PagerCaption()->BorderColor());
        FMinimizedRibbonWindow = window;
    }
    if (!FMinimizedRibbonWindow->RurPage())
        FMinimizedRibbonWindow->SetRurPage(page->CreateClone(FMinimizedRibbonWindow));
    return FMinimizedRibbonWindow;
}

void TRurToolBarPager::ShowFloatingRibbon()
{
    TMinimizedRibbonWindow* window = EnsureMinimizedRibbonWindow();
    if (!window)
        return;
    window->SetWindowSize();
    const int width = window->Width(), height = window->Height();
    // Shown at one pixel first, so nothing flashes at the old place before it moves.
    window->SetBounds(window->Left(), window->Top(), 1, 1);
    // Shown, the pop-up is activated and focuses its first group: the focus handlers may free the
    // pager or hide the pop-up again.
    if (!Survives([window] { window->Show(); }) || FMinimizedRibbonWindow != window)
        return;
    // Below the tabs, or above them where their monitor has no room below, and inside that monitor.
    const TRect tabs = GetTabsArea();
    const TPoint top = ClientToScreen(Point(GetPageRect().Left - 2, tabs.Top));
    const TRect anchor = Bounds(top.X, top.Y, tabs.Width(), tabs.Height());
    window->SetBoundsRect(HungFrom(MonitorAreaAt(anchor).Work, anchor, TSize{width, height}));
    // Shown, the groups paint and so can be fitted.
    if (TRurPage* page = ActivePage())
        page->FitCloneToWidth();
    UpdateExpandCollapseButton();
    // The active tab looks selected while its page floats.
    InvalidateTabsArea();
}

void TRurToolBarPager::HideFloatingRibbon()
{
    if (!FMinimizedRibbonWindow)
        return;
    bool canHide = true;
    const TLifeWatch watch(FLifeMark);
    FOnFloatingRibbonHide(this, canHide);
    if (watch.Gone() || !canHide || !FMinimizedRibbonWindow)
        return;
    FMinimizedRibbonWindow->Hide();
    FreeMinimizedRibbonWindow();
}

bool TRurToolBarPager::IsFloatingRibbonShowing() const
{
    return FMinimizedRibbonWindow && FMinimizedRibbonWindow->Visible() && !FExpanded;
}

int TRurToolBarPager::FloatingPageHeight() const
{
    const int captionHeight = FCaption->Visible() ? FScaledPagerCaptionHeight : 0;
    return FExpandedHeight - captionHeight - FTabSettings->Height() - GetPageBorder() - 1;
}

void TRurToolBarPager::OpenFloatingRibbonByKey()
{
    if (!ActivePage())
        return;
    // Showing the pop-up focuses its first group: the focus handlers may free the pager, or hide
    // the pop-up and with it the clone.
    if (!IsFloatingRibbonShowing() && !Survives([this] { ShowFloatingRibbon(); }))
        return;
    TRurPage* clone = ActivePage() ? ActivePage()->SelfClone() : nullptr;
    if (!clone)
        return;
    if (TRurToolBar* first = clone->FirstToolBar(true); first && first->CanFocus())
        if (!clone->Survives([first] { first->SetFocus(); }))
            return;
    clone->ShowToolBarShortCutHints();
}

void TRurToolBarPager::FreeMinimizedRibbonWindow()
{
    if (!FMinimizedRibbonWindow)
        return;
    TMinimizedRibbonWindow* window = FMinimizedRibbonWindow;
    FMinimizedRibbonWindow = nullptr;
    if (TRurPage* clone = window->RurPage(); clone && clone->SelfClone())
        clone->SelfClone()->FreeClone();
    // The window may be inside its own timer event: it goes once that has returned. Its name is
    // free at once for the next pop-up.
    window->SetName(String());
    window->Release();
}

void TRurToolBarPager::FloatingRibbonHidden(TObject*)
{
    UpdateExpandCollapseButton();
    InvalidateTabsArea();
}
