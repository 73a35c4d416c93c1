// The list view: items and columns kept by the control, one system item per list item (in the same
// order) while the window exists.
#include <utility>

#include "ComCtrls.h"
#include "ImgList.h"
#include "LifeWatch.h"
#include "WideText.h"

namespace {

// The state image of a check box: 1 unchecked, 2 checked.
constexpr UINT CheckedStateImage = INDEXTOSTATEIMAGEMASK(2);
// The macro shifts the image number into the state bits 12 to 15: image 1 is 0x1000 and image 2 is
// 0x2000. That is why both can be compared directly with a state masked by LVIS_STATEIMAGEMASK.
constexpr UINT UncheckedStateImage = INDEXTOSTATEIMAGEMASK(1);

int FormatOf(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify: return LVCFMT_RIGHT;
    case taCenter: return LVCFMT_CENTER;
    default: return LVCFMT_LEFT;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------

TListItem::TListItem(TListItems* owner) : FOwner(owner), FSubItems(std::make_unique<TStringList>())
{
    // A change made directly to the string list of sub-items reaches the window through this
    // handler.
    FSubItems->SetOnChange(MakeHandler<&TListItem::SubItemsChanged>(this));
}

TListItem::~TListItem() = default;

TCustomListView* TListItem::ListView() const { return FOwner->Owner(); }

// The index is stored, not searched for. TListItems::Renumber must run after an insertion or
// removal, or the messages below would go to the wrong row.
int TListItem::Index() const { return FIndex; }

// Null while FServingItem is set, so that an item being filled for the control keeps its new
// values in the fields and writes none of them back to the window. Null also when there is no
// window.
HWND TListItem::WindowToWrite() const
{
    return ListView()->FServingItem ? nullptr : ListView()->HandleIfAllocated();
}

void TListItem::SetCaption(const String& value)
{
    FCaption = value;
    if (const HWND wnd = WindowToWrite()) {
        LVITEMW item{};
        item.pszText = const_cast<LPWSTR>(WidePtr(FCaption));
        SendMessageW(wnd, LVM_SETITEMTEXTW, static_cast<WPARAM>(Index()), reinterpret_cast<LPARAM>(&item));
    }
    // An item OnData fills is shown where the control asked for it.
    if (!ListView()->FServingItem)
        FOwner->ItemChanged(this, ListView()->SortsByText());
}

// Data is not shown, so nothing is written to the window; the change matters only to the order,
// and only when the list sorts by data.
void TListItem::SetData(void* value)
{
    FData = value;
    if (!ListView()->FServingItem)
        FOwner->ItemChanged(this, ListView()->SortsByData());
}

void TListItem::SetImageIndex(int value)
{
    // The same image set again (as an OnGetImageIndex handler does each time it is asked) asks for
    // no paint, which would ask again.
    if (value == FImageIndex)
        return;
    FImageIndex = value;
    if (const HWND wnd = WindowToWrite()) {
        const int index = Index();
        // The window holds I_IMAGECALLBACK instead of an image number, so a repaint of the row is
        // enough: the control then asks for the image again.
        SendMessageW(wnd, LVM_REDRAWITEMS, static_cast<WPARAM>(index), index);
    }
}

// A sub-item that was never given an image, or an index out of range, gives -1.
int TListItem::SubItemImages(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < FSubItemImages.size() ? FSubItemImages[static_cast<size_t>(index)]
                                                                              : -1;
}

void TListItem::SetSubItemImages(int index, int value)
{
    if (index < 0)
        return;
    // The gap is filled with -1. Setting index 3 on an empty list makes four entries: -1, -1, -1
    // and the value.
    if (static_cast<size_t>(index) >= FSubItemImages.size())
        FSubItemImages.resize(static_cast<size_t>(index) + 1, -1);
    FSubItemImages[static_cast<size_t>(index)] = value;
    UpdateSubItems();
}

void TListItem::SubItemsChanged(TObject*) { UpdateSubItems(); }

// Writes the sub-item cells of this row to the window again; it is used for changed texts, changed
// images and rebuilt columns.
void TListItem::UpdateSubItems() const
{
    const HWND wnd = WindowToWrite();
    if (!wnd)
        return;
    const int index = Index();
    // Columns beyond the texts are emptied, so a removed sub-item does not linger.
    const int count = std::max(FSubItems->Count(), ListView()->Columns()->Count() - 1);
    // Cell 0 of a row is the caption, so text i goes to sub-item i + 1. With four columns and one
    // text, count is max(1, 3) = 3: the first cell gets the text and the other two are emptied.
    for (int i = 0; i < count; ++i) {
        const String text = i < FSubItems->Count() ? FSubItems->Strings(i) : String();
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = index;
        item.iSubItem = i + 1;
        item.pszText = const_cast<LPWSTR>(WidePtr(text));
        item.iImage = I_IMAGECALLBACK;
        SendMessageW(wnd, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
}

// Without a window nothing is sent. The callers keep the value in a field, from which CreateItem
// sets the state of a row made later.
void TListItem::SetState(UINT state, UINT mask) const
{
    const HWND wnd = ListView()->HandleIfAllocated();
    if (!wnd)
        return;
    LVITEMW item{};
    item.state = state;
    item.stateMask = mask;
    SendMessageW(wnd, LVM_SETITEMSTATE, static_cast<WPARAM>(Index()), reinterpret_cast<LPARAM>(&item));
}

// Has no answer of its own for a missing window, so callers test HandleAllocated first.
UINT TListItem::State(UINT mask) const
{
    const HWND wnd = ListView()->HandleIfAllocated();
    return static_cast<UINT>(SendMessageW(wnd, LVM_GETITEMSTATE, static_cast<WPARAM>(Index()), mask));
}

// The window is asked while it exists, because the user can click the box without FChecked being
// written; SaveHandleState brings the field up to date.
bool TListItem::Checked() const
{
    if (!ListView()->HandleAllocated())
        return FChecked;
    return (State(LVIS_STATEIMAGEMASK) & LVIS_STATEIMAGEMASK) == CheckedStateImage;
}

void TListItem::SetChecked(bool value)
{
    FChecked = value;
    if (ListView()->Checkboxes())
        SetState(value ? CheckedStateImage : UncheckedStateImage, LVIS_STATEIMAGEMASK);
}

// The window holds the current selection, which the user changes there; the field answers before
// there is a window and after it is gone.
bool TListItem::Selected() const
{
    return ListView()->HandleAllocated() ? (State(LVIS_SELECTED) & LVIS_SELECTED) != 0 : FSelected;
}

void TListItem::SetSelected(bool value)
{
    FSelected = value;
    SetState(value ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

bool TListItem::Focused() const
{
    return ListView()->HandleAllocated() ? (State(LVIS_FOCUSED) & LVIS_FOCUSED) != 0 : FFocused;
}

void TListItem::SetFocused(bool value)
{
    FFocused = value;
    SetState(value ? LVIS_FOCUSED : 0, LVIS_FOCUSED);
}

TRect TListItem::DisplayRect(TDisplayCode code) const
{
    const HWND wnd = ListView()->HandleIfAllocated();
    if (!wnd)
        return TRect();
    static constexpr int Codes[] = {LVIR_BOUNDS, LVIR_ICON, LVIR_LABEL, LVIR_SELECTBOUNDS};
    RECT r{};
    // LVM_GETITEMRECT takes the wanted part in the rectangle's left field and then overwrites it
    // with the result. The table must follow the order of the TDisplayCode values.
    r.left = Codes[code];
    if (!SendMessageW(wnd, LVM_GETITEMRECT, static_cast<WPARAM>(Index()), reinterpret_cast<LPARAM>(&r)))
        return TRect();
    return FromWinRect(r);
}

// ---------------------------------------------------------------------------------------------

TListItems::TListItems(TCustomListView* owner) : FOwner(owner) {}

TListItems::~TListItems() = default;

TListItem* TListItems::Item(int index) const
{
    if (index < 0 || index >= Count())
        ListIndexError(index);
    return FItems[static_cast<size_t>(index)].get();
}

// Tries the place where the item was last known before searching the list. Only addresses are
// compared, so the pointer may belong to an item that no longer exists; the result is then -1.
int TListItems::IndexOf(const TListItem* item, int lastPlace) const
{
    if (lastPlace >= 0 && lastPlace < Count() && FItems[static_cast<size_t>(lastPlace)].get() == item)
        return lastPlace;
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == item)
            return static_cast<int>(i);
    return -1;
}

// Items before from keep their numbers, so an insertion or removal passes the place where it
// happened.
void TListItems::Renumber(size_t from)
{
    for (size_t i = from; i < FItems.size(); ++i)
        FItems[i]->FIndex = static_cast<int>(i);
}

TListItem* TListItems::Add() { return Insert(Count()); }

void TListItems::BeginUpdate() { FUpdate.Begin(FOwner); }

void TListItems::EndUpdate()
{
    FUpdate.End(FOwner, [this] {
        if (FSortHeld && FOwner->SortType() != stNone)
            Sort(); // the mark stays when OnCompare raises: the next bracket's end sorts again
        else
            FSortHeld = false;
    });
}

// An index equal to Count appends. The list is renumbered before the window row is made, since
// CreateItem writes through the item's own index.
TListItem* TListItems::Insert(int index)
{
    if (index < 0 || index > Count())
        ListIndexError(index);
    CheckNotSorting();
    FItems.insert(FItems.begin() + index, std::make_unique<TListItem>(this));
    Renumber(static_cast<size_t>(index));
    TListItem* item = FItems[static_cast<size_t>(index)].get();
    // Only one new item out of its place lets a caption given to it place it alone.
    if (FUnplaced)
        FInOrder = false;
    else
        FUnplaced = item;
    // Without a window the item just waits in the list; CreateHandleState makes the rows for it
    // later.
    if (FOwner->HandleAllocated())
        CreateItem(index);
    // A list being read tells of no item: its handlers are not all read yet.
    if (!FOwner->ComponentState().Contains(csLoading))
        FOwner->FOnInsertion(FOwner, item);
    return item;
}

// Makes the window's row for an item already in FItems. In owner-data mode there are no rows to
// make, and the new count is sent instead.
void TListItems::CreateItem(int index) const
{
    TListItem* owned = FItems[static_cast<size_t>(index)].get();
    const HWND wnd = FOwner->Handle();
    if (FOwner->OwnerData()) {
        // The control holds no items of its own, only their number; it asks for the rest.
        SendMessageW(wnd, LVM_SETITEMCOUNT, static_cast<WPARAM>(Count()), LVSICF_NOSCROLL);
        return;
    }
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
    item.iItem = index;
    item.pszText = const_cast<LPWSTR>(WidePtr(owned->FCaption));
    // The row carries the address of its item, so the item must not be freed while the row exists.
    // CustomDraw reads it back from here.
    item.lParam = reinterpret_cast<LPARAM>(owned);
    // The control asks for the images as it shows the item (OnGetImageIndex, OnGetSubItemImage).
    item.iImage = I_IMAGECALLBACK;
    // The old value is kept and put back, so a call made while items are already being written
    // does not end that state too early.
    const bool writing = FOwner->FWritingItems;
    FOwner->FWritingItems = true;
    SendMessageW(wnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    owned->UpdateSubItems();
    // The states come from the fields, which carry them over from a window that was destroyed.
    if (FOwner->Checkboxes())
        owned->SetState(owned->FChecked ? CheckedStateImage : UncheckedStateImage, LVIS_STATEIMAGEMASK);
    owned->SetState((owned->FSelected ? LVIS_SELECTED : 0) | (owned->FFocused ? LVIS_FOCUSED : 0),
                    LVIS_SELECTED | LVIS_FOCUSED);
    FOwner->FWritingItems = writing;
}

// The handlers are told first and can change the list, so the index is looked up again afterwards.
void TListItems::Delete(int index)
{
    TListItem* item = Item(index);
    CheckNotSorting();
    if (!TellDeletion({item}, index))
        return;
    // A handler may have moved the item, or deleted it itself.
    index = IndexOf(item, index);
    if (index < 0)
        return;
    // The row goes before the item, because the row's lParam points to the item until the row is
    // deleted.
    if (const HWND wnd = FOwner->HandleIfAllocated())
        SendMessageW(wnd, LVM_DELETEITEM, static_cast<WPARAM>(index), 0);
    // The pointer must not outlive the item that the erase below frees.
    if (FUnplaced == item)
        FUnplaced = nullptr;
    FItems.erase(FItems.begin() + index);
    Renumber(static_cast<size_t>(index));
}

// The items are collected so that the handlers hear of them before anything is removed. As in
// Delete, the window's rows go before the items they point to.
void TListItems::Clear()
{
    CheckNotSorting();
    std::vector<TListItem*> items;
    for (const auto& item : FItems)
        items.push_back(item.get());
    if (!TellDeletion(items, 0))
        return;
    if (const HWND wnd = FOwner->HandleIfAllocated())
        SendMessageW(wnd, LVM_DELETEALLITEMS, 0, 0);
    FItems.clear();
    FUnplaced = nullptr;
    // An empty list is in order, whatever it was before.
    FInOrder = true;
}

// ---------------------------------------------------------------------------------------------

TAVIN_PUBLISHED(TListColumn)
{
    TAVIN_PROPERTY(String, Caption);
    TAVIN_PROPERTY(int, Width).Default(50);
    TAVIN_PROPERTY(TAlignment, Alignment).Default(taLeftJustify);
    TAVIN_PROPERTY(NativeInt, Tag).Default(0);
}

TListColumn::TListColumn(TCollection* collection) : TCollectionItem(collection) {}

TCustomListView* TListColumn::ListView() const
{
    return Collection() ? static_cast<TCustomListView*>(Collection()->Owner()) : nullptr;
}

void TListColumn::SetCaption(const String& value)
{
    FCaption = value;
    Changed(false);
}

// In report view the user can drag a column's edge, so the width is read from the window; in the
// other views, or without a window, the stored value answers.
int TListColumn::Width() const
{
    TCustomListView* view = ListView();
    if (view && view->HandleAllocated() && view->ViewStyle() == vsReport)
        return static_cast<int>(SendMessageW(view->HandleIfAllocated(), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(Index()), 0));
    return FWidth;
}

void TListColumn::SetWidth(int value)
{
    FWidth = value;
    Changed(false);
}

void TListColumn::SetAlignment(TAlignment value)
{
    FAlignment = value;
    Changed(false);
}

void TListColumn::Assign(const TPersistent* source)
{
    if (auto* column = dynamic_cast<const TListColumn*>(source)) {
        FCaption = column->FCaption;
        FWidth = column->FWidth;
        FAlignment = column->FAlignment;
        FTag = column->FTag;
        Changed(false);
    } else {
        TCollectionItem::Assign(source);
    }
}

TListColumns::TListColumns(TCustomListView* owner) : TOwnedCollection(owner, TListColumn::StaticClass()) {}

// A change to one column rewrites them all, so the argument is not used.
void TListColumns::Update(TCollectionItem*) { static_cast<TCustomListView*>(Owner())->UpdateColumns(); }

TAVIN_PUBLISHED(TIconOptions)
{
    TAVIN_PROPERTY(bool, WrapText).Default(true);
}

// Label wrapping is a style set in CreateParams, hence the new window; an equal value returns
// early to spare it.
void TIconOptions::SetWrapText(bool value)
{
    if (FWrapText == value)
        return;
    FWrapText = value;
    FOwner->RecreateWnd();
}

void TIconOptions::Assign(const TPersistent* source)
{
    if (auto* options = dynamic_cast<const TIconOptions*>(source))
        SetWrapText(options->FWrapText);
    else
        TPersistent::Assign(source);
}

// ---------------------------------------------------------------------------------------------

TAVIN_PUBLISHED(TListView)
{
    TAVIN_LIST_VIEW_PROPERTIES
}

TCustomListView::TCustomListView(TComponent* owner)
    : TWinControl(owner), FItems(std::make_unique<TListItems>(this)),
      FColumns(std::make_unique<TListColumns>(this)), FIconOptions(std::make_unique<TIconOptions>(this)),
      FCanvas(std::make_unique<TCanvas>())
{
    SetBounds(0, 0, 250, 150);
    SetTabStop(true);
    SetFocusBeforeClick(true);
    SetParentColor(false);
    SetColor(clWindow);
}

TCustomListView::~TCustomListView()
{
    // The columns and items go before the window: it must not be told of each.
    Destroying();
    DestroyHandle();
}

void TCustomListView::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.SystemClassName = u"SysListView32";
    // Indexed by FViewStyle, so it must follow the order of the TViewStyle values, as must the
    // same table in SetViewStyle.
    static constexpr DWORD Views[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
    // LVS_SHAREIMAGELISTS keeps the system list from destroying the image lists with its window;
    // they belong to the image list components and may serve other controls.
    params.Style |= Views[FViewStyle] | LVS_SHAREIMAGELISTS;
    if (!FMultiSelect)
        params.Style |= LVS_SINGLESEL;
    if (!FHideSelection)
        params.Style |= LVS_SHOWSELALWAYS;
    if (!FReadOnly)
        params.Style |= LVS_EDITLABELS;
    if (!FShowColumnHeaders)
        params.Style |= LVS_NOCOLUMNHEADER;
    if (!FIconOptions->WrapText())
        params.Style |= LVS_NOLABELWRAP;
    if (!FColumnClick)
        params.Style |= LVS_NOSORTHEADER;
    if (FOwnerData)
        params.Style |= LVS_OWNERDATA;
    if (FOwnerDraw)
        params.Style |= LVS_OWNERDRAWFIXED;
    AddBorderStyle(params, FBorderStyle);
}

void TCustomListView::UpdateExtendedStyle() const
{
    // The mask names the styles this control manages. Bits in the mask but not in style are
    // switched off, and bits outside it stay as they are.
    const DWORD mask = LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES | LVS_EX_FLATSB |
                       LVS_EX_TRACKSELECT | LVS_EX_ONECLICKACTIVATE | LVS_EX_TWOCLICKACTIVATE | LVS_EX_UNDERLINEHOT |
                       LVS_EX_UNDERLINECOLD | LVS_EX_INFOTIP;
    DWORD style = (FCheckboxes ? LVS_EX_CHECKBOXES : 0) | (FRowSelect ? LVS_EX_FULLROWSELECT : 0) | LVS_EX_SUBITEMIMAGES |
                  (FFlatScrollBars ? LVS_EX_FLATSB : 0) | (FHotTrack ? LVS_EX_TRACKSELECT : 0) |
                  (FOnInfoTip ? LVS_EX_INFOTIP : 0);
    // One activation style is chosen, and the hand point wins. With htUnderlineHot alone the
    // result is two-click activation plus the hot underline; with htHandPoint added it is
    // one-click activation plus the same underline.
    if (FHotTrackStyles.Contains(htHandPoint))
        style |= LVS_EX_ONECLICKACTIVATE;
    else if (FHotTrackStyles.Contains(htUnderlineHot) || FHotTrackStyles.Contains(htUnderlineCold))
        style |= LVS_EX_TWOCLICKACTIVATE; // the underlines show only with an activation style
    if (FHotTrackStyles.Contains(htUnderlineHot))
        style |= LVS_EX_UNDERLINEHOT;
    if (FHotTrackStyles.Contains(htUnderlineCold))
        style |= LVS_EX_UNDERLINECOLD;
    SendMessageW(FHandle, LVM_SETEXTENDEDLISTVIEWSTYLE, mask, style);
}

// The text background gets the window's colour, so that labels do not stand in boxes of another
// colour. The colours are sent resolved, which is why WndProc calls this again when the system
// colours change.
void TCustomListView::SendColours() const
{
    const auto background = static_cast<LPARAM>(ColorToRGB(Color()));
    SendMessageW(FHandle, LVM_SETBKCOLOR, 0, background);
    SendMessageW(FHandle, LVM_SETTEXTBKCOLOR, 0, background);
    SendMessageW(FHandle, LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Font()->Color())));
}

void TCustomListView::CreateHandleState()
{
    SendColours();
    SendImageList(FSmallImages, LVSIL_SMALL);
    SendImageList(FLargeImages, LVSIL_NORMAL);
    // Check boxes bring their own state images, which only a list of the control's replaces.
    if (FStateImages)
        SendImageList(FStateImages, LVSIL_STATE);
    UpdateExtendedStyle();
    // A negative time means none was set, and the system's own stays.
    if (FHoverTime >= 0)
        SendMessageW(FHandle, LVM_SETHOVERTIME, 0, FHoverTime);
    // For a normal list the count is only a hint for reserving memory. For an owner-data list the
    // same message sets the real number of items, so the hint must not be sent there.
    if (FAllocBy > 0 && !FOwnerData)
        SendMessageW(FHandle, LVM_SETITEMCOUNT, static_cast<WPARAM>(FAllocBy), 0);
    if (FGroupView)
        SendMessageW(FHandle, LVM_ENABLEGROUPVIEW, TRUE, 0);
    // The columns go in before the items, so that the sub-item cells CreateItem writes have their
    // columns.
    UpdateColumns();
    // The items go in with the drawing off: the system list is slow to take them one by one.
    SendMessageW(FHandle, WM_SETREDRAW, FALSE, 0);
    if (FOwnerData)
        SendMessageW(FHandle, LVM_SETITEMCOUNT, static_cast<WPARAM>(FItems->Count()), 0);
    else
        for (int i = 0; i < FItems->Count(); ++i)
            FItems->CreateItem(i);
    // If an update bracket is open, the drawing stays off in the new window as well.
    if (!FItems->FUpdate.Open())
        SendMessageW(FHandle, WM_SETREDRAW, TRUE, 0);
}

// Copies the states from the window into the items before it goes, and CreateItem reads them back.
// Without a window the getters return the fields themselves, so the call changes nothing.
void TCustomListView::SaveHandleState()
{
    for (const auto& item : FItems->FItems) {
        item->FChecked = item->Checked();
        item->FSelected = item->Selected();
        item->FFocused = item->Focused();
    }
}

void TCustomListView::UpdateColumns()
{
    if (!FHandle || ComponentState().Contains(csDestroying))
        return;
    const HWND header = reinterpret_cast<HWND>(SendMessageW(FHandle, LVM_GETHEADER, 0, 0));
    const int existing = header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    // Deleted from the last to the first, so the indexes still to be deleted do not shift.
    for (int i = existing - 1; i >= 0; --i)
        SendMessageW(FHandle, LVM_DELETECOLUMN, static_cast<WPARAM>(i), 0);
    for (int i = 0; i < FColumns->Count(); ++i) {
        TListColumn* column = FColumns->Items(i);
        const String caption = column->Caption();
        LVCOLUMNW lvc{};
        lvc.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
        // The first column goes in left-aligned whatever its Alignment says; the others use
        // theirs.
        lvc.fmt = i == 0 ? LVCFMT_LEFT : FormatOf(column->Alignment());
        lvc.cx = column->FWidth;
        lvc.pszText = const_cast<LPWSTR>(WidePtr(caption));
        lvc.iSubItem = i;
        SendMessageW(FHandle, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&lvc));
    }
    // New columns start with empty cells, so the sub-item texts are written again.
    for (const auto& item : FItems->FItems)
        item->UpdateSubItems();
}

void TCustomListView::Notification(TComponent* component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == FSmallImages)
        SetSmallImages(nullptr);
    if (component == FLargeImages)
        SetLargeImages(nullptr);
    if (component == FStateImages)
        SetStateImages(nullptr);
}

void TCustomListView::SendImageList(TCustomImageList* list, int kind) const
{
    if (FHandle)
        SendMessageW(FHandle, LVM_SETIMAGELIST, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(list ? list->Handle() : nullptr));
}

// The field is passed by reference, so one method serves the three lists; kind tells the window
// which of them changed.
void TCustomListView::SetImageList(TCustomImageList*& field, TCustomImageList* value, int kind)
{
    if (ReplaceComponentReference(this, field, value))
        SendImageList(field, kind);
}

void TCustomListView::SetSmallImages(TCustomImageList* value) { SetImageList(FSmallImages, value, LVSIL_SMALL); }

void TCustomListView::SetLargeImages(TCustomImageList* value) { SetImageList(FLargeImages, value, LVSIL_NORMAL); }

void TCustomListView::SetStateImages(TCustomImageList* value) { SetImageList(FStateImages, value, LVSIL_STATE); }

// The view is changed in the existing window, so the items stay in it. Without a window the field
// is enough, as CreateParams reads it.
void TCustomListView::SetViewStyle(TViewStyle value)
{
    if (FViewStyle == value)
        return;
    FViewStyle = value;
    if (!FHandle)
        return;
    static constexpr DWORD Views[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
    const DWORD style = static_cast<DWORD>(GetWindowLongW(FHandle, GWL_STYLE));
    // The old view's bits are cleared first; the view styles are numbers within LVS_TYPEMASK, not
    // separate flags, and would mix if combined.
    SetWindowLongW(FHandle, GWL_STYLE, static_cast<LONG>((style & ~static_cast<DWORD>(LVS_TYPEMASK)) | Views[value]));
    Invalidate();
}

void TCustomListView::SetCheckboxes(bool value)
{
    if (FCheckboxes == value)
        return;
    // The states are read before the style changes, because the switch alters the state images
    // they are read from.
    SaveHandleState();
    FCheckboxes = value;
    if (!FHandle)
        return;
    // Switching the boxes on resets every item's box: the items get their own states back.
    FWritingItems = true;
    UpdateExtendedStyle();
    if (value)
        for (const auto& item : FItems->FItems)
            item->SetState(item->FChecked ? CheckedStateImage : UncheckedStateImage, LVIS_STATEIMAGEMASK);
    FWritingItems = false;
}

void TCustomListView::SetRowSelect(bool value)
{
    FRowSelect = value;
    if (FHandle)
        UpdateExtendedStyle();
}

void TCustomListView::SetGroupView(bool value)
{
    FGroupView = value;
    if (FHandle)
        SendMessageW(FHandle, LVM_ENABLEGROUPVIEW, value, 0);
}

// For the options that CreateParams turns into window styles. An equal value returns early, as a
// new window is costly and its items must all be inserted again.
void TCustomListView::SetStyleFlag(bool& field, bool value)
{
    if (field == value)
        return;
    field = value;
    RecreateWnd();
}

void TCustomListView::SetOnAdvancedCustomDrawItem(TLVAdvancedCustomDrawItemEvent e)
{
    FOnAdvancedCustomDrawItem = e;
    Invalidate();
}

// With several items selected this gives the first in list order. LVM_GETNEXTITEM starts its
// search after -1, so at row 0, and returns -1 when none is selected, which gives null.
TListItem* TCustomListView::Selected() const
{
    if (!FHandle) {
        for (const auto& item : FItems->FItems)
            if (item->FSelected)
                return item.get();
        return nullptr;
    }
    const int index = static_cast<int>(SendMessageW(FHandle, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    return index >= 0 && index < FItems->Count() ? FItems->Item(index) : nullptr;
}

// Leaves the given item as the one selected, also in a multi-select list; null clears the
// selection. Items that are not selected are skipped to spare needless state changes.
void TCustomListView::SetSelected(TListItem* item)
{
    for (const auto& each : FItems->FItems)
        if (each.get() != item && each->Selected())
            each->SetSelected(false);
    if (item)
        item->SetSelected(true);
}

TListItem* TCustomListView::ItemFocused() const
{
    if (!FHandle)
        return nullptr;
    const int index = static_cast<int>(SendMessageW(FHandle, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    return index >= 0 && index < FItems->Count() ? FItems->Item(index) : nullptr;
}

TListItem* TCustomListView::TopItem() const
{
    if (!FHandle)
        return nullptr;
    const int index = static_cast<int>(SendMessageW(FHandle, LVM_GETTOPINDEX, 0, 0));
    return index >= 0 && index < FItems->Count() ? FItems->Item(index) : nullptr;
}

// The point is in client coordinates. The index alone does not decide: the hit must also carry an
// LVHT_ONITEM flag, or the result is null.
TListItem* TCustomListView::GetItemAt(int x, int y) const
{
    if (!FHandle)
        return nullptr;
    LVHITTESTINFO hit{};
    hit.pt = POINT{x, y};
    const int index = static_cast<int>(SendMessageW(FHandle, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    return index >= 0 && index < FItems->Count() && (hit.flags & LVHT_ONITEM) ? FItems->Item(index) : nullptr;
}

LRESULT TCustomListView::CustomDraw(NMLVCUSTOMDRAW& draw)
{
    if (!FOnAdvancedCustomDrawItem)
        return CDRF_DODEFAULT;
    auto* item = reinterpret_cast<TListItem*>(draw.nmcd.lItemlParam);
    const int place = static_cast<int>(draw.nmcd.dwItemSpec);
    // The item's address comes from the window and is used only if it is still in the list.
    // IndexOf tries the row being drawn first, which avoids a search for each item painted.
    return CustomDrawItem(draw.nmcd, this, FCanvas.get(), item && FItems->IndexOf(item, place) >= 0,
                          [&](TCustomDrawStage stage, TCustomDrawState state, bool& defaultDraw) {
                              FOnAdvancedCustomDrawItem(this, item, state, stage, defaultDraw);
                          });
}

void TCustomListView::WndProc(TMessage& message)
{
    // There is no return after the colours are sent: the base class must handle these messages
    // too.
    if ((message.Msg == CM_COLORCHANGED || message.Msg == CM_FONTCHANGED || message.Msg == CM_SYSCOLORCHANGE) &&
        FHandle)
        SendColours();
    if (message.Msg == CN_DRAWITEM) {
        DrawItem(*TWMDrawItem(message).DrawItemStruct);
        message.Result = 1;
        return;
    }
    if (message.Msg == WM_PAINT && FShowWorkAreas) {
        // The list paints first, or it would paint over the outlines.
        TWinControl::WndProc(message);
        OutlineWorkAreas();
        return;
    }
    if (message.Msg == CN_NOTIFY) {
        message.Result = Notify(*TWMNotify(message).NMHdr);
        return;
    }
    if (HeaderNotified(message))
        return;
    TWinControl::WndProc(message);
}
