#include "scTreeViewStyleHook.h"

#include "ComCtrls.h"
#include "Math.h"

TscTreeViewStyleHook::TscTreeViewStyleHook(TWinControl* control) : TscScrollingStyleHook(control)
{
    FOverrideEraseBkgnd = false;
    RefreshColours();
    if (const HWND wnd = Handle())
        FTreeColours.TakeOver(wnd, FBrush->Color(), FFontColor);
}

TscTreeViewStyleHook::~TscTreeViewStyleHook()
{
    // The tree draws in its own colours again (a hook that follows puts its style's in place).
    if (const HWND wnd = Handle())
        FTreeColours.GiveBack(wnd);
}

void TscTreeViewStyleHook::RefreshColours()
{
    const TStyleElements elements = FControl->StyleElements();
    FFontColor = elements.Contains(seFont) ? ViewItemTextColor(StyleServices()) : FControl->Font()->Color();
    FBrush->SetColor(elements.Contains(seClient) ? StyleServices()->GetStyleColor(scTreeView) : FControl->Color());
}

void TscTreeViewStyleHook::ThumbDrag(bool vertical)
{
    int pos, low, high;
    if (!DragCursor(vertical, pos, low, high))
        return;
    const int bar = vertical ? SB_VERT : SB_HORZ;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
    GetScrollInfo(Handle(), bar, &info);
    // Unlike the other scrolling controls the thumb may run to the range's end, past the last page.
    FScrollPos += static_cast<float>(pos - FPrevScrollPos) / static_cast<float>(high - low) *
                  static_cast<float>(info.nMax - info.nMin);
    FScrollPos = std::clamp(FScrollPos, static_cast<float>(info.nMin), static_cast<float>(info.nMax));
    FPrevScrollPos = pos;
    const int at = static_cast<int>(Round(FScrollPos));
    const UINT scroll = vertical ? WM_VSCROLL : WM_HSCROLL;
    if (dynamic_cast<TCustomTreeView*>(FControl)) {
        PostMessageW(Handle(), scroll, MAKEWPARAM(SB_THUMBTRACK, at), 0);
        info.fMask = SIF_POS | SIF_TRACKPOS;
        info.nPos = info.nTrackPos = at;
        SetScrollInfo(Handle(), bar, &info, TRUE);
    } else {
        PostMessageW(Handle(), scroll, MAKEWPARAM(SB_THUMBPOSITION, at), 0);
    }
    RepaintScrollWindows();
    FHandled = true;
}

void TscTreeViewStyleHook::WndProc(TMessage& message)
{
    if (FTreeColours.Sets(message.Msg)) {
        // The colours the style leaves to the program are the program's latest.
        RefreshColours();
        FTreeColours.Replace(message, FBrush->Color(), FFontColor);
    }
    TscScrollingStyleHook::WndProc(message);
    if (!FControl)
        return; // a handler of the message freed the tree
    if (message.Msg == WM_ERASEBKGND)
        RepaintScrollWindows();
    else if (message.Msg == WM_HSCROLL && FControl->DoubleBuffered())
        Invalidate();
}
