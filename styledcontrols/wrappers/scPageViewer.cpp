/*
 * Shows one page control at a time out of a collection whose items each refer to a page. An item
 * points to its page, a page points back to its viewer, and the viewer keeps both the active page
 * and its index, so each path that adds or removes something has to keep these links in step. Page
 * changes run through SetPageIndex. Removal can start at either end: deleting an item at run time
 * frees its page, and a page that is freed first has its item deleted through PageDestroying.
 * While a form loads, events are held back, and Loaded completes the links.
 */
#include "scPageViewer.h"

#include "Forms.h"

// A page is made filling its viewer, without a border.
TAVIN_PUBLISHED(TscPageViewerPage)
{
    TAVIN_PROPERTY(TAlign, Align).Default(alClient);
    TAVIN_PROPERTY(TFormBorderStyle, BorderStyle).Default(bsNone);
}

TAVIN_PUBLISHED(TscPageViewerItem)
{
    TAVIN_PROPERTY(TscPageViewerPage*, Page);
}

TAVIN_PUBLISHED(TscPageViewer)
{
    TAVIN_PROPERTY(TAlign, Align).Default(alNone);
    TAVIN_PROPERTY(TFont*, Font);
    TAVIN_PROPERTY(TColor, Color);
    TAVIN_PROPERTY(TscPageViewerItems*, Pages);
    TAVIN_PROPERTY(TscPageViewerPage*, ActivePage);
    TAVIN_PROPERTY(int, PageIndex).Default(-1);
    TAVIN_PROPERTY(TNotifyEvent, OnChangePage);
    TAVIN_PROPERTY(TNotifyEvent, OnClick);
    TAVIN_PROPERTY(TNotifyEvent, OnResize);
}

// ---------------------------------------------------------------------------------------------

TscPageViewerPage::TscPageViewerPage(TComponent* owner) : TscScrollBox(owner)
{
    SetControlStyle(TControlStyle(ControlStyle()).Include(csNoDesignVisible));
    SetBorderStyle(bsNone);
    SetParentFont(false);
    SetParentColor(false);
    SetAlign(alClient);
}

// Destroying comes first so that code checking csDestroying leaves the page alone. A viewer that
// is itself loading or being destroyed is not told.
TscPageViewerPage::~TscPageViewerPage()
{
    Destroying();
    if (PageViewer && !PageViewer->Busy())
        PageViewer->PageDestroying(this);
}

// A page that is not client-aligned ignores the bounds asked for and fills its viewer from (0, 0).
// Calling this with the page's own bounds therefore refits it, which SetPageIndex and the viewer's
// WM_SIZE handling make use of.
void TscPageViewerPage::SetBounds(int left, int top, int width, int height)
{
    if (Align() != alClient) {
        if (!PageViewer)
            PageViewer = dynamic_cast<TscPageViewer*>(Parent());
        if (Parent() && PageViewer) {
            TscScrollBox::SetBounds(0, 0, PageViewer->Width(), PageViewer->Height());
            return;
        }
    }
    TscScrollBox::SetBounds(left, top, width, height);
}

// ---------------------------------------------------------------------------------------------

TscPageViewerItem::TscPageViewerItem(TCollection* collection) : TCollectionItem(collection)
{
    // In the designer a new item makes its own page here; at run time Add and Insert do so through
    // WithNewPage.
    if (TscPageViewer* viewer = Viewer(); viewer && viewer->DesigningAtRest())
        SetPage(viewer->CreatePage());
}

// In the designer the page is parked in DestroyPage and freed by the collection's Update. Freeing
// it here would have its destructor report to the viewer, which searches the very collection this
// item is leaving.
TscPageViewerItem::~TscPageViewerItem()
{
    auto* items = dynamic_cast<TscPageViewerItems*>(Collection());
    TscPageViewer* viewer = items ? items->PageViewer() : nullptr;
    if (!FPage || !viewer || !viewer->DesigningAtRest())
        return;
    // Only one page waits at a time: an earlier one (several items going in one update) goes now.
    items->FreeDestroyPage();
    items->DestroyPage = FPage;
    FPage = nullptr;
}

TscPageViewer* TscPageViewerItem::Viewer() const
{
    auto* items = dynamic_cast<TscPageViewerItems*>(Collection());
    return items ? items->PageViewer() : nullptr;
}

// Also brings the page to the front if it already knows its viewer. A page just read from a form
// resource may not, and is then only stored. The page replaced is not freed.
void TscPageViewerItem::SetPage(TscPageViewerPage* value)
{
    if (FPage == value)
        return;
    FPage = value;
    if (FPage && FPage->PageViewer)
        FPage->PageViewer->SetActivePage(FPage);
}

// Links by name instead of copying: the page is looked up among the components of this viewer's
// owner, so an item assigned from another form gets the page of the same name on its own form, or
// none. A component of another class under that name throws before FPage is touched.
void TscPageViewerItem::Assign(const TPersistent* source)
{
    auto* item = dynamic_cast<const TscPageViewerItem*>(source);
    if (!item) {
        TCollectionItem::Assign(source);
        return;
    }
    TscPageViewer* viewer = Viewer();
    TComponent* owner = viewer ? viewer->Owner() : nullptr;
    if (!item->FPage || !owner) {
        FPage = nullptr;
        return;
    }
    TComponent* found = owner->FindComponent(item->FPage->Name());
    if (found && !found->InheritsFrom(TscPageViewerPage::StaticClass()))
        throw EInvalidCast(u"Invalid class typecast");
    FPage = static_cast<TscPageViewerPage*>(found);
    // A page of another viewer does not report its end to this one: hear of it through the
    // component's own notification instead.
    if (FPage)
        FPage->FreeNotification(viewer);
}

// ---------------------------------------------------------------------------------------------

TscPageViewerItems::TscPageViewerItems(TscPageViewer* viewer)
    : TCollection(TscPageViewerItem::StaticClass()), FPageViewer(viewer)
{
}

TPersistent* TscPageViewerItems::GetOwner() const { return FPageViewer; }

void TscPageViewerItems::Update(TCollectionItem* item)
{
    TCollection::Update(item);
    // This framework has no form designer to tell of the change; the page itself goes.
    if (!FPageViewer->ComponentState().Contains(csDestroying))
        FreeDestroyPage();
}

void TscPageViewerItems::FreeDestroyPage()
{
    // The pointer is cleared before the delete, because the page's destructor can lead back to
    // Update and from there to this method, which would free the page twice.
    TscPageViewerPage* page = DestroyPage;
    DestroyPage = nullptr;
    delete page;
}

// False in the designer, where the item's constructor makes the page, and while loading, where the
// page comes from the form resource.
bool TscPageViewerItems::AtRunTime() const
{
    const TComponentState state = FPageViewer->ComponentState();
    return !state.Contains(csDesigning) && !state.Contains(csLoading);
}

TscPageViewerItem* TscPageViewerItems::WithNewPage(TscPageViewerItem* item)
{
    if (AtRunTime())
        item->SetPage(FPageViewer->CreatePage());
    return item;
}

TscPageViewerItem* TscPageViewerItems::Add() { return WithNewPage(static_cast<TscPageViewerItem*>(TCollection::Add())); }

TscPageViewerItem* TscPageViewerItems::Insert(int index)
{
    return WithNewPage(static_cast<TscPageViewerItem*>(TCollection::Insert(index)));
}

// Frees the item's page at run time, removes the item, then repairs the shown index.
void TscPageViewerItems::Delete(int index)
{
    TscPageViewerItem* item = Items(index);
    // Noted now, because freeing the page and removing the item can both change which index is
    // shown.
    const bool shown = index == FPageViewer->FPageIndex;
    if (AtRunTime() && item->FPage) {
        TscPageViewerPage* page = item->FPage;
        // With the link cut, PageDestroying finds no item for the page and does not delete this
        // item a second time.
        item->FPage = nullptr;
        // The viewer hears of the page's end, and its change handlers may free it.
        if (!FPageViewer->Survives([page] { delete page; }))
            return;
    }
    TCollection::Delete(index);
    if (shown)
        FPageViewer->ShowNeighbourOf(index);
    else if (FPageViewer->FActivePage)
        FPageViewer->FPageIndex = FPageViewer->IndexOfPage(FPageViewer->FActivePage);
}

// ---------------------------------------------------------------------------------------------

TscPageViewer::TscPageViewer(TComponent* owner)
    : TscCustomControl(owner), FPages(std::make_unique<TscPageViewerItems>(this))
{
    SetTabStop(false);
    SetControlStyle(TControlStyle(ControlStyle()).Include(csAcceptsControls).Include(csNoDesignVisible));
    SetBounds(Left(), Top(), 300, 300);
}

TscPageViewer::~TscPageViewer()
{
    // Marks the viewer as Busy, so a page freed from here on no longer calls PageDestroying.
    Destroying();
    // The pages outlive the viewer (the form owns them) or go with it as its children: either
    // way they no longer report to it.
    for (int i = 0; i < FPages->Count(); ++i)
        if (TscPageViewerPage* page = FPages->Items(i)->Page())
            page->PageViewer = nullptr;
    // Catches child pages that are not in the collection, which the loop above cannot reach.
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* page = dynamic_cast<TscPageViewerPage*>(Controls(i)); page && page->PageViewer == this)
            page->PageViewer = nullptr;
    if (FActivePage)
        FActivePage->RemoveFreeNotification(this);
    FActivePage = nullptr;
}

bool TscPageViewer::Busy() const
{
    const TComponentState state = ComponentState();
    return state.Contains(csLoading) || state.Contains(csDestroying) || state.Contains(csUpdating) ||
           state.Contains(csReading) || state.Contains(csWriting);
}

bool TscPageViewer::DesigningAtRest() const
{
    return ComponentState().Contains(csDesigning) && !Busy();
}

// Null would match the first item without a page, so callers make sure they have a page before
// asking.
int TscPageViewer::IndexOfPage(const TscPageViewerPage* page) const
{
    for (int i = 0; i < FPages->Count(); ++i)
        if (FPages->Items(i)->Page() == page)
            return i;
    return -1;
}

// The page belongs to the viewer's owner, not to the viewer, and has the viewer only as its
// parent. That owner also supplies the scope for its unique name.
TscPageViewerPage* TscPageViewer::CreatePage()
{
    auto* page = new TscPageViewerPage(Owner());
    page->SetParent(this);
    page->PageViewer = this;
    page->SetBounds(0, 0, Width(), Height());
    String name;
    GetUniqueComponentName(u"scPageViewerPage%d", Owner(), name);
    page->SetName(name);
    SetActivePage(page); // not listed yet: the item that takes it shows it
    return page;
}

void TscPageViewer::SetActivePage(TscPageViewerPage* value)
{
    // Null and pages not in the collection are ignored, so this method cannot clear the active
    // page.
    const int index = value ? IndexOfPage(value) : -1;
    if (index < 0)
        return;
    // Read from a form resource, after the page index that already names its item: kept for
    // Loaded, which shows it.
    if (ComponentState().Contains(csLoading))
        KeepActivePage(value);
    else
        SetPageIndex(index);
}

// Moves the free notification along with the pointer, so the viewer hears when the active page is
// freed.
void TscPageViewer::KeepActivePage(TscPageViewerPage* page)
{
    if (FActivePage)
        FActivePage->RemoveFreeNotification(this);
    FActivePage = page;
    page->FreeNotification(this);
}

// Changes the page in a fixed order: ask for permission, take the focus out of the old page, store
// the index, announce, show the new page, hide the old one, report. An index out of range is
// ignored, -1 included.
void TscPageViewer::SetPageIndex(int value)
{
    if (value < 0 || value > FPages->Count() - 1)
        return;
    const bool loading = ComponentState().Contains(csLoading);
    if (FOnCanChangePage && !loading) {
        bool canChange = true;
        // The handler may free the viewer, or take the page away.
        if (!Survives([&] { FOnCanChangePage(value, canChange); }) || !canChange || value >= FPages->Count())
            return;
    }
    TscPageViewerPage* page = FPages->Items(value)->Page();
    // No change of page, but a page hidden meanwhile is shown again.
    if (value == FPageIndex) {
        if (page && !page->Visible())
            page->SetVisible(true);
        return;
    }
    // Done before anything is stored, so that a control refusing to give up the focus leaves the
    // viewer as it was.
    if (!ComponentState().Contains(csDesigning) && !loading)
        if (TCustomForm* form = GetParentForm(); form && form->ActiveControl() && FActivePage &&
                                                  FActivePage->ContainsControl(form->ActiveControl())) {
            // The control that leaves (its OnExit) may free the viewer, or keep the focus.
            if (!Survives([form] { form->SetActiveControl(nullptr); }) || form->ActiveControl())
                return;
        }
    const int old = FPageIndex;
    // Stored before OnChangingPage runs, so the handler already reads the new index while the old
    // page is still in view.
    FPageIndex = value;
    if (!loading && FOnChangingPage) {
        // A handler that frees the viewer, or shows another page itself, ends this change there.
        if (!Survives([this] { FOnChangingPage(this); }) || FPageIndex != value || value >= FPages->Count())
            return;
        // Read again, because the handler may have given the item another page.
        page = FPages->Items(value)->Page();
    }
    if (page) {
        page->SetParent(this);
        page->SetVisible(true);
        page->BringToFront();
        KeepActivePage(page);
        // Looks like a no-op, but SetBounds fits a page that is not client-aligned to the viewer.
        page->SetBounds(page->Left(), page->Top(), page->Width(), page->Height());
    }
    // The old page is hidden only after the new one is in front, so the empty viewer does not show
    // between them. The old index is checked again because a handler may have removed items.
    if (old >= 0 && old < FPages->Count())
        if (TscPageViewerPage* previous = FPages->Items(old)->Page(); previous && previous != page)
            previous->SetVisible(false);
    // Nothing may follow this call, since the handler may free the viewer.
    if (!loading && FOnChangePage)
        FOnChangePage(this);
}

void TscPageViewer::ShowNeighbourOf(int index)
{
    // Reset so that SetPageIndex does not take the same number for the same page. When item 1 of
    // three was shown and deleted, min(1, 1) is 1 again but now names the former item 2; after
    // deleting item 2, min(2, 1) falls back to item 1.
    FPageIndex = -1;
    if (FPages->Count() == 0) {
        FActivePage = nullptr;
        Invalidate();
        return;
    }
    SetPageIndex(std::min(index, FPages->Count() - 1));
}

void TscPageViewer::PageDestroying(TscPageViewerPage* page)
{
    if (FActivePage == page)
        FActivePage = nullptr;
    const int index = IndexOfPage(page);
    // The item has already let go of the page, as in Delete. The current index is applied again,
    // limited to the last item; with no items left that gives -1, which SetPageIndex ignores.
    if (index < 0) {
        if (FPageIndex >= 0)
            SetPageIndex(std::min(FPageIndex, FPages->Count() - 1));
        return;
    }
    // The item lets go first, so that deleting it does not free the page a second time.
    FPages->Items(index)->FPage = nullptr;
    FPages->Delete(index);
}

void TscPageViewer::Notification(TComponent* component, TOperation operation)
{
    TscCustomControl::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == FActivePage)
        FActivePage = nullptr;
    // Unlike PageDestroying, this keeps the item and only empties its link, which covers pages
    // that do not report to this viewer.
    for (int i = 0; i < FPages->Count(); ++i)
        if (FPages->Items(i)->FPage == component)
            FPages->Items(i)->FPage = nullptr;
}

// Pages read from the form resource get their viewer here and report to it from now on. Only the
// kept active page stays visible.
void TscPageViewer::Loaded()
{
    TscCustomControl::Loaded();
    for (int i = 0; i < FPages->Count(); ++i)
        if (TscPageViewerPage* page = FPages->Items(i)->Page()) {
            page->PageViewer = this;
            page->SetVisible(page == FActivePage);
        }
}

void TscPageViewer::CreateParams(TCreateParams& params)
{
    TscCustomControl::CreateParams(params);
    params.WindowClassStyle &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void TscPageViewer::Paint()
{
    // With items present the pages are expected to cover the client area, so only an empty viewer
    // paints itself.
    if (FPages->Count() > 0)
        return;
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->Brush()->SetColor(StyleElements().Contains(seClient) ? GetStyleSystemColor(Color(), this) : Color());
    Canvas()->FillRect(ClientRect());
}

void TscPageViewer::WndProc(TMessage& message)
{
    // The base goes first, so the viewer's new size is known when the page is fitted.
    // Client-aligned pages are left to the normal alignment.
    TscCustomControl::WndProc(message);
    // A page on its way out is left alone.
    if (message.Msg == WM_SIZE && FActivePage && FPages->Count() > 0 && FActivePage->Align() != alClient &&
        !FActivePage->ComponentState().Contains(csDestroying))
        FActivePage->SetBounds(FActivePage->Left(), FActivePage->Top(), FActivePage->Width(), FActivePage->Height());
}
