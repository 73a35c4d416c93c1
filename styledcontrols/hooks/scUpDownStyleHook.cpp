#include "scUpDownStyleHook.h"

#include "scDrawUtils.h"

TAVIN_PUBLISHED(TscUpDown) {}

TscUpDownStyleHook::TscUpDownStyleHook(TWinControl* control) : TMouseTrackControlStyleHook(control)
{
    FOverridePaint = true;
    FDoubleBuffered = true;
}

bool TscUpDownStyleHook::IsVerticalUpDown() const
{
    if (auto* upDown = dynamic_cast<const TUpDown*>(FControl))
        return upDown->Orientation() == udVertical;
    const HWND wnd = Handle();
    return !wnd || !(GetWindowLongW(wnd, GWL_STYLE) & UDS_HORZ);
}

TRect TscUpDownStyleHook::FirstHalf() const
{
    TRect r = FControl->ClientRect();
    if (IsVerticalUpDown())
        r.Bottom = r.Top + r.Height() / 2;
    else
        r.Right = r.Left + r.Width() / 2;
    return r;
}

TRect TscUpDownStyleHook::SecondHalf() const
{
    TRect r = FControl->ClientRect();
    if (IsVerticalUpDown())
        r.Top = r.Bottom - r.Height() / 2;
    else
        r.Left = r.Right - r.Width() / 2;
    return r;
}

void TscUpDownStyleHook::Paint(TCanvas* canvas)
{
    TCustomStyleServices* style = StyleServices();
    if (!Handle() || !style)
        return;
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(GetStyleSystemColor(clBtnFace, FControl));
    canvas->FillRect(TRect(0, 0, FControl->Width(), FControl->Height()));
    const bool vertical = IsVerticalUpDown();
    const auto look = [this](TThemedScrollBar normal, bool pressed, bool mouseOn) {
        return static_cast<TThemedScrollBar>(normal + (pressed ? 2 : mouseOn && FMouseInControl ? 1 : 0));
    };
    const int dpi = FControl->CurrentPPI();
    style->DrawElement(canvas->Handle(),
                       TCustomStyleServices::GetElementDetails(
                           look(vertical ? tsArrowBtnUpNormal : tsArrowBtnLeftNormal, FLeftPressed, FMouseOnLeft)),
                       FirstHalf(), nullptr, dpi);
    style->DrawElement(canvas->Handle(),
                       TCustomStyleServices::GetElementDetails(
                           look(vertical ? tsArrowBtnDownNormal : tsArrowBtnRightNormal, FRightPressed, FMouseOnRight)),
                       SecondHalf(), nullptr, dpi);
}

void TscUpDownStyleHook::MouseLeave()
{
    FMouseOnLeft = false;
    FMouseOnRight = false;
    Invalidate();
}

bool TscUpDownStyleHook::DefaultQuietly(TMessage& message)
{
    SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
    // The control's handlers may raise, or free it (the hook then has no window left to show). The
    // repaint comes after the caller's changes of the halves.
    bool alive = false;
    try {
        alive = CallDefaultProc(message);
    } catch (...) {
        ShowAgain();
        throw;
    }
    ShowAgain();
    return alive;
}

void TscUpDownStyleHook::ShowAgain()
{
    if (!Handle())
        return;
    SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
    Invalidate();
}

void TscUpDownStyleHook::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_ERASEBKGND: {
        TCanvas canvas;
        canvas.SetHandle(TWMEraseBkgnd(message).DC);
        Paint(&canvas);
        canvas.SetHandle(nullptr);
        message.Result = 1;
        FHandled = true;
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        FHandled = true;
        if (!DefaultQuietly(message))
            return;
        // The control holds the mouse while its press steps on. A window the press's handler
        // brought up (a box, a menu) took the release first: the press never began.
        const bool began = GetCapture() == Handle();
        const TPoint p = TWMMouse(message).Pos();
        FLeftPressed = began && FirstHalf().Contains(p);
        FRightPressed = began && SecondHalf().Contains(p);
        return;
    }
    case WM_LBUTTONUP:
        FHandled = true;
        // Ended before the control's handlers run, which may raise.
        FLeftPressed = false;
        FRightPressed = false;
        DefaultQuietly(message);
        return;
    case WM_WINDOWPOSCHANGED:
        // The system leaves the capture with a hidden window: given up, it ends the press below.
        if ((FLeftPressed || FRightPressed) && (TWMWindowPosMsg(message).WindowPos->flags & SWP_HIDEWINDOW) &&
            GetCapture() == Handle())
            ReleaseCapture();
        break;
    case WM_CAPTURECHANGED:
        // Another window took the mouse from a press (a dialog, a pop-up): its release will not
        // come here, and no half stays pressed.
        if (TWMCaptureChanged(message).Wnd != Handle() && (FLeftPressed || FRightPressed)) {
            FLeftPressed = false;
            FRightPressed = false;
            Invalidate();
        }
        break;
    case WM_MOUSEMOVE: {
        TMouseTrackControlStyleHook::WndProc(message);
        if (!CallDefaultProc(message))
            return;
        const TPoint p = TWMMouse(message).Pos();
        const bool onLeft = FirstHalf().Contains(p);
        const bool onRight = SecondHalf().Contains(p);
        // Either half's change shows.
        const bool changed = onLeft != FMouseOnLeft || onRight != FMouseOnRight;
        FMouseOnLeft = onLeft;
        FMouseOnRight = onRight;
        if (changed)
            Invalidate();
        FHandled = true;
        return;
    }
    default:
        break;
    }
    TMouseTrackControlStyleHook::WndProc(message);
}
