/*
 * Routes a control's paint and erase messages through one off-screen bitmap, with the caller's
 * flag linking them so that an erase arriving during a paint draws nothing.
 */
#include "scHookBuffer.h"

void PaintThroughBitmap(HDC dc, const TControl* control, const TCanvasPainter& paint)
{
    const int width = control->Width(), height = control->Height();
    // With no area the painter is not called, yet the message still counts as handled.
    if (width <= 0 || height <= 0)
        return;
    TBitmap buffer;
    buffer.SetSize(width, height);
    paint(buffer.Canvas());
    BitBlt(dc, 0, 0, width, height, buffer.Canvas()->Handle(), 0, 0, SRCCOPY);
}

namespace {

void PaintMessageThroughBitmap(const TMessage& message, TWinControl* control, const TCanvasPainter& paint)
{
    if (HDC given = TWMPaint(message).DC) {
        PaintThroughBitmap(given, control, paint);
        return;
    }
    const HWND wnd = control->Handle();
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(wnd, &ps);
    // Ending the paint in a destructor keeps BeginPaint and EndPaint paired even when the painter
    // throws.
    struct TEnd {
        HWND Wnd;
        PAINTSTRUCT* Ps;
        ~TEnd() { EndPaint(Wnd, Ps); }
    } end{wnd, &ps};
    PaintThroughBitmap(dc, control, paint);
}

} // namespace

bool HandleBufferedPaint(TMessage& message, TWinControl* control, bool& inPaint, const TCanvasPainter& paint)
{
    if (message.Msg == WM_PAINT) {
        TScopedFlag fromPaint(inPaint);
        PaintMessageThroughBitmap(message, control, paint);
    } else if (message.Msg == WM_ERASEBKGND) {
        // BeginPaint can send this erase from inside the paint; drawing here too would run the
        // painter twice.
        if (!inPaint)
            PaintThroughBitmap(TWMEraseBkgnd(message).DC, control, paint);
    } else {
        return false;
    }
    message.Result = 1;
    return true;
}
