// Paths, glyphs, frames and pictures at the coordinates the painters fix, at each test scale.
#include <gtest/gtest.h>

#include <string>

#include "PngImage.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_Shapes.h"
#include "RurTypes.h"
#include "Streams.h"
#include "ToolBarTestSupport.h"

using namespace RurGDIP;

namespace {

// Any colour but white counts as ink, so this suits white bitmaps only. The tests on blue, black
// or grey grounds compare colours through PixelOf instead.
bool Ink(TBitmap* bitmap, int x, int y) { return PixelOf(bitmap, x, y) != clWhite; }

// A graphics object on the bitmap without smoothing, so one-pixel lines land on whole pixels.
template <class F>
void PaintCrisp(TBitmap* bitmap, F paint)
{
    // The graphics object goes when this function returns, so GDI+ has let go of the canvas handle
    // before a test reads pixels.
    TGPGraphics g(bitmap->Canvas()->Handle());
    paint(g);
}

TEST(ShapePathsTest, LinesRectanglesAndRoundedCorners)
{
    auto bitmap = Bitmap32(60, 40);
    PaintCrisp(bitmap.get(), [](TGPGraphics& g) {
        // The rectangle calls take a position and a size, and the far edge is inked too: 39 x 19
        // from (0, 0) reaches column 39 and row 19, and the 10 x 10 square at x = 45 reaches
        // column 55.
        TGPPen pen(ColorToARGB(clBlack), 1);
        DrawRoundRectPath(&g, &pen, 0, 0, 39, 19, 3);
        DrawRectPath(&g, &pen, 45, 0, 10, 10);
        DrawLinePath(&g, &pen, 0, 30, 20, 0);
        DrawArcPath(&g, &pen, 40, 20, 16, 16, 0, 90, false);
    });
    EXPECT_FALSE(Ink(bitmap.get(), 0, 0)) << "the rounded corner leaves the corner pixel";
    EXPECT_FALSE(Ink(bitmap.get(), 39, 19));
    EXPECT_TRUE(Ink(bitmap.get(), 10, 0));
    EXPECT_TRUE(Ink(bitmap.get(), 0, 10));
    EXPECT_TRUE(Ink(bitmap.get(), 39, 10));
    EXPECT_TRUE(Ink(bitmap.get(), 20, 19));
    EXPECT_TRUE(Ink(bitmap.get(), 45, 0)) << "the square corner is drawn";
    EXPECT_TRUE(Ink(bitmap.get(), 55, 10));
    EXPECT_TRUE(Ink(bitmap.get(), 10, 30));
    // The arc's box runs from (40, 20) to (56, 36), so 0 degrees lies at x = 40 + 16 = 56 and y =
    // 20 + 8 = 28.
    EXPECT_TRUE(Ink(bitmap.get(), 56, 28)) << "the arc starts at 0 degrees, the box's right edge";
    EXPECT_FALSE(Ink(bitmap.get(), 48, 22)) << "an open arc draws no chord";
    AddToContactSheet(u"Paths", bitmap.get());
}

TEST(ShapePathsTest, ArrowRectangleLineAndCentre)
{
    auto bitmap = Bitmap32(40, 30);
    PaintCrisp(bitmap.get(), [](TGPGraphics& g) {
        DrawArrowGDIP(&g, nullptr, clBlack, TPoint{10, 10});
        DrawRectangleGDIP(&g, nullptr, clRed, Rect(20, 5, 30, 15));
    });
    // The last pair is an extent, not an end point: a line from (2, 25) to (30, 0) would miss (15,
    // 25), which is checked below.
    DrawGDIPLine(bitmap->Canvas()->Handle(), clBlue, 2, 25, 30, 0);
    // A downward triangle five pixels wide and three high.
    EXPECT_TRUE(Ink(bitmap.get(), 10, 10));
    EXPECT_TRUE(Ink(bitmap.get(), 15, 10));
    EXPECT_TRUE(Ink(bitmap.get(), 12, 12));
    EXPECT_FALSE(Ink(bitmap.get(), 16, 10));
    EXPECT_FALSE(Ink(bitmap.get(), 12, 13));
    EXPECT_EQ(PixelOf(bitmap.get(), 20, 5), clRed);
    // The right and bottom edges are drawn on 30 and 15 themselves, where a GDI fill of the same
    // rectangle would stop one pixel short.
    EXPECT_EQ(PixelOf(bitmap.get(), 30, 15), clRed);
    EXPECT_FALSE(Ink(bitmap.get(), 25, 10));
    EXPECT_EQ(PixelOf(bitmap.get(), 15, 25), clBlue);

    // Without a graphics object or canvas nothing is drawn (and nothing fails).
    DrawArrowGDIP(nullptr, nullptr, clBlack, TPoint{0, 0});
    TRect r = Rect(0, 0, 10, 10);
    // The spare 10 - 4 = 6 is split evenly, 3 on each side.
    CenterRect(r, 4, 4);
    EXPECT_EQ(r, Rect(3, 3, 7, 7));
    r = Rect(1, 1, 10, 20);
    // An odd spare puts the extra pixel below: 19 - 6 = 13 leaves 6 above and 7 under, so the top
    // is 1 + 6 = 7. The result also keeps the rectangle's own offset rather than starting from 0.
    CenterRect(r, 5, 6);
    EXPECT_EQ(r, Rect(3, 7, 8, 13));
    AddToContactSheet(u"Arrow, rectangle", bitmap.get());
}

TEST(ShapePathsTest, BevelLines)
{
    // On the usual white ground the light line of the bevel could not be told from the background.
    auto bitmap = Bitmap32(40, 40, clGray);
    DrawBevelLines(bitmap->Canvas(), TPoint{10, 10}, TPoint{30, 10}, true, true);
    EXPECT_EQ(PixelOf(bitmap.get(), 9, 9), clWhite);
    EXPECT_EQ(PixelOf(bitmap.get(), 31, 10), ColorToRGB(clBtnShadow));
    // With both flags turned off the line is vertical and the colours trade places: the shadow is
    // now on the lower coordinate, column 9, and white on the higher, column 11.
    DrawBevelLines(bitmap->Canvas(), TPoint{10, 20}, TPoint{10, 35}, false, false);
    EXPECT_EQ(PixelOf(bitmap.get(), 9, 21), ColorToRGB(clBtnShadow));
    EXPECT_EQ(PixelOf(bitmap.get(), 11, 35), clWhite);
}

// The caption-button glyphs in a 30 x 30 rectangle, as a table over the scales: the square side
// S0 is the shorter side less Round(6 x scale), capped at Round(18 x scale) (22, 22 and 21 at
// 1.25 and 1.5: 7.5 and 22.5 round to the even 8 and 22).
TEST(CaptionGlyphsTest, ThickAndThinGlyphsAtEachScale)
{
    // The ends and right edges are exclusive, so the last inked pixel is one less. Each row holds
    // for the 30 x 30 rectangle below and has to be worked out again if that changes.
    struct TRow {
        float Scale;
        int CloseFirst, CloseEnd;      // thick close: diagonal from (a, a) to (a + S0, a + S0), end exclusive
        int ThinFirst, ThinEnd;        // gsOffice2019 close: (x0, x0) to (x0 + s + 1, ...)
        int MaxLeft, MaxRight, MaxTop; // thick maximize: x0, x1 = x0 + S0, y0
        int MinRow;                    // thick minimize: the lower of its two rows
    };
    // At scale 1, S0 = min(30 - 6, 18) = 18: the close glyph starts at (30 - 18) / 3 = 4 and the
    // maximize glyph at (30 - 18) / 2 = 6. At 1.5, S0 = 21 gives 3 and 4, the latter cut from 4.5.
    // MinRow is MaxTop + S0 - 2. The thin close has s = 10, 12 and 10, centred at (30 - s) / 2.
    const TRow rows[] = {
        {1.0f, 4, 22, 10, 21, 6, 24, 6, 22},
        {1.25f, 2, 24, 9, 22, 4, 26, 4, 24},
        {1.5f, 3, 24, 10, 21, 4, 25, 4, 23},
    };
    const TRect r = Rect(0, 0, 30, 30);
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Scale);
        // The scale has to be in force before the row's first glyph is drawn, since the glyph
        // sizes are computed from it.
        TScopedDPIScale scale(row.Scale);
        auto close = Bitmap32(30, 30);
        DrawCloseGlyph(close->Canvas(), r, clBlack, 1, gsClassic);
        EXPECT_TRUE(Ink(close.get(), row.CloseFirst, row.CloseFirst));
        EXPECT_TRUE(Ink(close.get(), row.CloseEnd - 1, row.CloseEnd - 1));
        EXPECT_FALSE(Ink(close.get(), row.CloseEnd, row.CloseEnd));
        // This diagonal begins one row below the last pixel of the first one: at scale 1 it starts
        // at (4, 22), while the other ends at (21, 21).
        EXPECT_TRUE(Ink(close.get(), row.CloseFirst, row.CloseEnd)) << "the other diagonal starts bottom-left";

        auto thin = Bitmap32(30, 30);
        DrawCloseGlyph(thin->Canvas(), r, clBlack, 2, gsOffice2019);
        EXPECT_TRUE(Ink(thin.get(), row.ThinFirst, row.ThinFirst));
        EXPECT_TRUE(Ink(thin.get(), row.ThinEnd - 1, row.ThinEnd - 1));
        EXPECT_FALSE(Ink(thin.get(), row.ThinEnd, row.ThinEnd));
        EXPECT_FALSE(Ink(thin.get(), row.ThinFirst + 1, row.ThinFirst)) << "gsOffice2019 ignores the pen width";

        auto maximize = Bitmap32(30, 30);
        DrawMaximizeGlyph(maximize->Canvas(), r, clBlack, true, gsClassic);
        // The width of the maximize glyph is S0, which also serves as its height and as the length
        // of the minimize bar.
        const int side = row.MaxRight - row.MaxLeft;
        EXPECT_TRUE(Ink(maximize.get(), row.MaxLeft, row.MaxTop));
        EXPECT_TRUE(Ink(maximize.get(), row.MaxRight - 1, row.MaxTop + 2)) << "three title rows";
        EXPECT_FALSE(Ink(maximize.get(), row.MaxRight, row.MaxTop));
        EXPECT_TRUE(Ink(maximize.get(), row.MaxLeft + 1, row.MaxTop + side - 1));
        // The centre stays white, so the window is an outline and not a filled square.
        EXPECT_FALSE(Ink(maximize.get(), row.MaxLeft + side / 2, row.MaxTop + side / 2));

        auto minimize = Bitmap32(30, 30);
        DrawMinimizeGlyph(minimize->Canvas(), r, clBlack, true, gsClassic);
        EXPECT_TRUE(Ink(minimize.get(), row.MaxLeft, row.MinRow));
        EXPECT_TRUE(Ink(minimize.get(), row.MaxLeft, row.MinRow - 1));
        EXPECT_FALSE(Ink(minimize.get(), row.MaxLeft, row.MinRow + 1));
        // Counting over the whole rectangle rules out stray ink as well as a wrong length: two
        // rows of S0 make 36, 44 and 42 pixels at the three scales.
        EXPECT_EQ(CountOther(minimize.get(), r, clWhite), 2 * side);
        if (row.Scale == 1.0f) {
            AddToContactSheet(u"Close", close.get());
            AddToContactSheet(u"Close 2019", thin.get());
            AddToContactSheet(u"Maximize", maximize.get());
        }
    }
}

TEST(CaptionGlyphsTest, RestoreIsNotCappedAndSmallRectangles)
{
    // 40 x 40 at scale 1: S0 = 34 without a cap; x0 = y0 = 3, x1 = y1 = 37.
    TScopedDPIScale scale(1.0f);
    auto restore = Bitmap32(40, 40);
    DrawRestoreGlyph(restore->Canvas(), Rect(0, 0, 40, 40), clBlack, true, gsClassic);
    // The back window starts two pixels right of x0 = 3, which leaves the front window's left edge
    // showing at column 3.
    EXPECT_TRUE(Ink(restore.get(), 5, 3));
    EXPECT_FALSE(Ink(restore.get(), 4, 3));
    // The limit y1 - 2 = 37 - 2 = 35 is exclusive, so row 34 is the last one inked.
    EXPECT_TRUE(Ink(restore.get(), 37, 34)) << "the back window's right edge runs to y1 - 2";
    EXPECT_FALSE(Ink(restore.get(), 37, 35));
    EXPECT_TRUE(Ink(restore.get(), 3, 36)) << "the front window's left edge";
    EXPECT_TRUE(Ink(restore.get(), 34, 37)) << "the front window's bottom";
    AddToContactSheet(u"Restore", restore.get());

    // 12 x 20: S0 = 12 - 6 = 6, a = (12 - 6) / 3 = 2, b = (20 - 6) / 3 = 4.
    auto small = Bitmap32(12, 20);
    // The shorter side sets the size, but the spare is divided separately on each axis, hence the
    // different a and b. The exclusive end is (2 + 6, 4 + 6) = (8, 10), which makes (7, 9) the
    // last pixel.
    DrawCloseGlyph(small->Canvas(), Rect(0, 0, 12, 20), clBlack, 1, gsClassic);
    EXPECT_TRUE(Ink(small.get(), 2, 4));
    EXPECT_TRUE(Ink(small.get(), 7, 9));
    EXPECT_FALSE(Ink(small.get(), 8, 10));

    // The thin restore: two squares of side Round(S0 / 2) = 17, offset by Round(2 x scale).
    auto thin = Bitmap32(40, 40);
    // The arguments match the thick glyph's except for the style, so gsOffice2019 alone selects
    // this form. The back square starts at (40 - 17) / 2, cut to 11; the front one is moved 2 left
    // and 2 down, to (9, 13).
    DrawRestoreGlyph(thin->Canvas(), Rect(0, 0, 40, 40), clBlack, true, gsOffice2019);
    EXPECT_TRUE(Ink(thin.get(), 9, 13)) << "front square's top-left (x0 - 2, y0 + 2)";
    EXPECT_TRUE(Ink(thin.get(), 11, 11)) << "back outline's top-left (x0, y0)";
    EXPECT_FALSE(Ink(thin.get(), 15, 20)) << "inside";
}

TEST(QATFrameTest, ScenicBarsFollowTheScale)
{
    // The scenic outline is two bars; the left one stands Round(22 x scale) into the rectangle.
    const int lefts[] = {22, 28, 33};
    // The scenic setting is shared by the whole program, so it has to be switched off again before
    // the curved frame is drawn and before other tests run.
    RurGDIP::SetScenicRibbon(true);
    for (size_t i = 0; i < std::size(TestScales); ++i) {
        TScopedDPIScale scale(TestScales[i]);
        auto bitmap = Bitmap32(60, 30, clBlack);
        DrawQATFrame(bitmap->Canvas()->Handle(), Rect(0, 0, 60, 30));
        EXPECT_NE(PixelOf(bitmap.get(), lefts[i], 15), clBlack) << TestScales[i];
        EXPECT_EQ(PixelOf(bitmap.get(), lefts[i] - 3, 15), clBlack) << TestScales[i];
        EXPECT_EQ(PixelOf(bitmap.get(), lefts[i], 5), clBlack) << "the bars start 7 below the top";
        EXPECT_NE(PixelOf(bitmap.get(), 57, 15), clBlack) << "the right bar 3 left of the edge";
    }
    RurGDIP::SetScenicRibbon(false);
    auto curve = Bitmap32(80, 30);
    // Both horizontal edges are inked on the rectangle's own coordinates, rows 4 and 26, and the
    // white middle shows that the frame is not filled.
    DrawQATFrame(curve->Canvas()->Handle(), Rect(4, 4, 76, 26));
    EXPECT_TRUE(Ink(curve.get(), 30, 4)) << "the top edge";
    EXPECT_TRUE(Ink(curve.get(), 40, 26)) << "the bottom edge";
    EXPECT_FALSE(Ink(curve.get(), 40, 15));
    AddToContactSheet(u"QAT frame", curve.get());
}

// A 16 x 16 image: white with a red square from 4 to 11.
std::unique_ptr<TBitmap> RedSquareOnWhite()
{
    auto image = Bitmap32(16, 16);
    image->Canvas()->Brush()->SetColor(clRed);
    // FillRect leaves out the right and bottom edges, so red ends at 11. The corners must stay
    // white, because the keying tests take the transparent colour from a corner pixel.
    image->Canvas()->FillRect(Rect(4, 4, 12, 12));
    return image;
}

TEST(GDIPPicturesTest, ImageListImageKeyedByItsBottomLeftPixel)
{
    TImageList images(nullptr);
    images.SetWidth(16);
    images.SetHeight(16);
    auto image = RedSquareOnWhite();
    ASSERT_EQ(images.Add(image.get(), nullptr), 0);
    auto target = Bitmap32(30, 30, clBlue);
    // With no graphics object the image goes through the canvas. The blue target tells a dropped
    // pixel from a white one that was drawn.
    DrawGDIPImageListImage(nullptr, target->Canvas(), TPoint{5, 5}, &images, 0, true);
    // Target pixel (13, 13) is image pixel (8, 8), inside the red square.
    EXPECT_EQ(PixelOf(target.get(), 5 + 8, 5 + 8), clRed);
    EXPECT_EQ(PixelOf(target.get(), 5, 5), clBlue) << "white, the bottom-left colour, drops out";
    EXPECT_EQ(PixelOf(target.get(), 5 + 15, 5 + 15), clBlue);

    // No list, a negative index, or no surface: nothing.
    auto untouched = Bitmap32(30, 30, clBlue);
    DrawGDIPImageListImage(nullptr, untouched->Canvas(), TPoint{0, 0}, nullptr, 0, true);
    DrawGDIPImageListImage(nullptr, untouched->Canvas(), TPoint{0, 0}, &images, -1, true);
    // This call has a valid list and index, so only the lack of both graphics object and canvas
    // can stop it.
    DrawGDIPImageListImage(nullptr, nullptr, TPoint{0, 0}, &images, 0, true);
    EXPECT_EQ(CountOf(untouched.get(), Rect(0, 0, 30, 30), clBlue), 900);
}

TEST(GDIPPicturesTest, GraphicsKeyedUnlessPNGAndSVGAtItsOwnSize)
{
    auto picture = RedSquareOnWhite();
    auto keyed = Bitmap32(30, 30, clBlue);
    DrawGDIPGraphic(nullptr, keyed->Canvas(), TPoint{2, 2}, picture.get(), true);
    EXPECT_EQ(PixelOf(keyed.get(), 10, 10), clRed);
    EXPECT_EQ(PixelOf(keyed.get(), 2, 2), clBlue) << "white, the top-left colour, drops out";

    auto opaque = Bitmap32(30, 30, clBlue);
    // The same picture with the last argument off keeps its white corner, so it is that argument
    // which turns keying on.
    DrawGDIPGraphic(nullptr, opaque->Canvas(), TPoint{2, 2}, picture.get(), false);
    EXPECT_EQ(PixelOf(opaque.get(), 2, 2), clWhite);

    auto none = Bitmap32(30, 30, clBlue);
    DrawGDIPGraphic(nullptr, none->Canvas(), TPoint{2, 2}, nullptr, true);
    EXPECT_EQ(CountOf(none.get(), Rect(0, 0, 30, 30), clBlue), 900) << "no picture draws nothing";

    TPngImage png;
    // The PNG holds the same pixels as the bitmap above and is drawn with the same arguments, so
    // only the type of the picture can account for the corner staying white.
    png.Assign(picture.get());
    auto pngTarget = Bitmap32(30, 30, clBlue);
    DrawGDIPGraphic(nullptr, pngTarget->Canvas(), TPoint{2, 2}, &png, true);
    EXPECT_EQ(PixelOf(pngTarget.get(), 2, 2), clWhite) << "a PNG keeps its colours";
    EXPECT_EQ(PixelOf(pngTarget.get(), 10, 10), clRed);

    const std::string text = "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
                             "<rect x='0' y='0' width='20' height='10' fill='#00ff00'/></svg>";
    TBytesStream bytes(TBytes(text.begin(), text.end()));
    TRurSVGBitmap svg;
    svg.LoadFromStream(bytes);
    // If the text were not parsed, the pixel checks below would say nothing about the size, so the
    // test stops here.
    ASSERT_TRUE(svg.HasSVG());
    auto svgTarget = Bitmap32(40, 30, clBlue);
    // Placed at (5, 5), the 20 x 10 picture covers columns 5 to 24 and rows 5 to 14. So (14, 9)
    // lies inside, while (27, 9) and (14, 17) are each three pixels past an edge and would turn
    // lime if the picture were stretched.
    DrawGDIPGraphic(nullptr, svgTarget->Canvas(), TPoint{5, 5}, &svg, true);
    EXPECT_EQ(PixelOf(svgTarget.get(), 14, 9), clLime);
    EXPECT_EQ(PixelOf(svgTarget.get(), 27, 9), clBlue) << "drawn 20 wide, its own width";
    EXPECT_EQ(PixelOf(svgTarget.get(), 14, 17), clBlue) << "and 10 high";
    AddToContactSheet(u"Keyed picture", keyed.get());
}

} // namespace
