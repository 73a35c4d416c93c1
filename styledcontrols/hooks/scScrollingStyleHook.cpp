/*
 * Draws the scroll bars of a control in the look of the active style. Two sibling windows are laid
 * over the control's own bars; they paint through callbacks into the hook and let the mouse
 * through to the control. The hook's WndProc turns the control's messages into part looks, thumb
 * drags and scroll messages, then repaints both windows. Geometry is asked of the system each time
 * and kept in the control's window coordinates, while the looks and the drag position are shared
 * state. The windows are made on the first frame paint, and must be detached before the hook lets
 * them go.
 */
#include "scScrollingStyleHook.h"

#include "Math.h"
#include "SystemFunction.h"

namespace {

// The frame-changed update that makes a control paint its frame anew: no move, size, z-order or
// activation.
constexpr UINT FrameChangedFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;

// Makes a part of the bar hot when the point is on it and normal when it has left it; true when
// the look changed.
bool TrackHover(TThemedScrollBar& look, TThemedScrollBar normal, const TRect& part, TPoint p)
{
    const bool over = !part.IsEmpty() && part.Contains(p);
    // A pressed look matches neither this test nor the next, so hovering can't end a press; only
    // the button and capture handlers do that.
    if (over && look == normal) {
        look = ScrollLook(normal, 1);
        return true;
    }
    if (!over && look == ScrollLook(normal, 1)) {
        look = normal;
        return true;
    }
    return false;
}

} // namespace

// Relies on the looks of a part following one another in the enumeration: step 0 is normal, 1 hot,
// 2 pressed. The drag code compares the thumb with tsThumbBtnVertPressed directly, while the
// arrows are tested by step 2, so both ways of naming a look have to agree.
TThemedScrollBar ScrollLook(TThemedScrollBar normal, int step) { return static_cast<TThemedScrollBar>(normal + step); }

bool IsScrollLook(TThemedScrollBar look, TThemedScrollBar normal, int step) { return look == ScrollLook(normal, step); }

// ---------------------------------------------------------------------------------------------

TscScrollWindow::TscScrollWindow(TComponent* owner) : TWinControl(owner)
{
    SetControlStyle(TControlStyle(ControlStyle()).Include(csOverrideStylePaint));
}

void TscScrollWindow::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.Style |= WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    params.ExStyle |= WS_EX_NOPARENTNOTIFY;
    // Read while the window handle is being created, so the flag has to be set before
    // HandleNeeded; changing it later has no effect on an existing window.
    if (TopmostToolWindow)
        params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
}

// Both callbacks capture the hook. Clearing them first means that messages arriving while the
// window is destroyed, or after the hook has gone, find nothing to call.
void TscScrollWindow::Detach()
{
    OnPaintBar = nullptr;
    OnMouseOver = nullptr;
}

// Passes false to say that the DC belongs to someone else, with the control's corner as its
// origin, so the painter leaves the origin alone.
void TscScrollWindow::PaintToDC(HDC dc)
{
    if (OnPaintBar)
        OnPaintBar(dc, false);
}

void TscScrollWindow::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_NCHITTEST:
        // Every mouse message goes to the scroll bar underneath.
        message.Result = HTTRANSPARENT;
        // Since the window is transparent to the mouse, it gets no mouse moves of its own; the hit
        // test is the one moment it learns that the pointer is over it.
        if (OnMouseOver)
            OnMouseOver();
        return;
    case WM_ERASEBKGND:
        // Claims the background as erased. The bar is copied over the whole window in one go, so
        // erasing first would only flicker.
        message.Result = 1;
        return;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint is needed even when there is no painter: it validates the update region,
        // without which the system would go on sending WM_PAINT.
        BeginPaint(FHandle, &ps);
        if (OnPaintBar) {
            // The window's own DC is not clipped to the update region as the one from BeginPaint
            // is, so the whole bar is redrawn each time.
            const HDC dc = GetWindowDC(FHandle);
            OnPaintBar(dc, true);
            ReleaseDC(FHandle, dc);
        }
        EndPaint(FHandle, &ps);
        message.Result = 0;
        return;
    }
    default:
        break;
    }
    TWinControl::WndProc(message);
}

// ---------------------------------------------------------------------------------------------

TscScrollingStyleHook::TscScrollingStyleHook(TWinControl* control) : TMouseTrackControlStyleHook(control)
{
    FOverridePaintNC = true;
    // The memo's background, which the margin of the control's own frame continues; the other
    // hooks set their control's.
    FBrush->SetColor(control->StyleElements().Contains(seClient) ? StyleServices()->GetSystemColor(clWindow)
                                                                  : control->Color());
}

TscScrollingStyleHook::~TscScrollingStyleHook()
{
    // The flag makes RepaintScrollWindows, PaintNC and CreateScrollWindows return at once, so
    // messages set off by destroying the windows can't paint them or make new ones halfway
    // through.
    FInitingScrollBars = true;
    for (auto* window : {&FVertScrollWnd, &FHorzScrollWnd})
        if (*window) {
            (*window)->Detach();
            window->reset();
        }
    FInitingScrollBars = false;
}

// True for a tool window as well as for a real popup. Such a control gets topmost scroll windows
// placed in screen coordinates.
bool TscScrollingStyleHook::CheckPopupWindow() const
{
    const HWND wnd = Handle();
    return wnd && ((GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) || (GetWindowLongW(wnd, GWL_STYLE) & WS_POPUP));
}

bool TscScrollingStyleHook::HasClientEdge() const
{
    const HWND wnd = Handle();
    return wnd && (GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
}

int TscScrollingStyleHook::BorderOffset() const { return HasBorder() ? (HasClientEdge() ? 2 : 1) : 0; }

void TscScrollingStyleHook::ResetScrollStates()
{
    FVertSliderState = tsThumbBtnVertNormal;
    FVertUpState = tsArrowBtnUpNormal;
    FVertDownState = tsArrowBtnDownNormal;
    FHorzSliderState = tsThumbBtnHorzNormal;
    FHorzUpState = tsArrowBtnLeftNormal;
    FHorzDownState = tsArrowBtnRightNormal;
}

// Gives the offset that turns client coordinates into window coordinates. With the window's left
// edge at screen x 100 and its client area starting at 102, the result has X = 2, and client x 198
// becomes window x 200.
TPoint TscScrollingStyleHook::ClientCorner() const
{
    // Whatever lies between the window's edge and its client area counts: the border, the frame
    // the control keeps of its own (a bevel, a margin), and right to left the vertical bar.
    const HWND wnd = Handle();
    if (!wnd)
        return Point(0, 0);
    RECT window;
    GetWindowRect(wnd, &window);
    POINT origin{0, 0};
    ClientToScreen(wnd, &origin);
    return Point(origin.x - window.left, origin.y - window.top);
}

TPoint TscScrollingStyleHook::CursorInClient() const
{
    POINT p{0, 0};
    GetCursorPos(&p);
    ScreenToClient(Handle(), &p);
    const TPoint corner = ClientCorner();
    const int b = BorderOffset();
    return Point(p.x + corner.X - b, p.y + corner.Y - b);
}

// ---------------------------------------------------------------------------------------------
// Geometry.

TRect TscScrollingStyleHook::ScrollRect(LONG object) const
{
    const HWND wnd = Handle();
    SCROLLBARINFO info{};
    info.cbSize = sizeof(info);
    if (!wnd || !GetScrollBarInfo(wnd, object, &info) || (info.rgstate[0] & STATE_SYSTEM_INVISIBLE))
        return TRect();
    POINT corner{info.rcScrollBar.left, info.rcScrollBar.top};
    ScreenToClient(wnd, &corner);
    const TPoint c = ClientCorner();
    TRect r = Bounds(corner.x + c.X, corner.y + c.Y, info.rcScrollBar.right - info.rcScrollBar.left,
                     info.rcScrollBar.bottom - info.rcScrollBar.top);
    // The thickness comes from the styled metric and not from the system's rectangle, as the
    // system may draw its bar at another size. Left or top stays where the system put it.
    if (object == OBJID_VSCROLL)
        r.Right = r.Left + BarMetric(SM_CXVSCROLL);
    else
        r.Bottom = r.Top + BarMetric(SM_CYHSCROLL);
    return r;
}

TRect TscScrollingStyleHook::VertScrollRect() const { return ScrollRect(OBJID_VSCROLL); }

TRect TscScrollingStyleHook::HorzScrollRect() const { return ScrollRect(OBJID_HSCROLL); }

TRect TscScrollingStyleHook::VertUpRect() const
{
    TRect r = VertScrollRect();
    if (r.Height() <= 0)
        return TRect();
    // Half the bar is the limit, so the two arrows never overlap. With a metric of 17, a bar 100
    // high gets arrows of 17, while one only 20 high gets two arrows of 10.
    r.Bottom = r.Top + std::min(BarMetric(SM_CYVSCROLL), r.Height() / 2);
    return r;
}

TRect TscScrollingStyleHook::VertDownRect() const
{
    TRect r = VertScrollRect();
    if (r.Height() <= 0)
        return TRect();
    r.Top = r.Bottom - std::min(BarMetric(SM_CYVSCROLL), r.Height() / 2);
    return r;
}

TRect TscScrollingStyleHook::HorzUpRect() const
{
    TRect r = HorzScrollRect();
    if (r.Width() <= 0)
        return TRect();
    r.Right = r.Left + std::min(BarMetric(SM_CXHSCROLL), r.Width() / 2);
    return r;
}

TRect TscScrollingStyleHook::HorzDownRect() const
{
    TRect r = HorzScrollRect();
    if (r.Width() <= 0)
        return TRect();
    r.Left = r.Right - std::min(BarMetric(SM_CXHSCROLL), r.Width() / 2);
    return r;
}

TRect TscScrollingStyleHook::VertTrackRect() const
{
    TRect r = VertScrollRect();
    if (r.Width() <= 0)
        return TRect();
    // Takes the full arrow length off both ends, without the halving the arrow rectangles use. In
    // a bar 20 high with a metric of 17, the top passes the bottom, which is why NCButtonDown asks
    // for a height above zero before it starts a drag.
    r.Top += BarMetric(SM_CYVSCROLL);
    r.Bottom -= BarMetric(SM_CYVSCROLL);
    return r;
}

TRect TscScrollingStyleHook::HorzTrackRect() const
{
    TRect r = HorzScrollRect();
    if (r.Height() <= 0)
        return TRect();
    r.Left += BarMetric(SM_CXHSCROLL);
    r.Right -= BarMetric(SM_CXHSCROLL);
    return r;
}

// Returns the thumb in window coordinates. Empty means a bar that is hidden, disabled or can't be
// queried; PaintScrollBar then shows disabled arrows and the mouse code ignores the bar's parts.
// When the system's bar is as thick as the styled one its thumb is used as it is, otherwise it is
// scaled below.
TRect TscScrollingStyleHook::SliderRect(bool vertical) const
{
    const HWND wnd = Handle();
    SCROLLBARINFO info{};
    info.cbSize = sizeof(info);
    if (!wnd || !GetScrollBarInfo(wnd, vertical ? OBJID_VSCROLL : OBJID_HSCROLL, &info) ||
        (info.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE)))
        return TRect();
    POINT corner{info.rcScrollBar.left, info.rcScrollBar.top};
    ScreenToClient(wnd, &corner);
    // The system's thumb, moved from client into window coordinates.
    const TPoint c = ClientCorner();
    TRect r;
    if (vertical)
        r = TRect(corner.x + c.X, info.xyThumbTop + c.Y, corner.x + BarMetric(SM_CXHSCROLL) + c.X, info.xyThumbBottom + c.Y);
    else
        r = TRect(info.xyThumbTop + c.X, corner.y + c.Y, info.xyThumbBottom + c.X, corner.y + BarMetric(SM_CYVSCROLL) + c.Y);
    // The thickness of the system's bar. Further down it also stands for the length of one system
    // arrow, as the scaling has no other measure of it.
    const int w = vertical ? info.rcScrollBar.right - info.rcScrollBar.left : info.rcScrollBar.bottom - info.rcScrollBar.top;
    if (BarMetric(vertical ? SM_CXHSCROLL : SM_CYVSCROLL) == w)
        return r;
    // The system draws its bar at another size: its thumb is mapped onto the styled track.
    const SCROLLINFO scroll = ReadScrollInfo(wnd, vertical ? SB_VERT : SB_HORZ);
    // The shortest thumb allowed on the styled track, half the bar metric, so that a very long
    // range still leaves something to grab.
    const int m = BarMetric(vertical ? SM_CXHSCROLL : SM_CYVSCROLL) / 2;
    const TRect t = vertical ? VertTrackRect() : HorzTrackRect();
    const TRect s = vertical ? VertScrollRect() : HorzScrollRect();
    const auto start = [vertical](const TRect& x) { return vertical ? x.Top : x.Left; };
    const auto length = [vertical](const TRect& x) { return vertical ? x.Height() : x.Width(); };
    const auto place = [&](int from, int size) {
        if (vertical) {
            r.Top = from;
            r.Bottom = from + size;
        } else {
            r.Left = from;
            r.Right = from + size;
        }
    };
    // How far the thumb has moved along the system's track: its distance from the bar's start,
    // less one system arrow.
    const float o = static_cast<float>(start(r) - start(s) - w);
    if (scroll.nPage != 0) {
        // The system's track without its two arrows. Take a bar 200 long, system thickness 10 and
        // styled metric 20: h is 180 and the styled track 160. A thumb of 45 at offset 90 becomes
        // 45 * 160 / 180 = 40 long and sits 80 into the track.
        const float h = static_cast<float>(length(s) - 2 * w);
        if (h <= 0)
            return r;
        const int l = static_cast<int>(length(r) * (length(t) / h));
        if (l >= m) {
            place(start(t) + static_cast<int>(length(t) * (o / h)), l);
        } else {
            // The scaled thumb was too short and is drawn at the minimum, so its travel is scaled
            // instead of its offset. In the same bar a thumb of 9 would shrink to 8 and is drawn
            // 10 long; at its last offset, 171 of 171, it lands at 160 - 10 = 150 and ends exactly
            // at the track's end.
            const float room = h - length(r);
            if (room <= 0)
                return r;
            place(start(t) + static_cast<int>((length(t) - m) * (o / room)), m);
        }
    } else {
        // Without a page size the system's thumb is taken to be as long as the bar is thick, so
        // two arrows and one thumb come off the length: 200 - 30 = 170 pixels of travel, mapped
        // onto the styled track less the minimum thumb.
        const float h = static_cast<float>(length(s) - 3 * w);
        if (h <= 0)
            return r;
        place(start(t) + static_cast<int>((length(t) - m) * (o / h)), m);
    }
    return r;
}

TRect TscScrollingStyleHook::VertSliderRect() const { return SliderRect(true); }

TRect TscScrollingStyleHook::HorzSliderRect() const { return SliderRect(false); }

// ---------------------------------------------------------------------------------------------
// The scroll windows.

std::unique_ptr<TscScrollWindow> TscScrollingStyleHook::MakeScrollWindow(bool vertical)
{
    std::unique_ptr<TscScrollWindow> window(TWinControl::CreateParented<TscScrollWindow>(GetParent(Handle())));
    window->Vertical = vertical;
    window->TopmostToolWindow = FIsPopupWindow;
    window->OnPaintBar = [this, vertical](HDC dc, bool ownWindow) {
        if (FControl->Width() <= 0 || FControl->Height() <= 0)
            return;
        if (!ownWindow) {
            PaintScrollBar(dc, vertical);
            return;
        }
        // The window's corner is the bar's corner in the control's window coordinates.
        const TRect bar = vertical ? VertScrollRect() : HorzScrollRect();
        POINT old;
        // With this origin a part at the bar's left and top lands on pixel 0, 0 of the scroll
        // window, so PaintScrollBar can use the same window coordinates for both kinds of DC.
        SetWindowOrgEx(dc, bar.Left, bar.Top, &old);
        PaintScrollBar(dc, vertical);
        SetWindowOrgEx(dc, old.x, old.y, nullptr);
    };
    window->OnMouseOver = [this] { MouseOverScrollWindow(); };
    window->HandleNeeded();
    return window;
}

// Called on every hit test over a scroll window, so the flag lets only the first one through until
// MouseLeave or a button release clears it. That first one has the control paint its frame anew,
// which also places and repaints the scroll windows.
void TscScrollingStyleHook::MouseOverScrollWindow()
{
    if (FIsMouseInScrolls || CheckPopupWindow())
        return;
    FIsMouseInScrolls = true;
    if (IsWindowsXP()) {
        FNeedUpdateNCArea = true;
        SendMessageW(Handle(), WM_NCPAINT, 1, 0);
    } else {
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, FrameChangedFlags);
    }
}

// Turns the bar's window coordinates into what SetWindowPos expects: screen coordinates for a
// popup, the parent's client coordinates for an ordinary control. False, with bounds untouched,
// means there is no bar to cover.
bool TscScrollingStyleHook::ScrollWindowBounds(bool vertical, TRect& bounds) const
{
    const TRect r = vertical ? VertScrollRect() : HorzScrollRect();
    if (r.IsEmpty())
        return false;
    RECT window;
    GetWindowRect(Handle(), &window);
    POINT origin{window.left, window.top};
    if (!FIsPopupWindow)
        ScreenToClient(GetParent(Handle()), &origin);
    bounds = TRect(origin.x + r.Left, origin.y + r.Top, origin.x + r.Right, origin.y + r.Bottom);
    return true;
}

void TscScrollingStyleHook::PlaceScrollWindow(TscScrollWindow* window, bool creating)
{
    if (!window || !window->HandleAllocated())
        return;
    const HWND wnd = window->HandleIfAllocated();
    TRect bounds;
    const bool present = ScrollWindowBounds(window->Vertical, bounds);
    // While creating, the window is positioned without redrawing and without being shown; the
    // ShowWindow below decides on that. It also hides the window when the bar has gone, for
    // example after the text has become short enough.
    if (present)
        SetWindowPos(wnd, FIsPopupWindow ? HWND_TOPMOST : HWND_TOP, bounds.Left, bounds.Top, bounds.Width(),
                     bounds.Height(), creating ? SWP_NOREDRAW : SWP_SHOWWINDOW);
    const bool shown = present && (FControl->Visible() || FIsPopupWindow);
    ShowWindow(wnd, shown ? SW_SHOW : SW_HIDE);
}

void TscScrollingStyleHook::CreateScrollWindows()
{
    if (FInitingScrollBars || !Handle() || !GetParent(Handle()))
        return;
    // Creating and placing windows sends messages that can come back as a frame paint. The flag
    // stops that paint from starting a second creation before the pointers are set.
    FInitingScrollBars = true;
    ResetScrollStates();
    // Has to be settled before the windows are made: it picks their extended style, their z-order
    // and the coordinates they are placed in.
    FIsPopupWindow = CheckPopupWindow();
    FVertScrollWnd = MakeScrollWindow(true);
    PlaceScrollWindow(FVertScrollWnd.get(), true);
    FHorzScrollWnd = MakeScrollWindow(false);
    PlaceScrollWindow(FHorzScrollWnd.get(), true);
    FInitingScrollBars = false;
}

void TscScrollingStyleHook::PlaceScrollWindows()
{
    const bool lost = (FVertScrollWnd && !FVertScrollWnd->HandleAllocated()) ||
                      (FHorzScrollWnd && !FHorzScrollWnd->HandleAllocated());
    if (lost) {
        // The parent's window was made anew and took the scroll windows with it.
        for (auto* window : {&FVertScrollWnd, &FHorzScrollWnd})
            if (*window) {
                (*window)->Detach();
                window->reset();
            }
        CreateScrollWindows();
        return;
    }
    if (!FControl->Visible() && !FIsPopupWindow)
        return;
    PlaceScrollWindow(FVertScrollWnd.get(), false);
    PlaceScrollWindow(FHorzScrollWnd.get(), false);
}

// Even when asked to show, a window whose bar is missing at the moment stays hidden, or it would
// cover the frame where no bar is. Nothing is moved here; PlaceScrollWindows does that.
void TscScrollingStyleHook::ShowScrollWindows(bool show)
{
    for (TscScrollWindow* window : {FVertScrollWnd.get(), FHorzScrollWnd.get()})
        if (window && window->HandleAllocated()) {
            TRect bounds;
            ShowWindow(window->HandleIfAllocated(), show && ScrollWindowBounds(window->Vertical, bounds) ? SW_SHOW : SW_HIDE);
        }
}

void TscScrollingStyleHook::RepaintScrollWindows()
{
    if (FInitingScrollBars)
        return;
    // RDW_UPDATENOW has the windows painted before the call returns, so a changed look or thumb
    // position is seen at once even while further mouse messages are waiting.
    for (TscScrollWindow* window : {FVertScrollWnd.get(), FHorzScrollWnd.get()})
        if (window && window->HandleAllocated())
            RedrawWindow(window->HandleIfAllocated(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// ---------------------------------------------------------------------------------------------
// Painting.

void TscScrollingStyleHook::PaintScrollBar(HDC dc, bool vertical)
{
    const TRect bar = vertical ? VertScrollRect() : HorzScrollRect();
    if (!Handle() || !dc || bar.Width() < 1 || bar.Height() < 1)
        return;
    auto bitmap = MakeBitmap32(bar.Width(), bar.Height());
    const HDC mem = bitmap->Canvas()->Handle();
    SetWindowOrgEx(mem, bar.Left, bar.Top, nullptr);
    TCustomStyleServices* style = StyleServices();
    if (style && style->Available()) {
        const TRect up = vertical ? VertUpRect() : HorzUpRect();
        const TRect down = vertical ? VertDownRect() : HorzDownRect();
        const TRect thumb = vertical ? VertSliderRect() : HorzSliderRect();
        // The track is what lies between the arrows as drawn, not VertTrackRect or HorzTrackRect,
        // so it also fits a short bar whose arrows were cut to half its length.
        TRect track = bar;
        if (vertical) {
            track.Top = up.Bottom;
            track.Bottom = down.Top;
        } else {
            track.Left = up.Right;
            track.Right = down.Left;
        }
        if (!track.IsEmpty())
            style->DrawElement(mem, TCustomStyleServices::GetElementDetails(vertical ? tsUpperTrackVertNormal
                                                                                     : tsUpperTrackHorzNormal),
                               track);
        const int dpi = FControl->CurrentPPI();
        if (!thumb.IsEmpty())
            style->DrawElement(mem, TCustomStyleServices::GetElementDetails(vertical ? FVertSliderState : FHorzSliderState),
                               thumb, nullptr, dpi);
        // A bar without a thumb has nothing to scroll: its arrows look disabled.
        const bool live = vertical ? thumb.Height() != 0 : thumb.Width() >= 1;
        const TThemedScrollBar first = vertical ? (live ? FVertUpState : tsArrowBtnUpDisabled)
                                                : (live ? FHorzUpState : tsArrowBtnLeftDisabled);
        const TThemedScrollBar second = vertical ? (live ? FVertDownState : tsArrowBtnDownDisabled)
                                                 : (live ? FHorzDownState : tsArrowBtnRightDisabled);
        style->DrawElement(mem, TCustomStyleServices::GetElementDetails(first), up, nullptr, dpi);
        style->DrawElement(mem, TCustomStyleServices::GetElementDetails(second), down, nullptr, dpi);
    }
    // The copy below reads its source from 0, 0, so the shifted origin must be taken back first;
    // with it in place, 0, 0 would mean a point outside the bitmap.
    SetWindowOrgEx(mem, 0, 0, nullptr);
    BitBlt(dc, bar.Left, bar.Top, bar.Width(), bar.Height(), mem, 0, 0, SRCCOPY);
}

void TscScrollingStyleHook::PaintVertScrollBar(HDC dc) { PaintScrollBar(dc, true); }

void TscScrollingStyleHook::PaintHorzScrollBar(HDC dc) { PaintScrollBar(dc, false); }

void TscScrollingStyleHook::Paint(TCanvas*) { RepaintScrollWindows(); }

void TscScrollingStyleHook::PaintBackground(TCanvas* canvas)
{
    canvas->Brush()->SetColor(FBrush->Color());
    canvas->FillRect(FControl->ClientRect());
    RepaintScrollWindows();
}

void TscScrollingStyleHook::PaintNC(TCanvas*)
{
    if (FInitingScrollBars)
        return;
    PaintBorderAndCorner();
    // The windows are made here, on the first frame paint, and not in the constructor. Placing
    // them on later paints as well picks up bars that have come, gone or moved since.
    if (!FVertScrollWnd)
        CreateScrollWindows();
    PlaceScrollWindows();
    RepaintScrollWindows();
}

void TscScrollingStyleHook::MouseLeave()
{
    // A drag goes on when the pointer leaves the control, so its flag is kept until the button is
    // released. Likewise only hot looks fall back to normal below; a pressed thumb stays pressed.
    if (!FLeftButtonDown)
        FIsMouseInScrolls = false;
    for (auto [look, normal] : {std::pair{&FVertSliderState, tsThumbBtnVertNormal}, {&FVertUpState, tsArrowBtnUpNormal},
                                {&FVertDownState, tsArrowBtnDownNormal}, {&FHorzSliderState, tsThumbBtnHorzNormal},
                                {&FHorzUpState, tsArrowBtnLeftNormal}, {&FHorzDownState, tsArrowBtnRightNormal}})
        if (IsScrollLook(*look, normal, 1))
            *look = normal;
    RepaintScrollWindows();
}

// ---------------------------------------------------------------------------------------------
// The mouse.

TPoint TscScrollingStyleHook::NCPoint(const TMessage& message) const
{
    // The message packs screen coordinates into two signed 16-bit halves. Without the cast to
    // short, a point on a monitor left of the main one, say x = -10, would be read as 65526.
    POINT p{static_cast<short>(LOWORD(message.LParam)), static_cast<short>(HIWORD(message.LParam))};
    ScreenToClient(Handle(), &p);
    const TPoint c = ClientCorner();
    return Point(p.x + c.X, p.y + c.Y);
}

// A press on a thumb is taken over completely and begins a drag. A press on an arrow only changes
// its look and leaves FHandled alone, so the message can still reach the control.
void TscScrollingStyleHook::NCButtonDown(TMessage& message)
{
    const TPoint p = NCPoint(message);
    POINT cursor;
    GetCursorPos(&cursor);
    const auto startDrag = [&](int bar, int cursorPos, TThemedScrollBar& look, TThemedScrollBar pressed) {
        FLeftButtonDown = true;
        const SCROLLINFO info = ReadScrollInfo(Handle(), bar);
        // The position is kept as a float, so that small pointer moves add up instead of being
        // rounded away on each message.
        FListPos = FScrollPos = static_cast<float>(info.nPos);
        FPrevScrollPos = cursorPos;
        look = pressed;
        RepaintScrollWindows();
        // With the capture, moves and the release arrive as WM_MOUSEMOVE and WM_LBUTTONUP wherever
        // the pointer goes; ThumbDrag and ButtonUp depend on that. Marking the message handled
        // keeps the system from starting its own thumb tracking.
        SetCapture(Handle());
        FHandled = true;
    };
    if (VertTrackRect().Height() > 0 && VertSliderRect().Contains(p)) {
        startDrag(SB_VERT, cursor.y, FVertSliderState, tsThumbBtnVertPressed);
        return;
    }
    if (HorzTrackRect().Width() > 0 && HorzSliderRect().Contains(p)) {
        startDrag(SB_HORZ, cursor.x, FHorzSliderState, tsThumbBtnHorzPressed);
        return;
    }
    // The arrows of a bar with a thumb; the control's own bar does the scrolling.
    if (!VertSliderRect().IsEmpty()) {
        if (VertUpRect().Contains(p))
            FVertUpState = tsArrowBtnUpPressed;
        if (VertDownRect().Contains(p))
            FVertDownState = tsArrowBtnDownPressed;
    }
    if (!HorzSliderRect().IsEmpty()) {
        if (HorzUpRect().Contains(p))
            FHorzUpState = tsArrowBtnLeftPressed;
        if (HorzDownRect().Contains(p))
            FHorzDownState = tsArrowBtnRightPressed;
    }
    RepaintScrollWindows();
}

// Gives the pointer and both ends of the styled track in screen coordinates along the bar. The
// track is in window coordinates, so the client corner comes off before ClientToScreen. False for
// a track of length zero, which spares ThumbDrag a division by zero.
bool TscScrollingStyleHook::DragCursor(bool vertical, int& pos, int& low, int& high) const
{
    const TRect track = vertical ? VertTrackRect() : HorzTrackRect();
    if ((vertical ? track.Height() : track.Width()) == 0)
        return false;
    const TPoint c = ClientCorner();
    POINT a{track.Left - c.X, track.Top - c.Y};
    POINT z{track.Right - c.X, track.Bottom - c.Y};
    ClientToScreen(Handle(), &a);
    ClientToScreen(Handle(), &z);
    POINT cursor;
    GetCursorPos(&cursor);
    pos = vertical ? cursor.y : cursor.x;
    low = vertical ? a.y : a.x;
    high = vertical ? z.y : z.x;
    return true;
}

// Decides whether a pointer move should move the thumb. Beyond an end of the track, a move back
// towards it is ignored and the anchor is put on that end, so the thumb starts again only when the
// pointer is back on the track. With low = 100 and the last position 80, a move to 90 sets the
// anchor to 100; going on to 105 then counts as 5 pixels.
bool TscScrollingStyleHook::FollowsCursor(int pos, int low, int high)
{
    if (pos < low && pos >= FPrevScrollPos) {
        FPrevScrollPos = low;
        return false;
    }
    if (pos > high && pos <= FPrevScrollPos) {
        FPrevScrollPos = high;
        return false;
    }
    return true;
}

void TscScrollingStyleHook::ThumbDrag(bool vertical)
{
    int pos, low, high;
    if (!DragCursor(vertical, pos, low, high) || !FollowsCursor(pos, low, high))
        return;
    const int bar = vertical ? SB_VERT : SB_HORZ;
    SCROLLINFO info = ReadScrollInfo(Handle(), bar);
    // The control may have scrolled by itself, or rounded the position to its own steps, since the
    // last move. Its position then wins over the accumulated one.
    if (RoundToInt(FScrollPos) != info.nPos)
        FScrollPos = static_cast<float>(info.nPos);
    // The share of the track the pointer covered, applied to the whole range: on a track of 200
    // pixels with a range of 0 to 1000, a move of 10 pixels adds 50.
    FScrollPos += static_cast<float>(pos - FPrevScrollPos) / static_cast<float>(high - low) *
                  static_cast<float>(info.nMax - info.nMin);
    FScrollPos = std::clamp(FScrollPos, static_cast<float>(info.nMin), static_cast<float>(info.nMax));
    // With a page size the last reachable position is nMax - nPage + 1, as for the system's own
    // bars: a range up to 1000 with a page of 100 ends at 901.
    if (info.nPage != 0 && RoundToInt(FScrollPos) > info.nMax - static_cast<int>(info.nPage) + 1)
        FScrollPos = static_cast<float>(info.nMax - static_cast<int>(info.nPage) + 1);
    FPrevScrollPos = pos;
    if (RoundToInt(FScrollPos) != info.nPos) {
        // Only the position is written back; the range and page in info stay out of it. Not
        // redrawing keeps the system from painting its own bar, and the scroll windows are
        // repainted instead.
        info.fMask = SIF_POS;
        info.nPos = RoundToInt(FScrollPos);
        SetScrollInfo(Handle(), bar, &info, FALSE);
        PostMessageW(Handle(), vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, RoundToInt(FScrollPos)), 0);
        RepaintScrollWindows();
    }
    FHandled = true;
}

// Ends a drag if one is going on and says whether it did, so callers can try it at any time. The
// final position and the end of scrolling are posted in the order the system uses. The pressed
// look is cleared here, which makes a second call for the same drag do nothing.
bool TscScrollingStyleHook::EndThumbDrag(TPoint cursor)
{
    const bool vertical = FVertSliderState == tsThumbBtnVertPressed;
    if (!vertical && FHorzSliderState != tsThumbBtnHorzPressed)
        return false;
    const UINT scrollMessage = vertical ? WM_VSCROLL : WM_HSCROLL;
    PostMessageW(Handle(), scrollMessage, MAKEWPARAM(SB_THUMBPOSITION, RoundToInt(FScrollPos)), 0);
    FLeftButtonDown = false;
    const TThemedScrollBar normal = vertical ? tsThumbBtnVertNormal : tsThumbBtnHorzNormal;
    (vertical ? FVertSliderState : FHorzSliderState) =
        (vertical ? VertSliderRect() : HorzSliderRect()).Contains(cursor) ? ScrollLook(normal, 1) : normal;
    RepaintScrollWindows();
    PostMessageW(Handle(), scrollMessage, SB_ENDSCROLL, 0);
    return true;
}

void TscScrollingStyleHook::ButtonUp()
{
    if (!FMouseInControl && FLeftButtonDown)
        FIsMouseInScrolls = false;
    const TPoint c = CursorInClient();
    if (EndThumbDrag(c)) {
        FHandled = true;
        // Releasing the capture sends WM_CAPTURECHANGED straight away. EndThumbDrag has already
        // cleared the pressed look, so CaptureChanged finds no drag to end a second time.
        ReleaseCapture();
        return;
    }
    for (auto [look, normal, part] : {std::tuple{&FVertUpState, tsArrowBtnUpNormal, VertUpRect()},
                                      {&FVertDownState, tsArrowBtnDownNormal, VertDownRect()},
                                      {&FHorzUpState, tsArrowBtnLeftNormal, HorzUpRect()},
                                      {&FHorzDownState, tsArrowBtnRightNormal, HorzDownRect()}})
        if (IsScrollLook(*look, normal, 2))
            *look = part.Contains(c) ? ScrollLook(normal, 1) : normal;
    FLeftButtonDown = false;
    RepaintScrollWindows();
}

// Works out the hot looks while the pointer is over the frame. Bars without a thumb are passed
// over, as their arrows are drawn disabled, and the windows are repainted only if some look
// changed, not on every move.
void TscScrollingStyleHook::NCHover(const TMessage& message)
{
    const TPoint p = NCPoint(message);
    bool changed = false;
    const bool vert = !VertSliderRect().IsEmpty();
    const bool horz = !HorzSliderRect().IsEmpty();
    if (vert)
        changed |= TrackHover(FVertSliderState, tsThumbBtnVertNormal, VertSliderRect(), p);
    if (horz)
        changed |= TrackHover(FHorzSliderState, tsThumbBtnHorzNormal, HorzSliderRect(), p);
    if (vert) {
        changed |= TrackHover(FVertDownState, tsArrowBtnDownNormal, VertDownRect(), p);
        changed |= TrackHover(FVertUpState, tsArrowBtnUpNormal, VertUpRect(), p);
    }
    if (horz) {
        changed |= TrackHover(FHorzDownState, tsArrowBtnRightNormal, HorzDownRect(), p);
        changed |= TrackHover(FHorzUpState, tsArrowBtnLeftNormal, HorzUpRect(), p);
    }
    if (changed)
        RepaintScrollWindows();
}

void TscScrollingStyleHook::NCButtonUp(TMessage& message)
{
    const TPoint p = NCPoint(message);
    if (!FMouseInControl)
        FIsMouseInScrolls = false;
    FHandled = true;
    if (FVertSliderState == tsThumbBtnVertPressed || FHorzSliderState == tsThumbBtnHorzPressed) {
        FLeftButtonDown = false;
        if (FVertSliderState == tsThumbBtnVertPressed)
            FVertSliderState = tsThumbBtnVertNormal;
        else
            FHorzSliderState = tsThumbBtnHorzNormal;
        RepaintScrollWindows();
        return;
    }
    // Taken before the default handling, which may scroll the control or change its bars; the
    // repaint at the end goes by the bars as they were at the release.
    const bool vert = !VertSliderRect().IsEmpty();
    const bool horz = !HorzSliderRect().IsEmpty();
    const auto settle = [&](TThemedScrollBar& look, TThemedScrollBar normal, const TRect& part) {
        look = part.Contains(p) ? ScrollLook(normal, 1) : normal;
    };
    if (vert) {
        settle(FVertUpState, tsArrowBtnUpNormal, VertUpRect());
        settle(FVertDownState, tsArrowBtnDownNormal, VertDownRect());
    }
    if (horz) {
        settle(FHorzUpState, tsArrowBtnLeftNormal, HorzUpRect());
        settle(FHorzDownState, tsArrowBtnRightNormal, HorzDownRect());
    }
    if (!CallDefaultProc(message))
        return;
    if (vert || horz)
        RepaintScrollWindows();
}

void TscScrollingStyleHook::CaptureChanged(TMessage& message)
{
    const TPoint c = CursorInClient();
    // Another window took the mouse in the middle of a drag (a pop-up, a dialog): the drag ends
    // there, or the pointer moved later without a button would still drag the thumb.
    if (TWMCaptureChanged(message).Wnd != Handle())
        EndThumbDrag(c);
    // While an arrow is held down, the system's own scroll bar code has the mouse and takes in the
    // button release. Losing the capture is then the sign that the press is over, so pressed
    // arrows go hot or normal here.
    for (auto [look, normal, part] : {std::tuple{&FVertUpState, tsArrowBtnUpNormal, VertUpRect()},
                                      {&FVertDownState, tsArrowBtnDownNormal, VertDownRect()},
                                      {&FHorzUpState, tsArrowBtnLeftNormal, HorzUpRect()},
                                      {&FHorzDownState, tsArrowBtnRightNormal, HorzDownRect()}})
        if (IsScrollLook(*look, normal, 2)) {
            *look = part.Contains(c) ? ScrollLook(normal, 1) : normal;
            RepaintScrollWindows();
        }
    if (!CallDefaultProc(message))
        return;
    FHandled = true;
}

// ---------------------------------------------------------------------------------------------

SCROLLINFO ReadScrollInfo(HWND wnd, int bar)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
    GetScrollInfo(wnd, bar, &info);
    return info;
}

int SystemBarMetric(HWND wnd, int index)
{
    using TGetDpiForWindow = UINT(WINAPI*)(HWND);
    using TGetSystemMetricsForDpi = int(WINAPI*)(int, UINT);
    // Looked up by name once and kept, since older systems lack these functions and linking to
    // them directly would keep the program from starting there. A null handle or a DPI of 0 leads
    // to the plain system metric.
    static const auto dpiOf = SystemFunction<TGetDpiForWindow>(L"user32.dll", "GetDpiForWindow");
    static const auto forDpi = SystemFunction<TGetSystemMetricsForDpi>(L"user32.dll", "GetSystemMetricsForDpi");
    const UINT dpi = wnd && dpiOf ? dpiOf(wnd) : 0;
    // Before windows had a DPI of their own, the system drew every bar at its own metrics.
    return dpi != 0 && forDpi ? forDpi(index, dpi) : ::GetSystemMetrics(index);
}

// Falls back to the style's window text colour both when the style can't answer for the element
// and when it answers with clNone, so callers don't have to handle a missing colour.
TColor ViewItemTextColor(TCustomStyleServices* style)
{
    TColor color = clNone;
    if (!style->GetElementColor(TCustomStyleServices::GetElementDetails(ttItemNormal), ecTextColor, color) ||
        color == clNone)
        color = style->GetSystemColor(clWindowText);
    return color;
}

// Where the control must act first, CallDefaultProc runs before the scroll windows are touched, so
// they are placed and painted by its new state. When it returns false the case leaves at once
// without going on to the hook's own work; new cases should keep to that order.
void TscScrollingStyleHook::WndProc(TMessage& message)
{
    // The colours of the control's own window, reflected from its parent, stay the control's (a
    // memo answers them in the style's colours itself); the hook's colours serve child windows.
    if (message.Msg >= CN_CTLCOLORMSGBOX && message.Msg <= CN_CTLCOLORSTATIC)
        return;
    switch (message.Msg) {
    case WM_NCLBUTTONDOWN:
    // The second of two quick presses arrives as a double click. Treated as anything else, it
    // would leave the arrow or thumb without its pressed look.
    case WM_NCLBUTTONDBLCLK:
        NCButtonDown(message);
        return;
    case WM_MOUSEMOVE:
        TMouseTrackControlStyleHook::WndProc(message);
        // A pressed thumb is what marks a drag, so this is tested before the rest. Without a drag,
        // a client mouse move means the pointer has left the bars, and the hot looks below go back
        // to normal.
        if (FVertSliderState == tsThumbBtnVertPressed) {
            ThumbDrag(true);
            return;
        }
        if (FHorzSliderState == tsThumbBtnHorzPressed) {
            ThumbDrag(false);
            return;
        }
        for (auto [look, normal] : {std::pair{&FVertSliderState, tsThumbBtnVertNormal},
                                    {&FHorzSliderState, tsThumbBtnHorzNormal}, {&FVertUpState, tsArrowBtnUpNormal},
                                    {&FVertDownState, tsArrowBtnDownNormal}, {&FHorzUpState, tsArrowBtnLeftNormal},
                                    {&FHorzDownState, tsArrowBtnRightNormal}})
            if (IsScrollLook(*look, normal, 1)) {
                *look = normal;
                RepaintScrollWindows();
            }
        if (!CallDefaultProc(message))
            return;
        if (FLeftButtonDown)
            RepaintScrollWindows();
        FHandled = true;
        return;
    case WM_LBUTTONUP:
        ButtonUp();
        return;
    case WM_CLOSE:
        // The system would destroy the control's window under the form that owns it.
        FHandled = true;
        return;
    case WM_NCMOUSEMOVE:
        TMouseTrackControlStyleHook::WndProc(message);
        NCHover(message);
        return;
    case WM_NCLBUTTONUP:
        NCButtonUp(message);
        return;
    case WM_SIZE:
        if (!CallDefaultProc(message))
            return;
        PlaceScrollWindows();
        FHandled = true;
        return;
    case WM_MOVE:
        if (!CallDefaultProc(message))
            return;
        // The frame-changed update makes the control paint its frame at the new place before the
        // scroll windows follow it.
        if (FVertScrollWnd || FHorzScrollWnd)
            SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, FrameChangedFlags);
        PlaceScrollWindows();
        FHandled = true;
        return;
    case WM_WINDOWPOSCHANGED:
        if (!CallDefaultProc(message))
            return;
        // Hiding is told apart from moving and sizing by this flag, since one message reports them
        // all. The scroll windows are siblings, so they don't vanish with the control by
        // themselves.
        if (TWMWindowPosMsg(message).WindowPos->flags & SWP_HIDEWINDOW)
            ShowScrollWindows(false);
        else
            PlaceScrollWindows();
        FHandled = true;
        return;
    case WM_SHOWWINDOW:
        if (!CallDefaultProc(message))
            return;
        ShowScrollWindows(message.WParam != 0);
        FHandled = true;
        return;
    case CM_VISIBLECHANGED:
        // Goes on to the inherited handler, unlike the cases around it; the scroll windows only
        // follow the new visibility.
        if (Handle())
            ShowScrollWindows(FControl->Visible());
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_LBUTTONDOWN:
        // Each of these can move the scroll position or change the range, so the thumb is redrawn
        // once the control has dealt with the message.
        if (!CallDefaultProc(message))
            return;
        RepaintScrollWindows();
        FHandled = true;
        return;
    case WM_CAPTURECHANGED:
        CaptureChanged(message);
        return;
    case WM_NCPAINT:
        if (IsWindowsXP() && FNeedUpdateNCArea) {
            // That system paints its own frame first once the mouse came over the bars.
            if (FCallNCDefPaint)
                return;
            FCallNCDefPaint = true;
            try {
                if (!CallDefaultProc(message))
                    return;
            } catch (...) {
                FCallNCDefPaint = FNeedUpdateNCArea = false;
                throw;
            }
            FCallNCDefPaint = FNeedUpdateNCArea = false;
        }
        break;
    case CM_SCCANPAINTTODC:
        message.Result = ScCanPaintToDCAnswer;
        FHandled = true;
        return;
    case CM_SCPAINTTODC:
        // The frame goes first and the bars on top of it, all into the caller's DC. The scroll
        // windows are siblings and would be missing from a picture of the control alone, so they
        // are asked to paint themselves.
        PaintFrameToDC(TWMPaint(message).DC);
        if (!FInitingScrollBars)
            for (TscScrollWindow* window : {FVertScrollWnd.get(), FHorzScrollWnd.get()})
                if (window)
                    window->PaintToDC(TWMPaint(message).DC);
        FHandled = true;
        return;
    default:
        break;
    }
    TMouseTrackControlStyleHook::WndProc(message);
}
