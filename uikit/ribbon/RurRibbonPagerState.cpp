// Collapsing the ribbon to its caption and tab row and expanding it again, and keeping that state
// between runs.
#include "RurRibbonPager.h"

#include "IniFiles.h"

void TRurToolBarPager::SetExpandedState(bool value)
{
    // The expand, collapse and pop-up handlers may free the pager.
    const TLifeWatch watch(FLifeMark);
    if (value && !FExpanded) {
        HideFloatingRibbon();
        if (watch.Gone())
            return;
        // The page shows again: its toolbars come back even when the pop-up was asked to stay.
        FreeMinimizedRibbonWindow();
        SetHeight(FExpandedHeight + (ShowQATBelow() ? GetQATHeight() : 0));
        FExpanded = true;
        FOnExpand(this);
        if (watch.Gone())
            return;
    } else if (!value && FExpanded) {
        FExpandedHeight = Height();
        int collapsed = GetPageRect().Top;
        // A bar below the pages stays below the tabs.
        if (ShowQATBelow()) {
            FExpandedHeight -= GetQATHeight();
            collapsed += GetQATHeight();
        }
        FExpanded = false;
        SetHeight(collapsed);
        FOnCollaps(this);
        if (watch.Gone())
            return;
    }
    if (value) {
        // Pages and tabs are laid out again.
        const int width = Width();
        SetWidth(100);
        SetWidth(width);
    }
    UpdateExpandCollapseButton();
}

void TRurToolBarPager::SaveState()
{
    std::unique_ptr<TCustomIniFile> store =
        OpenPersistenceStore(*FPersistence, ComponentState().Contains(csDesigning));
    if (!store)
        return;
    store->WriteInteger(FPersistence->Section(), u"Minimized", FExpanded ? 0 : 1);
    store->WriteInteger(FPersistence->Section(), u"ShowQATBelow", ShowQATBelow() ? 1 : 0);
    store->UpdateFile();
}

void TRurToolBarPager::LoadState()
{
    std::unique_ptr<TCustomIniFile> store =
        OpenPersistenceStore(*FPersistence, ComponentState().Contains(csDesigning));
    if (!store)
        return;
    // A stored 0 never expands a ribbon that is collapsed already.
    if (store->ReadInteger(FPersistence->Section(), u"Minimized", FExpanded ? 0 : 1) > 0)
        Collaps();
    if (store->ReadInteger(FPersistence->Section(), u"ShowQATBelow", ShowQATBelow() ? 1 : 0) > 0)
        SetShowQATBelow(true);
}
