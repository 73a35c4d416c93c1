// The ribbon at the screen's DPI: the unit's scale fixed by the first ribbon that gets a window,
// the caption band's height following its caption, and a move to a monitor of another DPI
// scaling tabs, caption and groups.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "PagerTestSupport.h"
#include "PlatformFacts.h"
#include "RurGlowButton.h"
#include "RurRibbonPager.h"
#include "RurToolBarForm.h"
#include "RurToolBarStylers.h"
#include "RurToolBar_DockPanel.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_ToolBar.h"
#include "ToolBarTestSupport.h"

namespace {

TRurToolBarPager* MakePager(TForm* form)
{
    auto* pager = new TRurToolBarPager(form);
    pager->SetParent(form);
    pager->Update();
    return pager;
}

TRurToolBar* AddGroup(TRurPage* page, TComponent* owner)
{
    auto* group = new TRurToolBar(owner);
    group->SetCaption(u"Clipboard");
    page->AddRurToolBar(group);
    for (const char16_t* caption : {u"Paste", u"Copy"}) {
        auto* button = new TRurGlowButton(owner);
        button->SetCaption(caption);
        button->SetAutoSize(true);
        button->SetParent(group);
    }
    return group;
}

TEST(PagerScaleTest, TheFirstRibbonWithAWindowFixesTheUnitsScaleAndItsOwnCaptionBand)
{
    TSavedUnitDpi saved;
    struct Case {
        const char* Name;
        bool RibbonForm, AppButton, CaptionVisible, FormScaled;
        int Caption;  // the scaled caption height afterwards
    };
    // Out of the ribbon form the band is the ribbon's own title bar: tall enough for the
    // application button when there is one.
    const Case cases[] = {
        {"plain form, application button", false, true, true, true, 34},
        {"plain form, no application button", false, false, true, true, 30},
        {"plain form, caption hidden", false, true, false, true, 30},
        {"ribbon form", true, true, true, false, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TForm> form;
        if (c.RibbonForm)
            form = std::make_unique<TRurToolBarForm>(nullptr);
        else
            form = std::make_unique<TForm>(nullptr);
        form->SetScaled(c.FormScaled);
        TRurToolBarPager* pager = MakePager(form.get());
        pager->Caption()->SetHeight(30);
        pager->Caption()->SetVisible(c.CaptionVisible);
        if (c.AppButton)
            (new TRurShapeButton(pager))->SetParent(pager);
        pager->HandleNeeded();

        DPIScaleComputed = false;
        DPIScalingEnabled = !c.FormScaled;
        pager->SetBounds(0, 0, 500, 150);
        EXPECT_TRUE(DPIScaleComputed);
        EXPECT_EQ(DPIScalingEnabled, c.FormScaled);
        EXPECT_EQ(pager->ScaledPagerCaptionHeight(), c.Caption);
        if (c.CaptionVisible && !c.RibbonForm) {
            EXPECT_EQ(RibbonCaptionHeight, c.Caption);
        }

        // Once fixed, later bounds leave it alone.
        pager->Caption()->SetHeight(26);
        pager->SetBounds(0, 0, 520, 150);
        EXPECT_EQ(pager->ScaledPagerCaptionHeight(), 26);
    }
}

TEST(PagerScaleTest, TheCaptionBandFollowsTheCaptionsHeightAtRunTime)
{
    TForm form(nullptr);
    form.SetBounds(40, 40, 600, 220);
    TRurToolBarPager* pager = MakePager(&form);
    pager->AddRurPage(u"Home");
    const int tabs = pager->TabSettings()->Height();
    for (const int height : {40, 22}) {
        pager->Caption()->SetHeight(height);
        EXPECT_EQ(pager->ScaledPagerCaptionHeight(), height);
        EXPECT_EQ(pager->GetPageRect().Top, height + tabs);
    }
    // Hidden, the band takes no room; shown again, it has its height back.
    pager->Caption()->SetVisible(false);
    EXPECT_EQ(pager->GetPageRect().Top, tabs);
    pager->Caption()->SetVisible(true);
    EXPECT_EQ(pager->GetPageRect().Top, 22 + tabs);
}

TEST(PagerScaleTest, MovingToAMonitorOfAnotherDpiScalesTabsCaptionAndGroups)
{
    TSavedUnitDpi saved;
    UpdateDPIScale(96);
    {
        TForm form(nullptr);
        form.SetBounds(40, 40, 900, 260);
        TRurToolBarPager* pager = MakePager(&form);
        pager->AddRurPage(u"Home");
        pager->AddRurPage(u"Insert");
        TRurPage* home = pager->RurPages(0);
        pager->SetActivePageIndex(0);
        TRurToolBar* group = AddGroup(home, &form);
        // Made in code, the form is at the screen's resolution: it starts from 96 here, whatever that is.
        form.ScaleForPPI(96);
        ASSERT_TRUE(ShowActive(&form));
        group->SetCompact(true);
        ASSERT_TRUE(group->Compact());
        const int tabWidth = pager->GetTabRect(1).Width();
        const int startMargin = pager->TabSettings()->StartMargin();
        pager->Collaps();

        TInjectedPlatformFacts dpi({.Dpi = 144});
        RECT suggested{40, 40, 40 + 1350, 40 + 390};
        form.Perform(WM_DPICHANGED, MAKEWPARAM(144, 144), LParamOf(&suggested));

        EXPECT_TRUE(pager->Expanded());
        EXPECT_FLOAT_EQ(DPIScale, 1.5f);
        EXPECT_EQ(DPIPixelsPerInch, 144);
        // 26 x 1.5 is 39, made even.
        EXPECT_EQ(pager->DefTabHeight(), 40);
        EXPECT_EQ(pager->TabSettings()->Height(), 40);
        EXPECT_EQ(pager->DefTabMargin(), Nearest(startMargin * 1.5));
        EXPECT_EQ(pager->Caption()->Height(), 39);
        EXPECT_EQ(pager->ScaledPagerCaptionHeight(), 39);
        EXPECT_EQ(pager->GetPageRect().Top, 39 + 40);
        EXPECT_GT(pager->GetTabRect(1).Width(), tabWidth);
        EXPECT_EQ(group->CaptionHeight(), 24);
        EXPECT_EQ(group->CompactMinWidth(), 68);
        // The wide page has room for the group measured again.
        EXPECT_FALSE(group->Compact());

        // The same DPI again changes nothing.
        pager->ScaleBy(1, 1);
        EXPECT_EQ(pager->TabSettings()->Height(), 40);
        EXPECT_EQ(pager->ScaledPagerCaptionHeight(), 39);
    }
}

} // namespace

namespace {

class TScaleTestForm : public TForm {
    TAVIN_PUBLISHED_CLASS(TScaleTestForm, TForm)
public:
    using TForm::TForm;
};

TAVIN_PUBLISHED(TScaleTestForm) {}

// The text of a form designed at 96 DPI with a ribbon, after the controls given.
std::string RibbonFormText(const char* before)
{
    return std::string("object ScaleTestForm: TScaleTestForm\n"
                       "  Left = 40\n  Top = 40\n  Width = 600\n  Height = 300\n"
                       "  PixelsPerInch = 96\n") +
           before +
           "  object Pager: TRurToolBarPager\n"
           "    Left = 0\n    Top = 40\n    Width = 580\n    Height = 150\n"
           "    object Home: TRurPage\n      Caption = 'Home'\n    end\n"
           "  end\n"
           "end\n";
}

} // namespace

// A ribbon read from a form designed at 96 DPI has its tab row and its caption band at the screen's
// scale, whichever control fixes the unit's scale: the ribbon itself, a ribbon shown before, one
// read with it but shown first, or a dock panel on its form.
TEST(PagerScaleTest, ARibbonReadFromAFormHasItsTabRowAndCaptionBandAtTheScreensScale)
{
    RegisterClass(TScaleTestForm::StaticClass());
    const struct {
        const char* Name;
        bool ScaleKnown; // fixed by a ribbon shown before
        int Forms;       // read before the first is shown
        const char* Before;
    } cases[] = {
        {"the first ribbon", false, 1, ""},
        {"a later ribbon", true, 1, ""},
        {"two ribbons read before either is shown", false, 2, ""},
        {"a dock panel first", false, 1,
         "  object Dock: TRurDockPanel\n    Left = 0\n    Top = 0\n    Width = 580\n    Height = 30\n  end\n"},
    };
    const double scale = Screen->PixelsPerInch() / 96.0;
    TSavedUnitDpi saved;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetFormTexts({{u"TScaleTestForm", RibbonFormText(c.Before)}});
        if (!c.ScaleKnown) {
            // As the program starts.
            DPIScaleComputed = false;
            DPIScale = 1;
        }
        std::vector<std::unique_ptr<TScaleTestForm>> forms;
        for (int i = 0; i < c.Forms; ++i)
            forms.emplace_back(CreateForm<TScaleTestForm>(nullptr));
        for (const auto& form : forms) {
            ASSERT_TRUE(ShowActive(form.get()));
            auto* pager = dynamic_cast<TRurToolBarPager*>(form->FindComponent(u"Pager"));
            ASSERT_NE(pager, nullptr);
            EXPECT_NEAR(pager->GetTabRect(0).Height(), 26 * scale, 2);
            EXPECT_EQ(pager->TabSettings()->Height(), pager->GetTabRect(0).Height());
            EXPECT_NEAR(pager->GetCaptionRect().Height(), 26 * scale, 1);
            EXPECT_EQ(pager->ScaledPagerCaptionHeight(), pager->GetCaptionRect().Height());
        }
    }
}

namespace {

// A form designed at 96 DPI with two stylers: one whose tab, tab-group and caption fonts the form
// text gives at 10 points (-13 pixels there), and one whose fonts a program sets in code.
constexpr const char* DesignFontsForm = R"(object FontsHolder: TFontsHolder
  Left = 40
  Top = 40
  Width = 700
  Height = 260
  PixelsPerInch = 96
  object ReadStyler: TRurToolBarOfficeStyler
    TabAppearance.Font.Height = -13
    GroupAppearance.Font.Height = -13
    PagerCaption.Font.Height = -13
  end
  object CodeStyler: TRurToolBarOfficeStyler
  end
end
)";

class TFontsHolder : public TForm {
    TAVIN_CLASS(TFontsHolder, TForm)
public:
    using TForm::TForm;
};

// The rows of the pager whose pixels change when the text colour does: the text's ink.
int TextInkHeight(TRurToolBarPager* pager, const std::function<void(TColor)>& setTextColor)
{
    setTextColor(clBlack);
    const auto black = Snapshot(pager);
    setTextColor(clWhite);
    const auto white = Snapshot(pager);
    return InkRows(Rect(0, 0, pager->Width(), pager->Height()),
                   [&](int x, int y) { return PixelOf(black.get(), x, y) != PixelOf(white.get(), x, y); });
}

struct TRibbonFontCase {
    const char* Name;
    TFont* (*Font)(TCustomRurToolBarStyler* styler);
    void (*SetTextColor)(TCustomRurToolBarStyler* styler, TColor color);
};

TFont* TabFont(TCustomRurToolBarStyler* s) { return s->TabAppearance()->Font(); }
TFont* GroupFont(TCustomRurToolBarStyler* s) { return s->GroupAppearance()->Font(); }
TFont* CaptionFont(TCustomRurToolBarStyler* s) { return s->PagerCaption()->Font(); }
void TabText(TCustomRurToolBarStyler* s, TColor c) { s->TabAppearance()->SetTextColor(c); }
void GroupText(TCustomRurToolBarStyler* s, TColor c) { s->GroupAppearance()->SetTextColor(c); }
void CaptionText(TCustomRurToolBarStyler* s, TColor c) { s->PagerCaption()->SetTextColor(c); }

} // namespace

// 10 points in the ribbon's tab, tab-group header and caption fonts, read from a form text or given
// in code, show as large as a plain 10-point font on the screen and read back as 10: the styler
// holds them in the design's pixels, which the ribbon scales once.
TEST(PagerScaleTest, TenPointsReadOrGivenInCodeShowAsTenPointsOnTheScreen)
{
    TSavedUnitDpi saved;
    const TScopedUnitDPI unit(Screen->PixelsPerInch());
    RegisterClass(TFontsHolder::StaticClass());
    SetFormTexts({{u"TFontsHolder", DesignFontsForm}});
    const TRibbonFontCase cases[] = {
        {"tab font", TabFont, TabText},
        {"tab group header font", GroupFont, GroupText},
        {"caption font", CaptionFont, CaptionText},
    };
    for (const TRibbonFontCase& c : cases)
        for (const bool inCode : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.Name << (inCode ? " in code" : " read"));
            std::unique_ptr<TForm> form(CreateForm<TFontsHolder>(nullptr));
            auto* styler =
                static_cast<TRurToolBarOfficeStyler*>(form->FindComponent(inCode ? u"CodeStyler" : u"ReadStyler"));
            TFont* font = c.Font(styler);
            if (inCode)
                font->SetSize(10);
            EXPECT_EQ(font->Size(), 10);
            TRurToolBarPager* pager = MakePager(form.get());
            pager->SetToolBarStyler(styler);
            pager->Caption()->SetCaption(u"Hg");
            for (const char16_t* caption : {u"Home", u"Hg", u"Hg"})
                pager->AddRurPage(caption);
            pager->SetActivePageIndex(0);
            TTabGroupItem* group = pager->TabGroups()->Add();
            group->SetCaption(u"Hg");
            group->SetTabIndexStart(2);
            group->SetTabIndexEnd(2);
            ASSERT_TRUE(ShowActive(form.get()));
            const int ink = TextInkHeight(pager, [&](TColor color) { c.SetTextColor(styler, color); });
            EXPECT_NEAR(ink, PlainTextInkHeight(u"Hg", font->Name(), 10, font->Style()), DesignInkTolerance);
        }
}
