// The text form-resource format, converted to the binary component stream:
//   object Name: TClass            (or "inherited" / "inline"; "object TClass" without a name)
//     Prop.Sub = value             integer, float, 'string'#1575 + 'more', identifier, [set, items],
//     ...                          ( list values ), { hex bytes }, < item Prop = value end ... >
//     object Child: TClass ... end
//   end
#include <cmath>

#include "Streaming.h"

namespace {

// Objects and values count against this limit together, since a value may hold lists and
// collections that hold values again. A depth of 200 passes and 201 fails.
constexpr int MaxObjectNesting = 200;

// Keywords have no kind of their own: object, end and item arrive as tokName and are told apart by
// IsSymbol.
enum TTokenKind { tokEnd, tokName, tokString, tokInteger, tokFloat, tokChar };

struct TToken {
    TTokenKind Kind = tokEnd;
    String Text;    // names, strings, the character of a symbol
    Int64 Integer = 0;
    double Float = 0;
    Char FloatSuffix = 0; // 's' single, 'd' date, 0 double
    int Line = 1;
};

// Every character from 0x80 up counts as a letter, so names outside ASCII are taken whole,
// including both halves of a surrogate pair.
bool IsNameStart(Char c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c >= 0x80;
}

bool IsDecimalDigit(Char c)
{
    return c >= u'0' && c <= u'9';
}

// Recursive descent with one token of lookahead, held in FToken. Each method for a construct
// starts on its first token and leaves FToken on the one after its last. Output is written while
// the text is read, so an error part way does not take back what was already written.
class TTextConverter {
public:
    // Next runs in the body, after the members below have their initial values, so FToken already
    // holds the first token when Convert begins.
    TTextConverter(String text, TStream& output) : FText(std::move(text)), FWriter(output) { Next(); }

    void Convert()
    {
        FWriter.WriteSignature();
        ConvertObject();
        // A text holds exactly one top-level object; anything but blanks after its end is an
        // error.
        if (FToken.Kind != tokEnd)
            Expected(u"end of text");
    }

private:
    // ---- tokens

    [[noreturn]] void Fail(const String& message) const
    {
        // Reports the line where the current token starts. Inside ConvertBinary that is the line
        // of the opening brace, because the digits are not tokens.
        throw EReadError(message + u" on line " + IntToStr(FToken.Line));
    }

    String Describe() const
    {
        switch (FToken.Kind) {
        case tokEnd: return u"end of text";
        case tokName: return u"'" + FToken.Text + u"'";
        case tokString: return u"a string";
        case tokInteger: return u"an integer";
        case tokFloat: return u"a number";
        case tokChar: return u"'" + FToken.Text + u"'";
        }
        return String();
    }

    [[noreturn]] void Expected(const String& what) const { Fail(what + u" expected but " + Describe() + u" found"); }

    // Past the end this gives character 0, which is no digit, letter or quote, so the scanning
    // loops stop there without an end test of their own.
    Char Peek(size_t ahead = 0) const { return FPos + ahead < FText.size() ? FText[FPos + ahead] : Char(0); }
    bool AtEnd() const { return FPos >= FText.size(); }

    // Lines are counted here and nowhere else. That works because no token may contain a line
    // break: a string that meets one is refused.
    void SkipBlanks()
    {
        while (!AtEnd() && FText[FPos] <= u' ') {
            if (FText[FPos] == u'\n')
                ++FLine;
            ++FPos;
        }
    }

    void Next()
    {
        SkipBlanks();
        // The new token gets its line before it is scanned, so an error inside a string or number
        // reports the right place.
        FToken = TToken();
        FToken.Line = FLine;
        if (AtEnd())
            return;
        Char c = Peek();
        if (IsNameStart(c)) {
            size_t start = FPos;
            while (!AtEnd() && (IsNameStart(Peek()) || IsDecimalDigit(Peek())))
                ++FPos;
            FToken.Kind = tokName;
            FToken.Text = FText.substr(start, FPos - start);
        } else if (c == u'\'' || c == u'#') {
            FToken.Kind = tokString;
            FToken.Text = ReadStringPieces();
        } else if (IsDecimalDigit(c) || c == u'$' || (c == u'-' && (IsDecimalDigit(Peek(1)) || Peek(1) == u'$'))) {
            // A minus sign belongs to the number only if a digit or $ follows directly; otherwise
            // it becomes a tokChar.
            ReadNumber();
        } else {
            FToken.Kind = tokChar;
            FToken.Text = String(1, c);
            ++FPos;
        }
    }

    // 'quoted' and #code pieces written next to each other form one string.
    String ReadStringPieces()
    {
        String s;
        for (;;) {
            if (Peek() == u'\'') {
                ++FPos;
                // A doubled quote stands for one quote, and a single one ends the piece. So
                // 'it''s'#33 gives it's! as one string: the quoted piece ends, # starts the next,
                // and 33 is the exclamation mark.
                for (;;) {
                    if (AtEnd() || Peek() == u'\n' || Peek() == u'\r')
                        Fail(u"Unterminated string");
                    Char ch = FText[FPos++];
                    if (ch == u'\'') {
                        if (Peek() != u'\'')
                            break;
                        ++FPos;
                    }
                    s += ch;
                }
            } else if (Peek() == u'#') {
                ++FPos;
                Int64 code = 0;
                bool any = false;
                bool hex = Peek() == u'$';
                if (hex)
                    ++FPos;
                while (!AtEnd() && (hex ? HexDigitValue(Peek()) >= 0 : IsDecimalDigit(Peek()))) {
                    code = code * (hex ? 16 : 10) + (hex ? HexDigitValue(Peek()) : Peek() - u'0');
                    any = true;
                    ++FPos;
                    // Tested after every digit, so a long run of digits fails early and the code
                    // cannot overflow. Characters above 0xFFFF need two codes, one for each
                    // surrogate.
                    if (code > 0xFFFF)
                        Fail(u"Character code out of range");
                }
                if (!any)
                    Fail(u"Character code expected after #");
                s += static_cast<Char>(code);
            } else {
                return s;
            }
        }
    }

    void ReadNumber()
    {
        bool negative = Peek() == u'-';
        if (negative)
            ++FPos;
        UInt64 magnitude = 0;
        bool overflow = false;
        // The test before multiplying keeps the 64-bit value from wrapping. In base 10 a magnitude
        // up to 922337203685477580 may still take a digit, which reaches at most 2^63 + 1; the
        // exact limit is left to SetInteger.
        auto accumulate = [&](unsigned base, int digit) {
            if (magnitude > (UInt64(1) << 63) / base)
                overflow = true;
            else
                magnitude = magnitude * base + static_cast<unsigned>(digit);
        };
        if (Peek() == u'$') {
            ++FPos;
            if (HexDigitValue(Peek()) < 0)
                Fail(u"Hexadecimal digits expected after $");
            while (HexDigitValue(Peek()) >= 0) {
                accumulate(16, HexDigitValue(Peek()));
                ++FPos;
            }
            SetInteger(negative, magnitude, overflow);
            return;
        }
        // Starts after the minus sign, so the text converted below has no sign; it is applied to
        // the result at the end.
        size_t start = FPos;
        while (IsDecimalDigit(Peek())) {
            accumulate(10, Peek() - u'0');
            ++FPos;
        }
        bool isFloat = false;
        if (Peek() == u'.' && IsDecimalDigit(Peek(1))) {
            isFloat = true;
            ++FPos;
            while (IsDecimalDigit(Peek()))
                ++FPos;
        }
        if ((Peek() == u'e' || Peek() == u'E') &&
            (IsDecimalDigit(Peek(1)) || ((Peek(1) == u'+' || Peek(1) == u'-') && IsDecimalDigit(Peek(2))))) {
            isFloat = true;
            // Steps over the e and the character after it, which is a sign or the first digit; the
            // condition has checked that a digit follows a sign. In "12end" the n fails that test,
            // so 12 stays an integer.
            FPos += 2;
            while (IsDecimalDigit(Peek()))
                ++FPos;
        }
        Char suffix = Peek();
        if (suffix == u's' || suffix == u'S' || suffix == u'd' || suffix == u'D') {
            isFloat = true;
            // Setting bit 0x20 turns S and D into lower case, so ConvertValue needs to compare
            // with one form only. A suffix makes even "5d" a float.
            FToken.FloatSuffix = static_cast<Char>(suffix | 0x20);
            ++FPos;
        }
        // Overflow matters only to integers. A float with more digits than 64 bits can hold is
        // still converted, from its text.
        if (!isFloat) {
            SetInteger(negative, magnitude, overflow);
            return;
        }
        String digits = FText.substr(start, FPos - start - (FToken.FloatSuffix ? 1 : 0));
        TFormatSettings settings;
        // The separator is fixed so that the result does not depend on the user's regional
        // settings.
        settings.DecimalSeparator = u'.';
        double value;
        if (!TryStrToFloat(digits, value, settings) || !std::isfinite(value))
            Fail(u"Invalid number " + digits);
        FToken.Kind = tokFloat;
        FToken.Float = negative ? -value : value;
    }

    void SetInteger(bool negative, UInt64 magnitude, bool overflow)
    {
        // The negative side reaches one further: 9223372036854775808 is accepted with a minus sign
        // and refused without one.
        if (overflow || magnitude > (negative ? (UInt64(1) << 63) : (UInt64(1) << 63) - 1))
            Fail(u"Integer out of range");
        FToken.Kind = tokInteger;
        // Negating while unsigned avoids signed overflow: for a magnitude of 2^63 it gives the
        // smallest Int64, which has no positive counterpart.
        FToken.Integer = negative ? static_cast<Int64>(0 - magnitude) : static_cast<Int64>(magnitude);
    }

    // Compares without regard to case, so END closes an object as end does. Keywords are
    // recognised by position only, so a property cannot begin with one that ends or opens a block
    // there.
    bool IsSymbol(const char16_t* name) const { return FToken.Kind == tokName && SameText(FToken.Text, name); }
    bool IsChar(Char c) const { return FToken.Kind == tokChar && FToken.Text[0] == c; }

    void ExpectChar(Char c)
    {
        if (!IsChar(c))
            Expected(String(u"'") + c + u"'");
        Next();
    }

    String ExpectName()
    {
        if (FToken.Kind != tokName)
            Expected(u"Identifier");
        String name = FToken.Text;
        Next();
        return name;
    }

    // A dotted name: Font.Style, Form1.Button1.
    String ExpectDottedName()
    {
        String name = ExpectName();
        while (IsChar(u'.')) {
            Next();
            name += u"." + ExpectName();
        }
        return name;
    }

    // ---- the object structure

    class TDepth {
    public:
        TDepth(TTextConverter& c) : FConverter(c)
        {
            if (++FConverter.FDepth > MaxObjectNesting)
                FConverter.Fail(u"Objects nested too deeply");
        }
        ~TDepth() { --FConverter.FDepth; }
        TDepth(const TDepth&) = delete;
        TDepth& operator=(const TDepth&) = delete;

    private:
        TTextConverter& FConverter;
    };

    bool AtObjectStart() const { return IsSymbol(u"object") || IsSymbol(u"inherited") || IsSymbol(u"inline"); }

    // Writes an object as optional flags, class, name, properties and children, the order
    // ReadComponent and ReadData expect. Children come last: after the first nested object, only
    // another object or end is accepted.
    void ConvertObject()
    {
        TDepth depth(*this);
        if (!AtObjectStart())
            Expected(u"'object'");
        Byte flags = IsSymbol(u"inherited") ? ffInherited : IsSymbol(u"inline") ? ffInline : 0;
        Next();
        // The first name is taken as the class until a colon shows otherwise. "object Button1:
        // TButton" moves Button1 to name and reads TButton as the class; "object TButton" leaves
        // name empty.
        String name, className = ExpectName();
        if (IsChar(u':')) {
            Next();
            name = className;
            className = ExpectName();
        }
        Int64 position = 0;
        if (IsChar(u'[')) {
            Next();
            if (FToken.Kind != tokInteger)
                Expected(u"Integer");
            position = FToken.Integer;
            Next();
            ExpectChar(u']');
            flags |= ffChildPos;
        }
        // A plain object gets no header byte. Otherwise 0xF in the high half marks the byte as
        // flags, which is what ReadPrefix tests, and the position follows if its flag is set.
        if (flags) {
            FWriter.WriteValue(static_cast<TValueType>(0xF0 | flags));
            if (flags & ffChildPos)
                FWriter.WriteInteger(position);
        }
        FWriter.WriteStr(className);
        FWriter.WriteStr(name);
        // Both loops also stop at the end of the text, since ConvertProperty and ConvertObject
        // fail on a token of kind tokEnd.
        while (!AtObjectStart() && !IsSymbol(u"end"))
            ConvertProperty();
        FWriter.WriteListEnd();
        while (!IsSymbol(u"end"))
            ConvertObject();
        FWriter.WriteListEnd();
        Next();
    }

    void ConvertProperty()
    {
        if (FToken.Kind != tokName)
            Expected(u"Property name");
        FWriter.WriteStr(ExpectDottedName());
        ExpectChar(u'=');
        ConvertValue();
    }

    void ConvertValue()
    {
        // Counted here as well, because lists and collections come back to this method without
        // passing through ConvertObject.
        TDepth depth(*this);
        switch (FToken.Kind) {
        case tokInteger:
            FWriter.WriteInteger(FToken.Integer);
            Next();
            return;
        case tokFloat:
            if (FToken.FloatSuffix == u's') {
                // Checked while still a double, since converting a value outside the range of
                // float is undefined.
                if (std::fabs(FToken.Float) > 3.4028234663852886e38)
                    Fail(u"Single value out of range");
                FWriter.WriteSingle(static_cast<float>(FToken.Float));
            } else if (FToken.FloatSuffix == u'd') {
                FWriter.WriteDate(FToken.Float);
            } else {
                FWriter.WriteFloat(FToken.Float);
            }
            Next();
            return;
        case tokString: {
            // Copied before Next replaces the token. Strings joined with + may stand on separate
            // lines and are written as one value.
            String s = FToken.Text;
            Next();
            while (IsChar(u'+')) {
                Next();
                if (FToken.Kind != tokString)
                    Expected(u"String");
                s += FToken.Text;
                Next();
            }
            FWriter.WriteString(s);
            return;
        }
        case tokName:
            FWriter.WriteIdent(ExpectDottedName());
            return;
        case tokChar:
            break;
        case tokEnd:
            Expected(u"Value");
        }
        if (IsChar(u'['))
            ConvertSet();
        else if (IsChar(u'('))
            ConvertList();
        else if (IsChar(u'{'))
            ConvertBinary();
        else if (IsChar(u'<'))
            ConvertCollection();
        else
            Expected(u"Value");
    }

    // Writes the names and then an empty one, which ends the loop in ReadSet. "[]" writes just the
    // type and the empty name, and a comma must be followed by another name.
    void ConvertSet()
    {
        Next();
        FWriter.WriteValue(vaSet);
        if (!IsChar(u']')) {
            for (;;) {
                FWriter.WriteStr(ExpectName());
                if (IsChar(u']'))
                    break;
                ExpectChar(u',');
            }
        }
        Next();
        FWriter.WriteStr(String());
    }

    void ConvertList()
    {
        Next();
        FWriter.WriteListBegin();
        while (!IsChar(u')')) {
            // Gives the missing bracket as the error; without this test ConvertValue would ask for
            // a value instead.
            if (FToken.Kind == tokEnd)
                Expected(u"')'");
            ConvertValue();
        }
        Next();
        FWriter.WriteListEnd();
    }

    // Reads the hex digits straight from the text: "{ 0A1B ... }" over any number of lines.
    void ConvertBinary()
    {
        // The current token is still the brace, and FPos stands just after it. Next must not be
        // called before the closing brace, because it would split "0A1B" into a number and a name.
        TBytes bytes;
        int high = -1;
        for (;;) {
            SkipBlanks();
            if (AtEnd())
                Fail(u"'}' expected but end of text found");
            Char c = FText[FPos++];
            if (c == u'}')
                break;
            int v = HexDigitValue(c);
            if (v < 0)
                Fail(u"Hexadecimal digit expected in binary data");
            // Digits pair up across blanks and line ends: for "0A1B", 0 and 10 give 10, then 1 and
            // 11 give 27.
            if (high < 0) {
                high = v;
            } else {
                bytes.push_back(static_cast<Byte>(high * 16 + v));
                high = -1;
            }
        }
        if (high >= 0)
            Fail(u"Binary data has an odd number of digits");
        if (bytes.size() > INT32_MAX)
            Fail(u"Binary data too large");
        FWriter.WriteValue(vaBinary);
        // The size goes out as four bytes ahead of the data, the layout DefineBinaryProperty and
        // SkipValue read.
        std::int32_t size = static_cast<std::int32_t>(bytes.size());
        FWriter.Stream().WriteBuffer(&size, 4);
        if (size > 0)
            FWriter.Stream().WriteBuffer(bytes.data(), size);
        Next();
    }

    // Each item becomes an optional position and a list of properties, as ReadCollection expects.
    // An item's end closes only that item; the collection runs on to >.
    void ConvertCollection()
    {
        Next();
        FWriter.WriteValue(vaCollection);
        while (!IsChar(u'>')) {
            if (!IsSymbol(u"item"))
                Expected(u"'item'");
            Next();
            if (IsChar(u'[')) {
                Next();
                if (FToken.Kind != tokInteger)
                    Expected(u"Integer");
                FWriter.WriteInteger(FToken.Integer);
                Next();
                ExpectChar(u']');
            }
            FWriter.WriteListBegin();
            while (!IsSymbol(u"end"))
                ConvertProperty();
            Next();
            FWriter.WriteListEnd();
        }
        Next();
        FWriter.WriteListEnd();
    }

    String FText;
    TWriter FWriter;
    TToken FToken;
    size_t FPos = 0;
    int FLine = 1;
    int FDepth = 0;
};

} // namespace

void ObjectTextToBinary(TStream& input, TStream& output)
{
    // Reads from the input's present position, not its start. A position beyond the end gives a
    // negative size, which is treated as empty.
    Int64 size = input.Size() - input.Position();
    TBytes bytes(static_cast<size_t>(std::max<Int64>(size, 0)));
    if (!bytes.empty())
        input.ReadBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
    // Form text is UTF-8 (ASCII with #nnnn escapes, as written) unless a byte-order mark says otherwise.
    const TEncoding* encoding = nullptr;
    // The returned length of the byte-order mark is skipped, so the mark does not reach the
    // converter, where it would count as a letter.
    size_t preamble = TEncoding::GetBufferEncoding(bytes, encoding, TEncoding::UTF8());
    TTextConverter(encoding->GetString(bytes.data() + preamble, bytes.size() - preamble), output).Convert();
}
