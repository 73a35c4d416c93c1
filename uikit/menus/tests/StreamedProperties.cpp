/*
 * Turns a table of rows, each a dotted property path with an expected value, into the property
 * lines of a form's text, and checks a component against the same kind of rows. Both directions
 * look properties up through run-time type information, walking the path from the object they are
 * given, and branch on which kind of value the row holds. Other helpers gather property names into
 * sets and compare declared defaults with what a fresh object reports. Problems are reported as
 * GoogleTest failures, so the helpers have to run inside a test.
 */
#include "StreamedProperties.h"

#include <gtest/gtest.h>

#include <memory>

#include "RurGDIPRaster.h"
#include "Streams.h"

namespace {

// "Font.Size" gives {"Font", "Size"}. The piece after the last dot is added unconditionally, so
// the result has at least one element, even for an empty path, and callers may use front() and
// back() without a check.
std::vector<String> SplitPath(const String& path)
{
    std::vector<String> parts;
    size_t start = 0;
    for (size_t dot = path.find(u'.'); dot != String::npos; dot = path.find(u'.', start)) {
        parts.push_back(path.substr(start, dot - start));
        start = dot + 1;
    }
    parts.push_back(path.substr(start));
    return parts;
}

// The object holding the path's last property, and that property.
std::pair<const TObject*, const TPropInfo*> Resolve(const TObject& root, const String& path)
{
    const std::vector<String> parts = SplitPath(path);
    const TObject* object = &root;
    // Stops one short of the last part, so a path without dots leaves the root as the object. An
    // unknown or null step makes the object null and ends the walk; if just the last name is
    // unknown, the object is returned with a null property.
    for (size_t i = 0; i + 1 < parts.size() && object; ++i) {
        const TPropInfo* prop = GetPropInfo(*object, parts[i]);
        object = prop ? GetObjectProp(*object, *prop) : nullptr;
    }
    const TPropInfo* prop = object ? GetPropInfo(*object, parts.back()) : nullptr;
    return {object, prop};
}

std::string Narrow(const String& s) { return ToUtf8(s); }

std::string OrdinalText(const TTypeInfo& type, Int64 value)
{
    if (type.Kind == tkEnumeration)
        return Narrow(GetEnumName(type, value));
    if (type.Kind == tkSet) {
        std::string text = "[";
        // Each set bit adds its element's name, so 5 lists elements 0 and 2, and 0 gives "[]". A
        // text longer than the opening bracket means a name is already there and a comma is
        // needed.
        for (int bit = 0; bit < 32; ++bit)
            if (value & (Int64(1) << bit))
                text += (text.size() > 1 ? ", " : "") + Narrow(type.Enum->Name(bit));
        return text + "]";
    }
    return std::to_string(value);
}

std::string Hex(const TBytes& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text = "{";
    for (Byte b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text + "}";
}

// A bitmap of the size in one colour, as the Data the property's object reads: a picture's (its
// graphic's class name first) or a graphic's of the object's own class.
std::string PictureData(const TStreamedPicture& picture, const TObject* target)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(picture.Width, picture.Height);
    bitmap.Canvas()->Brush()->SetColor(0x3366CC);
    bitmap.Canvas()->FillRect(Rect(0, 0, picture.Width, picture.Height));
    TBytesStream stream;
    if (dynamic_cast<const TPicture*>(target)) {
        const std::string name = "TBitmap";
        const Byte length = static_cast<Byte>(name.size());
        stream.WriteBufferData(length);
        stream.WriteBuffer(name.data(), length);
        bitmap.WriteData(stream);
    } else if (target) {
        // The graphic's own class has to produce the data, so the bitmap goes through a file image
        // into a new object of that class, which then writes itself.
        TBytesStream file;
        bitmap.SaveToStream(file);
        // Saving leaves the position at the end; without the rewind the load would find nothing to
        // read.
        file.SetPosition(0);
        std::unique_ptr<TObject> made = target->ClassType()->Create();
        auto* graphic = dynamic_cast<TGraphic*>(made.get());
        EXPECT_NE(graphic, nullptr) << ToUtf8(target->ClassName());
        if (!graphic)
            return "{}";
        graphic->LoadFromStream(file);
        graphic->WriteData(stream);
    }
    TBytes bytes = stream.Bytes();
    // The stream's buffer can be larger than what was written, so it is cut to the stream's size
    // before conversion.
    bytes.resize(static_cast<size_t>(stream.Size()));
    return Hex(bytes);
}

// Doubles each quote inside the text: it's becomes 'it''s'. Going byte by byte is sound because in
// UTF-8 a quote byte is never part of a longer character.
std::string Quoted(const String& text)
{
    std::string quoted = "'";
    for (char c : Narrow(text))
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

} // namespace

// Compares by name alone, so a property that cls redeclares from base, perhaps with another
// default, is left out.
std::set<String> PublishedNamesBeyond(TClass cls, TClass base)
{
    std::set<String> names;
    for (const TPropInfo* prop : GetPropList(cls))
        if (!GetPropInfo(base, prop->Name))
            names.insert(prop->Name);
    return names;
}

std::set<String> NameSet(std::initializer_list<const char16_t*> names)
{
    std::set<String> set;
    for (const char16_t* name : names)
        set.insert(name);
    return set;
}

// Properties marked NoDefault are just checked for existence. An unknown name ends the whole
// check, leaving the names after it untested.
void ExpectDefaultsAreTheValues(const TObject& fresh, const std::set<String>& names)
{
    for (const String& name : names) {
        const TPropInfo* prop = GetPropInfo(fresh, name);
        ASSERT_NE(prop, nullptr) << Narrow(name);
        if (prop->Default != NoDefault) {
            EXPECT_EQ(GetOrdProp(fresh, *prop), prop->Default) << Narrow(name);
        }
    }
}

std::string StreamedLines(const TObject& sample, const std::vector<TStreamedProperty>& rows, const std::string& indent)
{
    std::string text;
    for (const TStreamedProperty& row : rows) {
        auto [object, prop] = Resolve(sample, row.Path);
        std::string value;
        std::string path = Narrow(row.Path);
        if (auto* ordinal = std::get_if<Int64>(&row.Value)) {
            // A missing property is recorded as a failure, yet a "0" line is still written so that
            // the remaining rows get their text.
            EXPECT_NE(prop, nullptr) << path;
            value = prop ? OrdinalText(prop->Type, *ordinal) : "0";
        } else if (auto* string = std::get_if<String>(&row.Value))
            value = Quoted(*string);
        else if (auto* picture = std::get_if<TStreamedPicture>(&row.Value)) {
            const TObject* target = object && prop ? GetObjectProp(*object, *prop) : nullptr;
            value = PictureData(*picture, target);
            path += ".Data";
        } else if (auto* reference = std::get_if<TStreamedReference>(&row.Value))
            value = Narrow(reference->Name);
        else
            value = Narrow(std::get<TStreamedEvent>(row.Value).Method);
        text += indent + path + " = " + value + "\n";
    }
    return text;
}

void ExpectStreamedValues(const TComponent& component, const TComponent& root,
                          const std::vector<TStreamedProperty>& rows)
{
    for (const TStreamedProperty& row : rows) {
        const std::string path = Narrow(row.Path);
        auto [object, prop] = Resolve(component, row.Path);
        if (!object || !prop) {
            ADD_FAILURE() << path << " is not published";
            continue;
        }
        if (auto* ordinal = std::get_if<Int64>(&row.Value)) {
            EXPECT_EQ(GetOrdProp(*object, *prop), *ordinal) << path;
        } else if (auto* string = std::get_if<String>(&row.Value)) {
            EXPECT_EQ(GetStrProp(*object, *prop), *string) << path;
        } else if (auto* picture = std::get_if<TStreamedPicture>(&row.Value)) {
            // The property may hold a graphic itself or a TPicture wrapping one; in the second
            // case the size is read from the wrapped graphic.
            TObject* target = GetObjectProp(*object, *prop);
            const TGraphic* graphic = dynamic_cast<const TGraphic*>(target);
            if (auto* holder = dynamic_cast<const TPicture*>(target))
                graphic = holder->Graphic();
            // A picture read from a form is measured when first drawn.
            if (auto* raster = dynamic_cast<RurGDIP::TRurRasterPicture*>(target))
                raster->GetImageSizes();
            // Unlike an unpublished path, which skips one row, a null graphic returns from the
            // function and leaves later rows unchecked.
            ASSERT_NE(graphic, nullptr) << path;
            EXPECT_EQ(graphic->Width(), picture->Width) << path;
            EXPECT_EQ(graphic->Height(), picture->Height) << path;
        } else if (auto* reference = std::get_if<TStreamedReference>(&row.Value)) {
            // The name is looked up among the root's components, and the property must point to
            // that very object.
            EXPECT_EQ(GetObjectProp(*object, *prop), root.FindComponent(reference->Name)) << path;
        } else {
            // An event matches when its code is the method of that name in the root class's table
            // and its data pointer is the root instance itself.
            const TMethodEntry* method = root.ClassType()->Table().FindMethod(std::get<TStreamedEvent>(row.Value).Method);
            ASSERT_NE(method, nullptr) << path;
            const TMethod bound = GetMethodProp(*object, *prop);
            EXPECT_EQ(bound.Code, method->Code) << path;
            EXPECT_EQ(bound.Data, &root) << path;
        }
    }
}

// Keeps the first part of each path, so "Font.Size" and "Font.Color" together yield the single
// name "Font".
std::set<String> StreamedNames(const std::vector<TStreamedProperty>& rows)
{
    std::set<String> names;
    for (const TStreamedProperty& row : rows)
        names.insert(SplitPath(row.Path).front());
    return names;
}
