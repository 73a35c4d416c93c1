// The pager on a shown form: tabs selected by the mouse, two clicks on the active tab collapsing
// and expanding the ribbon, the collapsed state kept in the registry or an INI file, key tips
// after Alt and page selection by typing them, and the tab row's face.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CaptureLosses.h"
#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "PagerTestSupport.h"
#include "IniFiles.h"
#include "Registry.h"
#include "RurRibbonPager.h"
#include "RurToolBarStylers.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_ToolBar.h"
#include "StdCtrls.h"
#include "SysUtils.h"
#include "ToolBarTestSupport.h"

namespace {

// A ribbon whose mouse handlers a test calls straight, past the window's message handling.
class TMouseProbePager : public TRurToolBarPager {
public:
    using TRurToolBarPager::TRurToolBarPager;
    using TRurToolBarPager::MouseDown;
    using TRurToolBarPager::MouseUp;
    using TRurToolBarPager::TypeShortCutKey;
};

// A child of the ribbon that runs an action when it hears of a press on the ribbon, or of a key
// tip matched by what is typed.
class THearingChild : public TControl, public IPagerChildNotify {
public:
    enum TNews { Press, KeyTip };
    THearingChild(TWinControl* parent, TNews news, std::function<void()> action)
        : TControl(parent), FNews(news), FAction(std::move(action))
    {
        SetParent(parent);
        SetBounds(0, 0, 1, 1);
    }
    void PagerScenicChanged(bool, int) override {}
    void PagerMouseDown() override { Hear(Press); }
    void PagerFormMoved() override {}
    void PagerKeyTipMatched() override { Hear(KeyTip); }

private:
    void Hear(TNews news)
    {
        if (news == FNews)
            FAction();
    }
    TNews FNews;
    std::function<void()> FAction;
};

class PagerInteractionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Form = new TForm(nullptr);
        Form->SetBounds(60, 60, 640, 260);
    }
    static void TearDownTestSuite()
    {
        delete Form;
        Form = nullptr;
    }
    void SetUp() override
    {
        MakePager();
        ASSERT_TRUE(ShowActive(Form));
    }
    void TearDown() override { delete Pager; }

    void MakePager()
    {
        Pager = new TMouseProbePager(Form);
        Pager->SetParent(Form);
        Pager->Update();
        for (const char16_t* caption : {u"Home", u"Insert", u"Page", u"View"})
            Pager->AddRurPage(caption);
        Pager->SetActivePageIndex(0);
    }

    TPoint TabCentre(int index) const
    {
        const TRect r = Pager->GetTabRect(index);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    void ClickTab(int index, int clicks = 1) { ::ClickTab(Pager, index, clicks); }
    void FocusPager()
    {
        Pager->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == Pager; }));
    }
    void PressOnPager(WORD key)
    {
        FocusPager();
        PressKey(key);
    }
    // A key as the thread's queue delivers it, with the key state the timer reads.
    static void HoldAlt(bool down)
    {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_MENU] = down ? 0x80 : 0;
        SetKeyboardState(keys);
        PostMessageW(GetFocus(), down ? WM_SYSKEYDOWN : WM_SYSKEYUP, VK_MENU, down ? 0x20000001 : 0xE0000001);
    }
    static bool TipShown(TRurPage* page)
    {
        return page->ShortCutHintShown();
    }

    static TForm* Form;
    TRurToolBarPager* Pager = nullptr;
};
TForm* PagerInteractionTest::Form = nullptr;

TEST_F(PagerInteractionTest, ClickingATabSelectsItsPage)
{
    std::string events;
    Pager->SetOnTabClick(TTabClickEvent([&](TObject*, int index) { events += "click " + std::to_string(index) + ";"; }));
    Pager->SetOnTabChanged(TNotifyEvent([&](TObject*) { events += "changed;"; }));
    ClickTab(2);
    EXPECT_EQ(Pager->ActivePageIndex(), 2);
    EXPECT_EQ(events, "click 2;changed;");

    // A disabled tab is clicked but not selected.
    events.clear();
    Pager->RurPages(1)->SetTabEnabled(false);
    ClickTab(1);
    EXPECT_EQ(Pager->ActivePageIndex(), 2);
    EXPECT_EQ(events, "click 1;");

    // Hovering makes a tab hot; off the tabs it is not.
    MouseAt(Pager, WM_MOUSEMOVE, TabCentre(3));
    EXPECT_EQ(Pager->HotPageIndex(), 3);
    MouseAt(Pager, WM_MOUSEMOVE, Point(TabCentre(3).X, Pager->GetTabsArea().Bottom - 1));
    MouseAt(Pager, WM_MOUSEMOVE, Point(5, Pager->GetTabsArea().Top + 2));
    EXPECT_EQ(Pager->HotPageIndex(), -1);
}

// A handler that frees the ribbon ends the ribbon's work there: nothing of it is read afterwards.
// The clicks go straight to the ribbon's mouse handling.
TEST_F(PagerInteractionTest, AHandlerThatFreesTheRibbonEndsItsWork)
{
    delete Pager;
    // Escape hands the focus back to the control before the ribbon.
    const std::unique_ptr<TEdit> before(new TEdit(nullptr));
    before->SetParent(Form);
    TGuardHeap guard;
    const TNotifyEvent freeing([this](TObject*) { delete std::exchange(Pager, nullptr); });
    const TTabClickEvent freeingOnTab([freeing](TObject* sender, int) { freeing(sender); });
    const auto click = [this](int tab) {
        auto* probe = static_cast<TMouseProbePager*>(Pager);
        const TPoint at = TabCentre(tab);
        probe->MouseDown(mbLeft, TShiftState{ssLeft}, at.X, at.Y);
        if (Pager)
            probe->MouseUp(mbLeft, TShiftState{}, at.X, at.Y);
    };
    // A group that frees the ribbon when it takes the focus.
    const auto freeingGroup = [&](TRurPage* page) {
        auto* group = new TRurToolBar(page);
        page->AddRurToolBar(group);
        group->SetOnEnter(freeing);
    };
    const struct {
        const char* name;
        std::function<void()> arm, act;
    } cases[] = {
        {"changing", [&] { Pager->SetOnChanging(TTabChangingEvent([&](TObject* s, int, int, bool&) { freeing(s); })); },
         [&] { Pager->SetActivePageIndex(2); }},
        {"tab changed", [&] { Pager->SetOnTabChanged(freeing); }, [&] { Pager->SetActivePageIndex(2); }},
        {"tab click", [&] { Pager->SetOnTabClick(freeingOnTab); }, [&] { click(2); }},
        {"change by click", [&] { Pager->SetOnChange(freeing); }, [&] { click(2); }},
        {"tab changed by click", [&] { Pager->SetOnTabChanged(freeing); }, [&] { click(2); }},
        {"collapse", [&] { Pager->SetOnCollaps(freeing); },
         [&] {
             click(0);
             click(0);
         }},
        {"expand", [&] { Pager->SetOnExpand(freeing); },
         [&] {
             Pager->Collaps();
             Pager->Expand();
         }},
        // Removing or moving the active page selects another one.
        {"changing on removing",
         [&] { Pager->SetOnChanging(TTabChangingEvent([&](TObject* s, int, int, bool&) { freeing(s); })); },
         [&] { Pager->RemoveRurPage(Pager->ActivePage()); }},
        {"tab changed on removing", [&] { Pager->SetOnTabChanged(freeing); },
         [&] { Pager->RemoveRurPage(Pager->ActivePage()); }},
        {"change on moving", [&] { Pager->SetOnChange(freeing); }, [&] { Pager->MoveRurPage(0, 2); }},
        {"tab changed on moving", [&] { Pager->SetOnTabChanged(freeing); }, [&] { Pager->MoveRurPage(0, 2); }},
        {"a child told of the press",
         [&] { new THearingChild(Pager, THearingChild::Press, [&] { freeing(nullptr); }); }, [&] { click(2); }},
        {"a child told of a matched key tip",
         [&] {
             Pager->RurPages(2)->SetShortCutHint(u"P2");
             new THearingChild(Pager, THearingChild::KeyTip, [&] { freeing(nullptr); });
         },
         [&] { static_cast<TMouseProbePager*>(Pager)->TypeShortCutKey('P'); }},
        // The keys that move the ribbon's focus or page.
        {"tab changed by an arrow key", [&] { Pager->SetOnTabChanged(freeing); }, [&] { PressOnPager(VK_RIGHT); }},
        {"leaving by escape", [&] { Pager->SetOnExit(freeing); }, [&] { PressOnPager(VK_ESCAPE); }},
        {"entering the page", [&] { freeingGroup(Pager->ActivePage()); }, [&] { PressOnPager(VK_DOWN); }},
        // A page's key tip puts the focus into the page's first group.
        {"entering the page by its key tip",
         [&] {
             Pager->RurPages(2)->SetShortCutHint(u"P");
             freeingGroup(Pager->RurPages(2));
         },
         [&] {
             FocusPager();
             Pager->ShowTabShortCutHints();
             PressKey('P');
         }},
        {"entering the ribbon", [&] { Pager->SetOnEnter(freeing); }, [&] { Pager->SetFocus(); }},
        // A collapsed ribbon's pop-up puts the focus into its page's first group as it opens.
        {"entering the floating page by its key tip",
         [&] {
             Pager->RurPages(2)->SetShortCutHint(u"P");
             freeingGroup(Pager->RurPages(2));
             Pager->Collaps();
         },
         [&] {
             FocusPager();
             Pager->ShowTabShortCutHints();
             PressKey('P');
         }},
        {"entering the floating page by a release on its tab",
         [&] {
             freeingGroup(Pager->RurPages(2));
             Pager->Collaps();
         },
         [&] {
             auto* probe = static_cast<TMouseProbePager*>(Pager);
             probe->MouseDown(mbLeft, TShiftState{ssLeft}, TabCentre(0).X, TabCentre(0).Y);
             probe->MouseUp(mbLeft, TShiftState{}, TabCentre(2).X, TabCentre(2).Y);
         }},
    };
    for (const auto& c : cases) {
        MakePager();
        c.arm();
        c.act();
        EXPECT_EQ(Pager, nullptr) << c.name;
        PumpFor(30);
    }
}

// A page-change handler may take pages off the ribbon, the one asked for among them.
TEST_F(PagerInteractionTest, APageTakenOffWhileTheChangeIsAskedForIsNotShown)
{
    Pager->SetOnChanging(TTabChangingEvent([this](TObject*, int, int, bool&) {
        while (Pager->RurPageCount() > 2)
            delete Pager->RurPages(Pager->RurPageCount() - 1);
    }));
    Pager->SetActivePageIndex(3);
    EXPECT_EQ(Pager->ActivePageIndex(), 0);
    EXPECT_EQ(Pager->RurPageCount(), 2);
}

TEST_F(PagerInteractionTest, TwoClicksOnTheActiveTabCollapseAndExpand)
{
    const int height = Pager->Height();
    int collapses = 0, expands = 0;
    Pager->SetOnCollaps(TNotifyEvent([&](TObject*) { ++collapses; }));
    Pager->SetOnExpand(TNotifyEvent([&](TObject*) { ++expands; }));

    ClickTab(0);
    EXPECT_TRUE(Pager->Expanded());
    ClickTab(0);
    EXPECT_FALSE(Pager->Expanded());
    EXPECT_EQ(Pager->Height(), 26 + 26);
    EXPECT_EQ(collapses, 1);

    // A double click on the collapsed ribbon's tab (the first click opens its floating page).
    ClickTab(0, 2);
    EXPECT_TRUE(Pager->Expanded());
    EXPECT_EQ(Pager->Height(), height);
    EXPECT_EQ(expands, 1);

    // Two clicks right after one that selected the tab do not collapse.
    ClickTab(1);
    ClickTab(1);
    EXPECT_TRUE(Pager->Expanded());

    // Expanding an expanded ribbon reports nothing; with the switch off clicks never collapse.
    Pager->Expand();
    EXPECT_EQ(expands, 1);
    Pager->SetHidePagesOnDblClick(false);
    for (int i = 0; i < 3; ++i)
        ClickTab(1);
    EXPECT_TRUE(Pager->Expanded());
}

TEST_F(PagerInteractionTest, TheCollapsedStateIsKeptBetweenRuns)
{
    const String key = u"Software\\TavinTests\\Ribbon";
    const String iniName = u"ribbon-state-test.ini";
    DeleteFileW(L"ribbon-state-test.ini");
    for (TPersistenceLocation location : {plRegistry, plIniFile}) {
        SCOPED_TRACE(location == plRegistry ? "registry" : "INI file");
        const auto makePager = [&] {
            auto* pager = new TRurToolBarPager(Form);
            pager->Persistence()->SetLocation(location);
            pager->Persistence()->SetKey(location == plRegistry ? key : iniName);
            pager->Persistence()->SetSection(u"Pager");
            pager->Persistence()->SetEnabled(true);
            pager->SetParent(Form);
            pager->AddRurPage(u"One");
            pager->SetActivePageIndex(0);
            pager->Update();
            return pager;
        };
        TRurToolBarPager* first = makePager();
        EXPECT_TRUE(first->Expanded());
        first->Collaps();
        delete first;

        std::unique_ptr<TCustomIniFile> store = location == plRegistry
                                                    ? std::unique_ptr<TCustomIniFile>(new TRegistryIniFile(key))
                                                    : std::unique_ptr<TCustomIniFile>(new TMemIniFile(iniName));
        EXPECT_EQ(store->ReadInteger(u"Pager", u"Minimized", -1), 1);
        EXPECT_EQ(store->ReadInteger(u"Pager", u"ShowQATBelow", -1), 0);

        TRurToolBarPager* second = makePager();
        EXPECT_FALSE(second->Expanded());
        second->Expand();
        delete second;
        TRurToolBarPager* third = makePager();
        EXPECT_TRUE(third->Expanded());
        delete third;
    }
    TRegistry registry;
    registry.DeleteKey(key);
    DeleteFileW(L"ribbon-state-test.ini");
}

TEST_F(PagerInteractionTest, AltShowsKeyTipsAndTypingOneSelectsItsPage)
{
    const char16_t* tips[] = {u"H", u"N", u"P1", u"P2"};
    for (int i = 0; i < 4; ++i)
        Pager->RurPages(i)->SetShortCutHint(tips[i]);
    Pager->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return Pager->Focused(); }));

    TMenuWatchdog watchdog;
    // A tap on Alt: the tips show once it is released, one under each tab.
    HoldAlt(true);
    HoldAlt(false);
    ASSERT_TRUE(PumpUntil([&] { return Pager->TabShortCutHintShowing(); }));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(TipShown(Pager->RurPages(i))) << i;
    const TRect tab = Pager->GetTabRect(0);
    const TPoint tabOnScreen = Pager->ClientToScreen(tab.TopLeft());
    TShortCutHintWindow* tip = Pager->RurPages(0)->ShortCutHintWindow();
    // Centred on the tab's bottom edge.
    EXPECT_NEAR(tip->Top() + tip->Height() / 2, tabOnScreen.Y + tab.Height(), 1);
    EXPECT_NEAR(tip->Left() + tip->Width() / 2, tabOnScreen.X + tab.Width() / 2, 1);

    // "P" leaves both P tips up and hides the others; "2" selects the page.
    PressKey('P');
    EXPECT_TRUE(Pager->TabShortCutHintShowing());
    EXPECT_FALSE(TipShown(Pager->RurPages(0)));
    EXPECT_TRUE(TipShown(Pager->RurPages(2)));
    EXPECT_TRUE(TipShown(Pager->RurPages(3)));
    PressKey(VK_NUMPAD2);
    EXPECT_EQ(Pager->ActivePageIndex(), 3);
    EXPECT_FALSE(Pager->TabShortCutHintShowing());
    EXPECT_FALSE(TipShown(Pager->RurPages(3)));

    // Alt held: nothing for a while, the tips after 700 ms, and they stay when it is released;
    // Alt again hides them.
    HoldAlt(true);
    PumpFor(300);
    EXPECT_FALSE(Pager->TabShortCutHintShowing());
    ASSERT_TRUE(PumpUntil([&] { return Pager->TabShortCutHintShowing(); }));
    HoldAlt(false);
    PumpFor(100);
    EXPECT_TRUE(Pager->TabShortCutHintShowing());
    HoldAlt(true);
    HoldAlt(false);
    EXPECT_TRUE(PumpUntil([&] { return !Pager->TabShortCutHintShowing(); }));

    // Escape and the arrows leave key-tip mode too.
    HoldAlt(true);
    HoldAlt(false);
    ASSERT_TRUE(PumpUntil([&] { return Pager->TabShortCutHintShowing(); }));
    PressKey(VK_LEFT);
    EXPECT_FALSE(Pager->TabShortCutHintShowing());
    EXPECT_EQ(Pager->ActivePageIndex(), 2);
}

// On the expanded ribbon a tab's tip leads into the page: its first group takes the focus and the
// groups' buttons show their tips; a button's letter clicks it, a letter matching nothing beeps
// and ends the mode, and a click on the page ends it too.
TEST_F(PagerInteractionTest, ATabsKeyTipLeadsIntoItsGroups)
{
    TRurPage* insert = Pager->RurPages(1);
    insert->SetShortCutHint(u"N");
    int clicks[3] = {};
    std::vector<TRurGlowButton*> buttons;
    for (int group = 0; group < 2; ++group) {
        auto* toolBar = new TRurToolBar(insert);
        toolBar->SetWidth(150);
        insert->AddRurToolBar(toolBar);
        for (int b = 0; b < (group == 0 ? 1 : 2); ++b) {
            auto* glow = new TRurGlowButton(toolBar);
            const int index = static_cast<int>(buttons.size());
            glow->SetCaption(index == 0 ? u"Table" : index == 1 ? u"Picture" : u"Chart");
            glow->SetShortCutHint(index == 0 ? u"T" : index == 1 ? u"P" : u"C");
            glow->SetOnClick(TNotifyEvent([&clicks, index](TObject*) { ++clicks[index]; }));
            glow->SetParent(toolBar);
            buttons.push_back(glow);
        }
    }
    const auto tipShown = [](TRurGlowButton* glow) {
        TShortCutHintWindow* tip = glow->ShortCutHintWindow();
        return tip && tip->HandleAllocated() && IsWindowVisible(tip->Handle());
    };
    const auto typeTabTip = [&] {
        Pager->SetFocus();
        EXPECT_TRUE(PumpUntil([&] { return Pager->Focused(); }));
        HoldAlt(true);
        HoldAlt(false);
        EXPECT_TRUE(PumpUntil([&] { return Pager->TabShortCutHintShowing(); }));
        PressKey('N');
    };

    TMenuWatchdog watchdog;
    typeTabTip();
    EXPECT_EQ(Pager->ActivePageIndex(), 1);
    EXPECT_FALSE(Pager->TabShortCutHintShowing());
    // The first group has the focus (it may hand it on to its first button).
    TRurToolBar* first = insert->FirstToolBar(true);
    ASSERT_TRUE(PumpUntil([&] {
        TWinControl* focused = FocusedControl();
        return focused && (focused == first || focused->Parent() == first);
    }));
    EXPECT_TRUE(insert->ToolBarKeyTipsShowing());
    for (size_t i = 0; i < buttons.size(); ++i)
        EXPECT_TRUE(tipShown(buttons[i])) << i;
    EXPECT_EQ(GetCapture(), insert->Handle());

    // The second group's letter, typed into the first group, clicks its button; the mode ends and
    // the focus goes back to where it was before Alt.
    PressKey('C');
    EXPECT_EQ(clicks[2], 1);
    EXPECT_EQ(clicks[0] + clicks[1], 0);
    EXPECT_FALSE(insert->ToolBarKeyTipsShowing());
    for (size_t i = 0; i < buttons.size(); ++i)
        EXPECT_FALSE(tipShown(buttons[i])) << i;
    EXPECT_NE(GetCapture(), insert->Handle());
    EXPECT_TRUE(PumpUntil([&] { return Pager->Focused(); }));

    // A letter that is no button's tip: nothing is clicked, the mode ends and the mouse is free.
    typeTabTip();
    ASSERT_TRUE(insert->ToolBarKeyTipsShowing());
    PressKey('Z');
    EXPECT_EQ(clicks[0] + clicks[1] + clicks[2], 1);
    EXPECT_FALSE(insert->ToolBarKeyTipsShowing());
    EXPECT_NE(GetCapture(), insert->Handle());

    // Alt while the groups' tips show goes back to the tabs' tips.
    typeTabTip();
    ASSERT_TRUE(insert->ToolBarKeyTipsShowing());
    HoldAlt(true);
    HoldAlt(false);
    EXPECT_TRUE(PumpUntil([&] { return Pager->TabShortCutHintShowing(); }));
    EXPECT_FALSE(insert->ToolBarKeyTipsShowing());
    EXPECT_FALSE(tipShown(buttons[0]));
    Pager->HideTabShortCutHints(true);

    // A click on the page while the tips show ends the mode.
    typeTabTip();
    ASSERT_TRUE(insert->ToolBarKeyTipsShowing());
    PostMessageW(insert->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(insert->Width() - 5, 10));
    PostMessageW(insert->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(insert->Width() - 5, 10));
    PumpFor(50);
    EXPECT_FALSE(insert->ToolBarKeyTipsShowing());
    EXPECT_FALSE(tipShown(buttons[0]));
    EXPECT_NE(GetCapture(), insert->Handle());
}

// Alt with a tab caption's accelerator letter selects that page and shows no key tips.
TEST_F(PagerInteractionTest, AltWithACaptionsAcceleratorSelectsThePage)
{
    Pager->RurPages(3)->SetCaption(u"&View");
    Pager->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return Pager->Focused(); }));
    TMenuWatchdog watchdog;
    HoldAlt(true);
    PostMessageW(GetFocus(), WM_SYSKEYDOWN, 'V', 0x20000001);
    PostMessageW(GetFocus(), WM_SYSKEYUP, 'V', 0xE0000001);
    HoldAlt(false);
    PumpFor(300);
    EXPECT_EQ(Pager->ActivePageIndex(), 3);
    EXPECT_FALSE(Pager->TabShortCutHintShowing());
}

TEST_F(PagerInteractionTest, CtrlF1CollapsesAndExpandsOnce)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_F1, 1);
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_F1, 0x40000001);  // auto-repeat
    PumpFor(50);
    EXPECT_FALSE(Pager->Expanded());
    PostMessageW(GetFocus(), WM_KEYUP, VK_F1, 0xC0000001);
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_F1, 1);
    PumpFor(50);
    EXPECT_TRUE(Pager->Expanded());
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
}

TEST_F(PagerInteractionTest, TabsPaintInTheirStateColours)
{
    TTabAppearance* a = Pager->CurrentToolBarStyler()->TabAppearance();
    a->BackGround()->SetColor(TColor(0x00C0C0C0));
    a->BackGround()->SetColorTo(clNone);
    for (auto [set, colour] : {std::pair{&TTabAppearance::SetColorSelected, TColor(0x000000C0)},
                               std::pair{&TTabAppearance::SetColorSelectedTo, TColor(0x000000C0)},
                               std::pair{&TTabAppearance::SetColorMirrorSelected, TColor(0x000000C0)},
                               std::pair{&TTabAppearance::SetColorMirrorSelectedTo, TColor(0x000000C0)},
                               std::pair{&TTabAppearance::SetColorHot, TColor(0x0000C000)},
                               std::pair{&TTabAppearance::SetColorHotTo, TColor(0x0000C000)},
                               std::pair{&TTabAppearance::SetColorMirrorHot, TColor(0x0000C000)},
                               std::pair{&TTabAppearance::SetColorMirrorHotTo, TColor(0x0000C000)},
                               std::pair{&TTabAppearance::SetColor, TColor(0x00C00000)},
                               std::pair{&TTabAppearance::SetColorTo, TColor(0x00C00000)},
                               std::pair{&TTabAppearance::SetColorMirror, TColor(0x00C00000)},
                               std::pair{&TTabAppearance::SetColorMirrorTo, TColor(0x00C00000)}})
        (a->*set)(colour);
    MouseAt(Pager, WM_MOUSEMOVE, TabCentre(2));
    ASSERT_EQ(Pager->HotPageIndex(), 2);
    // Near the top-left of each tab, clear of its text.
    const auto probe = [&](TBitmap* face, int index) {
        const TRect r = Pager->GetTabRect(index);
        return PixelOf(face, r.Left + 2, r.Top + 4);
    };
    struct Case {
        bool nonSelected;
        int index;
        TColor expected;
    };
    for (const Case& c : {Case{false, 0, TColor(0x000000C0)}, Case{false, 2, TColor(0x0000C000)},
                          Case{false, 1, TColor(0x00C0C0C0)}, Case{true, 1, TColor(0x00C00000)},
                          Case{true, 3, TColor(0x00C00000)}}) {
        SCOPED_TRACE(c.index);
        Pager->SetShowNonSelectedTabs(c.nonSelected);
        // The glow of the hot tab is at its end.
        PumpUntil([&] { return !Pager->RurPages(2)->GlowRunning() || Pager->RurPages(2)->StepHover() >= 100; });
        std::unique_ptr<TBitmap> face = Snapshot(Pager);
        EXPECT_EQ(probe(face.get(), c.index), c.expected);
        AddToContactSheet(c.nonSelected ? u"tabs, non-selected shown" : u"tabs", face.get());
    }
}

// A press on a tab holds until its release; when its capture goes first, the press ends then.
TEST_F(PagerInteractionTest, ATabPressWhoseCaptureGoesEndsThen)
{
    for (const TCaptureLoss& loss : CaptureLosses()) {
        SCOPED_TRACE(loss.Way);
        PressAndLoseCapture(loss, *Pager, [&] {
            MouseAt(Pager, WM_LBUTTONDOWN, TabCentre(0), MK_LBUTTON);
            ASSERT_TRUE(Pager->Pressed() || loss.FromPressHandler) << "the press holds";
        });
        EXPECT_FALSE(Pager->Pressed());
    }
}

// A box that the active tab's click handler brings up takes the press's capture, and the release
// goes to it: once the box is answered no window holds the capture, and the tab is not drawn
// pressed as it is while a press holds it.
TEST_F(PagerInteractionTest, ABoxFromTheTabClickHandlerEndsTheTabsPress)
{
    const auto edit = std::make_unique<TEdit>(nullptr);
    edit->SetParent(Form);
    edit->SetBounds(10, 200, 100, 22);
    edit->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == edit.get(); }));
    // A style whose pressed tab has a border of its own colour.
    const auto styler = std::make_unique<TRurToolBarOfficeStyler>(nullptr);
    styler->SetStyle(bsOffice2010Blue);
    const TColor pressed = clLime;
    styler->TabAppearance()->SetBorderColorDown(pressed);
    Pager->SetToolBarStyler(styler.get());
    const auto pressedBorder = [&] { return CountOf(Snapshot(Pager).get(), Pager->GetTabRect(0), pressed); };
    const auto pressTab = [&] {
        MouseAt(Pager, WM_MOUSEMOVE, TabCentre(0));
        MouseAt(Pager, WM_LBUTTONDOWN, TabCentre(0), MK_LBUTTON);
    };
    pressTab();
    const int held = pressedBorder();
    ASSERT_GT(held, 0) << "a held press shows the pressed border";
    MouseAt(Pager, WM_LBUTTONUP, TabCentre(0));
    ASSERT_EQ(pressedBorder(), 0);
    PumpFor(700); // past the double-click time: the next press is a press of its own

    int clicks = 0;
    Pager->SetOnTabClick(TTabClickEvent([&](TObject*, int) {
        ++clicks;
        ShowMessageBoxOver(*Pager);
    }));
    pressTab();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(Pager->Pressed());
    EXPECT_EQ(pressedBorder(), 0) << "not the " << held << " pixels of a held press";
}

} // namespace

// The key-tip window of a tab belongs to the pager: a page whose pager goes while its tip shows
// takes a new tip from its next pager.
TEST(PagerKeyTipLifetime, APagesKeyTipGoesWithItsPager)
{
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(60, 60, 500, 200);
    TGuardHeap guard;
    auto* first = new TRurToolBarPager(form.get());
    first->SetParent(form.get());
    first->Update();
    auto* page = new TRurPage(form.get());
    first->AddRurPage(page);
    page->SetShortCutHint(u"H");
    first->ShowTabShortCutHints();
    ASSERT_NE(page->ShortCutHintWindow(), nullptr);
    delete first;
    EXPECT_EQ(page->ShortCutHintWindow(), nullptr);
    auto* second = new TRurToolBarPager(form.get());
    second->SetParent(form.get());
    second->Update();
    page->SetRurToolBarPager(second);
    second->ShowTabShortCutHints();
    EXPECT_NE(page->ShortCutHintWindow(), nullptr);
    second->HideTabShortCutHints(true);
}
