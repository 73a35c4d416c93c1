/*
 * Keeps a ribbon page's list of toolbars, lays them out in a row and ties the page to its pager,
 * along with the caption settings that report changes through hooks. The list order decides the
 * order on screen: adding, moving, resizing or realigning ends in ArrangeToolBars, which gives
 * each eligible group its place. Child controls that arrive or leave by a parent change are
 * followed through CM_CONTROLCHANGE, except while FCloning is set. Width changes go from SetBounds
 * through Resize to FitToWidth, which compares against FOldWidth. Moving between pagers goes
 * through SetParent and SetRurToolBarPager, which call each other under the FUpdatingParent flag.
 */
#include "RurRibbonPage.h"

#include "Messages.h"
#include "RurRibbonPager.h"
#include "RurRibbonPageScrollButton.h"
#include "RurToolBar_DockPanel.h"
#include "RurToolBar_ScopedFlag.h"
#include "RurToolBar_ToolBar.h"
#include "Streaming.h"

// ---- TRurPageCaption --------------------------------------------------------------------------

TAVIN_PUBLISHED(TRurPageCaption)
{
    TAVIN_PROPERTY(String, Caption);
    TAVIN_PROPERTY(bool, Visible).Default(true);
    TAVIN_PROPERTY(int, Height);
    // A value equal to its default is left out of the form, so the 100 here has to match the
    // field's initial value in the class; otherwise the setting would be lost on reading back.
    TAVIN_PROPERTY(int, Indent).Default(100);
    TAVIN_PROPERTY(int, MinWidth).Default(100);
}

void TRurPageCaption::Assign(const TPersistent* source)
{
    if (auto* other = dynamic_cast<const TRurPageCaption*>(source)) {
        // Caption and Height are stored before the setters run, so a handler called by one of them
        // already sees both new values. A source that differs in these two alone raises no
        // notification.
        FCaption = other->FCaption;
        FHeight = other->FHeight;
        SetVisible(other->FVisible);
        SetIndent(other->FIndent);
        SetMinWidth(other->FMinWidth);
        return;
    }
    TPersistent::Assign(source);
}

void TRurPageCaption::Changed()
{
    // The height flag is dropped only when Notify answers true; otherwise it stays raised for a
    // later notification.
    if (FChangeHooks.Notify(this))
        FHeightUpdate = false;
}

void TRurPageCaption::SetCaption(const String& value)
{
    if (FCaption != value) {
        FCaption = value;
        Changed();
    }
}

void TRurPageCaption::SetWideCaption(const String& value)
{
    if (FWideCaption != value) {
        FWideCaption = value;
        Changed();
    }
}

void TRurPageCaption::SetVisible(bool value)
{
    if (FVisible != value) {
        FVisible = value;
        // Raised before Changed so that a handler asking HeightUpdate during the notification gets
        // the answer for this change.
        FHeightUpdate = true;
        Changed();
    }
}

void TRurPageCaption::SetHeight(int value)
{
    if (FHeight != value) {
        FHeight = value;
        // Only a real change raises the flag, while the notification below goes out for a rewrite
        // of the same value too.
        FHeightUpdate = true;
    }
    Changed();
}

void TRurPageCaption::SetIndent(int value)
{
    if (FIndent != value) {
        FIndent = value;
        Changed();
    }
}

void TRurPageCaption::SetMinWidth(int value)
{
    if (FMinWidth != value) {
        FMinWidth = value;
        Changed();
    }
}

// ---- TRurPage: lifecycle ----------------------------------------------------------------------

TAVIN_PUBLISHED(TRurPage)
{
    // Made double-buffered on its own: a text that says it follows its parent is kept.
    TAVIN_PROPERTY(bool, ParentDoubleBuffered).Default(false);
    TAVIN_PROPERTY(bool, AutoPosition).Default(true);
    TAVIN_PROPERTY(String, Caption);
    TAVIN_PROPERTY(int, ImageIndex).Default(-1);
    TAVIN_PROPERTY(String, TabHint);
    TAVIN_PROPERTY(TRurHintInfo*, OfficeHint);
    // The index is not stored with the page: a page read from a form joins its pager in ReadState
    // and takes its position there.
    TAVIN_PROPERTY(int, PageIndex).Stored(false);
    TAVIN_PROPERTY(bool, TabVisible).Default(true);
    TAVIN_PROPERTY(bool, TabEnabled).Default(true);
    TAVIN_PROPERTY(String, ShortCutHint);
    TAVIN_PROPERTY(TShortCutHintPos, ShortCutHintPos).Default(shpBottom);
}

TRurPage::TRurPage(TComponent* owner) : TCustomControl(owner), FOfficeHint(std::make_unique<TRurHintInfo>())
{
    TControlStyle style = ControlStyle();
    style.Include(csAcceptsControls);
    // Without csOpaque the page does not claim to cover its whole area, so what lies behind it is
    // still painted.
    style.Exclude(csOpaque);
    SetControlStyle(style);
    SetDoubleBuffered(true);
}

TRurPage::~TRurPage()
{
    // A page going while its clone shows takes the pop-up down first; a clone freed along with
    // its window gives the toolbars back before its children go.
    if (FSelfClone && FIsClone) {
        // This page is the clone: the real page takes its toolbars back while they are still
        // alive, then forgets the clone so that it is not left pointing at a freed window, and
        // regains the AutoPosition it had before.
        TRurPage* page = FSelfClone;
        page->MoveToolBarsBack();
        page->FSelfClone = nullptr;
        page->FAutoPosition = page->FOldAutoPosition;
    } else if (FSelfClone && FRurToolBarPager) {
        FRurToolBarPager->FreeMinimizedRibbonWindow();
    }
    FreeClone();
    if (FRurToolBarPager)
        FRurToolBarPager->RemoveRurPage(this);
}

void TRurPage::Loaded()
{
    TCustomControl::Loaded();
    // The list is rebuilt from the child controls because its order decides the layout, and the
    // saved Left values carry that order. Children with Lefts 3, 200 and 90 end up as 3, 90, 200;
    // the <= puts a toolbar behind an earlier one with the same Left.
    FRurToolBars.Clear();
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* toolBar = dynamic_cast<TRurToolBar*>(Controls(i))) {
            int at = 0;
            while (at < FRurToolBars.Count() && FRurToolBars.Item<TControl>(at)->Left() <= toolBar->Left())
                ++at;
            FRurToolBars.Insert(at, toolBar);
        }
    // ArrangeToolBars does nothing while csLoading is set, so groups read with the page get their
    // places here, before they are fitted to the width.
    ArrangeToolBars();
    UpdateAllToolBars();
}

// ---- Toolbar list -----------------------------------------------------------------------------

TRurToolBar* TRurPage::RurToolBars(int index) const
{
    return index >= 0 && index < FRurToolBars.Count() ? FRurToolBars.Item<TRurToolBar>(index) : nullptr;
}

TRurToolBar* TRurPage::CreateRurToolBar()
{
    auto* toolBar = new TRurToolBar(this);
    toolBar->SetAutoSize(false);
    toolBar->SetShowRightHandle(false);
    toolBar->SetShowCaption(true);
    toolBar->SetCaptionPosition(cpBottom);
    toolBar->SetCaptionAlignment(taCenter);
    // The width matters, as arranging keeps it and skips groups of zero width at run time. The
    // height lasts only until ArrangeToolBars sets the page's own group height.
    toolBar->SetWidth(120);
    toolBar->SetHeight(26);
    toolBar->SetCaption(u"Untitled");
    AddRurToolBar(toolBar);
    toolBar->SetParentStyler(true);
    return toolBar;
}

int TRurPage::AddRurToolBar(TRurToolBar* toolBar)
{
    if (!toolBar || FCloning || FRurToolBars.IndexOf(toolBar) >= 0)
        return -1;
    // Covers design time as well as loading: in both cases the toolbar keeps the caption and
    // handle settings it already has.
    const bool loading = ComponentState().Contains(csLoading) || ComponentState().Contains(csDesigning);
    if (!loading) {
        toolBar->SetShowRightHandle(false);
        toolBar->SetShowCaption(true);
        toolBar->SetCaptionPosition(cpBottom);
        toolBar->SetCaptionAlignment(taCenter);
    }
    // Listed before it gets its parent: SetParent raises CM_CONTROLCHANGE, and ToolBarInserted
    // would otherwise list the toolbar first and this call a second time.
    const int index = FRurToolBars.Add(toolBar);
    if (toolBar->Parent() != this)
        toolBar->SetParent(this);
    // A toolbar that brings its own styler keeps it.
    if (!loading && !toolBar->ToolBarStyler())
        toolBar->SetParentStyler(true);
    ArrangeToolBars();
    // A group read with the page is loaded when its own reading ends; one built before it came to
    // the page has glow buttons the page has not seen yet.
    if (!loading && !ComponentState().Contains(csReading)) {
        toolBar->SetPropertiesLoaded(true);
        toolBar->HookGlowButtons();
    }
    return index;
}

void TRurPage::InsertRurToolBar(int index, TRurToolBar* toolBar)
{
    if (!toolBar || FCloning || FRurToolBars.IndexOf(toolBar) >= 0)
        return;
    // An index out of range is pulled in: 99 in a list of three becomes 3, which appends. Unlike
    // AddRurToolBar, this leaves the toolbar's caption, handle and styler settings alone. The list
    // again comes before the parent.
    FRurToolBars.Insert(std::clamp(index, 0, FRurToolBars.Count()), toolBar);
    if (toolBar->Parent() != this)
        toolBar->SetParent(this);
    ArrangeToolBars();
}

void TRurPage::MoveRurToolBar(int curIndex, int newIndex)
{
    const int count = FRurToolBars.Count();
    // Both indexes must name existing entries; nothing is clamped here, so a newIndex equal to the
    // count is refused.
    if (FCloning || curIndex < 0 || curIndex >= count || newIndex < 0 || newIndex >= count)
        return;
    FRurToolBars.Move(curIndex, newIndex);
    ArrangeToolBars();
}

void TRurPage::RemoveRurToolBar(TRurToolBar* toolBar)
{
    if (FCloning)
        return;
    const int index = FRurToolBars.IndexOf(toolBar);
    if (index < 0)
        return;
    // Taken off the list first, so the CM_CONTROLCHANGE raised by SetParent finds nothing more to
    // delete. The toolbar is not freed; it stays with its owner. One already being destroyed is
    // not given a new parent.
    FRurToolBars.Delete(index);
    if (toolBar->Parent() == this && !toolBar->ComponentState().Contains(csDestroying))
        toolBar->SetParent(nullptr);
}

TRurToolBar* TRurPage::FirstToolBar(bool visibleOnly) const
{
    for (int i = 0; i < FRurToolBars.Count(); ++i) {
        auto* toolBar = FRurToolBars.Item<TRurToolBar>(i);
        if (!visibleOnly || toolBar->Visible())
            return toolBar;
    }
    return nullptr;
}

void TRurPage::InvalidateToolBars()
{
    if (!Visible())
        return;
    for (int i = 0; i < FRurToolBars.Count(); ++i)
        FRurToolBars.Item<TControl>(i)->Invalidate();
}

void TRurPage::UpdateToolBarTones()
{
    for (int i = 0; i < FRurToolBars.Count(); ++i)
        FRurToolBars.Item<TRurToolBar>(i)->ApplyColorTones();
}

void TRurPage::UpdateToolBarGlowButtons()
{
    for (int i = 0; i < FRurToolBars.Count(); ++i)
        FRurToolBars.Item<TRurToolBar>(i)->SetGlowButtonsTransparent();
}

// Works from the child controls rather than the page's list, so groups lent to a clone, which are
// its children meanwhile, do not appear here although the page still lists them.
void TRurPage::GetToolBarsSortedByLeft(TDbgList& list) const
{
    const bool designing = ComponentState().Contains(csDesigning);
    list.Clear();
    for (int i = 0; i < ControlCount(); ++i) {
        auto* toolBar = dynamic_cast<TRurToolBar*>(Controls(i));
        if (!toolBar || (!designing && !toolBar->Visible()))
            continue;
        int at = 0;
        while (at < list.Count() && list.Item<TControl>(at)->Left() <= toolBar->Left())
            ++at;
        list.Insert(at, toolBar);
    }
}

// Catches toolbars that reach the page by a plain SetParent and appends them. Those coming through
// AddRurToolBar or InsertRurToolBar are already listed and keep their index.
void TRurPage::ToolBarInserted(TControl* control)
{
    auto* toolBar = dynamic_cast<TRurToolBar*>(control);
    if (toolBar && FRurToolBars.IndexOf(toolBar) < 0)
        FRurToolBars.Add(toolBar);
}

// ---- Layout -----------------------------------------------------------------------------------

bool TRurPage::IsEligibleForArrange(const TControl* control) const
{
    // At design time hidden and zero-width groups get a place too, so they can still be seen and
    // selected.
    return ComponentState().Contains(csDesigning) || (control->Visible() && control->Width() > 0);
}

void TRurPage::ArrangeToolBars()
{
    // FUpdatingATBPosition stops recursion: giving a group new bounds can realign the page, and
    // AlignControls calls back here. An open BeginUpdate holds the layout off until the last
    // EndUpdate.
    if (!FAutoPosition || FUpdatingATBPosition || ComponentState().Contains(csLoading) || FUpdateCount > 0)
        return;
    // Cleared however the pass ends: a group's resize handler may raise.
    const TScopedFlag arranging(FUpdatingATBPosition);
    // A group compacted while the ribbon was collapsed made its button at the height it had then.
    const bool floating = InFloatingRibbon();
    const int height = GroupHeight();
    // With a page 100 high and groups 120 and 80 wide, the first stands at x 3, the second at 126
    // and a third would start at 209, all of them 94 high.
    int x = 3;
    for (int i = 0; i < FRurToolBars.Count(); ++i) {
        auto* toolBar = FRurToolBars.Item<TControl>(i);
        if (!IsEligibleForArrange(toolBar))
            continue;
        toolBar->SetBounds(x, 3, toolBar->Width(), height);
        if (auto* group = dynamic_cast<TRurCustomToolBar*>(toolBar); group && floating)
            FitCompactPartsToHeight(*group);
        // Width is read again after SetBounds, so the next group follows the width this one really
        // took. Skipped groups leave no gap.
        x += toolBar->Width() + 3;
    }
}

int TRurPage::GroupHeight() const
{
    // The collapsed ribbon's page is 0 px high; its groups keep the height they show at in the
    // pop-up, or the fitting done meanwhile would measure their columns for no height at all.
    return (Collapsed() ? FRurToolBarPager->FloatingPageHeight() : Height()) - 6;
}

// The clone is left out because it has a real height of its own in the pop-up, even though the
// ribbon is collapsed.
bool TRurPage::Collapsed() const { return FRurToolBarPager && !FIsClone && !FRurToolBarPager->Expanded(); }

void TRurPage::FitCompactPartsToHeight(TRurCustomToolBar& group)
{
    for (TControl* part : {static_cast<TControl*>(group.CompactButton()), static_cast<TControl*>(group.SelfClone())})
        if (part)
            part->SetHeight(group.Height());
}

// Calls nest by count: after two BeginUpdate calls the first EndUpdate lowers the count to 1 and
// the second arranges. Each call looks at Visible for itself, so the page's visibility must stay
// the same between a pair.
void TRurPage::BeginUpdate()
{
    if (Visible())
        ++FUpdateCount;
}

void TRurPage::EndUpdate()
{
    if (!Visible())
        return;
    if (FUpdateCount > 0)
        --FUpdateCount;
    if (FUpdateCount == 0)
        ArrangeToolBars();
}

void TRurPage::SetAutoPosition(bool value)
{
    if (FAutoPosition != value) {
        FAutoPosition = value;
        ArrangeToolBars();
    }
}

void TRurPage::SetBounds(int left, int top, int width, int height)
{
    // The outgoing width is kept before the base class applies the new one, so FitToWidth can tell
    // narrowing from widening. Going from 800 to 600 leaves 800 here; a change of height alone
    // leaves the field as it was.
    if (width != Width())
        FOldWidth = Width();
    TCustomControl::SetBounds(left, top, width, height);
    // Runs after the base class because the group height is taken from the page's new height.
    ArrangeToolBars();
}

void TRurPage::AlignControls(TControl* control, TRect& rect)
{
    TCustomControl::AlignControls(control, rect);
    ArrangeToolBars();
}

void TRurPage::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CM_CONTROLCHANGE:
        TCustomControl::WndProc(message);
        // While toolbars move between page and clone their parent changes, but both lists must
        // stay as they are, so the message goes no further than the base class.
        if (!FCloning) {
            const TCMControlChange change(message);
            if (change.Inserting)
                ToolBarInserted(change.Control);
            else if (const int index = FRurToolBars.IndexOf(change.Control); index >= 0) {
                // A toolbar being destroyed is no longer of its class here: found by address.
                FRurToolBars.Delete(index);
                // One leaving a clone leaves the page it is lent from too: it is not given back.
                if (FIsClone && FSelfClone)
                    FSelfClone->FRurToolBars.Remove(change.Control);
            }
        }
        return;
    default:
        TCustomControl::WndProc(message);
    }
}

void TRurPage::Resize()
{
    TCustomControl::Resize();
    // A collapsed ribbon's groups do not paint, and a glow button takes its new size only as it
    // paints: they are fitted to the width when they show in the pop-up or the ribbon expands.
    if (!Collapsed())
        FitToWidth();
}

void TRurPage::FitToWidth()
{
    if (Width() == FOldWidth)
        return;
    const bool narrower = Width() < FOldWidth;
    // Stored before the fitting starts, so a nested call at the same width returns at once.
    FOldWidth = Width();
    if (narrower)
        ShrinkToolBarsToFit();
    else
        ExpandToolBarsToFit();
    // Comes last, since the number of groups that fit is known only after they have changed size.
    ResetToolBarScroll();
}

void TRurPage::FitCloneToWidth()
{
    // To be called on the real page; it does nothing on a clone or when no clone exists.
    if (!FSelfClone || FIsClone)
        return;
    // Recording the page's own width marks the groups as fitted for it, so a later FitToWidth at
    // the same width has nothing to do.
    FOldWidth = Width();
    // Overflowing groups shrink; with room to spare they grow.
    FSelfClone->ShrinkToolBarsToFit();
    FSelfClone->ExpandToolBarsToFit();
    FSelfClone->ResetToolBarScroll();
}

void TRurPage::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (FToolBarShortCutShowing)
        HideToolBarShortCutHints();
    TCustomControl::MouseDown(button, shift, x, y);
}

// ---- Parent and pager -------------------------------------------------------------------------

void TRurPage::SetParent(TWinControl* parent)
{
    // Refused before anything is changed, so a failed call leaves the page with its old parent and
    // pager.
    if (dynamic_cast<TRurDockPanel*>(parent) || dynamic_cast<TRurCustomToolBar*>(parent))
        throw Exception(u"Invalid Parent");
    auto* targetPage = dynamic_cast<TRurPage*>(parent);
    auto* targetPager = dynamic_cast<TRurToolBarPager*>(parent);
    // A page that already has a pager may be dropped on another page or on a pager. The nested
    // call from SetRurToolBarPager has FUpdatingParent set, skips this block and goes straight to
    // the base class.
    if ((targetPage || targetPager) && FRurToolBarPager && !FUpdatingParent) {
        TRurToolBarPager* pager = targetPager ? targetPager : targetPage->FRurToolBarPager;
        if (pager != FRurToolBarPager) {
            // Cleared however the move ends: the old pager's change handlers may raise.
            const TScopedFlag moving(FUpdatingParent);
            SetRurToolBarPager(pager);
        }
        // SetRurToolBarPager does not assign FRurToolBarPager itself, so whether the move took
        // effect is checked afterwards.
        if (pager != FRurToolBarPager)
            throw Exception(u"Invalid Parent");
        if (targetPage) {
            // Both indexes are read after any change of pager and so refer to the same list. Page
            // 0 dropped on page 2 moves to index 2.
            const int own = PageIndex(), target = targetPage->PageIndex();
            const int count = FRurToolBarPager->RurPageCount();
            if (own < 0 || own >= count || target < 0 || target >= count)
                throw Exception(u"Invalid Parent " + IntToStr(own) + u":" + IntToStr(target));
            FRurToolBarPager->MoveRurPage(own, target);
        }
        FRurToolBarPager->Invalidate();
        Invalidate();
        // The page dropped on only names a position; the pager becomes the parent, which makes the
        // two pages siblings.
        parent = FRurToolBarPager;
    }
    TCustomControl::SetParent(parent);
}

void TRurPage::ReadState(TReader& reader)
{
    TCustomControl::ReadState(reader);
    if (auto* pager = dynamic_cast<TRurToolBarPager*>(reader.Parent()))
        SetRurToolBarPager(pager);
}

void TRurPage::SetRurToolBarPager(TRurToolBarPager* value)
{
    if (FRurToolBarPager == value)
        return;
    // The old pager lets go before the new one is told, so the page is not listed in two at once.
    // With a null value the work ends here.
    if (FRurToolBarPager)
        FRurToolBarPager->RemoveRurPage(this);
    if (value) {
        {
            // The inner scope ends the flag before AddRurPage, so only this one SetParent call
            // bypasses the pager handling.
            const TScopedFlag moving(FUpdatingParent);
            SetParent(value);
        }
        value->AddRurPage(this);
    }
}

int TRurPage::PageIndex() const
{
    return FRurToolBarPager ? FRurToolBarPager->IndexOfPage(const_cast<TRurPage*>(this)) : -1;
}

void TRurPage::SetPageIndex(int value)
{
    if (!FRurToolBarPager || value < 0 || value >= FRurToolBarPager->RurPageCount())
        return;
    FRurToolBarPager->MoveRurPage(PageIndex(), value);
    // The tabs are worked out after the move so that they follow the new page order.
    FRurToolBarPager->InitTabs();
    FRurToolBarPager->AdjustTabs();
    FRurToolBarPager->Invalidate();
    Invalidate();
}

// ---- Tab data ---------------------------------------------------------------------------------

int TRurPage::GetTabWidthWithMargins() const
{
    if (!FRurToolBarPager)
        return FTabClientWidth;
    const int group = FRurToolBarPager->PageTabGroupIndex(const_cast<TRurPage*>(this));
    // A client width of 60 with margins of 8 and 8 gives 76. In a tab group with an extra margin
    // of 4, counted on both sides, and group margins of 10 and 10, it gives 60 + 8 + 20 = 88.
    if (group < 0)
        return FTabClientWidth + FRurToolBarPager->CurrentTabLeftMargin() + FRurToolBarPager->CurrentTabRightMargin();
    return FTabClientWidth + 2 * FRurToolBarPager->TabGroups()->Items(group)->TabCurrentExtraXMargin() +
           FRurToolBarPager->CurrentGroupTabLeftMargin() + FRurToolBarPager->CurrentGroupTabRightMargin();
}

bool TRurPage::IsInTabGroup() const
{
    return FRurToolBarPager && FRurToolBarPager->PageInTabGroup(const_cast<TRurPage*>(this));
}

void TRurPage::RepaintPagerTabs()
{
    if (!FRurToolBarPager)
        return;
    // A new caption can change the tab's width and shift the tabs after it, so tabs and scroller
    // are worked out again before the repaint.
    FRurToolBarPager->InitTabs();
    FRurToolBarPager->AdjustTabs();
    FRurToolBarPager->ResetTabScroller();
    FRurToolBarPager->Invalidate();
}

void TRurPage::SetCaption(const String& value)
{
    if (FCaption != value) {
        FCaption = value;
        RepaintPagerTabs();
        Invalidate();
    }
}

void TRurPage::SetWideCaption(const String& value)
{
    if (FWideCaption != value) {
        FWideCaption = value;
        RepaintPagerTabs();
        Invalidate();
    }
}

void TRurPage::SetTabVisible(bool value)
{
    if (FTabVisible == value)
        return;
    FTabVisible = value;
    // Windows opened from compacted groups are closed with the tab, or they would stay on screen
    // for a page that can no longer be reached.
    if (!value)
        HideCompactWindowOfRurToolBars();
    if (FRurToolBarPager) {
        FRurToolBarPager->AdjustTabs();
        FRurToolBarPager->ResetTabScroller();
        FRurToolBarPager->Invalidate();
        if (TRurPage* active = FRurToolBarPager->ActivePage())
            active->Invalidate();
    }
}

void TRurPage::SetTabEnabled(bool value)
{
    // Enabling changes looks and not sizes, so a repaint is enough and the tabs are not laid out
    // again.
    if (FTabEnabled != value) {
        FTabEnabled = value;
        Invalidate();
        if (FRurToolBarPager)
            FRurToolBarPager->Invalidate();
    }
}

void TRurPage::SetImageIndex(int value)
{
    if (FImageIndex != value) {
        FImageIndex = value;
        // The index is stored without a pager too; there are just no tabs to update then.
        if (FRurToolBarPager) {
            FRurToolBarPager->InitTabs();
            FRurToolBarPager->Invalidate();
        }
    }
}
