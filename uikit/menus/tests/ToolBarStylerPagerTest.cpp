// The toolbar styler and the ribbon pagers registered with it: change codes reaching each pager
// once, the glass and scenic switches following the shared style, the flat looks' tones handed to
// the first pager and its derived look taken back, and the styler letting go of its controls.
#include <gtest/gtest.h>

#include "FakePager.h"
#include "RurGDIP.h"
#include "RurRibbonPager.h"
#include "RurToolBarStylers.h"
#include "RurToolBar_DockPanel.h"
#include "RurToolBar_ToolBar.h"

namespace {

// The process-wide glass and scenic switches, as they were before the test.
struct SavedGlassAndScenic {
    // Both values are read when the object is constructed, so it has to be declared before
    // anything in the test changes the switches.
    bool Glass = RurGDIP::GetGlassEnabled(), Scenic = RurGDIP::GetScenicRibbon();
    // Restoring in the destructor also covers a test that returns early on a failed ASSERT.
    // Without it the switches would carry over into later tests of the same process.
    ~SavedGlassAndScenic()
    {
        RurGDIP::SetGlassEnabled(Glass);
        RurGDIP::SetScenicRibbon(Scenic);
    }
};

} // namespace

// Two pagers share one styler so that a change lost or doubled for either shows up. The first half
// looks at change codes, the second at the glass and scenic pair each pager is handed when the
// shared style changes.
TEST(ToolBarStylerPager, EveryChangeReachesEachPagerOnceAndTheStyleSwitchesGlassAndScenic)
{
    TRurToolBarOfficeStyler styler(nullptr);
    TFakePager pager(nullptr), unnamed(nullptr);
    pager.SetName(u"Pager");
    pager.SetToolBarStyler(&styler);
    unnamed.SetToolBarStyler(&styler);
    // Walks every value of the enum, so a style added later is covered without touching the test.
    // The cast null pointer is there only for its type, which tells the count which enum is meant.
    for (int v = 0; v < TavinEnumCount(static_cast<TToolBarStyle*>(nullptr)); ++v) {
        pager.Codes.clear();
        unnamed.Codes.clear();
        styler.SetStyle(static_cast<TToolBarStyle>(v));
        EXPECT_EQ(pager.Codes, std::vector<int>{2}) << v;
        EXPECT_EQ(unnamed.Codes, std::vector<int>{2}) << v << ": a pager made in code has no name and still hears";
    }
    pager.Codes.clear();
    styler.QATAppearance()->SetColor(0x123456);
    styler.SetSysButtonColor(0x654321);
    // There is no clearing between the two writes, so this checks their order as well: 12 from the
    // quick access toolbar's appearance, then 11 from the system button colour.
    EXPECT_EQ(pager.Codes, (std::vector<int>{12, 11}));

    struct Case {
        TRujStyle Style;
        bool Glass, Scenic;
    };
    // The Office 2010 styles switch on both, Windows 7 and Windows 8 only scenic, and the
    // remaining ones listed neither. The two flags are therefore separate: tsWindows7 gives
    // {false, true}.
    const Case cases[] = {
        {tsOffice2010Blue, true, true}, {tsOffice2010Silver, true, true}, {tsOffice2010Black, true, true},
        {tsWindows7, false, true},      {tsWindows8, false, true},        {tsWindows10, false, false},
        {tsOffice2019White, false, false}, {tsOffice2003Blue, false, false},
    };
    // Registered twice, a pager is still switched once per style.
    styler.AddControl(&pager);
    for (const Case& c : cases) {
        pager.Links.clear();
        unnamed.Links.clear();
        styler.SetNewComponentStyle(c.Style);
        EXPECT_EQ(styler.NewRujStyle(), c.Style);
        // Comparing with a one-element list checks the values and the number of calls together. A
        // pager switched once per registration would hold two links here.
        const std::vector<TFakePager::Link> once{{c.Glass, c.Scenic}};
        EXPECT_EQ(pager.Links, once) << ToUtf8(EnumInfoOf<TRujStyle>().Name(c.Style));
        EXPECT_EQ(unnamed.Links, once) << ToUtf8(EnumInfoOf<TRujStyle>().Name(c.Style));
    }
    // Takes back the extra registration made before the loop.
    styler.RemoveControl(&pager);
}

// Uses the real ribbon pager, where the test above uses a recording fake, to show that the
// switches end up in its own properties.
TEST(ToolBarStylerPager, TheRibbonPagerTakesGlassAndScenicFromItsStyler)
{
    // Declared first, so it is destroyed last and puts the process-wide switches back after the
    // pager and styler are gone.
    SavedGlassAndScenic saved;
    TCustomRurToolBarStyler styler(nullptr);
    TRurToolBarPager pager(nullptr);
    pager.SetToolBarStyler(&styler);
    // The three styles go from both switches on, to scenic only, to neither. Each step turns one
    // switch off, so a value left over from the previous style would be noticed.
    styler.SetNewComponentStyle(tsOffice2010Silver);
    EXPECT_TRUE(pager.TabSettings()->Glass());
    EXPECT_TRUE(pager.Win7ScenicRibbon());
    styler.SetNewComponentStyle(tsWindows8);
    EXPECT_FALSE(pager.TabSettings()->Glass());
    EXPECT_TRUE(pager.Win7ScenicRibbon());
    styler.SetNewComponentStyle(tsOffice2016Gray);
    EXPECT_FALSE(pager.TabSettings()->Glass());
    EXPECT_FALSE(pager.Win7ScenicRibbon());
}

TEST(ToolBarStylerPager, FlatLooksHandTheirTonesToTheFirstPagerAndTakeItsLookBack)
{
    // PagerBrush serves twice: it is the background handed to the pager and also the page colour
    // that the styler's own fills and caption must take afterwards.
    struct Case {
        TToolBarStyle Style;
        TGroupStyle Group;
        TColor PagerBrush, TabSelectedText, ButtonsHoverBrush;
        TColor CaptionText;
    };
    // The light base set's hover brush, where a look keeps it.
    TColorTones light;
    // The expected hover brush is computed by the tone function itself, so the table does not
    // repeat a number that belongs to the base set.
    CreateMetroTones(true, 0xFFFFFF, 0, light);
    const TColor base = light.Hover.BrushColor;
    // Two rows depend on the application colours set in the loop. bsOffice2016White takes the
    // button colour 0x123456 for the pager's background and the selected tab's text, and
    // bsOffice2019White takes the hover colour 0x654321 for the buttons' hover brush.
    const Case cases[] = {
        {bsWindows8, gsWindows8, 0xFFFFFF, 0, base, 0},
        {bsWindows10, gsWindows8, 0xFFFFFF, 0, base, 0},
        {bsOffice2013White, gsOffice2013, 0xFFFFFF, 0xFF0000, base, 0},
        {bsOffice2013LightGray, gsOffice2013, 0xF1F1F1, 0xFF0000, base, 0},
        {bsOffice2013Gray, gsOffice2013, 0xDEDEDE, 0xFF0000, base, 0xFFFFFF},
        {bsOffice2016White, gsOffice2013, 0x123456, 0x123456, base, 0},
        {bsOffice2016Gray, gsOffice2013, 0x444444, 0x262626, base, 0},
        {bsOffice2016Black, gsOffice2013, 0x252525, 0xFFFFFF, base, 0xFFFFFF},
        {bsOffice2019White, gsOffice2019, 0xFFFFFF, 0x444648, 0x654321, 0x232425},
        {bsOffice2019Gray, gsOffice2019, 0x444444, 0x232425, 0x939597, 0},
        {bsOffice2019Black, gsOffice2019, 0x0A0A0A, 0xFFFFFF, 0x444648, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        const std::string name = ToUtf8(EnumInfoOf<TToolBarStyle>().Name(c.Style));
        // Each look gets a new styler and pager, so the call counters start afresh and no colour
        // written by one look can pass for the result of the next.
        TRurToolBarOfficeStyler styler(nullptr);
        // These are marker colours set before the style, so a look that reads the user's colours
        // can be told from one that brings its own.
        styler.AppColor()->SetAppButtonColor(0x123456);
        styler.AppColor()->SetHoverColor(0x654321);
        styler.SetBorderColor(0x0F0F0F);
        TFakePager pager(nullptr);
        pager.SetToolBarStyler(&styler);
        styler.SetStyle(c.Style);
        // Stops the test when the tones did not arrive exactly once, since the checks below read
        // what that call stored in the pager.
        ASSERT_EQ(pager.ToneCalls, 1) << name;
        EXPECT_EQ(pager.Clears, 1) << name;
        EXPECT_EQ(pager.GroupStyle, c.Group) << name;
        // Compares addresses: the tones refer to the styler's own application colour object, not
        // to a copy of it.
        EXPECT_EQ(pager.Tones.App, styler.AppColor()) << name;
        EXPECT_EQ(pager.Tones.Pager.Background.BrushColor, c.PagerBrush) << name;
        EXPECT_EQ(pager.Tones.Tab.Selected.TextColor, c.TabSelectedText) << name;
        EXPECT_EQ(pager.Tones.Buttons.Hover.BrushColor, c.ButtonsHoverBrush) << name;
        // The pager's derived look comes back; the fills and caption take its page colour.
        const TColor page = c.PagerBrush;
        // From here on the styler is checked, not the pager. For bsOffice2013Gray, for example,
        // the page is 0xDEDEDE, so the page appearance, both fills with their mirrors and the
        // caption must all read 0xDEDEDE.
        EXPECT_EQ(styler.PageAppearance()->Color(), page) << name;
        EXPECT_EQ(styler.TabAppearance()->TextColorHot(), pager.Tones.Tab.Hover.TextColor) << name;
        EXPECT_EQ(styler.GlowButtonAppearance()->ColorHot(), c.ButtonsHoverBrush) << name;
        for (const TVistaGradientBackground* fill : {styler.Color(), styler.ColorHot()}) {
            EXPECT_EQ(fill->Color(), page) << name;
            // With clNone as the end colour and the mirror set to the page colour too, no trace of
            // an earlier look's gradient remains in these fills.
            EXPECT_EQ(fill->ColorTo(), clNone) << name;
            EXPECT_EQ(fill->Mirror()->ColorMirror(), page) << name;
        }
        // bsOffice2013White is the one look in the table that leaves the border alone, so the
        // 0x0F0F0F set above survives. The others overwrite it with the page colour.
        EXPECT_EQ(styler.BorderColor(), c.Style == bsOffice2013White ? 0x0F0F0F : page) << name;
        EXPECT_EQ(styler.CaptionAppearance()->CaptionColor(), page) << name;
        EXPECT_EQ(styler.CaptionAppearance()->CaptionColorHotTo(), page) << name;
        EXPECT_EQ(styler.CaptionAppearance()->CaptionTextColor(), c.CaptionText) << name;
        // Looks of the gsWindows8 group have a fixed hover border. For the rest it is compared
        // with the hover colour as it stands after the style was applied, because a look may have
        // replaced that colour.
        EXPECT_EQ(styler.AppColor()->HoverBorderColor(),
                  c.Group == gsWindows8 ? 0xF9CEA4 : styler.AppColor()->HoverColor()) << name;
    }
}

// The steps build on each other: one styler and one pager go through Gray, White and White again,
// and colours set in an earlier step are still there in the next.
TEST(ToolBarStylerPager, Office2019LendsThePagerItsApplicationColours)
{
    TRurToolBarOfficeStyler styler(nullptr);
    TFakePager pager(nullptr);
    pager.SetToolBarStyler(&styler);
    // A reference to the styler's live object, so every read below sees what the last SetStyle
    // left behind.
    TAppColor& app = *styler.AppColor();

    // Gray and Black hand the pager their own application-button colours and put the styler's back.
    app.SetAppButtonColor(0x00A000);
    // Green shades that differ from the look's own 0xB8BBBE, so the lent colour and the restored
    // one cannot be confused.
    app.SetAppButtonHoverColor(0x00B000);
    styler.SetStyle(bsOffice2019Gray);
    // The fake pager notes the button colour it sees while the tones are being handed over. It
    // sees 0xB8BBBE, and after the call the styler is back at 0x00A000, so the lending lasts only
    // for the call.
    EXPECT_EQ(pager.AppButtonColorDuringCall, 0xB8BBBE);
    EXPECT_EQ(app.AppButtonColor(), 0x00A000);
    EXPECT_EQ(app.AppButtonHoverColor(), 0x00B000);
    // Not everything is put back: the text colour the look chose stays in the styler.
    EXPECT_EQ(app.TextColor(), 0xFFFFFF);

    // White keeps an application colour of the user's, and the buttons' foreground follows it.
    app.SetHoverColor(0x0000C0);
    styler.SetStyle(bsOffice2019White);
    EXPECT_EQ(app.AppButtonColor(), 0x00A000);
    EXPECT_EQ(pager.Tones.Buttons.Foreground.BrushColor, 0x0000C0);
    EXPECT_EQ(app.TextColor(), 0x262626);
    // White as the application colour gives the look's own.
    app.SetAppButtonColor(0xFFFFFF);
    // The style is already bsOffice2019White, yet setting it again applies the look anew.
    // Otherwise the changed application colour would have no effect.
    styler.SetStyle(bsOffice2019White);
    // Unlike the colours lent by Gray, this replacement for white stays in the styler after the
    // call.
    EXPECT_EQ(app.AppButtonColor(), 0xFFAC3C);
    EXPECT_EQ(app.SelectedBorderColor(), 0xE7BE7A);
    EXPECT_EQ(pager.Tones.Buttons.Foreground.BorderColor, 0xD1B9A5);
    EXPECT_EQ(pager.Tones.Buttons.Selected.BrushColor, 0xE7BE7A);
}

// A pager that cannot take the tones (its relayout raises) leaves the styler's application-button
// colours as they were, not the ones a look lent it for the call.
TEST(ToolBarStylerPager, APagerRaisingOverTheTonesLeavesTheStylersApplicationColours)
{
    // Overrides the hand-over itself, so the exception comes at the moment when the styler holds
    // the lent colours.
    struct TRaisingPager : TFakePager {
        using TFakePager::TFakePager;
        void SetOfficeTones(const TOfficeTones&, TGroupStyle) override { throw Exception(u"relayout failed"); }
    };
    TRurToolBarOfficeStyler styler(nullptr);
    TRaisingPager pager(nullptr);
    pager.SetToolBarStyler(&styler);
    TAppColor& app = *styler.AppColor();
    app.SetAppButtonColor(0x00A000);
    app.SetAppButtonHoverColor(0x00B000);
    // Both looks run on the same styler, so the second starts from whatever the first failure left
    // behind.
    for (TToolBarStyle style : {bsOffice2019Gray, bsOffice2019Black}) {
        // The exception has to reach the caller of SetStyle, and the colours must be restored on
        // the way out as well as on a normal return.
        EXPECT_THROW(styler.SetStyle(style), Exception);
        EXPECT_EQ(app.AppButtonColor(), 0x00A000) << int(style);
        EXPECT_EQ(app.AppButtonHoverColor(), 0x00B000) << int(style);
    }
}

TEST(ToolBarStylerPager, ClassicLooksClearTheTonesAndSomeRefreshTheQuickAccessToolBar)
{
    TRurToolBarOfficeStyler styler(nullptr);
    TFakePager pager(nullptr);
    pager.SetToolBarStyler(&styler);
    // The number is how many quick access toolbar refreshes the style asks of the pager. All eight
    // styles clear the tones, but only the first four refresh that toolbar.
    const std::pair<TToolBarStyle, int> cases[] = {
        {bsOffice2003Blue, 1}, {bsOffice2007Luna, 1}, {bsOfficeXP, 1}, {bsWindowsVista, 1},
        {bsOffice2003Classic, 0}, {bsWindows7, 0}, {bsTerminal, 0}, {bsOffice2010Blue, 0},
    };
    for (auto [style, updates] : cases) {
        // ToneCalls is not reset along with these two, because it has to stay at 0 across the
        // whole loop: classic looks never hand over tones.
        pager.Clears = pager.QATUpdates = 0;
        styler.SetStyle(style);
        EXPECT_EQ(pager.Clears, 1) << ToUtf8(EnumInfoOf<TToolBarStyle>().Name(style));
        EXPECT_EQ(pager.QATUpdates, updates) << ToUtf8(EnumInfoOf<TToolBarStyle>().Name(style));
        EXPECT_EQ(pager.ToneCalls, 0);
    }
    // A style of no look of its own touches nothing of the pager's.
    pager.Clears = 0;
    styler.SetStyle(bsCustom);
    EXPECT_EQ(pager.Clears, 0);
}

// Covers both ways a styler lets go of its controls, by destruction and by an explicit
// DetachControls. The controls are declared outside the inner scope so that they outlive the first
// styler and can be examined afterwards.
TEST(ToolBarStylerPager, AGoingStylerLetsGoOfDockPanelsToolBarsAndPagers)
{
    TRurDockPanel panel(nullptr);
    TRurToolBar toolBar(nullptr);
    TFakePager pager(nullptr), other(nullptr);
    TRurToolBarOfficeStyler otherStyler(nullptr);
    other.SetToolBarStyler(&otherStyler);
    {
        TRurToolBarOfficeStyler styler(nullptr);
        panel.SetToolBarStyler(&styler);
        toolBar.SetToolBarStyler(&styler);
        pager.SetToolBarStyler(&styler);
        // Registered here, but painting with another styler: left as it is.
        styler.AddControl(&other);
        // Setting a styler on a control also registers the control with it, which accounts for
        // three of the four; the last is the pager added by hand.
        ASSERT_EQ(styler.ControlCount(), 4);
    }
    EXPECT_EQ(panel.ToolBarStyler(), nullptr);
    // After the link is cleared the panel still has something to paint with, as it falls back to
    // its internal styler.
    EXPECT_EQ(panel.CurrentToolBarStyler(), panel.InternalToolBarStyler());
    EXPECT_EQ(toolBar.ToolBarStyler(), nullptr);
    EXPECT_EQ(pager.ToolBarStyler(), nullptr);
    // A departing styler clears a control's link only where that link points at itself. Clearing
    // it for every registered control would cut this pager off from a styler that is still alive.
    EXPECT_EQ(other.ToolBarStyler(), &otherStyler);

    // Asked for while the styler lives, it lets go of every control that uses it.
    TCustomRurToolBarStyler styler(nullptr);
    panel.SetToolBarStyler(&styler);
    pager.SetToolBarStyler(&styler);
    styler.DetachControls();
    EXPECT_EQ(panel.ToolBarStyler(), nullptr);
    EXPECT_EQ(pager.ToolBarStyler(), nullptr);
}

// Variant A: no pager, or a scenic one; variant B beside a pager that is not scenic.
TEST(ToolBarStylerPager, Windows7BesideAPagerThatIsNotScenicTakesItsLighterVariant)
{
    // The expected colours of one variant. Each is read from a different part of the styler, so a
    // variant applied only in part fails on the colours it missed.
    struct Variant {
        const char* Name;
        TColor Color, ColorTo, Dock, QAT, QATBorder, TabRow, Page, Caption, PagerCaption;
    };
    const Variant a{"A", 0xDBC9BA, 0xDBC9BA, 0xDBC9BA, 0xF5E9DF, 0xD2BFB2, 0xFCEFD5, 0xFDF8F1, 0xD2BFB2, 0xF5E9DF};
    const Variant b{"B", 0xFCEBDC, 0xFCDBC1, 0xFCDBC1, 0xFCEBDC, 0xCEA27D, 0xFCDBC1, 0xFCEBDC, 0xFCEBDC, 0xFCEBDC};
    // The variant's name and the moment go into every message, since the same checks run three
    // times and two of the runs expect the same variant.
    auto expect = [](const TRurToolBarOfficeStyler& styler, const Variant& v, const char* when) {
        EXPECT_EQ(styler.Color()->Color(), v.Color) << v.Name << " " << when;
        EXPECT_EQ(styler.Color()->ColorTo(), v.ColorTo) << v.Name << " " << when;
        EXPECT_EQ(styler.DockColor()->Color(), v.Dock) << v.Name << " " << when;
        EXPECT_EQ(styler.QATAppearance()->Color(), v.QAT) << v.Name << " " << when;
        EXPECT_EQ(styler.QATAppearance()->BorderColor(), v.QATBorder) << v.Name << " " << when;
        EXPECT_EQ(styler.TabAppearance()->BackGround()->Color(), v.TabRow) << v.Name << " " << when;
        EXPECT_EQ(styler.PageAppearance()->Color(), v.Page) << v.Name << " " << when;
        EXPECT_EQ(styler.CaptionAppearance()->CaptionColor(), v.Caption) << v.Name << " " << when;
        EXPECT_EQ(styler.PagerCaption()->Color(), v.PagerCaption) << v.Name << " " << when;
    };
    SavedGlassAndScenic saved;
    // Scenic is off from the start, so the first run shows that the absence of a pager alone is
    // enough for variant A.
    RurGDIP::SetScenicRibbon(false);
    TRurToolBarOfficeStyler styler(nullptr);
    styler.SetStyle(bsWindows7);
    expect(styler, a, "without a pager");
    TFakePager pager(nullptr);
    pager.SetToolBarStyler(&styler);
    // The style value is the same as before, but the look is worked out again with the pager now
    // registered: the main fill, for example, goes from 0xDBC9BA to 0xFCEBDC.
    styler.SetStyle(bsWindows7);
    expect(styler, b, "beside a pager");
    // The choice follows the process-wide switch: the pager stays registered and untouched, yet
    // applying the style again brings back variant A.
    RurGDIP::SetScenicRibbon(true);
    styler.SetStyle(bsWindows7);
    expect(styler, a, "with the scenic ribbon");
}
