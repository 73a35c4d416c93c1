// The tree view: nodes kept by the control, one system item per node while the window exists.
#include "ComCtrls.h"

#include "EndOnRaise.h"
#include "ImgList.h"
#include "WideText.h"

// Keeps the tree's nodes in the control itself and mirrors them in the system's tree window while
// there is one. TTreeNodes owns the nodes in FAll; the sibling lists give the shape, FIndex the
// place in them, and FByItem leads from a window item back to its node. SaveHandleState takes the
// selection and expansion out of the window, and CreateHandleState builds the items anew. Deletion
// tells the handlers first, then removes the window's item, then frees the node. Handlers may free
// the tree, which is why several methods check for that before they go on.
TCustomDrawState CustomDrawStateOf(UINT itemState)
{
    static constexpr std::pair<UINT, TCustomDrawStateItem> Bits[] = {
        {CDIS_SELECTED, cdsSelected}, {CDIS_GRAYED, cdsGrayed},   {CDIS_DISABLED, cdsDisabled},
        {CDIS_CHECKED, cdsChecked},   {CDIS_FOCUS, cdsFocused},   {CDIS_DEFAULT, cdsDefault},
        {CDIS_HOT, cdsHot},           {CDIS_MARKED, cdsMarked},   {CDIS_INDETERMINATE, cdsIndeterminate}};
    TCustomDrawState state;
    for (const auto& [bit, item] : Bits)
        if (itemState & bit)
            state.Include(item);
    return state;
}

// Answers one step of the window's custom drawing. The prepaint of the whole control asks for the
// item steps, so it must be answered even with no known item; then paint runs before an item is
// drawn and, when the answer asks for it, after.
LRESULT CustomDrawItem(const NMCUSTOMDRAW& draw, TComponent* control, TCanvas* canvas, bool knownItem,
                       const TCustomDrawItemPainter& paint)
{
    const DWORD stage = draw.dwDrawStage;
    if (stage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if ((stage != CDDS_ITEMPREPAINT && stage != CDDS_ITEMPOSTPAINT) || !knownItem)
        return CDRF_DODEFAULT;
    bool defaultDraw = true;
    if (!PaintOnLentCanvas(control, canvas, draw.hdc, [&] {
            paint(stage == CDDS_ITEMPREPAINT ? cdPrePaint : cdPostPaint, CustomDrawStateOf(draw.uItemState), defaultDraw);
        }))
        return CDRF_SKIPDEFAULT; // the painter freed the control: nothing of it paints on
    if (!defaultDraw)
        return CDRF_SKIPDEFAULT;
    return stage == CDDS_ITEMPREPAINT ? CDRF_NOTIFYPOSTPAINT : CDRF_DODEFAULT;
}

// Calls nest and only the outermost one turns drawing off. For a window created inside the
// bracket, the tree's CreateHandleState leaves drawing off.
void TViewUpdateBracket::Begin(TWinControl* view)
{
    if (FCount++ == 0)
        if (const HWND wnd = view->HandleIfAllocated())
            SendMessageW(wnd, WM_SETREDRAW, FALSE, 0);
}

// Runs held and turns drawing on again at the outermost end. After two Begin calls the first End
// takes the count from 2 to 1 and returns, the second reaches 0; an End without a Begin does
// nothing.
void TViewUpdateBracket::End(TWinControl* view, const std::function<void()>& held)
{
    if (FCount == 0 || --FCount > 0)
        return;
    const auto redraw = [view] {
        if (const HWND wnd = view->HandleIfAllocated()) {
            SendMessageW(wnd, WM_SETREDRAW, TRUE, 0);
            InvalidateRect(wnd, nullptr, TRUE);
        }
    };
    TLifeWatch watch(view->LifeMark());
    CallEndingOnRaise(watch, held, redraw);
    if (!watch.Gone())
        redraw();
}

// ---------------------------------------------------------------------------------------------

TTreeNode::TTreeNode(TTreeNodes* owner, TTreeNode* parent) : FOwner(owner), FParent(parent) {}

TTreeNode::~TTreeNode() = default;

TCustomTreeView* TTreeNode::TreeView() const { return FOwner->Owner(); }

// Sends the fields that mask names; the others are filled in but ignored. A node without an item
// needs nothing, since CreateItems takes its values when the item is made.
void TTreeNode::UpdateItem(UINT mask)
{
    const HWND wnd = TreeView()->HandleIfAllocated();
    if (!wnd || !FItemId)
        return;
    TVITEMW item{};
    item.mask = mask;
    item.hItem = FItemId;
    item.pszText = const_cast<LPWSTR>(WidePtr(FText));
    // The control asks for the images as it shows the node (OnGetImageIndex, OnGetSelectedIndex).
    item.iImage = I_IMAGECALLBACK;
    item.iSelectedImage = I_IMAGECALLBACK;
    item.stateMask = TVIS_STATEIMAGEMASK;
    // State images count from 1 and 0 means none, so -1 becomes 0. The index sits in bits 12 to
    // 15: 2 is sent as 0x2000.
    item.state = INDEXTOSTATEIMAGEMASK(std::max(0, FStateIndex));
    SendMessageW(wnd, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    // The image fields hold the same callback value as before, so the row is invalidated to have
    // the new image asked for. A row out of view gives an empty rectangle.
    if (mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE)) {
        const RECT row = ToWinRect(DisplayRect(false));
        InvalidateRect(wnd, &row, TRUE);
    }
}

void TTreeNode::SetText(const String& value)
{
    FText = value;
    UpdateItem(TVIF_TEXT);
    // Last, because sorting may run OnCompare, which may free the tree and this node.
    FOwner->NodeChanged(this, TreeView()->SortsByText());
}

void TTreeNode::SetData(void* value)
{
    FData = value;
    FOwner->NodeChanged(this, TreeView()->SortsByData());
}

void TTreeNode::SetImageIndex(int value)
{
    FImageIndex = value;
    UpdateItem(TVIF_IMAGE | TVIF_SELECTEDIMAGE);
}

void TTreeNode::SetSelectedIndex(int value)
{
    FSelectedIndex = value;
    UpdateItem(TVIF_SELECTEDIMAGE);
}

// Nothing goes to the item, whose images are asked for as it is drawn; a redraw is enough.
void TTreeNode::SetExpandedImageIndex(int value)
{
    FExpandedImageIndex = value;
    TreeView()->Invalidate();
}

int TTreeNode::StateIndex() const { return FStateIndex; }

void TTreeNode::SetStateIndex(int value)
{
    FStateIndex = value;
    UpdateItem(TVIF_STATE);
}

int TTreeNode::Level() const
{
    int level = 0;
    for (TTreeNode* p = FParent; p; p = p->FParent)
        ++level;
    return level;
}

int TTreeNode::Index() const { return FIndex; }

// The window's answer counts while the item exists, as the user opens and closes nodes there;
// FExpanded serves without one.
bool TTreeNode::Expanded() const
{
    const HWND wnd = TreeView()->HandleIfAllocated();
    if (!wnd || !FItemId)
        return FExpanded;
    return (SendMessageW(wnd, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(FItemId), TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

// Without an item the value waits in FExpanded until CreateItems applies it.
void TTreeNode::SetExpanded(bool value)
{
    FExpanded = value;
    if (const HWND wnd = TreeView()->HandleIfAllocated(); wnd && FItemId)
        SendMessageW(wnd, TVM_EXPAND, value ? TVE_EXPAND : TVE_COLLAPSE, reinterpret_cast<LPARAM>(FItemId));
}

void TTreeNode::Expand(bool recurse)
{
    SetExpanded(true);
    if (recurse)
        for (TTreeNode* child : FChildren)
            child->Expand(true);
}

void TTreeNode::Collapse(bool recurse)
{
    SetExpanded(false);
    if (recurse)
        for (TTreeNode* child : FChildren)
            child->Collapse(true);
}

bool TTreeNode::Selected() const { return TreeView()->Selected() == this; }

void TTreeNode::SetSelected(bool value)
{
    if (value)
        TreeView()->SetSelected(const_cast<TTreeNode*>(this));
    else if (Selected())
        TreeView()->SetSelected(nullptr);
}

// Relies on FIndex matching the place in the list, which Renumber keeps so. With three siblings,
// the one at 2 looks at 3 and gets null.
TTreeNode* TTreeNode::GetNextSibling() const
{
    const std::vector<TTreeNode*>& siblings = FOwner->SiblingsOf(FParent);
    const size_t at = static_cast<size_t>(FIndex) + 1;
    return at < siblings.size() ? siblings[at] : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const
{
    return FIndex > 0 ? FOwner->SiblingsOf(FParent)[static_cast<size_t>(FIndex) - 1] : nullptr;
}

TTreeNode* TTreeNode::GetNextVisible() const
{
    const HWND wnd = TreeView()->HandleIfAllocated();
    if (!wnd || !FItemId)
        return nullptr;
    const auto next = reinterpret_cast<HTREEITEM>(
        SendMessageW(wnd, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, reinterpret_cast<LPARAM>(FItemId)));
    return FOwner->GetNode(next);
}

int TTreeNode::AbsoluteIndex() const
{
    // A deletion leaves later numbers stale, so they are brought up to date before one is read.
    FOwner->NumberDepthFirst();
    return FAbsoluteIndex;
}

TRect TTreeNode::DisplayRect(bool textOnly) const
{
    const HWND wnd = TreeView()->HandleIfAllocated();
    if (!wnd || !FItemId)
        return TRect();
    // The message takes the item in the rectangle's first bytes.
    union {
        RECT Rect;
        HTREEITEM Item;
    } query{};
    query.Item = FItemId;
    if (!SendMessageW(wnd, TVM_GETITEMRECT, textOnly, reinterpret_cast<LPARAM>(&query.Rect)))
        return TRect();
    return FromWinRect(query.Rect);
}

// ---------------------------------------------------------------------------------------------

TTreeNodes::TTreeNodes(TCustomTreeView* owner) : FOwner(owner) {}

TTreeNodes::~TTreeNodes() = default;

// Goes over the live lists, a parent before its children, so proc must not add, delete or reorder
// nodes.
void TTreeNodes::ForEach(const std::function<void(TTreeNode*)>& proc) const
{
    std::function<void(const std::vector<TTreeNode*>&)> walk = [&](const std::vector<TTreeNode*>& nodes) {
        for (TTreeNode* node : nodes) {
            proc(node);
            walk(node->FChildren);
        }
    };
    walk(FRoots);
}

int TTreeNodes::Count() const { return static_cast<int>(FAll.size()); }

// Builds the flat order once and keeps it until a change clears FDepthFirstKnown. After a cut the
// list is right, but the numbers from FNumberedBelow up are not.
const std::vector<TTreeNode*>& TTreeNodes::DepthFirst() const
{
    if (FDepthFirstKnown)
        return FDepthFirst;
    FDepthFirst.clear();
    ForEach([this](TTreeNode* node) {
        node->FAbsoluteIndex = static_cast<int>(FDepthFirst.size());
        FDepthFirst.push_back(node);
    });
    FNodesPassed += static_cast<Int64>(FDepthFirst.size());
    FDepthFirstKnown = true;
    FNumberedBelow = FDepthFirst.size();
    return FDepthFirst;
}

void TTreeNodes::NumberDepthFirst() const
{
    DepthFirst();
    // With ten nodes and a leaf deleted at 4, nine remain and only places 4 to 8 are numbered
    // again.
    for (size_t i = FNumberedBelow; i < FDepthFirst.size(); ++i)
        FDepthFirst[i]->FAbsoluteIndex = static_cast<int>(i);
    FNodesPassed += static_cast<Int64>(FDepthFirst.size() - FNumberedBelow);
    FNumberedBelow = FDepthFirst.size();
}

TTreeNode* TTreeNodes::Item(int index) const
{
    const std::vector<TTreeNode*>& nodes = DepthFirst();
    return index >= 0 && static_cast<size_t>(index) < nodes.size() ? nodes[static_cast<size_t>(index)] : nullptr;
}

void TTreeNodes::Renumber(std::vector<TTreeNode*>& siblings, size_t from)
{
    for (size_t i = from; i < siblings.size(); ++i)
        siblings[i]->FIndex = static_cast<int>(i);
}

TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const String& text)
{
    return AddChild(sibling ? sibling->FParent : nullptr, text);
}

// Appends the node, gives it a window item, lets NodeChanged move it to its sorted place and tells
// OnAddition last. Null means that the tree is gone; a node returned may still have been freed by
// the OnAddition handler, so callers with more to do watch the tree.
TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const String& text)
{
    CheckNotSorting();
    auto owned = std::make_unique<TTreeNode>(this, parent);
    TTreeNode* node = owned.get();
    FAll.emplace(node, std::move(owned));
    node->FText = text;
    std::vector<TTreeNode*>& siblings = SiblingsOf(parent);
    siblings.push_back(node);
    Renumber(siblings, siblings.size() - 1);
    FDepthFirstKnown = false;
    if (FOwner->HandleAllocated())
        CreateItems(node, TVI_LAST);
    if (!NodeChanged(node, true))
        return nullptr; // OnCompare freed the tree
    // A tree being read tells of no node: its handlers are not all read yet.
    if (!FOwner->ComponentState().Contains(csLoading))
        FOwner->FOnAddition(FOwner, node);
    return node;
}

// Makes the item for a node and everything below it. The parent's item must exist, as its handle
// says where to insert: hence the parent first, then the children.
void TTreeNodes::CreateItems(TTreeNode* node, HTREEITEM after)
{
    TVINSERTSTRUCTW insert{};
    insert.hParent = node->FParent ? node->FParent->FItemId : TVI_ROOT;
    insert.hInsertAfter = after;
    TVITEMW& item = insert.item;
    item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.pszText = const_cast<LPWSTR>(WidePtr(node->FText));
    // Lets CompareNodesByPlace and CustomDraw get from the item to its node, so the node must
    // outlive the item.
    item.lParam = reinterpret_cast<LPARAM>(node);
    item.iImage = I_IMAGECALLBACK;
    item.iSelectedImage = I_IMAGECALLBACK;
    if (node->FStateIndex >= 0) {
        item.mask |= TVIF_STATE;
        item.stateMask = TVIS_STATEIMAGEMASK;
        item.state = INDEXTOSTATEIMAGEMASK(node->FStateIndex);
    }
    const HWND wnd = FOwner->Handle();
    node->FItemId = reinterpret_cast<HTREEITEM>(SendMessageW(wnd, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    FByItem[node->FItemId] = node;
    for (TTreeNode* child : node->FChildren)
        CreateItems(child, TVI_LAST);
    // After the children: the window does not expand an item that has none.
    if (node->FExpanded)
        SendMessageW(wnd, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(node->FItemId));
}

void TTreeNodes::Forget(TTreeNode* node)
{
    // Before Unlink, which frees the node and the descendants that the cut counts.
    CutFromDepthFirst(node);
    Unlink(node);
}

namespace {

size_t CountWithDescendants(const TTreeNode* node)
{
    size_t count = 1;
    for (int i = 0; i < node->Count(); ++i)
        count += CountWithDescendants(node->Item(i));
    return count;
}

} // namespace

// Nodes deleted one after another by their place, from the last, cost as little each however
// many there are: the order stays known, and the places after the cut are counted when asked for.
void TTreeNodes::CutFromDepthFirst(const TTreeNode* node)
{
    if (!FDepthFirstKnown)
        return;
    const auto at = static_cast<size_t>(node->FAbsoluteIndex);
    // The node's number is current only below FNumberedBelow. Otherwise the order is given up and
    // DepthFirst builds it again.
    if (at >= FNumberedBelow || FDepthFirst[at] != node) {
        FDepthFirstKnown = false;
        return;
    }
    const auto first = FDepthFirst.begin() + static_cast<std::ptrdiff_t>(at);
    // A node and its descendants stand together in this order: one at 3 with two below it takes
    // out 3 to 5.
    FDepthFirst.erase(first, first + static_cast<std::ptrdiff_t>(CountWithDescendants(node)));
    FNumberedBelow = at;
}

void TTreeNodes::Unlink(TTreeNode* node)
{
    // From the back, so that Renumber has no later siblings to move at each step.
    while (!node->FChildren.empty())
        Unlink(node->FChildren.back());
    std::vector<TTreeNode*>& siblings = SiblingsOf(node->FParent);
    const size_t at = static_cast<size_t>(node->FIndex);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(at));
    Renumber(siblings, at);
    if (node->FItemId)
        FByItem.erase(node->FItemId);
    FAll.erase(node);
}

void TTreeNodes::Delete(TTreeNode* node)
{
    if (!node)
        return;
    CheckNotSorting();
    if (!TellDeletion({node}) || !Holds(node))
        return; // a handler freed the tree, or deleted the node itself
    // The item goes while the node still exists, since its lParam points there.
    if (const HWND wnd = FOwner->HandleIfAllocated(); wnd && node->FItemId)
        SendMessageW(wnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(node->FItemId));
    Forget(node);
}

// Does for all nodes what Delete does for one, in the same order; TVI_ROOT removes the window's
// items in one message.
void TTreeNodes::Clear()
{
    CheckNotSorting();
    if (!TellDeletion(FRoots))
        return;
    if (const HWND wnd = FOwner->HandleIfAllocated())
        SendMessageW(wnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    FRoots.clear();
    FByItem.clear();
    FAll.clear();
    FDepthFirstKnown = false;
}

TTreeNode* TTreeNodes::GetNode(HTREEITEM item) const
{
    const auto found = item ? FByItem.find(item) : FByItem.end();
    return found == FByItem.end() ? nullptr : found->second;
}

// ---------------------------------------------------------------------------------------------

TAVIN_PUBLISHED(TTreeView)
{
    TAVIN_TREE_VIEW_PROPERTIES
}

TCustomTreeView::TCustomTreeView(TComponent* owner)
    : TWinControl(owner), FItems(std::make_unique<TTreeNodes>(this)), FCanvas(std::make_unique<TCanvas>())
{
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetFocusBeforeClick(true);
    SetParentColor(false);
    SetColor(clWindow);
}

TCustomTreeView::~TCustomTreeView() = default;

void TCustomTreeView::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.SystemClassName = u"SysTreeView32";
    if (FShowLines)
        params.Style |= TVS_HASLINES;
    if (FShowButtons)
        params.Style |= TVS_HASBUTTONS;
    if (FShowRoot)
        params.Style |= TVS_LINESATROOT;
    // FHideSelection, FReadOnly and FToolTips work the other way round: their styles are set when
    // the flag is off.
    if (!FHideSelection)
        params.Style |= TVS_SHOWSELALWAYS;
    if (!FReadOnly)
        params.Style |= TVS_EDITLABELS;
    if (FAutoExpand)
        params.Style |= TVS_SINGLEEXPAND;
    if (FHotTrack)
        params.Style |= TVS_TRACKSELECT;
    if (!FToolTips)
        params.Style |= TVS_NOTOOLTIPS;
    AddBorderStyle(params, FBorderStyle);
}

// The window takes plain RGB values, so system colours must be sent again when they change;
// WndProc does that.
void TCustomTreeView::SendColours() const
{
    SendMessageW(FHandle, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Color())));
    SendMessageW(FHandle, TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Font()->Color())));
}

void TCustomTreeView::CreateHandleState()
{
    SendColours();
    if (FImages)
        SendMessageW(FHandle, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(FImages->Handle()));
    SendMessageW(FHandle, TVM_SETINDENT, static_cast<WPARAM>(FIndent), 0);
    // The nodes go in with the drawing off: the system tree draws after each one it takes.
    SendMessageW(FHandle, WM_SETREDRAW, FALSE, 0);
    for (TTreeNode* node : std::vector<TTreeNode*>(FItems->FRoots))
        FItems->CreateItems(node, TVI_LAST);
    // In an open update bracket drawing stays off, and the outermost End turns it on.
    if (!FItems->FUpdate.Open())
        SendMessageW(FHandle, WM_SETREDRAW, TRUE, 0);
    if (FSavedSelected)
        SetSelected(FSavedSelected);
    FSavedSelected = nullptr;
}

// The window's answers are read before the links to it are cut: Selected needs FByItem, Expanded
// needs FItemId. The handles die with the window, so none may stay behind.
void TCustomTreeView::SaveHandleState()
{
    FSavedSelected = Selected();
    FItems->ForEach([](TTreeNode* node) {
        node->FExpanded = node->Expanded();
        node->FItemId = nullptr;
    });
    FItems->FByItem.clear();
}

void TCustomTreeView::Notification(TComponent* component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == FImages)
        FImages = nullptr;
}

void TCustomTreeView::SetImages(TCustomImageList* value)
{
    if (ReplaceComponentReference(this, FImages, value) && FHandle)
        SendMessageW(FHandle, TVM_SETIMAGELIST, TVSIL_NORMAL,
                     reinterpret_cast<LPARAM>(FImages ? FImages->Handle() : nullptr));
}

// The window raises an indent below its minimum, so its own answer may differ from FIndent.
int TCustomTreeView::Indent() const
{
    return FHandle ? static_cast<int>(SendMessageW(FHandle, TVM_GETINDENT, 0, 0)) : FIndent;
}

void TCustomTreeView::SetIndent(int value)
{
    FIndent = value;
    if (FHandle)
        SendMessageW(FHandle, TVM_SETINDENT, static_cast<WPARAM>(value), 0);
}

void TCustomTreeView::SetStyleFlag(bool& field, bool value)
{
    if (field == value)
        return;
    field = value;
    RecreateWnd();
}

TTreeNode* TCustomTreeView::Selected() const
{
    if (!FHandle)
        return nullptr;
    return FItems->GetNode(reinterpret_cast<HTREEITEM>(SendMessageW(FHandle, TVM_GETNEXTITEM, TVGN_CARET, 0)));
}

void TCustomTreeView::SetSelected(TTreeNode* node)
{
    if (FHandle)
        SendMessageW(FHandle, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(node ? node->ItemId() : nullptr));
}

TTreeNode* TCustomTreeView::TopItem() const
{
    if (!FHandle)
        return nullptr;
    return FItems->GetNode(reinterpret_cast<HTREEITEM>(SendMessageW(FHandle, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0)));
}

TTreeNode* TCustomTreeView::GetNodeAt(int x, int y) const
{
    if (!FHandle)
        return nullptr;
    TVHITTESTINFO hit{};
    hit.pt = POINT{x, y};
    const auto item = reinterpret_cast<HTREEITEM>(SendMessageW(FHandle, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    // A point on the row counts, also left or right of the text; empty space below the last row
    // gives null.
    return (hit.flags & (TVHT_ONITEM | TVHT_ONITEMINDENT | TVHT_ONITEMBUTTON | TVHT_ONITEMRIGHT)) ? FItems->GetNode(item)
                                                                                                : nullptr;
}

LRESULT TCustomTreeView::CustomDraw(NMTVCUSTOMDRAW& draw)
{
    LRESULT result = CDRF_DODEFAULT;
    if (PaintedByHandlers(draw, result) || !FOnAdvancedCustomDrawItem)
        return result;
    // lItemlParam holds what CreateItems stored. It may be null at the control's own prepaint,
    // which CustomDrawItem answers all the same.
    auto* node = reinterpret_cast<TTreeNode*>(draw.nmcd.lItemlParam);
    return CustomDrawItem(draw.nmcd, this, FCanvas.get(), node != nullptr,
                          [&](TCustomDrawStage stage, TCustomDrawState state, bool& defaultDraw) {
                              bool paintImages = true;
                              FOnAdvancedCustomDrawItem(this, node, state, stage, paintImages, defaultDraw);
                          });
}

void TCustomTreeView::WndProc(TMessage& message)
{
    if ((message.Msg == CM_COLORCHANGED || message.Msg == CM_FONTCHANGED || message.Msg == CM_SYSCOLORCHANGE) &&
        FHandle)
        SendColours();
    switch (message.Msg) {
    case CN_NOTIFY:
        if (!Notify(*TWMNotify(message).NMHdr, message.Result))
            message.Result = 0;
        return;
    case WM_TIMER:
        if (message.WParam == ChangeTimer) {
            // Stopped first, so that a handler running its own message loop is not called again by
            // the same timer. After the handler the tree may be gone, hence the plain return.
            KillTimer(FHandle, ChangeTimer);
            FOnChange(this);
            return;
        }
        break;
    case WM_LBUTTONDOWN:
        if (MultiSelectClick(message))
            return;
        break;
    case CM_HINTSHOW:
        // The base class goes first, and HintShow gets the info only when the result is still 0.
        TWinControl::WndProc(message);
        if (THintInfo* info = TCMHintShow(message).HintInfo; info && message.Result == 0)
            HintShow(*info);
        return;
    default:
        break;
    }
    TWinControl::WndProc(message);
}
