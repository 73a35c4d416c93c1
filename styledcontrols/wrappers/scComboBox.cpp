// The styled combo box: list items painted like the styled list box's, and in a drop-down list on
// a themed system (or on request) its own push-button face with the item and a drop-down arrow.
#include "scListControls.h"

#include "Themes.h"
#include "scComboFace.h"

TAVIN_PUBLISHED(TscCustomComboBox)
{
    TAVIN_PROPERTY(bool, FluentUIOpaque).Default(false);
}

TAVIN_PUBLISHED(TscComboBox)
{
    TAVIN_PROPERTY(TComboBoxStyle, Style).Default(csDropDown);
    TAVIN_PROPERTY(bool, Sorted).Default(false);
    TAVIN_PROPERTY(int, ItemIndex).Default(-1);
    TAVIN_PROPERTY(TStrings*, Items);
    TAVIN_PROPERTY(bool, WordBreak).Default(false);
    TAVIN_PROPERTY(String, TitleDivider);
    TAVIN_PROPERTY(TscSelectionStyle, SelectionStyle).Default(scstStyled);
    TAVIN_PROPERTY(TColor, SelectionColor).Default(clNone);
    TAVIN_PROPERTY(TColor, SelectionTextColor).Default(clHighlightText);
    TAVIN_PROPERTY(TCustomImageList*, Images);
    TAVIN_PROPERTY(int, ImageIndex).Default(-1);
    TAVIN_PROPERTY(int, ItemHeight).Default(16);
    TAVIN_PROPERTY(TscComboStyleKind, StyleKind).Default(scscbDefault);
    TAVIN_PROPERTY(bool, ShowFocusRect).Default(true);
    TAVIN_PROPERTY(int, DropDownCount).Default(8);
    TAVIN_PROPERTY(bool, AutoComplete).Default(true);
    TAVIN_PROPERTY(String, Text);
    TAVIN_PROPERTY(TscDrawItemEvent, OnDrawItem);
    TAVIN_PROPERTY(TscGetDrawItemParamsEvent, OnGetDrawItemParams);
    TAVIN_PROPERTY(TNotifyEvent, OnChange);
    TAVIN_PROPERTY(TNotifyEvent, OnSelect);
    TAVIN_PROPERTY(TNotifyEvent, OnCloseUp);
}

TscCustomComboBox::TscCustomComboBox(TComponent* owner) : TscItemListOf(owner) {}

bool TscCustomComboBox::IsFluentUIOpaqueActive() const { return IsFluentUIOpaqueActiveFor(this, FFluentUIOpaque); }

void TscCustomComboBox::SetFluentUIOpaque(bool value)
{
    ChangeFluentUIOpaque(this, FFluentUIOpaque, value);
}

void TscCustomComboBox::CreateParams(TCreateParams& params)
{
    // The inherited call comes first because its style bits are edited afterwards. The fixed and
    // variable owner-draw bits are alternatives, so one is cleared as the other is set.
    TCustomComboBox::CreateParams(params);
    // Items and the selection field are always owner-drawn and measured.
    params.Style = (params.Style & ~static_cast<DWORD>(CBS_OWNERDRAWFIXED)) | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS;
    // The layered bit is requested at creation; CreateWnd applies the opacity state once the
    // window exists.
    if (IsFluentUIOpaqueActive())
        params.ExStyle |= WS_EX_LAYERED;
}

void TscCustomComboBox::CreateWnd()
{
    // Remembers the row height this window is created with, so that ApplyRowHeight can tell later
    // whether it has gone out of date.
    FWindowRowHeight = OwnerDrawnRowHeight();
    TCustomComboBox::CreateWnd();
    ApplyFluentUIOpaque(this, IsFluentUIOpaqueActive());
}

// Recreates the window only when the wanted row height differs from the one it was created with.
// Without a handle nothing needs doing, since the next CreateWnd takes the current height.
void TscCustomComboBox::ApplyRowHeight()
{
    if (HandleAllocated() && OwnerDrawnRowHeight() != FWindowRowHeight)
        RecreateWnd();
}

// Measures a tall capital and a letter with a descender in the control's font and adds 2 pixels: a
// text height of 13 gives 15. The screen's context is used, so this works before the control has a
// window.
int TscCustomComboBox::FontItemHeight()
{
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, Font()->Handle());
    SIZE size{};
    GetTextExtentPoint32W(dc, L"Wq", 2, &size);
    // The control's font must be out of the context before that goes back to the system.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return size.cy + 2;
}

// The two styles with an edit field cannot have the push-button face, so the style kind is reset
// here, straight in the field. csDropDown also takes its row height from the font; the other
// styles keep the height they have.
void TscCustomComboBox::SetStyle(TComboBoxStyle value)
{
    TCustomComboBox::SetStyle(value);
    if (Style() == csDropDown) {
        SetItemHeight(FontItemHeight());
        FStyleKind = scscbDefault;
    } else if (Style() == csSimple) {
        FStyleKind = scscbDefault;
    }
}

void TscCustomComboBox::SetStyleKind(TscComboStyleKind value)
{
    // A push-button kind set while the style is csDropDown or csSimple is dropped, not remembered,
    // so Style has to be set before StyleKind.
    if (Style() == csDropDown || Style() == csSimple)
        value = scscbDefault;
    ChangeAndInvalidate(this, FStyleKind, value);
}

void TscCustomComboBox::AddMRUItem(const String& value) { ::AddMRUItem(Items(), value); }

// There are two ways to the kit's face: the push-button kind on a style without an edit field, or
// a plain csDropDownList on a themed system later than Windows XP. In the second case StyleKind
// may still be scscbDefault.
bool TscCustomComboBox::IsCustomFaceDrawn() const
{
    if (FStyleKind == scscbPushButton && Style() != csDropDown && Style() != csSimple)
        return true;
    return Style() == csDropDownList && !IsWindowsXP() && TStyleManager::SystemStyle()->Enabled();
}

void TscCustomComboBox::DrawItemContent(TCanvas* canvas, TRect rect, int index, TOwnerDrawState state, bool)
{
    PaintItemContent(canvas, rect, index, state, ItemContentOf(this, index, nullptr, TscItemFlavour::ComboBox));
}

void TscCustomComboBox::DrawItemOrEvent(TCanvas* canvas, TRect rect, int index, TOwnerDrawState state, bool faceItem)
{
    if (!DrawItemByEvent(index, state, canvas, rect))
        DrawItemContent(canvas, rect, index, state, faceItem);
}

void TscCustomComboBox::DrawComboFace(TCanvas* canvas)
{
    // With the list down, the face shows the index stored at the last CBN_SELCHANGE or
    // CBN_DROPDOWN instead of the live one.
    const TscComboFace face{false, 1, DroppedDown() ? FTempItemIndex : ItemIndex(),
                            [this](TCanvas* c, TRect r, int index, TOwnerDrawState state) {
                                DrawItemOrEvent(c, r, index, state, true);
                            }};
    DrawKitComboFace(this, FLook, canvas, face);
}

void TscCustomComboBox::RedrawNow()
{
    if (HandleAllocated())
        RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void TscCustomComboBox::PaintToDC(HDC dc, int x, int y)
{
    // The flag marks the painting as a copy to a foreign context for as long as WM_PAINT runs.
    FControlState.Include(csPaintCopy);
    const int saved = SaveDC(dc);
    // Moving the origin lets the paint code keep drawing from (0, 0): with x = 10 and y = 20 its
    // top left corner lands 10 right and 20 down. The clip is set after the move so that it shifts
    // too, and RestoreDC undoes both.
    OffsetViewportOrgEx(dc, x, y, nullptr);
    IntersectClipRect(dc, 0, 0, Width(), Height());
    Perform(WM_PAINT, WParamOf(dc), 0);
    RestoreDC(dc, saved);
    FControlState.Exclude(csPaintCopy);
}

void TscCustomComboBox::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CN_DRAWITEM:
        PaintComboListItem(this, FLook, *TWMDrawItem(message).DrawItemStruct,
                           [this](TCanvas* canvas, TRect r, int index, TOwnerDrawState state) {
                               DrawItemOrEvent(canvas, r, index, state, false);
                           });
        message.Result = 1;
        return;
    case CN_COMMAND: {
        const UINT code = HIWORD(message.WParam);
        // The index is stored before RedrawNow, which paints at once and would otherwise show the
        // old item. The message then continues to the inherited handler.
        if (code == CBN_SELCHANGE || code == CBN_DROPDOWN) {
            FTempItemIndex = ItemIndex();
            RedrawNow();
        }
        break;
    }
    // Erasing and painting share one helper when the face is custom, so the system's own face is
    // not drawn by either message.
    case WM_PAINT:
    case WM_ERASEBKGND:
        if (IsCustomFaceDrawn()) {
            PaintKitComboFaceMessage(this, message, [this](TCanvas* canvas) { DrawComboFace(canvas); });
            return;
        }
        break;
    case WM_SCPARENTBGCHANGED:
        if (IsCustomFaceDrawn())
            RedrawNow();
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        // The handler of the pointer's coming or going may free the combo box.
        if (Survives([&] { TCustomComboBox::WndProc(message); }) && IsCustomFaceDrawn())
            Invalidate();
        return;
    case CM_ENABLEDCHANGED:
        TCustomComboBox::WndProc(message);
        Invalidate();
        return;
    case CM_FONTCHANGED:
        // The inherited handler goes first, so that the measurement below is made with the new
        // font in effect.
        TCustomComboBox::WndProc(message);
        if (Style() == csDropDown)
            SetItemHeight(FontItemHeight());
        return;
    // Prints the edit window inside the combo box into the given context. Where the combo box has
    // no separate edit window, nothing is drawn here.
    case CM_SCPAINTTODC: {
        COMBOBOXINFO info{};
        // The system requires the structure's size to be filled in before the call.
        info.cbSize = sizeof(info);
        if (HandleAllocated() && GetComboBoxInfo(FHandle, &info) && info.hwndItem && info.hwndItem != FHandle) {
            const HDC dc = TWMPaint(message).DC;
            const int saved = SaveDC(dc);
            // The edit window paints from its own (0, 0), so the origin is moved 3 pixels in from
            // the combo box's corner.
            OffsetViewportOrgEx(dc, 3, 3, nullptr);
            SendMessageW(info.hwndItem, WM_PAINT, message.WParam, 0);
            RestoreDC(dc, saved);
        }
        return;
    }
    case CM_SCCANPAINTTODC:
        message.Result = ScCanPaintToDCAnswer;
        return;
    default:
        // When this returns true, the lambda has stood in for the inherited call at the end, which
        // must then be skipped.
        if (IsCustomFaceDrawn() &&
            RunWithFaceRedrawOff(this, message, [this](TMessage& m) { TCustomComboBox::WndProc(m); }))
            return;
        break;
    }
    TCustomComboBox::WndProc(message);
    // Reached by messages that leave the switch through a break; the cases that return do not get
    // here.
    HandleFluentUIOpaqueTimer(this, message);
}
