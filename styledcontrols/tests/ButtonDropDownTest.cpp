// The kit's button base: popup menus and gallery menus dropped down by the mouse and the keyboard,
// the end of their tracking, the arrow of the glyph button, actions linked to buttons, a button
// freed without painting or by its menu's chosen item, and the hold of the mouse button ended by
// a pick or a lost capture.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "ActnList.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "KitTestSupport.h"
#include "MenuWaits.h"
#include "Menus.h"
#include "WindowSubclass.h"
#include "scControls.h"
#include "scGPControls.h"

namespace {

// A gallery menu that shows a pop-up until the test closes it.
class TOpeningGallery : public TscGalleryMenu {
public:
    using TscGalleryMenu::TscGalleryMenu;
    void PopupFromRect(const TRect& rect) override { Open(rect); }
    void PopupFromRectExt(const TRect& rect, bool fromTop, bool fromRight) override
    {
        FromTop = fromTop;
        FromRight = fromRight;
        Open(rect);
    }
    bool IsPopupVisible() const override { return Shown; }
    void Close()
    {
        Shown = false;
        OnInternalMenuClose()(this);
    }

    bool Shown = false, FromTop = false, FromRight = false;
    TRect At;
    int Popups = 0;

private:
    void Open(const TRect& rect)
    {
        Shown = true;
        At = rect;
        ++Popups;
    }
};

// A menu of one item with the caption.
TPopupMenu* OneItemMenu(TComponent* owner, const String& caption)
{
    auto* menu = new TPopupMenu(owner);
    auto* item = new TMenuItem(owner);
    item->SetCaption(caption);
    menu->Items()->Add(item);
    return menu;
}

struct TMenuButton : TButtonForm {
    TMenuButton()
    {
        Button = new TscGPGlyphButton(Form);
        Button->SetParent(Form);
        Button->SetBounds(10, 10, 80, 30);
        Button->SetOnClick([this](TObject*) { Log.push_back(u"click"); });
        Next = new TscGPGlyphButton(Form);
        Next->SetParent(Form);
        Next->SetBounds(100, 10, 80, 30);
        Menu = new TPopupMenu(Form);
        for (const char16_t* caption : {u"&One", u"&Two"}) {
            auto* item = new TMenuItem(Form);
            item->SetCaption(caption);
            item->SetOnClick([this, item](TObject*) { Log.push_back(item->Caption()); });
            Menu->Items()->Add(item);
        }
        Menu->SetOnPopup([this](TObject*) {
            StateAtPopup = Button->GetCtrlState();
            TrackingAtPopup = Button->MenuTracking();
        });
    }

    // A click near the left edge (the main part of a split button).
    void ClickAtLeft()
    {
        MoveMouse(Button, Point(10, 15));
        MouseButton(Button, WM_LBUTTONDOWN, Point(10, 15));
        MouseButton(Button, WM_LBUTTONUP, Point(10, 15));
    }

    // Posts the press, queues the menu's keys behind it, and lets the loop run the menu.
    void PressWithMenuKeys(TPoint p, std::initializer_list<WORD> keys)
    {
        TMenuWatchdog watchdog;
        const TPoint screen = Button->ClientToScreen(p);
        SetCursorPos(screen.X, screen.Y);
        PostMessageW(Button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.X, p.Y));
        QueueKeys(keys);
        PumpFor(100);
    }

    TscGPGlyphButton* Button;
    TscGPGlyphButton* Next;
    TPopupMenu* Menu;
    std::vector<String> Log;
    TscsCtrlState StateAtPopup = scsNormal;
    bool TrackingAtPopup = false;
};

} // namespace

TEST(ButtonDropDownTest, PopupMenuOpensUnderTheButtonAndItsTrackingEndsAfterIt)
{
    TMenuButton f;
    f.Button->SetDropDownMenu(f.Menu);
    ASSERT_TRUE(ShowActive(f.Form));

    f.PressWithMenuKeys(Point(20, 15), {VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_EQ(f.Log, std::vector<String>{u"&Two"}); // the item ran; the press did not click
    EXPECT_EQ(f.StateAtPopup, scsPressed);
    EXPECT_TRUE(f.TrackingAtPopup);
    EXPECT_EQ(f.Menu->PopupComponent(), f.Button);
    EXPECT_EQ(f.Menu->PopupPoint(), f.Button->ClientToScreen(Point(0, f.Button->Height())));
    // The release that follows the menu is not a click; the tracking ends 50 ms after the menu.
    MouseButton(f.Button, WM_LBUTTONUP, Point(20, 15));
    EXPECT_TRUE(PumpUntil([&] { return !f.Button->MenuTracking(); }));
    EXPECT_EQ(f.Log.size(), 1u);
    EXPECT_NE(f.Button->GetCtrlState(), scsPressed);

    // Opening points by alignment and direction.
    struct TCase {
        TPopupAlignment Alignment;
        TscArrowDirection Direction;
        TPoint Point;
    } cases[] = {
        {paCenter, scadDefault, Point(40, 30)},
        {paRight, scadDefault, Point(80, 30)},
        {paLeft, scadRight, Point(80, 0)},
    };
    for (const TCase& c : cases) {
        f.Menu->SetAlignment(c.Alignment);
        f.Button->SetArrowDirection(c.Direction);
        f.PressWithMenuKeys(Point(20, 15), {VK_ESCAPE});
        MouseButton(f.Button, WM_LBUTTONUP, Point(20, 15));
        EXPECT_EQ(f.Menu->PopupPoint(), f.Button->ClientToScreen(c.Point)) << c.Alignment;
        ASSERT_TRUE(PumpUntil([&] { return !f.Button->MenuTracking(); }));
    }
    EXPECT_EQ(f.Log.size(), 1u);
}

// Whichever way a button and its menu read, the menu hangs below the button: from the button's
// right edge when it opens towards the left (laid out right to left), else from its left edge.
TEST(ButtonDropDownTest, AMenuHangsBelowItsButtonWhicheverWayTheyRead)
{
    TButtonForm f;
    TPopupMenu* menu = OneItemMenu(f.Form, u"A longer item than the button");
    TscCustomButtonControl* buttons[] = {new TscButton(f.Form), new TscGPGlyphButton(f.Form)};
    for (TscCustomButtonControl* button : buttons) {
        button->SetParent(f.Form);
        button->SetBounds(110, 40, 80, 30);
        button->SetDropDownMenu(menu);
        button->SetCanFocused(false);
        button->SetVisible(button == buttons[0]);
    }
    ASSERT_TRUE(ShowActive(f.Form));
    for (TscCustomButtonControl* button : buttons) {
        SCOPED_TRACE(ToUtf8(button->ClassName()));
        for (TscCustomButtonControl* other : buttons)
            other->SetVisible(other == button);
        const TPoint origin = button->ClientToScreen(Point(0, 0));
        const TRect bounds = Bounds(origin.X, origin.Y, button->Width(), button->Height());
        for (const TBiDiMode buttonReads : {bdLeftToRight, bdRightToLeft})
            for (const TBiDiMode menuReads : {bdLeftToRight, bdRightToLeft}) {
                SCOPED_TRACE(int(buttonReads) * 10 + int(menuReads));
                button->SetBiDiMode(buttonReads);
                menu->SetBiDiMode(menuReads);
                const RECT shown = ShownMenuRect([&] { MouseButton(button, WM_LBUTTONDOWN, Point(20, 15)); });
                MouseButton(button, WM_LBUTTONUP, Point(20, 15));
                ASSERT_TRUE(PumpUntil([&] { return !button->MenuTracking(); }));
                ASSERT_FALSE(IsRectEmpty(&shown));
                EXPECT_EQ(shown.top, bounds.Bottom);
                if (menuReads == bdRightToLeft) {
                    EXPECT_EQ(shown.right, bounds.Right);
                } else {
                    EXPECT_EQ(shown.left, bounds.Left);
                }
            }
    }
}

TEST(ButtonDropDownTest, SplitButtonOpensItsMenuFromTheArrowPartOnly)
{
    TMenuButton f;
    f.Button->SetDropDownMenu(f.Menu);
    f.Button->SetSplitButton(true);
    f.Button->SetCanFocused(false);
    ASSERT_TRUE(ShowActive(f.Form));
    f.Button->Repaint();
    const TPoint arrow = Point(f.Button->Width() - f.Button->SplitWidth() / 2, 15);
    MoveMouse(f.Button, arrow);
    f.PressWithMenuKeys(arrow, {VK_DOWN, VK_RETURN});
    EXPECT_EQ(f.Log, std::vector<String>{u"&One"});
    EXPECT_EQ(f.StateAtPopup, scsHot); // the main part shows hot while the arrow part is down
    MouseButton(f.Button, WM_LBUTTONUP, arrow);
    ASSERT_TRUE(PumpUntil([&] { return !f.Button->MenuTracking(); }));

    f.Log.clear();
    f.ClickAtLeft();
    EXPECT_EQ(f.Log, std::vector<String>{u"click"});
}

TEST(ButtonDropDownTest, KeysOpenTheMenuOfAFocusedButton)
{
    TMenuButton f;
    f.Button->SetDropDownMenu(f.Menu);
    ASSERT_TRUE(ShowActive(f.Form));
    f.Button->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == f.Button; }));
    struct TCase {
        WORD Key;
        std::vector<String> Log;
    } cases[] = {
        {VK_RETURN, {u"&One"}},          // Enter opens the menu and does not click
        {VK_DOWN, {u"&One"}},            // the arrows reach the button instead of moving the focus
        {VK_UP, {u"&One"}},
        {VK_SPACE, {u"&One", u"click"}}, // Space clicks once, after the menu
    };
    for (const TCase& c : cases) {
        f.Log.clear();
        TMenuWatchdog watchdog;
        const UINT scan = MapVirtualKeyW(c.Key, MAPVK_VK_TO_VSC);
        PostMessageW(f.Button->Handle(), WM_KEYDOWN, c.Key, static_cast<LPARAM>(1 | (scan << 16)));
        ChooseFirstMenuItemLater(); // the button handles what is queued before it opens its menu
        ASSERT_TRUE(PumpUntil([&] { return !f.Log.empty(); })) << c.Key;
        PostMessageW(f.Button->Handle(), WM_KEYUP, c.Key, static_cast<LPARAM>(1 | (scan << 16) | 0xC0000000u));
        ASSERT_TRUE(PumpUntil([&] { return !f.Button->MenuTracking(); }));
        PumpFor(30);
        EXPECT_EQ(f.Log, c.Log) << c.Key;
        EXPECT_EQ(FocusedControl(), f.Button) << c.Key;
    }
    // Without a menu the arrows move the focus on as usual.
    f.Button->SetDropDownMenu(nullptr);
    PressKey(VK_DOWN);
    EXPECT_EQ(FocusedControl(), f.Next);
}

TEST(ButtonDropDownTest, GalleryMenuTrackingEndsWithItsClosingOrAtOnceWhenNothingOpened)
{
    TMenuButton f;
    auto* gallery = new TOpeningGallery(f.Form);
    f.Button->SetGalleryMenu(gallery);
    f.Button->SetCanFocused(false);
    ASSERT_TRUE(ShowActive(f.Form));
    MoveMouse(f.Button, Point(20, 15));
    MouseButton(f.Button, WM_LBUTTONDOWN, Point(20, 15));
    EXPECT_EQ(gallery->Popups, 1);
    EXPECT_EQ(gallery->At, Bounds(f.Button->ClientToScreen(Point(0, 0)).X, f.Button->ClientToScreen(Point(0, 0)).Y,
                                  80, 30));
    EXPECT_EQ(gallery->Control(), f.Button);
    EXPECT_TRUE(f.Button->MenuTracking());
    EXPECT_EQ(f.Button->GetCtrlState(), scsPressed);
    MouseButton(f.Button, WM_LBUTTONUP, Point(20, 15));
    EXPECT_TRUE(f.Log.empty()); // the release belongs to the open gallery
    gallery->Close();
    EXPECT_FALSE(f.Button->MenuTracking());
    EXPECT_EQ(f.Button->GetCtrlState(), scsHot);

    f.Button->SetShowGalleryMenuFromTop(true);
    MouseButton(f.Button, WM_LBUTTONDOWN, Point(20, 15));
    EXPECT_TRUE(gallery->FromTop);
    EXPECT_FALSE(gallery->FromRight);
    gallery->Close();
    MouseButton(f.Button, WM_LBUTTONUP, Point(20, 15));

    // A gallery that has nothing to show opens nothing and reports no closing: the drop-down ends
    // at once, so later releases still click.
    auto* empty = new TscGalleryMenu(f.Form);
    f.Button->SetGalleryMenu(empty);
    EXPECT_EQ(gallery->Control(), nullptr); // the replaced menu is told nothing more
    f.Button->SetSplitButton(true);
    f.Button->Repaint();
    const TPoint arrow = Point(f.Button->Width() - f.Button->SplitWidth() / 2, 15);
    MoveMouse(f.Button, arrow);
    MouseButton(f.Button, WM_LBUTTONDOWN, arrow);
    EXPECT_FALSE(f.Button->MenuTracking());
    MouseButton(f.Button, WM_LBUTTONUP, arrow);
    f.ClickAtLeft();
    EXPECT_EQ(f.Log, std::vector<String>{u"click"});
}

// One gallery dropped down by two buttons: its closing ends the drop-down of the button that opened
// it, and one button letting the gallery go (another menu, or freed) leaves the other its notices.
TEST(ButtonDropDownTest, AGallerySharedByTwoButtonsEndsTheDropDownOfTheOneThatOpenedIt)
{
    TMenuButton f;
    auto* gallery = new TOpeningGallery(f.Form);
    f.Button->SetGalleryMenu(gallery);
    f.Next->SetGalleryMenu(gallery);
    f.Button->SetCanFocused(false);
    f.Next->SetCanFocused(false);
    ASSERT_TRUE(ShowActive(f.Form));
    auto dropAndClose = [&](TscGPGlyphButton* button) {
        MoveMouse(button, Point(20, 15));
        MouseButton(button, WM_LBUTTONDOWN, Point(20, 15));
        EXPECT_TRUE(button->MenuTracking());
        MouseButton(button, WM_LBUTTONUP, Point(20, 15));
        gallery->Close();
        EXPECT_FALSE(button->MenuTracking());
        EXPECT_NE(button->GetCtrlState(), scsPressed);
    };
    for (const auto& [what, letGo] : {std::pair<const char*, std::function<void()>>{"both hold it", [] {}},
                                      {"the other took another menu",
                                       [&] { f.Next->SetGalleryMenu(new TOpeningGallery(f.Form)); }},
                                      {"the other was freed", [&] { delete std::exchange(f.Next, nullptr); }}}) {
        SCOPED_TRACE(what);
        letGo();
        dropAndClose(f.Button);
        if (f.Next && f.Next->GalleryMenu() == gallery)
            dropAndClose(f.Next);
    }
}

TEST(ButtonDropDownTest, FreedMenusLeaveNoReferencesBehind)
{
    TMenuButton f;
    f.Button->SetDropDownMenu(f.Menu);
    auto* gallery = new TOpeningGallery(nullptr);
    f.Button->SetGalleryMenu(gallery);
    EXPECT_TRUE(gallery->OnInternalMenuClose());
    delete f.Menu;
    delete gallery;
    EXPECT_EQ(f.Button->DropDownMenu(), nullptr);
    EXPECT_EQ(f.Button->GalleryMenu(), nullptr);

    // A button freed before its gallery takes its handlers with it.
    auto* kept = new TOpeningGallery(nullptr);
    f.Button->SetGalleryMenu(kept);
    delete f.Button;
    EXPECT_FALSE(kept->OnInternalMenuClose());
    EXPECT_FALSE(kept->OnInternalChange());
    delete kept;
}

TEST(ButtonDropDownTest, ModernArrowIsAStrokedChevronAndTheDefaultAFilledTriangle)
{
    TMenuButton f;
    TscGPGlyphButton* b = f.Button;
    b->SetDropDownMenu(f.Menu);
    b->Options()->SetArrowNormalColor(clBlack);
    b->Options()->SetArrowNormalColorAlpha(255);
    b->GlyphOptions()->SetNormalColorAlpha(0);
    ASSERT_TRUE(ShowActive(f.Form));
    // 80 x 30 with the arrow size 9 at the right: the arrow's square starts at (62, 10).
    auto darkness = [&](int x, int y) {
        TOffscreenImage image(b);
        return 255 - GetGValue(image.Pixel(x, y));
    };
    EXPECT_GT(darkness(66, 16), 200); // inside the triangle
    EXPECT_LT(darkness(62, 13), 60);  // above its top corners
    b->Options()->SetArrowType(scgpatModern);
    EXPECT_LT(darkness(66, 15), 60); // the chevron is open above its point
    EXPECT_GT(darkness(63, 14), 100);
    b->SetShowMenuArrow(false);
    EXPECT_LT(darkness(63, 14), 60);
}

TEST(ButtonDropDownTest, ActionsGiveTheirImagesAndRunOnClick)
{
    TButtonForm f;
    auto* button = new TscGPGlyphButton(f.Form);
    auto* images = new TImageList(f.Form);
    images->SetWidth(16);
    images->SetHeight(16);
    auto bitmap = Canvas32(16, 16);
    images->Add(bitmap.get(), nullptr);
    images->Add(bitmap.get(), nullptr);
    auto* list = new TActionList(f.Form);
    list->SetImages(images);
    auto* action = new TAction(f.Form);
    action->SetActionList(list);
    action->SetImageIndex(1);
    std::vector<String> log;
    const TNotifyEvent actionHandler = [&](TObject* sender) {
        log.push_back(sender == action ? u"action" : u"button");
    };
    action->SetOnExecute(actionHandler);
    list->SetOnExecute([&](TBasicAction*, bool&) { log.push_back(u"list"); });

    button->SetAction(action);
    EXPECT_EQ(button->Images(), images);
    EXPECT_EQ(button->ImageIndex(), 1);
    button->SetAction(nullptr);
    button->SetImages(nullptr);
    button->SetImageIndex(-1);
    button->SetUseImagesFromAction(false);
    action->SetImageIndex(5); // beyond the list: nothing taken
    button->SetAction(action);
    EXPECT_EQ(button->ImageIndex(), -1);
    button->SetAction(nullptr);
    action->SetImageIndex(0);
    button->SetAction(action);
    EXPECT_EQ(button->Images(), nullptr);
    EXPECT_EQ(button->ImageIndex(), 0);

    // The click: the button's own handler runs directly only when it is the action's; otherwise
    // the action executes (its list first), and without an action the handler runs.
    struct TCase {
        bool Linked;
        TNotifyEvent OnClick;
        std::vector<String> Log;
    } cases[] = {
        {true, nullptr, {u"list", u"action"}},
        {true, actionHandler, {u"button"}},
        {true, [&](TObject*) { log.push_back(u"own"); }, {u"list", u"action"}},
        {false, [&](TObject*) { log.push_back(u"own"); }, {u"own"}},
    };
    for (const TCase& c : cases) {
        log.clear();
        button->SetAction(c.Linked ? action : nullptr);
        button->SetOnClick(c.OnClick);
        button->ButtonClick();
        EXPECT_EQ(log, c.Log) << &c - cases;
    }
    delete action;
    EXPECT_EQ(button->Action(), nullptr);
}

TEST(ButtonDropDownTest, AButtonIsFreedWithoutPaintingItself)
{
    TMenuButton f;
    f.Button->SetImages(SolidPictures(f.Form, {clRed}));
    f.Button->SetDropDownMenu(f.Menu);
    auto* gallery = new TscGalleryMenu(f.Form);
    f.Button->SetGalleryMenu(gallery);
    ASSERT_TRUE(ShowActive(f.Form));
    int paints = 0;
    TWindowSubclass link(nullptr, [&link, &paints](TMessage& message) {
        paints += message.Msg == WM_PAINT;
        link.CallNext(message);
    });
    ASSERT_TRUE(link.Attach(f.Button->Handle()));
    delete f.Button;
    EXPECT_EQ(paints, 0);
    EXPECT_FALSE(gallery->OnInternalMenuClose());
}

TEST(ButtonDropDownTest, AfterARealGalleryPickTheButtonIsNoLongerHeldAndGoesColdWhenThePointerLeaves)
{
    TMenuButton f;
    auto* gallery = new TscGalleryMenu(f.Form);
    gallery->SetImages(SolidPictures(f.Form, {clRed, clLime}));
    for (int i = 0; i < 2; ++i)
        gallery->Items()->Add()->SetImageIndex(i);
    f.Button->SetGalleryMenu(gallery);
    f.Button->SetCanFocused(false);
    ASSERT_TRUE(ShowActive(f.Form));
    RealMoveTo(f.Button->ClientToScreen(Point(20, 15)));
    RealLeftButton(true);
    ASSERT_TRUE(PumpUntil([&] { return gallery->IsPopupVisible(); }));
    RealLeftButton(false); // the release of the press that dropped it down picks nothing
    TscGalleryMenuPopupWindow* popup = gallery->PopupWindow();
    ASSERT_NE(popup, nullptr);
    RealMoveTo(popup->ClientToScreen(CentreOf(gallery->Items()->Items(1)->ItemRect)));
    RealLeftButton(true);
    RealLeftButton(false);
    ASSERT_FALSE(gallery->IsPopupVisible());
    EXPECT_EQ(gallery->ItemIndex(), 1);
    RealMoveTo(f.Form->ClientToScreen(Point(150, 150)));
    PumpFor(300);
    EXPECT_EQ(f.Button->GetCtrlState(), scsNormal);
}

TEST(ButtonDropDownTest, AButtonHeldWhenItLosesTheCaptureIsNoLongerHeldAndGoesColdWhenThePointerLeaves)
{
    struct TCase {
        const char* Name;
        std::function<void(HWND)> LoseCapture;
    } cases[] = {
        {"cancel mode", [](HWND wnd) { SendMessageW(wnd, WM_CANCELMODE, 0, 0); }},
        {"capture released", [](HWND) { ReleaseCapture(); }},
    };
    TMenuButton f;
    f.Button->SetCanFocused(false);
    ASSERT_TRUE(ShowActive(f.Form));
    const TPoint inside = f.Button->ClientToScreen(Point(20, 15));
    const TPoint away = f.Form->ClientToScreen(Point(150, 150));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        RealMoveTo(inside);
        RealLeftButton(true);
        ASSERT_EQ(GetCapture(), f.Button->Handle());
        c.LoseCapture(f.Button->Handle());
        RealMoveTo(away);
        RealMoveTo(inside);
        RealMoveTo(away);
        PumpFor(300);
        EXPECT_EQ(f.Button->GetCtrlState(), scsNormal);
        RealLeftButton(false);
    }
}

// The chosen item frees the button that dropped its menu down, whichever way the menu opened:
// the button's handling of the press or the key ends with it.
TEST(ButtonDropDownTest, AnItemThatFreesItsButtonEndsTheButtonsHandling)
{
    TButtonForm f;
    TPopupMenu* menu = OneItemMenu(f.Form, u"&Free");
    TMenuItem* item = menu->Items()->Items(0);
    ASSERT_TRUE(ShowActive(f.Form));
    for (const WORD key : {WORD(0), WORD(VK_RETURN), WORD(VK_SPACE), WORD(VK_DOWN)}) {
        SCOPED_TRACE(key);
        TGuardHeap guard;
        auto* button = new TscButton(f.Form);
        button->SetParent(f.Form);
        button->SetBounds(10, 10, 80, 30);
        button->SetDropDownMenu(menu);
        button->SetRepeatClick(true);
        item->SetOnClick([&button](TObject*) { delete std::exchange(button, nullptr); });
        TMenuWatchdog watchdog;
        if (key == 0) {
            MoveMouse(button, Point(20, 15));
            PostMessageW(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 15));
            QueueKeys({VK_DOWN, VK_RETURN});
        } else {
            button->SetFocus();
            ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == button; }));
            PostMessageW(button->Handle(), WM_KEYDOWN, key, 1);
            ChooseFirstMenuItemLater();
        }
        EXPECT_TRUE(PumpUntil([&] { return !button; }));
        PumpFor(100);
    }
}

namespace {

// A gallery menu whose pop-up raises before it shows anything.
class TRaisingGallery : public TscGalleryMenu {
public:
    using TscGalleryMenu::TscGalleryMenu;
    void PopupFromRect(const TRect&) override { Abort(); }
    void PopupFromRectExt(const TRect&, bool, bool) override { Abort(); }
};

} // namespace

// The chosen item, the custom drop-down's handler or the gallery's pop-up raises (Abort): the
// drop-down ends as a closed one does, and the button stands up and clicks again.
TEST(ButtonDropDownTest, ADropDownThatRaisesLeavesTheButtonUpAndClicking)
{
    TMenuButton f;
    f.Menu->Items()->Items(0)->SetOnClick([](TObject*) { Abort(); });
    auto* gallery = new TRaisingGallery(f.Form);
    f.Button->SetOnDropDown([](TObject*) { Abort(); });
    ASSERT_TRUE(ShowActive(f.Form));
    struct TCase {
        const char* Name;
        std::function<void()> Set;
        bool ChoosesItem;
    } cases[] = {
        {"menu item", [&] { f.Button->SetDropDownMenu(f.Menu); }, true},
        {"custom drop-down", [&] { f.Button->SetCustomDropDown(true); }, false},
        {"gallery", [&] { f.Button->SetGalleryMenu(gallery); }, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        f.Button->SetDropDownMenu(nullptr);
        f.Button->SetCustomDropDown(false);
        f.Button->SetGalleryMenu(nullptr);
        f.Button->SetSplitButton(false);
        c.Set();
        if (c.ChoosesItem)
            f.PressWithMenuKeys(Point(20, 15), {VK_DOWN, VK_RETURN});
        else
            MouseButton(f.Button, WM_LBUTTONDOWN, Point(20, 15));
        MouseButton(f.Button, WM_LBUTTONUP, Point(20, 15));
        EXPECT_TRUE(PumpUntil([&] { return !f.Button->MenuTracking(); }));
        EXPECT_NE(f.Button->GetCtrlState(), scsPressed);
        // The main part of a split button clicks on its release.
        f.Log.clear();
        f.Button->SetSplitButton(true);
        f.ClickAtLeft();
        EXPECT_EQ(f.Log, std::vector<String>{u"click"});
    }
}
