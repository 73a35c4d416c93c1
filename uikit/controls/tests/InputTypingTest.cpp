// Typing for real into the input dialog's text inputs, as into any edit: Persian text typed and
// pasted reads back exact, each key runs the input's key events and the dialog form's preview
// once, and no letter clicks a command link of that letter nor any key the default button.
#include <gtest/gtest.h>

#include "TaskDialogSteps.h"
#include "TypingSupport.h"

TEST(InputTypingTest, TypedAndPastedTextReadsBackRunsTheKeyEventsOnceAndClicksNothing)
{
    const struct {
        const char* Name;
        TInputType Type;
        TWinControl* (*Input)(TRurMessageForm&);
        // The dialog gives a memo's text back in lines.
        const char16_t* LineEnd = u"";
    } rows[] = {
        {"edit", itEdit, [](TRurMessageForm& f) -> TWinControl* { return f.InputEdit(); }},
        {"password", itPassword, [](TRurMessageForm& f) -> TWinControl* { return f.InputEdit(); }},
        {"memo", itMemo, [](TRurMessageForm& f) -> TWinControl* { return f.InputMemo(); }, u"\r\n"},
        {"combo edit", itComboEdit, [](TRurMessageForm& f) -> TWinControl* { return f.InputCombo(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        TRurInputTaskDialog dialog(nullptr);
        dialog.SetInputType(row.Type);
        dialog.InputItems()->SetText(u"red\r\ngreen");
        dialog.SetOptions({doCommandLinks});
        dialog.CustomButtons()->Add(u"&New");
        dialog.SetCommonButtons({cbOK, cbCancel});
        int clicks = 0;
        dialog.SetOnDialogButtonClick([&](TObject*, int) { ++clicks; });
        bool stillOpen = false;
        int clicksWhileTyping = -1;
        RunSteps(dialog, {[&](TRurMessageForm& form) {
                     TWinControl* input = row.Input(form);
                     TKeyCounts heard, previewed;
                     CountKeys(input, heard);
                     CountKeys(&form, previewed);
                     input->SetFocus();
                     ASSERT_TRUE(PumpUntil([&] { return FocusIsIn(input); }));
                     ExpectTypedAndPasted([input] { return input->Text(); }, Persian, Persian, true, true, heard,
                                          previewed);
                     stillOpen = form.ModalResult() == mrNone;
                     clicksWhileTyping = clicks;
                     form.Close();
                 }});
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(clicksWhileTyping, 0);
        EXPECT_EQ(dialog.InputText(), String(Persian) + row.LineEnd);
    }
}
