// A ribbon group's sizing steps and compact mode: glow buttons shrink and grow in columns, the group
// collapses into its compact button and back, and the compact window drops below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "FakeRibbonPage.h"
#include "Forms.h"
#include "GuiTestSupport.h"
#include "RurGlowButton.h"
#include "RurToolBar_CompactWindow.h"
#include "RurToolBar_DockPanel.h"
#include "RurToolBar_Messages.h"
#include "RurToolBar_ToolBar.h"
#include "SysUtils.h"
#include "ToolBarTestSupport.h"

namespace {

// The fixture is built anew for each test: a form, a fake ribbon page on it and one group of three
// large buttons, already shown and painted. Tests that need other contents make further groups
// with MakeGroup and read results back through Controls and StateOf.
class ToolBarCompactTest : public ::testing::Test {
protected:
    // The page gets its parent before MakeGroup runs, since the group is parented to the page.
    // Painting comes last because button widths are only right after a paint, and several tests
    // compare widths straight away.
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(20, 20, 900, 260);
        Page = new TRurPage(Form.get());
        Page->SetBounds(0, 0, 880, 120);
        Page->SetParent(Form.get());
        ToolBar = MakeGroup(3);
        ASSERT_TRUE(ShowActive(Form.get()));
        PaintAll();
    }

    // Glow buttons measure themselves when they paint: every window paints now.
    void PaintAll() { RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN); }

    // Passing 0 gives an empty group on the page that a test fills itself. The left position lets
    // a second group stand clear of the fixture's own, which sits at 3.
    TRurToolBar* MakeGroup(int buttons, int left = 3)
    {
        auto* toolBar = new TRurToolBar(Form.get());
        toolBar->SetParent(Page);
        toolBar->SetShowRightHandle(false);
        toolBar->SetShowCaption(true);
        toolBar->SetCaptionPosition(cpBottom);
        toolBar->SetLeft(left);
        toolBar->SetPropertiesLoaded(true);
        for (int i = 0; i < buttons; ++i)
            AddButton(toolBar, u"Button " + IntToStr(i + 1));
        return toolBar;
    }

    // The button is placed 100 pixels past the toolbar's right edge before it gets its parent, so
    // it joins behind the controls already there and index i stays the i-th button added. The
    // toolbar's owner becomes the button's owner too.
    static TRurGlowButton* AddButton(TRurToolBar* toolBar, const String& caption, TButtonSizeState state = bsLarge)
    {
        auto* glow = new TRurGlowButton(toolBar->Owner());
        glow->SetCaption(caption);
        glow->SetAutoSize(true);
        glow->SetButtonSizeState(state);
        glow->SetLeft(toolBar->Width() + 100);
        glow->SetParent(toolBar);
        return glow;
    }

    // Lists the controls in toolbar order, so comparing two lists checks both which controls are
    // there and their sequence.
    static std::vector<TControl*> Controls(TRurCustomToolBar* toolBar)
    {
        std::vector<TControl*> list;
        for (int i = 0; i < toolBar->ToolBarControlCount(); ++i)
            list.push_back(toolBar->ToolBarControls(i));
        return list;
    }

    // The cast is unchecked: the index must be in range and hold a glow button, not one of the
    // plain blocks some tests put into a group.
    static TButtonSizeState StateOf(TRurCustomToolBar* toolBar, int index)
    {
        return static_cast<TRurCustomGlowButton*>(toolBar->ToolBarControls(index))->ButtonSizeState();
    }

    // The page and the groups are created with the form as owner, so the two plain pointers below
    // only refer to them and the fixture does not delete them.
    std::unique_ptr<TForm> Form;
    TRurPage* Page = nullptr;
    TRurToolBar* ToolBar = nullptr;
};

TEST_F(ToolBarCompactTest, ToolBarIndexIsThePlaceAmongThePagesGroups)
{
    TRurToolBar* second = MakeGroup(1, 200);
    TRurToolBar* third = MakeGroup(1, 400);
    // The fake page's list is filled by hand here, giving the three groups the places 0, 1 and 2.
    for (TControl* group : std::initializer_list<TControl*>{ToolBar, second, third})
        Page->Groups.Add(group);
    EXPECT_EQ(third->ToolBarIndex(), 2);
    // Moves is a running total, so the rows depend on their order. The second group starts at 1: 5
    // is clamped to 2 (one move), -3 to 0 (two moves), 0 is where it already stands (still two),
    // and 1 moves it again (three).
    const struct {
        int Value, Index, Moves;
    } cases[] = {{5, 2, 1}, {-3, 0, 2}, {0, 0, 2}, {1, 1, 3}};
    for (const auto& k : cases) {
        second->SetToolBarIndex(k.Value);
        EXPECT_EQ(second->ToolBarIndex(), k.Index) << k.Value;
        EXPECT_EQ(second->TabOrder(), k.Index) << k.Value;
        EXPECT_EQ(Page->MoveCount, k.Moves) << k.Value << ": the same place moves nothing";
    }
    // Off a ribbon page a toolbar has no place.
    auto* plain = new TRurToolBar(Form.get());
    plain->SetParent(Form.get());
    const int tabOrder = plain->TabOrder();
    plain->SetToolBarIndex(0);
    EXPECT_EQ(plain->ToolBarIndex(), -1);
    EXPECT_EQ(plain->TabOrder(), tabOrder);
}

TEST_F(ToolBarCompactTest, ADisabledButtonsHintShowsWhenThePagerAsks)
{
    ToolBar->ArrangeControls(true);
    // Both conditions are needed: the page must ask for hints of disabled buttons and the button
    // must show hints. If either is missing, the text stays empty and the hint still belongs to
    // the toolbar.
    const struct {
        bool PagerAsks, ShowHint;
        const char16_t* Hint;
    } cases[] = {{true, true, u"Paste"}, {true, false, u""}, {false, true, u""}};
    for (int i = 0; i < 3; ++i) {
        auto* button = static_cast<TRurGlowButton*>(ToolBar->ToolBarControls(i));
        button->SetHint(u"Paste");
        button->SetEnabled(false);
        button->SetShowHint(cases[i].ShowHint);
        Page->DisabledHints = cases[i].PagerAsks;
        // Windows gives a disabled child window no mouse input and passes it to the parent, so the
        // move is sent to the toolbar, in its own coordinates, 3 pixels inside the button.
        ToolBar->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(button->Left() + 3, button->Top() + 3));
        THintInfo info;
        info.HintControl = ToolBar;
        TCMHintShow::Perform(ToolBar, info);
        EXPECT_EQ(info.HintStr, String(cases[i].Hint)) << i;
        EXPECT_EQ(info.HintControl, cases[i].Hint[0] ? button : static_cast<TControl*>(ToolBar)) << i;
    }
    // The control under the pointer leaving the toolbar for good is forgotten.
    Page->DisabledHints = true;
    // This button still has its hint text and ShowHint from the first case, and the page asks for
    // hints, so an empty text below can only mean the toolbar dropped its reference when the
    // button was deleted.
    TControl* first = ToolBar->ToolBarControls(0);
    ToolBar->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(first->Left() + 3, first->Top() + 3));
    delete first;
    THintInfo info;
    TCMHintShow::Perform(ToolBar, info);
    EXPECT_TRUE(info.HintStr.empty());
}

TEST_F(ToolBarCompactTest, SmallButtonsStackThreeToAColumn)
{
    auto* group = MakeGroup(0, 400);
    struct Button {
        int Width;
        TButtonSizeState State;
        int Left, Row;
    };
    // The first three share the column at 2, whose widest button is 30, so the next column starts
    // at 2 + 30 = 32. The fourth stands there alone, 20 wide, because the large button closes the
    // column and starts its own at 32 + 20 = 52.
    const Button buttons[] = {{20, bsLabel, 2, 0}, {30, bsGlyph, 2, 1}, {25, bsLabel, 2, 2},
                              {20, bsLabel, 32, 0}, {40, bsLarge, 52, 0}};
    for (const Button& b : buttons) {
        auto* glow = new TRurGlowButton(Form.get());
        glow->SetButtonSizeState(b.State);
        glow->SetBounds(group->Width() + 100, 0, b.Width, 22);
        glow->SetParent(group);
    }
    // Rows are checked relative to the first button's top, at 22 pixels each, so the test doesn't
    // depend on where the group begins its rows.
    const int top = group->ToolBarControls(0)->Top();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(group->ToolBarControls(i)->Left(), buttons[i].Left) << i;
        EXPECT_EQ(group->ToolBarControls(i)->Top(), top + 22 * buttons[i].Row) << i;
    }
}

TEST_F(ToolBarCompactTest, MultiRowGroupsWrapRightOfTallerControls)
{
    // At is the expected left and top within the group. Margins stands for 3 left, 2 top and 4
    // right, set in the loop below.
    struct Block {
        int Width, Height;
        bool Margins;
        TPoint At;
    };
    // Rows start at 2. In the first case a third block would end at 82 + 40 = 122, past 100, so it
    // wraps. In the second, 72 + 40 = 112 passes 110, but the 60-high block still covers rows 20
    // and 40, so they start at 32. In the third, the margins put the second block at 42 + 3 = 45
    // and 2 down, making the row 22 high.
    const struct {
        const char* Label;
        int GroupWidth;
        std::vector<Block> Blocks;
    } cases[] = {
        {"a row wraps to the start", 100, {{40, 20, false, {2, 0}}, {40, 20, false, {42, 0}}, {40, 20, false, {2, 20}}}},
        {"rows continue right of a taller control",
         110,
         {{30, 60, false, {2, 0}}, {40, 20, false, {32, 0}}, {40, 20, false, {32, 20}}, {40, 20, false, {32, 40}}}},
        {"margins move the control and every later row",
         100,
         {{40, 20, false, {2, 0}}, {40, 20, true, {45, 2}}, {40, 20, false, {2, 22}}}},
    };
    for (const auto& c : cases) {
        auto* group = MakeGroup(0, 400);
        // With automatic sizing off the given width is a fixed limit, which is what makes the rows
        // wrap.
        group->SetAutoSize(false);
        group->SetAutoPositionMultiRow(true);
        group->SetBounds(400, 3, c.GroupWidth, 90);
        std::vector<TBlock*> blocks;
        for (const Block& b : c.Blocks) {
            auto* block = new TBlock(Form.get(), b.Width, b.Height);
            // The margins are set before the block gets its parent, so they already count when the
            // group first places it.
            if (b.Margins) {
                block->Margins()->SetLeft(3);
                block->Margins()->SetTop(2);
                block->Margins()->SetRight(4);
                block->SetAlignWithMargins(true);
            }
            block->SetParent(group);
            blocks.push_back(block);
        }
        group->ArrangeControls(true);
        for (size_t i = 0; i < blocks.size(); ++i)
            EXPECT_EQ(Point(blocks[i]->Left(), blocks[i]->Top()), c.Blocks[i].At) << c.Label << " " << i;
        EXPECT_EQ(Point(group->Width(), group->Height()), Point(c.GroupWidth, 90)) << c.Label << ": never re-sized";
        delete group;
    }
}

TEST_F(ToolBarCompactTest, AGroupThatHidesOrShowsRefitsThePage)
{
    // The fake page logs each fitting call as a word followed by a space. Clearing the log before
    // each change leaves just the calls that change caused, in order.
    Page->Fitting.clear();
    ToolBar->SetVisible(false);
    EXPECT_EQ(Page->Fitting, u"arrange expand ") << "room freed: the others may grow";
    Page->Fitting.clear();
    ToolBar->SetVisible(true);
    EXPECT_EQ(Page->Fitting, u"arrange shrink ") << "room taken: the others shrink";

    // Off the page the toolbar's visibility is no business of the page.
    ToolBar->SetParent(Form.get());
    // Cleared after the move to the form, so that anything the move itself logged is not taken for
    // an effect of hiding.
    Page->Fitting.clear();
    ToolBar->SetVisible(false);
    EXPECT_EQ(Page->Fitting, u"");
}

TEST_F(ToolBarCompactTest, LargeButtonsShrinkInThreesToAColumnAndGrowBack)
{
    // Glow buttons measure themselves as they paint: the group stands where all of it shows.
    ToolBar->SetVisible(false);
    auto* group = MakeGroup(6, 3);
    PaintAll();
    group->ArrangeControls(true);
    // The large widths are kept now because the gain is checked against them after the buttons
    // have changed size.
    std::vector<int> widths;
    for (int i = 0; i < 6; ++i)
        widths.push_back(group->ToolBarControls(i)->Width());

    // Measuring changes nothing.
    TButtonSizeState state = bsLarge;
    // The state is also an output: it comes back as the size the step would lead to, while the
    // buttons themselves stay large.
    const int measured = group->MeasureReduceButtonSizes(state);
    EXPECT_EQ(state, bsLabel);
    EXPECT_EQ(StateOf(group, 5), bsLarge);

    // The last three become labelled and stand in one column.
    const int groupWidth = group->Width();
    // The real step must gain exactly what was measured, or a caller that plans with the measured
    // value would fit the page wrongly.
    EXPECT_EQ(group->ReduceButtonSizes(state, true), measured);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(StateOf(group, i), i < 3 ? bsLarge : bsLabel) << i;
    TControl* top = group->ToolBarControls(3);
    for (int i = 4; i < 6; ++i) {
        EXPECT_EQ(group->ToolBarControls(i)->Left(), top->Left()) << "one column";
        EXPECT_GT(group->ToolBarControls(i)->Top(), group->ToolBarControls(i - 1)->Top());
    }
    const int largestLabelled = std::max({group->ToolBarControls(3)->Width(), group->ToolBarControls(4)->Width(),
                                          group->ToolBarControls(5)->Width()});
    // Three widths side by side give way to one column as wide as its widest button. With large
    // buttons of 40, 44 and 42 and a widest labelled one of 60, the gain would be 126 - 60 = 66.
    EXPECT_EQ(measured, widths[3] + widths[4] + widths[5] - largestLabelled);
    EXPECT_EQ(group->Width(), groupWidth - measured) << "the group is narrower by the gain";

    // Then the first three; growing back goes column by column to large buttons side by side.
    EXPECT_GT(group->ReduceButtonSizes(state, true), 0);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(StateOf(group, i), bsLabel) << i;
    EXPECT_GT(group->MeasureEnlargeButtonSizes(state), 0);
    EXPECT_EQ(state, bsLarge);
    group->EnlargeToLargest();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(StateOf(group, i), bsLarge) << i;
    EXPECT_EQ(group->Width(), groupWidth);
    // A return of 0 means no step is left, here with all six buttons large again.
    EXPECT_EQ(group->EnlargeButtonSizes(state, true), 0) << "nothing left to enlarge";
}

TEST_F(ToolBarCompactTest, NoStepForALoneLargeButtonOrOffTheRibbon)
{
    // A large button between small ones has no large neighbour.
    auto* group = MakeGroup(0, 400);
    // The minimum size keeps the two small buttons from shrinking further, so a gain could only
    // come from the large one between them.
    AddButton(group, u"Small 1", bsLabel)->SetMinButtonSizeState(bsLabel);
    AddButton(group, u"Large");
    AddButton(group, u"Small 2", bsLabel)->SetMinButtonSizeState(bsLabel);
    PaintAll();
    TButtonSizeState state = bsLarge;
    EXPECT_EQ(group->ReduceButtonSizes(state, true), 0);
    EXPECT_EQ(StateOf(group, 1), bsLarge);

    // Off a ribbon page neither steps nor Compact do anything.
    ToolBar->SetParent(Form.get());
    EXPECT_EQ(ToolBar->ReduceButtonSizes(state, true), 0);
    ToolBar->SetCompact(true);
    EXPECT_FALSE(ToolBar->IsCompact());
}

// A group moved off its page lets go of what the page bound on its glow buttons: on a dock panel a
// large button measures as on any docked toolbar and clicks as one there, and back on the page the
// group binds them again.
TEST_F(ToolBarCompactTest, AGroupMovedOntoADockPanelLetsGoOfThePagesHooks)
{
    // The reference button is created on the dock panel and was never on a page, so its height
    // shows what a large button measures there.
    auto* dock = new TRurDockPanel(Form.get());
    dock->SetParent(Form.get());
    auto* docked = new TRurToolBar(Form.get());
    docked->SetParent(dock);
    TRurGlowButton* reference = AddButton(docked, u"Button 1");
    auto* moved = static_cast<TRurGlowButton*>(ToolBar->ToolBarControls(0));
    // Checked before the move, since the hook being empty afterwards proves nothing unless the
    // page had bound it.
    ASSERT_TRUE(moved->OnSetButtonSize());
    ToolBar->SetParent(dock);
    ASSERT_EQ(ToolBar->ToolBarState(), tsDocked);
    // Both measure again.
    for (TRurGlowButton* button : {moved, reference}) {
        // Going to labelled and back to large makes a real change of state, so both buttons have a
        // size to work out afresh under the hooks now in force.
        button->SetButtonSizeState(bsLabel);
        button->SetButtonSizeState(bsLarge);
        button->ApplyPendingAutoSize();
    }
    // The hooks swap with the place: on the dock the three page hooks are empty and the click hook
    // is set. Back on the page the size and key hooks return and the click hook goes.
    EXPECT_FALSE(moved->OnSetButtonSize());
    EXPECT_FALSE(moved->OnInternalKeyDown());
    EXPECT_FALSE(moved->OnGetShortCutHintPos());
    EXPECT_TRUE(moved->OnInternalClick());
    EXPECT_EQ(moved->Height(), reference->Height());

    ToolBar->SetParent(Page);
    EXPECT_TRUE(moved->OnSetButtonSize());
    EXPECT_TRUE(moved->OnInternalKeyDown());
    EXPECT_FALSE(moved->OnInternalClick());
}

TEST_F(ToolBarCompactTest, CompactingMovesTheControlsToTheCloneAndBack)
{
    // The same pointers are compared after each step, which shows that the controls are moved
    // between the toolbars and not created again.
    const std::vector<TControl*> before = Controls(ToolBar);
    std::vector<TPoint> places;
    for (TControl* control : before)
        places.push_back(Point(control->Left(), control->Top()));
    const int fullWidth = ToolBar->Width();

    ToolBar->SetCompact(true);
    ASSERT_TRUE(ToolBar->IsCompact());
    EXPECT_FALSE(ToolBar->IsAutoCompact()) << "the program fixed the state";
    EXPECT_EQ(Page->UpdateAllCount, 1) << "the page fits its groups again";
    ASSERT_TRUE(ToolBar->CompactButton());
    EXPECT_EQ(Controls(ToolBar), std::vector<TControl*>{ToolBar->CompactButton()});
    EXPECT_EQ(ToolBar->Width(), 45) << "a compact group without caption";
    TRurCustomToolBar* clone = ToolBar->SelfClone();
    ASSERT_TRUE(clone);
    // The link goes both ways: the group and its clone name each other as SelfClone while the
    // group is compact.
    EXPECT_EQ(clone->SelfClone(), ToolBar);
    EXPECT_EQ(clone->Parent(), ToolBar->CompactWindow());
    EXPECT_EQ(Controls(clone), before);
    // The group's own width is now the 45 of its compact form, so the full width has to come from
    // the clone that holds the controls.
    EXPECT_EQ(ToolBar->GetFullWidth(), clone->Width());

    ToolBar->SetCompact(false);
    EXPECT_FALSE(ToolBar->IsCompact());
    EXPECT_TRUE(ToolBar->IsAutoCompact());
    EXPECT_FALSE(ToolBar->CompactWindow());
    EXPECT_FALSE(ToolBar->SelfClone());
    EXPECT_FALSE(ToolBar->CompactButton());
    EXPECT_EQ(Controls(ToolBar), before);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(Point(before[i]->Left(), before[i]->Top()), places[i]) << i;
    EXPECT_EQ(ToolBar->Width(), fullWidth);
    EXPECT_EQ(Page->UpdateAllCount, 2);
}

// In a right-to-left form the group's controls read right to left in the compact window too.
TEST_F(ToolBarCompactTest, ControlsKeepTheirReadingOrderInTheCompactWindow)
{
    Form->SetBiDiMode(bdRightToLeft);
    ToolBar->SetCompact(true);
    ASSERT_TRUE(ToolBar->SelfClone());
    // No button is given a mode of its own, so the value seen here stems from the form, although
    // the clone's parent is the compact window.
    for (TControl* control : Controls(ToolBar->SelfClone()))
        EXPECT_EQ(control->BiDiMode(), bdRightToLeft);
}

TEST_F(ToolBarCompactTest, TheCompactWindowDropsBelowAndTellsTheCloneOnceWhenItHides)
{
    ToolBar->SetCompactCaption(u"Group");
    ToolBar->SetCompact(true);
    ASSERT_GE(ToolBar->Width(), 45);
    TRurGlowButton* button = ToolBar->CompactButton();
    button->InvokeClick();
    TCompactWindow* window = ToolBar->CompactWindow();
    // The window is not expected to be there as soon as the click returns, so messages are pumped
    // until it shows, for two seconds at most.
    ASSERT_TRUE(PumpUntil([&] { return window->Visible(); }, 2000));
    TRurCustomToolBar* clone = ToolBar->SelfClone();
    // The group's position is relative to the page, so the page converts it: the window starts at
    // the group's left edge, one pixel below its bottom.
    const TPoint below = Page->ClientToScreen(Point(ToolBar->Left(), ToolBar->Top() + ToolBar->Height() + 1));
    EXPECT_EQ(Point(window->Left(), window->Top()), below);
    // The clone stands at (1, 1) with one pixel free on each side, so a clone of 100 by 90 needs a
    // client area of 102 by 92.
    EXPECT_EQ(window->ClientWidth(), clone->Width() + 2);
    EXPECT_EQ(window->ClientHeight(), clone->Height() + 2);
    EXPECT_EQ(Point(clone->Left(), clone->Top()), Point(1, 1));

    // Kept open while it may not hide on deactivation.
    window->SetHideOnDeActivate(false);
    window->Perform(WM_ACTIVATE, WA_INACTIVE);
    // Hiding happens a tick after deactivation, so checking at once would pass even if the window
    // were about to go.
    PumpFor(50);
    EXPECT_TRUE(window->Visible());

    // The button is pressed by hand so that its release on hiding can be seen.
    button->SetDown(true);
    MSG stale;
    // Messages left from opening the window are thrown away, so the count below covers this one
    // hide.
    while (PeekMessageW(&stale, clone->Handle(), 0, 0, PM_REMOVE)) {
    }
    window->Hide();
    const UINT hidden = ToolBarMessage(TToolBarMessage::CompactWinHide);
    int posted = 0;
    MSG msg;
    // The filter takes just the hide message from the clone's queue. It can still be counted there
    // because nothing has dispatched messages since Hide.
    while (PeekMessageW(&msg, clone->Handle(), hidden, hidden, PM_REMOVE))
        ++posted;
    EXPECT_EQ(posted, 1);
    EXPECT_FALSE(button->Down()) << "the compact button is released";

    // Deactivated while it may hide: gone a tick later, and the page learns the button.
    button->InvokeClick();
    ASSERT_TRUE(PumpUntil([&] { return window->Visible(); }, 2000));
    window->SetHideOnDeActivate(true);
    window->Perform(WM_ACTIVATE, WA_INACTIVE);
    EXPECT_TRUE(PumpUntil([&] { return !window->Visible(); }, 2000));
    EXPECT_EQ(Page->LastClosedCompactButton, button);
}

TEST_F(ToolBarCompactTest, ButtonsFirstPaintedInTheCloneStackThere)
{
    // Compacted before it ever painted: its glow buttons measure themselves in the compact window.
    auto* group = MakeGroup(0, 400);
    for (const char16_t* caption : {u"Bold", u"Italic", u"Under"})
        AddButton(group, caption, bsLabel);
    group->SetCompactCaption(u"Font");
    group->SetCompact(true);
    group->CompactButton()->InvokeClick();
    TCompactWindow* window = group->CompactWindow();
    ASSERT_TRUE(PumpUntil([&] { return window->Visible(); }, 2000));
    TRurCustomToolBar* clone = group->SelfClone();
    // Stacked means that each button shares the left edge of the one above it and starts where
    // that one ends, with no gap. A first button still 100 wide counts as not ready, so the pump
    // below keeps waiting.
    auto stacked = [&] {
        if (clone->ToolBarControls(0)->Width() == 100)
            return false; // not measured yet
        for (int i = 1; i < 3; ++i) {
            TControl *above = clone->ToolBarControls(i - 1), *below = clone->ToolBarControls(i);
            if (below->Left() != above->Left() || below->Top() != above->Top() + above->Height())
                return false;
        }
        return true;
    };
    EXPECT_TRUE(PumpUntil(stacked, 2000));
    TControl* last = clone->ToolBarControls(2);
    // The column ends at its widest button, which need not be the last, so the widths of all three
    // are compared.
    const int columnEnd = last->Left() + std::max({clone->ToolBarControls(0)->Width(),
                                                   clone->ToolBarControls(1)->Width(), last->Width()});
    EXPECT_GE(clone->Width(), columnEnd);
    EXPECT_LT(clone->Width(), 100) << "the clone narrows to its measured column";
    EXPECT_EQ(window->ClientWidth(), clone->Width() + 2) << "the window follows";
    group->HideCompactWindow();
}

// The whole face depends on the size (the centred caption, the frame, the separator): a toolbar
// that only shrank is repainted too, or a clone narrowed to its column kept its wider caption.
TEST_F(ToolBarCompactTest, AGroupThatShrinksRepaintsItsWholeFace)
{
    // Automatic sizing would set the width from the contents and override the widths given below.
    ToolBar->SetAutoSize(false);
    // Both widths are worked out once, before the loop: from 200 the toolbar would go to 190 and
    // then to 210, so the second round tests growing, by 20 pixels.
    for (int width : {ToolBar->Width() - 10, ToolBar->Width() + 10}) {
        // Pending painting is finished and checked to be gone, so an update area found afterwards
        // comes from the change of width.
        UpdateWindow(ToolBar->Handle());
        ASSERT_FALSE(GetUpdateRect(ToolBar->Handle(), nullptr, FALSE));
        ToolBar->SetWidth(width);
        RECT update{};
        EXPECT_TRUE(GetUpdateRect(ToolBar->Handle(), &update, FALSE)) << width;
        // An area starting at 0 reaches the left edge, whereas repainting just the strip at the
        // changed right edge would start further in.
        EXPECT_EQ(update.left, 0) << width;
    }
}

TEST_F(ToolBarCompactTest, TheCompactWindowStaysInsideTheWorkArea)
{
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // With just 120 pixels left to the screen's right edge, the window for three large buttons
    // can't open at the group's left edge and has to move left.
    Form->SetLeft(work.right - 120);
    ToolBar->SetCompact(true);
    ToolBar->CompactButton()->InvokeClick();
    TCompactWindow* window = ToolBar->CompactWindow();
    ASSERT_TRUE(PumpUntil([&] { return window->Visible(); }, 2000));
    // The window moves no further than it must: its right edge ends exactly on that of the work
    // area.
    EXPECT_EQ(window->Left() + window->Width(), work.right);
}

TEST(GlowMenuButtonTest, IsAThirtyTwoPixelMenuButtonWithDropDown)
{
    TForm form(nullptr);
    // The button gets no parent and no settings, so the values checked are those its constructor
    // gives it.
    auto* button = new TRurGlowMenuButton(&form);
    EXPECT_EQ(button->Width(), 32);
    EXPECT_TRUE(button->DropDownButton());
    EXPECT_TRUE(button->IsMenuButton());
}

} // namespace
