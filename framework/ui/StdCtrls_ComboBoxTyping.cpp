// The combo box's typing: AutoComplete searches the list by the letters typed onto a box without an
// edit and completes the text typed into the edit of one that has it.
#include "StdCtrls.h"

#include "WideText.h"

namespace {

String EditText(HWND edit)
{
    String text(static_cast<size_t>(GetWindowTextLengthW(edit)) + 1, u'\0');
    const int length = GetWindowTextW(edit, reinterpret_cast<wchar_t*>(text.data()), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

} // namespace

HWND TCustomComboBox::EditHandle() const
{
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (!FHandle || !GetComboBoxInfo(FHandle, &info) || info.hwndItem == FHandle)
        return nullptr;
    return info.hwndItem;
}

void TCustomComboBox::KeyPress(Char& key)
{
    // An OnKeyPress handler that freed the box leaves nothing to search; a box with an edit
    // completes what is typed into it instead.
    if (!Survives([&] { TCustomListControl::KeyPress(key); }) || !FAutoComplete || key == 0 || !FHandle)
        return;
    if (const HWND edit = EditHandle()) {
        if (GetFocus() == edit)
            CompleteTyped(edit, key);
        return;
    }
    const int index = FSearch.Find(FHandle, CB_FINDSTRING, key);
    if (index < 0 || index == ItemIndex())
        return;
    SetItemIndex(index);
    // As the system tells of a selection made with the keyboard.
    Perform(CN_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE), reinterpret_cast<LPARAM>(FHandle));
}

void TCustomComboBox::CompleteTyped(HWND edit, Char& key)
{
    if (key < u' ')
        return; // Backspace and the other control keys are the edit's
    const String text = EditText(edit);
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // Only typing at the end is completed; the letter takes the place of what is selected.
    if (end != text.size() || start > end)
        return;
    const String typed = text.substr(0, start) + key;
    const auto index = static_cast<int>(
        SendMessageW(FHandle, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(WidePtr(typed))));
    if (index == CB_ERR || index >= Items()->Count() || Items()->Strings(index).size() < typed.size())
        return;
    // The typed letters stay as typed; the rest is selected, so the next letter replaces it. Put
    // in as typing puts text in, the completion is told of as a change (a text set is not).
    const String rest = Items()->Strings(index).substr(typed.size());
    const String inserted = key + rest;
    key = 0;
    // An OnChange handler of the completed text may free the box.
    if (!Survives([&] { SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(WidePtr(inserted))); }))
        return;
    SendMessageW(edit, EM_SETSEL, typed.size(), static_cast<LPARAM>(typed.size() + rest.size()));
}
