// The toolbar's control lists, the toolbar control base and its separator, the draw position, the
// styler link and the focus and visibility probes, on real windows.
#include <gtest/gtest.h>

#include "ExtCtrls.h"
#include "Forms.h"
#include "GuiTestSupport.h"
#include "RurToolBar_Button.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_ToolBar.h"
#include "StdCtrls.h"
#include "Streaming.h"
#include "SysUtils.h"
#include "ToolBarTestSupport.h"

namespace {

// A toolbar whose insertion of controls can be switched off, as when it moves controls itself.
class TRefusingToolBar : public TRurToolBar {
    TAVIN_CLASS(TRefusingToolBar, TRurToolBar)
public:
    using TRurToolBar::TRurToolBar;
    // The flag stays as set until the next call, so a test that turns it on also turns it off
    // again. While it is on, a control parented to this toolbar does not enter its control list.
    void Refuse(bool value) { FInternalControlUpdation = value; }
};

// The form owns both toolbars and the controls the tests create with it as owner, so the raw
// pointers stay valid as long as Form does and are never deleted through the fixture. Each test
// gets a new form and two empty toolbars.
class ToolBarControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(100, 100, 400, 200);
        First = new TRefusingToolBar(Form.get());
        First->SetParent(Form.get());
        UsePlainFace(First);
        // These tests place the controls themselves.
        First->SetAutoPositionControls(false);
        // The 300 by 30 size feeds expected values further down: the separator test derives its
        // 296 and 26 from it by taking off 4.
        First->SetBounds(0, 0, 300, 30);
        Second = new TRefusingToolBar(Form.get());
        Second->SetParent(Form.get());
        UsePlainFace(Second);
        Second->SetAutoPositionControls(false);
        Second->SetBounds(0, 60, 300, 30);
    }

    std::unique_ptr<TForm> Form;
    TRefusingToolBar* First = nullptr;
    TRefusingToolBar* Second = nullptr;
};

// Two different checks guard an index. One equal to the count is caught by this list with its own
// read or write message, while -1 raises the base list's EListError.
TEST(DbgListTest, CheckedAccess)
{
    TDbgList list;
    // The list stores bare addresses. These point at locals, so it must not try to free its items.
    int a = 1, b = 2;
    list.Add(&a);
    EXPECT_EQ(list.GetItemsEx(0), &a);
    try {
        list.GetItemsEx(1);
        FAIL() << "an index equal to the count must raise";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), u"Index out of bounds in list read access");
    }
    try {
        list.SetItemsEx(1, &b);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), u"Index out of bounds in list write access");
    }
    EXPECT_THROW(list.GetItemsEx(-1), EListError) << "a negative index fails the base list's own check";
    list.SetItemsEx(0, &b);
    // The copy starts with an entry of its own to show that AssignList replaces the contents: the
    // count stays 1 and the entry changes from &a to &b. Appending would give 2.
    TDbgList copy;
    copy.Add(&a);
    copy.AssignList(list);
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.GetItemsEx(0), &b);
}

TEST_F(ToolBarControlsTest, ControlsJoinInLayoutOrder)
{
    // Inserted by their Left; a control at Left 0 goes to the end.
    auto* right = new TRurToolBarButton(Form.get());
    // Left has to be set before SetParent, because the place in the list is chosen when the
    // control is inserted. The control at 200 joins first, the one at 20 then goes in front of it,
    // and the separator, still at 0, is put last.
    right->SetLeft(200);
    right->SetTop(1);
    right->SetParent(First);
    auto* left = new TRurToolBarButton(Form.get());
    left->SetLeft(20);
    left->SetTop(1);
    left->SetParent(First);
    auto* zero = new TRurToolBarSeparator(Form.get());
    zero->SetParent(First);
    ASSERT_EQ(First->ToolBarControlCount(), 3);
    EXPECT_EQ(First->ToolBarControls(0), left);
    EXPECT_EQ(First->ToolBarControls(1), right);
    EXPECT_EQ(First->ToolBarControls(2), zero);
    // Unlike TDbgList's checked access, this lookup answers an index outside 0 to count - 1 with
    // nullptr and does not raise.
    EXPECT_EQ(First->ToolBarControls(-1), nullptr);
    EXPECT_EQ(First->ToolBarControls(3), nullptr);
    EXPECT_EQ(left->RurToolBar(), First);
    EXPECT_EQ(zero->RurToolBar(), First);
    EXPECT_EQ(left->Index(), 0);
    EXPECT_EQ(First->RecentlyUsedControls().Count(), 3);

    // Freed elsewhere: it leaves the lists.
    delete right;
    // The deleted button takes itself out of both lists. Below, its old pointer serves only as a
    // value to search for, and the test reads nothing through it.
    EXPECT_EQ(First->ToolBarControlCount(), 2);
    EXPECT_EQ(First->RecentlyUsedControls().IndexOf(right), -1);
}

TEST_F(ToolBarControlsTest, MovingBetweenToolBars)
{
    auto* button = new TRurToolBarButton(Form.get());
    button->SetLeft(30);
    button->SetTop(1);
    // Linking a toolbar also parents the button to it and enters it in the toolbar's list, so no
    // separate SetParent call is needed.
    button->SetRurToolBar(First);
    ASSERT_EQ(button->Parent(), First);
    ASSERT_EQ(First->IndexOfToolBarControl(button), 0);

    // The same toolbar again changes nothing.
    button->SetRurToolBar(First);
    EXPECT_EQ(First->ToolBarControlCount(), 1);

    // A move takes the button off the old list as well as adding it to the new one; otherwise both
    // toolbars would claim the same control.
    button->SetRurToolBar(Second);
    EXPECT_EQ(button->Parent(), Second);
    EXPECT_EQ(First->ToolBarControlCount(), 0);
    EXPECT_EQ(Second->IndexOfToolBarControl(button), 0);

    // A null toolbar clears the parent, the link and the list entry together. The button itself
    // lives on, still owned by the form.
    button->SetRurToolBar(nullptr);
    EXPECT_EQ(button->Parent(), nullptr);
    EXPECT_EQ(button->RurToolBar(), nullptr);
    EXPECT_EQ(Second->ToolBarControlCount(), 0);
}

TEST_F(ToolBarControlsTest, ARefusingToolBarLeavesTheControlWhereItWas)
{
    // The toolbar does not take the control: the error comes after the control is back on its old
    // toolbar, listed and linked as before.
    auto* separator = new TRurToolBarSeparator(Form.get());
    separator->SetRurToolBar(First);
    // Only Second refuses, and only after the separator has joined First, so there is an earlier
    // state to return to when the move fails.
    Second->Refuse(true);
    try {
        separator->SetRurToolBar(Second);
        FAIL() << "a toolbar that does not take the control must raise";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), u"RurToolBar not set");
    }
    EXPECT_EQ(separator->Parent(), First);
    EXPECT_EQ(separator->RurToolBar(), First);
    EXPECT_EQ(First->IndexOfToolBarControl(separator), 0);
    EXPECT_EQ(Second->ToolBarControlCount(), 0);
    Second->Refuse(false);
}

TEST_F(ToolBarControlsTest, SeparatorSizeAndPaint)
{
    // The fixture turned this off; the first half of the test runs with the toolbar placing its
    // controls.
    First->SetAutoPositionControls(true);
    auto* separator = new TRurToolBarSeparator(Form.get());
    EXPECT_EQ(separator->Width(), 22) << "not sized before it has a toolbar";
    separator->SetLeft(40);
    separator->SetTop(1);
    separator->SetRurToolBar(First);
    EXPECT_EQ(separator->Width(), 10);
    EXPECT_EQ(separator->Height(), 26) << "the toolbar's height less 4";
    // The position decides which side follows the toolbar. At daTop the separator is 10 wide and
    // 30 - 4 = 26 high; at daLeft it is 10 high and 300 - 4 = 296 wide.
    separator->SetPosition(daLeft);
    EXPECT_EQ(separator->Height(), 10);
    EXPECT_EQ(separator->Width(), 296) << "the toolbar's width less 4";
    separator->SetPosition(daTop);

    auto* fixed = new TRurToolBarSeparator(Form.get());
    // With AutoSize off, neither joining the toolbar nor the change to daLeft may touch the 17 by
    // 9 given here.
    fixed->SetAutoSize(false);
    fixed->SetBounds(100, 1, 17, 9);
    fixed->SetRurToolBar(First);
    fixed->SetPosition(daLeft);
    EXPECT_EQ(fixed->Width(), 17);
    EXPECT_EQ(fixed->Height(), 9);
    fixed->SetPosition(daTop);

    // Etched: the line colour at the middle column from 3 below the top to 3 above the bottom, white
    // beside it one pixel right and down; a blank separator paints nothing.
    // Placed where the test puts them: a toolbar that lines its controls up hides a leading separator.
    First->SetAutoPositionControls(false);
    // The separator may have been hidden while the toolbar was placing its controls, so it is
    // shown again before its pixels are checked.
    separator->SetVisible(true);
    separator->SetBounds(40, 1, 10, 26);
    separator->SetLineColor(clRed);
    auto* blank = new TRurToolBarSeparator(Form.get());
    blank->SetBounds(150, 1, 10, 26);
    blank->SetRurToolBar(First);
    blank->SetSeparatorStyle(ssBlank);
    // A green face differs from both the red line and the white highlight, so each pixel read
    // below can come from one source only.
    First->CurrentToolBarStyler()->Color()->SetColor(clGreen);
    auto image = Snapshot(First);
    // The separator spans columns 40 to 49 and rows 1 to 26, so the line is in column 45. It runs
    // from row 1 + 3 = 4 to row 1 + 26 - 4 = 23; row 3 must still show the green face, and column
    // 46 the white highlight.
    const int x = 40 + 5;
    EXPECT_EQ(PixelOf(image.get(), x, 1 + 3), clRed);
    EXPECT_EQ(PixelOf(image.get(), x, 1 + 26 - 4), clRed);
    EXPECT_EQ(PixelOf(image.get(), x, 1 + 2), clGreen);
    EXPECT_EQ(PixelOf(image.get(), x + 1, 1 + 10), clWhite);
    // The rectangle is exactly the blank separator's bounds, 150 + 10 and 1 + 26, and must hold no
    // pixel that is not green.
    EXPECT_EQ(CountOther(image.get(), Rect(150, 1, 160, 27), clGreen), 0);

    TRurToolBarSeparator copy(nullptr);
    copy.Assign(separator);
    EXPECT_EQ(copy.LineColor(), clRed);
    // The style was never set on the source, so this is also the style a separator starts with.
    EXPECT_EQ(copy.SeparatorStyle(), ssOffice2003);
    AddToContactSheet(u"Separator", image.get());
}

TEST(ToolBarStreamingTest, ControlsReadFromAFormResourceJoinTheirToolBar)
{
    // Two orders in this text matter. The controls are not listed by their Left (60, 10, 120), and
    // Cut has Down before Style, so Down is read while the button is not yet a tasCheck one.
    const std::string text = "object Holder: TForm\n"
                             "  object Bar: TRurToolBar\n"
                             "    Width = 300\n"
                             "    Height = 30\n"
                             "    object Paste: TRurToolBarButton\n"
                             "      Left = 60\n"
                             "      Caption = 'Paste'\n"
                             "      ShowCaption = True\n"
                             "      GroupIndex = 2\n"
                             "      Appearance.ColorHot = clRed\n"
                             "    end\n"
                             "    object Cut: TRurToolBarButton\n"
                             "      Left = 10\n"
                             "      Down = True\n"
                             "      Style = tasCheck\n"
                             "    end\n"
                             "    object Gap: TRurToolBarSeparator\n"
                             "      Left = 120\n"
                             "      SeparatorStyle = ssBlank\n"
                             "    end\n"
                             "  end\n"
                             "end\n";
    TForm holder(nullptr);
    ReadComponentResource(TBytes(text.begin(), text.end()), &holder);
    auto* bar = dynamic_cast<TRurToolBar*>(holder.FindComponent(u"Bar"));
    auto* paste = dynamic_cast<TRurToolBarButton*>(holder.FindComponent(u"Paste"));
    auto* cut = dynamic_cast<TRurToolBarButton*>(holder.FindComponent(u"Cut"));
    auto* gap = dynamic_cast<TRurToolBarSeparator*>(holder.FindComponent(u"Gap"));
    ASSERT_TRUE(bar && paste && cut && gap);
    // Each control joined the toolbar while it was read.
    EXPECT_EQ(bar->ToolBarControlCount(), 3);
    // The list names the common base type because the buttons and the separator have different
    // types, which a braced list cannot deduce.
    for (TRurCustomToolBarControl* control : std::initializer_list<TRurCustomToolBarControl*>{paste, cut, gap}) {
        EXPECT_EQ(control->RurToolBar(), bar);
        EXPECT_GE(bar->IndexOfToolBarControl(control), 0);
    }
    EXPECT_EQ(paste->Caption(), u"Paste");
    EXPECT_TRUE(paste->ShowCaption());
    EXPECT_EQ(paste->GroupIndex(), 2);
    EXPECT_EQ(paste->Appearance()->ColorHot(), clRed);
    EXPECT_TRUE(cut->Down()) << "the Down read while loading is applied when loading ends";
    EXPECT_EQ(gap->SeparatorStyle(), ssBlank);
}

TEST(DrawPositionTest, NotificationAndAssign)
{
    TRurToolBarButtonDrawPosition position;
    int changes = 0;
    position.SetOnChange([&](TObject*) { ++changes; });
    // A new position already has TextX 0, so this write changes nothing.
    position.SetTextX(0);
    EXPECT_EQ(changes, 0) << "an unchanged value fires nothing";
    position.SetTextX(5);
    position.SetEnabled(true);
    position.SetImageY(3);
    // Three setters that each change a value give three notifications, one apiece.
    EXPECT_EQ(changes, 3);
    TRurToolBarButtonDrawPosition copy;
    int copyChanges = 0;
    // The handler is attached before Assign so that a notification from the copying would be
    // counted. The values arrive without one.
    copy.SetOnChange([&](TObject*) { ++copyChanges; });
    copy.Assign(&position);
    EXPECT_EQ(copyChanges, 0);
    EXPECT_TRUE(copy.Enabled());
    EXPECT_EQ(copy.TextX(), 5);
    EXPECT_EQ(copy.ImageY(), 3);
}

TEST_F(ToolBarControlsTest, StylerLink)
{
    // With no styler assigned, a toolbar draws with an internal one. CurrentToolBarStyler returns
    // it, while ToolBarStyler reports only an assigned styler and so gives nullptr.
    TCustomRurToolBarStyler* internal = First->CurrentToolBarStyler();
    ASSERT_NE(internal, nullptr);
    EXPECT_EQ(First->ToolBarStyler(), nullptr);

    auto* styler = new TCustomRurToolBarStyler(Form.get());
    First->SetToolBarStyler(styler);
    EXPECT_EQ(First->CurrentToolBarStyler(), styler);
    EXPECT_EQ(styler->ControlCount(), 1);

    // Writing nil while nil still links again; freeing the linked styler falls back.
    Second->SetToolBarStyler(nullptr);
    EXPECT_NE(Second->CurrentToolBarStyler(), nullptr);
    // The toolbar must drop its link when the styler dies, or it would keep a dangling pointer. It
    // returns to the same internal styler as before, not to a new one.
    delete styler;
    EXPECT_EQ(First->CurrentToolBarStyler(), internal);
    EXPECT_EQ(First->ToolBarStyler(), nullptr);

    // A change of the styler reaches its toolbars (one failing does not stop the others).
    auto* shared = new TCustomRurToolBarStyler(Form.get());
    First->SetToolBarStyler(shared);
    Second->SetToolBarStyler(shared);
    shared->BeginUpdate();
    shared->Color()->SetColor(clRed);
    shared->EndUpdate();
    // This is checked after EndUpdate, so closing the bracket does not deliver the held-back red
    // either. The toolbars take a colour again with the next change, the blue below.
    EXPECT_NE(Second->Color(), clRed) << "nothing is heard inside the update bracket";
    shared->Color()->SetColor(clBlue);
    EXPECT_EQ(First->Color(), clBlue);
    EXPECT_EQ(Second->Color(), clBlue);
    EXPECT_EQ(shared->ControlCount(), 2);
    First->SetParentStyler(true);
    EXPECT_EQ(First->CurrentToolBarStyler(), internal) << "ParentStyler links again and drops the assigned one";
}

TEST_F(ToolBarControlsTest, ShowingAndFocusProbes)
{
    auto* panel = new TPanel(Form.get());
    panel->SetParent(Form.get());
    panel->SetBounds(0, 100, 200, 60);
    auto* edit = new TEdit(Form.get());
    edit->SetParent(panel);
    // The form has to be on screen and active, since the probes ask about real window visibility
    // and focus.
    ASSERT_TRUE(ShowActive(Form.get()));
    EXPECT_TRUE(IsControlShowing(edit));
    panel->SetVisible(false);
    EXPECT_FALSE(IsControlShowing(edit)) << "a visible control inside a hidden parent";
    EXPECT_FALSE(IsControlShowing(nullptr));
    // The panel is shown again before SetFocus, because a control in a hidden parent cannot take
    // the focus.
    panel->SetVisible(true);

    edit->SetFocus();
    // The messages are pumped until the focus has arrived, so the probes below do not run too
    // early.
    ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == edit; }));
    EXPECT_TRUE(ContainsFocus(panel)) << "a child window has the focus";
    EXPECT_FALSE(ContainsFocus(edit)) << "the control itself holding the focus does not count";
    EXPECT_TRUE(ContainsFocus(Form.get()));
    // A disabled container reports no focus inside it, whatever its children hold. It is enabled
    // again so that the edit still counts as focusable in the list below.
    panel->SetEnabled(false);
    EXPECT_FALSE(ContainsFocus(panel));
    panel->SetEnabled(true);

    // The tab-order walk keeps what can take the focus, in order: a windowless control stays, a
    // hint window and a disabled edit go.
    auto* hint = new THintWindow(Form.get());
    auto* disabled = new TEdit(Form.get());
    disabled->SetParent(panel);
    disabled->SetEnabled(false);
    auto* button = new TRurToolBarButton(Form.get());
    TDbgList list;
    for (TControl* c : std::initializer_list<TControl*>{hint, edit, disabled, button})
        list.Add(c);
    // The list is filtered in place: four entries go in, and the two left keep their relative
    // order.
    RemoveUnfocusableControls(&list);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Item<TControl>(0), edit);
    EXPECT_EQ(list.Item<TControl>(1), button);
    // A null list is accepted and ignored.
    RemoveUnfocusableControls(nullptr);
}

} // namespace
