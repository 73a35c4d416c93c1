// The Office toolbar styler: following the Office theme, the shared styles and tones, the
// application-button colours, and the theme text file around the base's property lines.
#include "RurToolBarStylers.h"

#include <cmath>

#include "RurMenus_Styler.h"
#include "RurToolBarStylers_Presets.h"
#include "SysUtils.h"

namespace RurToolBarStylers {

TAVIN_PUBLISHED(TNotifierWindow)
{
    TAVIN_PROPERTY(TNotifyEvent, OnThemeChange);
}

TNotifierWindow::TNotifierWindow(TComponent* AOwner) : TWinControl(AOwner) {}

// A theme message reaches the hooked handlers before the base class processes it. Other messages
// go straight to the base, which needs this window alive and so must stay behind the early return.
void TNotifierWindow::WndProc(TMessage& Message)
{
    const bool themeChanged = Message.Msg == WM_THEMECHANGED || Message.Msg == WM_OFFICETHEMECHANGED;
    // A handler may free the styler, and with it this window.
    if (themeChanged && !FThemeHooks.Notify(this))
        return;
    TWinControl::WndProc(Message);
}

} // namespace RurToolBarStylers

using namespace RurToolBarStylers;

namespace {

// The theme look-up for ThemeChanged. Each theme stands here once, so that loop applies at most
// one preset although it doesn't stop at a match.
constexpr std::pair<TOfficeTheme, TToolBarStyle> kThemePresets[] = {
    {ot2003Blue, bsOffice2003Blue},      {ot2003Silver, bsOffice2003Silver},   {ot2003Olive, bsOffice2003Olive},
    {ot2003Classic, bsOffice2003Classic}, {ot2007Blue, bsOffice2007Luna},       {ot2007Silver, bsOffice2007Silver},
    {ot2007Black, bsOffice2007Obsidian}, {ot2010Blue, bsOffice2010Blue},       {ot2010Silver, bsOffice2010Silver},
    {ot2010Black, bsOffice2010Black},    {ot2013White, bsOffice2013White},     {ot2013Silver, bsOffice2013LightGray},
    {ot2013Gray, bsOffice2013Gray},      {ot2016White, bsOffice2016White},     {ot2016Gray, bsOffice2016Gray},
    {ot2016Black, bsOffice2016Black},    {ot2019White, bsOffice2019White},     {ot2019Gray, bsOffice2019Gray},
    {ot2019Black, bsOffice2019Black},
};

// The preset each shared style stands for; tsCustom none.
bool PresetOfStyle(TRujStyle style, TToolBarStyle& preset)
{
    // On false the output is left untouched, so a caller may read it only after true. The mapping
    // is plain arithmetic on enumerator order: a style added to one enumeration needs its
    // counterpart at the matching place in the other.
    if (style == tsCustom)
        return false;
    // The two enumerations run alike but for bsOfficeXP, which has no shared style of its own.
    preset = static_cast<TToolBarStyle>(style < tsWindowsVista ? style : style + 1);
    return true;
}

// Either state holds back theme following. A styler still loading catches up in Loaded, which
// calls ThemeChanged itself.
bool IsDesigningOrLoading(const TComponent& c)
{
    return c.ComponentState().Contains(csDesigning) || c.ComponentState().Contains(csLoading);
}

} // namespace

// Style is read first wherever a form has it: the preset it names is applied before the form's own
// values override it. The defaults are the constructor's values.
TAVIN_PUBLISHED(TRurToolBarOfficeStyler)
{
    TAVIN_PROPERTY(TToolBarStyle, Style).Default(bsOffice2003Blue).ReadFirst();
    TAVIN_PROPERTY(bool, AutoThemeAdapt).Default(false);
    TAVIN_PROPERTY(TAppColor*, AppColor);
    TAVIN_PROPERTY(TCustomRurMenuStyler*, RurMenuStyler);
    TAVIN_PROPERTY(TBitmap*, BackGround);
    TAVIN_PROPERTY(bool, BackGroundTransparent).Default(true);
    TAVIN_PROPERTY(TBackGroundDisplay, BackGroundDisplay).Default(bdTile);
    TAVIN_PROPERTY(TColor, BorderColor);
    TAVIN_PROPERTY(TColor, BorderColorHot).Default(clNone);
    TAVIN_PROPERTY(TButtonAppearance*, ButtonAppearance);
    TAVIN_PROPERTY(TCaptionAppearance*, CaptionAppearance);
    TAVIN_PROPERTY(TFont*, CaptionFont);
    TAVIN_PROPERTY(TContainerAppearance*, ContainerAppearance);
    TAVIN_PROPERTY(TVistaGradientBackground*, Color);
    TAVIN_PROPERTY(TVistaGradientBackground*, ColorHot);
    TAVIN_PROPERTY(TGlowButtonAppearance*, CompactGlowButtonAppearance);
    TAVIN_PROPERTY(TGradientBackground*, DockColor);
    TAVIN_PROPERTY(TDragGripStyle, DragGripStyle).Default(dsDots);
    TAVIN_PROPERTY(TBitmap*, DragGripImage);
    TAVIN_PROPERTY(TColor, FloatingWindowBorderColor);
    TAVIN_PROPERTY(int, FloatingWindowBorderWidth).Default(2);
    TAVIN_PROPERTY(TFont*, Font);
    TAVIN_PROPERTY(TGlowButtonAppearance*, GlowButtonAppearance);
    TAVIN_PROPERTY(TGroupAppearance*, GroupAppearance);
    TAVIN_PROPERTY(TVistaPageBackground*, PageAppearance);
    TAVIN_PROPERTY(TVistaTextBackground*, PagerCaption);
    TAVIN_PROPERTY(TQATAppearance*, QATAppearance);
    TAVIN_PROPERTY(TBitmap*, RightHandleImage);
    TAVIN_PROPERTY(TColor, RightHandleColor).Default(0x9E9E9E);
    TAVIN_PROPERTY(TColor, RightHandleColorTo).Default(0);
    TAVIN_PROPERTY(TColor, RightHandleColorHot);
    TAVIN_PROPERTY(TColor, RightHandleColorHotTo);
    TAVIN_PROPERTY(TColor, RightHandleColorDown);
    TAVIN_PROPERTY(TColor, RightHandleColorDownTo);
    TAVIN_PROPERTY(TTabAppearance*, TabAppearance);
    TAVIN_PROPERTY(bool, SystemFont).Default(true);
}

void InitializeRurToolBarStylersUnit() { RegisterClass(TRurToolBarOfficeStyler::StaticClass()); }

TRurToolBarOfficeStyler::TRurToolBarOfficeStyler(TComponent* AOwner) : TCustomRurToolBarStyler(AOwner)
{
    // Owned by the styler, so the window still exists while the destructor's body unregisters it.
    FNotifierWnd = new TNotifierWindow(this);
    // The nearest windowed owner becomes the parent, however many plain components lie between it
    // and the styler.
    for (TComponent* owner = AOwner; owner; owner = owner->Owner())
        if (auto* parent = dynamic_cast<TWinControl*>(owner)) {
            FNotifierWnd->SetParent(parent);
            break;
        }
    // Without a windowed owner the window is message-only, so asking for its handle cannot fail.
    if (!FNotifierWnd->Parent())
        FNotifierWnd->SetParentWindow(HWND_MESSAGE);
    FNotifierWnd->SetOwnerOnThemeChange(MakeHandler<&TRurToolBarOfficeStyler::ThemeChanged>(this));
    TComponent* owner = Owner();
    // True just for a styler newly created in the designer. While its owner is being read, the
    // style comes from the form and must not be replaced by the form styler's.
    FDesignTime = ComponentState().Contains(csDesigning) &&
                  !(owner && (owner->ComponentState().Contains(csReading) || owner->ComponentState().Contains(csLoading)));
    if (FDesignTime)
        SetComponentStyle(GetFormStylerStyle(AOwner, tsOffice2019White));
}

TRurToolBarOfficeStyler::~TRurToolBarOfficeStyler()
{
    // The theme notifier must not send to the window of a styler that is gone.
    ListenToOfficeTheme(false);
}

void TRurToolBarOfficeStyler::SetStyle(TToolBarStyle Value)
{
    // A preset chosen once the form is read is the styler's word from then on.
    if (!ComponentState().Contains(csLoading))
        FFormValues.clear();
    ChangeAtOnce([&] { ApplyPreset(Value); });
}

// Remembers which properties the form sets, so that ReapplyPreset can put their values back after
// applying the preset again.
void TRurToolBarOfficeStyler::ReadState(TReader& reader)
{
    // The names must be collected before the base reads the properties. They are appended, so
    // several reads of one styler add up.
    for (String& name : reader.PropertyNamesAhead())
        FFormValues.push_back(std::move(name));
    TCustomRurToolBarStyler::ReadState(reader);
}

void TRurToolBarOfficeStyler::ReapplyPreset()
{
    // Only the link the pagers take from the style, as when the styler is linked in code.
    if (!FPresetApplied) {
        SetNewComponentStyle(RujStyle());
        return;
    }
    // The values are captured here, before ApplyPreset overwrites them, and restored within the
    // same change, so that the form's own settings win over the preset's.
    const TPropertyValues formValues(*this, FFormValues);
    ChangeAtOnce([&] {
        ApplyPreset(FToolBarStyle);
        formValues.Restore();
    });
}

void TRurToolBarOfficeStyler::ApplyPreset(TToolBarStyle Value)
{
    FToolBarStyle = Value;
    // From here on ReapplyPreset applies the whole preset again rather than only handing on the
    // component style.
    FPresetApplied = true;
    ApplyToolBarPreset(*this, Value);
}

void TRurToolBarOfficeStyler::HandToneLookTo(IToolBarStylerPager& pager) const { HandFlatLookTones(*this, pager); }

// Applies the preset of the current Office theme, when adapting is on and the theme differs from
// the one handled last. Repeated messages for an unchanged theme therefore leave a style chosen
// meanwhile alone.
void TRurToolBarOfficeStyler::ThemeChanged(TObject*)
{
    if (!AutoThemeAdapt() || IsDesigningOrLoading(*this))
        return;
    const TOfficeTheme theme = GetOfficeTheme();
    if (theme == FOldOfficeTheme)
        return;
    // Stays in force when the table has no entry for the theme: the style then reads as custom,
    // while the colours of the former preset remain.
    FToolBarStyle = bsCustom;
    for (auto [officeTheme, preset] : kThemePresets)
        if (officeTheme == theme)
            SetStyle(preset);
    FOldOfficeTheme = theme;
}

void TRurToolBarOfficeStyler::SetAutoThemeAdapt(bool Value)
{
    if (Value == AutoThemeAdapt())
        return;
    // Stored before ThemeChanged is called, since that method returns at once while AutoThemeAdapt
    // is still false.
    TCustomRurToolBarStyler::SetAutoThemeAdapt(Value);
    if (Value) {
        // Forgetting the last theme makes ThemeChanged apply the current one even if it was
        // handled before adapting was switched off.
        FOldOfficeTheme = otUnknown;
        ThemeChanged(this);
    }
    if (IsDesigningOrLoading(*this) || !FNotifierWnd->HandleAllocated())
        return;
    ListenToOfficeTheme(Value);
}

// FListening keeps registering and unregistering paired, so calling this twice with the same value
// does nothing the second time.
void TRurToolBarOfficeStyler::ListenToOfficeTheme(bool listen)
{
    if (listen == FListening)
        return;
    // Registering may create the window through Handle. Unregistering asks HandleAllocated first,
    // so that no window is made merely to be taken off the list, notably during destruction.
    if (listen)
        GetThemeNotifier(FNotifierWnd)->RegisterWindow(FNotifierWnd->Handle());
    else if (FNotifierWnd->HandleAllocated())
        GetThemeNotifier(FNotifierWnd)->UnRegisterWindow(FNotifierWnd->Handle());
    FListening = listen;
}

void TRurToolBarOfficeStyler::Loaded()
{
    TCustomRurToolBarStyler::Loaded();
    if (!ComponentState().Contains(csDesigning)) {
        ThemeChanged(this);
        if (AutoThemeAdapt())
            ListenToOfficeTheme(true);
    }
    // Tested after ThemeChanged, which may have changed the style. The range relies on the
    // enumeration's order: a style declared between these two is reapplied as well.
    if (FToolBarStyle >= bsWindows8 && FToolBarStyle <= bsOffice2013Gray)
        ReapplyPreset();
}

// Scales each channel by Percent of its own value and clamps it to a byte. With 15, a channel of
// 200 becomes 230, and 240 gives 276, cut to 255. A zero channel stays zero, so black cannot be
// lightened this way.
TColor AdjustColorPercent(TColor Color, int Percent)
{
    const TColor rgb = ColorToRGB(Color);
    TColor result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int channel = (rgb >> shift) & 0xFF;
        const double value = std::nearbyint(channel + static_cast<double>(channel * Percent) / 100.0);
        result |= static_cast<int>(std::clamp(value, 0.0, 255.0)) << shift;
    }
    return result;
}

// clNone keeps the application-button colours and changes the style alone; tsCustom has no preset,
// so only the colours change.
void TRurToolBarOfficeStyler::SetComponentStyleAndAppColor(TRujStyle AStyle, TColor AAppColor)
{
    if (AAppColor != clNone) {
        TAppColor& app = *AppColor();
        app.SetAppButtonColor(AAppColor);
        const TColor rgb = ColorToRGB(AAppColor);
        // TColor keeps red in its low byte. The weights add up to 1, so the result lies between 0
        // and 255. For 0x00C07000 (red 0, green 112, blue 192) it is about 87.6, which counts as
        // dark; adding 30 percent then gives a hover colour of 0x00FA9200.
        const double luminance =
            0.299 * (rgb & 0xFF) + 0.587 * ((rgb >> 8) & 0xFF) + 0.114 * ((rgb >> 16) & 0xFF);
        const bool dark = luminance <= 186;
        if (AStyle == tsOffice2019White) {
            app.SetAppButtonHoverColor(AdjustColorPercent(AAppColor, dark ? -15 : 15));
            app.SetSelectedColor(app.AppButtonHoverColor());
            app.SetHoverColor(AdjustColorPercent(AAppColor, dark ? 30 : -30));
        } else {
            app.SetAppButtonHoverColor(AdjustColorPercent(AAppColor, dark ? 30 : -30));
        }
    }
    TToolBarStyle preset;
    if (PresetOfStyle(AStyle, preset))
        SetStyle(preset);
}

void TRurToolBarOfficeStyler::SetColorTones(const TColorTones& ATones)
{
    // Of the tones only the foreground's brush colour is used, as the application-button colour;
    // the rest of the look comes from the Office 2016 White preset.
    SetComponentStyleAndAppColor(tsOffice2016White, ATones.Foreground.BrushColor);
}

// ---- The theme file ----

String ThemeFileStyleName(TToolBarStyle style)
{
    // Each style writes its own name (bsWhidbeyStyle its short one) so that a round trip keeps it.
    return style == bsWhidbeyStyle ? String(u"bsWhidbey") : EnumInfoOf<TToolBarStyle>().Name(style);
}

// Compares with the names SaveToFile writes, ignoring letter case. Without a match it returns
// false and leaves the output as it was.
bool ThemeFileStyleOf(const String& name, TToolBarStyle& style)
{
    for (int s = 0; s < TavinEnumCount(static_cast<TToolBarStyle*>(nullptr)); ++s) {
        const auto candidate = static_cast<TToolBarStyle>(s);
        if (SameText(name, ThemeFileStyleName(candidate))) {
            style = candidate;
            return true;
        }
    }
    return false;
}

void TRurToolBarOfficeStyler::SaveToFile(const String& FileName) const
{
    TStringList file;
    file.Add(ThemeFileStyleName(FToolBarStyle));
    for (const String& line : SaveThemeLines())
        file.Add(line);
    // ANSI unless a value (a font name) does not survive it.
    const TEncoding& ansi = TEncoding::ANSI();
    // Converts the text to ANSI and back: any character lost on the way makes the two differ, and
    // the file is then written as UTF-8 with a byte order mark.
    const bool ansiHoldsIt = ansi.GetString(ansi.GetBytes(file.Text())) == file.Text();
    file.SetWriteBOM(!ansiHoldsIt);
    try {
        file.SaveToFile(FileName, ansiHoldsIt ? &ansi : &TEncoding::UTF8());
    } catch (const std::exception&) {
        throw Exception(u"Cannot Create " + FileName);
    }
}

// Reads what SaveToFile writes: the style's name on the first line, property lines after it. An
// unknown name is skipped and the property lines still apply; an empty file names no style and
// gives no lines.
void TRurToolBarOfficeStyler::LoadFromFile(const String& FileName)
{
    TStringList file;
    try {
        file.LoadFromFile(FileName);
    } catch (const std::exception&) {
        throw Exception(u"Cannot open file " + FileName);
    }
    std::vector<String> lines;
    for (int i = 1; i < file.Count(); ++i)
        lines.push_back(file.Strings(i));
    TToolBarStyle preset = bsCustom;
    const bool named = file.Count() > 0 && ThemeFileStyleOf(file.Strings(0), preset);
    // Runs before anything is changed, so an exception from the check leaves the styler as it was.
    CheckThemeLines(lines);
    // The preset goes first because it would overwrite the file's own values. SetStyle opens a
    // ChangeAtOnce of its own inside this one, so these calls have to nest.
    ChangeAtOnce([&] {
        if (named)
            SetStyle(preset);
        ApplyThemeLines(lines);
    });
}
