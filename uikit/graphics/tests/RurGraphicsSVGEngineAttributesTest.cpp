/*
 * Checks the text-level parsing behind the SVG engine: element and declaration names, declaration
 * lists, class rules, url references and font families. Most tests run a table of inputs through
 * one function and print the input on failure. The last two tie the UTF-8 overloads to the UTF-16
 * ones, so a change to one form has to be made in the other as well. The order of declarations
 * matters throughout, since the splitter keeps duplicates and leaves the choice between them to
 * its caller.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "RurGraphicsSVGEngine_Attributes.h"

// Matching is case-sensitive and covers the whole name, so Rect is unknown. Text nodes have a kind
// of their own under the name #text, while comments have none.
TEST(RurGraphicsSVGEngineAttributes, ElementKindsByExactName)
{
    EXPECT_EQ(SVGElementTypeOf(u"g"), etContainer);
    EXPECT_EQ(SVGElementTypeOf(u"#text"), etTextSpanChild);
    EXPECT_EQ(SVGElementTypeOf(u"radialGradient"), etRadialGradient);
    EXPECT_EQ(SVGElementTypeOf(u"pattern"), etPattern);
    EXPECT_EQ(SVGElementTypeOf(u"Rect"), etUnknown);
    EXPECT_EQ(SVGElementTypeOf(u"#comment"), etUnknown);
    EXPECT_EQ(SVGElementTypeOf(u""), etUnknown);
}

TEST(RurGraphicsSVGEngineAttributes, PresentationAttributesComeAfterTheStyle)
{
    // The style text comes first and the attributes follow in their order as name:value pairs. The
    // style attribute is not filtered out; it becomes a declaration named style.
    const String text = SVGDeclarationText(u"fill:blue", {{u"style", u"fill:blue"}, {u"fill", u"red"}});
    EXPECT_EQ(text, u"fill:blue;style:fill:blue;fill:red");
    // Splitting at the first colon keeps fill:blue whole as the value of style. Both fill entries
    // survive, the one from the style ahead of the attribute.
    const TRurGraphicsSVGDeclarations expected = {{u"fill", u"blue"}, {u"style", u"fill:blue"}, {u"fill", u"red"}};
    EXPECT_EQ(SplitDeclarations(text), expected);
    // An empty style adds no leading semicolon.
    EXPECT_EQ(SVGDeclarationText(u"", {{u"x", u"1"}, {u"y", u"2"}}), u"x:1;y:2");
}

TEST(RurGraphicsSVGEngineAttributes, Declarations)
{
    // Pieces are cut at semicolons, then at the first colon, and blanks around both halves go. The
    // xlink prefix is the exception: its own colon belongs to the name, so xlink:href without a
    // second colon has no value and gives nothing. A missing name is kept as an empty one, but a
    // piece without a colon is dropped.
    const struct {
        const char16_t* text;
        TRurGraphicsSVGDeclarations declarations;
    } cases[] = {
        {u"  fill : red ;stroke:#00f;; ", {{u"fill", u"red"}, {u"stroke", u"#00f"}}},
        {u"nocolon;opacity:0.5", {{u"opacity", u"0.5"}}},
        {u"xlink:href:#g1", {{u"xlink:href", u"#g1"}}},
        {u"xlink:href", {}},
        {u"font-family:a:b", {{u"font-family", u"a:b"}}},
        {u":x", {{u"", u"x"}}},
        {u"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitDeclarations(c.text), c.declarations) << ToUtf8(c.text);
}

TEST(RurGraphicsSVGEngineAttributes, StyleRules)
{
    // Only selectors that start with a dot give rules, stored without the dot, and an empty name
    // gives none. Bodies are kept exactly as written, blanks included, for the declaration
    // splitter to trim. An empty body still makes a rule.
    const struct {
        const char16_t* text;
        std::vector<TRurGraphicsSVGStyleRule> rules;
    } cases[] = {
        {u".a{fill:red}.b{fill:blue}", {{u"a", u"fill:red"}, {u"b", u"fill:blue"}}},
        // A blank before the brace, the common form, is no part of the name.
        {u"  .st0 {fill:#FFF;}\n .st1{stroke:none}  ", {{u"st0", u"fill:#FFF;"}, {u"st1", u"stroke:none"}}},
        {u".fil0 { fill: green; }", {{u"fil0", u" fill: green; "}}},
        {u"rect{fill:red}", {}},
        {u".{fill:red}.c{}", {{u"c", u""}}},
        {u"}.a{", {{u"a", u""}}},
        {u".a{fill:red", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseStyleRules(c.text), c.rules) << ToUtf8(c.text);
}

TEST(RurGraphicsSVGEngineAttributes, URLIds)
{
    // The id needs the hash, the closing parenthesis and, if a quote opens, the matching quote.
    // Anything else gives an empty id and not a partial one.
    const struct {
        const char16_t* value;
        const char16_t* id;
    } cases[] = {
        {u"url(#g1)", u"g1"}, {u"url('#g1')", u"g1"}, {u"url(\"#g1\")", u"g1"}, {u"url(#g1", u""},
        {u"url(\"#g1)", u""},  {u"url(g1)", u""},     {u"#g1", u""},               {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseURLId(c.value), c.id) << ToUtf8(c.value);
}

TEST(RurGraphicsSVGEngineAttributes, FontFamilies)
{
    // A trailing MT is removed from the name, while the style words in it set the flags and stay,
    // as in Arial-Bold. In a list the second family is returned with its blanks trimmed, yet the
    // flags here come from the first.
    const struct {
        const char16_t* value;
        const char16_t* family;
        bool bold, italic;
    } cases[] = {
        {u"Tahoma", u"Tahoma", false, false},
        {u"ArialMT", u"Arial", false, false},
        {u"Arial-BoldMT", u"Arial-Bold", true, false},
        {u"Face-BoldItalicMT, Serif Face , Other", u"Serif Face", true, true},
        {u"bold italic", u"bold italic", false, false},
        {u"", u"", false, false},
    };
    for (const auto& c : cases) {
        // Both flags start as the opposite of what is expected, so a function that left either
        // unwritten would fail.
        bool bold = !c.bold, italic = !c.italic;
        EXPECT_EQ(ParseFontFamily(c.value, bold, italic), c.family) << ToUtf8(c.value);
        EXPECT_EQ(bold, c.bold) << ToUtf8(c.value);
        EXPECT_EQ(italic, c.italic) << ToUtf8(c.value);
    }
}

TEST(RurGraphicsSVGEngineAttributes, NamesAsTheDocumentHoldsThemReadAsTheirUTF16Forms)
{
    // Known names are mixed with near misses: a wrong case, a missing or extra last letter, a bare
    // prefix, an empty name and a letter outside ASCII. These are the inputs where a lookup by
    // length or first letters could differ between the two encodings.
    const char* const names[] = {
        "g", "switch", "defs", "use", "rect", "line", "polyline", "polygon", "circle", "ellipse", "path", "image",
        "text", "tspan", "#text", "textPath", "clipPath", "linearGradient", "radialGradient", "style", "stop",
        "pattern", "Rect", "#comment", "", "gg", "\xD8\xB3", "display", "fill", "stroke", "fill-rule",
        "stroke-width", "font-family", "font-style", "font-size", "preserveAspectRatio", "offset", "stop-opacity",
        "stop-color", "opacity", "xlink:href", "href", "class", "id", "clip-path", "fill-", "Fill", "fil",
        "strokes", "x", "xlink:hre", "i", "preserveaspectratio",
    };
    int known = 0;
    for (const char* name : names) {
        const String wide = FromUtf8(name);
        EXPECT_EQ(SVGElementTypeOf(std::string_view(name)), SVGElementTypeOf(wide)) << name;
        EXPECT_EQ(SVGDeclarationKindOf(std::string_view(name)), SVGDeclarationKindOf(std::u16string_view(wide))) << name;
        known += SVGDeclarationKindOf(std::string_view(name)) != TRurGraphicsSVGDeclarationKind::None ? 1 : 0;
    }
    // The run from display to clip-path has 18 names. The two href spellings count separately,
    // although they share one kind.
    EXPECT_EQ(known, 18);
    EXPECT_EQ(SVGDeclarationKindOf(std::string_view("xlink:href")), TRurGraphicsSVGDeclarationKind::HRef);
    EXPECT_EQ(SVGDeclarationKindOf(std::string_view("href")), TRurGraphicsSVGDeclarationKind::HRef);
    EXPECT_EQ(SVGDeclarationKindOf(std::string_view("stroke-width")), TRurGraphicsSVGDeclarationKind::StrokeWidth);
    EXPECT_EQ(SVGDeclarationKindOf(std::string_view("fill-rule")), TRurGraphicsSVGDeclarationKind::FillRule);
}

TEST(RurGraphicsSVGEngineAttributes, DeclarationsVisitedAreThePairsSplit)
{
    // The last text has letters of two bytes in UTF-8 and no-break spaces, also two bytes there
    // but one unit in UTF-16. Trimming has to treat them alike in both encodings without cutting a
    // letter.
    const char16_t* const texts[] = {
        u"  fill : red ;stroke:#00f;; ", u"nocolon;opacity:0.5", u"xlink:href:#g1", u"xlink:href", u":x", u"", u";;",
        u"a:b;xlink:href: #c ; d : e : f", u"font-family: \u0628\u06CC ;\u00A0x:\u0633 \u00A0",
    };
    for (const char16_t* text : texts) {
        TRurGraphicsSVGDeclarations visited, visitedInUtf8;
        ForEachSVGDeclaration(text, [&](std::u16string_view AName, std::u16string_view AValue) {
            // The callback receives views, so the pair is copied into strings before it is kept
            // beyond the call.
            visited.push_back({String(AName), String(AValue)});
        });
        EXPECT_EQ(visited, SplitDeclarations(text)) << ToUtf8(text);
        // The view passed below refers to this string, which therefore has to live until the visit
        // ends.
        const std::string utf8 = ToUtf8(text);
        ForEachSVGDeclaration(std::string_view(utf8), [&](std::string_view AName, std::string_view AValue) {
            visitedInUtf8.push_back({FromUtf8(std::string(AName)), FromUtf8(std::string(AValue))});
        });
        EXPECT_EQ(visitedInUtf8, visited) << utf8;
    }
}
