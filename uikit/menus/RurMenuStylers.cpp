// The Office menu styler: applying a preset, following the XP colour scheme, the shared style.
#include "RurMenuStylers.h"

#include "PlatformFacts.h"
#include "RurMenuStylers_Presets.h"
#include "RurMenus_Components.h"
#include "SystemFunction.h"

namespace RurMenuStylers {

TAVIN_PUBLISHED(TNotifierWindow)
{
    TAVIN_PROPERTY(TNotifyEvent, OnThemeChange);
}

TNotifierWindow::TNotifierWindow(TComponent* AOwner) : TWinControl(AOwner)
{
    // The window exists to receive messages, not to be seen.
    SetVisible(false);
}

// Runs the change hooks before the inherited handling. When Notify returns false the method must
// leave at once, since the call to the base class would touch a destroyed object.
void TNotifierWindow::WndProc(TMessage& Message)
{
    // A handler may free the styler, and with it this window.
    if (Message.Msg == WM_THEMECHANGED && !FThemeHooks.Notify(this))
        return;
    TWinControl::WndProc(Message);
}

namespace {

// Each value through the property's write accessor, unless the preset leaves it alone.
template <class TTarget, class TOwner>
void Put(TTarget* target, void (TOwner::*setter)(TColor), TColor value)
{
    // NotWritten skips the setter, so the target keeps its value. clNone is different: it is an
    // ordinary value here and does get written.
    if (value != NotWritten)
        (target->*setter)(value);
}

template <class TTarget, class TOwner>
void PutFlag(TTarget* target, void (TOwner::*setter)(bool), int value)
{
    // The flag has three states in an int: NoFlag leaves the property alone, 0 writes false and
    // other values write true.
    if (value != NoFlag)
        (target->*setter)(value != 0);
}

// Copies one preset into the styler's appearance objects. Going through the setters lets each
// object react to the change as it would to a write by the program.
void ApplyPreset(TCustomRurMenuStyler* styler, const TMenuPreset& p)
{
    TBackground* background = styler->Background();
    Put(background, &TBackground::SetColor, p.Background);
    Put(background, &TBackground::SetColorTo, p.BackgroundTo);
    Put(styler, &TCustomRurMenuStyler::SetMenuBorderColor, p.MenuBorder);
    Put(styler->Font(), &TFont::SetColor, p.FontColor);

    TRootItem* root = styler->RootItem();
    Put(root, &TRootItem::SetColor, p.Root);
    Put(root, &TRootItem::SetColorTo, p.RootTo);
    Put(root, &TRootItem::SetSelectedColor, p.Selected);
    Put(root, &TRootItem::SetSelectedColorTo, p.SelectedTo);
    Put(root, &TRootItem::SetSelectedColorMirror, p.SelectedMirror);
    Put(root, &TRootItem::SetSelectedColorMirrorTo, p.SelectedMirrorTo);
    Put(root, &TRootItem::SetSelectedBorderColor, p.SelectedBorder);
    Put(root, &TRootItem::SetHoverColor, p.Hover);
    Put(root, &TRootItem::SetHoverColorTo, p.HoverTo);
    Put(root, &TRootItem::SetHoverColorMirror, p.HoverMirror);
    Put(root, &TRootItem::SetHoverColorMirrorTo, p.HoverMirrorTo);
    Put(root, &TRootItem::SetHoverBorderColor, p.HoverBorder);
    Put(root, &TRootItem::SetHoverTextColor, p.HoverText);
    // The direction is an enum held in an int, so it fits neither helper and repeats the NoFlag
    // test before the cast.
    if (p.RootDirection != NoFlag)
        root->SetGradientDirection(static_cast<RurMenus::TGradientDirection>(p.RootDirection));
    Put(root->Font(), &TFont::SetColor, p.RootFont);
    PutFlag(root, &TRootItem::SetUseSystemFont, p.RootSystemFont);
    Put(root, &TRootItem::SetSelectedTextColor, p.SelectedText);

    TSelectedItem* item = styler->SelectedItem();
    Put(item, &TSelectedItem::SetColor, p.Item);
    Put(item, &TSelectedItem::SetColorTo, p.ItemTo);
    Put(item, &TSelectedItem::SetColorMirror, p.ItemMirror);
    Put(item, &TSelectedItem::SetColorMirrorTo, p.ItemMirrorTo);
    Put(item, &TSelectedItem::SetBorderColor, p.ItemBorder);
    Put(item, &TSelectedItem::SetCheckColor, p.ItemCheck);
    Put(item, &TSelectedItem::SetCheckColorTo, p.ItemCheckTo);
    // Radio marks have no preset fields of their own; they take the check colours and border, here
    // and in the icon bar below. A new check colour therefore changes both.
    Put(item, &TSelectedItem::SetRadioColor, p.ItemCheck);
    Put(item, &TSelectedItem::SetRadioColorTo, p.ItemCheckTo);
    Put(item, &TSelectedItem::SetCheckBorder, p.ItemCheckBorder);
    Put(item, &TSelectedItem::SetRadioBorder, p.ItemCheckBorder);
    Put(item->Font(), &TFont::SetColor, p.ItemFont);
    PutFlag(item, &TSelectedItem::SetUseSystemFont, p.ItemSystemFont);

    TIconBar* icon = styler->IconBar();
    Put(icon, &TIconBar::SetColor, p.Icon);
    Put(icon, &TIconBar::SetColorTo, p.IconTo);
    Put(icon, &TIconBar::SetCheckColor, p.IconCheck);
    Put(icon, &TIconBar::SetCheckColorTo, p.IconCheckTo);
    Put(icon, &TIconBar::SetCheckBorder, p.IconCheckBorder);
    Put(icon, &TIconBar::SetRadioColor, p.IconCheck);
    Put(icon, &TIconBar::SetRadioColorTo, p.IconCheckTo);
    Put(icon, &TIconBar::SetRadioBorder, p.IconCheckBorder);
    Put(icon, &TIconBar::SetSeparatorColor, p.IconSeparator);

    Put(styler->Separator(), &TSeparator::SetColor, p.Separator);
    Put(styler->Separator(), &TSeparator::SetColorTo, p.SeparatorTo);

    RurMenus::TButtonAppearance* buttons = styler->ButtonAppearance();
    Put(buttons, &RurMenus::TButtonAppearance::SetHoverColor, p.ButtonHover);
    Put(buttons, &RurMenus::TButtonAppearance::SetHoverColorTo, p.ButtonHoverTo);
    Put(buttons, &RurMenus::TButtonAppearance::SetHoverBorderColor, p.ButtonHoverBorder);
    Put(buttons, &RurMenus::TButtonAppearance::SetDownColor, p.ButtonDown);
    Put(buttons, &RurMenus::TButtonAppearance::SetDownColorTo, p.ButtonDownTo);
    Put(buttons, &RurMenus::TButtonAppearance::SetDownBorderColor, p.ButtonDownBorder);

    // Overrides the true that SetStyle has just written, which the black looks need to turn the
    // system font off.
    PutFlag(styler, &TCustomRurMenuStyler::SetUseSystemFont, p.StylerSystemFont);
}

} // namespace

} // namespace RurMenuStylers

using RurMenuStylers::TNotifierWindow;

TAVIN_PUBLISHED(TRurMenuOfficeStyler)
{
    // Writing Style overwrites the values its preset names. It has to be read before the
    // individually stored colours, or those would be lost on loading.
    TAVIN_PROPERTY(TOfficeStyle, Style).ReadFirst();
    TAVIN_PROPERTY(bool, AutoThemeAdapt);
    RUR_PUBLISH_MENU_STYLER_PROPERTIES;
}

TRurMenuOfficeStyler::TRurMenuOfficeStyler(TComponent* AOwner) : TCustomRurMenuStyler(AOwner)
{
    // Created with the styler as its owner.
    FNotifierWnd = new TNotifierWindow(this);
    // The styler itself is not a window, so the owner chain is climbed to the nearest TWinControl,
    // which becomes the parent. If there is none, the notifier stays without a parent.
    for (TComponent* owner = AOwner; owner; owner = owner->Owner())
        if (auto* parent = dynamic_cast<TWinControl*>(owner)) {
            FNotifierWnd->SetParent(parent);
            break;
        }
    FNotifierWnd->SetOwnerOnThemeChange(MakeHandler<&TRurMenuOfficeStyler::ThemeChanged>(this));
    TComponent* owner = Owner();
    // Gives a styler newly placed in the designer a starting look. While the owner is being read
    // or loaded this is skipped, because the stored properties decide the look then.
    if (ComponentState().Contains(csDesigning) &&
        !(owner && (owner->ComponentState().Contains(csReading) || owner->ComponentState().Contains(csLoading))))
        SetComponentStyle(tsOffice2019White);
}

// Runs once the stored properties are in place. With AutoThemeAdapt on, the scheme's preset is
// applied over the loaded values; with it off, they remain.
void TRurMenuOfficeStyler::Loaded()
{
    TCustomRurMenuStyler::Loaded();
    ThemeChanged(this);
}

// Switching on adapts the look at once. Switching off changes no colours, because ThemeChanged
// returns early, and the last look stays.
void TRurMenuOfficeStyler::SetAutoThemeAdapt(bool value)
{
    if (FAutoThemeAdapt == value)
        return;
    FAutoThemeAdapt = value;
    ThemeChanged(this);
}

void TRurMenuOfficeStyler::ThemeChanged(TObject*)
{
    if (!FAutoThemeAdapt)
        return;
    // Indexed by the scheme number: "HomeStead" is 2 and selects osOffice2003Olive. Entry 0 keeps
    // the numbers aligned, and the range test below sends 0 to the same XP look.
    static constexpr TOfficeStyle ByScheme[] = {osOfficeXP, osOffice2003Blue, osOffice2003Olive, osOffice2003Silver};
    const int scheme = DetectXPColorScheme();
    SetStyle(scheme >= 1 && scheme <= 3 ? ByScheme[scheme] : osOfficeXP);
}

void TRurMenuOfficeStyler::SetComponentStyle(TRujStyle AStyle)
{
    TOfficeStyle style;
    // A shared style without a counterpart leaves the current look untouched.
    if (OfficeStyleOf(AStyle, style))
        SetStyle(style);
}

void TRurMenuOfficeStyler::SetStyle(TOfficeStyle Value)
{
    FStyle = Value;
    // The font colour and system-font flag are reset before the preset is applied. The black looks
    // write a white font and clear the flag; without the reset, both would carry over into a later
    // style whose preset does not write them.
    Font()->SetColor(clWindowText);
    SetUseSystemFont(true);
    // osCustom has no preset, so only the two resets above take effect and the other colours stay
    // as they were.
    if (const auto* preset = RurMenuStylers::FindMenuPreset(Value))
        RurMenuStylers::ApplyPreset(this, *preset);
    // Windows does not repaint the menu bar with the client area, so it is redrawn explicitly. A
    // missing menu, another kind of menu or a window not yet created skips this.
    if (auto* menu = dynamic_cast<TRurMainMenu*>(Menu()); menu && menu->WindowHandle())
        DrawMenuBar(menu->WindowHandle());
}

bool OfficeStyleOf(TRujStyle AStyle, TOfficeStyle& result)
{
    // Not one-to-one: tsOffice2003Classic and tsWindowsXP both lead to osOfficeXP, so the shared
    // style cannot be recovered from the result.
    static constexpr std::pair<TRujStyle, TOfficeStyle> Map[] = {
        {tsOffice2003Blue, osOffice2003Blue},         {tsOffice2003Silver, osOffice2003Silver},
        {tsOffice2003Olive, osOffice2003Olive},       {tsOffice2003Classic, osOfficeXP},
        {tsWindowsXP, osOfficeXP},                    {tsOffice2007Luna, osOffice2007Luna},
        {tsOffice2007Obsidian, osOffice2007Obsidian}, {tsOffice2007Silver, osOffice2007Silver},
        {tsWindowsVista, osVista},                    {tsWhidbey, osWhidbey},
        {tsWindows7, osWindows7},                     {tsTerminal, osTerminal},
        {tsOffice2010Blue, osOffice2010Blue},         {tsOffice2010Silver, osOffice2010Silver},
        {tsOffice2010Black, osOffice2010Black},       {tsWindows8, osWindows8},
        {tsOffice2013White, osOffice2013White},       {tsOffice2013LightGray, osOffice2013LightGray},
        {tsOffice2013Gray, osOffice2013Gray},         {tsWindows10, osWindows10},
        {tsOffice2016White, osOffice2016White},       {tsOffice2016Gray, osOffice2016Gray},
        {tsOffice2016Black, osOffice2016Black},       {tsOffice2019White, osOffice2019White},
        {tsOffice2019Gray, osOffice2019Gray},         {tsOffice2019Black, osOffice2019Black},
    };
    for (auto [shared, office] : Map)
        if (shared == AStyle) {
            result = office;
            return true;
        }
    // The result argument is left unwritten here, so callers must test the return value before
    // using it.
    return false;
}

int ColorSchemeNumber(const String& schemeName)
{
    if (schemeName == u"NormalColor")
        return 1;
    if (schemeName == u"HomeStead")
        return 2;
    if (schemeName == u"Metallic")
        return 3;
    return 0;
}

bool IsWindowsXPOrLater()
{
    const TWindowsVersion v = PlatformWindowsVersion();
    // Windows 2000 is 5.0 and XP is 5.1, hence the test on Minor. Version 6.0 passes through the
    // first condition despite its zero minor number.
    return v.Major > 5 || (v.Major == 5 && v.Minor > 0);
}

// Finds the theme functions at run time, so the program does not depend on the library being
// present. Each failure along the way yields 0, which ThemeChanged turns into the XP look.
int DetectXPColorScheme()
{
    if (!IsWindowsXPOrLater())
        return 0;
    HMODULE uxtheme = LoadSystemLibrary(L"uxtheme.dll");
    if (!uxtheme)
        return 0;
    using TIsThemeActive = BOOL(WINAPI*)();
    using TGetCurrentThemeName = HRESULT(WINAPI*)(LPWSTR, int, LPWSTR, int, LPWSTR, int);
    auto isThemeActive =
        reinterpret_cast<TIsThemeActive>(reinterpret_cast<void*>(GetProcAddress(uxtheme, "IsThemeActive")));
    auto getName = reinterpret_cast<TGetCurrentThemeName>(
        reinterpret_cast<void*>(GetProcAddress(uxtheme, "GetCurrentThemeName")));
    int result = 0;
    // The pointer is tested before the call, and the name is requested only while a visual style
    // is active.
    if (isThemeActive && isThemeActive() && getName) {
        // The buffers are zeroed and the call is told 255 of their 256 characters, which keeps a
        // terminating zero at the end.
        wchar_t fileName[256] = {}, colorName[256] = {}, sizeName[256] = {};
        if (SUCCEEDED(getName(fileName, 255, colorName, 255, sizeName, 255)))
            result = ColorSchemeNumber(String(reinterpret_cast<const Char*>(colorName)));
    }
    // Balances the successful load. It must come after the last call through the two function
    // pointers, which are invalid once the library is unloaded.
    FreeLibrary(uxtheme);
    return result;
}
