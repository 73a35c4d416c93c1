#pragma once
// What the typing tables of every kit share: the Persian text a user types, the key events a
// control and its form hear counted, a form with Default, Cancel and mnemonic buttons that typing
// must never click, and the check of real typing and pasting into the focused window.
#include <gtest/gtest.h>

#include <ostream>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "StdCtrls.h"

// Persian letters, a zero-width non-joiner and Persian digits, after the letter of a mnemonic.
constexpr const char16_t* Persian = u"n\u0633\u0644\u0627\u0645\u200C\u06CC\u06F1\u06F2";

struct TKeyCounts {
    int Down = 0, Press = 0, Up = 0;
    bool operator==(const TKeyCounts&) const = default;
};

inline void PrintTo(const TKeyCounts& c, std::ostream* os)
{
    *os << "down " << c.Down << ", press " << c.Press << ", up " << c.Up;
}

template <class C>
void CountKeys(C* control, TKeyCounts& counts)
{
    control->SetOnKeyDown([&counts](TObject*, Word&, TShiftState) { ++counts.Down; });
    control->SetOnKeyPress([&counts](TObject*, Char&) { ++counts.Press; });
    control->SetOnKeyUp([&counts](TObject*, Word&, TShiftState) { ++counts.Up; });
}

// Real typing into the focused window: the text shown reads back as expected (not read when
// expected is empty: a list chooses an item, a picker fills its fields), and each key ran the
// control's key events and the form's preview once (none when keysHeard is false: a label being
// edited keeps its keys). With pasteToo the Persian text pasted over all of it with a real Ctrl+V
// reads back too, both keys heard as typed ones are. The focus stays where it was.
template <class Shown>
void ExpectTypedAndPasted(Shown shown, const String& typed, const String& expected, bool pasteToo, bool keysHeard,
                          const TKeyCounts& heard, TKeyCounts& previewed)
{
    const HWND typedInto = GetFocus();
    previewed = {};
    TKeyCounts before = heard;
    RealTypeText(typed);
    if (!expected.empty()) {
        EXPECT_EQ(ToUtf8(shown()), ToUtf8(expected));
    }
    const int keys = static_cast<int>(typed.size());
    const auto since = [&] {
        return TKeyCounts{heard.Down - before.Down, heard.Press - before.Press, heard.Up - before.Up};
    };
    const TKeyCounts expectedKeys = keysHeard ? TKeyCounts{keys, keys, keys} : TKeyCounts{};
    EXPECT_EQ(since(), expectedKeys);
    EXPECT_EQ(previewed, expectedKeys);
    EXPECT_EQ(GetFocus(), typedInto);
    if (!pasteToo)
        return;
    SendMessageW(typedInto, EM_SETSEL, 0, -1);
    previewed = {};
    before = heard;
    RealPasteText(Persian);
    EXPECT_EQ(ToUtf8(shown()), ToUtf8(Persian)) << "pasted";
    EXPECT_EQ(since(), previewed) << "pasted";
    EXPECT_EQ(since().Down, keysHeard ? 2 : 0) << "pasted";
    EXPECT_EQ(since().Up, keysHeard ? 2 : 0) << "pasted";
    EXPECT_EQ(GetFocus(), typedInto);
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

    static inline TForm* Form = nullptr;
    static inline TEdit* NameEdit = nullptr;
    static inline int Clicks = 0;
    static inline TKeyCounts Previewed;
};
