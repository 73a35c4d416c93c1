// The pager among the windows around it: the glass decision and its region, the resize edges
// left to the form, the parent form watched through the subclass chain, and a maximized MDI
// child's buttons in the tab row.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "RurRibbonPager.h"
#include "RurToolBarStylers.h"
#include "RurToolBar_Styler.h"

namespace {

// Tests a ribbon pager against real windows, from pure geometry up to a live MDI frame. Yes and No
// stand in for the system's answers, so the glass decision can be driven without the real desktop
// state. The fixture supplies a form with a one-page pager for the hit-test and form-watching
// tests, while the MDI test builds its own frame because it needs the MDI form style. Watching is
// switched by SetAutoMDIButtons, and the tests look at its effects from outside: window messages,
// update regions and button positions.
bool Yes() { return true; }
bool No() { return false; }

TEST(PagerGlassTest, GlassIsDecidedAtConstructionFromAllFourProbes)
{
    auto form = std::make_unique<TForm>(nullptr);
    struct Case {
        TRibbonGlassProbes probes;
        bool glass;
    };
    for (const Case& c : {Case{{Yes, Yes, Yes, Yes}, true}, Case{{Yes, Yes, Yes, No}, false},
                          Case{{No, Yes, Yes, Yes}, false}, Case{{Yes, No, Yes, Yes}, false},
                          Case{{Yes, Yes, No, Yes}, false}}) {
        // The probes are shared state read while the pager is constructed, so they must be set
        // before the new pager is made. Four rows turn off one probe each, showing that a single
        // No is enough to lose the glass.
        SetRibbonGlassProbes(c.probes);
        auto* pager = new TRurToolBarPager(form.get());
        EXPECT_EQ(pager->IsAeroVista(), c.glass);
        // A plain form is no ribbon form: glass goes off with the parent.
        pager->SetParent(form.get());
        EXPECT_FALSE(pager->IsAeroVista());
        delete pager;
    }
    // Puts the probes back for later tests. The loop uses EXPECT rather than ASSERT, so a failing
    // row still reaches this line.
    ResetRibbonGlassProbes();
}

TEST(PagerGlassTest, TheSystemButtonsWidthAndTheRegionCutOut)
{
    struct Case {
        bool designing;
        int major, minor;
        int caption, region;
    };
    // The last argument picks the region width over the caption width; the two differ only in the
    // 10.0 row, 135 against 130. At design time the version is ignored, so 10.0 gives 100.
    for (const Case& c : {Case{false, 6, 0, 100, 100}, Case{false, 6, 1, 110, 110}, Case{false, 6, 3, 110, 110},
                          Case{false, 10, 0, 135, 130}, Case{true, 10, 0, 100, 100}}) {
        EXPECT_EQ(GlassCaptionButtonsWidth(c.designing, c.major, c.minor, false), c.caption);
        EXPECT_EQ(GlassCaptionButtonsWidth(c.designing, c.major, c.minor, true), c.region);
    }
    // A 130 by 21 notch is cut from the top right corner of a 600 by 149 area: its left edge is at
    // 600 - 130 = 470. The polygon is closed, with the first point repeated as the seventh.
    const auto polygon = GlassRegionPolygon(600, 149, 130, 21);
    const std::array<TPoint, 7> expected{
        {{0, 0}, {470, 0}, {470, 21}, {600, 21}, {600, 149}, {0, 149}, {0, 0}}};
    EXPECT_EQ(polygon, expected);
}

// Form is passed to the pager as owner and parent, so Pager is a plain pointer that the fixture
// never deletes.
class PagerWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(40, 40, 500, 220);
        Pager = new TRurToolBarPager(Form.get());
        Pager->SetParent(Form.get());
        Pager->Update();
        Pager->AddRurPage(u"Home");
        Pager->SetActivePageIndex(0);
        Form->HandleNeeded();
    }
    std::unique_ptr<TForm> Form;
    TRurToolBarPager* Pager = nullptr;
};

TEST_F(PagerWindowTest, TheFormsResizeEdgesAreLeftToTheForm)
{
    const int w = Pager->Width();
    struct Case {
        int x, y, hit;
    };
    // Each pair straddles a border: y 0 to 3 and x 0 to 3 go to the form, and on the right the
    // last six pixels do, from w - 6 on. HTTRANSPARENT makes Windows ask the window underneath,
    // which lets the form answer with its own resize edge.
    for (const Case& c : {Case{100, 3, HTTRANSPARENT}, Case{100, 4, HTCLIENT}, Case{3, 50, HTTRANSPARENT},
                          Case{4, 50, HTCLIENT}, Case{w - 6, 50, HTTRANSPARENT}, Case{w - 7, 50, HTCLIENT}}) {
        EXPECT_EQ(Pager->NCHitTest(Point(c.x, c.y)), c.hit) << c.x << "," << c.y;
        // WM_NCHITTEST carries screen coordinates, so the client point is converted before the
        // same question goes through the window procedure.
        const TPoint screen = Pager->ClientToScreen(Point(c.x, c.y));
        EXPECT_EQ(SendMessageW(Pager->Handle(), WM_NCHITTEST, 0, MAKELPARAM(screen.X, screen.Y)), c.hit);
    }
}

// Counts position changes in the int whose address is passed as data, so that int must outlive the
// subclass. Handing on through DefSubclassProc keeps the hooks below and the form's own procedure
// running.
LRESULT CALLBACK CountingSubclass(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    if (msg == WM_WINDOWPOSCHANGED)
        ++*reinterpret_cast<int*>(data);
    return DefSubclassProc(window, msg, wParam, lParam);
}

TEST_F(PagerWindowTest, WatchingTheMDIParentLeavesItsUserDataAndOtherHooksAlone)
{
    const HWND form = Form->Handle();
    // A marker set before the watch starts, so a write to this slot when watching is turned on or
    // off would show.
    SetWindowLongPtrW(form, GWLP_USERDATA, 0x5A5A);
    Pager->SetAutoMDIButtons(true);
    // Another hook put in after the pager's.
    int seen = 0;
    SetWindowSubclass(form, CountingSubclass, 7, reinterpret_cast<DWORD_PTR>(&seen));
    EXPECT_EQ(GetWindowLongPtrW(form, GWLP_USERDATA), 0x5A5A);
    // The pager's hook now leaves from beneath a newer one, which must stay linked in the chain.
    Pager->SetAutoMDIButtons(false);
    EXPECT_EQ(GetWindowLongPtrW(form, GWLP_USERDATA), 0x5A5A);
    // The later hook still hears the form.
    SetWindowPos(form, nullptr, 50, 50, 520, 230, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_GT(seen, 0);
    EXPECT_NE(GetWindowLongPtrW(form, GWLP_WNDPROC), 0);
    // Must run before seen goes out of scope, since the form outlives this body and still gets
    // messages. The procedure and the id 7 together identify the subclass.
    RemoveWindowSubclass(form, CountingSubclass, 7);
}

// Each pager keeps its own watch: a second pager that stops watching, or goes, leaves the first
// one hearing the form.
TEST_F(PagerWindowTest, TwoPagersWatchTheOneFormApart)
{
    ASSERT_TRUE(ShowActive(Form.get()));
    // Empties the pager's update region, sends the form a position message and reports whether the
    // region has filled again. The message is sent directly with no-move and no-size flags, so no
    // real move or resize can cause the repaint.
    const auto repaintsWhenTheFormMoves = [&](TRurToolBarPager* pager) {
        UpdateWindow(Form->Handle());
        ValidateRect(pager->Handle(), nullptr);
        WINDOWPOS pos{Form->Handle(), nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE};
        SendMessageW(Form->Handle(), WM_WINDOWPOSCHANGED, 0, LParamOf(&pos));
        return GetUpdateRect(pager->Handle(), nullptr, FALSE) != FALSE;
    };
    auto* second = new TRurToolBarPager(Form.get());
    second->SetParent(Form.get());
    Pager->SetAutoMDIButtons(true);
    second->SetAutoMDIButtons(true);
    second->SetAutoMDIButtons(false);
    EXPECT_TRUE(repaintsWhenTheFormMoves(Pager));
    second->SetAutoMDIButtons(true);
    // Deleted while still watching, so its destruction has to end its own watch and leave the
    // first pager's in place.
    delete second;
    EXPECT_TRUE(repaintsWhenTheFormMoves(Pager));
    Pager->SetAutoMDIButtons(false);
    EXPECT_FALSE(repaintsWhenTheFormMoves(Pager)) << "nothing else repaints it";
}

TEST(PagerMDIButtonsTest, AMaximizedChildGetsItsButtonsInTheTabRow)
{
    auto frame = std::make_unique<TForm>(nullptr);
    frame->SetFormStyle(fsMDIForm);
    frame->SetBounds(40, 40, 640, 460);
    auto* pager = new TRurToolBarPager(frame.get());
    pager->SetParent(frame.get());
    pager->Update();
    pager->AddRurPage(u"Home");
    pager->SetActivePageIndex(0);
    ASSERT_TRUE(ShowActive(frame.get()));
    pager->SetAutoMDIButtons(true);
    // Taken before any child exists, as the fixed reference for where the buttons must start.
    const TRect tabsBefore = pager->GetTabsRect();

    auto* child = new TForm(frame.get());
    child->SetCaption(u"Document");
    child->SetFormStyle(fsMDIChild);
    ASSERT_TRUE(PumpUntil([&] { return frame->ActiveMDIChild() == child; }));
    pager->Repaint();
    EXPECT_FALSE(pager->MDIButtonsVisible());

    // Maximized: the three buttons show beyond the tabs, the help button moves left of them.
    child->SetWindowState(wsMaximized);
    // Repaints on each pass, so the wait does not depend on a paint arriving by itself.
    ASSERT_TRUE(PumpUntil([&] {
        pager->Repaint();
        return pager->MDIButtonsVisible();
    }));
    const TRect buttons = pager->GetMDIButtonsRect();
    EXPECT_EQ(buttons.Left, tabsBefore.Right + 2);
    // Three buttons of 16 pixels, each with a gap of 2, make 54; their left edges therefore lie 0,
    // 18 and 36 from the start.
    EXPECT_EQ(buttons.Width(), 3 * (16 + 2));
    ASSERT_NE(pager->MDICloseButton(), nullptr);
    EXPECT_TRUE(pager->MDICloseButton()->Visible());
    EXPECT_EQ(pager->MDIMinButton()->Left(), buttons.Left);
    EXPECT_EQ(pager->MDIMaxButton()->Left(), buttons.Left + 18);
    EXPECT_EQ(pager->MDICloseButton()->Left(), buttons.Left + 36);
    EXPECT_EQ(pager->GetHelpButtonRect().Right, buttons.Left - 2);

    // A wider frame moves them with the end of the tab row.
    frame->SetWidth(frame->Width() + 120);
    const TRect wider = pager->GetMDIButtonsRect();
    ASSERT_EQ(wider.Left, buttons.Left + 120);
    int left = wider.Left;
    for (TRurGlowButton* button : {pager->MDIMinButton(), pager->MDIMaxButton(), pager->MDICloseButton()}) {
        EXPECT_EQ(button->Left(), left);
        left += 18;
    }
    EXPECT_EQ(pager->GetHelpButtonRect().Right, wider.Left - 2);

    // They take the glow look of an assigned styler whenever it changes, as the caption's do.
    auto* styler = new TRurToolBarOfficeStyler(pager);
    pager->SetToolBarStyler(styler);
    // The colour changes after the styler is assigned, so a look copied once at assignment would
    // fail here.
    styler->GlowButtonAppearance()->SetColor(0x123456);
    for (TRurGlowButton* button : {pager->MDIMinButton(), pager->MDIMaxButton(), pager->MDICloseButton()})
        EXPECT_EQ(button->Appearance()->Color(), TColor(0x123456));

    // The restore button brings the child back, and the buttons go.
    ClickAt(pager->MDIMaxButton());
    // The child's state is checked without pumping, so the click must restore it at once; only the
    // hiding of the buttons is waited for.
    EXPECT_EQ(child->WindowState(), wsNormal);
    ASSERT_TRUE(PumpUntil([&] {
        pager->Repaint();
        return !pager->MDIButtonsVisible();
    }));
    EXPECT_FALSE(pager->MDICloseButton()->Visible());
    pager->SetAutoMDIButtons(false);
}

} // namespace
