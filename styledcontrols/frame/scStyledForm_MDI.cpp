// MDI under a styled frame: the frame's client window loses its own frame and scroll bars to the
// style (its background painted in the style, styled scroll bars over its edges that move the
// children), and the children tell their frame when they move, restore or go.
#include <algorithm>

#include "PlatformFacts.h"
#include "scStyledForm.h"

namespace {

using TD = TCustomStyleServices;

// The box where the two bars meet.
class TscMDIScrollSizeBox : public TCustomControl {
    TAVIN_CLASS(TscMDIScrollSizeBox, TCustomControl)
public:
    using TCustomControl::TCustomControl;

protected:
    void Paint() override
    {
        StyleServices(this)->DrawElement(Canvas()->Handle(), TD::GetElementDetails(tsSizeBoxRightAlign),
                                         Rect(0, 0, Width(), Height()));
    }
};

TRect WindowRectIn(HWND wnd, HWND parent)
{
    RECT r;
    GetWindowRect(wnd, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return Rect(r.left, r.top, r.right, r.bottom);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The bars.

TscMDIScrollBar::TscMDIScrollBar(TscFormStyleHook* hook, TScrollBarKind kind) : TscScrollBar(nullptr), FHook(hook)
{
    // A bar starts hidden; UpdateMDIScrollBars shows it once the children reach past the client's
    // edge.
    SetKind(kind);
    SetVisible(false);
}

void TscMDIScrollBar::WndProc(TMessage& message)
{
    TscScrollBar::WndProc(message);
    // Only the end of a scroll is passed on, after the base class has handled it, so the children
    // move once by the whole distance and not at each step of a drag.
    if ((message.Msg == CN_HSCROLL || message.Msg == CN_VSCROLL) && LOWORD(message.WParam) == SB_ENDSCROLL)
        FHook->MDIScrolled(this);
}

void TscMDIScrollBar::SetPageSize(int value)
{
    // Only the page is set, straight on the control's window, so range and position stay. A
    // negative value is raised to 0 first, since as a UINT it would become a huge page.
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_PAGE;
    info.nPage = static_cast<UINT>(std::max(0, value));
    SetScrollInfo(Handle(), SB_CTL, &info, TRUE);
}

TScrollBar* TscFormStyleHook::MDIHorzScrollBar() const { return FMDIHorzScrollBar.get(); }
TScrollBar* TscFormStyleHook::MDIVertScrollBar() const { return FMDIVertScrollBar.get(); }

// ---------------------------------------------------------------------------------------------
// The frame.

bool TscFormStyleHook::IsMDIFrame() const { return Form()->FormStyle() == fsMDIForm; }

// Can be called again at no cost: it leaves at once for a form that is no MDI frame, while there
// is no client window, when one is already attached, or when attaching fails.
void TscFormStyleHook::InitMDIFrame()
{
    HWND client = Form()->ClientHandle();
    if (!IsMDIFrame() || !client || MDIClient() || !FMDIClientLink.Attach(client))
        return;
    // With the link in place, the frame change makes the system send WM_NCCALCSIZE again.
    // MDIClientWndProc answers it with 0, and the client area grows over the window's former
    // borders.
    SetWindowPos(client, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    FMDIHorzScrollBar = std::make_unique<TscMDIScrollBar>(this, sbHorizontal);
    FMDIVertScrollBar = std::make_unique<TscMDIScrollBar>(this, sbVertical);
    FMDIScrollSizeBox = std::make_unique<TscMDIScrollSizeBox>(nullptr);
    FMDIScrollSizeBox->SetVisible(false);
    // The parent is the form, not the MDI client: the bars are siblings of the client window, and
    // their bounds are in the form's client coordinates.
    for (TWinControl* control : {static_cast<TWinControl*>(FMDIHorzScrollBar.get()),
                                 static_cast<TWinControl*>(FMDIVertScrollBar.get()), FMDIScrollSizeBox.get()})
        control->SetParent(Form());
    UpdateMDIScrollBars(true);
}

void TscFormStyleHook::ReleaseMDIClient()
{
    // The bars go first: they are the form's children, and the window may be on its way out.
    FMDIHorzScrollBar.reset();
    FMDIVertScrollBar.reset();
    FMDIScrollSizeBox.reset();
    if (const HWND client = MDIClient()) {
        // The link goes before the frame change, so that the new WM_NCCALCSIZE reaches the
        // window's own procedure and it gets its frame back. The handle is held in a local because
        // it is still needed after that.
        FMDIClientLink.Detach();
        SetWindowPos(client, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

// Cases that return keep the message from the window's own procedure; whatever breaks out of the
// switch goes on to it through CallNext. An erase does so when no style is available or the form
// leaves seClient out.
void TscFormStyleHook::MDIClientWndProc(TMessage& message)
{
    HWND client = MDIClient();
    switch (message.Msg) {
    case WM_ERASEBKGND:
        if (StyleServices()->Available() && Form()->StyleElements().Contains(seClient)) {
            RECT r;
            GetClientRect(client, &r);
            StyleServices()->DrawElement(TWMEraseBkgnd(message).DC, TD::GetElementDetails(twWindowRoot),
                                         Rect(r.left, r.top, r.right, r.bottom));
            // Nonzero says the background is done, so the system does not erase it again.
            message.Result = 1;
            return;
        }
        break;
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
        // No frame and no scroll bars of its own: the styled ones stand over its edges.
        message.Result = 0;
        return;
    case WM_NCACTIVATE:
        // The activation is handed on to the active child, whose caption then changes together
        // with the frame's. The answer of 1 below lets the change go ahead.
        if (TCustomForm* child = Form()->ActiveMDIChild(); child && child->HandleAllocated())
            SendMessageW(child->Handle(), WM_NCACTIVATE, message.WParam, message.LParam);
        message.Result = 1;
        return;
    default:
        break;
    }
    FMDIClientLink.CallNext(message);
}

// With reset, range, page and position are worked out anew from where the children lie. Without
// it, the bars are only placed and shown or hidden, and keep the position just scrolled to.
void TscFormStyleHook::UpdateMDIScrollBars(bool reset)
{
    // Between the restoring and restored messages the children's bounds are in flux, so the bars
    // hold still until the second one arrives.
    if (FChildRestoring || !FMDIHorzScrollBar || !FMDIVertScrollBar || !MDIClient())
        return;
    TscMDIScrollBar* horz = FMDIHorzScrollBar.get();
    TscMDIScrollBar* vert = FMDIVertScrollBar.get();
    TCustomForm* active = Form()->ActiveMDIChild();
    // A maximised active child leaves nothing to scroll to, whatever the other children's places
    // are.
    if (active && active->HandleAllocated() && IsZoomed(active->Handle())) {
        horz->SetVisible(false);
        vert->SetVisible(false);
        FMDIScrollSizeBox->SetVisible(false);
        return;
    }
    RECT clientRect;
    GetClientRect(MDIClient(), &clientRect);
    const int cw = clientRect.right, ch = clientRect.bottom;
    // Where the visible children lie, relative to the client.
    TRect extent = Rect(0, 0, 0, 0);
    bool any = false;
    for (int i = 0; i < Form()->MDIChildCount(); ++i) {
        HWND child = Form()->MDIChildren(i)->HandleIfAllocated();
        // A child reported as closed may still exist and be visible at this moment;
        // FChangeVisibleChildHandle keeps it out of the extent.
        if (!child || child == FChangeVisibleChildHandle || !IsWindowVisible(child))
            continue;
        const TRect r = WindowRectIn(child, MDIClient());
        // The first child replaces the zero rectangle instead of being joined with it, so the
        // client's origin does not count as a child's edge.
        extent = any ? Rect(std::min(extent.Left, r.Left), std::min(extent.Top, r.Top), std::max(extent.Right, r.Right),
                            std::max(extent.Bottom, r.Bottom))
                     : r;
        any = true;
    }
    const int barHeight = ::GetSystemMetrics(SM_CYHSCROLL), barWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    bool needHorz = any && (extent.Left < 0 || extent.Right > cw);
    bool needVert = any && (extent.Top < 0 || extent.Bottom > ch);
    // One bar takes room that may make the other necessary. With a client 400 high, a bar of 17
    // and a lowest edge at 390, no vertical bar is needed alone, but beside a horizontal one only
    // 383 remain and it is. At most one of these two tests can add a bar, so no further round is
    // needed.
    if (needHorz && !needVert)
        needVert = extent.Top < 0 || extent.Bottom > ch - barHeight;
    if (needVert && !needHorz)
        needHorz = extent.Left < 0 || extent.Right > cw - barWidth;

    const TRect area = WindowRectIn(MDIClient(), Form()->Handle());
    // A bar's range runs from the first child's edge (or the client's) to the last one's; its
    // page is what the client shows beside the other bar.
    auto resetRange = [](TscMDIScrollBar* bar, int first, int last, int page, bool& stop, int& old) {
        // Setting the values may report a scroll; while the flag is up MDIScrolled ignores it, and
        // no child is moved by a mere recalculation.
        stop = true;
        // The maximum is inclusive, hence the 1 taken off. Children from -50 to 700 in a client
        // 600 wide, with no vertical bar, give position 50, maximum 749 and page 600. The furthest
        // position is then 749 - 600 + 1 = 150, which shifts the children left by 100 and brings
        // the last edge from 700 to exactly 600.
        bar->SetParams(-first, 0, last - first - 1);
        // The system limits a page to the range, so the new range has to be in place first.
        bar->SetPageSize(page);
        // In a very small client the page can be zero or negative, so the step is kept at 1 or
        // more.
        bar->SetLargeChange(std::max(1, page));
        stop = false;
        // The next scroll is measured from here, so the position the bar really took is stored.
        old = bar->Position();
    };
    if (needHorz) {
        // When both bars show, each stops short of the corner, which is left to the size box.
        horz->SetBounds(area.Left, area.Bottom - barHeight, area.Width() - (needVert ? barWidth : 0), barHeight);
        if (reset)
            resetRange(horz, std::min(0, extent.Left), std::max(extent.Right, cw), cw - (needVert ? barWidth : 0),
                       FMDIStopHorzScrollBar, FOldHorzScrollBarPosition);
    }
    if (needVert) {
        vert->SetBounds(area.Right - barWidth, area.Top, barWidth, area.Height() - (needHorz ? barHeight : 0));
        if (reset)
            resetRange(vert, std::min(0, extent.Top), std::max(extent.Bottom, ch), ch - (needHorz ? barHeight : 0),
                       FMDIStopVertScrollBar, FOldVertScrollBarPosition);
    }
    FMDIScrollSizeBox->SetBounds(area.Right - barWidth, area.Bottom - barHeight, barWidth, barHeight);
    horz->SetVisible(needHorz);
    vert->SetVisible(needVert);
    FMDIScrollSizeBox->SetVisible(needHorz && needVert);
    // The client window is a sibling covering the same area and would otherwise hide the bars.
    for (TWinControl* control : {static_cast<TWinControl*>(horz), static_cast<TWinControl*>(vert),
                                 FMDIScrollSizeBox.get()})
        if (control->Visible())
            control->BringToFront();
}

// Children move against the bar: from position 50 to 80 the delta is 30, and a child at Left 10
// goes to -20. Any bar other than the horizontal one is taken as the vertical one.
void TscFormStyleHook::MDIScrolled(TScrollBar* bar)
{
    const bool horizontal = bar == FMDIHorzScrollBar.get();
    if ((horizontal && FMDIStopHorzScrollBar) || (!horizontal && FMDIStopVertScrollBar))
        return;
    int& old = horizontal ? FOldHorzScrollBarPosition : FOldVertScrollBarPosition;
    const int delta = bar->Position() - old;
    old = bar->Position();
    if (delta == 0)
        return;
    // Each moved child sends WM_SCMDICHILDMOVED to the frame from within its WM_MOVE. Without the
    // flag, the ranges and the old position would be reset halfway through the loop.
    FStopCheckChildMove = true;
    for (int i = 0; i < Form()->MDIChildCount(); ++i) {
        TCustomForm* child = Form()->MDIChildren(i);
        HWND wnd = child->HandleIfAllocated();
        if (!wnd || !IsWindowVisible(wnd))
            continue;
        // A minimised child is moved by its window's present place, measured in the client, and
        // not through the form's Left and Top.
        if (IsIconic(wnd)) {
            const TRect r = WindowRectIn(wnd, MDIClient());
            SetWindowPos(wnd, nullptr, r.Left - (horizontal ? delta : 0), r.Top - (horizontal ? 0 : delta), 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else if (horizontal) {
            child->SetLeft(child->Left() - delta);
        } else {
            child->SetTop(child->Top() - delta);
        }
    }
    FStopCheckChildMove = false;
    UpdateMDIScrollBars(false);
}

// The buttons show while some visible child is maximised. The child passed as going is not
// counted, even if its window is still there; null leaves none out.
void TscFormStyleHook::UpdateMenuBarMDIButtons(HWND going)
{
    if (!FMainMenuBarHook)
        return;
    bool maximised = false;
    for (int i = 0; i < Form()->MDIChildCount(); ++i) {
        HWND child = Form()->MDIChildren(i)->HandleIfAllocated();
        if (child && child != going && IsWindowVisible(child) && IsZoomed(child))
            maximised = true;
    }
    FMainMenuBarHook->SetShowMDIButtons(maximised);
}

// ---------------------------------------------------------------------------------------------
// The children.

HWND TscFormStyleHook::MDIFrameHandle() const
{
    // A child's parent is the MDI client and that window's parent is the frame, hence two steps
    // up. Null comes back if either is absent.
    HWND client = Handle() ? GetParent(Handle()) : nullptr;
    return client ? GetParent(client) : nullptr;
}

bool TscFormStyleHook::IsCaptionActive() const
{
    if (!IsMDIChild())
        return Form()->Active();
    // A child is never the active form itself: its caption is active while it is the active
    // child of a frame that is.
    const HWND wnd = Handle();
    const HWND client = wnd ? GetParent(wnd) : nullptr;
    auto* frame = dynamic_cast<TCustomForm*>(TWinControl::FindControl(MDIFrameHandle()));
    return client && frame && frame->Active() &&
           reinterpret_cast<HWND>(SendMessageW(client, WM_MDIGETACTIVE, 0, 0)) == wnd;
}

void TscFormStyleHook::MDIChildGoing()
{
    // A child window going for good (not made anew) leaves its frame's calculations; the hook
    // goes before the window, and a form being freed passes no messages to its hook.
    const TControlState state = Form()->ControlState();
    const bool going = Form()->ComponentState().Contains(csDestroying) ||
                       (state.Contains(csDestroyingHandle) && !state.Contains(csRecreating));
    // Posted, so the frame deals with it after the current teardown step. By then the window may
    // be gone, and the frame uses the handle only for comparison.
    if (IsMDIChild() && Handle() && going)
        SendToMDIFrame(WM_SCMDICHILDCLOSED, WParamOf(Handle()), true);
}

void TscFormStyleHook::MDIChildNCActivate(TMessage& message)
{
    // The system's own caption would flash through while it is activated: drawing waits, then
    // the child and its controls are drawn once.
    HWND wnd = Handle();
    const bool quiet = PlatformWindowsVersion().Major >= 6;
    if (quiet)
        SendMessageW(wnd, WM_SETREDRAW, FALSE, 0);
    bool stayed = false;
    try {
        stayed = CallDefaultProc(message);
    } catch (...) {
        // The child's own processing raised: drawing comes back all the same.
        if (quiet && Handle())
            SendMessageW(wnd, WM_SETREDRAW, TRUE, 0);
        throw;
    }
    // After a false result the window is not touched again.
    if (!stayed || !quiet)
        return;
    // Drawing must be back on before the redraw, or the request would have no effect.
    SendMessageW(wnd, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void TscFormStyleHook::SendToMDIFrame(UINT message, WPARAM wParam, bool post)
{
    if (HWND frame = MDIFrameHandle()) {
        if (post)
            PostMessageW(frame, message, wParam, 0);
        else
            SendMessageW(frame, message, wParam, 0);
    }
}

// True means the message is finished with, including any default processing, which the cases run
// themselves through CallDefaultProc. When that returns false they leave at once and do nothing
// more with the hook or its window.
bool TscFormStyleHook::MDIMessage(TMessage& message)
{
    if (IsMDIFrame()) {
        switch (message.Msg) {
        case WM_SCMDICHILDMOVED:
            // Children moved by MDIScrolled itself are ignored here; it updates the bars once at
            // the end.
            if (!FStopCheckChildMove) {
                UpdateMDIScrollBars(true);
                UpdateMenuBarMDIButtons(nullptr);
            }
            return true;
        case WM_SCMDICHILDCLOSED: {
            const HWND child = TWMWindowParam(message).Wnd;
            UpdateMenuBarMDIButtons(child);
            RepaintNC();
            // The handle is set for this one calculation only. A child that was merely hidden also
            // comes this way and must count again when it is shown.
            FChangeVisibleChildHandle = child;
            UpdateMDIScrollBars(true);
            FChangeVisibleChildHandle = nullptr;
            return true;
        }
        case WM_SCMDICHILDRESTORING:
            FChildRestoring = true;
            return true;
        case WM_SCMDICHILDRESTORED:
            // The flag is cleared first, since the update that the next message triggers returns
            // early while it is set.
            FChildRestoring = false;
            SendMessageW(Handle(), WM_SCMDICHILDMOVED, 0, 0);
            return true;
        case WM_SIZE:
            // The default processing comes first, so the client window is measured after the form
            // has dealt with its new size.
            if (!CallDefaultProc(message))
                return true;
            UpdateMDIScrollBars(true);
            return true;
        default:
            return false;
        }
    }
    if (!IsMDIChild())
        return false;
    switch (message.Msg) {
    case WM_MOVE:
        if (!CallDefaultProc(message))
            return true;
        // Sent, not posted: during a scroll the frame must receive it while FStopCheckChildMove is
        // still set.
        SendToMDIFrame(WM_SCMDICHILDMOVED, 0, false);
        return true;
    case WM_SIZE:
        if (!CallDefaultProc(message))
            return true;
        SendToMDIFrame(WM_SCMDICHILDMOVED, 0, false);
        if (IsMinimized())
            RepaintNC();
        return true;
    case WM_WINDOWPOSCHANGED: {
        const UINT flags = TWMWindowPosMsg(message).WindowPos->flags;
        if (FSelfRestoring) {
            // The flag serves a single position change and is cleared before the default
            // processing, which can bring further messages. The WM_MOVE and WM_SIZE raised there
            // leave the bars alone while the frame has FChildRestoring set; the posted message
            // below releases them afterwards.
            FSelfRestoring = false;
            if (!CallDefaultProc(message))
                return true;
            SendToMDIFrame(WM_SCMDICHILDRESTORED, 0, true);
            return true;
        }
        // A window on its way out tells its frame by itself (MDIChildGoing).
        if (!(flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) || Form()->ComponentState().Contains(csDestroying) ||
            Form()->ControlState().Contains(csDestroyingHandle))
            return false;
        // Shown or hidden: the frame's bars and the bar's MDI buttons follow the visible children.
        if (!CallDefaultProc(message))
            return true;
        // A hidden child is reported as closed, with its handle, so that the frame leaves it out;
        // a shown one only calls for a new calculation.
        if (flags & SWP_SHOWWINDOW)
            SendToMDIFrame(WM_SCMDICHILDMOVED, 0, false);
        else
            SendToMDIFrame(WM_SCMDICHILDCLOSED, WParamOf(Handle()), false);
        return true;
    }
    case CM_DIALOGCHAR:
        // Alt and an accelerator no control of the child took: the frame's menu bar runs it.
        if (!CallDefaultProc(message))
            return true;
        // The key goes to the frame only if the child left the result at 0, Alt was down and a
        // menu has a matching item, so other characters stay with the child.
        if (HWND frame = MDIFrameHandle(); frame && message.Result == 0 && AltWasDown(message) &&
                                           FrameMenuHasAccelerator(static_cast<Char>(message.WParam)))
            message.Result = SendMessageW(frame, CM_DIALOGCHAR, message.WParam, message.LParam);
        return true;
    default:
        return false;
    }
}

// Both the frame's menu and this child's own are searched, top-level items only, and hidden items
// do not count. A missing frame or menu is passed over.
bool TscFormStyleHook::FrameMenuHasAccelerator(Char key) const
{
    const auto* frame = dynamic_cast<const TCustomForm*>(TWinControl::FindControl(MDIFrameHandle()));
    for (const TCustomForm* form : {frame, static_cast<const TCustomForm*>(Form())}) {
        const TMainMenu* menu = form ? form->Menu() : nullptr;
        if (!menu)
            continue;
        for (int i = 0; i < menu->Items()->Count(); ++i)
            if (const TMenuItem* item = menu->Items()->Items(i); item->Visible() && IsAccel(key, item->Caption()))
                return true;
    }
    return false;
}
