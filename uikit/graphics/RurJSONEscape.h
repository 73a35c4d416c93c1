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

[[noreturn]] void RaiseUnexpectedEnd();
[[noreturn]] void RaiseInvalidCode(std::size_t position);

// CharT is Char for texts and unsigned char for the reader's bytes (one byte is one character).
// Decodes the escape whose backslash is at text[at], within text[0, length); stores the code unit it
// stands for and returns the index after it. The JSON reader takes an escaped quote (\"), which other
// writers use; the utility's own unescaping refuses it.
template <bool AcceptQuote, class CharT>
std::size_t DecodeEscape(Char& decoded, const CharT* text, std::size_t at, std::size_t length)
{
    if (at + 1 == length)
        RaiseUnexpectedEnd();
    std::size_t i = at + 2;
    const Char kind = Char(text[at + 1]);
    // The writer escapes everything as \u, so that form is tested first, outside the switch.
    if (kind == u'u') {
        if (length - i < 4)
            RaiseInvalidCode(at + 1);
        const int digits[4] = {HexDigitValue(Char(text[i])), HexDigitValue(Char(text[i + 1])),
                               HexDigitValue(Char(text[i + 2])), HexDigitValue(Char(text[i + 3]))};
        if ((digits[0] | digits[1] | digits[2] | digits[3]) < 0)
            RaiseInvalidCode(at + 1);
        decoded = Char(digits[0] << 12 | digits[1] << 8 | digits[2] << 4 | digits[3]);
        return i + 4;
    }
    switch (kind) {
    case u'"':
        if (!AcceptQuote)
            RaiseInvalidCode(at + 1);
        decoded = u'"';
        break;
    case u'\\': decoded = u'\\'; break;
    case u'/': decoded = u'/'; break;
    case u'b': decoded = u'\b'; break;
    case u'f': decoded = u'\f'; break;
    case u'n': decoded = u'\n'; break;
    case u'r': decoded = u'\r'; break;
    case u't': decoded = u'\t'; break;
    default:
        RaiseInvalidCode(at + 1);
    }
    return i;
}

// Every escape is longer than what it stands for, so target needs room for length code units at
// most; returns how many were written.
template <class CharT>
std::size_t UnescapeInto(Char* target, const CharT* text, std::size_t length)
{
    Char* const first = target;
    for (std::size_t i = 0;;) {
        // The text between escapes is copied as a run: a tight loop the compiler can widen in bulk.
        const std::size_t backslash = std::size_t(std::find(text + i, text + length, CharT('\\')) - text);
        target = std::copy(text + i, text + backslash, target);
        if (backslash == length)
            break;
        i = DecodeEscape<false>(*target++, text, backslash, length);
    }
    return std::size_t(target - first);
}

} // namespace RurJSONEscape
