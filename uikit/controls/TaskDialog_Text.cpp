// The task dialog's text rules (escaped line breaks, trimming, splitting captions into lines,
// measuring a command link's caption), and its icon numbers.
#include "TaskDialog_Form.h"

#include <algorithm>

#include "SysUtils.h"

namespace {

// Works from left to right and does not search the inserted text again. The searched text must not
// be empty, because the position would then never advance and the loop would not end.
String ReplaceAll(const String& text, const String& from, const String& to)
{
    String result;
    size_t start = 0;
    for (size_t at; (at = text.find(from, start)) != String::npos; start = at + from.size())
        result.append(text, start, at - start).append(to);
    return result.append(text, start);
}

} // namespace

// A doubled backslash before n stands for a visible backslash and n. If the text holds one such
// sequence, only those are reduced and single ones stay as typed; otherwise each backslash and n
// becomes a line feed.
String UnescapeNewLines(const String& text)
{
    if (text.find(u"\\\\n") != String::npos)
        return ReplaceAll(text, u"\\\\n", u"\\n");
    return ReplaceAll(text, u"\\n", u"\n");
}

String TrimSpaces(const String& text)
{
    const size_t first = text.find_first_not_of(u' ');
    // Without this return, substr would be given npos as its start and throw for a text made only
    // of spaces.
    if (first == String::npos)
        return String();
    return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

// A colon followed by a backslash marks a file path, in which a folder such as C:\new contains the
// same two characters. One path in the text turns the escapes off for all of it.
bool HasEscapedNewLine(const String& text)
{
    return text.find(u"\\n") != String::npos && text.find(u":\\") == String::npos;
}

void SplitLines(const String& text, TStrings* lines)
{
    if (text.empty() || !lines)
        return;
    if (text.find(u'\r') == String::npos && !HasEscapedNewLine(text)) {
        // A text without breaks is added exactly as given; only the pieces of a split text are
        // trimmed.
        lines->Add(text);
        return;
    }
    String rest = TrimSpaces(text);
    while (!rest.empty()) {
        size_t at = rest.find(u"\\n");
        if (at == String::npos)
            at = rest.find(u'\r');
        if (at == String::npos) {
            lines->Add(rest);
            return;
        }
        lines->Add(TrimSpaces(rest.substr(0, at)));
        // A break counts as two characters, either backslash and n or return and line feed. The
        // minimum covers a return that is the last character. Nothing is added after a final
        // break, while two breaks in a row give an empty line.
        rest = TrimSpaces(rest.substr(std::min(at + 2, rest.size())));
    }
}

void MeasureCommandLinkText(TCanvas& canvas, const String& text, TFont* headingFont, bool allowance, bool split,
                            int& height, int& width, UINT flags, TFont* bodyFont)
{
    // The measuring changes the canvas's font for each line, so a copy is kept and put back at the
    // end.
    TFont saved;
    saved.Assign(canvas.Font());
    auto measure = [&](const String& line, TFont* font) {
        canvas.Font()->Assign(font);
        RECT r{0, 0, 0, 0};
        DrawShapedText(canvas.Handle(), line, r, DT_CALCRECT | DT_SINGLELINE | flags);
        return r;
    };
    height = width = 0;
    if (split && (text.find(u'\r') != String::npos || HasEscapedNewLine(text))) {
        TStringList lines;
        SplitLines(text, &lines);
        for (int i = 0; i < lines.Count(); ++i) {
            const bool heading = i == 0;
            const RECT r = measure(heading ? TrimSpaces(lines.Strings(i)) : lines.Strings(i),
                                   heading ? headingFont : bodyFont);
            int lineWidth = r.right - r.left, lineHeight = r.bottom - r.top;
            if (allowance) {
                // Heights add up and the widest line counts. Lines of 100 by 20 and 140 by 15 with
                // the allowance give a height of 30 + 17 = 47 and a width of 148.
                lineHeight += heading ? 10 : 2;
                lineWidth += 8;
            }
            height += lineHeight;
            width = std::max(width, lineWidth);
        }
    } else {
        const RECT r = measure(text, headingFont);
        width = r.right - r.left;
        height = r.bottom - r.top;
    }
    canvas.Font()->Assign(&saved);
}

// ---- Icons ----------------------------------------------------------------------------------------

// Windows resolves the first numbers (indices of its own icon library) without a module; Wine's
// task dialog only the TD_* numbers and the system's own icons.
WORD TaskDialogMainIconId(TTaskDialogIcon icon, bool wine)
{
    // The enumerator is the index, so both tables need the same number of entries in its order.
    // MainIconResource turns a 0 into a null resource, which means no icon.
    static constexpr WORD windows[] = {17, 84, 99, 98, 81, 0, 78};
    static constexpr WORD wineIds[] = {0, 65535, 32514, 65534, 65533, 0, 65532};
    return (wine ? wineIds : windows)[icon];
}

WORD TaskDialogFooterIconId(TTaskDialogFooterIcon icon, bool wine)
{
    static constexpr WORD windows[] = {0, 84, 99, 98, 65533, 65532};
    static constexpr WORD wineIds[] = {0, 65535, 32514, 65534, 65533, 65532};
    return (wine ? wineIds : windows)[icon];
}

int TaskDialogFormIconId(TTaskDialogIcon icon)
{
    static constexpr int ids[] = {32516, 32515, 32514, 32513, 32516, 0, 32513};
    return ids[icon];
}

int TaskDialogFormFooterIconId(TTaskDialogFooterIcon icon)
{
    static constexpr int ids[] = {0, 32515, 32514, 32513, 32516, 32517};
    return ids[icon];
}
