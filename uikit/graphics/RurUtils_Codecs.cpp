// TRurUtils: Base64, hexadecimal and URL codecs.
#include "RurUtils.h"

#include <algorithm>

#include "RurJSONEscape.h"

namespace {

// The position of a character is its six-bit value, so Base64Value must return the same numbers
// when decoding.
const char Base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const char UpperHexDigits[] = "0123456789ABCDEF";

// Gives -1 for anything outside the standard alphabet, including "=" and the URL-safe "-" and "_",
// which Decode64ToBytes therefore translates beforehand.
int Base64Value(Char c)
{
    if (c >= u'A' && c <= u'Z')
        return c - u'A';
    if (c >= u'a' && c <= u'z')
        return c - u'a' + 26;
    if (c >= u'0' && c <= u'9')
        return c - u'0' + 52;
    if (c == u'+')
        return 62;
    if (c == u'/')
        return 63;
    return -1;
}

// Standard alphabet, "=" padding, no line breaks.
String EncodeBase64(const TBytes& bytes)
{
    String out;
    // Every started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes form one 24-bit number, read out six bits at a time from the top: 4D 61 6E
        // gives 19, 22, 5, 46, which is "TWFu".
        const unsigned group = unsigned(bytes[i]) << 16 | unsigned(bytes[i + 1]) << 8 | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6)
            out += Char(Base64Alphabet[(group >> shift) & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes are left over; the absent ones count as zero bits and "=" fills the
        // group to four characters. The single byte 4D gives 19 and 16, so "TQ==".
        const unsigned group = unsigned(bytes[i]) << 16 | (rest == 2 ? unsigned(bytes[i + 1]) << 8 : 0u);
        out += Char(Base64Alphabet[(group >> 18) & 63]);
        out += Char(Base64Alphabet[(group >> 12) & 63]);
        out += rest == 2 ? Char(Base64Alphabet[(group >> 6) & 63]) : u'=';
        out += u'=';
    }
    return out;
}

TBytes ReadWholeStream(TStream& stream)
{
    stream.SetPosition(0);
    TBytes bytes(std::size_t(stream.Size()));
    // Shrinks the buffer to the count really read, so a short read leaves no zero bytes at the end
    // to be encoded.
    bytes.resize(std::size_t(stream.Read(bytes.data(), Int64(bytes.size()))));
    return bytes;
}

void WriteBytes(TStream& stream, const TBytes& bytes)
{
    stream.WriteBuffer(bytes.data(), Int64(bytes.size()));
}

struct ImageSignature {
    const Char* Type;
    // How many bytes of Lead are compared; the rest of the array is zero filler and must not take
    // part.
    std::size_t Length;
    Byte Lead[4];
};

const ImageSignature ImageSignatures[] = {
    {u".gif", 3, {0x47, 0x49, 0x46}},        {u".bmp", 2, {0x42, 0x4D}},
    {u".png", 4, {0x89, 0x50, 0x4E, 0x47}},  {u".tiff", 3, {0x49, 0x49, 0x2A}},
    {u".tiff", 3, {0x4D, 0x4D, 0x2A}},       {u".jpg", 4, {0xFF, 0xD8, 0xFF, 0xE0}},
    {u".jpg", 4, {0xFF, 0xD8, 0xFF, 0xE1}},  {u".jpg", 4, {0xFF, 0xD8, 0xFF, 0xDB}},
    {u".unknown", 4, {0x00, 0x00, 0x01, 0x00}}, {u".empty", 4, {0x00, 0x00, 0x00, 0x00}},
    // A JPEG may open with any segment: a comment, a colour profile, an editor's own.
    {u".jpg", 3, {0xFF, 0xD8, 0xFF}},
};

} // namespace

String TRurUtils::SaveStreamToBase64(TStream& AStream, bool AURL)
{
    String text = EncodeBase64(ReadWholeStream(AStream));
    if (!AURL)
        return text;
    // The URL form drops the padding and swaps the two characters that have a meaning in URLs: the
    // bytes FB FF give "+/8=" and then "-_8".
    String urlSafe;
    urlSafe.reserve(text.size());
    for (Char c : text)
        if (c != u'=')
            urlSafe += c == u'+' ? u'-' : c == u'/' ? u'_' : c;
    return urlSafe;
}

void TRurUtils::LoadStreamFromBase64(const String& ABase64, TStream& AStream, bool AURL)
{
    WriteBytes(AStream, Decode64ToBytes(ABase64, AURL));
}

String TRurUtils::SaveStreamToHexStr(TStream& AStream)
{
    const TBytes bytes = ReadWholeStream(AStream);
    String text;
    text.reserve(bytes.size() * 2);
    for (Byte b : bytes) {
        text += Char(UpperHexDigits[b >> 4]);
        text += Char(UpperHexDigits[b & 15]);
    }
    return text;
}

void TRurUtils::LoadStreamFromHexStr(const String& AHexStr, TStream& AStream)
{
    // Decoding finishes before anything is written, so an invalid digit pair throws while the
    // stream is still untouched.
    WriteBytes(AStream, HexStrToBytes(AHexStr));
}

String TRurUtils::GetImageType(TStream& AData, bool AResetPosition)
{
    const Int64 position = AData.Position();
    if (AResetPosition)
        AData.SetPosition(0);
    Byte lead[4];
    const Int64 count = AData.Read(lead, sizeof lead);
    // Restored before the length test, so the early return for fewer than four bytes keeps the
    // position too.
    AData.SetPosition(position);
    if (count != Int64(sizeof lead))
        return String();
    for (const ImageSignature& signature : ImageSignatures)
        if (std::equal(signature.Lead, signature.Lead + signature.Length, lead))
            return signature.Type;
    return String();
}

TBytes TRurUtils::Decode64ToBytes(const String& AValue, bool AURL)
{
    String text = AValue;
    if (AURL) {
        while (text.size() % 4 != 0)
            text += u'=';
        for (Char& c : text)
            c = c == u'-' ? u'+' : c == u'_' ? u'/' : c;
    }
    // Characters outside the alphabet (line breaks, for instance) are passed over; padding ends the data.
    TBytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    // Bits collect at the low end of group, and bits counts those not yet written out. "TWFu"
    // reaches 12 bits after "W", writes 4D and keeps 4; "F" makes 10, writes 61 and keeps 2; "u"
    // makes 8 and writes 6E.
    unsigned group = 0;
    int bits = 0;
    for (Char c : text) {
        if (c == u'=')
            break;
        const int value = Base64Value(c);
        if (value < 0)
            continue;
        group = (group << 6 | unsigned(value)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // The cast to Byte cuts off higher bits that were already written. Fewer than 8 bits
            // left at the end are dropped, as with the 4 filler bits of "TQ==".
            bytes.push_back(Byte(group >> bits));
        }
    }
    return bytes;
}

TBytes TRurUtils::HexStrToBytes(const String& AValue)
{
    // A lone last digit has no partner and is not decoded.
    TBytes bytes(AValue.size() / 2);
    // Two digits make one byte: "4D6" gives the single byte 4D. A pair with a non-digit throws
    // with that pair in the message, and no partial result is returned.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = HexDigitValue(AValue[2 * i]);
        const int low = HexDigitValue(AValue[2 * i + 1]);
        if (high < 0 || low < 0)
            throw EConvertError(u"'$" + AValue.substr(2 * i, 2) + u"' is not a valid integer value");
        bytes[i] = Byte(high << 4 | low);
    }
    return bytes;
}

String TRurUtils::URLEncode(const String& AURL)
{
    String out;
    // Works on UTF-8 bytes, so one character can become several escapes: "é" gives "%C3%A9".
    // Separators such as "/" and ":" are escaped as well, which suits a single part of a URL
    // rather than a complete one.
    for (char c : ToUtf8(AURL)) {
        const unsigned char b = static_cast<unsigned char>(c);
        const bool plain = (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
                           b == '-' || b == '.' || b == '_';
        if (plain) {
            out += Char(b);
        } else {
            out += u'%';
            out += Char(UpperHexDigits[b >> 4]);
            out += Char(UpperHexDigits[b & 15]);
        }
    }
    return out;
}

String TRurUtils::URLDecode(const String& AURL)
{
    // Accepts uppercase hexadecimal digits only, as URLEncode writes them: "%2F" gives "/", while
    // "%2f" counts as an invalid pair.
    auto upperHexValue = [](Char c) { return c >= u'a' && c <= u'f' ? -1 : HexDigitValue(c); };
    std::string bytes;
    std::size_t i = 0;
    while (i < AURL.size()) {
        if (AURL[i] != u'%') {
            bytes += char(AURL[i] & 0xFF);
            ++i;
            continue;
        }
        // A "%" takes the next two characters; an invalid or short pair yields nothing.
        if (i + 2 < AURL.size()) {
            const int high = upperHexValue(AURL[i + 1]);
            const int low = upperHexValue(AURL[i + 2]);
            if (high >= 0 && low >= 0)
                bytes += char(high << 4 | low);
        }
        // Skips the escape whether or not it was valid, so "%zzA" gives "A"; a short pair at the
        // end moves past the end and stops the loop.
        i += 3;
    }
    // The bytes are converted together at the end because one character may span several escapes.
    // Trim also removes spaces at the ends that were escaped, so encoding and decoding " a" gives
    // "a".
    return Trim(FromUtf8(bytes));
}
