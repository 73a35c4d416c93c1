// The toolbar dragged by its grip or floating caption: within and between dock rows, out into a
// floating window of its own, and back into a dock panel; the floating window's life and its
// watch over the form's visibility.
#include <algorithm>

#include "Forms.h"
#include "Monitors.h"
#include "RurToolBar_DockPanel.h"
#include "RurToolBar_Floating.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_ToolBar.h"

namespace {

constexpr UINT_PTR FloatingTimerId = 500;
constexpr int DockMargin = 15;
constexpr int BreakOut = 26;

// The panel's window on the screen, widened into the side it is open to.
TRect DockTargetRect(TRurDockPanel* panel)
{
    const TPoint origin = panel->ClientOrigin();
    TRect r{origin.X, origin.Y, origin.X + panel->Width(), origin.Y + panel->Height()};
    switch (panel->Align()) {
    case daLeft:
        r.Right += DockMargin;
        break;
    case daTop:
        r.Bottom += DockMargin;
        break;
    case daRight:
        r.Left -= DockMargin;
        break;
    case daBottom:
        r.Top -= DockMargin;
        break;
    }
    return r;
}

// The caption drag's size-all screen cursor goes back to the default however the drag ends: a
// docking handler may free the toolbar on the way, and nothing of it may be touched then.
struct TDragCursorReset {
    TDragCursorReset() = default;
    TDragCursorReset(const TDragCursorReset&) = delete;
    TDragCursorReset& operator=(const TDragCursorReset&) = delete;
    ~TDragCursorReset()
    {
        if (Screen && Screen->Cursor() == crSizeAll)
            Screen->SetCursor(crDefault);
    }
};

// The window at the point, kept inside the work area of the monitor nearest it: a point saved on a
// monitor since gone, or off every screen, would leave it out of the user's reach.
void PlaceFloatingWindow(TFloatingWindow* window, TPoint p)
{
    window->SetBoundsRect(KeptInside(MonitorAreaAt(p).Work, Bounds(p.X, p.Y, window->Width(), window->Height())));
}

} // namespace

// ---- Floating window ---------------------------------------------------------------------------

void TRurCustomToolBar::MakeFloating(int x, int y, bool usePoint)
{
    if (OnRibbonPage() || OnCompactWindow() || FFloatingWindow || FToolBarState == tsFloating)
        return;
    auto* window = new TFloatingWindow(Owner());
    window->SetBorderIcons({});
    window->SetBorderStyle(bsNone);
    window->SetFormStyle(fsStayOnTop);
    window->SetPosition(poDesigned);
    window->SetScaled(true);
    // The window carries the toolbar at the scale of the form it came from, and follows it from there.
    window->ScaleForPPI(CurrentPPI());
    const TCustomRurToolBarStyler* styler = FCurrentToolBarStyler;
    window->SetBorderWidth(styler->FloatingWindowBorderWidth());
    window->SetBorderColor(styler->FloatingWindowBorderColor());
    window->SetColor(styler->Color()->ColorTo() == clNone ? styler->Color()->Color() : styler->Color()->ColorTo());
    TPoint p{x, y};
    if (!usePoint) {
        POINT cursor{};
        GetCursorPos(&cursor);
        p = TPoint{cursor.x, cursor.y};
    }
    FSizeAtDock = GetRowSize(true);
    ShowAllHiddenControls();
    FFloatingWindow = window;
    window->FreeNotification(this);
    // OnUnDocked may free the toolbar, or dock it again and so free the window.
    TLifeWatch watch(FLifeMark), windowWatch(window->LifeMark());
    SetParent(window);
    if (watch.Gone() || windowWatch.Gone())
        return;
    window->SetRurCustomToolBar(this);
    window->SetWindowSize();
    PlaceFloatingWindow(window, p);
    // The window follows the form of the last dock panel; a toolbar never docked follows its own
    // owner's form.
    FParentForm = FLastDock ? FirstFormUp(FLastDock) : dynamic_cast<TCustomForm*>(Owner());
    if (FParentForm)
        FParentForm->FreeNotification(this);
    if (!FParentForm || FParentForm->Visible())
        window->ShowFloating();
    else
        FAutoHiding = true;
    window->SetWindowSize();
    PlaceFloatingWindow(window, p);
    window->SetSizeInit(true);
    StartFloatingWatch();
}

void TRurCustomToolBar::SetToolBarFloating(TPoint p)
{
    if (FToolBarState == tsFloating || FFloatingWindow) {
        if (FFloatingWindow)
            PlaceFloatingWindow(FFloatingWindow, p);
        return;
    }
    MakeFloating(p.X, p.Y, true);
}

void TRurCustomToolBar::FreeFloatingWindow()
{
    TFloatingWindow* window = FFloatingWindow;
    FFloatingWindow = nullptr;
    if (!window)
        return;
    window->SetRurCustomToolBar(nullptr);
    window->Free();
}

void TRurCustomToolBar::StartFloatingWatch()
{
    FTimerID = SetTimer(Handle(), FloatingTimerId, 40, nullptr);
}

void TRurCustomToolBar::StopFloatingWatch()
{
    if (FTimerID && HandleAllocated())
        KillTimer(Handle(), FTimerID);
    FTimerID = 0;
}

void TRurCustomToolBar::LeaveFloatingWindow()
{
    StopFloatingWatch();
    FAutoHiding = false;
    // A window already on its way out (its owner going) is not freed twice.
    if (FFloatingWindow && !FFloatingWindow->ComponentState().Contains(csDestroying))
        FreeFloatingWindow();
}

void TRurCustomToolBar::CloseFloating()
{
    if (FToolBarState != tsFloating)
        return;
    if (FAutoDockOnClose && FLastDock) {
        SetParent(FLastDock);
        return;
    }
    if (FFloatingWindow)
        FFloatingWindow->SetVisible(false);
    SetVisible(false);
    if (FOnClose)
        FOnClose(this);
}

void TRurCustomToolBar::FloatingTimer()
{
    if (!FParentForm || !FFloatingWindow)
        return;
    if (!FParentForm->Visible() && FFloatingWindow->Visible()) {
        FFloatingWindow->SetVisible(false);
        FAutoHiding = true;
    } else if (FParentForm->Visible() && !FFloatingWindow->Visible() && FAutoHiding) {
        FAutoHiding = false;
        FFloatingWindow->ShowFloating();
    }
}

bool TRurCustomToolBar::PtInFloatingCaption(int x, int y) const
{
    if (FToolBarState != tsFloating)
        return false;
    TRect band = GetCaptionRect();
    if (FShowOptionIndicator)
        band.Right = GetOptionButtonRect().Left;
    else if (FShowClose)
        band.Right = GetCloseButtonRect().Left;
    return band.Contains(Point(x, y));
}

// ---- Drag --------------------------------------------------------------------------------------

void TRurCustomToolBar::DragToolBar(TShiftState shift, int x, int y)
{
    const TDragCursorReset cursorReset;
    BuildDockList();
    FOldMouseX = x;
    FOldMouseY = y;
    SetCapture(Handle());
    FDragging = true;
    MSG msg;
    // A handler reached from the loop (a docking event, any message's) may free the toolbar, or
    // raise (OnCanFloat calling Abort()): the drag ends either way, or the toolbar would keep the
    // mouse and take no press again.
    TLifeWatch watch(FLifeMark);
    struct TEndDrag {
        TRurCustomToolBar* ToolBar;
        const TLifeWatch& Watch;
        ~TEndDrag()
        {
            if (!Watch.Gone())
                ToolBar->EndDrag();
        }
    } endDrag{this, watch};
    // The window may be made again when the parent changes: the capture follows it (DragMove).
    while (!watch.Gone() && FDragging && HandleAllocated() && GetCapture() == Handle()) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got == -1)
            break;
        if (msg.message == WM_MOUSEMOVE && msg.hwnd) {
            // Where the move happened, in the toolbar's client coordinates now.
            POINT p{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
            MapWindowPoints(msg.hwnd, Handle(), &p, 1);
            DragMove(shift, p.x, p.y);
        } else if (msg.message == WM_LBUTTONUP) {
            break;
        } else {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

void TRurCustomToolBar::EndDrag()
{
    FDragging = false;
    if (HandleAllocated() && GetCapture() == Handle())
        ReleaseCapture();
    FDockList.clear();
}

void TRurCustomToolBar::BuildDockList()
{
    FDockList.clear();
    if (FDockMode == dmParentDockPanelOnly && FLastDock)
        CollectDockPanels(FLastDock);
    else if (FDockMode == dmAllParentDockPanels && FLastDock && FLastDock->Parent())
        CollectDockPanels(FLastDock->Parent());
    else if (TCustomForm* root = FLastDock ? FirstFormUp(FLastDock) : FirstFormUp(this))
        CollectDockPanels(root);
    else if (auto* owner = dynamic_cast<TCustomForm*>(Owner()))
        // A toolbar never docked searches its owner's form.
        CollectDockPanels(owner);
}

void TRurCustomToolBar::CollectDockPanels(TWinControl* control)
{
    if (!control || ContainsControl(control) || !control->Showing())
        return;
    if (auto* panel = dynamic_cast<TRurDockPanel*>(control)) {
        const bool listed = std::any_of(FDockList.begin(), FDockList.end(),
                                        [panel](const TDockTarget& t) { return t.Panel == panel; });
        if (!listed && CanDockTo(panel)) {
            // A handler, or any message the drag's loop passes on, may free the panel meanwhile.
            panel->FreeNotification(this);
            FDockList.push_back({panel, DockTargetRect(panel)});
        }
        return;
    }
    for (int i = 0; i < control->ControlCount(); ++i) {
        auto* child = dynamic_cast<TWinControl*>(control->Controls(i));
        if (child && (FDockMode == dmAll || (FDockMode == dmAllParentDockPanels && dynamic_cast<TRurDockPanel*>(child))))
            CollectDockPanels(child);
    }
}

void TRurCustomToolBar::RefreshDockRects()
{
    for (TDockTarget& target : FDockList)
        if (target.Panel)
            target.Bounds = DockTargetRect(target.Panel);
}

void TRurCustomToolBar::DragMove(TShiftState, int x, int y)
{
    if (!FDragging)
        return;
    bool breakout = false;
    TRurDockPanel* dock = FToolBarState == tsDocked ? CurrentDockPanel() : nullptr;
    if (dock && !IsVertical()) {
        const int old = Left(), row = FRow;
        const int requested = x - FOldMouseX + Left();
        SetLeft(requested);
        if (y > Height())
            SetTop(Top() + y - Height());
        else if (y < 0)
            SetTop(Top() + y);
        if (y != Top()) {
            if (y > Height() && FRow == row && y + Top() > dock->Height() + BreakOut)
                breakout = true;
            if (y < 0 && FRow == row && y + Top() < -BreakOut)
                breakout = true;
        }
        if (Left() != requested && !breakout)
            breakout = requested > Width() ? requested > dock->Width() + BreakOut : x < 0 && x + old < -BreakOut;
        InvalidateRect(Handle(), nullptr, FALSE);
    } else if (dock) {
        const int column = FRow;
        const int requested = y - FOldMouseY + Top();
        SetTop(requested);
        if (x > Width())
            SetLeft(Left() + x - Width());
        else if (x < 0)
            SetLeft(Left() + x);
        if (x != Left()) {
            if (x > Width() && FRow == column && Left() + x > dock->Width() + BreakOut)
                breakout = true;
            if (x < 0 && FRow == column && Left() + x < -BreakOut)
                breakout = true;
        }
        if (Top() != requested && !breakout)
            breakout = requested > Height() ? requested > dock->Height() + BreakOut : requested < -BreakOut;
        InvalidateRect(Handle(), nullptr, FALSE);
    } else if (FToolBarState == tsFloating && FFloatingWindow) {
        POINT p{x - FOldMouseX + Left(), y - FOldMouseY + Top()};
        ::ClientToScreen(Handle(), &p);
        FFloatingWindow->SetBounds(p.x, p.y, FFloatingWindow->Width(), FFloatingWindow->Height());
    }
    if (!FAllowFloating)
        breakout = false;
    if (!breakout && FToolBarState != tsFloating)
        return;
    POINT pointer{x, y};
    ::ClientToScreen(Handle(), &pointer);
    // OnDocked, OnCanFloat and OnUnDocked may free the toolbar.
    TLifeWatch watch(FLifeMark);
    for (const TDockTarget& target : FDockList) {
        TRurDockPanel* panel = target.Panel;
        if (!panel || !target.Bounds.Contains(Point(pointer.x, pointer.y)) || panel == Parent())
            continue;
        SetParent(panel);
        if (watch.Gone())
            return;
        FOldMouseX = 1;
        // The window was made again in the panel: the drag keeps the mouse.
        SetCapture(Handle());
        return;
    }
    if (FToolBarState != tsDocked)
        return;
    bool allow = true;
    if (FOnCanFloat)
        FOnCanFloat(this, allow);
    if (!allow || watch.Gone())
        return;
    MakeFloating(pointer.x, pointer.y, true);
    if (watch.Gone())
        return;
    // The dock panels may have changed size.
    RefreshDockRects();
    SetCapture(Handle());
}
