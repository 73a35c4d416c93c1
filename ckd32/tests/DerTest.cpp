/*
 * Checks the DER encoder and reader against hand-written byte strings. The encoding tests cover
 * integers, lengths on both sides of the short-form limit, and object identifiers; the reading
 * tests feed damaged or non-minimal input and expect an empty result. Only the length test sends
 * encoder output back through the reader.
 */
#include "Der.h"
#include "PlainBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Der, UnsignedIntegersAreMinimalAndPositive)
{
    // An empty magnitude and an all-zero one both encode as a single zero byte. 0x80 gains a zero
    // in front, since its top bit would otherwise make the integer negative, while 00 00 01 00
    // drops to 01 00.
    struct Case { V magnitude; V encoded; };
    const Case cases[] = {
        {{}, {0x02, 0x01, 0x00}},
        {{0x00, 0x00}, {0x02, 0x01, 0x00}},
        {{0x7F}, {0x02, 0x01, 0x7F}},
        {{0x80}, {0x02, 0x02, 0x00, 0x80}},
        {{0x00, 0x00, 0x01, 0x00}, {0x02, 0x02, 0x01, 0x00}},
        {{0x01, 0x00, 0x01}, {0x02, 0x03, 0x01, 0x00, 0x01}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Plain(Der::EncodeUnsignedInteger(c.magnitude)), c.encoded);
}

TEST(Der, LengthsSwitchToLongFormAt128)
{
    // From 128 on, the first length byte is 0x80 plus the number of length bytes that follow:
    // 70000 is 0x011170, so 0x83 and then three bytes.
    struct Case { std::size_t size; V header; };
    const Case cases[] = {
        {127, {0x04, 0x7F}},
        {128, {0x04, 0x81, 0x80}},
        {255, {0x04, 0x81, 0xFF}},
        {256, {0x04, 0x82, 0x01, 0x00}},
        {70000, {0x04, 0x83, 0x01, 0x11, 0x70}},
    };
    for (const Case& c : cases) {
        Bytes encoded = Der::Encode(Der::OctetString, V(c.size, 0xAB));
        ASSERT_EQ(encoded.size(), c.header.size() + c.size);
        EXPECT_EQ(V(encoded.begin(), encoded.begin() + static_cast<std::ptrdiff_t>(c.header.size())), c.header);
        Der::Reader reader(encoded);
        auto content = reader.Read(Der::OctetString);
        ASSERT_TRUE(content);
        EXPECT_EQ(content->size(), c.size);
        EXPECT_TRUE(reader.AtEnd());
    }
}

TEST(Der, ObjectIdentifiers)
{
    // The first two arcs share one number, 40 * first + second: 2.5 gives 85 (0x55), and 2.999
    // gives 1079, which needs two base-128 digits, 8 and 55, written 0x88 0x37 with the top bit
    // marking continuation.
    struct Case { std::string dotted; V encoded; };
    const Case cases[] = {
        {"2.5.4.3", {0x06, 0x03, 0x55, 0x04, 0x03}},
        {"1.2.840.113549.1.1.11", {0x06, 0x09, 0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x01, 0x0B}},
        {"1.2.840.113549.1.9.1", {0x06, 0x09, 0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x09, 0x01}},
        {"0.39", {0x06, 0x01, 0x27}},
        {"2.999.3", {0x06, 0x03, 0x88, 0x37, 0x03}},
    };
    for (const Case& c : cases) {
        auto encoded = Der::EncodeObjectIdentifier(c.dotted);
        ASSERT_TRUE(encoded) << c.dotted;
        EXPECT_EQ(Plain(*encoded), c.encoded) << c.dotted;
    }
}

// Beyond syntax, the arcs have ranges: the first is at most 2, and the second at most 39 under 0
// or 1, so 1.40 fails although 2.999 is accepted. Leading zeros and numbers too large to hold are
// refused too.
TEST(Der, MalformedObjectIdentifiersAreRefused)
{
    for (const char* dotted : {"", "2", "2.", ".2.5", "2..5", "2.5.", "3.1", "1.40", "0.40", "2.05.4",
                               "2.5.a", "2.5.-4", "2.5.+4", "2.5.4 ", "2.5.99999999999999999999999"})
        EXPECT_FALSE(Der::EncodeObjectIdentifier(dotted)) << '"' << dotted << '"';
}

TEST(Der, ReaderRefusesWhatIsNotDer)
{
    const V cases[] = {
        {},                             // nothing
        {0x30},                         // no length
        {0x30, 0x03, 0x02, 0x01},       // content cut short
        {0x30, 0x80, 0x00, 0x00},       // indefinite length
        {0x30, 0x81, 0x05, 1, 2, 3, 4, 5}, // long form for a short length
        {0x30, 0x82, 0x00, 0x80},       // leading zero in the length
        {0x30, 0x85, 1, 0, 0, 0, 0},    // length wider than four bytes
        {0x31, 0x00},                   // another tag
    };
    for (const V& data : cases) {
        Der::Reader reader(data);
        EXPECT_FALSE(reader.Read(Der::Sequence)) << ::testing::PrintToString(data);
    }
}

// The sign byte is removed on reading, so 00 80 comes back as 80, but zero itself comes back as
// one zero byte, not as an empty magnitude.
TEST(Der, ReaderTakesOnlyMinimalNonNegativeIntegers)
{
    struct Case { V encoded; bool valid; V magnitude; };
    const Case cases[] = {
        {{0x02, 0x01, 0x00}, true, {0x00}},
        {{0x02, 0x02, 0x00, 0x80}, true, {0x80}},
        {{0x02, 0x01, 0x7F}, true, {0x7F}},
        {{0x02, 0x01, 0x80}, false, {}},       // negative
        {{0x02, 0x02, 0x00, 0x7F}, false, {}}, // needless zero
        {{0x02, 0x00}, false, {}},             // empty
    };
    for (const Case& c : cases) {
        Der::Reader reader(c.encoded);
        auto magnitude = reader.ReadUnsignedInteger();
        ASSERT_EQ(magnitude.has_value(), c.valid) << ::testing::PrintToString(c.encoded);
        if (c.valid) {
            EXPECT_EQ(V(magnitude->begin(), magnitude->end()), c.magnitude);
        }
    }
}

} // namespace
