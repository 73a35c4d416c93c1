// Writing a look into the Office toolbar styler: the frame every look shares, the classic looks and
// the flat ones, each read from its table.
#include "RurToolBarStylers_Presets.h"

#include "RurGDIP.h"
#include "RurToolBarStylers_Looks.h"

using namespace RurToolBarLooks;

// Only the face name changes, and only when the flag is on; height, weight and colour stay. With
// the flag off the font is left alone, so a font a form chose for itself survives every preset.
void ApplySystemFontName(TFont* font, bool useSystemFont)
{
    if (useSystemFont)
        font->SetName(IsVistaOrLater() ? u"Segoe UI" : u"Tahoma");
}

namespace {

// The shared style each look records with the ribbon pagers: the enumerations run alike but for
// bsOfficeXP, which shares the Windows XP style.
TRujStyle RecordedStyle(TToolBarStyle value)
{
    // This test has to come first: by position alone bsOfficeXP (10) would fall through to 9, the
    // slot of bsOffice2007Silver.
    if (value == bsOfficeXP)
        return tsWindowsXP;
    // Past bsOfficeXP every later style sits one place lower in the shared enumeration, so
    // bsWindowsVista, at 11, becomes 10 and bsOffice2019Black, at 27, becomes 26. Both
    // enumerations must keep their order: a style inserted into one alone shifts all that follow
    // it.
    return static_cast<TRujStyle>(value < bsOfficeXP ? value : value - 1);
}

void WriteGradient(TGradientBackground& target, const GradientLook& look)
{
    target.SetColor(look.Color);
    target.SetColorTo(look.ColorTo);
    target.SetDirection(look.Direction);
    // Zero keeps the step count already in the target, so a look that gives no steps inherits
    // those of whatever was applied before it.
    if (look.Steps)
        target.SetSteps(look.Steps);
}

// Fills both layers of a background, the plain gradient and its mirror gradient. Callers that want
// the mirror left alone call WriteGradient on the same object instead, as WriteFills and
// WritePagerVariant do.
void WriteBackground(TVistaGradientBackground& target, const BackgroundLook& look)
{
    WriteGradient(target, look.Fill);
    TMirrorGradient& mirror = *target.Mirror();
    mirror.SetColor(look.Mirror.Color);
    mirror.SetColorTo(look.Mirror.ColorTo);
    mirror.SetColorMirror(look.Mirror.ColorMirror);
    mirror.SetColorMirrorTo(look.Mirror.ColorMirrorTo);
}

// The setters of one glow state, so one routine writes any of them.
struct GlowStateSetters {
    // The order of these members is the order of the positional initialisers below. The five
    // colour setters share one type, as do the two gradient setters, so two entries swapped in a
    // table still compile and silently write the wrong part of the button.
    void (TGlowButtonAppearance::*Color)(TColor);
    void (TGlowButtonAppearance::*ColorTo)(TColor);
    void (TGlowButtonAppearance::*ColorMirror)(TColor);
    void (TGlowButtonAppearance::*ColorMirrorTo)(TColor);
    void (TGlowButtonAppearance::*Border)(TColor);
    void (TGlowButtonAppearance::*Gradient)(TGDIPGradient);
    void (TGlowButtonAppearance::*GradientMirror)(TGDIPGradient);
};

using G = TGlowButtonAppearance;
constexpr GlowStateSetters kNormal{&G::SetColor, &G::SetColorTo, &G::SetColorMirror, &G::SetColorMirrorTo,
                                   &G::SetBorderColor, &G::SetGradient, &G::SetGradientMirror};
constexpr GlowStateSetters kHot{&G::SetColorHot, &G::SetColorHotTo, &G::SetColorMirrorHot, &G::SetColorMirrorHotTo,
                                &G::SetBorderColorHot, &G::SetGradientHot, &G::SetGradientMirrorHot};
constexpr GlowStateSetters kDown{&G::SetColorDown, &G::SetColorDownTo, &G::SetColorMirrorDown,
                                 &G::SetColorMirrorDownTo, &G::SetBorderColorDown, &G::SetGradientDown,
                                 &G::SetGradientMirrorDown};
constexpr GlowStateSetters kChecked{&G::SetColorChecked, &G::SetColorCheckedTo, &G::SetColorMirrorChecked,
                                    &G::SetColorMirrorCheckedTo, &G::SetBorderColorChecked, &G::SetGradientChecked,
                                    &G::SetGradientMirrorChecked};

// withBorder false leaves the state's border colour as it is.
void WriteGlowState(G& glow, const GlowStateSetters& set, const GlowStateLook& look, bool withBorder = true)
{
    (glow.*set.Color)(look.Color);
    (glow.*set.ColorTo)(look.ColorTo);
    (glow.*set.ColorMirror)(look.ColorMirror);
    (glow.*set.ColorMirrorTo)(look.ColorMirrorTo);
    // The Frame step passes false for the checked state; the other callers let the border follow
    // the look.
    if (withBorder)
        (glow.*set.Border)(look.Border);
    (glow.*set.Gradient)(look.Gradient);
    (glow.*set.GradientMirror)(look.GradientMirror);
}

// A null state is skipped, not cleared: it keeps what the glow object already holds. That is how
// the orange states written by Frame survive in a look that names no states of its own.
void WriteGlowStates(G& glow, const GlowLook& look)
{
    if (look.Hot)
        WriteGlowState(glow, kHot, *look.Hot);
    if (look.Down)
        WriteGlowState(glow, kDown, *look.Down);
    if (look.Checked)
        WriteGlowState(glow, kChecked, *look.Checked);
}

// Covers fills and text only. The caption's border colour is not part of CaptionLook; the flat
// path sets it separately for bsOffice2019Black.
void WriteCaption(TCaptionAppearance& target, const CaptionLook& look)
{
    target.SetCaptionColor(look.Color);
    target.SetCaptionColorTo(look.ColorTo);
    target.SetCaptionColorHot(look.ColorHot);
    target.SetCaptionColorHotTo(look.ColorHotTo);
    target.SetCaptionTextColor(look.Text);
    target.SetCaptionTextColorHot(look.TextHot);
}

// Takes the common base class so that the styler's own tabs and the tabs inside a group share one
// routine. It writes no gradient kinds and no disabled colours, because the two callers differ
// there: WriteGroup makes its gradients radial, while WriteRibbonTabs chooses one per state.
void WriteTab(TCustomTabAppearance& target, const TabLook& look)
{
    target.SetBorderColor(look.Border);
    target.SetBorderColorHot(look.BorderHot);
    target.SetBorderColorSelected(look.BorderSelected);
    target.SetBorderColorSelectedHot(look.BorderSelectedHot);
    target.SetTextColor(look.Text);
    target.SetTextColorHot(look.TextHot);
    target.SetTextColorSelected(look.TextSelected);
    target.SetColorHot(look.Hot);
    target.SetColorHotTo(look.HotTo);
    target.SetColorMirrorHot(look.MirrorHot);
    target.SetColorMirrorHotTo(look.MirrorHotTo);
    target.SetColorSelected(look.Selected);
    target.SetColorSelectedTo(look.SelectedTo);
    target.SetColorMirrorSelected(look.MirrorSelected);
    target.SetColorMirrorSelectedTo(look.MirrorSelectedTo);
    target.SetShadowColor(look.Shadow);
    target.SetHighLightColor(look.HighLight);
    target.SetHighLightColorSelected(look.HighLightSelected);
    target.SetHighLightColorSelectedHot(look.HighLightSelectedHot);
    target.SetHighLightColorDown(look.HighLightDown);
    target.SetHighLightColorHot(look.HighLightHot);
}

// Serves the styler's page and the page nested in the group appearance. Both gradient kinds are
// reset to vertical here since PageLook carries none; otherwise a kind left by an earlier
// assignment would remain.
void WritePage(TVistaBackground& target, const PageLook& look)
{
    target.SetBorderColor(look.Border);
    target.SetColor(look.Color);
    target.SetColorTo(look.ColorTo);
    target.SetColorMirror(look.ColorMirror);
    target.SetColorMirrorTo(look.ColorMirrorTo);
    target.SetGradient(ggVertical);
    target.SetGradientMirror(ggVertical);
    target.SetShadowColor(look.Shadow);
    target.SetHighLightColor(look.HighLight);
}

// Walks the nested objects of a group in place: its tab, page, toolbar and caption appearances are
// fetched from the target and written through, never replaced.
void WriteGroup(TGroupAppearance& target, const GroupLook& look)
{
    target.SetTextColor(look.Text);
    target.SetColor(look.Color);
    target.SetColorTo(look.ColorTo);
    target.SetColorMirror(look.ColorMirror);
    target.SetColorMirrorTo(look.ColorMirrorTo);
    target.SetGradient(ggVertical);
    target.SetGradientMirror(ggVertical);
    target.SetBorderColor(look.Border);
    TCustomTabAppearance& tab = *target.TabAppearance();
    WriteTab(tab, look.Tab);
    // Must be set apart from WriteTab, which leaves the gradient kinds as they are.
    tab.SetGradient(ggRadial);
    tab.SetGradientMirror(ggRadial);
    WritePage(*target.PageAppearance(), look.Page);
    TToolBarAppearance& toolBar = *target.ToolBarAppearance();
    toolBar.Color()->SetColor(look.ToolBar.Color);
    toolBar.Color()->SetColorTo(look.ToolBar.ColorTo);
    toolBar.SetBorderColor(look.ToolBar.Border);
    toolBar.ColorHot()->SetColor(look.ToolBar.Hot);
    toolBar.ColorHot()->SetColorTo(look.ToolBar.HotTo);
    toolBar.SetBorderColorHot(look.ToolBar.BorderHot);
    WriteCaption(*target.CaptionAppearance(), look.Caption);
}

// The disabled text colour comes in as an argument because it depends on the running system as
// well as on the look, so the constant tables cannot hold it.
void WriteRibbonTabs(TTabAppearance& target, const RibbonTabLook& look, TColor textDisabled)
{
    target.BackGround()->SetColor(look.BackGround);
    target.BackGround()->SetColorTo(look.BackGroundTo);
    target.SetBorderColorDisabled(clNone);
    WriteTab(target, look.Tab);
    target.SetTextColorDisabled(textDisabled);
    target.SetColorDisabled(look.Disabled);
    target.SetColorDisabledTo(look.DisabledTo);
    // The mirror half reuses the two colours of the upper half, so a disabled tab has one colour
    // pair in the table rather than two.
    target.SetColorMirrorDisabled(look.Disabled);
    target.SetColorMirrorDisabledTo(look.DisabledTo);
    target.SetGradient(ggVertical);
    target.SetGradientDisabled(ggVertical);
    target.SetGradientHot(ggRadial);
    target.SetGradientMirrorDisabled(ggVertical);
    target.SetGradientMirrorHot(ggVertical);
    target.SetGradientMirrorSelected(ggVertical);
    target.SetGradientSelected(ggVertical);
}

void WriteQAT(TQATAppearance& target, const QATLook& look)
{
    target.SetColor(look.Color);
    target.SetColorTo(look.ColorTo);
    target.SetBorderColor(look.Border);
    target.SetFullSizeColor(look.FullSize);
    target.SetFullSizeColorTo(look.FullSizeTo);
    target.SetFullSizeBorderColor(look.FullSizeBorder);
}

// Caption text is set to black in all four states whatever the look, which is why ButtonLook has
// no text colours. Only the classic path comes here; flat looks start from the black that Frame
// writes and replace it where their row names a colour.
void WriteButton(TButtonAppearance& target, const ButtonLook& look)
{
    target.SetColor(look.Color);
    target.SetColorTo(look.ColorTo);
    target.SetColorDown(look.Down);
    target.SetColorDownTo(look.DownTo);
    target.SetColorHot(look.Hot);
    target.SetColorHotTo(look.HotTo);
    target.SetColorChecked(look.Checked);
    target.SetColorCheckedTo(look.CheckedTo);
    target.SetBorderDownColor(look.BorderDown);
    target.SetBorderHotColor(look.BorderHot);
    target.SetBorderCheckedColor(look.BorderChecked);
    target.SetCaptionTextColor(0);
    target.SetCaptionTextColorChecked(0);
    target.SetCaptionTextColorDown(0);
    target.SetCaptionTextColorHot(0);
}

// These three tests compare positions in TToolBarStyle, so the members of each family must stay
// adjacent. bsWindows10 (21) lies between Office 2013 (18 to 20) and Office 2016 and 2019 (22 to
// 27) and belongs to none of them.
bool IsOffice2010(TToolBarStyle v) { return v >= bsOffice2010Blue && v <= bsOffice2010Black; }
bool IsOffice2013(TToolBarStyle v) { return v >= bsOffice2013White && v <= bsOffice2013Gray; }
bool IsOffice2016Or2019(TToolBarStyle v) { return v >= bsOffice2016White && v <= bsOffice2019Black; }

} // namespace

// The writer is the styler's friend: looks write a few fields that have no write accessor.
struct ToolBarPresetWriter {
    using S = TRurToolBarOfficeStyler;

    // Brings the styler to a known starting point before Classic or Flat runs. Many fields in the
    // look tables are optional and are skipped when empty, so values reset here are what such a
    // look ends up with; without the reset, the text colours of a dark look would linger in the
    // next one.
    static void Frame(S& s, TToolBarStyle v)
    {
        TButtonAppearance& buttons = *s.ButtonAppearance();
        buttons.SetCaptionTextColor(0);
        buttons.SetCaptionTextColorHot(0);
        buttons.SetCaptionTextColorDown(0);
        // The style is recorded through the setter first and then read back into the field, so
        // both agree while the rest of the look is written. Classic and Flat assign the field
        // again from their own row.
        s.SetNewComponentStyle(RecordedStyle(v));
        s.FRujStyle = s.NewRujStyle();
        s.SetSysButtonColor(0);
        // Defaults for looks whose caption names no text colours: grey, and pure blue for the
        // extended text, as colours are stored blue, green, red from the high byte down.
        // WritePagerCaption replaces them when the row has its own.
        s.PagerCaption()->SetTextColor(0x808080);
        s.PagerCaption()->SetTextColorExtended(0xFF0000);
        s.FQatSharpCurve = false;
        // Each font is guarded by the SystemFont flag of its own object; the styler's Font and
        // CaptionFont share the styler's flag.
        ApplySystemFontName(s.TabAppearance()->Font(), s.TabAppearance()->SystemFont());
        ApplySystemFontName(s.PagerCaption()->Font(), s.PagerCaption()->SystemFont());
        ApplySystemFontName(s.GroupAppearance()->Font(), s.GroupAppearance()->SystemFont());
        ApplySystemFontName(buttons.CaptionFont(), buttons.SystemFont());
        ApplySystemFontName(s.Font(), s.SystemFont());
        ApplySystemFontName(s.CaptionFont(), s.SystemFont());
        G& glow = *s.GlowButtonAppearance();
        // Windows 8 and 10 get neither of these two flags although they are flat looks: the first
        // covers Office 2010 and later, the second Office 2013 and later.
        glow.SetTranspHover(IsOffice2010(v) || IsOffice2013(v) || IsOffice2016Or2019(v));
        glow.SetNoBorderDefault(IsOffice2013(v) || IsOffice2016Or2019(v));
        glow.SetTextColor(clNone);
        // Turned on for every preset, which undoes the false a dark look leaves behind in
        // WriteOfficeGlow.
        glow.SetSystemFont(true);
        s.CompactGlowButtonAppearance()->SetSystemFont(true);
        // The pager drops the tones of the look before; a flat look hands it new ones.
        if (IToolBarStylerPager* pager = s.GetFirstPager())
            pager->ClearOfficeTones();
        glow.SetTextColorChecked(0);
        glow.SetTextColorHot(0);
        glow.SetTextColorDown(0);
        // The comparison takes in positions 0 to 2, that is Blue, Silver and Olive;
        // bsOffice2003Classic, at 3, gets no orange states here.
        if (v <= bsOffice2003Olive || v == bsWhidbeyStyle) {
            // The Office 2003 looks' orange hover; the checked state keeps its border.
            WriteGlowState(glow, kHot, kOrangeHot);
            WriteGlowState(glow, kDown, kOrangeDown);
            WriteGlowState(glow, kChecked, kOrangeChecked, false);
            s.CompactGlowButtonAppearance()->Assign(&glow);
        }
    }

    // Writes a classic row in full, then lets the pager variant overwrite part of it. Ribbon must
    // point to a look in every row, since its tabs and page are read even when WritesGroup is
    // false.
    static void Classic(S& s, const ClassicLook& look)
    {
        // For bsOfficeXP the row in hand is the one for bsWindowsXP; both map to tsWindowsXP, so
        // this agrees with what Frame recorded.
        s.FRujStyle = RecordedStyle(look.Style);
        WriteBackground(*s.Color(), look.Color);
        WriteGradient(*s.DockColor(), look.Dock);
        s.SetRightHandleColor(look.Handle);
        s.SetRightHandleColorTo(look.HandleTo);
        s.SetRightHandleColorHot(look.HandleHot);
        s.SetRightHandleColorHotTo(look.HandleHotTo);
        s.SetRightHandleColorDown(look.HandleDown);
        s.SetRightHandleColorDownTo(look.HandleDownTo);
        s.SetFloatingWindowBorderColor(look.FloatingBorder);
        s.SetFloatingWindowBorderWidth(look.FloatingWidth);
        s.SetRoundEdges(!look.Flat);
        s.SetDragGripStyle(look.Grip);
        s.BevelField() = look.Flat ? bvRaised : bvNone;
        s.SetUseBevel(look.Flat);
        G& glow = *s.GlowButtonAppearance();
        WriteGlowState(glow, kNormal, look.Glow.Normal);
        WriteGlowStates(glow, look.Glow);
        G& compact = *s.CompactGlowButtonAppearance();
        // The copy has to come after the glow states are complete and before the compact
        // overrides, otherwise it would miss the former or wipe out the latter.
        compact.Assign(&glow);
        if (look.Compact)
            WriteGlowStates(compact, *look.Compact);
        WriteCaption(*s.CaptionAppearance(), look.Caption);
        if (look.WritesGroup)
            WriteGroup(*s.GroupAppearance(), look.Ribbon->Group);
        // Office 2010 looks use the lighter grey where GetIsWin8 reports true, and the usual mid
        // grey elsewhere. The value is kept for the pager variant, which writes the tabs a second
        // time.
        const TColor textDisabled = IsOffice2010(look.Style) && RurGDIP::GetIsWin8() ? 0xC0C0C0 : 0x808080;
        WriteRibbonTabs(*s.TabAppearance(), look.Ribbon->Tabs, textDisabled);
        // Without a border in the row the styler keeps the one it has, possibly from the preset
        // before.
        if (look.Border)
            s.SetBorderColor(*look.Border);
        WriteBackground(*s.ColorHot(), look.Hot);
        s.SetBorderColorHot(look.BorderHot);
        WritePage(*s.PageAppearance(), look.Ribbon->Page);
        WritePagerCaption(s, look.PagerCaption);
        WriteQAT(*s.QATAppearance(), look.QAT);
        WriteButton(*s.ButtonAppearance(), look.Button);
        s.FQatSharpCurve = look.QatSharpCurve;
        IToolBarStylerPager* pager = s.GetFirstPager();
        // Runs after the ordinary writes because it replaces several of them. The hot background,
        // the buttons, the glow states and the group colours written above remain.
        if (pager && look.PagerVariant && !RurGDIP::GetScenicRibbon())
            WritePagerVariant(s, *look.PagerVariant, textDisabled);
        // Comes last so that the pager refreshes its quick-access toolbar from the final values,
        // including those of the variant.
        if (pager && look.UpdateQAT)
            pager->UpdateQAT();
    }

    static void WritePagerVariant(S& s, const PagerVariantLook& variant, TColor textDisabled)
    {
        WriteGradient(*s.DockColor(), variant.Dock);
        // Only the plain gradient is replaced; the mirror colours of the toolbar background stay
        // those of the main look.
        WriteGradient(*s.Color(), variant.Color);
        WriteRibbonTabs(*s.TabAppearance(), variant.Ribbon->Tabs, textDisabled);
        WritePage(*s.PageAppearance(), variant.Ribbon->Page);
        WriteCaption(*s.CaptionAppearance(), variant.Caption);
        WritePagerCaption(s, variant.PagerCaption);
        WriteQAT(*s.QATAppearance(), variant.QAT);
    }

    static void WritePagerCaption(S& s, const PagerCaptionLook& look)
    {
        TVistaTextBackground& caption = *s.PagerCaption();
        caption.SetColor(look.Color);
        caption.SetColorTo(look.ColorTo);
        caption.SetColorMirror(look.ColorMirror);
        caption.SetColorMirrorTo(look.ColorMirrorTo);
        caption.SetBorderColor(look.Border);
        caption.SetGradient(ggVertical);
        caption.SetGradientMirror(ggVertical);
        // Text stands for all three optional colours: a row that sets it must set TextExtended and
        // SysButton too, since both are dereferenced without a test of their own.
        if (look.Text) {
            caption.SetTextColor(*look.Text);
            caption.SetTextColorExtended(*look.TextExtended);
            // A negative height gives the character height in pixels, without the internal
            // leading, so this asks for 13-pixel characters.
            caption.Font()->SetHeight(-13);
            s.SetSysButtonColor(*look.SysButton);
        }
    }

    // The order matters throughout. Surface colours go in first, then the pager derives its
    // appearances from the tones, and at the end those appearances are copied over what was
    // written here. Without a pager the fallback, if the row has one, takes the place of the
    // surface fills.
    static void Flat(S& s, const FlatLook& look)
    {
        const bool office2019 = look.Family == ffOffice2019;
        const bool office2016Or2019 = look.Family == ffOffice2016 || office2019;
        WriteFills(s, look.Surface, look.DockSteps, look.ColorSteps);
        WriteHandle(s, look.Handle, look.HandleHot, look.HandleDown);
        // Office 2019 rows must supply Border, CaptionText and CaptionTextHot, which are
        // dereferenced unchecked in this function.
        if (office2019)
            s.SetBorderColor(*look.Border);
        TButtonAppearance& buttons = *s.ButtonAppearance();
        // In the Windows 8 family the button borders are left untouched; the other flat looks
        // remove them in three states.
        if (look.Family != ffWindows8) {
            buttons.SetBorderColor(clNone);
            buttons.SetBorderHotColor(clNone);
            buttons.SetBorderDownColor(clNone);
        }
        if (look.ButtonText)
            buttons.SetCaptionTextColor(*look.ButtonText);
        if (look.ButtonTextHot)
            buttons.SetCaptionTextColorHot(*look.ButtonTextHot);
        if (look.ButtonTextDown)
            buttons.SetCaptionTextColorDown(*look.ButtonTextDown);
        if (office2019) {
            TAppColor& app = *s.AppColor();
            s.PagerCaption()->SetTextColorExtended(look.Style == bsOffice2019Gray ? 0xFFFFFF : app.TextColor());
            // Takes the application text colour as it stands before HandTones, which may set
            // another one from the row.
            s.PagerCaption()->SetTextColor(app.TextColor());
            WriteCaption(*s.CaptionAppearance(), CaptionLook{look.Surface, look.Surface, look.HandleHot,
                                                             look.HandleHot, *look.CaptionText, *look.CaptionTextHot});
            if (look.Style == bsOffice2019Black)
                s.CaptionAppearance()->SetCaptionBorderColor(*look.Border);
            s.SetDragGripStyle(dsNone);
        }
        if (!office2016Or2019) {
            s.SetRoundEdges(false);
            // Also reads the application colours before HandTones changes them. The 2016 and 2019
            // looks take their glow colours from the row instead, in WriteOfficeGlow.
            WriteSquareGlow(s, look);
        }
        // A ribbon pager derives its own look from the tones; without one the look keeps fallback
        // fills.
        IToolBarStylerPager* pager = s.GetFirstPager();
        if (pager) {
            HandTones(*s.AppColor(), *pager, look);
        } else if (look.Fallback) {
            // Overwrites the surface fills and handle written at the top. A row without a fallback
            // keeps those.
            WriteFills(s, look.Fallback->Fill, look.DockSteps, look.ColorSteps);
            WriteHandle(s, look.Fallback->Handle, look.Fallback->HandleHot, look.Fallback->HandleDown);
            s.SetBorderColor(look.Fallback->Border);
        }
        // When the pager returns derived appearances, the copy below replaces the glow button
        // appearance written here; the square edges and the compact buttons' settings are not part
        // of that copy and stay.
        if (office2016Or2019)
            WriteOfficeGlow(s, look);
        // Every look in the Windows 8 family ends up as tsWindows8, whatever its own Style is; the
        // others repeat what Frame recorded.
        s.FRujStyle = look.Family == ffWindows8 ? tsWindows8 : RecordedStyle(look.Style);
        if (pager)
            CopyBackFromPager(s, *pager, look);
    }

    // Resolves a tone at the moment of the call, so any change to the application colours has to
    // be made before the tones are written to have an effect on them.
    static TColor ToneValue(const ToneColor& colour, const TAppColor& app)
    {
        switch (colour.From) {
        case ToneSource::AppButtonColor:
            return app.AppButtonColor();
        case ToneSource::AppSelectedColor:
            return app.SelectedColor();
        case ToneSource::AppHoverColor:
            return app.HoverColor();
        case ToneSource::Fixed:
            break;
        }
        return colour.Color;
    }

    static void WriteTone(TOfficeTones& tones, const ToneWrite& write, const TAppColor& app)
    {
        // The set and the tone are taken by reference, so the writes land in the caller's tones.
        // Parts left empty keep the base value, and a later entry for the same part wins over an
        // earlier one.
        TColorTones& set = write.Set == ToneSet::Buttons ? tones.Buttons : write.Set == ToneSet::Pager ? tones.Pager : tones.Tab;
        TColorTone& tone = write.Tone == ToneOf::Background   ? set.Background
                           : write.Tone == ToneOf::Foreground ? set.Foreground
                           : write.Tone == ToneOf::Selected   ? set.Selected
                                                              : set.Hover;
        if (write.Brush)
            tone.BrushColor = ToneValue(*write.Brush, app);
        if (write.Border)
            tone.BorderColor = ToneValue(*write.Border, app);
        if (write.Text)
            tone.TextColor = ToneValue(*write.Text, app);
    }

    // The look's tones over the light base set, with the application colours they go with, to the
    // pager. Office 2019 Gray and Black lend the pager application-button colours of their own and
    // put the given ones back afterwards; every other change to the application colours stays.
    static void HandTones(TAppColor& app, IToolBarStylerPager& pager, const FlatLook& look)
    {
        std::optional<TColor> buttonsForeground;
        if (look.Style == bsOffice2019White) {
            // White or no colour counts as not chosen, and a full set of blues is filled in. This
            // happens ahead of the tone loop because entries there may refer to the button,
            // selected or hover colour. With a colour already chosen, only the buttons' foreground
            // is derived, from the hover colour.
            if (app.AppButtonColor() == 0xFFFFFF || app.AppButtonColor() == clNone) {
                app.SetAppButtonColor(0xFFAC3C);
                app.SetAppButtonHoverColor(0xE29E00);
                app.SetHoverColor(0xF7E6CD);
                app.SetHoverBorderColor(0xE7BE7A);
                app.SetSelectedColor(0xE7BE7A);
                app.SetSelectedBorderColor(0xE7BE7A);
                buttonsForeground = 0xD1B9A5;
            } else {
                buttonsForeground = app.HoverColor();
            }
        }
        TColorTones base;
        CreateMetroTones(true, 0xFFFFFF, 0, base);
        // Each of the three sets starts as its own copy of the base, so an entry for one does not
        // show in the others. The tones also carry the address of the application colours, which
        // the lines below keep changing until the pager is called.
        TOfficeTones tones{base, base, base, &app};
        for (const ToneWrite& write : look.Tones)
            WriteTone(tones, write, app);
        // Applied after the table's entries so that it overrides them for brush and border; the
        // text colour of that tone is left as written.
        if (buttonsForeground)
            tones.Buttons.Foreground.BrushColor = tones.Buttons.Foreground.BorderColor = *buttonsForeground;
        std::optional<PagerAppButton> saved;
        if (look.AppButton) {
            // Saved and replaced only once the tones are made, so an entry that refers to the
            // application button colour sees the given colour, not the lent one.
            saved = PagerAppButton{app.AppButtonColor(), app.AppButtonHoverColor()};
            app.SetAppButtonColor(look.AppButton->Color);
            app.SetAppButtonHoverColor(look.AppButton->Hover);
        }
        if (look.Family == ffWindows8) {
            // These four values repeat the literals in WriteSquareGlow; change them together, or
            // the styler's buttons and the colours handed to the pager drift apart.
            app.SetHoverColor(0xF7EFE8);
            app.SetHoverBorderColor(0xF9CEA4);
            app.SetSelectedColor(0xF7E0C9);
            app.SetSelectedBorderColor(0xE4A262);
        } else {
            // Outside the Windows 8 family the borders merge with their fills: a hover colour of
            // 0xF7E6CD gives a hover border of 0xF7E6CD as well.
            app.SetHoverBorderColor(app.HoverColor());
            app.SetSelectedBorderColor(app.SelectedColor());
        }
        if (look.AppTextColor)
            app.SetTextColor(*look.AppTextColor);
        // Office 2016 looks share the Office 2013 group style; only Office 2019 and the Windows 8
        // family have one of their own.
        const TGroupStyle group = look.Family == ffWindows8    ? gsWindows8
                                  : look.Family == ffOffice2019 ? gsOffice2019
                                                                : gsOffice2013;
        // The lent colours go back also when the pager raises over them.
        const auto giveBack = [&] {
            if (saved) {
                app.SetAppButtonColor(saved->Color);
                app.SetAppButtonHoverColor(saved->Hover);
            }
        };
        try {
            pager.SetOfficeTones(tones, group);
        } catch (...) {
            giveBack();
            throw;
        }
        giveBack();
    }

    // The pager's derived appearances become the styler's, and the toolbar and caption fills take
    // the derived page colour.
    static void CopyBackFromPager(S& s, const IToolBarStylerPager& pager, const FlatLook& look)
    {
        const TOfficeToneAppearances* from = pager.OfficeToneAppearances();
        // With no derived appearances the styler keeps everything Flat wrote so far.
        if (!from)
            return;
        s.PageAppearance()->Assign(from->PageAppearance);
        s.TabAppearance()->Assign(from->TabAppearance);
        s.GroupAppearance()->Assign(from->GroupAppearance);
        s.CaptionAppearance()->Assign(from->CaptionAppearance);
        s.GlowButtonAppearance()->Assign(from->GlowButtonAppearance);
        s.PagerCaption()->Assign(from->PagerCaption);
        s.ContainerAppearance()->Assign(from->ContainerAppearance);
        // Read only after the page appearance was assigned above, since the fills, borders and
        // caption below all take this derived colour.
        const TColor page = s.PageAppearance()->Color();
        // Passing each fill its own direction and zero steps leaves both as they are, so only
        // colours change.
        for (TVistaGradientBackground* fill : {s.Color(), s.ColorHot()})
            WriteBackground(*fill, BackgroundLook{GradientLook{page, clNone, fill->Direction(), 0},
                                                  MirrorLook{page, clNone, page, clNone}});
        // bsOffice2013White keeps the border colours it already has instead of letting them merge
        // with the page.
        if (look.Style != bsOffice2013White) {
            s.SetBorderColor(page);
            s.SetBorderColorHot(page);
        }
        TCaptionAppearance& caption = *s.CaptionAppearance();
        // Follows the assignment of the caption appearance, whose fills and text colours it
        // replaces. The two text colours are black unless the row names others.
        caption.SetCaptionColor(page);
        caption.SetCaptionColorTo(clNone);
        caption.SetCaptionColorHot(page);
        caption.SetCaptionColorHotTo(page);
        caption.SetCaptionTextColor(look.ToneCaptionText);
        caption.SetCaptionTextColorHot(look.ToneCaptionTextHot);
    }

    // Both ends of each gradient get the same colour, which paints as a plain area whatever the
    // direction. Step counts of zero again mean unchanged.
    static void WriteFills(S& s, TColor fill, int dockSteps, int colorSteps)
    {
        WriteGradient(*s.DockColor(), GradientLook{fill, fill, gdHorizontal, dockSteps});
        WriteGradient(*s.Color(), GradientLook{fill, fill, gdVertical, colorSteps});
    }

    static void WriteHandle(S& s, TColor handle, TColor hot, TColor down)
    {
        s.SetRightHandleColor(handle);
        s.SetRightHandleColorTo(handle);
        s.SetRightHandleColorHot(hot);
        s.SetRightHandleColorHotTo(hot);
        s.SetRightHandleColorDown(down);
        s.SetRightHandleColorDownTo(down);
    }

    // Windows 8/10 and Office 2013: one flat colour per state, no mirror halves.
    static void WriteSquareGlow(S& s, const FlatLook& look)
    {
        G& glow = *s.GlowButtonAppearance();
        TAppColor& app = *s.AppColor();
        const bool windows8 = look.Family == ffWindows8;
        const TColor hot = windows8 ? 0xF7EFE8 : app.HoverColor();
        const TColor hotBorder = windows8 ? 0xF9CEA4 : app.HoverBorderColor();
        const TColor pressed = windows8 ? 0xF7E0C9 : app.SelectedColor();
        const TColor pressedBorder = windows8 ? 0xE4A262 : app.SelectedBorderColor();
        // The border takes the surface colour, so a button at rest shows no outline against the
        // toolbar.
        WriteGlowState(glow, kNormal, GlowStateLook{look.Surface, clNone, clNone, clNone, look.Surface});
        WriteGlowState(glow, kHot, GlowStateLook{hot, clNone, clNone, clNone, hotBorder});
        WriteGlowState(glow, kDown, GlowStateLook{pressed, clNone, clNone, clNone, pressedBorder});
        WriteGlowState(glow, kChecked, GlowStateLook{pressed, clNone, clNone, clNone, pressedBorder});
        if (windows8) {
            // Copied from the normal state, so it must follow the write of that state above.
            // Office 2013 looks leave the disabled colours alone.
            glow.SetColorDisabled(glow.Color());
            glow.SetColorDisabledTo(glow.ColorTo());
            glow.SetColorMirrorDisabled(glow.ColorMirror());
            glow.SetColorMirrorDisabledTo(glow.ColorMirrorTo());
            glow.SetBorderColorDisabled(glow.BorderColor());
        }
    }

    // Office 2016 and 2019: a base colour set and one colour per hot, down and checked state.
    static void WriteOfficeGlow(S& s, const FlatLook& look)
    {
        s.SetRoundEdges(false);
        if (look.Style == bsOffice2016Black || look.Style == bsOffice2019Black) {
            s.TabAppearance()->SetTextColorHot(0x0000FF);
            s.TabAppearance()->SetTextColorSelected(0x00FFFF);
        }
        G& glow = *s.GlowButtonAppearance();
        WriteGlowState(glow, kNormal, look.GlowBase);
        // The base set decides the shape of the other states. If its ColorTo is clNone, a hot
        // colour c becomes c, none, c, none; otherwise all four parts are c.
        const bool openEnds = look.GlowBase.ColorTo == clNone;
        auto state = [&](TColor colour, TColor border) {
            const TColor end = openEnds ? clNone : colour;
            return GlowStateLook{colour, end, colour, end, border};
        };
        // Office 2019 Gray and Black outline a checked button in the down colour; the other looks
        // use the checked colour itself, which leaves no visible edge.
        const bool downBorderChecked = look.Style == bsOffice2019Gray || look.Style == bsOffice2019Black;
        WriteGlowState(glow, kHot, state(look.GlowHot, look.GlowHot));
        WriteGlowState(glow, kDown, state(look.GlowDown, look.GlowDown));
        WriteGlowState(glow, kChecked, state(look.GlowChecked, downBorderChecked ? look.GlowDown : look.GlowChecked));
        // All four text colours are dereferenced unchecked, so each Office 2016 and 2019 row has
        // to give them.
        glow.SetTextColor(*look.GlowText);
        glow.SetTextColorChecked(*look.GlowTextChecked);
        glow.SetTextColorHot(*look.GlowTextHot);
        glow.SetTextColorDown(*look.GlowTextDown);
        if (look.Dark) {
            glow.SetSystemFont(false);
            s.CompactGlowButtonAppearance()->SetSystemFont(false);
            s.CompactGlowButtonAppearance()->SetTextColor(*look.GlowText);
        }
    }
};

// Writes the look only: the styler's Style field is not touched and no update bracket is opened
// here, so both are the caller's business.
void ApplyToolBarPreset(TRurToolBarOfficeStyler& styler, TToolBarStyle value)
{
    // Leaves before Frame, so choosing bsCustom resets nothing and the current values stand.
    if (value == bsCustom)
        return;
    ToolBarPresetWriter::Frame(styler, value);
    // Frame is given the real value and only the table search uses the substitute, because
    // bsOfficeXP has no row of its own.
    const TToolBarStyle caseOf = value == bsOfficeXP ? bsWindowsXP : value;
    for (const ClassicLook& look : ClassicLooks())
        if (look.Style == caseOf)
            return ToolBarPresetWriter::Classic(styler, look);
    for (const FlatLook& look : FlatLooks())
        if (look.Style == caseOf)
            return ToolBarPresetWriter::Flat(styler, look);
}

// A styler whose Style is a classic look or bsCustom matches no row, and the pager is then not
// called at all. Nothing is copied back from the pager, in contrast to Flat.
void HandFlatLookTones(const TRurToolBarOfficeStyler& styler, IToolBarStylerPager& pager)
{
    for (const FlatLook& look : FlatLooks())
        if (look.Style == styler.Style()) {
            // The look adjusts the application colours it hands over; the styler's own stay.
            TAppColor app;
            // The tones handed over point to this local copy, which lives only until the function
            // returns.
            app.Assign(styler.AppColor());
            ToolBarPresetWriter::HandTones(app, pager, look);
            return;
        }
}
