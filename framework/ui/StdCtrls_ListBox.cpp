// The list box's typed search and border, and the search typing shares with the combo box.
#include "StdCtrls.h"

#include "WideText.h"

namespace {
// Letters further apart than this start a new search.
constexpr DWORD TypingPause = 500;
} // namespace

int TTypedSearch::Find(HWND list, UINT findMessage, Char& key)
{
    const DWORD now = GetTickCount();
    if (now - FLastTypedTime >= TypingPause)
        FTyped.clear();
    FLastTypedTime = now;
    if (key == VK_BACK) {
        if (!FTyped.empty())
            FTyped.pop_back();
    } else if (key >= u' ') {
        FTyped += key;
    } else {
        return -1;
    }
    // The key is the search's, not the system list's own (which looks at one letter).
    key = 0;
    if (FTyped.empty())
        return -1;
    const auto index = static_cast<int>(
        SendMessageW(list, findMessage, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(WidePtr(FTyped))));
    return index < 0 ? -1 : index;
}

void TCustomListBox::SetBorderStyle(TBorderStyle value)
{
    if (FBorderStyle == value)
        return;
    FBorderStyle = value;
    RecreateWnd();
}

void TCustomListBox::KeyPress(Char& key)
{
    // An OnKeyPress handler that freed the list leaves nothing to search.
    if (!Survives([&] { TCustomListControl::KeyPress(key); }) || !FAutoComplete || key == 0 || !FHandle)
        return;
    const int index = FSearch.Find(FHandle, LB_FINDSTRING, key);
    if (index < 0 || index == ItemIndex())
        return;
    if (FMultiSelect) {
        // The found item alone is selected, as a click selects it.
        SendMessageW(FHandle, LB_SETSEL, FALSE, -1);
        SendMessageW(FHandle, LB_SETSEL, TRUE, index);
        SendMessageW(FHandle, LB_SETCARETINDEX, static_cast<WPARAM>(index), 0);
    } else {
        SetItemIndex(index);
    }
    Click();
}
