// Lifetimes around the floating window under the guard heap: the window the toolbar frees when it
// docks is never touched again.
#include <gtest/gtest.h>

#include <memory>

#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "RurToolBar_DockPanel.h"
#include "RurToolBar_ToolBar.h"

namespace {

// The floating window freed on docking is heard of no more: neither the watch's ticks, nor the form
// hiding and showing, nor floating again, nor the end of it all touches it.
TEST(ToolBarFloatingLifetimeTest, NothingTouchesTheFreedFloatingWindow)
{
    TGuardHeap guard;
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(60, 60, 520, 360);
    auto* top = new TRurDockPanel(form.get());
    top->SetParent(form.get());
    auto* toolBar = new TRurToolBar(form.get());
    toolBar->SetParent(top);
    ASSERT_TRUE(ShowActive(form.get()));
    toolBar->MakeFloating(300, 200, true);
    PumpFor(100);
    toolBar->Dock(top);
    PumpFor(100);
    form->SetVisible(false);
    PumpFor(100);
    form->SetVisible(true);
    PumpFor(100);
    toolBar->MakeFloating(300, 200, true);
    EXPECT_EQ(toolBar->ToolBarState(), tsFloating);
    form.reset();
}

} // namespace
