/*
 * Paints and drives the system's extended combo box under a custom style by taking over the plain
 * combo box window inside it. Messages come in on two paths: WndProc hears the outer control
 * (notifications, item drawing, copy requests), and InnerComboWindowProc hears the inner window
 * (painting, focus, mouse). The two meet in shared fields: FDroppedDown and FTempItemIndex decide
 * through ShownIndex which item the face shows, FMouseOnButton and FMouseInControl choose its hot
 * looks, and FPaintCopy shifts the text. The inner window must be attached before the face can be
 * painted here; the constructor tries first and WM_NCPAINT tries again.
 */
#include "scComboBoxExStyleHook.h"

#include "Forms.h"
#include "WideText.h"

TscComboBoxExStyleHook::TscComboBoxExStyleHook(TWinControl* control) : TscComboBoxStyleHook(control)
{
    FOverridePaint = false;
    FOverridePaintNC = false;
    FTempItemIndex = -1;
    // A control made before the style was switched on has its inner combo box already.
    SubclassInnerCombo();
    RedrawInnerCombo();
}

TscComboBoxExStyleHook::~TscComboBoxExStyleHook()
{
    // The handle is taken before Detach, and the repaint is asked for after it, so the next
    // WM_PAINT reaches the inner window's own procedure and wipes the styled face.
    if (const HWND combo = InnerCombo()) {
        FInnerComboLink.Detach();
        InvalidateRect(combo, nullptr, TRUE);
    }
}

// Null when the control is a plain system one, so callers test the result and fall back to the
// style's own colours and a scale of 1.0.
TscCustomComboBoxEx* TscComboBoxExStyleHook::KitControl() const { return dynamic_cast<TscCustomComboBoxEx*>(FControl); }

TCustomComboBoxEx* TscComboBoxExStyleHook::ExControl() const { return dynamic_cast<TCustomComboBoxEx*>(FControl); }

void TscComboBoxExStyleHook::SubclassInnerCombo()
{
    // Attaches at most once: later calls find InnerCombo() set and do nothing. Without a window
    // handle there is nobody to ask for the inner combo box.
    if (!InnerCombo() && Handle())
        FInnerComboLink.Attach(reinterpret_cast<HWND>(SendMessageW(Handle(), CBEM_GETCOMBOCONTROL, 0, 0)));
}

void TscComboBoxExStyleHook::RedrawInnerCombo()
{
    // Outside XP the repaint happens before this returns; on XP it is just queued, and child
    // windows are included.
    if (const HWND combo = InnerCombo())
        RedrawWindow(combo, nullptr, nullptr,
                     IsWindowsXP() ? RDW_INVALIDATE | RDW_ALLCHILDREN : RDW_INVALIDATE | RDW_UPDATENOW);
}

HWND TscComboBoxExStyleHook::EditWindow() const
{
    return Handle() ? reinterpret_cast<HWND>(SendMessageW(Handle(), CBEM_GETEDITCONTROL, 0, 0)) : nullptr;
}

bool TscComboBoxExStyleHook::IsChildHandle(HWND wnd) const
{
    // The null test comes first because InnerCombo() and EditWindow() can both be null, and a null
    // wnd would then match them and pass for a child.
    return wnd && (TscComboBoxStyleHook::IsChildHandle(wnd) || wnd == InnerCombo() || wnd == EditWindow());
}

// While the list is open the face follows FTempItemIndex, which WndProc sets on CBN_DROPDOWN and
// CBN_SELCHANGE; once closed it follows the inner selection again, so a cancelled choice does not
// stay on the face. -1 means no item.
int TscComboBoxExStyleHook::ShownIndex() const { return FDroppedDown ? FTempItemIndex : ComboItemIndex(); }

void TscComboBoxExStyleHook::MouseLeave()
{
    FMouseOnButton = false;
    RedrawInnerCombo();
}

void TscComboBoxExStyleHook::PaintPushButtonFace(TCanvas* canvas)
{
    TscCustomComboBoxEx* kit = KitControl();
    const bool showFocusRect = kit && kit->ShowFocusRect();
    const bool focused = FControl->Focused();
    TscsCtrlState state = FControl->Enabled() ? scsNormal : scsDisabled;
    // An open list wins over focus, and focus over hover. When the kit control shows a focus
    // rectangle, focus leaves the state alone and is passed to the face as a flag instead.
    if (FDroppedDown)
        state = scsPressed;
    else if (focused && !showFocusRect)
        state = scsFocused;
    else if (FMouseInControl)
        state = scsHot;
    TCustomStyleServices* style = StyleServices();
    // The values are matched to the fields of TscComboExFace by position, so their order must
    // follow that type's declaration.
    const TscComboExFace face{state,
                              kit ? FControl->ScaleFactor() : 1.0,
                              ShownIndex(),
                              true,
                              GetSystemMetrics(SM_CXVSCROLL),
                              focused && !FDroppedDown && showFocusRect,
                              !UsesCustomStyle(FControl) && style->Enabled() && !IsWindowsXP()};
    PaintComboExFace(canvas, ExControl(), face);
}

// Builds the whole face in an off-screen bitmap and copies it in one go, in the order border,
// button, selection, image, text. The rectangle t starts as the room beside the button and shrinks
// as parts take their place, so these steps cannot be swapped freely.
void TscComboBoxExStyleHook::PaintInnerCombo(HDC dc)
{
    TCustomComboBoxEx* control = ExControl();
    TCustomStyleServices* style = StyleServices();
    const int width = FControl->Width();
    const int height = FControl->Height();
    // A zero width or height would ask for an empty bitmap. The WM_PAINT caller still ends its
    // paint after this early return.
    if (!control || width * height == 0 || !style || !style->Available())
        return;
    TscCustomComboBoxEx* kit = KitControl();
    const TComboBoxExStyle comboStyle = control->Style();
    if (kit && !kit->DrawSelectionWithStyles() && comboStyle == csExDropDownList &&
        TStyleManager::SystemStyle()->Enabled() && !IsWindowsXP()) {
        TCanvas canvas;
        canvas.SetHandle(dc);
        PaintPushButtonFace(&canvas);
        // The device context belongs to the caller, so the canvas lets go of it before it is
        // destroyed.
        canvas.SetHandle(nullptr);
        return;
    }
    const int index = ShownIndex();
    const bool enabled = FControl->Enabled();
    const bool focused = FControl->Focused();
    auto bitmap = MakeBitmap32(width, height);
    TCanvas* canvas = bitmap->Canvas();
    const HDC mem = canvas->Handle();
    const TThemedComboBox border = !enabled ? tcBorderDisabled
                                   : focused ? tcBorderFocused
                                   : FMouseInControl ? tcBorderHot
                                                     : tcBorderNormal;
    style->DrawElement(mem, TCustomStyleServices::GetElementDetails(border), TRect(0, 0, width, height));
    TRect button;
    GetDropButtonRect(button);
    const bool rightToLeft = FControl->BiDiMode() == bdRightToLeft;
    // For a 200 by 22 control with a 17-pixel scroll bar width the button is 182 to 198, so t
    // becomes 3 to 181 across and 3 to 19 down. Right to left the button is 2 to 18 and t starts
    // at 19.
    TRect t = InsetRect(FControl->ClientRect(), 3, 3);
    if (rightToLeft)
        t.Left = button.Right + 1;
    else
        t.Right = button.Left - 1;
    const TStyleElements elements = FControl->StyleElements();
    if (!elements.Contains(seClient)) {
        canvas->Brush()->SetColor(FControl->Color());
        canvas->FillRect(t);
    }
    if (comboStyle != csExSimple) {
        const TThemedComboBox look = !enabled ? tcDropDownButtonDisabled
                                     : FDroppedDown ? tcDropDownButtonPressed
                                     : FMouseOnButton ? tcDropDownButtonHot
                                                      : tcDropDownButtonNormal;
        style->DrawElement(mem, TCustomStyleServices::GetElementDetails(look), button, nullptr, FControl->CurrentPPI());
    }
    canvas->Font()->Assign(FControl->Font());
    // The control's font is assigned first and then its colour is replaced, so without seFont the
    // control's own colour stays.
    if (elements.Contains(seFont))
        canvas->Font()->SetColor(style->GetStyleFontColor(enabled ? sfComboBoxItemNormal : sfComboBoxItemDisabled));
    // A drop-down list has no edit window to show its focus, so the face does: a filled selection
    // when there is an item, a bare focus rectangle when there is none, and the plain background
    // when unfocused.
    if (comboStyle == csExDropDownList) {
        if (focused && index != -1) {
            if (kit && kit->SelectionStyle() == scstStyled) {
                DrawItemSelection(canvas, t, false, FControl, true);
                canvas->Font()->SetColor(GetSelectionTextColor(FControl));
            } else {
                // Background and text colour are switched together by the same test, so a custom
                // background is never paired with the style's highlight text.
                const bool own = kit && kit->SelectionColor() != clNone;
                canvas->Brush()->SetColor(own ? kit->SelectionColor() : GetStyleSystemColor(clHighlight, FControl));
                canvas->FillRect(t);
                canvas->Font()->SetColor(own ? kit->SelectionTextColor() : GetStyleSystemColor(clHighlightText, FControl));
            }
        } else if (focused) {
            DrawScaledFocusRect(canvas, t, 1.0);
        } else {
            canvas->Brush()->SetColor(FBrush->Color());
            canvas->FillRect(t);
        }
    }
    // Guards the item lookups below: ShownIndex may be -1, and the index comes from the window
    // while the count comes from the control's collection.
    const bool inRange = index >= 0 && index < control->ItemsEx()->Count();
    const auto native = reinterpret_cast<HIMAGELIST>(SendMessageW(Handle(), CBEM_GETIMAGELIST, 0, 0));
    int nativeWidth = 0, nativeHeight = 0;
    if (native)
        ImageList_GetIconSize(native, &nativeWidth, &nativeHeight);
    if (comboStyle != csExSimple) {
        const int imageIndex = inRange ? control->ItemsEx()->Items(index)->ImageIndex() : -1;
        TCustomImageList* images = control->Images();
        const int w = images ? images->Width() : nativeWidth;
        const int h = images ? images->Height() : nativeHeight;
        // Centres the image in t but never above its top: with t from 3 to 19 a 16-pixel image
        // starts at 3, and a 32-pixel one, which would start at -5, is held at 3 as well.
        const int top = std::max(t.Top, t.Top + t.Height() / 2 - h / 2);
        const int left = rightToLeft ? t.Right - w : 5;
        const bool nativeValid = native && imageIndex >= 0 && imageIndex < ImageList_GetImageCount(native);
        // With the control's own image list an invalid image index draws nothing, yet the room is
        // still reserved below, so captions stay aligned. With the native list room is reserved
        // just for a valid image.
        if (images && inRange) {
            if (IsImageIndexValid(images, imageIndex))
                DrawImageListImage(canvas, left, top, images, imageIndex, enabled, scdifListItem);
        } else if (!images && inRange && nativeValid) {
            ImageList_DrawEx(native, imageIndex, mem, left, top, w, h, CLR_NONE, CLR_NONE, ILD_NORMAL);
        }
        if (inRange && (images || nativeValid)) {
            // A 16-pixel image drawn at 5 ends at 21, and the text then starts at 26, five pixels
            // further on.
            if (rightToLeft)
                t.Right -= w + 5;
            else
                t.Left = w + 10;
        } else if (!inRange || (!images && !native)) {
            if (rightToLeft)
                t.Right -= 5;
            else
                t.Left += 5;
        }
    }
    const bool edit = EditWindow() != nullptr;
    // Captures t by reference, so the shifts made below, after this definition, still move the
    // text.
    const auto drawText = [&](const String& text) {
        canvas->Brush()->SetStyle(bsClear);
        RECT r = ToWinRect(t);
        DrawTextW(mem, WidePtr(text), -1, &r, BiDiDrawTextFlags(DT_SINGLELINE | DT_VCENTER, rightToLeft));
    };
    // A copy for another device context shows the text where the edit window shows it.
    if (inRange) {
        // Left to right with 16-pixel images the text moves from 26 to 24. That is also where the
        // branch for typed text puts it: 3 plus the 5-pixel margin plus 16.
        if (FPaintCopy && edit) {
            if (control->Images() || nativeWidth > 0) {
                t.Top += 1;
                t.Left -= 2;
            } else {
                t.Left -= 4;
                t.Top += 2;
            }
        }
        drawText(control->ItemsEx()->Items(index)->Caption());
    } else if (edit && FPaintCopy && !FControl->Text().empty()) {
        if (control->Images()) {
            t.Top += 1;
            t.Left += control->Images()->Width();
        } else if (!native) {
            t.Left -= 4;
            t.Top += 2;
        }
        drawText(FControl->Text());
    }
    BitBlt(dc, 0, 0, width, height, mem, 0, 0, SRCCOPY);
}

void TscComboBoxExStyleHook::InnerComboWindowProc(TMessage& message)
{
    const HWND combo = InnerCombo();
    const auto passOn = [&] { FInnerComboLink.CallNext(message); };
    switch (message.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case CB_SETCURSEL:
        // The system would otherwise draw its own face while handling these messages, so drawing
        // is off until the styled repaint. A hidden control takes the plain path, because
        // WM_SETREDRAW with TRUE makes a hidden window visible.
        if (FControl->Visible()) {
            SendMessageW(combo, WM_SETREDRAW, FALSE, 0);
            passOn();
            SendMessageW(combo, WM_SETREDRAW, TRUE, 0);
            RedrawWindow(combo, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            return;
        }
        break;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        const HDC given = TWMPaint(message).DC;
        // A device context in the message means a caller wants the face there; BeginPaint and
        // EndPaint are for the ordinary case, where the update region must be validated.
        PaintInnerCombo(given ? given : BeginPaint(combo, &ps));
        if (!given)
            EndPaint(combo, &ps);
        message.Result = 0;
        return;
    }
    case WM_ERASEBKGND:
        PaintInnerCombo(TWMEraseBkgnd(message).DC);
        message.Result = 1;
        return;
    case WM_NCCALCSIZE:
        // Answering without passing the message on leaves the proposed rectangle as it is, so on
        // XP the client area fills the whole window and the face can cover the frame.
        if (IsWindowsXP()) {
            message.Result = WVR_VALIDRECTS;
            return;
        }
        break;
    case WM_NCPAINT:
        if (IsWindowsXP()) {
            message.Result = 1;
            return;
        }
        break;
    case WM_CTLCOLORLISTBOX:
        // The list asks for its colours before it first draws, which gives its handle to a hook
        // that has not attached it yet.
        if (const HWND list = TWMCtlColor(message).ChildWnd; !ListHandle() && list)
            SubclassList(list);
        break;
    case WM_MOUSEMOVE: {
        if (!FMouseInControl && Handle()) {
            FMouseInControl = true;
            SetTimer(Handle(), HotTrackTimer, 100, nullptr);
            MouseEnter();
        }
        TRect button;
        // The rectangle is in the control's client coordinates and the point in the inner
        // window's; the code relies on both having the same origin, as PaintInnerCombo does.
        GetDropButtonRect(button);
        const bool onButton = button.Contains(TWMMouse(message).Pos());
        if (onButton != FMouseOnButton) {
            FMouseOnButton = onButton;
            const RECT r = ToWinRect(button);
            InvalidateRect(combo, &r, FALSE);
        }
        break;
    }
    default:
        break;
    }
    passOn();
}

void TscComboBoxExStyleHook::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CM_SCPAINTTODC:
        if (EditWindow()) {
            // The flag is up just for this direct call, so ordinary repaints keep the text where
            // the face puts it.
            FPaintCopy = true;
            PaintInnerCombo(TWMPaint(message).DC);
            FPaintCopy = false;
        }
        FHandled = true;
        return;
    case CM_SCCANPAINTTODC:
        message.Result = ScCanPaintToDCAnswer;
        FHandled = true;
        return;
    case WM_PARENTNOTIFY:
        if (TStyleManager::SystemStyle()->Enabled())
            TscComboBoxStyleHook::WndProc(message);
        return;
    case WM_NCPAINT:
        if (!InnerCombo()) {
            SubclassInnerCombo();
            // SWP_FRAMECHANGED brings a new WM_NCCALCSIZE now that the window is attached, so that
            // the XP answer in InnerComboWindowProc takes effect.
            if (const HWND combo = InnerCombo(); combo && IsWindowsXP())
                SetWindowPos(combo, nullptr, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        }
        return;
    case WM_DRAWITEM: {
        // The system control's inner combo box asks its parent, the control's window, to draw
        // its items.
        DRAWITEMSTRUCT* item = TWMDrawItem(message).DrawItemStruct;
        if (item && InnerCombo() && item->hwndItem == InnerCombo() && ExControl()) {
            TscCustomComboBoxEx* kit = KitControl();
            const TscComboExItemPaint paint{kit ? &kit->Look() : nullptr, FControl};
            // The cast turns the unsigned item number that Windows sends for an empty combo box
            // back into -1.
            PaintComboExItem(item->hDC, FromWinRect(item->rcItem), item->itemState & ODS_SELECTED,
                             static_cast<int>(item->itemID), ExControl(), paint);
            message.Result = 1;
            FHandled = true;
            return;
        }
        break;
    }
    case WM_COMMAND:
        // The default handling runs first so that ComboItemIndex below reads the new selection. On
        // false nothing more of the hook is touched.
        if (!CallDefaultProc(message))
            return;
        switch (HIWORD(message.WParam)) {
        case CBN_SELCHANGE:
            if (FDroppedDown)
                FTempItemIndex = ComboItemIndex();
            RedrawInnerCombo();
            break;
        case CBN_SETFOCUS:
        case CBN_KILLFOCUS:
        case CBN_SELENDOK:
            RedrawInnerCombo();
            break;
        case CBN_DROPDOWN:
            // The index is stored before FDroppedDown is set, since from then on ShownIndex reads
            // it.
            FTempItemIndex = ComboItemIndex();
            FDroppedDown = true;
            RedrawInnerCombo();
            break;
        case CBN_CLOSEUP:
            FDroppedDown = false;
            RedrawInnerCombo();
            break;
        default:
            break;
        }
        // The default procedure has already run above; marking the message handled keeps it from
        // running again.
        FHandled = true;
        return;
    default:
        break;
    }
    TscComboBoxStyleHook::WndProc(message);
}
