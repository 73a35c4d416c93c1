/*
 * Computes window rectangles from its arguments alone; HungFrom picks the side of the anchor, then
 * lets KeptInside correct any overhang.
 */
#include "PopupPlacement.h"

#include <algorithm>

TRect KeptInside(const TRect& area, const TRect& r)
{
    // With an area from 0 to 100 and a rectangle 150 wide at 20, min gives -50 and max brings it
    // back to 0.
    const int left = std::max(area.Left, std::min(r.Left, area.Right - r.Width()));
    const int top = std::max(area.Top, std::min(r.Top, area.Bottom - r.Height()));
    return Bounds(left, top, r.Width(), r.Height());
}

TRect CentredOver(const TRect& over, TSize size)
{
    return Bounds(over.Left + (over.Width() - size.cx) / 2, over.Top + (over.Height() - size.cy) / 2, size.cx,
                  size.cy);
}

TRect HungFrom(const TRect& area, const TRect& anchor, TSize size)
{
    const int roomBelow = area.Bottom - anchor.Bottom, roomAbove = anchor.Top - area.Top;
    const bool above = roomBelow < size.cy && roomAbove > roomBelow;
    return KeptInside(area, Bounds(anchor.Left, above ? anchor.Top - size.cy : anchor.Bottom, size.cx, size.cy));
}
