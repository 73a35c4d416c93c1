// The canvas drawing on a foreign DC: each primitive checked by its pixels.
#include <gtest/gtest.h>

#include <array>

#include "Graphics.h"
#include "OffscreenSurface.h"
#include "WideText.h"

namespace {

constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF Black = RGB(0, 0, 0);

// Each test starts from a fresh 60 by 40 surface with the canvas attached to its DC. The checks
// take a pixel that nothing has drawn on to be white.
struct CanvasOnSurface : ::testing::Test {
    OffscreenSurface surface{60, 40};
    TCanvas canvas;
    void SetUp() override { canvas.SetHandle(surface.DC()); }
    // The members are destroyed after TearDown, so the canvas lets go of the DC while the surface
    // that owns it still exists.
    void TearDown() override { canvas.SetHandle(nullptr); }
};

} // namespace

TEST_F(CanvasOnSurface, RectangleHasPenOutlineAndBrushInside)
{
    canvas.Pen()->SetColor(clBlue);
    canvas.Brush()->SetColor(clRed);
    canvas.Rectangle(10, 10, 20, 20);
    EXPECT_EQ(surface.Pixel(10, 10), Blue);
    EXPECT_EQ(surface.Pixel(19, 19), Blue);
    EXPECT_EQ(surface.Pixel(15, 15), Red);
    EXPECT_EQ(surface.Pixel(20, 20), White) << "right and bottom are exclusive";
    // The rectangle covers 10 to 19 both ways, and its one-pixel outline takes the outermost ring.
    // That leaves 11 to 18, 8 by 8, for the brush. Counting over the whole surface also shows that
    // no red fell elsewhere.
    EXPECT_EQ(surface.Count(Red), 8 * 8);
}

TEST_F(CanvasOnSurface, ClearBrushLeavesTheInsideAlone)
{
    canvas.Brush()->SetStyle(bsClear);
    canvas.Rectangle(0, 0, 10, 10);
    // The ellipse's box runs from column 20 to 40 and row 0 to 20, so its centre is near (30, 10),
    // the pixel read below.
    canvas.Ellipse(20, 0, 40, 20);
    EXPECT_EQ(surface.Pixel(5, 5), White);
    EXPECT_EQ(surface.Pixel(30, 10), White);
    // The black edge shows that the rectangle was drawn at all; without it the white inside would
    // prove nothing. No pen was set, so this rests on the canvas starting with a solid black one.
    EXPECT_EQ(surface.Pixel(0, 5), Black);
}

TEST_F(CanvasOnSurface, FilledShapesCoverTheirArea)
{
    // With no outline, any coloured pixel must come from the brush.
    canvas.Pen()->SetStyle(psClear);
    canvas.Brush()->SetColor(clRed);
    canvas.Ellipse(0, 0, 20, 20);
    EXPECT_EQ(surface.Pixel(10, 10), Red);
    // The centre is near (10, 10) and the radius 10, while (1, 1) lies about 12.7 away from it.
    EXPECT_EQ(surface.Pixel(1, 1), White) << "the corner lies outside the ellipse";

    // A corner ellipse of 10 by 10 rounds the corners with a radius of 5. The corner pixel (30, 0)
    // is therefore cut off, while (40, 1), in the middle of the top edge, lies on the straight
    // part.
    canvas.RoundRect(30, 0, 50, 20, 10, 10);
    EXPECT_EQ(surface.Pixel(40, 10), Red);
    EXPECT_EQ(surface.Pixel(30, 0), White) << "rounded corner";
    EXPECT_EQ(surface.Pixel(40, 1), Red);

    canvas.Brush()->SetColor(clBlue);
    // The right angle is at (0, 25) and the long side runs from (20, 25) to (0, 39). A point is
    // inside while x/20 + (y-25)/14 stays below 1: (3, 28) gives about 0.36, and (18, 37) about
    // 1.76.
    const std::array<TPoint, 3> triangle{{{0, 25}, {20, 25}, {0, 39}}};
    canvas.Polygon(triangle);
    EXPECT_EQ(surface.Pixel(3, 28), Blue);
    EXPECT_EQ(surface.Pixel(18, 37), White);
}

TEST_F(CanvasOnSurface, LinesFollowThePenAndItsMode)
{
    canvas.Pen()->SetColor(clRed);
    canvas.MoveTo(0, 5);
    canvas.LineTo(30, 5);
    EXPECT_EQ(surface.Pixel(0, 5), Red);
    EXPECT_EQ(surface.Pixel(29, 5), Red);
    EXPECT_EQ(surface.Pixel(30, 5), White) << "the last point is not drawn";
    // The position moves to the end point although its pixel stays white, so a LineTo following it
    // would begin with that pixel.
    EXPECT_EQ(canvas.PenPos(), Point(30, 5));

    // One pixel is read on each segment: (5, 10) on the horizontal one, (10, 15) on the vertical
    // one.
    const std::array<TPoint, 3> path{{{0, 10}, {10, 10}, {10, 20}}};
    canvas.Polyline(path);
    EXPECT_EQ(surface.Pixel(5, 10), Red);
    EXPECT_EQ(surface.Pixel(10, 15), Red);

    // In this mode the pen's own colour plays no part. The line retraces row 5, already red, so
    // (255, 0, 0) has to become (0, 255, 255).
    canvas.Pen()->SetMode(pmNot);
    canvas.MoveTo(0, 5);
    canvas.LineTo(10, 5);
    EXPECT_EQ(surface.Pixel(5, 5), RGB(0, 255, 255)) << "pmNot inverts what is there";

    // The mode stays with the pen until it is set again; left at pmNot, the wide line would turn
    // white into black and not red.
    canvas.Pen()->SetMode(pmCopy);
    // A width of 5 is centred on the path, so a line along row 20 covers rows 18 to 22. Column 47
    // is far enough from both ends that their shape does not matter.
    canvas.Pen()->SetWidth(5);
    canvas.MoveTo(40, 20);
    canvas.LineTo(55, 20);
    EXPECT_EQ(surface.Pixel(47, 18), Red);
    EXPECT_EQ(surface.Pixel(47, 22), Red);
}

TEST_F(CanvasOnSurface, ArcDrawsOnlyItsOutlineAndChordFillsIt)
{
    canvas.Pen()->SetColor(clBlue);
    // The box ends before 21, which puts the pixels at 0 to 20 and the middle on pixel 10. The top
    // of the circle is then (10, 0) and the bottom (10, 20).
    canvas.Arc(0, 0, 21, 21, 21, 10, 0, 10); // upper half, anticlockwise from the right
    EXPECT_EQ(surface.Pixel(10, 0), Blue);
    EXPECT_EQ(surface.Pixel(10, 20), White);
    EXPECT_EQ(surface.Pixel(10, 10), White);

    canvas.Pen()->SetStyle(psClear);
    canvas.Brush()->SetColor(clRed);
    // The same figure as the arc, moved 30 to the right. The chord along row 10 closes it, so row
    // 5 is inside the filled half and row 15 is not.
    canvas.Chord(30, 0, 51, 21, 51, 10, 30, 10);
    EXPECT_EQ(surface.Pixel(40, 5), Red);
    EXPECT_EQ(surface.Pixel(40, 15), White) << "the lower half stays open";
}

TEST_F(CanvasOnSurface, FillFrameAndFocusRectangles)
{
    canvas.Brush()->SetColor(clRed);
    canvas.FillRect(Rect(0, 0, 10, 10));
    EXPECT_EQ(surface.Count(Red), 100);

    canvas.Brush()->SetColor(clBlue);
    canvas.FrameRect(Rect(20, 0, 30, 10));
    // The frame is one pixel wide and takes the brush's colour, not the pen's: 10 by 10 less the 8
    // by 8 inside is 100 - 64 = 36.
    EXPECT_EQ(surface.Count(Blue), 36);
    EXPECT_EQ(surface.Pixel(25, 5), White);

    // The system draws a focus rectangle by XOR, so the first call changes some of the 100 white
    // pixels and an identical second call restores them. The count is limited to this square
    // because red and blue already stand elsewhere.
    canvas.DrawFocusRect(Rect(40, 0, 50, 10));
    EXPECT_LT(surface.Count(White, 40, 0, 50, 10), 100);
    canvas.DrawFocusRect(Rect(40, 0, 50, 10));
    EXPECT_EQ(surface.Count(White, 40, 0, 50, 10), 100) << "a focus rectangle drawn twice disappears";
}

TEST_F(CanvasOnSurface, HatchedBrushLeavesTheBackgroundBetweenLines)
{
    canvas.Brush()->SetColor(clRed);
    canvas.Brush()->SetStyle(bsHorizontal);
    canvas.FillRect(Rect(0, 0, 16, 16));
    const int red = surface.Count(Red, 0, 0, 16, 16);
    EXPECT_GT(red, 0);
    // The number of hatch lines is left open; what must hold is that red and white together make
    // up all 16 * 16 = 256 pixels, with no third colour between the lines.
    EXPECT_EQ(red + surface.Count(White, 0, 0, 16, 16), 256);
}

TEST_F(CanvasOnSurface, PixelsReadAndWrite)
{
    canvas.SetPixels(3, 4, clBlue);
    // The surface is asked first, so a mistake shared by the canvas's own reading and writing
    // could not hide itself.
    EXPECT_EQ(surface.Pixel(3, 4), Blue);
    EXPECT_EQ(canvas.Pixels(3, 4), clBlue);
    EXPECT_EQ(canvas.Pixels(0, 0), clWhite);
}

TEST_F(CanvasOnSurface, CopyRectStretchesFromAnotherCanvas)
{
    OffscreenSurface source(4, 4, Red);
    TCanvas sourceCanvas;
    sourceCanvas.SetHandle(source.DC());
    // The 4 by 4 source is stretched to 8 by 8, giving 64 red pixels. The count over the whole
    // surface and the one inside the target must agree, or the copy went past its rectangle.
    canvas.CopyRect(Rect(10, 10, 18, 18), sourceCanvas, Rect(0, 0, 4, 4));
    EXPECT_EQ(surface.Count(Red), 64);
    EXPECT_EQ(surface.Count(Red, 10, 10, 18, 18), 64);

    // The source is inverted on its way, so red arrives as (0, 255, 255).
    canvas.SetCopyMode(cmNotSrcCopy);
    canvas.CopyRect(Rect(30, 10, 32, 12), sourceCanvas, Rect(0, 0, 2, 2));
    EXPECT_EQ(surface.Pixel(31, 11), RGB(0, 255, 255));
}

TEST_F(CanvasOnSurface, TextOutUsesFontColourAndBrushBackground)
{
    // Smoothed letters would have edge pixels mixed from red and blue, and the sum of the two
    // counts below would fall short of the cell.
    canvas.Font()->SetQuality(fqNonAntialiased);
    canvas.Font()->SetColor(clRed);
    canvas.Brush()->SetColor(clBlue);
    canvas.TextOut(2, 2, u"W");
    const TSize extent = canvas.TextExtent(u"W");
    EXPECT_GT(extent.cx, 0);
    EXPECT_EQ(canvas.TextHeight(u"W"), extent.cy);
    EXPECT_GT(surface.Count(Red, 2, 2, 2 + extent.cx, 2 + extent.cy), 0);
    EXPECT_GT(surface.Count(Blue, 2, 2, 2 + extent.cx, 2 + extent.cy), 0);
    // Blue is counted over the whole surface and not just in the cell, so background painted
    // outside the cell would push the sum above cx * cy.
    EXPECT_EQ(surface.Count(Red, 2, 2, 2 + extent.cx, 2 + extent.cy) + surface.Count(Blue),
              extent.cx * extent.cy) << "the cell is ink or background";

    canvas.Brush()->SetStyle(bsClear);
    // The second letter stands apart at column 30, so that the blue left by the first is not
    // counted with it.
    canvas.TextOut(30, 2, u"W");
    EXPECT_EQ(surface.Count(Blue, 30, 2, 30 + extent.cx, 2 + extent.cy), 0) << "a clear brush draws no background";
}

namespace {

// Where the ink of the text lies in the rectangle.
TRect InkBounds(const OffscreenSurface& surface, const TRect& r, COLORREF ink)
{
    // The bounds start inside out, left at the right edge and right at the left edge, so the first
    // ink pixel replaces all four. With no ink they stay that way and the result counts as empty.
    TRect bounds{r.Right, r.Bottom, r.Left, r.Top};
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (surface.Pixel(x, y) == ink) {
                bounds.Left = std::min(bounds.Left, x);
                bounds.Top = std::min(bounds.Top, y);
                // Right and bottom are exclusive: a single ink pixel at (3, 4) gives the bounds 3,
                // 4, 4, 5.
                bounds.Right = std::max(bounds.Right, x + 1);
                bounds.Bottom = std::max(bounds.Bottom, y + 1);
            }
    return bounds;
}

} // namespace

TEST(CanvasText, TextRectAlignsAsTheFormatSays)
{
    struct Case {
        TTextFormat format;
        // Which edges of the rectangle the ink should come within 10 pixels of. All four false
        // means centred both ways.
        bool left, right, top, bottom;
    };
    const Case cases[] = {
        {{tfLeft, tfTop, tfSingleLine}, true, false, true, false},
        {{tfRight, tfTop, tfSingleLine}, false, true, true, false},
        {{tfLeft, tfBottom, tfSingleLine}, true, false, false, true},
        {{tfCenter, tfVerticalCenter, tfSingleLine}, false, false, false, false},
    };
    for (const Case& c : cases) {
        // A new surface for each case keeps the ink of the one before out of the measurement.
        OffscreenSurface surface(120, 60);
        TCanvas canvas;
        canvas.SetHandle(surface.DC());
        canvas.Font()->SetQuality(fqNonAntialiased);
        canvas.Font()->SetColor(clBlack);
        canvas.Brush()->SetStyle(bsClear);
        TRect r = Rect(0, 0, 120, 60);
        String text = u"MM";
        canvas.TextRect(r, text, c.format);
        const TRect ink = InkBounds(surface, r, Black);
        ASSERT_FALSE(ink.IsEmpty());
        // Comparing the two truth values checks both directions: the ink must be near the edges
        // named and away from the others. The limits 110 and 50 are 10 short of the 120 by 60
        // rectangle.
        EXPECT_EQ(ink.Left < 10, c.left) << ink.Left;
        EXPECT_EQ(ink.Right > 110, c.right) << ink.Right;
        EXPECT_EQ(ink.Top < 10, c.top) << ink.Top;
        EXPECT_EQ(ink.Bottom > 50, c.bottom) << ink.Bottom;
        if (!c.left && !c.right) {
            EXPECT_NEAR((ink.Left + ink.Right) / 2, 60, 4);
        }
        canvas.SetHandle(nullptr);
    }
}

TEST(CanvasText, CalcRectMeasuresWithoutDrawingAndModifyStringGivesTheEllipsis)
{
    OffscreenSurface surface(200, 60);
    TCanvas canvas;
    canvas.SetHandle(surface.DC());
    // The height starts at 0 and the width is too small for the whole text, so the measurement has
    // to break the line and grow the rectangle.
    TRect r = Rect(0, 0, 30, 0);
    String text = u"one two three four";
    canvas.TextRect(r, text, {tfCalcRect, tfWordBreak});
    // Every one of the pixels is still white, so measuring left no ink and no background.
    EXPECT_EQ(surface.Count(White), 200 * 60);
    EXPECT_GT(r.Height(), canvas.TextHeight(u"o")) << "broken into several lines";

    TRect narrow = Rect(0, 0, 40, 20);
    String longText = u"a rather long text";
    // The string is passed as a variable because tfModifyString writes the shortened text back
    // into it.
    canvas.TextRect(narrow, longText, {tfEndEllipsis, tfModifyString, tfSingleLine});
    EXPECT_NE(longText, u"a rather long text");
    EXPECT_EQ(longText.substr(longText.size() - 3), u"...");
    canvas.SetHandle(nullptr);
}

TEST(CanvasText, TextRectAtAPointClipsAndFillsTheRectangle)
{
    OffscreenSurface surface(60, 30);
    TCanvas canvas;
    canvas.SetHandle(surface.DC());
    canvas.Brush()->SetColor(clBlue);
    canvas.Font()->SetQuality(fqNonAntialiased);
    canvas.Font()->SetColor(clRed);
    // The text begins two pixels inside the rectangle and is far wider than the 18 that remain, so
    // without clipping red would show beyond column 30.
    canvas.TextRect(Rect(10, 5, 30, 20), 12, 5, u"WWWWWWWW");
    EXPECT_EQ(surface.Count(Red, 30, 0, 60, 30), 0) << "clipped at the right";
    EXPECT_GT(surface.Count(Red), 0);
    // The sum of 300 takes in the two columns to the left of the text as well, which must have
    // been filled with the brush.
    EXPECT_EQ(surface.Count(Red, 10, 5, 30, 20) + surface.Count(Blue, 10, 5, 30, 20), 20 * 15)
        << "the whole rectangle is filled";
    canvas.SetHandle(nullptr);
}

TEST(CanvasState, DetachingGivesTheDCItsOwnObjectsBack)
{
    OffscreenSurface surface(10, 10);
    // Taken before the canvas touches the DC, to compare with what is selected once the canvas is
    // gone.
    HGDIOBJ originalPen = GetCurrentObject(surface.DC(), OBJ_PEN);
    HGDIOBJ originalFont = GetCurrentObject(surface.DC(), OBJ_FONT);
    {
        // No SetHandle(nullptr) follows in this block: the destructor itself has to put the DC's
        // objects back.
        TCanvas canvas;
        canvas.SetHandle(surface.DC());
        canvas.Pen()->SetColor(clRed);
        canvas.Rectangle(0, 0, 5, 5);
        canvas.TextOut(0, 0, u"x");
        HPEN redPen = canvas.Pen()->Handle();
        HFONT font = canvas.Font()->Handle();
        EXPECT_EQ(GetCurrentObject(surface.DC(), OBJ_PEN), redPen);
        canvas.Pen()->SetColor(clBlue); // the DC must let go of the pen before it is freed
        EXPECT_EQ(GetCurrentObject(surface.DC(), OBJ_PEN), canvas.Pen()->Handle());
        // GetObjectType answers 0 for a handle that no longer names an object. A pen still
        // selected in a DC cannot be deleted, so this also shows that it was taken out first.
        EXPECT_EQ(GetObjectType(redPen), 0u) << "the old pen is deleted, not leaked";
        canvas.Font()->SetSize(20);
        EXPECT_EQ(GetObjectType(font), 0u) << "the old font is deleted, not leaked";
        // Draws once more after both changes, so that the canvas goes away having used its new
        // objects.
        canvas.LineTo(9, 9);
    }
    EXPECT_EQ(GetCurrentObject(surface.DC(), OBJ_PEN), originalPen);
    EXPECT_EQ(GetCurrentObject(surface.DC(), OBJ_FONT), originalFont);
}

TEST(CanvasState, TheHandleCarriesTheCanvasObjectsAsTheyChange)
{
    OffscreenSurface surface(60, 30);
    TCanvas canvas;
    canvas.SetHandle(surface.DC());
    const HDC dc = canvas.Handle();
    // Set after the handle was taken: text drawn with the system's call on it follows them.
    canvas.Font()->SetQuality(fqNonAntialiased);
    canvas.Font()->SetHeight(-20);
    canvas.Font()->SetColor(clRed);
    canvas.Brush()->SetColor(clBlue);
    canvas.Brush()->SetStyle(bsClear);
    RECT r{2, 2, 60, 30};
    // This call goes past the canvas, so the font, the text colour and the background mode can
    // come from nowhere but the DC.
    DrawTextW(dc, L"WW", 2, &r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), canvas.Font()->Handle());
    EXPECT_GT(surface.Count(Red), 0) << "the font's colour";
    EXPECT_EQ(surface.Count(Blue), 0) << "a clear brush leaves the background";
    EXPECT_EQ(surface.Count(Red) + surface.Count(White), 60 * 30);
    // Refresh after taking the handle leaves the DC bare until the canvas draws again.
    canvas.Refresh();
    EXPECT_NE(GetCurrentObject(dc, OBJ_FONT), canvas.Font()->Handle());
    // Asking for the handle again gives the same DC and selects the canvas's objects into it, as
    // the next check shows.
    EXPECT_EQ(canvas.Handle(), dc);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), canvas.Font()->Handle());
    canvas.SetHandle(nullptr);
}

TEST(CanvasState, AnObjectSelectedByOtherCodeIsUsedAndLeftAlone)
{
    OffscreenSurface surface(40, 20);
    TCanvas canvas;
    canvas.SetHandle(surface.DC());
    canvas.Pen()->SetColor(clRed);
    canvas.Brush()->SetStyle(bsClear);
    HPEN own = CreatePen(PS_SOLID, 1, Blue);
    // Handle() has the canvas's pen in the DC before the exchange, and SelectObject returns it as
    // the one replaced.
    const HGDIOBJ canvasPen = SelectObject(canvas.Handle(), own);
    EXPECT_EQ(canvasPen, canvas.Pen()->Handle());
    canvas.Rectangle(2, 2, 12, 12);
    EXPECT_EQ(surface.Pixel(2, 2), Blue) << "the canvas draws with the pen selected in place of its own";
    EXPECT_EQ(surface.Count(Red), 0);
    // Other objects of the canvas change without taking the pen out of the DC.
    canvas.Brush()->SetColor(clLime);
    canvas.Font()->SetSize(12);
    EXPECT_EQ(GetCurrentObject(surface.DC(), OBJ_PEN), own);
    // SelectObject answers with the object it takes out, so this puts the canvas's pen back and
    // also confirms that the other was still there.
    EXPECT_EQ(SelectObject(surface.DC(), canvasPen), own);
    // Its own pen changed while another is selected: the other stays until the canvas draws.
    SelectObject(surface.DC(), own);
    canvas.Pen()->SetColor(clBlack);
    EXPECT_EQ(GetCurrentObject(surface.DC(), OBJ_PEN), own);
    canvas.Rectangle(20, 2, 30, 12);
    EXPECT_EQ(surface.Pixel(20, 2), Black);
    canvas.SetHandle(nullptr);
    // The canvas must restore the pen the DC had at first, the stock black one, and not the pen
    // that was selected from outside later.
    EXPECT_EQ(GetCurrentObject(surface.DC(), OBJ_PEN), GetStockObject(BLACK_PEN));
    // The test made this pen and has to delete it, which is possible once it is no longer selected
    // in a DC.
    DeleteObject(own);
}

TEST(CanvasState, WithoutADCDrawingRaisesAndClipRectAnswersTheDC)
{
    TCanvas canvas;
    EXPECT_THROW(canvas.Rectangle(0, 0, 1, 1), EInvalidOperation);
    OffscreenSurface surface(30, 20);
    canvas.SetHandle(surface.DC());
    EXPECT_EQ(canvas.ClipRect(), Rect(0, 0, 30, 20));
    int changing = 0, changed = 0;
    canvas.SetOnChanging([&](TObject*) { ++changing; });
    canvas.SetOnChange([&](TObject*) { ++changed; });
    canvas.FillRect(Rect(0, 0, 1, 1));
    // One drawing call raises each event once. The handlers are set just before it, so the calls
    // above do not count.
    EXPECT_EQ(changing, 1);
    EXPECT_EQ(changed, 1);
    canvas.Lock();
    EXPECT_EQ(canvas.LockCount(), 1);
    // The same thread may lock again while it holds the lock, so two Unlocks are needed to bring
    // the count back to 0.
    EXPECT_TRUE(canvas.TryLock());
    canvas.Unlock();
    canvas.Unlock();
    EXPECT_EQ(canvas.LockCount(), 0);
    canvas.SetHandle(nullptr);
}

TEST(ShapedTextExtentTest, AKeptExtentAnswersOnlyForItsOwnFontAndSpacing)
{
    // Extents, and the shaping engine's cache of each font, are kept once measured; the ones of a
    // font or a spacing must not answer for another. The second text is measured in fonts whose
    // caches the first one filled.
    OffscreenSurface surface{60, 40};
    const HDC dc = surface.DC();
    const String texts[] = {u"نام خانوادگی: Name", u"کد پستی ۱۲"};
    struct Case {
        const char* Name;
        // Each case after the first differs from it in a single value: height, weight or character
        // spacing.
        int Height, Weight, Extra;
    } const cases[] = {{"regular", -12, FW_NORMAL, 0}, {"larger", -20, FW_NORMAL, 0}, {"bold", -12, FW_BOLD, 0},
                       {"spaced", -12, FW_NORMAL, 4}};
    const auto measure = [&](const Case& c, const String& text) {
        // The font is made and deleted on every call. The system may give a later font the same
        // handle value, so an extent kept under the handle alone could answer for the wrong font.
        HFONT font = CreateFontW(c.Height, 0, 0, 0, c.Weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                                 L"Tahoma");
        HGDIOBJ old = SelectObject(dc, font);
        SetTextCharacterExtra(dc, c.Extra);
        const TSize extent = ShapedTextExtent(dc, text);
        SIZE plain{};
        GetTextExtentPoint32W(dc, WidePtr(text), int(text.size()), &plain);
        EXPECT_EQ(extent.cy, plain.cy) << c.Name; // a line's height, as the system measures it
        // The spacing belongs to the DC and would carry over into the next measurement. The font
        // in turn has to leave the DC before it can be deleted.
        SetTextCharacterExtra(dc, 0);
        SelectObject(dc, old);
        DeleteObject(font);
        return extent;
    };
    std::vector<TSize> fresh[std::size(texts)];
    for (size_t t = 0; t < std::size(texts); ++t)
        for (const Case& c : cases) {
            // Forgetting before each measurement keeps any earlier answer out of the values
            // compared with later.
            ForgetTextExtents();
            fresh[t].push_back(measure(c, texts[t]));
        }
    // If a case had the same width as the first, a mixed-up answer would go unnoticed, so the test
    // stops here in that event.
    for (size_t i = 1; i < std::size(cases); ++i)
        ASSERT_NE(fresh[0][i].cx, fresh[0][0].cx) << cases[i].Name;
    ForgetTextExtents();
    // The first round starts with nothing kept and measures the second text after the first has
    // been through all four fonts; the second round asks again for what is then kept.
    for (int round = 0; round < 2; ++round)
        for (size_t t = 0; t < std::size(texts); ++t)
            for (size_t i = 0; i < std::size(cases); ++i) {
                const TSize extent = measure(cases[i], texts[t]);
                EXPECT_EQ(extent.cx, fresh[t][i].cx) << cases[i].Name << ", text " << t << ", round " << round;
                EXPECT_EQ(extent.cy, fresh[t][i].cy) << cases[i].Name << ", text " << t << ", round " << round;
            }
}

TEST(ShapedTextExtentTest, AMeasuredLineIsAsHighAsDrawTextMakesIt)
{
    // One line's height comes from the font instead of a second measurement: the rectangle and the
    // answer must be DrawTextW's, whatever the flags, the font or the script.
    OffscreenSurface surface{200, 80};
    const HDC dc = surface.DC();
    const String texts[] = {u"نام خانوادگی: Name", u"Plain text"};
    const UINT flagSets[] = {0, DT_RIGHT, DT_CENTER | DT_RTLREADING, DT_EXTERNALLEADING, DT_SINGLELINE,
                             DT_SINGLELINE | DT_VCENTER, DT_SINGLELINE | DT_BOTTOM | DT_EXTERNALLEADING,
                             DT_NOPREFIX | DT_EXPANDTABS};
    HFONT fonts[] = {CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"),
                     CreateFontW(-21, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"),
                     static_cast<HFONT>(GetStockObject(SYSTEM_FONT))};
    for (HFONT font : fonts) {
        const HGDIOBJ old = SelectObject(dc, font);
        for (const String& text : texts)
            for (UINT flags : flagSets) {
                // Both rectangles start out equal, the copy being made before either call changes
                // its own.
                RECT shaped{10, 5, 190, 70}, plain = shaped;
                const int height = DrawShapedText(dc, text, shaped, flags | DT_CALCRECT);
                const int expected = DrawTextW(dc, WidePtr(text), int(text.size()), &plain, flags | DT_CALCRECT);
                EXPECT_EQ(height, expected) << std::hex << flags;
                EXPECT_EQ(shaped.top, plain.top) << std::hex << flags;
                EXPECT_EQ(shaped.bottom, plain.bottom) << std::hex << flags;
                EXPECT_EQ(shaped.left, plain.left) << std::hex << flags;
                // The width is held against ShapedTextExtent and not against DrawTextW's right
                // edge; only the other three edges must be the system's.
                EXPECT_EQ(shaped.right, shaped.left + ShapedTextExtent(dc, text).cx) << std::hex << flags;
            }
        SelectObject(dc, old);
    }
    // Just the two fonts created here are deleted; the third is a stock object, which belongs to
    // the system.
    DeleteObject(fonts[0]);
    DeleteObject(fonts[1]);
}
