#include "RurGraphicsSVGEngine_Attributes.h"

#include <algorithm>

namespace {

struct TElementName {
    std::u16string_view Name;
    TRurGraphicsSVGElementType Type;
};

constexpr TElementName ElementNames[] = {
    {u"g", etContainer},          {u"switch", etSwitch},     {u"defs", etDefs},
    {u"use", etUse},              {u"rect", etRect},         {u"line", etLine},
    {u"polyline", etPolyline},    {u"polygon", etPolygon},   {u"circle", etCircle},
    {u"ellipse", etEllipse},      {u"path", etPath},         {u"image", etImage},
    {u"text", etText},            {u"tspan", etTextSpan},    {u"#text", etTextSpanChild},
    {u"textPath", etTextPath},    {u"clipPath", etClipPath}, {u"linearGradient", etLinearGradient},
    {u"radialGradient", etRadialGradient}, {u"style", etStyle}, {u"stop", etStop},
    {u"pattern", etPattern},
};

template <class C>
TRurGraphicsSVGDeclarationKind DeclarationKindOf(std::basic_string_view<C> AName)
{
    // Told apart by the first character, then among the few names that start with it ("xlink:href"
    // and "href" alike).
    using K = TRurGraphicsSVGDeclarationKind;
    auto is = [&](std::string_view AWord) {
        return std::equal(AName.begin(), AName.end(), AWord.begin(), AWord.end(), [](C a, char b) { return a == C(b); });
    };
    if (AName.empty())
        return K::None;
    switch (AName.front()) {
    case C('c'):
        return is("class") ? K::Class : is("clip-path") ? K::ClipPath : K::None;
    case C('d'):
        return is("display") ? K::Display : K::None;
    case C('f'):
        return is("fill")          ? K::Fill
               : is("fill-rule")   ? K::FillRule
               : is("font-family") ? K::FontFamily
               : is("font-style")  ? K::FontStyle
               : is("font-size")   ? K::FontSize
                                   : K::None;
    case C('h'):
        return is("href") ? K::HRef : K::None;
    case C('i'):
        return is("id") ? K::ID : K::None;
    case C('o'):
        return is("offset") ? K::Offset : is("opacity") ? K::Opacity : K::None;
    case C('p'):
        return is("preserveAspectRatio") ? K::PreserveAspectRatio : K::None;
    case C('s'):
        return is("stroke")         ? K::Stroke
               : is("stroke-width") ? K::StrokeWidth
               : is("stop-opacity") ? K::StopOpacity
               : is("stop-color")   ? K::StopColor
                                    : K::None;
    case C('x'):
        return is("xlink:href") ? K::HRef : K::None;
    default:
        return K::None;
    }
}

// The text without the blanks and control characters at its ends, as Trim leaves it.
std::u16string_view TrimmedView(std::u16string_view AText)
{
    while (!AText.empty() && AText.front() <= u' ')
        AText.remove_prefix(1);
    while (!AText.empty() && AText.back() <= u' ')
        AText.remove_suffix(1);
    return AText;
}

// The text from `from` up to the next `close`; empty when there is none.
String Between(const String& text, std::size_t from, const String& close)
{
    const std::size_t end = text.find(close, from);
    return end == String::npos ? String() : text.substr(from, end - from);
}

} // namespace

TRurGraphicsSVGElementType SVGElementTypeOf(const String& ANodeName)
{
    for (const TElementName& entry : ElementNames)
        if (ANodeName == entry.Name)
            return entry.Type;
    return etUnknown;
}

TRurGraphicsSVGElementType SVGElementTypeOf(std::string_view ANodeName)
{
    for (const TElementName& entry : ElementNames) {
        const std::u16string_view name = entry.Name;
        if (name.size() == ANodeName.size() && name.front() == char16_t(static_cast<unsigned char>(ANodeName.front())) &&
            std::equal(name.begin(), name.end(), ANodeName.begin(),
                       [](char16_t a, char b) { return a == char16_t(static_cast<unsigned char>(b)); }))
            return entry.Type;
    }
    return etUnknown;
}

String SVGDeclarationText(const String& AStyle, const TRurGraphicsSVGDeclarations& AAttributes)
{
    String text = AStyle.empty() ? String() : AStyle + u";";
    for (std::size_t i = 0; i < AAttributes.size(); ++i)
        text += (i > 0 ? u";" : u"") + AAttributes[i].Name + u":" + AAttributes[i].Value;
    return text;
}

TRurGraphicsSVGDeclarations SplitDeclarations(const String& AText)
{
    TRurGraphicsSVGDeclarations declarations;
    ForEachSVGDeclaration(AText, [&](std::u16string_view AName, std::u16string_view AValue) {
        declarations.push_back({String(AName), String(AValue)});
    });
    return declarations;
}

bool IsPlainSVGAttribute(std::string_view AName, std::string_view AValue)
{
    // "xlink:href" in "name:value" lies in the value, or across the joining ":" of a name ending
    // in "xlink".
    return std::none_of(AName.begin(), AName.end(), [](char c) { return c == ':' || c == ';'; }) &&
           AValue.find(';') == std::string_view::npos &&
           (AValue.find(':') == std::string_view::npos || AValue.find("xlink:href") == std::string_view::npos) &&
           !(AName.ends_with("xlink") && AValue.starts_with("href"));
}

TRurGraphicsSVGDeclarationKind SVGDeclarationKindOf(std::string_view AName)
{
    return DeclarationKindOf(AName);
}

TRurGraphicsSVGDeclarationKind SVGDeclarationKindOf(std::u16string_view AName)
{
    return DeclarationKindOf(AName);
}

std::vector<TRurGraphicsSVGStyleRule> ParseStyleRules(const String& AText)
{
    std::vector<TRurGraphicsSVGStyleRule> rules;
    // The text still to read is a window on the given text while each rule starts it (the common
    // case: one pass over the text however many rules it has), or a text of its own otherwise.
    String rest;
    std::u16string_view text = TrimmedView(AText);
    for (;;) {
        const std::size_t dot = text.find(u'.'), open = text.find(u'{'), close = text.find(u'}');
        if (dot == String::npos || open == String::npos || close == String::npos)
            break;
        // ".fil { ... }": the blanks before the brace are no part of the name.
        const String className = open > dot ? String(TrimmedView(text.substr(dot + 1, open - dot - 1))) : String();
        const String declarations = close > open ? String(text.substr(open + 1, close - open - 1)) : String();
        if (!className.empty())
            rules.push_back({className, declarations});
        // From the dot on, as many characters as the closing brace's place: exactly the first rule
        // when the text starts with it. At least one character goes, so the loop ends.
        const std::u16string_view after = text.substr(std::min(text.size(), dot + close + 1));
        if (dot == 0) {
            text = TrimmedView(after);
        } else {
            rest = String(text.substr(0, dot)) + String(after);
            text = TrimmedView(rest);
        }
    }
    return rules;
}

String ParseURLId(const String& AValue)
{
    if (AValue.starts_with(u"url(#"))
        return Between(AValue, 5, u")");
    if (AValue.starts_with(u"url('#"))
        return Between(AValue, 6, u"')");
    if (AValue.starts_with(u"url(\"#"))
        return Between(AValue, 6, u"\")");
    return String();
}

String ParseFontFamily(const String& AValue, bool& ABold, bool& AItalic)
{
    ABold = AValue.find(u"Bold") != String::npos;
    AItalic = AValue.find(u"Italic") != String::npos;
    String name = AValue;
    if (name.ends_with(u"MT"))
        name.resize(name.size() - 2);
    if (name.ends_with(u"-"))
        name.pop_back();
    // A list gives its second entry.
    const std::size_t comma = name.find(u',');
    if (comma != String::npos)
        name = Trim(name.substr(comma + 1, name.find(u',', comma + 1) - comma - 1));
    return name;
}
