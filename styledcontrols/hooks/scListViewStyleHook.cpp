/*
 * Hands the style's colours to a system list view, draws its header and moves the list while a
 * thumb is dragged. The constructor takes over the colours and the header if the window exists,
 * and WndProc tries for the header again on WM_NOTIFY. Header messages arrive in HeaderWndProc,
 * which keeps the hot and pressed sections that PaintHeader reads. A drag adds to FScrollPos in
 * ThumbDrag, and the scroll methods then bring FListPos after it in whole steps. FBrush and
 * FFontColor must be current before they are passed to FListColours.
 */
#include "scListViewStyleHook.h"

#include <cmath>

#include "ComCtrls.h"
#include "Forms.h"
#include "Math.h"
#include "WideText.h"

namespace {

TRect ItemZeroBounds(HWND list)
{
    // The left field carries the request, LVIR_BOUNDS, into the message, which then overwrites it
    // with the rectangle. An empty list gives an empty rectangle, so callers get a width and
    // height of 0.
    RECT r{LVIR_BOUNDS, 0, 0, 0};
    if (SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) <= 0 || !SendMessageW(list, LVM_GETITEMRECT, 0, LParamOf(&r)))
        return TRect();
    return FromWinRect(r);
}

} // namespace

TscListViewStyleHook::TscListViewStyleHook(TWinControl* control) : TscScrollingStyleHook(control)
{
    FOverrideEraseBkgnd = false;
    RefreshColours();
    // The system list erases and writes in the style's colours from now on.
    if (const HWND wnd = Handle()) {
        FListColours.TakeOver(wnd, FBrush->Color(), FFontColor);
        TakeHeader();
    }
}

TscListViewStyleHook::~TscListViewStyleHook()
{
    // Detaching comes before invalidating, so that the repaint reaches the header's own painting
    // and no longer HeaderWndProc.
    if (const HWND header = HeaderHandle()) {
        FHeaderLink.Detach();
        InvalidateRect(header, nullptr, TRUE);
    }
    // The list writes in its own colours again (a hook that follows puts its style's in place).
    if (const HWND wnd = Handle())
        FListColours.GiveBack(wnd);
}

void TscListViewStyleHook::RefreshColours()
{
    const TStyleElements elements = FControl->StyleElements();
    FFontColor = elements.Contains(seFont) ? ViewItemTextColor(StyleServices()) : FControl->Font()->Color();
    FBrush->SetColor(elements.Contains(seClient) ? StyleServices()->GetStyleColor(scListView) : FControl->Color());
}

void TscListViewStyleHook::TakeHeader()
{
    // A second call does nothing once a header is attached, so this can run on each WM_NOTIFY.
    // That is how a header made after the hook is picked up.
    if (HeaderHandle() || !Handle())
        return;
    const HWND header = reinterpret_cast<HWND>(SendMessageW(Handle(), LVM_GETHEADER, 0, 0));
    if (FHeaderLink.Attach(header))
        InvalidateRect(header, nullptr, TRUE);
}

int TscListViewStyleHook::SectionAt(TPoint p) const
{
    if (!HeaderHandle())
        return -1;
    HDHITTESTINFO hit{};
    hit.pt = POINT{p.X, p.Y};
    const int index = static_cast<int>(SendMessageW(HeaderHandle(), HDM_HITTEST, 0, LParamOf(&hit)));
    // The hit test gives a column's index for its divider too, so the flags have to be checked. A
    // press there resizes the column and must not show as a pressed section.
    if (hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN))
        return -1;
    return index;
}

void TscListViewStyleHook::HeaderWndProc(TMessage& message)
{
    // A case that returns has answered the message in full. One that breaks only updates the state
    // kept here, and the header still gets the message through CallNext at the end.
    const HWND header = HeaderHandle();
    switch (message.Msg) {
    case WM_PAINT:
        PaintHeader(TWMPaint(message).DC);
        message.Result = 0;
        return;
    case WM_ERASEBKGND:
        // Nothing needs erasing, since PaintHeader covers the whole client area in one copy.
        message.Result = 1;
        return;
    case WM_MOUSEMOVE:
        // While a section is pressed the hot section is frozen, so dragging over its neighbours
        // does not light them up.
        if (FPressedSection != -1)
            break;
        if (FHeaderLBtnDown) {
            // A column being resized: the bars follow the list.
            RepaintScrollWindows();
            break;
        }
        FHotSection = SectionAt(TWMMouse(message).Pos());
        if (FHotSection != FPrevHotSection) {
            FPrevHotSection = FHotSection;
            RedrawWindow(header, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // On a divider this is -1 while FHeaderLBtnDown becomes true. WM_MOUSEMOVE recognises a
        // column being resized by that pair of values.
        FPressedSection = SectionAt(TWMMouse(message).Pos());
        InvalidateRect(header, nullptr, TRUE);
        FHeaderLBtnDown = true;
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        FPressedSection = -1;
        InvalidateRect(header, nullptr, TRUE);
        FHeaderLBtnDown = false;
        RepaintScrollWindows();
        break;
    case WM_CAPTURECHANGED:
        // Another window took the mouse from a press (a dialog, a pop-up): its release will not
        // come here, and no section stays pressed.
        if (TWMCaptureChanged(message).Wnd != header && (FPressedSection != -1 || FHeaderLBtnDown)) {
            FPressedSection = -1;
            FHeaderLBtnDown = false;
            InvalidateRect(header, nullptr, TRUE);
        }
        break;
    case WM_MOUSELEAVE:
        if (FHotSection != -1) {
            // Both are reset. If FPrevHotSection kept its value, coming back to the same section
            // would not count as a change and the section would not be drawn hot.
            FHotSection = FPrevHotSection = -1;
            InvalidateRect(header, nullptr, TRUE);
        }
        break;
    default:
        break;
    }
    FHeaderLink.CallNext(message);
}

void TscListViewStyleHook::PaintHeader(HDC dc)
{
    const HWND header = HeaderHandle();
    if (!header)
        return;
    PAINTSTRUCT ps{};
    // A null dc means a real WM_PAINT, which needs BeginPaint and the matching EndPaint below. A
    // dc given by the caller is drawn on directly and stays the caller's.
    const HDC target = dc ? dc : BeginPaint(header, &ps);
    RECT client;
    GetClientRect(header, &client);
    // The sizes are raised to at least 1 so that a collapsed header still gets a valid bitmap.
    auto bitmap = MakeBitmap32(std::max(1L, client.right), std::max(1L, client.bottom));
    TCanvas* canvas = bitmap->Canvas();
    const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    // Receives the item indexes in the order the columns are shown, which differs from index order
    // once the user has dragged a column. The pressed and hot sections are compared as item
    // indexes, not as places in this order.
    std::vector<int> order(static_cast<size_t>(std::max(0, count)));
    if (count > 0)
        SendMessageW(header, HDM_GETORDERARRAY, static_cast<WPARAM>(count), LParamOf(order.data()));
    int right = 0;
    for (int index : order) {
        RECT r{};
        SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(index), LParamOf(&r));
        // One element more than cchTextMax and zeroed, so the text stays terminated even when all
        // 256 characters are filled.
        wchar_t text[257] = {};
        HDITEMW item{};
        item.mask = HDI_TEXT;
        item.pszText = text;
        item.cchTextMax = 256;
        SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(index), LParamOf(&item));
        DrawHeaderSection(canvas, FromWinRect(r), false, index == FPressedSection, index == FHotSection,
                          FromWidePtr(text), index);
        right = std::max(right, static_cast<int>(r.right));
    }
    // Fills what lies right of the last column. The 2 extra pixels push the right edge of the
    // drawn element outside the bitmap: with columns ending at 300 and a client 400 wide it runs
    // from 300 to 402. Columns that reach beyond 402 leave it empty.
    const TRect rest(right, 0, client.right + 2, client.bottom);
    if (!rest.IsEmpty())
        DrawHeaderSection(canvas, rest, true, false, false, String(), -1);
    BitBlt(target, 0, 0, client.right, client.bottom, canvas->Handle(), 0, 0, SRCCOPY);
    if (!dc)
        EndPaint(header, &ps);
}

void TscListViewStyleHook::DrawHeaderSection(TCanvas* canvas, TRect rect, bool isBackground, bool pressed, bool hot,
                                             const String& text, int index)
{
    TCustomStyleServices* style = StyleServices();
    // Pressed wins over hot when a section is both. The background piece has index -1 and returns
    // before the header is asked about an item.
    const TThemedHeader look = isBackground ? thHeaderItemNormal
                               : pressed    ? thHeaderItemPressed
                               : hot        ? thHeaderItemHot
                                            : thHeaderItemNormal;
    const TThemedElementDetails details = TCustomStyleServices::GetElementDetails(look);
    style->DrawElement(canvas->Handle(), details, rect);
    if (isBackground)
        return;
    TRect r = InsetRect(rect, 2, 2);
    r.Left += 3;
    r.Right -= 3;
    // The font has to be set before TextWidth below, as the image's place is worked out from the
    // width the text will have in it.
    canvas->Font()->Assign(FControl->Font());
    HDITEMW item{};
    item.mask = HDI_FORMAT | HDI_IMAGE;
    SendMessageW(HeaderHandle(), HDM_GETITEMW, static_cast<WPARAM>(index), LParamOf(&item));
    const int textWidth = canvas->TextWidth(text);
    UINT align = DT_LEFT;
    const auto images = reinterpret_cast<HIMAGELIST>(SendMessageW(HeaderHandle(), HDM_GETIMAGELIST, 0, 0));
    if (item.fmt & HDF_RIGHT)
        align = DT_RIGHT;
    else if (item.fmt & HDF_CENTER)
        align = DT_CENTER;
    if (images && (item.fmt & HDF_IMAGE)) {
        int w = 0, h = 0;
        ImageList_GetIconSize(images, &w, &h);
        int x = r.Left;
        if (align == DT_RIGHT)
            x = r.Right - textWidth - w - 10;
        else if (align == DT_CENTER)
            x = r.Left + r.Width() / 2 - (textWidth + w + 10) / 2;
        // With r from 5 to 95, right-aligned text 30 wide and an image 16 wide, x is 95 - 30 - 16
        // - 10 = 39. The text then keeps to the right edge, 10 past the image, and r.Left need not
        // move. Text 80 wide would give x = -11, which is raised to 5. Now r.Left becomes 5 + 16 +
        // 10 = 31, so that the text is cut with an ellipsis instead of running over the image.
        const bool fitted = x >= r.Left;
        x = std::max(x, r.Left);
        ImageList_Draw(images, item.iImage, canvas->Handle(), x, r.Top + r.Height() / 2 - h / 2, ILD_TRANSPARENT);
        if (!(align == DT_RIGHT && fitted))
            r.Left = x + w + 10;
    } else {
        r.Left += 4;
    }
    TColor color = clNone;
    if (!style->GetElementColor(details, ecTextColor, color) || color == clNone)
        color = clBtnText;
    canvas->Font()->SetColor(static_cast<TColor>(ColorToRGB(color)));
    SetBkMode(canvas->Handle(), TRANSPARENT);
    RECT textRect = ToWinRect(r);
    DrawTextW(canvas->Handle(), WidePtr(text), -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | align);
}

// ---------------------------------------------------------------------------------------------

// The list moves by whole units of the range and only those are taken from the drag: the rest
// stays for the next step, so a slow drag does not fall behind the thumb. The list's position
// thus stays whole and reaches either end of the range like any other.
void TscListViewStyleHook::ScrollListVertically(const SCROLLINFO& info)
{
    const float diff = FScrollPos - FListPos;
    if (std::fabs(diff) < 1)
        return;
    // ThumbDrag comes here only after the same cast has succeeded, so view is not null.
    auto* view = dynamic_cast<TCustomListView*>(FControl);
    const HWND wnd = Handle();
    // With FListPos at 10 and FScrollPos at 12.6, steps is 3 and FListPos becomes 13. The
    // difference of -0.4 stays in the two fields and counts in the next drag step.
    int steps = RoundToInt(diff);
    // LVM_SCROLL takes pixels. A step is sent as it is in the icon views and with groups, but is
    // multiplied by the row height in a plain report: 3 steps over rows 18 high send 54.
    if (view->ViewStyle() != vsReport) {
        SendMessageW(wnd, LVM_SCROLL, 0, steps);
    } else if (view->GroupView()) {
        // Stops an upward step at the position read before the scroll: with nPos 5, a step of -9
        // becomes -5. FListPos then adds the shortened step as well.
        steps = std::max(steps, -info.nPos);
        SendMessageW(wnd, LVM_SCROLL, 0, steps);
    } else {
        // Rows scroll whole.
        SendMessageW(wnd, LVM_SCROLL, 0, ItemZeroBounds(wnd).Height() * steps);
    }
    FListPos += static_cast<float>(steps);
    if (view->ViewStyle() == vsReport && FControl->DoubleBuffered())
        UpdateWindow(wnd);
}

void TscListViewStyleHook::ScrollListHorizontally()
{
    auto* view = dynamic_cast<TCustomListView*>(FControl);
    const HWND wnd = Handle();
    const float diff = FScrollPos - FListPos;
    // Outside the report view half a unit is enough to move, while the report waits for a whole
    // one. A difference of 0.6 thus scrolls one step in vsList and none in vsReport.
    const int steps = RoundToInt(diff);
    if (view->ViewStyle() != vsReport) {
        if (steps == 0)
            return;
        const int width = ItemZeroBounds(wnd).Width();
        // A step in vsList counts as one column and is turned into pixels by the width of item
        // zero: 2 steps over items 120 wide send 240. Without a usable width the bare step is
        // sent.
        SendMessageW(wnd, LVM_SCROLL, view->ViewStyle() == vsList && width > 0 ? steps * width : steps, 0);
        FListPos += static_cast<float>(steps);
        return;
    }
    if (std::fabs(diff) < 1)
        return;
    SendMessageW(wnd, LVM_SCROLL, steps, 0);
    FListPos += static_cast<float>(steps);
    if (FControl->DoubleBuffered())
        RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void TscListViewStyleHook::ThumbDrag(bool vertical)
{
    int pos, low, high;
    if (!DragCursor(vertical, pos, low, high) || !FollowsCursor(pos, low, high))
        return;
    const SCROLLINFO info = ReadScrollInfo(Handle(), vertical ? SB_VERT : SB_HORZ);
    // Scales the cursor's movement to the scroll range. Moving 10 pixels where high - low is 200,
    // over a range of 1000, adds 50. The sum is kept as a float so that movements worth less than
    // one unit are not lost.
    FScrollPos += static_cast<float>(pos - FPrevScrollPos) / static_cast<float>(high - low) *
                  static_cast<float>(info.nMax - info.nMin);
    if (!vertical)
        FScrollPos = std::clamp(FScrollPos, static_cast<float>(info.nMin), static_cast<float>(info.nMax));
    // Set only after the movement has been added, since the next drag step measures from here.
    FPrevScrollPos = pos;
    // A control that is not a list view gets the new position as a scroll message and does its own
    // scrolling.
    if (!dynamic_cast<TCustomListView*>(FControl)) {
        PostMessageW(Handle(), vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, RoundToInt(FScrollPos)), 0);
    } else if (vertical) {
        // Posted, so it is handled later, while the LVM_SCROLL sent from ScrollListVertically
        // takes effect at once.
        PostMessageW(Handle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, RoundToInt(FScrollPos)), 0);
        ScrollListVertically(info);
    } else {
        ScrollListHorizontally();
    }
    RepaintScrollWindows();
    FHandled = true;
}

void TscListViewStyleHook::WndProc(TMessage& message)
{
    // This comes before the message is passed on, so the list receives the replaced colour.
    if (FListColours.Sets(message.Msg)) {
        // The colours the style leaves to the program are the program's latest.
        RefreshColours();
        FListColours.Replace(message, FBrush->Color(), FFontColor);
    }
    switch (message.Msg) {
    case WM_NOTIFY:
        TakeHeader();
        break;
    case CM_SCPAINTTODC:
        TscScrollingStyleHook::WndProc(message);
        if (HeaderHandle()) {
            // The header at its place in the list view's window.
            const HDC dc = TWMPaint(message).DC;
            RECT r;
            GetWindowRect(HeaderHandle(), &r);
            POINT at{r.left, r.top};
            RECT window;
            GetWindowRect(Handle(), &window);
            const int saved = SaveDC(dc);
            // Shifts the origin so that PaintHeader can go on drawing from 0, 0. With the window's
            // left edge at 100 and the header's at 102, the offset is -2 and the header lands 2
            // pixels in. SaveDC and RestoreDC keep the shift from the caller's later drawing.
            OffsetWindowOrgEx(dc, window.left - at.x, window.top - at.y, nullptr);
            PaintHeader(dc);
            RestoreDC(dc, saved);
        }
        return;
    default:
        break;
    }
    TscScrollingStyleHook::WndProc(message);
    if (message.Msg == WM_ERASEBKGND)
        RepaintScrollWindows();
}
