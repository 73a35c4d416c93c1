/*
 * Lets a control show its parent through by having the parent erase and paint itself into the
 * control's DC, with clip and origin restored afterwards.
 */
#include "RurParentBackground.h"

#include "RurToolBar_DockPanel.h"

void PaintParentBackground(TControl* control, HDC dc, const TRect& clip)
{
    TWinControl* parent = control->Parent();
    if (!parent || !parent->HandleAllocated())
        return;
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, clip.Left, clip.Top, clip.Right, clip.Bottom);
    // A control at (10, 4) gets the parent's pixel (10, 4) at its own (0, 0).
    OffsetWindowOrgEx(dc, control->Left(), control->Top(), nullptr);
    parent->Perform(WM_ERASEBKGND, WParamOf(dc), 0);
    parent->Perform(WM_PAINT, WParamOf(dc), 0);
    if (auto* wrapper = dynamic_cast<TWinCtrl*>(parent))
        wrapper->PaintCtrls(dc, nullptr);
    RestoreDC(dc, saved);
}
