// Status rules, ownership, clones and the wrappers' own checks.
#include <gtest/gtest.h>

#include <memory>

#include "RurGDIPlusTestCanvas.h"

using namespace RurGDIPlusTest;

namespace {

// Blocks in use in all of the process's heaps, GDI+'s objects among them.
long BlocksInUse()
{
    HANDLE heaps[64];
    DWORD count = GetProcessHeaps(64, heaps);
    long blocks = 0;
    // The second limit keeps the index inside the array when the process has more than 64 heaps.
    for (DWORD i = 0; i < count && i < 64; ++i) {
        // Other threads must not allocate or free in the heap while it is walked.
        HeapLock(heaps[i]);
        // A zeroed entry tells HeapWalk to start at the heap's first block; each call then moves
        // on from the entry it filled last.
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heaps[i], &entry))
            blocks += (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0;
        HeapUnlock(heaps[i]);
    }
    return blocks;
}

} // namespace

TEST(RurGDIPlusStatus, AFailureStaysUntilReadAndReadingResetsIt)
{
    TTestCanvas canvas;
    TGPPointF twoPoints[2] = {{0, 0}, {10, 10}};
    // An image is placed by three corner points, so two are refused.
    EXPECT_EQ(canvas.Graphics->DrawImage(canvas.Bitmap.get(), twoPoints, 2), InvalidParameter);
    TGPSolidBrush brush(Red);
    // The later success returns Ok itself but must not overwrite the failure kept from before. The
    // first read below returns that failure and clears it, and the second finds Ok.
    EXPECT_EQ(canvas.Graphics->FillRectangle(&brush, 0, 0, 4, 4), Ok);
    EXPECT_EQ(canvas.Graphics->GetLastStatus(), InvalidParameter);
    EXPECT_EQ(canvas.Graphics->GetLastStatus(), Ok);
}

TEST(RurGDIPlusStatus, GraphicsWithoutImageAnswersForANullObject)
{
    // The cast picks the image constructor. Building from null records no failure, so it only
    // shows once a method is called.
    TGPGraphics graphics(static_cast<TGPImage*>(nullptr));
    EXPECT_EQ(graphics.GetLastStatus(), Ok);
    TGPSolidBrush brush(Red);
    EXPECT_NE(graphics.FillRectangle(&brush, 0, 0, 4, 4), Ok);
    // The two overloads answer a failed query in opposite ways, so a caller that must know has to
    // read the status as well.
    EXPECT_TRUE(graphics.IsVisible(0.0f, 0.0f, 4.0f, 4.0f)) << "a failed rectangle query answers visible";
    EXPECT_FALSE(graphics.IsVisible(0.0f, 0.0f)) << "a failed point query answers hidden";
    // -1 marks a failed read.
    EXPECT_EQ(graphics.GetSmoothingMode(), -1);

    TGPFont font(u"Arial", 10);
    // Arbitrary values that show a failed measurement leaves the caller's size alone.
    TGPSizeF size{7, 9};
    EXPECT_NE(graphics.MeasureString(u"text", -1, &font, TGPSizeF{100, 100}, nullptr, size), Ok);
    EXPECT_EQ(size.Width, 7);
    EXPECT_EQ(size.Height, 9);
}

TEST(RurGDIPlusStatus, MeasureCharacterRangesRefusesMissingRegionsWithoutRecording)
{
    TTestCanvas canvas;
    TGPFont font(u"Arial", 10);
    std::vector<TGPRegion*> none;
    EXPECT_EQ(canvas.Graphics->MeasureCharacterRanges(u"abc", -1, &font, MakeRectF(0, 0, 50, 50), nullptr, 0, none),
              InvalidParameter);
    TGPRegion region;
    std::vector<TGPRegion*> one{&region};
    // The count says 2 but the vector holds 1. It has to be checked against the vector first, or
    // the second pointer would be read past its end.
    EXPECT_EQ(canvas.Graphics->MeasureCharacterRanges(u"abc", -1, &font, MakeRectF(0, 0, 50, 50), nullptr, 2, one),
              InvalidParameter)
        << "more regions claimed than given";
    // Both refusals are only returned. Compare GetBlend on a gradient brush, whose refusal is also
    // kept for GetLastStatus.
    EXPECT_EQ(canvas.Graphics->GetLastStatus(), Ok);
}

TEST(RurGDIPlusStatus, FontKeepsItsStatusWhenRead)
{
    TGPFont font(static_cast<TGPFontFamily*>(nullptr), 10);
    ASSERT_NE(font.GetLastStatus(), Ok);
    // Unlike the graphics, a font does not reset its status on reading, so two reads agree and
    // IsAvailable can still rely on it afterwards.
    EXPECT_EQ(font.GetLastStatus(), font.GetLastStatus());
    EXPECT_FALSE(font.IsAvailable());
}

TEST(RurGDIPlusBrushes, CloneIsAPlainIndependentBrush)
{
    auto solid = std::make_unique<TGPSolidBrush>(Red);
    std::unique_ptr<TGPBrush> copy(solid->Clone());
    ASSERT_NE(copy, nullptr);
    // The copy is wrapped in the base class whatever was cloned, so code must ask GetType for its
    // kind; a dynamic_cast to the solid brush gives null.
    EXPECT_EQ(dynamic_cast<TGPSolidBrush*>(copy.get()), nullptr);
    EXPECT_EQ(copy->GetType(), BrushTypeSolidColor);
    // The original goes first, so the fill below works only if the copy has a platform brush of
    // its own.
    solid.reset();
    TTestCanvas canvas;
    EXPECT_EQ(canvas.Graphics->FillRectangle(copy.get(), 0, 0, 8, 8), Ok);
    EXPECT_EQ(canvas.Pixel(4, 4), Red);
}

TEST(RurGDIPlusBrushes, OwnChecksAnswerWithoutCallingThePlatform)
{
    TGPLinearGradientBrush linear(MakeRectF(0, 0, 10, 10), Red, Blue, LinearGradientModeHorizontal);
    float factors[1];
    float positions[1];
    // A count of 0 is refused although both arrays are valid, and this refusal is recorded.
    EXPECT_EQ(linear.GetBlend(factors, positions, 0), InvalidParameter);
    EXPECT_EQ(linear.GetLastStatus(), InvalidParameter);

    TGPPointF triangle[3] = {{0, 0}, {10, 0}, {0, 10}};
    TGPPathGradientBrush gradient(triangle, 3);
    ARGB surround[3] = {Red, Blue, Red};
    int32_t count = 3;
    ASSERT_EQ(gradient.SetSurroundColors(surround, count), Ok);
    ARGB read[3] = {};
    int32_t small = 1;
    // Three colours are set but there is room for one. Nothing may be written past the room given,
    // and the caller's count stays at 1 rather than becoming the number needed.
    EXPECT_EQ(gradient.GetSurroundColors(read, small), InsufficientBuffer);
    EXPECT_EQ(small, 1);
    int32_t tooMany = 4;
    // The path has three points and the array three colours, so a count of 4 has to be refused
    // before the array is read.
    EXPECT_EQ(gradient.SetSurroundColors(surround, tooMany), InvalidParameter);
}

TEST(RurGDIPlusPens, GetColorAndGetBrushFollowThePenType)
{
    TGPHatchBrush hatch(HatchStyleHorizontal, Red, Blue);
    TGPPen hatchPen(&hatch, 2);
    ARGB color = 0x12345678;
    // A hatch pen has no single colour to give. The caller's variable keeps its old value.
    EXPECT_EQ(hatchPen.GetColor(color), WrongState);
    EXPECT_EQ(color, 0x12345678u);
    EXPECT_EQ(hatchPen.GetLastStatus(), Ok) << "WrongState is not recorded";
    std::unique_ptr<TGPBrush> hatchCopy(hatchPen.GetBrush());
    // GetBrush picks the wrapper class by the pen's type, so here the cast to the hatch brush
    // succeeds, unlike with a cloned brush. The caller owns the result.
    ASSERT_NE(dynamic_cast<TGPHatchBrush*>(hatchCopy.get()), nullptr);
    EXPECT_EQ(hatchCopy->GetType(), BrushTypeHatchFill);

    TGPPointF triangle[3] = {{0, 0}, {10, 0}, {0, 10}};
    TGPPathGradientBrush gradient(triangle, 3);
    TGPPen gradientPen(&gradient, 2);
    std::unique_ptr<TGPBrush> gradientCopy(gradientPen.GetBrush());
    ASSERT_NE(gradientCopy, nullptr);
    // For a path gradient pen the result is not null but a wrapper with NotImplemented as its
    // status, so a null check alone does not tell a caller that it failed.
    EXPECT_EQ(gradientCopy->GetLastStatus(), NotImplemented);
    EXPECT_EQ(gradientCopy->GetType(), BrushTypePathGradient) << "it still holds the platform's brush";

    TGPPen solidPen(Red, 1);
    EXPECT_EQ(solidPen.GetColor(color), Ok);
    EXPECT_EQ(color, Red);
    std::unique_ptr<TGPPen> penCopy(solidPen.Clone());
    EXPECT_EQ(penCopy->GetLastStatus(), Ok);
    EXPECT_FLOAT_EQ(penCopy->GetWidth(), 1.0f);
}

TEST(RurGDIPlusGeometry, MatrixElementsRotationAndClone)
{
    // The elements come as the four of the linear part and then the two offsets, so 5 and 7 are
    // the offsets.
    TGPMatrix offsets(1, 0, 0, 1, 5, 7);
    EXPECT_FLOAT_EQ(offsets.OffsetX(), 5);
    EXPECT_FLOAT_EQ(offsets.OffsetY(), 7);

    // Starting from the identity, both orders must give the same rotation about the centre.
    for (MatrixOrder order : {MatrixOrderPrepend, MatrixOrderAppend}) {
        TGPMatrix rotation;
        rotation.RotateAt(90, MakePointF(10, 10), order);
        // The first point is the centre and stays. The second lies 10 to the right, and with y
        // growing downwards a turn of 90 degrees takes it to 10 below, at (10, 20). The tolerance
        // allows for a cosine of 90 degrees that is not exactly 0 in floating point.
        TGPPointF points[2] = {{10, 10}, {20, 10}};
        ASSERT_EQ(rotation.TransformPoints(points, 2), Ok);
        EXPECT_NEAR(points[0].X, 10, 1e-4) << order;
        EXPECT_NEAR(points[0].Y, 10, 1e-4) << order;
        EXPECT_NEAR(points[1].X, 10, 1e-4) << order;
        EXPECT_NEAR(points[1].Y, 20, 1e-4) << order;
    }

    TGPMatrix singular(0, 0, 0, 0, 0, 0);
    EXPECT_FALSE(singular.IsInvertible());
    // All elements are 0, so there is no inverse. The failure is kept in the wrapper, and nothing
    // reads it before Clone.
    EXPECT_NE(singular.Invert(), Ok);
    EXPECT_EQ(singular.Clone(), nullptr) << "the kept failure makes Clone give nothing";
    std::unique_ptr<TGPMatrix> copy(offsets.Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsEqual(&offsets));
}

// A clone refused for a failure kept from earlier leaves no platform copy behind.
TEST(RurGDIPlusGeometry, ACloneRefusedForAnEarlierFailureFreesItsCopy)
{
    // Both objects get a failure on record here. Reading their status between this and the clones
    // would reset it, and the clones would no longer be refused.
    TGPMatrix singular(0, 0, 0, 0, 0, 0);
    ASSERT_NE(singular.Invert(), Ok);
    TGPGraphicsPath stroke;
    stroke.AddLine(0, 0, 0, 1);
    TGPCustomLineCap cap(nullptr, &stroke);
    ASSERT_EQ(cap.GetLastStatus(), Ok);
    ASSERT_NE(cap.SetBaseCap(0x7F), Ok);

    // One block leaked per refused clone of just one of the objects would add 500 in a round. The
    // limit of 125 is far below that and still leaves room for allocations that have nothing to do
    // with the clones.
    constexpr long Clones = 500;
    auto cloneAll = [&] {
        for (long i = 0; i < Clones; ++i) {
            EXPECT_EQ(singular.Clone(), nullptr);
            EXPECT_EQ(cap.Clone(), nullptr);
        }
    };
    // A checked heap holds some freed blocks back for a while: count once it holds all it will.
    cloneAll();
    cloneAll();
    // Only the third round is measured, between two counts taken the same way.
    long before = BlocksInUse();
    cloneAll();
    EXPECT_LT(BlocksInUse() - before, Clones / 4);
}

TEST(RurGDIPlusGeometry, PathDataCountIsThePathsPointCount)
{
    TGPGraphicsPath path;
    TGPPointF five[5] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}};
    ASSERT_EQ(path.AddLines(five, 5), Ok);

    TPathData larger;
    TGPGraphicsPath eight;
    TGPPointF points8[8] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}};
    eight.AddLines(points8, 8);
    ASSERT_EQ(eight.GetPathData(larger), Ok);
    ASSERT_EQ(larger.Count, 8);
    // The holder has room for 8 points, so reading 5 into it must keep the same array and only
    // lower Count. The unchanged pointer shows that nothing was allocated again.
    TGPPointF* reused = larger.Points;
    ASSERT_EQ(path.GetPathData(larger), Ok);
    EXPECT_EQ(larger.Count, 5) << "a reused holder says how many points it now holds";
    EXPECT_EQ(larger.Points, reused);
    EXPECT_FLOAT_EQ(larger.Points[4].X, 5);

    TPathData smaller;
    TGPGraphicsPath three;
    // The opposite case: a holder with room for 3 has to grow to take 5. Index 2 is the point (10,
    // 10).
    three.AddLines(five, 3);
    three.GetPathData(smaller);
    ASSERT_EQ(smaller.Count, 3);
    ASSERT_EQ(path.GetPathData(smaller), Ok);
    EXPECT_EQ(smaller.Count, 5);
    EXPECT_FLOAT_EQ(smaller.Points[2].Y, 10);

    TGPGraphicsPath empty;
    // An empty path is no error. It empties the holder, so old points cannot be taken for the new
    // path's.
    EXPECT_EQ(empty.GetPathData(smaller), Ok);
    EXPECT_EQ(smaller.Count, 0);
    EXPECT_EQ(smaller.Points, nullptr);
    EXPECT_EQ(smaller.Types, nullptr);
}

TEST(RurGDIPlusGeometry, PathQueries)
{
    TGPGraphicsPath path(FillModeWinding);
    EXPECT_EQ(path.GetFillMode(), FillModeWinding);
    path.AddRectangle(MakeRectF(10, 10, 20, 20));
    // A null matrix counts as no transformation: the call succeeds and the bounds below are
    // unchanged.
    EXPECT_EQ(path.Transform(nullptr), Ok);
    TGPRectF bounds{};
    ASSERT_EQ(path.GetBounds(bounds), Ok);
    EXPECT_FLOAT_EQ(bounds.X, 10);
    EXPECT_FLOAT_EQ(bounds.Width, 20);
    EXPECT_TRUE(path.IsVisible(15.0f, 15.0f));
    EXPECT_FALSE(path.IsVisible(5.0f, 5.0f));
    std::unique_ptr<TGPGraphicsPath> copy(path.Clone());
    // A rectangle is stored as four points; the closing edge is a flag on the last one, not a
    // fifth point.
    EXPECT_EQ(copy->GetPointCount(), 4);
}

TEST(RurGDIPlusText, FamilyNamesAndFallback)
{
    // A family does not fall back to another font when its name is unknown, whereas the font made
    // further down does.
    TGPFontFamily unknown(u"No Such Family Anywhere");
    EXPECT_FALSE(unknown.IsAvailable());
    String name = u"stale";
    EXPECT_NE(unknown.GetFamilyName(name), Ok);
    EXPECT_EQ(name, u"") << "a failed read gives an empty name";

    TGPFontFamily* generic = TGPFontFamily::GenericSansSerif();
    EXPECT_EQ(TGPFontFamily::GenericSansSerif(), generic);
    String genericName;
    ASSERT_EQ(generic->GetFamilyName(genericName), Ok);
    EXPECT_FALSE(genericName.empty());
    // The platform writes the name into a fixed-size buffer, so the string has to end at the
    // terminator and not take in what follows it.
    EXPECT_EQ(genericName.find(u'\0'), String::npos);

    TGPFont fallback(u"No Such Family Anywhere", 12);
    EXPECT_EQ(fallback.GetLastStatus(), Ok);
    EXPECT_TRUE(fallback.IsAvailable());
    // Starts as an empty holder that GetFamily fills with the font's family.
    TGPFontFamily family;
    ASSERT_EQ(fallback.GetFamily(&family), Ok);
    String fallbackName;
    family.GetFamilyName(fallbackName);
    EXPECT_EQ(fallbackName, genericName);
}

TEST(RurGDIPlusText, GenericObjectsAreCachedAndFreedByTheUnit)
{
    TGPStringFormat* format = TGPStringFormat::GenericDefault();
    EXPECT_EQ(TGPStringFormat::GenericDefault(), format);
    EXPECT_EQ(format->GetLastStatus(), Ok);
    EXPECT_NE(TGPStringFormat::GenericTypographic(), format);
    // The second call finds nothing left to free. After the first, the pointer in format is dead
    // and must not be used; the next request makes a new object.
    FreeGenericObjects();
    FreeGenericObjects();
    EXPECT_EQ(TGPStringFormat::GenericDefault()->GetLastStatus(), Ok);
}

TEST(RurGDIPlusText, FormatCloneAndFamilyListChecks)
{
    TGPStringFormat nothing(static_cast<TGPStringFormat*>(nullptr));
    // A source without a platform format cannot be cloned, and the failure stays on record for the
    // next line.
    EXPECT_EQ(nothing.Clone(), nullptr);
    EXPECT_NE(nothing.GetLastStatus(), Ok);

    TGPStringFormat format(0, LANG_NEUTRAL);
    format.SetAlignment(StringAlignmentCenter);
    std::unique_ptr<TGPStringFormat> copy(format.Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetAlignment(), StringAlignmentCenter);

    TGPFontCollection collection;
    TGPFontFamily slot;
    std::vector<TGPFontFamily*> families{&slot};
    int32_t found = -1;
    // Asking for 0 families is refused, and so is asking for more than the vector has slots, which
    // would write past its end.
    EXPECT_EQ(collection.GetFamilies(0, families, found), InvalidParameter);
    EXPECT_EQ(collection.GetFamilies(2, families, found), InvalidParameter) << "more sought than slots given";
    EXPECT_EQ(collection.GetLastStatus(), InvalidParameter);
}

TEST(RurGDIPlusImages, MissingFileAndAreaCopies)
{
    TGPImage missing(String(u"C:\\no\\such\\picture.png"));
    EXPECT_NE(missing.GetLastStatus(), Ok);
    EXPECT_EQ(missing.GetWidth(), 0u);
    // Unlike a failed MeasureString, a failed GetPhysicalDimension sets the caller's size to 0.
    TGPSizeF size{3, 3};
    missing.GetPhysicalDimension(size);
    EXPECT_EQ(size.Width, 0);
    EXPECT_EQ(size.Height, 0);

    TGPBitmap bitmap(16, 16, PixelFormat32bppARGB);
    ARGB outside = 0;
    // The pixel lies outside the 16 by 16 bitmap, and the refusal is kept in the bitmap.
    EXPECT_EQ(bitmap.GetPixel(100, 100, outside), InvalidParameter);
    EXPECT_EQ(bitmap.Clone(0.0f, 0.0f, 8.0f, 8.0f, PixelFormat32bppARGB), nullptr)
        << "the float form also sees the kept failure";
    // Fails once more on purpose, so a failure is on record for the integer form whether or not
    // the float form reset the first one.
    bitmap.GetPixel(100, 100, outside);
    std::unique_ptr<TGPBitmap> integerCopy(bitmap.Clone(0, 0, 8, 8, PixelFormat32bppARGB));
    ASSERT_NE(integerCopy, nullptr) << "the integer form looks only at its own call";
    EXPECT_EQ(integerCopy->GetWidth(), 8u);
}

TEST(RurGDIPlusStartup, AnInnerStartAndStopKeepsTheUnitRunning)
{
    // Taken before the inner pair, so that the same pointer afterwards shows the cached object was
    // neither freed nor made again.
    TGPStringFormat* format = TGPStringFormat::GenericDefault();
    RurGDIPlusApi::RurGDIPlusApi_Initialize();
    // The binding is taken first and released last, around the classes' own start and stop.
    RurGDIPlusClasses_Initialize();
    RurGDIPlusClasses_Finalize();
    RurGDIPlusApi::RurGDIPlusApi_Finalize();
    EXPECT_EQ(TGPStringFormat::GenericDefault(), format) << "the generic objects live until the last release";
    TGPPen pen(Black, 1);
    EXPECT_EQ(pen.GetLastStatus(), Ok);
}

// Setters and getters pass their values through to the platform and back, each in its own slot.
TEST(RurGDIPlusRoundTrips, ValuesComeBackAsSet)
{
    TGPPen pen(Black, 1);
    pen.SetWidth(3.5f);
    pen.SetMiterLimit(7);
    pen.SetDashOffset(2);
    pen.SetAlignment(PenAlignmentInset);
    // The two ends get different caps, so a setter or getter that mixed them up would be noticed.
    pen.SetStartCap(LineCapRound);
    pen.SetEndCap(3);
    EXPECT_FLOAT_EQ(pen.GetWidth(), 3.5f);
    EXPECT_FLOAT_EQ(pen.GetMiterLimit(), 7);
    EXPECT_FLOAT_EQ(pen.GetDashOffset(), 2);
    EXPECT_EQ(pen.GetAlignment(), PenAlignmentInset);
    EXPECT_EQ(pen.GetStartCap(), LineCapRound);
    EXPECT_EQ(pen.GetEndCap(), 3);
    float dashes[2] = {4, 2};
    pen.SetDashPattern(dashes, 2);
    ASSERT_EQ(pen.GetDashPatternCount(), 2);
    float read[2] = {};
    pen.GetDashPattern(read, 2);
    EXPECT_FLOAT_EQ(read[0], 4);
    EXPECT_FLOAT_EQ(read[1], 2);
    // The setters' results are not checked one by one; a failure in one of them would still be on
    // record here.
    EXPECT_EQ(pen.GetLastStatus(), Ok);

    TGPLinearGradientBrush linear(MakePointF(0, 0), MakePointF(10, 0), Red, Blue);
    // The reverse of the constructor's colours, so reading them back proves that the setter took
    // effect.
    linear.SetLinearColors(Blue, Red);
    ARGB first = 0;
    ARGB second = 0;
    EXPECT_EQ(linear.GetLinearColors(first, second), Ok);
    EXPECT_EQ(first, Blue);
    EXPECT_EQ(second, Red);
    linear.SetWrapMode(WrapModeTileFlipXY);
    EXPECT_EQ(linear.GetWrapMode(), WrapModeTileFlipXY);

    TGPPointF triangle[3] = {{0, 0}, {10, 0}, {0, 10}};
    TGPPathGradientBrush gradient(triangle, 3);
    ARGB surround[3] = {Red, Blue, Black};
    int32_t count = 3;
    gradient.SetSurroundColors(surround, count);
    ARGB surroundRead[3] = {};
    // Goes in as the room in the array and comes out as the number of colours, 3 in both cases
    // here.
    int32_t room = 3;
    EXPECT_EQ(gradient.GetSurroundColors(surroundRead, room), Ok);
    EXPECT_EQ(room, 3);
    EXPECT_EQ(surroundRead[1], Blue);
    gradient.SetCenterColor(Red);
    ARGB centre = 0;
    gradient.GetCenterColor(centre);
    EXPECT_EQ(centre, Red);

    TGPStringFormat format;
    // The two alignments differ, so a value stored in the other's slot would be seen.
    format.SetAlignment(StringAlignmentFar);
    format.SetLineAlignment(StringAlignmentCenter);
    format.SetTrimming(StringTrimmingEllipsisWord);
    format.SetHotkeyPrefix(HotkeyPrefixShow);
    format.SetFormatFlags(0x1000);
    EXPECT_EQ(format.GetAlignment(), StringAlignmentFar);
    EXPECT_EQ(format.GetLineAlignment(), StringAlignmentCenter);
    EXPECT_EQ(format.GetTrimming(), StringTrimmingEllipsisWord);
    EXPECT_EQ(format.GetHotkeyPrefix(), HotkeyPrefixShow);
    EXPECT_EQ(format.GetFormatFlags(), 0x1000);

    TTestCanvas canvas;
    canvas.Graphics->SetSmoothingMode(4);
    canvas.Graphics->SetInterpolationMode(7);
    canvas.Graphics->SetPixelOffsetMode(4);
    canvas.Graphics->SetTextRenderingHint(TextRenderingHintAntiAlias);
    canvas.Graphics->SetCompositingMode(CompositingModeSourceCopy);
    canvas.Graphics->SetPageUnit(UnitPixel);
    EXPECT_EQ(canvas.Graphics->GetSmoothingMode(), 4);
    EXPECT_EQ(canvas.Graphics->GetInterpolationMode(), 7);
    EXPECT_EQ(canvas.Graphics->GetPixelOffsetMode(), 4);
    EXPECT_EQ(canvas.Graphics->GetTextRenderingHint(), TextRenderingHintAntiAlias);
    EXPECT_EQ(canvas.Graphics->GetCompositingMode(), CompositingModeSourceCopy);
    EXPECT_EQ(canvas.Graphics->GetPageUnit(), UnitPixel);
    EXPECT_EQ(canvas.Graphics->GetLastStatus(), Ok);

    // The negative height asks for a character height of 20 rather than a cell height.
    HFONT hfont = CreateFontW(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
    HDC screen = GetDC(nullptr);
    TGPFont fromHandle(screen, hfont);
    EXPECT_EQ(fromHandle.GetLastStatus(), Ok);
    EXPECT_NE(fromHandle.GetStyle() & 1, 0) << "bold comes through the logical font";
    // The device context and the font handle stay the caller's to release; the wrapper was only
    // built from them.
    ReleaseDC(nullptr, screen);
    DeleteObject(hfont);
}
