#include "scRichEdit.h"

#include <richedit.h>

#include "scRichEditRuns.h"

namespace {

void SendTextColour(HWND edit, WPARAM scope, TColor colour)
{
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR;
    format.crTextColor = static_cast<COLORREF>(ColorToRGB(colour));
    // Drawn in the window text colour's value of the moment: a change of it needs no pass over
    // the text, and words given colours of their own keep them.
    if (colour == clWindowText)
        format.dwEffects = CFE_AUTOCOLOR;
    SendMessageW(edit, EM_SETCHARFORMAT, scope, LParamOf(&format));
}

// Text of this colour is drawn right after a system colour change without being given it again.
bool SystemChangeLeavesRight(TColor colour) { return colour == clWindowText || !IsSystemColor(colour); }

// The value text still to come is given: the font colour's as it was shown, or the style's.
COLORREF DefaultTextColour(HWND edit)
{
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR;
    SendMessageW(edit, EM_GETCHARFORMAT, SCF_DEFAULT, LParamOf(&format));
    return format.crTextColor;
}

} // namespace

TAVIN_PUBLISHED(TscRichEdit)
{
    TAVIN_PROPERTY(bool, StyleColors).Default(true);
    TAVIN_RICH_EDIT_PROPERTIES
}

TscRichEdit::TscRichEdit(TComponent* owner) : TCustomRichEdit(owner) {}

void TscRichEdit::CreateParams(TCreateParams& params)
{
    TCustomRichEdit::CreateParams(params);
    params.WindowClassStyle |= CS_HREDRAW | CS_VREDRAW;
}

void TscRichEdit::CreateHandleState()
{
    TCustomRichEdit::CreateHandleState();
    ShowColours(SCF_ALL);
}

void TscRichEdit::ShowColours(WPARAM textScope)
{
    if (!HandleAllocated())
        return;
    const HWND edit = Handle();
    // Colouring the text is no edit of it: what the user changed stays told as it was.
    const bool modified = SendMessageW(edit, EM_GETMODIFY, 0, 0) != 0;
    SendMessageW(edit, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Color())));
    SendTextColour(edit, SCF_DEFAULT, Font()->Color());
    if (textScope != SCF_DEFAULT)
        SendTextColour(edit, textScope, Font()->Color());
    SendMessageW(edit, EM_SETMODIFY, modified, 0);
}

void TscRichEdit::FollowSystemColour()
{
    const COLORREF old = DefaultTextColour(Handle());
    ShowColours(SCF_DEFAULT);
    if (const COLORREF now = DefaultTextColour(Handle()); now != old)
        RecolourRuns(Handle(), old, now);
}

void TscRichEdit::WndProc(TMessage& message)
{
    if (message.Msg == WM_ERASEBKGND) {
        message.Result = 1;
        return;
    }
    TCustomRichEdit::WndProc(message);
    switch (message.Msg) {
    case CM_STYLECHANGED:
        // The whole text takes the font colour, or the style's through the hook.
        if (!ComponentState().Contains(csLoading))
            ShowColours(SCF_ALL);
        break;
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
        ShowColours(SCF_DEFAULT);
        break;
    case CM_SYSCOLORCHANGE:
        // The control was handed the values its system colours had. Text in the window text
        // colour follows by itself; text in another system colour holds its old value, which
        // it gives up for the new one. Words the program coloured keep their colours.
        if (SystemChangeLeavesRight(Font()->Color()) || !HandleAllocated())
            ShowColours(SCF_DEFAULT);
        else
            FollowSystemColour();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------

TscRichEditStyleHook::TscRichEditStyleHook(TWinControl* control) : TscScrollingStyleHook(control)
{
    // The background the edit is given, which the margin of its own frame continues.
    if (UseStyleColors() && control->StyleElements().Contains(seClient))
        FBrush->SetColor(StyleServices()->GetStyleColor(scEdit));
}

bool TscRichEditStyleHook::UseStyleColors() const
{
    if (auto* edit = dynamic_cast<const TscRichEdit*>(FControl))
        return edit->StyleColors();
    return FControl->StyleElements().Contains(seClient);
}

void TscRichEditStyleHook::WndProc(TMessage& message)
{
    TCustomStyleServices* style = StyleServices();
    const bool enabled = FControl->Enabled();
    if (message.Msg == EM_SETBKGNDCOLOR && UseStyleColors() && FControl->StyleElements().Contains(seClient))
        message.LParam = static_cast<LPARAM>(ColorToRGB(style->GetStyleColor(scEdit)));
    if (message.Msg == EM_SETCHARFORMAT && UseStyleColors()) {
        const TEMCharFormat charFormat(message);
        if (CHARFORMATW* format = charFormat.Format; format && (format->dwMask & CFM_COLOR)) {
            if (FControl->StyleElements().Contains(seFont))
                format->crTextColor = static_cast<COLORREF>(
                    ColorToRGB(style->GetStyleFontColor(enabled ? sfEditBoxTextNormal : sfEditBoxTextDisabled)));
            if (charFormat.Format2)
                charFormat.Format2->crBackColor =
                    static_cast<COLORREF>(ColorToRGB(style->GetStyleColor(enabled ? scEdit : scEditDisabled)));
            format->dwEffects &= ~static_cast<DWORD>(CFE_AUTOCOLOR);
        }
    }
    TscScrollingStyleHook::WndProc(message);
    // The edit scrolls by itself to keep the selection in view; no scroll message tells the bars.
    const bool resized = message.Msg == WM_WINDOWPOSCHANGED && !(TWMWindowPosMsg(message).WindowPos->flags & SWP_NOSIZE);
    const bool selectionMoved = message.Msg == CN_NOTIFY && TWMNotify(message).NMHdr->code == EN_SELCHANGE;
    if (resized || selectionMoved)
        RepaintScrollWindows();
}
