#pragma once
// A component's published members moved away from their defaults through its run-time type
// information, and the members as written, to tell which moved and to compare two components
// member by member, for the round trip of every registered class through the framework's writer
// and a form text.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Forms.h"

// The form the components are made on and read back into, with a handler for each event type
// the registered classes publish.
class TRoundTripForm : public TForm {
    TAVIN_PUBLISHED_CLASS(TRoundTripForm, TForm)
public:
    using TForm::TForm;
    template <class... Args>
    void Handled(Args...)
    {
    }
    // The published handler whose parameter list is signature; null when there is none.
    TMethodCode HandlerOf(void (*signature)()) const;

private:
    // The task dialog's events, apart: its header's names clash with the ribbon's.
    static void PublishTaskDialogHandlers(TPublisher<TRoundTripForm>& publisher);
    template <class... Args>
    static void PublishHandler(TPublisher<TRoundTripForm>& publisher, const char16_t* name, TEvent<Args...>*)
    {
        publisher.Method<&TRoundTripForm::Handled<Args...>>(name);
        Handlers().push_back(TMemberTraits<&TRoundTripForm::Handled<Args...>>::Code());
    }
    static std::vector<TMethodCode>& Handlers();
};

// One line of TRoundTripForm's table: a handler named after an event type, taking its parameters.
#define ROUND_TRIP_HANDLER(Event) PublishHandler(publisher, u"Handle" #Event, static_cast<Event*>(nullptr));

// Gives each collection of object, and of the objects it holds, two items at their defaults, so
// that the items' members can be moved in turn.
void AddItems(TPersistent& object);

// Whether the table leaves a member of a class (named as published, "Size" of TFont) at its default.
using TIsLeft = std::function<bool(TClass owner, const String& member)>;

// Sets each published member of object that has both accessors to a value other than the one it
// has: texts with Persian letters, quotes and a line break; negative and large numbers; colours;
// another enumeration value; a set with one value more or less; nested persistents and the items
// of collections in turn; string lists given lines; events bound to the form's handler of their
// parameter list; references to a component made for them on form. A value the setter refuses is
// tried with the next, and a member none moved (a selection before its items) once more after the
// others. A member an earlier one moved already is kept so (a help keyword makes the help type a
// keyword's), and the members isLeft names are left. A component keeps its name.
void MoveAwayFromDefaults(TPersistent& object, TRoundTripForm& form, const TIsLeft& isLeft);

// A member as the writer sees it: its value as text and whether it is written at all, with the
// class of the object that has it and its name there.
struct TMemberText {
    String Value;
    bool Stored;
    TClass Owner;
    String Member;
};
// Every published member of object with its text, by path ("Font.Color", "Columns[1].Width");
// a component a member refers to by its name, an event by the name of the method it is bound to.
// The members isLeft names are left out, with what they hold.
using TMemberTexts = std::map<std::string, TMemberText>;
TMemberTexts MemberTexts(TPersistent& object, const TIsLeft& isLeft = nullptr);

// The members of after written as they were in before (a member not written counts as its
// default), with the class that has it and that text ("Font.Name (TFont.Name): Tahoma").
std::vector<std::string> UnmovedMembers(const TMemberTexts& before, const TMemberTexts& after);

// The members written of a and b that differ, one per line ("Font.Color: 255 / 0").
std::string DifferingMembers(TPersistent& a, TPersistent& b);
