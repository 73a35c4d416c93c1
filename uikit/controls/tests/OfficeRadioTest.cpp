#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CaptureLosses.h"
#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "KitUnits.h"
#include "PlatformFacts.h"
#include "RurAnchors.h"
#include "RurOfficeButtons.h"
#include "StdCtrls.h"
#include "Streaming.h"

namespace {

// A shown form with three Office radio buttons, the first two in group 0 and the third in group 1.
class OfficeRadioTest : public ::testing::Test {
protected:
    OfficeRadioTest()
    {
        FForm.SetBounds(40, 40, 360, 260);
        FForm.SetColor(clWhite);
        for (int i = 0; i < 3; ++i) {
            auto* button = new TRurOfficeRadioButton(&FForm);
            button->SetParent(&FForm);
            button->SetBounds(10, 10 + i * 30, 150, 20);
            button->SetCaption(u"Choice " + IntToStr(i));
            button->SetGroupIndex(i == 2 ? 1 : 0);
            button->SetOnClick([this, i](TObject*) { FClicks.push_back(i); });
            FButtons.push_back(button);
        }
        ShowActive(&FForm);
    }
    void Click(TRurOfficeRadioButton* button, TPoint down, TPoint up)
    {
        PostMouse(button, WM_LBUTTONDOWN, down.X, down.Y, MK_LBUTTON);
        PostMouse(button, WM_MOUSEMOVE, up.X, up.Y, MK_LBUTTON);
        PostMouse(button, WM_LBUTTONUP, up.X, up.Y);
    }
    TColor At(TWinControl* control, int x, int y)
    {
        TOffscreenImage image(control);
        return TColor(image.Pixel(x, y));
    }
    // A button of its own below the others, for a handler to free: held here, not in the handler
    // the button frees with itself.
    struct TLeavingButton {
        TRurOfficeRadioButton* Button = nullptr;
        bool Freed = false;
        void Free()
        {
            delete Button;
            Freed = true;
        }
    };
    TLeavingButton LeavingButton(const String& ACaption)
    {
        auto* button = new TRurOfficeRadioButton(&FForm);
        button->SetParent(&FForm);
        button->SetBounds(10, 120, 200, 20);
        button->SetCaption(ACaption);
        return {button};
    }

    TForm FForm{nullptr};
    std::vector<TRurOfficeRadioButton*> FButtons;
    std::vector<int> FClicks;
};

} // namespace

TEST_F(OfficeRadioTest, CheckingUnchecksTheSameGroupOnly)
{
    FButtons[0]->SetChecked(true);
    FButtons[2]->SetChecked(true);
    FButtons[1]->SetChecked(true);
    EXPECT_FALSE(FButtons[0]->Checked());
    EXPECT_TRUE(FButtons[1]->Checked());
    EXPECT_TRUE(FButtons[2]->Checked());
    EXPECT_TRUE(FClicks.empty()); // checks from code outside a radio group raise no click
}

TEST_F(OfficeRadioTest, OnlyAReleaseOnTheButtonClicks)
{
    Click(FButtons[0], TPoint(30, 10), TPoint(30, 10));
    EXPECT_TRUE(FButtons[0]->Checked());
    EXPECT_EQ(FClicks, std::vector<int>{0});
    EXPECT_TRUE(FButtons[0]->Focused());

    // Pressed, then released away from the button: neither checked nor clicked.
    Click(FButtons[1], TPoint(30, 10), TPoint(30, 60));
    EXPECT_FALSE(FButtons[1]->Checked());
    EXPECT_EQ(FClicks, std::vector<int>{0});

    // The right and bottom edges count as inside; a checked button clicks again.
    Click(FButtons[1], TPoint(30, 10), TPoint(150, 20));
    EXPECT_TRUE(FButtons[1]->Checked());
    EXPECT_FALSE(FButtons[0]->Checked());
    Click(FButtons[1], TPoint(30, 10), TPoint(30, 10));
    EXPECT_EQ(FClicks, (std::vector<int>{0, 1, 1}));
}

// A press whose capture goes before the release ends there, whichever way the capture went: the
// button keeps no capture, its glyph shows up again under the pointer, and a release later over it
// neither checks it nor clicks.
TEST_F(OfficeRadioTest, APressEndsWhenItsCaptureGoes)
{
    TPointerBack pointerBack;
    TRurOfficeRadioButton* button = FButtons[0];
    for (const TCaptureLoss& loss : CaptureLosses()) {
        SCOPED_TRACE(loss.Way);
        PressAndLoseCapture(loss, *button, [&] { PostMouse(button, WM_LBUTTONDOWN, 30, 10, MK_LBUTTON); });
        EXPECT_NE(GetCapture(), button->Handle());
        PostMouse(button, WM_MOUSEMOVE, 40, 10);
        EXPECT_FALSE(button->Down());
        PostMouse(button, WM_LBUTTONUP, 40, 10);
        EXPECT_FALSE(button->Checked());
        EXPECT_TRUE(FClicks.empty());
        button->SetChecked(false);
        FClicks.clear();
    }
}

// A press takes the focus on its button-down message, and the control it leaves may bring up a box
// then (it checks its entry): the press does not begin, so the button holds no capture, shows no
// press, and a release over it neither checks it nor clicks.
TEST_F(OfficeRadioTest, APressWhoseFocusBringsUpABoxDoesNotBegin)
{
    TPointerBack pointerBack;
    auto* edit = new TEdit(&FForm);
    edit->SetParent(&FForm);
    edit->SetBounds(200, 10, 100, 24);
    edit->SetOnExit([edit](TObject*) { ShowMessageBoxOver(*edit); });
    edit->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == edit; }, 2000));
    TRurOfficeRadioButton* button = FButtons[0];
    PostMouse(button, WM_LBUTTONDOWN, 30, 10, MK_LBUTTON);
    PumpFor(100);
    EXPECT_NE(GetCapture(), button->Handle());
    EXPECT_FALSE(button->Down());
    PostMouse(button, WM_LBUTTONUP, 30, 10);
    EXPECT_FALSE(button->Checked());
    EXPECT_TRUE(FClicks.empty());
    edit->SetOnExit(TNotifyEvent());
}

TEST_F(OfficeRadioTest, SpaceChecksAndReturnMovesOn)
{
    FButtons[1]->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return FButtons[1]->Focused(); }, 2000));
    PressKey(VK_SPACE);
    EXPECT_TRUE(FButtons[1]->Checked());
    EXPECT_EQ(FClicks, std::vector<int>{1});

    FButtons[1]->SetReturnIsTab(true);
    PressKey(VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return FButtons[2]->Focused(); }, 2000));
}

TEST_F(OfficeRadioTest, GlyphFromTheBitmapsAndFocusOutline)
{
    TRurOfficeRadioButton* button = FButtons[0];
    const TRect glyph = [&] {
        At(button, 0, 0);
        return button->GlyphRect();
    }();
    EXPECT_EQ(glyph, Rect(0, 4, 12, 16)); // 20 high, centred: 10 - 6
    const TPoint centre{glyph.Left + 6, glyph.Top + 6};
    EXPECT_EQ(At(button, centre.X, centre.Y), TColor(RGB(255, 255, 255)));
    button->SetChecked(true);
    EXPECT_EQ(At(button, centre.X, centre.Y), TColor(RGB(32, 32, 32)));

    // Plain right-to-left text ends its focus outline one pixel after the measured caption.
    button->SetBiDiMode(bdRightToLeft);
    button->SetCaption(u"گزینه");
    button->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return button->Focused(); }, 2000));
    At(button, 0, 0);
    EXPECT_EQ(button->GlyphRect().Right, 150 - 1);
    const int indent = 18;
    EXPECT_EQ(button->FocusRect().Right, button->MeasuredWidth() - indent + 1);
}

TEST_F(OfficeRadioTest, LinksFollowOnlyOnAFocusedButton)
{
    std::vector<String> opened, clicked, entered;
    auto previous = SetLinkOpener([&](const String& anchor) { opened.push_back(anchor); });
    TRurOfficeRadioButton* button = FButtons[2];
    button->SetCaption(u"<a href=\"local\">local link</a>");
    button->SetOnAnchorClick([&](TObject*, String anchor) { clicked.push_back(anchor); });
    button->SetOnAnchorEnter([&](TObject*, String anchor) { entered.push_back(anchor); });
    const TPoint link{30, 10};
    PostMouse(button, WM_MOUSEMOVE, link.X, link.Y);
    EXPECT_TRUE(entered.empty());
    EXPECT_EQ(button->Cursor(), crDefault);

    // The button takes the focus on the press and follows the link under it in the same click.
    Click(button, link, link);
    SetLinkOpener(previous);
    EXPECT_EQ(clicked, std::vector<String>{u"local"});
    EXPECT_FALSE(button->Checked());
    PostMouse(button, WM_MOUSEMOVE, link.X + 1, link.Y);
    EXPECT_EQ(button->Cursor(), crHandPoint);
}

// The kit opens web and mail links itself, never a file or a program a caption names; the
// program's anchor event hears of every other link.
TEST_F(OfficeRadioTest, OnlyWebAndMailLinksOpen)
{
    std::vector<String> clicked;
    TRurOfficeRadioButton* button = FButtons[2];
    button->SetOnAnchorClick([&](TObject*, String anchor) { clicked.push_back(anchor); });
    const auto followLink = [&](const String& ATarget) {
        button->SetCaption(u"<a href=\"" + ATarget + u"\">a link</a>");
        Click(button, {30, 10}, {30, 10});
    };
    EXPECT_EQ(WrongLinkOpenings(followLink, clicked), "");
    EXPECT_FALSE(button->Checked());
}

// A link answers where the button draws it, to a real click: right to left, and on a form made at
// 96 pixels per inch shown on a screen of 144 DPI or more, where the glyph and its indent grow. A
// click beside the link checks the button. The button is sized for the screen's text, so the
// caption keeps to one line at any resolution.
TEST_F(OfficeRadioTest, LinksAnswerWhereTheyAreDrawn)
{
    const int screenDpi = Screen->PixelsPerInch();
    const struct {
        const char* Name;
        TBiDiMode Mode;
        int Dpi;
    } cases[] = {{"right to left", bdRightToLeft, screenDpi},
                 {"96 PPI on a larger screen", bdLeftToRight, std::max(144, screenDpi)}};
    TRurOfficeRadioButton* button = FButtons[2];
    FForm.SetWidth(MulDiv(360, screenDpi, 96));
    button->SetBounds(10, 70, MulDiv(300, screenDpi, 96), MulDiv(24, screenDpi, 96));
    button->SetURLColor(clRed);
    button->SetCaption(u"<a href=\"x\">terms</a> and some more words");
    std::vector<String> clicked;
    button->SetOnAnchorClick([&](TObject*, String anchor) { clicked.push_back(anchor); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TPlatformFactsInjection facts;
        facts.Dpi = c.Dpi;
        TInjectedPlatformFacts injected(facts);
        button->SetChecked(false);
        button->SetBiDiMode(c.Mode);
        const TRect ink = RedInk(button, button->ClientRect());
        ASSERT_LT(ink.Left, ink.Right);
        const TPoint middle{(ink.Left + ink.Right) / 2, (ink.Top + ink.Bottom) / 2};
        clicked.clear();
        Click(button, middle, middle);
        EXPECT_EQ(clicked, std::vector<String>{u"x"});
        EXPECT_FALSE(button->Checked());
        EXPECT_EQ(WrongLinkAnswers(ink, u"x", [&](int x, int y) { return button->GetAnchorAt(x, y); }), "");
        const TPoint beside{ink.Right + ink.Width(), middle.Y}; // on the words after the link
        EXPECT_EQ(button->GetAnchorAt(beside.X, beside.Y), u"");
        Click(button, beside, beside);
        EXPECT_EQ(clicked, std::vector<String>{u"x"});
        EXPECT_TRUE(button->Checked());
    }
}

// A click, by the pointer or the space bar, may free the button it checks (a page changed by it),
// and so may the focus a press gives the button.
TEST_F(OfficeRadioTest, AClickMayFreeItsButton)
{
    enum TWay { Pointer, SpaceBar, FocusOfThePress };
    for (const TWay way : {Pointer, SpaceBar, FocusOfThePress}) {
        SCOPED_TRACE(way == Pointer ? "pointer" : way == SpaceBar ? "space bar" : "the focus a press takes");
        TGuardHeap guard;
        TLeavingButton leaving = LeavingButton(u"Leave");
        TRurOfficeRadioButton* button = leaving.Button;
        const auto free = [&leaving](TObject*) { leaving.Free(); };
        if (way == FocusOfThePress)
            button->SetOnEnter(free);
        else
            button->SetOnClick(free);
        if (way == SpaceBar) {
            button->SetFocus();
            ASSERT_TRUE(PumpUntil([&] { return button->Focused(); }, 2000));
            PressKey(VK_SPACE);
        } else if (way == FocusOfThePress) {
            PostMouse(button, WM_LBUTTONDOWN, 20, 10, MK_LBUTTON);
        } else {
            Click(button, {20, 10}, {20, 10});
        }
        EXPECT_TRUE(PumpUntil([&] { return leaving.Freed; }, 2000));
    }
}

// The handler that hears the pointer reach or leave a link may free the button (a page changed by it).
TEST_F(OfficeRadioTest, ALinkEventMayFreeItsButton)
{
    for (const bool onLeaving : {false, true}) {
        SCOPED_TRACE(onLeaving ? "leaving" : "reaching");
        TGuardHeap guard;
        TLeavingButton leaving = LeavingButton(u"<a href=\"x\">link</a> and words");
        TRurOfficeRadioButton* button = leaving.Button;
        const auto free = [&leaving](TObject*, String) { leaving.Free(); };
        if (onLeaving)
            button->SetOnAnchorExit(free);
        else
            button->SetOnAnchorEnter(free);
        button->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return button->Focused(); }, 2000));
        PostMouse(button, WM_MOUSEMOVE, 30, 10);
        if (onLeaving)
            PostMouse(button, WM_MOUSEMOVE, 180, 10);
        EXPECT_TRUE(PumpUntil([&] { return leaving.Freed; }, 2000));
    }
}

TEST(OfficeRadioLooks, FontColours)
{
    TRurOfficeRadioButton button(nullptr);
    button.Font()->SetColor(clRed);
    button.SetComponentStyle(tsCustom);
    EXPECT_EQ(button.Font()->Color(), clRed);
    const std::pair<TRujStyle, TColor> looks[] = {{tsWindows10, 0x000000},       {tsOffice2016Gray, 0xFFFFFF},
                                                  {tsOffice2016Black, 0xDADADA}, {tsOffice2019White, 0x3B3B3B},
                                                  {tsOffice2010Blue, clWindowText}};
    for (const auto& [style, color] : looks) {
        button.SetComponentStyle(style);
        EXPECT_EQ(button.Font()->Color(), color) << int(style);
    }
}

// ---- The radio group --------------------------------------------------------------------------

namespace {

class OfficeRadioGroupTest : public ::testing::Test {
protected:
    OfficeRadioGroupTest()
    {
        FForm.SetBounds(40, 40, 360, 260);
        FGroup = new TRurOfficeRadioGroup(&FForm);
        FGroup->SetParent(&FForm);
        FGroup->SetBounds(10, 10, 310, 130);
        FGroup->SetCaption(u"Key size");
        FGroup->SetOnRadioButtonClick([this](TObject*) { ++FRadioClicks; });
        FGroup->SetOnClick([this](TObject*) { ++FGroupClicks; });
        ShowActive(&FForm);
    }
    void SetItems(std::initializer_list<const char16_t*> items)
    {
        FGroup->Items()->Clear();
        for (const char16_t* item : items)
            FGroup->Items()->Add(item);
    }

    TForm FForm{nullptr};
    TRurOfficeRadioGroup* FGroup;
    int FRadioClicks = 0;
    int FGroupClicks = 0;
};

} // namespace

TEST_F(OfficeRadioGroupTest, ButtonsFollowTheItemsInColumns)
{
    SetItems({u"a", u"b", u"c", u"d", u"e"});
    FGroup->SetColumns(2);
    ASSERT_EQ(FGroup->ButtonCount(), 5);
    const int columnWidth = (310 - 10) / 2;
    for (int i = 0; i < 5; ++i) {
        TRurOfficeRadioButton* button = FGroup->GetRadioButton(i);
        EXPECT_EQ(button->Caption(), String(1, char16_t(u'a' + i)));
        EXPECT_EQ(button->Left(), (i / 3) * columnWidth + 8) << i; // three rows: a-c, then d-e
        EXPECT_EQ(button->Width(), columnWidth);
    }
    EXPECT_EQ(FGroup->GetRadioButton(1)->Top() - FGroup->GetRadioButton(0)->Top(),
              FGroup->GetRadioButton(0)->Height());
    EXPECT_EQ(FGroup->GetRadioButton(3)->Top(), FGroup->GetRadioButton(0)->Top());
    const TRurOfficeRadioButton* d = FGroup->GetRadioButton(3);
    EXPECT_EQ(FGroup->XYToItem(d->Left() + 2, d->Top() + 2), 3);
    EXPECT_EQ(FGroup->XYToItem(2, 2), -1);
    EXPECT_THROW(FGroup->GetRadioButton(5), Exception);

    FGroup->SetColumns(0);
    EXPECT_EQ(FGroup->Columns(), 1);
    FGroup->SetColumns(20);
    EXPECT_EQ(FGroup->Columns(), 16);
    SetItems({u"x"});
    EXPECT_EQ(FGroup->ButtonCount(), 1);
}

namespace {

// Counts the moves the windows of this thread are asked to make while it lives.
struct TWindowMoves {
    static inline std::map<HWND, int>* Counts = nullptr;
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && Counts && sent->message == WM_WINDOWPOSCHANGING)
            ++(*Counts)[sent->hwnd];
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    TWindowMoves()
    {
        Counts = &Moves;
        FHook = SetWindowsHookExW(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId());
    }
    ~TWindowMoves()
    {
        UnhookWindowsHookEx(FHook);
        Counts = nullptr;
    }
    std::map<HWND, int> Moves;
    HHOOK FHook = nullptr;
};

} // namespace

// A layout moves each button's window once, in one batch, and the buttons' bounds follow.
TEST_F(OfficeRadioGroupTest, ALayoutMovesEachButtonOnce)
{
    SetItems({u"a", u"b", u"c", u"d"});
    const int before = FGroup->GetRadioButton(2)->Left();
    TWindowMoves moves;
    FGroup->SetColumns(2);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(moves.Moves[FGroup->GetRadioButton(i)->Handle()], 1) << i;
    TRurOfficeRadioButton* c = FGroup->GetRadioButton(2);
    EXPECT_NE(c->Left(), before);
    RECT r;
    GetWindowRect(c->Handle(), &r);
    MapWindowPoints(HWND_DESKTOP, FGroup->Handle(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(c->BoundsRect(), Rect(r.left, r.top, r.right, r.bottom));
}

TEST_F(OfficeRadioGroupTest, ItemIndexIsClampedAndFollowsDeletion)
{
    SetItems({u"1024", u"2048", u"4096"});
    FGroup->SetItemIndex(10);
    EXPECT_EQ(FGroup->ItemIndex(), 2);
    EXPECT_TRUE(FGroup->GetRadioButton(2)->Checked());
    FGroup->Items()->Delete(2);
    EXPECT_EQ(FGroup->ItemIndex(), 1);
    EXPECT_TRUE(FGroup->GetRadioButton(1)->Checked());
    FGroup->SetItemIndex(-5);
    EXPECT_EQ(FGroup->ItemIndex(), -1);
    EXPECT_FALSE(FGroup->GetRadioButton(1)->Checked());
    EXPECT_EQ(FRadioClicks + FGroupClicks, 0); // the setter raises no click
}

TEST_F(OfficeRadioGroupTest, AClickSelectsAndRaisesTheGroupsEvents)
{
    SetItems({u"1024", u"2048", u"4096"});
    FGroup->SetItemIndex(0);
    TRurOfficeRadioButton* button = FGroup->GetRadioButton(2);
    PostMouse(button, WM_LBUTTONDOWN, 30, 8, MK_LBUTTON);
    PostMouse(button, WM_LBUTTONUP, 30, 8);
    EXPECT_EQ(FGroup->ItemIndex(), 2);
    EXPECT_FALSE(FGroup->GetRadioButton(0)->Checked());
    EXPECT_EQ(FRadioClicks, 1);
    EXPECT_EQ(FGroupClicks, 1);
}

// A button the user clicked is checked by the program later as any other: it clicks its group,
// which then selects it.
TEST_F(OfficeRadioGroupTest, AButtonClickedBeforeIsCheckedByTheProgramAsAnyOther)
{
    SetItems({u"1024", u"2048", u"4096"});
    for (const int clicked : {1, 0}) {
        TRurOfficeRadioButton* button = FGroup->GetRadioButton(clicked);
        PostMouse(button, WM_LBUTTONDOWN, 30, 8, MK_LBUTTON);
        PostMouse(button, WM_LBUTTONUP, 30, 8);
        ASSERT_EQ(FGroup->ItemIndex(), clicked);
    }
    const int clicks = FGroupClicks;
    FGroup->GetRadioButton(1)->SetChecked(true);
    EXPECT_FALSE(FGroup->GetRadioButton(0)->Checked());
    EXPECT_EQ(FGroup->ItemIndex(), 1);
    EXPECT_EQ(FGroupClicks, clicks + 1);
}

TEST_F(OfficeRadioGroupTest, EnablingFollowsTheGroupAndOnIsEnabled)
{
    SetItems({u"a", u"b", u"c"});
    FGroup->SetOnIsEnabled([](TObject*, int index, bool& enabled) {
        if (index == 1)
            enabled = false;
    });
    FGroup->SetEnabled(false);
    FGroup->SetEnabled(true);
    EXPECT_TRUE(FGroup->GetRadioButton(0)->Enabled());
    EXPECT_FALSE(FGroup->GetRadioButton(1)->Enabled());
    EXPECT_TRUE(FGroup->GetRadioButton(2)->Enabled());
}

// A handler asked whether an item is enabled may change the items: the buttons it frees are not
// touched again, and every button ends in the layout of the new items.
TEST_F(OfficeRadioGroupTest, AnIsEnabledHandlerMayChangeTheItems)
{
    const struct {
        const char* Name;
        std::function<void(TStrings&)> Change;
    } changes[] = {
        {"the last item deleted", [](TStrings& items) { items.Delete(2); }},
        {"an item added", [](TStrings& items) { items.Add(u"d"); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.Name);
        SetItems({u"a", u"b", u"c"});
        bool changed = false;
        FGroup->SetOnIsEnabled([&](TObject*, int, bool&) {
            if (!std::exchange(changed, true))
                change.Change(*FGroup->Items());
        });
        {
            TGuardHeap guard;
            FGroup->SetEnabled(false);
        }
        ASSERT_EQ(FGroup->ButtonCount(), FGroup->Items()->Count());
        const TRect first = FGroup->GetRadioButton(0)->BoundsRect();
        for (int i = 1; i < FGroup->ButtonCount(); ++i) {
            const TRect place = FGroup->GetRadioButton(i)->BoundsRect();
            EXPECT_EQ(place.Height(), first.Height()) << i;
            EXPECT_EQ(place.Top, first.Top + i * first.Height()) << i;
        }
        FGroup->SetOnIsEnabled(nullptr);
        FGroup->SetEnabled(true);
    }
}

// Checking a button by the keyboard clicks its group, and a key or a move on a button raises the
// button's own key and mouse events and then the group's: their handlers may free the group with its
// buttons.
TEST_F(OfficeRadioGroupTest, AGroupFreedByAHandlerOfItsButtonsIsNotTouched)
{
    using TFree = std::function<void()>;
    const auto onClick = [](TRurOfficeRadioGroup& g, const TFree& free) {
        g.SetOnClick([&free](TObject*) { free(); });
    };
    const struct {
        const char* Name;
        std::function<void(TRurOfficeRadioGroup&, const TFree&)> Hook;
        std::function<void()> Check;
    } ways[] = {
        {"Tab into an auto-checking button", onClick, [] { PressKey(VK_TAB); }},
        {"its accelerator", onClick, [] { PostMessageW(GetFocus(), WM_SYSCHAR, 'b', 0); }},
        {"a key typed on a button",
         [](TRurOfficeRadioGroup& g, const TFree& free) {
             g.GetRadioButton(0)->SetOnKeyPress([&free](TObject*, Char&) { free(); });
         },
         [] { PressKey('X'); }},
        {"a key pressed on a button",
         [](TRurOfficeRadioGroup& g, const TFree& free) {
             g.GetRadioButton(0)->SetOnKeyDown([&free](TObject*, Word&, TShiftState) { free(); });
         },
         [] { PressKey('X'); }},
        {"the pointer moving on a button",
         [](TRurOfficeRadioGroup& g, const TFree& free) {
             g.GetRadioButton(0)->SetOnMouseMove([&free](TObject*, TShiftState, int, int) { free(); });
         },
         [] { PostMessageW(GetFocus(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5)); }},
        {"Backspace typed, to the group",
         [](TRurOfficeRadioGroup& g, const TFree& free) { g.SetOnKeyPress([&free](TObject*, Char&) { free(); }); },
         [] { PressKey(VK_BACK); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Name);
        TGuardHeap guard;
        auto* group = new TRurOfficeRadioGroup(&FForm);
        group->SetParent(&FForm);
        group->SetBounds(10, 150, 310, 90);
        for (const char16_t* item : {u"&alpha", u"&beta"})
            group->Items()->Add(item);
        group->GetRadioButton(1)->SetAutoCheck(true);
        bool freed = false;
        // Held here, not in the handler the group frees with itself.
        const TFree free = [&] {
            delete group;
            freed = true;
        };
        way.Hook(*group, free);
        TRurOfficeRadioButton* first = group->GetRadioButton(0);
        first->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return first->Focused(); }, 2000));
        way.Check();
        EXPECT_TRUE(PumpUntil([&] { return freed; }, 2000));
    }
}

namespace {

class TRadioGroupForm : public TForm {
    TAVIN_CLASS(TRadioGroupForm, TForm)
public:
    using TForm::TForm;
};

} // namespace

TEST(OfficeRadioGroupResource, ButtonsComeFromTheStreamedItems)
{
    SetFormTexts({{u"TRadioGroupForm", R"(object RadioGroupForm: TRadioGroupForm
  ClientWidth = 300
  ClientHeight = 200
  object Group: TRurOfficeRadioGroup
    Left = 8
    Top = 8
    Width = 280
    Height = 100
    Caption = 'Key size'
    BorderStyle = bsDouble
    Columns = 2
    ItemIndex = 1
    Items.Strings = ('1024' '2048' '4096')
    Version = '1.8.1.2'
  end
end
)"}});
    std::unique_ptr<TRadioGroupForm> form(CreateForm<TRadioGroupForm>(nullptr));
    auto* group = dynamic_cast<TRurOfficeRadioGroup*>(form->FindComponent(u"Group"));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->Caption(), u"Key size");
    EXPECT_EQ(group->BorderStyle(), RurGroupBox::bsDouble);
    EXPECT_EQ(group->Columns(), 2);
    ASSERT_EQ(group->ButtonCount(), 3);
    EXPECT_EQ(group->GetRadioButton(2)->Caption(), u"4096");
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_TRUE(group->GetRadioButton(1)->Checked());
    EXPECT_EQ(group->Version(), u"1.8.1.2");
}

// An index streamed in past the items is brought into range once the group is loaded: the last
// item for one beyond it, none for one below -1.
TEST(OfficeRadioGroupResource, AStreamedIndexPastTheItemsComesIntoRange)
{
    const struct {
        const char* Streamed;
        int Expected;
    } cases[] = {{"5", 1}, {"-3", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Streamed);
        SetFormTexts({{u"TRadioGroupForm", std::string("object RadioGroupForm: TRadioGroupForm\n"
                                                       "  object Group: TRurOfficeRadioGroup\n"
                                                       "    ItemIndex = ") +
                                               c.Streamed +
                                               "\n"
                                               "    Items.Strings = ('One' 'Two')\n"
                                               "  end\n"
                                               "end\n"}});
        std::unique_ptr<TRadioGroupForm> form(CreateForm<TRadioGroupForm>(nullptr));
        auto* group = dynamic_cast<TRurOfficeRadioGroup*>(form->FindComponent(u"Group"));
        ASSERT_TRUE(group);
        EXPECT_EQ(group->ItemIndex(), c.Expected);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(group->GetRadioButton(i)->Checked(), i == c.Expected) << i;
    }
}

// A form resource puts a button's caption on the right of its glyph and the button writes that
// back; a centred caption is no value the button takes.
TEST(OfficeRadioResource, TheCaptionSideIsLeftOrRight)
{
    const auto formText = [](const std::string& alignment) {
        const std::string text = "object Holder: TRadioGroupForm\n"
                                 "  object Choice: TRurOfficeRadioButton\n"
                                 "    Alignment = " +
                                 alignment +
                                 "\n"
                                 "  end\n"
                                 "end\n";
        return TBytes(text.begin(), text.end());
    };
    const auto alignmentOf = [](TRadioGroupForm& holder) {
        auto* button = dynamic_cast<TRurOfficeRadioButton*>(holder.FindComponent(u"Choice"));
        return button ? button->Alignment() : TLeftRight::taLeftJustify;
    };
    TRadioGroupForm holder(nullptr);
    ReadComponentResource(formText("taRightJustify"), &holder);
    EXPECT_EQ(alignmentOf(holder), TLeftRight::taRightJustify);

    TMemoryStream stream;
    WriteComponentToStream(stream, &holder);
    stream.SetPosition(0);
    TRadioGroupForm read(nullptr);
    ReadComponentFromStream(stream, &read);
    EXPECT_EQ(alignmentOf(read), TLeftRight::taRightJustify);

    TRadioGroupForm centred(nullptr);
    EXPECT_ANY_THROW(ReadComponentResource(formText("taCenter"), &centred));
}

// A double click whose OnDblClick brings up a box, the button let go in it, ends the press there:
// the button takes no capture again and shows no press, and the next click on another button
// clicks it. Beside it, the same double click with a handler that shows nothing.
TEST_F(OfficeRadioTest, ABoxFromTheDoubleClickEndsThePress)
{
    TPointerBack pointerBack;
    TMessageBoxAnswerer answerer;
    TReleaseInBox release;
    TRurOfficeRadioButton* button = FButtons[0];
    for (const bool box : {false, true}) {
        SCOPED_TRACE(box ? "a box" : "nothing shown");
        button->SetChecked(false);
        FClicks.clear();
        button->SetOnDblClick([&](TObject*) {
            if (box)
                MessageBoxW(FForm.Handle(), L"Twice", L"Box", MB_OK);
        });
        RealClickAt(button);
        RealLeftButton(true);
        RealReleaseIfHeld();
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_FALSE(button->Down());
        RealClickAt(FButtons[2]);
        EXPECT_EQ(FClicks, box ? (std::vector<int>{0, 2}) : (std::vector<int>{0, 0, 2}));
    }
}
