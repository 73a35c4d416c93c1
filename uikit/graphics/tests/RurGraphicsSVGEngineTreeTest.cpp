/*
 * Checks how an SVG document is turned into a tree of elements and how that tree answers for
 * geometry, paint, references, text and pictures. A test writes a short document, usually through
 * Svg, loads it into a TLoaded and then looks at the top-level elements by their place in the
 * document. Definitions and style rules are reached through Defs() and nested elements through
 * Elements(), so they do not shift those places. Expected values are the tree's own conventions,
 * such as colours with red in the lowest byte. Trees are built afresh inside the tests, so no test
 * relies on another having run.
 */
#include <gtest/gtest.h>

#include <array>

#include "SVGTestTarget.h"

using namespace SVGTest;

namespace {

// Wraps a body in a root element. The xlink prefix is declared here because bodies use xlink:href,
// and the root attributes go inside the opening tag so that a case can set viewBox or a size.
String Svg(const String& ABody, const String& ARootAttributes = u"")
{
    return u"<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' " + ARootAttributes +
           u">" + ABody + u"</svg>";
}

// A tree that is already loaded when its constructor ends. Tree is initialised with Readers before
// the constructor's body runs, so the text is loaded into a complete object.
struct TLoaded {
    TRurGraphicsSVGTree Tree{Readers};
    explicit TLoaded(const String& AText) { Tree.LoadFromText(AText); }
    // The index counts top-level elements and is not checked here, so tests that are unsure of the
    // count assert it first.
    TRurGraphicsSVGElement& operator[](int AIndex) const { return *Tree.Elements()[AIndex]; }
};


} // namespace

// The view comes from a viewBox of four blank-separated numbers, else from width and height
// together, else from the bounds of the shapes. A width alone is not enough: the circle covers 0
// to 10 and the line reaches (20, 30), which gives 0, 0, 20, 30 whatever the width says.
TEST(RurGraphicsSVGEngineTree, ViewRectFromViewBoxSizeOrShapes)
{
    const struct {
        const char16_t* root;
        const char16_t* body;
        // Left, top, right and bottom, while a viewBox holds a position and a size: "10 20 100 50"
        // becomes 10, 20, 110, 70.
        TRectF view;
    } cases[] = {
        {u"viewBox='10 20 100 50'", u"<rect width='1' height='1'/>", RectF(10, 20, 110, 70)},
        {u"viewBox=' 0\n0 800 192 '", u"", RectF(0, 0, 800, 192)},
        // Commas are not separators here: the size, then the shapes decide.
        {u"viewBox='0,0,100,50' width='200' height='1in'", u"", RectF(0, 0, 200, 25.4f)},
        {u"viewBox='0,0,100,50'", u"<rect x='10' y='10' width='20' height='20'/>", RectF(10, 10, 30, 30)},
        {u"width='200'", u"<circle cx='5' cy='5' r='5'/><line x1='20' y1='30' x2='15' y2='2'/>", RectF(0, 0, 20, 30)},
        {u"", u"<g transform='translate(100,0)'><rect width='10' height='10' transform='scale(5)'/></g>",
         RectF(100, 0, 110, 10)},
        {u"", u"<path d='M0,0 L10,10' transform='translate(5 5)'/>", RectF(5, 5, 15, 15)},
        {u"", u"<text x='1' y='2'>A</text>", RectF(0, 0, 0, 0)},
        {u"viewBox='0 0 x 5'", u"", RectF(0, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        // Body first, then root attributes, which is Svg's order of parameters and the reverse of
        // the table's.
        TLoaded svg(Svg(c.body, c.root));
        EXPECT_EQ(svg.Tree.ViewRect(), c.view) << ToUtf8(c.root) << " " << ToUtf8(c.body);
    }
}

TEST(RurGraphicsSVGEngineTree, WhatLoadsAndWhatDoesNot)
{
    // A well-formed document whose root is not svg loads without an exception and leaves the tree
    // without elements.
    TLoaded html(u"<html><rect width='1' height='1'/></html>");
    EXPECT_FALSE(html.Tree.HasElements());

    TLoaded defsOnly(Svg(u"<defs><rect id='r' width='1' height='1'/></defs>"));
    EXPECT_FALSE(defsOnly.Tree.HasElements());
    // What stands in defs is kept in a list of its own, which is why the tree above reports no
    // elements.
    EXPECT_EQ(defsOnly.Tree.Defs().Count(), 1);

    // Comments, unknown elements, blank text, switch and use give no element.
    TLoaded skipped(Svg(u"<!-- c --><foo><rect/></foo>\n  <switch><rect/></switch><use xlink:href='#a'/><rect/>"));
    // Four rects are written, but the ones inside foo and switch are not lifted out of their
    // parents, so just the last one counts.
    ASSERT_EQ(skipped.Tree.ElementCount(), 1);
    EXPECT_EQ(skipped[0].Type(), etRect);

    // One tree is loaded three times on purpose: a second load replaces the first one's elements,
    // and a load that fails must not leave the circle behind.
    TRurGraphicsSVGTree tree(Readers);
    tree.LoadFromText(Svg(u"<rect/><rect/>"));
    tree.LoadFromText(Svg(u"<circle/>"));
    ASSERT_EQ(tree.ElementCount(), 1);
    EXPECT_EQ(tree.Elements()[0]->Type(), etCircle);
    // The rect is still open when svg is closed, so the text is not well-formed XML and the
    // parser's exception reaches the caller.
    EXPECT_THROW(tree.LoadFromText(u"<svg><rect></svg>"), EXMLParseError);
    EXPECT_FALSE(tree.HasElements());
}

TEST(RurGraphicsSVGEngineTree, GeometryByElement)
{
    TLoaded svg(Svg(u"<circle r='10'/><ellipse cx='1' cy='2' rx='3' ry='4'/>"
                    u"<line x1='1' y1='2' x2='3' y2='4'/><rect x='1' y='2' width='3pt' height='4' rx='5' ry='6'/>"
                    u"<polyline points='10,20 30,40 50'/><polygon points='0,0 10-10'/>"
                    u"<path d='M0 0 L10 0 M5 5 L 10'/>"));
    // A circle's single radius fills both rx and ry. A line keeps its end point in w and h, so x2
    // = 3 is stored as 3 and not as the distance 2. For the rect, 3pt is 3 * 1.25 = 3.75, and its
    // radii are cut to half the sides, 1.875 and 2.
    const struct {
        float x, y, w, h, rx, ry;
    } expected[] = {{0, 0, 0, 0, 10, 10}, {1, 2, 0, 0, 3, 4}, {1, 2, 3, 4, 0, 0}, {1, 2, 3.75f, 4, 1.875f, 2}};
    // The first four elements have plain geometry; the three after them are judged by their paths
    // below.
    for (int i = 0; i < 4; ++i) {
        const auto& e = expected[i];
        EXPECT_EQ(svg[i].X(), e.x) << i;
        EXPECT_EQ(svg[i].Y(), e.y) << i;
        EXPECT_EQ(svg[i].Width(), e.w) << i;
        EXPECT_EQ(svg[i].Height(), e.h) << i;
        EXPECT_EQ(svg[i].Rx(), e.rx) << i;
        EXPECT_EQ(svg[i].Ry(), e.ry) << i;
    }
    EXPECT_FALSE(svg[4].HasPaths()); // an odd count of numbers
    ASSERT_TRUE(svg[5].HasActivePath());
    // The minus sign starts a new number, so "10-10" is the point (10, -10).
    EXPECT_EQ(svg[5].ActivePath()->GetPoint(1).Point, PointF(10, -10));
    // The line short of a number is dropped; the second figure's move still makes a path.
    ASSERT_EQ(svg[6].Paths().Count(), 2);
    // Two points from the first figure and the lone move of the second.
    EXPECT_EQ(svg[6].CombinedPath().Count(), 3);
}

TEST(RurGraphicsSVGEngineTree, RectCornerRadii)
{
    // One radius given alone serves both; neither passes half the side it rounds.
    const struct {
        const char16_t* radii;
        // The sides are 80 and 40, so the limits are 40 and 20. With rx='30' alone, ry takes 30 as
        // well and is then cut to 20, while rx stays 30. A negative radius ends as 0 for both.
        float rx, ry;
    } cases[] = {
        {u"", 0, 0},          {u"rx='4'", 4, 4},           {u"ry='3'", 3, 3},  {u"rx='2' ry='3'", 2, 3},
        {u"rx='30'", 30, 20}, {u"rx='50' ry='1'", 40, 1}, {u"rx='-5'", 0, 0},
    };
    for (const auto& c : cases) {
        TLoaded svg(Svg(u"<rect width='80' height='40' " + String(c.radii) + u"/>"));
        EXPECT_EQ(svg[0].Rx(), c.rx) << ToUtf8(c.radii);
        EXPECT_EQ(svg[0].Ry(), c.ry) << ToUtf8(c.radii);
    }
}

TEST(RurGraphicsSVGEngineTree, Declarations)
{
    // The checks below refer to these seven elements by index, so a new element belongs at the
    // end.
    TLoaded svg(Svg(u"<rect style='fill:blue;stroke:red;opacity:0.5' fill='red'/>"
                    u"<rect fill='rgba(0,0,0,0)' stroke='rgb(1,2)'/>"
                    u"<rect fill='#GG0000' stroke='#12' stroke-width='2px' fill-rule='evenodd'/>"
                    u"<rect fill=\"url('#g1')\" stroke='url(#g2)' stroke-width='3' opacity='x'/>"
                    u"<rect fill='none' stroke='transparent' display='NONE' class='a' id='r5'/>"
                    u"<text font-family='Arial, Tahoma-BoldMT' font-style='italic' font-size='2pc'>T</text>"
                    u"<rect fill='nosuchcolour' clip-path='url(#c1)' preserveAspectRatio='none'/>"));
    EXPECT_EQ(svg[0].FillColor(), 0x0000FF); // the attribute after the style's declaration
    EXPECT_EQ(svg[0].StrokeColor(), 0x0000FF);
    EXPECT_EQ(svg[0].Opacity(), 0.5f);
    // A fully transparent rgba and an rgb with a number missing both end as "none".
    EXPECT_EQ(svg[1].FillColorValue(), u"none");
    EXPECT_EQ(svg[1].StrokeColorValue(), u"none");
    // Colours that cannot be read paint nothing; the load goes on.
    EXPECT_EQ(svg[2].FillColorValue(), u"none");
    EXPECT_EQ(svg[2].FillColor(), SVGNoColor);
    EXPECT_FALSE(svg[2].HasStrokeColor());
    EXPECT_EQ(svg[2].StrokeWidth(), 2); // a length with its unit
    EXPECT_TRUE(svg[2].HasStrokeWidth());
    EXPECT_EQ(svg[2].FillRuleValue(), u"evenodd");
    // "default" is the value of a property that the element does not set.
    EXPECT_EQ(svg[0].FillRuleValue(), u"default");
    EXPECT_EQ(svg[3].URLRefID(), u"g1"); // the fill's paint server, whatever the stroke names
    // A fill that names a paint server has colour 0 and not SVGNoColor, so it does not count as
    // unpainted.
    EXPECT_EQ(svg[3].FillColor(), 0);
    EXPECT_EQ(svg[3].StrokeWidth(), 3);
    // An opacity that cannot be read leaves the element opaque.
    EXPECT_EQ(svg[3].Opacity(), 1);
    EXPECT_EQ(svg[4].FillColor(), SVGNoColor);
    // The keyword was written in capitals and is stored in lower case.
    EXPECT_EQ(svg[4].DisplayValue(), u"none");
    EXPECT_EQ(svg[4].ClassRefID(), u"a");
    EXPECT_EQ(svg[4].ID(), u"r5");
    // The last family of the list is taken, and its MT ending is dropped.
    EXPECT_EQ(svg[5].FontFamily(), u"Tahoma-Bold");
    EXPECT_EQ(svg[5].FontStyle(), TRurGraphicsSVGFontStyles{sfBold}); // the family's style words came first
    // One pc is 15 units, so 2pc gives 30.
    EXPECT_EQ(svg[5].FontSize(), 30);
    EXPECT_EQ(svg[5].Text(), u"T");
    // An unknown colour name gives 0, unlike the malformed # notation above, which gives
    // SVGNoColor.
    EXPECT_EQ(svg[6].FillColor(), 0);
    EXPECT_EQ(svg[6].ClipPathRefID(), u"c1");
    EXPECT_EQ(svg[6].PreserveAspectRatio(), parNone);
    EXPECT_EQ(svg[6].PreserveAspectRatioValue(), u"none");
    EXPECT_EQ(svg[0].PreserveAspectRatioValue(), u"default");
    EXPECT_TRUE(svg[0].FontStyle().Empty());
}

TEST(RurGraphicsSVGEngineTree, GradientsAndReferences)
{
    TLoaded svg(Svg(u"<defs><linearGradient id='g1' x1='0' y1='0' x2='10' y2='10'>"
                    u"<stop offset='50%' stop-color='#F00' stop-opacity='0.5'/><stop offset='1' style='stop-color:blue'/>"
                    u"</linearGradient><radialGradient id='g2' xlink:href='#g1' cx='30%' fr='5' fx='10' fy='20'/></defs>"
                    u"<rect fill='url(#g1)'/><g><rect fill='url(#g2)'/></g>"));
    const TRurGraphicsSVGElement& g1 = *svg.Tree.Defs()[0];
    const TRurGraphicsSVGElement& g2 = *svg.Tree.Defs()[1];
    // x2 of a gradient is kept as the width, as it is for a line.
    EXPECT_EQ(g1.Width(), 10);
    // The cast is there to call Elements() through a const reference; nothing is modified. The
    // count is asserted because both stops are indexed below.
    ASSERT_EQ(const_cast<TRurGraphicsSVGElement&>(g1).Elements().Count(), 2);
    const TRurGraphicsSVGElement& stop = *const_cast<TRurGraphicsSVGElement&>(g1).Elements()[0];
    // An offset in percent is scaled to a fraction, while OffsetValue keeps the text as written.
    EXPECT_EQ(stop.Offset(), 0.5f);
    EXPECT_EQ(stop.OffsetValue(), u"50%");
    // #F00 is red, which is 0x0000FF with red in the lowest byte.
    EXPECT_EQ(stop.StopColor(), 0x0000FF);
    EXPECT_EQ(stop.StopColorValue(), u"#F00");
    EXPECT_EQ(stop.StopOpacity(), 0.5f);
    EXPECT_EQ(stop.StopOpacityValue(), u"0.5");
    const TRurGraphicsSVGElement& second = *const_cast<TRurGraphicsSVGElement&>(g1).Elements()[1];
    EXPECT_EQ(second.StopColorValue(), u"blue");
    EXPECT_EQ(second.StopOpacityValue(), u"default");
    // The focal radius and point are carried, never read from their attributes.
    EXPECT_EQ((std::array{g2.FR(), g2.FX(), g2.FY()}), (std::array{0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(g2.HasCX());
    // HasCX and HasCY tell a centre that was given from one that was left out.
    EXPECT_FALSE(g2.HasCY());
    // Unlike a stop's offset, the percentage is not scaled: 30% stays 30.
    EXPECT_EQ(g2.CX(), 30);
    // References are compared by address: they must lead to the very element held in Defs().
    EXPECT_EQ(g2.HRefRef(), &g1);
    EXPECT_EQ(svg[0].PatternRef(), &g1);
    EXPECT_EQ(svg[1].Elements()[0]->PatternRef(), &g2);
}

TEST(RurGraphicsSVGEngineTree, StyleRulesAndClassReferences)
{
    TLoaded svg(Svg(u"<style><![CDATA[ .st0{fill:#FFFFFF;} .hidden{display:none;} .clip{clip-path:url(#c)} p{fill:red} ]]></style>"
                    u"<defs><clipPath id='c'><rect width='5' height='6'/></clipPath></defs>"
                    u"<path class='st0' fill='red' d='M0 0 L1 1'/><g class='hidden'/><rect class='st0 hidden'/>"
                    u"<rect class='clip'/>"));
    const TRurGraphicsSVGElementList& defs = svg.Tree.Defs();
    // Three class rules and the clipPath. The rule for p adds no entry, as its selector is not a
    // class.
    ASSERT_EQ(defs.Count(), 4);
    EXPECT_EQ(defs[0]->ClassRefID(), u"st0");
    EXPECT_EQ(defs[0]->FillColor(), 0xFFFFFF);
    EXPECT_EQ(defs[1]->ClassRefID(), u"hidden");
    EXPECT_EQ(svg[0].ClassRef(), defs[0]);
    EXPECT_EQ(svg[1].ClassRef(), defs[1]);
    EXPECT_EQ(svg[2].ClassRef(), nullptr); // two class names match no rule
    ASSERT_NE(svg[3].ClipPathRef(), nullptr);
    // The height is that of the rect inside the clipPath, reached through the class rule's
    // clip-path.
    EXPECT_EQ(svg[3].ClipPathRef()->Height(), 6);
}

TEST(RurGraphicsSVGEngineTree, ElementsClipWithTheirOwnClipPath)
{
    TLoaded svg(Svg(u"<style>.clip{clip-path:url(#c)}</style>"
                    u"<defs><clipPath id='c'><rect width='5' height='6'/></clipPath></defs>"
                    u"<clipPath id='d'><circle r='1'/><rect width='7' height='8'/></clipPath>"
                    u"<rect clip-path='url(#c)'/><g><path clip-path='url(\"#d\")' d='M0 0 L1 1'/></g>"
                    u"<rect class='clip' clip-path='url(#d)'/><rect clip-path='url(#none)'/>"));
    // -1 stands for no clip path; it cannot be mistaken for a height used in this document.
    const auto clipHeight = [](const TRurGraphicsSVGElement& e) { return e.ClipPathRef() ? e.ClipPathRef()->Height() : -1; };
    // The clipPath outside defs is itself a top-level element at index 0, so the shapes start at
    // 1.
    EXPECT_EQ(clipHeight(svg[1]), 6);
    EXPECT_EQ(clipHeight(*svg[2].Elements()[0]), 8); // the clip path's last shape
    EXPECT_EQ(clipHeight(svg[3]), 6);                // a style rule's clip wins over the attribute
    // A reference to an id that does not exist stays null and does not stop the load.
    EXPECT_EQ(clipHeight(svg[4]), -1);
}

TEST(RurGraphicsSVGEngineTree, TextElements)
{
    TLoaded svg(Svg(u"<text x='1' y='2'> A </text><text x='3' y='4'><tspan x='5' y='6'>B</tspan> C</text>"));
    // Blanks around the text are kept, and text without spans is held by the element itself, with
    // no child.
    EXPECT_EQ(svg[0].Text(), u" A ");
    EXPECT_FALSE(svg[0].HasElements());
    ASSERT_EQ(svg[1].Elements().Count(), 2);
    TRurGraphicsSVGElement& span = *svg[1].Elements()[0];
    EXPECT_EQ(span.Type(), etTextSpan);
    // A span's characters sit one level deeper, in a child of type etTextSpanChild.
    ASSERT_EQ(span.Elements().Count(), 1);
    EXPECT_EQ(span.Elements()[0]->Type(), etTextSpanChild);
    EXPECT_EQ(span.Elements()[0]->Text(), u"B");
    EXPECT_EQ(svg[1].Elements()[1]->Text(), u" C");
}

TEST(RurGraphicsSVGEngineTree, UntrustedDocuments)
{
    // Pictures only from data carried in the document, and only those that decode.
    TLoaded images(Svg(u"<image xlink:href='data:image/x;base64,UElDMTIz' width='4' height='3'/>"
                       u"<image xlink:href='/etc/passwd'/><image xlink:href='x data:image/x;base64,UElDMTIz'/>"
                       u"<image xlink:href='data:image/x;base64,AAAA'/><image xlink:href='data:image/x,PIC'/>"
                       u"<image xlink:href='data:image/x;base64,@@@'/><rect/>"));
    // An image whose picture is refused still counts as an element; it just has no bitmap.
    ASSERT_EQ(images.Tree.ElementCount(), 7);
    ASSERT_TRUE(images[0].HasBitmap());
    // Eight base64 characters carry six bytes. The cast is unchecked, so the assertion above has
    // to come first.
    EXPECT_EQ(static_cast<TPicture*>(images[0].Bitmap())->Size, 6u);
    for (int i = 1; i < 6; ++i)
        EXPECT_FALSE(images[i].HasBitmap()) << i;

    // The entities of a document type stand for their text.
    TLoaded entity(u"<!DOCTYPE svg [<!ENTITY c \"red\">]>" + Svg(u"<rect fill='&c;'/>"));
    ASSERT_EQ(entity.Tree.ElementCount(), 1);
    EXPECT_EQ(entity[0].FillColorValue(), u"red");

    // Bytes are UTF-8 text whatever encoding the document declares.
    for (const char* encoding : {"ISO-8859-1", "windows-1256"}) {
        // The first text is a two-byte UTF-8 sequence for U+00E9. The second is the lone byte E9,
        // which is a letter in ISO-8859-1 but incomplete in UTF-8, so it must come out as U+FFFD.
        const std::string text = std::string("<?xml version='1.0' encoding='") + encoding +
                                 "'?><svg><text>\xC3\xA9</text><text>\xE9</text></svg>";
        TRurGraphicsSVGTree tree(Readers);
        tree.LoadFromBytes(TBytes(text.begin(), text.end()));
        ASSERT_EQ(tree.ElementCount(), 2) << encoding;
        EXPECT_EQ(tree.Elements()[0]->Text(), u"\u00E9") << encoding;
        EXPECT_EQ(tree.Elements()[1]->Text(), u"\uFFFD") << encoding;
    }
}

TEST(RurGraphicsSVGEngineTree, SavesTheDocumentFromItsTree)
{
    TRurGraphicsSVGTree tree(Readers);
    TMemoryStream empty;
    tree.SaveToStream(empty);
    // A tree that was never loaded writes nothing at all, not even an empty root.
    EXPECT_EQ(empty.Size(), 0);
    tree.LoadFromText(u"<svg><rect width='1'/></svg>");
    TMemoryStream saved;
    tree.SaveToStream(saved);
    TRurGraphicsSVGTree again(Readers);
    TBytes bytes(static_cast<size_t>(saved.Size()));
    // Writing leaves the stream at its end, so it has to be rewound or the read would deliver no
    // bytes.
    saved.SetPosition(0);
    saved.Read(bytes.data(), saved.Size());
    again.LoadFromBytes(bytes);
    ASSERT_EQ(again.ElementCount(), 1);
    EXPECT_EQ(again.Elements()[0]->Width(), 1);
}
