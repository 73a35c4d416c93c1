// Toolbar buttons on the ribbon's quick-access toolbar: glyphs from the bar's image lists, their
// size in the bar, and the GDI+ drawing on a glass bar.
// Wine composes no glass: the ribbon's glass conditions are answered by the test, and the bar's
// decision follows them.
#include <gtest/gtest.h>

#include <algorithm>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "ImgList.h"
#include "PagerTestSupport.h"
#include "RurQuickAccessToolBar.h"
#include "RurRibbonPager.h"
#include "RurToolBarForm.h"
#include "RurToolBar_Button.h"
#include "RurToolBar_MenuButton.h"
#include "ToolBarTestSupport.h"

namespace {

constexpr TColor Back = 0xFF0000, Ink = 0x0000FF, DisabledInk = 0x00C000;

// A 16 x 16 list holding one image: an 8 x 8 square of ink on the background colour.
std::unique_ptr<TImageList> SquareList(TColor ink)
{
    auto list = std::make_unique<TImageList>(nullptr);
    list->SetColorDepth(cd24Bit);
    list->SetMasked(false);
    list->SetSize(16, 16);
    auto glyph = Bitmap32(16, 16, Back);
    glyph->Canvas()->Brush()->SetColor(ink);
    glyph->Canvas()->FillRect(Rect(4, 4, 12, 12));
    list->Add(glyph.get(), nullptr);
    return list;
}

// A ribbon form with a pager and its quick-access toolbar in the caption band, glass as asked.
class QuickAccessToolBarButtonTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        Glass = std::make_unique<TScopedGlass>(GetParam());
        Scale = std::make_unique<TScopedDPIScale>(1.0f);
        Form = std::make_unique<TRurToolBarForm>(nullptr);
        Form->SetBounds(60, 60, 600, 260);
        Pager = new TRurToolBarPager(Form.get());
        Pager->SetParent(Form.get());
        Pager->Update();
        Pager->AddRurPage(u"Home");
        Pager->SetActivePageIndex(0);
        Bar = new TRurQuickAccessToolBar(Form.get());
        Bar->SetHeight(22);
        Bar->SetParent(Pager);
        Bar->SetImages(Images.get());
    }
    void TearDown() override
    {
        Form.reset();
        Glass.reset();
    }
    TRurToolBarButton* AddButton()
    {
        auto* button = new TRurToolBarButton(Form.get());
        button->SetImageIndex(0);
        Bar->AddToolBarControl(button);
        return button;
    }
    // The bar painted offscreen, cut to the control's rectangle.
    std::unique_ptr<TBitmap> FaceOf(TControl* control)
    {
        auto bar = Snapshot(Bar);
        auto face = Bitmap32(control->Width(), control->Height());
        BitBlt(face->Canvas()->Handle(), 0, 0, control->Width(), control->Height(), bar->Canvas()->Handle(),
               control->Left(), control->Top(), SRCCOPY);
        return face;
    }
    bool OnGlass() const { return GetParam(); }

    std::unique_ptr<TScopedGlass> Glass;
    std::unique_ptr<TScopedDPIScale> Scale;
    std::unique_ptr<TImageList> Images = SquareList(Ink);
    std::unique_ptr<TRurToolBarForm> Form;
    TRurToolBarPager* Pager = nullptr;
    TRurQuickAccessToolBar* Bar = nullptr;
};

INSTANTIATE_TEST_SUITE_P(GlassOrNot, QuickAccessToolBarButtonTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Glass" : "NoGlass"; });

TEST_P(QuickAccessToolBarButtonTest, TheBarDecidesGlassFromTheRibbonsConditions)
{
    EXPECT_EQ(Bar->IsAeroVista(), OnGlass());
}

// The glyph comes from the bar's list, a disabled one from its disabled list; the button is at least
// as tall as the bar's room for controls less one and has a double margin across beside a caption's
// place (its offset is 1 there), a single one above or below it.
TEST_P(QuickAccessToolBarButtonTest, TheGlyphAndTheSizeComeFromTheBar)
{
    auto* button = AddButton();
    EXPECT_EQ(button->Width(), 16 + 4 * 1);
    button->SetGlyphPosition(gpTop);
    EXPECT_EQ(button->Width(), 16 + 2 * 1);
    button->SetGlyphPosition(gpLeft);
    EXPECT_EQ(button->Height(), std::max(16 + 2 * 1, Bar->GetControlsRect().Height() - 1));
    auto face = FaceOf(button);
    EXPECT_EQ(CountOf(face.get(), Rect(0, 0, button->Width(), button->Height()), Ink), 64);

    auto disabledImages = SquareList(DisabledInk);
    Bar->SetDisabledImages(disabledImages.get());
    button->SetEnabled(false);
    face = FaceOf(button);
    EXPECT_EQ(CountOf(face.get(), Rect(0, 0, button->Width(), button->Height()), DisabledInk), 64);
    EXPECT_EQ(CountOf(face.get(), Rect(0, 0, button->Width(), button->Height()), Ink), 0);
    Bar->SetDisabledImages(nullptr);

    // The list going takes the image index with it.
    Bar->SetImages(nullptr);
    Images.reset();
    EXPECT_EQ(button->ImageIndex(), -1);
}

// Glass lets GDI's drawing through: there the list's glyph goes through GDI+ with its background
// keyed out, and the drop-down arrow is a small filled triangle instead of the chevron.
TEST_P(QuickAccessToolBarButtonTest, OnGlassTheGlyphAndTheArrowAreDrawnThroughGDIPlus)
{
    auto* button = AddButton();
    button->SetDropDownButton(true);
    auto face = FaceOf(button);
    const TRect all = Rect(0, 0, button->Width(), button->Height());
    EXPECT_EQ(CountOf(face.get(), all, Ink), 64);
    EXPECT_EQ(CountOf(face.get(), all, Back), OnGlass() ? 0 : 16 * 16 - 64);

    // The triangle's top row is five pixels wide; the chevron crosses that row at one pixel.
    const int d = button->Width() - 12, y = (button->Height() - 3) / 2 + 1;
    int dark = 0;
    for (int x = d; x < button->Width(); ++x)
        dark += IsDark(PixelOf(face.get(), x, y));
    if (OnGlass())
        EXPECT_GE(dark, 5);
    else
        EXPECT_LE(dark, 2);
}

// A menu-bar button's arrow is the small triangle either way. On glass GDI+ draws it, opaque where
// GDI would leave the glass showing through, and its top row takes in its end point.
TEST_P(QuickAccessToolBarButtonTest, OnGlassAMenuBarButtonsArrowIsDrawnThroughGDIPlus)
{
    auto* button = new TRurToolBarMenuButton(Form.get());
    button->SetImageIndex(0);
    Bar->AddToolBarControl(button);
    button->SetDropDownButton(true);
    auto face = FaceOf(button);
    GdiFlush();
    const int y = (button->Height() - 3) / 2 + 1;
    const auto* row = static_cast<const DWORD*>(face->ScanLine(y));
    int dark = 0, opaque = 0;
    for (int x = button->Width() - 14; x < button->Width(); ++x) {
        if (!IsDark(PixelOf(face.get(), x, y)))
            continue;
        ++dark;
        opaque += (row[x] >> 24) == 0xFF;
    }
    EXPECT_EQ(dark, OnGlass() ? 6 : 5);
    EXPECT_EQ(opaque, OnGlass() ? 6 : 0);
}

// On a maximized glass form the caption band is dark: an idle button's caption turns white there
// (glass is painted over black here, as the glass shows through it).
TEST_P(QuickAccessToolBarButtonTest, OnAMaximizedGlassFormAnIdleCaptionIsWhite)
{
    auto* button = AddButton();
    button->SetCaption(u"Save");
    button->SetShowCaption(true);
    ASSERT_TRUE(ShowActive(Form.get()));
    auto whitePixels = [&] {
        auto bar = Bitmap32(Bar->ClientWidth(), Bar->ClientHeight(), clBlack);
        Bar->PaintHandler(bar->Canvas()->Handle());
        const TRect caption = Rect(button->Left() + 16 + 4, button->Top(), button->Left() + button->Width(),
                                   button->Top() + button->Height());
        int count = 0;
        for (int y = caption.Top; y < caption.Bottom; ++y)
            for (int x = caption.Left; x < caption.Right; ++x)
                count += (PixelOf(bar.get(), x, y) & 0xE0E0E0) == 0xE0E0E0;
        return count;
    };
    const int normal = whitePixels();
    Form->SetWindowState(wsMaximized);
    PumpFor(50);
    const int maximized = whitePixels();
    if (OnGlass()) {
        EXPECT_EQ(normal, 0);
        EXPECT_GT(maximized, 0);
    } else {
        EXPECT_EQ(maximized, normal);
    }
}

// A button taken off the bar forgets the bar at once (it no longer measures, paints or clicks as
// one of the bar's), and still paints once the bar is gone.
TEST_P(QuickAccessToolBarButtonTest, AButtonOutlivingTheBarForgetsIt)
{
    auto* button = AddButton();
    ASSERT_NE(button->RurQuickAccessToolBar(), nullptr);
    button->SetParent(Form.get());
    EXPECT_EQ(button->RurQuickAccessToolBar(), nullptr);
    delete Bar;
    EXPECT_EQ(button->RurQuickAccessToolBar(), nullptr);
    auto face = Bitmap32(Form->ClientWidth(), Form->ClientHeight());
    Form->PaintHandler(face->Canvas()->Handle());
}

} // namespace
