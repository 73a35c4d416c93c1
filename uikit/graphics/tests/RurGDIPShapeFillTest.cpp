/*
 * Checks by pixel what FillGDIPShape paints for a parameter record: solid, gradient, hatch and
 * unfilled kinds, with border, top line and path. The fixture's constructor points the record at a
 * fresh white bitmap and a 40 x 20 rectangle at (10, 10). A test then sets fields, calls the
 * function and reads single pixels back through At. Fields keep their values between calls within
 * a test, so a later step inherits whatever an earlier one set.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "RurGDIP.h"

using namespace RurGDIP;

namespace {

constexpr ARGB OpaqueWhite = 0xFFFFFFFF;

static_assert(std::is_same_v<TGDIPShapeFillParams, TFillShapeParams>);

// A white 60 x 40 ARGB bitmap to fill shapes on, anti-aliasing off; GDI+ started for the suite.
class RurGDIPShapeFill : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RurGDIPInitialize(); }
    static void TearDownTestSuite() { RurGDIPFinalize(); }

    RurGDIPShapeFill() : FBitmap(60, 40), FGraphics(&FBitmap)
    {
        FGraphics.Clear(OpaqueWhite);
        FGraphics.SetSmoothingMode(SmoothingModeNone);
        FParams.Graphics = &FGraphics;
        FParams.Rect = MakeRectF(10, 10, 40, 20);
    }

    // Waits for pending drawing before the read, since the pixel is taken from the bitmap and not
    // through the graphics. A failed read leaves 0, which equals none of the colours expected
    // here.
    ARGB At(int x, int y)
    {
        FGraphics.Flush(FlushIntentionSync);
        ARGB color = 0;
        FBitmap.GetPixel(x, y, color);
        return color;
    }

    // The graphics draws into the bitmap, so the bitmap is declared first: it is built before the
    // graphics and destroyed after it.
    TGPBitmap FBitmap;
    TGPGraphics FGraphics;
    // Filled through the record's other name: one type under both.
    TGDIPShapeFillParams FParams;
};

} // namespace

TEST_F(RurGDIPShapeFill, SolidFillWithBorderInTheFillOpacity)
{
    FParams.GradientType = gtSolid;
    FParams.Color = clRed;
    FParams.BorderColor = clBlue;
    FParams.BorderWidth = 1;
    FillGDIPShape(FParams);
    EXPECT_EQ(At(30, 20), 0xFFFF0000);
    EXPECT_EQ(At(10, 20), 0xFF0000FF);
    EXPECT_EQ(At(5, 5), OpaqueWhite);

    FParams.Opacity = 0;
    FParams.BorderColor = clBlack;
    FParams.Rect = MakeRectF(0, 0, 5, 5);
    FillGDIPShape(FParams);
    EXPECT_EQ(At(0, 2), OpaqueWhite); // the border is as transparent as the fill
}

TEST_F(RurGDIPShapeFill, KindsThatFillNothingStillOutline)
{
    for (TRurGradientType kind : {gtNone, gtRadial, gtPath, gtTexture}) {
        FGraphics.Clear(OpaqueWhite);
        FParams.GradientType = kind;
        FParams.Color = clRed;
        FParams.BorderColor = clGreen;
        FillGDIPShape(FParams);
        EXPECT_EQ(At(30, 20), OpaqueWhite) << kind;
        EXPECT_EQ(At(10, 20), 0xFF008000) << kind;
    }
    FGraphics.Clear(OpaqueWhite);
    FParams.BorderColor = clNone;
    FParams.GradientType = gtNone;
    FillGDIPShape(FParams);
    EXPECT_EQ(At(10, 20), OpaqueWhite);
}

TEST_F(RurGDIPShapeFill, GradientsSpanTheGrownRectangleAndTopLine)
{
    struct Case {
        TRurGradientType Kind;
        bool TopLineDrawn;
    } cases[] = {{gtHorizontal, true}, {gtVertical, true}, {gtForwardDiagonal, true}, {gtAngle, false}};
    for (const Case& c : cases) {
        FGraphics.Clear(OpaqueWhite);
        FParams.GradientType = c.Kind;
        FParams.Color = clRed;
        FParams.ColorTo = clBlue;
        FParams.Angle = 0;
        FParams.TopLine = true;
        FillGDIPShape(FParams);
        ARGB start = At(11, 11), end = At(48, 28); // every kind here runs from top-left to bottom-right
        EXPECT_GT(ExtractRed(start), ExtractBlue(start)) << c.Kind;
        EXPECT_GT(ExtractBlue(end), ExtractRed(end)) << c.Kind;
        EXPECT_EQ(At(9, 20), OpaqueWhite) << c.Kind; // only the shape is filled
        // At x = 45 a horizontal gradient is already mostly blue, so pure red there comes from the
        // top line, drawn in the start colour.
        EXPECT_EQ(At(45, 10) == 0xFFFF0000, c.TopLineDrawn) << c.Kind;
    }
}

TEST_F(RurGDIPShapeFill, HatchAndPath)
{
    TGPGraphicsPath circle;
    circle.AddEllipse(MakeRectF(10, 0, 40, 40));
    FParams.GradientType = gtHatch;
    FParams.HatchStyle = HatchStyleHorizontal;
    FParams.Color = clBlack;
    FParams.ColorTo = clWhite;
    FParams.Path = &circle;
    FParams.UsePath = true;
    FillGDIPShape(FParams);
    // Column 30 runs through the circle's centre and rows 5 to 34 lie inside it, so a count
    // strictly between 0 and 30 means both hatch colours appear.
    int black = 0;
    for (int y = 5; y < 35; ++y)
        black += At(30, y) == 0xFF000000;
    EXPECT_GT(black, 0);
    EXPECT_LT(black, 30);
    EXPECT_EQ(At(11, 1), OpaqueWhite); // outside the circle, inside its bounds
}
