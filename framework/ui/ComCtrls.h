#pragma once
// Common controls: the progress bar (including the marquee style), the date-time picker, the
// tree view, the list view, the extended combo box, the up-down control, the rich edit, the
// status bar, the cool bar and the toolbar.
#include <functional>
#include <unordered_map>
#include <vector>

#include "Controls.h"
#include "DateUtils.h"
#include "ImgList.h"
#include "StdCtrls.h"
#include "ToolWin.h"

#include <commctrl.h>
#include <richedit.h>

TAVIN_ENUM(TProgressBarStyle, pbstNormal, pbstMarquee)
TAVIN_ENUM(TProgressBarOrientation, pbHorizontal, pbVertical)
TAVIN_ENUM(TProgressBarState, pbsNormal, pbsError, pbsPaused)

class TProgressBar : public TWinControl {
    TAVIN_PUBLISHED_CLASS(TProgressBar, TWinControl)
public:
    explicit TProgressBar(TComponent* owner);
    int Min() const { return FMin; }
    void SetMin(int value);
    int Max() const { return FMax; }
    void SetMax(int value);
    int Position() const;
    void SetPosition(int value);
    TProgressBarStyle Style() const { return FStyle; }
    void SetStyle(TProgressBarStyle value);
    bool Smooth() const { return FSmooth; }
    void SetSmooth(bool value);
    TProgressBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TProgressBarOrientation value);
    // Milliseconds between marquee steps.
    int MarqueeInterval() const { return FMarqueeInterval; }
    void SetMarqueeInterval(int value);
    // Normal, error (red) or paused (yellow).
    TProgressBarState State() const { return FState; }
    void SetState(TProgressBarState value);

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateHandleState() override;
    void WndProc(TMessage& message) override;

private:
    int FMin = 0, FMax = 100, FPosition = 0;
    TProgressBarStyle FStyle = pbstNormal;
    bool FSmooth = false;
    TProgressBarOrientation FOrientation = pbHorizontal;
    int FMarqueeInterval = 10;
    TProgressBarState FState = pbsNormal;
};

TAVIN_ENUM(TDateTimeKind, dtkDate, dtkTime)
TAVIN_ENUM(TDTDateFormat, dfShort, dfLong)

// The system's date and time picker. The value is kept in whole seconds (the control has no finer
// unit); Date and Time are its whole-day and fractional parts.
class TDateTimePicker : public TWinControl {
    TAVIN_PUBLISHED_CLASS(TDateTimePicker, TWinControl)
public:
    explicit TDateTimePicker(TComponent* owner);
    void WndProc(TMessage& message) override;

    TDateTime DateTime() const { return FDateTime; }
    void SetDateTime(TDateTime value);
    TDateTime Date() const;
    void SetDate(TDateTime value);
    TDateTime Time() const;
    void SetTime(TDateTime value);
    TDateTimeKind Kind() const { return FKind; }
    void SetKind(TDateTimeKind value);
    TDTDateFormat DateFormat() const { return FDateFormat; }
    void SetDateFormat(TDTDateFormat value);
    // A display format in the system's picker notation ("yyyy/MM/dd"); "" for the kind's default.
    const String& Format() const { return FFormat; }
    void SetFormat(const String& value);
    // A check box before the value; unchecked means no value is chosen.
    bool ShowCheckbox() const { return FShowCheckbox; }
    void SetShowCheckbox(bool value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool value);
    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent e) { FOnChange = e; }

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateHandleState() override;

private:
    void SendValue();
    void KeepCalendarOnMonitor();

    TDateTime FDateTime;
    TDateTimeKind FKind = dtkDate;
    TDTDateFormat FDateFormat = dfShort;
    String FFormat;
    bool FShowCheckbox = false;
    bool FChecked = true;
    TNotifyEvent FOnChange;
};

// ---------------------------------------------------------------------------------------------
// The update bracket of a view's items: the view's window stops drawing at the first Begin and
// draws again after the last End, once what the bracket held (a sort) is done, also when that
// raises; nothing is touched when it freed the view.

class TViewUpdateBracket {
public:
    bool Open() const { return FCount > 0; }
    void Begin(TWinControl* view);
    void End(TWinControl* view, const std::function<void()>& held);

private:
    int FCount = 0;
};

// ---------------------------------------------------------------------------------------------
// The tree view over the system's tree control: the nodes live in the control (and survive the
// window being made anew); the window holds one item per node.

class TTreeNodes;
class TCustomTreeView;

TAVIN_ENUM(TCustomDrawStage, cdPrePaint, cdPostPaint, cdPreErase, cdPostErase)
TAVIN_ENUM(TCustomDrawStateItem, cdsSelected, cdsGrayed, cdsDisabled, cdsChecked, cdsFocused, cdsDefault, cdsHot,
           cdsMarked, cdsIndeterminate)
using TCustomDrawState = TSet<TCustomDrawStateItem>;

class TTreeNode : public TPersistent {
    TAVIN_CLASS(TTreeNode, TPersistent)
public:
    TTreeNode(TTreeNodes* owner, TTreeNode* parent);
    ~TTreeNode() override;

    TTreeNodes* Owner() const { return FOwner; }
    TCustomTreeView* TreeView() const;
    // The window's item; null while the control has no window.
    HTREEITEM ItemId() const { return FItemId; }
    const String& Text() const { return FText; }
    void SetText(const String& value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    int SelectedIndex() const { return FSelectedIndex; }
    void SetSelectedIndex(int value);
    int ExpandedImageIndex() const { return FExpandedImageIndex; }
    void SetExpandedImageIndex(int value);
    // The state image (0 none); a tree with check boxes reads 1 as unchecked and 2 as checked.
    int StateIndex() const;
    void SetStateIndex(int value);
    TTreeNode* Parent() const { return FParent; }
    int Level() const;
    int Count() const { return static_cast<int>(FChildren.size()); }
    TTreeNode* Item(int index) const { return FChildren.at(static_cast<size_t>(index)); }
    bool HasChildren() const { return !FChildren.empty(); }
    int Index() const;
    bool Expanded() const;
    void SetExpanded(bool value);
    void Expand(bool recurse);
    void Collapse(bool recurse);
    bool Selected() const;
    void SetSelected(bool value);
    TTreeNode* GetNextSibling() const;
    TTreeNode* GetPrevSibling() const;
    // The next node shown below this one (null at the end or without a window).
    TTreeNode* GetNextVisible() const;
    // Position in the whole tree, depth first.
    int AbsoluteIndex() const;
    // The item's rectangle in client coordinates: the text only, or the whole row.
    TRect DisplayRect(bool textOnly) const;
    // The program's own value; a tree sorted by data (stData, stBoth) puts the node in place again.
    void* Data() const { return FData; }
    void SetData(void* value);

private:
    friend class TTreeNodes;
    friend class TCustomTreeView;
    void UpdateItem(UINT mask);
    TTreeNodes* FOwner;
    TTreeNode* FParent;
    std::vector<TTreeNode*> FChildren;
    // The node's place among its siblings, kept as they come, go and are sorted.
    int FIndex = 0;
    // The node's place in the whole tree as the tree last counted it (TTreeNodes::DepthFirst).
    mutable int FAbsoluteIndex = 0;
    // The children are not known to be in order: a sorted tree sorts them again at the last
    // EndUpdate, or when one changes.
    bool FChildrenUnsorted = false;
    HTREEITEM FItemId = nullptr;
    String FText;
    int FImageIndex = -1;
    int FSelectedIndex = -1;
    int FExpandedImageIndex = -1;
    int FStateIndex = -1;
    bool FExpanded = false;
    void* FData = nullptr;
};

class TTreeNodes : public TPersistent {
    TAVIN_CLASS(TTreeNodes, TPersistent)
public:
    explicit TTreeNodes(TCustomTreeView* owner);
    ~TTreeNodes() override;
    TCustomTreeView* Owner() const { return FOwner; }
    // Every node, depth first.
    int Count() const;
    TTreeNode* Item(int index) const;
    TTreeNode* GetFirstNode() const { return FRoots.empty() ? nullptr : FRoots.front(); }
    // A top-level node after the others (sibling's level) or a child after its siblings.
    TTreeNode* Add(TTreeNode* sibling, const String& text);
    TTreeNode* AddChild(TTreeNode* parent, const String& text);
    void Delete(TTreeNode* node);
    void Clear();
    // The node of a window item; null when none.
    TTreeNode* GetNode(HTREEITEM item) const;
    // Another tree's nodes, with their texts, images and shape.
    void Assign(const TPersistent* source) override;
    // Many nodes in a row: the window draws once, and a sorted tree sorts once, at the last
    // EndUpdate (FillInUpdateBracket closes the bracket also when the fill raises).
    void BeginUpdate();
    void EndUpdate();
    // The nodes the tree has stepped over to find a node by its place (Item, AbsoluteIndex, a
    // sibling): a walk over the whole tree passes each node a constant number of times.
    Int64 NodesPassed() const { return FNodesPassed; }

protected:
    // The nodes are streamed as a list, each node its level, text and images.
    void DefineProperties(TFiler& filer) override;

private:
    friend class TTreeNode;
    friend class TCustomTreeView;
    void ReadNodes(TReader& reader);
    void CreateItems(TTreeNode* node, HTREEITEM after);
    std::vector<TTreeNode*>& SiblingsOf(TTreeNode* parent) { return parent ? parent->FChildren : FRoots; }
    // Numbers the places of siblings from the one at from on.
    void Renumber(std::vector<TTreeNode*>& siblings, size_t from);
    // A node gone with its descendants: out of the depth-first order, which keeps the rest.
    void Forget(TTreeNode* node);
    void Unlink(TTreeNode* node);
    void CutFromDepthFirst(const TTreeNode* node);
    // Every node, depth first; the AbsoluteIndex of those before FNumberedBelow holds.
    const std::vector<TTreeNode*>& DepthFirst() const;
    void NumberDepthFirst() const;
    // Puts the children of parent (the top nodes when null) in the tree's order (OnCompare, else
    // their texts'); false when a handler freed the tree meanwhile.
    bool SortChildren(TTreeNode* parent);
    // Whether a sorted tree puts a before b.
    bool Precedes(TTreeNode* a, TTreeNode* b) const;
    // Moves node to its place among its siblings, which are in order; false when a handler freed
    // the tree.
    bool PlaceChild(TTreeNode* node);
    // Owns parent's children in order, in the window too, and clears its mark.
    void TakeOrder(TTreeNode* parent, const std::vector<TTreeNode*>& order);
    // A node added or its text or data changed: a sorted tree puts it in its place (placesIt: it
    // sorts by what changed), alone when its siblings are in order, else sorts them; at the last
    // EndUpdate while the nodes are updated. False when a handler freed the tree.
    bool NodeChanged(TTreeNode* node, bool placesIt);
    // Whether parent's children (the top nodes when null) are not known to be in order.
    bool& UnsortedMark(TTreeNode* parent) { return parent ? parent->FChildrenUnsorted : FRootsUnsorted; }
    // Sorts every node's children at the last EndUpdate, or now.
    bool SortAllSoon();
    // Sorts the children the update held; false when a handler freed the tree.
    bool SortHeldChildren();
    void ForEach(const std::function<void(TTreeNode*)>& proc) const;
    // Whether node is still one of the tree's (a handler may have deleted it).
    bool Holds(const TTreeNode* node) const;
    // Tells OnDeletion of the nodes and their subtrees, deepest first; false when a handler freed
    // the tree meanwhile.
    bool TellDeletion(const std::vector<TTreeNode*>& nodes) const;
    // Raises EInvalidOperation while a sort's handler runs: the nodes being sorted must stay.
    void CheckNotSorting() const;
    TCustomTreeView* FOwner;
    std::vector<TTreeNode*> FRoots;
    std::unordered_map<const TTreeNode*, std::unique_ptr<TTreeNode>> FAll;
    std::unordered_map<HTREEITEM, TTreeNode*> FByItem;
    bool FSorting = false;
    TViewUpdateBracket FUpdate;
    // What the update held: some children's order, the top nodes', every node's.
    bool FSortHeld = false;
    bool FRootsUnsorted = false;
    bool FAllUnsorted = false;
    mutable std::vector<TTreeNode*> FDepthFirst;
    mutable bool FDepthFirstKnown = false;
    mutable size_t FNumberedBelow = 0;
    mutable Int64 FNodesPassed = 0;
};

using TTVAdvancedCustomDrawItemEvent =
    TEvent<TCustomTreeView*, TTreeNode*, TCustomDrawState, TCustomDrawStage, bool&, bool&>;
// Asked before a node changes (selected, expanded, collapsed, edited): the node and whether to
// let it (it starts true).
using TTVChangingEvent = TEvent<TObject*, TTreeNode*, bool&>;
using TTVExpandingEvent = TEvent<TObject*, TTreeNode*, bool&>;
using TTVCollapsingEvent = TEvent<TObject*, TTreeNode*, bool&>;
using TTVEditingEvent = TEvent<TObject*, TTreeNode*, bool&>;
// A node that changed.
using TTVExpandedEvent = TEvent<TObject*, TTreeNode*>;
// The text the user typed over a node's, which the handler may change.
using TTVEditedEvent = TEvent<TObject*, TTreeNode*, String&>;
// The order of two nodes of a sorted tree: below 0 when the first comes first, 0 when equal.
using TTVCompareEvent = TEvent<TObject*, TTreeNode*, TTreeNode*, int&>;
// The hint of the node under the pointer, which the handler may change (empty: none).
using TTVHintEvent = TEvent<TObject*, TTreeNode*, String&>;
// Paints the tree before the system does (the canvas lent the paint's DC): the client rectangle,
// and whether the system still paints.
using TTVCustomDrawEvent = TEvent<TCustomTreeView*, TRect, bool&>;
// Paints a node before the system does: the node, its state, and whether the system still paints it.
using TTVCustomDrawItemEvent = TEvent<TCustomTreeView*, TTreeNode*, TCustomDrawState, bool&>;

// Which items a control keeps in order: none, by data, by text, by both.
TAVIN_ENUM(TSortType, stNone, stData, stText, stBoth)

// The order of a sorted view's texts without OnCompare: the user's locale's, case ignored (so
// Persian words come in Persian order): < 0, 0 or > 0.
int CompareTextAsUser(const String& a, const String& b);
// How a multi-select tree adds nodes to its selection: Ctrl toggles one, Shift takes a run.
TAVIN_ENUM(TMultiSelectStyles, msControlSelect, msShiftSelect, msVisibleOnly, msSiblingOnly)
using TMultiSelectStyle = TSet<TMultiSelectStyles>;

class TCustomTreeView : public TWinControl {
    TAVIN_CLASS(TCustomTreeView, TWinControl)
public:
    explicit TCustomTreeView(TComponent* owner);
    ~TCustomTreeView() override;
    void WndProc(TMessage& message) override;

    TTreeNodes* Items() const { return FItems.get(); }
    void SetItems(TTreeNodes* value) { FItems->Assign(value); }
    TTreeNode* Selected() const;
    void SetSelected(TTreeNode* node);
    TTreeNode* TopItem() const;
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value);
    int Indent() const;
    void SetIndent(int value);
    bool ShowRoot() const { return FShowRoot; }
    void SetShowRoot(bool value) { SetStyleFlag(FShowRoot, value); }
    bool ShowLines() const { return FShowLines; }
    void SetShowLines(bool value) { SetStyleFlag(FShowLines, value); }
    bool ShowButtons() const { return FShowButtons; }
    void SetShowButtons(bool value) { SetStyleFlag(FShowButtons, value); }
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool value) { SetStyleFlag(FHideSelection, value); }
    bool RightClickSelect() const { return FRightClickSelect; }
    void SetRightClickSelect(bool value) { FRightClickSelect = value; }
    // Without it a click on the selected node edits its text.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { SetStyleFlag(FReadOnly, value); }
    // Selecting a node opens it and closes the nodes it leaves.
    bool AutoExpand() const { return FAutoExpand; }
    void SetAutoExpand(bool value) { SetStyleFlag(FAutoExpand, value); }
    // The node under the pointer is underlined and a click selects it.
    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool value) { SetStyleFlag(FHotTrack, value); }
    // A node whose text is cut off shows it whole in a tip under the pointer.
    bool ToolTips() const { return FToolTips; }
    void SetToolTips(bool value) { SetStyleFlag(FToolTips, value); }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    // Milliseconds OnChange waits after a change of the selected node, so that moving quickly
    // through the nodes reports only the last (0: at once).
    int ChangeDelay() const { return FChangeDelay; }
    void SetChangeDelay(int value) { FChangeDelay = value; }
    // Every node's children are kept in order (OnCompare's, else their texts'): stText and stBoth
    // sort again when a text changes, stData and stBoth when a node's Data does; all when a node is added.
    TSortType SortType() const { return FSortType; }
    void SetSortType(TSortType value);
    bool SortsByText() const { return FSortType == stText || FSortType == stBoth; }
    bool SortsByData() const { return FSortType == stData || FSortType == stBoth; }
    // Ctrl and Shift clicks (as MultiSelectStyle allows) add nodes to the selection.
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool value);
    TMultiSelectStyle MultiSelectStyle() const { return FMultiSelectStyle; }
    void SetMultiSelectStyle(TMultiSelectStyle value) { FMultiSelectStyle = value; }
    // The selected nodes, in the tree's order (the one selected node without MultiSelect).
    std::vector<TTreeNode*> Selections() const;
    // The node under a client point; null when none.
    TTreeNode* GetNodeAt(int x, int y) const;
    TCanvas* Canvas() const { return FCanvas.get(); }
    TTVAdvancedCustomDrawItemEvent OnAdvancedCustomDrawItem() const { return FOnAdvancedCustomDrawItem; }
    void SetOnAdvancedCustomDrawItem(TTVAdvancedCustomDrawItemEvent e) { FOnAdvancedCustomDrawItem = e; }
    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent e) { FOnChange = e; }
    TTVChangingEvent OnChanging() const { return FOnChanging; }
    void SetOnChanging(TTVChangingEvent e) { FOnChanging = e; }
    TTVExpandingEvent OnExpanding() const { return FOnExpanding; }
    void SetOnExpanding(TTVExpandingEvent e) { FOnExpanding = e; }
    TTVCollapsingEvent OnCollapsing() const { return FOnCollapsing; }
    void SetOnCollapsing(TTVCollapsingEvent e) { FOnCollapsing = e; }
    TTVExpandedEvent OnExpanded() const { return FOnExpanded; }
    void SetOnExpanded(TTVExpandedEvent e) { FOnExpanded = e; }
    TTVExpandedEvent OnCollapsed() const { return FOnCollapsed; }
    void SetOnCollapsed(TTVExpandedEvent e) { FOnCollapsed = e; }
    TTVEditingEvent OnEditing() const { return FOnEditing; }
    void SetOnEditing(TTVEditingEvent e) { FOnEditing = e; }
    TTVEditedEvent OnEdited() const { return FOnEdited; }
    void SetOnEdited(TTVEditedEvent e) { FOnEdited = e; }
    TTVExpandedEvent OnCancelEdit() const { return FOnCancelEdit; }
    void SetOnCancelEdit(TTVExpandedEvent e) { FOnCancelEdit = e; }
    // A node added, after it took its place.
    TTVExpandedEvent OnAddition() const { return FOnAddition; }
    void SetOnAddition(TTVExpandedEvent e) { FOnAddition = e; }
    // A node about to be freed (not while the tree itself is freed).
    TTVExpandedEvent OnDeletion() const { return FOnDeletion; }
    void SetOnDeletion(TTVExpandedEvent e) { FOnDeletion = e; }
    TTVCompareEvent OnCompare() const { return FOnCompare; }
    void SetOnCompare(TTVCompareEvent e) { FOnCompare = e; }
    // Asked as the control shows a node, which the handler may give another image first.
    TTVExpandedEvent OnGetImageIndex() const { return FOnGetImageIndex; }
    void SetOnGetImageIndex(TTVExpandedEvent e) { FOnGetImageIndex = e; }
    TTVExpandedEvent OnGetSelectedIndex() const { return FOnGetSelectedIndex; }
    void SetOnGetSelectedIndex(TTVExpandedEvent e) { FOnGetSelectedIndex = e; }
    TTVHintEvent OnHint() const { return FOnHint; }
    void SetOnHint(TTVHintEvent e) { FOnHint = e; }
    TTVCustomDrawEvent OnCustomDraw() const { return FOnCustomDraw; }
    void SetOnCustomDraw(TTVCustomDrawEvent e) { FOnCustomDraw = e; }
    TTVCustomDrawItemEvent OnCustomDrawItem() const { return FOnCustomDrawItem; }
    void SetOnCustomDrawItem(TTVCustomDrawItemEvent e) { FOnCustomDrawItem = e; }

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateHandleState() override;
    void SaveHandleState() override;
    void Notification(TComponent* component, TOperation operation) override;
    // A label being edited keeps its keys (a list's header its presses): the view's key events
    // hear only the keys typed onto the view.
    bool TakesInputOf(HWND) const override { return false; }

private:
    friend class TTreeNodes;
    void SetStyleFlag(bool& field, bool value);
    // The system tree draws in Color and the font's colour, not in its own defaults.
    void SendColours() const;
    LRESULT CustomDraw(NMTVCUSTOMDRAW& draw);
    // OnCustomDraw and OnCustomDrawItem at their stages; true when their answer is the notification's.
    bool PaintedByHandlers(const NMTVCUSTOMDRAW& draw, LRESULT& result);
    // A node's image as the control shows it, after OnGetImageIndex or OnGetSelectedIndex.
    void GiveNodeInfo(TVITEMW& item);
    void HintShow(THintInfo& info);
    // The order of two nodes of a sorted tree.
    int CompareNodes(TTreeNode* a, TTreeNode* b);
    // The notification's answer to a paint stage, with the item stages asked for when a handler paints them.
    LRESULT PrePaintAnswer() const;
    // The answer to one of the control's notifications; false for those it leaves alone.
    bool Notify(NMHDR& header, LRESULT& result);
    bool AllowsChange(const TTVChangingEvent& event, HTREEITEM item);
    void NotifyChanged(const TTVExpandedEvent& event, HTREEITEM item);
    LRESULT EndLabelEdit(const NMTVDISPINFOW& info);
    void SelectionChanged();
    // A Ctrl or Shift click of a multi-select tree: true when it changed the selection.
    bool MultiSelectClick(const TMessage& message);
    void SelectRun(TTreeNode* from, TTreeNode* to);
    void SetNodeSelected(TTreeNode* node, bool selected) const;
    bool NodeSelected(const TTreeNode* node) const;
    // The timer that fires a delayed OnChange.
    static constexpr UINT_PTR ChangeTimer = 0x5443;
    std::unique_ptr<TTreeNodes> FItems;
    std::unique_ptr<TCanvas> FCanvas;
    TCustomImageList* FImages = nullptr;
    int FIndent = 19;
    bool FShowRoot = true;
    bool FShowLines = true;
    bool FShowButtons = true;
    bool FHideSelection = true;
    bool FRightClickSelect = false;
    bool FReadOnly = false;
    bool FAutoExpand = false;
    bool FHotTrack = false;
    bool FToolTips = true;
    TBorderStyle FBorderStyle = bsSingle;
    int FChangeDelay = 0;
    TSortType FSortType = stNone;
    bool FMultiSelect = false;
    TMultiSelectStyle FMultiSelectStyle{msControlSelect};
    TTreeNode* FSavedSelected = nullptr;
    TTVAdvancedCustomDrawItemEvent FOnAdvancedCustomDrawItem;
    TNotifyEvent FOnChange;
    TTVChangingEvent FOnChanging;
    TTVExpandingEvent FOnExpanding;
    TTVCollapsingEvent FOnCollapsing;
    TTVExpandedEvent FOnExpanded, FOnCollapsed, FOnCancelEdit;
    TTVEditingEvent FOnEditing;
    TTVEditedEvent FOnEdited;
    TTVExpandedEvent FOnAddition, FOnDeletion, FOnGetImageIndex, FOnGetSelectedIndex;
    TTVCompareEvent FOnCompare;
    TTVHintEvent FOnHint;
    TTVCustomDrawEvent FOnCustomDraw;
    TTVCustomDrawItemEvent FOnCustomDrawItem;
};

// The tree view's published properties, written once for each class that publishes them (inside
// its TAVIN_PUBLISHED block).
#define TAVIN_TREE_VIEW_PROPERTIES \
    TAVIN_PROPERTY(TCustomImageList*, Images); \
    TAVIN_PROPERTY(int, Indent).Default(19); \
    TAVIN_PROPERTY(bool, ShowRoot).Default(true); \
    TAVIN_PROPERTY(bool, ShowLines).Default(true); \
    TAVIN_PROPERTY(bool, ShowButtons).Default(true); \
    TAVIN_PROPERTY(bool, HideSelection).Default(true); \
    TAVIN_PROPERTY(bool, RightClickSelect).Default(false); \
    TAVIN_PROPERTY(bool, ReadOnly).Default(false); \
    TAVIN_PROPERTY(bool, AutoExpand).Default(false); \
    TAVIN_PROPERTY(TBorderStyle, BorderStyle).Default(bsSingle); \
    TAVIN_PROPERTY(int, ChangeDelay).Default(0); \
    TAVIN_PROPERTY(bool, HotTrack).Default(false); \
    TAVIN_PROPERTY(TTreeNodes*, Items); \
    TAVIN_PROPERTY(bool, MultiSelect).Default(false); \
    TAVIN_PROPERTY(TMultiSelectStyle, MultiSelectStyle).Default(TMultiSelectStyle{msControlSelect}); \
    TAVIN_PROPERTY(TSortType, SortType).Default(stNone); \
    TAVIN_PROPERTY(bool, ToolTips).Default(true); \
    TAVIN_PROPERTY(TNotifyEvent, OnChange); \
    TAVIN_PROPERTY(TTVChangingEvent, OnChanging); \
    TAVIN_PROPERTY(TTVExpandingEvent, OnExpanding); \
    TAVIN_PROPERTY(TTVExpandedEvent, OnExpanded); \
    TAVIN_PROPERTY(TTVCollapsingEvent, OnCollapsing); \
    TAVIN_PROPERTY(TTVExpandedEvent, OnCollapsed); \
    TAVIN_PROPERTY(TTVEditingEvent, OnEditing); \
    TAVIN_PROPERTY(TTVEditedEvent, OnEdited); \
    TAVIN_PROPERTY(TTVExpandedEvent, OnCancelEdit); \
    TAVIN_PROPERTY(TTVExpandedEvent, OnAddition); \
    TAVIN_PROPERTY(TTVExpandedEvent, OnDeletion); \
    TAVIN_PROPERTY(TTVCompareEvent, OnCompare); \
    TAVIN_PROPERTY(TTVExpandedEvent, OnGetImageIndex); \
    TAVIN_PROPERTY(TTVExpandedEvent, OnGetSelectedIndex); \
    TAVIN_PROPERTY(TTVHintEvent, OnHint); \
    TAVIN_PROPERTY(TTVCustomDrawEvent, OnCustomDraw); \
    TAVIN_PROPERTY(TTVCustomDrawItemEvent, OnCustomDrawItem);

class TTreeView : public TCustomTreeView {
    TAVIN_PUBLISHED_CLASS(TTreeView, TCustomTreeView)
public:
    using TCustomTreeView::TCustomTreeView;
};

// The state flags of a custom-draw notification's item (CDIS_...).
TCustomDrawState CustomDrawStateOf(UINT itemState);
// A tree's or list's custom-draw notification with an item painter: the painter runs for the
// item's pre- and post-paint stages with the control's canvas lent the notification's DC (and may
// take the drawing over from the system); the answer is the notification's result. Without a
// painter, or for an item the control does not know, the system draws. A painter that frees the
// control leaves the rest of the paint undone.
using TCustomDrawItemPainter = std::function<void(TCustomDrawStage, TCustomDrawState, bool& defaultDraw)>;
LRESULT CustomDrawItem(const NMCUSTOMDRAW& draw, TComponent* control, TCanvas* canvas, bool knownItem,
                       const TCustomDrawItemPainter& paint);

// ---------------------------------------------------------------------------------------------
// The list view over the system's list control: items and columns live in the control (and
// survive the window being made anew); the window holds one item per list item, in the same order.

class TListItems;
class TCustomListView;

TAVIN_ENUM(TViewStyle, vsIcon, vsSmallIcon, vsList, vsReport)
TAVIN_ENUM(TDisplayCode, drBounds, drIcon, drLabel, drSelectBounds)

class TListItem : public TPersistent {
    TAVIN_CLASS(TListItem, TPersistent)
public:
    explicit TListItem(TListItems* owner);
    ~TListItem() override;

    TListItems* Owner() const { return FOwner; }
    TCustomListView* ListView() const;
    int Index() const;
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value);
    // The texts of the columns after the first.
    TStrings* SubItems() const { return FSubItems.get(); }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    // The image of a sub-item (-1 none).
    int SubItemImages(int index) const;
    void SetSubItemImages(int index, int value);
    bool Checked() const;
    void SetChecked(bool value);
    bool Selected() const;
    void SetSelected(bool value);
    bool Focused() const;
    void SetFocused(bool value);
    // The program's own value; a list sorted by data (stData, stBoth) puts the item in place again.
    void* Data() const { return FData; }
    void SetData(void* value);
    // A part of the item in client coordinates; empty without a window.
    TRect DisplayRect(TDisplayCode code) const;

private:
    friend class TListItems;
    friend class TCustomListView;
    void SubItemsChanged(TObject*);
    void UpdateSubItems() const;
    // The list's window, to which the item's changes go; null without one and while OnData fills
    // the item the window asked for.
    HWND WindowToWrite() const;
    void SetState(UINT state, UINT mask) const;
    UINT State(UINT mask) const;
    TListItems* FOwner;
    // The item's place in the list, kept as items come, go and are sorted.
    int FIndex = 0;
    String FCaption;
    std::unique_ptr<TStringList> FSubItems;
    std::vector<int> FSubItemImages;
    int FImageIndex = -1;
    // Kept while the control has no window.
    bool FChecked = false;
    bool FSelected = false;
    bool FFocused = false;
    void* FData = nullptr;
};

class TListItems : public TPersistent {
    TAVIN_CLASS(TListItems, TPersistent)
public:
    explicit TListItems(TCustomListView* owner);
    ~TListItems() override;
    TCustomListView* Owner() const { return FOwner; }
    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EListError for an index out of range.
    TListItem* Item(int index) const;
    TListItem* Add();
    TListItem* Insert(int index);
    void Delete(int index);
    void Clear();
    // The item's place, -1 when it is none of the list's (a pointer that may have been freed:
    // only compared); the place where it was last seen, when given, is looked at first.
    int IndexOf(const TListItem* item, int lastPlace = -1) const;
    // Another list's items, with their captions, images and sub-items.
    void Assign(const TPersistent* source) override;
    // Many items in a row: the window draws once, and a sorted list sorts once, at the last
    // EndUpdate (the system list is slow to take items one by one while it draws;
    // FillInUpdateBracket closes the bracket also when the fill raises).
    void BeginUpdate();
    void EndUpdate();

protected:
    // The items are streamed as a list, each item its caption, image and list of sub-items.
    void DefineProperties(TFiler& filer) override;

private:
    friend class TListItem;
    friend class TCustomListView;
    void ReadItems(TReader& reader);
    void CreateItem(int index) const;
    // Numbers the places of the items from the one at from on.
    void Renumber(size_t from);
    // Puts the items in the list's order (OnCompare's, else their captions'), in the window too.
    void Sort();
    // The same, or at the last EndUpdate while the items are updated.
    void SortSoon();
    // An item's caption or data changed: a sorted list puts it in its place (placesIt: it sorts by
    // what changed), alone when the others are in order, else sorts all; at the last EndUpdate
    // while the items are updated.
    void ItemChanged(TListItem* item, bool placesIt);
    // Whether a sorted list puts a before b.
    bool Precedes(TListItem* a, TListItem* b) const;
    // Moves the item to its place among the others, which are in order.
    void Place(TListItem* item);
    std::vector<TListItem*> Order() const;
    // Owns the items in order (the same ones, moved from the place from on), in the window too.
    void TakeOrder(const std::vector<TListItem*>& order, size_t from);
    // Tells OnDeletion of the items, the first of which stands at firstPlace and the others
    // after it; false when a handler freed the list meanwhile.
    bool TellDeletion(const std::vector<TListItem*>& items, int firstPlace) const;
    // Raises EInvalidOperation while a sort's handler runs: the items being sorted must stay.
    void CheckNotSorting() const;
    TCustomListView* FOwner;
    TViewUpdateBracket FUpdate;
    // A change the update held asks for a sort at its end, kept until a sort ends.
    bool FSortHeld = false;
    // Whether the items stand in order but for the one added last (none: null), whose caption
    // then places it alone.
    bool FInOrder = true;
    TListItem* FUnplaced = nullptr;
    std::vector<std::unique_ptr<TListItem>> FItems;
    bool FSorting = false;
};

class TListColumn : public TCollectionItem {
    TAVIN_PUBLISHED_CLASS(TListColumn, TCollectionItem)
public:
    explicit TListColumn(TCollection* collection);
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value);
    // The width the window has (the user may have dragged it), else the one set.
    int Width() const;
    void SetWidth(int value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    NativeInt Tag() const { return FTag; }
    void SetTag(NativeInt value) { FTag = value; }
    String DisplayName() const override { return FCaption.empty() ? TCollectionItem::DisplayName() : FCaption; }
    void Assign(const TPersistent* source) override;

private:
    friend class TCustomListView;
    TCustomListView* ListView() const;
    String FCaption;
    int FWidth = 50;
    TAlignment FAlignment = taLeftJustify;
    NativeInt FTag = 0;
};

class TListColumns : public TOwnedCollection {
    TAVIN_CLASS(TListColumns, TOwnedCollection)
public:
    explicit TListColumns(TCustomListView* owner);
    TListColumn* Add() { return static_cast<TListColumn*>(TCollection::Add()); }
    TListColumn* Items(int index) const { return static_cast<TListColumn*>(TCollection::Items(index)); }

protected:
    void Update(TCollectionItem* item) override;
};

class TIconOptions : public TPersistent {
    TAVIN_PUBLISHED_CLASS(TIconOptions, TPersistent)
public:
    explicit TIconOptions(TCustomListView* owner) : FOwner(owner) {}
    // Long captions of icons wrap over several lines.
    bool WrapText() const { return FWrapText; }
    void SetWrapText(bool value);
    void Assign(const TPersistent* source) override;

private:
    TCustomListView* FOwner;
    bool FWrapText = true;
};

using TLVAdvancedCustomDrawItemEvent = TEvent<TCustomListView*, TListItem*, TCustomDrawState, TCustomDrawStage, bool&>;
using TLVSelectItemEvent = TEvent<TObject*, TListItem*, bool>;
using TLVColumnClickEvent = TEvent<TObject*, TListColumn*>;
using TLVCheckedEvent = TEvent<TObject*, TListItem*>;
// Paints an item of an owner-drawn list on Canvas: the item, its rectangle and its state.
using TLVDrawItemEvent = TEvent<TCustomListView*, TListItem*, TRect, TCustomDrawState>;
// An item added, about to be freed, or asked for by an owner-data list (which the handler fills).
using TLVDeletedEvent = TEvent<TObject*, TListItem*>;
using TLVOwnerDataEvent = TEvent<TObject*, TListItem*>;
// Asked before the user edits an item's caption: the item and whether to let it (it starts true).
using TLVEditingEvent = TEvent<TObject*, TListItem*, bool&>;
// The caption the user typed over an item's, which the handler may change.
using TLVEditedEvent = TEvent<TObject*, TListItem*, String&>;
// The order of two items of a sorted list: below 0 when the first comes first, 0 when equal.
using TLVCompareEvent = TEvent<TObject*, TListItem*, TListItem*, int&>;
// What of an item the control changes: its caption, its image, its state (selection, focus, check).
TAVIN_ENUM(TItemChange, ctText, ctImage, ctState)
using TLVChangeEvent = TEvent<TObject*, TListItem*, TItemChange>;
// Asked before the control changes an item's state (selection, focus, check; the user's change or
// the program's): the item, what, and whether to let it (it starts true).
using TLVChangingEvent = TEvent<TObject*, TListItem*, TItemChange, bool&>;
// The tip of the item under the pointer, which the handler may change (it starts as the text the
// control would show; empty: none).
using TLVInfoTipEvent = TEvent<TObject*, TListItem*, String&>;
// A right click on a column's header: the column and the point, in the list's client coordinates.
using TLVColumnRClickEvent = TEvent<TObject*, TListColumn*, TPoint>;
// The items an owner-data list is about to show, first to last, for the program to make ready.
using TLVOwnerDataHintEvent = TEvent<TObject*, int, int>;
// What an owner-data list seeks: an item's data, a caption that begins with or is a text, the item
// nearest a point.
TAVIN_ENUM(TItemFind, ifData, ifPartialString, ifExactString, ifNearest)
TAVIN_ENUM(TSearchDirection, sdLeft, sdRight, sdAbove, sdBelow, sdAll)
// An owner-data list's search (the user typing, or a program's LVM_FINDITEM): what is sought, the
// text, the point, the data, the index to start from, the way from the point, whether to go on from
// the start at the end, and the index found (it starts -1: none).
using TLVOwnerDataFindEvent =
    TEvent<TObject*, TItemFind, const String&, TPoint, void*, int, TSearchDirection, bool, int&>;
TAVIN_ENUM(TItemState, isNone, isCut, isDropHilited, isFocused, isSelected, isActivating)
using TItemStates = TSet<TItemState>;
// A range of an owner-data list's items changed state at once (first, last, old state, new state).
using TLVOwnerDataStateChangeEvent = TEvent<TObject*, int, int, TItemStates, TItemStates>;
// The image of an item's sub-item as the control shows it, which the handler may change.
using TLVSubItemImageEvent = TEvent<TObject*, TListItem*, int, int&>;

// What the item under the pointer shows while HotTrack is on: a hand (a single click opens it), an
// underline on the other items or on the hot one.
TAVIN_ENUM(TListHotTrackStyle, htHandPoint, htUnderlineCold, htUnderlineHot)
using TListHotTrackStyles = TSet<TListHotTrackStyle>;

class TCustomListView : public TWinControl {
    TAVIN_CLASS(TCustomListView, TWinControl)
public:
    explicit TCustomListView(TComponent* owner);
    ~TCustomListView() override;
    void WndProc(TMessage& message) override;

    TListItems* Items() const { return FItems.get(); }
    TListColumns* Columns() const { return FColumns.get(); }
    void SetColumns(TListColumns* value) { FColumns->Assign(value); }
    TViewStyle ViewStyle() const { return FViewStyle; }
    void SetViewStyle(TViewStyle value);
    TCustomImageList* SmallImages() const { return FSmallImages; }
    void SetSmallImages(TCustomImageList* value);
    TCustomImageList* LargeImages() const { return FLargeImages; }
    void SetLargeImages(TCustomImageList* value);
    TCustomImageList* StateImages() const { return FStateImages; }
    void SetStateImages(TCustomImageList* value);
    bool Checkboxes() const { return FCheckboxes; }
    void SetCheckboxes(bool value);
    bool RowSelect() const { return FRowSelect; }
    void SetRowSelect(bool value);
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool value) { SetStyleFlag(FMultiSelect, value); }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { SetStyleFlag(FReadOnly, value); }
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool value) { SetStyleFlag(FHideSelection, value); }
    bool ShowColumnHeaders() const { return FShowColumnHeaders; }
    void SetShowColumnHeaders(bool value) { SetStyleFlag(FShowColumnHeaders, value); }
    bool GroupView() const { return FGroupView; }
    void SetGroupView(bool value);
    TIconOptions* IconOptions() const { return FIconOptions.get(); }
    void SetIconOptions(TIconOptions* value) { FIconOptions->Assign(value); }
    void SetItems(TListItems* value) { FItems->Assign(value); }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    // A click on a column's header is a button press (OnColumnClick); without it the header is flat.
    bool ColumnClick() const { return FColumnClick; }
    void SetColumnClick(bool value) { SetStyleFlag(FColumnClick, value); }
    // The number of items the control makes room for at once (0: its own step).
    int AllocBy() const { return FAllocBy; }
    void SetAllocBy(int value);
    bool FlatScrollBars() const { return FFlatScrollBars; }
    void SetFlatScrollBars(bool value) { SetExtendedFlag(FFlatScrollBars, value); }
    // The item under the pointer is lit (and selected after HoverTime).
    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool value) { SetExtendedFlag(FHotTrack, value); }
    TListHotTrackStyles HotTrackStyles() const { return FHotTrackStyles; }
    void SetHotTrackStyles(TListHotTrackStyles value);
    // Milliseconds the pointer rests on an item before it is hot-selected (-1: the system's time).
    int HoverTime() const;
    void SetHoverTime(int value);
    // The control asks for each item's texts and image as it shows it (from Items), instead of
    // holding them: long lists are shown at once.
    bool OwnerData() const { return FOwnerData; }
    void SetOwnerData(bool value) { SetStyleFlag(FOwnerData, value); }
    // In the report view OnDrawItem paints every item.
    bool OwnerDraw() const { return FOwnerDraw; }
    void SetOwnerDraw(bool value) { SetStyleFlag(FOwnerDraw, value); }
    // The icon views outline their work areas.
    bool ShowWorkAreas() const { return FShowWorkAreas; }
    void SetShowWorkAreas(bool value);
    // The items are kept in order (OnCompare's, else their captions'): stText and stBoth sort again
    // when a caption changes, stData and stBoth when an item's Data does; all when an item is added.
    TSortType SortType() const { return FSortType; }
    void SetSortType(TSortType value);
    bool SortsByText() const { return FSortType == stText || FSortType == stBoth; }
    bool SortsByData() const { return FSortType == stData || FSortType == stBoth; }
    // The first selected item, the focused one; null when none.
    TListItem* Selected() const;
    void SetSelected(TListItem* item);
    TListItem* ItemFocused() const;
    TListItem* TopItem() const;
    // The item under a client point; null when none.
    TListItem* GetItemAt(int x, int y) const;
    // Gives the window the columns anew.
    void UpdateColumns();
    TCanvas* Canvas() const { return FCanvas.get(); }
    TLVAdvancedCustomDrawItemEvent OnAdvancedCustomDrawItem() const { return FOnAdvancedCustomDrawItem; }
    void SetOnAdvancedCustomDrawItem(TLVAdvancedCustomDrawItemEvent e);
    TLVSelectItemEvent OnSelectItem() const { return FOnSelectItem; }
    void SetOnSelectItem(TLVSelectItemEvent e) { FOnSelectItem = e; }
    TLVColumnClickEvent OnColumnClick() const { return FOnColumnClick; }
    void SetOnColumnClick(TLVColumnClickEvent e) { FOnColumnClick = e; }
    TLVCheckedEvent OnItemChecked() const { return FOnItemChecked; }
    void SetOnItemChecked(TLVCheckedEvent e) { FOnItemChecked = e; }
    TLVDrawItemEvent OnDrawItem() const { return FOnDrawItem; }
    void SetOnDrawItem(TLVDrawItemEvent e) { FOnDrawItem = e; }
    // An owner-data list's item about to be shown, which the handler fills (caption, sub-items, image).
    TLVOwnerDataEvent OnData() const { return FOnData; }
    void SetOnData(TLVOwnerDataEvent e) { FOnData = e; }
    TLVEditingEvent OnEditing() const { return FOnEditing; }
    void SetOnEditing(TLVEditingEvent e) { FOnEditing = e; }
    TLVEditedEvent OnEdited() const { return FOnEdited; }
    void SetOnEdited(TLVEditedEvent e) { FOnEdited = e; }
    TLVCompareEvent OnCompare() const { return FOnCompare; }
    void SetOnCompare(TLVCompareEvent e) { FOnCompare = e; }
    // An item about to be freed (not while the list itself is freed).
    TLVDeletedEvent OnDeletion() const { return FOnDeletion; }
    void SetOnDeletion(TLVDeletedEvent e) { FOnDeletion = e; }
    // An item added, after it took its place.
    TLVDeletedEvent OnInsertion() const { return FOnInsertion; }
    void SetOnInsertion(TLVDeletedEvent e) { FOnInsertion = e; }
    // The control's changes of an item: a change of state asked before, every change told after.
    TLVChangingEvent OnChanging() const { return FOnChanging; }
    void SetOnChanging(TLVChangingEvent e) { FOnChanging = e; }
    TLVChangeEvent OnChange() const { return FOnChange; }
    void SetOnChange(TLVChangeEvent e) { FOnChange = e; }
    // Asked as the control shows an item, which the handler may give another image first.
    TLVDeletedEvent OnGetImageIndex() const { return FOnGetImageIndex; }
    void SetOnGetImageIndex(TLVDeletedEvent e) { FOnGetImageIndex = e; }
    TLVSubItemImageEvent OnGetSubItemImage() const { return FOnGetSubItemImage; }
    void SetOnGetSubItemImage(TLVSubItemImageEvent e) { FOnGetSubItemImage = e; }
    // While it is set the control shows a tip as the pointer rests on an item.
    TLVInfoTipEvent OnInfoTip() const { return FOnInfoTip; }
    void SetOnInfoTip(TLVInfoTipEvent e);
    TLVColumnRClickEvent OnColumnRightClick() const { return FOnColumnRightClick; }
    void SetOnColumnRightClick(TLVColumnRClickEvent e) { FOnColumnRightClick = e; }
    // The user dragged a column's header to another place; the control shows the new order.
    TNotifyEvent OnColumnDragged() const { return FOnColumnDragged; }
    void SetOnColumnDragged(TNotifyEvent e) { FOnColumnDragged = e; }
    TLVOwnerDataHintEvent OnDataHint() const { return FOnDataHint; }
    void SetOnDataHint(TLVOwnerDataHintEvent e) { FOnDataHint = e; }
    TLVOwnerDataFindEvent OnDataFind() const { return FOnDataFind; }
    void SetOnDataFind(TLVOwnerDataFindEvent e) { FOnDataFind = e; }
    TLVOwnerDataStateChangeEvent OnDataStateChange() const { return FOnDataStateChange; }
    void SetOnDataStateChange(TLVOwnerDataStateChangeEvent e) { FOnDataStateChange = e; }

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateHandleState() override;
    void SaveHandleState() override;
    void Notification(TComponent* component, TOperation operation) override;
    // A label being edited keeps its keys (a list's header its presses): the view's key events
    // hear only the keys typed onto the view.
    bool TakesInputOf(HWND) const override { return false; }

private:
    friend class TIconOptions;
    friend class TListItem;
    friend class TListItems;
    void SetStyleFlag(bool& field, bool value);
    // The system list erases with Color and writes each item's text on it in the font's colour.
    void SendColours() const;
    void SetImageList(TCustomImageList*& field, TCustomImageList* value, int kind);
    void SendImageList(TCustomImageList* list, int kind) const;
    void UpdateExtendedStyle() const;
    void SetExtendedFlag(bool& field, bool value);
    LRESULT CustomDraw(NMLVCUSTOMDRAW& draw);
    // The answer to one of the control's notifications.
    LRESULT Notify(NMHDR& header);
    void ItemChanged(const NMLISTVIEW& change);
    // Whether the control may change an item (OnChanging).
    bool AllowsItemChange(const NMLISTVIEW& change);
    // The caption the user typed, after OnEdited; the answer to the control.
    LRESULT EndLabelEdit(const NMLVDISPINFOW& info);
    // The order of two items of a sorted list.
    int CompareItems(TListItem* a, TListItem* b);
    // An owner-data list's item as the control asks for it, after OnData; an item's or sub-item's
    // image after OnGetImageIndex or OnGetSubItemImage.
    void GiveItemInfo(LVITEMW& item);
    // Runs OnData for the item the window asks for at place; false when it freed the list or the item.
    bool ServeItem(TListItem* item, int place);
    void GiveInfoTip(NMLVGETINFOTIPW& tip);
    LRESULT FindItem(const NMLVFINDITEMW& find);
    // The header's notifications to the list (a right click, the end of a drag) and the message
    // that tells of a drag once the header shows its new order; true when the message is done with
    // (the latter, or a handler that freed the list).
    bool HeaderNotified(const TMessage& message);
    void DrawItem(const DRAWITEMSTRUCT& draw);
    void OutlineWorkAreas() const;
    std::unique_ptr<TListItems> FItems;
    std::unique_ptr<TListColumns> FColumns;
    std::unique_ptr<TIconOptions> FIconOptions;
    std::unique_ptr<TCanvas> FCanvas;
    TViewStyle FViewStyle = vsIcon;
    TCustomImageList* FSmallImages = nullptr;
    TCustomImageList* FLargeImages = nullptr;
    TCustomImageList* FStateImages = nullptr;
    bool FCheckboxes = false;
    bool FRowSelect = false;
    bool FMultiSelect = false;
    bool FReadOnly = false;
    bool FHideSelection = true;
    bool FShowColumnHeaders = true;
    bool FGroupView = false;
    TBorderStyle FBorderStyle = bsSingle;
    bool FColumnClick = true;
    int FAllocBy = 0;
    bool FFlatScrollBars = false;
    bool FHotTrack = false;
    TListHotTrackStyles FHotTrackStyles;
    int FHoverTime = -1;
    bool FOwnerData = false;
    bool FOwnerDraw = false;
    bool FShowWorkAreas = false;
    TSortType FSortType = stNone;
    // Set while the control writes items to the window, so their changes are not reported.
    bool FWritingItems = false;
    // Set while OnData fills an owner-data item the control asked for: its changes go to no window.
    bool FServingItem = false;
    TLVAdvancedCustomDrawItemEvent FOnAdvancedCustomDrawItem;
    TLVSelectItemEvent FOnSelectItem;
    TLVColumnClickEvent FOnColumnClick;
    TLVCheckedEvent FOnItemChecked;
    TLVDrawItemEvent FOnDrawItem;
    TLVOwnerDataEvent FOnData;
    TLVEditingEvent FOnEditing;
    TLVEditedEvent FOnEdited;
    TLVCompareEvent FOnCompare;
    TLVDeletedEvent FOnDeletion, FOnInsertion;
    TLVChangingEvent FOnChanging;
    TLVChangeEvent FOnChange;
    TLVDeletedEvent FOnGetImageIndex;
    TLVSubItemImageEvent FOnGetSubItemImage;
    TLVInfoTipEvent FOnInfoTip;
    TLVColumnRClickEvent FOnColumnRightClick;
    TNotifyEvent FOnColumnDragged;
    TLVOwnerDataHintEvent FOnDataHint;
    TLVOwnerDataFindEvent FOnDataFind;
    TLVOwnerDataStateChangeEvent FOnDataStateChange;
};

// The list view's published properties, written once for each class that publishes them (inside
// its TAVIN_PUBLISHED block).
#define TAVIN_LIST_VIEW_PROPERTIES \
    TAVIN_PROPERTY(TListColumns*, Columns); \
    TAVIN_PROPERTY(TViewStyle, ViewStyle).Default(vsIcon); \
    TAVIN_PROPERTY(TCustomImageList*, SmallImages); \
    TAVIN_PROPERTY(TCustomImageList*, LargeImages); \
    TAVIN_PROPERTY(TCustomImageList*, StateImages); \
    TAVIN_PROPERTY(bool, Checkboxes).Default(false); \
    TAVIN_PROPERTY(bool, RowSelect).Default(false); \
    TAVIN_PROPERTY(bool, MultiSelect).Default(false); \
    TAVIN_PROPERTY(bool, ReadOnly).Default(false); \
    TAVIN_PROPERTY(bool, HideSelection).Default(true); \
    TAVIN_PROPERTY(bool, ShowColumnHeaders).Default(true); \
    TAVIN_PROPERTY(bool, GroupView).Default(false); \
    TAVIN_PROPERTY(TIconOptions*, IconOptions); \
    TAVIN_PROPERTY(TLVSelectItemEvent, OnSelectItem); \
    TAVIN_PROPERTY(TLVColumnClickEvent, OnColumnClick); \
    TAVIN_PROPERTY(TLVCheckedEvent, OnItemChecked); \
    TAVIN_PROPERTY(int, AllocBy).Default(0); \
    TAVIN_PROPERTY(TBorderStyle, BorderStyle).Default(bsSingle); \
    TAVIN_PROPERTY(bool, ColumnClick).Default(true); \
    TAVIN_PROPERTY(bool, FlatScrollBars).Default(false); \
    TAVIN_PROPERTY(bool, HotTrack).Default(false); \
    TAVIN_PROPERTY(TListHotTrackStyles, HotTrackStyles).Default(TListHotTrackStyles{}); \
    TAVIN_PROPERTY(int, HoverTime).Default(-1); \
    TAVIN_PROPERTY(TListItems*, Items); \
    TAVIN_PROPERTY(bool, OwnerData).Default(false); \
    TAVIN_PROPERTY(bool, OwnerDraw).Default(false); \
    TAVIN_PROPERTY(bool, ShowWorkAreas).Default(false); \
    TAVIN_PROPERTY(TSortType, SortType).Default(stNone); \
    TAVIN_PROPERTY(TLVDrawItemEvent, OnDrawItem); \
    TAVIN_PROPERTY(TLVOwnerDataEvent, OnData); \
    TAVIN_PROPERTY(TLVEditingEvent, OnEditing); \
    TAVIN_PROPERTY(TLVEditedEvent, OnEdited); \
    TAVIN_PROPERTY(TLVCompareEvent, OnCompare); \
    TAVIN_PROPERTY(TLVDeletedEvent, OnDeletion); \
    TAVIN_PROPERTY(TLVDeletedEvent, OnInsertion); \
    TAVIN_PROPERTY(TLVChangingEvent, OnChanging); \
    TAVIN_PROPERTY(TLVChangeEvent, OnChange); \
    TAVIN_PROPERTY(TLVDeletedEvent, OnGetImageIndex); \
    TAVIN_PROPERTY(TLVSubItemImageEvent, OnGetSubItemImage); \
    TAVIN_PROPERTY(TLVInfoTipEvent, OnInfoTip); \
    TAVIN_PROPERTY(TLVColumnRClickEvent, OnColumnRightClick); \
    TAVIN_PROPERTY(TNotifyEvent, OnColumnDragged); \
    TAVIN_PROPERTY(TLVOwnerDataHintEvent, OnDataHint); \
    TAVIN_PROPERTY(TLVOwnerDataFindEvent, OnDataFind); \
    TAVIN_PROPERTY(TLVOwnerDataStateChangeEvent, OnDataStateChange);

class TListView : public TCustomListView {
    TAVIN_PUBLISHED_CLASS(TListView, TCustomListView)
public:
    using TCustomListView::TCustomListView;
};

// ---------------------------------------------------------------------------------------------
// The extended combo box over the system's "ComboBoxEx32": items with an image and an indent.
// The window holds an inner combo box (and an edit for the editable styles); notifications of the
// inner combo box reach the control as its own.

class TCustomComboBoxEx;

TAVIN_ENUM(TComboBoxExStyle, csExDropDown, csExSimple, csExDropDownList)
// The edit of the extended combo box: case-sensitive search, no image beside the text (nor its
// room), no limit to the text's width, words broken at path separators.
TAVIN_ENUM(TComboBoxExStyleEx, csExCaseSensitive, csExNoEditImage, csExNoEditImageIndent, csExNoSizeLimit,
           csExPathWordBreakProc)
using TComboBoxExStyles = TSet<TComboBoxExStyleEx>;
// How typed text is completed from the items; acoAutoAppend types on the rest of the first item
// the text begins, selected, so that the next letter replaces it.
TAVIN_ENUM(TAutoCompleteOption, acoAutoSuggest, acoAutoAppend, acoSearch, acoFilterPrefixes, acoUseTab,
           acoUpDownKeyDropsList, acoRtlReading)
using TAutoCompleteOptions = TSet<TAutoCompleteOption>;

class TComboExItem : public TCollectionItem {
    TAVIN_PUBLISHED_CLASS(TComboExItem, TCollectionItem)
public:
    explicit TComboExItem(TCollection* collection) : TCollectionItem(collection) {}
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value) { Change(FCaption, value); }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value) { Change(FImageIndex, value); }
    int SelectedImageIndex() const { return FSelectedImageIndex; }
    void SetSelectedImageIndex(int value) { Change(FSelectedImageIndex, value); }
    int OverlayImageIndex() const { return FOverlayImageIndex; }
    void SetOverlayImageIndex(int value) { Change(FOverlayImageIndex, value); }
    // Steps of 10 pixels before the image; below 1 none.
    int Indent() const { return FIndent; }
    void SetIndent(int value) { Change(FIndent, value); }
    void* Data() const { return FData; }
    void SetData(void* value) { FData = value; }
    String DisplayName() const override { return FCaption.empty() ? TCollectionItem::DisplayName() : FCaption; }
    void Assign(const TPersistent* source) override;

private:
    template <class T>
    void Change(T& field, const T& value)
    {
        field = value;
        Changed(false);
    }
    String FCaption;
    int FImageIndex = -1;
    int FSelectedImageIndex = -1;
    int FOverlayImageIndex = -1;
    int FIndent = -1;
    void* FData = nullptr;
};

class TComboExItems : public TOwnedCollection {
    TAVIN_CLASS(TComboExItems, TOwnedCollection)
public:
    explicit TComboExItems(TCustomComboBoxEx* owner);
    TComboExItem* Add() { return static_cast<TComboExItem*>(TCollection::Add()); }
    TComboExItem* Items(int index) const { return static_cast<TComboExItem*>(TCollection::Items(index)); }
    TComboExItem* AddItem(const String& caption, int imageIndex = -1, int selectedImageIndex = -1,
                          int overlayImageIndex = -1, int indent = -1, void* data = nullptr);

protected:
    void Update(TCollectionItem* item) override;
};

class TCustomComboBoxEx : public TWinControl {
    TAVIN_CLASS(TCustomComboBoxEx, TWinControl)
public:
    explicit TCustomComboBoxEx(TComponent* owner);
    ~TCustomComboBoxEx() override;
    void WndProc(TMessage& message) override;

    TComboExItems* ItemsEx() const { return FItemsEx.get(); }
    void SetItemsEx(TComboExItems* value) { FItemsEx->Assign(value); }
    TComboBoxExStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxExStyle value);
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value);
    int ItemIndex() const;
    void SetItemIndex(int value);
    int ItemHeight() const;
    void SetItemHeight(int value);
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int value);
    bool DroppedDown() const;
    void SetDroppedDown(bool value);
    // The inner combo box and its edit (null for the drop-down list style or without a window).
    HWND ComboHandle() const;
    HWND EditHandle() const;
    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent e) { FOnChange = e; }
    TNotifyEvent OnSelect() const { return FOnSelect; }
    void SetOnSelect(TNotifyEvent e) { FOnSelect = e; }
    TNotifyEvent OnDropDown() const { return FOnDropDown; }
    void SetOnDropDown(TNotifyEvent e) { FOnDropDown = e; }
    TNotifyEvent OnCloseUp() const { return FOnCloseUp; }
    void SetOnCloseUp(TNotifyEvent e) { FOnCloseUp = e; }
    TComboBoxExStyles StyleEx() const { return FStyleEx; }
    void SetStyleEx(TComboBoxExStyles value);
    TAutoCompleteOptions AutoCompleteOptions() const { return FAutoCompleteOptions; }
    void SetAutoCompleteOptions(TAutoCompleteOptions value) { FAutoCompleteOptions = value; }
    // The most characters the edit takes (0: no limit).
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int value);
    // The edit got the focus, and lost it or its text was taken (Enter, another item).
    TNotifyEvent OnBeginEdit() const { return FOnBeginEdit; }
    void SetOnBeginEdit(TNotifyEvent e) { FOnBeginEdit = e; }
    TNotifyEvent OnEndEdit() const { return FOnEndEdit; }
    void SetOnEndEdit(TNotifyEvent e) { FOnEndEdit = e; }

protected:
    void CreateParams(TCreateParams& params) override;
    // The window keeps room for the dropped list below the edit, whatever size the control is given.
    int WindowHeight() const override;
    void BoundsChanged() override;
    void CreateHandleState() override;
    void SaveHandleState() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TComboExItems;
    void UpdateItems();
    void UpdateEditOptions() const;
    // The edit's text changed: completes it from the items when the user typed on.
    void EditChanged();
    std::unique_ptr<TComboExItems> FItemsEx;
    TComboBoxExStyle FStyle = csExDropDown;
    TCustomImageList* FImages = nullptr;
    int FItemHeight = 16;
    int FDropDownCount = 8;
    int FSavedIndex = -1;
    TComboEditState FSavedEditState;
    TComboBoxExStyles FStyleEx;
    TAutoCompleteOptions FAutoCompleteOptions{acoAutoAppend};
    int FMaxLength = 0;
    // The edit's text length at its last change: completion follows typing, not deleting.
    size_t FEditLength = 0;
    TNotifyEvent FOnChange, FOnSelect, FOnDropDown, FOnCloseUp, FOnBeginEdit, FOnEndEdit;
};

// The extended combo box's published properties, written once for each class that publishes them
// (inside its TAVIN_PUBLISHED block).
#define TAVIN_COMBO_BOX_EX_PROPERTIES \
    TAVIN_PROPERTY(TComboExItems*, ItemsEx); \
    TAVIN_PROPERTY(TComboBoxExStyle, Style).Default(csExDropDown); \
    TAVIN_PROPERTY(TCustomImageList*, Images); \
    TAVIN_PROPERTY(int, ItemIndex).Default(-1); \
    TAVIN_PROPERTY(int, ItemHeight).Default(16); \
    TAVIN_PROPERTY(int, DropDownCount).Default(8); \
    TAVIN_PROPERTY(String, Text); \
    TAVIN_PROPERTY(TNotifyEvent, OnChange); \
    TAVIN_PROPERTY(TNotifyEvent, OnSelect); \
    TAVIN_PROPERTY(TNotifyEvent, OnDropDown); \
    TAVIN_PROPERTY(TNotifyEvent, OnCloseUp); \
    TAVIN_PROPERTY(TComboBoxExStyles, StyleEx).Default(TComboBoxExStyles{}); \
    TAVIN_PROPERTY(TAutoCompleteOptions, AutoCompleteOptions).Default(TAutoCompleteOptions{acoAutoAppend}); \
    TAVIN_PROPERTY(int, MaxLength).Default(0); \
    TAVIN_PROPERTY(TNotifyEvent, OnBeginEdit); \
    TAVIN_PROPERTY(TNotifyEvent, OnEndEdit);

class TComboBoxEx : public TCustomComboBoxEx {
    TAVIN_PUBLISHED_CLASS(TComboBoxEx, TCustomComboBoxEx)
public:
    using TCustomComboBoxEx::TCustomComboBoxEx;
};

void ComCtrlsUnitInitialize();
inline constexpr TUnitStep ComCtrlsUnit{"ComCtrls", &ComCtrlsUnitInitialize, nullptr};

TAVIN_ENUM(TUDOrientation, udHorizontal, udVertical)

// The system's up-down control: two arrow halves that step a position between Min and Max.
class TUpDown : public TWinControl {
    TAVIN_PUBLISHED_CLASS(TUpDown, TWinControl)
public:
    explicit TUpDown(TComponent* owner);
    int Min() const { return FMin; }
    void SetMin(int value);
    int Max() const { return FMax; }
    void SetMax(int value);
    int Position() const;
    void SetPosition(int value);
    TUDOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TUDOrientation value);
    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateHandleState() override;

private:
    int FMin = 0, FMax = 100, FPosition = 0;
    TUDOrientation FOrientation = udVertical;
};

// Asked before the user changes protected text: its start and end, and whether to let it (it
// starts false). Asked as the control closes with text on the clipboard: the number of objects
// and characters, and whether to leave them there (it starts true).
using TRichEditProtectChange = TEvent<TObject*, int, int, bool&>;
using TRichEditSaveClipboard = TEvent<TObject*, int, int, bool&>;
// The size the text would need, which the control asks for (EM_REQUESTRESIZE, or as text is typed
// into a control that may grow).
using TRichEditResizeEvent = TEvent<TObject*, TRect>;

// The system's rich edit control: a memo whose text may carry character formats.
class TCustomRichEdit : public TMemo {
    TAVIN_CLASS(TCustomRichEdit, TMemo)
public:
    explicit TCustomRichEdit(TComponent* owner);

    // The control holds text without character formats (the system's plain-text mode); set
    // before the text, so a change makes the window anew.
    bool PlainText() const { return FPlainText; }
    void SetPlainText(bool value);
    // The selection stays shown while another control has the focus only without it.
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool value);
    // A scroll bar that is not needed is hidden; without it, it is shown disabled.
    bool HideScrollBars() const { return FHideScrollBars; }
    void SetHideScrollBars(bool value);
    // The text's magnification in per cent (100: none).
    int Zoom() const;
    void SetZoom(int value);
    void WndProc(TMessage& message) override;
    TNotifyEvent OnSelectionChange() const { return FOnSelectionChange; }
    void SetOnSelectionChange(TNotifyEvent e) { FOnSelectionChange = e; }
    TRichEditProtectChange OnProtectChange() const { return FOnProtectChange; }
    void SetOnProtectChange(TRichEditProtectChange e) { FOnProtectChange = e; }
    TRichEditResizeEvent OnResizeRequest() const { return FOnResizeRequest; }
    void SetOnResizeRequest(TRichEditResizeEvent e) { FOnResizeRequest = e; }
    TRichEditSaveClipboard OnSaveClipboard() const { return FOnSaveClipboard; }
    void SetOnSaveClipboard(TRichEditSaveClipboard e) { FOnSaveClipboard = e; }

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWindowHandle(const TCreateParams& params) override;
    void CreateHandleState() override;

private:
    // The answer to one of the control's notifications; false for those it leaves alone.
    bool Notify(const NMHDR& header, LRESULT& result);
    void SetStyleFlag(bool& field, bool value);
    bool FPlainText = false;
    bool FHideSelection = true;
    bool FHideScrollBars = true;
    int FZoom = 100;
    TNotifyEvent FOnSelectionChange;
    TRichEditProtectChange FOnProtectChange;
    TRichEditResizeEvent FOnResizeRequest;
    TRichEditSaveClipboard FOnSaveClipboard;
};

// The rich edit's published properties, written once for each class that publishes them (inside
// its TAVIN_PUBLISHED block).
#define TAVIN_RICH_EDIT_PROPERTIES \
    TAVIN_PROPERTY(bool, PlainText).Default(false); \
    TAVIN_PROPERTY(bool, HideSelection).Default(true); \
    TAVIN_PROPERTY(bool, HideScrollBars).Default(true); \
    TAVIN_PROPERTY(int, Zoom).Default(100); \
    TAVIN_PROPERTY(TNotifyEvent, OnSelectionChange); \
    TAVIN_PROPERTY(TRichEditProtectChange, OnProtectChange); \
    TAVIN_PROPERTY(TRichEditResizeEvent, OnResizeRequest); \
    TAVIN_PROPERTY(TRichEditSaveClipboard, OnSaveClipboard);

class TRichEdit : public TCustomRichEdit {
    TAVIN_PUBLISHED_CLASS(TRichEdit, TCustomRichEdit)
public:
    using TCustomRichEdit::TCustomRichEdit;
};

// EM_SETCHARFORMAT and EM_GETCHARFORMAT: the sender's character format (may be null), and the
// same record as the second version only when its size says it is one.
struct TEMCharFormat {
    explicit TEMCharFormat(const TMessage& m)
        : Format(reinterpret_cast<CHARFORMATW*>(m.LParam)),
          Format2(Format && Format->cbSize >= sizeof(CHARFORMAT2W) ? reinterpret_cast<CHARFORMAT2W*>(m.LParam)
                                                                   : nullptr)
    {
    }
    CHARFORMATW* Format;
    CHARFORMAT2W* Format2;
};


// ---------------------------------------------------------------------------------------------
// The status bar over the system's status window: panels side by side, or one simple text.

class TCustomStatusBar;

TAVIN_ENUM(TStatusPanelStyle, psText, psOwnerDraw)

class TStatusPanel : public TCollectionItem {
    TAVIN_PUBLISHED_CLASS(TStatusPanel, TCollectionItem)
public:
    explicit TStatusPanel(TCollection* collection) : TCollectionItem(collection) {}
    const String& Text() const { return FText; }
    void SetText(const String& value);
    int Width() const { return FWidth; }
    void SetWidth(int value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    // An owner-drawn panel is painted by the bar's OnDrawPanel.
    TStatusPanelStyle Style() const { return FStyle; }
    void SetStyle(TStatusPanelStyle value);
    void Assign(const TPersistent* source) override;

private:
    String FText;
    int FWidth = 50;
    TAlignment FAlignment = taLeftJustify;
    TStatusPanelStyle FStyle = psText;
};

class TStatusPanels : public TOwnedCollection {
    TAVIN_CLASS(TStatusPanels, TOwnedCollection)
public:
    explicit TStatusPanels(TCustomStatusBar* owner);
    TStatusPanel* Add() { return static_cast<TStatusPanel*>(TCollection::Add()); }
    TStatusPanel* Items(int index) const { return static_cast<TStatusPanel*>(TCollection::Items(index)); }

protected:
    void Update(TCollectionItem* item) override;
};

using TDrawPanelEvent = TEvent<TCustomStatusBar*, TStatusPanel*, TRect>;

class TCustomStatusBar : public TWinControl {
    TAVIN_CLASS(TCustomStatusBar, TWinControl)
public:
    explicit TCustomStatusBar(TComponent* owner);
    ~TCustomStatusBar() override;

    TStatusPanels* Panels() const { return FPanels.get(); }
    void SetPanels(TStatusPanels* value) { FPanels->Assign(value); }
    // One text across the whole bar instead of the panels.
    bool SimplePanel() const { return FSimplePanel; }
    void SetSimplePanel(bool value);
    const String& SimpleText() const { return FSimpleText; }
    void SetSimpleText(const String& value);
    bool SizeGrip() const { return FSizeGrip; }
    void SetSizeGrip(bool value);
    // The bar shows the screen's hint font, as the system's own status bars do.
    bool UseSystemFont() const { return FUseSystemFont; }
    void SetUseSystemFont(bool value);
    // The canvas an owner-drawn panel is painted on, over the device context of the paint.
    TCanvas* Canvas() const { return FCanvas.get(); }
    TDrawPanelEvent OnDrawPanel() const { return FOnDrawPanel; }
    void SetOnDrawPanel(TDrawPanelEvent e) { FOnDrawPanel = e; }

    // Hands the panels' widths and texts to the window.
    void UpdatePanels();
    // Has OnDrawPanel paint the panel on dc through the bar's canvas (locked meanwhile).
    void DrawPanel(HDC dc, TStatusPanel* panel, const TRect& rect);

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateHandleState() override;
    void WndProc(TMessage& message) override;

private:
    // With UseSystemFont, the screen's hint font (again, when the system's changed).
    void TakeSystemFont();

    std::unique_ptr<TStatusPanels> FPanels;
    std::unique_ptr<TCanvas> FCanvas;
    bool FSimplePanel = false;
    String FSimpleText;
    bool FSizeGrip = true;
    bool FUseSystemFont = true;
    TDrawPanelEvent FOnDrawPanel;
};

#define TAVIN_STATUS_BAR_PROPERTIES \
    TAVIN_PROPERTY(TStatusPanels*, Panels); \
    TAVIN_PROPERTY(bool, SimplePanel).Default(false); \
    TAVIN_PROPERTY(String, SimpleText); \
    TAVIN_PROPERTY(bool, SizeGrip).Default(true); \
    TAVIN_PROPERTY(bool, UseSystemFont).Default(true); \
    TAVIN_PROPERTY(TDrawPanelEvent, OnDrawPanel);

class TStatusBar : public TCustomStatusBar {
    TAVIN_PUBLISHED_CLASS(TStatusBar, TCustomStatusBar)
public:
    using TCustomStatusBar::TCustomStatusBar;
};

// ---------------------------------------------------------------------------------------------
// The cool bar over the system's rebar: bands, each with a caption, a picture and a control.

class TCoolBar;

class TCoolBand : public TCollectionItem {
    TAVIN_PUBLISHED_CLASS(TCoolBand, TCollectionItem)
public:
    explicit TCoolBand(TCollection* collection) : TCollectionItem(collection) {}
    const String& Text() const { return FText; }
    void SetText(const String& value);
    // A windowed control shown in the band; the band makes the bar its parent.
    TWinControl* Control() const { return FControl; }
    void SetControl(TWinControl* value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    int Width() const { return FWidth; }
    void SetWidth(int value);
    int MinHeight() const { return FMinHeight; }
    void SetMinHeight(int value);
    void Assign(const TPersistent* source) override;

private:
    friend class TCoolBar;
    String FText;
    TWinControl* FControl = nullptr;
    int FImageIndex = -1;
    int FWidth = 100;
    int FMinHeight = 25;
};

class TCoolBands : public TOwnedCollection {
    TAVIN_CLASS(TCoolBands, TOwnedCollection)
public:
    explicit TCoolBands(TCoolBar* owner);
    TCoolBand* Add() { return static_cast<TCoolBand*>(TCollection::Add()); }
    TCoolBand* Items(int index) const { return static_cast<TCoolBand*>(TCollection::Items(index)); }
    // The band showing the control; null when none does.
    TCoolBand* FindBand(const TComponent* control) const;

protected:
    void Update(TCollectionItem* item) override;
};

class TCoolBar : public TToolWindow {
    TAVIN_PUBLISHED_CLASS(TCoolBar, TToolWindow)
public:
    explicit TCoolBar(TComponent* owner);
    ~TCoolBar() override;

    TCoolBands* Bands() const { return FBands.get(); }
    void SetBands(TCoolBands* value) { FBands->Assign(value); }
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value);
    // Bands stacked top to bottom instead of left to right.
    bool Vertical() const { return FVertical; }
    void SetVertical(bool value);
    // bsSingle: lines between the bands.
    TBorderStyle BandBorderStyle() const { return FBandBorderStyle; }
    void SetBandBorderStyle(TBorderStyle value);

    // Hands the bands to the window anew.
    void UpdateBands();

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateHandleState() override;
    void Notification(TComponent* component, TOperation operation) override;
    // The rebar places the bands' controls.
    void AlignControls(TControl* control, TRect& rect) override;
    // Fills the bar in its colour; the rebar then erases its bands.
    bool EraseBackground(HDC dc) override;
    void WndProc(TMessage& message) override;

private:
    void SendImages();
    // The bands' background in the bar's own colour.
    void SendColor();

    std::unique_ptr<TCoolBands> FBands;
    TCustomImageList* FImages = nullptr;
    bool FVertical = false;
    TBorderStyle FBandBorderStyle = bsSingle;
};

// ---------------------------------------------------------------------------------------------
// The toolbar over the system's toolbar window: a row of buttons, each shown by the window as
// the button of the same index.

class TToolBar;

TAVIN_ENUM(TToolButtonStyle, tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider, tbsTextButton)
// Named apart from the image lists' drawing styles, which have a dsNormal of their own.
TAVIN_ENUM(TTBDrawingStyle, tbdsNormal, tbdsGradient)

class TToolButton : public TCollectionItem {
    TAVIN_PUBLISHED_CLASS(TToolButton, TCollectionItem)
public:
    explicit TToolButton(TCollection* collection) : TCollectionItem(collection) {}
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    TToolButtonStyle Style() const { return FStyle; }
    void SetStyle(TToolButtonStyle value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    // A check button's state.
    bool Down() const { return FDown; }
    void SetDown(bool value);
    // The row ends after this button.
    bool Wrap() const { return FWrap; }
    void SetWrap(bool value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    // Shown under the button when its arrow is pressed.
    TPopupMenu* DropdownMenu() const { return FDropdownMenu; }
    void SetDropdownMenu(TPopupMenu* value);
    TNotifyEvent OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent e) { FOnClick = e; }
    void Assign(const TPersistent* source) override;

private:
    friend class TToolBar;
    TToolBar* ToolBar() const;
    String FCaption;
    int FImageIndex = -1;
    TToolButtonStyle FStyle = tbsButton;
    bool FEnabled = true;
    bool FDown = false;
    bool FWrap = false;
    bool FVisible = true;
    TPopupMenu* FDropdownMenu = nullptr;
    TNotifyEvent FOnClick;
};

class TToolButtons : public TOwnedCollection {
    TAVIN_CLASS(TToolButtons, TOwnedCollection)
public:
    explicit TToolButtons(TToolBar* owner);
    TToolButton* Add() { return static_cast<TToolButton*>(TCollection::Add()); }
    TToolButton* Items(int index) const { return static_cast<TToolButton*>(TCollection::Items(index)); }

protected:
    void Update(TCollectionItem* item) override;
};

class TToolBar : public TToolWindow {
    TAVIN_PUBLISHED_CLASS(TToolBar, TToolWindow)
public:
    explicit TToolBar(TComponent* owner);
    ~TToolBar() override;

    TToolButtons* ToolButtons() const { return FButtons.get(); }
    void SetToolButtons(TToolButtons* value) { FButtons->Assign(value); }
    int ButtonCount() const { return FButtons->Count(); }
    TToolButton* Buttons(int index) const { return FButtons->Items(index); }

    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* value);
    TCustomImageList* HotImages() const { return FHotImages; }
    void SetHotImages(TCustomImageList* value);
    TCustomImageList* DisabledImages() const { return FDisabledImages; }
    void SetDisabledImages(TCustomImageList* value);
    // Buttons show a face only while pressed, checked or under the mouse.
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    bool ShowCaptions() const { return FShowCaptions; }
    void SetShowCaptions(bool value);
    // Buttons of style tbsTextButton show their caption even without ShowCaptions.
    bool AllowTextButtons() const { return FAllowTextButtons; }
    void SetAllowTextButtons(bool value);
    // Buttons that do not fit continue on the next row.
    bool Wrapable() const { return FWrapable; }
    void SetWrapable(bool value);
    // Captions right of the pictures instead of below them.
    bool List() const { return FList; }
    void SetList(bool value);
    TTBDrawingStyle DrawingStyle() const { return FDrawingStyle; }
    void SetDrawingStyle(TTBDrawingStyle value);

    // Hands the buttons to the window anew.
    void UpdateButtons();

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateHandleState() override;
    void WndProc(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TToolButton;
    bool ShowsCaption(const TToolButton* button) const;
    void SendImageLists();
    void SetImageList(TCustomImageList*& field, TCustomImageList* value);
    void SetStyleFlag(bool& field, bool value);
    void DropDown(int index);

    std::unique_ptr<TToolButtons> FButtons;
    TCustomImageList* FImages = nullptr;
    TCustomImageList* FHotImages = nullptr;
    TCustomImageList* FDisabledImages = nullptr;
    bool FFlat = true;
    bool FShowCaptions = false;
    bool FAllowTextButtons = false;
    bool FWrapable = true;
    bool FList = false;
    TTBDrawingStyle FDrawingStyle = tbdsNormal;
};

#define TAVIN_TOOL_BAR_PROPERTIES \
    TAVIN_PROPERTY(TToolButtons*, ToolButtons); \
    TAVIN_PROPERTY(TCustomImageList*, Images); \
    TAVIN_PROPERTY(TCustomImageList*, HotImages); \
    TAVIN_PROPERTY(TCustomImageList*, DisabledImages); \
    TAVIN_PROPERTY(bool, Flat).Default(true); \
    TAVIN_PROPERTY(bool, ShowCaptions).Default(false); \
    TAVIN_PROPERTY(bool, AllowTextButtons).Default(false); \
    TAVIN_PROPERTY(bool, Wrapable).Default(true); \
    TAVIN_PROPERTY(bool, List).Default(false); \
    TAVIN_PROPERTY(TTBDrawingStyle, DrawingStyle).Default(tbdsNormal); \
    TAVIN_PROPERTY(TEdgeBorders, EdgeBorders).Default(TEdgeBorders{ebTop}); \
    TAVIN_PROPERTY(TEdgeStyle, EdgeInner).Default(esRaised); \
    TAVIN_PROPERTY(TEdgeStyle, EdgeOuter).Default(esLowered);
