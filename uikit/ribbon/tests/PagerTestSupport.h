#pragma once
// Clicks on the pager's tabs as the mouse makes them.
#include "GuiTestSupport.h"
#include "RurRibbonPager.h"

// Clicks on the tab's centre, all queued before the loop runs: a second one is a double click
// however long the first one's handling takes (showing or hiding a pop-up is slow under Wine).
inline void ClickTab(TRurToolBarPager* pager, int index, int clicks = 1)
{
    const TRect r = pager->GetTabRect(index);
    const TPoint centre{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    const TPoint screen = pager->ClientToScreen(centre);
    SetCursorPos(screen.X, screen.Y);
    for (int i = 0; i < clicks; ++i) {
        PostMessageW(pager->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.X, centre.Y));
        PostMessageW(pager->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(centre.X, centre.Y));
    }
    PumpFor(30);
}
