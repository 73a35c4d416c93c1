/*
 * Finds out which Office or Windows theme is in force and names it as a kit look, builds colour
 * tones, and answers questions about framework styles and DPI. DetectSystemStyle asks the registry
 * from the newest Office to the oldest, takes the first answer and otherwise falls back to the XP
 * colour scheme or the Windows version. A look is also the index into the Looks table, which gives
 * its Office theme and whether it is light. No state is kept here between calls, so a changed
 * theme is seen the next time a function is called.
 */
#include "RurStyleIF.h"

#include <algorithm>

#include "Forms.h"
#include "Math.h"
#include "PlatformFacts.h"
#include "Registry.h"
#include "SysUtils.h"
#include "SystemFunction.h"
#include "WideText.h"

namespace {

struct TLookRow {
    TOfficeTheme OfficeTheme;
    bool Light;
};

// By TRujStyle ordinal.
constexpr TLookRow Looks[] = {
    {ot2003Blue, true},   {ot2003Silver, true}, {ot2003Olive, true},  {ot2003Classic, true}, {ot2007Blue, true},
    {ot2007Black, true},  {otUnknown, true},    {otUnknown, true},    {ot2019Black, true},   {ot2007Silver, true},
    {otUnknown, true},    {otUnknown, true},    {otUnknown, true},    {ot2010Blue, true},    {ot2010Silver, true},
    {ot2010Black, true},  {otUnknown, true},    {ot2013White, true},  {ot2013Silver, true},  {ot2013Gray, true},
    {otUnknown, true},    {ot2016White, true},  {ot2016Gray, true},   {ot2016Black, false},  {ot2019White, true},
    {ot2019Gray, false},  {ot2019Black, false},
};
// This checks the number of rows, not their order: a look inserted in the enumeration needs its
// row at the same place, or all later looks take their neighbour's theme.
static_assert(std::size(Looks) == TavinEnumCount(static_cast<TRujStyle*>(nullptr)));

// Whose presence tells the installed Office version, oldest first.
constexpr const char16_t* OfficeGeneralKeys[] = {
    u"Software\\Microsoft\\Office\\11.0\\Common\\General", u"Software\\Microsoft\\Office\\12.0\\Common\\General",
    u"Software\\Microsoft\\Office\\14.0\\Common\\General", u"Software\\Microsoft\\Office\\15.0\\Common\\General",
    u"Software\\Microsoft\\Office\\16.0\\Common\\General",
};

// A registry value read as a whole number: a double word as it is, a string through its text;
// AMissing when the key or value is absent, 0 for text that is no whole number or another type.
int ReadWholeNumber(TRegistry& AReg, const String& AKey, const String& AName, int AMissing)
{
    // A missing key gives -1 whatever AMissing is. For "UI Theme" this keeps two cases apart: no
    // key is -1 and lets the search go on, while a key without the value is 0 and counts as an
    // answer.
    if (!AReg.OpenKeyReadOnly(AKey))
        return -1;
    int result = AMissing;
    switch (AReg.GetDataType(AName)) {
    case rdInteger:
        result = AReg.ReadInteger(AName);
        break;
    case rdString:
    case rdExpandString:
        // The text "4" gives 4; text that is no number gives 0.
        result = StrToIntDef(AReg.ReadString(AName), 0);
        break;
    case rdUnknown:
        // An unknown type may mean a missing value or one of a type without a name here. Only the
        // second becomes 0; the first keeps AMissing.
        if (AReg.ValueExists(AName))
            result = 0;
        break;
    default:
        result = 0;
        break;
    }
    // The same registry object goes on to the next key, so each reader closes the one it opened.
    AReg.CloseKey();
    return result;
}

int ReadOfficeUIThemeValue(TRegistry& AReg, const String& AKey) { return ReadWholeNumber(AReg, AKey, u"UI Theme", 0); }

int ReadAppsUseLightTheme(TRegistry& AReg, const String& AKey)
{
    return ReadWholeNumber(AReg, AKey, u"AppsUseLightTheme", -1);
}

// The "Theme" double word; -1 when it is missing, and also when it holds another type, which would
// otherwise let a registry error out of style detection and so out of loading a form.
int ReadOfficeThemeValue(TRegistry& AReg, const String& AKey)
{
    if (!AReg.OpenKeyReadOnly(AKey))
        return -1;
    const int result = AReg.GetDataType(u"Theme") == rdInteger ? AReg.ReadInteger(u"Theme") : -1;
    AReg.CloseKey();
    return result;
}

// Only a stored 0 selects the dark look. The value 1, a missing value and a missing key (both -1)
// all give tsWindows10.
TRujStyle DetectWindows10Style(TRegistry& AReg)
{
    return ReadAppsUseLightTheme(AReg, u"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize") == 0
               ? tsOffice2019Black
               : tsWindows10;
}

// Office 2007 and 2010 number their themes 1..3; -1 means no key, any other value a custom theme.
bool MapOfficeTheme(int AValue, const TRujStyle (&AStyles)[3], TRujStyle& AResult)
{
    if (AValue == -1)
        return false;
    // A value of 2 takes AStyles[1]. Values such as 0 or 4 give tsCustom and still return true,
    // which ends the search; AResult is left unset only when false is returned.
    AResult = AValue >= 1 && AValue <= 3 ? AStyles[AValue - 1] : tsCustom;
    return true;
}

TRujStyle SystemStyle(bool AOfficeFallback, TRegistry& AReg)
{
    if (AOfficeFallback) {
        // Ordered by the result of GetXPColorScheme, where 0 means that no known scheme is active
        // and gives the classic look.
        constexpr TRujStyle schemes[] = {tsOffice2003Classic, tsOffice2003Blue, tsOffice2003Olive, tsOffice2003Silver};
        const int scheme = GetXPColorScheme();
        return scheme >= 0 && scheme <= 3 ? schemes[scheme] : tsCustom;
    }
    switch (GetWindowsVersionClass()) {
    case 2:
        return tsWindows8;
    case 3:
        return DetectWindows10Style(AReg);
    // Class 1 and class 0 both end here, so systems older than Windows 7 get its look too.
    default:
        return tsWindows7;
    }
}

int ScreenLogPixels(int AIndex)
{
    HDC dc = GetDC(nullptr);
    const int result = GetDeviceCaps(dc, AIndex);
    ReleaseDC(nullptr, dc);
    return result;
}

// Fills only what the style offers, and never with clNone.
void TakeElementColors(const TCustomStyleServices& AStyle, TThemedGrid AElement, TColorTone& ATone)
{
    const TThemedElementDetails details = TCustomStyleServices::GetElementDetails(AElement);
    TColor color;
    if (AStyle.GetElementColor(details, ecFillColor, color) && color != clNone)
        ATone.BrushColor = color;
    if (AStyle.GetElementColor(details, ecBorderColor, color) && color != clNone)
        ATone.BorderColor = color;
    if (AStyle.GetElementColor(details, ecTextColor, color) && color != clNone)
        ATone.TextColor = color;
}

} // namespace

// Compares names from the object's own class up through its ancestors, so a descendant matches as
// well. A null object matches nothing.
bool IsOfClassNamed(const TObject* object, const char16_t* className)
{
    if (!object)
        return false;
    for (TClass c = object->ClassType(); c; c = c->ClassParent())
        if (c->ClassName() == className)
            return true;
    return false;
}

bool IsComCtl6()
{
    const Cardinal versionMS = GetFileVersion(u"COMCTL32.DLL");
    // The major version is in the upper 16 bits: 0x00060000 gives 6 and passes, 0x00050052 gives 5
    // and does not.
    return ((versionMS >> 16) & 0xFF) > 5;
}

bool IsVistaOrLater()
{
    HMODULE kernel = GetModuleHandleW(L"kernel32");
    // Tests for a function that kernel32 exports from Vista on, so no reported version number is
    // involved.
    return kernel && GetProcAddress(kernel, "GetLocaleInfoEx");
}

bool IsWinXPOrLater()
{
    const TWindowsVersion v = PlatformWindowsVersion();
    // Version 5.0 is Windows 2000 and fails; 5.1 and everything later pass.
    return v.Major > 5 || (v.Major == 5 && v.Minor != 0);
}

int GetInstalledOfficeVersion()
{
    TRegistry reg(KEY_READ);
    int result = 0;
    // The loop does not stop at the first key found, so the newest one wins: with 12.0 and 16.0
    // both present the result is 4.
    for (int i = 0; i < int(std::size(OfficeGeneralKeys)); ++i)
        if (reg.KeyExists(OfficeGeneralKeys[i]))
            result = i;
    return result;
}

int GetXPColorScheme()
{
    if (!IsWinXPOrLater())
        return 0;
    HMODULE uxtheme = LoadSystemLibrary(L"uxtheme.dll");
    if (!uxtheme)
        return 0;
    using TGetCurrentThemeName = HRESULT(WINAPI*)(LPWSTR, int, LPWSTR, int, LPWSTR, int);
    auto getName = reinterpret_cast<TGetCurrentThemeName>(
        reinterpret_cast<void*>(GetProcAddress(uxtheme, "GetCurrentThemeName")));
    int result = 0;
    if (getName && PlatformThemesActive() && IsComCtl6()) {
        // The buffers start zeroed and one character more is allotted than the call is told of, so
        // the last one remains a terminator.
        wchar_t fileName[256] = {}, colorName[256] = {}, sizeName[256] = {};
        if (SUCCEEDED(getName(fileName, 255, colorName, 255, sizeName, 255))) {
            const String color = FromWidePtr(colorName);
            if (color.find(u"NormalColor") != String::npos)
                result = 1;
            else if (color.find(u"HomeStead") != String::npos)
                result = 2;
            else if (color.find(u"Metallic") != String::npos)
                result = 3;
        }
    }
    // The function pointer came from this library, so the library is freed only after the last
    // call through it.
    FreeLibrary(uxtheme);
    return result;
}

int GetWindowsVersionClass()
{
    // The version the system really is, also where a program without a manifest entry is told 6.2.
    const TWindowsVersion v = PlatformWindowsVersion();
    if (v.Major == 6 && v.Minor == 1)
        return 1;
    if (v.Major == 6 && (v.Minor == 2 || v.Minor == 3))
        return 2;
    if ((v.Major == 6 && v.Minor == 4) || v.Major >= 10)
        return 3;
    return 0;
}

// Each step either returns a look or passes on to an older Office, so the order of the steps
// decides which version wins when several are installed.
TRujStyle DetectSystemStyle(bool AOfficeFallback)
{
    TRegistry reg(KEY_READ);
    int u = ReadOfficeUIThemeValue(reg, u"Software\\Microsoft\\Office\\16.0\\Common");
    // Once the key exists the search ends here: 3 is gray, 4 is black, and every other value is
    // white, including the 0 of a key without the value.
    if (u != -1)
        return u == 3 ? tsOffice2019Gray : u == 4 ? tsOffice2019Black : tsOffice2019White;
    u = ReadOfficeUIThemeValue(reg, u"Software\\Microsoft\\Office\\15.0\\Common");
    if (u != -1) {
        constexpr TRujStyle office2013[] = {tsOffice2013White, tsOffice2013LightGray, tsOffice2013Gray};
        return u >= 0 && u <= 2 ? office2013[u] : tsCustom;
    }
    TRujStyle result;
    if (MapOfficeTheme(ReadOfficeThemeValue(reg, u"Software\\Microsoft\\Office\\14.0\\Common"),
                       {tsOffice2010Blue, tsOffice2010Silver, tsOffice2010Black}, result))
        return result;
    if (MapOfficeTheme(ReadOfficeThemeValue(reg, u"Software\\Microsoft\\Office\\12.0\\Common"),
                       {tsOffice2007Luna, tsOffice2007Silver, tsOffice2007Obsidian}, result))
        return result;
    return SystemStyle(AOfficeFallback, reg);
}

// The look indexes the table without a range check, so it must be a declared enumerator; the
// assertion above sees to it that each has a row.
TOfficeTheme GetOfficeThemeOf(TRujStyle AStyle) { return Looks[AStyle].OfficeTheme; }

TOfficeTheme GetOfficeTheme() { return GetOfficeThemeOf(DetectSystemStyle(true)); }

bool IsLightStyle(TRujStyle AStyle) { return Looks[AStyle].Light; }

void CreateMetroTones(bool ALight, TColor AColor, TColor /*ATextColor*/, TColorTones& ATones)
{
    ATones.Background = ALight ? TColorTone{0xFFFFFF, AColor, 0x000000} : TColorTone{0x000000, AColor, 0xFFFFFF};
    ATones.Foreground = {0xC0C0C0, 0xC0C0C0, 0x000000};
    ATones.Selected = {AColor, AColor, 0xFFFFFF};
    const TColor hover = Darker(AColor, 20);
    ATones.Hover = {hover, hover, 0xFFFFFF};
    ATones.Disabled = {0xC0C0C0, 0x808080, 0x808080};
}

// The system colours are stored as symbols and not as RGB values, so these tones follow the user's
// colour scheme.
void CreateDefaultTones(TColorTones& ATones)
{
    ATones.Background = {clWindow, clHighlight, clWindowText};
    ATones.Foreground = {0xC0C0C0, 0xC0C0C0, 0x000000};
    ATones.Selected = {clHighlight, clHighlight, clHighlightText};
    ATones.Hover = {0x808080, 0x808080, 0xFFFFFF};
    ATones.Disabled = {clWindow, 0xC0C0C0, 0xC0C0C0};
}

void ClearColorTones(TColorTones& ATones) { ATones = TColorTones{}; }

// Looks at Background alone: tones with all three of its colours at clNone count as empty even if
// the others are set.
bool IsEmptyColorTones(const TColorTones& ATones) { return ATones.Background == TColorTone{}; }

TColor Darker(TColor AColor, int APercent)
{
    // A system colour such as clHighlight holds no channels of its own and must be resolved to RGB
    // before it is split.
    const TColor rgb = ColorToRGB(AColor);
    auto scale = [&](int channel) {
        // A channel of 200 darkened by 20 percent becomes 160. The clamp matters outside 0 to 100:
        // -50 percent would give 300 and is held at 255.
        return int(std::clamp<Int64>(Round(channel * (100.0 - APercent) / 100.0), 0, 255));
    };
    return TColor(RGB(scale(GetRValue(rgb)), scale(GetGValue(rgb)), scale(GetBValue(rgb))));
}

bool IsVclStyled(const TCustomStyleServices* AStyleServices, bool ADesigning)
{
    if (!AStyleServices)
        return false;
    const String name = AStyleServices->Name();
    // In the designer the style's Enabled state is not asked; the name alone decides.
    if (ADesigning)
        return name != u"Windows10" && name != u"Mountain_Mist";
    return AStyleServices->Enabled() && name != u"Windows";
}

void GetVclStyleTones(TColorTones& ATones, const TCustomStyleServices* AStyleServices)
{
    // Cleared before the checks, so a caller can tell by clNone that no style supplied a
    // background. The other colours keep what the caller passed in when the function returns
    // early.
    ATones.Background.BrushColor = clNone;
    if (!AStyleServices || !AStyleServices->Enabled() || AStyleServices->Name() == u"Windows"
        || AStyleServices->Name() == u"Windows10")
        return;
    const TCustomStyleServices& style = *AStyleServices;
    TakeElementColors(style, tgCellNormal, ATones.Foreground);
    TakeElementColors(style, tgFixedCellNormal, ATones.Background);
    // Text in the colour of its own fill could not be read, so it takes the inverse: 0x202020
    // gives 0xDFDFDF.
    if (ATones.Background.BrushColor == ATones.Background.TextColor)
        ATones.Background.TextColor = ATones.Background.BrushColor ^ 0xFFFFFF;
    // The button colours are set first as a base, and the grid's selected cell then replaces those
    // it defines. In the other order the buttons would overwrite the cell's colours.
    ATones.Selected = {style.GetStyleColor(scButtonPressed), style.GetStyleColor(scButtonPressed),
                       style.GetStyleFontColor(sfButtonTextPressed)};
    TakeElementColors(style, tgCellSelected, ATones.Selected);
    ATones.Hover.BrushColor = style.GetStyleColor(scButtonHot);
    ATones.Hover.TextColor = style.GetStyleFontColor(sfButtonTextHot);
    ATones.Hover.BorderColor = ATones.Hover.BrushColor;
    ATones.Disabled.BrushColor = style.GetStyleColor(scButtonDisabled);
    ATones.Disabled.TextColor = style.GetStyleFontColor(sfButtonTextDisabled);
    ATones.Disabled.BorderColor = ATones.Disabled.BrushColor;
}

String GetDefaultFontName() { return IsVistaOrLater() ? u"Segoe UI" : u"Tahoma"; }

int GetTextHeightAtDPI(int APixelsPerInch, int APointSize)
{
    HDC dc = GetDC(nullptr);
    int result;
    {
        TCanvas canvas;
        canvas.SetHandle(dc);
        // The resolution is set before the size because a point size becomes pixels through it.
        canvas.Font()->SetPixelsPerInch(APixelsPerInch);
        canvas.Font()->SetSize(APointSize);
        result = canvas.TextHeight(u"0");
        // The DC is only lent to the canvas; it is taken away again before the canvas is destroyed
        // and the DC released.
        canvas.SetHandle(nullptr);
    }
    ReleaseDC(nullptr, dc);
    return result;
}

// The scale is the ratio of real text heights and not of the DPI values: if "0" is 30 pixels high
// at the device's resolution and 15 at 96, it is 2. Font rounding can therefore make it differ
// from what GetControlDPIScale returns.
float GetDCDPIScale(HDC ADC, bool AScaled)
{
    if (!AScaled)
        return 1;
    HDC dc = ADC ? ADC : GetDC(nullptr);
    const int ppi = GetDeviceCaps(dc, LOGPIXELSX);
    // Only a DC taken here is released; one passed in stays the caller's.
    if (!ADC)
        ReleaseDC(nullptr, dc);
    if (ppi == 96)
        return 1;
    const float result = float(GetTextHeightAtDPI(ppi, 9)) / float(GetTextHeightAtDPI(96, 9));
    // A measured height of 0 makes the ratio 0 or not a number; both fail the comparison and give
    // 1.
    return result > 0 ? result : 1;
}

float GetCanvasDPIScale(TCanvas* ACanvas, TCustomForm* AForm)
{
    HDC dc = ACanvas && ACanvas->HandleAllocated() ? ACanvas->Handle() : nullptr;
    bool scaled = true;
    if (AForm) {
        auto* form = dynamic_cast<TForm*>(AForm);
        // A form that is no TForm counts as unscaled and gives 1, while no form at all leaves
        // scaling on.
        scaled = form && form->Scaled();
    }
    return GetDCDPIScale(dc, scaled);
}

int FormMonitorDpi(const TCustomForm& AForm)
{
    const TMonitor* monitor = AForm.Monitor();
    return monitor ? monitor->PixelsPerInch() : PlatformScreenDpi();
}

// Asks the nearest source first: the monitor of the control's form, then the canvas, then the
// screen. A form that does not scale gives 1 whatever its monitor; at 144 DPI a scaled one gives
// 1.5.
float GetControlDPIScale(TControl* AControl, TCanvas* ACanvas)
{
    float result;
    auto* form = AControl ? dynamic_cast<TForm*>(AControl->GetParentForm()) : nullptr;
    if (form) {
        if (!form->Scaled())
            return 1;
        result = float(FormMonitorDpi(*form)) / 96.0f;
    } else if (ACanvas && ACanvas->HandleAllocated())
        result = float(GetDeviceCaps(ACanvas->Handle(), LOGPIXELSY)) / 96.0f;
    else
        result = float(ScreenLogPixels(LOGPIXELSX)) / 96.0f;
    // A DPI reading of 0 becomes 1, since callers multiply sizes by the result and would otherwise
    // lose them.
    return result == 0 ? 1 : result;
}
