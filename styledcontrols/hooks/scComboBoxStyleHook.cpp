/*
 * Paints a combo box with the parts and colours of the active style and replaces its list's frame
 * and scroll bar with ones drawn here. WndProc serves the combo box window and leads to
 * PaintMessage, which lays down frame and button through PaintFace and then the item;
 * ListWindowProc serves the subclassed list. The bar's geometry is worked out afresh from the list
 * window whenever it is needed, in that window's coordinates, and presses, moves and timer ticks
 * change the looks of its parts and scroll through ScrollListTo. Where a call may run handlers
 * that end the hook, a false answer means returning at once without touching a member.
 */
#include "scComboBoxStyleHook.h"

#include <cmath>

#include "Forms.h"
#include "Math.h"
#include "scColorBoxes.h"

namespace {

// The geometry methods answer an empty rectangle for a part that does not exist, and such a part
// must not catch any point.
bool Contains(const TRect& r, TPoint p) { return !r.IsEmpty() && r.Contains(p); }

} // namespace

TscComboBoxStyleHook::TscComboBoxStyleHook(TWinControl* control) : TMouseTrackControlStyleHook(control)
{
    FOverrideEraseBkgnd = GetComboStyle() == csSimple;
    RefreshColors();
    // The hook may come after the children: a combo box made before the style was switched on.
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (Handle() && GetComboBoxInfo(Handle(), &info)) {
        SubclassList(info.hwndList);
        // A combo box without an edit may name itself here. FEditHandle has to stay null then,
        // because the painting code takes a set handle to mean that an edit window shows the text.
        if (info.hwndItem && info.hwndItem != Handle())
            FEditHandle = info.hwndItem;
    }
}

TscComboBoxStyleHook::~TscComboBoxStyleHook()
{
    if (const HWND list = ListHandle()) {
        // The timer is stopped while the list is still attached; later ticks would go to the
        // list's own procedure. The code may be -1 here, for a timer already stopped, and killing
        // that again does no harm.
        if (FListBoxTimerCode != 0)
            KillTimer(list, ListRepeatTimer);
        // The list measures its frame its own way again.
        FListLink.Detach();
        SetWindowPos(list, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

// Attaches the first list offered and ignores later ones. SWP_FRAMECHANGED then brings a
// WM_NCCALCSIZE to ListWindowProc, which makes room for the drawn bar, so it has to follow the
// attachment.
void TscComboBoxStyleHook::SubclassList(HWND list)
{
    if (!list || ListHandle() || !FListLink.Attach(list))
        return;
    SetWindowPos(list, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

LRESULT TscComboBoxStyleHook::CallListProc(const TMessage& message)
{
    // The copy keeps the caller's message as it was; the caller decides what to do with the
    // returned result. Structures reached through LParam are still shared with the list.
    TMessage passed = message;
    FListLink.CallNext(passed);
    return passed.Result;
}

bool TscComboBoxStyleHook::AcceptMessage(TMessage&) { return FControl->StyleElements().Contains(seBorder); }

TComboBoxStyle TscComboBoxStyleHook::GetComboStyle() const
{
    if (auto* combo = dynamic_cast<const TCustomComboBox*>(FControl))
        return combo->Style();
    if (!Handle())
        return csDropDown;
    // The order matters: the masks overlap and the last match wins. Style bits 0x13 match 0x02,
    // 0x01, 0x03 and then 0x13, which gives csOwnerDrawFixed; 0x23 does not match because bit 0x20
    // is missing.
    static constexpr std::pair<TComboBoxStyle, DWORD> Masks[] = {
        {csDropDown, 0x02}, {csSimple, 0x01}, {csDropDownList, 0x03}, {csOwnerDrawFixed, 0x13}, {csOwnerDrawVariable, 0x23}};
    const DWORD style = static_cast<DWORD>(GetWindowLongW(Handle(), GWL_STYLE));
    TComboBoxStyle result = csDropDown;
    for (const auto& [value, mask] : Masks)
        if ((style & mask) == mask)
            result = value;
    return result;
}

bool TscComboBoxStyleHook::IsDroppedDown() const
{
    if (auto* combo = dynamic_cast<const TCustomComboBox*>(FControl))
        return combo->DroppedDown();
    return Handle() && SendMessageW(Handle(), CB_GETDROPPEDSTATE, 0, 0) != 0;
}

bool TscComboBoxStyleHook::ListShown() const
{
    // A simple combo box's list is always shown, whatever the system answers for its dropped state.
    return GetComboStyle() == csSimple || IsDroppedDown();
}

int TscComboBoxStyleHook::ComboItemIndex() const
{
    // -1 stands for no selection as well as for no window.
    return Handle() ? static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0)) : -1;
}

void TscComboBoxStyleHook::RefreshColors()
{
    const TStyleElements elements = FControl->StyleElements();
    const bool enabled = FControl->Enabled();
    // A style element that is switched off falls back to the control's own colour. The enabled
    // state is read here once, which is why CM_ENABLEDCHANGED calls this again.
    FBrush->SetColor(elements.Contains(seClient)
                         ? StyleServices()->GetStyleColor(enabled ? scComboBox : scComboBoxDisabled)
                         : FControl->Color());
    FFontColor = elements.Contains(seFont)
                     ? StyleServices()->GetStyleFontColor(enabled ? sfComboBoxItemNormal : sfComboBoxItemDisabled)
                     : FControl->Font()->Color();
}

void TscComboBoxStyleHook::GetDropButtonRect(TRect& rect)
{
    // For a client area of 200 by 22 and a scroll bar width of 17 the button is 182 to 198 across
    // and 2 to 20 down; right to left it is 2 to 18 across.
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    rect = InsetRect(FControl->ClientRect(), 2, 2);
    if (FControl->BiDiMode() == bdRightToLeft)
        rect.Right = rect.Left + cx - 1;
    else
        rect.Left = rect.Right - cx + 1;
}

// Imitates the draw request that Windows sends for an owner-drawn item, so that the face and the
// list are painted by the same handler.
void TscComboBoxStyleHook::DrawFaceItem(TCanvas* canvas, int index, bool selected, const TRect& rect)
{
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_COMBOBOX;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(Handle()));
    item.itemID = static_cast<UINT>(index);
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = selected ? ODS_SELECTED | ODS_FOCUS : 0;
    item.hwndItem = Handle();
    item.hDC = canvas->Handle();
    item.rcItem = ToWinRect(rect);
    if (ListHandle())
        item.itemData = static_cast<ULONG_PTR>(SendMessageW(ListHandle(), LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
    // The control's owner-draw handler paints the item.
    FControl->Perform(CN_DRAWITEM, 0, LParamOf(&item));
}

// Draws the frame and button off screen and copies them, leaving out the area where the item or
// edit window shows. The clip region it leaves on the canvas is not undone here; PaintMessage
// saves and restores the context around the call.
void TscComboBoxStyleHook::PaintFace(TCanvas* canvas)
{
    TCustomStyleServices* style = StyleServices();
    if (!style || !style->Available())
        return;
    const bool enabled = FControl->Enabled();
    const bool dropped = IsDroppedDown();
    const TThemedComboBox button = !enabled ? tcDropDownButtonDisabled
                                   : dropped ? tcDropDownButtonPressed
                                   : FMouseOnButton ? tcDropDownButtonHot
                                                    : tcDropDownButtonNormal;
    const TThemedComboBox border = !enabled ? tcBorderDisabled
                                   : FControl->Focused() ? tcBorderFocused
                                   : FMouseInControl ? tcBorderHot
                                                     : tcBorderNormal;
    // The window may be lower than the control's height: the system sizes a combo box to its font.
    const TRect r = FControl->ClientRect();
    auto bitmap = MakeBitmap32(r.Width(), r.Height());
    const HDC dc = bitmap->Canvas()->Handle();
    const bool simple = GetComboStyle() == csSimple;
    if (simple && ListHandle()) {
        RECT combo, list;
        GetWindowRect(Handle(), &combo);
        GetWindowRect(ListHandle(), &list);
        TRect top = r;
        // The frame of a simple combo box surrounds just the part above its list. With the combo
        // box at screen row 100 and the list at 121, the frame is 21 high.
        top.Bottom = list.top - combo.top;
        style->DrawElement(dc, TCustomStyleServices::GetElementDetails(border), top);
        bitmap->Canvas()->Brush()->SetColor(style->GetSystemColor(clBtnFace));
        // Covers the strip left below the list. With the combo box ending at 250, the list at 245
        // and a client height of 150, it fills rows 145 to 150.
        bitmap->Canvas()->FillRect(TRect(0, r.Bottom - (combo.bottom - list.bottom), r.Right, r.Bottom));
    } else {
        style->DrawElement(dc, TCustomStyleServices::GetElementDetails(border), r);
    }
    TRect dropRect;
    GetDropButtonRect(dropRect);
    TRect text = InsetRect(FControl->ClientRect(), 3, 3);
    if (FControl->BiDiMode() == bdRightToLeft)
        text.Left = dropRect.Right + 2;
    else
        text.Right = dropRect.Left - 2;
    if (!FControl->StyleElements().Contains(seClient) && !FEditHandle) {
        bitmap->Canvas()->Brush()->SetColor(FControl->Color());
        bitmap->Canvas()->FillRect(text);
    }
    if (!simple)
        style->DrawElement(dc, TCustomStyleServices::GetElementDetails(button), dropRect, nullptr, FControl->CurrentPPI());
    // With a selected item its area is left for the item drawing that follows, which avoids
    // flicker. With neither selection nor edit nothing is excluded, so the background fills the
    // empty face.
    if (SendMessageW(Handle(), CB_GETCURSEL, 0, 0) >= 0 && !FEditHandle) {
        ExcludeClipRect(canvas->Handle(), text.Left, text.Top, text.Right, text.Bottom);
    } else if (FEditHandle) {
        RECT edit;
        GetWindowRect(FEditHandle, &edit);
        // A count of 2 converts both corners of the rectangle from screen to combo box
        // coordinates.
        MapWindowPoints(HWND_DESKTOP, Handle(), reinterpret_cast<POINT*>(&edit), 2);
        ExcludeClipRect(canvas->Handle(), edit.left, edit.top, edit.right, edit.bottom);
    }
    BitBlt(canvas->Handle(), 0, 0, r.Width(), r.Height(), dc, 0, 0, SRCCOPY);
}

void TscComboBoxStyleHook::PaintMessage(TMessage& message)
{
    const HDC given = TWMPaint(message).DC;
    PAINTSTRUCT ps{};
    const HDC dc = given ? given : BeginPaint(Handle(), &ps);
    TCanvas canvas;
    canvas.SetHandle(dc);
    // PaintFace cuts the item's area out of the clip region. Without the restore after it the item
    // drawn below would be clipped away.
    int saved = SaveDC(dc);
    PaintFace(&canvas);
    RestoreDC(dc, saved);
    // RestoreDC has put back the context's earlier pen, brush and font, so the canvas must not
    // count on what it had selected.
    canvas.Refresh();
    if (GetComboStyle() != csSimple && !FEditHandle) {
        TRect button;
        GetDropButtonRect(button);
        TRect item = InsetRect(FControl->ClientRect(), 3, 3);
        if (FControl->BiDiMode() == bdRightToLeft)
            item.Left = button.Right + 1;
        else
            item.Right = button.Left - 1;
        saved = SaveDC(dc);
        // Keeps an owner-draw handler from painting over the button and the frame.
        IntersectClipRect(dc, item.Left, item.Top, item.Right, item.Bottom);
        // While the list is open the face shows the index recorded by ComboNotification rather
        // than asking the window.
        DrawFaceItem(&canvas, IsDroppedDown() ? FTempItemIndex : ComboItemIndex(), FControl->Focused(), item);
        RestoreDC(dc, saved);
    }
    // The canvas lets go of the context before EndPaint gives it back, or before the caller that
    // lent it uses it again.
    canvas.SetHandle(nullptr);
    if (!given)
        EndPaint(Handle(), &ps);
    FHandled = true;
}

// Handles codes from WM_COMMAND and from the reflected CN_COMMAND. Focus changes just repaint and
// unknown codes do nothing; the others run on to the shared end, which stops the bar's timer and
// clears the hot button.
void TscComboBoxStyleHook::ComboNotification(UINT code)
{
    switch (code) {
    case CBN_SETFOCUS:
    case CBN_KILLFOCUS:
        // The focus came to or left the edit, whose box shows it.
        Invalidate();
        return;
    case CBN_DROPDOWN:
    case CBN_CLOSEUP:
        // No press on the closed list's bar lasts to its next opening.
        EndListPress();
        break;
    case CBN_SELCHANGE:
    case CBN_SELENDOK:
    case CBN_SELENDCANCEL:
        // A key may move the selection while the thumb is held: that press lasts to its release.
        break;
    default:
        return;
    }
    // On opening, the index is recorded before the first repaint with the list down, since
    // PaintMessage reads it from then on.
    if (code == CBN_SELCHANGE || code == CBN_DROPDOWN)
        FTempItemIndex = ComboItemIndex();
    if (FListBoxTimerCode != 0)
        StopListTimer();
    FMouseOnButton = false;
    Invalidate();
}

void TscComboBoxStyleHook::MouseEnter()
{
    TMouseTrackControlStyleHook::MouseEnter();
    Invalidate();
}

void TscComboBoxStyleHook::MouseLeave()
{
    TMouseTrackControlStyleHook::MouseLeave();
    // The hot button is kept while the list is open, because the pointer then leaves for the list.
    if (!IsDroppedDown() && FMouseOnButton)
        FMouseOnButton = false;
    Invalidate();
}

void TscComboBoxStyleHook::WndProc(TMessage& message)
{
    const UINT msg = message.Msg;
    if ((msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) || (msg >= CN_CTLCOLORMSGBOX && msg <= CN_CTLCOLORSTATIC)) {
        const TWMCtlColor color(message);
        const HDC dc = color.ChildDC;
        SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(FFontColor)));
        // The brush is coloured anew for each request, so a change of colour or enabled state
        // shows without a separate refresh. The hook keeps the brush; the system just borrows the
        // handle returned below.
        FBrush->SetColor(FControl->StyleElements().Contains(seClient)
                             ? StyleServices()->GetStyleColor(FControl->Enabled() ? scComboBox : scEditDisabled)
                             : FControl->Color());
        SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(FBrush->Color())));
        if (msg == WM_CTLCOLORLISTBOX && !ListHandle() && color.ChildWnd)
            SubclassList(color.ChildWnd);
        message.Result = reinterpret_cast<LRESULT>(FBrush->Handle());
        FHandled = true;
        return;
    }
    switch (msg) {
    case CM_FOCUSCHANGED:
        Invalidate();
        break;
    case CM_ENABLEDCHANGED:
        RefreshColors();
        break;
    case WM_COMMAND:
    case CN_COMMAND:
        ComboNotification(HIWORD(message.WParam));
        break;
    case WM_PARENTNOTIFY:
        if (LOWORD(message.WParam) == WM_CREATE) {
            const HWND child = TWMParentNotify(message).ChildWnd;
            // The first child created is taken for the list and the next for the edit. Once both
            // are known, further children are ignored.
            if (!ListHandle())
                SubclassList(child);
            else if (!FEditHandle)
                FEditHandle = child;
        }
        return;
    case WM_ERASEBKGND: {
        auto* combo = dynamic_cast<TscCustomComboBox*>(FControl);
        // Paints the full face already during the erase, so that no bare background shows before
        // WM_PAINT. The erase message carries its device context in WParam, just where
        // PaintMessage looks for one, so BeginPaint is not called.
        if (combo && !combo->IsCustomFaceDrawn() && GetComboStyle() != csDropDown && GetComboStyle() != csSimple) {
            TMessage paint{WM_PAINT, message.WParam, 0, 0};
            PaintMessage(paint);
            message.Result = 1;
            FHandled = true;
            return;
        }
        break;
    }
    case WM_PAINT: {
        auto* combo = dynamic_cast<TscCustomComboBox*>(FControl);
        // A control that draws its own face gets the message back: FHandled is not set here.
        if (combo && combo->IsCustomFaceDrawn())
            return;
        if (auto* colorBox = dynamic_cast<TscColorBox*>(FControl); colorBox && colorBox->IsCustomFaceDrawn())
            return;
        PaintMessage(message);
        return;
    }
    case WM_MOUSEMOVE: {
        // The default procedure goes first, and if it answers false the hook's fields are left
        // alone. FHandled is set at the end so that the move is not processed twice.
        if (!CallDefaultProc(message))
            return;
        TMouseTrackControlStyleHook::WndProc(message);
        TRect button;
        GetDropButtonRect(button);
        const bool onButton = Contains(button, TWMMouse(message).Pos());
        // Repaints on a change alone, and just the button, as moves arrive in quick succession.
        if (onButton != FMouseOnButton) {
            FMouseOnButton = onButton;
            const RECT r = ToWinRect(button);
            InvalidateRect(Handle(), &r, FALSE);
        }
        FHandled = true;
        return;
    }
    case WM_DRAWITEM:
    case CN_DRAWITEM:
        if (!CallDefaultProc(message))
            return;
        FHandled = true;
        return;
    default:
        break;
    }
    TMouseTrackControlStyleHook::WndProc(message);
}

// ---------------------------------------------------------------------------------------------
// The drop-down list's frame and scroll bar.

int TscComboBoxStyleHook::ListTimerInterval(int code)
{
    // Every first delay, paging down's included, is 300 ms; the repeats follow at 50 ms.
    return code >= 1 && code <= 4 ? 300 : 50;
}

// Codes 1 to 4 are the first delay after a press on the up arrow, the down arrow, the track above
// the thumb and the track below it. Codes 5 to 8 are their repeats in the same order.
void TscComboBoxStyleHook::StartListTimer(int code)
{
    if (FListBoxTimerCode != 0)
        StopListTimer();
    FListBoxTimerCode = code;
    SetTimer(ListHandle(), ListRepeatTimer, static_cast<UINT>(ListTimerInterval(code)), nullptr);
}

void TscComboBoxStyleHook::StopListTimer()
{
    // -1 marks a stopped timer and 0 one that was never started. ListTimerStep does nothing for
    // either, so a tick already in the queue is harmless.
    FListBoxTimerCode = -1;
    if (ListHandle())
        KillTimer(ListHandle(), ListRepeatTimer);
}

// In list window coordinates, where the top left of the frame is 0, 0. A left-to-right list of 200
// by 150 with a 17-pixel bar gives 182 to 199 across and 1 to 149 down, just inside the one-pixel
// frame; right to left it is 1 to 18 across.
TRect TscComboBoxStyleHook::ListBarRect() const
{
    if (!ListHandle())
        return TRect();
    RECT w;
    GetWindowRect(ListHandle(), &w);
    const int width = w.right - w.left;
    const int height = w.bottom - w.top;
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    TRect r(2, 2, width, height);
    if (FControl->BiDiMode() == bdRightToLeft)
        r.Right = r.Left + cx;
    else
        r.Left = r.Right - cx;
    if (height > 30)
        r = TRect(r.Left - 1, r.Top - 1, r.Right - 1, r.Bottom - 1);
    return r;
}

TRect TscComboBoxStyleHook::ListBarHitRect() const
{
    // An empty answer also tells ListWindowProc that the list has no vertical bar, and sends its
    // messages down the shorter branch.
    if (!ListHandle() || !(GetWindowLongW(ListHandle(), GWL_STYLE) & WS_VSCROLL))
        return TRect();
    RECT w;
    GetWindowRect(ListHandle(), &w);
    TRect r(0, 0, w.right - w.left, w.bottom - w.top);
    // The bar and the frame beside it, at either edge: right to left the bar's last column lies
    // one past the bar's width.
    if (FControl->BiDiMode() == bdRightToLeft)
        r.Right = GetSystemMetrics(SM_CYVSCROLL) + 1;
    else
        r.Left = r.Right - GetSystemMetrics(SM_CYVSCROLL) - 1;
    return r;
}

TRect TscComboBoxStyleHook::ListUpArrowRect() const
{
    TRect r = ListBarRect();
    if (r.Height() <= 0)
        return TRect();
    // Half the bar's height is the limit, so the two arrows cannot overlap: a bar 148 high with
    // 17-pixel arrows has this one at 1 to 18, a bar 20 high gives 10 to each.
    r.Bottom = r.Top + std::min(r.Height() / 2, GetSystemMetrics(SM_CYVTHUMB));
    return r;
}

TRect TscComboBoxStyleHook::ListDownArrowRect() const
{
    TRect r = ListBarRect();
    if (r.Height() <= 0)
        return TRect();
    r.Top = r.Bottom - std::min(r.Height() / 2, GetSystemMetrics(SM_CYVTHUMB));
    return r;
}

TRect TscComboBoxStyleHook::ListTrackRect() const
{
    TRect r = ListBarRect();
    if (r.Width() <= 0)
        return TRect();
    // For the bar from 1 to 149 with 17-pixel arrows the track is 18 to 132.
    r.Top += GetSystemMetrics(SM_CYVTHUMB);
    r.Bottom -= GetSystemMetrics(SM_CYVTHUMB);
    return r;
}

int TscComboBoxStyleHook::ListTop() const
{
    return static_cast<int>(SendMessageW(ListHandle(), LB_GETTOPINDEX, 0, 0));
}

int TscComboBoxStyleHook::ListCount() const
{
    return static_cast<int>(SendMessageW(ListHandle(), LB_GETCOUNT, 0, 0));
}

int TscComboBoxStyleHook::ListPageLines() const
{
    const int itemHeight = static_cast<int>(SendMessageW(ListHandle(), LB_GETITEMHEIGHT, 0, 0));
    RECT client;
    GetClientRect(ListHandle(), &client);
    // Counts whole lines by the height of the first item: a client height of 148 and items of 18
    // give 8. A height that is not positive gives 0 rather than a division by zero.
    return itemHeight > 0 ? client.bottom / itemHeight : 0;
}

// Besides the thumb's place this works out FInvsibleCount, the number of items that do not fit in
// the list, which DragListThumb uses as its scroll range. That is why it is not const.
TRect TscComboBoxStyleHook::ListThumbRect()
{
    TRect r = ListBarRect();
    const TRect up = ListUpArrowRect();
    const TRect down = ListDownArrowRect();
    r.Top = up.Bottom;
    r.Bottom = down.Top;
    double room = r.Height();
    const int top = ListTop();
    const int count = ListCount();
    // An empty list or a bar without room between its arrows would mean dividing by zero further
    // on. The whole space is returned and FInvsibleCount keeps its former value.
    if (count * room == 0)
        return r;
    // The top edge is the share of items scrolled past: with 114 pixels of room and item 10 of 20
    // at the top, it lies 57 below the up arrow, at 75.
    r.Top += RoundToInt(top / static_cast<double>(count) * room);
    RECT w;
    GetWindowRect(ListHandle(), &w);
    const int listHeight = w.bottom - w.top;
    const int itemHeight = static_cast<int>(SendMessageW(ListHandle(), LB_GETITEMHEIGHT, 0, 0));
    FInvsibleCount = 0;
    int total = 1;
    for (int i = 0; i < count; ++i) {
        total += itemHeight;
        // Remembers the first item that overruns the list. With 20 items of 18 in a list 150 high,
        // total passes 150 at index 8, so 12 items do not fit.
        if (total > listHeight && FInvsibleCount == 0)
            FInvsibleCount = count - i;
    }
    const int margin = GetComboStyle() == csSimple ? 4 : 2;
    int visible = 0;
    int last = top;
    for (int i = top; i < count; ++i) {
        visible += itemHeight;
        // The item that overruns is already counted in visible but not in last, so a partly shown
        // final item does not count as reached. From item 10 in that list, visible ends at 162 and
        // last at 18.
        if (visible >= listHeight - margin)
            break;
        ++last;
    }
    r.Bottom = r.Top + RoundToInt(visible / static_cast<double>(total) * room);
    const int minimum = GetSystemMetrics(SM_CXVSCROLL) / 2;
    if (minimum > r.Height()) {
        // Enlarging the thumb takes room from its travel, so the position is worked out again in
        // what is left. With a minimum of 8 and a thumb of 3, the room shrinks by 6.
        room -= minimum - r.Height() + 1;
        r.Top = up.Bottom + RoundToInt(top / static_cast<double>(count) * room);
        r.Bottom = r.Top + minimum;
    }
    // Whenever the last item shows, rounding and the minimum size leave no gap above the arrow.
    if (last >= count - 1 && r.Bottom != down.Top) {
        // Moves the thumb without resizing it. In the same list scrolled to item 12, rounding
        // gives 86 to 131 while the down arrow starts at 132, so the thumb becomes 87 to 132.
        const int height = r.Height();
        r.Bottom = down.Top;
        r.Top = r.Bottom - height;
    }
    return r;
}

// Runs from the up arrow to the thumb. An empty thumb leaves the whole track to this part, and to
// the lower one too, so ListPress, which asks here first, pages up.
TRect TscComboBoxStyleHook::ListUpperTrackRect()
{
    TRect r = ListTrackRect();
    const TRect thumb = ListThumbRect();
    if (thumb.Height() > 0)
        r.Bottom = thumb.Top;
    return r;
}

TRect TscComboBoxStyleHook::ListLowerTrackRect()
{
    TRect r = ListTrackRect();
    const TRect thumb = ListThumbRect();
    if (thumb.Height() > 0)
        r.Top = thumb.Bottom;
    return r;
}

void TscComboBoxStyleHook::FillListFrame(TCanvas* canvas, const TRect& rect)
{
    canvas->Brush()->SetColor(StyleServices()->GetSystemColor(clWindowFrame));
    canvas->FillRect(rect);
}

// With a null dc it borrows the list's window context and gives it back at the end; a context
// passed in stays with the caller. It draws nothing while the list is closed or has no vertical
// bar, so callers need not check.
void TscComboBoxStyleHook::DrawListBar(HDC dc)
{
    if (!ListHandle() || !ListShown() || !(GetWindowLongW(ListHandle(), GWL_STYLE) & WS_VSCROLL))
        return;
    const bool own = dc == nullptr;
    if (own)
        dc = GetWindowDC(ListHandle());
    const TRect bar = ListBarRect();
    if (bar.Width() > 0) {
        auto bitmap = MakeBitmap32(bar.Width(), bar.Height());
        const HDC b = bitmap->Canvas()->Handle();
        // Lets the parts be drawn at their window coordinates in a bitmap no larger than the bar.
        // The origin must be back at 0, 0 before the copy, which reads from there.
        SetWindowOrgEx(b, bar.Left, bar.Top, nullptr);
        TCustomStyleServices* style = StyleServices();
        if (style && style->Available()) {
            const int dpi = FControl->CurrentPPI();
            const TRect up = ListUpArrowRect();
            const TRect down = ListDownArrowRect();
            const TRect room(bar.Left, up.Bottom, bar.Right, down.Top);
            if (room.Height() > 0)
                style->DrawElement(b, TCustomStyleServices::GetElementDetails(tsUpperTrackVertNormal), room, nullptr, dpi);
            // The thumb goes over the track, which was drawn across the whole room between the
            // arrows.
            style->DrawElement(b, TCustomStyleServices::GetElementDetails(FVSliderState), ListThumbRect(), nullptr, dpi);
            style->DrawElement(b, TCustomStyleServices::GetElementDetails(FVUpState), up, nullptr, dpi);
            style->DrawElement(b, TCustomStyleServices::GetElementDetails(FVDownState), down, nullptr, dpi);
        }
        SetWindowOrgEx(b, 0, 0, nullptr);
        BitBlt(dc, bar.Left, bar.Top, bar.Width(), bar.Height(), b, 0, 0, SRCCOPY);
    }
    if (own)
        ReleaseDC(ListHandle(), dc);
}

// The distance from the window's corner to its client area. It is not the same on both sides:
// right to left the bar lies at the left, so with a 17-pixel bar the client area starts at 18, 1
// instead of 1, 1.
TPoint TscComboBoxStyleHook::ListClientOrigin() const
{
    RECT window;
    GetWindowRect(ListHandle(), &window);
    POINT origin{0, 0};
    ClientToScreen(ListHandle(), &origin);
    return Point(origin.x - window.left, origin.y - window.top);
}

TPoint TscComboBoxStyleHook::ListPointFromClient(TPoint p) const
{
    const TPoint origin = ListClientOrigin();
    return Point(p.X + origin.X, p.Y + origin.Y);
}

void TscComboBoxStyleHook::DrawListFrame()
{
    const HDC dc = GetWindowDC(ListHandle());
    RECT window;
    GetWindowRect(ListHandle(), &window);
    const TPoint origin = ListClientOrigin();
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    if (width < 5000 && height < 5000) {
        RECT client;
        GetClientRect(ListHandle(), &client);
        // Keeps the fill off the items. The context is saved after this, so the exclusion still
        // holds when the bar is drawn.
        ExcludeClipRect(dc, origin.X, origin.Y, origin.X + client.right, origin.Y + client.bottom);
        const int saved = SaveDC(dc);
        TCanvas canvas;
        canvas.SetHandle(dc);
        FillListFrame(&canvas, TRect(0, 0, width, height));
        canvas.SetHandle(nullptr);
        RestoreDC(dc, saved);
        // The bar lies in the frame area that has just been filled, so it has to come after the
        // fill.
        DrawListBar(dc);
    }
    ReleaseDC(ListHandle(), dc);
}

// Hands the message to the list's own procedure under HookSurvives. On false the caller must
// return without using a member.
bool TscComboBoxStyleHook::PassToList(TMessage& message)
{
    return HookSurvives([&] { message.Result = CallListProc(message); });
}

bool TscComboBoxStyleHook::ScrollListTo(int top, bool drawBar)
{
    const HWND list = ListHandle();
    RECT window;
    GetWindowRect(list, &window);
    const RECT all{0, 0, window.right - window.left, window.bottom - window.top};
    // The redraw paints owner-drawn items through the combo box's handlers.
    if (!HookSurvives([&] {
            // Drawing is off during the move so that the list does not scroll its pixels in
            // between; one full repaint follows. LB_SETTOPINDEX comes back through ListWindowProc,
            // which passes it on by way of ScrollOpenListByKey.
            SendMessageW(list, WM_SETREDRAW, FALSE, 0);
            SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
            SendMessageW(list, WM_SETREDRAW, TRUE, 0);
            RedrawWindow(list, &all, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }))
        return false;
    if (drawBar)
        DrawListBar(nullptr);
    return true;
}

bool TscComboBoxStyleHook::ScrollOpenListByKey(TMessage& message)
{
    const HWND list = ListHandle();
    const bool xp = IsWindowsXP();
    if (!HookSurvives([&] {
            if (xp)
                SendMessageW(list, WM_SETREDRAW, FALSE, 0);
            message.Result = CallListProc(message);
            if (xp) {
                SendMessageW(list, WM_SETREDRAW, TRUE, 0);
                RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            }
        }))
        return false;
    // The list has handled the message by now, so the thumb is drawn for the new top item.
    DrawListBar(nullptr);
    return true;
}

// The answer tells ListMove whether a redraw is due, so that moves within one part do not repaint
// the bar.
bool TscComboBoxStyleHook::SetLook(TThemedScrollBar& look, TThemedScrollBar value)
{
    if (look == value)
        return false;
    look = value;
    return true;
}

void TscComboBoxStyleHook::ResetLooks()
{
    FVSliderState = tsThumbBtnVertNormal;
    FVUpState = tsArrowBtnUpNormal;
    FVDownState = tsArrowBtnDownNormal;
}

// Takes a point in list window coordinates and answers false just when a scroll did. Looks are
// drawn before scrolling and timers started after it, so no timer is started once the hook is
// gone.
bool TscComboBoxStyleHook::ListPress(TPoint p)
{
    // ListRelease tests this point later to know whether the press took the capture.
    FDownPos = p;
    FListBoxDown = true;
    if (!Contains(ListBarHitRect(), p)) {
        if (FVSliderState != tsThumbBtnVertNormal || FVUpState != tsArrowBtnUpNormal ||
            FVDownState != tsArrowBtnDownNormal) {
            ResetLooks();
            DrawListBar(nullptr);
        }
        return true;
    }
    const TRect thumb = ListThumbRect();
    const int top = ListTop();
    // Lists of the other styles take the capture in WM_NCLBUTTONDOWN. A simple list reports its
    // whole window as client area, so its bar presses arrive as ordinary ones and are captured
    // here.
    if (GetComboStyle() == csSimple)
        SetCapture(ListHandle());
    if (Contains(ListDownArrowRect(), p)) {
        FListBoxDownBtnDown = true;
        FVDownState = tsArrowBtnDownPressed;
        DrawListBar(nullptr);
        if (!ScrollListTo(top + 1, false))
            return false;
        StartListTimer(2);
    } else if (Contains(ListUpArrowRect(), p)) {
        FListBoxUpBtnDown = true;
        FVUpState = tsArrowBtnUpPressed;
        DrawListBar(nullptr);
        if (!ScrollListTo(top - 1, false))
            return false;
        StartListTimer(1);
    } else if (Contains(thumb, p)) {
        FVSliderState = tsThumbBtnVertPressed;
        // Where in the thumb it was grabbed, so that it does not jump to the pointer: a press at
        // 80 on a thumb starting at 75 gives 5.
        FDownSliderPos = p.Y - thumb.Top;
        DrawListBar(nullptr);
    } else if (Contains(ListUpperTrackRect(), p)) {
        // A page keeps one line in common with the last: with 8 lines and item 10 at the top it
        // goes to 3, and downwards to 17. Near the start it is held at 0.
        if (!ScrollListTo(std::max(0, top - ListPageLines() + 1), true))
            return false;
        StartListTimer(3);
    } else if (Contains(ListLowerTrackRect(), p)) {
        if (!ScrollListTo(top + ListPageLines() - 1, true))
            return false;
        StartListTimer(4);
    }
    return true;
}

bool TscComboBoxStyleHook::DragListThumb()
{
    // The distance the thumb can travel: a bar of 148 with arrows of 17 and a thumb of 51 leaves
    // 63. The ListThumbRect call here also refreshes FInvsibleCount, which the next step needs.
    const double room = ListBarRect().Height() -
                        (ListUpArrowRect().Height() + ListDownArrowRect().Height() + ListThumbRect().Height());
    if (room <= 0)
        return true;
    // With 63 pixels of travel, 12 hidden items, a grab offset of 5 and the up arrow ending at 18,
    // a pointer at 44 gives 21 / 63 * 12, item 4.
    const int top = RoundToInt((FMovePos.Y - FDownSliderPos - ListUpArrowRect().Bottom) / room * FInvsibleCount);
    return top == ListTop() || ScrollListTo(std::clamp(top, 0, std::max(0, ListCount() - 1)), true);
}

// Answers whether the move is used up here; on false the list gets it too. A held arrow comes
// first: leaving it stops the scrolling and coming back resumes it, while the button stays down.
bool TscComboBoxStyleHook::ListMove(TPoint p)
{
    const bool onUp = Contains(ListUpArrowRect(), p);
    const bool onDown = Contains(ListDownArrowRect(), p);
    if (FListBoxUpBtnDown && !onUp && FVUpState == tsArrowBtnUpPressed) {
        FVUpState = tsArrowBtnUpNormal;
        DrawListBar(nullptr);
        StopListTimer();
        return false;
    }
    if (FListBoxUpBtnDown && onUp && FVUpState == tsArrowBtnUpNormal) {
        FVUpState = tsArrowBtnUpPressed;
        DrawListBar(nullptr);
        // Coming back to a held arrow starts with the repeat code, so there is no second 300 ms
        // wait.
        StartListTimer(5);
        return false;
    }
    if (FListBoxDownBtnDown && !onDown && FVDownState == tsArrowBtnDownPressed) {
        FVDownState = tsArrowBtnDownNormal;
        DrawListBar(nullptr);
        StopListTimer();
        return false;
    }
    if (FListBoxDownBtnDown && onDown && FVDownState == tsArrowBtnDownNormal) {
        FVDownState = tsArrowBtnDownPressed;
        DrawListBar(nullptr);
        StartListTimer(6);
        return false;
    }
    if (Contains(ListBarHitRect(), p)) {
        const bool onThumb = Contains(ListThumbRect(), p);
        // The chain ends at the first part whose look changes, and the calls have that change as
        // their side effect, so the order of the terms matters. Pressed looks are not touched by
        // the arrow terms.
        const bool changed =
            (onThumb && SetLook(FVSliderState, tsThumbBtnVertHot)) ||
            (!onThumb && FVSliderState == tsThumbBtnVertHot && SetLook(FVSliderState, tsThumbBtnVertNormal)) ||
            (onUp && FVUpState == tsArrowBtnUpNormal && SetLook(FVUpState, tsArrowBtnUpHot)) ||
            (!onUp && FVUpState == tsArrowBtnUpHot && SetLook(FVUpState, tsArrowBtnUpNormal)) ||
            (onDown && FVDownState == tsArrowBtnDownNormal && SetLook(FVDownState, tsArrowBtnDownHot)) ||
            (!onDown && FVDownState == tsArrowBtnDownHot && SetLook(FVDownState, tsArrowBtnDownNormal));
        if (changed)
            DrawListBar(nullptr);
        // Nothing captures a simple combo box's list: it hears of the pointer leaving it, to put a
        // hot part back, only when it asks.
        if (GetComboStyle() == csSimple) {
            TRACKMOUSEEVENT leave{sizeof(leave), TME_LEAVE, ListHandle(), 0};
            TrackMouseEvent(&leave);
        }
        return true;
    }
    // Off the bar nothing may stay hot or keep scrolling. The false answer lets the list follow
    // the pointer over its items.
    if (FListBoxTimerCode != 0)
        StopListTimer();
    ResetLooks();
    DrawListBar(nullptr);
    return false;
}

bool TscComboBoxStyleHook::ListRelease(TPoint p)
{
    FListBoxUpBtnDown = false;
    FListBoxDownBtnDown = false;
    FListBoxDown = false;
    const TRect hit = ListBarHitRect();
    // ReleaseCapture sends WM_CAPTURECHANGED before it returns, and that may lead to EndListPress,
    // which resets the looks. The flags are therefore cleared before it and the looks set after
    // it.
    if (GetComboStyle() == csSimple && Contains(hit, FDownPos))
        ReleaseCapture();
    FVSliderState = Contains(ListThumbRect(), p) ? tsThumbBtnVertHot : tsThumbBtnVertNormal;
    FVUpState = Contains(ListUpArrowRect(), p) ? tsArrowBtnUpHot : tsArrowBtnUpNormal;
    FVDownState = Contains(ListDownArrowRect(), p) ? tsArrowBtnDownHot : tsArrowBtnDownNormal;
    DrawListBar(nullptr);
    if (FListBoxTimerCode != 0)
        StopListTimer();
    return Contains(hit, p);
}

void TscComboBoxStyleHook::EndListPress()
{
    // Without a press in progress nothing is reset, so a part that is merely hot keeps its look.
    if (!FListBoxDown && FVSliderState != tsThumbBtnVertPressed && FVUpState != tsArrowBtnUpPressed &&
        FVDownState != tsArrowBtnDownPressed)
        return;
    FListBoxUpBtnDown = false;
    FListBoxDownBtnDown = false;
    FListBoxDown = false;
    ResetLooks();
    if (FListBoxTimerCode != 0)
        StopListTimer();
    DrawListBar(nullptr);
}

bool TscComboBoxStyleHook::ListTimerStep()
{
    const int top = ListTop();
    switch (FListBoxTimerCode) {
    case 1: case 2: case 3: case 4:
        // The first tick just ends the 300 ms delay: code 1 becomes 5, 2 becomes 6 and so on, now
        // at 50 ms. Scrolling goes on with the next tick.
        StartListTimer(FListBoxTimerCode + 4);
        return true;
    case 5:
        return ScrollListTo(top - 1, true);
    case 6:
        return ScrollListTo(top + 1, true);
    case 7: {
        const TRect thumb = ListThumbRect();
        // Paging up continues while the pointer is above the thumb and stops when the thumb has
        // come to it. The pointer is the one from the last WM_MOUSEMOVE. Code 8 mirrors this
        // downwards.
        if (!Contains(thumb, FMovePos) && FMovePos.Y < thumb.Bottom)
            return ScrollListTo(std::max(0, top - ListPageLines() + 1), true);
        StopListTimer();
        return true;
    }
    case 8: {
        const TRect thumb = ListThumbRect();
        if (!Contains(thumb, FMovePos) && FMovePos.Y >= thumb.Top)
            return ScrollListTo(top + ListPageLines() - 1, true);
        StopListTimer();
        return true;
    }
    default:
        return true;
    }
}

void TscComboBoxStyleHook::ListNCCalcSize(TMessage& message)
{
    const LONG style = GetWindowLongW(ListHandle(), GWL_STYLE);
    if (style & (WS_VSCROLL | WS_HSCROLL)) {
        // The system's own bars take no room: the hook draws its bar in the frame itself.
        FIgnoreStyleChanged = true;
        SetWindowLongW(ListHandle(), GWL_STYLE, style & ~(WS_VSCROLL | WS_HSCROLL));
        CallListProc(message);
        // The bits have to come back, as ListBarHitRect and DrawListBar read WS_VSCROLL to know
        // whether there is a bar.
        SetWindowLongW(ListHandle(), GWL_STYLE, style);
        FIgnoreStyleChanged = false;
    } else {
        CallListProc(message);
    }
    if (message.WParam) {
        NCCALCSIZE_PARAMS* params = TWMNCCalcSize(message).CalcSizeParams;
        const WINDOWPOS* pos = params->lppos;
        RECT r{pos->x, pos->y, pos->x + pos->cx, pos->y + pos->cy};
        // One pixel of frame, plus the bar's width when there is one. A 200 by 150 list at 0, 0
        // with a 17-pixel bar gets a client area of 1 to 182 across and 1 to 149 down, and
        // ListBarRect starts at that same 182.
        const int barSide = (style & WS_VSCROLL) ? ListBarRect().Width() + 1 : 1;
        r.top += 1;
        r.bottom -= 1;
        if (FControl->BiDiMode() == bdRightToLeft) {
            r.left += barSide;
            r.right -= 1;
        } else {
            r.left += 1;
            r.right -= barSide;
        }
        params->rgrc[0] = r;
        params->rgrc[1] = r;
    }
    message.Result = 0;
}

void TscComboBoxStyleHook::ListPrint(TMessage& message, bool withBar)
{
    if (!PassToList(message))
        return;
    // WM_PRINT carries its device context in WParam, as the erase message does, so that wrapper
    // can read it.
    const HDC dc = TWMEraseBkgnd(message).DC;
    if (!(message.LParam & PRF_NONCLIENT) || !dc)
        return;
    RECT window;
    GetWindowRect(ListHandle(), &window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    const int saved = SaveDC(dc);
    // Leaves a ring one pixel wide for the frame. The bar lies inside the excluded part, so the
    // clip must be restored before it is drawn.
    ExcludeClipRect(dc, 1, 1, width - 1, height - 1);
    TCanvas canvas;
    canvas.SetHandle(dc);
    FillListFrame(&canvas, TRect(0, 0, width, height));
    canvas.SetHandle(nullptr);
    RestoreDC(dc, saved);
    if (withBar)
        DrawListBar(dc);
}

// Sorts the list's messages into those dealt with here and those for the list's own procedure. A
// list without a vertical bar needs its frame alone; with a bar, mouse, key, wheel and timer
// messages are served as well. Branches that return early have either answered the message or been
// told that the hook is gone.
void TscComboBoxStyleHook::ListWindowProc(TMessage& message)
{
    bool handled = false;
    const UINT msg = message.Msg;
    if (ListBarHitRect().IsEmpty()) {
        switch (msg) {
        case WM_NCCALCSIZE:
            ListNCCalcSize(message);
            return;
        case WM_NCPAINT:
            DrawListFrame();
            return;
        case WM_PRINT:
            ListPrint(message, false);
            return;
        default:
            break;
        }
    } else {
        switch (msg) {
        case WM_STYLECHANGING:
        case WM_STYLECHANGED:
            // Swallows the style messages that ListNCCalcSize causes by taking the bar bits off
            // and putting them back; real style changes go on to the list.
            handled = FIgnoreStyleChanged;
            break;
        case WM_NCMOUSEMOVE:
        case WM_NCLBUTTONUP:
        case WM_UPDATEUISTATE:
            handled = true;
            break;
        case WM_NCCALCSIZE:
            ListNCCalcSize(message);
            return;
        case WM_NCHITTEST:
            if (GetComboStyle() == csSimple) {
                // With the whole window reported as client area, presses on the drawn bar arrive
                // as WM_LBUTTONDOWN.
                message.Result = HTCLIENT;
                handled = true;
            }
            break;
        case WM_NCPAINT:
            DrawListFrame();
            DrawListBar(nullptr);
            handled = true;
            break;
        case WM_NCLBUTTONDOWN: {
            if (GetComboStyle() != csSimple)
                SetCapture(ListHandle());
            // The halves are signed, because on a monitor left of or above the main one screen
            // coordinates are negative: 65436 must be read as -100.
            POINT p{static_cast<short>(LOWORD(message.LParam)), static_cast<short>(HIWORD(message.LParam))};
            ScreenToClient(ListHandle(), &p);
            message.LParam = MAKELPARAM(p.x, p.y);
            if (!ListPress(ListPointFromClient(Point(p.x, p.y))))
                return;
            handled = true;
            break;
        }
        case WM_NCLBUTTONDBLCLK: {
            POINT p{static_cast<short>(LOWORD(message.LParam)), static_cast<short>(HIWORD(message.LParam))};
            ScreenToClient(ListHandle(), &p);
            message.LParam = MAKELPARAM(p.x, p.y);
            const TPoint at = ListPointFromClient(Point(p.x, p.y));
            // The second press of a quick pair arrives as this message, so an arrow scrolls one
            // more line here. Elsewhere the message is swallowed.
            const bool onUp = Contains(ListUpArrowRect(), at);
            if (!Contains(ListBarHitRect(), at) || (!onUp && !Contains(ListDownArrowRect(), at)))
                handled = true;
            else if (!ScrollListTo(ListTop() + (onUp ? -1 : 1), true))
                return;
            break;
        }
        case WM_KEYDOWN:
        case WM_KEYUP:
        case LB_SETTOPINDEX:
            // Also reached by the LB_SETTOPINDEX that ScrollListTo sends. With the list closed the
            // message just passes on.
            if (ListShown()) {
                if (!ScrollOpenListByKey(message))
                    return;
                handled = true;
            }
            break;
        case WM_TIMER:
            if (!ListTimerStep())
                return;
            break;
        case WM_MOUSEMOVE:
            // Stored before anything else, since DragListThumb and later ListTimerStep work from
            // it.
            FMovePos = ListPointFromClient(TWMMouse(message).Pos());
            if (FVSliderState != tsThumbBtnVertPressed)
                handled = ListMove(FMovePos);
            else if (!DragListThumb())
                return;
            else
                handled = true;
            break;
        case WM_LBUTTONDOWN: {
            // A press beside the bar goes on to the list, which selects the item.
            const TPoint p = ListPointFromClient(TWMMouse(message).Pos());
            // The point is tested before ListPress scrolls, and the press is kept from the list
            // just when it falls on the bar.
            handled = Contains(ListBarHitRect(), p);
            if (!ListPress(p))
                return;
            break;
        }
        case WM_LBUTTONUP:
            handled = ListRelease(ListPointFromClient(TWMMouse(message).Pos()));
            break;
        case WM_CAPTURECHANGED:
            // The list closed, or another window took the mouse, in the middle of a press on the
            // bar: its release will not come.
            if (TWMCaptureChanged(message).Wnd != ListHandle())
                EndListPress();
            break;
        case WM_MOUSEWHEEL:
            // One line per message, whatever the wheel's delta.
            if (!ScrollListTo(ListTop() + (static_cast<short>(HIWORD(message.WParam)) < 0 ? 1 : -1), true))
                return;
            handled = true;
            break;
        case WM_NCMOUSELEAVE:
        case WM_MOUSELEAVE:
            // Follows the leave tracking that ListMove asks for with a simple list; without it a
            // part would stay hot after the pointer has gone.
            if (GetComboStyle() == csSimple) {
                ResetLooks();
                DrawListBar(nullptr);
            }
            break;
        case WM_PRINT:
            ListPrint(message, true);
            return;
        default:
            break;
        }
    }
    if (!handled && !PassToList(message))
        return;
    // On XP the bar is drawn again once the list has handled one of these messages during a press.
    // PassToList has answered true by then or was not needed, so the members may be used.
    if (IsWindowsXP() && FListBoxDown && (msg == WM_ERASEBKGND || msg == LB_SETSEL || msg == LB_SETCURSEL))
        DrawListBar(nullptr);
}
