#pragma once
// Which monitor a window belongs to: the one that holds its point (the nearest where none does),
// or the one of the window it opens from. Every pop-up, hint and placed form asks here and is kept
// inside that monitor's work area (PopupPlacement.h), on whichever side of the primary it lies;
// the primary's size and work area answer only for the primary.
#include <windows.h>

#include "PopupPlacement.h"
#include "Types.h"

struct TMonitorArea {
    TRect Bounds; // the whole monitor
    TRect Work;   // less the task bar and the bars docked at its edges
};

TMonitorArea MonitorAreaAt(TPoint p);
// The monitor that holds the middle of the rectangle (a point is an empty one).
TMonitorArea MonitorAreaAt(const TRect& r);
// The monitor that holds most of the window.
TMonitorArea MonitorAreaOf(HWND window);
