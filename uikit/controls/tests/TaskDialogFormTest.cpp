// The kit's own dialog form: its layout read back from the child controls at three resolutions, and
// how it answers the keyboard, the mouse and its timer while shown.
#include <gtest/gtest.h>

#include "CaptureLosses.h"
#include "Clipbrd.h"
#include "GuiTestSupport.h"
#include "PlatformFacts.h"
#include "RurGlowButton.h"
#include "RurOfficeButtons.h"
#include "SystemSettingsKept.h"
#include "TaskDialogAnswerer.h"
#include "TaskDialogEx.h"
#include "TaskDialogSteps.h"
#include "TaskDialogRecorder.h"
#include "TaskDialog_Form.h"

namespace {

// Builds the dialog form without showing it.
class TBuiltDialog : public TRurTaskDialog {
    TAVIN_CLASS(TBuiltDialog, TRurTaskDialog)
public:
    using TRurTaskDialog::TRurTaskDialog;
    std::unique_ptr<TRurMessageForm> Build() { return std::unique_ptr<TRurMessageForm>(CreateTaskDialogForm()); }
};

void Describe(TCustomRurTaskDialog& dialog)
{
    dialog.SetTitle(u"Dialog title");
    dialog.SetInstruction(u"The main instruction of the dialog");
    dialog.SetContent(u"The content explains what happened, with a <a href=\"https://example.com/\">link</a>.");
    dialog.SetExpandedText(u"More details behind the expander.\\nA second line.");
    dialog.SetExpandControlText(u"Hide &details");
    dialog.SetCollapsControlText(u"Show &details");
    dialog.SetFooter(u"A footer text");
    dialog.SetFooterIcon(tfiShield);
    dialog.SetVerificationText(u"Do not ask again");
    dialog.RadioButtons()->Add(u"First choice");
    dialog.RadioButtons()->Add(u"Second choice");
    dialog.CustomButtons()->Add(u"Go on");
    dialog.SetCommonButtons({cbOK, cbCancel});
    dialog.SetIcon(tiWarning);
    dialog.SetOptions({doHyperlinks, doProgressBar, doExpandedDefault});
}

TRect Bounds(const TControl* control) { return control->BoundsRect(); }

// Runs the dialog with the action played on its shown form; answers what Execute answered.
int RunShown(TCustomRurTaskDialog& dialog, const std::function<void(TRurMessageForm&)>& action)
{
    TTaskDialogAnswerer answerer([&](HWND wnd) { action(*TTaskDialogAnswerer::FormOf(wnd)); });
    const int result = dialog.Execute();
    EXPECT_TRUE(answerer.Answered);
    return result;
}

} // namespace

// Every element in its place at 96, 144 and 192 DPI: the white area from the top (icon, instruction,
// content, progress bar, radio buttons, expanded text), then the grey row (expander, verification,
// buttons) and the footer at the bottom; sizes grow with the resolution.
TEST(TaskDialogFormLayout, ElementsInOrderAtThreeResolutions)
{
    struct TMeasured {
        int IconSize, Margin, ButtonHeight, ClientWidth;
    };
    std::vector<TMeasured> measured;
    for (int dpi : {96, 144, 192}) {
        SCOPED_TRACE(dpi);
        TPlatformFactsInjection facts;
        facts.Dpi = dpi;
        TInjectedPlatformFacts injected(facts);
        TBuiltDialog dialog(nullptr);
        Describe(dialog);
        std::unique_ptr<TRurMessageForm> form = dialog.Build();
        const double s = dpi / 96.0;
        auto* icon = static_cast<TImage*>(form->FindComponent(u"Image"));
        auto* instruction = static_cast<TLabel*>(form->FindComponent(u"Instr"));
        ASSERT_TRUE(icon && instruction);
        EXPECT_EQ(Bounds(icon).Width(), static_cast<int>(32 * s));
        EXPECT_EQ(icon->Left(), form->HorzMargin());
        EXPECT_EQ(instruction->Font()->Height(), static_cast<int>(-15 * s));
        EXPECT_GT(instruction->Left(), icon->Left() + icon->Width());
        const TRect content = form->ContentRect();
        EXPECT_EQ(content.Top, instruction->Top() + instruction->Height() + form->VertSpacing());
        EXPECT_GT(content.Height(), 0);
        EXPECT_GE(form->ProgressBar()->Top(), content.Bottom);
        EXPECT_EQ(form->ProgressBar()->Width(), form->ClientWidth() - 2 * form->HorzMargin());
        const auto& radios = form->RadioList();
        ASSERT_EQ(radios.size(), 2u);
        EXPECT_GE(radios[0]->Top(), form->ProgressBar()->Top() + form->ProgressBar()->Height());
        EXPECT_EQ(radios[1]->Top(), radios[0]->Top() + radios[0]->Height() + 4);
        EXPECT_EQ(radios[0]->Left(), instruction->Left() + form->HorzMargin());
        EXPECT_TRUE(form->Expanded());
        const TRect expanded = form->ExpandedTextRect();
        EXPECT_GE(expanded.Top, radios[1]->Top() + radios[1]->Height());
        // The row below the white area.
        TTaskDialogButton* expander = form->ExpandButton();
        EXPECT_GE(expander->Top(), expanded.Bottom);
        const auto& common = form->CommonButtonList();
        const auto& custom = form->CustomButtonList();
        ASSERT_EQ(common.size(), 2u);
        ASSERT_EQ(custom.size(), 1u);
        EXPECT_EQ(custom[0]->Top(), expander->Top() + 4);
        EXPECT_EQ(form->WhiteWindowHeight(), custom[0]->Top());
        EXPECT_LT(custom[0]->Left() + custom[0]->Width(), common[0]->Left());
        EXPECT_LT(common[0]->Left() + common[0]->Width(), common[1]->Left());
        EXPECT_LE(common[1]->Left() + common[1]->Width(), form->ClientWidth());
        EXPECT_EQ(common[0]->Height(), common[1]->Height());
        TCheckBox* verification = form->VerificationCheck();
        EXPECT_GT(verification->Top(), expander->Top() + expander->Height());
        const TRect footer = form->FooterRect();
        EXPECT_EQ(footer.Bottom, form->ClientHeight());
        EXPECT_GE(footer.Top, verification->Top() + verification->Height());
        EXPECT_GE(footer.Top, common[0]->Top() + common[0]->Height());
        measured.push_back({icon->Width(), form->HorzMargin(), common[0]->Height(), form->ClientWidth()});
    }
    // Twice the resolution, twice the sizes (within the text's own rounding).
    for (size_t i = 1; i < measured.size(); ++i) {
        const double ratio = (i == 1 ? 1.5 : 2.0);
        EXPECT_EQ(measured[i].IconSize, static_cast<int>(32 * ratio));
        EXPECT_NEAR(measured[i].Margin, measured[0].Margin * ratio, 3 * ratio);
        EXPECT_NEAR(measured[i].ButtonHeight, measured[0].ButtonHeight * ratio, 3 * ratio);
        EXPECT_GT(measured[i].ClientWidth, measured[0].ClientWidth);
    }
}

// The footer's room holds all of its lines at the width it is drawn in, whatever the length of the
// text, also where the form's frame would have given a wider measure one line less.
TEST(TaskDialogFormLayout, TheFooterHasRoomForEveryLineItDraws)
{
    String footer;
    for (int words = 1; words <= 60; ++words) {
        footer += words % 3 ? u"word " : u"longerword ";
        SCOPED_TRACE(words);
        TBuiltDialog dialog(nullptr);
        dialog.SetContent(u"Body");
        dialog.SetFooter(footer);
        dialog.SetFooterIcon(tfiWarning);
        std::unique_ptr<TRurMessageForm> form = dialog.Build();
        TMeasuringScope measuring(*form);
        const TRect drawn = form->FooterTextRect();
        THTMLDrawResult needed;
        HTMLDraw(*form->Canvas(), DialogHTMLText(footer), Rect(drawn.Left, drawn.Top, drawn.Right, drawn.Top + 4096),
                 DialogHTMLOptions(true, true, form->BiDiMode()), needed);
        // The footer's rectangle is its measured height and 10 pixels above it.
        ASSERT_LE(needed.YSize, drawn.Height() - 10);
    }
}

// Command links stack in the white area, each as wide as the text column; with no common buttons
// there is no grey band.
TEST(TaskDialogFormLayout, CommandLinksFillTheTextColumn)
{
    TBuiltDialog dialog(nullptr);
    dialog.SetInstruction(u"Choose");
    dialog.SetIcon(tiInformation);
    dialog.CustomButtons()->Add(u"&Save\\nKeeps the changes");
    dialog.CustomButtons()->Add(u"&Discard");
    dialog.SetOptions({doCommandLinks});
    std::unique_ptr<TRurMessageForm> form = dialog.Build();
    const auto& links = form->CustomButtonList();
    ASSERT_EQ(links.size(), 2u);
    auto* instruction = static_cast<TLabel*>(form->FindComponent(u"Instr"));
    for (TWinControl* link : links) {
        EXPECT_EQ(link->Left(), instruction->Left());
        EXPECT_EQ(link->Left() + link->Width(), form->ClientWidth() - form->HorzMargin());
    }
    EXPECT_EQ(links[1]->Top(), links[0]->Top() + links[0]->Height() + 2);
    // The first line in the bold heading font, the note below it: the two-line link is the taller.
    EXPECT_GT(links[0]->Height(), links[1]->Height());
    EXPECT_EQ(form->WhiteWindowHeight(), form->Height());
    // An instruction-only dialog moves what follows up.
    EXPECT_LT(links[0]->Top(), instruction->Top() + instruction->Height() + 2 * form->VertSpacing());
}

// Measuring again (a text set while shown, a DPI change) keeps the width the form was built with when
// nothing changed: the least width at the resolution, the margins as wide.
TEST(TaskDialogFormLayout, MeasuringAgainKeepsTheBuiltWidth)
{
    const String instructions[] = {u"Short", u"An instruction long enough to set the width of the dialog form"};
    for (int dpi : {96, 144}) {
        for (const String& instruction : instructions) {
            SCOPED_TRACE(testing::Message() << dpi << " " << instruction.size());
            TPlatformFactsInjection facts;
            facts.Dpi = dpi;
            TInjectedPlatformFacts injected(facts);
            TBuiltDialog dialog(nullptr);
            dialog.SetInstruction(instruction);
            dialog.SetContent(u"Body");
            dialog.SetCommonButtons({cbOK});
            std::unique_ptr<TRurMessageForm> form = dialog.Build();
            const int built = form->ClientWidth();
            form->UpdateDialog();
            EXPECT_EQ(form->ClientWidth(), built);
        }
    }
}

// The dialog cleared while its form is shown (Clear measures the form again): the radio buttons the
// form made keep their captions and their place.
TEST(TaskDialogFormLayout, MeasuringAgainAfterTheChoicesWereClearedKeepsTheRadioButtons)
{
    TBuiltDialog dialog(nullptr);
    dialog.SetContent(u"Body");
    dialog.RadioButtons()->Add(u"A choice with a rather long caption of its own");
    dialog.SetCommonButtons({cbOK});
    std::unique_ptr<TRurMessageForm> form = dialog.Build();
    const int built = form->ClientWidth();
    dialog.RadioButtons()->Clear();
    EXPECT_NO_THROW(form->UpdateDialog());
    ASSERT_EQ(form->RadioList().size(), 1u);
    EXPECT_EQ(form->RadioList()[0]->Caption(), u"A choice with a rather long caption of its own");
    EXPECT_EQ(form->ClientWidth(), built);
}

// Read right to left, the instruction sits beside the icon and inside the form at every resolution,
// placed once the form's width is known: unmirrored it ends at the text column's right edge; mirrored
// the form flips it with the column, so it starts at the column's logical left. The command links
// below take the column's edge, not the label's.
TEST(TaskDialogFormLayout, RightToLeftInstructionSitsBesideTheIconOnTheReadingSide)
{
    struct TRestoreAppBiDi {
        TBiDiMode Mode = Application->BiDiMode();
        ~TRestoreAppBiDi() { Application->SetBiDiMode(Mode); }
    } restoreBiDi;
    Application->SetBiDiMode(bdRightToLeft);
    for (int dpi : {96, 144}) {
        for (bool mirrored : {false, true}) {
            SCOPED_TRACE(testing::Message() << dpi << (mirrored ? " mirrored" : ""));
            TPlatformFactsInjection facts;
            facts.Dpi = dpi;
            TInjectedPlatformFacts injected(facts);
            TBuiltDialog dialog(nullptr);
            dialog.SetInstruction(u"کلید خصوصی ساخته نشد");
            dialog.SetIcon(tiWarning);
            dialog.CustomButtons()->Add(u"&دوباره\\nساختن کلید از نو");
            dialog.SetOptions({doCommandLinks});
            dialog.SetRightToLeftLayout(mirrored);
            std::unique_ptr<TRurMessageForm> form = dialog.Build();
            auto* icon = static_cast<TImage*>(form->FindComponent(u"Image"));
            auto* instruction = static_cast<TLabel*>(form->FindComponent(u"Instr"));
            ASSERT_TRUE(icon && instruction);
            const TRect column = form->ContentRect();
            EXPECT_GE(instruction->Left(), icon->Left() + icon->Width());
            EXPECT_LE(instruction->Left() + instruction->Width(), form->ClientWidth());
            if (mirrored)
                EXPECT_EQ(instruction->Left(), column.Left);
            else
                EXPECT_EQ(instruction->Left() + instruction->Width(), column.Right);
            ASSERT_EQ(form->CustomButtonList().size(), 1u);
            const TWinControl* link = form->CustomButtonList()[0];
            EXPECT_EQ(link->Left(), column.Left);
            EXPECT_EQ(link->Left() + link->Width(), column.Right);
        }
    }
}

TEST(TaskDialogFormLayout, ButtonRulesAsTheDialogAsks)
{
    struct {
        const char* Name;
        TCommonButtons Common;
        int DefaultButton;
        int Buttons;
        int DefaultIndex;   // -1: none
        bool TabStops;
    } cases[] = {
        {"no buttons: one OK, default", {}, 0, 1, 0, true},
        {"Yes No: Yes is default", {cbYes, cbNo}, 0, 2, 0, true},
        {"default 7 picks No", {cbYes, cbNo}, IDNO, 2, 1, true},
        {"default -1: none, no tab stops", {cbOK, cbCancel}, -1, 2, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TBuiltDialog dialog(nullptr);
        dialog.SetCommonButtons(c.Common);
        dialog.SetDefaultButton(c.DefaultButton);
        std::unique_ptr<TRurMessageForm> form = dialog.Build();
        const auto& buttons = form->CommonButtonList();
        ASSERT_EQ(static_cast<int>(buttons.size()), c.Buttons);
        for (int i = 0; i < c.Buttons; ++i) {
            auto* button = static_cast<TButton*>(buttons[static_cast<size_t>(i)]);
            EXPECT_EQ(button->Default(), i == c.DefaultIndex) << i;
            EXPECT_EQ(button->TabStop(), c.TabStops) << i;
        }
    }
    // The lone OK button of a dialog that may be cancelled is what Esc presses, whatever the default.
    {
        TBuiltDialog dialog(nullptr);
        dialog.SetDefaultButton(IDOK);
        dialog.SetOptions({doAllowDialogCancel});
        std::unique_ptr<TRurMessageForm> form = dialog.Build();
        EXPECT_TRUE(static_cast<TButton*>(form->FindButton(IDOK))->Cancel());
    }
    // The close button answers 3 on the dialog form; OK and Cancel the platform's numbers.
    TBuiltDialog dialog(nullptr);
    dialog.SetCommonButtons({cbOK, cbCancel, cbClose});
    std::unique_ptr<TRurMessageForm> form = dialog.Build();
    EXPECT_EQ(dialog.GetButtonModalResult(form->FindButton(3)), 3);
    EXPECT_EQ(form->FindButton(IDCANCEL)->Name(), u"Cancel");
    EXPECT_EQ(form->FindButton(IDOK)->Name(), u"OK");
    EXPECT_EQ(form->FindButton(IDCANCEL)->Caption(), u"Cancel");
}

TEST(TaskDialogFormBehaviour, ButtonsAnswerTheirIdentifiers)
{
    using namespace TaskDialogActions;
    struct {
        TCommonButtons Common;
        int Press;
        int Expected;
    } cases[] = {{{cbOK, cbCancel, cbClose}, 3, 3}, {{cbYes, cbNo}, IDNO, IDNO}, {{cbOK}, 100, 100}};
    for (const auto& c : cases) {
        TRurTaskDialog dialog(nullptr);
        dialog.SetNonNativeDialog(nndAlways);
        dialog.SetCommonButtons(c.Common);
        dialog.CustomButtons()->Add(u"Custom");
        std::vector<int> clicks;
        dialog.SetOnDialogButtonClick([&](TObject*, int id) { clicks.push_back(id); });
        EXPECT_EQ(RunShown(dialog, [&](TRurMessageForm& form) { PressButton(form.Handle(), c.Press); }), c.Expected);
        EXPECT_EQ(clicks, std::vector<int>{c.Expected});
        EXPECT_FALSE(dialog.IsNative());
        EXPECT_EQ(dialog.DialogForm(), nullptr);
    }
}

// ClickButton and EnableButton find the button Execute answers for the identifier (IDCANCEL is
// Cancel, whatever position it has).
TEST(TaskDialogFormBehaviour, ClickAndEnableButtonByIdentifier)
{
    TRurTaskDialog dialog(nullptr);
    dialog.SetNonNativeDialog(nndAlways);
    dialog.SetCommonButtons({cbOK, cbYes, cbCancel});
    bool okEnabled = true;
    EXPECT_EQ(RunShown(dialog,
                       [&](TRurMessageForm& form) {
                           dialog.EnableButton(IDOK, false);
                           okEnabled = form.FindButton(IDOK)->Enabled();
                           dialog.ClickButton(IDOK); // disabled: nothing happens
                           dialog.ClickButton(IDCANCEL);
                       }),
              IDCANCEL);
    EXPECT_FALSE(okEnabled);
}

TEST(TaskDialogFormBehaviour, KeyboardMovesAndAnswers)
{
    // Tab walks the buttons from the default one; Enter presses the focused default.
    TRurTaskDialog dialog(nullptr);
    dialog.SetNonNativeDialog(nndAlways);
    dialog.SetCommonButtons({cbYes, cbNo, cbCancel});
    std::vector<String> focus;
    EXPECT_EQ(RunShown(dialog,
                       [&](TRurMessageForm& form) {
                           PumpUntil([&] { return FocusedControl() != nullptr; });
                           for (int i = 0; i < 3; ++i) {
                               focus.push_back(FocusedControl() ? FocusedControl()->Name() : u"");
                               PressKey(VK_TAB);
                           }
                           form.FindButton(IDNO)->SetFocus();
                           PressKey(VK_RETURN);
                       }),
              IDNO);
    EXPECT_EQ(focus, (std::vector<String>{u"Yes", u"No", u"Cancel"}));

    // Escape cancels only where the dialog allows it (a Cancel button allows it).
    for (bool allowed : {true, false}) {
        TRurTaskDialog escape(nullptr);
        escape.SetNonNativeDialog(nndAlways);
        escape.CustomButtons()->Add(u"Only");
        if (allowed)
            escape.SetOptions({doAllowDialogCancel});
        const TStepRun run = RunSteps(escape, {[](TRurMessageForm& form) { TaskDialogActions::PressEscape(form.Handle()); },
                                               [](TRurMessageForm& form) { TaskDialogActions::PressButton(form.Handle(), 100); }});
        EXPECT_EQ(run.Result, allowed ? IDCANCEL : 100);
        EXPECT_EQ(run.StepsRun, allowed ? 1u : 2u);
    }
}

TEST(TaskDialogFormBehaviour, AcceleratorsClickCommandLinksAndToggleTheExpander)
{
    TRurTaskDialog dialog(nullptr);
    dialog.SetNonNativeDialog(nndAlways);
    dialog.CustomButtons()->Add(u"&Save");
    dialog.CustomButtons()->Add(u"&Discard");
    dialog.SetOptions({doCommandLinks});
    EXPECT_EQ(RunShown(dialog, [](TRurMessageForm&) { PressKey('D'); }), 101);

    TRurTaskDialog expanding(nullptr);
    expanding.SetNonNativeDialog(nndAlways);
    expanding.SetExpandedText(u"Hidden at first");
    expanding.SetCollapsControlText(u"&More");
    expanding.SetExpandControlText(u"&Less");
    expanding.SetCommonButtons({cbOK});
    std::vector<bool> states;
    std::vector<int> heights;
    RunShown(expanding, [&](TRurMessageForm& form) {
        for (int i = 0; i < 2; ++i) {
            states.push_back(form.Expanded());
            heights.push_back(form.ClientHeight());
            PostMessageW(form.Handle(), WM_SYSCHAR, i == 0 ? 'm' : 'l', 0);
            PumpFor(50);
        }
        states.push_back(form.Expanded());
        form.Close();
    });
    EXPECT_EQ(states, (std::vector<bool>{false, true, false}));
    EXPECT_GT(heights[1], heights[0]);
}

// A command link pressed whose capture goes before the release shows up again, whichever way the
// capture went, and a release later over it is no click.
TEST(TaskDialogFormBehaviour, ACommandLinksPressEndsWhenItsCaptureGoes)
{
    TPointerBack pointerBack;
    TForm form(nullptr);
    form.SetBounds(100, 100, 300, 160);
    auto* link = new TTaskDialogButton(&form);
    link->SetParent(&form);
    link->SetBounds(20, 20, 200, 40);
    int clicks = 0;
    link->SetOnClick([&](TObject*) { ++clicks; });
    ASSERT_TRUE(ShowActive(&form));
    for (const TCaptureLoss& loss : CaptureLosses()) {
        SCOPED_TRACE(loss.Way);
        PressAndLoseCapture(loss, *link, [&] { MouseAt(link, WM_LBUTTONDOWN, {30, 20}, MK_LBUTTON); });
        EXPECT_FALSE(link->MouseDown());
        MouseAt(link, WM_LBUTTONUP, {30, 20});
        EXPECT_EQ(clicks, 0);
        clicks = 0;
    }
}

TEST(TaskDialogFormBehaviour, CtrlCCopiesTheDialogText)
{
    for (bool expanded : {false, true}) {
        TRurTaskDialog dialog(nullptr);
        dialog.SetNonNativeDialog(nndAlways);
        dialog.SetTitle(u"Title");
        dialog.SetInstruction(u"Instruction");
        dialog.SetContent(u"Content");
        dialog.SetExpandedText(u"Details");
        dialog.SetCommonButtons({cbOK});
        if (expanded)
            dialog.SetOptions({doExpandedDefault});
        RunShown(dialog, [](TRurMessageForm& form) {
            Clipboard()->SetAsText(u"");
            BYTE keys[256];
            GetKeyboardState(keys);
            const BYTE control = keys[VK_CONTROL];
            keys[VK_CONTROL] = 0x80;
            SetKeyboardState(keys);
            PressKey('C');
            keys[VK_CONTROL] = control;
            SetKeyboardState(keys);
            form.Close();
        });
        EXPECT_EQ(Clipboard()->AsText(), expanded ? u"Title\r\nInstruction\r\nContent\r\n\r\nDetails"
                                                  : u"Title\r\nInstruction\r\nContent");
    }
}

// The 100 ms tick: the timer event only with doTimer, the progress handler's position and state on
// the bar, and auto-closing on the eleventh tick for a time-out of 1000 ms.
TEST(TaskDialogFormBehaviour, TickDrivesTimerProgressAndAutoClose)
{
    TRurTaskDialog dialog(nullptr);
    dialog.SetNonNativeDialog(nndAlways);
    dialog.SetCommonButtons({cbOK});
    dialog.SetOptions({doProgressBar});
    dialog.SetAutoClose(true);
    dialog.SetAutoCloseTimeOut(1000);
    int timerEvents = 0, progressCalls = 0, closedAt = 0;
    std::vector<TProgressBarState> barStates;
    dialog.SetOnDialogTimer([&](TObject*) { ++timerEvents; });
    dialog.SetOnDialogProgress([&](TObject*, int& position, TTaskDialogProgressState& state) {
        ++progressCalls;
        position = progressCalls * 10;
        state = progressCalls == 3 ? psError : progressCalls == 4 ? psPaused : psNormal;
        if (TRurMessageForm* form = dialog.DialogForm(); form && progressCalls >= 4 && progressCalls <= 5)
            barStates.push_back(form->ProgressBar()->State());
    });
    dialog.SetOnAutoClose([&](TObject*) { closedAt = dialog.AutoCloseCounter(); });
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    EXPECT_EQ(closedAt, 1100);
    EXPECT_EQ(progressCalls, 11);
    EXPECT_EQ(timerEvents, 0);
    EXPECT_EQ(barStates, (std::vector<TProgressBarState>{pbsError, pbsPaused}));
}

TEST(TaskDialogFormBehaviour, RadioVerificationAndCloseEvent)
{
    TRurTaskDialog dialog(nullptr);
    dialog.SetNonNativeDialog(nndAlways);
    dialog.RadioButtons()->Add(u"One");
    dialog.RadioButtons()->Add(u"Two");
    dialog.SetVerificationText(u"Remember");
    dialog.SetCommonButtons({cbOK, cbCancel});
    std::vector<int> radioClicks;
    std::vector<bool> verifyClicks;
    int closeAsks = 0;
    dialog.SetOnDialogRadioClick([&](TObject*, int id) { radioClicks.push_back(id); });
    dialog.SetOnDialogVerifyClick([&](TObject*, bool checked) { verifyClicks.push_back(checked); });
    dialog.SetOnDialogClose([&](TObject*, bool& canClose) { canClose = ++closeAsks > 1; });
    const TStepRun run = RunSteps(dialog, {[](TRurMessageForm& form) { ClickAt(form.RadioList()[1]); },
                                           [](TRurMessageForm& form) { ClickAt(form.VerificationCheck()); },
                                           [](TRurMessageForm& form) { TaskDialogActions::PressButton(form.Handle(), IDOK); },
                                           [](TRurMessageForm& form) { TaskDialogActions::PressButton(form.Handle(), IDOK); }});
    EXPECT_EQ(run.Result, IDOK);
    // The first OK was refused by the close event; the second closed the form.
    EXPECT_EQ(run.StepsRun, 4u);
    EXPECT_EQ(closeAsks, 2);
    EXPECT_EQ(radioClicks, std::vector<int>{201});
    EXPECT_EQ(dialog.RadioButtonResult(), 201);
    EXPECT_EQ(verifyClicks, std::vector<bool>{true});
    EXPECT_TRUE(dialog.VerifyResult());
}

// A text changed while the form is shown lays it out again and leaves the choice as the user made it.
TEST(TaskDialogFormBehaviour, ATextChangedWhileShownKeepsTheChoice)
{
    struct TCase {
        TTaskDialogOptions Options;
        bool ClickSecond;
        int Expected;
    };
    for (const TCase& c : {TCase{{}, true, 201}, TCase{{doNoDefaultRadioButton}, false, 0}}) {
        TRurTaskDialog dialog(nullptr);
        dialog.SetNonNativeDialog(nndAlways);
        dialog.SetOptions(c.Options);
        dialog.RadioButtons()->Add(u"One");
        dialog.RadioButtons()->Add(u"Two");
        dialog.SetCommonButtons({cbOK});
        const TStepRun run = RunSteps(dialog, {[&](TRurMessageForm& form) {
                                                   if (c.ClickSecond)
                                                       ClickAt(form.RadioList()[1]);
                                               },
                                               [&](TRurMessageForm&) { dialog.SetContent(u"Changed while shown"); },
                                               [](TRurMessageForm& form) {
                                                   TaskDialogActions::PressButton(form.Handle(), IDOK);
                                               }});
        EXPECT_EQ(run.Result, IDOK);
        EXPECT_EQ(dialog.RadioButtonResult(), c.Expected);
    }
}

// The extended dialog's choices are the kit's Office radio buttons and answer clicks as the base's do.
TEST(TaskDialogFormBehaviour, TheExtendedDialogsChoicesAreOfficeRadioButtons)
{
    TRurTaskDialogEx dialog(nullptr);
    dialog.SetNonNativeDialog(nndAlways);
    dialog.RadioButtons()->Add(u"One");
    dialog.RadioButtons()->Add(u"Two");
    dialog.SetDefaultRadioButton(201);
    dialog.SetCommonButtons({cbOK, cbCancel});
    std::vector<int> radioClicks;
    dialog.SetOnDialogRadioClick([&](TObject*, int id) { radioClicks.push_back(id); });
    std::vector<bool> checkedOnShow;
    const TStepRun run = RunSteps(
        dialog, {[&](TRurMessageForm& form) {
                     for (TWinControl* control : form.RadioList()) {
                         auto* radio = dynamic_cast<TRurOfficeRadioButton*>(control);
                         ASSERT_NE(radio, nullptr);
                         checkedOnShow.push_back(radio->Checked());
                     }
                     EXPECT_EQ(form.RadioList()[0]->Caption(), u"One");
                     ClickAt(form.RadioList()[0]);
                 },
                 [](TRurMessageForm& form) {
                     EXPECT_TRUE(static_cast<TRurOfficeRadioButton*>(form.RadioList()[0])->Checked());
                     EXPECT_FALSE(static_cast<TRurOfficeRadioButton*>(form.RadioList()[1])->Checked());
                     TaskDialogActions::PressButton(form.Handle(), IDOK);
                 }});
    EXPECT_EQ(run.Result, IDOK);
    EXPECT_EQ(checkedOnShow, (std::vector<bool>{false, true}));
    EXPECT_EQ(radioClicks, std::vector<int>{200});
    EXPECT_EQ(dialog.RadioButtonResult(), 200);
}

// Links of the rich texts: web and mail targets open with the shell, others only reach a handler.
// The footer is rich text always, the content only with hyperlinks on: so are their links.
TEST(TaskDialogFormBehaviour, LinksOfTheRichTextsOpen)
{
    std::vector<String> opened;
    TLinkOpener previous = SetLinkOpener([&](const String& link) { opened.push_back(link); });
    struct {
        const char* Name;
        bool InFooter;
        bool Hyperlinks;
        const char16_t* Target;
        bool Opens;
        bool Mirrored = false;
    } cases[] = {
        {"content", false, true, u"https://example.com/a", true},
        {"content, no web target", false, true, u"notes.txt", false},
        {"content drawn plain", false, false, u"https://example.com/b", false},
        {"footer", true, false, u"mailto:someone@example.com", true},
        // Mirrored, the text starts at the logical left, as the system's mirrored text does.
        {"content, mirrored", false, true, u"https://example.com/c", true, true},
        {"footer, mirrored", true, false, u"https://example.com/d", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        opened.clear();
        TRurTaskDialog dialog(nullptr);
        dialog.SetNonNativeDialog(nndAlways);
        const String link = String(u"<a href=\"") + c.Target + u"\">Link</a>";
        dialog.SetContent(c.InFooter ? String(u"Body") : link);
        if (c.InFooter)
            dialog.SetFooter(link);
        dialog.SetCommonButtons({cbOK});
        dialog.SetOptions(c.Hyperlinks ? TTaskDialogOptions{doHyperlinks} : TTaskDialogOptions{});
        dialog.SetRightToLeftLayout(c.Mirrored);
        RunShown(dialog, [&](TRurMessageForm& form) {
            const TRect r = c.InFooter ? form.FooterRect() : form.ContentRect();
            const LPARAM at = MAKELPARAM(r.Left + 5, r.Top + 6);
            PostMessageW(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
            PostMessageW(form.Handle(), WM_LBUTTONUP, 0, at);
            PumpFor(100);
            form.Close();
        });
        EXPECT_EQ(opened, c.Opens ? std::vector<String>{c.Target} : std::vector<String>{});
    }
    SetLinkOpener(std::move(previous));
}

// With hyperlinks on, a link at the end of a right-aligned line opens where it is drawn, and a click
// on the plain words of the line after it opens nothing.
TEST(TaskDialogFormBehaviour, PlainWordsAfterAnAlignedLinkOpenNothing)
{
    std::vector<String> opened;
    TLinkOpener previous = SetLinkOpener([&](const String& link) { opened.push_back(link); });
    const String target = u"https://example.com/terms";
    TRurTaskDialog dialog(nullptr);
    dialog.SetNonNativeDialog(nndAlways);
    dialog.SetContent(u"<p align=\"right\">Read the <a href=\"" + target + u"\">terms</a><br>and more</p>");
    dialog.SetCommonButtons({cbOK});
    dialog.SetOptions({doHyperlinks});
    RunShown(dialog, [&](TRurMessageForm& form) {
        // The link's ink (blue), and the dark ink of the plain words below it.
        const TRect content = form.ContentRect();
        TRect link(content.Right, content.Bottom, -1, -1), plain = link;
        {
            TOffscreenImage image(&form);
            const auto grow = [](TRect& r, int x, int y) {
                r = TRect(std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1), std::max(r.Bottom, y + 1));
            };
            for (int y = content.Top; y < content.Bottom; ++y)
                for (int x = content.Left; x < content.Right; ++x) {
                    const COLORREF c = image.Pixel(x, y);
                    if (GetBValue(c) > GetRValue(c) + 80)
                        grow(link, x, y);
                    else if (link.Bottom > 0 && y > link.Bottom + 2 && GetRValue(c) < 96 && GetBValue(c) < 96)
                        grow(plain, x, y);
                }
        }
        ASSERT_LT(link.Left, link.Right);
        ASSERT_LT(plain.Left, plain.Right);
        const auto clickOpens = [&](const TRect& at) {
            opened.clear();
            const LPARAM point = MAKELPARAM((at.Left + at.Right) / 2, (at.Top + at.Bottom) / 2);
            PostMessageW(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, point);
            PostMessageW(form.Handle(), WM_LBUTTONUP, 0, point);
            PumpFor(50);
            return opened == std::vector<String>{target};
        };
        EXPECT_FALSE(clickOpens(plain));
        EXPECT_TRUE(clickOpens(link));
        form.Close();
    });
    SetLinkOpener(std::move(previous));
}

// A footer link beside the footer icon opens where it is drawn, at every resolution: on its first and
// last inked column, and not in the gap between the icon and the text.
TEST(TaskDialogFormBehaviour, FooterLinksOpenWhereTheyAreDrawnAtEveryResolution)
{
    std::vector<String> opened;
    TLinkOpener previous = SetLinkOpener([&](const String& link) { opened.push_back(link); });
    const String target = u"https://example.com/help";
    for (int dpi : {96, 120, 144, 192}) {
        SCOPED_TRACE(dpi);
        TPlatformFactsInjection facts;
        facts.Dpi = dpi;
        TInjectedPlatformFacts injected(facts);
        TRurTaskDialog dialog(nullptr);
        dialog.SetNonNativeDialog(nndAlways);
        dialog.SetContent(u"Body");
        dialog.SetFooter(u"<a href=\"" + target + u"\">Read the help pages</a>");
        dialog.SetFooterIcon(tfiWarning);
        dialog.SetCommonButtons({cbOK});
        RunShown(dialog, [&](TRurMessageForm& form) {
            // The link's ink (blue) right of the icon.
            const TRect footer = form.FooterRect();
            int inkLeft = footer.Right, inkRight = -1, inkTop = footer.Bottom, inkBottom = -1;
            {
                TOffscreenImage image(&form);
                for (int y = footer.Top; y < footer.Bottom; ++y)
                    for (int x = footer.Left + MulDiv(16, dpi, 96); x < footer.Right; ++x)
                        if (const COLORREF c = image.Pixel(x, y); GetBValue(c) > GetRValue(c) + 80) {
                            inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
                            inkTop = std::min(inkTop, y), inkBottom = std::max(inkBottom, y);
                        }
            }
            ASSERT_GT(inkRight, inkLeft);
            const auto clickOpens = [&](int x) {
                opened.clear();
                const LPARAM at = MAKELPARAM(x, (inkTop + inkBottom) / 2);
                PostMessageW(form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
                PostMessageW(form.Handle(), WM_LBUTTONUP, 0, at);
                PumpFor(50);
                return opened == std::vector<String>{target};
            };
            EXPECT_TRUE(clickOpens(inkLeft + 1));
            EXPECT_TRUE(clickOpens(inkRight - 1));
            EXPECT_FALSE(clickOpens(inkLeft - 3)) << "left of the text";
            form.Close();
        });
    }
    SetLinkOpener(std::move(previous));
}

// A text changed while the form is shown lays it out again.
TEST(TaskDialogFormBehaviour, ChangedTextsFollowOnTheShownForm)
{
    TRurTaskDialog dialog(nullptr);
    dialog.SetNonNativeDialog(nndAlways);
    dialog.SetContent(u"Short");
    dialog.SetCommonButtons({cbOK});
    dialog.SetInstruction(u"Instruction");
    int before = 0, after = 0;
    RunShown(dialog, [&](TRurMessageForm& form) {
        before = form.ContentRect().Height();
        dialog.SetContent(u"One line\\nand another\\nand a third");
        after = form.ContentRect().Height();
        // An instruction emptied and given again shows again, above the content.
        auto* label = static_cast<TLabel*>(form.FindComponent(u"Instr"));
        const int contentTop = form.ContentRect().Top;
        dialog.SetInstruction(u"");
        EXPECT_FALSE(label->Visible());
        EXPECT_LT(form.ContentRect().Top, contentTop);
        dialog.SetInstruction(u"Instruction again");
        EXPECT_TRUE(label->Visible());
        EXPECT_EQ(form.ContentRect().Top, contentTop);
        // Measuring again (as after a DPI change) takes the title as it is now.
        dialog.SetTitle(u"Changed title");
        form.UpdateDialog();
        EXPECT_EQ(form.Caption(), u"Changed title");
        form.Close();
    });
    EXPECT_GT(after, before);
}

// The system's message font changed while the dialog is up: the texts in it (the form's, the
// verification box's) take the new one, the instruction and the buttons its face, as in a dialog
// opened after the change.
TEST(TaskDialogFormLayout, AShownFormFollowsTheSystemsMessageFont)
{
    TSystemSettingsKept kept;
    TRurTaskDialog dialog(nullptr);
    dialog.SetNonNativeDialog(nndAlways);
    dialog.SetInstruction(u"Instruction");
    dialog.SetContent(u"Content");
    dialog.SetVerificationText(u"Do not ask again");
    dialog.SetCommonButtons({cbOK});
    const NONCLIENTMETRICSW& was = kept.Kept().Metrics;
    NONCLIENTMETRICSW larger = was;
    larger.lfMessageFont.lfHeight = MulDiv(was.lfMessageFont.lfHeight, 16, 11);
    lstrcpynW(larger.lfMessageFont.lfFaceName, L"Courier New", LF_FACESIZE);
    RunShown(dialog, [&](TRurMessageForm& form) {
        EXPECT_EQ(form.Font()->Height(), was.lfMessageFont.lfHeight);
        SetNonClientMetrics(larger);
        // The system keeps the heights in its own units: away from 96 DPI they come back rounded.
        const LONG now = ReadSystemSettings().Metrics.lfMessageFont.lfHeight;
        EXPECT_LT(now, was.lfMessageFont.lfHeight);
        const std::pair<const char*, TControl*> texts[] = {{"form", &form}, {"verification", form.VerificationCheck()}};
        for (const auto& [what, control] : texts) {
            EXPECT_EQ(control->Font()->Height(), now) << what;
            EXPECT_EQ(control->Font()->Name(), u"Courier New") << what;
        }
        const std::pair<const char*, TControl*> faces[] = {
            {"instruction", static_cast<TControl*>(form.FindComponent(u"Instr"))},
            {"button", form.CommonButtonList().at(0)}};
        for (const auto& [what, control] : faces)
            EXPECT_EQ(control->Font()->Name(), u"Courier New") << what;
        form.Close();
    });
}

// Command links switched on once the form has made push buttons leave the buttons as they were
// made: measured and placed as push buttons in the button row.
TEST(TaskDialogFormBehaviour, ButtonsStayWhatTheyWereMadeAsWhenTheOptionsChange)
{
    TRurTaskDialog dialog(nullptr);
    dialog.SetNonNativeDialog(nndAlways);
    dialog.CustomButtons()->Add(u"Go on");
    dialog.SetCommonButtons({cbCancel});
    dialog.SetOnDialogCreated([&](TObject*) {
        dialog.SetOptions(dialog.Options() + TTaskDialogOptions{doCommandLinks});
        dialog.SetContent(u"Changed once shown");
    });
    RunShown(dialog, [&](TRurMessageForm& form) {
        ASSERT_EQ(form.CustomButtonList().size(), 1u);
        const TWinControl* custom = form.CustomButtonList()[0];
        const TWinControl* cancel = form.CommonButtonList()[0];
        EXPECT_EQ(custom->Top(), cancel->Top());
        EXPECT_EQ(custom->Height(), cancel->Height());
        form.Close();
    });
}

// A mirrored dialog is laid out from the right, as the system mirrors its own: the icon at the
// top right, the push button at the bottom left and the expander at the right of its row.
TEST(TaskDialogFormLook, AMirroredDialogIsLaidOutFromTheRight)
{
    TRurTaskDialog persian(nullptr);
    persian.SetNonNativeDialog(nndAlways);
    persian.SetTitle(u"گروه نرم افزاری تاوین");
    persian.SetInstruction(u"خطا");
    persian.SetContent(u"تولید کلید یا درخواست ناموفق بود");
    persian.SetExpandedText(u"نوشتن فایل کلید خصوصی ناموفق بود.");
    persian.SetExpandControlText(u"بستن راهنمايي بيشتر");
    persian.SetCollapsControlText(u"نمايش راهنمايي بيشتر");
    persian.CustomButtons()->Add(u"تأييـد");
    persian.SetIcon(tiError);
    persian.SetRightToLeftLayout(true);
    RunShown(persian, [](TRurMessageForm& form) {
        // Where a control shows on the screen, as a share of the form's width from its left.
        RECT window;
        GetWindowRect(form.Handle(), &window);
        const auto shownAt = [&](const TControl* control) {
            POINT centre{control->Left() + control->Width() / 2, control->Top()};
            ClientToScreen(form.Handle(), &centre);
            return double(centre.x - window.left) / double(window.right - window.left);
        };
        auto* icon = static_cast<TControl*>(form.FindComponent(u"Image"));
        ASSERT_NE(icon, nullptr);
        ASSERT_EQ(form.CustomButtonList().size(), 1u);
        EXPECT_GT(shownAt(icon), 0.75);
        EXPECT_LT(shownAt(form.CustomButtonList()[0]), 0.5);
        EXPECT_GT(shownAt(form.ExpandButton()), 0.5);
        form.Close();
    });
}

namespace {

// A text as the form draws it: the font, the room it is given, whether the form was sized to hold
// it on one line, and whether its control is as wide as its caption.
struct TDrawnText {
    const char* What;
    const TFont* Font;
    String Text;
    TRect Room;
    bool OneLine;
    bool Rich;
    bool SizedToText;
};

// The size the text needs in its font when drawn into its room's width.
TSize Needed(const TDrawnText& text, UINT reading)
{
    TBitmap measure;
    measure.Canvas()->Font()->Assign(text.Font);
    if (text.Rich) {
        THTMLDrawResult result;
        HTMLDraw(*measure.Canvas(), DialogHTMLText(text.Text), Rect(0, 0, text.Room.Width(), 4096),
                 DialogHTMLOptions(true, true, reading ? bdRightToLeft : bdLeftToRight), result);
        return {result.XSize, result.YSize};
    }
    const String shown = EscapedNewLinesAsReturns(text.Text);
    RECT r{0, 0, text.OneLine ? 0 : text.Room.Width(), 0};
    const UINT lines = text.OneLine ? DT_SINGLELINE : DT_WORDBREAK;
    DrawTextW(measure.Canvas()->Handle(), WidePtr(shown), static_cast<int>(shown.size()), &r,
              DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | lines | reading);
    return {r.right, r.bottom};
}

// Where a check box or radio button starts its caption.
int CaptionIndent() { return GetSystemMetrics(SM_CXMENUCHECK) + MulDiv(4, Screen->PixelsPerInch(), 96); }

// The room a check box or radio button leaves its caption beside its mark.
TRect CaptionRoom(const TControl& control) { return Rect(0, 0, control.Width() - CaptionIndent(), control.Height()); }

struct TDialogTexts {
    TBiDiMode BiDi;
    const char16_t *Instruction, *Content, *Expanded, *Verification, *Radio, *Footer, *Link;
};

void ExpectEveryTextFits(TRurMessageForm& form, const TDialogTexts& texts)
{
    // The form's own texts are drawn in the font its canvas paints them in.
    TOffscreenImage painted(&form);
    const TFont* bodyFont = form.Canvas()->Font();
    auto* instruction = static_cast<TLabel*>(form.FindComponent(u"Instr"));
    auto* link = static_cast<TTaskDialogButton*>(form.CustomButtonList().at(0));
    const TRect linkText = Rect(0, 0, link->Width() - link->Picture()->Width() - 7, link->Height());
    TStringList linkLines;
    SplitLines(texts.Link, &linkLines);
    // The footer's rectangle is its measured height and 10 pixels above it.
    const TRect footer = form.FooterTextRect();
    const TRect footerText = Rect(footer.Left, footer.Top, footer.Right, footer.Bottom - 10);
    TWinControl* radio = form.RadioList().at(0);
    const TDrawnText drawn[] = {
        {"instruction", instruction->Font(), texts.Instruction, instruction->ClientRect(), false, false, false},
        {"content", bodyFont, texts.Content, form.ContentRect(), false, false, false},
        {"expanded text", bodyFont, texts.Expanded, form.ExpandedTextRect(), true, false, false},
        {"verification", form.VerificationCheck()->Font(), texts.Verification, CaptionRoom(*form.VerificationCheck()),
         true, false, true},
        {"radio button", radio->Font(), texts.Radio, CaptionRoom(*radio), true, false, false},
        {"footer", bodyFont, texts.Footer, footerText, false, true, false},
        {"command link", link->HeadingFont(), linkLines.Strings(0), linkText, true, false, false},
        {"command link note", link->Font(), linkLines.Strings(1), linkText, true, false, false},
    };
    const UINT reading = texts.BiDi == bdRightToLeft ? DT_RTLREADING : 0;
    for (const TDrawnText& text : drawn) {
        const TSize needed = Needed(text, reading);
        EXPECT_LE(needed.cx, text.Room.Width()) << text.What;
        EXPECT_LE(needed.cy, text.Room.Height()) << text.What;
        if (text.SizedToText) {
            EXPECT_LT(text.Room.Width() - needed.cx, CaptionIndent()) << text.What;
        }
    }
}

} // namespace

// Every text of the form has the room its own drawing font needs at the screen's scale, Latin and
// Persian, as built and measured again: the wrapped ones all their lines, the ones the form is sized
// for their whole line, and a box sized to its caption no wider than its font needs.
TEST(TaskDialogFormLayout, EveryTextIsMeasuredInTheFontItIsDrawnIn)
{
    struct TRestoreAppBiDi {
        TBiDiMode Mode = Application->BiDiMode();
        ~TRestoreAppBiDi() { Application->SetBiDiMode(Mode); }
    } restoreBiDi;
    const TDialogTexts languages[] = {
        {bdLeftToRight, u"The backup could not be written to the chosen folder",
         u"The folder is read-only or the disk is full. Choose another folder, free some space or ask the "
         u"administrator to grant you write access, then try the backup again.",
         u"Writing stopped at the archive's index after the third volume",
         u"Always write backups to this folder from now on", u"Keep the partial archive for the next try",
         u"Backups older than a month are removed each week",
         u"Choose another folder\\nThe backup starts again there"},
        {bdRightToLeft, u"پشتیبان در پوشهٔ انتخاب‌شده نوشته نشد",
         u"پوشه فقط‌خواندنی است یا دیسک پر است. پوشهٔ دیگری برگزینید، جا باز کنید یا از مدیر سامانه "
         u"اجازهٔ نوشتن بخواهید و سپس دوباره پشتیبان بگیرید.",
         u"نوشتن در فهرست بایگانی پس از بسته شدن سومین جلد متوقف شد",
         u"از این پس همیشه پشتیبان‌ها را در این پوشه بنویس", u"بایگانی ناقص را برای تلاش بعدی نگه دار",
         u"پشتیبان‌های کهنه‌تر از یک ماه هر هفته پاک می‌شوند",
         u"پوشهٔ دیگری برگزینید\\nپشتیبان‌گیری آنجا از نو آغاز می‌شود"},
    };
    for (const TDialogTexts& texts : languages) {
        SCOPED_TRACE(texts.BiDi == bdRightToLeft ? "right to left" : "left to right");
        Application->SetBiDiMode(texts.BiDi);
        TBuiltDialog dialog(nullptr);
        dialog.SetIcon(tiWarning);
        dialog.SetInstruction(texts.Instruction);
        dialog.SetContent(texts.Content);
        dialog.SetExpandedText(texts.Expanded);
        dialog.SetVerificationText(texts.Verification);
        dialog.RadioButtons()->Add(texts.Radio);
        dialog.SetFooter(texts.Footer);
        dialog.CustomButtons()->Add(texts.Link);
        dialog.SetCommonButtons({cbCancel});
        dialog.SetOptions({doCommandLinks, doExpandedDefault});
        std::unique_ptr<TRurMessageForm> form = dialog.Build();
        ExpectEveryTextFits(*form, texts);
        SCOPED_TRACE("measured again");
        form->UpdateDialog();
        ExpectEveryTextFits(*form, texts);
    }
}
