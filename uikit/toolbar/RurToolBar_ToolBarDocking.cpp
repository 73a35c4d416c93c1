// The toolbar's side of docking: the parent change that decides its state, registration with its
// dock panel, the panel's styler, visibility changes the panel hears of, and where it may dock.
#include "RurToolBar_DockPanel.h"
#include "RurToolBar_Floating.h"
#include "RurToolBar_ScopedFlag.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_RibbonHost.h"
#include "RurToolBar_ToolBar.h"

TRurDockPanel* TRurCustomToolBar::CurrentDockPanel() const
{
    // A panel on its way out is not called back.
    if (!FCurrentDock || FCurrentDock->ComponentState().Contains(csDestroying))
        return nullptr;
    return FCurrentDock;
}

void TRurCustomToolBar::SetCurrentDock(TRurDockPanel* value)
{
    FCurrentDock = value;
    if (value)
        value->FreeNotification(this);
}

void TRurCustomToolBar::DockComponentRemoved(TComponent* component)
{
    if (component == FCurrentDock)
        FCurrentDock = nullptr;
    if (component == FLastDock)
        FLastDock = nullptr;
    if (component == FFloatingWindow)
        FFloatingWindow = nullptr;
    if (component == FParentForm)
        FParentForm = nullptr;
    // A freed panel is no place the drag may dock to.
    for (TDockTarget& target : FDockList)
        if (target.Panel == component)
            target.Panel = nullptr;
}

bool TRurCustomToolBar::CanDockTo(const TRurDockPanel* panel) const
{
    if (!panel || !FDockableTo.Contains(panel->Align()))
        return false;
    return !panel->IsLocked() || panel->FindAllowedRow(this) >= 0;
}

void TRurCustomToolBar::SetRurDockPanel(TRurDockPanel* value)
{
    if (!value || value == FCurrentDock)
        return;
    SetParent(value);
}

void TRurCustomToolBar::Dock(TRurDockPanel* newDockSite)
{
    if (newDockSite)
        SetParent(newDockSite);
}

void TRurCustomToolBar::SetParent(TWinControl* parent)
{
    const TComponentState state = ComponentState();
    if (!state.Contains(csDesigning) && !state.Contains(csLoading))
        HideOptionWindow();
    // A designed toolbar put on a dock panel takes the panel's styler, also when it is there already.
    auto takeDesignedPanelStyler = [&] {
        if (state.Contains(csDesigning) && !state.Contains(csLoading))
            if (auto* panel = dynamic_cast<TRurDockPanel*>(parent))
                SetToolBarStyler(panel->CurrentToolBarStyler());
    };
    if (parent == Parent()) {
        takeDesignedPanelStyler();
        return;
    }
    const bool wasFloating = dynamic_cast<TFloatingWindow*>(Parent()) != nullptr;
    // A styler the program gave the toolbar itself, not one taken from its surroundings, stays
    // when a fixed parent turns ParentStyler off.
    TCustomRurToolBarStyler* assigned =
        FToolBarStyler && FToolBarStyler != FInternalToolBarStyler && FToolBarStyler != SurroundingsStyler()
            ? FToolBarStyler
            : nullptr;
    auto* panel = dynamic_cast<TRurDockPanel*>(parent);
    bool docked = false, undocked = false;
    {
        const TScopedFlag changing(FChangingParent);
        TCustomControl::SetParent(parent);
        RebindGlowButtons();
        FOldState = FToolBarState;
        if (panel && panel != FCurrentDock) {
            if (TRurDockPanel* old = CurrentDockPanel())
                old->RemoveRurToolBar(this);
            if (wasFloating && !IsVertical()) {
                const TScopedFlag allow(FAllowBoundChange);
                Constraints()->SetMinHeight(0);
                Constraints()->SetMaxHeight(0);
                SetHeight(FSizeAtDock);
            }
            FToolBarState = tsDocked;
            if (panel->AddRurToolBar(this) < 0) {
                // A locked panel without a free row: nothing registered, no event.
                FToolBarState = FOldState;
            } else {
                FLastDock = panel;
                panel->FreeNotification(this);
                SetParentStyler(FParentStyler);
                docked = true;
            }
        } else if (!panel && dynamic_cast<TFloatingWindow*>(parent)) {
            FToolBarState = tsFloating;
            if (TRurDockPanel* old = CurrentDockPanel())
                old->RemoveRurToolBar(this);
            FCurrentDock = nullptr;
            if (IsVertical())
                SetPosition(daTop);
            SetHeight(Height() + FCaptionHeight);
            undocked = true;
        } else if (!panel) {
            if (!(IsOfClassNamed(parent, u"TRurPage") &&
                  (IsOfClassNamed(parent->Parent(), u"TRurToolBarPager") ||
                   IsOfClassNamed(parent->Parent(), u"TMinimizedRibbonWindow"))) &&
                !ComponentState().Contains(csReading)) {
                // A text being read says ParentStyler itself.
                SetParentStyler(false);
                if (assigned)
                    SetToolBarStyler(assigned);
            }
            FToolBarState = tsFixed;
            if (TRurDockPanel* old = CurrentDockPanel())
                old->RemoveRurToolBar(this);
            FCurrentDock = nullptr;
        }
        // Out of its floating window for good: the window and its watch go, so the toolbar can
        // float again later.
        if (wasFloating && FToolBarState != tsFloating)
            LeaveFloatingWindow();
        ArrangeControls(true);
    }
    // OnDocked and OnUnDocked may free the toolbar.
    TLifeWatch watch(FLifeMark);
    if (!state.Contains(csLoading)) {
        if (docked && FOnDocked)
            FOnDocked(this, panel);
        if (undocked && !watch.Gone() && FOnUnDocked)
            FOnUnDocked(this);
    }
    if (!watch.Gone())
        takeDesignedPanelStyler();
}

void TRurCustomToolBar::VisibilityChanged(TMessage& message)
{
    const bool designing = ComponentState().Contains(csDesigning);
    TRurDockPanel* panel = FToolBarState == tsDocked && OnDockPanel() ? CurrentDockPanel() : nullptr;
    const bool toldFirst = panel && Visible() && !designing;
    if (toldFirst)
        panel->ToolBarVisibilityChanged(this);
    TCustomControl::WndProc(message);
    if (FToolBarState == tsFloating && FFloatingWindow) {
        FAutoHiding = Visible();
        if (Visible())
            FFloatingWindow->ShowFloating();
        else
            FFloatingWindow->SetVisible(false);
    } else if (panel && !toldFirst && !designing) {
        panel->ToolBarVisibilityChanged(this);
    } else if (FToolBarState != tsFloating && OnRibbonPage()) {
        if (IRibbonGroupHost* host = RibbonHost()) {
            host->ArrangeGroups();
            if (Visible())
                host->ShrinkToolBarsToFit();
            else
                host->ExpandToolBarsToFit();
        }
    }
}

TCustomRurToolBarStyler* TRurCustomToolBar::DockPanelStyler() const
{
    if (!FLastDock || FLastDock->ComponentState().Contains(csDestroying))
        return nullptr;
    TCustomRurToolBarStyler* styler = FLastDock->CurrentToolBarStyler();
    return styler && !styler->ComponentState().Contains(csDestroying) ? styler : nullptr;
}
