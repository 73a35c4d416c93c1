// How long fills grow with their count: sorted list and tree views filled inside their update
// bracket and item by item without one, a tree walked by place and by siblings and emptied by
// place, a pop-up menu filled anew as it opens again and a built menu cleared and filled again;
// the framework's controls and the kits', each at n, 2n and 4n beside its reference (the same fill
// unsorted, or at the menu's first opening, or the system's own share), in one run:
//   scripts/wine-run build/windows/bench/item_fill_bench.exe [runs]
// A fill whose every item costs constant or log time grows about 2 times per doubling.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Graphics.h"
#include "Menus.h"
#include "RurMenus_Components.h"
#include "RurMenus_Startup.h"
#include "UpdateBracket.h"
#include "ViewReading.h"
#include "WideText.h"
#include "scKitUnits.h"
#include "scListView.h"
#include "scTreeView.h"

namespace {

const TUnitStep FrameworkSteps[] = {
    {"Graphics", &InitializeGraphicsUnit, &FinalizeGraphicsUnit},
    ControlsUnit, FormsUnit, StdCtrlsUnit, ExtCtrlsUnit, ComCtrlsUnit, MenusUnit,
};
const TUnitStep MenuSteps[] = {RurMenusUnit};

template <class Body>
double Milliseconds(Body&& body)
{
    const auto start = std::chrono::steady_clock::now();
    body();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

// Texts in no order, of a few widths.
String TextOf(int i) { return u"Item " + IntToStr((i * 7919) % 100003); }

// ---- List and tree views --------------------------------------------------------------------

template <class TView>
std::unique_ptr<TView> ShownView(TForm* form)
{
    auto view = std::make_unique<TView>(nullptr);
    view->SetBounds(0, 0, 300, 400);
    view->SetParent(form);
    view->HandleNeeded();
    // Painted and idle before the clock starts: the first paint of a window costs alike at any count.
    UpdateWindow(view->Handle());
    Application->ProcessMessages();
    return view;
}

// The fill as a program writes it, until the view has painted it.
template <class TListClass>
double FillList(TForm* form, int count, bool sorted)
{
    const auto list = ShownView<TListClass>(form);
    list->SetViewStyle(vsReport);
    list->Columns()->Add()->SetWidth(200);
    list->SetSortType(sorted ? stText : stNone);
    return Milliseconds([&] {
        list->Items()->BeginUpdate();
        for (int i = 0; i < count; ++i)
            list->Items()->Add()->SetCaption(TextOf(i));
        list->Items()->EndUpdate();
        UpdateWindow(list->Handle());
    });
}

template <class TTreeClass>
void AddNodes(TTreeClass* tree, int count)
{
    tree->Items()->BeginUpdate();
    for (int i = 0; i < count; ++i)
        tree->Items()->Add(nullptr, TextOf(i));
    tree->Items()->EndUpdate();
}

template <class TTreeClass>
double FillTree(TForm* form, int count, bool sorted)
{
    const auto tree = ShownView<TTreeClass>(form);
    tree->SetSortType(sorted ? stText : stNone);
    return Milliseconds([&] {
        AddNodes(tree.get(), count);
        UpdateWindow(tree->Handle());
    });
}

// A fill without a bracket, each item placed as it comes, in a view without a window: what the
// view's own order costs.
template <class TView, class AddOne>
double FillOneByOne(int count, bool sorted, AddOne addOne)
{
    TView view(nullptr);
    view.SetSortType(sorted ? stText : stNone);
    return Milliseconds([&] {
        for (int i = 0; i < count; ++i)
            addOne(view, TextOf(i));
    });
}

void AddListItem(TListView& list, const String& text) { list.Items()->Add()->SetCaption(text); }
void AddTreeNode(TTreeView& tree, const String& text) { tree.Items()->Add(nullptr, text); }

// A tree of count nodes, each top node with three children.
template <class TTreeClass>
std::unique_ptr<TTreeClass> BranchedTree(TForm* form, int count)
{
    auto tree = ShownView<TTreeClass>(form);
    tree->Items()->BeginUpdate();
    for (int i = 0; i < count / 4; ++i) {
        TTreeNode* top = tree->Items()->Add(nullptr, TextOf(i));
        for (int j = 0; j < 3; ++j)
            tree->Items()->AddChild(top, TextOf(i + j));
    }
    tree->Items()->EndUpdate();
    return tree;
}

template <class TTreeClass>
double WalkByPlace(TForm* form, int count)
{
    const auto tree = BranchedTree<TTreeClass>(form, count);
    size_t letters = 0;
    const double ms = Milliseconds([&] {
        for (int i = 0; i < tree->Items()->Count(); ++i)
            letters += tree->Items()->Item(i)->Text().size();
    });
    return letters ? ms : -1;
}

template <class TTreeClass>
double WalkBySiblings(TForm* form, int count)
{
    const auto tree = BranchedTree<TTreeClass>(form, count);
    size_t letters = 0;
    const double ms = Milliseconds([&] {
        for (TTreeNode* node = tree->Items()->GetFirstNode(); node; node = NextNode(node))
            letters += node->Text().size();
    });
    return letters ? ms : -1;
}

// Every node deleted by its place, from the last, inside the update bracket.
template <class TTreeClass>
double DeleteByPlace(TForm* form, int count)
{
    const auto tree = BranchedTree<TTreeClass>(form, count);
    return Milliseconds([&] {
        tree->Items()->BeginUpdate();
        for (int i = tree->Items()->Count() - 1; i >= 0; --i)
            tree->Items()->Delete(tree->Items()->Item(i));
        tree->Items()->EndUpdate();
    });
}

// The same tree and deletes in the system tree alone: what is left of the growth is the control's.
double DeleteByPlaceInWin32(TForm* form, int count)
{
    const auto view = ShownView<TTreeView>(form); // a window of the system tree, its nodes none of the view's
    const HWND tree = view->Handle();
    std::vector<HTREEITEM> depthFirst;
    TVINSERTSTRUCTW insert{};
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    SendMessageW(tree, WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < count / 4; ++i) {
        const String text = TextOf(i);
        insert.item.pszText = const_cast<LPWSTR>(WidePtr(text));
        insert.hParent = TVI_ROOT;
        depthFirst.push_back(reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, LParamOf(&insert))));
        insert.hParent = depthFirst.back();
        for (int j = 0; j < 3; ++j)
            depthFirst.push_back(reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, LParamOf(&insert))));
    }
    SendMessageW(tree, WM_SETREDRAW, TRUE, 0);
    UpdateWindow(tree);
    return Milliseconds([&] {
        SendMessageW(tree, WM_SETREDRAW, FALSE, 0);
        for (auto item = depthFirst.rbegin(); item != depthFirst.rend(); ++item)
            SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(*item));
        SendMessageW(tree, WM_SETREDRAW, TRUE, 0);
    });
}

// ---- Pop-up menus ---------------------------------------------------------------------------

// The menu loop's first message: the menu is on screen, and is ended there.
std::chrono::steady_clock::time_point GMenuShown;
bool GMenuSeen = false;

LRESULT CALLBACK EndMenuOnSight(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == MSGF_MENU && !GMenuSeen) {
        GMenuSeen = true;
        GMenuShown = std::chrono::steady_clock::now();
        EndMenu();
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// From the call that opens the menu until it is on screen: OnPopup's fill and the menu built.
double OpenMenu(TPopupMenu* menu)
{
    const HHOOK hook = SetWindowsHookExW(WH_MSGFILTER, &EndMenuOnSight, nullptr, GetCurrentThreadId());
    GMenuSeen = false;
    PostMessageW(PopupListWindow(), WM_NULL, 0, 0); // the loop's first message
    const auto start = std::chrono::steady_clock::now();
    menu->Popup(200, 10);
    UnhookWindowsHookEx(hook);
    const std::chrono::duration<double, std::milli> elapsed = GMenuShown - start;
    return GMenuSeen ? elapsed.count() : -1;
}

template <class TMenuClass>
double RefillMenu(int count, bool again)
{
    const auto menu = std::make_unique<TMenuClass>(nullptr);
    TMenuClass* filled = menu.get();
    menu->SetOnPopup([filled, count](TObject*) {
        filled->Items()->Clear();
        for (int i = 0; i < count; ++i) {
            auto* item = new TMenuItem(filled);
            item->SetCaption(TextOf(i));
            filled->Items()->Add(item);
        }
    });
    if (again)
        OpenMenu(menu.get());
    return OpenMenu(menu.get());
}

// A menu of count items cleared and filled again inside its bracket, its system menu built or not.
template <class TMenuClass>
double RefillInBracket(int count, bool built)
{
    TMenuClass menu(nullptr);
    const auto refill = [&] {
        menu.Items()->Clear();
        for (int i = 0; i < count; ++i) {
            auto* item = new TMenuItem(&menu);
            item->SetCaption(TextOf(i));
            menu.Items()->Add(item);
        }
    };
    refill();
    if (built)
        menu.Handle();
    return Milliseconds([&] { FillInUpdateBracket(menu, menu.LifeMark(), refill); });
}

// A system menu of count entries emptied from the last and filled again, as a built menu is
// built again after its fill.
double RefillWin32Menu(int count)
{
    const HMENU menu = CreatePopupMenu();
    const auto fill = [&] {
        for (int i = 0; i < count; ++i)
            AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(i + 1), WidePtr(TextOf(i)));
    };
    fill();
    const double ms = Milliseconds([&] {
        for (int i = GetMenuItemCount(menu); i-- > 0;)
            RemoveMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
        fill();
    });
    DestroyMenu(menu);
    return ms;
}

// Blocks of a menu item's size freed and taken again, count of them at once, as a refill frees
// and makes its items: what the process heap adds.
double RetakeItemBlocks(int count)
{
    std::vector<std::unique_ptr<char[]>> blocks(static_cast<size_t>(count));
    for (auto& block : blocks)
        block = std::make_unique<char[]>(sizeof(TMenuItem));
    return Milliseconds([&] {
        for (auto& block : blocks)
            block.reset();
        for (auto& block : blocks)
            block = std::make_unique<char[]>(sizeof(TMenuItem));
    });
}

// ---- The table ------------------------------------------------------------------------------

struct TFill {
    const char16_t* Name;
    const char16_t* ReferenceName;
    int Count;
    std::function<double(int)> Measure;
    std::function<double(int)> Reference;
};

double Median(const std::function<double(int)>& measure, int count, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(measure(count));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The times at n, 2n and 4n and the growth per doubling (the geometric mean of the two).
void PrintRow(const String& label, const std::function<double(int)>& measure, int count, int runs)
{
    double t[3];
    for (int k = 0; k < 3; ++k)
        t[k] = Median(measure, count << k, runs);
    std::printf("%-40s %9.1f %9.1f %9.1f ms   x%.2f\n", ToUtf8(label).c_str(), t[0], t[1], t[2], std::sqrt(t[2] / t[0]));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    TUnitsScope framework(FrameworkSteps);
    TUnitsScope kit(scKitUnits());
    TUnitsScope menus(MenuSteps);
    {
        TForm form(nullptr);
        form.SetBounds(0, 0, 400, 500);
        form.Show();
        TForm* f = &form;
        const TFill fills[] = {
            {u"TListView sorted", u"unsorted", 500, [f](int n) { return FillList<TListView>(f, n, true); },
             [f](int n) { return FillList<TListView>(f, n, false); }},
            {u"TscListView sorted", u"unsorted", 500, [f](int n) { return FillList<TscListView>(f, n, true); },
             [f](int n) { return FillList<TscListView>(f, n, false); }},
            {u"TTreeView sorted", u"unsorted", 500, [f](int n) { return FillTree<TTreeView>(f, n, true); },
             [f](int n) { return FillTree<TTreeView>(f, n, false); }},
            {u"TscTreeView sorted", u"unsorted", 500, [f](int n) { return FillTree<TscTreeView>(f, n, true); },
             [f](int n) { return FillTree<TscTreeView>(f, n, false); }},
            {u"TListView sorted, no bracket", u"unsorted", 500,
             [](int n) { return FillOneByOne<TListView>(n, true, &AddListItem); },
             [](int n) { return FillOneByOne<TListView>(n, false, &AddListItem); }},
            {u"TTreeView sorted, no bracket", u"unsorted", 500,
             [](int n) { return FillOneByOne<TTreeView>(n, true, &AddTreeNode); },
             [](int n) { return FillOneByOne<TTreeView>(n, false, &AddTreeNode); }},
            {u"TTreeView walk by Item(i)", u"fill", 4000, [f](int n) { return WalkByPlace<TTreeView>(f, n); },
             [f](int n) { return FillTree<TTreeView>(f, n, false); }},
            {u"TTreeView walk by siblings", u"fill", 4000, [f](int n) { return WalkBySiblings<TTreeView>(f, n); },
             [f](int n) { return FillTree<TTreeView>(f, n, false); }},
            {u"TTreeView delete by Item(i)", u"Win32 tree, same deletes", 4000,
             [f](int n) { return DeleteByPlace<TTreeView>(f, n); }, [f](int n) { return DeleteByPlaceInWin32(f, n); }},
            {u"TscTreeView walk by Item(i)", u"fill", 4000, [f](int n) { return WalkByPlace<TscTreeView>(f, n); },
             [f](int n) { return FillTree<TscTreeView>(f, n, false); }},
            {u"TPopupMenu refill", u"first opening", 200, [](int n) { return RefillMenu<TPopupMenu>(n, true); },
             [](int n) { return RefillMenu<TPopupMenu>(n, false); }},
            {u"TRurPopupMenu refill", u"first opening", 200, [](int n) { return RefillMenu<TRurPopupMenu>(n, true); },
             [](int n) { return RefillMenu<TRurPopupMenu>(n, false); }},
            {u"TPopupMenu built, refill in bracket", u"not built", 800,
             [](int n) { return RefillInBracket<TPopupMenu>(n, true); },
             [](int n) { return RefillInBracket<TPopupMenu>(n, false); }},
            {u"TRurPopupMenu built, refill in bracket", u"not built", 800,
             [](int n) { return RefillInBracket<TRurPopupMenu>(n, true); },
             [](int n) { return RefillInBracket<TRurPopupMenu>(n, false); }},
            {u"Win32 menu emptied and refilled", u"item blocks freed, taken again", 800, &RefillWin32Menu,
             &RetakeItemBlocks},
        };
        std::printf("median of %d runs %32s %9s %9s %9s      per doubling\n", runs, "", "n", "2n", "4n");
        for (const TFill& fill : fills) {
            PrintRow(String(fill.Name) + u" (n = " + IntToStr(fill.Count) + u")", fill.Measure, fill.Count, runs);
            PrintRow(u"  reference: " + String(fill.ReferenceName), fill.Reference, fill.Count, runs);
        }
    }
    return 0;
}
