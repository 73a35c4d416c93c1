// The tab row: tab widths (a contextual tab's in its group's font), fitting the row into the
// pager's width step by step and back (and at once after a preset), and scrolling the row when
// even squeezed tabs do not fit.
#include <gtest/gtest.h>

#include <utility>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "RurRibbonPageScrollButton.h"
#include "RurRibbonPager.h"
#include "RurTabGroups.h"
#include "RurToolBarStylers.h"
#include "RurToolBar_Styler.h"
#include "SysUtils.h"

namespace {

class PagerTabsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(40, 40, 900, 260);
        Pager = new TRurToolBarPager(Form.get());
        Pager->SetParent(Form.get());
        Pager->Update();
        for (const char16_t* caption : {u"Home", u"Insert", u"Page Layout", u"References", u"View"})
            Pager->AddRurPage(caption);
        Pager->SetActivePageIndex(0);
    }
    // The pager's width that gives the tabs exactly this much room.
    void SetTabsRoom(int room)
    {
        Form->SetClientWidth(room + 4 + 60 + 4);
        ASSERT_EQ(Pager->GetTabsRect().Width(), room);
    }
    // The shown tabs at their full widths with the gaps between them.
    int RealTotal() const
    {
        int total = -4;
        for (int i = 0; i < Pager->RurPageCount(); ++i)
            if (Pager->RurPages(i)->TabVisible())
                total += Pager->RurPages(i)->TabRealClientWidth() + 8 + 4;
        return total;
    }
    int NarrowestTab() const
    {
        int narrowest = 1 << 20;
        for (int i = 0; i < Pager->RurPageCount(); ++i)
            narrowest = std::min(narrowest, Pager->GetTabRect(i).Width());
        return narrowest;
    }
    bool Squeezed() const
    {
        for (int i = 0; i < Pager->RurPageCount(); ++i)
            if (Pager->RurPages(i)->TabClientWidth() < Pager->RurPages(i)->TabRealClientWidth())
                return true;
        return false;
    }

    std::unique_ptr<TForm> Form;
    TRurToolBarPager* Pager = nullptr;
};

TEST_F(PagerTabsTest, ATabIsItsTextWithFontAllowanceAndMargins)
{
    TRurPage* page = Pager->RurPages(0);
    const int size = Pager->CurrentToolBarStyler()->TabAppearance()->Font()->Size();
    page->SetCaption(u"");
    // No text: the font allowance, two pixels and both margins.
    EXPECT_EQ(page->TabWidth(), std::max(0, size - 7) + 2 + 4 + 4);
    page->SetCaption(u"Home");
    EXPECT_GT(page->TabClientWidth(), std::max(0, size - 7) + 2);
    EXPECT_EQ(page->TabWidth(), page->TabClientWidth() + 8);
    EXPECT_EQ(Pager->GetTabRect(0).Width(), page->TabWidth());

    // Tabs follow each other at the spacing from the start margin, below the caption.
    const TRect tabs = Pager->GetTabsRect();
    EXPECT_EQ(tabs.Left, 4 + 60);
    EXPECT_EQ(tabs.Top, 26 + 4);
    EXPECT_EQ(Pager->GetTabRect(0).Left, tabs.Left);
    EXPECT_EQ(Pager->GetTabRect(1).Left, Pager->GetTabRect(0).Right + 4);

    // A hidden tab has no rectangle and is never hit; the others close up.
    Pager->RurPages(1)->SetTabVisible(false);
    EXPECT_EQ(Pager->GetTabRect(1), Rect(-1, -1, -1, -1));
    EXPECT_EQ(Pager->GetTabRect(2).Left, Pager->GetTabRect(0).Right + 4);
    const TRect third = Pager->GetTabRect(2);
    EXPECT_EQ(Pager->PtOnTab(third.Left + 1, third.Top + 1), 2);
    EXPECT_EQ(Pager->PtOnTab(third.Left - 2, third.Top + 1), -1);
    EXPECT_EQ(Pager->PtOnTab(third.Left + 1, third.Bottom + 1), -1);
}

// A contextual tab painted in its group's own, larger font is measured in that font: it is as
// wide as the same caption outside any group once the styler's tabs use that font.
TEST_F(PagerTabsTest, AContextualTabIsMeasuredInItsGroupsFont)
{
    TTabGroupItem* group = Pager->TabGroups()->Add();
    group->SetDefaultAppearance(false);
    TFont* large = group->GroupAppearance()->TabAppearance()->Font();
    large->SetSize(16);
    group->SetTabIndexStart(3);
    group->SetTabIndexEnd(3);
    Pager->InitTabs();
    const int grouped = Pager->RurPages(3)->TabClientWidth();

    group->SetTabIndexStart(-1);
    group->SetTabIndexEnd(-1);
    Pager->CurrentToolBarStyler()->TabAppearance()->Font()->Assign(large);
    Pager->InitTabs();
    EXPECT_EQ(Pager->RurPages(3)->TabClientWidth(), grouped);
}

// A classic preset lays the pager out: a tab row measured anew (as a font change asks) is fitted
// at once, not at the next resize.
TEST_F(PagerTabsTest, AClassicPresetFitsTheRowAtOnce)
{
    auto* styler = new TRurToolBarOfficeStyler(Pager);
    Pager->SetToolBarStyler(styler);
    const int room = RealTotal() - (Pager->RurPageCount() - 1);
    SetTabsRoom(room);
    Pager->InitTabs();
    ASSERT_GT(Pager->GetTotalTabsWidth(), room);
    styler->SetStyle(bsOffice2007Luna);
    EXPECT_EQ(Pager->CurrentTabSpacing(), 3);
    EXPECT_LE(Pager->GetTotalTabsWidth(), room);
}

TEST_F(PagerTabsTest, TheRowIsSqueezedStepByStepAndRestoredInReverse)
{
    const int total = RealTotal();
    const int gaps = Pager->RurPageCount() - 1;
    const int tabs = Pager->RurPageCount();
    struct Case {
        const char* what;
        int room;
        int spacing, left, right;
        bool squeezed;
    };
    const Case cases[] = {
        {"room to spare", total + 50, 4, 4, 4, false},
        {"exact fit", total, 4, 4, 4, false},
        {"over by the gaps", total - gaps, 3, 4, 4, false},
        {"over by gaps and left margins", total - gaps - tabs, 3, 3, 4, false},
        {"over by gaps and both margins", total - gaps - 2 * tabs, 3, 3, 3, false},
        {"one pixel more", total - gaps - 2 * tabs - 1, 3, 3, 3, true},
        {"back to room to spare", total + 50, 4, 4, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetTabsRoom(c.room);
        EXPECT_EQ(Pager->CurrentTabSpacing(), c.spacing);
        EXPECT_EQ(Pager->CurrentTabLeftMargin(), c.left);
        EXPECT_EQ(Pager->CurrentTabRightMargin(), c.right);
        EXPECT_EQ(Squeezed(), c.squeezed);
        EXPECT_LE(Pager->GetTotalTabsWidth(), c.room);
        EXPECT_FALSE(Pager->TabScroller().Visible());
    }
}

// No gap follows the last shown tab, also when pages with hidden tabs come after it: a row that
// just fits keeps its spacing and margins.
TEST_F(PagerTabsTest, AHiddenLastTabLeavesNoGapAfterTheRow)
{
    Pager->RurPages(Pager->RurPageCount() - 1)->SetTabVisible(false);
    SetTabsRoom(RealTotal());
    EXPECT_EQ(Pager->GetTotalTabsWidth(), RealTotal());
    EXPECT_EQ(Pager->CurrentTabSpacing(), 4);
    EXPECT_EQ(Pager->CurrentTabLeftMargin(), 4);
    EXPECT_FALSE(Squeezed());
}

// A tab group whose header caption is wider than its tabs widens them on both sides; squeezing
// the row takes spacing and every margin before those extra margins, and those before any tab's
// width; widening gives all back.
TEST_F(PagerTabsTest, ATabGroupsLongCaptionWidensItsTabsUntilTheRowIsSqueezed)
{
    TTabGroupItem* group = Pager->TabGroups()->Add();
    group->SetTabIndexStart(1);
    group->SetTabIndexEnd(2);
    group->SetCaption(u"Contextual Drawing Tools And More");
    Pager->InitTabs();
    const int m = group->TabExtraXMargin();
    ASSERT_GT(m, 0);
    EXPECT_EQ(group->TabCurrentExtraXMargin(), m);
    // Measured afresh, the same margins: those already given do not count as room.
    Pager->InitTabs();
    EXPECT_EQ(group->TabExtraXMargin(), m);
    const int plain = 3, grouped = 2, gaps = 4;
    const int total = RealTotal() + 2 * grouped * m;
    SetTabsRoom(total + 50);
    EXPECT_EQ(Pager->GetTabRect(1).Width(), Pager->RurPages(1)->TabRealClientWidth() + 8 + 2 * m);

    struct Case {
        const char* what;
        int room;
        int margins, groupMargins, extra;
        bool squeezed;
    };
    const int allMargins = total - gaps - 2 * plain - 2 * grouped;
    const Case cases[] = {
        {"spacing and all margins", allMargins, 3, 3, m, false},
        {"one pixel more: the extra margins", allMargins - 1, 3, 3, m - 1, false},
        {"no extra margins left", allMargins - 2 * grouped * m, 3, 3, 0, false},
        {"one pixel more: a tab's width", allMargins - 2 * grouped * m - 1, 3, 3, 0, true},
        {"room to spare", total + 50, 4, 4, m, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetTabsRoom(c.room);
        EXPECT_EQ(Pager->CurrentTabLeftMargin(), c.margins);
        EXPECT_EQ(Pager->CurrentGroupTabLeftMargin(), c.groupMargins);
        EXPECT_EQ(group->TabCurrentExtraXMargin(), c.extra);
        EXPECT_EQ(Squeezed(), c.squeezed);
        EXPECT_LE(Pager->GetTotalTabsWidth(), c.room);
    }

    // A caption that fits over its tabs asks for nothing.
    group->SetCaption(u"T");
    Pager->InitTabs();
    EXPECT_EQ(group->TabExtraXMargin(), 0);
}

TEST_F(PagerTabsTest, SqueezedTabsStopAtTheMinimumAndTheRowScrolls)
{
    SetTabsRoom(100);
    EXPECT_EQ(NarrowestTab(), 24);
    EXPECT_GT(Pager->GetTotalTabsWidth(), 100);
    EXPECT_GT(Pager->TabScroller().Max(), 0);
    ASSERT_NE(Pager->RightScrollButton(), nullptr);
    EXPECT_TRUE(Pager->RightScrollButton()->Visible());
    EXPECT_TRUE(Pager->LeftScrollButton() == nullptr || !Pager->LeftScrollButton()->Visible());
    const TRect tabs = Pager->GetTabsRect();
    EXPECT_EQ(Pager->RightScrollButton()->Left(), tabs.Right - Pager->RightScrollButton()->Width());

    // One screen on: the row moves left and the left button shows.
    EXPECT_EQ(Pager->ScrollTabs(1), 1);
    EXPECT_GT(Pager->StartTabIndex(), 0);
    EXPECT_LT(Pager->GetTabRect(0).Left, tabs.Left);
    ASSERT_NE(Pager->LeftScrollButton(), nullptr);
    EXPECT_TRUE(Pager->LeftScrollButton()->Visible());
    const int last = Pager->LastVisibleTabIndex();
    EXPECT_LE(Pager->GetTabRect(last).Right, tabs.Right);
    EXPECT_EQ(Pager->GetVisibleTabRect(0), Rect(-1, -1, -1, -1));

    // And back: the first tab is at the start again.
    while (Pager->ScrollTabs(-1) != 0) {
    }
    EXPECT_EQ(Pager->StartTabIndex(), 0);
    EXPECT_EQ(Pager->GetTabRect(0).Left, tabs.Left);
    EXPECT_EQ(Pager->ScrollTabs(0), 0);

    // Wide again: nothing squeezed, nothing to scroll.
    SetTabsRoom(RealTotal() + 20);
    EXPECT_FALSE(Squeezed());
    EXPECT_EQ(Pager->TabScroller().Max(), 0);
    EXPECT_FALSE(Pager->RightScrollButton()->Visible());
}

// A tab scrolled out of the row is out of reach: the room before the row and after it shows no
// tab, so the mouse there neither lights nor selects one.
TEST_F(PagerTabsTest, ATabScrolledOutOfTheRowIsOutOfReach)
{
    SetTabsRoom(100);
    const TRect tabs = Pager->GetTabsRect();
    // A tab and a point of it before the row or after it.
    const auto outOfRow = [&] {
        for (int i = 0; i < Pager->RurPageCount(); ++i)
            for (int x = 0; x < Pager->Width(); ++x)
                if (const TRect r = Pager->GetTabRect(i);
                    (x < tabs.Left || x >= tabs.Right) && x >= r.Left && x < r.Right)
                    return std::pair{i, x};
        return std::pair{-1, 0};
    };
    ASSERT_EQ(Pager->ScrollTabs(1), 1);
    const int shown = Pager->StartTabIndex();
    Pager->SetActivePageIndex(shown);
    const auto [hidden, x] = outOfRow();
    ASSERT_GE(hidden, 0) << "no tab lies out of the row where this test looks";
    const int y = tabs.Top + 5;
    EXPECT_EQ(Pager->PtOnTab(x, y), -1);
    PostMessageW(Pager->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    PostMessageW(Pager->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageW(Pager->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    PumpFor(30);
    EXPECT_EQ(Pager->ActivePageIndex(), shown);
    EXPECT_EQ(Pager->HotPageIndex(), -1);
}

// Office 2019 tabs touch; the other looks keep the spacing between them.
TEST_F(PagerTabsTest, Office2019TabsTouch)
{
    for (const auto& [look, gap] : {std::pair{tsOffice2019White, 0}, std::pair{tsOffice2016White, 4}}) {
        SCOPED_TRACE(static_cast<int>(look));
        Pager->SetUIStyle(look);
        for (int i = 0; i + 1 < Pager->RurPageCount(); ++i)
            EXPECT_EQ(Pager->GetTabRect(i + 1).Left - Pager->GetTabRect(i).Right, gap) << i;
    }
}

// The tab row's scroll arrows take the ribbon's look and follow it to another look.
TEST_F(PagerTabsTest, TheScrollArrowsTakeTheRibbonsLook)
{
    Form->SetClientWidth(170); // too narrow for the tabs, squeezed or not: the row scrolls
    for (const TRujStyle look : {tsOffice2016Black, tsOffice2019White}) {
        SCOPED_TRACE(static_cast<int>(look));
        Pager->SetUIStyle(look);
        const TGlowButtonAppearance* expected = Pager->GlowButtonAppearanceInUse();
        // The right arrow shows at the start of the row, the left one a screen on.
        for (const bool left : {false, true}) {
            if (left)
                Pager->ScrollTabs(1);
            TRurPageScrollButton* arrow = left ? Pager->LeftScrollButton() : Pager->RightScrollButton();
            ASSERT_NE(arrow, nullptr);
            EXPECT_TRUE(arrow->Visible());
            const TGlowButtonAppearance* a = arrow->Appearance();
            EXPECT_EQ(a->Color(), expected->Color());
            EXPECT_EQ(a->ColorHot(), expected->ColorHot());
            EXPECT_EQ(a->BorderColor(), expected->BorderColor());
            EXPECT_EQ(a->ColorDown(), expected->ColorDown());
        }
        Pager->ScrollTabs(-1);
    }
}

} // namespace
