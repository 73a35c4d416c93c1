// A ribbon of several pages with groups and its tab key tips shown, then its groups' key tips,
// then a contextual page of its tab group active, each kept on screen for TAVIN_DEMO_HOLD_MS
// milliseconds when that is set (to look at it); and a toned one fitted to a narrow form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "PagerTestSupport.h"
#include "RurGlowButton.h"
#include "RurRibbonPager.h"
#include "RurToolBarStylers.h"
#include "RurToolBar_ToolBar.h"

TEST(PagerDemoTest, ARibbonWithGroupsAndItsKeyTips)
{
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(20, 20, 720, 260);
    form->SetCaption(u"Ribbon");
    auto* pager = new TRurToolBarPager(form.get());
    pager->SetParent(form.get());
    pager->Update();
    auto* styler = new TRurToolBarOfficeStyler(form.get());
    styler->SetStyle(bsOffice2010Blue);
    pager->SetToolBarStyler(styler);
    pager->Caption()->SetCaption(u"Document - Editor");
    const char16_t* pages[][2] = {{u"Home", u"H"},   {u"Insert", u"N"}, {u"Page Layout", u"P"},
                                  {u"View", u"W"},   {u"Design", u"JT"}, {u"Layout", u"JL"}};
    for (auto& p : pages) {
        const int index = pager->AddRurPage(p[0]);
        pager->RurPages(index)->SetShortCutHint(p[1]);
    }
    TTabGroupItem* tools = pager->TabGroups()->Add();
    tools->SetCaption(u"Table Tools");
    tools->SetTabIndexStart(4);
    tools->SetTabIndexEnd(5);
    GiveOwnColours(tools);
    pager->SetActivePageIndex(0);
    TRurPage* home = pager->ActivePage();
    const std::vector<std::vector<const char16_t*>> groups = {
        {u"Clipboard", u"Paste", u"V", u"Cut", u"X"},
        {u"Font", u"Bold", u"1", u"Italic", u"2"},
        {u"Paragraph", u"Centre", u"AC", u"Bullets", u"U"}};
    for (const auto& group : groups) {
        TRurToolBar* toolBar = home->CreateRurToolBar();
        toolBar->Constraints()->SetMinWidth(0);
        toolBar->Constraints()->SetMaxWidth(0);
        toolBar->SetWidth(120);
        toolBar->SetCaption(group[0]);
        for (size_t i = 1; i < group.size(); i += 2) {
            auto* glow = new TRurGlowButton(toolBar);
            glow->SetCaption(group[i]);
            glow->SetShortCutHint(group[i + 1]);
            glow->SetBounds(6 + 56 * static_cast<int>(i / 2), 6, 52, 40);
            glow->SetParent(toolBar);
        }
    }
    home->ArrangeToolBars();
    ASSERT_TRUE(ShowActive(form.get()));
    pager->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return pager->Focused(); }));
    pager->ShowTabShortCutHints();
    for (int i = 0; i < pager->RurPageCount(); ++i)
        EXPECT_TRUE(pager->RurPages(i)->ShortCutHintShown());
    if (const char* hold = std::getenv("TAVIN_DEMO_HOLD_MS"))
        PumpFor(std::atoi(hold));
    // The Home tab's tip leads into its groups: the buttons' tips are the next layer.
    PressKey('H');
    EXPECT_TRUE(home->ToolBarKeyTipsShowing());
    if (const char* hold = std::getenv("TAVIN_DEMO_HOLD_MS"))
        PumpFor(std::atoi(hold));
    pager->HideTabShortCutHints(true);
    EXPECT_FALSE(home->ToolBarKeyTipsShowing());
    // A contextual page active: its tab and page in the tab group's colours.
    pager->SetActivePageIndex(4);
    EXPECT_EQ(pager->GetTabGroupOfPageIndex(pager->ActivePageIndex()), 0);
    if (const char* hold = std::getenv("TAVIN_DEMO_HOLD_MS"))
        PumpFor(std::atoi(hold));
}

// A toned ribbon on a narrow form: its groups of large buttons shrink and the rightmost ones
// compact into their buttons so the page holds them all.
TEST(PagerDemoTest, ATonedRibbonFitsItsGroupsToANarrowForm)
{
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(20, 20, 340, 260);
    form->SetCaption(u"Ribbon");
    auto* pager = new TRurToolBarPager(form.get());
    pager->SetParent(form.get());
    pager->Caption()->SetCaption(u"Document - Editor");
    for (const char16_t* page : {u"Home", u"Insert", u"View"})
        pager->AddRurPage(page);
    pager->SetActivePageIndex(0);
    TRurPage* home = pager->ActivePage();
    const std::vector<std::vector<const char16_t*>> groups = {
        {u"Clipboard", u"Paste", u"Cut", u"Copy"},
        {u"Font", u"Bold", u"Italic", u"Underline", u"Grow", u"Shrink", u"Colour"},
        {u"Paragraph", u"Left", u"Centre", u"Right", u"Bullets", u"Numbers", u"Indent"},
        {u"Editing", u"Find", u"Replace", u"Select"}};
    std::vector<TRurToolBar*> toolBars;
    for (const auto& group : groups) {
        auto* toolBar = new TRurToolBar(form.get());
        toolBar->SetCaption(group[0]);
        toolBar->SetCompactCaption(group[0]);
        toolBar->SetShowOptionIndicator(true);
        home->AddRurToolBar(toolBar);
        for (size_t i = 1; i < group.size(); ++i) {
            auto* glow = new TRurGlowButton(form.get());
            glow->SetCaption(group[i]);
            glow->SetAutoSize(true);
            glow->SetButtonSizeState(bsLarge);
            // No pictures: the buttons keep their captions.
            glow->SetMinButtonSizeState(bsLabel);
            glow->SetLeft(toolBar->Width() + 100);
            glow->SetParent(toolBar);
        }
        toolBars.push_back(toolBar);
    }
    const TColor text = 0x444444, line = 0xD5D5D5;
    TColorTones tones;
    tones.Background = {0xF3F3F3, line, text};
    tones.Foreground = {0xFFFFFF, line, text};
    tones.Selected = {0xF7E6CD, 0xE0A060, 0x000000};
    tones.Hover = {0xFCF0E4, 0xF0C090, 0x000000};
    tones.Disabled = {0xF3F3F3, line, 0xA0A0A0};
    pager->SetColorTones(tones);
    ASSERT_TRUE(ShowActive(form.get()));
    // The buttons measure themselves as they first paint; then the page fits them as after
    // loading.
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    home->UpdateAllToolBars();
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);

    const TRurToolBar* last = toolBars.back();
    EXPECT_LE(last->Left() + last->Width() + 2, home->Width()) << "the groups fit the page";
    EXPECT_TRUE(last->Compact()) << "the rightmost group compacted";
    EXPECT_FALSE(toolBars.front()->Compact());
    if (const char* hold = std::getenv("TAVIN_DEMO_HOLD_MS"))
        PumpFor(std::atoi(hold));
}
