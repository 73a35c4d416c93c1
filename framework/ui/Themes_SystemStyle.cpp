// The system style: uxtheme while visual themes are on, the classic look while they are off.
#include <map>
#include <utility>

#include <vssym32.h>

#include "PlatformFacts.h"
#include "ThemesClassic.h"
#include "WideText.h"

namespace {

// The theme class of each element, in TThemedElement order.
constexpr const wchar_t* ThemeClassNames[] = {
    L"BUTTON", L"CLOCK", L"COMBOBOX", L"EDIT", L"EXPLORERBAR", L"HEADER", L"LISTVIEW", L"MENU", L"PAGE",
    L"PROGRESS", L"REBAR", L"SCROLLBAR", L"SPIN", L"STARTPANEL", L"STATUS", L"TAB", L"TASKBAND", L"TASKBAR",
    L"TOOLBAR", L"TOOLTIP", L"TRACKBAR", L"TRAYNOTIFY", L"TREEVIEW", L"WINDOW",
    L"LISTVIEW", // teGrid
    L"TOOLTIP",  // teHint
    L"MONTHCAL",
};
// Catches a missing or surplus entry, but not two entries in the wrong order; Theme indexes the
// table directly by element.
static_assert(std::size(ThemeClassNames) == teMonthCal + 1);

// The theme property for each TElementColor, in the enum's order, because GetElementColor uses the
// value as the index.
constexpr int TMT_ByElementColor[] = {
    TMT_BORDERCOLOR, TMT_FILLCOLOR, TMT_TEXTCOLOR, TMT_EDGELIGHTCOLOR, TMT_EDGEHIGHLIGHTCOLOR,
    TMT_EDGESHADOWCOLOR, TMT_EDGEDKSHADOWCOLOR, TMT_EDGEFILLCOLOR, TMT_TRANSPARENTCOLOR, TMT_GRADIENTCOLOR1,
    TMT_GRADIENTCOLOR2, TMT_GRADIENTCOLOR3, TMT_GRADIENTCOLOR4, TMT_GRADIENTCOLOR5, TMT_SHADOWCOLOR,
    TMT_GLOWCOLOR, TMT_TEXTBORDERCOLOR, TMT_TEXTSHADOWCOLOR, TMT_GLYPHTEXTCOLOR, TMT_GLYPHTRANSPARENTCOLOR,
    TMT_FILLCOLORHINT, TMT_BORDERCOLORHINT, TMT_ACCENTCOLORHINT,
};
static_assert(std::size(TMT_ByElementColor) == ecAccentColorHint + 1);

THEMESIZE ThemeSizeOf(TElementSize kind)
{
    switch (kind) {
    case esMinimum: return TS_MIN;
    case esActual: return TS_TRUE;
    default: return TS_DRAW;
    }
}

// DrawEdge's BDR_ and BF_ bits in TElementEdge and TElementEdgeFlag order.
constexpr UINT EdgeBits[] = {BDR_RAISEDOUTER, BDR_SUNKENOUTER, BDR_RAISEDINNER, BDR_SUNKENINNER,
                             EDGE_BUMP,       EDGE_ETCHED,     EDGE_RAISED,     EDGE_SUNKEN};
constexpr UINT EdgeFlagBits[] = {BF_LEFT, BF_TOP, BF_RIGHT, BF_BOTTOM, BF_TOPLEFT, BF_BOTTOMLEFT, BF_TOPRIGHT,
                                 BF_BOTTOMRIGHT, BF_RECT, BF_DIAGONAL, BF_DIAGONAL_ENDTOPLEFT,
                                 BF_DIAGONAL_ENDTOPRIGHT, BF_DIAGONAL_ENDBOTTOMLEFT, BF_DIAGONAL_ENDBOTTOMRIGHT,
                                 BF_MIDDLE, BF_SOFT, BF_ADJUST, BF_FLAT, BF_MONO};

// Turns a set into Windows flags by taking member i as entry i of the table. A set with members 0
// and 2 of EdgeBits gives BDR_RAISEDOUTER | BDR_RAISEDINNER, 1 | 4 = 5, which equals EDGE_RAISED.
// Overlapping entries do no harm because the bits are ORed.
template <class E, std::size_t N>
UINT BitsOf(TSet<E> set, const UINT (&bits)[N])
{
    UINT result = 0;
    for (std::size_t i = 0; i < N; ++i)
        if (set.Contains(static_cast<E>(i)))
            result |= bits[i];
    return result;
}

using TOpenThemeDataForDpi = HTHEME(WINAPI*)(HWND, LPCWSTR, UINT);

// The per-DPI theme data of Windows 10 (1703) and later; null where the platform lacks it.
TOpenThemeDataForDpi OpenThemeDataForDpiFunction()
{
    HMODULE uxtheme = GetModuleHandleW(L"uxtheme.dll");
    return uxtheme ? reinterpret_cast<TOpenThemeDataForDpi>(
                         reinterpret_cast<void*>(GetProcAddress(uxtheme, "OpenThemeDataForDpi")))
                   : nullptr;
}

} // namespace

// Owns the open theme handles, keyed by element and DPI. An entry may hold null for a class that
// could not be opened, which is why CloseAll tests each handle.
struct TSystemStyleServices::TThemeCache {
    std::map<std::pair<TThemedElement, int>, HTHEME> Open;

    void CloseAll()
    {
        for (auto& [key, theme] : Open)
            if (theme)
                CloseThemeData(theme);
        Open.clear();
    }
};

TSystemStyleServices::TSystemStyleServices() : TSystemStyleServices(&PlatformThemesActive) {}

// Takes the test for active themes as a function, which Enabled calls each time, so a change of
// the answer takes effect at the next call.
TSystemStyleServices::TSystemStyleServices(std::function<bool()> themesActive)
    : FThemesActive(std::move(themesActive)), FThemes(std::make_unique<TThemeCache>())
{
}

TSystemStyleServices::~TSystemStyleServices() { FThemes->CloseAll(); }

// Closes the handles of the old theme; Theme opens new ones when they are next asked for. A handle
// obtained before this call is invalid afterwards, so fetch it from Theme for each use and do not
// keep it.
void TSystemStyleServices::ApplyThemeChange() { FThemes->CloseAll(); }

bool TSystemStyleServices::Enabled() const { return FThemesActive(); }

// Opens a theme class on first use and returns the cached handle after that. Null means that
// themes are off, the element is out of range or the class could not be opened; callers that need
// to tell these apart ask Enabled.
HTHEME TSystemStyleServices::Theme(TThemedElement element, int dpi) const
{
    if (!Enabled() || element < 0 || element > teMonthCal)
        return nullptr;
    static const TOpenThemeDataForDpi openForDpi = OpenThemeDataForDpiFunction();
    // Without the per-DPI function all DPIs share the entry with key 0. A request for 144 DPI uses
    // key 144 where the function exists and key 0 elsewhere; key 0 opens through OpenThemeData.
    const int key = openForDpi ? dpi : 0;
    // A failed open stays cached as null and is not tried again until ApplyThemeChange empties the
    // cache.
    auto [it, added] = FThemes->Open.try_emplace({element, key}, nullptr);
    if (added)
        it->second = key > 0 ? openForDpi(nullptr, ThemeClassNames[element], UINT(key))
                             : OpenThemeData(nullptr, ThemeClassNames[element]);
    return it->second;
}

// Uses the classic drawing only while themes are off. If they are on but the class has no theme,
// it returns false and draws nothing.
bool TSystemStyleServices::DrawElement(HDC dc, const TThemedElementDetails& details, const TRect& r, const TRect* clip,
                                       int dpi) const
{
    if (!Enabled()) {
        if (!clip)
            return DrawClassicElement(dc, details, r);
        // The classic calls take no clip rectangle: clip the DC instead, as the themed call does.
        const int saved = SaveDC(dc);
        // Intersecting can only narrow the clip region that the DC already has, and RestoreDC
        // brings that region back.
        IntersectClipRect(dc, clip->Left, clip->Top, clip->Right, clip->Bottom);
        const bool drawn = DrawClassicElement(dc, details, r);
        RestoreDC(dc, saved);
        return drawn;
    }
    HTHEME theme = Theme(details.Element, dpi);
    if (!theme)
        return false;
    RECT rc = ToWinRect(r);
    RECT clipRc = clip ? ToWinRect(*clip) : RECT{};
    // No clip has to go in as a null pointer, since the address of the empty clipRc would clip
    // everything away.
    return SUCCEEDED(DrawThemeBackground(theme, dc, details.Part, details.State, &rc, clip ? &clipRc : nullptr));
}

bool TSystemStyleServices::GetElementSize(HDC dc, const TThemedElementDetails& details, TElementSize kind, TSize& size,
                                          int dpi) const
{
    // The classic sizes need a real DPI, so 0 or less is taken as 96.
    if (!Enabled())
        return GetClassicElementSize(details, dpi > 0 ? dpi : 96, size);
    HTHEME theme = Theme(details.Element, dpi);
    SIZE s{};
    if (!theme || FAILED(GetThemePartSize(theme, dc, details.Part, details.State, nullptr, ThemeSizeOf(kind), &s)))
        return false;
    size = {s.cx, s.cy};
    return true;
}

// Differs from the overload above only under a theme, where the destination rectangle can affect
// the size that TS_DRAW reports. The classic branch ignores r. On failure size keeps its old
// value.
bool TSystemStyleServices::GetElementSize(HDC dc, const TThemedElementDetails& details, const TRect& r,
                                          TElementSize kind, TSize& size, int dpi) const
{
    if (!Enabled())
        return GetClassicElementSize(details, dpi > 0 ? dpi : 96, size);
    HTHEME theme = Theme(details.Element, dpi);
    RECT rc = ToWinRect(r);
    SIZE s{};
    if (!theme || FAILED(GetThemePartSize(theme, dc, details.Part, details.State, &rc, ThemeSizeOf(kind), &s)))
        return false;
    size = {s.cx, s.cy};
    return true;
}

// There is no classic answer here: with themes off Theme returns null and the result is false,
// with color unchanged. The range test on kind has to come before the table is indexed.
bool TSystemStyleServices::GetElementColor(const TThemedElementDetails& details, TElementColor kind, TColor& color) const
{
    HTHEME theme = Theme(details.Element, 0);
    COLORREF value = 0;
    if (!theme || kind < 0 || kind > ecAccentColorHint ||
        FAILED(GetThemeColor(theme, details.Part, details.State, TMT_ByElementColor[kind], &value)))
        return false;
    color = TColor(value);
    return true;
}

bool TSystemStyleServices::GetElementContentRect(HDC dc, const TThemedElementDetails& details, const TRect& bounds,
                                                 TRect& content, int dpi) const
{
    if (!Enabled()) {
        content = ClassicContentRect(details, bounds);
        return true;
    }
    HTHEME theme = Theme(details.Element, dpi);
    RECT in = ToWinRect(bounds);
    RECT out{};
    if (!theme || FAILED(GetThemeBackgroundContentRect(theme, dc, details.Part, details.State, &in, &out)))
        return false;
    content = FromWinRect(out);
    return true;
}

// Draws or measures through the theme if there is one, otherwise with plain GDI while themes are
// off. On success r receives the rectangle as the drawing call left it, which is how a caller
// using tfCalcRect gets the measured size.
bool TSystemStyleServices::DrawText(HDC dc, const TThemedElementDetails& details, const String& text, TRect& r,
                                    TTextFormat flags, TColor color, int dpi) const
{
    const UINT format = DrawTextFlags(flags);
    RECT rc = ToWinRect(r);
    HTHEME theme = Theme(details.Element, dpi);
    if (theme) {
        DTTOPTS options{};
        options.dwSize = sizeof(options);
        // clNone leaves the flag unset, so the theme's own text colour for the part and state
        // applies.
        if (color != clNone) {
            options.dwFlags |= DTT_TEXTCOLOR;
            options.crText = COLORREF(ColorToRGB(color));
        }
        // The format bits ask for measuring; this option makes DrawThemeTextEx write the measured
        // rectangle back to rc.
        if (flags.Contains(tfCalcRect))
            options.dwFlags |= DTT_CALCRECT;
        if (FAILED(DrawThemeTextEx(theme, dc, details.Part, details.State, WidePtr(text), int(text.size()), format,
                                   &rc, &options)))
            return false;
        r = FromWinRect(rc);
        return true;
    }
    // Themes are on but this class has none, which is reported as a failure and does not fall back
    // to classic text.
    if (Enabled())
        return false;
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, COLORREF(ColorToRGB(color != clNone ? color : ClassicTextColor(details))));
    const int height = DrawTextW(dc, WidePtr(text), int(text.size()), &rc, format);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
    r = FromWinRect(rc);
    // DrawTextW returns 0 on failure, but empty text can also give 0 and still counts as drawn.
    return height != 0 || text.empty();
}

// Draws the edge through the theme, or through the Windows function while themes are off.
// contentRect is optional and is written only when the drawing succeeded.
bool TSystemStyleServices::DrawEdge(HDC dc, const TThemedElementDetails& details, const TRect& r, TElementEdges edges,
                                    TElementEdgeFlags flags, TRect* contentRect) const
{
    const UINT edge = BitsOf(edges, EdgeBits);
    const UINT flagBits = BitsOf(flags, EdgeFlagBits);
    RECT rc = ToWinRect(r);
    RECT content = rc;
    HTHEME theme = Theme(details.Element, 0);
    bool drawn;
    if (theme)
        drawn = SUCCEEDED(DrawThemeEdge(theme, dc, details.Part, details.State, &rc, edge, flagBits, &content));
    else if (Enabled())
        drawn = false;
    else {
        // BF_ADJUST makes Windows shrink content to the inside of the edge: EDGE_RAISED on all
        // sides of 0,0 to 100,20 leaves 2,2 to 98,18. The :: is needed because the member function
        // hides the Windows one.
        drawn = ::DrawEdge(dc, &content, edge, flagBits | (contentRect ? BF_ADJUST : 0)) != FALSE;
    }
    if (drawn && contentRect)
        *contentRect = FromWinRect(content);
    return drawn;
}

bool TSystemStyleServices::DrawParentBackground(HWND window, HDC dc, const TThemedElementDetails* details,
                                                bool onlyIfTransparent, const TRect* bounds) const
{
    // Without details the element cannot be checked, so the parent is drawn even if
    // onlyIfTransparent is set.
    if (onlyIfTransparent && details && !HasTransparentParts(*details))
        return true; // the element covers its whole rectangle: nothing of the parent shows
    RECT rc = bounds ? ToWinRect(*bounds) : RECT{};
    // The parent paints itself into dc (WM_ERASEBKGND, WM_PRINTCLIENT) with or without themes.
    return SUCCEEDED(DrawThemeParentBackground(window, dc, bounds ? &rc : nullptr));
}

bool TSystemStyleServices::HasTransparentParts(const TThemedElementDetails& details) const
{
    HTHEME theme = Theme(details.Element, 0);
    return theme && IsThemeBackgroundPartiallyTransparent(theme, details.Part, details.State);
}

// On success the caller owns the region and has to free it with DeleteObject. It is set to null
// first, so the early return without a theme leaves no stale handle behind.
bool TSystemStyleServices::GetElementRegion(HDC dc, const TThemedElementDetails& details, const TRect& r,
                                            HRGN& region) const
{
    region = nullptr;
    HTHEME theme = Theme(details.Element, 0);
    if (!theme)
        return false;
    const RECT rect = ToWinRect(r);
    // Compares with S_OK because SUCCEEDED would also accept S_FALSE, which does not promise a
    // region.
    return GetThemeBackgroundRegion(theme, dc, details.Part, details.State, &rect, &region) == S_OK && region;
}
