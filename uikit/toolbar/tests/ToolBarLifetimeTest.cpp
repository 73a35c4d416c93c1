// Toolbars and their controls freed in either order, and handlers that free them: nothing touches
// what went.
#include <gtest/gtest.h>

#include <memory>

#include "FakeRibbonPage.h"
#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "RurGlowButton.h"
#include "RurToolBar_Button.h"
#include "RurToolBar_Container.h"
#include "RurToolBar_DockPanel.h"
#include "RurToolBar_ToolBar.h"

namespace {

// Controls the form owns, added to a toolbar, outlive the toolbar the program frees: none keeps a
// link or a hook to it.
TEST(ToolBarLifetime, ControlsOfTheFormOutliveTheirToolBar)
{
    for (const bool onRibbon : {false, true}) {
        SCOPED_TRACE(onRibbon ? "ribbon group" : "docked");
        TGuardHeap guard;
        auto form = std::make_unique<TForm>(nullptr);
        TWinControl* place = onRibbon ? static_cast<TWinControl*>(new TRurPage(form.get()))
                                      : new TRurDockPanel(form.get());
        place->SetParent(form.get());
        auto* toolBar = new TRurToolBar(form.get());
        toolBar->SetParent(place);
        auto* button = new TRurToolBarButton(form.get());
        auto* glow = new TRurGlowButton(form.get());
        auto* container = new TRurToolBarContainer(form.get());
        for (TControl* control : std::initializer_list<TControl*>{button, glow, container})
            toolBar->AddToolBarControl(control);
        container->SetRurToolBar(toolBar);
        auto* inner = new TRurGlowButton(form.get());
        inner->SetParent(container);
        ASSERT_TRUE(inner->OnInternalKeyDown());
        ASSERT_TRUE(onRibbon ? bool(glow->OnSetButtonSize()) : bool(glow->OnInternalClick()));
        delete toolBar;
        EXPECT_EQ(button->RurToolBar(), nullptr);
        EXPECT_EQ(container->RurToolBar(), nullptr);
        EXPECT_FALSE(inner->OnInternalKeyDown());
        EXPECT_FALSE(glow->OnInternalKeyDown());
        EXPECT_FALSE(glow->OnSetButtonSize());
        EXPECT_FALSE(glow->OnGetShortCutHintPos());
        button->SetVisible(false);
        glow->Click();
        form.reset();
    }
}

// A control taken off its toolbar keeps no hook of it either.
TEST(ToolBarLifetime, AGlowButtonTakenOffKeepsNoHookOfTheToolBar)
{
    auto form = std::make_unique<TForm>(nullptr);
    auto* dock = new TRurDockPanel(form.get());
    dock->SetParent(form.get());
    auto* toolBar = new TRurToolBar(form.get());
    toolBar->SetParent(dock);
    auto* glow = new TRurGlowButton(form.get());
    toolBar->AddToolBarControl(glow);
    ASSERT_TRUE(glow->OnInternalClick());
    glow->SetParent(form.get());
    EXPECT_FALSE(glow->OnInternalClick());
}

// A button's click handler that frees its toolbar: neither the button's release nor the toolbar's
// message handling touches the toolbar afterwards.
TEST(ToolBarLifetime, AClickThatFreesTheToolBar)
{
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(80, 80, 300, 120);
    ASSERT_TRUE(ShowActive(form.get()));
    TGuardHeap guard;
    auto* toolBar = new TRurToolBar(form.get());
    toolBar->SetParent(form.get());
    auto* button = new TRurToolBarButton(form.get());
    button->SetCaption(u"Go");
    toolBar->AddToolBarControl(button);
    int clicks = 0;
    button->SetOnClick([&](TObject*) {
        ++clicks;
        delete toolBar;
    });
    ClickAt(button);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->RurToolBar(), nullptr);
    delete button;
}

} // namespace
