#include "RurJSONEscape.h"

namespace RurJSONEscape {

namespace {

const char HexDigits[] = "0123456789ABCDEF";
// A byte beyond ASCII, which the reader refuses outside a string and after an escaping backslash.
const char NotJSONByte = char(0x80);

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

} // namespace

char* EscapeInto(char* target, const Char* text, std::size_t length)
{
    for (const Char* end = text + length; text != end; ++text) {
        if (WrittenAsItself(*text))
            *target++ = char(*text);
        else
            target = PutUnicodeEscape(target, *text);
    }
    return target;
}

void AppendEscaped(std::string& out, const Char* text, std::size_t length)
{
    // Sized exactly first, then written through a pointer: no capacity check per character, and
    // no more of the string cleared than the text takes.
    std::size_t escapes = 0;
    for (std::size_t i = 0; i < length; ++i)
        escapes += !WrittenAsItself(text[i]);
    const std::size_t start = out.size();
    out.resize(start + length + (EscapeLength - 1) * escapes);
    EscapeInto(out.data() + start, text, length);
}

std::string WriterBytes(const String& AJSON)
{
    std::string bytes;
    bytes.reserve(AJSON.size());
    bool inString = false, escaped = false;
    for (const Char c : AJSON) {
        if (c < 128) {
            bytes += char(c);
            if (escaped)
                escaped = false;
            else if (c == u'\\')
                escaped = inString;
            else if (c == u'"')
                inString = !inString;
        } else if (inString && !escaped) {
            char escape[EscapeLength];
            bytes.append(escape, EscapeInto(escape, &c, 1));
        } else {
            // Not the code page's byte: its best fit may be a quote or a digit (a full-width one
            // becomes the ASCII one), which the reader would take as structure.
            bytes += NotJSONByte;
            escaped = false;
        }
    }
    return bytes;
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
