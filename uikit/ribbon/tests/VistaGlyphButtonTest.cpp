// The quick-access toolbar's glyph buttons: which states draw a body, the held-down state, the
// glyphs' pixels, which mouse buttons click, and a button freed by its own handler.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "RurToolBar_Colors.h"
#include "RurToolBar_Platform.h"
#include "RurVistaGlyphButton.h"
#include "ToolBarTestSupport.h"

namespace {

// No face or border below uses this green, so a pixel that still has it was not painted by the
// button.
constexpr TColor Backdrop = 0x00FF00; // the bar's painting under the button
// Four different borders let a single edge pixel tell which state was drawn.
constexpr TColor NormalBorder = 0x0000C0, HotBorder = 0xC00000, DownBorder = 0x00C0C0, DisabledBorder = 0x808080;

// Gives each state its own colours. Within a state all four face colours are equal, so the face
// has no gradient.
void Colour(TGlowButtonAppearance* a)
{
    a->SetColor(0xF0F0F0);
    a->SetColorTo(0xF0F0F0);
    a->SetColorMirror(0xF0F0F0);
    a->SetColorMirrorTo(0xF0F0F0);
    a->SetBorderColor(NormalBorder);
    a->SetColorHot(0xE0E0FF);
    a->SetColorHotTo(0xE0E0FF);
    a->SetColorMirrorHot(0xE0E0FF);
    a->SetColorMirrorHotTo(0xE0E0FF);
    a->SetBorderColorHot(HotBorder);
    a->SetColorDown(0xFFE0E0);
    a->SetColorDownTo(0xFFE0E0);
    a->SetColorMirrorDown(0xFFE0E0);
    a->SetColorMirrorDownTo(0xFFE0E0);
    a->SetBorderColorDown(DownBorder);
    a->SetColorDisabled(0xD0D0D0);
    a->SetColorDisabledTo(0xD0D0D0);
    a->SetColorMirrorDisabled(0xD0D0D0);
    a->SetColorMirrorDisabledTo(0xD0D0D0);
    a->SetBorderColorDisabled(DisabledBorder);
    a->SetTextColor(clBlack);
}

// The button painted over the backdrop, as its parent would.
std::unique_ptr<TBitmap> Paint(TRurVistaButton* button)
{
    // The bitmap's device context travels in the message's WPARAM, so the button paints into the
    // bitmap and needs no window or parent. Whatever it leaves alone stays Backdrop, which is how
    // the tests recognise unpainted pixels.
    auto bitmap = Bitmap32(button->Width(), button->Height(), Backdrop);
    button->Perform(WM_PAINT, WParamOf(bitmap->Canvas()->Handle()));
    return bitmap;
}

// Whether the border colour shows on the top edge's middle.
bool HasBody(TBitmap* b, TColor border) { return PixelOf(b, b->Width() / 2, 0) == border; }

// The button has neither owner nor parent, so the smart pointer alone frees it. The pixel
// positions in the tests are worked out for its size of 14 x 23.
struct TVistaButtonTest : ::testing::Test {
    void SetUp() override
    {
        Button = std::make_unique<TRurVistaButton>(nullptr);
        Button->SetBounds(0, 0, 14, 23);
        Colour(Button->Appearance());
    }
    std::unique_ptr<TRurVistaButton> Button;
};

TEST_F(TVistaButtonTest, OnlyAButtonOutOfItsRestingStateDrawsABody)
{
    // Fixed before the buttons are made: a scale that changes after a button's creation makes its
    // first resting paint draw a body, which would fail the "normal" case.
    TScopedDPIScale scale(1.0f);
    struct Case {
        const char* State;
        std::function<void(TRurVistaButton*)> Make;
        bool Body;
        TColor Border;
    };
    const Case cases[] = {
        {"normal", [](TRurVistaButton*) {}, false, NormalBorder},
        {"hot", [](TRurVistaButton* b) { b->Perform(CM_MOUSEENTER); }, true, HotBorder},
        {"held down", [](TRurVistaButton* b) { b->SetDown(true); }, true, DownBorder},
        {"disabled", [](TRurVistaButton* b) { b->SetEnabled(false); }, true, DisabledBorder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.State);
        // A new button for each case, so that a hot or held state does not reach the next one.
        TRurVistaButton button(nullptr);
        button.SetBounds(0, 0, 14, 23);
        Colour(button.Appearance());
        // Without an arrow the resting button has nothing to paint, so the count below can demand
        // that all 14 x 23 pixels are still backdrop.
        button.SetScrollArrow(saNone);
        c.Make(&button);
        auto b = Paint(&button);
        EXPECT_EQ(HasBody(b.get(), c.Border), c.Body);
        if (!c.Body) {
            EXPECT_EQ(CountOther(b.get(), Rect(0, 0, 14, 23), Backdrop), 0) << "a resting button leaves the bar visible";
        }
        AddToContactSheet(String(u"vista ") + String(c.State, c.State + strlen(c.State)), b.get());
    }
}

TEST_F(TVistaButtonTest, AfterTheScaleChangedTheFirstRestingPaintDrawsTheBodyOnce)
{
    Button->SetScrollArrow(saNone);
    // The scale changes only now, after SetUp made the button; that order is what the test is
    // about.
    TScopedDPIScale scale(1.5f);
    // The same paint runs twice with nothing set in between, so it must be the first paint itself
    // that uses up the change of scale.
    EXPECT_TRUE(HasBody(Paint(Button.get()).get(), NormalBorder));
    EXPECT_FALSE(HasBody(Paint(Button.get()).get(), NormalBorder));
}

TEST_F(TVistaButtonTest, AHeldButtonKeepsItsPressedFaceWhileTheMouseComesAndGoes)
{
    TScopedDPIScale scale(1.0f);
    Button->SetScrollArrow(saNone);
    Button->SetDown(true);
    Button->Perform(CM_MOUSEENTER);
    // The button knows that the pointer is over it, yet the border is the down one and not
    // HotBorder: the held state outranks the hot one.
    EXPECT_TRUE(Button->MouseInControl());
    EXPECT_TRUE(HasBody(Paint(Button.get()).get(), DownBorder));
    Button->Perform(CM_MOUSELEAVE);
    EXPECT_TRUE(HasBody(Paint(Button.get()).get(), DownBorder));
    // The pointer has already left, so letting go leads straight back to the resting state, which
    // draws no border.
    Button->SetDown(false);
    EXPECT_FALSE(HasBody(Paint(Button.get()).get(), NormalBorder));
}

TEST_F(TVistaButtonTest, GlyphPixels)
{
    TScopedDPIScale scale(1.0f);
    // The single arrows are expected in a mix of black and the normal border colour, unlike the
    // double arrow and the customize glyph, which are pure black.
    const TColor ink = BlendColor(clBlack, NormalBorder, 50);
    // 14 x 23: centre (7, 11).
    struct Case {
        TScrollArrow Arrow;
        TArrowStyle Style;
        // Clear holds close neighbours of the inked points, so an arrow that is too thick or
        // shifted by a pixel fails as well.
        std::vector<TPoint> Inked, Clear;
    };
    // The left arrow has its tip at (6, 11) and opens by one pixel up and down per column. The
    // right arrow is its mirror image about x = 7, each x becoming 14 - x: the tip 6 turns into 8,
    // the back 8 into 6.
    const Case cases[] = {
        {saLeft, asSingle, {{6, 11}, {7, 10}, {7, 12}, {8, 9}, {8, 13}}, {{6, 10}, {7, 9}, {8, 8}, {9, 11}}},
        {saRight, asSingle, {{8, 11}, {7, 10}, {7, 12}, {6, 9}, {6, 13}}, {{8, 10}, {7, 9}, {6, 8}, {5, 11}}},
    };
    for (const Case& c : cases) {
        Button->SetScrollArrow(c.Arrow);
        Button->SetArrowStyle(c.Style);
        auto b = Paint(Button.get());
        for (TPoint p : c.Inked)
            EXPECT_EQ(PixelOf(b.get(), p.X, p.Y), ink) << p.X << "," << p.Y;
        for (TPoint p : c.Clear)
            EXPECT_EQ(PixelOf(b.get(), p.X, p.Y), Backdrop) << p.X << "," << p.Y;
    }
}

TEST_F(TVistaButtonTest, OverflowDoubleArrowIsTwoBlackTrianglesOffGlass)
{
    TScopedDPIScale scale(1.0f);
    Button->SetScrollArrow(saRight);
    Button->SetArrowStyle(asDouble);
    auto b = Paint(Button.get());
    AddToContactSheet(u"vista overflow", b.get());
    // R = (1, 6, 14, 23): e = 3, fx = Round(13 - 7) / 2 + 3 = 6, fy = Round((17 - 5) / 2 + 2.5) = 8.
    // The back columns are 5 high (fy - 2 .. fy + 2), the tips one pixel at fy.
    for (const int x : {4, 8}) {
        // For x = 4 the back column covers rows 6 to 10, so row 11 is the first clear one, and the
        // tip is (6, 8) with row 7 clear above it. The second triangle repeats this four columns
        // to the right. The rows depend on 8.5 rounding to the even 8: with 9 the back would start
        // at row 7 and the first check would fail.
        EXPECT_EQ(PixelOf(b.get(), x, 6), clBlack);
        EXPECT_EQ(PixelOf(b.get(), x, 10), clBlack);
        EXPECT_EQ(PixelOf(b.get(), x, 11), Backdrop);
        EXPECT_EQ(PixelOf(b.get(), x + 2, 8), clBlack);
        EXPECT_EQ(PixelOf(b.get(), x + 2, 7), Backdrop);
    }
}

TEST_F(TVistaButtonTest, CustomizeGlyphIsABarOverATriangle)
{
    TScopedDPIScale scale(1.0f);
    Button->SetScrollArrow(saBottom);
    Button->SetArrowStyle(asWithLine);
    auto b = Paint(Button.get());
    AddToContactSheet(u"vista customize", b.get());
    // R.Bottom = 19, R.Right = 14: the bar on y = 10 from x = 4 to 8, the triangle's top row on
    // y = 13, with a whitish highlight under the bar.
    EXPECT_EQ(PixelOf(b.get(), 6, 10), clBlack);
    // x = 6 is the middle of the bar, so one column passes through the bar, its highlight and the
    // triangle. The highlight is only required to differ from the backdrop, while row 8 above the
    // bar must be untouched.
    EXPECT_EQ(PixelOf(b.get(), 6, 13), clBlack);
    EXPECT_NE(PixelOf(b.get(), 6, 11), Backdrop);
    EXPECT_EQ(PixelOf(b.get(), 6, 8), Backdrop);
}

TEST(VistaButtonMouseTest, OnlyTheLeftButtonOfAnEnabledButtonClicks)
{
    TForm form(nullptr);
    form.SetBounds(100, 100, 200, 120);
    auto* button = new TRurVistaButton(&form);
    button->SetParent(&form);
    button->SetBounds(20, 20, 14, 23);
    int clicks = 0;
    button->SetOnClick(TNotifyEvent([&](TObject*) { ++clicks; }));
    ASSERT_TRUE(ShowActive(&form));
    // In the form's coordinates: the button's corner (20, 20) plus its centre (7, 11). The
    // messages go to the form, which has to pass them on to the button.
    const TPoint at{27, 31};
    struct Case {
        UINT Down, Up;
        WPARAM Keys;
        bool Enabled;
        int Clicks;
    };
    const Case cases[] = {
        {WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, true, 1},
        {WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, true, 0},
        {WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON, true, 0},
        {WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, false, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        button->SetEnabled(c.Enabled);
        MouseAt(&form, c.Down, at, c.Keys);
        // Checked between press and release, because the release clears the pressed state in every
        // case.
        EXPECT_EQ(button->MousePressed(), c.Down == WM_LBUTTONDOWN && c.Enabled);
        MouseAt(&form, c.Up, at);
        EXPECT_FALSE(button->MousePressed());
        EXPECT_EQ(clicks, c.Clicks) << c.Down << " enabled " << c.Enabled;
    }
}

// A handler of the press, the release or the pointer's leaving may free the button (the overflow
// button's press opens a window): the button touches nothing of itself afterwards.
TEST(VistaButtonLifetime, AHandlerThatFreesTheButtonEndsItsWork)
{
    TForm form(nullptr);
    form.HandleNeeded();
    TGuardHeap guard;
    TRurVistaButton* button = nullptr;
    // The exchange empties the variable before the delete, so a handler that ran twice would
    // delete a null pointer, which does nothing. The lambda refers to the variable, not to one
    // button, and so serves each case's new button.
    const TMouseEvent freeing([&](TObject*, TMouseButton, TShiftState, int, int) { delete std::exchange(button, nullptr); });
    const struct {
        const char* name;
        std::function<void()> arm;
        UINT message;
    } cases[] = {
        {"press", [&] { button->SetOnMouseDown(freeing); }, WM_LBUTTONDOWN},
        {"release", [&] { button->SetOnMouseUp(freeing); }, WM_LBUTTONUP},
        {"leave", [&] { button->SetOnMouseLeave(TNotifyEvent([&](TObject*) { delete std::exchange(button, nullptr); })); },
         CM_MOUSELEAVE},
    };
    for (const auto& c : cases) {
        button = new TRurVistaButton(&form);
        button->SetParent(&form);
        button->SetBounds(20, 20, 14, 23);
        // The pointer enters before the handler is armed, so the "leave" case takes it away from a
        // button that has it.
        button->Perform(CM_MOUSEENTER, 0, 0);
        c.arm();
        // Perform calls straight into the button, so the point is in its own coordinates. By the
        // time the handler returns, the object whose method is still running is gone. The release
        // case sends no press first: OnMouseUp has to run even so.
        button->Perform(c.message, c.message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(7, 11));
        // The null pointer proves that the handler ran; without it a case would pass without
        // having freed anything.
        EXPECT_EQ(button, nullptr) << c.name;
    }
}

} // namespace
