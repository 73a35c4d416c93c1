// The style hooks' shared work: which messages a hook takes, colour answers, painting turned
// into Paint/PaintBackground/PaintNC, and the mouse tracking of the tracking hook.
#include "Controls.h"
#include "PlatformFacts.h"
#include "Themes.h"

namespace {

// Covers the WM_ messages that Windows sends to a parent and their CN_ counterparts. Both tests
// need the message numbers between the two ends to be contiguous.
bool IsColorMessage(UINT msg)
{
    return (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) ||
           (msg >= CN_CTLCOLORMSGBOX && msg <= CN_CTLCOLORSTATIC);
}

bool IsClientPaintMessage(UINT msg) { return msg == WM_PAINT || msg == WM_ERASEBKGND || IsColorMessage(msg); }

// The range starts after WM_NCCREATE and WM_NCDESTROY, so those two never count as border
// messages. The hover and leave messages have numbers far outside it and are tested by themselves.
bool IsNonClientMessage(UINT msg)
{
    return (msg >= WM_NCCALCSIZE && msg <= WM_NCXBUTTONDBLCLK) || msg == WM_NCMOUSEHOVER || msg == WM_NCMOUSELEAVE;
}

// A canvas lent a device context for one painting call.
class TLentCanvas {
public:
    explicit TLentCanvas(HDC dc) { FCanvas.SetHandle(dc); }
    // The DC belongs to the caller, so the canvas gives it up before it is destroyed itself.
    ~TLentCanvas() { FCanvas.SetHandle(nullptr); }
    TCanvas* operator->() { return &FCanvas; }
    TCanvas* Get() { return &FCanvas; }

private:
    TCanvas FCanvas;
};

} // namespace

HWND TStyleHook::Handle() const { return FControl ? FControl->HandleIfAllocated() : nullptr; }

TCustomStyleServices* TStyleHook::StyleServices() const { return ::StyleServices(FControl); }

int GetControlSystemMetrics(const TControl* control, int index)
{
    return PlatformSystemMetricForDpi(index, control ? control->CurrentPPI() : PlatformScreenDpi());
}

// Inside hook classes this member hides the Windows function of the same name, so an unqualified
// call gets the metric for the control's DPI.
int TStyleHook::GetSystemMetrics(int index) const { return GetControlSystemMetrics(FControl, index); }

void TStyleHook::Invalidate()
{
    // RDW_FRAME brings a WM_NCPAINT as well; without it only the client area would be repainted
    // and PaintNC would not run.
    if (HWND wnd = Handle())
        RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

bool TStyleHook::HasBorder() const
{
    const HWND wnd = Handle();
    return wnd && ((GetWindowLongW(wnd, GWL_STYLE) & WS_BORDER) || (GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE));
}

// Lets the control's StyleElements switch off parts of the hook: client painting and colour
// messages need seClient, non-client messages need seBorder. A refusal makes HandleMessage return
// false before WndProc runs. Without a control there is nothing to ask, so every message is
// accepted.
bool TStyleHook::AcceptMessage(TMessage& message)
{
    if (!FControl)
        return true;
    const TStyleElements elements = FControl->StyleElements();
    if (IsClientPaintMessage(message.Msg))
        return elements.Contains(seClient);
    if (IsNonClientMessage(message.Msg))
        return elements.Contains(seBorder);
    return true;
}

// Draws the background and then the content into a bitmap of the client's size and copies it in
// one step, so no half-painted state shows. An empty client area has nothing to buffer and returns
// early.
void TStyleHook::PaintBuffered(HDC dc)
{
    RECT client;
    GetClientRect(Handle(), &client);
    if (client.right <= 0 || client.bottom <= 0)
        return;
    TBitmap buffer;
    buffer.SetSize(client.right, client.bottom);
    PaintBackground(buffer.Canvas());
    Paint(buffer.Canvas());
    BitBlt(dc, 0, 0, client.right, client.bottom, buffer.Canvas()->Handle(), 0, 0, SRCCOPY);
}

void TStyleHook::WndProc(TMessage& message)
{
    const UINT msg = message.Msg;
    if (IsColorMessage(msg)) {
        HDC dc = TWMCtlColor(message).ChildDC;
        SetTextColor(dc, COLORREF(ColorToRGB(FFontColor)));
        SetBkColor(dc, COLORREF(ColorToRGB(FBrush->Color())));
        // The receiver fills with this brush after the call returns, so FBrush keeps ownership and
        // has to outlive the message.
        message.Result = reinterpret_cast<LRESULT>(FBrush->Handle());
        FHandled = true;
        return;
    }
    switch (msg) {
    case WM_PAINT:
        if (FOverridePaint && Handle()) {
            HDC given = TWMPaint(message).DC;
            PAINTSTRUCT ps{};
            // A DC that came with the message belongs to the sender, so BeginPaint and EndPaint
            // are used only when none was given.
            HDC dc = given ? given : BeginPaint(Handle(), &ps);
            // Ends the painting even if Paint throws. The lent canvas sits in an inner scope, so
            // it has let go of the DC by then.
            struct TEnd {
                HWND Wnd;
                PAINTSTRUCT* Ps;
                ~TEnd()
                {
                    if (Ps)
                        EndPaint(Wnd, Ps);
                }
            } end{Handle(), given ? nullptr : &ps};
            if (FDoubleBuffered) {
                PaintBuffered(dc);
            } else {
                TLentCanvas canvas(dc);
                Paint(canvas.Get());
            }
            FHandled = true;
        }
        break;
    case WM_ERASEBKGND:
        if (FOverrideEraseBkgnd) {
            TLentCanvas canvas(TWMEraseBkgnd(message).DC);
            PaintBackground(canvas.Get());
            // A nonzero result tells Windows that the background is erased.
            message.Result = 1;
            FHandled = true;
        }
        break;
    case WM_NCPAINT:
        if (FOverridePaintNC && Handle()) {
            HDC dc = GetWindowDC(Handle());
            struct TRelease {
                HWND Wnd;
                HDC Dc;
                ~TRelease() { ReleaseDC(Wnd, Dc); }
            } release{Handle(), dc};
            TLentCanvas canvas(dc);
            PaintNC(canvas.Get());
            FHandled = true;
        }
        break;
    case WM_ENABLE:
    case WM_SETTEXT:
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
        // The default procedure runs first so that the repaint shows the new text or enabled
        // state. It returns false when the control went away during the call, and then nothing
        // more may be touched.
        if (!CallDefaultProc(message))
            return;
        Invalidate();
        FHandled = true;
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (!CallDefaultProc(message))
            return;
        FFocused = msg == WM_SETFOCUS;
        Invalidate();
        FHandled = true;
        break;
    default:
        break;
    }
}

// A hook can be destroyed while the pointer is still inside; its timer would otherwise go on
// ticking in the window.
TMouseTrackControlStyleHook::~TMouseTrackControlStyleHook()
{
    if (FMouseInControl && Handle())
        KillTimer(Handle(), HotTrackTimer);
}

bool TMouseTrackControlStyleHook::IsMouseInControl() const
{
    POINT p;
    if (!GetCursorPos(&p))
        return false;
    HWND under = WindowFromPoint(p);
    // WindowFromPoint finds the topmost window, so a point covered by another window counts as
    // outside, while child windows count as inside.
    return under && (under == Handle() || IsChildHandle(under));
}

void TMouseTrackControlStyleHook::StopTracking()
{
    if (Handle())
        KillTimer(Handle(), HotTrackTimer);
    FMouseInControl = false;
}

// The first mouse move starts a 100 ms timer and calls MouseEnter; later moves only pass through.
// Each tick compares the cursor position, so MouseLeave comes at the first tick that finds the
// pointer outside. Moves go on to the base class, but the hook's own ticks end here.
void TMouseTrackControlStyleHook::WndProc(TMessage& message)
{
    if ((message.Msg == WM_MOUSEMOVE || message.Msg == WM_NCMOUSEMOVE) && !FMouseInControl && Handle()) {
        FMouseInControl = true;
        SetTimer(Handle(), HotTrackTimer, 100, nullptr);
        MouseEnter();
    } else if (message.Msg == WM_TIMER && message.WParam == HotTrackTimer) {
        if (FMouseInControl && !IsMouseInControl()) {
            // Tracking stops first, so MouseLeave already sees FMouseInControl as false.
            StopTracking();
            MouseLeave();
        }
        FHandled = true;
        return;
    }
    TStyleHook::WndProc(message);
}
