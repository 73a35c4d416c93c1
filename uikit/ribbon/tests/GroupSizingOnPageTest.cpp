// Groups sized on a shown ribbon page, where glow buttons outside the visible part of a group are
// not painted when their size state changes: the size steps and the compact mode must not depend
// on which buttons happened to paint.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "PagerTestSupport.h"
#include "RurGlowButton.h"
#include "RurRibbonPager.h"
#include "RurToolBar_ToolBar.h"

// Places read as rectangles in failure messages.
static void PrintTo(const TRect& r, std::ostream* os)
{
    *os << "(" << r.Left << "," << r.Top << " " << r.Width() << "x" << r.Height() << ")";
}

namespace {

class GroupSizingOnPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(10, 10, 900, 260);
        Pager = new TRurToolBarPager(Form.get());
        Pager->SetParent(Form.get());
        Pager->AddRurPage(u"Home");
        Pager->SetActivePageIndex(0);
        Page = Pager->ActivePage();
        // The test sizes the groups itself.
        Pager->SetAutoCompactToolBars(false);
        Font = MakeGroup(u"Font", {u"Bold", u"Italic", u"Underline", u"Grow", u"Shrink", u"Colour"});
        Paragraph = MakeGroup(u"Paragraph", {u"Left", u"Centre", u"Right", u"Bullets", u"Numbers", u"Indent"});
        ASSERT_TRUE(ShowActive(Form.get()));
        // Every button measures itself as it first paints, at its largest.
        PaintAndArrangeTwice(Form.get(), Page);
    }

    TRurToolBar* MakeGroup(const String& caption, const std::vector<String>& buttons)
    {
        TRurToolBar* group = AddGlowButtonGroup(Form.get(), Page, caption, buttons, bsLabel);
        group->SetCompactCaption(caption);
        return group;
    }

    static std::vector<TRect> Places(TRurToolBar* group)
    {
        std::vector<TRect> places;
        for (int i = 0; i < group->ControlCount(); ++i)
            places.push_back(group->Controls(i)->BoundsRect());
        return places;
    }

    std::unique_ptr<TForm> Form;
    TRurToolBarPager* Pager = nullptr;
    TRurPage* Page = nullptr;
    TRurToolBar* Font = nullptr;
    TRurToolBar* Paragraph = nullptr;
};

TEST_F(GroupSizingOnPageTest, ButtonsThatMeasureAsTheyPaintArePlacedAfresh)
{
    // Each button's first paint resized it; the group placed the others anew every time.
    for (TRurToolBar* group : {Font, Paragraph}) {
        const std::vector<TRect> painted = Places(group);
        const int width = group->Width();
        group->ArrangeControls(true);
        EXPECT_EQ(painted, Places(group)) << ToUtf8(group->Caption());
        EXPECT_EQ(width, group->Width()) << ToUtf8(group->Caption());
    }
}

TEST_F(GroupSizingOnPageTest, ACompactedGroupsFullWidthIsItsWidthOpened)
{
    const struct {
        const char* Label;
        TRurToolBar* Group;
        int Steps;
        bool WindowShown;
    } cases[] = {
        {"at its largest", Paragraph, 0, false},
        {"after two steps", Font, 2, false},
        {"asked, then its window showed", Paragraph, 0, true},
    };
    for (const auto& k : cases) {
        TRurToolBar* group = k.Group;
        group->EnlargeToLargest();
        for (int i = 0; i < k.Steps; ++i) {
            TButtonSizeState state = bsLarge;
            group->ReduceButtonSizes(state, true);
        }
        Page->ArrangeToolBars();
        group->SetCompact(true);
        ASSERT_TRUE(group->Compact()) << k.Label;
        if (k.WindowShown) {
            // The page asks first; the window then shows the clone at its largest again.
            group->GetFullWidth();
            group->ShowCompactWindow(group->CompactButton());
            PumpFor(100);
            group->HideCompactWindow();
        }
        const int full = group->GetFullWidth();
        group->SetCompact(false);
        ASSERT_FALSE(group->Compact()) << k.Label;
        EXPECT_EQ(group->Width(), full) << k.Label;
        PumpFor(100);
        EXPECT_EQ(group->Width(), full) << k.Label << ", painted";
    }
}

TEST_F(GroupSizingOnPageTest, ToolBarIndexMovesTheGroupAmongThePagesGroups)
{
    EXPECT_EQ(Font->ToolBarIndex(), 0);
    Paragraph->SetToolBarIndex(0);
    EXPECT_EQ(Paragraph->ToolBarIndex(), 0);
    EXPECT_EQ(Font->ToolBarIndex(), 1);
    EXPECT_LT(Paragraph->Left(), Font->Left()) << "the page placed its groups again";
}

} // namespace
