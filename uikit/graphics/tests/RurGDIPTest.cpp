/*
 * Exercises the GDI+ wrappers through the statuses they report, the objects they hand back and the
 * pixels they leave. Most painting checks draw into a Canvas, a small white bitmap, and read exact
 * colours or count inked pixels. The fixture-based suites share one base that starts GDI+ before
 * their first test and ends it after the last, so wrappers live only between those points. Text
 * tests add a framework font that is turned into GDI+ fonts. The helper tests at the end need no
 * fixture, but they touch process-wide values such as the DPI scale and the switches.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "Forms.h"
#include "RurGDIP.h"
#include "RurPersistence.h"

using namespace RurGDIP;

namespace {

// These hold alpha in the top byte, then red, green and blue, which is the form GetPixel returns.
// Framework colours such as clRed are a different type and go through ColorToARGB before they
// compare with these.
constexpr ARGB White = 0xFFFFFFFF;
constexpr ARGB Red = 0xFFFF0000;
constexpr ARGB Blue = 0xFF0000FF;
constexpr ARGB Black = 0xFF000000;

// Encoders of the platform's codecs.
constexpr CLSID PngEncoder = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
constexpr CLSID BmpEncoder = {0x557CF400, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

// Each suite holds GDI+ started for its tests, as the program's start-up table would.
class RurGDIPTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RurGDIPInitialize(); }
    static void TearDownTestSuite() { RurGDIPFinalize(); }
};

// A white 32-bit bitmap with a graphics drawing into it, aliasing off so pixels are exact.
class Canvas {
public:
    explicit Canvas(int width = 40, int height = 40) : FBitmap(width, height), FGraphics(&FBitmap)
    {
        FGraphics.Clear(White);
        FGraphics.SetSmoothingMode(SmoothingModeNone);
    }
    TGPGraphics& Graphics() { return FGraphics; }
    TGPBitmap& Bitmap() { return FBitmap; }
    // The synchronous flush makes finished drawing visible in the bitmap before it is read. A
    // failing read, such as one outside the bitmap, fails the test and yields 0, which InkIn would
    // count as ink because it is not white.
    ARGB At(int x, int y)
    {
        FGraphics.Flush(FlushIntentionSync);
        ARGB color = 0;
        EXPECT_EQ(FBitmap.GetPixel(x, y, color), Ok);
        return color;
    }
    // Columns in row y that are not white.
    int InkIn(int y, int fromX, int toX)
    {
        // The range includes fromX and excludes toX, so 0 to 40 covers a whole row of a default
        // canvas.
        int ink = 0;
        for (int x = fromX; x < toX; ++x)
            ink += At(x, y) != White;
        return ink;
    }
    // Whether any pixel in the column range (all rows) is not white.
    bool AnyInkInColumns(int fromX, int toX)
    {
        for (int y = 0; y < int(FBitmap.GetHeight()); ++y)
            if (InkIn(y, fromX, toX) > 0)
                return true;
        return false;
    }

private:
    // Declared before the graphics that draws into it, so that it is built first and destroyed
    // last.
    TGPBitmap FBitmap;
    TGPGraphics FGraphics;
};

// The caller owns the returned reference and must Release it. TRUE ties the memory block to the
// stream, so the last release frees both.
IStream* NewMemoryStream()
{
    IStream* stream = nullptr;
    EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    return stream;
}

// Writing leaves the position behind the last byte written, so a stream has to go back to its
// start before an image is loaded from it.
void Rewind(IStream* stream)
{
    LARGE_INTEGER zero{};
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
}

} // namespace

// ---- start-up, statuses, ownership -------------------------------------------------------------

using RurGDIPStartup = RurGDIPTest;

// The suite has already started GDI+, so the pair below is a second, inner one. If the inner
// finalize shut the library down instead of only undoing its own start, creating the bitmap would
// fail.
TEST_F(RurGDIPStartup, NestedStartUpsKeepGdiplusRunning)
{
    RurGDIPInitialize();
    RurGDIPFinalize();
    TGPBitmap bitmap(4, 4);
    EXPECT_EQ(bitmap.LastStatus(), Ok);
    EXPECT_EQ(bitmap.GetWidth(), 4u);
}

// Follows the recorded status through failure, success and reading: a failure stays until
// GetLastStatus returns it, and that read sets the record back to Ok. A caller can therefore make
// several calls and ask once at the end.
TEST_F(RurGDIPStartup, LastStatusIsStickyUntilRead)
{
    TGPGraphics graphics(static_cast<TGPImage*>(nullptr));
    EXPECT_EQ(graphics.NativeGraphics(), nullptr);
    EXPECT_EQ(graphics.GetLastStatus(), Ok);
    EXPECT_EQ(graphics.Clear(White), InvalidParameter);
    EXPECT_EQ(graphics.GetSmoothingMode(), SmoothingModeInvalid);

    Canvas canvas;
    // An all-zero matrix has determinant 0 and cannot be inverted, which gives a dependable
    // failure to record.
    TGPMatrix singular(0, 0, 0, 0, 0, 0);
    EXPECT_NE(singular.Invert(), Ok);
    EXPECT_EQ(singular.Translate(1, 1), Ok); // an Ok leaves the failure recorded
    EXPECT_NE(singular.GetLastStatus(), Ok);
    EXPECT_EQ(singular.GetLastStatus(), Ok);
    // The record belongs to each object: the failures and reads on the matrix in between have not
    // disturbed the one this graphics has held since Clear.
    EXPECT_EQ(graphics.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(graphics.GetLastStatus(), Ok);

    TGPBrush abstractBrush;
    EXPECT_EQ(abstractBrush.LastStatus(), NotImplemented);
    TGPImage missing(String(u"no such picture.png"));
    EXPECT_NE(missing.LastStatus(), Ok);
    EXPECT_EQ(missing.NativeImage(), nullptr);
}

TEST_F(RurGDIPStartup, WrappersCarryTheKitsJSONMembers)
{
    // The fixture starts only GDI+, so the persistence layer is started and ended within this
    // test.
    RurPersistenceInitialize();
    TGPMatrix matrix;
    EXPECT_EQ(matrix.ToJSON(), u"{\"$type\":\"TGPMatrix\"}");
    TStringStream stream;
    matrix.SaveToJSONStream(stream);
    EXPECT_EQ(stream.DataString(), matrix.JSON());
    RurPersistenceFinalize();
}

TEST_F(RurGDIPStartup, ArgumentChecksAnswerWithoutCalling)
{
    TGPLinearGradientBrush linear(MakePointF(0, 0), MakePointF(10, 0), Red, Blue);
    ARGB colors[] = {Red, Blue};
    float positions[] = {0, 1};
    // Both arrays are valid here, so the count of 0 alone causes the refusal; the same arrays pass
    // with a count of 2.
    EXPECT_EQ(linear.SetInterpolationColors(colors, positions, 0), InvalidParameter);
    EXPECT_EQ(linear.SetInterpolationColors(colors, positions, 2), Ok);

    TGPGraphicsPath path;
    path.AddRectangle(MakeRectF(0, 0, 10, 10));
    TGPPathGradientBrush radial(&path);
    EXPECT_EQ(radial.SetInterpolationColors(nullptr, positions, 2), InvalidParameter);
    // The rectangle path has four points, so 99 colours are too many. The array holds only two, so
    // the refusal has to come before the colours are read. A single colour is accepted.
    int count = 99;
    EXPECT_EQ(radial.SetSurroundColors(colors, count), InvalidParameter); // more colours than points
    count = 1;
    EXPECT_EQ(radial.SetSurroundColors(colors, count), Ok);
    ARGB read[4]{};
    // The array has space for four colours, but the count passed with it decides: 0 is reported as
    // too small a buffer.
    int room = 0;
    EXPECT_EQ(radial.GetSurroundColors(read, room), InsufficientBuffer);

    TGPBitmap bitmap(4, 4);
    EXPECT_EQ(bitmap.SaveAdd(nullptr), InvalidParameter);
}

TEST_F(RurGDIPStartup, MissingObjectArgumentsAreRefusedNotFollowed)
{
    Canvas canvas;
    TGPGraphics& g = canvas.Graphics();
    // Typed null pointers select the overload under test; a bare nullptr would not tell SetClip
    // for a region from SetClip for a path.
    const TGPPen* noPen = nullptr;
    const TGPBrush* noBrush = nullptr;
    const TGPGraphicsPath* noPath = nullptr;
    const TGPRegion* noRegion = nullptr;
    const TGPMatrix* noMatrix = nullptr;
    TGPPen pen(Red);
    TGPMatrix matrix;
    TGPRegion region(MakeRectF(0, 0, 4, 4));
    // Each call is wrapped so that the loop can run it under a name. Constructors return no
    // status, so those entries build a temporary and ask it for its LastStatus.
    const std::pair<const char*, std::function<TStatus()>> calls[] = {
        {"DrawLine", [&] { return g.DrawLine(noPen, 0, 0, 5, 5); }},
        {"DrawPath", [&] { return g.DrawPath(noPen, noPath); }},
        {"FillRectangle", [&] { return g.FillRectangle(noBrush, 0, 0, 5, 5); }},
        {"FillPath", [&] { return g.FillPath(noBrush, noPath); }},
        {"SetTransform", [&] { return g.SetTransform(noMatrix); }},
        {"SetClip region", [&] { return g.SetClip(noRegion); }},
        {"SetClip path", [&] { return g.SetClip(noPath); }},
        {"ExcludeClip", [&] { return g.ExcludeClip(noRegion); }},
        {"Pen SetBrush", [&] { return pen.SetBrush(noBrush); }},
        {"Matrix Multiply", [&] { return matrix.Multiply(noMatrix); }},
        {"Region Exclude", [&] { return region.Exclude(noPath); }},
        {"Region Union", [&] { return region.Union(noRegion); }},
        {"Pen from brush", [&] { return TGPPen(noBrush).LastStatus(); }},
        {"Region from path", [&] { return TGPRegion(noPath).LastStatus(); }},
        {"Path gradient", [&] { return TGPPathGradientBrush(noPath).LastStatus(); }},
    };
    // The refusal is the platform's (InvalidParameter mostly); the wrapper only must not follow nil.
    for (const auto& [name, call] : calls)
        EXPECT_NE(call(), Ok) << name;
    // The graphics kept the refusal on record, and row 2 is still blank although the line and the
    // rectangle from (0, 0) would both have crossed it.
    EXPECT_EQ(g.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(canvas.InkIn(2, 0, 40), 0);
}

TEST_F(RurGDIPStartup, MatrixCloneTransformsAndOffsets)
{
    TGPMatrix matrix;
    EXPECT_TRUE(matrix.IsIdentity());
    matrix.Translate(5, 7);
    std::unique_ptr<TGPMatrix> clone = matrix.Clone();
    ASSERT_TRUE(clone);
    // Appended scaling acts after the translation, so the offsets double from 5 and 7 to 10 and
    // 14; prepended, it would leave them alone. The source matrix still reads 5, so the clone is
    // independent of it.
    clone->Scale(2, 2, MatrixOrderAppend);
    EXPECT_FLOAT_EQ(matrix.OffsetX(), 5);
    EXPECT_FLOAT_EQ(clone->OffsetX(), 10);
    EXPECT_FLOAT_EQ(clone->OffsetY(), 14);

    // A quarter turn about (10, 10) takes (20, 10) to (10, 20), in either order.
    for (MatrixOrder order : {MatrixOrderPrepend, MatrixOrderAppend}) {
        TGPMatrix rotation;
        rotation.RotateAt(90, MakePointF(10, 10), order);
        // The point lies 10 to the right of the centre. With y growing downwards a positive
        // quarter turn is clockwise, which puts it 10 below the centre. The matrix starts as the
        // identity, so prepending and appending must agree.
        TGPPointF p = MakePointF(20, 10);
        rotation.TransformPoints(&p);
        EXPECT_NEAR(p.X, 10, 1e-4) << order;
        EXPECT_NEAR(p.Y, 20, 1e-4) << order;
    }

    matrix.Reset();
    EXPECT_TRUE(matrix.IsIdentity());
    TGPMatrix singular(0, 0, 0, 0, 0, 0);
    EXPECT_FALSE(singular.IsInvertible());
}

// ---- pens and brushes, by their pixels ---------------------------------------------------------

using RurGDIPPainting = RurGDIPTest;

TEST_F(RurGDIPPainting, PenWidthCapsAndDashes)
{
    Canvas canvas;
    // A pen of width 4 is centred on the line, covering roughly rows 8 to 12. Row 16 therefore
    // stays clear, and so does column 7, left of the starting point.
    TGPPen pen(Red, 4);
    canvas.Graphics().DrawLine(&pen, 10, 10, 30, 10);
    EXPECT_EQ(canvas.At(20, 10), Red);
    EXPECT_EQ(canvas.At(20, 16), White);
    EXPECT_EQ(canvas.At(7, 10), White); // flat cap stops at the end point

    TGPPen square(Blue, 8);
    EXPECT_EQ(square.SetEndCap(LineCapSquare), Ok);
    canvas.Graphics().DrawLine(&square, 10, 30, 30, 30);
    EXPECT_EQ(canvas.At(33, 30), Blue); // the square cap reaches half the width past the end

    Canvas dashed(100, 10);
    TGPPen dash(Black, 1);
    EXPECT_EQ(dash.SetDashStyle(DashStyleDash), Ok);
    EXPECT_EQ(dash.GetDashStyle(), DashStyleDash);
    dashed.Graphics().DrawLine(&dash, 0, 5, 100, 5);
    // A solid line would ink about 100 columns. The loose limits require both dashes and gaps
    // without fixing the exact pattern or how the ends are rounded.
    int ink = dashed.InkIn(5, 0, 100);
    EXPECT_GT(ink, 40);
    EXPECT_LT(ink, 95);
}

TEST_F(RurGDIPPainting, EachBrushKindFills)
{
    // Each brush gets its own strip of this canvas: solid in columns 0 to 9, hatch in 10 to 19,
    // gradient in 20 to 39 and texture in 40 to 59. The path gradient needs a round shape and uses
    // a second canvas.
    Canvas canvas(60, 20);
    TGPSolidBrush solid(Red);
    canvas.Graphics().FillRectangle(&solid, 0, 0, 10, 20);
    EXPECT_EQ(canvas.At(5, 5), Red);

    TGPHatchBrush hatch(HatchStyleHorizontal, Black, White);
    EXPECT_EQ(hatch.GetHatchStyle(), HatchStyleHorizontal);
    canvas.Graphics().FillRectangle(&hatch, 10, 0, 10, 20);
    int blackRows = 0;
    for (int y = 0; y < 20; ++y)
        blackRows += canvas.At(15, y) == Black;
    EXPECT_GT(blackRows, 0);
    EXPECT_LT(blackRows, 20);

    TGPLinearGradientBrush gradient(MakeRectF(20, 0, 20, 20), Red, Blue, LinearGradientModeHorizontal);
    canvas.Graphics().FillRectangle(&gradient, 20, 0, 20, 20);
    // Sampled just inside the two ends, where blending has already begun, so the checks compare
    // the stronger channel instead of an exact colour.
    ARGB left = canvas.At(21, 10), right = canvas.At(38, 10);
    EXPECT_GT(ExtractRed(left), ExtractBlue(left));
    EXPECT_GT(ExtractBlue(right), ExtractRed(right));

    // One red and one blue pixel, repeated, make neighbouring columns differ wherever the tiling
    // begins, so the check below need not know its origin.
    TGPBitmap tile(2, 1);
    tile.SetPixel(0, 0, Red);
    tile.SetPixel(1, 0, Blue);
    TGPTextureBrush texture(&tile, WrapModeTile);
    EXPECT_EQ(texture.GetWrapMode(), WrapModeTile);
    std::unique_ptr<TGPImage> image = texture.GetImage();
    EXPECT_EQ(image->GetWidth(), 2u);
    canvas.Graphics().FillRectangle(&texture, 40, 0, 20, 20);
    EXPECT_NE(canvas.At(44, 5), canvas.At(45, 5));

    Canvas round;
    TGPGraphicsPath path;
    path.AddEllipse(0.0f, 0.0f, 40.0f, 40.0f);
    TGPPathGradientBrush radial(&path);
    EXPECT_EQ(radial.SetCenterColor(Red), Ok);
    ARGB center = 0;
    EXPECT_EQ(radial.GetCenterColor(center), Ok);
    EXPECT_EQ(center, Red);
    EXPECT_GT(radial.GetPointCount(), 0);
    ARGB surround = Blue;
    int count = 1;
    EXPECT_EQ(radial.SetSurroundColors(&surround, count), Ok);
    round.Graphics().FillPath(&radial, &path);
    // Row 1 at column 20 is just inside the circle and takes the surrounding colour. The corner at
    // (1, 1) lies outside the path and must stay white.
    ARGB middle = round.At(20, 20), edge = round.At(20, 1);
    EXPECT_GT(ExtractRed(middle), ExtractBlue(middle));
    EXPECT_GT(ExtractBlue(edge), ExtractRed(edge));
    EXPECT_EQ(round.At(1, 1), White);
}

TEST_F(RurGDIPPainting, PenBrushComesBackOfItsKind)
{
    TGPPen solid(Red, 2);
    EXPECT_EQ(solid.GetPenType(), PenTypeSolidColor);
    // GetBrush hands over a new wrapper that the caller owns, of the class matching the pen's
    // kind. Filling with it below shows that it holds a working brush and not just the right type.
    std::unique_ptr<TGPBrush> brush = solid.GetBrush();
    ASSERT_TRUE(dynamic_cast<TGPSolidBrush*>(brush.get()));
    Canvas canvas;
    canvas.Graphics().FillRectangle(brush.get(), 0, 0, 5, 5);
    EXPECT_EQ(canvas.At(2, 2), Red);

    TGPHatchBrush hatch(HatchStyleVertical, Blue, White);
    TGPPen hatched(&hatch, 3);
    std::unique_ptr<TGPBrush> hatchBack = hatched.GetBrush();
    auto asHatch = dynamic_cast<TGPHatchBrush*>(hatchBack.get());
    ASSERT_TRUE(asHatch);
    ARGB fore = 0;
    EXPECT_EQ(asHatch->GetForegroundColor(fore), Ok);
    EXPECT_EQ(fore, Blue);

    // A path gradient comes back as a plain brush that says so, holding the pen's brush.
    TGPGraphicsPath path;
    path.AddEllipse(0.0f, 0.0f, 10.0f, 10.0f);
    TGPPathGradientBrush radial(&path);
    TGPPen radialPen(&radial, 3);
    std::unique_ptr<TGPBrush> plain = radialPen.GetBrush();
    ASSERT_TRUE(plain);
    EXPECT_NE(plain->NativeBrush(), nullptr);
    EXPECT_EQ(plain->LastStatus(), NotImplemented);
    // The NotImplemented belongs to the returned brush alone; asking for it leaves no failure on
    // the pen.
    EXPECT_EQ(radialPen.LastStatus(), Ok);
}

TEST_F(RurGDIPPainting, PathsRegionsAndClipping)
{
    TGPGraphicsPath circle;
    circle.AddEllipse(MakeRectF(10, 10, 20, 20));
    TGPRectF bounds{};
    EXPECT_EQ(circle.GetBounds(bounds), Ok);
    EXPECT_NEAR(bounds.X, 10, 0.5);
    EXPECT_NEAR(bounds.Width, 20, 0.5);

    Canvas canvas;
    TGPSolidBrush red(Red);
    canvas.Graphics().FillPath(&red, &circle);
    EXPECT_EQ(canvas.At(20, 20), Red);
    // This pixel is inside the circle's bounds but outside the circle: 9 across and 9 down from
    // the centre is about 12.7 away, against a radius of 10.
    EXPECT_EQ(canvas.At(11, 11), White);

    // Everything but the circle.
    Canvas clipped;
    TGPRegion region(MakeRectF(0, 0, 40, 40));
    EXPECT_EQ(region.Exclude(&circle), Ok);
    EXPECT_EQ(clipped.Graphics().SetClip(&region), Ok);
    clipped.Graphics().FillRectangle(&red, 0, 0, 40, 40);
    EXPECT_EQ(clipped.At(20, 20), White);
    EXPECT_EQ(clipped.At(2, 2), Red);
    // The same fill as before now reaches the centre, which shows that the clip had kept it white
    // and not the brush or the rectangle.
    clipped.Graphics().ResetClip();
    clipped.Graphics().FillRectangle(&red, 0, 0, 40, 40);
    EXPECT_EQ(clipped.At(20, 20), Red);

    // A translated world moves the drawing.
    Canvas moved;
    // The last two elements are the offsets, so the square drawn at columns 0 to 4 lands at 20 to
    // 24, and its untransformed place stays white.
    TGPMatrix shift(1, 0, 0, 1, 20, 0);
    moved.Graphics().SetTransform(&shift);
    moved.Graphics().FillRectangle(&red, 0, 0, 5, 5);
    EXPECT_EQ(moved.At(22, 2), Red);
    EXPECT_EQ(moved.At(2, 2), White);
}

// ---- images --------------------------------------------------------------------------------------

using RurGDIPImages = RurGDIPTest;

TEST_F(RurGDIPImages, FormatsAndPixelLayout)
{
    TGPBitmap bitmap(3, 2);
    EXPECT_EQ(bitmap.GetPixelFormat(), PixelFormat32bppARGB);
    EXPECT_EQ(bitmap.GetPixelDepth(), 32);
    EXPECT_TRUE(bitmap.HasAlphaChannel());
    EXPECT_FALSE(bitmap.HasPalette());
    EXPECT_EQ(bitmap.GetFormat(), ifMemoryBMP);

    struct Case {
        CLSID Encoder;
        TGPImageFormat Format;
    } cases[] = {{PngEncoder, ifPNG}, {BmpEncoder, ifBMP}};
    // Each format goes through a stream that carries no file name, so the image's format has to be
    // recognised from the saved bytes.
    for (const Case& c : cases) {
        IStream* stream = NewMemoryStream();
        ASSERT_EQ(bitmap.Save(stream, c.Encoder), Ok);
        Rewind(stream);
        TGPImage loaded(stream);
        EXPECT_EQ(loaded.GetFormat(), c.Format);
        EXPECT_EQ(loaded.GetWidth(), 3u);
        stream->Release();
    }
}

TEST_F(RurGDIPImages, ColorKeyLeavesThePictureOut)
{
    TGPBitmap picture(10, 10);
    {
        // The block ends the graphics before the bitmap serves as the source of a drawing.
        TGPGraphics paint(&picture);
        paint.Clear(Red);
    }
    TGPImageAttributes attributes;
    // The two arguments are the lower and upper ends of the keyed range; giving red twice keys out
    // exactly that colour. Drawing uses the clone, so white at (5, 5) also shows that the key was
    // copied. The second draw, without attributes, is the counter-check.
    EXPECT_EQ(attributes.SetColorKey(Red, Red), Ok);
    std::unique_ptr<TGPImageAttributes> copy = attributes.Clone();
    ASSERT_NE(copy->NativeImageAttr(), nullptr);
    EXPECT_EQ(copy->GetLastStatus(), Ok);

    Canvas canvas;
    canvas.Graphics().DrawImage(&picture, MakeRectF(0, 0, 10, 10), 0, 0, 10, 10, UnitPixel, copy.get());
    EXPECT_EQ(canvas.At(5, 5), White);
    canvas.Graphics().DrawImage(&picture, MakeRectF(20, 20, 10, 10), 0, 0, 10, 10, UnitPixel);
    EXPECT_EQ(canvas.At(25, 25), Red);
    canvas.Graphics().DrawImageRect(&picture, MakeRectF(0.4f, 20.4f, 9.6f, 9.6f));
    EXPECT_EQ(canvas.At(0, 25), Red); // rounded to (0, 20, 10, 10)
}

// ---- text ----------------------------------------------------------------------------------------

class RurGDIPText : public RurGDIPTest {
protected:
    // Runs afresh for each test, so a change of name, size, style or colour does not carry over
    // into the next one.
    RurGDIPText()
    {
        FFont.SetName(u"Arial");
        FFont.SetSize(12);
    }
    TFont FFont;
};

TEST_F(RurGDIPText, LengthLimitsMeasuringAndDrawing)
{
    Canvas canvas(200, 40);
    TGPGraphics& g = canvas.Graphics();
    TGPFont* font = g.MakeFontEx(&FFont);
    TGPRectF layout = MakeRectF(0, 0, 1000, 100), whole{}, first{}, beyond{};
    // A length of -1 measures the whole text, 1 only the first letter, and 100 must be cut to the
    // four letters there are. One M of four stays below half the width even with the padding that
    // GDI+ adds.
    g.MeasureString(u"MMMM", -1, font, layout, whole);
    g.MeasureString(u"MMMM", 1, font, layout, first);
    g.MeasureString(u"MMMM", 100, font, layout, beyond);
    EXPECT_LT(first.Width, whole.Width / 2);
    EXPECT_FLOAT_EQ(beyond.Width, whole.Width);

    TGPSolidBrush black(Black);
    g.DrawString(u"MMMM", 1, font, MakePointF(0, 0), &black);
    // Two columns of margin allow for rounding and for edges of the letter that reach past its
    // measured width.
    int firstEnd = int(first.Width) + 2;
    EXPECT_TRUE(canvas.AnyInkInColumns(0, firstEnd));
    EXPECT_FALSE(canvas.AnyInkInColumns(firstEnd, 200));

    // A path's outline stops at the text's end too, though the buffer holds more "M"s after it.
    String shortened(16, u'M');
    shortened.resize(4);
    TGPGraphicsPath exact, past;
    TGPFontFamily* family = TGPFontFamily::GenericSansSerif();
    TGPStringFormat format;
    ASSERT_EQ(exact.AddString(u"MMMM", -1, family, FontStyleRegular, 12, MakePointF(0, 0), &format), Ok);
    ASSERT_EQ(past.AddString(shortened, 16, family, FontStyleRegular, 12, MakePointF(0, 0), &format), Ok);
    EXPECT_EQ(past.GetPointCount(), exact.GetPointCount());
}

TEST_F(RurGDIPText, FontsFromFrameworkFonts)
{
    // The cache compares the name GDI+ reports, which is the substitute's where the system
    // substitutes fonts (Wine's prefix does): name the font as GDI+ does.
    String arialAsInstalled;
    TGPFontFamily(u"Arial").GetFamilyName(arialAsInstalled);
    ASSERT_FALSE(arialAsInstalled.empty());
    FFont.SetName(arialAsInstalled);

    Canvas canvas;
    TGPGraphics& g = canvas.Graphics();
    TGPFont* cached = g.MakeFontEx(&FFont);
    EXPECT_EQ(cached->LastStatus(), Ok);
    EXPECT_FLOAT_EQ(cached->GetSize(), 12);
    // An unchanged font yields the very same object, held by the cache and not by the caller.
    // Changing the style or the size has to produce a font that matches, not the cached one.
    EXPECT_EQ(g.MakeFontEx(&FFont), cached);
    FFont.SetStyle(TFontStyles{fsBold});
    TGPFont* bold = g.MakeFontEx(&FFont);
    EXPECT_EQ(bold->GetStyle(), FontStyleBold);
    FFont.SetSize(14);
    EXPECT_FLOAT_EQ(g.MakeFontEx(&FFont)->GetSize(), 14);

    TFont unknown;
    unknown.SetName(u"No Such Family Anywhere");
    // Unlike MakeFontEx, this hands over a font that the caller owns. An unknown family must end
    // up as Arial, or as whatever the system substitutes for it.
    std::unique_ptr<TGPFont> fallback = g.MakeFont(&unknown, 10);
    TGPFontFamily family;
    String name;
    EXPECT_EQ(fallback->GetFamily(&family), Ok);
    EXPECT_EQ(family.GetFamilyName(name), Ok);
    EXPECT_EQ(name, arialAsInstalled);

    EXPECT_EQ(g.TextHeight(u"", &FFont), 0);
    EXPECT_GT(g.TextHeight(u"gh", &FFont), 5);
    EXPECT_GT(g.TextWidth(u"MMMM", &FFont), g.TextWidth(u"M", &FFont));
}

TEST_F(RurGDIPText, FamilyNameAfterAFailureIsEmpty)
{
    TGPFontFamily missing(u"No Such Family Anywhere");
    EXPECT_EQ(missing.LastStatus(), FontFamilyNotFound);
    // A value set beforehand shows that a failed lookup clears the string instead of leaving old
    // text in it.
    String name = u"stale";
    EXPECT_NE(missing.GetFamilyName(name), Ok);
    EXPECT_EQ(name, u"");

    // Both calls return one shared object, which is why the tests hold it by plain pointer and do
    // not delete it.
    TGPFontFamily* sans = TGPFontFamily::GenericSansSerif();
    EXPECT_EQ(TGPFontFamily::GenericSansSerif(), sans);
    EXPECT_EQ(sans->GetFamilyName(name), Ok);
    EXPECT_FALSE(name.empty());
}

TEST_F(RurGDIPText, DrawTextMeasuresOrDraws)
{
    Canvas canvas(200, 40);
    TGPGraphics& g = canvas.Graphics();
    // Wine measures no line that does not fit the layout height, so the rectangles are tall.
    TRect rect = Rect(10, 5, 20, 45);
    // With DT_CALCRECT the rectangle is an output: it starts 10 wide and comes back with the size
    // of the text, while the canvas stays blank. The returned height is that of the new rectangle.
    int height = g.DrawText(u"Hello", 5, rect, &FFont, DT_CALCRECT, clNone);
    EXPECT_FALSE(canvas.AnyInkInColumns(0, 200));
    EXPECT_EQ(height, rect.Height());
    EXPECT_GT(rect.Width(), 20);
    EXPECT_GT(height, 10);

    // A trailing blank is measured as an "i".
    TRect spaced = Rect(10, 5, 20, 45), dotted = spaced;
    g.DrawText(u"ab ", 3, spaced, &FFont, DT_CALCRECT, clNone);
    g.DrawText(u"abi", 3, dotted, &FFont, DT_CALCRECT, clNone);
    EXPECT_EQ(spaced, dotted);

    // The background starts one unit right of the left edge; text is drawn in the font colour.
    FFont.SetColor(clBlue);
    TRect painted = Rect(10, 5, 20, 45);
    g.DrawText(u"Hello", 5, painted, &FFont, 0, clRed);
    EXPECT_EQ(canvas.At(10, 20), White);
    EXPECT_EQ(canvas.At(11, 6), Red);
    // Smoothed letters blend blue into the red background, so the search accepts a pixel that is
    // clearly more blue than red. Both loops stop at the first hit.
    bool blueInk = false;
    for (int x = 11; x < painted.Right && !blueInk; ++x)
        for (int y = painted.Top; y < painted.Bottom && !blueInk; ++y)
            blueInk = ExtractBlue(canvas.At(x, y)) > 128 && ExtractRed(canvas.At(x, y)) < 128;
    EXPECT_TRUE(blueInk);
}

// GDI+ measures a run wider than the platform draws it by a padding that grows with the em in
// device pixels: what DrawText takes off is as much more on a screen above 96 DPI.
TEST_F(RurGDIPText, DrawTextMeasuresRunsAsWideAsThePlatformDrawsThem)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    for (int size : {8, 9, 10, 12, 16, 20}) {
        FFont.SetSize(size);
        // The previous font goes back into the device context before the next size is set and
        // before the context is deleted, so the framework's font handle is never left selected.
        HGDIOBJ old = SelectObject(dc, FFont.Handle());
        SIZE drawn{};
        GetTextExtentPoint32W(dc, L"Hello world", 11, &drawn);
        SelectObject(dc, old);
        Canvas canvas(400, 80);
        TRect measured = Rect(0, 0, 10, 80);
        canvas.Graphics().DrawText(u"Hello world", -1, measured, &FFont, DT_CALCRECT, clNone);
        EXPECT_NEAR(measured.Width(), drawn.cx, 2) << size << " pt at " << FFont.PixelsPerInch() << " DPI";
    }
    DeleteDC(dc);
}

// ---- helpers -------------------------------------------------------------------------------------

TEST(RurGDIPHelpers, DPIScaleOfFormsAndScreen)
{
    // Read before the first CalcDPIScale below, because the later check shows GetDPIScale
    // answering with the scale calculated last. Moving this check down would make it depend on the
    // screen.
    EXPECT_FLOAT_EQ(GetDPIScale(), 1.0f);
    // An unscaled form keeps the design resolution whatever its monitor says.
    TForm form(nullptr);
    form.SetScaled(false);
    TControl* control = &form;
    EXPECT_FLOAT_EQ(CalcDPIScale(control), 1.0f);
    // Without a form the screen decides: the scale grows with its resolution.
    HDC screen = GetDC(nullptr);
    int resolution = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    float scale = CalcDPIScale(nullptr);
    EXPECT_FLOAT_EQ(GetDPIScale(), scale);
    if (resolution == 96) {
        EXPECT_FLOAT_EQ(scale, 1.0f);
    } else {
        // The wide tolerance allows for a scale that is not exactly proportional: at 144 DPI the
        // ratio is 1.5, and anything from 1.2 to 1.8 passes.
        EXPECT_NEAR(scale, resolution / 96.0, 0.3);
    }
}

TEST(RurGDIPHelpers, ColoursAndSwitches)
{
    EXPECT_EQ(ColorToARGB(clRed), 0xFFFF0000u);
    // clBtnFace names a system colour and not a fixed value, so the expected result is resolved
    // through ColorToRGB at run time. The next check masks off alpha and compares only the colour
    // channels.
    EXPECT_EQ(ColorToARGB(clBtnFace), MakeColor(255, ColorToRGB(clBtnFace)));
    EXPECT_EQ(ColorToARGB(clBtnFace) & 0xFFFFFF, ColorToARGB(ColorToRGB(clBtnFace)) & 0xFFFFFF);
    EXPECT_EQ(MakeColor(128, 0x00FF00), 0x8000FF00u);
    EXPECT_EQ(MakeOpaqueColor(1, 2, 3), 0xFF010203u);
    EXPECT_EQ(ExtractRed(0x80FF4020), 0xFF);
    EXPECT_EQ(ExtractGreen(0x80FF4020), 0x40);
    EXPECT_EQ(ExtractBlue(0x80FF4020), 0x20);
    EXPECT_TRUE(IsVistaOrLater());

    // The switches are process-wide, so each is expected to be off at first and is turned off
    // again after the check; otherwise later tests would run with it on.
    struct Switch {
        void (*Set)(bool);
        bool (*Get)();
    } switches[] = {{SetScenicRibbon, GetScenicRibbon}, {SetIsWin8, GetIsWin8}, {SetGlassEnabled, GetGlassEnabled}};
    for (const Switch& s : switches) {
        EXPECT_FALSE(s.Get());
        s.Set(true);
        EXPECT_TRUE(s.Get());
        s.Set(false);
    }
}
