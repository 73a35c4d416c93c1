#pragma once
// What the system controls under the list and tree views hold, read from their windows, and the
// views' Data as numbers.
#include <cstdint>

#include "ComCtrls.h"
#include "WideText.h"

inline void* DataOf(intptr_t value) { return reinterpret_cast<void*>(value); }
inline intptr_t ValueOf(void* data) { return reinterpret_cast<intptr_t>(data); }

// The texts of the window's items under parent (the top ones when null), in the window's order.
inline String TreeWindowTexts(TCustomTreeView* tree, TTreeNode* parent = nullptr)
{
    String texts;
    const HWND wnd = tree->Handle();
    auto item = reinterpret_cast<HTREEITEM>(
        parent ? SendMessageW(wnd, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(parent->ItemId()))
               : SendMessageW(wnd, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    for (; item; item = reinterpret_cast<HTREEITEM>(SendMessageW(wnd, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
        wchar_t text[32] = {};
        TVITEMW query{};
        query.mask = TVIF_TEXT;
        query.hItem = item;
        query.pszText = text;
        query.cchTextMax = 32;
        SendMessageW(wnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query));
        texts += FromWidePtr(text);
    }
    return texts;
}

inline String ListWindowText(TCustomListView* list, int index)
{
    wchar_t text[32] = {};
    LVITEMW query{};
    query.pszText = text;
    query.cchTextMax = 32;
    SendMessageW(list->Handle(), LVM_GETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&query));
    return FromWidePtr(text);
}

inline String ListWindowTexts(TCustomListView* list)
{
    String texts;
    for (int i = 0; i < list->Items()->Count(); ++i)
        texts += ListWindowText(list, i);
    return texts;
}
