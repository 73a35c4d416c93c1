/*
 * Writes an object tree as JSON text to a stream. Write looks at an object's class and picks its
 * form: null, array, picture string, reference string or a plain object. A plain object goes
 * through its property list, and a property holding another object goes back into Write, so
 * nesting is handled by recursion. The setters keep a value here and also hand it to
 * TRurPersistence, from which the method names take their root object, so they belong before the
 * first Write.
 */
#include "RurPersistence.h"

#include <vector>

#include "RurUtils.h"

namespace {

// Minus one has all bits set and would read as white in ColorText, so WriteColor tests for it
// before any conversion.
constexpr int ColorNull = -1;

// A colour as "#RRGGBB": red is the low byte of the value.
String ColorText(int AColor)
{
    static const char digits[] = "0123456789ABCDEF";
    String text = u"#";
    // Steps from the low byte upwards and drops what lies above bit 23. For 0x336699 the bytes
    // come out as 99, 66, 33, giving "#996633".
    for (int shift = 0; shift < 24; shift += 8) {
        const int channel = (AColor >> shift) & 0xFF;
        text += Char(digits[channel >> 4]);
        text += Char(digits[channel & 0xF]);
    }
    return text;
}

} // namespace

TRurWriter::TRurWriter(TStream& AStream) : FWriter(std::make_unique<TRurJSONWriter>(AStream)) {}

TRurWriter::~TRurWriter() = default;

void TRurWriter::SetIOReference(TObject* AValue)
{
    FIOReference = AValue;
    TRurPersistence::SetIOReference(AValue);
}

void TRurWriter::SetRootObject(TObject* AValue)
{
    FRootObject = AValue;
    TRurPersistence::SetRootObject(AValue);
}

void TRurWriter::SetExcludeProperties(const TRurExcludePropertyListArray& AValue)
{
    FExcludeProperties = AValue;
    TRurPersistence::SetExcludeProperties(AValue);
}

// The order of the tests decides the form. When a class passes a test but the cast behind it
// fails, control falls through to the later tests and at the end to the object form, so a value is
// still written.
void TRurWriter::Write(TObject* AObject)
{
    if (!AObject) {
        FWriter->WriteNull();
        return;
    }
    const TClass cls = AObject->ClassType();
    if (TRurPersistence::IsGenericList(cls) || TRurPersistence::IsGenericDictionary(cls)) {
        // The name decides which value form the items take, as in the stored files.
        if (auto* list = dynamic_cast<IGenericListItems*>(AObject)) {
            FWriter->WriteBeginArray();
            for (int i = 0; i < list->ItemCount(); ++i)
                WriteItemValue(list->ItemValue(i));
            FWriter->WriteEndArray();
            return;
        }
        if (auto* dictionary = dynamic_cast<IGenericDictionaryItems*>(AObject)) {
            FWriter->WriteBeginArray();
            // Each entry becomes an object of its own with a single name, so two entries read
            // [{"a":1},{"b":2}] and the order of EntryValues is kept.
            for (const auto& [key, value] : dictionary->EntryValues()) {
                FWriter->WriteBeginObject().WriteName(key);
                WriteItemValue(value);
                FWriter->WriteEndObject();
            }
            FWriter->WriteEndArray();
            return;
        }
    }
    if (TRurPersistence::IsList(cls)) {
        if (auto* list = dynamic_cast<TPointerList*>(AObject)) {
            FWriter->WriteBeginArray();
            // The cast is unchecked: a list that IsList accepts must hold TObject pointers.
            // Entries go straight to the object form, so a list inside a list is written by its
            // properties and not as a nested array.
            for (int i = 0; i < list->Count(); ++i)
                WriteObjectForm(static_cast<TObject*>(list->Items(i)));
            FWriter->WriteEndArray();
            return;
        }
    }
    if (TRurPersistence::IsCollection(cls)) {
        if (auto* collection = dynamic_cast<TCollection*>(AObject)) {
            FWriter->WriteBeginArray();
            for (int i = 0; i < collection->Count(); ++i)
                WriteObjectForm(collection->Items(i));
            FWriter->WriteEndArray();
            return;
        }
    }
    if (TRurPersistence::IsBitmap(cls)) {
        WritePicture(*AObject);
        return;
    }
    if (TRurPersistence::IsStrings(cls)) {
        if (auto* strings = dynamic_cast<TStrings*>(AObject)) {
            FWriter->WriteBeginArray();
            for (int i = 0; i < strings->Count(); ++i)
                FWriter->WriteString(strings->Strings(i));
            FWriter->WriteEndArray();
            return;
        }
    }
    // This comes after the container and picture tests, so those are written in full even if the
    // reference object would want a name for them. The io pointer is only read once Supports has
    // succeeded.
    IRurPersistenceIO* io;
    if (Supports(FIOReference, IRurPersistenceIO::IID, io) && io->NeedsObjectReference(cls)) {
        FWriter->WriteString(io->GetObjectReference(AObject));
        return;
    }
    WriteObjectForm(AObject);
}

// Wraps the array in an object with one name, {"AName":[...]}, so the result is a complete JSON
// value by itself. An empty array still gives the name with [].
void TRurWriter::WriteArray(const String& AName, const TRurObjectArray& AArray)
{
    FWriter->WriteBeginObject().WriteName(AName).WriteBeginArray();
    for (TObject* item : AArray)
        WriteObjectForm(item);
    FWriter->WriteEndArray().WriteEndObject();
}

// A list entry that is none has no object form: it is written as null.
void TRurWriter::WriteObjectForm(TObject* AObject)
{
    if (!AObject) {
        FWriter->WriteNull();
        return;
    }
    FWriter->WriteBeginObject();
    // The class name goes ahead of all properties, so a reader meets it before the values. With no
    // key set the object carries no type.
    if (!TRurPersistence::ClassNameKey().empty())
        FWriter->WriteName(TRurPersistence::ClassNameKey()).WriteString(AObject->ClassName());
    // A property that is read first (a look, which writes its preset over the values beside it)
    // leads, so that reading the text back applies it before those values; the rest follow in
    // name order.
    const std::vector<const TPropInfo*>& props = GetPropList(*AObject);
    // Two passes over the same list: with A, B and C where only B is read first, the output order
    // is B, A, C.
    for (const bool leading : {true, false})
        for (const TPropInfo* prop : props)
            if (prop->ReadFirst == leading)
                WriteProperty(*AObject, *prop);
    FWriter->WriteEndObject();
}

// Writes one list item or dictionary value by the type it holds. Objects take the object form
// directly, without the special forms Write has, and a type not tested here becomes null.
void TRurWriter::WriteItemValue(const TPropValue& AValue)
{
    if (const String* s = std::get_if<String>(&AValue))
        FWriter->WriteString(*s);
    else if (const Int64* n = std::get_if<Int64>(&AValue))
        FWriter->WriteInteger(*n);
    else if (const double* d = std::get_if<double>(&AValue))
        FWriter->WriteDouble(*d);
    else if (TObject* const* obj = std::get_if<TObject*>(&AValue))
        WriteObjectForm(*obj);
    else
        FWriter->WriteNull();
}

void TRurWriter::WritePicture(TObject& APicture)
{
    const TRurPersistencePlatform& platform = TRurPersistence::Platform();
    // Both hooks must be set before either is called. A missing hook or an empty picture gives an
    // empty string, so the name already written by the caller still gets its value.
    if (!platform.SavePictureToStream || !platform.IsPictureEmpty || platform.IsPictureEmpty(APicture)) {
        FWriter->WriteString(String());
        return;
    }
    TMemoryStream data;
    platform.SavePictureToStream(APicture, data);
    FWriter->WriteString(TRurUtils::SaveStreamToHexStr(data));
}

void TRurWriter::WriteProperty(TObject& AObject, const TPropInfo& AProp)
{
    if (!TRurPersistence::CanSaveProperty(AObject, AProp))
        return;
    // The handler runs before the name is written and receives the JSON writer. To replace the
    // output it must write both name and value and clear canWrite; if it writes but leaves
    // canWrite set, the property appears twice.
    bool canWrite = true;
    if (FOnCustomWriteProperty)
        FOnCustomWriteProperty(&AObject, AProp.Name, AProp.Type.Kind, *FWriter, canWrite);
    if (!canWrite)
        return;
    FWriter->WriteName(AProp.Name);
    // A class property without a getter also takes the simple path, which writes null for it.
    if (AProp.Type.Kind == tkClass && AProp.HasGetter())
        WriteClassProperty(AObject, AProp);
    else
        WriteSimpleValue(AObject, AProp);
    // The font's size is in points; the mark tells it from a size in pixels.
    if (AProp.Name == u"Size" && TRurPersistence::IsFont(AObject.ClassType()))
        FWriter->WriteName(u"IsFMX").WriteBoolean(false);
}

// An assignable property points at a component that lives elsewhere, so only its name is stored;
// any other object is written in full in place. The handler sees the default answer first and can
// turn it either way.
void TRurWriter::WriteClassProperty(TObject& AObject, const TPropInfo& AProp)
{
    TObject* value = GetObjectProp(AObject, AProp);
    bool assignable = TRurPersistence::IsAssignableProperty(AObject, AProp);
    if (FOnCustomIsAssignableProperty)
        FOnCustomIsAssignableProperty(&AObject, AProp.Name, assignable);
    if (!assignable) {
        Write(value);
        return;
    }
    // A null value or an object that is no component gives an empty string here, while a null
    // value on the path above gives null.
    auto* component = dynamic_cast<TComponent*>(value);
    FWriter->WriteString(component ? component->Name() : String());
}

// WriteProperty has already written the name, so every path must write exactly one value, or the
// JSON loses its pairing of names and values.
void TRurWriter::WriteSimpleValue(TObject& AObject, const TPropInfo& AProp)
{
    if (!AProp.HasGetter()) {
        FWriter->WriteNull();
        return;
    }
    switch (AProp.Type.Kind) {
    case tkInteger:
        if (TRurPersistence::IsColor(AProp.Type.Name))
            WriteColor(static_cast<int>(GetOrdProp(AObject, AProp)));
        else
            FWriter->WriteInteger(GetOrdProp(AObject, AProp));
        return;
    case tkString:
    case tkLString:
    case tkUString:
        FWriter->WriteString(GetStrProp(AObject, AProp));
        return;
    case tkChar:
    case tkWChar:
        FWriter->WriteString(String());
        return;
    case tkEnumeration:
        if (AProp.Type.IsBoolean())
            FWriter->WriteBoolean(GetOrdProp(AObject, AProp) != 0);
        else
            FWriter->WriteInteger(GetOrdProp(AObject, AProp));
        return;
    case tkFloat:
        FWriter->WriteDouble(GetFloatProp(AObject, AProp));
        return;
    case tkSet:
        FWriter->WriteInteger(GetOrdProp(AObject, AProp));
        return;
    // A handler is stored by its method name, looked up on the root object. With no handler or no
    // root object there is nothing to look up and null is written.
    case tkMethod: {
        const TMethod method = GetMethodProp(AObject, AProp);
        TObject* root = TRurPersistence::RootObject();
        if (method && root)
            FWriter->WriteString(root->MethodName(method.Code));
        else
            FWriter->WriteNull();
        return;
    }
    case tkInt64:
        FWriter->WriteInteger(GetInt64Prop(AObject, AProp));
        return;
    default:
        FWriter->WriteNull();
        return;
    }
}

void TRurWriter::WriteColor(int AColor)
{
    if (AColor == ColorNull)
        FWriter->WriteString(u"gcNull");
    else if (AColor == RurColorNone)
        FWriter->WriteString(u"clNone");
    else if (AColor == RurColorDefault)
        FWriter->WriteString(u"clDefault");
    else {
        // ColorText keeps only the low 24 bits, so a colour whose meaning sits in the top byte has
        // to be resolved first. Without the hook the value is used as it is.
        const auto resolve = TRurPersistence::Platform().ColorToRGB;
        FWriter->WriteString(ColorText(resolve ? resolve(AColor) : AColor));
    }
}
