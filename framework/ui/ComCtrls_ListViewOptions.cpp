// The list view's border, hot tracking, owner data and drawing, order of items and their streaming.
#include <algorithm>

#include "BoundedSort.h"
#include "ComCtrls.h"
#include "LifeWatch.h"
#include "Streaming.h"
#include "UpdateBracket.h"
#include "WideText.h"

namespace {

// The window's items carry the list's, whose places are already the sorted ones.
int CALLBACK CompareItemsByPlace(LPARAM a, LPARAM b, LPARAM)
{
    // The item with the lower place comes first. Places are never negative, so the difference
    // cannot overflow; places 2 and 5 give -3, which puts the first item ahead.
    return reinterpret_cast<const TListItem*>(a)->Index() - reinterpret_cast<const TListItem*>(b)->Index();
}

} // namespace

void TListItems::Assign(const TPersistent* source)
{
    const auto* other = dynamic_cast<const TListItems*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Assigning to itself would empty the source with Clear before anything was copied.
    if (other == this)
        return;
    // Handlers (OnDeletion, OnInsertion, OnCompare) may free the list, or the item just added.
    TLifeWatch watch(FOwner->LifeMark());
    FillInUpdateBracket(*this, FOwner->LifeMark(), [&] {
        Clear();
        for (const auto& from : other->FItems) {
            if (watch.Gone())
                return;
            // Taken before Add, this is where the new item should stand; IndexOf then confirms
            // that it is still there.
            const int place = Count();
            TListItem* item = Add();
            // Gone is tested first because IndexOf needs a living list. A lost item is skipped and
            // the copy goes on with the next; a lost list ends the loop at the check above.
            if (watch.Gone() || IndexOf(item, place) < 0)
                continue;
            item->SubItems()->Assign(from->SubItems());
            item->SetImageIndex(from->ImageIndex());
            item->SetCaption(from->Caption());
        }
    });
}

void TListItems::DefineProperties(TFiler& filer)
{
    // Each item is its caption, its image index and a nested list of its subitems, the whole
    // within one outer list. An item "A" with image 2 and subitems "x" and "y" gives: begin, "A",
    // 2, begin, "x", "y", end, end. ReadItems must follow the same order, and an empty list writes
    // no property.
    filer.DefineProperty(
        u"Items",
        [this](TReader& reader) { FillInUpdateBracket(*this, FOwner->LifeMark(), [&] { ReadItems(reader); }); },
        [this](TWriter& writer) {
            writer.WriteListBegin();
            for (const auto& item : FItems) {
                writer.WriteString(item->Caption());
                writer.WriteInteger(item->ImageIndex());
                writer.WriteListBegin();
                for (int i = 0; i < item->SubItems()->Count(); ++i)
                    writer.WriteString(item->SubItems()->Strings(i));
                writer.WriteListEnd();
            }
            writer.WriteListEnd();
        },
        !FItems.empty());
}

void TListItems::ReadItems(TReader& reader)
{
    Clear();
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
        TListItem* item = Add();
        const String caption = reader.ReadString();
        item->SetImageIndex(static_cast<int>(reader.ReadInteger()));
        reader.ReadListBegin();
        while (!reader.EndOfList())
            item->SubItems()->Add(reader.ReadString());
        reader.ReadListEnd();
        item->SetCaption(caption); // last: a sorted list places the whole item
    }
    reader.ReadListEnd();
}

void TListItems::SortSoon()
{
    // Within an open bracket the sort is only noted, so many changes cost one sort rather than one
    // each.
    if (FUpdate.Open())
        FSortHeld = true;
    else
        Sort();
}

void TListItems::ItemChanged(TListItem* item, bool placesIt)
{
    if (!placesIt || FOwner->SortType() == stNone)
        return;
    // Place moves a single item and relies on all the others being in order. If the order is lost,
    // or a different item is still unplaced, a full sort is needed.
    if (FUpdate.Open())
        FSortHeld = true;
    else if (!FInOrder || (FUnplaced && FUnplaced != item))
        Sort();
    else
        Place(item);
}

std::vector<TListItem*> TListItems::Order() const
{
    std::vector<TListItem*> order;
    order.reserve(FItems.size());
    for (const auto& item : FItems)
        order.push_back(item.get());
    return order;
}

bool TListItems::Precedes(TListItem* a, TListItem* b) const { return FOwner->CompareItems(a, b) < 0; }

// The sort works on a copy of the pointers, as OnCompare runs the user's code. FItems stays as it
// was until TakeOrder, and a false result returns without touching a member.
void TListItems::Sort()
{
    std::vector<TListItem*> order = Order();
    TCustomListView* list = FOwner;
    if (!SortByOwnersHandler(order, list, FSorting, [this](TListItem* a, TListItem* b) { return Precedes(a, b); }))
        return;
    TakeOrder(order, 0);
}

void TListItems::Place(TListItem* item)
{
    std::vector<TListItem*> order = Order();
    TCustomListView* list = FOwner;
    const auto from = static_cast<size_t>(item->FIndex);
    // Cleared only once the item stands in its place: a raising OnCompare leaves the list to a sort.
    FInOrder = false;
    const std::ptrdiff_t place =
        PlaceByOwnersHandler(order, from, list, FSorting, [this](TListItem* a, TListItem* b) { return Precedes(a, b); });
    // Items before the lower of the two places keep their positions. A move from 5 to 2, or from 2
    // to 5, changes nothing before 2.
    if (place >= 0)
        TakeOrder(order, std::min(from, static_cast<size_t>(place)));
}

// The order must hold the very items of FItems, and both must agree before the given place. All
// slots are released before any is refilled: turning A, B into B, A with reset alone would delete
// A while it is still wanted.
void TListItems::TakeOrder(const std::vector<TListItem*>& order, size_t from)
{
    // The same items, owned in their new order.
    for (size_t i = from; i < order.size(); ++i)
        static_cast<void>(FItems[i].release());
    for (size_t i = from; i < order.size(); ++i)
        FItems[i].reset(order[i]);
    // Must precede LVM_SORTITEMS, whose comparison reads the new places through Index.
    Renumber(from);
    FInOrder = true;
    FUnplaced = nullptr;
    FSortHeld = false;
    const HWND wnd = FOwner->HandleIfAllocated();
    if (!wnd)
        return;
    // With owner data the control holds no items to sort, so a repaint is enough to fetch them in
    // the new order.
    if (FOwner->OwnerData())
        InvalidateRect(wnd, nullptr, TRUE);
    else
        SendMessageW(wnd, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(&CompareItemsByPlace));
}

// ---------------------------------------------------------------------------------------------

void TCustomListView::SetBorderStyle(TBorderStyle value)
{
    if (FBorderStyle == value)
        return;
    FBorderStyle = value;
    RecreateWnd();
}

void TCustomListView::SetExtendedFlag(bool& field, bool value)
{
    field = value;
    if (FHandle)
        UpdateExtendedStyle();
}

void TCustomListView::SetHotTrackStyles(TListHotTrackStyles value)
{
    FHotTrackStyles = value;
    if (FHandle)
        UpdateExtendedStyle();
}

void TCustomListView::SetAllocBy(int value)
{
    FAllocBy = value;
    // For an owner-data list the same message sets the number of items shown, not a reserve of
    // memory, so it is not sent there.
    if (FHandle && value > 0 && !FOwnerData)
        SendMessageW(FHandle, LVM_SETITEMCOUNT, static_cast<WPARAM>(value), 0);
}

int TCustomListView::HoverTime() const
{
    return FHandle ? static_cast<int>(SendMessageW(FHandle, LVM_GETHOVERTIME, 0, 0)) : FHoverTime;
}

void TCustomListView::SetHoverTime(int value)
{
    FHoverTime = value;
    if (FHandle)
        SendMessageW(FHandle, LVM_SETHOVERTIME, 0, value); // -1 is the system's HOVER_DEFAULT
}

void TCustomListView::SetShowWorkAreas(bool value)
{
    FShowWorkAreas = value;
    if (FHandle)
        InvalidateRect(FHandle, nullptr, TRUE);
}

void TCustomListView::SetSortType(TSortType value)
{
    FSortType = value;
    // Going to stNone keeps the items in their present order.
    if (value != stNone)
        FItems->SortSoon();
}

void TCustomListView::DrawItem(const DRAWITEMSTRUCT& draw)
{
    // An itemID of all one bits, meaning no item, becomes -1 in the cast and is turned away here.
    if (static_cast<int>(draw.itemID) < 0 || static_cast<int>(draw.itemID) >= FItems->Count())
        return;
    TListItem* item = FItems->Item(static_cast<int>(draw.itemID));
    FCanvas->SetHandle(draw.hDC);
    try {
        FOnDrawItem(this, item, FromWinRect(draw.rcItem), CustomDrawStateOf(draw.itemState));
    } catch (...) {
        // The device context is only lent for this drawing, so the canvas lets go of it even when
        // the handler raises.
        FCanvas->SetHandle(nullptr);
        throw;
    }
    FCanvas->SetHandle(nullptr);
}

void TCustomListView::OutlineWorkAreas() const
{
    if (FViewStyle != vsIcon && FViewStyle != vsSmallIcon)
        return;
    UINT count = 0;
    // The count is asked for first, to size the array that the next message fills.
    SendMessageW(FHandle, LVM_GETNUMBEROFWORKAREAS, 0, reinterpret_cast<LPARAM>(&count));
    if (count == 0)
        return;
    std::vector<RECT> areas(count);
    SendMessageW(FHandle, LVM_GETWORKAREAS, count, reinterpret_cast<LPARAM>(areas.data()));
    const HDC dc = GetDC(FHandle);
    for (const RECT& area : areas)
        DrawFocusRect(dc, &area);
    ReleaseDC(FHandle, dc);
}
