// The base controls of the kit: paint buffer over the parent's background, mouse tracking with
// state cross-fades, and the shared button behaviour.
#include "scControls.h"

#include <list>

#include "EndOnRaise.h"
#include "Forms.h"
#include "Math.h"
#include "scHookBuffer.h"
#include "scScrollBox.h"

// Paints controls through an off-screen buffer over a copy of what the parent shows behind them,
// and adds hover, fades and button presses in two further layers. A change behind a control
// travels down the window tree as WM_SCUPDATEBACKGROUND: a see-through control recaptures or drops
// its copy, repaints and passes the message to its children. Painting is steered by short-lived
// flags shared between the message handler, the repaint and the buffer code, so they must be reset
// on every way out. Program handlers may free a control in the middle of a call, which is why many
// steps run inside a survival check and return at once when it fails.
TAVIN_PUBLISHED(TscCustomControl)
{
    TAVIN_PROPERTY(bool, FluentUIOpaque).Default(false);
    TAVIN_PROPERTY(TNotifyEvent, OnChangeScale);
}

TAVIN_PUBLISHED(TscCustomActiveControl) {}

TAVIN_PUBLISHED(TscCustomButtonControl) {}

std::unique_ptr<TFont> NewFormScaledFont()
{
    // A negative height asks for character height in pixels: 8 points at 96 dots per inch is 8 *
    // 96 / 72 = 10.67, which MulDiv rounds to 11, so the height is -11.
    auto font = std::make_unique<TFont>();
    // Its resolution stays the screen's: a copy into another font keeps these pixels.
    font->SetHeight(-MulDiv(8, 96, 72));
    return font;
}

// ---------------------------------------------------------------------------------------------

TscCustomControl::TscCustomControl(TComponent* owner)
    : TCustomControl(owner), ParentBGBuffer(std::make_unique<TBitmap>())
{
}

TscCustomControl::~TscCustomControl() = default;

bool TscCustomControl::IsFluentUIOpaqueActive() const
{
    // CreateParams, CreateWnd and the redraw timer all ask this one question, so the layered
    // style, its alpha and the late redraw go together. At design time the answer is no, whatever
    // the property holds.
    return FFluentUIOpaque && !ComponentState().Contains(csDesigning) && IsWindows10OrLater() &&
           GetWindowsBuildNumber() >= 17134;
}

bool TscCustomControl::IsDrawOnBackground() const
{
    // Decides whether WM_ERASEBKGND paints the control. A forced repaint and a WM_PAINT in
    // progress draw the face themselves, so an erase that arrives inside them must not draw it a
    // second time.
    return !FForceDraw && !FromWMPaint && FDrawOnBackground && !ControlState().Contains(csPaintCopy);
}

TscsCtrlState TscCustomControl::GetCtrlState() const { return Enabled() ? scsNormal : scsDisabled; }

void TscCustomControl::RefreshBackground()
{
    // The order matters: the repaint draws from the fresh copy, and the children come last because
    // what lies behind them is this control's new face.
    CaptureParentBackground();
    RePaintControl();
    UpdateControls();
}

void TscCustomControl::ParentBackgroundChanged()
{
    // Nothing of a hidden window is on the screen: instead of a capture nobody sees, the copy is
    // dropped, and the first paint or DrawCapturedBackground takes it afresh.
    if (HandleAllocated() && !IsWindowVisible(FHandle)) {
        if (ParentBGBuffer->Width() * ParentBGBuffer->Height() != 0)
            ParentBGBuffer->SetSize(0, 0);
        // The children are told even though nothing was captured here, so that see-through ones
        // among them refresh or drop their copies as well.
        UpdateControls();
        return;
    }
    RefreshBackground();
}

void TscCustomControl::SetBlurBackground(bool value)
{
    if (FBlurBackground == value)
        return;
    FBlurBackground = value;
    if (FTransparentBackground)
        RefreshBackground();
}

void TscCustomControl::SetBlurBackgroundAmount(int value)
{
    // Values outside 1 to 20 are ignored, not clamped: setting 25 while the amount is 10 leaves
    // 10.
    if (value < 1 || value > 20 || value == FBlurBackgroundAmount)
        return;
    FBlurBackgroundAmount = value;
    if (FTransparentBackground && FBlurBackground)
        RefreshBackground();
}

void TscCustomControl::SetFluentUIOpaque(bool value)
{
    if (FFluentUIOpaque == value)
        return;
    FFluentUIOpaque = value;
    // The layered style is chosen in CreateParams, so a change on a live window takes effect only
    // by creating the window again. While loading or before a handle exists the stored value is
    // enough, because the coming window reads it.
    const TComponentState state = ComponentState();
    if (!state.Contains(csDesigning) && !state.Contains(csLoading) && !state.Contains(csDestroying) &&
        IsWindows10OrLater() && GetWindowsBuildNumber() > 17133 && HandleAllocated())
        RecreateWnd();
}

void TscCustomControl::SetDrawTextMode(TscDrawTextMode value)
{
    if (FDrawTextMode == value)
        return;
    FDrawTextMode = value;
    RePaintControl();
}

void TscCustomControl::FullUpdateControl()
{
    RePaintControl();
    UpdateControls();
}

void TscCustomControl::SetRedraw(bool value, bool update)
{
    if (!HandleAllocated())
        return;
    // With drawing switched off Windows leaves the window's picture alone. Switching it on again
    // does not bring the missed changes to the screen, hence the full redraw of the control and
    // its children when the caller asks for it.
    SendMessageW(FHandle, WM_SETREDRAW, value ? 1 : 0, 0);
    if (value && update)
        RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void TscCustomControl::RePaintControl()
{
    // The three flags make the coming paint a real one: no picture left by an erase is reused, the
    // erase handler stays quiet, and the background comes from the captured copy instead of the
    // parent being painted again. Repaint works synchronously, so they are needed only for this
    // call.
    FErasePainted = false;
    FStopEraseBackground = true;
    FForceDraw = true;
    try {
        Repaint();
    } catch (...) {
        // Left set after an exception, these flags would keep later erases from painting and later
        // paints from taking the parent's current picture.
        FStopEraseBackground = false;
        FForceDraw = false;
        throw;
    }
    FStopEraseBackground = false;
    FForceDraw = false;
}

void TscCustomControl::UpdateStyleElements()
{
    if (!HandleAllocated())
        return;
    // What lies behind a see-through control was captured under the old style.
    FUpdateParentBuffer = true;
    // With FUpdateParentBuffer set, the capture passes over a kit parent's kept face, which may
    // still show the old style, and has the parent paint itself. A successful capture clears the
    // flag.
    CaptureParentBackground();
    RePaintControl();
}

void TscCustomControl::UpdateControls()
{
    // Hidden children are skipped. A child with a window gets a sent message; a graphic child, or
    // one whose window does not exist yet, is given it directly through Perform. A kit child that
    // is see-through then runs ParentBackgroundChanged, which calls this method again one level
    // down.
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        if (!child->Visible())
            continue;
        if (auto* windowed = dynamic_cast<TWinControl*>(child); windowed && windowed->HandleAllocated())
            SendMessageW(windowed->HandleIfAllocated(), WM_SCUPDATEBACKGROUND, 0, 0);
        else
            child->Perform(WM_SCUPDATEBACKGROUND);
    }
}

namespace {

// Keeps a kit control's FForceDraw set while it is moved or sized, and clears it afterwards unless
// a handler freed the control meanwhile.
class TForcedDraw {
public:
    // The life mark is taken while the control surely exists. The destructor asks the watch first,
    // because the reference may point to a freed control by then.
    explicit TForcedDraw(TscCustomControl& control) : FControl(control), FWatch(control.LifeMark())
    {
        FControl.FForceDraw = true;
    }
    ~TForcedDraw()
    {
        if (!FWatch.Gone())
            FControl.FForceDraw = false;
    }
    // A copy would clear the flag when it died, while the first holder still relied on it. As the
    // class can be neither copied nor moved, SetBounds builds its entries in place in a list.
    TForcedDraw(const TForcedDraw&) = delete;
    TForcedDraw& operator=(const TForcedDraw&) = delete;

private:
    TscCustomControl& FControl;
    TLifeWatch FWatch;
};

} // namespace

void TscCustomControl::SetBounds(int left, int top, int width, int height)
{
    // Its own resize handler, or a child's, may free this control or any of its children.
    std::list<TForcedDraw> forced;
    // Kit children are covered too, since resizing a container can realign them. With FForceDraw
    // set, an erase caused by the move does not paint them, and a paint does not reuse a picture
    // drawn by an earlier erase.
    if (ControlStyle().Contains(csAcceptsControls))
        for (int i = 0; i < ControlCount(); ++i)
            if (auto* c = dynamic_cast<TscCustomControl*>(Controls(i)))
                forced.emplace_back(*c);
    // Guards this control itself. The list lives until the method returns, after the inherited
    // call, so the flags come off when sizing has ended, also when it ends by an exception.
    forced.emplace_back(*this);
    TCustomControl::SetBounds(left, top, width, height);
}

void TscCustomControl::ScaleForPPI(int newPPI)
{
    // Alignment is held off while the sizes change. Each DisableAlign needs its EnableAlign: the
    // closing function given to CallEndingOnRaise supplies it when scaling raises, and the last
    // line supplies it on the ordinary way.
    DisableAlign();
    // A resize handler the scaling runs may free the control.
    TLifeWatch self(FLifeMark);
    CallEndingOnRaise(self, [&] { TCustomControl::ScaleForPPI(newPPI); }, [this] { EnableAlign(); });
    if (!self.Gone())
        EnableAlign();
}

void TscCustomControl::ChangeScale(int m, int d, bool isDpiChange)
{
    // The factor is read beforehand so that the event fires only on a real change. Survives must
    // come first in the condition, because the later parts read members that are gone if a handler
    // freed the control.
    const double before = ScaleFactor();
    if (Survives([&] { TCustomControl::ChangeScale(m, d, isDpiChange); }) && ScaleFactor() != before &&
        FOnChangeScale)
        FOnChangeScale(this);
}

void TscCustomControl::CreateParams(TCreateParams& params)
{
    TCustomControl::CreateParams(params);
    // This runs before CreateWnd, which relies on the style: SetLayeredWindowAttributes works only
    // on a window that carries WS_EX_LAYERED.
    if (IsFluentUIOpaqueActive())
        params.ExStyle |= WS_EX_LAYERED;
}

void TscCustomControl::CreateWnd()
{
    TCustomControl::CreateWnd();
    if (!IsFluentUIOpaqueActive())
        return;
    // A layered window here is drawn as an opaque one, so it takes no picture from its parent.
    // Turning the flag off makes every later background step a no-op.
    FTransparentBackground = false;
    // A layered window shows nothing until its attributes are set; alpha 255 makes it fully
    // opaque.
    SetLayeredWindowAttributes(FHandle, 0, 255, LWA_ALPHA);
    // One full redraw follows about 10 milliseconds later, once the window is up. WndProc kills
    // the timer at its first tick, so it does not repeat.
    if (Visible())
        SetTimer(FHandle, FluentOpaqueRedrawTimer, 10, nullptr);
}

void TscCustomControl::WndProc(TMessage& message)
{
    // Ending the press repaints, and the program's paint handlers may free the control.
    if (FPressCapture.Lost(*this, message) && !Survives([this] { EndLostPress(); }))
        return;
    switch (message.Msg) {
    case WM_PAINT:
        // The flag covers the whole inherited handling, in which BeginPaint may send
        // WM_ERASEBKGND. IsDrawOnBackground then says no, and the face is drawn once, by the
        // paint.
        FromWMPaint = true;
        try {
            TCustomControl::WndProc(message);
        } catch (...) {
            FromWMPaint = false;
            throw;
        }
        FromWMPaint = false;
        return;
    case WM_ERASEBKGND:
        // Any picture kept from an earlier erase is outdated from here on. PaintBuffered sets the
        // flag again if this erase paints.
        FErasePainted = false;
        if (IsDrawOnBackground()) {
            // While this flag stands, PaintBuffered notes that its buffer came from an erase and
            // keeps it for the paint that follows.
            const TScopedFlag erasing(FPaintingOnErase);
            PaintWindow(TWMEraseBkgnd(message).DC);
        }
        // A result of 1 tells Windows the background is done, so it fills nothing itself and no
        // flash of plain colour comes before the face.
        message.Result = 1;
        return;
    case WM_SIZE:
        TCustomControl::WndProc(message);
        if (FTransparentBackground || FStorePaintBuffer) {
            // A control that keeps its face must redraw it at the new size before the children are
            // told, since they may copy their background from that buffer.
            if (FStorePaintBuffer)
                Repaint();
            UpdateControls();
        }
        return;
    case WM_MOVE:
        TCustomControl::WndProc(message);
        // A move changes which part of the parent lies behind the control, though its own size and
        // content stay the same.
        if (FTransparentBackground)
            ParentBackgroundChanged();
        return;
    case WM_SCUPDATEBACKGROUND:
        if (FTransparentBackground)
            ParentBackgroundChanged();
        return;
    case CM_ENABLEDCHANGED:
        TCustomControl::WndProc(message);
        RePaintControl();
        return;
    case CM_SYSCOLORCHANGE:
        // The parent's picture behind the control and the kept face hold the old colours: both are
        // taken again, and the children take theirs from the new face.
        TCustomControl::WndProc(message);
        ParentBackgroundChanged();
        return;
    default:
        break;
    }
    TCustomControl::WndProc(message);
    // Checked after the inherited handling, so the program's own timers still get through. The
    // timer is killed before the redraw, which makes it a single shot.
    if (message.Msg == WM_TIMER && message.WParam == FluentOpaqueRedrawTimer && IsFluentUIOpaqueActive()) {
        KillTimer(FHandle, FluentOpaqueRedrawTimer);
        RedrawWindow(FHandle, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    }
}

void TscCustomControl::Invalidate()
{
    // The picture an erase left behind no longer counts as current, so the next paint has to draw
    // anew.
    FErasePainted = false;
    TCustomControl::Invalidate();
}

void TscCustomControl::Paint() { PaintBuffered(); }

void TscCustomControl::PaintBuffered()
{
    // Draws background and face into a bitmap and copies it to the screen in one step. On first
    // show this runs twice: the erase draws and leaves FErasePainted set, then WM_PAINT finds a
    // buffer of the right size, copies it and lets it go.
    const int w = Width(), h = Height();
    const bool reuse = FErasePainted && !FForceDraw && FPaintBuffer && FPaintBuffer->Width() == w &&
                       FPaintBuffer->Height() == h;
    // Cleared only after reuse has been worked out from it. One erase thus serves one paint at
    // most.
    FErasePainted = false;
    if (w <= 0 || h <= 0)
        return;
    // A window's first show erases, then paints the same picture: the erase keeps its buffer for it.
    struct TRelease {
        TscCustomControl* Self;
        ~TRelease()
        {
            // Runs on each way out, exceptions included. Line order counts: an erase sets
            // FErasePainted at the very end of the method, before this destructor looks at it, and
            // so saves the buffer.
            if (!Self->FStorePaintBuffer && !Self->FErasePainted)
                Self->FPaintBuffer.reset();
        }
    } release{this};
    if (reuse) {
        Canvas()->Draw(0, 0, FPaintBuffer.get());
        return;
    }
    // A kept buffer is used again as the same object, because child controls copy from it through
    // KeptFaceOf. Otherwise each full paint starts with a new bitmap.
    if (!FStorePaintBuffer || !FPaintBuffer)
        FPaintBuffer = std::make_unique<TBitmap>();
    FPaintBuffer->SetSize(w, h);
    TCanvas* canvas = FPaintBuffer->Canvas();
    if (FTransparentBackground && !FStopEraseBackground) {
        // Captured straight into the buffer. The copy that repaints without a capture draw from is
        // brought up to date where one is kept; otherwise it is taken when first needed.
        PaintParentBackgroundInto(FPaintBuffer.get());
        // Only a copy that already has the control's size is refreshed. An empty or outdated one
        // stays as it is, and DrawCapturedBackground will replace it when it is asked for.
        if (ParentBGBuffer->Width() == w && ParentBGBuffer->Height() == h)
            ParentBGBuffer->Canvas()->Draw(0, 0, FPaintBuffer.get());
    } else {
        DrawCapturedBackground(canvas);
    }
    canvas->SetFont(Font());
    // The descendant draws over the finished background, with the control's font already selected
    // in the buffer's canvas.
    Draw(canvas, GetCtrlState());
    Canvas()->Draw(0, 0, FPaintBuffer.get());
    // True only inside WM_ERASEBKGND. It is set last, so a drawing that raised is never taken for
    // a finished picture.
    FErasePainted = FPaintingOnErase;
}

void TscCustomControl::CaptureParentBackground()
{
    // A control that is not see-through needs no copy, so the bitmap's memory is given back and
    // any pending request for a fresh capture is dropped.
    if (!FTransparentBackground) {
        FUpdateParentBuffer = false;
        if (ParentBGBuffer->Width() * ParentBGBuffer->Height() != 0)
            ParentBGBuffer->SetSize(0, 0);
        return;
    }
    if (FBlurBackground && ParentBGBuffer->PixelFormat() != pf32bit)
        ParentBGBuffer->SetPixelFormat(pf32bit);
    const int w = Width(), h = Height();
    // With no area there is nothing to capture. FUpdateParentBuffer stays as it was, so a request
    // for a fresh parent picture waits for the first real size.
    if (w * h == 0)
        return;
    if (ParentBGBuffer->Width() != w || ParentBGBuffer->Height() != h)
        ParentBGBuffer->SetSize(w, h);
    PaintParentBackgroundInto(ParentBGBuffer.get());
}

TBitmap* TscCustomControl::KeptFaceOf(TWinControl* parent, bool kitParents)
{
    // Returns a finished picture of the parent, or null when the parent has to be painted. The
    // bitmap stays the parent's. A scroll box's buffer is taken whatever kitParents says; that
    // argument only rules on other kit controls.
    if (auto* scrollBox = dynamic_cast<TscCustomScrollBox*>(parent); scrollBox && scrollBox->KeptPaintBuffer())
        return scrollBox->KeptPaintBuffer();
    auto* kit = kitParents ? dynamic_cast<TscCustomControl*>(parent) : nullptr;
    TBitmap* own = kit && kit->FStorePaintBuffer ? kit->FPaintBuffer.get() : nullptr;
    // A buffer whose size differs from its control's was drawn before a resize and would put the
    // wrong part behind the child, so it is refused.
    if (own && own->Width() > 0 && own->Width() == kit->Width() && own->Height() == kit->Height())
        return own;
    return nullptr;
}

void TscCustomControl::PaintParentBackgroundInto(TBitmap* target)
{
    TWinControl* parent = Parent();
    auto* styledParent = dynamic_cast<TscCustomControl*>(parent);
    // Tells a kit parent that it is being drawn as someone's background. Both ways out of this
    // method take the mark off again.
    if (styledParent)
        styledParent->FGetControlBG = true;
    try {
        if (TBitmap* kept = KeptFaceOf(parent, !FUpdateParentBuffer)) {
            // The child's bounds in the parent pick the piece to copy. A 100 by 35 control at (10,
            // 20) takes the rectangle from (10, 20) to (110, 55) and puts it at (0, 0).
            target->Canvas()->CopyRect(Rect(0, 0, Width(), Height()), *kept->Canvas(), BoundsRect());
        } else if (parent) {
            PaintParentBackground(this, target->Canvas());
        }
        // The blur works on the target only, after the copy, so the parent's kept face stays sharp
        // for its other children.
        if (FBlurBackground)
            StackBlurBitmap(target, FBlurBackgroundAmount);
    } catch (...) {
        if (styledParent)
            styledParent->FGetControlBG = false;
        throw;
    }
    if (styledParent)
        styledParent->FGetControlBG = false;
    // Reached only when the capture succeeded; after an exception the request for a fresh parent
    // picture stands.
    FUpdateParentBuffer = false;
}

void TscCustomControl::DrawCapturedBackground(TCanvas* canvas)
{
    if (!FTransparentBackground)
        return;
    // The size tells whether a copy is usable: ParentBackgroundChanged shrinks it to 0 by 0 for a
    // hidden window, and a resize leaves it at the old size. In both cases it is captured here, at
    // first need.
    if (ParentBGBuffer->Width() != Width() || ParentBGBuffer->Height() != Height())
        CaptureParentBackground();
    canvas->Draw(0, 0, ParentBGBuffer.get());
}

// ---------------------------------------------------------------------------------------------

TscCustomActiveControl::TscCustomActiveControl(TComponent* owner) : TscCustomControl(owner) {}

TscCustomActiveControl::~TscCustomActiveControl() { StopMouseTimer(); }

TscsCtrlState TscCustomActiveControl::GetCtrlState() const
{
    if (!Enabled())
        return scsDisabled;
    return FMouseIn ? scsHot : scsNormal;
}

bool TscCustomActiveControl::IsBufferedAnimationAvailable()
{
    // The animation functions are pointers that may be null, so callers must ask this before using
    // BeginBufferedAnimation. The other pointers are tested one by one where they are used.
    return WindowsMajorVersion() >= 6 && scDrawUtils::BeginBufferedAnimation;
}

bool TscCustomActiveControl::CanAnimateState() const
{
    if (ComponentState().Contains(csDesigning))
        return false;
    // GetCtrlState is virtual, so a descendant's extra states are seen here. Pressed and disabled
    // never fade, and focused does so only where CanAnimateFocused allows it.
    const TscsCtrlState state = GetCtrlState();
    const bool animatedState =
        state == scsNormal || state == scsHot || (state == scsFocused && CanAnimateFocused());
    return Enabled() && Visible() && FAnimation && animatedState && IsBufferedAnimationAvailable();
}

void TscCustomActiveControl::StartStateAnimation()
{
    FCanAnimate = true;
    if (HandleAllocated()) {
        // The 350 milliseconds outlast the 150 of a fade. When they are up, WndProc switches
        // animation off, so later paints for other reasons are plain. A second change meanwhile
        // starts the wait anew.
        KillTimer(FHandle, StateAnimationTimer);
        SetTimer(FHandle, StateAnimationTimer, 350, nullptr);
    }
}

void TscCustomActiveControl::StopStateAnimation()
{
    FCanAnimate = false;
    if (IsBufferedAnimationAvailable() && scDrawUtils::BufferedPaintStopAllAnimations && HandleAllocated())
        scDrawUtils::BufferedPaintStopAllAnimations(FHandle);
}

void TscCustomActiveControl::DoMouseEnter()
{
    // Animation is allowed before the repaint, because Paint reads FCanAnimate to choose between a
    // fade and a plain drawing.
    if (FAnimation && CanAnimateState())
        StartStateAnimation();
    RePaintControl();
}

void TscCustomActiveControl::DoMouseLeave()
{
    if (FAnimation && CanAnimateState())
        StartStateAnimation();
    RePaintControl();
}

void TscCustomActiveControl::StartMouseTimer()
{
    FMouseTimer.reset();
    // Looks ten times a second whether the pointer is still on the control, for the cases where no
    // leave message comes, such as another window appearing under a resting pointer.
    FMouseTimer = std::make_unique<TTimer>(nullptr);
    FMouseTimer->SetInterval(100);
    FMouseTimer->SetOnTimer(MakeHandler<&TscCustomActiveControl::CheckMouseLeave>(this));
    FMouseTimer->SetEnabled(true);
}

void TscCustomActiveControl::StopMouseTimer()
{
    if (FMouseTimer)
        FMouseTimer->SetEnabled(false);
    FMouseTimer.reset();
}

void TscCustomActiveControl::MouseLeft()
{
    StopMouseTimer();
    // FMouseIn must be off before DoMouseLeave, whose repaint asks GetCtrlState for the state to
    // show.
    FMouseIn = false;
    DoMouseLeave();
}

void TscCustomActiveControl::CheckMouseLeave(TObject*)
{
    // During a press the capture keeps the pointer's messages coming, and MouseMove decides about
    // leaving. The timer goes on and looks again after the release.
    if (FMouseButtonHeld)
        return;
    POINT p;
    GetCursorPos(&p);
    // WindowFromPoint names the topmost window at that point, so a child window or a window lying
    // over the control counts as having left it.
    if (HandleAllocated() && WindowFromPoint(p) == FHandle)
        return;
    MouseLeft();
}

void TscCustomActiveControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // The program's handler may free the control, or end the press (a box coming up takes the capture).
    if (!PressGoesOn(*this, [&] { TscCustomControl::MouseDown(button, shift, x, y); }) || button != mbLeft)
        return;
    // Set only after the inherited call, once the press is known to go on. If the handler had
    // ended the press, no release would come to clear the flag.
    FMouseButtonHeld = true;
    // A press on the control is the pointer on it, whatever the leave check made of it meanwhile.
    if (!FMouseIn) {
        FMouseIn = true;
        StartMouseTimer();
        DoMouseEnter();
    }
}

void TscCustomActiveControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    // Cleared before the inherited call, so that a handler which shows a window does not leave the
    // leave check blocked.
    if (button == mbLeft)
        FMouseButtonHeld = false;
    TscCustomControl::MouseUp(button, shift, x, y);
}

void TscCustomActiveControl::EndLostPress()
{
    // A lost capture means that no MouseUp will follow, so the flag is cleared here.
    // CheckMouseLeave would otherwise return early for good.
    FMouseButtonHeld = false;
    // A window that came up over the control took the pointer from it.
    if (FMouseIn)
        CheckMouseLeave(this);
}

void TscCustomActiveControl::MouseMove(TShiftState shift, int x, int y)
{
    if (!Survives([&] { TscCustomControl::MouseMove(shift, x, y); }))
        return;
    const bool inside = x >= 0 && x <= Width() && y >= 0 && y <= Height();
    if (!FMouseIn && inside) {
        FMouseIn = true;
        StartMouseTimer();
        DoMouseEnter();
    } else if (FMouseIn && !inside) {
        // Unlike CM_MOUSELEAVE, this does not wait for the button to come up: dragging off a
        // pressed control drops its hot or pressed look at once, and dragging back restores it
        // through the branch above.
        MouseLeft();
    }
}

void TscCustomActiveControl::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_TIMER:
        TscCustomControl::WndProc(message);
        // Windows timers repeat, so this one is killed at its first tick before the animation is
        // stopped.
        if (message.WParam == StateAnimationTimer) {
            KillTimer(FHandle, StateAnimationTimer);
            StopStateAnimation();
        }
        return;
    case WM_ERASEBKGND:
        // An erase outside the control's own paint comes from a move or exposure, not a state change.
        if (!InWMPaint())
            FCanAnimate = false;
        break;
    case WM_MOVE:
        // The background has moved along with the control. A fade would start from a frame that no
        // longer fits, so the next paint is a plain one.
        if (FTransparentBackground)
            FCanAnimate = false;
        break;
    case WM_SCUPDATEBACKGROUND:
        TscCustomControl::WndProc(message);
        if (FTransparentBackground)
            FCanAnimate = false;
        return;
    case CM_MOUSEENTER:
        // The program's enter and leave handlers may free the control.
        if (!Survives([&] { TscCustomControl::WndProc(message); }))
            return;
        if (!FMouseIn) {
            FMouseIn = true;
            StartMouseTimer();
            DoMouseEnter();
        }
        return;
    case CM_MOUSELEAVE:
        if (!Survives([&] { TscCustomControl::WndProc(message); }))
            return;
        // With the button held the control keeps the pointer; the move handler, or the timer after
        // the release, finishes the leave.
        if (FMouseIn && !FMouseButtonHeld) {
            MouseLeft();
            FOldCtrlState = GetCtrlState();
        }
        return;
    default:
        break;
    }
    TscCustomControl::WndProc(message);
}

void TscCustomActiveControl::Paint()
{
    if (FCanAnimate && CanAnimateState()) {
        const HDC dc = Canvas()->Handle();
        // True means that Windows drew the next frame of a fade already running for this window,
        // and nothing more may be painted over it. Otherwise this paint starts a new fade, or
        // falls through to the ordinary drawing.
        if (scDrawUtils::BufferedPaintRenderAnimation && scDrawUtils::BufferedPaintRenderAnimation(FHandle, dc))
            return;
        if (AnimateStateChange(dc))
            return;
    }
    // Without an animation buffer (some systems give none) the ordinary paint shows the new
    // state; the animation's start state follows what is now on screen.
    const bool animating = FCanAnimate;
    PaintBuffered();
    // Without this the next fade would begin from a state the user had already seen replaced.
    if (animating)
        FOldCtrlState = GetCtrlState();
}

bool TscCustomActiveControl::AnimateStateChange(HDC dc)
{
    if (!IsBufferedAnimationAvailable())
        return false;
    const TscsCtrlState state = GetCtrlState();
    BP_ANIMATIONPARAMS animation{};
    animation.cbSize = sizeof(animation);
    animation.style = BPAS_LINEAR;
    // From normal to hot gives a fade of 150 milliseconds; an unchanged state gives 0, which shows
    // the end frame at once.
    animation.dwDuration = state != FOldCtrlState ? 150 : 0;
    RECT client = ToWinRect(ClientRect());
    HDC from = nullptr, to = nullptr;
    HANIMATIONBUFFER buffer = scDrawUtils::BeginBufferedAnimation(FHandle, dc, &client, BPBF_COMPATIBLEBITMAP, nullptr,
                                                                  &animation, &from, &to);
    if (!buffer)
        return false;
    // Only a real fade blends two frames. With no duration the state is drawn straight into the
    // frame's device context.
    const bool alpha = animation.dwDuration > 0;
    // Windows may hand out either frame as null, so each is tested before it is drawn.
    if (from)
        DrawStateFrame(from, FOldCtrlState, alpha);
    if (to)
        DrawStateFrame(to, state, alpha);
    if (scDrawUtils::EndBufferedAnimation)
        scDrawUtils::EndBufferedAnimation(buffer, TRUE);
    // The state just shown becomes the start of the next fade.
    FOldCtrlState = state;
    return true;
}

void TscCustomActiveControl::DrawStateFrame(HDC dc, TscsCtrlState state, bool alpha)
{
    const int w = Width(), h = Height();
    if (w == 0 || h == 0)
        return;
    if (alpha) {
        auto bitmap = MakeBitmap32(w, h);
        bitmap->Canvas()->SetFont(Font());
        DrawCapturedBackground(bitmap->Canvas());
        Draw(bitmap->Canvas(), state);
        // GDI drawing leaves the alpha bytes of a 32-bit bitmap unset or zero, which AlphaBlend
        // would treat as transparent. The face is complete by now, so the whole bitmap is made
        // opaque.
        SetBitmapAlpha(bitmap.get(), 255);
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        AlphaBlend(dc, 0, 0, w, h, bitmap->Canvas()->Handle(), 0, 0, w, h, blend);
        return;
    }
    TCanvas canvas;
    // The device context is only borrowed from the animation buffer. The canvas must let go of it
    // on both ways out, before it is destroyed, because EndBufferedAnimation still needs it.
    canvas.SetHandle(dc);
    canvas.SetFont(Font());
    try {
        DrawCapturedBackground(&canvas);
        Draw(&canvas, state);
    } catch (...) {
        canvas.SetHandle(nullptr);
        throw;
    }
    canvas.SetHandle(nullptr);
}

// ---------------------------------------------------------------------------------------------

TscCustomButtonControl::TscCustomButtonControl(TComponent* owner)
    : TscCustomActiveControl(owner), FGlowEffect(std::make_unique<TscButtonGlowEffect>())
{
    FGlowEffect->FControl = this;
    FGlowEffect->SetOwnerOnChange(MakeHandler<&TscCustomButtonControl::GlowChanged>(this));
    SetControlStyle(ControlStyle().Include(csSetCaption));
    SetTabStop(true);
    SetBounds(Left(), Top(), 100, 35);
}

TscCustomButtonControl::~TscCustomButtonControl()
{
    // Nothing is painted on the way out (the descendant's parts are gone already); the component
    // links go with the component.
    StopRepeatClickTimer();
    DetachGalleryMenu();
}

void TscCustomButtonControl::GlowChanged(TObject*)
{
    FUpdateGlowBuffer = true; // intensity and offset are no inputs of the cache: any change rebuilds
    if (!ComponentState().Contains(csLoading))
        RePaintControl();
}

void TscCustomButtonControl::SetCanFocused(bool value)
{
    FCanFocused = value;
    SetTabStop(value);
}

void TscCustomButtonControl::SetImages(TCustomImageList* value)
{
    // ReplaceComponentReference's result decides about the repaint. Notification is the other half
    // of this link: it clears the pointer when the image list goes away.
    if (ReplaceComponentReference(this, FImages, value))
        RePaintControl();
}

void TscCustomButtonControl::SetDropDownMenu(TPopupMenu* value)
{
    if (ReplaceComponentReference(this, FDropDownMenu, value))
        RePaintControl();
}

void TscCustomButtonControl::SetGalleryMenu(TscGalleryMenu* value)
{
    if (FGalleryMenu == value)
        return;
    // The old menu must be let go before the pointer changes, otherwise it would keep handlers
    // that point to this button.
    DetachGalleryMenu();
    ReplaceComponentReference(this, FGalleryMenu, value);
    if (FGalleryMenu)
        AttachGalleryMenu();
    RePaintControl();
}

void TscCustomButtonControl::AttachGalleryMenu()
{
    FGalleryMenu->SetOnInternalChange(MakeHandler<&TscCustomButtonControl::GalleryMenuChanged>(this));
    FGalleryMenu->SetOnInternalMenuClose(MakeHandler<&TscCustomButtonControl::GalleryMenuClosed>(this));
}

void TscCustomButtonControl::DetachGalleryMenu()
{
    if (!FGalleryMenu)
        return;
    // Several buttons can use one menu, and the one that opened it last holds its handlers. A
    // handler is therefore removed only if it is this button's own; the same goes for the menu's
    // Control.
    if (FGalleryMenu->OnInternalChange() == MakeHandler<&TscCustomButtonControl::GalleryMenuChanged>(this))
        FGalleryMenu->SetOnInternalChange(nullptr);
    if (FGalleryMenu->OnInternalMenuClose() == MakeHandler<&TscCustomButtonControl::GalleryMenuClosed>(this))
        FGalleryMenu->SetOnInternalMenuClose(nullptr);
    if (FGalleryMenu->Control() == this)
        FGalleryMenu->SetControl(nullptr);
    ReplaceComponentReference(this, FGalleryMenu, static_cast<TscGalleryMenu*>(nullptr));
}

void TscCustomButtonControl::Notification(TComponent* component, TOperation operation)
{
    TscCustomActiveControl::Notification(component, operation);
    if (operation != opRemove)
        return;
    // Only pointers are cleared here. The component is already being destroyed, so nothing may be
    // called on it, not even to detach handlers.
    if (component == FImages)
        FImages = nullptr;
    if (component == FDropDownMenu)
        FDropDownMenu = nullptr;
    if (component == FGalleryMenu)
        FGalleryMenu = nullptr;
}

void TscCustomButtonControl::ActionChange(TObject* sender, bool checkDefaults)
{
    TscCustomActiveControl::ActionChange(sender, checkDefaults);
    auto* action = dynamic_cast<TCustomAction*>(sender);
    auto* list = action ? dynamic_cast<TCustomActionList*>(action->ActionList()) : nullptr;
    TCustomImageList* images = list ? list->Images() : nullptr;
    // An action without an image list, or with an index outside it, leaves the button's own images
    // alone. In a list of 5 the indexes 0 to 4 pass.
    if (!images || action->ImageIndex() < 0 || action->ImageIndex() >= images->Count())
        return;
    if (FUseImagesFromAction)
        SetImages(images);
    if (FUseImageIndexFromAction)
        SetImageIndex(action->ImageIndex());
    RePaintControl();
}

void TscCustomButtonControl::ChangeScale(int m, int d, bool isDpiChange)
{
    // A resize handler the scaling runs may free the control.
    if (!Survives([&] { TscCustomActiveControl::ChangeScale(m, d, isDpiChange); }))
        return;
    // Scaled by the same fraction as the control: a width of 20 going from 96 to 144 becomes 20 *
    // 144 / 96 = 30.
    FSplitWidth = MulDiv(FSplitWidth, m, d);
}

TscsCtrlState TscCustomButtonControl::GetCtrlState() const
{
    // The first match wins, so the order is the rule: a button held down shows pressed even when
    // disabled, and an open menu shows hot even while the press that opened it is still marked.
    if (FDown)
        return scsPressed;
    if (!Enabled())
        return scsDisabled;
    if (FMenuDroppedDown)
        return scsHot;
    // A mouse press shows only while the pointer is on the button, so dragging off lifts it.
    // FIsDown, set by the keyboard or a drop-down, does not depend on the pointer.
    if ((FMouseIn && FPressed) || FIsDown)
        return scsPressed;
    if (FMouseIn)
        return scsHot;
    if (Focused() && FCanFocused)
        return scsFocused;
    return scsNormal;
}

bool TscCustomButtonControl::CanAnimateState() const
{
    // Presses and open menus change the face at once. A fade here would lag behind the user's
    // action.
    return TscCustomActiveControl::CanAnimateState() && !FPressed && !FDown && !FMenuDroppedDown && !FMenuTracking;
}

void TscCustomButtonControl::ButtonClick()
{
    const TComponentState state = ComponentState();
    // Setting Down while the form loads or in the designer thus never runs the program's code.
    if (FDisableClick || state.Contains(csDesigning) || state.Contains(csLoading))
        return;
    TBasicAction* action = Action();
    if (FOnClick && action && FOnClick == action->OnExecute())
        FOnClick(this);
    else if (ActionLink())
        ActionLink()->Execute(this);
    else if (FOnClick)
        FOnClick(this);
}

void TscCustomButtonControl::SetDown(bool value)
{
    if (FDown == value)
        return;
    // A fade still running would draw its old frames over the new pressed or released face.
    if (Animation())
        StopStateAnimation();
    FDown = value;
    RePaintControl();
    // The new face was painted without a fade, so the next one has to start from it.
    FOldCtrlState = GetCtrlState();
    if (FGroupIndex > 0 && FDown)
        UpdateGroup();
    const TComponentState state = ComponentState();
    // Going down clicks. Going up clicks only when FMustDoUp marks it as the user's own release; a
    // button lifted by code without that mark stays silent.
    if ((FDown || FMustDoUp) && !state.Contains(csDesigning) && !state.Contains(csLoading))
        ButtonClick();
}

void TscCustomButtonControl::GalleryMenuClosed(TObject*)
{
    // All four flags go together, since one left behind would keep the button looking pressed or
    // make it ignore releases. The same cleanup ends a custom drop-down and any opening that
    // raised.
    FPressed = false;
    FIsDown = false;
    FMenuDroppedDown = false;
    FMenuTracking = false;
    RePaintControl();
    FOldCtrlState = GetCtrlState();
}

void TscCustomButtonControl::CloseUp(bool acceptChanges)
{
    // The button is back to rest before the event runs, so the handler sees a finished drop-down
    // and may open another.
    GalleryMenuClosed(this);
    if (FOnCloseUp)
        FOnCloseUp(this, acceptChanges);
}

bool TscCustomButtonControl::GlowBufferNeedsUpdate(TCanvas* canvas, TColor glowColor, int glowSize, int glowAlpha,
                                                   const TRect& rect, int imageIndex, const TCustomImageList* images,
                                                   const String& caption, scControls::TButtonLayout layout,
                                                   bool rightToLeft)
{
    const TFont* font = canvas->Font();
    // Everything listed here shapes the glow, so comparing the whole set tells whether the cached
    // picture still fits. A new input of the drawing has to be added here, or its changes would
    // show an old glow.
    const TscButtonGlowInputs inputs{caption, Width(), Height(), glowColor, glowSize, glowAlpha, rect,
                                     font->Size(), font->Name(), font->Style(), imageIndex, FSpacing, FMargin,
                                     layout, images, images ? images->Width() : 0, images ? images->Height() : 0,
                                     FWordWrap, rightToLeft};
    if (!FUpdateGlowBuffer && inputs == FStoredGlowInputs)
        return false;
    // A true answer also records the inputs as drawn. The caller must therefore rebuild the glow
    // each time it gets true, because the next call with the same inputs says false.
    FStoredGlowInputs = inputs;
    FUpdateGlowBuffer = false;
    return true;
}

bool TscCustomButtonControl::GetGlowParams(TscsCtrlState state, TColor& color, Byte& alpha, Byte& size) const
{
    const TscButtonGlowEffect& glow = *FGlowEffect;
    // On false the three output arguments are left untouched, so callers may not read them.
    if (!glow.States().Contains(state))
        return false;
    switch (state) {
    case scsHot: color = glow.GetHotColor(); break;
    case scsPressed: color = glow.GetPressedColor(); break;
    case scsFocused: color = glow.GetFocusedColor(); break;
    default: color = glow.GetColor(); break;
    }
    // clNone for a state means no colour of its own, and the general glow colour stands in.
    if (color == clNone)
        color = glow.GetColor();
    if (state == scsPressed) {
        size = glow.PressedGlowSize();
        alpha = glow.GetPressedAlphaValue();
    } else {
        size = glow.GlowSize();
        alpha = glow.GetAlphaValue();
        // A disabled button glows at half strength, rounded down: 255 becomes 127.
        if (state == scsDisabled)
            alpha = Byte(alpha / 2);
    }
    return true;
}

bool TscCustomButtonControl::ClickOnDialogKey(TMessage& message, bool active, bool cancel)
{
    // The product of two sets is what they share, so this is true when none of Shift, Ctrl and Alt
    // is held. Only Escape asks for it; Enter clicks with any of them.
    const bool noShift = KeyboardShiftState() * TShiftState{ssShift, ssCtrl, ssAlt} == TShiftState{};
    if ((message.WParam == VK_RETURN && active && Enabled()) ||
        (message.WParam == VK_ESCAPE && cancel && noShift && CanFocus())) {
        ButtonClick();
        message.Result = 1;
        return true;
    }
    return false;
}

void TscCustomButtonControl::ClickWithModalResult(bool modalSetting, int modalResult)
{
    if (FDisableClick)
        return;
    // The result is set before the click, so the program's click handler can still change it, for
    // example to keep the dialog open.
    if (modalSetting)
        if (TCustomForm* form = GetParentForm())
            form->SetModalResult(modalResult);
    // The qualified name calls this class's version and bypasses overrides, so an override of
    // ButtonClick can use this method without calling itself endlessly.
    TscCustomButtonControl::ButtonClick();
}

void TscCustomButtonControl::ResizeForCaption(bool show, int widthWithCaption, int widthWithoutCaption)
{
    // A width of 0 or less means none was given for that case: the button keeps its size and is
    // only repainted.
    if (show && widthWithCaption > 0)
        SetWidth(widthWithCaption);
    else if (!show && widthWithoutCaption > 0)
        SetWidth(widthWithoutCaption);
    else
        RePaintControl();
}

void TscCustomButtonControl::DoMouseEnter()
{
    TscCustomActiveControl::DoMouseEnter();
    // The pointer came back with the button still held, so the repeats that stopped on leaving
    // begin again, with the full first delay.
    if (FPressed && FRepeatClick)
        StartRepeatClickTimer();
}

void TscCustomButtonControl::DoMouseLeave()
{
    TscCustomActiveControl::DoMouseLeave();
    StopRepeatClickTimer();
}

void TscCustomButtonControl::StartRepeatClickTimer()
{
    FRepeatClickTimer.reset();
    FRepeatClickTimer = std::make_unique<TTimer>(nullptr);
    FRepeatClickTimer->SetEnabled(false);
    FRepeatClickTimer->SetOnTimer(MakeHandler<&TscCustomButtonControl::RepeatClickDelayElapsed>(this));
    // The first repeat waits half a second, so that a normal click is not taken for a held button.
    // After that the program's own interval applies.
    FRepeatClickTimer->SetInterval(500);
    FRepeatClickTimer->SetEnabled(true);
}

void TscCustomButtonControl::RepeatClickDelayElapsed(TObject*)
{
    FRepeatClickTimer->SetEnabled(false);
    // The same timer goes on with another handler and interval. It is disabled while they are
    // swapped, so no tick falls between the two settings.
    FRepeatClickTimer->SetOnTimer(MakeHandler<&TscCustomButtonControl::RepeatClickTick>(this));
    FRepeatClickTimer->SetInterval(static_cast<Cardinal>(FRepeatClickInterval));
    FRepeatClickTimer->SetEnabled(true);
}

void TscCustomButtonControl::RepeatClickTick(TObject*) { ButtonClick(); }

void TscCustomButtonControl::StopRepeatClickTimer()
{
    if (FRepeatClickTimer)
        FRepeatClickTimer->SetEnabled(false);
    FRepeatClickTimer.reset();
}

bool TscCustomButtonControl::InArrowPart(int x, int y) const
{
    // The strip lies at the bottom, or at the side where the text ends. Its right and bottom edges
    // are outside: with a width of 100 and a split width of 15, x from 85 to 99 hits the arrow, or
    // 0 to 14 when reading right to left.
    TRect strip;
    if (FArrowPosition == scapBottom)
        strip = Rect(0, Height() - FSplitWidth, Width(), Height());
    else if (BiDiMode() == bdRightToLeft)
        strip = Rect(0, 0, FSplitWidth, Height());
    else
        strip = Rect(Width() - FSplitWidth, 0, Width(), Height());
    return x >= strip.Left && x < strip.Right && y >= strip.Top && y < strip.Bottom;
}

bool TscCustomButtonControl::StartDropDown(bool fromArrow)
{
    if (fromArrow)
        FMenuDroppedDown = true;
    if (!FSplitButton)
        FIsDown = true;
    RePaintControl();
    // The main part of a split button clicks on release instead.
    if (!fromArrow && FSplitButton)
        return false;
    // From here MouseUp ignores releases, because the one that belongs to the opening press must
    // not click. Whoever gets true has to see that the flag is cleared again when the drop-down
    // ends.
    FMenuTracking = true;
    FDropDownCall = true;
    return true;
}

template <class F, class E>
bool TscCustomButtonControl::DropDownSurvives(F&& open, E&& ended)
{
    // The watch is taken before anything runs. False means the button is gone, and the caller must
    // return without touching a member.
    TLifeWatch watch(LifeMark());
    // What raised opened nothing that will report its end.
    CallEndingOnRaise(watch, open, ended);
    return !watch.Gone();
}

bool TscCustomButtonControl::DoDropDownMenu(bool fromArrow)
{
    // True here only says that the button still exists; the main part of a split button has opened
    // nothing.
    if (!StartDropDown(fromArrow))
        return true;
    const int w = Width(), h = Height();
    // For a button of 100 by 35 the menu opens at (0, 35); centred at (50, 35), leftward at (100,
    // 35), and with the arrow pointing right at (100, 0), beside the button.
    TPoint p = Point(0, h);
    // The menu's own direction decides, whatever the button's: it hangs below the button, from its
    // right edge when it lies left of the point it is opened at.
    if (FDropDownMenu->Alignment() == paCenter)
        p = Point(w / 2, h);
    else if (MenuOpensLeftward(FDropDownMenu))
        p = Point(w, h);
    else if (FArrowDirection == scadRight)
        p = Point(w, 0);
    p = ClientToScreen(p);
    TPopupMenu* menu = FDropDownMenu;
    menu->SetPopupComponent(this);
    // The chosen item runs inside the menu's call and may raise: the menu is over all the same.
    if (!DropDownSurvives([&] { menu->Popup(p.X, p.Y); }, [this] { MenuReturned(); }))
        return false;
    MenuReturned();
    return true;
}

void TscCustomButtonControl::MenuReturned()
{
    FMenuDroppedDown = false;
    FIsDown = false;
    FPressed = false;
    // FMenuTracking outlives the menu by about 50 milliseconds. The click that closed the menu may
    // also land on this button, and MouseDown would open it again if tracking had ended already.
    // Without a window there is no timer, so the flag goes at once.
    if (HandleAllocated())
        SetTimer(FHandle, MenuTrackingTimer, 50, nullptr);
    else
        FMenuTracking = false;
    FOldCtrlState = GetCtrlState();
}

bool TscCustomButtonControl::DoDropDownGalleryMenu(bool fromArrow)
{
    if (!StartDropDown(fromArrow))
        return true;
    TscGalleryMenu* menu = FGalleryMenu;
    const TPoint topLeft = Parent() ? Parent()->ClientToScreen(Point(Left(), Top())) : Point(Left(), Top());
    const TRect bounds = Bounds(topLeft.X, topLeft.Y, Width(), Height());
    menu->SetControl(this);
    // Done at every opening, because another button sharing the menu may have put its own handlers
    // there since.
    AttachGalleryMenu();
    // The menu's pop-up handler may free the button, or the menu with it.
    TLifeWatch menuWatch(menu->LifeMark());
    const bool alive = DropDownSurvives(
        [&] {
            if (FShowGalleryMenuFromTop || FShowGalleryMenuFromRight)
                menu->PopupFromRectExt(bounds, FShowGalleryMenuFromTop, FShowGalleryMenuFromRight);
            else
                menu->PopupFromRect(bounds);
        },
        [this] { GalleryMenuClosed(this); });
    if (!alive)
        return false;
    // A menu that opened nothing sends no closing notice: the drop-down ends here, or the button
    // would ignore every release from now on.
    if (FMenuTracking && (menuWatch.Gone() || FGalleryMenu != menu || !menu->IsPopupVisible()))
        GalleryMenuClosed(this);
    return true;
}

bool TscCustomButtonControl::DoCustomDropDown(bool fromArrow)
{
    if (!StartDropDown(fromArrow))
        return true;
    RePaintControl();
    // When the handler returns normally the drop-down still counts as open, and CloseUp is what
    // ends it. Only an exception ends it here.
    return DropDownSurvives([this] { FOnDropDown(this); }, [this] { GalleryMenuClosed(this); });
}

bool TscCustomButtonControl::OpenDropDown(bool fromArrow)
{
    // With several kinds set, the pop-up menu goes before the gallery, and the gallery before the
    // program's own drop-down. With none, the answer is true, as the button is still there.
    if (FDropDownMenu)
        return DoDropDownMenu(fromArrow);
    if (FGalleryMenu)
        return DoDropDownGalleryMenu(fromArrow);
    if (FCustomDropDown)
        return DoCustomDropDown(fromArrow);
    return true;
}

bool TscCustomButtonControl::OpenKeyboardDropDown()
{
    // What the key press left in the queue is handled before a modal menu takes over the loop.
    if (!Survives([] { Application->ProcessMessages(); }))
        return false;
    if (FCustomDropDown)
        return DoCustomDropDown(false);
    if (FDropDownMenu)
        return DoDropDownMenu(false);
    return DoDropDownGalleryMenu(false);
}

void TscCustomButtonControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (!PressGoesOn(*this, [&] { TscCustomActiveControl::MouseDown(button, shift, x, y); }))
        return;
    // A drop-down is open or has just closed. The press only shows the button hot and does not
    // open anything again.
    if (FMenuTracking) {
        FMouseIn = true;
        FOldCtrlState = scsHot;
        return;
    }
    FDropDownCall = false;
    if (button == mbLeft && (FGroupIndex > 0 || FToggleMode)) {
        // The button is already down, so SetDown(true) below does nothing. The mark makes the
        // release lift it and click.
        if ((FAllowAllUp || FToggleMode) && FDown)
            FMustDoUp = true;
        SetDown(true);
        return;
    }
    if (button != mbLeft)
        return;
    FPressed = true;
    if (!HasDropDown())
        RePaintControl();
    else if (!OpenDropDown(FSplitButton && InArrowPart(x, y)))
        return;
    if (FRepeatClick)
        StartRepeatClickTimer();
}

bool TscCustomButtonControl::DoUp()
{
    // FMustDoUp has to stay set during SetDown, which clicks on the way up only because of it. It
    // is cleared afterwards, if the button still exists.
    if (!Survives([this] { SetDown(false); }))
        return false;
    FMustDoUp = false;
    return true;
}

void TscCustomButtonControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (!FMenuTracking && button == mbLeft) {
        if ((FGroupIndex > 0 || FToggleMode) && FMustDoUp) {
            if (!DoUp())
                return;
        } else if (FPressed) {
            // The press ends and the released face is painted before the click, whose handler may
            // run long or show a dialog.
            FPressed = false;
            RePaintControl();
            if (FRepeatClick && !FDown)
                StopRepeatClickTimer();
            // A release with the pointer off the button cancels the click. A button that is held
            // down has clicked already on its way down.
            if (FMouseIn && !FDown && !Survives([this] { ButtonClick(); }))
                return;
        }
    }
    TscCustomActiveControl::MouseUp(button, shift, x, y);
}

void TscCustomButtonControl::EndLostPress()
{
    // A drop-down's own loop takes the capture of the press that opened it; the drop-down ends it.
    if (!FMenuTracking) {
        // The release will not come, so what it would have done is dropped without a click: the
        // repeats, the pending lift and the pressed look.
        StopRepeatClickTimer();
        FMustDoUp = false;
        if (FPressed) {
            FPressed = false;
            RePaintControl();
            FOldCtrlState = GetCtrlState();
        }
    }
    TscCustomActiveControl::EndLostPress();
}

bool TscCustomButtonControl::HandleKeyDown(Word key)
{
    // Answers whether the button still exists. A toggle or grouped button acts as the key goes
    // down and only marks its lifting for the key up; a plain one shows pressed on Space and
    // clicks on key up, while Enter clicks at once.
    if (key == VK_SPACE && FToggleMode) {
        if (FDown)
            FMustDoUp = true;
        else
            return Survives([this] { SetDown(true); });
    } else if (key == VK_SPACE && (!FDown || (FGroupIndex > 0 && FAllowAllUp))) {
        if (FGroupIndex > 0) {
            if (FAllowAllUp && FDown)
                FMustDoUp = true;
            if (!Survives([this] { SetDown(true); }))
                return false;
        } else if (!FIsDown) {
            if (HasKeyboardDropDown()) {
                if (!OpenKeyboardDropDown() || !Survives([this] { ButtonClick(); }))
                    return false;
            } else {
                FIsDown = true;
                RePaintControl();
            }
        }
        // A held key keeps sending WM_KEYDOWN. Without the test for a running timer each of them
        // would restart the first delay, and no repeat would ever come.
        if (FRepeatClick && !FRepeatClickTimer)
            StartRepeatClickTimer();
    } else if (key == VK_RETURN && FGroupIndex > 0) {
        if (FAllowAllUp && FDown)
            FMustDoUp = true;
        else if (!FDown)
            return Survives([this] { SetDown(true); });
    } else if (key == VK_RETURN && FToggleMode) {
        if (FDown)
            FMustDoUp = true;
        else
            return Survives([this] { SetDown(true); });
    } else if (key == VK_RETURN) {
        if (!FMenuTracking && HasKeyboardDropDown() && !OpenKeyboardDropDown())
            return false;
        // If the drop-down just opened is still being tracked, Enter has done its work and does
        // not click as well.
        if (!FMenuTracking)
            return Survives([this] { ButtonClick(); });
    }
    return true;
}

void TscCustomButtonControl::KeyDown(Word& key, TShiftState shift)
{
    if (!Survives([&] { TscCustomActiveControl::KeyDown(key, shift); }))
        return;
    if (key != VK_UP && key != VK_DOWN)
        return;
    // A split button must claim the arrow part here, as StartDropDown opens nothing from the main
    // part. Other buttons pass false and show pressed while the menu is open.
    if (FDropDownMenu)
        DoDropDownMenu(FSplitButton);
    else if (FGalleryMenu)
        DoDropDownGalleryMenu(FSplitButton);
}

bool TscCustomButtonControl::HandleKeyUp(Word key)
{
    // The key's repeats end with it, grouped or not.
    if (key == VK_SPACE)
        StopRepeatClickTimer();
    if (key == VK_RETURN && FDown && FGroupIndex > 0 && FAllowAllUp && FMustDoUp)
        return DoUp();
    // Covers the plain button and the grouped one that can be lifted. A toggle button that is down
    // comes to the last test instead.
    if (key == VK_SPACE && (!FDown || (FGroupIndex > 0 && FAllowAllUp))) {
        // A grouped button clicked as it went down: its key up only releases what the press marked.
        if (FGroupIndex > 0)
            return !FMustDoUp || DoUp();
        if (HasKeyboardDropDown())
            return true; // a key press that dropped something down already clicked on its way down
        // The key's press ends before the click, so the handler sees a released button and a
        // dialog it opens does not leave the pressed look behind.
        FIsDown = false;
        RePaintControl();
        return Survives([this] { ButtonClick(); });
    }
    if ((key == VK_SPACE || key == VK_RETURN) && FDown && FToggleMode && FMustDoUp)
        return DoUp();
    return true;
}

void TscCustomButtonControl::EndLostKeyPress()
{
    // A mouse press holding the capture, or an open drop-down, ends its own way.
    if (FMenuTracking || (HandleAllocated() && GetCapture() == HandleIfAllocated()))
        return;
    // The key up will go to another window, so the press is dropped without a click.
    FIsDown = false;
    FMustDoUp = false;
    StopRepeatClickTimer();
}

namespace {

// A press on an unfocused button focuses it first. The focus's arrival runs the exit handler of the
// control that had it and the button's enter handler: they may free the button, or bring up a box
// that the release goes to. The press holds the capture across them and goes on only while it
// still does.
bool PressTakesFocus(TWinControl& button)
{
    const HWND own = button.Handle();
    // Taken before the focus moves, so that losing it during the handlers shows that the press is
    // over.
    SetCapture(own);
    try {
        return PressGoesOn(button, [&button] { button.SetFocus(); });
    } catch (...) {
        // The capture is given back only if it is still this button's; by now another window may
        // hold it.
        if (GetCapture() == own)
            ReleaseCapture();
        throw;
    }
}

} // namespace

void TscCustomButtonControl::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_CREATE:
        // A recreated window has none of the old window's timers, so the one that would have ended
        // the tracking is gone.
        FMenuTracking = false;
        break;
    case WM_KEYDOWN:
        // False means a handler freed the button, so neither the inherited handling nor any member
        // may be used any more.
        if (FCanFocused && !HandleKeyDown(static_cast<Word>(message.WParam)))
            return;
        break;
    case WM_KEYUP:
        if (FCanFocused && !HandleKeyUp(static_cast<Word>(message.WParam)))
            return;
        break;
    case WM_TIMER:
        if (message.WParam == MenuTrackingTimer && FMenuTracking) {
            // The wait begun by MenuReturned is over: from now on a press opens the menu again.
            KillTimer(FHandle, MenuTrackingTimer);
            FMenuTracking = false;
            if (!ComponentState().Contains(csDestroying))
                RePaintControl();
            FOldCtrlState = GetCtrlState();
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (FCanFocused && !ComponentState().Contains(csDesigning) && !Focused() && !PressTakesFocus(*this))
            return;
        break;
    case CM_ENABLEDCHANGED:
        TscCustomActiveControl::WndProc(message);
        FMouseIn = false;
        return;
    case CM_TEXTCHANGED:
        TscCustomActiveControl::WndProc(message);
        RePaintControl();
        return;
    case WM_GETDLGCODE:
        // A push button, as the system's: Enter is the focused button's, not the form's Default's.
        TscCustomActiveControl::WndProc(message);
        // The flags are added to the inherited answer, so keys that a descendant or the framework
        // asked for are still asked for.
        message.Result |= DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        return;
    case CM_WANTSPECIALKEY:
        TscCustomActiveControl::WndProc(message);
        // The arrows open the button's menu instead of moving the focus.
        if (FCanFocused && (FDropDownMenu || FGalleryMenu) &&
            (message.WParam == VK_UP || message.WParam == VK_DOWN))
            message.Result = 1;
        return;
    case CM_DIALOGCHAR:
        if (IsAccel(static_cast<Char>(message.WParam), Caption()) && CanFocus()) {
            if (!FCanFocused || Survives([this] { SetFocus(); }))
                DoAcceleratorClick();
            // The message belongs to the caller, so it can be marked as handled even when focusing
            // or clicking freed the button.
            message.Result = 1;
            return;
        }
        break;
    case WM_SETFOCUS:
        // The focus's arrival runs the program's enter handler, which may free the button.
        if (!Survives([&] { TscCustomActiveControl::WndProc(message); }))
            return;
        if (FCanFocused) {
            // The next capture passes over a kit parent's kept face and has the parent paint
            // itself afresh.
            FUpdateParentBuffer = true;
            if (FDrawTextMode == scdtmGDIPlus)
                Invalidate();
            else
                RePaintControl();
            StopRepeatClickTimer();
            FOldCtrlState = GetCtrlState();
        }
        return;
    case WM_KILLFOCUS:
        TscCustomActiveControl::WndProc(message);
        // Before the repaint, so that a button left with Space still held is drawn released.
        EndLostKeyPress();
        if (FCanFocused)
            RePaintControl();
        FOldCtrlState = GetCtrlState();
        return;
    default:
        break;
    }
    TscCustomActiveControl::WndProc(message);
}

