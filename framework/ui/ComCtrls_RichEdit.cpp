// The system's rich edit control, as a memo whose text may carry character formats.
#include "ComCtrls.h"

#include <richedit.h>

#include "SystemFunction.h"
#include "WideText.h"

TAVIN_PUBLISHED(TRichEdit) { TAVIN_RICH_EDIT_PROPERTIES }

TCustomRichEdit::TCustomRichEdit(TComponent* owner) : TMemo(owner) {}

void TCustomRichEdit::CreateParams(TCreateParams& params)
{
    // The control's window class comes with its library. The Unicode class: the ANSI one holds
    // only what the system's code page holds and turns Persian into question marks.
    static const HMODULE library = LoadSystemLibrary(L"riched20.dll");
    (void)library;
    TMemo::CreateParams(params);
    params.SystemClassName = u"RichEdit20W";
    if (!FHideSelection)
        params.Style |= ES_NOHIDESEL;
    if (!FHideScrollBars)
        params.Style |= ES_DISABLENOSCROLL;
}

void TCustomRichEdit::SetStyleFlag(bool& field, bool value)
{
    if (field == value)
        return;
    field = value;
    RecreateWnd();
}

void TCustomRichEdit::SetPlainText(bool value) { SetStyleFlag(FPlainText, value); }

void TCustomRichEdit::SetHideSelection(bool value) { SetStyleFlag(FHideSelection, value); }

void TCustomRichEdit::SetHideScrollBars(bool value) { SetStyleFlag(FHideScrollBars, value); }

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
    // The control tells its parent of changes, selections, protected text and the size it needs
    // only when asked to.
    SendMessageW(FHandle, EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SELCHANGE | ENM_PROTECTED | ENM_REQUESTRESIZE);
    if (FZoom != 100)
        SendMessageW(FHandle, EM_SETZOOM, static_cast<WPARAM>(FZoom), 100);
}
