/*
 * Renders small SVG documents into a target that logs its calls as text, then compares the log
 * lines of one kind, such as Path or Fill. Draw loads the document, gets the matrix and scales for
 * the target rectangle and passes the elements on for drawing. Expected numbers therefore combine
 * the element's own transform, those of its groups and the scale from view box to target. Colours
 * are logged in hexadecimal with red in the low byte, so red is ff and blue is ff0000. Groups log
 * their paint as well as shapes, which is why some lists have more Fill or Stroke lines than
 * paths.
 */
#include <gtest/gtest.h>

#include "SVGTestTarget.h"

using namespace SVGTest;
using Lines = std::vector<std::string>;

namespace {

// Draws the document into ARect (its view box 0 0 100 50 unless the text gives one).
TLogTarget Draw(const String& ABody, TRectF ARect = {0, 0, 100, 50}, const TRurGraphicsSVGColorOptions& AOptions = {},
                const String& AViewBox = u"0 0 100 50")
{
    // The body goes inside a root element whose attribute uses single quotes. With the default
    // rectangle and view box the scale is 1, so logged numbers equal those in the document.
    TRurGraphicsSVGTree tree(Readers);
    tree.LoadFromText(u"<svg viewBox='" + AViewBox + u"'>" + ABody + u"</svg>");
    TLogTarget target;
    TRurGraphicsMatrix matrix;
    float sx = 0, sy = 0;
    // An empty view box or target gives no matrix. Nothing is drawn then and the log comes back
    // empty.
    if (SVGDocumentMatrix(tree.ViewRect(), ARect, 0, matrix, sx, sy))
        DrawSVGElements(tree.Elements(), target, matrix, sx, sy, AOptions);
    return target;
}

} // namespace

TEST(RurGraphicsSVGEngineRender, DocumentMatrix)
{
    TRurGraphicsMatrix m;
    float sx = 0, sy = 0;
    ASSERT_TRUE(SVGDocumentMatrix({0, 0, 800, 192}, {0, 0, 400, 96}, 0, m, sx, sy));
    EXPECT_EQ(sx, 0.5f);
    EXPECT_EQ(sy, 0.5f);
    // The axes scale separately, 0.5 across and 1 down, so the document fills the target and its
    // proportions may change.
    ASSERT_TRUE(SVGDocumentMatrix({0, 0, 800, 192}, {0, 0, 400, 192}, 0, m, sx, sy));
    EXPECT_EQ(PointF(800, 192) * m, PointF(400, 192));
    // The target's corner is placed exactly, not on a multiple of the scale.
    ASSERT_TRUE(SVGDocumentMatrix({10, 20, 110, 70}, {3, 5, 303, 105}, 0, m, sx, sy));
    const TPointF corner = PointF(10, 20) * m;
    EXPECT_NEAR(corner.X, 3, 1e-4);
    EXPECT_NEAR(corner.Y, 5, 1e-4);
    // A half turn keeps the view box's centre on the target's centre.
    ASSERT_TRUE(SVGDocumentMatrix({100, 100, 200, 200}, {0, 0, 100, 100}, 180, m, sx, sy));
    const TPointF centre = PointF(150, 150) * m, corner2 = PointF(100, 100) * m;
    EXPECT_NEAR(centre.X, 50, 1e-3);
    EXPECT_NEAR(centre.Y, 50, 1e-3);
    EXPECT_NEAR(corner2.X, 100, 1e-3);
    EXPECT_NEAR(corner2.Y, 100, 1e-3);

    // A view box or a target without width is refused, as no usable scale can come from it.
    EXPECT_FALSE(SVGDocumentMatrix({0, 0, 0, 10}, {0, 0, 10, 10}, 0, m, sx, sy));
    EXPECT_FALSE(SVGDocumentMatrix({0, 0, 10, 10}, {0, 0, 0, 10}, 0, m, sx, sy));
}

TEST(RurGraphicsSVGEngineRender, ShapesUnderTheirTransforms)
{
    // The rectangle runs from (1, 2) to (4, 6). Its own scale gives (2, 4) to (8, 12), the group's
    // shift (12, 4) to (18, 12), and the target's factor of 2 the logged 24 8 36 24. Reversing
    // that order would double the shift as well.
    const TLogTarget t = Draw(u"<g transform='translate(10 0)'><rect x='1' y='2' width='3' height='4'"
                              u" transform='scale(2)'/><circle cx='5' cy='5' r='5'/></g>"
                              u"<line x1='0' y1='0' x2='10' y2='20'/><path d='M0 0 L 4 4 M 10 10 L 12 8'/>",
                              {0, 0, 200, 100});
    EXPECT_EQ(t.Only("Path"), (Lines{"Path 24 8 36 24", "Path 20 0 40 20", "Path 0 0 20 40", "Path 0 0 24 20"}));
}

TEST(RurGraphicsSVGEngineRender, TracedDrawingsLandInTheViewBox)
{
    // The flipped y axis swaps top and bottom: 200 becomes 512 - 20 = 492 and 5100 becomes 512 -
    // 510 = 2. The logged bounds are sorted again, with the smaller y first.
    const TLogTarget t = Draw(u"<g transform='translate(0,512) scale(0.1,-0.1)'><path d='M100 200 L5000 5100'/></g>",
                              {0, 0, 512, 512}, {}, u"0 0 512 512");
    EXPECT_EQ(t.Only("Path"), Lines{"Path 10 2 500 492"});
}

TEST(RurGraphicsSVGEngineRender, FillRule)
{
    // Nonzero unless fill-rule, as attribute, style or class rule, says evenodd; inherited.
    const TLogTarget t = Draw(u"<style>.e{fill-rule:evenodd}</style><path d='M0 0 L1 1'/>"
                              u"<path fill-rule='evenodd' d='M0 0 L2 2'/><g style='fill-rule:evenodd'><rect width='3' height='3'/>"
                              u"<circle r='4' fill-rule='nonzero'/></g><polygon class='e' points='0 0 5 5 0 5'/>");
    EXPECT_EQ(t.Only("Path"), (Lines{"Path 0 0 1 1", "Path 0 0 2 2 evenodd", "Path 0 0 3 3 evenodd", "Path -4 -4 4 4",
                                     "Path 0 0 5 5 evenodd"}));
}

TEST(RurGraphicsSVGEngineRender, StyleSourceAndInheritance)
{
    // The class rule is the style source; a hidden group is skipped, its later siblings are not.
    const TLogTarget t = Draw(u"<style>.st0 {fill:#FFFFFF;}.hidden{display:none;}</style>"
                              u"<path class='st0' fill='red' d='M0 0 L1 1'/>"
                              u"<g class='hidden'><rect width='1' height='1'/></g>"
                              u"<g fill='blue' stroke='red' stroke-width='0.5' opacity='0.25'><rect width='2' height='2'/></g>"
                              u"<rect width='3' height='3' fill='none' stroke='url(#x)'/>");
    // The class's white wins over the fill attribute. The two equal lines are the blue group and
    // the rectangle that inherits from it, and the hidden group leaves no line at all.
    EXPECT_EQ(t.Only("Fill"), (Lines{"Fill solid ffffff 0 0 0", "Fill solid ff0000 0 0 0", "Fill solid ff0000 0 0 0",
                                     "Fill none 0 0 0 0"}));
    // ffffffff stands for no stroke colour. The width 0.5 is raised to 1, and a url that finds no
    // paint server gives a black stroke.
    EXPECT_EQ(t.Only("Stroke"), (Lines{"Stroke ffffffff 1", "Stroke ff 1", "Stroke ff 1", "Stroke 0 1"}));
    EXPECT_EQ(t.Only("Opacity"), (Lines{"Opacity 1", "Opacity 0.25", "Opacity 0.25", "Opacity 1"}));
    EXPECT_EQ(t.Only("Path"), (Lines{"Path 0 0 1 1", "Path 0 0 2 2", "Path 0 0 3 3"}));
}

TEST(RurGraphicsSVGEngineRender, ColourOptions)
{
    // The options are, in order, greyscale, a fill colour, a stroke colour, a colour mixed into
    // the result, and an opacity. Red turns to grey 4c, about 0.299 * 255 = 76. The mixing colour
    // works per channel: white under red gives red, and blue under red gives 0. The default black
    // becomes 808080 in greyscale, or the mixing colour itself if one is set.
    const struct {
        TRurGraphicsSVGColorOptions options;
        const char16_t* body;
        const char* fill;
    } cases[] = {
        {{true}, u"<rect fill='red'/>", "Fill solid 4c4c4c 0 0 0"},
        {{false, SVGNoColor, SVGNoColor, 0x0000FF}, u"<rect fill='white'/>", "Fill solid ff 0 0 0"},
        {{false, SVGNoColor, SVGNoColor, 0x0000FF}, u"<rect fill='blue'/>", "Fill solid 0 0 0 0"},
        {{false, 0x00FF00}, u"<rect fill='red'/>", "Fill solid ff00 0 0 0"},
        {{}, u"<rect/>", "Fill solid 0 0 0 0"},
        {{true}, u"<rect/>", "Fill solid 808080 0 0 0"},
        {{true, SVGNoColor, SVGNoColor, 0x123456}, u"<rect/>", "Fill solid 123456 0 0 0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Draw(c.body, {0, 0, 100, 50}, c.options).Only("Fill"), Lines{c.fill}) << ToUtf8(c.body);

    // The opacity option replaces the element's value; multiplying would give 0.375.
    EXPECT_EQ(Draw(u"<rect opacity='0.5'/>", {0, 0, 100, 50}, {false, -1, -1, -1, 0.75f}).Only("Opacity"),
              Lines{"Opacity 0.75"});
    EXPECT_EQ(Draw(u"<rect stroke='red'/>", {0, 0, 100, 50}, {false, -1, 0xABCDEF}).Only("Stroke"),
              Lines{"Stroke abcdef 1"});
}

TEST(RurGraphicsSVGEngineRender, StrokeWidthFollowsTheScale)
{
    // The width is multiplied by the scales that apply and held at 1 or more: 0.5 stays at 1 in
    // the small target and becomes 2 at four times the size. In the nested case 1.5 * 1.5 * 2 * 2
    // = 9. Under uneven scaling the factor is the root of the area change, so scale(4,1) gives 2
    // and 3 becomes 6, whatever the rotation.
    const struct {
        const char16_t* body;
        TRectF rect;
        const char* stroke;
    } cases[] = {
        {u"<rect stroke='red' stroke-width='0.5'/>", {0, 0, 100, 50}, "Stroke ff 1"},
        {u"<rect stroke='red' stroke-width='0.5'/>", {0, 0, 400, 200}, "Stroke ff 2"},
        {u"<rect stroke='red' stroke-width='2px'/>", {0, 0, 100, 50}, "Stroke ff 2"},
        // The element's own transform and its groups' scale the stroke too.
        {u"<g transform='scale(2)'><rect stroke='red' stroke-width='1.5px' transform='scale(1.5)'/></g>",
         {0, 0, 200, 100}, "Stroke ff 9"},
        {u"<rect stroke='red' stroke-width='3' transform='rotate(30) scale(4,1)'/>", {0, 0, 100, 50}, "Stroke ff 6"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Draw(c.body, c.rect).Only("Stroke").back(), c.stroke) << ToUtf8(c.body); // the shape's
}

TEST(RurGraphicsSVGEngineRender, Gradients)
{
    const TLogTarget t =
        Draw(u"<defs><linearGradient id='l' x1='0' y1='0' x2='0' y2='10'><stop offset='0' stop-color='red'/>"
             u"<stop offset='100%' stop-color='blue' stop-opacity='0.5'/></linearGradient>"
             u"<radialGradient id='r' xlink:href='#l'/><radialGradient id='c' cx='25%' cy='0'/>"
             u"<pattern id='p'><rect/></pattern></defs>"
             u"<rect fill='url(#l)' width='1' height='1'/><rect x='10' y='10' width='20' height='40' fill='url(#r)'/>"
             u"<rect x='10' y='10' width='20' height='40' fill='url(#c)'/><rect fill='url(#p)'/>",
             {0, 0, 200, 100});
    // The radial centre is taken within the painted rectangle: 10 plus 25% of 20 is 15, and the
    // top edge is 10, which the target's scale doubles to 30 and 20. A pattern gives a gradient
    // without stops, and the shape inside it is not drawn.
    EXPECT_EQ(t.Only("Fill"), (Lines{"Fill linear 0 90 0 0 [ff 0 1] [ff0000 1 0.5]",
                                     // The href target gives kind, geometry and stops.
                                     "Fill linear 0 90 0 0 [ff 0 1] [ff0000 1 0.5]", "Fill radial 0 0 30 20",
                                     "Fill linear 0 0 0 0"}));
}

TEST(RurGraphicsSVGEngineRender, AStrokesPaintServerLeavesTheFillAlone)
{
    // A stroke that refers to a gradient is logged as plain black, while the fill keeps its own
    // colour or the default. The third rectangle has the quoted form of the url as its fill, and
    // there the gradient does apply.
    const TLogTarget t = Draw(u"<style>.s{stroke:url(#l)}</style><defs><linearGradient id='l'/></defs>"
                              u"<rect fill='red' stroke='url(#l)'/><rect class='s'/><rect fill='url(\"#l\")'/>");
    EXPECT_EQ(t.Only("Fill"), (Lines{"Fill solid ff 0 0 0", "Fill solid 0 0 0 0", "Fill linear 0 0 0 0"}));
    EXPECT_EQ(t.Only("Stroke"), (Lines{"Stroke 0 1", "Stroke 0 1", "Stroke ffffffff 1"}));
}

TEST(RurGraphicsSVGEngineRender, RadialGradientCentresOnThePaintedShape)
{
    // No centre is given, so it falls in the middle of the shape's bounds. For this circle that is
    // (20, 10), doubled to (40, 20) by the target's scale.
    const TLogTarget t = Draw(u"<defs><radialGradient id='r'/></defs>"
                              u"<circle cx='20' cy='10' r='5' fill='url(#r)'/>",
                              {0, 0, 200, 100});
    EXPECT_EQ(t.Only("Fill"), Lines{"Fill radial 0 0 40 20"});
}

TEST(RurGraphicsSVGEngineRender, ClipFromAStyleRuleOrTheElementsOwnAttribute)
{
    const TLogTarget t = Draw(u"<style>.c{clip-path:url(#k)}</style>"
                              u"<defs><clipPath id='k'><circle cx='5' cy='5' r='5'/></clipPath></defs>"
                              u"<rect class='c' width='20' height='20'/>"
                              u"<rect clip-path='url(#k)' width='1' height='1' transform='translate(10)'/>");
    // The clip outline follows the transform of the element that uses it, so the second use of the
    // same circle is shifted by 10.
    EXPECT_EQ(t.Only("Clip"), (Lines{"Clip 0 0 10 10", "Clip 10 0 20 10"}));
}

TEST(RurGraphicsSVGEngineRender, TextAndImages)
{
    const TLogTarget t =
        Draw(u"<text x='10' y='20' fill='red'>A</text><text x='1' y='30' font-family='Tahoma' font-size='8' "
             u"font-weight='bold'><tspan x='5' y='40'>B</tspan></text>"
             u"<image x='1' y='2' width='3' height='4' xlink:href='data:image/x;base64,UElD'/>"
             u"<image x='1' y='2' width='3' height='4' preserveAspectRatio='none' xlink:href='data:i;base64,UElD'/>",
             {0, 0, 200, 100});
    EXPECT_EQ(t.Only("Font"), (Lines{"Font Arial 12 ff", "Font Tahoma 8 0"}));
    // Positions stay in document units although the target is twice as large. Both texts land 10
    // above the y they were given, 20 to 10 and 40 to 30, and the inner span's own x and y replace
    // those of its parent while the parent's font carries over.
    EXPECT_EQ(t.Only("Text"), (Lines{"Text A 10 10 2", "Text B 5 30 2"}));
    // Four base64 characters hold the three bytes logged first. The box is logged as edges, 1 + 3
    // = 4 and 2 + 4 = 6, and preserveAspectRatio='none' switches the mode from aspect to stretch.
    EXPECT_EQ(t.Only("Image"), (Lines{"Image 3 1 2 4 6 aspect 2 0", "Image 3 1 2 4 6 stretch 2 0"}));
}
