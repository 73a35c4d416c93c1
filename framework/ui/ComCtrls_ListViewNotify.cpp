// The list view's notifications as events: changes of items, label edits, owner data, the order of
// a sorted list and the items that go.
#include <algorithm>

#include "ComCtrls.h"
#include "LifeWatch.h"
#include "WideText.h"

namespace {

void CopyListItemText(const String& text, LVITEMW& item)
{
    if (!item.pszText || item.cchTextMax <= 0)
        return;
    const size_t count = std::min(text.size(), static_cast<size_t>(item.cchTextMax - 1));
    std::copy_n(WidePtr(text), count, item.pszText);
    item.pszText[count] = L'\0';
}

// What of an item a change notification names.
constexpr std::pair<UINT, TItemChange> ListItemChanges[] = {{LVIF_TEXT, ctText}, {LVIF_IMAGE, ctImage}, {LVIF_STATE, ctState}};

} // namespace

LRESULT TCustomListView::Notify(NMHDR& header)
{
    switch (header.code) {
    case NM_CUSTOMDRAW:
        return CustomDraw(reinterpret_cast<NMLVCUSTOMDRAW&>(header));
    case LVN_ITEMCHANGING:
        return AllowsItemChange(reinterpret_cast<NMLISTVIEW&>(header)) ? FALSE : TRUE;
    case LVN_ITEMCHANGED:
        ItemChanged(reinterpret_cast<NMLISTVIEW&>(header));
        return 0;
    case LVN_GETDISPINFOW:
        GiveItemInfo(reinterpret_cast<NMLVDISPINFOW&>(header).item);
        return 0;
    case LVN_BEGINLABELEDITW: {
        const int index = reinterpret_cast<NMLVDISPINFOW&>(header).item.iItem;
        bool allow = true;
        if (index >= 0 && index < FItems->Count())
            FOnEditing(this, FItems->Item(index), allow);
        return allow ? FALSE : TRUE;
    }
    case LVN_ENDLABELEDITW:
        return EndLabelEdit(reinterpret_cast<NMLVDISPINFOW&>(header));
    case LVN_COLUMNCLICK: {
        const int column = reinterpret_cast<NMLISTVIEW&>(header).iSubItem;
        if (column >= 0 && column < FColumns->Count())
            FOnColumnClick(this, FColumns->Items(column));
        return 0;
    }
    default:
        return 0;
    }
}

bool TCustomListView::AllowsItemChange(const NMLISTVIEW& change)
{
    if (FWritingItems || !(change.uChanged & LVIF_STATE) || change.iItem < 0 || change.iItem >= FItems->Count())
        return true;
    bool allow = true;
    FOnChanging(this, FItems->Item(change.iItem), ctState, allow);
    return allow;
}

void TCustomListView::ItemChanged(const NMLISTVIEW& change)
{
    if (FWritingItems || change.iItem < 0 || change.iItem >= FItems->Count())
        return;
    TListItem* item = FItems->Item(change.iItem);
    // Each handler may free the list, or the item.
    TLifeWatch watch(FLifeMark);
    const auto stillThere = [&] { return !watch.Gone() && FItems->IndexOf(item) >= 0; };
    for (const auto& [bit, kind] : ListItemChanges)
        if (change.uChanged & bit) {
            FOnChange(this, item, kind);
            if (!stillThere())
                return;
        }
    if (!(change.uChanged & LVIF_STATE))
        return;
    const UINT changed = change.uNewState ^ change.uOldState;
    if (changed & LVIS_SELECTED) {
        FOnSelectItem(this, item, (change.uNewState & LVIS_SELECTED) != 0);
        if (!stillThere())
            return;
    }
    // A box that had no state yet is the control setting it up, not the user.
    if ((changed & LVIS_STATEIMAGEMASK) && (change.uOldState & LVIS_STATEIMAGEMASK))
        FOnItemChecked(this, item);
}

LRESULT TCustomListView::EndLabelEdit(const NMLVDISPINFOW& info)
{
    if (!info.item.pszText || info.item.iItem < 0 || info.item.iItem >= FItems->Count())
        return FALSE; // cancelled
    TListItem* item = FItems->Item(info.item.iItem);
    String text = FromWidePtr(info.item.pszText);
    // A handler that freed the list, or the item, leaves nothing to take the text.
    if (!Survives([&] { FOnEdited(this, item, text); }) || FItems->IndexOf(item) < 0)
        return FALSE;
    // The control shows the handler's text, not the typed one it would keep.
    item->SetCaption(text);
    return FALSE;
}

void TCustomListView::GiveItemInfo(LVITEMW& item)
{
    if (item.iItem < 0 || item.iItem >= FItems->Count())
        return;
    TListItem* from = FItems->Item(item.iItem);
    if (FOnData) {
        TLifeWatch watch(FLifeMark);
        FServingItem = true;
        try {
            FOnData(this, from);
        } catch (...) {
            if (!watch.Gone())
                FServingItem = false;
            throw;
        }
        if (watch.Gone())
            return;
        FServingItem = false;
        if (FItems->IndexOf(from) < 0)
            return;
    }
    if (item.mask & LVIF_TEXT) {
        const int sub = item.iSubItem - 1;
        CopyListItemText(
            sub < 0 ? from->Caption() : sub < from->SubItems()->Count() ? from->SubItems()->Strings(sub) : String(), item);
    }
    if (item.mask & LVIF_IMAGE)
        item.iImage = item.iSubItem > 0 ? from->SubItemImages(item.iSubItem - 1) : from->ImageIndex();
}

int TCustomListView::CompareItems(TListItem* a, TListItem* b)
{
    if (!FOnCompare)
        return CompareText(a->Caption(), b->Caption());
    int order = 0;
    FOnCompare(this, a, b, order);
    return order;
}

void TListItems::CheckNotSorting() const
{
    if (FSorting)
        throw EInvalidOperation(u"List items cannot be added or deleted while they are sorted");
}

bool TListItems::TellDeletion(const std::vector<TListItem*>& items) const
{
    TCustomListView* list = FOwner;
    if (!list->FOnDeletion)
        return true;
    TLifeWatch watch(list->LifeMark());
    for (TListItem* item : items) {
        // A handler may have deleted an item still to be told of.
        if (IndexOf(item) < 0)
            continue;
        list->FOnDeletion(list, item);
        if (watch.Gone())
            return false;
    }
    return true;
}
