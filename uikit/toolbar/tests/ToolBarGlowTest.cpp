// The hover glow of a ribbon group and the look a group takes from its pager.
#include <gtest/gtest.h>

#include "FakeRibbonPage.h"
#include "Forms.h"
#include "GuiTestSupport.h"
#include "Menus.h"
#include "MenuWaits.h"
#include "RurGDIP.h"
#include "RurGlowButton.h"
#include "RurToolBar_Appearances.h"
#include "RurToolBar_Container.h"
#include "RurToolBar_Messages.h"
#include "RurToolBarStylers.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_ToolBar.h"
#include "ToolBarTestSupport.h"

namespace {

constexpr TColor CaptionRed = 0x0000C0, CaptionGreen = 0x00C000;

class ToolBarGlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 400, 200);
        Page = new TRurPage(Form.get());
        Page->SetBounds(0, 0, 380, 120);
        Page->SetParent(Form.get());
        ToolBar = new TRurToolBar(Form.get());
        ToolBar->SetParent(Page);
        ToolBar->SetShowCaption(true);
        ToolBar->SetShowRightHandle(false);
        ToolBar->SetShowOptionIndicator(false);
        UsePlainFace(ToolBar);
        ToolBar->SetBounds(3, 3, 120, 80);
        // Solid caption colours with a distinct hot form.
        TCaptionAppearance* caption = ToolBar->CurrentToolBarStyler()->CaptionAppearance();
        caption->SetCaptionColor(CaptionRed);
        caption->SetCaptionColorTo(clNone);
        caption->SetCaptionColorHot(CaptionGreen);
        caption->SetCaptionColorHotTo(clNone);
        ToolBar->CurrentToolBarStyler()->ColorHot()->SetColor(clYellow);
        SavedSpeed = GlowSpeed();
        SetGlowSpeed(5);
        Form->HandleNeeded();
        ToolBar->HandleNeeded();
    }
    void TearDown() override { SetGlowSpeed(SavedSpeed); }

    TColor CaptionPixel()
    {
        auto face = Snapshot(ToolBar);
        const TRect caption = ToolBar->GetCaptionRect();
        return PixelOf(face.get(), caption.Left + caption.Width() / 2, caption.Top + caption.Height() / 2);
    }

    std::unique_ptr<TForm> Form;
    TRurPage* Page = nullptr;
    TRurToolBar* ToolBar = nullptr;
    int SavedSpeed = 0;
};

TEST_F(ToolBarGlowTest, ThePointerFadesTheHotColoursInAndOut)
{
    EXPECT_EQ(CaptionPixel(), CaptionRed);
    ToolBar->Perform(CM_MOUSEENTER);
    EXPECT_TRUE(ToolBar->Hot());
    EXPECT_TRUE(ToolBar->GlowRunning());
    EXPECT_EQ(ToolBar->GlowState(), gsHover);
    ASSERT_TRUE(PumpUntil([&] { return !ToolBar->GlowRunning(); }, 3000)) << "the fade-in ends";
    EXPECT_GT(ToolBar->StepHover(), 100);
    EXPECT_EQ(CaptionPixel(), CaptionGreen) << "a hot group shows the hot caption";

    ToolBar->Perform(CM_MOUSELEAVE);
    EXPECT_FALSE(ToolBar->Hot());
    ASSERT_TRUE(PumpUntil([&] { return ToolBar->StepHover() > 0 && ToolBar->StepHover() < 100; }, 3000));
    const TColor midway = CaptionPixel();
    EXPECT_NE(midway, CaptionRed) << "halfway out the caption is blended";
    EXPECT_NE(midway, CaptionGreen);
    ASSERT_TRUE(PumpUntil([&] { return !ToolBar->GlowRunning(); }, 3000)) << "the fade-out ends";
    EXPECT_LT(ToolBar->StepHover(), 0);
    EXPECT_EQ(ToolBar->GlowState(), gsNone);
    EXPECT_EQ(CaptionPixel(), CaptionRed);
}

TEST_F(ToolBarGlowTest, NoGlowOffTheRibbonWithoutHotColourOrWithoutSpeed)
{
    // Off a ribbon page the pointer changes nothing.
    ToolBar->SetParent(Form.get());
    ToolBar->Perform(CM_MOUSEENTER);
    EXPECT_FALSE(ToolBar->Hot());
    EXPECT_FALSE(ToolBar->GlowRunning());

    // A styler without hot body colour stops the glow at its first tick.
    ToolBar->SetParent(Page);
    ToolBar->CurrentToolBarStyler()->ColorHot()->SetColor(clNone);
    ToolBar->Perform(CM_MOUSEENTER);
    ASSERT_TRUE(PumpUntil([&] { return !ToolBar->GlowRunning(); }, 3000));
    EXPECT_EQ(ToolBar->StepHover(), 20);

    // Speed 0 never ticks.
    ToolBar->Perform(CM_MOUSELEAVE);
    ASSERT_TRUE(PumpUntil([&] { return !ToolBar->GlowRunning(); }, 3000));
    ToolBar->CurrentToolBarStyler()->ColorHot()->SetColor(clYellow);
    SetGlowSpeed(0);
    const int step = ToolBar->StepHover();
    ToolBar->Perform(CM_MOUSEENTER);
    PumpFor(100);
    EXPECT_TRUE(ToolBar->GlowRunning());
    EXPECT_EQ(ToolBar->StepHover(), step);
}

TEST_F(ToolBarGlowTest, AGroupShowsItsPagersLookUnlessThePagerHasAStylerOfItsOwn)
{
    Page->Look = tsOffice2010Black;
    ToolBar->SetUIStyle(tsOffice2007Luna);
    EXPECT_EQ(ToolBar->UIStyle(), tsOffice2010Black);
    EXPECT_EQ(ToolBar->CurrentToolBarStyler()->RujStyle(), tsOffice2010Black);

    Page->PagerHasStyler = true;
    ToolBar->SetUIStyle(tsOffice2007Luna);
    EXPECT_EQ(ToolBar->UIStyle(), tsOffice2007Luna);

    // A pager's tsCustom leaves the styler as it is.
    Page->PagerHasStyler = false;
    Page->Look = tsCustom;
    ToolBar->SetUIStyle(tsWindows10);
    EXPECT_EQ(ToolBar->UIStyle(), tsCustom);
    EXPECT_EQ(ToolBar->CurrentToolBarStyler()->RujStyle(), tsOffice2007Luna);
}

TEST_F(ToolBarGlowTest, TheCaptionOptionButtonGlowsAndOpensTheOptions)
{
    // Off the ribbon too: a caption with option indicator and no right handle has the button.
    ToolBar->SetParent(Form.get());
    ToolBar->SetShowOptionIndicator(true);
    int opened = 0;
    ToolBar->SetOnOptionClick([&](TObject*, TPoint&, TPoint&) { ++opened; });
    const TRect button = ToolBar->GetCaptionOptionRect();
    ASSERT_GE(button.Left, 0);
    // The scenic look's wider frame takes 2 pixels off its right.
    RurGDIP::SetScenicRibbon(true);
    const TRect scenic = ToolBar->GetCaptionOptionRect();
    RurGDIP::SetScenicRibbon(false);
    EXPECT_EQ(scenic, (TRect{button.Left, button.Top, button.Right - 2, button.Bottom}));
    const TPoint inside{button.Left + 2, button.Top + 2};
    auto at = [](TPoint p) { return static_cast<LPARAM>(MAKELONG(p.X, p.Y)); };

    ToolBar->Perform(WM_MOUSEMOVE, 0, at(inside));
    EXPECT_TRUE(ToolBar->CaptionOptionHot());
    EXPECT_EQ(ToolBar->OptionGlowState(), gsHover);
    ASSERT_TRUE(PumpUntil([&] { return !ToolBar->OptionGlowRunning(); }, 3000));
    EXPECT_EQ(ToolBar->OptionStepHover(), 120);
    EXPECT_EQ(ToolBar->OptionGlowState(), gsNone);

    ToolBar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, at(inside));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(ToolBar->CaptionOptionDown());
    EXPECT_EQ(ToolBar->OptionGlowState(), gsPush);
    ToolBar->Perform(WM_LBUTTONUP, 0, at(inside));
    EXPECT_FALSE(ToolBar->CaptionOptionDown());
    ASSERT_TRUE(PumpUntil([&] { return !ToolBar->OptionGlowRunning(); }, 3000));

    ToolBar->Perform(WM_MOUSEMOVE, 0, at(Point(2, ToolBar->Height() - 2)));
    EXPECT_FALSE(ToolBar->CaptionOptionHot());
    ASSERT_TRUE(PumpUntil([&] { return !ToolBar->OptionGlowRunning(); }, 3000));
    EXPECT_EQ(ToolBar->OptionStepHover(), -20);
}

// The options menu a press on the caption option button opens takes the press's release: the
// button does not stay pressed once the menu is gone.
TEST_F(ToolBarGlowTest, TheCaptionOptionButtonComesUpWhenItsMenuCloses)
{
    ToolBar->SetParent(Form.get());
    ToolBar->SetShowOptionIndicator(true);
    TPopupMenu options(Form.get());
    auto* item = new TMenuItem(&options);
    item->SetCaption(u"Reset");
    options.Items()->Add(item);
    ToolBar->SetOptionMenu(&options);
    ASSERT_TRUE(ShowActive(Form.get()));
    const TRect button = ToolBar->GetCaptionOptionRect();
    const TPointerBack pointerBack;
    {
        const auto endMenu = EndNextMenu();
        MouseAt(ToolBar, WM_LBUTTONDOWN, Point(button.Left + 2, button.Top + 2), MK_LBUTTON);
    }
    PumpFor(30);
    EXPECT_FALSE(ToolBar->CaptionOptionDown());
    EXPECT_NE(GetCapture(), ToolBar->Handle());
}

// An option handler that raises ends the press it came from: the caption option button comes up.
TEST_F(ToolBarGlowTest, TheCaptionOptionButtonComesUpWhenItsHandlerRaises)
{
    ToolBar->SetParent(Form.get());
    ToolBar->SetShowOptionIndicator(true);
    ToolBar->SetOnOptionClick([](TObject*, TPoint&, TPoint&) { throw Exception(u"No options now"); });
    ASSERT_TRUE(ShowActive(Form.get()));
    const TRect button = ToolBar->GetCaptionOptionRect();
    const TPointerBack pointerBack;
    {
        TMessageBoxAnswerer answerer;
        MouseAt(ToolBar, WM_LBUTTONDOWN, Point(button.Left + 2, button.Top + 2), MK_LBUTTON);
        ASSERT_EQ(answerer.Count(), 1);
    }
    EXPECT_FALSE(ToolBar->CaptionOptionDown());
}

// A group takes its colours from the tab group its page lies in (its own or the styler's group
// look), or the pager's tones; under tones or the scenic look a strip at its right edge parts it
// from the next group instead of a frame.
TEST_F(ToolBarGlowTest, TabGroupColoursTonesAndTheSeparatorStrip)
{
    constexpr TColor Border = 0x800080, OwnCaption = 0xC00000, OwnBody = 0x00A0A0, OwnBorder = 0x606000,
                     StylerGroupCaption = 0xA0A000, StylerGroupBody = 0x0060C0, Tone = 0x40C040, ToneBorder = 0x204020;
    TCustomRurToolBarStyler* styler = ToolBar->CurrentToolBarStyler();
    styler->SetBorderColor(Border);
    // A group's own body is the upper band of the styler's mirrored look: plain white too.
    styler->Color()->Mirror()->SetColor(clWhite);
    styler->Color()->Mirror()->SetColorTo(clNone);
    auto colourGroup = [](TGroupAppearance* group, TColor caption, TColor body, TColor border) {
        group->CaptionAppearance()->SetCaptionColor(caption);
        group->CaptionAppearance()->SetCaptionColorTo(clNone);
        group->ToolBarAppearance()->Color()->SetColor(body);
        group->ToolBarAppearance()->Color()->SetColorTo(body);
        group->ToolBarAppearance()->SetBorderColor(border);
    };
    TGroupAppearance own;
    colourGroup(&own, OwnCaption, OwnBody, OwnBorder);
    colourGroup(styler->GroupAppearance(), StylerGroupCaption, StylerGroupBody, OwnBorder);
    TToolBarAppearance tones;
    tones.Color()->SetColor(Tone);
    tones.Color()->SetColorTo(Tone);
    tones.SetBorderColor(ToneBorder);

    const struct {
        const char* Label;
        bool InTabGroup, Own, Tones, TonesLook, Scenic;
        TColor Caption, Body, LeftEdge;
        int FromRight; // the separator's column, counted from the right edge
        TColor Separator;
    } cases[] = {
        {"styler's colours, framed", false, false, false, false, false, CaptionRed, clWhite, Border, 1, Border},
        {"own tab group", true, true, false, false, false, OwnCaption, OwnBody, OwnBorder, 1, OwnBorder},
        {"tab group with the styler's group look", true, false, false, false, false, StylerGroupCaption,
         StylerGroupBody, OwnBorder, 1, OwnBorder},
        {"tones", false, false, true, true, false, Tone, Tone, Tone, 2, ToneBorder},
        {"tones without a toolbar look", false, false, true, false, false, CaptionRed, clWhite, clWhite, 2, Border},
        {"scenic", false, false, false, false, true, CaptionRed, clWhite, clWhite, 3, Border},
    };
    const bool scenic = RurGDIP::GetScenicRibbon();
    for (const auto& c : cases) {
        Page->InTabGroup = c.InTabGroup;
        Page->OwnGroupLook = c.Own ? &own : nullptr;
        Page->Tones = c.Tones;
        Page->TonesLook = c.TonesLook ? &tones : nullptr;
        RurGDIP::SetScenicRibbon(c.Scenic);
        auto face = Snapshot(ToolBar);
        RurGDIP::SetScenicRibbon(scenic);
        const TRect caption = ToolBar->GetCaptionRect(), body = ToolBar->GetBodyRect();
        const int middle = (body.Top + body.Bottom) / 2;
        EXPECT_EQ(PixelOf(face.get(), caption.Width() / 2, (caption.Top + caption.Bottom) / 2), c.Caption) << c.Label;
        EXPECT_EQ(PixelOf(face.get(), body.Width() / 2, middle), c.Body) << c.Label;
        EXPECT_EQ(PixelOf(face.get(), 0, middle), c.LeftEdge) << c.Label;
        EXPECT_EQ(PixelOf(face.get(), ToolBar->Width() - c.FromRight, middle), c.Separator) << c.Label;
    }
}

// Rounded corners on a page show the page's background just outside the group.
TEST_F(ToolBarGlowTest, RoundedCornersTakeThePagesBackground)
{
    constexpr TColor PageColour = 0x3050A0;
    Page->SetColor(PageColour);
    ToolBar->CurrentToolBarStyler()->SetRoundEdges(true);
    ToolBar->CurrentToolBarStyler()->SetBorderColor(clNone);
    ASSERT_TRUE(ShowActive(Form.get()));
    UpdateWindow(Form->Handle());
    auto face = Snapshot(ToolBar);
    const int w = ToolBar->Width(), h = ToolBar->Height();
    // Body corners one pixel beyond the client on the rounded sides (right, bottom).
    for (TPoint corner : {Point(0, 0), Point(1, 0), Point(0, h - 1), Point(w - 1, 0), Point(w - 2, 0), Point(w - 1, h - 1)})
        EXPECT_EQ(PixelOf(face.get(), corner.X, corner.Y), PageColour) << corner.X << "," << corner.Y;
    EXPECT_NE(PixelOf(face.get(), 2, 2), PageColour) << "inside the corner the body shows";
}

// Under the pager's tones a group's glow buttons, those inside its containers too, show the
// ribbon's tones; one added later takes them at once. Without the pager's tones nothing changes.
TEST_F(ToolBarGlowTest, GlowButtonsInContainersTakeTheRibbonsTones)
{
    constexpr TColor Tone = 0x30A060;
    ToolBar->SetShowCaption(false);
    auto* container = new TRurToolBarContainer(Form.get());
    container->SetBounds(4, 4, 100, 60);
    ToolBar->AddToolBarControl(container);
    container->SetRurToolBar(ToolBar);
    auto addGlowButton = [&](TWinControl* parent) {
        auto* glow = new TRurGlowButton(Form.get());
        glow->SetParent(parent);
        glow->SetBounds(10, 10, 30, 30);
        return glow;
    };
    TRurGlowButton* inside = addGlowButton(container);
    auto centre = [](TRurGlowButton* glow) {
        auto face = Snapshot(glow);
        return PixelOf(face.get(), glow->Width() / 2, glow->Height() / 2);
    };
    ASSERT_TRUE(ShowActive(Form.get()));
    TColorTones tones{};
    tones.Background = {Tone, Tone, clBlack};
    tones.Foreground = tones.Selected = tones.Hover = tones.Disabled = {clWhite, clWhite, clBlack};
    const TColorTones saved = RibbonTones;
    RibbonTones = tones;

    ToolBar->ApplyColorTones();
    EXPECT_NE(centre(inside), Tone) << "the pager paints without tones";
    Page->Tones = true;
    ToolBar->ApplyColorTones();
    EXPECT_EQ(centre(inside), Tone);
    TRurGlowButton* later = addGlowButton(container);
    TRurGlowButton* own = addGlowButton(ToolBar);
    EXPECT_EQ(centre(later), Tone) << "buttons take them on joining";
    EXPECT_EQ(centre(own), Tone);
    RibbonTones = saved;
}

} // namespace
