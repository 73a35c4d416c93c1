/*
 * Reads a control named C from form texts whose property lines come in differing orders, and
 * checks that its selection or range comes out the same each time. The expectations build a text
 * with FormHolding, read it with ReadBackForm and look at the properties by name through type
 * information, so one check serves any class that publishes them. The values are compared as read
 * and again once the window is made. A control built in code is also written out and read back the
 * same way.
 */
#include "ReadOrderRows.h"

#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "WrittenFormText.h"

namespace {

// Gives NoDefault for a property the class does not publish, so a missing one shows up as a wrong
// value in a comparison.
Int64 OrdOf(const TObject& object, const char16_t* name)
{
    const TPropInfo* prop = GetPropInfo(object, name);
    return prop ? GetOrdProp(object, *prop) : NoDefault;
}

// The class must publish the property: the lookup is dereferenced without a check.
void SetOrd(TObject& object, const char16_t* name, Int64 value) { SetOrdProp(object, *GetPropInfo(object, name), value); }

// The control C of a form, its window made.
TWinControl* ControlWithWindow(TReadBackForm& form)
{
    // Null when C is absent or has no window of its own. Making the window here lets the caller
    // see whether the values outlast its creation.
    auto* control = dynamic_cast<TWinControl*>(form.FindComponent(u"C"));
    if (control)
        control->HandleNeeded();
    return control;
}

// A form made in code holding a control C of the class.
TReadBackFormPtr FormMadeInCode(const String& controlClass)
{
    // The class must be registered under this name. The form owns the control, so freeing the form
    // frees it too.
    TReadBackFormPtr form(new TReadBackForm(nullptr));
    auto* control = static_cast<TControl*>(GetClass(controlClass)->CreateComponent(form.get()));
    control->SetName(u"C");
    control->SetParent(form.get());
    return form;
}

// Compares by text because sorting changes which index an item has; an index outside the items,
// such as -1, reads as (none).
String SelectedText(TWinControl& list)
{
    const Int64 index = OrdOf(list, u"ItemIndex");
    auto* items = dynamic_cast<TStrings*>(GetObjectProp(list, *GetPropInfo(list, u"Items")));
    return index >= 0 && index < items->Count() ? items->Strings(static_cast<int>(index)) : u"(none)";
}

struct TRange {
    Int64 Min, Max, Position;
    bool operator==(const TRange&) const = default;
};

TRange RangeOf(const TObject& control)
{
    return {OrdOf(control, u"Min"), OrdOf(control, u"Max"), OrdOf(control, u"Position")};
}

// GoogleTest finds this by argument lookup and prints ranges readably in failures.
void PrintTo(const TRange& r, std::ostream* out) { *out << r.Min << ".." << r.Max << " at " << r.Position; }

} // namespace

TReadBackFormPtr ReadBackForm(const std::string& resource)
{
    // The text is registered under the class name first, since CreateForm then reads the form from
    // it.
    SetFormTexts({{u"TReadBackForm", resource}});
    return TReadBackFormPtr(CreateForm<TReadBackForm>(nullptr));
}

// Each property line must end in a newline, because the closing "end" follows directly.
std::string FormHolding(const String& controlClass, const std::string& lines)
{
    return "object F: TReadBackForm\n  object C: " + ToUtf8(controlClass) + "\n" + lines + "  end\nend\n";
}

void ExpectSelectionKeptInEveryOrder(const String& listClass)
{
    SCOPED_TRACE(ToUtf8(listClass));
    struct TRow {
        const char* Order;
        const char* Lines;
        const char16_t* Selected;
        bool Sorts;
    };
    // The index counts in the final list: c, a, b sorts to a, b, c, so index 2 selects c even when
    // Sorted is read last, where the unsorted list would have given b.
    const TRow rows[] = {
        {"items, then the index", "Items.Strings = ('c' 'a' 'b')\nItemIndex = 1\n", u"a", false},
        {"the index, then the items", "ItemIndex = 1\nItems.Strings = ('c' 'a' 'b')\n", u"a", false},
        {"items, the index, then Sorted", "Items.Strings = ('c' 'a' 'b')\nItemIndex = 2\nSorted = True\n", u"c", true},
        {"Sorted, the index, then the items", "Sorted = True\nItemIndex = 2\nItems.Strings = ('c' 'a' 'b')\n", u"c", true},
    };
    // A list that publishes no Sorted keeps its items in their order.
    const bool sorts = GetPropInfo(GetClass(listClass), u"Sorted") != nullptr;
    for (const TRow& row : rows) {
        if (row.Sorts && !sorts)
            continue;
        SCOPED_TRACE(row.Order);
        TReadBackFormPtr form = ReadBackForm(FormHolding(listClass, row.Lines));
        auto* list = static_cast<TWinControl*>(form->FindComponent(u"C"));
        EXPECT_EQ(ToUtf8(SelectedText(*list)), ToUtf8(row.Selected)) << "as read";
        EXPECT_EQ(ToUtf8(SelectedText(*ControlWithWindow(*form))), ToUtf8(row.Selected)) << "in the window";
    }
    SCOPED_TRACE("the writer's output of a (sorted) list made in code");
    TReadBackFormPtr made = FormMadeInCode(listClass);
    auto* list = static_cast<TWinControl*>(made->FindComponent(u"C"));
    auto* items = dynamic_cast<TStrings*>(GetObjectProp(*list, *GetPropInfo(*list, u"Items")));
    items->Add(u"c");
    items->Add(u"a");
    items->Add(u"b");
    if (sorts)
        SetOrd(*list, u"Sorted", 1);
    // Set after Sorted, so index 2 is c in a sorted list and b in an unsorted one.
    SetOrd(*list, u"ItemIndex", 2);
    const std::string selected = sorts ? "c" : "b";
    // Stops here if the list made in code is already wrong, so a later failure points at writing
    // or reading.
    ASSERT_EQ(ToUtf8(SelectedText(*list)), selected);
    TReadBackFormPtr read = ReadBackForm(WrittenFormText(made.get()));
    EXPECT_EQ(ToUtf8(SelectedText(*ControlWithWindow(*read))), selected);
}

void ExpectRangeKeptInEveryOrder(const String& rangeClass, const char16_t* refusedAs)
{
    SCOPED_TRACE(ToUtf8(rangeClass));
    struct TRow {
        const char* Order;
        const char* Lines;
        TRange Read;
    };
    // In the second row position 250 arrives before either bound, so fitting it at once to the
    // range then in force could lose it.
    const TRow rows[] = {
        {"the writer's order", "Min = 200\nMax = 300\nPosition = 250\n", {200, 300, 250}},
        {"the position first, the minimum last", "Position = 250\nMax = 300\nMin = 200\n", {200, 300, 250}},
        {"below zero", "Min = -300\nMax = -200\nPosition = -250\n", {-300, -200, -250}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Order);
        TReadBackFormPtr form;
        ASSERT_NO_THROW(form = ReadBackForm(FormHolding(rangeClass, row.Lines)));
        EXPECT_EQ(RangeOf(*form->FindComponent(u"C")), row.Read) << "as read";
        EXPECT_EQ(RangeOf(*ControlWithWindow(*form)), row.Read) << "in the window";
    }
    {
        SCOPED_TRACE("the writer's output of one made in code");
        TReadBackFormPtr made = FormMadeInCode(rangeClass);
        TComponent* control = made->FindComponent(u"C");
        // Max goes first so that Min 200 is never set above it, and 250 lies in the range by the
        // time it is set.
        SetOrd(*control, u"Max", 300);
        SetOrd(*control, u"Min", 200);
        SetOrd(*control, u"Position", 250);
        TReadBackFormPtr read;
        ASSERT_NO_THROW(read = ReadBackForm(WrittenFormText(made.get())));
        EXPECT_EQ(RangeOf(*ControlWithWindow(*read)), (TRange{200, 300, 250}));
    }
    if (!refusedAs)
        return;
    SCOPED_TRACE("a maximum below the minimum");
    try {
        ReadBackForm(FormHolding(rangeClass, "Max = 200\nMin = 300\n"));
        // Reached only when the reading did not throw, which is itself the failure.
        ADD_FAILURE() << "read";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find(refusedAs), String::npos) << ToUtf8(e.Message());
    }
}
