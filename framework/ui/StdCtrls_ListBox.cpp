// The list box's typed search and border.
#include "StdCtrls.h"

#include "WideText.h"

namespace {
// Letters further apart than this start a new search.
constexpr DWORD TypingPause = 500;
} // namespace

void TCustomListBox::SetBorderStyle(TBorderStyle value)
{
    if (FBorderStyle == value)
        return;
    FBorderStyle = value;
    RecreateWnd();
}

void TCustomListBox::KeyPress(Char& key)
{
    TCustomListControl::KeyPress(key);
    if (!FAutoComplete || key == 0 || !FHandle)
        return;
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
        return; // Enter, Escape and the other control keys keep their meaning
    }
    // The key is the search's, not the system list's own (which looks at one letter).
    key = 0;
    if (FTyped.empty())
        return;
    const auto index = static_cast<int>(
        SendMessageW(FHandle, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(WidePtr(FTyped))));
    if (index == LB_ERR || index == ItemIndex())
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
