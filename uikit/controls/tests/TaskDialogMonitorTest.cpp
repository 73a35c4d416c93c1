// The kit's dialog form opens on the main form's monitor, centred on it or over its owner and kept
// inside it, and lays itself out for the monitor of the form it opens over. It needs a display of two monitors: the program runs it again as
// uikit_controls_two_screens on one of its own (uikit/controls/CMakeLists.txt); elsewhere it skips.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "TaskDialogAnswerer.h"
#include "TwoScreens.h"

namespace {

class TMonitorMainForm : public TForm {
    TAVIN_CLASS(TMonitorMainForm, TForm)
public:
    using TForm::TForm;
};

// Where the kit's dialog form stood, opened at the position over the modal parent (or, without
// one, its owner form).
RECT ShownDialog(TTaskDialogPosition position, HWND modalParent, TComponent* owner, const String& instruction)
{
    TRurTaskDialog dialog(owner);
    dialog.SetNonNativeDialog(nndAlways);
    dialog.SetDialogPosition(position);
    dialog.SetModalParent(modalParent);
    dialog.SetInstruction(instruction);
    dialog.SetCommonButtons({cbOK});
    TTaskDialogAnswerer answerer([](HWND wnd) { TTaskDialogAnswerer::FormOf(wnd)->Close(); });
    dialog.Execute();
    EXPECT_TRUE(answerer.Answered);
    return answerer.Bounds;
}

// The program's main form, made as the program makes it; the tests place it.
class TaskDialogOnTwoScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!OnTwoScreens())
            GTEST_SKIP() << "runs on a display of two screens, as uikit_controls_two_screens";
        SetFormTexts({{u"TMonitorMainForm", "object MonitorMainForm: TMonitorMainForm\nend\n"}});
        TMonitorMainForm* main = nullptr;
        Application->CreateForm(main);
        Main.reset(main);
        ASSERT_EQ(Application->MainForm(), main);
    }

    std::unique_ptr<TMonitorMainForm> Main;
};

} // namespace

TEST_F(TaskDialogOnTwoScreens, TheFormOpensCentredOnTheMainFormsMonitor)
{
    // Near the second screen's top right: centred over the main form, the dialog would pass both
    // edges.
    const TRect area = SecondScreen().Work;
    Main->SetBounds(area.Right - 200, 40, 180, 120);
    ASSERT_TRUE(ShowActive(Main.get()));

    const struct {
        const char* What;
        TTaskDialogPosition Position;
        TRect From;
    } placements[] = {
        {"centred on the screen", dpScreenCenter, AtMiddleOf(area)},
        {"centred over its owner", dpOwnerFormCenter, ScreenRectOf(Main.get())},
    };
    for (const auto& p : placements) {
        SCOPED_TRACE(p.What);
        const RECT shown = ShownDialog(p.Position, Main->Handle(), nullptr, u"Where am I?");
        EXPECT_TRUE(OpensOnTheSecondScreen(shown, p.From));
        if (p.Position == dpScreenCenter) {
            EXPECT_EQ(shown.left, area.Left + (area.Width() - (shown.right - shown.left)) / 2);
            EXPECT_EQ(shown.top, area.Top + (area.Height() - (shown.bottom - shown.top)) / 2);
        }
    }
}

// With the main form on the primary and the form the dialog opens over on the larger second screen,
// the dialog centred over that form opens on the second and lays itself out for it: a long
// instruction wraps at half the second screen's width, not the primary's. Centred on the screen, it
// opens on the main form's primary, laid out for that one. Both screens start at the origin: the
// primary is the part left of 1024 and above 768.
TEST_F(TaskDialogOnTwoScreens, TheFormOpensAndLaysOutOnTheMonitorOfTheFormItOpensOver)
{
    Main->SetBounds(40, 40, 300, 200);
    Main->Show();
    const TRect area = SecondScreen().Work;
    TForm over(nullptr);
    over.SetBounds(area.Right - 200, 40, 180, 120);
    ASSERT_TRUE(ShowActive(&over));
    String instruction;
    for (int i = 0; i < 40; ++i)
        instruction += u"Where am I now? ";
    const int primaryHalf = GetSystemMetrics(SM_CXSCREEN) / 2;
    for (bool asModalParent : {true, false})
        for (const TTaskDialogPosition position : {dpScreenCenter, dpOwnerFormCenter}) {
            SCOPED_TRACE(std::string(asModalParent ? "modal parent" : "owner form") +
                         (position == dpScreenCenter ? ", centred on the screen" : ", centred over it"));
            const RECT shown = asModalParent ? ShownDialog(position, over.Handle(), nullptr, instruction)
                                             : ShownDialog(position, nullptr, &over, instruction);
            const bool laidOutForTheSecond = shown.right - shown.left > primaryHalf + primaryHalf / 8;
            if (position == dpOwnerFormCenter) {
                EXPECT_TRUE(OpensOnTheSecondScreen(shown, ScreenRectOf(&over)));
                EXPECT_TRUE(laidOutForTheSecond);
            } else {
                EXPECT_TRUE(shown.left >= 0 && shown.top >= 0 && shown.right <= GetSystemMetrics(SM_CXSCREEN) &&
                            shown.bottom <= GetSystemMetrics(SM_CYSCREEN));
                EXPECT_FALSE(laidOutForTheSecond);
            }
        }
}

// Content of one word wider than the screen: the form stays two edges inside its monitor's work
// area, the word cut by the drawing rather than widening the form.
TEST(TaskDialogWidth, ALongWordKeepsTheFormInsideItsMonitor)
{
    const String word(400, u'W');
    for (const String& content : {word, u"Some words and " + word}) {
        SCOPED_TRACE(ToUtf8(content.substr(0, 20)));
        TRurTaskDialog dialog(nullptr);
        dialog.SetNonNativeDialog(nndAlways);
        dialog.SetInstruction(u"How wide?");
        dialog.SetContent(content);
        dialog.SetCommonButtons({cbOK});
        TTaskDialogAnswerer answerer([](HWND wnd) { TTaskDialogAnswerer::FormOf(wnd)->Close(); });
        dialog.Execute();
        ASSERT_TRUE(answerer.Answered);
        const RECT shown = answerer.Bounds;
        const TRect work = MonitorAreaAt(Point(shown.left + 10, shown.top + 10)).Work;
        const int edge = GetSystemMetrics(SM_CXEDGE);
        EXPECT_LE(shown.right - shown.left, work.Width() - 2 * edge);
        EXPECT_GE(shown.left, work.Left);
        EXPECT_LE(shown.right, work.Right);
    }
}

// A radio button's caption wider than the monitor: the form stays inside its monitor, and the
// button wraps the caption within the form, tall enough for every line the system draws in the
// button's font beside its mark.
TEST(TaskDialogWidth, ALongRadioCaptionWrapsWithinTheForm)
{
    String caption;
    for (int i = 0; i < 60; ++i)
        caption += u"Choose this one ";
    TRurTaskDialog dialog(nullptr);
    dialog.SetNonNativeDialog(nndAlways);
    dialog.SetInstruction(u"Which one?");
    dialog.RadioButtons()->Add(caption);
    dialog.RadioButtons()->Add(u"Or this");
    dialog.SetCommonButtons({cbOK});
    TTaskDialogAnswerer answerer([](HWND wnd) {
        TRurMessageForm* form = TTaskDialogAnswerer::FormOf(wnd);
        auto* radio = static_cast<TWinControl*>(form->FindComponent(u"Radio0"));
        auto* next = static_cast<TWinControl*>(form->FindComponent(u"Radio1"));
        EXPECT_LE(radio->Left() + radio->Width(), form->ClientWidth());
        EXPECT_TRUE(GetWindowLongPtrW(radio->Handle(), GWL_STYLE) & BS_MULTILINE);
        HDC dc = GetDC(radio->Handle());
        const HGDIOBJ old = SelectObject(dc, radio->Font()->Handle());
        const String& text = radio->Caption();
        RECT lines{0, 0, radio->Width() - GetSystemMetrics(SM_CXMENUCHECK), 0};
        DrawTextW(dc, WidePtr(text), static_cast<int>(text.size()), &lines, DT_CALCRECT | DT_WORDBREAK);
        SelectObject(dc, old);
        ReleaseDC(radio->Handle(), dc);
        EXPECT_GE(radio->Height(), lines.bottom);
        EXPECT_GE(next->Top(), radio->Top() + radio->Height());
        form->Close();
    });
    dialog.Execute();
    ASSERT_TRUE(answerer.Answered);
    const RECT shown = answerer.Bounds;
    const TRect work = MonitorAreaAt(Point(shown.left + 10, shown.top + 10)).Work;
    EXPECT_GE(shown.left, work.Left);
    EXPECT_LE(shown.right, work.Right);
}
