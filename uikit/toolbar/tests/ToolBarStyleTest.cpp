// The kit's shared look on a toolbar: a look becomes the toolbar's own Office styler (one for all
// looks), a linked styler wins, and glow buttons take the styler's glow colours.
#include <gtest/gtest.h>

#include <utility>

#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "RurGlowButton.h"
#include "RurGlowButton_DB.h"
#include "RurMenus_Styler.h"
#include "RurToolBarStylers.h"
#include "RurToolBar_CompactWindow.h"
#include "RurToolBar_DockPanel.h"
#include "RurToolBar_ToolBar.h"
#include "TestStyle.h"

namespace {

class ToolBarStyleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        ToolBar = new TRurToolBar(Form.get());
        ToolBar->SetParent(Form.get());
        Glow = new TRurGlowButton(Form.get());
        Glow->SetParent(ToolBar);
        Own = new TRurGlowButton(Form.get());
        Own->SetUseAppearance(true);
        Own->SetParent(ToolBar);
    }
    // The glow colours a fresh Office styler has for the look.
    static TColor GlowColorOf(TRujStyle look)
    {
        TRurToolBarOfficeStyler reference(nullptr);
        reference.SetComponentStyle(look);
        return reference.GlowButtonAppearance()->Color();
    }

    std::unique_ptr<TForm> Form;
    TRurToolBar* ToolBar = nullptr;
    TRurGlowButton* Glow = nullptr;
    TRurGlowButton* Own = nullptr;
};

TEST_F(ToolBarStyleTest, ALookBecomesOneOwnOfficeStylerReusedForEveryLook)
{
    const TColor ownColor = Own->Appearance()->Color();
    ToolBar->SetUIStyle(tsOffice2007Luna);
    TCustomRurToolBarStyler* styler = ToolBar->CurrentToolBarStyler();
    ASSERT_TRUE(dynamic_cast<TRurToolBarOfficeStyler*>(styler));
    EXPECT_EQ(ToolBar->UIStyle(), tsOffice2007Luna);
    EXPECT_EQ(styler->RujStyle(), tsOffice2007Luna);
    EXPECT_EQ(Glow->Appearance()->Color(), GlowColorOf(tsOffice2007Luna)) << "glow buttons take the styler's colours";
    EXPECT_EQ(Own->Appearance()->Color(), ownColor) << "a glow button that keeps its appearance is left alone";

    const int components = ToolBar->ComponentCount();
    for (TRujStyle look : {tsOffice2019White, tsWindows10, tsOffice2010Black}) {
        ToolBar->SetComponentStyle(look);
        EXPECT_EQ(ToolBar->CurrentToolBarStyler(), styler) << "the same styler takes every look";
        EXPECT_EQ(ToolBar->UIStyle(), look);
        EXPECT_EQ(Glow->Appearance()->Color(), GlowColorOf(look));
    }
    EXPECT_EQ(ToolBar->ComponentCount(), components) << "no styler is left behind per look";

    // tsCustom only stores the look: the styler and its colours stay.
    ToolBar->SetUIStyle(tsCustom);
    EXPECT_EQ(ToolBar->UIStyle(), tsCustom);
    EXPECT_EQ(ToolBar->CurrentToolBarStyler(), styler);
    EXPECT_EQ(Glow->Appearance()->Color(), GlowColorOf(tsOffice2010Black));
}

TEST_F(ToolBarStyleTest, ALinkedStylerIgnoresEveryLook)
{
    TRurToolBarOfficeStyler linked(Form.get());
    linked.SetComponentStyle(tsOffice2013White);
    ToolBar->SetToolBarStyler(&linked);
    EXPECT_EQ(Glow->Appearance()->Color(), linked.GlowButtonAppearance()->Color())
        << "linking a styler colours the glow buttons";
    ToolBar->SetComponentStyleAndAppColor(tsOffice2007Luna, clRed);
    EXPECT_EQ(ToolBar->CurrentToolBarStyler(), &linked);
    EXPECT_EQ(ToolBar->UIStyle(), tsCustom);
    EXPECT_EQ(linked.RujStyle(), tsOffice2013White);
    // A change of the linked styler's glow colours reaches the buttons.
    linked.GlowButtonAppearance()->SetColor(0x123456);
    EXPECT_EQ(Glow->Appearance()->Color(), TColor(0x123456));
    ToolBar->SetToolBarStyler(nullptr);
}

// The framework's style going back to the system's gives the toolbar's glow buttons their
// styler's colours again, not a new button's; a button that keeps its own colours keeps them.
TEST_F(ToolBarStyleTest, AStyleChangeGivesGlowButtonsTheirStylersColoursAgain)
{
    // The style's tones stop every glow button's fade: the program's speed is put back.
    struct TGlowSpeedKept {
        int Speed = GlowSpeed();
        ~TGlowSpeedKept() { SetGlowSpeed(Speed); }
    } kept;
    TRurToolBarOfficeStyler linked(Form.get());
    linked.SetComponentStyle(tsOffice2007Luna);
    ToolBar->SetToolBarStyler(&linked);
    const TGlowButtonAppearance* stylers = linked.GlowButtonAppearance();
    ASSERT_EQ(Glow->Appearance()->Color(), stylers->Color());
    {
        TActiveTestStyle style;
        EXPECT_NE(Glow->Appearance()->ColorHot(), stylers->ColorHot()) << "the style's tones while it is active";
    }
    EXPECT_EQ(Glow->Appearance()->Color(), stylers->Color());
    EXPECT_EQ(Glow->Appearance()->ColorHot(), stylers->ColorHot());

    for (TRurGlowButton* button : {Glow, Own})
        button->Appearance()->SetColor(0x0000FF);
    Glow->Perform(CM_STYLECHANGED, 0, 0);
    Own->Perform(CM_STYLECHANGED, 0, 0);
    EXPECT_EQ(Glow->Appearance()->Color(), stylers->Color());
    EXPECT_EQ(Own->Appearance()->Color(), TColor(0x0000FF));
    ToolBar->SetToolBarStyler(nullptr);
}

// Every kind of glow button on a toolbar takes its styler's glow look, whichever styler that is: a
// drop-down button's arrow and a menu button's menu change nothing of it.
TEST_F(ToolBarStyleTest, EveryKindOfGlowButtonTakesTheStylersLook)
{
    constexpr TColor glowColour = 0x123456;
    constexpr TRujStyle ownLook = tsOffice2007Luna;
    // Places the toolbar, which holds its buttons already, and links it to its styler; answers the
    // styler whose glow colour then changes, none for the toolbar's own look.
    using TLink = TCustomRurToolBarStyler* (*)(TRurToolBar*, TForm*);
    const std::pair<const char*, TLink> cases[] = {
        {"a linked styler",
         [](TRurToolBar* bar, TForm* form) -> TCustomRurToolBarStyler* {
             bar->SetParent(form);
             bar->SetToolBarStyler(new TCustomRurToolBarStyler(form));
             return bar->ToolBarStyler();
         }},
        {"a linked Office styler with a look",
         [](TRurToolBar* bar, TForm* form) -> TCustomRurToolBarStyler* {
             auto* styler = new TRurToolBarOfficeStyler(form);
             styler->SetComponentStyle(tsOffice2013White);
             bar->SetParent(form);
             bar->SetToolBarStyler(styler);
             return styler;
         }},
        {"the dock panel's styler",
         [](TRurToolBar* bar, TForm* form) -> TCustomRurToolBarStyler* {
             auto* styler = new TRurToolBarOfficeStyler(form);
             styler->SetComponentStyle(tsOffice2010Blue);
             auto* dock = new TRurDockPanel(form);
             dock->SetParent(form);
             dock->SetToolBarStyler(styler);
             bar->SetParent(dock);
             return styler;
         }},
        {"a look of the toolbar's own",
         [](TRurToolBar* bar, TForm* form) -> TCustomRurToolBarStyler* {
             bar->SetParent(form);
             bar->SetUIStyle(ownLook);
             return nullptr;
         }},
    };
    for (const auto& [name, link] : cases) {
        SCOPED_TRACE(name);
        auto* bar = new TRurToolBar(Form.get());
        auto* dropDown = new TRurGlowButton(Form.get());
        dropDown->SetDropDownButton(true);
        const std::pair<const char*, TRurCustomGlowButton*> kinds[] = {
            {"plain", new TRurGlowButton(Form.get())},
            {"drop-down", dropDown},
            {"menu button", new TRurGlowMenuButton(Form.get())},
            {"data-aware", new TDBRurGlowButton(Form.get())},
        };
        for (const auto& [kind, button] : kinds)
            button->SetParent(bar);
        TColor expected = GlowColorOf(ownLook);
        if (TCustomRurToolBarStyler* styler = link(bar, Form.get())) {
            styler->GlowButtonAppearance()->SetColor(glowColour);
            expected = glowColour;
        }
        for (const auto& [kind, button] : kinds)
            EXPECT_EQ(button->Appearance()->Color(), expected) << kind;
        bar->SetToolBarStyler(nullptr);
    }
}

// A form frees the component it made last first: a menu styler made after the toolbar styler that
// links it is gone before that styler's own destructor runs.
TEST(ToolBarStylerLifetime, AMenuStylerTheFormFreesFirstIsNotTouchedAgain)
{
    TGuardHeap guard;
    auto form = std::make_unique<TForm>(nullptr);
    auto* styler = new TRurToolBarOfficeStyler(form.get());
    auto* menuStyler = new TRurMenuStyler(form.get());
    styler->SetRurMenuStyler(menuStyler);
    form.reset();
}

} // namespace
