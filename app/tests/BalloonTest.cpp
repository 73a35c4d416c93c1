#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "Balloon.h"
#include "FieldChecks.h"
#include "GuiTestSupport.h"
#include "Main_Form.h"
#include "MessageUn.h"
#include "Monitors.h"
#include "TextInk.h"
#include "TwoScreens.h"

namespace {

struct TWindowRegion {
    RECT Box{};
    HRGN Handle = CreateRectRgn(0, 0, 0, 0);
    explicit TWindowRegion(HWND wnd)
    {
        GetWindowRgn(wnd, Handle);
        GetRgnBox(Handle, &Box);
    }
    ~TWindowRegion() { DeleteObject(Handle); }
    TWindowRegion(const TWindowRegion&) = delete;
    TWindowRegion& operator=(const TWindowRegion&) = delete;
    bool Contains(int x, int y) const { return PtInRegion(Handle, x, y) != FALSE; }
};

// Pixels of the window's area covered by one region and not the other (the regions' own rectangle
// lists may differ for the same shape).
int DifferingPixels(const TWindowRegion& region, HRGN expected, int w, int h)
{
    int count = 0;
    for (int y = -1; y <= h; ++y)
        for (int x = -1; x <= w; ++x)
            count += region.Contains(x, y) != (PtInRegion(expected, x, y) != FALSE);
    return count;
}

RECT WindowRect(TWinControl* control)
{
    RECT r;
    GetWindowRect(control->Handle(), &r);
    return r;
}

std::vector<TBalloon*> ShownBalloons()
{
    std::vector<TBalloon*> balloons;
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (auto* balloon = dynamic_cast<TBalloon*>(Screen->Forms(i)))
            balloons.push_back(balloon);
    return balloons;
}

// Releases every balloon still up and waits until their windows are gone.
void CloseAllBalloons()
{
    std::vector<HWND> windows;
    for (TBalloon* balloon : ShownBalloons()) {
        windows.push_back(balloon->Handle());
        balloon->Release();
    }
    PumpUntil([&] {
        for (HWND wnd : windows)
            if (IsWindow(wnd))
                return false;
        return true;
    }, 10000);
}

class BalloonTest : public testing::Test {
protected:
    void TearDown() override { CloseAllBalloons(); }
};

class TBalloonHolder : public TForm {
    TAVIN_CLASS(TBalloonHolder, TForm)
public:
    using TForm::TForm;
};

// The tip lies outside the balloon's body and its arrow ends there: the point a pixel in from the
// tip and 12 pixels toward the body lies in the arrow.
::testing::AssertionResult ArrowEndsAtTheTip(TBalloon* balloon, TPoint tip)
{
    const RECT r = WindowRect(balloon);
    const TWindowRegion region(balloon->Handle());
    const bool above = r.bottom <= tip.Y + 1;
    const bool leftward = tip.X - r.left > r.right - tip.X;
    const int x = tip.X - r.left, y = tip.Y - r.top;
    if (!region.Contains(x, y) && region.Contains(x + (leftward ? -1 : 1), y + (above ? -12 : 12)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "tip at (" << tip.X << "," << tip.Y << "), balloon at (" << r.left << ","
                                         << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

// Balloons with their tips near each edge of a work area: each turns to the side of its tip that
// has room and still points at it. The arrow stands 20 pixels in from the body's side: a tip
// nearer a side edge than that leaves no side with room.
void CheckTipsNearTheEdges(const TRect& work)
{
    const TPoint middle = Point(work.Left + work.Width() / 2, work.Top + work.Height() / 2);
    const struct {
        const char* Edge;
        TPoint Tip;
        TBalloonPosition Position;
    } cases[] = {
        {"bottom", Point(middle.X, work.Bottom - 10), blnArrowBottomLeft},
        {"right", Point(work.Right - 30, middle.Y), blnArrowBottomRight},
        {"bottom right corner", Point(work.Right - 30, work.Bottom - 10), blnArrowBottomRight},
        {"top", Point(middle.X, work.Top + 10), blnArrowTopRight},
        {"left", Point(work.Left + 30, middle.Y), blnArrowTopLeft},
    };
    TBalloonControl control(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Edge);
        TBalloon* balloon = control.ShowBalloon(c.Tip.X, c.Tip.Y, u"Title", u"Some text here", blnInfo, 0, c.Position);
        const RECT r = WindowRect(balloon);
        EXPECT_TRUE(r.left >= work.Left && r.top >= work.Top && r.right <= work.Right && r.bottom <= work.Bottom);
        EXPECT_TRUE(ArrowEndsAtTheTip(balloon, c.Tip));
        CloseAllBalloons();
    }
}

} // namespace

// The window and its region for each position: a rounded body (corner ellipse 7 x 7) and the
// arrow whose tip lies at the anchor (10 pixels below it for blnArrowBottomRight, whose arrow only
// half stands out of the body).
TEST_F(BalloonTest, WindowAndRegionFollowThePosition)
{
    struct TCase {
        TBalloonPosition Position;
        int (*Left)(int x, int w);
        int (*Top)(int y, int h);
        RECT (*Body)(int w, int h);
        std::array<POINT, 3> (*Arrow)(int w, int h);
    };
    const TCase cases[] = {
        {blnArrowTopLeft, [](int x, int w) { return x - (w - 20); }, [](int y, int h) { return y - h; },
         [](int w, int h) { return RECT{0, 0, w, h - 18}; },
         [](int w, int h) { return std::array<POINT, 3>{{{w - 40, h - 20}, {w - 20, h}, {w - 20, h - 20}}}; }},
        {blnArrowTopRight, [](int x, int) { return x - 20; }, [](int y, int h) { return y - h; },
         [](int w, int h) { return RECT{0, 0, w, h - 18}; },
         [](int, int h) { return std::array<POINT, 3>{{{20, h - 20}, {20, h}, {40, h - 20}}}; }},
        {blnArrowBottomLeft, [](int x, int w) { return x - (w - 20); }, [](int y, int) { return y - 2; },
         [](int w, int h) { return RECT{0, 22, w, h}; },
         [](int w, int) { return std::array<POINT, 3>{{{w - 20, 2}, {w - 20, 22}, {w - 40, 22}}}; }},
        {blnArrowBottomRight, [](int x, int) { return x - 20; }, [](int y, int) { return y - 2; },
         [](int w, int h) { return RECT{0, 22, w, h}; },
         [](int, int) { return std::array<POINT, 3>{{{20, 12}, {20, 32}, {40, 32}}}; }},
    };
    const int x = 400, y = 300;
    TBalloonControl control(nullptr);
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Position));
        TBalloon* balloon = control.ShowBalloon(x, y, u"Title", u"Some text here", blnInfo, 0, c.Position);
        RECT r = WindowRect(balloon);
        int w = r.right - r.left, h = r.bottom - r.top;
        EXPECT_EQ(r.left, c.Left(x, w));
        EXPECT_EQ(r.top, c.Top(y, h));

        RECT body = c.Body(w, h);
        std::array<POINT, 3> arrow = c.Arrow(w, h);
        HRGN expected = CreateRoundRectRgn(body.left, body.top, body.right, body.bottom, 7, 7);
        HRGN triangle = CreatePolygonRgn(arrow.data(), 3, WINDING);
        CombineRgn(expected, expected, triangle, RGN_OR);
        TWindowRegion region(balloon->Handle());
        EXPECT_EQ(DifferingPixels(region, expected, w, h), 0);
        DeleteObject(triangle);
        DeleteObject(expected);
    }
}

TEST_F(BalloonTest, BottomRightArrowPointsTenPixelsBelowTheAnchor)
{
    TBalloonControl control(nullptr);
    TBalloon* balloon = control.ShowBalloon(100, 200, u"T", u"Text", blnWarning, 0, blnArrowBottomRight);
    RECT r = WindowRect(balloon);
    EXPECT_EQ(r.left, 80);
    EXPECT_EQ(r.top, 198);
    // The arrow's apex is at window (20, 12), screen (100, 210): the region's topmost pixels lie in
    // the row just below it, starting at that column.
    TWindowRegion region(balloon->Handle());
    EXPECT_EQ(r.top + region.Box.top, 211);
    EXPECT_TRUE(region.Contains(100 - r.left, region.Box.top));
    EXPECT_FALSE(region.Contains(99 - r.left, region.Box.top));
    EXPECT_FALSE(region.Contains(100 - r.left, 209 - r.top));
}

TEST_F(BalloonTest, WidthFollowsTheWiderOfTitleAndText)
{
    TBalloonControl control(nullptr);
    struct {
        String Title, Text;
    } cases[] = {{u"A much longer title than the text", u"Short"}, {u"T", u"A much longer text than the title"}};
    for (const auto& c : cases) {
        TBalloon* balloon = control.ShowBalloon(300, 300, c.Title, c.Text, blnInfo, 0, blnArrowTopRight);
        TLabel* title = balloon->TitleLabel();
        TLabel* text = balloon->TextLabel();
        EXPECT_EQ(balloon->Width(), std::max(title->Left() + title->Width(), text->Left() + text->Width()) + 10);
        EXPECT_GT(title->Width(), 0);
        // The text sits 8 pixels below the title; the body ends 10 below the text, then the arrow.
        EXPECT_EQ(text->Top(), title->Top() + title->Height() + 8);
        EXPECT_EQ(balloon->Height(), text->Top() + text->Height() + 10 + 20);
    }
}

TEST_F(BalloonTest, ShowsWithoutTakingTheFocus)
{
    TForm form(nullptr);
    form.SetBounds(100, 100, 300, 200);
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    ASSERT_TRUE(ShowActive(&form));
    edit->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == edit; }));

    TBalloonControl control(nullptr);
    TBalloon* balloon = control.ShowBalloon(200, 200, u"Title", u"Text", blnError, 0, blnArrowBottomRight);
    PumpFor(300);
    EXPECT_TRUE(IsWindowVisible(balloon->Handle()));
    EXPECT_TRUE(balloon->Visible());
    EXPECT_EQ(GetActiveWindow(), form.Handle());
    EXPECT_EQ(FocusedControl(), edit);
    LONG_PTR exStyle = GetWindowLongPtrW(balloon->Handle(), GWL_EXSTYLE);
    EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
    EXPECT_TRUE(exStyle & WS_EX_NOACTIVATE);
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(GetWindowLongPtrW(balloon->Handle(), GWL_STYLE) & WS_CAPTION);
    CloseAllBalloons();
    form.Hide();
}

TEST_F(BalloonTest, ClosesOnAClickAnywhereOnIt)
{
    TBalloonControl control(nullptr);
    std::vector<TControl* (*)(TBalloon*)> targets = {
        [](TBalloon* b) -> TControl* { return b->TitleLabel(); },
        [](TBalloon* b) -> TControl* { return b->TextLabel(); },
        [](TBalloon* b) -> TControl* { return b->IconImage(); },
    };
    std::vector<HWND> windows;
    for (size_t i = 0; i < targets.size(); ++i) {
        TBalloon* balloon =
            control.ShowBalloon(200 + 250 * static_cast<int>(i), 300, u"Title", u"Text text", blnInfo, 0, blnArrowBottomRight);
        windows.push_back(balloon->Handle());
        ClickAt(targets[i](balloon));
    }
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(windows[0]) && !IsWindow(windows[1]) && !IsWindow(windows[2]); }, 10000));
}

TEST_F(BalloonTest, ClosesAfterItsDurationOrNever)
{
    TBalloonControl control(nullptr);
    HWND timed = control.ShowBalloon(200, 200, u"T", u"Timed", blnInfo, 1, blnArrowBottomRight)->Handle();
    TBalloon* untimed = control.ShowBalloon(500, 200, u"T", u"Untimed", blnInfo, 0, blnArrowBottomRight);
    EXPECT_TRUE(IsWindowVisible(timed));
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(timed); }, 6000));
    EXPECT_TRUE(IsWindowVisible(untimed->Handle()));
}

TEST_F(BalloonTest, ControlBalloonPointsAtTheChosenSideOfTheControl)
{
    TForm form(nullptr);
    form.SetBounds(200, 200, 400, 300);
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    edit->SetBounds(40, 40, 121, 25);
    form.Show();
    RECT e = WindowRect(edit);
    struct {
        TBalloonHoriz Horiz;
        TBalloonVert Vert;
        int X, Y;
        TBalloonPosition Position;
    } cases[] = {
        {blnLeft, blnTop, e.left, e.top, blnArrowTopLeft},
        {blnMiddle, blnCenter, e.left + 60, e.top + 12, blnArrowBottomRight}, // halves round to even
        {blnRight, blnBottom, e.right, e.bottom, blnArrowBottomRight},
        {blnRight, blnTop, e.right, e.top, blnArrowTopRight},
    };
    TBalloonControl control(nullptr);
    control.SetControl(edit);
    control.SetTitle(u"T");
    control.Text()->Add(u"  padded text  ");
    for (const auto& c : cases) {
        control.SetHorizontal(c.Horiz);
        control.SetVertical(c.Vert);
        TBalloon* balloon = control.ShowControlBalloon();
        EXPECT_EQ(balloon->TextLabel()->Caption(), u"padded text");
        TBalloon expected(nullptr, 0);
        expected.ShowBalloon(c.X, c.Y, u"T", u"padded text", blnInfo, 0, c.Position);
        EXPECT_EQ(balloon->BoundsRect(), expected.BoundsRect()) << c.Horiz << "," << c.Vert;
        expected.Hide();
    }
    form.Hide();
}

// Without a control to point at (never set, or freed since) the balloon is refused and none shows.
TEST_F(BalloonTest, ControlBalloonWithoutAControlIsRefused)
{
    TBalloonControl control(nullptr);
    EXPECT_THROW(control.ShowControlBalloon(), EInvalidOperation);
    auto* edit = new TEdit(nullptr);
    control.SetControl(edit);
    delete edit;
    EXPECT_EQ(control.Control(), nullptr);
    EXPECT_THROW(control.ShowControlBalloon(), EInvalidOperation);
    EXPECT_TRUE(ShownBalloons().empty());
}

// A form of the tool may hold the balloon component: with the tool's classes registered, its
// resource reads, every setting and the control it points at kept.
TEST(BalloonResource, AFormHoldingTheBalloonComponentKeepsItsSettings)
{
    InitializeMainFormUnit();
    SetFormTexts({{u"TBalloonHolder", R"(object BalloonHolder: TBalloonHolder
  object FieldEdit: TEdit
  end
  object FieldBalloon: TBalloonControl
    Title = 'Title'
    Text.Strings = ('first line' 'second line')
    Duration = 4
    PixelCoordinateX = 120
    PixelCoordinateY = 80
    Horizontal = blnRight
    Vertical = blnBottom
    Position = blnArrowBottomRight
    Control = FieldEdit
    BalloonType = blnWarning
  end
end
)"}});
    std::unique_ptr<TBalloonHolder> form(CreateForm<TBalloonHolder>(nullptr));
    auto* balloon = dynamic_cast<TBalloonControl*>(form->FindComponent(u"FieldBalloon"));
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->Title(), u"Title");
    EXPECT_EQ(balloon->Text()->Count(), 2);
    EXPECT_EQ(balloon->Text()->Strings(1), u"second line");
    EXPECT_EQ(balloon->Duration(), 4);
    EXPECT_EQ(balloon->PixelCoordinateX(), 120);
    EXPECT_EQ(balloon->PixelCoordinateY(), 80);
    EXPECT_EQ(balloon->Horizontal(), blnRight);
    EXPECT_EQ(balloon->Vertical(), blnBottom);
    EXPECT_EQ(balloon->Position(), blnArrowBottomRight);
    EXPECT_EQ(balloon->Control(), form->FindComponent(u"FieldEdit"));
    EXPECT_EQ(balloon->BalloonType(), blnWarning);
}

TEST_F(BalloonTest, MessageBalloonsSitBesideTheAnchorAndAskForTheField)
{
    ShowBalloonAt(-500, 100, 3, u"T", u"On a monitor to the left");
    std::vector<TBalloon*> shown = ShownBalloons();
    ASSERT_EQ(shown.size(), 1u);
    // Anchor plus (8, 6), then the bottom-right arrow's offset (-20, -2).
    EXPECT_EQ(WindowRect(shown[0]).left, -500 + 8 - 20);
    EXPECT_EQ(WindowRect(shown[0]).top, 100 + 6 - 2);
    CloseAllBalloons();

    TForm form(nullptr);
    form.SetBounds(100, 100, 400, 200);
    auto* other = new TEdit(&form);
    other->SetParent(&form);
    auto* field = new TEdit(&form);
    field->SetParent(&form);
    field->SetTop(60);
    ASSERT_TRUE(ShowActive(&form));
    other->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == other; }));

    struct {
        bool Enabled;
        TWinControl* FocusAfter;
    } cases[] = {{false, other}, {true, field}};
    for (const auto& c : cases) {
        field->SetEnabled(c.Enabled);
        AskField(u"نام", field, 1);
        PumpFor(200);
        shown = ShownBalloons();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->TitleLabel()->Caption(), u"ورود اطلاعات");
        EXPECT_EQ(shown[0]->TextLabel()->Caption(), u"لطفا نام را مشخص نمایید");
        TPoint origin = field->ClientToScreen(TPoint{0, 0});
        EXPECT_EQ(WindowRect(shown[0]).left, origin.X + 8 - 20);
        EXPECT_EQ(FocusedControl(), c.FocusAfter);
        CloseAllBalloons();
    }

    other->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == other; }));
    WarnField(u"اخطار", u"bad value", field);
    PumpFor(200);
    shown = ShownBalloons();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->TextLabel()->Caption(), u"bad value");
    EXPECT_EQ(FocusedControl(), field);
    form.Hide();
}

// Every text the tool puts in a balloon reads in full: the ink of the balloon's text line on the
// screen is, column for column, the system's right-to-left drawing of the same text (a balloon sized
// from a narrower measure cuts its first letters off at the right edge).
TEST_F(BalloonTest, EveryTextOfTheToolReadsInFull)
{
    const String texts[] = {
        FieldRuleWarning(7, 6, u"no address"),     FieldRuleWarning(11, 1, u""),
        FieldRuleWarning(11, 6, u""),              FieldRuleWarning(3064, 6, String(65, u'a')),
        Format(u"لطفا %s را مشخص نمایید", {String(u"مقدار فیلد")}),
    };
    for (const String& text : texts) {
        SCOPED_TRACE(ToUtf8(text));
        ASSERT_FALSE(text.empty());
        ShowBalloonAt(100, 100, 2, u"اخطار", text);
        std::vector<TBalloon*> shown = ShownBalloons();
        ASSERT_EQ(shown.size(), 1u);
        TLabel* label = shown[0]->TextLabel();
        PumpFor(100);
        // The text's rows across the whole window, inside its frame (drawn one pixel within the region).
        const RECT window = WindowRect(shown[0]);
        const RECT line{window.left + 2, window.top + label->Top(), window.right - 2,
                        window.top + label->Top() + label->Height()};
        HDC screen = GetDC(nullptr);
        const std::vector<int> onScreen = InkColumns(screen, line);
        ReleaseDC(nullptr, screen);
        const std::vector<int> drawn = SystemDrawing(label->Font()->Handle(), text, true);
        EXPECT_EQ(onScreen.size(), drawn.size()) << "columns from the first ink to the last";
        EXPECT_EQ(onScreen, drawn);
        CloseAllBalloons();
    }
}

// A balloon whose window would pass the second screen's edge from its tip stays inside that screen's
// work area, by the tip. The program runs this again as app_messages_two_screens on a display of two
// screens of its own (app/tests/CMakeLists.txt); elsewhere it skips.
TEST_F(BalloonTest, OnTwoScreensItStaysOnTheScreenOfItsTip)
{
    if (!OnTwoScreens())
        GTEST_SKIP() << "runs on a display of two screens, as app_messages_two_screens";
    const TRect work = SecondScreen().Work;
    const struct {
        const char* Edge;
        TPoint Tip;
        TBalloonPosition Position;
    } cases[] = {
        {"right", Point(work.Right - 10, 300), blnArrowBottomRight},
        {"bottom", Point(1100, work.Bottom - 10), blnArrowBottomLeft},
    };
    TBalloonControl control(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Edge);
        TBalloon* balloon = control.ShowBalloon(c.Tip.X, c.Tip.Y, u"Title", u"Some text here", blnInfo, 0, c.Position);
        EXPECT_TRUE(OpensOnTheSecondScreen(WindowRect(balloon), Rect(c.Tip.X, c.Tip.Y, c.Tip.X, c.Tip.Y)));
        CloseAllBalloons();
    }
}

TEST_F(BalloonTest, NearTheScreensEdgeItTurnsToPointAtItsTip)
{
    CheckTipsNearTheEdges(MonitorAreaAt(Point(10, 10)).Work);
}

TEST_F(BalloonTest, OnTwoScreensNearTheSecondsEdgeItTurnsToPointAtItsTip)
{
    if (!OnTwoScreens())
        GTEST_SKIP() << "runs on a display of two screens, as app_messages_two_screens";
    CheckTipsNearTheEdges(SecondScreen().Work);
}
