// An MDI frame with children under a styled frame and the test style: the client window without a
// frame of its own and painted in the style, the styled scroll bars that follow the children and
// move them (and follow children shown and hidden), a maximised child's buttons on the menu bar,
// Alt accelerators typed in a child reaching the frame's bar, a child's activation change drawn
// once, and the active child's caption drawn active by a style that comes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FormTestSupport.h"
#include "GuiTestSupport.h"
#include "KeptExceptions.h"
#include "scStyledForm.h"

namespace {

using TD = TCustomStyleServices;

// The frame the form's hook paints, in a bitmap of the window's size.
std::unique_ptr<TBitmap> PaintedFrame(TForm* form)
{
    struct TPaintAccess : TscFormStyleHook {
        using TscFormStyleHook::PaintNC;
    };
    auto bitmap = MakeBitmap32(form->Width(), form->Height());
    auto* hook = static_cast<TscFormStyleHook*>(form->StyleHook());
    (hook->*(&TPaintAccess::PaintNC))(bitmap->Canvas());
    return bitmap;
}

// An MDI frame of 600 x 420 with a styled form, not shown yet.
std::unique_ptr<TForm> MakeStyledFrame()
{
    auto frame = std::make_unique<TForm>(nullptr);
    frame->SetFormStyle(fsMDIForm);
    frame->SetBounds(40, 40, 600, 420);
    new TscStyledForm(frame.get());
    return frame;
}

TForm* AddChild(TForm* frame, TRect bounds)
{
    auto* child = new TForm(frame);
    child->SetBoundsRect(bounds);
    child->SetFormStyle(fsMDIChild);
    return child;
}

TEST(MDIFrameTest, TheClientScrollsItsChildrenAndAMaximisedChildPutsItsButtonsOnTheBar)
{
    TInjectedPlatformFacts noThemes({.ThemesActive = false});
    TActiveTestStyle style;
    auto frame = MakeStyledFrame();
    auto* menu = new TMainMenu(frame.get());
    int windowClicks = 0;
    for (const char16_t* caption : {u"&File", u"&Window"}) {
        auto* item = new TMenuItem(menu);
        item->SetCaption(caption);
        menu->Items()->Add(item);
    }
    menu->Items()->Items(1)->SetOnClick([&](TObject*) { ++windowClicks; });
    frame->SetMenu(menu);
    ASSERT_TRUE(ShowActive(frame.get()));
    auto* hook = dynamic_cast<TscFormStyleHook*>(frame->StyleHook());
    ASSERT_NE(hook, nullptr);
    ASSERT_NE(hook->MainMenuBarHook(), nullptr);
    HWND client = frame->ClientHandle();

    // No frame or scroll bars of its own, and the style's window background.
    RECT window, inside;
    GetWindowRect(client, &window);
    GetClientRect(client, &inside);
    EXPECT_EQ(inside.right, window.right - window.left);
    EXPECT_EQ(inside.bottom, window.bottom - window.top);
    {
        auto bitmap = MakeBitmap32(inside.right, inside.bottom);
        SendMessageW(client, WM_ERASEBKGND, WParamOf(bitmap->Canvas()->Handle()), 0);
        EXPECT_EQ(COLORREF(ColorToRGB(PixelAt(bitmap.get(), 10, 10))),
                  style->ElementColor(TD::GetElementDetails(twWindowRoot)));
    }

    auto* first = AddChild(frame.get(), Bounds(10, 10, 200, 150));
    auto* second = AddChild(frame.get(), Bounds(60, 60, 200, 150));
    ASSERT_TRUE(PumpUntil([&] { return frame->ActiveMDIChild() == second; }));
    TScrollBar* horz = hook->MDIHorzScrollBar();
    TScrollBar* vert = hook->MDIVertScrollBar();
    ASSERT_NE(horz, nullptr);
    EXPECT_FALSE(horz->Visible());
    EXPECT_FALSE(vert->Visible());

    // Alt and an accelerator of the frame's bar that nothing in a child took: the frame runs it.
    constexpr LPARAM alt = 1 << 29;
    EXPECT_EQ(SendMessageW(first->Handle(), CM_DIALOGCHAR, u'w', alt), 1);
    EXPECT_EQ(windowClicks, 1);
    EXPECT_EQ(SendMessageW(first->Handle(), CM_DIALOGCHAR, u'q', alt), 0);
    EXPECT_EQ(SendMessageW(first->Handle(), CM_DIALOGCHAR, u'w', 0), 0);
    EXPECT_EQ(windowClicks, 1);

    // A child moved past the right edge brings the horizontal bar along the client's bottom.
    second->SetLeft(inside.right - 50);
    ASSERT_TRUE(PumpUntil([&] { return horz->Visible(); }));
    EXPECT_FALSE(vert->Visible());
    POINT clientOrigin{0, 0};
    MapWindowPoints(client, frame->Handle(), &clientOrigin, 1);
    EXPECT_EQ(horz->BoundsRect(), Bounds(clientOrigin.x, clientOrigin.y + inside.bottom - horz->Height(), inside.right,
                                         horz->Height()));
    EXPECT_EQ(horz->Max(), inside.right - 50 + 200 - 1);
    // Hidden, that child leaves the calculation and the bar goes; shown again, the bar is back.
    second->SetVisible(false);
    ASSERT_TRUE(PumpUntil([&] { return !horz->Visible(); }));
    second->SetVisible(true);
    ASSERT_TRUE(PumpUntil([&] { return horz->Visible(); }));
    SendMessageW(client, WM_MDIACTIVATE, WParamOf(second->Handle()), 0);
    ASSERT_TRUE(PumpUntil([&] { return frame->ActiveMDIChild() == second; }));

    // A scroll by the bar moves every child by as much once it ends.
    const int firstLeft = first->Left(), secondLeft = second->Left();
    const LPARAM bar = LParamOf(horz->Handle());
    PostMessageW(frame->Handle(), WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 120), bar);
    PostMessageW(frame->Handle(), WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), bar);
    ASSERT_TRUE(PumpUntil([&] { return first->Left() != firstLeft; }));
    EXPECT_EQ(first->Left(), firstLeft - 120);
    EXPECT_EQ(second->Left(), secondLeft - 120);
    // The first child now starts left of the client: the bar still reaches it.
    EXPECT_TRUE(horz->Visible());

    // A maximised child hides the bars and shows its icon and buttons on the frame's menu bar.
    TscFormStyleHook::TscMainMenuBarStyleHook* menuBar = hook->MainMenuBarHook();
    SendMessageW(client, WM_MDIMAXIMIZE, WParamOf(second->Handle()), 0);
    ASSERT_TRUE(PumpUntil([&] { return menuBar->ShowMDIButtons(); }));
    EXPECT_FALSE(horz->Visible());
    EXPECT_FALSE(menuBar->MDIChildIconRect().IsEmpty());
    SendMessageW(frame->Handle(), WM_NCPAINT, 1, 0);
    const TRect restore = menuBar->MDIButtonRect(1), barRect = menuBar->BoundsRect();
    ASSERT_FALSE(restore.IsEmpty());
    EXPECT_EQ(menuBar->MDIButtonRect(0).Right, barRect.Width());
    {
        auto bitmap = PaintedFrame(frame.get());
        const TPoint c{barRect.Left + (restore.Left + restore.Right) / 2, barRect.Top + (restore.Top + restore.Bottom) / 2};
        EXPECT_EQ(COLORREF(ColorToRGB(PixelAt(bitmap.get(), c.X, c.Y))),
                  style->ElementColor(TD::GetElementDetails(twRestoreButtonNormal)));
        // The items start after the child's icon.
        EXPECT_EQ(menuBar->ItemRect(0).Left, menuBar->MDIChildIconRect().Right);
    }

    // A click on the restore button restores the child, and the buttons go.
    const int x = barRect.Left + (restore.Left + restore.Right) / 2, y = barRect.Top + (restore.Top + restore.Bottom) / 2;
    PostNCMouse(frame->Handle(), WM_NCMOUSEMOVE, HTMENU, x, y);
    EXPECT_EQ(menuBar->HotMDIButton(), 1);
    PostNCClick(frame->Handle(), WM_NCLBUTTONDOWN, HTMENU, x, y);
    ASSERT_TRUE(PumpUntil([&] { return !IsZoomed(second->Handle()); }));
    EXPECT_TRUE(PumpUntil([&] { return !menuBar->ShowMDIButtons(); }));

    // Maximised again and then freed: the buttons go with it.
    SendMessageW(client, WM_MDIMAXIMIZE, WParamOf(second->Handle()), 0);
    ASSERT_TRUE(PumpUntil([&] { return menuBar->ShowMDIButtons(); }));
    delete second;
    EXPECT_TRUE(PumpUntil([&] { return !menuBar->ShowMDIButtons(); }));
}

// A style that comes while a child is the active one draws that child's caption active and the
// other's inactive at once, before any change of activation.
TEST(MDIFrameTest, AStyleThatComesDrawsTheActiveChildsCaptionActive)
{
    TInjectedPlatformFacts noThemes({.ThemesActive = false});
    auto frame = MakeStyledFrame();
    ASSERT_TRUE(ShowActive(frame.get()));
    auto* first = AddChild(frame.get(), Bounds(10, 10, 200, 150));
    auto* second = AddChild(frame.get(), Bounds(60, 60, 200, 150));
    ASSERT_TRUE(PumpUntil([&] { return frame->ActiveMDIChild() == second; }));
    TActiveTestStyle style;
    for (const auto& [child, caption] : {std::pair{first, twCaptionInactive}, std::pair{second, twCaptionActive}}) {
        SCOPED_TRACE(child == first ? "inactive child" : "active child");
        ASSERT_NE(dynamic_cast<TscFormStyleHook*>(child->StyleHook()), nullptr);
        auto bitmap = PaintedFrame(child);
        EXPECT_EQ(COLORREF(ColorToRGB(PixelAt(bitmap.get(), child->Width() / 2, 1))),
                  style->ElementColor(TD::GetElementDetails(caption)));
    }
}

// The messages an MDI child's window gets around an activation change, and its panel's paints.
std::vector<UINT> ChildMessages;
WNDPROC ChildProc = nullptr;

LRESULT CALLBACK RecordChildMessages(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCACTIVATE || msg == WM_SETREDRAW)
        ChildMessages.push_back(msg == WM_SETREDRAW ? (wParam ? 1u : 0u) : msg);
    return CallWindowProcW(ChildProc, wnd, msg, wParam, lParam);
}

class TPaintCounter : public TCustomControl {
    TAVIN_CLASS(TPaintCounter, TCustomControl)
public:
    using TCustomControl::TCustomControl;
    int Paints = 0;

protected:
    void Paint() override { ++Paints; }
};

// A child's activation change runs the system's processing with drawing off, from Vista on, then
// draws the child with its controls once.
TEST(MDIFrameTest, AChildsActivationChangeDrawsTheChildOnceWithItsControls)
{
    TInjectedPlatformFacts noThemes({.ThemesActive = false});
    TActiveTestStyle style;
    auto frame = MakeStyledFrame();
    ASSERT_TRUE(ShowActive(frame.get()));
    auto* child = AddChild(frame.get(), Bounds(10, 10, 220, 160));
    auto* panel = new TPaintCounter(child);
    panel->SetParent(child);
    panel->SetBounds(10, 10, 80, 40);
    ASSERT_TRUE(PumpUntil([&] { return frame->ActiveMDIChild() == child; }));
    PumpFor(50);
    HWND wnd = child->Handle();
    ChildProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordChildMessages)));
    for (const TNamedWindowsVersion& v : {KnownWindowsVersions[0], KnownWindowsVersions[5]}) {
        SCOPED_TRACE(v.Name);
        TInjectedPlatformFacts version({.Version = v.Version});
        ChildMessages.clear();
        const int paints = panel->Paints;
        SendMessageW(wnd, WM_NCACTIVATE, FALSE, 0);
        const bool quiet = v.Version.Major >= 6;
        const std::vector<UINT> expected =
            quiet ? std::vector<UINT>{WM_NCACTIVATE, 0, 1} : std::vector<UINT>{WM_NCACTIVATE};
        EXPECT_EQ(ChildMessages, expected);
        if (quiet) {
            EXPECT_GT(panel->Paints, paints);
        }
        EXPECT_TRUE(IsWindowVisible(wnd));
    }
    SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ChildProc));
}

// A child whose own processing of its activation change raises is drawn again all the same: the
// drawing held off around that processing comes back, and the exception reaches the application.
TEST(MDIFrameTest, AChildWhoseActivationChangeRaisesIsDrawnAgain)
{
    TInjectedPlatformFacts noThemes({.ThemesActive = false});
    TActiveTestStyle style;
    auto frame = MakeStyledFrame();
    ASSERT_TRUE(ShowActive(frame.get()));
    auto* child = AddChild(frame.get(), Bounds(10, 10, 220, 160));
    ASSERT_TRUE(PumpUntil([&] { return frame->ActiveMDIChild() == child; }));
    PumpFor(50);
    bool raising = false;
    const TWndMethod own = child->WindowProc();
    child->SetWindowProc([own, &raising](TMessage& message) {
        if (message.Msg == WM_NCACTIVATE && raising)
            throw Exception(u"activation refused");
        own(message);
    });
    HWND wnd = child->Handle();
    for (const bool raises : {false, true}) {
        SCOPED_TRACE(raises ? "raising" : "plain");
        raising = raises;
        TKeptExceptions kept;
        SendMessageW(wnd, WM_NCACTIVATE, FALSE, 0);
        EXPECT_EQ(kept.Messages.size(), raises ? 1u : 0u);
        EXPECT_TRUE(IsWindowVisible(wnd));
        RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE);
        EXPECT_NE(GetUpdateRect(wnd, nullptr, FALSE), FALSE) << "the child takes drawing again";
        ValidateRect(wnd, nullptr);
    }
    child->SetWindowProc(own);
}

} // namespace
