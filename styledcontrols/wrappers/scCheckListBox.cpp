// The styled check list box: the list box's item painting with a themed or styled check box in
// front of each item, scaled with the control.
#include "scListControls.h"

TAVIN_PUBLISHED(TscCheckListBox)
{
    TAVIN_PROPERTY(TStrings*, Items);
    TAVIN_PROPERTY(int, ItemIndex).Default(-1);
    TAVIN_PROPERTY(bool, MultiSelect).Default(false);
    TSC_LINED_ITEM_LIST_PROPERTIES
    TAVIN_PROPERTY(int, ItemHeight).Default(16);
    TAVIN_PROPERTY(TscDrawItemEvent, OnDrawItem);
    TAVIN_PROPERTY(TscGetDrawItemParamsEvent, OnGetDrawItemParams);
}

TscCheckListBox::TscCheckListBox(TComponent* owner) : TscLinedItemListOf(owner) {}

// Measures against the screen's device context, so no window handle is needed. The width is also
// kept in FCheckBoxWidth, which MouseDown reads: the area that takes clicks follows the size last
// measured while painting.
int TscCheckListBox::MeasureCheckBox()
{
    const HDC dc = GetDC(nullptr);
    TCanvas canvas;
    canvas.SetHandle(dc);
    FCheckBoxWidth = GetCheckBoxSize(&canvas, this, ScaleFactor());
    // The canvas lets go of the context before it is released, so it never holds a dead handle.
    canvas.SetHandle(nullptr);
    ReleaseDC(nullptr, dc);
    return FCheckBoxWidth;
}

void TscCheckListBox::DrawItemContent(TCanvas* canvas, TRect rect, int index, TOwnerDrawState state)
{
    // Called for its effect on FCheckBoxWidth; the returned width is not needed here.
    MeasureCheckBox();
    PaintItemContent(canvas, rect, index, state,
                     ItemContentOf(this, index, FTabWidths.get(), TscItemFlavour::CheckListBox));
}

void TscCheckListBox::PaintCheckItem(const DRAWITEMSTRUCT& item)
{
    const TscListItemPaint paint{
        this,
        FLook,
        FShowLines,
        FLineColor,
        MeasureCheckBox(),
        [this](TCanvas* canvas, const TRect& box, int index) {
            // A grayed item shows the mixed mark, not an empty box.
            const int kind = State(index) == cbChecked ? 1 : State(index) == cbGrayed ? 2 : 0;
            DrawCheckBoxCentered(canvas, box, scsNormal, this, ScaleFactor(), kind);
        },
        [this](TCanvas* canvas, TRect r, int index, TOwnerDrawState state) {
            // The event handler gets the first chance; the standard content is painted when it
            // reports that it drew nothing.
            if (!DrawItemByEvent(index, state, canvas, r))
                DrawItemContent(canvas, r, index, state);
        }};
    PaintListBoxItem(item, paint);
}

void TscCheckListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // The press is moved before the inherited handler sees it. With a width of 20, left to right,
    // x = 22 is below 24 and becomes 10, while x = 24 stays. Right to left the same margin is
    // taken from the item's right edge.
    if (FCheckBoxWidth > 13) {
        // A check box drawn wider than the framework's check strip: a press on it counts as one on the strip.
        const int index = ItemAtPos(Point(x, y), true);
        // Below the last item there is no item rectangle, so the client area supplies the right
        // edge.
        const TRect r = index >= 0 ? ItemRect(index) : ClientRect();
        if (BiDiMode() == bdRightToLeft) {
            if (x > r.Right - FCheckBoxWidth - 4)
                x = r.Right - 10;
        } else if (x < FCheckBoxWidth + 4) {
            x = 10;
        }
    }
    if (!Survives([&] { TCheckListBox::MouseDown(button, shift, x, y); }))
        return;
    // y was never changed, so the row found here is the one pressed even when x was moved.
    if (IsWindowsXP() && button == mbLeft && HandleAllocated()) {
        const int index = ItemAtPos(Point(x, y), true);
        if (index >= 0) {
            const RECT r = ToWinRect(ItemRect(index));
            InvalidateRect(FHandle, &r, FALSE);
        }
    }
}

void TscCheckListBox::KeyPress(Char& key)
{
    // The key goes to the handlers by reference and they may change it, so the test below uses
    // this copy.
    const Char pressed = key;
    // A check or key handler may free the list.
    if (!Survives([&] { TCheckListBox::KeyPress(key); }))
        return;
    if (IsWindowsXP() && pressed == u' ' && ItemIndex() != -1 && HandleAllocated()) {
        const RECT r = ToWinRect(ItemRect(ItemIndex()));
        InvalidateRect(FHandle, &r, FALSE);
    }
}

void TscCheckListBox::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CN_DRAWITEM:
        PaintCheckItem(*TWMDrawItem(message).DrawItemStruct);
        message.Result = 1;
        return;
    case WM_ERASEBKGND:
        // When the helper declines, the message goes on to the inherited erase.
        if (EraseBelowListItems(this, TWMEraseBkgnd(message).DC, true)) {
            message.Result = 1;
            return;
        }
        break;
    case WM_SIZE:
        // The inherited handler runs first, so the repaint works with the new size.
        TCheckListBox::WndProc(message);
        Repaint();
        return;
    default:
        break;
    }
    TCheckListBox::WndProc(message);
}
