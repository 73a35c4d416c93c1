/*
 * Serialises a component tree to a binary stream: a signature, then for a component its class
 * name, name, properties and children, with a list end after the properties and another after the
 * children. Property values are read through type tables, and a tag byte before a value tells how
 * it is encoded. The two root fields must be set first, since references and event handlers are
 * resolved against them. Names carry the prefix held in FPropPath, which nested objects extend and
 * collections reset. Output ends up in WriteBytes, which raises if the stream takes less than it
 * was given.
 */
#include <cstring>

#include "Streaming.h"

namespace {

// An empty string passes, so WriteString gives it the short form with length 0.
bool IsAscii(const String& s)
{
    for (Char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

// A property read first (a look or preset) is applied before the values written beside it, so a
// value left out as its default would come back as the preset's: a component whose preset is
// written gets its ordinal values (all a preset sets) written whole, defaults included. The
// writer doing so, for the properties of that one component and the objects nested in it.
thread_local const TWriter* WritingWhole = nullptr;

// Sets the thread's marker for one scope and puts the previous one back on exit, also when an
// exception unwinds. It stores a writer rather than a flag, so another writer run on the same
// thread meanwhile still leaves out defaults. A false argument clears the marker, so a component
// without a preset does not inherit whole writing from an enclosing one.
class TWholeValues {
public:
    TWholeValues(const TWriter* writer, bool whole) : FSaved(WritingWhole) { WritingWhole = whole ? writer : nullptr; }
    ~TWholeValues() { WritingWhole = FSaved; }
    TWholeValues(const TWholeValues&) = delete;
    TWholeValues& operator=(const TWholeValues&) = delete;

private:
    const TWriter* FSaved;
};

// True when at least one read-first enumeration would really reach the stream. The test must stay
// in step with the getter, stored and default checks of WriteProperties and WriteProperty,
// otherwise defaults are left out beside a written preset.
bool WritesPreset(TPersistent& instance)
{
    for (const TPropInfo* prop : instance.ClassType()->Table().DeclaredProperties())
        if (prop->ReadFirst && prop->Type.Kind == tkEnumeration && prop->HasGetter() && IsStoredProp(instance, *prop) &&
            (prop->Default == NoDefault || GetOrdProp(instance, *prop) != prop->Default))
            return true;
    return false;
}

} // namespace

void TWriter::WriteRootComponent(TComponent* root)
{
    // Set before any output: GetChildren is handed FRoot, while component references and handler
    // names are compared with FLookupRoot.
    FRoot = root;
    FLookupRoot = root;
    WriteSignature();
    WriteComponent(root);
}

void TWriter::WriteSignature()
{
    WriteBytes("TPF0", 4);
}

void TWriter::WriteComponent(TComponent* component)
{
    component->WriteState(*this);
}

void TWriter::WriteData(TComponent* instance)
{
    WriteStr(instance->ClassName());
    WriteStr(instance->Name());
    {
        // The scope closes before the children are written, so a child decides for itself whether
        // it needs whole values.
        const TWholeValues whole(this, WritesPreset(*instance));
        WriteProperties(instance);
    }
    WriteListEnd();
    instance->GetChildren([this](TComponent* child) { WriteComponent(child); }, FRoot);
    // Closes the list of children. A component with no children still gets both list ends, because
    // a reader has no count to go by.
    WriteListEnd();
}

void TWriter::WriteProperties(TPersistent* instance)
{
    for (const TPropInfo* prop : instance->ClassType()->Table().DeclaredProperties())
        if (prop->HasGetter() && IsStoredProp(*instance, *prop))
            WriteProperty(instance, *prop);
    // Comes after the declared properties, while FPropPath still holds this object's prefix, so
    // custom properties are named under the same path.
    instance->DefineProperties(*this);
}

// A name is written only once a value is certain to follow, because a name alone would make a
// reader take the next bytes as its value. Kinds not handled here leave nothing in the stream.
void TWriter::WriteProperty(TPersistent* instance, const TPropInfo& prop)
{
    const TTypeInfo& type = prop.Type;
    switch (type.Kind) {
    case tkInteger: case tkChar: case tkWChar: case tkEnumeration: case tkSet: {
        Int64 value = GetOrdProp(*instance, prop);
        // With Default 0, a value of 0 is skipped unless this writer is writing whole values. A
        // property marked NoDefault is written whatever its value.
        if (prop.Default != NoDefault && value == prop.Default && WritingWhole != this)
            return;
        WritePropName(prop.Name);
        String ident;
        // Booleans are enumerations too, so they must be picked out before the general enumeration
        // branch.
        if (type.Kind == tkEnumeration && type.IsBoolean())
            WriteBoolean(value != 0);
        else if (type.Kind == tkEnumeration)
            WriteIdent(GetEnumName(type, value));
        else if (type.Kind == tkSet)
            WriteSet(*type.Enum, value);
        else if (type.Kind == tkInteger && IntToIdent(type.Name, value, ident))
            WriteIdent(ident);
        else if (type.Kind == tkInteger)
            WriteInteger(value);
        else
            WriteString(String(1, static_cast<Char>(value)));
        return;
    }
    case tkInt64: {
        Int64 value = GetInt64Prop(*instance, prop);
        // No declared default is consulted for 64-bit, float and string properties: zero or empty
        // is left out, even while whole values are being written.
        if (value != 0) {
            WritePropName(prop.Name);
            WriteInteger(value);
        }
        return;
    }
    case tkFloat: {
        double value = GetFloatProp(*instance, prop);
        // Negative zero compares equal to 0 and is left out as well; a NaN compares unequal and is
        // written.
        if (value == 0)
            return;
        WritePropName(prop.Name);
        if (type.FloatType == ftSingle)
            WriteSingle(static_cast<float>(value));
        else if (type.Name == u"TDateTime" || type.Name == u"TDate" || type.Name == u"TTime")
            WriteDate(value);
        else
            WriteFloat(value);
        return;
    }
    case tkUString: {
        String value = GetStrProp(*instance, prop);
        if (!value.empty()) {
            WritePropName(prop.Name);
            WriteString(value);
        }
        return;
    }
    case tkMethod: {
        // Only handlers that are published methods of the root can be named.
        TMethod method = GetMethodProp(*instance, prop);
        if (method && method.Data == FLookupRoot) {
            String name = FLookupRoot->MethodName(method.Code);
            // A handler whose code has no published name is left out without an error.
            if (!name.empty()) {
                WritePropName(prop.Name);
                WriteIdent(name);
            }
        }
        return;
    }
    case tkClass:
        WriteObjectProperty(prop, GetObjectProp(*instance, prop));
        return;
    default:
        return;
    }
}

void TWriter::WriteObjectProperty(const TPropInfo& prop, TObject* value)
{
    if (!value)
        return;
    // The order of the casts matters: components and collections are persistent objects too, and
    // testing for those last keeps a component from being written inline instead of by reference.
    if (auto* component = dynamic_cast<TComponent*>(value)) {
        String reference = ComponentReference(component);
        if (!reference.empty()) {
            WritePropName(prop.Name);
            WriteIdent(reference);
        }
    } else if (auto* collection = dynamic_cast<TCollection*>(value)) {
        if (collection->Count() == 0)
            return;
        WritePropName(prop.Name);
        WriteCollection(collection);
    } else if (auto* persistent = dynamic_cast<TPersistent*>(value)) {
        // A nested object: its properties under the property's name ("Font.Style").
        String saved = FPropPath;
        FPropPath += prop.Name + u".";
        // The object gets no entry of its own. If its properties are all left out, nothing in the
        // stream shows that it was there.
        WriteProperties(persistent);
        FPropPath = saved;
    }
}

// Gives the name by which a reader can find the component: the bare name if the root owns it,
// "Owner" for the root itself, otherwise owner and name, as in "Data.Table". An empty result makes
// the caller omit the property.
String TWriter::ComponentReference(TComponent* component) const
{
    if (component->Owner() == FLookupRoot)
        return component->Name();
    if (component == FLookupRoot)
        return u"Owner";
    if (component->Owner() && !component->Owner()->Name().empty() && !component->Name().empty())
        return component->Owner()->Name() + u"." + component->Name();
    return String();
}

void TWriter::WriteCollection(TCollection* collection)
{
    WriteValue(vaCollection);
    String saved = FPropPath;
    // Names inside an item are relative to that item. Without clearing, a collection under "Font."
    // would put that prefix on the properties of its items.
    FPropPath.clear();
    for (int i = 0; i < collection->Count(); ++i) {
        WriteListBegin();
        WriteProperties(collection->Items(i));
        WriteListEnd();
    }
    FPropPath = saved;
    WriteListEnd();
}

// Only the writing half is used here. The callback must write a complete value, as the name is
// already in the stream when it runs.
void TWriter::DefineProperty(const String& name, const TReaderProc&, const TWriterProc& write, bool hasData)
{
    if (hasData && write) {
        WritePropName(name);
        write(*this);
    }
}

void TWriter::DefineBinaryProperty(const String& name, const TStreamProc&, const TStreamProc& write, bool hasData)
{
    if (!hasData || !write)
        return;
    WritePropName(name);
    // The length precedes the data but is known only after the callback has finished, so the data
    // is collected in memory first.
    TMemoryStream data;
    write(data);
    if (data.Size() > INT32_MAX)
        throw EWriteError(u"Binary property " + name + u" is too large");
    WriteValue(vaBinary);
    std::int32_t size = static_cast<std::int32_t>(data.Size());
    WriteBytes(&size, 4);
    WriteBytes(data.Memory(), static_cast<size_t>(size));
}

void TWriter::WritePropName(const String& name)
{
    WriteStr(FPropPath + name);
}

// Picks the narrowest form that holds the value: 127 takes a tag and one byte, 128 a tag and two,
// 40000 a tag and four.
void TWriter::WriteInteger(Int64 value)
{
    if (value >= INT8_MIN && value <= INT8_MAX) {
        WriteValue(vaInt8);
        std::int8_t v = static_cast<std::int8_t>(value);
        WriteBytes(&v, 1);
    } else if (value >= INT16_MIN && value <= INT16_MAX) {
        WriteValue(vaInt16);
        std::int16_t v = static_cast<std::int16_t>(value);
        WriteBytes(&v, 2);
    } else if (value >= INT32_MIN && value <= INT32_MAX) {
        WriteValue(vaInt32);
        std::int32_t v = static_cast<std::int32_t>(value);
        WriteBytes(&v, 4);
    } else {
        WriteValue(vaInt64);
        WriteBytes(&value, 8);
    }
}

void TWriter::WriteFloat(double value)
{
    WriteValue(vaDouble);
    WriteBytes(&value, 8);
}

void TWriter::WriteSingle(float value)
{
    WriteValue(vaSingle);
    WriteBytes(&value, 4);
}

void TWriter::WriteDate(double value)
{
    WriteValue(vaDate);
    WriteBytes(&value, 8);
}

void TWriter::WriteString(const String& value)
{
    if (IsAscii(value)) {
        // Narrowing each character to one byte loses nothing, because IsAscii has ruled out values
        // of 0x80 and above.
        std::string bytes(value.begin(), value.end());
        if (bytes.size() <= 255) {
            WriteValue(vaString);
            Byte n = static_cast<Byte>(bytes.size());
            WriteBytes(&n, 1);
        } else {
            WriteValue(vaLString);
            std::int32_t n = static_cast<std::int32_t>(bytes.size());
            WriteBytes(&n, 4);
        }
        WriteBytes(bytes.data(), bytes.size());
        return;
    }
    WriteValue(vaWString);
    // Counts UTF-16 code units, not bytes: a lone U+00E9 gives a count of 1 followed by the two
    // bytes E9 00.
    std::int32_t n = static_cast<std::int32_t>(value.size());
    WriteBytes(&n, 4);
    for (Char c : value) {
        Byte pair[2] = {static_cast<Byte>(c & 0xFF), static_cast<Byte>(c >> 8)};
        WriteBytes(pair, 2);
    }
}

void TWriter::WriteIdent(const String& ident)
{
    // These three words have tags of their own and are written without text; other identifiers
    // follow vaIdent as a counted string.
    if (SameText(ident, u"False"))
        WriteValue(vaFalse);
    else if (SameText(ident, u"True"))
        WriteValue(vaTrue);
    else if (SameText(ident, u"nil"))
        WriteValue(vaNil);
    else {
        WriteValue(vaIdent);
        WriteStr(ident);
    }
}

void TWriter::WriteSet(const TEnumInfo& element, Int64 bits)
{
    WriteValue(vaSet);
    // Bits 5 (binary 101) writes the names of elements 0 and 2. The empty string afterwards ends
    // the list, so an empty set is just the tag and that terminator.
    for (int i = 0; i < element.Count() && i < 32; ++i)
        if (bits & (Int64(1) << i))
            WriteStr(element.Name(i));
    WriteStr(String());
}

void TWriter::WriteStr(const String& value)
{
    std::string bytes = ToUtf8(value);
    // The length must fit one byte and is measured in UTF-8, so accented characters count more
    // than once. For property names the limit covers the whole dotted path.
    if (bytes.size() > 255)
        throw EWriteError(u"Name too long for the component stream: " + value);
    Byte n = static_cast<Byte>(bytes.size());
    WriteBytes(&n, 1);
    WriteBytes(bytes.data(), bytes.size());
}

void TWriter::WriteValue(TValueType value)
{
    Byte b = value;
    WriteBytes(&b, 1);
}

void TWriter::WriteBytes(const void* data, size_t count)
{
    if (count > 0)
        FStream.WriteBuffer(data, static_cast<Int64>(count));
}
