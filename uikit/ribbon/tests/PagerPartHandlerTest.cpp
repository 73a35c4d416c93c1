// A handler that a form or a program gives a part of the ribbon (its hints, its caption, a tab
// group's appearance...) is called, and the ribbon still follows the part's changes.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "RurGDIP.h"
#include "RurRibbonPageScrollButton.h"
#include "RurRibbonPager.h"
#include "RurTabGroups.h"
#include "RurVistaGlyphButton.h"

namespace {

class TPagerPartsForm : public TForm {
    TAVIN_PUBLISHED_CLASS(TPagerPartsForm, TForm)
public:
    using TForm::TForm;
    void PartChanged(TObject* sender) { Heard.push_back(sender); }
    std::vector<TObject*> Heard;
};

const char* const PagerPartsFormText = R"(object PagerPartsForm: TPagerPartsForm
  Left = 40
  Top = 40
  ClientWidth = 640
  ClientHeight = 220
  object Pager: TRurToolBarPager
    ShowHelpButton = True
    Hints.OnChange = PartChanged
    TabGroups = <
      item
        Caption = 'Table Tools'
        TabIndexStart = 1
        TabIndexEnd = 1
        GroupAppearance.OnChange = PartChanged
        GroupAppearance.CaptionAppearance.OnChange = PartChanged
      end>
    object Home: TRurPage
      Caption = 'Home'
    end
    object Tools: TRurPage
      Caption = 'Tools'
    end
  end
end
)";

// The tab glass is the whole program's: the test's flips are put back.
struct TTabGlassKept {
    ~TTabGlassKept() { RurGDIP::SetGlassEnabled(FGlass); }
    bool FGlass = RurGDIP::GetGlassEnabled();
};

class PagerPartHandlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterClass(TPagerPartsForm::StaticClass());
        SetFormTexts({{u"TPagerPartsForm", PagerPartsFormText}});
        Form.reset(CreateForm<TPagerPartsForm>(nullptr));
        Pager = static_cast<TRurToolBarPager*>(Form->FindComponent(u"Pager"));
        ASSERT_TRUE(Pager);
        ASSERT_EQ(Pager->TabGroups()->Count(), 1);
    }
    TNotifyEvent Handler() const { return MakeHandler<&TPagerPartsForm::PartChanged>(Form.get()); }

    std::unique_ptr<TPagerPartsForm> Form;
    TRurToolBarPager* Pager = nullptr;
};

} // namespace

TAVIN_PUBLISHED(TPagerPartsForm) { TAVIN_METHOD(PartChanged); }

TEST_F(PagerPartHandlerTest, AHandlerTheFormGivesTheHintsLeavesTheButtonsTakingThem)
{
    ASSERT_TRUE(Pager->HelpButton());
    Pager->Hints()->SetHelpBtnHint(u"Ask");
    EXPECT_EQ(Pager->HelpButton()->Hint(), u"Ask");
    EXPECT_EQ(Form->Heard, std::vector<TObject*>{Pager->Hints()});
}

// The ribbon, and the small buttons it is made of, are drawn again when a part changes; the
// part's handler is called last, after that of a part around it that the form also watches.
TEST_F(PagerPartHandlerTest, AHandlerGivenAPartLeavesTheRibbonRedrawingIt)
{
    TTabGlassKept glass;
    TTabGroupItem* group = Pager->TabGroups()->Items(0);
    auto* scroll = new TRurPageScrollButton(Form.get());
    scroll->SetParent(Form.get());
    scroll->SetBounds(10, 180, 22, 23);
    auto* vista = new TRurVistaButton(Form.get());
    vista->SetParent(Form.get());
    vista->SetBounds(40, 180, 22, 23);
    // Events that only a program sets (a form does not reach into the group's tab appearance).
    for (TNotifyPersistent* part : std::initializer_list<TNotifyPersistent*>{
             Pager->TabSettings(), scroll->Appearance(), vista->Appearance(),
             group->GroupAppearance()->TabAppearance()->BackGround()})
        part->SetOnChange(Handler());
    Pager->TabSettings()->SetOnGlassChange(Handler());
    Pager->Caption()->SetOnChange(Handler());
    Pager->TabGroups()->SetOnChange(Handler());
    ShowActive(Form.get());
    const struct {
        const char* Part;
        TControl* Control;
        TObject* Changed;
        std::function<void()> Change;
    } cases[] = {
        {"GroupAppearance", Pager, group->GroupAppearance(), [group] { group->GroupAppearance()->SetColor(0x10); }},
        {"GroupAppearance.CaptionAppearance", Pager, group->GroupAppearance()->CaptionAppearance(),
         [group] { group->GroupAppearance()->CaptionAppearance()->SetCaptionColor(0x10); }},
        {"GroupAppearance.TabAppearance.BackGround", Pager, group->GroupAppearance()->TabAppearance()->BackGround(),
         [group] { group->GroupAppearance()->TabAppearance()->BackGround()->SetColor(0x10); }},
        {"TabGroups", Pager, Pager->TabGroups(), [group] { group->SetCaption(u"Chart Tools"); }},
        {"Caption", Pager, Pager->Caption(), [this] { Pager->Caption()->SetIndent(120); }},
        {"TabSettings", Pager, Pager->TabSettings(), [this] { Pager->TabSettings()->SetLeftMargin(6); }},
        {"TabSettings.Glass", Pager, Pager->TabSettings(),
         [this] { Pager->TabSettings()->SetGlass(!Pager->TabSettings()->Glass()); }},
        {"PageScrollButton.Appearance", scroll, scroll->Appearance(), [scroll] { scroll->Appearance()->SetColor(0x10); }},
        {"VistaButton.Appearance", vista, vista->Appearance(), [vista] { vista->Appearance()->SetColor(0x10); }},
    };
    for (const auto& c : cases) {
        Form->Heard.clear();
        EXPECT_TRUE(ChangeRepaints(c.Control, c.Change)) << c.Part;
        ASSERT_FALSE(Form->Heard.empty()) << c.Part;
        EXPECT_EQ(Form->Heard.back(), c.Changed) << c.Part;
    }
}

// A program's handler on the caption may free the ribbon: nothing of the caption is touched after.
TEST(PagerPartLifetime, ACaptionHandlerMayFreeTheRibbon)
{
    TForm form(nullptr);
    TGuardHeap guard;
    auto* pager = new TRurToolBarPager(&form);
    pager->SetParent(&form);
    pager->Caption()->SetOnChange([pager](TObject*) { delete pager; });
    pager->Caption()->SetVisible(false);
}
