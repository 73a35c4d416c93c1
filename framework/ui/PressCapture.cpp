/*
 * Ends a mouse press when the capture leaves its window before the button is released.
 * TPressCapture remembers one control's press between messages, while the free function asks the
 * framework which windowless child holds the capture. Both answer hiding by calling
 * ReleaseCapture, and the WM_CAPTURECHANGED it sends comes back through them to end the press.
 */
#include "PressCapture.h"

#include "Messages.h"

void EndChildPressOnCaptureLoss(TWinControl& AHost, const TMessage& AMessage)
{
    TControl* pressed = CaptureControl();
    // The cast of a null control gives null, so Parent() is reached only when a control holds the
    // capture.
    if (!dynamic_cast<IWindowlessPress*>(pressed) || pressed->Parent() != &AHost)
        return;
    const HWND own = AHost.HandleIfAllocated();
    switch (AMessage.Msg) {
    case WM_WINDOWPOSCHANGED:
        // The system leaves the capture with a hidden window: the host gives it up, which comes
        // back here as the capture going.
        if ((TWMWindowPosMsg(AMessage).WindowPos->flags & SWP_HIDEWINDOW) && GetCapture() == own)
            ReleaseCapture();
        return;
    case WM_CAPTURECHANGED:
        if (TWMCaptureChanged(AMessage).Wnd != own)
            pressed->ForgetPress();
        return;
    default:
        return;
    }
}

bool TPressCapture::Lost(TWinControl& AControl, const TMessage& AMessage)
{
    switch (AMessage.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        FPressed = true;
        return false;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        // The release gives the capture back itself.
        FPressed = false;
        return false;
    case WM_WINDOWPOSCHANGED:
        if (FPressed && (TWMWindowPosMsg(AMessage).WindowPos->flags & SWP_HIDEWINDOW) &&
            GetCapture() == AControl.HandleIfAllocated())
            ReleaseCapture();
        return false;
    case WM_CAPTURECHANGED:
        if (!FPressed || TWMCaptureChanged(AMessage).Wnd == AControl.HandleIfAllocated())
            return false;
        // Cleared before ForgetPress, so that a further capture change during that call finds no
        // press to end twice.
        FPressed = false;
        AControl.ForgetPress();
        return true;
    default:
        return false;
    }
}
