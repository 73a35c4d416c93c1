#include "scRichEditRuns.h"

#include <richedit.h>
#include <richole.h>
#include <tom.h>

#include <algorithm>
#include <optional>

#include "Messages.h"

namespace {

// Text drawn in the window text colour's present value: no value given.
constexpr COLORREF Automatic = 0xFF000000;

const GUID TextDocumentId = {0x8cc497c0, 0xa1df, 0x11ce, {0x80, 0x98, 0x00, 0xaa, 0x00, 0x47, 0xbe, 0x5d}};

// The edit's document, through which its undo steps are held; null when it has none.
ITextDocument* TextDocument(HWND edit)
{
    IRichEditOle* ole = nullptr;
    if (!SendMessageW(edit, EM_GETOLEINTERFACE, 0, LParamOf(&ole)) || !ole)
        return nullptr;
    void* document = nullptr;
    if (FAILED(ole->QueryInterface(TextDocumentId, &document)))
        document = nullptr;
    ole->Release();
    return static_cast<ITextDocument*>(document);
}

// While it lives, what the edit's passes select and colour is neither shown, told nor undone,
// and the edit's selection, view and modified state are put back at its end.
class TEditUntouched {
public:
    explicit TEditUntouched(HWND edit)
        : FEdit(edit), FDocument(TextDocument(edit)), FModified(SendMessageW(edit, EM_GETMODIFY, 0, 0) != 0),
          FEvents(SendMessageW(edit, EM_SETEVENTMASK, 0, 0)), FShown(IsWindowVisible(edit) != FALSE)
    {
        SendMessageW(edit, EM_EXGETSEL, 0, LParamOf(&FSelection));
        SendMessageW(edit, EM_GETSCROLLPOS, 0, LParamOf(&FView));
        // Turning drawing on again shows the window: a hidden one is left as it is.
        if (FShown)
            SendMessageW(edit, WM_SETREDRAW, FALSE, 0);
        if (FDocument)
            FDocument->Undo(tomSuspend, nullptr);
    }
    ~TEditUntouched()
    {
        if (FDocument) {
            FDocument->Undo(tomResume, nullptr);
            FDocument->Release();
        }
        SendMessageW(FEdit, EM_EXSETSEL, 0, LParamOf(&FSelection));
        SendMessageW(FEdit, EM_SETSCROLLPOS, 0, LParamOf(&FView));
        SendMessageW(FEdit, EM_SETMODIFY, FModified, 0);
        SendMessageW(FEdit, EM_SETEVENTMASK, 0, FEvents);
        if (FShown) {
            SendMessageW(FEdit, WM_SETREDRAW, TRUE, 0);
            InvalidateRect(FEdit, nullptr, TRUE);
        }
    }
    TEditUntouched(const TEditUntouched&) = delete;
    TEditUntouched& operator=(const TEditUntouched&) = delete;

private:
    HWND FEdit;
    ITextDocument* FDocument;
    bool FModified;
    LPARAM FEvents;
    bool FShown;
    CHARRANGE FSelection{};
    POINT FView{};
};

// The colour all of [from, to) shows; none when it shows several. Only a selection is asked.
std::optional<COLORREF> OneColour(HWND edit, LONG from, LONG to)
{
    CHARRANGE range{from, to};
    SendMessageW(edit, EM_EXSETSEL, 0, LParamOf(&range));
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR;
    SendMessageW(edit, EM_GETCHARFORMAT, SCF_SELECTION, LParamOf(&format));
    if (!(format.dwMask & CFM_COLOR))
        return std::nullopt;
    return format.dwEffects & CFE_AUTOCOLOR ? Automatic : format.crTextColor;
}

// The end of the run of one colour that starts at start: the stretch doubles while one colour shows
// all of it, then halves back to the end. The system finds each place asked for by a search from
// the text's start, so a few questions a run keep the pass from growing with the characters.
LONG RunEnd(HWND edit, LONG start, LONG length)
{
    LONG known = 1, beyond = 0;
    for (LONG step = 1; !beyond && start + known < length; step *= 2) {
        const LONG next = std::min(known + step, length - start);
        if (OneColour(edit, start, start + next))
            known = next;
        else
            beyond = next;
    }
    while (beyond - known > 1) {
        const LONG middle = known + (beyond - known) / 2;
        if (OneColour(edit, start, start + middle))
            known = middle;
        else
            beyond = middle;
    }
    return start + known;
}

} // namespace

void RecolourRuns(HWND edit, COLORREF from, COLORREF to)
{
    GETTEXTLENGTHEX counting{GTL_NUMCHARS | GTL_PRECISE, 1200};
    const auto length = static_cast<LONG>(SendMessageW(edit, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&counting), 0));
    const TEditUntouched untouched(edit);
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR;
    format.crTextColor = to;
    // The final paragraph mark, past the text, gives its colour to what is typed after the last one.
    const LONG story = length + 1;
    for (LONG start = 0; start < story;) {
        const std::optional<COLORREF> colour = OneColour(edit, start, start + 1);
        const LONG end = RunEnd(edit, start, story);
        if (colour == from) {
            CHARRANGE run{start, end};
            SendMessageW(edit, EM_EXSETSEL, 0, LParamOf(&run));
            SendMessageW(edit, EM_SETCHARFORMAT, SCF_SELECTION, LParamOf(&format));
        }
        start = end;
    }
}
