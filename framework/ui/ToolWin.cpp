// The edge frame of the bars: the non-client area narrowed on the listed sides and painted as a
// system edge there.
#include "ToolWin.h"

// Each edge that is not esNone adds one pixel, so the width is 0, 1 or 2. WM_NCCALCSIZE takes this
// much off each listed side.
int TToolWindow::EdgeWidth() const { return (FEdgeInner != esNone) + (FEdgeOuter != esNone); }

// SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE again, which is how a changed edge reaches
// the client area. Before the handle exists nothing is needed, as creating the window sends that
// message anyway.
void TToolWindow::FrameChanged()
{
    if (FHandle)
        SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
}

void TToolWindow::SetEdgeBorders(TEdgeBorders value)
{
    if (FEdgeBorders == value)
        return;
    FEdgeBorders = value;
    FrameChanged();
}

void TToolWindow::SetEdgeInner(TEdgeStyle value)
{
    if (FEdgeInner == value)
        return;
    FEdgeInner = value;
    FrameChanged();
}

void TToolWindow::SetEdgeOuter(TEdgeStyle value)
{
    if (FEdgeOuter == value)
        return;
    FEdgeOuter = value;
    FrameChanged();
}

void TToolWindow::PaintFrame()
{
    HDC dc = GetWindowDC(FHandle);
    RECT window;
    GetWindowRect(FHandle, &window);
    // A window device context has its origin at the window's corner, so the screen rectangle is
    // moved to (0, 0).
    RECT r{0, 0, window.right - window.left, window.bottom - window.top};
    // Both tables are indexed by TEdgeStyle and must keep its order: none, raised, lowered.
    static constexpr UINT Inner[] = {0, BDR_RAISEDINNER, BDR_SUNKENINNER};
    static constexpr UINT Outer[] = {0, BDR_RAISEDOUTER, BDR_SUNKENOUTER};
    UINT sides = 0;
    if (FEdgeBorders.Contains(ebLeft))
        sides |= BF_LEFT;
    if (FEdgeBorders.Contains(ebTop))
        sides |= BF_TOP;
    if (FEdgeBorders.Contains(ebRight))
        sides |= BF_RIGHT;
    if (FEdgeBorders.Contains(ebBottom))
        sides |= BF_BOTTOM;
    DrawEdge(dc, &r, Inner[FEdgeInner] | Outer[FEdgeOuter], sides);
    ReleaseDC(FHandle, dc);
}

void TToolWindow::WndProc(TMessage& message)
{
    if (message.Msg == WM_NCCALCSIZE) {
        // The base class works out the client area first; the edge then takes its pixels from what
        // is left.
        TWinControl::WndProc(message);
        RECT* r = &TWMNCCalcSize(message).Rect;
        const int w = EdgeWidth();
        if (FEdgeBorders.Contains(ebLeft))
            r->left += w;
        if (FEdgeBorders.Contains(ebTop))
            r->top += w;
        if (FEdgeBorders.Contains(ebRight))
            r->right -= w;
        if (FEdgeBorders.Contains(ebBottom))
            r->bottom -= w;
        return;
    }
    TWinControl::WndProc(message);
    // The edge is painted after the inherited frame, which would otherwise cover it.
    if (message.Msg == WM_NCPAINT && FHandle)
        PaintFrame();
}
