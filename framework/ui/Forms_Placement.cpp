// TCustomForm's window state and bounds while the window is minimized or maximized: the form keeps
// (and writes) the bounds it is restored to, while its children align to the client area it has.
#include "Forms.h"

#include <utility>

namespace {

// How far a top-level window's placement, which counts from the work area, lies from the screen
// coordinates of Left and Top: a task bar at the left or top moves the work area off the origin.
TPoint WorkspaceOffset(HWND window)
{
    if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) || (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW))
        return Point(0, 0);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info))
        return Point(0, 0);
    return Point(info.rcWork.left - info.rcMonitor.left, info.rcWork.top - info.rcMonitor.top);
}

WINDOWPLACEMENT PlacementOf(HWND window)
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    GetWindowPlacement(window, &placement);
    return placement;
}

TRect RestoredBounds(HWND window)
{
    const TRect r = FromWinRect(PlacementOf(window).rcNormalPosition);
    const TPoint offset = WorkspaceOffset(window);
    return Bounds(r.Left + offset.X, r.Top + offset.Y, r.Width(), r.Height());
}

void SetRestoredBounds(HWND window, const TRect& bounds)
{
    WINDOWPLACEMENT placement = PlacementOf(window);
    const TPoint offset = WorkspaceOffset(window);
    placement.rcNormalPosition = ToWinRect(Bounds(bounds.Left - offset.X, bounds.Top - offset.Y, bounds.Width(), bounds.Height()));
    placement.flags = 0;
    // The window stays as it stands: minimized or maximized, shown or hidden, active or not.
    placement.showCmd = IsWindowVisible(window) ? SW_SHOWNA : SW_HIDE;
    SetWindowPlacement(window, &placement);
}

TSize ClientSizeOf(HWND window)
{
    RECT r{};
    GetClientRect(window, &r);
    return {static_cast<int>(r.right), static_cast<int>(r.bottom)};
}

} // namespace

bool TCustomForm::PlacedAside() const { return FHandle && (IsIconic(FHandle) || IsZoomed(FHandle)); }

void TCustomForm::BoundsChanged()
{
    if (PlacedAside())
        SetRestoredBounds(FHandle, BoundsRect());
    else
        TWinControl::BoundsChanged();
}

// What the window is, as the user or the system left it; a hidden window's size says nothing of
// the state it will show in.
void TCustomForm::FollowWindowState(WPARAM sizing)
{
    if (!(GetWindowLongPtrW(FHandle, GWL_STYLE) & WS_VISIBLE))
        return;
    if (sizing == SIZE_MAXIMIZED)
        FWindowState = wsMaximized;
    else if (sizing == SIZE_MINIMIZED)
        FWindowState = wsMinimized;
    else if (sizing == SIZE_RESTORED)
        FWindowState = wsNormal;
}

void TCustomForm::WindowPlaced(TMessage& message)
{
    const TSize before{FWidth, FHeight};
    const bool aside = PlacedAside();
    if (!Survives([&] { aside ? DefaultHandler(message) : TWinControl::WndProc(message); }))
        return;
    // Heard at its placing too: a frame that keeps the sizing of its minimized window to itself
    // still places it.
    FollowWindowState(IsIconic(FHandle) ? SIZE_MINIMIZED : IsZoomed(FHandle) ? SIZE_MAXIMIZED : SIZE_RESTORED);
    const bool wasAside = std::exchange(FPlacedAside, PlacedAside());
    if (IsIconic(FHandle)) {
        FPlacedClient = {};
        KeepRestoredBounds();
        return;
    }
    const TSize client = ClientSizeOf(FHandle);
    // Sized anew, the form realigned already, or the program's own sizing realigns it next;
    // maximized or restored again, its bounds as kept did not change, but its client area did.
    const bool realigned = !aside && TSize{FWidth, FHeight} != before;
    const bool clientChanged = std::exchange(FPlacedClient, client) != client;
    if (aside)
        KeepRestoredBounds();
    else
        KeepFrameExtent();
    if (clientChanged && !realigned && (aside || wasAside) && Survives([this] { Realign(); }))
        Resize();
}

void TCustomForm::KeepRestoredBounds()
{
    const TRect r = RestoredBounds(FHandle);
    FLeft = r.Left;
    FTop = r.Top;
    FWidth = r.Width();
    FHeight = r.Height();
}

void TCustomForm::MeasureNewWindow()
{
    KeepFrameExtent();
    FPlacedClient = ClientSizeOf(FHandle);
    FPlacedAside = PlacedAside();
}

void TCustomForm::KeepFrameExtent()
{
    RECT window;
    GetWindowRect(FHandle, &window);
    const TSize client = ClientSizeOf(FHandle);
    FFrameExtent = {static_cast<int>(window.right - window.left) - client.cx,
                    static_cast<int>(window.bottom - window.top) - client.cy};
}

int TCustomForm::RestoredClientWidth() const { return PlacedAside() ? FWidth - FFrameExtent.cx : ClientWidth(); }

int TCustomForm::RestoredClientHeight() const { return PlacedAside() ? FHeight - FFrameExtent.cy : ClientHeight(); }
