// The tree's nodes copied, streamed, kept in order and told of as they go.
#include <utility>

#include "BoundedSort.h"
#include "ComCtrls.h"
#include "LifeWatch.h"
#include "Streaming.h"
#include "UpdateBracket.h"
#include "WideText.h"

namespace {

// A node's own values; the shape comes from the order and the levels.
void CopyNode(const TTreeNode* from, TTreeNode* to)
{
    to->SetImageIndex(from->ImageIndex());
    to->SetSelectedIndex(from->SelectedIndex());
    to->SetExpandedImageIndex(from->ExpandedImageIndex());
    to->SetStateIndex(from->StateIndex());
}

// False when an OnAddition handler freed the tree.
bool CopyChildren(const TTreeNode* from, TTreeNodes* nodes, TTreeNode* to, const TLifeWatch& watch)
{
    for (int i = 0; i < from->Count(); ++i) {
        TTreeNode* copy = nodes->AddChild(to, from->Item(i)->Text());
        // Null alone is not enough to test: AddChild returns the node even when OnAddition has
        // freed the tree, and the node with it.
        if (watch.Gone() || !copy)
            return false;
        CopyNode(from->Item(i), copy);
        if (!CopyChildren(from->Item(i), nodes, copy, watch))
            return false;
    }
    return true;
}

// The window's items carry their nodes, whose places are already the sorted ones.
int CALLBACK CompareNodesByPlace(LPARAM a, LPARAM b, LPARAM)
{
    return reinterpret_cast<const TTreeNode*>(a)->Index() - reinterpret_cast<const TTreeNode*>(b)->Index();
}

} // namespace

void TTreeNodes::Assign(const TPersistent* source)
{
    const auto* other = dynamic_cast<const TTreeNodes*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Clear below would delete the very nodes to be copied.
    if (other == this)
        return;
    TLifeWatch watch(FOwner->LifeMark());
    FillInUpdateBracket(*this, FOwner->LifeMark(), [&] {
        Clear();
        if (watch.Gone())
            return;
        for (const TTreeNode* root : std::vector<TTreeNode*>(other->FRoots)) {
            TTreeNode* copy = AddChild(nullptr, root->Text());
            if (watch.Gone() || !copy)
                return;
            CopyNode(root, copy);
            if (!CopyChildren(root, this, copy, watch))
                return;
        }
    });
}

void TTreeNodes::ReadNodes(TReader& reader)
{
    Clear();
    // The last node read at each level: the parent of a node one level deeper.
    std::vector<TTreeNode*> lastAtLevel;
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
        const Int64 level = reader.ReadInteger();
        // A node may be at most one level deeper than the one before. After levels 0, 1, 2 the
        // list holds three nodes; a level 0 cuts it to one, and a level 2 right after that is
        // refused, as 2 > 1.
        if (level < 0 || level > static_cast<Int64>(lastAtLevel.size()))
            throw EReadError(u"Tree node level " + IntToStr(level) + u" does not follow the node before");
        TTreeNode* node = AddChild(level > 0 ? lastAtLevel[static_cast<size_t>(level - 1)] : nullptr, reader.ReadString());
        node->SetImageIndex(static_cast<int>(reader.ReadInteger()));
        node->SetSelectedIndex(static_cast<int>(reader.ReadInteger()));
        node->SetExpandedImageIndex(static_cast<int>(reader.ReadInteger()));
        node->SetStateIndex(static_cast<int>(reader.ReadInteger()));
        // Never grows here, since level is at most the size: the deeper entries belong to a
        // finished branch and go.
        lastAtLevel.resize(static_cast<size_t>(level));
        lastAtLevel.push_back(node);
    }
    reader.ReadListEnd();
}

void TTreeNodes::DefineProperties(TFiler& filer)
{
    filer.DefineProperty(
        u"Nodes",
        [this](TReader& reader) { FillInUpdateBracket(*this, FOwner->LifeMark(), [&] { ReadNodes(reader); }); },
        [this](TWriter& writer) {
            // The fields must go in the order ReadNodes takes them, and ForEach gives a parent
            // before its children, as the level check needs.
            writer.WriteListBegin();
            ForEach([&](TTreeNode* node) {
                writer.WriteInteger(node->Level());
                writer.WriteString(node->Text());
                writer.WriteInteger(node->ImageIndex());
                writer.WriteInteger(node->SelectedIndex());
                writer.WriteInteger(node->ExpandedImageIndex());
                writer.WriteInteger(node->StateIndex());
            });
            writer.WriteListEnd();
        },
        !FRoots.empty());
}

bool TTreeNodes::Precedes(TTreeNode* a, TTreeNode* b) const { return FOwner->CompareNodes(a, b) < 0; }

// Sorts a copy of the list and puts it in force only when the sort has finished. False means that
// the tree may be gone, so callers return without touching a member.
bool TTreeNodes::SortChildren(TTreeNode* parent)
{
    std::vector<TTreeNode*> order = SiblingsOf(parent);
    TCustomTreeView* tree = FOwner;
    const auto less = [this](TTreeNode* a, TTreeNode* b) { return Precedes(a, b); };
    if (order.size() > 1 && !SortByOwnersHandler(order, tree, FSorting, less))
        return false;
    TakeOrder(parent, order);
    return true;
}

// Moves one node among siblings already in order, which is less work than a sort; NodeChanged
// chooses SortChildren when they are marked unsorted.
bool TTreeNodes::PlaceChild(TTreeNode* node)
{
    std::vector<TTreeNode*> order = SiblingsOf(node->FParent);
    TCustomTreeView* tree = FOwner;
    // Cleared only once the node stands in its place: a raising OnCompare leaves them to a sort.
    UnsortedMark(node->FParent) = true;
    const auto less = [this](TTreeNode* a, TTreeNode* b) { return Precedes(a, b); };
    if (PlaceByOwnersHandler(order, static_cast<size_t>(node->FIndex), tree, FSorting, less) < 0)
        return false;
    TakeOrder(node->FParent, order);
    return true;
}

// Puts an order in force in the siblings, their numbers and the window. The numbers come first,
// because the window sorts by CompareNodesByPlace, which reads them.
void TTreeNodes::TakeOrder(TTreeNode* parent, const std::vector<TTreeNode*>& order)
{
    std::vector<TTreeNode*>& siblings = SiblingsOf(parent);
    siblings = order;
    Renumber(siblings, 0);
    FDepthFirstKnown = false;
    UnsortedMark(parent) = false;
    const HWND wnd = FOwner->HandleIfAllocated();
    if (!wnd || (parent && !parent->FItemId) || order.size() < 2)
        return;
    TVSORTCB sort{};
    sort.hParent = parent ? parent->FItemId : TVI_ROOT;
    sort.lpfnCompare = &CompareNodesByPlace;
    SendMessageW(wnd, TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort));
}

// Decides when a changed node finds its place: not at all without a sort type, at the bracket's
// end while one is open, at once otherwise. False, as in SortChildren, means the tree may be gone.
bool TTreeNodes::NodeChanged(TTreeNode* node, bool placesIt)
{
    if (!placesIt || FOwner->SortType() == stNone)
        return true;
    bool& unsorted = UnsortedMark(node->FParent);
    if (FUpdate.Open()) {
        unsorted = true;
        FSortHeld = true;
        return true;
    }
    return unsorted ? SortChildren(node->FParent) : PlaceChild(node);
}

bool TTreeNodes::SortAllSoon()
{
    FAllUnsorted = true;
    FSortHeld = true;
    return FUpdate.Open() || SortHeldChildren();
}

bool TTreeNodes::SortHeldChildren()
{
    if (!FSortHeld)
        return true;
    // Every mark stays until its children are sorted, so a raising OnCompare leaves them to the
    // next bracket's end.
    if (std::exchange(FAllUnsorted, false)) {
        // The one mark for all is spread over the roots and each node, so that an interrupted sort
        // keeps those not yet reached.
        FRootsUnsorted = true;
        ForEach([](TTreeNode* node) { node->FChildrenUnsorted = true; });
    }
    // Gathered first, since SortChildren reorders the lists that ForEach walks. Null stands for
    // the roots.
    std::vector<TTreeNode*> parents;
    if (FRootsUnsorted)
        parents.push_back(nullptr);
    ForEach([&](TTreeNode* node) {
        if (node->FChildrenUnsorted)
            parents.push_back(node);
    });
    if (FOwner->SortType() != stNone)
        for (TTreeNode* parent : parents)
            if (!SortChildren(parent))
                return false;
    // With no sort type nothing was sorted and the marks simply lapse.
    for (TTreeNode* parent : parents)
        UnsortedMark(parent) = false;
    FSortHeld = false;
    return true;
}

void TTreeNodes::BeginUpdate() { FUpdate.Begin(FOwner); }

void TTreeNodes::EndUpdate()
{
    FUpdate.End(FOwner, [this] { SortHeldChildren(); });
}

// The sort works on a copy of the sibling list, which an added or deleted node would make stale.
void TTreeNodes::CheckNotSorting() const
{
    if (FSorting)
        throw EInvalidOperation(u"Tree nodes cannot be added or deleted while they are sorted");
}

// Looks the pointer up without following it, so it can be asked about a node already deleted.
bool TTreeNodes::Holds(const TTreeNode* node) const { return FAll.count(node) != 0; }

bool TTreeNodes::TellDeletion(const std::vector<TTreeNode*>& nodes) const
{
    TCustomTreeView* tree = FOwner;
    if (!tree->FOnDeletion)
        return true;
    // Children come before their parent: for A with children B and C the order is B, C, A. The
    // list is complete before a handler runs, so deletions do not disturb the walk.
    std::vector<TTreeNode*> going;
    std::function<void(const std::vector<TTreeNode*>&)> collect = [&](const std::vector<TTreeNode*>& list) {
        for (TTreeNode* node : list) {
            collect(node->FChildren);
            going.push_back(node);
        }
    };
    collect(nodes);
    TLifeWatch watch(tree->LifeMark());
    for (TTreeNode* node : going) {
        // A handler may have deleted a node still to be told of.
        if (!Holds(node))
            continue;
        tree->FOnDeletion(tree, node);
        if (watch.Gone())
            return false;
    }
    return true;
}

int CompareTextAsUser(const String& a, const String& b)
{
    const int order = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, WidePtr(a), static_cast<int>(a.size()),
                                     WidePtr(b), static_cast<int>(b.size()));
    // The system answers 1, 2 or 3, and less CSTR_EQUAL, which is 2, that gives -1, 0 or 1. A 0
    // means that it failed, and CompareText decides.
    return order == 0 ? CompareText(a, b) : order - CSTR_EQUAL;
}

int TCustomTreeView::CompareNodes(TTreeNode* a, TTreeNode* b)
{
    if (!FOnCompare)
        return CompareTextAsUser(a->Text(), b->Text());
    // A handler that sets nothing leaves a tie, which Precedes counts as not before.
    int order = 0;
    FOnCompare(this, a, b, order);
    return order;
}

void TCustomTreeView::SetSortType(TSortType value)
{
    if (FSortType == value)
        return;
    FSortType = value;
    // Last, as OnCompare may free the tree. Going to stNone leaves the nodes where they stand.
    if (value != stNone)
        FItems->SortAllSoon();
}
