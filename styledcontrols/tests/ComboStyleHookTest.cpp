#include <gtest/gtest.h>

#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "KitTestSupport.h"
#include "TestStyle.h"
#include "scComboBoxStyleHook.h"

namespace {

struct TComboForm {
    explicit TComboForm(TComboBoxStyle style)
    {
        Form = new TForm(Application);
        Form->SetBounds(100, 100, 320, 300);
        Combo = new TscComboBox(Form);
        Combo->SetParent(Form);
        Combo->SetStyle(style);
        Combo->SetBounds(20, 20, 180, 24);
        for (int i = 0; i < 40; ++i)
            Combo->Items()->Add(u"Item " + IntToStr(i));
    }
    ~TComboForm() { delete Form; }
    TComboForm(const TComboForm&) = delete;
    TComboForm& operator=(const TComboForm&) = delete;
    TscComboBoxStyleHook* Hook() const { return dynamic_cast<TscComboBoxStyleHook*>(Combo->StyleHook()); }
    TForm* Form;
    TscComboBox* Combo;
};

// The centre of a bar rectangle (measured from the list window's corner) in screen coordinates,
// and as the list reports a pointer there: in client coordinates, which right to left start past
// the bar.
TPoint OnScreen(HWND list, const TRect& r)
{
    RECT window;
    GetWindowRect(list, &window);
    return Point(window.left + (r.Left + r.Right) / 2, window.top + (r.Top + r.Bottom) / 2);
}

LPARAM At(HWND list, const TRect& r)
{
    const TPoint screen = OnScreen(list, r);
    POINT p{screen.X, screen.Y};
    ScreenToClient(list, &p);
    return MAKELPARAM(p.x, p.y);
}

// The pointer rests where the test clicks, so a move the system makes up from the real pointer
// (when a window appears under it, say) does not look like the user leaving the arrow.
void RestPointerAt(HWND list, LPARAM at)
{
    POINT p{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    ClientToScreen(list, &p);
    SetCursorPos(p.x, p.y);
    PumpFor(50);
}

int TopIndex(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0)); }

} // namespace

TEST(ComboStyleHookTest, AttachesUnderACustomStyleAndLetsTheListGoWhenSwitchedOff)
{
    TComboForm f(csDropDown);
    ASSERT_TRUE(ShowActive(f.Form));
    EXPECT_EQ(f.Combo->StyleHook(), nullptr);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(f.Combo->Handle(), &info));
    const LONG_PTR ownProc = GetWindowLongPtrW(info.hwndList, GWLP_WNDPROC);
    {
        TActiveTestStyle style;
        ASSERT_NE(f.Hook(), nullptr);
        EXPECT_EQ(f.Hook()->ListHandle(), info.hwndList);
        EXPECT_EQ(f.Hook()->EditHandle(), info.hwndItem);
        EXPECT_NE(GetWindowLongPtrW(info.hwndList, GWLP_WNDPROC), ownProc);

        // The face: the style's border around, focused with the edit, its drop-down button at the
        // end.
        auto face = Canvas32(f.Combo->Width(), f.Combo->Height());
        SendMessageW(f.Combo->Handle(), WM_PAINT, WParamOf(face->Canvas()->Handle()), 0);
        TThemedElementDetails drawn;
        ASSERT_TRUE(style->ElementAt(static_cast<COLORREF>(PixelAt(face.get(), 0, 12)), drawn));
        EXPECT_EQ(drawn, TCustomStyleServices::GetElementDetails(tcBorderFocused));
        ASSERT_TRUE(style->ElementAt(static_cast<COLORREF>(PixelAt(face.get(), f.Combo->Width() - 8, 12)), drawn));
        EXPECT_EQ(drawn, TCustomStyleServices::GetElementDetails(tcDropDownButtonNormal));
    }
    EXPECT_EQ(f.Combo->StyleHook(), nullptr);
    EXPECT_EQ(GetWindowLongPtrW(info.hwndList, GWLP_WNDPROC), ownProc);
}

// The focus of a box with an edit lives in the edit: the border shows it, and is drawn again when
// the focus leaves.
TEST(ComboStyleHookTest, TheBorderShowsTheFocusTheEditHolds)
{
    TComboForm f(csDropDown);
    ASSERT_TRUE(ShowActive(f.Form));
    TActiveTestStyle style;
    const auto border = [&] {
        auto face = Canvas32(f.Combo->Width(), f.Combo->Height());
        SendMessageW(f.Combo->Handle(), WM_PAINT, WParamOf(face->Canvas()->Handle()), 0);
        TThemedElementDetails drawn;
        style->ElementAt(static_cast<COLORREF>(PixelAt(face.get(), 0, 12)), drawn);
        return drawn;
    };
    f.Combo->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == f.Combo->EditHandle(); }));
    EXPECT_EQ(border(), TCustomStyleServices::GetElementDetails(tcBorderFocused));
    EXPECT_TRUE(ChangeRepaints(f.Combo, [] { SetFocus(nullptr); }));
    EXPECT_EQ(border(), TCustomStyleServices::GetElementDetails(tcBorderNormal));
}

TEST(ComboStyleHookTest, EveryFirstDelayIs300MillisecondsAndRepeatsFollowEvery50)
{
    for (int code = 1; code <= 8; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(TscComboBoxStyleHook::ListTimerInterval(code), code <= 4 ? 300 : 50);
    }
}

TEST(ComboStyleHookTest, ListScrollBarScrollsByArrowPageAndWheelInBothReadingOrders)
{
    TActiveTestStyle style;
    for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
        SCOPED_TRACE(static_cast<int>(mode));
        TComboForm f(csDropDownList);
        f.Combo->SetBiDiMode(mode);
        ASSERT_TRUE(ShowActive(f.Form));
        f.Combo->SetDroppedDown(true);
        ASSERT_TRUE(PumpUntil([&] { return f.Combo->DroppedDown(); }));
        TscComboBoxStyleHook* hook = f.Hook();
        ASSERT_NE(hook, nullptr);
        const HWND list = hook->ListHandle();
        ASSERT_NE(list, nullptr);
        ASSERT_FALSE(hook->ListBarHitRect().IsEmpty());
        EXPECT_EQ(hook->ListBarRect().Left < 10, mode == bdRightToLeft);

        // The down arrow: one line at the press; while it is held, the repeat timer's first tick
        // ends the first delay and each tick after it scrolls a line (the ticks are delivered here
        // rather than waited for); nothing after the release.
        const LPARAM down = At(list, hook->ListDownArrowRect());
        RestPointerAt(list, down);
        PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, down);
        ASSERT_TRUE(PumpUntil([&] { return TopIndex(list) >= 1; }, 1000));
        EXPECT_EQ(hook->DownArrowLook(), tsArrowBtnDownPressed);
        const auto tick = [&] { SendMessageW(list, WM_TIMER, TscComboBoxStyleHook::ListRepeatTimer, 0); };
        tick(); // ends the first delay, unless the real timer already has
        ASSERT_EQ(hook->ListTimerCode(), 6) << "repeating down";
        const int repeating = TopIndex(list);
        tick();
        tick();
        EXPECT_EQ(TopIndex(list), repeating + 2);
        PostMessageW(list, WM_LBUTTONUP, 0, down);
        ASSERT_TRUE(PumpUntil([&] { return hook->ListTimerCode() == -1; }, 1000));
        const int stopped = TopIndex(list);
        tick();
        EXPECT_EQ(TopIndex(list), stopped) << "a tick still queued after the release";

        // A wheel notch of any size is one line.
        SendMessageW(list, LB_SETTOPINDEX, 1, 0);
        SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-360)), 0);
        EXPECT_EQ(TopIndex(list), 2);

        // Below the thumb: a page less one line.
        SendMessageW(list, LB_SETTOPINDEX, 0, 0);
        RECT client;
        GetClientRect(list, &client);
        const int page = client.bottom / static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
        const LPARAM lower = At(list, hook->ListLowerTrackRect());
        SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, lower);
        SendMessageW(list, WM_LBUTTONUP, 0, lower);
        EXPECT_EQ(TopIndex(list), page - 1);

        // The real pointer pressed and released on the drawn down arrow, in its column nearest the
        // items: one line.
        SendMessageW(list, LB_SETTOPINDEX, 0, 0);
        const TRect arrow = hook->ListDownArrowRect();
        const int inner = mode == bdRightToLeft ? arrow.Right - 1 : arrow.Left;
        RealMoveTo(OnScreen(list, TRect(inner, arrow.Top, inner + 1, arrow.Bottom)));
        RealLeftButton(true);
        RealLeftButton(false);
        EXPECT_EQ(TopIndex(list), 1);
        EXPECT_TRUE(f.Combo->DroppedDown());
        f.Combo->SetDroppedDown(false);
    }
}

TEST(ComboStyleHookTest, ListThumbSpansTheShownItemsAndItsDragStaysWithinTheList)
{
    TActiveTestStyle style;
    for (int items : {40, 400}) {
        SCOPED_TRACE(items);
        TComboForm f(csDropDownList);
        for (int i = 40; i < items; ++i)
            f.Combo->Items()->Add(u"Item " + IntToStr(i));
        ASSERT_TRUE(ShowActive(f.Form));
        f.Combo->SetDroppedDown(true);
        ASSERT_TRUE(PumpUntil([&] { return f.Combo->DroppedDown(); }));
        TscComboBoxStyleHook* hook = f.Hook();
        ASSERT_NE(hook, nullptr);
        const HWND list = hook->ListHandle();
        const TRect up = hook->ListUpArrowRect();
        const TRect down = hook->ListDownArrowRect();
        RECT client;
        GetClientRect(list, &client);
        const int itemHeight = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
        const int shown = client.bottom / itemHeight;
        ASSERT_NE(client.bottom % itemHeight, 0) << "a row shown in part below the last whole one";

        // The thumb's share of the room between the arrows is the shown rows' share of all, the
        // row shown in part included, but never less than half the bar's width (the bar is the
        // hook's own, at the control's scale, not the screen's).
        const TRect thumb = hook->ListThumbRect();
        EXPECT_EQ(thumb.Top, up.Bottom);
        const double share = static_cast<double>(down.Top - up.Bottom) * (shown + 1) / items;
        EXPECT_NEAR(thumb.Height(), std::max<double>(share, hook->ListBarRect().Width() / 2), 1.0);

        // Dragged past either end, the list stops at its last page and at its first item.
        const LPARAM grip = At(list, thumb);
        SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, grip);
        EXPECT_EQ(hook->ThumbLook(), tsThumbBtnVertPressed);
        SendMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(LOWORD(grip), down.Bottom + 200));
        EXPECT_EQ(TopIndex(list), items - shown);
        // The last item shown, with room below it: the thumb touches the down arrow.
        EXPECT_EQ(hook->ListThumbRect().Bottom, down.Top);
        SendMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(LOWORD(grip), static_cast<WORD>(-200)));
        EXPECT_EQ(TopIndex(list), 0);
        SendMessageW(list, WM_LBUTTONUP, 0, grip);
        EXPECT_EQ(hook->ThumbLook(), tsThumbBtnVertHot);

        // A press on the list's frame, outside the bar, leaves the bar's looks normal.
        POINT frame{-1, 5};
        ClientToScreen(list, &frame);
        SendMessageW(list, WM_NCLBUTTONDOWN, HTBORDER, MAKELPARAM(frame.x, frame.y));
        EXPECT_EQ(hook->ThumbLook(), tsThumbBtnVertNormal);
        ReleaseCapture();
        f.Combo->SetDroppedDown(false);
    }
}

// A press on the list's thumb that never sees its release (the list closed with Escape, another
// window took the mouse) leaves the thumb at rest: the pointer moved over the list without a
// button scrolls nothing.
TEST(ComboStyleHookTest, AThumbPressWhoseReleaseNeverComesLeavesTheThumbAtRest)
{
    TActiveTestStyle style;
    for (const TComboBoxStyle kind : {csDropDownList, csSimple}) {
        SCOPED_TRACE(int(kind));
        TComboForm f(kind);
        f.Combo->SetBounds(20, 20, 180, 200);
        ASSERT_TRUE(ShowActive(f.Form));
        const auto open = [&] {
            if (kind == csSimple)
                return true;
            f.Combo->SetDroppedDown(true);
            return PumpUntil([&] { return f.Combo->DroppedDown(); });
        };
        ASSERT_TRUE(open());
        TscComboBoxStyleHook* hook = f.Hook();
        ASSERT_NE(hook, nullptr);
        const HWND list = hook->ListHandle();
        const LPARAM grip = At(list, hook->ListThumbRect());
        SendMessageW(list, WM_NCLBUTTONDOWN, HTVSCROLL, [&] {
            POINT p{static_cast<short>(LOWORD(grip)), static_cast<short>(HIWORD(grip))};
            ClientToScreen(list, &p);
            return MAKELPARAM(p.x, p.y);
        }());
        ASSERT_EQ(hook->ThumbLook(), tsThumbBtnVertPressed);
        if (kind == csSimple) {
            SetCapture(f.Form->Handle());
            ReleaseCapture();
        } else {
            f.Combo->SetDroppedDown(false);
            ASSERT_TRUE(open());
        }
        EXPECT_EQ(hook->ThumbLook(), tsThumbBtnVertNormal);
        const int top = TopIndex(list);
        SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(LOWORD(grip), HIWORD(grip) + 60));
        EXPECT_EQ(TopIndex(list), top);
        if (kind != csSimple)
            f.Combo->SetDroppedDown(false);
    }
}

// A key that moves the selection of the open list while its thumb is held is no release: the
// thumb stays pressed and the drag goes on scrolling the list as it would without the key.
TEST(ComboStyleHookTest, AKeyThatMovesTheSelectionLeavesAHeldThumbPressed)
{
    TActiveTestStyle style;
    TComboForm f(csDropDownList);
    ASSERT_TRUE(ShowActive(f.Form));
    int topWithoutKey = -1;
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key);
        f.Combo->SetDroppedDown(true);
        ASSERT_TRUE(PumpUntil([&] { return f.Combo->DroppedDown(); }));
        TscComboBoxStyleHook* hook = f.Hook();
        ASSERT_NE(hook, nullptr);
        const HWND list = hook->ListHandle();
        ASSERT_EQ(TopIndex(list), 0);
        const LPARAM grip = At(list, hook->ListThumbRect());
        SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, grip);
        if (key) {
            const int selected = f.Combo->ItemIndex();
            SendMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
            SendMessageW(list, WM_KEYUP, VK_DOWN, 0);
            ASSERT_NE(f.Combo->ItemIndex(), selected) << "the key moved the selection";
        }
        EXPECT_EQ(hook->ThumbLook(), tsThumbBtnVertPressed);
        SendMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(LOWORD(grip), HIWORD(grip) + 60));
        if (!key)
            topWithoutKey = TopIndex(list);
        EXPECT_GT(TopIndex(list), 0);
        EXPECT_EQ(TopIndex(list), topWithoutKey);
        SendMessageW(list, WM_LBUTTONUP, 0, grip);
        f.Combo->SetDroppedDown(false);
        ASSERT_TRUE(PumpUntil([&] { return !f.Combo->DroppedDown(); }));
        SendMessageW(list, LB_SETTOPINDEX, 0, 0);
    }
}

// A simple combo box's list is always on screen: its bar is drawn, drawn again where the list
// scrolled to, and looks hot only while the pointer is on it.
TEST(ComboStyleHookTest, ASimpleComboBoxShowsItsListsBarWithTheThumbWhereTheListAndThePointerAre)
{
    TActiveTestStyle style;
    TComboForm f(csSimple);
    f.Combo->SetBiDiMode(bdRightToLeft);
    f.Combo->SetBounds(20, 20, 180, 200);
    f.Form->SetHeight(600);
    ASSERT_TRUE(ShowActive(f.Form));
    TscComboBoxStyleHook* hook = f.Hook();
    ASSERT_NE(hook, nullptr);
    const HWND list = hook->ListHandle();
    ASSERT_FALSE(hook->ListBarHitRect().IsEmpty());
    // The pointer rests on the form beside the list, where the bar looks as no pointer were near.
    const TPoint beside = Point(f.Form->Left() + f.Form->Width() - 20, f.Form->Top() + 100);
    RealMoveTo(beside);
    const auto shows = [&](const TRect& r, TThemedScrollBar look) {
        const TPoint p = OnScreen(list, r);
        return PumpUntil([&] {
            const HDC screen = GetDC(nullptr);
            const COLORREF pixel = GetPixel(screen, p.X, p.Y);
            ReleaseDC(nullptr, screen);
            TThemedElementDetails drawn;
            return style->ElementAt(pixel, drawn) && drawn == TCustomStyleServices::GetElementDetails(look);
        }, 1000);
    };
    EXPECT_TRUE(shows(hook->ListDownArrowRect(), tsArrowBtnDownNormal));
    SendMessageW(list, LB_SETTOPINDEX, 25, 0);
    EXPECT_TRUE(shows(hook->ListThumbRect(), tsThumbBtnVertNormal));

    // The thumb looks hot under the pointer, and normal again once the pointer left the list.
    RealMoveTo(OnScreen(list, hook->ListThumbRect()));
    EXPECT_TRUE(shows(hook->ListThumbRect(), tsThumbBtnVertHot));
    RealMoveTo(beside);
    EXPECT_TRUE(shows(hook->ListThumbRect(), tsThumbBtnVertNormal));
    SetCursorPos(0, 0);
}

TEST(ComboStyleHookTest, AComboBoxDisabledLaterGivesItsEditTheStylesDisabledColours)
{
    TActiveTestStyle style;
    TComboForm f(csDropDown);
    f.Combo->SetItemIndex(3);
    ASSERT_TRUE(ShowActive(f.Form));
    const HWND edit = f.Hook() ? f.Hook()->EditHandle() : nullptr;
    ASSERT_NE(edit, nullptr);
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        f.Combo->SetEnabled(enabled);
        // What its edit is told to paint with: a disabled edit asks as a static does.
        HDC dc = CreateCompatibleDC(nullptr);
        SendMessageW(f.Combo->Handle(), enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC, WParamOf(dc),
                     LParamOf(edit));
        EXPECT_EQ(GetTextColor(dc),
                  COLORREF(ColorToRGB(style->GetStyleFontColor(enabled ? sfComboBoxItemNormal : sfComboBoxItemDisabled))));
        EXPECT_EQ(GetBkColor(dc), COLORREF(ColorToRGB(style->GetStyleColor(enabled ? scComboBox : scEditDisabled))));
        DeleteDC(dc);
    }
}

TEST(ComboStyleHookTest, AComboBoxFreedByAHandlerOfAKeyOrClickInItsListIsNotTouchedAgain)
{
    TActiveTestStyle style;
    std::unique_ptr<TForm> form(new TForm(nullptr));
    form->SetBounds(100, 100, 320, 300);
    ASSERT_TRUE(ShowActive(form.get()));
    enum TEvent { evChange, evSelect, evCloseUp };
    const struct {
        const char* Name;
        TComboBoxStyle Style;
        TEvent Event;
        bool Click; // on the list's third item, else the down key
    } cases[] = {
        {"down key changes", csDropDownList, evChange, false},
        {"down key selects", csDropDown, evSelect, false},
        {"click closes", csDropDownList, evCloseUp, true},
        {"click selects", csDropDown, evSelect, true},
        {"click in a simple list", csSimple, evChange, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TGuardHeap guard;
        auto* combo = new TscComboBox(form.get());
        combo->SetStyle(c.Style);
        combo->SetBounds(20, 20, 180, c.Style == csSimple ? 200 : 24);
        combo->SetParent(form.get());
        for (int i = 0; i < 40; ++i)
            combo->Items()->Add(u"Item " + IntToStr(i));
        const TNotifyEvent freeIt = [&](TObject*) { delete std::exchange(combo, nullptr); };
        if (c.Event == evChange)
            combo->SetOnChange(freeIt);
        else if (c.Event == evSelect)
            combo->SetOnSelect(freeIt);
        else
            combo->SetOnCloseUp(freeIt);
        if (c.Style != csSimple) {
            combo->SetDroppedDown(true);
            ASSERT_TRUE(PumpUntil([&] { return combo->DroppedDown(); }));
        }
        auto* hook = dynamic_cast<TscComboBoxStyleHook*>(combo->StyleHook());
        ASSERT_NE(hook, nullptr);
        const HWND list = hook->ListHandle();
        ASSERT_FALSE(hook->ListBarHitRect().IsEmpty());
        RECT item;
        SendMessageW(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
        const LPARAM at = MAKELPARAM(item.left + 5, (item.top + item.bottom) / 2);
        if (c.Click) {
            RestPointerAt(list, at);
            SendMessageW(list, WM_MOUSEMOVE, 0, at);
            SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
            if (combo)
                SendMessageW(list, WM_LBUTTONUP, 0, at);
        } else {
            SendMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
        }
        PumpFor(50);
        EXPECT_EQ(combo, nullptr);
        delete combo;
    }
}
