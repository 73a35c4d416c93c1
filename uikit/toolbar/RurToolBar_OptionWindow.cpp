// The toolbar's pop-up forms and the option drop-down's panel.
#include "RurToolBar_OptionWindow.h"

#include <windowsx.h>

#include <utility>

#include "RurToolBar_Colors.h"
#include "RurToolBar_Controls.h"
#include "RurToolBar_ToolBar.h"

// Runs the toolbar's drop-downs: a pop-up form takes the activation, shows a panel and hides once
// it loses the activation again. Deactivation only starts the timer; its tick calls Hide, and
// DoHide then drops the focus, gives the borrowed caption back and, in the option window, tells
// the panel. Window and panel refer to components they do not own, so Notification clears those
// pointers when the components are freed.
TRurPopupForm::TRurPopupForm(TComponent* owner)
    : TCustomForm(owner), FOwner(owner), FHideTimer(std::make_unique<TTimer>(nullptr))
{
    // Made without an owner, the timer is freed by the unique_ptr alone. It stays stopped until
    // WndProc sees a deactivation.
    FHideTimer->SetEnabled(false);
    FHideTimer->SetInterval(1);
    FHideTimer->SetOnTimer(MakeHandler<&TRurPopupForm::HideTimerEvent>(this));
}

TRurPopupForm::~TRurPopupForm() = default;

void TRurPopupForm::CreateParams(TCreateParams& params)
{
    TCustomForm::CreateParams(params);
    params.Style = (params.Style | WS_POPUP) & ~DWORD(WS_CHILD);
}

void TRurPopupForm::WndProc(TMessage& message)
{
    if (message.Msg == WM_NCHITTEST) {
        // The position comes in signed screen coordinates, negative on a monitor left of or above
        // the main one, so LOWORD and HIWORD would misread it.
        POINT p{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
        ::ScreenToClient(Handle(), &p);
        // In a form 200 wide and 100 high, the point (191, 91) answers as the sizing corner, while
        // (190, 91) does not.
        message.Result = p.x > Width() - 10 && p.y > Height() - 10 ? HTBOTTOMRIGHT : HTNOWHERE;
        return;
    }
    if (message.Msg == WM_ACTIVATE && LOWORD(message.WParam) == WA_INACTIVE && FHideOnDeActivate && Visible()) {
        // Hidden on the next tick, after the click that deactivated the form has been handled.
        TCustomForm::WndProc(message);
        FHideTimer->SetEnabled(true);
        return;
    }
    TCustomForm::WndProc(message);
}

void TRurPopupForm::DoHide()
{
    // Hidden, the form holds the focus no more. The form activated next may set no active control
    // of its own, so neither this form nor the screen keeps one of this form's: it would outlive it.
    if (Screen && ContainsControl(Screen->ActiveControl()))
        ForgetFocusIn(this);
    GiveBackCaption();
    TCustomForm::DoHide();
}

void TRurPopupForm::HideTimerTick()
{
    // A timer repeats until it is disabled, so it is stopped before the form hides.
    FHideTimer->SetEnabled(false);
    Hide();
}

void TRurPopupForm::KeepCaptionActive(HWND wnd)
{
    if (!wnd)
        return;
    // For a pop-up window GetParent answers its owner, so the climb also passes from a pop-up to
    // the window that owns it.
    while (HWND parent = GetParent(wnd))
        wnd = parent;
    FKeptCaption = wnd;
    // This only redraws the caption as active; the activation itself stays with the pop-up.
    SendMessageW(wnd, WM_NCACTIVATE, TRUE, 0);
}

void TRurPopupForm::GiveBackCaption()
{
    // Active itself, the window draws its caption active anyway, and a pop-up form still active
    // (this one hiding, or the one it was opened from) keeps it active as long as it shows. While
    // another window is active (another program's included) it is drawn inactive, as the system
    // would have drawn it.
    const HWND kept = std::exchange(FKeptCaption, nullptr);
    const HWND active = GetActiveWindow();
    // IsWindow covers a window destroyed while the form was showing. GetActiveWindow answers null
    // when the active window belongs to another program, and the caption is then drawn inactive.
    if (!kept || !IsWindow(kept) || active == kept || dynamic_cast<TRurPopupForm*>(TWinControl::FindControl(active)))
        return;
    SendMessageW(kept, WM_NCACTIVATE, FALSE, 0);
}

// ---- Option drop-down ----------------------------------------------------------------------------

TAVIN_PUBLISHED(TOptionSelectorWindow)
{
    TAVIN_PROPERTY(TRurCustomToolBar*, RurToolBar);
    TAVIN_PROPERTY(TOptionSelectorPanel*, OptionsPanel);
}

void TOptionSelectorWindow::SetRurToolBar(TRurCustomToolBar* value) { ReplaceComponentReference(this, FRurToolBar, value); }

void TOptionSelectorWindow::SetOptionsPanel(TOptionSelectorPanel* value)
{
    ReplaceComponentReference(this, FOptionsPanel, value);
}

void TOptionSelectorWindow::Notification(TComponent* component, TOperation operation)
{
    TRurPopupForm::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == FRurToolBar)
        FRurToolBar = nullptr;
    if (component == FOptionsPanel)
        FOptionsPanel = nullptr;
}

void TOptionSelectorWindow::SetWindowSize()
{
    // The height is asked of the virtual GetPanelHeight, so a panel can want another height than
    // it has now. Without a panel the window keeps its size.
    if (FOptionsPanel)
        SetBounds(Left(), Top(), FOptionsPanel->Width(), FOptionsPanel->GetPanelHeight());
}

void TOptionSelectorWindow::DoHide()
{
    TRurPopupForm::DoHide();
    // The panel hears of it last, when the focus is forgotten and the caption given back.
    if (FOptionsPanel)
        FOptionsPanel->WindowHidden();
}

void TOptionSelectorWindow::WndProc(TMessage& message)
{
    if (message.Msg != WM_ACTIVATE || !FOptionsPanel) {
        TRurPopupForm::WndProc(message);
        return;
    }
    const bool active = LOWORD(message.WParam) != WA_INACTIVE;
    TRurPopupForm::WndProc(message);
    if (active) {
        if (Visible()) {
            // A window that is not visible on screen cannot sensibly take the focus, so the
            // panel's real window state is checked first.
            if (FOptionsPanel->HandleAllocated() && IsWindowVisible(FOptionsPanel->HandleIfAllocated()))
                FOptionsPanel->SetFocus();
            if (auto* owner = dynamic_cast<TWinControl*>(FOwner); owner && owner->HandleAllocated())
                KeepCaptionActive(owner->HandleIfAllocated());
        } else if (FRurToolBar && FRurToolBar->Showing()) {
            // Activated while not visible, the window hands the focus on to its toolbar.
            FRurToolBar->SetFocus();
        }
    } else if (!(FHideOnDeActivate && Visible()) && FRurToolBar) {
        // Skipped while the form is still visible and waiting for its hide timer, so the focus
        // stays where the new activation put it. Otherwise the toolbar's remembered control gets
        // the focus back if its window is visible, and is forgotten either way.
        TWinControl* previous = FRurToolBar->PrevActiveControl();
        if (previous && previous->HandleAllocated() && IsWindowVisible(previous->HandleIfAllocated()))
            previous->SetFocus();
        FRurToolBar->SetPrevActiveControl(nullptr);
    }
}

// ---- Panel ---------------------------------------------------------------------------------------

TAVIN_PUBLISHED(TOptionSelectorPanel)
{
    TAVIN_PROPERTY(TColor, ColorTo).Default(clNone);
    TAVIN_PROPERTY(TGradientDirection, GradientDirection).Default(gdHorizontal);
    TAVIN_PROPERTY(TColor, WindowBorderColor).Default(clGray);
    TAVIN_PROPERTY(TRurCustomToolBar*, RurToolBar);
    TAVIN_PROPERTY(TCustomControl*, RurQuickAccessToolBar);
}

TOptionSelectorPanel::TOptionSelectorPanel(TComponent* owner) : TPanel(owner)
{
    SetBevelOuter(bvNone);
    SetColor(TColor(0xF7F8F9));
}

void TOptionSelectorPanel::SetRurToolBar(TRurCustomToolBar* value)
{
    ReplaceComponentReference(this, FRurToolBar, value);
}

void TOptionSelectorPanel::SetRurQuickAccessToolBar(TCustomControl* value)
{
    // Checked before the reference changes, so a refused control leaves the old one in place; null
    // passes and clears it.
    if (value && !dynamic_cast<IQuickAccessToolBarHost*>(value))
        throw EInvalidCast(u"Invalid class typecast");
    ReplaceComponentReference(this, FRurQuickAccessToolBar, value);
}

void TOptionSelectorPanel::Notification(TComponent* component, TOperation operation)
{
    TPanel::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == FRurToolBar)
        FRurToolBar = nullptr;
    if (component == FRurQuickAccessToolBar)
        FRurQuickAccessToolBar = nullptr;
}

void TOptionSelectorPanel::Paint()
{
    TPanel::Paint();
    TCanvas* canvas = Canvas();
    const int w = Width(), h = Height();
    if (FColorTo != clNone)
        DrawGradient(canvas, Color(), FColorTo, 40, Rect(0, 0, w, h), FGradientDirection == gdHorizontal);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Pen()->SetColor(FWindowBorderColor);
    // LineTo leaves out its end pixel. With w = 100 and h = 50 the top and bottom lines stop at x
    // = 98, and the right line, drawn up column 99 to y = -1, fills both right corners.
    canvas->MoveTo(0, 0);
    canvas->LineTo(0, h);
    canvas->MoveTo(0, 0);
    canvas->LineTo(w - 1, 0);
    canvas->MoveTo(0, h - 1);
    canvas->LineTo(w - 1, h - 1);
    canvas->MoveTo(w - 1, h);
    canvas->LineTo(w - 1, -1);
}

void TOptionSelectorPanel::FillEntry(TCanvas* canvas, const TRect& r, TColor color, TColor colorTo)
{
    if (color != clNone && colorTo != clNone) {
        DrawGradient(canvas, color, colorTo, 40, r, false);
        // With a clear brush, Rectangle draws just the frame; a solid one would paint over the
        // gradient.
        canvas->Brush()->SetStyle(bsClear);
        canvas->Pen()->SetColor(clBlack);
        canvas->Rectangle(r);
    } else if (color != clNone) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(color);
        canvas->Rectangle(r);
    }
}
