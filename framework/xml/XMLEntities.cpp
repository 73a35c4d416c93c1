// Internal general entities of a document's type declaration, expanded where the text refers to
// them. Only what the declarations hold is read: an external entity is never fetched.
#include "XMLEntities.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <unordered_map>
#include <vector>

#include "XMLDoc.h"
#include "XMLText.h"

namespace XMLEntities {

namespace {

using std::string_view;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Bytes of a name: ASCII name characters and every byte of a longer character (the parser judges
// names; here a name only has to be found again).
bool IsNameByte(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || c == '_' ||
           c == ':' || c == '.' || c == '-';
}

size_t SkipSpace(string_view s, size_t i)
{
    while (i < s.size() && IsSpace(s[i]))
        ++i;
    return i;
}

size_t NameEnd(string_view s, size_t i)
{
    while (i < s.size() && IsNameByte(s[i]))
        ++i;
    return i;
}

// The index past close, searched from i; the end of s when it is missing.
size_t Past(string_view s, size_t i, string_view close)
{
    const size_t end = s.find(close, i);
    return end == string_view::npos ? s.size() : end + close.size();
}

// The index past the ">" that ends the markup declaration at i, quoted text passed over.
size_t PastDeclaration(string_view s, size_t i)
{
    for (char quote = 0; i < s.size(); ++i) {
        if (quote)
            quote = s[i] == quote ? 0 : quote;
        else if (s[i] == '"' || s[i] == '\'')
            quote = s[i];
        else if (s[i] == '>')
            return i + 1;
    }
    return s.size();
}

void AppendUtf8(std::string& out, unsigned long c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsXmlChar(unsigned long c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// An entity's literal value with its character references replaced, as the document declares the
// replacement text to be; references to other entities stay, to be expanded where it is used. A
// reference to a character no document may hold stays too, for the checks of the expanded text.
std::string ReplacementText(string_view literal)
{
    std::string text;
    for (size_t i = 0; i < literal.size();) {
        const size_t ref = literal.find("&#", i);
        text.append(literal.substr(i, ref - i));
        if (ref == string_view::npos)
            break;
        const bool hex = ref + 2 < literal.size() && literal[ref + 2] == 'x';
        size_t k = ref + (hex ? 3 : 2);
        unsigned long value = 0;
        const size_t digits = k;
        for (; k < literal.size(); ++k) {
            const int digit = HexDigitValue(static_cast<unsigned char>(literal[k]));
            if (digit < 0 || (!hex && digit > 9))
                break;
            value = std::min(value * (hex ? 16 : 10) + static_cast<unsigned long>(digit), 0x110000ul);
        }
        if (k > digits && k < literal.size() && literal[k] == ';' && IsXmlChar(value)) {
            AppendUtf8(text, value);
            i = k + 1;
        } else {
            text += '&';
            i = ref + 1;
        }
    }
    return text;
}

// Entities by name: the replacement text of an internal one, nothing for an external one. The
// first declaration of a name binds it; the predefined entities keep their meaning.
using TDeclared = std::unordered_map<string_view, std::optional<std::string>>;

// Reads the entity declaration whose name (or "%" of a parameter entity) starts at i.
void ReadEntity(string_view s, size_t i, TDeclared& declared)
{
    const size_t nameEnd = NameEnd(s, i);
    const string_view name = s.substr(i, nameEnd - i);
    if (name.empty())
        return; // a parameter entity: the subset's own business
    for (const string_view predefined : {"lt", "gt", "amp", "apos", "quot"})
        if (name == predefined)
            return;
    i = SkipSpace(s, nameEnd);
    if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
        const size_t close = s.find(s[i], i + 1);
        if (close != string_view::npos)
            declared.try_emplace(name, ReplacementText(s.substr(i + 1, close - i - 1)));
    } else if (s.compare(i, 6, "SYSTEM") == 0 || s.compare(i, 6, "PUBLIC") == 0) {
        declared.try_emplace(name, std::nullopt);
    }
}

// Where the prolog's document type declaration starts; npos when the prolog has none.
size_t DocumentTypeStart(string_view s)
{
    for (size_t i = 0;;) {
        i = SkipSpace(s, i);
        if (s.compare(i, 4, "<!--") == 0)
            i = Past(s, i + 4, "-->");
        else if (s.compare(i, 2, "<?") == 0)
            i = Past(s, i + 2, "?>");
        else
            return s.compare(i, 9, "<!DOCTYPE") == 0 ? i : string_view::npos;
    }
}

// From the document type's name on, the index of the "[" that opens its internal subset, or of
// the ">" that ends it without one (quoted identifiers passed over); the end of s when neither.
size_t SubsetOrEnd(string_view s, size_t i)
{
    for (char quote = 0; i < s.size(); ++i) {
        if (quote)
            quote = s[i] == quote ? 0 : quote;
        else if (s[i] == '"' || s[i] == '\'')
            quote = s[i];
        else if (s[i] == '[' || s[i] == '>')
            return i;
    }
    return s.size();
}

// Reads the declarations of the internal subset that starts at i; the index past its "]", or 0
// when it is not well formed.
size_t ReadSubset(string_view s, size_t i, TDeclared& declared)
{
    while (i < s.size()) {
        i = SkipSpace(s, i);
        if (s.compare(i, 1, "]") == 0)
            return i + 1;
        if (s.compare(i, 4, "<!--") == 0) {
            i = Past(s, i + 4, "-->");
        } else if (s.compare(i, 2, "<?") == 0) {
            i = Past(s, i + 2, "?>");
        } else if (s.compare(i, 8, "<!ENTITY") == 0 && i + 8 < s.size() && IsSpace(s[i + 8])) {
            ReadEntity(s, SkipSpace(s, i + 8), declared);
            i = PastDeclaration(s, i + 8);
        } else if (s.compare(i, 2, "<!") == 0) {
            i = PastDeclaration(s, i + 2);
        } else if (s.compare(i, 1, "%") == 0) {
            i = Past(s, i + 1, ";");
        } else {
            return 0;
        }
    }
    return 0;
}

// The entities declared in the internal subset of the prolog's document type declaration, and
// the index past that declaration; 0 when the prolog has none or it is not well formed (the
// parser then says what is wrong with it).
size_t ReadDocumentType(string_view s, TDeclared& declared)
{
    const size_t start = DocumentTypeStart(s);
    if (start == string_view::npos)
        return 0;
    size_t i = SubsetOrEnd(s, start + 9);
    if (s.compare(i, 1, "[") == 0) {
        i = ReadSubset(s, i + 1, declared);
        if (i == 0)
            return 0;
    }
    i = SkipSpace(s, i);
    return s.compare(i, 1, ">") == 0 ? i + 1 : 0;
}

// Writes text with the references to internal entities expanded: in content, and in the quoted
// values of tags, where an expansion's quote of the value's kind is written as a reference. Each
// entity is expanded once for each place it is used in (content, or a value in either quote) and
// its expansion then copied: a style named by an entity is used by thousands of elements.
class TExpander {
public:
    TExpander(string_view document, const TDeclared& declared, std::string& out)
        : FDocument(document), FDeclared(declared), FOut(&out)
    {
    }

    void Content(string_view s, size_t i)
    {
        while (i < s.size()) {
            const size_t next = std::min(s.find_first_of("<&", i), s.size());
            Append(s.substr(i, next - i));
            i = next;
            if (i == s.size())
                break;
            if (s[i] == '&')
                i = Reference(s, i, 0);
            else if (s.compare(i, 4, "<!--") == 0)
                i = Copy(s, i, Past(s, i + 4, "-->"));
            else if (s.compare(i, 9, "<![CDATA[") == 0)
                i = Copy(s, i, Past(s, i + 9, "]]>"));
            else if (s.compare(i, 2, "<?") == 0)
                i = Copy(s, i, Past(s, i + 2, "?>"));
            else
                i = Tag(s, i);
        }
    }

    bool Expanded() const { return !FExpansions.empty(); }

private:
    // The tag at i, its quoted values expanded; the index past it.
    size_t Tag(string_view s, size_t i)
    {
        size_t copied = i;
        for (; i < s.size(); ++i) {
            const char c = s[i];
            if (c == '>')
                return Copy(s, copied, i + 1);
            if (c != '"' && c != '\'')
                continue;
            Copy(s, copied, i + 1);
            const size_t close = std::min(s.find(c, i + 1), s.size());
            Value(s.substr(i + 1, close - i - 1), c);
            i = copied = close; // the closing quote goes with what follows it
        }
        return Copy(s, copied, s.size());
    }

    void Value(string_view s, char quote)
    {
        for (size_t i = 0; i < s.size();) {
            const size_t next = std::min(s.find_first_of(quote == '"' ? "&\"" : "&'", i), s.size());
            Append(s.substr(i, next - i));
            i = next;
            if (i == s.size())
                break;
            if (s[i] == '&') {
                i = Reference(s, i, quote);
            } else {
                Append(quote == '"' ? "&quot;" : "&apos;");
                ++i;
            }
        }
    }

    // The reference at s[i]: expanded when it names an internal entity, otherwise its "&" is
    // copied; the index past what was taken.
    size_t Reference(string_view s, size_t i, char quote)
    {
        const size_t end = NameEnd(s, i + 1);
        const auto found = end < s.size() && s[end] == ';' ? FDeclared.find(s.substr(i + 1, end - i - 1))
                                                            : FDeclared.end();
        if (found == FDeclared.end() || !found->second) {
            Append("&");
            return i + 1;
        }
        if (FOpen.empty())
            FAt = static_cast<size_t>(s.data() + i - FDocument.data());
        Append(Expansion(found->first, *found->second, quote));
        return end + 1;
    }

    // What the entity stands for in content (quote 0) or in a value in that quote.
    const std::string& Expansion(string_view name, const std::string& text, char quote)
    {
        const auto key = std::make_pair(name, quote);
        if (const auto found = FExpansions.find(key); found != FExpansions.end())
            return found->second;
        if (std::find(FOpen.begin(), FOpen.end(), name) != FOpen.end())
            Fail(u"The entity \"" + FromUtf8(std::string(name)) + u"\" refers to itself");
        if (FOpen.size() >= static_cast<size_t>(XMLMaxEntityDepth))
            Fail(u"Entities are nested too deeply");
        FOpen.push_back(name);
        std::string expansion;
        std::string* const enclosing = std::exchange(FOut, &expansion);
        if (quote)
            Value(text, quote);
        else
            Content(text, 0);
        FOut = enclosing;
        FOpen.pop_back();
        return FExpansions.emplace(key, std::move(expansion)).first->second;
    }

    size_t Copy(string_view s, size_t from, size_t to)
    {
        Append(s.substr(from, to - from));
        return to;
    }

    // Every byte written counts, into the text or into an expansion, so that the memory a load
    // takes stays bounded whatever the declarations multiply.
    void Append(string_view text)
    {
        FOut->append(text);
        FWritten += text.size();
        if (FWritten > FDocument.size() + XMLMaxEntityText)
            Fail(u"Entities expand to more text than a document may hold");
    }

    [[noreturn]] void Fail(const String& reason) { XMLText::Fail(FDocument, FAt, reason); }

    string_view FDocument;
    const TDeclared& FDeclared;
    std::string* FOut; // the text, or the expansion being made
    std::map<std::pair<string_view, char>, std::string> FExpansions;
    std::vector<string_view> FOpen; // the entities being expanded, innermost last
    size_t FAt = 0;                 // the document's reference being expanded
    size_t FWritten = 0;
};

} // namespace

bool Expand(std::string_view text, std::string& expanded)
{
    TDeclared declared;
    const size_t body = ReadDocumentType(text, declared);
    if (body == 0 || std::none_of(declared.begin(), declared.end(), [](const auto& entity) { return entity.second.has_value(); }))
        return false;
    expanded.assign(text.substr(0, body));
    TExpander expander(text, declared, expanded);
    expander.Content(text, body);
    return expander.Expanded();
}

} // namespace XMLEntities
