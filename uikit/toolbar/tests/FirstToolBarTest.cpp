// The first toolbars of a program are made and filled before the kit has measured the screen: once
// their windows learn its scale they are laid out and drawn as every later toolbar is, their right
// handle beside their buttons rather than over the last one's caption.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "RurToolBarStylers.h"
#include "RurToolBar_Button.h"
#include "RurToolBar_DockPanel.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_ToolBar.h"
#include "ToolBarTestSupport.h"

namespace {

// The sides (left, top, right, bottom) of the box of the dark pixels in the area of the toolbar's
// face: its own parts' and its buttons' ink.
std::vector<int> DarkInkOf(TRurToolBar* toolBar, const TRect& area)
{
    auto image = Snapshot(toolBar);
    TRect ink{area.Right, area.Bottom, area.Left, area.Top};
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if (IsDark(PixelOf(image.get(), x, y))) {
                ink.Left = std::min(ink.Left, x);
                ink.Top = std::min(ink.Top, y);
                ink.Right = std::max(ink.Right, x + 1);
                ink.Bottom = std::max(ink.Bottom, y + 1);
            }
    return {ink.Left, ink.Top, ink.Right, ink.Bottom};
}

// A shown form holding toolbars of an Office styler, each with its option handle and one captioned
// button, made on the form itself or on a dock panel, all of them before the form is shown.
class TToolBarsForm {
public:
    TToolBarsForm(bool onDockPanel, int toolBars) : Form(std::make_unique<TForm>(nullptr))
    {
        Form->SetBounds(40, 40, 700, 300);
        TWinControl* parent = Form.get();
        if (onDockPanel) {
            parent = new TRurDockPanel(Form.get());
            parent->SetParent(Form.get());
        }
        auto* styler = new TRurToolBarOfficeStyler(Form.get());
        for (int i = 0; i < toolBars; ++i) {
            auto* toolBar = new TRurToolBar(Form.get());
            toolBar->SetParent(parent);
            toolBar->SetToolBarStyler(styler);
            toolBar->SetAutoOptionMenu(true);
            toolBar->SetBounds(10, 10 + 60 * i, 600, 40);
            auto* button = new TRurToolBarButton(Form.get());
            button->SetCaption(u"Add or Remove Buttons");
            button->SetShowCaption(true);
            toolBar->InsertToolBarControl(0, button);
            ToolBars.push_back(toolBar);
        }
    }

    std::unique_ptr<TForm> Form;
    std::vector<TRurToolBar*> ToolBars;
};

struct TFirstCase {
    const char* Name;
    bool OnDockPanel;
    int FirstToolBars; // made on the first form, before its window measured the screen
};

TEST(FirstToolBarScaleTest, TheFirstToolBarsOfAProgramShowAsLaterOnes)
{
    const TFirstCase cases[] = {
        {"one toolbar on a form", false, 1},
        {"two toolbars on a dock panel", true, 2},
    };
    for (const TFirstCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The kit as a program starts it: the screen not yet measured.
        const TScopedUnitDPI unmeasured(96);
        DPIScaleComputed = false;
        TToolBarsForm first(c.OnDockPanel, c.FirstToolBars);
        ASSERT_TRUE(ShowActive(first.Form.get()));
        ASSERT_TRUE(DPIScaleComputed);
        TToolBarsForm later(c.OnDockPanel, 1);
        ASSERT_TRUE(ShowActive(later.Form.get()));

        TRurToolBar* model = later.ToolBars[0];
        const TRect modelButton = model->ToolBarControls(0)->BoundsRect();
        for (TRurToolBar* toolBar : first.ToolBars) {
            EXPECT_EQ(toolBar->Width(), model->Width());
            EXPECT_EQ(toolBar->Height(), model->Height());
            const TRect button = toolBar->ToolBarControls(0)->BoundsRect();
            EXPECT_EQ(button, modelButton);
            // The button's caption alone, no handle drawn over it; and the whole face alike.
            EXPECT_EQ(DarkInkOf(toolBar, button), DarkInkOf(model, modelButton));
            EXPECT_EQ(DarkInkOf(toolBar, toolBar->ClientRect()), DarkInkOf(model, model->ClientRect()));
        }
    }
}

} // namespace
