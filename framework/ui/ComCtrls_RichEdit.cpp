// The system's rich edit control, as a memo whose text may carry character formats.
#include "ComCtrls.h"

#include <richedit.h>

#include "WideText.h"

TAVIN_PUBLISHED(TRichEdit) { TAVIN_RICH_EDIT_PROPERTIES }

TCustomRichEdit::TCustomRichEdit(TComponent* owner) : TMemo(owner) {}

void TCustomRichEdit::CreateParams(TCreateParams& params)
{
    // The control's window class comes with its library.
    static const HMODULE library = LoadLibraryW(L"riched20.dll");
    (void)library;
    TMemo::CreateParams(params);
    params.SystemClassName = String(u"" RICHEDIT_CLASSA);
}

void TCustomRichEdit::SetPlainText(bool value)
{
    if (FPlainText == value)
        return;
    FPlainText = value;
    RecreateWnd();
}

void TCustomRichEdit::CreateWindowHandle(const TCreateParams& params)
{
    // The control takes its text mode only while it is empty: the text follows.
    TCreateParams empty = params;
    empty.Caption.clear();
    TMemo::CreateWindowHandle(empty);
    if (!FHandle)
        return;
    SendMessageW(FHandle, EM_SETTEXTMODE, FPlainText ? TM_PLAINTEXT : TM_RICHTEXT, 0);
    SetWindowTextW(FHandle, WidePtr(params.Caption));
}

void TCustomRichEdit::CreateHandleState()
{
    TMemo::CreateHandleState();
    // The control tells its parent of changes and selections only when asked to.
    SendMessageW(FHandle, EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SELCHANGE);
}
