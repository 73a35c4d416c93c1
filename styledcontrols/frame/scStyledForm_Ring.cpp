// The resize ring around a shadowed borderless form, and the inactive-client overlay.
#include <algorithm>

#include "Math.h"
#include "PlatformFacts.h"
#include "scStyledForm.h"

// ---------------------------------------------------------------------------------------------
// The ring window.

TscHitTestWnd::TscHitTestWnd(TComponent* owner, TscStyledForm* styledForm)
    : TForm(owner), FStyledForm(styledForm)
{
    TControlStyle style = ControlStyle();
    style.Include(csOverrideStylePaint);
    SetControlStyle(style);
    SetBorderStyle(bsNone);
    SetVisible(false);
}

TscHitTestWnd::~TscHitTestWnd() = default;

void TscHitTestWnd::CreateParams(TCreateParams& params)
{
    TForm::CreateParams(params);
    params.ExStyle |= WS_EX_LAYERED;
}

void TscHitTestWnd::SetAlphaValue(Byte value)
{
    FAlpha = value;
    // A layered window shows nothing until this call gives it an alpha. At 0 the mouse falls
    // through it; at 1 out of 255 it is practically unseen but still takes hits, which
    // HitTestWndReady relies on.
    SetLayeredWindowAttributes(Handle(), 0, value, LWA_ALPHA);
}

// p is relative to the window's top left corner, not to the screen; WM_NCHITTEST converts before
// calling.
int TscHitTestWnd::GetHitTestCode(TPoint p) const
{
    const int b = FBorderSize;
    return scSizingHitTest({Width(), Height()}, Rect(b, b, b, b), p);
}

void TscHitTestWnd::UpdateRegion(int width, int height)
{
    if (width * height == 0)
        return;
    const int b = FBorderSize;
    // XOR of the outer rectangle with one inset by b leaves a frame b wide: at 110 x 60 with b = 5
    // the hole runs from (5, 5) to (105, 55). The hole is no part of the window, so clicks there
    // reach the form.
    HRGN ring = CreateRectRgn(0, 0, width, height);
    HRGN inner = CreateRectRgn(b, b, width - b, height - b);
    CombineRgn(ring, ring, inner, RGN_XOR);
    DeleteObject(inner);
    // Once set, the region belongs to the system, and so does the one it replaces.
    if (!SetWindowRgn(Handle(), ring, TRUE))
        DeleteObject(ring);
}

// Lays the ring around the form and shows it if it was hidden. During a drag it does nothing: the
// ring then leads and moves the form, whose own WM_WINDOWPOSCHANGED would otherwise come back here
// and move the ring in the middle of its sizing.
void TscHitTestWnd::UpdatePosition()
{
    TCustomForm* form = FStyledForm->Form();
    if (FDragging || !form || !form->Visible())
        return;
    const int old = FBorderSize;
    // The cast truncates: a scale factor of 1.5 gives 7, and a form at (100, 100) sized 800 x 600
    // gets a ring at (93, 93) sized 814 x 614.
    FBorderSize = static_cast<int>(5.0 * FStyledForm->ScaleFactor());
    const int b = FBorderSize;
    SetBounds(form->Left() - b, form->Top() - b, form->Width() + 2 * b, form->Height() + 2 * b);
    // WM_SIZE recuts the region when the outer size changes, but a new border can leave that size
    // alone: 100 + 2 * 5 and 96 + 2 * 7 are both 110.
    if (b != old)
        UpdateRegion(Width(), Height());
    if (!Visible())
        SetVisible(true);
    // The ring is placed directly below the form without being activated. While the form is
    // inactive, the ring's Z order is left as it is.
    UINT flags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER;
    if (!form->Active())
        flags |= SWP_NOZORDER;
    SetWindowPos(Handle(), form->Handle(), 0, 0, 0, 0, flags);
}

// Takes the bounds a drag proposes for the form, applies them and hands back those the form really
// has, so that the caller can fit the ring to them. A limit of 0 means no limit.
void TscHitTestWnd::UpdateFormPosition(int& x, int& y, int& width, int& height)
{
    TCustomForm* form = FStyledForm->Form();
    const TSizeConstraints* c = form->Constraints();
    // Dragging the left (top) edge past a limit keeps the right (bottom) edge where it was.
    if (c->MinWidth() && width < c->MinWidth() && x != form->Left()) {
        // With the form at 100, 400 wide and a minimum of 200, a left edge dragged to 350 asks for
        // a width of 150. x becomes 300 and the width 200, so the right edge stays at 500.
        x = form->Left() + form->Width() - c->MinWidth();
        width = c->MinWidth();
    }
    if (c->MaxWidth() && width > c->MaxWidth() && x != form->Left()) {
        x = form->Left() + form->Width() - c->MaxWidth();
        width = c->MaxWidth();
    }
    if (c->MinHeight() && height < c->MinHeight() && y != form->Top()) {
        y = form->Top() + form->Height() - c->MinHeight();
        height = c->MinHeight();
    }
    if (c->MaxHeight() && height > c->MaxHeight() && y != form->Top()) {
        y = form->Top() + form->Height() - c->MaxHeight();
        height = c->MaxHeight();
    }
    // The form's resize handlers may free it, and this ring with it.
    if (!Survives([&] { form->SetBounds(x, y, width, height); }))
        return;
    x = form->Left();
    y = form->Top();
    width = form->Width();
    height = form->Height();
}

void TscHitTestWnd::ActivateForm()
{
    TCustomForm* form = FStyledForm->Form();
    if (form && !form->Active() && form->Visible())
        SetForegroundWindow(form->Handle());
}

void TscHitTestWnd::WndProc(TMessage& message)
{
    const int b = FBorderSize;
    switch (message.Msg) {
    case WM_SETFOCUS:
        ActivateForm();
        message.Result = 1;
        return;
    case WM_ERASEBKGND:
        message.Result = 1;
        return;
    // MA_NOACTIVATE keeps the ring from being activated but does not discard the click, so the
    // button press that starts the sizing still arrives.
    case WM_MOUSEACTIVATE:
        message.Result = MA_NOACTIVATE;
        ActivateForm();
        return;
    case WM_WINDOWPOSCHANGING: {
        WINDOWPOS* pos = TWMWindowPosMsg(message).WindowPos;
        // The form is sized first and the ring follows the outcome. With b = 7, a ring proposed at
        // (93, 93), 814 x 614 asks the form for (100, 100), 800 x 600; what the form accepts is
        // widened by b again and written back for the system to use.
        if (FDragging && !(pos->flags & SWP_NOSIZE)) {
            int x = pos->x + b, y = pos->y + b, w = pos->cx - 2 * b, h = pos->cy - 2 * b;
            if (!Survives([&] { UpdateFormPosition(x, y, w, h); }))
                return;
            pos->x = x - b;
            pos->y = y - b;
            pos->cx = w + 2 * b;
            pos->cy = h + 2 * b;
        }
        break;
    }
    // Insetting the client area by b makes the visible frame non-client, so a press on it carries
    // the sizing code from WM_NCHITTEST.
    case WM_NCCALCSIZE: {
        RECT& r = TWMNCCalcSize(message).Rect;
        InflateRect(&r, -b, -b);
        message.Result = 0;
        return;
    }
    case WM_NCHITTEST: {
        const TWMMouse mouse(message);
        POINT p{mouse.XPos, mouse.YPos};
        RECT window;
        GetWindowRect(Handle(), &window);
        message.Result = GetHitTestCode({p.x - window.left, p.y - window.top});
        return;
    }
    case WM_NCPAINT: {
        HDC dc = GetWindowDC(Handle());
        RECT r{0, 0, Width(), Height()};
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(Handle(), dc);
        return;
    }
    // The flags must be set before the base class gets the message, because the system's sizing
    // loop runs inside that call. The two on the styled form make BeforeForm mask the deactivation
    // that the press can cause.
    case WM_NCLBUTTONDOWN:
        FDragging = true;
        FStyledForm->FStopActivateEvents = true;
        FStyledForm->FHitTestWndDown = true;
        break;
    case WM_TIMER:
        if (message.WParam == 1) {
            KillTimer(Handle(), 1);
            UpdatePosition();
        }
        break;
    // Losing the capture ends the drag. A one-shot timer lines the ring up with the form 50 ms
    // later, since UpdatePosition was ignored meanwhile.
    case WM_CAPTURECHANGED:
        FDragging = false;
        SetTimer(Handle(), 1, 50, nullptr);
        break;
    case WM_SIZE:
        TForm::WndProc(message);
        UpdateRegion(Width(), Height());
        return;
    default:
        break;
    }
    TForm::WndProc(message);
}

// ---------------------------------------------------------------------------------------------
// The styled form's side of the ring.

void TscStyledForm::ShowHitTestWnd()
{
    if (!FForm || IsFormBeingDestroyed())
        return;
    // Acrylic colour updates are held back, and so are activation events unless the form returns
    // from being minimised. ServeTimer lifts both when the timer set below fires.
    FStopUpdateFluentColor = true;
    if (!FWasMinimized)
        FHitTestWndShowing = true;
    FWasMinimized = false;
    if (!FDWMHitTestWnd)
        FDWMHitTestWnd = new TscHitTestWnd(this, this);
    FDWMHitTestWnd->UpdatePosition();
    if (HWND wnd = FormHandle())
        SetTimer(wnd, scHitTestWndTimer, 100, nullptr);
}

void TscStyledForm::HideHitTestWnd()
{
    if (!FDWMHitTestWnd)
        return;
    FStopUpdateFluentColor = true;
    // Remembered for the next ShowHitTestWnd, which then leaves activation events running.
    FWasMinimized = FormHandle() && IsIconic(FormHandle());
    FHitTestWndShowing = false;
    FStopActivateEvents = true;
    FDWMHitTestWnd->SetVisible(false);
    // Back to 0, so that the next show starts unseen and takes no mouse input until
    // HitTestWndReady raises it.
    FDWMHitTestWnd->SetAlphaValue(0);
    FStopUpdateFluentColor = false;
}

bool TscStyledForm::HitTestWndVisible() const { return FDWMHitTestWnd && FDWMHitTestWnd->Visible(); }

void TscStyledForm::UpdateHitTestWndPosition()
{
    if (FDWMHitTestWnd)
        FDWMHitTestWnd->UpdatePosition();
}

void TscStyledForm::HitTestWndReady()
{
    if (!HitTestWndVisible())
        return;
    FDWMHitTestWnd->SetAlphaValue(1);
    ExcludeHitTestWndFromPeek();
}

void TscStyledForm::ExcludeHitTestWndFromPeek()
{
    if (!HitTestWndVisible())
        return;
    const TWindowsVersion v = PlatformWindowsVersion();
    // Version 6.0 fails this test; 6.1 and 10.0 pass it.
    const bool sevenOrLater = v.Major > 6 || (v.Major == 6 && v.Minor >= 1);
    if (IsDwmCompositionActive() && sevenOrLater && scDrawUtils::DwmSetWindowAttribute) {
        const int excluded = -1;
        scDrawUtils::DwmSetWindowAttribute(FDWMHitTestWnd->Handle(), 12, &excluded, sizeof(excluded));
    }
}

// ---------------------------------------------------------------------------------------------
// The inactive-client overlay.

TscClientInActivePanel::TscClientInActivePanel(TComponent* owner) : TCustomControl(owner) {}

TscClientInActivePanel::~TscClientInActivePanel() = default;

void TscClientInActivePanel::ShowPanel(TCustomForm* form, TColor color, Byte alpha, int blurAmount)
{
    if (!form || !form->Visible() || form->ClientWidth() == 0 || form->ClientHeight() == 0 || !form->HandleAllocated() ||
        IsIconic(form->Handle()))
        return;
    // A panel still showing would be copied into its own picture, so it is hidden before the
    // client is read.
    SetVisible(false);
    SetParent(form);
    SetBounds(0, 0, form->ClientWidth(), form->ClientHeight());
    FBuffer = MakeBitmap32(Width(), Height());
    // The client as it is on screen, read without starting a paint of the form's own.
    HDC dc = GetDC(form->Handle());
    BitBlt(FBuffer->Canvas()->Handle(), 0, 0, Width(), Height(), dc, 0, 0, SRCCOPY);
    ReleaseDC(form->Handle(), dc);
    // A GDI copy leaves no dependable alpha in the bitmap, so the pixels are made opaque before
    // blur and tint work on them.
    SetBitmapAlpha(FBuffer.get(), 255);
    if (blurAmount != 0)
        StackBlurBitmap(FBuffer.get(), blurAmount);
    FBuffer->Canvas()->Brush()->SetColor(color);
    FillRectAlpha(FBuffer->Canvas(), Rect(0, 0, Width(), Height()), alpha);
    BringToFront();
    SetVisible(true);
    Repaint();
}

void TscClientInActivePanel::HidePanel()
{
    SetVisible(false);
    FBuffer.reset();
}

void TscClientInActivePanel::Paint()
{
    if (FBuffer)
        Canvas()->Draw(0, 0, FBuffer.get());
}

void TscClientInActivePanel::WndProc(TMessage& message)
{
    // Erasing is skipped because Paint covers the panel with the buffer; a background drawn first
    // would flicker.
    if (message.Msg == WM_ERASEBKGND) {
        message.Result = 1;
        return;
    }
    TCustomControl::WndProc(message);
}

void TscStyledForm::ShowClientInActiveEffect()
{
    // The old panel goes first, so there is at most one and its picture is taken anew. ShowPanel
    // may decline, for instance for a minimised form; the panel then stays without a buffer until
    // the effect is hidden.
    HideClientInActiveEffect();
    if (!FForm)
        return;
    FInActivePanel = new TscClientInActivePanel(this);
    FInActivePanel->ShowPanel(FForm, GetStyleSystemColor(FInActiveClientColor, FForm), FInActiveClientColorAlpha,
                              FInActiveClientBlurAmount);
}

void TscStyledForm::HideClientInActiveEffect()
{
    if (!FInActivePanel)
        return;
    FInActivePanel->HidePanel();
    delete FInActivePanel;
    FInActivePanel = nullptr;
}
