/*
 * Exercises a themed group box with a check box in its caption, from layout and painted pixels to
 * mouse input, auto-sizing, style colours and loading from form text. Most tests share a fixture
 * that shows a real form with one box on it, then change properties and read back rectangles,
 * pixels, child state or a click counter. Mouse tests send window messages to the box, so they go
 * through its own press, move and release handling. Several tests delete a box from inside one of
 * its event handlers and check that the call in progress still ends cleanly. The last two tests
 * need no shown window and build their own box.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "CaptureLosses.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "KitUnits.h"
#include "Messages.h"
#include "RurGroupBox.h"

using namespace RurGroupBox;

namespace {

// Integer division drops half pixels: a square from (8, 1) to (22, 15) gives (15, 8).
TPoint Centre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

// The class name has to match both the key given to SetFormTexts and the class written in the form
// text, because the resource test creates its form from that text.
class TGroupBoxForm : public TForm {
    TAVIN_CLASS(TGroupBoxForm, TForm)
public:
    using TForm::TForm;
};

// A shown form with a 200 x 120 group box whose caption check box is drawn from the bitmaps.
class GroupBoxTest : public ::testing::Test {
protected:
    GroupBoxTest()
    {
        FForm.SetBounds(40, 40, 320, 240);
        FForm.SetColor(clWhite);
        // The form is passed as owner and the fixture never deletes the box itself. A test that
        // frees it early also sets FBox to null.
        FBox = new TRurGroupBox(&FForm);
        FBox->SetParent(&FForm);
        FBox->SetBounds(10, 10, 200, 120);
        FBox->SetCaption(u"Options");
        // The layout and pixel tests count on the 14-pixel unthemed square, so theming is turned
        // off here for all of them.
        FBox->CheckBox()->SetThemed(false);
        FBox->SetOnCheckBoxClick([this](TObject*) { ++FCheckClicks; });
        FForm.Show();
        // Waits up to two seconds for the window handle, since the tests send mouse messages to
        // the box and draw it. The result is not checked, so a timeout shows up only in later
        // failures.
        PumpUntil([&] { return FBox->HandleAllocated(); }, 2000);
    }
    // The form owns the new check box but the group box is its parent, and it is the parent that
    // makes it one of the children the caption check acts on.
    TCheckBox* AddCheckBox(int top)
    {
        auto* check = new TCheckBox(&FForm);
        check->SetParent(FBox);
        check->SetBounds(12, top, 100, 20);
        return check;
    }
    // Builds a new image on each call, so a property changed just before is already in the pixel
    // read. Coordinates are the box's own: 0 to 199 across and 0 to 119 down at the fixture's
    // size.
    TColor At(int x, int y)
    {
        TOffscreenImage image(FBox);
        return TColor(image.Pixel(x, y));
    }
    // A press and a release on the box at client points.
    void Click(TPoint down, TPoint up)
    {
        PostMouse(FBox, WM_LBUTTONDOWN, down.X, down.Y, MK_LBUTTON);
        PostMouse(FBox, WM_MOUSEMOVE, up.X, up.Y, MK_LBUTTON);
        // The release passes no button flag, as Windows reports the left button as already up in
        // WM_LBUTTONUP.
        PostMouse(FBox, WM_LBUTTONUP, up.X, up.Y);
    }
    // Worked out afresh on each call, because the caption's rectangle moves and grows with its
    // text, position and check.
    TPoint CaptionCentre() { return Centre(FBox->CalcCaptionRects().Caption); }

    TForm FForm{nullptr};
    TRurGroupBox* FBox;
    int FCheckClicks = 0;
};

} // namespace

TEST_F(GroupBoxTest, CaptionPlacesAndCheckSquare)
{
    FBox->CheckBox()->SetVisible(true);
    const TGroupBoxCaptionRects left = FBox->CalcCaptionRects();
    // The text's size depends on the font, so width and height are measured once and the expected
    // places are built from them. They must stay the same when the check changes sides or the
    // caption moves.
    const int W = left.Caption.Width();
    const int H = left.Caption.Height();
    EXPECT_EQ(left.Caption.TopLeft(), TPoint(8, 0));
    // The unthemed square is 14 wide, 3 pixels before the text, vertically centred.
    EXPECT_EQ(left.Check, Rect(8, (H - 14) / 2, 22, (H - 14) / 2 + 14));
    // Caption left 8, plus 14 for the square, plus a gap of 3, is 25.
    EXPECT_EQ(left.Text.Left, 25);

    FBox->CheckBox()->SetPosition(RurGroupBox::cpRight);
    EXPECT_EQ(FBox->CalcCaptionRects().Check.Right, 8 + W);
    // With the check on the right, the square and gap come off the text's right end instead, 17
    // pixels in all.
    EXPECT_EQ(FBox->CalcCaptionRects().Text.Right, 8 + W - 14 - 3);

    const struct {
        TCaptionPosition Position;
        TPoint TopLeft;
    } places[] = {
        {cpTopRight, {200 - 8 - W, 0}},
        {cpTopCenter, {(200 - W) / 2, 0}},
        {cpBottomLeft, {8, 120 - H}},
        {cpBottomCenter, {(200 - W) / 2, 120 - H}},
    };
    for (const auto& place : places) {
        FBox->SetCaptionPosition(place.Position);
        EXPECT_EQ(FBox->CalcCaptionRects().Caption.TopLeft(), place.TopLeft) << int(place.Position);
    }
    // An odd difference puts the centred caption one pixel left of the middle.
    FBox->SetWidth(W + 11);
    // The box is 11 pixels wider than the caption, and 11 / 2 is 5 in integer division.
    EXPECT_EQ(FBox->CalcCaptionRects().Caption.Left, 5);
}

TEST_F(GroupBoxTest, CheckAloneAndNoCaptionArea)
{
    FBox->SetCaption(u"");
    // With neither text nor a visible check there is no caption area, yet the caption height is
    // still 2 and not 0. The border then takes the whole client rectangle instead of starting half
    // a caption down.
    EXPECT_FALSE(FBox->HasCaptionArea());
    EXPECT_EQ(FBox->CaptionHeight(), 2);
    EXPECT_EQ(FBox->BorderRect(), FBox->ClientRect());

    FBox->CheckBox()->SetVisible(true);
    const TGroupBoxCaptionRects rects = FBox->CalcCaptionRects();
    EXPECT_EQ(rects.Caption.Width(), 14); // no gap after the check
    EXPECT_EQ(rects.Caption.Height(), 16);
    // The frame's top line runs through the middle of the caption: half of 16 is 8.
    EXPECT_EQ(FBox->BorderRect().Top, 8);
}

TEST_F(GroupBoxTest, ChildrenAlignInsideFrameAndCaption)
{
    auto* child = new TPanel(&FForm);
    child->SetParent(FBox);
    child->SetAlign(alClient);
    // Read once before the loop, so the caption height must not depend on the border style or on
    // Ctl3D.
    const int c = FBox->CaptionHeight();
    const struct {
        RurGroupBox::TBorderStyle Border;
        bool Ctl3D;
        // Ctl3D doubles the width of a single or double frame. A box with no border still reserves
        // 1 pixel, so its children sit where they would with a flat single frame.
        int Width;
    } borders[] = {{RurGroupBox::bsNone, false, 1},
                   {RurGroupBox::bsSingle, false, 1},
                   {RurGroupBox::bsSingle, true, 2},
                   {RurGroupBox::bsDouble, false, 2},
                   {RurGroupBox::bsDouble, true, 4}};
    for (const auto& border : borders) {
        FBox->SetBorderStyle(border.Border);
        FBox->SetCtl3D(border.Ctl3D);
        const int b = border.Width;
        EXPECT_EQ(FBox->FrameWidth(), b);
        FBox->SetCaptionPosition(cpTopLeft);
        // The caption's side is inset by the caption height plus 1, the other three by the frame
        // width plus 1. For a 3-D double frame, b is 4 and the child spans 5 to 195 across and c +
        // 1 to 115 down.
        EXPECT_EQ(child->BoundsRect(), Rect(b + 1, c + 1, 200 - b - 1, 120 - b - 1)) << int(border.Border);
        FBox->SetCaptionPosition(cpBottomRight);
        // At the bottom the two insets swap: the top now uses the frame width and the bottom the
        // caption height. The next pass has to set cpTopLeft again because this position stays on
        // the box.
        EXPECT_EQ(child->BoundsRect(), Rect(b + 1, b + 1, 200 - b - 1, 120 - c - 1)) << int(border.Border);
    }
}

TEST_F(GroupBoxTest, FramePaintedAndBrokenBehindCaption)
{
    FBox->SetBorderColor(clRed);
    // An opaque white background gives every pixel that is not frame a known colour to compare
    // with.
    FBox->SetTransparent(false);
    FBox->SetColor(clWhite);
    const int frameTop = FBox->CaptionHeight() / 2;
    const TRect caption = FBox->CalcCaptionRects().Caption;
    // x = 150 is meant to lie to the right of the caption, where the top line is whole. The three
    // points after it sample the left, right and bottom edges, 199 and 119 being the last column
    // and row.
    EXPECT_EQ(At(150, frameTop), TColor(RGB(255, 0, 0)));
    EXPECT_EQ(At(0, 60), TColor(RGB(255, 0, 0)));
    EXPECT_EQ(At(199, 60), TColor(RGB(255, 0, 0)));
    EXPECT_EQ(At(100, 119), TColor(RGB(255, 0, 0)));
    EXPECT_NE(At(caption.Left + 1, frameTop), TColor(RGB(255, 0, 0))); // behind the caption's text

    FBox->SetBorderStyle(RurGroupBox::bsDouble);
    EXPECT_EQ(At(2, 60), TColor(RGB(255, 0, 0)));
    // A double frame leaves a gap between its lines: pixel 1 shows the white background while
    // pixel 2 is red.
    EXPECT_EQ(At(1, 60), TColor(RGB(255, 255, 255)));
    FBox->SetBorderStyle(RurGroupBox::bsNone);
    EXPECT_EQ(At(0, 60), TColor(RGB(255, 255, 255)));
}

TEST_F(GroupBoxTest, CheckGlyphFromTheBitmaps)
{
    FBox->CheckBox()->SetVisible(true);
    const TRect check = FBox->CalcCaptionRects().Check;
    const TPoint mark{check.Left + 6, check.Top + 7}; // on the tick's stroke
    // The same point is read before and after checking, so the change from white to dark can come
    // only from the tick. The square's top left corner then gives the outline's grey.
    EXPECT_EQ(At(mark.X, mark.Y), TColor(RGB(255, 255, 255)));
    FBox->CheckBox()->SetChecked(true);
    EXPECT_EQ(At(mark.X, mark.Y), TColor(RGB(32, 32, 32)));
    EXPECT_EQ(At(check.Left, check.Top), TColor(RGB(112, 112, 112)));
}

TEST_F(GroupBoxTest, ClicksOnTheCaptionWalkTheStates)
{
    FBox->CheckBox()->SetVisible(true);
    FBox->CheckBox()->SetAllowGrayed(true);
    auto* check = AddCheckBox(40);
    FBox->CheckBox()->SetAction(caCheckAll);
    // With AllowGrayed on, an unchecked box goes to grayed, then checked, then back to unchecked,
    // so the walk ends where it began.
    const TCheckBoxState walk[] = {cbGrayed, cbChecked, cbUnchecked};
    for (TCheckBoxState expected : walk) {
        Click(CaptionCentre(), CaptionCentre());
        EXPECT_EQ(FBox->CheckBox()->State(), expected);
        // In the grayed state the children are left as they are.
        EXPECT_EQ(check->Checked(), expected == cbChecked);
    }
    EXPECT_EQ(FCheckClicks, 3);

    // A release away from the caption takes the press back.
    Click(CaptionCentre(), TPoint(100, 80));
    // The point (100, 80) is inside the box but off the caption. The toggle belongs to the
    // release, so the state stays unchecked instead of moving on to grayed, and no click is
    // counted.
    EXPECT_EQ(FBox->CheckBox()->State(), cbUnchecked);
    EXPECT_EQ(FCheckClicks, 3);
}

// Checking the children clicks each of them; a child's handler may free the box with its check.
TEST_F(GroupBoxTest, AChildFreeingTheBoxWhenCheckedEndsTheCheck)
{
    TGuardHeap guard;
    FBox->CheckBox()->SetVisible(true);
    FBox->CheckBox()->SetAction(caCheckAll);
    auto* first = AddCheckBox(40);
    AddCheckBox(70);
    bool freed = false;
    // Held here, not in the handler the box frees with its children.
    const auto free = [&] {
        // FBox is cleared before the destructor runs, so the member never holds a dangling pointer
        // while the box is coming down.
        delete std::exchange(FBox, nullptr);
        freed = true;
    };
    first->SetOnClick([&free](TObject*) { free(); });
    const TPoint caption = CaptionCentre();
    Click(caption, caption);
    EXPECT_TRUE(PumpUntil([&] { return freed; }, 2000));
    // Children are clicked before the box raises its own event, and once the first child has freed
    // the box that event must not come. The counter lives in the fixture, so it can still be read.
    EXPECT_EQ(FCheckClicks, 0);
}

// The program's mouse handlers may free the box: a press, a move or a release on its caption then
// touches nothing of it.
TEST_F(GroupBoxTest, AMouseHandlerMayFreeTheBox)
{
    TPointerBack pointerBack;
    FBox->CheckBox()->SetVisible(true);
    // Measured on the fixture's box, which has the same bounds, text and visible check as the
    // boxes made below. It is then hidden, as those boxes take its place on the form.
    const TPoint caption = CaptionCentre();
    FBox->SetVisible(false);
    const struct {
        const char* Name;
        UINT Message;
        WPARAM Keys;
    } cases[] = {{"press", WM_LBUTTONDOWN, MK_LBUTTON}, {"move", WM_MOUSEMOVE, 0}, {"release", WM_LBUTTONUP, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TGuardHeap guard;
        auto* box = new TRurGroupBox(&FForm);
        box->SetParent(&FForm);
        box->SetBounds(10, 10, 200, 120);
        box->SetCaption(u"Options");
        box->CheckBox()->SetVisible(true);
        bool freed = false;
        const auto free = [&] {
            delete box;
            freed = true;
        };
        // All three handlers free the box, but each box is sent just one message, so only the
        // matching one should run. A second run would delete the box twice.
        box->SetOnMouseDown([&free](TObject*, TMouseButton, TShiftState, int, int) { free(); });
        box->SetOnMouseMove([&free](TObject*, TShiftState, int, int) { free(); });
        box->SetOnMouseUp([&free](TObject*, TMouseButton, TShiftState, int, int) { free(); });
        // Creates the window handle now, because the message needs a window to go to.
        box->HandleNeeded();
        PostMouse(box, c.Message, caption.X, caption.Y, c.Keys);
        EXPECT_TRUE(PumpUntil([&] { return freed; }, 2000));
        // A press may have left the mouse captured, and that must not carry over into the next
        // case.
        ReleaseCapture();
    }
}

// A press on the caption whose capture goes before the release ends there, whichever way the
// capture went: the box keeps no capture, its check shows up again, and a release later over the
// caption does not toggle it.
TEST_F(GroupBoxTest, APressOnTheCaptionEndsWhenItsCaptureGoes)
{
    TPointerBack pointerBack;
    FBox->CheckBox()->SetVisible(true);
    const TPoint caption = CaptionCentre();
    for (const TCaptureLoss& loss : CaptureLosses()) {
        SCOPED_TRACE(loss.Way);
        PressAndLoseCapture(loss, *FBox, [&] { PostMouse(FBox, WM_LBUTTONDOWN, caption.X, caption.Y, MK_LBUTTON); });
        EXPECT_NE(GetCapture(), FBox->Handle());
        // Sent without a button flag. The move must not bring the ended press back, even though
        // the pointer is over the caption.
        PostMouse(FBox, WM_MOUSEMOVE, caption.X, caption.Y);
        EXPECT_FALSE(FBox->CheckBox()->Down());
        PostMouse(FBox, WM_LBUTTONUP, caption.X, caption.Y);
        EXPECT_FALSE(FBox->CheckBox()->Checked());
        EXPECT_EQ(FCheckClicks, 0);
        // A failed EXPECT does not stop the loop, so state and counter are reset to keep one way
        // of losing the capture from affecting the next. The counter goes last, which also drops
        // any click the reset might count.
        FBox->CheckBox()->SetChecked(false);
        FCheckClicks = 0;
    }
}

TEST_F(GroupBoxTest, DisableActionKeepsTheUsersChoice)
{
    FBox->CheckBox()->SetVisible(true);
    auto* first = AddCheckBox(30);
    auto* second = AddCheckBox(60);
    // No action is set in this test, so the default one applies: checked enables the children and
    // unchecked disables them.
    FBox->CheckBox()->SetChecked(true);
    EXPECT_TRUE(first->Enabled() && second->Enabled());
    FBox->CheckBox()->SetChecked(false);
    EXPECT_FALSE(first->Enabled() || second->Enabled());

    // Disabling the box disables the children whatever the check says, without changing the check.
    // Enabling it again must restore them from the check, so with false they stay disabled.
    for (bool checked : {true, false}) {
        FBox->CheckBox()->SetChecked(checked);
        FBox->SetEnabled(false);
        EXPECT_EQ(FBox->CheckBox()->Checked(), checked);
        EXPECT_FALSE(first->Enabled() || second->Enabled());
        FBox->SetEnabled(true);
        EXPECT_EQ(FBox->CheckBox()->Checked(), checked);
        EXPECT_EQ(first->Enabled(), checked);
        EXPECT_EQ(second->Enabled(), checked);
    }
}

TEST_F(GroupBoxTest, CheckBoxHintAndAutoSize)
{
    FBox->CheckBox()->SetVisible(true);
    FBox->CheckBox()->SetHint(u"Turn the options on");
    FBox->SetHint(u"The box");
    THintInfo info;
    info.CursorPos = Centre(FBox->CalcCaptionRects().Check);
    info.HintStr = FBox->Hint();
    TCMHintShow::Perform(FBox, info);
    EXPECT_EQ(info.HintStr, u"Turn the options on");
    info.CursorPos = TPoint(100, 80);
    // The first call replaced the string with the check's hint, so the box's own hint is put back
    // before asking about a point off the check.
    info.HintStr = FBox->Hint();
    TCMHintShow::Perform(FBox, info);
    EXPECT_EQ(info.HintStr, u"The box");

    auto* check = AddCheckBox(30);
    check->SetBounds(0, 5, 150, 20); // above the caption and left of the frame: moved in
    FBox->SetAutoSize(gasBoth);
    EXPECT_EQ(check->Left(), 1);
    EXPECT_EQ(check->Top(), FBox->CaptionHeight());
    // The left inset is 1, the child is 150 wide and 2 pixels follow it, which makes 153. The
    // height adds up the same way from the caption height.
    EXPECT_EQ(FBox->Width(), 1 + 150 + 2);
    EXPECT_EQ(FBox->Height(), FBox->CaptionHeight() + 20 + 2);
}

// Sizing itself reaches the box's resize handler. A handler that raises leaves the box sizing
// itself later as before; one that frees the box leaves nothing of it touched.
TEST_F(GroupBoxTest, AResizeHandlerOfAutoSizeMayRaiseOrFreeTheBox)
{
    auto* check = AddCheckBox(30);
    bool raise = true;
    FBox->SetOnResize([&raise](TObject*) {
        // Only the first call throws, as the exchange clears the flag before the exception leaves.
        // Later resizes pass quietly.
        if (std::exchange(raise, false))
            throw Exception(u"refused");
    });
    EXPECT_THROW(FBox->SetAutoSize(gasHorizontal), Exception);
    check->SetWidth(120);
    // Widening the child must trigger sizing again even though the first attempt ended in an
    // exception. With the child still at 12 the width comes to 134.
    EXPECT_EQ(FBox->Width(), check->Left() + 120 + 2);

    TGuardHeap guard;
    auto* box = new TRurGroupBox(&FForm);
    box->SetParent(&FForm);
    box->SetBounds(10, 10, 200, 120);
    auto* child = new TCheckBox(box);
    child->SetParent(box);
    child->SetBounds(12, 30, 100, 20);
    // Runs while SetAutoSize is still on the stack, so that method may not touch the box's members
    // once the handler returns. The null pointer checked at the end proves that the handler did
    // run.
    box->SetOnResize([&box](TObject*) { delete std::exchange(box, nullptr); });
    box->SetAutoSize(gasBoth);
    EXPECT_EQ(box, nullptr);
}

// The caption font is drawn scaled to the monitor: points given to it, or its default, come out as
// large as the same points of the box's own font, on a screen at any resolution.
TEST_F(GroupBoxTest, TheCaptionFontsPointsAreTheBoxFontsPoints)
{
    for (const int points : {8, 14}) {
        SCOPED_TRACE(points);
        FBox->Font()->SetSize(points);
        // Turned off again on each pass, so that the first height is measured with the box's own
        // font. The second uses the caption font at the same points, and the two may differ by up
        // to 2 pixels.
        FBox->SetUseCaptionFont(false);
        const int plain = FBox->CalcCaptionRects().Text.Height();
        FBox->CaptionFont()->SetSize(points);
        FBox->SetUseCaptionFont(true);
        EXPECT_NEAR(FBox->CalcCaptionRects().Text.Height(), plain, 2);
    }
}

TEST(GroupBoxLooks, FontAndBorderColours)
{
    const struct {
        TRujStyle Style;
        TColor Font;
        TColor Border;
    } looks[] = {
        {tsOffice2013White, clWindowText, 0xD4D4D4}, {tsOffice2013Gray, clWindowText, 0xABABAB},
        {tsWindows10, 0x000000, 0xE4E3E2},           {tsOffice2016Black, 0xDADADA, 0x999999},
        {tsOffice2019Gray, 0xFFFFFF, 0x999999},      {tsOffice2019White, 0x3B3B3B, 0xC4C6C8},
        {tsOffice2007Luna, clWindowText, clSilver},
    };
    // Has neither owner nor parent, so the style colours have to be available without a window.
    TRurGroupBox box(nullptr);
    box.Font()->SetColor(clRed);
    box.SetComponentStyle(tsCustom);
    // The custom style leaves a font colour set by the program alone, while each named style below
    // overwrites it and the colours of the style before.
    EXPECT_EQ(box.Font()->Color(), clRed);
    for (const auto& look : looks) {
        box.SetComponentStyle(look.Style);
        EXPECT_EQ(box.Font()->Color(), look.Font) << int(look.Style);
        // Colour values hold blue in the high byte and red in the low one: 0xE4E3E2 is red 0xE2,
        // green 0xE3 and blue 0xE4.
        EXPECT_EQ(box.BorderColor(), look.Border) << int(look.Style);
    }
}

TEST(GroupBoxResource, ReadThroughDottedPaths)
{
    // The text must be registered before CreateForm asks for it. Names such as CheckBox.Visible
    // reach through the box into its check box object, which has no object block of its own.
    SetFormTexts({{u"TGroupBoxForm", R"(object GroupBoxForm: TGroupBoxForm
  ClientWidth = 300
  ClientHeight = 200
  object Box: TRurGroupBox
    Left = 8
    Top = 8
    Width = 200
    Height = 100
    Caption = 'Proxy'
    BorderStyle = bsDouble
    Ctl3D = True
    CaptionPosition = cpBottomCenter
    CheckBox.Visible = True
    CheckBox.Action = caCheckAll
    CheckBox.State = cbChecked
    RoundEdges = True
    Version = '1.3.0.3'
  end
end
)"}});
    std::unique_ptr<TGroupBoxForm> form(CreateForm<TGroupBoxForm>(nullptr));
    auto* box = dynamic_cast<TRurGroupBox*>(form->FindComponent(u"Box"));
    // Stops the test here if the box is not found or has another type, because every line below
    // dereferences it.
    ASSERT_TRUE(box);
    EXPECT_EQ(box->BorderStyle(), RurGroupBox::bsDouble);
    EXPECT_EQ(box->FrameWidth(), 4); // the double frame's 3-D lines
    EXPECT_EQ(box->CaptionPosition(), cpBottomCenter);
    EXPECT_TRUE(box->CheckBox()->Visible());
    EXPECT_EQ(box->CheckBox()->Action(), caCheckAll);
    EXPECT_TRUE(box->CheckBox()->Checked());
    EXPECT_TRUE(box->RoundEdges());
    EXPECT_EQ(box->Version(), u"1.3.0.3");
}
