// The glow button's looks (a preset per TRujStyle) and colour tones, and the toolbar size states.
#include "RurGlowButton.h"

#include "Math.h"

using namespace RurGDIP;
using namespace RurGlowButton;

namespace {

// A value a preset leaves as it is.
constexpr TColor Keep = 0x2FFFFFFF;

// The colours of one button state, filled by position, so the member order must match the table
// below. Values are laid out as in COLORREF, with red in the low byte: 0xEBFDFF is red 255, green
// 253, blue 235.
struct TStatePreset {
    TColor Color, ColorTo, Mirror, MirrorTo, Border;
};

// One row of the table. The trailing members default to Keep, so a row names only as many as it
// needs, but to reach a later one it must spell out those before it.
struct TLookPreset {
    TRujStyle Look;
    TStatePreset Normal, Hot, Down, Checked;
    TStatePreset Disabled = {Keep, Keep, Keep, Keep, Keep};
    TColor FontColor = Keep, TextHot = Keep, TextDown = Keep, TextChecked = Keep, BorderCheckedHot = Keep;
    // Written directly, without a change notification.
    TColor TextDisabled = Keep;
    // It covers the normal, hot, down and checked states; SetComponentStyle never passes it for
    // the disabled one.
    bool Gradients = true; // the preset makes every gradient it writes vertical
};

// Leaves both end colours at clNone: Flat(0xF7EFE8, 0xF9CEA4) becomes {0xF7EFE8, clNone, 0xF7EFE8,
// clNone, 0xF9CEA4}.
constexpr TStatePreset Flat(TColor fill, TColor border) { return {fill, clNone, fill, clNone, border}; }
// Writes the fill into all four places, so the end colours are real colours here and a blend
// between two such states has a value at both ends.
constexpr TStatePreset Solid(TColor fill, TColor border) { return {fill, fill, fill, fill, border}; }

// The Office hot, pressed and checked colours the 2003-era looks share with Luna.
constexpr TStatePreset LunaHot{0xEBFDFF, 0xACECFF, 0x59DAFF, 0xA4E9FF, 0x99CEDB};
constexpr TStatePreset LunaDown{0x76AFF1, 0x4190F3, 0x0E72F1, 0x4C9FFD, 0x45667B};
constexpr TStatePreset LunaChecked{0xB5DBFB, 0x78C7FE, 0x9FEBFD, 0x56B4FE, 0x45667B};
// The 2003-era looks keep their own checked border.
constexpr TStatePreset Office2003Checked{0xB5DBFB, 0x78C7FE, 0x9FEBFD, 0x56B4FE, Keep};

// In the three 2010 sets the last three fills are equal, so only the Color to ColorTo pair changes
// shade and the mirror pair is even.
constexpr TStatePreset Office2010Hot{0xDDF5FF, 0x8BDBFF, 0x8BDBFF, 0x8BDBFF, 0x58CAF1};
constexpr TStatePreset Office2010Down{0x4EB4F9, 0x8FD2FE, 0x8FD2FE, 0x8FD2FE, 0x308AC2};
constexpr TStatePreset Office2010Checked{0x7BD1FD, 0xB8E8FE, 0xB8E8FE, 0xB8E8FE, 0x308AC2};

// Shared by tsWindows8 and tsWindows10: a change here alters both looks.
constexpr TStatePreset Win8Hot = Flat(0xF7EFE8, 0xF9CEA4);
constexpr TStatePreset Win8Down = Flat(0xF7E0C9, 0xE4A262);
constexpr TStatePreset Win8Checked = Flat(0xDAA026, 0xE4A262);
constexpr TStatePreset Win8Disabled = Flat(0xF7F7F7, 0xDEDEDE);

// The four 2013 sets serve the white, light grey and grey looks, which differ only in their normal
// state.
constexpr TStatePreset Office2013Hot = Flat(0xFCF0E4, 0xEAB47E);
constexpr TStatePreset Office2013Down = Flat(0xFCE2C8, 0xE59D56);
constexpr TStatePreset Office2013Checked = Flat(0xFF9933, 0xE59D56);
constexpr TStatePreset Office2013Disabled = Flat(0xEEEEEE, 0xACACAC);

// Border and fill are equal in these three sets, so the outline merges with the face. The white
// and grey 2016 looks use them; the black one brings its own.
constexpr TStatePreset Office2016Hot = Flat(0xF2E1D5, 0xF2E1D5);
constexpr TStatePreset Office2016Down = Flat(0xE3BDA3, 0xE3BDA3);
constexpr TStatePreset Office2016Checked = Flat(0xF2D5C2, 0xF2D5C2);

// Rows are found by Look, so their order is free, but the values within a row are positional.
// After the five states come the font colour, hot, down and checked text, the checked-hot border,
// the disabled text and the gradient switch. In the tsWindows8 row, three Keep and then 0xFFFFFF
// therefore set only the checked text to white. The tsTerminal row writes out every Keep just to
// reach the final false.
constexpr TLookPreset Presets[] = {
    {tsOffice2003Blue, {0xFCE1CB, 0xE0A57D, 0xE0A57D, 0xFCE1CB, 0xC0C0C0}, LunaHot, LunaDown, Office2003Checked},
    {tsOffice2003Silver, {0xECE2E1, 0xB39698, 0xB39698, 0xECE2E1, 0xC0C0C0}, LunaHot, LunaDown, Office2003Checked},
    {tsOffice2003Olive, {0xCFF0EA, 0x8CC0B1, 0x8CC0B1, 0xCFF0EA, 0xC0C0C0}, LunaHot, LunaDown, Office2003Checked},
    {tsOffice2003Classic, {0xFFFFFF, 0xC9D1D5, 0xC9D1D5, 0xFFFFFF, 0x000000}, LunaHot, LunaDown, LunaChecked},
    {tsOffice2007Luna, {0xEEDBC8, 0xF6DDC9, 0xEDD4C0, 0xF7E1D0, 0xE0B99B}, LunaHot, LunaDown, LunaChecked},
    {tsOffice2007Obsidian, {0xDFDED6, 0xDEDEDE, 0xD8D8D8, 0xE4E4E4, 0xC0BCB2}, LunaHot, LunaDown, LunaChecked},
    {tsWindowsXP, {0xFFFFFF, 0xD7E6EA, 0xD7E6EA, 0xFFFFFF, 0x8F8F8F}, Solid(0xEFD3C6, clHighlight),
     Solid(0xE1B59B, clHighlight), Solid(0xD9C1B6, 0x000000)},
    {tsWhidbey, {0xF5F9FA, 0xA8C0C0, 0xA8C0C0, 0xF5F9FA, 0xC0C0C0}, LunaHot, LunaDown, Office2003Checked},
    {tsOffice2007Silver, {0xF9F5F3, 0xEDE5E0, 0xE6DCD5, 0xF1ECE8, 0xCCBBB0}, LunaHot, LunaDown, LunaChecked},
    {tsWindowsVista, {0xFDF8F1, 0xFCEFD5, 0xFDF8F1, 0xFCEFD5, 0xFDDE99}, {clNone, 0xFEF9F0, 0xFDF0D7, 0xFEF9F0, 0xFEDF9A},
     {0xFEF9F0, 0xFDF0D7, 0xFDF0D7, 0xFEF9F0, 0xFEDF9A}, {0xF9E3B7, 0xFEF9F0, 0xFDF0D7, 0xFEF9F0, 0xFEDF9A}},
    {tsWindows7, {0xFCEBDC, 0xFCDBC1, 0xFCEBDC, 0xFCDBC1, 0xCEA27D}, {0xFDFBFA, 0xFDF3EB, 0xFDF3EB, 0xFDFBFA, 0xFBD6B8},
     {0xFCEBDC, 0xFCDBC1, 0xFCDBC1, 0xFCEBDC, 0xCEA27D}, {0xFCEBDC, 0xFCDBC1, 0xFCDBC1, 0xFCEBDC, 0xCEA27D}},
    {tsTerminal, Solid(clBtnFace, clNone), Solid(0xC0C0C0, 0x808080), Solid(clHighlight, clHighlight),
     Solid(0x808080, 0x808080), {Keep, Keep, Keep, Keep, Keep}, Keep, Keep, Keep, Keep, Keep, Keep, false},
    {tsOffice2010Blue, {0xFDF6EF, 0xF0DAC7, 0xF0DAC7, 0xF0DAC7, 0xC7B29F}, Office2010Hot, Office2010Down,
     Office2010Checked},
    {tsOffice2010Silver, {0xFFFFFF, 0xEDE5E0, 0xEDE5E0, 0xEDE5E0, 0xB2A8A5}, Office2010Hot, Office2010Down,
     Office2010Checked},
    {tsOffice2010Black, {0xBFBFBF, 0x919191, 0x919191, 0x919191, 0x6D6D6D}, Office2010Hot, Office2010Down,
     Office2010Checked},
    {tsWindows8, Flat(0xF7F6F5, 0xE4E3E2), Win8Hot, Win8Down, Win8Checked, Win8Disabled, Keep, Keep, Keep, 0xFFFFFF},
    {tsOffice2013White, Flat(0xFFFFFF, 0xD4D4D4), Office2013Hot, Office2013Down, Office2013Checked,
     Office2013Disabled, Keep, Keep, Keep, 0xFFFFFF},
    {tsOffice2013LightGray, Flat(0xF6F6F6, 0xC6C6C6), Office2013Hot, Office2013Down, Office2013Checked,
     Office2013Disabled, Keep, Keep, Keep, 0xFFFFFF},
    {tsOffice2013Gray, Flat(0xE5E5E5, 0xABABAB), Office2013Hot, Office2013Down, Office2013Checked,
     Office2013Disabled, Keep, Keep, Keep, 0xFFFFFF},
    {tsWindows10, Flat(0xF7F6F5, 0xE4E3E2), Win8Hot, Win8Down, Win8Checked, Win8Disabled, Keep, Keep, Keep, 0xFFFFFF},
    {tsOffice2016White, Flat(0xFFFFFF, 0xD4D4D4), Office2016Hot, Office2016Down, Office2016Checked,
     Flat(0xFFFFFF, 0xD4D4D4), 0x505050, 0x505050, 0x505050, 0x505050, 0xE3BDA3},
    {tsOffice2016Gray, Flat(0xB2B2B2, 0x444444), Office2016Hot, Office2016Down, Office2016Checked,
     Flat(0xB2B2B2, 0x444444), 0x424242, 0x424242, 0x424242, 0x424242, 0xE3BDA3},
    {tsOffice2016Black, Flat(0x363636, 0x444444), Flat(0x6A6A6A, 0x6A6A6A), Flat(0x444444, 0x444444),
     Flat(0x575757, 0x575757), Flat(0x363636, 0x444444), 0xA6A6A6, 0xA6A6A6, 0xA6A6A6, 0xC8C8C8},
    {tsOffice2019White, Solid(0xFFFFFF, 0xD4D4D4), Solid(0xF7E6D5, 0xF7E6D5), Solid(0xE3BDA3, 0xE3BDA3),
     Solid(0xF2D5C2, 0xF2D5C2), Flat(0xFFFFFF, 0xD4D4D4), Keep, 0x232425, 0x232425, 0x393A3B, 0xB0784A, 0xD4D4D4},
    {tsOffice2019Gray, Solid(0xD4D4D4, 0x8A8A8A), Solid(0xB8B8B8, 0xB8B8B8), Solid(0xA0A0A0, 0xA0A0A0),
     Solid(0xAEAEAE, 0xAEAEAE), Solid(0xD4D4D4, 0x8A8A8A), 0x232425, 0x232425, 0x232425, 0x232425, 0x5C5E60, 0xD4D4D4},
    {tsOffice2019Black, Solid(0x262626, 0x484848), Solid(0x505050, 0x505050), Solid(0x3E3E3E, 0x3E3E3E),
     Solid(0x444444, 0x444444), Solid(0x262626, 0x484848), 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x86888A, 0x505050},
};

// A linear search. A style without a row gives nullptr, and SetComponentStyle then leaves the
// button with the common defaults it wrote beforehand.
const TLookPreset* PresetOf(TRujStyle look)
{
    for (const TLookPreset& p : Presets)
        if (p.Look == look)
            return &p;
    return nullptr;
}

// Calls the setter unless the value is Keep. clNone is a different value and is written like a
// colour, which is how Flat clears an end colour.
void Put(TColor value, void (TGlowButtonAppearance::*set)(TColor), TGlowButtonAppearance& a)
{
    if (value != Keep)
        (a.*set)(value);
}

// Generates one writer per state by pasting the state's suffix into the setter names: Hot yields
// SetColorHot, SetColorHotTo, SetColorMirrorHot, SetColorMirrorHotTo and SetBorderColorHot.
// Renaming an appearance setter therefore breaks the expansions below. With gradients false the
// two gradient kinds stay as they were.
#define TAVIN_GLOW_STATE(State, Get)                                                                 \
    void Write##State(TGlowButtonAppearance& a, const TStatePreset& p, bool gradients)              \
    {                                                                                                \
        Put(p.Color, &TGlowButtonAppearance::SetColor##Get, a);  \
        Put(p.ColorTo, &TGlowButtonAppearance::SetColor##Get##To, a); \
        Put(p.Mirror, &TGlowButtonAppearance::SetColorMirror##Get, a); \
        Put(p.MirrorTo, &TGlowButtonAppearance::SetColorMirror##Get##To, a);                         \
        Put(p.Border, &TGlowButtonAppearance::SetBorderColor##Get, a); \
        if (gradients) {                                                                             \
            a.SetGradient##Get(ggVertical);                                                          \
            a.SetGradientMirror##Get(ggVertical);                                                    \
        }                                                                                            \
    }
// The empty suffix is intended: the normal state's setters carry no state name, as in SetColor and
// SetColorTo.
TAVIN_GLOW_STATE(Normal, )
TAVIN_GLOW_STATE(Hot, Hot)
TAVIN_GLOW_STATE(Down, Down)
TAVIN_GLOW_STATE(Checked, Checked)
TAVIN_GLOW_STATE(Disabled, Disabled)
#undef TAVIN_GLOW_STATE

bool IsOfficeTransparentLook(TRujStyle look)
{
    // The last comparison takes in every enumerator from tsOffice2016White onwards, so the order
    // of TRujStyle matters and a style appended at the end counts as transparent too.
    return look == tsOffice2010Blue || look == tsOffice2010Silver || look == tsOffice2010Black ||
           look == tsOffice2013White || look == tsOffice2013LightGray || look == tsOffice2013Gray ||
           look >= tsOffice2016White;
}

} // namespace

// Writes common defaults first and the look's row over them. The order matters: Keep in a row
// means the value already there, so a default written after the row would wipe out the look's own
// colour.
void TRurCustomGlowButton::SetComponentStyle(TRujStyle style)
{
    FRujStyle = style;
    // A custom style records the choice but leaves the appearance and FCompStyle alone; only the
    // key tip is brought up to date.
    if (style == tsCustom) {
        RecolourShortCutHint();
        return;
    }
    TGlowButtonAppearance& a = *FAppearance;
    if (!ParentFont()) {
        // The height is set only before loading has finished and outside a running load, so a
        // height read from the form survives. At a scale of 2 it becomes -22; a negative height
        // counts the characters without the internal leading.
        if (!FLoaded && !ComponentState().Contains(csLoading))
            Font()->SetHeight(RoundToInt(-11 * ScaleFactor()));
        Font()->SetColor(clWindowText);
    }
    // Without this reset, a row that keeps its text colours would show those of the style chosen
    // before it.
    a.SetTextColorChecked(0x000000);
    a.SetTextColorHot(0x000000);
    a.SetTextColorDown(0x000000);
    a.SetTranspOffice(IsOfficeTransparentLook(style));
    FCompStyle = style;
    // clNone switches the special border off: StateColors then leaves a hovered checked button its
    // ordinary checked border.
    a.SetBorderColorCheckedHot(clNone);
    // Relies on the enumerator order: styles before tsWindows8 are rounded, that one and later
    // ones square.
    SetRounded(style < tsWindows8);
    // The grey set for looks whose row leaves the disabled state at Keep.
    WriteDisabled(a, {0xF2F2F2, 0xF2F2F2, 0xB6B6B6, 0xF2F2F2, 0x808080}, false);
    if (style == tsOffice2003Blue || style == tsOffice2003Silver || style == tsOffice2003Olive || style == tsWhidbey) {
        WriteHot(a, LunaHot, true);
        WriteDown(a, LunaDown, true);
        WriteChecked(a, Office2003Checked, true);
    }
    if (const TLookPreset* p = PresetOf(style)) {
        WriteNormal(a, p->Normal, p->Gradients);
        WriteHot(a, p->Hot, p->Gradients);
        WriteDown(a, p->Down, p->Gradients);
        WriteChecked(a, p->Checked, p->Gradients);
        WriteDisabled(a, p->Disabled, false);
        // Unlike clWindowText above, this colour is written whether or not the button uses its
        // parent's font.
        if (p->FontColor != Keep)
            Font()->SetColor(p->FontColor);
        Put(p->TextHot, &TGlowButtonAppearance::SetTextColorHot, a);
        Put(p->TextDown, &TGlowButtonAppearance::SetTextColorDown, a);
        Put(p->TextChecked, &TGlowButtonAppearance::SetTextColorChecked, a);
        if (p->BorderCheckedHot != Keep)
            a.SetBorderColorCheckedHot(p->BorderCheckedHot);
        if (p->TextDisabled != Keep)
            a.SetTextColorDisabled(p->TextDisabled);
    }
    // Comes after the row is written, since the tip's lower colour is read from the appearance's
    // Color.
    RecolourShortCutHint();
    Invalidate();
}

// Maps four tones onto the five states. Down and checked both take the selected tone, and the
// disabled state keeps the background's fill with the disabled text colour as its border. The
// recorded style is not changed, so choosing a style later overwrites these colours.
void TRurCustomGlowButton::SetColorTones(const TColorTones& tones)
{
    TGlowButtonAppearance& a = *FAppearance;
    const TColorTone &b = tones.Background, &sel = tones.Selected, &h = tones.Hover, &dis = tones.Disabled;
    a.SetColor(b.BrushColor);
    a.SetColorTo(clNone);
    a.SetColorMirror(b.BrushColor);
    a.SetColorMirrorTo(b.BrushColor);
    a.SetBorderColor(b.BorderColor);
    // The same brush in all four fills makes the face even; false leaves the gradient kinds alone,
    // as they have nothing to show between equal colours.
    WriteHot(a, {h.BrushColor, h.BrushColor, h.BrushColor, h.BrushColor, h.BorderColor}, false);
    WriteDown(a, {sel.BrushColor, sel.BrushColor, sel.BrushColor, sel.BrushColor, sel.BorderColor}, false);
    WriteDisabled(a, {b.BrushColor, b.BrushColor, b.BrushColor, b.BrushColor, dis.TextColor}, false);
    WriteChecked(a, {sel.BrushColor, sel.BrushColor, sel.BrushColor, sel.BrushColor, sel.BorderColor}, false);
    // Tones make every glow button flat and still from now on.
    SetGlowSpeed(0);
    SetRounded(false);
    a.SetTextColorHot(h.TextColor);
    a.SetTextColorDown(sel.TextColor);
    a.SetTextColorChecked(sel.TextColor);
    // Disabled text in the same colour as its own brush would be unreadable, so medium grey
    // replaces it.
    a.SetTextColorDisabled(dis.TextColor == dis.BrushColor ? TColor(0x808080) : dis.TextColor);
    if (!ParentFont()) {
        if (!FLoaded)
            Font()->SetHeight(RoundToInt(-11 * ScaleFactor()));
        Font()->SetColor(b.TextColor);
        Font()->SetName(GetDefaultFontName());
    }
}

// Switches the size state and, with automatic sizing, the layout that goes with it. Large restores
// the remembered layout and drop-down place; the smaller states put the glyph left and the
// drop-down right.
void TRurCustomGlowButton::SetButtonSizeState(TButtonSizeState value)
{
    if (FButtonSizeState == value)
        return;
    // Remembered only on leaving the large state. Going from large with blGlyphTop to a smaller
    // state and on to bsGlyph keeps blGlyphTop stored, and ButtonSize reads it to measure the
    // large form in the meantime.
    if (FButtonSizeState == bsLarge) {
        FOldLayout = FLayout;
        FOldDropDownPosition = FDropDownPosition;
    }
    FButtonSizeState = value;
    // A text being read gives the layout and drop-down place the button had in this state; once
    // its own members are read, a refit while the form still loads sets them as in code.
    if (FAutoSize && !ComponentState().Contains(csReading)) {
        if (value == bsLarge) {
            SetLayout(FOldLayout);
            SetDropDownPosition(FOldDropDownPosition);
        } else {
            SetLayout(blGlyphLeft);
            SetDropDownPosition(dpRight);
        }
    }
    // Makes the next paint measure again when FAutoSize is set, as ApplyAutoSize treats it like a
    // first paint.
    FFirstPaint = true;
    // Without a window there is nothing to repaint; the flag set above waits for the first paint
    // or for ApplyPendingAutoSize.
    if (HandleAllocated())
        Repaint();
}
