// What the user left in a control whose window holds it (text typed, its selection and modified
// flag, the items chosen, checked, expanded, a date, a position) stays when the window is made
// anew, whatever makes it: the control itself, its reading order, a new parent, or the form's
// window, which takes every window inside it along.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "CheckLst.h"
#include "ComCtrls.h"
#include "DateUtils.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "support/GuiTestSupport.h"
#include "StdCtrls.h"

namespace {

void AddItems(TStrings* items)
{
    for (const char16_t* item : {u"one", u"two", u"three"})
        items->Add(item);
}

// A control, what the user leaves in it, and that state as a text to compare.
struct TStatefulControl {
    const char* Name;
    // Gives a control that the owner frees; the test sets its bounds and parent afterwards.
    TWinControl* (*Make)(TComponent* owner);
    // Runs once for each way of making the window anew, on the same control, so it must also work
    // on what the pass before left behind. It returns void because the ASSERT macros inside need
    // that.
    void (*Leave)(TWinControl* control);
    // Read before and after the window is made anew and compared with itself, so the wording is
    // free as long as a lost piece of state changes the text.
    std::string (*State)(TWinControl* control);
};

// An unchecked cast: the functions of a table row must name a class that the row's Make really
// creates.
template <class C>
C* As(TWinControl* control)
{
    return static_cast<C*>(control);
}

std::string ListState(TWinControl* control)
{
    // Gives, for example, "caret 1, selected 1, checked 2" for a list with item 1 chosen and item
    // 2 checked.
    auto* list = As<TCustomListBox>(control);
    std::string state = "caret " + std::to_string(list->ItemIndex()) + ", selected";
    for (int i = 0; i < list->Count(); ++i)
        state += list->Selected(i) ? " " + std::to_string(i) : "";
    // Plain list boxes have no checks, so this part is added for check lists alone.
    if (auto* checks = dynamic_cast<TCheckListBox*>(control))
        for (int i = 0; i < checks->Count(); ++i)
            state += checks->Checked(i) ? ", checked " + std::to_string(i) : "";
    return state;
}

std::string ComboState(TWinControl* control)
{
    // Index and text are both needed: text that matches no item has no index to bring it back, and
    // an index alone would not show that the text was lost.
    auto* box = As<TCustomComboBox>(control);
    return std::to_string(box->ItemIndex()) + " " + ToUtf8(box->Text());
}

// Eight UTF-16 units: four letters, a zero width non-joiner, one more letter and two Persian
// digits. The joiner is invisible, so its loss would show in a comparison but not on screen.
const String TypedPersian = u"\u0633\u0644\u0627\u0645\u200C\u06CC\u06F1\u06F2";

// The window the user types into: the control's own, or a combo box's edit.
HWND TypedWindow(TWinControl* control)
{
    // A combo box's text, selection and modified flag live in its edit, a child window with a
    // handle of its own, which is also the window that gets the focus.
    if (auto* box = dynamic_cast<TCustomComboBox*>(control))
        return box->EditHandle();
    if (auto* box = dynamic_cast<TCustomComboBoxEx*>(control))
        return box->EditHandle();
    return control->Handle();
}

// The Persian text typed for real into an emptied control, and all but its ends selected.
void TypePersian(TWinControl* control)
{
    // Without this the text of the pass before would still be there, and the wait for exactly
    // TypedPersian would fail.
    control->SetText(String());
    control->SetFocus();
    // Real keys go to whichever window has the focus, so typing must not start before it has
    // arrived.
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() && GetFocus() == TypedWindow(control); }));
    RealTypeText(TypedPersian);
    ASSERT_TRUE(PumpUntil([&] { return control->Text() == TypedPersian; })) << ToUtf8(control->Text());
    // Selects from 1 to 7 of the 8 units. A selection that touches neither end can be told from
    // both "nothing selected" and "all selected", the states a new edit window is likely to show.
    SendMessageW(TypedWindow(control), EM_SETSEL, 1, static_cast<LPARAM>(TypedPersian.size() - 1));
}

std::string TypedState(TWinControl* control)
{
    const HWND edit = TypedWindow(control);
    DWORD start = 0, end = 0;
    // The positions are asked for through pointers because the message's return value has room for
    // just 16 bits each.
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    std::string state = ToUtf8(control->Text()) + ", selected " + std::to_string(start) + "-" + std::to_string(end) +
                        (SendMessageW(edit, EM_GETMODIFY, 0, 0) ? ", modified" : "");
    // Shows whether the new window has chosen an item for text that matches none.
    if (auto* box = dynamic_cast<TCustomComboBox*>(control))
        state += ", item " + std::to_string(box->ItemIndex());
    if (auto* box = dynamic_cast<TCustomComboBoxEx*>(control))
        state += ", item " + std::to_string(box->ItemIndex());
    return state;
}

template <class C>
TWinControl* MakeTyped(TComponent* owner)
{
    auto* control = new C(owner);
    // The branch for a class that is not a combo box is never instantiated, so C needs no Items()
    // or ItemsEx() of its own.
    if constexpr (std::is_base_of_v<TCustomComboBox, C>)
        AddItems(control->Items());
    if constexpr (std::is_base_of_v<TCustomComboBoxEx, C>)
        for (const char16_t* item : {u"one", u"two"})
            control->ItemsEx()->Add()->SetCaption(item);
    return control;
}

// Each row is one control in one kind of state. The name appears in the failure trace; the
// controls stand on the same form in this order.
const TStatefulControl StatefulControls[] = {
    {"TEdit typed into", MakeTyped<TEdit>, TypePersian, TypedState},
    {"TMemo typed into", MakeTyped<TMemo>, TypePersian, TypedState},
    {"TRichEdit typed into", MakeTyped<TRichEdit>, TypePersian, TypedState},
    {"TComboBox typed into, no item of it", MakeTyped<TComboBox>, TypePersian, TypedState},
    {"TComboBoxEx typed into, no item of it", MakeTyped<TComboBoxEx>, TypePersian, TypedState},
    {"TComboBox with text the program set, no item of it",
     MakeTyped<TComboBox>,
     [](TWinControl* c) { c->SetText(u"four"); },
     ComboState},
    {"TCheckListBox",
     [](TComponent* owner) -> TWinControl* {
         auto* list = new TCheckListBox(owner);
         AddItems(list->Items());
         return list;
     },
     [](TWinControl* c) {
         // The checked item and the current one differ, so that restoring one in place of the
         // other would show.
         As<TCheckListBox>(c)->SetChecked(2, true);
         As<TCheckListBox>(c)->SetItemIndex(1);
     },
     ListState},
    {"TComboBox with an item chosen",
     [](TComponent* owner) -> TWinControl* {
         auto* box = new TComboBox(owner);
         AddItems(box->Items());
         return box;
     },
     [](TWinControl* c) { As<TComboBox>(c)->SetItemIndex(1); }, ComboState},
    {"TComboBox csDropDownList",
     [](TComponent* owner) -> TWinControl* {
         auto* box = new TComboBox(owner);
         // In this style there is no edit to type into: the text is that of the chosen item, and
         // the state reads "2 three".
         box->SetStyle(csDropDownList);
         AddItems(box->Items());
         return box;
     },
     [](TWinControl* c) { As<TComboBox>(c)->SetItemIndex(2); }, ComboState},
    {"TComboBoxEx with an item chosen",
     [](TComponent* owner) -> TWinControl* {
         auto* box = new TComboBoxEx(owner);
         for (const char16_t* item : {u"one", u"two"})
             box->ItemsEx()->Add()->SetCaption(item);
         return box;
     },
     [](TWinControl* c) { As<TComboBoxEx>(c)->SetItemIndex(1); },
     [](TWinControl* c) { return std::to_string(As<TComboBoxEx>(c)->ItemIndex()) + " " + ToUtf8(c->Text()); }},
    {"TListView",
     [](TComponent* owner) -> TWinControl* {
         auto* view = new TListView(owner);
         view->SetCheckboxes(true);
         for (const char16_t* item : {u"one", u"two"})
             view->Items()->Add()->SetCaption(item);
         return view;
     },
     [](TWinControl* c) {
         // Selection and check are put on different items, so neither can stand in for the other
         // in the state.
         As<TListView>(c)->Items()->Item(1)->SetSelected(true);
         As<TListView>(c)->Items()->Item(0)->SetChecked(true);
     },
     [](TWinControl* c) {
         TListItems* items = As<TListView>(c)->Items();
         return std::string(items->Item(1)->Selected() ? "second selected" : "") +
                (items->Item(0)->Checked() ? ", first checked" : "");
     }},
    {"TTreeView",
     [](TComponent* owner) -> TWinControl* {
         auto* view = new TTreeView(owner);
         TTreeNode* root = view->Items()->Add(nullptr, u"root");
         view->Items()->AddChild(root, u"leaf");
         return view;
     },
     [](TWinControl* c) {
         TTreeNode* root = As<TTreeView>(c)->Items()->GetFirstNode();
         root->SetExpanded(true);
         // Item(1) is the leaf, since items are numbered in tree order with the root as 0; the
         // state then reads "expanded, leaf selected".
         As<TTreeView>(c)->SetSelected(As<TTreeView>(c)->Items()->Item(1));
     },
     [](TWinControl* c) {
         auto* view = As<TTreeView>(c);
         TTreeNode* selected = view->Selected();
         return std::string(view->Items()->GetFirstNode()->Expanded() ? "expanded, " : "") +
                (selected ? ToUtf8(selected->Text()) : std::string("none")) + " selected";
     }},
    {"TDateTimePicker stepped by a real key",
     [](TComponent* owner) -> TWinControl* {
         auto* picker = new TDateTimePicker(owner);
         picker->SetDate(EncodeDate(2024, 3, 20));
         return picker;
     },
     [](TWinControl* c) {
         // The keys below reach the picker only once it has the focus.
         c->SetFocus();
         ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == c; }));
         const TDateTime before = As<TDateTimePicker>(c)->Date();
         // A field chosen, and stepped.
         RealKeys({VK_RIGHT});
         // Which field the right arrow lands on depends on the date format, so the wait asks for a
         // date other than before instead of a certain one.
         RealKeys({VK_UP});
         ASSERT_TRUE(PumpUntil([&] { return As<TDateTimePicker>(c)->Date() != before; }));
     },
     [](TWinControl* c) { return ToUtf8(DateToStr(As<TDateTimePicker>(c)->Date())); }},
    {"TUpDown stepped by a real click",
     [](TComponent* owner) -> TWinControl* { return new TUpDown(owner); },
     [](TWinControl* c) {
         const TPointerBack back;
         const int before = As<TUpDown>(c)->Position();
         // A quarter of the way down lies on the upper button of a vertical up-down, the one that
         // counts up.
         RealPointTo(c, TPoint{c->Width() / 2, c->Height() / 4});
         RealLeftButton(true);
         RealLeftButton(false);
         // Compared with the position before the click, because the control carries its count over
         // from one pass to the next.
         ASSERT_TRUE(PumpUntil([&] { return As<TUpDown>(c)->Position() == before + 1; }));
     },
     [](TWinControl* c) { return std::to_string(As<TUpDown>(c)->Position()); }},
};

// The controls are made once and go through all the ways in turn. Each pass leaves the state
// afresh, records it, has the windows made anew and compares, so a loss in one pass is not carried
// into the next as the expected value.
TEST(KeptStateTest, WhatTheUserLeftStaysWhereverTheWindowIsMadeAnew)
{
    // The form owns the panels and controls, which go with it at the end; the plain pointers below
    // own nothing.
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(30, 30, 800, 360);
    auto* host = new TPanel(form.get());
    host->SetBounds(0, 0, 790, 140);
    host->SetParent(form.get());
    // As large as the first panel, so that controls moved across have the same room.
    auto* other = new TPanel(form.get());
    other->SetBounds(0, 150, 790, 140);
    other->SetParent(form.get());
    // Where the focus goes once the user is done: a combo box the focus enters selects its text.
    auto* elsewhere = new TButton(form.get());
    elsewhere->SetBounds(4, 300, 80, 25);
    elsewhere->SetParent(form.get());
    std::vector<std::pair<const TStatefulControl*, TWinControl*>> controls;
    int left = 4;
    for (const TStatefulControl& row : StatefulControls) {
        TWinControl* control = row.Make(form.get());
        control->SetBounds(left, 4, 52, 100);
        control->SetParent(host);
        // With 14 rows the last control starts at 4 + 13 * 54 = 706 and ends at 758, inside the
        // panel's 790. Further rows need room too, or real clicks may miss their control.
        left += 54;
        controls.emplace_back(&row, control);
    }
    ASSERT_TRUE(ShowActive(form.get()));
    const auto reading = [&](TBiDiMode mode) {
        // The mode is copied into the function because the parameter is gone once reading returns;
        // controls outlives it and can be held by reference.
        return [&controls, mode] {
            for (auto& [row, c] : controls)
                c->SetBiDiMode(mode);
        };
    };
    // The order counts for the reading orders: "left to right" is a change because "right to left"
    // ran before it.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"the control itself", [&] {
             for (auto& [row, c] : controls)
                 c->Perform(CM_RECREATEWND);
         }},
        {"its border style", [&] {
             // Rows that are not edits are left alone here, so this pass tells something new about
             // the edits alone.
             for (auto& [row, c] : controls)
                 if (auto* edit = dynamic_cast<TCustomEdit*>(c))
                     edit->SetBorderStyle(edit->BorderStyle() == bsSingle ? bsNone : bsSingle);
         }},
        {"right to left", reading(bdRightToLeft)},
        {"left to right", reading(bdLeftToRight)},
        {"a new parent", [&] {
             // Swaps the panel, so the way works from either side.
             for (auto& [row, c] : controls)
                 c->SetParent(c->Parent() == host ? other : host);
         }},
        {"the form's window", [&] { form->SetBorderStyle(form->BorderStyle() == bsSizeable ? bsSingle : bsSizeable); }},
    };
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        // Real keys and clicks need an active form, and the pass before may have made its window
        // anew.
        ASSERT_TRUE(ShowActive(form.get()));
        for (auto& [row, c] : controls) {
            SCOPED_TRACE(row->Name);
            row->Leave(c);
        }
        // Moved and waited for before the states are recorded, so that whatever a control does on
        // losing the focus is already part of its state.
        elsewhere->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == elsewhere; }));
        std::vector<std::string> states;
        for (auto& [row, c] : controls)
            states.push_back(row->State(c));
        way();
        // Checked after all the windows have been made anew, and with EXPECT, so that one
        // control's loss does not hide another's.
        for (size_t i = 0; i < controls.size(); ++i) {
            SCOPED_TRACE(controls[i].first->Name);
            EXPECT_EQ(controls[i].first->State(controls[i].second), states[i]);
        }
    }
}

} // namespace
