#include "RoundTripMembers.h"

#include <algorithm>

#include "Menus.h"

namespace {

const String PersianText = u"نام «تاوین» 'quoted' \"x\"\r\nخط دوم";

bool IsText(TTypeKind kind) { return kind == tkUString || kind == tkString || kind == tkWString || kind == tkLString; }
bool IsOrdinal(TTypeKind kind)
{
    return kind == tkInteger || kind == tkInt64 || kind == tkEnumeration || kind == tkSet || kind == tkChar || kind == tkWChar;
}

std::string PathOf(const std::string& path, const String& name) { return path.empty() ? ToUtf8(name) : path + "." + ToUtf8(name); }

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

// Values to try, in turn, for an ordinal member now holding current: an index within the items
// and lines given, as a list keeps one it cannot show yet until it has a window.
std::vector<Int64> OrdinalCandidates(const TPropInfo& prop, Int64 current)
{
    const TTypeInfo& type = prop.Type;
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
    } else if (prop.Name.ends_with(u"Index")) {
        values = {3, 1, 0};
    } else {
        values = {300, -7, 250, 3, 1};
    }
    return values;
}

// Tries each value in turn until one is taken and changes what the member reads.
template <class T>
bool SetAway(const std::vector<T>& values, const std::function<T()>& get, const std::function<void(const T&)>& set)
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
            return true;
    }
    return false;
}

bool BindHandler(TObject& object, const TPropInfo& prop, TRoundTripForm& form)
{
    TMethodCode code = form.HandlerOf(prop.Type.MethodSignature);
    if (!code)
        return false;
    SetMethodProp(object, prop, TMethod{code, &form});
    return true;
}

// The registered classes a component of the declared class can be made of, that class first.
std::vector<TClass> ClassesMadeAs(TClass declared)
{
    std::vector<TClass> classes;
    for (TClass cls : RegisteredClasses())
        if (cls->InheritsFrom(declared) && cls->HasComponentConstructor() && !cls->InheritsFrom(TCustomForm::StaticClass()))
            classes.insert(cls == declared ? classes.begin() : classes.end(), cls);
    return classes;
}

// A component of class cls on form where a text has it: a control in the form, an item in a menu
// made for it.
TComponent* MadeOn(TRoundTripForm& form, TClass cls)
{
    TComponent* made = cls->CreateComponent(&form);
    made->SetName(u"Ref" + IntToStr(form.ComponentCount()));
    if (auto* control = dynamic_cast<TControl*>(made))
        control->SetParent(&form);
    if (auto* item = dynamic_cast<TMenuItem*>(made)) {
        auto* menu = new TMainMenu(&form);
        menu->SetName(u"Ref" + IntToStr(form.ComponentCount()));
        menu->Items()->Add(item);
    }
    return made;
}

// Points the member at a component made for it on form, else at the form.
bool ReferToAComponentMadeForIt(TObject& object, const TPropInfo& prop, TRoundTripForm& form)
{
    for (TClass cls : ClassesMadeAs(prop.Type.ClassType)) {
        TComponent* target = nullptr;
        try {
            target = MadeOn(form, cls);
            SetObjectProp(object, prop, target);
            if (GetObjectProp(object, prop) == target)
                return true;
        } catch (...) {
        }
        if (target)
            target->Free();
    }
    if (!form.InheritsFrom(prop.Type.ClassType))
        return false;
    SetObjectProp(object, prop, &form);
    return GetObjectProp(object, prop) == &form;
}


// Moves one member that is not an object the member holds; false when no value moved it.
bool MoveMember(TPersistent& object, const TPropInfo& prop, TRoundTripForm& form)
{
    const TTypeKind kind = prop.Type.Kind;
    if (kind == tkMethod)
        return BindHandler(object, prop, form);
    if (kind == tkClass)
        return ReferToAComponentMadeForIt(object, prop, form);
    if (IsOrdinal(kind))
        return SetAway<Int64>(OrdinalCandidates(prop, GetOrdProp(object, prop)), [&] { return GetOrdProp(object, prop); },
                              [&](const Int64& v) { SetOrdProp(object, prop, v); });
    if (kind == tkFloat)
        return SetAway<double>({2.5, -1.25}, [&] { return GetFloatProp(object, prop); },
                               [&](const double& v) { SetFloatProp(object, prop, v); });
    if (IsText(kind))
        return SetAway<String>({PersianText, u"abc"}, [&] { return GetStrProp(object, prop); },
                               [&](const String& v) { SetStrProp(object, prop, v); });
    return false;
}

// An object the member holds (a font, a collection), not a component it refers to.
bool IsHeld(TObject* value) { return value && !dynamic_cast<TComponent*>(value); }

// A component the object owns and publishes, written by its name only.
bool IsPartOf(TObject* value, TPersistent& object)
{
    auto* component = dynamic_cast<TComponent*>(value);
    return component && component->Owner() == &object;
}

// The texts of the members that are not objects, of an object and of the objects it holds (the
// items of its collections too), before any of them is moved: a look one member writes moves
// members of the objects held beside it, and those stay as it moved them.
using TFirstTexts = std::map<std::pair<const TPersistent*, const TPropInfo*>, String>;

void CollectFirstTexts(TPersistent& object, TFirstTexts& texts)
{
    for (const TPropInfo* prop : object.ClassType()->Table().DeclaredProperties()) {
        if (!prop->HasGetter())
            continue;
        if (prop->Type.Kind != tkClass) {
            texts[{&object, prop}] = ComparedText(object, *prop);
            continue;
        }
        TObject* value = GetObjectProp(object, *prop);
        if (!IsHeld(value) || dynamic_cast<TStrings*>(value))
            continue;
        if (auto* collection = dynamic_cast<TCollection*>(value)) {
            for (int i = 0; i < collection->Count(); ++i)
                CollectFirstTexts(*collection->Items(i), texts);
        } else if (auto* persistent = dynamic_cast<TPersistent*>(value)) {
            CollectFirstTexts(*persistent, texts);
        }
    }
}

// Whether the member reads as it did before anything was moved (one not there then counts so).
bool IsAsFirst(const TFirstTexts& first, TPersistent& object, const TPropInfo& prop)
{
    const auto it = first.find({&object, &prop});
    return it == first.end() || it->second == ComparedText(object, prop);
}

// The members of object in the order they are moved: a look that writes a preset first, as a
// reading takes it, then the references (an action's values go to its control when it is set),
// then the others as declared.
std::vector<const TPropInfo*> MovingOrder(TPersistent& object)
{
    std::vector<const TPropInfo*> members = object.ClassType()->Table().DeclaredProperties();
    auto rank = [&object](const TPropInfo* prop) {
        if (prop->ReadFirst)
            return 0;
        return prop->Type.Kind == tkClass && prop->HasGetter() && !IsHeld(GetObjectProp(object, *prop)) ? 1 : 2;
    };
    std::ranges::stable_sort(members, {}, rank);
    return members;
}

// Whether the member is one the table moves: a component keeps its name.
bool IsMoved(TPersistent& object, const TPropInfo& prop, const TIsLeft& isLeft)
{
    const bool named = prop.Name == u"Name" && dynamic_cast<TComponent*>(&object);
    return prop.HasGetter() && !named && !isLeft(object.ClassType(), prop.Name);
}

} // namespace

void AddItems(TPersistent& object)
{
    for (const TPropInfo* prop : object.ClassType()->Table().DeclaredProperties()) {
        TObject* value = prop->HasGetter() && prop->Type.Kind == tkClass ? GetObjectProp(object, *prop) : nullptr;
        if (!IsHeld(value))
            continue;
        auto* collection = dynamic_cast<TCollection*>(value);
        if (!collection) {
            if (auto* persistent = dynamic_cast<TPersistent*>(value); persistent && !dynamic_cast<TStrings*>(persistent))
                AddItems(*persistent);
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            try {
                AddItems(*collection->Add());
            } catch (...) {
                break;
            }
        }
    }
}

namespace {

void MoveAway(TPersistent& object, TRoundTripForm& form, const TIsLeft& isLeft, const TFirstTexts& first);

void MoveNestedAway(TObject* value, TRoundTripForm& form, const TIsLeft& isLeft, const TFirstTexts& first)
{
    if (auto* strings = dynamic_cast<TStrings*>(value)) {
        strings->SetText(PersianText + u"\r\n-7\r\nthird");
    } else if (auto* collection = dynamic_cast<TCollection*>(value)) {
        for (int i = 0; i < collection->Count(); ++i)
            MoveAway(*collection->Items(i), form, isLeft, first);
    } else if (auto* persistent = dynamic_cast<TPersistent*>(value)) {
        MoveAway(*persistent, form, isLeft, first);
    }
}

void MoveAway(TPersistent& object, TRoundTripForm& form, const TIsLeft& isLeft, const TFirstTexts& first)
{
    const std::vector<const TPropInfo*> order = MovingOrder(object);
    std::vector<const TPropInfo*> unmoved, referring;
    for (const TPropInfo* prop : order) {
        if (!IsMoved(object, *prop, isLeft))
            continue;
        TObject* value = prop->Type.Kind == tkClass ? GetObjectProp(object, *prop) : nullptr;
        if (IsHeld(value))
            MoveNestedAway(value, form, isLeft, first);
        else if (prop->Type.Kind == tkClass && !IsPartOf(value, object) && prop->HasSetter())
            (MoveMember(object, *prop, form) ? referring : unmoved).push_back(prop);
        else if (prop->Type.Kind != tkClass && IsAsFirst(first, object, *prop) && prop->HasSetter())
            MoveMember(object, *prop, form);
    }
    // Once more for those none moved and those a later member put back (a selection the sorting
    // of its items cleared, the height limits a toolbar sizing itself set, a styler of its own a
    // toolbar let go of to follow its parent's).
    for (const TPropInfo* prop : referring)
        if (!GetObjectProp(object, *prop))
            unmoved.push_back(prop);
    for (const TPropInfo* prop : order)
        if (prop->Type.Kind != tkClass && prop->HasGetter() && prop->HasSetter() && IsMoved(object, *prop, isLeft) &&
            IsAsFirst(first, object, *prop))
            unmoved.push_back(prop);
    for (const TPropInfo* prop : unmoved)
        MoveMember(object, *prop, form);
    for (const TPropInfo* prop : order)
        if (TObject* value = prop->Type.Kind == tkClass && IsMoved(object, *prop, isLeft) ? GetObjectProp(object, *prop) : nullptr;
            IsHeld(value) && !dynamic_cast<TStrings*>(value))
            MoveNestedAway(value, form, isLeft, first);
}

} // namespace

void MoveAwayFromDefaults(TPersistent& object, TRoundTripForm& form, const TIsLeft& isLeft)
{
    TFirstTexts first;
    CollectFirstTexts(object, first);
    MoveAway(object, form, isLeft, first);
}

namespace {

void CollectMembers(TPersistent& object, const std::string& path, bool stored, const TIsLeft& isLeft, TMemberTexts& out);

void CollectNested(TPersistent& object, const TPropInfo& prop, const std::string& path, bool stored, const TIsLeft& isLeft,
                   TMemberTexts& out)
{
    TObject* value = GetObjectProp(object, prop);
    auto* component = dynamic_cast<TComponent*>(value);
    auto text = [&](const String& shown) { out[path] = {shown, stored, object.ClassType(), prop.Name}; };
    if (component || !value) {
        text(component ? component->Name() : String(u"(none)"));
    } else if (auto* strings = dynamic_cast<TStrings*>(value)) {
        text(strings->Text());
    } else if (auto* collection = dynamic_cast<TCollection*>(value)) {
        if (collection->Count() == 0)
            text(u"(no items)");
        for (int i = 0; i < collection->Count(); ++i)
            CollectMembers(*collection->Items(i), path + "[" + std::to_string(i) + "]", stored, isLeft, out);
    } else if (auto* persistent = dynamic_cast<TPersistent*>(value)) {
        CollectMembers(*persistent, path, stored, isLeft, out);
    }
}

void CollectMembers(TPersistent& object, const std::string& path, bool stored, const TIsLeft& isLeft, TMemberTexts& out)
{
    for (const TPropInfo* prop : object.ClassType()->Table().DeclaredProperties()) {
        if (!prop->HasGetter() || (isLeft && isLeft(object.ClassType(), prop->Name)))
            continue;
        const std::string name = PathOf(path, prop->Name);
        const bool written = stored && IsStoredProp(object, *prop);
        if (prop->Type.Kind == tkClass)
            CollectNested(object, *prop, name, written, isLeft, out);
        else if (prop->HasSetter())
            out[name] = {ComparedText(object, *prop), written, object.ClassType(), prop->Name};
    }
}

String WrittenText(const TMemberText& member) { return member.Stored ? member.Value : String(u"(not written)"); }

} // namespace

TMemberTexts MemberTexts(TPersistent& object, const TIsLeft& isLeft)
{
    TMemberTexts texts;
    CollectMembers(object, std::string(), true, isLeft, texts);
    return texts;
}

std::vector<std::string> UnmovedMembers(const TMemberTexts& before, const TMemberTexts& after)
{
    std::vector<std::string> unmoved;
    for (const auto& [path, member] : after) {
        const auto it = before.find(path);
        if (it != before.end() && WrittenText(it->second) == WrittenText(member))
            unmoved.push_back(path + " (" + ToUtf8(member.Owner->ClassName() + u"." + member.Member) + "): " +
                              ToUtf8(WrittenText(member)));
    }
    return unmoved;
}

std::string DifferingMembers(TPersistent& a, TPersistent& b)
{
    const TMemberTexts textsA = MemberTexts(a), textsB = MemberTexts(b);
    std::string out;
    auto line = [&out](const std::string& path, const String& valueA, const String& valueB) {
        out += path + ": " + ToUtf8(valueA) + " / " + ToUtf8(valueB) + "\n";
    };
    for (const auto& [path, memberA] : textsA) {
        const auto it = textsB.find(path);
        if (it == textsB.end())
            line(path, memberA.Value, u"(missing)");
        else if ((memberA.Stored || it->second.Stored) && memberA.Value != it->second.Value)
            line(path, memberA.Value, it->second.Value);
    }
    for (const auto& [path, memberB] : textsB)
        if (!textsA.contains(path))
            line(path, u"(missing)", memberB.Value);
    return out;
}
