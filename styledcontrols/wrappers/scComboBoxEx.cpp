/*
 * Paints the combo box that sits inside a system extended combo box. CreateWnd attaches a hook to
 * that inner window, and its paint, erase, mouse and focus messages then pass through
 * InnerComboWindowProc, while item drawing requests and notifications arrive at the outer WndProc.
 * The closed face runs from DrawComboBoxToDC through DrawComboBox to PaintComboExFace, and list
 * items go to PaintComboExItem; both use the same image and caption helpers. On Windows XP the
 * hook is not attached, and under a custom style it passes its messages on unchanged.
 */
#include "scComboBoxEx.h"

#include "Forms.h"
#include "Themes.h"
#include "WideText.h"
#include "scComboFace.h"

namespace {

// The images an extended combo box's items show: the control's list, else the system control's own.
struct TComboExImages {
    // At most one of List and Native is set. With neither, the sizes stay 0 and no image is drawn.
    TCustomImageList* List = nullptr;
    HIMAGELIST Native = nullptr;
    int Width = 0;
    int Height = 0;
};

// The control's own list wins; the system control is asked only when there is none. The result is
// a snapshot taken for one painting, and it does not own the list it refers to.
TComboExImages ImagesOf(TCustomComboBoxEx* control)
{
    TComboExImages images;
    if ((images.List = control->Images())) {
        images.Width = images.List->Width();
        images.Height = images.List->Height();
    } else if ((images.Native = reinterpret_cast<HIMAGELIST>(SendMessageW(control->Handle(), CBEM_GETIMAGELIST, 0, 0)))) {
        ImageList_GetIconSize(images.Native, &images.Width, &images.Height);
    }
    return images;
}

// The item's image at left, centred vertically in the rectangle but never above its top; true
// when there was one to draw.
bool DrawComboExImage(TCanvas* canvas, const TComboExImages& images, TCustomComboBoxEx* control, int index, int left,
                      const TRect& r, bool enabled)
{
    // The index is not checked here; callers test it with InRange first.
    const int imageIndex = control->ItemsEx()->Items(index)->ImageIndex();
    // In a 20 pixel row a 16 pixel image starts at 10 - 8 = 2. A 32 pixel image in a 16 pixel row
    // would start at -8 and is held at the row's top, so it is cut off at the bottom alone.
    const int top = std::max(r.Top, r.Top + r.Height() / 2 - images.Height / 2);
    if (images.List) {
        if (!IsImageIndexValid(images.List, imageIndex))
            return false;
        DrawImageListImage(canvas, left, top, images.List, imageIndex, enabled, scdifListItem);
        return true;
    }
    if (!images.Native || imageIndex < 0 || imageIndex >= ImageList_GetImageCount(images.Native))
        return false;
    ImageList_DrawEx(images.Native, imageIndex, canvas->Handle(), left, top, images.Width, images.Height, CLR_NONE,
                     CLR_NONE, ILD_NORMAL);
    return true;
}

void DrawComboExCaption(TCanvas* canvas, TCustomComboBoxEx* control, int index, TRect r, bool rightToLeft)
{
    // The text goes over a face or selection already painted, so its background must stay clear.
    canvas->Brush()->SetStyle(bsClear);
    RECT text = ToWinRect(r);
    DrawTextW(canvas->Handle(), WidePtr(control->ItemsEx()->Items(index)->Caption()), -1, &text,
              BiDiDrawTextFlags(DT_SINGLELINE | DT_VCENTER, rightToLeft));
}

bool InRange(const TCustomComboBoxEx* control, int index) { return index >= 0 && index < control->ItemsEx()->Count(); }

} // namespace

void PaintComboExFace(TCanvas* canvas, TCustomComboBoxEx* control, const TscComboExFace& face)
{
    const bool rightToLeft = control->BiDiMode() == bdRightToLeft;
    // The item painter captures locals by reference, so it is valid only during this call and must
    // not be kept.
    const TscComboFaceParts parts{
        face.State, face.PushButton, face.Scale, face.FocusRect, 1, face.ThemedButton, false,
        [&](TCanvas* c, TRect r) {
            if (!InRange(control, face.ItemIndex))
                return;
            const TComboExImages images = ImagesOf(control);
            // Left to right, positions count from the canvas's left edge: a 16 pixel image covers
            // 5 to 21 and the text starts at 26. Right to left, the image touches the right edge
            // of r and the text ends 5 pixels before it.
            const int left = rightToLeft ? r.Right - images.Width : 5;
            const bool drawn = DrawComboExImage(c, images, control, face.ItemIndex, left, r, control->Enabled());
            // With the control's images the text makes room whether or not the item has one.
            if (images.List || drawn) {
                if (rightToLeft)
                    r.Right -= images.Width + 5;
                else
                    r.Left = images.Width + 10;
            } else if (!images.Native) {
                if (rightToLeft)
                    r.Right -= 5;
                else
                    r.Left += 5;
            }
            DrawComboExCaption(c, control, face.ItemIndex, r, rightToLeft);
        }};
    DrawComboFaceParts(control, canvas, parts);
}

void PaintComboExItem(HDC dc, const TRect& rect, bool selected, int index, TCustomComboBoxEx* control,
                      const TscComboExItemPaint& paint)
{
    // An empty combo box can ask for item -1, which stops here, as does an empty rectangle that
    // could not give a bitmap.
    if (!InRange(control, index) || rect.Width() <= 0 || rect.Height() <= 0)
        return;
    // The item is built up in a bitmap and copied in one step at the end, so background, selection
    // and text do not flicker. Drawing in the bitmap starts at (0, 0); the position in rect
    // matters only for the copy.
    auto bitmap = MakeBitmap32(rect.Width(), rect.Height());
    TCanvas* canvas = bitmap->Canvas();
    canvas->Font()->Assign(control->Font());
    const TRect r(0, 0, rect.Width(), rect.Height());
    const TStyleElements elements = control->StyleElements();
    TColor text = control->Font()->Color();
    TColor back = elements.Contains(seClient) ? StyleServices(control)->GetStyleColor(scComboBox) : control->Color();
    // A selected item is filled with a flat colour when no look is given or the look asks for
    // colour. Any other look gets a painted selection further down.
    const bool colored = selected && (!paint.Look || paint.Look->Style == scstColor);
    if (colored) {
        // The look's two colours are used as a pair: with Color at clNone its TextColor is ignored
        // too and the highlight colours apply.
        const bool own = paint.Look && paint.Look->Color != clNone;
        back = own ? paint.Look->Color : GetStyleSystemColor(clHighlight, control);
        text = own ? paint.Look->TextColor : GetStyleSystemColor(clHighlightText, control);
    } else if (elements.Contains(seFont)) {
        text = selected ? GetSelectionTextColor(control) : StyleServices(control)->GetStyleFontColor(sfComboBoxItemNormal);
    }
    canvas->Font()->SetColor(text);
    canvas->Brush()->SetColor(back);
    canvas->FillRect(r);
    // Painted over the background fill, and before the image and caption so that they stay on top.
    if (selected && !colored)
        DrawItemSelection(canvas, r, false, paint.SelectionControl, true);
    const bool rightToLeft = control->BiDiMode() == bdRightToLeft;
    const int indent = control->ItemsEx()->Items(index)->Indent();
    // Each indent level adds 10 pixels to a margin of 5: level 0 gives 5, level 1 gives 15, level
    // 3 gives 35.
    int x = indent >= 1 ? indent * 10 + 5 : 5;
    const TComboExImages images = ImagesOf(control);
    const bool drawn =
        DrawComboExImage(canvas, images, control, index, rightToLeft ? r.Right - x - images.Width : x, r, true);
    // With the control's own list, items without an image still reserve the space, so captions
    // line up. At level 1 with 16 pixel images the caption starts at 15 + 16 + 5 = 36.
    if (images.List || drawn)
        x += images.Width + 5;
    // Right to left, x is the distance from the right edge, so the caption runs from 5 to r.Right
    // - x.
    DrawComboExCaption(canvas, control, index, rightToLeft ? TRect(5, 0, r.Right - x, r.Bottom) : TRect(x, 0, r.Right, r.Bottom),
                       rightToLeft);
    BitBlt(dc, rect.Left, rect.Top, r.Width(), r.Height(), canvas->Handle(), 0, 0, SRCCOPY);
}

// ---------------------------------------------------------------------------------------------

TAVIN_PUBLISHED(TscCustomComboBoxEx)
{
    TAVIN_PROPERTY(TscComboStyleKind, StyleKind).Default(scscbDefault);
    TAVIN_PROPERTY(TscSelectionStyle, SelectionStyle).Default(scstStyled);
    TAVIN_PROPERTY(TColor, SelectionColor).Default(clNone);
    TAVIN_PROPERTY(TColor, SelectionTextColor).Default(clHighlightText);
    TAVIN_PROPERTY(bool, DrawSelectionWithStyles).Default(false);
    TAVIN_PROPERTY(bool, ShowFocusRect).Default(true);
}

TAVIN_PUBLISHED(TscComboBoxEx)
{
    TAVIN_COMBO_BOX_EX_PROPERTIES
}

TscCustomComboBoxEx::TscCustomComboBoxEx(TComponent* owner) : TCustomComboBoxEx(owner) {}

void TscCustomComboBoxEx::CreateWnd()
{
    // The inner combo box exists only after the inherited call, so the hook is attached
    // afterwards.
    TCustomComboBoxEx::CreateWnd();
    SubclassInnerCombo();
}

void TscCustomComboBoxEx::SubclassInnerCombo()
{
    if (IsWindowsXP())
        return;
    const HWND combo = ComboHandle();
    // A recreated window has a new inner combo box, which is attached again; one already hooked is
    // left alone.
    if (combo && combo != SubclassedCombo())
        FInnerComboLink.Attach(combo);
}

// Needs a drop-down list in both cases. The push-button kind is enough by itself; otherwise the
// system must be themed and later than Windows XP.
bool TscCustomComboBoxEx::IsCustomFaceDrawn() const
{
    return Style() == csExDropDownList &&
           (FStyleKind == scscbPushButton || (!IsWindowsXP() && TStyleManager::SystemStyle()->Enabled()));
}

// Wider than IsCustomFaceDrawn: on a themed system later than Windows XP the list's items are
// painted here even when the combo box has an edit field.
bool TscCustomComboBoxEx::DrawsOwnItems() const
{
    return IsCustomFaceDrawn() || (TStyleManager::SystemStyle()->Enabled() && !IsWindowsXP());
}

void TscCustomComboBoxEx::RedrawInner()
{
    if (const HWND combo = SubclassedCombo())
        RedrawWindow(combo, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// The redraw switch is a plain on/off state, not a counter, so nested pairs do not work: the first
// EndUpdate turns drawing on again.
void TscCustomComboBoxEx::BeginUpdate()
{
    if (Visible() && SubclassedCombo())
        SendMessageW(SubclassedCombo(), WM_SETREDRAW, FALSE, 0);
}

void TscCustomComboBoxEx::EndUpdate()
{
    if (!Visible() || !SubclassedCombo())
        return;
    SendMessageW(SubclassedCombo(), WM_SETREDRAW, TRUE, 0);
    // Turning redraw on does not paint what changed meanwhile, so the window is redrawn
    // explicitly.
    RedrawInner();
}

void TscCustomComboBoxEx::DrawComboBox(TCanvas* canvas)
{
    const bool dropped = DroppedDown();
    const bool focused = Focused();
    TscsCtrlState state = Enabled() ? scsNormal : scsDisabled;
    // An open list outranks focus, and focus outranks the pointer. Focus counts as a state only
    // when the focus rectangle is switched off; otherwise the rectangle shows it, and that is left
    // out while the list is open.
    if (dropped)
        state = scsPressed;
    else if (!FLook.ShowFocusRect && focused)
        state = scsFocused;
    else if (FMouseIn)
        state = scsHot;
    const TscComboExFace face{state,
                              ScaleFactor(),
                              ItemIndex(),
                              false,
                              GetControlSystemMetrics(this, SM_CXVSCROLL),
                              focused && !dropped && FLook.ShowFocusRect,
                              !UsesCustomStyle(this) && StyleServices(this)->Enabled() && !IsWindowsXP()};
    PaintComboExFace(canvas, this, face);
}

void TscCustomComboBoxEx::DrawComboBoxToDC(HDC dc)
{
    TCanvas canvas;
    canvas.SetHandle(dc);
    DrawComboBox(&canvas);
    // The context belongs to the caller, so the canvas gives it up without releasing it.
    canvas.SetHandle(nullptr);
}

void TscCustomComboBoxEx::InnerComboWindowProc(TMessage& message)
{
    const HWND combo = SubclassedCombo();
    const auto passOn = [&](TMessage& m) { FInnerComboLink.CallNext(m); };
    // Under a custom style the messages go on untouched, and the mouse tracking below is not kept
    // up either.
    if (UsesCustomStyle(this)) {
        passOn(message);
        return;
    }
    switch (message.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case CB_SETCURSEL:
        if (Visible() && Style() == csExDropDownList) {
            // Losing the focus closes an open list, and the close-up handler may free the
            // control: afterwards only the window is touched.
            SendMessageW(combo, WM_SETREDRAW, FALSE, 0);
            passOn(message);
            SendMessageW(combo, WM_SETREDRAW, TRUE, 0);
            RedrawWindow(combo, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            return;
        }
        break;
    case WM_PAINT:
        if (IsCustomFaceDrawn()) {
            PAINTSTRUCT ps{};
            // A context passed with the message is drawn on directly. Otherwise BeginPaint and
            // EndPaint must enclose the drawing, since they validate the window; without them
            // WM_PAINT would keep coming.
            const HDC given = TWMPaint(message).DC;
            DrawComboBoxToDC(given ? given : BeginPaint(combo, &ps));
            if (!given)
                EndPaint(combo, &ps);
            message.Result = 0;
            return;
        }
        break;
    case WM_ERASEBKGND:
        if (IsCustomFaceDrawn()) {
            // The complete face is drawn already at this stage, so no blank background shows
            // before WM_PAINT.
            DrawComboBoxToDC(TWMEraseBkgnd(message).DC);
            message.Result = 1;
            return;
        }
        break;
    case WM_MOUSELEAVE:
        // Clearing the flag also lets the next mouse message ask for leave tracking again.
        FMouseIn = false;
        if (IsCustomFaceDrawn())
            RedrawInner();
        break;
    default:
        // Only the first mouse message after the pointer enters gets in here. A tracking request
        // ends once the leave message is delivered, so each entry needs a new one.
        if (message.Msg >= WM_MOUSEFIRST && message.Msg <= WM_MOUSEHWHEEL && !FMouseIn) {
            FMouseIn = true;
            // The hot look ends when the mouse leaves, which the system tells only when asked.
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, combo, 0};
            TrackMouseEvent(&track);
            if (IsCustomFaceDrawn())
                RedrawInner();
        }
        break;
    }
    passOn(message);
}

void TscCustomComboBoxEx::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_DRAWITEM: {
        // The system control's inner combo box asks its parent, this window, to draw its items.
        DRAWITEMSTRUCT* item = TWMDrawItem(message).DrawItemStruct;
        // The second test of SubclassedCombo matters when nothing is hooked: a null hwndItem would
        // then equal the null handle.
        if (item && item->hwndItem == SubclassedCombo() && SubclassedCombo() && !UsesCustomStyle(this) && DrawsOwnItems()) {
            // The null control makes a styled selection use the active style.
            const TscComboExItemPaint paint{&FLook, nullptr};
            PaintComboExItem(item->hDC, FromWinRect(item->rcItem), item->itemState & ODS_SELECTED,
                             static_cast<int>(item->itemID), this, paint);
            message.Result = 1;
            return;
        }
        break;
    }
    case CM_SCCANPAINTTODC:
        // Zero declines when the system draws the face.
        message.Result = IsCustomFaceDrawn() ? ScCanPaintToDCAnswer : 0;
        return;
    case CM_SCPAINTTODC:
        DrawComboBoxToDC(TWMPaint(message).DC);
        return;
    case WM_SCPARENTBGCHANGED:
        // The face is on the inner window, a child of this one, so the redraw has to include the
        // children.
        if (IsCustomFaceDrawn() && HandleAllocated())
            RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        return;
    case CN_COMMAND:
        // The face shows the choice at once.
        if (IsCustomFaceDrawn() && (HIWORD(message.WParam) == CBN_SELCHANGE || HIWORD(message.WParam) == CBN_CLOSEUP ||
                                    HIWORD(message.WParam) == CBN_DROPDOWN))
            RedrawInner();
        break;
    default:
        break;
    }
    TCustomComboBoxEx::WndProc(message);
}
