// The pager's styler: an assigned one, its own Office styler made from a component style (its
// look stored on the pages' groups), and the change codes reaching it; the pop-up menu in the
// styler's menu look; the tabs painted in the look of the styler in force.
#include <gtest/gtest.h>

#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "RurGDIP.h"
#include "RurMenus_Components.h"
#include "RurRibbonPager.h"
#include "RurToolBarStylers.h"
#include "RurToolBar_DockPanel.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_ToolBar.h"
#include "Streaming.h"
#include "ToolBarTestSupport.h"

namespace {

// Counts the change codes the styler sends.
class TCountingPager : public TRurToolBarPager {
    TAVIN_CLASS(TCountingPager, TRurToolBarPager)
public:
    using TRurToolBarPager::TRurToolBarPager;
    void StylerChanged(int code) override
    {
        Codes.push_back(code);
        TRurToolBarPager::StylerChanged(code);
    }
    std::vector<int> Codes;
};

class PagerStylerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(40, 40, 640, 200);
        Pager = new TCountingPager(Form.get());
        Pager->SetParent(Form.get());
        Pager->Update();
        Pager->AddRurPage(u"Home");
        Pager->AddRurPage(u"Insert");
        Pager->SetActivePageIndex(0);
    }
    int OfficeStylersOwned() const
    {
        int count = 0;
        for (int i = 0; i < Pager->ComponentCount(); ++i)
            count += dynamic_cast<TRurToolBarOfficeStyler*>(Pager->Components(i)) ? 1 : 0;
        return count;
    }

    std::unique_ptr<TForm> Form;
    TCountingPager* Pager = nullptr;
};

TEST_F(PagerStylerTest, ComponentStylesReuseThePagersOwnOfficeStyler)
{
    EXPECT_EQ(Pager->UIStyle(), tsCustom);
    EXPECT_EQ(Pager->CurrentToolBarStyler(), Pager->InternalToolBarStyler());
    EXPECT_EQ(Pager->InternalToolBarStyler()->Name(), u"InternalStyler");
    for (TRujStyle style : {tsOffice2007Luna, tsOffice2010Black, tsOffice2019White}) {
        Pager->SetComponentStyle(style);
        EXPECT_EQ(Pager->UIStyle(), style);
    }
    EXPECT_EQ(OfficeStylersOwned(), 1);
    auto* office = static_cast<TCustomRurToolBarStyler*>(static_cast<void*>(Pager->OfficeToolBarStyler()));
    EXPECT_EQ(Pager->CurrentToolBarStyler(), office);

    // Registered once: one change, one code.
    Pager->Codes.clear();
    office->UpdateStyle();
    EXPECT_EQ(Pager->Codes, std::vector<int>{2});

    // tsCustom only stores; an assigned styler keeps the style from taking effect.
    Pager->SetComponentStyle(tsCustom);
    EXPECT_EQ(Pager->UIStyle(), tsCustom);
    EXPECT_EQ(Pager->CurrentToolBarStyler(), office);
}

TEST_F(PagerStylerTest, AnAssignedStylerIsUsedUntilItGoes)
{
    auto* styler = new TRurToolBarOfficeStyler(Form.get());
    TRurToolBar* before = Pager->ActivePage()->CreateRurToolBar();
    Pager->Codes.clear();
    Pager->SetToolBarStyler(styler);
    EXPECT_EQ(Pager->CurrentToolBarStyler(), styler);
    // Taking the styler's style link may report a caption change first; the styler's own code ends.
    EXPECT_EQ(Pager->Codes.back(), 0);
    // The page's groups follow it, those there already and those made later.
    TRurToolBar* after = Pager->ActivePage()->CreateRurToolBar();
    EXPECT_EQ(before->CurrentToolBarStyler(), styler);
    EXPECT_EQ(after->CurrentToolBarStyler(), styler);
    Pager->SetComponentStyle(tsOffice2019Black);
    EXPECT_EQ(Pager->CurrentToolBarStyler(), styler);

    // UpdateStyle applies the assigned Office styler's own preset again.
    styler->SetStyle(bsOffice2007Luna);
    const TColor luna = styler->TabAppearance()->ColorSelected();
    styler->TabAppearance()->SetColorSelected(TColor(0x123456));
    Pager->UpdateStyle();
    EXPECT_EQ(styler->TabAppearance()->ColorSelected(), luna);

    delete styler;
    EXPECT_EQ(Pager->ToolBarStyler(), nullptr);
    EXPECT_NE(Pager->CurrentToolBarStyler(), nullptr);
    for (TRurToolBar* group : {before, after})
        EXPECT_EQ(group->ToolBarStyler(), nullptr);
}

// A group moved onto a page from a dock panel, which it keeps as its last, shows in its pager's
// styler; without one, in the panel's.
TEST_F(PagerStylerTest, AGroupFromADockPanelTakesThePagersStyler)
{
    auto* dockStyler = new TCustomRurToolBarStyler(Form.get());
    auto* pagerStyler = new TRurToolBarOfficeStyler(Form.get());
    auto* dock = new TRurDockPanel(Form.get());
    dock->SetParent(Form.get());
    dock->SetToolBarStyler(dockStyler);
    auto* group = new TRurToolBar(Form.get());
    group->SetParent(dock);
    ASSERT_EQ(group->CurrentToolBarStyler(), dockStyler);
    group->SetParent(Pager->ActivePage());
    Pager->SetToolBarStyler(pagerStyler);
    EXPECT_EQ(group->CurrentToolBarStyler(), pagerStyler);
    group->SetParentStyler(true);
    EXPECT_EQ(group->CurrentToolBarStyler(), pagerStyler);
    delete pagerStyler;
    EXPECT_EQ(group->CurrentToolBarStyler(), dockStyler);
}

// Linking a styler to a loaded pager leaves the styler's values as the program set them: a styler
// with a look applied and a fresh one that keeps the base's colours alike; a look without tones
// ends the Office tones of another.
TEST_F(PagerStylerTest, LinkingAStylerKeepsTheValuesSetOnIt)
{
    for (const bool fresh : {false, true}) {
        SCOPED_TRACE(fresh ? "fresh styler" : "styler with a look");
        auto* styler = new TRurToolBarOfficeStyler(Form.get());
        if (!fresh)
            styler->SetStyle(bsOffice2007Luna);
        styler->SetBorderColor(clRed);
        styler->TabAppearance()->SetTextColor(clRed);
        Pager->SetToolBarStyler(styler);
        EXPECT_EQ(styler->BorderColor(), clRed);
        EXPECT_EQ(styler->TabAppearance()->TextColor(), clRed);
        Pager->SetToolBarStyler(nullptr);
        delete styler;
    }
    // A look without tones ends the flat look of the pager's own.
    Pager->SetComponentStyle(tsOffice2019White);
    ASSERT_TRUE(Pager->Itones());
    auto* luna = new TRurToolBarOfficeStyler(Form.get());
    luna->SetStyle(bsOffice2007Luna);
    Pager->SetToolBarStyler(luna);
    EXPECT_FALSE(Pager->Itones());
}

// The pager's look is stored on its pages' groups, which take it when their windows are made
// again.
TEST_F(PagerStylerTest, AComponentStyleIsStoredOnThePagesGroups)
{
    TRurToolBar* group = Pager->RurPages(1)->CreateRurToolBar();
    Pager->SetComponentStyle(tsOffice2016Black);
    EXPECT_EQ(group->UIStyle(), tsOffice2016Black);
}

// A kit pop-up menu on the pager takes the menu look of the styler the pager paints with,
// whether the menu or the styler comes first.
TEST_F(PagerStylerTest, APopupMenuTakesTheStylersMenuLook)
{
    for (const bool menuFirst : {true, false}) {
        SCOPED_TRACE(menuFirst ? "menu first" : "styler first");
        auto menu = std::make_unique<TRurPopupMenu>(nullptr);
        auto styler = std::make_unique<TRurToolBarOfficeStyler>(nullptr);
        if (menuFirst)
            Pager->SetPopupMenu(menu.get());
        Pager->SetToolBarStyler(styler.get());
        if (!menuFirst)
            Pager->SetPopupMenu(menu.get());
        EXPECT_EQ(menu->MenuStyler(), styler->CurrentRurMenuStyler());
        Pager->SetPopupMenu(nullptr);
        Pager->SetToolBarStyler(nullptr);
    }
}

TEST_F(PagerStylerTest, UpdateStyleWithAStylerOfAnotherClassDoesNothing)
{
    auto* plain = new TCustomRurToolBarStyler(Form.get());
    Pager->SetToolBarStyler(plain);
    plain->TabAppearance()->SetColorSelected(TColor(0x123456));
    EXPECT_NO_THROW(Pager->UpdateStyle());
    EXPECT_EQ(plain->TabAppearance()->ColorSelected(), TColor(0x123456));
    EXPECT_EQ(Pager->CurrentToolBarStyler(), plain);
}

TEST_F(PagerStylerTest, TheSelectedTabTakesTheColourOfTheLookInForce)
{
    auto* styler = new TRurToolBarOfficeStyler(Form.get());
    Pager->SetToolBarStyler(styler);
    for (TToolBarStyle look : {bsOffice2007Luna, bsOffice2010Silver, bsWindows7}) {
        SCOPED_TRACE(static_cast<int>(look));
        styler->SetStyle(look);
        TTabAppearance* a = styler->TabAppearance();
        // A flat selected face, so one pixel tells the colour.
        a->SetColorSelectedTo(a->ColorSelected());
        a->SetColorMirrorSelected(a->ColorSelected());
        a->SetColorMirrorSelectedTo(a->ColorSelected());
        const TRect r = Pager->GetTabRect(0);
        std::unique_ptr<TBitmap> face = Snapshot(Pager);
        EXPECT_EQ(PixelOf(face.get(), r.Left + 3, r.Top + 6), ColorToRGB(a->ColorSelected()));
        AddToContactSheet(u"pager look", face.get());
    }
}

} // namespace

// A form frees its components last made first: a styler made after its pager goes before it, and
// the pager's end must not touch the styler to leave it.
// A pager made in code does its loading work at its first Update (or Repaint), whenever that
// comes: a styler linked to it before then keeps the values the program set on it, and a flat
// look still hands the pager its tones.
TEST(PagerStylerRunTime, AStylerLinkedBeforeThePagersFirstUpdateKeepsTheValuesSetOnIt)
{
    for (const TToolBarStyle look : {bsOffice2010Blue, bsOffice2019White}) {
        SCOPED_TRACE(ToUtf8(EnumInfoOf<TToolBarStyle>().Name(look)));
        TForm form(nullptr);
        auto* styler = new TRurToolBarOfficeStyler(&form);
        styler->SetStyle(look);
        styler->SetBorderColor(0x111111);
        styler->TabAppearance()->SetTextColor(0x222222);
        auto* pager = new TRurToolBarPager(&form);
        pager->SetParent(&form);
        pager->SetToolBarStyler(styler);
        pager->Update();
        EXPECT_EQ(styler->BorderColor(), 0x111111);
        EXPECT_EQ(styler->TabAppearance()->TextColor(), 0x222222);
        EXPECT_EQ(pager->Itones(), look == bsOffice2019White);
    }
}

TEST(PagerStylerLifetime, AStylerFreedBeforeItsPagerWithTheirFormIsNotTouched)
{
    TGuardHeap guard;
    auto form = std::make_unique<TForm>(nullptr);
    auto* pager = new TRurToolBarPager(form.get());
    pager->SetParent(form.get());
    pager->SetToolBarStyler(new TRurToolBarOfficeStyler(form.get()));
    form.reset();
}

namespace {

class TGroupStylerForm : public TForm {
    TAVIN_PUBLISHED_CLASS(TGroupStylerForm, TForm)
public:
    using TForm::TForm;
};

TAVIN_PUBLISHED(TGroupStylerForm) {}

// A group read from a form without a styler of its own shows in its pager's styler.
TEST(PagerStylerStreaming, AGroupStoringNoStylerTakesItsPagersStyler)
{
    RegisterClass(TGroupStylerForm::StaticClass());
    SetFormTexts({{u"TGroupStylerForm", "object GroupStylerForm: TGroupStylerForm\n"
                                        "  object Styler: TRurToolBarOfficeStyler\n  end\n"
                                        "  object Pager: TRurToolBarPager\n"
                                        "    ToolBarStyler = Styler\n"
                                        "    object Home: TRurPage\n"
                                        "      Caption = 'Home'\n"
                                        "      object Clipboard: TRurToolBar\n"
                                        "        Caption = 'Clipboard'\n"
                                        "      end\n"
                                        "    end\n"
                                        "  end\n"
                                        "end\n"}});
    std::unique_ptr<TGroupStylerForm> form(CreateForm<TGroupStylerForm>(nullptr));
    auto* styler = dynamic_cast<TRurToolBarOfficeStyler*>(form->FindComponent(u"Styler"));
    auto* group = dynamic_cast<TRurToolBar*>(form->FindComponent(u"Clipboard"));
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->ParentStyler());
    EXPECT_EQ(group->CurrentToolBarStyler(), styler);
}

} // namespace

namespace {

// A pager read before its styler applies the styler's look again when it has loaded, while the
// styler, still loading, switches no pager to the scenic ribbon: Windows 7 beside a pager that is
// not scenic takes its lighter variant.
TEST(PagerStylerStreaming, Windows7ReadAfterANonScenicPagerTakesItsVariantForThePager)
{
    const bool scenic = RurGDIP::GetScenicRibbon();
    RurGDIP::SetScenicRibbon(false);
    RegisterClass(TGroupStylerForm::StaticClass());
    SetFormTexts({{u"TGroupStylerForm", "object GroupStylerForm: TGroupStylerForm\n"
                                        "  object Pager: TRurToolBarPager\n"
                                        "    ToolBarStyler = Styler\n"
                                        "  end\n"
                                        "  object Styler: TRurToolBarOfficeStyler\n"
                                        "    Style = bsWindows7\n"
                                        "  end\n"
                                        "end\n"}});
    std::unique_ptr<TGroupStylerForm> form(CreateForm<TGroupStylerForm>(nullptr));
    auto* styler = dynamic_cast<TRurToolBarOfficeStyler*>(form->FindComponent(u"Styler"));
    ASSERT_NE(styler, nullptr);
    EXPECT_FALSE(RurGDIP::GetScenicRibbon());
    EXPECT_EQ(styler->Color()->Color(), TColor(0xFCEBDC));
    EXPECT_EQ(styler->Color()->ColorTo(), TColor(0xFCDBC1));
    EXPECT_EQ(styler->DockColor()->Color(), TColor(0xFCDBC1));
    EXPECT_EQ(styler->QATAppearance()->BorderColor(), TColor(0xCEA27D));
    form.reset();
    RurGDIP::SetScenicRibbon(scenic);
}

} // namespace
