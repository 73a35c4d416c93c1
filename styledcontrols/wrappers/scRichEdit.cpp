#include "scRichEdit.h"

#include <richedit.h>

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

void TscRichEdit::WndProc(TMessage& message)
{
    if (message.Msg == WM_ERASEBKGND) {
        message.Result = 1;
        return;
    }
    TCustomRichEdit::WndProc(message);
    // The whole text takes the font colour, or the style's through the hook.
    if (message.Msg == CM_STYLECHANGED && !ComponentState().Contains(csLoading) && HandleAllocated()) {
        CHARFORMAT2W format{};
        format.cbSize = sizeof(format);
        format.dwMask = CFM_COLOR;
        format.crTextColor = static_cast<COLORREF>(ColorToRGB(Font()->Color()));
        SendMessageW(Handle(), EM_SETCHARFORMAT, SCF_ALL, LParamOf(&format));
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
