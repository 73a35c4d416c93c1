// Keys typed for real on a form with a Default and a Cancel button, whatever kit each control comes
// from: Enter clicks the focused button, else the Default one; Escape clicks the Cancel button; an
// open combo box list takes Enter and Escape to close itself, a label being edited to end the edit,
// and nothing else happens.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "KeptExceptions.h"
#include "KitTestSupport.h"
#include "RurGlowButton.h"
#include "StdCtrls.h"
#include "scColorBoxes.h"
#include "scComboBoxEx.h"
#include "scControls.h"
#include "scFontBoxes.h"
#include "scGPControls.h"
#include "scListControls.h"
#include "scListView.h"
#include "scTreeView.h"

namespace {

// What a button of a row is there for; the form's ModalResult afterwards says which one clicked.
enum class TRole { Focused, Default, Cancel };

TModalResult ResultOf(TRole role)
{
    switch (role) {
    case TRole::Default: return mrOk;
    case TRole::Cancel: return mrCancel;
    case TRole::Focused: break;
    }
    return mrYes;
}

// The buttons a row clicked, by role, in the order they clicked ("" for none).
struct TClicks {
    std::string Names;
    void Add(TRole role)
    {
        static const char* const names[] = {"focused", "default", "cancel"};
        Names += (Names.empty() ? "" : "+") + std::string(names[static_cast<int>(role)]);
    }
};

template <class B>
TWinControl* MakeButton(TForm* form, TRole role, TClicks* clicks)
{
    auto* button = new B(form);
    button->SetParent(form);
    button->SetDefault(role == TRole::Default);
    button->SetCancel(role == TRole::Cancel);
    button->SetModalResult(ResultOf(role));
    if constexpr (requires { button->SetModalSetting(true); })
        button->SetModalSetting(true); // the kit's buttons set the form's result only when asked to
    button->SetOnClick([clicks, role](TObject*) { clicks->Add(role); });
    return button;
}

struct TButtonKind {
    const char* Name;
    TWinControl* (*Make)(TForm*, TRole, TClicks*);
};

const TButtonKind ButtonKinds[] = {
    {"TButton", MakeButton<TButton>},
    {"TscButton", MakeButton<TscButton>},
    {"TscGPGlyphButton", MakeButton<TscGPGlyphButton>},
    {"TRurGlowButton", MakeButton<TRurGlowButton>},
};

bool IsGlyphButton(const TButtonKind& kind) { return std::string(kind.Name) == "TscGPGlyphButton"; }

// A combo box's list, through the one interface both framework combo boxes have.
struct TComboList {
    bool (*Open)(TWinControl*);
    void (*Drop)(TWinControl*);
    int (*Index)(TWinControl*);
    // Closed, with the first item chosen.
    void (*Reset)(TWinControl*);
};

template <class C>
TComboList ListOf()
{
    return {[](TWinControl* c) { return static_cast<C*>(c)->DroppedDown(); },
            [](TWinControl* c) { static_cast<C*>(c)->SetDroppedDown(true); },
            [](TWinControl* c) { return static_cast<C*>(c)->ItemIndex(); },
            [](TWinControl* c) {
                static_cast<C*>(c)->SetDroppedDown(false);
                static_cast<C*>(c)->SetItemIndex(0);
            }};
}

template <class C>
void FillItems(C* combo)
{
    // The colour, font and size boxes list their own items.
    if constexpr (std::is_base_of_v<TCustomComboBoxEx, C>) {
        for (const char16_t* item : {u"one", u"two", u"three"})
            combo->ItemsEx()->AddItem(item);
    } else if (combo->Items()->Count() < 3) {
        for (const char16_t* item : {u"one", u"two", u"three"})
            combo->Items()->Add(item);
    }
    combo->SetItemIndex(0);
}

template <class C, auto Style>
TWinControl* MakeCombo(TForm* form)
{
    auto* combo = new C(form);
    combo->SetParent(form);
    combo->SetBounds(150, 20, 150, 24);
    if constexpr (!std::is_same_v<decltype(Style), bool>)
        combo->SetStyle(Style);
    if constexpr (std::is_same_v<C, TscFontSizeComboBox>)
        combo->SetFontName(u"Tahoma");
    FillItems(combo);
    return combo;
}

struct TComboKind {
    const char* Name;
    TWinControl* (*Make)(TForm*);
    TComboList List;
    // The extended combo box's own edit opens no list by key.
    bool KeysOpen = true;
};

// Combo boxes whose style is their class's own carry false in place of one.
const TComboKind ComboKinds[] = {
    {"TComboBox drop-down", MakeCombo<TComboBox, csDropDown>, ListOf<TCustomComboBox>()},
    {"TComboBox drop-down list", MakeCombo<TComboBox, csDropDownList>, ListOf<TCustomComboBox>()},
    {"TColorBox", MakeCombo<TColorBox, false>, ListOf<TCustomComboBox>()},
    {"TComboBoxEx drop-down", MakeCombo<TComboBoxEx, csExDropDown>, ListOf<TCustomComboBoxEx>(), false},
    {"TComboBoxEx drop-down list", MakeCombo<TComboBoxEx, csExDropDownList>, ListOf<TCustomComboBoxEx>()},
    {"TscComboBox drop-down", MakeCombo<TscComboBox, csDropDown>, ListOf<TCustomComboBox>()},
    {"TscComboBox drop-down list", MakeCombo<TscComboBox, csDropDownList>, ListOf<TCustomComboBox>()},
    {"TscColorBox", MakeCombo<TscColorBox, false>, ListOf<TCustomComboBox>()},
    {"TscFontComboBox", MakeCombo<TscFontComboBox, false>, ListOf<TCustomComboBox>()},
    {"TscFontSizeComboBox", MakeCombo<TscFontSizeComboBox, false>, ListOf<TCustomComboBox>()},
    {"TscComboBoxEx drop-down list", MakeCombo<TscComboBoxEx, csExDropDownList>, ListOf<TCustomComboBoxEx>()},
};

// What a user sees after the keys.
struct TOutcome {
    std::string Clicked;
    TModalResult Result;
    bool ListOpen = false;
    int ItemIndex = -1;

    std::string Text() const
    {
        return "clicked '" + Clicked + "', result " + std::to_string(Result) + (ListOpen ? ", list open" : "") +
               (ItemIndex >= 0 ? ", item " + std::to_string(ItemIndex) : "");
    }
};

class DialogKeys : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Form = new TForm(Application);
        Form->SetBounds(60, 60, 420, 200);
        ASSERT_TRUE(ShowActive(Form));
    }
    static void TearDownTestSuite()
    {
        delete Form;
        Form = nullptr;
    }

    // The Default and Cancel buttons of the class, placed at the left; made after the focused
    // control when asked, since the order the form has them in must not matter.
    std::vector<TWinControl*> MakeDefaultAndCancel(const TButtonKind& kind)
    {
        TWinControl* byDefault = kind.Make(Form, TRole::Default, &Clicks);
        TWinControl* cancel = kind.Make(Form, TRole::Cancel, &Clicks);
        byDefault->SetBounds(10, 10, 100, 40);
        cancel->SetBounds(10, 60, 100, 40);
        return {byDefault, cancel};
    }

    // Focuses the control, types each chord in turn, and tells what came of the last.
    TOutcome Type(TWinControl* focused, std::initializer_list<std::initializer_list<WORD>> chords,
                  const TComboList* list = nullptr, bool dropFirst = false)
    {
        Clicks = {};
        Form->SetModalResult(mrNone);
        focused->SetFocus();
        if (!PumpUntil([&] { return Form->ActiveControl() == focused && GetFocus(); }))
            return {"focus never came", mrNone};
        if (dropFirst) {
            list->Drop(focused);
            if (!PumpUntil([&] { return list->Open(focused); }))
                return {"the list never opened", mrNone};
        }
        for (auto chord : chords)
            RealKeys(chord);
        PumpFor(50);
        TOutcome outcome{Clicks.Names, Form->ModalResult()};
        if (list) {
            outcome.ListOpen = list->Open(focused);
            outcome.ItemIndex = list->Index(focused);
            list->Reset(focused);
        }
        return outcome;
    }

    static TForm* Form;
    TClicks Clicks;
};

TForm* DialogKeys::Form = nullptr;

template <class V>
TWinControl* MakeView(TForm* form)
{
    return MakeViewWithItem<V>(form, TRect(150, 20, 350, 100));
}

String FirstLabel(TWinControl* view)
{
    if (auto* list = dynamic_cast<TCustomListView*>(view))
        return list->Items()->Item(0)->Caption();
    return static_cast<TCustomTreeView*>(view)->Items()->GetFirstNode()->Text();
}

// A row that came out otherwise than expected, for the list a table test checks empty.
std::string Wrong(const std::string& row, const TOutcome& got, const TOutcome& expected)
{
    return got.Text() == expected.Text() ? "" : row + ": " + got.Text() + " instead of " + expected.Text() + "\n";
}

} // namespace

TEST_F(DialogKeys, EnterClicksTheFocusedButtonElseTheDefaultAndEscapeTheCancelButton)
{
    std::string wrong;
    for (const TButtonKind& buttons : ButtonKinds)
        for (const TButtonKind* focusedKind : {&ButtonKinds[0], &ButtonKinds[1], &ButtonKinds[2], &ButtonKinds[3],
                                               static_cast<const TButtonKind*>(nullptr)})
            for (bool focusedFirst : {false, true}) {
                const std::string row = std::string(focusedKind ? focusedKind->Name : "TEdit") + " focused, " +
                                        buttons.Name + " buttons" + (focusedFirst ? ", made after it" : "");
                TWinControl* focused = nullptr;
                std::vector<TWinControl*> made;
                auto makeFocused = [&] {
                    focused = focusedKind ? focusedKind->Make(Form, TRole::Focused, &Clicks) : new TEdit(Form);
                    focused->SetParent(Form);
                    focused->SetBounds(150, 20, 100, 40);
                };
                if (focusedFirst)
                    makeFocused();
                made = MakeDefaultAndCancel(buttons);
                if (!focusedFirst)
                    makeFocused();
                // A default glyph button stays the default whatever has the focus.
                const bool focusedTakesEnter = focusedKind && !IsGlyphButton(buttons);
                const TOutcome byEnter = focusedTakesEnter ? TOutcome{"focused", mrYes} : TOutcome{"default", mrOk};
                const TOutcome bySpace = focusedKind ? TOutcome{"focused", mrYes} : TOutcome{"", mrNone};
                wrong += Wrong(row + ", Enter", Type(focused, {{VK_RETURN}}), byEnter);
                wrong += Wrong(row + ", Escape", Type(focused, {{VK_ESCAPE}}), {"cancel", mrCancel});
                wrong += Wrong(row + ", Space", Type(focused, {{VK_SPACE}}), bySpace);
                delete focused;
                for (TWinControl* button : made)
                    delete button;
            }
    EXPECT_EQ(wrong, "");
}

TEST_F(DialogKeys, AnOpenComboListTakesEnterAndEscapeAndAClosedOnePassesThemOn)
{
    struct TCase {
        const char* Name;
        bool DropFirst;
        std::initializer_list<std::initializer_list<WORD>> Chords;
        TOutcome Expected;
    };
    // The open list closed by the key that chooses the item highlighted (the second), or by the one
    // that leaves it.
    const TCase cases[] = {
        {"F4 opens", false, {{VK_F4}}, {"", mrNone, true, 0}},
        {"Alt+Down opens", false, {{VK_MENU, VK_DOWN}}, {"", mrNone, true, 0}},
        {"open, Down, Enter", true, {{VK_DOWN}, {VK_RETURN}}, {"", mrNone, false, 1}},
        {"open, Escape", true, {{VK_ESCAPE}}, {"", mrNone, false, 0}},
        {"closed, Down", false, {{VK_DOWN}}, {"", mrNone, false, 1}},
        {"closed, Enter", false, {{VK_RETURN}}, {"default", mrOk, false, 0}},
        {"closed, Escape", false, {{VK_ESCAPE}}, {"cancel", mrCancel, false, 0}},
    };
    std::string wrong;
    for (const TButtonKind& buttons : ButtonKinds) {
        std::vector<TWinControl*> made = MakeDefaultAndCancel(buttons);
        for (const TComboKind& comboKind : ComboKinds) {
            TWinControl* combo = comboKind.Make(Form);
            for (const TCase& c : cases) {
                if (!comboKind.KeysOpen && c.Expected.ListOpen)
                    continue;
                const std::string row = std::string(comboKind.Name) + ", " + buttons.Name + " buttons, " + c.Name;
                wrong += Wrong(row, Type(combo, c.Chords, &comboKind.List, c.DropFirst), c.Expected);
            }
            delete combo;
        }
        for (TWinControl* button : made)
            delete button;
    }
    EXPECT_EQ(wrong, "");
}

// A Default glyph button takes Enter from a focused button the form asks last; its click may free
// that button or raise. The form then touches nothing freed, and the button it held back hears
// Enter afterwards as any other.
TEST_F(DialogKeys, TheFocusedButtonHeldBackFromEnterMayBeFreedOrSeeTheDefaultRaise)
{
    TGuardHeap guard;
    auto* held = new TButton(Form);
    held->SetParent(Form);
    auto* glyph = static_cast<TscGPGlyphButton*>(MakeButton<TscGPGlyphButton>(Form, TRole::Default, &Clicks));
    glyph->SetOnClick([&](TObject*) {
        delete held;
        held = nullptr;
    });
    Type(held, {{VK_RETURN}});
    EXPECT_EQ(held, nullptr) << "the default glyph button took Enter";

    held = new TButton(Form);
    held->SetParent(Form);
    glyph->SetOnClick([](TObject*) { throw Exception(u"refused"); });
    {
        TKeptExceptions kept;
        Type(held, {{VK_RETURN}});
        EXPECT_EQ(kept.Messages.size(), 1u);
    }
    delete glyph;
    held->SetDefault(true);
    held->SetOnClick([this](TObject*) { Clicks.Add(TRole::Default); });
    auto* edit = new TEdit(Form);
    edit->SetParent(Form);
    edit->SetBounds(150, 100, 100, 24);
    EXPECT_EQ(Type(edit, {{VK_RETURN}}).Clicked, "default") << "the button held back from Enter stays held back";
    delete edit;
    delete held;
}

TEST_F(DialogKeys, EnterAndEscapeWhileALabelIsEditedEndTheEditAndClickNothing)
{
    const std::pair<const char*, TWinControl* (*)(TForm*)> views[] = {
        {"TListView", MakeView<TListView>},
        {"TTreeView", MakeView<TTreeView>},
        {"TscListView", MakeView<TscListView>},
        {"TscTreeView", MakeView<TscTreeView>},
    };
    std::string wrong;
    for (const TButtonKind& buttons : ButtonKinds) {
        std::vector<TWinControl*> made = MakeDefaultAndCancel(buttons);
        for (const auto& [name, make] : views)
            for (WORD key : {WORD(VK_RETURN), WORD(VK_ESCAPE)}) {
                const std::string row = std::string(name) + ", " + buttons.Name + " buttons, " +
                                        (key == VK_RETURN ? "Enter" : "Escape");
                TWinControl* view = make(Form);
                Clicks = {};
                Form->SetModalResult(mrNone);
                view->SetFocus();
                if (!PumpUntil([&] { return view->Focused(); }) || !EditFirstLabel(view) ||
                    !PumpUntil([&] { return LabelEditor(view) && GetFocus() == LabelEditor(view); })) {
                    wrong += row + ": no label editor\n";
                    delete view;
                    continue;
                }
                RealTypeText(u"new");
                RealKeys({key});
                const std::string got = "clicked '" + Clicks.Names + "', result " + std::to_string(Form->ModalResult()) +
                                        (LabelEditor(view) ? ", still editing" : "") + ", label " +
                                        ToUtf8(FirstLabel(view));
                const std::string expected =
                    std::string("clicked '', result 0, label ") + (key == VK_RETURN ? "new" : "old");
                if (got != expected)
                    wrong += row + ": " + got + " instead of " + expected + "\n";
                delete view;
            }
        for (TWinControl* button : made)
            delete button;
    }
    EXPECT_EQ(wrong, "");
}
