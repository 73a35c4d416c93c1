// The ribbon form with its ribbon: the hide state of a very narrow form, the border colour from
// the ribbon's styler (under the flat Office looks the application colour, however the look came),
// tones that fail on the way, the glass decision reaching the ribbon and its quick-access toolbar,
// and the glass frame's margins from the ribbon's caption and tab row.
#include <gtest/gtest.h>

#include <functional>

#include "GuiTestSupport.h"
#include "PagerTestSupport.h"
#include "PlatformFacts.h"
#include "RurQuickAccessToolBar.h"
#include "RurRibbonPager.h"
#include "RurToolBarForm.h"
#include "RurDWM.h"
#include "RurToolBarStylers.h"
#include "RurToolBar_Styler.h"
#include "Streaming.h"
#include "SysUtils.h"
#include "ToolBarTestSupport.h"

namespace {

// Desktop composition reported on, and the top margin of the last frame extension kept.
class TScopedComposition {
public:
    TScopedComposition()
    {
        FPrevious = RurDWM::SetDwmProcLookup([](HMODULE, const char* name) {
            if (std::string(name) == "DwmIsCompositionEnabled")
                return reinterpret_cast<RurDWM::TProcAddress>(&Enabled);
            if (std::string(name) == "DwmExtendFrameIntoClientArea")
                return reinterpret_cast<RurDWM::TProcAddress>(&Extend);
            return RurDWM::TProcAddress{};
        });
    }
    ~TScopedComposition() { RurDWM::SetDwmProcLookup(std::move(FPrevious)); }
    static inline int Top = -1;

private:
    static HRESULT WINAPI Enabled(BOOL* on)
    {
        *on = TRUE;
        return S_OK;
    }
    static HRESULT WINAPI Extend(HWND, const MARGINS* margins)
    {
        Top = margins->cyTopHeight;
        return S_OK;
    }
    RurDWM::TDwmProcLookup FPrevious;
};

// The kit's glass and scenic switches, put back as they were.
class TKeptGlassSwitches {
public:
    ~TKeptGlassSwitches()
    {
        RurGDIP::SetGlassEnabled(FGlass);
        RurGDIP::SetScenicRibbon(FScenic);
    }

private:
    bool FGlass = RurGDIP::GetGlassEnabled(), FScenic = RurGDIP::GetScenicRibbon();
};

// Glass mode and composition on; the kit's switches put back as they were after.
struct TGlassRibbonSetting {
    TScopedGlass Glass{true};
    TScopedComposition Composition;
    TKeptGlassSwitches Kept;
};

struct TRibbon {
    explicit TRibbon(TRurToolBarForm* form)
    {
        Pager = new TRurToolBarPager(form);
        Pager->SetParent(form);
        Pager->Update();
        Pager->AddRurPage(u"Home");
        Pager->SetActivePageIndex(0);
        Bar = new TRurQuickAccessToolBar(form);
        Bar->SetHeight(22);
        Bar->SetParent(Pager);
    }
    TRurToolBarPager* Pager;
    TRurQuickAccessToolBar* Bar;
};

TEST(RibbonFormPagerTest, ANarrowFormShrinksTheRibbonToItsCaptionAndWideningRestoresIt)
{
    TScopedGlass glass(false);
    TRurToolBarForm form(nullptr);
    form.SetBounds(100, 100, 500, 300);
    TRibbon ribbon(&form);
    ASSERT_TRUE(ShowActive(&form));
    const int height = ribbon.Pager->Height();
    struct Step {
        int Width;
        bool Hidden;
        bool BarVisible;
    };
    // 300 itself changes nothing either way.
    const Step steps[] = {{300, false, true}, {299, true, false}, {300, true, false}, {301, false, true}};
    for (const Step& s : steps) {
        form.SetWidth(s.Width);
        EXPECT_EQ(ribbon.Pager->HideState(), s.Hidden) << s.Width;
        EXPECT_EQ(ribbon.Bar->Visible(), s.BarVisible) << s.Width;
        EXPECT_EQ(ribbon.Pager->Height(), s.Hidden ? ribbon.Pager->ScaledPagerCaptionHeight() : height) << s.Width;
    }
    // A bar hidden before stays hidden after the narrow spell.
    ribbon.Bar->Hide();
    form.SetWidth(250);
    form.SetWidth(500);
    EXPECT_FALSE(ribbon.Pager->HideState());
    EXPECT_FALSE(ribbon.Bar->Visible());
}

TEST(RibbonFormPagerTest, TheBorderTakesTheRibbonStylersFormBorderColour)
{
    TScopedGlass glass(false);
    TRurToolBarForm form(nullptr);
    form.SetBounds(100, 100, 400, 300);
    form.SetSingleBorder(true);
    TRibbon ribbon(&form);
    ribbon.Pager->CurrentToolBarStyler()->SetFormBorderColor(0x0000C0);
    ASSERT_TRUE(ShowActive(&form));
    auto face = Snapshot(&form);
    EXPECT_EQ(PixelOf(face.get(), 0, form.ClientHeight() - 20), TColor(0x0000C0));
    EXPECT_EQ(PixelOf(face.get(), form.ClientWidth() - 1, form.ClientHeight() - 20), TColor(0x0000C0));
}

// The flat Office looks frame the ribbon form in their application colour: a thin border of
// width 2, and the form knows it shows an Office look.
TEST(RibbonFormPagerTest, OfficeTonesFrameTheFormInTheApplicationColour)
{
    TScopedGlass glass(false);
    TSavedSharedTones tones;
    TRurToolBarForm form(nullptr);
    form.SetBounds(100, 100, 400, 300);
    form.SetThickBorder(true);
    TRibbon ribbon(&form);
    ASSERT_TRUE(ShowActive(&form));
    for (const TRujStyle style : {tsOffice2013White, tsOffice2019White}) {
        SCOPED_TRACE(static_cast<int>(style));
        ribbon.Pager->SetComponentStyle(style);
        const TColor application = ribbon.Pager->CurrentToolBarStyler()->AppColor()->AppButtonColor();
        EXPECT_TRUE(form.Office2013());
        EXPECT_FALSE(form.ThickBorder());
        EXPECT_EQ(form.TonesBorderWidth(), 2);
        EXPECT_EQ(form.BorderClr(), application);
        auto face = Snapshot(&form);
        EXPECT_EQ(PixelOf(face.get(), 0, form.ClientHeight() - 20), application);
    }
}

// A flat look set on a styler before it is linked reaches the ribbon and its form all the same.
TEST(RibbonFormPagerTest, AFlatLookSetBeforeTheStylersLinkReachesRibbonAndForm)
{
    TScopedGlass glass(false);
    TSavedSharedTones tones;
    TRurToolBarForm form(nullptr);
    form.SetBounds(100, 100, 400, 300);
    TRibbon ribbon(&form);
    auto* styler = new TRurToolBarOfficeStyler(ribbon.Pager);
    styler->SetStyle(bsOffice2019White);
    ribbon.Pager->SetToolBarStyler(styler);
    EXPECT_TRUE(ribbon.Pager->Office2013());
    EXPECT_EQ(ribbon.Pager->GroupStyle(), gsOffice2019);
    EXPECT_TRUE(form.Office2013());
    EXPECT_EQ(form.BorderClr(), styler->AppColor()->AppButtonColor());
}

// A flat look and back leaves the form's frame as that of a form that never was flat: its border
// style, its border's pixels and the client area its ribbon is laid out in.
TEST(RibbonFormPagerTest, AFormLeavingAFlatLookFramesItselfAsOneThatNeverWasFlat)
{
    TScopedGlass glass(false);
    TSavedSharedTones tones;
    TRurToolBarForm never(nullptr), flat(nullptr);
    never.SetBounds(60, 60, 400, 300);
    flat.SetBounds(480, 60, 400, 300);
    TRibbon neverRibbon(&never), flatRibbon(&flat);
    ASSERT_TRUE(ShowActive(&never));
    ASSERT_TRUE(ShowActive(&flat));
    flatRibbon.Pager->SetComponentStyle(tsOffice2019White);
    ASSERT_TRUE(flat.InTonesMode());
    for (TRurToolBarPager* pager : {flatRibbon.Pager, neverRibbon.Pager})
        pager->SetComponentStyle(tsOffice2007Luna);
    PumpFor(100);
    EXPECT_FALSE(flat.InTonesMode());
    EXPECT_FALSE(flatRibbon.Pager->Itones());
    EXPECT_EQ(flat.BorderStyle(), never.BorderStyle());
    EXPECT_EQ(GetWindowLongPtrW(flat.Handle(), GWL_STYLE) & ~LONG_PTR(WS_VISIBLE),
              GetWindowLongPtrW(never.Handle(), GWL_STYLE) & ~LONG_PTR(WS_VISIBLE));
    EXPECT_EQ(flat.ClientRect(), never.ClientRect());
    EXPECT_EQ(flatRibbon.Pager->BoundsRect(), neverRibbon.Pager->BoundsRect());
    auto flatFace = Snapshot(&flat), neverFace = Snapshot(&never);
    const int w = flat.ClientWidth(), h = flat.ClientHeight();
    for (const TPoint p : {Point(0, h - 20), Point(1, h - 20), Point(w - 1, h - 20), Point(w / 2, h - 1)})
        EXPECT_EQ(PixelOf(flatFace.get(), p.X, p.Y), PixelOf(neverFace.get(), p.X, p.Y)) << p.X << "," << p.Y;
}

// A ribbon form whose own stream gives it tones, before it has loaded.
class TTonedRibbonForm : public TRurToolBarForm {
    TAVIN_PUBLISHED_CLASS(TTonedRibbonForm, TRurToolBarForm)
public:
    using TRurToolBarForm::TRurToolBarForm;
    TColor ToneBase() const { return FToneBase; }
    void SetToneBase(TColor value)
    {
        FToneBase = value;
        SetColorTones(MakeTones(value));
    }

private:
    TColor FToneBase = clNone;
};

TAVIN_PUBLISHED(TTonedRibbonForm) { TAVIN_PROPERTY(TColor, ToneBase); }

// Tones that arrive while the form loads are applied once it has loaded, window or not; until
// then the ribbon takes no tones of its own, and afterwards tones apply at once.
TEST(RibbonFormPagerTest, TonesFromTheFormsStreamApplyOnceItHasLoaded)
{
    TScopedGlass glass(false);
    TSavedSharedTones tones;
    RegisterClass(TTonedRibbonForm::StaticClass());
    SetFormTexts({{u"TTonedRibbonForm", "object TonedRibbonForm: TTonedRibbonForm\n"
                                        "  ToneBase = 1048576\n"
                                        "  object Pager: TRurToolBarPager\n"
                                        "  end\n"
                                        "end\n"}});
    std::unique_ptr<TTonedRibbonForm> form(CreateForm<TTonedRibbonForm>(nullptr));
    auto* pager = dynamic_cast<TRurToolBarPager*>(form->FindComponent(u"Pager"));
    ASSERT_NE(pager, nullptr);
    ASSERT_TRUE(form->DoSetMetro());
    TAppColor app;
    pager->SetColorTones(MakeTones(0x300000));
    pager->SetOfficeTones({MakeTones(0x400000), MakeTones(0x400000), MakeTones(0x400000), &app}, gsOffice2013);
    EXPECT_FALSE(pager->Itones()) << "the form is switching to its flat look";
    ASSERT_TRUE(PumpUntil([&] { return form->InTonesMode(); }));
    EXPECT_FALSE(form->DoSetMetro());
    EXPECT_EQ(pager->Color(), TColor(0x100000));
    form->SetColorTones(MakeTones(0x200000));
    EXPECT_EQ(pager->Color(), TColor(0x200000));
}

// A form that raises while it takes the ribbon's tones leaves the ribbon able to take later ones.
class TRaisingRibbonForm : public TRurToolBarForm {
    TAVIN_CLASS(TRaisingRibbonForm, TRurToolBarForm)
public:
    using TRurToolBarForm::TRurToolBarForm;
    void SetColorTones(const TColorTones& tones) override
    {
        if (Raise)
            throw Exception(u"no tones now");
        TRurToolBarForm::SetColorTones(tones);
    }
    bool Raise = false;
};

TEST(RibbonFormPagerTest, ATonesCallThatRaisesLeavesLaterOnesToWork)
{
    TScopedGlass glass(false);
    TSavedSharedTones tones;
    TRaisingRibbonForm form(nullptr);
    form.SetBounds(100, 100, 400, 300);
    TRibbon ribbon(&form);
    TAppColor app;
    const struct {
        const char* What;
        std::function<void(TColor)> Apply;
    } setters[] = {
        {"colour tones", [&](TColor base) { ribbon.Pager->SetColorTones(MakeTones(base)); }},
        {"Office tones",
         [&](TColor base) {
             ribbon.Pager->SetOfficeTones({MakeTones(base), MakeTones(base), MakeTones(base), &app}, gsOffice2013);
         }},
    };
    for (const auto& setter : setters) {
        SCOPED_TRACE(setter.What);
        form.Raise = true;
        EXPECT_THROW(setter.Apply(0x100000), Exception);
        form.Raise = false;
        setter.Apply(0x200000);
        EXPECT_EQ(ribbon.Pager->Color(), TColor(0x200000));
    }
}

// A ribbon that raises while it takes the form's tones leaves the form able to take later ones.
class TRaisingTonesPager : public TRurToolBarPager {
    TAVIN_CLASS(TRaisingTonesPager, TRurToolBarPager)
public:
    using TRurToolBarPager::TRurToolBarPager;
    void SetColorTones(const TColorTones& tones) override
    {
        if (Raise)
            throw Exception(u"no tones now");
        TRurToolBarPager::SetColorTones(tones);
    }
    bool Raise = false;
};

TEST(RibbonFormPagerTest, ARibbonThatRaisesOnTonesLeavesTheFormToTakeLaterOnes)
{
    TScopedGlass glass(false);
    TSavedSharedTones tones;
    TRurToolBarForm form(nullptr);
    form.SetBounds(100, 100, 400, 300);
    auto* pager = new TRaisingTonesPager(&form);
    pager->SetParent(&form);
    pager->Raise = true;
    EXPECT_THROW(form.SetColorTones(MakeTones(0x100000)), Exception);
    pager->Raise = false;
    form.SetColorTones(MakeTones(0x200000));
    EXPECT_EQ(pager->Color(), TColor(0x200000));
}

// Tones from the stream wait for the form to load; by the time they apply the form may have put
// its ribbon frame away (a dock panel in its place): they apply all the same, and so do later ones.
TEST(RibbonFormPagerTest, StreamedTonesApplyToAFormThatPutItsRibbonFrameAway)
{
    TScopedGlass glass(false);
    TSavedSharedTones tones;
    RegisterClass(TTonedRibbonForm::StaticClass());
    SetFormTexts({{u"TTonedRibbonForm", "object TonedRibbonForm: TTonedRibbonForm\n"
                                        "  ToneBase = 1048576\n"
                                        "  object Pager: TRurToolBarPager\n"
                                        "  end\n"
                                        "end\n"}});
    std::unique_ptr<TTonedRibbonForm> form(CreateForm<TTonedRibbonForm>(nullptr));
    auto* pager = dynamic_cast<TRurToolBarPager*>(form->FindComponent(u"Pager"));
    ASSERT_NE(pager, nullptr);
    ASSERT_TRUE(form->DoSetMetro());
    form->SetSubclassAsRibbon(false);
    ASSERT_TRUE(PumpUntil([&] { return !form->DoSetMetro(); }));
    EXPECT_EQ(pager->Color(), TColor(0x100000));
    form->SetColorTones(MakeTones(0x200000));
    EXPECT_EQ(pager->Color(), TColor(0x200000));
}

TEST(RibbonFormPagerTest, GlassDecidedByTheFormReachesTheRibbonAndItsBar)
{
    TScopedGlass glass(true);
    TRurToolBarForm form(nullptr);
    form.SetBounds(100, 100, 500, 300);
    TRibbon ribbon(&form);
    ASSERT_TRUE(form.IsAeroVista());
    ASSERT_TRUE(ribbon.Pager->IsAeroVista());
    ASSERT_TRUE(ribbon.Bar->IsAeroVista()) << "on a ribbon form the bar keeps glass";
    {
        TScopedGlass off(false);
        form.UpdateAeroState();
        EXPECT_FALSE(form.IsAeroVista());
        EXPECT_FALSE(ribbon.Pager->IsAeroVista());
        EXPECT_FALSE(ribbon.Bar->IsAeroVista());
    }
}

// Glass that comes back (after a flat look, after the ribbon frame was off) frames the form as
// glass always does: sizeable, so that the system keeps its frame and caption buttons; glass that
// goes leaves a single border to its own borderless frame.
TEST(RibbonFormPagerTest, TheBorderStyleFollowsGlassComingAndGoing)
{
    TScopedGlass glass(true);
    TSavedSharedTones tones;
    TRurToolBarForm form(nullptr);
    form.SetBounds(100, 100, 500, 300);
    TRibbon ribbon(&form);
    ASSERT_TRUE(form.IsAeroVista());
    ASSERT_EQ(form.BorderStyle(), bsSizeable);
    const struct {
        const char* What;
        std::function<void()> Leave, Return;
    } spells[] = {
        {"flat look", [&] { form.SetColorTones(MakeTones(0x100000)); }, [&] { form.LeaveTonesMode(); }},
        {"ribbon frame off", [&] { form.SetSubclassAsRibbon(false); }, [&] { form.SetSubclassAsRibbon(true); }},
    };
    for (const auto& spell : spells) {
        SCOPED_TRACE(spell.What);
        spell.Leave();
        ASSERT_FALSE(form.IsAeroVista());
        spell.Return();
        EXPECT_TRUE(form.IsAeroVista());
        EXPECT_EQ(form.BorderStyle(), bsSizeable);
    }
    // And glass that goes gives a single border its own frame at once.
    form.SetSingleBorder(true);
    ASSERT_EQ(form.BorderStyle(), bsSizeable);
    TScopedGlass off(false);
    form.UpdateAeroState();
    EXPECT_EQ(form.BorderStyle(), bsNone);
}

TEST(RibbonFormPagerTest, AMaximizedGlassFrameKeepsTheTabRowOnlyUnderTheShadedTabBackground)
{
    const TGlassRibbonSetting glass;
    {
        TRurToolBarForm form(nullptr);
        form.SetBounds(100, 100, 500, 300);
        TRibbon ribbon(&form);
        auto* styler = new TRurToolBarOfficeStyler(&form);
        ribbon.Pager->SetToolBarStyler(styler);
        ASSERT_TRUE(ShowActive(&form));
        form.SetWindowState(wsMaximized);
        ASSERT_TRUE(IsZoomed(form.Handle()));
        const int caption = ribbon.Pager->ScaledPagerCaptionHeight();
        const int tabs = ribbon.Pager->TabSettings()->Height();
        // Shaded (the style link in glass mode): the maximized Windows 7 frame reaches over the tab row.
        styler->SetComponentStyle(tsOffice2010Blue);
        ASSERT_TRUE(ribbon.Pager->IsWin7MaximizedGlass());
        form.Perform(WM_ACTIVATE, WA_ACTIVE, 0);
        EXPECT_EQ(TScopedComposition::Top, caption + tabs - 1 + 3);
        // The same glass linked while out of glass mode is not shaded: the frame keeps to the caption.
        ribbon.Pager->SetAeroVista(false);
        styler->SetComponentStyle(tsOffice2010Silver);
        ribbon.Pager->SetAeroVista(true);
        form.Perform(WM_ACTIVATE, WA_ACTIVE, 0);
        EXPECT_EQ(TScopedComposition::Top, caption - 1 + 3);
        form.SetWindowState(wsNormal);
    }
}

// The scenic switch and tab glass decide whether the glass frame reaches over the tab row: the
// frame and the ribbon's layout follow at once, and the form, not the active window, stays so.
TEST(RibbonFormPagerTest, TheScenicSwitchAndTabGlassRedoTheFrameWithoutActivatingTheForm)
{
    const TGlassRibbonSetting glass;
    {
        TRurToolBarForm form(nullptr);
        form.SetBounds(100, 100, 500, 300);
        TRibbon ribbon(&form);
        ribbon.Pager->TabSettings()->SetGlass(true);
        ASSERT_TRUE(ShowActive(&form));
        TForm other(nullptr);
        other.SetBounds(650, 100, 200, 150);
        ASSERT_TRUE(ShowActive(&other));
        const int caption = ribbon.Pager->ScaledPagerCaptionHeight();
        const int tabs = ribbon.Pager->TabSettings()->Height();
        const struct {
            const char* name;
            std::function<void()> act;
            int frameTop, barLeft;
        } steps[] = {
            {"scenic on", [&] { ribbon.Pager->SetWin7ScenicRibbon(true); }, caption + tabs - 1 + 3, 5},
            {"scenic off", [&] { ribbon.Pager->SetWin7ScenicRibbon(false); }, caption - 1 + 3,
             ribbon.Pager->DefTabMargin() - 6},
            {"scenic on again", [&] { ribbon.Pager->SetWin7ScenicRibbon(true); }, caption + tabs - 1 + 3, 5},
            {"tab glass off", [&] { ribbon.Pager->TabSettings()->SetGlass(false); }, caption - 1 + 3, 5},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.name);
            TScopedComposition::Top = -1;
            step.act();
            PumpFor(100);
            EXPECT_EQ(TScopedComposition::Top, step.frameTop);
            EXPECT_EQ(ribbon.Bar->Left(), step.barLeft);
            // Wine may drop the other form's activation late on its own; the ribbon's form must
            // not take it.
            EXPECT_NE(GetActiveWindow(), form.Handle());
            EXPECT_FALSE(form.Active()) << "the ribbon's form was activated";
        }
    }
}

// Activation sets up the glass frame of every ribbon form, an MDI frame's too: narrowed below
// the ribbon's hide width, the frame then keeps to the caption band.
TEST(RibbonFormPagerTest, AnActivatedFormsGlassFrameFollowsTheRibbonsHideState)
{
    const TGlassRibbonSetting glass;
    RurGDIP::SetGlassEnabled(true);
    RurGDIP::SetScenicRibbon(true);
    for (const TFormStyle style : {fsNormal, fsMDIForm}) {
        SCOPED_TRACE(int(style));
        TRurToolBarForm form(nullptr);
        form.SetFormStyle(style);
        form.SetBounds(100, 100, 500, 300);
        TRibbon ribbon(&form);
        ASSERT_TRUE(ShowActive(&form));
        ASSERT_TRUE(form.IsAeroVista());
        TScopedComposition::Top = -1;
        form.SetWidth(250);
        ASSERT_TRUE(ribbon.Pager->HideState());
        EXPECT_TRUE(form.GlassFrame().Enabled);
        EXPECT_EQ(TScopedComposition::Top, ScaledSize26 + 1);
    }
}

TEST(RibbonFormPagerTest, OffARibbonFormTheBarLeavesGlass)
{
    TScopedGlass glass(true);
    TForm form(nullptr);
    auto* pager = new TRurToolBarPager(&form);
    pager->SetParent(&form);
    auto* bar = new TRurQuickAccessToolBar(&form);
    ASSERT_TRUE(bar->IsAeroVista());
    bar->SetParent(pager);
    EXPECT_FALSE(bar->IsAeroVista());
}

// Moved to a monitor of another DPI, the ribbon asks the glass frame to reach over its scaled
// caption band; out of glass the frame is left alone.
TEST(RibbonFormPagerTest, AtAnotherDpiTheGlassFrameReachesOverTheScaledCaption)
{
    TSavedUnitDpi saved;
    UpdateDPIScale(96);
    TScopedComposition composition;
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "glass" : "no glass");
        TScopedGlass glass(on);
        TRurToolBarForm form(nullptr);
        form.SetBounds(100, 100, 500, 300);
        TRibbon ribbon(&form);
        // Made in code, the form is at the screen's resolution: it starts from 96 here, whatever that is.
        form.ScaleForPPI(96);
        ASSERT_TRUE(ShowActive(&form));
        TScopedComposition::Top = -1;
        {
            TInjectedPlatformFacts dpi({.CompositionEnabled = true, .Dpi = 144});
            RECT suggested{100, 100, 850, 550};
            form.Perform(WM_DPICHANGED, MAKEWPARAM(144, 144), LParamOf(&suggested));
        }
        // 26 x 1.5, with no tab glass to add.
        EXPECT_EQ(ribbon.Pager->ScaledPagerCaptionHeight(), 39);
        EXPECT_EQ(TScopedComposition::Top, on ? 39 - 1 + 3 : -1);
        UpdateDPIScale(96);
    }
}

} // namespace
