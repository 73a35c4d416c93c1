#pragma once
// The SVG engine's readers of element kinds, style declarations, style rules, references and font
// families: the text side of an element's attributes, apart from any XML document. Portable.
#include <iterator>
#include <string_view>
#include <type_traits>
#include <vector>

#include "SysUtils.h"
#include "TypInfo.h"

TAVIN_ENUM(TRurGraphicsSVGElementType, etContainer, etSwitch, etDefs, etUse, etRect, etLine, etPolyline,
           etPolygon, etCircle, etEllipse, etPath, etImage, etText, etTextSpan, etTextSpanChild, etTextPath,
           etClipPath, etLinearGradient, etRadialGradient, etStyle, etStop, etPattern, etUnknown)

// The kind a node name gives (exact, case-sensitive; "#text" for a text node); etUnknown for others.
TRurGraphicsSVGElementType SVGElementTypeOf(const String& ANodeName);
// The same for the name as the document holds it (UTF-8).
TRurGraphicsSVGElementType SVGElementTypeOf(std::string_view ANodeName);

struct TRurGraphicsSVGDeclaration {
    String Name;
    String Value;
    bool operator==(const TRurGraphicsSVGDeclaration&) const = default;
};
using TRurGraphicsSVGDeclarations = std::vector<TRurGraphicsSVGDeclaration>;

// The text an element's declarations are read from: its style attribute and a ";", then every
// attribute (the style attribute too) as name:value in document order, joined by ";". Attributes
// come after the style, so presentation attributes win.
String SVGDeclarationText(const String& AStyle, const TRurGraphicsSVGDeclarations& AAttributes);

// "name: value; ..." into trimmed pairs in order. A part without ":" is skipped; in a part naming
// "xlink:href" the name ends at the first ":" after it.
TRurGraphicsSVGDeclarations SplitDeclarations(const String& AText);

// The text without the blanks and control characters at its ends, as Trim leaves it (either form:
// in UTF-8 they are the bytes up to the blank).
template <class C>
std::basic_string_view<C> SVGTrimmedView(std::basic_string_view<C> AText)
{
    const auto blank = [](C c) { return std::make_unsigned_t<C>(c) <= u' '; };
    while (!AText.empty() && blank(AText.front()))
        AText.remove_prefix(1);
    while (!AText.empty() && blank(AText.back()))
        AText.remove_suffix(1);
    return AText;
}

// The pairs SplitDeclarations gives, in order, handed to AVisit(name, value) as views into the text.
// A text as the document holds it (UTF-8) gives the same pairs in UTF-8: the separators are ASCII.
template <class C, class F>
void ForEachSVGDeclarationOf(std::basic_string_view<C> AText, F&& AVisit)
{
    using TView = std::basic_string_view<C>;
    constexpr C HRef[] = {'x', 'l', 'i', 'n', 'k', ':', 'h', 'r', 'e', 'f'};
    TView text = SVGTrimmedView(AText);
    while (!text.empty()) {
        const std::size_t end = text.find(C(';'));
        const TView part = text.substr(0, end);
        text = end == TView::npos ? TView() : SVGTrimmedView(text.substr(end + 1));

        const std::size_t href = part.find(TView(HRef, std::size(HRef)));
        const std::size_t colon = part.find(C(':'), href == TView::npos ? 0 : href + std::size(HRef));
        if (colon != TView::npos)
            AVisit(SVGTrimmedView(part.substr(0, colon)), SVGTrimmedView(part.substr(colon + 1)));
    }
}

template <class F>
void ForEachSVGDeclaration(std::u16string_view AText, F&& AVisit)
{
    ForEachSVGDeclarationOf(AText, AVisit);
}

template <class F>
void ForEachSVGDeclaration(std::string_view AText, F&& AVisit)
{
    ForEachSVGDeclarationOf(AText, AVisit);
}

// Whether the declarations of one attribute, as SplitDeclarations reads its part "name:value" of
// the joined text, are its trimmed name and value alone: no ";" splits it, and the name ends at
// the first ":" (no "xlink:href" moves it). Such an attribute is read without the text.
bool IsPlainSVGAttribute(std::string_view AName, std::string_view AValue);

// The declarations the element tree reads, by name ("xlink:href" and "href" alike); None for others.
enum class TRurGraphicsSVGDeclarationKind {
    None, Display, Fill, Stroke, FillRule, StrokeWidth, FontFamily, FontStyle, FontSize, PreserveAspectRatio,
    Offset, StopOpacity, StopColor, Opacity, HRef, Class, ID, ClipPath
};
TRurGraphicsSVGDeclarationKind SVGDeclarationKindOf(std::string_view AName);
TRurGraphicsSVGDeclarationKind SVGDeclarationKindOf(std::u16string_view AName);

struct TRurGraphicsSVGStyleRule {
    String ClassName;
    String Declarations;
    bool operator==(const TRurGraphicsSVGStyleRule&) const = default;
};

// The class rules of a style element's text (".name{declarations}" ...). Only class selectors give
// a rule; others are passed over.
std::vector<TRurGraphicsSVGStyleRule> ParseStyleRules(const String& AText);

// The id of "url(#id)", "url('#id')" or "url("#id")"; empty for any other value.
String ParseURLId(const String& AValue);

// The family name of a font-family value, and the style words "Bold" and "Italic" found in it.
String ParseFontFamily(const String& AValue, bool& ABold, bool& AItalic);
