#pragma once
// The dock half of a drag (Controls_Drag.cpp runs the drag itself): where a control dragged with
// DragKind dkDock would go, the outline that shows it, and putting it there.
#include "Controls.h"

// The control's bounds on the screen.
TRect ScreenBounds(const TControl* control);

// The container a dock drag of control docks it into at a screen point: the nearest one under the
// point whose DockSite is set, neither the control nor inside it, that its OnGetSiteInfo lets take
// the control there. Null: the control floats there (also when a handler freed the site asked).
TWinControl* DockSiteAt(TPoint screen, TControl* control);

// Where a dock drag would put the control, drawn inverted on the screen (drawing it again erases
// it): a thin frame over a dock site, a thick one where the control would float.
class TDockOutline {
public:
    void Show(const TRect& bounds, bool floating);
    void Hide();

private:
    void Draw() const;
    TRect FBounds{};
    bool FFloating = false;
    bool FShown = false;
};

// Whether the control may leave the dock site it lies in for target (null: it floats there): its
// OnUnDock asks, when it lies in a dock site other than target. The handler may free the control.
bool MayLeaveDockSite(TControl* control, TWinControl* target);

// Docks the control into site with its top-left at a screen point, or floats it there in a window
// of its own when site is null. Answers the window it lies in now; null when a handler the move ran
// freed the control or that window.
TWinControl* DockControlAt(TControl* control, TWinControl* site, TPoint topLeft);
