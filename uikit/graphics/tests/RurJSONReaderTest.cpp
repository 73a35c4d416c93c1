/*
 * Drives TRurJSONReader over literal JSON bytes and checks the tokens, converted values and
 * exceptions that come back. JsonInput holds a text's bytes and a reader over them, and Trace lets
 * Peek choose the matching Read call until jstoEOF, so a whole document compares as one string.
 * Tests of conversions, skipping, nesting depth and failed reads call the reader directly, in
 * document order, because a successful read consumes its token. The last two tests produce their
 * input with TRurJSONWriter, which must have handed its text over, and the stream be rewound,
 * before reading starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeindex>

#include "RurJSONReader.h"
#include "RurJSONWriter.h"

namespace {

using Reader = TRurJSONReader;

// The member order matters: Json is built from Stream, and members are initialised in the order
// they are declared. The bytes are taken by iterator range, so a zero byte inside the text reaches
// the reader like any other.
struct JsonInput {
    explicit JsonInput(const std::string& text) : Stream(TBytes(text.begin(), text.end())), Json(Stream) {}
    TBytesStream Stream;
    TRurJSONReader Json;
};

// Reads the whole document and describes each token: "{" "}" "[" "]" "name:" "true" "null",
// "'text'" for strings and "#text" for numbers (their ReadString text).
std::string Trace(TRurJSONReader& json)
{
    std::string trace;
    // The loop ends at jstoEOF or by an exception from Peek or a read. Each case has to consume
    // the token it names, or Peek would report the same one forever.
    for (;;) {
        std::string item;
        switch (json.Peek()) {
        case jstoBeginObject: json.ReadBeginObject(); item = "{"; break;
        case jstoEndObject: json.ReadEndObject(); item = "}"; break;
        case jstoBeginArray: json.ReadBeginArray(); item = "["; break;
        case jstoEndArray: json.ReadEndArray(); item = "]"; break;
        case jstoName: item = ToUtf8(json.ReadName()) + ":"; break;
        case jstoBoolean: item = json.ReadBoolean() ? "true" : "false"; break;
        case jstoNull: json.ReadNull(); item = "null"; break;
        case jstoText: item = "'" + ToUtf8(json.ReadString()) + "'"; break;
        // ReadString also accepts a number token, which lets a trace show the number's text
        // instead of a converted value.
        case jstoNumber: item = "#" + ToUtf8(json.ReadString()); break;
        case jstoEOF: return trace + "EOF";
        }
        trace += item + " ";
    }
}

// Uses a fresh reader for each text and lets its exceptions through, which the tests of malformed
// input rely on.
std::string Trace(const std::string& text)
{
    JsonInput input(text);
    return Trace(input.Json);
}

} // namespace

TEST(RurJSONReader, ReadsWellFormedDocuments)
{
    struct Case { std::string text, trace; };
    // Spaces around tokens are ignored, form feed included, and the three literals match in any
    // letter case. The integer -0 reads as 0, while integers beyond Int64 and numbers with a
    // fraction or exponent keep their spelling, such as 1E+2. Cases with a zero byte pass an
    // explicit length, because a string built from the bare literal would end at that byte.
    const Case cases[] = {
        {"{}", "{ } EOF"},
        {"[]", "[ ] EOF"},
        {"[1,2]", "[ #1 #2 ] EOF"},
        {" \t\r\n[ 1 , 2 ]\f ", "[ #1 #2 ] EOF"},
        {"{\"a\":{\"b\":[]},\"c\" : [ {} , [ ] ]}", "{ a: { b: [ ] } c: [ { } [ ] ] } EOF"},
        {"[TRUE, False, NULL,true,false,null]", "[ true false null true false null ] EOF"},
        {"[-0]", "[ #0 ] EOF"},
        {"[-9223372036854775808, 9223372036854775807]", "[ #-9223372036854775808 #9223372036854775807 ] EOF"},
        {"[9223372036854775808,-9223372036854775809]", "[ #9223372036854775808 #-9223372036854775809 ] EOF"},
        // Twenty digits whose value modulo 2^64 would fit.
        {"[18446744073709551617,-18446744073709551615]", "[ #18446744073709551617 #-18446744073709551615 ] EOF"},
        {"[1e3,2.5,-1.5E-3,0.0,1E+2]", "[ #1e3 #2.5 #-1.5E-3 #0.0 #1E+2 ] EOF"},
        {"[\" a\", \"\\u0022\\u005c\\n\", \"\"]", "[ ' a' '\"\\\n' '' ] EOF"},
        {"[\"\\u00E9\"]", "[ '\xC3\xA9' ] EOF"},
        // One byte is one character: a raw UTF-8 sequence reads as two characters of the code page.
        {"[\"\xC3\xA9\"]", "[ '\xC3\x83\xC2\xA9' ] EOF"},
        {"[1]   ", "[ #1 ] EOF"},
        {std::string("[\"a\0b\"]", 7), std::string("[ 'a\0b' ] EOF", 13)},
        {std::string("[\"\0\"]", 5), std::string("[ '\0' ] EOF", 11)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Trace(c.text), c.trace) << c.text;
}

// Bytes above ASCII go through the ANSI code page both ways: the system's on Windows (1252 under
// the test prefix), Latin-1 natively. The code page applies before unescaping.
TEST(RurJSONReader, MapsBytesThroughTheAnsiCodePage)
{
#ifdef _WIN32
    const String high = u"\u20AC\u00E9"; // bytes 0x80 and 0xE9 in code page 1252
#else
    const String high = u"\u0080\u00E9";
#endif
    // The second text mixes raw bytes with an escape. Its two bytes become two characters by the
    // code page, and the escape then adds a plain A, giving high followed by A.
    JsonInput input("[\"\x80\xE9\", \"\x80\xE9\\u0041\"]");
    input.Json.ReadBeginArray();
    EXPECT_EQ(input.Json.ReadString(), high);
    EXPECT_EQ(input.Json.ReadString(), high + u"A");

    TBytesStream stream;
    {
        // The block destroys the writer, which delivers its text to the stream, before the bytes
        // are looked at. WriteRawString puts each character out as its code page byte, so the
        // result holds 0x80 and 0xE9 and no escapes.
        TRurJSONWriter writer(stream);
        writer.WriteBeginArray().WriteRawString(high).WriteEndArray();
    }
    const TBytes& written = stream.Bytes();
    EXPECT_EQ(std::string(written.begin(), written.end()), "[\"\x80\xE9\"]");
}

TEST(RurJSONReader, RefusesMalformedDocumentsWithTheirOwnExceptions)
{
    struct Case { std::string text; std::type_index error; };
    // One digit past the longest number accepted: 255 digits are refused, and the check after the
    // loop shows that 254 still pass.
    const std::string longNumber = "[" + std::string(255, '1') + "]";
    // Which exception comes depends on where the text breaks off or goes wrong. "[1" ends inside a
    // number that could still go on, so the end of input is reported, while "[true" has a complete
    // literal and lacks only its bracket. Likewise "[1 2]" has a finished number with no comma
    // after it, but "[1-2]" is a malformed number and raises EExpectedValue.
    const Case cases[] = {
        {"", typeid(Reader::EObjectOrArrayExpected)},
        {"  ", typeid(Reader::EObjectOrArrayExpected)},
        {"\"x\"", typeid(Reader::EObjectOrArrayExpected)},
        {"5", typeid(Reader::EObjectOrArrayExpected)},
        {"true", typeid(Reader::EObjectOrArrayExpected)},
        {"]", typeid(Reader::EExpectedValue)},
        {"[1] [2]", typeid(Reader::EMultipleRootNotAllowed)},
        {"{} x", typeid(Reader::EMultipleRootNotAllowed)},
        {"[1,]", typeid(Reader::EExpectedValue)},
        {"[,1]", typeid(Reader::EExpectedValue)},
        {"{\"a\":1,}", typeid(Reader::ENameExpected)},
        {"{a:1}", typeid(Reader::ENameExpected)},
        {"{\"a\" 1}", typeid(Reader::EColonExpected)},
        {"[1 2]", typeid(Reader::EUnterminatedArray)},
        {"[1/2]", typeid(Reader::EUnterminatedArray)},
        {"[1", typeid(TRurJSONStreamReader::EEndOfInputReached)},
        {"[1,", typeid(Reader::EExpectedValue)},
        {"[true", typeid(Reader::EUnterminatedArray)},
        {"{\"a\":1 \"b\":2}", typeid(Reader::EUnterminatedObject)},
        {"{\"a\":1 ", typeid(Reader::EUnterminatedObject)},
        {"[truex]", typeid(Reader::EExpectedValue)},
        {"[tru]", typeid(Reader::EExpectedValue)},
        {"[nul", typeid(Reader::EExpectedValue)},
        {"[yes]", typeid(Reader::EExpectedValue)},
        {"[01]", typeid(Reader::EExpectedValue)},
        {"[-01]", typeid(Reader::EExpectedValue)},
        {"[1.]", typeid(Reader::EExpectedValue)},
        {"[1e]", typeid(Reader::EExpectedValue)},
        {"[1e+]", typeid(Reader::EExpectedValue)},
        {"[-]", typeid(Reader::EExpectedValue)},
        {"[.5]", typeid(Reader::EExpectedValue)},
        {"[+1]", typeid(Reader::EExpectedValue)},
        {"[1.5.2]", typeid(Reader::EExpectedValue)},
        {"[1-2]", typeid(Reader::EExpectedValue)},
        {"[1\"a\"]", typeid(Reader::EExpectedValue)},
        {longNumber, typeid(Reader::EExpectedValue)},
        // A byte 0 inside the input is an ordinary byte, not its end.
        {std::string("[1\0]", 4), typeid(Reader::EExpectedValue)},
        {std::string("[true\0]", 7), typeid(Reader::EExpectedValue)},
        {std::string("[tru\0]", 6), typeid(Reader::EExpectedValue)},
        {std::string("[1\0", 3), typeid(Reader::EExpectedValue)},
        {std::string("[-\0", 3), typeid(Reader::EExpectedValue)},
        {std::string("[\0]", 3), typeid(Reader::EExpectedValue)},
        {std::string("[1]\0", 4), typeid(Reader::EMultipleRootNotAllowed)},
        {"[1.5", typeid(TRurJSONStreamReader::EEndOfInputReached)},
        {"[1e", typeid(TRurJSONStreamReader::EEndOfInputReached)},
        {"[-", typeid(TRurJSONStreamReader::EEndOfInputReached)},
        {"[\"a\\x\"]", typeid(Exception)},
        {"[\"a\\\"]", typeid(Reader::EUnterminatedArray)}, // the escaped quote leaves the text open
    };
    for (const auto& c : cases) {
        try {
            Trace(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const Exception& e) {
            // typeid on the caught reference gives the type actually thrown, so an exception class
            // derived from the expected one, or a base of it, does not pass.
            EXPECT_EQ(std::type_index(typeid(e)), c.error) << c.text << ": " << e.what();
        }
    }
    EXPECT_EQ(Trace("[" + std::string(254, '1') + "]"), "[ #" + std::string(254, '1') + " ] EOF");
}

TEST(RurJSONReader, ErrorsCarryTheirFixedMessages)
{
    struct Case { std::string text; const char* message; };
    // The last text stops right after a backslash, so the escape has no character to complete it.
    // That is told apart from a text whose closing quote is missing, which the test above expects
    // as an unterminated array.
    const Case cases[] = {
        {"[1 2]", "Unterminated array"},
        {"{\"a\":1 2}", "Unterminated object"},
        {"{1}", "Name expected"},
        {"{\"a\"}", "Colon expected"},
        {"[] []", "Multiple root values not allowed"},
        {"[x]", "Value expected but invalid character found"},
        {"1", "Object or array expected as top-level value"},
        {"[1", "End of JSON input reached."},
        {"[\"\\x\"]", "Invalid code at position 1"},
        {"[\"ab\\", "Unexpected end of string"},
    };
    // Only the message is compared here; the exception types belong to the test above.
    for (const auto& c : cases) {
        try {
            Trace(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), c.message) << c.text;
        }
    }
}

TEST(RurJSONReader, WrongReadRaisesInvalidStateWithTheExpectedState)
{
    // A read that does not fit the next token raises and leaves the token in place. Each refused
    // call below is therefore followed by the right one on the same token, without any reset.
    JsonInput input("{\"a\":[true]}");
    try {
        input.Json.ReadString();
        FAIL();
    } catch (const Reader::EInvalidStateException& e) {
        EXPECT_EQ(e.Expected(), Reader::jstDoubleQuoted);
        // The message contains the number of the expected state, so renumbering the states changes
        // this text.
        EXPECT_STREQ(e.what(), "Invalid Json parser state. Expected state: 8");
    }
    input.Json.ReadBeginObject();
    EXPECT_THROW(input.Json.ReadBoolean(), Reader::EInvalidStateException);
    // PeekName returns the name without consuming it, so ReadName gets the same one. The refused
    // ReadBoolean just before has not consumed it either.
    EXPECT_EQ(input.Json.PeekName(), u"a");
    EXPECT_EQ(input.Json.ReadName(), u"a");
    input.Json.ReadBeginArray();
    try {
        input.Json.ReadNull();
        FAIL();
    } catch (const Reader::EInvalidStateException& e) {
        EXPECT_EQ(e.Expected(), Reader::jstNull);
    }
    EXPECT_TRUE(input.Json.ReadBoolean());
    // HasNext is about the current array: it is false at the closing bracket, which still has to
    // be read with ReadEndArray.
    EXPECT_FALSE(input.Json.HasNext());
    input.Json.ReadEndArray();
    input.Json.ReadEndObject();
    EXPECT_TRUE(input.Json.Eof());
}

TEST(RurJSONReader, ConvertsNumbersAndStrings)
{
    // The kind of token does not fix the kind of read. ReadInteger takes 1e3 because its value is
    // whole, quoted digits convert like bare ones, and ReadDouble accepts the integer 7.
    // ReadString converts nothing, so " 0042" keeps its space and zeros.
    JsonInput input("[1e3, \"12\", 7, 2.5, \"1.5\", -9223372036854775808, \" 0042\"]");
    auto& json = input.Json;
    json.ReadBeginArray();
    EXPECT_EQ(json.ReadInteger(), 1000);
    EXPECT_EQ(json.ReadInteger(), 12);
    EXPECT_EQ(json.ReadDouble(), 7.0);
    EXPECT_EQ(json.ReadDouble(), 2.5);
    EXPECT_EQ(json.ReadDouble(), 1.5);
    // The lowest Int64 has no positive counterpart: 9223372036854775808 alone is one above the
    // maximum, so the sign has to count while the digits are converted.
    EXPECT_EQ(json.ReadInt64(), INT64_MIN);
    EXPECT_EQ(json.ReadString(), u" 0042");
    json.ReadEndArray();
}

TEST(RurJSONReader, ReadsTheStandardEscapes)
{
    struct Case { std::string text; String read; };
    // Raw literals pass the backslashes to the reader exactly as written. The surrogate pair stays
    // two UTF-16 units that stand for one character: 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600.
    const Case cases[] = {
        {R"(["say \"hi\""])", u"say \"hi\""},
        {R"(["\\"])", u"\\"},                      // an escaped backslash does not escape the quote
        {R"(["a\\\"b"])", u"a\\\"b"},
        {R"(["\/\b\f\n\r\t"])", u"/\b\f\n\r\t"},
        {R"(["\u0022\u00e9\u062A"])", u"\"\u00E9\u062A"},
        {R"(["\uD83D\uDE00"])", u"\U0001F600"},          // a surrogate pair
    };
    for (const Case& c : cases) {
        JsonInput input(c.text);
        input.Json.ReadBeginArray();
        EXPECT_EQ(input.Json.ReadString(), c.read) << c.text;
        // Seeing the end of the array next proves that the string stopped at its real closing
        // quote, neither at an escaped one nor beyond it.
        EXPECT_EQ(input.Json.Peek(), jstoEndArray) << c.text;
    }
    // Names, peeked names and skipped values end at the same quote.
    EXPECT_EQ(Trace(R"({"a\"b": "c\"", "d": ["\"]", 1]})"), "{ a\"b: 'c\"' d: [ '\"]' #1 ] } EOF");
    JsonInput skipped(R"({"x\"": "\"y", "z": 2})");
    skipped.Json.ReadBeginObject();
    EXPECT_EQ(skipped.Json.PeekName(), u"x\"");
    // The peeked name is still unread, so this first call skips the name and the second skips its
    // value, whose text starts with an escaped quote.
    skipped.Json.SkipValue();
    skipped.Json.SkipValue();
    EXPECT_EQ(skipped.Json.ReadName(), u"z");
}

TEST(RurJSONReader, IntegerReadsRefuseFractionsAndValuesOutOfRange)
{
    struct Case { std::string text; bool asInt64; };
    // 2147483648 is one above the 32-bit maximum. Doubles just beyond 2^63 are 2048 apart, so
    // -9223372036854776832, which is 1024 below the minimum, would round to the minimum and seem
    // to fit. In the same way 1.0000000000000000001 would round to 1, and 9007199254740993.5 to
    // the whole number 9007199254740994.
    const Case cases[] = {
        {"[2.5]", false},
        {"[2147483648]", false},
        {"[-2147483649]", false},
        {"[1e10]", false},
        {"[\"3000000000\"]", false},
        {"[9223372036854775808]", true},
        {"[-1e19]", true},
        {"[1e19]", true},
        {"[1e300]", true},
        {"[-1e300]", true},
        {"[1e400]", true}, // beyond even a double
        {"[-1e400]", false},
        // Next to the limits a double cannot tell them apart: the digits decide.
        {"[-9223372036854775809]", true},
        {"[-9223372036854776832]", true},
        {"[\"-9223372036854775809\"]", true},
        {"[-9.223372036854775809e18]", true},
        {"[9.223372036854775808e18]", true},
        {"[1.0000000000000000001]", true},
        {"[9007199254740993.5]", true},
    };
    for (const auto& c : cases) {
        JsonInput input(c.text);
        input.Json.ReadBeginArray();
        try {
            if (c.asInt64)
                input.Json.ReadInt64();
            else
                input.Json.ReadInteger();
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const Reader::EInvalidStateException& e) {
            // Both reads name jstInt64 as the expected state, even when ReadInteger refuses a
            // value only for being outside 32 bits.
            EXPECT_EQ(e.Expected(), Reader::jstInt64) << c.text;
        }
    }
    // These values lie on the limits or need exact digits, and all must be accepted.
    // 922337203685477580.7e1 moves its point one place and becomes 9223372036854775807, the Int64
    // maximum. 9007199254740993.0 is 2^53 + 1, which a double would turn into 9007199254740992.
    JsonInput edge("[2147483647, -2147483648, 1e18, -9.223372036854775808e18, 922337203685477580.7e1, 9007199254740993.0]");
    edge.Json.ReadBeginArray();
    EXPECT_EQ(edge.Json.ReadInteger(), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the minus sign would
    // apply to a constant of a wider type.
    EXPECT_EQ(edge.Json.ReadInteger(), -2147483647 - 1);
    EXPECT_EQ(edge.Json.ReadInt64(), 1000000000000000000);
    EXPECT_EQ(edge.Json.ReadInt64(), INT64_MIN);
    EXPECT_EQ(edge.Json.ReadInt64(), INT64_MAX);
    EXPECT_EQ(edge.Json.ReadInt64(), 9007199254740993); // beyond a double's exact integers
}

TEST(RurJSONReader, FailedConversionKeepsTheTextForReadString)
{
    // A quoted text that is not a number raises EConvertError, not EInvalidStateException, since
    // the token itself is one the read accepts. It stays the next token, so a caller can fall back
    // to ReadString.
    JsonInput input("[\"abc\", \"x\"]");
    input.Json.ReadBeginArray();
    EXPECT_THROW(input.Json.ReadDouble(), EConvertError);
    EXPECT_EQ(input.Json.Peek(), jstoText);
    EXPECT_EQ(input.Json.ReadString(), u"abc");
    EXPECT_THROW(input.Json.ReadInt64(), EConvertError);
    EXPECT_EQ(input.Json.ReadString(), u"x");
    input.Json.ReadEndArray();

    // A number token is written with a point whatever the locale says; a quoted text converts
    // with the process-wide separator.
    const TFormatSettings saved = FormatSettings;
    FormatSettings.DecimalSeparator = u',';
    JsonInput number("[2.5, -1.5e-3, \"2.5\", \"3,5\"]");
    number.Json.ReadBeginArray();
    EXPECT_EQ(number.Json.ReadDouble(), 2.5);
    EXPECT_EQ(number.Json.ReadDouble(), -1.5e-3);
    // With a comma as separator the quoted "2.5" does not convert, although the bare 2.5 did.
    // ReadString then takes the text, which moves the reader on to "3,5".
    EXPECT_THROW(number.Json.ReadDouble(), EConvertError);
    EXPECT_EQ(number.Json.ReadString(), u"2.5");
    EXPECT_EQ(number.Json.ReadDouble(), 3.5);
    FormatSettings = saved;
}

TEST(RurJSONReader, SkipsValuesAndNamesSeparately)
{
    JsonInput input("{\"a\":[1,{\"x\":[2,\"y\"]}],\"b\":{\"c\":null},\"d\":3}");
    auto& json = input.Json;
    json.ReadBeginObject();
    // On a name SkipValue passes over the name alone, and on an array or object over everything
    // inside it. Skipping a whole member therefore takes two calls.
    json.SkipValue(); // the name "a"
    json.SkipValue(); // its array
    EXPECT_EQ(json.ReadName(), u"b");
    // The next value is an object that merely contains a null, so IsNull must not look inside it.
    EXPECT_FALSE(json.IsNull());
    json.SkipValue();
    EXPECT_EQ(json.PeekName(), u"d");
    json.SkipValue();
    EXPECT_EQ(json.ReadInteger(), 3);
    json.ReadEndObject();
    EXPECT_TRUE(json.Eof());
}

TEST(RurJSONReader, NestsAtMost255Levels)
{
    JsonInput deep(std::string(255, '[') + std::string(255, ']'));
    for (int level = 0; level < 255; ++level)
        deep.Json.ReadBeginArray();
    for (int level = 0; level < 255; ++level)
        deep.Json.ReadEndArray();
    EXPECT_TRUE(deep.Json.Eof());

    // No closing brackets are needed, because the 256th opening one already raises.
    JsonInput tooDeep(std::string(256, '['));
    for (int level = 0; level < 255; ++level)
        tooDeep.Json.ReadBeginArray();
    try {
        tooDeep.Json.ReadBeginArray();
        FAIL();
    } catch (const Reader::ETooManyDepthLevels& e) {
        EXPECT_STREQ(e.what(), "Maximum level of nested structured reached.");
    }
    // One bracket is read by hand and 255 remain, so skipping them reaches level 256. Levels
    // entered by SkipValue count towards the same limit.
    JsonInput skipped("[" + std::string(255, '['));
    skipped.Json.ReadBeginArray();
    EXPECT_THROW(skipped.Json.SkipValue(), Reader::ETooManyDepthLevels);
}

TEST(RurJSONReader, CopiesTheSourceWhichMustStartAtItsBeginning)
{
    TStringStream source(u"[1]");
    TRurJSONReader json(source);
    // Emptying the source after construction shows that the reader no longer depends on it and
    // works from its own copy.
    source.SetSize(0);
    json.ReadBeginArray();
    EXPECT_EQ(json.ReadInteger(), 1);

    TStringStream moved(u"[1]");
    moved.SetPosition(1);
    // Braces are needed here: with parentheses the statement would declare a new variable called
    // moved instead of building a reader from the stream.
    EXPECT_THROW(TRurJSONReader{moved}, EReadError);
}

TEST(RurJSONReader, ReadsTextsWhereverAnEscapeOrCodePageByteFalls)
{
    // An escape or a code page byte at every offset up to two words in, with plain text after it and
    // without: a scan that takes plain text several bytes at a time must stop exactly there.
#ifdef _WIN32
    const String euro = u"\u20AC"; // byte 0x80 in code page 1252
#else
    const String euro = u"\u0080";
#endif
    const struct {
        std::string Written;
        String Read;
    } specials[] = {{"", u""}, {"\\\"", u"\""}, {"\\\\", u"\\"}, {"\\u0041", u"A"}, {"\x80\xE9", euro + u"\u00E9"}};
    // Lengths 0 to 17 place the special piece at each offset within two eight-byte words and one
    // byte past them.
    for (std::size_t length = 0; length < 18; ++length) {
        for (const auto& special : specials) {
            const std::string plain(length, 'a');
            const String read(length, u'a');
            // The first text has plain characters after the special piece, the second ends right
            // behind it. For length 2 and an escaped quote the input is ["aa\"aa", "aa\""].
            JsonInput input("[\"" + plain + special.Written + plain + "\", \"" + plain + special.Written + "\"]");
            input.Json.ReadBeginArray();
            EXPECT_EQ(input.Json.ReadString(), read + special.Read + read) << length << special.Written;
            EXPECT_EQ(input.Json.ReadString(), read + special.Read) << length << special.Written;
            input.Json.ReadEndArray();
        }
    }
}

TEST(RurJSONReader, ReadsBackWhatTheWriterWrote)
{
    // Indenting adds only whitespace between tokens, so the same reads must succeed for both
    // settings.
    for (int indent : {0, 3}) {
        TMemoryStream stream;
        {
            TRurJSONWriter writer(stream);
            writer.SetIndentLength(indent);
            writer.WriteBeginObject().WriteName(u"t\u00E9xt").WriteString(u"q\"b\\s/\r\n\t\u0001\u062A\U0001F600");
            writer.WriteName(u"list").WriteBeginArray().WriteInteger(INT64_MIN).WriteDouble(-0.25);
            writer.WriteBoolean(false).WriteNull().WriteBeginObject().WriteEndObject().WriteBeginArray();
            writer.WriteEndArray().WriteEndArray().WriteEndObject().Close();
        }
        // Writing leaves the position behind the text, and the reader refuses a stream that is not
        // at its beginning.
        stream.SetPosition(0);
        TRurJSONReader json(stream);
        json.ReadBeginObject();
        EXPECT_EQ(json.ReadName(), u"t\u00E9xt");
        EXPECT_EQ(json.ReadString(), u"q\"b\\s/\r\n\t\u0001\u062A\U0001F600");
        EXPECT_EQ(json.ReadName(), u"list");
        // Trace carries on from a partly read document. The object was opened by hand above, so
        // the trace closes a brace that it never shows opening.
        EXPECT_EQ(Trace(json), "[ #-9223372036854775808 #-0.25 false null { } [ ] ] } EOF") << indent;
    }
}

TEST(RurJSONReader, ReadsBackLongTextsAndLargeDocuments)
{
    // Long enough that the writer escapes it in several blocks and its text grows many times over.
    String text;
    // The characters run through 0 to 0x2FF in steps of 7. As 7 and 768 share no factor, all 768
    // values occur before the pattern repeats, so 5000 characters hold control characters, quotes,
    // backslashes and letters beyond ASCII more than six times, and no surrogates.
    for (int i = 0; i < 5000; ++i)
        text += Char(i * 7 % 0x300);
    constexpr int items = 20000;
    TMemoryStream stream;
    {
        TRurJSONWriter writer(stream);
        writer.WriteBeginArray().WriteString(text);
        for (int i = 0; i < items; ++i)
            writer.WriteInteger(i);
        writer.WriteEndArray().Close();
    }
    stream.SetPosition(0);
    TRurJSONReader json(stream);
    json.ReadBeginArray();
    EXPECT_EQ(json.ReadString(), text);
    int count = 0;
    // Each value equals its index, so a lost, repeated or swapped item shows up at once, and the
    // final count catches an array that ends early.
    while (json.HasNext())
        EXPECT_EQ(json.ReadInteger(), count++);
    EXPECT_EQ(count, items);
    json.ReadEndArray();
    EXPECT_TRUE(json.Eof());
}
