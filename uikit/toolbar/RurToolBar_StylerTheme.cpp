// The theme file's property lines: a fixed order of "key=value" lines, one per property of the
// styler and its appearance objects. The layout is a list of sections (a key prefix, a table of
// fields, the object they belong to); the same tables serve writing and reading.
#include <span>

#include "RurToolBar_Styler.h"
#include "Streaming.h"
#include "SysUtils.h"

namespace {

// How a line is written and read: key=value as it stands; the comma text of a one-item list (so a
// value with spaces is quoted); or a list of font-style names after the first "=".
enum class LineForm { Plain, Comma, StyleNames };

// One property line for an object of type T. Get and Set are plain function pointers, which a
// lambda without captures converts to, so the tables below can be constexpr. Key is only the last
// part of the name in the file; the section's prefix goes in front of it.
template <class T>
struct ThemeField {
    const char16_t* Key;
    LineForm Form;
    String (*Get)(T&);
    void (*Set)(T&, const String&);
};

// ---- value forms ----

String ColourText(TColor colour)
{
    // A colour with a registered name is written by that name, any other as "$" and eight hex
    // digits: 0x9E9E9E becomes $009E9E9E. The cast to unsigned writes a negative value as its bit
    // pattern.
    String ident;
    if (IntToIdent(u"TColor", colour, ident))
        return ident;
    return u"$" + IntToHex(static_cast<unsigned>(colour), 8);
}

// Raises for empty text too, so a missing integer or colour line ends as "Corrupt file" in
// ApplyThemeLines.
int IntegerValue(const String& text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError(u"'" + text + u"' is not a valid integer value");
    return value;
}

// Reverses ColourText. The name is tried first, because IntegerValue raises on a name; the "$"
// digits are left to IntegerValue.
TColor ColourValue(const String& text)
{
    Int64 value = 0;
    if (IdentToInt(u"TColor", text, value))
        return static_cast<TColor>(value);
    return IntegerValue(text);
}

// Files hold the name and not the number, so reordering an enum leaves them readable, while
// renaming a value does not.
template <PublishedEnum E>
String EnumText(E value)
{
    return EnumInfoOf<E>().Name(value);
}

// A known name sets the value; anything else leaves it.
template <PublishedEnum E, class T>
void SetEnumIfKnown(T& object, void (T::*set)(E), const String& text)
{
    // ValueOf gives a negative number for an unknown name. Nothing is raised then, so
    // CheckThemeLines accepts such a line and the styler being loaded keeps the value it had
    // before, not a default.
    const int value = EnumInfoOf<E>().ValueOf(text);
    if (value >= 0)
        (object.*set)(static_cast<E>(value));
}

// Unlike the enums read by SetEnumIfKnown, a direction is assigned whatever the text: anything but
// gdHorizontal, an empty value included, gives gdVertical.
TGradientDirection DirectionValue(const String& text)
{
    return SameText(text, u"gdHorizontal") ? gdHorizontal : gdVertical;
}

// The spelling differs from the one BooleanValue compares with, which works because SameText
// ignores case.
String BooleanText(bool value) { return value ? u"True" : u"False"; }
// Any other text, also that of a missing line, reads as false and raises nothing.
bool BooleanValue(const String& text) { return SameText(text, u"TRUE"); }

// Joins the names in enum order with commas and no spaces, for example "fsBold,fsItalic". A font
// without styles gives empty text, which SetFontStyleNames reads back as no styles.
String FontStyleText(TFontStyles styles)
{
    String text;
    for (int s = fsBold; s <= fsStrikeOut; ++s)
        if (styles.Contains(static_cast<TFontStyle>(s)))
            text += (text.empty() ? u"" : u",") + EnumText(static_cast<TFontStyle>(s));
    return text;
}

// The look's fonts are designed at 96 DPI (the controls scale them): their points are counted at
// that resolution, so a file means the same fonts on every screen it is read on.
String DesignPointsText(TFont& font) { return IntToStr(-MulDiv(font.Height(), 72, 96)); }
// The minus sign makes it a character height rather than a cell height. 8 points give MulDiv(8,
// 96, 72) = 11, so the height is -11, and DesignPointsText turns that back into 8. Whole points
// are coarser than pixels: a height of -10 counts as 7.5, is written as 8 and comes back as -11.
void SetDesignPoints(TFont& font, const String& text) { font.SetHeight(-MulDiv(IntegerValue(text), 96, 72)); }

// Replaces the whole set: it starts empty, so a style that the list does not name is switched off,
// and an unknown name has no effect.
void SetFontStyleNames(TFont& font, const String& list)
{
    TStringList names;
    names.SetCommaText(list);
    TFontStyles styles;
    for (int s = fsBold; s <= fsStrikeOut; ++s)
        if (names.IndexOf(EnumText(static_cast<TFontStyle>(s))) >= 0)
            styles.Include(static_cast<TFontStyle>(s));
    font.SetStyle(styles);
}

// ---- field tables ----

#define RUR_COLOUR(T, Name)                                                                                \
    ThemeField<T>{u"" #Name, LineForm::Plain, [](T& o) { return ColourText(o.Name()); },                   \
                  [](T& o, const String& v) { o.Set##Name(ColourValue(v)); }}
// Name serves as the key in the file, the read accessor and, after "Set", the write accessor.
// Renaming an accessor therefore changes the file's key, and lines with the old key no longer give
// a value.
#define RUR_INTEGER(T, Name)                                                                               \
    ThemeField<T>{u"" #Name, LineForm::Plain, [](T& o) { return IntToStr(o.Name()); },                     \
                  [](T& o, const String& v) { o.Set##Name(IntegerValue(v)); }}
// Kept apart from RUR_ENUM because DirectionValue always assigns a direction, where RUR_ENUM
// leaves the property alone on an unknown name.
#define RUR_DIRECTION(T, Name)                                                                             \
    ThemeField<T>{u"" #Name, LineForm::Plain, [](T& o) { return EnumText(o.Name()); },                     \
                  [](T& o, const String& v) { o.Set##Name(DirectionValue(v)); }}
// Name's setter has to be declared in T itself: the pointer to an inherited member has the base
// class's type, and SetEnumIfKnown could then not settle on one T.
#define RUR_ENUM(T, Name)                                                                                  \
    ThemeField<T>{u"" #Name, LineForm::Plain, [](T& o) { return EnumText(o.Name()); },                     \
                  [](T& o, const String& v) { SetEnumIfKnown(o, &T::Set##Name, v); }}
// The comma form adds no quotes here, since neither the keys nor True and False contain a space or
// comma.
#define RUR_BOOLEAN(T, Name)                                                                               \
    ThemeField<T>{u"" #Name, LineForm::Comma, [](T& o) { return BooleanText(o.Name()); },                  \
                  [](T& o, const String& v) { o.Set##Name(BooleanValue(v)); }}

using Styler = TCustomRurToolBarStyler;

// The order of entries, here and in the other tables, is the order of lines in the file. Reading
// takes lines by position and then looks for the key, so an entry that is added, removed or moved
// makes existing files fail or lose values from that point on.
constexpr ThemeField<TButtonAppearance> kButtonFields[] = {
    RUR_COLOUR(TButtonAppearance, Color), RUR_COLOUR(TButtonAppearance, ColorTo),
    RUR_COLOUR(TButtonAppearance, ColorChecked), RUR_COLOUR(TButtonAppearance, ColorCheckedTo),
    RUR_COLOUR(TButtonAppearance, ColorDown), RUR_COLOUR(TButtonAppearance, ColorDownTo),
    RUR_COLOUR(TButtonAppearance, ColorHot), RUR_COLOUR(TButtonAppearance, ColorHotTo),
    RUR_COLOUR(TButtonAppearance, CaptionTextColor), RUR_COLOUR(TButtonAppearance, CaptionTextColorHot),
    RUR_COLOUR(TButtonAppearance, CaptionTextColorDown), RUR_COLOUR(TButtonAppearance, CaptionTextColorChecked),
    RUR_DIRECTION(TButtonAppearance, GradientDirection), RUR_DIRECTION(TButtonAppearance, GradientDirectionHot),
    RUR_DIRECTION(TButtonAppearance, GradientDirectionDown),
    RUR_DIRECTION(TButtonAppearance, GradientDirectionChecked), RUR_COLOUR(TButtonAppearance, BorderColor),
    RUR_COLOUR(TButtonAppearance, BorderDownColor), RUR_COLOUR(TButtonAppearance, BorderHotColor),
    RUR_COLOUR(TButtonAppearance, BorderCheckedColor),
};

// Color, Style, Size, Name; the caption font of the styler has no name line.
constexpr ThemeField<TFont> kFontFields[] = {
    RUR_COLOUR(TFont, Color),
    {u"Style", LineForm::StyleNames, [](TFont& f) { return FontStyleText(f.Style()); }, &SetFontStyleNames},
    {u"Size", LineForm::Plain, &DesignPointsText, &SetDesignPoints},
    {u"Name", LineForm::Comma, [](TFont& f) { return f.Name(); }, [](TFont& f, const String& v) { f.SetName(v); }},
};

// Shared by several sections, among them Color, DockColor and the group toolbar's two backgrounds.
// The functions take the base type, so an object of a descendant class passes as well.
constexpr ThemeField<TGradientBackground> kGradientFields[] = {
    RUR_COLOUR(TGradientBackground, Color), RUR_COLOUR(TGradientBackground, ColorTo),
    RUR_DIRECTION(TGradientBackground, Direction), RUR_INTEGER(TGradientBackground, Steps),
};

// The mirror half is an object of its own inside Color and ColorHot, so these lines carry a
// "Mirror." prefix and directly follow the gradient lines of their owner.
constexpr ThemeField<TMirrorGradient> kMirrorFields[] = {
    RUR_COLOUR(TMirrorGradient, Color), RUR_COLOUR(TMirrorGradient, ColorTo),
    RUR_COLOUR(TMirrorGradient, ColorMirror), RUR_COLOUR(TMirrorGradient, ColorMirrorTo),
};

// Used for the styler's own caption and again for the group's, so a new entry adds a line at two
// places in the file.
constexpr ThemeField<TCaptionAppearance> kCaptionFields[] = {
    RUR_COLOUR(TCaptionAppearance, CaptionColor), RUR_COLOUR(TCaptionAppearance, CaptionColorTo),
    RUR_COLOUR(TCaptionAppearance, CaptionTextColor), RUR_COLOUR(TCaptionAppearance, CaptionBorderColor),
    RUR_COLOUR(TCaptionAppearance, CaptionColorHot), RUR_COLOUR(TCaptionAppearance, CaptionColorHotTo),
    RUR_COLOUR(TCaptionAppearance, CaptionTextColorHot), RUR_COLOUR(TCaptionAppearance, CaptionBorderColorHot),
};

// The two lines differ when missing: LineColor raises, while Line3D becomes false.
constexpr ThemeField<TContainerAppearance> kContainerFields[] = {
    RUR_COLOUR(TContainerAppearance, LineColor),
    RUR_BOOLEAN(TContainerAppearance, Line3D),
};

// 25 colours and then 10 gradient kinds. The table serves both GlowButtonAppearance and
// CompactGlowButtonAppearance, which makes 70 of the file's lines.
constexpr ThemeField<TGlowButtonAppearance> kGlowFields[] = {
    RUR_COLOUR(TGlowButtonAppearance, BorderColor), RUR_COLOUR(TGlowButtonAppearance, BorderColorHot),
    RUR_COLOUR(TGlowButtonAppearance, BorderColorDown), RUR_COLOUR(TGlowButtonAppearance, BorderColorChecked),
    RUR_COLOUR(TGlowButtonAppearance, BorderColorDisabled), RUR_COLOUR(TGlowButtonAppearance, Color),
    RUR_COLOUR(TGlowButtonAppearance, ColorTo), RUR_COLOUR(TGlowButtonAppearance, ColorChecked),
    RUR_COLOUR(TGlowButtonAppearance, ColorCheckedTo), RUR_COLOUR(TGlowButtonAppearance, ColorDisabled),
    RUR_COLOUR(TGlowButtonAppearance, ColorDisabledTo), RUR_COLOUR(TGlowButtonAppearance, ColorDown),
    RUR_COLOUR(TGlowButtonAppearance, ColorDownTo), RUR_COLOUR(TGlowButtonAppearance, ColorHot),
    RUR_COLOUR(TGlowButtonAppearance, ColorHotTo), RUR_COLOUR(TGlowButtonAppearance, ColorMirror),
    RUR_COLOUR(TGlowButtonAppearance, ColorMirrorTo), RUR_COLOUR(TGlowButtonAppearance, ColorMirrorHot),
    RUR_COLOUR(TGlowButtonAppearance, ColorMirrorHotTo), RUR_COLOUR(TGlowButtonAppearance, ColorMirrorDown),
    RUR_COLOUR(TGlowButtonAppearance, ColorMirrorDownTo), RUR_COLOUR(TGlowButtonAppearance, ColorMirrorChecked),
    RUR_COLOUR(TGlowButtonAppearance, ColorMirrorCheckedTo),
    RUR_COLOUR(TGlowButtonAppearance, ColorMirrorDisabled),
    RUR_COLOUR(TGlowButtonAppearance, ColorMirrorDisabledTo), RUR_ENUM(TGlowButtonAppearance, Gradient),
    RUR_ENUM(TGlowButtonAppearance, GradientMirror), RUR_ENUM(TGlowButtonAppearance, GradientHot),
    RUR_ENUM(TGlowButtonAppearance, GradientMirrorHot), RUR_ENUM(TGlowButtonAppearance, GradientDown),
    RUR_ENUM(TGlowButtonAppearance, GradientMirrorDown), RUR_ENUM(TGlowButtonAppearance, GradientChecked),
    RUR_ENUM(TGlowButtonAppearance, GradientMirrorChecked), RUR_ENUM(TGlowButtonAppearance, GradientDisabled),
    RUR_ENUM(TGlowButtonAppearance, GradientMirrorDisabled),
};

// BorderColor, the four fill colours, the two gradient kinds, Steps; ShadowColor sits between
// the colours and the gradients in the page background's lines.
constexpr ThemeField<TVistaBackground> kVistaFields[] = {
    RUR_COLOUR(TVistaBackground, BorderColor), RUR_COLOUR(TVistaBackground, Color),
    RUR_COLOUR(TVistaBackground, ColorTo), RUR_COLOUR(TVistaBackground, ColorMirror),
    RUR_COLOUR(TVistaBackground, ColorMirrorTo), RUR_ENUM(TVistaBackground, Gradient),
    RUR_ENUM(TVistaBackground, GradientMirror), RUR_INTEGER(TVistaBackground, Steps),
};
// A table of its own because only the page background writes its shadow colour; the pager caption
// and the group's page use kVistaFields without it.
constexpr ThemeField<TVistaBackground> kShadowField[] = {RUR_COLOUR(TVistaBackground, ShadowColor)};
// TextColor is reached through the text background type and so cannot join kVistaFields, whose
// functions take the base type.
constexpr ThemeField<TVistaTextBackground> kPagerTextField[] = {RUR_COLOUR(TVistaTextBackground, TextColor)};

// The tab's lines are split into this table and kTabLookFields because the lines of the tab's font
// stand between them. Both take the base type, so they serve the styler's tab and the group's tab
// alike.
constexpr ThemeField<TCustomTabAppearance> kTabColourFields[] = {
    RUR_COLOUR(TCustomTabAppearance, BorderColor), RUR_COLOUR(TCustomTabAppearance, BorderColorHot),
    RUR_COLOUR(TCustomTabAppearance, BorderColorSelected), RUR_COLOUR(TCustomTabAppearance, BorderColorSelectedHot),
    RUR_COLOUR(TCustomTabAppearance, BorderColorDown), RUR_COLOUR(TCustomTabAppearance, BorderColorDisabled),
    RUR_COLOUR(TCustomTabAppearance, Color), RUR_COLOUR(TCustomTabAppearance, ColorTo),
    RUR_COLOUR(TCustomTabAppearance, ColorSelected), RUR_COLOUR(TCustomTabAppearance, ColorSelectedTo),
    RUR_COLOUR(TCustomTabAppearance, ColorDisabled), RUR_COLOUR(TCustomTabAppearance, ColorDisabledTo),
    RUR_COLOUR(TCustomTabAppearance, ColorHot), RUR_COLOUR(TCustomTabAppearance, ColorHotTo),
    RUR_COLOUR(TCustomTabAppearance, ColorMirror), RUR_COLOUR(TCustomTabAppearance, ColorMirrorTo),
    RUR_COLOUR(TCustomTabAppearance, ColorMirrorHot), RUR_COLOUR(TCustomTabAppearance, ColorMirrorHotTo),
    RUR_COLOUR(TCustomTabAppearance, ColorMirrorSelected), RUR_COLOUR(TCustomTabAppearance, ColorMirrorSelectedTo),
    RUR_COLOUR(TCustomTabAppearance, ColorMirrorDisabled), RUR_COLOUR(TCustomTabAppearance, ColorMirrorDisabledTo),
};

// The part of a tab that follows its font lines. The gradient kinds keep their value on an unknown
// name, while the colours after them have to convert.
constexpr ThemeField<TCustomTabAppearance> kTabLookFields[] = {
    RUR_ENUM(TCustomTabAppearance, Gradient), RUR_ENUM(TCustomTabAppearance, GradientMirror),
    RUR_ENUM(TCustomTabAppearance, GradientHot), RUR_ENUM(TCustomTabAppearance, GradientMirrorHot),
    RUR_ENUM(TCustomTabAppearance, GradientSelected), RUR_ENUM(TCustomTabAppearance, GradientMirrorSelected),
    RUR_ENUM(TCustomTabAppearance, GradientDisabled), RUR_ENUM(TCustomTabAppearance, GradientMirrorDisabled),
    RUR_COLOUR(TCustomTabAppearance, TextColor), RUR_COLOUR(TCustomTabAppearance, TextColorHot),
    RUR_COLOUR(TCustomTabAppearance, TextColorSelected), RUR_COLOUR(TCustomTabAppearance, TextColorDisabled),
    RUR_COLOUR(TCustomTabAppearance, ShadowColor), RUR_COLOUR(TCustomTabAppearance, HighLightColor),
    RUR_COLOUR(TCustomTabAppearance, HighLightColorHot), RUR_COLOUR(TCustomTabAppearance, HighLightColorSelected),
    RUR_COLOUR(TCustomTabAppearance, HighLightColorSelectedHot),
    RUR_COLOUR(TCustomTabAppearance, HighLightColorDown),
};

// Split like the tab tables: the group's font lines come between these colours and
// kGroupLookFields.
constexpr ThemeField<TGroupAppearance> kGroupColourFields[] = {
    RUR_COLOUR(TGroupAppearance, BorderColor), RUR_COLOUR(TGroupAppearance, Color),
    RUR_COLOUR(TGroupAppearance, ColorTo), RUR_COLOUR(TGroupAppearance, ColorMirror),
    RUR_COLOUR(TGroupAppearance, ColorMirrorTo),
};
constexpr ThemeField<TGroupAppearance> kGroupLookFields[] = {
    RUR_ENUM(TGroupAppearance, Gradient), RUR_ENUM(TGroupAppearance, GradientMirror),
    RUR_COLOUR(TGroupAppearance, TextColor),
};

// Only the toolbar's own two borders; its Color and ColorHot are objects and get sections with
// kGradientFields.
constexpr ThemeField<TToolBarAppearance> kToolBarFields[] = {
    RUR_COLOUR(TToolBarAppearance, BorderColor), RUR_COLOUR(TToolBarAppearance, BorderColorHot),
};

// Steps is the last line a file must have. It is an integer, so a list that ends before it raises.
constexpr ThemeField<TQATAppearance> kQATFields[] = {
    RUR_COLOUR(TQATAppearance, BorderColor), RUR_COLOUR(TQATAppearance, Color),
    RUR_COLOUR(TQATAppearance, ColorTo), RUR_COLOUR(TQATAppearance, FullSizeBorderColor),
    RUR_COLOUR(TQATAppearance, FullSizeColor), RUR_COLOUR(TQATAppearance, FullSizeColorTo),
    RUR_INTEGER(TQATAppearance, Steps),
};

// The first line after the preset name; AutoThemeAdapt goes through the virtual write accessor.
constexpr ThemeField<Styler> kAutoThemeField[] = {RUR_BOOLEAN(Styler, AutoThemeAdapt)};

// These setters belong to the styler and send codes 5 and 2 for each changed value; the update
// bracket in LoadThemeLines holds them back.
constexpr ThemeField<Styler> kHandleFields[] = {
    RUR_ENUM(Styler, DragGripStyle), RUR_COLOUR(Styler, RightHandleColor), RUR_COLOUR(Styler, RightHandleColorHot),
    RUR_COLOUR(Styler, RightHandleColorTo), RUR_COLOUR(Styler, RightHandleColorHotTo),
    RUR_COLOUR(Styler, RightHandleColorDown), RUR_COLOUR(Styler, RightHandleColorDownTo),
    RUR_COLOUR(Styler, FloatingWindowBorderColor), RUR_INTEGER(Styler, FloatingWindowBorderWidth),
};

constexpr ThemeField<Styler> kBorderFields[] = {RUR_COLOUR(Styler, BorderColor), RUR_COLOUR(Styler, BorderColorHot)};

// The last line: an empty or missing one leaves the colour as it is (an older, shorter file).
constexpr ThemeField<Styler> kFormBorderField[] = {
    {u"FormBorderColor", LineForm::Plain, [](Styler& s) { return ColourText(s.FormBorderColor()); },
     [](Styler& s, const String& v) {
         // ColourValue raises on empty text, so without this test a file that lacks the line would
         // count as corrupt.
         if (!v.empty())
             s.SetFormBorderColor(ColourValue(v));
     }},
};

// After it, the caption font's name, which the fixed layout of the older lines leaves out: a missing
// or empty line (a file of an older writer) keeps the name.
constexpr ThemeField<TFont> kCaptionFontNameField[] = {
    {u"Name", LineForm::Comma, [](TFont& f) { return f.Name(); },
     [](TFont& f, const String& v) {
         // Without the test a missing line would give the font an empty name, as it does for the
         // Name entry of kFontFields.
         if (!v.empty())
             f.SetName(v);
     }},
};

#undef RUR_COLOUR
#undef RUR_INTEGER
#undef RUR_DIRECTION
#undef RUR_ENUM
#undef RUR_BOOLEAN

// Every section of the file in order: visit(prefix, fields, object).
template <class Visit>
void ForEachSection(Styler& s, Visit&& visit)
{
    // The objects differ in type from section to section, so visit has to be a generic callable.
    // There are 304 lines in all: 302 up to QATAppearance.Steps, then the two that may be missing.
    const std::span font(kFontFields);
    const std::span vista(kVistaFields);
    // Comes first, so whatever a descendant's SetAutoThemeAdapt writes to the colours is
    // overwritten by the lines that follow.
    visit(u"", std::span(kAutoThemeField), s);
    visit(u"ButtonAppearance.", std::span(kButtonFields), *s.ButtonAppearance());
    visit(u"ButtonAppearance.CaptionFont.", font, *s.ButtonAppearance()->CaptionFont());
    visit(u"Color.", std::span(kGradientFields), *s.Color());
    visit(u"Color.Mirror.", std::span(kMirrorFields), *s.Color()->Mirror());
    visit(u"DockColor.", std::span(kGradientFields), *s.DockColor());
    visit(u"Font.", font, *s.Font());
    visit(u"", std::span(kHandleFields), s);
    visit(u"CaptionAppearance.", std::span(kCaptionFields), *s.CaptionAppearance());
    visit(u"", std::span(kBorderFields), s);
    visit(u"ColorHot.", std::span(kGradientFields), *s.ColorHot());
    visit(u"ColorHot.Mirror.", std::span(kMirrorFields), *s.ColorHot()->Mirror());
    // The first three entries are Color, Style and Size. Name has to stay last in kFontFields, or
    // this section would drop another property.
    visit(u"CaptionFont.", font.first(3), *s.CaptionFont());
    visit(u"ContainerAppearance.", std::span(kContainerFields), *s.ContainerAppearance());
    visit(u"GlowButtonAppearance.", std::span(kGlowFields), *s.GlowButtonAppearance());
    // The pager caption takes all eight background lines and then its text colour under the same
    // prefix.
    visit(u"PagerCaption.", vista, *s.PagerCaption());
    visit(u"PagerCaption.", std::span(kPagerTextField), *s.PagerCaption());
    visit(u"PagerCaption.Font.", font, *s.PagerCaption()->Font());
    visit(u"TabAppearance.BackGround.", std::span(kGradientFields), *s.TabAppearance()->BackGround());
    TCustomTabAppearance& tab = *s.TabAppearance();
    visit(u"TabAppearance.", std::span(kTabColourFields), tab);
    visit(u"TabAppearance.Font.", font, *tab.Font());
    visit(u"TabAppearance.", std::span(kTabLookFields), tab);
    TVistaBackground& page = *s.PageAppearance();
    // Nine lines under one prefix: the first five entries of kVistaFields (border and fills), the
    // shadow colour, then the remaining three (two gradient kinds and Steps). The cut at 5 here
    // and in the subspan has to follow any change to that table.
    visit(u"PageAppearance.", vista.first(5), page);
    visit(u"PageAppearance.", std::span(kShadowField), page);
    visit(u"PageAppearance.", vista.subspan(5), page);
    TGroupAppearance& group = *s.GroupAppearance();
    visit(u"GroupAppearance.", std::span(kGroupColourFields), group);
    visit(u"GroupAppearance.Font.", font, *group.Font());
    visit(u"GroupAppearance.", std::span(kGroupLookFields), group);
    visit(u"GroupAppearance.CaptionAppearance.", std::span(kCaptionFields), *group.CaptionAppearance());
    visit(u"GroupAppearance.PageAppearance.", vista, *group.PageAppearance());
    TCustomTabAppearance& groupTab = *group.TabAppearance();
    visit(u"GroupAppearance.TabAppearance.", std::span(kTabColourFields), groupTab);
    visit(u"GroupAppearance.TabAppearance.Font.", font, *groupTab.Font());
    visit(u"GroupAppearance.TabAppearance.", std::span(kTabLookFields), groupTab);
    TToolBarAppearance& toolBar = *group.ToolBarAppearance();
    visit(u"GroupAppearance.ToolBarAppearance.", std::span(kToolBarFields), toolBar);
    visit(u"GroupAppearance.ToolBarAppearance.Color.", std::span(kGradientFields), *toolBar.Color());
    visit(u"GroupAppearance.ToolBarAppearance.ColorHot.", std::span(kGradientFields), *toolBar.ColorHot());
    visit(u"CompactGlowButtonAppearance.", std::span(kGlowFields), *s.CompactGlowButtonAppearance());
    visit(u"QATAppearance.", std::span(kQATFields), *s.QATAppearance());
    // The two sections that accept a missing line have to stay at the end. Lines are taken by
    // position, so a shorter file can lack only its last ones.
    visit(u"", std::span(kFormBorderField), s);
    visit(u"CaptionFont.", std::span(kCaptionFontNameField), *s.CaptionFont());
}

// Quotes the whole item and not just the value: Font.Name=Two Words becomes "Font.Name=Two Words"
// with the quotes around key and value. LineValue undoes this with SetCommaText.
String CommaTextOf(const String& item)
{
    TStringList list;
    list.Add(item);
    return list.CommaText();
}

// The text after the first "="; empty when there is none.
String ValueAfterEqualSign(const String& line)
{
    const size_t at = line.find(u'=');
    return at == String::npos ? String() : line.substr(at + 1);
}

// For the plain and comma forms the key must match, or the result is empty text; what that means
// is up to the field's setter.
String LineValue(const String& line, const String& key, LineForm form)
{
    TStringList items;
    // Read as comma text, Font.Style=fsBold,fsItalic would fall into two items, and the value of
    // the key would be fsBold alone. The raw text after "=" keeps both names; the key is not
    // compared.
    if (form == LineForm::StyleNames)
        return ValueAfterEqualSign(line);
    // Plain lines take this path too. They hold no spaces or commas, so they stay one item.
    items.SetCommaText(line);
    return items.Values(key);
}

} // namespace

// Returns one string per field, in the order ApplyThemeLines expects. The caller supplies the
// file's first line, which is not part of the list.
std::vector<String> TCustomRurToolBarStyler::SaveThemeLines() const
{
    std::vector<String> lines;
    // The sections hand out the objects for reading and writing alike; saving only reads them.
    auto& self = const_cast<TCustomRurToolBarStyler&>(*this);
    ForEachSection(self, [&lines](const char16_t* prefix, auto fields, auto& object) {
        for (const auto& field : fields) {
            const String line = String(prefix) + field.Key + u"=" + field.Get(object);
            // Style lines are left unquoted although they may contain commas, which is why
            // LineValue cuts them at the "=" instead of parsing them.
            lines.push_back(field.Form == LineForm::Comma ? CommaTextOf(line) : line);
        }
    });
    return lines;
}

// Works straight on this styler and sets values one by one, so after an exception the earlier
// lines remain applied. LoadThemeLines therefore checks the lines first.
void TCustomRurToolBarStyler::ApplyThemeLines(const std::vector<String>& lines)
{
    // Runs on across all sections, so it lives outside the visitor.
    size_t index = 0;
    try {
        ForEachSection(*this, [&lines, &index](const char16_t* prefix, auto fields, auto& object) {
            for (const auto& field : fields) {
                // A line past the end counts as empty, and the field's setter decides: colours and
                // numbers raise, booleans become false, directions vertical, other enums stay, and
                // font styles are cleared. Lines beyond the last field are ignored.
                const String line = index < lines.size() ? lines[index] : String();
                ++index;
                field.Set(object, LineValue(line, String(prefix) + field.Key, field.Form));
            }
        });
    } catch (const std::exception&) {
        // Whatever a setter raised, such as the EConvertError of IntegerValue, reaches the caller
        // as this one message.
        throw Exception(u"Corrupt file");
    }
}

// Only lines that raise are found. Unknown enum names and keys of boolean or direction fields that
// do not match pass the check. The scratch styler is of the base class, so a descendant's
// SetAutoThemeAdapt does not run here.
void TCustomRurToolBarStyler::CheckThemeLines(const std::vector<String>& lines)
{
    // A scratch styler takes every line, so a bad line is found before the real one changes.
    TCustomRurToolBarStyler(nullptr).ApplyThemeLines(lines);
}

void TCustomRurToolBarStyler::LoadThemeLines(const std::vector<String>& lines)
{
    // Done before the bracket opens, so a corrupt list raises without any value changed or code
    // sent.
    CheckThemeLines(lines);
    // The bracket swallows the codes of the single setters, and one code 2 follows at the end. If
    // the caller has its own BeginUpdate open, that code is held back too, and the caller has to
    // send one after its EndUpdate.
    ChangeAtOnce([&] { ApplyThemeLines(lines); });
}
