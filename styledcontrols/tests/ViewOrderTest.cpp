// The order of sorted list and tree views, the framework's and the kit's: an item added or renamed
// outside an update bracket is put in its place with a few questions (not a sort of all), an
// OnCompare that raises at a bracket's end leaves the sort to the next bracket's end, and texts
// come in the user's order (Persian words in Persian order).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "ViewReading.h"
#include "scListView.h"
#include "scTreeView.h"

namespace {

constexpr int Count = 128; // a power of two: Shuffled(i) for i < Count are all distinct

// Distinct texts of one length in no order: k1000 to k1127.
String Shuffled(int i) { return u"k" + IntToStr(1000 + i * 37 % Count); }

String InOrder(int count)
{
    String joined;
    for (int i = 0; i < count; ++i)
        joined += u"k" + IntToStr(1000 + i);
    return joined;
}

// A binary search's questions for each of count items, and some to spare.
constexpr int QuestionsToPlace = 9;

struct TOrderAsked {
    int Questions = 0;
    bool Raise = false;
    int Answer(const String& a, const String& b)
    {
        ++Questions;
        if (std::exchange(Raise, false))
            throw Exception(u"no order today");
        return CompareText(a, b);
    }
};

void AskOrder(TCustomListView* list, TOrderAsked& asked)
{
    list->SetOnCompare([&asked](TObject*, TListItem* a, TListItem* b, int& order) {
        order = asked.Answer(a->Caption(), b->Caption());
    });
}

void AskOrder(TCustomTreeView* tree, TOrderAsked& asked)
{
    tree->SetOnCompare([&asked](TObject*, TTreeNode* a, TTreeNode* b, int& order) {
        order = asked.Answer(a->Text(), b->Text());
    });
}

// A view of the class sorted by text on a form of its own, its order asked of Asked.
template <class TView>
struct TSortedView {
    TSortedView()
    {
        View->SetSortType(stText);
        AskOrder(View, Asked);
    }
    std::unique_ptr<TForm> Form{new TForm(nullptr)};
    TView* View = ViewOn<TView>(Form.get());
    TOrderAsked Asked;
};

String Captions(TCustomListView* list)
{
    String joined;
    for (int i = 0; i < list->Items()->Count(); ++i)
        joined += list->Items()->Item(i)->Caption();
    return joined;
}

// The texts of parent's children, or of the top nodes.
String Texts(TTreeNode* parent, TCustomTreeView* tree)
{
    String joined;
    TTreeNode* node = parent ? (parent->Count() > 0 ? parent->Item(0) : nullptr) : tree->Items()->GetFirstNode();
    for (; node; node = node->GetNextSibling())
        joined += node->Text();
    return joined;
}

template <class TList>
void CheckListPlaces()
{
    TSortedView<TList> sorted;
    TCustomListView* list = sorted.View;
    TOrderAsked& asked = sorted.Asked;
    for (int i = 0; i < Count; ++i)
        list->Items()->Add()->SetCaption(Shuffled(i));
    EXPECT_LE(asked.Questions, Count * QuestionsToPlace) << "each caption places its item alone";
    EXPECT_EQ(Captions(list), InOrder(Count));
    EXPECT_EQ(ListWindowTexts(list), InOrder(Count));

    asked.Questions = 0;
    TListItem* renamed = list->Items()->Item(Count / 2);
    renamed->SetCaption(u"k0999");
    EXPECT_LE(asked.Questions, QuestionsToPlace);
    EXPECT_EQ(renamed->Index(), 0);
    EXPECT_EQ(ListWindowText(list, 0), u"k0999");

    // Two new items out of their places: the first caption sorts them all.
    TListItem* first = list->Items()->Add();
    TListItem* second = list->Items()->Add();
    first->SetCaption(u"k1064");
    second->SetCaption(u"k0998");
    EXPECT_EQ(second->Index(), 0);
    EXPECT_EQ(first->Index(), Count / 2 + 2);
    EXPECT_EQ(Captions(list), ListWindowTexts(list));
}

template <class TTree>
void CheckTreePlaces()
{
    TSortedView<TTree> sorted;
    TCustomTreeView* tree = sorted.View;
    TOrderAsked& asked = sorted.Asked;
    TTreeNode* parent = tree->Items()->Add(nullptr, u"k0000");
    for (int i = 0; i < Count; ++i) {
        tree->Items()->Add(nullptr, Shuffled(i));
        tree->Items()->AddChild(parent, Shuffled(i));
    }
    EXPECT_LE(asked.Questions, 2 * Count * QuestionsToPlace) << "each node added goes to its place alone";
    EXPECT_EQ(Texts(nullptr, tree), u"k0000" + InOrder(Count));
    EXPECT_EQ(TreeWindowTexts(tree), u"k0000" + InOrder(Count));
    EXPECT_EQ(TreeWindowTexts(tree, parent), InOrder(Count));

    asked.Questions = 0;
    TTreeNode* renamed = parent->Item(Count / 2);
    renamed->SetText(u"k0999");
    EXPECT_LE(asked.Questions, QuestionsToPlace);
    EXPECT_EQ(renamed->Index(), 0);
    EXPECT_EQ(Texts(parent, tree), TreeWindowTexts(tree, parent));
}

} // namespace

TEST(ViewOrderTest, AnItemAddedOrRenamedWithoutABracketGoesToItsPlaceAlone)
{
    CheckListPlaces<TListView>();
    CheckListPlaces<TscListView>();
    CheckTreePlaces<TTreeView>();
    CheckTreePlaces<TscTreeView>();
}

namespace {

template <class TList>
void CheckListAfterARaise()
{
    TSortedView<TList> sorted;
    TCustomListView* list = sorted.View;
    TOrderAsked& asked = sorted.Asked;
    list->Items()->BeginUpdate();
    for (int i = 0; i < Count; ++i)
        list->Items()->Add()->SetCaption(Shuffled(i));
    asked.Raise = true;
    EXPECT_THROW(list->Items()->EndUpdate(), Exception);
    list->Items()->BeginUpdate();
    list->Items()->EndUpdate();
    EXPECT_EQ(Captions(list), InOrder(Count));
    EXPECT_EQ(ListWindowTexts(list), InOrder(Count));
}

template <class TTree>
void CheckTreeAfterARaise()
{
    TSortedView<TTree> sorted;
    TCustomTreeView* tree = sorted.View;
    TOrderAsked& asked = sorted.Asked;
    std::vector<TTreeNode*> parents;
    tree->Items()->BeginUpdate();
    for (int i = 0; i < 6; ++i) {
        parents.push_back(tree->Items()->Add(nullptr, Shuffled(i)));
        for (int j = 0; j < Count; ++j)
            tree->Items()->AddChild(parents.back(), Shuffled(j));
    }
    asked.Raise = true;
    EXPECT_THROW(tree->Items()->EndUpdate(), Exception);
    tree->Items()->BeginUpdate();
    tree->Items()->EndUpdate();
    for (TTreeNode* parent : parents) {
        EXPECT_EQ(Texts(parent, tree), InOrder(Count));
        EXPECT_EQ(TreeWindowTexts(tree, parent), InOrder(Count));
    }
    EXPECT_EQ(TreeWindowTexts(tree), Texts(nullptr, tree));
}

} // namespace

TEST(ViewOrderTest, AnOrderThatRaisesAtTheBracketsEndLeavesTheSortToTheNextEnd)
{
    CheckListAfterARaise<TListView>();
    CheckListAfterARaise<TscListView>();
    CheckTreeAfterARaise<TTreeView>();
    CheckTreeAfterARaise<TscTreeView>();
}

namespace {

// Persian words in the alphabet's order (keheh, gaf, lam, noon, waw, Farsi yeh), where the code
// points put lam, noon and waw first.
const char16_t* const PersianWords[] = {u"\u06A9\u062A\u0627\u0628", u"\u06AF\u0644", u"\u0644\u0628",
                                        u"\u0646\u0627\u0646", u"\u0648\u0627\u0698\u0647", u"\u06CC\u06A9"};
constexpr int PersianCount = 6;
constexpr int PersianShuffle[PersianCount] = {4, 1, 5, 2, 0, 3};

String PersianInOrder()
{
    String joined;
    for (const char16_t* word : PersianWords)
        joined += word;
    return joined;
}

template <class TList, class TTree>
void CheckPersianOrder(bool bracket)
{
    std::unique_ptr<TForm> form(new TForm(nullptr));
    TCustomListView* list = ViewOn<TList>(form.get());
    TCustomTreeView* tree = ViewOn<TTree>(form.get());
    list->SetSortType(stText);
    tree->SetSortType(stText);
    if (bracket) {
        list->Items()->BeginUpdate();
        tree->Items()->BeginUpdate();
    }
    for (const int i : PersianShuffle) {
        list->Items()->Add()->SetCaption(PersianWords[i]);
        tree->Items()->Add(nullptr, PersianWords[i]);
    }
    if (bracket) {
        list->Items()->EndUpdate();
        tree->Items()->EndUpdate();
    }
    EXPECT_EQ(Captions(list), PersianInOrder());
    EXPECT_EQ(ListWindowTexts(list), PersianInOrder());
    EXPECT_EQ(Texts(nullptr, tree), PersianInOrder());
    EXPECT_EQ(TreeWindowTexts(tree), PersianInOrder());
}

} // namespace

TEST(ViewOrderTest, PersianTextsComeInPersianOrder)
{
    for (const bool bracket : {false, true}) {
        SCOPED_TRACE(bracket ? "filled in a bracket" : "filled one by one");
        CheckPersianOrder<TListView, TTreeView>(bracket);
        CheckPersianOrder<TscListView, TscTreeView>(bracket);
    }
}
