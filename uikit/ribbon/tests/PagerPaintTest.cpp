// The pager's tabs and pages read back as pixels: contextual tabs and their active page in their
// tab group's colours per look, the focused tab row, the glows, the light and shadow lines, the
// corners, the styler's background picture and the ribbon form's corners before Vista.
#include <gtest/gtest.h>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "PlatformFacts.h"
#include "RurGDIP.h"
#include "RurRibbonPager.h"
#include "RurToolBarForm.h"
#include "RurToolBarStylers.h"
#include "RurToolBar_Colors.h"
#include "StdCtrls.h"
#include "ToolBarTestSupport.h"

namespace {

// All four gradient stops get one colour, so a pixel read from a plain part of the fill equals
// that colour exactly, wherever the sample falls and however tall the tab is.
void SolidNormal(TCustomTabAppearance* a, TColor colour)
{
    a->SetColor(colour);
    a->SetColorTo(colour);
    a->SetColorMirror(colour);
    a->SetColorMirrorTo(colour);
}

// Touches the selected state alone. The normal and hot colours keep their values, so a match also
// shows which state the painter chose.
void SolidSelected(TCustomTabAppearance* a, TColor colour)
{
    a->SetColorSelected(colour);
    a->SetColorSelectedTo(colour);
    a->SetColorMirrorSelected(colour);
    a->SetColorMirrorSelectedTo(colour);
}

void SolidHot(TCustomTabAppearance* a, TColor colour)
{
    a->SetColorHot(colour);
    a->SetColorHotTo(colour);
    a->SetColorMirrorHot(colour);
    a->SetColorMirrorHotTo(colour);
}

// The page counterpart: with equal stops, the centre pixel does not depend on the page's height.
void SolidPage(TVistaPageBackground* p, TColor colour)
{
    p->SetColor(colour);
    p->SetColorTo(colour);
    p->SetColorMirror(colour);
    p->SetColorMirrorTo(colour);
}

// Four pages, a tab group over the last two, the first page active; the pager paints with its
// internal styler unless a test gives it one.
class PagerPaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(40, 40, 640, 220);
        Pager = new TRurToolBarPager(Form.get());
        Pager->SetParent(Form.get());
        Pager->Update();
        for (const char16_t* page : {u"Home", u"Insert", u"Tools", u"Design"})
            Pager->AddRurPage(page);
        Group = Pager->TabGroups()->Add();
        Group->SetCaption(u"Table");
        // Both ends are inclusive page indexes: 2 and 3 are Tools and Design, while Home and
        // Insert stay outside the group.
        Group->SetTabIndexStart(2);
        Group->SetTabIndexEnd(3);
        Pager->SetActivePageIndex(0);
        // Taken once, here. A test that gives the pager another styler must work through that one,
        // because this pointer does not follow.
        Styler = Pager->CurrentToolBarStyler();
    }
    void TearDown() override
    {
        // The form goes first and takes the pager it owns with it, so no pager of this test is
        // alive while the shared settings change back.
        Form.reset();
        RurGDIP::SetScenicRibbon(SavedScenic);
        RurGDIP::SetGlassEnabled(SavedGlass);
        SetGlowSpeed(SavedGlowSpeed);
    }
    // The pager painted once its tabs are fitted (the first paint after a change may fit them).
    std::unique_ptr<TBitmap> Face()
    {
        Snapshot(Pager);
        return Snapshot(Pager);
    }
    // A point of the tab's fill, clear of its caption, lines and corners.
    TColor TabFill(int index)
    {
        // Paint before asking for the rectangle: painting may refit the tabs, and a rectangle read
        // earlier could then point at the wrong pixels.
        auto face = Face();
        const TRect r = Pager->GetTabRect(index);
        return PixelOf(face.get(), r.Left + 3, r.Bottom - 3);
    }
    void HoverTab(int index)
    {
        const TRect r = Pager->GetTabRect(index);
        // The message goes straight to the pager in its client coordinates, so the real mouse
        // pointer neither moves nor matters.
        Pager->Perform(WM_MOUSEMOVE, 0, MAKELPARAM((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    }
    // The gradient's start colour only; the glow test uses it as the colour behind an unselected
    // tab.
    TColor RowBackground() const { return Pager->TabAppearanceInUse()->BackGround()->Color(); }

    // These initialisers run when the fixture is constructed, before SetUp and the test body, so
    // they hold the values from before this test. The settings are global, and TearDown must put
    // them back or later tests would inherit them.
    bool SavedScenic = RurGDIP::GetScenicRibbon(), SavedGlass = RurGDIP::GetGlassEnabled();
    int SavedGlowSpeed = GlowSpeed();
    std::unique_ptr<TForm> Form;
    TRurToolBarPager* Pager = nullptr;
    TTabGroupItem* Group = nullptr;
    TCustomRurToolBarStyler* Styler = nullptr;
};

TEST_F(PagerPaintTest, ClassicContextualTabsAndTheirActivePageWearTheGroupsColours)
{
    Pager->SetShowNonSelectedTabs(true);
    Styler->SetShow3D(false);
    // Each source gets its own colour, so a wrong choice shows at once: tab 1 lies outside the
    // group and reads 0x00C000, tab 2 lies inside and reads 0xC00000.
    SolidNormal(Styler->TabAppearance(), 0x00C000);
    TCustomTabAppearance* groupTab = Styler->GroupAppearance()->TabAppearance();
    SolidNormal(groupTab, 0xC00000);
    SolidSelected(groupTab, 0x0000C0);
    SolidPage(Styler->GroupAppearance()->PageAppearance(), 0x808000);
    SolidPage(Styler->PageAppearance(), 0x008080);
    EXPECT_EQ(TabFill(1), 0x00C000);
    EXPECT_EQ(TabFill(2), 0xC00000) << "a contextual tab";
    auto pageCentre = [&](TRurPage* page) {
        // The temporary snapshot lives until the end of this full expression, so the bitmap is
        // still valid while the pixel is read.
        return PixelOf(Snapshot(page).get(), page->Width() / 2, page->Height() / 2);
    };
    EXPECT_EQ(pageCentre(Pager->RurPages(0)), 0x008080);
    Pager->SetActivePageIndex(2);
    EXPECT_EQ(TabFill(2), 0x0000C0) << "the selected contextual tab";
    EXPECT_EQ(pageCentre(Pager->RurPages(2)), 0x808000) << "its page";
    // A group of its own colours takes those.
    Group->SetDefaultAppearance(false);
    // The styler's group colours are still 0x0000C0 and 0x808000, so the new values can only come
    // from the group's own appearance.
    SolidSelected(Group->GroupAppearance()->TabAppearance(), 0x00C0C0);
    SolidPage(Group->GroupAppearance()->PageAppearance(), 0x404080);
    EXPECT_EQ(TabFill(2), 0x00C0C0);
    EXPECT_EQ(pageCentre(Pager->RurPages(2)), 0x404080);
}

TEST_F(PagerPaintTest, FlatLooksTakeTheGroupsColoursForContextualTabs)
{
    // Owned by the form. From here the test changes looks through this styler, not through the
    // fixture's Styler.
    auto* office = new TRurToolBarOfficeStyler(Form.get());
    Pager->SetToolBarStyler(office);
    Group->SetDefaultAppearance(false);
    TGroupAppearance* group = Group->GroupAppearance();
    // Three different colours tell the roles apart: Background fills the hot tab, Color draws the
    // selected tab's border, and BorderColor draws the page's top line.
    group->SetColor(0x3030A0);
    group->SetBackground(0x30A030);
    group->SetBorderColor(0xA03030);
    office->SetStyle(bsOffice2013White);
    ASSERT_EQ(Pager->GroupStyle(), gsOffice2013);
    HoverTab(2);
    ASSERT_EQ(Pager->HotPageIndex(), 2);
    EXPECT_EQ(TabFill(2), 0x30A030) << "a hot contextual tab";
    // Tab 1 is outside the group, so being hot must not give it the group's fill.
    HoverTab(1);
    EXPECT_NE(TabFill(1), 0x30A030);

    office->SetStyle(bsWindows8);
    ASSERT_EQ(Pager->GroupStyle(), gsWindows8);
    Pager->SetActivePageIndex(2);
    auto face = Face();
    const TRect r = Pager->GetTabRect(2);
    // A square tab's border stands 2 pixels left of its rectangle.
    EXPECT_EQ(PixelOf(face.get(), r.Left - 2, (r.Top + r.Bottom) / 2), 0x3030A0) << "its border";
    // Its page has a top line in the group's border colour, beside the tab it joins.
    TRurPage* page = Pager->RurPages(2);
    auto pageFace = Snapshot(page);
    EXPECT_EQ(PixelOf(pageFace.get(), page->Width() - 20, 0), 0xA03030);
}

TEST_F(PagerPaintTest, TheFocusedRowShowsItsSelectedTabHot)
{
    SolidSelected(Styler->TabAppearance(), 0x0000C0);
    SolidHot(Styler->TabAppearance(), 0x00C0C0);
    // A second control that can hold the focus, so the tab can first be read while the pager is
    // unfocused.
    auto* edit = new TEdit(Form.get());
    edit->SetParent(Form.get());
    edit->SetAlign(alBottom);
    ASSERT_TRUE(ShowActive(Form.get()));
    edit->SetFocus();
    // Focus changes arrive through messages, so the test pumps them until the control reports
    // focus, and only then reads pixels.
    ASSERT_TRUE(PumpUntil([&] { return edit->Focused(); }));
    EXPECT_EQ(TabFill(0), 0x0000C0);
    Pager->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return Pager->Focused(); }));
    // Same tab, still selected and with no mouse over it: focus alone moves it from 0x0000C0 to
    // the hot 0x00C0C0.
    EXPECT_EQ(TabFill(0), 0x00C0C0);
}

TEST_F(PagerPaintTest, GlowsBlendFromTheRestingLookTowardsTheHotOne)
{
    // The glow steps only when the test ticks it.
    SetGlowSpeed(1000000);
    constexpr TColor Hot = 0x00C0C0, Selected = 0x0000C0;
    SolidHot(Styler->TabAppearance(), Hot);
    SolidSelected(Styler->TabAppearance(), Selected);
    TRurPage* insert = Pager->RurPages(1);
    HoverTab(1);
    ASSERT_TRUE(insert->GlowRunning());
    insert->GlowTimerTick(nullptr);
    insert->GlowTimerTick(nullptr);
    // Two ticks give 40, so one tick adds 20. The step is the percentage of the hot colour in the
    // blend; the rest is the row behind the tab.
    ASSERT_EQ(insert->StepHover(), 40);
    EXPECT_EQ(TabFill(1), BlendColor(Hot, RowBackground(), 40)) << "glowing in";

    // Pressed into selection, the tab pulses from its selected look towards the hot one.
    const TRect r = Pager->GetTabRect(1);
    // A real button press, since setting the active index directly would bypass the mouse handling
    // under test. The page is already active on the press, before the release.
    Pager->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    ASSERT_EQ(Pager->ActivePageIndex(), 1);
    ASSERT_EQ(insert->GlowState(), TRurPage::gsPush);
    insert->GlowTimerTick(nullptr);
    // The push starts its own count: one tick gives 20, not the hover's 40 plus 20. Only the
    // middle byte differs between the two colours, so it comes to about 38 of 192.
    EXPECT_EQ(TabFill(1), BlendColor(Hot, Selected, 20)) << "pushed";
    Pager->Perform(WM_LBUTTONUP, 0, MAKELPARAM((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
}

TEST_F(PagerPaintTest, LightShadowAndCornerPixels)
{
    constexpr TColor Selected = 0x0000C0, Shadow = 0x404040;
    SolidSelected(Styler->TabAppearance(), Selected);
    Styler->TabAppearance()->SetShadowColor(Shadow);
    // Tab 3 belongs to the group and takes its look from here, so both appearances need the same
    // shadow for the two halves of the test.
    Styler->GroupAppearance()->TabAppearance()->SetShadowColor(Shadow);
    Styler->TabAppearance()->BackGround()->SetColor(0xE0E0E0);
    // No end colour leaves the row flat, so the corner and shadow values below do not depend on
    // the height of the sample.
    Styler->TabAppearance()->BackGround()->SetColorTo(clNone);
    ASSERT_TRUE(Styler->Show3D() && Styler->ShowShadow());
    auto face = Face();
    const TRect r = Pager->GetTabRect(0);
    EXPECT_EQ(PixelOf(face.get(), r.Left + 6, r.Top + 3), BlendColor(clWhite, Selected, 50)) << "the light line";
    // The rectangle's right edge is exclusive, so this column is the first one outside the tab.
    EXPECT_EQ(PixelOf(face.get(), r.Right, r.Top + 10), Shadow);
    // 40 percent of 0x40 over 60 percent of 0xE0: 25.6 + 134.4 = 160 in each channel.
    EXPECT_EQ(PixelOf(face.get(), r.Right + 1, r.Top + 10), BlendColor(Shadow, 0xE0E0E0, 40)) << "second shadow";
    // The rounded corners show the row behind the tab.
    for (const TPoint p : {Point(r.Left, r.Top), Point(r.Left + 1, r.Top), Point(r.Left, r.Top + 1),
                           Point(r.Right - 1, r.Top), Point(r.Right - 2, r.Top), Point(r.Right - 1, r.Top + 1)})
        EXPECT_EQ(PixelOf(face.get(), p.X, p.Y), 0xE0E0E0) << p.X << "," << p.Y;

    // The last tab of a group has no second shadow line: the group's frame stands there.
    Pager->SetActivePageIndex(3);
    auto lastFace = Face();
    const TRect last = Pager->GetTabRect(3);
    EXPECT_EQ(PixelOf(lastFace.get(), last.Right, last.Top + 10), Shadow);
    EXPECT_NE(PixelOf(lastFace.get(), last.Right + 1, last.Top + 10), BlendColor(Shadow, 0xE0E0E0, 40));
}

TEST_F(PagerPaintTest, TheStylersBackgroundPictureShowsWhereNothingCoversIt)
{
    // With the caption gone the tab row starts at the top, so y = 1 lies in the row.
    Pager->Caption()->SetVisible(false);
    Styler->TabAppearance()->BackGround()->SetColor(clNone);
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(4, 4);
    picture.Canvas()->Brush()->SetColor(0x2040C0);
    picture.Canvas()->FillRect(Rect(0, 0, 4, 4));
    Styler->SetBackGround(&picture);
    auto face = Snapshot(Pager);
    EXPECT_EQ(PixelOf(face.get(), 1, 1), 0x2040C0);
    // The picture is 4 pixels wide, so x = 6 falls in its second copy.
    EXPECT_EQ(PixelOf(face.get(), 6, 1), 0x2040C0) << "tiled";
}

TEST_F(PagerPaintTest, APageShowsThePagersBackgroundInItsCornersAndClosesOnScenicGlass)
{
    TGradientBackground* row = Styler->TabAppearance()->BackGround();
    row->SetColor(0xFF0000);
    row->SetColorTo(0x0000FF);
    // The colour changes from row to row, so the corner matches only if the page draws the pager's
    // background shifted by its own position, not restarted at its own top.
    row->SetDirection(gdVertical);
    TRurPage* page = Pager->RurPages(0);
    auto pagerFace = Snapshot(Pager);
    auto pageFace = Snapshot(page);
    EXPECT_EQ(PixelOf(pageFace.get(), 0, 0), PixelOf(pagerFace.get(), page->Left(), page->Top())) << "a rounded corner";

    Pager->SetAeroVista(true);
    RurGDIP::SetScenicRibbon(true);
    Pager->TabSettings()->SetGlass(true);
    ASSERT_TRUE(Pager->IsGlassActive());
    const TVistaPageBackground* look = Styler->PageAppearance();
    auto closed = Snapshot(page);
    const int x = page->Width() / 2, h = page->Height();
    // The border colour may be a system colour constant, while a pixel is plain RGB, hence the
    // conversion. Below the border the shadow fades downwards, from 70 to 50 percent.
    EXPECT_EQ(PixelOf(closed.get(), x, h - 3), ColorToRGB(Styler->TabAppearance()->BorderColor()));
    EXPECT_EQ(PixelOf(closed.get(), x, h - 2), BlendColor(look->ShadowColor(), look->Color(), 70));
    EXPECT_EQ(PixelOf(closed.get(), x, h - 1), BlendColor(look->ShadowColor(), look->Color(), 50));
}

TEST(PagerFormCornersTest, BeforeVistaTheRibbonFormsTopCornersAreRounded)
{
    // Version 5.1 is Windows XP, below Vista's 6.0. Declared before the form, it is in force when
    // the form is built and is destroyed after it.
    TInjectedPlatformFacts xp({TWindowsVersion{5, 1, 2600}});
    TRurToolBarForm form(nullptr);
    form.SetBounds(40, 40, 500, 220);
    // The form on the stack owns the pager and deletes it, so the test must not.
    auto* pager = new TRurToolBarPager(&form);
    pager->SetParent(&form);
    pager->Update();
    constexpr TColor border = 0x2040C0;
    pager->CurrentToolBarStyler()->SetFormBorderColor(border);
    auto face = Snapshot(pager);
    const int w = pager->Width();
    for (const TPoint p : {Point(0, 0), Point(1, 0), Point(0, 1), Point(w - 2, 0), Point(w - 1, 0), Point(w - 1, 1)})
        EXPECT_EQ(PixelOf(face.get(), p.X, p.Y), border) << p.X << "," << p.Y;
    // Three pixels in, the corner has ended, which shows that the border colour does not run along
    // the whole top edge.
    EXPECT_NE(PixelOf(face.get(), 3, 0), border);
}

} // namespace
