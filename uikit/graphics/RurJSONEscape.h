#pragma once
// The JSON string escapes shared by TRurUtils and the JSON reader and writer. Both directions work on
// raw character ranges so that the reader can unescape straight from its byte buffer and the writer
// can escape straight into its output bytes.
#include <algorithm>
#include <cstddef>
#include <string>

#include "SysUtils.h"

namespace RurJSONEscape {

// Quotes and backslashes become \u escapes rather than \" and \\; every code unit from 128 up is a
// \u escape too, so the output is pure ASCII.
void AppendEscaped(std::string& out, const Char* text, std::size_t length);

// The longest form of one code unit, "\uXXXX".
constexpr std::size_t EscapeLength = 6;
// Writes the escaped text at target, which has room for EscapeLength * length bytes; returns the end.
char* EscapeInto(char* target, const Char* text, std::size_t length);

// JSON text as the bytes the reader takes, in the form the writer gives them: a character beyond
// ASCII inside a string becomes a \u escape, so it reaches the reader whole whatever the code
// page. Anywhere else (outside strings, or right after an escaping backslash) it becomes a byte
// beyond ASCII, which the reader refuses as it would refuse the character.
std::string WriterBytes(const String& AJSON);

[[noreturn]] void RaiseUnexpectedEnd();
[[noreturn]] void RaiseInvalidCode(std::size_t position);

// CharT is Char for texts and unsigned char for the reader's bytes (one byte is one character).
// Every escape is longer than what it stands for, so target needs room for length code units at
// most; returns how many were written. The JSON reader takes an escaped quote (\"), which other
// writers use; the utility's own unescaping refuses it.
template <bool AcceptQuote = false, class CharT>
std::size_t UnescapeInto(Char* target, const CharT* text, std::size_t length)
{
    Char* const first = target;
    std::size_t i = 0;
    for (;;) {
        // The text between escapes is copied as it is scanned: the runs are short in escaped texts.
        std::size_t backslash = i;
        for (; backslash < length && text[backslash] != CharT('\\'); ++backslash)
            *target++ = Char(text[backslash]);
        if (backslash == length)
            break;
        if (backslash + 1 == length)
            RaiseUnexpectedEnd();
        i = backslash + 2;
        const Char kind = Char(text[backslash + 1]);
        // The writer escapes everything as \u, so that form is tested first, outside the switch.
        if (kind == u'u') {
            if (length - i < 4)
                RaiseInvalidCode(backslash + 1);
            const int digits[4] = {HexDigitValue(Char(text[i])), HexDigitValue(Char(text[i + 1])),
                                   HexDigitValue(Char(text[i + 2])), HexDigitValue(Char(text[i + 3]))};
            if ((digits[0] | digits[1] | digits[2] | digits[3]) < 0)
                RaiseInvalidCode(backslash + 1);
            *target++ = Char(digits[0] << 12 | digits[1] << 8 | digits[2] << 4 | digits[3]);
            i += 4;
            continue;
        }
        switch (kind) {
        case u'"':
            if (!AcceptQuote)
                RaiseInvalidCode(backslash + 1);
            *target++ = u'"';
            break;
        case u'\\': *target++ = u'\\'; break;
        case u'/': *target++ = u'/'; break;
        case u'b': *target++ = u'\b'; break;
        case u'f': *target++ = u'\f'; break;
        case u'n': *target++ = u'\n'; break;
        case u'r': *target++ = u'\r'; break;
        case u't': *target++ = u'\t'; break;
        default:
            RaiseInvalidCode(backslash + 1);
        }
    }
    return std::size_t(target - first);
}

} // namespace RurJSONEscape
