// The scrolling hook's frame: the styled border, the frame the control keeps of its own inside it
// (BorderWidth, bevels) and the square where the two bars meet, painted on the window and into a
// foreign device context alike.
#include "scScrollingStyleHook.h"

namespace {

// The edges of one bevel line: its outer or its inner cut.
TElementEdges BevelLineEdges(TBevelCut cut, bool outer)
{
    // The caller deals with bvSpace and bvNone itself, so what gets past this test is drawn as
    // raised.
    if (cut == bvLowered)
        return {outer ? eeSunkenOuter : eeSunkenInner};
    return {outer ? eeRaisedOuter : eeRaisedInner};
}

TElementEdgeFlags BevelFlags(const TWinControl* control)
{
    const TBevelEdges edges = control->BevelEdges();
    TElementEdgeFlags flags;
    // Bevel sides and theme edges are separate sets, so they are matched one by one; a side the
    // bevel lacks gets no line. A bevel kind other than bkSoft and bkFlat adds no flag of its own.
    for (const auto& [edge, flag] : {std::pair{beLeft, efLeft}, {beTop, efTop}, {beRight, efRight}, {beBottom, efBottom}})
        if (edges.Contains(edge))
            flags.Include(flag);
    if (control->BevelKind() == bkSoft)
        flags.Include(efSoft);
    else if (control->BevelKind() == bkFlat)
        flags.Include(efFlat);
    if (!control->Ctl3D())
        flags.Include(efMono);
    return flags;
}

// The rectangle less width on each side the bevel has.
TRect InsetBevelSides(TRect r, TBevelEdges edges, int width)
{
    // With width 2 and only the left and top sides, (0, 0, 100, 50) becomes (2, 2, 100, 50).
    r.Left += edges.Contains(beLeft) ? width : 0;
    r.Top += edges.Contains(beTop) ? width : 0;
    r.Right -= edges.Contains(beRight) ? width : 0;
    r.Bottom -= edges.Contains(beBottom) ? width : 0;
    return r;
}

void FillSolid(HDC dc, const TRect& r, TColor color)
{
    // ColorToRGB turns a system colour constant into the real RGB value that a GDI brush needs.
    const HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(color)));
    const RECT area{r.Left, r.Top, r.Right, r.Bottom};
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

} // namespace

TRect TscScrollingStyleHook::ClientAndBarsRect() const
{
    // GetClientRect starts at 0, 0, so its right and bottom are the client's size, set here at the
    // client's corner. A client of 100 x 80 at (2, 2) with a vertical bar at (102, 2, 119, 82)
    // gives (2, 2, 119, 82). An empty bar is skipped, since its zeros would stretch the result to
    // the window's corner.
    const TPoint corner = ClientCorner();
    RECT client{};
    GetClientRect(Handle(), &client);
    TRect r = Bounds(corner.X, corner.Y, client.right, client.bottom);
    for (const TRect& bar : {VertScrollRect(), HorzScrollRect()})
        if (!bar.IsEmpty())
            r = Rect(std::min(r.Left, bar.Left), std::min(r.Top, bar.Top), std::max(r.Right, bar.Right),
                     std::max(r.Bottom, bar.Bottom));
    return r;
}

TRect TscScrollingStyleHook::CornerRect() const
{
    const TRect vert = VertScrollRect();
    const TRect horz = HorzScrollRect();
    if (vert.IsEmpty() || horz.IsEmpty())
        return TRect();
    // The columns come from the vertical bar and the rows from the horizontal one: (102, 2, 119,
    // 82) and (2, 82, 102, 99) meet in (102, 82, 119, 99).
    return Rect(vert.Left, horz.Top, vert.Right, horz.Bottom);
}

void TscScrollingStyleHook::FillCorner(HDC dc) const
{
    const TRect corner = CornerRect();
    if (!corner.IsEmpty())
        FillSolid(dc, corner, GetStyleSystemColor(clBtnFace, FControl));
}

void TscScrollingStyleHook::PaintOwnFrame(HDC dc) const
{
    if (FControl->BorderWidth() <= 0 && FControl->BevelKind() == bkNone)
        return;
    RECT window;
    GetWindowRect(Handle(), &window);
    const int b = BorderOffset();
    // The rectangle inside the border, in window coordinates: a 200 x 100 window with a client
    // edge (2) gives (2, 2, 198, 98).
    TRect frame(b, b, window.right - window.left - b, window.bottom - window.top - b);
    const TRect inner = ClientAndBarsRect();
    const int saved = SaveDC(dc);
    // Without this exclusion the fill below would cover the client area and the bars. The excluded
    // rectangle takes in the corner between two bars as well, so the clip has to be undone by
    // RestoreDC before FillCorner can paint there.
    ExcludeClipRect(dc, inner.Left, inner.Top, inner.Right, inner.Bottom);
    // The margin first, then the bevel's lines over it from the outside in.
    FillSolid(dc, frame, FBrush->Color());
    if (FControl->BevelKind() != bkNone) {
        TCustomStyleServices* style = StyleServices();
        const auto details = TCustomStyleServices::GetElementDetails(teEditBorderNoScrollNormal);
        const TElementEdgeFlags flags = BevelFlags(FControl);
        const int width = FControl->BevelWidth();
        // Each pass works on the frame the one before left: DrawEdge hands the rectangle inside
        // its line back through the last argument, so a width of 2 draws two nested lines. bvSpace
        // moves inward without drawing, which leaves the margin's colour visible, and bvNone takes
        // no room.
        for (const auto& [cut, outer] : {std::pair{FControl->BevelOuter(), true}, {FControl->BevelInner(), false}}) {
            if (cut == bvSpace)
                frame = InsetBevelSides(frame, FControl->BevelEdges(), width);
            else if (cut != bvNone)
                for (int i = 0; i < width; ++i)
                    style->DrawEdge(dc, details, frame, BevelLineEdges(cut, outer), flags, &frame);
        }
    }
    RestoreDC(dc, saved);
}

void TscScrollingStyleHook::PaintBorderAndCorner()
{
    TCustomStyleServices* style = StyleServices();
    if (style && style->Available())
        style->PaintBorder(FControl, true);
    const HWND wnd = Handle();
    // A window DC has its origin at the window's corner, where the bars, the frame and the corner
    // square are measured.
    const HDC dc = GetWindowDC(wnd);
    PaintOwnFrame(dc);
    // The styled border erases the square itself; without one it is the button face.
    if (!HasBorder())
        FillCorner(dc);
    ReleaseDC(wnd, dc);
}

void TscScrollingStyleHook::PaintFrameToDC(HDC dc)
{
    const HWND wnd = Handle();
    const TRect r(0, 0, FControl->Width(), FControl->Height());
    // The client edge is tested first, so a window that has both styles gets the edit frame and no
    // plain line.
    if (GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) {
        StyleServices()->DrawElement(dc, TCustomStyleServices::GetElementDetails(teEditTextNormal), r);
    } else if (GetWindowLongW(wnd, GWL_STYLE) & WS_BORDER) {
        const HPEN pen = CreatePen(PS_SOLID, 1, static_cast<COLORREF>(ColorToRGB(GetStyleSystemColor(clWindowFrame, FControl))));
        const HGDIOBJ oldPen = SelectObject(dc, pen);
        // The null brush makes Rectangle draw the outline only and leave the inside as it is.
        const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, r.Left, r.Top, r.Right, r.Bottom);
        SelectObject(dc, oldBrush);
        // The old pen goes back before the new one is deleted, as a GDI object must not be deleted
        // while a DC holds it.
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    }
    PaintOwnFrame(dc);
    FillCorner(dc);
}
