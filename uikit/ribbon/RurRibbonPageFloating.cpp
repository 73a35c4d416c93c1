// The page's clone in the collapsed ribbon's pop-up: it borrows the page's toolbars while the
// pop-up shows and gives them back when it goes; and what the groups on the clone ask of it.
#include "RurRibbonPage.h"

#include "RurMinimizedRibbonWindow.h"
#include "RurRibbonPager.h"
#include "RurToolBar_ScopedFlag.h"
#include "RurToolBar_ToolBar.h"

TRurPage* TRurPage::CreateClone(TMinimizedRibbonWindow* window)
{
    if (!window || !FRurToolBarPager)
        return nullptr;
    FreeClone();
    FOldAutoPosition = FAutoPosition;
    FAutoPosition = false;
    auto* clone = new TRurPage(window);
    clone->SetParent(window);
    FSelfClone = clone;
    clone->FSelfClone = this;
    clone->FIsClone = true;
    // The clone paints and answers its groups as a page of the pager, which does not list it.
    clone->FRurToolBarPager = FRurToolBarPager;
    clone->FAutoPosition = false;
    clone->FCaption = FCaption;
    clone->FWideCaption = FWideCaption;
    clone->SetFont(Font());
    clone->SetShowHint(ShowHint());
    clone->SetOfficeHint(FOfficeHint.get());
    clone->FShortCutHintPos = FShortCutHintPos;
    clone->SetOnMouseDown(OnMouseDown());
    clone->SetOnMouseMove(OnMouseMove());
    clone->SetOnMouseUp(OnMouseUp());
    clone->SetBounds(0, 0, Width(), FRurToolBarPager->FloatingPageHeight());
    MoveToolBarsToClone();
    clone->SetAutoPosition(true);
    return clone;
}

void TRurPage::MoveToolBarsToClone()
{
    if (!FSelfClone)
        return;
    const TScopedFlag cloning(FCloning), cloneCloning(FSelfClone->FCloning);
    FSelfClone->FRurToolBars.AssignList(FRurToolBars);
    for (int i = 0; i < FRurToolBars.Count(); ++i)
        FRurToolBars.Item<TControl>(i)->SetParent(FSelfClone);
}

void TRurPage::MoveToolBarsBack()
{
    if (!FSelfClone)
        return;
    const TScopedFlag cloning(FCloning), cloneCloning(FSelfClone->FCloning);
    const int count = std::min(FSelfClone->FRurToolBars.Count(), FRurToolBars.Count());
    for (int i = 0; i < count; ++i)
        FRurToolBars.Item<TControl>(i)->SetParent(this);
}

void TRurPage::FreeClone()
{
    // Only the page frees its clone; the clone has nothing of its own to give back.
    if (!FSelfClone || FIsClone)
        return;
    MoveToolBarsBack();
    TRurPage* clone = FSelfClone;
    FSelfClone = nullptr;
    clone->FSelfClone = nullptr;
    if (auto* window = dynamic_cast<TMinimizedRibbonWindow*>(clone->Parent()); window && window->RurPage() == clone)
        window->SetRurPage(nullptr);
    delete clone;
    FAutoPosition = FOldAutoPosition;
    // Laid out again at the page's own size.
    SetWidth(Width() - 1);
    SetWidth(Width() + 1);
}

// ---- What the groups on the clone ask ---------------------------------------------------------

bool TRurPage::InFloatingRibbon() const { return dynamic_cast<TMinimizedRibbonWindow*>(Parent()) != nullptr; }

bool TRurPage::HoldFloatingRibbon()
{
    auto* window = dynamic_cast<TMinimizedRibbonWindow*>(Parent());
    if (!window)
        return false;
    // What goes back is the window's own switch: a hold taken while the pager blocked hiding
    // must not leave the pop-up unable to hide once the block ends.
    const bool hideOnDeActivate = window->HideOnDeActivate();
    window->SetHideOnDeActivate(false);
    return hideOnDeActivate;
}

void TRurPage::ReleaseFloatingRibbon(bool canHide)
{
    if (auto* window = dynamic_cast<TMinimizedRibbonWindow*>(Parent()))
        window->SetHideOnDeActivate(canHide);
}

bool TRurPage::FloatingRibbonShowing() const
{
    auto* window = dynamic_cast<TMinimizedRibbonWindow*>(Parent());
    return window && window->RurToolBarPager() && window->RurToolBarPager()->IsFloatingRibbonShowing();
}

void TRurPage::HideFloatingRibbon()
{
    auto* window = dynamic_cast<TMinimizedRibbonWindow*>(Parent());
    if (window && window->RurToolBarPager())
        window->RurToolBarPager()->HideFloatingRibbon();
}
