// Long fills of the list and tree views, the framework's and the kit's: a sorted view filled inside
// its update bracket sorts once and draws once at the bracket's end (also when brackets nest or the
// fill raises) and keeps order, selection and data right; a walk over a tree passes each node once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "UpdateBracket.h"
#include "ViewReading.h"
#include "scListView.h"
#include "scTreeView.h"

namespace {

// Counts what the view's window is sent: sorts, and its drawing switched off and on again.
class TSentCounts {
public:
    // The view's current window procedure is kept in FOwn before the counting one is put in its
    // place. The new procedure captures this, so the counter must stay where it was built and must
    // go before the view does; the tests declare it after the form for that reason.
    TSentCounts(TWinControl* view, UINT sortMessage) : FView(view), FOwn(view->WindowProc())
    {
        view->SetWindowProc([this, sortMessage](TMessage& message) {
            if (message.Msg == sortMessage)
                ++Sorts;
            // WM_SETREDRAW carries zero to switch drawing off and non-zero to switch it on, so
            // WParam picks the counter.
            if (message.Msg == WM_SETREDRAW)
                ++(message.WParam ? DrawingOn : DrawingOff);
            // Each message still reaches the view's own procedure after counting, so the view
            // behaves as it would without the counter.
            FOwn(message);
        });
    }
    // Puts the kept procedure back, or the view would go on calling into a destroyed object.
    ~TSentCounts() { FView->SetWindowProc(FOwn); }
    TSentCounts(const TSentCounts&) = delete;
    TSentCounts& operator=(const TSentCounts&) = delete;
    int Sorts = 0, DrawingOff = 0, DrawingOn = 0;

private:
    TWinControl* FView;
    TWndMethod FOwn;
};

// How a program brackets its fill: not at all, once, twice nested, or with a fill that raises.
enum class TBracket { None, Once, Nested, Raising };

// The caller's fill runs exactly once in each case; only what surrounds it differs. A template,
// because the list's and the tree's items are passed in as they are and need only BeginUpdate and
// EndUpdate here.
template <class Items>
void FillIn(TBracket bracket, Items& items, TComponent* view, const TSentCounts& sent, const std::function<void()>& fill)
{
    switch (bracket) {
    case TBracket::None:
        fill();
        return;
    case TBracket::Once:
        items.BeginUpdate();
        fill();
        items.EndUpdate();
        return;
    // The counts are read between the two ends: a bracket that sorted or drew at the inner end
    // would be caught here, even if the totals came out right later.
    case TBracket::Nested:
        items.BeginUpdate();
        items.BeginUpdate();
        fill();
        items.EndUpdate();
        EXPECT_EQ(sent.Sorts, 0) << "the inner bracket's end sorts nothing";
        EXPECT_EQ(sent.DrawingOn, 0);
        items.EndUpdate();
        return;
    // The fill runs to its end and then the exception is thrown, so the caller decides how much is
    // in the view by then. The exception must also get out of FillInUpdateBracket; the caller's
    // counts show afterwards whether the bracket was closed.
    case TBracket::Raising:
        EXPECT_THROW(FillInUpdateBracket(items, view->LifeMark(),
                                         [&] {
                                             fill();
                                             throw Exception(u"the source ran dry");
                                         }),
                     Exception);
        return;
    }
}

// Must share no factor with 7, or TextOf would repeat texts: i * 7 % 24 gives 0, 7, 14, 21, 4 and
// so on, each remainder once for i below 24. The numbers keep three digits, so text order is
// number order. The count also fixes the parents in CheckTreeFills (0, 8 and 16), and with them
// the 4 sorts expected in TreeFills.
constexpr int ItemCount = 24;

// Distinct texts in no order: k100 to k123, shuffled.
String TextOf(int i) { return u"k" + IntToStr(100 + i * 7 % ItemCount); }

// The expected order, worked out without a view. Joining without a separator is unambiguous, as
// each text is four characters long.
String SortedTexts(int count, int from = 0)
{
    std::vector<String> texts;
    for (int i = from; i < from + count; ++i)
        texts.push_back(TextOf(i));
    std::sort(texts.begin(), texts.end());
    String joined;
    for (const String& text : texts)
        joined += text;
    return joined;
}

// One row of a fill table. Bracket also decides how Sorts is compared: exactly with a bracket, as
// a lower bound without one.
struct TFillCase {
    const char* Name;
    TBracket Bracket;
    int Sorts; // sorts the window is sent; at least so many without a bracket
};

const TFillCase ListFills[] = {
    {"captions set inside the bracket", TBracket::Once, 1},
    {"inside nested brackets", TBracket::Nested, 1},
    {"a fill that raises halfway", TBracket::Raising, 1},
    {"captions set one by one, without a bracket", TBracket::None, ItemCount},
};

// The item whose caption is the tenth text added is selected; each item's Data is its text's number.
template <class TList>
void CheckListFills()
{
    for (const TFillCase& row : ListFills) {
        SCOPED_TRACE(row.Name);
        std::unique_ptr<TForm> form(new TForm(nullptr));
        TCustomListView* list = ViewOn<TList>(form.get());
        list->SetViewStyle(vsReport);
        list->SetSortType(stText);
        // The raising row stops after 12 items, which still takes in item 9, the one to be
        // selected.
        const int filled = row.Bracket == TBracket::Raising ? ItemCount / 2 : ItemCount;
        // Counting starts once the view style and sort type are set, so whatever those two calls
        // send is left out.
        TSentCounts sent(list, LVM_SORTITEMS);
        FillIn(row.Bracket, *list->Items(), list, sent, [&] {
            for (int i = 0; i < filled; ++i) {
                // The item is held by pointer, not by index: without a bracket a sort may move it
                // while it is still being set up.
                TListItem* item = list->Items()->Add();
                item->SetData(DataOf(i));
                item->SetCaption(TextOf(i));
                item->SetSelected(i == 9);
            }
        });
        if (row.Bracket == TBracket::None)
            EXPECT_GE(sent.Sorts, row.Sorts);
        else
            EXPECT_EQ(sent.Sorts, row.Sorts);
        // One switch off and one on for any bracket, nested or raising too; an unbracketed fill
        // must leave drawing alone.
        EXPECT_EQ(sent.DrawingOff, row.Bracket == TBracket::None ? 0 : 1);
        EXPECT_EQ(sent.DrawingOn, sent.DrawingOff);
        EXPECT_EQ(ListWindowTexts(list), SortedTexts(filled));
        String captions;
        for (int i = 0; i < list->Items()->Count(); ++i) {
            TListItem* item = list->Items()->Item(i);
            captions += item->Caption();
            // Data must have moved with its caption: the item that reads k115 has to carry 9,
            // since 9 * 7 % 24 is 15.
            EXPECT_EQ(item->Caption(), TextOf(static_cast<int>(ValueOf(item->Data()))));
            EXPECT_EQ(item->Index(), i);
        }
        EXPECT_EQ(captions, SortedTexts(filled));
        // Fatal, because the lines below dereference the selected item.
        ASSERT_NE(list->Selected(), nullptr);
        EXPECT_EQ(list->Selected()->Caption(), TextOf(9));
        // Asks the window itself, searching from before the first item. The selected k115 sorts to
        // index 15 in a full fill and to index 8 among the twelve texts of the raising row.
        EXPECT_EQ(SendMessageW(list->Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED),
                  list->Selected()->Index());
    }
}

// Top nodes (a third of them with children, the rest leaves) are added, each node's Data its
// text's number; the tenth node added is selected.
const TFillCase TreeFills[] = {
    {"top nodes and their children inside the bracket", TBracket::Once, 4},
    {"inside nested brackets", TBracket::Nested, 4},
    {"a fill that raises", TBracket::Raising, 4},
    {"node by node, without a bracket", TBracket::None, ItemCount},
};

// Runs like CheckListFills, but sorting goes parent by parent: one sort for the top level and one
// for each of the three parents makes 4. Nodes are compared by pointer, so the objects must
// survive the sorting.
template <class TTree>
void CheckTreeFills()
{
    for (const TFillCase& row : TreeFills) {
        SCOPED_TRACE(row.Name);
        std::unique_ptr<TForm> form(new TForm(nullptr));
        TCustomTreeView* tree = ViewOn<TTree>(form.get());
        tree->SetSortType(stText);
        TSentCounts sent(tree, TVM_SORTCHILDRENCB);
        std::vector<TTreeNode*> parents;
        TTreeNode* chosen = nullptr;
        FillIn(row.Bracket, *tree->Items(), tree, sent, [&] {
            for (int i = 0; i < ItemCount; ++i) {
                TTreeNode* node = tree->Items()->Add(nullptr, TextOf(i));
                node->SetData(DataOf(i));
                // Node 9 is a leaf, as 9 % 8 is 1, so the selection lies outside the branches
                // filled below.
                if (i == 9)
                    (chosen = node)->SetSelected(true);
                if (i % 8 == 0)
                    parents.push_back(node);
            }
            // Children come after all the top nodes and reuse the same 24 texts, so the tree ends
            // with 24 + 3 * 24 = 96 nodes.
            for (TTreeNode* parent : parents)
                for (int i = 0; i < ItemCount; ++i)
                    tree->Items()->AddChild(parent, TextOf(i))->SetData(DataOf(i));
            // Added last but sorting before k100, so it comes first only if the children were
            // sorted although the fill raised. It gets no Data, which is why the Data check below
            // passes over it.
            if (row.Bracket == TBracket::Raising)
                tree->Items()->AddChild(parents[0], u"k099");
        });
        if (row.Bracket == TBracket::None)
            EXPECT_GE(sent.Sorts, row.Sorts);
        else
            EXPECT_EQ(sent.Sorts, row.Sorts) << "the top nodes once, each parent's children once";
        EXPECT_EQ(sent.DrawingOff, row.Bracket == TBracket::None ? 0 : 1);
        EXPECT_EQ(sent.DrawingOn, sent.DrawingOff);
        EXPECT_EQ(TreeWindowTexts(tree), SortedTexts(ItemCount));
        const String withExtra = row.Bracket == TBracket::Raising ? u"k099" : u"";
        for (TTreeNode* parent : parents)
            EXPECT_EQ(TreeWindowTexts(tree, parent), (parent == parents[0] ? withExtra : u"") + SortedTexts(ItemCount));
        for (int i = 0; i < tree->Items()->Count(); ++i) {
            TTreeNode* node = tree->Items()->Item(i);
            if (node->Text() != u"k099") {
                EXPECT_EQ(node->Text(), TextOf(static_cast<int>(ValueOf(node->Data()))));
            }
        }
        EXPECT_EQ(tree->Selected(), chosen);
    }
}

} // namespace

TEST(ViewFillTest, ASortedListFilledInsideItsBracketSortsOnceAndKeepsSelectionAndData)
{
    CheckListFills<TListView>();
    CheckListFills<TscListView>();
}

TEST(ViewFillTest, ASortedTreeFilledInsideItsBracketSortsEachParentOnceAndKeepsSelectionAndData)
{
    CheckTreeFills<TTreeView>();
    CheckTreeFills<TscTreeView>();
}

// Another view's items taken over, or read with the form, come in one bracket too.
TEST(ViewFillTest, AssigningASortedViewsItemsSortsOnce)
{
    std::unique_ptr<TForm> form(new TForm(nullptr));
    auto* source = ViewOn<TListView>(form.get());
    auto* list = ViewOn<TscListView>(form.get());
    auto* sourceTree = ViewOn<TTreeView>(form.get());
    auto* tree = ViewOn<TscTreeView>(form.get());
    for (int i = 0; i < ItemCount; ++i) {
        source->Items()->Add()->SetCaption(TextOf(i));
        sourceTree->Items()->Add(nullptr, TextOf(i));
    }
    // Set while both views are still empty and before counting starts, so the sorts counted are
    // those of Assign.
    list->SetSortType(stText);
    tree->SetSortType(stText);
    TSentCounts listSent(list, LVM_SORTITEMS);
    TSentCounts treeSent(tree, TVM_SORTCHILDRENCB);
    list->Items()->Assign(source->Items());
    tree->Items()->Assign(sourceTree->Items());
    EXPECT_EQ(listSent.Sorts, 1);
    // The source tree has top nodes only, so there is a single level to sort.
    EXPECT_EQ(treeSent.Sorts, 1);
    EXPECT_EQ(ListWindowTexts(list), SortedTexts(ItemCount));
    EXPECT_EQ(TreeWindowTexts(tree), SortedTexts(ItemCount));
}

namespace {

// The window's nodes, depth first: what the tree's own walks must give.
void WindowDepthFirst(HWND wnd, HTREEITEM first, std::vector<TTreeNode*>& nodes)
{
    const auto next = [wnd](UINT how, HTREEITEM item) {
        return reinterpret_cast<HTREEITEM>(SendMessageW(wnd, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
    };
    // A node is stored before its children and they before its next sibling, which gives the
    // depth-first order. A leaf has no child item, so the call for it ends at once.
    for (HTREEITEM item = first; item; item = next(TVGN_NEXT, item)) {
        TVITEMW query{};
        // The item's lParam is read as the pointer to its TTreeNode, so the result can be compared
        // with the tree's own nodes directly.
        query.mask = TVIF_PARAM;
        query.hItem = item;
        SendMessageW(wnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query));
        nodes.push_back(reinterpret_cast<TTreeNode*>(query.lParam));
        WindowDepthFirst(wnd, next(TVGN_CHILD, item), nodes);
    }
}

// Twelve top nodes, each with four children, each child with two.
void FillBranches(TCustomTreeView* tree)
{
    // Each top node's branch takes 1 + 4 + 8 = 13 places, 156 nodes in all. Top nodes stand at
    // places 0, 13, 26 and so on, which the places used in TreeChanges count on.
    tree->Items()->BeginUpdate();
    for (int i = 0; i < 12; ++i) {
        TTreeNode* top = tree->Items()->Add(nullptr, TextOf(i));
        for (int j = 0; j < 4; ++j) {
            TTreeNode* child = tree->Items()->AddChild(top, TextOf(i + j));
            tree->Items()->AddChild(child, TextOf(j));
            tree->Items()->AddChild(child, TextOf(i));
        }
    }
    tree->Items()->EndUpdate();
}

struct TTreeChange {
    const char* Name;
    std::function<void(TCustomTreeView*)> Change;
};

// The rows run in turn on one tree, so their order matters. Place 14 is the first child of the
// second top node and takes its two children along: 156 nodes become 153. Four deletions leave
// 149, and the added node makes 150. Place 30 is by then the third child of the third top node.
const TTreeChange TreeChanges[] = {
    {"as filled", [](TCustomTreeView*) {}},
    {"a branch deleted", [](TCustomTreeView* tree) { tree->Items()->Delete(tree->Items()->Item(14)); }},
    {"the last nodes deleted by place",
     [](TCustomTreeView* tree) {
         // The count is read afresh each time. Each last node is a leaf by its turn: two
         // grandchildren, then their parent, then another grandchild.
         for (int i = 0; i < 4; ++i)
             tree->Items()->Delete(tree->Items()->Item(tree->Items()->Count() - 1));
     }},
    {"a node added deep down",
     [](TCustomTreeView* tree) { tree->Items()->AddChild(tree->Items()->Item(30), u"k000"); }},
    {"sorted", [](TCustomTreeView* tree) { tree->SetSortType(stText); }},
    {"filled anew", [](TCustomTreeView* tree) {
         // The sort type set by the row before is not set back, so this fill happens in a sorted
         // tree.
         tree->Items()->Clear();
         FillBranches(tree);
     }},
};

template <class TTree>
void CheckTreeWalks()
{
    std::unique_ptr<TForm> form(new TForm(nullptr));
    TCustomTreeView* tree = ViewOn<TTree>(form.get());
    FillBranches(tree);
    for (const TTreeChange& row : TreeChanges) {
        SCOPED_TRACE(row.Name);
        row.Change(tree);
        std::vector<TTreeNode*> expected;
        WindowDepthFirst(tree->Handle(), reinterpret_cast<HTREEITEM>(SendMessageW(tree->Handle(), TVM_GETNEXTITEM, TVGN_ROOT, 0)),
                         expected);
        // Fatal, because the walks are compared node for node with this list.
        ASSERT_EQ(static_cast<int>(expected.size()), tree->Items()->Count());
        // NodesPassed is a running total, so only its growth over the walks is judged.
        const Int64 passedBefore = tree->Items()->NodesPassed();
        std::vector<TTreeNode*> byPlace, bySiblings;
        for (int i = 0; i < tree->Items()->Count(); ++i) {
            byPlace.push_back(tree->Items()->Item(i));
            // Asked right after Item(i), so place to node and node to place must agree, and both
            // count towards the limit below.
            EXPECT_EQ(byPlace.back()->AbsoluteIndex(), i);
        }
        for (TTreeNode* node = tree->Items()->GetFirstNode(); node; node = NextNode(node)) {
            bySiblings.push_back(node);
            if (TTreeNode* next = node->GetNextSibling()) {
                EXPECT_EQ(next->GetPrevSibling(), node);
            }
        }
        EXPECT_EQ(byPlace, expected);
        EXPECT_EQ(bySiblings, expected);
        // For the 156 nodes as filled, two full passes would come to 312 and fail; the second walk
        // has to manage without passing the nodes again.
        EXPECT_LE(tree->Items()->NodesPassed() - passedBefore, tree->Items()->Count())
            << "each node passed at most once over both walks";
    }
}

} // namespace

TEST(ViewFillTest, AWalkOverATreeByPlaceOrBySiblingsPassesEachNodeOnce)
{
    CheckTreeWalks<TTreeView>();
    CheckTreeWalks<TscTreeView>();
}

// Every node deleted by its place, from the last: each found without walking the tree again.
TEST(ViewFillTest, DeletingEveryNodeByPlaceFromTheLastPassesEachNodeOnce)
{
    std::unique_ptr<TForm> form(new TForm(nullptr));
    TCustomTreeView* tree = ViewOn<TTreeView>(form.get());
    FillBranches(tree);
    const int count = tree->Items()->Count();
    const Int64 passedBefore = tree->Items()->NodesPassed();
    // From the last place down, a node's descendants are gone before its turn, so each Delete
    // takes one node and the lower places stay valid. Looking up each node from the top would pass
    // 156 + 155 + ... + 1 = 12246 nodes instead of at most 156.
    for (int i = count - 1; i >= 0; --i)
        tree->Items()->Delete(tree->Items()->Item(i));
    EXPECT_EQ(tree->Items()->Count(), 0);
    // The window's own count must agree with that of Items.
    EXPECT_EQ(SendMessageW(tree->Handle(), TVM_GETCOUNT, 0, 0), 0);
    EXPECT_LE(tree->Items()->NodesPassed() - passedBefore, count);
}
