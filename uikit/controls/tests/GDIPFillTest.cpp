/*
 * Checks how TGDIPFill paints, copies and stores its settings. The painting tests share a fixture
 * with one fill and one 60 by 40 surface: they paint, read single pixels back, and take a new
 * surface where earlier paint would disturb the result. The storing tests set up a source with
 * SetEverything, send it through Assign, an INI section or the clipboard, and compare the maps
 * that Settings reads from the properties. Pictures come from KeyedHalves, whose two colours show
 * where and how large they were drawn. The clipboard test uses, and clears, the real clipboard.
 */
#include <gtest/gtest.h>

#include <map>

#include "Clipbrd.h"
#include "GDIPFill.h"
#include "IniFiles.h"
#include "KitUnits.h"
#include "SysUtils.h"
#include "TypInfo.h"
#include "WideText.h"

using namespace RurGDIP;

namespace {

// Red on the left half, lime on the right, with a blue bottom-left pixel (the bitmap's key).
TColor KeyedHalves(int x, int y) { return x == 0 && y == 3 ? clBlue : x < 2 ? clRed : clLime; }

// Every ordinal setting by name, to compare two fills.
std::map<String, Int64> Settings(const TGDIPFill& fill)
{
    // Properties of other kinds are left out, so the tests check the pictures separately. As the
    // names are the keys, a failed comparison shows which setting differs.
    std::map<String, Int64> result;
    for (const TPropInfo* prop : GetPropList(fill))
        if (prop->Type.Kind == tkInteger || prop->Type.Kind == tkEnumeration)
            result[prop->Name] = GetOrdProp(fill, *prop);
    return result;
}

// A fill that differs from the defaults in every ordinal setting.
void SetEverything(TGDIPFill& f)
{
    // Each value has to differ from the default, otherwise a setting lost in copying or storing
    // would go unnoticed. A new ordinal property needs a line here to be covered.
    f.SetColor(0x112233);
    f.SetColorTo(0x445566);
    f.SetColorMirror(0x778899);
    // The neighbour of clNone must survive as its own value and not be taken for no colour;
    // IniSectionRoundTrip reads this same number back.
    f.SetColorMirrorTo(clNone - 1);
    f.SetGradientType(gtHorizontal);
    f.SetGradientMirrorType(gtAngle);
    f.SetHatchStyle(HatchStyleCross);
    f.SetHatchStyleMirror(HatchStyleWave);
    f.SetBackGroundPictureAspectRatio(true);
    f.SetBackGroundPictureMode(pmInsideFill);
    f.SetBackGroundPicturePosition(ppCenterRight);
    f.SetBackGroundPictureLeft(3);
    f.SetBackGroundPictureTop(4);
    f.SetBackGroundPictureAspectMode(pmNormal);
    f.SetPicturePosition(ppBottomCenter);
    f.SetPictureLeft(5);
    f.SetPictureTop(6);
    f.SetPictureSize(psCustom);
    f.SetPictureWidth(70);
    f.SetPictureHeight(80);
    f.SetPictureAspectRatio(true);
    f.SetPictureAspectMode(pmNormal);
    // The four opacities and the border's take the different values 1 to 5, so two properties
    // exchanged by mistake show up.
    f.SetOpacity(1);
    f.SetOpacityTo(2);
    f.SetOpacityMirror(3);
    f.SetOpacityMirrorTo(4);
    f.SetBorderColor(0x010203);
    f.SetBorderOpacity(5);
    f.SetBorderWidth(3);
    f.SetRounding(7);
    f.SetRoundingType(rtRight);
    f.SetShadowColor(0x0A0B0C);
    f.SetShadowOffset(2);
    f.SetShadowType(stSurround);
    f.SetAngle(33);
    f.SetGlow(gmRadialGradient);
    f.SetGlowGradientColor(0x123456);
    f.SetGlowRadialColor(0x654321);
}

// The INI settings that the file keeps (not the aspect flags and modes nor the shadow type).
std::map<String, Int64> IniSettings(const TGDIPFill& fill)
{
    // Both sides of a comparison must go through this function, since it removes the names that
    // the section does not carry.
    std::map<String, Int64> result = Settings(fill);
    for (const char16_t* name : {u"BackGroundPictureAspectRatio", u"BackGroundPictureAspectMode", u"PictureAspectRatio",
                                 u"PictureAspectMode", u"ShadowType"})
        result.erase(name);
    return result;
}

// The name is fixed, so a test has to delete the file before and after its use. The folder already
// ends in a backslash, which is why the name follows directly.
String TempIniPath()
{
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    return FromWidePtr(folder) + u"gdipfill-test.ini";
}

// The test framework builds a new fixture for each test, so every one starts with a default fill
// and an unpainted surface.
class GDIPFillPaint : public ::testing::Test {
protected:
    GDIPFillPaint() : FSurface(60, 40) {}

    // Solid colours: no gradient, so that pixels can be compared exactly.
    void Solid(TColor color)
    {
        FFill.SetColor(color);
        // No end colour means no gradient, whatever gradient type is set.
        FFill.SetColorTo(clNone);
    }
    // Returns what Fill returns: the rectangle left for the content after the shadow has taken its
    // share.
    TGPRectF Paint(TGPRectF rect = MakeRectF(0, 0, 60, 40)) { return FFill.Fill(&FSurface.Graphics(), rect); }
    TColor At(int x, int y) { return FSurface.At(x, y); }

    TGDIPFill FFill;
    TGPSurface FSurface;
};

// Exact comparison is right here because the expected coordinates are whole numbers, which floats
// hold without rounding.
bool SameRect(const TGPRectF& a, const TGPRectF& b)
{
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

} // namespace

TEST_F(GDIPFillPaint, DefaultFillIsAVerticalGradientOverTheWholeRectangle)
{
    EXPECT_TRUE(SameRect(Paint(), MakeRectF(0, 0, 60, 40)));
    const TColor top = At(30, 0), bottom = At(30, 39);
    // The red channel alone stands for brightness: it has to fall from the top row to the bottom
    // row, and stay equal from left to right.
    EXPECT_GT(GetRValue(top), GetRValue(bottom));
    EXPECT_GE(GetRValue(top), 0xB0); // the end colours lie just outside the rectangle
    EXPECT_LE(GetRValue(bottom), 0x90);
    EXPECT_EQ(GetRValue(At(0, 20)), GetRValue(At(59, 20))); // no border and no shadow
    EXPECT_NE(At(0, 0), clWhite);
}

TEST_F(GDIPFillPaint, SolidAndNoColour)
{
    Solid(clRed);
    Paint();
    // Two opposite corners show that the fill reaches both the first and the last pixel.
    EXPECT_EQ(At(0, 0), clRed);
    EXPECT_EQ(At(59, 39), clRed);

    // A new surface starts white, so white after the call means that nothing was drawn.
    TGPSurface other(10, 10);
    FFill.SetColor(clNone);
    FFill.Fill(&other.Graphics(), MakeRectF(0, 0, 10, 10));
    EXPECT_EQ(other.At(5, 5), clWhite);
}

TEST_F(GDIPFillPaint, MirrorHalvesOverlapByTwoPixels)
{
    TGPSurface surface(200, 100);
    Solid(clRed);
    FFill.SetColorMirror(clBlue);
    FFill.Fill(&surface.Graphics(), MakeRectF(0, 0, 200, 100));
    // The column is read on both sides of the seam: in a height of 100 the middle is 50, the last
    // red row is 48 and the first blue one 49.
    EXPECT_EQ(surface.At(100, 0), clRed);
    EXPECT_EQ(surface.At(100, 48), clRed);
    EXPECT_EQ(surface.At(100, 49), clBlue); // the lower part starts at 50 - 1
    EXPECT_EQ(surface.At(100, 99), clBlue);

    FFill.SetGradientType(gtHatch); // a hatch has no mirror half
    // With the start and end colours both red, every hatch pixel is red whichever of the two it
    // takes, so any blue left in the lower half would come from the mirror.
    FFill.SetColorTo(clRed);
    FFill.Fill(&surface.Graphics(), MakeRectF(0, 0, 200, 100));
    EXPECT_EQ(surface.At(100, 80), clRed);
    EXPECT_EQ(surface.At(101, 81), clRed);
}

TEST_F(GDIPFillPaint, ShadowsShrinkTheContent)
{
    Solid(clRed);
    FFill.SetShadowColor(clBlack);
    FFill.SetShadowOffset(4);
    FFill.SetShadowType(stSurround);
    // A surrounding shadow takes its offset from all four sides: 60 - 2 * 4 = 52 and 40 - 2 * 4 =
    // 32.
    EXPECT_TRUE(SameRect(Paint(), MakeRectF(4, 4, 52, 32)));
    // The shadow's exact shade is left open; the pixel must only be neither background nor
    // content.
    EXPECT_NE(At(2, 20), clWhite);
    EXPECT_NE(At(2, 20), clRed);
    EXPECT_EQ(At(4, 20), clRed);

    FFill.SetShadowType(stRightBottom);
    FFill.SetShadowOffset(5);
    TGPSurface right(60, 40);
    // This shadow takes its offset from the right and the bottom only, so 60 by 40 becomes 55 by
    // 35 and the origin stays at 0.
    EXPECT_TRUE(SameRect(FFill.Fill(&right.Graphics(), MakeRectF(0, 0, 60, 40)), MakeRectF(0, 0, 55, 35)));
    EXPECT_NE(right.At(57, 20), clWhite);
    EXPECT_EQ(right.At(50, 20), clRed);

    FFill.SetShadowType(stBottom);
    FFill.SetShadowOffset(6);
    TGPSurface bottom(60, 40);
    // Only the height gives way: 40 - 6 = 34, with the full width kept.
    EXPECT_TRUE(SameRect(FFill.Fill(&bottom.Graphics(), MakeRectF(0, 0, 60, 40)), MakeRectF(0, 0, 60, 34)));
    EXPECT_NE(bottom.At(30, 37), clWhite);

    FFill.SetShadowColor(clNone); // no colour, no shadow
    TGPSurface none(60, 40);
    EXPECT_TRUE(SameRect(FFill.Fill(&none.Graphics(), MakeRectF(0, 0, 60, 40)), MakeRectF(0, 0, 60, 40)));
}

TEST_F(GDIPFillPaint, BorderRoundingAndOpacity)
{
    Solid(clRed);
    FFill.SetBorderColor(clBlue);
    Paint(MakeRectF(10, 10, 40, 20));
    // The border is drawn on the rectangle's own first column, 10, and not outside it: column 9 is
    // still background.
    EXPECT_EQ(At(10, 20), clBlue);
    EXPECT_EQ(At(30, 20), clRed);
    EXPECT_EQ(At(9, 20), clWhite);

    // Says for each rounding type which of the two top corners must be cut away.
    const struct {
        TFillRoundingType Type;
        bool TopLeftRound, TopRightRound;
    } corners[] = {{rtBoth, true, true}, {rtLeft, true, false}, {rtRight, false, true}, {rtBottom, false, false},
                   {rtNone, false, false}};
    FFill.SetBorderColor(clNone);
    FFill.SetRounding(8);
    for (const auto& c : corners) {
        TGPSurface surface(60, 40);
        FFill.SetRoundingType(c.Type);
        FFill.Fill(&surface.Graphics(), MakeRectF(10, 10, 40, 20));
        // The pixel lies one step inside the corner. It stays white only where the rounding cuts
        // it off; 48 is the matching column on the right, as the rectangle ends at 49.
        EXPECT_EQ(surface.At(11, 11) == clWhite, c.TopLeftRound) << int(c.Type);
        EXPECT_EQ(surface.At(48, 11) == clWhite, c.TopRightRound) << int(c.Type);
        EXPECT_EQ(surface.At(30, 20), clRed);
    }

    // The rounding is taken back so that a white pixel below can only come from the opacity.
    FFill.SetRounding(0);
    FFill.SetOpacity(0);
    TGPSurface clear(10, 10);
    FFill.Fill(&clear.Graphics(), MakeRectF(0, 0, 10, 10));
    EXPECT_EQ(clear.At(5, 5), clWhite);
    FFill.SetOpacity(255);
    TGPSurface overridden(10, 10);
    FFill.Fill(&overridden.Graphics(), MakeRectF(0, 0, 10, 10), 255, 0); // the start opacity given by the caller
    EXPECT_EQ(overridden.At(5, 5), clWhite);
}

TEST_F(GDIPFillPaint, RadialGlowAndFocus)
{
    FFill.SetGradientType(gtRadial);
    FFill.SetColor(clBlue);
    FFill.SetColorTo(clRed);
    Paint();
    EXPECT_GT(GetRValue(At(30, 1)), GetBValue(At(30, 1))); // the centre at the top middle
    // The corner farthest from the centre shows the pure start colour, so the gradient runs from
    // the end colour in the middle outwards.
    EXPECT_EQ(At(0, 39), clBlue);

    TGDIPFill glow;
    // On a black fill without a gradient, any red in a pixel must come from the glow.
    glow.SetColor(clBlack);
    glow.SetColorTo(clNone);
    glow.SetGlow(gmGradient);
    TGPSurface surface(60, 40);
    glow.Fill(&surface.Graphics(), MakeRectF(0, 0, 60, 40));
    EXPECT_GT(GetRValue(surface.At(30, 1)), 150); // the outline one pixel in
    EXPECT_GT(GetRValue(surface.At(30, 2)), 0);   // the top highlight
    EXPECT_EQ(surface.At(30, 20), clBlack);
    EXPECT_GT(GetRValue(surface.At(30, 37)), 0); // the bottom highlight
    glow.SetGlow(gmRadial);
    TGPSurface radial(60, 40);
    glow.Fill(&radial.Graphics(), MakeRectF(0, 0, 60, 40));
    EXPECT_GT(GetRValue(radial.At(30, 5)), 0);
    EXPECT_EQ(radial.At(5, 20), clBlack); // outside the ellipse

    TGDIPFill focus;
    focus.SetColor(clRed);
    focus.SetColorTo(clNone);
    focus.SetFocus(true);
    focus.SetFocusColor(clBlack);
    TGPSurface focused(60, 40);
    focus.Fill(&focused.Graphics(), MakeRectF(0, 0, 60, 40));
    // The focus rectangle lies one pixel inside the fill on each side: 60 - 2 = 58 and 40 - 2 =
    // 38.
    EXPECT_TRUE(SameRect(focus.FocusRect(), MakeRectF(1, 1, 58, 38)));
    // Counts black pixels along the top edge of the focus rectangle, 58 in all. The wide limits
    // allow for different dot patterns but exclude both a missing and a solid line.
    int dots = 0;
    for (int x = 1; x < 59; ++x)
        dots += focused.At(x, 1) == clBlack;
    EXPECT_GT(dots, 10);
    EXPECT_LT(dots, 50); // dotted, not solid
}

TEST_F(GDIPFillPaint, ALineOnePixelHighDrawsOnlyTheBorder)
{
    Solid(clRed);
    FFill.SetBorderColor(clBlue);
    Paint(MakeRectF(0, 10, 60, 1));
    EXPECT_EQ(At(5, 10), clBlue);
    EXPECT_EQ(At(5, 12), clWhite);
    // The whole row is searched, because a single red pixel would mean that the content was
    // painted too.
    for (int x = 0; x < 60; ++x)
        EXPECT_NE(At(x, 10), clRed);
}

TEST_F(GDIPFillPaint, PicturesArePlaced)
{
    // The expected points follow from a 4 by 4 picture on 60 by 40: centred at (60 - 4) / 2 = 28
    // and (40 - 4) / 2 = 18, and at the far edges at 56 and 36.
    const struct {
        TFillPicturePosition Position;
        int Left, Top;
        TPoint RedAt;
    } cases[] = {
        {ppTopLeft, 0, 0, {0, 0}},        {ppTopLeft, 3, 2, {3, 2}},       {ppTopCenter, 0, 0, {28, 0}},
        {ppTopRight, 0, 0, {56, 0}},      {ppBottomLeft, 0, 0, {0, 36}},   {ppBottomCenter, 0, 0, {28, 36}},
        {ppBottomRight, 0, 0, {56, 36}},  {ppCenterLeft, 0, 0, {0, 18}},   {ppCenterCenter, 0, 0, {28, 18}},
        {ppCenterRight, 0, 0, {56, 18}},  {ppCustom, 10, 5, {10, 5}},
    };
    Solid(clWhite);
    FFill.Picture()->LoadFromStream(*BitmapBytes(4, 4, KeyedHalves));
    for (const auto& c : cases) {
        // A black start shows that the white around the picture really is the fill's own colour.
        TGPSurface surface(60, 40, clBlack);
        FFill.SetPicturePosition(c.Position);
        FFill.SetPictureLeft(c.Left);
        FFill.SetPictureTop(c.Top);
        FFill.Fill(&surface.Graphics(), MakeRectF(0, 0, 60, 40));
        // The picture's first column is red and its fourth lime, so both checks together fix its
        // position and its width.
        EXPECT_EQ(surface.At(c.RedAt.X, c.RedAt.Y), clRed) << int(c.Position);
        EXPECT_EQ(surface.At(c.RedAt.X + 3, c.RedAt.Y), clLime) << int(c.Position);
    }
    FFill.SetPicturePosition(ppTopLeft);
    FFill.SetPictureLeft(0);
    FFill.SetPictureTop(0);
    // Eight pixels for a picture of four double it, so red covers columns 0 to 3 and lime 4 to 7.
    FFill.SetPictureSize(psCustom);
    FFill.SetPictureWidth(8);
    FFill.SetPictureHeight(8);
    TGPSurface custom(60, 40);
    FFill.Fill(&custom.Graphics(), MakeRectF(0, 0, 60, 40));
    EXPECT_EQ(custom.At(1, 1), clRed);
    EXPECT_EQ(custom.At(6, 1), clLime);

    FFill.SetPicturePosition(ppStretched);
    TGPSurface stretched(60, 40);
    FFill.Fill(&stretched.Graphics(), MakeRectF(0, 0, 60, 40));
    // Stretched over 60 pixels, the halves meet at 30. The rows are near the top, away from the
    // single blue pixel, which now covers a block at the bottom left.
    EXPECT_EQ(stretched.At(10, 10), clRed);
    EXPECT_EQ(stretched.At(40, 15), clLime);

    // A background picture only with the texture kind.
    TGDIPFill textured;
    textured.BackGroundPicture()->LoadFromStream(*BitmapBytes(4, 4, KeyedHalves));
    textured.SetBackGroundPicturePosition(ppTopRight);
    textured.SetColor(clWhite);
    textured.SetColorTo(clNone);
    TGPSurface plain(60, 40);
    textured.Fill(&plain.Graphics(), MakeRectF(0, 0, 60, 40));
    // The same picture is loaded, but the fill is not of the texture kind yet, so its place shows
    // the plain colour.
    EXPECT_EQ(plain.At(56, 0), clWhite);
    textured.SetGradientType(gtTexture);
    TGPSurface texture(60, 40);
    textured.Fill(&texture.Graphics(), MakeRectF(0, 0, 60, 40));
    EXPECT_EQ(texture.At(56, 0), clRed);
    EXPECT_EQ(texture.At(59, 0), clLime);
}

TEST(GDIPFillTest, PicturesFitKeepingTheirAspect)
{
    // The smaller of the two ratios is used: 100 / 40 = 2.5 against 100 / 20 = 5 gives 100 by 50.
    // In the normal mode a picture is shrunk but not enlarged, so 200 by 40 halves to 100 by 20
    // while 20 by 40 stays. An empty side gives an empty size.
    EXPECT_EQ(FitPictureSize(40, 20, 100, 100, pmStretch), (TSize{100, 50}));
    EXPECT_EQ(FitPictureSize(20, 40, 100, 100, pmStretch), (TSize{50, 100}));
    EXPECT_EQ(FitPictureSize(20, 40, 100, 100, pmNormal), (TSize{20, 40}));
    EXPECT_EQ(FitPictureSize(200, 40, 100, 100, pmNormal), (TSize{100, 20}));
    EXPECT_EQ(FitPictureSize(0, 40, 100, 100, pmStretch), (TSize{0, 0}));
}

TEST(GDIPFillTest, SettersAssignAndUpdatesNotify)
{
    TGDIPFill fill;
    int changes = 0;
    fill.SetOnChange(TNotifyEvent([&](TObject*) { ++changes; }));
    fill.SetColor(0xC0C0C0); // the same value
    EXPECT_EQ(changes, 0);
    fill.SetColor(clRed);
    EXPECT_EQ(changes, 1);
    fill.Picture()->LoadFromStream(*BitmapBytes(2, 2, KeyedHalves)); // the pictures notify too
    EXPECT_EQ(changes, 2);
    // A change between BeginUpdate and EndUpdate stays silent, and EndUpdate does not make up for
    // it.
    fill.BeginUpdate();
    fill.SetRounding(3);
    fill.EndUpdate();
    EXPECT_EQ(changes, 2);

    TGDIPFill source;
    SetEverything(source);
    // Set only on the source, to show that Assign does not carry the focus over.
    source.SetFocus(true);
    source.Picture()->LoadFromStream(*BitmapBytes(4, 4, KeyedHalves));
    changes = 0;
    fill.Assign(&source);
    // Many settings and a picture change, yet the handler hears of them once.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Settings(fill), Settings(source));
    EXPECT_FALSE(fill.Focus());
    EXPECT_EQ(fill.Picture()->Width(), 4);
}

TEST(GDIPFillTest, PlainColourOnlyWhereTheFillPaintsOneOpaqueColourAndNothingElse)
{
    const struct {
        const char* Case;
        void (*Change)(TGDIPFill&);
        TColor Plain;
    } cases[] = {
        {"a vertical gradient from a colour to itself", [](TGDIPFill&) {}, clRed},
        {"solid", [](TGDIPFill& f) { f.SetGradientType(gtSolid); f.SetColorTo(clBlue); }, clRed},
        {"no end colour", [](TGDIPFill& f) { f.SetColorTo(clNone); }, clRed},
        {"an angle to itself", [](TGDIPFill& f) { f.SetGradientType(gtAngle); }, clRed},
        {"two colours", [](TGDIPFill& f) { f.SetColorTo(clBlue); }, clNone},
        {"no colour", [](TGDIPFill& f) { f.SetColor(clNone); }, clNone},
        {"see-through start", [](TGDIPFill& f) { f.SetOpacity(200); }, clNone},
        {"see-through end", [](TGDIPFill& f) { f.SetOpacityTo(200); }, clNone},
        {"radial", [](TGDIPFill& f) { f.SetGradientType(gtRadial); }, clNone},
        {"hatch", [](TGDIPFill& f) { f.SetGradientType(gtHatch); }, clNone},
        {"texture", [](TGDIPFill& f) { f.SetGradientType(gtTexture); }, clNone},
        {"mirror", [](TGDIPFill& f) { f.SetColorMirror(clRed); }, clNone},
        {"rounding", [](TGDIPFill& f) { f.SetRounding(4); }, clNone},
        {"border", [](TGDIPFill& f) { f.SetBorderColor(clBlack); f.SetBorderWidth(1); }, clNone},
        {"shadow", [](TGDIPFill& f) { f.SetShadowColor(clBlack); f.SetShadowOffset(3); }, clNone},
        {"glow", [](TGDIPFill& f) { f.SetGlow(gmGradient); }, clNone},
        {"focus", [](TGDIPFill& f) { f.SetFocus(true); }, clNone},
        {"picture", [](TGDIPFill& f) { f.Picture()->LoadFromStream(*BitmapBytes(2, 2, KeyedHalves)); }, clNone},
    };
    for (const auto& c : cases) {
        TGDIPFill fill;
        // Each case starts from an opaque red fill without border or shadow and changes as little
        // as it can, so the result can be put down to that change. The answer clNone means that
        // the fill cannot be replaced by one flat colour.
        fill.SetColor(clRed);
        fill.SetColorTo(clRed);
        fill.SetBorderColor(clNone);
        fill.SetShadowOffset(0);
        c.Change(fill);
        EXPECT_EQ(fill.PlainColor(), c.Plain) << c.Case;
    }
}

TEST(GDIPFillTest, IniSectionRoundTrip)
{
    const String path = TempIniPath();
    // A file left behind by an interrupted run could supply keys that this run failed to write.
    DeleteFileW(WidePtr(path));
    TGDIPFill source;
    SetEverything(source);
    source.Picture()->LoadFromStream(*BitmapBytes(4, 4, KeyedHalves));
    source.SaveToFile(path, u"Fill");
    {
        TIniFile ini(path);
        const Int64 bytes = BitmapBytes(4, 4, KeyedHalves)->Size();
        // The picture is stored as text with two hexadecimal digits for each byte, so 100 bytes
        // would give a length of 200.
        EXPECT_EQ(ini.ReadInteger(u"Fill", u"PictureTextLength", 0), 2 * bytes);
        EXPECT_EQ(ini.ReadInteger(u"Fill", u"PictureSize", -1), int(psCustom)); // the size mode keeps its key
        EXPECT_EQ(ini.ReadInteger(u"Fill", u"ColorMirrorTo", 0), int(clNone - 1));
        // The empty background picture is recorded with length 0, and the loaded fill must then
        // have none.
        EXPECT_EQ(ini.ReadInteger(u"Fill", u"BackgroundPictureSize", -1), 0);
        EXPECT_EQ(ini.ReadString(u"Fill", u"Picture", u"").substr(0, 4), u"424D"); // "BM"
    }
    TGDIPFill loaded;
    loaded.LoadFromFile(path, u"Fill");
    EXPECT_EQ(IniSettings(loaded), IniSettings(source));
    EXPECT_EQ(loaded.PictureSize(), psCustom);
    EXPECT_EQ(loaded.Picture()->Width(), 4);
    EXPECT_TRUE(loaded.BackGroundPicture()->Empty());

    TGDIPFill untouched; // missing keys keep the current values
    untouched.SetRounding(9);
    untouched.LoadFromFile(path, u"Other");
    EXPECT_EQ(untouched.Rounding(), 9);
    DeleteFileW(WidePtr(path));
}

TEST(GDIPFillTest, IniFilesOfTheOlderLayoutStillLoad)
{
    // There "PictureSize" held the picture text's length; the size mode was lost.
    TMemoryStream bytes;
    BitmapBytes(4, 4, KeyedHalves)->SaveToStream(bytes);
    String hex;
    for (Int64 i = 0; i < bytes.Size(); ++i)
        hex += IntToHex(static_cast<const Byte*>(bytes.Memory())[i], 2);
    TMemIniFile ini(u"");
    ini.WriteInteger(u"Fill", u"Rounding", 4);
    ini.WriteString(u"Fill", u"Picture", hex);
    // No PictureTextLength is written. The length is far too large for a size mode, so the loader
    // has to take it as the length and leave the mode at its default.
    ini.WriteInteger(u"Fill", u"PictureSize", int(hex.size()));
    TGDIPFill fill;
    fill.LoadFromFile(ini, u"Fill");
    EXPECT_EQ(fill.Rounding(), 4);
    EXPECT_EQ(fill.PictureSize(), psOriginal);
    EXPECT_EQ(fill.Picture()->Height(), 4);
}

// A hand-edited or foreign file: a value outside an enumeration falls back to the default, an
// opacity outside a byte is clamped.
TEST(GDIPFillTest, IniValuesOutOfRangeAreRefused)
{
    TMemIniFile ini(u"");
    ini.WriteInteger(u"Fill", u"GradientType", 99);
    ini.WriteInteger(u"Fill", u"HatchStyle", -1);
    ini.WriteInteger(u"Fill", u"RoundingType", 6);
    ini.WriteInteger(u"Fill", u"Glow", 2);
    ini.WriteInteger(u"Fill", u"Opacity", 300);
    ini.WriteInteger(u"Fill", u"OpacityTo", -5);
    ini.WriteInteger(u"Fill", u"BorderOpacity", 128);
    TGDIPFill fill;
    // Moved away from the default first, so the check below can tell a fall back to the default
    // from a value simply left alone.
    fill.SetGradientType(gtHorizontal);
    fill.LoadFromFile(ini, u"Fill");
    const TGDIPFill defaults;
    EXPECT_EQ(fill.GradientType(), defaults.GradientType());
    EXPECT_EQ(fill.HatchStyle(), defaults.HatchStyle());
    EXPECT_EQ(fill.RoundingType(), defaults.RoundingType());
    EXPECT_EQ(fill.Glow(), gmRadial); // in range: taken
    // The nearest end of the range is taken: 300 becomes 255 and -5 becomes 0.
    EXPECT_EQ(fill.Opacity(), 255);
    EXPECT_EQ(fill.OpacityTo(), 0);
    EXPECT_EQ(fill.BorderOpacity(), 128);
}

TEST(GDIPFillTest, PictureTextMustBeHexadecimal)
{
    TMemIniFile ini(u"");
    ini.WriteInteger(u"Fill", u"Rounding", 6);
    // The first character is a valid digit and the second is not, so the error must come from
    // looking at each digit and not just at the first.
    ini.WriteString(u"Fill", u"Picture", u"7g");
    ini.WriteInteger(u"Fill", u"PictureTextLength", 2);
    TGDIPFill fill;
    try {
        fill.LoadFromFile(ini, u"Fill");
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), u"No Hex-Number");
    }
    EXPECT_EQ(fill.Rounding(), 6); // what was read before stays
    int changes = 0;
    fill.SetOnChange(TNotifyEvent([&](TObject*) { ++changes; }));
    // The exception left LoadFromFile halfway; a notification now proves that the blocking of
    // updates was undone on that way out as well.
    fill.SetRounding(1); // updates are not left blocked
    EXPECT_EQ(changes, 1);

    // Digits in either case.
    TMemoryStream bytes;
    BitmapBytes(4, 4, KeyedHalves)->SaveToStream(bytes);
    String hex;
    for (Int64 i = 0; i < bytes.Size(); ++i)
        hex += LowerCase(IntToHex(static_cast<const Byte*>(bytes.Memory())[i], 2));
    // The extra digit has no partner to make a byte, and the stored length counts it, so the
    // loader really meets it.
    ini.WriteString(u"Fill", u"Picture", hex + u"7");
    ini.WriteInteger(u"Fill", u"PictureTextLength", int(hex.size()) + 1); // an odd last digit is ignored
    fill.LoadFromFile(ini, u"Fill");
    EXPECT_EQ(fill.Picture()->Width(), 4);
}

TEST(GDIPFillTest, ClipboardRoundTrip)
{
    ASSERT_NE(CF_GDIPFILL(), 0);
    // Emptied first, so that the load below meets a clipboard without a fill.
    Clipboard()->Clear();
    TGDIPFill fill;
    fill.SetRounding(5);
    fill.LoadFromClipBoard(); // no fill on the clipboard: nothing changes
    EXPECT_EQ(fill.Rounding(), 5);

    TGDIPFill source;
    SetEverything(source);
    source.Picture()->LoadFromStream(*BitmapBytes(4, 4, KeyedHalves));
    source.SaveToClipBoard();
    EXPECT_TRUE(Clipboard()->HasFormat(CF_GDIPFILL()));
    TGDIPFill pasted;
    pasted.LoadFromClipBoard();
    // The full map is compared, not the reduced one: the clipboard also keeps the aspect settings
    // and the shadow type that an INI section leaves out.
    EXPECT_EQ(Settings(pasted), Settings(source));
    EXPECT_TRUE(pasted.Picture()->GetImageSizes()); // streamed pictures are measured on demand
    EXPECT_EQ(pasted.Picture()->Width(), 4);
    Clipboard()->Clear();
}
