#pragma once
// Where a drop-down menu is popped up so that it hangs under (or beside) what dropped it.
#include "Controls.h"
#include "Menus.h"

// Whether the menu lies leftwards of its point: the system opens a menu from its point by its
// alignment, and mirrors that alignment for a right-to-left menu.
inline bool MenuEndsAtPoint(const TPopupMenu& menu)
{
    return menu.IsRightToLeft() != (menu.Alignment() == paRight);
}

// The point that lays the menu over the screen span from left to right.
inline TPoint MenuPointOver(const TPopupMenu& menu, int left, int right, int y)
{
    if (menu.Alignment() == paCenter)
        return TPoint{(left + right) / 2, y};
    return TPoint{MenuEndsAtPoint(menu) ? right : left, y};
}

// The right edge of a menu of the width opened from x.
inline int MenuRightFrom(const TPopupMenu& menu, int x, int width)
{
    if (menu.Alignment() == paCenter)
        return x + width / 2;
    return MenuEndsAtPoint(menu) ? x : x + width;
}

// Under the control, flush with its leading edge.
inline TPoint MenuPointUnder(const TPopupMenu& menu, const TControl& control)
{
    const TPoint p = control.ClientToScreen(TPoint{0, control.Height()});
    return MenuPointOver(menu, p.X, p.X + control.Width(), p.Y);
}
