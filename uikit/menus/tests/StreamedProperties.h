#pragma once
// What a component publishes, checked against the list its class should publish, and values read
// from form text checked back through the published properties (paths like "Font.Name" reach into
// owned objects).
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "Classes.h"
#include "Graphics.h"
#include "TypInfo.h"

// The names cls publishes that base does not.
std::set<String> PublishedNamesBeyond(TClass cls, TClass base);
std::set<String> NameSet(std::initializer_list<const char16_t*> names);
// Each published ordinal among names whose table declares a default: the component has that value
// (a default that differs from the constructor's value loses the constructor's value on a round
// trip through a form).
void ExpectDefaultsAreTheValues(const TObject& fresh, const std::set<String>& names);

// A picture property set from form text as its binary Data.
struct TStreamedPicture {
    int Width, Height;
};
// A property naming another component of the form.
struct TStreamedReference {
    String Name;
};
// An event bound to a published method of the form.
struct TStreamedEvent {
    String Method;
};
struct TStreamedProperty {
    String Path;
    std::variant<Int64, String, TStreamedPicture, TStreamedReference, TStreamedEvent> Value;
};

// The lines that set every row on a component of the type of sample, indented.
std::string StreamedLines(const TObject& sample, const std::vector<TStreamedProperty>& rows, const std::string& indent);
// Every row reads back from component (of a form root).
void ExpectStreamedValues(const TComponent& component, const TComponent& root,
                          const std::vector<TStreamedProperty>& rows);
// The property names the rows set (the first part of each path).
std::set<String> StreamedNames(const std::vector<TStreamedProperty>& rows);
