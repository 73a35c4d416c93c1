// The collapsed ribbon's floating page: tab clicks open it below the tabs with a clone of the
// active page that borrows its toolbars, and close it; it hides itself when the form is activated
// again, asks OnFloatingRibbonHide, stays up while a group's own pop-up opens, and never outlives
// its use (hidden, page changed, expanded, pager gone) nor keeps the page's toolbars.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "PagerTestSupport.h"
#include "PlatformFacts.h"
#include "RurGlowButton.h"
#include "RurMinimizedRibbonWindow.h"
#include "RurRibbonPager.h"
#include "RurToolBar_CompactWindow.h"
#include "RurToolBar_DockPanel.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_ToolBar.h"
#include "SysUtils.h"
#include "ToolBarTestSupport.h"
#include "TwoScreens.h"

namespace {

class PagerFloatingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(60, 60, 640, 260);
        Pager = new TRurToolBarPager(Form.get());
        Pager->SetName(u"Ribbon");
        Pager->SetParent(Form.get());
        Pager->Update();
        for (const char16_t* caption : {u"Home", u"Insert"})
            Pager->AddRurPage(caption);
        Pager->SetActivePageIndex(0);
        for (int page = 0; page < 2; ++page)
            for (int i = 0; i < 2; ++i) {
                // Owned by the form, so a toolbar outlives its page and its parent can be seen.
                auto* toolBar = new TRurToolBar(Form.get());
                toolBar->SetWidth(100 + 10 * i);
                Pager->RurPages(page)->AddRurToolBar(toolBar);
            }
        ASSERT_TRUE(ShowActive(Form.get()));
        ExpandedPageHeight = Pager->ActivePage()->Height();
        Pager->Collaps();
    }
    void TearDown() override
    {
        delete Pager;
        Form.reset();
    }

    void ClickTab(int index, int clicks = 1) { ::ClickTab(Pager, index, clicks); }
    // A second click on the same tab within 600 ms is a double click; wait that window out.
    void WaitOutDoubleClick() { PumpFor(700); }
    bool ToolBarsOn(TRurPage* page, TWinControl* parent) const
    {
        for (int i = 0; i < page->RurToolBarCount(); ++i)
            if (page->RurToolBars(i)->Parent() != parent)
                return false;
        return page->RurToolBarCount() > 0;
    }
    TRurPage* Clone() const
    {
        TMinimizedRibbonWindow* window = Pager->MinimizedRibbonWindow();
        return window ? window->RurPage() : nullptr;
    }
    // The pop-up shows, activated, then the form is activated again.
    void ActivateFormOverPopup()
    {
        TMinimizedRibbonWindow* window = Pager->MinimizedRibbonWindow();
        SetForegroundWindow(window->Handle());
        SetActiveWindow(window->Handle());
        ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == window->Handle(); }));
        SetActiveWindow(Form->Handle());
    }

    std::unique_ptr<TForm> Form;
    TRurToolBarPager* Pager = nullptr;
    int ExpandedPageHeight = 0;
};

TEST_F(PagerFloatingTest, TabClicksOpenTheActivePageBelowTheTabsAndCloseIt)
{
    TRurPage* home = Pager->RurPages(0);
    ClickTab(0);
    ASSERT_TRUE(Pager->IsFloatingRibbonShowing());
    TMinimizedRibbonWindow* window = Pager->MinimizedRibbonWindow();
    EXPECT_EQ(window->Name(), u"Ribbon_RibbonWindow");
    TRurPage* clone = Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(home->SelfClone(), clone);
    EXPECT_EQ(clone->SelfClone(), home);
    EXPECT_EQ(Pager->IndexOfPage(clone), -1) << "the pager does not list the clone";
    EXPECT_TRUE(ToolBarsOn(home, clone));
    EXPECT_EQ(clone->RurToolBarCount(), 2);
    // At the expanded page's size, toolbars laid out 3 pixels apart.
    EXPECT_EQ(clone->Height(), ExpandedPageHeight);
    EXPECT_EQ(clone->Width(), home->Width());
    EXPECT_EQ(home->RurToolBars(0)->Left(), 3);
    EXPECT_EQ(home->RurToolBars(1)->Left(), 3 + home->RurToolBars(0)->Width() + 3);
    EXPECT_EQ(home->RurToolBars(0)->Height(), ExpandedPageHeight - 6);
    const TPoint at = Pager->ClientToScreen(Point(Pager->GetPageRect().Left - 2, Pager->GetTabsArea().Bottom));
    EXPECT_EQ(window->BoundsRect(), Rect(at.X, at.Y, at.X + clone->Width() + 3, at.Y + clone->Height() + 3));
    EXPECT_TRUE(IsWindowVisible(window->Handle()));
    const HWND windowHandle = window->Handle(), cloneHandle = clone->Handle();

    // Another tab: that page's clone takes the pop-up, the first page has its toolbars back.
    ClickTab(1);
    EXPECT_EQ(Pager->ActivePageIndex(), 1);
    EXPECT_TRUE(Pager->IsFloatingRibbonShowing());
    EXPECT_EQ(Clone()->SelfClone(), Pager->RurPages(1));
    EXPECT_TRUE(ToolBarsOn(home, home));
    EXPECT_EQ(home->SelfClone(), nullptr);
    EXPECT_FALSE(IsWindow(cloneHandle)) << "the first clone is freed";
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(windowHandle); })) << "the first pop-up is released";

    // The active tab again (not as a double click): closed, the clone freed.
    WaitOutDoubleClick();
    const HWND second = Clone()->Handle();
    ClickTab(1);
    EXPECT_FALSE(Pager->IsFloatingRibbonShowing());
    EXPECT_EQ(Pager->MinimizedRibbonWindow(), nullptr);
    EXPECT_TRUE(ToolBarsOn(Pager->RurPages(1), Pager->RurPages(1)));
    EXPECT_FALSE(IsWindow(second));
    EXPECT_FALSE(Pager->Expanded());

    // Once more: a pop-up of the same name can be made while the old one waits for its release.
    WaitOutDoubleClick();
    ClickTab(1);
    EXPECT_TRUE(Pager->IsFloatingRibbonShowing());
    Pager->HideFloatingRibbon();

    // A double click on the tab expands the ribbon: the pop-up goes, the page shows its toolbars.
    WaitOutDoubleClick();
    ClickTab(1, 2);
    EXPECT_TRUE(Pager->Expanded());
    EXPECT_EQ(Pager->MinimizedRibbonWindow(), nullptr);
    EXPECT_TRUE(ToolBarsOn(Pager->RurPages(1), Pager->RurPages(1)));
    EXPECT_EQ(Pager->RurPages(1)->RurToolBars(0)->Height(), ExpandedPageHeight - 6);
}

TEST_F(PagerFloatingTest, TheActiveTabLooksSelectedWhileItsPageFloats)
{
    const auto tabFace = [&] {
        const std::unique_ptr<TBitmap> face = Snapshot(Pager);
        const TRect r = Pager->GetTabRect(0);
        return PixelOf(face.get(), r.Left + 4, r.Top + 6);
    };
    const TColor collapsed = tabFace();
    Pager->ShowFloatingRibbon();
    const TColor floating = tabFace();
    Pager->HideFloatingRibbon();
    EXPECT_EQ(tabFace(), collapsed);
    Pager->Expand();
    // The expanded row of a focused ribbon shows its focus look: compared without the focus.
    ::SetFocus(nullptr);
    ASSERT_TRUE(PumpUntil([&] { return !Pager->Focused(); }));
    EXPECT_EQ(floating, tabFace());
    EXPECT_NE(collapsed, floating);
}

TEST_F(PagerFloatingTest, TypingATabsKeyTipFloatsThePageWithItsGroupsKeyTips)
{
    Pager->RurPages(1)->SetShortCutHint(u"N");
    Pager->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return Pager->Focused(); }));
    Pager->ShowTabShortCutHints();
    PressKey('N');
    EXPECT_EQ(Pager->ActivePageIndex(), 1);
    ASSERT_TRUE(Pager->IsFloatingRibbonShowing());
    TRurPage* clone = Clone();
    EXPECT_EQ(clone->SelfClone(), Pager->RurPages(1));
    EXPECT_TRUE(clone->ToolBarKeyTipsShowing());
    EXPECT_TRUE(PumpUntil([&] { return FocusedControl() == clone->FirstToolBar(true); }));
}

TEST_F(PagerFloatingTest, ActivatingTheFormHidesItUnlessOnFloatingRibbonHideSaysNo)
{
    int asked = 0;
    bool allow = false;
    Pager->SetOnFloatingRibbonHide(TRurToolBarPager::TRibbonHideEvent([&](TObject*, bool& canHide) {
        ++asked;
        canHide = allow;
    }));
    Pager->ShowFloatingRibbon();
    ASSERT_TRUE(Pager->IsFloatingRibbonShowing());

    // Refused: the pop-up and its clone stay, through the pager's own call and through
    // deactivation.
    Pager->HideFloatingRibbon();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(Pager->IsFloatingRibbonShowing());
    EXPECT_NE(Clone(), nullptr);
    ActivateFormOverPopup();
    EXPECT_TRUE(PumpUntil([&] { return asked == 2; }));
    EXPECT_TRUE(Pager->IsFloatingRibbonShowing());

    // Allowed: deactivation hides it, after which it is freed and the page has its toolbars.
    allow = true;
    ActivateFormOverPopup();
    EXPECT_TRUE(PumpUntil([&] { return Pager->MinimizedRibbonWindow() == nullptr; }));
    EXPECT_TRUE(ToolBarsOn(Pager->ActivePage(), Pager->ActivePage()));

    // Expanding takes a pop-up down even when the handler would keep it: the page shown must
    // have its toolbars.
    allow = false;
    Pager->ShowFloatingRibbon();
    Pager->Expand();
    EXPECT_EQ(Pager->MinimizedRibbonWindow(), nullptr);
    EXPECT_TRUE(ToolBarsOn(Pager->ActivePage(), Pager->ActivePage()));
}

TEST_F(PagerFloatingTest, AGroupsPopupHoldsItOpen)
{
    Pager->ShowFloatingRibbon();
    TMinimizedRibbonWindow* window = Pager->MinimizedRibbonWindow();
    auto* group = dynamic_cast<TRurToolBar*>(Clone()->RurToolBars(0));
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(Clone()->InFloatingRibbon());
    EXPECT_FALSE(Pager->ActivePage()->InFloatingRibbon());
    group->SetCompact(true);
    ASSERT_NE(group->CompactButton(), nullptr);
    // The group's compact window opens over the pop-up and takes the activation from it.
    ClickAt(group->CompactButton());
    ASSERT_TRUE(PumpUntil([&] { return group->CompactWindow() && group->CompactWindow()->Visible(); }));
    PumpFor(100);
    EXPECT_TRUE(Pager->IsFloatingRibbonShowing());
    EXPECT_TRUE(window->HideOnDeActivate()) << "the hold ends with the opening";

    // A hold taken while the pager blocks hiding puts back the window's own switch, so the pop-up
    // hides again once the block ends.
    Pager->SetBlockHide(true);
    const bool held = Clone()->HoldFloatingRibbon();
    EXPECT_FALSE(window->HideOnDeActivate());
    Clone()->ReleaseFloatingRibbon(held);
    Pager->SetBlockHide(false);
    EXPECT_TRUE(window->HideOnDeActivate());
    group->HideCompactWindow();
    ActivateFormOverPopup();
    EXPECT_TRUE(PumpUntil([&] { return Pager->MinimizedRibbonWindow() == nullptr; }));
}

// A group compacted while the ribbon is collapsed, by the program or as the window narrows, shows
// its compact button at the group's full height on the floating page.
TEST_F(PagerFloatingTest, AGroupCompactedWhileCollapsedShowsWholeOnTheFloatingPage)
{
    TRurPage* home = Pager->ActivePage();
    const int wide = Form->Width();
    const struct {
        const char* How;
        std::function<void()> Compact, Undo;
    } ways[] = {
        {"by the program", [&] { home->RurToolBars(1)->SetCompact(true); },
         [&] { home->RurToolBars(1)->SetCompact(false); }},
        {"as the window narrows", [&] { Form->SetWidth(120); }, [&] { Form->SetWidth(wide); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.How);
        way.Compact();
        PumpFor(30);
        TRurToolBar* group = home->RurToolBars(1);
        Pager->ShowFloatingRibbon();
        ASSERT_TRUE(group->IsCompact());
        ASSERT_TRUE(ToolBarsOn(home, Clone()));
        EXPECT_EQ(group->Height(), ExpandedPageHeight - 6);
        ASSERT_NE(group->CompactButton(), nullptr);
        EXPECT_EQ(group->CompactButton()->Height(), group->Height());
        EXPECT_EQ(group->SelfClone()->Height(), group->Height());
        Pager->HideFloatingRibbon();
        way.Undo();
        PumpFor(30);
    }
}

// A press on the collapsed ribbon's active tab released on another tab opens that tab's page.
TEST_F(PagerFloatingTest, APressReleasedOnAnotherTabOpensItsPage)
{
    std::vector<int> clicked;
    Pager->SetOnTabClick(TTabClickEvent([&](TObject*, int t) { clicked.push_back(t); }));
    const auto centre = [this](int t) {
        const TRect r = Pager->GetTabRect(t);
        return MAKELPARAM((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    };
    PostMessageW(Pager->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, centre(0));
    PostMessageW(Pager->Handle(), WM_LBUTTONUP, 0, centre(1));
    PumpFor(30);
    EXPECT_EQ(clicked, (std::vector<int>{0, 1}));
    EXPECT_EQ(Pager->ActivePageIndex(), 1);
    EXPECT_TRUE(Pager->IsFloatingRibbonShowing());
    EXPECT_TRUE(ToolBarsOn(Pager->RurPages(1), Clone()));
    EXPECT_FALSE(Pager->Expanded());
}

// A group freed while it is lent to the floating page is not given back to the page.
TEST_F(PagerFloatingTest, AGroupFreedOnTheFloatingPageIsNotGivenBack)
{
    TRurPage* home = Pager->ActivePage();
    TRurToolBar* kept = home->RurToolBars(1);
    TGuardHeap guard;
    Pager->ShowFloatingRibbon();
    ASSERT_TRUE(ToolBarsOn(home, Clone()));
    delete home->RurToolBars(0);
    EXPECT_EQ(home->RurToolBarCount(), 1);
    Pager->HideFloatingRibbon();
    EXPECT_EQ(Pager->MinimizedRibbonWindow(), nullptr);
    EXPECT_EQ(kept->Parent(), home);
    EXPECT_EQ(home->RurToolBars(0), kept);
}

// Escape on a glow button of the floating page hides the pop-up, whose page goes with it, and
// gives the pager the focus: read from the page the group is back on.
TEST_F(PagerFloatingTest, EscapeOnAButtonOfTheFloatingPageFocusesThePager)
{
    TRurPage* home = Pager->ActivePage();
    TRurToolBar* group = home->RurToolBars(0);
    auto* glow = new TRurGlowButton(Form.get());
    glow->SetCaption(u"Paste");
    glow->SetParent(group);
    TGuardHeap guard;
    Pager->ShowFloatingRibbon();
    ASSERT_TRUE(ToolBarsOn(home, Clone()));
    glow->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == glow; }));
    glow->Perform(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(Pager->MinimizedRibbonWindow(), nullptr);
    EXPECT_EQ(group->Parent(), home);
    EXPECT_TRUE(PumpUntil([&] { return Pager->Focused(); }));
}

TEST_F(PagerFloatingTest, ThePagerGoingGivesThePagesToolBarsBackFirst)
{
    TRurToolBar* toolBar = Pager->ActivePage()->RurToolBars(0);
    Pager->ShowFloatingRibbon();
    const HWND window = Pager->MinimizedRibbonWindow()->Handle();
    EXPECT_EQ(toolBar->Parent(), Clone());
    delete Pager;
    Pager = nullptr;
    // The toolbar lay on the page when the page went, not on a clone freed under it.
    EXPECT_EQ(toolBar->Parent(), nullptr);
    PumpFor(50);
    EXPECT_FALSE(IsWindow(window));
}

// The fixture's form on the second screen, below the primary's bottom. The program runs these tests
// again as uikit_ribbon_two_screens on a display of two screens of its own; elsewhere they skip.
class PagerFloatingOnTwoScreens : public PagerFloatingTest {
protected:
    void SetUp() override
    {
        if (!OnTwoScreens())
            GTEST_SKIP() << "runs on a display of two screens, as uikit_ribbon_two_screens";
        PagerFloatingTest::SetUp();
    }
    // Skipped, the test made no form.
    void TearDown() override
    {
        if (Form)
            PagerFloatingTest::TearDown();
    }
};

// The floating page opens below its tabs, or above them near the second screen's bottom, and stays
// inside the second screen either way.
TEST_F(PagerFloatingOnTwoScreens, ThePageOpensOnTheScreenOfItsTabs)
{
    const TRect work = SecondScreen().Work;
    constexpr int formHeight = 110;
    const struct {
        const char* What;
        int FormTop;
        bool Below;
    } places[] = {
        {"below the primary's bottom", GetSystemMetrics(SM_CYSCREEN) + 10, true},
        {"near the second screen's bottom", work.Bottom - formHeight, false},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.What);
        Form->SetBounds(Form->Left(), place.FormTop, Form->Width(), formHeight);
        PumpFor(20);
        Pager->ShowFloatingRibbon();
        ASSERT_TRUE(Pager->IsFloatingRibbonShowing());
        const TRect tabs = Pager->GetTabsArea();
        const TPoint origin = Pager->ClientToScreen(tabs.TopLeft());
        const TRect from = Bounds(origin.X, origin.Y, tabs.Width(), tabs.Height());
        const RECT shown = WindowRectOf(Pager->MinimizedRibbonWindow()->Handle());
        EXPECT_TRUE(OpensOnTheSecondScreen(shown, from));
        EXPECT_EQ(shown.top >= from.Bottom, place.Below);
        Pager->HideFloatingRibbon();
    }
}

// A ribbon of three groups of six large glow buttons (glyph-only at their smallest) on a form of
// its own, shown so that every button has measured itself as it paints.
class TGlowGroupRibbon {
public:
    TGlowGroupRibbon(int top, TBiDiMode mode)
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBiDiMode(mode);
        Form->SetBounds(20, top, Nearest(Wide * DPIScale), Nearest(260 * DPIScale));
        Pager = new TRurToolBarPager(Form.get());
        Pager->SetParent(Form.get());
        Pager->Update();
        Pager->AddRurPage(u"Home");
        Pager->SetActivePageIndex(0);
        Page = Pager->ActivePage();
        for (int g = 0; g < 3; ++g) {
            const String caption = u"Group " + IntToStr(g + 1);
            AddGlowButtonGroup(Form.get(), Page, caption, NumberedItems(6), bsGlyph)->SetCompactCaption(caption);
        }
        Shown = ShowActive(Form.get());
        PaintAndArrangeTwice(Form.get(), Page);
    }

    void SetWidth(int width)
    {
        Form->SetWidth(width);
        PumpFor(30);
    }

    std::vector<int> GroupWidths() const
    {
        std::vector<int> widths;
        for (int i = 0; i < Page->RurToolBarCount(); ++i)
            widths.push_back(Page->RurToolBars(i)->Width());
        return widths;
    }

    // What keeps the groups, on the page or lent to the pop-up, from being fitted to its width:
    // they overflow it, or a group could take a step up in the room left. Empty when fitted.
    std::string Unfitted() const
    {
        const TRurPage* host = Page->SelfClone() ? Page->SelfClone() : Page;
        int right = 0;
        for (int i = 0; i < Page->RurToolBarCount(); ++i)
            right = std::max(right, Page->RurToolBars(i)->Left() + Page->RurToolBars(i)->Width());
        const int room = host->Width() - right - 2;
        if (room < 0)
            return "overflowing by " + std::to_string(-room);
        std::string unfitted;
        for (int i = 0; i < Page->RurToolBarCount(); ++i) {
            TButtonSizeState state = bsLarge;
            if (const int gain = Page->RurToolBars(i)->MeasureEnlargeButtonSizes(state); gain > 0 && gain < room)
                unfitted += "group " + std::to_string(i + 1) + " grows by " + std::to_string(gain) + " in " +
                            std::to_string(room) + "; ";
        }
        return unfitted;
    }

    static constexpr int Wide = 900, Narrow = 260;
    std::unique_ptr<TForm> Form;
    TRurToolBarPager* Pager = nullptr;
    TRurPage* Page = nullptr;
    bool Shown = false;
};

// The collapsed ribbon's pop-up shows the groups fitted to its width, whatever the window's width
// did while the ribbon was collapsed.
TEST(CollapsedRibbonFitTest, ThePopupShowsTheGroupsFittedToItsWidth)
{
    using TRibbonStep = std::function<void(TGlowGroupRibbon&)>;
    const TRibbonStep narrowed = [](TGlowGroupRibbon& r) { r.SetWidth(Nearest(r.Narrow * DPIScale)); };
    const TRibbonStep narrowedAndWidened = [&](TGlowGroupRibbon& r) {
        narrowed(r);
        r.SetWidth(Nearest(r.Wide * DPIScale));
    };
    const TRibbonStep widthChangedThenOpened = [&](TGlowGroupRibbon& r) {
        r.Pager->Collaps();
        narrowedAndWidened(r);
        r.Pager->ShowFloatingRibbon();
    };
    const TRibbonStep narrowedThenOpened = [&](TGlowGroupRibbon& r) {
        r.Pager->Collaps();
        narrowed(r);
        r.Pager->ShowFloatingRibbon();
    };
    const struct {
        const char* How;
        TBiDiMode Mode;
        int Dpi;
        TRibbonStep Steps;
    } cases[] = {
        {"narrowed and widened, then opened", bdLeftToRight, 96, widthChangedThenOpened},
        {"the same, right to left at 144 DPI", bdRightToLeft, 144, widthChangedThenOpened},
        {"narrowed, then opened", bdLeftToRight, 96, narrowedThenOpened},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.How);
        TSavedUnitDpi savedDpi;
        TInjectedPlatformFacts dpi({.Dpi = c.Dpi});
        UpdateDPIScale(c.Dpi);
        TGlowGroupRibbon ribbon(20, c.Mode);
        ASSERT_TRUE(ribbon.Shown);
        c.Steps(ribbon);
        ASSERT_TRUE(ribbon.Pager->IsFloatingRibbonShowing());
        EXPECT_EQ(ribbon.Unfitted(), "");
        ribbon.Pager->HideFloatingRibbon();
    }
}

// A window narrowed or widened to a width shows its groups fitted to it, alike whether it came from
// wider or narrower: none cut off at the right, none left smaller than the room allows.
TEST(ExpandedRibbonFitTest, TheGroupsFitTheWidthWhicheverWayTheWindowCame)
{
    TSavedUnitDpi savedDpi;
    UpdateDPIScale(96);
    TGlowGroupRibbon ribbon(20, bdLeftToRight);
    ASSERT_TRUE(ribbon.Shown);
    constexpr int narrowest = 200;
    // Every button stepped once, so each has measured itself.
    ribbon.SetWidth(narrowest);
    ribbon.SetWidth(TGlowGroupRibbon::Wide);
    for (const int width : {260, 300, 400, 500, 700}) {
        SCOPED_TRACE("window " + std::to_string(width));
        ribbon.SetWidth(TGlowGroupRibbon::Wide);
        ribbon.SetWidth(width);
        EXPECT_EQ(ribbon.Unfitted(), "") << "narrowed";
        const std::vector<int> narrowed = ribbon.GroupWidths();
        ribbon.SetWidth(narrowest);
        ribbon.SetWidth(width);
        EXPECT_EQ(ribbon.Unfitted(), "") << "widened";
        EXPECT_EQ(ribbon.GroupWidths(), narrowed);
        ribbon.Page->UpdateAllToolBars();
        ribbon.SetWidth(TGlowGroupRibbon::Wide);
        EXPECT_EQ(ribbon.Unfitted(), "") << "refitted, then widened";
    }
}
} // namespace

namespace {

// A pager on the form with one page, "Home", active.
TRurToolBarPager* NewHomeTabPager(TForm* form)
{
    form->SetBounds(60, 60, 640, 260);
    auto* pager = new TRurToolBarPager(form);
    pager->SetParent(form);
    pager->AddRurPage(u"Home");
    pager->SetActivePageIndex(0);
    return pager;
}

} // namespace

// A group built the usual way, its large buttons added before it joins the page, shows them as
// high as the group allows, on the page and in its compact window, opened from the expanded
// ribbon or from the collapsed ribbon's pop-up.
TEST(CompactWindowLargeButtonsTest, KeepTheirHeightOnTheExpandedAndTheCollapsedRibbon)
{
    for (const bool collapsed : {false, true}) {
        SCOPED_TRACE(collapsed ? "collapsed" : "expanded");
        auto form = std::make_unique<TForm>(nullptr);
        auto* pager = NewHomeTabPager(form.get());
        auto* group = new TRurToolBar(form.get());
        group->SetCaption(u"Clipboard");
        group->SetCompactCaption(u"Clipboard");
        for (const char16_t* text : {u"Paste", u"Cut", u"Copy"}) {
            auto* glow = new TRurGlowButton(form.get());
            glow->SetCaption(text);
            glow->SetAutoSize(true);
            glow->SetButtonSizeState(bsLarge);
            glow->SetMinButtonSizeState(bsLarge);
            glow->SetParent(group);
        }
        pager->ActivePage()->AddRurToolBar(group);
        ASSERT_TRUE(ShowActive(form.get()));
        PaintAndArrangeTwice(form.get(), pager->ActivePage());
        // Each stands the group's height less its caption, the first measured as the rest.
        const int largeHeight = group->Height() - group->CaptionHeight() - 5;
        for (int i = 0; i < group->ControlCount(); ++i)
            EXPECT_EQ(group->Controls(i)->Height(), largeHeight) << i;
        if (collapsed) {
            pager->Collaps();
            pager->ShowFloatingRibbon();
        }
        group->SetCompact(true);
        ASSERT_NE(group->CompactButton(), nullptr);
        ClickAt(group->CompactButton());
        ASSERT_TRUE(PumpUntil([&] { return group->CompactWindow() && group->CompactWindow()->Visible(); }));
        TRurCustomToolBar* clone = group->SelfClone();
        ASSERT_EQ(clone->ControlCount(), 3);
        for (int i = 0; i < clone->ControlCount(); ++i)
            EXPECT_EQ(clone->Controls(i)->Height(), largeHeight) << i;
        group->HideCompactWindow();
        if (collapsed)
            pager->HideFloatingRibbon();
        delete pager;
    }
}

namespace {

void LargeButtonGroupKeepsItsHeightAt(int dpi)
{
    TSavedUnitDpi saved;
    UpdateDPIScale(96);
    auto form = std::make_unique<TForm>(nullptr);
    auto* pager = NewHomeTabPager(form.get());
    TRurPage* page = pager->ActivePage();
    page->SetAutoPosition(false);
    TRurToolBar* group = AddGlowButtonGroup(form.get(), page, u"Clipboard", {u"Paste", u"Cut"}, bsLarge);
    group->SetCompactCaption(u"Clipboard");
    ASSERT_TRUE(ShowActive(form.get()));
    PaintAndArrangeTwice(form.get(), page);
    auto compactOnAndOff = [&] {
        group->SetCompact(true);
        ClickAt(group->CompactButton());
        ASSERT_TRUE(PumpUntil([&] { return group->CompactWindow() && group->CompactWindow()->Visible(); }));
        group->HideCompactWindow();
        group->SetCompact(false);
        PaintAndArrangeTwice(form.get(), page);
    };
    std::optional<TInjectedPlatformFacts> facts;
    if (dpi != 96) {
        facts.emplace(TPlatformFactsInjection{.Dpi = dpi});
        RECT suggested{60, 60, 60 + MulDiv(640, dpi, 96), 60 + MulDiv(260, dpi, 96)};
        form->Perform(WM_DPICHANGED, MAKEWPARAM(dpi, dpi), LParamOf(&suggested));
        // The buttons take the new scale's height from the group once they measure again.
        compactOnAndOff();
    }
    const int groupHeight = group->Height(), buttonHeight = group->Controls(0)->Height();
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        compactOnAndOff();
        EXPECT_EQ(group->Height(), groupHeight);
        EXPECT_EQ(group->Controls(0)->Height(), buttonHeight);
    }
    delete pager;
}

} // namespace

// On a page that leaves its groups their own height, a group sized by its large buttons keeps its
// height however often they measure again (compact mode on and off moves them out and back), also
// above 96 dpi, where the pager has already scaled the group's caption height.
TEST(CompactWindowLargeButtonsTest, AGroupThePageDoesNotArrangeKeepsItsHeight)
{
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        LargeButtonGroupKeepsItsHeightAt(dpi);
    }
}
