// The tree's nodes copied, streamed and kept in order of their texts.
#include <algorithm>

#include "ComCtrls.h"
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

void CopyChildren(const TTreeNode* from, TTreeNodes* nodes, TTreeNode* to)
{
    for (int i = 0; i < from->Count(); ++i) {
        TTreeNode* copy = nodes->AddChild(to, from->Item(i)->Text());
        CopyNode(from->Item(i), copy);
        CopyChildren(from->Item(i), nodes, copy);
    }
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
    Clear();
    for (const TTreeNode* root : other->FRoots) {
        TTreeNode* copy = AddChild(nullptr, root->Text());
        CopyNode(root, copy);
        CopyChildren(root, this, copy);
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

void TTreeNodes::SortChildren(TTreeNode* parent)
{
    std::vector<TTreeNode*>& siblings = parent ? parent->FChildren : FRoots;
    std::stable_sort(siblings.begin(), siblings.end(),
                     [](const TTreeNode* a, const TTreeNode* b) { return CompareText(a->Text(), b->Text()) < 0; });
    const HWND wnd = FOwner->HandleIfAllocated();
    if (!wnd || (parent && !parent->FItemId))
        return;
    TVSORTCB sort{};
    sort.hParent = parent ? parent->FItemId : TVI_ROOT;
    sort.lpfnCompare = &CompareNodesByPlace;
    sort.lParam = reinterpret_cast<LPARAM>(&siblings);
    SendMessageW(wnd, TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort));
}

void TCustomTreeView::SetSortType(TSortType value)
{
    if (FSortType == value)
        return;
    FSortType = value;
    if (!SortsByText())
        return;
    FItems->SortChildren(nullptr);
    FItems->ForEach([this](TTreeNode* node) { FItems->SortChildren(node); });
}
