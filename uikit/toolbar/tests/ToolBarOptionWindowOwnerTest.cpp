// The toolbar's option drop-down window is freed exactly once, whichever of the two goes first.
#include <gtest/gtest.h>

#include <memory>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "RurToolBar_OptionWindow.h"
#include "RurToolBar_ToolBar.h"

namespace {

// Counts how often the component it watches is freed.
class TFreeWatch : public TComponent {
public:
    // With no owner the watch lives as long as its scope in the test. FreeNotification asks the
    // watched component to call Notification here when it is destroyed.
    explicit TFreeWatch(TComponent* watched) : TComponent(nullptr), FWatched(watched) { watched->FreeNotification(this); }
    int Freed = 0;

protected:
    void Notification(TComponent* component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        // Compares the pointer only, since the component is already being destroyed, and ignores
        // removals of other components.
        if (operation == opRemove && component == FWatched)
            ++Freed;
    }

private:
    TComponent* FWatched;
};

// Form owns the toolbar, so one the test has not deleted goes with the form at the end of the
// scope.
struct TToolBarWithOptionWindow {
    TToolBarWithOptionWindow()
    {
        ToolBar = new TRurToolBar(&Form);
        ToolBar->SetParent(&Form);
        ToolBar->BuildOptionWindow();
        Window = dynamic_cast<TOptionSelectorWindow*>(ToolBar->OptionWindowPanel()->Parent());
    }
    TForm Form{nullptr};
    TRurToolBar* ToolBar = nullptr;
    TOptionSelectorWindow* Window = nullptr;
};

TEST(ToolBarOptionWindowOwnerTest, TheToolBarFreesItsWindowOnce)
{
    TToolBarWithOptionWindow t;
    ASSERT_NE(t.Window, nullptr);
    TFreeWatch watch(t.Window);
    // Read before the delete: afterwards the window object is gone, and IsWindow needs only the
    // handle.
    const HWND window = t.Window->Handle();
    delete t.ToolBar;
    EXPECT_EQ(watch.Freed, 1);
    EXPECT_FALSE(IsWindow(window));
}

TEST(ToolBarOptionWindowOwnerTest, AWindowFreedFirstIsForgottenAndMadeAgain)
{
    TToolBarWithOptionWindow t;
    ASSERT_NE(t.Window, nullptr);
    {
        TFreeWatch watch(t.Window);
        delete t.Window;
        EXPECT_EQ(watch.Freed, 1);
    }
    // A pointer kept to the freed window's panel would show up here as non-null.
    EXPECT_EQ(t.ToolBar->OptionWindowPanel(), nullptr);
    EXPECT_FALSE(t.ToolBar->OptionWindowVisible());
    t.ToolBar->BuildOptionWindow();
    ASSERT_NE(t.ToolBar->OptionWindowPanel(), nullptr);
    // A fresh watch, because the rebuilt window is another object; deleting the toolbar must free
    // this one once too.
    TFreeWatch watch(t.ToolBar->OptionWindowPanel()->Parent());
    delete t.ToolBar;
    EXPECT_EQ(watch.Freed, 1);
}

} // namespace
