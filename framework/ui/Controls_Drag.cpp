// Dragging one control onto another, or docking it: the drag of at most one control at a time,
// its target under the pointer, and how it ends.
#include "Controls.h"

#include <cstdlib>
#include <memory>
#include <utility>

#include "ComponentLink.h"
#include "DockDrag.h"
#include "Forms.h"

namespace {

struct TDragSession {
    TControl* Source = nullptr;
    // What the targets get as the drag's source: the OnStartDrag handler's object, else the control.
    TObject* Dragged = nullptr;
    TDragKind Kind = dkDrag;
    // Tells this drag from one a handler of it ended it for and began.
    unsigned Serial = 0;
    // The window holding the mouse capture for the source (its own, or its parent's).
    TWinControl* Holder = nullptr;
    TPoint Start{};
    int Threshold = 0;
    bool Started = false;
    // The pointer on the screen when the drag last moved.
    TPoint Last{};
    // A drag: the control under the pointer and whether it takes the drop.
    TControl* Target = nullptr;
    bool Accepted = false;
    // A dock: what it carries (the OnStartDock handler's object, else one made for the drag), the
    // site under the pointer and whether it takes the control (the control floats otherwise), the
    // pointer's place on the control, and the outline of where it goes.
    TDragDockObject* DockObject = nullptr;
    std::unique_ptr<TDragDockObject> MadeDockObject;
    TWinControl* DockSite = nullptr;
    bool DockAccepted = false;
    TPoint Grab{};
    TDockOutline Outline;
};

TDragSession GDrag;
unsigned GDragSerial = 0;

TPoint MessagePoint(const TMessage& message)
{
    return Point(static_cast<short>(LOWORD(message.LParam)), static_cast<short>(HIWORD(message.LParam)));
}

TWinControl* CaptureHolder(TControl* control)
{
    auto* win = dynamic_cast<TWinControl*>(control);
    return win ? win : control->Parent();
}

bool PastThreshold(TPoint screen)
{
    return std::abs(screen.X - GDrag.Start.X) >= GDrag.Threshold || std::abs(screen.Y - GDrag.Start.Y) >= GDrag.Threshold;
}

// Asks the control whether it takes the drop at a screen point; its handler may free it, the
// source, or end the drag.
bool AskTarget(TControl* target, TPoint screen, TDragState state)
{
    const TPoint p = target->ScreenToClient(screen);
    bool accept = false;
    target->DragOver(GDrag.Dragged, p.X, p.Y, state, accept);
    return accept;
}

// Asks the control under the pointer whether it takes the drop, telling the one left behind.
void DragTo(TPoint screen)
{
    const unsigned serial = GDrag.Serial;
    TControl* target = FindDragTarget(screen, false);
    if (target != GDrag.Target && GDrag.Target) {
        AskTarget(std::exchange(GDrag.Target, nullptr), screen, dsDragLeave);
        if (GDrag.Serial != serial)
            return;
        target = FindDragTarget(screen, false); // the one left may have freed it
    }
    const TDragState state = target == GDrag.Target ? dsDragMove : dsDragEnter;
    GDrag.Target = target;
    GDrag.Accepted = false;
    const bool accepted = target && AskTarget(target, screen, state);
    if (GDrag.Serial != serial)
        return;
    GDrag.Accepted = accepted && GDrag.Target == target;
    ::SetCursor(Screen->Cursors(GDrag.Accepted ? GDrag.Source->DragCursor() : crNoDrop));
}

// Asks the dock site whether it takes what the drag carries at a screen point; its handler may
// free it, the source, or end the drag.
bool AskSite(TWinControl* site, TDragDockObject* object, TPoint screen, TDragState state)
{
    const TPoint p = site->ScreenToClient(screen);
    bool accept = true;
    site->DockOver(object, p.X, p.Y, state, accept);
    return accept;
}

// Finds the dock site under the pointer and asks it, telling the one left behind, then shows where
// the control would dock or float.
void DockTo(TPoint screen)
{
    const unsigned serial = GDrag.Serial;
    TComponentLink<TWinControl> site(DockSiteAt(screen, GDrag.Source));
    if (GDrag.Serial != serial)
        return;
    if (site.Get() != GDrag.DockSite && GDrag.DockSite) {
        AskSite(std::exchange(GDrag.DockSite, nullptr), GDrag.DockObject, screen, dsDragLeave);
        if (GDrag.Serial != serial)
            return;
    }
    const TDragState state = site.Get() == GDrag.DockSite ? dsDragMove : dsDragEnter;
    GDrag.DockSite = site.Get();
    GDrag.DockAccepted = false;
    const bool accepted = site && AskSite(site.Get(), GDrag.DockObject, screen, state);
    if (GDrag.Serial != serial)
        return;
    GDrag.DockAccepted = accepted && site && GDrag.DockSite == site.Get();
    const TRect bounds = ScreenBounds(GDrag.Source);
    GDrag.Outline.Show(Bounds(screen.X - GDrag.Grab.X, screen.Y - GDrag.Grab.Y, bounds.Width(), bounds.Height()),
                       !GDrag.DockAccepted);
}

void MoveTo(TPoint screen)
{
    GDrag.Started = true;
    GDrag.Last = screen;
    if (GDrag.Kind == dkDock)
        DockTo(screen);
    else
        DragTo(screen);
}

// Gives back what the drag took: the outline, the capture and the cursor. Losing the capture may
// run the holder's handlers.
void Restore(TDragSession& ended)
{
    ended.Outline.Hide();
    if (ended.Holder && ended.Holder->HandleAllocated() && GetCapture() == ended.Holder->HandleIfAllocated())
        ReleaseCapture();
    if (ended.Started)
        ::SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

// The drop (or the target told the drag left), then the source's OnEndDrag.
void EndDragging(const TDragSession& ended, TComponentLink<TControl>& source, TComponentLink<TControl>& target, bool drop)
{
    TControl* dropTarget = nullptr;
    TPoint at{};
    if (TControl* over = target.Get()) {
        at = over->ScreenToClient(ended.Last);
        if (drop && ended.Accepted) {
            over->DragDrop(ended.Dragged, at.X, at.Y);
            dropTarget = target.Get();
        } else {
            bool ignored = false;
            over->DragOver(ended.Dragged, at.X, at.Y, dsDragLeave, ignored);
        }
    }
    if (!source)
        return;
    if (!dropTarget)
        at = {};
    source->OnEndDrag()(source.Get(), dropTarget, at.X, at.Y);
}

// The dock or float a drop makes, when the site the control leaves lets it go (and the site it
// was dropped on is still there). Answers the window the control lies in now; null when it stayed
// or went.
TWinControl* DockDropped(const TDragSession& ended, TComponentLink<TControl>& source, TComponentLink<TWinControl>& target)
{
    if (!MayLeaveDockSite(source.Get(), target.Get()) || !source || (ended.DockAccepted && !target))
        return nullptr;
    const TPoint topLeft = Point(ended.Last.X - ended.Grab.X, ended.Last.Y - ended.Grab.Y);
    return DockControlAt(source.Get(), target.Get(), topLeft);
}

// The dock or float a drop makes and the site under the pointer told of it (the drop when it took
// the control, else that the drag left it), then the source's OnEndDock.
void EndDocking(const TDragSession& ended, TComponentLink<TControl>& source, TComponentLink<TWinControl>& site, bool drop)
{
    TComponentLink<TWinControl> target(ended.DockAccepted ? site.Get() : nullptr), host;
    if (drop && ended.Started)
        host.Set(DockDropped(ended, source, target));
    if (host && host.Get() == target.Get()) {
        const TPoint at = target->ScreenToClient(ended.Last);
        target->DockDrop(ended.DockObject, at.X, at.Y);
    } else if (site) {
        AskSite(site.Get(), ended.DockObject, ended.Last, dsDragLeave);
    }
    if (!source)
        return;
    TPoint at{};
    if (host)
        at = host->ScreenToClient(ended.Last);
    source->OnEndDock()(source.Get(), host.Get(), at.X, at.Y);
}

// Ends the drag; the drop, when there is one, comes after the drag is over. Any handler on the way
// may free the source or the target.
void FinishDrag(bool drop)
{
    TDragSession ended = std::exchange(GDrag, {});
    TComponentLink<TControl> source(ended.Source), target(ended.Started ? ended.Target : nullptr);
    TComponentLink<TWinControl> site(ended.DockSite);
    Restore(ended);
    if (!source)
        return;
    if (ended.Kind == dkDock)
        EndDocking(ended, source, site, drop);
    else
        EndDragging(ended, source, target, drop);
}

// Ends the drag without a drop for a message of control; answers whether control went meanwhile.
bool CancelFor(TControl* control)
{
    TLifeWatch watch(control->LifeMark());
    FinishDrag(false);
    return watch.Gone();
}

// The OnStartDrag or OnStartDock handler: answers what the targets get as the drag's source; for
// a dock drag the handler's object, else one made for the drag.
TObject* StartHandler(TControl* control, TDragKind kind, std::unique_ptr<TDragDockObject>& made)
{
    if (kind == dkDock) {
        made = std::make_unique<TDragDockObject>(control);
        TDragDockObject* given = nullptr;
        control->OnStartDock()(control, given);
        return given ? given : made.get();
    }
    TDragObject* given = nullptr;
    control->OnStartDrag()(control, given);
    return given ? static_cast<TObject*>(given) : control;
}

} // namespace

void TControl::BeginDrag(bool immediate, int threshold)
{
    TLifeWatch watch(FLifeMark);
    if (GDrag.Source)
        FinishDrag(false);
    if (watch.Gone())
        return;
    const TDragKind kind = FDragKind;
    std::unique_ptr<TDragDockObject> madeDockObject;
    TObject* dragged = StartHandler(this, kind, madeDockObject);
    // The handler may have freed the control, or begun another drag, which this one replaces.
    if (!watch.Gone() && GDrag.Source)
        FinishDrag(false);
    if (watch.Gone())
        return;
    POINT cursor;
    GetCursorPos(&cursor);
    GDrag.Source = this;
    GDrag.Dragged = dragged;
    GDrag.Kind = kind;
    if (kind == dkDock) {
        GDrag.DockObject = static_cast<TDragDockObject*>(dragged);
        GDrag.MadeDockObject = std::move(madeDockObject);
    }
    GDrag.Serial = ++GDragSerial;
    GDrag.Holder = CaptureHolder(this);
    GDrag.Start = GDrag.Last = Point(cursor.x, cursor.y);
    GDrag.Threshold = threshold >= 0 ? threshold : GetSystemMetrics(SM_CXDRAG);
    const TRect bounds = ScreenBounds(this);
    GDrag.Grab = Point(GDrag.Start.X - bounds.Left, GDrag.Start.Y - bounds.Top);
    const unsigned serial = GDrag.Serial;
    if (GDrag.Holder && GDrag.Holder->HandleAllocated() && GetCapture() != GDrag.Holder->HandleIfAllocated())
        SetCapture(GDrag.Holder->HandleIfAllocated());
    if (immediate && GDrag.Serial == serial)
        MoveTo(GDrag.Start);
}

void TControl::EndDrag(bool drop)
{
    if (GDrag.Source == this)
        FinishDrag(drop);
}

bool TControl::Dragging() const { return GDrag.Source == this && GDrag.Started; }

void TControl::DragOver(TObject* source, int x, int y, TDragState state, bool& accept)
{
    accept = static_cast<bool>(FOnDragOver);
    if (accept)
        FOnDragOver(this, source, x, y, state, accept);
}

void TControl::DragDrop(TObject* source, int x, int y) { FOnDragDrop(this, source, x, y); }

bool HandleDragMessage(TControl* control, TMessage& message)
{
    if (!GDrag.Source)
        return false;
    switch (message.Msg) {
    case WM_MOUSEMOVE:
        if (control != GDrag.Source)
            return false;
        {
            const TPoint screen = control->ClientToScreen(MessagePoint(message));
            if (!GDrag.Started && !PastThreshold(screen))
                return false; // not a drag yet: the control tracks the pointer as usual
            MoveTo(screen);
        }
        return true;
    case WM_LBUTTONUP:
        if (control != GDrag.Source)
            return false;
        {
            TLifeWatch watch(control->LifeMark());
            const bool started = GDrag.Started;
            const unsigned serial = GDrag.Serial;
            if (started)
                MoveTo(control->ClientToScreen(MessagePoint(message)));
            else if (CaptureControl() == control)
                SetCaptureControl(nullptr); // the press ends in its click, not in a capture taken away
            if (GDrag.Serial == serial)
                FinishDrag(true);
            // Released before the drag began: an ordinary click, unless a handler freed the control.
            return started || watch.Gone();
        }
    case WM_CAPTURECHANGED:
        // The capture went to another window (the source's own taking it again is no loss).
        if (control == GDrag.Holder && GDrag.Holder->HandleIfAllocated() != TWMCaptureChanged(message).Wnd)
            return CancelFor(control);
        return false;
    case WM_CANCELMODE:
        return control == GDrag.Holder && CancelFor(control);
    default:
        return false;
    }
}

bool CancelDragByKey(const MSG& msg)
{
    if (!GDrag.Source || msg.message != WM_KEYDOWN || msg.wParam != VK_ESCAPE)
        return false;
    FinishDrag(false);
    return true;
}

void ForgetDragControl(TControl* control)
{
    if (GDrag.Source == control) {
        // The source is on its way out: its drag ends without its handlers.
        TDragSession ended = std::exchange(GDrag, {});
        Restore(ended);
        return;
    }
    if (GDrag.Target == control)
        GDrag.Target = nullptr;
    if (GDrag.DockSite == control)
        GDrag.DockSite = nullptr;
    if (GDrag.Holder == control)
        GDrag.Holder = nullptr;
}
