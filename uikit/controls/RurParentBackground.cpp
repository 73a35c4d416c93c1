/*
 * Shows what lies behind a control by having its parent erase and paint itself into the control's
 * DC, with the viewport origin moved back by the control's position. On request the visible window
 * siblings listed before the control follow, each clipped to its own bounds. Nested SaveDC pairs
 * keep these shifts from adding up or reaching the caller.
 */
#include "RurParentBackground.h"

void PaintParentBehind(TControl& AControl, HDC ADC, bool ASiblingsBelow)
{
    TWinControl* parent = AControl.Parent();
    if (!parent)
        return;
    const int saved = SaveDC(ADC);
    POINT origin;
    GetViewportOrgEx(ADC, &origin);
    SetViewportOrgEx(ADC, origin.x - AControl.Left(), origin.y - AControl.Top(), nullptr);
    parent->Perform(WM_ERASEBKGND, WParamOf(ADC));
    parent->Perform(WM_PAINT, WParamOf(ADC));
    for (int i = 0; ASiblingsBelow && i < parent->ControlCount(); ++i) {
        auto* sibling = dynamic_cast<TWinControl*>(parent->Controls(i));
        // Siblings from here on come later in the parent's list, so they do not lie behind the
        // control.
        if (sibling == &AControl)
            break;
        if (!sibling || !sibling->Visible() || !sibling->HandleAllocated())
            continue;
        RECT r = {sibling->Left(), sibling->Top(), sibling->Left() + sibling->Width(), sibling->Top() + sibling->Height()};
        if (!RectVisible(ADC, &r))
            continue;
        const int inner = SaveDC(ADC);
        GetViewportOrgEx(ADC, &origin);
        SetViewportOrgEx(ADC, origin.x + sibling->Left(), origin.y + sibling->Top(), nullptr);
        IntersectClipRect(ADC, 0, 0, sibling->Width(), sibling->Height());
        sibling->Perform(WM_PAINT, WParamOf(ADC));
        RestoreDC(ADC, inner);
    }
    RestoreDC(ADC, saved);
}
