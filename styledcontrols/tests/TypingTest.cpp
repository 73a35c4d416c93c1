// Typing for real into every control that takes text, whatever kit it comes from: Persian letters,
// a zero-width non-joiner and Persian digits read back as typed; each key runs the control's key
// events and the form's preview once, as in an edit; typing clicks no Default, Cancel or mnemonic
// button and moves the focus nowhere. A control with a drop-down opens it at one real click on its
// arrow wherever the focus was, and a click on a box's edit moves the form's focus to the box.
#include <gtest/gtest.h>

#include <type_traits>

#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "GuiTestSupport.h"
#include "KeptExceptions.h"
#include "KitTestSupport.h"
#include "Mask.h"
#include "StdCtrls.h"
#include "scColorBoxes.h"
#include "scComboBoxEx.h"
#include "scFontBoxes.h"
#include "scListControls.h"
#include "scListView.h"
#include "scMemo.h"
#include "scRichEdit.h"
#include "scTreeView.h"

namespace {

// Persian letters, a zero-width non-joiner and Persian digits, after the letter of a mnemonic.
constexpr const char16_t* Persian = u"n\u0633\u0644\u0627\u0645\u200C\u06CC\u06F1\u06F2";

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
    if (const HWND editor = LabelEditor(control)) {
        String text(static_cast<size_t>(GetWindowTextLengthW(editor)) + 1, u'\0');
        text.resize(static_cast<size_t>(GetWindowTextW(editor, reinterpret_cast<wchar_t*>(text.data()),
                                                       static_cast<int>(text.size()))));
        return text;
    }
    return control->Text();
}

struct TKeyCounts {
    int Down = 0, Press = 0, Up = 0;
    bool operator==(const TKeyCounts&) const = default;
};

template <class C>
void CountKeys(C* control, TKeyCounts& counts)
{
    control->SetOnKeyDown([&counts](TObject*, Word&, TShiftState) { ++counts.Down; });
    control->SetOnKeyPress([&counts](TObject*, Char&) { ++counts.Press; });
    control->SetOnKeyUp([&counts](TObject*, Word&, TShiftState) { ++counts.Up; });
}

void PrintTo(const TKeyCounts& c, std::ostream* os)
{
    *os << "down " << c.Down << ", press " << c.Press << ", up " << c.Up;
}

// A form with Default and Cancel buttons, a button and a label with mnemonics, and the edit the
// label names; the form previews the keys.
class TypingForm : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Form = new TForm(Application);
        Form->SetBounds(60, 60, 520, 300);
        int top = 10;
        for (const char16_t* caption : {u"OK", u"Cancel", u"&New"}) {
            auto* button = new TButton(Form);
            button->SetParent(Form);
            button->SetCaption(caption);
            button->SetBounds(10, top, 80, 28);
            button->SetOnClick([](TObject*) { ++Clicks; });
            button->SetDefault(top == 10);
            button->SetCancel(top == 50);
            top += 40;
        }
        NameEdit = new TEdit(Form);
        NameEdit->SetParent(Form);
        NameEdit->SetBounds(150, 10, 100, 24);
        auto* label = new TLabel(Form);
        label->SetParent(Form);
        label->SetCaption(u"&Name");
        label->SetFocusControl(NameEdit);
        label->SetBounds(100, 14, 40, 16);
        Form->SetKeyPreview(true);
        CountKeys(Form, Previewed);
        ASSERT_TRUE(ShowActive(Form));
    }
    static void TearDownTestSuite()
    {
        delete Form;
        Form = nullptr;
    }
    void TearDown() override { SetCursorPos(0, 0); }

    // Focuses the control and waits until the focus is there: in its window or one inside it.
    static bool Focus(TWinControl* control)
    {
        control->SetFocus();
        return PumpUntil([&] { return Form->ActiveControl() == control && FocusIsIn(control); });
    }
    // A real click at the screen point.
    static void ClickAtScreen(TPoint screen)
    {
        RealMoveTo(screen);
        RealLeftButton(true);
        RealLeftButton(false);
    }
    // A real click on the form's empty corner, which closes a drop-down and moves no focus; the
    // click after it, made elsewhere, is no double click.
    static void ClickCorner()
    {
        ClickAtScreen(Form->ClientToScreen(Point(Form->ClientWidth() - 10, Form->ClientHeight() - 10)));
    }

    static TForm* Form;
    static TEdit* NameEdit;
    static int Clicks;
    static TKeyCounts Previewed;
};

TForm* TypingForm::Form = nullptr;
TEdit* TypingForm::NameEdit = nullptr;
int TypingForm::Clicks = 0;
TKeyCounts TypingForm::Previewed;

} // namespace

TEST_F(TypingForm, TypedTextReadsBackAsTypedRunsTheKeyEventsOnceAndClicksNothing)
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
        const HWND typedInto = GetFocus();
        Clicks = 0;
        Previewed = {};
        RealTypeText(row.Typed);
        if (row.Shown) {
            EXPECT_EQ(ShownText(control), row.Shown);
        }
        const int typed = static_cast<int>(String(row.Typed).size());
        const TKeyCounts expected = row.KeysHeard ? TKeyCounts{typed, typed, typed} : TKeyCounts{};
        EXPECT_EQ(heard, expected);
        EXPECT_EQ(Previewed, expected);
        EXPECT_EQ(Clicks, 0);
        EXPECT_EQ(Form->ModalResult(), mrNone);
        EXPECT_EQ(GetFocus(), typedInto);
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
            ClickCorner();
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
            ClickCorner();
        }
        delete control;
    }
}
