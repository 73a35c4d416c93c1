#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Forms.h"
#include "ImgList.h"
#include "GuiTestSupport.h"
#include "KitTestSupport.h"
#include "Menus.h"
#include "TestStyle.h"
#include "scGPControls.h"

namespace {

// Where the button lands on the sheet it is painted onto, so that its surroundings show too.
constexpr int Offset = 10;

// A 60 x 40 button with an opaque blue body, an opaque red frame 4 wide, corner radius 10, and an
// invisible glyph, all in unmapped colours.
TscGPGlyphButton* MakeBody(TWinControl* parent)
{
    auto* button = new TscGPGlyphButton(parent);
    button->SetParent(parent);
    button->SetBounds(0, 0, 60, 40);
    TscGPButtonOptions* o = button->Options();
    o->SetStyleColors(false);
    o->SetNormalColor(clBlue);
    o->SetNormalColorAlpha(255);
    o->SetFrameNormalColor(clRed);
    o->SetFrameNormalColorAlpha(255);
    o->SetFrameWidth(4);
    o->SetShapeCornerRadius(10);
    button->GlyphOptions()->SetNormalColorAlpha(0);
    button->SetCanFocused(false);
    return button;
}

std::unique_ptr<TBitmap> Paint(TscGPGlyphButton* button, TColor background = clWhite,
                               TscsCtrlState state = scsNormal)
{
    auto sheet = Canvas32(button->Width() + 2 * Offset, button->Height() + 2 * Offset, background);
    const HDC dc = sheet->Canvas()->Handle();
    SetViewportOrgEx(dc, Offset, Offset, nullptr);
    button->Draw(sheet->Canvas(), state);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    return sheet;
}

// A pixel of the button, in the button's coordinates.
COLORREF At(TBitmap* sheet, int x, int y) { return static_cast<COLORREF>(PixelAt(sheet, x + Offset, y + Offset)); }

enum TInk { Fill, Frame, Clear };
const char* const InkNames[] = {"fill", "frame", "clear"};

TInk InkOf(COLORREF c)
{
    if (GetBValue(c) > 200 && GetRValue(c) < 60 && GetGValue(c) < 60)
        return Fill;
    if (GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60)
        return Frame;
    if (GetRValue(c) > 240 && GetGValue(c) > 240 && GetBValue(c) > 240)
        return Clear;
    ADD_FAILURE() << "a colour between inks: " << std::hex << c;
    return Clear;
}

// The bounding box of the pixels darker than mid-grey, in the button's coordinates.
TRect DarkBox(TBitmap* sheet)
{
    const TRect box = InkBounds(sheet, [](TColor c) { return GetGValue(static_cast<COLORREF>(c)) < 128; });
    return Rect(box.Left - Offset, box.Top - Offset, box.Right - Offset, box.Bottom - Offset);
}

} // namespace

TEST(GlyphButtonPaintTest, EveryShapeFillsAndFramesItsOwnOutline)
{
    // 60 x 40, frame 4: the frame line covers 0 to 4 in from the edges it is drawn on, the fill
    // runs under it; the corner arcs (diameter 20) leave the corner pixels clear. A tab at the bottom
    // is moved up by the frame width, its hidden top line above the control.
    struct Point3 {
        int X, Y;
        TInk Ink;
    };
    const struct {
        TscGPButtonShapeStyle Shape;
        std::vector<Point3> Points;
    } cases[] = {
        {scgpRect, {{30, 20, Fill}, {1, 20, Frame}, {1, 1, Frame}, {-1, 20, Clear}}},
        {scgpRoundedRect, {{30, 20, Fill}, {1, 20, Frame}, {30, 1, Frame}, {1, 1, Clear}, {58, 38, Clear}}},
        {scgpRoundedLeftRight, {{30, 20, Fill}, {30, 1, Frame}, {4, 4, Clear}, {55, 35, Clear}}},
        {scgpSegmentedLeft, {{30, 20, Fill}, {1, 1, Clear}, {1, 20, Frame}, {59, 20, Frame}, {59, 1, Frame}}},
        {scgpSegmentedLeftRounded, {{30, 20, Fill}, {4, 4, Clear}, {59, 20, Frame}, {59, 1, Frame}}},
        {scgpSegmentedRight, {{30, 20, Fill}, {58, 1, Clear}, {58, 20, Frame}, {0, 20, Frame}, {0, 1, Frame}}},
        {scgpSegmentedRightRounded, {{30, 20, Fill}, {55, 4, Clear}, {0, 20, Frame}, {0, 1, Frame}}},
        {scgpSegmentedMiddle, {{30, 20, Fill}, {30, 1, Frame}, {0, 20, Frame}, {59, 20, Frame}}},
        {scgpTabLeft, {{30, 20, Fill}, {1, 1, Clear}, {1, 20, Frame}, {59, 20, Fill}}},
        {scgpTabLeftRounded, {{30, 20, Fill}, {4, 4, Clear}, {30, 1, Frame}, {59, 20, Fill}}},
        {scgpTabRight, {{30, 20, Fill}, {58, 1, Clear}, {58, 20, Frame}, {0, 20, Fill}}},
        {scgpTabRightRounded, {{30, 20, Fill}, {55, 4, Clear}, {30, 1, Frame}, {0, 20, Fill}}},
        {scgpTabTop, {{30, 20, Fill}, {1, 1, Clear}, {30, 1, Frame}, {30, 39, Fill}, {1, 30, Frame}}},
        {scgpTabBottom, {{30, 20, Fill}, {1, 38, Clear}, {30, 36, Frame}, {30, 39, Clear}, {30, 0, Fill}, {1, 10, Frame}}},
        {scgpEllipse, {{30, 20, Fill}, {2, 2, Clear}, {30, 1, Frame}, {1, 20, Frame}}},
        {scgpRounded, {{30, 20, Fill}, {2, 2, Clear}, {30, 1, Frame}, {58, 20, Frame}}},
        {scgpLeftLine, {{30, 20, Fill}, {1, 20, Frame}, {1, 1, Frame}, {58, 20, Fill}, {30, 1, Fill}}},
        {scgpRightLine, {{30, 20, Fill}, {58, 20, Frame}, {1, 20, Fill}, {30, 1, Fill}}},
        {scgpTopLine, {{30, 20, Fill}, {30, 1, Frame}, {30, 38, Fill}, {1, 20, Fill}}},
        {scgpBottomLine, {{30, 20, Fill}, {30, 38, Frame}, {30, 1, Fill}}},
        {scgpLeftLineMargins, {{30, 20, Fill}, {1, 20, Frame}, {1, 1, Fill}, {1, 38, Fill}}},
        {scgpRightLineMargins, {{30, 20, Fill}, {58, 20, Frame}, {58, 1, Fill}}},
        {scgpTopLineMargins, {{30, 20, Fill}, {30, 1, Frame}, {1, 1, Fill}, {58, 1, Fill}}},
        {scgpBottomLineMargins, {{30, 20, Fill}, {30, 38, Frame}, {1, 38, Fill}}},
        {scgpLeftRightLine, {{30, 20, Fill}, {1, 20, Frame}, {58, 20, Frame}, {30, 1, Fill}}},
        {scgpTopBottomLine, {{30, 20, Fill}, {30, 1, Frame}, {30, 38, Frame}, {1, 20, Fill}}},
        {scgpLeftRoundedLine, {{30, 20, Fill}, {0, 0, Clear}, {1, 20, Frame}, {2, 5, Fill}, {58, 20, Fill}}},
        {scgpTopRoundedLine, {{30, 20, Fill}, {0, 0, Clear}, {30, 1, Frame}, {5, 2, Fill}, {30, 38, Fill}}},
        {scgpRightRoundedLine, {{30, 20, Fill}, {59, 0, Clear}, {58, 20, Frame}, {58, 5, Fill}, {1, 20, Fill}}},
        {scgpBottomRoundedLine, {{30, 20, Fill}, {0, 39, Clear}, {30, 38, Frame}, {5, 38, Fill}, {30, 1, Fill}}},
    };
    TButtonForm f;
    TscGPGlyphButton* button = MakeBody(f.Form);
    // All shapes side by side, written beside the test program to be looked at.
    auto contact = Canvas32(6 * 80, 5 * 60);
    for (const auto& c : cases) {
        button->Options()->SetShapeStyle(c.Shape);
        auto sheet = Paint(button);
        for (const Point3& p : c.Points)
            EXPECT_STREQ(InkNames[InkOf(At(sheet.get(), p.X, p.Y))], InkNames[p.Ink])
                << "shape " << int(c.Shape) << " at " << p.X << ", " << p.Y;
        const int i = int(c.Shape);
        BitBlt(contact->Canvas()->Handle(), i % 6 * 80, i / 6 * 60, 80, 60, sheet->Canvas()->Handle(), 0, 0, SRCCOPY);
    }
    SaveBesideProgram(contact.get(), u"glyph-button-shapes.png");
}

TEST(GlyphButtonPaintTest, ATranslucentFrameDoesNotLieOverTheFill)
{
    // Under a half-transparent red frame the white shows through pink; an opaque frame runs over the
    // fill. The fill of the translucent case starts where the frame line ends.
    TButtonForm f;
    TscGPGlyphButton* button = MakeBody(f.Form);
    for (TscGPButtonShapeStyle shape : {scgpRect, scgpRoundedRect, scgpSegmentedMiddle}) {
        button->Options()->SetShapeStyle(shape);
        button->Options()->SetFrameNormalColorAlpha(128);
        auto sheet = Paint(button);
        const COLORREF underFrame = At(sheet.get(), 30, 2);
        EXPECT_GT(GetRValue(underFrame), 240) << int(shape);
        EXPECT_NEAR(GetGValue(underFrame), 127, 6) << int(shape);
        EXPECT_NEAR(GetBValue(underFrame), 127, 6) << int(shape);
        EXPECT_EQ(InkOf(At(sheet.get(), 30, 5)), Fill) << int(shape);
        button->Options()->SetFrameNormalColorAlpha(255);
        EXPECT_EQ(InkOf(At(Paint(button).get(), 30, 2)), Frame) << int(shape);
    }
    // Without a frame colour the fill reaches every edge.
    button->Options()->SetShapeStyle(scgpRect);
    button->Options()->SetFrameNormalColor(clNone);
    auto sheet = Paint(button);
    EXPECT_EQ(InkOf(At(sheet.get(), 0, 0)), Fill);
    EXPECT_EQ(InkOf(At(sheet.get(), 59, 39)), Fill);
}

TEST(GlyphButtonPaintTest, DropDownArrowTakesItsPlace)
{
    // A black 9-pixel arrow on a white body without frame; 60 x 40.
    TButtonForm f;
    TscGPGlyphButton* button = MakeBody(f.Form);
    auto* menu = new TPopupMenu(f.Form);
    button->SetDropDownMenu(menu);
    TscGPButtonOptions* o = button->Options();
    o->SetNormalColor(clWhite);
    o->SetFrameNormalColor(clNone);
    o->SetArrowNormalColor(clBlack);
    o->SetArrowNormalColorAlpha(255);
    const struct {
        const char* Name;
        TscArrowPosition Position;
        TBiDiMode BiDi;
        int AreaSize;
        TscArrowDirection Direction;
        TRect Ink;
    } cases[] = {
        // Right: the content loses 2 x 9 on the right and the arrow's square starts there, its top at
        // 20 - 4 - 1; the triangle pointing down starts half its size (4) below the square's top.
        {"right", scapRight, bdLeftToRight, 0, scadDefault, Rect(42, 19, 51, 24)},
        {"right to left", scapRight, bdRightToLeft, 0, scadDefault, Rect(9, 19, 18, 24)},
        {"right, area 16", scapRight, bdLeftToRight, 16, scadDefault, Rect(47, 19, 56, 24)},
        // Right to left in an area: as far from the left edge as from the right edge left to right.
        {"right to left, area 16", scapRight, bdRightToLeft, 16, scadDefault, Rect(4, 19, 13, 24)},
        {"bottom", scapBottom, bdLeftToRight, 0, scadDefault, Rect(26, 26, 35, 31)},
        {"bottom, area 16", scapBottom, bdLeftToRight, 16, scadDefault, Rect(26, 30, 35, 35)},
        {"pointing right", scapRight, bdLeftToRight, 0, scadRight, Rect(46, 15, 51, 24)},
    };
    for (const auto& c : cases) {
        button->SetArrowPosition(c.Position);
        button->SetBiDiMode(c.BiDi);
        o->SetArrowAreaSize(c.AreaSize);
        button->SetArrowDirection(c.Direction);
        const TRect ink = DarkBox(Paint(button).get());
        EXPECT_NEAR(ink.Left, c.Ink.Left, 1) << c.Name;
        EXPECT_NEAR(ink.Top, c.Ink.Top, 1) << c.Name;
        EXPECT_NEAR(ink.Right, c.Ink.Right, 1) << c.Name;
        EXPECT_NEAR(ink.Bottom, c.Ink.Bottom, 1) << c.Name;
    }
}

TEST(GlyphButtonPaintTest, BadgeSitsInTheLeadingTopCorner)
{
    TButtonForm f;
    TscGPGlyphButton* button = MakeBody(f.Form);
    button->Options()->SetFrameNormalColor(clNone);
    button->Options()->SetNormalColor(clNone);
    TscGPButtonBadge* badge = button->Badge();
    badge->SetText(u"8");
    badge->SetVisible(true);
    for (TscDrawTextMode mode : {scdtmGDI, scdtmGDIPlus}) {
        button->SetDrawTextMode(mode);
        for (TBiDiMode bidi : {bdLeftToRight, bdRightToLeft}) {
            button->SetBiDiMode(bidi);
            auto sheet = Paint(button);
            const TRect r = badge->ControlRect;
            EXPECT_EQ(r.Top, 0);
            EXPECT_EQ(bidi == bdRightToLeft ? r.Left : r.Right, bidi == bdRightToLeft ? 0 : 60);
            EXPECT_GE(r.Width(), r.Height());
            // The red capsule with white ink on it; nothing drawn beside it.
            const int midY = r.Height() / 2;
            EXPECT_EQ(InkOf(At(sheet.get(), r.Left + 2, midY)), Frame) << int(mode) << int(bidi);
            int white = 0;
            for (int x = r.Left + 2; x < r.Right - 2; ++x)
                for (int y = 2; y < r.Height() - 2; ++y)
                    white += GetGValue(At(sheet.get(), x, y)) > 200;
            EXPECT_GT(white, 3) << int(mode) << int(bidi);
            EXPECT_EQ(At(sheet.get(), 30, 30), RGB(255, 255, 255));
        }
    }
}

TEST(GlyphButtonPaintTest, LightFollowsTheMouseInsideTheShape)
{
    // A black body on a black sheet: the hover light brightens the body around the pointer and
    // stays inside the body's outline, also at the round end of a rounded line's capsule.
    TButtonForm f;
    TscGPGlyphButton* button = MakeBody(f.Form);
    button->SetBounds(10, 10, 120, 40);
    button->Options()->SetNormalColor(clBlack);
    button->Options()->SetHotColor(clBlack);
    button->Options()->SetHotColorAlpha(255);
    button->Options()->SetFrameNormalColor(clNone);
    button->Options()->SetFrameHotColor(clNone);
    button->Options()->SetShapeCornerRadius(20);
    button->SetFluentLightEffect(true);
    ASSERT_TRUE(ShowActive(f.Form));
    const struct {
        TscGPButtonShapeStyle Shape;
        TPoint Mouse, Far, Outside;
    } cases[] = {
        {scgpEllipse, Point(30, 20), Point(100, 20), Point(1, 1)},
        {scgpLeftRoundedLine, Point(10, 20), Point(100, 20), Point(2, 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Shape));
        button->Options()->SetShapeStyle(c.Shape);
        MoveMouse(button, c.Mouse);
        ASSERT_TRUE(PumpUntil([&] { return button->GetCtrlState() == scsHot; }));
        auto sheet = Paint(button, clBlack, scsHot);
        const int lit = GetGValue(At(sheet.get(), c.Mouse.X, c.Mouse.Y));
        EXPECT_GT(lit, 20);
        EXPECT_LT(GetGValue(At(sheet.get(), c.Far.X, c.Far.Y)), lit);
        EXPECT_EQ(At(sheet.get(), c.Outside.X, c.Outside.Y), RGB(0, 0, 0));
    }
    button->SetFluentLightEffect(false);
    EXPECT_EQ(At(Paint(button, clBlack, scsHot).get(), 10, 20), RGB(0, 0, 0));
}

namespace {

std::unique_ptr<TBitmap> TextSheet()
{
    auto sheet = Canvas32(160, 40);
    sheet->Canvas()->Font()->SetName(u"Tahoma");
    sheet->Canvas()->Font()->SetHeight(-14);
    sheet->Canvas()->Font()->SetColor(clBlack);
    return sheet;
}

} // namespace

// DrawText's side flags keep their side when the text reads right to left: a right-to-left GDI+
// format takes its near edge for the right one. Wine's GDI+ lays every format out left to right,
// so the test reads the format.
TEST(GPTextTest, TheFormatKeepsTheSideDrawTextNamesRightToLeft)
{
    const struct {
        UINT Flags;
        bool AtRight;
    } cases[] = {
        {DT_LEFT, false},
        {DT_RIGHT, true},
        {DT_LEFT | DT_RTLREADING, false},
        {DT_RIGHT | DT_RTLREADING, true},
    };
    for (const auto& c : cases) {
        const auto format = GPDrawTextFormat(c.Flags);
        const bool rightToLeft = (format->GetFormatFlags() & Gdiplus::StringFormatFlagsDirectionRightToLeft) != 0;
        EXPECT_EQ(rightToLeft, (c.Flags & DT_RTLREADING) != 0) << c.Flags;
        EXPECT_EQ((format->GetAlignment() == Gdiplus::StringAlignmentFar) != rightToLeft, c.AtRight) << c.Flags;
    }
    EXPECT_EQ(GPDrawTextFormat(DT_CENTER | DT_RTLREADING)->GetAlignment(), Gdiplus::StringAlignmentCenter);
}

TEST(GPTextTest, DrawsMeasuresAndLeavesEmptyTextAlone)
{
    auto sheet = TextSheet();
    TCanvas* canvas = sheet->Canvas();
    // An empty text measures as nothing at the origin and draws nothing.
    TRect r = Rect(10, 10, 100, 30);
    GPDrawText(nullptr, nullptr, canvas, r, u"", DT_CALCRECT, 255);
    EXPECT_EQ(r, Rect(0, 0, 0, 0));
    r = Rect(10, 10, 100, 30);
    GPDrawText(nullptr, nullptr, canvas, r, u"", DT_CENTER, 255);
    EXPECT_EQ(r, Rect(10, 10, 100, 30));
    EXPECT_EQ(CountColor(sheet.get(), Rect(0, 0, 160, 40), clWhite), 160 * 40);
    // Measuring keeps the top-left and gives the text's size, drawing nothing.
    r = Rect(10, 5, 150, 35);
    GPDrawText(nullptr, nullptr, canvas, r, u"Close", DT_CALCRECT, 255);
    EXPECT_EQ(r.Left, 10);
    EXPECT_EQ(r.Top, 5);
    EXPECT_GT(r.Width(), 20);
    EXPECT_LT(r.Width(), 60);
    EXPECT_GT(r.Height(), 10);
    EXPECT_EQ(CountColor(sheet.get(), Rect(0, 0, 160, 40), clWhite), 160 * 40);
    // Alpha 0 means opaque: the same picture as alpha 255; a lower alpha is lighter.
    const auto drawn = [](int alpha) {
        auto s = TextSheet();
        TRect box = Rect(0, 0, 160, 40);
        GPDrawText(nullptr, nullptr, s->Canvas(), box, u"Close", DT_CENTER | DT_VCENTER, alpha);
        return s;
    };
    auto opaque = drawn(255), zero = drawn(0), faint = drawn(80);
    EXPECT_TRUE(SamePixels(opaque.get(), zero.get()));
    EXPECT_FALSE(SamePixels(opaque.get(), faint.get()));
    EXPECT_LT(CountColor(opaque.get(), Rect(0, 0, 160, 40), clWhite), 160 * 40);
}

TEST(GPTextTest, CaptionWithoutAUsableImageIsLaidOutAlone)
{
    // An image index past the list's end lays the caption out as if there were no list: no image
    // room and no spacing.
    TImageList images(nullptr);
    images.SetWidth(16);
    images.SetHeight(16);
    auto picture = Canvas32(16, 16, clRed);
    images.Add(picture.get(), nullptr);
    const auto drawn = [&](TCustomImageList* list, int index) {
        auto s = TextSheet();
        GPDrawImageAndText(nullptr, s->Canvas(), Rect(0, 0, 160, 40), 4, 10, scControls::blGlyphLeft, u"Close", index, list, true,
                           false, false, true, 1, false, false, false);
        return s;
    };
    auto alone = drawn(nullptr, -1), pastTheEnd = drawn(&images, 5), withImage = drawn(&images, 0);
    EXPECT_TRUE(SamePixels(alone.get(), pastTheEnd.get()));
    EXPECT_FALSE(SamePixels(alone.get(), withImage.get()));
    EXPECT_EQ(PixelAt(withImage.get(), 4 + 8, 20), clRed); // margin 4, centred vertically
}

TEST(GlyphButtonPaintTest, AGradientRunsLightToDarkAndTurnsOverWhenPressed)
{
    TButtonForm f;
    TscGPGlyphButton* button = MakeBody(f.Form);
    TscGPButtonOptions* o = button->Options();
    o->SetFrameNormalColor(clNone);
    o->SetFramePressedColor(clNone);
    o->SetPressedColor(clBlue);
    o->SetPressedColorAlpha(255);
    o->SetShapeFillStyle(scgpsfGradient);
    button->GlyphOptions()->SetPressedColorAlpha(0);
    for (const TscsCtrlState state : {scsNormal, scsPressed}) {
        SCOPED_TRACE(int(state));
        auto sheet = Paint(button, clWhite, state);
        const COLORREF top = At(sheet.get(), 30, 2), bottom = At(sheet.get(), 30, 37);
        // Lighter is whiter: more red and green beside the blue.
        EXPECT_EQ(GetRValue(top) > GetRValue(bottom) + 40, state == scsNormal);
        EXPECT_EQ(GetRValue(bottom) > GetRValue(top) + 40, state == scsPressed);
    }
}

// The glyph keeps to the side its layout names, seen from where the text starts.
TEST(GlyphButtonPaintTest, RightToLeftTheGlyphsSideIsTurnedRound)
{
    TButtonForm f;
    auto* button = new TscGPGlyphButton(f.Form);
    button->SetParent(f.Form);
    button->SetBounds(0, 0, 160, 40);
    button->SetCanFocused(false);
    button->Options()->SetStyleColors(false);
    button->Options()->SetFrameNormalColor(clNone);
    button->Options()->SetNormalColor(clNone);
    button->Options()->SetFontNormalColor(clRed);
    button->GlyphOptions()->SetStyleColors(false);
    button->GlyphOptions()->SetNormalColor(clBlue);
    button->GlyphOptions()->SetNormalColorAlpha(255);
    button->GlyphOptions()->SetKind(scgpbgkStop);
    button->SetCaption(u"Save");
    button->SetShowCaption(true);
    const struct {
        TBiDiMode BiDi;
        scControls::TButtonLayout Layout;
        bool GlyphOnTheLeft;
    } cases[] = {
        {bdLeftToRight, scControls::blGlyphLeft, true},
        {bdRightToLeft, scControls::blGlyphLeft, false},
        {bdRightToLeft, scControls::blGlyphRight, true},
    };
    const auto blue = [](TColor c) { return GetBValue(static_cast<COLORREF>(c)) > 200 && GetRValue(static_cast<COLORREF>(c)) < 60; };
    const auto red = [](TColor c) { return GetRValue(static_cast<COLORREF>(c)) > 200 && GetBValue(static_cast<COLORREF>(c)) < 60; };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.BiDi) * 10 + int(c.Layout));
        button->SetBiDiMode(c.BiDi);
        button->SetLayout(c.Layout);
        auto sheet = Canvas32(160, 40);
        button->Draw(sheet->Canvas(), scsNormal);
        const TRect glyph = InkBounds(sheet.get(), blue), text = InkBounds(sheet.get(), red);
        ASSERT_LT(glyph.Left, glyph.Right);
        ASSERT_LT(text.Left, text.Right);
        EXPECT_EQ(glyph.Right < text.Left, c.GlyphOnTheLeft);
        EXPECT_EQ(text.Right < glyph.Left, !c.GlyphOnTheLeft);
    }
}

// A latched-down button under the mouse may take the hot fill, but its frame stays the pressed
// one, in the colours the options are drawn in: under a style, unmapped when they keep their own.
TEST(GlyphButtonPaintTest, ALatchedButtonUnderTheMouseKeepsItsPressedFrame)
{
    TActiveTestStyle style;
    TButtonForm f;
    TscGPGlyphButton* button = MakeBody(f.Form);
    TscGPButtonOptions* o = button->Options();
    o->SetPressedHotColors(true);
    o->SetHotColor(clLime);
    o->SetHotColorAlpha(255);
    o->SetFrameHotColor(clYellow);
    o->SetFramePressedColor(clBtnText);
    o->SetFramePressedColorAlpha(255);
    button->GlyphOptions()->SetHotColorAlpha(0);
    button->SetAllowAllUp(true);
    button->SetGroupIndex(1);
    button->SetDown(true);
    ASSERT_TRUE(ShowActive(f.Form));
    ASSERT_NE(style->GetSystemColor(clBtnText), ColorToRGB(clBtnText));
    MoveMouse(button, Point(30, 20));
    ASSERT_TRUE(PumpUntil([&] { return button->GetCtrlState() == scsHot; }));
    auto sheet = Paint(button, clWhite, button->GetCtrlState());
    EXPECT_EQ(At(sheet.get(), 30, 20), RGB(0, 255, 0));
    EXPECT_EQ(At(sheet.get(), 30, 1), static_cast<COLORREF>(ColorToRGB(clBtnText)));
}
