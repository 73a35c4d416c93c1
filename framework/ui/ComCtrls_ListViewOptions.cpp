// The list view's border, hot tracking, owner data and drawing, order of items and their streaming.
#include <algorithm>

#include "ComCtrls.h"
#include "Streaming.h"
#include "WideText.h"

namespace {

int CALLBACK CompareItemsByPlace(LPARAM a, LPARAM b, LPARAM items)
{
    const auto* list = reinterpret_cast<const TListItems*>(items);
    return list->IndexOf(reinterpret_cast<const TListItem*>(a)) - list->IndexOf(reinterpret_cast<const TListItem*>(b));
}

void CopyText(const String& text, LVITEMW& item)
{
    if (!item.pszText || item.cchTextMax <= 0)
        return;
    const size_t count = std::min(text.size(), static_cast<size_t>(item.cchTextMax - 1));
    std::copy_n(WidePtr(text), count, item.pszText);
    item.pszText[count] = L'\0';
}

} // namespace

void TListItems::Assign(const TPersistent* source)
{
    const auto* other = dynamic_cast<const TListItems*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    if (other == this)
        return;
    BeginUpdate();
    Clear();
    for (const auto& from : other->FItems) {
        TListItem* item = Add();
        item->SubItems()->Assign(from->SubItems());
        item->SetImageIndex(from->ImageIndex());
        item->SetCaption(from->Caption());
    }
    EndUpdate();
}

void TListItems::DefineProperties(TFiler& filer)
{
    filer.DefineProperty(
        u"Items",
        [this](TReader& reader) {
            BeginUpdate();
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
            EndUpdate();
        },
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

void TListItems::Sort()
{
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const auto& a, const auto& b) { return CompareText(a->Caption(), b->Caption()) < 0; });
    const HWND wnd = FOwner->HandleIfAllocated();
    if (!wnd)
        return;
    if (FOwner->OwnerData())
        InvalidateRect(wnd, nullptr, TRUE);
    else
        SendMessageW(wnd, LVM_SORTITEMS, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(&CompareItemsByPlace));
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
    if (SortsByText())
        FItems->Sort();
}

void TCustomListView::GiveItemInfo(LVITEMW& item) const
{
    if (item.iItem < 0 || item.iItem >= FItems->Count())
        return;
    const TListItem* from = FItems->Item(item.iItem);
    if (item.mask & LVIF_TEXT) {
        const int sub = item.iSubItem - 1;
        CopyText(sub < 0 ? from->Caption() : sub < from->SubItems()->Count() ? from->SubItems()->Strings(sub) : String(),
                 item);
    }
    if (item.mask & LVIF_IMAGE)
        item.iImage = item.iSubItem > 0 ? from->SubItemImages(item.iSubItem - 1) : from->ImageIndex();
}

void TCustomListView::DrawItem(const DRAWITEMSTRUCT& draw)
{
    if (static_cast<int>(draw.itemID) < 0 || static_cast<int>(draw.itemID) >= FItems->Count())
        return;
    TListItem* item = FItems->Item(static_cast<int>(draw.itemID));
    FCanvas->SetHandle(draw.hDC);
    try {
        FOnDrawItem(this, item, FromWinRect(draw.rcItem), CustomDrawStateOf(draw.itemState));
    } catch (...) {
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
