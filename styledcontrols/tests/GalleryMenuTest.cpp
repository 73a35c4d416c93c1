// The gallery menu: layout of pictures, headers and button rows, placement by the work area,
// picking with the keyboard and the mouse, the items' hints, the events of a close, the
// application's message hook and mouse capture given back however the pop-up ends, and a menu
// freed by the handler of a pick; headers that read in the direction of the button that drops the
// menu, and fonts that take the screen's scale once with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "KitTestSupport.h"
#include "Math.h"
#include "scControls.h"
#include "scHint.h"

namespace {

struct TGallery {
    TGallery()
    {
        Form = new TForm(Application);
        Form->SetBounds(100, 100, 300, 200);
        Images = new TImageList(Form);
        auto picture = Canvas32(16, 16, clRed);
        Images->Add(picture.get(), nullptr);
        Menu = new TscGalleryMenu(Form);
        Menu->SetImages(Images);
        Menu->SetColumnsCount(3);
        for (const char* kind : {"p", "p", "h", "p", "p", "p", "p"}) {
            TscGalleryMenuItem* item = Menu->Items()->Add();
            item->SetImageIndex(0);
            item->SetHeader(kind[0] == 'h');
            item->SetOnClick([this, i = Menu->Items()->Count() - 1](TObject* sender) {
                Log.push_back(sender == Menu ? u"click " + IntToStr(i) : u"click from elsewhere");
            });
        }
        const auto logged = [this](const String& what) { return [this, what](TObject*) { Log.push_back(what); }; };
        Menu->SetOnInternalChange(logged(u"internal change"));
        Menu->SetOnChange(logged(u"change"));
        Menu->SetOnInternalMenuClose(logged(u"internal close"));
        Menu->SetOnMenuClose(logged(u"close"));
        Menu->SetOnItemClick(logged(u"item click"));
    }
    // The tests move the pointer over the pop-up: it goes back to the corner, where a pop-up opened
    // by a later test would not find it under its items.
    ~TGallery()
    {
        delete Form;
        SetCursorPos(0, 0);
    }
    TGallery(const TGallery&) = delete;
    TGallery& operator=(const TGallery&) = delete;

    // Opens under the form's top-left corner.
    TscGalleryMenuPopupWindow* Open()
    {
        Log.clear();
        Menu->PopupFromRect(Bounds(Form->Left() + 20, Form->Top() + 40, 60, 20));
        return Menu->PopupWindow();
    }

    TForm* Form;
    TImageList* Images;
    TscGalleryMenu* Menu;
    std::vector<String> Log;
};

// Counts the wheel messages that reach it.
class TWheelCounter : public TPanel {
public:
    using TPanel::TPanel;
    void WndProc(TMessage& message) override
    {
        if (message.Msg == WM_MOUSEWHEEL)
            ++Wheels;
        TPanel::WndProc(message);
    }
    int Wheels = 0;
};

TPoint Middle(const TRect& r) { return Point((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }

} // namespace

TEST(GalleryMenuTest, PicturesFillRowsAndHeadersAndButtonRowsStartNewOnes)
{
    TGallery g;
    ASSERT_TRUE(ShowActive(g.Form));
    TscGalleryMenuPopupWindow* popup = g.Open();
    ASSERT_NE(popup, nullptr);
    const TRect expected[] = {Bounds(2, 2, 26, 26),   Bounds(28, 2, 26, 26),  Rect(2, 29, 80, 54),
                              Bounds(2, 55, 26, 26),  Bounds(28, 55, 26, 26), Bounds(54, 55, 26, 26),
                              Bounds(2, 82, 26, 26)};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(g.Menu->Items()->Items(i)->ItemRect, expected[i]) << i;
    EXPECT_EQ(popup->Width(), 82);
    EXPECT_EQ(popup->Height(), 110);
    // Hit tests take the right and bottom edges and skip headers.
    EXPECT_EQ(popup->GetItemAtPoint(Point(28, 28)), 0);
    EXPECT_EQ(popup->GetItemAtPoint(Point(54, 28)), 1);
    EXPECT_EQ(popup->GetItemAtPoint(Point(40, 40)), -1);
    g.Menu->Hide();

    // A button row after a partly filled row starts a new one; as the first item it starts at 2.
    g.Menu->Items()->Items(2)->SetHeader(false);
    g.Menu->Items()->Items(2)->SetButton(true);
    g.Menu->Items()->Items(0)->SetButton(true);
    g.Open();
    EXPECT_EQ(g.Menu->Items()->Items(0)->ItemRect, Rect(2, 2, 80, 28));
    EXPECT_EQ(g.Menu->Items()->Items(1)->ItemRect, Bounds(2, 29, 26, 26));
    EXPECT_EQ(g.Menu->Items()->Items(2)->ItemRect, Rect(2, 56, 80, 82));
    g.Menu->Hide();
}

TEST(GalleryMenuTest, ThePopupStaysInsideTheWorkArea)
{
    const TRect work = Rect(0, 0, 1000, 700);
    const TSize size{100, 200};
    const struct {
        const char* Case;
        TRect From;
        bool Extended, FromTop, FromRight;
        TPoint Expected;
    } cases[] = {
        {"below the rectangle", Rect(300, 100, 400, 130), false, false, false, Point(300, 130)},
        {"past the bottom: above instead", Rect(300, 600, 400, 630), false, false, false, Point(300, 400)},
        {"no room either way: moved up", Rect(300, 150, 400, 560), false, false, false, Point(300, 500)},
        {"past the right edge", Rect(950, 100, 990, 130), false, false, false, Point(900, 130)},
        {"above", Rect(300, 400, 400, 430), true, true, false, Point(300, 200)},
        {"above, no room: below", Rect(300, 100, 400, 130), true, true, false, Point(300, 130)},
        {"right edges aligned", Rect(300, 100, 400, 130), true, false, true, Point(300, 130)},
        {"right aligned, no room: left aligned", Rect(10, 100, 60, 130), true, false, true, Point(10, 130)},
        {"extended past the bottom", Rect(300, 600, 400, 630), true, false, false, Point(300, 400)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        EXPECT_EQ(GalleryPopupPosition(c.From, size, work, c.Extended, c.FromTop, c.FromRight), c.Expected);
    }
}

TEST(GalleryMenuTest, KeysPickAndCloseWithEachEventOnce)
{
    TGallery g;
    ASSERT_TRUE(ShowActive(g.Form));
    g.Open();
    PressKey(VK_DOWN);  // item 0
    PressKey(VK_RIGHT); // item 1
    PressKey(VK_DOWN);  // item 4, under item 1
    EXPECT_EQ(g.Menu->PopupWindow()->MouseInItem(), 4);
    PressKey(VK_RETURN);
    EXPECT_FALSE(g.Menu->IsPopupVisible());
    EXPECT_EQ(g.Menu->ItemIndex(), 4);
    EXPECT_EQ(g.Log, (std::vector<String>{u"internal change", u"change", u"internal close", u"close", u"click 4",
                                          u"item click", u"internal change", u"change"}));

    // Escape closes without the pick's events; Enter with no hot item keeps the selection and
    // fires its click.
    g.Open();
    PressKey(VK_ESCAPE);
    EXPECT_EQ(g.Log, (std::vector<String>{u"internal close", u"close"}));
    g.Open();
    PressKey(VK_RETURN);
    EXPECT_EQ(g.Log, (std::vector<String>{u"internal close", u"close", u"click 4", u"item click"}));

    // The up arrow from nothing makes the last item hot even when it is a header; Enter cannot
    // select a header.
    g.Menu->Items()->Items(6)->SetHeader(true);
    g.Open();
    PressKey(VK_UP);
    EXPECT_EQ(g.Menu->PopupWindow()->MouseInItem(), 6);
    PressKey(VK_RETURN);
    EXPECT_EQ(g.Menu->ItemIndex(), 4);
    PumpFor(50); // the closed windows are freed
}

TEST(GalleryMenuTest, MousePicksOnlyWhatWasPressedInsideAndSwallowsTheWheel)
{
    TGallery g;
    auto* sink = new TWheelCounter(g.Form);
    sink->SetParent(g.Form);
    ASSERT_TRUE(ShowActive(g.Form));
    TscGalleryMenuPopupWindow* popup = g.Open();
    const TPoint first = Middle(g.Menu->Items()->Items(0)->ItemRect);
    const TPoint fourth = Middle(g.Menu->Items()->Items(3)->ItemRect);
    const TPoint header = Middle(g.Menu->Items()->Items(2)->ItemRect);
    // The release of the click that dropped the menu down picks nothing.
    MoveMouse(popup, first);
    MouseButton(popup, WM_LBUTTONUP, first);
    ASSERT_TRUE(g.Menu->IsPopupVisible());
    // Releasing over a header keeps the pop-up open.
    MouseButton(popup, WM_LBUTTONDOWN, first);
    MoveMouse(popup, header);
    MouseButton(popup, WM_LBUTTONUP, header);
    ASSERT_TRUE(g.Menu->IsPopupVisible());
    EXPECT_EQ(GetCapture(), popup->Handle());

    PostMessageW(sink->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    PumpFor(30);
    EXPECT_EQ(sink->Wheels, 0);

    // Pressed on one item and released over another: the other is picked.
    MoveMouse(popup, fourth);
    MouseButton(popup, WM_LBUTTONUP, fourth);
    EXPECT_FALSE(g.Menu->IsPopupVisible());
    EXPECT_EQ(g.Menu->ItemIndex(), 3);
    EXPECT_EQ(GetCapture(), nullptr);
    PumpFor(50);
}

TEST(GalleryMenuTest, AnItemsHintShowsWhileTheMouseIsOnIt)
{
    TGallery g;
    auto* hint = new TscHint(g.Form);
    g.Menu->SetHintComponent(hint);
    g.Menu->Items()->Items(0)->SetHint(u"First");
    const int pause = Application->HintPause();
    Application->SetHintPause(20);
    ASSERT_TRUE(ShowActive(g.Form));
    TscGalleryMenuPopupWindow* popup = g.Open();
    const TPoint first = Middle(g.Menu->Items()->Items(0)->ItemRect);
    const TPoint second = Middle(g.Menu->Items()->Items(1)->ItemRect);
    const auto shownOver = [&](TPoint p) {
        MoveMouse(popup, p);
        return PumpUntil([&] { return hint->IsVisible(); }, 300);
    };
    EXPECT_TRUE(shownOver(first));
    EXPECT_EQ(hint->HintWindow()->Caption(), u"First");
    EXPECT_FALSE(shownOver(second)) << "an item without a hint hides it";
    ASSERT_TRUE(shownOver(first));
    MouseButton(popup, WM_LBUTTONDOWN, first);
    EXPECT_FALSE(hint->IsVisible()) << "a press hides it";
    g.Menu->Hide();

    g.Menu->SetShowHints(false);
    popup = g.Open();
    EXPECT_FALSE(shownOver(first));
    g.Menu->Hide();
    Application->SetHintPause(pause);
    PumpFor(50);
}

TEST(GalleryMenuTest, HookAndCaptureNeverOutliveThePopup)
{
    TGallery g;
    ASSERT_TRUE(ShowActive(g.Form));
    int before = 0, later = 0;
    const TMessageEvent previous([&](MSG&, bool&) { ++before; });
    Application->SetOnMessage(previous);

    // A handler installed while the pop-up is open is not overwritten by its close.
    g.Open();
    const TMessageEvent installedMeanwhile([&](MSG&, bool&) { ++later; });
    Application->SetOnMessage(installedMeanwhile);
    g.Menu->Hide();
    EXPECT_TRUE(Application->OnMessage() == installedMeanwhile);

    // The menu freed while open takes its window along: no close events, the handler and the
    // capture given back.
    Application->SetOnMessage(previous);
    TscGalleryMenuPopupWindow* popup = g.Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(GetCapture(), popup->Handle());
    delete g.Menu;
    EXPECT_TRUE(Application->OnMessage() == previous);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(g.Log.empty());
    PumpFor(50);
    Application->SetOnMessage(nullptr);
}

TEST(GalleryMenuTest, ForgetsAFreedImageListAndShowsNothingWithoutPictures)
{
    TGallery g;
    auto* elsewhere = new TImageList(nullptr);
    g.Menu->SetImages(elsewhere);
    delete elsewhere;
    EXPECT_EQ(g.Menu->Images(), nullptr);
    int popups = 0;
    g.Menu->SetOnMenuPopup([&](TObject*) { ++popups; });
    g.Menu->PopupFromRect(Rect(10, 10, 20, 20));
    EXPECT_EQ(popups, 1);
    EXPECT_FALSE(g.Menu->IsPopupVisible());

    // Selection: a header or an index past the end is refused without an event.
    g.Menu->SetImages(g.Images);
    g.Log.clear();
    g.Menu->SetItemIndex(2);
    g.Menu->SetItemIndex(7);
    EXPECT_EQ(g.Menu->ItemIndex(), -1);
    EXPECT_TRUE(g.Log.empty());
    g.Menu->SetColumnsCount(51);
    EXPECT_EQ(g.Menu->ColumnsCount(), 3);
}

TEST(GalleryMenuTest, AMenuOrItsFormFreedByAPicksClickLeavesThePopUpToFinishAlone)
{
    for (const bool wholeForm : {false, true}) {
        SCOPED_TRACE(wholeForm ? "the form" : "the menu");
        TGuardHeap guard;
        auto g = std::make_unique<TGallery>();
        ASSERT_TRUE(ShowActive(g->Form));
        TscGalleryMenuPopupWindow* popup = g->Open();
        g->Menu->Items()->Items(0)->SetOnClick([&g, wholeForm](TObject*) {
            if (wholeForm)
                delete std::exchange(g->Form, nullptr);
            else
                delete g->Menu;
        });
        const TPoint first = Middle(g->Menu->Items()->Items(0)->ItemRect);
        MoveMouse(popup, first);
        MouseButton(popup, WM_LBUTTONDOWN, first);
        MouseButton(popup, WM_LBUTTONUP, first);
        PumpFor(50);
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST(GalleryMenuTest, AClosingPopUpWhoseWindowWentIsNotGivenANewOne)
{
    TGallery g;
    TscGalleryMenuPopupWindow* popup = g.Open();
    DestroyWindow(popup->Handle());
    g.Menu->Hide();
    EXPECT_FALSE(popup->HandleAllocated());
    EXPECT_EQ(g.Log, (std::vector<String>{u"internal close", u"close"}));
    delete popup;
}

TEST(GalleryMenuTest, ARightOrMiddleClickClosesThePopUpAndReachesItOnlyAsAClosedOne)
{
    TGallery g;
    ASSERT_TRUE(ShowActive(g.Form));
    for (const UINT press : {WM_RBUTTONDOWN, WM_MBUTTONDOWN}) {
        SCOPED_TRACE(press == WM_RBUTTONDOWN ? "right" : "middle");
        TscGalleryMenuPopupWindow* popup = g.Open();
        const TPoint first = Middle(g.Menu->Items()->Items(0)->ItemRect);
        MoveMouse(popup, first);
        // The application's hook closes the pop-up on the press; the press, a move and the
        // release then reach the closed window before it is freed.
        const LPARAM at = MAKELPARAM(first.X, first.Y);
        PostMessageW(popup->Handle(), press, 0, at);
        PostMessageW(popup->Handle(), WM_MOUSEMOVE, 0, at);
        PostMessageW(popup->Handle(), press + 1, 0, at);
        PumpFor(50);
        EXPECT_FALSE(g.Menu->IsPopupVisible());
        EXPECT_EQ(g.Log, (std::vector<String>{u"internal close", u"close"}));
    }
}

TEST(GalleryMenuTest, APopUpWhoseCaptureGoesClosesUnpicked)
{
    // Without the capture the pop-up would see no click elsewhere: it would stay on top of every
    // window and keep the keys of the application to itself.
    TGallery g;
    ASSERT_TRUE(ShowActive(g.Form));
    const std::pair<const char*, std::function<void(HWND popup)>> losses[] = {
        {"another window takes it", [&](HWND) { SetCapture(g.Form->Handle()); }},
        {"the capture released", [](HWND) { ReleaseCapture(); }},
        {"the mode cancelled", [](HWND popup) { SendMessageW(popup, WM_CANCELMODE, 0, 0); }},
    };
    for (const auto& [way, take] : losses) {
        SCOPED_TRACE(way);
        TscGalleryMenuPopupWindow* popup = g.Open();
        ASSERT_EQ(GetCapture(), popup->Handle());
        take(popup->Handle());
        PumpFor(30);
        EXPECT_FALSE(g.Menu->IsPopupVisible());
        EXPECT_EQ(g.Log, (std::vector<String>{u"internal close", u"close"}));
        EXPECT_FALSE(Application->OnMessage()) << "the keys reach the application again";
        ReleaseCapture();
    }
    // The pop-up's own release and capture again, after a release that picks nothing, keep it open.
    TscGalleryMenuPopupWindow* popup = g.Open();
    const TPoint header = Middle(g.Menu->Items()->Items(2)->ItemRect);
    MoveMouse(popup, header);
    MouseButton(popup, WM_LBUTTONDOWN, header);
    MouseButton(popup, WM_LBUTTONUP, header);
    PumpFor(30);
    EXPECT_TRUE(g.Menu->IsPopupVisible());
    EXPECT_EQ(GetCapture(), popup->Handle());
    g.Menu->Hide();
    PumpFor(50);
}

TEST(GalleryMenuTest, HeadersReadInTheDirectionOfTheButtonThatDropsTheMenu)
{
    TGallery g;
    auto* button = new TscButton(g.Form);
    button->SetParent(g.Form);
    button->SetGalleryMenu(g.Menu);
    TscGalleryMenuItem* header = g.Menu->Items()->Items(2);
    header->SetCaption(u"WWW");
    g.Menu->SetHeaderStyle(scmhsBottomLine);
    ASSERT_TRUE(ShowActive(g.Form));
    for (const TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
        SCOPED_TRACE(mode == bdRightToLeft ? "right to left" : "left to right");
        g.Form->SetBiDiMode(mode);
        g.Menu->SetControl(button);
        TscGalleryMenuPopupWindow* popup = g.Open();
        ASSERT_NE(popup, nullptr);
        auto shot = Painted(popup);
        // The caption's dark ink above the header's two bottom lines.
        const TRect row = header->ItemRect;
        int inkLeft = row.Right, inkRight = row.Left;
        for (int y = row.Top; y < row.Bottom - 3; ++y)
            for (int x = row.Left; x < row.Right; ++x)
                if (ChannelDifference(static_cast<COLORREF>(PixelAt(shot.get(), x, y)), 0) < 80) {
                    inkLeft = std::min(inkLeft, x);
                    inkRight = std::max(inkRight, x);
                }
        ASSERT_LT(inkLeft, inkRight);
        // The caption keeps 5 pixels from the edge it starts at and ends well before the other.
        if (mode == bdRightToLeft) {
            EXPECT_GE(inkRight, row.Right - 10);
            EXPECT_GT(inkLeft, row.Left + 20);
        } else {
            EXPECT_LE(inkLeft, row.Left + 10);
            EXPECT_LT(inkRight, row.Right - 20);
        }
        g.Menu->Hide();
    }
}

namespace {

class TGalleryFontsForm : public TForm {
    TAVIN_CLASS(TGalleryFontsForm, TForm)
public:
    using TForm::TForm;
};

// The height of the ink in the rectangle of the bitmap: the pixels that stand out from its
// top-left one, the background's.
int InkHeight(TBitmap* bitmap, const TRect& r)
{
    const auto background = static_cast<COLORREF>(PixelAt(bitmap, r.Left, r.Top));
    return InkRows(r, [&](int x, int y) {
        return ChannelDifference(static_cast<COLORREF>(PixelAt(bitmap, x, y)), background) > 48;
    });
}

// A form designed at 96 DPI holding a button and a gallery menu with the given lines.
std::string GalleryFontsFormText(const std::string& menuLines)
{
    return "object GalleryFontsForm: TGalleryFontsForm\n"
           "  PixelsPerInch = 96\n"
           "  Font.Height = -11\n"
           "  object Button: TscButton\n  end\n"
           "  object Menu: TscGalleryMenu\n"
           "    HeaderStyle = scmhsBottomLine\n" +
           menuLines + "  end\nend\n";
}

// One row captioned HHH, a header or a button, in a menu of one red picture.
TscGalleryMenuItem* AddInkRow(TComponent* owner, TscGalleryMenu* menu, bool header)
{
    menu->SetImages(SolidPictures(owner, {clRed}));
    menu->SetColumnsCount(5);
    TscGalleryMenuItem* item = menu->Items()->Add();
    item->SetHeader(header);
    item->SetButton(!header);
    item->SetCaption(u"HHH");
    return item;
}

// The ink of the item's caption in the pop-up the button drops, as it does. A header's two bottom
// lines are left out.
int DroppedCaptionInk(TscButton* button, TscGalleryMenu* menu, TscGalleryMenuItem* item)
{
    menu->SetControl(button);
    menu->PopupFromRect(Bounds(100, 100, 60, 20));
    if (!menu->PopupWindow())
        return -1;
    auto shot = Painted(menu->PopupWindow());
    const TRect row = item->ItemRect;
    menu->Hide();
    return InkHeight(shot.get(), Rect(row.Left, row.Top, row.Right, row.Bottom - (item->Header() ? 3 : 0)));
}

} // namespace

// A form designed at 96 DPI and read on the screen takes its scale once: the pop-up writes its
// headers at the size of the button that drops it (both 8 points at 96 DPI), whether the form
// names the menu's font or not.
TEST(GalleryMenuTest, FontsOfAFormReadOnTheScreenScaleOnceWithTheButton)
{
    RegisterClass(TGalleryFontsForm::StaticClass());
    for (const char* menuFont : {"", "    HeaderFont.Height = -11\n"}) {
        SCOPED_TRACE(*menuFont ? "the form names the font" : "the font by default");
        SetFormTexts({{u"TGalleryFontsForm", GalleryFontsFormText(menuFont)}});
        std::unique_ptr<TGalleryFontsForm> form(CreateForm<TGalleryFontsForm>(nullptr));
        auto* button = static_cast<TscButton*>(form->FindComponent(u"Button"));
        auto* menu = static_cast<TscGalleryMenu*>(form->FindComponent(u"Menu"));
        menu->SetImages(SolidPictures(form.get(), {clRed}));
        TscGalleryMenuItem* header = menu->Items()->Add();
        header->SetHeader(true);
        header->SetCaption(u"HHH");
        menu->Items()->Add()->SetImageIndex(0);
        const int drawn = DroppedCaptionInk(button, menu, header);
        auto expected = Canvas32(100, 60);
        expected->Canvas()->Font()->Assign(button->Font());
        expected->Canvas()->TextOut(10, 10, u"HHH");
        EXPECT_NEAR(drawn, InkHeight(expected.get(), Rect(0, 0, 100, 60)), 1);
    }
}

// 10 points in the menu's header and button-row fonts, read from the form text or given in code,
// show as large as a plain 10-point font on the screen and read back as 10: the menu holds its
// fonts in the design's pixels, which the pop-up scales once, by the button's scale.
TEST(GalleryMenuTest, TenPointsReadOrGivenInCodeShowAsTenPointsOnTheScreen)
{
    RegisterClass(TGalleryFontsForm::StaticClass());
    for (const bool header : {true, false})
        for (const bool inCode : {false, true}) {
            SCOPED_TRACE(testing::Message() << (header ? "header font" : "item font")
                                            << (inCode ? " in code" : " read"));
            const char* fonts = inCode ? "" : "    HeaderFont.Height = -13\n    ItemFont.Height = -13\n";
            SetFormTexts({{u"TGalleryFontsForm", GalleryFontsFormText(fonts)}});
            std::unique_ptr<TGalleryFontsForm> form(CreateForm<TGalleryFontsForm>(nullptr));
            auto* button = static_cast<TscButton*>(form->FindComponent(u"Button"));
            auto* menu = static_cast<TscGalleryMenu*>(form->FindComponent(u"Menu"));
            TFont* font = header ? menu->HeaderFont() : menu->ItemFont();
            if (inCode)
                font->SetSize(10);
            EXPECT_EQ(font->Size(), 10);
            TscGalleryMenuItem* item = AddInkRow(form.get(), menu, header);
            EXPECT_NEAR(DroppedCaptionInk(button, menu, item), PlainTextInkHeight(u"HHH", font->Name(), 10),
                        DesignInkTolerance);
        }
}

// The menu's fonts show at the scale of the screen the menu opens on, whoever opens it: a button
// read from the form, a button made in code, or the program. 10 points show as 10 points.
TEST(GalleryMenuTest, TenPointsShowAsTenPointsWhoeverOpensTheMenu)
{
    RegisterClasses({TGalleryFontsForm::StaticClass(), TscButton::StaticClass(), TscGalleryMenu::StaticClass()});
    enum TOpener { ReadButton, CodeButton, Program };
    const std::pair<TOpener, const char*> openers[] = {
        {ReadButton, "a button read from the form"}, {CodeButton, "a button made in code"}, {Program, "the program"}};
    for (const bool header : {true, false})
        for (const auto& [opener, name] : openers) {
            SCOPED_TRACE(testing::Message() << (header ? "header font, " : "item font, ") << name);
            SetFormTexts({{u"TGalleryFontsForm", GalleryFontsFormText("")}});
            std::unique_ptr<TGalleryFontsForm> form(CreateForm<TGalleryFontsForm>(nullptr));
            form->SetBounds(60, 60, 400, 300);
            auto* menu = static_cast<TscGalleryMenu*>(form->FindComponent(u"Menu"));
            TFont* font = header ? menu->HeaderFont() : menu->ItemFont();
            font->SetSize(10);
            TscGalleryMenuItem* item = AddInkRow(form.get(), menu, header);
            auto* button = static_cast<TscButton*>(form->FindComponent(u"Button"));
            if (opener == CodeButton) {
                button = new TscButton(form.get());
                button->SetParent(form.get());
                button->SetBounds(100, 10, 80, 30);
            }
            button->SetGalleryMenu(menu);
            ASSERT_TRUE(ShowActive(form.get()));
            if (opener == Program)
                menu->Popup(200, 200);
            else
                MouseButton(button, WM_LBUTTONDOWN, Point(10, 10));
            ASSERT_NE(menu->PopupWindow(), nullptr);
            auto shot = Painted(menu->PopupWindow());
            const TRect row = item->ItemRect;
            menu->Hide();
            if (opener != Program)
                MouseButton(button, WM_LBUTTONUP, Point(10, 10));
            const int ink = InkHeight(shot.get(), Rect(row.Left, row.Top, row.Right, row.Bottom - (header ? 3 : 0)));
            EXPECT_NEAR(ink, PlainTextInkHeight(u"HHH", font->Name(), 10), DesignInkTolerance);
        }
}
