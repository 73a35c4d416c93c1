/*
 * Checks how a message box call becomes a task dialog and how the dialog's answer becomes a modal
 * result. The first tests call the mapping functions and BuildMessageBox directly and show
 * nothing. Others put a TTaskDialogRecorder in scope before the call, so that ShowMessageBox or
 * ShowErrorMessage gets a preset answer and the configuration it passed can be examined. The last
 * two let a real dialog form appear over or without an active form and answer it from a
 * TTaskDialogAnswerer callback, which has to close the box before the blocking call can return.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "MessageUn.h"
#include "RecordingMessageBeeper.h"
#include "RurGlowButton.h"
#include "TaskDialogAnswerer.h"
#include "TaskDialogRecorder.h"
#include "TextInk.h"

namespace {

// The stretching character inside OkCaption is part of the expected text, so retyping or
// normalising these strings makes the comparisons fail.
const String OkCaption = u"تأييـد", CancelCaption = u"انصراف", NoCaption = u"خير", YesCaption = u"بله",
             RetryCaption = u"تلاش مجدد", AbortCaption = u"توقف", IgnoreCaption = u"صرف نظر";

// Returns the captions in recorded order and checks on the way that the ids run on from 100. The
// check is not fatal, so the caller still gets the full list to compare.
std::vector<String> Captions(const TRecordedConfig& config)
{
    std::vector<String> captions;
    for (size_t i = 0; i < config.Buttons.size(); ++i) {
        EXPECT_EQ(config.Buttons[i].first, 100 + static_cast<int>(i));
        captions.push_back(config.Buttons[i].second);
    }
    return captions;
}

} // namespace

TEST(MessageBoxTest, ReportedButtonsMapToModalResults)
{
    // Custom buttons count from 100 in display order, so in set 4 (cancel, no, yes) 101 is mrNo.
    // Button 2 is Windows' IDCANCEL, reported without a custom button being pressed; set 6 has no
    // cancel button and turns it into mrIgnore. Set 1 answers mrOk even for -1. Elsewhere an id
    // with no match comes back unchanged, such as 102 in set 2, and so do the ids given with the
    // unknown sets 0 and 7.
    struct {
        Byte Set;
        int Button, Result;
    } cases[] = {
        {1, 100, mrOk}, {1, 2, mrOk}, {1, -1, mrOk},
        {2, 100, mrCancel}, {2, 2, mrCancel}, {2, 101, mrOk}, {2, 102, 102},
        {3, 100, mrNo}, {3, 2, mrNo}, {3, 101, mrYes},
        {4, 100, mrCancel}, {4, 2, mrCancel}, {4, 101, mrNo}, {4, 102, mrYes}, {4, -1, -1},
        {5, 100, mrCancel}, {5, 2, mrCancel}, {5, 101, mrRetry}, {5, 0, 0},
        {6, 100, mrAbort}, {6, 101, mrRetry}, {6, 102, mrIgnore}, {6, 2, mrIgnore}, {6, 99, 99},
        {0, 100, 100}, {7, 2, 2},
    };
    // The set is streamed as an int because a Byte would print as a character.
    for (const auto& c : cases)
        EXPECT_EQ(MapMessageBoxResult(c.Button, c.Set), c.Result) << int(c.Set) << " " << c.Button;
}

TEST(MessageBoxTest, KindsGiveIconsBalloonsAndBeeps)
{
    // Kinds outside 1 to 4, here 0 and 9, fall back to a blank icon with the information balloon
    // and beep. Kind 4 has its own icon and beep but shares the information balloon.
    struct {
        Byte Kind;
        TTaskDialogIcon Icon;
        TBalloonType Balloon;
        UINT Beep;
    } cases[] = {
        {1, tiInformation, blnInfo, MB_ICONASTERISK}, {2, tiWarning, blnWarning, MB_ICONEXCLAMATION},
        {3, tiError, blnError, MB_ICONHAND},          {4, tiQuestion, blnInfo, MB_ICONQUESTION},
        {0, tiBlank, blnInfo, MB_ICONASTERISK},       {9, tiBlank, blnInfo, MB_ICONASTERISK},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BuildMessageBox(u"t", u"", u"", u"", c.Kind, 1, 0, false, 0)->Icon(), c.Icon) << int(c.Kind);
        EXPECT_EQ(MessageBalloonType(c.Kind), c.Balloon) << int(c.Kind);
        EXPECT_EQ(MessageBoxBeep(c.Kind), c.Beep) << int(c.Kind);
    }
}

TEST(MessageBoxTest, ButtonSetsBecomeCustomButtons)
{
    // The order matters as much as the captions, since the position decides the id that
    // MapMessageBoxResult later translates. Unknown sets add no custom buttons at all.
    struct {
        Byte Set;
        std::vector<String> Captions;
    } cases[] = {
        {1, {OkCaption}},
        {2, {CancelCaption, OkCaption}},
        {3, {NoCaption, YesCaption}},
        {4, {CancelCaption, NoCaption, YesCaption}},
        {5, {CancelCaption, RetryCaption}},
        {6, {AbortCaption, RetryCaption, IgnoreCaption}},
        {0, {}},
        {7, {}},
    };
    for (const auto& c : cases) {
        // A new recorder for each case keeps a configuration from an earlier round from satisfying
        // the check below.
        TTaskDialogRecorder recorder(100);
        bool verified = false;
        ShowMessageBox(u"t", u"i", u"c", u"", 1, c.Set, 0, false, 0, verified);
        ASSERT_TRUE(recorder.Config);
        EXPECT_EQ(Captions(*recorder.Config), c.Captions) << int(c.Set);
    }
}

TEST(MessageBoxTest, BuildSetsTitleDefaultButtonVerificationAndHelp)
{
    auto box = BuildMessageBox(u"", u"Instruction", u"Content", u"More", 2, 3, 2, true, 77);
    // An empty title is replaced by a single space.
    EXPECT_EQ(box->Title(), u" ");
    EXPECT_EQ(box->Instruction(), u"Instruction");
    EXPECT_EQ(box->Content(), u"Content");
    EXPECT_EQ(box->ExpandedText(), u"More");
    // The default button is passed as a position counted from 1 and becomes 99 plus that position:
    // 2 gives 101, the yes button of set 3.
    EXPECT_EQ(box->DefaultButton(), 101);
    EXPECT_EQ(box->VerificationText(), u"اين سوال دوباره پرسيده نشود");
    EXPECT_EQ(box->HelpContext(), 77);
    EXPECT_TRUE(box->Options().Contains(doAllowDialogCancel));
    EXPECT_EQ(box->ExpandControlText(), u"بستن راهنمايي بيشتر");
    EXPECT_EQ(box->CollapsControlText(), u"نمايش راهنمايي بيشتر");
    EXPECT_EQ(box->Owner(), nullptr);

    auto plain = BuildMessageBox(u"Title", u"", u"", u"", 1, 1, 0, false, 0);
    EXPECT_EQ(plain->Title(), u"Title");
    // Position 0 gives 99, one below the first custom id, so no custom button is named as default.
    EXPECT_EQ(plain->DefaultButton(), 99);
    EXPECT_TRUE(plain->VerificationText().empty());
    EXPECT_EQ(plain->HelpContext(), 0);
}

TEST(MessageBoxTest, ErrorMessageShowsOneOkButtonUnderTheToolTitle)
{
    TRecordingMessageBeeper beeper;
    TTaskDialogRecorder recorder(100);
    // The last argument is the kind: 3 is the error kind, hence the MB_ICONHAND beep expected
    // below. Title and button set are not passed in; the function supplies them.
    ShowErrorMessage(u"خطا", u"Content", u"Step", 3);
    ASSERT_TRUE(recorder.Config);
    const TRecordedConfig& c = *recorder.Config;
    EXPECT_EQ(c.Title, u"گروه نرم افزاری تاوین");
    EXPECT_EQ(c.Instruction, u"خطا");
    EXPECT_EQ(c.Expanded, u"Step");
    EXPECT_EQ(Captions(c), (std::vector<String>{OkCaption}));
    EXPECT_TRUE(c.Verification.empty());
    // No form is shown in this test, and the application's window is then the parent.
    EXPECT_EQ(c.Parent, Application->Handle());
    const TASKDIALOG_FLAGS wanted = TDF_ALLOW_DIALOG_CANCELLATION | TDF_RTL_LAYOUT | TDF_POSITION_RELATIVE_TO_WINDOW;
    // Masking first lets the configuration carry further flags without failing the test.
    EXPECT_EQ(c.Flags & wanted, wanted);
    EXPECT_EQ(beeper.Beeps, (std::vector<UINT>{MB_ICONHAND}));
}

// The active form is disabled while the box runs and enabled again afterwards, also when the
// dialog fails with an exception.
TEST(MessageBoxTest, ActiveFormIsDisabledOnlyWhileTheBoxRuns)
{
    TForm form(nullptr);
    form.SetBounds(100, 100, 300, 200);
    ASSERT_TRUE(ShowActive(&form));
    // Starts as true, so the later EXPECT_FALSE also proves that the callback ran.
    bool enabledMeanwhile = true;
    {
        TTaskDialogRecorder recorder(101, [&](const TASKDIALOGCONFIG&) { enabledMeanwhile = form.Enabled(); });
        bool verified = false;
        // Button 101 of set 3 is yes. Since verified starts as false, the true checked next must
        // have been written by the call.
        EXPECT_EQ(ShowMessageBox(u"t", u"i", u"c", u"", 4, 3, 0, true, 0, verified), mrYes);
        EXPECT_TRUE(verified);
    }
    EXPECT_FALSE(enabledMeanwhile);
    EXPECT_TRUE(form.Enabled());
    {
        // The throw comes from inside the dialog call, so the preset answer 0 is never used; what
        // counts is that the form is enabled again on the way out.
        TTaskDialogRecorder recorder(0, [](const TASKDIALOGCONFIG&) { throw Exception(u"dialog failed"); });
        bool verified = false;
        EXPECT_THROW(ShowMessageBox(u"t", u"i", u"c", u"", 1, 1, 0, false, 0, verified), Exception);
    }
    EXPECT_TRUE(form.Enabled());
    // The window's own state is checked besides the form's property, as the two could differ.
    EXPECT_TRUE(IsWindowEnabled(form.Handle()));
    form.Hide();
}

// A form freed while the box runs (by a handler the modal loop calls) is not enabled again.
TEST(MessageBoxTest, AnActiveFormFreedWhileTheBoxRunsIsLeftAlone)
{
    TGuardHeap guard;
    auto* form = new TForm(nullptr);
    form->SetBounds(100, 100, 300, 200);
    ASSERT_TRUE(ShowActive(form));
    // From here on the pointer dangles, so neither ShowMessageBox nor the rest of the test may
    // touch the form; that is why there is no Hide at the end.
    TTaskDialogRecorder recorder(100, [&](const TASKDIALOGCONFIG&) { delete form; });
    bool verified = false;
    EXPECT_EQ(ShowMessageBox(u"t", u"i", u"c", u"", 1, 1, 0, false, 0, verified), mrOk);
}

// Under Wine (common controls 5.81) the box is the kit's own dialog form, shown over an active form
// and closed as a person would (a button, its close box, Escape). Each box in a row is centred over
// the form and mirrored.
TEST(MessageBoxTest, DialogFormIsShownAndAnswered)
{
    TForm form(nullptr);
    form.SetBounds(150, 120, 760, 520);
    ASSERT_TRUE(ShowActive(&form));
    using namespace TaskDialogActions;
    // Closing or escaping gives mrCancel in set 4, but mrIgnore in set 6, which has no cancel
    // button.
    struct {
        Byte Set;
        std::function<void(HWND)> Action;
        int Result;
    } cases[] = {
        {4, [](HWND d) { PressButton(d, 101); }, mrNo},
        {4, CloseBox, mrCancel},
        {6, CloseBox, mrIgnore},
        {3, [](HWND d) { PressButton(d, 101); }, mrYes},
        {4, PressEscape, mrCancel},
        {6, PressEscape, mrIgnore},
    };
    RECT formBounds;
    GetWindowRect(form.Handle(), &formBounds);
    TRecordingMessageBeeper beeper;
    for (const auto& c : cases) {
        // glowButtons would stay true for an empty button list; the caption count below rules that
        // out.
        bool kitForm = false, glowButtons = true;
        std::vector<String> captions;
        TTaskDialogAnswerer answerer([&](HWND d) {
            TRurMessageForm* shown = TTaskDialogAnswerer::FormOf(d);
            kitForm = shown != nullptr;
            if (shown)
                for (TWinControl* button : shown->CustomButtonList()) {
                    captions.push_back(button->Caption());
                    glowButtons = glowButtons && dynamic_cast<TRurGlowButton*>(button) != nullptr;
                }
            // Comes last because it closes the box, and runs even when no kit form was found,
            // since otherwise the modal call would not return.
            c.Action(d);
        });
        // Starts as true to show that the call clears it when no verification is asked for.
        bool verified = true;
        int result = ShowMessageBox(u"", u"Question", u"Body", u"", 4, c.Set, 1, false, 0, verified);
        EXPECT_EQ(result, c.Result) << int(c.Set);
        EXPECT_TRUE(kitForm);
        EXPECT_TRUE(glowButtons) << "the kit's dialog shows glow buttons";
        EXPECT_EQ(captions.size(), c.Set == 3 ? 2u : 3u);
        EXPECT_EQ(answerer.Title, u" ");
        EXPECT_FALSE(answerer.OwnerFormEnabled);
        EXPECT_FALSE(verified);
        EXPECT_TRUE(form.Enabled());
        EXPECT_TRUE(IsWindowEnabled(form.Handle()));
        // Centres are compared with a tolerance of 2 pixels, as halving odd sizes rounds.
        EXPECT_NEAR((answerer.Bounds.left + answerer.Bounds.right) / 2, (formBounds.left + formBounds.right) / 2, 2);
        EXPECT_NEAR((answerer.Bounds.top + answerer.Bounds.bottom) / 2, (formBounds.top + formBounds.bottom) / 2, 2);
        EXPECT_TRUE(answerer.ExStyle & WS_EX_LAYOUTRTL);
    }
    form.Hide();
}

// What the person reads in the box: a Persian sentence with a Latin word and a final full stop
// stands as the system's right-to-left drawing puts it (the full stop on the left, "CSR" towards
// the right), not as a left-to-right reading would order it.
TEST(MessageBoxTest, TheBoxReadsRightToLeft)
{
    // The Latin word and the final full stop make the two reading orders look different.
    const String text = u"فایل CSR ساخته نشد.";
    std::vector<int> shown, rightToLeft, leftToRight;
    bool kitForm = false, buttonsReadRightToLeft = true;
    TTaskDialogAnswerer answerer([&](HWND d) {
        TRurMessageForm* form = TTaskDialogAnswerer::FormOf(d);
        kitForm = form != nullptr;
        if (form) {
            // Forces any pending painting, so that the pixels read below are those of the finished
            // box.
            UpdateWindow(d);
            // The content's rectangle on the screen (a mirrored window's client x runs from the right).
            const TRect content = form->ContentRect();
            POINT corners[2] = {{content.Left, content.Top}, {content.Right, content.Bottom}};
            MapWindowPoints(d, nullptr, corners, 2);
            // Mapping from a mirrored window can leave the corners in either horizontal order; min
            // and max make sure that left stays below right.
            const RECT area{std::min(corners[0].x, corners[1].x), corners[0].y, std::max(corners[0].x, corners[1].x),
                            corners[1].y};
            HDC screen = GetDC(nullptr);
            shown = InkColumns(screen, area);
            ReleaseDC(nullptr, screen);
            // Both reference drawings use the form's own font, so that only the reading order
            // tells them apart.
            HFONT font = form->Canvas()->Font()->Handle();
            rightToLeft = SystemDrawing(font, text, true);
            leftToRight = SystemDrawing(font, text, false);
            for (TWinControl* button : form->CustomButtonList())
                buttonsReadRightToLeft = buttonsReadRightToLeft && button->UseRightToLeftReading();
        }
        TaskDialogActions::PressEscape(d);
    });
    bool verified = false;
    ShowMessageBox(u"", u"", text, u"", 0, 1, 0, false, 0, verified);
    ASSERT_TRUE(kitForm) << "under Wine the box is the kit's dialog form";
    // If both references were equal, the comparison that follows would prove nothing.
    ASSERT_NE(rightToLeft, leftToRight) << "the reading orders differ for this text";
    EXPECT_EQ(shown, rightToLeft);
    EXPECT_TRUE(buttonsReadRightToLeft);
}
