// The scroll range of a row that may not fit and the arrow buttons at its ends: the range's
// setter rules, which presses click and repeat, the button's faces, and a button freed by its own
// handler.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "RurRibbonPageScrollButton.h"
#include "RurTabScroller.h"
#include "ToolBarTestSupport.h"

namespace {

TEST(TabScrollerTest, SettersKeepMinAtMostMaxAndLeaveThePositionToTheOwner)
{
    TATBTabScroller s;
    EXPECT_FALSE(s.Visible());
    s.SetMin(5); // above Max 0: not taken
    EXPECT_EQ(s.Min(), 0);
    s.SetMax(-1); // below Min 0: not taken
    EXPECT_EQ(s.Max(), 0);
    s.SetPosition(-3); // unclamped
    EXPECT_EQ(s.Position(), -3);
    EXPECT_FALSE(s.CanGoBack());
    EXPECT_TRUE(s.CanGoForward());

    s.SetMax(4);
    s.SetMin(2);
    EXPECT_EQ(s.Min(), 2);
    s.SetMax(1); // now below Min
    EXPECT_EQ(s.Max(), 4);
    s.SetPosition(4);
    EXPECT_TRUE(s.CanGoBack());
    EXPECT_FALSE(s.CanGoForward());
    s.SetVisible(true);
    s.Reset();
    EXPECT_EQ(s.Min() + s.Max() + s.Position(), 0);
    EXPECT_FALSE(s.Visible());
}

constexpr TColor Backdrop = 0x00FF00;
constexpr TColor NormalFace = 0xF0F0F0, NormalBorder = 0x0000C0, DisabledFace = 0xD0D0D0,
                 DisabledBorder = 0x808080;

void Colour(TGlowButtonAppearance* a)
{
    for (auto set : {&TGlowButtonAppearance::SetColor, &TGlowButtonAppearance::SetColorTo,
                     &TGlowButtonAppearance::SetColorMirror, &TGlowButtonAppearance::SetColorMirrorTo})
        (a->*set)(NormalFace);
    a->SetBorderColor(NormalBorder);
    for (auto set : {&TGlowButtonAppearance::SetColorDisabled, &TGlowButtonAppearance::SetColorDisabledTo,
                     &TGlowButtonAppearance::SetColorMirrorDisabled, &TGlowButtonAppearance::SetColorMirrorDisabledTo})
        (a->*set)(DisabledFace);
    a->SetBorderColorDisabled(DisabledBorder);
}

struct TScrollButtonTest : ::testing::Test {
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(100, 100, 200, 120);
        Form->SetColor(Backdrop);
        Button = new TRurPageScrollButton(Form.get());
        Button->SetParent(Form.get());
        Button->SetBounds(20, 20, 12, 21);
        Colour(Button->Appearance());
        Button->SetOnClick(TNotifyEvent([this](TObject*) { ++Clicks; }));
    }
    std::unique_ptr<TBitmap> Face() { return Snapshot(Button); }
    std::unique_ptr<TForm> Form;
    TRurPageScrollButton* Button = nullptr;
    int Clicks = 0;
};

TEST_F(TScrollButtonTest, APressClicksOnReleaseAndRepeatsWhileHeldLeftButtonOnly)
{
    ASSERT_TRUE(ShowActive(Form.get()));
    const TPoint at{6, 10};
    struct Case {
        UINT Down, Up;
        WPARAM Keys;
        bool Enabled;
        int Clicks;
    };
    const Case cases[] = {
        {WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, true, 1},
        {WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, true, 0},
        {WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, false, 0},
    };
    for (const Case& c : cases) {
        Clicks = 0;
        Button->SetEnabled(c.Enabled);
        MouseAt(Button, c.Down, at, c.Keys);
        EXPECT_EQ(Clicks, 0) << "a press alone does not click";
        MouseAt(Button, c.Up, at);
        EXPECT_FALSE(Button->MousePressed());
        EXPECT_EQ(Clicks, c.Clicks) << c.Down << " enabled " << c.Enabled;
    }

    // Held: nothing before 400 ms, then a click every 100 ms, and a last one on release.
    Button->SetEnabled(true);
    Clicks = 0;
    MouseAt(Button, WM_LBUTTONDOWN, at, MK_LBUTTON);
    PumpFor(250);
    EXPECT_EQ(Clicks, 0);
    EXPECT_TRUE(PumpUntil([&] { return Clicks >= 3; }, 2000));
    MouseAt(Button, WM_LBUTTONUP, at);
    const int afterRelease = Clicks;
    PumpFor(300);
    EXPECT_EQ(Clicks, afterRelease) << "the repeat stops with the release";

    // Without auto-repeat holding gives the one click on release.
    Button->SetRepeatClick(false);
    Clicks = 0;
    MouseAt(Button, WM_LBUTTONDOWN, at, MK_LBUTTON);
    PumpFor(600);
    MouseAt(Button, WM_LBUTTONUP, at);
    EXPECT_EQ(Clicks, 1);
}

// A press whose capture goes elsewhere (another window takes it, a system loop starts) ends there:
// the button comes up and repeats no more.
TEST_F(TScrollButtonTest, APressWhoseCaptureIsLostComesUp)
{
    ASSERT_TRUE(ShowActive(Form.get()));
    MouseAt(Button, WM_LBUTTONDOWN, Point(6, 10), MK_LBUTTON);
    ASSERT_TRUE(Button->MousePressed());
    SetCapture(Form->Handle());
    ReleaseCapture();
    EXPECT_FALSE(Button->MousePressed()) << "painted up again";
    PumpFor(600);
    EXPECT_EQ(Clicks, 0);
}

// A box that the button's own press handler brings up takes the press's capture: the press ends
// before it begins, and the button neither shows pressed nor repeats, nor clicks on the release
// that follows. Nor does a release whose press began elsewhere.
TEST_F(TScrollButtonTest, ABoxFromThePressHandlerEndsThePress)
{
    ASSERT_TRUE(ShowActive(Form.get()));
    MouseAt(Button, WM_LBUTTONUP, Point(6, 10));
    EXPECT_EQ(Clicks, 0) << "a release without its press";
    Button->SetOnMouseDown(TMouseEvent([this](TObject*, TMouseButton, TShiftState, int, int) {
        TMessageBoxAnswerer answerer;
        MessageBoxW(Form->Handle(), L"Up", L"Box", MB_OK);
    }));
    MouseAt(Button, WM_LBUTTONDOWN, Point(6, 10), MK_LBUTTON);
    EXPECT_FALSE(Button->MousePressed());
    PumpFor(600);
    MouseAt(Button, WM_LBUTTONUP, Point(6, 10));
    EXPECT_EQ(Clicks, 0);
}

TEST_F(TScrollButtonTest, FacesAndArrows)
{
    // The arrow is sized by the unit's resolution, which an earlier ribbon of the program may have
    // fixed at the screen's: the faces are read at 96 whatever came before.
    TScopedUnitDPI unitDPI(96);
    ASSERT_TRUE(ShowActive(Form.get()));
    // The pointer away: the faces at rest.
    SetCursorPos(0, 0);
    Button->Perform(CM_MOUSELEAVE);
    // At 96 DPI the arrow is three columns of 5, 3 and 1 pixels around the centre (6, 10).
    const int cx = 6, cy = 10;
    struct Case {
        const char* Name;
        TScrollArrow Arrow;
        bool Enabled;
        TColor Face, Border;
        TPoint Tip, Back;
    };
    const Case cases[] = {
        {"left", saLeft, true, NormalFace, NormalBorder, {cx - 1, cy}, {cx + 1, cy - 2}},
        {"right", saRight, true, NormalFace, NormalBorder, {cx + 1, cy}, {cx - 1, cy - 2}},
        {"disabled", saLeft, false, DisabledFace, DisabledBorder, {cx - 1, cy}, {cx + 1, cy - 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Button->SetEnabled(c.Enabled);
        Button->SetScrollArrow(c.Arrow);
        auto face = Face();
        EXPECT_EQ(PixelOf(face.get(), cx, 2), c.Border == NormalBorder ? NormalFace : DisabledFace);
        EXPECT_EQ(PixelOf(face.get(), cx, 0), c.Border);
        EXPECT_TRUE(IsDark(PixelOf(face.get(), c.Tip.X, c.Tip.Y)));
        EXPECT_TRUE(IsDark(PixelOf(face.get(), c.Back.X, c.Back.Y)));
        EXPECT_FALSE(IsDark(PixelOf(face.get(), c.Tip.X, c.Tip.Y - 1))) << "the tip is one pixel";
        EXPECT_FALSE(IsDark(PixelOf(face.get(), c.Back.X, c.Back.Y - 1))) << "the back is five pixels";
    }
    // No arrow for the other kinds.
    Button->SetEnabled(true);
    Button->SetScrollArrow(saTop);
    auto none = Face();
    EXPECT_EQ(CountOther(none.get(), Rect(2, 4, 10, 17), NormalFace), 0);

    // A transparent button at rest lets the form's colour through; hot, it draws its body.
    Button->SetTransparent(true);
    auto rest = Face();
    EXPECT_EQ(PixelOf(rest.get(), cx, 2), Backdrop);
    Button->Perform(CM_MOUSEENTER);
    auto hot = Face();
    EXPECT_NE(PixelOf(hot.get(), cx, 2), Backdrop);
}

// An appearance without mirror colours, as the flat looks give, paints the lower half in the
// upper colour, not in white.
TEST_F(TScrollButtonTest, AFaceWithoutMirrorColoursIsOneColour)
{
    ASSERT_TRUE(ShowActive(Form.get()));
    SetCursorPos(0, 0);
    Button->Perform(CM_MOUSELEAVE);
    constexpr TColor dark = 0x363636;
    TGlowButtonAppearance* a = Button->Appearance();
    a->SetColor(dark);
    for (auto set : {&TGlowButtonAppearance::SetColorTo, &TGlowButtonAppearance::SetColorMirror,
                     &TGlowButtonAppearance::SetColorMirrorTo})
        (a->*set)(clNone);
    auto face = Face();
    EXPECT_EQ(PixelOf(face.get(), 3, 4), dark);
    EXPECT_EQ(PixelOf(face.get(), 3, 16), dark);
}

// A handler of the press or the release, or the click a release makes, may free the button: the
// button touches nothing of itself afterwards.
TEST(ScrollButtonLifetime, AHandlerThatFreesTheButtonEndsItsWork)
{
    TForm form(nullptr);
    form.HandleNeeded();
    TGuardHeap guard;
    TRurPageScrollButton* button = nullptr;
    const auto freeButton = [&] { delete std::exchange(button, nullptr); };
    const TMouseEvent freeing([&](TObject*, TMouseButton, TShiftState, int, int) { freeButton(); });
    const struct {
        const char* name;
        std::function<void()> arm;
        UINT message;
    } cases[] = {
        {"press", [&] { button->SetOnMouseDown(freeing); }, WM_LBUTTONDOWN},
        {"release", [&] { button->SetOnMouseUp(freeing); }, WM_LBUTTONUP},
        {"click", [&] { button->SetOnClick(TNotifyEvent([&](TObject*) { freeButton(); })); }, WM_LBUTTONUP},
    };
    for (const auto& c : cases) {
        button = new TRurPageScrollButton(&form);
        button->SetParent(&form);
        button->SetBounds(10, 10, 12, 20);
        c.arm();
        // A release clicks only the press begun on the button.
        if (c.message == WM_LBUTTONUP)
            SendMessageW(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 10));
        SendMessageW(button->Handle(), c.message, c.message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(5, 10));
        EXPECT_EQ(button, nullptr) << c.name;
    }
}

} // namespace
