#include "RurJSONWriter.h"

#include <charconv>
#include <cmath>
#include <new>
#include <utility>

#include "FloatDecimal.h"
#include "RurJSONAnsi.h"
#include "RurJSONEscape.h"

namespace {

// True for a number text (ASCII, with a point) whose magnitude exceeds the largest double.
bool BeyondDoubleRange(const String& ANumber)
{
    const std::string ascii(ANumber.begin(), ANumber.end());
    double value;
    const std::from_chars_result read = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // Out of range is also what a text below the smallest double answers; those keep their digits.
    return read.ec == std::errc::result_out_of_range && ascii.find("E-") == std::string::npos;
}

} // namespace

TRurJSONStreamWriter::~TRurJSONStreamWriter()
{
    try {
        Flush();
    } catch (const Exception&) {
        // A destructor cannot raise; a target that refuses the text is left as it refused it.
    }
}

void TRurJSONStreamWriter::Flush()
{
    const std::size_t size = std::exchange(FSize, 0);
    if (size > 0)
        FStream.WriteBuffer(FText.get(), Int64(size));
}

void TRurJSONStreamWriter::Write(const String& Value)
{
    std::string bytes;
    RurJSONAppendAnsi(bytes, Value);
    Append(bytes);
}

char* TRurJSONStreamWriter::Grow(std::size_t ACount)
{
    // Doubling keeps the moves few; a request beyond the size type is refused like any other.
    const std::size_t needed = FSize + ACount;
    if (needed < FSize)
        throw std::bad_alloc();
    const std::size_t capacity = std::max({needed, 2 * FCapacity, std::size_t(4096)});
    char* const grown = static_cast<char*>(std::realloc(FText.get(), capacity));
    if (!grown)
        throw std::bad_alloc();
    static_cast<void>(FText.release()); // realloc has freed or kept it
    FText.reset(grown);
    FCapacity = capacity;
    return grown + FSize;
}

void TRurJSONWriter::SetIndentLength(int Value)
{
    FIndent.assign(Value > 0 ? std::size_t(Value) : 0, ' ');
    FSeparator = Value > 0 ? ": " : ":";
}

void TRurJSONWriter::NewLine()
{
    if (FIndent.empty())
        return;
    FWriter.Append("\r\n");
    for (int level = 1; level < FStackSize; ++level)
        FWriter.Append(FIndent);
}

void TRurJSONWriter::WriteDeferredName()
{
    if (FDeferredName.empty())
        return;
    if (Top() == jscNonEmptyObject)
        FWriter.Append(',');
    else if (Top() != jscEmptyObject)
        throw ECannotWriteName();
    NewLine();
    Top() = jscDanglingName;
    WriteQuoted(FDeferredName);
    FDeferredName.clear();
}

void TRurJSONWriter::BeforeValue(bool ARootAllowed)
{
    switch (Top()) {
    case jscEmptyDocument:
        if (!ARootAllowed)
            throw EObjectOrArrayExpected();
        Top() = jscNonEmptyDocument;
        break;
    case jscEmptyArray:
        Top() = jscNonEmptyArray;
        NewLine();
        break;
    case jscNonEmptyArray:
        FWriter.Append(',');
        NewLine();
        break;
    case jscDanglingName:
        FWriter.Append(FSeparator);
        Top() = jscNonEmptyObject;
        break;
    case jscNonEmptyDocument:
        throw EMultipleRootNotAllowed();
    case jscEmptyObject:
    case jscNonEmptyObject:
        throw EInvalidNesting(); // a value without a name
    }
}

TRurJSONWriter& TRurJSONWriter::WriteBegin(TRurJSONScope AScope, char ABracket)
{
    WriteDeferredName();
    BeforeValue(true);
    if (FStackSize == MaxScopes)
        throw ETooManyDepthLevels();
    FStack[FStackSize++] = AScope;
    FWriter.Append(ABracket);
    return *this;
}

TRurJSONWriter& TRurJSONWriter::WriteEnd(TRurJSONScope AEmpty, TRurJSONScope ANonEmpty, char ABracket)
{
    const TRurJSONScope closing = Top();
    if (closing != AEmpty && closing != ANonEmpty)
        throw EInvalidNesting();
    if (!FDeferredName.empty())
        throw EMissingValue();
    --FStackSize;
    if (closing == ANonEmpty)
        NewLine();
    FWriter.Append(ABracket);
    return *this;
}

// EEmptyJson is never raised here: the document scope is never popped, so the stack is never empty.
TRurJSONWriter& TRurJSONWriter::WriteName(const String& Name)
{
    if (Name.empty())
        throw EEmptyName();
    if (!FDeferredName.empty())
        throw EMissingValue();
    FDeferredName = Name;
    return *this;
}

void TRurJSONWriter::BeginScalar()
{
    WriteDeferredName();
    BeforeValue(false);
}

TRurJSONWriter& TRurJSONWriter::WriteString(const String& Value)
{
    BeginScalar();
    WriteQuoted(Value);
    return *this;
}

void TRurJSONWriter::WriteQuoted(const String& AText)
{
    // Escaped a block at a time, each with room for its longest form: one pass over the text, and no
    // reservation six times the size of a long text.
    constexpr std::size_t block = 1024;
    FWriter.Append('"');
    for (std::size_t done = 0; done < AText.size(); done += block) {
        const std::size_t count = std::min(block, AText.size() - done);
        char* const target = FWriter.Reserve(count * RurJSONEscape::EscapeLength);
        FWriter.Commit(RurJSONEscape::EscapeInto(target, AText.data() + done, count));
    }
    FWriter.Append('"');
}

TRurJSONWriter& TRurJSONWriter::WriteRawString(const String& Value)
{
    BeginScalar();
    FWriter.Append('"');
    FWriter.Write(Value);
    FWriter.Append('"');
    return *this;
}

TRurJSONWriter& TRurJSONWriter::WriteLiteral(std::string_view AText)
{
    BeginScalar();
    FWriter.Append(AText);
    return *this;
}

TRurJSONWriter& TRurJSONWriter::WriteBoolean(bool Value)
{
    return WriteLiteral(Value ? "true" : "false");
}

TRurJSONWriter& TRurJSONWriter::WriteNull()
{
    return WriteLiteral("null");
}

TRurJSONWriter& TRurJSONWriter::WriteInteger(Int64 Value)
{
    char digits[24];
    const char* const end = std::to_chars(digits, digits + sizeof digits, Value).ptr;
    return WriteLiteral(std::string_view(digits, std::size_t(end - digits)));
}

TRurJSONWriter& TRurJSONWriter::WriteDouble(double Value)
{
    // The general float format would give words that no reader accepts back.
    if (!std::isfinite(Value))
        throw EConvertError(u"Json cannot hold a value that is not a finite number");
    BeginScalar();
    // JSON has one decimal separator, whatever the process's locale uses. The text is ASCII
    // (digits, sign, point, exponent), so it needs no code page.
    String text = FloatDecimal::GeneralText(FloatDecimal::Significant(Value, 15), 15, u'.');
    // The largest doubles round up, at 15 digits, beyond the double's range, where no reader takes
    // them back: those get the 17 digits that read back as the value itself.
    if (BeyondDoubleRange(text))
        text = FloatDecimal::GeneralText(FloatDecimal::Significant(Value, 17), 17, u'.');
    FWriter.Commit(std::copy(text.begin(), text.end(), FWriter.Reserve(text.size())));
    return *this;
}

void TRurJSONWriter::Close()
{
    if (FStackSize > 1 || Top() != jscNonEmptyDocument)
        throw EInvalidNesting();
    FClosed = true;
    FWriter.Flush();
}
