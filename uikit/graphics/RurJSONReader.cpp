#include "RurJSONReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#include "RurJSONAnsi.h"
#include "RurJSONEscape.h"

namespace {

bool IsDigit(Char c)
{
    return c >= u'0' && c <= u'9';
}

Byte AsciiLower(Byte c)
{
    return c >= 'A' && c <= 'Z' ? Byte(c + 32) : c;
}

// The classes of a byte, looked up in one table by the scans.
enum TCharClass : std::uint8_t {
    ccBlank = 1,
    ccLiteralTerminator = 2, // ends a keyword or a number
    ccDigit = 4,
    ccPlainText = 8, // stands for itself in a string: ASCII but the quote, the backslash and 0
};

constexpr std::array<std::uint8_t, 256> CharClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    for (const char c : std::string_view(" \t\n\r\f"))
        classes[Byte(c)] |= ccBlank;
    for (const char c : std::string_view("/\\;#{}[]:,' \r\n\f\t"))
        classes[Byte(c)] |= ccLiteralTerminator;
    for (char c = '0'; c <= '9'; ++c)
        classes[Byte(c)] |= ccDigit;
    for (int c = 1; c < 0x80; ++c)
        if (c != '"' && c != '\\')
            classes[std::size_t(c)] |= ccPlainText;
    return classes;
}();

bool Is(Byte b, TCharClass AClass)
{
    return (CharClasses[b] & AClass) != 0;
}

const Byte* SkipBlanks(const Byte* p)
{
    while (Is(*p, ccBlank))
        ++p;
    return p;
}

// Moves p over a run of digits; false when there is none.
bool SkipDigits(const Byte*& p)
{
    const Byte* const first = p;
    while (Is(*p, ccDigit))
        ++p;
    return p != first;
}

// Eight bytes at a time: escaped texts are long enough for it to pay.
bool IsAscii(const Byte* AFirst, const Byte* ALast)
{
    std::uint64_t bits = 0;
    for (; ALast - AFirst >= 8; AFirst += 8) {
        std::uint64_t word;
        std::memcpy(&word, AFirst, sizeof word);
        bits |= word;
    }
    for (; AFirst != ALast; ++AFirst)
        bits |= *AFirst;
    return (bits & 0x8080808080808080u) == 0;
}

enum class TWholeNumber { Whole, Refused, NotJSON };

// The value of a text in JSON's number form when it is a whole 64-bit integer, decided on its
// digits: a conversion through a double would round values next to the limits onto them.
TWholeNumber WholeNumberValue(const String& AText, Int64& AValue)
{
    std::size_t i = 0;
    const std::size_t n = AText.size();
    const bool negative = i < n && AText[i] == u'-';
    i += negative;
    std::string digits; // integer and fraction digits, without the point
    Int64 exponent = 0; // of the last digit
    const std::size_t integerStart = i;
    while (i < n && IsDigit(AText[i]))
        digits += char(AText[i++]);
    if (i == integerStart || (AText[integerStart] == u'0' && i - integerStart > 1))
        return TWholeNumber::NotJSON;
    if (i < n && AText[i] == u'.') {
        const std::size_t fractionStart = ++i;
        while (i < n && IsDigit(AText[i]))
            digits += char(AText[i++]);
        if (i == fractionStart)
            return TWholeNumber::NotJSON;
        exponent -= Int64(i - fractionStart);
    }
    if (i < n && (AText[i] == u'e' || AText[i] == u'E')) {
        ++i;
        const bool negativeExponent = i < n && AText[i] == u'-';
        i += i < n && (AText[i] == u'-' || AText[i] == u'+');
        const std::size_t exponentStart = i;
        Int64 written = 0;
        for (; i < n && IsDigit(AText[i]); ++i)
            written = std::min<Int64>(written * 10 + (AText[i] - u'0'), 1000000); // beyond any length
        if (i == exponentStart)
            return TWholeNumber::NotJSON;
        exponent += negativeExponent ? -written : written;
    }
    if (i != n)
        return TWholeNumber::NotJSON;
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    if (digits.empty()) {
        AValue = 0;
        return TWholeNumber::Whole;
    }
    if (exponent < 0 || Int64(digits.size()) + exponent > 19)
        return TWholeNumber::Refused;
    digits.append(std::size_t(exponent), '0');
    UInt64 magnitude = 0; // 19 digits fit
    for (char d : digits)
        magnitude = magnitude * 10 + UInt64(d - '0');
    constexpr UInt64 limit = UInt64(1) << 63;
    if (magnitude > limit - (negative ? 0 : 1))
        return TWholeNumber::Refused;
    AValue = negative ? Int64(0 - magnitude) : Int64(magnitude);
    return TWholeNumber::Whole;
}

} // namespace

TRurJSONStreamReader::TRurJSONStreamReader(TStream& aStream)
    : FData(new Byte[std::size_t(aStream.Size()) + 1]), FSize(std::size_t(aStream.Size()))
{
    aStream.ReadBuffer(FData.get(), Int64(FSize));
    FData[FSize] = 0;
}

void TRurJSONStreamReader::RaiseEndOfInput()
{
    throw EEndOfInputReached();
}

TRurJSONReader::EInvalidStateException::EInvalidStateException(TRurJSONState AExpected)
    : Exception(Format(u"Invalid Json parser state. Expected state: %d", {int(AExpected)})), FExpected(AExpected)
{
}

TRurJSONReader::TRurJSONReader(TStream& AStream) : FReader(AStream) {}

void TRurJSONReader::Push(TRurJSONScope AScope)
{
    if (FStackSize == MaxScopes)
        throw ETooManyDepthLevels();
    FStack[FStackSize++] = AScope;
}

// Dispatches on the next non-blank byte, by what the innermost scope lets follow.
TRurJSONReader::TRurJSONState TRurJSONReader::DoPeek()
{
    const Byte* const p = SkipBlanks(FReader.Current());
    TRurJSONScope& top = Top();
    switch (top) {
    case jscEmptyDocument:
        top = jscNonEmptyDocument;
        if (*p == ']')
            throw EExpectedValue();
        if (*p != '[' && *p != '{')
            throw EObjectOrArrayExpected();
        return ReadValue(p);
    case jscEmptyArray:
        top = jscNonEmptyArray;
        return *p == ']' ? Consume(p, jstEndArray) : ReadValue(p);
    case jscNonEmptyArray:
        if (*p == ']')
            return Consume(p, jstEndArray);
        if (*p != ',')
            throw EUnterminatedArray();
        return ReadValue(SkipBlanks(p + 1));
    case jscEmptyObject:
    case jscNonEmptyObject:
        return PeekInObject(p, top == jscEmptyObject);
    case jscDanglingName:
        top = jscNonEmptyObject;
        if (*p != ':')
            throw EColonExpected();
        return ReadValue(SkipBlanks(p + 1));
    case jscNonEmptyDocument:
        FReader.SetCurrent(p);
        if (p == FReader.End())
            return jstEOF;
        throw EMultipleRootNotAllowed();
    }
    throw EExpectedValue(); // unreachable: every scope is handled above
}

// A name, or the end of the object; members after the first follow a comma.
TRurJSONReader::TRurJSONState TRurJSONReader::PeekInObject(const Byte* p, bool AEmpty)
{
    Top() = jscDanglingName;
    if (*p == '}')
        return Consume(p, jstEndObject);
    if (!AEmpty) {
        if (*p != ',')
            throw EUnterminatedObject();
        p = SkipBlanks(p + 1);
    }
    if (*p != '"')
        throw ENameExpected();
    return Consume(p, jstDoubleQuotedName);
}

TRurJSONReader::TRurJSONState TRurJSONReader::ReadValue(const Byte* p)
{
    switch (*p) {
    case '"': return Consume(p, jstDoubleQuoted);
    case '[': return Consume(p, jstBeginArray);
    case '{': return Consume(p, jstBeginObject);
    case '-': return ReadNumber(p);
    case 't': case 'f': case 'n': case 'T': case 'F': case 'N': return ReadKeyword(p);
    default:
        if (Is(*p, ccDigit))
            return ReadNumber(p);
        throw EExpectedValue();
    }
}

// Letters matched ignoring case; the sentinel after the input ends a cut word as a mismatch.
TRurJSONReader::TRurJSONState TRurJSONReader::ReadKeyword(const Byte* p)
{
    const Byte first = AsciiLower(*p);
    const char* const word = first == 't' ? "true" : first == 'f' ? "false" : "null";
    for (const char* letter = word; *letter != 0; ++letter, ++p)
        if (AsciiLower(*p) != Byte(*letter))
            throw EExpectedValue();
    if (p != FReader.End() && !Is(*p, ccLiteralTerminator))
        throw EExpectedValue();
    FReader.SetCurrent(p);
    return first == 't' ? jstTrue : first == 'f' ? jstFalse : jstNull;
}

// JSON's number form, scanned part by part. An integer that fits in 64 bits is kept as its value,
// any other number as its text.
TRurJSONReader::TRurJSONState TRurJSONReader::ReadNumber(const Byte* const AStart)
{
    const bool negative = *AStart == '-';
    const Byte* const integer = AStart + negative;
    const Byte* p = integer;
    UInt64 magnitude = 0; // wraps beyond 19 digits, where it is no longer used
    for (; Is(*p, ccDigit); ++p)
        magnitude = magnitude * 10 + UInt64(*p - '0');
    const Byte* const integerEnd = p;
    bool complete = p != integer;
    if (*integer == '0' && p - integer > 1)
        throw EExpectedValue(); // no digit may follow a leading zero
    if (complete && *p == '.')
        complete = SkipDigits(++p);
    if (complete && (*p == 'e' || *p == 'E')) {
        ++p;
        p += *p == '+' || *p == '-';
        complete = SkipDigits(p);
    }
    const std::size_t length = std::size_t(p - AStart);
    if (length >= NumberBufferSize - 1)
        throw EExpectedValue();
    if (p == FReader.End())
        TRurJSONStreamReader::RaiseEndOfInput();
    if (!complete || !Is(*p, ccLiteralTerminator))
        throw EExpectedValue();
    FReader.SetCurrent(p);
    constexpr UInt64 limit = UInt64(1) << 63; // the magnitude of the most negative value
    if (p == integerEnd && p - integer <= 19 && magnitude <= limit - (negative ? 0 : 1)) {
        FPeekedInt64 = negative ? Int64(0 - magnitude) : Int64(magnitude);
        return jstInt64;
    }
    std::memcpy(FPeekedNumber, AStart, length);
    FPeekedNumber[length] = 0;
    FPeekedNumberLength = length;
    return jstNumber;
}

// The quote that ends the text starting at AStart, searched from AFrom: one after an even run of
// backslashes, since \" stands for a quote inside the text. The end of the input when it ends first.
const Byte* TRurJSONReader::ClosingQuote(const Byte* AStart, const Byte* AFrom) const
{
    const Byte* const end = FReader.End();
    for (const Byte* from = AFrom;;) {
        const Byte* const quote = static_cast<const Byte*>(std::memchr(from, '"', std::size_t(end - from)));
        if (!quote)
            return end;
        const Byte* backslash = quote;
        while (backslash > AStart && backslash[-1] == '\\')
            --backslash;
        if ((quote - backslash) % 2 == 0)
            return quote;
        from = quote + 1;
    }
}

// Most names and many values are plain ASCII up to their closing quote: they are widened straight
// into the result.
String TRurJSONReader::ReadQuotedText()
{
    const Byte* const start = FReader.Current();
    const Byte* p = start;
    while (Is(*p, ccPlainText))
        ++p;
    if (*p != '"')
        return ReadTextWithEscapes(start, p);
    FReader.SetCurrent(p + 1);
    return String(start, p);
}

// A text holding escapes or bytes beyond ASCII (or cut by the end of the input); AFrom is the first
// such byte. It is unescaped into the scratch buffer, so that the result is allocated at its exact
// length.
String TRurJSONReader::ReadTextWithEscapes(const Byte* AStart, const Byte* AFrom)
{
    const Byte* const end = ClosingQuote(AStart, AFrom);
    FReader.SetCurrent(end == FReader.End() ? end : end + 1);
    const std::size_t length = std::size_t(end - AStart);
    if (FScratch.size() < length)
        FScratch.resize(length);
    // The writer writes pure ASCII; only other texts need the code page, before any unescaping.
    if (IsAscii(AFrom, end))
        return String(FScratch.data(), RurJSONEscape::UnescapeInto<true>(FScratch.data(), AStart, length));
    String chars(length, Char(0));
    RurJSONAnsiToChars(chars.data(), AStart, length);
    return String(FScratch.data(), RurJSONEscape::UnescapeInto<true>(FScratch.data(), chars.data(), length));
}

bool TRurJSONReader::HasNext()
{
    const TRurJSONToken token = Peek();
    return token != jstoEndObject && token != jstoEndArray;
}

bool TRurJSONReader::IsNull()
{
    return Peek() == jstoNull;
}

bool TRurJSONReader::Eof()
{
    return Peek() == jstoEOF;
}

void TRurJSONReader::Expect(TRurJSONState AExpected)
{
    if (PeekState() != AExpected)
        throw EInvalidStateException(AExpected);
    FPeeked = jstNone;
}

void TRurJSONReader::ReadBeginArray()
{
    Expect(jstBeginArray);
    Push(jscEmptyArray);
}

void TRurJSONReader::ReadEndArray()
{
    Expect(jstEndArray);
    Pop();
}

void TRurJSONReader::ReadBeginObject()
{
    Expect(jstBeginObject);
    Push(jscEmptyObject);
}

void TRurJSONReader::ReadEndObject()
{
    Expect(jstEndObject);
    Pop();
}

String TRurJSONReader::ReadName()
{
    Expect(jstDoubleQuotedName);
    return ReadQuotedText();
}

String TRurJSONReader::PeekName()
{
    if (PeekState() != jstDoubleQuotedName)
        throw EInvalidStateException(jstDoubleQuotedName);
    const Byte* const position = FReader.Current();
    String name = ReadQuotedText();
    FReader.SetCurrent(position);
    return name;
}

String TRurJSONReader::ReadString()
{
    String text;
    switch (PeekState()) {
    case jstDoubleQuoted: text = ReadQuotedText(); break;
    case jstBuffered: text = FPeekedString; break;
    case jstInt64: text = IntToStr(FPeekedInt64); break;
    case jstNumber: text = PeekedNumberText(); break;
    default: throw EInvalidStateException(jstDoubleQuoted);
    }
    FPeeked = jstNone;
    return text;
}

bool TRurJSONReader::ReadBoolean()
{
    const TRurJSONState state = PeekState();
    if (state != jstTrue && state != jstFalse)
        throw EInvalidStateException(jstTrue);
    FPeeked = jstNone;
    return state == jstTrue;
}

void TRurJSONReader::ReadNull()
{
    Expect(jstNull);
}

// The text of a number or string about to be converted. It stays buffered, so that after a failed
// conversion ReadString still returns it.
String TRurJSONReader::TakeNumericText()
{
    FPeekedString = FPeeked == jstNumber ? PeekedNumberText() : ReadQuotedText();
    FPeeked = jstBuffered;
    return FPeekedString;
}

double TRurJSONReader::ReadDouble()
{
    double value;
    switch (PeekState()) {
    case jstInt64:
        value = double(FPeekedInt64);
        break;
    case jstNumber: {
        // A number token is JSON's own form, with a point whatever the locale says. Out of the
        // double's range it is converted as any text is; buffered only when that fails, to raise
        // the platform's error.
        const char* const end = FPeekedNumber + FPeekedNumberLength;
        const std::from_chars_result read = std::from_chars(FPeekedNumber, end, value);
        if ((read.ec != std::errc() || read.ptr != end) && !TryStrToFloat(FPeekedNumber, FPeekedNumberLength, value))
            value = StrToFloat(TakeNumericText());
        break;
    }
    case jstDoubleQuoted:
        value = StrToFloat(TakeNumericText());
        break;
    default:
        throw EInvalidStateException(jstNumber);
    }
    FPeeked = jstNone;
    return value;
}

// An integer within [AMin, AMax]: an integer token, or a number or string whose value is whole.
// Values outside the range are refused rather than converted with undefined results.
Int64 TRurJSONReader::ReadIntegral(Int64 AMin, Int64 AMax)
{
    Int64 value;
    switch (PeekState()) {
    case jstInt64:
        value = FPeekedInt64;
        break;
    case jstNumber:
    case jstDoubleQuoted: {
        const String text = TakeNumericText();
        if (TryStrToInt64(text, value))
            break;
        switch (WholeNumberValue(text, value)) {
        case TWholeNumber::Whole:
            break;
        case TWholeNumber::Refused:
            throw EInvalidStateException(jstInt64);
        case TWholeNumber::NotJSON: {
            // A quoted text in another form (blanks around it, the locale's separator): converted as
            // a float, which raises the platform's error when it is no number at all. The limits
            // themselves are refused, as a double next to them may stand for a value beyond.
            const double real = StrToFloat(text);
            constexpr double limit = 9223372036854775808.0;
            if (!(real > -limit && real < limit) || real != std::trunc(real))
                throw EInvalidStateException(jstInt64);
            value = Int64(real);
            break;
        }
        }
        break;
    }
    default:
        throw EInvalidStateException(jstInt64);
    }
    if (value < AMin || value > AMax)
        throw EInvalidStateException(jstInt64);
    FPeeked = jstNone;
    return value;
}

Int64 TRurJSONReader::ReadInt64()
{
    return ReadIntegral(std::numeric_limits<Int64>::min(), std::numeric_limits<Int64>::max());
}

int TRurJSONReader::ReadInteger()
{
    return int(ReadIntegral(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void TRurJSONReader::SkipValue()
{
    int depth = 0;
    do {
        switch (PeekState()) {
        case jstBeginArray:
            Push(jscEmptyArray);
            ++depth;
            break;
        case jstBeginObject:
            Push(jscEmptyObject);
            ++depth;
            break;
        case jstEndArray:
        case jstEndObject:
            Pop();
            --depth;
            break;
        case jstDoubleQuoted:
        case jstDoubleQuotedName:
            ReadQuotedText();
            break;
        default:
            break;
        }
        FPeeked = jstNone;
    } while (depth > 0);
}
