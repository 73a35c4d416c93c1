// Caption markup: preprocessing of the whole text and the colour and number values of tags.
#include "RurHTML.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

#include "SysUtils.h"

namespace {

// Turns raw caption text into the form the tag cutter reads, and converts tag attribute text into
// colours and numbers. PrepareHTMLText decodes named entities, doubles escaped ampersands, strips
// hash markers, decodes numeric references and turns carriage returns into break tags, in that
// order, because each step can produce text that an earlier one would misread.
// PrepareFirstMarkerText is a variant that strips one marker only and hides escaped ampersands
// behind a placeholder. The functions share nothing but the constant tables, and apart from
// ReplaceFirstNoCase they leave the text they are given unchanged.
struct EntityRow {
    const Char* Name;
    Char Character;
};

// Rows in the order the engine has always applied them; the reduced edition uses the first 70.
constexpr EntityRow EntityRows[] = {
    {u"&eacute;", u'\u00E9'}, {u"&egrave;", u'\u00E8'}, {u"&euml;", u'\u00EB'},   {u"&ecirc;", u'\u00EA'},
    {u"&oacute;", u'\u00F3'}, {u"&ograve;", u'\u00F2'}, {u"&ouml;", u'\u00F6'},   {u"&ocirc;", u'\u00F4'},
    {u"&iacute;", u'\u00ED'}, {u"&igrave;", u'\u00EC'}, {u"&iuml;", u'\u00EF'},   {u"&icirc;", u'\u00EE'},
    {u"&uacute;", u'\u00FA'}, {u"&ugrave;", u'\u00F9'}, {u"&uuml;", u'\u00FC'},   {u"&ucirc;", u'\u00FB'},
    {u"&aacute;", u'\u00E1'}, {u"&agrave;", u'\u00E0'}, {u"&auml;", u'\u00E4'},   {u"&acirc;", u'\u00E2'},
    {u"&Eacute;", u'\u00C9'}, {u"&Egrave;", u'\u00C8'}, {u"&Euml;", u'\u00CB'},   {u"&Ecirc;", u'\u00CA'},
    {u"&Oacute;", u'\u00D3'}, {u"&Ograve;", u'\u00D2'}, {u"&Ouml;", u'\u00D6'},   {u"&Ocirc;", u'\u00D4'},
    {u"&Iacute;", u'\u00CD'}, {u"&Igrave;", u'\u00CC'}, {u"&Iuml;", u'\u00CF'},   {u"&Icirc;", u'\u00CE'},
    {u"&Uacute;", u'\u00DA'}, {u"&Ugrave;", u'\u00D9'}, {u"&Uuml;", u'\u00DC'},   {u"&Ucirc;", u'\u00DB'},
    {u"&Aacute;", u'\u00C1'}, {u"&Agrave;", u'\u00C0'}, {u"&Auml;", u'\u00C4'},   {u"&Acirc;", u'\u00C2'},
    {u"&ccedil;", u'\u00E7'}, {u"&Ccedil;", u'\u00C7'}, {u"&oslash;", u'\u00F8'}, {u"&Oslash;", u'\u00D8'},
    {u"&aring;", u'\u00E5'},  {u"&Aring;", u'\u00C5'},  {u"&copy;", u'\u00A9'},   {u"&reg;", u'\u00AE'},
    {u"&euro;", u'\u20AC'},   {u"&laquo;", u'\u00AB'},  {u"&raquo;", u'\u00BB'},  {u"&atilde;", u'\u00E3'},
    {u"&Atilde;", u'\u00C3'}, {u"&otilde;", u'\u00F5'}, {u"&Otilde;", u'\u00D5'}, {u"&szlig;", u'\u00DF'},
    {u"&trade;", u'\u2122'},  {u"&pound;", u'\u00A3'},  {u"&dollar;", u'\u0024'}, {u"&sect;", u'\u00A7'},
    {u"&permil;", u'\u2030'}, {u"&para;", u'\u00B6'},   {u"&quot;", u'\u0022'},   {u"&apos;", u'\u0027'},
    {u"&yen;", u'\u00A5'},    {u"&curren;", u'\u00A4'}, {u"&cent;", u'\u00A2'},   {u"&plusmn;", u'\u00B1'},
    {u"&iexcl;", u'\u00A1'},  {u"&deg;", u'\u00B0'},    {u"&ntilde;", u'\u00F1'}, {u"&Ntilde;", u'\u00D1'},
    {u"&frac14;", u'\u00BC'}, {u"&frac12;", u'\u00BD'}, {u"&frac34;", u'\u00BE'},
};
constexpr std::size_t FullEntityRows = std::size(EntityRows);
// This is a prefix length, so row order matters: the last five rows, both n-tilde letters and the
// three fractions, stay undecoded in the reduced edition. A row inserted before them would push
// "&deg;" out of the reduced set.
constexpr std::size_t ReducedEntityRows = 70;
static_assert(FullEntityRows == 75);

// Names must be stored in lower case, because HTMLColorValue folds the text before the exact
// comparison. Plain values hold red in the lowest byte, then green, then blue, so clred is
// 0x0000FF and clblue is 0xFF0000.
struct ColorRow {
    const Char* Name;
    std::uint32_t Value;
};

// System colours are 0xFF000000 plus the system colour index.
constexpr ColorRow ColorRows[] = {
    {u"clred", 0x0000FF},
    {u"clblack", 0x000000},
    {u"clblue", 0xFF0000},
    {u"clgreen", 0x008000},
    {u"claqua", 0xFFFF00},
    {u"clyellow", 0x00FFFF},
    {u"clfuchsia", 0xFF00FF},
    {u"clwhite", 0xFFFFFF},
    {u"cllime", 0x00FF00},
    {u"clsilver", 0xC0C0C0},
    {u"clgray", 0x808080},
    {u"clolive", 0x008080},
    {u"clnavy", 0x800000},
    {u"clpurple", 0x800080},
    {u"clteal", 0x808000},
    {u"clmaroon", 0x000080},
    {u"clgraytext", 0xFF000011},
    {u"clinactivecaptiontext", 0xFF000013},
    {u"cl3ddkshadow", 0xFF000015},
    {u"clinfotext", 0xFF000017},
    {u"clbackground", 0xFF000001},
    {u"clactivecaption", 0xFF000002},
    {u"clinactivecaption", 0xFF000003},
    {u"clmenu", 0xFF000004},
    {u"clwindow", 0xFF000005},
    {u"clwindowframe", 0xFF000006},
    {u"clmenutext", 0xFF000007},
    {u"clwindowtext", 0xFF000008},
    {u"clcaptiontext", 0xFF000009},
    {u"clactiveborder", 0xFF00000A},
    {u"clinactiveborder", 0xFF00000B},
    {u"clappworkspace", 0xFF00000C},
    {u"clhighlight", 0xFF00000D},
    {u"clhighlighttext", 0xFF00000E},
    {u"clbtnface", 0xFF00000F},
    {u"clbtnshadow", 0xFF000010},
    {u"clbtntext", 0xFF000012},
    {u"clbtnhighlight", 0xFF000014},
    {u"cl3dlight", 0xFF000016},
    {u"clinfobk", 0xFF000018},
};

// Folds A to Z only and passes every other character through, so the result does not depend on a
// locale.
Char AsciiLower(Char c)
{
    return c >= u'A' && c <= u'Z' ? Char(c + 32) : c;
}

bool MatchesNoCase(const String& AText, std::size_t APos, const String& APattern)
{
    // This bound has to hold before the loop, which indexes AText without checks of its own.
    if (APos + APattern.size() > AText.size())
        return false;
    for (std::size_t k = 0; k < APattern.size(); ++k)
        if (AsciiUpper(AText[APos + k]) != AsciiUpper(APattern[k]))
            return false;
    return true;
}

std::size_t FindNoCase(const String& AText, const String& APattern, std::size_t AFrom)
{
    // The condition adds to i rather than subtracting the pattern length from the text size; the
    // sizes are unsigned, and a pattern longer than the text would wrap around to a huge limit.
    for (std::size_t i = AFrom; i + APattern.size() <= AText.size(); ++i)
        if (MatchesNoCase(AText, i, APattern))
            return i;
    return String::npos;
}

int HexDigit(Char c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    // The value -1 marks a character that is no digit; callers test for it or clamp it before
    // doing arithmetic.
    return -1;
}

bool IsDigit(Char c, bool AHex)
{
    return AHex ? HexDigit(c) >= 0 : (c >= u'0' && c <= u'9');
}

// Writes one UTF-16 unit below 0x10000 and a surrogate pair from there on. ACode must not exceed
// 0x10FFFF, which ReadNumericReference has checked by then.
void AppendCodePoint(String& AOut, std::uint32_t ACode, THTMLEdition AEdition)
{
    if (ACode < 0x10000) {
        AOut += Char(ACode);
        return;
    }
    // For U+1F600 the offset is 0xF600: its upper bits 0x3D give the high unit 0xD83D, and its
    // lower ten bits 0x200 give the low unit 0xDE00.
    const Char high = Char(0xD800 + ((ACode - 0x10000) >> 10));
    const Char low = Char(0xDC00 + ((ACode - 0x10000) & 0x3FF));
    // Colour emoji start at U+1F004; the full edition draws them through its emoji path.
    if (AEdition == THTMLEdition::Full && ACode >= 0x1F004) {
        // The pair is wrapped in a tag of its own, which OpeningKind recognises as Emoji in the
        // full edition only.
        AOut += u"<J ";
        AOut += high;
        AOut += low;
        AOut += u" >";
        return;
    }
    AOut += high;
    AOut += low;
}

// The numeric reference whose "&" stands at APos: the code point and the length it takes in the
// text; false when it is rejected.
bool ReadNumericReference(const String& AText, std::size_t APos, std::uint32_t& ACode, std::size_t& ALength)
{
    // Only a lower-case "x" selects hexadecimal. With a capital "X" the digits would have to start
    // at the letter itself, so the reference is rejected.
    const bool hex = APos + 2 < AText.size() && AText[APos + 2] == u'x';
    const std::size_t digits = APos + (hex ? 3 : 2);
    // A semicolon must follow somewhere in the text, even when another character ends up
    // terminating the reference.
    const std::size_t semicolon = AText.find(u';', APos);
    if (semicolon == String::npos)
        return false;
    std::size_t digitsEnd;
    // In "&#8364;" the semicolon is 6 places on, so everything up to it must be digits and the
    // length is 7. In "&#x20AC;" it is 7 places on, so the other branch scans the digits, stops at
    // the same semicolon and gets length 8.
    if (semicolon - APos < 7) {
        digitsEnd = semicolon;
        ALength = semicolon + 1 - APos;
    } else {
        // No ";" close by: the reference ends with the first character after its digits, which
        // is taken as the terminator.
        digitsEnd = digits;
        while (digitsEnd < AText.size() && IsDigit(AText[digitsEnd], hex))
            ++digitsEnd;
        if (digitsEnd >= AText.size())
            return false;
        // The terminator is counted in, whatever it is: in "&#65 and more;" the digits end at
        // offset 4, the length is 5, and the blank disappears with the reference.
        ALength = digitsEnd + 1 - APos;
    }
    // At least one digit is needed. The cap of six also keeps the sum below within 32 bits, since
    // six hexadecimal digits reach 0xFFFFFF at most.
    if (digitsEnd <= digits || digitsEnd - digits > 6)
        return false;
    std::uint32_t value = 0;
    for (std::size_t i = digits; i < digitsEnd; ++i) {
        // Needed for the branch that trusts a nearby semicolon, where the characters in between
        // have not been looked at yet.
        if (!IsDigit(AText[i], hex))
            return false;
        value = value * (hex ? 16 : 10) + std::uint32_t(HexDigit(AText[i]));
    }
    // Beyond the last code point there is nothing to show, and no surrogate pair to make.
    if (value > 0x10FFFF)
        return false;
    ACode = value;
    return true;
}

} // namespace

// Returns whether something was replaced, so a caller can loop until it gets false. Such a loop
// ends only if the replacement does not bring the pattern back.
bool ReplaceFirstNoCase(const String& APattern, const String& AReplacement, String& AText)
{
    // An empty pattern would match at position 0 on every call, and a caller looping on the result
    // would never stop.
    if (APattern.empty())
        return false;
    const std::size_t at = FindNoCase(AText, APattern, 0);
    if (at == String::npos)
        return false;
    AText.replace(at, APattern.size(), AReplacement);
    return true;
}

// Takes the table row by row and rebuilds the text for each name that occurs; a name that is
// absent costs one search and no copy.
String DecodeNamedEntities(const String& AText, THTMLEdition AEdition)
{
    // Names are matched with their own case, so "&Eacute;" keeps its capital whatever else the
    // text holds. A replacement is one character that no name contains, so one pass per row
    // leaves nothing for a second one.
    const std::size_t rows = AEdition == THTMLEdition::Full ? FullEntityRows : ReducedEntityRows;
    String text = AText;
    for (std::size_t row = 0; row < rows; ++row) {
        const std::u16string_view name(EntityRows[row].Name);
        std::size_t at = text.find(name);
        if (at == String::npos)
            continue;
        String out;
        // The result can't outgrow the input, because each name shrinks to a single character.
        out.reserve(text.size());
        std::size_t from = 0;
        while (at != String::npos) {
            out.append(text, from, at - from);
            out += EntityRows[row].Character;
            from = at + name.size();
            at = text.find(name, from);
        }
        // Copies what follows the last match; without it the text would end at the last replaced
        // entity.
        out.append(text, from);
        text = std::move(out);
    }
    return text;
}

String StripHashMarkers(const String& AText)
{
    // Each "<#" loses its "<" and the first ">" after it. A ">" dropped right after a "<" that is
    // followed by "#" makes that "<" a marker of its own.
    String out;
    out.reserve(AText.size());
    // Counts dropped "<" characters whose ">" is still to come. At zero a ">" is copied, which
    // keeps ordinary tags whole.
    std::size_t pending = 0;
    for (std::size_t i = 0; i < AText.size(); ++i) {
        const Char c = AText[i];
        if (c == u'<' && i + 1 < AText.size() && AText[i + 1] == u'#') {
            ++pending;
            continue;
        }
        if (c == u'>' && pending > 0) {
            --pending;
            // In "<#a<>#b>" the first ">" is dropped and brings "<" next to "#". That "<" is taken
            // back out of the result and waits for the last ">", so the text ends as "#a#b".
            if (!out.empty() && out.back() == u'<' && i + 1 < AText.size() && AText[i + 1] == u'#') {
                out.pop_back();
                ++pending;
            }
            continue;
        }
        out += c;
    }
    return out;
}

// Handles the first marker only: "<#b> <#c>" becomes "#b <#c>".
String StripFirstHashMarker(const String& AText)
{
    String text = AText;
    const std::size_t at = text.find(u"<#");
    if (at == String::npos)
        return text;
    text.erase(at, 1);
    // After the erase, at points to the "#", so the search can't find a ">" that stood before the
    // marker.
    const std::size_t close = text.find(u'>', at);
    if (close != String::npos)
        text.erase(close, 1);
    return text;
}

// Scans the source and writes to a separate string, so decoded characters are never read again:
// "&#38;#65;" gives the text "&#65;", not "A".
String DecodeNumericReferences(const String& AText, THTMLEdition AEdition)
{
    String out;
    out.reserve(AText.size());
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = AText.find(u"&#", from);
        if (at == String::npos)
            break;
        // "&&" is an escaped ampersand: after an even run of them, "#" is plain text. The scan
        // goes on past it, so later references still decode.
        std::size_t run = 0;
        // Counts the ampersands directly before this one; the bound on run keeps the index from
        // going below zero.
        while (run < at && AText[at - 1 - run] == u'&')
            ++run;
        std::uint32_t code = 0;
        std::size_t length = 0;
        // An odd count means this ampersand is the second half of a pair. "&&#65;" has one before
        // it and stays as it is, while "&&&#65;" has two and becomes "&&A".
        if (run % 2 == 1 || !ReadNumericReference(AText, at, code, length)) {
            // Copies the "&#" itself and resumes behind it, so a rejected reference can't be found
            // again and the loop moves on.
            out.append(AText, from, at + 2 - from);
            from = at + 2;
            continue;
        }
        out.append(AText, from, at - from);
        AppendCodePoint(out, code, AEdition);
        from = at + length;
    }
    out.append(AText, from);
    return out;
}

// Carriage returns carry the breaks and line feeds are always dropped, so "\r\n" yields one "<BR>"
// and not two. With ACrAsBreak off both characters vanish.
String ConvertLineBreaks(const String& AText, bool ACrAsBreak)
{
    String out;
    out.reserve(AText.size());
    for (Char c : AText) {
        if (c == u'\n')
            continue;
        if (c == u'\r') {
            if (ACrAsBreak)
                out += u"<BR>";
            continue;
        }
        out += c;
    }
    return out;
}

THTMLPreparedText PrepareHTMLText(const String& AText, THTMLEdition AEdition)
{
    THTMLPreparedText result;
    // Looks at the text as it came in. After decoding, an ampersand may stem from an entity, and "
    // &amp; " does not set this flag.
    result.NoPrefix = AText.find(u" & ") != String::npos;
    String text = AText;
    if (text.find(u'&') != String::npos) {
        // Has to come before the ampersand step: "&amp;eacute;" must end as "&&eacute;", but with
        // the steps swapped the name would be found behind the doubled ampersand and decoded.
        text = DecodeNamedEntities(text, AEdition);
        // Until none is left: "&amp;amp;" ends as three ampersands, as it always has.
        const String amp = u"&amp;";
        std::size_t from = 0;
        for (;;) {
            const std::size_t at = FindNoCase(text, amp, from);
            // Unlike the other names, this one is matched in any case, so "&AMP;" counts too.
            if (at == String::npos)
                break;
            text.replace(at, amp.size(), u"&&");
            // Backs up far enough to cover any match that could reach into the replaced spot. For
            // "&amp;amp;" the first replacement at 0 gives "&&amp;", the search restarts at 0 and
            // finds the next match at 1. The text shrinks by three characters each time, so the
            // loop ends.
            from = at >= amp.size() - 1 ? at - (amp.size() - 1) : 0;
        }
    }
    // Runs before the numeric references, so that a "<" written as "&#60;" can't form a marker and
    // the ">" of an inserted emoji tag can't be taken for the end of one.
    text = StripHashMarkers(text);
    // Relies on the doubling above: "&amp;#65;" has become "&&#65;" and therefore stays text.
    text = DecodeNumericReferences(text, AEdition);
    // Comes last, so a carriage return written as "&#13;" also becomes a break.
    result.Text = ConvertLineBreaks(text, true);
    return result;
}

// The caller supplies the named-entity decoder, which is called only if the text holds an
// ampersand. Numeric references follow the full edition here, including its emoji tags.
String PrepareFirstMarkerText(const String& AText, String (*ADecodeNamed)(const String&))
{
    // A placeholder keeps escaped ampersands out of the numeric references.
    const String placeholder = u"&xx;";
    String text = AText;
    if (text.find(u'&') != String::npos) {
        text = ADecodeNamed(text);
        // Ends because the placeholder does not contain the pattern. "&amp;amp;" becomes
        // "&xx;amp;" and finally "&amp;", so one level of escaping is removed.
        while (ReplaceFirstNoCase(u"&amp;", placeholder, text)) {
        }
    }
    text = DecodeNumericReferences(text, THTMLEdition::Full);
    text = StripFirstHashMarker(text);
    text = ConvertLineBreaks(text, true);
    // Has to follow the numeric step: restored earlier, the ampersand of "&amp;#65;" would stand
    // before "#65;" and be decoded. Going on at at + 1 steps over the ampersand just written.
    for (std::size_t at = text.find(placeholder); at != String::npos; at = text.find(placeholder, at + 1))
        text.replace(at, placeholder.size(), u"&");
    return text;
}

// Compares exactly, so AName must already be in lower case. An unknown name gives 0, the same
// value as clblack.
TColor ColorFromName(const String& AName)
{
    for (const ColorRow& row : ColorRows)
        if (AName == row.Name)
            return TColor(row.Value);
    return 0;
}

// Reads red, green and blue pairs after the "#" and stores red lowest: "#FF8000" gives 255, 128
// and 0, which makes 0x0080FF.
TColor ColorFromHex(const String& AValue)
{
    auto byteAt = [&AValue](std::size_t APos) {
        int value = 0;
        for (std::size_t i = APos; i < APos + 2; ++i) {
            // Missing or invalid digits count as 0, so a short value is still read without going
            // past its end: "#FF" gives 0x0000FF.
            const int digit = i < AValue.size() ? HexDigit(AValue[i]) : -1;
            value = value * 16 + std::max(digit, 0);
        }
        return value;
    };
    return TColor(byteAt(1) | (byteAt(3) << 8) | (byteAt(5) << 16));
}

TColor HTMLColorValue(const String& AValue)
{
    if (!AValue.empty() && AValue[0] == u'#')
        return ColorFromHex(AValue);
    String lower(AValue.size(), u'\0');
    std::transform(AValue.begin(), AValue.end(), lower.begin(), AsciiLower);
    return ColorFromName(lower);
}

// Reads blanks, a sign, an optional "$" or "0x" for hexadecimal, then digits up to the first
// character that is none. "12px" gives 12, and text without digits gives 0.
int HTMLIntegerValue(const String& AValue)
{
    std::size_t i = 0;
    while (i < AValue.size() && AValue[i] == u' ')
        ++i;
    bool negative = false;
    if (i < AValue.size() && (AValue[i] == u'-' || AValue[i] == u'+'))
        negative = AValue[i++] == u'-';
    bool hex = false;
    if (i < AValue.size() && AValue[i] == u'$') {
        hex = true;
        ++i;
    } else if (i + 1 < AValue.size() && AValue[i] == u'0' && (AValue[i + 1] == u'x' || AValue[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    // One more than the largest int, the magnitude of the smallest. Clamping to it after each
    // digit keeps the 64-bit product from overflowing however long the text is.
    constexpr std::int64_t limit = std::int64_t(std::numeric_limits<int>::max()) + 1;
    std::int64_t value = 0;
    for (; i < AValue.size() && IsDigit(AValue[i], hex); ++i)
        value = std::min(value * (hex ? 16 : 10) + HexDigit(AValue[i]), limit);
    // A negative value may use the whole limit and reach the smallest int; a positive one stops
    // one lower, so the cast below always fits.
    value = negative ? -value : std::min(value, limit - 1);
    return int(value);
}

double HTMLRealValue(const String& AValue)
{
    // Read by hand: the C runtime's conversion follows the process locale's separator.
    std::size_t i = 0;
    while (i < AValue.size() && AValue[i] == u' ')
        ++i;
    bool negative = false;
    if (i < AValue.size() && (AValue[i] == u'-' || AValue[i] == u'+'))
        negative = AValue[i++] == u'-';
    double value = 0;
    for (; i < AValue.size() && IsDigit(AValue[i], false) && value < 1e15; ++i)
        value = value * 10 + (AValue[i] - u'0');
    // Point and comma both count as the decimal separator, so "1.5" and "1,5" give the same value.
    if (i < AValue.size() && (AValue[i] == u'.' || AValue[i] == u',')) {
        double unit = 0.1;
        // Each digit weighs a tenth of the one before: "2.25" adds 2 * 0.1 and 5 * 0.01 to 2.
        for (++i; i < AValue.size() && IsDigit(AValue[i], false); ++i, unit /= 10)
            value += (AValue[i] - u'0') * unit;
    }
    return negative ? -value : value;
}
