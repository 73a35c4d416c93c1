// The ribbon form: its caption-less frame, hit tests over its border, the vertical maximise by
// border clicks, the snap to the top at the end of a move, the flat tones and the glass frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "GuiTestSupport.h"
#include "PagerTestSupport.h"
#include "PlatformFacts.h"
#include "Registry.h"
#include "RurRibbonPager.h"
#include "RurToolBarForm.h"
#include "RurToolBar_Messages.h"
#include "ToolBarTestSupport.h"

namespace {

// Drives real windows through window messages and reads the outcome back from styles, rectangles,
// hit codes and painted pixels. The fixture's tests share one shown form, whose state and bounds
// are reset before each of them; tests that need tones or glass build a form of their own. The
// tests that enter tones mode end by clearing RibbonTones, which outlives their forms, and one of
// them requires it to be empty at its start. Small scoped objects change the environment or watch
// it through hooks, and undo that when they go out of scope.
TRect WorkArea()
{
    RECT r{};
    // This is the primary monitor's area without the taskbar, so the tests that compare with it
    // need their form on that monitor.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
    return Rect(r.left, r.top, r.right, r.bottom);
}

TRect WindowRect(TWinControl* c)
{
    RECT r;
    GetWindowRect(c->Handle(), &r);
    return Rect(r.left, r.top, r.right, r.bottom);
}

// The system's window-arrangement setting as the test wants it, restored afterwards.
class TScopedWindowArrangement {
public:
    // Only the registry is written and the running session is not told, so the value reaches code
    // that reads the key afterwards. The key stays open for the object's life and the destructor
    // writes through it.
    explicit TScopedWindowArrangement(const String& value)
    {
        FReg.SetRootKey(HKEY_CURRENT_USER);
        FReg.OpenKey(u"Control Panel\\Desktop", true);
        // Must come before the write below: once that is done the value exists either way, and the
        // destructor could not tell restoring from deleting.
        FHad = FReg.ValueExists(Name);
        if (FHad)
            FOld = FReg.ReadString(Name);
        FReg.WriteString(Name, value);
    }
    ~TScopedWindowArrangement()
    {
        if (FHad)
            FReg.WriteString(Name, FOld);
        else
            FReg.DeleteValue(Name);
    }

private:
    static constexpr const char16_t* Name = u"WindowArrangementActive";
    TRegistry FReg;
    bool FHad = false;
    String FOld;
};

TEST(RibbonFormTest, ClassicFrameHasNoSystemCaptionButKeepsTheSystemMenu)
{
    TScopedGlass glass(false);
    TRurToolBarForm form(nullptr);
    form.SetBounds(100, 100, 400, 300);
    const LONG_PTR style = GetWindowLongPtrW(form.Handle(), GWL_STYLE);
    EXPECT_FALSE(form.IsAeroVista());
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so zero means that neither bit is left.
    EXPECT_EQ(style & WS_CAPTION, 0) << "no title bar";
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_EQ(form.BorderStyle(), bsSingle) << "re-creations start from a single border";
}

TEST(RibbonFormTest, VersionFlagsTellWindows11FromItsReportedVersion)
{
    struct Case {
        TWindowsVersion Version;
        bool Win10, Win11;
    };
    // Windows 11 still reports major version 10, so IsWin10 holds for it too and only the build
    // tells the two apart.
    const Case cases[] = {{Windows7, false, false}, {Windows10, true, false}, {Windows11, true, false}};
    for (const Case& c : cases) {
        TInjectedPlatformFacts facts({.Version = c.Version});
        TRurToolBarForm form(nullptr);
        EXPECT_EQ(form.IsWin10(), c.Win10) << c.Version.Major << "." << c.Version.Build;
        EXPECT_EQ(form.IsWin11(), c.Win11);
    }
}

// Glass is turned off before the form is made and released only after the form is deleted, so the
// shared form never outlives that setting. Whatever SetUp does not reset, such as the border
// width, a test has to put back itself.
struct TShownRibbonFormTest : ::testing::Test {
    static void SetUpTestSuite()
    {
        Glass = new TScopedGlass(false);
        Form = new TRurToolBarForm(nullptr);
        Form->SetBounds(120, 140, 400, 300);
        ASSERT_TRUE(ShowActive(Form));
    }
    static void TearDownTestSuite()
    {
        delete Form;
        delete Glass;
    }
    void SetUp() override
    {
        Form->SetWindowState(wsNormal);
        // The bounds are set only once the window has left the maximised state, so that they land
        // on the normal window.
        PumpUntil([] { return !IsZoomed(Form->Handle()); });
        Form->SetBounds(120, 140, 400, 300);
    }
    static LRESULT HitTest(int x, int y)
    {
        // WM_NCHITTEST carries screen coordinates, while the cases are given in client ones.
        // Perform hands the message straight to the form, so the real pointer neither matters nor
        // moves.
        const TPoint s = Form->ClientToScreen(Point(x, y));
        return Form->Perform(WM_NCHITTEST, 0, MAKELPARAM(s.X, s.Y));
    }
    static inline TScopedGlass* Glass = nullptr;
    static inline TRurToolBarForm* Form = nullptr;
};

TEST_F(TShownRibbonFormTest, HitTestsOverTheBorderAndCorners)
{
    const int w = Form->Width(), h = Form->Height();
    struct Case {
        int X, Y;
        LRESULT Hit;
    };
    // The corners reach further in than the edges: (10, 10) is still top left, while on the top
    // edge y = 1 sizes and y = 3 is already client. On the right, with w = 400, x = 395 sizes and
    // x = 388 does not.
    const Case cases[] = {
        {10, 10, HTTOPLEFT},          {25, 25, HTCLIENT},           {200, 1, HTTOP},
        {1, 150, HTLEFT},             {w - 5, 150, HTRIGHT},        {200, h - 5, HTBOTTOM},
        {w - 5, h - 5, HTBOTTOMRIGHT}, {w - 5, 5, HTTOPRIGHT},      {5, h - 5, HTBOTTOMLEFT},
        {200, 3, HTCLIENT},           {w - 12, 150, HTCLIENT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitTest(c.X, c.Y), c.Hit) << c.X << "," << c.Y;
    // The form is left maximised here; the next test's SetUp brings it back to normal.
    Form->SetWindowState(wsMaximized);
    ASSERT_TRUE(PumpUntil([] { return IsZoomed(Form->Handle()) != FALSE; }));
    EXPECT_EQ(HitTest(10, 10), HTCLIENT) << "a maximised form has no border to size";
}

// Before Vista the sizing edges on the right and at the bottom reach in by the border width too.
TEST_F(TShownRibbonFormTest, BeforeVistaTheSizingEdgesCountTheBorderWidth)
{
    Form->SetBorderWidth(4);
    const int w = Form->Width(), h = Form->Height();
    {
        // The form already exists when the version changes, so this passes only if the hit test
        // looks the version up at each call and not once at construction.
        TInjectedPlatformFacts facts({.Version = WindowsXP});
        // With a border width of 4 the right edge begins 16 pixels in: at width 400, x = 384 sizes
        // and x = 383 is client.
        EXPECT_EQ(HitTest(w - 16, 150), HTRIGHT);
        EXPECT_EQ(HitTest(200, h - 16), HTBOTTOM);
        EXPECT_EQ(HitTest(w - 17, 150), HTCLIENT);
    }
    EXPECT_EQ(HitTest(w - 16, 150), HTCLIENT) << "later systems keep their own edge";
    // SetUp does not reset the border width, so leaving it at 4 would carry over into the tests
    // that follow.
    Form->SetBorderWidth(0);
}

// A change of composition makes an MDI frame's window again, and with it its client window: the
// children are made again inside the new client, where they stood, the top one active again.
TEST(RibbonFormTest, ACompositionChangeMakesAnMdiFramesChildrenAgainInItsNewClient)
{
    TScopedGlass glass(false);
    TRurToolBarForm frame(nullptr);
    frame.SetFormStyle(fsMDIForm);
    frame.SetBounds(100, 100, 600, 420);
    ASSERT_TRUE(ShowActive(&frame));
    std::vector<TForm*> children;
    for (const char16_t* caption : {u"First", u"Second"}) {
        // The frame owns the children and frees them, so the vector only borrows the pointers.
        auto* child = new TForm(&frame);
        child->SetCaption(caption);
        child->SetFormStyle(fsMDIChild);
        children.push_back(child);
    }
    ASSERT_TRUE(PumpUntil([&] { return frame.MDIChildCount() == 2; }));
    std::vector<TRect> places;
    for (TForm* child : children)
        places.push_back(child->BoundsRect());
    const HWND oldClient = frame.ClientHandle();
    // Perform returns after the message has been handled, so the new windows are checked without
    // pumping.
    frame.Perform(WM_DWMCOMPOSITIONCHANGED);
    ASSERT_NE(frame.ClientHandle(), oldClient) << "the frame's window was made again";
    EXPECT_TRUE(IsWindowVisible(frame.Handle()));
    EXPECT_EQ(frame.ActiveMDIChild(), children.back());
    EXPECT_EQ(frame.MDIChildCount(), 2);
    for (size_t i = 0; i < children.size(); ++i) {
        TForm* child = children[i];
        // Asked before Handle() is used, because Handle() creates a window that does not exist and
        // would hide a child that was not made again.
        ASSERT_TRUE(child->HandleAllocated()) << i;
        EXPECT_EQ(GetParent(child->Handle()), frame.ClientHandle()) << i;
        EXPECT_TRUE(IsWindowVisible(child->Handle())) << i;
        EXPECT_EQ(child->BoundsRect(), places[i]) << i;
    }
}

TEST_F(TShownRibbonFormTest, TwoBorderClicksMaximiseVerticallyAndTwoMoreRestore)
{
    const TRect work = WorkArea();
    // The window rectangle is read afresh for every click, since the first pair moves the top edge
    // from 140 to the top of the work area.
    auto clickTop = [] {
        const TRect r = WindowRect(Form);
        // HTNOWHERE: the form decides by the point alone, and no sizing loop starts.
        Form->Perform(WM_NCLBUTTONDOWN, HTNOWHERE, MAKELPARAM(r.Left + 200, r.Top + 1));
    };
    // Only single button-down messages are sent, so the form has to pair them itself. Clicks one
    // and two take the height from 300 to that of the work area, clicks three and four take it
    // back.
    clickTop();
    EXPECT_EQ(Form->Height(), 300) << "one click is no double click";
    clickTop();
    EXPECT_EQ(Form->Top(), work.Top);
    EXPECT_EQ(Form->Height(), work.Height());
    clickTop();
    clickTop();
    EXPECT_EQ(Form->Top(), 140);
    EXPECT_EQ(Form->Height(), 300);
}

TEST_F(TShownRibbonFormTest, SnapsToTheTopOnlyWhenAnInteractiveMoveEndsThere)
{
    TScopedWindowArrangement arrangement(u"1");
    TColorTones tones;
    CreateMetroTones(true, 0x0078D7, clWhite, tones);
    TRurToolBarForm form(nullptr); // a form reads the setting when it is made
    form.SetColorTones(tones);     // the form snaps itself only in tones mode
    ASSERT_TRUE(form.WinArrange());
    ASSERT_TRUE(form.InTonesMode());
    form.SetBounds(200, 200, 400, 300);
    ASSERT_TRUE(ShowActive(&form));
    const TRect work = WorkArea();
    // Replays what the system sends around a drag: enter, one moving or sizing message, exit. The
    // bounds and the rectangle are the same in each run, so only the message kind and the pointer
    // decide the outcome.
    auto endMove = [&](bool moved, bool cursorNearRight) {
        form.SetBounds(200, work.Top + 5, 400, 300);
        // The form spans x = 200 to 600, so the pointer stands either at 550, 50 pixels from the
        // right edge, or at 230. In both cases it is 2 pixels below the form's top.
        SetCursorPos(cursorNearRight ? 200 + 350 : 200 + 30, work.Top + 7);
        SendMessageW(form.Handle(), WM_ENTERSIZEMOVE, 0, 0);
        RECT r{200, work.Top + 5, 600, work.Top + 305};
        SendMessageW(form.Handle(), moved ? WM_MOVING : WM_SIZING, WMSZ_TOP, LParamOf(&r));
        SendMessageW(form.Handle(), WM_EXITSIZEMOVE, 0, 0);
        // Gives a maximise that goes through the message queue time to happen, which the cases
        // expecting none need as much as the others.
        PumpFor(50);
        // Read before the form is restored; the restore lets the next run start from a normal
        // window again.
        const bool maximized = IsZoomed(form.Handle()) != FALSE;
        form.SetWindowState(wsNormal);
        PumpUntil([&] { return !IsZoomed(form.Handle()); });
        return maximized;
    };
    form.SetBounds(200, work.Top + 5, 400, 300);
    PumpFor(50);
    EXPECT_FALSE(IsZoomed(form.Handle())) << "a move by the program never maximises";
    EXPECT_TRUE(endMove(true, false));
    EXPECT_FALSE(endMove(false, false)) << "sizing from the top edge is no move";
    EXPECT_FALSE(endMove(true, true)) << "the pointer near the right edge keeps the form";
    form.SetNoAutoMax(true);
    EXPECT_FALSE(endMove(true, false));
    ClearColorTones(RibbonTones);
}

TEST_F(TShownRibbonFormTest, SetMetroEntersTonesModeEvenWithEmptyTones)
{
    TRurToolBarForm form(nullptr);
    form.SetBounds(150, 150, 300, 200);
    form.HandleNeeded();
    // The message carries no colours, so this makes sure that tones mode cannot come from tones
    // left by an earlier test.
    ASSERT_TRUE(IsEmptyColorTones(RibbonTones));
    SendMessageW(form.Handle(), ToolBarMessage(TToolBarMessage::SetMetro), 1, 0);
    EXPECT_TRUE(form.InTonesMode());
    EXPECT_EQ(form.BorderStyle(), bsNone);
    EXPECT_TRUE(GetClassLongPtrW(form.Handle(), GCL_STYLE) & CS_DROPSHADOW);
    ClearColorTones(RibbonTones);
}

// Windows shown while their class carries the drop shadow, as a hook on this thread sees them.
class TShownWithShadowWatch {
public:
    TShownWithShadowWatch()
    {
        // The hook procedure gets no pointer to the object, so the list is static. It is emptied
        // here, and only one watch can be in use at a time.
        Shown.clear();
        FHook = SetWindowsHookExW(WH_CALLWNDPROC, &Hook, nullptr, GetCurrentThreadId());
    }
    ~TShownWithShadowWatch() { UnhookWindowsHookEx(FHook); }
    static bool Saw(HWND wnd) { return std::find(Shown.begin(), Shown.end(), wnd) != Shown.end(); }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // The class style is read at the moment of showing, so a window shown first and given the
        // shadow later is not recorded.
        if (code == HC_ACTION && call->message == WM_WINDOWPOSCHANGED &&
            (reinterpret_cast<const WINDOWPOS*>(call->lParam)->flags & SWP_SHOWWINDOW) &&
            (GetClassLongPtrW(call->hwnd, GCL_STYLE) & CS_DROPSHADOW))
            Shown.push_back(call->hwnd);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline std::vector<HWND> Shown;
    HHOOK FHook;
};

TEST_F(TShownRibbonFormTest, TonesModeDropsTheBorderWidthAndShowsTheFormAnewWithItsShadow)
{
    TColorTones tones;
    CreateMetroTones(true, 0x0078D7, clWhite, tones);
    TRurToolBarForm form(nullptr);
    form.SetBounds(150, 150, 300, 200);
    form.SetBorderWidth(4);
    ASSERT_TRUE(ShowActive(&form));
    // The forms share one window class: an earlier form may have left the shadow on it.
    SetClassLongPtrW(form.Handle(), GCL_STYLE, GetClassLongPtrW(form.Handle(), GCL_STYLE) & ~LONG_PTR(CS_DROPSHADOW));
    // Starts after the first show and after the shadow is cleared, so an entry for this form can
    // only come from the switch to tones mode.
    TShownWithShadowWatch watch;
    form.SetColorTones(tones);
    ASSERT_TRUE(form.InTonesMode());
    EXPECT_EQ(form.BorderWidth(), 0);
    EXPECT_FALSE(form.Ctl3D()) << "the flat frame has no 3-D look";
    EXPECT_TRUE(TShownWithShadowWatch::Saw(form.Handle())) << "shown again once its class has the shadow";
    EXPECT_TRUE(IsWindowVisible(form.Handle()));
    form.LeaveTonesMode();
    // The width of 4 set before tones mode has to be remembered while the form reports 0, and come
    // back on leaving.
    EXPECT_EQ(form.BorderWidth(), 4);
    EXPECT_TRUE(form.Ctl3D());
    ClearColorTones(RibbonTones);
}

TEST_F(TShownRibbonFormTest, TonesPaintAFlatBorderAndTheSizeGrip)
{
    TColorTones tones;
    CreateMetroTones(true, 0x0078D7, clWhite, tones);
    TRurToolBarForm form(nullptr);
    form.SetBounds(150, 150, 300, 200);
    form.SetColor(clWhite);
    form.SetColorTones(tones);
    form.SetSizeGrip(true);
    ASSERT_TRUE(form.InTonesMode());
    const TColor border = tones.Selected.BrushColor;
    EXPECT_EQ(form.BorderClr(), border);
    ShowActive(&form);
    TOffscreenImage image(&form);
    const int w = form.ClientWidth(), h = form.ClientHeight();
    EXPECT_EQ(image.Pixel(0, h / 2), ColorToRGB(border)) << "left side";
    EXPECT_EQ(image.Pixel(1, h / 2), ColorToRGB(border)) << "the side lines are two pixels wide";
    EXPECT_EQ(image.Pixel(w / 2, 0), ColorToRGB(border)) << "top";
    EXPECT_EQ(image.Pixel(w / 2, h - 1), ColorToRGB(border)) << "bottom";
    EXPECT_EQ(image.Pixel(w / 2, h / 2), ColorToRGB(clWhite));
    // The grip's bottom-right square ends at (w - 3, h - 3).
    EXPECT_EQ(image.Pixel(w - 4, h - 4), ColorToRGB(border));
    EXPECT_EQ(image.Pixel(w - 3, h - 3), ColorToRGB(clWhite));
    // The squares repeat every 3 pixels: h - 4, h - 7, h - 10 and h - 13 lie in the four rows, so
    // h - 16 would be a fifth. In the top row the next square to the left would be at w - 7.
    EXPECT_EQ(image.Pixel(w - 4, h - 13), ColorToRGB(border)) << "the top row's one square";
    EXPECT_EQ(image.Pixel(w - 4, h - 16), ColorToRGB(clWhite)) << "four rows only";
    EXPECT_EQ(image.Pixel(w - 7, h - 13), ColorToRGB(clWhite)) << "rows shorten going up";
    // To look at the form: TAVIN_DEMO_HOLD_MS keeps it on screen that long.
    if (const char* hold = std::getenv("TAVIN_DEMO_HOLD_MS"))
        PumpFor(std::atoi(hold));
    ClearColorTones(RibbonTones);
}

// Counts the button presses that reach the system's input while it lives.
class TMouseInputWatch {
public:
    TMouseInputWatch()
    {
        Presses = 0;
        // A low-level hook sees input for the whole desktop, made-up input included, and is called
        // through this thread's message loop, so it counts only while the test pumps.
        FHook = SetWindowsHookExW(WH_MOUSE_LL, &Hook, GetModuleHandleW(nullptr), 0);
    }
    ~TMouseInputWatch() { UnhookWindowsHookEx(FHook); }
    static inline int Presses = 0;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        // Down and up both count, so one full click adds two.
        if (code == HC_ACTION && (wParam == WM_LBUTTONDOWN || wParam == WM_LBUTTONUP))
            ++Presses;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HHOOK FHook;
};

TEST(RibbonGlassFormTest, TheCaptionGoesIntoTheClientAreaAndTheFrameRefreshesWithoutInput)
{
    TScopedGlass glass(true);
    TRurToolBarForm form(nullptr);
    ASSERT_TRUE(form.IsAeroVista());
    form.SetBorderStyle(bsSizeable);
    form.SetBounds(160, 160, 400, 300);
    ASSERT_TRUE(ShowActive(&form));
    const TRect window = WindowRect(&form);
    EXPECT_EQ(form.ClientOrigin().Y, window.Top) << "no system caption above the client area";
    EXPECT_GT(form.ClientOrigin().X, window.Left) << "the side frame stays";

    int frameChanges = 0;
    const TWndMethod old = form.WindowProc();
    form.SetWindowProc(TWndMethod([&](TMessage& m) {
        // Windows sends WM_NCCALCSIZE when a frame is worked out anew, which makes it the sign
        // that the refresh took place. Every message is still passed on to the old procedure.
        frameChanges += m.Msg == WM_NCCALCSIZE;
        old(m);
    }));
    TMouseInputWatch watch;
    POINT before;
    GetCursorPos(&before);
    // Posted, not sent, so it is handled inside the pumping below, with the input watch already in
    // place.
    PostMessageW(form.Handle(), ToolBarMessage(TToolBarMessage::FUpdateContextMenu), 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return frameChanges > 0; }));
    // Input made up by the refresh could arrive after the frame change, so the pumping goes on
    // before the counts and the pointer are checked.
    PumpFor(100);
    POINT after;
    GetCursorPos(&after);
    // Has to be undone before the test ends: the lambda refers to frameChanges and old, which are
    // destroyed before the form, and the form's window still gets messages while it is torn down.
    form.SetWindowProc(old);
    EXPECT_EQ(TMouseInputWatch::Presses, 0) << "no click is made up";
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
}

} // namespace
