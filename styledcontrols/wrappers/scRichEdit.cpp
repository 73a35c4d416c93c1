#include "scRichEdit.h"

#include <richedit.h>

namespace {

void SendTextColour(HWND edit, WPARAM scope, COLORREF colour)
{
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR;
    format.crTextColor = colour;
    SendMessageW(edit, EM_SETCHARFORMAT, scope, LParamOf(&format));
}

// Gives the text of [start, end) shown in one colour another, halving the range where its colour
// varies: a few messages for each run, however long the text.
void RecolourRuns(HWND edit, LONG start, LONG end, COLORREF from, COLORREF to)
{
    if (start >= end)
        return;
    CHARRANGE range{start, end};
    SendMessageW(edit, EM_EXSETSEL, 0, LParamOf(&range));
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR;
    SendMessageW(edit, EM_GETCHARFORMAT, SCF_SELECTION, LParamOf(&format));
    if (format.dwMask & CFM_COLOR) {
        if (format.crTextColor == from)
            SendTextColour(edit, SCF_SELECTION, to);
        return;
    }
    if (end - start < 2)
        return;
    const LONG middle = start + (end - start) / 2;
    RecolourRuns(edit, start, middle, from, to);
    RecolourRuns(edit, middle, end, from, to);
}

// Colouring the text is no edit of it: what the user changed stays told as it was.
class TModifiedKept {
public:
    explicit TModifiedKept(HWND edit) : FEdit(edit), FModified(SendMessageW(edit, EM_GETMODIFY, 0, 0) != 0) {}
    ~TModifiedKept() { SendMessageW(FEdit, EM_SETMODIFY, FModified, 0); }
    TModifiedKept(const TModifiedKept&) = delete;
    TModifiedKept& operator=(const TModifiedKept&) = delete;

private:
    HWND FEdit;
    bool FModified;
};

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
    const TModifiedKept modified(edit);
    SendMessageW(edit, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Color())));
    FTextColour = static_cast<COLORREF>(ColorToRGB(Font()->Color()));
    SendTextColour(edit, SCF_DEFAULT, FTextColour);
    if (textScope != SCF_DEFAULT)
        SendTextColour(edit, textScope, FTextColour);
}

void TscRichEdit::RecolourFontColouredText()
{
    const COLORREF colour = static_cast<COLORREF>(ColorToRGB(Font()->Color()));
    if (!HandleAllocated() || colour == FTextColour)
        return;
    const HWND edit = Handle();
    const TModifiedKept modified(edit);
    // The walk selects: the program hears of no selection change, and sees its own selection after.
    const LPARAM events = SendMessageW(edit, EM_SETEVENTMASK, 0, 0);
    CHARRANGE selection{}, all{0, -1};
    SendMessageW(edit, EM_EXGETSEL, 0, LParamOf(&selection));
    SendMessageW(edit, EM_EXSETSEL, 0, LParamOf(&all));
    SendMessageW(edit, EM_EXGETSEL, 0, LParamOf(&all));
    RecolourRuns(edit, all.cpMin, all.cpMax, FTextColour, colour);
    SendMessageW(edit, EM_EXSETSEL, 0, LParamOf(&selection));
    SendMessageW(edit, EM_SETEVENTMASK, 0, events);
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
        // The control was handed the values its system colours had: text shown in a system font
        // colour takes its new value, and words the program coloured keep theirs.
        RecolourFontColouredText();
        ShowColours(SCF_DEFAULT);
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
