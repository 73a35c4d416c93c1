// A kit control freed by a resize handler while it, or the kit panel it sits in, is moved, sized or
// scaled: nothing of it is touched once the handler returns.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "scColorBoxes.h"
#include "scControls.h"
#include "scFrameBar.h"
#include "scGPControls.h"
#include "scListControls.h"
#include "scStatusBar.h"

namespace {

// Frees a control from a handler it runs (a method: a bound lambda would be freed with the
// control while it runs).
struct TSelfFreeing : TObject {
    // The handler object lives in the test's own scope, so it outlives the control it frees and
    // can still be asked what happened.
    explicit TSelfFreeing(TControl* control) : Control(control) {}
    // Null once the handler has run; until then it points at the control to free, which need not
    // be the one whose handler is set.
    TControl* Control;
    bool Freed = false;
    void Free(TObject*)
    {
        // The pointer is cleared before the destructor starts, so a second call, even one made
        // during the deletion, deletes null and does nothing.
        delete std::exchange(Control, nullptr);
        Freed = true;
    }
};

// The parent is also the owner, and the bounds are set after the parent, in its client
// coordinates.
TscPanel* NewPanelIn(TWinControl* parent, int left, int top, int width, int height)
{
    auto* panel = new TscPanel(parent);
    panel->SetParent(parent);
    panel->SetBounds(left, top, width, height);
    return panel;
}

// Gives every control class the same plain function signature, so that the tables below can hold
// constructors as function pointers.
template <class T>
TControl* Make(TComponent* owner)
{
    return new T(owner);
}

// Ways the control's size changes: by its own bounds or scaling, by its kit panel's growing or
// scaling (to half as high again as the resolution it is at, whichever screen it was made at).
void ResizeItself(TControl* c, TWinControl*) { c->SetBounds(5, 5, 60, 30); }
// Integer arithmetic: from 96 the new resolution is 144, from 120 it is 180.
void ScaleItself(TControl* c, TWinControl*) { c->ScaleForPPI(c->CurrentPPI() * 3 / 2); }
void GrowThePanel(TControl*, TWinControl* panel) { panel->SetBounds(10, 10, 220, 100); }
void ScaleThePanel(TControl*, TWinControl* panel) { panel->ScaleForPPI(panel->CurrentPPI() * 3 / 2); }
// Goes round the panel's SetBounds: the window is sized directly, and the panel learns of it from
// its window's messages. SWP_NOMOVE makes the two zeros ignored, so a 200 by 100 panel only
// becomes 30 wider.
void SizeThePanelsWindow(TControl*, TWinControl* panel)
{
    SetWindowPos(panel->Handle(), nullptr, 0, 0, 230, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

TEST(KitResizeLifetime, AControlFreedByItsOwnResizeHandlerIsNotTouchedAfterwards)
{
    const struct {
        const char* Name;
        TControl* (*Make)(TComponent*);
    } controls[] = {
        {"panel", Make<TscPanel>},
        {"label", Make<TscLabel>},
        {"button", Make<TscButton>},
        {"GDI+ panel", Make<TscGPPanel>},
        {"scroll box", Make<TscScrollBox>},
        {"frame bar", Make<TscFrameBar>},
        {"list box", Make<TscListBox>},
        {"check list box", Make<TscCheckListBox>},
        {"combo box", Make<TscComboBox>},
        {"colour list box", Make<TscColorListBox>},
        {"colour box", Make<TscColorBox>},
        {"status bar", Make<TscStatusBar>},
    };
    // Only the growing panel needs alClient, since an unaligned child would keep its size and its
    // handler would not run. The other rows use alNone so that the child keeps the bounds it is
    // given.
    const struct {
        const char* Name;
        TAlign Align;
        void (*Act)(TControl*, TWinControl*);
    } acts[] = {
        {"its own bounds", alNone, ResizeItself},
        {"its own scaling", alNone, ScaleItself},
        {"its panel growing", alClient, GrowThePanel},
        {"its panel scaled", alNone, ScaleThePanel},
    };
    TForm form(nullptr);
    form.SetBounds(100, 100, 300, 200);
    form.HandleNeeded();
    for (const auto& control : controls)
        for (const auto& act : acts) {
            SCOPED_TRACE(std::string(control.Name) + ", " + act.Name);
            // Declared before the case's controls, so it is in place for their creation and goes
            // only after they are deleted.
            TGuardHeap guard;
            TscPanel* panel = NewPanelIn(&form, 10, 10, 200, 100);
            TControl* c = control.Make(panel);
            c->SetParent(panel);
            // A label that sizes itself to its text would not keep the bounds set below.
            if (auto* label = dynamic_cast<TscLabel*>(c))
                label->SetAutoSize(false);
            c->SetAlign(act.Align);
            c->SetBounds(5, 5, 50, 40);
            TSelfFreeing freeing(c);
            // Attached only after the alignment and bounds are set, as those may resize the
            // control themselves and free it before the act under test.
            c->SetOnResize(MakeHandler<&TSelfFreeing::Free>(&freeing));
            // From here c may dangle; the checks below use only the handler object and the panel.
            act.Act(c, panel);
            EXPECT_TRUE(freeing.Freed);
            // The freed control must have left its parent's list, or deleting the panel would
            // reach it a second time.
            EXPECT_EQ(panel->ControlCount(), 0);
            delete panel;
        }
}

TEST(KitResizeLifetime, AResizeHandlerThatFreesASiblingIsNotFollowedByTheKitPanel)
{
    TForm form(nullptr);
    form.SetBounds(100, 100, 300, 200);
    form.HandleNeeded();
    for (const auto act : {GrowThePanel, ScaleThePanel}) {
        TGuardHeap guard;
        TscPanel* panel = NewPanelIn(&form, 10, 10, 200, 100);
        TscPanel* children[2];
        for (int i = 0; i < 2; ++i) {
            // The tops are 5 and 45, which puts children[0] ahead of children[1] when both are
            // aligned to the top.
            children[i] = NewPanelIn(panel, 5, 5 + 40 * i, 50, 30);
            // A top-aligned child takes its width from the panel, so widening the panel from 200
            // to 220 resizes it.
            children[i]->SetAlign(alTop);
        }
        // The first laid out frees the one after it.
        TSelfFreeing freeing(children[1]);
        children[0]->SetOnResize(MakeHandler<&TSelfFreeing::Free>(&freeing));
        // Both acts ignore their first argument, so null will do. The panel's pass over its
        // children is under way when the second one disappears from it.
        act(nullptr, panel);
        EXPECT_TRUE(freeing.Freed);
        // The first child, whose handler ran, is still there, and goes with the panel.
        EXPECT_EQ(panel->ControlCount(), 1);
        delete panel;
    }
}

TEST(KitResizeLifetime, AChildsResizeHandlerThatFreesItsContainerEndsTheContainersLayout)
{
    const struct {
        const char* Name;
        TControl* (*Make)(TComponent*);
    } containers[] = {
        {"panel", Make<TscPanel>},
        {"GDI+ panel", Make<TscGPPanel>},
        {"scroll box", Make<TscScrollBox>},
        {"frame bar", Make<TscFrameBar>},
    };
    TForm form(nullptr);
    form.SetBounds(100, 100, 300, 200);
    form.HandleNeeded();
    for (const auto& container : containers)
        for (const auto act : {GrowThePanel, ScaleThePanel, SizeThePanelsWindow}) {
            SCOPED_TRACE(container.Name);
            TGuardHeap guard;
            // The cast down is unchecked, so each class in the table must be a windowed control.
            auto* box = static_cast<TWinControl*>(container.Make(&form));
            box->SetParent(&form);
            box->SetBounds(10, 10, 200, 100);
            TscPanel* child = NewPanelIn(box, 5, 5, 50, 30);
            // Filling the container ties the child's size to it, so each act reaches the child's
            // handler from within the container's own layout.
            child->SetAlign(alClient);
            TSelfFreeing freeing(box);
            child->SetOnResize(MakeHandler<&TSelfFreeing::Free>(&freeing));
            act(nullptr, box);
            // The handler has already deleted the container together with the child, so there is
            // nothing left to delete here.
            ASSERT_TRUE(freeing.Freed);
        }
}

// Sizes the kit change for themselves: a label growing with its text or font, or a GDI+ panel
// dragged by its grip (also when client-aligned, when the form it sizes lays it out again).
TEST(KitResizeLifetime, AControlFreedByTheResizeItMadeItselfIsNotTouchedAfterwards)
{
    TForm form(nullptr);
    form.SetBounds(100, 100, 300, 200);
    form.HandleNeeded();
    // Returns the label with its change still to be made, so the caller can attach the handler in
    // between. The returned closure copies the label pointer and the change, because both locals
    // are gone by the time it runs.
    const auto growLabel = [&](bool autoSize, std::function<void(TscLabel*)> change) {
        auto* label = new TscLabel(&form);
        label->SetParent(&form);
        // Set before the caption: an automatic label is already fitted to "A", and only the later
        // change resizes it.
        label->SetAutoSize(autoSize);
        label->SetCaption(u"A");
        return std::pair<TControl*, std::function<void()>>{label, [label, change] { change(label); }};
    };
    // Prepares a sizeable panel inside a host and returns the control whose resize is watched,
    // with the mouse messages that drag the corner.
    const auto dragGrip = [&](TAlign align) {
        TscPanel* host = NewPanelIn(&form, 0, 0, 300, 200);
        auto* panel = new TscGPPanel(host);
        panel->SetParent(host);
        panel->SetBounds(50, 40, 100, 60);
        panel->SetFrameWidth(4);
        panel->SetSizeable(true);
        panel->SetAlign(align);
        // The closure keeps the window handle and a number rather than the panel, which may be
        // freed while the messages are being sent.
        const HWND wnd = panel->Handle();
        // Read after the alignment, which may have changed the size. An unaligned panel of 100 by
        // 60 gives the point (98, 58), two pixels inside the corner.
        const LPARAM corner = MAKELPARAM(panel->Width() - 2, panel->Height() - 2);
        // A client-aligned panel fills its host, so dragging it sizes the host, and the host is
        // what the handler frees.
        return std::pair<TControl*, std::function<void()>>{
            align == alClient ? static_cast<TControl*>(host) : panel, [wnd, corner] {
                SendMessageW(wnd, WM_MOUSEMOVE, 0, corner);
                SendMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, corner);
                // The drag itself: with the button held, (98, 58) moves to (118, 68), so the
                // control grows by 20 and 10.
                SendMessageW(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(LOWORD(corner) + 20, HIWORD(corner) + 10));
            }};
    };
    const struct {
        const char* Name;
        std::function<std::pair<TControl*, std::function<void()>>()> Make;
    } cases[] = {
        {"label given a longer text", [&] { return growLabel(true, [](TscLabel* l) { l->SetCaption(u"A longer text"); }); }},
        {"label given a larger font", [&] { return growLabel(true, [](TscLabel* l) { l->Font()->SetSize(30); }); }},
        {"label sized to its text again", [&] { return growLabel(false, [](TscLabel* l) { l->SetAutoSize(true); }); }},
        {"GDI+ panel", [&] { return dragGrip(alNone); }},
        {"client-aligned GDI+ panel", [&] { return dragGrip(alClient); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TGuardHeap guard;
        auto [resized, act] = c.Make();
        TSelfFreeing freeing(resized);
        // Attached after Make has finished, so the sizes set during preparation do not free the
        // control early.
        resized->SetOnResize(MakeHandler<&TSelfFreeing::Free>(&freeing));
        act();
        EXPECT_TRUE(freeing.Freed);
        // Null after a successful run, so this does nothing; if the handler never ran, it removes
        // the control before the next case.
        delete freeing.Control;
    }
}
