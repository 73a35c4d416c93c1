// Fitting a page's groups into its width: they shrink step by step, then compact from the right,
// and grow back when the page widens; a group that hides or shows refits the others; closing one
// compact window drops the one under the mouse, and hiding the page's tab, or another page
// taking its place, hides them all.
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "Menus.h"
#include "PagerTestSupport.h"
#include "RurGlowButton.h"
#include "RurRibbonPager.h"
#include "RurToolBar_CompactWindow.h"
#include "RurToolBar_ToolBar.h"
#include "SysUtils.h"

namespace {

class PageFittingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(10, 10, 1260, 260);
        Pager = new TRurToolBarPager(Form.get());
        Pager->SetParent(Form.get());
        Pager->AddRurPage(u"Home");
        Pager->SetActivePageIndex(0);
        Page = Pager->ActivePage();
        // Measured first, fitted afterwards.
        Pager->SetAutoCompactToolBars(false);
        // Labelled at the smallest: two columns of three stay wider than a compact button.
        for (int g = 0; g < 3; ++g) {
            const String caption = u"Group " + IntToStr(g + 1);
            Groups.push_back(AddGlowButtonGroup(Form.get(), Page, caption, NumberedItems(6), bsLabel));
        }
        ASSERT_TRUE(ShowActive(Form.get()));
        // Glow buttons measure themselves as they paint: all of them show on a wide page first.
        SetPageWidth(1240);
        PaintAndArrangeTwice(Form.get(), Page);
        for (TRurToolBar* group : Groups) {
            group->ArrangeControls(true);
            Large.push_back(group->Width());
            group->ReduceToSmallest();
            Smallest.push_back(group->Width());
            group->EnlargeToLargest();
        }
        Pager->SetAutoCompactToolBars(true);
        Compact = Groups[0]->GetCompactWidth();
    }

    void SetPageWidth(int width) { Page->SetBounds(Page->Left(), Page->Top(), width, Page->Height()); }

    // The narrowest page the groups fit on at these widths: 3 pixels around each, 2 to spare.
    static int Need(const std::vector<int>& widths)
    {
        return std::accumulate(widths.begin(), widths.end(), 0) + 3 * static_cast<int>(widths.size()) + 2 + 1;
    }

    std::vector<bool> CompactFlags() const
    {
        std::vector<bool> flags;
        for (TRurToolBar* group : Groups)
            flags.push_back(group->Compact());
        return flags;
    }

    std::unique_ptr<TForm> Form;
    TRurToolBarPager* Pager = nullptr;
    TRurPage* Page = nullptr;
    std::vector<TRurToolBar*> Groups;
    std::vector<int> Large, Smallest;
    int Compact = 0;
};

TEST_F(PageFittingTest, NarrowPagesShrinkThenCompactFromTheRightAndWideningRestores)
{
    const std::vector<int>& s = Smallest;
    const int c = Compact;
    ASSERT_GT(s[2], c + 1) << "a compact group must be narrower than the smallest one";
    const struct {
        const char* Label;
        int Width;
        std::vector<bool> Compacted;
    } cases[] = {
        {"room for every group at its largest", Need(Large), {false, false, false}},
        {"every group reduced", Need(s), {false, false, false}},
        {"the rightmost compacted", Need({s[0], s[1], c}), {false, false, true}},
        {"two compacted", Need({s[0], c, c}), {false, true, true}},
        {"all compacted", Need({c, c, c}), {true, true, true}},
    };
    for (const auto& k : cases) {
        SetPageWidth(k.Width);
        EXPECT_EQ(CompactFlags(), k.Compacted) << k.Label;
        const TRurToolBar* last = Groups.back();
        EXPECT_LE(last->Left() + last->Width() + 2, k.Width) << k.Label << ": the groups fit";

        SetPageWidth(Need(Large));
        EXPECT_EQ(CompactFlags(), std::vector<bool>(3, false)) << k.Label << ", widened";
        for (size_t g = 0; g < Groups.size(); ++g) {
            EXPECT_EQ(Groups[g]->Width(), Large[g]) << k.Label << ", widened: group " << g;
            EXPECT_EQ(Groups[g]->Left(), g == 0 ? 3 : Groups[g - 1]->Left() + Large[g - 1] + 3) << k.Label;
        }
    }
}

TEST_F(PageFittingTest, AGroupThatHidesOrShowsRefitsTheOthers)
{
    SetPageWidth(Need({Smallest[0], Compact, Compact}));
    ASSERT_EQ(CompactFlags(), (std::vector<bool>{false, true, true}));
    // The room the first group leaves opens the next compacted one.
    Groups[0]->SetVisible(false);
    EXPECT_FALSE(Groups[1]->Compact());
    EXPECT_EQ(Groups[1]->Left(), 3);
    Groups[0]->SetVisible(true);
    EXPECT_EQ(CompactFlags(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(Groups[0]->Left(), 3);
}

TEST_F(PageFittingTest, ClosingACompactWindowDropsTheOneUnderTheMouse)
{
    SetPageWidth(Need({Smallest[0], Compact, Compact}));
    ASSERT_EQ(CompactFlags(), (std::vector<bool>{false, true, true}));
    TRurGlowButton* first = Groups[1]->CompactButton();
    TRurGlowButton* second = Groups[2]->CompactButton();
    auto pointAt = [](TControl* control) {
        const TPoint p = control->ClientToScreen(Point(control->Width() / 2, control->Height() / 2));
        SetCursorPos(p.X, p.Y);
    };
    auto shows = [](TRurToolBar* group) { return group->CompactWindow() && group->CompactWindow()->Visible(); };
    IRibbonGroupHost* host = Page;

    // The pointer slid from the first compacted group onto the second.
    pointAt(second);
    host->CompactWindowClosed(first);
    EXPECT_EQ(Pager->LastDroppedCompactButton(), first);
    EXPECT_TRUE(shows(Groups[2]));
    // The page's tab hiding takes its groups' windows along.
    Page->SetTabVisible(false);
    EXPECT_FALSE(shows(Groups[2]));
    Page->SetTabVisible(true);

    // Over the button that dropped last, or after a key took the focus back: nothing drops.
    host->CompactWindowClosed(second);
    EXPECT_FALSE(shows(Groups[2]));
    pointAt(first);
    host->FocusPagerByKey();
    host->CompactWindowClosed(second);
    EXPECT_FALSE(shows(Groups[1]));
    EXPECT_EQ(Pager->LastDroppedCompactButton(), nullptr);
    EXPECT_FALSE(Pager->ChangeByKeyPress());

    // The remembered button goes with its group's compact mode.
    host->CompactWindowClosed(first);
    Groups[1]->HideCompactWindow();
    ASSERT_EQ(Pager->LastDroppedCompactButton(), first);
    SetPageWidth(Need(Large));
    EXPECT_EQ(Pager->LastDroppedCompactButton(), nullptr);
}

// The clone may change its size as its windows are made, the first time the compact window shows
// (a group holding a glow menu button does): the window fits the clone as it stands then, region
// included.
TEST(CompactWindowFirstDropTest, FitsTheCloneAsItStandsOnceShown)
{
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(10, 10, 900, 260);
    auto* pager = new TRurToolBarPager(form.get());
    pager->SetParent(form.get());
    pager->AddRurPage(u"Home");
    pager->SetActivePageIndex(0);
    TRurPage* page = pager->ActivePage();
    TRurToolBar* group = AddGlowButtonGroup(form.get(), page, u"Group", NumberedItems(3), bsLabel);
    TRurToolBar* other = AddGlowButtonGroup(form.get(), page, u"Other", NumberedItems(2), bsLabel);
    auto* menuButton = new TRurGlowMenuButton(form.get());
    menuButton->SetCaption(u"More");
    menuButton->SetDropDownMenu(new TPopupMenu(form.get()));
    menuButton->SetLeft(group->Width() + 100);
    menuButton->SetParent(group);
    group->SetCompactCaption(u"Group");
    ASSERT_TRUE(ShowActive(form.get()));
    PaintAndArrangeTwice(form.get(), page);
    group->SetCompact(true);
    other->SetCompact(true);
    ClickAt(group->CompactButton());
    TCompactWindow* window = group->CompactWindow();
    ASSERT_TRUE(PumpUntil([&] { return window->Visible(); }));
    const TRurCustomToolBar* clone = group->SelfClone();
    EXPECT_EQ(window->ClientWidth(), clone->Width() + 2);
    EXPECT_EQ(window->ClientHeight(), clone->Height() + 2);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    RECT box{};
    ASSERT_NE(GetWindowRgn(window->Handle(), region), ERROR);
    GetRgnBox(region, &box);
    DeleteObject(region);
    // A rounded region leaves out its last column and row.
    EXPECT_EQ(box.right + 1, window->Width());
    group->HideCompactWindow();
}

// The page that gives way to another takes its groups' compact windows down with it.
TEST_F(PageFittingTest, ChangingThePageHidesItsCompactWindows)
{
    SetPageWidth(Need({Smallest[0], Compact, Compact}));
    ASSERT_TRUE(Groups[2]->Compact());
    Groups[2]->ShowCompactWindow(Groups[2]->CompactButton());
    ASSERT_TRUE(PumpUntil([&] { return Groups[2]->CompactWindow() && Groups[2]->CompactWindow()->Visible(); }));
    Pager->SetActivePageIndex(Pager->AddRurPage(u"Insert"));
    EXPECT_FALSE(Groups[2]->CompactWindow()->Visible());
}

} // namespace
