// The scrolling style hook on a memo and the list-view hook on a list view, and on every kind of
// control it serves with a frame of its own, under the test style.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ExtCtrls.h"
#include "Forms.h"
#include "GuiTestSupport.h"
#include "KitTestSupport.h"
#include "TestStyle.h"
#include "scListView.h"
#include "scListViewStyleHook.h"
#include "scMemo.h"
#include "scListControls.h"
#include "scRichEdit.h"
#include "scScrollBarStyleHook.h"
#include "scScrollBox.h"
#include "scTreeView.h"

namespace {

// Counts the close requests that reach the memo itself.
class TClosingMemo : public TscMemo {
    // Gives the derived memo a class object of its own, whose StaticClass() the fixture uses to
    // register the hook for exactly this class.
    TAVIN_CLASS(TClosingMemo, TscMemo)
public:
    using TscMemo::TscMemo;
    int Closes = 0;
    void WndProc(TMessage& message) override
    {
        // The message stops here instead of going on to the base class, whose default handling
        // would destroy the window. So the memo outlives the request even if the hook lets it
        // through, and a test can still read Closes.
        if (message.Msg == WM_CLOSE) {
            ++Closes;
            return;
        }
        TscMemo::WndProc(message);
    }
};

// Registers Hook for Control in the constructor and takes the same pair back in the destructor, so
// the registration lasts as long as the object. Copying is deleted because the copy's destructor
// would unregister the pair a second time.
template <class Control, class Hook>
struct THookPair {
    THookPair() { TCustomStyleEngine::RegisterStyleHook(Control::StaticClass(), StyleHookClassOf<Hook>()); }
    ~THookPair() { TCustomStyleEngine::UnRegisterStyleHook(Control::StaticClass(), StyleHookClassOf<Hook>()); }
    THookPair(const THookPair&) = delete;
    THookPair& operator=(const THookPair&) = delete;
};

class ScrollingHookTest : public ::testing::Test {
protected:
    // One form serves the whole suite, so each test deletes the controls it puts there. One left
    // behind would lie at the same place, near 20, 20, as the next test's control and could cover
    // it, which matters where pixels and the real cursor are used.
    static void SetUpTestSuite()
    {
        Form = new TForm(Application);
        Form->SetBounds(60, 60, 460, 360);
        ASSERT_TRUE(ShowActive(Form));
    }
    static void TearDownTestSuite()
    {
        delete Form;
        Form = nullptr;
    }
    static TForm* Form;
    // googletest makes a new fixture object for each test, so this member registers the hook
    // before the test body creates its memo and unregisters it after the body has ended.
    THookPair<TClosingMemo, TscScrollingStyleHook> MemoHook;
};

TForm* ScrollingHookTest::Form = nullptr;

// A memo (or rich edit) of lines wider than itself.
template <class Memo>
Memo* MakeMemoOf(TForm* form, TScrollStyle bars, int lines)
{
    auto* memo = new Memo(form);
    memo->SetParent(form);
    memo->SetBounds(20, 20, 200, 150);
    memo->SetScrollBars(bars);
    // With wrapping on, the long lines would be broken at the memo's width and the horizontal bar
    // would have nothing to scroll.
    memo->SetWordWrap(false);
    String text;
    for (int i = 0; i < lines; ++i)
        text += u"A line wide enough to need the horizontal scroll bar of the memo " + IntToStr(i) + u"\r\n";
    memo->Lines()->SetText(text);
    return memo;
}

TClosingMemo* MakeMemo(TForm* form, TScrollStyle bars, int lines)
{
    return MakeMemoOf<TClosingMemo>(form, bars, lines);
}

TRect ScreenRect(HWND wnd)
{
    RECT r;
    GetWindowRect(wnd, &r);
    return FromWinRect(r);
}

// A rectangle of the control's window coordinates on the screen.
TRect OnScreen(TWinControl* control, const TRect& r)
{
    // The offset is the window's outer corner, not the client area's, because the hook reports its
    // rectangles from that corner. With the window at 80, 100 a bar at (180, 2, 197, 130) becomes
    // (260, 102, 277, 230).
    const TRect window = ScreenRect(control->Handle());
    return {window.Left + r.Left, window.Top + r.Top, window.Left + r.Right, window.Top + r.Bottom};
}


// Non-client mouse messages and WM_NCHITTEST carry screen coordinates in their LPARAM, unlike the
// client coordinates of WM_MOUSEMOVE. A point from window coordinates has to go through OnScreen
// first.
LPARAM ScreenParam(TPoint p) { return MAKELPARAM(p.X, p.Y); }

int FirstVisibleLine(TWinControl* memo)
{
    // The zero-based number of the top line serves as the scroll position in whole lines: 0 is the
    // start of the text, and a growing number means the thumb took the text down.
    return static_cast<int>(SendMessageW(memo->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0));
}

// A control of the kind on the form, with more items or text than it shows.
template <class List>
TWinControl* MakeFilledList(TForm* form)
{
    auto* list = new List(form);
    list->SetParent(form);
    // Forty items overflow the 180 pixels of height the frame test gives the control, since they
    // would have to be under 5 pixels tall to fit. That test asserts a vertical bar and stops
    // without one.
    for (int i = 0; i < 40; ++i)
        list->Items()->Add(u"Item " + IntToStr(i));
    return list;
}

// A plain function with this signature is what both case tables need: MakeMemoOf<TscMemo> itself
// returns a TscMemo pointer and takes more parameters, so it does not convert to TWinControl*
// (*)(TForm*).
TWinControl* MakeFilledMemo(TForm* form) { return MakeMemoOf<TscMemo>(form, ssBoth, 40); }

TWinControl* MakeFilledRichEdit(TForm* form) { return MakeMemoOf<TscRichEdit>(form, ssBoth, 40); }

TWinControl* MakeFilledTreeView(TForm* form)
{
    auto* tree = new TscTreeView(form);
    tree->SetParent(form);
    for (int i = 0; i < 40; ++i)
        tree->Items()->Add(nullptr, u"Node " + IntToStr(i));
    return tree;
}

// Columns and items come before the parent, so the window is created with all of them. Three
// columns of 150 make 450 pixels, more than the 240 the frame test leaves, so the horizontal bar
// shows beside the vertical one.
TWinControl* MakeFilledListView(TForm* form)
{
    auto* view = new TscListView(form);
    view->SetViewStyle(vsReport);
    for (int i = 0; i < 3; ++i)
        view->Columns()->Add()->SetWidth(150);
    for (int i = 0; i < 60; ++i)
        view->Items()->Add()->SetCaption(u"Row " + IntToStr(i));
    view->SetParent(form);
    return view;
}

TWinControl* MakeFilledScrollBox(TForm* form)
{
    auto* box = new TscScrollBox(form);
    box->SetParent(form);
    auto* panel = new TPanel(form);
    // At 500 x 500 the panel is larger than the 240 x 180 box of the frame test in both
    // directions, which brings up both bars.
    panel->SetBounds(0, 0, 500, 500);
    panel->SetParent(box);
    return box;
}

// The colour is a template argument so that each instantiation is a captureless plain function and
// fits the Margin pointer of TFramedCase.
template <TStyleColor Color>
TColor StyleColorOf(TCustomStyleServices* style)
{
    return style->GetStyleColor(Color);
}

// The memo cases expect the style's replacement for the system's window colour as their margin,
// not one of the style's own control colours; the signature matches StyleColorOf so that either
// can stand in the table.
TColor WindowColorOf(TCustomStyleServices* style) { return style->GetSystemColor(clWindow); }

// What a pixel of the frame shows in the style: a line of the bevel or the margin.
enum class TFrameLook { Bevel, Margin };

// One framed kind: the control, its frame, the colour of the frame's margin in the style, and
// what the frame's outermost and innermost pixels show.
struct TFramedCase {
    const char* Name;
    std::function<TWinControl*(TForm*)> Make;
    // Runs after the bounds are set and before the test reads the window handle, so no handle from
    // before the change of bevel or border is kept.
    std::function<void(TWinControl*)> Frame;
    // The colour of the margin: the control's background in the style.
    TColor (*Margin)(TCustomStyleServices*);
    // Outside is the first pixel past the window's border, Inside the last one before the client
    // area or a bar. They agree where the frame is all margin or all bevel line, and differ where
    // a bevel encloses a margin.
    TFrameLook Outside, Inside;
};

const TFramedCase FramedCases[] = {
    {"list box, margin", MakeFilledList<TscListBox>, [](TWinControl* c) { c->SetBorderWidth(4); },
     StyleColorOf<scListBox>, TFrameLook::Margin, TFrameLook::Margin},
    {"check list box, margin", MakeFilledList<TscCheckListBox>, [](TWinControl* c) { c->SetBorderWidth(3); },
     StyleColorOf<scListBox>, TFrameLook::Margin, TFrameLook::Margin},
    {"rich edit, margin", MakeFilledRichEdit, [](TWinControl* c) { c->SetBorderWidth(4); }, StyleColorOf<scEdit>,
     TFrameLook::Margin, TFrameLook::Margin},
    {"memo, flat bevel", MakeFilledMemo, [](TWinControl* c) { c->SetBevelKind(bkFlat); }, WindowColorOf,
     TFrameLook::Bevel, TFrameLook::Bevel},
    {"memo right to left, bevel and margin", MakeFilledMemo,
     [](TWinControl* c) {
         // Right to left the vertical bar lies at the left edge, so the probe left of the inner
         // area tests the frame beside the bar instead of beside the text.
         c->SetBiDiMode(bdRightToLeft);
         c->SetBevelKind(bkSoft);
         c->SetBorderWidth(3);
     },
     WindowColorOf, TFrameLook::Bevel, TFrameLook::Margin},
    {"tree view, wide bevel and its space", MakeFilledTreeView,
     [](TWinControl* c) {
         // No border width is set here: the inner bevel is a space, and that space is what the
         // innermost probe expects in the margin's colour, inside an outer bevel line two pixels
         // wide.
         c->SetBevelKind(bkTile);
         c->SetBevelWidth(2);
         c->SetBevelInner(bvSpace);
     },
     StyleColorOf<scTreeView>, TFrameLook::Bevel, TFrameLook::Margin},
    {"list view without a border, margin", MakeFilledListView,
     [](TWinControl* c) {
         // The cast reaches the list view's own border setter. With no border BorderOf returns 0,
         // which is the condition for FrameProbes to add the square between the two bars.
         static_cast<TscListView*>(c)->SetBorderStyle(bsNone);
         c->SetBorderWidth(5);
     },
     StyleColorOf<scListView>, TFrameLook::Margin, TFrameLook::Margin},
    {"scroll box, bevel and margin", MakeFilledScrollBox,
     [](TWinControl* c) {
         c->SetBevelKind(bkFlat);
         c->SetBorderWidth(2);
     },
     StyleColorOf<scPanel>, TFrameLook::Bevel, TFrameLook::Margin},
};

// The system's own bar of the window on the screen; empty when it shows none.
TRect SystemBar(HWND wnd, LONG object)
{
    // GetScrollBarInfo fails unless cbSize is set. The first state entry describes the bar as a
    // whole; a bar flagged invisible is treated like a failed call, while a merely disabled one
    // still yields its rectangle, in screen coordinates.
    SCROLLBARINFO info{};
    info.cbSize = sizeof(info);
    if (!GetScrollBarInfo(wnd, object, &info) || (info.rgstate[0] & STATE_SYSTEM_INVISIBLE))
        return TRect();
    return FromWinRect(info.rcScrollBar);
}

TRect InWindow(HWND wnd, const TRect& screen)
{
    // The inverse of OnScreen: with the window at 80, 100 a bar at 260, 102 on the screen comes
    // back as 180, 2.
    const TRect window = ScreenRect(wnd);
    return {screen.Left - window.Left, screen.Top - window.Top, screen.Right - window.Left, screen.Bottom - window.Top};
}

TPoint InWindow(HWND wnd, TPoint screen)
{
    const TRect window = ScreenRect(wnd);
    return Point(screen.X - window.Left, screen.Y - window.Top);
}

// The client area with the system's bars beside it, in window coordinates: what lies between it
// and the border is the control's own frame.
TRect ClientAndBars(HWND wnd)
{
    RECT client;
    GetClientRect(wnd, &client);
    // Given two points, the system maps them as one rectangle, so left and right stay in order
    // even for a mirrored window.
    MapWindowPoints(wnd, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    TRect r = InWindow(wnd, FromWinRect(client));
    // Each visible bar widens the rectangle: a client area of (4, 4, 180, 160) with a vertical bar
    // at (180, 4, 197, 160) and a horizontal one at (4, 160, 180, 177) gives (4, 4, 197, 177). An
    // absent bar must be skipped, because its all-zero screen rectangle would turn into negative
    // window coordinates and drag the left and top edges out of the window.
    for (LONG object : {OBJID_VSCROLL, OBJID_HSCROLL})
        if (const TRect bar = SystemBar(wnd, object); !bar.IsEmpty()) {
            const TRect b = InWindow(wnd, bar);
            r = Rect(std::min(r.Left, b.Left), std::min(r.Top, b.Top), std::max(r.Right, b.Right),
                     std::max(r.Bottom, b.Bottom));
        }
    return r;
}

int BorderOf(HWND wnd)
{
    // The sunken edge is asked for first, as it takes two pixels and must win where a window
    // carries both styles. The result is also the coordinate of the first pixel past the border:
    // with 2, columns 0 and 1 are border and column 2 is the frame.
    if (GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE)
        return 2;
    return (GetWindowLongW(wnd, GWL_STYLE) & WS_BORDER) ? 1 : 0;
}

COLORREF WindowPixel(HWND wnd, TPoint p)
{
    // A window DC has its origin at the window's outer corner and reaches the non-client area, so
    // the probe points can be used as they are; a client DC would not reach the frame.
    const HDC dc = GetWindowDC(wnd);
    const COLORREF pixel = GetPixel(dc, p.X, p.Y);
    ReleaseDC(wnd, dc);
    return pixel;
}

// A pixel of the frame and the colour the style paints it in.
struct TFrameProbe {
    TPoint At;
    TColor Expected;
};

// The frame's outermost pixel and its innermost ones beside the client area and below the lower
// bar; without a border, the square where the bars meet.
std::vector<TFrameProbe> FrameProbes(TWinControl* control, TCustomStyleServices* style, const TFramedCase& c)
{
    const HWND wnd = control->Handle();
    const TRect inner = ClientAndBars(wnd);
    TColor edge = clNone;
    // The bevel is expected in the same colour for every kind of control, the edge shadow of this
    // one edit border element. Just the margin's colour comes from the case.
    style->GetElementColor(TCustomStyleServices::GetElementDetails(teEditBorderNoScrollNormal), ecEdgeShadowColor,
                           edge);
    const auto colour = [&](TFrameLook look) { return look == TFrameLook::Bevel ? edge : c.Margin(style); };
    const int middle = (inner.Top + inner.Bottom) / 2;
    const int b = BorderOf(wnd);
    // With a border of 2 and a margin of 4 the inner area starts at 6, so the probes fall on
    // columns 2 and 5. The bottom of a rectangle is exclusive, so inner.Bottom is already the
    // first row below the client area or lower bar. Taking the middle of each side keeps the
    // probes away from the corners.
    std::vector<TFrameProbe> probes{{Point(b, middle), colour(c.Outside)},
                                    {Point(inner.Left - 1, middle), colour(c.Inside)},
                                    {Point((inner.Left + inner.Right) / 2, inner.Bottom), colour(c.Inside)}};
    // The square belongs to neither bar's rectangle, so its centre takes the column from the
    // vertical bar and the row from the horizontal one. It exists just where both bars show.
    const TRect vert = SystemBar(wnd, OBJID_VSCROLL), horz = SystemBar(wnd, OBJID_HSCROLL);
    if (b == 0 && !vert.IsEmpty() && !horz.IsEmpty())
        probes.push_back({InWindow(wnd, Point((vert.Left + vert.Right) / 2, (horz.Top + horz.Bottom) / 2)),
                          style->GetSystemColor(clBtnFace)});
    return probes;
}

} // namespace

TEST_F(ScrollingHookTest, ScrollWindowsLieOverTheBarsAndFollowTheControl)
{
    TActiveTestStyle style;
    auto* memo = MakeMemo(Form, ssBoth, 40);
    ASSERT_TRUE(PumpUntil([&] { return memo->StyleHook() != nullptr; }));
    auto* hook = dynamic_cast<TscScrollingStyleHook*>(memo->StyleHook());
    ASSERT_NE(hook, nullptr);
    // RDW_FRAME with RDW_UPDATENOW has the non-client area painted before the call returns, so the
    // rectangles and windows read below do not depend on a paint still pending. The other tests do
    // the same for this reason.
    RedrawWindow(memo->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_NE(hook->VertScrollWindow(), nullptr);
    // The handle is kept across the hiding and showing below, so the test also demands that the
    // same window is hidden and shown again, not destroyed and replaced by another.
    const HWND vert = hook->VertScrollWindow()->Handle();
    const HWND horz = hook->HorzScrollWindow()->Handle();
    EXPECT_EQ(ScreenRect(vert), OnScreen(memo, hook->VertScrollRect()));
    EXPECT_EQ(ScreenRect(horz), OnScreen(memo, hook->HorzScrollRect()));
    EXPECT_TRUE(IsWindowVisible(vert));

    // The bars painted into the windows: arrows at the ends, the track between.
    auto bitmap = Canvas32(memo->Width(), memo->Height(), clFuchsia);
    SendMessageW(memo->Handle(), CM_SCPAINTTODC, WParamOf(bitmap->Canvas()->Handle()), 0);
    TThemedElementDetails drawn;
    const TPoint up = CentreOf(hook->VertUpRect());
    // The test style finds the element from the colour of a pixel, which is how a drawn part is
    // recognised. The bitmap starts out fuchsia, so a spot the hook leaves unpainted does not pass
    // for a part.
    ASSERT_TRUE(style->ElementAt(static_cast<COLORREF>(PixelAt(bitmap.get(), up.X, up.Y)), drawn));
    EXPECT_EQ(drawn, TCustomStyleServices::GetElementDetails(tsArrowBtnUpNormal));
    const TPoint thumb = CentreOf(hook->VertSliderRect());
    ASSERT_TRUE(style->ElementAt(static_cast<COLORREF>(PixelAt(bitmap.get(), thumb.X, thumb.Y)), drawn));
    EXPECT_EQ(drawn, TCustomStyleServices::GetElementDetails(tsThumbBtnVertNormal));
    // The question is answered without painting anything.
    EXPECT_EQ(SendMessageW(memo->Handle(), CM_SCCANPAINTTODC, 0, 0), ScCanPaintToDCAnswer);

    // Hiding the control hides its bars; a close request does not reach it.
    memo->SetVisible(false);
    EXPECT_FALSE(IsWindowVisible(vert));
    memo->SetVisible(true);
    // Hiding is checked at once, but showing may take effect only after messages have been
    // handled, so this waits in the message loop.
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(vert) != FALSE; }));
    SendMessageW(memo->Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(memo->Closes, 0);
    delete memo;
}

TEST_F(ScrollingHookTest, HooksAnswerWhetherTheirControlHasAFrame)
{
    TActiveTestStyle style;
    struct TFrameCase {
        TBorderStyle Border;
        bool Ctl3D;
        // The answer expected of HasBorder. Ctl3D is true in both cases, so the border style alone
        // decides: bsNone means no frame even with the 3-D look on.
        bool Framed;
    };
    // A flat memo's edit takes WS_BORDER off its window and draws the line itself: no case for it.
    for (const TFrameCase& c : {TFrameCase{bsSingle, true, true}, TFrameCase{bsNone, true, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.Border) << c.Ctl3D);
        auto* memo = MakeMemo(Form, ssBoth, 40);
        memo->SetBorderStyle(c.Border);
        memo->SetCtl3D(c.Ctl3D);
        ASSERT_TRUE(PumpUntil([&] { return memo->StyleHook() != nullptr; }));
        const TStyleHook* hook = memo->StyleHook();
        EXPECT_EQ(hook->HasBorder(), c.Framed);
        delete memo;
    }
    // A styled scroll bar covers its whole window: a frame of the window is not kept.
    auto* bar = new TscScrollBar(Form);
    bar->SetParent(Form);
    const HWND wnd = bar->Handle();
    // The bit goes straight onto the window, past the control's properties, and the remaining
    // style bits are kept. Without a real border there, the hook's answer of false would prove
    // nothing.
    SetWindowLongPtrW(wnd, GWL_STYLE, GetWindowLongPtrW(wnd, GWL_STYLE) | WS_BORDER);
    ASSERT_TRUE(PumpUntil([&] { return bar->StyleHook() != nullptr; }));
    const TStyleHook* barHook = bar->StyleHook();
    EXPECT_FALSE(barHook->HasBorder());
    delete bar;
}

TEST_F(ScrollingHookTest, BarsLeaveTheirWindowsHiddenWhereTheControlHasNone)
{
    TActiveTestStyle style;
    auto* memo = MakeMemo(Form, ssNone, 2);
    ASSERT_TRUE(PumpUntil([&] { return memo->StyleHook() != nullptr; }));
    RedrawWindow(memo->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    auto* hook = dynamic_cast<TscScrollingStyleHook*>(memo->StyleHook());
    // The two windows exist even when the control has no bars; an empty rectangle and a hidden
    // window are what tell that there is none. A non-null window must therefore not be taken as a
    // sign of a visible bar.
    ASSERT_NE(hook->VertScrollWindow(), nullptr);
    EXPECT_TRUE(hook->VertScrollRect().IsEmpty());
    EXPECT_FALSE(IsWindowVisible(hook->VertScrollWindow()->Handle()));
    EXPECT_FALSE(IsWindowVisible(hook->HorzScrollWindow()->Handle()));
    delete memo;
}

TEST_F(ScrollingHookTest, HoverPressAndThumbDragThroughTheMessagesTheSystemSends)
{
    TActiveTestStyle style;
    // Right to left the vertical bar lies at the left edge: the pointer is followed there alike.
    for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
        SCOPED_TRACE(int(mode));
        auto* memo = MakeMemo(Form, ssBoth, 60);
        memo->SetBiDiMode(mode);
        ASSERT_TRUE(PumpUntil([&] { return memo->StyleHook() != nullptr; }));
        RedrawWindow(memo->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        auto* hook = dynamic_cast<TscScrollingStyleHook*>(memo->StyleHook());
        const HWND wnd = memo->Handle();

        const TPoint down = CentreOf(OnScreen(memo, hook->VertDownRect()));
        SetCursorPos(down.X, down.Y);
        // The WPARAM of a non-client mouse message is the hit-test code, which names the bar. The
        // cursor is really moved there as well, so that the message and the pointer's true
        // position agree.
        SendMessageW(wnd, WM_NCMOUSEMOVE, HTVSCROLL, ScreenParam(down));
        EXPECT_EQ(hook->VertDownState(), tsArrowBtnDownHot);

        // The thumb follows the cursor down the track and back up, in whole lines.
        const TPoint thumb = CentreOf(OnScreen(memo, hook->VertSliderRect()));
        SetCursorPos(thumb.X, thumb.Y);
        SendMessageW(wnd, WM_NCLBUTTONDOWN, HTVSCROLL, ScreenParam(thumb));
        EXPECT_EQ(hook->VertSliderState(), tsThumbBtnVertPressed);
        // The press comes as a non-client message, but once the window holds the capture the
        // system sends the rest of the drag as client messages. That is why WM_MOUSEMOVE and
        // WM_LBUTTONUP follow instead of their non-client forms.
        EXPECT_EQ(GetCapture(), wnd);
        SetCursorPos(thumb.X, thumb.Y + 40);
        // The message carries 0 as its point, so the thumb can follow only if the hook reads the
        // real cursor position set just before.
        SendMessageW(wnd, WM_MOUSEMOVE, MK_LBUTTON, 0);
        EXPECT_TRUE(PumpUntil([&] { return FirstVisibleLine(memo) > 5; }));
        const int lowered = FirstVisibleLine(memo);
        // From 40 pixels below the grab point back to 10 below it: still lower than at the start,
        // but the text must already move back. The thumb goes along, so the pointer is over it at
        // the release and the thumb ends hot, not normal.
        SetCursorPos(thumb.X, thumb.Y + 10);
        SendMessageW(wnd, WM_MOUSEMOVE, MK_LBUTTON, 0);
        EXPECT_TRUE(PumpUntil([&] { return FirstVisibleLine(memo) < lowered; }));
        SendMessageW(wnd, WM_LBUTTONUP, 0, 0);
        PumpFor(50);
        EXPECT_EQ(hook->VertSliderState(), tsThumbBtnVertHot); // released over the thumb
        EXPECT_NE(GetCapture(), wnd);
        delete memo;
    }
}

TEST_F(ScrollingHookTest, AThumbDragEndsWhenAnotherWindowTakesTheMouse)
{
    TActiveTestStyle style;
    struct TDragCase {
        const char* Name;
        TWinControl* (*Make)(TForm*);
    };
    for (const TDragCase& c : {TDragCase{"memo", MakeFilledMemo}, TDragCase{"tree view", MakeFilledTreeView}}) {
        SCOPED_TRACE(c.Name);
        TWinControl* control = c.Make(Form);
        control->SetBounds(20, 20, 200, 150);
        ASSERT_TRUE(PumpUntil([&] { return control->StyleHook() != nullptr; }));
        const HWND wnd = control->Handle();
        RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        auto* hook = dynamic_cast<TscScrollingStyleHook*>(control->StyleHook());
        ASSERT_NE(hook, nullptr);
        const TPoint thumb = CentreOf(OnScreen(control, hook->VertSliderRect()));
        SetCursorPos(thumb.X, thumb.Y);
        SendMessageW(wnd, WM_NCLBUTTONDOWN, HTVSCROLL, ScreenParam(thumb));
        // Without the capture there would be nothing for the form to take away, and the checks
        // after it would pass without testing anything.
        ASSERT_EQ(GetCapture(), wnd);
        // A pop-up or a dialog takes the mouse in the middle of the drag, and lets it go.
        SetCapture(Form->Handle());
        ReleaseCapture();
        PumpFor(30);
        EXPECT_NE(hook->VertSliderState(), tsThumbBtnVertPressed);
        EXPECT_FALSE(hook->LeftButtonDown());
        // The pointer moved without a button no longer drags the thumb.
        const int position = ReadScrollInfo(wnd, SB_VERT).nPos;
        // The comparison uses the bar's own position, as the edit message behind FirstVisibleLine
        // means nothing to a tree view. The move comes with no button in its WPARAM, as after a
        // release this window never saw.
        SetCursorPos(thumb.X, thumb.Y + 40);
        SendMessageW(wnd, WM_MOUSEMOVE, 0, 0);
        PumpFor(30);
        EXPECT_EQ(ReadScrollInfo(wnd, SB_VERT).nPos, position);
        delete control;
    }
}

TEST_F(ScrollingHookTest, BarPartsAreReportedWhereTheyAreDrawnInEitherDirection)
{
    TActiveTestStyle style;
    for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
        SCOPED_TRACE(int(mode));
        auto* memo = MakeMemo(Form, ssBoth, 40);
        memo->SetBiDiMode(mode);
        ASSERT_TRUE(PumpUntil([&] { return memo->StyleHook() != nullptr; }));
        RedrawWindow(memo->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        auto* hook = dynamic_cast<TscScrollingStyleHook*>(memo->StyleHook());
        ASSERT_NE(hook->VertScrollWindow(), nullptr);
        EXPECT_EQ(ScreenRect(hook->VertScrollWindow()->Handle()), OnScreen(memo, hook->VertScrollRect()));
        EXPECT_EQ(ScreenRect(hook->HorzScrollWindow()->Handle()), OnScreen(memo, hook->HorzScrollRect()));
        // Painted into the control's window coordinates, the arrow is where its rectangle says.
        auto bitmap = Canvas32(memo->Width(), memo->Height(), clFuchsia);
        SendMessageW(memo->Handle(), CM_SCPAINTTODC, WParamOf(bitmap->Canvas()->Handle()), 0);
        // The rectangle indexes the bitmap directly, with no shift through OnScreen, because the
        // bitmap's origin stands for the window's corner.
        const TPoint down = CentreOf(hook->VertDownRect());
        TThemedElementDetails drawn;
        ASSERT_TRUE(style->ElementAt(static_cast<COLORREF>(PixelAt(bitmap.get(), down.X, down.Y)), drawn));
        EXPECT_EQ(drawn, TCustomStyleServices::GetElementDetails(tsArrowBtnDownNormal));
        // The arrows lie where the system's own bars take the pointer.
        for (const auto& [arrow, hit] : {std::pair{hook->VertDownRect(), HTVSCROLL}, {hook->HorzDownRect(), HTHSCROLL}})
            EXPECT_EQ(SendMessageW(memo->Handle(), WM_NCHITTEST, 0, ScreenParam(CentreOf(OnScreen(memo, arrow)))), hit);
        delete memo;
    }
}

TEST_F(ScrollingHookTest, ListViewHeaderIsTakenOverWithItsHotSectionAndThumbDragScrollsWholeRows)
{
    TActiveTestStyle style;
    auto* view = new TscListView(Form);
    view->SetBounds(20, 20, 300, 200);
    view->SetViewStyle(vsReport);
    for (const char16_t* caption : {u"One", u"Two"}) {
        TListColumn* column = view->Columns()->Add();
        column->SetCaption(caption);
        column->SetWidth(120);
    }
    for (int i = 0; i < 80; ++i)
        view->Items()->Add()->SetCaption(u"Row " + IntToStr(i));
    view->SetParent(Form); // the window comes with every item at once
    ASSERT_NE(view->StyleHook(), nullptr);
    RedrawWindow(view->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    auto* hook = dynamic_cast<TscListViewStyleHook*>(view->StyleHook());
    ASSERT_NE(hook, nullptr);
    const HWND header = ListView_GetHeader(view->Handle());
    // The header is a child window of the list view with its own messages, so the hook has to find
    // and take over that window too. The mouse and paint messages below are sent to it and not to
    // the list.
    ASSERT_EQ(hook->HeaderHandle(), header);
    EXPECT_EQ(static_cast<COLORREF>(ListView_GetBkColor(view->Handle())),
              static_cast<COLORREF>(ColorToRGB(style->GetStyleColor(scListView))));

    // Sections in the style's looks; the hot one under the mouse, none on a divider.
    RECT second;
    // With both columns 120 wide, section 1 runs from 120 to 240: x = 140 is well inside it, while
    // x = 120 is on the divider, where the header offers resizing instead of a click.
    Header_GetItemRect(header, 1, &second);
    SendMessageW(header, WM_MOUSEMOVE, 0, MAKELPARAM(second.left + 20, 5));
    EXPECT_EQ(hook->HotSection(), 1);
    SendMessageW(header, WM_MOUSEMOVE, 0, MAKELPARAM(second.left, 5));
    EXPECT_EQ(hook->HotSection(), -1);
    // A section pressed is pressed no more once another window took the mouse from the press.
    SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(second.left + 20, 5));
    EXPECT_EQ(hook->PressedSection(), 1);
    // The header loses the capture and learns of it by WM_CAPTURECHANGED; no WM_LBUTTONUP follows,
    // so the pressed section has to be cleared on that message alone. The release keeps the form
    // from holding the mouse for the steps after.
    SetCapture(Form->Handle());
    ReleaseCapture();
    EXPECT_EQ(hook->PressedSection(), -1);
    auto bitmap = Canvas32(second.right + 10, second.bottom);
    // The device context in WPARAM makes the header paint into the bitmap. The pixel read next is
    // close to the section's corner, away from the caption, whose text colour would not name an
    // element.
    SendMessageW(header, WM_PAINT, WParamOf(bitmap->Canvas()->Handle()), 0);
    TThemedElementDetails drawn;
    ASSERT_TRUE(style->ElementAt(static_cast<COLORREF>(PixelAt(bitmap.get(), second.left + 2, 2)), drawn));
    EXPECT_EQ(drawn, TCustomStyleServices::GetElementDetails(thHeaderItemNormal));

    // Down the track and back up: the list follows both ways, a row at a time.
    const int rowHeight = view->Items()->Item(0)->DisplayRect(drBounds).Height();
    const HWND wnd = view->Handle();
    const TPoint thumb = CentreOf(OnScreen(view, hook->VertSliderRect()));
    SetCursorPos(thumb.X, thumb.Y);
    SendMessageW(wnd, WM_NCLBUTTONDOWN, HTVSCROLL, ScreenParam(thumb));
    SetCursorPos(thumb.X, thumb.Y + 50);
    SendMessageW(wnd, WM_MOUSEMOVE, MK_LBUTTON, 0);
    PumpFor(50);
    const int lowered = ListView_GetTopIndex(wnd);
    EXPECT_GT(lowered, 3);
    // In C++ the remainder of a negative number is negative, and a row scrolled off the top has a
    // negative top, so the height is added and the remainder taken again. With rows of 17, a top
    // of -44 gives -10 and then 7, the same as a top of 24.
    const auto phase = [&](int y) { return (y % rowHeight + rowHeight) % rowHeight; };
    EXPECT_EQ(phase(view->Items()->Item(lowered)->DisplayRect(drBounds).Top),
              phase(view->Items()->Item(0)->DisplayRect(drBounds).Top));
    SetCursorPos(thumb.X, thumb.Y + 10);
    SendMessageW(wnd, WM_MOUSEMOVE, MK_LBUTTON, 0);
    PumpFor(50);
    EXPECT_LT(ListView_GetTopIndex(wnd), lowered);
    SendMessageW(wnd, WM_LBUTTONUP, 0, 0);
    delete view;
    // The header's window is a child of the list view's, so it must be gone with it although the
    // hook had taken it over.
    EXPECT_FALSE(IsWindow(header));
}

TEST_F(ScrollingHookTest, ListViewThumbDragTakesTheListToEitherEndOfItsRange)
{
    TActiveTestStyle style;
    struct TCase {
        const char* Name;
        TViewStyle Style;
        bool Vertical;
        int Step; // pixels per mouse move
    };
    for (const TCase c : {TCase{"report, rows", vsReport, true, 1}, TCase{"report, columns", vsReport, false, 5},
                          TCase{"small icons", vsSmallIcon, true, 3}}) {
        SCOPED_TRACE(c.Name);
        auto* view = new TscListView(Form);
        view->SetBounds(20, 20, 300, 200);
        view->SetViewStyle(c.Style);
        // Four columns of 150 make 600 pixels in a view 300 wide, which gives the column case a
        // horizontal range to drag through.
        for (int i = 0; i < 4; ++i)
            view->Columns()->Add()->SetWidth(150);
        for (int i = 0; i < 200; ++i)
            view->Items()->Add()->SetCaption(u"Row " + IntToStr(i));
        view->SetParent(Form);
        RedrawWindow(view->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        auto* hook = dynamic_cast<TscListViewStyleHook*>(view->StyleHook());
        ASSERT_NE(hook, nullptr);
        const HWND wnd = view->Handle();
        const int bar = c.Vertical ? SB_VERT : SB_HORZ;
        // Read before the drag, these limits and the page are what both ends are measured against
        // below.
        const SCROLLINFO range = ReadScrollInfo(wnd, bar);
        const TRect track = OnScreen(view, c.Vertical ? hook->VertTrackRect() : hook->HorzTrackRect());
        const TPoint grab = CentreOf(OnScreen(view, c.Vertical ? hook->VertSliderRect() : hook->HorzSliderRect()));
        // Moves the cursor along the bar's axis alone and holds the other coordinate at the grab
        // point, so the pointer never strays sideways off the bar.
        const auto cursorAt = [&](int along) {
            SetCursorPos(c.Vertical ? grab.X : along, c.Vertical ? along : grab.Y);
            SendMessageW(wnd, WM_MOUSEMOVE, MK_LBUTTON, 0);
        };
        SetCursorPos(grab.X, grab.Y);
        SendMessageW(wnd, WM_NCLBUTTONDOWN, c.Vertical ? HTVSCROLL : HTHSCROLL, ScreenParam(grab));
        // Small steps: what a step moves beyond whole units adds up rather than gets lost.
        const int from = c.Vertical ? grab.Y : grab.X;
        const int end = c.Vertical ? track.Bottom : track.Right;
        const int start = c.Vertical ? track.Top : track.Left;
        // The cursor goes up to 10 pixels past the track, so the position must stop at its limit
        // while the pointer goes on. Even when steps of 5 do not land on the last pixel, the final
        // one is at least 6 past the end.
        for (int at = from; at <= end + 10; at += c.Step)
            cursorAt(at);
        // The last position is the one where the final page fills the view: with a range of 0 to
        // 199 and a page of 10 it is 190, showing 190 to 199.
        EXPECT_EQ(ReadScrollInfo(wnd, bar).nPos, range.nMax - static_cast<int>(range.nPage) + 1);
        for (int at = end + 10; at >= start - 10; at -= c.Step)
            cursorAt(at);
        EXPECT_EQ(ReadScrollInfo(wnd, bar).nPos, range.nMin);
        SendMessageW(wnd, WM_LBUTTONUP, 0, 0);
        PumpFor(30);
        // Asked again after the release and some message handling, since letting go must not make
        // the list jump from where the drag left it.
        EXPECT_EQ(ReadScrollInfo(wnd, bar).nPos, range.nMin);
        delete view;
    }
}

TEST_F(ScrollingHookTest, CloseRequestLeavesTheHookedControlsWindow)
{
    TActiveTestStyle style;
    // This is a plain TscMemo, which has no handler here that swallows WM_CLOSE as TClosingMemo
    // does, so a window that survives shows that the hook held the request back.
    auto* memo = new TscMemo(Form);
    memo->SetParent(Form);
    memo->SetScrollBars(ssBoth);
    ASSERT_TRUE(PumpUntil([&] { return memo->StyleHook() != nullptr; }));
    const HWND wnd = memo->Handle();
    SendMessageW(wnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(wnd));
    // Together with IsWindow this shows that the window was neither destroyed nor replaced by a
    // new one behind the same control.
    EXPECT_EQ(memo->HandleIfAllocated(), wnd);
    delete memo;
}

TEST_F(ScrollingHookTest, StyledBarsLieOverTheSystemsAndTheWholeFrameIsPainted)
{
    TActiveTestStyle style;
    for (const TFramedCase& c : FramedCases) {
        SCOPED_TRACE(c.Name);
        TWinControl* control = c.Make(Form);
        control->SetBounds(20, 20, 240, 180);
        c.Frame(control);
        ASSERT_TRUE(PumpUntil([&] { return control->StyleHook() != nullptr; }));
        auto* hook = dynamic_cast<TscScrollingStyleHook*>(control->StyleHook());
        ASSERT_NE(hook, nullptr);
        const HWND wnd = control->Handle();
        // What was on the window before must not stay anywhere on the frame.
        const HDC windowDC = GetWindowDC(wnd);
        const RECT whole{0, 0, control->Width(), control->Height()};
        // Black serves as the marker of a spot nobody repainted: it stays visible to WindowPixel
        // and fails against the expected colour. The stock brush belongs to the system and is not
        // deleted.
        FillRect(windowDC, &whole, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(wnd, windowDC);
        RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        PumpFor(30);

        const TRect vert = SystemBar(wnd, OBJID_VSCROLL);
        // Each case is built to overflow vertically, so a missing vertical bar means the setup
        // failed. The horizontal one may be absent, and the loop then skips comparing its window,
        // though the window itself must still exist.
        ASSERT_FALSE(vert.IsEmpty());
        const std::pair<TscScrollWindow*, TRect> bars[] = {{hook->VertScrollWindow(), vert},
                                                           {hook->HorzScrollWindow(), SystemBar(wnd, OBJID_HSCROLL)}};
        for (const auto& [window, system] : bars) {
            ASSERT_NE(window, nullptr);
            if (system.IsEmpty())
                continue;
            EXPECT_EQ(ScreenRect(window->Handle()), system);
            EXPECT_TRUE(IsWindowVisible(window->Handle()));
        }

        // The frame on the window, then painted into a foreign device context with the bars.
        const std::vector<TFrameProbe> probes = FrameProbes(control, style.operator->(), c);
        for (const TFrameProbe& probe : probes)
            EXPECT_EQ(WindowPixel(wnd, probe.At), static_cast<COLORREF>(ColorToRGB(probe.Expected)))
                << probe.At.X << "," << probe.At.Y;
        auto bitmap = Canvas32(control->Width(), control->Height(), clFuchsia);
        SendMessageW(wnd, CM_SCPAINTTODC, WParamOf(bitmap->Canvas()->Handle()), 0);
        // The same points are used for the bitmap as for the window, since both are measured from
        // the window's outer corner.
        for (const TFrameProbe& probe : probes)
            EXPECT_EQ(PixelAt(bitmap.get(), probe.At.X, probe.At.Y), ColorToRGB(probe.Expected))
                << probe.At.X << "," << probe.At.Y;
        const TRect vertInWindow = InWindow(wnd, vert);
        // Three pixels above the lower end of the system's bar lies within its down arrow, so this
        // check compares the styled painting with the system's geometry and needs no rectangle
        // from the hook.
        const TPoint down = Point((vertInWindow.Left + vertInWindow.Right) / 2, vertInWindow.Bottom - 3);
        TThemedElementDetails drawn;
        EXPECT_TRUE(style->ElementAt(static_cast<COLORREF>(PixelAt(bitmap.get(), down.X, down.Y)), drawn) &&
                    drawn == TCustomStyleServices::GetElementDetails(tsArrowBtnDownNormal));
        delete control;
    }
}

// The system draws a window's bars at the window's DPI, whatever scale the control is at (a form
// that is not scaled, a control made in code): the styled bars lie over them all the same, their
// thumbs where the system's are.
TEST_F(ScrollingHookTest, StyledBarsLieOverTheSystemsAtAnyScaleOfTheControl)
{
    TActiveTestStyle style;
    for (int ppi : {96, 144, 192}) {
        SCOPED_TRACE(ppi);
        auto* memo = MakeMemo(Form, ssBoth, 40);
        // Kept small, so that even doubled by the largest scale, to 300 x 220 from a start at 96,
        // the forty long lines still need both bars.
        memo->SetBounds(20, 20, 150, 110);
        memo->ScaleForPPI(ppi);
        ASSERT_TRUE(PumpUntil([&] { return memo->StyleHook() != nullptr; }));
        auto* hook = dynamic_cast<TscScrollingStyleHook*>(memo->StyleHook());
        ASSERT_NE(hook, nullptr);
        const HWND wnd = memo->Handle();
        RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        ASSERT_NE(hook->VertScrollWindow(), nullptr);
        const TRect vert = SystemBar(wnd, OBJID_VSCROLL);
        const TRect horz = SystemBar(wnd, OBJID_HSCROLL);
        EXPECT_EQ(ScreenRect(hook->VertScrollWindow()->Handle()), vert);
        EXPECT_EQ(ScreenRect(hook->HorzScrollWindow()->Handle()), horz);
        for (const auto& [object, system, thumb] : {std::tuple{OBJID_VSCROLL, vert, OnScreen(memo, hook->VertSliderRect())},
                                                    {OBJID_HSCROLL, horz, OnScreen(memo, hook->HorzSliderRect())}}) {
            SCROLLBARINFO info{};
            info.cbSize = sizeof(info);
            ASSERT_TRUE(GetScrollBarInfo(wnd, object, &info));
            const bool vertical = object == OBJID_VSCROLL;
            const int start = vertical ? system.Top : system.Left;
            // The system gives the thumb's ends as distances from the start of the bar, so that
            // start is added before comparing on the screen: a bar beginning at 120 with a thumb
            // from 17 to 40 expects 137 and 160.
            EXPECT_EQ(vertical ? thumb.Top : thumb.Left, start + info.xyThumbTop);
            EXPECT_EQ(vertical ? thumb.Bottom : thumb.Right, start + info.xyThumbBottom);
        }
        delete memo;
    }
}
