// The kit's dialog form opens on the main form's monitor, centred on it or over its owner and kept
// inside it. It needs a display of two monitors: the program runs it again as
// uikit_controls_two_screens on one of its own (uikit/controls/CMakeLists.txt); elsewhere it skips.
#include <gtest/gtest.h>

#include <memory>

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

} // namespace

TEST(TaskDialogOnTwoScreens, TheFormOpensCentredOnTheMainFormsMonitor)
{
    if (!OnTwoScreens())
        GTEST_SKIP() << "runs on a display of two screens, as uikit_controls_two_screens";
    SetFormTexts({{u"TMonitorMainForm", "object MonitorMainForm: TMonitorMainForm\nend\n"}});
    TMonitorMainForm* main = nullptr;
    Application->CreateForm(main);
    const std::unique_ptr<TMonitorMainForm> owned(main);
    ASSERT_EQ(Application->MainForm(), main);
    // Near the second screen's top right: centred over the main form, the dialog would pass both
    // edges.
    const TRect area = SecondScreen().Work;
    main->SetBounds(area.Right - 200, 40, 180, 120);
    ASSERT_TRUE(ShowActive(main));

    const struct {
        const char* What;
        TTaskDialogPosition Position;
        TRect From;
    } placements[] = {
        {"centred on the screen", dpScreenCenter, AtMiddleOf(area)},
        {"centred over its owner", dpOwnerFormCenter, ScreenRectOf(main)},
    };
    for (const auto& p : placements) {
        TRurTaskDialog dialog(nullptr);
        dialog.SetNonNativeDialog(nndAlways);
        dialog.SetDialogPosition(p.Position);
        dialog.SetModalParent(main->Handle());
        dialog.SetInstruction(u"Where am I?");
        dialog.SetCommonButtons({cbOK});
        TTaskDialogAnswerer answerer([](HWND wnd) { TTaskDialogAnswerer::FormOf(wnd)->Close(); });
        dialog.Execute();
        ASSERT_TRUE(answerer.Answered) << p.What;
        EXPECT_TRUE(OpensOnTheSecondScreen(answerer.Bounds, p.From)) << p.What;
        if (p.Position == dpScreenCenter) {
            const RECT& shown = answerer.Bounds;
            EXPECT_EQ(shown.left, area.Left + (area.Width() - (shown.right - shown.left)) / 2);
            EXPECT_EQ(shown.top, area.Top + (area.Height() - (shown.bottom - shown.top)) / 2);
        }
    }
}
