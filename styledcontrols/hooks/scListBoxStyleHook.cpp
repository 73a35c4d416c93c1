/*
 * Puts a style's colours on a list box: UpdateListColors loads them into FBrush and FFontColor,
 * and the erase code and the colour getters read them from there. WndProc refreshes them when the
 * control is enabled or disabled, fills the space below the items itself, and leaves what it does
 * not answer to the scrolling hook.
 */
#include "scListBoxStyleHook.h"

#include "StdCtrls.h"

TscListBoxStyleHook::TscListBoxStyleHook(TWinControl* control) : TscScrollingStyleHook(control)
{
    FOverrideEraseBkgnd = true;
    UpdateListColors();
}

void TscListBoxStyleHook::UpdateListColors()
{
    TCustomStyleServices* style = StyleServices();
    const bool enabled = FControl->Enabled();
    FBrush->SetColor(style->GetStyleColor(enabled ? scListBox : scListBoxDisabled));
    FFontColor = FControl->StyleElements().Contains(seFont)
                     ? style->GetStyleFontColor(enabled ? sfListItemTextNormal : sfListItemTextDisabled)
                     : FControl->Font()->Color();
}

void TscListBoxStyleHook::EraseUnusedArea(HDC dc)
{
    const TRect client = FControl->ClientRect();
    TRect area = client;
    if (const auto* list = dynamic_cast<TCustomListBox*>(FControl)) {
        const int h = list->ItemHeight();
        const int n = list->Items()->Count();
        if (n > 0 && h > 0) {
            const int top = list->TopIndex();
            // The partly visible row counts as shown.
            const int last = std::min(client.Height() / h + top, n - 1);
            // With rows 16 high, a client 100 high, TopIndex 0 and 3 items, last is min(6, 2) = 2,
            // so filling starts at 3 * 16 = 48.
            area.Top = std::max(0, last - top + 1) * h;
        }
    }
    if (area.IsEmpty())
        return;
    TCanvas canvas;
    canvas.SetHandle(dc);
    canvas.Brush()->SetColor(FBrush->Color());
    canvas.FillRect(area);
    // The DC belongs to the caller, so the canvas lets go of it before it is destroyed.
    canvas.SetHandle(nullptr);
}

void TscListBoxStyleHook::WndProc(TMessage& message)
{
    // The list window's own colours, reflected from its parent: the list's (the scrolling hook
    // leaves them to the control).
    if (message.Msg >= CN_CTLCOLORMSGBOX && message.Msg <= CN_CTLCOLORSTATIC) {
        TMouseTrackControlStyleHook::WndProc(message);
        return;
    }
    switch (message.Msg) {
    case CM_ENABLEDCHANGED:
        // The control's own handling enables the window, which then repaints in these colours.
        UpdateListColors();
        return;
    case WM_ERASEBKGND: {
        const auto* list = dynamic_cast<TCustomListBox*>(FControl);
        // With columns the items do not form one stack, so no single height marks where they end.
        if (list && list->Columns() != 0)
            break;
        EraseUnusedArea(TWMEraseBkgnd(message).DC);
        message.Result = 1;
        FHandled = true;
        return;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        FFocused = message.Msg == WM_SETFOCUS;
        // The bar's members are left alone when this returns false.
        if (!CallDefaultProc(message))
            return;
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        FHandled = true;
        return;
    default:
        break;
    }
    TscScrollingStyleHook::WndProc(message);
}
