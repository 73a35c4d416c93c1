// The quick-access toolbar: where it may live, its place in the caption band and below the pages,
// the overflow of controls that do not fit and their return, the customize and overflow buttons,
// key tips, the application icon's double click, and its looks.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <utility>

#include "CaptureLosses.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "ImgList.h"
#include "MenuWaits.h"
#include "Menus.h"
#include "RurGDIP.h"
#include "RurQuickAccessToolBar.h"
#include "RurTabGroups.h"
#include "RurRibbonPager.h"
#include "RurToolBar_Button.h"
#include "RurToolBar_ControlSelector.h"
#include "RurToolBar_Platform.h"
#include "RurVistaGlyphButton.h"
#include "SysUtils.h"
#include "Timers.h"
#include "ToolBarTestSupport.h"

namespace {

// A user control of a fixed width.
class TBlock : public TGraphicControl {
public:
    TBlock(TComponent* owner, int width) : TGraphicControl(owner) { SetBounds(0, 0, width, 16); }
};

class QuickAccessToolBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Scale = std::make_unique<TScopedDPIScale>(1.0f);
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(40, 40, 900, 260);
        Pager = new TRurToolBarPager(Form.get());
        Pager->SetParent(Form.get());
        Pager->Update();
        Pager->AddRurPage(u"Home");
        Pager->SetActivePageIndex(0);
        Bar = new TRurQuickAccessToolBar(Form.get());
        Bar->SetHeight(22);
        Bar->SetParent(Pager);
    }
    // Five blocks of 30 pixels, added left to right.
    void AddBlocks()
    {
        for (int i = 0; i < 5; ++i) {
            auto* block = new TBlock(Form.get(), 30);
            block->SetLeft(1000 + i);
            Bar->AddToolBarControl(block);
            Blocks.push_back(block);
        }
    }
    // The pager sized so that the caption band leaves the bar this much room.
    void SetRoom(int room)
    {
        const int extra = Pager->Width() - Pager->GetQATRect().Width();
        Form->SetClientWidth(room + extra);
        ASSERT_EQ(Pager->GetQATRect().Width(), room);
    }
    std::vector<TControl*> Listed() const
    {
        std::vector<TControl*> list;
        for (int i = 0; i < Bar->ControlListCount(); ++i)
            list.push_back(Bar->ControlListItem(i));
        return list;
    }
    std::vector<TControl*> Hidden() const
    {
        std::vector<TControl*> list;
        for (int i = 0; i < Bar->HiddenControlCount(); ++i)
            list.push_back(Bar->HiddenControl(i));
        return list;
    }
    bool OverflowShown() const { return Bar->OverflowButton() && Bar->OverflowButton()->Visible(); }
    static bool TipShown(const TRurGlowButton* b)
    {
        return b->ShortCutHintWindow() && b->ShortCutHintWindow()->Visible();
    }

    std::unique_ptr<TScopedDPIScale> Scale;
    std::unique_ptr<TForm> Form;
    TRurToolBarPager* Pager = nullptr;
    TRurQuickAccessToolBar* Bar = nullptr;
    std::vector<TControl*> Blocks;
};

TEST_F(QuickAccessToolBarTest, LivesOnlyOnAPagerWhichPicksItUp)
{
    EXPECT_EQ(Pager->QuickAccessToolBar(), Bar);
    try {
        Bar->SetParent(Form.get());
        FAIL() << "a form is no place for the bar";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), u"Invalid Parent");
    }
    EXPECT_EQ(Bar->Parent(), Pager);
    Bar->SetParent(nullptr);
    EXPECT_EQ(Pager->QuickAccessToolBar(), nullptr);
    Bar->SetParent(Pager);
    EXPECT_EQ(Pager->QuickAccessToolBar(), Bar);
    // Outside the scenic and flat looks the application icon is there but hidden and empty.
    Bar->UpdateAppIcon();
    ASSERT_NE(Bar->App(), nullptr);
    EXPECT_FALSE(Bar->App()->Visible());
    EXPECT_EQ(Bar->App()->Width(), 0);
}

// The application icon comes and goes with the look the ribbon takes while the program runs: shown
// 16 pixels square in the flat looks, where the bar leaves room for it, hidden and empty elsewhere.
TEST_F(QuickAccessToolBarTest, TheApplicationIconFollowsALookChosenAtRunTime)
{
    AddBlocks();
    Bar->Update();
    const struct {
        TRujStyle Look;
        bool Shown;
    } looks[] = {{tsOffice2019White, true}, {tsOffice2007Luna, false}, {tsOffice2016White, true}};
    for (const auto& look : looks) {
        SCOPED_TRACE(static_cast<int>(look.Look));
        Pager->SetUIStyle(look.Look);
        TAppIconGlowButton* app = Bar->App();
        ASSERT_NE(app, nullptr);
        EXPECT_EQ(app->Visible(), look.Shown);
        EXPECT_EQ(app->Width(), look.Shown ? 16 : 0);
        // No control of the bar lies under a shown icon.
        if (look.Shown) {
            EXPECT_GE(Listed().front()->Left(), app->Left() + app->Width());
        }
    }
}

TEST_F(QuickAccessToolBarTest, AToolBarButtonOnItTakesThePagersStyler)
{
    auto* button = new TRurToolBarButton(Form.get());
    Bar->AddToolBarControl(button);
    ASSERT_NE(Pager->CurrentToolBarStyler(), nullptr);
    EXPECT_EQ(button->OwnerStyler(), Pager->CurrentToolBarStyler());
}

// The customize button's drop-down menu may belong to anyone: freed, it is forgotten, whoever owned
// it.
TEST_F(QuickAccessToolBarTest, TheCustomizeButtonForgetsAFreedMenu)
{
    Bar->SetShowCustomizeOption(true);
    ASSERT_NE(Bar->CustomizeButton(), nullptr);
    TGuardHeap guard;
    auto* owner = new TComponent(nullptr);
    Bar->SetDropDownPopupMenu(new TPopupMenu(owner));
    delete owner;
    EXPECT_EQ(Bar->DropDownPopupMenu(), nullptr) << "owned elsewhere";
    auto* loose = new TPopupMenu(nullptr);
    Bar->SetDropDownPopupMenu(loose);
    delete loose;
    ASSERT_EQ(Bar->DropDownPopupMenu(), nullptr) << "owned by nothing";
    Bar->CustomizeButton()->Click();
}

// A customize handler that frees the bar ends the click there: no menu drops down.
TEST_F(QuickAccessToolBarTest, ACustomizeHandlerThatFreesTheBarEndsTheClick)
{
    delete Bar;
    TGuardHeap guard;
    Bar = new TRurQuickAccessToolBar(Form.get());
    Bar->SetParent(Pager);
    Bar->SetShowCustomizeOption(true);
    auto* menu = new TPopupMenu(Form.get());
    Bar->SetDropDownPopupMenu(menu);
    bool dropped = false;
    menu->SetOnPopup([&](TObject*) { dropped = true; });
    Bar->SetOnCustomizeClick([this](TObject*) {
        // The handler goes with the bar: nothing of it is read after the delete.
        delete std::exchange(Bar, nullptr);
    });
    const auto ending = EndNextMenu();
    Bar->CustomizeButton()->Click();
    EXPECT_FALSE(dropped);
    EXPECT_EQ(Pager->QuickAccessToolBar(), nullptr);
}

// The customize menu hangs under its button, flush with the button's leading edge, whichever way
// the menu reads (a right-to-left one opens leftwards from its point).
TEST_F(QuickAccessToolBarTest, TheCustomizeMenuHangsUnderItsButtonEitherWay)
{
    Bar->SetShowCustomizeOption(true);
    auto* menu = new TPopupMenu(Form.get());
    auto* item = new TMenuItem(menu);
    item->SetCaption(u"Show below the ribbon");
    menu->Items()->Add(item);
    Bar->SetDropDownPopupMenu(menu);
    // Room on the left for the right-to-left menu, which ends at the button: the system would push
    // one wider than that room onto the screen.
    Form->SetLeft(300);
    ASSERT_TRUE(ShowActive(Form.get()));
    TControl* button = Bar->CustomizeButton();
    for (const TBiDiMode bidi : {bdLeftToRight, bdRightToLeft}) {
        SCOPED_TRACE(bidi);
        menu->SetBiDiMode(bidi);
        const TPoint origin = button->ClientToScreen(TPoint{0, 0});
        const RECT shown = ShownMenuRect([&] { Bar->CustomizeButton()->Click(); });
        EXPECT_EQ(bidi == bdRightToLeft ? shown.right : shown.left,
                  bidi == bdRightToLeft ? origin.X + button->Width() : origin.X);
        EXPECT_EQ(shown.top, origin.Y + button->Height());
    }
}

TEST_F(QuickAccessToolBarTest, ControlsThatDoNotFitOverflowAndComeBackOneByOne)
{
    Bar->SetShowCustomizeOption(true);
    AddBlocks();
    // Wanted: five blocks, the indents (13 and 12) and the button with its gap (14 + 2).
    EXPECT_EQ(Bar->GetTotalControlsWidth(), 150 + 13 + 12 + 16);
    SetRoom(400);
    EXPECT_EQ(Bar->Width(), 191) << "as wide as its controls want";
    EXPECT_EQ(Listed(), Blocks);
    for (size_t i = 0; i < Blocks.size(); ++i)
        EXPECT_EQ(Blocks[i]->Left(), 13 + 30 * int(i)) << "controls touch, from the left indent";
    EXPECT_TRUE(Bar->CustomizeButton()->Visible());
    EXPECT_FALSE(OverflowShown());

    // 146 wide: the controls may reach 146 - 16 - 12 = 118, so the fourth and fifth go.
    SetRoom(146);
    EXPECT_EQ(Listed(), std::vector<TControl*>(Blocks.begin(), Blocks.begin() + 3));
    EXPECT_EQ(Hidden(), std::vector<TControl*>(Blocks.begin() + 3, Blocks.end()));
    EXPECT_TRUE(OverflowShown());
    EXPECT_FALSE(Bar->CustomizeButton()->Visible()) << "the customize button moves into the drop-down";
    EXPECT_LT(Blocks[3]->Top() + Blocks[3]->Height(), 0) << "hidden controls are parked out of sight";

    // A block comes back only when all of it fits: the fourth must end (at 133) by width - 28.
    SetRoom(160);
    EXPECT_EQ(Bar->HiddenControlCount(), 2);
    SetRoom(161);
    EXPECT_EQ(Hidden(), std::vector<TControl*>{Blocks[4]});
    EXPECT_EQ(Blocks[3]->Left(), 13 + 90);
    EXPECT_GE(Blocks[3]->Top(), 0);
    EXPECT_TRUE(OverflowShown());
    SetRoom(190);
    EXPECT_EQ(Bar->HiddenControlCount(), 1);

    SetRoom(191);
    EXPECT_EQ(Listed(), Blocks);
    EXPECT_FALSE(OverflowShown());
    EXPECT_TRUE(Bar->CustomizeButton()->Visible()) << "the customize button comes back";
}

// Clearing frees every control of the bar, also one that another control on it owns and so takes
// with it, and the bar lays out what comes next.
TEST_F(QuickAccessToolBarTest, ClearFreesControlsThatTakeOthersWithThem)
{
    auto* outer = new TBlock(Form.get(), 30);
    auto* inner = new TBlock(outer, 30);
    Bar->AddToolBarControl(inner);
    Bar->AddToolBarControl(outer);
    AddBlocks();
    Bar->Clear();
    EXPECT_EQ(Bar->ControlListCount(), 0);
    auto* next = new TBlock(Form.get(), 30);
    next->SetLeft(500);
    Bar->AddToolBarControl(next);
    EXPECT_EQ(Listed(), std::vector<TControl*>{next});
    EXPECT_EQ(next->Left(), 13) << "the bar lays out again";
}

TEST_F(QuickAccessToolBarTest, TheOverflowDropDownListsTheHiddenControls)
{
    Bar->SetShowCustomizeOption(true);
    AddBlocks();
    SetRoom(146);
    ASSERT_TRUE(ShowActive(Form.get()));
    Bar->ShowOverflowWindow(0, 0, false);
    ASSERT_NE(Bar->OverflowWindow(), nullptr);
    EXPECT_TRUE(Bar->OverflowWindow()->Visible());
    TControlSelectorPanel* panel = Bar->OverflowWindowPanel();
    EXPECT_EQ(panel->RurQuickAccessToolBar(), Bar) << "the panel knows the bar that opened it";
    ASSERT_EQ(panel->ListedControlCount(), 3) << "two hidden blocks and the customize button";
    EXPECT_EQ(panel->ListedControls(0), Blocks[3]);
    EXPECT_EQ(panel->ListedControls(1), Blocks[4]);
    EXPECT_EQ(panel->ListedControls(2), Bar->CustomizeButton());
    Bar->HideOverflowWindow();
    EXPECT_FALSE(Bar->OverflowWindow()->Visible());

    // Room again: the blocks come back from the drop-down onto the bar.
    SetRoom(191);
    EXPECT_EQ(Blocks[3]->Parent(), Bar);
    EXPECT_EQ(Blocks[4]->Parent(), Bar);
    EXPECT_EQ(Bar->HiddenControlCount(), 0);
    EXPECT_EQ(Bar->CustomizeButton()->Parent(), Bar);
    EXPECT_TRUE(Bar->CustomizeButton()->Visible());

    // Freed while hidden in the drop-down, a control leaves the lists.
    SetRoom(146);
    Bar->ShowOverflowWindow(0, 0, false);
    delete Blocks[4];
    EXPECT_EQ(Bar->HiddenControlCount(), 1);
    Bar->HideOverflowWindow();
}

// A drop-down panel publishes the quick-access toolbar it lists for, takes no other control for one,
// and forgets a bar freed before it.
TEST(QuickAccessToolBarLifetime, ADropDownPanelWatchesItsQuickAccessToolBar)
{
    const TPropInfo* bar = GetPropInfo(TOptionSelectorPanel::StaticClass(), u"RurQuickAccessToolBar");
    ASSERT_NE(bar, nullptr);
    TGuardHeap guard;
    auto panel = std::make_unique<TOptionSelectorPanel>(nullptr);
    auto* quickAccess = new TRurQuickAccessToolBar(nullptr);
    SetObjectProp(*panel, *bar, quickAccess);
    EXPECT_EQ(panel->RurQuickAccessToolBar(), quickAccess);
    TPanel other(nullptr);
    EXPECT_THROW(panel->SetRurQuickAccessToolBar(&other), EInvalidCast);
    EXPECT_EQ(GetObjectProp(*panel, *bar), quickAccess);
    delete quickAccess;
    EXPECT_EQ(panel->RurQuickAccessToolBar(), nullptr);
}

// A toolbar button clicked where the drop-down lists it does its work and closes the drop-down.
TEST_F(QuickAccessToolBarTest, AToolBarButtonClickedInTheOverflowDropDownClosesIt)
{
    AddBlocks();
    auto* button = new TRurToolBarButton(Form.get());
    button->SetCaption(u"Go");
    button->SetLeft(2000); // after the blocks
    int clicks = 0;
    button->SetOnClick([&](TObject*) { ++clicks; });
    Bar->AddToolBarControl(button);
    SetRoom(146);
    ASSERT_TRUE(ShowActive(Form.get()));
    Bar->ShowOverflowWindow(0, 0, false);
    TControlSelectorPanel* panel = Bar->OverflowWindowPanel();
    ASSERT_GE(panel->ListedControlCount(), 1);
    ASSERT_EQ(panel->ListedControls(panel->ListedControlCount() - 1), button) << "the last control added overflows last";
    ASSERT_TRUE(Bar->OverflowWindow()->Visible());

    const LPARAM centre = MAKELPARAM(button->Width() / 2, button->Height() / 2);
    button->Perform(WM_LBUTTONDOWN, MK_LBUTTON, centre);
    button->Perform(WM_LBUTTONUP, 0, centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Bar->OverflowWindow()->Visible());
}

// A press on the bar's customize button, on a toolbar button of the bar or on one its overflow
// drop-down lists, whose capture goes before its release (released, taken by another window, the
// mode cancelled, a box coming up, also from the button's own press handler, the bar or drop-down
// hidden or disabled) ends there: the button lets go of its pressed look.
TEST_F(QuickAccessToolBarTest, APressWhoseCaptureGoesLetsGoOfItsPressedLook)
{
    Bar->SetShowCustomizeOption(true);
    auto* onBar = new TRurToolBarButton(Form.get());
    onBar->SetCaption(u"On");
    Bar->AddToolBarControl(onBar);
    AddBlocks();
    auto* dropped = new TRurToolBarButton(Form.get());
    dropped->SetCaption(u"Off");
    dropped->SetLeft(2000); // after the blocks
    Bar->AddToolBarControl(dropped);
    const auto centre = [](TControl* c) { return Point(c->Left() + c->Width() / 2, c->Top() + c->Height() / 2); };
    const TPointerBack pointerBack;
    ASSERT_TRUE(ShowActive(Form.get()));
    for (const bool overflowing : {false, true}) {
        SetRoom(overflowing ? 146 : 400);
        TRurVistaButton* customize = Bar->CustomizeButton();
        TRurToolBarButton* button = overflowing ? dropped : onBar;
        const struct {
            const char* Name;
            TControl* Button;
            std::function<bool()> Pressed;
        } buttons[] = {
            {"the customize button", customize, [customize] { return customize->MousePressed(); }},
            {"a toolbar button", button, [button] { return button->State() == absDown; }},
        };
        for (const auto& b : buttons)
            for (const TCaptureLoss& loss : CaptureLosses()) {
                SCOPED_TRACE(std::string(b.Name) + (overflowing ? " in the drop-down, " : " on the bar, ") + loss.Way);
                // The drop-down is made when first shown, and a box coming up closes it: each press finds it open.
                if (overflowing && (!Bar->OverflowWindow() || !Bar->OverflowWindow()->Visible()))
                    Bar->ShowOverflowWindow(0, 0, false);
                auto* host = static_cast<TWinControl*>(b.Button->Parent());
                ASSERT_EQ(host, overflowing ? static_cast<TWinControl*>(Bar->OverflowWindowPanel()) : Bar);
                PressAndLoseCapture(
                    loss, *host,
                    [&] {
                        MouseAt(host, WM_LBUTTONDOWN, centre(b.Button), MK_LBUTTON);
                        ASSERT_TRUE(b.Pressed() || loss.FromPressHandler) << "the press shows";
                    },
                    b.Button);
                EXPECT_FALSE(b.Pressed());
            }
        Bar->HideOverflowWindow();
    }
}

// A grouped toolbar button in the overflow drop-down that goes down releases the down button of its
// group left on the bar.
TEST_F(QuickAccessToolBarTest, AButtonInTheDropDownReleasesItsGroupOnTheBar)
{
    auto* onBar = new TRurToolBarButton(Form.get());
    onBar->SetCaption(u"On");
    onBar->SetGroupIndex(1);
    Bar->AddToolBarControl(onBar);
    AddBlocks();
    auto* dropped = new TRurToolBarButton(Form.get());
    dropped->SetCaption(u"Off");
    dropped->SetGroupIndex(1);
    dropped->SetLeft(2000); // after the blocks
    Bar->AddToolBarControl(dropped);
    ASSERT_TRUE(ShowActive(Form.get()));
    SetRoom(146);
    onBar->SetDown(true);
    Bar->ShowOverflowWindow(0, 0, false);
    ASSERT_EQ(dropped->Parent(), Bar->OverflowWindowPanel());
    ASSERT_EQ(onBar->Parent(), Bar);
    dropped->SetDown(true);
    EXPECT_TRUE(dropped->Down());
    EXPECT_FALSE(onBar->Down());
    EXPECT_EQ(onBar->State(), absUp);
    Bar->HideOverflowWindow();
}

// A handler of the customize menu that raises (a command that calls Abort() when its dialog is
// cancelled, or the menu's OnPopup) leaves the customize button up, as a menu closed plainly does.
TEST_F(QuickAccessToolBarTest, TheCustomizeButtonComesUpWhenItsMenusHandlerRaises)
{
    Bar->SetShowCustomizeOption(true);
    auto* menu = new TPopupMenu(Form.get());
    auto* item = new TMenuItem(menu);
    item->SetCaption(u"More commands...");
    item->SetOnClick([](TObject*) { Abort(); });
    menu->Items()->Add(item);
    Bar->SetDropDownPopupMenu(menu);
    ASSERT_TRUE(ShowActive(Form.get()));
    for (const bool fromOnPopup : {false, true}) {
        SCOPED_TRACE(fromOnPopup ? "OnPopup raises" : "the chosen command raises");
        menu->SetOnPopup(fromOnPopup ? TNotifyEvent([](TObject*) { Abort(); }) : TNotifyEvent());
        const TWhenMenuOpens choose([&] {
            PostMessageW(Form->Handle(), WM_KEYDOWN, VK_DOWN, 1);
            PostMessageW(Form->Handle(), WM_CHAR, u'\r', 1);
        });
        ClickAt(Bar->CustomizeButton());
        EXPECT_FALSE(Bar->CustomizeButton()->Down());
    }
}

TEST_F(QuickAccessToolBarTest, BelowTheRibbonTheBarTakesTheFullWidthAndThePagerGrows)
{
    AddBlocks();
    const int height = Pager->Height();
    const int pageBottom = Pager->GetPageRect().Bottom;
    Pager->SetShowQATBelow(true);
    EXPECT_TRUE(Pager->ShowQATBelow());
    EXPECT_TRUE(Bar->FullSize());
    EXPECT_EQ(Pager->Height(), height + Bar->Height());
    EXPECT_EQ(Bar->Top() + Bar->Height(), Pager->Height());
    EXPECT_EQ(Bar->Left(), 2);
    EXPECT_EQ(Bar->Width(), Pager->Width() - 4);
    EXPECT_EQ(Pager->GetPageRect().Bottom, pageBottom) << "the pages keep their place";
    EXPECT_EQ(Blocks[0]->Left(), 4) << "the full-width bar's indent";
    Pager->SetShowQATBelow(false);
    EXPECT_EQ(Pager->Height(), height);
    EXPECT_FALSE(Bar->FullSize());
}

// A shown bar hides the header of a tab group from the first page; in the caption band it also
// hides those from the second page that would start under it; hidden, it hides none.
TEST_F(QuickAccessToolBarTest, InTheCaptionBandTheBarHidesTabGroupHeadersUnderIt)
{
    AddBlocks();
    for (const char16_t* caption : {u"Insert", u"Design", u"Layout"})
        Pager->AddRurPage(caption);
    const int ranges[][2] = {{0, 0}, {1, 1}, {2, 3}};
    for (const auto& range : ranges) {
        TTabGroupItem* group = Pager->TabGroups()->Add();
        group->SetTabIndexStart(range[0]);
        group->SetTabIndexEnd(range[1]);
    }
    ASSERT_LT(Pager->GetTabRect(1).Left, Bar->Left() + Bar->Width());
    const auto shown = [&](int group) { return Pager->GetTabGroupRect(group).Left >= 0; };
    EXPECT_FALSE(shown(0));
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(shown(2));
    Pager->SetShowQATBelow(true);
    EXPECT_FALSE(shown(0));
    EXPECT_TRUE(shown(1));
    Pager->SetShowQATBelow(false);
    Bar->Hide();
    EXPECT_TRUE(shown(0));
    EXPECT_TRUE(shown(1));
}

TEST_F(QuickAccessToolBarTest, InTheCaptionBandTheBarFollowsTheBandsHeight)
{
    AddBlocks();
    for (const int height : {40, 24}) {
        Pager->Caption()->SetHeight(height);
        const TRect r = Pager->GetQATRect();
        EXPECT_EQ(Bar->Top(), r.Top) << height;
        EXPECT_EQ(Bar->Height(), r.Height()) << height;
    }
}

// In the caption band the bar starts where the tab row's start margin puts its room.
TEST_F(QuickAccessToolBarTest, InTheCaptionBandTheBarFollowsTheTabRowsStartMargin)
{
    AddBlocks();
    for (const int margin : {90, 40}) {
        Pager->TabSettings()->SetStartMargin(margin);
        EXPECT_EQ(Bar->Left(), Pager->GetQATRect().Left) << margin;
    }
}

// In the caption band the bar's room leaves the caption its minimum width before the caption
// buttons (the system's on glass, at any scale), and ends at the first header of a tab group from
// the third page on, though it keeps 60 pixels.
TEST_F(QuickAccessToolBarTest, TheBarsRoomEndsBeforeTheCaptionButtonsAndTheTabGroupHeaders)
{
    const bool savedGlass = RurGDIP::GetGlassEnabled();
    const int minWidth = Pager->Caption()->MinWidth();
    for (const float scale : {1.0f, 2.0f})
        for (const bool glass : {false, true}) {
            TScopedDPIScale scaled(scale);
            Pager->SetAeroVista(glass);
            Pager->UpdateCaptionButtons(true);
            const TRect buttons = Pager->GetCaptionButtonsRect();
            const TRect r = Pager->GetQATRect();
            EXPECT_EQ(r.Right, buttons.Left - 2 - minWidth) << scale << (glass ? " glass" : "");
            EXPECT_GT(buttons.Width(), 0);
        }
    Pager->SetAeroVista(false);
    RurGDIP::SetGlassEnabled(savedGlass);
    Pager->UpdateCaptionButtons(true);

    for (const char16_t* page : {u"Insert", u"Tools", u"Design"})
        Pager->AddRurPage(page);
    TTabGroupItem* tools = Pager->TabGroups()->Add();
    tools->SetTabIndexStart(2);
    tools->SetTabIndexEnd(3);
    Pager->UpdateLayout();
    const TRect header = Pager->GetTabGroupRect(0);
    ASSERT_GT(header.Left, Pager->GetQATRect().Left + 60);
    EXPECT_EQ(Pager->GetQATRect().Right, header.Left) << "the bar stops at the header";
    // Tabs without captions bring the header close: the bar keeps its 60 pixels over it.
    for (int i = 0; i < Pager->RurPageCount(); ++i)
        Pager->RurPages(i)->SetCaption(String());
    Pager->UpdateLayout();
    const TRect close = Pager->GetQATRect();
    ASSERT_LT(Pager->GetTabGroupRect(0).Left, close.Left + 60);
    EXPECT_EQ(close.Right, close.Left + 60);
    // A group from the second page on stands where the bar is: it is dropped, not the bar cut.
    tools->SetTabIndexStart(1);
    EXPECT_EQ(Pager->GetQATRect().Right, Pager->GetCaptionButtonsRect().Left - 2 - minWidth);
}

TEST_F(QuickAccessToolBarTest, KeyTipsClickTheirButtonAndCountPartialMatches)
{
    ASSERT_TRUE(ShowActive(Form.get()));
    int clicks[3] = {};
    const char16_t* tips[3] = {u"1", u"2A", u"2B"};
    std::vector<TRurGlowButton*> buttons;
    for (int i = 0; i < 3; ++i) {
        auto* b = new TRurGlowButton(Form.get());
        b->SetAutoSize(false);
        b->SetShowCaption(false);
        b->SetBounds(1000 + i, 0, 22, 22);
        b->SetShortCutHint(tips[i]);
        b->SetOnClick(TNotifyEvent([&clicks, i](TObject*) { ++clicks[i]; }));
        Bar->AddToolBarControl(b);
        buttons.push_back(b);
    }
    ASSERT_EQ(Bar->ControlListCount(), 3);
    // Key-tip mode starts in the pager, which shows the bar's tips with its own.
    Pager->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return Pager->Focused(); }));
    Pager->ShowTabShortCutHints();
    for (TRurGlowButton* b : buttons)
        EXPECT_TRUE(TipShown(b));
    int partial = 0;
    EXPECT_FALSE(Bar->SelectShortCut(u"2", partial));
    EXPECT_EQ(partial, 2);
    EXPECT_FALSE(TipShown(buttons[0])) << "a tip that cannot match any more hides";
    EXPECT_TRUE(TipShown(buttons[1]));
    partial = 0;
    EXPECT_TRUE(Bar->SelectShortCut(u"2b", partial)) << "case does not matter";
    PumpFor(50);
    EXPECT_EQ(clicks[2], 1);
    EXPECT_EQ(clicks[0] + clicks[1], 0);
    Pager->ShowTabShortCutHints();
    Pager->HideTabShortCutHints(true);
    for (TRurGlowButton* b : buttons)
        EXPECT_FALSE(TipShown(b));
}

// A typed code whose button frees itself, or the bar, as it takes the focus: the code is taken and
// nothing gone is touched (no repaint, no click).
TEST_F(QuickAccessToolBarTest, AKeyTipButtonFreedAsItTakesTheFocus)
{
    ASSERT_TRUE(ShowActive(Form.get()));
    for (const bool freesBar : {false, true}) {
        SCOPED_TRACE(freesBar ? "the bar freed" : "the button freed");
        delete std::exchange(Bar, nullptr);
        TGuardHeap guard;
        Bar = new TRurQuickAccessToolBar(Form.get());
        Bar->SetHeight(22);
        Bar->SetParent(Pager);
        auto* glow = new TRurGlowButton(Form.get());
        glow->SetShortCutHint(u"Q");
        int clicks = 0;
        glow->SetOnClick(TNotifyEvent([&clicks](TObject*) { ++clicks; }));
        glow->SetOnEnter(TNotifyEvent([&, freesBar](TObject*) {
            if (freesBar)
                delete std::exchange(Bar, nullptr);
            else
                delete glow;
        }));
        Bar->AddToolBarControl(glow);
        int partial = 0;
        EXPECT_TRUE(Bar ? Bar->SelectShortCut(u"Q", partial) : false);
        EXPECT_EQ(clicks, 0);
    }
}

TEST_F(QuickAccessToolBarTest, ADisabledControlUnderThePointerLendsTheBarItsHintWhenThePagerAsks)
{
    AddBlocks();
    ASSERT_TRUE(ShowActive(Form.get()));
    // Enabled controls take the pointer and show their own hints; a disabled one leaves it to the bar.
    for (TControl* block : Blocks) {
        block->SetHint(u"Paste");
        block->SetEnabled(false);
    }
    struct Case {
        bool PagerAsks, ShowHint;
        const char16_t* Hint;
    } cases[] = {
        {true, true, u"Paste"},
        {true, false, u""}, // the control does not want its hint shown
        {false, true, u""},
    };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        TControl* block = Blocks[i];
        Pager->SetShowDisabledControlsHint(c.PagerAsks);
        block->SetShowHint(c.ShowHint);
        MouseAt(Bar, WM_MOUSEMOVE, Point(block->Left() + 5, block->Top() + 5));
        THintInfo info;
        info.HintControl = Bar;
        TCMHintShow::Perform(Bar, info);
        EXPECT_EQ(info.HintStr, String(c.Hint)) << i;
        EXPECT_EQ(info.HintControl, c.Hint[0] ? block : static_cast<TControl*>(Bar)) << i;
    }
}

// A disabled control under the pointer, deep in a container on the bar and freed before the bar
// is asked for a hint, is forgotten.
TEST_F(QuickAccessToolBarTest, ADisabledControlFreedUnderThePointerIsForgotten)
{
    Pager->SetShowDisabledControlsHint(true);
    TGuardHeap guard;
    auto* box = new TPanel(Form.get());
    box->SetBounds(0, 0, 40, 16);
    Bar->AddToolBarControl(box);
    auto* inner = new TBlock(Form.get(), 20);
    inner->SetParent(box);
    inner->SetEnabled(false);
    inner->SetHint(u"Paste");
    inner->SetShowHint(true);
    MouseAt(Bar, WM_MOUSEMOVE, Point(box->Left() + 5, box->Top() + 5));
    delete inner;
    THintInfo info;
    info.HintControl = Bar;
    TCMHintShow::Perform(Bar, info);
    EXPECT_TRUE(info.HintStr.empty());
}

TEST_F(QuickAccessToolBarTest, ImagesOfAnotherHeightResizeTheBarButNotTheFirstList)
{
    TImageList small16(nullptr), large24(nullptr);
    small16.SetSize(16, 16);
    large24.SetSize(24, 24);
    const int height = Bar->Height();
    Bar->SetImages(&small16);
    EXPECT_EQ(Bar->Height(), height);
    Bar->SetImages(&large24);
    EXPECT_EQ(Bar->Height(), height + 8);
    Bar->SetImages(nullptr);
    EXPECT_EQ(Bar->Height(), height + 8 - 24);
}

// One image list in both slots, dropped from either and then freed: the other slot forgets it too.
TEST_F(QuickAccessToolBarTest, AListInBothSlotsIsForgottenByBothWhenItGoes)
{
    for (const bool dropImages : {true, false}) {
        SCOPED_TRACE(dropImages ? "dropped as the images" : "dropped as the disabled images");
        TGuardHeap guard;
        auto* list = new TImageList(nullptr);
        Bar->SetImages(list);
        Bar->SetDisabledImages(list);
        if (dropImages)
            Bar->SetImages(nullptr);
        else
            Bar->SetDisabledImages(nullptr);
        delete list;
        EXPECT_EQ(Bar->Images(), nullptr);
        EXPECT_EQ(Bar->DisabledImages(), nullptr);
    }
}

// On the glass bar a glow button's image-list glyph is drawn through GDI+ (GDI would leave it
// see-through there), its bottom-left colour taken as the background and left out.
TEST_F(QuickAccessToolBarTest, OnGlassAGlowButtonsListGlyphLeavesItsBackgroundOut)
{
    constexpr TColor Back = 0xFF0000, Ink = 0x0000FF;
    TImageList list(nullptr);
    list.SetColorDepth(cd24Bit);
    list.SetMasked(false);
    list.SetSize(16, 16);
    auto glyph = Bitmap32(16, 16, Back);
    glyph->Canvas()->Brush()->SetColor(Ink);
    glyph->Canvas()->FillRect(Rect(4, 4, 12, 12));
    list.Add(glyph.get(), nullptr);
    auto* button = new TRurGlowButton(Form.get());
    button->SetAutoSize(false);
    button->SetShowCaption(false);
    button->SetImages(&list);
    button->SetImageIndex(0);
    Bar->AddToolBarControl(button);
    button->SetBounds(button->Left(), button->Top(), 24, 22);
    const TRect all = Rect(0, 0, 24, 22);
    for (const bool glass : {false, true}) {
        SCOPED_TRACE(glass ? "glass" : "no glass");
        button->SetInternalIsOnGlassQAT(glass);
        auto face = Snapshot(button);
        EXPECT_EQ(CountOf(face.get(), all, Ink), 64);
        EXPECT_EQ(CountOf(face.get(), all, Back), glass ? 0 : 16 * 16 - 64);
    }
}

// The form closes through its own close path: the close query can keep unsaved work.
TEST(QuickAccessToolBarFormTest, ADoubleClickOnTheIconClosesTheFormThroughItsCloseQuery)
{
    TScopedDPIScale scale(1.0f);
    // The application icon shows in the scenic look.
    struct TScenic {
        TScenic() { RurGDIP::SetScenicRibbon(true); }
        ~TScenic() { RurGDIP::SetScenicRibbon(false); }
    } scenic;
    TForm form(nullptr);
    form.SetBounds(60, 60, 600, 200);
    auto* pager = new TRurToolBarPager(&form);
    pager->SetParent(&form);
    pager->Update();
    auto* bar = new TRurQuickAccessToolBar(&form);
    bar->SetHeight(22);
    bar->SetParent(pager);
    bar->UpdateAppIcon();
    ASSERT_TRUE(ShowActive(&form));
    ASSERT_TRUE(bar->App()->Visible());
    int queries = 0;
    bool allow = false;
    form.SetOnCloseQuery(TCloseQueryEvent([&](TObject*, bool& canClose) {
        ++queries;
        canClose = allow;
    }));
    // The first click opens the system menu; the second comes while that menu is still open,
    // the way a quick double click does, and then the menu is closed.
    auto doubleClick = [&] {
        TMenuWatchdog watchdog;
        bool second = false;
        TTimer timer(nullptr);
        timer.SetInterval(1);
        timer.SetOnTimer(TNotifyEvent([&](TObject*) {
            timer.SetEnabled(false);
            second = true;
            bar->App()->Click();
            EndMenu();
        }));
        timer.SetEnabled(true);
        bar->App()->Click();
        ASSERT_TRUE(PumpUntil([&] { return second; }));
    };
    doubleClick();
    EXPECT_EQ(queries, 1);
    EXPECT_TRUE(form.Visible()) << "the close query said no";
    allow = true;
    doubleClick();
    EXPECT_EQ(queries, 2);
    EXPECT_TRUE(PumpUntil([&] { return !form.Visible(); }));
}

} // namespace
