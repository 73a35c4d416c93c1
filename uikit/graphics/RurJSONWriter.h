#pragma once
// Writes JSON as a sequence of calls, checks that they form one well-nested document, and optionally
// indents. The text is pure ASCII except for raw strings, and reaches the target stream when Close
// finishes the document, or else when the writer is destroyed.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "RurJSONReader.h"
#include "Streams.h"
#include "SysUtils.h"

// Collects the text and hands it to the target stream, at its position then, on Flush or when
// destroyed.
class TRurJSONStreamWriter : public TObject, public TRurJSONObject<TRurJSONStreamWriter> {
    TAVIN_CLASS(TRurJSONStreamWriter, TObject)
public:
    explicit TRurJSONStreamWriter(TStream& AStream) : FStream(AStream) {}
    // Hands over what Flush did not; a destructor cannot raise, so a target that refuses the text
    // then is not reported: callers that must know Flush first.
    ~TRurJSONStreamWriter() override;
    TRurJSONStreamWriter(const TRurJSONStreamWriter&) = delete;
    TRurJSONStreamWriter& operator=(const TRurJSONStreamWriter&) = delete;

    // Stored through the ANSI code page (Latin-1 where there is none).
    void Write(const String& Value);
    // Hands the text collected so far to the target stream, raising the stream's write error; the
    // text is then gone from the writer either way, so it is never written twice.
    void Flush();

private:
    friend class TRurJSONWriter; // writes its ASCII text straight into the buffer

    struct TFree {
        void operator()(char* AText) const { std::free(AText); }
    };

    // Room for ACount more bytes at the end of the text; Commit then says where the writing ended.
    char* Reserve(std::size_t ACount) { return FCapacity - FSize >= ACount ? FText.get() + FSize : Grow(ACount); }
    void Commit(const char* AEnd) { FSize = std::size_t(AEnd - FText.get()); }
    void Append(char AChar)
    {
        *Reserve(1) = AChar;
        ++FSize;
    }
    void Append(std::string_view AText) { Commit(std::copy(AText.begin(), AText.end(), Reserve(AText.size()))); }
    char* Grow(std::size_t ACount);

    TStream& FStream;
    // Grown with realloc, which can move a large block without copying it and leaves the new room
    // uncleared.
    std::unique_ptr<char[], TFree> FText;
    std::size_t FSize = 0;
    std::size_t FCapacity = 0;
};

class TRurJSONWriter : public TObject, public TRurJSONObject<TRurJSONWriter> {
    TAVIN_CLASS(TRurJSONWriter, TObject)
public:
    RUR_JSON_ERROR(ECannotWriteName, u"Cannot write name in current Json scope");
    RUR_JSON_ERROR(EMultipleRootNotAllowed, u"Multiple root values not allowed");
    RUR_JSON_ERROR(EObjectOrArrayExpected, u"Object or array expected as top-level value");
    RUR_JSON_ERROR(EInvalidNesting, u"Invalid nesting. Not all arrays/objects were properly closed.");
    RUR_JSON_ERROR(EMissingValue, u"Json value missing");
    RUR_JSON_ERROR(ETooManyDepthLevels, u"Maximum level of nested structured reached.");
    RUR_JSON_ERROR(EEmptyJson, u"Json is still empty. Cannot perform operation.");
    RUR_JSON_ERROR(EEmptyName, u"Cannot write empty name");

    explicit TRurJSONWriter(TStream& AStream) : FWriter(AStream) {}

    TRurJSONWriter& WriteBeginObject() { return WriteBegin(jscEmptyObject, '{'); }
    TRurJSONWriter& WriteEndObject() { return WriteEnd(jscEmptyObject, jscNonEmptyObject, '}'); }
    TRurJSONWriter& WriteBeginArray() { return WriteBegin(jscEmptyArray, '['); }
    TRurJSONWriter& WriteEndArray() { return WriteEnd(jscEmptyArray, jscNonEmptyArray, ']'); }
    TRurJSONWriter& WriteName(const String& Name);
    TRurJSONWriter& WriteString(const String& Value);
    // Written between quotes without escaping.
    TRurJSONWriter& WriteRawString(const String& Value);
    TRurJSONWriter& WriteBoolean(bool Value);
    TRurJSONWriter& WriteNull();
    // Not-a-number and the infinities have no JSON form and raise EConvertError.
    TRurJSONWriter& WriteDouble(double Value);
    TRurJSONWriter& WriteInteger(Int64 Value);
    // Checks that exactly one complete root value was written, then hands the text to the target
    // stream: the stream's write error (a full disk) reaches the caller here.
    void Close();

    int IndentLength() const { return int(FIndent.size()); }
    void SetIndentLength(int Value);

private:
    static constexpr int MaxScopes = 256;

    TRurJSONWriter& WriteBegin(TRurJSONScope AScope, char ABracket);
    TRurJSONWriter& WriteEnd(TRurJSONScope AEmpty, TRurJSONScope ANonEmpty, char ABracket);
    TRurJSONWriter& WriteLiteral(std::string_view AText);
    void BeginScalar();
    void WriteQuoted(const String& AText);
    void WriteDeferredName();
    void BeforeValue(bool ARootAllowed);
    void NewLine();
    TRurJSONScope& Top() { return FStack[FStackSize - 1]; }

    TRurJSONStreamWriter FWriter;
    TRurJSONScope FStack[MaxScopes] = {jscEmptyDocument};
    int FStackSize = 1;
    std::string FIndent;
    const char* FSeparator = ":";
    String FDeferredName;
    bool FClosed = false;
};
