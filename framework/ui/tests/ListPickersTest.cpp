// The tree and list views, the check list box and the colour pickers: what they keep across their
// window's life and what they report.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CheckLst.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "support/GuardHeap.h"
#include "support/GuiTestSupport.h"

namespace {

// Each test gets a fresh form whose window is made before any control is added, but which stays
// hidden until the test calls ShowActive. Controls come from Add, which makes the form both owner
// and parent, so those a test leaves alive go with the form after the test body has ended, and
// Form.ControlCount() tells how many are left when a handler has deleted one.
class ListPickers : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form.SetBounds(30, 30, 300, 240);
        Form.HandleNeeded();
    }
    // The pointer belongs to the form. A test may delete the control itself, but must not use the
    // pointer afterwards.
    template <class T>
    T* Add()
    {
        auto* c = new T(&Form);
        c->SetParent(&Form);
        c->SetBounds(10, 10, 200, 160);
        return c;
    }
    TForm Form{nullptr};
};

// Answers the colour dialog its owner opens, from a timer that runs in the dialog's loop: OK after
// typing the colour into the red, green and blue fields, or Cancel. Before answering, it may run a
// step (a handler freeing the picker).
class TColorDialogAnswer {
public:
    // Make this before the action that opens the dialog, because that action does not return until
    // the dialog is closed. The timer has no window, so whichever message loop is running on this
    // thread, the dialog's included, dispatches it to Tick.
    TColorDialogAnswer(HWND owner, int button, TColor color, std::function<void()> first = {})
        : FOwner(owner), FButton(button), FColor(color), FFirst(std::move(first))
    {
        Pending = this;
        FTimer = SetTimer(nullptr, 0, 20, &TColorDialogAnswer::Tick);
    }
    // Stops the timer, which goes on ticking after an answer, and clears Pending for the case
    // where no dialog ever came.
    ~TColorDialogAnswer()
    {
        KillTimer(nullptr, FTimer);
        Pending = nullptr;
    }
    int Opened() const { return FOpened; }

private:
    // Ticks that come before the dialog is up find no matching window and do nothing; the next one
    // tries again 20 ms later. Once the dialog is answered Pending is null and the remaining ticks
    // are idle.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        if (Pending)
            EnumThreadWindows(GetCurrentThreadId(), &TColorDialogAnswer::AnswerIfOwned, 0);
    }
    // Returning TRUE goes on to the thread's next top-level window, FALSE ends the search. Only a
    // visible window of the system's dialog class "#32770" owned by FOwner counts, so other
    // windows are left alone and a dialog not shown yet waits for a later tick.
    static BOOL CALLBACK AnswerIfOwned(HWND window, LPARAM)
    {
        wchar_t className[16]{};
        GetClassNameW(window, className, 16);
        if (std::wstring(className) != L"#32770" || GetWindow(window, GW_OWNER) != Pending->FOwner ||
            !IsWindowVisible(window))
            return TRUE;
        Pending->Answer(window);
        return FALSE;
    }
    // The first step runs while the dialog is still open, so a picker it deletes is gone before
    // the dialog returns. Nothing after it here touches the picker, only the dialog and this
    // object.
    void Answer(HWND dialog)
    {
        ++FOpened;
        if (FFirst)
            FFirst();
        // The cast takes the value as it stands, so FColor must be a plain RGB colour and not a
        // system colour index. Red is the lowest byte: 0x336699 gives 153, 102 and 51.
        const COLORREF rgb = static_cast<COLORREF>(FColor);
        // The dialog's red, green and blue fields.
        const int fields[][2] = {{706, GetRValue(rgb)}, {707, GetGValue(rgb)}, {708, GetBValue(rgb)}};
        for (const auto& [id, value] : fields) {
            const std::wstring text = std::to_wstring(value);
            // Selecting the whole text first makes the new number replace the old one instead of
            // being inserted into it.
            SendDlgItemMessageW(dialog, id, EM_SETSEL, 0, -1);
            SendDlgItemMessageW(dialog, id, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
        }
        // This is the message a pressed button sends to its dialog. It must follow the fields,
        // since it closes the dialog.
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(FButton, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, FButton)));
        // From here on ticks do nothing, so a second dialog opened during the same answerer's life
        // would stay unanswered.
        Pending = nullptr;
    }
    // Static because a timer callback gets no instance pointer. Only one answerer can be in charge
    // at a time: a new one takes this over, and any destructor clears it.
    static inline TColorDialogAnswer* Pending = nullptr;
    HWND FOwner;
    int FButton;
    TColor FColor;
    std::function<void()> FFirst;
    UINT_PTR FTimer = 0;
    // Counted before the answer is given, so tests can tell "asked" from "not asked" whatever the
    // button was.
    int FOpened = 0;
};

} // namespace

TEST_F(ListPickers, TreeNodesKeepTheirShapeTextStateAndExpansionAcrossANewWindow)
{
    auto* tree = Add<TTreeView>();
    TTreeNode* root = tree->Items()->Add(nullptr, u"root");
    TTreeNode* child = tree->Items()->AddChild(root, u"child");
    TTreeNode* grandchild = tree->Items()->AddChild(child, u"grandchild");
    // Add takes a sibling where AddChild takes a parent, so "second" lands beside root at the top
    // level and not under it.
    TTreeNode* second = tree->Items()->Add(root, u"second");
    tree->HandleNeeded();
    // False opens root alone; child stays collapsed, which is what the checks after the new window
    // rely on.
    root->Expand(false);
    child->SetStateIndex(2);
    tree->SetSelected(child);

    tree->SetShowRoot(false); // a new window
    EXPECT_EQ(TreeView_GetCount(tree->Handle()), 4u);
    EXPECT_TRUE(root->Expanded());
    EXPECT_FALSE(child->Expanded());
    EXPECT_EQ(tree->Selected(), child);
    // Two pixels inside the node's rectangle is enough to hit it. The lookup goes through the new
    // window, so its items must lead back to the same node objects.
    EXPECT_EQ(tree->GetNodeAt(child->DisplayRect(true).Left + 2, child->DisplayRect(true).Top + 2), child);
    EXPECT_EQ(child->StateIndex(), 2);
    // The state index sits in bits 12 to 15 of the item state, so index 2 reads back as 0x2000.
    // ItemId is used with the new window's handle and so must have been renewed with it.
    EXPECT_EQ(TreeView_GetItemState(tree->Handle(), child->ItemId(), TVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));

    EXPECT_EQ(grandchild->Level(), 2);
    // Absolute indexes run in tree order whether or not nodes are visible: root 0, child 1,
    // grandchild 2, second 3.
    EXPECT_EQ(second->AbsoluteIndex(), 3);
    EXPECT_EQ(root->GetNextSibling(), second);
    EXPECT_EQ(root->GetNextVisible(), child);
    EXPECT_EQ(child->GetNextVisible(), second); // the grandchild is collapsed away

    // Deleting a node takes its subtree along, so 4 nodes become 2. Neither child nor grandchild
    // may be used after this.
    tree->Items()->Delete(child);
    EXPECT_EQ(tree->Items()->Count(), 2);
    EXPECT_EQ(TreeView_GetCount(tree->Handle()), 2u);
    EXPECT_FALSE(root->HasChildren());
}

// The system list and tree draw in the control's Color and its font's colour (the list behind each
// item's text too), from the window's making on, when either changes, and in a new window.
TEST_F(ListPickers, ListAndTreeViewsGiveTheSystemControlTheirColourAndTheirFontsColour)
{
    // The list view has two backgrounds to check, its own and the one behind item text; the tree
    // has one.
    const struct {
        TWinControl* View;
        std::vector<UINT> BackgroundGets;
        UINT TextGet;
    } views[] = {{Add<TListView>(), {LVM_GETBKCOLOR, LVM_GETTEXTBKCOLOR}, LVM_GETTEXTCOLOR},
                 {Add<TTreeView>(), {TVM_GETBKCOLOR}, TVM_GETTEXTCOLOR}};
    for (const auto& v : views) {
        SCOPED_TRACE(ToUtf8(v.View->ClassName()));
        // The handle is asked for on each call, so the same check reads the new window after
        // CM_RECREATEWND.
        const auto expectColours = [&](TColor background, TColor text) {
            for (UINT get : v.BackgroundGets)
                EXPECT_EQ(SendMessageW(v.View->Handle(), get, 0, 0), ColorToRGB(background)) << std::hex << get;
            EXPECT_EQ(SendMessageW(v.View->Handle(), v.TextGet, 0, 0), ColorToRGB(text));
        };
        v.View->SetColor(clYellow);
        v.View->Font()->SetColor(clRed);
        expectColours(clYellow, clRed);
        // By now the window surely exists, because the check above used its handle, so this pair
        // tests changes made to a live control.
        v.View->SetColor(clBlack);
        v.View->Font()->SetColor(clWhite);
        expectColours(clBlack, clWhite);
        // From here the text colour comes from the form's font, while the view's own black
        // background has to stay.
        v.View->SetParentFont(true);
        Form.Font()->SetColor(clLime);
        expectColours(clBlack, clLime);
        v.View->Perform(CM_RECREATEWND);
        expectColours(clBlack, clLime);
    }
}

TEST_F(ListPickers, CheckListStatesFollowTheItemsAndTheUsersClicks)
{
    auto* list = Add<TCheckListBox>();
    list->SetAllowGrayed(true);
    for (const char16_t* s : {u"a", u"b", u"c"})
        list->Items()->Add(s);
    list->SetState(1, cbGrayed);
    list->SetChecked(2, true);
    // States move with their items: once "a" is gone, the grayed "b" is at 0 and the checked "c"
    // at 1. Inserting at 0 below pushes "b" back to 1, and the new item starts unchecked.
    list->Items()->Delete(0);
    EXPECT_EQ(list->State(0), cbGrayed);
    EXPECT_TRUE(list->Checked(1));
    list->Items()->Insert(0, u"new");
    EXPECT_EQ(list->State(0), cbUnchecked);
    EXPECT_EQ(list->State(1), cbGrayed);
    // Only three items exist; an index past the end reads as unchecked and does not throw.
    EXPECT_EQ(list->State(7), cbUnchecked);

    int clicks = 0;
    // Set after the program's own state changes, so the count of 3 covers just the clicks below.
    list->SetOnClickCheck([&](TObject*) { ++clicks; });
    ASSERT_TRUE(ShowActive(&Form));
    const TRect item = list->ItemRect(0);
    const LPARAM onBox = MAKELPARAM(item.Left + 5, item.Top + 3);
    // With grayed allowed, a click goes from unchecked to checked, then grayed, then back to
    // unchecked. Each result is waited for before the next click, so the next one starts from a
    // settled state.
    const TCheckBoxState cycle[] = {cbChecked, cbGrayed, cbUnchecked};
    for (TCheckBoxState expected : cycle) {
        PostMessageW(list->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, onBox);
        PostMessageW(list->Handle(), WM_LBUTTONUP, 0, onBox);
        EXPECT_TRUE(PumpUntil([&] { return list->State(0) == expected; }, 2000));
    }
    EXPECT_EQ(clicks, 3);
}

TEST_F(ListPickers, ColourPickersListTheStylesColoursAndSelectByColour)
{
    // The counts add up from the groups: 16 standard, 4 extended for 20, 30 system colours plus
    // "None" for 31, and 16 plus "Custom..." and the default entry for 18. Pretty names drop the
    // "cl" prefix.
    struct TCase {
        TColorBoxStyle Style;
        int Count;
        const char16_t* First;
        TColor FirstColor;
    } cases[] = {
        {{cbStandardColors}, 16, u"clBlack", clBlack},
        {{cbStandardColors, cbExtendedColors, cbPrettyNames}, 20, u"Black", clBlack},
        {{cbSystemColors, cbIncludeNone, cbPrettyNames}, 31, u"None", clBlack},
        {{cbCustomColor, cbIncludeDefault, cbStandardColors}, 18, u"Custom...", clBlack},
    };
    // The same two pickers go through all the cases, so every style change has to replace the old
    // entries and not add to them.
    auto* box = Add<TColorBox>();
    auto* list = Add<TColorListBox>();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Count);
        box->SetStyle(c.Style);
        list->SetStyle(c.Style);
        EXPECT_EQ(box->ColorCount(), c.Count);
        EXPECT_EQ(list->Items()->Count(), c.Count);
        EXPECT_EQ(box->ColorNames(0), String(c.First));
        EXPECT_EQ(list->Colors(0), c.FirstColor);
    }
    box->SetStyle({cbStandardColors, cbExtendedColors});
    box->SetSelected(clSkyBlue);
    EXPECT_EQ(box->ColorNames(box->ItemIndex()), String(u"clSkyBlue"));
    EXPECT_EQ(box->Selected(), clSkyBlue);
    // Sky blue is one of the four extended colours, so this style drops its entry. The selection
    // then becomes -1 instead of moving to another colour.
    box->SetStyle({cbStandardColors}); // no longer listed
    EXPECT_EQ(box->ItemIndex(), -1);
}

// The program's own colours come after the built-in ones while the style asks for them, in the
// window too, and select like any other; a handler that frees its picker ends the listing there.
TEST_F(ListPickers, ColourPickersListTheProgramsOwnColoursFromTheirHandler)
{
    const std::vector<TNamedColor> own{{u"Brand", TColor(0x336699)}, {u"Accent", TColor(0x0080FF)}};
    std::vector<TObject*> askedBy;
    // Generic in the sender because the two pickers pass different types. It appends to the vector
    // it is handed, and askedBy records who asked and in what order.
    auto addOwn = [&](auto* sender, std::vector<TNamedColor>& colors) {
        askedBy.push_back(sender);
        colors.insert(colors.end(), own.begin(), own.end());
    };
    auto* box = Add<TColorBox>();
    auto* list = Add<TColorListBox>();
    box->SetOnGetColors(addOwn);
    list->SetOnGetColors(addOwn);
    EXPECT_TRUE(askedBy.empty()); // not listed by the default style
    // 50 is the 16 standard, 4 extended and 30 system colours together.
    EXPECT_EQ(box->ColorCount(), 50);

    box->SetStyle({cbStandardColors, cbCustomColors});
    list->SetStyle({cbStandardColors, cbCustomColors});
    EXPECT_EQ(askedBy, (std::vector<TObject*>{box, list}));
    // The 16 standard colours take indexes 0 to 15, so the two own ones are at 16 and 17. The
    // window's count is compared as well, so the picker's list and the system control cannot drift
    // apart unnoticed.
    auto expectOwnListed = [&](auto* picker, UINT getCount) {
        EXPECT_EQ(picker->ColorCount(), 18);
        EXPECT_EQ(SendMessageW(picker->Handle(), getCount, 0, 0), 18);
        EXPECT_EQ(picker->ColorNames(16), String(u"Brand"));
        EXPECT_EQ(picker->Colors(17), own[1].Color);
        picker->SetSelected(own[1].Color);
        EXPECT_EQ(picker->ItemIndex(), 17);
        EXPECT_EQ(picker->Selected(), own[1].Color);
    };
    expectOwnListed(box, CB_GETCOUNT);
    expectOwnListed(list, LB_GETCOUNT);

    // Made before the doomed picker, so that picker is both allocated and freed during the guard's
    // life.
    TGuardHeap guard;
    auto* doomed = Add<TColorBox>();
    // The style comes first so that setting the handler is what starts the listing: the picker is
    // deleted inside SetOnGetColors, and that call must return without touching it. The two
    // earlier pickers remain.
    doomed->SetStyle({cbStandardColors, cbCustomColors});
    doomed->SetOnGetColors([](TCustomColorBox* sender, std::vector<TNamedColor>&) { delete sender; });
    EXPECT_EQ(Form.ControlCount(), 2);
}

// The user picking "Custom..." (Home in the list) asks the colour dialog: OK gives the entry the
// colour and tells of the change, Cancel goes back to the colour picked before and tells nothing; the
// program selecting the entry asks nothing. A handler freeing the picker meanwhile ends the pick.
TEST_F(ListPickers, PickingCustomAsksTheColourDialogForTheEntrysColour)
{
    const TColor brand = TColor(0x336699);
    struct TCase {
        int Button;
        TColor Selected;
        int Changes;
    } cases[] = {{IDOK, brand, 1}, {IDCANCEL, clRed, 0}};
    // Shared by both pickers through countChange; it is zeroed after each SetSelected so that only
    // the pick is counted.
    int changes = 0;
    auto countChange = [&](TObject*) { ++changes; };
    auto* box = Add<TColorBox>();
    auto* list = Add<TColorListBox>();
    box->SetOnChange(countChange);
    list->SetOnClick(countChange);
    auto expectCustomPicks = [&](auto* picker) {
        picker->SetStyle({cbCustomColor, cbStandardColors});
        // The order of the cases matters: OK stores brand in the entry, and the cancelled pick
        // that follows must leave it there while the selection returns to red.
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Button);
            picker->SetSelected(clRed);
            changes = 0;
            // On Cancel the dialog is given lime, a colour no check expects, so a value leaking
            // out of a cancelled dialog would show.
            TColorDialogAnswer answer(Form.Handle(), c.Button, c.Button == IDOK ? brand : clLime);
            // Home moves to entry 0, which is "Custom..." in this style. The message is sent and
            // not posted, so it returns only after the dialog was answered and the checks can
            // follow at once.
            SendMessageW(picker->Handle(), WM_KEYDOWN, VK_HOME, 0);
            EXPECT_EQ(answer.Opened(), 1);
            EXPECT_EQ(picker->Selected(), c.Selected);
            EXPECT_EQ(picker->Colors(0), brand);
            EXPECT_EQ(changes, c.Changes);
        }
        // Standing by with Cancel, so that a dialog opened by mistake is closed and counted
        // instead of blocking the test. Brand is now the custom entry's colour, hence index 0.
        TColorDialogAnswer none(Form.Handle(), IDCANCEL, clLime);
        picker->SetSelected(brand);
        EXPECT_EQ(picker->ItemIndex(), 0);
        EXPECT_EQ(none.Opened(), 0);
    };
    expectCustomPicks(box);
    expectCustomPicks(list);

    TGuardHeap guard;
    auto freedWhileAsking = [&](auto* doomed) {
        doomed->SetStyle({cbCustomColor, cbStandardColors});
        // Fetched up front, since doomed is deleted while the message sent to this window is still
        // being handled. The dialog belongs to the form, so it outlives the picker and still gets
        // its OK.
        const HWND window = doomed->Handle();
        TColorDialogAnswer answer(Form.Handle(), IDOK, brand, [doomed] { delete doomed; });
        SendMessageW(window, WM_KEYDOWN, VK_HOME, 0);
        EXPECT_EQ(answer.Opened(), 1);
    };
    freedWhileAsking(Add<TColorBox>());
    freedWhileAsking(Add<TColorListBox>());
    EXPECT_EQ(Form.ControlCount(), 2);
}

// The user's custom colour outlasts a new listing (another style, the program's colours asked
// again); each entry keeps its selection though "Custom..." shares its colour; and a cancelled pick
// still goes back to the settled selection once the picker has a new window.
TEST_F(ListPickers, TheCustomColourAndTheSelectionOutlastANewListingAndANewWindow)
{
    auto expectKept = [&](auto* picker) {
        picker->SetStyle({cbCustomColor, cbStandardColors});
        // Blue is the settled selection before the pick. Choosing red next gives the custom entry
        // the same colour as the standard red one, so a lookup by colour alone could no longer
        // tell them apart.
        picker->SetSelected(clBlue);
        {
            TColorDialogAnswer answer(Form.Handle(), IDOK, clRed);
            SendMessageW(picker->Handle(), WM_KEYDOWN, VK_HOME, 0);
            ASSERT_EQ(answer.Opened(), 1);
        }
        // Pretty names force a new listing. The selection must stay on entry 0 although another
        // entry is red too.
        picker->SetStyle({cbCustomColor, cbStandardColors, cbPrettyNames});
        EXPECT_EQ(picker->Colors(0), clRed);
        EXPECT_EQ(picker->ItemIndex(), 0);

        // Now the other red entry is chosen. The program's colours are added at the end, so its
        // index stays valid through the next two listings.
        const int red = picker->Items()->IndexOf(u"Red");
        picker->SetItemIndex(red);
        picker->SetStyle({cbCustomColor, cbStandardColors, cbPrettyNames, cbCustomColors});
        picker->SetOnGetColors([](auto*, std::vector<TNamedColor>& own) { own.push_back({u"Brand", clNavy}); });
        EXPECT_EQ(picker->Colors(0), clRed);
        EXPECT_EQ(picker->ItemIndex(), red);

        picker->RecreateWnd();
        TColorDialogAnswer cancelled(Form.Handle(), IDCANCEL, clLime);
        // Home goes to entry 0 in the new window and Cancel has to come back to the index of
        // "Red". Checking the colour would prove nothing here, as both entries are red.
        SendMessageW(picker->Handle(), WM_KEYDOWN, VK_HOME, 0);
        EXPECT_EQ(cancelled.Opened(), 1);
        EXPECT_EQ(picker->ItemIndex(), red);
        EXPECT_EQ(picker->Colors(0), clRed);
    };
    expectKept(Add<TColorBox>());
    expectKept(Add<TColorListBox>());
}

// In the open list, going onto "Custom..." with the arrow keys asks nothing. The list closing on it by
// Enter asks (also when it was already picked): the close-up is told first, then a colour given as
// the change; Escape goes back to the settled colour. A picker freed while asked is not touched again.
TEST_F(ListPickers, TheOpenListAsksForTheCustomColourOnlyWhenItClosesOnIt)
{
    const TColor brand = TColor(0x336699);
    // The rows build on each other: the first makes brand the custom colour, so the last can start
    // on "Custom..." itself by selecting brand. Selected is also what gets typed into the dialog,
    // which the cancelled and escaped rows must ignore. Told holds the events in order.
    struct TCase {
        TColor Start;
        WORD Close;
        int Button;
        int Opened;
        TColor Selected;
        const char* Told;
    } cases[] = {
        {clRed, VK_RETURN, IDOK, 1, brand, "closeup change "},
        {clRed, VK_RETURN, IDCANCEL, 1, clRed, "closeup "},
        {clRed, VK_ESCAPE, IDOK, 0, clRed, "closeup "},
        {brand, VK_RETURN, IDOK, 1, clLime, "closeup change "},
    };
    ShowActive(&Form);
    auto* box = Add<TColorBox>();
    box->SetStyle({cbCustomColor, cbStandardColors});
    std::string told;
    box->SetOnChange([&](TObject*) { told += "change "; });
    box->SetOnCloseUp([&](TObject*) { told += "closeup "; });
    box->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == box; }));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Told);
        box->SetSelected(c.Start);
        // Cleared after the program's selection and before the list opens, so it records this one
        // use of the list.
        told.clear();
        TColorDialogAnswer answer(Form.Handle(), c.Button, c.Selected);
        box->SetDroppedDown(true);
        // Only moves the highlight: no dialog may open and the list must stay down until the
        // closing key.
        PressKey(VK_HOME);
        EXPECT_EQ(answer.Opened(), 0);
        EXPECT_TRUE(box->DroppedDown());
        PressKey(c.Close);
        EXPECT_EQ(answer.Opened(), c.Opened);
        EXPECT_EQ(box->Selected(), c.Selected);
        EXPECT_EQ(told, c.Told);
    }

    TGuardHeap guard;
    auto* doomed = Add<TColorBox>();
    doomed->SetStyle({cbCustomColor, cbStandardColors});
    doomed->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == doomed; }));
    // The picker is deleted while Enter is still being handled, with the dialog open. OK is
    // answered all the same, and afterwards only the first box may be left on the form.
    TColorDialogAnswer answer(Form.Handle(), IDOK, brand, [doomed] { delete doomed; });
    doomed->SetDroppedDown(true);
    PressKey(VK_HOME);
    PressKey(VK_RETURN);
    EXPECT_EQ(answer.Opened(), 1);
    EXPECT_EQ(Form.ControlCount(), 1);
}

TEST_F(ListPickers, ListItemsKeepTextsChecksAndSelectionAcrossANewWindowAndReportTheUser)
{
    auto* view = Add<TListView>();
    view->SetViewStyle(vsReport);
    view->SetCheckboxes(true);
    for (const char16_t* caption : {u"Name", u"Size", u"Kind"})
        view->Columns()->Add()->SetCaption(caption);
    view->Columns()->Items(1)->SetAlignment(taRightJustify);
    // All items are filled in before the window exists. Sub-item 0 belongs to column 1 and
    // sub-item 1 to column 2, since column 0 shows the caption.
    for (const char16_t* caption : {u"alpha", u"beta", u"gamma"}) {
        TListItem* item = view->Items()->Add();
        item->SetCaption(caption);
        item->SubItems()->Add(u"10");
        item->SubItems()->Add(u"file");
    }
    view->Items()->Item(1)->SetChecked(true);
    view->Items()->Item(2)->SetSelected(true);
    view->HandleNeeded();
    view->Items()->Item(0)->SubItems()->SetStrings(1, u"folder");
    // Inserting at 0 moves all others down by one: alpha with "folder" to 1, the checked beta to
    // 2, the selected gamma to 3. The checks after the new window use these positions.
    view->Items()->Insert(0)->SetCaption(u"first");

    view->SetMultiSelect(true); // a new window
    const HWND wnd = view->Handle();
    EXPECT_EQ(ListView_GetItemCount(wnd), 4);
    wchar_t text[32];
    ListView_GetItemText(wnd, 1, 2, text, 32);
    EXPECT_STREQ(text, L"folder");
    ListView_GetItemText(wnd, 0, 0, text, 32);
    EXPECT_STREQ(text, L"first");
    EXPECT_TRUE(view->Items()->Item(2)->Checked());
    EXPECT_FALSE(view->Items()->Item(1)->Checked());
    EXPECT_EQ(view->Selected(), view->Items()->Item(3));
    EXPECT_EQ(Header_GetItemCount(ListView_GetHeader(wnd)), 3);

    // The user's clicks: a column header, an item's check box, an item.
    std::vector<String> events;
    view->SetOnColumnClick([&](TObject*, TListColumn* column) { events.push_back(u"column " + column->Caption()); });
    view->SetOnItemChecked([&](TObject*, TListItem* item) { events.push_back(u"check " + item->Caption()); });
    view->SetOnSelectItem([&](TObject*, TListItem* item, bool selected) {
        events.push_back((selected ? u"select " : u"unselect ") + item->Caption());
    });
    ASSERT_TRUE(ShowActive(&Form));
    RECT header;
    // Column 1 is "Size". The rectangle is in the header's own coordinates, so the click goes to
    // the header window and not to the list.
    Header_GetItemRect(ListView_GetHeader(wnd), 1, &header);
    const LPARAM onHeader = MAKELPARAM((header.left + header.right) / 2, (header.top + header.bottom) / 2);
    PostMessageW(ListView_GetHeader(wnd), WM_LBUTTONDOWN, MK_LBUTTON, onHeader);
    PostMessageW(ListView_GetHeader(wnd), WM_LBUTTONUP, 0, onHeader);
    // Waiting here makes the column click the first event, which events.front() relies on below.
    EXPECT_TRUE(PumpUntil([&] { return !events.empty(); }, 2000));

    // The check box is wherever the control's hit test says it is.
    const TRect bounds = view->Items()->Item(1)->DisplayRect(drBounds);
    LVHITTESTINFO hit{};
    hit.pt.y = (bounds.Top + bounds.Bottom) / 2;
    // Walks along the middle of row 1 until the hit test reports the state icon, leaving hit.pt.x
    // at the box's left edge. The click then goes two pixels further in.
    for (hit.pt.x = bounds.Left; hit.pt.x < bounds.Right; ++hit.pt.x)
        if (ListView_HitTest(wnd, &hit) == 1 && (hit.flags & LVHT_ONITEMSTATEICON))
            break;
    const LPARAM onBox = MAKELPARAM(hit.pt.x + 2, hit.pt.y);
    PostMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, onBox);
    PostMessageW(wnd, WM_LBUTTONUP, 0, onBox);
    EXPECT_TRUE(PumpUntil([&] { return view->Items()->Item(1)->Checked(); }, 2000));
    const TRect label = view->Items()->Item(2)->DisplayRect(drLabel);
    const LPARAM onLabel = MAKELPARAM(label.Left + 4, (label.Top + label.Bottom) / 2);
    PostMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, onLabel);
    PostMessageW(wnd, WM_LBUTTONUP, 0, onLabel);
    EXPECT_TRUE(PumpUntil([&] { return view->Selected() == view->Items()->Item(2); }, 2000));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), u"column Size");
    // Searched for and not compared as a full sequence, because a click can report other changes
    // as well, such as gamma losing its selection.
    EXPECT_NE(std::find(events.begin(), events.end(), String(u"check alpha")), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), String(u"select beta")), events.end());

    // Removes "first", so alpha is back at 0 and the valid indexes are 0 to 2; asking for 3
    // throws.
    view->Items()->Delete(0);
    EXPECT_EQ(ListView_GetItemCount(wnd), 3);
    EXPECT_EQ(view->Items()->Item(0)->Caption(), u"alpha");
    EXPECT_THROW(view->Items()->Item(3), EListError);
    // The handlers hold references to the local events vector, but the view lives on with the
    // fixture's form, so they are removed before the vector goes.
    view->SetOnColumnClick(nullptr);
    view->SetOnItemChecked(nullptr);
    view->SetOnSelectItem(nullptr);
}

TEST_F(ListPickers, ExtendedComboItemsCarryImagesAndIndentsAndReportTheChoice)
{
    auto* combo = Add<TComboBoxEx>();
    combo->SetBounds(10, 10, 200, 24);
    combo->SetStyle(csExDropDownList);
    combo->ItemsEx()->AddItem(u"one", 0);
    // The last argument is the indent and the second the image, as the values read back from the
    // window show.
    combo->ItemsEx()->AddItem(u"two", 1, -1, -1, 2);
    combo->SetItemIndex(1);
    combo->HandleNeeded();
    // The control's window wraps a real combo box. Extended item messages go to Handle(), plain
    // CB_ messages to this inner window.
    const HWND inner = combo->ComboHandle();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(combo->EditHandle(), nullptr); // a drop-down list has no edit
    COMBOBOXEXITEMW item{};
    item.mask = CBEIF_INDENT | CBEIF_IMAGE;
    item.iItem = 1;
    ASSERT_TRUE(SendMessageW(combo->Handle(), CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(item.iIndent, 2);
    EXPECT_EQ(item.iImage, 1);

    combo->ItemsEx()->AddItem(u"three");
    EXPECT_EQ(SendMessageW(inner, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(combo->ItemIndex(), 1);

    // A choice made in the inner combo box reaches the control as its own notification.
    int selects = 0;
    combo->SetOnSelect([&](TObject*) { ++selects; });
    ASSERT_TRUE(ShowActive(&Form));
    combo->SetFocus();
    // Moves the choice from 1 to 2, and the handler must hear of it exactly once.
    PressKey(VK_DOWN);
    EXPECT_TRUE(PumpUntil([&] { return combo->ItemIndex() == 2; }, 2000));
    EXPECT_EQ(selects, 1);

    combo->SetStyle(csExDropDown); // a new window keeps the items and the choice
    // The inner handle is asked for again, because the one saved above belonged to the window that
    // was replaced.
    EXPECT_EQ(SendMessageW(combo->ComboHandle(), CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_NE(combo->EditHandle(), nullptr);
    combo->SetOnSelect(nullptr);
}
