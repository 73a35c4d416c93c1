/*
 * Each test has a painting helper draw into a fresh 32-bit bitmap and then judges the pixels. The
 * expected result takes one of three forms: a colour at a chosen point, the box around everything
 * painted, or a second bitmap drawn by direct system calls or by the same helper at another scale.
 * Tables of named rows hold the painter as a function next to what it should give, so one loop
 * runs the rows and the name tells which one failed. Injected platform facts and the active test
 * style are scoped objects: they apply until their block ends, so where they are declared decides
 * which checks they affect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Classes.h"
#include "GuiTestSupport.h"
#include "ImgList.h"
#include "KitTestSupport.h"
#include "PlatformFacts.h"
#include "SysUtils.h"
#include "TestStyle.h"
#include "WideText.h"
#include "ExtCtrls.h"
#include "scStatusBar.h"
#include "scToolBar.h"
#include "scGPControls.h"
#include "scListControls.h"

namespace {

// A list of the class name whose own disabled form the kit trusts.
class TVirtualImageList : public TImageList {
    // The class adds nothing to TImageList but its identity, so where a painter treats the two
    // lists differently, the class alone made the difference.
    TAVIN_CLASS(TVirtualImageList, TImageList)
public:
    using TImageList::TImageList;
};

// One 16 x 16 image: a red square from 4 to 12 on a masked background.
void AddRedSquare(TCustomImageList* images)
{
    // The size comes before the picture, because an image list cuts what is added into images of
    // its current width and height.
    images->SetWidth(16);
    images->SetHeight(16);
    auto picture = Canvas32(16, 16, clFuchsia);
    picture->Canvas()->Brush()->SetColor(clRed);
    // Right and bottom are exclusive: pixels 4 to 11 are red. The test's two sample points rely on
    // this, (8, 8) inside the square and (1, 1) in the masked part.
    picture->Canvas()->FillRect(Rect(4, 4, 12, 12));
    images->AddMasked(picture.get(), clFuchsia);
}

// A red image faded over white keeps full red and gains the white in the other channels; the
// list's own disabled form is a grey shape; a shared list may be blended by the system.
enum TDisabledLook { Faded, OwnForm, AsEnabled, Blended };

// Classifies one pixel of the painted square. The exact colours are tested before the range, and
// grey is what remains. The bitmap must have been white before painting, or the faded range means
// nothing.
TDisabledLook LookAt(TBitmap* bitmap, int x, int y, TColor blended)
{
    const COLORREF c = static_cast<COLORREF>(PixelAt(bitmap, x, y));
    if (c == static_cast<COLORREF>(blended))
        return Blended;
    if (c == RGB(255, 0, 0))
        return AsEnabled;
    // Red over white keeps red at 255 while green rises with the fading: at 30 % opacity it is
    // about 178, inside the range.
    if (GetRValue(c) == 255 && GetGValue(c) > 150 && GetGValue(c) < 200)
        return Faded;
    // Anything left must be a grey. A pixel that is not fails here with its value in hex, but is
    // still reported as OwnForm.
    EXPECT_EQ(GetRValue(c), GetGValue(c)) << std::hex << c;
    return OwnForm;
}

} // namespace

// Four painters each draw image 0 of three lists in disabled state. The pixel at (8, 8) tells
// which disabled form was used, and the table gives the expected one for each pair.
TEST(DisabledImagesTest, EachPainterFollowsItsOwnRule)
{
    TImageList plain(nullptr);
    TVirtualImageList virtualList(nullptr);
    AddRedSquare(&plain);
    AddRedSquare(&virtualList);
    // A list that only shares another's images, as a wrapper makes of a native control's list.
    TImageList shared(nullptr);
    // The images stay the property of the plain list. It is declared first and therefore destroyed
    // last, so the borrowed handle is valid for as long as this list exists.
    shared.SetShareImages(true);
    shared.SetHandle(plain.Handle());
    // What the system's 25 % blend makes of the red square.
    auto reference = Canvas32(16, 16, clWhite);
    // With CLR_NONE as the foreground the system blends with what is already on the canvas, so the
    // reference has to be white like the bitmaps painted below.
    ImageList_DrawEx(plain.Handle(), 0, reference->Canvas()->Handle(), 0, 0, 0, 0, CLR_NONE, CLR_NONE, ILD_BLEND25);
    const TColor blended = PixelAt(reference.get(), 8, 8);
    using TPaint = std::function<void(TCanvas*, TCustomImageList*)>;
    const struct {
        const char* Name;
        TPaint Paint;
        // Expected looks in the order of the three lists; each row's last line fills them in.
        TDisabledLook Plain, Virtual, Shared;
    } cases[] = {
        {"GDI caption painter",
         [](TCanvas* c, TCustomImageList* images) {
             // The empty caption leaves only the image, in a rect of exactly its size, so (8, 8)
             // falls inside the red square.
             DrawImageAndText(c, Rect(0, 0, 16, 16), -1, false, 1, true, false, false, clNone, false, false, images, 0,
                              u"", 0, 0);
         },
         OwnForm, Faded, Blended},
        {"GDI caption painter with glow",
         [](TCanvas* c, TCustomImageList* images) {
             // New buffers for each call, so no glow or image prepared for one list can reach the
             // picture of the next.
             TGlowBuffer text, image;
             DrawImageAndTextGlow(text, image, true, false, 1, true, false, false, false, 255, false, 3, clBlue, 0,
                                  clNone, false, false, images, 0, u"", 0, 0, -1, Rect(0, 0, 16, 16), c);
         },
         OwnForm, Faded, Blended},
        {"GDI+ caption painter",
         [](TCanvas* c, TCustomImageList* images) {
             GPDrawImageAndText(nullptr, c, Rect(0, 0, 16, 16), -1, 0, scControls::blGlyphLeft, u"", 0, images, false, false,
                                false, true, 1, false, false, false);
         },
         Faded, OwnForm, AsEnabled},
        {"list wrapper item",
         [](TCanvas* c, TCustomImageList* images) {
             // This rect is 40 wide, which is why the bitmaps below are 40 x 16; the other
             // painters are handed only the left 16 pixels.
             TRect text = Rect(0, 0, 40, 16);
             DrawListItemImage(c, text, images, 0, false, false);
         },
         Faded, OwnForm, Faded},
    };
    for (const auto& c : cases) {
        using TListLook = std::pair<TCustomImageList*, TDisabledLook>;
        // The pairs hold base class pointers, so a painter has to find out for itself which kind
        // of list it was given.
        for (const auto& [images, expected] :
             {TListLook{&plain, c.Plain}, TListLook{&virtualList, c.Virtual}, TListLook{&shared, c.Shared}}) {
            auto bitmap = Canvas32(40, 16, clWhite);
            c.Paint(bitmap->Canvas(), images);
            EXPECT_EQ(LookAt(bitmap.get(), 8, 8, blended), expected)
                << c.Name << ", " << ToUtf8(images->ClassName()) << (images->ShareImages() ? " shared" : "");
            EXPECT_EQ(PixelAt(bitmap.get(), 1, 1), clWhite) << c.Name; // the masked background stays out
        }
    }
}

namespace {

// The bounding box of every pixel that is no longer white.
TRect InkBox(TBitmap* bitmap)
{
    // Works only on a bitmap that started out white. White ink would not be counted.
    return InkBounds(bitmap, [](TColor c) { return c != clWhite; });
}

} // namespace

// Pins size and position of each glyph by its ink box. A change of one pixel in an arm, a stroke
// or the centring moves a side of the box.
TEST(ArrowGlyphsTest, EachGlyphCoversItsPixels)
{
    // Centred in (0, 0, 20, 20) or, at scale 2, (0, 0, 30, 30); line ends are not painted.
    using TDraw = std::function<void(TCanvas*)>;
    const struct {
        const char* Name;
        TDraw Draw;
        // Right and Bottom lie one past the last painted pixel: the classic arrow's box ends at
        // 13, and its tip is the pixel at x = 12.
        TRect Ink;
    } cases[] = {
        {"expand right, modern",
         [](TCanvas* c) { DrawExpandArrow(c, Rect(0, 0, 20, 20), clBlack, true, 1, 1, clGray); }, Rect(7, 6, 13, 15)},
        {"expand down, modern",
         [](TCanvas* c) { DrawExpandArrow(c, Rect(0, 0, 20, 20), clBlack, true, 1, 2, clGray); }, Rect(6, 7, 15, 13)},
        // Scale 2 draws as 1.5: arm 8, four strokes.
        {"expand right, modern, scale 2",
         [](TCanvas* c) { DrawExpandArrow(c, Rect(0, 0, 30, 30), clBlack, true, 2, 1, clGray); },
         Rect(10, 8, 20, 23)},
        {"expand right, classic",
         [](TCanvas* c) { DrawExpandArrow(c, Rect(0, 0, 20, 20), clBlack, false, 1, 1, clGray); },
         Rect(8, 6, 13, 15)},
        {"triangle down", [](TCanvas* c) { DrawTriangleArrow(c, Rect(0, 0, 20, 20), clBlack, 1, 4); },
         Rect(7, 9, 14, 13)},
        {"triangle left", [](TCanvas* c) { DrawTriangleArrow(c, Rect(0, 0, 20, 20), clBlack, 1, 1); },
         Rect(8, 7, 12, 14)},
        {"chevron right", [](TCanvas* c) { DrawChevronArrow(c, Rect(0, 0, 20, 20), clBlack, 1, 1); },
         Rect(7, 7, 12, 14)},
        {"chevron left", [](TCanvas* c) { DrawChevronArrow(c, Rect(0, 0, 20, 20), clBlack, 1, 2); },
         Rect(6, 7, 11, 14)},
    };
    // Fixes the reported system version for the whole test, so that the expected pixels do not
    // depend on the machine it runs on.
    TInjectedPlatformFacts windows7({.Version = Windows7});
    for (const auto& c : cases) {
        auto bitmap = Canvas32(30, 30);
        c.Draw(bitmap->Canvas());
        const TRect ink = InkBox(bitmap.get());
        EXPECT_EQ(ink, c.Ink) << c.Name << ": " << ink.Left << ", " << ink.Top << ", " << ink.Right << ", "
                              << ink.Bottom;
    }
    // The classic arrow: a shadowed base column and edges around a filled middle.
    auto classic = Canvas32(20, 20);
    DrawExpandArrow(classic->Canvas(), Rect(0, 0, 20, 20), clBlack, false, 1, 1, clGray);
    // All four points lie in the box Rect(8, 6, 13, 15) listed above: x = 8 is the base column,
    // (10, 10) the filling, (10, 12) the lower edge and (12, 10) the tip.
    EXPECT_EQ(PixelAt(classic.get(), 8, 10), clGray);
    EXPECT_EQ(PixelAt(classic.get(), 10, 10), clBlack);
    EXPECT_EQ(PixelAt(classic.get(), 10, 12), clGray);
    EXPECT_EQ(PixelAt(classic.get(), 12, 10), clGray);
    // A half scale draws as the next whole one.
    auto half = Canvas32(30, 30), whole = Canvas32(30, 30);
    DrawTriangleArrow(half->Canvas(), Rect(0, 0, 30, 30), clBlack, 1.5, 2);
    DrawTriangleArrow(whole->Canvas(), Rect(0, 0, 30, 30), clBlack, 2, 2);
    EXPECT_TRUE(SamePixels(half.get(), whole.get()));
}

// Compares each helper with itself at two scales, so it pins the lower limit of the scale and not
// the shape. The shapes of the expand arrow, triangle and chevron are pinned by the test above.
TEST(ArrowGlyphsTest, AScaleBelowOneDrawsAsOne)
{
    using TDraw = std::function<void(TCanvas*, double)>;
    const TRect r = Rect(0, 0, 30, 30);
    const struct {
        const char* Name;
        TDraw Draw;
    } cases[] = {
        {"down chevron", [&](TCanvas* c, double s) { DrawDownChevron(c, r, clBlack, s); }},
        {"down chevron, DC pen", [&](TCanvas* c, double s) { DrawDownChevronDC(c, r, clBlack, s); }},
        {"down triangle", [&](TCanvas* c, double s) { DrawDownTriangleDC(c, r, clBlack, s); }},
        {"drop-down arrow", [&](TCanvas* c, double s) { DrawDropDownArrow(c, r, clBlack, nullptr, s); }},
        {"expand arrow, modern", [&](TCanvas* c, double s) { DrawExpandArrow(c, r, clBlack, true, s, 2, clGray); }},
        {"expand arrow, classic", [&](TCanvas* c, double s) { DrawExpandArrow(c, r, clBlack, false, s, 1, clGray); }},
        {"triangle", [&](TCanvas* c, double s) { DrawTriangleArrow(c, r, clBlack, s, 3); }},
        {"chevron", [&](TCanvas* c, double s) { DrawChevronArrow(c, r, clBlack, s, 1); }},
        {"expand button", [&](TCanvas* c, double s) { DrawExpandButton(c, r, 0, nullptr, s, clBlack); }},
        {"expand button, coloured",
         [&](TCanvas* c, double s) { DrawExpandButtonColored(c, r, 0, s, clBlack, clYellow); }},
    };
    TInjectedPlatformFacts windows7({.Version = Windows7});
    for (const auto& c : cases) {
        auto small = Canvas32(30, 30), one = Canvas32(30, 30);
        // Taken as it is, 0.75 would shorten or thin the strokes, and the two pictures would
        // differ.
        c.Draw(small->Canvas(), 0.75);
        c.Draw(one->Canvas(), 1);
        EXPECT_TRUE(SamePixels(small.get(), one.get())) << c.Name;
    }
}

TEST(ArrowGlyphsTest, SeparatorsAreEtchedHalfTransparentLines)
{
    // Over white: the shadow line shows at about half strength, the highlight line hardly at all.
    const auto blended = [](COLORREF line, int channel) {
        // The channel is a bit shift: 0 for red, 8 for green, 16 for blue. The line covers white
        // at 125/255, so a green of 40 gives 255 - 215 * 125 / 255 = 150.
        return 255 - (255 - int((line >> channel) & 0xFF)) * 125 / 255;
    };
    // Draws three separators and samples them. With true the vertical shadow line stands near the
    // right edge, at x = 18; with false it stands at the left edge, x = 2. The horizontal one lies
    // at y = 16.
    const auto check = [&](TCanvas* canvas, TBitmap* bitmap, const TControl* control, COLORREF shadow) {
        DrawVertSeparator(canvas, Rect(2, 2, 20, 12), true, control);
        DrawVertSeparator(canvas, Rect(2, 2, 20, 12), false, control);
        DrawHorzSeparator(canvas, Rect(4, 16, 16, 20), control);
        // Only green is compared, with a tolerance of 2 for rounding in the blend.
        for (TPoint p : {Point(18, 5), Point(2, 5), Point(8, 16)})
            EXPECT_NEAR(GetGValue(static_cast<COLORREF>(PixelAt(bitmap, p.X, p.Y))), blended(shadow, 8), 2)
                << p.X << ", " << p.Y;
        // These points surround the lines: beside them, above the top, and at y = 12 and x = 16,
        // where the exclusive edges of the rects begin. The faint highlight lines next to the
        // shadows are in neither list.
        for (TPoint p : {Point(17, 5), Point(4, 5), Point(18, 1), Point(18, 12), Point(8, 18), Point(16, 16)})
            EXPECT_EQ(PixelAt(bitmap, p.X, p.Y), clWhite) << p.X << ", " << p.Y;
    };
    auto system = Canvas32(24, 24);
    // Has to run before the test style becomes active, since it expects the system's own shadow
    // colour.
    check(system->Canvas(), system.get(), nullptr, static_cast<COLORREF>(ColorToRGB(clBtnShadow)));
    TActiveTestStyle style;
    // No control is passed, so the new colour can reach the separators only through the active
    // style. It has only green, the channel that is compared.
    style->SetSystemColor(clBtnShadow, TColor(RGB(0, 40, 0)));
    auto styled = Canvas32(24, 24);
    check(styled->Canvas(), styled.get(), nullptr, RGB(0, 40, 0));
}

TEST(FittingTextTest, TextIsDrawnAsTheSystemWouldWithTheChosenFlags)
{
    // Each painter's picture equals the system's drawing of the expected text with the expected
    // flags.
    const auto prepared = [] {
        auto bitmap = Canvas32(200, 60);
        bitmap->Canvas()->Font()->SetName(u"Tahoma");
        bitmap->Canvas()->Font()->SetHeight(-12);
        // Without smoothing a pixel is either text or background, which makes an exact comparison
        // of two pictures meaningful.
        bitmap->Canvas()->Font()->SetQuality(fqNonAntialiased);
        // A clear brush keeps the text from filling a box behind its letters.
        bitmap->Canvas()->Brush()->SetStyle(bsClear);
        return bitmap;
    };
    // At a font height of 12 pixels, 16 rows hold one line and 36 hold two. The width of 140 takes
    // the short text but not the long one.
    const TRect oneLine = Rect(10, 10, 150, 26), twoLines = Rect(10, 10, 150, 46);
    // The ampersand shows whether DT_NOPREFIX is in force: without it the system would swallow the
    // sign as a shortcut mark.
    const String shortText = u"Short & sweet", longText = u"A caption far too long for one line";
    using TPaint = std::function<void(TCanvas*)>;
    const struct {
        const char* Name;
        TPaint Paint;
        String Expected;
        TRect Rect;
        // DT_VCENTER acts only together with DT_SINGLELINE, so in the wrapped row it does not move
        // the text.
        UINT Flags;
    } cases[] = {
        {"fitting: one line", [&](TCanvas* c) { DrawTextFitting(c, shortText, twoLines); }, shortText, twoLines,
         DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER},
        {"fitting: wrapped", [&](TCanvas* c) { DrawTextFitting(c, longText, twoLines); }, longText, twoLines,
         DT_NOPREFIX | DT_WORDBREAK | DT_VCENTER},
        {"fitting: cut", [&](TCanvas* c) { DrawTextFitting(c, longText, oneLine); }, longText, oneLine,
         DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS},
        {"wrapped: fits", [&](TCanvas* c) { DrawWrappedTextWithEllipsis(c, longText, twoLines, false); }, longText,
         twoLines, DT_NOPREFIX | DT_WORDBREAK | DT_CENTER},
        {"wrapped: empty", [&](TCanvas* c) { DrawWrappedTextWithEllipsis(c, u"", twoLines, false); }, u"", twoLines,
         DT_NOPREFIX | DT_WORDBREAK | DT_CENTER},
    };
    for (const auto& c : cases) {
        auto drawn = prepared(), reference = prepared();
        c.Paint(drawn->Canvas());
        // A copy, because DrawTextW wants a writable RECT and the rows are const.
        TRect r = c.Rect;
        // For the empty text the reference stays blank, so the painter must leave its bitmap
        // untouched.
        if (!c.Expected.empty())
            DrawTextW(reference->Canvas()->Handle(), WidePtr(c.Expected), -1, reinterpret_cast<RECT*>(&r), c.Flags);
        EXPECT_TRUE(SamePixels(drawn.get(), reference.get())) << c.Name;
    }
}

// Where the cut falls depends on the font, so it is searched for instead of written down: the text
// is shortened from its end, a character at a time, until the system's drawing of it with "..."
// equals the painter's.
TEST(FittingTextTest, WrappedTextEndsInAnEllipsisInsideItsRect)
{
    auto bitmap = Canvas32(120, 60);
    TCanvas* canvas = bitmap->Canvas();
    canvas->Font()->SetName(u"Tahoma");
    canvas->Font()->SetHeight(-12);
    canvas->Font()->SetQuality(fqNonAntialiased);
    canvas->Brush()->SetStyle(bsClear);
    const TRect rect = Rect(10, 10, 70, 40);
    const String text = u"Several words that will never fit into two short lines here";
    DrawWrappedTextWithEllipsis(canvas, text, rect, false);
    const TRect ink = InkBox(bitmap.get());
    EXPECT_GE(ink.Top, rect.Top);
    EXPECT_LE(ink.Bottom, rect.Bottom);
    EXPECT_GE(ink.Left, rect.Left);
    EXPECT_LE(ink.Right, rect.Right);
    // The longest start of the text that fits with "..." after it.
    bool matched = false;
    // Ends at one character, which also keeps the unsigned counter from wrapping below zero. A
    // bare "..." is not accepted as a match.
    for (size_t i = text.size(); i > 0 && !matched; --i) {
        auto reference = Canvas32(120, 60);
        reference->Canvas()->SetFont(canvas->Font());
        reference->Canvas()->Brush()->SetStyle(bsClear);
        TRect r = rect;
        const String cut = text.substr(0, i) + u"...";
        DrawTextW(reference->Canvas()->Handle(), WidePtr(cut), -1, reinterpret_cast<RECT*>(&r),
                  DT_NOPREFIX | DT_WORDBREAK | DT_CENTER);
        matched = SamePixels(bitmap.get(), reference.get());
    }
    EXPECT_TRUE(matched);

    // Wrapping by measured width breaks a word longer than the rect instead of letting it stick out.
    auto broken = Canvas32(120, 60);
    broken->Canvas()->SetFont(canvas->Font());
    broken->Canvas()->Brush()->SetStyle(bsClear);
    DrawWrappedTextWithEllipsis(broken->Canvas(), u"Unbreakablewordthatgoeson", Rect(10, 10, 50, 58), true);
    const TRect brokenInk = InkBox(broken.get());
    EXPECT_LE(brokenInk.Right, 50);
    // A single line of this 12 pixel font cannot be more than 20 pixels high.
    EXPECT_GT(brokenInk.Height(), 20); // more than one line
}

// Twelve letters are parted by eleven tabs, and twelve stops are offered. If the helper passed on
// more than ten, the last letter would stand at the eleventh stop, 275, and the pictures would
// differ.
TEST(FittingTextTest, TabbedTextUsesAtMostTenStops)
{
    auto prepared = [] {
        auto bitmap = Canvas32(400, 30);
        bitmap->Canvas()->Font()->SetName(u"Tahoma");
        bitmap->Canvas()->Font()->SetHeight(-12);
        bitmap->Canvas()->Brush()->SetStyle(bsClear);
        return bitmap;
    };
    const String text = u"a\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl";
    TStringList stops;
    // The stops are handed over as text, from "25" to "300"; the reference below gets the first
    // ten as numbers, up to 250.
    for (int i = 1; i <= 12; ++i)
        stops.Add(IntToStr(i * 25));
    auto drawn = prepared();
    DrawTabbedText(text, &stops, drawn->Canvas(), 5, Rect(3, 0, 400, 30));
    auto reference = prepared();
    int ten[10];
    for (int i = 0; i < 10; ++i)
        ten[i] = (i + 1) * 25;
    // Centres the line in the 30 pixel rect: half the text height above its middle, so a height of
    // 14 gives y = 8.
    const int y = 15 - reference->Canvas()->TextHeight(text) / 2;
    // The text starts at the rect's left edge 3, plus the offset 5 passed in, plus a margin of 2.
    // The tab origin is 0, so stops count from the bitmap's edge and not from the start of the
    // text.
    TabbedTextOutW(reference->Canvas()->Handle(), 3 + 5 + 2, y, WidePtr(text), int(text.size()), 10, ten, 0);
    EXPECT_TRUE(SamePixels(drawn.get(), reference.get()));
}

// Puts a small panel on a status bar and on a toolbar and has the parent's background painted into
// a bitmap of the panel's size, first without themes, then under a custom style.
TEST(ParentBackgroundTest, KnownParentsPaintTheirOwnFace)
{
    TButtonForm f;
    auto* bar = new TscStatusBar(f.Form);
    bar->SetParent(f.Form);
    bar->SetAlign(alNone);
    bar->SetBounds(0, 100, 200, 24);
    auto* tools = new TscToolBar(f.Form);
    tools->SetParent(f.Form);
    tools->SetAlign(alNone);
    tools->SetBounds(0, 0, 200, 30);
    auto* onBar = new TPanel(f.Form);
    onBar->SetParent(bar);
    auto* onTools = new TPanel(f.Form);
    onTools->SetParent(tools);
    onTools->SetBounds(20, 4, 40, 10);
    const auto paint = [](TWinControl* child) {
        // Starts black, so a spot the helper leaves out cannot pass for a face colour.
        auto bitmap = Canvas32(child->Width(), child->Height(), clBlack);
        PaintParentBackground(child, bitmap->Canvas());
        return bitmap;
    };
    {
        // Classic: the status bar's sunken panel frame runs along its top edge, however high the
        // child sits; the toolbar is a plain face.
        TInjectedPlatformFacts classic({.ThemesActive = false});
        // Row 0 of the bitmap is the bar's row at the child's top. At 0 it meets the frame and
        // shows the shadow; at 3 it lies below the frame and shows the face.
        for (int top : {0, 3}) {
            onBar->SetBounds(20, top, 40, 10);
            auto bitmap = paint(onBar);
            EXPECT_EQ(ColorToRGB(PixelAt(bitmap.get(), 20, 0)), ColorToRGB(top == 0 ? clBtnShadow : clBtnFace)) << top;
            EXPECT_EQ(ColorToRGB(PixelAt(bitmap.get(), 20, 5)), ColorToRGB(clBtnFace)) << top;
        }
        // 400 is every pixel of the 40 x 10 child, so no frame or line may cross it.
        EXPECT_EQ(CountColor(paint(onTools).get(), Rect(0, 0, 40, 10), TColor(ColorToRGB(clBtnFace))), 400);
    }
    // Under a custom style the status bar shows its panel element and the toolbar its own root
    // element, not what the style draws for other parents.
    TActiveTestStyle style;
    onBar->SetBounds(20, 3, 40, 10);
    // The expected colours are asked of the test style, element by element, so the check follows
    // the style if its colours change.
    const COLORREF pane = style->ElementColor(TCustomStyleServices::GetElementDetails(tsPane));
    const COLORREF toolBar = style->ElementColor(TCustomStyleServices::GetElementDetails(teToolBar, 0, 0));
    EXPECT_EQ(static_cast<COLORREF>(PixelAt(paint(onBar).get(), 20, 5)), pane);
    EXPECT_EQ(static_cast<COLORREF>(PixelAt(paint(onTools).get(), 20, 5)), toolBar);
}

TEST(ParentBackgroundTest, OtherParentsUnderACustomStylePaintThemselvesBehindTheChild)
{
    // A yellow panel without bevels: the child gets the yellow it stands on.
    TButtonForm f;
    auto* parent = new TPanel(f.Form);
    parent->SetParent(f.Form);
    parent->SetBounds(10, 10, 200, 100);
    parent->SetColor(clYellow);
    parent->SetBevelOuter(bvNone);
    auto* child = new TPanel(f.Form);
    child->SetParent(parent);
    child->SetBounds(80, 20, 40, 20);
    ASSERT_TRUE(ShowActive(f.Form));
    for (bool styled : {false, true}) {
        // The pointer makes the style optional: the first pass runs without one, and the second
        // drops it at the end of its pass.
        std::unique_ptr<TActiveTestStyle> style;
        if (styled)
            style = std::make_unique<TActiveTestStyle>();
        // Lets pending repaints run after the style change, before the parent's picture is taken.
        PumpFor(50);
        // The expected colour is read from the parent's own picture, so the same check holds with
        // and without the style.
        TOffscreenImage seen(parent);
        auto bitmap = Canvas32(40, 20, clBlack);
        PaintParentBackground(child, bitmap->Canvas());
        // The child stands at (80, 20) in its parent, so its pixel (5, 10) is the parent's (85,
        // 30).
        EXPECT_EQ(static_cast<COLORREF>(ColorToRGB(PixelAt(bitmap.get(), 5, 10))), seen.Pixel(85, 30)) << styled;
        EXPECT_NE(PixelAt(bitmap.get(), 5, 10), clBlack) << styled;
    }
}
