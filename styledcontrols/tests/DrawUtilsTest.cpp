/*
 * Exercises the Windows version queries, colour arithmetic, alpha fills, text layout, small
 * glyphs, glow effects and control painters, mostly by drawing on a small in-memory bitmap and
 * reading pixels back. Where an answer depends on the platform, the active style or a bound system
 * function, a local object sets that up for its scope, so it has to be declared before the helper
 * is called. Two pixel layouts meet here: a DWORD reached through ScanLine holds alpha, red, green
 * and blue from the top byte down, while a TColor or COLORREF has red in its low byte. Tables of
 * cases stream a row's name or input into the checks, so that a failure tells which row broke.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "KitTestSupport.h"
#include "PlatformFacts.h"
#include "TestStyle.h"
#include "Themes.h"
#include "WideText.h"
#include "scDrawUtils.h"
#include "scGPUtils.h"

TEST(WindowsVersionTest, QueriesOverTheWindowsVersions)
{
    // The flags are not exclusive: build 22000 of version 10.0 counts both as 10 or later and as
    // 11, and 8.1 answers to the query for 8. Vista answers to none of them. The rows before
    // Windows 10 expect a build number of 0.
    struct Case {
        TWindowsVersion Version;
        bool Ten, Eleven, Eight, Seven, XP;
        int Build;
    } cases[] = {
        {WindowsXP, false, false, false, false, true, 0},
        {WindowsVista, false, false, false, false, false, 0},
        {Windows7, false, false, false, true, false, 0},
        {Windows8, false, false, true, false, false, 0},
        {Windows81, false, false, true, false, false, 0},
        {Windows10, true, false, false, false, false, 19045},
        {TWindowsVersion{10, 0, 22000}, true, true, false, false, false, 22000},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that it lives for one row, and the queries below see that
        // row's version.
        TInjectedPlatformFacts facts({.Version = c.Version});
        // A number that tells the rows apart in a failure message: 10.0 build 22000 gives 10 *
        // 100000 + 0 + 2000 = 1002000. The build is cut to four digits to keep it out of the minor
        // version's place.
        const int name = c.Version.Major * 100000 + c.Version.Minor * 10000 + c.Version.Build % 10000;
        EXPECT_EQ(IsWindows10OrLater(), c.Ten) << name;
        EXPECT_EQ(IsWindows11(), c.Eleven) << name;
        EXPECT_EQ(IsWindows8(), c.Eight) << name;
        EXPECT_EQ(IsWindows7(), c.Seven) << name;
        EXPECT_EQ(IsWindowsXP(), c.XP) << name;
        EXPECT_EQ(GetWindowsBuildNumber(), c.Build) << name;
    }
}

namespace {
HRESULT WINAPI CompositionOn(BOOL* enabled)
{
    *enabled = TRUE;
    return S_OK;
}
HRESULT WINAPI CompositionOff(BOOL* enabled)
{
    *enabled = FALSE;
    return S_OK;
}
// Writes TRUE and still returns a failure, so a caller that looked at the flag without checking
// the HRESULT would wrongly report composition as active.
HRESULT WINAPI CompositionQueryFails(BOOL* enabled)
{
    *enabled = TRUE;
    return E_FAIL;
}
} // namespace

TEST(WindowsVersionTest, CompositionIsActiveWhenTheBoundFunctionSaysSo)
{
    // What the bound function answers counts, not the platform's own answer.
    TInjectedPlatformFacts seven({.Version = Windows7, .CompositionEnabled = false});
    // A failed query and an unbound function (nullptr) both count as inactive.
    const struct {
        TDwmIsCompositionEnabled Bound;
        bool Active;
    } cases[] = {{&CompositionOn, true}, {&CompositionOff, false}, {&CompositionQueryFails, false}, {nullptr, false}};
    for (const auto& c : cases) {
        TBoundFunction<TDwmIsCompositionEnabled> bound(scDrawUtils::DwmIsCompositionEnabled, c.Bound);
        EXPECT_EQ(IsDwmCompositionActive(), c.Active) << reinterpret_cast<void*>(c.Bound);
    }
    // With a bound function that says yes, the version alone has to make the answer no: XP is
    // injected while the Windows 7 facts are still in scope, and the later object is the one
    // expected to count.
    TBoundFunction<TDwmIsCompositionEnabled> bound(scDrawUtils::DwmIsCompositionEnabled, &CompositionOn);
    TInjectedPlatformFacts xp({.Version = WindowsXP});
    EXPECT_FALSE(IsDwmCompositionActive());
}

TEST(ColorHelpersTest, ShadesMixesAndPacksChannels)
{
    // White and black move 26 levels towards each other: 255 - 26 = 229 (0xE5) and 0 + 26 = 26
    // (0x1A).
    EXPECT_EQ(GetContrastShadeColor(clWhite), TColor(0xE5E5E5));
    EXPECT_EQ(GetContrastShadeColor(clBlack), TColor(0x1A1A1A));
    EXPECT_EQ(DarkerColor(TColor(0x204080), 150), clBlack);
    EXPECT_EQ(DarkerColor(TColor(0x00C864), 50), TColor(0x006432));
    EXPECT_EQ(LighterColor(clBlack, 200), clWhite);
    // The mean is rounded down: (255 + 0) / 2 = 127, which is 0x7F.
    EXPECT_EQ(MixColors(clWhite, clBlack), TColor(0x7F7F7F));
    // Packing swaps red and blue: the TColor 0x332211 has red 0x11 in its low byte, while the
    // pixel has alpha 0x80 on top, then red, green and blue.
    EXPECT_EQ(ColorToAlphaPixel(TColor(0x332211), 0x80), DWORD(0x80112233));
    EXPECT_EQ(DarkerColor(clBtnFace, 0), ColorToRGB(clBtnFace)); // system colours are resolved first
}

TEST(ColorHelpersTest, ReadingOrderSwapsLeftAndRightAndKeepsCentring)
{
    // DT_LEFT is zero, so it can't be tested for as a bit: left is the absence of DT_RIGHT and
    // DT_CENTER. This is why DT_RIGHT | DT_VCENTER read right to left comes out as DT_VCENTER and
    // the reading flag, with no alignment bit.
    struct {
        UINT In;
        bool RightToLeft;
        UINT Out;
    } cases[] = {
        {DT_LEFT, false, DT_LEFT},
        {DT_LEFT, true, DT_RIGHT | DT_RTLREADING},
        {DT_RIGHT | DT_VCENTER, true, DT_VCENTER | DT_RTLREADING},
        {DT_CENTER, true, DT_CENTER | DT_RTLREADING},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BiDiDrawTextFlags(c.In, c.RightToLeft), c.Out) << c.In;
}

TEST(ColorHelpersTest, GeometryHelpers)
{
    // The right and bottom edges count as inside, unlike the half-open rectangles of GDI's
    // PtInRect: 10 is in, 11 is out.
    EXPECT_TRUE(RectContainsPoint(Rect(0, 0, 10, 10), Point(10, 10)));
    EXPECT_FALSE(RectContainsPoint(Rect(0, 0, 10, 10), Point(11, 5)));

    // The rect keeps its size of 10 x 4, takes the left edge of the outer one and is centred in
    // its height: the top is 10 + (20 - 4) / 2 = 18. The moved rect comes back both in the first
    // argument and in the result.
    TRect r = Rect(50, 50, 60, 54), result;
    CenterRectVertically(r, Rect(5, 10, 100, 30), result);
    EXPECT_EQ(result, Rect(5, 18, 15, 22));
    EXPECT_EQ(r, result);

    // Without an owner there are no names to clash with, so the first number, 1, is taken. With
    // Item1 and Item2 present in the owner, the result is 3.
    TComponent owner(nullptr);
    String name;
    GetUniqueComponentName(u"Item%d", nullptr, name);
    EXPECT_EQ(name, u"Item1");
    for (const char16_t* existing : {u"Item1", u"Item2"}) {
        auto* c = new TComponent(&owner);
        c->SetName(existing);
    }
    GetUniqueComponentName(u"Item%d", &owner, name);
    EXPECT_EQ(name, u"Item3");
}

TEST(AlphaBitmapTest, ResamplesAndBlendsWithConstantAlpha)
{
    auto source = MakeBitmap32(2, 2);
    FillBitmapPixels(source.get(), 0xFF0000FF);
    auto scaled = MakeBitmap32(4, 4);
    ResampleBitmap(source.get(), scaled.get());
    // Index 5 is the second pixel of a 4-pixel row, away from the edges. Full blue comes out one
    // level lower: 255 * 65535 / 65536 is just under 255 and is cut to 254 (0xFE). The mask leaves
    // alpha out of the check.
    EXPECT_EQ(BitmapPixels(scaled.get())[5] & 0xFFFFFF, DWORD(0x0000FE)); // bilinear weights sum to 65535

    auto target = Canvas32(4, 4, clWhite);
    // This overload of FillRectAlpha takes its colour from the canvas's brush. Black at 128 over
    // white leaves 255 - 128 = 127, and column 3 lies outside the filled half.
    target->Canvas()->Brush()->SetColor(clBlack);
    FillRectAlpha(target->Canvas(), Rect(0, 0, 2, 4), 128);
    const TColor blended = PixelAt(target.get(), 0, 0);
    EXPECT_NEAR(blended & 0xFF, 127, 2);
    EXPECT_EQ(PixelAt(target.get(), 3, 0), clWhite);
}

TEST(AlphaBitmapTest, AFadedPictureOfA32BitListShowsWithOrWithoutItsOwnAlpha)
{
    // A red square (4..12) in a 32-bit list, added with alpha or from a masked bitmap without it,
    // faded over white: red shows through in the square, the background stays white.
    for (bool alpha : {true, false}) {
        TImageList images(nullptr);
        images.SetColorDepth(cd32Bit);
        // The picture without alpha relies on a mask to hide its background; the one with alpha is
        // hidden by its own transparent pixels.
        images.SetMasked(!alpha);
        auto picture = MakeBitmap32(16, 16);
        FillBitmapPixels(picture.get(), alpha ? 0 : 0x00FF00FF);
        // Without alpha the red pixels have a zero top byte, although the list is 32-bit. A
        // painter that took that byte as the opacity would show nothing, which is what this row
        // guards against.
        for (int y = 4; y < 12; ++y)
            for (int x = 4; x < 12; ++x)
                static_cast<DWORD*>(picture->ScanLine(y))[x] = alpha ? 0xFFFF0000 : 0x00FF0000;
        if (alpha)
            images.Add(picture.get(), nullptr);
        else
            images.AddMasked(picture.get(), clFuchsia);
        auto target = Canvas32(16, 16);
        DrawImageListImageAlpha(target->Canvas(), 0, 0, 80, 0, &images);
        // Red at 80 of 255 over white keeps the red channel at 255 and lowers green to 255 - 80 =
        // 175.
        const COLORREF middle = static_cast<COLORREF>(PixelAt(target.get(), 8, 8));
        EXPECT_EQ(GetRValue(middle), 255) << alpha;
        EXPECT_NEAR(GetGValue(middle), 255 - 80, 2) << alpha;
        EXPECT_EQ(PixelAt(target.get(), 1, 1), clWhite) << alpha;
    }
}

TEST(AlphaBitmapTest, FillRectAlphaGivesTheGdiPlusFillOverEveryLevel)
{
    // The panels fill whole pixels of one colour through a GDI blend instead of GDI+: the picture
    // must be the same, within one level of rounding, over any colour underneath, on every row of a
    // rectangle taller than the bands the blend is made in.
    struct Case {
        // The alphas include 1, 254 and 255, the ends of the range, where a rounding or scaling
        // error would show as a colour that moves when it should not or fails to cover.
        TColor Color;
        Byte Alpha;
    } const cases[] = {{clWhite, 150}, {TColor(0x303030), 128}, {TColor(RGB(200, 30, 90)), 1},
                       {clBlack, 254}, {TColor(RGB(10, 250, 128)), 255}};
    constexpr int Levels = 256, Rows = 150, Half = Rows / 2;
    // The first and last rows stay unfilled. The comparison below still reads them, so a fill that
    // ran over its top or bottom edge would be caught.
    const TRect filled = Rect(0, 1, Levels, Rows - 1);
    for (const Case& c : cases) {
        TBitmap viaGdi, viaGdiPlus;
        for (TBitmap* b : {&viaGdi, &viaGdiPlus}) {
            b->SetSize(Levels, Rows);
            for (int x = 0; x < Levels; ++x)
                for (int half = 0; half < 2; ++half) {
                    // One column for each level x. In both halves each channel runs through all
                    // 256 values, since 3 and 7 are odd and multiplying by them modulo 256 repeats
                    // nothing. The halves pair the channels differently.
                    b->Canvas()->Brush()->SetColor(half ? TColor(RGB(Levels - 1 - x, (x * 7) & 255, x))
                                                        : TColor(RGB(x, Levels - 1 - x, (x * 3) & 255)));
                    b->Canvas()->FillRect(Rect(x, half * Half, x + 1, (half + 1) * Half));
                }
        }
        FillRectAlpha(viaGdi.Canvas(), filled, c.Color, c.Alpha);
        {
            // The inner block ends the GDI+ graphics object before GetPixel reads the same device
            // context.
            fwgdip::TGPGraphics g(viaGdiPlus.Canvas()->Handle());
            g.SetSmoothingMode(fwgdip::SmoothingModeHighQuality);
            // Puts pixel edges on whole coordinates. With smoothing on and the default offset, the
            // border of the rectangle would cover pixels by half and differ from the whole-pixel
            // GDI fill.
            g.SetPixelOffsetMode(fwgdip::PixelOffsetModeHalf);
            const fwgdip::TGPSolidBrush brush(ColorToGPColor(c.Color, c.Alpha));
            g.FillRectangle(brush, RectToGPRect(filled));
        }
        // The largest difference over the whole picture is kept, so a row of the table reports
        // once instead of for each pixel.
        int worst = 0;
        for (int x = 0; x < Levels; ++x)
            for (int y = 0; y < Rows; ++y)
                worst = std::max(worst, ChannelDifference(GetPixel(viaGdi.Canvas()->Handle(), x, y),
                                                          GetPixel(viaGdiPlus.Canvas()->Handle(), x, y)));
        EXPECT_LE(worst, 1) << std::hex << c.Color << std::dec << " at alpha " << int(c.Alpha);
    }
}

TEST(AlphaBitmapTest, FillRectAlphaBlendsOnlyWhereTheCanvasDraws)
{
    // A fill that blends a bitmap's pixels itself must follow the canvas's origin and clipping as
    // the system's blend does, and leave bitmaps it cannot address to the system.
    struct Case {
        const char* Name;
        TPixelFormat Format;
        // Changes the device context just before the fill, by clipping it or moving its origin.
        // The rectangles after it are in bitmap pixels: the fill (2, 2, 8, 8) with the origin at
        // (3, 1) lands on (5, 3, 11, 9), and with the origin at (8, 8) the bitmap's edge cuts it
        // to (10, 10, 12, 12).
        std::function<void(HDC)> Prepare;
        std::vector<TRect> Blended;
    } const cases[] = {
        {"plain", pf32bit, [](HDC) {}, {Rect(2, 2, 8, 8)}},
        {"device format", pfDevice, [](HDC) {}, {Rect(2, 2, 8, 8)}},
        {"clipped", pf32bit, [](HDC dc) { IntersectClipRect(dc, 4, 0, 6, 20); }, {Rect(4, 2, 6, 8)}},
        {"origin moved", pf32bit, [](HDC dc) { SetViewportOrgEx(dc, 3, 1, nullptr); }, {Rect(5, 3, 11, 9)}},
        {"clipped to two rectangles", pf32bit,
         [](HDC dc) {
             // The clip is an L-like union of (0, 0, 3, 12) and (6, 0, 12, 5), so the fill
             // survives in two pieces with a gap between them. A fill that used the clip's
             // bounding box would also colour the gap.
             HRGN region = CreateRectRgn(0, 0, 3, 12), second = CreateRectRgn(6, 0, 12, 5);
             CombineRgn(region, region, second, RGN_OR);
             // SelectClipRgn works on a copy of the region, so both handles can and must be
             // deleted here.
             SelectClipRgn(dc, region);
             DeleteObject(second);
             DeleteObject(region);
         },
         {Rect(2, 2, 3, 8), Rect(6, 2, 8, 5)}},
        {"24-bit", pf24bit, [](HDC) {}, {Rect(2, 2, 8, 8)}},
        {"outside the bitmap", pf32bit, [](HDC dc) { SetViewportOrgEx(dc, 8, 8, nullptr); }, {Rect(10, 10, 12, 12)}},
    };
    for (const Case& c : cases) {
        TBitmap bitmap;
        bitmap.SetPixelFormat(c.Format);
        bitmap.SetSize(12, 12);
        bitmap.Canvas()->Brush()->SetColor(clWhite);
        bitmap.Canvas()->FillRect(Rect(0, 0, 12, 12));
        const HDC dc = bitmap.Canvas()->Handle();
        const int saved = SaveDC(dc);
        c.Prepare(dc);
        FillRectAlpha(bitmap.Canvas(), Rect(2, 2, 8, 8), clBlack, 128);
        // Has to come before the pixels are read: GetPixel works in logical coordinates and obeys
        // the clipping. Outside the clip it returns CLR_INVALID, whose low byte is 255 and would
        // pass for untouched white.
        RestoreDC(dc, saved);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                const bool blended = std::any_of(c.Blended.begin(), c.Blended.end(), [&](const TRect& r) {
                    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
                });
                // Only red is compared, which is enough for black over white: a blended pixel has
                // 255 - 128 = 127, an untouched one 255.
                const int red = GetRValue(GetPixel(dc, x, y));
                if (blended)
                    EXPECT_NEAR(red, 127, 1) << c.Name << " at " << x << "," << y;
                else
                    EXPECT_EQ(red, 255) << c.Name << " at " << x << "," << y;
            }
    }
}

TEST(FocusRectTest, DrawsASecondRingFromScaleOneAndAHalf)
{
    for (const auto& [scale, secondRing] : {std::pair{1.25, false}, std::pair{1.5, true}}) {
        auto bitmap = Canvas32(20, 20);
        DrawScaledFocusRectColor(bitmap->Canvas(), Rect(2, 2, 18, 18), clBlack, scale);
        // The outer ring has its top edge on row 2. A second ring would have its top edge on row
        // 3, looked at from x = 4 to 15 so that the vertical sides of either ring are not counted.
        // The checks ask for some black pixels, not for a solid line.
        EXPECT_GT(CountColor(bitmap.get(), Rect(2, 2, 18, 3), clBlack), 0);
        EXPECT_EQ(CountColor(bitmap.get(), Rect(4, 3, 16, 4), clBlack) > 0, secondRing) << scale;
        EXPECT_EQ(CountColor(bitmap.get(), Rect(5, 5, 15, 15), clBlack), 0);
    }
}

TEST(TextPaintersTest, CutsTextToWidthWithAnEllipsis)
{
    auto bitmap = Canvas32(10, 10);
    TCanvas* canvas = bitmap->Canvas();
    String text = u"short";
    CutTextToWidth(canvas, text, 1000);
    EXPECT_EQ(text, u"short");
    text = u"a rather long caption";
    // Measured with the same canvas, so the limit fits whatever font it has: room for the dots and
    // some of the text, but not for the whole caption.
    const int width = canvas->TextWidth(u"a rather...");
    CutTextToWidth(canvas, text, width);
    EXPECT_EQ(text.substr(text.size() - 3), u"...");
    EXPECT_LE(canvas->TextWidth(text), width);
    text = u"anything";
    // One pixel is too narrow even for the dots. The result is still the ellipsis, so the text may
    // end up wider than the width asked for.
    CutTextToWidth(canvas, text, 1);
    EXPECT_EQ(text, u"...");
}

TEST(TextPaintersTest, TabStopsAreDigitsOnly)
{
    // A single character that is not a digit voids the whole value instead of ending the number
    // there. A number too large for an int also gives 0, not a wrapped or clamped value.
    EXPECT_EQ(StrToTabStop(u"120"), 120);
    EXPECT_EQ(StrToTabStop(u"12a"), 0);
    EXPECT_EQ(StrToTabStop(u""), 0);
    EXPECT_EQ(StrToTabStop(u"99999999999"), 0);
}

TEST(TextPaintersTest, ContentLayoutPlacesImageAndText)
{
    // A margin of -1 centres image and text as one block: 16 + 4 + 30 = 50 wide, so it starts at
    // (100 - 50) / 2 = 25 and the text follows at 45. A margin of 0 or more pins the image to its
    // side: at the right, 100 - 3 - 16 = 81, and the text ends 4 before it, at 47. With the
    // spacing -200 the text is centred in what the image leaves, from 19 to 100.
    struct Case {
        const char* Name;
        int Layout, Margin, Spacing;
        int ImageX, ImageY, TextX, TextY;
    } cases[] = {
        // Rect (0, 0, 100, 40), image 16 x 16, text 30 x 10.
        {"centred block, image left", 0, -1, 4, 25, 12, 75 - 30, 15},
        {"centred block, image right", 1, -1, 4, 75 - 16, 12, 25, 15},
        {"centred block, image above", 2, -1, 4, 42, 5, 35, 25},
        {"margin, image left", 0, 3, 4, 3, 12, 23, 15},
        {"margin, image right", 1, 3, 4, 81, 12, 47, 15},
        {"margin, text centred in the rest", 0, 3, -200, 3, 12, 19 + 40 - 15, 15},
        {"margin, image below", 3, 2, 5, 42, 22, 35, 7},
    };
    for (const Case& c : cases) {
        // None of the expected positions is -9, so an output that the call leaves unset fails its
        // check.
        int gx = -9, gy = -9, tx = -9, ty = -9;
        // The outputs come with y before x, image first, and the text's height (10) comes before
        // its width (30). They are all ints, so swapping two of them would compile.
        CalcContentLayout(c.Layout, Rect(0, 0, 100, 40), 16, gy, gx, ty, tx, c.Margin, c.Spacing, 10, 30, 16);
        EXPECT_EQ(gx, c.ImageX) << c.Name;
        EXPECT_EQ(gy, c.ImageY) << c.Name;
        EXPECT_EQ(tx, c.TextX) << c.Name;
        EXPECT_EQ(ty, c.TextY) << c.Name;
    }
    // A text wider than the rect drops the centring margin: the image goes to the left edge.
    int gx = -9, gy = -9, tx = -9, ty = -9;
    // The block is 16 + 4 + 80 = 100 wide in a rect of 50, and centring it would put the image at
    // 10 - 25 = -15. It starts at the rect's left edge instead, and the text follows at 10 + 16 +
    // 4 = 30, running out at the right.
    CalcContentLayout(0, Rect(10, 0, 60, 40), 16, gy, gx, ty, tx, -1, 4, 10, 80, 16);
    EXPECT_EQ(gx, 10);
    EXPECT_EQ(tx, 30);
}

namespace {

// The first and last columns with dark ink.
std::pair<int, int> InkColumns(TBitmap* bitmap)
{
    // A bitmap without ink returns {width, -1}, with first greater than last, which a caller can
    // test for.
    int first = bitmap->Width(), last = -1;
    for (int y = 0; y < bitmap->Height(); ++y)
        for (int x = 0; x < bitmap->Width(); ++x)
            if (GetRValue(ColorToRGB(PixelAt(bitmap, x, y))) < 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

} // namespace

TEST(TextPaintersTest, RightToLeftPersianSitsWhereTheSystemDrawsIt)
{
    const String text = u"\u06af\u0631\u0648\u0647 \u0646\u0631\u0645 \u0627\u0641\u0632\u0627\u0631\u06cc";
    const TRect rect = Rect(10, 5, 290, 35);
    // The reference and the painters start from the same font, size and colours, so that only the
    // position can differ. Without antialiasing the glyph edges are either black or white, and the
    // ink columns are exact.
    const auto prepared = [] {
        auto bitmap = Canvas32(300, 40);
        bitmap->Canvas()->Font()->SetName(u"Tahoma");
        bitmap->Canvas()->Font()->SetHeight(-16);
        bitmap->Canvas()->Font()->SetQuality(fqNonAntialiased);
        bitmap->Canvas()->Font()->SetColor(clBlack);
        bitmap->Canvas()->Brush()->SetStyle(bsClear);
        return bitmap;
    };
    // The system's own right-to-left line, ending at the rect's right edge or centred in it.
    const auto reference = [&](UINT align, int x) {
        auto bitmap = prepared();
        // Taken after the font and brush are set, as ExtTextOutW draws with what the device
        // context holds.
        const HDC dc = bitmap->Canvas()->Handle();
        SetTextAlign(dc, align | TA_RTLREADING);
        ExtTextOutW(dc, x, rect.Top, ETO_RTLREADING, nullptr, WidePtr(text), UINT(text.size()), nullptr);
        return InkColumns(bitmap.get());
    };
    // The centre is (10 + 290) / 2 = 150. Only columns are compared later, so the row at which the
    // reference is drawn does not matter.
    const auto atRight = reference(TA_RIGHT, rect.Right), centred = reference(TA_CENTER, (rect.Left + rect.Right) / 2);
    // Fails if the reference drew nothing; otherwise a painter that drew nothing would match it.
    ASSERT_LT(atRight.first, atRight.second);
    const struct {
        const char* Name;
        std::function<void(TCanvas*)> Draw;
        std::pair<int, int> Expected;
    } cases[] = {
        {"aligned", [&](TCanvas* c) { DrawAlignedText(c, text, rect, false, true, 0); }, atRight},
        {"single line", [&](TCanvas* c) { DrawSingleLineText(c, text, rect, true, true); }, atRight},
        {"caption", [&](TCanvas* c) { DrawCaptionImageAndText(c, rect, -1, true, true, true, nullptr, -1, text, 0); },
         centred},
    };
    for (const auto& c : cases) {
        auto bitmap = prepared();
        c.Draw(bitmap->Canvas());
        const auto ink = InkColumns(bitmap.get());
        EXPECT_NEAR(ink.first, c.Expected.first, 1) << c.Name;
        EXPECT_NEAR(ink.second, c.Expected.second, 1) << c.Name;
    }
}

TEST(TextPaintersTest, MarkerWithoutImageAndTextFillsTheInnerRect)
{
    auto bitmap = Canvas32(30, 20);
    DrawImageAndText(bitmap->Canvas(), Rect(0, 0, 30, 20), -1, false, 1, true, false, false, clRed, true, true,
                     nullptr, -1, u"", 0, 1);
    // The marker fills 24 x 12 pixels: the 30 x 20 rect less 4 at the left, top and bottom and 2
    // at the right. The two checks below look at the columns just outside, 3 and 28.
    EXPECT_EQ(CountColor(bitmap.get(), Rect(4, 4, 28, 16), clRed), 24 * 12);
    EXPECT_EQ(PixelAt(bitmap.get(), 3, 10), clWhite);
    EXPECT_EQ(PixelAt(bitmap.get(), 28, 10), clWhite);
}

TEST(TextPaintersTest, AnEllipsisCaptionStaysInsideItsRectBesideItsImage)
{
    // A caption far wider than the rect, with the image at either side, read either way (a
    // right-to-left button puts its image at the right).
    const String text = u"\u0645\u062a\u0646 \u0628\u0633\u06cc\u0627\u0631 \u0628\u0644\u0646\u062f \u0628\u0631\u0627\u06cc "
                        u"\u0622\u0632\u0645\u0627\u06cc\u0634 \u0627\u06cc\u0646 \u062f\u06a9\u0645\u0647";
    TImageList images(nullptr);
    images.SetWidth(16);
    images.SetHeight(16);
    images.Add(Canvas32(16, 16, clRed).get(), nullptr);
    // The rect leaves 50 pixels free at either side of the bitmap, so text that spills over its
    // edge is seen instead of being cut off by the bitmap.
    const TRect rect = Rect(50, 0, 150, 40);
    for (int layout : {0, 1})
        for (bool rightToLeft : {false, true}) {
            auto bitmap = Canvas32(200, 40);
            bitmap->Canvas()->Font()->SetColor(clBlack);
            DrawImageAndTextEllipsis(bitmap->Canvas(), rect, -1, true, false, 1.5, false, rightToLeft, false, clNone,
                                     false, true, &images, 0, text, layout, 4);
            // Text pixels are taken as whatever is neither the white background nor the image's
            // pure red, which also catches the blended edges of smoothed letters.
            const TRect ink = InkBounds(bitmap.get(), [](TColor c) { return c != clWhite && c != clRed; });
            const TRect image = InkBounds(bitmap.get(), [](TColor c) { return c == clRed; });
            // All 16 columns of the image have to be visible, so text drawn over its edge fails
            // here. The test stops in that case, as the comparison with the image's bounds would
            // mean nothing.
            ASSERT_EQ(image.Width(), 16) << layout << rightToLeft;
            EXPECT_GE(ink.Left, rect.Left) << layout << rightToLeft;
            EXPECT_LE(ink.Right, rect.Right) << layout << rightToLeft;
            EXPECT_TRUE(ink.Right <= image.Left || ink.Left >= image.Right) << layout << rightToLeft;
        }
}

TEST(GlyphsTest, DownTriangleRowsNarrowToOnePixel)
{
    auto bitmap = Canvas32(20, 20);
    DrawDownTriangleDC(bitmap->Canvas(), Rect(0, 0, 20, 20), clBlack, 1);
    // cx = cy = 10, bottom row at cy + 2.
    const int widths[] = {7, 5, 3, 1};
    // The rows run from cy - 1 = 9 to cy + 2 = 12, each two pixels narrower than the one above: 7
    // - 2 * row.
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(CountColor(bitmap.get(), Rect(0, 9 + row, 20, 10 + row), clBlack), widths[row]) << row;
    EXPECT_EQ(CountColor(bitmap.get(), Rect(0, 13, 20, 20), clBlack), 0);
}

TEST(GlyphsTest, DropDownArrowFollowsTheWindowsVersion)
{
    // The chevrons leave the centre column open above their tip (two strokes thin, three thick);
    // the triangle fills its top row across the centre.
    struct Case {
        const char* Name;
        TWindowsVersion Version;
        // Black pixels in the centre column from row 15 down. The thick chevron and the triangle
        // both have three, so the pixel above them, on row 14, is what tells these two apart.
        int TipPixels;
        bool Filled;
    } cases[] = {
        {"11, thin chevron", Windows11, 2, false},
        {"8.1, thick chevron", Windows81, 3, false},
        {"7, triangle", Windows7, 3, true},
    };
    for (const Case& c : cases) {
        TInjectedPlatformFacts facts({.Version = c.Version});
        auto bitmap = Canvas32(30, 30);
        DrawDropDownArrow(bitmap->Canvas(), Rect(0, 0, 30, 30), clBlack, nullptr, 1);
        EXPECT_EQ(CountColor(bitmap.get(), Rect(15, 15, 16, 30), clBlack), c.TipPixels) << c.Name;
        EXPECT_EQ(PixelAt(bitmap.get(), 15, 14) == clBlack, c.Filled) << c.Name;
    }
}

TEST(GlyphsTest, ExpandButtonBoxAndBars)
{
    for (const auto& [scale, box, barRows] : {std::tuple{1.0, 9, 1}, std::tuple{2.0, 17, 3}}) {
        auto bitmap = Canvas32(40, 40, clWhite);
        DrawExpandButtonColored(bitmap->Canvas(), Rect(0, 0, 40, 40), 1, scale, clBlack, clYellow);
        // For the scale 1.0 the box is 9, c is 4, and the box starts at (16, 17), one pixel lower
        // than centred. For 2.0 it is 17 and starts at (12, 13).
        const int c = box / 2, left = 20 - c, top = 20 - c + 1;
        const TColor frame = GetContrastShadeColor(clYellow);
        EXPECT_EQ(PixelAt(bitmap.get(), left, top), frame) << scale;
        EXPECT_EQ(PixelAt(bitmap.get(), left + box - 1, top + box - 1), frame) << scale;
        EXPECT_EQ(PixelAt(bitmap.get(), left + box, top + box), clWhite) << scale;
        // [-]: a horizontal bar from 2 to box - 3, no vertical bar.
        EXPECT_EQ(CountColor(bitmap.get(), Rect(left, top, left + box, top + box), clBlack), (box - 4) * barRows)
            << scale;
    }
}

TEST(GlowTest, SettingsNotifyOnlyWhenEnabledExceptForEnabledItself)
{
    TscButtonGlowEffect glow;
    int changes = 0;
    glow.SetOnChange([&](TObject*) { ++changes; });
    // A disabled glow takes the colour without notifying, but keeps it: the copy at the end still
    // finds red.
    glow.SetColor(clRed);
    EXPECT_EQ(changes, 0);
    glow.SetEnabled(true);
    EXPECT_EQ(changes, 1);
    glow.SetGlowSize(3);
    EXPECT_EQ(changes, 2);
    // Switching off notifies as well, since the control has to repaint without the glow.
    glow.SetEnabled(false);
    EXPECT_EQ(changes, 3);

    TscButtonGlowEffect copy;
    copy.Assign(&glow);
    EXPECT_EQ(copy.Color(), clRed);
    EXPECT_EQ(copy.GlowSize(), 3);
}

TEST(GlowTest, ClassicLookSoftensHighlightAlpha)
{
    for (bool themed : {false, true}) {
        TInjectedPlatformFacts facts({.ThemesActive = themed});
        TscButtonGlowEffect glow;
        glow.SetAlphaValue(255);
        EXPECT_EQ(glow.GetAlphaValue(), themed ? 255 : 175);
        // 170 is already below the 175 that the classic look gives for 255, so it comes back
        // unchanged with or without themes.
        glow.SetAlphaValue(170);
        EXPECT_EQ(glow.GetAlphaValue(), 170);
        // The pressed alpha is not set here. Its default reads as 255 with themes and is softened
        // less than the one above, to 205, without them.
        glow.SetPressedColor(clHighlight);
        EXPECT_EQ(glow.GetPressedAlphaValue(), themed ? 255 : 205);
    }
}

TEST(GlowTest, TextGlowBufferGrowsBySizeOnEverySide)
{
    auto bitmap = Canvas32(60, 60, clBlack);
    TGlowBuffer buffer;
    DrawGlowText(buffer, false, bitmap->Canvas(), true, false, 255, true, 7, clRed, 0, DT_CENTER, u"X",
                 Rect(20, 20, 24, 24));
    // The buffer starts empty and is created by the call; the size checks would otherwise go
    // through a null pointer.
    ASSERT_TRUE(buffer);
    // The rect is only 4 x 4, yet the buffer is 28 and not 4 + 7 + 7 = 18. That equals twice the
    // glow, 14, with another 7 on both sides.
    EXPECT_EQ(buffer->Width(), 28);
    EXPECT_EQ(buffer->Height(), 28);
    // Red glow spreads around the text.
    EXPECT_GT(PixelAt(bitmap.get(), 21, 18) & 0xFF, 0);
    // The pixel lies two rows above the rect, on a black canvas. The mask picks green and blue,
    // which must stay 0: the glow adds red and nothing else.
    EXPECT_EQ(PixelAt(bitmap.get(), 21, 18) & 0xFFFF00, 0);
}

TEST(GlowTest, ACachedGlowDrawsTheTextWhereTheFirstPaintDid)
{
    // A caption narrower than twice the glow: the buffer is built on the first paint and reused
    // on the next, whose text must land on the same pixels, inside its halo.
    for (bool rightToLeft : {false, true}) {
        // Shared by both paints of one reading direction and started afresh for the next. The
        // second argument of DrawGlowText is true for the first paint alone, which builds the
        // buffer.
        TGlowBuffer buffer;
        std::unique_ptr<TBitmap> paints[2];
        for (int i = 0; i < 2; ++i) {
            paints[i] = Canvas32(80, 60);
            TFont* font = paints[i]->Canvas()->Font();
            font->SetName(u"Tahoma");
            font->SetHeight(-13);
            font->SetQuality(fqNonAntialiased);
            font->SetColor(clBlack);
            const TSize size = paints[i]->Canvas()->TextExtent(u"1");
            // Keeps the case the test is about: a text narrower than twice the glow of 7.
            ASSERT_LT(size.cx, 14);
            DrawGlowText(buffer, i == 0, paints[i]->Canvas(), true, rightToLeft, 255, true, 7, clRed, 0, DT_CENTER,
                         u"1", Bounds(30, 20, size.cx, size.cy));
        }
        EXPECT_TRUE(SamePixels(paints[0].get(), paints[1].get())) << rightToLeft;
    }
}

TEST(GlowTest, TheHaloFollowsTheLettersAndTheTextKeepsTheCanvasFont)
{
    // Two letters with counters, drawn plainly and with a glow on canvases that have not drawn
    // text yet (as a top-aligned label's).
    const String text = u"oo";
    auto plain = Canvas32(110, 90), glowing = Canvas32(110, 90);
    for (TBitmap* bitmap : {plain.get(), glowing.get()}) {
        TFont* font = bitmap->Canvas()->Font();
        font->SetName(u"Tahoma");
        font->SetHeight(-64);
        font->SetQuality(fqNonAntialiased);
        font->SetColor(clBlack);
    }
    // Measured on the plain canvas alone. Measuring on the other would already put its font to
    // use, and the test wants DrawGlowText to be the first to do so.
    const TSize size = plain->Canvas()->TextExtent(text);
    const TRect rect = Bounds(10, 5, size.cx, size.cy);
    // TextRect takes the rect and the text by reference and may change them, so it gets copies;
    // the originals are used again for the glow.
    TRect r = rect;
    String drawn = text;
    plain->Canvas()->Brush()->SetStyle(bsClear);
    plain->Canvas()->TextRect(r, drawn, {tfSingleLine});
    TGlowBuffer buffer;
    DrawGlowText(buffer, true, glowing->Canvas(), true, false, 255, false, 3, clRed, 0, DT_SINGLELINE, text, rect);

    // Points outside the bitmap count as blank, so the search around a pixel and the fill below
    // can step over the edge.
    const auto ink = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < 110 && y < 90 && PixelAt(plain.get(), x, y) == clBlack;
    };
    // Ink within `limit` pixels in x and y.
    const auto inkWithin = [&](int x, int y, int limit) {
        for (int dy = -limit; dy <= limit; ++dy)
            for (int dx = -limit; dx <= limit; ++dx)
                if (ink(x + dx, y + dy))
                    return true;
        return false;
    };
    // The counters: blank pixels that no blank path joins to the bitmap's edge.
    std::vector<char> outside(110 * 90, 0);
    // A flood fill with its own stack, from a corner that is blank because the text starts at (10,
    // 5). Whatever blank pixel it does not reach is enclosed by a letter.
    std::vector<TPoint> pending{Point(0, 0)};
    while (!pending.empty()) {
        const TPoint p = pending.back();
        pending.pop_back();
        // The bounds are tested first, as they guard the index into outside. Dropping points
        // already marked is what ends the loop, since neighbours keep adding each other.
        if (p.X < 0 || p.Y < 0 || p.X >= 110 || p.Y >= 90 || ink(p.X, p.Y) || outside[p.Y * 110 + p.X])
            continue;
        outside[p.Y * 110 + p.X] = 1;
        // Steps go to the four sides, not diagonally, so the fill can't slip into a counter
        // between two ink pixels that touch at a corner.
        pending.insert(pending.end(), {Point(p.X + 1, p.Y), Point(p.X - 1, p.Y), Point(p.X, p.Y + 1), Point(p.X, p.Y - 1)});
    }
    const auto glow = [&](int x, int y) {
        const TColor c = PixelAt(glowing.get(), x, y);
        // High red rules out the black letters, and lowered green rules out the white background.
        return GetRValue(c) > 200 && GetGValue(c) < 235;
    };
    int counterGlow = 0, counterNearInk = 0, betweenGlow = 0, farGlow = 0, inkMismatch = 0;
    const int middle = rect.Top + size.cy * 2 / 3; // through the middle of the small letters
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x) {
            // Counts differences both ways: letter pixels missing from the glowing picture and
            // black ones it has in excess.
            inkMismatch += ink(x, y) != (PixelAt(glowing.get(), x, y) == clBlack);
            if (ink(x, y))
                continue;
            const bool byInk = inkWithin(x, y, 1);
            if (!outside[y * 110 + x] && byInk) {
                ++counterNearInk;
                counterGlow += glow(x, y);
            }
            // The middle third of the width, on one row through the letters: for two equal
            // letters, the blank pixels that touch ink there are in the gap between them.
            if (y == middle && byInk && outside[y * 110 + x] && x > rect.Left + size.cx / 3 &&
                x < rect.Right - size.cx / 3)
                betweenGlow += glow(x, y);
            // More than 7 pixels from any ink, well past the glow size of 3, the background must
            // be exactly white. A halo that filled the line's box instead of following the letters
            // would show here.
            if (!inkWithin(x, y, 7))
                farGlow += PixelAt(glowing.get(), x, y) != clWhite;
        }
    EXPECT_EQ(inkMismatch, 0) << "the text itself in the canvas's font";
    // Without enough counter pixels the equality below could hold as 0 == 0.
    ASSERT_GT(counterNearInk, 20);
    EXPECT_EQ(counterGlow, counterNearInk) << "the halo lines the letters' counters";
    EXPECT_GT(betweenGlow, 0) << "and the space between the letters";
    EXPECT_EQ(farGlow, 0) << "and leaves the rest of the line's box alone";
}

TEST(GlowTest, GlowSizeZeroKeepsTheMaskShape)
{
    auto mask = MakeBitmap32(8, 8);
    FillBitmapPixels(mask.get(), 0);
    static_cast<DWORD*>(mask->ScanLine(3))[3] = 0xFFFFFFFF;
    auto glow = std::make_unique<TBitmap>();
    MakeGlowImage(glow.get(), mask.get(), 0, clBlue);
    // The white of the mask counts as coverage, not colour: the pixel comes out as opaque blue.
    // Its neighbour stays fully transparent, so size 0 neither blurs nor shifts the shape.
    EXPECT_EQ(static_cast<const DWORD*>(glow->ScanLine(3))[3], DWORD(0xFF0000FF));
    EXPECT_EQ(static_cast<const DWORD*>(glow->ScanLine(3))[4], DWORD(0));
}

TEST(GlowTest, MaskOfAnOpaqueImageTreatsTheTopLeftColourAsBackground)
{
    auto image = MakeBitmap32(16, 16);
    FillBitmapPixels(image.get(), 0xFFFF00FF);
    static_cast<DWORD*>(image->ScanLine(8))[8] = 0xFF000000;
    auto glow = std::make_unique<TBitmap>();
    // The glow adds 2 pixels on every side, 16 + 2 + 2 = 20, so a pixel (x, y) of the image is
    // found at (x + 2, y + 2). The corner is read at (2, 2) and the black dot from (8, 8) at (10,
    // 10).
    MakeGlowImage(glow.get(), image.get(), 2, clWhite);
    EXPECT_EQ(glow->Width(), 20);
    // Alpha can't mark the shape here, as it is 255 throughout the image. The corner's colour has
    // to be dropped for this pixel to be transparent.
    EXPECT_EQ(static_cast<const DWORD*>(glow->ScanLine(2))[2] >> 24, DWORD(0));
    EXPECT_GT(static_cast<const DWORD*>(glow->ScanLine(10))[10] >> 24, DWORD(0));
}

TEST(GlowTest, APictureGlowsInItsShapeWhateverKindOfListHoldsIt)
{
    // A red square (4..12) on a background the list hides: by its mask, by its alpha, or (a list
    // without a mask) as the colour of the picture's corner.
    const struct {
        const char* Name;
        TColorDepth Depth;
        bool Masked, Alpha;
    } lists[] = {
        {"masked", cdDeviceDependent, true, false},
        {"masked, 24-bit", cd24Bit, true, false},
        {"without a mask", cdDeviceDependent, false, false},
        {"32-bit with alpha", cd32Bit, false, true},
    };
    for (const auto& l : lists) {
        TImageList images(nullptr);
        images.SetColorDepth(l.Depth);
        images.SetMasked(l.Masked);
        auto picture = MakeBitmap32(16, 16);
        FillBitmapPixels(picture.get(), l.Alpha ? 0 : 0x00FF00FF);
        for (int y = 4; y < 12; ++y)
            for (int x = 4; x < 12; ++x)
                static_cast<DWORD*>(picture->ScanLine(y))[x] = l.Alpha ? 0xFFFF0000 : 0x00FF0000;
        // Only a masked list is given the colour to hide. The unmasked one stores the fuchsia
        // background as part of the picture, and the glow has to find it from the corner.
        if (l.Masked)
            images.AddMasked(picture.get(), clFuchsia);
        else
            images.Add(picture.get(), nullptr);
        TBitmap glow;
        MakeImageListGlow(&glow, &images, 0, clBlue, 2);
        ASSERT_EQ(glow.Width(), 20) << l.Name;
        const auto alphaAt = [&](int x, int y) { return static_cast<const DWORD*>(glow.ScanLine(y))[x] >> 24; };
        // With the border of 2, (10, 10) is the picture's (8, 8), inside the square, which now
        // runs from 6 to 14. The point (1, 1) is in the added border, where a glow of the whole 16
        // x 16 picture would show.
        EXPECT_GT(alphaAt(10, 10), 200u) << l.Name;
        EXPECT_EQ(alphaAt(1, 1), 0u) << l.Name;
    }
}

TEST(GlowTest, StackBlurSpreadsAPointSymmetrically)
{
    auto bitmap = MakeBitmap32(9, 9);
    FillBitmapPixels(bitmap.get(), 0xFF000000);
    static_cast<DWORD*>(bitmap->ScanLine(4))[4] = 0xFFFFFFFF;
    StackBlurBitmap(bitmap.get(), 2);
    auto red = [&](int x, int y) { return (static_cast<const DWORD*>(bitmap->ScanLine(y))[x] >> 16) & 0xFF; };
    // The point is brightest in the middle and fades equally to left and right, above and below. A
    // radius of 2 reaches (6, 4) and stops before (7, 4).
    EXPECT_GT(red(4, 4), red(5, 4));
    EXPECT_EQ(red(3, 4), red(5, 4));
    EXPECT_EQ(red(4, 3), red(4, 5));
    EXPECT_GT(red(6, 4), 0u);
    EXPECT_EQ(red(7, 4), 0u);
    // The blur must not make an opaque bitmap transparent at its edges, where part of the radius
    // falls outside.
    EXPECT_EQ(static_cast<const DWORD*>(bitmap->ScanLine(0))[0] >> 24, DWORD(255));
}

TEST(ElementPaintersTest, SystemStyleTextColoursByState)
{
    using TGetter = TColor (*)(TscsCtrlState, const TControl*);
    // The getters share one signature, so one table covers them. No custom style is active and no
    // control is given: they answer with plain system colours, and hot looks like normal.
    for (TGetter getter : {&GetButtonTextColor, &GetToolButtonTextColor, &GetCheckBoxTextColor,
                           &GetHeaderSectionTextColor, &GetTabTextColor, &GetTabButtonTextColor}) {
        EXPECT_EQ(getter(scsNormal, nullptr), clBtnText);
        EXPECT_EQ(getter(scsHot, nullptr), clBtnText);
        EXPECT_EQ(getter(scsDisabled, nullptr), clGrayText);
    }
    EXPECT_EQ(GetCaptionTextColor(scsDisabled, nullptr), clInactiveCaptionText);
    EXPECT_EQ(GetCaptionTextColor(scsFocused, nullptr), clCaptionText);
    EXPECT_EQ(GetEditColor(scsHot, nullptr), clWindow);
    EXPECT_EQ(GetEditFontColor(scsDisabled, nullptr), clGrayText);
}

TEST(ElementPaintersTest, ClassicProgressBarAndCheckBox)
{
    TInjectedPlatformFacts classic({.ThemesActive = false});
    // Without themes the box stays at 13 pixels, even for a scale of 2.0.
    EXPECT_EQ(GetCheckBoxSize(nullptr, nullptr, 2.0), 13);
    struct {
        // Green columns out of the 8 inside the frame: 50 of 100 gives 4. An empty range (10 to
        // 10) gives 0 rather than a division by zero, a position below the minimum gives 0, and
        // one beyond the maximum stops at 8.
        int Minimum, Position, Maximum, GreenColumns;
    } cases[] = {{0, 50, 100, 4}, {10, 10, 10, 0}, {10, 5, 20, 0}, {0, 100, 100, 8}, {0, 250, 100, 8}};
    for (const auto& c : cases) {
        // The bar sits inside a black surround that it must leave alone.
        auto bitmap = Canvas32(30, 6, clBlack);
        DrawItemProgressBar(bitmap->Canvas(), Rect(0, 0, 10, 6), c.Minimum, nullptr, c.Position, c.Maximum);
        EXPECT_EQ(CountColor(bitmap.get(), Rect(1, 2, 9, 3), clGreen), c.GreenColumns) << c.Position;
        EXPECT_EQ(CountColor(bitmap.get(), Rect(1, 2, 9, 3), clWhite), 8 - c.GreenColumns) << c.Position;
        EXPECT_EQ(CountColor(bitmap.get(), Rect(10, 0, 30, 6), clBlack), 20 * 6) << c.Position;
    }
}

TEST(ElementPaintersTest, CustomStyleDrawsItsElementsAndMapsItsColours)
{
    // These two have to come before the style object is made, which is active from there to the
    // end of the test.
    EXPECT_FALSE(UsesCustomStyle(nullptr));
    EXPECT_FALSE(IsWindowsStyle(nullptr));
    TActiveTestStyle style(u"Test Windows Blue");
    EXPECT_TRUE(UsesCustomStyle(nullptr));
    EXPECT_TRUE(IsWindowsStyle(nullptr));
    EXPECT_EQ(GetStyleSystemColor(clBtnFace, nullptr), style->GetSystemColor(clBtnFace));
    EXPECT_EQ(GetEditColor(scsHot, nullptr), style->GetStyleColor(scEditDisabled));
    EXPECT_EQ(GetEditColor(scsNormal, nullptr), style->GetStyleColor(scEdit));

    auto bitmap = Canvas32(40, 20);
    // A focused button is drawn with the element for the defaulted state. The pixel compared is
    // the centre of the button, away from its frame.
    DrawPushButton(bitmap->Canvas(), Rect(0, 0, 40, 20), scsFocused, nullptr, 1, true);
    const COLORREF defaulted =
        style->ElementColor(TCustomStyleServices::GetElementDetails(tbPushButtonDefaulted));
    EXPECT_EQ(static_cast<COLORREF>(PixelAt(bitmap.get(), 20, 10)), defaulted);

    // Selection blended over white at 175 of 255 when neither focused nor opaque.
    auto selection = Canvas32(10, 10, clWhite);
    DrawItemSelection(selection->Canvas(), Rect(0, 0, 10, 10), false, nullptr, false);
    const COLORREF cell = style->ElementColor(TCustomStyleServices::GetElementDetails(tgCellSelected));
    const TColor blended = PixelAt(selection.get(), 5, 5);
    // Red of the selection weighted 175 and of the white background 80, which is 255 - 175. Both
    // colours have red in the low byte, and the tolerance covers rounding.
    EXPECT_NEAR(blended & 0xFF, (GetRValue(cell) * 175 + 255 * 80) / 255, 2);
}
