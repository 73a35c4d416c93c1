// Caption markup: cutting a text into fragments and tags, which tag a text is, and its attributes.
#include "RurHTML.h"

#include <array>

#include "SysUtils.h"

namespace {

// Cuts prepared caption text into plain fragments and tags, tells which kind a tag is, and reads
// its attributes. HTMLFragmentLength measures the text up to the next tag and HTMLTagLength the
// tag itself; ClassifyHTMLTag then yields a kind and a closing flag, which
// THTMLTextSwitches::Apply turns into state for the simple on-off tags. Attribute lookups work on
// an upper-case copy of the tag made by HTMLUpperTag. The switches are the only state kept between
// calls.
bool IsAsciiLetter(Char c)
{
    c = AsciiUpper(c);
    return c >= u'A' && c <= u'Z';
}

// The character at APos folded to upper case; NUL past the end.
Char UpperAt(const String& AText, std::size_t APos)
{
    // Lets the classifiers look at fixed positions in a tag of any length; a missing character
    // simply matches no case.
    return APos < AText.size() ? AsciiUpper(AText[APos]) : u'\0';
}

// Only the text is folded, so APrefix must be given in upper case. A text shorter than the prefix
// fails on the NUL from UpperAt.
bool StartsNoCase(const String& AText, const Char* APrefix)
{
    std::size_t i = 0;
    for (; APrefix[i]; ++i)
        if (UpperAt(AText, i) != APrefix[i])
            return false;
    return true;
}

// Tags are told apart by their first letters only; the rest of the name does not matter.
THTMLTagKind OpeningKind(const String& ATag, THTMLEdition AEdition)
{
    using K = THTMLTagKind;
    // Position 0 is the "<", so the name starts at 1. For a one-letter tag such as "<B>" this is
    // the ">", which sets it apart from "<BR>" or "<BODY>".
    const Char second = UpperAt(ATag, 2);
    switch (UpperAt(ATag, 1)) {
    case u'A':
        return K::Anchor;
    case u'B':
        switch (second) {
        case u'>': return K::Bold;
        case u'L': return K::Blink;
        case u'O': return K::Body;
        case u'R': return K::Break;
        default: return K::Unknown;
        }
    case u'C':
        return K::Control;
    case u'E':
        return K::Error;
    case u'F':
        return K::Font;
    case u'H':
        return second == u'I' ? K::Highlight : second == u'R' ? K::Rule : K::Unknown;
    case u'I':
        return second == u'>' ? K::Italic : second == u'N' ? K::Indent : second == u'M' ? K::Image : K::Unknown;
    case u'J':
        return AEdition == THTMLEdition::Full ? K::Emoji : K::Unknown;
    case u'L':
        return K::ListItem;
    case u'O':
        return second == u'F' ? K::Offset : second == u'L' ? K::OrderedList : K::Unknown;
    case u'P':
        return K::Paragraph;
    case u'R':
        return K::Rotate;
    case u'S':
        // Subscript and superscript differ only in their third letter, so they are compared whole
        // before the switch on the second.
        if (StartsNoCase(ATag, u"<SUB>"))
            return K::Subscript;
        if (StartsNoCase(ATag, u"<SUP>"))
            return K::Superscript;
        switch (second) {
        case u'>': return K::Strike;
        case u'H': return K::Shadow;
        case u'P': return K::Span;
        // "<STRONG>" has an "O" at position 4 where "<STRIKE>" has an "I".
        case u'T': return UpperAt(ATag, 4) == u'O' ? K::Strong : K::Strike;
        default: return K::Unknown;
        }
    case u'U':
        return second == u'>' ? K::Underline : IsAsciiLetter(second) ? K::UnorderedList : K::Unknown;
    case u'Z':
        return K::Hidden;
    default:
        return K::Unknown;
    }
}

THTMLTagKind ClosingKind(const String& ATag)
{
    using K = THTMLTagKind;
    // The slash moves each letter one place to the right compared with OpeningKind.
    const Char second = UpperAt(ATag, 3);
    switch (UpperAt(ATag, 2)) {
    case u'A':
        return K::Anchor;
    case u'B':
        // "</BODY>" and "</BLINK>" are not told apart and share one kind.
        return second == u'>' ? K::Bold : K::BodyOrBlinkEnd;
    case u'E':
        return K::Error;
    case u'F':
        return K::Font;
    case u'H':
        return second == u'I' ? K::Highlight : K::Unknown;
    case u'I':
        return second == u'>' ? K::Italic : K::Unknown;
    case u'L':
        return K::LineEnd;
    case u'O':
        return second == u'L' ? K::OrderedList : K::Offset;
    case u'P':
        return K::Paragraph;
    case u'R':
        return K::Rotate;
    case u'S':
        switch (second) {
        // "</SUB>" and "</SUP>" give the same kind, and Apply clears both switches for it.
        case u'U': return K::SubSupEnd;
        case u'P': return K::Span;
        case u'H': return K::Shadow;
        case u'T': return UpperAt(ATag, 5) == u'O' ? K::Strong : K::Strike;
        default: return K::Strike;
        }
    case u'U':
        return second == u'>' ? K::Underline : K::UnorderedList;
    case u'Z':
        return K::Hidden;
    default:
        return K::Unknown;
    }
}

} // namespace

THTMLTag ClassifyHTMLTag(const String& ATag, THTMLEdition AEdition)
{
    THTMLTag tag;
    // A closing tag needs at least one character between "</" and ">". "</>" has size 3, goes to
    // OpeningKind and comes out as Unknown. The size test also protects the read of ATag[1].
    tag.Closing = ATag.size() > 3 && ATag[1] == u'/';
    tag.Kind = tag.Closing ? ClosingKind(ATag) : OpeningKind(ATag, AEdition);
    return tag;
}

// Returns true if the tag was fully dealt with by a switch, and false if the caller has to handle
// it.
bool THTMLTextSwitches::Apply(const THTMLTag& ATag)
{
    using K = THTMLTagKind;
    switch (ATag.Kind) {
    case K::Shadow:
        Shadow = !ATag.Closing;
        return true;
    case K::Hidden:
        Hidden = !ATag.Closing;
        return true;
    case K::Subscript:
        // Does not clear Sup, so both switches can be on together until an end tag resets them.
        Sub = true;
        return true;
    case K::Superscript:
        Sup = true;
        return true;
    case K::SubSupEnd:
        Sub = false;
        Sup = false;
        return true;
    default:
        return false;
    }
}

// Returns 0 if a tag starts right at APos, which tells the caller to read a tag next.
std::size_t HTMLFragmentLength(const String& AText, std::size_t APos, bool AWordWrap)
{
    const std::size_t open = AText.find(u'<', APos);
    const std::size_t end = open == String::npos ? AText.size() : open;
    if (AWordWrap) {
        const std::size_t blank = AText.find(u' ', APos);
        // The blank stays with the word before it: for "ab cd<B>" the length is 3 with word wrap
        // and 5 without.
        if (blank != String::npos && blank < end)
            return blank + 1 - APos;
    }
    return end - APos;
}

// Meant for a fragment that is already cut out: decoded before the cutting, "&lt;" would become a
// "<" that starts a tag. Returns the number of replacements, so "&lt;b&gt;" becomes "<b>" and
// gives 2.
int DecodeFragmentEntities(String& AFragment)
{
    struct Row {
        std::u16string_view Name;
        Char Character;
    };
    static constexpr Row rows[] = {{u"&nbsp;", u' '}, {u"&lt;", u'<'}, {u"&gt;", u'>'}};
    int replaced = 0;
    for (const Row& row : rows)
        for (std::size_t at = AFragment.find(row.Name); at != String::npos; at = AFragment.find(row.Name, at)) {
            AFragment.replace(at, row.Name.size(), 1, row.Character);
            ++replaced;
        }
    return replaced;
}

std::size_t HTMLTagLength(const String& AText, std::size_t APos)
{
    const std::size_t close = AText.find(u'>', APos);
    // A result of 0 means the tag is never closed; the caller must handle it, as adding it to the
    // position would not advance.
    return close == String::npos ? 0 : close + 1 - APos;
}

String HTMLUpperTag(const String& ATag)
{
    String upper;
    HTMLUpperTag(ATag, upper);
    return upper;
}

// Folds in place, character by character, so positions in the copy match those in the original
// tag. The two-tag form of HTMLTagAttribute depends on that.
void HTMLUpperTag(const String& ATag, String& AUpper)
{
    AUpper.assign(ATag);
    for (Char& c : AUpper)
        c = AsciiUpper(c);
}

// Finds the name in the upper-case tag but takes the value from the original, which keeps its
// case. In <A href="Ab"> the name HREF is at 3 and the quotes at 8 and 11, giving "Ab". AName must
// be in upper case.
bool HTMLTagAttribute(const String& AUpperTag, const String& AOriginalTag, const String& AName, String& AValue)
{
    const std::size_t at = AUpperTag.find(AName);
    if (at == String::npos)
        return false;
    AValue.clear();
    const std::size_t open = AOriginalTag.find(u'"', at + AName.size());
    // The name was found but has no quoted value: the result is still true, with AValue empty.
    if (open == String::npos)
        return true;
    std::size_t close = AOriginalTag.find(u'"', open + 1);
    // With no second quote the value runs to the end of the tag, leaving out the final ">".
    if (close == String::npos)
        close = AOriginalTag.back() == u'>' ? AOriginalTag.size() - 1 : AOriginalTag.size();
    if (close > open)
        AValue = AOriginalTag.substr(open + 1, close - open - 1);
    return true;
}

bool HTMLTagAttribute(const String& AUpperTag, const String& AName, String& AValue)
{
    // Passing the same tag twice returns the value in upper case, the form HTMLAlignValue expects.
    return HTMLTagAttribute(AUpperTag, AUpperTag, AName, AValue);
}

void TrimHTMLText(String& AText)
{
    std::size_t first = 0;
    // Control characters count as blanks too, since everything up to the space character is
    // trimmed.
    while (first < AText.size() && AText[first] <= u' ')
        ++first;
    std::size_t last = AText.size();
    while (last > first && AText[last - 1] <= u' ')
        --last;
    // The tail goes first; removing the front before it would shift the text and make last point
    // to the wrong place.
    AText.erase(last);
    AText.erase(0, first);
}

// Accepts the number with or without quotes and leaves AValue untouched when it returns false.
bool HTMLFontSizeValue(const String& AUpperTag, int& AValue)
{
    const std::size_t size = AUpperTag.find(u"SIZE");
    const std::size_t equals = size == String::npos ? String::npos : AUpperTag.find(u'=', size);
    if (equals == String::npos)
        return false;
    std::size_t digits = equals + 1;
    while (digits < AUpperTag.size() && (AUpperTag[digits] == u'"' || AUpperTag[digits] == u' '))
        ++digits;
    // The rest of the tag can be passed along, because the number ends at the first character that
    // is no digit.
    AValue = HTMLIntegerValue(AUpperTag.substr(digits));
    return true;
}

int HTMLAbsoluteFontSize(int ASize)
{
    static constexpr std::array<int, 5> sizes = {8, 10, 12, 14, 16};
    // Sizes 1 to 5 are mapped to points, so 3 gives 12; any other value is returned as it is.
    return ASize >= 1 && ASize <= 5 ? sizes[std::size_t(ASize - 1)] : ASize;
}

// Expects upper-case text. The tests are not exclusive, so a later match overrides an earlier one,
// and with no match the current alignment stays.
THTMLAlign HTMLAlignValue(const String& AValue, THTMLAlign ACurrent)
{
    if (AValue.find(u"RIGHT") != String::npos)
        ACurrent = THTMLAlign::Right;
    if (AValue.find(u"LEFT") != String::npos)
        ACurrent = THTMLAlign::Left;
    if (AValue.find(u"CENTER") != String::npos)
        ACurrent = THTMLAlign::Center;
    return ACurrent;
}
