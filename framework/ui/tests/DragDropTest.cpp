// Dragging one control onto another with real mouse messages: when the drag begins, what the
// control under the pointer is asked and given, and what ends a drag without a drop.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Forms.h"
#include "StdCtrls.h"
#include "SysUtils.h"
#include "support/GuardHeap.h"
#include "support/GuiTestSupport.h"

namespace {

// Two lists side by side; the right one takes drops from the left one only.
class DragDropTest : public ::testing::Test {
protected:
    // The lists are 150 wide at left 10 and left 180, so a gap of 20 lies between them and a point
    // meant for one cannot fall on the other. Source alone starts a drag by itself on a press;
    // Target is only dropped on until a test changes its mode.
    void SetUp() override
    {
        Form.SetBounds(60, 60, 360, 220);
        Source = AddList(10);
        Target = AddList(180);
        Source->SetDragMode(dmAutomatic);
        // Collapsing repeats makes Overs a list of state changes rather than of messages, so tests
        // compare it exactly. The answer depends on the source: a drag begun on Target itself is
        // refused, because its source is then Target and not Source.
        Target->SetOnDragOver(TDragOverEvent([this](TObject*, TObject* source, int x, int y, TDragState state, bool& accept) {
            // Wine adds moves of its own (from the real pointer): each state is kept once in a row.
            if (Overs.empty() || Overs.back() != state)
                Overs.push_back(state);
            // Stored on each call, even where the state is a repeat and Overs does not grow, so
            // LastOver follows the pointer to its latest place.
            LastOver = Point(x, y);
            accept = source == Source;
        }));
        // The size of Drops is the number of drops. Checking Dragging() in here fixes the order:
        // the drag has to be closed before the handler is called, not after it returns.
        Target->SetOnDragDrop(TDragDropEvent([this](TObject*, TObject* source, int x, int y) {
            Drops.push_back(Point(x, y));
            EXPECT_EQ(source, Source);
            EXPECT_FALSE(Source->Dragging()) << "the drag is over when the drop comes";
        }));
        // An assertion, as the tests go on to send mouse messages to the form's windows and to
        // read the capture, which mean nothing without a shown, active form.
        ASSERT_TRUE(ShowActive(&Form));
    }

    // Parks the real pointer at client x 340, to the right of Target, which ends at 330. The next
    // form opens at the same bounds, so a pointer left over a list would add moves of its own
    // there.
    void TearDown() override
    {
        const TPoint away = Form.ClientToScreen(TPoint{340, 10});
        SetCursorPos(away.X, away.Y);
    }

    // The form is the owner as well as the parent, so the fixture holds plain pointers and does
    // not delete the lists.
    TListBox* AddList(int left)
    {
        auto* list = new TListBox(&Form);
        list->SetParent(&Form);
        list->SetBounds(left, 10, 150, 150);
        for (int i = 0; i < 5; ++i)
            list->Items()->Add(u"Line " + IntToStr(i));
        return list;
    }

    // A point of the target list in the source list's client coordinates (where the captured
    // source's messages carry it).
    TPoint OnTarget(int x, int y) const { return Source->ScreenToClient(Target->ClientToScreen(Point(x, y))); }

    TForm Form{nullptr};
    TListBox *Source = nullptr, *Target = nullptr;
    // The states the target was asked in, in order.
    std::vector<TDragState> Overs;
    TPoint LastOver{};
    // Points are in the target's client coordinates, one entry for one drop.
    std::vector<TPoint> Drops;
};

TEST_F(DragDropTest, AutomaticDragDropsOnTheControlThatTakesIt)
{
    // A press at y 5 falls on the first line and selects index 0. In automatic mode the same press
    // also prepares the drag, so selection and drag have to share it.
    MouseAt(Source, WM_LBUTTONDOWN, Point(20, 5), MK_LBUTTON);
    EXPECT_EQ(Source->ItemIndex(), 0);
    // A tremble is no drag yet.
    MouseAt(Source, WM_MOUSEMOVE, Point(21, 6), MK_LBUTTON);
    EXPECT_FALSE(Source->Dragging());
    // Over its own lines the source's selection stays where the press put it.
    MouseAt(Source, WM_MOUSEMOVE, Point(20, 50), MK_LBUTTON);
    // The pointer is now 45 pixels below the press, far enough to begin. It is still over Source,
    // so Target has been asked nothing and Overs stays empty.
    EXPECT_TRUE(Source->Dragging());
    EXPECT_EQ(Source->ItemIndex(), 0);
    EXPECT_TRUE(Overs.empty());
    // The messages go to Source, which has the capture. Target starts 170 to the right at the same
    // top, so its point (30, 40) is (200, 40) in Source's coordinates; the handler must get it
    // back as a point of Target.
    MouseAt(Source, WM_MOUSEMOVE, OnTarget(30, 40), MK_LBUTTON);
    MouseAt(Source, WM_MOUSEMOVE, OnTarget(32, 44), MK_LBUTTON);
    // The first move onto the target gives dsDragEnter and the next one dsDragMove. The leave is
    // not seen here, since a drag that drops ends another way.
    EXPECT_EQ(Overs, (std::vector<TDragState>{dsDragEnter, dsDragMove}));
    EXPECT_EQ(LastOver, Point(32, 44));
    // Sent without MK_LBUTTON, as the button is already up when this message arrives.
    MouseAt(Source, WM_LBUTTONUP, OnTarget(32, 44));
    ASSERT_EQ(Drops.size(), 1u);
    EXPECT_EQ(Drops[0], Point(32, 44));
    EXPECT_FALSE(Source->Dragging());
    // A capture left behind would keep sending the mouse to Source after the drop.
    EXPECT_EQ(GetCapture(), nullptr);
    // The list is done tracking the press: the pointer passing over it selects nothing.
    MouseAt(Source, WM_MOUSEMOVE, Point(20, 70));
    EXPECT_EQ(Source->ItemIndex(), 0);
}

TEST_F(DragDropTest, DragsThatEndWithoutADrop)
{
    // A press and release in place is a click.
    MouseAt(Source, WM_LBUTTONDOWN, Point(20, 25), MK_LBUTTON);
    MouseAt(Source, WM_LBUTTONUP, Point(20, 25));
    // The second line is at y 25, so the click selects index 1 although automatic mode watched the
    // press for a drag.
    EXPECT_EQ(Source->ItemIndex(), 1);
    EXPECT_FALSE(Source->Dragging());

    // A control that refuses gets no drop, and is told the drag left.
    Target->SetDragMode(dmAutomatic);
    // Target is made the source of a drag over itself. Its handler accepts Source alone, so it
    // refuses throughout, yet it still hears the enter and the move before the leave.
    MouseAt(Target, WM_LBUTTONDOWN, Point(20, 5), MK_LBUTTON);
    MouseAt(Target, WM_MOUSEMOVE, Point(20, 60), MK_LBUTTON);
    EXPECT_TRUE(Target->Dragging());
    MouseAt(Target, WM_LBUTTONUP, Point(20, 60));
    EXPECT_EQ(Overs, (std::vector<TDragState>{dsDragEnter, dsDragMove, dsDragLeave}));
    EXPECT_TRUE(Drops.empty());

    // Losing the capture cancels; a manual control drags only when asked, at once.
    Overs.clear();
    Source->SetDragMode(dmManual);
    MouseAt(Source, WM_LBUTTONDOWN, Point(20, 5), MK_LBUTTON);
    MouseAt(Source, WM_MOUSEMOVE, Point(20, 60), MK_LBUTTON);
    EXPECT_FALSE(Source->Dragging());
    MouseAt(Source, WM_LBUTTONUP, Point(20, 60));
    // BeginDrag sends no mouse message, so the real pointer must already be over Target: the drag
    // starts where the pointer is, and Target is asked with dsDragEnter before the call returns.
    SetCursorPos(Target->ClientToScreen(Point(30, 30)).X, Target->ClientToScreen(Point(30, 30)).Y);
    Source->BeginDrag(true);
    EXPECT_TRUE(Source->Dragging());
    EXPECT_EQ(Overs, std::vector<TDragState>{dsDragEnter});
    // The default handling of WM_CANCELMODE releases the mouse capture. SendMessageW returns after
    // the message has been handled, so the result is checked without pumping.
    SendMessageW(Source->Handle(), WM_CANCELMODE, 0, 0);
    EXPECT_FALSE(Source->Dragging());
    // The cancelled target hears a leave, so it can undo what it showed on the enter, and no drop
    // follows.
    EXPECT_EQ(Overs, (std::vector<TDragState>{dsDragEnter, dsDragLeave}));
    EXPECT_TRUE(Drops.empty());
}

// Runs three endings on the same controls, then a plain click, and pairs every OnStartDrag with
// one OnEndDrag. The cursor is checked on the way: refused over Source, the source's DragCursor
// over Target, the arrow when all is over.
TEST_F(DragDropTest, EveryDragBegunEndsOnceWithTheControlThatTookItAndTheCursorsMatchWhereItIs)
{
    struct TEnd {
        TObject* Target;
        TPoint At;
    };
    // Not cleared between the cases, unlike Overs and Drops: an end that comes twice or is missing
    // makes the two sizes differ at once, and the total is checked after the loop.
    std::vector<TObject*> starts;
    std::vector<TEnd> ends;
    Source->SetOnStartDrag(TStartDragEvent([&](TObject* sender, TDragObject*&) { starts.push_back(sender); }));
    Source->SetOnEndDrag(
        TEndDragEvent([&](TObject*, TObject* target, int x, int y) { ends.push_back({target, Point(x, y)}); }));
    // Set to something other than the default, so the hand over the target can come from nowhere
    // but the source's own property.
    Source->SetDragCursor(crHandPoint);
    // LoadCursorW with a null instance gives the shared system cursor, the same handle each time,
    // so comparing handles is enough.
    const auto cursorIs = [](LPCWSTR id) { return GetCursor() == LoadCursorW(nullptr, id); };
    const struct {
        const char* Name;
        bool Escape;
        // Target is 150 high, so y 165 lies below it on the bare form, while (32, 44) is inside
        // it.
        TPoint Release; // in the target's client coordinates
        bool Dropped;
    } cases[] = {
        {"dropped on the target", false, Point(32, 44), true},
        {"released over the form, which takes no drop", false, Point(30, 165), false},
        {"cancelled with Escape over the target", true, Point(32, 44), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Overs.clear();
        Drops.clear();
        MouseAt(Source, WM_LBUTTONDOWN, Point(20, 5), MK_LBUTTON);
        MouseAt(Source, WM_MOUSEMOVE, Point(20, 60), MK_LBUTTON);
        // The pointer is still over Source, which has no drag-over handler and so takes nothing.
        EXPECT_TRUE(cursorIs(IDC_NO));
        MouseAt(Source, WM_MOUSEMOVE, OnTarget(30, 40), MK_LBUTTON);
        EXPECT_TRUE(cursorIs(IDC_HAND));
        // In the second case this move carries the drag off the target again, so the release finds
        // the form under the pointer.
        MouseAt(Source, WM_MOUSEMOVE, OnTarget(c.Release.X, c.Release.Y), MK_LBUTTON);
        // The Escape case sends no button release: the key alone has to end the drag and give up
        // the capture.
        if (c.Escape)
            PressKey(VK_ESCAPE);
        else
            MouseAt(Source, WM_LBUTTONUP, OnTarget(c.Release.X, c.Release.Y));
        EXPECT_FALSE(Source->Dragging());
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_TRUE(cursorIs(IDC_ARROW));
        EXPECT_EQ(Drops.size(), c.Dropped ? 1u : 0u);
        // Stops the test on a missing end, because back() on an empty vector is undefined. After
        // the second case, for example, both sizes must be 2.
        ASSERT_EQ(ends.size(), starts.size());
        EXPECT_EQ(ends.back().Target, c.Dropped ? Target : nullptr);
        // A drag without a drop reports no target and the point (0, 0), not the place where the
        // pointer was.
        EXPECT_EQ(ends.back().At, c.Dropped ? c.Release : Point(0, 0));
    }
    // A press released in place is a click, and a drag that never moved: begun and ended, no target.
    MouseAt(Source, WM_LBUTTONDOWN, Point(20, 25), MK_LBUTTON);
    MouseAt(Source, WM_LBUTTONUP, Point(20, 25));
    EXPECT_EQ(Source->ItemIndex(), 1);
    // Three drags and this click make four starts. In automatic mode the press itself raises
    // OnStartDrag, before it is known whether the pointer will move.
    EXPECT_EQ(starts, std::vector<TObject*>(4, Source));
    ASSERT_EQ(ends.size(), 4u);
    EXPECT_EQ(ends.back().Target, nullptr);
}

TEST_F(DragDropTest, AnObjectGivenWhenTheDragBeginsIsTheSourceTheTargetsGet)
{
    // A local of the test, so the drag may use it but must not free it, and it has to live until
    // the release is handled.
    TDragObject given;
    // The parameter is a reference to a pointer. Setting it replaces the control as the source in
    // what the target's handlers get; the earlier tests leave it alone and get the control.
    Source->SetOnStartDrag(TStartDragEvent([&](TObject*, TDragObject*& object) { object = &given; }));
    std::vector<TObject*> seen;
    // Takes the place of the fixture's handler, which accepts Source itself and would refuse this
    // object.
    Target->SetOnDragOver(TDragOverEvent([&](TObject*, TObject* source, int, int, TDragState, bool& accept) {
        seen.push_back(source);
        accept = true;
    }));
    Target->SetOnDragDrop(TDragDropEvent([&](TObject*, TObject* source, int, int) { seen.push_back(source); }));
    MouseAt(Source, WM_LBUTTONDOWN, Point(20, 5), MK_LBUTTON);
    // One long move both begins the drag and brings it over the target.
    MouseAt(Source, WM_MOUSEMOVE, OnTarget(30, 40), MK_LBUTTON);
    MouseAt(Source, WM_LBUTTONUP, OnTarget(30, 40));
    // At least one question and the drop. There can be more questions when extra moves arrive, so
    // the number is not fixed.
    ASSERT_GE(seen.size(), 2u);
    for (TObject* source : seen)
        EXPECT_EQ(source, &given);
}

TEST_F(DragDropTest, AControlThatGoesEndsItsDrag)
{
    auto* extra = new TListBox(&Form);
    extra->SetParent(&Form);
    extra->SetBounds(10, 170, 100, 20);
    // Starts a drag at once, with no press and without automatic mode.
    extra->BeginDrag(true);
    EXPECT_TRUE(extra->Dragging());
    // Deleted in the middle of its drag, while the drag still refers to it.
    delete extra;
    // If the drag had outlived its source, this move over Target would ask Target and add to
    // Overs.
    MouseAt(Source, WM_MOUSEMOVE, OnTarget(30, 40));
    EXPECT_TRUE(Overs.empty()) << "nothing is dragged any more";
}

// Frees a control from a handler of the drag (a method: a bound lambda would go with its control).
struct TDragFreeing : TObject {
    // Null once the control has been freed, which the test reads as proof that the handler ran.
    TControl* Victim = nullptr;
    // The targets reported by OnEndDrag, one entry for each call of Ended.
    std::vector<TObject*> EndTargets;
    // The pointer is cleared before the delete starts, so a handler reached from the destructor
    // finds null and frees nothing twice.
    void Free() { delete std::exchange(Victim, nullptr); }
    void FreeOnStart(TObject*, TDragObject*&) { Free(); }
    void FreeOnEnd(TObject*, TObject*, int, int) { Free(); }
    void FreeOnOver(TObject*, TObject*, int, int, TDragState, bool&) { Free(); }
    void FreeOnDrop(TObject*, TObject*, int, int) { Free(); }
    void Accept(TObject*, TObject*, int, int, TDragState, bool& accept) { accept = true; }
    void Ended(TObject*, TObject* target, int, int) { EndTargets.push_back(target); }
};

// The window a mouse message for the control goes to, and a point of the control there.
TWinControl* WindowOf(TControl* c)
{
    // A TLabel has no window of its own, so its mouse messages go to its parent's window.
    auto* windowed = dynamic_cast<TWinControl*>(c);
    return windowed ? windowed : c->Parent();
}

TPoint PointIn(TControl* c, int x, int y)
{
    // For a label at (10, 165) the point (5, 5) becomes (15, 170) in the parent; a windowed
    // control uses (5, 5) as it is.
    return dynamic_cast<TWinControl*>(c) ? Point(x, y) : Point(c->Left() + x, c->Top() + y);
}

TControl* NewDragSource(TForm* form, bool windowless)
{
    if (!windowless)
        return new TListBox(form);
    auto* label = new TLabel(form);
    // The label has no caption, so sizing itself to its text would undo the bounds the test gives
    // it and the press would miss it.
    label->SetAutoSize(false);
    return label;
}

TEST_F(DragDropTest, AHandlerThatFreesTheSourceOrTheTargetLeavesNothingTouchedNorCaptured)
{
    const struct {
        const char* Name;
        bool Windowless;
        bool FreesTarget;
        // A plain function pointer: the lambdas capture nothing and get the controls and the
        // freeing object as arguments.
        void (*Arm)(TControl* source, TControl* target, TDragFreeing&);
        // True where the row needs the pointer over the target; the other rows press and release
        // in place.
        bool Drags;
    } cases[] = {
        {"the source's OnStartDrag frees it", false, false,
         [](TControl* s, TControl*, TDragFreeing& f) { s->SetOnStartDrag(MakeHandler<&TDragFreeing::FreeOnStart>(&f)); },
         false},
        {"the source's OnEndDrag frees it after a click", false, false,
         [](TControl* s, TControl*, TDragFreeing& f) { s->SetOnEndDrag(MakeHandler<&TDragFreeing::FreeOnEnd>(&f)); },
         false},
        {"the target's OnDragOver frees a windowless source", true, false,
         [](TControl*, TControl* t, TDragFreeing& f) { t->SetOnDragOver(MakeHandler<&TDragFreeing::FreeOnOver>(&f)); },
         true},
        {"the target's OnDragDrop frees the source", false, false,
         [](TControl*, TControl* t, TDragFreeing& f) { t->SetOnDragDrop(MakeHandler<&TDragFreeing::FreeOnDrop>(&f)); },
         true},
        {"the target's OnDragDrop frees the target", false, true,
         [](TControl*, TControl* t, TDragFreeing& f) { t->SetOnDragDrop(MakeHandler<&TDragFreeing::FreeOnDrop>(&f)); },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TGuardHeap guard;
        TControl* source = NewDragSource(&Form, c.Windowless);
        source->SetParent(&Form);
        source->SetBounds(10, 165, 60, 20);
        source->SetDragMode(dmAutomatic);
        auto* target = new TListBox(&Form);
        target->SetParent(&Form);
        target->SetBounds(100, 165, 60, 20);
        // The handlers hold a pointer to this object, so it must outlive both controls. They are
        // gone by the end of the loop body, before it is.
        TDragFreeing freeing;
        freeing.Victim = c.FreesTarget ? static_cast<TControl*>(target) : source;
        // These two come before Arm, which then replaces the one handler its row is about. In the
        // other order Accept or Ended would overwrite the handler that frees.
        target->SetOnDragOver(MakeHandler<&TDragFreeing::Accept>(&freeing));
        source->SetOnEndDrag(MakeHandler<&TDragFreeing::Ended>(&freeing));
        c.Arm(source, target, freeing);
        // An empty Victim means the source in all rows but the last, where the target is the one
        // freed.
        const auto sourceGone = [&] { return !freeing.Victim && !c.FreesTarget; };
        TWinControl* window = WindowOf(source);
        // Worked out before the press, because the source or the target may be gone once a handler
        // has run.
        const TPoint onTarget = window->ScreenToClient(target->ClientToScreen(Point(20, 10)));
        MouseAt(window, WM_LBUTTONDOWN, PointIn(source, 5, 5), MK_LBUTTON);
        // In the first row the press already frees the source, so no window is left to send a move
        // to.
        if (c.Drags && !sourceGone())
            MouseAt(window, WM_MOUSEMOVE, onTarget, MK_LBUTTON);
        // With the windowless source the window is the form, which survives it and still gets the
        // release. With a freed list box the release is left out, since its window went with it.
        if (!sourceGone() || window != source)
            MouseAt(window, WM_LBUTTONUP, c.Drags ? onTarget : PointIn(source, 5, 5));
        EXPECT_EQ(freeing.Victim, nullptr);
        EXPECT_EQ(GetCapture(), nullptr);
        if (c.FreesTarget) {
            // The target freed itself in OnDragDrop, and the source's OnEndDrag still runs
            // afterwards, once, with null in place of the old pointer.
            EXPECT_EQ(freeing.EndTargets, std::vector<TObject*>{nullptr}) << "no freed control is handed on";
        }
        // Frees whichever control the handler left, so the next row finds its place on the form
        // empty.
        if (!sourceGone())
            delete source;
        if (!c.FreesTarget)
            delete target;
    }
}

} // namespace
