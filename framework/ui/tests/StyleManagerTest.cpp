// Custom styles on live windows: switching globally and per control, hooks made and freed with
// the style, the style-changed notification reaching every control, messages performed on a
// control passing its hook, a hook that fails, and a control freed while its hook works.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "Forms.h"
#include "OffscreenSurface.h"
#include "TestStyle.h"
#include "WindowSubclass.h"
#include "support/GuardHeap.h"
#include "support/GuiTestSupport.h"

namespace {

// Each hook that counts itself adds one to GHooksMade in its constructor and one to GHooksFreed in
// its destructor, so equal totals mean that no counted hook is left. SetUp sets both back to zero,
// since they outlive a single test.
int GHooksMade = 0;
int GHooksFreed = 0;

// A windowed control that counts the style-changed notifications it gets and keeps the
// framework's and the application's messages that reach it.
class TCountingControl : public TCustomControl {
    TAVIN_CLASS(TCountingControl, TCustomControl)
public:
    using TCustomControl::TCustomControl;
    int StyleChanges = 0;
    std::vector<UINT> Received;

protected:
    // Notes the message before passing it on, so the counters also hold what the base class then
    // acts on. A message taken by the control's hook does not get here, which is how the tests
    // tell a taken message from one the control handled itself.
    void WndProc(TMessage& message) override
    {
        if (message.Msg == CM_STYLECHANGED)
            ++StyleChanges;
        // The framework's CM_ and CN_ messages lie at or above WM_APP, so this keeps them and
        // leaves out ordinary window messages. A WM_COMMAND reflected by the parent therefore
        // shows up as CN_COMMAND.
        if (message.Msg >= WM_APP)
            Received.push_back(message.Msg);
        TCustomControl::WndProc(message);
    }
};

class TCountingGraphic : public TGraphicControl {
    TAVIN_CLASS(TCountingGraphic, TGraphicControl)
public:
    using TGraphicControl::TGraphicControl;
    int StyleChanges = 0;
    // A graphic control has no window of its own, so the notification can reach it only through
    // the framework's own dispatch, here from the control it sits in.
    void WndProc(TMessage& message) override
    {
        if (message.Msg == CM_STYLECHANGED)
            ++StyleChanges;
        TGraphicControl::WndProc(message);
    }
};

// Subclasses the control's window while it lives, as hooks that take over child windows do.
class TSubclassingHook : public TStyleHook {
    TAVIN_CLASS(TSubclassingHook, TStyleHook)
public:
    // Needs a control whose window exists, as it subclasses that window at once. FLink has its
    // initialiser below and is complete before this body runs, so Attach can be called here.
    explicit TSubclassingHook(TWinControl* control) : TStyleHook(control)
    {
        ++GHooksMade;
        FLink.Attach(control->Handle());
    }
    // FLink is destroyed right after this body and before the TStyleHook part. The switching test
    // relies on that to find the window's first procedure back in place once the hook is gone.
    ~TSubclassingHook() override { ++GHooksFreed; }

private:
    // The handler only calls the next procedure, so the window behaves as before and just its
    // procedure address differs. It names FLink inside FLink's own initialiser, which works
    // because the handler runs only after Attach.
    TWindowSubclass FLink{FControl, [this](TMessage& m) { FLink.CallNext(m); }};
};

class TFailingHook : public TStyleHook {
    TAVIN_CLASS(TFailingHook, TStyleHook)
public:
    // The base part is already built when this throws, so the language unwinds it and whoever
    // makes the hook gets an exception and no object.
    explicit TFailingHook(TWinControl* control) : TStyleHook(control)
    {
        throw Exception(u"the hook cannot be made");
    }
};

// Takes every message it is offered.
class TTakingHook : public TStyleHook {
    TAVIN_CLASS(TTakingHook, TStyleHook)
public:
    using TStyleHook::TStyleHook;

protected:
    // FHandled is what HandleMessage reports back to its caller. Since this takes whatever comes,
    // a message reported as not taken was held back by the hook base before it got here.
    void WndProc(TMessage&) override { FHandled = true; }
};

// Keeps every message it is offered. It takes CM_MOUSEENTER; it also takes WM_APP, while which it
// has its own control handle WM_APP + 1, as hooks that have their control draw an item do.
class TObservingHook : public TStyleHook {
    TAVIN_CLASS(TObservingHook, TStyleHook)
public:
    using TStyleHook::TStyleHook;
    // Static, so that a test can read it without a pointer to the hook and after the hook is gone.
    // It gathers the messages of every TObservingHook, one on each counting control, so a test
    // clears it before it acts.
    static inline std::vector<UINT> Seen;

protected:
    void WndProc(TMessage& message) override
    {
        Seen.push_back(message.Msg);
        if (message.Msg == CM_MOUSEENTER) {
            FHandled = true;
        } else if (message.Msg == WM_APP) {
            FHandled = true;
            // Runs this same WndProc again, nested in the first call. WM_APP + 1 is not taken and
            // goes on to the control, while WM_APP was marked as handled before the call and must
            // still count as taken when the nested call returns. A handled flag shared carelessly
            // between the two would mix them up.
            FControl->Perform(WM_APP + 1);
        }
    }
};

// Paints the background and the frame itself and answers colours, through the hook base.
class TPaintingHook : public TMouseTrackControlStyleHook {
    TAVIN_CLASS(TPaintingHook, TMouseTrackControlStyleHook)
public:
    // The two override flags stand for the erase and frame messages this hook paints itself. The
    // red brush and the blue font colour are what the colour test later reads back from the device
    // context, as RGB(255, 0, 0) and RGB(0, 0, 255).
    explicit TPaintingHook(TWinControl* control) : TMouseTrackControlStyleHook(control)
    {
        FOverrideEraseBkgnd = true;
        FOverridePaintNC = true;
        FBrush->SetColor(clRed);
        FFontColor = clBlue;
    }
    // These are shared by all hooks of this class and are not reset by SetUp, so a test zeroes the
    // ones it reads just before it acts.
    static inline int NCPaints = 0, Enters = 0, Leaves = 0;

protected:
    void PaintBackground(TCanvas* canvas) override
    {
        // The square covers pixel (5, 5), the one the test samples. It takes the hot button's
        // colour, which the test can look up in the style by the same element details.
        StyleServices()->DrawElement(canvas->Handle(), StyleServices()->GetElementDetails(tbPushButtonHot),
                                     TRect{0, 0, 10, 10});
    }
    // Adds one only if the canvas has a device context, so a call with an empty canvas would not
    // count as a frame paint.
    void PaintNC(TCanvas* canvas) override { NCPaints += canvas->Handle() != nullptr; }
    void MouseEnter() override { ++Enters; }
    void MouseLeave() override { ++Leaves; }
};

// Paints a red background and a blue square on it through the paint buffer, noting what it
// painted on.
class TBufferedHook : public TStyleHook {
    TAVIN_CLASS(TBufferedHook, TStyleHook)
public:
    explicit TBufferedHook(TWinControl* control) : TStyleHook(control)
    {
        FOverridePaint = true;
        FDoubleBuffered = true;
    }
    struct TPainted {
        bool Background;
        HDC DC;
        // Lets the test compare the whole list in one step, order and device contexts included.
        bool operator==(const TPainted&) const = default;
    };
    static inline std::vector<TPainted> Painted;

protected:
    void PaintBackground(TCanvas* canvas) override
    {
        // The handle is kept only to be compared later. Nothing is drawn through it after the
        // paint.
        Painted.push_back({true, canvas->Handle()});
        canvas->Brush()->SetColor(clRed);
        canvas->FillRect(TRect(0, 0, 100, 60));
    }
    void Paint(TCanvas* canvas) override
    {
        Painted.push_back({false, canvas->Handle()});
        canvas->Brush()->SetColor(clBlue);
        // Painted after the red and over its top left corner: (5, 5) ends up blue and (60, 40)
        // stays red. With the order reversed both would be red.
        canvas->FillRect(TRect(0, 0, 10, 10));
    }
};

// Frees itself on WM_APP, as a form does on its release.
class TSelfFreeingControl : public TCustomControl {
    TAVIN_CLASS(TSelfFreeingControl, TCustomControl)
public:
    using TCustomControl::TCustomControl;

protected:
    void WndProc(TMessage& message) override
    {
        if (message.Msg == WM_APP) {
            // Nothing of the object may be touched after this, neither members nor the base
            // class's WndProc, hence the return straight after it.
            delete this;
            return;
        }
        TCustomControl::WndProc(message);
    }
};

// Tracks the mouse and hands every other message on to its control itself, then notes it handled
// it, as hooks that work around the control's own handling do.
class TPassingHook : public TMouseTrackControlStyleHook {
    TAVIN_CLASS(TPassingHook, TMouseTrackControlStyleHook)
public:
    using TMouseTrackControlStyleHook::TMouseTrackControlStyleHook;
    ~TPassingHook() override { ++Freed; }
    static inline int Freed = 0;
    // What the last default processing answered, and what the hook saw of its control then.
    static inline bool ControlKept = true;
    static inline bool ControlForgotten = false;

protected:
    // Mouse moves go to the tracking base, which notes the mouse as inside. Other messages are
    // passed to the control from within the hook, so the control may be freed while this method is
    // still running.
    void WndProc(TMessage& message) override
    {
        if (message.Msg == WM_MOUSEMOVE) {
            TMouseTrackControlStyleHook::WndProc(message);
            return;
        }
        // Answers false when the control was freed on the way. If the control's destruction sends
        // further messages through this hook, those write the same two statics first. The outer
        // call returns last, so after WM_APP the statics hold its outcome.
        ControlKept = CallDefaultProc(message);
        ControlForgotten = !Control() && !Handle();
        if (ControlKept)
            FHandled = true;
    }
};

// A framework window with a client edge and both scroll bars.
class TBorderedControl : public TCustomControl {
    TAVIN_CLASS(TBorderedControl, TCustomControl)
public:
    using TCustomControl::TCustomControl;

protected:
    void CreateParams(TCreateParams& params) override
    {
        // The base fills in the parameters first and the styles are then added to them. The other
        // way round the base could overwrite them.
        TCustomControl::CreateParams(params);
        params.Style |= WS_VSCROLL | WS_HSCROLL;
        params.ExStyle |= WS_EX_CLIENTEDGE;
    }
};

// Gives each test a shown form with two counting controls side by side and a graphic control
// inside the first. Two custom styles are registered, but the system style is still active, so a
// test starts with no hook on either control.
class StyleManager : public testing::Test {
protected:
    void SetUp() override
    {
        GHooksMade = GHooksFreed = 0;
        TStyleManager::RegisterStyle(std::make_unique<TTestStyleServices>(u"Test A", 0));
        TStyleManager::RegisterStyle(std::make_unique<TTestStyleServices>(u"Test B", 1));
        // Registered before the windows exist. Tests that need another hook register theirs for
        // the same class later, and the later one is then used.
        TCustomStyleEngine::RegisterStyleHook(TCountingControl::StaticClass(), StyleHookClassOf<TSubclassingHook>());
        Form = new TForm(Application);
        Form->SetBounds(40, 40, 300, 200);
        for (int i = 0; i < 2; ++i) {
            Windowed[i] = new TCountingControl(Form);
            Windowed[i]->SetParent(Form);
            // The controls span x from 10 to 110 and from 120 to 220, and y from 10 to 70. The
            // mouse test relies on this when it picks a point outside both.
            Windowed[i]->SetBounds(10 + 110 * i, 10, 100, 60);
        }
        Graphic = new TCountingGraphic(Form);
        // Its parent is the first control and not the form, so it follows that control's own
        // style.
        Graphic->SetParent(Windowed[0]);
        Form->Show();
        ASSERT_TRUE(Windowed[0]->HandleAllocated());
        // Read while no hook exists, so these are the procedures that must be back once the hooks
        // are gone.
        for (TCountingControl* c : Windowed)
            OriginalProc.push_back(GetWindowLongPtrW(c->Handle(), GWLP_WNDPROC));
    }
    void TearDown() override
    {
        // The form goes first and takes its controls and their hooks with it, before the hook
        // classes and styles those hooks depend on are unregistered.
        delete Form;
        TStyleManager::SetStyle(u"Windows");
        TCustomStyleEngine::UnRegisterStyleHook(TCountingControl::StaticClass(), StyleHookClassOf<TSubclassingHook>());
        // Each test registers at most one of these hooks, and one test has already unregistered
        // Test A itself. Unregistering something that is not there must therefore do nothing.
        TCustomStyleEngine::UnRegisterStyleHook(TCountingControl::StaticClass(), StyleHookClassOf<TFailingHook>());
        TCustomStyleEngine::UnRegisterStyleHook(TCountingControl::StaticClass(), StyleHookClassOf<TPaintingHook>());
        TCustomStyleEngine::UnRegisterStyleHook(TCountingControl::StaticClass(), StyleHookClassOf<TObservingHook>());
        TCustomStyleEngine::UnRegisterStyleHook(TCountingControl::StaticClass(), StyleHookClassOf<TBufferedHook>());
        TStyleManager::UnRegisterStyle(u"Test A");
        TStyleManager::UnRegisterStyle(u"Test B");
    }

    TForm* Form = nullptr;
    TCountingControl* Windowed[2] = {};
    TCountingGraphic* Graphic = nullptr;
    std::vector<LONG_PTR> OriginalProc;
};

TEST_F(StyleManager, KnowsItsStylesByNameAndRefusesUnknownOnes)
{
    // The system style comes first and the others follow in the order SetUp registered them.
    EXPECT_EQ(TStyleManager::StyleNames(), (std::vector<String>{u"Windows", u"Test A", u"Test B"}));
    // Lookup ignores case, and so does the check for duplicates below: TEST A is refused because
    // Test A exists.
    EXPECT_EQ(TStyleManager::Style(u"test a")->Name(), u"Test A");
    EXPECT_EQ(TStyleManager::Style(u"windows"), TStyleManager::SystemStyle());
    EXPECT_EQ(TStyleManager::Style(u"Nothing"), nullptr);
    EXPECT_THROW(TStyleManager::RegisterStyle(std::make_unique<TTestStyleServices>(u"TEST A")), EStyleEngineException);

    TStyleManager::SetStyle(u"Test A");
    EXPECT_THROW(TStyleManager::SetStyle(u"Nothing"), EStyleEngineException);
    EXPECT_FALSE(TStyleManager::TrySetStyle(u"Nothing"));
    EXPECT_EQ(TStyleManager::ActiveStyle()->Name(), u"Test A") << "a failed switch keeps the active style";
    EXPECT_TRUE(TStyleManager::IsCustomStyleActive());

    // Freeing the active style leaves the system style active, and no hook behind.
    TStyleManager::UnRegisterStyle(u"Test A");
    EXPECT_FALSE(TStyleManager::IsCustomStyleActive());
    // The switch to Test A made a hook for each of the two controls, and freeing the style has to
    // free both.
    EXPECT_EQ(Windowed[0]->StyleHook(), nullptr);
    EXPECT_EQ(GHooksFreed, GHooksMade);
}

TEST_F(StyleManager, SwitchingAttachesAndDetachesHooksOnLiveWindows)
{
    for (TCountingControl* c : Windowed)
        EXPECT_EQ(c->StyleHook(), nullptr);

    TStyleManager::SetStyle(u"Test A");
    // The counts run as follows: Test A makes 2, Test B frees those 2 and makes 2 more (4 made, 2
    // freed), and the system style frees the rest (4 freed).
    EXPECT_EQ(GHooksMade, 2);
    for (TCountingControl* c : Windowed) {
        ASSERT_NE(c->StyleHook(), nullptr);
        EXPECT_TRUE(c->StyleHook()->InheritsFrom(TSubclassingHook::StaticClass()));
        EXPECT_TRUE(c->IsCustomStyleActive());
        EXPECT_EQ(StyleServices(c)->Name(), u"Test A");
    }
    EXPECT_TRUE(IsWindow(Windowed[0]->Handle())) << "the window lives on";

    TStyleManager::SetStyle(u"Test B"); // a style for another: the hooks are made anew
    EXPECT_EQ(GHooksMade, 4);
    EXPECT_EQ(GHooksFreed, 2);

    TStyleManager::SetStyle(u"Windows");
    EXPECT_EQ(GHooksFreed, 4);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Windowed[i]->StyleHook(), nullptr);
        // An equal procedure address shows that the hook took its subclass off the live window and
        // did not merely stop acting.
        EXPECT_EQ(GetWindowLongPtrW(Windowed[i]->Handle(), GWLP_WNDPROC), OriginalProc[i]) << "subclass undone";
    }
}

TEST_F(StyleManager, StyleChangedReachesEveryControl)
{
    auto* unshown = new TForm(Application); // no window yet
    auto* inside = new TCountingControl(unshown);
    inside->SetParent(unshown);

    TStyleManager::SetStyle(u"Test A");
    EXPECT_EQ(Windowed[0]->StyleChanges, 1);
    EXPECT_EQ(Windowed[1]->StyleChanges, 1);
    EXPECT_EQ(Graphic->StyleChanges, 1);
    // Without a window the control cannot be reached by a window message, so this count shows that
    // the notification also runs through the framework's own control tree.
    EXPECT_EQ(inside->StyleChanges, 1);
    EXPECT_FALSE(inside->HandleAllocated());

    unshown->Show(); // the window made later gets the hook of the style active then
    EXPECT_NE(inside->StyleHook(), nullptr);
    // Frees the control inside as well. The form belongs to the application and not to the
    // fixture's form, so TearDown would not free it.
    delete unshown;
}

TEST_F(StyleManager, AControlsOwnStyleAppliesToItAndItsChildren)
{
    Windowed[0]->SetStyleName(u"Test B");
    EXPECT_EQ(Windowed[0]->StyleChanges, 1);
    EXPECT_EQ(Graphic->StyleChanges, 1);
    // The second control is a sibling, so a style name set on the first neither notifies it nor
    // gives it a hook.
    EXPECT_EQ(Windowed[1]->StyleChanges, 0);
    EXPECT_NE(Windowed[0]->StyleHook(), nullptr);
    EXPECT_EQ(Windowed[1]->StyleHook(), nullptr);
    EXPECT_EQ(StyleServices(Graphic)->Name(), u"Test B");
    EXPECT_TRUE(StyleServices(Windowed[1])->IsSystemStyle());

    TStyleManager::SetStyle(u"Test A");
    EXPECT_EQ(StyleServices(Windowed[0])->Name(), u"Test B") << "the control's own style wins";
    EXPECT_EQ(StyleServices(Windowed[1])->Name(), u"Test A");

    // An unknown name on a control does not throw, unlike SetStyle with an unknown name. The
    // control falls back to the global style, which is Test A by now.
    Windowed[0]->SetStyleName(u"No such style");
    EXPECT_EQ(StyleServices(Windowed[0])->Name(), u"Test A");

    // Naming the system style on a control switches its hook off even though Test A stays active
    // for the rest of the program.
    Windowed[0]->SetStyleName(u"Windows");
    EXPECT_EQ(Windowed[0]->StyleHook(), nullptr);
    EXPECT_FALSE(Windowed[0]->IsCustomStyleActive());
}

TEST_F(StyleManager, AHookThatCannotBeMadeLeavesTheControlInTheSystemStyle)
{
    TCustomStyleEngine::RegisterStyleHook(TCountingControl::StaticClass(), StyleHookClassOf<TFailingHook>());
    std::vector<String> reported;
    // The handler writes to a local by reference, so it must be taken off again before this test
    // ends. The expectation below catches anything SetStyle throws, so the line that removes the
    // handler is reached either way.
    Application->SetOnException([&](TObject*, const Exception& e) { reported.push_back(e.Message()); });

    EXPECT_NO_THROW(TStyleManager::SetStyle(u"Test A"));
    Application->SetOnException({});
    // One report for each of the two controls: the failure on the first does not stop the switch
    // for the second.
    EXPECT_EQ(reported.size(), 2u);
    for (TCountingControl* c : Windowed) {
        EXPECT_EQ(c->StyleHook(), nullptr);
        EXPECT_TRUE(c->StyleHookFailed());
        EXPECT_TRUE(StyleServices(c)->IsSystemStyle());
        EXPECT_EQ(c->StyleChanges, 1);
    }
    EXPECT_TRUE(StyleServices(Form)->Name() == u"Test A");
    // Still a working window.
    Windowed[0]->SetBounds(5, 5, 90, 50);
    EXPECT_EQ(Windowed[0]->ClientRect().Width(), 90);

    TStyleManager::SetStyle(u"Windows");
    // Leaving the custom style clears the failure mark, so a later style gets a new try at making
    // a hook.
    EXPECT_FALSE(Windowed[0]->StyleHookFailed());
}

TEST_F(StyleManager, HooksTakeOnlyWhatTheControlsStyleElementsGiveThem)
{
    // Built directly on the control and not through the style manager, so it is not the control's
    // StyleHook and sees only the messages handed to it below.
    TTakingHook hook(Windowed[0]);
    const TStyleElements all{seFont, seClient, seBorder};
    struct TCase {
        const char* Name;
        TStyleElements Elements;
        UINT Msg;
        bool Taken;
    } cases[] = {
        {"paint", all, WM_PAINT, true},
        {"paint without client", {seFont, seBorder}, WM_PAINT, false},
        {"erase without client", {seBorder}, WM_ERASEBKGND, false},
        {"colour without client", {seBorder}, WM_CTLCOLOREDIT, false},
        {"reflected colour without client", {seBorder}, CN_CTLCOLORSTATIC, false},
        {"frame without border", {seClient}, WM_NCPAINT, false},
        {"frame size without border", {seClient}, WM_NCCALCSIZE, false},
        {"frame with border", {seBorder}, WM_NCPAINT, true},
        {"other messages always", {}, WM_SIZE, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Windowed[0]->SetStyleElements(c.Elements);
        TMessage message{c.Msg, 0, 0, 0};
        // The second argument stands in for the handling that follows when the hook does not take
        // the message. It is empty, so the control is not involved and only the hook's answer
        // counts.
        EXPECT_EQ(hook.HandleMessage(message, [](TMessage&) {}), c.Taken);
    }
}

TEST_F(StyleManager, TheHookBaseAnswersColoursAndPaintsThroughTheHooksPainters)
{
    TCustomStyleEngine::RegisterStyleHook(TCountingControl::StaticClass(), StyleHookClassOf<TPaintingHook>());
    TStyleManager::SetStyle(u"Test A");
    // The fixture registered this style as a TTestStyleServices, so the cast is valid. It is
    // needed for ElementColor, which gives the colour the test style paints an element in.
    auto* style = static_cast<TTestStyleServices*>(TStyleManager::Style(u"Test A"));
    HWND wnd = Windowed[0]->Handle();

    OffscreenSurface surface(20, 20, RGB(255, 0, 255));
    // WM_ERASEBKGND carries the device context in wParam, so the hook paints into the offscreen
    // surface. The answer 1 tells the system that the background is done.
    EXPECT_EQ(SendMessageW(wnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.DC()), 0), 1);
    EXPECT_EQ(surface.Pixel(5, 5), style->ElementColor(style->GetElementDetails(tbPushButtonHot)));

    const LRESULT brush = SendMessageW(wnd, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(surface.DC()), 0);
    EXPECT_NE(brush, 0);
    EXPECT_EQ(GetTextColor(surface.DC()), RGB(0, 0, 255));
    EXPECT_EQ(GetBkColor(surface.DC()), RGB(255, 0, 0));

    // Switching the style may have painted the frame already, so the count starts anew here. The 1
    // in wParam below stands for the whole frame instead of a region.
    TPaintingHook::NCPaints = 0;
    SendMessageW(wnd, WM_NCPAINT, 1, 0);
    EXPECT_EQ(TPaintingHook::NCPaints, 1);

    // Without seClient the control erases its own background again.
    Windowed[0]->SetStyleElements({seFont, seBorder});
    OffscreenSurface own(20, 20, RGB(255, 0, 255));
    SendMessageW(wnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(own.DC()), 0);
    EXPECT_NE(own.Pixel(5, 5), style->ElementColor(style->GetElementDetails(tbPushButtonHot)));
}

// The background and the face are painted on one bitmap, the background first, which reaches
// the paint's device context whole.
TEST_F(StyleManager, ABufferedHookPaintsItsBackgroundAndFaceOffScreenAndCopiesThemAtOnce)
{
    TCustomStyleEngine::RegisterStyleHook(TCountingControl::StaticClass(), StyleHookClassOf<TBufferedHook>());
    TStyleManager::SetStyle(u"Test A");
    HWND wnd = Windowed[0]->Handle();
    OffscreenSurface surface(100, 60, RGB(255, 0, 255));
    // Drops whatever was painted while the style was switched, so that the size of 2 below belongs
    // to the one WM_PAINT sent here.
    TBufferedHook::Painted.clear();
    SendMessageW(wnd, WM_PAINT, reinterpret_cast<WPARAM>(surface.DC()), 0);
    ASSERT_EQ(TBufferedHook::Painted.size(), 2u);
    const HDC buffer = TBufferedHook::Painted[0].DC;
    // A handle other than the surface's shows that the painters drew on a buffer. The pixels
    // checked at the end show that the buffer was then copied to the surface.
    EXPECT_NE(buffer, surface.DC());
    EXPECT_EQ(TBufferedHook::Painted, (std::vector<TBufferedHook::TPainted>{{true, buffer}, {false, buffer}}));
    EXPECT_EQ(surface.Pixel(5, 5), RGB(0, 0, 255));
    EXPECT_EQ(surface.Pixel(60, 40), RGB(255, 0, 0));
}

TEST_F(StyleManager, MessagesPerformedOnAControlPassItsHookAsItsWindowsMessagesDo)
{
    TCustomStyleEngine::RegisterStyleHook(TCountingControl::StaticClass(), StyleHookClassOf<TObservingHook>());
    TStyleManager::SetStyle(u"Test A");
    TCountingControl* control = Windowed[0];
    ASSERT_TRUE(control->StyleHook()->InheritsFrom(TObservingHook::StaticClass()));
    const auto has = [](const std::vector<UINT>& list, UINT msg) { return std::ranges::find(list, msg) != list.end(); };
    struct TCase {
        const char* Name;
        std::function<void()> Act;
        UINT Msg;
        bool ControlGetsIt;
    } cases[] = {
        {"a property change", [&] { control->SetEnabled(false); }, CM_ENABLEDCHANGED, true},
        {"taken by the hook", [&] { control->Perform(CM_MOUSEENTER); }, CM_MOUSEENTER, false},
        {"broadcast by the parent",
         [&] {
             TMessage m{CM_FOCUSCHANGED, 0, 0, 0};
             Form->Broadcast(m);
         },
         CM_FOCUSCHANGED, true},
        {"reflected by the parent",
         [&] { SendMessageW(Form->Handle(), WM_COMMAND, 0, reinterpret_cast<LPARAM>(control->Handle())); }, CN_COMMAND,
         true},
        // The message the hook causes on its own control is the control's; the one it took stays taken.
        {"taken while the hook performs another", [&] { control->Perform(WM_APP); }, WM_APP, false},
    };
    // Both lists are cleared before each act, so nothing from an earlier case or from the style
    // switch can satisfy a check.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TObservingHook::Seen.clear();
        control->Received.clear();
        c.Act();
        EXPECT_TRUE(has(TObservingHook::Seen, c.Msg));
        EXPECT_EQ(has(control->Received, c.Msg), c.ControlGetsIt);
    }
    // Reads what the last case left in the lists, as they are cleared only at the start of a case.
    // The case that performs WM_APP must therefore stay last in the table.
    EXPECT_TRUE(has(TObservingHook::Seen, WM_APP + 1));
    EXPECT_TRUE(has(control->Received, WM_APP + 1));

    // A control without a window has no hook: its messages go straight to it.
    auto* unmade = new TCountingControl(Form);
    unmade->Perform(CM_ENABLEDCHANGED);
    EXPECT_FALSE(unmade->HandleAllocated());
    EXPECT_TRUE(has(unmade->Received, CM_ENABLEDCHANGED));
}

TEST_F(StyleManager, TheTrackingHookSeesTheMouseComeAndGo)
{
    TCustomStyleEngine::RegisterStyleHook(TCountingControl::StaticClass(), StyleHookClassOf<TPaintingHook>());
    TStyleManager::SetStyle(u"Test A");
    TPaintingHook::Enters = TPaintingHook::Leaves = 0;
    const TPoint centre = Windowed[0]->ClientToScreen(TPoint{50, 30});
    // The real pointer has to be there as well as the message, because the tracking timer goes by
    // where the pointer is. With the posted move alone, the next tick would report a leave.
    SetCursorPos(centre.X, centre.Y);
    PostMessageW(Windowed[0]->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(50, 30));
    ASSERT_TRUE(PumpUntil([] { return TPaintingHook::Enters == 1; }));
    EXPECT_TRUE(static_cast<TMouseTrackControlStyleHook*>(Windowed[0]->StyleHook())->MouseInControl());
    // The tracking timer's ticks while the pointer stays over the control (delivered, not waited
    // for) leave it hot; the leave below comes from the real timer.
    for (int tick = 0; tick < 3; ++tick)
        SendMessageW(Windowed[0]->Handle(), WM_TIMER, TMouseTrackControlStyleHook::HotTrackTimer, 0);
    EXPECT_EQ(TPaintingHook::Leaves, 0) << "still over the control";

    // In the form's client area the controls end at x = 220 and y = 70, so (250, 120) lies outside
    // both.
    const TPoint outside = Form->ClientToScreen(TPoint{250, 120});
    SetCursorPos(outside.X, outside.Y);
    ASSERT_TRUE(PumpUntil([] { return TPaintingHook::Leaves == 1; }, 2000));
    EXPECT_FALSE(static_cast<TMouseTrackControlStyleHook*>(Windowed[0]->StyleHook())->MouseInControl());
}

TEST_F(StyleManager, BordersAndControlTextArePaintedInTheControlsStyle)
{
    TActiveTestStyle style(u"Borders");
    auto* bordered = new TBorderedControl(Form);
    bordered->SetParent(Form);
    bordered->SetBounds(10, 80, 120, 70);
    HWND wnd = bordered->Handle();
    // Carries out the pending paint now, so that it does not come later and draw over the border
    // painted below.
    UpdateWindow(wnd);

    style->PaintBorder(bordered, true);
    // A window device context starts at the window's corner and not at the client area's, so (0,
    // 0) and (1, 1) are pixels of the client edge.
    HDC dc = GetWindowDC(wnd);
    const COLORREF edge = GetPixel(dc, 0, 0);
    const COLORREF inner = GetPixel(dc, 1, 1);
    // The square between the two scroll bars, just inside the bottom-right client edge.
    const int edgeWidth = GetSystemMetrics(SM_CXEDGE);
    // With an edge of 2 pixels this is (116, 66): two pixels in from the inner side of the edge,
    // where neither scroll bar reaches.
    const COLORREF corner = GetPixel(dc, 120 - edgeWidth - 2, 70 - edgeWidth - 2);
    ReleaseDC(wnd, dc);
    EXPECT_EQ(edge, style->ElementColor(style->GetElementDetails(teEditBorderNoScrollNormal)));
    EXPECT_EQ(inner, edge);
    EXPECT_EQ(corner, COLORREF(ColorToRGB(style->GetStyleColor(scGenericBackground))));

    OffscreenSurface surface(60, 20, RGB(255, 255, 255));
    TCanvas canvas;
    canvas.SetHandle(surface.DC());
    canvas.Font()->SetHeight(-14);
    TRect r{0, 0, 60, 20};
    const auto pane = style->GetElementDetails(tsPane);
    EXPECT_TRUE(style->DrawControlText(&canvas, pane, u"MMM", r, {tfLeft, tfSingleLine}));
    TColor text = clNone;
    style->GetElementColor(pane, ecTextColor, text);
    EXPECT_GT(surface.Count(COLORREF(text)), 0) << "the text in the element's text colour";
    // The canvas only borrowed the surface's device context, so it lets go of it before both are
    // destroyed.
    canvas.SetHandle(nullptr);
}

} // namespace

TEST_F(StyleManager, AControlFreedWhileItsHookHandlesAMessageHasItsHookFreedOnceWhenTheHookIsDone)
{
    TCustomStyleEngine::RegisterStyleHook(TSelfFreeingControl::StaticClass(), StyleHookClassOf<TPassingHook>());
    TStyleManager::SetStyle(u"Test A");
    {
        // The block bounds the guard's life, so the control and its hook are both made and freed
        // while it is in force.
        TGuardHeap guard;
        auto* control = new TSelfFreeingControl(Form);
        control->SetParent(Form);
        ASSERT_TRUE(control->HandleAllocated());
        ASSERT_TRUE(control->StyleHook());
        // The mouse in: the hook runs its timer on the control's window.
        SendMessageW(control->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        ASSERT_TRUE(static_cast<TMouseTrackControlStyleHook*>(control->StyleHook())->MouseInControl());
        const int freedBefore = TPassingHook::Freed;
        // WM_APP goes to the hook, which passes it on, and the control deletes itself inside that
        // call. From here on the control pointer is dead, so the checks below read only the hook
        // class's statics.
        SendMessageW(control->Handle(), WM_APP, 0, 0);
        // The hook learns that its control went, sees it no more, and goes when it is done.
        EXPECT_FALSE(TPassingHook::ControlKept);
        EXPECT_TRUE(TPassingHook::ControlForgotten);
        // Exactly one more: a hook left behind would give the old count, and one freed by both the
        // control and its own message handling would give two more.
        EXPECT_EQ(TPassingHook::Freed, freedBefore + 1);
    }
    TCustomStyleEngine::UnRegisterStyleHook(TSelfFreeingControl::StaticClass(), StyleHookClassOf<TPassingHook>());
}
