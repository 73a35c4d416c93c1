// Docking a control by dragging it with real mouse messages: into a dock site, out into a floating
// window of its own and back, how the floating window lives and goes, and handlers that free the
// control on the way.
#include <gtest/gtest.h>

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
