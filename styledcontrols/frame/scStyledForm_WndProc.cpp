// The styled form's window procedure: it sees the form's messages before the form does, passes
// them on, and reacts to the outcome.
#include <algorithm>

#include "Math.h"
#include "PlatformFacts.h"
#include "scStyledForm.h"

namespace {

// System commands carry hit-test information in their low four bits (a caption double-click
// arrives as SC_MAXIMIZE + 2); the styles submenu's ids are compared as they are.
UINT SystemCommand(WPARAM wParam)
{
    const UINT command = static_cast<UINT>(wParam);
    // SC_MAXIMIZE is 0xF030, so 0xF032 from a caption double-click becomes 0xF030 again. Ids below
    // 0xF000 keep their low bits, which tell one submenu entry from the next.
    return command >= 0xF000 ? (command & 0xFFF0) : command;
}

// Where the window stands, in its parent's coordinates when it is a child.
TRect WindowBounds(HWND wnd)
{
    RECT r;
    GetWindowRect(wnd, &r);
    // The two corners of the rectangle are mapped as two points, from the screen to the parent.
    if (GetWindowLongPtrW(wnd, GWL_STYLE) & WS_CHILD)
        MapWindowPoints(HWND_DESKTOP, GetParent(wnd), reinterpret_cast<POINT*>(&r), 2);
    return Rect(r.left, r.top, r.right, r.bottom);
}

} // namespace

// Runs a message through BeforeForm, StylesMessage, the form's own procedure and AfterForm. A true
// from either of the first two ends it at once. That means the message is dealt with or this
// object is gone, so no member may be touched after it.
void TscStyledForm::NewWndProc(TMessage& message)
{
    if (message.Msg == WM_SIZE && FDWMClientShadow && FormHandle() && IsIconic(FormHandle()))
        return;
    bool handled = BeforeForm(message);
    if (!handled)
        handled = StylesMessage(message);
    if (handled)
        return;
    if (PassToForm(message))
        AfterForm(message);
}

// Returns false when the form, and this object with it, was freed while handling the message. The
// watch is a local, so it can still be asked then.
bool TscStyledForm::PassToForm(TMessage& message)
{
    // A copy: the procedure goes with this when the form frees itself (CM_RELEASE).
    const TWndMethod formProc = FOldWndProc;
    TLifeWatch watch(FLifeMark);
    formProc(message);
    return !watch.Gone();
}

// Acts on messages that must be changed, answered or noted before the form sees them. Returns true
// when the form is not to get the message, which includes the cases where a handler freed this
// object.
bool TscStyledForm::BeforeForm(TMessage& message)
{
    HWND wnd = FormHandle();
    switch (message.Msg) {
    case WM_CREATE:
        FMenuTracking = false;
        FUpdating = false;
        return false;
    case WM_ACTIVATE:
    case WM_NCACTIVATE: {
        bool handled = false;
        // WM_ACTIVATE carries the state in the low word and a minimised flag in the high word, so
        // only the low word counts; WM_NCACTIVATE uses the whole value.
        const bool deactivating = (message.Msg == WM_ACTIVATE ? LOWORD(message.WParam) : message.WParam) == 0;
        // One deactivation is masked after a ring press or a hidden ring: the state is rewritten
        // to active. WM_ACTIVATE is then kept from the form altogether, WM_NCACTIVATE only if the
        // ring was pressed; otherwise the form gets it as active.
        if (FStopActivateEvents && deactivating && FForm->Visible()) {
            message.WParam = 1;
            FStopActivateEvents = false;
            if (message.Msg == WM_ACTIVATE)
                handled = true;
            else if (FHitTestWndDown) {
                FHitTestWndDown = false;
                handled = true;
            }
        } else {
            FStopActivateEvents = false;
        }
        // The owner of the open drop-down keeps its active look. The close-up test below reads the
        // rewritten WParam, so a deactivation turned into 1, here or above, closes nothing.
        if (FForm == ActiveDropDownOwner())
            message.WParam = 1;
        // The close-up handler may free the form, and this with it: nothing more is done then.
        if (message.Msg == WM_NCACTIVATE && FDropDownForm && message.WParam == 0 && FForm->Visible() &&
            !Survives([this] { CloseUp(false); }))
            return true;
        return handled;
    }
    case WM_SHOWWINDOW: {
        FStartUp = false;
        if (!message.WParam)
            return false;
        // The watch has to exist before UpdateScale, which can lead to the form being freed.
        TLifeWatch watch(FLifeMark);
        const bool scaled = UpdateScale(true);
        if (watch.Gone())
            return true;
        if (scaled) {
            FPPI = FForm->CurrentPPI();
            if (UsesCustomStyle(FForm) && ScaleStyledClientSize && (FClientWidth > 0 || FClientHeight > 0)) {
                // SWP_FRAMECHANGED makes the system work out the frame again without moving the
                // window, so the client size is applied against the new frame.
                SetWindowPos(wnd, nullptr, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
                ApplyScaledClientSize();
            }
        }
        return false;
    }
    case WM_WINDOWPOSCHANGING:
        // The request is overwritten with the present bounds, which turns a move or resize into
        // nothing while the form is client-maximised. AfterForm then puts the form's own bounds
        // right.
        if (FDWMClientMaximized) {
            // The window's own place: the form takes the bounds a program gives it before its
            // window is asked to move.
            const TRect stays = WindowBounds(wnd);
            WINDOWPOS* pos = TWMWindowPosMsg(message).WindowPos;
            pos->x = stays.Left;
            pos->y = stays.Top;
            pos->cx = stays.Width();
            pos->cy = stays.Height();
        }
        return false;
    case WM_WINDOWPOSCHANGED:
        return !OnWindowPosChanged();
    case WM_NCCALCSIZE:
        // Answering 0 with the rectangle untouched makes the client area cover the whole window,
        // so no system frame is left.
        if (FDWMClientShadow) {
            message.Result = 0;
            return true;
        }
        if (FDropDownForm && FForm->BorderStyle() == bsNone) {
            // The default calculation runs first and the result is then inset by one pixel per
            // side, which makes room for the border that WM_NCPAINT draws.
            CallWindowProcW(DefWindowProcW, wnd, message.Msg, message.WParam, message.LParam);
            RECT& r = TWMNCCalcSize(message).Rect;
            InflateRect(&r, -1, -1);
            message.Result = 0;
            return true;
        }
        return false;
    case WM_NCPAINT:
        if (FDropDownForm && FForm->BorderStyle() == bsNone) {
            HDC dc = GetWindowDC(wnd);
            TCanvas canvas;
            canvas.SetHandle(dc);
            TRect frame = Rect(0, 0, FForm->Width(), FForm->Height());
            const TColor color = GetStyleSystemColor(FDropDownBorderColor, FForm);
            DrawFrame3D(&canvas, frame, color, color);
            // The canvas lets go of the device context before it is released, so it does not keep
            // a handle that is no longer valid.
            canvas.SetHandle(nullptr);
            ReleaseDC(wnd, dc);
            return true;
        }
        return false;
    case WM_NCLBUTTONDOWN:
        // Read by RestoreSavedBounds: while a press on the non-client area is held, a restored
        // form must not jump to its saved place.
        FNCDrag = true;
        return false;
    case WM_NCLBUTTONUP:
    case WM_NCLBUTTONDBLCLK:
    case WM_EXITSIZEMOVE: // the system's move or size loop took the release itself
        FNCDrag = false;
        return false;
    case WM_CAPTURECHANGED: // a press whose release goes elsewhere
        if (TWMCaptureChanged(message).Wnd != wnd)
            FNCDrag = false;
        return false;
    case WM_SYSCOMMAND: {
        const UINT command = SystemCommand(message.WParam);
        // A close goes to the form untouched, which asks once and hides the window only when the
        // close is accepted (hiding it first would strand a window whose close was refused).
        if (command == SC_CLOSE && FDropDownForm)
            return true;
        // Bounds are saved before the form acts on the command, while they are still the normal
        // ones. FSizeStored protects them: maximise at 800 x 600, then minimise, and the 800 x 600
        // stays stored.
        if (command == SC_MINIMIZE && !FSizeStored && !FMaximized)
            SaveBounds();
        if (command == SC_MAXIMIZE && !FSizeStored && FForm->WindowState() != wsMaximized)
            SaveBounds();
        return false;
    }
    case WM_DPICHANGED:
        // Raised before the form handles the new DPI; OnDpiChanged follows from AfterForm. If the
        // handler frees the form, true stops the message here.
        return !Survives([this] { FOnBeforeChangeScale(this); });
    case WM_DWMNCRENDERINGCHANGED:
        return FDWMClientShadow;
    case CM_STYLECHANGED:
        // Holds back FOnChangeActive until AfterForm sees the same message.
        FStyleChanging = true;
        return false;
    default:
        return false;
    }
}

bool TscStyledForm::StylesMessage(TMessage& message)
{
    if (message.Msg == WM_SYSCOMMAND && FShowStylesMenu) {
        const int command = static_cast<int>(message.WParam);
        // With no style listed there is nothing to pick.
        if (FStyleCount > 0 && command >= int(scStylesMenuCommand) && command <= int(scStylesMenuCommand) + FStyleCount) {
            // Entries follow the base command, so base + 3 picks index 2. The base itself passes
            // the range test too and is clamped to index 0.
            ApplyStyleFromMenu(std::clamp(command - int(scStylesMenuCommand) - 1, 0, FStyleCount - 1));
            return true;
        }
        return false;
    }
    // The new list must be filled after the form has taken the style, so this branch passes the
    // message on itself. It returns true so that NewWndProc does not pass it a second time.
    if (message.Msg == CM_STYLECHANGED && FShowStylesMenu && FSubMenuIndex != -1) {
        // The window stays, and so does its submenu: only the list is made anew.
        ClearStylesMenu();
        if (PassToForm(message)) {
            FillStylesMenu();
            AfterForm(message);
        }
        return true;
    }
    return false;
}

void TscStyledForm::SaveBounds()
{
    // FSizeStored says that FFormBounds is in use; callers test it first so that stored bounds are
    // not overwritten.
    FFormBounds = FForm->BoundsRect();
    FSizeStored = true;
}

// Returns false when scaling freed the form, and this object with it. Otherwise it tracks changes
// of window state that did not come through a system command.
bool TscStyledForm::OnWindowPosChanged()
{
    const TWindowState state = FForm->WindowState();
    // A form that starts minimised or maximised is scaled here. WM_SHOWWINDOW and OnDpiChanged
    // clear FStartUp as well, so this is skipped once either has run.
    if (state != wsNormal && FStartUp) {
        FStartUp = false;
        TLifeWatch watch(FLifeMark);
        const bool scaled = UpdateScale(true);
        if (watch.Gone())
            return false;
        if (scaled && (state == wsMinimized ||
                       (UsesCustomStyle(FForm) && ScaleStyledClientSize && (FClientWidth > 0 || FClientHeight > 0))))
            ApplyScaledClientSize();
    }
    if (FForm->FormStyle() == fsMDIChild) {
        if (state == wsMaximized && !FMaximized && !FSizeStored) {
            FMaximized = true;
            SaveBounds();
        }
        return true;
    }
    if (state == wsMaximized && !FMaximized && !FSizeStored) {
        FMaximized = true;
    } else if (state == wsNormal && FSizeStored && FMaximized && FStyleChanged && !FMinimized) {
        // The frame style changed while the form was maximised, so its saved bounds have to be put
        // back. The flags are cleared before posting, so a further position change does not ask
        // twice, and the post lets the current one finish first.
        FStyleChanged = false;
        FSizeStored = false;
        FMaximized = false;
        PostMessageW(FormHandle(), WM_SCRESTORESIZE, 0, 0);
    }
    return true;
}

// Reacts to what the form made of the message. It is reached only when PassToForm reports that the
// form still exists.
void TscStyledForm::AfterForm(TMessage& message)
{
    HWND wnd = FormHandle();
    switch (message.Msg) {
    case WM_WINDOWPOSCHANGING:
        // A window that stays where it is hears of no change: the form, which took the refused
        // bounds already, is given back the window's.
        if (FDWMClientMaximized && FForm->BoundsRect() != WindowBounds(wnd))
            FForm->SetBoundsRect(WindowBounds(wnd));
        break;
    case WM_CREATE:
        // A window made anew has a fresh system menu and lost its frame bits.
        FStylesMenu = nullptr;
        FStyleCount = 0;
        FSubMenuIndex = -1;
        if (FDWMClientShadow && !Designing())
            UpdateDWMClientFrame();
        if (FDropDownForm)
            SetDropDownForm(true);
        if (FShowStylesMenu && !LoadingOrDesigning())
            CreateStylesMenu();
        break;
    case WM_SIZE:
        if (FDropDownForm) {
            // A WParam of 1 asks for the whole non-client area, so the one-pixel border is redrawn
            // at its new size.
            SendMessageW(wnd, WM_NCPAINT, 1, 0);
            FForm->Invalidate();
        }
        [[fallthrough]];
    case WM_MOVE:
        // Applies to builds 18362 up to and including 21999.
        if (IsFluentUIEnabled() && FFluentUIBackground == scfuibAcrylic && WindowsBuildNumber() >= 18362 &&
            WindowsBuildNumber() < 22000)
            ResetDWMFrameMargins();
        break;
    case WM_ACTIVATE:
        if (IsFluentUIEnabled() && FFluentUIBackground == scfuibAcrylic && !FStopActivateEvents &&
            !FHitTestWndShowing && !IsFormBeingDestroyed() && FFluentUIInactiveAcrylicColorOpaque &&
            !FStopUpdateFluentColor)
            UpdateFluentAcrylicColor();
        // A handler that frees the form makes the case end before another member is read.
        // FStopActivateEvents is cleared only after both tests have used it, so it covers one
        // activation message.
        if (!FStopActivateEvents && !FStyleChanging && !FHitTestWndShowing && !IsFormBeingDestroyed() &&
            !Survives([this] { FOnChangeActive(this); }))
            break;
        FStopActivateEvents = false;
        // Activation may have changed the Z order, and UpdatePosition puts the ring directly below
        // the form again.
        if (FDWMClientShadowHitTest && FDWMClientShadow && HitTestWndVisible())
            UpdateHitTestWndPosition();
        break;
    case WM_SETTINGCHANGE:
        if (IsWindowsXP())
            break;
        // Composition can be switched off and on while the form lives. FWasDWMClientShadow
        // remembers that the shadow was in use, so it comes back with composition; a form that had
        // none stays without.
        if (FDWMClientShadow && !IsDwmCompositionActive()) {
            FWasDWMClientShadow = true;
            FDWMClientShadow = false;
            SetWindowLongPtrW(wnd, GWL_STYLE, GetWindowLongPtrW(wnd, GWL_STYLE) & ~LONG_PTR(0x00C60000));
            HideHitTestWnd();
        } else if (FWasDWMClientShadow && IsDwmCompositionActive()) {
            FWasDWMClientShadow = false;
            FDWMClientShadow = true;
            UpdateDWMClientFrame();
            if (FDWMClientShadowHitTest && FForm->Visible())
                ShowHitTestWnd();
        }
        break;
    case WM_WINDOWPOSCHANGED:
        if (FDWMClientShadowHitTest && FDWMClientShadow) {
            if (IsIconic(wnd) || !FForm->Visible() || FDWMClientMaximized)
                HideHitTestWnd();
            else if (!HitTestWndVisible())
                ShowHitTestWnd();
            // Tested again because the lines above may have hidden the ring, and UpdatePosition
            // would show it once more.
            if (HitTestWndVisible())
                UpdateHitTestWndPosition();
        }
        break;
    case WM_STYLECHANGED:
        FStyleChanged = true;
        // A form in its normal state gets its client size back at once. Otherwise FStyleChanged
        // stays set, and the saved bounds are applied when the form is restored.
        if (!FMaximized && !FMinimized) {
            FStyleChanged = false;
            RestoreClientSize();
        }
        if (FForm == Application->MainForm() && FForm->FormStyle() == fsMDIForm)
            PostMessageW(wnd, WM_SCARRANGEMDICHILDREN, 0, 0);
        PostMessageW(wnd, WM_SCSTYLECHANGED, 0, 0);
        if (UsesCustomStyle(FForm) && IsZoomed(wnd) && IsWindowVisible(wnd) && FForm->BorderStyle() != bsNone &&
            FForm->FormStyle() != fsMDIChild)
            SetTimer(wnd, scFrameTimer, 100, nullptr);
        if (FDWMClientShadow && !IsWindowsXP())
            UpdateDWMClientFrame();
        ExcludeHitTestWndFromPeek();
        break;
    case WM_SYSCOMMAND:
        switch (SystemCommand(message.WParam)) {
        case SC_MINIMIZE:
            FMinimized = true;
            break;
        case SC_MAXIMIZE:
            FMaximized = true;
            break;
        case SC_CLOSE:
            // A minimised child that stays (its close refused or turned into a minimise) and is
            // not the active one keeps an inactive caption.
            if (UsesCustomStyle(FForm) && FForm->FormStyle() == fsMDIChild && wnd && IsWindow(wnd) && IsIconic(wnd))
                if (TCustomForm* frame = Application->MainForm(); frame && frame->ActiveMDIChild() != FForm)
                    SendMessageW(wnd, WM_NCACTIVATE, 0, 0);
            break;
        case SC_RESTORE:
            FMaximized = false;
            // After a style change the saved bounds are put back at once, through this same
            // procedure. Without one the system's own restore stands and the saved bounds are just
            // released. A form that comes back maximised keeps them.
            if (FForm->WindowState() == wsNormal && FSizeStored && FStyleChanged) {
                FMinimized = false;
                FStyleChanged = false;
                FSizeStored = false;
                SendMessageW(wnd, WM_SCRESTORESIZE, 0, 0);
            } else if (FForm->WindowState() == wsNormal) {
                FSizeStored = false;
            }
            break;
        default:
            break;
        }
        break;
    case WM_TIMER:
        ServeTimer(message.WParam);
        break;
    case WM_DPICHANGED:
        OnDpiChanged();
        break;
    case WM_SCSTYLECHANGED:
        FOnStyleChanged(this);
        break;
    case WM_SCARRANGEMDICHILDREN:
        ArrangeMinimizedMDIChildren();
        break;
    case WM_SCRESTORESIZE:
        RestoreSavedBounds();
        break;
    case WM_SCRESTORECLIENTSIZE:
        RestoreClientSize();
        // The client size is the last step of a restore, so the saved bounds may be replaced from
        // here on.
        FSizeStored = false;
        break;
    case CM_STYLECHANGED:
        FStyleChanging = false;
        FMenuTracking = false;
        FUpdating = false;
        break;
    default:
        break;
    }
}

// Apart from the fade, each timer served here is killed on its first tick and so works as a delay.
// Other ids are left alone.
void TscStyledForm::ServeTimer(UINT_PTR id)
{
    HWND wnd = FormHandle();
    switch (id) {
    case scFrameTimer:
        KillTimer(wnd, id);
        SendMessageW(wnd, WM_NCPAINT, 1, 0);
        break;
    case scMenuTrackingTimer:
        // Also when a style change ended the tracking while the menu was open (an item that
        // switches the style): the caption would stay frozen and the timer tick forever.
        KillTimer(wnd, id);
        FMenuTracking = false;
        FUpdating = false;
        UpDateFormNC();
        break;
    case scDropDownFadeTimer:
        FadeStep();
        break;
    case scHitTestWndTimer:
        KillTimer(wnd, id);
        // The ring becomes able to take the mouse first; then the holds set by ShowHitTestWnd are
        // lifted.
        HitTestWndReady();
        FHitTestWndShowing = false;
        FStopUpdateFluentColor = false;
        break;
    default:
        break;
    }
}

void TscStyledForm::OnDpiChanged()
{
    // The scale is settled here, so OnWindowPosChanged must not do its start-up scaling
    // afterwards.
    FStartUp = false;
    UpdateScale(false);
    TLifeWatch watch(FLifeMark);
    FDPIChanged = true;
    FOnChangeScale(this, FScaleFactor);
    // The scale handler may free the form; FForm and the client size can be read only if it did
    // not.
    if (watch.Gone())
        return;
    if (UsesCustomStyle(FForm) && ScaleStyledClientSize && (FClientWidth > 0 || FClientHeight > 0)) {
        SetWindowPos(FormHandle(), nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        ApplyScaledClientSize();
    }
}

// Puts the form back where SaveBounds found it. A sizeable form gets position and size; any other
// gets the position, and its size comes from the stored client size through a posted message.
void TscStyledForm::RestoreSavedBounds()
{
    const bool mdiChild = FForm->FormStyle() == fsMDIChild;
    const bool sizeable = FForm->BorderStyle() == bsSizeable || FForm->BorderStyle() == bsSizeToolWin;
    const bool hasClientSize = FClientWidth > 0 || FClientHeight > 0;
    if (FNCDrag && !mdiChild) {
        // A form dragged out of its maximised state follows the mouse, so the saved place is not
        // applied. The saved size is reduced to 0 x 0, which a later call does not take for a size
        // to restore.
        FFormBounds.Right = FFormBounds.Left;
        FFormBounds.Bottom = FFormBounds.Top;
        if (hasClientSize)
            PostMessageW(FormHandle(), WM_SCRESTORECLIENTSIZE, 0, 0);
        return;
    }
    TRect saved = FFormBounds;
    if (mdiChild) {
        // A child saved partly outside its parent is shifted in with its size kept: (-8, -8) at
        // 400 x 300 becomes (0, 0) at 400 x 300.
        if (saved.Left < 0)
            saved = Bounds(0, saved.Top, saved.Width(), saved.Height());
        if (saved.Top < 0)
            saved = Bounds(saved.Left, 0, saved.Width(), saved.Height());
    }
    if (sizeable && saved.Width() > 0 && saved.Height() > 0) {
        if (FForm->WindowState() == wsNormal)
            FForm->SetBoundsRect(saved);
        return;
    }
    // Also reached by a sizeable form whose saved size is empty: only the position is used, and
    // the present size stays.
    FForm->SetBounds(saved.Left, saved.Top, FForm->Width(), FForm->Height());
    FFormBounds = Bounds(saved.Left, saved.Top, 0, 0);
    if (hasClientSize)
        PostMessageW(FormHandle(), WM_SCRESTORECLIENTSIZE, 0, 0);
}

void TscStyledForm::ArrangeMinimizedMDIChildren()
{
    HWND client = FForm->ClientHandle();
    if (!client)
        return;
    RECT clientRect;
    GetClientRect(client, &clientRect);
    POINT origin{0, 0};
    ClientToScreen(client, &origin);
    for (int i = 0; i < FForm->MDIChildCount(); ++i) {
        // A child without a window is skipped rather than having one made for it.
        HWND child = FForm->MDIChildren(i)->HandleIfAllocated();
        if (!child || !IsWindowVisible(child) || !IsIconic(child))
            continue;
        RECT r;
        GetWindowRect(child, &r);
        // The child's bottom edge in client coordinates, less the client height. With the client's
        // origin at 100 and a height of 500, an icon from 600 to 630 hangs over by 30 and moves to
        // 470, so it ends at exactly 500.
        const int overhang = r.bottom - origin.y - clientRect.bottom;
        if (overhang > 0)
            SetWindowPos(child, nullptr, r.left - origin.x, r.top - origin.y - overhang, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Nothing moves here; the MDI client's frame is only worked out anew.
    if (FForm->WindowState() == wsMaximized)
        SetWindowPos(client, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}
