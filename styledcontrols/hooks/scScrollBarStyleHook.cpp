/*
 * Lays a styled picture of a scroll bar over the real one, which goes on handling the input.
 * ScrollBarPartsOf works out the arrows, track and thumb from the bar's current scroll data, and
 * painting and hit testing both use that layout. In WndProc, messages that change the bar mostly
 * go to the control first, and the overlay is placed or repainted afterwards from the new state.
 * Mouse handling only switches six stored looks between normal, hot and pressed, and PaintBar
 * reads them.
 */
#include "scScrollBarStyleHook.h"

#include <cmath>

#include "scDrawUtils.h"

namespace {

// To the nearest integer, a half to the even neighbour.
int Nearest(long double value) { return static_cast<int>(std::nearbyint(value)); }

// One span along the bar's axis.
struct TSpan {
    int Start = 0, End = 0;
    int Length() const { return End - Start; }
};

TRect AlongAxis(bool vertical, TSpan span, int across)
{
    return vertical ? TRect(0, span.Start, across, span.End) : TRect(span.Start, 0, span.End, across);
}

bool Within(const TRect& r, TPoint p) { return !r.IsEmpty() && r.Contains(p); }

// Normal to Hot when the point came onto the part, Hot to Normal when it left; true on a change.
bool FollowHover(TThemedScrollBar& look, TThemedScrollBar normal, const TRect& part, TPoint p)
{
    // A pressed part matches neither test below, so moving the mouse does not end a press. Step 1
    // from the normal look is hot and step 2 is pressed, here and in the methods below.
    const bool over = Within(part, p);
    if (over && look == normal) {
        look = ScrollLook(normal, 1);
        return true;
    }
    if (!over && IsScrollLook(look, normal, 1)) {
        look = normal;
        return true;
    }
    return false;
}

} // namespace

TScrollBarParts ScrollBarPartsOf(int width, int height, bool vertical, int m, const SCROLLINFO& info, bool enabled)
{
    const int length = vertical ? height : width;
    const int across = vertical ? width : height;
    TScrollBarParts parts;
    // A bar with no thickness gets four empty rectangles.
    if (across <= 0)
        return parts;
    // Each arrow gives up half of what the bar lacks of two arrows, keeping half an arrow at least.
    int arrow = m;
    // With m = 17 and a bar 24 long, 10 pixels are lacking and each arrow gives up 5, leaving 12.
    // A bar 10 long would leave 5, which the next line raises to 17 / 2 = 8.
    if (length < 2 * m)
        arrow -= (2 * m - length) / 2;
    arrow = std::max(arrow, m / 2);
    const TSpan up{0, arrow};
    const TSpan down{length - arrow, length};
    // Measured with the full m even when the arrows have shrunk. On a bar shorter than two arrows
    // its end lies before its start, and the test below returns before any thumb is computed from
    // it.
    const TSpan track{m, length - m};
    parts.Up = AlongAxis(vertical, up, across);
    parts.Down = AlongAxis(vertical, down, across);
    parts.Track = AlongAxis(vertical, track, across);
    // An empty range has to stop here, because span is a divisor below. Past this test the track
    // is at least m long, so room - m cannot be negative.
    if (!enabled || info.nMax == info.nMin || down.Start - up.End < m)
        return parts;
    // Widened before subtracting, so a range running from a large negative to a large positive
    // number does not overflow an int.
    const long double span = static_cast<long double>(info.nMax) - info.nMin;
    const long double page = info.nPage;
    const long double offset = static_cast<long double>(info.nPos) - info.nMin;
    const int room = track.Length();
    TSpan thumb;
    // For range 0 to 99, page 25, position 50 and a track of 100 starting at 17, the thumb runs
    // from 17 + 51 = 68 to 17 + 75 = 92. The - 1 makes the last position, 75, end exactly at the
    // track's end: 100 * 99 / 99 = 100.
    if (info.nPage != 0) {
        thumb.Start = track.Start + Nearest(room * offset / span);
        thumb.End = track.Start + Nearest(room * (offset + page - 1) / span);
        if (thumb.Length() < m) {
            // A thumb raised to the minimum length travels over room - m instead of room, so its
            // start needs a scale of its own. A page equal to the span would divide by zero, so
            // the thumb then sits at the start of the track.
            thumb.Start = span == page ? track.Start : track.Start + Nearest((room - m) * offset / (span - page));
            thumb.End = thumb.Start + m;
        }
    } else {
        // Without a page the thumb has the fixed length m, and the whole range is spread over what
        // is left: with room 100 and m 17, position 99 of 0 to 99 starts 83 into the track and
        // ends at its end.
        thumb.Start = track.Start + Nearest((room - m) * offset / span);
        thumb.End = thumb.Start + m;
    }
    // The minimum-length formula can overshoot. With page 5 at position 95, in the track above,
    // the start is 17 + 84 = 101 and the end 118, one pixel into the arrow at 117.
    thumb.End = std::min(thumb.End, down.Start);
    parts.Slider = AlongAxis(vertical, thumb, across);
    return parts;
}

// ---------------------------------------------------------------------------------------------

TscScrollBarStyleHook::TscScrollBarStyleHook(TWinControl* control) : TMouseTrackControlStyleHook(control) {}

TscScrollBarStyleHook::~TscScrollBarStyleHook()
{
    if (FScrollWnd)
        FScrollWnd->Detach();
}

// Without seClient among its style elements the control is left to itself.
bool TscScrollBarStyleHook::AcceptMessage(TMessage&) { return FControl->StyleElements().Contains(seClient); }

bool TscScrollBarStyleHook::IsHorizontal() const
{
    const HWND wnd = Handle();
    // Read from the window's own style bits. A control without a window counts as horizontal.
    return !wnd || !(GetWindowLongW(wnd, GWL_STYLE) & SBS_VERT);
}

TRect TscScrollBarStyleHook::BarRect() const { return TRect(0, 0, FControl->Width(), FControl->Height()); }

TScrollBarParts TscScrollBarStyleHook::PartsOf(bool vertical) const
{
    // Zeroed so that, without a window, the range is empty and ScrollBarPartsOf gives no thumb.
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
    const HWND wnd = Handle();
    if (wnd)
        GetScrollInfo(wnd, SB_CTL, &info);
    return ScrollBarPartsOf(FControl->Width(), FControl->Height(), vertical,
                            SystemBarMetric(wnd, vertical ? SM_CYVSCROLL : SM_CXHSCROLL), info,
                            wnd && FControl->Enabled());
}

void TscScrollBarStyleHook::CreateScrollWindow()
{
    // The overlay is a child of the bar's parent, hence a sibling of the bar. That is why
    // BoundsRect, which is in the parent's coordinates, can place it, and why it has to go to the
    // top of the order to cover the bar.
    FScrollWnd.reset(TWinControl::CreateParented<TscScrollWindow>(GetParent(Handle())));
    FScrollWnd->Vertical = !IsHorizontal();
    FScrollWnd->SizeBox = false;
    FScrollWnd->OnPaintBar = [this](HDC dc, bool) { FScrollWnd->Vertical ? PaintVertBar(dc) : PaintHorzBar(dc); };
    FScrollWnd->HandleNeeded();
    const TRect r = FControl->BoundsRect();
    SetWindowPos(FScrollWnd->Handle(), HWND_TOP, r.Left, r.Top, r.Width(), r.Height(), SWP_NOREDRAW);
    if (FControl->Visible())
        ShowWindow(FScrollWnd->Handle(), SW_SHOW);
}

void TscScrollBarStyleHook::UpdateScrollWindow()
{
    if (!FScrollWnd)
        return;
    if (!FScrollWnd->HandleAllocated()) {
        // Its parent window was made anew.
        FScrollWnd->Detach();
        FScrollWnd.reset();
        CreateScrollWindow();
        return;
    }
    // A hidden bar's overlay is neither moved nor shown here, as SWP_SHOWWINDOW would bring it up
    // over nothing.
    if (FControl->Visible()) {
        const TRect r = FControl->BoundsRect();
        SetWindowPos(FScrollWnd->Handle(), HWND_TOP, r.Left, r.Top, r.Width(), r.Height(), SWP_SHOWWINDOW);
    }
}

void TscScrollBarStyleHook::RepaintScrollWindow()
{
    if (FScrollWnd && FScrollWnd->HandleAllocated())
        RedrawWindow(FScrollWnd->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void TscScrollBarStyleHook::PaintBar(HDC dc, bool vertical)
{
    const int w = FControl->Width();
    const int h = FControl->Height();
    TCustomStyleServices* style = StyleServices();
    if (!Handle() || !dc || w <= 0 || h <= 0 || !style || !style->Available())
        return;
    const TScrollBarParts parts = PartsOf(vertical);
    auto bitmap = MakeBitmap32(w, h);
    TCanvas* canvas = bitmap->Canvas();
    canvas->Brush()->SetColor(style->GetSystemColor(clBtnFace));
    canvas->FillRect(TRect(0, 0, w, h));
    const HDC mem = canvas->Handle();
    // The painted track runs from arrow to arrow as they were laid out. parts.Track would not do
    // on a short bar, since it keeps the full m at both ends.
    TRect track(0, 0, w, h);
    if (vertical) {
        track.Top = parts.Up.Bottom;
        track.Bottom = parts.Down.Top;
    } else {
        track.Left = parts.Up.Right;
        track.Right = parts.Down.Left;
    }
    if (!track.IsEmpty())
        style->DrawElement(mem, TCustomStyleServices::GetElementDetails(vertical ? tsUpperTrackVertNormal : tsUpperTrackHorzNormal),
                           track);
    const int dpi = FControl->CurrentPPI();
    const bool enabled = FControl->Enabled();
    // Disabling leaves the stored looks as they are. The thumb is skipped and the arrows use their
    // disabled looks.
    if (enabled && !parts.Slider.IsEmpty())
        style->DrawElement(mem, TCustomStyleServices::GetElementDetails(vertical ? FVSliderState : FHSliderState), parts.Slider, nullptr, dpi);
    const TThemedScrollBar first = enabled ? (vertical ? FVUpState : FHUpState) : (vertical ? tsArrowBtnUpDisabled : tsArrowBtnLeftDisabled);
    const TThemedScrollBar second = enabled ? (vertical ? FVDownState : FHDownState) : (vertical ? tsArrowBtnDownDisabled : tsArrowBtnRightDisabled);
    style->DrawElement(mem, TCustomStyleServices::GetElementDetails(first), parts.Up, nullptr, dpi);
    style->DrawElement(mem, TCustomStyleServices::GetElementDetails(second), parts.Down, nullptr, dpi);
    BitBlt(dc, 0, 0, w, h, mem, 0, 0, SRCCOPY);
}

// A press on the bare track changes no look and causes no repaint; the real bar still pages by
// itself.
void TscScrollBarStyleHook::ButtonDown(TPoint p)
{
    const TScrollBarParts parts = Parts();
    const bool h = IsHorizontal();
    TThemedScrollBar& up = h ? FHUpState : FVUpState;
    TThemedScrollBar& down = h ? FHDownState : FVDownState;
    TThemedScrollBar& slider = h ? FHSliderState : FVSliderState;
    if (Within(parts.Up, p))
        up = h ? tsArrowBtnLeftPressed : tsArrowBtnUpPressed;
    else if (Within(parts.Down, p))
        down = h ? tsArrowBtnRightPressed : tsArrowBtnDownPressed;
    else if (Within(parts.Slider, p))
        slider = h ? tsThumbBtnHorzPressed : tsThumbBtnVertPressed;
    else
        return;
    RepaintScrollWindow();
}

void TscScrollBarStyleHook::ButtonUp(TPoint p)
{
    const TScrollBarParts parts = Parts();
    const bool h = IsHorizontal();
    const std::tuple<TThemedScrollBar*, TThemedScrollBar, TRect> order[] = {
        {h ? &FHSliderState : &FVSliderState, h ? tsThumbBtnHorzNormal : tsThumbBtnVertNormal, parts.Slider},
        {h ? &FHUpState : &FVUpState, h ? tsArrowBtnLeftNormal : tsArrowBtnUpNormal, parts.Up},
        {h ? &FHDownState : &FVDownState, h ? tsArrowBtnRightNormal : tsArrowBtnDownNormal, parts.Down}};
    // At most one part is released per call. It turns hot if the pointer is still on it and normal
    // otherwise, so an arrow left during the press does not stay lit.
    for (auto [look, normal, part] : order)
        if (IsScrollLook(*look, normal, 2)) {
            *look = ScrollLook(normal, Within(part, p) ? 1 : 0);
            RepaintScrollWindow();
            return;
        }
}

bool TscScrollBarStyleHook::Hover(TPoint p)
{
    const TScrollBarParts parts = Parts();
    // A bar without a thumb, being disabled or having nothing to scroll, shows no hover on its
    // arrows either.
    if (parts.Slider.IsEmpty())
        return false;
    // The results are gathered with |= so that all three calls run. One mouse move can leave one
    // part and enter another, and both looks have to change.
    bool changed = false;
    if (IsHorizontal()) {
        changed |= FollowHover(FHSliderState, tsThumbBtnHorzNormal, parts.Slider, p);
        changed |= FollowHover(FHDownState, tsArrowBtnRightNormal, parts.Down, p);
        changed |= FollowHover(FHUpState, tsArrowBtnLeftNormal, parts.Up, p);
    } else {
        changed |= FollowHover(FVSliderState, tsThumbBtnVertNormal, parts.Slider, p);
        changed |= FollowHover(FVDownState, tsArrowBtnDownNormal, parts.Down, p);
        changed |= FollowHover(FVUpState, tsArrowBtnUpNormal, parts.Up, p);
    }
    return changed;
}

void TscScrollBarStyleHook::PressThrough(TMessage& message)
{
    // The pressed look and FHandled are set before the call, because the call returns only when
    // the press is over and no member may be used after it returns false.
    ButtonDown(TWMMouse(message).Pos());
    FHandled = true;
    bool alive = false;
    try {
        alive = CallDefaultProc(message);
    } catch (...) {
        if (Control())
            CaptureChanged(nullptr);
        throw;
    }
    if (alive)
        CaptureChanged(nullptr);
}

void TscScrollBarStyleHook::CaptureChanged(HWND taker)
{
    // The arrows lose their pressed look whoever takes the capture. The thumb keeps its own when
    // the taker is the bar itself; the null passed by PressThrough releases both.
    bool changed = false;
    for (auto [look, normal] : {std::pair{&FVUpState, tsArrowBtnUpNormal}, {&FVDownState, tsArrowBtnDownNormal},
                                {&FHUpState, tsArrowBtnLeftNormal}, {&FHDownState, tsArrowBtnRightNormal}})
        if (IsScrollLook(*look, normal, 2)) {
            *look = normal;
            changed = true;
        }
    // The bar's own tracking takes the capture while the thumb is dragged.
    if (taker != Handle())
        for (auto [look, normal] : {std::pair{&FVSliderState, tsThumbBtnVertNormal}, {&FHSliderState, tsThumbBtnHorzNormal}})
            if (IsScrollLook(*look, normal, 2)) {
                *look = normal;
                changed = true;
            }
    if (changed)
        RepaintScrollWindow();
}

void TscScrollBarStyleHook::MouseLeave()
{
    TMouseTrackControlStyleHook::MouseLeave();
    // Only hot looks are cleared. A thumb being dragged stays pressed while the pointer is outside
    // the bar.
    for (auto [look, normal] : {std::pair{&FVSliderState, tsThumbBtnVertNormal}, {&FVUpState, tsArrowBtnUpNormal},
                                {&FVDownState, tsArrowBtnDownNormal}, {&FHSliderState, tsThumbBtnHorzNormal},
                                {&FHUpState, tsArrowBtnLeftNormal}, {&FHDownState, tsArrowBtnRightNormal}})
        if (IsScrollLook(*look, normal, 1))
            *look = normal;
    RepaintScrollWindow();
}

void TscScrollBarStyleHook::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_NCPAINT:
        // The overlay is first made here, when the bar's frame is to be painted, and later calls
        // only bring it back into place.
        if (!FScrollWnd)
            CreateScrollWindow();
        UpdateScrollWindow();
        return;
    case WM_PAINT:
    case WM_ERASEBKGND:
        RepaintScrollWindow();
        return;
    case WM_SIZE:
    case WM_MOVE:
    case WM_WINDOWPOSCHANGED:
        // The bar has to take its new place first, as UpdateScrollWindow copies BoundsRect.
        if (!CallDefaultProc(message))
            return;
        UpdateScrollWindow();
        FHandled = true;
        return;
    case WM_SHOWWINDOW:
        if (!CallDefaultProc(message))
            return;
        if (FScrollWnd && FScrollWnd->HandleAllocated())
            ShowWindow(FScrollWnd->Handle(), message.WParam ? SW_SHOW : SW_HIDE);
        FHandled = true;
        return;
    case CM_VISIBLECHANGED:
        if (FScrollWnd && FScrollWnd->HandleAllocated())
            ShowWindow(FScrollWnd->Handle(), FControl->Visible() ? SW_SHOW : SW_HIDE);
        break;
    // The bar's position is set through these, by the control's own scrolling and by the program.
    case SBM_SETSCROLLINFO:
    // The default handling comes first here too: PartsOf reads the position back from the window,
    // so an earlier repaint would show the old one.
    case SBM_SETPOS:
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (!CallDefaultProc(message))
            return;
        RepaintScrollWindow();
        FHandled = true;
        return;
    case WM_MOUSEWHEEL:
        if (!CallDefaultProc(message))
            return;
        Invalidate();
        FHandled = true;
        return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        PressThrough(message);
        return;
    case WM_LBUTTONUP:
        ButtonUp(TWMMouse(message).Pos());
        return;
    case WM_MOUSEMOVE:
        // The inherited handling runs first, because it follows the mouse entering and leaving, on
        // which MouseLeave depends.
        TMouseTrackControlStyleHook::WndProc(message);
        if (!CallDefaultProc(message))
            return;
        if (Hover(TWMMouse(message).Pos()))
            RepaintScrollWindow();
        FHandled = true;
        return;
    case WM_CAPTURECHANGED:
        CaptureChanged(TWMCaptureChanged(message).Wnd);
        return;
    case CM_SCPAINTTODC:
        if (FScrollWnd)
            FScrollWnd->PaintToDC(TWMPaint(message).DC);
        FHandled = true;
        return;
    case CM_SCCANPAINTTODC:
        message.Result = ScCanPaintToDCAnswer;
        FHandled = true;
        return;
    default:
        break;
    }
    TMouseTrackControlStyleHook::WndProc(message);
}
