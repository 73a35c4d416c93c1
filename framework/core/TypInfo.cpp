/*
 * Implements the run-time type information behind published properties, methods and classes. Each
 * class has a TMetaClass that leads to its parent, its factories and a TClassTable, which already
 * contains the inherited entries, so a lookup needs one table only. TObject's queries and the
 * property functions start from the object's run-time class and go through that table; values
 * travel as a TPropValue variant whose alternative must match the property's kind. A separate
 * registry maps names to classes for creation by name. A table has to be filled before its sorted
 * list is first requested.
 */
#include "TypInfo.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace {

// Every code unit from 0x80 up counts as a letter, surrogate halves included.
bool IsIdentStart(Char c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c >= 0x80;
}

} // namespace

// Digits are allowed from the second character on; the empty string is refused before s[0] is
// read.
bool IsValidIdent(const String& s)
{
    if (s.empty() || !IsIdentStart(s[0]))
        return false;
    return std::all_of(s.begin() + 1, s.end(), [](Char c) { return IsIdentStart(c) || (c >= u'0' && c <= u'9'); });
}

// ---------------------------------------------------------------------------------------------

TEnumInfo::TEnumInfo(String typeName, const char* valueList, bool isBoolean)
    : FTypeName(std::move(typeName)), FIsBoolean(isBoolean)
{
    // Each name is made once at its full length: the program's start builds a few hundred of them.
    FNames.reserve(static_cast<size_t>(TavinCountEnumNames(valueList)));
    // A name's position becomes its ordinal: "False, True" gives 0 and 1. Blanks are dropped
    // wherever they stand.
    for (const char* p = valueList;;) {
        const char* end = std::strchr(p, ',');
        if (!end)
            end = p + std::strlen(p);
        String name;
        name.reserve(static_cast<size_t>(end - p));
        for (; p != end; ++p)
            if (*p != ' ' && *p != '\t' && *p != '\n' && *p != '\r')
                name += static_cast<Char>(static_cast<unsigned char>(*p));
        // Empty pieces take no ordinal, so a trailing comma in the list adds nothing.
        if (!name.empty())
            FNames.push_back(std::move(name));
        // Must be tested before stepping past end, which may be the terminating zero.
        if (!*end)
            break;
        p = end + 1;
    }
}

// An ordinal outside the list gives an empty string; CheckEnumValue is the variant that throws.
String TEnumInfo::Name(Int64 value) const
{
    return value >= 0 && value < Count() ? FNames[static_cast<size_t>(value)] : String();
}

// Returns -1 for an unknown name, which is never a valid ordinal.
int TEnumInfo::ValueOf(const String& name) const
{
    for (size_t i = 0; i < FNames.size(); ++i)
        if (SameText(FNames[i], name))
            return static_cast<int>(i);
    return -1;
}

void CheckEnumValue(const TEnumInfo& info, Int64 value)
{
    if (value < 0 || value >= info.Count())
        throw EPropertyConvertError(u"Invalid value for " + info.TypeName());
}

void CheckSetValue(const TEnumInfo& element, Int64 value)
{
    // Builds a mask with one bit per element: three elements give (1 << 3) - 1 = 7, so 5 passes
    // and 8 is refused. From 32 elements on the mask stays at 32 bits, which also keeps the shift
    // in range.
    Int64 all = element.Count() >= 32 ? Int64(0xFFFFFFFF) : (Int64(1) << element.Count()) - 1;
    if (value < 0 || (value & ~all) != 0)
        throw EPropertyConvertError(u"Invalid set of " + element.TypeName());
}

// ---------------------------------------------------------------------------------------------

struct TClassTable::TNameOrder {
    // Kept behind a pointer because a once_flag cannot be moved, while the table itself can.
    std::once_flag Sorted;
    std::vector<const TPropInfo*> Properties;
};

TClassTable::TClassTable() : FNameOrder(std::make_unique<TNameOrder>()) {}

// The moved-from table loses its name order, so Properties must not be called on it again.
TClassTable::TClassTable(TClassTable&&) noexcept = default;

TClassTable::~TClassTable() = default;

// Sorts on the first call only, and concurrent first callers wait for that one sort. A property
// added afterwards is found by FindProperty but does not appear in this list.
const std::vector<const TPropInfo*>& TClassTable::Properties() const
{
    std::call_once(FNameOrder->Sorted, [this] {
        // Sorts a copy, so FDeclared keeps the order of declaration.
        FNameOrder->Properties = FDeclared;
        std::stable_sort(FNameOrder->Properties.begin(), FNameOrder->Properties.end(),
                         [](const TPropInfo* a, const TPropInfo* b) { return CompareText(a->Name, b->Name) < 0; });
    });
    return FNameOrder->Properties;
}

// A linear search that includes inherited properties, since Inherit copied them in; null when
// nothing matches.
const TPropInfo* TClassTable::FindProperty(const String& name) const
{
    for (const TPropInfo* p : FDeclared)
        if (SameText(p->Name, name))
            return p;
    return nullptr;
}

// The result points into FMethods, so a later AddMethod can invalidate it.
const TMethodEntry* TClassTable::FindMethod(const String& name) const
{
    for (const TMethodEntry& m : FMethods)
        if (SameText(m.Name, name))
            return &m;
    return nullptr;
}

const TMethodEntry* TClassTable::FindMethod(TMethodCode code) const
{
    for (const TMethodEntry& m : FMethods)
        if (m.Code == code)
            return &m;
    return nullptr;
}

// Overwrites both lists, so it must run before the class adds entries of its own. Properties are
// copied as pointers into the parent's storage, so the parent's table must outlive this one;
// methods are copied by value.
void TClassTable::Inherit(const TClassTable& parent)
{
    FDeclared = parent.FDeclared;
    FMethods = parent.FMethods;
}

TPropInfo& TClassTable::AddProperty(TPropInfo info)
{
    // FDeclared keeps this address, so FOwn has to be a container whose elements stay put as it
    // grows.
    const TPropInfo* added = &FOwn.emplace_back(std::move(info));
    // A class that publishes an ancestor's property again replaces it in place.
    auto same = std::find_if(FDeclared.begin(), FDeclared.end(),
                             [&](const TPropInfo* p) { return SameText(p->Name, added->Name); });
    // Replacing the pointer keeps the ancestor's position in the list and leaves the parent's own
    // table untouched.
    if (same != FDeclared.end())
        *same = added;
    else
        FDeclared.push_back(added);
    return FOwn.back();
}

void TClassTable::AddMethod(TMethodEntry entry)
{
    // A method declared again under the same name takes over the inherited slot, so a name occurs
    // once and FindMethod sees the newest entry.
    auto same = std::find_if(FMethods.begin(), FMethods.end(),
                             [&](const TMethodEntry& m) { return SameText(m.Name, entry.Name); });
    if (same != FMethods.end())
        *same = std::move(entry);
    else
        FMethods.push_back(std::move(entry));
}

String TavinTypeName(const char16_t* written, const TTypeInfo& type)
{
    // For classes the written text is ignored and the class reports its own name.
    if (type.Kind == tkClass)
        return type.ClassType->ClassName();
    static const std::pair<String, String> basic[] = {
        {u"int", u"Integer"},     {u"bool", u"Boolean"}, {u"double", u"Double"}, {u"float", u"Single"},
        {u"String", u"string"}, {u"Int64", u"Int64"},  {u"Char", u"Char"},
    };
    // Namespaces are C++ only: Gdip::TColor is TColor.
    String name = written;
    // Searches from the right, so nested qualifiers are removed in one step.
    size_t qualifier = name.rfind(u"::");
    if (qualifier != String::npos)
        name.erase(0, qualifier + 2);
    // Names outside the table are returned as written, without their qualifier.
    for (const auto& [cpp, platform] : basic)
        if (name == cpp)
            return platform;
    return name;
}

TTypeInfo TPropTraits<bool>::Info()
{
    // Static because the returned info only points to it.
    static const TEnumInfo boolean(u"Boolean", "False, True", true);
    TTypeInfo t;
    t.Kind = tkEnumeration;
    t.OrdType = otUByte;
    t.Enum = &boolean;
    return t;
}

TTypeInfo TPropTraits<String>::Info()
{
    TTypeInfo t;
    t.Kind = tkUString;
    return t;
}

// ---------------------------------------------------------------------------------------------

namespace {

// Serves TObject, which publishes nothing itself.
const TClassTable& EmptyTable()
{
    static const TClassTable table;
    return table;
}

// Created on first use, so classes can be registered during static initialization, whatever order
// the units start in.
std::map<String, TClass>& Registry()
{
    static std::map<String, TClass> classes;
    return classes;
}

// Registration, lookup and removal all build the key here, which makes class names independent of
// letter case.
String RegistryKey(const String& name)
{
    return UpperCase(name);
}

} // namespace

// There is one instance per class, so class references can be compared as pointers. The null
// parent ends the walk in TMetaClass::InheritsFrom.
TClass TObject::StaticClass()
{
    static const TMetaClass meta(u"TObject", nullptr, TavinFactoriesOf<TObject>(), &EmptyTable);
    return &meta;
}

const String& TObject::ClassName() const
{
    // ClassType is virtual, so this names the actual class even when called through a base
    // reference.
    return ClassType()->ClassName();
}

TClass TObject::ClassParent() const
{
    return ClassType()->ClassParent();
}

bool TObject::InheritsFrom(TClass ancestor) const
{
    return ClassType()->InheritsFrom(ancestor);
}

TMethodCode TObject::MethodAddress(const String& name) const
{
    const TMethodEntry* m = ClassType()->Table().FindMethod(name);
    return m ? m->Code : nullptr;
}

String TObject::MethodName(TMethodCode code) const
{
    // A null code is answered at once instead of being compared with the entries, and gives an
    // empty name.
    const TMethodEntry* m = code ? ClassType()->Table().FindMethod(code) : nullptr;
    return m ? m->Name : String();
}

// A class counts as its own descendant; a null ancestor gives false because the loop ends before
// comparing null.
bool TMetaClass::InheritsFrom(TClass ancestor) const
{
    for (TClass c = this; c; c = c->FParent)
        if (c == ancestor)
            return true;
    return false;
}

// A class without a plain factory throws here. The caller owns the returned object.
std::unique_ptr<TObject> TMetaClass::Create() const
{
    if (!FFactories.Plain)
        throw EInvalidOperation(u"Cannot create an instance of " + FName);
    return std::unique_ptr<TObject>(FFactories.Plain());
}

// Uses the factory that takes an owner; a class may have this one without having the plain one, so
// each is checked separately.
TComponent* TMetaClass::CreateComponent(TComponent* owner) const
{
    if (!FFactories.Component)
        throw EInvalidOperation(u"Cannot create an instance of " + FName + u" as a component");
    return FFactories.Component(owner);
}

TCollectionItem* TMetaClass::CreateItem(TCollection* collection) const
{
    if (!FFactories.Item)
        throw EInvalidOperation(u"Cannot create an instance of " + FName + u" as a collection item");
    return FFactories.Item(collection);
}

void RegisterClass(TClass cls)
{
    // emplace never overwrites. Registering the same class twice is therefore harmless, while a
    // different class under a taken name throws and the first one stays.
    auto [it, added] = Registry().emplace(RegistryKey(cls->ClassName()), cls);
    if (!added && it->second != cls)
        throw EFilerError(u"A class named " + cls->ClassName() + u" already exists");
}

void RegisterClasses(std::initializer_list<TClass> classes)
{
    // If one class throws, those before it remain registered.
    for (TClass c : classes)
        RegisterClass(c);
}

void UnRegisterClass(TClass cls)
{
    auto it = Registry().find(RegistryKey(cls->ClassName()));
    // Removes the entry only if it belongs to this class, so a class that never got the name
    // cannot evict the one holding it.
    if (it != Registry().end() && it->second == cls)
        Registry().erase(it);
}

// The order follows the upper-case names, not the order of registration.
std::vector<TClass> RegisteredClasses()
{
    std::vector<TClass> classes;
    for (const auto& [key, cls] : Registry())
        classes.push_back(cls);
    return classes;
}

TClass GetClass(const String& name)
{
    auto it = Registry().find(RegistryKey(name));
    return it != Registry().end() ? it->second : nullptr;
}

// Same lookup as GetClass, for callers that cannot go on without the class: it throws instead of
// returning null.
TClass FindClass(const String& name)
{
    TClass cls = GetClass(name);
    if (!cls)
        throw EClassNotFound(u"Class " + name + u" not found");
    return cls;
}

// ---------------------------------------------------------------------------------------------

const std::vector<const TPropInfo*>& GetPropList(TClass cls)
{
    // Returns a reference into the class's table, sorted by name and with inherited properties
    // included.
    return cls->Table().Properties();
}

const std::vector<const TPropInfo*>& GetPropList(const TObject& obj)
{
    return GetPropList(obj.ClassType());
}

const TPropInfo* GetPropInfo(TClass cls, const String& name)
{
    return cls->Table().FindProperty(name);
}

const TPropInfo* GetPropInfo(const TObject& obj, const String& name)
{
    return GetPropInfo(obj.ClassType(), name);
}

namespace {

template <class V>
V GetAs(const TObject& obj, const TPropInfo& prop)
{
    // An empty getter marks a write-only property.
    if (!prop.Get)
        throw EPropertyError(u"Property " + prop.Name + u" is write-only");
    TPropValue v = prop.Get(obj);
    // No conversion takes place: asking for an Int64 from a property that holds a double throws.
    if (!std::holds_alternative<V>(v))
        throw EPropertyConvertError(u"Property " + prop.Name + u" is of type " + prop.Type.Name);
    return std::get<V>(v);
}

template <class V>
void SetAs(TObject& obj, const TPropInfo& prop, V value)
{
    if (!prop.Set)
        throw EPropertyError(u"Property " + prop.Name + u" is read-only");
    // The kind decides the variant alternative the property's setter expects.
    bool fits = false;
    // V is fixed per instantiation, so this compares the type the caller chose with the property's
    // kind before the setter runs. All ordinal kinds travel as Int64; a kind not listed here
    // cannot be set.
    switch (prop.Type.Kind) {
    case tkInteger: case tkChar: case tkEnumeration: case tkSet: case tkWChar: case tkInt64:
        fits = std::is_same_v<V, Int64>;
        break;
    case tkFloat: fits = std::is_same_v<V, double>; break;
    case tkUString: fits = std::is_same_v<V, String>; break;
    case tkClass: fits = std::is_same_v<V, TObject*>; break;
    case tkMethod: fits = std::is_same_v<V, TMethod>; break;
    default: break;
    }
    if (!fits)
        throw EPropertyConvertError(u"Property " + prop.Name + u" is of type " + prop.Type.Name);
    // Only EInvalidCast is translated, to add the property's name; other exceptions from the
    // setter pass through.
    try {
        prop.Set(obj, TPropValue(std::move(value)));
    } catch (const EInvalidCast& e) {
        throw EPropertyConvertError(u"Property " + prop.Name + u": " + e.Message());
    }
}

} // namespace

// The typed accessors differ only in the variant alternative they ask for. The Ord and Int64 pairs
// use the same one and are interchangeable.
Int64 GetOrdProp(const TObject& obj, const TPropInfo& prop) { return GetAs<Int64>(obj, prop); }
void SetOrdProp(TObject& obj, const TPropInfo& prop, Int64 value) { SetAs<Int64>(obj, prop, value); }
String GetStrProp(const TObject& obj, const TPropInfo& prop) { return GetAs<String>(obj, prop); }
void SetStrProp(TObject& obj, const TPropInfo& prop, const String& value) { SetAs<String>(obj, prop, value); }
double GetFloatProp(const TObject& obj, const TPropInfo& prop) { return GetAs<double>(obj, prop); }
void SetFloatProp(TObject& obj, const TPropInfo& prop, double value) { SetAs<double>(obj, prop, value); }
Int64 GetInt64Prop(const TObject& obj, const TPropInfo& prop) { return GetAs<Int64>(obj, prop); }
void SetInt64Prop(TObject& obj, const TPropInfo& prop, Int64 value) { SetAs<Int64>(obj, prop, value); }
TObject* GetObjectProp(const TObject& obj, const TPropInfo& prop) { return GetAs<TObject*>(obj, prop); }
void SetObjectProp(TObject& obj, const TPropInfo& prop, TObject* value) { SetAs<TObject*>(obj, prop, value); }
TMethod GetMethodProp(const TObject& obj, const TPropInfo& prop) { return GetAs<TMethod>(obj, prop); }
void SetMethodProp(TObject& obj, const TPropInfo& prop, const TMethod& value) { SetAs<TMethod>(obj, prop, value); }

String GetEnumName(const TTypeInfo& type, Int64 value)
{
    // Types without enumeration info give an empty name, and -1 in GetEnumValue.
    return type.Enum ? type.Enum->Name(value) : String();
}

int GetEnumValue(const TTypeInfo& type, const String& name)
{
    return type.Enum ? type.Enum->ValueOf(name) : -1;
}

bool IsStoredProp(const TObject& obj, const TPropInfo& prop)
{
    // A property without a Stored function counts as stored.
    return !prop.Stored || prop.Stored(obj);
}

const TPropInfo* FindPropPath(TObject& root, const String& path, TObject*& owner)
{
    // For "Font.Size" the loop looks up "Font" on root, makes the object it holds the owner and
    // moves start to 5; the last part, "Size", is then looked up on that owner. A path without a
    // dot skips the loop.
    owner = &root;
    size_t start = 0;
    for (size_t dot = path.find(u'.'); dot != String::npos; dot = path.find(u'.', start)) {
        const TPropInfo* part = GetPropInfo(*owner, path.substr(start, dot - start));
        // Each step on the way must be a readable class property holding an object; otherwise
        // owner ends up null. If only the last part is unknown, owner is set but the result is
        // null, so callers should test the result.
        owner = part && part->Type.Kind == tkClass && part->HasGetter() ? GetObjectProp(*owner, *part) : nullptr;
        if (!owner)
            return nullptr;
        start = dot + 1;
    }
    return GetPropInfo(*owner, path.substr(start));
}

TPropertyValues::TPropertyValues(TObject& root, const std::vector<String>& paths)
{
    // Takes a snapshot of the current values. Paths that cannot be resolved are skipped silently,
    // as are properties that cannot be both read and written, those marked ReadFirst, and object
    // or event properties.
    for (const String& path : paths) {
        TObject* owner = nullptr;
        const TPropInfo* prop = FindPropPath(root, path, owner);
        if (prop && prop->HasGetter() && prop->HasSetter() && !prop->ReadFirst && prop->Type.Kind != tkClass &&
            prop->Type.Kind != tkMethod)
            FValues.push_back(TValue{owner, prop, prop->Get(*owner)});
    }
}

// Writes the values back in the order of the paths, straight through the setters. The owners are
// held as plain pointers and must still exist. The snapshot is kept, so this can be repeated.
void TPropertyValues::Restore() const
{
    for (const TValue& v : FValues)
        v.Prop->Set(*v.Owner, v.Value);
}
