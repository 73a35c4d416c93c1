#pragma once
// A component's published members moved away from their defaults through its run-time type
// information, and two components compared member by member, for the round trip of every
// registered class through the framework's writer and a form text.
#include <set>
#include <string>

#include "Forms.h"

// The form the components are made on and read back into, with handlers of the common event
// parameter lists.
class TRoundTripForm : public TForm {
    TAVIN_PUBLISHED_CLASS(TRoundTripForm, TForm)
public:
    using TForm::TForm;
    void Notified(TObject*) {}
    void MouseDone(TObject*, TMouseButton, TShiftState, int, int) {}
    void MouseMoved(TObject*, TShiftState, int, int) {}
    void KeyDone(TObject*, Word&, TShiftState) {}
    void KeyPressed(TObject*, Char&) {}
    void Dropped(TObject*, TObject*, int, int) {}
    void ContextAsked(TObject*, TPoint, bool&) {}
    void WheelTurned(TObject*, TShiftState, int, TPoint, bool&) {}
    void WheelNotched(TObject*, TShiftState, TPoint, bool&) {}
    void Resizing(TObject*, int&, int&, bool&) {}
    void CloseAsked(TObject*, bool&) {}
    void Closing(TObject*, TCloseAction&) {}
};

// Sets each published member of object that has both accessors to a value other than the one it
// has: texts with Persian letters, quotes and a line break; negative and large numbers; colours;
// another enumeration value; a set with one value more or less; nested persistents in turn;
// collections given items; string lists given lines; events bound to a method of form with their
// parameter list. A value the setter refuses is tried with the next; references to other
// components, members named Parent... (they follow the values set beside them) and the members
// named in leave are left.
void MoveAwayFromDefaults(TPersistent& object, TRoundTripForm& form, const std::set<String>& leave = {});

// The members written of a and b that differ, one per line ("Font.Color: 255 / 0"); events
// compare by the name of the form's method they are bound to.
std::string DifferingMembers(TPersistent& a, TPersistent& b);
