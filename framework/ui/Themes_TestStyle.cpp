// The test style: solid element colours that encode element, part and state, a fixed palette,
// fixed element sizes.
#include <vssym32.h>

#include "PlatformFacts.h"
#include "TestStyle.h"
#include "WideText.h"

namespace {

// Element colours: red carries the element and the variant, green the part, blue the state, each
// offset so that no element is drawn black or in a palette colour (whose blue stays below 128).
constexpr int RedBase = 16, GreenBase = 64, BlueBase = 128;

// One row of the size table below. ElementSize reads it by element and part, and GetElementSize
// scales the result, so a 0 for a stretching side stays 0 at every DPI.
struct TTestElementSize {
    TThemedElement Element;
    int Part; // 0: every part of the element without an entry of its own
    int Width, Height; // at 96 DPI; 0 where the element stretches
};

// Sizes of the parts that layout code asks for; everything else is 16 x 16.
constexpr TTestElementSize ElementSizes[] = {
    {teWindow, WP_CAPTION, 0, 30},
    {teWindow, WP_SMALLCAPTION, 0, 22},
    {teWindow, WP_FRAMELEFT, 6, 0},
    {teWindow, WP_FRAMERIGHT, 6, 0},
    {teWindow, WP_FRAMEBOTTOM, 0, 6},
    {teWindow, WP_SMALLFRAMELEFT, 4, 0},
    {teWindow, WP_SMALLFRAMERIGHT, 4, 0},
    {teWindow, WP_SMALLFRAMEBOTTOM, 0, 4},
    {teWindow, WP_SYSBUTTON, 20, 20},
    {teWindow, WP_CLOSEBUTTON, 28, 20},
    {teWindow, WP_MINBUTTON, 26, 20},
    {teWindow, WP_MAXBUTTON, 26, 20},
    {teWindow, WP_RESTOREBUTTON, 26, 20},
    {teWindow, WP_HELPBUTTON, 26, 20},
    {teWindow, WP_SMALLCLOSEBUTTON, 18, 14},
    {teScrollBar, SBP_ARROWBTN, 18, 18},
    {teScrollBar, SBP_THUMBBTNHORZ, 10, 18},
    {teScrollBar, SBP_THUMBBTNVERT, 18, 10},
    {teScrollBar, SBP_GRIPPERHORZ, 8, 8},
    {teScrollBar, SBP_GRIPPERVERT, 8, 8},
    {teScrollBar, SBP_SIZEBOX, 18, 18},
    {teComboBox, CP_DROPDOWNBUTTON, 19, 21},
    {teComboBox, CP_DROPDOWNBUTTONRIGHT, 19, 21},
    {teComboBox, CP_DROPDOWNBUTTONLEFT, 19, 21},
    {teTab, TABP_TABITEM, 64, 24},
    {teMenu, 8 /* menu-bar item */, 44, 22},
    {teMenu, 14 /* pop-up item */, 0, 24},
    {teMenu, 11 /* pop-up check */, 16, 16},
    {teToolBar, TP_BUTTON, 24, 22},
    {teToolBar, TP_DROPDOWNBUTTON, 36, 22},
    {teToolBar, TP_SPLITBUTTON, 24, 22},
    {teToolBar, TP_SPLITBUTTONDROPDOWN, 12, 22},
    {teRebar, RP_GRIPPER, 6, 0},
    {teRebar, RP_GRIPPERVERT, 0, 6},
    {teStatus, SP_GRIPPER, 14, 14},
    {teButton, BP_CHECKBOX, 15, 15},
    {teButton, BP_RADIOBUTTON, 15, 15},
    {teButton, BP_PUSHBUTTON, 75, 25},
    {teSpin, 0, 17, 11},
    {teHeader, HP_HEADERITEM, 0, 24},
    {teTreeview, TVP_GLYPH, 11, 11},
};

// Looks up the size at 96 DPI. An exact part wins over the element's entry for part 0, and without
// either the size is 16 x 16. A teSpin element gets 17 x 11 whatever its part, while a teButton
// part that is not listed gets 16 x 16, because teButton has no entry for part 0.
TSize ElementSize(const TThemedElementDetails& details)
{
    const TTestElementSize* anyPart = nullptr;
    for (const TTestElementSize& e : ElementSizes) {
        if (e.Element != details.Element)
            continue;
        if (e.Part == details.Part)
            return {e.Width, e.Height};
        // Only remembered, not returned: a later row may still name the exact part, so the order
        // of the rows does not matter.
        if (e.Part == 0)
            anyPart = &e;
    }
    return anyPart ? TSize{anyPart->Width, anyPart->Height} : TSize{16, 16};
}

// MulDiv rounds to the nearest integer, so 15 at 144 DPI (22.5) becomes 23. A dpi of zero or less
// means the caller gave none, and the screen's is used.
int Scaled(int value, int dpi) { return MulDiv(value, dpi > 0 ? dpi : PlatformScreenDpi(), 96); }

// A palette entry: red counts the entry, green marks the variant, blue the palette.
TColor PaletteColor(int index, int variant, int palette)
{
    // Multiplying by 3 modulo 256 keeps the indexes 0 to 255 distinct (86 gives 2, not 0). With a
    // variant of 0 to 7 green runs from 32 to 88, and the palette value tells system, style and
    // font colours apart.
    return TColor(RGB((index * 3) & 0xFF, 0x20 + variant * 8, palette));
}

} // namespace

// The mask keeps the variant within 0 to 7, because element colours are 8 steps of red apart and a
// larger variant would run into the next element. A variant of 9 acts as 1.
TTestStyleServices::TTestStyleServices(const String& name, int variant) : FName(name), FVariant(variant & 7) {}

// Gives each element, part and state a colour that ElementAt can turn back. Element 2, part 3,
// state 1 in variant 1 gives red 16 + 16 + 1 = 33, green 64 + 3 = 67, blue 128 + 1 = 129. Red fits
// its byte up to element 29. The masks keep green within 64 to 127 and blue within 128 to 255, so
// part 64 has the colour of part 0.
COLORREF TTestStyleServices::ElementColor(const TThemedElementDetails& details) const
{
    return RGB(RedBase + details.Element * 8 + FVariant, GreenBase + (details.Part & 0x3F),
               BlueBase + (details.State & 0x7F));
}

// The inverse of ElementColor, for finding out which element painted a pixel. RGB(33, 67, 129) in
// variant 1 leaves 17, 3 and 1 after the offsets: 17 / 8 is element 2, and the remainder 1 matches
// the variant. When it returns false, details is left as it was.
bool TTestStyleServices::ElementAt(COLORREF pixel, TThemedElementDetails& details) const
{
    const int red = GetRValue(pixel) - RedBase, green = GetGValue(pixel) - GreenBase, blue = GetBValue(pixel) - BlueBase;
    // The remainder test rejects pixels of the same style in another variant, and the blue test
    // rejects palette colours, whose blue is 64, 80 or 96.
    if (red < 0 || green < 0 || blue < 0 || red % 8 != FVariant || red / 8 > teMonthCal)
        return false;
    details = {static_cast<TThemedElement>(red / 8), green, blue};
    return true;
}

TColor TTestStyleServices::GetSystemColor(TColor color) const
{
    // Plain RGB colours pass through unchanged; only symbolic system colours are mapped.
    if (!IsSystemColor(color))
        return color;
    // An entry in FSystemColors overrides the computed palette colour. Without one the low byte is
    // the index: a system colour ending in 5 gives RGB(15, 40, 64) in variant 1.
    auto found = FSystemColors.find(color);
    return found != FSystemColors.end() ? found->second
                                        : PaletteColor(static_cast<int>(color & 0xFF), FVariant, 0x40);
}

TColor TTestStyleServices::GetStyleColor(TStyleColor color) const
{
    auto found = FStyleColors.find(color);
    return found != FStyleColors.end() ? found->second : PaletteColor(color, FVariant, 0x50);
}

TColor TTestStyleServices::GetStyleFontColor(TStyleFont font) const
{
    auto found = FFontColors.find(font);
    return found != FFontColors.end() ? found->second : PaletteColor(font, FVariant, 0x60);
}

// Fills the clipped rectangle with the element's one colour. The DPI does not affect the drawing
// and is only recorded.
bool TTestStyleServices::DrawElement(HDC dc, const TThemedElementDetails& details, const TRect& r, const TRect* clip,
                                     int dpi) const
{
    // Recorded before clipping, so the entry holds the full rectangle that was asked for, even
    // when the clip leaves nothing to paint.
    if (FRecording)
        FDrawCalls.push_back({details, r, dpi});
    RECT area = ToWinRect(r);
    if (clip) {
        const RECT limit = ToWinRect(*clip);
        // Rectangles that do not meet give an empty area, and FillRect then paints nothing.
        IntersectRect(&area, &area, &limit);
    }
    HBRUSH brush = CreateSolidBrush(ElementColor(details));
    FillRect(dc, &area, brush);
    DeleteObject(brush);
    return true;
}

// The device context and the size kind are ignored: the table size, scaled to dpi, answers every
// kind. A check box of 15 x 15 becomes 30 x 30 at 192 DPI.
bool TTestStyleServices::GetElementSize(HDC, const TThemedElementDetails& details, TElementSize, TSize& size,
                                        int dpi) const
{
    const TSize natural = ElementSize(details);
    size = {Scaled(natural.cx, dpi), Scaled(natural.cy, dpi)};
    return true;
}

bool TTestStyleServices::GetElementSize(HDC dc, const TThemedElementDetails& details, const TRect& r,
                                        TElementSize kind, TSize& size, int dpi) const
{
    // Only esStretch depends on the rectangle. Its answer is the rectangle's own size, which is
    // already in device pixels and so is not scaled again.
    if (kind != esStretch)
        return GetElementSize(dc, details, kind, size, dpi);
    size = {r.Width(), r.Height()};
    return true;
}

bool TTestStyleServices::GetElementColor(const TThemedElementDetails& details, TElementColor kind,
                                         TColor& color) const
{
    if (kind < 0 || kind > ecAccentColorHint)
        return false;
    // For state 1 the fill's blue is 129, so the kind with number 5 gets 129 - 128 + 5 * 4 = 21.
    // With a blue below 128 ElementAt does not take the pixel for an element's fill.
    const COLORREF fill = ElementColor(details);
    // Other colours keep red and green and move blue below the fills' range, one step per kind.
    color = kind == ecFillColor ? TColor(fill) : TColor(RGB(GetRValue(fill), GetGValue(fill), (GetBValue(fill) - BlueBase) + kind * 4));
    return true;
}

bool TTestStyleServices::GetElementContentRect(HDC, const TThemedElementDetails&, const TRect& bounds,
                                               TRect& content, int dpi) const
{
    // The margin is 2 pixels at 96 DPI and 4 at 192, the same for every element.
    const int margin = Scaled(2, dpi);
    content = TRect{bounds.Left + margin, bounds.Top + margin, bounds.Right - margin, bounds.Bottom - margin};
    return true;
}

bool TTestStyleServices::DrawText(HDC dc, const TThemedElementDetails& details, const String& text, TRect& r,
                                  TTextFormat flags, TColor color, int) const
{
    TColor textColor = color;
    // clNone stands for the element's own text colour; any other value, system colours included,
    // is the caller's choice and is resolved by ColorToRGB below.
    if (textColor == clNone)
        GetElementColor(details, ecTextColor, textColor);
    RECT rc = ToWinRect(r);
    // A transparent background leaves the element's fill visible between the glyphs. The mode and
    // the text colour are put back afterwards because the device context belongs to the caller.
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, COLORREF(ColorToRGB(textColor)));
    const int height = DrawTextW(dc, WidePtr(text), int(text.size()), &rc, DrawTextFlags(flags));
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
    // DrawTextW changes the rectangle when the flags ask it to measure, so the result has to go
    // back to the caller.
    r = TRect{rc.left, rc.top, rc.right, rc.bottom};
    // DrawTextW reports failure as 0, but a height of 0 is no failure for an empty text.
    return height != 0 || text.empty();
}

bool TTestStyleServices::DrawEdge(HDC dc, const TThemedElementDetails& details, const TRect& r, TElementEdges edges,
                                  TElementEdgeFlags flags, TRect* contentRect) const
{
    // An edge is 2 pixels wide when an outer and an inner line are both asked for, directly or
    // through a combined style. eeRaisedOuter with eeSunkenInner gives 2, eeRaisedOuter alone
    // gives 1, and an empty set gives 0.
    const bool doubled = edges.Contains(eeRaised) || edges.Contains(eeSunken) || edges.Contains(eeBump) ||
                         edges.Contains(eeEtched) ||
                         ((edges.Contains(eeRaisedOuter) || edges.Contains(eeSunkenOuter)) &&
                          (edges.Contains(eeRaisedInner) || edges.Contains(eeSunkenInner)));
    const int width = edges.Empty() ? 0 : doubled ? 2 : 1;
    const bool all = flags.Contains(efRect);
    // A corner flag counts for both sides that meet there: efTopLeft alone draws the left and the
    // top side.
    const bool left = all || flags.Contains(efLeft) || flags.Contains(efTopLeft) || flags.Contains(efBottomLeft);
    const bool top = all || flags.Contains(efTop) || flags.Contains(efTopLeft) || flags.Contains(efTopRight);
    const bool right = all || flags.Contains(efRight) || flags.Contains(efTopRight) || flags.Contains(efBottomRight);
    const bool bottom = all || flags.Contains(efBottom) || flags.Contains(efBottomLeft) || flags.Contains(efBottomRight);
    TColor edgeColor = clNone;
    // Every side has the shadow colour, so raised and sunken edges of the same width look alike.
    GetElementColor(details, ecEdgeShadowColor, edgeColor);
    HBRUSH brush = CreateSolidBrush(COLORREF(edgeColor));
    // A side that is not wanted becomes a rectangle without width or height, which FillRect skips,
    // so the loop needs no conditions.
    const RECT sides[] = {
        {r.Left, r.Top, left ? r.Left + width : r.Left, r.Bottom},
        {r.Left, r.Top, r.Right, top ? r.Top + width : r.Top},
        {right ? r.Right - width : r.Right, r.Top, r.Right, r.Bottom},
        {r.Left, bottom ? r.Bottom - width : r.Bottom, r.Right, r.Bottom},
    };
    for (const RECT& side : sides)
        FillRect(dc, &side, brush);
    DeleteObject(brush);
    // Only the drawn sides shrink the content: (0, 0, 100, 20) with a 2 pixel edge on top leaves
    // (0, 2, 100, 20).
    if (contentRect)
        *contentRect = TRect{left ? r.Left + width : r.Left, top ? r.Top + width : r.Top,
                             right ? r.Right - width : r.Right, bottom ? r.Bottom - width : r.Bottom};
    return true;
}

bool TTestStyleServices::DrawParentBackground(HWND window, HDC dc, const TThemedElementDetails* details,
                                              bool onlyIfTransparent, const TRect* bounds) const
{
    // Without details the transparency cannot be judged, so the background is drawn. The decision
    // is made here with this style's rules, which is why the system style below gets null details
    // and false.
    if (onlyIfTransparent && details && !HasTransparentParts(*details))
        return true;
    // The parent paints itself, in whatever style it is in.
    return TStyleManager::SystemStyle()->DrawParentBackground(window, dc, nullptr, false, bounds);
}

bool TTestStyleServices::HasTransparentParts(const TThemedElementDetails& details) const
{
    return (details.Element == teButton &&
            (details.Part == BP_CHECKBOX || details.Part == BP_RADIOBUTTON || details.Part == BP_GROUPBOX)) ||
           (details.Element == teTab && details.Part == TABP_TABITEM);
}

// No element has a shape of its own. The region is set to null so that the caller holds no handle
// to release.
bool TTestStyleServices::GetElementRegion(HDC, const TThemedElementDetails&, const TRect&, HRGN& region) const
{
    region = nullptr;
    return false;
}

TActiveTestStyle::TActiveTestStyle(const String& name, int variant)
{
    // A style already registered under the name is reused with the variant it has; the variant
    // argument counts only for a new one.
    auto* registered = dynamic_cast<TTestStyleServices*>(TStyleManager::Style(name));
    // Remembers whether this object did the registering. Only then may the destructor unregister,
    // so a nested object with the same name leaves the outer one's style in place. The manager
    // owns the style, and FStyle only points to it.
    FRegistered = !registered;
    FStyle = registered ? registered
                        : static_cast<TTestStyleServices*>(
                              TStyleManager::RegisterStyle(std::make_unique<TTestStyleServices>(name, variant)));
    TStyleManager::SetStyle(name);
}

TActiveTestStyle::~TActiveTestStyle()
{
    // The system style has to be active again before the test style goes, or the style being
    // unregistered would still be the one in use.
    TStyleManager::SetStyle(TStyleManager::SystemStyle()->Name());
    if (FRegistered)
        TStyleManager::UnRegisterStyle(FStyle->Name());
}
