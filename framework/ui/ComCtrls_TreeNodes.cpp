// The tree's nodes copied, streamed, kept in order and told of as they go.
#include <algorithm>

#include "BoundedSort.h"
#include "ComCtrls.h"
#include "LifeWatch.h"
#include "Streaming.h"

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
        if (watch.Gone() || !copy)
            return false;
        CopyNode(from->Item(i), copy);
        if (!CopyChildren(from->Item(i), nodes, copy, watch))
            return false;
    }
    return true;
}

int CALLBACK CompareNodesByPlace(LPARAM a, LPARAM b, LPARAM siblings)
{
    const auto& order = *reinterpret_cast<const std::vector<TTreeNode*>*>(siblings);
    const auto place = [&](LPARAM node) { return std::find(order.begin(), order.end(), reinterpret_cast<TTreeNode*>(node)) - order.begin(); };
    return static_cast<int>(place(a) - place(b));
}

} // namespace

void TTreeNodes::Assign(const TPersistent* source)
{
    const auto* other = dynamic_cast<const TTreeNodes*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    if (other == this)
        return;
    TLifeWatch watch(FOwner->LifeMark());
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
}

void TTreeNodes::DefineProperties(TFiler& filer)
{
    filer.DefineProperty(
        u"Nodes",
        [this](TReader& reader) {
            Clear();
            // The last node read at each level: the parent of a node one level deeper.
            std::vector<TTreeNode*> lastAtLevel;
            reader.ReadListBegin();
            while (!reader.EndOfList()) {
                const Int64 level = reader.ReadInteger();
                if (level < 0 || level > static_cast<Int64>(lastAtLevel.size()))
                    throw EReadError(u"Tree node level " + IntToStr(level) + u" does not follow the node before");
                TTreeNode* node = AddChild(level > 0 ? lastAtLevel[static_cast<size_t>(level - 1)] : nullptr,
                                           reader.ReadString());
                node->SetImageIndex(static_cast<int>(reader.ReadInteger()));
                node->SetSelectedIndex(static_cast<int>(reader.ReadInteger()));
                node->SetExpandedImageIndex(static_cast<int>(reader.ReadInteger()));
                node->SetStateIndex(static_cast<int>(reader.ReadInteger()));
                lastAtLevel.resize(static_cast<size_t>(level));
                lastAtLevel.push_back(node);
            }
            reader.ReadListEnd();
        },
        [this](TWriter& writer) {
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

bool TTreeNodes::SortChildren(TTreeNode* parent)
{
    std::vector<TTreeNode*> order = parent ? parent->FChildren : FRoots;
    TCustomTreeView* tree = FOwner;
    if (!SortByOwnersHandler(order, tree, FSorting,
                             [tree](TTreeNode* a, TTreeNode* b) { return tree->CompareNodes(a, b) < 0; }))
        return false;
    std::vector<TTreeNode*>& siblings = parent ? parent->FChildren : FRoots;
    siblings = order;
    const HWND wnd = FOwner->HandleIfAllocated();
    if (!wnd || (parent && !parent->FItemId))
        return true;
    TVSORTCB sort{};
    sort.hParent = parent ? parent->FItemId : TVI_ROOT;
    sort.lpfnCompare = &CompareNodesByPlace;
    sort.lParam = reinterpret_cast<LPARAM>(&siblings);
    SendMessageW(wnd, TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort));
    return true;
}

void TTreeNodes::CheckNotSorting() const
{
    if (FSorting)
        throw EInvalidOperation(u"Tree nodes cannot be added or deleted while they are sorted");
}

bool TTreeNodes::Holds(const TTreeNode* node) const
{
    return std::any_of(FAll.begin(), FAll.end(), [node](const auto& owned) { return owned.get() == node; });
}

bool TTreeNodes::TellDeletion(const std::vector<TTreeNode*>& nodes) const
{
    TCustomTreeView* tree = FOwner;
    if (!tree->FOnDeletion)
        return true;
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

int TCustomTreeView::CompareNodes(TTreeNode* a, TTreeNode* b)
{
    if (!FOnCompare)
        return CompareText(a->Text(), b->Text());
    int order = 0;
    FOnCompare(this, a, b, order);
    return order;
}

void TCustomTreeView::SetSortType(TSortType value)
{
    if (FSortType == value)
        return;
    FSortType = value;
    if (value == stNone || !FItems->SortChildren(nullptr))
        return;
    std::vector<TTreeNode*> parents;
    FItems->ForEach([&](TTreeNode* node) { parents.push_back(node); });
    for (TTreeNode* parent : parents)
        if (!FItems->SortChildren(parent))
            return;
}
