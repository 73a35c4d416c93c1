// The pager's own colours: colour tones and Office tones build its appearances, switch the flat
// look and reach the painting; a styler's look ends them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "PagerTestSupport.h"
#include "PlatformFacts.h"
#include "RurQuickAccessToolBar.h"
#include "RurRibbonPageScrollButton.h"
#include "RurRibbonPager.h"
#include "RurStyleIF.h"
#include "RurToolBarStylers.h"
#include "RurToolBar_Messages.h"
#include "RurToolBar_Styler.h"
#include "Streaming.h"
#include "TestStyle.h"
#include "ToolBarTestSupport.h"

namespace {

class PagerTonesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(40, 40, 640, 200);
        Pager = new TRurToolBarPager(Form.get());
        Pager->SetParent(Form.get());
        Pager->Update();
        Pager->Caption()->SetCaption(u"Document");
        Pager->AddRurPage(u"Home");
        Pager->AddRurPage(u"Insert");
        Pager->SetActivePageIndex(0);
        App.SetTextColor(TColor(0x010101));
        App.SetHoverColor(TColor(0x020202));
        App.SetHoverBorderColor(TColor(0x030303));
        App.SetHoverTextColor(TColor(0x040404));
        App.SetSelectedColor(TColor(0x050505));
        App.SetSelectedBorderColor(TColor(0x060606));
        App.SetSelectedTextColor(TColor(0x070707));
        App.SetAppButtonColor(TColor(0x080808));
        App.SetAppButtonHoverColor(TColor(0x090909));
        SavedRibbonTones = RibbonTones;
        SavedScenic = RurGDIP::GetScenicRibbon();
    }
    void TearDown() override
    {
        // Both are the unit's, shared with every other pager.
        RibbonTones = SavedRibbonTones;
        RurGDIP::SetScenicRibbon(SavedScenic);
    }

    // The tab row's right arrow, shown by more tabs than the row holds squeezed; null when it is not.
    TRurPageScrollButton* ShownRightArrow()
    {
        for (int i = 0; i < 30; ++i)
            Pager->AddRurPage(u"Another page " + IntToStr(i));
        Pager->Update();
        TRurPageScrollButton* arrow = Pager->RightScrollButton();
        return arrow && arrow->Visible() ? arrow : nullptr;
    }

    TOfficeTones Office() const { return {MakeTones(0x100000), MakeTones(0x200000), MakeTones(0x300000), &App}; }

    std::unique_ptr<TForm> Form;
    TRurToolBarPager* Pager = nullptr;
    TAppColor App;
    TColorTones SavedRibbonTones;
    bool SavedScenic = false;
};

// A framework style of its own colours the ribbon with its tones, once per style: the same style
// announced again leaves tones the program set since.
TEST_F(PagerTonesTest, AFrameworkStyleColoursTheRibbonWithItsTones)
{
    ASSERT_FALSE(Pager->Itones());
    TActiveTestStyle style(u"Emerald");
    TColorTones expected;
    GetVclStyleTones(expected, style.Style());
    EXPECT_TRUE(Pager->Itones());
    EXPECT_EQ(RibbonTones, expected);
    EXPECT_EQ(Pager->Color(), expected.Background.BrushColor);
    const TColorTones own = MakeTones(0x400000);
    Pager->SetColorTones(own);
    TStyleManager::NotifyStyleChanged(Pager);
    EXPECT_EQ(Pager->Color(), own.Background.BrushColor);
}

// At load a framework style's tones come first: the ribbon's own look then has the last word.
TEST_F(PagerTonesTest, AtLoadTheRibbonsOwnLookFollowsAFrameworkStylesTones)
{
    const auto loaded = [this] {
        auto* pager = new TRurToolBarPager(Form.get());
        pager->SetParent(Form.get());
        pager->SetUIStyle(tsOffice2019White);
        pager->AddRurPage(u"Home");
        pager->Update();
        return pager;
    };
    const TRurToolBarPager* plain = loaded();
    const TColor colour = plain->Color(), selectedTab = plain->OwnTabAppearance()->ColorSelected();
    TActiveTestStyle style(u"Emerald");
    const TRurToolBarPager* styled = loaded();
    EXPECT_EQ(styled->GroupStyle(), gsOffice2019);
    EXPECT_EQ(styled->Color(), colour);
    ASSERT_NE(styled->OwnTabAppearance(), nullptr);
    EXPECT_EQ(styled->OwnTabAppearance()->ColorSelected(), selectedTab);
}

TEST_F(PagerTonesTest, ColourTonesPaintTheCaptionTabRowAndSelectedTabFlat)
{
    const TColorTones t = MakeTones(0x400000);
    Pager->SetColorTones(t);
    EXPECT_TRUE(Pager->Itones());
    EXPECT_TRUE(Pager->Metro());
    EXPECT_FALSE(Pager->IsAeroVista());
    EXPECT_FALSE(Pager->GetShow3D());
    EXPECT_FALSE(Pager->GetShowShadow());
    EXPECT_EQ(Pager->Color(), t.Background.BrushColor);

    const TTabAppearance* tab = Pager->OwnTabAppearance();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(Pager->TabAppearanceInUse(), tab);
    EXPECT_EQ(tab->BackGround()->Color(), t.Selected.BrushColor);
    EXPECT_EQ(tab->ColorSelected(), t.Background.BrushColor);
    EXPECT_EQ(tab->ColorHot(), t.Hover.BrushColor);
    EXPECT_EQ(tab->TextColorDisabled(), t.Disabled.TextColor);
    EXPECT_EQ(tab->ColorMirrorSelected(), clNone);
    EXPECT_EQ(Pager->OwnPageAppearance()->BorderColor(), t.Foreground.BorderColor);
    EXPECT_EQ(Pager->OwnGlowButtonAppearance()->ColorMirrorHot(), t.Hover.BrushColor);
    EXPECT_EQ(Pager->OwnGlowButtonAppearance()->BorderColor(), clNone);
    EXPECT_EQ(Pager->OwnPageGlowButtonAppearance()->ColorDown(), t.Selected.BrushColor);
    EXPECT_EQ(Pager->OwnGroupAppearance()->PageAppearance()->HighLightColor(), t.Hover.BrushColor);
    EXPECT_EQ(Pager->ToolBarCaptionTextColor(), t.Background.TextColor);

    std::unique_ptr<TBitmap> face = Snapshot(Pager);
    AddToContactSheet(u"pager tones", face.get());
    const TRect selected = Pager->GetTabRect(0);
    const TRect tabs = Pager->GetTabsRect();
    struct Spot {
        const char* what;
        int x, y;
        TColor colour;
    };
    for (const Spot& s : {Spot{"caption band", 20, 15, t.Background.BrushColor},
                          Spot{"caption top strip", 20, 1, t.Selected.BrushColor},
                          Spot{"selected tab", selected.Left + 1, selected.Top + 1, t.Background.BrushColor},
                          Spot{"tab row", tabs.Right - 5, tabs.Top + 5, t.Selected.BrushColor}}) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(PixelOf(face.get(), s.x, s.y), ColorToRGB(s.colour));
    }
}

TEST_F(PagerTonesTest, OfficeTonesPerDrawingFamily)
{
    const TOfficeTones o = Office();
    struct Case {
        TGroupStyle family;
        bool metro;
        TColor pageColour, tabHotText, tabSelectedText, tabSelected, pagerColour;
    };
    for (const Case& c :
         {Case{gsOffice2013, true, o.Tab.Background.BrushColor, App.AppButtonColor(), App.AppButtonColor(),
               o.Tab.Background.BrushColor, o.Buttons.Background.BrushColor},
          Case{gsOffice2016, false, o.Tab.Background.BrushColor, o.Tab.Hover.TextColor, o.Tab.Selected.TextColor,
               o.Tab.Background.BrushColor, o.Buttons.Background.BrushColor},
          Case{gsWindows8, false, o.Tab.Background.BrushColor, o.Tab.Hover.TextColor, o.Tab.Hover.TextColor,
               o.Tab.Background.BrushColor, o.Buttons.Background.BrushColor},
          Case{gsOffice2019, true, o.Pager.Foreground.BrushColor, o.Tab.Hover.TextColor, o.Tab.Selected.TextColor,
               o.Tab.Selected.BrushColor, o.Buttons.Foreground.BrushColor}}) {
        SCOPED_TRACE(static_cast<int>(c.family));
        Pager->SetOfficeTones(o, c.family);
        EXPECT_TRUE(Pager->Office2013());
        EXPECT_TRUE(Pager->Itones());
        EXPECT_EQ(Pager->GroupStyle(), c.family);
        EXPECT_EQ(Pager->Metro(), c.metro);
        EXPECT_EQ(Pager->OwnPageAppearance()->Color(), c.pageColour);
        EXPECT_EQ(Pager->Color(), c.pagerColour);
        const TTabAppearance* tab = Pager->OwnTabAppearance();
        EXPECT_EQ(tab->TextColorHot(), c.tabHotText);
        EXPECT_EQ(tab->TextColorSelected(), c.tabSelectedText);
        EXPECT_EQ(tab->ColorSelected(), c.tabSelected);
        std::unique_ptr<TBitmap> face = Snapshot(Pager);
        AddToContactSheet(u"pager office tones", face.get());
        const TRect selected = Pager->GetTabRect(0);
        EXPECT_EQ(PixelOf(face.get(), selected.Left + 2, selected.Top + 2), ColorToRGB(c.tabSelected));
    }
}

TEST_F(PagerTonesTest, OfficeToneFamiliesFillTheGlowButtonsAndTheSharedTones)
{
    const TOfficeTones o = Office();
    Pager->SetOfficeTones(o, gsOffice2016);
    const TGlowButtonAppearance* glow = Pager->OwnGlowButtonAppearance();
    EXPECT_EQ(glow->ColorHot(), App.HoverColor());
    EXPECT_EQ(glow->ColorMirrorHot(), clNone);
    EXPECT_EQ(glow->ColorChecked(), App.SelectedColor());
    EXPECT_EQ(glow->BorderColor(), o.Tab.Background.BrushColor);
    EXPECT_EQ(RibbonTones.Background.BorderColor, o.Tab.Background.BrushColor);
    EXPECT_EQ(RibbonTones.Selected.BrushColor, App.SelectedColor());
    EXPECT_EQ(AppButtonTones.Hover.BrushColor, App.AppButtonHoverColor());
    EXPECT_EQ(Pager->ToolBarCaptionTextColor(), TColor(0x808080));

    Pager->SetOfficeTones(o, gsOffice2019);
    EXPECT_EQ(glow->ColorMirrorHotTo(), o.Buttons.Hover.BrushColor);
    EXPECT_EQ(glow->TextColorChecked(), o.Buttons.Foreground.TextColor);
    EXPECT_EQ(RibbonTones.Hover, o.Buttons.Hover);
    EXPECT_EQ(Pager->OwnCaptionAppearance()->CaptionBorderColor(), App.AppButtonColor());
    EXPECT_EQ(Pager->ToolBarCaptionTextColor(), o.Tab.Foreground.TextColor);
    // The page's glow buttons take the same look.
    EXPECT_EQ(Pager->OwnPageGlowButtonAppearance()->ColorDown(), o.Buttons.Selected.BrushColor);
}

// A tab's key tip fades into the glow buttons' colour the pager paints with.
TEST_F(PagerTonesTest, ATabsKeyTipFadesIntoTheGlowColourInUse)
{
    ASSERT_TRUE(ShowActive(Form.get()));
    TRurPage* page = Pager->RurPages(0);
    page->SetShortCutHint(u"H");
    auto keyTipColorTo = [&] {
        page->ShowShortCutHint();
        const TColor colorTo = page->ShortCutHintWindow()->ColorTo();
        page->HideShortCutHint();
        return colorTo;
    };
    const TColor styler = Pager->CurrentToolBarStyler()->GlowButtonAppearance()->Color();
    EXPECT_EQ(keyTipColorTo(), styler);
    Pager->SetOfficeTones(Office(), gsOffice2013);
    const TColor own = Pager->OwnGlowButtonAppearance()->Color();
    ASSERT_NE(own, styler);
    EXPECT_EQ(keyTipColorTo(), own) << "under Office tones";
    Pager->ClearOfficeTones();
    EXPECT_EQ(keyTipColorTo(), styler);
}

TEST_F(PagerTonesTest, ClearingOfficeTonesLeavesTheFlatLookUntilTheStylerChanges)
{
    Pager->SetOfficeTones(Office(), gsOffice2013);
    ASSERT_TRUE(Pager->Metro());
    Pager->ClearOfficeTones();
    EXPECT_FALSE(Pager->Office2013());
    EXPECT_EQ(Pager->GroupStyle(), gsClassic);
    EXPECT_FALSE(Pager->Itones());
    EXPECT_TRUE(Pager->Metro());

    Pager->StylerChanged(2);
    EXPECT_FALSE(Pager->Metro());
    EXPECT_TRUE(Pager->GetShow3D() == Pager->CurrentToolBarStyler()->Show3D());
    // The styler's look is painted again.
    EXPECT_EQ(Pager->TabAppearanceInUse(), Pager->CurrentToolBarStyler()->TabAppearance());
}

TEST_F(PagerTonesTest, AnOfficeStylersFlatLookTakesThePagersDerivedLookBack)
{
    auto* bar = new TRurQuickAccessToolBar(Form.get());
    bar->SetHeight(22);
    bar->SetParent(Pager);
    const TOfficeTones o = Office();
    Pager->SetOfficeTones(o, gsOffice2013);
    EXPECT_EQ(bar->Color(), o.Pager.Background.BrushColor);

    auto* styler = new TRurToolBarOfficeStyler(Form.get());
    Pager->SetToolBarStyler(styler);
    styler->SetStyle(bsOffice2016White);
    const TOfficeToneAppearances* derived = Pager->OfficeToneAppearances();
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->PageAppearance, Pager->OwnPageAppearance());
    EXPECT_EQ(styler->PageAppearance()->Color(), Pager->OwnPageAppearance()->Color());
    EXPECT_EQ(styler->TabAppearance()->TextColorSelected(), Pager->OwnTabAppearance()->TextColorSelected());
    // The caption band's text background and the container lines are flat in the caption's colours.
    const TCaptionAppearance* caption = Pager->OwnCaptionAppearance();
    EXPECT_EQ(styler->PagerCaption()->ColorMirrorTo(), caption->CaptionColor());
    EXPECT_EQ(styler->PagerCaption()->TextColor(), caption->CaptionTextColor());
    EXPECT_FALSE(styler->ContainerAppearance()->Line3D());

    // A classic look clears the tones: nothing is left to copy back.
    styler->SetStyle(bsOffice2007Luna);
    EXPECT_EQ(Pager->OfficeToneAppearances(), nullptr);
    Pager->SetToolBarStyler(nullptr);
}

// Under tones a tab takes the pager's own look while the styler's tab font is the system's; a tab
// font the styler keeps as its own measures the tab.
TEST_F(PagerTonesTest, UnderTonesTheStylersOwnTabFontMeasuresTheTab)
{
    Pager->SetColorTones(MakeTones(0x100000));
    TTabAppearance* styled = Pager->CurrentToolBarStyler()->TabAppearance();
    styled->Font()->SetHeight(-30);
    int client = 0;
    const int inTones = Pager->CalcTabWidth(0, client);
    styled->SetSystemFont(false);
    EXPECT_GT(Pager->CalcTabWidth(0, client), inTones);
}

TEST_F(PagerTonesTest, TheOffice2019UnderlineSlidesToTheSelectedTab)
{
    ASSERT_TRUE(ShowActive(Form.get()));
    const TOfficeTones o = Office();
    Pager->SetOfficeTones(o, gsOffice2019);
    Pager->Repaint();
    ASSERT_TRUE(PumpUntil([&] { return !Pager->TabLineAnimating() && Pager->NewLineEnd() > 0; }, 2000));
    const TRect home = Pager->GetTabRect(0);
    EXPECT_GE(Pager->NewLineStart(), home.Left);
    EXPECT_LE(Pager->NewLineEnd(), home.Right);
    EXPECT_EQ(Pager->CurLineStart(), Pager->NewLineStart());

    // Selecting the next tab slides the line there: first between the two, then exactly under it.
    const double from = Pager->CurLineStart();
    Pager->SetActivePageIndex(1);
    Pager->Repaint();
    ASSERT_TRUE(Pager->TabLineAnimating());
    const TRect insert = Pager->GetTabRect(1);
    ASSERT_TRUE(PumpUntil([&] { return Pager->CurLineStart() != from; }, 1000));
    EXPECT_GT(Pager->CurLineStart(), from);
    EXPECT_LT(Pager->CurLineStart(), Pager->NewLineStart());
    ASSERT_TRUE(PumpUntil([&] { return !Pager->TabLineAnimating(); }, 2000));
    EXPECT_EQ(Pager->CurLineStart(), Pager->NewLineStart());
    EXPECT_EQ(Pager->CurLineEnd(), Pager->NewLineEnd());
    EXPECT_GE(Pager->NewLineStart(), insert.Left);
    EXPECT_LE(Pager->NewLineEnd(), insert.Right);

    // The line is painted in the tab's hot text colour under the caption.
    std::unique_ptr<TBitmap> face = Snapshot(Pager);
    AddToContactSheet(u"pager 2019 underline", face.get());
    const int x = (Pager->NewLineStart() + Pager->NewLineEnd()) / 2;
    int lineRows = 0;
    for (int y = insert.Top; y < insert.Bottom; ++y)
        lineRows += PixelOf(face.get(), x, y) == ColorToRGB(o.Tab.Hover.TextColor) ? 1 : 0;
    EXPECT_GE(lineRows, 2);
}

// Under every look of Office tones the caption stands centred in the room the band leaves between
// its indent (or 8 pixels past the quick-access toolbar) and the caption buttons, and stops there.
TEST_F(PagerTonesTest, TheOfficeTonesCaptionStandsCentredBeforeTheCaptionButtons)
{
    Pager->Caption()->SetCaption(u"Quarterly report of the eastern offices - Draft");
    // An indent the toolbar reaches past.
    Pager->Caption()->SetIndent(10);
    for (const TRujStyle look : {tsWindows8, tsWindows10, tsOffice2013White, tsOffice2013LightGray, tsOffice2013Gray,
                                 tsOffice2016White, tsOffice2016Gray, tsOffice2016Black, tsOffice2019White,
                                 tsOffice2019Gray, tsOffice2019Black}) {
        Pager->SetUIStyle(look);
        const String name = EnumInfoOf<TRujStyle>().Name(look);
        ASSERT_TRUE(Pager->Itones()) << ToUtf8(name);
        const TColor band = ColorToRGB(Pager->OwnCaptionAppearance()->CaptionColor());
        for (const bool withBar : {false, true}) {
            SCOPED_TRACE(ToUtf8(name) + (withBar ? " after the quick-access toolbar" : " after the indent"));
            std::unique_ptr<TRurQuickAccessToolBar> bar;
            if (withBar) {
                bar = std::make_unique<TRurQuickAccessToolBar>(nullptr);
                bar->SetHeight(22);
                bar->SetParent(Pager);
            }
            std::unique_ptr<TBitmap> face = Snapshot(Pager);
            AddToContactSheet(u"pager caption " + name, face.get());
            const TRect caption = Pager->GetCaptionRect();
            const int start = withBar ? bar->Left() + bar->Width() + 8 : caption.Left + Pager->Caption()->Indent();
            const int buttons = Pager->CaptionMinButton()->Left();
            int first = -1, last = -1;
            for (int x = caption.Left; x < caption.Right; ++x)
                for (int y = caption.Top + 3; y < caption.Bottom; ++y)
                    if (PixelOf(face.get(), x, y) != band) {
                        first = first < 0 ? x : first;
                        last = x;
                        break;
                    }
            ASSERT_GE(first, 0) << "the caption shows";
            EXPECT_GE(first, start);
            EXPECT_LT(last, buttons);
            EXPECT_NEAR(first + last + 1, start + buttons, 6) << "centred between " << start << " and " << buttons;
        }
    }
}

class TTonesCaptionForm : public TForm {
    TAVIN_CLASS(TTonesCaptionForm, TForm)
public:
    using TForm::TForm;
};

// A ribbon designed at 96 DPI whose caption takes a look of Office tones.
std::string TonesCaptionForm(TRujStyle look)
{
    return "object TonesCaptionForm: TTonesCaptionForm\n"
           "  Left = 40\n  Top = 40\n  Width = 700\n  Height = 220\n  PixelsPerInch = 96\n"
           "  object Pager: TRurToolBarPager\n"
           "    Caption.Caption = 'Document1 - Editor'\n"
           "    Caption.Indent = 100\n"
           "    UIStyle = " + ToUtf8(EnumInfoOf<TRujStyle>().Name(look)) + "\n"
           "    object Home: TRurPage\n      Caption = 'Home'\n    end\n"
           "  end\n"
           "end\n";
}

// The caption's ink in the band: its first and last columns and its height.
struct TCaptionInk {
    int First = -1, Last = -1, Height = 0;
};

TCaptionInk CaptionInkOf(TRurToolBarPager* pager)
{
    std::unique_ptr<TBitmap> face = Snapshot(pager);
    const TColor band = ColorToRGB(pager->OwnCaptionAppearance()->CaptionColor());
    const TRect caption = pager->GetCaptionRect();
    TCaptionInk ink;
    int top = caption.Bottom, bottom = -1;
    for (int x = caption.Left; x < pager->CaptionMinButton()->Left(); ++x)
        for (int y = caption.Top + 3; y < caption.Bottom; ++y)
            if (PixelOf(face.get(), x, y) != band) {
                ink.First = ink.First < 0 ? x : ink.First;
                ink.Last = x;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ink.Height = bottom - top + 1;
    return ink;
}

// Read at 144 DPI from a form designed at 96, the caption under every look of Office tones takes
// the scale once (its ink half as high again as at 96) and stands centred between its indent and
// the caption buttons.
TEST(PagerTonesScaleTest, TheOfficeTonesCaptionReadAt144DpiIsScaledOnceAndCentred)
{
    // The ribbon's unit-wide heights follow the pagers read here.
    const TSavedUnitDpi saved;
    RegisterClass(TTonesCaptionForm::StaticClass());
    for (const TRujStyle look : {tsWindows8, tsWindows10, tsOffice2013White, tsOffice2013LightGray, tsOffice2013Gray,
                                 tsOffice2016White, tsOffice2016Gray, tsOffice2016Black, tsOffice2019White,
                                 tsOffice2019Gray, tsOffice2019Black}) {
        SetFormTexts({{u"TTonesCaptionForm", TonesCaptionForm(look)}});
        std::map<int, TCaptionInk> inks;
        for (const int dpi : {96, 144}) {
            SCOPED_TRACE(ToUtf8(EnumInfoOf<TRujStyle>().Name(look)) + " at " + std::to_string(dpi) + " dpi");
            const TScopedUnitDPI unit(dpi);
            const TInjectedPlatformFacts screen({.Dpi = dpi});
            std::unique_ptr<TForm> form(CreateForm<TTonesCaptionForm>(nullptr));
            auto* pager = static_cast<TRurToolBarPager*>(form->FindComponent(u"Pager"));
            ASSERT_TRUE(pager && pager->Itones());
            const TCaptionInk ink = inks[dpi] = CaptionInkOf(pager);
            ASSERT_GE(ink.First, 0) << "the caption shows";
            const int start = pager->GetCaptionRect().Left + pager->Caption()->Indent();
            const int buttons = pager->CaptionMinButton()->Left();
            EXPECT_GE(ink.First, start);
            EXPECT_NEAR(ink.First + ink.Last + 1, start + buttons, 6) << "centred between " << start << " and "
                                                                       << buttons;
        }
        // Hinting keeps the ratio of widths near, not at, the scale: counted twice it would be 2.25.
        EXPECT_NEAR(inks[144].Height, inks[96].Height * 1.5, 3);
        EXPECT_NEAR(double(inks[144].Last - inks[144].First) / (inks[96].Last - inks[96].First), 1.5, 0.1);
    }
}

// Under a framework style's tones the tab row's arrows take the ribbon's own look, as the other
// buttons do, and a styler's look again once the tones are gone.
TEST_F(PagerTonesTest, TheTabRowsArrowsTakeTheLookInForce)
{
    TRurPageScrollButton* arrow = ShownRightArrow();
    ASSERT_NE(arrow, nullptr);
    const auto face = [&] { return TColor(TOffscreenImage(arrow).Pixel(arrow->Width() / 2, 2)); };
    const TColor styled = face();
    EXPECT_EQ(arrow->Appearance()->Color(), Pager->CurrentToolBarStyler()->GlowButtonAppearance()->Color());
    {
        TActiveTestStyle style(u"Emerald");
        ASSERT_TRUE(Pager->Itones());
        EXPECT_EQ(face(), ColorToRGB(RibbonTones.Background.BrushColor));
        EXPECT_EQ(arrow->Appearance()->BorderColor(), Pager->OwnGlowButtonAppearance()->BorderColor());
    }
    Pager->ClearOfficeTones();
    Pager->StylerChanged(2);
    EXPECT_EQ(face(), styled);
}

// The Office 2019 tab's text stands 2 pixels clear of the tab's right end: a hot active tab's
// line spans the text's room, not the whole tab.
TEST_F(PagerTonesTest, TheOffice2019TabTextKeepsClearOfTheTabsEnd)
{
    ASSERT_TRUE(ShowActive(Form.get()));
    const TPointerBack pointerBack;
    Pager->SetOfficeTones(Office(), gsOffice2019);
    const TRect home = Pager->GetTabRect(0);
    MouseAt(Pager, WM_MOUSEMOVE, Point(home.Left + 5, home.Top + 5));
    Pager->Repaint();
    ASSERT_TRUE(PumpUntil([&] { return !Pager->TabLineAnimating() && Pager->NewLineEnd() > 0; }, 2000));
    EXPECT_EQ(Pager->NewLineStart(), home.Left);
    EXPECT_EQ(Pager->NewLineEnd(), home.Right - 2);
}

TEST_F(PagerTonesTest, TheApplicationButtonHearsTheLookByItsClassName)
{
    ASSERT_NE(ToolBarMessage(TToolBarMessage::SetMetro), 0u);
    auto* shape = new TRurShapeButton(Pager);
    shape->SetParent(Pager);
    shape->HandleNeeded();
    ASSERT_EQ(Pager->GetShapeButton(), shape);
    Pager->SetColorTones(MakeTones(0x400000));
    Pager->SetOfficeTones(Office(), gsOffice2019);
    Pager->ClearOfficeTones();
    using M = TToolBarMessage;
    const std::vector<std::pair<M, WPARAM>> expected{{M::SetMetro, 1}, {M::SetOffice2013, 1}, {M::SetOffice2013, 0}};
    EXPECT_EQ(shape->Heard, expected);
}

// On glass the application button stands on the tab row's background: it takes that colour when
// placed and again after a style change; off glass its own colour stays.
TEST_F(PagerTonesTest, OnGlassTheApplicationButtonTakesTheTabRowsBackground)
{
    Pager->SetAeroVista(true);
    auto* shape = new TRurShapeButton(Pager);
    shape->SetParent(Pager);
    TGradientBackground* background = Pager->CurrentToolBarStyler()->TabAppearance()->BackGround();
    EXPECT_EQ(shape->Color(), background->Color());
    background->SetColor(TColor(0x123456));
    Pager->StylerChanged(2);
    EXPECT_EQ(shape->Color(), TColor(0x123456));
    Pager->SetAeroVista(false);
    shape->SetColor(clRed);
    Pager->StylerChanged(2);
    EXPECT_EQ(shape->Color(), clRed);
}

TEST_F(PagerTonesTest, UpdateAppearanceCopiesTheStylersPageAndTabLooks)
{
    TCustomRurToolBarStyler* styler = Pager->CurrentToolBarStyler();
    styler->PageAppearance()->SetColor(TColor(0x102030));
    styler->TabAppearance()->SetTextColor(TColor(0x405060));
    Pager->UpdateAppearance();
    ASSERT_NE(Pager->OwnPageAppearance(), nullptr);
    EXPECT_EQ(Pager->OwnPageAppearance()->Color(), TColor(0x102030));
    EXPECT_EQ(Pager->OwnTabAppearance()->TextColor(), TColor(0x405060));
}

} // namespace

// A look of another family drops the drawing family an Office look chose, whether or not its
// preset hands the pager tones of its own.
TEST_F(PagerTonesTest, AComponentStyleOutsideTheOfficeLooksDrawsInTheClassicFamily)
{
    for (const TRujStyle style : {tsWindowsXP, tsOffice2007Luna, tsWindows7, tsOffice2003Blue}) {
        SCOPED_TRACE(static_cast<int>(style));
        Pager->SetComponentStyle(tsOffice2019White);
        ASSERT_EQ(Pager->GroupStyle(), gsOffice2019);
        Pager->SetComponentStyle(style);
        EXPECT_EQ(Pager->GroupStyle(), gsClassic);
    }
}

// An assigned styler's look changed while the tab row scrolls reaches the row's arrows, as it
// reaches the caption buttons.
TEST_F(PagerTonesTest, TheTabRowsArrowsFollowTheAssignedStylersChangedLook)
{
    auto* styler = new TRurToolBarOfficeStyler(Form.get());
    Pager->SetToolBarStyler(styler);
    TRurPageScrollButton* arrow = ShownRightArrow();
    ASSERT_NE(arrow, nullptr);
    styler->GlowButtonAppearance()->SetColor(TColor(0x123456));
    EXPECT_EQ(arrow->Appearance()->Color(), TColor(0x123456));
    EXPECT_EQ(Pager->CaptionMinButton()->Appearance()->Color(), TColor(0x123456));
}
