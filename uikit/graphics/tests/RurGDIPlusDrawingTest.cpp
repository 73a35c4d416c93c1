// Pixel checks on an offscreen bitmap: pens, each brush kind, paths, regions, text, image attributes.
#include <gtest/gtest.h>

#include <memory>

#include "RurGDIPlusTestCanvas.h"

using namespace RurGDIPlusTest;

namespace {

// Looks at blue and green only, so black is dark and white is not, but pure red and fully
// transparent black count as dark too. Use it only where the ink is black on white.
bool IsDark(ARGB color) { return (color & 0xFF) < 0x80 && ((color >> 8) & 0xFF) < 0x80; }

} // namespace

TEST(RurGDIPlusDrawing, PenCapsReachPastTheEndOnlyWhenRound)
{
    // The pen is 10 wide and the line ends at x = 40. A round cap adds a half circle of radius 5,
    // up to x = 45, so the pixel at 43 is inked with it and stays white with a flat end.
    struct Case { int32_t Cap; bool PastEnd; };
    for (Case c : {Case{LineCapFlat, false}, Case{LineCapRound, true}}) {
        TTestCanvas canvas;
        TGPPen pen(Black, 10);
        ASSERT_EQ(pen.SetLineCap(c.Cap, c.Cap, 0), Ok);
        EXPECT_EQ(pen.GetStartCap(), c.Cap);
        canvas.Graphics->DrawLine(&pen, 20, 30, 40, 30);
        EXPECT_TRUE(IsDark(canvas.Pixel(30, 30)));
        EXPECT_EQ(IsDark(canvas.Pixel(43, 30)), c.PastEnd) << "cap " << c.Cap;
    }
}

TEST(RurGDIPlusDrawing, DashesLeaveGapsAndMiterJoinsFillTheCorner)
{
    TTestCanvas canvas;
    TGPPen dashed(Black, 2);
    dashed.SetDashStyle(DashStyleDash); // dashes of 3 widths, gaps of 1 width
    EXPECT_EQ(dashed.GetDashStyle(), DashStyleDash);
    canvas.Graphics->DrawLine(&dashed, 0, 10, 64, 10);
    // At width 2 a dash covers 6 pixels and a gap 2: x from 0 to 6 is inked and 6 to 8 is not, so
    // 3 lies in the first dash and 7 in the first gap.
    EXPECT_TRUE(IsDark(canvas.Pixel(3, 10)));
    EXPECT_FALSE(IsDark(canvas.Pixel(7, 10)));

    struct Case { LineJoin Join; bool CornerFilled; };
    for (Case c : {Case{LineJoinMiter, true}, Case{LineJoinBevel, false}}) {
        TTestCanvas corner;
        TGPPen pen(Black, 12);
        pen.SetLineJoin(c.Join);
        EXPECT_EQ(pen.GetLineJoin(), c.Join);
        TGPPointF elbow[3] = {{10, 50}, {30, 20}, {50, 50}};
        corner.Graphics->DrawLines(&pen, elbow, 3);
        // The corner is at y = 20 and the pen reaches 6 to each side. A miter runs to a tip near y
        // = 9.2, while a bevel is cut off near y = 16.7, so only the miter covers y = 12.
        EXPECT_EQ(IsDark(corner.Pixel(30, 12)), c.CornerFilled) << "join " << c.Join;
    }
}

// Each brush fills an area of its own, so one that draws nothing leaves white there and cannot
// hide behind another's colour.
TEST(RurGDIPlusDrawing, EachBrushKindFills)
{
    TTestCanvas canvas;
    TGPSolidBrush solid(Red);
    canvas.Graphics->FillRectangle(&solid, MakeRectF(0, 0, 16, 16));
    EXPECT_EQ(canvas.Pixel(8, 8), Red);

    TGPHatchBrush hatch(HatchStyleHorizontal, Black, White);
    canvas.Graphics->FillRectangle(&hatch, 16, 0, 16, 16);
    int dark = 0;
    for (int32_t y = 0; y < 16; ++y)
        dark += IsDark(canvas.Pixel(24, y));
    // A column across horizontal hatch lines must meet both colours; 0 or 16 dark rows would mean
    // a plain fill.
    EXPECT_GT(dark, 0);
    EXPECT_LT(dark, 16);

    // The gradient's rectangle is the same as the filled one, so the blend runs exactly once from
    // x = 32 to x = 64 and the two samples sit near its ends.
    TGPLinearGradientBrush linear(MakeRectF(32, 0, 32, 16), Red, Blue, LinearGradientModeHorizontal);
    canvas.Graphics->FillRectangle(&linear, 32, 0, 32, 16);
    EXPECT_GT((canvas.Pixel(33, 8) >> 16) & 0xFF, 0xC0u) << "red on the left";
    EXPECT_GT(canvas.Pixel(62, 8) & 0xFF, 0xC0u) << "blue on the right";

    TGPBitmap tile(2, 2, PixelFormat32bppARGB);
    tile.SetPixel(0, 0, Blue);
    tile.SetPixel(1, 0, Blue);
    tile.SetPixel(0, 1, Blue);
    tile.SetPixel(1, 1, Blue);
    // The tile is 2 by 2, so the pixel at (8, 24) is blue only if the brush repeats it over the
    // area.
    TGPTextureBrush texture(&tile);
    canvas.Graphics->FillRectangle(&texture, 0, 16, 16, 16);
    EXPECT_EQ(canvas.Pixel(8, 24), Blue);
    // GetImage hands out an object that the caller has to delete.
    std::unique_ptr<TGPImage> textureImage(texture.GetImage());
    EXPECT_EQ(textureImage->GetWidth(), 2u);

    TGPGraphicsPath square;
    square.AddRectangle(MakeRectF(16, 16, 32, 32));
    TGPPathGradientBrush gradient(&square);
    gradient.SetCenterColor(Red);
    ARGB surround = Blue;
    int32_t one = 1;
    // One colour for a path of four points serves the whole boundary.
    gradient.SetSurroundColors(&surround, one);
    canvas.Graphics->FillPath(&gradient, &square);
    ARGB centre = canvas.Pixel(32, 32);
    ARGB edge = canvas.Pixel(17, 32);
    // The channels are only compared with each other, as the pixel at x = 17 lies just inside the
    // boundary and already holds a little of the centre's red.
    EXPECT_GT((centre >> 16) & 0xFF, centre & 0xFF) << "red at the centre";
    EXPECT_GT(edge & 0xFF, (edge >> 16) & 0xFF) << "blue at the edge";
}

TEST(RurGDIPlusDrawing, RegionsAndTransformsPlaceTheFill)
{
    TTestCanvas canvas;
    TGPRegion ring(MakeRectF(8, 8, 48, 48));
    // What is left covers 8 to 56 without the hole from 24 to 40, so (12, 12) is inside, (32, 32)
    // in the hole and (60, 60) beyond the outer edge.
    ring.Exclude(MakeRectF(24, 24, 16, 16));
    EXPECT_TRUE(ring.IsVisible(10.0f, 10.0f));
    EXPECT_FALSE(ring.IsVisible(32.0f, 32.0f));
    TGPSolidBrush brush(Red);
    canvas.Graphics->FillRegion(&brush, &ring);
    EXPECT_EQ(canvas.Pixel(12, 12), Red);
    EXPECT_EQ(canvas.Pixel(32, 32), White);
    EXPECT_EQ(canvas.Pixel(60, 60), White);

    TTestCanvas moved;
    moved.Graphics->TranslateTransform(30, 30);
    // With the translation the square lands on 30 to 34 in both directions, and its untranslated
    // place stays white.
    moved.Graphics->FillRectangle(&brush, 0, 0, 4, 4);
    EXPECT_EQ(moved.Pixel(31, 31), Red);
    EXPECT_EQ(moved.Pixel(1, 1), White);
    TGPMatrix read;
    moved.Graphics->GetTransform(&read);
    EXPECT_FLOAT_EQ(read.OffsetX(), 30);
}

TEST(RurGDIPlusDrawing, TextIsMeasuredAndDrawnInsideItsBox)
{
    TTestCanvas canvas(128);
    TGPFont font(u"Arial", 14, 0, UnitPixel);
    TGPRectF box{};
    // A length of -1 means the text runs to its terminator.
    ASSERT_EQ(canvas.Graphics->MeasureString(u"Wide", -1, &font, MakeRectF(0, 0, 128, 64), nullptr, box), Ok);
    EXPECT_GT(box.Width, 10);
    EXPECT_GT(box.Height, 8);
    TGPRectF longer{};
    canvas.Graphics->MeasureString(u"Wide Wide", -1, &font, MakeRectF(0, 0, 128, 64), longer);
    EXPECT_GT(longer.Width, box.Width);

    TGPSolidBrush ink(Black);
    ASSERT_EQ(canvas.Graphics->DrawString(u"Wide", &font, MakeRectF(0, 0, 128, 64), nullptr, &ink), Ok);
    int inked = 0;
    // Counts dark pixels only within the measured box, widened by 2 pixels at the right and the
    // bottom.
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 128; ++x)
            inked += IsDark(canvas.Pixel(x, y)) && x < box.Width + 2 && y < box.Height + 2;
    EXPECT_GT(inked, 0);
    EXPECT_EQ(canvas.Graphics->DrawString(u"", &font, MakeRectF(0, 0, 128, 64), nullptr, &ink), Ok);
}

// A length past the text's end stops there: "MMMM" sits in a buffer that still holds more "M"s after
// its terminator, which a read past the end would measure, draw and outline.
TEST(RurGDIPlusDrawing, ALengthBeyondTheTextStopsAtItsEnd)
{
    String text(16, u'M');
    text.resize(4);
    // This equals the length before the resize, so even a read of all 16 characters would stay in
    // the allocated buffer and show up as a wrong width, not as a crash.
    const int32_t beyond = 16;
    TTestCanvas canvas(256);
    TGPFont font(u"Arial", 14, 0, UnitPixel);
    TGPRectF layout = MakeRectF(0, 0, 256, 64), whole{}, measured{};
    ASSERT_EQ(canvas.Graphics->MeasureString(u"MMMM", -1, &font, layout, whole), Ok);
    ASSERT_EQ(canvas.Graphics->MeasureString(text, beyond, &font, layout, measured), Ok);
    EXPECT_FLOAT_EQ(measured.Width, whole.Width);

    TGPSolidBrush ink(Black);
    ASSERT_EQ(canvas.Graphics->DrawString(text, beyond, &font, MakePointF(0, 0), &ink), Ok);
    int inkPastTheText = 0;
    // Starts 2 pixels right of the measured width, leaving room for the soft edge of the last
    // letter; a fifth "M" would fall in the columns searched.
    for (int32_t y = 0; y < int32_t(whole.Height); ++y)
        for (int32_t x = int32_t(whole.Width) + 2; x < 256; ++x)
            inkPastTheText += IsDark(canvas.Pixel(x, y));
    EXPECT_EQ(inkPastTheText, 0);

    TGPGraphicsPath exact, past;
    // The generic family is a shared object that the unit frees, so it is not deleted here.
    TGPFontFamily* family = TGPFontFamily::GenericSansSerif();
    TGPStringFormat format;
    ASSERT_EQ(exact.AddString(u"MMMM", -1, family, 0, 14, MakePointF(0, 0), &format), Ok);
    ASSERT_EQ(past.AddString(text, beyond, family, 0, 14, MakePointF(0, 0), &format), Ok);
    // Each further letter would add its outline's points, so equal counts mean equal text.
    EXPECT_EQ(past.GetPointCount(), exact.GetPointCount());
}

TEST(RurGDIPlusDrawing, ImageAttributesRemapOnlyTheirAdjustType)
{
    TGPBitmap source(4, 4, PixelFormat32bppARGB);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            source.SetPixel(x, y, Red);
    ColorMap redToBlue{Red, Blue};
    struct Case { bool BrushOnly; ARGB Expected; };
    // The default table applies to a drawn image, while the brush table applies to brushes alone
    // and must leave the image red.
    for (Case c : {Case{false, Blue}, Case{true, Red}}) {
        TTestCanvas canvas;
        TGPImageAttributes attributes;
        if (c.BrushOnly)
            attributes.SetBrushRemapTable(1, &redToBlue);
        else
            attributes.SetRemapTable(1, &redToBlue);
        // The 4 by 4 source is stretched to 16 by 16. It has a single colour, so interpolation
        // cannot change the pixel read in the middle.
        canvas.Graphics->DrawImage(&source, MakeRectF(0, 0, 16, 16), 0, 0, 4, 4, UnitPixel, &attributes);
        EXPECT_EQ(canvas.Pixel(8, 8), c.Expected) << (c.BrushOnly ? "brush table" : "default table");
    }

    TTestCanvas keyed;
    TGPImageAttributes key;
    // The same colour as low and high end keys out exactly that colour, and the white canvas shows
    // through.
    key.SetColorKey(Red, Red);
    keyed.Graphics->DrawImage(&source, MakeRectF(0, 0, 16, 16), 0, 0, 4, 4, UnitPixel, &key);
    EXPECT_EQ(keyed.Pixel(8, 8), White) << "the keyed colour is transparent";
}
