// What the user left in an edit or in a combo box's edit, kept while the window is made anew.
#include "StdCtrls.h"

#include "WideText.h"

void TEditWindowState::Save(HWND edit, const String& text)
{
    // The text is kept as the key to the rest: Restore puts the selection and the modified flag
    // back only on a window that shows this same text.
    FText = text;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&FSelStart), reinterpret_cast<LPARAM>(&FSelEnd));
    FModified = SendMessageW(edit, EM_GETMODIFY, 0, 0) != 0;
}

void TEditWindowState::Restore(HWND edit) const
{
    // Text the program set meanwhile starts afresh.
    if (WindowTextOf(edit) != FText)
        return;
    SendMessageW(edit, EM_SETSEL, FSelStart, static_cast<LPARAM>(FSelEnd));
    SendMessageW(edit, EM_SETMODIFY, FModified, 0);
}

void TCustomEdit::SaveHandleState()
{
    KeepWindowText();
    FSavedState.Save(FHandle, Text());
}

void TCustomEdit::CreateHandleState()
{
    // The base class goes first because Restore reads the new window's text and sends it messages.
    TWinControl::CreateHandleState();
    FSavedState.Restore(FHandle);
}

void TComboEditState::Save(HWND edit, const String& text, int index)
{
    FEdit.Save(edit, text);
    FIndex = index;
}

void TComboEditState::Restore(HWND box, HWND edit, const String& kept) const
{
    // Saved at index 2 and still at 2 or at none, the box gets its kept text back. Now at 4, it
    // keeps the text of item 4, and the edit's state is normally dropped as well.
    const auto index = static_cast<int>(SendMessageW(box, CB_GETCURSEL, 0, 0));
    if ((index < 0 || index == FIndex) && WindowTextOf(box) != kept)
        SetWindowTextW(box, WidePtr(kept));
    // Last, since setting the text resets the selection that this puts back.
    FEdit.Restore(edit);
}

void TCustomComboBox::SaveHandleState()
{
    TCustomListControl::SaveHandleState();
    if (const HWND edit = EditHandle()) {
        KeepWindowText();
        FSavedEditState.Save(edit, Text(), ItemIndex());
    }
}

void TCustomComboBox::CreateHandleState()
{
    TCustomListControl::CreateHandleState();
    if (const HWND edit = EditHandle())
        FSavedEditState.Restore(FHandle, edit, TControl::GetText());
}
