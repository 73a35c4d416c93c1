// The kit's dialog form opens on the main form's monitor. It needs a display of two monitors: the
// program runs it again as uikit_controls_two_screens on one of its own (uikit/controls/CMakeLists.txt);
// elsewhere it skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "TaskDialogAnswerer.h"

namespace {

class TMonitorMainForm : public TForm {
    TAVIN_CLASS(TMonitorMainForm, TForm)
public:
    using TForm::TForm;
};

} // namespace

TEST(TaskDialogOnTwoScreens, TheFormOpensCentredOnTheMainFormsMonitor)
{
    if (!std::getenv("TAVIN_XVFB_SCREENS"))
        GTEST_SKIP() << "runs on a display of two screens, as uikit_controls_two_screens";
    ASSERT_GE(Screen->MonitorCount(), 2);
    SetFormTexts({{u"TMonitorMainForm", "object MonitorMainForm: TMonitorMainForm\nend\n"}});
    TMonitorMainForm* main = nullptr;
    Application->CreateForm(main);
    const std::unique_ptr<TMonitorMainForm> owned(main);
    ASSERT_EQ(Application->MainForm(), main);
    // Both screens start at the origin, the second the larger: its right margin is its own.
    TMonitor* second = Screen->Monitors(1);
    const TRect area = second->WorkareaRect();
    main->SetBounds(area.Right - 200, 40, 180, 120);
    ASSERT_TRUE(ShowActive(main));
    ASSERT_EQ(main->Monitor(), second);

    TRurTaskDialog dialog(nullptr);
    dialog.SetNonNativeDialog(nndAlways);
    dialog.SetInstruction(u"Where am I?");
    dialog.SetCommonButtons({cbOK});
    TTaskDialogAnswerer answerer([](HWND wnd) { TTaskDialogAnswerer::FormOf(wnd)->Close(); });
    dialog.Execute();
    ASSERT_TRUE(answerer.Answered);
    const RECT& shown = answerer.Bounds;
    EXPECT_EQ(shown.left, area.Left + (area.Width() - (shown.right - shown.left)) / 2);
    EXPECT_EQ(shown.top, area.Top + (area.Height() - (shown.bottom - shown.top)) / 2);
}
