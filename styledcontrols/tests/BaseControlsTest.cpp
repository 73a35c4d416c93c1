/*
 * Checks how the kit's custom-drawn controls lay their face over a background captured from the
 * parent, how they follow the mouse, and when their windows become layered. The fixtures build a
 * real form with a plain yellow panel and put single-coloured test controls on it, so one pixel
 * tells which layer was painted there. Pixel tests show the form first, then read from an
 * offscreen image, the captured bitmap or the window itself. The controls are owned by the form,
 * so deleting it at the end of a test also frees those the test has not freed.
 */
#include <gtest/gtest.h>

#include "DragDockResource.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "KitTestSupport.h"
#include "PlatformFacts.h"
#include "scControls.h"
#include "scGPControls.h"
#include "Themes.h"

namespace {

// A face that covers only its top-left 5 x 5 pixels, so the rest shows the captured background.
class TCornerControl : public TscCustomActiveControl {
    TAVIN_CLASS(TCornerControl, TscCustomActiveControl)
public:
    using TscCustomActiveControl::TscCustomActiveControl;
    // The state is ignored, so a hot or pressed control looks the same as a normal one and pixel
    // checks do not depend on where the mouse is.
    void Draw(TCanvas* canvas, TscsCtrlState) override
    {
        canvas->Brush()->SetColor(FaceColor);
        canvas->FillRect(Rect(0, 0, 5, 5));
    }
    // The bitmap still belongs to the control, and a later capture can change it, so tests read it
    // straight after the capture they mean.
    TBitmap* Captured() const { return ParentBGBuffer.get(); }
    // Calls the mouse handler directly, with no window message and no real cursor, so a test can
    // also pass points that lie outside the control.
    void Move(int x, int y) { MouseMove({}, x, y); }
    TColor FaceColor = clBlue;
};

// Has no window of its own: the parent paints it into its own surface, which makes it part of the
// background that a sibling control captures. Setting Fill only changes the field and asks for no
// repaint.
class TBlock : public TGraphicControl {
    TAVIN_CLASS(TBlock, TGraphicControl)
public:
    using TGraphicControl::TGraphicControl;
    TColor Fill = clGreen;

protected:
    void Paint() override
    {
        Canvas()->Brush()->SetColor(Fill);
        Canvas()->FillRect(ClientRect());
    }
};

struct TPanelForm {
    TPanelForm()
    {
        Form = new TForm(Application);
        Form->SetBounds(100, 100, 300, 200);
        Panel = new TPanel(Form);
        Panel->SetParent(Form);
        Panel->SetBounds(0, 0, 200, 150);
        // With no bevel, a colour of its own and no parent background, a panel pixel that nothing
        // covers is exactly clYellow.
        Panel->SetBevelOuter(bvNone);
        Panel->SetColor(clYellow);
        Panel->SetParentBackground(false);
    }
    ~TPanelForm() { delete Form; }
    // A copy would hold the same form, and both destructors would delete it.
    TPanelForm(const TPanelForm&) = delete;
    TPanelForm& operator=(const TPanelForm&) = delete;
    TForm* Form;
    TPanel* Panel;
};

// A corner control over a block it half covers, so its captured background shows the block.
struct TBlockUnderControl : TPanelForm {
    // The block covers x 30 to 50 and y 30 to 40 of the panel, and the control starts at (40, 20).
    // The overlap is therefore x 0 to 10 and y 10 to 20 in the control: its pixel (5, 12) shows
    // the block, while (20, 30) shows the bare panel.
    TBlockUnderControl()
    {
        Below = new TBlock(Form);
        Below->SetParent(Panel);
        Below->SetBounds(30, 30, 20, 10);
        Control = new TCornerControl(Form);
        Control->SetParent(Panel);
        Control->SetBounds(40, 20, 50, 40);
    }
    TBlock* Below;
    TCornerControl* Control;
};

COLORREF Ref(TColor c) { return static_cast<COLORREF>(ColorToRGB(c)); }

// Reads what is on the window at this moment and triggers no painting, so a pending paint has to
// be carried out with Update first.
COLORREF ClientPixel(TWinControl* control, int x, int y)
{
    const HDC dc = GetDC(control->Handle());
    const COLORREF pixel = GetPixel(dc, x, y);
    ReleaseDC(control->Handle(), dc);
    return pixel;
}

} // namespace

TEST(BaseControlTest, ComposesTheFaceOverTheParentsBackgroundAndTheLabelsBelowIt)
{
    TPanelForm f;
    auto* below = new TBlock(f.Form);
    below->SetParent(f.Panel);
    below->SetBounds(30, 30, 20, 10); // half under the control
    auto* control = new TCornerControl(f.Form);
    control->SetParent(f.Panel);
    control->SetBounds(40, 20, 50, 40);
    auto* above = new TBlock(f.Form);
    above->Fill = clRed;
    above->SetParent(f.Panel);
    above->SetBounds(70, 30, 10, 10); // later in the child order
    ASSERT_TRUE(ShowActive(f.Form));

    TOffscreenImage image(control);
    EXPECT_EQ(image.Pixel(2, 2), Ref(clBlue));
    // Panel point (60, 50), clear of both blocks.
    EXPECT_EQ(image.Pixel(20, 30), Ref(clYellow));
    EXPECT_EQ(image.Pixel(5, 12), Ref(clGreen)); // the block at panel (45, 32)
    EXPECT_EQ(image.Pixel(35, 12), Ref(clYellow)); // the later block is not part of the background
    // This control was not told to store its paint buffer, so none is left once the paint is over.
    EXPECT_EQ(control->FPaintBuffer, nullptr);

    control->SetTransparentBackground(false);
    control->CaptureParentBackground();
    // With transparency off, the capture leaves a bitmap object without any area; the product is
    // zero as soon as one side is.
    EXPECT_EQ(control->Captured()->Width() * control->Captured()->Height(), 0);
}

TEST(BaseControlTest, ChildOfAControlThatKeepsItsBufferCopiesItsBackgroundFromIt)
{
    TPanelForm f;
    auto* parent = new TCornerControl(f.Form);
    parent->SetParent(f.Panel);
    parent->SetBounds(10, 10, 120, 100);
    parent->SetControlStyle(parent->ControlStyle().Include(csAcceptsControls));
    // The child can only copy from a buffer that outlives the paint. The Repaint below fills it
    // before the child captures.
    parent->SetStorePaintBuffer(true);
    // Sets the parent's face apart from the child's own blue one.
    parent->FaceColor = clFuchsia;
    auto* child = new TCornerControl(f.Form);
    child->SetParent(parent);
    child->SetBounds(2, 2, 30, 30); // over the parent's face corner
    ASSERT_TRUE(ShowActive(f.Form));
    parent->Repaint();
    ASSERT_NE(parent->FPaintBuffer, nullptr);
    child->CaptureParentBackground();
    // The child sits at (2, 2), so its pixel (1, 1) is the parent's (3, 3), inside the 5 x 5 face.
    // Pixel (20, 20) is the parent's (22, 22), where the parent itself shows the panel.
    EXPECT_EQ(PixelAt(child->Captured(), 1, 1), clFuchsia);
    EXPECT_EQ(PixelAt(child->Captured(), 20, 20), clYellow);
}

TEST(BaseControlTest, RepaintThatKeepsTheBackgroundShowsTheLastCapture)
{
    // A paint that captures draws the background straight into its buffer; a later repaint that
    // keeps the background shows the one last captured, whether a copy was kept before or not.
    for (bool keptBefore : {true, false}) {
        TBlockUnderControl f;
        ASSERT_TRUE(ShowActive(f.Form));
        if (keptBefore)
            f.Control->RePaintControl();
        f.Below->Fill = clRed; // unannounced: only a new capture sees it
        f.Control->Invalidate();
        // Update carries out the invalidated paint now, so the red block is captured before
        // RePaintControl runs. If the repaint used an older copy, the overlap would still be
        // green.
        f.Control->Update();
        f.Control->RePaintControl();
        EXPECT_EQ(ClientPixel(f.Control, 5, 12), Ref(clRed)) << keptBefore;
        EXPECT_EQ(ClientPixel(f.Control, 20, 30), Ref(clYellow)) << keptBefore;
        EXPECT_EQ(ClientPixel(f.Control, 2, 2), Ref(clBlue)) << keptBefore;
    }
}

TEST(BaseControlTest, AStyleChangePaintsTheFaceOverAFreshCaptureOfTheBackground)
{
    TBlockUnderControl f;
    ASSERT_TRUE(ShowActive(f.Form));
    f.Control->RePaintControl(); // a capture is kept
    f.Below->Fill = clRed; // what the parent paints under the new style
    // Told to this control alone; the panel is not asked to repaint. Had the control reused the
    // capture kept above, the overlap would stay green.
    TStyleManager::NotifyStyleChanged(f.Control);
    f.Control->Update();
    EXPECT_EQ(ClientPixel(f.Control, 5, 12), Ref(clRed));
    EXPECT_EQ(ClientPixel(f.Control, 2, 2), Ref(clBlue));
}

TEST(BaseControlTest, ZeroSizePaintsNothingAndBlurAmountStaysInRange)
{
    TPanelForm f;
    auto* control = new TCornerControl(f.Form);
    control->SetParent(f.Panel);
    // A width of 0 leaves no area to paint although the height is 20; the repaint has to get
    // through that without leaving a buffer.
    control->SetBounds(0, 0, 0, 20);
    ASSERT_TRUE(ShowActive(f.Form));
    control->Repaint();
    EXPECT_EQ(control->FPaintBuffer, nullptr);

    // Values just outside the range are refused, not clamped: the amount stays at 5, where
    // clamping 21 would have given 20.
    for (int refused : {0, 21})
        control->SetBlurBackgroundAmount(refused);
    EXPECT_EQ(control->BlurBackgroundAmount(), 5);
    control->SetBlurBackgroundAmount(20);
    EXPECT_EQ(control->BlurBackgroundAmount(), 20);
}

TEST(BaseControlTest, RightAndBottomEdgesCountAsInside)
{
    TPanelForm f;
    auto* control = new TCornerControl(f.Form);
    control->SetParent(f.Panel);
    control->SetBounds(0, 0, 40, 20);
    ASSERT_TRUE(ShowActive(f.Form));
    // The client pixels of a 40 x 20 control end at (39, 19), so this point is one past both edges
    // and still counts as inside. One step further, x = 41 is outside.
    control->Move(40, 20);
    EXPECT_TRUE(control->MouseIn());
    EXPECT_EQ(control->GetCtrlState(), scsHot);
    control->Move(41, 5);
    EXPECT_FALSE(control->MouseIn());
}

TEST(BaseControlTest, MouseLeavingTheWindowIsCaughtByTheTimer)
{
    TPanelForm f;
    auto* control = new TCornerControl(f.Form);
    control->SetParent(f.Panel);
    control->SetBounds(20, 20, 40, 20);
    ASSERT_TRUE(ShowActive(f.Form));
    const TPoint inside = control->ClientToScreen(Point(5, 5));
    // The real cursor goes to the point the simulated move reports, so the control has no reason
    // to think it was left before the cursor moves away.
    SetCursorPos(inside.X, inside.Y);
    control->Move(5, 5);
    ASSERT_TRUE(control->MouseIn());
    // The form starts at (100, 100), so the screen corner lies outside it. The test reports no
    // leaving to the control; it only pumps messages until the control notices by itself.
    SetCursorPos(0, 0);
    EXPECT_TRUE(PumpUntil([&] { return !control->MouseIn(); }, 1000));
}

// A handler that frees its control ends the control's handling of the mouse there, also in the
// glyph button, whose light effect follows the mouse.
TEST(BaseControlTest, AMouseHandlerThatFreesItsControlEndsItsHandling)
{
    TPanelForm f;
    ASSERT_TRUE(ShowActive(f.Form));
    enum TEventKind { Enter, Leave, Down, Move };
    using TMaker = TscCustomActiveControl* (*)(TComponent*);
    const TMaker makers[] = {[](TComponent* owner) -> TscCustomActiveControl* { return new TCornerControl(owner); },
                             [](TComponent* owner) -> TscCustomActiveControl* {
                                 auto* button = new TscGPGlyphButton(owner);
                                 button->SetFluentLightEffect(true);
                                 return button;
                             }};
    for (const TMaker make : makers)
        for (const TEventKind kind : {Enter, Leave, Down, Move}) {
            SCOPED_TRACE(kind);
            // Declared inside the loop and ahead of the control, so each case has its own guard,
            // in place while the control is created, used and freed.
            TGuardHeap guard;
            TscCustomActiveControl* control = make(f.Form);
            control->SetParent(f.Panel);
            control->SetBounds(20, 20, 40, 40);
            control->HandleNeeded();
            // Messages go through this saved handle, because the control pointer is null once the
            // handler has run.
            const HWND handle = control->Handle();
            // The exchange clears the variable before the delete starts, so a second call would
            // delete a null pointer, which does nothing. A null control afterwards also proves
            // that the handler ran.
            auto free = [&control](TObject*) { delete std::exchange(control, nullptr); };
            switch (kind) {
            case Enter:
                control->SetOnMouseEnter(free);
                control->Perform(CM_MOUSEENTER);
                break;
            case Leave:
                // The pointer first has to be inside for there to be something to leave. The
                // handler is set only after this move, so it cannot fire early.
                SendMessageW(handle, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
                control->SetOnMouseLeave(free);
                control->Perform(CM_MOUSELEAVE);
                break;
            case Down:
                control->SetOnMouseDown([&](TObject* sender, TMouseButton, TShiftState, int, int) { free(sender); });
                SendMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
                break;
            case Move:
                control->SetOnMouseMove([&](TObject* sender, TShiftState, int, int) { free(sender); });
                SendMessageW(handle, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
                break;
            }
            EXPECT_EQ(control, nullptr);
            PumpFor(150); // no mouse timer of the freed control goes off
        }
}

TEST(BaseControlTest, FluentOpaqueWindowOnlyFromWindows10Build17134)
{
    TPanelForm f;
    // The two builds sit directly on either side of the limit, so a comparison that is off by one
    // fails.
    for (const auto& [build, layered] : {std::pair{17133, false}, std::pair{17134, true}}) {
        // Has to be in force before the control gets its window, since the layered style is
        // decided when the window is created. The control is deleted before these facts go out of
        // scope.
        TInjectedPlatformFacts facts({.Version = TWindowsVersion{10, 0, build}});
        auto* control = new TCornerControl(f.Form);
        control->SetFluentUIOpaque(true);
        control->SetParent(f.Panel);
        control->SetBounds(0, 0, 40, 20);
        control->HandleNeeded();
        const bool isLayered = GetWindowLongPtrW(control->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED;
        EXPECT_EQ(isLayered, layered) << build;
        // A layered control gives up its transparent background, so the two flags are opposites in
        // both cases.
        EXPECT_EQ(control->TransparentBackground(), !layered) << build;
        delete control;
    }
}

// The kit's controls publish the framework's drag, dock and resize members, the panels those of a
// dock site too: a form resource setting them loads them and writes them back.
TEST(BaseControlTest, AFormResourceSetsTheDragDockAndResizeMembersOfTheKitsControls)
{
    // The flag marks the two panels as dock sites, whose additional members are checked too; the
    // other controls leave it out.
    ExpectDragDockMembersReadAndWrittenBack({{"TscPanel", true},
                                             {"TscGPPanel", true},
                                             {"TscLabel"},
                                             {"TscButton"},
                                             {"TscGPGlyphButton"}});
}
