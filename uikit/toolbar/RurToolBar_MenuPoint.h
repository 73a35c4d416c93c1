#pragma once
// Where a drop-down menu is popped up so that it hangs under (or beside) what dropped it.
#include "Controls.h"
#include "Menus.h"

// The point that lays the menu over the screen span from left to right: the system opens a menu
// from its point by its alignment, and mirrors that alignment for a right-to-left menu.
inline TPoint MenuPointOver(const TPopupMenu& menu, int left, int right, int y)
{
    if (menu.Alignment() == paCenter)
        return TPoint{(left + right) / 2, y};
    const bool endsAtPoint = menu.IsRightToLeft() != (menu.Alignment() == paRight);
    return TPoint{endsAtPoint ? right : left, y};
}

// Under the control, flush with its leading edge.
inline TPoint MenuPointUnder(const TPopupMenu& menu, const TControl& control)
{
    const TPoint p = control.ClientToScreen(TPoint{0, control.Height()});
    return MenuPointOver(menu, p.X, p.X + control.Width(), p.Y);
}
