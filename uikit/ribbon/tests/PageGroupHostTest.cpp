// A page as the host of its groups: the pager's tones, tab-group colours, glass and option
// pictures reach the groups' painting.
#include <gtest/gtest.h>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "PagerTestSupport.h"
#include "RurGlowButton.h"
#include "RurRibbonPager.h"
#include "RurTabGroups.h"
#include "RurToolBarStylers.h"
#include "RurToolBar_ToolBar.h"
#include "ToolBarTestSupport.h"

namespace {

class PageGroupHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(40, 40, 640, 220);
        Pager = new TRurToolBarPager(Form.get());
        Pager->SetParent(Form.get());
        for (const char16_t* caption : {u"Home", u"Insert", u"Table"})
            Pager->AddRurPage(caption);
        Pager->SetActivePageIndex(2);
        Page = Pager->ActivePage();
        Group = Page->CreateRurToolBar();
        Group->SetWidth(160);
        Group->SetShowOptionIndicator(true);
        Page->ArrangeToolBars();
        SavedRibbonTones = RibbonTones;
        SavedScenic = RurGDIP::GetScenicRibbon();
    }
    void TearDown() override
    {
        RibbonTones = SavedRibbonTones;
        RurGDIP::SetScenicRibbon(SavedScenic);
    }

    IRibbonGroupHost* Host() const { return Page; }

    std::unique_ptr<TForm> Form;
    TRurToolBarPager* Pager = nullptr;
    TRurPage* Page = nullptr;
    TRurToolBar* Group = nullptr;
    TAppColor App;
    TColorTones SavedRibbonTones{};
    bool SavedScenic = false;
};

// The group's caption band and body in the colours its page decides: the styler's, its tab
// group's (only on the active page, not under Office tones), or the pager's tones.
TEST_F(PageGroupHostTest, GroupsTakeTheTonesOrTheirTabGroupsColours)
{
    constexpr TColor OwnCaption = 0xC02000, OwnBody = 0x20A0A0;
    TTabGroupItem* tabGroup = Pager->TabGroups()->Add();
    tabGroup->SetTabIndexStart(2);
    tabGroup->SetTabIndexEnd(2);
    tabGroup->SetDefaultAppearance(false);
    TGroupAppearance* own = tabGroup->GroupAppearance();
    own->CaptionAppearance()->SetCaptionColor(OwnCaption);
    own->CaptionAppearance()->SetCaptionColorTo(clNone);
    own->ToolBarAppearance()->Color()->SetColor(OwnBody);
    own->ToolBarAppearance()->Color()->SetColorTo(OwnBody);

    auto caption = [&] {
        auto face = Snapshot(Group);
        const TRect r = Group->GetCaptionRect();
        return PixelOf(face.get(), r.Left + 6, (r.Top + r.Bottom) / 2);
    };
    auto body = [&] {
        auto face = Snapshot(Group);
        return PixelOf(face.get(), Group->Width() / 2, Group->GetBodyRect().Top + 20);
    };

    // Its own tab group's colours on the active page.
    const TGroupAppearance* found = nullptr;
    EXPECT_TRUE(Host()->TabGroupColours(found));
    EXPECT_EQ(found, own);
    EXPECT_EQ(caption(), OwnCaption);
    EXPECT_EQ(body(), OwnBody);
    // The styler's group look when the tab group keeps the default look.
    tabGroup->SetDefaultAppearance(true);
    EXPECT_TRUE(Host()->TabGroupColours(found));
    EXPECT_EQ(found, nullptr);
    tabGroup->SetDefaultAppearance(false);
    // A page that is not the active one is painted as any other.
    Pager->SetActivePageIndex(0);
    EXPECT_FALSE(Host()->TabGroupColours(found));
    EXPECT_NE(caption(), OwnCaption);
    Pager->SetActivePageIndex(2);

    // Office tones: the pager's own toolbar look over caption band and body, tab groups ignored.
    EXPECT_FALSE(Host()->PagerTonesActive());
    const TColorTones tab = MakeTones(0x200000);
    Pager->SetOfficeTones({MakeTones(0x100000), tab, MakeTones(0x300000), &App}, gsOffice2016);
    EXPECT_TRUE(Host()->PagerTonesActive());
    EXPECT_FALSE(Host()->TabGroupColours(found));
    EXPECT_EQ(Host()->PagerToolBarAppearance(), Pager->OwnToolBarAppearance());
    EXPECT_EQ(Host()->PagerGlowButtonAppearance(), Pager->GlowButtonAppearance());
    EXPECT_FALSE(Host()->PagerTabRoundEdges());
    EXPECT_EQ(caption(), tab.Background.BrushColor);
    EXPECT_EQ(body(), tab.Background.BrushColor);
    EXPECT_EQ(Host()->PagerToolBarCaptionTextColor(), Pager->ToolBarCaptionTextColor());
}

// Glass is the pager's: on with the system's glass, the tab settings' glass and the scenic look.
TEST(PageGroupHostGlassTest, GroupsSeeThePagersGlass)
{
    const bool scenic = RurGDIP::GetScenicRibbon();
    auto Yes = [] { return true; };
    auto No = [] { return false; };
    for (const bool available : {false, true}) {
        SetRibbonGlassProbes({Yes, Yes, Yes, available ? +Yes : +No});
        auto pager = std::make_unique<TRurToolBarPager>(nullptr);
        ResetRibbonGlassProbes();
        pager->SetWin7ScenicRibbon(true);
        // The glass switch is the process's: it goes back as it was.
        const bool glass = pager->TabSettings()->Glass();
        pager->TabSettings()->SetGlass(true);
        IRibbonGroupHost* host = pager->RurPages(pager->AddRurPage(u"Home"));
        EXPECT_EQ(host->PagerGlassActive(), available);
        pager->TabSettings()->SetGlass(false);
        EXPECT_FALSE(host->PagerGlassActive());
        pager->TabSettings()->SetGlass(glass);
    }
    RurGDIP::SetScenicRibbon(scenic);
}

// The option button of a group's caption shows the pager's picture: the dark arrow, or the light
// one for a disabled group; a pager with no disabled picture lends the normal one.
TEST_F(PageGroupHostTest, TheCaptionsOptionButtonShowsThePagersPictures)
{
    constexpr TColor Dark = 0x464646, Light = 0xAAAAAA;
    ASSERT_FALSE(Pager->OptionPicture()->Empty());
    EXPECT_EQ(Pager->OptionPicture()->Width(), 9);
    EXPECT_EQ(Host()->PagerOptionPicture(false), Pager->OptionPicture());
    EXPECT_EQ(Host()->PagerOptionPicture(true), Pager->OptionDisabledPicture());

    auto countIn = [&](TColor colour) {
        auto face = Snapshot(Group);
        return CountOf(face.get(), Group->GetCaptionOptionRect(), colour);
    };
    EXPECT_GT(countIn(Dark), 8);
    EXPECT_EQ(countIn(Light), 0);
    Group->SetEnabled(false);
    EXPECT_EQ(countIn(Dark), 0);
    EXPECT_GT(countIn(Light), 8);

    Pager->OptionDisabledPicture()->Assign(nullptr);
    EXPECT_EQ(Host()->PagerOptionPicture(true), Pager->OptionPicture());
    EXPECT_GT(countIn(Dark), 8);
}

// Every group of every page, not only the active page's, takes the ribbon's tones when the pager
// takes a flat look and goes back to transparent buttons when it leaves it, so switching pages
// shows no button in the old look.
TEST_F(PageGroupHostTest, EveryPagesGlowButtonsFollowTheFlatLookInAndOut)
{
    Pager->SetActivePageIndex(0);
    TRurToolBar* hidden = Page->CreateRurToolBar();
    ASSERT_FALSE(Page->Visible());
    TRurGlowButton* buttons[2] = {new TRurGlowButton(Form.get()), new TRurGlowButton(Form.get())};
    buttons[0]->SetParent(Pager->ActivePage()->CreateRurToolBar());
    buttons[1]->SetParent(hidden);

    Pager->SetOfficeTones({MakeTones(0x100000), MakeTones(0x200000), MakeTones(0x300000), &App}, gsOffice2013);
    ASSERT_FALSE(IsEmptyColorTones(RibbonTones));
    for (TRurGlowButton* button : buttons) {
        EXPECT_EQ(button->Appearance()->Color(), RibbonTones.Background.BrushColor);
        EXPECT_EQ(button->Appearance()->ColorHot(), RibbonTones.Hover.BrushColor);
        EXPECT_FALSE(button->Transparent());
    }
    // Leaving the flat look makes them transparent again, wherever their page is.
    Pager->RevertMetro();
    for (TRurGlowButton* button : buttons)
        EXPECT_TRUE(button->Transparent());
}

} // namespace
