// A toolbar as the form's menu bar with a real main menu: its buttons, the keyboard menu loop
// entered by Alt, arrows, Enter, accelerators and Escape as posted keys handled by the real
// message loop, dropped menus and merged menus.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "ActnList.h"
#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "MenuBarFormFixture.h"
#include "MenuWaits.h"
#include "RurGlowButton.h"
#include "RurToolBar_DockPanel.h"
#include "RurToolBar_MenuButton.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_ToolBar.h"
#include "StdCtrls.h"
#include "SysUtils.h"
#include "ToolBarTestSupport.h"

namespace {

constexpr UINT ProbeMessage = WM_APP + 7;

// A menu that did not close by the keys ends here, so a fault fails the test instead of hanging it.
HWND LoopWindow = nullptr;
void CALLBACK EndMenusLater(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    EndMenu();
    PostMessageW(LoopWindow, WM_KEYDOWN, VK_ESCAPE, 1);
}

class ToolBarMenuBarTest : public MenuBarFormFixture<TRurToolBar> {
protected:
    void SetUp() override
    {
        MenuBarFormFixture::SetUp();
        // The probe message records the menu bar's state between posted keys.
        Original = Form->WindowProc();
        Form->SetWindowProc([this](TMessage& message) {
            if (message.Msg == ProbeMessage) {
                Hot.push_back(ToolBar->HotButton());
                return;
            }
            Original(message);
        });
        ASSERT_TRUE(ShowActive(Form.get()));
    }
    void TearDown() override { Form->SetWindowProc(Original); }
    TRurToolBarMenuButton* Button(int index) const
    {
        return dynamic_cast<TRurToolBarMenuButton*>(ToolBar->ToolBarControls(index));
    }
    void PostKey(Word key) { PostMessageW(ToolBar->Handle(), WM_KEYDOWN, key, 1); }
    void PostProbe() { PostMessageW(Form->Handle(), ProbeMessage, 0, 0); }
    // Alt (or Alt+key) as the system hands it to the form; the loop it starts handles what was posted.
    LRESULT AltKey(Char key = 0)
    {
        LoopWindow = ToolBar->Handle();
        const UINT_PTR guard = SetTimer(nullptr, 0, 5000, &EndMenusLater);
        const LRESULT result = SendMessageW(Form->Handle(), WM_SYSCOMMAND, SC_KEYMENU, key);
        KillTimer(nullptr, guard);
        return result;
    }

    TWndMethod Original;
    std::vector<TRurCustomToolBarButton*> Hot;
};

TEST_F(ToolBarMenuBarTest, OneButtonPerTopLevelItem)
{
    ASSERT_EQ(ToolBar->ToolBarControlCount(), 3);
    EXPECT_FALSE(ToolBar->ControlStyle().Contains(csAcceptsControls));
    const TMenuItem* items[] = {File, Edit, Help};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(Button(i), nullptr);
        EXPECT_EQ(Button(i)->MenuItem(), items[i]);
        EXPECT_EQ(Button(i)->Caption(), items[i]->Caption());
        EXPECT_TRUE(Button(i)->ToolBarCreated());
        if (i > 0) {
            EXPECT_EQ(Button(i)->Left(), Button(i - 1)->Left() + Button(i - 1)->Width());
        }
    }
    // A new top-level item rebuilds the buttons; another menu replaces only the toolbar's own.
    AddItem(Menu->Items(), u"&Window");
    ToolBar->UpdateMenu();
    EXPECT_EQ(ToolBar->ToolBarControlCount(), 4);
    auto* own = new TRurToolBarButton(Form.get());
    own->SetCaption(u"Own");
    ToolBar->AddToolBarControl(own);
    auto* other = new TMainMenu(Form.get());
    AddItem(other->Items(), u"&Only");
    ToolBar->SetMenu(other);
    ASSERT_EQ(ToolBar->ToolBarControlCount(), 2);
    EXPECT_EQ(ToolBar->ToolBarControls(0), own);
    // A freed menu leaves the menu bar empty of its buttons.
    delete other;
    EXPECT_EQ(ToolBar->Menu(), nullptr);
    EXPECT_EQ(ToolBar->ToolBarControlCount(), 1);
}

TEST_F(ToolBarMenuBarTest, AltArrowsWrapAndEscapeEndsTheLoop)
{
    PostProbe();
    PostKey(VK_RIGHT);
    PostProbe();
    PostKey(VK_RIGHT);
    PostKey(VK_RIGHT);
    PostProbe();
    PostKey(VK_LEFT);
    PostProbe();
    PostKey(VK_ESCAPE);
    EXPECT_NE(AltKey(), 0);
    EXPECT_FALSE(ToolBar->InMenuLoop());
    EXPECT_FALSE(ToolBar->MenuFocused());
    EXPECT_EQ(ToolBar->HotButton(), nullptr);
    ASSERT_EQ(Hot.size(), 4u);
    EXPECT_EQ(Hot[0], Button(0)) << "Alt makes the first button hot";
    EXPECT_EQ(Hot[1], Button(1));
    EXPECT_EQ(Hot[2], Button(0)) << "Right on the last wraps to the first";
    EXPECT_EQ(Hot[3], Button(2)) << "Left on the first wraps to the last";
    EXPECT_EQ(NewClicks + EditClicks + HelpClicks, 0) << "nothing dropped or chosen";
}

TEST_F(ToolBarMenuBarTest, ArrowsStepOverAHiddenItemBothWays)
{
    // The bar shows File and Help: each arrow goes to the other, whatever lies hidden between them.
    Edit->SetVisible(false);
    ToolBar->UpdateMenu();
    ASSERT_FALSE(Button(1)->Visible());
    PostKey(VK_LEFT);
    PostProbe();
    PostKey(VK_LEFT);
    PostProbe();
    PostKey(VK_RIGHT);
    PostProbe();
    PostKey(VK_RIGHT);
    PostProbe();
    PostKey(VK_ESCAPE);
    EXPECT_NE(AltKey(), 0);
    ASSERT_EQ(Hot.size(), 4u);
    EXPECT_EQ(Hot[0], Button(2)) << "Left on the first wraps to the last shown";
    EXPECT_EQ(Hot[1], Button(0));
    EXPECT_EQ(Hot[2], Button(2));
    EXPECT_EQ(Hot[3], Button(0)) << "Right on the last shown wraps to the first";
}

TEST_F(ToolBarMenuBarTest, ThePointerMovesTheHotButtonInTheKeyboardLoop)
{
    auto moveTo = [this](int x, int y) { PostMessageW(ToolBar->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); };
    TRurCustomToolBarButton* help = Button(2);
    moveTo(help->Left() + help->Width(), help->Top() + 1);
    PostProbe();
    // Off every button the hot one stays; a disabled button is passed over.
    moveTo(ToolBar->Width() - 1, 1);
    PostProbe();
    Button(1)->SetEnabled(false);
    moveTo(Button(1)->Left() + 2, Button(1)->Top() + 2);
    PostProbe();
    PostKey(VK_ESCAPE);
    AltKey();
    ASSERT_EQ(Hot.size(), 3u);
    EXPECT_EQ(Hot[0], help) << "the right edge belongs to the button";
    EXPECT_EQ(Hot[1], help);
    EXPECT_EQ(Hot[2], help);
    EXPECT_EQ(ToolBar->HotButton(), nullptr);
}

TEST_F(ToolBarMenuBarTest, DownDropsTheMenuAndEnterChoosesAnItem)
{
    PostKey(VK_DOWN);
    // Inside the dropped menu: the first item, then Enter (as the character the menu acts on).
    PostKey(VK_DOWN);
    PostMessageW(ToolBar->Handle(), WM_CHAR, u'\r', 1);
    PostProbe();
    PostKey(VK_ESCAPE);
    AltKey();
    EXPECT_EQ(NewClicks, 1);
    // The toolbar hears of the closed menu by the message it posted itself.
    EXPECT_TRUE(PumpUntil([&] { return !ToolBar->MenuDropped(); }));
    EXPECT_EQ(ToolBar->ActiveMenu(), nullptr);
    // The sub-items went back to their item once the menu closed.
    ASSERT_EQ(File->Count(), 2);
    EXPECT_EQ(File->Items(0)->Caption(), u"&New");
}

// The dropped menu carries the menu's hot-key and line settings and the item's help topic, and
// picks with the left button that dropped it.
TEST_F(ToolBarMenuBarTest, TheDroppedMenuTakesItsItemsSettings)
{
    Menu->SetAutoHotkeys(maManual);
    Menu->SetAutoLineReduction(maManual);
    File->SetHelpContext(7);
    struct TSeen {
        TMenuAutoFlag AutoHotkeys = maAutomatic, AutoLineReduction = maAutomatic;
        int HelpContext = 0;
        TTrackButton TrackButton = tbRightButton;
    } seen;
    {
        TWhenMenuOpens look([&] {
            if (TPopupMenu* dropped = ToolBar->ActiveMenu())
                seen = {dropped->AutoHotkeys(), dropped->AutoLineReduction(), dropped->HelpContext(),
                        dropped->TrackButton()};
            EndMenu();
        });
        ToolBar->DropDownButtonMenu(Button(0));
    }
    EXPECT_EQ(seen.AutoHotkeys, maManual);
    EXPECT_EQ(seen.AutoLineReduction, maManual);
    EXPECT_EQ(seen.HelpContext, 7);
    EXPECT_EQ(seen.TrackButton, tbLeftButton);
    EXPECT_TRUE(PumpUntil([&] { return !ToolBar->MenuDropped(); }));
}

TEST_F(ToolBarMenuBarTest, AcceleratorsAndEarlierResultsDoNotCarryOver)
{
    // Alt+E drops the Edit menu at once (its item is clicked as a top-level item is); Escape closes
    // the menu, a second Escape ends the loop.
    PostKey(VK_ESCAPE);
    PostKey(VK_ESCAPE);
    EXPECT_NE(AltKey(u'e'), 0);
    EXPECT_EQ(EditClicks, 1);
    EXPECT_FALSE(ToolBar->InMenuLoop());
    // A letter no button has: nothing answers, no loop starts.
    EXPECT_EQ(ToolBar->Perform(WM_SYSCOMMAND, SC_KEYMENU, u'z'), 0);
    EXPECT_FALSE(ToolBar->InMenuLoop());
    // A result left from an earlier loop is not reported by the next one.
    ToolBar->SetMenuResult(true);
    PostKey(VK_ESCAPE);
    EXPECT_FALSE(ToolBar->EnterMenuLoop(nullptr));
}

TEST_F(ToolBarMenuBarTest, MergedMenuReplacesButtonsOfItsGroups)
{
    File->SetGroupIndex(1);
    Edit->SetGroupIndex(2);
    Help->SetGroupIndex(9);
    auto* child = new TMainMenu(Form.get());
    TMenuItem* childEdit = AddItem(child->Items(), u"&Edit child");
    childEdit->SetGroupIndex(2);
    TMenuItem* childView = AddItem(child->Items(), u"&View");
    childView->SetGroupIndex(3);
    ToolBar->MergeMenu(child);
    ASSERT_EQ(ToolBar->ToolBarControlCount(), 4);
    EXPECT_EQ(Button(0)->MenuItem(), File);
    EXPECT_EQ(Button(1)->MenuItem(), childEdit);
    EXPECT_EQ(Button(2)->MenuItem(), childView);
    EXPECT_EQ(Button(3)->MenuItem(), Help);
    ToolBar->UnmergeMenu(child);
    ASSERT_EQ(ToolBar->ToolBarControlCount(), 3);
    EXPECT_EQ(Button(1)->MenuItem(), Edit);
}

// The menu bar and a styled toolbar below it, as a user sees them; with TAVIN_DEMO_HOLD_MS set
// the form stays on screen that long (for a screenshot).
TEST_F(ToolBarMenuBarTest, MenuBarOnAForm)
{
    auto* styler = new TCustomRurToolBarStyler(Form.get());
    styler->Color()->SetColor(0x00FFF4EA);
    styler->Color()->SetColorTo(0x00EBCFB5);
    styler->Color()->SetDirection(gdVertical);
    styler->SetBorderColor(0x00B08060);
    ToolBar->SetToolBarStyler(styler);
    auto* tools = new TRurToolBar(Form.get());
    tools->SetParent(Form.get());
    tools->SetToolBarStyler(styler);
    tools->SetTop(ToolBar->Height() + 4);
    for (const char16_t* text : {u"Cut", u"Copy", u"Paste"}) {
        auto* button = new TRurToolBarButton(Form.get());
        button->SetCaption(text);
        button->SetShowCaption(true);
        tools->AddToolBarControl(button);
    }
    Button(1)->SetHot(true);
    // Both bars follow the styler; the menu bar keeps one hot item, drawn apart from the others;
    // the tool buttons stand in a row in the order added.
    EXPECT_EQ(ToolBar->CurrentToolBarStyler(), styler);
    EXPECT_EQ(tools->CurrentToolBarStyler(), styler);
    EXPECT_EQ(ToolBar->HotButton(), Button(1));
    {
        TOffscreenImage image(ToolBar);
        auto faceOf = [&](TControl* button) { return image.Pixel(button->Left() + 2, button->Top() + 2); };
        EXPECT_NE(faceOf(Button(1)), faceOf(Button(0)));
        EXPECT_EQ(faceOf(Button(0)), faceOf(Button(2)));
    }
    ASSERT_EQ(tools->ToolBarControlCount(), 3);
    for (int i = 1; i < 3; ++i)
        EXPECT_GE(tools->ToolBarControls(i)->Left(),
                  tools->ToolBarControls(i - 1)->Left() + tools->ToolBarControls(i - 1)->Width());
    if (const char* hold = std::getenv("TAVIN_DEMO_HOLD_MS"))
        PumpFor(std::atoi(hold));
    Button(1)->SetHot(false);
}

} // namespace

namespace {

// An MDI frame with a main menu of one item.
struct TMDIFrameWithMenu {
    std::unique_ptr<TForm> Frame;
    TMainMenu* Menu;
};

TMDIFrameWithMenu MDIFrameWithMenu()
{
    auto frame = std::make_unique<TForm>(nullptr);
    frame->SetFormStyle(fsMDIForm);
    frame->SetBounds(60, 60, 520, 320);
    auto* menu = new TMainMenu(frame.get());
    AddMenuItem(frame.get(), menu->Items(), u"&File");
    return {std::move(frame), menu};
}

// A menu bar floated off its frame's dock panel still keeps the frame's Window list: a new child
// gets its entry, shown when the Window menu drops.
TEST(ToolBarMDIWindowListTest, AFloatingMenuBarListsTheFramesChildren)
{
    auto [frame, menu] = MDIFrameWithMenu();
    auto* window = AddMenuItem(frame.get(), menu->Items(), u"&Window");
    AddMenuItem(frame.get(), window, u"&Cascade");
    frame->SetWindowMenu(window);
    auto* dock = new TRurDockPanel(frame.get());
    dock->SetParent(frame.get());
    auto* toolBar = new TRurToolBar(frame.get());
    toolBar->SetParent(dock);
    toolBar->SetMenu(menu);
    ASSERT_TRUE(ShowActive(frame.get()));
    toolBar->MakeFloating(200, 200, true);
    ASSERT_EQ(toolBar->ToolBarState(), tsFloating);
    auto* child = new TForm(frame.get());
    child->SetCaption(u"Report");
    child->SetFormStyle(fsMDIChild);
    toolBar->AddMDIChildMenu(child, u"");
    std::vector<String> shown;
    {
        TWhenMenuOpens look([&] {
            if (TPopupMenu* dropped = toolBar->ActiveMenu())
                for (int i = 0; i < dropped->Items()->Count(); ++i)
                    shown.push_back(dropped->Items()->Items(i)->Caption());
            EndMenu();
        });
        toolBar->DropDownButtonMenu(dynamic_cast<TRurCustomToolBarButton*>(toolBar->ToolBarControls(1)));
    }
    EXPECT_EQ(shown, (std::vector<String>{u"&Cascade", u"Report"}));
    PumpFor(50);
}

// The Window menu lists the registered children, the active one checked, only while it is dropped;
// a command of it that frees the whole menu takes the listed entries with it, and the bar frees
// none of them again.
TEST(ToolBarMDIWindowListTest, EntriesLiveOnlyWhileTheWindowMenuIsDropped)
{
    auto [frame, menu] = MDIFrameWithMenu();
    auto* window = AddMenuItem(frame.get(), menu->Items(), u"&Window");
    auto* closeAll = AddMenuItem(frame.get(), window, u"Close &all");
    frame->SetWindowMenu(window);
    auto* bar = new TRurToolBar(frame.get());
    bar->SetParent(frame.get());
    bar->SetMenu(menu);
    ASSERT_TRUE(ShowActive(frame.get()));
    auto* child = new TForm(frame.get());
    child->SetFormStyle(fsMDIChild);
    child->Show();
    bar->AddMDIChildMenu(child, u"Report");
    auto windowButton = [&] { return dynamic_cast<TRurCustomToolBarButton*>(bar->ToolBarControls(1)); };
    std::vector<std::pair<String, bool>> shown;
    {
        TWhenMenuOpens look([&] {
            for (int i = 0; i < bar->ActiveMenu()->Items()->Count(); ++i)
                shown.emplace_back(bar->ActiveMenu()->Items()->Items(i)->Caption(),
                                   bar->ActiveMenu()->Items()->Items(i)->Checked());
            EndMenu();
        });
        bar->DropDownButtonMenu(windowButton());
    }
    EXPECT_TRUE(PumpUntil([&] { return !bar->MenuDropped(); }));
    using TEntries = std::vector<std::pair<String, bool>>;
    EXPECT_EQ(shown, (TEntries{{u"Close &all", false}, {u"Report", true}}));
    EXPECT_EQ(window->Count(), 1);

    TGuardHeap guard;
    closeAll->SetOnClick([&](TObject*) { delete std::exchange(menu, nullptr); });
    {
        TWhenMenuOpens choose([&] { PostMessageW(bar->Handle(), WM_CHAR, u'\r', 1); });
        bar->DropDownButtonMenu(windowButton());
    }
    EXPECT_TRUE(PumpUntil([&] { return !bar->MenuDropped(); }));
    EXPECT_EQ(menu, nullptr);
    EXPECT_EQ(bar->ToolBarControlCount(), 0);
}

// A full-size menu bar of an MDI frame with the buttons of its maximized child.
TEST(ToolBarMDIButtonsTest, ChildButtonsWithoutTouchingTheFrameWindow)
{
    auto [frame, menu] = MDIFrameWithMenu();
    auto* toolBar = new TRurToolBar(frame.get());
    toolBar->SetParent(frame.get());
    toolBar->SetMenu(menu);
    ASSERT_TRUE(ShowActive(frame.get()));
    // A region and user data of the frame's own, as a styled frame keeps them.
    SetWindowRgn(frame->Handle(), CreateRectRgn(0, 0, 520, 320), TRUE);
    SetWindowLongPtrW(frame->Handle(), GWLP_USERDATA, 1234);
    const LONG_PTR procedure = GetWindowLongPtrW(frame->Handle(), GWLP_WNDPROC);

    toolBar->SetAutoMDIButtons(true);
    EXPECT_FALSE(toolBar->AutoMDIButtons()) << "not full size";
    toolBar->SetFullSize(true);
    // As wide as the frame, as a full-size bar in its own dock row is.
    toolBar->SetAutoSize(false);
    toolBar->SetBounds(0, 0, 500, toolBar->Height());
    toolBar->SetAutoMDIButtons(true);
    EXPECT_TRUE(toolBar->AutoMDIButtons());
    EXPECT_EQ(GetWindowLongPtrW(frame->Handle(), GWLP_USERDATA), 1234);
    EXPECT_TRUE(toolBar->MDICloseButtonRect().IsEmpty()) << "no child yet";

    auto* child = new TForm(frame.get());
    child->SetCaption(u"Child");
    child->SetFormStyle(fsMDIChild);
    ASSERT_TRUE(PumpUntil([&] { return frame->ActiveMDIChild() == child; }));
    child->SetWindowState(wsMaximized);
    const TRect close = toolBar->MDICloseButtonRect();
    const int s = toolBar->MDIButtonSize();
    EXPECT_EQ(close.Width(), s);
    EXPECT_EQ(close.Right, toolBar->Width() - 3) << "a full-size bar has no right handle";
    EXPECT_EQ(toolBar->MDIRestoreButtonRect().Right, close.Left - 1);
    EXPECT_EQ(toolBar->MDIMinimizeButtonRect().Right, close.Left - 1 - s - 1);
    auto image = Snapshot(toolBar);
    EXPECT_TRUE(toolBar->MDIButtonsVisible());
    EXPECT_GT(CountOf(image.get(), close, clBlack), 8) << "the close cross";
    AddToContactSheet(u"MDI child buttons", image.get());
    auto glyphCorner = [&] {
        const TRect r = toolBar->MDIRestoreButtonRect();
        return TPoint{(r.Left + r.Right) / 2 - 4, (r.Top + r.Bottom) / 2 - 4};
    };
    const TPoint across = glyphCorner();

    // Minimize by a press and release on its button.
    const TRect minimize = toolBar->MDIMinimizeButtonRect();
    const TPoint centre{(minimize.Left + minimize.Right) / 2, (minimize.Top + minimize.Bottom) / 2};
    toolBar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.X, centre.Y));
    toolBar->Perform(WM_LBUTTONUP, 0, MAKELPARAM(centre.X, centre.Y));
    EXPECT_EQ(child->WindowState(), wsMinimized);

    // Along a vertical bar the restore glyph is the same one turned a quarter clockwise.
    child->SetWindowState(wsMaximized);
    toolBar->SetPosition(daLeft);
    const TPoint along = glyphCorner();
    auto turned = Snapshot(toolBar);
    AddToContactSheet(u"MDI child buttons, left dock", turned.get());
    toolBar->SetPosition(daTop);
    int inked = 0, differing = 0;
    for (int u = 0; u < 9; ++u)
        for (int v = 0; v < 9; ++v) {
            const bool ink = PixelOf(image.get(), across.X + u, across.Y + v) == clBlack;
            inked += ink;
            differing += ink != (PixelOf(turned.get(), along.X + 8 - v, along.Y + u) == clBlack);
        }
    EXPECT_GT(inked, 20);
    EXPECT_EQ(differing, 0);

    // Off again: the frame's procedure, user data and region are as they were.
    toolBar->SetAutoMDIButtons(false);
    EXPECT_EQ(GetWindowLongPtrW(frame->Handle(), GWLP_WNDPROC), procedure);
    EXPECT_EQ(GetWindowLongPtrW(frame->Handle(), GWLP_USERDATA), 1234);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(GetWindowRgn(frame->Handle(), region), ERROR) << "the region stays";
    DeleteObject(region);
}

} // namespace

// Two full-size menu bars of one MDI frame each watch the frame's moves for their child buttons,
// and either watch ends without ending the other's.
TEST(ToolBarMDIButtonsTest, EachBarOfAFrameWatchesItsMovesOnItsOwn)
{
    auto [frame, menu] = MDIFrameWithMenu();
    TRurToolBar* bars[2];
    for (int i = 0; i < 2; ++i) {
        bars[i] = new TRurToolBar(frame.get());
        bars[i]->SetParent(frame.get());
        bars[i]->SetMenu(menu);
        bars[i]->SetFullSize(true);
        bars[i]->SetAutoSize(false);
        bars[i]->SetBounds(0, i * 30, 500, 26);
    }
    ASSERT_TRUE(ShowActive(frame.get()));
    // Which bars have something to repaint after the frame moved.
    int left = 60;
    const auto repaintedOnMove = [&] {
        for (TRurToolBar* bar : bars)
            ValidateRect(bar->Handle(), nullptr);
        left += 10;
        SetWindowPos(frame->Handle(), nullptr, left, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        std::vector<bool> repainted;
        for (TRurToolBar* bar : bars)
            repainted.push_back(GetUpdateRect(bar->Handle(), nullptr, FALSE) != FALSE);
        return repainted;
    };
    EXPECT_EQ(repaintedOnMove(), (std::vector<bool>{false, false})) << "nothing watched yet";
    const struct {
        bool First, Second;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.First << c.Second);
        bars[0]->SetAutoMDIButtons(c.First);
        bars[1]->SetAutoMDIButtons(c.Second);
        EXPECT_EQ(repaintedOnMove(), (std::vector<bool>{c.First, c.Second}));
    }
}

// A form frees its components last made first: a menu made after its menu bar goes before it, and
// the bar's end must not touch the menu to unhook its change event.
TEST(ToolBarMenuBarLifetime, AMenuFreedBeforeItsBarWithTheirFormIsNotTouched)
{
    TGuardHeap guard;
    auto form = std::make_unique<TForm>(nullptr);
    auto* bar = new TRurToolBar(form.get());
    bar->SetParent(form.get());
    auto* menu = new TMainMenu(form.get());
    AddMenuItem(menu, menu->Items(), u"&File");
    bar->SetMenu(menu);
    form.reset();
}

// A command of a dropped menu that changes the menu bar frees the button whose menu was open: the
// bar touches it no more, and the menu the items came from gets them back.
TEST(ToolBarMenuBarLifetime, ACommandThatFreesTheDroppedButtonLeavesItAlone)
{
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(80, 80, 420, 220);
    ASSERT_TRUE(ShowActive(form.get()));
    auto addItem = [&](TMenuItem* parent, const String& caption) { return AddMenuItem(form.get(), parent, caption); };
    // Each sets the bar up and answers the item to drop, whose one sub-item is the command.
    using TSetUp = std::function<TMenuItem*(TRurToolBar* bar, TMainMenu* other)>;
    const std::pair<const char*, TSetUp> cases[] = {
        {"another menu", [&](TRurToolBar* bar, TMainMenu* other) {
             addItem(other->Items(), u"&View");
             auto* menu = new TMainMenu(form.get());
             TMenuItem* file = addItem(menu->Items(), u"&File");
             addItem(file, u"&Swap")->SetOnClick([bar, other](TObject*) { bar->SetMenu(other); });
             bar->SetMenu(menu);
             return file;
         }},
        {"merged menu taken out", [&](TRurToolBar* bar, TMainMenu* other) {
             auto* menu = new TMainMenu(form.get());
             addItem(menu->Items(), u"&File")->SetGroupIndex(1);
             bar->SetMenu(menu);
             TMenuItem* tools = addItem(other->Items(), u"&Tools");
             tools->SetGroupIndex(5);
             addItem(tools, u"&Close")->SetOnClick([bar, other](TObject*) { bar->UnmergeMenu(other); });
             bar->MergeMenu(other);
             return tools;
         }},
    };
    for (const auto& [name, setUp] : cases) {
        SCOPED_TRACE(name);
        TGuardHeap guard;
        auto* bar = new TRurToolBar(form.get());
        bar->SetParent(form.get());
        auto* other = new TMainMenu(form.get());
        TMenuItem* dropped = setUp(bar, other);
        TMenuItem* command = dropped->Items(0);
        TRurCustomToolBarButton* button = nullptr;
        for (int i = 0; i < bar->ToolBarControlCount() && !button; ++i)
            if (auto* b = dynamic_cast<TRurCustomToolBarButton*>(bar->ToolBarControls(i)); b->MenuItem() == dropped)
                button = b;
        ASSERT_NE(button, nullptr);
        {
            TWhenMenuOpens choose([&] {
                PostMessageW(bar->Handle(), WM_KEYDOWN, VK_DOWN, 1);
                PostMessageW(bar->Handle(), WM_CHAR, u'\r', 1);
            });
            EXPECT_TRUE(bar->DropDownButtonMenu(button));
        }
        EXPECT_TRUE(PumpUntil([&] { return !bar->MenuDropped(); }));
        EXPECT_EQ(bar->ActiveMenu(), nullptr);
        ASSERT_EQ(dropped->Count(), 1);
        EXPECT_EQ(dropped->Items(0), command);
        delete bar;
    }
}

// The short cut of a glow button's action runs it, with a menu or without.
TEST(ToolBarShortCut, AGlowButtonsActionRunsWithOrWithoutAMenu)
{
    auto form = std::make_unique<TForm>(nullptr);
    auto* toolBar = new TRurToolBar(form.get());
    toolBar->SetParent(form.get());
    auto* glow = new TRurGlowButton(form.get());
    toolBar->AddToolBarControl(glow);
    auto* action = new TAction(form.get());
    action->SetShortCut(::ShortCut(u'K', TShiftState{ssCtrl}));
    int runs = 0;
    action->SetOnExecute([&](TObject*) { ++runs; });
    glow->SetAction(action);
    auto* menu = new TMainMenu(form.get());
    AddMenuItem(form.get(), menu->Items(), u"&File");
    for (TMainMenu* bar : {static_cast<TMainMenu*>(nullptr), menu}) {
        SCOPED_TRACE(bar ? "menu bar" : "no menu");
        toolBar->SetMenu(bar);
        runs = 0;
        TMessage key{WM_KEYDOWN, u'K', 0, 0};
        // The key's shift state is read from the keyboard: Ctrl is held for the check.
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        const BYTE saved = keys[VK_CONTROL];
        keys[VK_CONTROL] = 0x80;
        SetKeyboardState(keys);
        const bool ran = toolBar->IsShortCut(key, true);
        const bool ignored = toolBar->IsShortCut(key, false);
        keys[VK_CONTROL] = saved;
        SetKeyboardState(keys);
        EXPECT_TRUE(ran);
        EXPECT_FALSE(ignored);
        EXPECT_EQ(runs, 1);
    }
}

// Ctrl+S of an item of the menu that a toolbar shows as the menu bar runs the item from an edit and
// from a button alike, also while the bar floats, as it does from the form's own menu; a menu that
// both show runs it once.
TEST(ToolBarShortCut, TheMenuBarsShortcutsRunWhateverHasTheFocus)
{
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(80, 80, 420, 260);
    auto* dock = new TRurDockPanel(form.get());
    dock->SetParent(form.get());
    auto* toolBar = new TRurToolBar(form.get());
    toolBar->SetParent(dock);
    auto* edit = new TEdit(form.get());
    edit->SetParent(form.get());
    edit->SetBounds(10, 120, 120, 24);
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    button->SetBounds(140, 120, 80, 26);
    auto* menu = new TMainMenu(form.get());
    auto* file = AddMenuItem(form.get(), menu->Items(), u"&File");
    auto* save = AddMenuItem(form.get(), file, u"&Save");
    save->SetShortCut(::ShortCut(u'S', TShiftState{ssCtrl}));
    int saves = 0;
    save->SetOnClick([&](TObject*) { ++saves; });
    ASSERT_TRUE(ShowActive(form.get()));
    const struct {
        const char* Name;
        std::function<void()> Show;
    } shownBy[] = {
        {"the form", [&] { form->SetMenu(menu); }},
        {"the form and the toolbar", [&] { toolBar->SetMenu(menu); }},
        {"the toolbar", [&] { form->SetMenu(nullptr); }},
        {"the floating toolbar", [&] { toolBar->MakeFloating(200, 300, true); }},
    };
    for (const auto& shown : shownBy) {
        SCOPED_TRACE(shown.Name);
        shown.Show();
        ASSERT_TRUE(ShowActive(form.get()));
        for (TWinControl* focus : {static_cast<TWinControl*>(edit), static_cast<TWinControl*>(button)}) {
            SCOPED_TRACE(focus == edit ? "edit focused" : "button focused");
            focus->SetFocus();
            ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == focus; }));
            saves = 0;
            RealKeys({VK_CONTROL, 'S'});
            PumpUntil([&] { return saves > 0; }, 1000);
            PumpFor(50);
            EXPECT_EQ(saves, 1);
        }
    }
}

// Alt+letter drops the item's menu as the keyboard loop starts; the item's own click frees the bar:
// the loop neither starts nor reads the bar.
TEST(ToolBarMenuBarLifetime, AnAcceleratorWhoseItemFreesTheBar)
{
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(80, 80, 420, 220);
    ASSERT_TRUE(ShowActive(form.get()));
    TGuardHeap guard;
    auto* bar = new TRurToolBar(form.get());
    bar->SetParent(form.get());
    auto* menu = new TMainMenu(form.get());
    auto* edit = AddMenuItem(form.get(), menu->Items(), u"&Edit");
    AddMenuItem(form.get(), edit, u"Cu&t");
    bar->SetMenu(menu);
    edit->SetOnClick([&](TObject*) {
        delete bar;
        bar = nullptr;
    });
    EXPECT_NE(SendMessageW(form->Handle(), WM_SYSCOMMAND, SC_KEYMENU, u'e'), 0);
    EXPECT_EQ(bar, nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(edit->Count(), 1);
    delete menu;
}

// A shortcut whose command frees the menu bar: nothing of the bar is read afterwards, and the freed
// bar takes no later key of the form.
TEST(ToolBarMenuBarLifetime, AShortcutWhoseCommandFreesTheBar)
{
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(80, 80, 420, 220);
    auto* field = new TEdit(form.get());
    field->SetParent(form.get());
    field->SetBounds(10, 120, 120, 24);
    ASSERT_TRUE(ShowActive(form.get()));
    field->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == field; }));
    TGuardHeap guard;
    auto* bar = new TRurToolBar(form.get());
    bar->SetParent(form.get());
    auto* menu = new TMainMenu(form.get());
    auto* file = AddMenuItem(form.get(), menu->Items(), u"&File");
    auto* close = AddMenuItem(form.get(), file, u"&Close");
    close->SetShortCut(::ShortCut(u'W', TShiftState{ssCtrl}));
    bar->SetMenu(menu);
    int runs = 0;
    close->SetOnClick([&](TObject*) {
        ++runs;
        delete bar;
        bar = nullptr;
    });
    RealKeys({VK_CONTROL, 'W'});
    ASSERT_TRUE(PumpUntil([&] { return bar == nullptr; }));
    RealKeys({VK_CONTROL, 'W'});
    PumpFor(50);
    EXPECT_EQ(runs, 1);
    delete menu;
}

// A menu dropped under a button near the monitor's right edge moves left until its right edge lies
// 52 pixels inside, whichever way it reads; away from the edge it hangs from the button's leading edge.
TEST(ToolBarMenuBarDropPoint, AMenuNearTheRightEdgeStaysUnderItsButton)
{
    auto form = std::make_unique<TForm>(nullptr);
    // Room on the left for the right-to-left menu, which ends at the button: the system would push
    // one wider than that room onto the screen.
    form->SetBounds(500, 80, 420, 220);
    ASSERT_TRUE(ShowActive(form.get()));
    auto* bar = new TRurToolBar(form.get());
    bar->SetParent(form.get());
    TPopupMenu menu(form.get());
    AddMenuItem(&menu, menu.Items(), u"A command with a long caption");
    auto* button = new TRurToolBarMenuButton(form.get());
    button->SetCaption(u"&Tools");
    button->SetDropDownMenu(&menu);
    bar->AddToolBarControl(button);
    const int screenRight = GetSystemMetrics(SM_CXSCREEN);
    for (const bool nearEdge : {false, true}) {
        const int buttonRight = button->ClientToScreen(TPoint{button->Width(), 0}).X;
        if (nearEdge)
            form->SetLeft(form->Left() + screenRight - 10 - buttonRight);
        const TPoint origin = button->ClientToScreen(TPoint{0, 0});
        for (const TBiDiMode bidi : {bdLeftToRight, bdRightToLeft}) {
            SCOPED_TRACE(testing::Message() << "near the edge " << nearEdge << ", bidi " << int(bidi));
            menu.SetBiDiMode(bidi);
            const RECT shown = ShownMenuRect([&] { bar->DropDownButtonMenu(button); });
            PumpUntil([&] { return !bar->MenuDropped(); });
            ASSERT_LT(shown.left, shown.right);
            // The width measured for the move leaves out the menu's frame.
            if (nearEdge)
                EXPECT_NEAR(shown.right, screenRight - 52, 2);
            else if (bidi == bdRightToLeft)
                EXPECT_EQ(shown.right, origin.X + button->Width());
            else
                EXPECT_EQ(shown.left, origin.X);
        }
    }
    button->SetDropDownMenu(nullptr);
}

namespace {

// A real press or release of a mouse button at a screen point, as the user gives it.
void SendRealMenuBarButton(POINT at, DWORD flags)
{
    SetCursorPos(at.x, at.y);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof(INPUT));
}

void CALLBACK EndMenuAfterRightClick(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    EndMenu();
}

} // namespace

// A real left click on a menu-bar button drops its menu and a real left click on an item chooses
// it, as does a press on the button released on the item; the right button chooses nothing there.
TEST_F(ToolBarMenuBarTest, ARealLeftClickChoosesAnItemOfTheDroppedMenu)
{
    enum TGesture { gLeftClick, gRightClick, gLeftDrag };
    for (const TGesture gesture : {gLeftClick, gRightClick, gLeftDrag}) {
        SCOPED_TRACE(gesture == gLeftClick ? "left click" : gesture == gRightClick ? "right click" : "left drag");
        NewClicks = 0;
        const TPoint centre = Button(0)->ClientToScreen(Point(Button(0)->Width() / 2, Button(0)->Height() / 2));
        bool opened = false;
        {
            TWhenMenuOpens click([&] {
                opened = true;
                POINT at;
                if (!FirstDroppedItemCentre(ToolBar, at)) {
                    EndMenu();
                    return;
                }
                if (gesture != gLeftDrag)
                    SendRealMenuBarButton(at, gesture == gLeftClick ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN);
                SendRealMenuBarButton(at, gesture == gRightClick ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP);
                if (gesture == gRightClick)
                    SetTimer(nullptr, 0, 700, &EndMenuAfterRightClick);
            });
            SendRealMenuBarButton({centre.X, centre.Y}, MOUSEEVENTF_LEFTDOWN);
            if (gesture != gLeftDrag)
                SendRealMenuBarButton({centre.X, centre.Y}, MOUSEEVENTF_LEFTUP);
            EXPECT_TRUE(PumpUntil([&] { return opened && !ToolBar->MenuDropped(); }, 5000));
        }
        EXPECT_TRUE(opened);
        EXPECT_EQ(NewClicks, gesture == gRightClick ? 0 : 1);
        EXPECT_EQ(File->Count(), 2);
    }
}

// A command that fails, by Abort() or any other exception, ends its drop as a chosen one does: the
// menu it came from is whole again, the button stands up, and the next click drops the menu.
TEST_F(ToolBarMenuBarTest, AFailingCommandKeepsItsMenu)
{
    const TPointerBack pointerBack;
    auto realClick = [&](int button) {
        const TPoint centre = Button(button)->ClientToScreen(Point(Button(button)->Width() / 2, Button(button)->Height() / 2));
        SendRealMenuBarButton({centre.X, centre.Y}, MOUSEEVENTF_LEFTDOWN);
        SendRealMenuBarButton({centre.X, centre.Y}, MOUSEEVENTF_LEFTUP);
    };
    const struct {
        const char* Name;
        int Button;
        TMenuItem* Command;
        bool Aborts;
    } cases[] = {
        {"New aborts", 0, File->Items(0), true},
        {"New raises", 0, File->Items(0), false},
        {"Help, an item without sub-items, aborts", 2, Help, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TExceptionsSeen seen;
        bool ran = false;
        c.Command->SetOnClick([&ran, aborts = c.Aborts](TObject*) {
            ran = true;
            if (aborts)
                Abort();
            throw Exception(u"The disk is full");
        });
        {
            TWhenMenuOpens choose([&] {
                POINT at;
                if (!FirstDroppedItemCentre(ToolBar, at)) {
                    EndMenu();
                    return;
                }
                SendRealMenuBarButton(at, MOUSEEVENTF_LEFTDOWN);
                SendRealMenuBarButton(at, MOUSEEVENTF_LEFTUP);
            });
            realClick(c.Button);
            EXPECT_TRUE(PumpUntil([&] { return ran && !ToolBar->MenuDropped(); }));
        }
        EXPECT_EQ(seen.Messages, c.Aborts ? std::vector<String>{} : std::vector<String>{u"The disk is full"});
        EXPECT_EQ(ToolBar->ActiveMenu(), nullptr);
        ASSERT_EQ(File->Count(), 2);
        EXPECT_EQ(File->Items(0)->Caption(), u"&New");
        EXPECT_EQ(File->Items(1)->Caption(), u"&Open");
        EXPECT_EQ(Button(c.Button)->State(), absUp);
        int shown = -1;
        {
            TWhenMenuOpens look([&] {
                shown = ToolBar->ActiveMenu() ? ToolBar->ActiveMenu()->Items()->Count() : 0;
                // Off the bar: a menu closed with the pointer on its button takes the next press
                // there for the one that closed it.
                const TPoint away = Form->ClientToScreen(Point(Form->ClientWidth() - 10, Form->ClientHeight() - 10));
                SetCursorPos(away.X, away.Y);
                EndMenu();
            });
            realClick(0);
            EXPECT_TRUE(PumpUntil([&] { return shown >= 0 && !ToolBar->MenuDropped(); }));
        }
        EXPECT_EQ(shown, 2) << "the next click drops the whole menu";
        EXPECT_EQ(File->Count(), 2);
        c.Command->SetOnClick(nullptr);
    }
}
