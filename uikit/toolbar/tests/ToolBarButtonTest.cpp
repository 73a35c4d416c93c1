// Toolbar buttons on a real toolbar: every look painted, and driven with real mouse messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>

#include "ActnList.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "GuiTestSupport.h"
#include "MenuWaits.h"
#include "PlatformFacts.h"
#include "Menus.h"
#include "RurGlowButton.h"
#include "RurMenuStylers.h"
#include "RurToolBarStylers.h"
#include "RurToolBar_Button.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_ToolBar.h"
#include "SysUtils.h"
#include "ToolBarTestSupport.h"

namespace {

constexpr TColor DefaultHot = 0xD2BDB6, DefaultDown = 0xB59285, DefaultChecked = 0xD8D5D4, DefaultBorder = 0x6A240A;

// A 16 x 16 glyph: white with a red square from 4 to 11.
std::unique_ptr<TBitmap> RedGlyph()
{
    auto glyph = Bitmap32(16, 16);
    glyph->Canvas()->Brush()->SetColor(clRed);
    glyph->Canvas()->FillRect(Rect(4, 4, 12, 12));
    return glyph;
}

// One shown form with a white toolbar 300 x 40 at (10, 10), shared by the tests of the suite.
class ToolBarButtonTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Form = new TForm(nullptr);
        Form->SetBounds(50, 50, 420, 200);
        ToolBar = new TRurToolBar(Form);
        ToolBar->SetParent(Form);
        UsePlainFace(ToolBar);
        ToolBar->SetBounds(10, 10, 300, 40);
        ASSERT_TRUE(ShowActive(Form));
    }
    static void TearDownTestSuite()
    {
        delete Form;
        Form = nullptr;
    }
    void TearDown() override
    {
        for (int i = ToolBar->ToolBarControlCount() - 1; i >= 0; --i)
            delete ToolBar->ToolBarControls(i);
        MoveAway();
        // An image list given to the toolbar sizes it to the images: the next test finds it as made.
        ToolBar->SetBounds(10, 10, 300, 40);
    }

    // A button with the red glyph at x on the toolbar.
    TRurToolBarButton* AddButton(int x)
    {
        auto* button = new TRurToolBarButton(Form);
        button->SetLeft(x);
        button->SetTop(2);
        auto glyph = RedGlyph();
        button->SetGlyph(glyph.get());
        button->SetRurToolBar(ToolBar);
        button->SetOnClick([this](TObject*) { ++Clicks; });
        return button;
    }
    TPoint Centre(TControl* c) const { return TPoint{c->Left() + c->Width() / 2, c->Top() + c->Height() / 2}; }
    void Move(TPoint p, WPARAM keys = 0) { MouseAt(ToolBar, WM_MOUSEMOVE, p, keys); }
    void Press(TPoint p) { MouseAt(ToolBar, WM_LBUTTONDOWN, p, MK_LBUTTON); }
    void Release(TPoint p) { MouseAt(ToolBar, WM_LBUTTONUP, p); }
    void ClickOn(TControl* c)
    {
        Move(Centre(c));
        Press(Centre(c));
        Release(Centre(c));
    }
    // The pointer off the toolbar, and every button's hot state gone.
    void MoveAway()
    {
        Move(TPoint{ToolBar->Width() - 5, ToolBar->Height() - 3});
        const TPoint outside = Form->ClientToScreen(TPoint{20, 150});
        SetCursorPos(outside.X, outside.Y);
        PumpUntil([&] {
            for (int i = 0; i < ToolBar->ToolBarControlCount(); ++i)
                if (auto* b = dynamic_cast<TRurCustomToolBarButton*>(ToolBar->ToolBarControls(i)); b && b->Hot())
                    return false;
            return true;
        });
    }
    TColor FaceAt(TControl* c, int dx, int dy)
    {
        auto image = Snapshot(ToolBar);
        return PixelOf(image.get(), c->Left() + dx, c->Top() + dy);
    }

    static TForm* Form;
    static TRurToolBar* ToolBar;
    int Clicks = 0;
};

TForm* ToolBarButtonTest::Form = nullptr;
TRurToolBar* ToolBarButtonTest::ToolBar = nullptr;

TEST_F(ToolBarButtonTest, HotDownAndClickByTheMouse)
{
    TRurToolBarButton* button = AddButton(20);
    button->SetShaded(true); // a button made in code builds its shade when Shaded is written
    EXPECT_EQ(button->Width(), 24) << "16 of glyph and 4 on each side";
    EXPECT_EQ(button->Height(), 36) << "the toolbar's height less 4";
    EXPECT_EQ(FaceAt(button, 1, 1), clWhite) << "a transparent button shows no face";

    Move(Centre(button));
    ASSERT_TRUE(PumpUntil([&] { return button->Hot(); }));
    EXPECT_EQ(FaceAt(button, 2, 2), DefaultHot);
    EXPECT_EQ(FaceAt(button, 0, 5), DefaultBorder);
    // The grey shade lies two pixels right and down under the hot glyph.
    const int gx = (24 - 16) / 2, gy = (36 - 16) / 2;
    EXPECT_EQ(FaceAt(button, gx + 13, gy + 13), clGray);
    EXPECT_EQ(FaceAt(button, gx + 8, gy + 8), clRed);
    AddToContactSheet(u"Hot", Snapshot(ToolBar).get());

    Press(Centre(button));
    EXPECT_EQ(button->State(), absDown);
    EXPECT_EQ(FaceAt(button, 2, 2), DefaultDown);
    EXPECT_EQ(FaceAt(button, gx + 13, gy + 13), DefaultDown) << "no shade while pressed";
    AddToContactSheet(u"Down", Snapshot(ToolBar).get());
    Release(Centre(button));
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(button->State(), absUp);

    // Pressed, dragged off and released outside: no click, the up look again.
    Press(Centre(button));
    Move(TPoint{200, 20}, MK_LBUTTON);
    EXPECT_EQ(button->State(), absUp);
    Release(TPoint{200, 20});
    EXPECT_EQ(Clicks, 1);
    MoveAway();
    EXPECT_FALSE(button->Hot());
    EXPECT_EQ(FaceAt(button, 2, 2), clWhite);
}

// The grey shade is the silhouette of the glyph the button shows: made for a button given its glyph
// in code, and made again when the glyph changes.
TEST_F(ToolBarButtonTest, TheShadeFollowsTheGlyph)
{
    TRurToolBarButton* button = AddButton(20);
    const int gx = (24 - 16) / 2, gy = (36 - 16) / 2;
    auto hotFace = [&](int dx, int dy) {
        Move(Centre(button));
        EXPECT_TRUE(PumpUntil([&] { return button->Hot(); }));
        return FaceAt(button, gx + dx, gy + dy);
    };
    EXPECT_EQ(hotFace(13, 13), clGray) << "under the red square, two pixels right and down";

    // A small blue square at (1, 1) to (4, 4): its shade ends at 6, and none of the red one's is left.
    auto small = Bitmap32(16, 16);
    small->Canvas()->Brush()->SetColor(clBlue);
    small->Canvas()->FillRect(Rect(1, 1, 5, 5));
    button->SetGlyph(small.get());
    EXPECT_EQ(hotFace(6, 6), clGray);
    EXPECT_EQ(hotFace(13, 13), DefaultHot);
}

// The shade is of the image the button draws: the toolbar's when ForceImageIndex overrides an
// action's list, and none when the list does not hold the index.
TEST_F(ToolBarButtonTest, TheShadeIsOfTheImageDrawn)
{
    auto squareList = [&](TColor color, const TRect& square) {
        auto* list = new TImageList(Form);
        list->SetWidth(16);
        list->SetHeight(16);
        auto image = Bitmap32(16, 16, clFuchsia);
        image->Canvas()->Brush()->SetColor(color);
        image->Canvas()->FillRect(square);
        list->AddMasked(image.get(), clFuchsia);
        return list;
    };
    TImageList* own = squareList(clLime, Rect(0, 0, 4, 4));
    TImageList* actionImages = squareList(clBlue, Rect(2, 2, 14, 14));
    ToolBar->SetImages(own);
    TActionList actions(nullptr);
    actions.SetImages(actionImages);
    TAction action(nullptr);
    action.SetActionList(&actions);
    action.SetImageIndex(0);
    TRurToolBarButton* button = AddButton(20);
    button->SetAction(&action);
    button->SetForceImageIndex(true);
    button->SetImageIndex(0);
    const int gx = (button->Width() - 16) / 2, gy = (button->Height() - 16) / 2;
    Move(Centre(button));
    ASSERT_TRUE(PumpUntil([&] { return button->Hot(); }));
    EXPECT_EQ(FaceAt(button, gx + 5, gy + 5), clGray) << "the toolbar's lime square, two pixels on";
    EXPECT_EQ(FaceAt(button, gx + 9, gy + 9), DefaultHot) << "nothing of the action's square";

    button->SetAction(nullptr);
    button->SetImageIndex(3);
    auto image = Snapshot(ToolBar);
    EXPECT_EQ(CountOf(image.get(), Rect(button->Left(), button->Top(), button->Left() + button->Width(),
                                        button->Top() + button->Height()), clGray), 0)
        << "no shade under an image that is not there";
    delete own;
    delete actionImages;
}

TEST_F(ToolBarButtonTest, GroupsAndCheckButtons)
{
    TRurToolBarButton* a = AddButton(20);
    TRurToolBarButton* b = AddButton(50);
    TRurToolBarButton* check = AddButton(100);
    a->SetGroupIndex(1);
    b->SetGroupIndex(1);
    check->SetStyle(tasCheck);

    ClickOn(a);
    EXPECT_TRUE(a->Down());
    ClickOn(b);
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down()) << "the group's other button is released";
    ClickOn(b);
    EXPECT_TRUE(b->Down()) << "without AllowAllUp a grouped button stays down";
    EXPECT_FALSE(b->AllowAllUp());
    a->SetAllowAllUp(true);
    EXPECT_TRUE(b->AllowAllUp()) << "AllowAllUp is shared by the group";
    ClickOn(b);
    EXPECT_FALSE(b->Down());

    ClickOn(check);
    EXPECT_TRUE(check->Down());
    EXPECT_EQ(check->State(), absDown);
    MoveAway();
    a->SetDown(true);
    EXPECT_EQ(FaceAt(a, 2, 2), DefaultChecked) << "a grouped button held down shows the checked look";
    EXPECT_EQ(FaceAt(check, 2, 2), DefaultChecked) << "so does a check button that is down";
    AddToContactSheet(u"Checked", Snapshot(ToolBar).get());
    ClickOn(check);
    EXPECT_FALSE(check->Down());

    TRurToolBarButton* plain = AddButton(150);
    plain->SetDown(true);
    EXPECT_FALSE(plain->Down()) << "a push button without a group never stays down";
    EXPECT_EQ(Clicks, 6);
}

TEST_F(ToolBarButtonTest, DropDownParts)
{
    TRurToolBarButton* split = AddButton(20);
    split->SetDropDownButton(true);
    EXPECT_EQ(split->Width(), 24 + 12) << "the drop-down part at the right";
    int dropDowns = 0;
    split->SetOnDropDown([&](TObject*) { ++dropDowns; });

    // A press in the arrow's part drops down; elsewhere it is a press.
    const TPoint arrow{split->Left() + split->Width() - 4, 20};
    Move(arrow);
    Press(arrow);
    Release(arrow);
    EXPECT_EQ(dropDowns, 1);
    EXPECT_EQ(Clicks, 0);
    ClickOn(split);
    EXPECT_EQ(dropDowns, 1);
    EXPECT_EQ(Clicks, 1);

    // Hot, a split button shows a frame around the whole button and one around its main part.
    Move(Centre(split));
    ASSERT_TRUE(PumpUntil([&] { return split->Hot(); }));
    EXPECT_EQ(FaceAt(split, split->Width() - 1, 5), DefaultBorder);
    EXPECT_EQ(FaceAt(split, split->Width() - 13, 5), DefaultBorder) << "the main part's right edge";
    // The chevron is black, centred in the drop-down part.
    EXPECT_EQ(FaceAt(split, split->Width() - 6, 20), clBlack);
    AddToContactSheet(u"Split drop-down (hot)", Snapshot(ToolBar).get());
    MoveAway();

    split->SetDropDownSplit(false);
    Move(Centre(split));
    ASSERT_TRUE(PumpUntil([&] { return split->Hot(); }));
    EXPECT_NE(FaceAt(split, split->Width() - 13, 5), DefaultBorder) << "one frame only";
    AddToContactSheet(u"Drop-down (hot)", Snapshot(ToolBar).get());
    Press(Centre(split));
    Release(Centre(split));
    EXPECT_EQ(dropDowns, 2) << "without the split the whole button drops down";
    EXPECT_EQ(Clicks, 1);
}

// A press whose capture goes before its release (Alt+Tab, a window coming up) ends there: the next
// click on another button is that button's, and the pressed one shows hot again, not pressed, when
// the pointer comes back.
TEST_F(ToolBarButtonTest, APressWhoseCaptureGoesEndsThere)
{
    TRurToolBarButton* pressed = AddButton(20);
    TRurToolBarButton* other = AddButton(60);
    int otherClicks = 0;
    other->SetOnClick([&](TObject*) { ++otherClicks; });
    Move(Centre(pressed));
    ASSERT_TRUE(PumpUntil([&] { return pressed->Hot(); }));
    const TColor hot = FaceAt(pressed, 2, 2);
    Press(Centre(pressed));
    // What the system does on Alt+Tab or a window coming up.
    ReleaseCapture();
    PumpFor(30);
    ClickOn(other);
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(Clicks, 0);
    Move(Centre(pressed));
    ASSERT_TRUE(PumpUntil([&] { return pressed->Hot(); }));
    EXPECT_EQ(FaceAt(pressed, 2, 2), hot);
}

// A box or a pop-up menu that the button's own OnMouseDown brings up takes the press's capture, and
// the release goes to it: the press ends there. Once it is gone and the pointer has moved off, the
// button is up with no pressed face, and the pointer coming back makes it hot.
TEST_F(ToolBarButtonTest, APressWhoseHandlerBringsUpAWindowEndsThere)
{
    TRurToolBarButton* button = AddButton(20);
    TPopupMenu menu(nullptr);
    auto* item = new TMenuItem(nullptr);
    item->SetCaption(u"Item");
    menu.Items()->Add(item);
    const struct {
        const char* Way;
        std::function<void()> BringUp;
    } ways[] = {
        {"a message box",
         [] {
             TMessageBoxAnswerer answerer;
             MessageBoxW(Form->Handle(), L"Up", L"Box", MB_OK);
         }},
        {"a pop-up menu",
         [&menu] {
             const TWhenMenuOpens end = EndNextMenu();
             menu.Popup(Form->Left(), Form->Top());
         }},
    };
    const TPointerBack pointerBack;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Way);
        button->SetOnMouseDown([&way](TObject*, TMouseButton, TShiftState, int, int) { way.BringUp(); });
        Move(Centre(button));
        ASSERT_TRUE(PumpUntil([&] { return button->Hot(); }));
        Press(Centre(button));
        MoveAway();
        EXPECT_EQ(button->State(), absUp);
        EXPECT_EQ(FaceAt(button, 2, 2), clWhite) << "no pressed face";
        Move(Centre(button));
        EXPECT_TRUE(PumpUntil([&] { return button->Hot(); }));
        EXPECT_EQ(FaceAt(button, 2, 2), DefaultHot);
        MoveAway();
    }
    EXPECT_EQ(Clicks, 0);
}

// A double click whose OnDblClick brings up a box, the button let go in it, ends the press there:
// the button is not drawn down, nothing holds the mouse, and the next click on another button
// clicks it once. Beside it, the same double click with a handler that shows nothing.
TEST_F(ToolBarButtonTest, ABoxFromTheDoubleClickEndsThePress)
{
    TRurToolBarButton* button = AddButton(20);
    TRurToolBarButton* other = AddButton(60);
    int otherClicks = 0;
    other->SetOnClick([&](TObject*) { ++otherClicks; });
    const TPointerBack pointerBack;
    TMessageBoxAnswerer answerer;
    TReleaseInBox release;
    for (const bool box : {false, true}) {
        SCOPED_TRACE(box ? "a box" : "nothing shown");
        button->SetOnDblClick([&](TObject*) {
            if (box)
                MessageBoxW(Form->Handle(), L"Twice", L"Box", MB_OK);
        });
        Clicks = otherClicks = 0;
        RealClickAt(button);
        RealLeftButton(true);
        RealReleaseIfHeld();
        EXPECT_EQ(button->State(), absUp);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(CaptureControl(), nullptr);
        EXPECT_EQ(Clicks, box ? 1 : 2);
        RealClickAt(other);
        EXPECT_EQ(otherClicks, 1);
        EXPECT_EQ(Clicks, box ? 1 : 2);
        MoveAway();
    }
}

TEST_F(ToolBarButtonTest, DropDownMenuPopsUpBelowTheButton)
{
    TRurToolBarButton* button = AddButton(20);
    button->SetDropDownButton(true);
    button->SetDropDownSplit(false);
    TPopupMenu menu(nullptr);
    auto* item = new TMenuItem(nullptr);
    item->SetCaption(u"Item");
    menu.Items()->Add(item);
    int popups = 0;
    menu.SetOnPopup([&](TObject*) { ++popups; });
    button->SetDropDownMenu(&menu);
    // Flush with the button's leading edge: a right-to-left menu opens leftwards from its point.
    const TPoint origin = button->ClientToScreen(TPoint{0, 0});
    for (const TBiDiMode bidi : {bdLeftToRight, bdRightToLeft}) {
        SCOPED_TRACE(bidi);
        menu.SetBiDiMode(bidi);
        const RECT shown = ShownMenuRect([&] {
            Move(Centre(button));
            Press(Centre(button));
        });
        Release(Centre(button));
        EXPECT_EQ(bidi == bdRightToLeft ? shown.right : shown.left,
                  bidi == bdRightToLeft ? origin.X + button->Width() : origin.X);
        EXPECT_EQ(shown.top, origin.Y + button->Height());
    }
    EXPECT_EQ(popups, 2);
    EXPECT_EQ(Clicks, 0);
    button->SetDropDownMenu(nullptr);
}

TEST_F(ToolBarButtonTest, DisabledLookAndHint)
{
    TRurToolBarButton* button = AddButton(20);
    button->SetCaption(u"Cut");
    button->SetShowCaption(true);
    button->SetEnabled(false);
    Move(Centre(button));
    PumpFor(50);
    EXPECT_FALSE(button->Hot()) << "a disabled button does not turn hot";
    auto image = Snapshot(ToolBar);
    // The grey glyph replaces the red: ((255 + 0 + 0) / 3) / 2 + 96 = 138.
    const int gy = (36 - 16) / 2;
    EXPECT_EQ(PixelOf(image.get(), button->Left() + 4 + 8, button->Top() + gy + 8), TColor(0x8A8A8A));
    EXPECT_EQ(PixelOf(image.get(), button->Left() + 1, button->Top() + 1), clWhite) << "no face";
    // The caption embossed: highlight (white) under the shadow colour.
    EXPECT_GT(CountOf(image.get(), Rect(button->Left() + 20, 0, button->Left() + button->Width(), 40), ColorToRGB(clBtnShadow)), 5);
    AddToContactSheet(u"Disabled", image.get());

    THintInfo hint;
    hint.HintControl = button;
    hint.HintStr = u"Cut the selection";
    TCMHintShow::Perform(button, hint);
    EXPECT_TRUE(hint.HintStr.empty()) << "a disabled button shows no hint";
    EXPECT_EQ(hint.HintControl, button);
    button->SetEnabled(true);
    hint.HintStr = u"Cut the selection";
    TCMHintShow::Perform(button, hint);
    EXPECT_EQ(hint.HintStr, u"Cut the selection");
}

// The application's hint timer asks the button once its action has disabled it: no hint shows,
// and the button comes out of it whole.
TEST_F(ToolBarButtonTest, AButtonItsActionDisablesWhileItsHintIsPendingShowsNoHint)
{
    TRurToolBarButton* button = AddButton(20);
    TAction action(nullptr);
    action.SetHint(u"Cut the selection");
    button->SetAction(&action);
    button->SetShowHint(true);
    int asked = 0;
    struct TRestore {
        TRurToolBarButton* Button;
        TWndMethod Own;
        int Pause;
        ~TRestore()
        {
            Button->SetWindowProc(Own);
            Button->SetAction(nullptr);
            Application->SetHintPause(Pause);
        }
    } restore{button, button->WindowProc(), Application->HintPause()};
    button->SetWindowProc([&](TMessage& m) {
        asked += m.Msg == CM_HINTSHOW;
        restore.Own(m);
    });
    Application->SetHintPause(300);
    Move(Centre(button));
    ASSERT_EQ(Application->HintControl(), button) << "the hint is pending";
    action.SetEnabled(false);
    EXPECT_TRUE(PumpUntil([&] { return asked > 0; }));
    PumpFor(50);
    HWND hint = FindWindowW(L"Tavin.THintWindow", nullptr);
    EXPECT_FALSE(hint && IsWindowVisible(hint)) << "no hint window for the disabled button";
    EXPECT_FALSE(button->Enabled());
    EXPECT_EQ(button->ClassName(), u"TRurToolBarButton");
    EXPECT_NE(Snapshot(ToolBar), nullptr) << "the button still paints";
}

// A glow button and a toolbar button in one group on one toolbar: latching either releases the
// other, each asking the other only what any grouped button answers.
TEST_F(ToolBarButtonTest, AGlowButtonAndAToolBarButtonShareAGroup)
{
    TRurToolBarButton* button = AddButton(20);
    auto* glow = new TRurGlowButton(Form);
    glow->SetBounds(80, 2, 60, 30);
    glow->SetParent(ToolBar);
    button->SetGroupIndex(3);
    glow->SetGroupIndex(3);
    button->SetAllowAllUp(false);

    ClickOn(button);
    ASSERT_TRUE(button->Down());
    ClickAt(glow);
    EXPECT_TRUE(glow->Down());
    EXPECT_FALSE(button->Down()) << "the glow button releases the toolbar button";
    EXPECT_FALSE(button->AllowAllUp());
    ClickOn(button);
    EXPECT_TRUE(button->Down());
    EXPECT_FALSE(glow->Down()) << "the toolbar button releases the glow button";
    EXPECT_EQ(glow->State(), absUp);

    glow->SetAllowAllUp(true);
    EXPECT_TRUE(button->Down()) << "a group setting of a released glow button releases nothing";
    EXPECT_TRUE(button->AllowAllUp()) << "the toolbar button takes the group's AllowAllUp";
}

TEST_F(ToolBarButtonTest, Sizing)
{
    TRurToolBarButton* button = AddButton(20);
    button->SetCaption(u"Paste");
    EXPECT_EQ(button->Width(), 24) << "the caption counts only when shown";
    button->SetShowCaption(true);
    const int withCaption = button->Width();
    EXPECT_GT(withCaption, 24 + 4 + 10) << "glyph, spacing and caption side by side";
    button->SetGlyphPosition(gpTop);
    EXPECT_EQ(button->Width(), withCaption - 16 - 4) << "above each other: the wider of glyph and caption";

    // An empty button is never narrower than 15 pixels plus its drop-down part.
    auto* empty = new TRurToolBarButton(Form);
    empty->SetLeft(200);
    empty->SetTop(2);
    empty->SetRurToolBar(ToolBar);
    EXPECT_EQ(empty->Width(), 15);
    empty->SetDropDownButton(true);
    EXPECT_EQ(empty->Width(), 15 + 12);

    // On a vertical toolbar the caption turns: the long side becomes the height.
    button->SetGlyphPosition(gpLeft);
    button->SetPosition(daLeft);
    EXPECT_GT(button->Height(), withCaption - 10);
    EXPECT_LT(button->Width(), 40);
    auto image = Snapshot(ToolBar);
    AddToContactSheet(u"Turned caption", image.get());
    button->SetPosition(daTop);
}

// Glyph and caption placed as GlyphPosition says, along the toolbar and turned on a vertical one
// (a turned caption runs downwards with its top to the right), at 96 and 144 DPI and for a Persian
// caption too: the glyph on its side of the caption, neither overlapping the other nor the edges.
TEST_F(ToolBarButtonTest, GlyphAndCaptionKeepTheirSides)
{
    ToolBar->SetBounds(10, 10, 300, 124);
    TRurToolBarButton* button = AddButton(20);
    button->SetShowCaption(true);
    struct TBox {
        int Left = 9999, Top = 9999, Right = -1, Bottom = -1;
        void Add(int x, int y)
        {
            Left = std::min(Left, x), Top = std::min(Top, y), Right = std::max(Right, x + 1), Bottom = std::max(Bottom, y + 1);
        }
    };
    struct TSide {
        TGlyphPosition Position;
        bool Vertical;
        // Where the glyph lies from the caption: -1 before it along x or y, +1 after it.
        int AlongX, AlongY;
    };
    const TSide sides[] = {
        {gpLeft, false, -1, 0},  {gpTop, false, 0, -1},  {gpRight, false, 1, 0},  {gpBottom, false, 0, 1},
        {gpLeft, true, 0, -1},   {gpTop, true, 1, 0},    {gpRight, true, 0, 1},   {gpBottom, true, -1, 0},
    };
    const String captions[] = {u"Paste it", u"\u0686\u0633\u0628\u0627\u0646\u062F\u0646"};
    for (const int dpi : {96, 144}) {
        const TInjectedPlatformFacts facts({.Dpi = dpi});
        const TScopedDPIScale scale(dpi / 96.0f);
        for (const String& caption : captions) {
            button->SetCaption(caption);
            for (const TSide& side : sides) {
                button->SetPosition(side.Vertical ? daLeft : daTop);
                button->SetGlyphPosition(side.Position);
                auto image = Snapshot(ToolBar);
                TBox glyph, ink;
                for (int y = 0; y < button->Height(); ++y)
                    for (int x = 0; x < button->Width(); ++x) {
                        const TColor c = PixelOf(image.get(), button->Left() + x, button->Top() + y);
                        if (c == clRed)
                            glyph.Add(x, y);
                        else if (IsDark(c))
                            ink.Add(x, y);
                    }
                const std::string what = "glyph position " + std::to_string(int(side.Position)) +
                                         (side.Vertical ? " turned" : "") + " at " + std::to_string(dpi) +
                                         " dpi, caption " + std::to_string(caption.size());
                EXPECT_EQ(glyph.Right - glyph.Left, 8) << what;
                EXPECT_EQ(glyph.Bottom - glyph.Top, 8) << what;
                ASSERT_GE(ink.Right, 0) << what;
                EXPECT_TRUE(ink.Left > 0 && ink.Top > 0 && ink.Right < button->Width() && ink.Bottom < button->Height())
                    << what;
                // The red square lies 4 pixels inside the glyph.
                const TBox whole{glyph.Left - 4, glyph.Top - 4, glyph.Right + 4, glyph.Bottom + 4};
                EXPECT_TRUE(side.AlongX >= 0 || whole.Right <= ink.Left) << what;
                EXPECT_TRUE(side.AlongX <= 0 || whole.Left >= ink.Right) << what;
                EXPECT_TRUE(side.AlongY >= 0 || whole.Bottom <= ink.Top) << what;
                EXPECT_TRUE(side.AlongY <= 0 || whole.Top >= ink.Bottom) << what;
            }
        }
    }
    AddToContactSheet(u"Turned caption, glyph below", Snapshot(ToolBar).get());
    button->SetPosition(daTop);
}

TEST_F(ToolBarButtonTest, GlyphsAndImages)
{
    TRurToolBarButton* button = AddButton(20);
    // A disabled glyph is made only when none was given.
    auto blue = Bitmap32(16, 16, clBlue);
    auto* other = new TRurToolBarButton(Form);
    other->SetGlyphDisabled(blue.get());
    auto red = RedGlyph();
    other->SetGlyph(red.get());
    EXPECT_EQ(PixelOf(other->GlyphDisabled(), 8, 8), clBlue);
    EXPECT_EQ(PixelOf(button->GlyphDisabled(), 8, 8), TColor(0x8A8A8A));
    EXPECT_EQ(PixelOf(button->GlyphDisabled(), 0, 0), TColor(0xDF * 0x010101)) << "white: 255 / 2 + 96 = 223";
    delete other;

    // From the toolbar's image list; removing the list resets the index.
    auto* images = new TImageList(Form);
    images->SetWidth(16);
    images->SetHeight(16);
    auto green = Bitmap32(16, 16, clLime);
    images->Add(green.get(), nullptr);
    ToolBar->SetImages(images);
    button->SetImageIndex(0);
    EXPECT_EQ(FaceAt(button, 4 + 8, 10 + 8), clLime);
    delete images;
    EXPECT_EQ(ToolBar->Images(), nullptr);
    EXPECT_EQ(button->ImageIndex(), -1);
}

TEST_F(ToolBarButtonTest, OwnAppearanceWithoutParentStyler)
{
    TRurToolBarButton* button = AddButton(20);
    button->SetParentStyler(false);
    button->SetTransparent(false);
    button->Appearance()->SetColor(clYellow);
    button->Appearance()->SetColorTo(clRed);
    button->Appearance()->SetBorderColor(clBlue);
    auto image = Snapshot(ToolBar);
    const TColor top = PixelOf(image.get(), button->Left() + 5, button->Top() + 1);
    EXPECT_EQ(top & 0xFF, 0xFF) << "the gradient starts yellow at the top";
    EXPECT_GT(top >> 8 & 0xFF, 0xF0);
    EXPECT_EQ(PixelOf(image.get(), button->Left(), button->Top() + 10), clBlue);
    const TColor bottom = PixelOf(image.get(), button->Left() + 5, button->Top() + button->Height() - 3);
    EXPECT_GT(bottom & 0xFF, 0xE0);
    EXPECT_LT(bottom >> 8 & 0xFF, 0x30);
    AddToContactSheet(u"Own appearance", image.get());
}

// A form designed at 96 DPI holding a toolbar with a button that paints in its own font and a menu
// bar whose styler has an Office menu styler, whose root item has a font of its own.
constexpr const char* CaptionsForm = R"(object CaptionsHolder: TForm
  Left = 40
  Top = 40
  Width = 520
  Height = 200
  PixelsPerInch = 96
  Font.Name = 'Tahoma'
  Font.Height = -11
  object MenuStyler: TRurMenuOfficeStyler
    Style = osOffice2019Gray
  end
  object Styler: TRurToolBarOfficeStyler
    Style = bsOffice2019Gray
    RurMenuStyler = MenuStyler
  end
  object MainMenu: TMainMenu
    object WindowItem: TMenuItem
      Caption = 'Window'
      object CascadeItem: TMenuItem
        Caption = 'Cascade'
      end
    end
  end
  object Tools: TRurToolBar
    Left = 8
    Top = 8
    Width = 400
    Height = 30
    object Paste: TRurToolBarButton
      Caption = 'Window'
      ShowCaption = True
      ParentStyler = False
    end
  end
  object Bar: TRurToolBar
    Left = 8
    Top = 80
    Width = 400
    Height = 30
    ToolBarStyler = Styler
    Menu = MainMenu
  end
end
)";

class TCaptionsHolder : public TForm {
    TAVIN_CLASS(TCaptionsHolder, TForm)
public:
    using TForm::TForm;
};

// Width of a button and of its caption's ink.
struct TCaptionSize {
    int Width = 0, Ink = 0;
};

TCaptionSize CaptionSizeOf(TRurToolBar* toolBar, TControl* button)
{
    auto image = Snapshot(toolBar);
    int left = button->Width(), right = -1;
    for (int y = 0; y < button->Height(); ++y)
        for (int x = 0; x < button->Width(); ++x)
            if (IsDark(PixelOf(image.get(), button->Left() + x, button->Top() + y))) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
            }
    EXPECT_GT(left, 0) << "the caption stays inside its button";
    EXPECT_LT(right, button->Width()) << "the caption stays inside its button";
    return {button->Width(), right - left};
}

// Read at 144 DPI, a button that paints in its own font (already at the form's resolution) and a
// menu-bar item in its menu styler's 96-DPI root font take the scale once: each is as wide, and its
// caption as long, as at 96 DPI times 1.5, the caption whole.
TEST(ToolBarButtonScaleTest, CaptionsOfAFormReadAboveNinetySixDpiAreScaledOnce)
{
    // The menus' unit does not run in this program: its styler is registered here.
    RegisterClasses({TMainMenu::StaticClass(), TMenuItem::StaticClass(), TRurMenuOfficeStyler::StaticClass(),
                     TCaptionsHolder::StaticClass()});
    SetFormTexts({{u"TCaptionsHolder", CaptionsForm}});
    std::map<int, std::array<TCaptionSize, 2>> sizes;
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(testing::Message() << dpi << " dpi");
        const TScopedUnitDPI unit(dpi);
        const TInjectedPlatformFacts screen({.Dpi = dpi});
        std::unique_ptr<TForm> form(CreateForm<TCaptionsHolder>(nullptr));
        auto* tools = static_cast<TRurToolBar*>(form->FindComponent(u"Tools"));
        auto* bar = static_cast<TRurToolBar*>(form->FindComponent(u"Bar"));
        ASSERT_TRUE(tools && bar && bar->ToolBarControlCount() == 1);
        sizes[dpi] = {CaptionSizeOf(tools, static_cast<TControl*>(form->FindComponent(u"Paste"))),
                      CaptionSizeOf(bar, bar->ToolBarControls(0))};
        AddToContactSheet(u"Own-font button read at " + IntToStr(dpi) + u" dpi", Snapshot(tools).get());
        AddToContactSheet(u"Menu bar read at " + IntToStr(dpi) + u" dpi", Snapshot(bar).get());
    }
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "button in its own font" : "menu-bar item");
        const TCaptionSize at96 = sizes[96][i], at144 = sizes[144][i];
        EXPECT_NEAR(at144.Width, at96.Width * 1.5, 4);
        EXPECT_NEAR(at144.Ink, at96.Ink * 1.5, 4);
    }
}

} // namespace
