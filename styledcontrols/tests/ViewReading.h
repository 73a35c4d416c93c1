#pragma once
// Reading the list and tree views: what the system controls under them hold, their Data as
// numbers, and a tree's nodes one after another; a view shown on a form.
#include <cstdint>

#include "ComCtrls.h"
#include "Forms.h"
#include "WideText.h"

inline void* DataOf(intptr_t value) { return reinterpret_cast<void*>(value); }
inline intptr_t ValueOf(void* data) { return reinterpret_cast<intptr_t>(data); }

inline String TreeItemText(HWND tree, HTREEITEM item)
{
    wchar_t text[64] = {};
    TVITEMW query{};
    query.mask = TVIF_TEXT;
    query.hItem = item;
    query.pszText = text;
    query.cchTextMax = 64;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query));
    return FromWidePtr(text);
}

inline String ListItemText(HWND list, int index)
{
    wchar_t text[64] = {};
    LVITEMW query{};
    query.pszText = text;
    query.cchTextMax = 64;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&query));
    return FromWidePtr(text);
}

// The texts of the window's items under parent (the top ones when null), in the window's order.
inline String TreeWindowTexts(TCustomTreeView* tree, TTreeNode* parent = nullptr)
{
    const HWND wnd = tree->Handle();
    const auto next = [wnd](UINT how, HTREEITEM item) {
        return reinterpret_cast<HTREEITEM>(SendMessageW(wnd, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
    };
    String texts;
    for (HTREEITEM item = parent ? next(TVGN_CHILD, parent->ItemId()) : next(TVGN_ROOT, nullptr); item;
         item = next(TVGN_NEXT, item))
        texts += TreeItemText(wnd, item);
    return texts;
}

inline String ListWindowText(TCustomListView* list, int index) { return ListItemText(list->Handle(), index); }

inline String ListWindowTexts(TCustomListView* list)
{
    String texts;
    for (int i = 0; i < list->Items()->Count(); ++i)
        texts += ListWindowText(list, i);
    return texts;
}

// The node after node, depth first: its first child, else its next sibling or a parent's.
inline TTreeNode* NextNode(TTreeNode* node)
{
    if (node->HasChildren())
        return node->Item(0);
    for (; node; node = node->Parent())
        if (TTreeNode* next = node->GetNextSibling())
            return next;
    return nullptr;
}

// A view of the class on form, with its window.
template <class TView>
TView* ViewOn(TForm* form)
{
    auto* view = new TView(form);
    view->SetParent(form);
    view->SetBounds(0, 0, 200, 300);
    view->HandleNeeded();
    return view;
}
