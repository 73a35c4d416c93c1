// The kit's scroll box: its background layers and the kept one its children copy, redraw locks
// (also when reached through the framework's class), wheel scrolling, bringing a child into view
// (also by the focus), the collections' free notification and its style hook.
#include <gtest/gtest.h>

#include "ExtCtrls.h"
#include "Forms.h"
#include "GuiTestSupport.h"
#include "KitTestSupport.h"
#include "TestStyle.h"
#include "scControls.h"
#include "scMemo.h"
#include "scScrollBox.h"

namespace {

// The three colours, drawn as images with transparent parts (not solid).
class TSeeThroughImages : public TColourImages {
public:
    using TColourImages::TColourImages;
    bool IsSolidDrawing(int) const override { return false; }
    void Draw(TCanvas* canvas, const TRect& rect, int index, double scale) override
    {
        // Only the left half: the background shows beside it.
        TColourImages::Draw(canvas, TRect(rect.Left, rect.Top, rect.Left + rect.Width() / 2, rect.Bottom), index, scale);
    }
};

// Counts the erasures and the redraw switches of the box's window.
class TCountingScrollBox : public TscScrollBox {
    TAVIN_CLASS(TCountingScrollBox, TscScrollBox)
public:
    using TscScrollBox::TscScrollBox;
    int Erasures = 0;
    int RedrawSwitches = 0;
    void WndProc(TMessage& message) override
    {
        if (message.Msg == WM_ERASEBKGND)
            ++Erasures;
        if (message.Msg == WM_SETREDRAW)
            ++RedrawSwitches;
        TscScrollBox::WndProc(message);
    }
};

// A kit control whose captured background can be read.
class TCapturingControl : public TscCustomControl {
    TAVIN_CLASS(TCapturingControl, TscCustomControl)
public:
    using TscCustomControl::TscCustomControl;
    TBitmap* Captured() const { return ParentBGBuffer.get(); }
};

// The pixels of picture, sampled every few pixels, that differ from kept at the offset.
int Differences(TBitmap* picture, TBitmap* kept, TPoint offset)
{
    int count = 0;
    for (int y = 0; y < picture->Height(); y += 3)
        for (int x = 0; x < picture->Width(); x += 3)
            count += PixelAt(picture, x, y) != PixelAt(kept, offset.X + x, offset.Y + y);
    return count;
}

class ScrollBoxTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Form = new TForm(Application);
        Form->SetBounds(60, 60, 420, 340);
        ASSERT_TRUE(ShowActive(Form));
    }
    static void TearDownTestSuite()
    {
        delete Form;
        Form = nullptr;
    }

    void SetUp() override
    {
        Box = new TCountingScrollBox(Form);
        Box->SetBounds(10, 10, 200, 150);
        Box->SetBorderStyle(bsNone);
        Box->SetBackgroundStyle(scsbsPanel);
        Box->SetColor(clYellow);
        Box->SetParent(Form);
    }
    void TearDown() override { delete Box; }

    // The box's background as it erases it.
    std::unique_ptr<TBitmap> Erased()
    {
        auto bitmap = Canvas32(Box->ClientWidth(), Box->ClientHeight(), clFuchsia);
        SendMessageW(Box->Handle(), WM_ERASEBKGND, WParamOf(bitmap->Canvas()->Handle()), 0);
        return bitmap;
    }

    // A child farChild to the right and below, so that both bars show.
    TPanel* AddFarChild(int left = 500, int top = 400)
    {
        auto* child = new TPanel(Box);
        child->SetBounds(left, top, 40, 30);
        child->SetParent(Box);
        return child;
    }

    static TForm* Form;
    TCountingScrollBox* Box = nullptr;
};

TForm* ScrollBoxTest::Form = nullptr;

} // namespace

TEST_F(ScrollBoxTest, BackgroundLayersAndWhenTheWallpaperIsDrawn)
{
    TColourImages solid(nullptr);
    TSeeThroughImages seeThrough(nullptr);
    const struct {
        const char* Name;
        TscCustomImageCollection* Wallpapers;
        int Index;
        bool FullUpdate;
        bool AutoScroll;
        TColor Left, Right;
    } cases[] = {
        {"no wallpaper", nullptr, 0, true, true, clYellow, clYellow},
        {"index -1", &solid, -1, true, true, clYellow, clYellow},
        {"index the collection lacks", &solid, 7, true, true, clYellow, clYellow},
        {"solid wallpaper", &solid, 2, true, true, clBlue, clBlue},
        {"see-through wallpaper over the panel colour", &seeThrough, 0, true, true, clRed, clYellow},
        // Drawn straight: only the background, no wallpaper.
        {"see-through wallpaper, no buffer", &seeThrough, 0, false, false, clYellow, clYellow},
        {"solid wallpaper even without a buffer", &solid, 1, false, false, clLime, clLime},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Box->SetWallpapers(c.Wallpapers);
        Box->SetWallpaperIndex(c.Index);
        Box->SetFullUpdate(c.FullUpdate);
        Box->SetAutoScroll(c.AutoScroll);
        auto bitmap = Erased();
        EXPECT_EQ(PixelAt(bitmap.get(), 10, 10), c.Left);
        EXPECT_EQ(PixelAt(bitmap.get(), Box->ClientWidth() - 10, 10), c.Right);
    }
    Box->SetWallpapers(nullptr);

    // The background image under the wallpaper; the buffer kept with StorePaintBuffer.
    Box->SetCustomImages(&solid);
    Box->SetCustomBackgroundImageIndex(0);
    Box->SetWallpapers(&seeThrough);
    Box->SetWallpaperIndex(1);
    Box->SetStorePaintBuffer(true);
    auto bitmap = Erased();
    EXPECT_EQ(PixelAt(bitmap.get(), 10, 10), clLime);
    EXPECT_EQ(PixelAt(bitmap.get(), Box->ClientWidth() - 10, 10), clRed);
    ASSERT_NE(Box->PaintBuffer(), nullptr);
    EXPECT_EQ(Box->PaintBuffer()->Width(), Box->ClientWidth());
    Box->SetWallpapers(nullptr);
    Box->SetCustomImages(nullptr);
}

TEST_F(ScrollBoxTest, AppearanceSettersRedrawOnlyOnChangeAndForgetFreedCollections)
{
    auto* images = new TColourImages(Form);
    Box->SetWallpapers(images);
    PumpFor(20);
    const int before = Box->Erasures;
    Box->SetWallpapers(images);
    Box->SetWallpaperIndex(-1);
    Box->SetBackgroundStyle(scsbsPanel);
    EXPECT_EQ(Box->Erasures, before);
    Box->SetWallpaperIndex(0);
    EXPECT_GT(Box->Erasures, before);

    // A collection owned elsewhere and freed: the box lets go of it.
    delete images;
    EXPECT_EQ(Box->Wallpapers(), nullptr);
    auto* other = new TColourImages(Form);
    Box->SetCustomImages(other);
    auto* replacement = new TColourImages(Form);
    Box->SetCustomImages(replacement);
    delete other; // no longer the box's: nothing changes
    EXPECT_EQ(Box->CustomImages(), replacement);
    delete replacement;
    EXPECT_EQ(Box->CustomImages(), nullptr);
}

TEST_F(ScrollBoxTest, WheelScrollsOneIncrementOnTheBarTheShiftKeyChooses)
{
    Box->SetMouseWheelSupport(true);
    AddFarChild();
    ASSERT_TRUE(Box->HorzScrollBar()->IsScrollBarVisible());
    ASSERT_TRUE(Box->VertScrollBar()->IsScrollBarVisible());
    const int step = Box->VertScrollBar()->Increment();
    const auto wheel = [&](WORD keys, short delta) {
        SendMessageW(Box->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(keys, static_cast<WORD>(delta)), 0);
    };
    wheel(0, -WHEEL_DELTA * 3); // one increment whatever the delta
    EXPECT_EQ(Box->VertScrollBar()->Position(), step);
    EXPECT_EQ(Box->HorzScrollBar()->Position(), 0);
    wheel(MK_SHIFT, -WHEEL_DELTA);
    EXPECT_EQ(Box->HorzScrollBar()->Position(), Box->HorzScrollBar()->Increment());
    wheel(MK_SHIFT, WHEEL_DELTA);
    EXPECT_EQ(Box->HorzScrollBar()->Position(), 0);
    wheel(MK_SHIFT | MK_CONTROL, -WHEEL_DELTA); // not exactly Shift: the vertical bar
    EXPECT_EQ(Box->VertScrollBar()->Position(), 2 * step);

    // With only the vertical bar, Shift scrolls it too.
    Box->HorzScrollBar()->SetVisible(false);
    wheel(MK_SHIFT, -WHEEL_DELTA);
    EXPECT_EQ(Box->VertScrollBar()->Position(), 3 * step);
}

TEST_F(ScrollBoxTest, AChildIsBroughtIntoViewBehindOneRedrawLock)
{
    TPanel* farChild = AddFarChild();
    TPanel* nearChild = AddFarChild(20, 20);
    Box->RedrawSwitches = 0;
    Box->ScrollInView(nearChild);
    EXPECT_EQ(Box->RedrawSwitches, 0); // already in view
    EXPECT_EQ(Box->VertScrollBar()->Position(), 0);

    Box->ScrollInView(farChild);
    EXPECT_EQ(Box->RedrawSwitches, 2); // off and on once
    const TRect r = farChild->BoundsRect();
    EXPECT_GE(r.Left, 0);
    EXPECT_LE(r.Right, Box->ClientWidth());
    EXPECT_GE(r.Top, 0);
    EXPECT_LE(r.Bottom, Box->ClientHeight());

    // Without FullUpdate the framework scrolls with no lock.
    Box->SetFullUpdate(false);
    Box->RedrawSwitches = 0;
    Box->ScrollInView(nearChild);
    EXPECT_EQ(Box->RedrawSwitches, 0);
    EXPECT_EQ(nearChild->BoundsRect().TopLeft(), Point(0, 0)); // the least scrolling
}

TEST_F(ScrollBoxTest, UnderTheStyleItsHookFillsThePanelColour)
{
    TActiveTestStyle style;
    auto* box = new TscScrollBox(Form);
    box->SetBounds(220, 10, 180, 150);
    box->SetParent(Form);
    auto* hook = dynamic_cast<TscScrollBoxStyleHook*>(box->StyleHook());
    ASSERT_NE(hook, nullptr);
    auto bitmap = Canvas32(box->ClientWidth(), box->ClientHeight(), clFuchsia);
    SendMessageW(box->Handle(), WM_ERASEBKGND, WParamOf(bitmap->Canvas()->Handle()), 0);
    EXPECT_EQ(PixelAt(bitmap.get(), 20, 20), ColorToRGB(style->GetStyleColor(scPanel)));
    // The framework's class gets no hook of the kit.
    EXPECT_EQ(TCustomStyleEngine::FindStyleHook(TScrollBox::StaticClass()), nullptr);
    delete box;
}

TEST_F(ScrollBoxTest, ChildrenCopyTheirBackgroundFromTheKeptBuffer)
{
    Box->SetStorePaintBuffer(true);
    auto* memo = new TscMemo(Box);
    memo->SetBorderStyle(bsNone);
    memo->SetParent(Box);
    memo->SetBounds(20, 30, 80, 50);
    memo->SetTransparent(true);
    auto* control = new TCapturingControl(Box);
    control->SetParent(Box);
    control->SetBounds(110, 20, 60, 40);
    Erased();
    ASSERT_NE(Box->KeptPaintBuffer(), nullptr);
    // Marks that no fresh painting of the box shows, across both children's edges.
    TCanvas* kept = Box->PaintBuffer()->Canvas();
    kept->Brush()->SetColor(clAqua);
    kept->FillRect(Rect(10, 40, 60, 70));
    kept->Brush()->SetColor(clFuchsia);
    kept->FillRect(Rect(140, 10, 190, 45));

    auto memoPicture = Canvas32(memo->Width(), memo->Height(), clBlack);
    memo->PaintBuffered(memoPicture->Canvas()->Handle());
    EXPECT_EQ(PixelAt(memoPicture.get(), 5, 15), clAqua);
    EXPECT_EQ(Differences(memoPicture.get(), Box->PaintBuffer(), Point(20, 30)), 0);
    control->CaptureParentBackground();
    EXPECT_EQ(PixelAt(control->Captured(), 40, 5), clFuchsia);
    EXPECT_EQ(Differences(control->Captured(), Box->PaintBuffer(), Point(110, 20)), 0);

    // A buffer that no longer covers the client area is not read: the box is painted afresh.
    Box->SetBounds(10, 10, 220, 150);
    control->CaptureParentBackground();
    EXPECT_EQ(PixelAt(control->Captured(), 40, 5), clYellow);
}

TEST_F(ScrollBoxTest, CallsThroughTheFrameworksClassKeepTheRedrawLock)
{
    TPanel* farChild = AddFarChild();
    TScrollingWinControl* base = Box;
    const struct {
        const char* Name;
        std::function<void()> Call;
    } calls[] = {
        {"ScrollBy", [&] { base->ScrollBy(0, -20); }},
        {"ScrollInView", [&] { base->ScrollInView(farChild); }},
        {"a bar's position", [&] { Box->VertScrollBar()->SetPosition(0); }},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.Name);
        Box->RedrawSwitches = 0;
        c.Call();
        EXPECT_EQ(Box->RedrawSwitches, 2); // off and on once
    }
}

TEST_F(ScrollBoxTest, TabbingToAChildOutOfViewScrollsItIn)
{
    auto* nearEdit = new TEdit(Box);
    nearEdit->SetParent(Box);
    nearEdit->SetBounds(10, 10, 80, 24);
    auto* farEdit = new TEdit(Box);
    farEdit->SetParent(Box);
    farEdit->SetBounds(60, 400, 80, 24);
    ASSERT_TRUE(ShowActive(Form));
    nearEdit->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == nearEdit; }));
    EXPECT_EQ(Box->VertScrollBar()->Position(), 0);
    Box->RedrawSwitches = 0;
    PressKey(VK_TAB);
    ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == farEdit; }));
    EXPECT_GE(farEdit->Top(), 0);
    EXPECT_LE(farEdit->Top() + farEdit->Height(), Box->ClientHeight());
    EXPECT_GT(Box->VertScrollBar()->Position(), 0);
    EXPECT_EQ(Box->RedrawSwitches, 2);

    // Back to the near one: it scrolls back into view.
    PressKey(VK_TAB, true);
    ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == nearEdit; }));
    EXPECT_EQ(nearEdit->Top(), 0); // the least scrolling
}

TEST_F(ScrollBoxTest, AHiddenBoxScrolledByTheProgramStaysHidden)
{
    TPanel* farChild = AddFarChild();
    TPanel* nearChild = AddFarChild(20, 20);
    ASSERT_TRUE(Box->HandleAllocated());
    Box->SetVisible(false);
    const struct {
        const char* Name;
        std::function<void()> Call;
    } calls[] = {
        {"ScrollBy", [&] { Box->ScrollBy(0, -20); }},
        {"ScrollInView", [&] { Box->ScrollInView(farChild); }},
        {"a bar's position", [&] { Box->VertScrollBar()->SetPosition(0); }},
        {"ScrollInView back", [&] { Box->ScrollInView(nearChild); }},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.Name);
        c.Call();
        EXPECT_FALSE(IsWindowVisible(Box->Handle()));
        EXPECT_FALSE(Box->Visible());
    }
}
