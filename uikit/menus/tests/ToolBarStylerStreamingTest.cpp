// The Office toolbar styler read from a form resource keeps its whole look: the preset it names,
// then every colour, font, picture and appearance object the form gives it.
#include <gtest/gtest.h>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "RurMenuStylers.h"
#include "RurMenus_Styler.h"
#include "RurRibbonPager.h"
#include "RurToolBar_ContainerAppearance.h"
#include "RurToolBar_ToolBar.h"
#include "RurToolBarStylers.h"
#include "StreamedProperties.h"
#include "Streaming.h"
#include "Streams.h"

namespace {

class TStylerForm : public TForm {
    TAVIN_CLASS(TStylerForm, TForm)
public:
    using TForm::TForm;
};

const std::set<String> OfficeStylerNames = NameSet(
    {u"Style", u"AutoThemeAdapt", u"AppColor", u"RurMenuStyler", u"BackGround", u"BackGroundTransparent",
     u"BackGroundDisplay", u"BorderColor", u"BorderColorHot", u"ButtonAppearance", u"CaptionAppearance",
     u"CaptionFont", u"ContainerAppearance", u"Color", u"ColorHot", u"CompactGlowButtonAppearance", u"DockColor",
     u"DragGripStyle", u"DragGripImage", u"FloatingWindowBorderColor", u"FloatingWindowBorderWidth", u"Font",
     u"GlowButtonAppearance", u"GroupAppearance", u"PageAppearance", u"PagerCaption", u"QATAppearance",
     u"RightHandleImage", u"RightHandleColor", u"RightHandleColorTo", u"RightHandleColorHot",
     u"RightHandleColorHotTo", u"RightHandleColorDown", u"RightHandleColorDownTo", u"TabAppearance",
     u"SystemFont"});

// The preset first, so the values after it override it. Following the Office theme would apply
// the theme's preset over all of them once loaded: that flag is read by a form of its own.
const std::vector<TStreamedProperty> FollowingTheTheme = {{u"AutoThemeAdapt", Int64(true)}};
const std::vector<TStreamedProperty> OfficeStylerValues = {
    {u"Style", Int64(bsOffice2010Black)},
    {u"AppColor.HoverColor", Int64(0x102030)},
    {u"RurMenuStyler", TStreamedReference{u"MenuStyler"}},
    {u"BackGround", TStreamedPicture{8, 6}},
    {u"BackGroundTransparent", Int64(false)},
    {u"BackGroundDisplay", Int64(bdStretch)},
    {u"BorderColor", Int64(0x111111)},
    {u"BorderColorHot", Int64(0x121212)},
    {u"ButtonAppearance.ColorHot", Int64(0x131313)},
    {u"CaptionAppearance.CaptionTextColor", Int64(0x141414)},
    {u"CaptionFont.Name", String(u"Courier New")},
    {u"ContainerAppearance.LineColor", Int64(0x151515)},
    {u"Color.Color", Int64(0x161616)},
    {u"ColorHot.ColorTo", Int64(0x171717)},
    {u"CompactGlowButtonAppearance.BorderColorHot", Int64(0x181818)},
    {u"DockColor.Color", Int64(0x191919)},
    {u"DragGripStyle", Int64(dsNone)},
    {u"DragGripImage", TStreamedPicture{5, 9}},
    {u"FloatingWindowBorderColor", Int64(0x1A1A1A)},
    {u"FloatingWindowBorderWidth", Int64(5)},
    {u"Font.Name", String(u"Arial")},
    {u"GlowButtonAppearance.BorderColorDown", Int64(0x1B1B1B)},
    {u"GroupAppearance.ColorMirror", Int64(0x1C1C1C)},
    {u"PageAppearance.ShadowColor", Int64(0x1D1D1D)},
    {u"PagerCaption.TextColorExtended", Int64(0x1E1E1E)},
    {u"QATAppearance.FullSizeColor", Int64(0x1F1F1F)},
    {u"RightHandleImage", TStreamedPicture{6, 7}},
    // The colour a form written with a default of 0x808080 would have left out.
    {u"RightHandleColor", Int64(0x808080)},
    {u"RightHandleColorTo", Int64(0x808080)},
    {u"RightHandleColorHot", Int64(0x222222)},
    {u"RightHandleColorHotTo", Int64(0x232323)},
    {u"RightHandleColorDown", Int64(0x242424)},
    {u"RightHandleColorDownTo", Int64(0x252525)},
    {u"TabAppearance.ColorHot", Int64(0x262626)},
    {u"SystemFont", Int64(false)},
};

} // namespace

TEST(ToolBarStylerStreaming, TheOfficeStylerPublishesItsListWithTheConstructorsDefaults)
{
    EXPECT_EQ(PublishedNamesBeyond(TRurToolBarOfficeStyler::StaticClass(), TComponent::StaticClass()),
              OfficeStylerNames);
    std::set<String> streamed = StreamedNames(OfficeStylerValues);
    streamed.merge(StreamedNames(FollowingTheTheme));
    EXPECT_EQ(streamed, OfficeStylerNames) << "the rows set every property";
    ExpectDefaultsAreTheValues(TRurToolBarOfficeStyler(nullptr), OfficeStylerNames);
}

TEST(ToolBarStylerStreaming, EachNotifierWindowPublishesItsThemeEvent)
{
    for (TClass cls :
         {RurToolBarStylers::TNotifierWindow::StaticClass(), RurMenuStylers::TNotifierWindow::StaticClass()})
        EXPECT_EQ(PublishedNamesBeyond(cls, TWinControl::StaticClass()), NameSet({u"OnThemeChange"}));
}

namespace {

// The form with a menu styler and the Office styler the rows set.
std::unique_ptr<TStylerForm> ReadStylerForm(const std::vector<TStreamedProperty>& rows)
{
    RegisterClasses({TStylerForm::StaticClass(), TRurMenuStyler::StaticClass()});
    const TRurToolBarOfficeStyler sample(nullptr);
    SetFormTexts({{u"TStylerForm", "object StylerForm: TStylerForm\n"
                                   "  object MenuStyler: TRurMenuStyler\n"
                                   "  end\n"
                                   "  object Styler: TRurToolBarOfficeStyler\n" +
                                       StreamedLines(sample, rows, "    ") + "  end\nend\n"}});
    return std::unique_ptr<TStylerForm>(CreateForm<TStylerForm>(nullptr));
}

const TRurToolBarOfficeStyler* StylerOf(const TStylerForm& form)
{
    return static_cast<const TRurToolBarOfficeStyler*>(form.FindComponent(u"Styler"));
}

} // namespace

TEST(ToolBarStylerStreaming, AFormSettingEveryPropertyReadsBackAndWritesBack)
{
    std::unique_ptr<TStylerForm> form = ReadStylerForm(OfficeStylerValues);
    ASSERT_NE(StylerOf(*form), nullptr);
    ExpectStreamedValues(*StylerOf(*form), *form, OfficeStylerValues);

    // Written out and read into a new form, nothing is lost either.
    TMemoryStream stream;
    WriteComponentToStream(stream, form.get());
    stream.SetPosition(0);
    auto copy = std::make_unique<TStylerForm>(nullptr);
    ReadComponentFromStream(stream, copy.get());
    ASSERT_NE(StylerOf(*copy), nullptr);
    ExpectStreamedValues(*StylerOf(*copy), *copy, OfficeStylerValues);

    form = ReadStylerForm(FollowingTheTheme);
    ExpectStreamedValues(*StylerOf(*form), *form, FollowingTheTheme);
}

namespace {

// A form with a pager and an Office styler named Styler, the two in either order; the styler has a
// style and a border colour, in either order.
std::unique_ptr<TStylerForm> ReadPagerAndStyler(const std::string& style, bool styleFirst, bool pagerFirst)
{
    RegisterClass(TStylerForm::StaticClass());
    const std::string styleLine = "    Style = " + style + "\n", borderLine = "    BorderColor = $00111111\n";
    const std::string styler = "  object Styler: TRurToolBarOfficeStyler\n" +
                               (styleFirst ? styleLine + borderLine : borderLine + styleLine) + "  end\n";
    const std::string pager = "  object Pager: TRurToolBarPager\n    ToolBarStyler = Styler\n  end\n";
    const std::string children = pagerFirst ? pager + styler : styler + pager;
    SetFormTexts({{u"TStylerForm", "object StylerForm: TStylerForm\n" + children + "end\n"}});
    return std::unique_ptr<TStylerForm>(CreateForm<TStylerForm>(nullptr));
}

} // namespace

// A pager applies its styler's preset again once loaded, and an Office 2013 styler applies its own
// again: the values the form gives the styler beside its style stay, whichever comes first.
TEST(ToolBarStylerStreaming, APresetAppliedAgainAfterLoadingLeavesTheFormsValues)
{
    for (const char* style : {"bsOffice2010Blue", "bsOffice2019White", "bsOffice2013Gray"})
        for (bool styleFirst : {true, false})
            for (bool pagerFirst : {true, false}) {
                std::unique_ptr<TStylerForm> form = ReadPagerAndStyler(style, styleFirst, pagerFirst);
                EXPECT_EQ(StylerOf(*form)->BorderColor(), 0x111111)
                    << style << (styleFirst ? ", style first" : ", style last")
                    << (pagerFirst ? ", pager first" : ", styler first");
            }
    // The flat look is handed to the pager all the same.
    std::unique_ptr<TStylerForm> form = ReadPagerAndStyler("bsOffice2019White", false, false);
    const auto* pager = static_cast<const TRurToolBarPager*>(form->FindComponent(u"Pager"));
    EXPECT_TRUE(pager->Office2013());
    EXPECT_EQ(pager->GroupStyle(), gsOffice2019);
}

namespace {

// An Office styler that records the change codes its controls hear.
class TRecordingOfficeStyler : public TRurToolBarOfficeStyler {
    TAVIN_CLASS(TRecordingOfficeStyler, TRurToolBarOfficeStyler)
public:
    using TRurToolBarOfficeStyler::TRurToolBarOfficeStyler;
    std::vector<int> Heard;

protected:
    void ControlChanged(TControl* control, int code) override
    {
        Heard.push_back(code);
        TRurToolBarOfficeStyler::ControlChanged(control, code);
    }
};

class TPartWatchingForm : public TForm {
    TAVIN_PUBLISHED_CLASS(TPartWatchingForm, TForm)
public:
    using TForm::TForm;
    void PartChanged(TObject* sender) { Changed.push_back(sender); }
    std::vector<TObject*> Changed;
};

} // namespace

TAVIN_PUBLISHED(TPartWatchingForm)
{
    TAVIN_METHOD(PartChanged);
}

// A form may hand its own handler to each part of a styler that publishes OnChange, and to their
// parts; the styler still hears the part change and tells its controls.
TEST(ToolBarStylerStreaming, AHandlerAFormGivesAPartLeavesTheStylerHearingIt)
{
    using TChange = std::function<TPersistent*(TRurToolBarOfficeStyler&)>;
    // Writes value through the setter of the part the getter gives, and answers the part.
    const auto change = [](auto getter, auto setter, auto value) -> TChange {
        return [=](TRurToolBarOfficeStyler& s) {
            auto* part = (s.*getter)();
            (part->*setter)(value);
            return part;
        };
    };
    // The same for the part that the inner getter gives of the part the outer one gives.
    const auto nested = [](auto outer, auto inner, auto setter, auto value) -> TChange {
        return [=](TRurToolBarOfficeStyler& s) {
            auto* part = ((s.*outer)()->*inner)();
            (part->*setter)(value);
            return part;
        };
    };
    using S = TCustomRurToolBarStyler;
    struct TPartCase {
        const char* Part;
        TChange Change;
        int Code;
    };
    const TPartCase cases[] = {
        {"ContainerAppearance", change(&S::ContainerAppearance, &TContainerAppearance::SetLine3D, false), 4},
        {"Color", change(&S::Color, &TGradientBackground::SetColorTo, TColor(0x10)), 2},
        {"DockColor", change(&S::DockColor, &TGradientBackground::SetSteps, 3), 2},
        {"CaptionAppearance", change(&S::CaptionAppearance, &TCaptionAppearance::SetCaptionColor, TColor(0x10)), 2},
        {"PageAppearance", change(&S::PageAppearance, &TVistaBackground::SetColor, TColor(0x10)), 10},
        {"GroupAppearance", change(&S::GroupAppearance, &TGroupAppearance::SetColor, TColor(0x10)), 10},
        {"PagerCaption", change(&S::PagerCaption, &TVistaBackground::SetColor, TColor(0x10)), 11},
        // Parts of parts: the part between hears them as well.
        {"TabAppearance.BackGround",
         nested(&S::TabAppearance, &TCustomTabAppearance::BackGround, &TGradientBackground::SetColor, TColor(0x10)), 10},
        {"GroupAppearance.CaptionAppearance",
         nested(&S::GroupAppearance, &TGroupAppearance::CaptionAppearance, &TCaptionAppearance::SetCaptionColor,
                TColor(0x10)),
         10},
        {"GroupAppearance.PageAppearance",
         nested(&S::GroupAppearance, &TGroupAppearance::PageAppearance, &TVistaBackground::SetColor, TColor(0x10)), 10},
        {"GroupAppearance.ToolBarAppearance",
         nested(&S::GroupAppearance, &TGroupAppearance::ToolBarAppearance, &TToolBarAppearance::SetBorderColor,
                TColor(0x10)),
         10},
    };
    RegisterClasses({TPartWatchingForm::StaticClass(), TRecordingOfficeStyler::StaticClass()});
    std::string text = "object PartWatchingForm: TPartWatchingForm\n  object Styler: TRecordingOfficeStyler\n";
    for (const TPartCase& c : cases)
        text += std::string("    ") + c.Part + ".OnChange = PartChanged\n";
    SetFormTexts({{u"TPartWatchingForm", text + "  end\nend\n"}});
    TRurToolBar toolBar(nullptr);
    std::unique_ptr<TPartWatchingForm> form(CreateForm<TPartWatchingForm>(nullptr));
    auto* styler = static_cast<TRecordingOfficeStyler*>(form->FindComponent(u"Styler"));
    styler->AddControl(&toolBar);
    for (const TPartCase& c : cases) {
        form->Changed.clear();
        styler->Heard.clear();
        TPersistent* part = c.Change(*styler);
        // Last: a part between that the form also watches is heard before its own part.
        ASSERT_FALSE(form->Changed.empty()) << c.Part;
        EXPECT_EQ(form->Changed.back(), part) << c.Part;
        EXPECT_LE(form->Changed.size(), 2u) << c.Part;
        EXPECT_EQ(styler->Heard, std::vector<int>{c.Code}) << c.Part;
    }
}
