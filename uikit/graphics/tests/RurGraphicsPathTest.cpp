/*
 * Checks how TRurGraphicsPath records, measures, flattens and hit-tests outlines, and how
 * TRurGraphicsMatrix multiplies, inverts and gives access by index. Tests build a small path or
 * matrix through the public calls, then compare stored points, kinds and bounds with values worked
 * out by hand. Paths keep a flat list in which a cubic curve takes three consecutive gppCurveTo
 * points, so the index and count checks depend on that layout. Results that pass through float
 * arithmetic are compared with a tolerance. The tests share only the helpers below and hold no
 * common state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "RurGraphicsPath.h"
#include "SysUtils.h"

namespace {

// Adds the comparison result as 0 or 1. It counts stored points, not segments, so one cubic curve
// adds 3 to the gppCurveTo count.
int CountKind(const TRurGraphicsPath& path, TRurGraphicsPathPointKind kind)
{
    int count = 0;
    for (int i = 0; i < path.Count(); ++i)
        count += path.GetPoint(i).Kind == kind;
    return count;
}

// Compares X and Y separately, so the tolerance is per axis and not a distance. A caller with
// coarser arithmetic can pass a larger one.
void ExpectNear(TPointF actual, TPointF expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
}

// Cells are streamed with their row and column, so a failure names the wrong one among the nine.
void ExpectNearIdentity(const TRurGraphicsMatrix& m)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(m.Cell(i, j), i == j ? 1.0f : 0.0f, 1e-5f) << i << "," << j;
}

// Lists the corners from the top left along the top edge, without repeating the first. The polygon
// functions must therefore take the edge from the last point to the first as implied.
TRurGraphicsPathPolygon Square(float left, float top, float size)
{
    return {{left, top}, {left + size, top}, {left + size, top + size}, {left, top + size}};
}

} // namespace

TEST(RurGraphicsPath, EmptyAndSinglePointPaths)
{
    TRurGraphicsPath path;
    ExpectNear(path.LastPoint(), {0, 0});
    EXPECT_EQ(path.GetBounds(), TRectF{});
    EXPECT_THROW(path.GetPoint(0), EArgumentOutOfRangeException);

    // A lone point would give a box without area; the path widens it by 0.001 to the right and
    // downwards, so (3, 4) gives 3.001 and 4.001.
    path.MoveTo({3, 4});
    TRectF bounds = path.GetBounds();
    EXPECT_FLOAT_EQ(bounds.Left, 3);
    EXPECT_FLOAT_EQ(bounds.Top, 4);
    EXPECT_FLOAT_EQ(bounds.Right, 3.001f);
    EXPECT_FLOAT_EQ(bounds.Bottom, 4.001f);
}

TEST(RurGraphicsPath, BoundsStartFromTheFirstPointAndSkipClosePoints)
{
    // Coordinates beyond +-65535 on one side only: a fixed starting box would cover the wrong area.
    TRurGraphicsPath far;
    far.MoveTo({70000, 80000});
    far.LineTo({90000, 100000});
    EXPECT_EQ(far.GetBounds(), (TRectF{70000, 80000, 90000, 100000}));

    TRurGraphicsPath negative;
    negative.MoveTo({-90000, -70000});
    negative.LineTo({-80000, -66000});
    EXPECT_EQ(negative.GetBounds(), (TRectF{-90000, -70000, -80000, -66000}));

    // The drawn points move to (5, 5) and (15, 15). A close point that stayed at (0, 0) and was
    // counted would pull the left and top edges back to 0.
    TRurGraphicsPath moved;
    moved.MoveTo({0, 0});
    moved.LineTo({10, 10});
    moved.ClosePath();
    moved.ApplyMatrix(TRurGraphicsMatrix::CreateTranslation(5, 5));
    EXPECT_EQ(moved.GetBounds(), (TRectF{5, 5, 15, 15}));
}

TEST(RurGraphicsPath, LinesAndClipping)
{
    TRurGraphicsPath path;
    path.AddLine({1, 1}, {5, 1});
    // An added line starts with a move only on an empty path. Here (5, 5) becomes a line from (5,
    // 1), which gives one move and three lines.
    path.AddLine({5, 5}, {1, 5});
    EXPECT_EQ(path.Count(), 4);
    EXPECT_EQ(path.GetPoint(0).Kind, gppMoveTo);
    EXPECT_EQ(path.GetPoint(2).Kind, gppLineTo);
    EXPECT_FALSE(path.IsClippable());
    // The outline ended at (1, 5), away from its start. Coming back to (1, 1) closes it by
    // position, which is enough for IsClippable without a ClosePath.
    path.LineTo({1, 1});
    EXPECT_TRUE(path.IsClippable());

    TRurGraphicsPath copy;
    // Assign carries over the points but not the clippable state, so the copy reports false
    // although the outline it holds ends at its start.
    copy.Assign(&path);
    EXPECT_EQ(copy.Count(), path.Count());
    EXPECT_FALSE(copy.IsClippable());
    TStringList notAPath;
    EXPECT_THROW(copy.Assign(&notAPath), EConvertError);

    // An emptied path counts as clippable again, as the false state belongs to an outline that was
    // left open.
    path.Clear();
    EXPECT_EQ(path.Count(), 0);
    EXPECT_TRUE(path.IsClippable());
}

TEST(RurGraphicsPath, RectanglesPlainAndRounded)
{
    TRurGraphicsPath plain;
    // Zero radii leave out the arcs: one move, three lines and a close, whose stored point is the
    // start of the figure.
    plain.AddRectangle({0, 0, 10, 20}, 0, 0);
    ASSERT_EQ(plain.Count(), 5);
    EXPECT_EQ(plain.GetPoint(4).Kind, gppClose);
    ExpectNear(plain.GetPoint(4).Point, {0, 0});
    EXPECT_TRUE(plain.IsClippable());

    TRurGraphicsPath rounded;
    rounded.AddRectangle({0, 0, 100, 50}, 10, 5);
    // Four corners of one cubic each give 12 curve points. With 13 move and line points and one
    // close the total is 26.
    EXPECT_EQ(rounded.Count(), 26);
    EXPECT_EQ(CountKind(rounded, gppMoveTo) + CountKind(rounded, gppLineTo), 13);
    EXPECT_EQ(CountKind(rounded, gppCurveTo), 12);
    EXPECT_EQ(CountKind(rounded, gppClose), 1);
    TRectF bounds = rounded.GetBounds();
    EXPECT_NEAR(bounds.Left, 0, 1e-4);
    EXPECT_NEAR(bounds.Top, 0, 1e-4);
    EXPECT_NEAR(bounds.Right, 100, 1e-4);
    EXPECT_NEAR(bounds.Bottom, 50, 1e-4);
    // The first corner arc starts where the bottom edge begins and ends on the left edge.
    ExpectNear(rounded.GetPoint(1).Point, {10, 50});
    // Indexes 2 to 4 hold the first corner's cubic, so index 4 is its end point: 5, the vertical
    // radius, above the bottom edge at 50.
    ExpectNear(rounded.GetPoint(4).Point, {0, 45});

    // Roundings beyond half a side are held at half of it: the outline stays in its rectangle,
    // a capsule at most, and does not cross itself.
    TRurGraphicsPath capsule;
    // Half the sides are 10 and 5, so radii of 30 come down to those. The first corner then ends
    // at 10 - 5 = 5 on the left edge.
    capsule.AddRectangle({0, 0, 20, 10}, 30, 30);
    bounds = capsule.GetBounds();
    EXPECT_NEAR(bounds.Left, 0, 1e-4);
    EXPECT_NEAR(bounds.Top, 0, 1e-4);
    EXPECT_NEAR(bounds.Right, 20, 1e-4);
    EXPECT_NEAR(bounds.Bottom, 10, 1e-4);
    ExpectNear(capsule.GetPoint(4).Point, {0, 5});
    EXPECT_TRUE(capsule.IsPointVisible({10, 5}));
}

TEST(RurGraphicsPath, ArcSegments)
{
    // Curves is the number of cubics expected, one for each started quarter turn. Sweeps beyond a
    // full turn stop at 4, and 90.3 still fits in one because so small a remainder gets no cubic
    // of its own.
    struct Case {
        float Sweep;
        int Curves;
    } cases[] = {{0, 0}, {360, 4}, {720, 4}, {-360, 4}, {100, 2}, {90.3f, 1}, {90, 1}, {-100, 2}};
    for (const Case& c : cases) {
        TRurGraphicsPath path;
        path.AddArc({0, 0}, {10, 10}, 0, c.Sweep);
        EXPECT_EQ(CountKind(path, gppCurveTo), 3 * c.Curves) << c.Sweep;
        // A drawn arc adds its start point to three points per cubic, so 100 degrees gives 1 + 3 *
        // 2 = 7. A zero sweep adds nothing, not even the start.
        EXPECT_EQ(path.Count(), c.Curves ? 1 + 3 * c.Curves : 0) << c.Sweep;
    }

    // Clockwise on screen: from +X towards +Y; a following arc joins with a line.
    TRurGraphicsPath path;
    path.AddArc({0, 0}, {10, 20}, 0, 90);
    EXPECT_EQ(path.GetPoint(0).Kind, gppMoveTo);
    ExpectNear(path.GetPoint(0).Point, {10, 0});
    ExpectNear(path.LastPoint(), {0, 20});
    // 450 degrees is a full turn plus 90, so this arc starts where the last one ended. The joining
    // line is stored even though it has no length, which puts it at index 4, after the move and
    // three curve points.
    path.AddArc({0, 0}, {10, 20}, 450, 90);
    EXPECT_EQ(path.GetPoint(4).Kind, gppLineTo);
    ExpectNear(path.GetPoint(4).Point, {0, 20});
    ExpectNear(path.LastPoint(), {-10, 0});
}

TEST(RurGraphicsPath, QuadraticAndSmoothCurves)
{
    TRurGraphicsPath path;
    path.MoveTo({0, 0});
    // The quadratic is stored as a cubic, whose controls lie two thirds of the way from either end
    // to the given control: (0, 0) gives (2, 4) and (6, 0) gives (4, 4).
    path.QuadCurveTo({3, 6}, {6, 0});
    ExpectNear(path.GetPoint(1).Point, {2, 4});
    ExpectNear(path.GetPoint(2).Point, {4, 4});
    ExpectNear(path.GetPoint(3).Point, {6, 0});

    path.SmoothCurveTo({9, 2}, {12, 0});
    ExpectNear(path.GetPoint(4).Point, {8, -4}); // (4, 4) mirrored in (6, 0)

    TRurGraphicsPath shortPath;
    shortPath.MoveTo({0, 0});
    // With no curve before it there is no control to mirror, so the given control (5, 5) serves as
    // the first one too.
    shortPath.SmoothCurveTo({5, 5}, {10, 0});
    ExpectNear(shortPath.GetPoint(1).Point, {5, 5});
}

TEST(RurGraphicsPath, BezierSampling)
{
    TRurGraphicsPathCubicBezier curve{{{0, 0}, {0, 10}, {10, 10}, {10, 0}}};
    EXPECT_TRUE(TRurGraphicsPath::CreateBezier(curve, 0).empty());
    // Three samples fall at t = 0, 0.5 and 1. The middle one is (0 + 3 * 0 + 3 * 10 + 10) / 8 = 5
    // across and (3 * 10 + 3 * 10) / 8 = 7.5 down.
    TRurGraphicsPathPolygon points = TRurGraphicsPath::CreateBezier(curve, 3);
    ASSERT_EQ(points.size(), 3u);
    ExpectNear(points[0], {0, 0});
    ExpectNear(points[1], {5, 7.5f});
    ExpectNear(points[2], {10, 0});
}

TEST(RurGraphicsPath, FlattenKeepsTheShapeWithinTheTolerance)
{
    TRurGraphicsPath circle;
    circle.AddEllipse({-50, -50, 50, 50});
    EXPECT_TRUE(circle.IsClippable());
    TRurGraphicsPath coarse, finest;
    coarse.Assign(&circle);
    finest.Assign(&circle);
    coarse.Flatten(5);
    finest.Flatten(0);
    circle.Flatten(0.05f);

    EXPECT_EQ(CountKind(coarse, gppCurveTo), 0);
    EXPECT_LT(coarse.Count(), finest.Count());
    EXPECT_EQ(finest.Count(), circle.Count()); // flatness 0 is taken as 0.05
    for (int i = 0; i < finest.Count(); ++i) {
        TPointF p = finest.GetPoint(i).Point;
        // The ellipse is centred on the origin with radius 50, so a point's distance from the
        // origin shows its error directly.
        EXPECT_NEAR(VectorLength(p), 50, 0.05) << i;
    }
}

TEST(RurGraphicsPath, FlatteningHostileCurvesStaysBounded)
{
    TRurGraphicsPath huge;
    huge.MoveTo({0, 0});
    // At this size no practical number of cuts meets the tolerance, so the work must end at a
    // limit. The bound checked is 65536 points besides the start.
    huge.CurveTo({1e30f, 0}, {1e30f, 1e30f}, {0, 1e30f});
    TRurGraphicsPathPolygon polygon;
    EXPECT_NO_THROW(huge.FlattenToPolygon(polygon, 0.25f));
    EXPECT_LE(polygon.size(), 65537u);
    EXPECT_NO_THROW(huge.Flatten(0.25f));
    EXPECT_LE(huge.Count(), 65537);

    TRurGraphicsPath notANumber;
    notANumber.MoveTo({0, 0});
    // Comparisons with NaN are false, so a flatness test alone could not be relied on to end the
    // cutting. The curve collapses to a line to its end point.
    notANumber.CurveTo({NAN, 0}, {1, 1}, {2, 0});
    EXPECT_NO_THROW(notANumber.Flatten(0.25f));
    EXPECT_EQ(notANumber.Count(), 2); // the move and one line to the end
}

TEST(RurGraphicsPath, FlattenToPolygonDropsRepeatedPoints)
{
    TRurGraphicsPath path;
    path.MoveTo({0, 0});
    path.LineTo({0.0005f, 0.0005f});
    path.LineTo({10, 0});
    path.CurveTo({10, 0}, {10, 0.0001f}, {10, 0.0002f}); // a curve too short to cut
    path.LineTo({10, 10});
    path.ClosePath();
    // The old content shows that the output is replaced and not appended to. Both near repeats are
    // dropped, which leaves (0, 0), (10, 0), (10, 10) and the closing (0, 0).
    TRurGraphicsPathPolygon polygon{{99, 99}};
    path.FlattenToPolygon(polygon, 1);
    ASSERT_EQ(polygon.size(), 4u);
    ExpectNear(polygon[1], {10, 0});
    ExpectNear(polygon[3], {0, 0});

    TRurGraphicsPath empty;
    empty.FlattenToPolygon(polygon, 1);
    EXPECT_TRUE(polygon.empty());
}

TEST(RurGraphicsPath, ApplyMatrixLeavesClosePoints)
{
    TRurGraphicsPath path;
    path.AddRectangle({0, 0, 10, 10}, 0, 0);
    path.ApplyMatrix(TRurGraphicsMatrix::CreateScaling(2, 3));
    ExpectNear(path.GetPoint(2).Point, {20, 30});
    ExpectNear(path.GetPoint(4).Point, {0, 0});
    EXPECT_EQ(path.GetPoint(4).Kind, gppClose);
}

TEST(RurGraphicsPath, HitTests)
{
    TRurGraphicsPath ring;
    ring.AddEllipse({0, 0, 100, 100});
    EXPECT_TRUE(ring.IsPointVisible({50, 50}));
    EXPECT_FALSE(ring.IsPointVisible({3, 3})); // inside the bounds, outside the circle
    // The ellipse's leftmost vertex, (0, 50), lies in this box. The test looks for vertices, which
    // is why a box well inside the shape below is not reported.
    EXPECT_TRUE(ring.IsRectVisible({-1, 45, 1, 55}));
    EXPECT_FALSE(ring.IsRectVisible({40, 40, 60, 60})); // enclosed but holds no vertex
}

TEST(RurGraphicsPath, PolygonTests)
{
    TRurGraphicsPathPolygon square = Square(0, 0, 10);
    // A "U": the notch between the arms is outside.
    TRurGraphicsPathPolygon u{{0, 0}, {3, 0}, {3, 7}, {7, 7}, {7, 0}, {10, 0}, {10, 10}, {0, 10}};
    // Points on the square's left edge count as inside and those on its right edge as outside, so
    // shapes that share an edge do not both claim a point on it.
    struct Case {
        const TRurGraphicsPathPolygon* Polygon;
        TPointF P;
        bool Inside;
    } cases[] = {
        {&square, {5, 5}, true},   {&square, {-1, 5}, false}, {&square, {5, 10.5f}, false},
        {&square, {0, 5}, true},   {&square, {10, 5}, false}, {&u, {5, 3}, false},
        {&u, {1, 3}, true},        {&u, {5, 9}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPointInPolygon(c.P, *c.Polygon), c.Inside) << c.P.X << "," << c.P.Y;
    EXPECT_FALSE(IsPointInPolygon({0, 0}, {}));

    EXPECT_TRUE(PolygonHasPointInRect(square, {-1, -1, 1, 1}));
    // The vertex (0, 0) lies exactly on the box's right and bottom sides, the case that separates
    // exclusive from inclusive limits.
    EXPECT_FALSE(PolygonHasPointInRect(square, {-1, -1, 0, 0})); // right and bottom are exclusive
    EXPECT_FALSE(PolygonHasPointInRect(square, {2, 2, 8, 8}));
    EXPECT_FALSE(PolygonHasPointInRect({}, {2, 2, 8, 8}));
}

TEST(RurGraphicsMatrix, ProductsAndInverse)
{
    // Points are row vectors, so the left factor acts first: (1, 1) moves to (2, 3) and then
    // scales to (20, 300). Swapping the factors would give (11, 102).
    TRurGraphicsMatrix moveThenScale =
        TRurGraphicsMatrix::CreateTranslation(1, 2) * TRurGraphicsMatrix::CreateScaling(10, 100);
    ExpectNear(TPointF{1, 1} * moveThenScale, {20, 300});
    ExpectNear(MatrixMultiplyPoint({1, 0}, MatrixCreateRotation(float(std::numbers::pi / 2))), {0, 1});

    // Rotation and translation leave area unchanged, so the determinant is that of the scaling, 10
    // * 100 = 1000.
    TRurGraphicsMatrix m = MatrixMultiply(MatrixCreateRotation(0.3f), moveThenScale);
    EXPECT_NEAR(m.Determinant(), 1000, 1e-2);
    ExpectNearIdentity(m * m.Inverse());

    // A matrix that cannot be inverted, whether its determinant is zero or NaN, gives the
    // identity, so callers get no error to catch.
    TRurGraphicsMatrix singular = MatrixCreateScaling(0, 1);
    EXPECT_EQ(singular.Inverse(), MatrixIdentity());
    TRurGraphicsMatrix notANumber = MatrixIdentity();
    notANumber.m11 = NAN;
    EXPECT_EQ(notANumber.Inverse(), MatrixIdentity());

    EXPECT_TRUE(MatrixIsEmpty(MatrixEmpty()));
    EXPECT_FALSE(MatrixIsEmpty(MatrixIdentity()));
}

// The rows by index are the named elements, each row's coordinates by index its X, Y and W.
TEST(RurGraphicsMatrix, RowsAndCoordinatesByIndex)
{
    TRurGraphicsMatrix m = MatrixCreateTranslation(5, 7);
    m.m12 = 3;
    EXPECT_EQ(m.M(0), (TRurGraphicsVector{1, 3, 0}));
    EXPECT_EQ(m.M(2), (TRurGraphicsVector{5, 7, 1}));
    EXPECT_EQ(m.M(2).V(1), 7);

    // The row is a separate copy: changing it leaves the matrix as it was until SetM writes it
    // back.
    TRurGraphicsVector row = m.M(1);
    row.V(0) = 4;
    row.V(2) = 6;
    EXPECT_EQ(row, (TRurGraphicsVector{4, 1, 6}));
    m.SetM(1, row);
    EXPECT_EQ(m.m21, 4);
    EXPECT_EQ(m.m23, 6);
    // The sums are 4 + 5 = 9 and 1 + 7 = 8. The third column, now 6 and 1, does not divide the
    // result.
    ExpectNear(TPointF{0, 1} * m, {9, 8});

    for (int index : {-1, 3}) {
        EXPECT_THROW(m.M(index), EArgumentOutOfRangeException) << index;
        EXPECT_THROW(m.SetM(index, row), EArgumentOutOfRangeException) << index;
        EXPECT_THROW(row.V(index), EArgumentOutOfRangeException) << index;
    }
}
