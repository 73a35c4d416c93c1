/*
 * Builds or fills a tree of components from a binary component stream. ReadRootComponent checks
 * the signature, creates or takes the root and passes the reader to its ReadState. ReadData reads
 * a body: a property list, then a list of child components, which ReadComponent creates or finds.
 * Property names go through ReadProperty and ReadPathValue to ReadPropValue, which chooses the
 * reading method by the property's type. References to components wait in FFixups until the tree
 * is complete, and Loaded is called after they are set. FPropName is shared state: it is the name
 * that property errors report.
 */
#include <algorithm>
#include <cstring>
#include <memory>

#include "Streaming.h"

namespace {

// Deep enough for any form, shallow enough that hostile input cannot exhaust the stack.
constexpr int MaxNesting = 200;

// The table is indexed by the type byte itself, so its entries must keep the order of TValueType.
// The bound check is needed because NextValue hands on bytes it has not checked, and
// ReadObjectValue puts such a value into an error message.
const char16_t* ValueTypeName(TValueType v)
{
    static const char16_t* const names[] = {
        u"end of list", u"list", u"integer", u"integer", u"integer", u"float", u"string", u"identifier",
        u"False", u"True", u"binary data", u"set", u"string", u"nil", u"collection", u"float",
        u"currency", u"date", u"string", u"integer", u"string", u"float"};
    return v <= vaDouble ? names[v] : u"unknown value";
}

// Resets the reader's owner and parent when leaving a nested component.
class TScopedParent {
public:
    // The old value is saved before the new one goes in, so leaving ReadData by an exception also
    // puts the previous FParent back.
    TScopedParent(TComponent*& slot, TComponent* value) : FSlot(slot), FSaved(slot) { FSlot = value; }
    ~TScopedParent() { FSlot = FSaved; }
    TScopedParent(const TScopedParent&) = delete;
    TScopedParent& operator=(const TScopedParent&) = delete;

private:
    TComponent*& FSlot;
    TComponent* FSaved;
};

// Counts one level of recursion for as long as it lives. Components, collections and skipped
// values share the counter FDepth, so mixed nesting adds up. The caller compares after
// construction: a depth of 200 passes, 201 fails, and the destructor still takes the level back
// when that error is thrown.
class TNestingGuard {
public:
    explicit TNestingGuard(int& depth) : FDepth(depth) { ++FDepth; }
    ~TNestingGuard() { --FDepth; }
    TNestingGuard(const TNestingGuard&) = delete;
    TNestingGuard& operator=(const TNestingGuard&) = delete;

private:
    int& FDepth;
};

} // namespace

// The offset is the stream's position at the moment of the error, so it lies after whatever was
// already consumed of the bad value, not at its start.
void TReader::Error(const String& message)
{
    throw EReadError(message + u" at offset " + IntToStr(FStream.Position()));
}

// Takes the name from FPropName, so a method that moves on to another property must set that field
// before anything can fail.
void TReader::PropertyError(const String& message)
{
    Error(u"Property " + FPropName + u": " + message);
}

Int64 TReader::Remaining()
{
    return FStream.Size() - FStream.Position();
}

// Tests the whole count before reading, so a short stream gives an EReadError that says what was
// being read. With a count of zero, data is not touched.
void TReader::ReadBytes(void* data, Int64 count, const char16_t* what)
{
    if (count < 0 || count > Remaining())
        Error(String(u"Stream ends inside ") + what);
    if (count > 0)
        FStream.ReadBuffer(data, count);
}

void TReader::ReadSignature()
{
    char signature[4];
    ReadBytes(signature, 4, u"the signature");
    if (std::memcmp(signature, "TPF0", 4) != 0)
        throw EReadError(u"Invalid stream format: the signature TPF0 is missing");
}

// Peeks by reading one byte and stepping back, so the stream must be able to seek. The position
// does not change, and asking twice gives the same answer.
TValueType TReader::NextValue()
{
    // Not checked: an object header's flag byte also comes where a value may.
    Byte b;
    ReadBytes(&b, 1, u"a value");
    FStream.Seek(-1, soCurrent);
    return static_cast<TValueType>(b);
}

// Consumes the type byte and refuses any value above vaDouble, so callers can switch on the result
// without meeting a byte outside the table of names.
TValueType TReader::ReadValue()
{
    Byte b;
    ReadBytes(&b, 1, u"a value");
    if (b > vaDouble)
        Error(u"Unknown value type " + IntToStr(b));
    return static_cast<TValueType>(b);
}

void TReader::CheckValue(TValueType expected)
{
    TValueType v = ReadValue();
    if (v != expected)
        Error(String(u"Expected ") + ValueTypeName(expected) + u" but found " + ValueTypeName(v));
}

// The type byte gives the width, and the signed locals extend the sign: the byte 0xFF after vaInt8
// becomes -1. The bytes go into the variable as they lie, so the stream must have the machine's
// byte order.
Int64 TReader::ReadInteger()
{
    TValueType v = ReadValue();
    switch (v) {
    case vaInt8: {
        std::int8_t n;
        ReadBytes(&n, 1, u"an integer");
        return n;
    }
    case vaInt16: {
        std::int16_t n;
        ReadBytes(&n, 2, u"an integer");
        return n;
    }
    case vaInt32: {
        std::int32_t n;
        ReadBytes(&n, 4, u"an integer");
        return n;
    }
    case vaInt64: {
        Int64 n;
        ReadBytes(&n, 8, u"an integer");
        return n;
    }
    default:
        Error(String(u"Expected integer but found ") + ValueTypeName(v));
    }
}

bool TReader::ReadBoolean()
{
    TValueType v = ReadValue();
    if (v != vaTrue && v != vaFalse)
        Error(String(u"Expected Boolean but found ") + ValueTypeName(v));
    return v == vaTrue;
}

// Accepts the integer types too; an Int64 beyond 2^53 may be rounded on the way to double. The
// type is only peeked at first, because ReadInteger needs to find its type byte still unread.
double TReader::ReadFloat()
{
    TValueType v = NextValue();
    if (v == vaInt8 || v == vaInt16 || v == vaInt32 || v == vaInt64)
        return static_cast<double>(ReadInteger());
    ReadValue();
    if (v == vaSingle) {
        float f;
        ReadBytes(&f, 4, u"a float");
        return f;
    }
    if (v == vaDouble || v == vaDate) {
        double d;
        ReadBytes(&d, 8, u"a float");
        return d;
    }
    Error(String(u"Expected float but found ") + ValueTypeName(v));
}

// The type byte decides both the width of the length field and the encoding. What the length
// counts differs too: UTF-16 units for vaWString, bytes for the others.
String TReader::ReadString()
{
    TValueType v = ReadValue();
    switch (v) {
    case vaString: case vaLString: {
        Int64 n;
        if (v == vaString) {
            Byte b;
            ReadBytes(&b, 1, u"a string");
            n = b;
        } else {
            std::int32_t len;
            ReadBytes(&len, 4, u"a string");
            n = len;
        }
        // The length is compared with what is left before the buffer is made, so a damaged length
        // is reported instead of causing a huge allocation.
        if (n < 0 || n > Remaining())
            Error(u"Stream ends inside a string");
        TBytes bytes(static_cast<size_t>(n));
        ReadBytes(bytes.data(), n, u"a string");
        return String(bytes.begin(), bytes.end()); // one byte per character (Latin-1)
    }
    case vaWString: {
        std::int32_t len;
        ReadBytes(&len, 4, u"a string");
        // Widened before doubling: a length of 0x40000000 times 2 would overflow 32 bits and could
        // slip past the comparison.
        if (len < 0 || Int64(len) * 2 > Remaining())
            Error(u"Stream ends inside a string");
        String s(static_cast<size_t>(len), u'\0');
        // Characters are put together low byte first, whatever the machine's order: the bytes 0xAC
        // 0x20 give 0x20AC.
        for (Char& c : s) {
            Byte pair[2];
            ReadBytes(pair, 2, u"a string");
            c = static_cast<Char>(pair[0] | (pair[1] << 8));
        }
        return s;
    }
    case vaUTF8String: {
        std::int32_t len;
        ReadBytes(&len, 4, u"a string");
        if (len < 0 || len > Remaining())
            Error(u"Stream ends inside a string");
        std::string bytes(static_cast<size_t>(len), '\0');
        ReadBytes(bytes.data(), len, u"a string");
        return FromUtf8(bytes);
    }
    default:
        Error(String(u"Expected string but found ") + ValueTypeName(v));
    }
}

// The constants are stored as a type byte with no text. Turning them back into words lets callers
// treat them like any other identifier.
String TReader::ReadIdent()
{
    TValueType v = ReadValue();
    switch (v) {
    case vaIdent: return ReadStr();
    case vaFalse: return u"False";
    case vaTrue: return u"True";
    case vaNil: return u"nil";
    case vaNull: return u"Null";
    default: Error(String(u"Expected identifier but found ") + ValueTypeName(v));
    }
}

// A name has one length byte and no type byte, so it holds at most 255 bytes of UTF-8. Length zero
// gives an empty string, which ReadSet takes as the end of the set.
String TReader::ReadStr()
{
    Byte n;
    ReadBytes(&n, 1, u"a name");
    std::string bytes(n, '\0');
    ReadBytes(bytes.data(), n, u"a name");
    return FromUtf8(bytes);
}

// The stream holds element names, not bits. Elements with the ordinals 0 and 2 give 1 | 4 = 5; a
// name given twice changes nothing, and an empty name straight after vaSet gives 0. Ordinals
// outside 0 to 31 are refused like unknown names.
Int64 TReader::ReadSet(const TEnumInfo& element)
{
    CheckValue(vaSet);
    Int64 bits = 0;
    for (String name = ReadStr(); !name.empty(); name = ReadStr()) {
        int value = element.ValueOf(name);
        if (value < 0 || value >= 32)
            PropertyError(u"'" + name + u"' is not a value of " + element.TypeName());
        bits |= Int64(1) << value;
    }
    return bits;
}

// The header byte is optional. 0xF3, for example, has F in its high half and gives flags 3. A byte
// such as 0x07 is already the length of the class name, so it is put back for ReadStr and both
// results stay 0.
void TReader::ReadPrefix(Byte& flags, Int64& childPos)
{
    flags = 0;
    childPos = 0;
    Byte b;
    ReadBytes(&b, 1, u"an object header");
    if ((b & 0xF0) == 0xF0) {
        flags = b & 0x0F;
        if (flags & ffChildPos)
            childPos = ReadInteger();
    } else {
        FStream.Seek(-1, soCurrent);
    }
}

// ---------------------------------------------------------------------------------------------

TComponent* TReader::ReadRootComponent(TComponent* root)
{
    ReadSignature();
    Byte flags;
    Int64 childPos;
    ReadPrefix(flags, childPos);
    String className = ReadStr();
    String name = ReadStr();

    // Holds the root only if it is created here, so an error frees that one but never a root owned
    // by the caller. The class name from the stream is looked up only in that case.
    std::unique_ptr<TComponent, TFreeComponent> created;
    if (!root) {
        TClass cls = GetClass(className);
        if (!cls || !cls->InheritsFrom(TComponent::StaticClass()) || !cls->HasComponentConstructor())
            Error(u"Class " + className + u" not found");
        created.reset(cls->CreateComponent(nullptr));
        root = created.get();
    }
    // The root becomes the owner of the components created further down, which is why
    // ResolveFixups can look names up through FRoot.
    FRoot = root;
    FLookupRoot = root;
    FOwner = root;
    FLoaded.clear();
    FFixups.clear();
    FReadCollections.clear();
    root->FComponentState.Include(csLoading);
    root->FComponentState.Include(csReading);
    // The root goes in before its body is read, so it stands ahead of its children when Loaded is
    // called.
    FLoaded.push_back(root);
    try {
        NameRoot(root, name);
        root->ReadState(*this);
        root->FComponentState.Exclude(csReading);
        // References wait until the whole body is read, because a property may name a component
        // that comes later in the stream.
        ResolveFixups();
    } catch (...) {
        // Components read so far stay as they are; a root the caller gave is usable again.
        if (!created)
            root->FComponentState = root->FComponentState - TComponentState{csLoading, csReading};
        throw;
    }
    // Loaded runs once properties and references are in place, in the order the components were
    // started, so a parent comes before its children. A root created here is released only
    // afterwards and is still freed if a Loaded call throws.
    for (TComponent* c : FLoaded)
        c->Loaded();
    created.release();
    return root;
}

// A root without an owner keeps the name as given. If the owner already has Form1 and Form1_1, the
// loop tries both and ends with Form1_2. Finding the root itself under the name is no clash.
void TReader::NameRoot(TComponent* root, const String& name)
{
    String unique = name;
    // A second instance of a form owned by the same owner gets Name_1, Name_2...
    if (TComponent* owner = root->Owner())
        for (int n = 1; owner->FindComponent(unique) && owner->FindComponent(unique) != root; ++n)
            unique = name + u"_" + IntToStr(n);
    NameComponent(root, unique);
}

// A name the component refuses is turned into a read error, which adds the stream offset.
void TReader::NameComponent(TComponent* component, const String& name)
{
    try {
        component->SetName(name);
    } catch (const EComponentError& e) {
        Error(e.Message());
    }
}

// A body is two lists, properties and then children, each closed by its own end mark. Both marks
// must be consumed even when a list is empty, or the next read starts at the wrong byte.
void TReader::ReadData(TComponent* instance)
{
    const std::vector<Int64> readFirst = ReadLeadingProperties(instance);
    while (!EndOfList()) {
        // Entries that ReadLeadingProperties has already applied are known by their start
        // position. Their name and value are stepped over, so the setter does not run a second
        // time.
        if (!readFirst.empty() && std::find(readFirst.begin(), readFirst.end(), FStream.Position()) != readFirst.end()) {
            ReadStr();
            SkipValue();
        } else {
            ReadProperty(instance);
        }
    }
    ReadListEnd();
    // Set after the properties and before the children, because ReadComponent uses FParent as the
    // parent of what it reads.
    TScopedParent parent(FParent, instance);
    while (!EndOfList())
        ReadComponent();
    ReadListEnd();
}

TComponent* TReader::ReadComponent()
{
    TNestingGuard guard(FDepth);
    if (FDepth > MaxNesting)
        Error(u"Objects nested too deeply");
    Byte flags;
    Int64 childPos;
    ReadPrefix(flags, childPos);
    String className = ReadStr();
    String name = ReadStr();

    std::unique_ptr<TComponent, TFreeComponent> created;
    TComponent* component;
    // An inherited entry refers to a component that FOwner already has. Nothing is created, so the
    // smart pointer stays empty and an error does not free the existing component.
    if (flags & ffInherited) {
        component = FOwner->FindComponent(name);
        if (!component)
            Error(u"Ancestor for '" + name + u"' not found");
    } else {
        TClass cls = GetClass(className);
        if (!cls || !cls->InheritsFrom(TComponent::StaticClass()) || !cls->HasComponentConstructor())
            Error(u"Class " + className + u" not found");
        // The new component gets FOwner as owner at once, but the smart pointer still frees it if
        // naming or reading fails.
        created.reset(cls->CreateComponent(FOwner));
        component = created.get();
        NameComponent(component, name);
    }
    // Both flags go on before the parent and the properties are set, so code run by those steps
    // can tell that the component is still loading.
    component->FComponentState.Include(csLoading);
    component->FComponentState.Include(csReading);
    if (component->HasParent())
        component->SetParentComponent(FParent);
    FLoaded.push_back(component);
    try {
        component->ReadState(*this);
    } catch (...) {
        // A component created above is freed while the exception unwinds, so FLoaded must not keep
        // a pointer to it.
        std::erase(FLoaded, component);
        throw;
    }
    component->FComponentState.Exclude(csReading);
    return created.release();
}

// Walks the property list and then returns to its start, so the list can be read again. The
// callback answers true if it consumed the value itself; on false the value is skipped here. After
// an exception the position is not restored.
void TReader::ScanProperties(const std::function<bool(Int64 entry, const String& name)>& atEntry)
{
    const Int64 start = FStream.Position();
    while (!EndOfList()) {
        const Int64 entry = FStream.Position();
        FPropName = ReadStr();
        if (!atEntry(entry, FPropName))
            SkipValue();
    }
    FStream.Seek(start, soBeginning);
}

std::vector<String> TReader::PropertyNamesAhead()
{
    std::vector<String> names;
    // Answering false leaves each value to be skipped, so only names are collected, in stream
    // order and with repeats kept.
    ScanProperties([&](Int64, const String& name) {
        names.push_back(name);
        return false;
    });
    return names;
}

// The properties declared ReadFirst that the list gives, read now; answers where each entry
// starts, for the pass over the rest to step over.
std::vector<Int64> TReader::ReadLeadingProperties(TPersistent* instance)
{
    std::vector<Int64> entries;
    const auto& declared = instance->ClassType()->Table().DeclaredProperties();
    // Without a ReadFirst property in the class there is nothing to reorder, and the extra pass
    // over the list is saved.
    if (std::none_of(declared.begin(), declared.end(), [](const TPropInfo* p) { return p->ReadFirst; }))
        return entries;
    ScanProperties([&](Int64 entry, const String& name) {
        const TPropInfo* prop = GetPropInfo(*instance, name);
        if (!prop || !prop->ReadFirst)
            return false;
        entries.push_back(entry);
        // Goes straight to ReadPropValue because the scan has already consumed the name. The
        // wrapper gives a refused value the same kind of error as in the normal pass.
        AsStreamError([&] { ReadPropValue(instance, *prop); });
        return true;
    });
    return entries;
}

// The check comes before the seek, so a negative or too large size is reported instead of moving
// the position backwards or beyond the end.
void TReader::SkipBytes(Int64 count, const char16_t* what)
{
    if (count < 0 || count > Remaining())
        Error(String(u"Stream ends inside ") + what);
    FStream.Seek(count, soCurrent);
}

// Must consume exactly what the matching read would. Types with a reading method are only peeked
// at, since that method wants the type byte unread; for the others ReadValue consumes it. Lists
// and collections recurse, hence the depth check.
void TReader::SkipValue()
{
    TNestingGuard guard(FDepth);
    if (FDepth > MaxNesting)
        Error(u"Objects nested too deeply");
    switch (NextValue()) {
    case vaInt8: case vaInt16: case vaInt32: case vaInt64:
        ReadInteger();
        return;
    case vaString: case vaLString: case vaWString: case vaUTF8String:
        ReadString();
        return;
    case vaIdent: case vaFalse: case vaTrue: case vaNil: case vaNull:
        ReadIdent();
        return;
    default:
        break;
    }
    switch (ReadValue()) {
    case vaList:
        while (!EndOfList())
            SkipValue();
        ReadListEnd();
        return;
    case vaSet:
        while (!ReadStr().empty()) {
        }
        return;
    case vaCollection:
        // An item is an optional integer followed by a list of names and values, and the
        // collection has an end mark of its own after the last item.
        while (!EndOfList()) {
            if (NextValue() != vaList)
                ReadInteger(); // the item's position
            ReadListBegin();
            while (!EndOfList()) {
                ReadStr();
                SkipValue();
            }
            ReadListEnd();
        }
        ReadListEnd();
        return;
    case vaBinary: {
        std::int32_t size;
        ReadBytes(&size, 4, u"binary data");
        SkipBytes(size, u"binary data");
        return;
    }
    case vaSingle:
        SkipBytes(4, u"a float");
        return;
    case vaDouble: case vaDate: case vaCurrency:
        SkipBytes(8, u"a float");
        return;
    case vaExtended:
        SkipBytes(10, u"a float");
        return;
    default:
        Error(u"Unknown value type");
    }
}

// Read errors and aborts pass through unchanged. Their handlers must stay ahead of the general
// one, which would otherwise wrap a finished read error in a second property message.
void TReader::AsStreamError(const std::function<void()>& read)
{
    try {
        read();
    } catch (const EReadError&) {
        throw;
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        // A value the object refuses (a bad name, a wrong class) is an error of the stream.
        PropertyError(e.Message());
    }
}

// The path is kept in a local because nested reads overwrite FPropName, and ReadPathValue later
// restores the field from it.
void TReader::ReadProperty(TPersistent* instance)
{
    String path = ReadStr();
    FPropName = path;
    AsStreamError([&] { ReadPathValue(instance, path); });
}

void TReader::ReadPathValue(TPersistent* instance, const String& path)
{
    // "Font.Style": walk the published object properties to the last name.
    size_t start = 0;
    // For "Font.Style" the dot is at 4: the part "Font" is looked up, instance becomes that object
    // and start becomes 5, leaving "Style" for the code after the loop.
    for (size_t dot = path.find(u'.'); dot != String::npos; dot = path.find(u'.', start)) {
        String part = path.substr(start, dot - start);
        const TPropInfo* prop = GetPropInfo(*instance, part);
        // The getter is tested before it is used, and the cast gives null for an object that is
        // missing or not a TPersistent, so these cases share one error.
        auto* nested = prop && prop->Type.Kind == tkClass && prop->HasGetter()
                           ? dynamic_cast<TPersistent*>(GetObjectProp(*instance, *prop))
                           : nullptr;
        if (!nested)
            PropertyError(u"'" + part + u"' is not an object property of " + instance->ClassName());
        instance = nested;
        start = dot + 1;
    }
    String name = path.substr(start);
    if (const TPropInfo* prop = GetPropInfo(*instance, name)) {
        ReadPropValue(instance, *prop);
        return;
    }
    // A name without a published property is offered to the object's DefineProperties. FPropName
    // holds only the last part meanwhile, since DefineProperty compares against it.
    // FCanHandleDefined goes in true and comes back false if a handler took the value.
    FPropName = name;
    FCanHandleDefined = true;
    instance->DefineProperties(*this);
    bool handled = !FCanHandleDefined;
    FCanHandleDefined = false;
    FPropName = path;
    if (!handled)
        PropertyError(u"does not exist in " + instance->ClassName());
}

void TReader::DefineProperty(const String& name, const TReaderProc& read, const TWriterProc&, bool)
{
    // The flag is cleared before the handler runs, so a later definition with the same name does
    // not read the value again.
    if (FCanHandleDefined && read && SameText(name, FPropName)) {
        FCanHandleDefined = false;
        read(*this);
    }
}

void TReader::DefineBinaryProperty(const String& name, const TStreamProc& read, const TStreamProc&, bool)
{
    if (!FCanHandleDefined || !read || !SameText(name, FPropName))
        return;
    FCanHandleDefined = false;
    CheckValue(vaBinary);
    std::int32_t size;
    ReadBytes(&size, 4, u"binary data");
    if (size < 0 || size > Remaining())
        Error(u"Stream ends inside binary data");
    // The handler gets a copy in a stream of its own. However much of it the handler reads, this
    // reader already stands just after the block.
    TMemoryStream data;
    data.SetSize(size);
    ReadBytes(data.Memory(), size, u"binary data");
    read(data);
}

void TReader::ReadPropValue(TPersistent* instance, const TPropInfo& prop)
{
    const TTypeInfo& type = prop.Type;
    // Properties of class type are let through without a setter, because a collection is filled in
    // place; ReadObjectValue makes the check for its other cases.
    if (!prop.HasSetter() && type.Kind != tkClass)
        PropertyError(u"is read-only");
    switch (type.Kind) {
    case tkInteger: {
        Int64 value;
        TValueType v = NextValue();
        // An identifier here is a named constant, looked up by the property's type name; anything
        // else must be a plain integer.
        if (v == vaIdent) {
            String ident = ReadIdent();
            if (!IdentToInt(type.Name, ident, value))
                PropertyError(u"'" + ident + u"' is not a value of " + type.Name);
        } else {
            value = ReadInteger();
        }
        SetOrdProp(*instance, prop, value);
        return;
    }
    case tkChar: case tkWChar: {
        Int64 value;
        // A character comes either as its numeric code or as a string of exactly one character; an
        // empty string is an error.
        if (NextValue() == vaInt8 || NextValue() == vaInt16 || NextValue() == vaInt32) {
            value = ReadInteger();
        } else {
            String s = ReadString();
            if (s.size() != 1)
                PropertyError(u"expects one character");
            value = s[0];
        }
        SetOrdProp(*instance, prop, value);
        return;
    }
    case tkEnumeration: {
        if (type.IsBoolean()) {
            SetOrdProp(*instance, prop, ReadBoolean() ? 1 : 0);
            return;
        }
        String ident = ReadIdent();
        int value = GetEnumValue(type, ident);
        if (value < 0)
            PropertyError(u"'" + ident + u"' is not a value of " + type.Name);
        SetOrdProp(*instance, prop, value);
        return;
    }
    case tkSet:
        SetOrdProp(*instance, prop, ReadSet(*type.Enum));
        return;
    case tkInt64:
        SetInt64Prop(*instance, prop, ReadInteger());
        return;
    case tkFloat:
        SetFloatProp(*instance, prop, ReadFloat());
        return;
    case tkUString:
        SetStrProp(*instance, prop, ReadString());
        return;
    case tkMethod: {
        if (NextValue() == vaNil) {
            ReadValue();
            SetMethodProp(*instance, prop, TMethod{});
            return;
        }
        String name = ReadIdent();
        // The method is looked up on the root, not on the instance, and is bound to the root as
        // its object. So a child's event calls the form's method.
        TMethodCode code = FRoot->MethodAddress(name);
        if (!code)
            PropertyError(u"method " + name + u" not found in " + FRoot->ClassName());
        SetMethodProp(*instance, prop, TMethod{code, FRoot});
        return;
    }
    case tkClass:
        ReadObjectValue(instance, prop);
        return;
    default:
        PropertyError(u"cannot be read");
    }
}

// Three kinds of value are possible: a collection is read in place, nil is set at once, and an
// identifier becomes a fixup for ResolveFixups.
void TReader::ReadObjectValue(TPersistent* instance, const TPropInfo& prop)
{
    TValueType v = NextValue();
    if (v == vaCollection) {
        auto* collection = prop.HasGetter() ? dynamic_cast<TCollection*>(GetObjectProp(*instance, prop)) : nullptr;
        if (!collection)
            PropertyError(u"is not a collection");
        ReadValue();
        ReadCollection(collection);
        return;
    }
    if (!prop.HasSetter())
        PropertyError(u"is read-only");
    if (v == vaNil) {
        ReadValue();
        SetObjectProp(*instance, prop, nullptr);
        return;
    }
    if (v != vaIdent)
        PropertyError(String(u"expects a component name but found ") + ValueTypeName(v));
    // The fixup stores pointers to the instance and the property, so both must stay alive until
    // ResolveFixups has run.
    FFixups.push_back(TFixup{instance, &prop, ReadIdent()});
}

void TReader::ReadCollection(TCollection* collection)
{
    TNestingGuard guard(FDepth);
    if (FDepth > MaxNesting)
        Error(u"Objects nested too deeply");
    // Read twice, a collection would free items that pending references point into.
    if (std::find(FReadCollections.begin(), FReadCollections.end(), collection) != FReadCollections.end())
        PropertyError(u"collection given twice");
    FReadCollections.push_back(collection);
    // Reading an item changes FPropName. The saved path is put back after each one, so an error in
    // the list itself names the collection.
    String path = FPropName;
    collection->BeginUpdate();
    try {
        // The stream's items replace the existing ones rather than adding to them.
        collection->Clear();
        while (!EndOfList()) {
            TValueType v = NextValue();
            if (v == vaInt8 || v == vaInt16 || v == vaInt32)
                ReadInteger(); // the item's position, implied by the order
            TCollectionItem* item = collection->Add();
            ReadListBegin();
            while (!EndOfList())
                ReadProperty(item);
            ReadListEnd();
            FPropName = path;
        }
        ReadListEnd();
    } catch (...) {
        // BeginUpdate needs its EndUpdate on the error path as well, or the collection would stay
        // in its updating state.
        collection->EndUpdate();
        throw;
    }
    collection->EndUpdate();
}

// With a root named Form1, "Button1" and "Form1.Button1" both find Button1, while "Owner" and
// "Form1" mean the root itself. A dotted name with another first part leaves the property as it
// is.
void TReader::ResolveFixups()
{
    for (const TFixup& f : FFixups) {
        TComponent* target = nullptr;
        size_t dot = f.Name.find(u'.');
        if (SameText(f.Name, u"Owner") || (!FRoot->Name().empty() && SameText(f.Name, FRoot->Name())))
            target = FRoot;
        else if (dot == String::npos)
            target = FRoot->FindComponent(f.Name);
        else if (SameText(f.Name.substr(0, dot), FRoot->Name()))
            target = FRoot->FindComponent(f.Name.substr(dot + 1));
        else
            continue; // a component of another root, which this reader cannot see
        FPropName = f.Prop->Name;
        // Thrown without going through Error, since the stream has moved on and its offset would
        // say nothing about where the reference stood.
        if (!target)
            throw EReadError(u"Property " + f.Prop->Name + u": unresolved reference to " + f.Name);
        try {
            SetObjectProp(*f.Instance, *f.Prop, target);
        } catch (const Exception& e) {
            throw EReadError(u"Property " + f.Prop->Name + u": " + e.Message());
        }
    }
    FFixups.clear();
}
