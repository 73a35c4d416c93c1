// The list view's notifications as events: changes of items, label edits, owner data, images and
// tips as the control shows items, the header's clicks and drags, the order of a sorted list and the
// items that go.
#include <algorithm>

#include "ComCtrls.h"
#include "EndOnRaise.h"
#include "LifeWatch.h"
#include "WideText.h"

namespace {

// Copies text into a buffer of capacity characters, cut to fit with its terminator.
void CopyListText(const String& text, wchar_t* buffer, int capacity)
{
    if (!buffer || capacity <= 0)
        return;
    const size_t count = std::min(text.size(), static_cast<size_t>(capacity - 1));
    std::copy_n(WidePtr(text), count, buffer);
    buffer[count] = L'\0';
}

// What of an item a change notification names.
constexpr std::pair<UINT, TItemChange> ListItemChanges[] = {{LVIF_TEXT, ctText}, {LVIF_IMAGE, ctImage}, {LVIF_STATE, ctState}};

// What an owner-data search seeks, by the first of its flags that names it.
constexpr std::pair<UINT, TItemFind> ListFindKinds[] = {
    {LVFI_PARAM, ifData}, {LVFI_PARTIAL, ifPartialString}, {LVFI_STRING, ifExactString}, {LVFI_NEARESTXY, ifNearest}};

constexpr std::pair<UINT, TSearchDirection> ListFindDirections[] = {
    {VK_LEFT, sdLeft}, {VK_RIGHT, sdRight}, {VK_UP, sdAbove}, {VK_DOWN, sdBelow}};

constexpr std::pair<UINT, TItemState> ListItemStateBits[] = {
    {LVIS_CUT, isCut}, {LVIS_DROPHILITED, isDropHilited}, {LVIS_FOCUSED, isFocused}, {LVIS_SELECTED, isSelected},
    {LVIS_ACTIVATING, isActivating}};

TItemStates ListItemStatesOf(UINT state)
{
    TItemStates states;
    for (const auto& [bit, each] : ListItemStateBits)
        if (state & bit)
            states.Include(each);
    return states;
}

// Posted to the list when the user drops a dragged column's header: the header takes its new order
// only after it has told of the drop.
constexpr UINT CM_LISTCOLUMNDRAGGED = CM_BASE + 200;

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
    case LVN_GETINFOTIPW:
        GiveInfoTip(reinterpret_cast<NMLVGETINFOTIPW&>(header));
        return 0;
    case LVN_ODCACHEHINT: {
        const auto& hint = reinterpret_cast<NMLVCACHEHINT&>(header);
        FOnDataHint(this, hint.iFrom, hint.iTo);
        return 0;
    }
    case LVN_ODFINDITEMW:
        return FindItem(reinterpret_cast<NMLVFINDITEMW&>(header));
    case LVN_ODSTATECHANGED: {
        const auto& change = reinterpret_cast<NMLVODSTATECHANGE&>(header);
        FOnDataStateChange(this, change.iFrom, change.iTo, ListItemStatesOf(change.uOldState),
                           ListItemStatesOf(change.uNewState));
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
    const auto stillThere = [&] { return !watch.Gone() && FItems->IndexOf(item, change.iItem) >= 0; };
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
    if (!Survives([&] { FOnEdited(this, item, text); }) || FItems->IndexOf(item, info.item.iItem) < 0)
        return FALSE;
    // The control shows the handler's text, not the typed one it would keep.
    item->SetCaption(text);
    return FALSE;
}

bool TCustomListView::ServeItem(TListItem* item, int place)
{
    TLifeWatch watch(FLifeMark);
    FServingItem = true;
    CallEndingOnRaise(watch, [&] { FOnData(this, item); }, [this] { FServingItem = false; });
    if (watch.Gone())
        return false;
    FServingItem = false;
    return FItems->IndexOf(item, place) >= 0;
}

void TCustomListView::GiveItemInfo(LVITEMW& item)
{
    if (item.iItem < 0 || item.iItem >= FItems->Count())
        return;
    TListItem* from = FItems->Item(item.iItem);
    const int place = item.iItem;
    if (FOnData && !ServeItem(from, place))
        return;
    const int sub = item.iSubItem - 1;
    if (item.mask & LVIF_TEXT)
        CopyListText(sub < 0                           ? from->Caption()
                     : sub < from->SubItems()->Count() ? from->SubItems()->Strings(sub)
                                                       : String(),
                     item.pszText, item.cchTextMax);
    if (!(item.mask & LVIF_IMAGE))
        return;
    // The image kept is the answer until the handler gives another; one that frees the list, or
    // the item, leaves it so.
    item.iImage = sub < 0 ? from->ImageIndex() : from->SubItemImages(sub);
    if (sub < 0) {
        if (Survives([&] { FOnGetImageIndex(this, from); }) && FItems->IndexOf(from, place) >= 0)
            item.iImage = from->ImageIndex();
        return;
    }
    int image = item.iImage;
    if (Survives([&] { FOnGetSubItemImage(this, from, sub, image); }) && FItems->IndexOf(from, place) >= 0)
        item.iImage = image;
}

void TCustomListView::SetOnInfoTip(TLVInfoTipEvent e)
{
    FOnInfoTip = e;
    if (FHandle)
        UpdateExtendedStyle();
}

void TCustomListView::GiveInfoTip(NMLVGETINFOTIPW& tip)
{
    if (tip.iItem < 0 || tip.iItem >= FItems->Count() || !tip.pszText || tip.cchTextMax <= 0)
        return;
    String text = FromWidePtr(tip.pszText);
    // A handler that freed the list leaves nothing to show the tip.
    if (Survives([&] { FOnInfoTip(this, FItems->Item(tip.iItem), text); }))
        CopyListText(text, tip.pszText, tip.cchTextMax);
}

LRESULT TCustomListView::FindItem(const NMLVFINDITEMW& find)
{
    const LVFINDINFOW& info = find.lvfi;
    const auto kind = std::find_if(std::begin(ListFindKinds), std::end(ListFindKinds),
                                   [&](const auto& entry) { return (info.flags & entry.first) != 0; });
    if (kind == std::end(ListFindKinds))
        return -1;
    const auto way = std::find_if(std::begin(ListFindDirections), std::end(ListFindDirections),
                                  [&](const auto& entry) { return info.vkDirection == entry.first; });
    const String text = (info.flags & (LVFI_STRING | LVFI_PARTIAL)) && info.psz ? FromWidePtr(info.psz) : String();
    int found = -1;
    FOnDataFind(this, kind->second, text, TPoint(info.pt.x, info.pt.y), reinterpret_cast<void*>(info.lParam),
                find.iStart, way == std::end(ListFindDirections) ? sdAll : way->second, (info.flags & LVFI_WRAP) != 0,
                found);
    return found;
}

bool TCustomListView::HeaderNotified(const TMessage& message)
{
    if (message.Msg == CM_LISTCOLUMNDRAGGED) {
        FOnColumnDragged(this);
        return true;
    }
    if (message.Msg != WM_NOTIFY)
        return false;
    const NMHDR& header = *reinterpret_cast<const NMHDR*>(message.LParam);
    if (header.hwndFrom != reinterpret_cast<HWND>(SendMessageW(FHandle, LVM_GETHEADER, 0, 0)))
        return false;
    if (header.code == HDN_ENDDRAG) {
        PostMessageW(FHandle, CM_LISTCOLUMNDRAGGED, 0, 0);
        return false;
    }
    if (header.code != NM_RCLICK || !FOnColumnRightClick)
        return false;
    POINT at{};
    GetCursorPos(&at);
    HDHITTESTINFO hit{};
    hit.pt = at;
    ::ScreenToClient(header.hwndFrom, &hit.pt);
    const int column = static_cast<int>(SendMessageW(header.hwndFrom, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (column < 0 || column >= FColumns->Count())
        return false;
    const TPoint inList = ScreenToClient(TPoint(at.x, at.y));
    return !Survives([&] { FOnColumnRightClick(this, FColumns->Items(column), inList); });
}

int TCustomListView::CompareItems(TListItem* a, TListItem* b)
{
    if (!FOnCompare)
        return CompareTextAsUser(a->Caption(), b->Caption());
    int order = 0;
    FOnCompare(this, a, b, order);
    return order;
}

void TListItems::CheckNotSorting() const
{
    if (FSorting)
        throw EInvalidOperation(u"List items cannot be added or deleted while they are sorted");
}

bool TListItems::TellDeletion(const std::vector<TListItem*>& items, int firstPlace) const
{
    TCustomListView* list = FOwner;
    if (!list->FOnDeletion)
        return true;
    TLifeWatch watch(list->LifeMark());
    int place = firstPlace;
    for (TListItem* item : items) {
        // A handler may have deleted an item still to be told of.
        if (IndexOf(item, place++) < 0)
            continue;
        list->FOnDeletion(list, item);
        if (watch.Gone())
            return false;
    }
    return true;
}
