/*
 * Turns a point, a rectangle or a window into a monitor and reads that monitor's bounds and work
 * area through one shared helper; a place on no monitor gets the nearest one.
 */
#include "Monitors.h"

#include "Graphics.h"

namespace {

TMonitorArea AreaOf(HMONITOR monitor)
{
    MONITORINFO info{};
    // GetMonitorInfoW fails unless the size is filled in first.
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(monitor, &info)) {
        // A monitor gone since it was named: the primary's screen stands in.
        RECT work{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        return {Rect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)), FromWinRect(work)};
    }
    return {FromWinRect(info.rcMonitor), FromWinRect(info.rcWork)};
}

} // namespace

TMonitorArea MonitorAreaAt(TPoint p) { return AreaOf(MonitorFromPoint(POINT{p.X, p.Y}, MONITOR_DEFAULTTONEAREST)); }

TMonitorArea MonitorAreaAt(const TRect& r) { return MonitorAreaAt(Point(r.Left + r.Width() / 2, r.Top + r.Height() / 2)); }

TMonitorArea MonitorAreaOf(HWND window) { return AreaOf(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)); }
