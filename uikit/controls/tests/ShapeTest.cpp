#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "ExtCtrls.h"
#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "KitUnits.h"
#include "PictureContainer.h"
#include "PlatformFacts.h"
#include "RurAnchors.h"
#include "RurShape.h"

using namespace RurShape;

namespace {

TColor RGBOf(TColor color) { return ColorToRGB(color); }

class TShapeForm : public TForm {
    TAVIN_CLASS(TShapeForm, TForm)
public:
    using TForm::TForm;
};

// A shape on a white panel of a form; pixels are read from the panel's face.
class ShapeTest : public ::testing::Test {
protected:
    ShapeTest()
    {
        FForm.SetBounds(40, 40, 320, 240);
        FHost = new TPanel(&FForm);
        FHost->SetParent(&FForm);
        FHost->SetBounds(0, 0, 300, 200);
        FHost->SetColor(clWhite);
        FHost->SetParentBackground(false);
        FShape = new TRurShape(&FForm);
        FShape->SetParent(FHost);
        FShape->SetBounds(20, 10, 120, 120);
    }
    // The link test leaves the pointer over an anchor; the next shape there would take it as
    // entered while it is shown, before its events are set.
    ~ShapeTest() override { SetCursorPos(0, 0); }
    // The pixel at a point of the shape.
    TColor At(int x, int y)
    {
        FHost->HandleNeeded(); // the panel erases its background through its window's class
        TOffscreenImage image(FHost);
        return TColor(image.Pixel(FShape->Left() + x, FShape->Top() + y));
    }

    TForm FForm{nullptr};
    TPanel* FHost;
    TRurShape* FShape;
};

} // namespace

TEST(ShapePoints, Generators)
{
    EXPECT_EQ(StarPoints(0, 0, 30, 40), (TPointArray{{0, 10}, {10, 10}, {15, 0}, {20, 10}, {30, 10}, {25, 20},
                                                     {30, 30}, {20, 30}, {15, 40}, {10, 30}, {0, 30}, {5, 20}}));
    EXPECT_EQ(RectPoints(1, 2, 3, 4), (TPointArray{{1, 2}, {3, 2}, {3, 4}, {1, 4}}));
    EXPECT_EQ(TrianglePoints(0, 0, 11, 10), (TPointArray{{0, 10}, {5, 0}, {11, 10}}));

    const TPointArray circle = ArcPoints(0, 0, 10, 10, 0, 360, true);
    ASSERT_EQ(circle.size(), 37u); // r 5.5: 35 steps, the first point twice
    EXPECT_EQ(circle[0], (TPoint{10, 5})); // 10.5 rounds to 10
    EXPECT_EQ(circle[1], (TPoint{10, 5}));
    EXPECT_EQ(circle.back(), (TPoint{10, 5}));
    const TPointArray backwards = ArcPoints(0, 0, 10, 10, 0, 90, false);
    EXPECT_EQ(backwards[0], backwards[1]);
    EXPECT_EQ(backwards.back(), (TPoint{10, 5})); // from the end angle back to the start
    EXPECT_EQ(ArcPoints(3, 4, 2, 9, 0, 360, true), (TPointArray{{3, 4}, {2, 9}})); // no width

    const TPointArray rounded = RoundRectPoints(0, 0, 100, 50, 10, 10);
    EXPECT_EQ(rounded.front(), rounded.back());
    for (const TPoint& p : rounded) {
        EXPECT_GE(p.X, -1);
        EXPECT_LE(p.X, 101);
    }
}

TEST(ShapePoints, DrawerMapsAndTurns)
{
    TShapeDrawer drawer;
    drawer.SetOriginalRect(TRect(0, 0, 100, 100));
    drawer.SetCurRect(TRect(10, 20, 210, 70));
    EXPECT_EQ(drawer.PP(50, 50), (TPoint{110, 45}));
    EXPECT_EQ(drawer.UnPP(110, 45), (TPoint{50, 50}));
    EXPECT_EQ(drawer.LP(5, 5), (TPoint{15, 25}));
    EXPECT_EQ(drawer.RP(95, 95), (TPoint{205, 65}));
    drawer.SetOriginalRect(TRect(0, 0, 0, 0)); // no width: the current rectangle's edge
    EXPECT_EQ(drawer.PX(30), 10);

    drawer.SetCurRect(TRect(0, 0, 100, 100));
    EXPECT_EQ(drawer.Rot(80, 50), (TPoint{80, 50})); // angle 0: unchanged
    drawer.SetAngle(90);
    EXPECT_EQ(drawer.Rot(80, 50), (TPoint{50, 80})); // clockwise on the screen about (50, 50)
    EXPECT_EQ(drawer.Unrot(50, 80), (TPoint{80, 50}));
    EXPECT_EQ(drawer.Angle(), 90);
    drawer.SetRotationType(rtRotationCenter);
    drawer.SetRotationCenter(TPoint{0, 0});
    EXPECT_EQ(drawer.Rot(10, 0), (TPoint{0, 10}));
    drawer.SetRotationType(rtCurRectCenter);
    const TRect moved = drawer.RotByCenter(TRect(70, 40, 90, 60)); // centre (80, 50) goes to (50, 80)
    EXPECT_EQ(moved, TRect(40, 70, 60, 90));
}

TEST_F(ShapeTest, DefaultsAndAngles)
{
    EXPECT_EQ(FShape->Version(), u"1.2.1.0");
    EXPECT_EQ(FShape->ShapeWidth(), 100);
    EXPECT_EQ(FShape->Rounding(), 10);
    EXPECT_EQ(FShape->Appearance()->Brush()->Style(), bsClear);
    EXPECT_EQ(FShape->Appearance()->Steps(), 64);
    EXPECT_TRUE(FShape->Clipping());
    FShape->SetRotationAngle(361);
    EXPECT_EQ(FShape->RotationAngle(), 0);
    FShape->SetRotationAngle(-360);
    EXPECT_EQ(FShape->RotationAngle(), -360);
    FShape->SetRotationAngle(360);
    EXPECT_EQ(FShape->RotationAngle(), 360);
}

TEST_F(ShapeTest, TheSeparatorLine)
{
    FShape->SetBounds(20, 10, 567, 18);
    FShape->SetShape(stLine);
    FShape->SetAutoSize(true);
    FShape->Appearance()->Pen()->SetColor(TColor(15131358));
    EXPECT_EQ(FShape->ShapeWidth(), 566);
    EXPECT_EQ(FShape->ShapeHeight(), 17);
    EXPECT_EQ(FShape->GetShapeRect(), TRect(0, 0, 566, 17));
    FHost->SetWidth(600);
    FHost->HandleNeeded();
    TOffscreenImage image(FHost);
    for (int x : {1, 200, 566})
        EXPECT_EQ(TColor(image.Pixel(20 + x, 10 + 8)), TColor(15131358)) << x;
    EXPECT_EQ(TColor(image.Pixel(20 + 200, 10 + 7)), clWhite);
    EXPECT_EQ(TColor(image.Pixel(20 + 200, 10 + 9)), clWhite);
}

TEST_F(ShapeTest, RectanglesAtAndAwayFromAngleZero)
{
    FShape->Appearance()->SetColor(clNone);
    FShape->Appearance()->Pen()->SetColor(clBlack);
    // Angle 0: the canvas rectangle one pixel wider and taller than (10, 10, 110, 110).
    EXPECT_EQ(At(110, 60), clBlack);
    EXPECT_EQ(At(111, 60), clWhite);
    // Turned by 90 degrees a 100 x 40 shape stands upright through its turned corners.
    FShape->SetShapeHeight(40);
    FShape->SetRotationAngle(90);
    EXPECT_EQ(At(40, 60), clBlack);
    EXPECT_EQ(At(80, 60), clBlack);
    EXPECT_EQ(At(60, 15), clWhite);
    EXPECT_EQ(At(20, 60), clWhite);
}

// The clip region lies in the parent's coordinates (the shape's bounds are (20, 10, 140, 130), its
// outline (30, 20, 131, 121)): an ellipse that is not turned is an elliptic region over the whole
// bounds, every other outline a polygon of its turned points.
TEST_F(ShapeTest, TheClipRegionFollowsTheOutlineInTheParentsCoordinates)
{
    const struct {
        TRurShapeType Shape;
        double Angle;
        std::vector<TPoint> Inside, Outside;
    } cases[] = {
        {stRectangle, 0, {{32, 22}, {80, 70}, {129, 119}}, {{5, 5}, {25, 70}, {135, 70}}},
        {stRectangle, 45, {{80, 70}}, {{32, 22}, {129, 119}}},
        {stEllipse, 0, {{80, 70}, {22, 70}}, {{24, 14}}},
        {stEllipse, 30, {{80, 70}}, {{22, 70}}},
        {stTriangle, 0, {{80, 70}, {40, 118}}, {{32, 22}, {80, 125}}},
    };
    for (const auto& c : cases) {
        FShape->SetShape(c.Shape);
        FShape->SetRotationAngle(c.Angle);
        const HRGN region = FShape->CreateShapeRegion();
        ASSERT_NE(region, nullptr);
        for (const TPoint& p : c.Inside)
            EXPECT_TRUE(PtInRegion(region, p.X, p.Y)) << int(c.Shape) << "/" << c.Angle << " at " << p.X << "," << p.Y;
        for (const TPoint& p : c.Outside)
            EXPECT_FALSE(PtInRegion(region, p.X, p.Y)) << int(c.Shape) << "/" << c.Angle << " at " << p.X << "," << p.Y;
        DeleteObject(region);
    }
}

TEST_F(ShapeTest, FillsAreClippedToTheOutline)
{
    FShape->SetShape(stEllipse);
    FShape->Appearance()->SetColor(clRed);
    FShape->Appearance()->SetColorTo(clNone);
    EXPECT_EQ(At(60, 60), clRed);
    EXPECT_EQ(At(2, 2), clWhite);
    FShape->SetClipping(false);
    FShape->Invalidate();
    EXPECT_EQ(At(2, 2), clRed); // the whole client area
    FShape->SetClipping(true);

    FShape->SetShape(stRectangle);
    FShape->Appearance()->SetColorTo(clBlue);
    FShape->Appearance()->SetSteps(0); // one band
    EXPECT_EQ(At(100, 60), clRed);
    FShape->Appearance()->SetSteps(2);
    EXPECT_EQ(At(30, 60), clRed);
    EXPECT_EQ(At(100, 60), TColor(RGB(127, 0, 128))); // half way, rounding halves to even
    FShape->Appearance()->SetDirection(gdVertical);
    EXPECT_EQ(At(100, 30), clRed);
    EXPECT_EQ(At(30, 100), TColor(RGB(127, 0, 128)));
}

TEST_F(ShapeTest, BevelsAndBackgroundPictures)
{
    FShape->Appearance()->SetColor(clNone);
    FShape->SetBevel(bsRaised);
    EXPECT_EQ(At(60, 10), RGBOf(clBtnHighlight)); // top edge
    EXPECT_EQ(At(110, 60), RGBOf(clBtnShadow));  // right edge
    FShape->SetBevel(bsLowered);
    EXPECT_EQ(At(60, 10), RGBOf(clBtnShadow));

    // Pictures below the shape rectangle would be clipped away with it.
    FShape->SetBevel(RurShape::bsNone);
    FShape->SetClipping(false);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(4, 4);
    bitmap->Canvas()->Brush()->SetColor(clLime);
    bitmap->Canvas()->FillRect(TRect(0, 0, 4, 4));
    FShape->BackGround()->Picture()->SetGraphic(bitmap.get());
    const struct {
        TBackGroundPosition Position;
        TPoint At;
    } cases[] = {
        {bpTopLeft, {11, 11}},
        {bpTopRight, {95, 11}},    // the shape's width less the picture's, from the control's left
        {bpBottomLeft, {11, 113}}, // the control's height less the picture's less 3
        {bpCenter, {47, 57}},
    };
    for (const auto& c : cases) {
        FShape->BackGround()->SetPosition(c.Position);
        EXPECT_EQ(At(c.At.X, c.At.Y), clLime) << int(c.Position);
        EXPECT_EQ(At(c.At.X + 5, c.At.Y + 2), clWhite) << int(c.Position);
    }
}

TEST_F(ShapeTest, CaptionLinksOpenOrRaiseEvents)
{
    FShape->Appearance()->SetColor(clNone);
    FShape->SetText(u"<a href=\"local\">local</a><br><a href=\"http://example.com\">web</a>");
    ShowActive(&FForm);
    std::vector<String> opened, clicked, entered;
    const TLinkOpener previous = SetLinkOpener([&](const String& a) { opened.push_back(a); });
    FShape->SetOnAnchorClick(TAnchorClick([&](TObject*, String a) { clicked.push_back(a); }));
    FShape->SetOnAnchorEnter(TAnchorClick([&](TObject*, String a) { entered.push_back(a); }));
    int exits = 0;
    FShape->SetOnAnchorExit(TAnchorClick([&](TObject*, String a) {
        EXPECT_TRUE(a.empty());
        ++exits;
    }));
    // The caption starts 2 pixels inside the shape rectangle (10, 10).
    const int x = 12 + 5, line1 = 12 + 6;
    ASSERT_EQ(FShape->GetAnchorAt(x, line1), u"local");
    int line2 = line1;
    while (line2 < 60 && FShape->GetAnchorAt(x, line2) != u"http://example.com")
        ++line2;
    ASSERT_LT(line2, 60);
    auto at = [&](UINT message, int cx, int cy, WPARAM keys = 0) {
        PostMouse(FHost, message, FShape->Left() + cx, FShape->Top() + cy, keys);
    };
    at(WM_MOUSEMOVE, x, line1);
    EXPECT_EQ(FShape->Cursor(), crHandPoint);
    EXPECT_EQ(entered, std::vector<String>{u"local"});
    at(WM_MOUSEMOVE, x, line2); // straight onto another anchor: no second enter
    EXPECT_EQ(entered.size(), 1u);
    at(WM_MOUSEMOVE, 100, 100);
    EXPECT_EQ(FShape->Cursor(), crDefault);
    EXPECT_EQ(exits, 1);
    at(WM_LBUTTONDOWN, x, line1, MK_LBUTTON);
    at(WM_LBUTTONUP, x, line1);
    at(WM_LBUTTONDOWN, x, line2, MK_LBUTTON);
    at(WM_LBUTTONUP, x, line2);
    SetLinkOpener(previous);
    EXPECT_EQ(clicked, std::vector<String>{u"local"});
    EXPECT_EQ(opened, std::vector<String>{u"http://example.com"});
}

// The kit opens web and mail links itself, never a file or a program a caption names; the
// program's anchor event hears of every other link.
TEST_F(ShapeTest, OnlyWebAndMailLinksOpen)
{
    FShape->Appearance()->SetColor(clNone);
    ShowActive(&FForm);
    std::vector<String> clicked;
    FShape->SetOnAnchorClick(TAnchorClick([&](TObject*, String a) { clicked.push_back(a); }));
    const auto followLink = [&](const String& ATarget) {
        FShape->SetText(u"<a href=\"" + ATarget + u"\">link</a>");
        // The caption starts 2 pixels inside the shape rectangle (10, 10).
        const TPoint at{FShape->Left() + 12 + 5, FShape->Top() + 12 + 6};
        PostMouse(FHost, WM_LBUTTONDOWN, at.X, at.Y, MK_LBUTTON);
        PostMouse(FHost, WM_LBUTTONUP, at.X, at.Y);
    };
    EXPECT_EQ(WrongLinkOpenings(followLink, clicked), "");
}

// A link whose handler brings up a box ends the press there: the next click beside the shape goes
// to the control under it, not to the shape.
TEST_F(ShapeTest, ALinkBringingUpABoxLeavesTheNextClickToItsTarget)
{
    FShape->Appearance()->SetColor(clNone);
    FShape->SetText(u"<a href=\"box\">link</a>");
    auto* beside = new TImage(&FForm);
    beside->SetParent(FHost);
    beside->SetBounds(180, 10, 100, 100);
    int besidePresses = 0;
    beside->SetOnMouseDown([&](TObject*, TMouseButton, TShiftState, int, int) { ++besidePresses; });
    FShape->SetOnAnchorClick(TAnchorClick([&](TObject*, String) {
        TMessageBoxAnswerer answerer;
        MessageBoxW(FForm.Handle(), L"Link", L"Box", MB_OK);
    }));
    ShowActive(&FForm);
    const TPoint link{FShape->Left() + 12 + 5, FShape->Top() + 12 + 6};
    PostMouse(FHost, WM_LBUTTONDOWN, link.X, link.Y, MK_LBUTTON);
    PumpFor(30);
    PostMouse(FHost, WM_LBUTTONDOWN, 220, 50, MK_LBUTTON);
    PostMouse(FHost, WM_LBUTTONUP, 220, 50);
    EXPECT_EQ(besidePresses, 1);
    SetCursorPos(0, 0);
}

// A link answers where the shape draws it: right to left, and on a form shown on a monitor of 1.5
// times its resolution (made at 96 pixels per inch, shown at 144), where the shape scales its
// caption and its font sizes.
TEST_F(ShapeTest, LinksAnswerWhereTheyAreDrawn)
{
    const struct {
        const char* Name;
        TBiDiMode Mode;
        int MonitorTimesTwo; // the monitor's resolution, twice over the form's
        const char16_t* Text;
    } cases[] = {
        {"right to left", bdRightToLeft, 2, u"Some words <a href=\"x\">link</a>"},
        {"on a monitor of 1.5 times the form's resolution", bdLeftToRight, 3,
         u"<font size=\"20\">Big</font> <a href=\"x\">link</a>"},
    };
    FShape->SetBounds(20, 10, 250, 170);
    FShape->SetShapeWidth(160);
    FShape->SetShapeHeight(100);
    FShape->Appearance()->SetColor(clNone);
    FShape->Appearance()->SetURLColor(clRed);
    std::vector<String> clicked;
    FShape->SetOnAnchorClick(TAnchorClick([&](TObject*, String a) { clicked.push_back(a); }));
    ShowActive(&FForm);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TPlatformFactsInjection facts;
        facts.Dpi = FForm.PixelsPerInch() * c.MonitorTimesTwo / 2;
        TInjectedPlatformFacts injected(facts);
        FForm.SetBiDiMode(c.Mode);
        ASSERT_EQ(FShape->BiDiMode(), c.Mode);
        FShape->SetText(c.Text);
        // The link's red ink, in the shape's coordinates.
        FHost->HandleNeeded();
        const TRect found = RedInk(FHost, FShape->BoundsRect());
        const TRect ink(found.Left - FShape->Left(), found.Top - FShape->Top(), found.Right - FShape->Left(),
                        found.Bottom - FShape->Top());
        ASSERT_LT(ink.Left, ink.Right);
        const TPoint middle{(ink.Left + ink.Right) / 2, (ink.Top + ink.Bottom) / 2};
        EXPECT_EQ(WrongLinkAnswers(ink, u"x", [&](int x, int y) { return FShape->GetAnchorAt(x, y); }), "");
        clicked.clear();
        PostMouse(FHost, WM_LBUTTONDOWN, FShape->Left() + middle.X, FShape->Top() + middle.Y, MK_LBUTTON);
        PostMouse(FHost, WM_LBUTTONUP, FShape->Left() + middle.X, FShape->Top() + middle.Y);
        EXPECT_EQ(clicked, std::vector<String>{u"x"});
    }
}

// The program's mouse handlers may free the shape; it then looks for no link under the pointer.
TEST_F(ShapeTest, AMouseHandlerFreesTheShape)
{
    ShowActive(&FForm);
    const struct {
        const char* Name;
        UINT Message;
        WPARAM Keys;
    } cases[] = {{"button down", WM_LBUTTONDOWN, MK_LBUTTON}, {"move", WM_MOUSEMOVE, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TGuardHeap guard;
        auto* shape = new TRurShape(&FForm);
        shape->SetParent(FHost);
        shape->SetBounds(150, 10, 120, 120);
        shape->SetText(u"<a href=\"local\">local</a>");
        const TMouseEvent freeOnDown([&shape](TObject*, TMouseButton, TShiftState, int, int) {
            delete std::exchange(shape, nullptr);
        });
        const TMouseMoveEvent freeOnMove([&shape](TObject*, TShiftState, int, int) { delete std::exchange(shape, nullptr); });
        if (c.Message == WM_MOUSEMOVE)
            shape->SetOnMouseMove(freeOnMove);
        else
            shape->SetOnMouseDown(freeOnDown);
        PostMouse(FHost, c.Message, 150 + 17, 10 + 18, c.Keys);
        EXPECT_EQ(shape, nullptr);
        PostMouse(FHost, WM_LBUTTONUP, 150 + 17, 10 + 18);
        delete shape;
    }
}

// A picture container freed before a shape registered with it tells the shape: its caption's next
// paint looks its image up nowhere rather than in the freed container.
TEST_F(ShapeTest, APictureContainerFreedFirstIsForgotten)
{
    TGuardHeap guard;
    auto* pictures = new TPictureContainer(nullptr);
    pictures->Items()->Add()->SetName(u"logo");
    FShape->SetText(u"<img src=\"logo\"> logo");
    FShape->SetPictureContainer(pictures);
    pictures->RegisterControl(FShape);
    delete pictures;
    EXPECT_EQ(FShape->PictureContainer(), nullptr);
    At(10, 10);
}

TEST(ShapeResource, ReadThroughDottedPaths)
{
    SetFormTexts({{u"TShapeForm", R"(object ShapeForm: TShapeForm
  ClientWidth = 600
  ClientHeight = 100
  object RurShape1: TRurShape
    Left = 8
    Top = 60
    Width = 567
    Height = 18
    Appearance.Pen.Color = 15131358
    Appearance.Brush.Style = bsClear
    Appearance.Color = clRed
    Appearance.ColorTo = clRed
    Appearance.Direction = gdHorizontal
    AutoSize = True
    BackGround.Position = bpTopLeft
    Shape = stLine
    ShapeHeight = 17
    ShapeWidth = 566
    Version = '1.2.1.0'
  end
end
)"}});
    std::unique_ptr<TShapeForm> form(CreateForm<TShapeForm>(nullptr));
    auto* shape = dynamic_cast<TRurShape*>(form->FindComponent(u"RurShape1"));
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->Shape(), stLine);
    EXPECT_EQ(shape->Appearance()->Pen()->Color(), TColor(15131358));
    EXPECT_EQ(shape->Appearance()->Color(), clRed);
    EXPECT_TRUE(shape->AutoSize());
    // The outline fills the control, whose size the form scaled from the text's to the screen's.
    EXPECT_EQ(shape->Width(), MulDiv(567, form->PixelsPerInch(), 96));
    EXPECT_EQ(shape->GetShapeRect(), TRect(0, 0, shape->Width() - 1, shape->Height() - 1));
}

namespace {

// The form class the scale tests read their forms as.
class TShapeHolder : public TForm {
    TAVIN_CLASS(TShapeHolder, TForm)
public:
    using TForm::TForm;
};

} // namespace

// A shape on a form designed at 96 DPI and read at 144 grows with its control: its outline is 1.5
// times as large as at 96 DPI, whether it keeps its own size or takes its control's, and its text
// offsets with it.
TEST(ShapeScaleTest, AShapeOfAFormReadAboveNinetySixDpiGrowsWithItsControl)
{
    RegisterClass(TShapeHolder::StaticClass());
    SetFormTexts({{u"TShapeHolder", "object ShapeHolder: TShapeHolder\n"
                                    "  Width = 400\n  Height = 300\n  PixelsPerInch = 96\n"
                                    "  object Own: TRurShape\n    Left = 8\n    Top = 8\n"
                                    "    Width = 120\n    Height = 120\n    TextOffsetX = 10\n"
                                    "    TextOffsetY = 4\n  end\n"
                                    "  object Sized: TRurShape\n    Left = 140\n    Top = 8\n"
                                    "    Width = 120\n    Height = 60\n    AutoSize = True\n  end\n"
                                    "end\n"}});
    std::vector<TRect> at96;
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(testing::Message() << dpi << " dpi");
        const TInjectedPlatformFacts screen({.Dpi = dpi});
        std::unique_ptr<TForm> form(CreateForm<TShapeHolder>(nullptr));
        for (const char16_t* name : {u"Own", u"Sized"}) {
            const TRect r = static_cast<TRurShape*>(form->FindComponent(name))->GetShapeRect();
            if (dpi == 96) {
                at96.push_back(r);
                continue;
            }
            const TRect& small = at96[name[0] == u'O' ? 0 : 1];
            EXPECT_NEAR(r.Width(), small.Width() * 1.5, 2) << ToUtf8(name);
            EXPECT_NEAR(r.Height(), small.Height() * 1.5, 2) << ToUtf8(name);
        }
        // The text keeps its place on the outline.
        const auto* own = static_cast<TRurShape*>(form->FindComponent(u"Own"));
        EXPECT_EQ(TPoint(own->TextOffsetX(), own->TextOffsetY()), dpi == 96 ? TPoint(10, 4) : TPoint(15, 6));
    }
}

namespace {

// The red ink of a text drawn in the font on a white bitmap.
TRect RedInkOfText(const TFont& font, const String& text)
{
    TBitmap bitmap(400, 200);
    TCanvas* canvas = bitmap.Canvas();
    canvas->Brush()->SetColor(clWhite);
    canvas->FillRect(Rect(0, 0, 400, 200));
    canvas->Font()->Assign(&font);
    canvas->Font()->SetColor(clRed);
    canvas->TextOut(10, 10, text);
    TRect ink(400, 200, 0, 0);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x)
            if (ColorToRGB(canvas->Pixels(x, y)) == clRed)
                ink = TRect(std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1),
                            std::max(ink.Bottom, y + 1));
    return ink;
}

} // namespace

// A shape of a form designed at 96 DPI and read on the screen writes the sizes its caption's
// markup gives (a font size in points, an indent in pixels) at the screen's scale, as it does the
// words in its own font.
TEST(ShapeScaleTest, TheCaptionsMarkupSizesFollowTheScreen)
{
    RegisterClass(TShapeHolder::StaticClass());
    SetFormTexts({{u"TShapeHolder", "object ShapeHolder: TShapeHolder\n"
                                    "  Left = 40\n  Top = 40\n  Width = 500\n  Height = 260\n"
                                    "  PixelsPerInch = 96\n  Font.Height = -11\n  Font.Name = 'Tahoma'\n"
                                    "  object Shape: TRurShape\n    Left = 8\n    Top = 8\n"
                                    "    Width = 440\n    Height = 160\n    AutoSize = True\n  end\n"
                                    "end\n"}});
    std::unique_ptr<TForm> form(CreateForm<TShapeHolder>(nullptr));
    auto* shape = static_cast<TRurShape*>(form->FindComponent(u"Shape"));
    ASSERT_TRUE(ShowActive(form.get()));
    const double scale = Screen->PixelsPerInch() / 96.0;
    const auto inkOf = [&](const char16_t* text) {
        shape->SetText(text);
        return RedInk(form.get(), shape->BoundsRect());
    };

    TFont twelvePoints;
    twelvePoints.Assign(shape->Font());
    twelvePoints.SetSize(12);
    const struct {
        const char* Name;
        const char16_t* Markup;
        const TFont* Font;
    } sizes[] = {
        {"the shape's font", u"<font color=\"#FF0000\">Big</font>", shape->Font()},
        {"a size in points", u"<font size=\"12\" color=\"#FF0000\">Big</font>", &twelvePoints},
    };
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.Name);
        const TRect drawn = inkOf(c.Markup), expected = RedInkOfText(*c.Font, u"Big");
        ASSERT_FALSE(drawn.IsEmpty());
        EXPECT_NEAR(drawn.Height(), expected.Height(), 1);
        EXPECT_NEAR(drawn.Width(), expected.Width(), 2);
    }

    const int plain = inkOf(u"<font color=\"#FF0000\">I</font>").Left;
    const int indented = inkOf(u"<ind x=\"40\"><font color=\"#FF0000\">I</font>").Left;
    EXPECT_NEAR(indented - plain, 40 * scale, 1);
}
