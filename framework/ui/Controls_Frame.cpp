// The frame a windowed control keeps around its client area (bevels, a margin) and the border
// Ctl3D chooses: reserved in WM_NCCALCSIZE, drawn in WM_NCPAINT after the system's own frame.
#include <algorithm>

#include "ChildWalk.h"
#include "Controls.h"

// Works out, reserves and paints a band around the client area, and passes on the 3D and
// double-buffering settings. Both the reserving and the painting take their widths from
// OwnFrameWidths, so the two must stay in step. The bevel and border setters store a value and
// then call OwnFrameChanged, which has the frame measured again and the children realigned. Insets
// stop at an empty rectangle instead of turning it inside out.
void InsetBorderWidth(RECT& rect, int width)
{
    if (width <= 0)
        return;
    rect.left = std::min(rect.left + width, rect.right);
    rect.top = std::min(rect.top + width, rect.bottom);
    rect.right = std::max(rect.right - width, rect.left);
    rect.bottom = std::max(rect.bottom - width, rect.top);
}

namespace {

// Shrinks a rectangle by widths given per side, never past empty.
void InsetSides(RECT& rect, const TRect& widths)
{
    // Left and top move first, and right and bottom are then held against them. A span of 0 to 10
    // with 8 on both sides gives left 8 and right max(2, 8) = 8: empty, not reversed.
    rect.left = std::min(rect.left + widths.Left, rect.right);
    rect.top = std::min(rect.top + widths.Top, rect.bottom);
    rect.right = std::max(rect.right - widths.Right, rect.left);
    rect.bottom = std::max(rect.bottom - widths.Bottom, rect.top);
}

void ExpandSides(RECT& rect, const TRect& widths)
{
    rect.left -= widths.Left;
    rect.top -= widths.Top;
    rect.right += widths.Right;
    rect.bottom += widths.Bottom;
}

UINT EdgeSides(TBevelEdges edges)
{
    return (edges.Contains(beLeft) ? BF_LEFT : 0) | (edges.Contains(beTop) ? BF_TOP : 0) |
           (edges.Contains(beRight) ? BF_RIGHT : 0) | (edges.Contains(beBottom) ? BF_BOTTOM : 0);
}

// One bevel line of width pixels on the sides; the rectangle shrinks past it.
void DrawBevelLine(HDC dc, RECT& rect, UINT edge, UINT flags, int width)
{
    // BF_ADJUST moves the rectangle in past what was drawn, so the next pass lands just inside the
    // last one.
    for (int i = 0; i < width; ++i)
        DrawEdge(dc, &rect, edge, flags | BF_ADJUST);
}

// The client area and the scroll bars beside it, in window coordinates.
RECT ClientAndScrollBars(HWND wnd)
{
    RECT window, client;
    GetWindowRect(wnd, &window);
    GetClientRect(wnd, &client);
    // Client coordinates start at the client's own corner. Going through the screen and taking off
    // the window's origin gives the coordinates a window DC draws in.
    MapWindowPoints(wnd, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    OffsetRect(&client, -window.left, -window.top);
    const LONG_PTR style = GetWindowLongPtrW(wnd, GWL_STYLE);
    // The system keeps scroll bars outside the client rectangle, so their sizes are added back, on
    // the left where the extended style puts the bar there.
    if (style & WS_VSCROLL) {
        if (GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR)
            client.left -= GetSystemMetrics(SM_CXVSCROLL);
        else
            client.right += GetSystemMetrics(SM_CXVSCROLL);
    }
    if (style & WS_HSCROLL)
        client.bottom += GetSystemMetrics(SM_CYHSCROLL);
    return client;
}

} // namespace

TRect TWinControl::OwnFrameWidths() const
{
    TRect widths = Rect(FBorderWidth, FBorderWidth, FBorderWidth, FBorderWidth);
    if (FBevelKind == bkNone)
        return widths;
    // Any cut but bvNone takes up room, bvSpace included. With both cuts set, a bevel width of 2
    // and a border width of 3, a side in FBevelEdges gets 3 + 4 = 7 and the others stay at 3.
    const int bevel = ((FBevelInner != bvNone) + (FBevelOuter != bvNone)) * FBevelWidth;
    if (FBevelEdges.Contains(beLeft))
        widths.Left += bevel;
    if (FBevelEdges.Contains(beTop))
        widths.Top += bevel;
    if (FBevelEdges.Contains(beRight))
        widths.Right += bevel;
    if (FBevelEdges.Contains(beBottom))
        widths.Bottom += bevel;
    return widths;
}

void TWinControl::ReserveOwnFrame(RECT& client) const { InsetSides(client, OwnFrameWidths()); }

void TWinControl::OwnFrameChanged()
{
    // The size does not change, so SWP_FRAMECHANGED is needed to make the system send
    // WM_NCCALCSIZE again. Without a handle there is no frame to measure yet.
    if (FHandle)
        SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    // The client area changed within the same bounds: the children take their places in it again.
    Realign();
}

void TWinControl::SetBevelEdges(TBevelEdges value)
{
    if (FBevelEdges == value)
        return;
    FBevelEdges = value;
    OwnFrameChanged();
}

void TWinControl::SetBevelInner(TBevelCut value)
{
    if (FBevelInner == value)
        return;
    FBevelInner = value;
    OwnFrameChanged();
}

void TWinControl::SetBevelOuter(TBevelCut value)
{
    if (FBevelOuter == value)
        return;
    FBevelOuter = value;
    OwnFrameChanged();
}

void TWinControl::SetBevelKind(TBevelKind value)
{
    if (FBevelKind == value)
        return;
    FBevelKind = value;
    OwnFrameChanged();
}

void TWinControl::SetBevelWidth(TBevelWidth value)
{
    // Clamped before the comparison, so setting 0 on a width of 1 changes nothing.
    value = std::max(1, value);
    if (FBevelWidth == value)
        return;
    FBevelWidth = value;
    OwnFrameChanged();
}

void TWinControl::SetBorderWidth(TBorderWidth value)
{
    value = std::max(0, value);
    if (FBorderWidth == value)
        return;
    FBorderWidth = value;
    OwnFrameChanged();
}

void TWinControl::PaintOwnFrame()
{
    const RECT inner = ClientAndScrollBars(FHandle);
    RECT bevel = inner;
    // Grows outwards from the client area by the widths that were reserved, which gives the outer
    // edge of the band inside the system's frame.
    ExpandSides(bevel, OwnFrameWidths());
    HDC dc = GetWindowDC(FHandle);
    // Keeps the fill and the lines off the client area and the scroll bars.
    ExcludeClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
    // Blank first (the margin and bvSpace lines), then the lines over it.
    FillRect(dc, &bevel, Brush()->Handle());
    if (FBevelKind != bkNone) {
        // These tables are indexed by the numeric values of the cut and the bevel kind, so their
        // order must follow the enumerations. The cuts with a zero entry are not drawn from the
        // table.
        static constexpr UINT Outer[] = {0, BDR_SUNKENOUTER, BDR_RAISEDOUTER, 0};
        static constexpr UINT Inner[] = {0, BDR_SUNKENINNER, BDR_RAISEDINNER, 0};
        static constexpr UINT Look[] = {0, 0, BF_SOFT, BF_FLAT};
        const UINT flags = EdgeSides(FBevelEdges) | Look[FBevelKind] | (Ctl3D() ? 0 : BF_MONO);
        // Both calls share the bevel rectangle: each cut moves it inwards, a bvSpace cut without
        // drawing, so that the blank fill shows there.
        auto line = [&](TBevelCut cut, const UINT (&edges)[4]) {
            if (cut == bvSpace)
                InsetSides(bevel, Rect(FBevelEdges.Contains(beLeft) ? FBevelWidth : 0,
                                       FBevelEdges.Contains(beTop) ? FBevelWidth : 0,
                                       FBevelEdges.Contains(beRight) ? FBevelWidth : 0,
                                       FBevelEdges.Contains(beBottom) ? FBevelWidth : 0));
            else if (cut != bvNone)
                DrawBevelLine(dc, bevel, edges[cut], flags, FBevelWidth);
        };
        // Outer goes first because the inner line starts where this one leaves the rectangle.
        line(FBevelOuter, Outer);
        line(FBevelInner, Inner);
    }
    ReleaseDC(FHandle, dc);
}

// A 3D control gets its border as an extended style, a flat one as a plain style. Any style but
// bsSingle leaves the parameters as they came.
void TWinControl::AddBorderStyle(TCreateParams& params, TBorderStyle style) const
{
    if (style != bsSingle)
        return;
    if (Ctl3D())
        params.ExStyle |= WS_EX_CLIENTEDGE;
    else
        params.Style |= WS_BORDER;
}

void TWinControl::Ctl3DChanged()
{
    if (FHandle) {
        // Some system controls draw a flat border themselves and take WS_BORDER off their window:
        // a window whose border bits differ from what it would be made with now is made again.
        TCreateParams params;
        // Asks for the styles a new window would get, without making one. Only the two border bits
        // are compared, so other style differences do not cause a new window.
        CreateParams(params);
        constexpr DWORD borderBits = WS_BORDER, edgeBits = WS_EX_CLIENTEDGE;
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(FHandle, GWL_STYLE));
        const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(FHandle, GWL_EXSTYLE));
        if ((style & borderBits) != (params.Style & borderBits) || (exStyle & edgeBits) != (params.ExStyle & edgeBits))
            RecreateWnd();
        else
            RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    }
    WalkChildrenWatched(*this, FControls, [](TControl* c) { c->Perform(CM_PARENTCTL3DCHANGED); });
}

void TWinControl::SetParentDoubleBuffered(bool value)
{
    if (FParentDoubleBuffered == value)
        return;
    // Switching this off keeps the current buffering; switching it on takes the parent's value at
    // once.
    FParentDoubleBuffered = value;
    if (value)
        ParentDoubleBufferedChanged();
}

void TWinControl::ParentDoubleBufferedChanged()
{
    if (!FParentDoubleBuffered || !FParent)
        return;
    SetDoubleBuffered(FParent->DoubleBuffered());
    // SetDoubleBuffered clears this flag, as a value set directly ends the following of the
    // parent. Here the value came from the parent, so the flag is set again afterwards.
    FParentDoubleBuffered = true;
}

void TWinControl::SetDoubleBuffered(bool value)
{
    // Cleared even when the value stays the same, so an explicit setting still detaches the
    // control from its parent.
    FParentDoubleBuffered = false;
    if (FDoubleBuffered == value)
        return;
    FDoubleBuffered = value;
    Invalidate();
    WalkChildrenWatched(*this, FControls, [](TControl* c) { c->Perform(CM_PARENTDOUBLEBUFFEREDCHANGED); });
}
