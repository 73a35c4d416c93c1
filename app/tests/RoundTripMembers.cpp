#include "RoundTripMembers.h"

#include <functional>
#include <vector>

#include "Menus.h"

TAVIN_PUBLISHED(TRoundTripForm)
{
    TAVIN_METHOD(Notified);
    TAVIN_METHOD(MouseDone);
    TAVIN_METHOD(MouseMoved);
    TAVIN_METHOD(KeyDone);
    TAVIN_METHOD(KeyPressed);
    TAVIN_METHOD(Dropped);
    TAVIN_METHOD(ContextAsked);
    TAVIN_METHOD(WheelTurned);
    TAVIN_METHOD(WheelNotched);
    TAVIN_METHOD(Resizing);
    TAVIN_METHOD(CloseAsked);
    TAVIN_METHOD(Closing);
}

namespace {

const char16_t* const HandlerNames[] = {u"Notified", u"MouseDone", u"MouseMoved", u"KeyDone",
                                        u"KeyPressed", u"Dropped", u"ContextAsked", u"WheelTurned",
                                        u"WheelNotched", u"Resizing", u"CloseAsked", u"Closing"};

const String PersianText = u"نام «تاوین» 'quoted' \"x\"\r\nخط دوم";

bool IsText(TTypeKind kind) { return kind == tkUString || kind == tkString || kind == tkWString || kind == tkLString; }
bool IsOrdinal(TTypeKind kind)
{
    return kind == tkInteger || kind == tkInt64 || kind == tkEnumeration || kind == tkSet || kind == tkChar || kind == tkWChar;
}

// Values to try, in turn, for an ordinal member now holding current.
std::vector<Int64> OrdinalCandidates(const TTypeInfo& type, Int64 current)
{
    if (type.IsBoolean())
        return {current ? 0 : 1};
    std::vector<Int64> values;
    if (type.Kind == tkEnumeration) {
        for (int step = 1; step < type.Enum->Count(); ++step)
            values.push_back((current + step) % type.Enum->Count());
    } else if (type.Kind == tkSet) {
        for (int bit = 0; bit < type.Enum->Count(); ++bit)
            values.push_back(current ^ (Int64{1} << bit));
    } else if (type.Name == u"TColor") {
        values = {0x336699, 0x00FF80};
    } else if (type.Name == u"TCursor") {
        values = {crHandPoint};
    } else if (type.Name == u"TShortCut") {
        values = {ShortCut('K', TShiftState{ssCtrl})};
    } else {
        values = {300, -7, 250, 3, 1};
    }
    return values;
}

// Tries each value in turn until one is taken and changes what the member reads.
template <class T>
void SetAway(const std::vector<T>& values, const std::function<T()>& get, const std::function<void(const T&)>& set)
{
    const T before = get();
    for (const T& value : values) {
        if (value == before)
            continue;
        try {
            set(value);
        } catch (...) {
            continue;
        }
        if (get() != before)
            return;
    }
}

void MoveNestedAway(TObject* value, TRoundTripForm& form)
{
    if (!value || dynamic_cast<TComponent*>(value))
        return;
    if (auto* strings = dynamic_cast<TStrings*>(value)) {
        strings->SetText(PersianText + u"\r\n-7\r\nthird");
    } else if (auto* collection = dynamic_cast<TCollection*>(value)) {
        for (int i = 0; i < 2; ++i) {
            TCollectionItem* item = nullptr;
            try {
                item = collection->Add();
            } catch (...) {
                return;
            }
            MoveAwayFromDefaults(*item, form);
        }
    } else if (auto* persistent = dynamic_cast<TPersistent*>(value)) {
        MoveAwayFromDefaults(*persistent, form);
    }
}

void BindHandler(TObject& object, const TPropInfo& prop, TRoundTripForm& form)
{
    for (const char16_t* name : HandlerNames) {
        TMethodCode code = form.MethodAddress(name);
        if (code && code->Signature == prop.Type.MethodSignature) {
            SetMethodProp(object, prop, TMethod{code, &form});
            return;
        }
    }
}

} // namespace

void MoveAwayFromDefaults(TPersistent& object, TRoundTripForm& form, const std::set<String>& leave)
{
    for (const TPropInfo* prop : object.ClassType()->Table().DeclaredProperties()) {
        const TTypeKind kind = prop->Type.Kind;
        if (!prop->HasGetter() || prop->Name == u"Name" || prop->Name.starts_with(u"Parent") || leave.contains(prop->Name))
            continue;
        if (kind == tkClass) {
            MoveNestedAway(GetObjectProp(object, *prop), form);
            continue;
        }
        if (!prop->HasSetter())
            continue;
        if (kind == tkMethod) {
            BindHandler(object, *prop, form);
        } else if (IsOrdinal(kind)) {
            SetAway<Int64>(OrdinalCandidates(prop->Type, GetOrdProp(object, *prop)),
                           [&] { return GetOrdProp(object, *prop); },
                           [&](const Int64& v) { SetOrdProp(object, *prop, v); });
        } else if (kind == tkFloat) {
            SetAway<double>({2.5, -1.25}, [&] { return GetFloatProp(object, *prop); },
                            [&](const double& v) { SetFloatProp(object, *prop, v); });
        } else if (IsText(kind)) {
            SetAway<String>({PersianText, u"abc"}, [&] { return GetStrProp(object, *prop); },
                            [&](const String& v) { SetStrProp(object, *prop, v); });
        }
    }
}

namespace {

void CompareMembers(TPersistent& a, TPersistent& b, const std::string& path, std::string& out);

String ComparedText(TPersistent& object, const TPropInfo& prop)
{
    const TTypeKind kind = prop.Type.Kind;
    if (IsOrdinal(kind))
        return IntToStr(GetOrdProp(object, prop));
    if (kind == tkFloat)
        return FloatToStr(GetFloatProp(object, prop));
    if (IsText(kind))
        return GetStrProp(object, prop);
    if (kind == tkMethod) {
        const TMethod method = GetMethodProp(object, prop);
        return method ? method.Data->MethodName(method.Code) : String(u"(none)");
    }
    return String();
}

void CompareNested(TObject* a, TObject* b, const std::string& path, std::string& out)
{
    auto* componentA = dynamic_cast<TComponent*>(a);
    auto* componentB = dynamic_cast<TComponent*>(b);
    if (componentA || componentB || !a || !b) {
        const String nameA = componentA ? componentA->Name() : String(a ? u"(object)" : u"(none)");
        const String nameB = componentB ? componentB->Name() : String(b ? u"(object)" : u"(none)");
        if (nameA != nameB)
            out += path + ": " + ToUtf8(nameA) + " / " + ToUtf8(nameB) + "\n";
        return;
    }
    if (auto* stringsA = dynamic_cast<TStrings*>(a)) {
        const String textB = static_cast<TStrings*>(b)->Text();
        if (stringsA->Text() != textB)
            out += path + ": " + ToUtf8(stringsA->Text()) + " / " + ToUtf8(textB) + "\n";
    } else if (auto* collectionA = dynamic_cast<TCollection*>(a)) {
        auto* collectionB = static_cast<TCollection*>(b);
        if (collectionA->Count() != collectionB->Count()) {
            out += path + ".Count: " + std::to_string(collectionA->Count()) + " / " + std::to_string(collectionB->Count()) + "\n";
            return;
        }
        for (int i = 0; i < collectionA->Count(); ++i)
            CompareMembers(*collectionA->Items(i), *collectionB->Items(i), path + "[" + std::to_string(i) + "]", out);
    } else if (auto* persistentA = dynamic_cast<TPersistent*>(a)) {
        CompareMembers(*persistentA, *static_cast<TPersistent*>(b), path, out);
    }
}

void CompareMembers(TPersistent& a, TPersistent& b, const std::string& path, std::string& out)
{
    if (a.ClassType() != b.ClassType()) {
        out += path + ": class " + ToUtf8(a.ClassName()) + " / " + ToUtf8(b.ClassName()) + "\n";
        return;
    }
    for (const TPropInfo* prop : a.ClassType()->Table().DeclaredProperties()) {
        if (!prop->HasGetter() || (!IsStoredProp(a, *prop) && !IsStoredProp(b, *prop)))
            continue;
        const std::string name = path.empty() ? ToUtf8(prop->Name) : path + "." + ToUtf8(prop->Name);
        if (prop->Type.Kind == tkClass) {
            CompareNested(GetObjectProp(a, *prop), GetObjectProp(b, *prop), name, out);
            continue;
        }
        if (!prop->HasSetter())
            continue;
        const String valueA = ComparedText(a, *prop), valueB = ComparedText(b, *prop);
        if (valueA != valueB)
            out += name + ": " + ToUtf8(valueA) + " / " + ToUtf8(valueB) + "\n";
    }
}

} // namespace

std::string DifferingMembers(TPersistent& a, TPersistent& b)
{
    std::string out;
    CompareMembers(a, b, std::string(), out);
    return out;
}
