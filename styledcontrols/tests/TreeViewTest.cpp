/*
 * Drives a styled tree view through its own methods, notifications, posted clicks, key presses and
 * scroll messages, and checks its check boxes, painting and lifetime. Tests build the same small
 * form and tree, act on it, then read back node states, reported events or pixels of a bitmap.
 * Checks normally spread from a node to its descendants, so the tree holds a three-level branch
 * plus one node outside it. Tests that need focus, clicks or painting show the form first; others
 * just force the window handle into being.
 */
#include <gtest/gtest.h>

#include <utility>

#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "KitTestSupport.h"
#include "TestStyle.h"
#include "scTreeView.h"

namespace {

// Builds Root > Child > Leaf, with Other as a second top-level node. Other shows whether a change
// to Root leaks outside its subtree. The form owns the tree, so deleting the form frees both.
struct TTreeForm {
    TTreeForm()
    {
        Form = new TForm(Application);
        Form->SetBounds(100, 100, 320, 260);
        Tree = new TscTreeView(Form);
        Tree->SetParent(Form);
        Tree->SetBounds(10, 10, 220, 200);
        Root = Tree->Items()->Add(nullptr, u"Root");
        Child = Tree->Items()->AddChild(Root, u"Child");
        Leaf = Tree->Items()->AddChild(Child, u"Leaf");
        // Add takes a sibling, unlike AddChild, so Other lands beside Root and not under it.
        Other = Tree->Items()->Add(Root, u"Other");
    }
    ~TTreeForm() { delete Form; }
    TTreeForm(const TTreeForm&) = delete;
    TTreeForm& operator=(const TTreeForm&) = delete;
    TForm* Form;
    TscTreeView* Tree;
    TTreeNode *Root, *Child, *Leaf, *Other;
};

// Writes the state image straight into the native control, bypassing the wrapper's SetChecked, so
// the two can be made to disagree. The state mask confines the write to the image bits and leaves
// selection and expansion alone.
void SetNativeState(TscTreeView* tree, TTreeNode* node, UINT state)
{
    TVITEMW item{};
    item.mask = TVIF_STATE;
    item.hItem = node->ItemId();
    item.stateMask = TVIS_STATEIMAGEMASK;
    item.state = state;
    SendMessageW(tree->Handle(), TVM_SETITEMW, 0, LParamOf(&item));
}

} // namespace

TEST(StyledTreeViewTest, ARepairedCheckStateIsTheAnswerAndTheSubtreeFollows)
{
    TTreeForm f;
    f.Tree->SetCheckBoxes(true);
    f.Tree->HandleNeeded();
    f.Root->SetStateIndex(2);
    SetNativeState(f.Tree, f.Root, INDEXTOSTATEIMAGEMASK(1)); // the control lost the mark
    // Asked twice because the first answer may come from a repair; the second must agree with it.
    EXPECT_TRUE(f.Tree->GetChecked(f.Root));
    EXPECT_TRUE(f.Tree->GetChecked(f.Root));

    // Root already reads as checked, so it is cleared first to make the next call a real change
    // that can spread to Child and Leaf.
    f.Tree->SetChecked(f.Root, false);
    f.Tree->SetChecked(f.Root, true);
    for (TTreeNode* node : {f.Child, f.Leaf})
        EXPECT_TRUE(f.Tree->GetChecked(node));
    EXPECT_FALSE(f.Tree->GetChecked(f.Other));
}

TEST(StyledTreeViewTest, SpaceOnTheSelectedNodeTogglesItsSubtreeAndIsReportedOnce)
{
    TTreeForm f;
    f.Tree->SetCheckBoxes(true);
    ASSERT_TRUE(ShowActive(f.Form));
    f.Tree->SetChecked(f.Root, true);
    f.Tree->SetSelected(f.Root);
    f.Tree->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == f.Tree; }));
    std::vector<TTreeNode*> reported;
    // Attached after the setup's SetChecked, so the list holds just what the key press causes.
    f.Tree->SetOnNodeCheckedChanged([&](TObject*, TTreeNode* node, bool) { reported.push_back(node); });
    PressKey(VK_SPACE);
    EXPECT_EQ(reported, std::vector<TTreeNode*>{f.Root});
    for (TTreeNode* node : {f.Root, f.Child, f.Leaf})
        EXPECT_FALSE(f.Tree->GetChecked(node));

    // With the hierarchy off, Space checks Root alone; Child keeps the unchecked state left by the
    // first press.
    f.Tree->SetCheckHierarchy(false);
    PressKey(VK_SPACE);
    EXPECT_TRUE(f.Tree->GetChecked(f.Root));
    EXPECT_FALSE(f.Tree->GetChecked(f.Child));
}

TEST(StyledTreeViewTest, ACheckChangeCanBeVetoedButTheTreesOwnWritesAreNotAsked)
{
    TTreeForm f;
    f.Tree->SetCheckBoxes(true);
    f.Tree->HandleNeeded();
    bool allow = false;
    int asked = 0;
    f.Tree->SetOnNodeCheckedChanging([&](TObject*, TTreeNode*, bool, bool& allowChanges) {
        ++asked;
        allowChanges = allow;
    });
    // A hand-built notification asking to take Child from state image 1, unchecked, to 2, checked.
    // It is sent as CN_NOTIFY, the form in which a parent hands a control its own notifications.
    NMTVITEMCHANGE change{};
    change.hdr.code = TVN_ITEMCHANGINGW;
    change.hdr.hwndFrom = f.Tree->Handle();
    change.uChanged = TVIF_STATE;
    change.hItem = f.Child->ItemId();
    change.uStateOld = INDEXTOSTATEIMAGEMASK(1);
    change.uStateNew = INDEXTOSTATEIMAGEMASK(2);
    // A result of 1 refuses the change and 0 lets it through. The handler captures allow by
    // reference, so flipping it changes the next answer.
    EXPECT_EQ(f.Tree->Perform(CN_NOTIFY, 0, LParamOf(&change)), 1);
    allow = true;
    EXPECT_EQ(f.Tree->Perform(CN_NOTIFY, 0, LParamOf(&change)), 0);
    EXPECT_EQ(asked, 2);
    f.Tree->SetChecked(f.Child, true);
    EXPECT_EQ(asked, 2);
}

TEST(StyledTreeViewTest, RowsArePaintedInTheStylesColoursWithTheChosenSelection)
{
    TTreeForm f;
    f.Tree->SetSelectionStyle(scstColor);
    f.Tree->SetSelectionColor(clRed);
    f.Tree->SetDefaultDraw(true);
    f.Tree->SetHideSelection(false);
    ASSERT_TRUE(ShowActive(f.Form));
    // Child needs a visible row before its rectangle can be read and its selection painted.
    f.Root->Expand(false);
    f.Tree->SetSelected(f.Child);
    EXPECT_FALSE(f.Tree->OnAdvancedCustomDrawItem()); // the system draws

    TActiveTestStyle style;
    ASSERT_TRUE(f.Tree->OnAdvancedCustomDrawItem());
    auto bitmap = Canvas32(f.Tree->ClientWidth(), f.Tree->ClientHeight(), clFuchsia);
    // The device context in wParam sends the painting to the bitmap, whose fuchsia ground differs
    // from both colours tested below.
    SendMessageW(f.Tree->Handle(), WM_PAINT, WParamOf(bitmap->Canvas()->Handle()), 0);
    const TRect text = f.Child->DisplayRect(true);
    // The glyphs cover part of the red, so a third is enough: a 40 by 18 text box needs more than
    // 240 red pixels.
    EXPECT_GT(CountColor(bitmap.get(), text, clRed), text.Width() * text.Height() / 3);
    const TRect row = f.Other->DisplayRect(false);
    EXPECT_EQ(PixelAt(bitmap.get(), row.Right - 3, row.Top + 2), ColorToRGB(GetStyleSystemColor(clWindow, f.Tree)));
}

TEST(StyledTreeViewTest, ClicksOnACheckBoxCheckAndUncheckItsSubtreeAndAreReported)
{
    TTreeForm f;
    f.Tree->SetCheckBoxes(true);
    ASSERT_TRUE(ShowActive(f.Form));
    f.Root->Expand(true);
    std::vector<std::pair<TTreeNode*, bool>> reported;
    f.Tree->SetOnNodeCheckedChanged([&](TObject*, TTreeNode* node, bool checked) { reported.push_back({node, checked}); });
    const TRect text = f.Root->DisplayRect(true);
    const LPARAM onBox = MAKELPARAM(text.Left - 8, (text.Top + text.Bottom) / 2);
    // Both messages are queued before either is handled, so the release is already waiting if the
    // control looks for it during the press.
    PostMessageW(f.Tree->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, onBox);
    PostMessageW(f.Tree->Handle(), WM_LBUTTONUP, 0, onBox);
    ASSERT_TRUE(PumpUntil([&] { return !reported.empty(); }, 2000));
    EXPECT_EQ(reported, (std::vector<std::pair<TTreeNode*, bool>>{{f.Root, true}}));
    for (TTreeNode* node : {f.Child, f.Leaf})
        EXPECT_TRUE(f.Tree->GetChecked(node));

    // A second click unchecks them again.
    PostMessageW(f.Tree->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, onBox);
    PostMessageW(f.Tree->Handle(), WM_LBUTTONUP, 0, onBox);
    ASSERT_TRUE(PumpUntil([&] { return reported.size() == 2; }, 2000));
    EXPECT_EQ(reported.back(), std::make_pair(f.Root, false));
    for (TTreeNode* node : {f.Root, f.Child, f.Leaf})
        EXPECT_FALSE(f.Tree->GetChecked(node));
}

// The system indents top-level nodes only when they show lines or buttons: the check box is drawn
// in front of the text either way, not under it.
TEST(StyledTreeViewTest, ATopLevelCheckBoxStandsBeforeTheTextWithOrWithoutLinesAndButtons)
{
    TTreeForm f;
    f.Tree->SetCheckBoxes(true);
    f.Tree->SetHideSelection(true);
    ASSERT_TRUE(ShowActive(f.Form));
    for (const auto& [lines, buttons] : {std::pair{true, true}, {true, false}, {false, true}, {false, false}}) {
        SCOPED_TRACE(testing::Message() << "lines " << lines << ", buttons " << buttons);
        f.Tree->SetShowLines(lines);
        f.Tree->SetShowButtons(buttons);
        f.Tree->SetChecked(f.Other, true);
        auto picture = Painted(f.Tree);
        const TRect text = f.Other->DisplayRect(true);
        // Background sample from the far right of the same row, beyond the short text; pixels that
        // differ from it count as ink.
        const TColor back = PixelAt(picture.get(), f.Tree->ClientWidth() - 2, text.Top + 1);
        // The box's frame and mark are inked before the text (which the box may touch by a pixel or three).
        int inked = 0;
        for (int y = text.Top; y < text.Bottom; ++y)
            for (int x = 0; x < text.Left - 3; ++x)
                inked += PixelAt(picture.get(), x, y) != back;
        EXPECT_GT(inked, 10);
    }
}

// A handler run by a scroll message (here a replaced window procedure) frees the tree: its style
// hook touches nothing of it afterwards.
TEST(StyledTreeViewTest, ATreeFreedWhileItScrollsIsNotTouchedAgain)
{
    TActiveTestStyle style;
    for (const UINT scroll : {UINT(WM_HSCROLL), UINT(WM_VSCROLL)}) {
        SCOPED_TRACE(scroll);
        // Declared before the form, so it is destroyed after it and covers the form's teardown
        // too.
        TGuardHeap guard;
        TTreeForm f;
        TscTreeView* tree = f.Tree;
        tree->HandleNeeded();
        ASSERT_NE(tree->StyleHook(), nullptr);
        // A copy of the original procedure, needed because the replacement must still pass on
        // every message but the scroll, including those sent while the tree is being destroyed.
        const TWndMethod own = tree->WindowProc();
        // The procedure goes with the tree: it touches nothing of its own after the delete.
        tree->SetWindowProc([&tree, own, scroll](TMessage& message) {
            if (message.Msg == scroll)
                delete std::exchange(tree, nullptr);
            else
                own(message);
        });
        // SendMessageW returns after the handler has run, so a null tree here proves that the
        // delete took place inside the scroll message.
        SendMessageW(tree->Handle(), scroll, SB_LINEDOWN, 0);
        EXPECT_EQ(tree, nullptr);
    }
}
