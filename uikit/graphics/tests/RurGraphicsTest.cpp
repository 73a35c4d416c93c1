// The drawing object's own logic against the recording back end: state hand-over, saved states,
// shapes, hit tests, text placement, path conversion and the control painters.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "PainterColoursKept.h"
#include "RecordingGraphicsContext.h"

using namespace RurGraphicsTest;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

TEST(RurGraphicsState, NewObjectsStartWithTheDefaultStateInTheBackEnd)
{
    // The scope gathers the back end's calls and has to exist before the drawing object, whose
    // construction already makes calls that are checked here.
    TRecordingScope scope;
    for (bool bitmap : {false, true}) {
        // A drawing object on its own bitmap and one without a canvas must start from the same
        // state.
        std::unique_ptr<TRurGraphics> g = bitmap ? TRurGraphics::CreateBitmapCanvas(200, 100, false, false)
                                                 : std::make_unique<TRurGraphics>(nullptr, false);
        EXPECT_EQ(g->Fill()->Kind(), gfkSolid);
        EXPECT_EQ(g->Fill()->Color(), 0xFFFFFF);
        EXPECT_EQ(g->Stroke()->Kind(), gskSolid);
        EXPECT_EQ(g->Stroke()->Color(), 0xC0C0C0);
        // Blue, since a colour holds red in its lowest byte.
        EXPECT_EQ(g->HighlightColor(), 0xFF0000);
        EXPECT_EQ(g->HighlightTextColor(), 0xFFFFFF);
        EXPECT_EQ(g->URLColor(), 0xFF0000);
        EXPECT_TRUE(g->URLUnderline());
        EXPECT_FALSE(g->OptimizedHTMLDrawing());
        const std::vector<std::string> log = scope.Take();
        // The size has to come first in the log; without a canvas it is 1 by 1.
        EXPECT_EQ(log.front(), bitmap ? "SetSize 200 100" : "SetSize 1 1");
        EXPECT_THAT(log, Contains("SetFill 1 $FFFFFF"));
        EXPECT_THAT(log, Contains("SetStroke 1 $C0C0C0 1"));
        if (bitmap) {
            EXPECT_EQ(g->Bitmap()->Width(), 200);
            EXPECT_EQ(g->Bitmap()->Height(), 100);
            // The object draws on the canvas of the bitmap it created, not on a separate one.
            EXPECT_EQ(g->Canvas(), g->Bitmap()->Canvas());
        }
    }
}

TEST(RurGraphicsState, EveryChangeReachesTheBackEndOnce)
{
    TRecordingScope scope;
    TRurGraphics g(nullptr, false);
    // Take hands over the log and empties it, so this drops the calls made by the construction and
    // the checks below see just their own.
    scope.Take();
    g.Fill()->SetColor(0x123456);
    // ElementsAre matches the whole log, so a second, redundant call would fail the test.
    EXPECT_THAT(scope.Take(), ElementsAre("SetFill 1 $123456"));
    g.SetFillColor(0x00FF00);
    // The shortcut sends the colour alone where the fill object sends the whole fill, and the fill
    // object must still show the new colour afterwards.
    EXPECT_THAT(scope.Take(), ElementsAre("SetFillColor $FF00"));
    EXPECT_EQ(g.Fill()->Color(), 0x00FF00);
    g.SetStrokeWidth(3);
    EXPECT_THAT(scope.Take(), ElementsAre("SetStrokeWidth 3"));
    g.Font()->SetSize(12);
    EXPECT_EQ(scope.Take().size(), 1u);
    g.DrawRectangle(TRectF{0, 0, 4, 4});
    // The rectangle is filled with the colour set by the shortcut, not with the earlier one.
    EXPECT_THAT(scope.Take(), Contains("FillRect 0 0 4 4 2 $FF00"));
}

// A program's handler on the fill, stroke or font is called, and the change still reaches the
// back end.
TEST(RurGraphicsState, AProgramsHandlerOnAStatePartLeavesItReachingTheBackEnd)
{
    TRecordingScope scope;
    TRurGraphics g(nullptr, false);
    std::vector<TObject*> heard;
    // Stores the sender, so the final check covers both who called and in which order.
    const TNotifyEvent handler([&](TObject* sender) { heard.push_back(sender); });
    // The drawing object itself depends on hearing about these changes; a program's handler must
    // be added to that and not take its place.
    g.Fill()->SetOnChanged(handler);
    g.Stroke()->SetOnChanged(handler);
    g.Font()->SetOnChanged(handler);
    scope.Take();
    g.Fill()->SetColor(0x123456);
    EXPECT_THAT(scope.Take(), ElementsAre("SetFill 1 $123456"));
    g.Stroke()->SetColor(0x654321);
    EXPECT_EQ(scope.Take().size(), 1u);
    g.Font()->SetSize(12);
    EXPECT_EQ(scope.Take().size(), 1u);
    // One call per change, in the order of the changes, with the changed part as sender.
    EXPECT_EQ(heard, (std::vector<TObject*>{g.Fill(), g.Stroke(), g.Font()}));
}

TEST(RurGraphicsState, SavedStatesRestoreTheBackEndAndTheirCopies)
{
    TRecordingScope scope;
    TRurGraphics g(nullptr, false);
    auto full = g.SaveState();
    g.Fill()->SetColor(0x0000FF);
    // The saved state is moved in, so it is used up by the restore and cannot be applied twice.
    g.RestoreState(std::move(full));
    EXPECT_EQ(g.Fill()->Color(), 0xFFFFFF);

    // With true, just the back end's state is saved; the fill, stroke and font objects are not
    // copied.
    auto canvasOnly = g.SaveState(true);
    g.Fill()->SetColor(0x0000FF);
    // Dropped after the colour change, so the restore has to account for the whole of the next
    // log.
    scope.Take();
    g.RestoreState(std::move(canvasOnly), true);
    // The fill object keeps red because no copy of it was saved, although the back end went back
    // to its earlier state.
    EXPECT_EQ(g.Fill()->Color(), 0x0000FF);
    EXPECT_THAT(scope.Take(), ElementsAre("RestoreState 2"));
}

TEST(RurGraphicsState, AssignCopiesFillStrokeAndFontAndIgnoresNil)
{
    TRecordingScope scope;
    TRurGraphics source(nullptr, false), target(nullptr, false);
    source.Fill()->SetColor(0x111111);
    source.Stroke()->SetColor(0x222222);
    source.Font()->SetName(u"Tahoma");
    target.Assign(nullptr);
    // Assigning nullptr changed nothing: the fill is still the white it started with.
    EXPECT_EQ(target.Fill()->Color(), 0xFFFFFF);
    target.Assign(&source);
    EXPECT_EQ(target.Fill()->Color(), 0x111111);
    EXPECT_EQ(target.Stroke()->Color(), 0x222222);
    EXPECT_EQ(target.Font()->Name(), u"Tahoma");
}

TEST(RurGraphicsState, IntegerClipRectanglesClipLikeFloatOnes)
{
    TRecordingScope scope;
    TRurGraphics g(nullptr, false);
    scope.Take();
    g.ClipRect(TRect{1, 2, 30, 40});
    g.ClipRect(TRectF{1, 2, 30, 40});
    const auto log = scope.Take();
    // An assertion, because the two entries are indexed next. They are compared with each other
    // and not with a fixed text, so the log's format may change.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], log[1]);
}

// Which back-end calls a shape makes for a fill and stroke.
struct ShapeCase {
    const char* name;
    TRurGraphicsFillKind fillKind;
    TColor fillColor;
    TRurGraphicsStrokeKind strokeKind;
    // The calls in order: the fill comes first so that the outline lies on top of it.
    std::vector<std::string> expected;
};

TEST(RurGraphicsShapes, ShapesFillWhenTheFillPaintsAndOutlineWhenTheStrokePaints)
{
    // A fill paints when it has both a kind and a colour; lacking either one, the outline alone
    // remains.
    const ShapeCase cases[] = {
        {"both", gfkSolid, 0x00FF00, gskSolid, {"FillRect 10 10 20 20 0 $FF00", "DrawRect 10 10 20 20 15 0 $C0C0C0"}},
        {"no fill colour", gfkSolid, gcNoColor, gskSolid, {"DrawRect 10 10 20 20 15 0 $C0C0C0"}},
        {"no fill kind", gfkNone, 0x00FF00, gskSolid, {"DrawRect 10 10 20 20 15 0 $C0C0C0"}},
        {"no stroke", gfkSolid, 0x00FF00, gskNone, {"FillRect 10 10 20 20 0 $FF00"}},
    };
    for (const ShapeCase& c : cases) {
        // A fresh scope and drawing object per case, so that no fill or stroke carries over.
        TRecordingScope scope;
        TRurGraphics g(nullptr, false);
        g.Fill()->SetKind(c.fillKind);
        g.Fill()->SetColor(c.fillColor);
        g.Stroke()->SetKind(c.strokeKind);
        // Removes the calls made by setting up the fill and stroke.
        scope.Take();
        g.DrawRectangle(10.0, 10.0, 20.0, 20.0, gcrmNone);
        EXPECT_EQ(Drawing(scope.Take()), c.expected) << c.name;
    }
}

// A closed or open shape gives a fill call and then an outline call, while a line and a focus
// rectangle give a single call. The integer forms must end in the same calls as the floating point
// ones.
TEST(RurGraphicsShapes, EachShapeEndsInItsOwnBackEndCalls)
{
    TRecordingScope scope;
    TRurGraphics g(nullptr, false);
    // The expected text below uses this path's own count, so the test does not depend on how many
    // points a rectangle is made of.
    TRurGraphicsPath path;
    path.AddRectangle({0, 0, 10, 10}, 0, 0);
    const TRurGraphicsPathPolygon triangle{{0, 0}, {10, 0}, {5, 5}};
    scope.Take();
    g.DrawEllipse(TRect{1, 2, 3, 4});
    g.DrawRoundRectangle(TRect{0, 0, 8, 8}, 2, {gcTopLeft}, gcrmNone);
    g.DrawArc(TPointF{5, 5}, TPointF{3, 3}, 0, 90);
    g.DrawPolyline(triangle);
    g.DrawPolygon(triangle);
    g.DrawPath(path, pdmPath);
    g.DrawLine(TPoint{1, 1}, TPoint{5, 5}, gcpmRightDown, gcpmLeftUp);
    g.DrawFocusRectangle(TRectF{0, 0, 5, 5}, 0x0000FF);
    EXPECT_THAT(Drawing(scope.Take()),
                ElementsAre("FillEllipse 1 2 3 4 $FFFFFF", "DrawEllipse 1 2 3 4 $C0C0C0",
                            // the integer form always asks for gcrmShrinkAll (2)
                            "FillRoundRect 0 0 8 8 2 1 2", "DrawRoundRect 0 0 8 8 2 1 2", "FillArc 5 5 3 3 0 90",
                            "DrawArc 5 5 3 3 0 90", "FillPolyline 3", "DrawPolyline 3", "FillPolygon 3",
                            "DrawPolygon 3", "FillPath " + std::to_string(path.Count()) + " 2",
                            "DrawPath " + std::to_string(path.Count()) + " 2", "DrawLine 1 1 5 5 2 1",
                            "DrawFocusRectangle 0 0 5 5 $FF"));
}

TEST(RurGraphicsShapes, ATextureFillCoversTheBoundsOfEveryShapeButAnArc)
{
    TRecordingScope scope;
    TRurGraphics g(nullptr, false);
    // The texture is a plain bitmap handed over through a TRurBitmap, which is the type the fill
    // takes.
    TBitmap texture;
    texture.SetSize(4, 4);
    TRurBitmap picture;
    picture.Assign(&texture);
    g.Fill()->SetTexture(&picture);
    g.Fill()->SetTextureMode(gtmStretch);
    g.Fill()->SetKind(gfkTexture);
    // Without a fill colour and a stroke, whatever is painted has to come from the texture.
    g.Fill()->SetColor(gcNoColor);
    g.Stroke()->SetKind(gskNone);
    TRurGraphicsPath path;
    path.AddRectangle({2, 2, 6, 8}, 0, 0);
    const struct {
        const char* shape;
        std::function<void()> draw;
        // Whether the texture is expected; the arc is the one shape here that stays empty.
        bool paints;
    } shapes[] = {
        {"rectangle", [&] { g.DrawRectangle(TRectF{0, 0, 10, 10}); }, true},
        {"ellipse", [&] { g.DrawEllipse(TRectF{0, 0, 10, 10}); }, true},
        {"polygon", [&] { g.DrawPolygon({{0, 0}, {10, 0}, {10, 10}}); }, true},
        {"path", [&] { g.DrawPath(path); }, true},
        {"arc", [&] { g.DrawArc(TPointF{5, 5}, TPointF{5, 5}, 0, 90); }, false},
    };
    for (const auto& s : shapes) {
        scope.Take();
        s.draw();
        const auto log = Drawing(scope.Take());
        // Checks for an empty log first, because back() must not be called on one. The entry reads
        // as the bitmap's size, the part taken from it and then the target.
        EXPECT_EQ(!log.empty() && log.back().starts_with("DrawBitmap 4 4 0 0 4 4"), s.paints) << s.shape;
    }
}

TEST(RurGraphicsShapes, AnOriginalSizeTextureIsCutAtTheRectangle)
{
    TRecordingScope scope;
    TRurGraphics g(nullptr, false);
    TBitmap texture;
    // Larger than the rectangle drawn below, which is 20 by 10, so the picture has to be cut both
    // ways.
    texture.SetSize(30, 30);
    TRurBitmap picture;
    picture.Assign(&texture);
    g.Fill()->SetTexture(&picture);
    g.Fill()->SetTextureMode(gtmOriginal);
    g.Fill()->SetKind(gfkTexture);
    // Taken after the fill is set up, so the log holds just what the rectangle causes.
    scope.Take();
    g.DrawRectangle(TRectF{5, 5, 25, 15});
    // The part is cut on its own 20 x 10 bitmap, then drawn at the rectangle.
    EXPECT_THAT(scope.Take(), Contains("DrawBitmap 20 10 0 0 20 10 5 5 25 15"));
}

// Uses a 10 by 5 picture, whose sides differ, so that a mode which loses the proportions shows.
// Tiling 25 by 8 needs three columns and two rows, drawn column by column, and the outer cells
// reach past the rectangle, to 30 and 10.
TEST(RurGraphicsShapes, TextureModesPlaceThePicture)
{
    TRecordingScope scope;
    TRurGraphics g(nullptr, false);
    TBitmap texture;
    texture.SetSize(10, 5);
    TRurBitmap picture;
    picture.Assign(&texture);
    g.Fill()->SetTexture(&picture);
    g.Fill()->SetKind(gfkTexture);
    g.Stroke()->SetKind(gskNone);
    // Draws one rectangle in the given mode and returns its DrawBitmap entries. For gtmFit in 40
    // by 40 the scale is the smaller of 40 / 10 and 40 / 5, so the picture becomes 40 by 20 and
    // starts at (40 - 20) / 2 = 10.
    const auto bitmaps = [&](TRurGraphicsTextureMode AMode, TRectF ARect) {
        g.Fill()->SetTextureMode(AMode);
        // Has to stand between setting the mode and drawing, or calls caused by the change of mode
        // would be searched too.
        scope.Take();
        g.DrawRectangle(ARect);
        std::vector<std::string> drawn;
        for (const std::string& line : scope.Take())
            if (line.starts_with("DrawBitmap"))
                drawn.push_back(line);
        return drawn;
    };
    // Fit: scaled into the rectangle keeping its proportions, centred. The part drawn is first cut
    // on a bitmap of its own, so the last drawing is the one into the rectangle.
    EXPECT_EQ(bitmaps(gtmFit, {0, 0, 40, 40}).back(), "DrawBitmap 10 5 0 0 10 5 0 10 40 30");
    // Stretching ignores the proportions: the target is the rectangle itself, moved to 3, 4 to
    // show that its origin counts.
    EXPECT_EQ(bitmaps(gtmStretch, {3, 4, 43, 44}).back(), "DrawBitmap 10 5 0 0 10 5 3 4 43 44");
    // Centre: its own size, the offsets rounded (17.5 to 18).
    EXPECT_EQ(bitmaps(gtmCenter, {0, 0, 40, 40}).back(), "DrawBitmap 10 5 0 0 10 5 15 18 25 23");
    // Tile: every cell that touches the rectangle, the picture at its own size at the cell's corner.
    EXPECT_THAT(bitmaps(gtmTile, {0, 0, 25, 8}),
                ElementsAre("DrawBitmap 10 5 0 0 10 5 0 0 10 5", "DrawBitmap 10 5 0 0 10 5 0 5 10 10",
                            "DrawBitmap 10 5 0 0 10 5 10 0 20 5", "DrawBitmap 10 5 0 0 10 5 10 5 20 10",
                            "DrawBitmap 10 5 0 0 10 5 20 0 30 5", "DrawBitmap 10 5 0 0 10 5 20 5 30 10"));
}

TEST(RurGraphicsShapes, HitTests)
{
    // The right edge is outside while the left and top edges are inside, so rectangles side by
    // side never share a point.
    EXPECT_FALSE(TRurGraphics::PointInRect(TPointF{20, 15}, TRectF{10, 10, 20, 20}));
    EXPECT_TRUE(TRurGraphics::PointInRect(TPointF{10, 10}, TRectF{10, 10, 20, 20}));
    EXPECT_TRUE(TRurGraphics::PointInRect(TPoint{15, 19}, TRect{10, 10, 20, 20}));
    // A circle without a radius contains nothing, not even its centre.
    EXPECT_FALSE(TRurGraphics::PointInCircle({0, 0}, {0, 0}, 0));
    // The distance is exactly 5 (3, 4, 5), so a point on the circle's edge counts as inside; 4.1
    // is just beyond it.
    EXPECT_TRUE(TRurGraphics::PointInCircle({3, 4}, {0, 0}, 5));
    EXPECT_FALSE(TRurGraphics::PointInCircle({3, 4.1f}, {0, 0}, 5));
    // A polygon without points contains nothing and must not be indexed.
    EXPECT_FALSE(TRurGraphics::PointInPolygon(TPointF{0, 0}, {}));
    const TRurGraphicsPathPolygon square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(TRurGraphics::PointInPolygon(TPoint{5, 5}, square));
    EXPECT_FALSE(TRurGraphics::PointInPolygon(TPoint{11, 5}, square));
    TRurGraphicsPath circle;
    circle.AddEllipse({0, 0, 20, 20});
    EXPECT_TRUE(TRurGraphics::PointInPath(TPointF{10, 10}, circle));
    // Inside the bounding box but about 12.7 from the centre, with a radius of 10: the curve
    // decides, not the box.
    EXPECT_FALSE(TRurGraphics::PointInPath(TPointF{1, 1}, circle));
}

TEST(RurGraphicsContext, ConvertToPathWalksMovesLinesCurvesAndCloses)
{
    TRecordingScope scope;
    TRurGraphics g(nullptr, false);
    TRurGraphicsPath empty;
    scope.Take();
    // A path without points returns null and makes no back-end call.
    EXPECT_EQ(g.Context()->ConvertToPath(empty, 0.25f), nullptr);
    EXPECT_THAT(scope.Take(), IsEmpty());

    // A curve first starts at (0, 0); a curve shorter than two flatness steps is one line to its
    // end, where the next curve starts.
    TRurGraphicsPath path;
    // No move comes first, on purpose. Both curves are far shorter than 2 * 0.25 = 0.5, so they
    // collapse to their end points.
    path.CurveTo({0, 0}, {0, 0}, {0.05f, 0});
    path.CurveTo({0.05f, 0}, {0.1f, 0}, {0.1f, 0});
    path.LineTo({5, 5});
    path.ClosePath();
    g.Context()->ConvertToPath(path, 0.25f);
    EXPECT_THAT(scope.Take(), ElementsAre("PathLineTo 0.05 0", "PathLineTo 0.1 0", "PathLineTo 5 5", "PathClose"));

    // A flatness of 0 or below counts as 0.05: a straight curve 1 long becomes 20 samples.
    TRurGraphicsPath line;
    line.MoveTo({0, 0});
    line.CurveTo({0, 0}, {1, 0}, {1, 0});
    for (float flatness : {0.0f, -1.0f}) {
        g.Context()->ConvertToPath(line, flatness);
        const auto log = scope.Take();
        // 1 / 0.05 = 20 samples and two further calls. A flatness taken as it is would divide by
        // zero or step backwards.
        EXPECT_EQ(log.size(), 2u + 20u) << flatness;
        // The last sample has to land exactly on the curve's end, or the next segment would start
        // with a gap.
        EXPECT_EQ(log.back(), "PathLineTo 1 0");
    }
}

// A renderer that measures markup as 10 pixels per character and one 20-pixel line per text, and
// reports an anchor "a" and a check box "c" when hit-tested.
bool FakeRenderer(TRurGraphicsHTMLRequest& r)
{
    // Measuring returns before anything is logged, so a Markup entry in the log means a drawing or
    // a hit test.
    if (r.MeasureOnly) {
        // Counts the characters of the whole text, tags included: <b>ab</b> has 9 and measures 90.
        r.XSize = 10.0f * r.Text.size();
        r.YSize = 20;
        r.LineCount = 1;
        return false;
    }
    // The position is cut to whole pixels, so a top of 9.5 is logged as 9.
    ActiveLog->push_back("Markup " + TRecordingGraphicsContext::Text(r.Text) + " " + std::to_string(int(r.Rect.Left)) +
                         " " + std::to_string(int(r.Rect.Top)) + (r.HitTest ? " hit" : ""));
    r.Anchor = u"a";
    // The control's details are filled in for a hit test alone, while the anchor is set for a
    // plain drawing too.
    if (r.HitTest) {
        r.ControlID = u"c";
        r.ControlValue = u"TRUE";
        r.ControlType = u"CHECK";
    }
    return r.HitTest;
}

class RurGraphicsText : public ::testing::Test {
protected:
    // The renderer is a static setting shared by the drawing objects, so it is installed for each
    // test and taken out again in TearDown; otherwise later tests would draw through the fake.
    void SetUp() override { TRurGraphics::SetHTMLRenderer(&FakeRenderer); }
    void TearDown() override { TRurGraphics::SetHTMLRenderer(nullptr); }
    // Declared before g, because members are built in this order and destroyed in reverse:
    // recording is on when g is created and still on when g goes away.
    TRecordingScope scope;
    TRurGraphics g{nullptr, false};
};

TEST_F(RurGraphicsText, MeasuringEdges)
{
    // An empty text shrinks the rectangle to its top left corner and keeps the position.
    EXPECT_EQ(g.CalculateText(u"", TRectF{3, 4, 50, 60}), (TRectF{3, 4, 3, 4}));
    // A rectangle just 0.4 wide has no room for text, so the height drops to nothing while the
    // width stays as given.
    EXPECT_EQ(g.CalculateText(u"abc", TRectF{3, 4, 3.4f, 60}), (TRectF{3, 4, 3.4f, 4}));
    // Plain text: the back end's extent, one pixel higher.
    EXPECT_EQ(g.CalculateText(u"abc", TRectF{0, 0, 100, 100}), (TRectF{0, 0, 21, 14}));
    // Markup: the renderer's size, one pixel higher.
    EXPECT_EQ(g.CalculateText(u"<b>ab</b>", TRectF{0, 0, 100, 100}), (TRectF{0, 0, 90, 21}));
    // Without a rectangle the measuring starts at 0, 0. Three characters of 7 pixels make 21.
    EXPECT_EQ(g.CalculateTextInt(u"abc"), (TRect{0, 0, 21, 14}));
}

TEST_F(RurGraphicsText, EachMeasuringFormGivesTheExtentsSize)
{
    // 7.5 pixels a character: "abc" is 22.5 wide, which the TRect forms round (halves to even).
    Recorder(g).CharWidth = 7.5f;
    const struct {
        const char16_t* Text;
        // When false, the tags are measured as ordinary characters by the back end: 9 * 7.5 =
        // 67.5.
        bool SupportHTML;
        TSizeF Size;
        // Halves go to the even neighbour, so 22.5 becomes 22 and 67.5 becomes 68. Two cases are
        // needed, since a plain rounding up or down would get one of them right.
        TSize Rounded;
    } cases[] = {
        {u"abc", true, {22.5f, 14}, {22, 14}},
        {u"<b>ab</b>", true, {90, 21}, {90, 21}},
        {u"<b>ab</b>", false, {67.5f, 14}, {68, 14}},
    };
    // Starts away from 0, 0, so a form that returned the right or bottom edge in place of the size
    // would fail.
    const TRectF f{2, 3, 202, 103};
    const TRect r{2, 3, 202, 103};
    for (const auto& c : cases) {
        SCOPED_TRACE(TRecordingGraphicsContext::Text(c.Text));
        EXPECT_EQ(g.CalculateTextSize(c.Text, f, false, c.SupportHTML), c.Size);
        EXPECT_EQ(g.CalculateTextSize(c.Text, r, false, c.SupportHTML), c.Rounded);
        EXPECT_EQ(g.CalculateTextWidth(c.Text, f, false, c.SupportHTML), c.Size.cx);
        EXPECT_EQ(g.CalculateTextWidth(c.Text, r, false, c.SupportHTML), c.Rounded.cx);
        EXPECT_EQ(g.CalculateTextHeight(c.Text, f, false, c.SupportHTML), c.Size.cy);
        EXPECT_EQ(g.CalculateTextHeight(c.Text, r, false, c.SupportHTML), c.Rounded.cy);
    }
}

TEST_F(RurGraphicsText, EachRectangleFormHandsBackTheControlUnderThePoint)
{
    const String text = u"<a>x</a>";
    // Three overloads of DrawText that differ in how the rectangle is passed; wrapping them in one
    // signature lets the same checks run on them.
    const struct {
        const char* Name;
        std::function<String(String&, String&, String&)> Draw;
    } forms[] = {
        {"TRectF", [&](String& id, String& value, String& type) {
             return g.DrawText(TRectF{0, 0, 100, 40}, text, id, value, type, false, gtaLeading, gtaLeading, gttNone, 0,
                               -1, -1, true, true, 5, 5);
         }},
        {"TRect", [&](String& id, String& value, String& type) {
             return g.DrawText(TRect{0, 0, 100, 40}, text, id, value, type, false, gtaLeading, gtaLeading, gttNone, 0,
                               -1, -1, true, true, 5, 5);
         }},
        {"coordinates", [&](String& id, String& value, String& type) {
             return g.DrawText(0, 0, 100, 40, text, id, value, type, false, gtaLeading, gtaLeading, gttNone, 0, -1,
                               -1, true, true, 5, 5);
         }},
    };
    for (const auto& form : forms) {
        scope.Take();
        // Filled beforehand, so the checks show that the call overwrote the three texts and did
        // not merely leave them.
        String id = u"old", value = u"old", type = u"old";
        EXPECT_EQ(form.Draw(id, value, type), u"a") << form.Name;
        EXPECT_EQ(id, u"c") << form.Name;
        EXPECT_EQ(value, u"TRUE") << form.Name;
        EXPECT_EQ(type, u"CHECK") << form.Name;
        // Even a hit test clips to the rectangle, which must be the same in the three forms.
        EXPECT_THAT(scope.Take(), Contains("ClipRect 0 0 100 40")) << form.Name;
    }
}

// One closing or self-closing tag is enough, in capitals or not. A lone < between words is plain
// text.
TEST_F(RurGraphicsText, WhatCountsAsMarkup)
{
    const struct {
        const char16_t* text;
        bool markup;
    } cases[] = {{u"a</b>", true}, {u"<br/>", true}, {u"x<bR>y", true}, {u"a < b", false}, {u"plain", false}};
    for (const auto& c : cases)
        EXPECT_EQ(TRurGraphics::IsMarkup(c.text), c.markup) << TRecordingGraphicsContext::Text(c.text);
}

TEST_F(RurGraphicsText, HighlightingWrapsTheVisibleMatches)
{
    // With false the case is ignored, yet the matched text keeps its own letters: One stays One
    // inside the tag.
    EXPECT_EQ(TRurGraphics::ApplyHilight(u"One two one", u"one", u"u", false), u"<u>One</u> two <u>one</u>");
    // With true the case has to match, so the first word is left as it is.
    EXPECT_EQ(TRurGraphics::ApplyHilight(u"One two one", u"one", u"u", true), u"One two <u>one</u>");
}

TEST_F(RurGraphicsText, PlainTextGoesToTheBackEndWithTheFontColourAsFill)
{
    // Font and fill get different colours, so the log shows which one the text is drawn with.
    g.Font()->SetColor(0x0000FF);
    g.Fill()->SetColor(0x00FF00);
    scope.Take();
    // There is no closing tag, so this counts as plain text although markup is allowed. The -1
    // keeps the rectangle's width of 50, while the final 40 takes the place of its height of 20.
    EXPECT_EQ(g.DrawText(TRectF{0, 0, 50, 20}, u"<b>x", false, gtaCenter, gtaTrailing, gttWord, 0, -1, 40), u"");
    EXPECT_THAT(scope.Take(), ElementsAre("SetFillColor $FF", "SetTextAngle 0 0 50 40 0", "DrawText <b>x 0 0 50 40 F 0 2 2 0",
                                          "ResetTextAngle 0", "SetFillColor $FF00"));
    // The fill colour is borrowed for the text and has to be put back, or the next shape would be
    // filled in the font's colour.
    EXPECT_EQ(Recorder(g).GetFillColor(), 0x00FF00);
    // An anchor test of plain text draws nothing.
    EXPECT_EQ(g.DrawText(TRectF{0, 0, 50, 20}, u"plain", false, gtaLeading, gtaLeading, gttNone, 0, -1, -1, true, true),
              u"");
    EXPECT_THAT(scope.Take(), Not(Contains(::testing::StartsWith("DrawText"))));
}

TEST_F(RurGraphicsText, MarkupIsPlacedByItsMeasuredSizeAndClipped)
{
    scope.Take();
    g.DrawText(TRectF{0, 0, 100, 40}, u"<b>ab</b>", false, gtaTrailing, gtaCenter);
    const auto log = scope.Take();
    // The clip is the rectangle asked for and not the smaller area the text takes up. The text is
    // 90 wide plus one, so its left is 100 - 91 = 9, and its top is (40 - 21) / 2 = 9.5, which the
    // fake renderer logs as 9.
    EXPECT_THAT(log, Contains("ClipRect 0 0 100 40"));
    // 91 x 21 laid out at the right edge, vertically centred.
    EXPECT_THAT(log, Contains("Markup <b>ab</b> 9 9"));
    // Without markup support the tags are drawn as text.
    g.DrawText(TRectF{0, 0, 100, 40}, u"<b>ab</b>", false, gtaLeading, gtaLeading, gttNone, 0, -1, -1, false);
    EXPECT_THAT(scope.Take(), Contains(::testing::StartsWith("DrawText <b>ab</b>")));
    // The anchor under the point comes back from a hit test.
    EXPECT_EQ(g.DrawText(TRectF{0, 0, 100, 40}, u"<a>x</a>", false, gtaLeading, gtaLeading, gttNone, 0, -1, -1, true,
                         true, 5, 5),
              u"a");
}

TEST_F(RurGraphicsText, OptimizedDrawingHandlesLineBreaksLineByLine)
{
    // In this mode the text is split at its line breaks, whichever case they are written in, and
    // the lines are measured and drawn one by one. In the text measured below, the markup line is
    // 21 high and the plain one 14, together 35, and the width stays the rectangle's 200.
    g.SetOptimizedHTMLDrawing(true);
    // Each line measures 21 high (20 + 1), so the two lines stack.
    EXPECT_EQ(g.CalculateText(u"<b>one</b><BR/>two", TRectF{0, 0, 200, 200}), (TRectF{0, 0, 200, 35}));
    scope.Take();
    g.DrawText(TRectF{0, 0, 200, 200}, u"<b>one</b><br/><b>two</b>");
    // Keeps the renderer's entries alone, since clipping and state calls are not the matter here.
    std::vector<std::string> markup;
    for (const std::string& line : scope.Take())
        if (line.starts_with("Markup"))
            markup.push_back(line);
    // The second line starts where the first one's 21 pixels end, and it loses the break tag
    // itself.
    EXPECT_THAT(markup, ElementsAre("Markup <b>one</b> 0 0", "Markup <b>two</b> 0 21"));
}

TEST(RurGraphicsColors, HTMLNotationsAndNames)
{
    EXPECT_EQ(TRurGraphics::ColorToHTML(0x0000FF), u"#FF0000");
    // A system colour is an index and not a mix of red, green and blue, so it has to be resolved
    // before it is written as HTML.
    EXPECT_EQ(TRurGraphics::ColorToHTML(clBtnFace), TRurGraphics::ColorToHTML(ColorToRGB(clBtnFace)));
    const struct {
        const char16_t* html;
        // The bytes are reversed on the way in: #FF8000 becomes 0x0080FF. A short form doubles its
        // digits, so #F80 is FF, 88, 00 and becomes 0x0088FF. An empty text means no colour.
        TColor color;
    } cases[] = {{u"#FF8000", 0x0080FF}, {u"#F80", 0x0088FF}, {u"", gcNoColor}, {u"xFF0000", 0x0000FF}};
    for (const auto& c : cases)
        EXPECT_EQ(TRurGraphics::HTMLToColor(c.html), c.color) << TRecordingGraphicsContext::Text(c.html);
    // Bad digits and a wrong length raise an exception here, where the SVG loader carries on
    // without a colour.
    EXPECT_THROW(TRurGraphics::HTMLToColor(u"#GG0000"), EConvertError);
    EXPECT_THROW(TRurGraphics::HTMLToColor(u"#12"), EConvertError);

    const struct {
        const char16_t* name;
        // The prefixes cl and gc are optional and the case does not matter. An unknown name gives
        // 0, which is also black, so the caller cannot tell the two apart.
        TColor color;
    } names[] = {{u"clRed", 0x0000FF}, {u"red", 0x0000FF}, {u"RED", 0x0000FF}, {u"clAqua", 0xFFFF00},
                 {u"gcNavy", 0x800000}, {u"nosuchcolour", 0}};
    for (const auto& n : names)
        EXPECT_EQ(TRurGraphics::TextToColor(n.name), n.color) << TRecordingGraphicsContext::Text(n.name);
}

class RurGraphicsPainters : public ::testing::Test {
protected:
    // Comes before g for the same reason as in the text fixture. No renderer is installed here, as
    // the painters are checked without markup.
    TRecordingScope scope;
    TRurGraphics g{nullptr, false};
};

TEST_F(RurGraphicsPainters, ButtonColoursFollowStateAndStyle)
{
    // SetDefaultGraphicColors is static and changes colours that outlive this test's drawing
    // object, so the object is held for the whole test.
    TPainterColoursKept kept;
    const struct {
        const char* name;
        // The order of the cases matters: defaults is true in the last one alone, because the
        // colours stay set once they have been assigned, and the first case needs them unset.
        bool focused, enabled, adapt, defaults;
        const char* face;
    } cases[] = {
        {"adapting before the defaults are set", false, true, true, false, "FillRect 0 0 20 10 2 $0"},
        {"fixed normal", false, true, false, false, "FillRect 0 0 20 10 2 $E1E1E1"},
        {"disabled and focused", true, false, false, false, "FillRect 0 0 20 10 2 $D3D3D3"},
        {"adapting after the defaults", true, true, true, true, "FillRect 0 0 20 10 2 $FBF1E5"},
    };
    for (const auto& c : cases) {
        if (c.defaults)
            TRurGraphics::SetDefaultGraphicColors();
        scope.Take();
        g.DrawButton(TRectF{0, 0, 20, 10}, false, c.focused, c.enabled, c.adapt, 1);
        // The face is painted first, so the front of the log holds it; borders that follow are not
        // compared.
        EXPECT_EQ(Drawing(scope.Take()).front(), c.face) << c.name;
    }
}

TEST_F(RurGraphicsPainters, ACloseButtonWithoutStyleIsTheButtonFaceOnly)
{
    // The plain button, drawn with the same arguments, serves as the expected result for the close
    // button.
    g.DrawButton(TRectF{0, 0, 20, 20}, true, false, true, false, 1);
    const auto button = Drawing(scope.Take());
    g.DrawCloseButton(TRectF{0, 0, 20, 20}, true, false, true, false, 1);
    auto close = Drawing(scope.Take());
    // The absent glyph picture reaches the back end as no graphic.
    ASSERT_EQ(close.size(), button.size() + 1);
    // The 16 characters are exactly this text. The size of -1 by -1 marks the missing picture, and
    // the coordinates after it do not matter.
    EXPECT_EQ(close.back().substr(0, 16), "DrawBitmap -1 -1");
    // With the picture's entry removed, the rest has to match the plain button call for call.
    close.pop_back();
    EXPECT_EQ(close, button);
}

TEST_F(RurGraphicsPainters, CheckBoxesCrossOnlyWhenChecked)
{
    // The box is set in by one pixel, so 0 to 12 becomes 1 to 11. Unchecked, it consists of the
    // face and the outline.
    g.DrawCheckBox(TRectF{0, 0, 12, 12}, false, false, true, 1);
    EXPECT_THAT(Drawing(scope.Take()), ElementsAre("FillRect 1 1 11 11 2 $F8F8F8", "DrawRect 1 1 11 11 15 2 $0"));
    g.DrawCheckBox(TRectF{0, 0, 12, 12}, true, true, true, 1);
    const auto log = Drawing(scope.Take());
    // Asserted because the entries are read by index: face, outline and the two strokes of the
    // cross.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[1], "DrawRect 1 1 11 11 15 2 $B48246");
    EXPECT_EQ(log[2], "DrawLine 3 3 8 8 2 2");
    EXPECT_EQ(log[3], "DrawLine 8 3 3 8 2 2");
}

TEST_F(RurGraphicsPainters, IntegerRectanglesPaintAsTheirFloatingPointTwins)
{
    TPainterColoursKept kept;
    // Some painters below adapt their colours, so the defaults are set first and both forms draw
    // with the same ones.
    TRurGraphics::SetDefaultGraphicColors();
    const TRect r{3, 4, 43, 24};
    const TRectF f{3, 4, 43, 24};
    const struct {
        const char* Name;
        // The parameter's type picks the overload: the first function calls the integer form and
        // the second the floating point one, with otherwise equal arguments. A new painter needs
        // both.
        std::function<void(const TRect&)> Int;
        std::function<void(TRectF)> Float;
    } painters[] = {
        {"button", [&](const TRect& a) { g.DrawButton(a, true, false, true, true, 1); },
         [&](TRectF a) { g.DrawButton(a, true, false, true, true, 1); }},
        {"close", [&](const TRect& a) { g.DrawCloseButton(a, false, true, true, true, 1.5f); },
         [&](TRectF a) { g.DrawCloseButton(a, false, true, true, true, 1.5f); }},
        {"expander", [&](const TRect& a) { g.DrawExpanderButton(a, gesExpanded, false, false, true, true, 1); },
         [&](TRectF a) { g.DrawExpanderButton(a, gesExpanded, false, false, true, true, 1); }},
        {"compact", [&](const TRect& a) { g.DrawCompactButton(a, gcsCollapsed, false, false, false, true, 1); },
         [&](TRectF a) { g.DrawCompactButton(a, gcsCollapsed, false, false, false, true, 1); }},
        {"drop-down", [&](const TRect& a) { g.DrawDropDownButton(a, false, false, true, false, true, 2); },
         [&](TRectF a) { g.DrawDropDownButton(a, false, false, true, false, true, 2); }},
        {"check box", [&](const TRect& a) { g.DrawCheckBox(a, true, true, true, 1); },
         [&](TRectF a) { g.DrawCheckBox(a, true, true, true, 1); }},
        {"radio button", [&](const TRect& a) { g.DrawRadioButton(a, true, false, false, 1); },
         [&](TRectF a) { g.DrawRadioButton(a, true, false, false, 1); }},
        {"progress bar", [&](const TRect& a) { g.DrawProgressBar(a, 30, u"%.0f%%", 60, 0xFF, 0, true, true, 1); },
         [&](TRectF a) { g.DrawProgressBar(a, 30, u"%.0f%%", 60, 0xFF, 0, true, true, 1); }},
    };
    for (const auto& p : painters) {
        p.Int(r);
        const auto fromInt = Drawing(scope.Take());
        p.Float(f);
        // Two empty logs would be equal too, so a painter that draws nothing has to be caught
        // separately.
        EXPECT_THAT(fromInt, Not(IsEmpty())) << p.Name;
        EXPECT_EQ(fromInt, Drawing(scope.Take())) << p.Name;
    }
}

TEST_F(RurGraphicsPainters, ProgressBarsClampTheirValue)
{
    // 150 of 100 is held at 100, both in the length of the bar and in the text, which reads 100%.
    g.DrawProgressBar(TRectF{0, 0, 102, 10}, 150, u"%.0f%%", 100, 0x00FF00, 0, true, true, 1);
    auto log = scope.Take();
    // A full bar ends at the frame's right edge.
    EXPECT_THAT(log, Contains("FillRect 1 1 102 9 2 $FF00"));
    EXPECT_THAT(log, Contains(::testing::StartsWith("DrawText 100% ")));
    // A maximum of 0 would divide by zero when the share is worked out; background and frame are
    // drawn, and no bar.
    g.DrawProgressBar(TRectF{0, 0, 102, 10}, 50, u"%.0f%%", 0, 0x00FF00, 0, true, true, 1);
    EXPECT_THAT(Drawing(scope.Take()), ElementsAre("FillRect 0 0 102 10 2 $F4F4F4", "DrawRect 0 0 102 10 15 2 $A9A9A9"));
}

} // namespace
