// Docking a control by dragging it with real mouse messages: into a dock site, out into a floating
// window of its own and back, how the floating window lives and goes, and handlers that free the
// control on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "ComponentLink.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "support/GuardHeap.h"
#include "support/GuiTestSupport.h"

namespace {

struct TDockEnd {
    TObject* Target;
    TPoint At;
};

// A form with a dock site on its right and a panel that docks by dragging on its left.
// Public: the cases of a table act on it.
class DockTest : public ::testing::Test {
public:
    void SetUp() override
    {
        Form.SetBounds(60, 60, 440, 280);
        Site = new TPanel(&Form);
        Site->SetParent(&Form);
        Site->SetBounds(200, 10, 210, 200);
        Site->SetDockSite(true);
        Client = new TPanel(&Form);
        Client->SetParent(&Form);
        Client->SetBounds(10, 10, 120, 80);
        Client->SetDragKind(dkDock);
        Client->SetDragMode(dmAutomatic);
        Client->SetOnStartDock(TStartDockEvent([this](TObject* sender, TDragDockObject*&) { Starts.push_back(sender); }));
        Client->SetOnEndDock(
            TEndDragEvent([this](TObject*, TObject* target, int x, int y) { Ends.push_back({target, Point(x, y)}); }));
        ASSERT_TRUE(ShowActive(&Form));
    }

    // Presses on the client at Grab, drags it past the drag distance to a point of another control,
    // and there releases it (or presses Escape).
    void DragClientTo(TWinControl* over, TPoint p, bool escape = false)
    {
        MouseAt(Client, WM_LBUTTONDOWN, Grab, MK_LBUTTON);
        MouseAt(Client, WM_MOUSEMOVE, Point(Grab.X + 30, Grab.Y + 30), MK_LBUTTON);
        const TPoint at = Client->ScreenToClient(over->ClientToScreen(p));
        MouseAt(Client, WM_MOUSEMOVE, at, MK_LBUTTON);
        if (escape)
            PressKey(VK_ESCAPE);
        else
            MouseAt(Client, WM_LBUTTONUP, at);
    }

    static TPoint ClientOriginOf(TWinControl* control)
    {
        POINT origin{0, 0};
        ClientToScreen(control->Handle(), &origin);
        return Point(origin.x, origin.y);
    }

    TPointerBack PointerBack;
    TForm Form{nullptr};
    TPanel *Site = nullptr, *Client = nullptr;
    const TPoint Grab = Point(20, 15);
    std::vector<TObject*> Starts;
    std::vector<TDockEnd> Ends;
};

TEST_F(DockTest, ADockDragDocksIntoASiteAndFloatsAnywhereElse)
{
    DragClientTo(Site, Point(60, 70));
    ASSERT_EQ(Client->Parent(), Site);
    // Where the outline was: the pointer holds the control where it was pressed.
    EXPECT_EQ(Client->BoundsRect(), Bounds(60 - Grab.X, 70 - Grab.Y, 120, 80));
    EXPECT_FALSE(Client->Floating());
    EXPECT_EQ(Starts, std::vector<TObject*>{Client});
    ASSERT_EQ(Ends.size(), 1u);
    EXPECT_EQ(Ends[0].Target, Site);
    EXPECT_EQ(Ends[0].At, Point(60, 70));
    EXPECT_EQ(GetCapture(), nullptr);

    // Released over the form, which is no dock site: a tool window of its own, the control filling it.
    DragClientTo(&Form, Point(30, 150));
    ASSERT_TRUE(Client->Floating());
    auto* host = dynamic_cast<TCustomDockForm*>(Client->Parent());
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(IsWindowVisible(host->Handle()));
    EXPECT_NE(GetWindowLongPtrW(host->Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    EXPECT_EQ(ClientOriginOf(host), Form.ClientToScreen(Point(30 - Grab.X, 150 - Grab.Y)));
    EXPECT_EQ(Client->BoundsRect(), Bounds(0, 0, 120, 80));
    ASSERT_EQ(Ends.size(), 2u);
    EXPECT_EQ(Ends[1].Target, host);
    EXPECT_EQ(Ends[1].At, Grab);

    // Closing the window hides the control; showing the control shows the window.
    SendMessageW(host->Handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(Client->Visible());
    EXPECT_FALSE(IsWindowVisible(host->Handle()));
    Client->Show();
    EXPECT_TRUE(IsWindowVisible(host->Handle()));

    // Docked again, the control leaves its floating window, which goes.
    TComponentLink<TCustomDockForm> floatingWindow(host);
    DragClientTo(Site, Point(30, 30));
    EXPECT_EQ(Client->Parent(), Site);
    EXPECT_TRUE(PumpUntil([&] { return !floatingWindow; }));
    EXPECT_EQ(Starts.size(), 3u);
    EXPECT_EQ(Ends.size(), 3u);
}

TEST_F(DockTest, AControlReleasedBeforeItMovedOrCancelledWithEscapeStaysWhereItWas)
{
    MouseAt(Client, WM_LBUTTONDOWN, Grab, MK_LBUTTON);
    MouseAt(Client, WM_LBUTTONUP, Grab);
    DragClientTo(Site, Point(60, 70), true);
    EXPECT_EQ(Client->Parent(), &Form);
    EXPECT_EQ(Client->BoundsRect(), Bounds(10, 10, 120, 80));
    EXPECT_EQ(Starts.size(), 2u);
    ASSERT_EQ(Ends.size(), 2u);
    for (const TDockEnd& end : Ends)
        EXPECT_EQ(end.Target, nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(Client->Dragging());
}

// The dock site is asked and told of the drag: OnGetSiteInfo whether it takes the control at all,
// OnDockOver as the pointer enters, moves over and leaves it, OnDockDrop once the control lies in
// it; the site the control leaves is asked by OnUnDock. Each may refuse: the control then floats,
// or stays where it was.
TEST_F(DockTest, TheDockSiteIsAskedAndToldOfTheDockDrag)
{
    enum TWhere { InSite, Floating, OnForm };
    const struct {
        const char* Name;
        bool StartsInSite;
        bool CanDock, NarrowInfluence, Accept, AllowUnDock, Escape;
        TWhere Ends;
        std::vector<TDragState> States;
    } cases[] = {
        {"taken", false, true, false, true, true, false, InSite, {dsDragEnter, dsDragMove}},
        {"its site info refuses", false, false, false, true, true, false, Floating, {}},
        {"its influence holds no pointer", false, true, true, true, true, false, Floating, {}},
        {"its dock over refuses", false, true, false, false, true, false, Floating,
         {dsDragEnter, dsDragMove, dsDragLeave}},
        {"escaped over it", false, true, false, true, true, true, OnForm, {dsDragEnter, dsDragMove, dsDragLeave}},
        {"left with its leave", true, true, false, true, true, false, Floating, {dsDragEnter, dsDragMove, dsDragLeave}},
        {"not let go", true, true, false, true, false, false, InSite, {dsDragEnter, dsDragMove, dsDragLeave}},
    };
    const TPoint dropAt = Point(60, 70);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Client->SetParent(c.StartsInSite ? static_cast<TWinControl*>(Site) : &Form);
        Client->SetBounds(10, 10, 120, 80);
        std::vector<TDragState> states;
        std::vector<TControl*> infoClients, undocked, dropped;
        TRect influenceGiven{};
        TPoint pointerGiven{}, droppedAt{};
        Site->SetOnGetSiteInfo(TGetSiteInfoEvent([&](TObject*, TControl* client, TRect& influence, TPoint pointer,
                                                     bool& canDock) {
            infoClients.push_back(client);
            influenceGiven = influence;
            pointerGiven = pointer;
            if (c.NarrowInfluence)
                influence = Bounds(influence.Left, influence.Top, 10, 10);
            canDock = c.CanDock;
        }));
        Site->SetOnDockOver(TDockOverEvent([&](TObject*, TDragDockObject* source, int, int, TDragState state,
                                               bool& accept) {
            EXPECT_EQ(source->Control(), Client);
            states.push_back(state);
            accept = c.Accept;
        }));
        Site->SetOnDockDrop(TDockDropEvent([&](TObject*, TDragDockObject* source, int x, int y) {
            EXPECT_EQ(Client->Parent(), Site); // told once the control lies in it
            dropped.push_back(source->Control());
            droppedAt = Point(x, y);
        }));
        Site->SetOnUnDock(TUnDockEvent([&](TObject*, TControl* client, TWinControl* newTarget, bool& allow) {
            EXPECT_EQ(newTarget, nullptr); // the form is no dock site: the control would float
            undocked.push_back(client);
            allow = c.AllowUnDock;
        }));
        if (c.StartsInSite)
            DragClientTo(&Form, Point(30, 150), c.Escape);
        else
            DragClientTo(Site, dropAt, c.Escape);
        // The pointer may stop over the site more than once on its way: moves in a row count once.
        states.erase(std::unique(states.begin(), states.end()), states.end());
        EXPECT_EQ(states, c.States);
        if (c.Ends == Floating) {
            EXPECT_TRUE(Client->Floating());
        } else {
            EXPECT_EQ(Client->Parent(), c.Ends == InSite ? static_cast<TWinControl*>(Site) : &Form);
        }
        const std::vector<TControl*> none, client{Client};
        EXPECT_EQ(dropped, c.Ends == InSite && !c.StartsInSite ? client : none);
        EXPECT_EQ(undocked, c.StartsInSite ? client : none);
        if (!c.StartsInSite) {
            ASSERT_FALSE(infoClients.empty());
            EXPECT_EQ(infoClients.front(), Client);
            const TPoint siteOrigin = Site->ClientToScreen(Point(0, 0));
            EXPECT_EQ(influenceGiven, Bounds(siteOrigin.X, siteOrigin.Y, Site->Width(), Site->Height()));
            EXPECT_EQ(pointerGiven, Site->ClientToScreen(dropAt));
        }
        if (!dropped.empty()) {
            EXPECT_EQ(droppedAt, dropAt);
        }
    }
}

namespace {

// Frees the dock client from one of its handlers (a method: a bound lambda would go with it).
struct TClientFreeing : TObject {
    TControl* Client = nullptr;
    void Free() { delete std::exchange(Client, nullptr); }
    void OnStart(TObject*, TDragDockObject*&) { Free(); }
    void OnEnd(TObject*, TObject*, int, int) { Free(); }
};

} // namespace

TEST_F(DockTest, TheControlOrItsFormFreedAtAnyStepLeavesNothingBehind)
{
    const struct {
        const char* Name;
        void (*Act)(DockTest&, TClientFreeing&);
    } cases[] = {
        {"by its OnStartDock",
         [](DockTest& t, TClientFreeing& f) {
             t.Client->SetOnStartDock(MakeHandler<&TClientFreeing::OnStart>(&f));
             MouseAt(t.Client, WM_LBUTTONDOWN, t.Grab, MK_LBUTTON);
         }},
        {"by its OnEndDock once it floats",
         [](DockTest& t, TClientFreeing& f) {
             t.Client->SetOnEndDock(MakeHandler<&TClientFreeing::OnEnd>(&f));
             t.DragClientTo(&t.Form, Point(30, 150));
         }},
        {"while it floats",
         [](DockTest& t, TClientFreeing& f) {
             t.DragClientTo(&t.Form, Point(30, 150));
             f.Free();
         }},
        {"with the form that owns it, while it floats",
         [](DockTest& t, TClientFreeing& f) {
             auto* other = new TForm(nullptr);
             other->InsertComponent(f.Client);
             t.DragClientTo(&t.Form, Point(30, 150));
             f.Client = nullptr;
             delete other;
         }},
        {"in the middle of the drag",
         [](DockTest& t, TClientFreeing& f) {
             MouseAt(t.Client, WM_LBUTTONDOWN, t.Grab, MK_LBUTTON);
             MouseAt(t.Client, WM_MOUSEMOVE, Point(t.Grab.X + 40, t.Grab.Y + 40), MK_LBUTTON);
             f.Free();
             MouseAt(&t.Form, WM_MOUSEMOVE, Point(300, 100), MK_LBUTTON);
             MouseAt(&t.Form, WM_LBUTTONUP, Point(300, 100));
         }},
    };
    delete Client;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const int forms = Screen->FormCount();
        {
            TGuardHeap guard;
            Client = new TPanel(nullptr);
            Client->SetParent(&Form);
            Client->SetBounds(10, 10, 120, 80);
            Client->SetDragKind(dkDock);
            Client->SetDragMode(dmAutomatic);
            TClientFreeing freeing;
            freeing.Client = Client;
            c.Act(*this, freeing);
            delete freeing.Client;
            Client = nullptr;
        }
        EXPECT_EQ(Screen->FormCount(), forms) << "the floating window goes with the control";
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

} // namespace
