// A control whose own handler frees it (a mouse, resize, enter or exit handler, a modal form's):
// nothing of it is touched once the handler returns.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "support/GuardHeap.h"
#include "support/GuiTestSupport.h"

namespace {

// Frees the control from the handler one of its mouse events runs (a method: a bound lambda would
// be freed with the control while it runs).
struct TSelfFreeing : TObject {
    // Holds the control without belonging to it, so the object and its Freed flag remain usable
    // once the control is gone.
    explicit TSelfFreeing(TControl* control) : Control(control) {}
    TControl* Control;
    bool Freed = false;
    void Free(TObject*)
    {
        // The pointer is emptied before the delete begins. Should the event come again, even
        // during the destructor, the second call deletes null and does no harm.
        delete std::exchange(Control, nullptr);
        Freed = true;
    }
    // The event types differ in their parameters, so each needs a method of matching shape; all of
    // them end in Free.
    void FreeOnButton(TObject*, TMouseButton, TShiftState, int, int) { Free(nullptr); }
    void FreeOnKey(TObject*, Word&, TShiftState) { Free(nullptr); }
    void FreeOnCloseQuery(TObject*, bool&) { Free(nullptr); }
    void FreeOnClose(TObject*, TCloseAction&) { Free(nullptr); }
};

// The window a mouse message for the control goes to (its parent's for a windowless one), and
// the control's centre there.
TWinControl* WindowUnder(TControl* c)
{
    auto* windowed = dynamic_cast<TWinControl*>(c);
    return windowed ? windowed : c->Parent();
}

TPoint CentreIn(TControl* c)
{
    const TPoint centre = Point(c->Width() / 2, c->Height() / 2);
    // A label at (10, 10) of 120 by 40 has its centre at (70, 30) in its parent, while a panel of
    // the same bounds is its own window and answers (60, 20).
    return dynamic_cast<TWinControl*>(c) ? centre : Point(c->Left() + centre.X, c->Top() + centre.Y);
}

void MoveOnto(TControl* c) { MouseAt(WindowUnder(c), WM_MOUSEMOVE, CentreIn(c)); }

// Onto the control, then off it onto its form.
void MoveOntoAndOff(TControl* c)
{
    // The parent and the point beside the control are worked out before the first move, because
    // the control may be freed by a handler and cannot be asked afterwards.
    TWinControl* form = c->Parent();
    const TPoint beside = Point(c->Left() + c->Width() + 40, c->Top() + c->Height() + 40);
    MoveOnto(c);
    MouseAt(form, WM_MOUSEMOVE, beside);
}

void DoubleClick(TControl* c)
{
    const TPoint centre = CentreIn(c);
    // The message is handed straight to the window, with the position packed into the last
    // argument as the system would send it.
    WindowUnder(c)->Perform(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(centre.X, centre.Y));
}

void FreeOnClick(TControl* c, TSelfFreeing& f) { c->SetOnClick(MakeHandler<&TSelfFreeing::Free>(&f)); }
void FreeOnDblClick(TControl* c, TSelfFreeing& f) { c->SetOnDblClick(MakeHandler<&TSelfFreeing::Free>(&f)); }
void FreeOnMouseDown(TControl* c, TSelfFreeing& f) { c->SetOnMouseDown(MakeHandler<&TSelfFreeing::FreeOnButton>(&f)); }
void FreeOnMouseUp(TControl* c, TSelfFreeing& f) { c->SetOnMouseUp(MakeHandler<&TSelfFreeing::FreeOnButton>(&f)); }
void FreeOnMouseEnter(TControl* c, TSelfFreeing& f) { c->SetOnMouseEnter(MakeHandler<&TSelfFreeing::Free>(&f)); }
void FreeOnMouseLeave(TControl* c, TSelfFreeing& f) { c->SetOnMouseLeave(MakeHandler<&TSelfFreeing::Free>(&f)); }

// Ways a control's size changes: by its own bounds, by its parent's layout, by its window.
void ResizeItself(TControl* c, TWinControl*) { c->SetBounds(5, 5, 60, 30); }
// The holder starts 200 wide, so it grows by 20, and a child tied to both of its sides has to grow
// with it.
void GrowTheParent(TControl*, TWinControl* holder) { holder->SetBounds(10, 10, 220, 100); }
// Half as high again as the parent's resolution, whichever screen it was made at.
void ScaleTheParent(TControl*, TWinControl* holder) { holder->ScaleForPPI(holder->CurrentPPI() * 3 / 2); }

TPanel* NewPanelIn(TWinControl* parent, int left, int top, int width, int height)
{
    auto* panel = new TPanel(parent);
    panel->SetParent(parent);
    panel->SetBounds(left, top, width, height);
    return panel;
}
void SizeTheWindow(TControl* c, TWinControl*)
{
    // The window is sized behind the control's back: the control learns of it from the window's
    // message, not from a call to SetBounds. The width of 70 differs from the 50 it was given, so
    // there is a real change to report.
    SetWindowPos(dynamic_cast<TWinControl*>(c)->Handle(), nullptr, 0, 0, 70, 30,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
void SizeTheParentsWindow(TControl*, TWinControl* holder)
{
    // Here too the system's call changes the size, from 200 to 230, and the holder's layout starts
    // from the message.
    SetWindowPos(holder->Handle(), nullptr, 0, 0, 230, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

TEST(ControlLifetime, AControlFreedByItsOwnMouseHandlerIsNotTouchedAfterwards)
{
    struct Case {
        const char* name;
        bool windowed;
        // One function ties the freeing method to the event, the other causes that event, so a
        // case is a pairing of the two.
        void (*bind)(TControl*, TSelfFreeing&);
        void (*act)(TControl*);
    };
    const Case cases[] = {
        {"windowless OnClick", false, FreeOnClick, ClickAt},
        {"windowless OnMouseDown", false, FreeOnMouseDown, ClickAt},
        {"windowless OnDblClick", false, FreeOnDblClick, DoubleClick},
        {"windowless OnMouseEnter", false, FreeOnMouseEnter, MoveOnto},
        {"windowless OnMouseLeave", false, FreeOnMouseLeave, MoveOntoAndOff},
        {"windowed OnClick", true, FreeOnClick, ClickAt},
        {"windowed OnMouseUp", true, FreeOnMouseUp, ClickAt},
        {"windowed OnMouseEnter", true, FreeOnMouseEnter, MoveOnto},
        {"windowed OnMouseLeave", true, FreeOnMouseLeave, MoveOntoAndOff},
    };
    TPointerBack pointerBack;
    TForm form(nullptr);
    form.SetBounds(100, 100, 300, 200);
    ASSERT_TRUE(ShowActive(&form));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer starts off the control, so that moving onto it enters it.
        MouseAt(&form, WM_MOUSEMOVE, Point(250, 150));
        // Made before the control, so that the control's memory is both taken and given back while
        // the guard is in place.
        TGuardHeap guard;
        TControl* control = c.windowed ? static_cast<TControl*>(new TPanel(&form)) : new TLabel(&form);
        control->SetParent(&form);
        control->SetBounds(10, 10, 120, 40);
        control->SetText(u"free me");
        // A label that fits itself to its caption could leave the 120 by 40 just given to it, and
        // the pointer is aimed by those bounds.
        if (auto* label = dynamic_cast<TLabel*>(control))
            label->SetAutoSize(false);
        TSelfFreeing freeing(control);
        c.bind(control, freeing);
        c.act(control);
        // A case whose event did not come would otherwise pass without having tested anything.
        EXPECT_TRUE(freeing.Freed);
    }
    form.Hide();
}

namespace {
// Frees a modal form from one of the handlers its loop runs.
struct TModalFormFreeing : TObject {
    // Filled in after the form is made and emptied when it is freed, so the test can tell
    // afterwards which of the two holds.
    TForm* Form = nullptr;
    void Free(TObject*) { delete std::exchange(Form, nullptr); }
    void FreeOnCloseQuery(TObject* sender, bool&) { Free(sender); }
    void FreeOnClose(TObject* sender, TCloseAction&) { Free(sender); }
};
} // namespace

// The loop ends; the other forms take input again; ShowModal answers cancelled, or the result the
// form was closing with when its close query or close handler freed it.
TEST(ControlLifetime, AHandlerThatFreesAModalFormEndsItsLoop)
{
    using TArm = void (*)(TForm&, TButton&, TModalFormFreeing&);
    // The lambdas capture nothing and so turn into plain function pointers, which lets each case
    // carry its own way of tying the handler.
    const struct {
        const char* Name;
        TArm Arm;
        // A form freed while being shown or from the button's click answers mrCancel, even though
        // the button carries mrOk. In the two closing cases the click has already given the form
        // mrOk, and that result must outlive the form.
        TModalResult Expected;
    } cases[] = {
        {"shown", [](TForm& f, TButton&, TModalFormFreeing& x) { f.SetOnShow(MakeHandler<&TModalFormFreeing::Free>(&x)); },
         mrCancel},
        {"button clicked",
         [](TForm&, TButton& b, TModalFormFreeing& x) { b.SetOnClick(MakeHandler<&TModalFormFreeing::Free>(&x)); },
         mrCancel},
        {"close query",
         [](TForm& f, TButton&, TModalFormFreeing& x) {
             f.SetOnCloseQuery(MakeHandler<&TModalFormFreeing::FreeOnCloseQuery>(&x));
         },
         mrOk},
        {"closed",
         [](TForm& f, TButton&, TModalFormFreeing& x) { f.SetOnClose(MakeHandler<&TModalFormFreeing::FreeOnClose>(&x)); },
         mrOk},
    };
    // A second form is needed to see that the modal loop, which disables the others while it runs,
    // enables them again.
    TForm main(nullptr);
    main.Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TGuardHeap guard;
        TModalFormFreeing freeing;
        auto* form = new TForm(nullptr);
        form->SetBounds(80, 80, 200, 100);
        auto* ok = new TButton(form);
        ok->SetParent(form);
        ok->SetModalResult(mrOk);
        freeing.Form = form;
        c.Arm(*form, *ok, freeing);
        // The click is posted beforehand because ShowModal does not return until its loop ends;
        // the messages wait in the queue for that loop. When the form is freed on being shown,
        // they go with the button's window.
        PostMessageW(ok->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        PostMessageW(ok->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        EXPECT_EQ(form->ShowModal(), c.Expected);
        EXPECT_EQ(freeing.Form, nullptr);
        EXPECT_TRUE(IsWindowEnabled(main.Handle()));
        // Null when the handler has done its work; otherwise the form is removed here so that it
        // does not stay for the next case.
        delete freeing.Form;
    }
}

TEST(ControlLifetime, AControlFreedByItsOwnResizeHandlerIsNotTouchedAfterwards)
{
    struct Case {
        const char* name;
        bool windowed;
        TAlign align;
        void (*act)(TControl*, TWinControl*);
    };
    const Case cases[] = {
        {"windowless, its own bounds", false, alNone, ResizeItself},
        {"windowed, its own bounds", true, alNone, ResizeItself},
        {"windowless, aligned by its parent", false, alClient, GrowTheParent},
        {"windowed, aligned by its parent", true, alClient, GrowTheParent},
        {"windowless, anchored to both sides", false, alNone, GrowTheParent},
        {"windowed, anchored to both sides", true, alNone, GrowTheParent},
        {"windowed, its window sized", true, alNone, SizeTheWindow},
    };
    TForm form(nullptr);
    form.SetBounds(100, 100, 300, 200);
    // The windows must exist for the cases that size them, but the form need not be visible.
    form.HandleNeeded();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGuardHeap guard;
        TPanel* holder = NewPanelIn(&form, 10, 10, 200, 100);
        TControl* control = c.windowed ? static_cast<TControl*>(new TPanel(holder)) : new TLabel(holder);
        control->SetParent(holder);
        if (auto* label = dynamic_cast<TLabel*>(control))
            label->SetAutoSize(false);
        control->SetBounds(5, 5, 50, 30);
        control->SetAlign(c.align);
        // With both sides anchored and no alignment, the child's width follows the holder's: 200
        // to 220 takes it from 50 to 70. The aligned cases follow the holder's whole client area
        // instead.
        control->SetAnchors({akLeft, akTop, akRight});
        // A sibling after it in the layout, so the parent goes on past the freed one.
        TPanel* sibling = NewPanelIn(holder, 5, 60, 50, 30);
        sibling->SetAnchors({akLeft, akTop, akRight});
        TSelfFreeing freeing(control);
        // Tied last, since the bounds, alignment and anchors set above may resize the control too
        // and would free it before the act under test.
        control->SetOnResize(MakeHandler<&TSelfFreeing::Free>(&freeing));
        c.act(control, holder);
        EXPECT_TRUE(freeing.Freed);
        // Only the sibling is left, so the freed control also took itself out of its parent's
        // list.
        EXPECT_EQ(holder->ControlCount(), 1);
        // Takes the sibling along, which the holder owns, and leaves the form empty for the next
        // case.
        delete holder;
    }
}

TEST(ControlLifetime, AResizeHandlerThatFreesASiblingIsNotFollowedByTheParentsLayout)
{
    struct Case {
        const char* name;
        TAlign align;
        void (*act)(TControl*, TWinControl*);
    };
    const Case cases[] = {
        {"aligned", alTop, GrowTheParent},
        {"anchored to both sides", alNone, GrowTheParent},
        {"scaled", alNone, ScaleTheParent},
    };
    TForm form(nullptr);
    form.SetBounds(100, 100, 300, 200);
    form.HandleNeeded();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGuardHeap guard;
        TPanel* holder = NewPanelIn(&form, 10, 10, 200, 100);
        TPanel* children[2];
        for (int i = 0; i < 2; ++i) {
            // The two panels lie one below the other, at 5 and 45, so neither covers the other.
            children[i] = NewPanelIn(holder, 5, 5 + 40 * i, 50, 30);
            children[i]->SetAlign(c.align);
            children[i]->SetAnchors({akLeft, akTop, akRight});
        }
        // The first laid out frees the one after it.
        TSelfFreeing freeing(children[1]);
        children[0]->SetOnResize(MakeHandler<&TSelfFreeing::Free>(&freeing));
        // These ways of resizing act on the holder, so the handler runs in the middle of the
        // holder's pass over its children. A pointer to the second child taken before that pass
        // would now lead to freed memory.
        c.act(children[0], holder);
        EXPECT_TRUE(freeing.Freed);
        // The first child survives its own handler; the second must be gone from the list as well
        // as from memory.
        EXPECT_EQ(holder->ControlCount(), 1);
        delete holder;
    }
}

TEST(ControlLifetime, AChildsResizeHandlerThatFreesItsParentEndsTheParentsLayout)
{
    TForm form(nullptr);
    form.SetBounds(100, 100, 300, 200);
    form.HandleNeeded();
    // Two kinds of holder and three ways of changing their size make six runs, each with a new
    // holder.
    for (const bool scrolling : {false, true})
        for (const auto act : {GrowTheParent, ScaleTheParent, SizeTheParentsWindow}) {
            SCOPED_TRACE(scrolling ? "scroll box" : "panel");
            TGuardHeap guard;
            TWinControl* holder = scrolling ? static_cast<TWinControl*>(new TScrollBox(&form)) : new TPanel(&form);
            holder->SetParent(&form);
            holder->SetBounds(10, 10, 200, 100);
            TPanel* child = NewPanelIn(holder, 5, 5, 50, 30);
            child->SetAlign(alClient);
            // The object freed is the holder, yet the handler hangs on the child. When it returns,
            // the child's resize and the holder's layout around it are both still running, and
            // neither object exists any more.
            TSelfFreeing freeing(holder);
            child->SetOnResize(MakeHandler<&TSelfFreeing::Free>(&freeing));
            act(child, holder);
            // The holder took its child along, so nothing is left to delete.
            ASSERT_TRUE(freeing.Freed);
        }
}

TEST(ControlLifetime, AControlFreedByItsOwnEnterOrExitHandlerIsNotTouchedAfterwards)
{
    TForm form(nullptr);
    form.SetBounds(100, 100, 300, 200);
    auto* first = new TEdit(&form);
    first->SetParent(&form);
    first->SetBounds(10, 10, 100, 23);
    ASSERT_TRUE(ShowActive(&form));
    struct Case {
        const char* name;
        bool freesTheOneLeft;
        bool insideAPanel; // the entered edit sits in a panel whose own OnEnter frees the panel
    };
    const Case cases[] = {
        {"OnExit of the control left", true, false},
        {"OnEnter of the control entered", false, false},
        {"OnEnter of the panel around the control entered", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every pass begins from the same edit, which outlives them all, so the focus has a known
        // place before the new controls are made.
        first->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == first; }));
        TGuardHeap guard;
        auto* left = new TEdit(&form);
        left->SetParent(&form);
        left->SetBounds(10, 40, 100, 23);
        left->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == left; }));
        TWinControl* parent = &form;
        if (c.insideAPanel) {
            parent = new TPanel(&form);
            parent->SetParent(&form);
            parent->SetBounds(120, 10, 150, 60);
        }
        // The edit is owned by whatever it sits in, so freeing the panel frees the edit being
        // entered too.
        auto* entered = new TEdit(parent);
        entered->SetParent(parent);
        entered->SetBounds(5, 80, 100, 23);
        // Picks the edit losing the focus, or else the panel if there is one, or else the edit
        // gaining it.
        TWinControl* freed = c.freesTheOneLeft ? static_cast<TWinControl*>(left) : parent != &form ? parent : entered;
        TSelfFreeing freeing(freed);
        if (c.freesTheOneLeft)
            freed->SetOnExit(MakeHandler<&TSelfFreeing::Free>(&freeing));
        else
            freed->SetOnEnter(MakeHandler<&TSelfFreeing::Free>(&freeing));
        // The exit and enter handlers run as a result of this call, so the freed object may be the
        // very one whose method is being carried out.
        entered->SetFocus();
        PumpFor(50);
        EXPECT_TRUE(freeing.Freed);
        // Losing the control left behind must not stop the change: the entered edit still gets the
        // focus and becomes active.
        if (c.freesTheOneLeft) {
            EXPECT_EQ(FocusedControl(), entered);
            EXPECT_EQ(form.ActiveControl(), entered);
            delete entered;
        } else {
            // The control entered is gone, alone or with its panel, so the form may not keep it as
            // its active one. The edit that was left is the one still to delete.
            EXPECT_EQ(form.ActiveControl(), nullptr);
            delete left;
        }
    }
    // The form still moves the focus.
    first->SetFocus();
    EXPECT_TRUE(PumpUntil([&] { return FocusedControl() == first; }));
    form.Hide();
}

TEST(ControlLifetime, AFormFreedByTheExitOrEnterHandlerOfOneOfItsControlsIsNotTouchedAfterwards)
{
    for (bool onExit : {true, false}) {
        SCOPED_TRACE(onExit ? "OnExit of the control left" : "OnEnter of the control entered");
        TGuardHeap guard;
        // On the heap, unlike in the test before, because here the handler deletes the form
        // itself.
        auto* form = new TForm(nullptr);
        form->SetBounds(100, 100, 300, 200);
        auto* left = new TEdit(form);
        left->SetParent(form);
        left->SetBounds(10, 10, 100, 23);
        auto* entered = new TEdit(form);
        entered->SetParent(form);
        entered->SetBounds(10, 40, 100, 23);
        ASSERT_TRUE(ShowActive(form));
        left->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == left; }));
        TSelfFreeing freeing(form);
        if (onExit)
            left->SetOnExit(MakeHandler<&TSelfFreeing::Free>(&freeing));
        else
            entered->SetOnEnter(MakeHandler<&TSelfFreeing::Free>(&freeing));
        // The form owns both edits, so they vanish with it during this call, along with the edit
        // whose SetFocus is under way.
        entered->SetFocus();
        PumpFor(50);
        // There is nothing to clean up after this: the form and both edits are already gone.
        EXPECT_TRUE(freeing.Freed);
    }
}

// The form's key preview runs first and may free the control the key was for: the key then goes
// to no one.
TEST(ControlLifetime, AControlFreedByTheFormsKeyPreviewIsNotTouchedAfterwards)
{
    TForm form(nullptr);
    form.SetBounds(100, 100, 300, 200);
    form.SetKeyPreview(true);
    ASSERT_TRUE(ShowActive(&form));
    for (const UINT message : {WM_KEYDOWN, WM_KEYUP}) {
        SCOPED_TRACE(message == WM_KEYDOWN ? "key down" : "key up");
        TGuardHeap guard;
        auto* edit = new TEdit(&form);
        edit->SetParent(&form);
        edit->SetBounds(10, 10, 100, 23);
        // Stands outside the edit, so it can still be read after the edit is freed.
        bool keyReachedTheEdit = false;
        edit->SetOnKeyDown([&](TObject*, Word&, TShiftState) { keyReachedTheEdit = true; });
        edit->SetOnKeyUp([&](TObject*, Word&, TShiftState) { keyReachedTheEdit = true; });
        TSelfFreeing freeing(edit);
        const TKeyEvent frees = MakeHandler<&TSelfFreeing::FreeOnKey>(&freeing);
        // The freeing handler is tied to the message under test alone, and the other event is
        // emptied, which also drops the handler of the pass before.
        form.SetOnKeyDown(message == WM_KEYDOWN ? frees : TKeyEvent{});
        form.SetOnKeyUp(message == WM_KEYUP ? frees : TKeyEvent{});
        // For a key going up, the two top bits say that it was down before and is now being
        // released; the low part is a repeat count of 1.
        PostMessageW(edit->Handle(), message, 'A', message == WM_KEYUP ? 0xC0000001 : 1);
        PumpFor(50);
        EXPECT_TRUE(freeing.Freed);
        EXPECT_FALSE(keyReachedTheEdit);
    }
    // The last handler points to an object of a pass that has ended, while the form is still to be
    // hidden and destroyed.
    form.SetOnKeyDown({});
    form.SetOnKeyUp({});
    form.Hide();
}

TEST(ControlLifetime, AFormFreedByItsCloseQueryOrOnCloseIsNotTouchedAfterwards)
{
    for (const bool byQuery : {true, false}) {
        SCOPED_TRACE(byQuery ? "its close query" : "its OnClose");
        TGuardHeap guard;
        auto* form = new TForm(nullptr);
        form->SetBounds(100, 100, 200, 150);
        form->Show();
        TSelfFreeing freeing(form);
        // The two events have different signatures and come at different points of closing, the
        // query before OnClose, so each is tried by itself.
        if (byQuery)
            form->SetOnCloseQuery(MakeHandler<&TSelfFreeing::FreeOnCloseQuery>(&freeing));
        else
            form->SetOnClose(MakeHandler<&TSelfFreeing::FreeOnClose>(&freeing));
        // Close is a method of the form being freed, so it has to finish without reading any
        // member once the handler has returned.
        form->Close();
        EXPECT_TRUE(freeing.Freed);
    }
}
