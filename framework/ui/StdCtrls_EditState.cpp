// What the user left in an edit or in a combo box's edit, kept while the window is made anew.
#include "StdCtrls.h"

#include "WideText.h"

void TEditWindowState::Save(HWND edit, const String& text)
{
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
    TWinControl::CreateHandleState();
    FSavedState.Restore(FHandle);
}

void TCustomComboBox::SaveHandleState()
{
    TCustomListControl::SaveHandleState();
    if (const HWND edit = EditHandle()) {
        KeepWindowText();
        FSavedEditState.Save(edit, Text());
        FSavedEditIndex = ItemIndex();
    }
}

void TCustomComboBox::CreateHandleState()
{
    TCustomListControl::CreateHandleState();
    const HWND edit = EditHandle();
    if (!edit)
        return;
    // Choosing the saved item (or none) set the edit's text: the text kept goes back over it,
    // unless the program chose another item meanwhile.
    const int index = ItemIndex();
    const String kept = TControl::GetText();
    if ((index < 0 || index == FSavedEditIndex) && Text() != kept)
        SetWindowTextW(FHandle, WidePtr(kept));
    FSavedEditState.Restore(edit);
}
