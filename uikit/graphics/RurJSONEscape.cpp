#include "RurJSONEscape.h"

namespace RurJSONEscape {

namespace {

const char HexDigits[] = "0123456789ABCDEF";

// Writes the six characters of "\\uXXXX" at target.
char* PutUnicodeEscape(char* target, unsigned code)
{
    *target++ = '\\';
    *target++ = 'u';
    *target++ = HexDigits[(code >> 12) & 0xF];
    *target++ = HexDigits[(code >> 8) & 0xF];
    *target++ = HexDigits[(code >> 4) & 0xF];
    *target++ = HexDigits[code & 0xF];
    return target;
}

// Printable ASCII other than the quote and the backslash. Control characters are escaped too: JSON
// allows none of them raw.
bool WrittenAsItself(Char c)
{
    return c >= 0x20 && c < 128 && c != u'"' && c != u'\\';
}

constexpr std::size_t EscapeLength = 6;

} // namespace

void AppendEscaped(std::string& out, const Char* text, std::size_t length)
{
    // Sized exactly first, then written through a pointer: no capacity check per character, and
    // no more of the string cleared than the text takes.
    std::size_t escapes = 0;
    for (std::size_t i = 0; i < length; ++i)
        escapes += !WrittenAsItself(text[i]);
    const std::size_t start = out.size();
    out.resize(start + length + (EscapeLength - 1) * escapes);
    char* target = out.data() + start;
    for (std::size_t i = 0; i < length; ++i) {
        const Char c = text[i];
        if (WrittenAsItself(c))
            *target++ = char(c);
        else
            target = PutUnicodeEscape(target, c);
    }
}

void RaiseUnexpectedEnd()
{
    throw Exception(u"Unexpected end of string");
}

void RaiseInvalidCode(std::size_t position)
{
    throw Exception(Format(u"Invalid code at position %s", {IntToStr(Int64(position))}));
}

} // namespace RurJSONEscape
