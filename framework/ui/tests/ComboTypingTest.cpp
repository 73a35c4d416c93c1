// Typing onto a combo box: the letters select the first item they begin, or complete the text of
// its edit from it; what a handler does to the key; a handler that frees the box.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "Forms.h"
#include "StdCtrls.h"
#include "support/GuardHeap.h"
#include "support/GuiTestSupport.h"
#include "support/WrittenFormText.h"

namespace {

// Letters posted to the window with the focus and handled by the loop one by one, as typed keys.
void TypeKeys(const char16_t* letters)
{
    for (const char16_t* p = letters; *p; ++p) {
        // The focus is looked up anew for every letter, since handling the one before may have
        // moved it or freed the box. The last argument is a repeat count of 1.
        PostMessageW(GetFocus(), WM_CHAR, *p, 1);
        Application->ProcessMessages();
    }
}

TComboBox* FocusedCombo(TForm* form, TComboBoxStyle style)
{
    auto* combo = new TComboBox(form);
    combo->SetParent(form);
    combo->SetStyle(style);
    // Both peach and pear begin with "pea" and peach comes first, so one more letter can change
    // the choice.
    for (const char16_t* item : {u"apple", u"peach", u"pear", u"plum"})
        combo->Items()->Add(item);
    combo->SetFocus();
    return combo;
}

// The form text in the resource test names its class, so it needs a form class of its own.
class TComboForm : public TForm {
    TAVIN_CLASS(TComboForm, TForm)
public:
    using TForm::TForm;
};

// The box's window or its edit has the focus.
bool HasFocus(TComboBox* combo)
{
    // A box with an edit gives the focus to that child window; a plain list keeps it itself.
    const HWND focus = GetFocus();
    return focus && (focus == combo->Handle() || focus == combo->EditHandle());
}

class ComboTyping : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form.SetBounds(100, 100, 300, 200);
        ASSERT_TRUE(ShowActive(&Form));
    }
    TForm Form{nullptr};
};

} // namespace

TEST_F(ComboTyping, LettersTypedInQuickSuccessionSelectOrCompleteTheFirstItemTheyBegin)
{
    struct TCase {
        const char* Name;
        TComboBoxStyle Style;
        bool AutoComplete;
        const char16_t* Typed;
        const char16_t* Text;
        // The edit's selection afterwards: the completed rest (none for a box without an edit).
        int SelStart, SelEnd;
    };
    // With completion in a list the letters form one word: "pea", two Backspaces and "l" leave
    // "pl", which picks plum. Without it each letter counts alone, so after "p" has chosen peach,
    // "l" begins no item and changes nothing. In an edit "pe" becomes "peach" with 2 to 5
    // selected, and the Backspace then removes just that completed rest.
    const TCase cases[] = {
        {"list, a word", csDropDownList, true, u"pea", u"peach", -1, -1},
        {"list, the word grows", csDropDownList, true, u"pear", u"pear", -1, -1},
        {"list, back and on", csDropDownList, true, u"pea\b\bl", u"plum", -1, -1},
        {"list, owner-drawn", csOwnerDrawFixed, true, u"pl", u"plum", -1, -1},
        {"list, the system's own letters", csDropDownList, false, u"pl", u"peach", -1, -1},
        {"edit, completed", csDropDown, true, u"pe", u"peach", 2, 5},
        {"edit, the typed letters kept", csDropDown, true, u"PL", u"PLum", 2, 4},
        {"edit, nothing begins so", csDropDown, true, u"pex", u"pex", 3, 3},
        {"edit, Backspace takes the completion", csDropDown, true, u"pe\b", u"pe", 2, 2},
        {"edit, without completion", csDropDown, false, u"pe", u"pe", 2, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TComboBox* combo = FocusedCombo(&Form, c.Style);
        combo->SetAutoComplete(c.AutoComplete);
        ASSERT_TRUE(PumpUntil([&] { return HasFocus(combo); }));
        String changedTo;
        // Set after the items and the focus, so that only changes made by typing are recorded.
        combo->SetOnChange([&](TObject*) { changedTo = combo->Text(); });
        TypeKeys(c.Typed);
        EXPECT_EQ(combo->Text(), c.Text);
        EXPECT_EQ(changedTo, c.Text); // the last change told of is the text as it stands
        if (c.SelStart >= 0) {
            DWORD start = 0, end = 0;
            SendMessageW(combo->EditHandle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                         reinterpret_cast<LPARAM>(&end));
            EXPECT_EQ(static_cast<int>(start), c.SelStart);
            EXPECT_EQ(static_cast<int>(end), c.SelEnd);
        }
        // The next case gets a new box, with no text or typed letters left from this one.
        delete combo;
    }
}

TEST_F(ComboTyping, KeysTypedIntoTheEditPassTheFormsPreviewThenOnKeyPress)
{
    TComboBox* combo = FocusedCombo(&Form, csDropDown);
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == combo->EditHandle(); }));
    // The form sees each key first and drops x; the box's handler drops digits and puts capitals
    // in place of small letters.
    String previewed;
    Form.SetKeyPreview(true);
    Form.SetOnKeyPress([&](TObject*, Char& key) {
        previewed += key;
        if (key == u'x')
            key = 0;
    });
    combo->SetOnKeyPress([](TObject*, Char& key) {
        if (key >= u'0' && key <= u'9')
            key = 0;
        else if (key >= u'a' && key <= u'z')
            key = static_cast<Char>(key - u'a' + u'A');
    });
    TypeKeys(u"qx1y");
    // The form sees all four keys, even the digit the box will drop. x ends at the form, 1 at the
    // box, and q and y arrive as capitals; no item begins with Q, so completion adds nothing.
    EXPECT_EQ(previewed, u"qx1y");
    EXPECT_EQ(combo->Text(), u"QY");
    delete combo;
}

TEST_F(ComboTyping, AHandlerThatFreesTheBoxWhileALetterIsTypedLeavesNothingFreedToRead)
{
    enum class THandler { KeyPress, Change, FormPreview };
    struct TCase {
        const char* Name;
        TComboBoxStyle Style;
        THandler Frees;
    };
    const TCase cases[] = {
        {"key pressed, edit", csDropDown, THandler::KeyPress},
        {"key pressed, list", csDropDownList, THandler::KeyPress},
        {"text completed", csDropDown, THandler::Change},
        {"item selected", csDropDownList, THandler::Change},
        {"key previewed, edit", csDropDown, THandler::FormPreview},
        {"key previewed, list", csDropDownList, THandler::FormPreview},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Made before the box, so that the box is allocated and freed while the guard stands.
        TGuardHeap guard;
        TComboBox* combo = FocusedCombo(&Form, c.Style);
        ASSERT_TRUE(PumpUntil([&] { return HasFocus(combo); }));
        // The pointer is emptied before the delete, so a handler that runs a second time deletes
        // null, which does nothing.
        const auto free = [&] { delete std::exchange(combo, nullptr); };
        if (c.Frees == THandler::Change)
            combo->SetOnChange([&](TObject*) { free(); });
        else if (c.Frees == THandler::KeyPress)
            combo->SetOnKeyPress([&](TObject*, Char&) { free(); });
        Form.SetKeyPreview(c.Frees == THandler::FormPreview);
        // Set in every case, but it frees the box only when the preview is under test.
        Form.SetOnKeyPress([&](TObject*, Char&) {
            if (c.Frees == THandler::FormPreview && combo)
                free();
        });
        TypeKeys(u"p");
        PumpFor(20);
        EXPECT_EQ(combo, nullptr);
        // Does nothing after a successful run; if the handler did not come, it removes the box
        // before the next case.
        delete combo;
        // The handler refers to variables of this pass of the loop, while the form lives on into
        // the next.
        Form.SetOnKeyPress({});
    }
}

TEST(ComboFormResources, AutoCompleteIsReadAndWrittenBack)
{
    const char* text = "object ComboForm: TComboForm\n  object Combo: TComboBox\n    AutoComplete = False\n  end\nend\n";
    SetFormTexts({{u"TComboForm", text}});
    std::unique_ptr<TComboForm> form(CreateForm<TComboForm>(nullptr));
    auto* combo = dynamic_cast<TComboBox*>(form->FindComponent(u"Combo"));
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->AutoComplete());
    const std::string written = WrittenFormText(form.get());
    EXPECT_NE(written.find("AutoComplete"), std::string::npos);
    // Reading the written text back shows that the value survives the whole way round, not merely
    // that the property's name appears in it.
    SetFormTexts({{u"TComboForm", written}});
    std::unique_ptr<TComboForm> read(CreateForm<TComboForm>(nullptr));
    EXPECT_FALSE(dynamic_cast<TComboBox*>(read->FindComponent(u"Combo"))->AutoComplete());
    // The registered texts outlast the test, so they are cleared for those that follow.
    SetFormTexts({});
}

