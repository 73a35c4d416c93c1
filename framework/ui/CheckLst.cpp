/*
 * Keeps a check state beside each item of an owner-drawn list. The states lie in FStates, which
 * runs parallel to the items but may be shorter, since entries are made only when a state is first
 * written. A press in the check strip and the space key both go through ToggleClickCheck, which
 * stores the next state and then fires ClickCheck. Painting arrives as CN_DRAWITEM: the box is
 * drawn first and the remaining rectangle goes to DrawItem.
 */
#include "CheckLst.h"

TAVIN_PUBLISHED(TCheckListBox)
{
    TAVIN_PROPERTY(TStrings*, Items);
    TAVIN_PROPERTY(int, ItemIndex).Default(-1);
    TAVIN_PROPERTY(int, ItemHeight).Default(16);
    TAVIN_PROPERTY(bool, AllowGrayed).Default(false);
    TAVIN_LIST_BOX_PROPERTIES
    TAVIN_PROPERTY(TNotifyEvent, OnClickCheck);
    TAVIN_PROPERTY(TDrawItemEvent, OnDrawItem);
}

void CheckLstUnitInitialize() { RegisterClass(TCheckListBox::StaticClass()); }

TCheckListBox::TCheckListBox(TComponent* owner) : TCustomListBox(owner)
{
    SetStyle(lbOwnerDrawFixed);
}

TCheckBoxState TCheckListBox::State(int index) const
{
    return index >= 0 && index < static_cast<int>(FStates.size()) ? FStates[static_cast<size_t>(index)]
                                                                  : cbUnchecked;
}

void TCheckListBox::SetState(int index, TCheckBoxState value)
{
    if (index < 0 || index >= Count())
        return;
    // The first write fills up the missing entries: with 5 items and no states, writing item 3
    // makes 5 entries, all unchecked but that one.
    if (FStates.size() < static_cast<size_t>(Count()))
        FStates.resize(static_cast<size_t>(Count()), cbUnchecked);
    if (FStates[static_cast<size_t>(index)] == value)
        return;
    FStates[static_cast<size_t>(index)] = value;
    InvalidateItem(index);
}

void TCheckListBox::ItemInserted(int index)
{
    // An insertion past the stored states needs no entry, as such items read unchecked. With 2
    // states stored, inserting at 2 appends one and inserting at 4 stores nothing.
    if (static_cast<size_t>(index) <= FStates.size())
        FStates.insert(FStates.begin() + index, cbUnchecked);
}

void TCheckListBox::ItemDeleted(int index)
{
    if (static_cast<size_t>(index) < FStates.size())
        FStates.erase(FStates.begin() + index);
}

void TCheckListBox::InvalidateItem(int index)
{
    // Must come before InvalidateRect, which given a null window would repaint every window on the
    // screen.
    if (!HandleAllocated())
        return;
    const RECT r = ToWinRect(ItemRect(index));
    InvalidateRect(FHandle, &r, FALSE);
}

void TCheckListBox::ToggleClickCheck(int index)
{
    if (index < 0 || index >= Count())
        return;
    TCheckBoxState next = cbUnchecked;
    switch (State(index)) {
    case cbUnchecked: next = cbChecked; break;
    // A grayed item can always be left, even after AllowGrayed was turned off; only the way into
    // it is barred.
    case cbChecked: next = FAllowGrayed ? cbGrayed : cbUnchecked; break;
    case cbGrayed: next = cbUnchecked; break;
    }
    SetState(index, next);
    // Last, because the handler may free the list. SetState alone does not fire it, so changes
    // made by the program stay silent.
    ClickCheck();
}

void TCheckListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // The press's handler may free the list.
    if (!Survives([&] { TCustomListBox::MouseDown(button, shift, x, y); }) || button != mbLeft)
        return;
    const int index = ItemAtPos(Point(x, y), true);
    if (index < 0)
        return;
    const TRect r = ItemRect(index);
    // For an item from 0 to 200 the strip is x below 17, or x from 183 on when reading right to
    // left.
    const bool inCheck = UseRightToLeftAlignment() ? x >= r.Right - CheckAreaWidth : x < r.Left + CheckAreaWidth;
    if (inCheck)
        ToggleClickCheck(index);
}

void TCheckListBox::KeyPress(Char& key)
{
    // The space checks before the typed letters search, which take it; the check's handler may
    // free the list.
    if (key == u' ' && !Survives([this] { ToggleClickCheck(ItemIndex()); }))
        return;
    TCustomListBox::KeyPress(key);
}

void TCheckListBox::DrawCheckItem(const DRAWITEMSTRUCT& item)
{
    RECT box = item.rcItem;
    RECT text = item.rcItem;
    if (UseRightToLeftAlignment()) {
        box.left = box.right - CheckAreaWidth;
        text.right = box.left;
    } else {
        box.right = box.left + CheckAreaWidth;
        text.left = box.right;
    }
    FillRect(item.hDC, &box, GetSysColorBrush(COLOR_WINDOW));
    // Leaves a box 13 wide and about 13 high in the middle: an item 25 high loses 6 above and
    // below.
    InflateRect(&box, -2, -((box.bottom - box.top - 13) / 2));
    UINT state = DFCS_BUTTONCHECK | DFCS_FLAT;
    const TCheckBoxState checkState = State(static_cast<int>(item.itemID));
    if (checkState == cbChecked)
        state |= DFCS_CHECKED;
    else if (checkState == cbGrayed)
        state = DFCS_BUTTON3STATE | DFCS_CHECKED | DFCS_FLAT;
    DrawFrameControl(item.hDC, &box, DFC_BUTTON, state);
    // A copy, so that DrawItem gets the narrowed rectangle while the message's own structure stays
    // unchanged.
    DRAWITEMSTRUCT rest = item;
    rest.rcItem = text;
    DrawItem(rest);
}

void TCheckListBox::WndProc(TMessage& message)
{
    // With an OnDrawItem handler the message goes to the inherited class, and no box is drawn
    // here.
    if (message.Msg == CN_DRAWITEM && !OnDrawItem()) {
        DrawCheckItem(*TWMDrawItem(message).DrawItemStruct);
        message.Result = 1;
        return;
    }
    TCustomListBox::WndProc(message);
}
