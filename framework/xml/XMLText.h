#pragma once
// The text side of loading XML: bytes and UTF-16 text to the strict UTF-8 the parser reads, and
// positions in it as lines and columns. Internal to the XML document.
#include <string>
#include <string_view>

#include "XMLDoc.h"

namespace XMLText {

// What the encoding a document's declaration names decides.
enum class TDeclaredEncoding {
    Honoured, // the bytes are read in it; an encoding that cannot be read is refused
    Ignored,  // the bytes are UTF-8, and a byte that is not reads as U+FFFD
};

// Decodes document bytes (byte-order mark, UTF-16 pattern, then the declared encoding as the
// rule says). Raises EXMLParseError for an encoding it cannot honour or bytes invalid in theirs.
// UTF-8 bytes are the text where they lie (past a byte-order mark); other encodings, and UTF-8
// with bytes replaced, are converted into converted, and the text is that.
std::string_view DecodeBytes(const TBytes& bytes, std::string& converted, TDeclaredEncoding declared);
// Raises EXMLParseError at a lone surrogate.
std::string FromText(const String& text);
// Raises EXMLParseError at a character XML never allows in a document (U+0000 and other C0
// controls, U+FFFE, U+FFFF), written or referred to ("&#0;").
void CheckCharacters(std::string_view utf8);

// Raises EXMLParseError with reason at byte offset of utf8.
[[noreturn]] void Fail(std::string_view utf8, size_t offset, const String& reason);

} // namespace XMLText
