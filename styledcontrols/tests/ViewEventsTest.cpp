// The tree view's and the list view's events as the kit's views publish them: the order of a
// sorted view, the items that come and go, owner data, label edits, item images, hints and tips,
// clicks and drags on the list's column headers, and handlers that free the view while it still works.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "ViewReading.h"
#include "WideText.h"
#include "scListView.h"
#include "scTreeView.h"

namespace {

// A notification of the view's window, as the system control sends it to the form.
template <class T>
LRESULT SendNotification(TWinControl* control, T& notification, UINT code)
{
    // The cast is valid because the common control notification structures begin with an NMHDR.
    // The caller fills the remaining fields beforehand, and since the structure goes by reference,
    // whatever the view writes into it as an answer is there for the caller to read afterwards.
    // The control needs a parent, as the message goes to the parent's window.
    auto& header = reinterpret_cast<NMHDR&>(notification);
    header.hwndFrom = control->Handle();
    header.code = code;
    return SendMessageW(control->Parent()->Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notification));
}

// The orders are spelled as the items' texts run together: data 3, 1, 2 for x, y, z gives "yzx".
// Once y's data is 9 the values are 3, 9, 2, which gives "zxy".
struct TSortCase {
    TSortType SortType;
    const char16_t* AfterData;   // the order once every item has its data
    const char16_t* AfterChange; // then after y's data and z's text changed
};

// Each view orders by its data (OnCompare) when data changes under stData and stBoth, and again
// when a text changes under stText and stBoth; x, y, z are added in that order with data 3, 1, 2.
const TSortCase SortCases[] = {
    {stData, u"yzx", u"zxy"},
    {stText, u"xyz", u"zxy"},
    {stBoth, u"yzx", u"zxy"},
};

} // namespace

TEST(ViewEventsTest, OnCompareOrdersTheNodesAndItemsOfASortedView)
{
    std::unique_ptr<TForm> form(new TForm(nullptr));
    for (const TSortCase& row : SortCases) {
        SCOPED_TRACE(static_cast<int>(row.SortType));
        auto* tree = new TscTreeView(form.get());
        tree->SetParent(form.get());
        tree->SetOnCompare([](TObject*, TTreeNode* a, TTreeNode* b, int& order) {
            // A negative difference puts a before b. The test's values are small, so narrowing the
            // difference to int loses nothing.
            order = static_cast<int>(ValueOf(a->Data()) - ValueOf(b->Data()));
        });
        tree->SetSortType(row.SortType);
        auto* list = new TscListView(form.get());
        list->SetParent(form.get());
        list->SetViewStyle(vsReport);
        list->SetOnCompare([](TObject*, TListItem* a, TListItem* b, int& order) {
            order = static_cast<int>(ValueOf(a->Data()) - ValueOf(b->Data()));
        });
        list->SetSortType(row.SortType);
        std::vector<TTreeNode*> nodes;
        std::vector<TListItem*> items;
        for (const char16_t* text : {u"x", u"y", u"z"}) {
            nodes.push_back(tree->Items()->Add(nullptr, text));
            items.push_back(list->Items()->Add());
            items.back()->SetCaption(text);
        }
        // The index maps 0, 1, 2 to the data 3, 1, 2. The loop goes through the saved pointers and
        // not through view positions, because under stData and stBoth an item can move as soon as
        // its data is set.
        for (size_t i = 0; i < 3; ++i) {
            nodes[i]->SetData(DataOf(i == 0 ? 3 : static_cast<intptr_t>(i)));
            items[i]->SetData(DataOf(i == 0 ? 3 : static_cast<intptr_t>(i)));
        }
        EXPECT_EQ(TreeWindowTexts(tree), row.AfterData);
        EXPECT_EQ(ListWindowTexts(list), row.AfterData);
        // Setting y to 9 moves it to the end at once under stData and stBoth. Under stText nothing
        // moves yet.
        nodes[1]->SetData(DataOf(9));
        items[1]->SetData(DataOf(9));
        // The text assigned is the one z already has. In the stText row the step from "xyz" to
        // "zxy" can come from this assignment alone, so a text setter that skipped its work on an
        // equal text would fail that row.
        nodes[2]->SetText(u"z");
        items[2]->SetCaption(u"z");
        EXPECT_EQ(TreeWindowTexts(tree), row.AfterChange);
        EXPECT_EQ(ListWindowTexts(list), row.AfterChange);
        String nodeTexts, captions; // the views' own order is the window's
        for (int i = 0; i < 3; ++i) {
            nodeTexts += tree->Items()->Item(i)->Text();
            captions += list->Items()->Item(i)->Caption();
        }
        EXPECT_EQ(nodeTexts, row.AfterChange);
        EXPECT_EQ(captions, row.AfterChange);
    }
}

TEST(ViewEventsTest, TheViewsTellOfEachItemAddedAndOfEachOneFreed)
{
    std::unique_ptr<TForm> form(new TForm(nullptr));
    auto* tree = new TscTreeView(form.get());
    tree->SetParent(form.get());
    String told;
    tree->SetOnAddition([&](TObject*, TTreeNode* node) { told += u"+" + node->Text(); });
    tree->SetOnDeletion([&](TObject*, TTreeNode* node) { told += u"-" + node->Text(); });
    TTreeNode* a = tree->Items()->Add(nullptr, u"a");
    // The inner call returns b, so c becomes b's child, and d is then added beside b. Deleting a
    // has to tell c, b, d, a: children before their parent, siblings in order.
    tree->Items()->AddChild(tree->Items()->AddChild(a, u"b"), u"c");
    tree->Items()->AddChild(a, u"d");
    tree->Items()->Add(nullptr, u"e");
    tree->Items()->Delete(a); // the deepest first
    EXPECT_EQ(told, u"+a+b+c+d+e-c-b-d-a");
    told.clear();
    tree->Items()->Clear();
    EXPECT_EQ(told, u"-e");

    auto* list = new TscListView(form.get());
    list->SetParent(form.get());
    // The handler records the index because Add tells of the insertion before SetCaption has given
    // the item its text. By the time of deletion the caption is there, so that handler can use it.
    list->SetOnInsertion([&](TObject*, TListItem* item) { told += u"+" + IntToStr(item->Index()); });
    list->SetOnDeletion([&](TObject*, TListItem* item) { told += u"-" + item->Caption(); });
    told.clear();
    for (const char16_t* caption : {u"p", u"q", u"r"})
        list->Items()->Add()->SetCaption(caption);
    // Removing the middle item gives "-q", and Clear then tells of the two left, p before r.
    list->Items()->Delete(1);
    list->Items()->Clear();
    EXPECT_EQ(told, u"+0+1+2-q-p-r");

    // Freeing the views tells nothing: their handlers' owner may be going too.
    told.clear();
    tree->Items()->Add(nullptr, u"kept");
    list->Items()->Add();
    // The two additions above have been told by now. Dropping them means that anything found in
    // the string after the reset was told by the freeing itself.
    told.clear();
    // The string is declared after the form and would be destroyed before it at the end of the
    // scope. Resetting the form here frees the views while the string their handlers refer to is
    // still alive.
    form.reset();
    EXPECT_EQ(told, u"");
}

TEST(ViewEventsTest, OnDataFillsEachItemAnOwnerDataListShows)
{
    std::unique_ptr<TForm> form(new TForm(nullptr));
    auto* list = new TscListView(form.get());
    list->SetParent(form.get());
    list->SetViewStyle(vsReport);
    list->SetOwnerData(true);
    // With stText a changed caption would normally sort the list, and the OnData handler changes
    // captions. This is what makes the check that item 2 stays in place mean something.
    list->SetSortType(stText);
    for (int i = 0; i < 3; ++i)
        list->Items()->Add();
    int asked = 0;
    list->SetOnData([&](TObject*, TListItem* item) {
        ++asked;
        item->SetCaption(u"row " + IntToStr(item->Index()));
        // The handler runs again whenever the control asks for the item. Without the Clear each
        // request would add one more cell to those of the request before.
        item->SubItems()->Clear();
        item->SubItems()->Add(u"cell");
    });
    EXPECT_EQ(ListWindowText(list, 2), u"row 2");
    // How often the control asks is its own affair, so the test requires at least one request and
    // no exact count.
    EXPECT_GT(asked, 0);
    // The item filled stays where the control asked for it, even in a sorted list.
    EXPECT_EQ(list->Items()->Item(2)->Caption(), u"row 2");
    wchar_t cell[16] = {};
    LVITEMW query{};
    // For LVM_GETITEMTEXTW the row is the message's first parameter, here 1, and column 1 is the
    // first entry of SubItems, as column 0 is the caption.
    query.iSubItem = 1;
    query.pszText = cell;
    query.cchTextMax = 16;
    SendMessageW(list->Handle(), LVM_GETITEMTEXTW, 1, reinterpret_cast<LPARAM>(&query));
    EXPECT_EQ(FromWidePtr(cell), u"cell");
}

TEST(ViewEventsTest, TheListAsksBeforeAnEditAndTakesTheEditedCaption)
{
    std::unique_ptr<TForm> form(new TForm(nullptr));
    auto* list = new TscListView(form.get());
    list->SetParent(form.get());
    list->SetViewStyle(vsReport);
    list->Items()->Add()->SetCaption(u"plum");
    bool allow = false;
    // The handler reads the flag through a reference, so changing the variable below changes its
    // answer without setting a new handler.
    list->SetOnEditing([&](TObject*, TListItem*, bool& allowEdit) { allowEdit = allow; });
    list->SetOnEdited([](TObject*, TListItem*, String& text) { text += u" tree"; });
    NMLVDISPINFOW edit{};
    edit.item.iItem = 0;
    // The system's answer runs opposite to the event's flag: TRUE forbids the edit, so allowEdit
    // false has to come back as TRUE.
    EXPECT_EQ(SendNotification(list, edit, LVN_BEGINLABELEDITW), TRUE); // refused
    allow = true;
    EXPECT_EQ(SendNotification(list, edit, LVN_BEGINLABELEDITW), FALSE);
    wchar_t typed[] = L"olive";
    edit.item.pszText = typed;
    // The handler gets "olive" and appends " tree". The caption and the window both have to take
    // the text as the handler left it, not as it was typed.
    SendNotification(list, edit, LVN_ENDLABELEDITW);
    EXPECT_EQ(list->Items()->Item(0)->Caption(), u"olive tree");
    EXPECT_EQ(ListWindowText(list, 0), u"olive tree");
    edit.item.pszText = nullptr; // cancelled
    // A null text means the edit was given up. Were the OnEdited handler run on the old caption
    // here, it would become "olive tree tree".
    SendNotification(list, edit, LVN_ENDLABELEDITW);
    EXPECT_EQ(list->Items()->Item(0)->Caption(), u"olive tree");

    // A refused change of state keeps the item as it was; a change let through is told.
    std::vector<TItemChange> changes;
    list->SetOnChange([&](TObject*, TListItem*, TItemChange change) { changes.push_back(change); });
    list->SetOnChanging([](TObject*, TListItem*, TItemChange, bool& allowChange) { allowChange = false; });
    list->Items()->Item(0)->SetSelected(true);
    EXPECT_FALSE(list->Items()->Item(0)->Selected());
    EXPECT_TRUE(changes.empty());
    list->SetOnChanging(nullptr);
    list->Items()->Item(0)->SetSelected(true);
    EXPECT_TRUE(list->Items()->Item(0)->Selected());
    // Comparing the whole vector also shows that the selection was told once, and as a change of
    // state.
    EXPECT_EQ(changes, std::vector<TItemChange>{ctState});
}

TEST(ViewEventsTest, TheTreeAsksForImagesHintsAndPaintsAsItShowsItsNodes)
{
    std::unique_ptr<TForm> form(new TForm(nullptr));
    form->SetBounds(100, 100, 300, 300);
    auto* tree = new TscTreeView(form.get());
    tree->SetParent(form.get());
    tree->SetBounds(0, 0, 200, 200);
    TTreeNode* node = tree->Items()->Add(nullptr, u"fig");
    node->SetImageIndex(1);
    node->SetSelectedIndex(2);
    tree->SetOnGetImageIndex([](TObject*, TTreeNode* asked) { asked->SetImageIndex(4); });
    tree->HandleNeeded();
    TVITEMW query{};
    query.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    query.hItem = node->ItemId();
    // The node's own image was 1, so an answer of 4 shows that the handler ran during the query.
    // The selected image has a separate event, which is not set here, and keeps its 2.
    SendMessageW(tree->Handle(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query));
    EXPECT_EQ(query.iImage, 4);
    EXPECT_EQ(query.iSelectedImage, 2);

    // The hint of the node under the pointer is the handler's.
    tree->SetOnHint([](TObject*, TTreeNode* hinted, String& hint) { hint = u"a " + hinted->Text(); });
    const TRect row = node->DisplayRect(true);
    THintInfo info;
    info.HintControl = tree;
    // Two pixels into the text and halfway down the row keeps the point on the node whatever the
    // font's height.
    info.CursorPos = TPoint(row.Left + 2, (row.Top + row.Bottom) / 2);
    info.HintStr = u"the tree's";
    TCMHintShow::Perform(tree, info);
    EXPECT_EQ(info.HintStr, u"a fig");
    info.CursorPos = TPoint(row.Left + 2, 190); // below the nodes: the tree's own hint
    info.HintStr = u"the tree's";
    TCMHintShow::Perform(tree, info);
    EXPECT_EQ(info.HintStr, u"the tree's");

    // The paint handlers run beside the kit's own painter.
    int treePaints = 0;
    std::vector<TTreeNode*> nodesPainted;
    tree->SetOnCustomDraw([&](TCustomTreeView* sender, TRect, bool&) {
        // The canvas has to be usable while the handler runs, so its handle is checked here and
        // not after the painting.
        EXPECT_NE(sender->Canvas()->Handle(), nullptr);
        ++treePaints;
    });
    tree->SetOnCustomDrawItem([&](TCustomTreeView*, TTreeNode* painted, TCustomDrawState, bool&) {
        nodesPainted.push_back(painted);
    });
    form->Show();
    // RDW_UPDATENOW makes the window paint before the call returns, so the counts can be read
    // straight away without running the message loop.
    RedrawWindow(tree->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_GT(treePaints, 0);
    ASSERT_FALSE(nodesPainted.empty());
    EXPECT_EQ(nodesPainted.front(), node);
}

namespace {

// A handler that frees its view, and what starts it.
struct TFreeingCase {
    const char* Name;
    // A case writes the address of the view to be deleted before it sets off the event. Afterwards
    // the test may compare that address but not follow it.
    std::function<void(TForm*, TWinControl*& freed)> Run;
};

// The window is made before the nodes, so they go into a live system control. The cases set their
// handlers after this returns, so filling the tree does not set them off.
TscTreeView* TreeOf(TForm* form, std::initializer_list<const char16_t*> texts)
{
    auto* tree = new TscTreeView(form);
    tree->SetParent(form);
    tree->HandleNeeded();
    for (const char16_t* text : texts)
        tree->Items()->Add(nullptr, text);
    return tree;
}

TscListView* ListOf(TForm* form, std::initializer_list<const char16_t*> captions)
{
    auto* list = new TscListView(form);
    list->SetParent(form);
    list->SetViewStyle(vsReport);
    list->HandleNeeded();
    for (const char16_t* caption : captions)
        list->Items()->Add()->SetCaption(caption);
    return list;
}

// Each handler holds its view's pointer by value and deletes the view from inside the event. After
// the step that sets off the event, a case touches nothing but its own locals, such as the
// notification structure and text buffers, which outlive the view.
const TFreeingCase FreeingCases[] = {
    {"tree OnDeletion",
     [](TForm* form, TWinControl*& freed) {
         auto* tree = TreeOf(form, {u"a", u"b"});
         freed = tree;
         tree->SetOnDeletion([tree](TObject*, TTreeNode*) { delete tree; });
         // The handler deletes the tree at the first node told of, while Clear still has the
         // second to go through.
         tree->Items()->Clear();
     }},
    {"tree OnCompare",
     [](TForm* form, TWinControl*& freed) {
         auto* tree = TreeOf(form, {u"c", u"b", u"a"});
         freed = tree;
         tree->SetOnCompare([tree](TObject*, TTreeNode*, TTreeNode*, int&) { delete tree; });
         // Setting the sort type starts the sort, and the first comparison deletes the tree. Three
         // nodes mean that the order cannot be settled by that one comparison.
         tree->SetSortType(stData);
     }},
    {"tree OnAddition",
     [](TForm* form, TWinControl*& freed) {
         auto* tree = TreeOf(form, {u"a"});
         auto* copy = TreeOf(form, {});
         freed = copy;
         copy->SetOnAddition([copy](TObject*, TTreeNode*) { delete copy; });
         // The source tree stays alive and the copy goes at its first added node, in the middle of
         // Assign. The source is left on the form for the test's own cleanup.
         copy->Items()->Assign(tree->Items());
     }},
    {"tree OnGetImageIndex",
     [](TForm* form, TWinControl*& freed) {
         auto* tree = TreeOf(form, {u"a"});
         freed = tree;
         tree->SetOnGetImageIndex([tree](TObject*, TTreeNode*) { delete tree; });
         NMTVDISPINFOW info{};
         info.item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
         info.item.hItem = tree->Items()->Item(0)->ItemId();
         SendNotification(tree, info, TVN_GETDISPINFOW);
     }},
    {"tree OnNodeCheckedChanging",
     [](TForm* form, TWinControl*& freed) {
         auto* tree = TreeOf(form, {u"a"});
         freed = tree;
         tree->SetCheckBoxes(true);
         tree->SetOnNodeCheckedChanging([tree](TObject*, TTreeNode*, bool, bool&) { delete tree; });
         NMTVITEMCHANGE change{};
         change.hItem = tree->Items()->Item(0)->ItemId();
         change.uChanged = TVIF_STATE;
         // State image 1 is the unchecked box and 2 the checked one, so this announces a node
         // about to be checked. The handler leaves its bool alone, so the nonzero answer has to
         // come from the view's noticing that it is gone.
         change.uStateOld = INDEXTOSTATEIMAGEMASK(1);
         change.uStateNew = INDEXTOSTATEIMAGEMASK(2);
         EXPECT_NE(SendNotification(tree, change, TVN_ITEMCHANGINGW), 0); // refused: no tree takes it
     }},
    {"list OnDeletion",
     [](TForm* form, TWinControl*& freed) {
         auto* list = ListOf(form, {u"a", u"b"});
         freed = list;
         list->SetOnDeletion([list](TObject*, TListItem*) { delete list; });
         list->Items()->Delete(0);
     }},
    {"list OnCompare",
     [](TForm* form, TWinControl*& freed) {
         auto* list = ListOf(form, {u"c", u"b", u"a"});
         freed = list;
         list->SetOnCompare([list](TObject*, TListItem*, TListItem*, int&) { delete list; });
         list->SetSortType(stText);
     }},
    {"list OnInsertion in Assign",
     [](TForm* form, TWinControl*& freed) {
         auto* list = ListOf(form, {u"a", u"b"});
         auto* copy = ListOf(form, {});
         freed = copy;
         copy->SetOnInsertion([copy](TObject*, TListItem*) { delete copy; });
         // The source has two items, so one is still to be copied when the handler deletes the
         // copy.
         copy->Items()->Assign(list->Items());
     }},
    {"list OnData",
     [](TForm* form, TWinControl*& freed) {
         auto* list = ListOf(form, {u"a"});
         freed = list;
         list->SetOnData([list](TObject*, TListItem*) { delete list; });
         wchar_t text[8] = {};
         NMLVDISPINFOW info{};
         info.item.mask = LVIF_TEXT | LVIF_IMAGE;
         info.item.pszText = text;
         info.item.cchTextMax = 8;
         SendNotification(list, info, LVN_GETDISPINFOW);
     }},
    {"list OnEdited",
     [](TForm* form, TWinControl*& freed) {
         auto* list = ListOf(form, {u"a"});
         freed = list;
         list->SetOnEdited([list](TObject*, TListItem*, String&) { delete list; });
         wchar_t typed[] = L"b";
         NMLVDISPINFOW info{};
         info.item.pszText = typed;
         SendNotification(list, info, LVN_ENDLABELEDITW);
     }},
    {"list OnGetImageIndex",
     [](TForm* form, TWinControl*& freed) {
         auto* list = ListOf(form, {u"a"});
         freed = list;
         list->Items()->Item(0)->SetImageIndex(2);
         list->SetOnGetImageIndex([list](TObject*, TListItem*) { delete list; });
         NMLVDISPINFOW info{};
         info.item.mask = LVIF_IMAGE;
         SendNotification(list, info, LVN_GETDISPINFOW);
         // The structure started with image 0, so the 2 was written by the view. The item dies
         // with the list, so its image has to be read before the handler is called.
         EXPECT_EQ(info.item.iImage, 2); // the image kept
     }},
    {"list OnGetSubItemImage",
     [](TForm* form, TWinControl*& freed) {
         auto* list = ListOf(form, {u"a"});
         freed = list;
         list->SetOnGetSubItemImage([list](TObject*, TListItem*, int, int& image) {
             delete list;
             image = 3;
         });
         NMLVDISPINFOW info{};
         info.item.mask = LVIF_IMAGE;
         // Column 1 is the first cell after the caption. The item has no image there, which is
         // answered as -1, unlike the 0 the structure starts with and the 3 the handler sets.
         info.item.iSubItem = 1;
         SendNotification(list, info, LVN_GETDISPINFOW);
         EXPECT_EQ(info.item.iImage, -1); // the image kept, not the freed list's answer
     }},
    {"list OnInfoTip",
     [](TForm* form, TWinControl*& freed) {
         auto* list = ListOf(form, {u"a"});
         freed = list;
         list->SetOnInfoTip([list](TObject*, TListItem*, String& tip) {
             delete list;
             tip = u"gone";
         });
         wchar_t text[8] = L"a";
         NMLVGETINFOTIPW tip{};
         tip.pszText = text;
         tip.cchTextMax = 8;
         SendNotification(list, tip, LVN_GETINFOTIPW);
         // The buffer has room for "gone", so a short buffer is not what keeps the old text: the
         // view must not copy the handler's tip once the list is deleted.
         EXPECT_EQ(FromWidePtr(text), u"a");
     }},
    {"tree OnChange of a right-click's selection",
     [](TForm* form, TWinControl*& freed) {
         auto* tree = TreeOf(form, {u"a", u"b"});
         freed = tree;
         tree->SetRightClickSelect(true);
         tree->SetOnChange([tree](TObject*) { delete tree; });
         // The rectangle is taken before the message is sent, as the tree no longer exists once
         // SendMessageW returns.
         const TRect text = tree->Items()->Item(1)->DisplayRect(true);
         const LPARAM at = MAKELPARAM(text.Left + 2, (text.Top + text.Bottom) / 2);
         SendMessageW(tree->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, at);
     }},
    {"list OnColumnRightClick",
     [](TForm* form, TWinControl*& freed) {
         auto* list = ListOf(form, {u"a"});
         freed = list;
         list->Columns()->Add();
         list->SetOnColumnRightClick([list](TObject*, TListColumn*, TPoint) { delete list; });
         const TPointerBack back;
         NMHDR click{};
         // The header is a child of the list and notifies the list, not the form. That is why this
         // case fills in the header's handle and sends to the list itself instead of using
         // SendNotification.
         click.hwndFrom = reinterpret_cast<HWND>(SendMessageW(list->Handle(), LVM_GETHEADER, 0, 0));
         click.code = NM_RCLICK;
         POINT onColumn{5, 5};
         ClientToScreen(click.hwndFrom, &onColumn);
         // A plain NMHDR carries no position, so the real pointer is put on the added column for
         // the view to find.
         SetCursorPos(onColumn.x, onColumn.y);
         SendMessageW(list->Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
     }},
    {"list OnChange",
     [](TForm* form, TWinControl*& freed) {
         auto* list = ListOf(form, {u"a"});
         freed = list;
         int told = 0;
         list->SetOnChange([list](TObject*, TListItem*, TItemChange) { delete list; });
         list->SetOnSelectItem([&told](TObject*, TListItem*, bool) { ++told; });
         NMLISTVIEW change{};
         change.uChanged = LVIF_STATE;
         // The old state is zero and the new one selected, so this change concerns both OnChange
         // and OnSelectItem. The count shows that the second is not called after the first has
         // freed the list.
         change.uNewState = LVIS_SELECTED;
         SendNotification(list, change, LVN_ITEMCHANGED);
         EXPECT_EQ(told, 0);
     }},
};

} // namespace

TEST(ViewEventsTest, AHandlerThatFreesItsViewEndsTheViewsWorkThere)
{
    std::unique_ptr<TForm> form(new TForm(nullptr));
    form->HandleNeeded();
    for (const TFreeingCase& row : FreeingCases) {
        SCOPED_TRACE(row.Name);
        // Declared ahead of the row's views and destroyed after the cleanup loop, so it spans
        // their making, the freeing in the handler and the deletion of what is left.
        TGuardHeap guard;
        const int controls = form->ControlCount();
        TWinControl* freed = nullptr;
        row.Run(form.get(), freed);
        for (int i = 0; i < form->ControlCount(); ++i)
            EXPECT_NE(form->Controls(i), freed);
        // Some cases leave a second view, such as the source of an Assign. Deleting from the end
        // relies on a deleted control leaving the form's list, which is also what ends the loop.
        while (form->ControlCount() > controls)
            delete form->Controls(form->ControlCount() - 1);
    }
}

namespace {

// A mouse message posted to a window that is no framework control (the list's header) at its client
// point, with the real pointer put there first; then the loop runs.
void MouseOnWindow(HWND wnd, UINT message, POINT at, WPARAM keys = 0)
{
    // The copy is turned into screen coordinates for the pointer, while the original stays in
    // client coordinates for the message's parameter.
    POINT screen = at;
    ClientToScreen(wnd, &screen);
    SetCursorPos(screen.x, screen.y);
    PostMessageW(wnd, message, keys, MAKELPARAM(at.x, at.y));
    PumpFor(30);
}

int WindowImageOf(TCustomListView* list, int index, int subItem)
{
    // This asks the window and not the item object, so it shows what the control would draw. A
    // failed query would read as image 0, so callers should expect nonzero images, as those here
    // do.
    LVITEMW query{};
    query.mask = LVIF_IMAGE;
    query.iItem = index;
    query.iSubItem = subItem;
    SendMessageW(list->Handle(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query));
    return query.iImage;
}

} // namespace

TEST(ViewEventsTest, TheListAsksForImagesAndTipsAsItShowsItsItems)
{
    std::unique_ptr<TForm> form(new TForm(nullptr));
    TscListView* list = ListOf(form.get(), {u"plum"});
    list->Columns()->Add();
    list->Columns()->Add();
    TListItem* item = list->Items()->Item(0);
    item->SubItems()->Add(u"ripe");
    item->SetImageIndex(1);
    item->SetSubItemImages(0, 2);
    EXPECT_EQ(WindowImageOf(list, 0, 0), 1);
    EXPECT_EQ(WindowImageOf(list, 0, 1), 2);

    list->SetOnGetImageIndex([](TObject*, TListItem* asked) { asked->SetImageIndex(5); });
    // The sub-item number given to the handler counts from 0 in SubItems, although the window
    // calls the same cell column 1. Image 2 therefore gives 2 * 10 + 0 = 20; a number counted from
    // the caption would give 21.
    list->SetOnGetSubItemImage([](TObject*, TListItem*, int subItem, int& image) { image = image * 10 + subItem; });
    EXPECT_EQ(WindowImageOf(list, 0, 0), 5);
    EXPECT_EQ(item->ImageIndex(), 5);
    EXPECT_EQ(WindowImageOf(list, 0, 1), 20);
    EXPECT_EQ(item->SubItemImages(0), 2); // the answer is not kept as the item's

    // The tip starts as the control's text; the handler's is cut to the control's buffer.
    const auto extended = [list] { return SendMessageW(list->Handle(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0); };
    EXPECT_EQ(extended() & LVS_EX_INFOTIP, 0);
    list->SetOnInfoTip([](TObject*, TListItem* tipped, String& tip) { tip = tipped->Caption() + u": " + tip; });
    // Setting the handler is what turns on the control's tip style, since without it the control
    // would not ask for tips.
    EXPECT_NE(extended() & LVS_EX_INFOTIP, 0);
    wchar_t text[16] = L"sweet";
    NMLVGETINFOTIPW tip{};
    tip.pszText = text;
    tip.cchTextMax = 16;
    SendNotification(list, tip, LVN_GETINFOTIPW);
    EXPECT_EQ(FromWidePtr(text), u"plum: sweet");
    wchar_t small[6] = L"x";
    tip.pszText = small;
    // The buffer has six characters but is declared as five. "plum: x" is cut to four and a
    // terminator, and the sixth, zero from the start, shows a write past the declared size.
    tip.cchTextMax = 5;
    SendNotification(list, tip, LVN_GETINFOTIPW);
    EXPECT_EQ(FromWidePtr(small), u"plum");
    EXPECT_EQ(small[5], L'\0');
}

TEST(ViewEventsTest, AnOwnerDataListTellsWhatItShowsSeeksAndSelects)
{
    std::unique_ptr<TForm> form(new TForm(nullptr));
    form->SetBounds(100, 100, 300, 300);
    auto* list = new TscListView(form.get());
    list->SetParent(form.get());
    list->SetBounds(0, 0, 250, 250);
    list->SetViewStyle(vsReport);
    list->Columns()->Add()->SetWidth(120);
    list->SetOwnerData(true);
    list->SetMultiSelect(true);
    // Forty rows are more than a list 250 pixels high shows, so the range hinted has to end short
    // of the last row.
    for (int i = 0; i < 40; ++i)
        list->Items()->Add();
    list->SetOnData([](TObject*, TListItem* item) { item->SetCaption(u"row " + IntToStr(item->Index())); });
    std::vector<std::pair<int, int>> hints;
    list->SetOnDataHint([&](TObject*, int first, int last) { hints.emplace_back(first, last); });
    form->Show();
    RedrawWindow(list->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.back().first, 0);
    EXPECT_GT(hints.back().second, 0);
    EXPECT_LT(hints.back().second, 40);

    struct TFind {
        TItemFind Kind;
        String Text;
        void* Data;
        bool Wrap;
    };
    std::vector<TFind> finds;
    list->SetOnDataFind([&](TObject*, TItemFind kind, const String& text, TPoint, void* data, int, TSearchDirection,
                            bool wrap, int& index) {
        finds.push_back({kind, text, data, wrap});
        // The index is set for this one text. For the search by data it stays as the view passed
        // it, and the control reports that as -1, not found.
        if (text == u"row 1")
            index = 12;
    });
    LVFINDINFOW byText{};
    byText.flags = LVFI_PARTIAL | LVFI_STRING | LVFI_WRAP;
    byText.psz = L"row 1";
    // The handler's 12 comes back as the control's result, and the partial and wrap flags have to
    // reach it as ifPartialString and a true wrap.
    EXPECT_EQ(SendMessageW(list->Handle(), LVM_FINDITEMW, 3, reinterpret_cast<LPARAM>(&byText)), 12);
    LVFINDINFOW byData{};
    byData.flags = LVFI_PARAM;
    byData.lParam = 77;
    EXPECT_EQ(SendMessageW(list->Handle(), LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&byData)),
              -1);
    ASSERT_EQ(finds.size(), 2u);
    EXPECT_EQ(finds[0].Kind, ifPartialString);
    EXPECT_EQ(finds[0].Text, u"row 1");
    EXPECT_TRUE(finds[0].Wrap);
    EXPECT_EQ(finds[1].Kind, ifData);
    EXPECT_EQ(finds[1].Data, DataOf(77));
    EXPECT_FALSE(finds[1].Wrap);

    struct TStateChange {
        int First, Last;
        TItemStates New;
    };
    std::vector<TStateChange> changes;
    list->SetOnDataStateChange([&](TObject*, int first, int last, TItemStates, TItemStates newState) {
        changes.push_back({first, last, newState});
    });
    // A shift click selects a range at once.
    const TPointerBack back;
    const auto middleOf = [list](int index) {
        const TRect r = list->Items()->Item(index)->DisplayRect(drLabel);
        return TPoint(r.Left + 5, (r.Top + r.Bottom) / 2);
    };
    // The plain click makes row 2 the anchor of the range. What it tells is cleared, so the shift
    // click on row 5 has to give exactly one change, from 2 to 5.
    MouseAt(list, WM_LBUTTONDOWN, middleOf(2), MK_LBUTTON);
    MouseAt(list, WM_LBUTTONUP, middleOf(2));
    changes.clear();
    MouseAt(list, WM_LBUTTONDOWN, middleOf(5), MK_LBUTTON | MK_SHIFT);
    MouseAt(list, WM_LBUTTONUP, middleOf(5), MK_SHIFT);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].First, 2);
    EXPECT_EQ(changes[0].Last, 5);
    EXPECT_EQ(changes[0].New, TItemStates{isSelected});
}

TEST(ViewEventsTest, TheListTellsOfRightClicksAndDragsOnItsColumnHeaders)
{
    const TPointerBack back;
    std::unique_ptr<TForm> form(new TForm(nullptr));
    form->SetBounds(100, 100, 300, 200);
    TscListView* list = ListOf(form.get(), {u"a"});
    list->SetBounds(0, 0, 250, 150);
    // Columns 60 wide put the borders at 60, 120 and 180, so x = 90 lies in column 1, x = 20 in
    // column 0 and x = 170 in column 2.
    for (int i = 0; i < 3; ++i)
        list->Columns()->Add()->SetWidth(60);
    ASSERT_TRUE(ShowActive(form.get()));
    const auto header = reinterpret_cast<HWND>(SendMessageW(list->Handle(), LVM_GETHEADER, 0, 0));
    ASSERT_NE(header, nullptr);

    std::vector<std::pair<TListColumn*, TPoint>> clicks;
    list->SetOnColumnRightClick([&](TObject*, TListColumn* column, TPoint at) { clicks.emplace_back(column, at); });
    MouseOnWindow(header, WM_RBUTTONDOWN, POINT{90, 5}, MK_RBUTTON);
    MouseOnWindow(header, WM_RBUTTONUP, POINT{90, 5});
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].first, list->Columns()->Items(1));
    POINT inList{90, 5};
    // The click is made in the header's coordinates but told in the list's, so the expected point
    // is mapped from one window to the other.
    MapWindowPoints(header, list->Handle(), &inList, 1);
    EXPECT_EQ(clicks[0].second, TPoint(inList.x, inList.y));

    // The handler sees the order the header shows after the drop.
    SendMessageW(list->Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_HEADERDRAGDROP, LVS_EX_HEADERDRAGDROP);
    std::vector<int> orderSeen;
    list->SetOnColumnDragged([&](TObject*) {
        // The -1 values make a failed query visible, as they are no column's index.
        orderSeen.assign(3, -1);
        SendMessageW(list->Handle(), LVM_GETCOLUMNORDERARRAY, 3, reinterpret_cast<LPARAM>(orderSeen.data()));
    });
    MouseOnWindow(header, WM_LBUTTONDOWN, POINT{20, 5}, MK_LBUTTON);
    // The pointer moves in steps, as a drag does, and ends at 170, past the middle of column 2 at
    // 150. Column 0 is therefore dropped behind it, which gives the order 1, 2, 0.
    for (int x : {40, 80, 120, 170})
        MouseOnWindow(header, WM_MOUSEMOVE, POINT{x, 5}, MK_LBUTTON);
    MouseOnWindow(header, WM_LBUTTONUP, POINT{170, 5});
    // The event need not have come by the time the button is released, so the loop runs on until
    // the handler has recorded an order.
    ASSERT_TRUE(PumpUntil([&] { return !orderSeen.empty(); }));
    EXPECT_EQ(orderSeen, (std::vector<int>{1, 2, 0}));
}
