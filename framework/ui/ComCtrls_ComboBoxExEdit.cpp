// The extended combo box's edit: its styles, its length and the completion of typed text.
#include "ComCtrls.h"
#include "WideText.h"

namespace {

DWORD ExtendedStyleOf(TComboBoxExStyles styles)
{
    static constexpr std::pair<TComboBoxExStyleEx, DWORD> Bits[] = {
        {csExCaseSensitive, CBES_EX_CASESENSITIVE}, {csExNoEditImage, CBES_EX_NOEDITIMAGE},
        {csExNoEditImageIndent, CBES_EX_NOEDITIMAGEINDENT}, {csExNoSizeLimit, CBES_EX_NOSIZELIMIT},
        {csExPathWordBreakProc, CBES_EX_PATHWORDBREAKPROC}};
    DWORD style = 0;
    for (const auto& [item, bit] : Bits)
        if (styles.Contains(item))
            style |= bit;
    return style;
}

} // namespace

void TCustomComboBoxEx::SetStyleEx(TComboBoxExStyles value)
{
    FStyleEx = value;
    UpdateEditOptions();
}

void TCustomComboBoxEx::SetMaxLength(int value)
{
    FMaxLength = std::max(0, value);
    UpdateEditOptions();
}

void TCustomComboBoxEx::UpdateEditOptions() const
{
    if (!FHandle)
        return;
    SendMessageW(FHandle, CBEM_SETEXTENDEDSTYLE, 0, static_cast<LPARAM>(ExtendedStyleOf(FStyleEx)));
    if (const HWND edit = EditHandle())
        SendMessageW(edit, EM_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
}

void TCustomComboBoxEx::EditChanged()
{
    const HWND edit = EditHandle();
    if (!edit)
        return;
    const String typed = WindowTextOf(edit);
    const bool typedOn = typed.size() > FEditLength;
    FEditLength = typed.size();
    if (!typedOn || !FAutoCompleteOptions.Contains(acoAutoAppend))
        return;
    const bool caseSensitive = FStyleEx.Contains(csExCaseSensitive);
    for (int i = 0; i < FItemsEx->Count(); ++i) {
        const String& caption = FItemsEx->Items(i)->Caption();
        if (caption.size() <= typed.size())
            continue;
        const String start = caption.substr(0, typed.size());
        if (caseSensitive ? start != typed : !SameText(start, typed))
            continue;
        // The typed letters stay as typed; the rest is selected, so the next letter replaces it.
        const String completed = typed + caption.substr(typed.size());
        FEditLength = completed.size(); // the completion's own change is no typing
        TLifeWatch watch(FLifeMark);
        SetWindowTextW(edit, WidePtr(completed));
        if (watch.Gone())
            return; // an OnChange handler of the completed text freed the box
        // The next letter, typed over the selection, grows what the user typed.
        FEditLength = typed.size();
        SendMessageW(edit, EM_SETSEL, typed.size(), static_cast<LPARAM>(completed.size()));
        return;
    }
}
