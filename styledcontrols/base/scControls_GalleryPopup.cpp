// The gallery menu's pop-up window: layout, placement, painting, hot tracking, keys, the mouse
// and the application's message hook.
#include <utility>

#include "scControls.h"

#include "DesignFont.h"
#include "Forms.h"
#include "Math.h"
#include "Monitors.h"
#include "scHint.h"

namespace {

// Posted to the pop-up when it let go of the capture.
constexpr UINT CaptureCheckMessage = WM_APP + 0x160;

} // namespace

// Owned by the application, not the menu: a handler of the menu's close may free the menu while
// the pop-up is still on its way out of its own handling.
TscGalleryMenuPopupWindow::TscGalleryMenuPopupWindow(TscGalleryMenu* menu) : TscPanel(Application), GalleryMenu(menu)
{
    // Construction only sets the look and keeps the window hidden; nothing is laid out, hooked or
    // captured until Place runs.
    FDrawOnBackground = false;
    SetVisible(false);
    SetControlStyle(TControlStyle(ControlStyle()).Include(csNoDesignVisible).Include(csReplicatable));
    // Two of the menu's backgrounds have a matching panel kind. With another one the panel keeps
    // the kind it was built with.
    if (menu->BackgroundStyle() == scgmToolBar)
        SetStyleKind(scpsToolBar);
    else if (menu->BackgroundStyle() == scgmFormBackground)
        SetStyleKind(scpsFormBackground);
    // The flat border is a one-pixel frame in the panel's shadow colour. The items start at 2,
    // which leaves it clear.
    SetBorderStyle(scpbsFlat);
}

TscGalleryMenuPopupWindow::~TscGalleryMenuPopupWindow()
{
    // Freed while open (with its menu): the hook and the capture do not outlive the window.
    UnHookApp();
    // The handle is compared only when a window exists, and the capture is released only when this
    // window holds it, so another window's capture is not taken away.
    if (HandleAllocated() && GetCapture() == HandleIfAllocated())
        ReleaseCapture();
}

// Goes through GalleryMenu, as ItemCount does, so both may be called only until Hide clears that
// pointer.
TscGalleryMenuItem* TscGalleryMenuPopupWindow::Item(int index) const { return GalleryMenu->Items()->Items(index); }

int TscGalleryMenuPopupWindow::ItemCount() const { return GalleryMenu->Items()->Count(); }

// Gives the style-aware drawing helpers a control to take their style from: the menu's own control
// first, then the active form. The result is null when there is neither.
TControl* TscGalleryMenuPopupWindow::StyleSource() const
{
    if (GalleryMenu->Control())
        return GalleryMenu->Control();
    return Screen ? Screen->ActiveForm() : nullptr;
}

void TscGalleryMenuPopupWindow::CreateParams(TCreateParams& params)
{
    // Style and ExStyle are overwritten, so what the panel asked for there is dropped and the
    // window becomes a top-level pop-up without a taskbar button. The class style is only added
    // to, which keeps the inherited bits beside the drop shadow.
    TscPanel::CreateParams(params);
    params.Style = WS_POPUP | WS_CLIPCHILDREN;
    params.ExStyle = WS_EX_TOOLWINDOW;
    params.WindowClassStyle |= CS_SAVEBITS | CS_DROPSHADOW;
}

// ---------------------------------------------------------------------------------------------
// Layout and placement.

void TscGalleryMenuPopupWindow::CalcItemRects()
{
    // Lays the items out in rows from (2, 2), with one pixel between rows and none between
    // columns. With 16-pixel images, scale 1 and 4 columns, a cell is 26 by 26 and a row 104 wide:
    // images land at x 2, 28, 54 and 80. The next would end at 132, past 106, so it starts a new
    // row at y 29.
    TCustomImageList* images = GalleryMenu->Images();
    const int pad = RoundToInt(10 * FScaleFactor);
    const int cellW = images->Width() + pad, cellH = images->Height() + pad;
    const int rowW = GalleryMenu->ColumnsCount() * cellW;
    int x = 2, y = 2;
    for (int i = 0; i < ItemCount(); ++i) {
        TscGalleryMenuItem* item = Item(i);
        if (item->Header() || item->Button()) {
            // A header or a button takes a whole row. If x has moved on from 2, a row of images is
            // still open and is closed first. A row that was filled exactly has already wrapped x
            // back to 2, so no empty row is left.
            if (x != 2)
                y += cellH + 1;
            const int h = item->Header() ? RoundToInt(GalleryMenu->HeaderHeight() * FScaleFactor) : cellH;
            item->ItemRect = Rect(2, y, 2 + rowW, y + h);
            y += h + 1;
            x = 2;
            continue;
        }
        item->ItemRect = Rect(x, y, x + cellW, y + cellH);
        x += cellW;
        // The wrap is decided after an image is placed, so the first image of a row goes in
        // without a test, however narrow the row is.
        if (x + cellW > 2 + rowW) {
            x = 2;
            y += cellH + 1;
        }
    }
}

void TscGalleryMenuPopupWindow::UpdateWindowSize()
{
    // Needs the rectangles from CalcItemRects. The height runs from the top of the first item to
    // the bottom of the last, plus the 2 pixels above and below; without items it is just those 4.
    // Four columns of 26 give a width of 108.
    TCustomImageList* images = GalleryMenu->Images();
    const int cellW = images->Width() + RoundToInt(10 * FScaleFactor);
    const int height = ItemCount() > 0 ? Item(ItemCount() - 1)->ItemRect.Bottom - Item(0)->ItemRect.Top + 4 : 4;
    SetBounds(Left(), Top(), GalleryMenu->ColumnsCount() * cellW + 4, height);
}

void TscGalleryMenuPopupWindow::Place(const TRect& popupRect, bool extended, bool fromTop, bool fromRight)
{
    // The order matters: the window's size comes from the item rectangles, and the position below
    // is worked out from the new Width and Height.
    CalcItemRects();
    UpdateWindowSize();
    // On the monitor of the rectangle or point it drops from.
    const TPoint at = GalleryPopupPosition(popupRect, TSize{Width(), Height()}, MonitorAreaAt(popupRect).Work, extended,
                                           fromTop, fromRight);
    // Shown topmost but not activated, so the focus stays where it was. That is why the keys are
    // read from the application's message hook and not from this window.
    SetWindowPos(Handle(), HWND_TOPMOST, at.X, at.Y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetVisible(true);
    RePaintControl();
    HookApp();
    // With the capture, button presses outside the pop-up arrive here as well, and WndProc can
    // close the menu on them.
    SetCapture(Handle());
}

void TscGalleryMenuPopupWindow::Show(const TRect& popupRect) { Place(popupRect, false, false, false); }

void TscGalleryMenuPopupWindow::ShowExt(const TRect& popupRect, bool fromTop, bool fromRight)
{
    Place(popupRect, true, fromTop, fromRight);
}

void TscGalleryMenuPopupWindow::Hide(bool processEvents, int pick)
{
    // Closes for good; the window is not kept for another use. GalleryMenu must still be set on
    // entry, as it is read for the hint before it is cleared. The hook and the capture go before
    // the menu is told, so a handler of the close finds the application's messages back to normal.
    if (HandleAllocated())
        SetWindowPos(HandleIfAllocated(), nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetVisible(false);
    if (GalleryMenu->ShowHints() && GalleryMenu->HintComponent())
        GalleryMenu->HintComponent()->HideHint();
    UnHookApp();
    // ReleaseCapture sends WM_CAPTURECHANGED before it returns, while GalleryMenu is still set. A
    // check posted from there is handled only after the pointer has been cleared.
    if (HandleAllocated() && GetCapture() == HandleIfAllocated())
        ReleaseCapture();
    // Freed once the handling it may be called from is done (the application frees a pop-up
    // whose window went before).
    if (HandleAllocated())
        PostMessageW(HandleIfAllocated(), CM_RELEASE, 0, 0);
    // The member is cleared before the menu is told, so no stale pointer stays here if a handler
    // frees the menu, and a late paint stops at the null test in Draw. Nothing of the menu or of
    // this window is used after PopupClosed.
    TscGalleryMenu* menu = std::exchange(GalleryMenu, nullptr);
    menu->PopupClosed(processEvents, pick);
}

// ---------------------------------------------------------------------------------------------
// The application's message hook.

void TscGalleryMenuPopupWindow::HookApp()
{
    // Hooking twice would save this pop-up's own handler as OldAppMessage and lose the one that
    // was there before.
    if (FHooked)
        return;
    OldAppMessage = Application->OnMessage();
    // Kept in a member because UnHookApp compares the application's current handler with it. The
    // lambda holds a bare this, so the hook has to be gone before the window is freed.
    FAppMessage = TEvent<MSG&, bool&>([this](MSG& msg, bool& handled) { NewAppMessage(msg, handled); });
    Application->SetOnMessage(FAppMessage);
    FHooked = true;
}

void TscGalleryMenuPopupWindow::UnHookApp()
{
    // Both Hide and the destructor call this; the flag makes the second call do nothing.
    if (!FHooked)
        return;
    FHooked = false;
    // A handler installed by someone else meanwhile stays; it will restore its own predecessor.
    if (Application && Application->OnMessage() == FAppMessage)
        Application->SetOnMessage(OldAppMessage);
}

void TscGalleryMenuPopupWindow::NewAppMessage(MSG& msg, bool&)
{
    // Runs for messages the application takes from its queue, before they are dispatched,
    // whichever window they are meant for. Setting the message to 0 turns it into WM_NULL, so the
    // focused control does not act on the same key. The wheel is swallowed too, so nothing scrolls
    // behind the open menu.
    switch (msg.message) {
    case WM_KEYDOWN:
        ProcessKey(static_cast<WORD>(msg.wParam));
        msg.message = 0;
        break;
    case WM_MOUSEWHEEL:
        msg.message = 0;
        break;
    // These close the menu without a pick, and the message is left as it is, so it still goes on
    // to its window. A left press in a client area is not in the list: WndProc handles it, since
    // it may be a pick.
    case WM_MOVE: case WM_SIZE: case WM_ACTIVATE: case WM_KILLFOCUS: case WM_CANCELMODE: case WM_MOUSEACTIVATE:
    case WM_NCLBUTTONDOWN: case WM_NCRBUTTONDOWN: case WM_NCMBUTTONDOWN: case WM_SYSKEYDOWN: case WM_SYSCHAR:
    case WM_RBUTTONDOWN: case WM_MBUTTONDOWN: case WM_PARENTNOTIFY:
        Hide(false);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Hit testing, hot tracking, keys and the mouse.

bool TscGalleryMenuPopupWindow::Usable(int index) const { return !Item(index)->Header() && Item(index)->Enabled(); }

// Headers and disabled items are passed over, so -1 means a gap, a point outside or an item that
// cannot be picked. The callers need not tell these apart.
int TscGalleryMenuPopupWindow::GetItemAtPoint(TPoint p) const
{
    for (int i = 0; i < ItemCount(); ++i)
        if (Usable(i) && RectContainsPoint(Item(i)->ItemRect, p))
            return i;
    return -1;
}

void TscGalleryMenuPopupWindow::SetHotItem(int index)
{
    // The keys move the highlight through here. Unlike UpdateHotItem this shows no hint and leaves
    // OldMouseInItem alone.
    if (index == FMouseInItem)
        return;
    FMouseInItem = index;
    RePaintControl();
}

void TscGalleryMenuPopupWindow::UpdateHotItem(int x, int y)
{
    // Hide only posts the window's release, so mouse messages can still arrive once GalleryMenu
    // has been cleared, and everything below reads the menu.
    if (Closed())
        return;
    FMouseInItem = GetItemAtPoint(Point(x, y));
    TscHint* hint = GalleryMenu->HintComponent();
    if (hint && FMouseInItem == -1)
        hint->HideHint();
    // OldMouseInItem is the item found by the previous mouse move. Moving about inside one item
    // therefore neither repaints nor restarts its hint.
    if (FMouseInItem == OldMouseInItem)
        return;
    OldMouseInItem = FMouseInItem;
    RePaintControl();
    if (GalleryMenu->ShowHints() && FMouseInItem != -1 && hint) {
        // The old hint goes first, so an item without a hint text does not keep its neighbour's on
        // screen.
        hint->HideHint();
        if (!Item(FMouseInItem)->Hint().empty())
            hint->ActivateHint(Item(FMouseInItem)->Hint());
    }
}

int TscGalleryMenuPopupWindow::FirstItem() const
{
    // Where Down and Right enter the list: item 0, or item 1 when item 0 is a header. An empty
    // list, or one with just a header, gives -1, which stands for no hot item.
    if (ItemCount() == 0)
        return -1;
    if (!Item(0)->Header())
        return 0;
    return ItemCount() > 1 ? 1 : -1;
}

void TscGalleryMenuPopupWindow::FindVertical(bool up)
{
    // Needs a hot item; FindUp and FindDown deal with -1 first. The walk goes in list order and
    // takes the first usable item in another row that is a button or has the same left edge. In
    // two rows of four with item 1 hot, Down passes 2 and 3, which share its top, then 4, whose
    // left edge differs, and takes 5. If nothing fits, the highlight stays.
    const TRect hot = Item(FMouseInItem)->ItemRect;
    const int step = up ? -1 : 1;
    for (int i = FMouseInItem + step; i >= 0 && i < ItemCount(); i += step) {
        const TRect r = Item(i)->ItemRect;
        const bool beyond = up ? r.Top < hot.Top : r.Top > hot.Top;
        if (Usable(i) && beyond && (Item(i)->Button() || r.Left == hot.Left)) {
            SetHotItem(i);
            return;
        }
    }
}

void TscGalleryMenuPopupWindow::FindUp()
{
    // With nothing hot, Up enters the list at its end, as Down does at its start. An empty list
    // gives -1 again and changes nothing.
    if (FMouseInItem == -1)
        SetHotItem(ItemCount() - 1);
    else
        FindVertical(true);
}

void TscGalleryMenuPopupWindow::FindDown()
{
    if (FMouseInItem == -1)
        SetHotItem(FirstItem());
    else
        FindVertical(false);
}

void TscGalleryMenuPopupWindow::FindRight()
{
    // Right moves in list order, so it runs on into the next row and steps over headers and
    // disabled items. From the last item, or with nothing hot, it goes to the first.
    if (FMouseInItem == -1 || FMouseInItem == ItemCount() - 1) {
        SetHotItem(FirstItem());
        return;
    }
    for (int i = FMouseInItem + 1; i < ItemCount(); ++i)
        if (Usable(i)) {
            SetHotItem(i);
            return;
        }
}

void TscGalleryMenuPopupWindow::FindLeft()
{
    // Item 1 also counts as the start when item 0 is a header. Without that case Left would find
    // only the header before it and stay put instead of wrapping to the end.
    const bool atStart = FMouseInItem == 0 || (FMouseInItem == 1 && Item(0)->Header() && ItemCount() > 1);
    if (FMouseInItem == -1 || atStart) {
        SetHotItem(ItemCount() - 1);
        return;
    }
    for (int i = FMouseInItem - 1; i >= 0; --i)
        if (Usable(i)) {
            SetHotItem(i);
            return;
        }
}

void TscGalleryMenuPopupWindow::ProcessKey(WORD key)
{
    switch (key) {
    case VK_RETURN:
    case VK_SPACE:
        // The hot item is the pick, even if it was reached by the mouse. With nothing hot, -1 is
        // handed on to PopupClosed.
        Hide(true, FMouseInItem);
        break;
    case VK_ESCAPE: Hide(false); break;
    case VK_LEFT: FindLeft(); break;
    case VK_UP: FindUp(); break;
    case VK_RIGHT: FindRight(); break;
    case VK_DOWN: FindDown(); break;
    // Other keys do nothing here, yet NewAppMessage still swallows them.
    default: break;
    }
}

void TscGalleryMenuPopupWindow::MouseMove(TShiftState shift, int x, int y)
{
    TscPanel::MouseMove(shift, x, y);
    // Under the capture, moves outside the window arrive too. They hit no item and so clear the
    // highlight.
    UpdateHotItem(x, y);
}

void TscGalleryMenuPopupWindow::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TscPanel::MouseDown(button, shift, x, y);
    if (Closed())
        return;
    // Records that a press was seen by this pop-up, which MouseUp requires before it accepts a
    // pick.
    FDown = true;
    if (GalleryMenu->ShowHints() && GalleryMenu->HintComponent())
        GalleryMenu->HintComponent()->HideHint();
    // Tells DrawItems to show the hot item as pressed. A press on a header, a gap or a disabled
    // item leaves it false.
    FItemDown = GetItemAtPoint(Point(x, y)) != -1;
    RePaintControl();
}

void TscGalleryMenuPopupWindow::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TscPanel::MouseUp(button, shift, x, y);
    if (Closed())
        return;
    const int item = GetItemAtPoint(Point(x, y));
    // The release of the click that dropped the menu down did not go down here: it picks nothing.
    if (FDown && item != -1) {
        Hide(true, item);
        return;
    }
    // A release that picks nothing leaves the menu open, so the capture is taken anew to go on
    // seeing clicks elsewhere. The check posted on WM_CAPTURECHANGED then finds it back in place.
    if (GetCapture() == Handle())
        ReleaseCapture();
    SetCapture(Handle());
}

void TscGalleryMenuPopupWindow::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CM_RELEASE:
        // Posted by Hide. The return must follow at once, as no member may be touched after the
        // delete.
        delete this;
        return;
    case WM_MOUSEACTIVATE:
        // A click on the pop-up must not take the activation from the form it was opened over.
        message.Result = MA_NOACTIVATE;
        return;
    case WM_ERASEBKGND:
        // Reports the background as erased, because Draw paints it; erasing first would only
        // flicker.
        message.Result = 1;
        return;
    case CM_MOUSELEAVE:
        // Both indexes are reset, so coming back to the same item counts as a change and shows its
        // hint again.
        FMouseInItem = -1;
        OldMouseInItem = -1;
        RePaintControl();
        return;
    case WM_CAPTURECHANGED:
        TscPanel::WndProc(message);
        // Its own release lets go of the capture and takes it back: whether it was lost shows
        // once the message that let go of it is handled.
        if (!Closed() && TWMCaptureChanged(message).Wnd != HandleIfAllocated())
            PostMessageW(HandleIfAllocated(), CaptureCheckMessage, 0, 0);
        return;
    case CaptureCheckMessage:
        // Without the capture it would see no click elsewhere and stay on top with the keys.
        if (!Closed() && GetCapture() != HandleIfAllocated())
            Hide(false);
        return;
    default:
        break;
    }
    TscPanel::WndProc(message);
    // The capture sends presses from outside here as well, so the window under the cursor decides:
    // any other than the pop-up closes the menu without a pick. Visible is tested because the
    // handling above may already have closed it, and a second Hide would work on a cleared
    // GalleryMenu.
    if (message.Msg == WM_LBUTTONDOWN || message.Msg == WM_LBUTTONDBLCLK) {
        POINT p;
        GetCursorPos(&p);
        if (Visible() && WindowFromPoint(p) != HandleIfAllocated())
            Hide(false);
    }
}

// ---------------------------------------------------------------------------------------------
// Painting.

void TscGalleryMenuPopupWindow::Draw(TCanvas* canvas, TscsCtrlState state)
{
    TscPanel::Draw(canvas, state);
    // A paint can still arrive between Hide and the posted release; by then only the panel's
    // background can be drawn.
    if (!GalleryMenu)
        return;
    // When the selection is not to be shown, -1 matches no item.
    const int selected = GalleryMenu->ShowSelectedItem() ? GalleryMenu->ItemIndex() : -1;
    if (GalleryMenu->BackgroundStyle() == scgmToolBar)
        DrawFlatBorder(canvas, Rect(0, 0, Width(), Height()), StyleSource());
    DrawItems(FMouseInItem, selected, canvas);
}

void TscGalleryMenuPopupWindow::DrawItems(int hotIndex, int selectedIndex, TCanvas* canvas)
{
    for (int i = 0; i < ItemCount(); ++i) {
        // Saving the state for every item keeps the font, text colour and background mode set for
        // one from reaching the next.
        const int saved = SaveDC(canvas->Handle());
        if (Item(i)->Header()) {
            DrawHeaderItem(i, canvas);
        } else {
            // The selected item looks pressed until a press lands on an item; then the hot one
            // takes that look. With item 2 selected and 5 hot, 2 is drawn pressed and 5 hot; after
            // the press on 5, 5 is drawn pressed and 2 plain.
            bool down = false, hot = false;
            if (i == selectedIndex && !FItemDown)
                down = true;
            else if (i == hotIndex)
                (FItemDown ? down : hot) = true;
            if (Item(i)->Button())
                DrawButtonItem(i, canvas, down, hot);
            else
                DrawImageItem(i, canvas, down, hot);
        }
        RestoreDC(canvas->Handle(), saved);
        canvas->Refresh(); // the item may have replaced objects that the saved state still held
    }
}

void TscGalleryMenuPopupWindow::DrawImageItem(int index, TCanvas* canvas, bool down, bool hot)
{
    TscGalleryMenuItem* item = Item(index);
    const TRect r = item->ItemRect;
    const TscsCtrlState state = down ? scsPressed : hot ? scsHot : scsNormal;
    if (state != scsNormal)
        DrawToolButton(canvas, r, state, StyleSource());
    TCustomImageList* images = GalleryMenu->Images();
    if (!images)
        return;
    // Centres the image in its cell: a 16-pixel image in a 26-pixel cell starts 5 pixels in.
    const int x = r.Left + r.Width() / 2 - images->Width() / 2;
    const int y = r.Top + r.Height() / 2 - images->Height() / 2;
    // A disabled item is dimmed unless it asks to keep its colour. A virtual image list draws its
    // own disabled look; for other lists the alpha helper does it.
    if (item->Enabled() || item->ShowColor())
        images->Draw(canvas, x, y, item->ImageIndex(), true);
    else if (images->ClassName() == u"TVirtualImageList")
        images->Draw(canvas, x, y, item->ImageIndex(), false);
    else
        DrawImageListImageAlpha(canvas, x, y, 100, item->ImageIndex(), images);
}

void TscGalleryMenuPopupWindow::DrawButtonItem(int index, TCanvas* canvas, bool down, bool hot)
{
    TscGalleryMenuItem* item = Item(index);
    const TRect r = item->ItemRect;
    // Disabled comes first, so a disabled button that is also the selected item does not look
    // pressed.
    const TscsCtrlState state = !item->Enabled() ? scsDisabled : down ? scsPressed : hot ? scsHot : scsNormal;
    TColor textColor = GetStyleSystemColor(clBtnText, StyleSource());
    if (state != scsNormal) {
        textColor = GetToolButtonTextColor(state, StyleSource());
        DrawToolButton(canvas, r, state, StyleSource());
    }
    AssignScaledFont(*canvas->Font(), *GalleryMenu->ItemFont(), FScaleFactor);
    canvas->Font()->SetColor(textColor);
    canvas->Brush()->SetStyle(bsClear);
    SetBkMode(canvas->Handle(), TRANSPARENT);
    const TRect text = InflatedRect(r, -2);
    TCustomImageList* images = GalleryMenu->Images();
    // The glyph is centred in a square as wide as the row is high, and the caption is laid out
    // apart from it over the row. ButtonLeftAlignment wins when both options are set. An index
    // outside the image list leaves just the caption.
    if (GalleryMenu->ButtonGlyphLeftAlignment() && !GalleryMenu->ButtonLeftAlignment()) {
        if (images && item->ImageIndex() >= 0 && item->ImageIndex() < images->Count()) {
            const TRect square = Rect(r.Left, r.Top, r.Left + r.Height(), r.Bottom);
            images->Draw(canvas, square.Left + (square.Width() - images->Width()) / 2,
                         square.Top + (square.Height() - images->Height()) / 2, item->ImageIndex(), true);
        }
        DrawAlignedText(canvas, item->Caption(), text, false, false, 2);
        return;
    }
    const int margin = GalleryMenu->ButtonLeftAlignment() ? 5 : -1;
    DrawImageAndText(canvas, text, margin, true, FScaleFactor, true, false, false, clNone, false, item->Enabled(),
                     images, item->ImageIndex(), item->Caption(), 0, 5);
}

void TscGalleryMenuPopupWindow::DrawHeaderItem(int index, TCanvas* canvas)
{
    TscGalleryMenuItem* item = Item(index);
    const TRect r = item->ItemRect;
    AssignScaledFont(*canvas->Font(), *GalleryMenu->HeaderFont(), FScaleFactor);
    HDC dc = canvas->Handle();
    if (GalleryMenu->HeaderStyle() == scmhsDefault) {
        DrawHeaderSection(canvas, r, scsNormal, StyleSource());
        canvas->Font()->SetColor(GetHeaderSectionTextColor(scsNormal, StyleSource()));
    } else {
        TColor line;
        // Under a custom style the mixed colour serves both the line and the caption; otherwise
        // the caption keeps the header font's own colour.
        if (UsesCustomStyle(this)) {
            line = MixColors(GetStyleSystemColor(clBtnText, StyleSource()), GetStyleSystemColor(clBtnFace, StyleSource()));
            canvas->Font()->SetColor(line);
        } else {
            line = MixColors(clBtnText, clBtnFace);
        }
        // The stock DC pen takes its colour from the device context, so no pen has to be created
        // or deleted. The old pen goes back in when the lines are drawn.
        const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(DC_PEN));
        SetDCPenColor(dc, static_cast<COLORREF>(ColorToRGB(line)));
        for (int y : {r.Bottom - 1, r.Bottom - 2}) {
            MoveToEx(dc, r.Left + 2, y, nullptr);
            LineTo(dc, r.Right - 2, y);
        }
        SelectObject(dc, oldPen);
    }
    TRect text = Rect(r.Left + 5, r.Top, r.Right - 5, r.Bottom);
    SetBkMode(dc, TRANSPARENT);
    if (GalleryMenu->HeaderStyle() == scmhsBottomLine) {
        // DT_VCENTER centres the caption in its rectangle, so the rectangle is cut to the text's
        // height plus 6 at the bottom. In a header from 0 to 30 with text 16 high the top becomes
        // 8 and the text fills 11 to 27, just clear of the lines at 28 and 29.
        RECT measured{text.Left, text.Top, text.Right, text.Bottom};
        DrawTextW(dc, reinterpret_cast<LPCWSTR>(item->Caption().c_str()), -1, &measured, DT_CALCRECT | DT_SINGLELINE);
        text.Top = text.Bottom - (measured.bottom - measured.top) - 6;
    }
    RECT out{text.Left, text.Top, text.Right, text.Bottom};
    DrawTextW(dc, reinterpret_cast<LPCWSTR>(item->Caption().c_str()), -1, &out,
              BiDiDrawTextFlags(DT_SINGLELINE | DT_VCENTER, IsBiDiRightToLeft()));
}
