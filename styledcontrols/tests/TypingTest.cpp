// Typing for real into every control that takes text, whatever kit it comes from: Persian letters,
// a zero-width non-joiner and Persian digits read back as typed; each key runs the control's key
// events and the form's preview once, as in an edit, and the same text pasted reads back too; typing
// clicks no Default, Cancel or mnemonic button and moves the focus nowhere. A control with a
// drop-down opens it at one real click on its arrow wherever the focus was, and a click on a box's
// edit moves the form's focus to the box.
#include <gtest/gtest.h>

#include <type_traits>

#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "KeptExceptions.h"
#include "KitTestSupport.h"
#include "Mask.h"
#include "StdCtrls.h"
#include "TypingSupport.h"
#include "scColorBoxes.h"
#include "scComboBoxEx.h"
#include "scFontBoxes.h"
#include "scListControls.h"
#include "scListView.h"
#include "scMemo.h"
#include "scRichEdit.h"
#include "scTreeView.h"

namespace {

template <class C, auto Style = false>
TWinControl* MakeControl(TForm* form)
{
    auto* control = new C(form);
    control->SetParent(form);
    control->SetBounds(150, 130, 200, 24);
    if constexpr (!std::is_same_v<decltype(Style), bool>)
        control->SetStyle(Style);
    return control;
}

struct TControlKind {
    const char* Name;
    TWinControl* (*Make)(TForm*);
};

template <class V>
TWinControl* MakeView(TForm* form)
{
    return MakeViewWithItem<V>(form, TRect(150, 130, 350, 210));
}

// The window a combo box of either framework class shows its arrow and edit in.
HWND ComboWindow(TWinControl* box)
{
    auto* extended = dynamic_cast<TCustomComboBoxEx*>(box);
    return extended ? extended->ComboHandle() : box->Handle();
}

// The screen point at the centre of a part of a combo box (its arrow or its edit), or of a date
// picker's drop-down button.
TPoint PartCentre(TWinControl* control, bool arrow)
{
    // Wine draws the picker's button 15 pixels wide at every scale: 7 from the end is inside it.
    if (dynamic_cast<TDateTimePicker*>(control))
        return control->ClientToScreen(Point(control->ClientWidth() - 7, control->ClientHeight() / 2));
    const HWND wnd = ComboWindow(control);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    GetComboBoxInfo(wnd, &info);
    const RECT part = arrow ? info.rcButton : info.rcItem;
    POINT centre{(part.left + part.right) / 2, (part.top + part.bottom) / 2};
    ClientToScreen(wnd, &centre);
    return Point(centre.x, centre.y);
}

bool DroppedDown(TWinControl* control)
{
    if (auto* box = dynamic_cast<TCustomComboBox*>(control))
        return box->DroppedDown();
    if (auto* extended = dynamic_cast<TCustomComboBoxEx*>(control))
        return extended->DroppedDown();
    // A picker may keep its calendar's window while the calendar is closed.
    const auto calendar = reinterpret_cast<HWND>(SendMessageW(control->Handle(), DTM_GETMONTHCAL, 0, 0));
    return calendar && IsWindowVisible(calendar);
}

// The text the control shows: a view's that of the label being edited.
String ShownText(TWinControl* control)
{
    const HWND editor = LabelEditor(control);
    return editor ? WindowTextOf(editor) : control->Text();
}

// A real click at the screen point.
void ClickAtScreen(TPoint screen)
{
    RealMoveTo(screen);
    RealLeftButton(true);
    RealLeftButton(false);
}

// A real click on the form's empty corner, which closes a drop-down and moves no focus; the click
// after it, made elsewhere, is no double click.
void ClickCorner(TForm* form)
{
    ClickAtScreen(form->ClientToScreen(Point(form->ClientWidth() - 10, form->ClientHeight() - 10)));
}

} // namespace

TEST_F(TypingForm, TypedAndPastedTextReadsBackRunsTheKeyEventsOnceAndClicksNothing)
{
    struct TRow {
        const char* Name;
        TWinControl* (*Make)(TForm*);
        // What the control shows of the typed text; null where typing shows none (a list chooses an
        // item, a date picker fills its fields).
        const char16_t* Shown = Persian;
        const char16_t* Typed = Persian;
        // A label being edited keeps its keys from the view's events and the form's preview.
        bool KeysHeard = true;
    };
    const TRow rows[] = {
        {"TEdit", MakeControl<TEdit>},
        {"TMemo", MakeControl<TMemo>},
        {"TMaskEdit", MakeControl<TMaskEdit>},
        {"TRichEdit", MakeControl<TRichEdit>, nullptr},
        {"TComboBox drop-down", MakeControl<TComboBox, csDropDown>},
        {"TComboBox simple", MakeControl<TComboBox, csSimple>},
        {"TComboBox drop-down list", MakeControl<TComboBox, csDropDownList>, nullptr},
        {"TColorBox", MakeControl<TColorBox>, nullptr},
        {"TComboBoxEx drop-down", MakeControl<TComboBoxEx, csExDropDown>},
        // Wine makes the simple style without an edit.
        {"TComboBoxEx simple", MakeControl<TComboBoxEx, csExSimple>, nullptr},
        {"TComboBoxEx drop-down list", MakeControl<TComboBoxEx, csExDropDownList>, nullptr},
        {"TDateTimePicker", MakeControl<TDateTimePicker>, nullptr},
        {"TListView label", MakeView<TListView>, Persian, Persian, false},
        {"TTreeView label", MakeView<TTreeView>, Persian, Persian, false},
        {"TscMemo", MakeControl<TscMemo>},
        {"TscRichEdit", MakeControl<TscRichEdit>, nullptr},
        {"TscComboBox drop-down", MakeControl<TscComboBox, csDropDown>},
        {"TscComboBox drop-down list", MakeControl<TscComboBox, csDropDownList>, nullptr},
        {"TscFontComboBox drop-down", MakeControl<TscFontComboBox, csDropDown>},
        {"TscFontComboBox", MakeControl<TscFontComboBox>, nullptr},
        {"TscFontSizeComboBox", MakeControl<TscFontSizeComboBox>, u"12", u"n12"},
        {"TscColorBox", MakeControl<TscColorBox>, nullptr},
        {"TscComboBoxEx drop-down", MakeControl<TscComboBoxEx, csExDropDown>},
        // Wine makes the simple style without an edit here too.
        {"TscComboBoxEx simple", MakeControl<TscComboBoxEx, csExSimple>, nullptr},
        {"TscComboBoxEx drop-down list", MakeControl<TscComboBoxEx, csExDropDownList>, nullptr},
        {"TscListView label", MakeView<TscListView>, Persian, Persian, false},
        {"TscTreeView label", MakeView<TscTreeView>, Persian, Persian, false},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TWinControl* control = row.Make(Form);
        TKeyCounts heard;
        CountKeys(control, heard);
        ASSERT_TRUE(Focus(control));
        if (EditFirstLabel(control)) {
            ASSERT_TRUE(PumpUntil([&] { return LabelEditor(control) && GetFocus() == LabelEditor(control); }));
        }
        Clicks = 0;
        // Controls that show free text take it pasted too.
        const bool free = row.Shown && String(row.Shown) == row.Typed;
        ExpectTypedAndPasted([&] { return ShownText(control); }, row.Typed, row.Shown ? row.Shown : u"", free,
                             row.KeysHeard, heard, Previewed);
        EXPECT_EQ(Clicks, 0);
        EXPECT_EQ(Form->ModalResult(), mrNone);
        EXPECT_EQ(Form->ActiveControl(), control);
        delete control;
    }
}

TEST_F(TypingForm, OneRealClickOnTheArrowOpensTheDropDownWhereverTheFocusWas)
{
    const TControlKind rows[] = {
        {"TComboBox drop-down", MakeControl<TComboBox, csDropDown>},
        {"TComboBox drop-down list", MakeControl<TComboBox, csDropDownList>},
        {"TColorBox", MakeControl<TColorBox>},
        {"TComboBoxEx drop-down", MakeControl<TComboBoxEx, csExDropDown>},
        {"TComboBoxEx drop-down list", MakeControl<TComboBoxEx, csExDropDownList>},
        {"TDateTimePicker", MakeControl<TDateTimePicker>},
        {"TscComboBox drop-down", MakeControl<TscComboBox, csDropDown>},
        {"TscComboBox drop-down list", MakeControl<TscComboBox, csDropDownList>},
        {"TscFontComboBox drop-down", MakeControl<TscFontComboBox, csDropDown>},
        {"TscFontComboBox", MakeControl<TscFontComboBox>},
        {"TscFontSizeComboBox", MakeControl<TscFontSizeComboBox>},
        {"TscColorBox", MakeControl<TscColorBox>},
        {"TscComboBoxEx drop-down", MakeControl<TscComboBoxEx, csExDropDown>},
        {"TscComboBoxEx drop-down list", MakeControl<TscComboBoxEx, csExDropDownList>},
    };
    for (const TControlKind& row : rows) {
        TWinControl* control = row.Make(Form);
        for (bool focusedFirst : {false, true}) {
            SCOPED_TRACE(std::string(row.Name) + (focusedFirst ? ", focused first" : ", focus elsewhere"));
            ASSERT_TRUE(Focus(focusedFirst ? control : NameEdit));
            ClickAtScreen(PartCentre(control, true));
            EXPECT_TRUE(PumpUntil([&] { return DroppedDown(control); }));
            EXPECT_EQ(Form->ActiveControl(), control);
            ClickCorner(Form);
            ASSERT_TRUE(PumpUntil([&] { return !DroppedDown(control); }));
        }
        delete control;
    }
}

// The focus the box's edit takes at a click is the box's: the form moves it there, running the
// exit check of the control it leaves, which may keep it.
TEST_F(TypingForm, AClickOnTheEditOfABoxMovesTheFormsFocusToTheBox)
{
    const TControlKind rows[] = {
        {"TComboBox drop-down", MakeControl<TComboBox, csDropDown>},
        {"TComboBox simple", MakeControl<TComboBox, csSimple>},
        {"TComboBoxEx drop-down", MakeControl<TComboBoxEx, csExDropDown>},
        {"TscComboBox drop-down", MakeControl<TscComboBox, csDropDown>},
        {"TscFontComboBox drop-down", MakeControl<TscFontComboBox, csDropDown>},
        {"TscFontSizeComboBox", MakeControl<TscFontSizeComboBox>},
        {"TscComboBoxEx drop-down", MakeControl<TscComboBoxEx, csExDropDown>},
    };
    for (const TControlKind& row : rows) {
        TWinControl* control = row.Make(Form);
        int entered = 0;
        control->SetOnEnter([&](TObject*) { ++entered; });
        for (bool exitRefused : {false, true}) {
            SCOPED_TRACE(std::string(row.Name) + (exitRefused ? ", the exit refused" : ""));
            ASSERT_TRUE(Focus(NameEdit));
            int exits = 0;
            NameEdit->SetOnExit([&](TObject*) {
                ++exits;
                if (exitRefused)
                    throw Exception(u"refused");
            });
            entered = 0;
            TKeptExceptions kept;
            ClickAtScreen(PartCentre(control, false));
            EXPECT_EQ(exits, 1);
            EXPECT_EQ(entered, exitRefused ? 0 : 1);
            EXPECT_EQ(Form->ActiveControl(), exitRefused ? static_cast<TWinControl*>(NameEdit) : control);
            EXPECT_EQ(control->Focused(), !exitRefused);
            EXPECT_EQ(NameEdit->Focused(), exitRefused);
            NameEdit->SetOnExit({});
            ClickCorner(Form);
        }
        delete control;
    }
}
