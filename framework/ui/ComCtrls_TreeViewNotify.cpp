// The tree view's notifications as events, its delayed change and its multiple selection.
#include <algorithm>

#include "ComCtrls.h"
#include "LifeWatch.h"
#include "WideText.h"

// An unchanged style returns early, because a change costs a whole new window.
void TCustomTreeView::SetBorderStyle(TBorderStyle value)
{
    if (FBorderStyle == value)
        return;
    FBorderStyle = value;
    RecreateWnd();
}

// Answers one notification of the control: true means it was dealt with here, false leaves the
// code to the caller. For the codes that ask beforehand, a non-zero result refuses the change, so
// the handler's answer is negated: allow set to false gives a result of 1.
bool TCustomTreeView::Notify(NMHDR& header, LRESULT& result)
{
    // Both structures begin with the NMHDR, so these are two views of the same memory. A case may
    // read just the one that its code is sent with.
    auto& tree = reinterpret_cast<NMTREEVIEWW&>(header);
    auto& edit = reinterpret_cast<NMTVDISPINFOW&>(header);
    switch (header.code) {
    case NM_CUSTOMDRAW:
        result = CustomDraw(reinterpret_cast<NMTVCUSTOMDRAW&>(header));
        return true;
    case TVN_SELCHANGINGW:
        result = !AllowsChange(FOnChanging, tree.itemNew.hItem);
        return true;
    case TVN_SELCHANGEDW:
        SelectionChanged();
        return true;
    case TVN_ITEMEXPANDINGW:
        result = !AllowsChange((tree.action & TVE_EXPAND) ? FOnExpanding : FOnCollapsing, tree.itemNew.hItem);
        return true;
    case TVN_ITEMEXPANDEDW:
        NotifyChanged((tree.action & TVE_EXPAND) ? FOnExpanded : FOnCollapsed, tree.itemNew.hItem);
        return true;
    case TVN_BEGINLABELEDITW:
        result = !AllowsChange(FOnEditing, edit.item.hItem);
        return true;
    case TVN_ENDLABELEDITW:
        result = EndLabelEdit(edit);
        return true;
    case TVN_GETDISPINFOW:
        GiveNodeInfo(edit.item);
        result = 0;
        return true;
    default:
        return false;
    }
}

// An item without a node asks nobody and is allowed. The answer is a local, so nothing of the tree
// is read once the event has returned.
bool TCustomTreeView::AllowsChange(const TTVChangingEvent& event, HTREEITEM item)
{
    bool allow = true;
    if (TTreeNode* node = FItems->GetNode(item))
        event(this, node, allow);
    return allow;
}

void TCustomTreeView::NotifyChanged(const TTVExpandedEvent& event, HTREEITEM item)
{
    if (TTreeNode* node = FItems->GetNode(item))
        event(this, node);
}

// Returns FALSE on every path, so the control never stores the typed text itself. A null pszText
// means the edit was cancelled; otherwise the handler may alter the text before the node takes it.
LRESULT TCustomTreeView::EndLabelEdit(const NMTVDISPINFOW& info)
{
    TTreeNode* node = FItems->GetNode(info.item.hItem);
    if (!node)
        return FALSE;
    if (!info.item.pszText) {
        FOnCancelEdit(this, node);
        return FALSE;
    }
    String text = FromWidePtr(info.item.pszText);
    // Made before the event, while FLifeMark can still be read. Afterwards the watch is asked
    // first, and FItems only if the tree is still there.
    TLifeWatch watch(FLifeMark);
    FOnEdited(this, node, text);
    // A handler that freed the tree, or the node, leaves nothing to take the text.
    if (watch.Gone() || FItems->GetNode(info.item.hItem) != node)
        return FALSE;
    node->FText = text;
    // The control shows the handler's text, not the typed one it would keep.
    node->UpdateItem(TVIF_TEXT);
    FItems->NodeChanged(node, SortsByText());
    return FALSE;
}

// Fills only the fields the mask asks for, and raises the matching event before reading the node's
// index.
void TCustomTreeView::GiveNodeInfo(TVITEMW& item)
{
    TTreeNode* node = FItems->GetNode(item.hItem);
    // The handler may give the node another image; one that frees the tree or the node leaves the
    // control its own.
    const auto asked = [&](const TTVExpandedEvent& event) {
        // Survives comes first, since FItems goes with the tree; Holds then tells whether the node
        // itself is still there.
        return Survives([&] { event(this, node); }) && FItems->Holds(node);
    };
    if (!node)
        return;
    if (item.mask & TVIF_IMAGE) {
        if (!asked(FOnGetImageIndex))
            return;
        // With an image index of 2 and an expanded index of 5, an open node shows 5 and a closed
        // one 2. A negative expanded index leaves 2 for both.
        item.iImage = node->FExpandedImageIndex >= 0 && node->Expanded() ? node->FExpandedImageIndex : node->FImageIndex;
    }
    // A negative selected index falls back to the ordinary image.
    if ((item.mask & TVIF_SELECTEDIMAGE) && asked(FOnGetSelectedIndex))
        item.iSelectedImage = node->FSelectedIndex >= 0 ? node->FSelectedIndex : node->FImageIndex;
}

// The handler works on a copy of the node's text, which goes into the hint only if the tree
// survives the event.
void TCustomTreeView::HintShow(THintInfo& info)
{
    TTreeNode* node = GetNodeAt(info.CursorPos.X, info.CursorPos.Y);
    if (!node || !FOnHint)
        return;
    String hint = node->Text();
    if (Survives([&] { FOnHint(this, node, hint); }))
        info.HintStr = hint;
}

// The control sends the item stages only when the answer to the first stage asks for them, so
// without this flag the item handlers would not be called.
LRESULT TCustomTreeView::PrePaintAnswer() const
{
    return FOnCustomDrawItem || FOnAdvancedCustomDrawItem ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
}

// True means result holds the final answer for this stage; false lets the caller go on with the
// item's ordinary painting.
bool TCustomTreeView::PaintedByHandlers(const NMTVCUSTOMDRAW& draw, LRESULT& result)
{
    const NMCUSTOMDRAW& paint = draw.nmcd;
    bool defaultDraw = true;
    if (paint.dwDrawStage == CDDS_PREPAINT) {
        const bool painted = !FOnCustomDraw || PaintOnLentCanvas(this, FCanvas.get(), paint.hdc, [&] {
            FOnCustomDraw(this, FromWinRect(paint.rc), defaultDraw);
        });
        // PrePaintAnswer reads members, so it is asked only after painted has shown that the
        // handler left the tree alive.
        result = painted && defaultDraw ? PrePaintAnswer() : CDRF_SKIPDEFAULT;
        return true;
    }
    auto* node = reinterpret_cast<TTreeNode*>(paint.lItemlParam);
    if (paint.dwDrawStage != CDDS_ITEMPREPAINT || !FOnCustomDrawItem || !node)
        return false;
    const bool painted = PaintOnLentCanvas(this, FCanvas.get(), paint.hdc, [&] {
        FOnCustomDrawItem(this, node, CustomDrawStateOf(paint.uItemState), defaultDraw);
    });
    // A handler that frees the tree or the node leaves nothing to paint.
    if (painted && defaultDraw && FItems->Holds(node))
        return false;
    result = CDRF_SKIPDEFAULT;
    return true;
}

// With a delay of 50 ms, changes at 0 and 30 ms leave one timer due at 80 ms, so running through
// nodes with the arrow keys does not raise an event for each. Without a delay or a window the
// event comes at once.
void TCustomTreeView::SelectionChanged()
{
    if (FChangeDelay > 0 && FHandle)
        SetTimer(FHandle, ChangeTimer, static_cast<UINT>(FChangeDelay), nullptr); // a pending one starts over
    else
        FOnChange(this);
}

// ---------------------------------------------------------------------------------------------

void TCustomTreeView::SetMultiSelect(bool value)
{
    if (FMultiSelect == value)
        return;
    FMultiSelect = value;
    if (!value)
        FItems->ForEach([this](TTreeNode* node) {
            if (!node->Selected())
                SetNodeSelected(node, false);
        });
}

// The control keeps the selection state, so a node without a window or an item counts as not
// selected. The answer is masked again so that no other state bit is taken for this one.
bool TCustomTreeView::NodeSelected(const TTreeNode* node) const
{
    return FHandle && node->ItemId() &&
           (SendMessageW(FHandle, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(node->ItemId()), TVIS_SELECTED) &
            TVIS_SELECTED) != 0;
}

// Changes the highlight of one node and leaves the others as they are.
void TCustomTreeView::SetNodeSelected(TTreeNode* node, bool selected) const
{
    if (!FHandle || !node->ItemId())
        return;
    TVITEMW item{};
    item.mask = TVIF_STATE;
    item.hItem = node->ItemId();
    // The mask limits the change to this bit; other states, such as expanded, stay as they were.
    item.stateMask = TVIS_SELECTED;
    item.state = selected ? TVIS_SELECTED : 0;
    SendMessageW(FHandle, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

// Holds at most one node when multiple selection is off. Otherwise every node is asked, and the
// result follows the order of FItems, not the order of the clicks.
std::vector<TTreeNode*> TCustomTreeView::Selections() const
{
    std::vector<TTreeNode*> nodes;
    if (!FMultiSelect) {
        if (TTreeNode* node = Selected())
            nodes.push_back(node);
        return nodes;
    }
    FItems->ForEach([&](TTreeNode* node) {
        if (NodeSelected(node))
            nodes.push_back(node);
    });
    return nodes;
}

// True means the click was used up here; false leaves it to the system's own handling.
bool TCustomTreeView::MultiSelectClick(const TMessage& message)
{
    if (!FMultiSelect)
        return false;
    const TShiftState shift = ShiftStateOfKeys(message.WParam);
    // The casts keep the sign: a packed 0xFFFF is -1, just outside the client area, and not 65535.
    TTreeNode* node = GetNodeAt(static_cast<short>(LOWORD(message.LParam)), static_cast<short>(HIWORD(message.LParam)));
    const bool toggle = shift.Contains(ssCtrl) && FMultiSelectStyle.Contains(msControlSelect);
    const bool run = shift.Contains(ssShift) && FMultiSelectStyle.Contains(msShiftSelect);
    if (!node || (!toggle && !run)) {
        // A plain click selects one node again: the system moves the caret's selection.
        TTreeNode* caret = Selected();
        FItems->ForEach([&](TTreeNode* each) {
            if (each != caret)
                SetNodeSelected(each, false);
        });
        return false;
    }
    // The system does not get this click, so the focus it would bring is set here.
    if (!Focused())
        ::SetFocus(FHandle);
    // With both keys held and both styles set, toggling wins over the run.
    if (toggle)
        SetNodeSelected(node, !NodeSelected(node));
    else
        SelectRun(Selected() ? Selected() : node, node);
    return true;
}

// Selects the nodes between the two, in either direction, and clears the rest: from at 5 and to at
// 2 give the run 2 to 5. The styles can leave out nodes under a collapsed parent, or those that
// are not siblings of the clicked node.
void TCustomTreeView::SelectRun(TTreeNode* from, TTreeNode* to)
{
    const int first = std::min(from->AbsoluteIndex(), to->AbsoluteIndex());
    const int last = std::max(from->AbsoluteIndex(), to->AbsoluteIndex());
    const auto shown = [](const TTreeNode* node) {
        for (const TTreeNode* up = node->Parent(); up; up = up->Parent())
            if (!up->Expanded())
                return false;
        return true;
    };
    // Counts along with ForEach, whose order has to match AbsoluteIndex for the run to be right.
    int index = 0;
    FItems->ForEach([&](TTreeNode* node) {
        const bool inRun = index >= first && index <= last &&
                           (!FMultiSelectStyle.Contains(msVisibleOnly) || shown(node)) &&
                           (!FMultiSelectStyle.Contains(msSiblingOnly) || node->Parent() == to->Parent());
        // The starting node stays selected even where a style would leave it out.
        SetNodeSelected(node, inRun || node == from);
        ++index;
    });
}
