/*
 * Checks the parsers that turn SVG attribute texts into numbers, colours, matrices and paths. The
 * tests are mostly tables of a text and its expected value, and paths are flattened to a short
 * string by Describe so that a table can state them literally. Arcs are tested by sampling their
 * curves, since their control points are not round numbers. The last tests tie the readers of byte
 * text to the ones of UTF-16 text and to the runtime's own number conversion, so a change to one
 * reader has to keep the others in step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "RurGraphicsSVGEngine_Values.h"

namespace {

// A path list as text: "M1,2 L3,4 C5,6 7,8 9,10 Z1,2", paths separated by "|".
std::string Describe(const TRurGraphicsSVGElementPathList& paths)
{
    std::string text;
    for (int p = 0; p < paths.Count(); ++p) {
        if (p > 0)
            text += "|";
        // Expects a list without null entries, as the item is dereferenced unchecked.
        const TRurGraphicsPath& path = *paths.Items(p);
        for (int i = 0; i < path.Count(); ++i) {
            const TRurGraphicsPathPoint& point = path.GetPoint(i);
            char buffer[64];
            // %g prints six significant digits, which hides tiny float errors: a control point
            // computed from thirds still prints as 4,4.
            std::snprintf(buffer, sizeof buffer, "%g,%g", point.Point.X, point.Point.Y);
            // The kind is used as an index, so this relies on the order move, line, curve, close.
            // A curve shows up as three C points in a row, two controls and the end, and a close
            // prints the point it carries.
            text += (i > 0 ? " " : "") + std::string(1, "MLCZ"[point.Kind]) + buffer;
        }
    }
    return text;
}

std::string Describe(const TRurGraphicsPath* path)
{
    // A missing path reads "none" and an existing path without points reads "", so a test can tell
    // the two apart.
    if (!path)
        return "none";
    // The path belongs to the caller, which holds it in a smart pointer, so the list is created
    // without ownership and must not free it.
    TRurGraphicsSVGElementPathList list(false);
    list.Add(const_cast<TRurGraphicsPath*>(path));
    return Describe(list);
}

std::string PathData(const String& d)
{
    TRurGraphicsSVGElementPathList paths;
    ParsePathData(d, paths);
    return Describe(paths);
}

TPointF BezierAt(TPointF p0, TPointF p1, TPointF p2, TPointF p3, float t)
{
    // The cubic Bernstein form: the weights sum to 1, t = 0 gives p0 and t = 1 gives p3.
    const float u = 1 - t;
    auto mix = [&](float a, float b, float c, float d) {
        return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
    };
    return {mix(p0.X, p1.X, p2.X, p3.X), mix(p0.Y, p1.Y, p2.Y, p3.Y)};
}

} // namespace

// Absolute units are scaled, for example 12pt * 1.25 = 15 and 2pc * 15 = 30, while px, em, ex and
// % just lose their unit. A text that is not a number gives 0, and so do INF, NAN and a value too
// big for a float such as 1e39.
TEST(RurGraphicsSVGEngineValues, Lengths)
{
    const struct {
        const char16_t* text;
        float value;
    } cases[] = {
        {u"12", 12},     {u"12px", 12},  {u"12pt", 15},   {u"2pc", 30},     {u"1in", 25.4f}, {u"1cm", 100},
        {u"1mm", 10},    {u"2em", 2},    {u"3ex", 3},     {u"50%", 50},     {u"abc", 0},     {u"", 0},
        {u" 1.5 ", 1.5}, {u"-2.5e1", -25}, {u"1,5", 0},   {u"px", 0},       {u"1e39", 0},    {u"INF", 0},
        {u"NAN", 0},     {u"-1e39mm", 0},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ParseLength(c.text), c.value) << ToUtf8(c.text);
}

TEST(RurGraphicsSVGEngineValues, NumbersIgnoreTheLocaleAndLeaveItAlone)
{
    // FormatSettings is global to the program, so it is copied here and put back before anything
    // is checked.
    const TFormatSettings saved = FormatSettings;
    // Swaps the two separators, so a parser that followed the locale would misread the point in
    // the texts below.
    FormatSettings.DecimalSeparator = u',';
    FormatSettings.ThousandSeparator = u'.';
    const float length = ParseLength(u"1.5mm");
    const TRurGraphicsMatrix m = ParseTransform(u"scale(0.5)");
    TRurGraphicsSVGElementPathList paths;
    ParsePathData(u"M0.5 1.25", paths);
    // Read back before the restore, to show that the parsers did not change the settings
    // themselves.
    const Char decimal = FormatSettings.DecimalSeparator, thousands = FormatSettings.ThousandSeparator;
    FormatSettings = saved;

    EXPECT_FLOAT_EQ(length, 15);
    EXPECT_FLOAT_EQ(m.m11, 0.5f);
    EXPECT_EQ(Describe(paths), "M0.5,1.25");
    EXPECT_EQ(decimal, u',');
    EXPECT_EQ(thousands, u'.');
}

// A number without a unit is in degrees, and 100grad is a right angle. A unit without a number
// gives 0.
TEST(RurGraphicsSVGEngineValues, Angles)
{
    const double pi = 3.14159265358979;
    const struct {
        const char16_t* text;
        double radians;
    } cases[] = {
        {u"90", pi / 2}, {u"90deg", pi / 2}, {u"100grad", pi / 2}, {u"1.5rad", 1.5}, {u"-180", -pi}, {u"x", 0},
        {u"", 0},        {u"deg", 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ParseAngle(c.text), c.radians, 1e-6) << ToUtf8(c.text);
}

TEST(RurGraphicsSVGEngineValues, RGBColors)
{
    const struct {
        const char16_t* text;
        // Red is the lowest byte, so rgb(1,2,3) is 0x030201, and 20% of 255 is 51, or 0x33. Parts
        // above 255 are cut to 255 and ff is read as hexadecimal. A negative part, a blank in
        // place of or before a comma, or a wrong count of parts gives -1.
        int color;
        // An alpha of 0 comes back as 0 and a fraction such as 0.5 as -1. A colour that is refused
        // reports 255.
        int alpha;
    } cases[] = {
        {u"rgb(255, 0, 0)", 0x0000FF, 255},
        {u"rgb(100%,0%,0%)", 0x0000FF, 255},
        {u"rgb(0,20%,0)", 0x003300, 255},
        {u"rgb(ff,0,0)", 0x0000FF, 255},
        {u"rgb(300,0,0)", 0x0000FF, 255},
        {u"rgb(0,0,99999999999999999999)", 0xFF0000, 255},
        {u"rgb(1,2,3)", 0x030201, 255},
        {u"rgba( 10,20,30,0 )", 0x1E140A, 0},
        {u"rgba(10,20,30,0.5)", 0x1E140A, -1},
        {u"rgb(-1,0,0)", -1, 255},
        {u"rgb(255 0 0)", -1, 255},
        {u"rgb(255 ,0,0)", -1, 255},
        {u"rgb(255,0)", -1, 255},
        {u"rgba(1,2,3)", -1, 255},
        {u"rgb(1,2,3", -1, 255},
        {u"hsl(1,2,3)", -1, 255},
        {u"rgb()", -1, 255},
    };
    for (const auto& c : cases) {
        // A value that no case expects, so a parser that left alpha unset would be noticed.
        int alpha = 42;
        EXPECT_EQ(ParseRGBColor(c.text, alpha), c.color) << ToUtf8(c.text);
        EXPECT_EQ(alpha, c.alpha) << ToUtf8(c.text);
    }
}

TEST(RurGraphicsSVGEngineValues, TransformListsComposeAsSVGDoes)
{
    const struct {
        const char16_t* text;
        // A point before and after the transform. For rotate(90 10 10), (20, 10) lies (10, 0) from
        // the centre, turns to (0, 10) and lands on (10, 20).
        TPointF from, to;
    } cases[] = {
        {u"", {3, 4}, {3, 4}},
        {u"translate(10)", {1, 1}, {11, 1}},
        {u"translate(10 -5)", {1, 1}, {11, -4}},
        {u"scale(2)", {1, 3}, {2, 6}},
        {u"scale(2,3)", {1, 1}, {2, 3}},
        {u"matrix(1 0 0 1 5 6)", {0, 0}, {5, 6}},
        {u"matrix(0,1,-1,0,0,0)", {1, 0}, {0, 1}},
        {u"rotate(90 10 10)", {20, 10}, {10, 20}},
        {u"rotate(90)", {1, 0}, {0, 1}},
        {u"translate(100,50) rotate(30)", {10, 0}, {108.660254f, 55}},
        // The item written last acts first.
        {u"scale(2) translate(10)", {1, 1}, {22, 2}},
        {u"translate(0,512) scale(0.1,-0.1)", {1000, 1000}, {100, 412}},
        {u"rotate(90) translate(10)", {0, 0}, {0, 10}},
        // A rotate without a centre turns about the origin, whatever came before it.
        {u"translate(10,0) scale(2) rotate(90)", {1, 0}, {10, 2}},
        {u"translate(5) translate(10) rotate(90)", {1, 0}, {15, 1}},
        {u"skewX(45)", {0, 2}, {2, 2}},
        {u"skewY(45)", {2, 0}, {2, 2}},
        {u"foo(1)", {3, 4}, {3, 4}},
        {u"matrix(1 2 3)", {3, 4}, {3, 4}},
        {u"translate(1 2 3) scale(2)", {3, 4}, {6, 8}},
        {u"scale(x)", {3, 4}, {3, 4}},
        {u"translate(5", {3, 4}, {3, 4}},
        {u")translate(5)(", {3, 4}, {8, 4}},
    };
    for (const auto& c : cases) {
        // The point stands left of the matrix. With scale(2) translate(10), (1, 1) first moves to
        // (11, 1) and then doubles to (22, 2). An item with an unknown name, a wrong count of
        // numbers or no closing bracket is skipped, and the rest of the list still applies.
        const TPointF p = c.from * ParseTransform(c.text);
        EXPECT_NEAR(p.X, c.to.X, 1e-4) << ToUtf8(c.text);
        EXPECT_NEAR(p.Y, c.to.Y, 1e-4) << ToUtf8(c.text);
    }
    // m21 is the share of y that goes into x, so a skew of 45 degrees along x makes it 1.
    EXPECT_FLOAT_EQ(ParseTransform(u"skewX(45)").m21, 1);
}

// Covers the drawing commands, absolute and relative. Pairs after a move's first are lines, and Z
// returns the current point to the start of its figure, so "Z l0 5" draws to 0,5. S and T mirror
// the previous control point after a curve of their own kind; after a line they use the current
// point.
TEST(RurGraphicsSVGEngineValues, PathData)
{
    const struct {
        const char16_t* d;
        // In "Q6 6 12 0" the controls are 2/3 * 6 = 4 and 12 - 2/3 * 6 = 8, both at height 4. The
        // T after it mirrors (6, 6) about (12, 0) to (18, -6), which gives 16,-4 and 20,-4. A line
        // before any move draws nothing but shifts the current point, so in "L5 5 m1 1" the figure
        // starts at 6,6.
        const char* paths;
    } cases[] = {
        {u"M10 10 20 20 30 30", "M10,10 L20,20 L30,30"},
        {u"M0 0L10 0L10 10Z", "M0,0 L10,0 L10,10 Z0,0"},
        {u"M1.5.5", "M1.5,0.5"},
        {u"m5 5 l5 0", "M5,5 L10,5"},
        {u"m1 1 2 2 3 3", "M1,1 L3,3 L6,6"},
        {u"M0 0 H10 V5 h-5 v-5", "M0,0 L10,0 L10,5 L5,5 L5,0"},
        {u"M0 0 H1 2 3", "M0,0 L1,0 L2,0 L3,0"},
        {u"M0 0 L1 1 2 2 3", "M0,0 L1,1"}, // one number over: only the first use
        {u"M0 0 C1 1 2 2 3 3 4 4 5 5 6 6", "M0,0 C1,1 C2,2 C3,3 C4,4 C5,5 C6,6"},
        {u"M0 0 c1 1 2 2 3 3 1 1 2 2 3 3", "M0,0 C1,1 C2,2 C3,3 C4,4 C5,5 C6,6"},
        {u"M0 0 C1 1 2 2 3 3 4 4", "M0,0 C1,1 C2,2 C3,3"},
        // Quadratics as the exact cubics: controls two thirds of the way to the quadratic's.
        {u"M0 0 Q6 6 12 0 T24 0", "M0,0 C4,4 C8,4 C12,0 C16,-4 C20,-4 C24,0"},
        {u"M0 0 q6 6 12 0 t12 0", "M0,0 C4,4 C8,4 C12,0 C16,-4 C20,-4 C24,0"},
        {u"M0 0 C0 5 5 5 5 0 S10 -5 10 0", "M0,0 C0,5 C5,5 C5,0 C5,-5 C10,-5 C10,0"},
        {u"M0 0 L5 5 S10 -5 10 0", "M0,0 L5,5 C5,5 C10,-5 C10,0"},
        {u"M0 0 L6 6 T12 0", "M0,0 L6,6 C6,6 C8,4 C12,0"},
        {u"M0 0 L1 1 M5 5 L6 6", "M0,0 L1,1|M5,5 L6,6"},
        {u"L5 5 m1 1 l1 0", "M6,6 L7,6"},
        {u"M0 0 L5 0 Z l0 5", "M0,0 L5,0 Z0,0 L0,5"},
        {u"M0 0 1e-5-3", "M0,0 L1e-05,-3"},
        {u"M0 0 L-1-2", "M0,0 L-1,-2"},
        {u"M0 0 A0 5 0 0 1 10 0", "M0,0 L10,0"},
        {u"M0 0 A5 5 0 0 1 0 0", "M0,0"},
        {u"x10 20 M1 1", "M1,1"},
        {u"", ""},
        // A command short of numbers is dropped and the data goes on.
        {u"M0 0 L10", "M0,0"},
        {u"M0 0 L10 C1 2 3 H V A1 1 0 0 L5 5", "M0,0 L5,5"},
        {u"M0 0 Q1 2 3 L4 4", "M0,0 L4,4"},
        {u"M5", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathData(c.d), c.paths) << ToUtf8(c.d);
}

TEST(RurGraphicsSVGEngineValues, ArcsFollowTheEllipse)
{
    const struct {
        const char16_t* d;
        TPointF centre;
        // The radius after any growing: radius 1 cannot span a chord of 10, so it becomes 5.
        float radius;
        // One curve per quarter turn: a half circle takes 2 and the arc of 270 degrees takes 3.
        int curves;
        // Tells the two sweep directions apart, which share centre and radius. It has to lie at
        // one of the sampled values of t: the place where two curves meet, or t = 0.5 of a single
        // one.
        TPointF middle; // a point the arc passes through
    } cases[] = {
        {u"M0 0 A5 5 0 0 1 10 0", {5, 0}, 5, 2, {5, -5}},
        {u"M0 0 A5 5 0 0 0 10 0", {5, 0}, 5, 2, {5, 5}},
        {u"M0 0 a1 1 0 0 1 10 0", {5, 0}, 5, 2, {5, -5}}, // radii too small grow to fit
        {u"M10 0 A10 10 0 1 1 0 10", {10, 10}, 10, 3, {20, 10}},
        {u"M10 0 A10 10 0 0 1 0 10", {0, 0}, 10, 1, {7.0710678f, 7.0710678f}},
        {u"M0 0 A5 5 90 0 1 10 0", {5, 0}, 5, 2, {5, -5}},
        // Flags written without separators, as minifiers write them.
        {u"M2 0a2 2 0 01-2 2", {0, 0}, 2, 1, {1.4142136f, 1.4142136f}},
        {u"M0 0a5 5 0 0110 0", {5, 0}, 5, 2, {5, -5}},
        {u"M10 0A10 10 0 110 10", {10, 10}, 10, 3, {20, 10}},
    };
    for (const auto& c : cases) {
        TRurGraphicsSVGElementPathList paths;
        ParsePathData(c.d, paths);
        ASSERT_EQ(paths.Count(), 1) << ToUtf8(c.d);
        const TRurGraphicsPath& path = *paths.Items(0);
        int curves = 0;
        bool passesMiddle = false;
        // Starts at 1 because a curve begins at the point before it, and stops while two more
        // points remain for the second control and the end.
        for (int i = 1; i + 2 < path.Count(); ++i) {
            if (path.GetPoint(i).Kind != gppCurveTo)
                continue;
            ++curves;
            const TPointF p0 = path.GetPoint(i - 1).Point;
            for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
                const TPointF p = BezierAt(p0, path.GetPoint(i).Point, path.GetPoint(i + 1).Point,
                                           path.GetPoint(i + 2).Point, t);
                // Cubics do not follow a circle exactly, so 0.2% of the radius is allowed.
                EXPECT_NEAR(std::hypot(p.X - c.centre.X, p.Y - c.centre.Y), c.radius, c.radius * 0.002f)
                    << ToUtf8(c.d) << " t=" << t;
                passesMiddle = passesMiddle || std::hypot(p.X - c.middle.X, p.Y - c.middle.Y) < 0.05f;
            }
            // Skips the second control and the end; with the loop's own step that makes the three
            // points of a curve.
            i += 2;
        }
        EXPECT_EQ(curves, c.curves) << ToUtf8(c.d);
        EXPECT_TRUE(passesMiddle) << ToUtf8(c.d);
        EXPECT_EQ(path.LastPoint(), path.GetPoint(path.Count() - 1).Point);
    }
}

// An odd count of numbers gives no path, while an empty text gives an empty path that is not
// closed either. A part that cannot be read counts as 0 and keeps its place, so "1,x 2,3" starts
// at 1,0.
TEST(RurGraphicsSVGEngineValues, PolylinePoints)
{
    const struct {
        const char16_t* text;
        bool close;
        const char* path;
    } cases[] = {
        {u"10,20 30,40 50", false, "none"},
        {u"0,0 10-10", false, "M0,0 L10,-10"},
        {u"0,0 1e-5-3 -2E-1-4", false, "M0,0 L1e-05,-3 L-0.2,-4"},
        {u"0 0\n10 0\t10 10", true, "M0,0 L10,0 L10,10 Z0,0"},
        {u"1,x 2,3", false, "M1,0 L2,3"},
        {u"", true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(ParsePoints(c.text, c.close).get()), c.path) << ToUtf8(c.text);
}

TEST(RurGraphicsSVGEngineValues, GradientAngle)
{
    const struct {
        // The angle runs from 0 up to 360, so (0, -1) gives 270 and not -90. A gradient of no
        // length gives 0.
        float x2, y2, degrees;
    } cases[] = {{1, 0, 0}, {0, 1, 90}, {-1, 0, 180}, {0, -1, 270}, {1, 1, 45}, {0, 0, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(GradientAngle(0, 0, c.x2, c.y2), c.degrees, 1e-4) << c.x2 << "," << c.y2;
}

TEST(RurGraphicsSVGEngineValues, NumbersAreTheRuntimesCorrectlyRoundedOnes)
{
    // The quick reading of plain numbers and the full one give the same float as the runtime's
    // conversion of the same text, near every rounding edge and past the quick reading's reach.
    const char* const cases[] = {
        "0.1", "0.2", "0.30000000000000004", "1.5", ".5", "5.", "-0", "-0.0", "+2", "007", "1e3", "1E-3",
        "9007199254740992", "9007199254740993", "9007199254740995", "1234567890123456789", "12345678901234567890",
        "0.000000000000000000001", "1e22", "1e23", "1e-22", "1e-23", "3.4028235e38", "3.4028236e38",
        "1.17549435e-38", "1.4e-45", "1e-50", "16777217", "16777219", "0.1000000000000000055511151231257827",
        "2.2250738585072014e-308", "4.9e-324", "123.456e-7", "  42  ", "1e", "1e+", "1.2.3", "--1", "", " ",
        "nan", "inf", "-INF", "1_0", "0x10", "1e400", "-1e400", "8.589973e9", "0.00000762939453125",
    };
    for (const char* text : cases) {
        const String wide = FromUtf8(text);
        // 7 marks a variable that was not written: a reader that refuses the text must leave it as
        // it was.
        float fromBytes = 7, fromText = 7;
        const bool readBytes = TryParseNumber(std::string_view(text), fromBytes);
        const bool readText = TryParseNumber(wide, fromText);
        double runtime = 0;
        // A copy with a point as decimal separator, so the reference reading does not depend on
        // the machine's locale and the global settings stay untouched.
        TFormatSettings dot = FormatSettings;
        dot.DecimalSeparator = u'.';
        // The bound is the largest float, tested before rounding. 3.4028235e38 is slightly above
        // it and is refused, although it would round down to that float.
        const bool expected = !wide.empty() && TryStrToFloat(wide, runtime, dot) && std::isfinite(runtime) &&
                              std::fabs(runtime) <= 3.40282346638528859812e+38;
        EXPECT_EQ(readBytes, expected) << text;
        EXPECT_EQ(readText, expected) << text;
        // The reference goes from text to double to float, so 16777217, halfway between two
        // floats, becomes the even one, 16777216.
        const float want = expected ? float(runtime) : 7.0f;
        // Compares the bits, because == would accept 0 in place of -0.
        EXPECT_EQ(std::memcmp(&fromBytes, &want, sizeof want), 0) << text;
        EXPECT_EQ(std::memcmp(&fromText, &want, sizeof want), 0) << text;
    }
}

// The same text as UTF-8 bytes and as UTF-16 must give the same result and the same success or
// failure. The letter written as two bytes is a single UTF-16 unit, so a reader that mixed up the
// lengths would differ here.
TEST(RurGraphicsSVGEngineValues, DocumentTextsReadAsTheirUTF16Forms)
{
    const char* const texts[] = {
        "12px", " 1.5 ", "50%", "px", "1e39", "-2.5e1mm", "\xD8\xB3", "1\xD8\xB3", "translate(10,20) rotate(45deg)",
        "rotate(90 5 5)", " scale(2)", "matrix(1 2 3 4 5 6)skewX(10)", "skewY(\xD8\xB3)", "0,0 10-10 1e-5-3",
        "1,x 2,3", "1 2 3", "",
    };
    for (const char* text : texts) {
        const String wide = FromUtf8(text);
        // Both start from the same value, so after a refused reading a == b also shows that both
        // variables were left alone.
        float a = 3, b = 3;
        EXPECT_EQ(TryParseNumber(std::string_view(text), a), TryParseNumber(wide, b)) << text;
        EXPECT_EQ(a, b) << text;
        EXPECT_EQ(TryParseLength(std::string_view(text), a), TryParseLength(wide, b)) << text;
        EXPECT_EQ(a, b) << text;
        EXPECT_EQ(ParseLength(std::string_view(text)), ParseLength(wide)) << text;
        const TRurGraphicsMatrix m = ParseTransform(std::string_view(text)), n = ParseTransform(wide);
        // Compares the matrices bit for bit, so even a zero with another sign counts as a
        // difference.
        EXPECT_EQ(std::memcmp(&m, &n, sizeof m), 0) << text;
        for (const bool close : {false, true})
            EXPECT_EQ(Describe(ParsePoints(std::string_view(text), close).get()), Describe(ParsePoints(wide, close).get()))
                << text;
    }
}

TEST(RurGraphicsSVGEngineValues, DocumentPathDataReadsCommasAsBlanks)
{
    // The octal escapes end after three digits, so the digit 2 that follows them stays a character
    // of its own; a hexadecimal escape would have taken it in.
    const char* const texts[] = {
        "M0.5,1.25c1.5-2.75,4.125-3.5,6.75-1.875S10.5,4.5,9.25,7.125l-3.5,2.25L2,8.75zM3,3h2v2h-2z",
        "M10,10,20,20", "M1,,2 3", "M0 0 a2,2 0 01-2,2", "M0 0 A5 5 0 1,0 10 0", "M1.5.5e1,2", "M0 0 L1x2 3",
        "M0 0 L1\330\2632 3", "m1-2-3-4", "", ",M0,0", "M 1e-5-3,4",
        // On the border of numbers read in place: each ends where the next begins, or is irregular.
        "M1e5.5 2", "M-.5-.5", "M.5e-1.5,2", "M1.2.3.4", "M1e,2 3", "M1e+ 2 3", "M1E2e3 4", "M1+2\t3\r\n4",
        "M12345678901234567890 1", "M1.e2 3", "M1 2\f3 4", "M+-1 2",
    };
    for (const char* text : texts) {
        String blanks = FromUtf8(text);
        // ParsePathData on the text with blanks serves as the reference, so "M10,10,20,20" has to
        // give the same path as "M10 10 20 20".
        std::replace(blanks.begin(), blanks.end(), u',', u' ');
        TRurGraphicsSVGElementPathList paths;
        ParseDocumentPathData(text, paths);
        // Irregular numbers have no fixed expectation here; what counts is that both readers treat
        // them alike.
        EXPECT_EQ(Describe(paths), PathData(blanks)) << text;
    }
}
