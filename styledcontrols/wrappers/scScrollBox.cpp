/*
 * Layers a scroll box's background from a style, an image and a wallpaper, and hides the
 * intermediate repaints while the box scrolls or sizes. WndProc is the entry: an erase goes to
 * PaintBackground, while scrolling and sizing messages pass through LocksRedraw into RunScroll.
 * ScrollBy and BringIntoView join at RunScroll too, where FInScroll makes the outermost call
 * decide for those nested in it. A locked run ends in one FullRedraw. The style hook supplies a
 * fill colour and refreshes the frame when a scroll ends.
 */
#include "scScrollBox.h"

#include "EndOnRaise.h"
#include "scControls.h"
#include "scListControls.h"

// Each default given here equals the field's initial value in the class; change the two together.
TAVIN_PUBLISHED(TscCustomScrollBox)
{
    TAVIN_PROPERTY(TscCustomImageCollection*, Wallpapers);
    TAVIN_PROPERTY(int, WallpaperIndex).Default(-1);
    TAVIN_PROPERTY(TscCustomImageCollection*, CustomImages);
    TAVIN_PROPERTY(int, CustomBackgroundImageIndex).Default(-1);
    TAVIN_PROPERTY(bool, FullUpdate).Default(true);
    TAVIN_PROPERTY(bool, FluentUIOpaque).Default(false);
    TAVIN_PROPERTY(bool, StorePaintBuffer).Default(false);
    TAVIN_PROPERTY(bool, MouseWheelSupport).Default(false);
}

TAVIN_PUBLISHED(TscScrollBox)
{
    TAVIN_PROPERTY(TscsbBackgroundStyle, BackgroundStyle).Default(scsbsFormBackground);
}

TscCustomScrollBox::TscCustomScrollBox(TComponent* owner) : TScrollBox(owner)
{
    // The content follows the thumb while it is dragged.
    for (TControlScrollBar* bar : {HorzScrollBar(), VertScrollBar()}) {
        bar->SetTracking(true);
        bar->KeepAsMade();
    }
}

TscCustomScrollBox::~TscCustomScrollBox() = default;

void TscCustomScrollBox::Notification(TComponent* component, TOperation operation)
{
    TScrollBox::Notification(component, operation);
    if (operation != opRemove)
        return;
    // The collections are only referenced, so a pointer must be dropped when its component goes.
    // The two tests are independent because one collection may serve as both.
    if (component == FWallpapers)
        FWallpapers = nullptr;
    if (component == FCustomImages)
        FCustomImages = nullptr;
}

void TscCustomScrollBox::SetBackgroundStyle(TscsbBackgroundStyle value)
{
    if (FBackgroundStyle == value)
        return;
    FBackgroundStyle = value;
    FullRedraw();
}

void TscCustomScrollBox::SetWallpapers(TscCustomImageCollection* value)
{
    if (ReplaceComponentReference(this, FWallpapers, value))
        FullRedraw();
}

// The index is stored unchecked; IsWallpaperAvailable asks the collection at paint time, so the
// index may be set before the collection is.
void TscCustomScrollBox::SetWallpaperIndex(int value)
{
    if (FWallpaperIndex == value)
        return;
    FWallpaperIndex = value;
    FullRedraw();
}

void TscCustomScrollBox::SetCustomImages(TscCustomImageCollection* value)
{
    if (ReplaceComponentReference(this, FCustomImages, value))
        FullRedraw();
}

void TscCustomScrollBox::SetCustomBackgroundImageIndex(int value)
{
    if (FCustomBackgroundImageIndex == value)
        return;
    FCustomBackgroundImageIndex = value;
    FullRedraw();
}

bool TscCustomScrollBox::IsFluentUIOpaqueActive() const { return IsFluentUIOpaqueActiveFor(this, FFluentUIOpaque); }

void TscCustomScrollBox::SetFluentUIOpaque(bool value) { ChangeFluentUIOpaque(this, FFluentUIOpaque, value); }

void TscCustomScrollBox::CreateParams(TCreateParams& params)
{
    TScrollBox::CreateParams(params);
    // The layered style has to be in the parameters when the window is made; CreateWnd does the
    // rest once there is a handle.
    if (IsFluentUIOpaqueActive())
        params.ExStyle |= WS_EX_LAYERED;
}

void TscCustomScrollBox::CreateWnd()
{
    TScrollBox::CreateWnd();
    ApplyFluentUIOpaque(this, IsFluentUIOpaqueActive());
}

void TscCustomScrollBox::ChangeScale(int m, int d, bool isDpiChange)
{
    // A resize handler the scaling runs may free the control.
    if (!Survives([&] { TScrollBox::ChangeScale(m, d, isDpiChange); }))
        return;
    // Setting a timer again under the same identifier restarts it, so scale changes that follow
    // each other within 10 ms end in one redraw. WndProc receives the tick.
    if (!ComponentState().Contains(csLoading) && Visible() && HandleAllocated())
        SetTimer(Handle(), ScaleRedrawTimer, 10, nullptr);
}

void TscCustomScrollBox::FullRedraw()
{
    // Without a parent or a window there is nothing to repaint, which lets the setters call this
    // at any stage of construction.
    if (!Parent() || !HandleAllocated())
        return;
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // RDW_FRAME is not among the flags above, so the frame is asked to paint by a message of its
    // own.
    SendMessageW(Handle(), WM_NCPAINT, 0, 0);
}

void TscCustomScrollBox::SetRedrawLock(bool locked)
{
    if (HandleAllocated())
        SendMessageW(Handle(), WM_SETREDRAW, locked ? FALSE : TRUE, 0);
}

void TscCustomScrollBox::RunScroll(bool lock, const std::function<void()>& operation)
{
    // Example: a WM_VSCROLL locks here and its processing calls ScrollBy, which comes back with
    // the flag set and just runs. Were it to lock and unlock for itself, redraw would come on
    // again halfway through the outer scroll.
    if (FInScroll) {
        operation();
        return;
    }
    // Redraw switched on again shows a hidden window: a hidden box, which shows nothing as it
    // scrolls anyway, is not locked.
    const HWND wnd = HandleIfAllocated();
    // The style bit speaks for this window alone, whereas IsWindowVisible would also depend on the
    // parents.
    lock = lock && wnd && (GetWindowLongW(wnd, GWL_STYLE) & WS_VISIBLE);
    FInScroll = true;
    if (lock)
        SetRedrawLock(true);
    // A handler the scroll or the size change runs may free the box: nothing of it is touched then.
    TLifeWatch watch(FLifeMark);
    // The cleanup passed here undoes the flag and the lock without repainting. A flag left set
    // would make every later scroll look nested, and none would lock again.
    CallEndingOnRaise(watch, operation, [&] {
        FInScroll = false;
        if (lock)
            SetRedrawLock(false);
    });
    if (watch.Gone())
        return;
    FInScroll = false;
    if (lock) {
        // Redraw must be on before the repaint, since a window with redraw off paints nothing.
        SetRedrawLock(false);
        FullRedraw();
    }
}

void TscCustomScrollBox::ScrollBy(int dx, int dy)
{
    RunScroll(FFullUpdate, [&] { TScrollBox::ScrollBy(dx, dy); });
}

void TscCustomScrollBox::ScrollInView(TControl* control) { BringIntoView(control, false); }

void TscCustomScrollBox::ScrollControlInView(TControl* control) { BringIntoView(control, true); }

void TscCustomScrollBox::BringIntoView(TControl* control, bool focused)
{
    const auto operation = [&] {
        if (focused)
            TScrollBox::ScrollControlInView(control);
        else
            TScrollBox::ScrollInView(control);
    };
    // Passing false still matters: it sets FInScroll, so a ScrollBy made inside the operation
    // cannot take a lock of its own.
    if (!control || !ScrollsItself() || !FFullUpdate) {
        RunScroll(false, operation);
        return;
    }
    // Going through screen coordinates gives the control's corners in the box's client area even
    // when it sits inside another container.
    const TPoint p1 = ScreenToClient(control->ClientOrigin());
    const TPoint p2(p1.X + control->ClientWidth(), p1.Y + control->ClientHeight());
    const TRect client = ClientRect();
    // A control already in view needs no lock and no full redraw. In a client area 200 wide, a
    // right edge at 202 still counts as in view, while 203 leads to a lock.
    const TRect tolerance(client.Left - 2, client.Top - 2, client.Right + 2, client.Bottom + 2);
    // A corner on the edge counts as inside.
    const auto inside = [&](TPoint p) {
        return p.X >= tolerance.Left && p.X <= tolerance.Right && p.Y >= tolerance.Top && p.Y <= tolerance.Bottom;
    };
    const bool lock = !(inside(p1) && inside(p2)) && !control->ComponentState().Contains(csLoading) &&
                      !ComponentState().Contains(csLoading) && !ComponentState().Contains(csDestroying);
    RunScroll(lock, operation);
}

TBitmap* TscCustomScrollBox::KeptPaintBuffer() const
{
    if (!FStorePaintBuffer || !FPaintBuffer || FPaintBuffer->Width() <= 0 || FPaintBuffer->Height() <= 0)
        return nullptr;
    const TRect client = ClientRect();
    // The size is the test of validity: after a resize the bitmap keeps its old size until the
    // next erase, and null is returned meanwhile.
    return FPaintBuffer->Width() == client.Width() && FPaintBuffer->Height() == client.Height() ? FPaintBuffer.get()
                                                                                              : nullptr;
}

bool TscCustomScrollBox::IsWallpaperAvailable() const
{
    return FWallpapers && FWallpapers->IsIndexAvailable(FWallpaperIndex);
}

bool TscCustomScrollBox::IsBackgroundImageAvailable() const
{
    return FCustomImages && FCustomImages->IsIndexAvailable(FCustomBackgroundImageIndex);
}

bool TscCustomScrollBox::DecidesRedrawLock(UINT msg)
{
    // Keep this list in step with LocksRedraw: a message handled only there never reaches it. A
    // listed message runs through RunScroll even when the answer is no lock, so its inner scrolls
    // stay unlocked too.
    return msg == WM_SIZE || msg == WM_HSCROLL || msg == WM_VSCROLL || msg == WM_MOUSEWHEEL || msg == CM_GESTURE;
}

bool TscCustomScrollBox::LocksRedraw(const TMessage& message) const
{
    if (!FFullUpdate || !Visible())
        return false;
    switch (message.Msg) {
    case WM_SIZE: {
        // Images are drawn to the whole client rectangle, so a new size changes the picture
        // everywhere. Without them only a box scrolled away from its origin is locked.
        if (IsWallpaperAvailable() || IsBackgroundImageAvailable())
            return true;
        const HWND wnd = HandleIfAllocated();
        return FBackgroundStyle != scsbsPanel && UsesCustomStyle(this) && wnd &&
               (GetScrollPos(wnd, SB_HORZ) > 0 || GetScrollPos(wnd, SB_VERT) > 0);
    }
    case WM_MOUSEWHEEL:
        // Unless the box handles the wheel itself, the message takes no lock.
        return FMouseWheelSupport && ScrollsItself();
    case WM_HSCROLL:
    case WM_VSCROLL:
    case CM_GESTURE:
        return ScrollsItself();
    default:
        return false;
    }
}

void TscCustomScrollBox::DrawBackgroundStyle(TCanvas* canvas, const TRect& rect)
{
    switch (FBackgroundStyle) {
    case scsbsFormBackground:
        DrawFormBackground(canvas, rect, this);
        break;
    case scsbsTabSheet:
        // The sheet's frame falls outside the box.
        DrawTabSheetBackground(canvas, TRect(rect.Left - 4, rect.Top - 4, rect.Right + 4, rect.Bottom + 4), this);
        break;
    case scsbsPanel:
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(GetStyleSystemColor(Color(), this));
        canvas->FillRect(rect);
        break;
    }
}

void TscCustomScrollBox::PaintBackground(HDC dc)
{
    TCanvas canvas;
    canvas.SetHandle(dc);
    // The device context is only borrowed from the message; the destructor detaches it on each of
    // the returns below.
    struct TRelease {
        TCanvas& Canvas;
        ~TRelease() { Canvas.SetHandle(nullptr); }
    } release{canvas};
    const TRect r = ClientRect();
    const double scale = ScaleFactor();
    // A solid wallpaper goes straight to the device context with no style background under it.
    // With StorePaintBuffer on this shortcut is skipped, because the kept bitmap must be filled.
    if (!FStorePaintBuffer && IsWallpaperAvailable() && FWallpapers->IsSolidDrawing(FWallpaperIndex)) {
        FWallpapers->Draw(&canvas, r, FWallpaperIndex, scale);
        if (IsBackgroundImageAvailable())
            FCustomImages->Draw(&canvas, r, FCustomBackgroundImageIndex, scale);
        return;
    }
    if (r.IsEmpty())
        return;
    if (!FFullUpdate && !FStorePaintBuffer && !(FBackgroundStyle != scsbsPanel && AutoScroll())) {
        DrawBackgroundStyle(&canvas, r);
        return;
    }
    std::unique_ptr<TBitmap> temporary;
    TBitmap* bitmap;
    // The kept bitmap outlives the erase so that KeptPaintBuffer can hand it out; the temporary
    // one is freed on return.
    if (FStorePaintBuffer) {
        if (!FPaintBuffer)
            FPaintBuffer = std::make_unique<TBitmap>();
        bitmap = FPaintBuffer.get();
    } else {
        temporary = std::make_unique<TBitmap>();
        bitmap = temporary.get();
    }
    bitmap->SetSize(r.Width(), r.Height());
    const TRect b(0, 0, r.Width(), r.Height());
    DrawBackgroundStyle(bitmap->Canvas(), b);
    if (IsBackgroundImageAvailable())
        FCustomImages->Draw(bitmap->Canvas(), b, FCustomBackgroundImageIndex, scale);
    if (IsWallpaperAvailable())
        FWallpapers->Draw(bitmap->Canvas(), b, FWallpaperIndex, scale);
    canvas.Draw(r.Left, r.Top, bitmap);
}

void TscCustomScrollBox::WheelScroll(const TMessage& message)
{
    TControlScrollBar* horz = HorzScrollBar();
    TControlScrollBar* vert = VertScrollBar();
    TControlScrollBar* bar = nullptr;
    // The comparison asks for Shift alone: with Ctrl held as well the vertical bar is used. When
    // just one bar is visible it is taken with or without Shift.
    if (LOWORD(message.WParam) == MK_SHIFT && horz->IsScrollBarVisible() && vert->IsScrollBarVisible())
        bar = horz;
    else if (vert->IsScrollBarVisible())
        bar = vert;
    else if (horz->IsScrollBarVisible())
        bar = horz;
    if (!bar)
        return;
    // One increment per message, whatever the delta.
    const short delta = static_cast<short>(HIWORD(message.WParam));
    // Turning the wheel forward gives a positive delta and moves back: with an increment of 8,
    // position 100 becomes 92 for a delta of 120 or 240, and 108 for -120. The cast to short above
    // keeps the sign, as HIWORD alone would yield 65416 for -120.
    bar->SetPosition(bar->Position() + (delta > 0 ? -bar->Increment() : bar->Increment()));
}

void TscCustomScrollBox::WndProc(TMessage& message)
{
    if (message.Msg == WM_ERASEBKGND) {
        PaintBackground(TWMEraseBkgnd(message).DC);
        // A nonzero result tells Windows that the background is done; the base class does not see
        // the message.
        message.Result = 1;
        return;
    }
    const auto dispatch = [&] {
        if (message.Msg == WM_MOUSEWHEEL && FMouseWheelSupport) {
            WheelScroll(message);
            message.Result = 0;
        } else {
            TScrollBox::WndProc(message);
        }
    };
    // The messages that scroll or size decide the redraw lock for every scroll they cause.
    if (DecidesRedrawLock(message.Msg))
        RunScroll(LocksRedraw(message), dispatch);
    else
        dispatch();
    if (message.Msg == WM_TIMER && message.WParam == ScaleRedrawTimer) {
        // A window timer repeats until it is killed, so the first tick ends it and one redraw
        // follows.
        KillTimer(Handle(), ScaleRedrawTimer);
        FullRedraw();
    }
    HandleFluentUIOpaqueTimer(this, message);
}

// ---------------------------------------------------------------------------------------------

TscScrollBoxStyleHook::TscScrollBoxStyleHook(TWinControl* control) : TscScrollingStyleHook(control)
{
    FOverrideEraseBkgnd = true;
    // The colour is chosen once, when the hook is made; nothing in this class renews it later.
    FBrush->SetColor(control->StyleElements().Contains(seClient) ? StyleServices()->GetStyleColor(scPanel)
                                                                  : control->Color());
}

void TscScrollBoxStyleHook::WndProc(TMessage& message)
{
    TscScrollingStyleHook::WndProc(message);
    // SB_ENDSCROLL arrives when the user lets go of the bar. SWP_FRAMECHANGED makes Windows work
    // out the frame again, while the other flags keep size, place, stacking order and activation
    // as they are.
    if ((message.Msg == WM_HSCROLL || message.Msg == WM_VSCROLL) && LOWORD(message.WParam) == SB_ENDSCROLL && Handle())
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}
