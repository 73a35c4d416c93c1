/*
 * Paints list items and closed faces of combo boxes off screen and copies each finished picture to
 * its target in one BitBlt, so no half-drawn state shows. DrawKitComboFace reads the control's
 * state into a TscComboFaceParts, and DrawComboFaceParts turns those parts into pixels; a control
 * that decides its parts itself can call the second directly. PaintKitComboFaceMessage supplies
 * the canvas such a painter draws on. RunWithFaceRedrawOff wraps the messages during which the
 * system would draw a face of its own.
 */
#include "scComboFace.h"

#include "Themes.h"

void PaintComboListItem(TCustomComboBox* control, const TscSelectionLook& look, const DRAWITEMSTRUCT& item,
                        const TscComboItemPainter& content)
{
    // The item is drawn at the origin of a bitmap of its own size and lands at itemRect only with
    // the final BitBlt. The content painter must therefore use the rectangle it is handed, not
    // item.rcItem.
    const TRect itemRect = FromWinRect(item.rcItem);
    // An itemID of UINT(-1), which Windows sends for a field without an item, becomes -1 here and
    // leads to the focus-only branch below.
    const int index = static_cast<int>(item.itemID);
    const TOwnerDrawState state = OwnerDrawStateOf(item.itemState);
    if (index >= 0 && itemRect.Width() > 0 && itemRect.Height() > 0) {
        auto bitmap = MakeBitmap32(itemRect.Width(), itemRect.Height());
        TCanvas* canvas = bitmap->Canvas();
        canvas->Font()->Assign(control->Font());
        const TRect r(0, 0, itemRect.Width(), itemRect.Height());
        const bool selected = state.Contains(odSelected);
        const TscItemColors colors = ListItemColors(control, selected, look);
        canvas->Font()->SetColor(colors.Text);
        canvas->Brush()->SetColor(colors.Background);
        canvas->FillRect(r);
        // In the styled look the selection is drawn over the plain background, and the text colour
        // set above gives way to one that suits it. The focus mark is left out while the list is
        // down.
        if (selected && look.Style == scstStyled) {
            canvas->Font()->SetColor(GetSelectionTextColor(control));
            DrawItemSelection(canvas, r, state.Contains(odFocused) && !control->DroppedDown(), control, true);
        }
        // With a clear brush, text drawn by the content painter leaves the selection behind it
        // intact.
        canvas->Brush()->SetStyle(bsClear);
        content(canvas, r, index, state);
        BitBlt(item.hDC, itemRect.Left, itemRect.Top, r.Width(), r.Height(), canvas->Handle(), 0, 0, SRCCOPY);
    } else if (index < 0 && state.Contains(odFocused)) {
        const TColor color = control->StyleElements().Contains(seFont) && UsesCustomStyle(control)
                                 ? GetStyleSystemColor(clWindowText, control)
                                 : control->Font()->Color();
        TCanvas canvas;
        canvas.SetHandle(item.hDC);
        DrawScaledFocusRectColor(&canvas, itemRect, color, 1.0);
        // The DC belongs to whoever sent the draw request, so the canvas lets go of it before it
        // is destroyed.
        canvas.SetHandle(nullptr);
    }
}

void DrawKitComboFace(TCustomComboBox* control, const TscSelectionLook& look, TCanvas* target,
                      const TscComboFace& face)
{
    const bool dropped = control->DroppedDown();
    const HWND wnd = control->HandleIfAllocated();
    const bool hasFocus = control->Focused();
    const bool custom = UsesCustomStyle(control);
    TscsCtrlState state = control->Enabled() ? scsNormal : scsDisabled;
    // The first match wins: an open list shows as pressed, even over disabled. Focus gets a state
    // of its own only under a custom style with no focus rectangle asked for; otherwise a focused
    // box can still turn hot under the pointer.
    if (dropped) {
        state = scsPressed;
    } else if (hasFocus && !look.ShowFocusRect && custom) {
        state = scsFocused;
    } else if (wnd && control->Enabled() && !control->ComponentState().Contains(csDesigning)) {
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(wnd, &p);
        const RECT client = ToWinRect(control->ClientRect());
        if (PtInRect(&client, p))
            state = scsHot;
    }
    const bool rightToLeft = control->BiDiMode() == bdRightToLeft;
    const TscComboFaceParts parts{
        state,
        face.PushButton,
        control->ScaleFactor(),
        hasFocus && !dropped && (look.ShowFocusRect || !custom),
        face.FocusInset,
        !custom && StyleServices(control)->Enabled() && !IsWindowsXP(),
        rightToLeft,
        [&](TCanvas* c, TRect r) {
            // An index past the end, as after the list has shrunk, leaves the item area empty
            // instead of reading a missing item.
            if (face.ShownIndex != -1 && face.ShownIndex < control->Items()->Count())
                face.DrawItem(c, r, face.ShownIndex, {});
        }};
    DrawComboFaceParts(control, target, parts);
}

void DrawComboFaceParts(TWinControl* control, TCanvas* target, const TscComboFaceParts& parts)
{
    // The system keeps a combo box's window to the height its font needs, whatever height the
    // control was given: the face fills the window there is.
    const TRect window = control->ClientRect();
    const int width = window.Width();
    const int height = window.Height();
    auto bitmap = MakeBitmap32(width, height);
    TCanvas* canvas = bitmap->Canvas();
    PaintParentBackground(control, canvas);
    const TRect all(0, 0, width, height);
    if (parts.PushButton)
        DrawPushButton(canvas, all, parts.State, control, 1.0, false);
    else
        DrawComboButtonFace(canvas, all, parts.State, control, 1.0, false);
    canvas->Font()->Assign(control->Font());
    const TColor textColor = GetButtonTextColor(parts.State, control);
    canvas->Font()->SetColor(textColor);

    // With a width of 120, a height of 24 and a scroll bar width of 17, r starts as (2, 2, 118,
    // 22). Left to right the button becomes (101, 2, 118, 22) and the item is painted from 4 to
    // 99; right to left the button is (2, 2, 19, 22).
    TRect r = InsetRect(all, 2, 2);
    const int cx = GetControlSystemMetrics(control, SM_CXVSCROLL);
    TRect button;
    if (control->BiDiMode() == bdRightToLeft) {
        r.Left += cx;
        button = TRect(2, r.Top, r.Left, r.Bottom);
    } else {
        r.Right -= cx;
        button = TRect(r.Right, r.Top, width - 2, r.Bottom);
    }
    const TRect focusRect = r;
    canvas->Brush()->SetStyle(bsClear);
    parts.DrawItem(canvas, TRect(r.Left + 2, r.Top, r.Right - 2, r.Bottom));
    if (parts.FocusRect) {
        // The item painter may have changed the font colour, so it is set again before the focus
        // rectangle is drawn on top of the item.
        canvas->Font()->SetColor(textColor);
        DrawScaledFocusRect(canvas, InsetRect(focusRect, parts.FocusInset, parts.FocusInset), parts.Scale);
    }
    // The drop-down part knows only normal and disabled; hot and pressed show in the face alone.
    const TscsCtrlState partState = control->Enabled() ? scsNormal : scsDisabled;
    if (parts.ThemedButton)
        DrawComboDropDownButton(canvas, button, partState, control, parts.Scale, parts.ButtonAtLeft, true);
    else
        DrawDropDownArrow(canvas, button, textColor, control, parts.Scale);
    BitBlt(target->Handle(), 0, 0, width, height, canvas->Handle(), 0, 0, SRCCOPY);
}

void PaintKitComboFaceMessage(TWinControl* control, TMessage& message, const std::function<void(TCanvas*)>& paint)
{
    const HWND wnd = control->HandleIfAllocated();
    TCanvas canvas;
    PAINTSTRUCT ps{};
    const HDC given = TWMPaint(message).DC;
    // BeginPaint is called only when the message carries no DC, and EndPaint below must match it
    // under the same condition.
    canvas.SetHandle(given ? given : BeginPaint(wnd, &ps));
    paint(&canvas);
    canvas.SetHandle(nullptr);
    if (!given)
        EndPaint(wnd, &ps);
    // A result of 1 for WM_ERASEBKGND tells Windows that the background is done.
    message.Result = message.Msg == WM_ERASEBKGND ? 1 : 0;
}

bool RunWithFaceRedrawOff(TWinControl* control, TMessage& message, const std::function<void(TMessage&)>& inherited)
{
    const UINT msg = message.Msg;
    const HWND wnd = control->HandleIfAllocated();
    // Returning false means inherited has not run, so the caller still has to process the message.
    // Hidden controls are left out because WM_SETREDRAW with TRUE would give their window the
    // visible style.
    if ((msg != WM_SETFOCUS && msg != WM_KILLFOCUS && msg != CB_SETCURSEL) || !control->Visible() || !wnd)
        return false;
    // The system would paint its own face in between: nothing shows until the one redraw.
    SendMessageW(wnd, WM_SETREDRAW, FALSE, 0);
    try {
        inherited(message);
    } catch (...) {
        // Without this an exception from the inherited handler would leave the window unable to
        // repaint.
        SendMessageW(wnd, WM_SETREDRAW, TRUE, 0);
        throw;
    }
    SendMessageW(wnd, WM_SETREDRAW, TRUE, 0);
    // Turning redraw on does not repaint by itself; RDW_UPDATENOW has the face painted before this
    // returns.
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return true;
}
