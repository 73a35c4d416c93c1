// The dock panel: registration of docked toolbars, the styler link, painting, loading and sizing.
#include "RurToolBar_DockPanel.h"

#include "RurMenus_Components.h"
#include "RurToolBar_Colors.h"
#include "RurGlowButton.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_ToolBar.h"
#include "SysUtils.h"

// Manages the toolbars docked along one form edge. FToolBars registers the docked toolbars,
// FHiddenToolBars the hidden ones among them, and FRows says which row places which toolbar.
// During loading AddRurToolBar only registers; Loaded then builds the rows from the designed
// places and, when Persistence is enabled at run time, lets the stored layout replace them.
// Afterwards moves, visibility changes and resizes are passed to FRows, while colours come from
// FCurrentToolBarStyler, which is the assigned styler or else the internal one. On the way out the
// layout has to be saved before rows and lists are emptied.
TAVIN_PUBLISHED(TRurDockPanel)
{
    // Made double-buffered on its own: a text that says it follows its parent is kept.
    TAVIN_PROPERTY(bool, ParentDoubleBuffered).Default(false);
    TAVIN_PROPERTY(TDockAlign, Align).Default(daTop);
    TAVIN_PROPERTY(int, MinimumSize);
    TAVIN_PROPERTY(bool, LockHeight);
    TAVIN_PROPERTY(TPersistence*, Persistence);
    TAVIN_PROPERTY(TPopupMenu*, PopupMenu);
    TAVIN_PROPERTY(TCustomRurToolBarStyler*, ToolBarStyler);
    TAVIN_PROPERTY(bool, UseRunTimeHeight);
    TAVIN_PROPERTY(String, Version).Stored(false);
}

void PaintChildControls(TWinControl* control, HDC dc, TControl* first) { control->PaintControls(dc, first); }

namespace {

// SetAlign indexes this by the numeric value of TDockAlign with no range check, so the order here
// must follow the order of that enumeration.
constexpr TAlign FrameworkAlign[] = {alLeft, alTop, alRight, alBottom};

} // namespace

// Members are initialised in the order the header declares them. FCurrentToolBarStyler copies
// FInternalToolBarStyler, so that one must stay declared before it, and FRows receives this while
// FToolBars, FHiddenToolBars and FPersistence are not yet constructed. The internal styler has the
// panel as its owner, so the destructor does not delete it.
TRurDockPanel::TRurDockPanel(TComponent* owner)
    : TCustomControl(owner), FMyImage(std::make_unique<TBitmap>()),
      FInternalToolBarStyler(new TCustomRurToolBarStyler(this)), FCurrentToolBarStyler(FInternalToolBarStyler),
      FRows(std::make_unique<TRowCollection>(this)), FPersistence(std::make_unique<TPersistence>(this))
{
    TControlStyle style = ControlStyle();
    style.Exclude(csCaptureMouse);
    style.Exclude(csClickEvents);
    style.Exclude(csOpaque);
    style.Include(csAcceptsControls);
    SetControlStyle(style);
    // Calls the base directly: the panel's own SetAlign(daTop) would return early, since
    // FDockAlign already starts as daTop, and the framework alignment would stay unset.
    TCustomControl::SetAlign(alTop);
    FInternalToolBarStyler->SetName(u"InternalStyler");
    // Registers the panel with the internal styler for good. FToolBarStyler stays null, which
    // means that no outside styler is assigned.
    FInternalToolBarStyler->AddControl(this);
    // Its own hook: a handler a form or program puts into OnChange must not cut the toolbars off.
    FPersistence->SetOwnerOnChange(MakeHandler<&TRurDockPanel::PersistenceChanged>(this));
    SetDoubleBuffered(true);
}

TRurDockPanel::~TRurDockPanel()
{
    // Comes first, so that the csDestroying checks in Notification, SetToolBarStyler and
    // AdjustToolBarBounds already hold during the steps below.
    Destroying();
    // Has to run before the rows are cleared, because SaveToolBarsPosition walks them. Does
    // nothing when Notification has already saved.
    SaveLayoutOnce();
    if (FToolBarStyler && FToolBarStyler != FInternalToolBarStyler)
        FToolBarStyler->RemoveControl(this);
    FToolBarStyler = nullptr;
    // The internal styler is an owned component and outlives this body, so the pointer stays
    // usable until the base destructor runs.
    FCurrentToolBarStyler = FInternalToolBarStyler;
    // Docked toolbars destroyed with the panel must find no rows to leave.
    FRows->Clear();
    FToolBars.Clear();
    FHiddenToolBars.Clear();
}

// Called from the destructor and from Notification when the first docked toolbar goes along with
// the panel; whichever comes first does the saving.
void TRurDockPanel::SaveLayoutOnce()
{
    if (FLayoutSaved || !FPersistence->Enabled() || ComponentState().Contains(csDesigning))
        return;
    // Set before the attempt, so a failed save is not repeated either. With three toolbars freed
    // ahead of the panel, the first notice stores all three; a second save from the destructor
    // would overwrite that with a ToolBarCount of 0.
    FLayoutSaved = true;
    try {
        SaveToolBarsPosition();
    } catch (...) {
        // A store that cannot be written (no memory left included) must not cut the destruction
        // short; calling SaveToolBarsPosition directly reports it.
    }
}

bool TRurDockPanel::IsLocked() const
{
    // FPropertiesLoaded turns true only after Loaded has built and restored the rows, so
    // LockHeight read from the form does not block that work.
    return FLockHeight && !ComponentState().Contains(csDesigning) && FPropertiesLoaded;
}

// ---- Properties --------------------------------------------------------------------------------

void TRurDockPanel::SetAlign(TDockAlign value)
{
    if (value == FDockAlign)
        return;
    // Stored before the base call because IsVertical reads it, and a realignment may lead to
    // Resize and so to ArrangeRows.
    FDockAlign = value;
    TCustomControl::SetAlign(FrameworkAlign[static_cast<int>(value)]);
    for (int i = 0; i < FToolBars.Count(); ++i)
        RurToolBars(i)->SetPosition(value);
}

void TRurDockPanel::SetMinimumSize(int value)
{
    if (value <= 0 || value == FMinimumSize)
        return;
    FMinimumSize = value;
    if (!ComponentState().Contains(csDesigning) && !ComponentState().Contains(csLoading))
        FRows->UpdateDockSize();
}

void TRurDockPanel::SetUseRunTimeHeight(bool value)
{
    if (value == FUseRunTimeHeight)
        return;
    FUseRunTimeHeight = value;
    FRows->ArrangeRows();
}

void TRurDockPanel::SetParent(TWinControl* parent)
{
    // Tested before the base call, so a refused parent leaves the present one in place. A null
    // parent passes, as dynamic_cast of null gives null.
    if (dynamic_cast<TRurDockPanel*>(parent) || dynamic_cast<TRurCustomToolBar*>(parent))
        throw Exception(u"Invalid Parent");
    TCustomControl::SetParent(parent);
}

void TRurDockPanel::PersistenceChanged(TObject*)
{
    for (int r = 0; r < FRows->Count(); ++r) {
        TRowCollectionItem* row = FRows->Items(r);
        for (int i = 0; i < row->ToolBarCount(); ++i)
            CopyPersistenceTo(row->ToolBar(i));
    }
}

void TRurDockPanel::CopyPersistenceTo(TRurCustomToolBar* toolBar) const
{
    // Section is not copied: the panel passes on whether and where to store, and the toolbar keeps
    // its own section.
    TPersistence* p = toolBar->Persistence();
    p->SetEnabled(FPersistence->Enabled());
    p->SetKey(FPersistence->Key());
    p->SetLocation(FPersistence->Location());
}

// ---- Styler link -------------------------------------------------------------------------------

void TRurDockPanel::SetToolBarStyler(TCustomRurToolBarStyler* value)
{
    // Only a repeated styler that is not null returns early. Null goes through even when nothing
    // was assigned, and sets the internal styler again.
    if (value && value == FToolBarStyler)
        return;
    // The internal styler is skipped, should it have been assigned here, because its registration
    // from the constructor must last as long as the panel.
    if (FToolBarStyler && FToolBarStyler != FInternalToolBarStyler) {
        FToolBarStyler->RemoveControl(this);
        FToolBarStyler->RemoveFreeNotification(this);
    }
    FToolBarStyler = value;
    if (value) {
        FCurrentToolBarStyler = value;
        value->AddControl(this);
        // Asks for the opRemove notice, by which Notification drops the pointer when the styler is
        // freed first.
        value->FreeNotification(this);
    } else {
        FCurrentToolBarStyler = FInternalToolBarStyler;
    }
    if (!ComponentState().Contains(csLoading) && !ComponentState().Contains(csDestroying)) {
        // Toolbars that follow their parent take the new styler.
        for (int i = 0; i < FToolBars.Count(); ++i) {
            TRurCustomToolBar* toolBar = RurToolBars(i);
            // Writing the property back to itself is meant to run its setter again, so this relies
            // on the setter acting on an unchanged value. FCurrentToolBarStyler must already be
            // switched by now.
            toolBar->SetParentStyler(toolBar->ParentStyler());
            toolBar->Invalidate();
        }
    }
    ApplyPopupMenuStyler();
    Invalidate();
}

void TRurDockPanel::StylerChanged(int kind)
{
    // Color takes just the first gradient colour; PaintBackground reads both from the styler.
    SetColor(FCurrentToolBarStyler->DockColor()->Color());
    if (kind == 6)
        ApplyPopupMenuStyler();
    Invalidate();
}

void TRurDockPanel::SetColorTones(const TColorTones&) { Invalidate(); }

void TRurDockPanel::SetPopupMenu(TPopupMenu* value)
{
    TCustomControl::SetPopupMenu(value);
    ApplyPopupMenuStyler();
}

void TRurDockPanel::ApplyPopupMenuStyler()
{
    // No menu and a menu of another class both end here, since dynamic_cast gives null for each.
    if (!dynamic_cast<TRurPopupMenu*>(TCustomControl::PopupMenu()) || !FCurrentToolBarStyler)
        return;
    if (IRurMenu* menu = GetRurMenuIntf(TCustomControl::PopupMenu()))
        menu->SetMenuStyler(FCurrentToolBarStyler->CurrentRurMenuStyler());
}

void TRurDockPanel::Notification(TComponent* component, TOperation operation)
{
    TCustomControl::Notification(component, operation);
    if (operation != opRemove)
        return;
    const bool destroying = ComponentState().Contains(csDestroying);
    if (component == FToolBarStyler) {
        // A panel that is going too merely resets its pointers. Otherwise the setter makes the
        // full switch back, with toolbars, menu and repaint.
        if (destroying) {
            FToolBarStyler = nullptr;
            FCurrentToolBarStyler = FInternalToolBarStyler;
        } else {
            SetToolBarStyler(nullptr);
        }
    }
    // Only looked up by address: the toolbar may be half destroyed. Forgotten even while the
    // panel goes too, so nothing keeps pointing at it.
    if (FToolBars.IndexOf(component) < 0 && FHiddenToolBars.IndexOf(component) < 0)
        return;
    // The form frees its components last-made first and tells their siblings before: the first
    // docked toolbar to go makes a panel that goes too save its layout, while all are whole.
    if (destroying)
        SaveLayoutOnce();
    for (int r = 0; r < FRows->Count(); ++r)
        if (FRows->Items(r)->ToolBars().IndexOf(component) >= 0) {
            // Removed straight from the list, by address; RemoveToolBar would need a whole
            // toolbar, and this one may already be partly destroyed.
            FRows->Items(r)->FToolBarList.Remove(component);
            if (!destroying) {
                FRows->Items(r)->ArrangeToolBars();
                FRows->DeleteRowIfEmpty(FRows->Items(r));
            }
            // DeleteRowIfEmpty may have removed row r and shifted the later ones, so the loop must
            // not go on with its index.
            break;
        }
    FToolBars.Remove(component);
    FHiddenToolBars.Remove(component);
}

// ---- Docked toolbars ---------------------------------------------------------------------------

void TRurDockPanel::RotateGlowButtons(TRurCustomToolBar* toolBar) const
{
    // The flag is set both ways, so buttons turned on a vertical panel turn back on a horizontal
    // one.
    for (int i = 0; i < toolBar->ToolBarControlCount(); ++i)
        if (auto* glow = dynamic_cast<TRurCustomGlowButton*>(toolBar->ToolBarControls(i)))
            glow->SetIsRotated(IsVertical());
}

int TRurDockPanel::AddRurToolBar(TRurCustomToolBar* toolBar)
{
    int row = -1;
    // The row is looked for before anything is changed, so a refusal with -1 leaves the toolbar
    // and the lists as they were.
    if (IsLocked()) {
        row = FindAllowedRow(toolBar);
        if (row < 0)
            return -1;
    }
    // Position and row are changed with no current dock set, so whatever those setters trigger
    // finds no panel through CurrentDock.
    toolBar->SetCurrentDock(nullptr);
    toolBar->SetPosition(FDockAlign);
    // The row index it kept from its last dock names no row of this panel: placed by it, the
    // toolbar would also be put into whichever row that index or its top lands on.
    toolBar->SetRow(-1);
    toolBar->SetCurrentDock(this);
    if (FToolBars.IndexOf(toolBar) < 0)
        FToolBars.Add(toolBar);
    toolBar->FreeNotification(this);
    int result = 0;
    // While the form loads neither branch runs: the toolbar is only registered, and Loaded gives
    // it a row once the designed places are known.
    if (row >= 0)
        result = FRows->Items(row)->AddToolBar(toolBar);
    else if (!ComponentState().Contains(csLoading))
        result = FRows->Add()->AddToolBar(toolBar);
    RotateGlowButtons(toolBar);
    CopyPersistenceTo(toolBar);
    return result;
}

void TRurDockPanel::RemoveRurToolBar(TRurCustomToolBar* toolBar)
{
    if (!ComponentState().Contains(csLoading)) {
        const int r = toolBar->Row();
        // The index may be -1 for a toolbar never placed, or may lie past the end after rows were
        // removed.
        if (r >= 0 && r < FRows->Count())
            FRows->Items(r)->RemoveToolBar(toolBar, true);
    }
    FToolBars.Remove(toolBar);
    FHiddenToolBars.Remove(toolBar);
}

int TRurDockPanel::FindAllowedRow(const TRurCustomToolBar* toolBar) const
{
    const int n = FRows->Count();
    // Left and top panels are searched from the last row, the others from the first. With three
    // rows a top panel tries 2, 1, 0 and a bottom panel 0, 1, 2; the first row that allows the
    // toolbar wins.
    const bool fromLast = FDockAlign == daLeft || FDockAlign == daTop;
    for (int k = 0; k < n; ++k) {
        const int r = fromLast ? n - 1 - k : k;
        if (FRows->Items(r)->IsAllowed(toolBar))
            return r;
    }
    return -1;
}

void TRurDockPanel::AdjustToolBarBounds(TRurCustomToolBar* toolBar, int& left, int& top, int& width, int& height)
{
    // In these cases the requested bounds go back unchanged through the references.
    if (ComponentState().Contains(csDestroying) || ComponentState().Contains(csLoading) || !toolBar->Visible() ||
        toolBar->Row() < 0)
        return;
    // The row placement only for a toolbar its row holds: a stale row index must not raise out
    // of SetBounds.
    auto holdingRow = [&]() -> TRowCollectionItem* {
        // Looked up after the step across the rows, not before, because that step may have given
        // the toolbar another row.
        const int r = toolBar->Row();
        if (r < 0 || r >= FRows->Count() || FRows->Items(r)->ToolBars().IndexOf(toolBar) < 0)
            return nullptr;
        return FRows->Items(r);
    };
    // The collection settles the direction across the rows, then the single row settles the place
    // along it. On a vertical panel the two axes swap.
    if (!IsVertical()) {
        FRows->SetToolBarTopAndHeight(toolBar, top, height);
        if (TRowCollectionItem* row = holdingRow())
            row->SetToolBarLeftAndWidth(toolBar, left, width);
    } else {
        FRows->SetToolBarLeftAndWidth(toolBar, left, width);
        if (TRowCollectionItem* row = holdingRow())
            row->SetToolBarTopAndHeight(toolBar, top, height);
    }
}

void TRurDockPanel::ToolBarVisibilityChanged(TRurCustomToolBar* toolBar)
{
    if (toolBar->Visible())
        FHiddenToolBars.Remove(toolBar);
    else if (FHiddenToolBars.IndexOf(toolBar) < 0)
        FHiddenToolBars.Add(toolBar);
    FRows->UpdateToolBarVisibility(toolBar);
}

void TRurDockPanel::ToolBarFullSizeChanged(TRurCustomToolBar* toolBar) { FRows->MoveToOwnRow(toolBar); }

void TRurDockPanel::ArrangeChangedRows()
{
    for (int r = 0; r < FRows->Count(); ++r)
        if (FRows->Items(r)->NeedsArrange())
            FRows->Items(r)->ArrangeToolBars();
}

void TRurDockPanel::ArrangeToolBars() { FRows->PackToolBars(); }

void TRurDockPanel::StackToolBars()
{
    TDbgList visible;
    // Collected before the rows are cleared. Hidden toolbars are left out and stay registered
    // without a place in the new row.
    for (int i = 0; i < FToolBars.Count(); ++i)
        if (RurToolBars(i)->Visible())
            visible.Add(RurToolBars(i));
    FRows->Clear();
    TRowCollectionItem* row = FRows->Add();
    int at = 0;
    for (int i = 0; i < visible.Count(); ++i) {
        auto* toolBar = visible.Item<TRurCustomToolBar>(i);
        // List entry and row index are set before SetBounds, since AdjustToolBarBounds passes over
        // a toolbar with a negative row and gives no place along the row to one its row does not
        // hold.
        row->FToolBarList.Add(toolBar);
        toolBar->SetRow(0);
        if (IsVertical()) {
            toolBar->SetBounds(0, at, toolBar->Width(), toolBar->Height());
            at += toolBar->Height();
        } else {
            toolBar->SetBounds(at, 0, toolBar->Width(), toolBar->Height());
            // Reads the width the toolbar really has after SetBounds, so a limited size leaves no
            // gap or overlap. Widths of 100, 60 and 80 give left edges 0, 100 and 160.
            at += toolBar->Width();
        }
    }
    FRows->ArrangeRows();
}

// ---- Loading, sizing, painting -----------------------------------------------------------------

void TRurDockPanel::SortDesignedToolBars(TDbgList& sorted) const
{
    const bool vertical = IsVertical();
    // Compares the coordinate across the rows first and the one along them second, which gives the
    // reading order of the designed rows.
    auto greater = [vertical](const TRurCustomToolBar* a, const TRurCustomToolBar* b) {
        const int a1 = vertical ? a->Left() : a->Top(), b1 = vertical ? b->Left() : b->Top();
        const int a2 = vertical ? a->Top() : a->Left(), b2 = vertical ? b->Top() : b->Left();
        return a1 > b1 || (a1 == b1 && a2 > b2);
    };
    for (int i = 0; i < FToolBars.Count(); ++i) {
        TRurCustomToolBar* toolBar = RurToolBars(i);
        int at = 0;
        // An insertion sort that steps past equals, so toolbars at the same place keep their
        // registration order. On a top panel, (top, left) pairs (0, 200), (30, 0), (0, 10) come
        // out as (0, 10), (0, 200), (30, 0).
        while (at < sorted.Count() && !greater(sorted.Item<TRurCustomToolBar>(at), toolBar))
            ++at;
        sorted.Insert(at, toolBar);
    }
}

void TRurDockPanel::Loaded()
{
    TCustomControl::Loaded();
    // The rows are built from the designed places (the inherited Loaded ended the loading state,
    // so the places go through the row rules, which merge toolbars that share a row).
    TDbgList sorted;
    SortDesignedToolBars(sorted);
    for (int i = 0; i < sorted.Count(); ++i) {
        auto* toolBar = sorted.Item<TRurCustomToolBar>(i);
        RotateGlowButtons(toolBar);
        // The form scales its children after they are loaded, by one ratio for both axes, so the
        // designed Left and Top are taken as they stand, alike.
        const int left = toolBar->Left(), top = toolBar->Top();
        // Joining a new row may move the toolbar, which is why left and top were read before;
        // SetBounds then asks for the designed place again.
        FRows->Add()->AddToolBar(toolBar);
        toolBar->SetBounds(left, top, toolBar->Width(), toolBar->Height());
    }
    if (FPersistence->Enabled() && !ComponentState().Contains(csDesigning))
        LoadToolBarsPosition();
    FPropertiesLoaded = true;
    if (!ComponentState().Contains(csDesigning) && IsVclStyled(CurrentStyleServices(), false) &&
        StyleElements().Contains(seClient))
        ApplyStyleTones();
}

void TRurDockPanel::ApplyStyleTones()
{
    TColorTones tones{};
    GetVclStyleTones(tones);
    // The colours are written into the styler in use, so an assigned styler carries them to its
    // other controls as well.
    TCustomRurToolBarStyler* s = FCurrentToolBarStyler;
    s->DockColor()->SetColor(tones.Background.BrushColor);
    // Both ends of the gradient get the same colour, which makes the dock area look flat.
    s->DockColor()->SetColorTo(tones.Background.BrushColor);
    s->SetRoundEdges(false);
    s->SetRightHandleColor(tones.Background.BrushColor);
    s->SetRightHandleColorTo(tones.Background.BrushColor);
    s->SetRightHandleColorHot(tones.Hover.BrushColor);
    s->SetRightHandleColorHotTo(tones.Hover.BrushColor);
    s->SetRightHandleColorDown(tones.Selected.BrushColor);
    s->SetRightHandleColorDownTo(tones.Selected.BrushColor);
    s->Color()->SetColor(tones.Background.BrushColor);
    s->Color()->SetColorTo(tones.Background.BrushColor);
    // Reaches direct children only, hence one call for the panel and another for each toolbar.
    auto passTones = [&tones](TWinControl* parent) {
        for (int i = 0; i < parent->ControlCount(); ++i)
            if (auto* toned = dynamic_cast<IRujTones*>(parent->Controls(i)))
                toned->SetColorTones(tones);
    };
    passTones(this);
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* toolBar = dynamic_cast<TRurCustomToolBar*>(Controls(i))) {
            toolBar->ApplyColorTones();
            passTones(toolBar);
        }
}

void TRurDockPanel::SetBounds(int left, int top, int width, int height)
{
    TCustomControl::SetBounds(left, top, width, height);
    FixDPIScaleFromForm(this);
}

void TRurDockPanel::ChangeScale(int m, int d, bool isDpiChange)
{
    // The toolbars scale as children do, but by the rows' rules afterwards, not by a drag.
    for (int i = 0; i < FToolBars.Count(); ++i)
        RurToolBars(i)->SetAllowBoundChange(true);
    try {
        TCustomControl::ChangeScale(m, d, isDpiChange);
    } catch (...) {
        // Cleared on failure too, or the toolbars would go on accepting bounds outside the row
        // rules after the exception has left.
        for (int i = 0; i < FToolBars.Count(); ++i)
            RurToolBars(i)->SetAllowBoundChange(false);
        throw;
    }
    for (int i = 0; i < FToolBars.Count(); ++i)
        RurToolBars(i)->SetAllowBoundChange(false);
    // Runs once the flags are off, so the scaled toolbars are fitted into their rows under the
    // normal rules.
    FRows->ArrangeRows();
}

void TRurDockPanel::Resize()
{
    TCustomControl::Resize();
    // The rows follow the panel's size.
    FRows->ArrangeRows();
}

void TRurDockPanel::PaintBackground(TCanvas* canvas)
{
    const TRect r{0, 0, Width(), Height()};
    const TGradientBackground* dock = FCurrentToolBarStyler->DockColor();
    // clNone as the second colour means a plain fill. The pen gets the same colour because
    // Rectangle also draws an outline with it.
    if (dock->ColorTo() == clNone) {
        canvas->Brush()->SetColor(dock->Color());
        canvas->Pen()->SetColor(dock->Color());
        canvas->Rectangle(r);
    } else {
        DrawGradient(canvas, dock->Color(), dock->ColorTo(), dock->Steps(), r, dock->Direction() == gdHorizontal);
    }
    // Drawn last, on top of either fill, which would otherwise cover it.
    DrawStylerBackGround(canvas, FCurrentToolBarStyler, Width(), Height());
}

void TRurDockPanel::Paint()
{
    // The bitmap is a member and outlives the paint, so GetDockImage returns the background as
    // last painted, at the size the panel had then.
    FMyImage->SetSize(Width(), Height());
    PaintBackground(FMyImage->Canvas());
    Canvas()->Draw(0, 0, FMyImage.get());
}
