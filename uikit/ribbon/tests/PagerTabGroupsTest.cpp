// Tab groups on the pager: which pages a group holds, where its header lies (cut before the
// caption buttons, gone under them), hits on it, its painted band, and the tab hints.
#include <gtest/gtest.h>

#include "DesignFont.h"
#include "Forms.h"
#include "GuiTestSupport.h"
#include "Messages.h"
#include "RurRibbonPager.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_Text.h"
#include "ToolBarTestSupport.h"

namespace {

class PagerTabGroupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(40, 40, 640, 200);
        Pager = new TRurToolBarPager(Form.get());
        Pager->SetParent(Form.get());
        Pager->Update();
        for (const char16_t* caption : {u"Home", u"Insert", u"Design", u"Layout", u"View"})
            Pager->AddRurPage(caption);
        Pager->SetActivePageIndex(0);
        Group = Pager->TabGroups()->Add();
        Group->SetCaption(u"Table");
        Group->SetTabIndexStart(2);
        Group->SetTabIndexEnd(3);
    }

    std::unique_ptr<TForm> Form;
    TRurToolBarPager* Pager = nullptr;
    TTabGroupItem* Group = nullptr;
};

TEST_F(PagerTabGroupsTest, PagesBelongToTheFirstGroupCoveringThem)
{
    TTabGroupItem* second = Pager->TabGroups()->Add();
    second->SetTabIndexStart(3);
    second->SetTabIndexEnd(4);
    const int expected[] = {-1, -1, 0, 0, 1};
    for (int page = 0; page < 5; ++page)
        EXPECT_EQ(Pager->GetTabGroupOfPageIndex(page), expected[page]) << page;
    EXPECT_EQ(Pager->GetTabGroupOfPageIndex(5), -1);
    EXPECT_EQ(Pager->GetTabGroupOfPageIndex(-1), -1);
    EXPECT_TRUE(Pager->RurPages(3)->IsInTabGroup());
    EXPECT_FALSE(Pager->RurPages(1)->IsInTabGroup());
    EXPECT_EQ(Pager->TabGroupTabCount(0), 2);
    EXPECT_EQ(Pager->TabGroupTabCount(2), 0);
}

TEST_F(PagerTabGroupsTest, TheHeaderSpansItsVisibleTabsUpToTheCaption)
{
    bool start = false, end = false;
    const int half = Pager->TabSettings()->Spacing() / 2;
    TRect r = Pager->GetTabGroupRect(0, start, end);
    EXPECT_TRUE(start);
    EXPECT_TRUE(end);
    EXPECT_EQ(r, Rect(Pager->GetTabRect(2).Left - half, Pager->GetCaptionRect().Top, Pager->GetTabRect(3).Right + half,
                      Pager->GetTabRect(3).Bottom));
    EXPECT_EQ(Pager->PtOnTabGroup(r.Left + 2, r.Top + 2), 0);
    EXPECT_EQ(Pager->PtOnTabGroup(r.Left - 2, r.Top + 2), -1);

    // A bad range or hidden tabs: no header, nothing to hit.
    Pager->RurPages(2)->SetTabVisible(false);
    Pager->RurPages(3)->SetTabVisible(false);
    r = Pager->GetTabGroupRect(0, start, end);
    EXPECT_EQ(r, Rect(-1, -1, -1, -1));
    EXPECT_FALSE(start);
    EXPECT_EQ(Pager->PtOnTabGroup(Pager->GetTabRect(1).Right + 5, 5), -1);
    Pager->RurPages(2)->SetTabVisible(true);
    Pager->RurPages(3)->SetTabVisible(true);
    Group->SetTabIndexEnd(7);
    EXPECT_EQ(Pager->GetTabGroupRect(0), Rect(-1, -1, -1, -1));
}

TEST_F(PagerTabGroupsTest, TheCaptionButtonsCutOrHideTheHeader)
{
    // The buttons sit at the caption's right above the tab row; a left page margin slides the
    // tabs, and with them the header, under them.
    const int c = Pager->GetCaptionButtonsRect().Left;
    const auto slideTab = [&](int page, int right) {
        Pager->SetPageLeftMargin(0);
        Pager->SetPageLeftMargin(right - Pager->GetTabRect(page).Right);
    };
    bool start = false, end = true;

    // Partly under: cut one pixel before the buttons, without its right end.
    slideTab(3, c + 10);
    TRect r = Pager->GetTabGroupRect(0, start, end);
    EXPECT_EQ(r.Right, c - 1);
    EXPECT_TRUE(start);
    EXPECT_FALSE(end);

    // Wholly under: gone.
    Group->SetTabIndexStart(4);
    Group->SetTabIndexEnd(4);
    const int w = Pager->GetTabRect(4).Width();
    slideTab(4, c + w + 6);
    ASSERT_GT(Pager->GetTabRect(4).Left - 2, c);
    EXPECT_EQ(Pager->GetTabGroupRect(0, start, end), Rect(-1, -1, -1, -1));
    EXPECT_FALSE(start);
}

TEST_F(PagerTabGroupsTest, AHeaderClickShowsTheGroupsFirstShowablePage)
{
    ASSERT_TRUE(ShowActive(Form.get()));
    int clicked = -1;
    Pager->SetOnTabGroupClick(TTabGroupClickEvent([&](TObject*, int group) { clicked = group; }));
    Pager->RurPages(2)->SetTabEnabled(false);
    const TRect header = Pager->GetTabGroupRect(0);
    const TPoint at = Point(header.Left + header.Width() / 2, header.Top + 12);
    ASSERT_EQ(Pager->PtOnTab(at.X, at.Y), -1);
    MouseAt(Pager, WM_LBUTTONDOWN, at, MK_LBUTTON);
    MouseAt(Pager, WM_LBUTTONUP, at);
    EXPECT_EQ(clicked, 0);
    EXPECT_EQ(Pager->ActivePageIndex(), 3);
}

TEST_F(PagerTabGroupsTest, TheHeaderBandIsPaintedInTheGroupsColour)
{
    Group->SetDefaultAppearance(false);
    TGroupAppearance* look = Group->GroupAppearance();
    const TColor colour = TColor(0x3366CC);
    look->SetColor(colour);
    look->SetColorTo(colour);
    look->SetColorMirror(colour);
    look->SetColorMirrorTo(colour);
    std::unique_ptr<TBitmap> face = Snapshot(Pager);
    AddToContactSheet(u"pager tab group", face.get());
    const TRect r = Pager->GetTabGroupRect(0);
    // The band runs from 8 below the caption's top to the tab row, left of the caption text.
    EXPECT_EQ(PixelOf(face.get(), r.Left + 2, r.Top + 10), ColorToRGB(colour));
    EXPECT_NE(PixelOf(face.get(), r.Left - 3, r.Top + 10), ColorToRGB(colour));
}

// A group coloured with one colour starts from the group look of the styler the pager paints
// with: the header keeps the styler's body colours, and only its border and lower mirror take
// the colour.
TEST_F(PagerTabGroupsTest, AOneColourGroupStartsFromTheStylersGroupLook)
{
    Pager->SetComponentStyle(tsOffice2007Luna);
    const TGroupAppearance* styled = Pager->CurrentToolBarStyler()->GroupAppearance();
    const TRect r = Pager->GetTabGroupRect(0);
    const TColor styledHeader = PixelOf(Snapshot(Pager).get(), r.Left + 2, r.Top + 10);

    Group->SetCustomColor(0x3050F0);
    const TGroupAppearance* own = Group->GroupAppearance();
    EXPECT_EQ(own->Color(), styled->Color());
    EXPECT_EQ(own->ColorTo(), styled->ColorTo());
    EXPECT_EQ(own->TextColor(), styled->TextColor());
    EXPECT_EQ(own->BorderColor(), TColor(0x3050F0));
    EXPECT_EQ(own->ColorMirrorTo(), TColor(0x3050F0));
    EXPECT_EQ(PixelOf(Snapshot(Pager).get(), r.Left + 2, r.Top + 10), styledHeader);
}

// The header's caption is in the look's 96-DPI design, as the tab captions are: above 96 DPI it
// is measured for the tabs' extra margins and painted at the screen's scale, not left small.
TEST_F(PagerTabGroupsTest, TheHeaderCaptionTakesTheScreensScale)
{
    const String caption = u"Table tools and layout";
    Group->SetCaption(caption);
    Group->SetDefaultAppearance(false);
    TGroupAppearance* look = Group->GroupAppearance();
    const TColor band = TColor(0x3366CC);
    for (auto set : {&TGroupAppearance::SetColor, &TGroupAppearance::SetColorTo, &TGroupAppearance::SetColorMirror,
                     &TGroupAppearance::SetColorMirrorTo})
        (look->*set)(band);
    look->SetTextColor(clWhite);
    const auto textWidth = [&](double s) {
        TBitmap measure(1, 1);
        TFont font;
        AssignScaledFont(font, *look->Font(), s);
        TRect measured;
        DrawGDIPText(measure.Canvas(), taLeftJustify, DT_SINGLELINE, Rect(0, 0, 1000, 100), caption, String(), &font,
                     true, false, Pager->AntiAlias(), false, measured);
        return measured.Width();
    };
    TScopedDPIScale scale(1.5f);
    Form->SetWidth(900);
    Pager->InitTabs();
    Pager->AdjustTabs();
    const TRect r = Pager->GetTabGroupRect(0);
    ASSERT_GE(r.Width(), textWidth(1.5) + 26) << "the tabs leave the header room for its caption as painted";
    const std::unique_ptr<TBitmap> face = Snapshot(Pager);
    // The caption's extent: the pixels of the band's rows that are not the band's colour.
    int left = r.Right, right = r.Left;
    for (int y = r.Top + 9; y < Pager->GetTabsArea().Top - 1; ++y)
        for (int x = r.Left + 2; x < r.Right - 2; ++x)
            if (PixelOf(face.get(), x, y) != ColorToRGB(band)) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
            }
    EXPECT_GT(right - left, textWidth(1.0) + textWidth(1.0) / 4);
}

TEST_F(PagerTabGroupsTest, TheCaptionTextKeepsRightOfTheHeaders)
{
    // The caption text alone changes the band: it shows right of the header and nowhere left of it.
    const auto band = [&](const String& caption) {
        Pager->Caption()->SetCaption(caption);
        return Snapshot(Pager);
    };
    const std::unique_ptr<TBitmap> plain = band(String()), titled = band(u"Document - Editor");
    const TRect header = Pager->GetTabGroupRect(0);
    const int bottom = Pager->GetCaptionRect().Bottom;
    const auto changed = [&](int from, int to) {
        int count = 0;
        for (int y = 0; y < bottom; ++y)
            for (int x = from; x < to; ++x)
                count += PixelOf(plain.get(), x, y) != PixelOf(titled.get(), x, y) ? 1 : 0;
        return count;
    };
    EXPECT_EQ(changed(0, header.Right), 0);
    EXPECT_GT(changed(header.Right, Pager->Width()), 0);
}

TEST_F(PagerTabGroupsTest, TabHintsShowAPagesHintOrItsCutCaption)
{
    Pager->RurPages(0)->SetCaption(u"A caption far too long for a narrow ribbon tab");
    Pager->RurPages(1)->SetTabHint(u"Insert things");
    Form->SetWidth(300);
    ASSERT_TRUE(ShowActive(Form.get()));
    const auto hintOver = [&](int page) {
        const TRect tab = Pager->GetTabRect(page);
        MouseAt(Pager, WM_MOUSEMOVE, Point(tab.Left + 3, tab.Top + 5));
        THintInfo info;
        info.HintControl = Pager;
        info.HintStr = u"pager";
        TCMHintShow::Perform(Pager, info);
        return info.HintStr;
    };
    EXPECT_EQ(hintOver(1), u"");
    Pager->SetShowTabHint(true);
    EXPECT_EQ(hintOver(1), u"Insert things");
    EXPECT_EQ(hintOver(0), u"A caption far too long for a narrow ribbon tab");
    Form->SetWidth(900);
    Pager->RurPages(0)->SetCaption(u"Home");
    EXPECT_EQ(hintOver(0), u"pager");

    // Above 96 DPI the caption is measured in the size the tab paints it: a tab that cuts it, though
    // it would hold the caption at 96 DPI, still shows it as its hint.
    const String caption = u"Design tools for tables";
    Pager->RurPages(0)->SetCaption(caption);
    TScopedDPIScale scale(1.5f);
    Pager->InitTabs();
    Pager->AdjustTabs();
    TBitmap measure(1, 1);
    const auto textWidth = [&](double s) {
        TFont font;
        AssignScaledFont(font, *Pager->CurrentToolBarStyler()->TabAppearance()->Font(), s);
        TRect measured;
        DrawGDIPText(measure.Canvas(), taLeftJustify, DT_SINGLELINE, Rect(0, 0, 1000, 100), caption, String(), &font,
                     true, false, Pager->AntiAlias(), false, measured);
        return measured.Width();
    };
    const int painted = textWidth(1.5), at96 = textWidth(1.0);
    const auto room = [&] {
        return Pager->GetTabRect(0).Width() - Pager->CurrentTabLeftMargin() - Pager->CurrentTabRightMargin();
    };
    for (int width = 900; width > 200 && room() >= painted; width -= 5)
        Form->SetWidth(width);
    ASSERT_LT(room(), painted);
    ASSERT_GE(room(), at96) << "the tab would hold the caption at 96 DPI";
    EXPECT_EQ(hintOver(0), caption);
}

} // namespace
