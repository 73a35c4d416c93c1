// Scrolling controls: the scroll bars of a control's own window and the scroll box.
#include "Forms.h"

#include "EndOnRaise.h"

TAVIN_PUBLISHED(TControlScrollBar)
{
    TAVIN_PROPERTY(int, Increment).Default(8);
    TAVIN_PROPERTY(int, Range).Default(0);
    TAVIN_PROPERTY(int, Position).Default(0);
    // Visible and Tracking have no fixed default to compare with; a predicate decides whether they
    // are written.
    TAVIN_PROPERTY(bool, Visible).NoDefault().Stored(&ThisClass::IsVisibleStored);
    TAVIN_PROPERTY(bool, Tracking).NoDefault().Stored(&ThisClass::IsTrackingStored);
}

TControlScrollBar::TControlScrollBar(TScrollingWinControl* control, TScrollBarKind kind)
    : FControl(control), FKind(kind)
{
}

int TControlScrollBar::ClientSize() const
{
    const TRect r = FControl->ClientRect();
    return FKind == sbHorizontal ? r.Width() : r.Height();
}

// A range equal to the client size still fits: with 300 pixels of client, 300 needs no bar and 301
// does.
bool TControlScrollBar::IsScrollBarVisible() const
{
    return FVisible && FRange > ClientSize();
}

void TControlScrollBar::SetRange(int value)
{
    FRange = std::max(0, value);
    FControl->UpdateScrollBars();
}

void TControlScrollBar::SetPosition(int value)
{
    // Read from a form text, the children come at their scrolled places and the range may come
    // after: the control keeps the position within its range once loaded.
    if (FControl->ComponentState().Contains(csLoading)) {
        FPosition = std::max(0, value);
        return;
    }
    // Callers may pass values beyond either end, as ScrollMessage does. Clamping needs
    // MaxPosition() not to be negative.
    value = std::clamp(value, 0, MaxPosition());
    if (value == FPosition)
        return;
    // Content moves against the position: going from 20 to 50 gives -30, which shifts the children
    // 30 pixels left or up.
    const int delta = FPosition - value;
    // Stored before the children move, because ScrollBy lets alignment run again and AlignControls
    // reads the position.
    FPosition = value;
    if (FKind == sbHorizontal)
        FControl->ScrollBy(delta, 0);
    else
        FControl->ScrollBy(0, delta);
    Update();
}

void TControlScrollBar::SetVisible(bool value)
{
    FVisible = value;
    FControl->UpdateScrollBars();
}

void TControlScrollBar::Assign(const TPersistent* source)
{
    auto* bar = dynamic_cast<const TControlScrollBar*>(source);
    if (!bar) {
        TPersistent::Assign(source);
        return;
    }
    FIncrement = bar->FIncrement;
    FTracking = bar->FTracking;
    FVisible = bar->FVisible;
    // The range goes first, since SetPosition clamps against it.
    SetRange(bar->FRange);
    SetPosition(bar->FPosition);
}

void TControlScrollBar::KeepAsMade()
{
    FVisibleAsMade = FVisible;
    FTrackingAsMade = FTracking;
}

void TControlScrollBar::Update()
{
    if (!FControl->HandleAllocated())
        return;
    const int bar = FKind == sbHorizontal ? SB_HORZ : SB_VERT;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    // Otherwise range and page stay zero, and the system hides a bar that has nothing to scroll.
    if (FVisible && FRange > 0) {
        // The system's maximum is inclusive. A range of 500 in a client of 200 gives nMax 499 and
        // nPage 200, so the thumb stops at 499 - 200 + 1 = 300.
        info.nMax = FRange - 1;
        info.nPage = static_cast<UINT>(std::max(0, ClientSize()));
        info.nPos = FPosition;
    }
    SetScrollInfo(FControl->HandleIfAllocated(), bar, &info, TRUE);
}

// Serves both directions, as the left and right requests have the same codes as up and down.
void TControlScrollBar::ScrollMessage(WPARAM request)
{
    // A client area without size still scrolls by one pixel.
    const int page = std::max(1, ClientSize());
    switch (LOWORD(request)) {
    case SB_LINEUP: SetPosition(FPosition - FIncrement); break;
    case SB_LINEDOWN: SetPosition(FPosition + FIncrement); break;
    case SB_PAGEUP: SetPosition(FPosition - page); break;
    case SB_PAGEDOWN: SetPosition(FPosition + page); break;
    case SB_TOP: SetPosition(0); break;
    case SB_BOTTOM: SetPosition(MaxPosition()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // Without tracking, the content stays put during the drag and moves once, when the thumb
        // is released.
        if (FTracking || LOWORD(request) == SB_THUMBPOSITION) {
            // The message's position is 16 bits wide; the tracking position is not.
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_TRACKPOS;
            GetScrollInfo(FControl->HandleIfAllocated(), FKind == sbHorizontal ? SB_HORZ : SB_VERT, &info);
            SetPosition(info.nTrackPos);
        }
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------------------------

TScrollingWinControl::TScrollingWinControl(TComponent* owner)
    : TWinControl(owner), FHorzScrollBar(std::make_unique<TControlScrollBar>(this, sbHorizontal)),
      FVertScrollBar(std::make_unique<TControlScrollBar>(this, sbVertical))
{
}

TScrollingWinControl::~TScrollingWinControl() = default;

void TScrollingWinControl::Loaded()
{
    TWinControl::Loaded();
    // Passing each position through SetPosition again applies the clamp that was skipped while
    // loading. A stored 80 with a maximum of 50 becomes 50, and the children move back by 30.
    for (TControlScrollBar* bar : {FHorzScrollBar.get(), FVertScrollBar.get()})
        bar->SetPosition(bar->Position());
}

void TScrollingWinControl::SetAutoScroll(bool value)
{
    FAutoScroll = value;
    Realign();
}

void TScrollingWinControl::ScrollBy(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    // Without this each SetBounds could align the children again, while some have moved and others
    // have not.
    DisableAlign();
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
    }
    EnableAlign();
    Invalidate();
}

void TScrollingWinControl::ScrollInView(TControl* control)
{
    if (!control || control == this || !ContainsControl(control))
        return;
    // The control may sit several parents deep, so its corner goes through screen coordinates into
    // those of this window.
    const TPoint at = ScreenToClient(control->Parent()->ClientToScreen(Point(control->Left(), control->Top())));
    const TRect r = Bounds(at.X, at.Y, control->Width(), control->Height());
    const TRect client = ClientRect();
    // How far the content must move so that [low, high) lies within [0, size).
    const auto shift = [](int low, int high, int size) { return low < 0 ? low : std::min(std::max(0, high - size), low); };
    // With a client of 200, a control from 250 to 300 shifts by 100, just enough to show its end.
    // One from 50 to 400 does not fit and shifts by 50, which shows its start. One starting at -30
    // shifts by -30.
    FHorzScrollBar->SetPosition(FHorzScrollBar->Position() + shift(r.Left, r.Right, client.Width()));
    FVertScrollBar->SetPosition(FVertScrollBar->Position() + shift(r.Top, r.Bottom, client.Height()));
}

void TScrollingWinControl::ScrollControlInView(TControl* control)
{
    if (!FAutoScroll || !control || control->ComponentState().Contains(csLoading) ||
        ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying))
        return;
    ScrollInView(control);
}

// Lays out the children and, with AutoScroll, derives both ranges from where they end up. At
// position 40 a client from 0 to 200 is handed on as -40 to 160, so a child aligned to the left
// scrolls with the rest.
void TScrollingWinControl::AlignControls(TControl* control, TRect& rect)
{
    // Aligned children take their places in the content, which the scroll positions shift.
    rect.Left -= FHorzScrollBar->Position();
    rect.Right -= FHorzScrollBar->Position();
    rect.Top -= FVertScrollBar->Position();
    rect.Bottom -= FVertScrollBar->Position();
    // A child's resize handler may free this control.
    if (!Survives([&] { TWinControl::AlignControls(control, rect); }))
        return;
    // The ranges are then the ones set by the owner and stay untouched.
    if (!FAutoScroll) {
        UpdateScrollBars();
        return;
    }
    int right = 0, bottom = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        // A client-aligned child fills whatever room there is, so it says nothing about how much
        // is needed.
        if (!c->Visible() || c->Align() == alClient)
            continue;
        // Children aligned to top or bottom take their width from the client area and would hold
        // the range at that width. Adding the position undoes the scrolling: Left -40, width 300
        // and position 40 end at 300.
        if (c->Align() != alTop && c->Align() != alBottom)
            right = std::max(right, c->Left() + c->Width() + FHorzScrollBar->Position());
        if (c->Align() != alLeft && c->Align() != alRight)
            bottom = std::max(bottom, c->Top() + c->Height() + FVertScrollBar->Position());
    }
    // Written directly, as SetRange would update the bars for the first range while the second is
    // still the former one.
    FHorzScrollBar->FRange = right;
    FVertScrollBar->FRange = bottom;
    UpdateScrollBars();
}

void TScrollingWinControl::UpdateScrollBars()
{
    // Showing or hiding a bar resizes the client area, which aligns again and comes back here.
    if (FUpdatingScrollBars)
        return;
    FUpdatingScrollBars = true;
    const auto update = [this] {
        for (TControlScrollBar* bar : {FHorzScrollBar.get(), FVertScrollBar.get()}) {
            // Comes before the check below: showing or hiding a bar changes the client size, and
            // with it the greatest position.
            bar->Update();
            if (bar->FPosition > bar->MaxPosition())
                bar->SetPosition(bar->MaxPosition());
        }
    };
    // A resize handler of the bars' change may free the control.
    TLifeWatch watch(FLifeMark);
    CallEndingOnRaise(watch, update, [this] { FUpdatingScrollBars = false; });
    // The flag lives in the control, so it may be touched only if the control still exists.
    if (!watch.Gone())
        FUpdatingScrollBars = false;
}

void TScrollingWinControl::WndProc(TMessage& message)
{
    // The window's own bars (a bar control would name itself in LParam).
    if ((message.Msg == WM_HSCROLL || message.Msg == WM_VSCROLL) && message.LParam == 0) {
        (message.Msg == WM_HSCROLL ? FHorzScrollBar : FVertScrollBar)->ScrollMessage(message.WParam);
        message.Result = 0;
        return;
    }
    TWinControl::WndProc(message);
    // Done after the inherited handling. A larger client area can hide a bar or pull the position
    // back.
    if (message.Msg == WM_SIZE)
        UpdateScrollBars();
}

// ---------------------------------------------------------------------------------------------

TAVIN_PUBLISHED(TScrollBox)
{
    TAVIN_PROPERTY(bool, AutoScroll).Default(true);
    TAVIN_PROPERTY(TFormBorderStyle, BorderStyle).Default(bsSingle);
    TAVIN_PROPERTY(TControlScrollBar*, HorzScrollBar);
    TAVIN_PROPERTY(TControlScrollBar*, VertScrollBar);
}

TScrollBox::TScrollBox(TComponent* owner) : TScrollingWinControl(owner)
{
    FControlStyle = FControlStyle + TControlStyle{csAcceptsControls};
    SetBounds(0, 0, 185, 41);
}

void TScrollBox::SetBorderStyle(TFormBorderStyle value)
{
    // Any style but bsNone becomes the single border. The border is part of the window's creation
    // parameters, hence the new window below.
    FBorderStyle = value == bsNone ? bsNone : bsSingle;
    RecreateWnd();
}

void TScrollBox::CreateParams(TCreateParams& params)
{
    TScrollingWinControl::CreateParams(params);
    AddBorderStyle(params, FBorderStyle);
}
