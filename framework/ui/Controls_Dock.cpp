// Docking a dragged control into a dock site, or floating it in a tool window of its own.
#include "DockDrag.h"

#include "Forms.h"
#include "LifeWatch.h"

namespace {

// Floats the control with its client area's top-left at a screen point, in the window it already
// floats in or a new one.
TWinControl* FloatControlAt(TControl* control, TPoint topLeft)
{
    TLifeWatch controlWatch(control->LifeMark());
    auto* host = dynamic_cast<TCustomDockForm*>(control->Parent());
    const bool made = !host;
    if (made) {
        // The control owns its floating window: the window goes when the control does.
        host = new TCustomDockForm(control);
        host->SetCaption(control->Caption());
        host->SetClientWidth(control->Width());
        host->SetClientHeight(control->Height());
    }
    TLifeWatch hostWatch(host->LifeMark());
    // Joining the window and making it run handlers that may free either.
    const auto gone = [&] { return controlWatch.Gone() || hostWatch.Gone(); };
    control->SetParent(host);
    if (gone())
        return nullptr;
    if (control->Parent() != host) {
        // A handler put the control elsewhere: a window made for it has nothing to hold.
        if (made)
            delete host;
        return nullptr;
    }
    host->HandleNeeded();
    if (gone())
        return nullptr;
    const TPoint origin = host->ClientOrigin();
    host->SetBounds(host->Left() + topLeft.X - origin.X, host->Top() + topLeft.Y - origin.Y, host->Width(),
                    host->Height());
    host->Show();
    return gone() ? nullptr : host;
}

} // namespace

TRect ScreenBounds(const TControl* control)
{
    const TPoint topLeft = control->Parent() ? control->Parent()->ClientToScreen(Point(control->Left(), control->Top()))
                                             : Point(control->Left(), control->Top());
    return Bounds(topLeft.X, topLeft.Y, control->Width(), control->Height());
}

TWinControl* DockSiteAt(TPoint screen, TControl* control)
{
    const auto* dragged = dynamic_cast<const TWinControl*>(control);
    TLifeWatch controlWatch(control->LifeMark());
    for (TControl* c = FindDragTarget(screen, false); c; c = c->Parent()) {
        auto* site = dynamic_cast<TWinControl*>(c);
        if (!site || !site->DockSite() || !site->Enabled() || site == control ||
            (dragged && dragged->ContainsControl(site)))
            continue;
        // The site's handler may free it or the control: the search ends then.
        TLifeWatch siteWatch(site->LifeMark());
        TRect influence = ScreenBounds(site);
        bool canDock = true;
        site->GetSiteInfo(control, influence, screen, canDock);
        if (siteWatch.Gone() || controlWatch.Gone())
            return nullptr;
        if (canDock && influence.Contains(screen))
            return site;
    }
    return nullptr;
}

void TDockOutline::Show(const TRect& bounds, bool floating)
{
    if (FShown && bounds == FBounds && floating == FFloating)
        return;
    Hide();
    FBounds = bounds;
    FFloating = floating;
    Draw();
    FShown = true;
}

void TDockOutline::Hide()
{
    if (!FShown)
        return;
    Draw();
    FShown = false;
}

void TDockOutline::Draw() const
{
    const int edge = FFloating ? 3 : 1;
    const TRect& r = FBounds;
    HDC dc = GetDC(nullptr);
    PatBlt(dc, r.Left, r.Top, r.Width(), edge, DSTINVERT);
    PatBlt(dc, r.Left, r.Bottom - edge, r.Width(), edge, DSTINVERT);
    PatBlt(dc, r.Left, r.Top + edge, edge, r.Height() - 2 * edge, DSTINVERT);
    PatBlt(dc, r.Right - edge, r.Top + edge, edge, r.Height() - 2 * edge, DSTINVERT);
    ReleaseDC(nullptr, dc);
}

TWinControl* DockControlAt(TControl* control, TWinControl* site, TPoint topLeft)
{
    if (!site)
        return FloatControlAt(control, topLeft);
    TLifeWatch controlWatch(control->LifeMark()), siteWatch(site->LifeMark());
    const auto gone = [&] { return controlWatch.Gone() || siteWatch.Gone(); };
    const TPoint at = site->ScreenToClient(topLeft);
    control->SetParent(site);
    if (gone() || control->Parent() != site)
        return nullptr;
    control->SetBounds(at.X, at.Y, control->Width(), control->Height());
    return gone() ? nullptr : site;
}

bool MayLeaveDockSite(TControl* control, TWinControl* target)
{
    TWinControl* from = control->Parent();
    return !from || !from->DockSite() || from == target || from->DoUnDock(target, control);
}

bool TControl::Floating() const { return dynamic_cast<TCustomDockForm*>(FParent) != nullptr; }

void TWinControl::GetSiteInfo(TControl* client, TRect& influenceRect, TPoint mousePos, bool& canDock)
{
    FOnGetSiteInfo(this, client, influenceRect, mousePos, canDock);
}

void TWinControl::DockOver(TDragDockObject* source, int x, int y, TDragState state, bool& accept)
{
    FOnDockOver(this, source, x, y, state, accept);
}

void TWinControl::DockDrop(TDragDockObject* source, int x, int y) { FOnDockDrop(this, source, x, y); }

bool TWinControl::DoUnDock(TWinControl* newTarget, TControl* client)
{
    bool allow = true;
    FOnUnDock(this, client, newTarget, allow);
    return allow;
}
