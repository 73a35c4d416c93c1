// The members every control has, through real messages: the wheel and its notches, the context
// menu's question, the bevel frame and border width drawn outside the client area, the 3-D look
// and double buffering that follow the parent, the input method on focus, touch gestures, and the
// system's announcements that a form passes on to the windows within, and a windowless control's
// press that ends when its window loses the mouse capture.
#include <gtest/gtest.h>

#include <windows.h>

#include <imm.h>

#include <memory>
#include <vector>

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "GestureApi.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "support/GuardHeap.h"
#include "support/GuiTestSupport.h"
#include "support/MenuWaits.h"

namespace {

// Drives live controls with real window messages and compares what their handlers, window styles
// and painted pixels show with tables of expected values. Most tests build on this fixture, which
// shows a form with a focusable list for each test; those about a freed control or an MDI frame
// make forms of their own. Input that is posted or synthesised needs the message loop pumped
// before anything is checked, while a message sent directly has been handled when the call
// returns. Controls made with new are given a form as owner.
class ControlMembersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form.SetBounds(60, 60, 360, 260);
        List = new TListBox(&Form);
        List->SetParent(&Form);
        List->SetBounds(10, 10, 150, 120);
        for (const char16_t* line : {u"one", u"two", u"three"})
            List->Items()->Add(line);
        // A fatal failure here makes the test body be skipped, so the tests can count on a form
        // that is shown and active.
        ASSERT_TRUE(ShowActive(&Form));
    }

    // Declared before Form, so it is destroyed after it: members go in reverse order.
    TPointerBack PointerBack; // the right clicks put the pointer on the list
    TForm Form{nullptr};
    TListBox* List = nullptr;
};

// Each coordinate is cut to its low 16 bits, so a negative one, as on a monitor left of the
// primary, still reads back correctly as a signed short.
LPARAM ScreenParam(TPoint p) { return MAKELPARAM(static_cast<WORD>(p.X), static_cast<WORD>(p.Y)); }

// A turn of the wheel as the system delivers it: to the focused window, the pointer on the screen.
void Turn(TWinControl* control, int delta, WPARAM keys = 0)
{
    // The wheel message carries screen coordinates, unlike the mouse button messages, so a point
    // just inside the control is converted first.
    const TPoint at = control->ClientToScreen(Point(5, 5));
    // The signed delta goes in the high word and the keys in the low one: -120 becomes 0xFF88,
    // which the receiver reads back as a signed short. The message is posted, so nothing has
    // happened until the pump below runs.
    PostMessageW(control->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(keys, static_cast<WORD>(static_cast<short>(delta))),
                 ScreenParam(at));
    PumpFor(30);
}

} // namespace

TEST_F(ControlMembersTest, AWheelTurnReachesOnMouseWheelThenANotchEventThenTheParent)
{
    // One count for each handler that can be called. The defaulted comparison lets a whole case be
    // checked at once, and on failure the counts are printed in a row: 1010 means one wheel call,
    // one notch down and nothing for the parent.
    struct TSeen {
        int Wheel = 0, Up = 0, Down = 0, Parent = 0;
        bool operator==(const TSeen&) const = default;
    };
    // Each stage runs only if the one before left the turn unhandled. A delta of 240 is two whole
    // notches and so two calls of the up handler; 60 is none, so the turn passes straight on to
    // the parent.
    const struct {
        const char* Name;
        bool WheelTakes, NotchTakes;
        int Delta;
        TSeen Expected;
    } cases[] = {
        {"OnMouseWheel takes it", true, true, -WHEEL_DELTA, {1, 0, 0, 0}},
        {"a notch down", false, true, -WHEEL_DELTA, {1, 0, 1, 0}},
        {"a notch up", false, true, WHEEL_DELTA, {1, 1, 0, 0}},
        {"two notches", false, true, 2 * WHEEL_DELTA, {1, 2, 0, 0}},
        {"half a notch is no notch", false, true, WHEEL_DELTA / 2, {1, 0, 0, 1}},
        {"nobody takes it", false, false, -WHEEL_DELTA, {1, 0, 1, 1}},
    };
    auto* panel = new TPanel(&Form);
    panel->SetParent(&Form);
    panel->SetBounds(180, 10, 150, 120);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TSeen seen;
        TPoint pos{};
        TShiftState shift;
        int delta = 0;
        // The handlers are set anew for every case because they write to the locals of this pass.
        panel->SetOnMouseWheel([&](TObject* sender, TShiftState s, int d, TPoint p, bool& handled) {
            EXPECT_EQ(sender, panel);
            ++seen.Wheel;
            shift = s;
            delta = d;
            pos = p;
            handled = c.WheelTakes;
        });
        // Builds the same handler for both directions, differing only in the counter it holds by
        // reference.
        auto notch = [&](int& count) {
            return [&](TObject*, TShiftState, TPoint, bool& handled) {
                ++count;
                handled = c.NotchTakes;
            };
        };
        panel->SetOnMouseWheelUp(notch(seen.Up));
        panel->SetOnMouseWheelDown(notch(seen.Down));
        // Leaves the turn unhandled; it only shows whether the panel let it through.
        Form.SetOnMouseWheel([&](TObject*, TShiftState, int, TPoint, bool&) { ++seen.Parent; });
        Turn(panel, c.Delta, MK_CONTROL);
        EXPECT_EQ(seen, c.Expected) << seen.Wheel << seen.Up << seen.Down << seen.Parent;
        EXPECT_EQ(delta, c.Delta);
        EXPECT_TRUE(shift.Contains(ssCtrl));
        EXPECT_EQ(pos, panel->ClientToScreen(Point(5, 5)));
        // What a half notch left over completes the next half.
        if (c.Delta == WHEEL_DELTA / 2) {
            // 60 and 60 make 120, one notch up. It also uses up the remainder, which would
            // otherwise be carried into the next case.
            Turn(panel, WHEEL_DELTA / 2);
            EXPECT_EQ(seen.Up, 1);
        }
    }
}

TEST_F(ControlMembersTest, AnUnhandledTurnStillScrollsTheSystemsList)
{
    // With the three from the set-up this makes 43 lines, far more than a height of 120 can show,
    // so the list has somewhere to scroll.
    for (int i = 0; i < 40; ++i)
        List->Items()->Add(u"more");
    int asked = 0;
    List->SetOnMouseWheel([&](TObject*, TShiftState, int, TPoint, bool&) { ++asked; });
    Turn(List, -WHEEL_DELTA);
    EXPECT_EQ(asked, 1);
    // How many lines a notch scrolls is a user setting, so the test asks only that the top line
    // has moved.
    EXPECT_GT(SendMessageW(List->Handle(), LB_GETTOPINDEX, 0, 0), 0);
}

TEST_F(ControlMembersTest, ARightClickAndTheContextKeysAskOnContextPopupBeforeTheMenu)
{
    auto* menu = new TPopupMenu(&Form);
    menu->Items()->Add(new TMenuItem(menu));
    int menus = 0;
    menu->SetOnPopup([&](TObject*) { ++menus; });
    List->SetPopupMenu(menu);
    List->SetFocus();
    // The two keyboard ways go to whichever control has the focus, so the test waits until the
    // list really has it.
    ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == List; }));
    // The mouse way gives the handler the click in the list's client coordinates. The keyboard
    // ways have no position, which the system marks with -1 for both.
    const struct {
        const char* Name;
        std::function<void()> Ask;
        TPoint Expected;
    } ways[] = {
        {"right click", [&] {
             // The system makes the context menu message out of the release of the right button,
             // so the press alone would ask nothing.
             MouseAt(List, WM_RBUTTONDOWN, Point(20, 30), MK_RBUTTON);
             MouseAt(List, WM_RBUTTONUP, Point(20, 30));
         }, Point(20, 30)},
        {"Shift+F10", [] { PressKey(VK_F10, true); }, Point(-1, -1)},
        {"the context key", [] { PressKey(VK_APPS); }, Point(-1, -1)},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Name);
        for (const bool take : {true, false}) {
            std::vector<TPoint> asked;
            List->SetOnContextPopup([&](TObject* sender, TPoint at, bool& handled) {
                EXPECT_EQ(sender, List);
                asked.push_back(at);
                handled = take;
            });
            menus = 0;
            // Has to be in place before the question is asked: an open menu runs its own message
            // loop, and Ask or the pump would not return until the menu ended.
            const TWhenMenuOpens ender = EndNextMenu();
            way.Ask();
            PumpFor(50);
            // Comparing the whole vector checks the number of calls as well as the point, so a
            // second question for the same click would fail.
            EXPECT_EQ(asked, std::vector<TPoint>{way.Expected});
            // A handler that takes the question keeps the menu from opening; one that leaves it
            // lets the menu open exactly once.
            EXPECT_EQ(menus, take ? 0 : 1);
        }
    }
}

TEST_F(ControlMembersTest, AContextMenuNobodyTakesGoesOnToTheParentOnce)
{
    // Holds the senders in the order they were asked. Neither handler takes the question and no
    // menu is assigned, so it has to travel the whole way up.
    std::vector<TObject*> asked;
    auto ask = [&](TObject* sender, TPoint, bool&) { asked.push_back(sender); };
    List->SetOnContextPopup(ask);
    Form.SetOnContextPopup(ask);
    List->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == List; }));
    const struct {
        const char* Name;
        std::function<void()> Ask;
    } ways[] = {
        {"right click", [&] {
             MouseAt(List, WM_RBUTTONDOWN, Point(20, 30), MK_RBUTTON);
             MouseAt(List, WM_RBUTTONUP, Point(20, 30));
         }},
        {"Shift+F10", [] { PressKey(VK_F10, true); }},
        {"the context key", [] { PressKey(VK_APPS); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Name);
        asked.clear();
        way.Ask();
        PumpFor(50);
        // The exact sequence fails if the form is asked twice, or is asked before the list.
        EXPECT_EQ(asked, (std::vector<TObject*>{List, &Form}));
    }
}

TEST(ControlMembersLifetime, AHandlerThatFreesItsControlLeavesItUntouched)
{
    // Every handler deletes the list and leaves handled false, so the code that called it would
    // normally carry on: with the next notch, the parent or the menu. It must notice that the
    // control is gone before touching it again.
    const struct {
        const char* Name;
        std::function<void(TListBox*, TForm&)> Arm;
        std::function<void(TListBox*)> Act;
    } cases[] = {
        {"wheel",
         [](TListBox* list, TForm&) {
             list->SetOnMouseWheel([list](TObject*, TShiftState, int, TPoint, bool&) { delete list; });
         },
         [](TListBox* list) { SendMessageW(list->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0); }},
        {"wheel notch",
         [](TListBox* list, TForm&) {
             list->SetOnMouseWheelUp([list](TObject*, TShiftState, TPoint, bool&) { delete list; });
         },
         [](TListBox* list) { SendMessageW(list->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, 2 * WHEEL_DELTA), 0); }},
        {"context pop-up",
         [](TListBox* list, TForm& form) {
             // The form owns the menu, so it outlives the list and there is still a menu that
             // could be opened after the handler returns.
             auto* menu = new TPopupMenu(&form);
             list->SetPopupMenu(menu);
             list->SetOnContextPopup([list](TObject*, TPoint, bool&) { delete list; });
         },
         [](TListBox* list) { SendMessageW(list->Handle(), WM_CONTEXTMENU, WParamOf(list->Handle()), -1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TForm form(nullptr);
        // Made after the form and before the list, so the list is both allocated and freed within
        // its lifetime.
        TGuardHeap guard;
        auto* list = new TListBox(&form);
        list->SetParent(&form);
        c.Arm(list, form);
        c.Act(list);
        // The deleted list must also have taken itself out of the form's list of controls.
        EXPECT_EQ(form.ControlCount(), 0);
    }
}

namespace {

// Reads from the DC of the whole window, whose origin is the outer top left corner, so the frame
// can be probed too; a client DC would not reach it. Every GetWindowDC needs its ReleaseDC.
COLORREF WindowPixel(HWND wnd, int x, int y)
{
    HDC dc = GetWindowDC(wnd);
    const COLORREF pixel = GetPixel(dc, x, y);
    ReleaseDC(wnd, dc);
    return pixel;
}

// Turns a system colour such as clBtnShadow into the actual RGB value, which is what GetPixel
// returns.
COLORREF Rgb(TColor color) { return static_cast<COLORREF>(ColorToRGB(color)); }

} // namespace

TEST_F(ControlMembersTest, TheBevelsAndTheMarginAreReservedAndDrawnOnTheEdgesNamed)
{
    // A plain window: a panel's BevelInner and BevelOuter are its own bevels, inside the client area.
    auto* panel = new TCustomControl(&Form);
    panel->SetParent(&Form);
    panel->SetColor(clYellow);
    panel->SetBounds(180, 10, 150, 120);
    // Aligned to fill the parent, so its bounds show whether the alignment follows each change of
    // the frame.
    auto* filling = new TImage(&Form);
    filling->SetParent(panel);
    filling->SetAlign(alClient);
    struct TProbe {
        int X, Y;
        TColor Colour;
    };
    // On each named edge the space reserved is the bevel width for each of the two bevels that is
    // not bvNone, plus the border width. Width 3 with one bevel and a margin of 4 gives 7: on the
    // left, columns 0 to 2 are bevel and 3 to 6 margin in the control's colour. bvSpace takes room
    // but draws no line, and with bkNone only the margin counts. The window is 150 by 120, so 149
    // and 119 are its last column and row.
    const struct {
        const char* Name;
        TBevelKind Kind;
        TBevelCut Outer, Inner;
        int BevelWidth, BorderWidth;
        TBevelEdges Edges;
        bool Ctl3D;
        TRect Reserved; // on the left, top, right and bottom
        std::vector<TProbe> Probes;
    } cases[] = {
        {"lowered", bkTile, bvLowered, bvNone, 1, 0, {beLeft, beTop, beRight, beBottom}, true, Rect(1, 1, 1, 1),
         {{0, 60, clBtnShadow}, {60, 0, clBtnShadow}, {149, 60, clBtnHighlight}, {60, 119, clBtnHighlight}}},
        {"raised outside, lowered inside", bkTile, bvRaised, bvLowered, 1, 0, {beLeft, beTop, beRight, beBottom}, true,
         Rect(2, 2, 2, 2), {{0, 60, cl3DLight}, {149, 60, cl3DDkShadow}, {1, 60, cl3DDkShadow}, {148, 60, cl3DLight}}},
        {"wide lines and a margin", bkTile, bvLowered, bvNone, 3, 4, {beLeft, beTop, beRight, beBottom}, true,
         Rect(7, 7, 7, 7), {{2, 60, clBtnShadow}, {147, 60, clBtnHighlight}, {3, 60, clYellow}, {146, 60, clYellow}}},
        {"the top edge alone", bkTile, bvLowered, bvNone, 2, 0, {beTop}, true, Rect(0, 2, 0, 0),
         {{60, 0, clBtnShadow}, {60, 1, clBtnShadow}, {0, 60, clYellow}}},
        {"a space outside", bkTile, bvSpace, bvLowered, 2, 0, {beLeft, beTop, beRight, beBottom}, true,
         Rect(4, 4, 4, 4), {{1, 60, clYellow}, {2, 60, cl3DDkShadow}, {3, 60, cl3DDkShadow}}},
        {"flat", bkFlat, bvRaised, bvLowered, 1, 0, {beLeft, beTop, beRight, beBottom}, true, Rect(2, 2, 2, 2),
         {{0, 60, clBtnShadow}, {149, 60, clBtnShadow}, {1, 60, clBtnFace}, {148, 60, clBtnFace}}},
        {"soft", bkSoft, bvRaised, bvRaised, 1, 0, {beLeft, beTop, beRight, beBottom}, true, Rect(2, 2, 2, 2),
         {{0, 60, clBtnHighlight}, {149, 60, cl3DDkShadow}, {1, 60, cl3DLight}, {148, 60, clBtnShadow}}},
        {"one colour without 3-D", bkTile, bvRaised, bvLowered, 1, 0, {beLeft, beTop, beRight, beBottom}, false,
         Rect(2, 2, 2, 2), {{0, 60, clWindowFrame}, {149, 60, clWindowFrame}, {1, 60, clWindow}, {148, 60, clWindow}}},
        {"the margin alone", bkNone, bvLowered, bvRaised, 1, 5, {beLeft, beTop, beRight, beBottom}, true,
         Rect(5, 5, 5, 5), {{0, 60, clYellow}, {149, 119, clYellow}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        panel->SetBevelKind(c.Kind);
        panel->SetBevelOuter(c.Outer);
        panel->SetBevelInner(c.Inner);
        panel->SetBevelWidth(c.BevelWidth);
        panel->SetBorderWidth(c.BorderWidth);
        panel->SetBevelEdges(c.Edges);
        panel->SetCtl3D(c.Ctl3D);
        // Fetched after the setters, so that it is the window as it stands with all of them
        // applied.
        const HWND wnd = panel->Handle();
        // RDW_FRAME includes the area outside the client, and RDW_UPDATENOW paints before the call
        // returns, so the pixels read below are current.
        RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        RECT window;
        GetWindowRect(wnd, &window);
        const TPoint origin = panel->ClientToScreen(Point(0, 0));
        // The rectangle holds four thicknesses, not a position. Right and bottom are what remains
        // after the client: with 7 on each side of 150 the client is 136 wide, and 150 - 7 - 136
        // gives 7.
        EXPECT_EQ(Rect(origin.X - window.left, origin.Y - window.top, window.right - origin.X - panel->ClientWidth(),
                       window.bottom - origin.Y - panel->ClientHeight()),
                  c.Reserved);
        EXPECT_EQ(filling->BoundsRect(), panel->ClientRect());
        for (const TProbe& probe : c.Probes)
            EXPECT_EQ(WindowPixel(wnd, probe.X, probe.Y), Rgb(probe.Colour)) << probe.X << ", " << probe.Y;
    }
}

TEST_F(ControlMembersTest, Ctl3DGivesABorderedControlItsEdgeOrAFlatLineAndFollowsTheParent)
{
    auto* edit = new TEdit(&Form);
    edit->SetParent(&Form);
    edit->SetBounds(180, 10, 120, 24);
    // Gives the sunken client edge first and the plain border second, read from the window's
    // styles at each call, so a recreated window does no harm to the comparison.
    auto edges = [](TWinControl* c) {
        return std::pair{(GetWindowLongPtrW(c->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0,
                         (GetWindowLongPtrW(c->Handle(), GWL_STYLE) & WS_BORDER) != 0};
    };
    EXPECT_EQ(edges(List), std::pair(true, false));
    // The parent's change reaches both, the edit drawing its flat line itself.
    Form.SetCtl3D(false);
    EXPECT_FALSE(List->Ctl3D());
    // A value that came from the parent does not count as the control's own, so the list goes on
    // following.
    EXPECT_TRUE(List->ParentCtl3D());
    EXPECT_EQ(edges(List), std::pair(false, true));
    EXPECT_FALSE(edges(edit).first);
    // A control of its own look keeps it.
    edit->SetCtl3D(true);
    // Setting the value directly, even to the one it might have inherited, ends the following.
    EXPECT_FALSE(edit->ParentCtl3D());
    EXPECT_EQ(edges(edit), std::pair(true, false));
    // The form is already flat, so it is switched on first to make the second call a real change
    // that could reach the edit.
    Form.SetCtl3D(true);
    Form.SetCtl3D(false);
    EXPECT_TRUE(edit->Ctl3D());
    // Following again takes the parent's now, as a control joining a parent does.
    edit->SetParentCtl3D(true);
    EXPECT_FALSE(edit->Ctl3D());
    auto* joining = new TListBox(&Form);
    joining->SetParent(&Form);
    EXPECT_EQ(edges(joining), std::pair(false, true));
}

TEST_F(ControlMembersTest, DoubleBufferingFollowsTheParentUntilSet)
{
    auto* panel = new TPanel(&Form);
    panel->SetParent(&Form);
    // Two levels down, so the form's value has to pass through the panel to get here.
    auto* inner = new TPanel(&Form);
    inner->SetParent(panel);
    Form.SetDoubleBuffered(true);
    EXPECT_TRUE(inner->DoubleBuffered());
    EXPECT_TRUE(inner->ParentDoubleBuffered());
    panel->SetDoubleBuffered(false);
    EXPECT_FALSE(panel->ParentDoubleBuffered());
    // The panel's own value now flows on to the inner panel, which still follows its parent.
    EXPECT_FALSE(inner->DoubleBuffered());
    // Off and on again, since setting true twice would be no change to pass on.
    Form.SetDoubleBuffered(false);
    Form.SetDoubleBuffered(true);
    EXPECT_FALSE(panel->DoubleBuffered());
}

TEST_F(ControlMembersTest, TheInputMethodTakesTheModeTheFocusedControlAsks)
{
    auto* edit = new TEdit(&Form);
    edit->SetParent(&Form);
    edit->SetBounds(180, 10, 120, 24);
    // Gives 1 for open, 0 for closed and -1 when the window has no input context. A context
    // obtained must be released against the same window.
    auto openState = [](TWinControl* c) -> int {
        HIMC context = ImmGetContext(c->Handle());
        if (!context)
            return -1; // no input method for the window
        const int open = ImmGetOpenStatus(context) ? 1 : 0;
        ImmReleaseContext(c->Handle(), context);
        return open;
    };
    if (openState(edit) < 0)
        GTEST_SKIP() << "the system gives windows no input context";
    // Neighbouring cases expect different results, so a state left over from the case before
    // cannot pass. imClose after imDisable also checks that the input context comes back.
    const struct {
        TImeMode Mode;
        int Open;
    } cases[] = {{imOpen, 1}, {imClose, 0}, {imHira, 1}, {imDisable, -1}, {imClose, 0}, {imSAlpha, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Mode));
        edit->SetImeMode(c.Mode);
        // The mode is applied when the control receives the focus, so the focus is moved away and
        // back for each case.
        List->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == List; }));
        edit->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == edit; }));
        EXPECT_EQ(openState(edit), c.Open);
    }
}

namespace {

// The gesture a test hands the control, and what the control did with the system's calls.
GESTUREINFO GGesture{};
// The fakes are plain function pointers and cannot capture anything, so what they record lives in
// globals that the test clears before use.
std::vector<HGESTUREINFO> GClosed;
std::vector<GESTURECONFIG> GConfigs;

// Answers with the prepared gesture whatever handle is passed, so the test can use an invented
// one.
BOOL WINAPI FakeGetGestureInfo(HGESTUREINFO, PGESTUREINFO info)
{
    *info = GGesture;
    return TRUE;
}

BOOL WINAPI FakeCloseGestureInfoHandle(HGESTUREINFO handle)
{
    GClosed.push_back(handle);
    return TRUE;
}

BOOL WINAPI FakeSetGestureConfig(HWND, DWORD, UINT count, PGESTURECONFIG configs, UINT)
{
    // Copies the entries, because the caller's array need only last for the call.
    GConfigs.assign(configs, configs + count);
    return TRUE;
}

} // namespace

TEST_F(ControlMembersTest, AGestureReachesOnGestureAndTouchChoosesTheGesturesAskedFor)
{
    TInjectedGestureApi api({FakeGetGestureInfo, FakeCloseGestureInfoHandle, FakeSetGestureConfig});
    GClosed.clear();
    const TPoint at = List->ClientToScreen(Point(30, 40));
    // The location is in screen coordinates, as the system gives it, and has to reach the handler
    // as the client point (30, 40). The macro packs the angle in radians into 16 bits over a range
    // of four pi, steps of about 0.0002, hence the tolerance of 0.001 below.
    GGesture = GESTUREINFO{sizeof(GESTUREINFO), GF_BEGIN, GID_ROTATE, List->Handle(),
                           POINTS{static_cast<SHORT>(at.X), static_cast<SHORT>(at.Y)}, 0, 0,
                           GID_ROTATE_ANGLE_TO_ARGUMENT(1.0), 0};
    for (const bool take : {true, false}) {
        TGestureEventInfo seen;
        List->SetOnGesture([&](TObject*, const TGestureEventInfo& info, bool& handled) {
            seen = info;
            handled = take;
        });
        SendMessageW(List->Handle(), WM_GESTURE, 0, 42);
        EXPECT_EQ(seen.GestureID, igiRotate);
        EXPECT_EQ(seen.Location, Point(30, 40));
        EXPECT_EQ(seen.Flags, TInteractiveGestureFlags{gfBegin});
        EXPECT_NEAR(seen.Angle, 1.0, 0.001);
    }
    // Only the gesture taken is freed here; the other goes on to the system.
    EXPECT_EQ(GClosed, std::vector<HGESTUREINFO>{reinterpret_cast<HGESTUREINFO>(42)});

    // The system's own choice is left alone; another is given when the system asks.
    GConfigs.clear();
    SendMessageW(List->Handle(), WM_GESTURENOTIFY, 0, 0);
    EXPECT_TRUE(GConfigs.empty());
    List->Touch()->SetInteractiveGestures({igRotate, igPan});
    List->Touch()->SetInteractiveGestureOptions({igoPanSingleFingerHorizontal});
    SendMessageW(List->Handle(), WM_GESTURENOTIFY, 0, 0);
    // One entry for each of the five gestures, zoom, pan, rotate, two-finger tap and
    // press-and-tap, not just for the two asked for.
    ASSERT_EQ(GConfigs.size(), 5u);
    for (const GESTURECONFIG& config : GConfigs) {
        SCOPED_TRACE(config.dwID);
        const DWORD wanted = config.dwID == GID_ROTATE ? GC_ROTATE
                             : config.dwID == GID_PAN  ? GC_PAN | GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY
                                                       : 0;
        EXPECT_EQ(config.dwWant, wanted);
        // No flag may be both wanted and blocked, and an entry with neither would say nothing: a
        // gesture that was not chosen has to be blocked explicitly.
        EXPECT_EQ(config.dwWant & config.dwBlock, 0u);
        EXPECT_NE(config.dwWant | config.dwBlock, 0u);
    }
}

namespace {

// A control that keeps the system announcements its window receives.
class TAnnouncementListener : public TCustomControl {
    TAVIN_CLASS(TAnnouncementListener, TCustomControl)
public:
    using TCustomControl::TCustomControl;
    std::vector<UINT> Heard;

protected:
    void WndProc(TMessage& message) override
    {
        // Recorded before the base class handles it, and passed on in any case, so listening
        // changes nothing in the control's behaviour.
        if (message.Msg == WM_FONTCHANGE || message.Msg == WM_SYSCOLORCHANGE || message.Msg == WM_SETTINGCHANGE)
            Heard.push_back(message.Msg);
        TCustomControl::WndProc(message);
    }
};

} // namespace

TEST(ControlMembersAnnouncements, AFormPassesTheSystemsTopLevelAnnouncementsToEveryWindowWithinOnce)
{
    TForm frame(nullptr);
    frame.SetFormStyle(fsMDIForm);
    ASSERT_TRUE(ShowActive(&frame));
    auto* panel = new TPanel(&frame);
    panel->SetParent(&frame);
    panel->SetAlign(alTop);
    auto* listener = new TAnnouncementListener(&frame);
    // Two levels below the frame, so the announcement has to go further than the frame's direct
    // children.
    listener->SetParent(panel);
    // An MDI child's window lies within the frame's: it hears them from the frame alone.
    auto* child = new TForm(&frame);
    auto* childListener = new TAnnouncementListener(child);
    childListener->SetParent(child);
    child->SetFormStyle(fsMDIChild);
    // Sent to the frame alone, as the system addresses top-level windows and not the children
    // within them.
    for (const UINT msg : {WM_FONTCHANGE, WM_SYSCOLORCHANGE, WM_SETTINGCHANGE})
        SendMessageW(frame.Handle(), msg, 0, 0);
    const std::vector<UINT> all{WM_FONTCHANGE, WM_SYSCOLORCHANGE, WM_SETTINGCHANGE};
    // Comparing whole vectors checks the order and that each message came once; a child form that
    // passed them on a second time would show up as duplicates.
    EXPECT_EQ(listener->Heard, all);
    EXPECT_EQ(childListener->Heard, all);
}

TEST_F(ControlMembersTest, TheFrameLiesOutsideTheScrollBarOnEitherSide)
{
    // More lines than the list can show, so that the vertical scroll bar appears.
    for (int i = 0; i < 30; ++i)
        List->Items()->Add(u"more");
    List->SetColor(clYellow);
    List->SetBevelKind(bkFlat);
    List->SetBorderWidth(3);
    const int edge = GetSystemMetrics(SM_CXEDGE), bar = GetSystemMetrics(SM_CXVSCROLL);
    const int frame = edge + 2 + 3; // the client edge, the bevel's two lines, the margin
    // With an edge of 2 and a bar of 17, the frame is 7 and the list's 150 leave 150 - 14 - 17 =
    // 119 for the client. Left to right the bar starts at 126 and the client at 7; right to left
    // the bar starts at 7 and the client at 24.
    for (const TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
        SCOPED_TRACE(int(mode));
        List->SetBiDiMode(mode);
        const HWND wnd = List->Handle();
        RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        RECT window;
        GetWindowRect(wnd, &window);
        const int width = window.right - window.left;
        const bool barLeft = mode == bdRightToLeft;
        EXPECT_EQ(List->ClientOrigin().X - window.left, frame + (barLeft ? bar : 0));
        EXPECT_EQ(List->ClientWidth(), width - 2 * frame - bar);
        // The margin touches the bar on its side and the client on the other.
        const int barStart = barLeft ? frame : width - frame - bar;
        // The four probes take the columns just outside and just inside each end of the bar, so a
        // shift of one pixel either way is noticed.
        EXPECT_EQ(WindowPixel(wnd, barStart - 1, 60), Rgb(clYellow));
        EXPECT_NE(WindowPixel(wnd, barStart, 60), Rgb(clYellow));
        EXPECT_NE(WindowPixel(wnd, barStart + bar - 1, 60), Rgb(clYellow));
        EXPECT_EQ(WindowPixel(wnd, barStart + bar, 60), Rgb(clYellow));
        // The first column inside the client edge is the outer bevel line, and the next line
        // checks its mirror image on the right.
        EXPECT_EQ(WindowPixel(wnd, edge, 60), Rgb(clBtnShadow));
        EXPECT_EQ(WindowPixel(wnd, width - edge - 1, 60), Rgb(clBtnShadow));
    }
}

namespace {
// Counts the clicks of the controls it is bound to.
struct TClickCounter : TObject {
    std::vector<TObject*> Clicked;
    void Click(TObject* sender) { Clicked.push_back(sender); }
};
} // namespace

TEST_F(ControlMembersTest, AWindowlessPressWhoseCaptureGoesEndsThere)
{
    TClickCounter counter;
    auto* first = new TSpeedButton(&Form);
    auto* second = new TSpeedButton(&Form);
    for (TSpeedButton* button : {first, second}) {
        button->SetParent(&Form);
        button->SetOnClick(MakeHandler<&TClickCounter::Click>(&counter));
    }
    first->SetBounds(10, 150, 40, 30);
    second->SetBounds(60, 150, 40, 30);
    // Speed buttons have no window of their own, so the mouse messages go to the form in its
    // coordinates. The buttons span 10 to 50 and 60 to 100 across, and 150 to 180 down.
    const TPoint onFirst = Point(30, 165), onSecond = Point(80, 165);
    MouseAt(&Form, WM_LBUTTONDOWN, onFirst, MK_LBUTTON);
    ASSERT_EQ(CaptureControl(), first);
    // Another window takes the capture (a box coming up), then gives it back to nobody.
    SetCapture(List->Handle());
    ReleaseCapture();
    EXPECT_EQ(CaptureControl(), nullptr);
    EXPECT_FALSE(first->ControlState().Contains(csLButtonDown));
    // A release over the first button is no click of it; the next click goes where it is made.
    MouseAt(&Form, WM_LBUTTONUP, onFirst);
    MouseAt(&Form, WM_LBUTTONDOWN, onSecond, MK_LBUTTON);
    MouseAt(&Form, WM_LBUTTONUP, onSecond);
    // Were the first button still holding the mouse, the press on the second would have gone to it
    // instead.
    EXPECT_EQ(counter.Clicked, std::vector<TObject*>{second});
    // A control that drags by itself, released before the drag begins, is clicked.
    second->SetDragMode(dmAutomatic);
    MouseAt(&Form, WM_LBUTTONDOWN, onSecond, MK_LBUTTON);
    MouseAt(&Form, WM_LBUTTONUP, onSecond);
    EXPECT_EQ(counter.Clicked, (std::vector<TObject*>{second, second}));
}
