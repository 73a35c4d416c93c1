#pragma once
// Rows that read one control from a form text with its members in each order they may come in,
// and from the framework writer's own output, through CreateForm as a program reads its forms:
// what a member depends on (the items a selection picks, the range a position lies in) may come
// after it.
#include <memory>
#include <string>

#include "Forms.h"

// The tests' own form class, read from the form text given to ReadBackForm.
class TReadBackForm : public TForm {
    TAVIN_CLASS(TReadBackForm, TForm)
public:
    using TForm::TForm;
};

using TReadBackFormPtr = std::unique_ptr<TReadBackForm, TFreeComponent>;

// The form read through CreateForm from the resource (form text, or the writer's binary output).
TReadBackFormPtr ReadBackForm(const std::string& resource);
// A form text holding one control named C of the class, with the property lines given.
std::string FormHolding(const String& controlClass, const std::string& lines);

// A list of the class (items published as Items, ItemIndex, and Sorted where it has it) keeps its
// selection read with the index before and after the items and Sorted, and as the writer writes a
// (sorted) list made in code.
void ExpectSelectionKeptInEveryOrder(const String& listClass);
// A control of the class with Min, Max and Position keeps them read in either order, away from
// the defaults and below zero, and as the writer writes one made in code; a range whose Max is
// below its Min is refused as it is in code, once all are read (refusedAs: the message, or
// nothing for a control that takes any range).
void ExpectRangeKeptInEveryOrder(const String& rangeClass, const char16_t* refusedAs);
