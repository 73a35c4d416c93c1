// The frame a styled form gets under a custom style (the test style, whose elements are solid
// colours that tell which element was drawn where): sizes, pixels, hit codes, non-client mouse
// routing to the system buttons and to caption buttons and tabs, and the close command.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vssym32.h>

#include "FormTestSupport.h"
#include "GuiTestSupport.h"
#include "MenuWaits.h"
#include "WindowSubclass.h"
#include "scControls.h"
#include "scHint.h"
#include "scStyledForm.h"

namespace {

using TD = TCustomStyleServices;

// The frame as the hook paints it, in an offscreen bitmap of the window's size (the display's
// window manager may claim a framed window's border pixels, so they are not read from the screen).
class TFramePicture {
public:
    explicit TFramePicture(TscFormStyleHook* hook, HWND wnd)
    {
        RECT r;
        GetWindowRect(wnd, &r);
        FBitmap = MakeBitmap32(r.right - r.left, r.bottom - r.top);
        (hook->*(&TPaintAccess::PaintNC))(FBitmap->Canvas());
    }
    COLORREF Pixel(int x, int y) const { return COLORREF(ColorToRGB(PixelAt(FBitmap.get(), x, y))); }

private:
    struct TPaintAccess : TscFormStyleHook {
        using TscFormStyleHook::PaintNC;
    };
    std::unique_ptr<TBitmap> FBitmap;
};

struct TStyledFrame {
    explicit TStyledFrame(TFormBorderStyle border = bsSizeable)
    {
        Form = new TForm(nullptr);
        Styled = new TscStyledForm(Form);
        Form->SetBorderStyle(border);
        Form->SetBounds(100, 100, 400, 260);
        Form->SetCaption(u"Frame");
        SetCursorPos(0, 0);
    }
    ~TStyledFrame() { delete Form; }
    TStyledFrame(const TStyledFrame&) = delete;
    TStyledFrame& operator=(const TStyledFrame&) = delete;

    bool Show() { return ShowActive(Form); }
    TscNCButtonItem* AddButton(TscNCButtonStyle style, TscNCButtonPosition position, int width)
    {
        TscNCButtonItem* button = Styled->Buttons()->Add();
        button->SetStyle(style);
        button->SetPosition(position);
        button->SetWidth(width);
        return button;
    }
    HWND Wnd() { return Form->Handle(); }
    TscFormStyleHook* Hook() { return dynamic_cast<TscFormStyleHook*>(Form->StyleHook()); }
    COLORREF Element(TThemedWindow part) { return Style->ElementColor(TD::GetElementDetails(part)); }
    void Repaint()
    {
        SendMessageW(Wnd(), WM_NCPAINT, 1, 0);
        PumpFor(20);
    }
    TPoint Centre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }
    COLORREF Pixel(int x, int y) { return TFramePicture(Hook(), Wnd()).Pixel(x, y); }
    COLORREF Pixel(TPoint p) { return Pixel(p.X, p.Y); }

    // The test style the suite made active.
    TTestStyleServices* Style = dynamic_cast<TTestStyleServices*>(TStyleManager::ActiveStyle());
    TForm* Form;
    TscStyledForm* Styled;
};

// A menu of one item that runs the handler.
std::unique_ptr<TPopupMenu> OneItemMenu(const String& caption, TNotifyEvent onClick)
{
    auto menu = std::make_unique<TPopupMenu>(nullptr);
    auto* item = new TMenuItem(menu.get());
    item->SetCaption(caption);
    item->SetOnClick(onClick);
    menu->Items()->Add(item);
    return menu;
}

// One sizeable frame serves the tests that need no other border (destroying a shown window is slow).
class FormFrameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        NoThemes = new TInjectedPlatformFacts({.ThemesActive = false});
        Style = new TActiveTestStyle;
        Shared = new TStyledFrame;
    }
    static void TearDownTestSuite()
    {
        delete Shared;
        delete Style;
        delete NoThemes;
    }
    // Whatever an earlier test left (a failed one too), each starts from the same frame.
    void SetUp() override
    {
        Shared->Styled->Buttons()->Clear();
        Shared->Styled->Tabs()->Clear();
        Shared->Styled->SetOnTabChanged(nullptr);
        Shared->Form->SetOnClose(nullptr);
        Shared->Form->SetOnCloseQuery(nullptr);
        if (Shared->Form->HandleAllocated() && IsZoomed(Shared->Form->Handle()))
            SendMessageW(Shared->Form->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
        Shared->Form->Constraints()->SetMinWidth(0);
        Shared->Form->SetBounds(100, 100, 400, 260);
        Shared->Form->SetCaption(u"Frame");
        Shared->Form->SetMenu(nullptr);
        Shared->Form->SetBorderWidth(0);
    }
    // Without the system's themes the hook emulates the caption (the caption bit goes): the
    // display then leaves the caption to the window and maximises it without a window manager.
    static TInjectedPlatformFacts* NoThemes;
    static TActiveTestStyle* Style;
    static TStyledFrame* Shared;
};

TInjectedPlatformFacts* FormFrameTest::NoThemes = nullptr;
TActiveTestStyle* FormFrameTest::Style = nullptr;
TStyledFrame* FormFrameTest::Shared = nullptr;

TEST_F(FormFrameTest, TheStyleSizesAndPaintsTheFrame)
{
    struct TCase {
        TFormBorderStyle Border;
        TRect Client; // in window coordinates
        TThemedWindow Caption, Left, Bottom;
    };
    const TCase cases[] = {
        {bsSizeable, Rect(6, 30, 394, 254), twCaptionActive, twFrameLeftActive, twFrameBottomActive},
        {bsToolWindow, Rect(4, 22, 396, 256), twSmallCaptionActive, twSmallFrameLeftActive,
         twSmallFrameBottomActive},
    };
    std::unique_ptr<TStyledFrame> tool;
    for (const TCase& c : cases) {
        if (c.Border != bsSizeable)
            tool = std::make_unique<TStyledFrame>(c.Border);
        TStyledFrame& frame = c.Border == bsSizeable ? *Shared : *tool;
        ASSERT_TRUE(frame.Show());
        ASSERT_NE(frame.Hook(), nullptr);
        RECT window, client;
        GetWindowRect(frame.Wnd(), &window);
        GetClientRect(frame.Wnd(), &client);
        POINT origin{0, 0};
        ClientToScreen(frame.Wnd(), &origin);
        const TRect inWindow = Bounds(origin.x - window.left, origin.y - window.top, client.right, client.bottom);
        EXPECT_EQ(inWindow, c.Client) << int(c.Border);
        EXPECT_EQ(frame.Pixel(200, 1), frame.Element(c.Caption)) << int(c.Border);
        EXPECT_EQ(frame.Pixel(1, 100), frame.Element(c.Left)) << int(c.Border);
        EXPECT_EQ(frame.Pixel(200, 259), frame.Element(c.Bottom)) << int(c.Border);
    }
}

TEST_F(FormFrameTest, TheBorderWidthMarginShrinksTheClientAndIsPaintedInTheWindowColour)
{
    TStyledFrame& frame = *Shared;
    ASSERT_TRUE(frame.Show());
    const COLORREF window = COLORREF(ColorToRGB(frame.Style->GetStyleColor(scWindow)));
    const COLORREF left = frame.Element(twFrameLeftActive);
    for (const int w : {1, 9}) {
        SCOPED_TRACE(w);
        frame.Form->SetBorderWidth(w);
        PumpFor(20);
        RECT windowRect, client;
        GetWindowRect(frame.Wnd(), &windowRect);
        GetClientRect(frame.Wnd(), &client);
        POINT origin{0, 0};
        ClientToScreen(frame.Wnd(), &origin);
        EXPECT_EQ(Bounds(origin.x - windowRect.left, origin.y - windowRect.top, client.right, client.bottom),
                  Rect(6 + w, 30 + w, 394 - w, 254 - w));
        const TFramePicture picture(frame.Hook(), frame.Wnd());
        // Each band is w wide inside the frame edges; the client area is left alone.
        const struct {
            TPoint Band, Client;
        } edges[] = {{{6 + w - 1, 100}, {6 + w, 100}},
                     {{393 - w + 1, 100}, {393 - w, 100}},
                     {{200, 30 + w - 1}, {200, 30 + w}},
                     {{200, 253 - w + 1}, {200, 253 - w}}};
        for (const auto& e : edges) {
            EXPECT_EQ(picture.Pixel(e.Band.X, e.Band.Y), window) << e.Band.X << "," << e.Band.Y;
            EXPECT_NE(picture.Pixel(e.Client.X, e.Client.Y), window) << e.Client.X << "," << e.Client.Y;
        }
        EXPECT_EQ(picture.Pixel(1, 100), left);
    }
}

TEST_F(FormFrameTest, SystemButtonsAreDrawnHitAndPressed)
{
    TStyledFrame& frame = *Shared;
    int closes = 0;
    frame.Form->SetOnClose([&](TObject*, TCloseAction& action) {
        ++closes;
        action = caNone;
    });
    ASSERT_TRUE(frame.Show());
    TscFormStyleHook* hook = frame.Hook();
    ASSERT_NE(hook, nullptr);
    const TPoint close = frame.Centre(hook->CloseButtonRect()), max = frame.Centre(hook->MaxButtonRect()),
                 min = frame.Centre(hook->MinButtonRect());
    // Close 28 wide at the right border, then maximise and minimise, 26 each; no help button.
    EXPECT_EQ(hook->CloseButtonRect().Right, 394);
    EXPECT_EQ(hook->CloseButtonRect().Width(), 28);
    EXPECT_EQ(hook->MaxButtonRect().Right, hook->CloseButtonRect().Left);
    EXPECT_TRUE(hook->HelpButtonRect().IsEmpty());
    EXPECT_EQ(frame.Pixel(close.X, close.Y), frame.Element(twCloseButtonNormal));
    EXPECT_EQ(frame.Pixel(max.X, max.Y), frame.Element(twMaxButtonNormal));
    EXPECT_EQ(frame.Pixel(min.X, min.Y), frame.Element(twMinButtonNormal));

    struct THit {
        TPoint P;
        LRESULT Code;
    };
    const THit hits[] = {
        {close, HTCLOSE},   {max, HTMAXBUTTON}, {min, HTMINBUTTON}, {{150, 15}, HTCAPTION},
        {{1, 1}, HTTOPLEFT}, {{1, 100}, HTLEFT}, {{398, 258}, HTBOTTOMRIGHT}, {{200, 100}, HTCLIENT},
    };
    for (const THit& h : hits)
        EXPECT_EQ(HitCode(frame.Wnd(), h.P.X, h.P.Y), h.Code) << h.P.X << "," << h.P.Y;

    PostNCMouse(frame.Wnd(), WM_NCMOUSEMOVE, HTCLOSE, close.X, close.Y);
    EXPECT_EQ(frame.Pixel(close.X, close.Y), frame.Element(twCloseButtonHot));
    PostNCMouse(frame.Wnd(), WM_NCLBUTTONDOWN, HTCLOSE, close.X, close.Y);
    EXPECT_EQ(frame.Pixel(close.X, close.Y), frame.Element(twCloseButtonPushed));
    // Released over another button: nothing happens.
    PostNCMouse(frame.Wnd(), WM_NCMOUSEMOVE, HTMAXBUTTON, max.X, max.Y);
    PostNCMouse(frame.Wnd(), WM_NCLBUTTONUP, HTMAXBUTTON, max.X, max.Y);
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(IsZoomed(frame.Wnd()));
    // Pressed and released on the same button: its command runs.
    PostNCMouse(frame.Wnd(), WM_NCMOUSEMOVE, HTCLOSE, close.X, close.Y);
    PostNCClick(frame.Wnd(), WM_NCLBUTTONDOWN, HTCLOSE, close.X, close.Y);
    EXPECT_EQ(closes, 1);
}

// The help button comes beside the close button when the form lists no minimise or maximise
// button, and on a dialog, which shows neither, whatever it lists; a tool window shows neither
// either, yet its help button still gives way to them.
TEST_F(FormFrameTest, TheHelpButtonComesAloneOrOnADialog)
{
    struct TCase {
        TFormBorderStyle Border;
        TBorderIcons Icons;
        bool Help;
    };
    const TCase cases[] = {
        {bsDialog, {biSystemMenu, biMinimize, biMaximize, biHelp}, true},
        {bsSingle, {biSystemMenu, biHelp}, true},
        {bsSingle, {biSystemMenu, biMinimize, biHelp}, false},
        {bsToolWindow, {biSystemMenu, biHelp}, true},
        {bsSizeToolWin, {biSystemMenu, biHelp}, true},
        {bsToolWindow, {biSystemMenu, biMaximize, biHelp}, false},
    };
    TStyledFrame frame(bsDialog);
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Border));
        frame.Form->SetBorderStyle(c.Border);
        frame.Form->SetBorderIcons(c.Icons);
        frame.Form->HandleNeeded();
        frame.Pixel(0, 0); // paints the frame, which places the buttons
        const TRect help = frame.Hook()->HelpButtonRect();
        ASSERT_EQ(!help.IsEmpty(), c.Help);
        if (!c.Help)
            continue;
        EXPECT_EQ(help.Right, frame.Hook()->CloseButtonRect().Left);
        const TPoint centre = frame.Centre(help);
        EXPECT_EQ(HitCode(frame.Wnd(), centre.X, centre.Y), HTHELP);
    }
}

// The icon's slot after the left border is the icon and 2 pixels a side; the icon takes the
// content area the style's system button element leaves inside it (the test style: 2 pixels in).
TEST_F(FormFrameTest, TheIconSitsInTheStylesContentAreaOfItsSlot)
{
    ASSERT_TRUE(Shared->Show());
    Shared->Repaint();
    const int icon = std::min(GetSystemMetrics(SM_CXSMICON), 16);
    EXPECT_EQ(Shared->Hook()->SysMenuButtonRect(), Rect(6 + 2, 2, 6 + 2 + icon, 30 - 2));
}

TEST_F(FormFrameTest, CaptionButtonsAndTabsAreLaidOutDrawnAndClicked)
{
    TStyledFrame& frame = *Shared;
    TscNCButtonItem* push = frame.AddButton(scncPushButton, scbpRight, 40);
    TscNCButtonItem* tool = frame.AddButton(scncToolButton, scbpLeft, 30);
    TscNCTabItem* first = frame.Styled->Tabs()->Add();
    first->SetWidth(60);
    TscNCTabItem* second = frame.Styled->Tabs()->Add();
    second->SetWidth(60);
    int clicks = 0, tabChanges = 0;
    push->SetOnClick([&](TObject*) { ++clicks; });
    frame.Styled->SetOnTabChanged([&](TObject* sender) {
        EXPECT_EQ(sender, second);
        ++tabChanges;
    });
    ASSERT_TRUE(frame.Show());
    frame.Repaint();
    TscFormStyleHook* hook = frame.Hook();
    const TRect pushRect = push->NCObject()->ObjectRect, toolRect = tool->NCObject()->ObjectRect;
    // The right-side button ends at the minimise button; the left-side one starts after the icon.
    EXPECT_EQ(pushRect.Right, hook->MinButtonRect().Left);
    EXPECT_EQ(pushRect.Width(), 40);
    EXPECT_EQ(toolRect.Left, hook->SysMenuButtonRect().Right + 5);
    EXPECT_EQ(first->NCObject()->ObjectRect.Left, toolRect.Right + 10);
    EXPECT_EQ(second->NCObject()->ObjectRect.Left, first->NCObject()->ObjectRect.Right);

    auto elementAt = [&](const TRect& r) {
        TThemedElementDetails drawn;
        const TPoint c = frame.Centre(r);
        EXPECT_TRUE(frame.Style->ElementAt(frame.Pixel(c.X, r.Top + 2), drawn));
        return drawn;
    };
    EXPECT_EQ(elementAt(pushRect), TD::GetElementDetails(tbPushButtonNormal));
    EXPECT_EQ(elementAt(toolRect).Element, teToolBar);
    EXPECT_EQ(elementAt(first->NCObject()->ObjectRect).Element, teTab);
    // Caption objects count as caption for the system, and take the mouse themselves.
    const TPoint p = frame.Centre(pushRect);
    EXPECT_EQ(HitCode(frame.Wnd(), p.X, p.Y), HTCAPTION);
    PostNCMouse(frame.Wnd(), WM_NCMOUSEMOVE, HTCAPTION, p.X, p.Y);
    EXPECT_TRUE(push->NCObject()->FMouseIn);
    PostNCMouse(frame.Wnd(), WM_NCLBUTTONDOWN, HTCAPTION, p.X, p.Y);
    EXPECT_EQ(elementAt(pushRect), TD::GetElementDetails(tbPushButtonPressed));
    PostNCMouse(frame.Wnd(), WM_NCLBUTTONUP, HTCAPTION, p.X, p.Y);
    EXPECT_EQ(clicks, 1);
    // A double click on a caption button is a second press, not a maximise.
    PostNCClick(frame.Wnd(), WM_NCLBUTTONDBLCLK, HTCAPTION, p.X, p.Y);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(IsZoomed(frame.Wnd()));

    const TPoint t = frame.Centre(second->NCObject()->ObjectRect);
    PostNCMouse(frame.Wnd(), WM_NCMOUSEMOVE, HTCAPTION, t.X, t.Y);
    EXPECT_FALSE(push->NCObject()->FMouseIn);
    PostNCClick(frame.Wnd(), WM_NCLBUTTONDOWN, HTCAPTION, t.X, t.Y);
    EXPECT_EQ(frame.Styled->TabIndex(), 1);
    EXPECT_EQ(tabChanges, 1);

    // A caption too narrow for a button leaves it without a rectangle; the others keep theirs.
    tool->SetWidth(1000);
    frame.Repaint();
    EXPECT_TRUE(tool->NCObject()->ObjectRect.IsEmpty());
    EXPECT_FALSE(push->NCObject()->ObjectRect.IsEmpty());
}

// A caption button's menu hangs below it: from its left edge, or from its right edge when the menu
// reads right to left and so opens towards the left.
TEST_F(FormFrameTest, ACaptionButtonsMenuHangsBelowItInEitherReadingOrder)
{
    TStyledFrame& frame = *Shared;
    TscNCButtonItem* button = frame.AddButton(scncPushButton, scbpRight, 60); // room on the screen on either side
    std::unique_ptr<TPopupMenu> menu(new TPopupMenu(nullptr));
    auto* item = new TMenuItem(menu.get());
    item->SetCaption(u"A longer item than the button");
    menu->Items()->Add(item);
    button->SetPopupMenu(menu.get());
    ASSERT_TRUE(frame.Show());
    frame.Repaint();
    const TRect r = button->NCObject()->ObjectRect;
    RECT window;
    GetWindowRect(frame.Wnd(), &window);
    for (const TBiDiMode bidi : {bdLeftToRight, bdRightToLeft}) {
        menu->SetBiDiMode(bidi);
        const TPoint p = frame.Centre(r);
        const RECT shown = ShownMenuRect([&] {
            PostNCMouse(frame.Wnd(), WM_NCMOUSEMOVE, HTCAPTION, p.X, p.Y);
            PostNCClick(frame.Wnd(), WM_NCLBUTTONDOWN, HTCAPTION, p.X, p.Y);
        });
        ASSERT_FALSE(IsRectEmpty(&shown));
        if (bidi == bdRightToLeft)
            EXPECT_EQ(shown.right, window.left + r.Right);
        else
            EXPECT_EQ(shown.left, window.left + r.Left);
        EXPECT_EQ(shown.top, window.top + r.Bottom);
        PumpFor(50);
    }
    button->SetPopupMenu(nullptr);
}

// A real click on a caption button that drops something down is one OnClick, raised as the
// drop-down opens; so is a click that presses or releases a grouped one.
TEST_F(FormFrameTest, ARealClickOnADropDownCaptionButtonClicksOnce)
{
    TStyledFrame& frame = *Shared;
    TscNCButtonItem* button = frame.AddButton(scncPushButton, scbpRight, 60);
    button->SetCustomDropDown(true);
    button->SetAllowAllUp(true);
    int clicks = 0, dropDowns = 0;
    button->SetOnClick([&](TObject*) { ++clicks; });
    button->SetOnDropDown([&](int, int, int) { ++dropDowns; });
    ASSERT_TRUE(frame.Show());
    frame.Repaint();
    RECT window;
    GetWindowRect(frame.Wnd(), &window);
    const TPoint centre = frame.Centre(button->NCObject()->ObjectRect);
    const struct {
        int GroupIndex;
        bool DownAfter;
    } cases[] = {{0, false}, {1, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.GroupIndex);
        button->SetGroupIndex(c.GroupIndex);
        clicks = dropDowns = 0;
        RealMoveTo(Point(window.left + centre.X, window.top + centre.Y));
        RealLeftButton(true);
        RealLeftButton(false);
        EXPECT_EQ(dropDowns, 1);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(button->Down(), c.DownAfter);
        button->NCObject()->DropDownClosed(true); // what the drop-down's closing tells the button
    }
    RealMoveTo(Point(0, 0));
}

// A real click on a caption button whose menu is open closes the menu and is no click of its own,
// however long it is held: the click that opened the menu was the button's one. Once the menu is
// closed otherwise, the next click is a click again.
TEST_F(FormFrameTest, AClickThatClosesACaptionButtonsMenuClicksNothing)
{
    TStyledFrame& frame = *Shared;
    TPointerBack pointerBack;
    TscNCButtonItem* button = frame.AddButton(scncPushButton, scbpRight, 60);
    const auto menu = OneItemMenu(u"Item", nullptr);
    button->SetPopupMenu(menu.get());
    int clicks = 0;
    button->SetOnClick([&](TObject*) { ++clicks; });
    ASSERT_TRUE(frame.Show());
    frame.Repaint();
    RECT window;
    GetWindowRect(frame.Wnd(), &window);
    const TPoint centre = frame.Centre(button->NCObject()->ObjectRect);
    RealMoveTo(Point(window.left + centre.X, window.top + centre.Y));
    // A real press on the button, whose menu is closed inside the menu's loop: the press let go,
    // then a press on the button, or Escape.
    auto pressAndClose = [](bool byPress) {
        TWhenMenuOpens close([byPress] {
            INPUT input[3] = {};
            input[0].type = input[1].type = INPUT_MOUSE;
            input[0].mi.dwFlags = MOUSEEVENTF_LEFTUP;
            input[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
            if (!byPress) {
                input[1] = input[2] = INPUT{};
                input[1].type = input[2].type = INPUT_KEYBOARD;
                input[1].ki.wVk = input[2].ki.wVk = VK_ESCAPE;
                input[2].ki.dwFlags = KEYEVENTF_KEYUP;
            }
            SendInput(byPress ? 2 : 3, input, sizeof(INPUT));
        });
        RealLeftButton(true);
        EXPECT_TRUE(PumpUntil([] { return !MenuOnScreen(); }));
    };
    pressAndClose(true);
    PumpFor(60); // as long as a user holds a click
    RealLeftButton(false);
    EXPECT_EQ(clicks, 1) << "closed by a press on the button";
    EXPECT_FALSE(button->NCObject()->FDown);
    clicks = 0;
    pressAndClose(false);
    PumpFor(60);
    pressAndClose(false);
    EXPECT_EQ(clicks, 2) << "closed by Escape, then opened again";
    button->SetPopupMenu(nullptr);
}

// An item of a caption button's menu that switches the style ends the menu's tracking before the
// menu is gone: the caption still repaints when its properties change, and the timer that ends
// the tracking stops.
TEST_F(FormFrameTest, AStyleSwitchedFromACaptionButtonsMenuLeavesTheCaptionRepainting)
{
    TStyledFrame& frame = *Shared;
    TscNCButtonItem* button = frame.AddButton(scncPushButton, scbpRight, 60);
    bool switched = false;
    const auto menu = OneItemMenu(u"&Style", [&](TObject*) {
        frame.Form->Perform(CM_STYLECHANGED); // what a new active style tells every form
        switched = true;
    });
    button->SetPopupMenu(menu.get());
    ASSERT_TRUE(frame.Show());
    frame.Repaint();
    const TPoint p = frame.Centre(button->NCObject()->ObjectRect);
    PostNCMouse(frame.Wnd(), WM_NCMOUSEMOVE, HTCAPTION, p.X, p.Y);
    {
        TMenuWatchdog watchdog;
        RECT window;
        GetWindowRect(frame.Wnd(), &window);
        PostMessageW(frame.Wnd(), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(window.left + p.X, window.top + p.Y));
        QueueKeys({VK_DOWN, VK_RETURN});
        EXPECT_TRUE(PumpUntil([&] { return switched; }));
    }
    PostNCMouse(frame.Wnd(), WM_NCLBUTTONUP, HTCAPTION, p.X, p.Y);
    PumpFor(100);

    // The style's hook paints the caption before the form's procedure sees the message.
    int ncPaints = 0;
    std::unique_ptr<TWindowSubclass> counter;
    counter = std::make_unique<TWindowSubclass>(nullptr, [&](TMessage& message) {
        ncPaints += message.Msg == WM_NCPAINT;
        counter->CallNext(message);
    });
    ASSERT_TRUE(counter->Attach(frame.Wnd()));
    frame.Styled->SetCaptionAlignment(taCenter);
    counter.reset();
    frame.Styled->SetCaptionAlignment(taLeftJustify);
    EXPECT_GE(ncPaints, 1);
    EXPECT_FALSE(KillTimer(frame.Wnd(), scMenuTrackingTimer));
    button->SetPopupMenu(nullptr);
}

// A caption button's chosen menu item, or its drop-down handler, raises (Abort): the menu's
// tracking ends and the button stands up, so that the caption's buttons answer presses again.
TEST_F(FormFrameTest, ACaptionButtonsDropDownThatRaisesLeavesTheButtonsAnswering)
{
    TStyledFrame& frame = *Shared;
    TscNCButtonItem* button = frame.AddButton(scncPushButton, scbpRight, 60);
    const auto menu = OneItemMenu(u"&Raise", [](TObject*) { Abort(); });
    button->SetSplitButton(true);
    int clicks = 0;
    button->SetOnClick([&](TObject*) { ++clicks; });
    button->SetOnDropDown([](int, int, int) { Abort(); });
    ASSERT_TRUE(frame.Show());
    frame.Repaint();
    const TRect r = button->NCObject()->ObjectRect;
    const TPoint arrow = Point(r.Right - 4, (r.Top + r.Bottom) / 2), main = Point(r.Left + 4, arrow.Y);
    RECT window;
    GetWindowRect(frame.Wnd(), &window);
    for (const bool custom : {false, true}) {
        SCOPED_TRACE(custom);
        button->SetPopupMenu(custom ? nullptr : menu.get());
        button->SetCustomDropDown(custom);
        PostNCMouse(frame.Wnd(), WM_NCMOUSEMOVE, HTCAPTION, arrow.X, arrow.Y);
        {
            TMenuWatchdog watchdog;
            PostMessageW(frame.Wnd(), WM_NCLBUTTONDOWN, HTCAPTION,
                         MAKELPARAM(window.left + arrow.X, window.top + arrow.Y));
            QueueKeys({VK_DOWN, VK_RETURN});
            PumpFor(200);
        }
        PostNCMouse(frame.Wnd(), WM_NCLBUTTONUP, HTCAPTION, arrow.X, arrow.Y);
        EXPECT_TRUE(PumpUntil([&] { return !frame.Styled->MenuTracking(); }));
        EXPECT_FALSE(button->NCObject()->FDroppedDown);
        clicks = 0;
        PostNCMouse(frame.Wnd(), WM_NCMOUSEMOVE, HTCAPTION, main.X, main.Y);
        PostNCMouse(frame.Wnd(), WM_NCLBUTTONDOWN, HTCAPTION, main.X, main.Y);
        PostNCMouse(frame.Wnd(), WM_NCLBUTTONUP, HTCAPTION, main.X, main.Y);
        PumpFor(50);
        EXPECT_EQ(clicks, 1);
    }
    button->SetPopupMenu(nullptr);
}

// A box brought up by a caption button's own press handler takes the press: the button stands up
// again, and a release over it afterwards, which belongs to no press of it, clicks nothing.
TEST_F(FormFrameTest, ABoxFromACaptionButtonsPressHandlerEndsThePress)
{
    TStyledFrame& frame = *Shared;
    TscNCButtonItem* button = frame.AddButton(scncPushButton, scbpRight, 60);
    int clicks = 0;
    button->SetOnClick([&](TObject*) { ++clicks; });
    button->SetOnMouseDown([&](int, int, int) {
        TMessageBoxAnswerer answerer;
        MessageBoxW(frame.Wnd(), L"Up", L"Box", MB_OK);
    });
    ASSERT_TRUE(frame.Show());
    frame.Repaint();
    const TRect r = button->NCObject()->ObjectRect;
    const TPoint p = frame.Centre(r);
    PostNCMouse(frame.Wnd(), WM_NCMOUSEMOVE, HTCAPTION, p.X, p.Y);
    PostNCMouse(frame.Wnd(), WM_NCLBUTTONDOWN, HTCAPTION, p.X, p.Y);
    PumpFor(50);
    frame.Repaint();
    EXPECT_FALSE(button->NCObject()->FDown);
    TThemedElementDetails drawn;
    ASSERT_TRUE(frame.Style->ElementAt(frame.Pixel(p.X, r.Top + 2), drawn));
    EXPECT_NE(drawn, TD::GetElementDetails(tbPushButtonPressed));
    PostNCMouse(frame.Wnd(), WM_NCLBUTTONUP, HTCAPTION, p.X, p.Y);
    EXPECT_EQ(clicks, 0);
}

// A style that comes while the form is active (its hook made anew) draws the caption active at
// once, not only after the next change of activation.
TEST_F(FormFrameTest, AStyleThatComesWhileTheFormIsActiveDrawsItsCaptionActive)
{
    TStyledFrame& frame = *Shared;
    ASSERT_TRUE(frame.Show());
    frame.Form->Perform(CM_STYLECHANGED);
    EXPECT_EQ(frame.Pixel(200, 1), frame.Element(twCaptionActive));
}

// Maximised, the caption moves down by the window's overhang: its buttons and tabs keep the
// height of the caption below it, a tab down to the caption's bottom and a button within its
// margins, at 96 dpi and above.
TEST_F(FormFrameTest, OnAMaximisedFormCaptionButtonsAndTabsFillTheCaptionBelowItsOffset)
{
    std::unique_ptr<TInjectedPlatformFacts> dpi;
    std::unique_ptr<TStyledFrame> scaled;
    for (const int ppi : {96, 144}) {
        SCOPED_TRACE(ppi);
        if (ppi != 96) {
            dpi = std::make_unique<TInjectedPlatformFacts>(TPlatformFactsInjection{.Dpi = ppi});
            scaled = std::make_unique<TStyledFrame>();
            scaled->Form->ScaleForPPI(ppi);
        }
        TStyledFrame& frame = scaled ? *scaled : *Shared;
        TscNCButtonItem* button = frame.AddButton(scncToolButtonTransparent, scbpRight, 40);
        TscNCTabItem* tab = frame.Styled->Tabs()->Add();
        tab->SetWidth(60);
        ASSERT_TRUE(frame.Show());
        SendMessageW(frame.Wnd(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        ASSERT_TRUE(PumpUntil([&] { return IsZoomed(frame.Wnd()) != FALSE; }));
        frame.Pixel(0, 0); // paints the frame, which places the caption's objects
        const TRect border = frame.Hook()->GetBorderSize();
        const int offset = frame.Hook()->YOffset();
        ASSERT_GT(offset, 0);
        const TRect b = button->NCObject()->ObjectRect, t = tab->NCObject()->ObjectRect;
        EXPECT_EQ(t.Top, offset + tab->MarginTop());
        EXPECT_EQ(t.Bottom, border.Top);
        EXPECT_EQ(b.Top, offset + button->MarginTop());
        EXPECT_EQ(b.Bottom, border.Top - button->MarginBottom());
    }
}

TEST_F(FormFrameTest, ACaptionDoubleClickElsewhereMaximisesAndTheRegionCutsTheOverhang)
{
    TStyledFrame& frame = *Shared;
    ASSERT_TRUE(frame.Show());
    PostNCMouse(frame.Wnd(), WM_NCLBUTTONDBLCLK, HTCAPTION, 150, 15);
    EXPECT_EQ(GetWindowLongPtrW(frame.Wnd(), GWL_STYLE) & WS_CAPTION, 0);
    ASSERT_TRUE(PumpUntil([&] { return IsZoomed(frame.Wnd()) != FALSE; }));
    PumpFor(50);
    // The caption moves down by the overhang, and the window is cut to its monitor by a region.
    EXPECT_GT(frame.Hook()->YOffset(), 0);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(GetWindowRgn(frame.Wnd(), region), ERROR);
    SendMessageW(frame.Wnd(), WM_SYSCOMMAND, SC_RESTORE, 0);
    ASSERT_TRUE(PumpUntil([&] { return !IsZoomed(frame.Wnd()); }));
    // Restored, the window has no region of its own again.
    EXPECT_EQ(GetWindowRgn(frame.Wnd(), region), ERROR);
    DeleteObject(region);
}

// The system restores a window to where it was; constraints the program set meanwhile still hold.
TEST_F(FormFrameTest, ARestoredFormKeepsToConstraintsSetWhileItWasMaximised)
{
    TStyledFrame& frame = *Shared;
    ASSERT_TRUE(frame.Show());
    SendMessageW(frame.Wnd(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ASSERT_TRUE(PumpUntil([&] { return IsZoomed(frame.Wnd()) != FALSE; }));
    frame.Form->Constraints()->SetMinWidth(500);
    SendMessageW(frame.Wnd(), WM_SYSCOMMAND, SC_RESTORE, 0);
    ASSERT_FALSE(IsZoomed(frame.Wnd()));
    RECT window;
    GetWindowRect(frame.Wnd(), &window);
    EXPECT_EQ(window.right - window.left, 500);
    EXPECT_EQ(frame.Form->Width(), 500);
}

TEST_F(FormFrameTest, ARefusedCloseLeavesTheWindowOnScreenAndAsksOnce)
{
    std::unique_ptr<TStyledFrame> mdi;
    for (TFormStyle style : {fsNormal, fsMDIForm}) {
        if (style == fsMDIForm) {
            mdi = std::make_unique<TStyledFrame>();
            mdi->Form->SetFormStyle(fsMDIForm);
        }
        TStyledFrame& frame = style == fsMDIForm ? *mdi : *Shared;
        int asked = 0;
        frame.Form->SetOnCloseQuery([&](TObject*, bool& canClose) {
            ++asked;
            canClose = false;
        });
        ASSERT_TRUE(frame.Show());
        // With hit-test bits in the low four bits, as a system menu sends it.
        SendMessageW(frame.Wnd(), WM_SYSCOMMAND, SC_CLOSE | 3, 0);
        PumpFor(30);
        EXPECT_EQ(asked, 1) << int(style);
        EXPECT_TRUE(IsWindowVisible(frame.Wnd())) << int(style);
    }
}

TEST_F(FormFrameTest, ADropDownFormIgnoresTheCloseCommand)
{
    TStyledFrame frame(bsNone);
    frame.Styled->SetDropDownForm(true);
    ASSERT_TRUE(frame.Show());
    SendMessageW(frame.Wnd(), WM_SYSCOMMAND, SC_CLOSE + 2, 0);
    PumpFor(30);
    EXPECT_TRUE(IsWindowVisible(frame.Wnd()));
    // Its one-pixel frame is drawn in the drop-down border colour.
    frame.Styled->SetDropDownBorderColor(clRed);
    SendMessageW(frame.Wnd(), WM_NCPAINT, 1, 0);
    EXPECT_EQ(WindowPixel(frame.Wnd(), 0, 50), COLORREF(ColorToRGB(frame.Style->GetSystemColor(clRed))));
    RECT client;
    GetClientRect(frame.Wnd(), &client);
    EXPECT_EQ(client.right, 398);
}

// A test form under the test style with caption buttons, tabs, a menu bar, a glowing label and a
// hint with a title, kept on screen for a screenshot when TAVIN_DEMO_HOLD_MS is set.
TEST_F(FormFrameTest, Demo)
{
    TStyledFrame& frame = *Shared;
    frame.Form->SetBounds(60, 60, 640, 360);
    frame.Form->SetCaption(u"Styled frame");
    frame.Form->SetBorderWidth(6);
    auto* menu = new TMainMenu(frame.Form);
    for (const char16_t* caption : {u"&File", u"&Edit", u"&View", u"&Help"}) {
        auto* item = new TMenuItem(menu);
        item->SetCaption(caption);
        menu->Items()->Add(item);
    }
    frame.Form->SetMenu(menu);
    for (const char16_t* caption : {u"Save", u"Print"}) {
        TscNCButtonItem* b = frame.Styled->Buttons()->Add();
        b->SetCaption(caption);
        b->SetStyle(scncPushButton);
        b->SetPosition(scbpRight);
    }
    TscNCButtonItem* link = frame.Styled->Buttons()->Add();
    link->SetCaption(u"Help");
    link->SetStyle(scncLink);
    for (const char16_t* caption : {u"Home", u"Edit", u"View"})
        frame.Styled->Tabs()->Add()->SetCaption(caption);
    std::unique_ptr<TscLabel> label(new TscLabel(nullptr));
    label->SetParent(frame.Form);
    label->SetBounds(20, 20, 300, 60);
    label->Font()->SetHeight(-32);
    label->GlowEffect()->SetEnabled(true);
    label->SetCaption(u"Glowing label");
    ASSERT_TRUE(frame.Show());
    frame.Repaint();
    EXPECT_FALSE(frame.Styled->Tabs()->Items(2)->NCObject()->ObjectRect.IsEmpty());
    ASSERT_NE(frame.Hook()->MainMenuBarHook(), nullptr);
    TscHint hint(nullptr);
    const TPoint below = frame.Form->ClientToScreen(Point(20, 120));
    hint.ActivateHintEx(below, u"Hint title", u"The hint's text", -1, nullptr);
    if (const char* hold = std::getenv("TAVIN_DEMO_HOLD_MS"))
        PumpFor(std::atoi(hold));
    hint.HideHint();
    label.reset();
    frame.Form->SetMenu(nullptr);
    delete menu;
}

} // namespace

// On a 144 dpi screen the style's elements come at that size already: the caption is as tall as
// the style's caption there, holds its buttons, and the client starts below it and the menu bar.
TEST_F(FormFrameTest, OnAScreenAbove96DpiTheCaptionIsScaledOnce)
{
    TInjectedPlatformFacts dpi({.Dpi = 144});
    TStyledFrame frame;
    // The frame is at its form's resolution, which a form made in code has from the screen: here
    // the form is brought to the monitor's, as a move onto it would.
    frame.Form->ScaleForPPI(144);
    auto* menu = new TMainMenu(frame.Form);
    auto* item = new TMenuItem(menu);
    item->SetCaption(u"&File");
    menu->Items()->Add(item);
    frame.Form->SetMenu(menu);
    ASSERT_TRUE(frame.Show());
    ASSERT_EQ(frame.Styled->BorderScaleFactor(), 1.5);
    frame.Pixel(0, 0); // paints the frame, which places the buttons
    const TRect border = frame.Hook()->GetBorderSize();
    EXPECT_EQ(border.Top, 45);
    EXPECT_LE(frame.Hook()->CloseButtonRect().Bottom, border.Top);
    RECT window;
    GetWindowRect(frame.Wnd(), &window);
    POINT client{0, 0};
    ClientToScreen(frame.Wnd(), &client);
    EXPECT_EQ(frame.Hook()->MainMenuBarHook()->BoundsRect().Top, border.Top);
    EXPECT_EQ(client.y - window.top, frame.Hook()->MainMenuBarHook()->BoundsRect().Bottom);
}

namespace {

class TCaptionFontsHolder : public TForm {
    TAVIN_CLASS(TCaptionFontsHolder, TForm)
public:
    using TForm::TForm;
};

// The rows of the frame that change when the caption text goes: its ink.
int CaptionInkHeight(TForm* form)
{
    auto* hook = dynamic_cast<TscFormStyleHook*>(form->StyleHook());
    const TFramePicture with(hook, form->Handle());
    const String caption = form->Caption();
    form->SetCaption(u"");
    const TFramePicture without(hook, form->Handle());
    form->SetCaption(caption);
    return InkRows(Rect(0, 0, form->Width(), hook->GetBorderSize().Top),
                   [&](int x, int y) { return with.Pixel(x, y) != without.Pixel(x, y); });
}

} // namespace

// 10 points in the styled form's caption font, read from a form text designed at 96 DPI or given in
// code, show as large as a plain 10-point font on the screen and read back as 10: the font is held
// in the design's pixels, which the caption scales once.
TEST_F(FormFrameTest, TenPointsInTheCaptionFontShowAsTenPointsOnTheScreen)
{
    RegisterClass(TCaptionFontsHolder::StaticClass());
    for (const bool inCode : {false, true}) {
        SCOPED_TRACE(inCode ? "in code" : "read");
        SetFormTexts({{u"TCaptionFontsHolder", std::string("object CaptionFontsHolder: TCaptionFontsHolder\n"
                                                           "  Left = 100\n  Top = 100\n  Width = 400\n"
                                                           "  Height = 260\n  PixelsPerInch = 96\n"
                                                           "  Caption = 'Hg'\n"
                                                           "  object Styled: TscStyledForm\n") +
                                                   (inCode ? "" : "    CaptionFont.Height = -13\n") +
                                                   "  end\nend\n"}});
        std::unique_ptr<TForm> form(CreateForm<TCaptionFontsHolder>(nullptr));
        TFont* font = static_cast<TscStyledForm*>(form->FindComponent(u"Styled"))->CaptionFont();
        if (inCode)
            font->SetSize(10);
        EXPECT_EQ(font->Size(), 10);
        ASSERT_TRUE(ShowActive(form.get()));
        EXPECT_NEAR(CaptionInkHeight(form.get()), PlainTextInkHeight(u"Hg", font->Name(), 10, font->Style()),
                    DesignInkTolerance);
    }
}

// Without the system's themes the hook draws the caption in place of the window's own, whose bit
// it takes: a style that replaces it draws on, and once the styles go the window has its own
// caption back.
TEST(FormCaptionTest, AStyleThatGoesGivesTheFormItsOwnCaptionBack)
{
    TInjectedPlatformFacts noThemes({.ThemesActive = false});
    std::unique_ptr<TForm> form(new TForm(nullptr));
    form->SetBounds(100, 100, 400, 260);
    new TscStyledForm(form.get());
    const auto ownCaption = [&] { return (GetWindowLongPtrW(form->Handle(), GWL_STYLE) & WS_CAPTION) == WS_CAPTION; };
    {
        TActiveTestStyle first;
        ASSERT_TRUE(ShowActive(form.get()));
        EXPECT_FALSE(ownCaption());
        TActiveTestStyle second(u"Second", 1);
        EXPECT_FALSE(ownCaption());
    }
    EXPECT_TRUE(ownCaption());
    EXPECT_EQ(HitCode(form->Handle(), 200, GetSystemMetrics(SM_CYFRAME) + 4), HTCAPTION);
}
