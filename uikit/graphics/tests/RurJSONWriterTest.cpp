/*
 * Runs call sequences on TRurJSONWriter and compares the exact bytes that reach a stream, or the
 * exception raised. The Write helper gives each sequence its own writer and reads the stream after
 * that writer is gone, because text is held back until Close or destruction. Doubles near the edge
 * of their range are also read back through TRurJSONReader. The remaining tests cover misuse, the
 * moment of delivery and a target stream that accepts nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <typeindex>

#include "RurJSONReader.h"
#include "RurJSONWriter.h"

namespace {

using Writer = TRurJSONWriter;

std::string Written(TMemoryStream& stream)
{
    // The size bounds the copy, so the result does not depend on a terminating zero in the
    // stream's memory.
    const char* data = static_cast<const char*>(stream.Memory());
    return std::string(data, data + stream.Size());
}

// Runs the calls on a fresh writer and returns what reached the stream.
std::string Write(const std::function<void(Writer&)>& calls, int indent = 0)
{
    // Declared outside the block so that it outlives the writer, whose destructor still writes to
    // it. Reading the stream inside the block would miss the text of callers that do not call
    // Close.
    TMemoryStream stream;
    {
        Writer writer(stream);
        writer.SetIndentLength(indent);
        calls(writer);
    }
    return Written(stream);
}

void ExampleCalls(Writer& w)
{
    // The calls return the writer, so a document can be written as one chain. A name must be
    // followed directly by its value, here 1 and then the array.
    w.WriteBeginObject().WriteName(u"a").WriteInteger(1).WriteName(u"b").WriteBeginArray();
    w.WriteBoolean(true).WriteEndArray().WriteEndObject().Close();
}

} // namespace

TEST(RurJSONWriter, WritesCompactAndIndentedText)
{
    EXPECT_EQ(Write(ExampleCalls), "{\"a\":1,\"b\":[true]}");
    // A positive indent puts each item on its own line, ends lines with CR LF and adds a space
    // after the colon. The depth multiplies the indent: true lies two levels down, so it gets 2 *
    // 2 = 4 spaces. Empty objects and arrays stay closed on one line, as the next two checks show.
    EXPECT_EQ(Write(ExampleCalls, 2), "{\r\n  \"a\": 1,\r\n  \"b\": [\r\n    true\r\n  ]\r\n}");
    EXPECT_EQ(Write([](Writer& w) { w.WriteBeginObject().WriteName(u"e").WriteBeginObject().WriteEndObject().WriteEndObject(); }, 4),
              "{\r\n    \"e\": {}\r\n}");
    EXPECT_EQ(Write([](Writer& w) { w.WriteBeginArray().WriteBeginArray().WriteEndArray().WriteEndArray(); }, 1),
              "[\r\n []\r\n]");
}

TEST(RurJSONWriter, EscapesToPureAsciiUnlessRaw)
{
    EXPECT_EQ(Write([](Writer& w) { w.WriteBeginArray().WriteString(u"\"\u00E9\\/\n\u0001\u062A").WriteEndArray(); }),
              "[\"\\u0022\\u00E9\\u005C/\\u000A\\u0001\\u062A\"]");
    // No control character is written raw: JSON allows none inside a string.
    EXPECT_EQ(Write([](Writer& w) { w.WriteBeginArray().WriteString(String(u"\0\u001F\u007F", 3)).WriteEndArray(); }),
              "[\"\\u0000\\u001F\x7F\"]");
    EXPECT_EQ(Write([](Writer& w) { w.WriteBeginObject().WriteName(u"\u00E9").WriteNull().WriteEndObject(); }),
              "{\"\\u00E9\":null}");
    // Raw text is converted to the code page and nothing is escaped, so the quote goes out as it
    // is. U+062A has no byte in the code page and turns into a question mark.
    EXPECT_EQ(Write([](Writer& w) { w.WriteBeginArray().WriteRawString(u"a\"\u00E9\u062A").WriteEndArray(); }),
              "[\"a\"\xE9?\"]");
}

TEST(RurJSONWriter, WritesNumbers)
{
    EXPECT_EQ(Write([](Writer& w) {
                  w.WriteBeginArray().WriteInteger(INT64_MIN).WriteInteger(0).WriteDouble(2.5);
                  w.WriteDouble(-1e-20).WriteDouble(0.1).WriteEndArray();
              }),
              "[-9223372036854775808,0,2.5,-1E-20,0.1]");
}

TEST(RurJSONWriter, WritesTheLargestDoublesAsTextThatReadsBack)
{
    // At 15 digits these round up to a text beyond the double's range.
    const double largest = std::numeric_limits<double>::max();
    // The largest double, 1.7976931348623157e308, becomes 1.79769313486232E308 at 15 digits, which
    // is above the maximum and could not be read back, so such values need more digits. The check
    // after the loop has a value that still fits at 15 digits and keeps the short form.
    for (double value : {largest, -largest, std::nextafter(largest, 0.0)}) {
        TMemoryStream stream;
        {
            Writer writer(stream);
            writer.WriteBeginArray().WriteDouble(value).WriteEndArray();
        }
        stream.SetPosition(0);
        TRurJSONReader reader(stream);
        reader.ReadBeginArray();
        EXPECT_EQ(reader.ReadDouble(), value) << Written(stream);
    }
    EXPECT_EQ(Write([](Writer& w) { w.WriteBeginArray().WriteDouble(1.79769313486231e308).WriteEndArray(); }),
              "[1.79769313486231E308]");
}

TEST(RurJSONWriter, WritesAPointWhateverTheLocaleSays)
{
    const Char separator = FormatSettings.DecimalSeparator;
    for (Char localeSeparator : {u',', u'\u066B'}) { // a comma, and the Arabic decimal separator
        FormatSettings.DecimalSeparator = localeSeparator;
        const std::string text = Write([](Writer& w) { w.WriteBeginArray().WriteDouble(2.5).WriteDouble(-1.5e-20).WriteEndArray(); });
        // Restored before the comparison, so the changed separator lasts only as long as the
        // writing.
        FormatSettings.DecimalSeparator = separator;
        EXPECT_EQ(text, "[2.5,-1.5E-20]");
    }
}

TEST(RurJSONWriter, RefusesNonFiniteDoublesWithoutWriting)
{
    for (double value : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        // The refused value must leave no trace, not even a comma: the 1 written next is still the
        // first element, giving [1].
        const std::string text = Write([&](Writer& w) {
            w.WriteBeginArray();
            EXPECT_THROW(w.WriteDouble(value), EConvertError);
            w.WriteInteger(1).WriteEndArray();
        });
        EXPECT_EQ(text, "[1]");
    }
}

TEST(RurJSONWriter, RefusesMisuseWithItsOwnExceptions)
{
    // A null message means that only the exception type is checked; what labels the case in a
    // failure.
    struct Case { const char* what; std::function<void(Writer&)> calls; std::type_index error; const char* message; };
    // Several cases follow the offending call with another one, such as WriteName in an array and
    // then WriteNull. They pass whichever call of the chain raises.
    const Case cases[] = {
        {"string as root", [](Writer& w) { w.WriteString(u"x"); }, typeid(Writer::EObjectOrArrayExpected),
         "Object or array expected as top-level value"},
        {"number as root", [](Writer& w) { w.WriteInteger(1); }, typeid(Writer::EObjectOrArrayExpected), nullptr},
        {"null as root", [](Writer& w) { w.WriteNull(); }, typeid(Writer::EObjectOrArrayExpected), nullptr},
        {"second root", [](Writer& w) { w.WriteBeginObject().WriteEndObject().WriteBeginObject(); },
         typeid(Writer::EMultipleRootNotAllowed), "Multiple root values not allowed"},
        {"value without name", [](Writer& w) { w.WriteBeginObject().WriteBoolean(true); },
         typeid(Writer::EInvalidNesting), "Invalid nesting. Not all arrays/objects were properly closed."},
        {"name in array", [](Writer& w) { w.WriteBeginArray().WriteName(u"a").WriteNull(); },
         typeid(Writer::ECannotWriteName), "Cannot write name in current Json scope"},
        {"name at root", [](Writer& w) { w.WriteName(u"a").WriteBeginObject(); }, typeid(Writer::ECannotWriteName), nullptr},
        {"end array in object", [](Writer& w) { w.WriteBeginObject().WriteEndArray(); }, typeid(Writer::EInvalidNesting), nullptr},
        {"end object in array", [](Writer& w) { w.WriteBeginArray().WriteEndObject(); }, typeid(Writer::EInvalidNesting), nullptr},
        {"end of nothing", [](Writer& w) { w.WriteEndArray(); }, typeid(Writer::EInvalidNesting), nullptr},
        {"name then end", [](Writer& w) { w.WriteBeginObject().WriteName(u"a").WriteEndObject(); },
         typeid(Writer::EMissingValue), "Json value missing"},
        {"two names", [](Writer& w) { w.WriteBeginObject().WriteName(u"a").WriteName(u"b"); }, typeid(Writer::EMissingValue), nullptr},
        {"empty name", [](Writer& w) { w.WriteBeginObject().WriteName(u""); }, typeid(Writer::EEmptyName),
         "Cannot write empty name"},
        {"close empty", [](Writer& w) { w.Close(); }, typeid(Writer::EInvalidNesting), nullptr},
        {"close open array", [](Writer& w) { w.WriteBeginArray().Close(); }, typeid(Writer::EInvalidNesting), nullptr},
        {"256 levels",
         [](Writer& w) {
             for (int level = 0; level < 256; ++level)
                 w.WriteBeginArray();
         },
         typeid(Writer::ETooManyDepthLevels), "Maximum level of nested structured reached."},
    };
    for (const auto& c : cases) {
        // Each case gets its own stream and writer. Both live outside the try block, so the writer
        // is destroyed, with its document unfinished, only after the exception has been checked.
        TMemoryStream stream;
        Writer writer(stream);
        try {
            c.calls(writer);
            ADD_FAILURE() << "accepted: " << c.what;
        } catch (const Exception& e) {
            EXPECT_EQ(std::type_index(typeid(e)), c.error) << c.what;
            if (c.message) {
                EXPECT_STREQ(e.what(), c.message) << c.what;
            }
        }
    }
    // The counterpart of the 256-level case: 255 levels can be opened, closed again and finished
    // with Close.
    EXPECT_NO_THROW(Write([](Writer& w) {
        for (int level = 0; level < 255; ++level)
            w.WriteBeginArray();
        for (int level = 0; level < 255; ++level)
            w.WriteEndArray();
        w.Close();
    }));
}

TEST(RurJSONWriter, DeliversTheTextOnlyWhenDestroyedEvenAfterAnError)
{
    TMemoryStream stream;
    // Existing content shows that the writer adds its text at the stream's position and does not
    // replace what is there.
    stream.WriteBuffer("xy", 2);
    {
        Writer writer(stream);
        writer.WriteBeginArray().WriteInteger(5);
        EXPECT_EQ(Written(stream), "xy");
        // The failed name adds nothing, so the destructor delivers just the [5 from before the
        // error, without a comma and without closing the array.
        EXPECT_THROW(writer.WriteName(u"a").WriteNull(), Writer::ECannotWriteName);
    }
    EXPECT_EQ(Written(stream), "xy[5");
}

namespace {

// A target whose disk is full: it takes nothing.
class TFullStream : public TStream {
public:
    Int64 Read(void*, Int64) override { return 0; }
    // Reporting zero bytes taken is what makes the delivery fail: the two characters of [] are
    // never accepted, and Close raises EWriteError.
    Int64 Write(const void*, Int64) override { return 0; }
    Int64 Seek(Int64, TSeekOrigin) override { return 0; }
};

} // namespace

// Close hands the finished text over at once, and once: a target that refuses it raises there, where
// the caller hears of it, rather than unheard in the destructor.
TEST(RurJSONWriter, CloseHandsTheTextOverAndReportsATargetThatRefusesIt)
{
    TMemoryStream stream;
    {
        Writer writer(stream);
        ExampleCalls(writer);
        // The writer still exists here, so the text can only have come from Close. The same check
        // after the block shows that the destructor does not deliver it a second time.
        EXPECT_EQ(Written(stream), R"({"a":1,"b":[true]})");
    }
    EXPECT_EQ(Written(stream), R"({"a":1,"b":[true]})");

    // Declared before the writer, so it is destroyed after it and is still there when the writer's
    // destructor runs.
    TFullStream full;
    Writer writer(full);
    writer.WriteBeginArray().WriteEndArray();
    EXPECT_THROW(writer.Close(), EWriteError);
}
