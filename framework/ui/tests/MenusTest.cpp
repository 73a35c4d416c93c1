// Menus: short cut texts, the item tree, a real pop-up menu driven by keys, owner drawing, hints
// and a custom style, the menu bar of a form read from its resource, short cuts and context menus
// from the keyboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TestStyle.h"
#include "support/GuiTestSupport.h"
#include "support/HalvedImage.h"
#include "support/MenuWaits.h"

namespace {

// Holds the modifier keys in the thread's keyboard state for as long as it lives.
class THeldModifiers {
public:
    // The whole 256-byte key table is saved, not just the three modifiers, so the destructor can
    // put the thread back exactly as it was.
    explicit THeldModifiers(TShiftState shift)
    {
        GetKeyboardState(FSaved);
        BYTE keys[256];
        std::copy(std::begin(FSaved), std::end(FSaved), keys);
        // 0x80 is the bit that marks a key as down. A modifier missing from the set is written as
        // 0 rather than left alone, so one that was already down cannot join the short cut under
        // test.
        keys[VK_SHIFT] = shift.Contains(ssShift) ? 0x80 : 0;
        keys[VK_CONTROL] = shift.Contains(ssCtrl) ? 0x80 : 0;
        keys[VK_MENU] = shift.Contains(ssAlt) ? 0x80 : 0;
        SetKeyboardState(keys);
    }
    // Writes the full saved table back, which also undoes what else changed in the thread's key
    // state during this object's life.
    ~THeldModifiers() { SetKeyboardState(FSaved); }
    // A copy would restore the same saved state a second time, possibly after a later holder had
    // set its own.
    THeldModifiers(const THeldModifiers&) = delete;
    THeldModifiers& operator=(const THeldModifiers&) = delete;

private:
    BYTE FSaved[256];
};

// The key goes through the loop with the short cut's modifiers held.
void PressShortCut(TShortCut shortCut)
{
    Word key;
    TShiftState shift;
    ShortCutToKey(shortCut, key, shift);
    // Must be a named local: it has to outlive PressKey, because the modifiers are looked up while
    // the key is being handled. For Ctrl+S the key is 'S' and only VK_CONTROL is down.
    THeldModifiers held(shift);
    PressKey(key);
}

// Makes an item that has an owner but no place in a menu yet; the caller adds it to a parent. With
// no log given the item gets no click handler.
TMenuItem* NewItem(TComponent* owner, const String& caption, std::vector<String>* log = nullptr,
                   TShortCut shortCut = scNone)
{
    auto* item = new TMenuItem(owner);
    item->SetCaption(caption);
    item->SetShortCut(shortCut);
    // The handler keeps the log's address, so the vector must live as long as the item can be
    // clicked. The caption is read at the click, with its ampersand, so "&First" is what gets
    // logged.
    if (log)
        item->SetOnClick([log, item](TObject*) { log->push_back(item->Caption()); });
    return item;
}

TEST(ShortCuts, TextsRoundTrip)
{
    struct TCase {
        TShortCut Key;
        const char16_t* Text;
    } cases[] = {
        {ShortCut('S', {ssCtrl}), u"Ctrl+S"},
        {ShortCut(VK_F5, {ssShift, ssCtrl}), u"Shift+Ctrl+F5"},
        {ShortCut(VK_DELETE, {ssAlt}), u"Alt+Del"},
        {ShortCut(VK_RETURN, {}), u"Enter"},
        {ShortCut('7', {ssCtrl, ssAlt}), u"Ctrl+Alt+7"},
        {ShortCut(VK_F12, {}), u"F12"},
    };
    // Each pair is checked in both directions. The written order of modifiers is fixed as Shift,
    // Ctrl, Alt, whatever order the set was given in.
    for (const TCase& c : cases) {
        EXPECT_EQ(ShortCutToText(c.Key), c.Text);
        EXPECT_EQ(TextToShortCut(c.Text), c.Key) << ToUtf8(c.Text);
    }
    // Reading is laxer than writing: letter case and the order of the modifiers do not matter, so
    // this gives the same key as "Shift+Ctrl+F5".
    EXPECT_EQ(TextToShortCut(u"ctrl+shift+f5"), ShortCut(VK_F5, {ssShift, ssCtrl}));
    // Text that names no key gives scNone instead of an exception: nothing at all, a modifier with
    // no key, an unknown key, an unknown modifier, and two letters where one key belongs.
    for (const char16_t* bad : {u"", u"Ctrl+", u"Ctrl+Nothing", u"Hyper+S", u"SS"})
        EXPECT_EQ(TextToShortCut(bad), scNone) << ToUtf8(bad);
    EXPECT_EQ(ShortCutToText(scNone), u"");
}

TEST(MenuItems, TreeRadioGroupsAndErrors)
{
    TComponent owner(nullptr);
    auto* menu = new TPopupMenu(&owner);
    TMenuItem* view = NewItem(&owner, u"&View");
    menu->Items()->Add(view);
    std::vector<TMenuItem*> radios;
    for (int i = 0; i < 3; ++i) {
        TMenuItem* r = NewItem(&owner, u"Mode " + IntToStr(i));
        r->SetRadioItem(true);
        // Modes 0 and 1 share group 1 and Mode 2 stands alone in group 2, so the parent holds two
        // independent radio groups.
        r->SetGroupIndex(i < 2 ? 1 : 2);
        view->Add(r);
        radios.push_back(r);
    }
    radios[2]->SetChecked(true); // another group
    radios[0]->SetChecked(true);
    // Checking Mode 1 clears Mode 0, its group's earlier choice, and leaves Mode 2 checked because
    // its group index differs.
    radios[1]->SetChecked(true);
    EXPECT_FALSE(radios[0]->Checked());
    EXPECT_TRUE(radios[1]->Checked());
    EXPECT_TRUE(radios[2]->Checked());

    // The system menu follows the tree: the sub-menu shows the visible items.
    HMENU sub = GetSubMenu(menu->Handle(), 0);
    // The system's sub-menu is the very handle the item reports, not a copy. It is asserted
    // because the checks below read the entries through it.
    ASSERT_EQ(sub, view->Handle());
    // Hiding takes the entry out of the system menu, so three children show as two entries, while
    // the item stays in the tree.
    radios[2]->SetVisible(false);
    EXPECT_EQ(GetMenuItemCount(sub), 2);
    EXPECT_EQ(GetMenuState(sub, radios[1]->Command(), MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));

    // Find looks past the ampersand and letter case: "view" matches the caption "&View".
    EXPECT_EQ(menu->Items()->Find(u"view"), view);
    EXPECT_EQ(menu->FindItem(radios[1]->Command(), fkCommand), radios[1]);
    EXPECT_EQ(radios[1]->GetParentMenu(), menu);
    // Both refused calls leave the tree as it was: view still has its three children, which is why
    // the count below is 2 after one is deleted.
    EXPECT_THROW(view->Add(radios[0]), EMenuError); // already inserted
    EXPECT_THROW(radios[0]->Add(view), EMenuError);  // would hold its own parent

    // Freed items leave their parent and their command no longer finds them.
    UINT command = radios[0]->Command();
    delete radios[0];
    EXPECT_EQ(view->Count(), 2);
    EXPECT_EQ(FindMenuItemByCommand(command), nullptr);
    delete view;
    EXPECT_EQ(menu->Items()->Count(), 0);
    EXPECT_EQ(GetMenuItemCount(menu->Handle()), 0);
}

// What a system menu shows, item by item: "-" for a separator, else the item's caption.
String Shown(HMENU menu)
{
    String shown;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        MENUITEMINFOW mii{};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_FTYPE | MIIM_DATA;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &mii);
        // The entry's data holds the item's command, and the command leads back to the item. An
        // entry with no such item shows as "?".
        const TMenuItem* item = FindMenuItemByCommand(static_cast<UINT>(mii.dwItemData));
        // The separator flag is tested before the item is used, so a line shows as "-" because the
        // system treats it as one. Entries are joined by single spaces, as in "A - Sub B".
        shown += (i ? u" " : u"") + (mii.fType & MFT_SEPARATOR ? String(u"-") : item ? item->Caption() : u"?");
    }
    return shown;
}

// Line reduction leaves out separators at the ends of a shown menu and after another separator;
// an item's own setting wins over its parent's, a top item's parent is the menu. Hidden items do
// not count, and no item's Visible changes.
TEST(MenuItems, LineReductionLeavesOutSeparatorsAtTheEndsAndInRuns)
{
    // The top level is built as: line, A, two lines, Hidden, Sub, B, two lines; the sub-menu as:
    // line, C, two lines, D. By default the first line, the second of the pair and both last ones
    // go, which leaves "A - Sub B" and "C - D". With a manual menu whose first line alone is
    // automatic, just that one goes: "A - - Sub B - -".
    struct TCase {
        const char* What;
        TMenuAutoFlag Menu, Sub, FirstLine;
        const char16_t *TopShown, *SubShown;
    } cases[] = {
        {"the default", maAutomatic, maParent, maParent, u"A - Sub B", u"C - D"},
        {"a manual menu", maManual, maParent, maParent, u"- A - - Sub B - -", u"- C - - D"},
        {"a line of its own", maManual, maParent, maAutomatic, u"A - - Sub B - -", u"- C - - D"},
        {"a manual sub-menu", maAutomatic, maManual, maParent, u"A - Sub B", u"- C - - D"},
        {"an automatic sub-menu", maManual, maAutomatic, maParent, u"- A - - Sub B - -", u"C - D"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TComponent owner(nullptr);
        auto* menu = new TPopupMenu(&owner);
        menu->SetAutoLineReduction(c.Menu);
        TMenuItem* root = menu->Items();
        std::vector<TMenuItem*> lines;
        const auto add = [&](TMenuItem* parent, const String& caption) {
            TMenuItem* item = NewItem(&owner, caption);
            parent->Add(item);
            // Gathers the separators of both levels, so the check after the menus are shown can
            // prove that those left out still report Visible as true.
            if (item->IsLine())
                lines.push_back(item);
            return item;
        };
        // Only the very first line gets the case's own setting; the other separators keep
        // following their parent.
        add(root, u"-")->SetAutoLineReduction(c.FirstLine);
        add(root, u"A");
        add(root, u"-");
        add(root, u"-");
        add(root, u"Hidden")->SetVisible(false);
        TMenuItem* sub = add(root, u"Sub");
        for (const char16_t* caption : {u"-", u"C", u"-", u"-", u"D"})
            add(sub, caption);
        sub->SetAutoLineReduction(c.Sub);
        add(root, u"B");
        add(root, u"-");
        add(root, u"-");
        EXPECT_EQ(Shown(menu->Handle()), c.TopShown);
        EXPECT_EQ(Shown(sub->Handle()), c.SubShown);
        for (const TMenuItem* line : lines)
            EXPECT_TRUE(line->Visible());
    }
    // A change of the menu's setting shows at once.
    TComponent owner(nullptr);
    auto* menu = new TPopupMenu(&owner);
    for (const char16_t* caption : {u"A", u"-"})
        menu->Items()->Add(NewItem(&owner, caption));
    // Asking for the handle here builds the system menu before the setting changes, so the next
    // check proves that an already built menu gains its last line back.
    EXPECT_EQ(Shown(menu->Handle()), u"A");
    menu->SetAutoLineReduction(maManual);
    EXPECT_EQ(Shown(menu->Handle()), u"A -");
}

// Across the middle of the first item of the menu as it shows on screen, left to right, as
// HalvedImageInk reads it.
std::string FirstItemRow(TPopupMenu* menu)
{
    std::string row;
    // Popup does not return while the menu is open, so the reading has to happen from inside its
    // loop. The row is captured by reference and returned once the menu has closed.
    TWhenMenuOpens look([&] {
        RECT item{};
        // With no window given, the system finds the pop-up's own window and answers in screen
        // coordinates, which is what the screen's device context needs below.
        GetMenuItemRect(nullptr, menu->Handle(), 0, &item);
        HDC screen = GetDC(nullptr);
        const int y = (item.top + item.bottom) / 2;
        // The window paints once it is handed its first paint.
        for (int tries = 0; tries < 100 && row.find('R') == std::string::npos; ++tries) {
            // PeekMessage does not take WM_PAINT off the queue even with PM_REMOVE; the painting
            // done by the dispatch validates the window and so ends this loop.
            MSG paint;
            while (PeekMessageW(&paint, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
                DispatchMessageW(&paint);
            // Each try starts afresh, so the row holds one complete scan. An 'R' in it shows that
            // the image has been painted; after 100 tries, about a second of sleeps, the last scan
            // is returned as it is.
            row.clear();
            for (int x = item.left; x < item.right; ++x)
                row += HalvedImageInk(GetPixel(screen, x, y));
            Sleep(10);
        }
        ReleaseDC(nullptr, screen);
        // Ends the menu's own loop, which lets the Popup call below return.
        EndMenu();
    });
    TMenuWatchdog watchdog;
    menu->Popup(300, 200);
    return row;
}

// Gives each test a form with one pop-up menu whose items the tests address by index: 0 First, 1
// Off (disabled), 2 More with Inner beneath it, 3 Last. The log records the menu opening and
// closing and the clicks between, in order; More has no handler and never logs.
class PopupMenus : public ::testing::Test {
protected:
    void SetUp() override
    {
        FForm = std::make_unique<TForm>(nullptr);
        FMenu = new TPopupMenu(FForm.get());
        FMenu->SetOnPopup([this](TObject*) { FLog.push_back(u"popup"); });
        FMenu->SetOnClose([this](TObject*) { FLog.push_back(u"close"); });
        FMenu->Items()->Add(NewItem(FForm.get(), u"&First", &FLog));
        TMenuItem* off = NewItem(FForm.get(), u"Off", &FLog);
        off->SetEnabled(false);
        FMenu->Items()->Add(off);
        TMenuItem* more = NewItem(FForm.get(), u"&More");
        more->Add(NewItem(FForm.get(), u"Inner", &FLog));
        FMenu->Items()->Add(more);
        FMenu->Items()->Add(NewItem(FForm.get(), u"&Last", &FLog));
    }

    std::unique_ptr<TForm> FForm;
    // A plain pointer, because the form owns the menu.
    TPopupMenu* FMenu = nullptr;
    std::vector<String> FLog;
};

TEST_F(PopupMenus, KeysChooseAnItemThatRunsAfterTheMenuClosed)
{
    struct TCase {
        std::initializer_list<WORD> Keys;
        std::vector<String> Log;
    } cases[] = {
        {{VK_DOWN, VK_RETURN}, {u"popup", u"&First", u"close"}},
        {{VK_DOWN, VK_DOWN, VK_RETURN}, {u"popup", u"close"}}, // Off: disabled, runs nothing
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN}, {u"popup", u"Inner", u"close"}},
        {{u'L'}, {u"popup", u"&Last", u"close"}}, // the accelerator
        {{VK_ESCAPE}, {u"popup", u"close"}},
    };
    ASSERT_TRUE(ShowActive(FForm.get()));
    for (const TCase& c : cases) {
        FLog.clear();
        TMenuWatchdog watchdog;
        // The keys are queued before the menu opens, because Popup keeps control until the menu is
        // gone; its loop then finds them waiting. Down also stops on disabled items, so two
        // presses reach Off, and it takes three to reach More.
        QueueKeys(c.Keys);
        FMenu->Popup(FForm->ClientToScreen(Point(10, 10)));
        EXPECT_EQ(FLog, c.Log) << "keys: " << c.Keys.size();
        // Lets messages still waiting be handled now, so that they do not reach the next case's
        // menu.
        PumpFor(20);
    }
}

// A menu opens on the side of its point its alignment names; a right-to-left menu mirrors that,
// so that left-aligned it opens towards the left, as its text runs.
TEST_F(PopupMenus, TheAlignmentPutsTheMenuBesideItsPointAndRightToLeftMirrorsIt)
{
    // The menu ends at the point when exactly one of right-to-left and right alignment holds.
    // Right-to-left with paLeft puts its right edge at x = 600; with both, the mirroring cancels
    // out and the left edge is there.
    struct TCase {
        TBiDiMode BiDi;
        TPopupAlignment Alignment;
        bool EndsAtPoint;
    } cases[] = {
        {bdLeftToRight, paLeft, false},
        {bdLeftToRight, paRight, true},
        {bdRightToLeft, paLeft, true},
        {bdRightToLeft, paRight, false},
    };
    ASSERT_TRUE(ShowActive(FForm.get()));
    // The point needs room for the menu on both sides and below, since the system moves a menu
    // that would leave the screen, and the edges would then no longer match.
    const TPoint at = Point(600, 300);
    for (const TCase& c : cases) {
        FMenu->SetBiDiMode(c.BiDi);
        FMenu->SetAlignment(c.Alignment);
        TMenuWatchdog watchdog;
        const RECT shown = ShownMenuRect([&] { FMenu->Popup(at.X, at.Y); });
        // An empty rectangle means no menu was seen; without this stop the edge checks would
        // compare against zeros.
        ASSERT_FALSE(IsRectEmpty(&shown)) << c.BiDi << " " << c.Alignment;
        EXPECT_EQ(c.EndsAtPoint ? shown.right : shown.left, at.X) << c.BiDi << " " << c.Alignment;
        EXPECT_EQ(shown.top, at.Y);
        PumpFor(20);
    }
}

// A toolbar button's drop-down menu hangs under the button whichever way the bar reads: the
// menu's own alignment and direction decide which of the button's edges it lines up with.
TEST_F(PopupMenus, AToolBarDropDownHangsUnderItsButtonWhicheverWayBarAndMenuRead)
{
    FForm->SetBounds(100, 100, 400, 200);
    ASSERT_TRUE(ShowActive(FForm.get()));
    auto* bar = new TToolBar(FForm.get());
    bar->SetParent(FForm.get());
    TToolButton* button = bar->ToolButtons()->Add();
    button->SetStyle(tbsDropDown);
    button->SetDropdownMenu(FMenu);
    const struct {
        TBiDiMode Menu;
        TPopupAlignment Alignment;
        bool FromRightEdge;
    } cases[] = {
        {bdLeftToRight, paLeft, false},
        {bdLeftToRight, paRight, true},
        {bdRightToLeft, paLeft, true},
        {bdRightToLeft, paRight, false},
    };
    for (TBiDiMode barMode : {bdLeftToRight, bdRightToLeft})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "bar " << int(barMode) << ", menu " << int(c.Menu) << ", alignment "
                                            << int(c.Alignment));
            bar->SetBiDiMode(barMode);
            FMenu->SetBiDiMode(c.Menu);
            FMenu->SetAlignment(c.Alignment);
            // Measured anew in each round, after the direction is set, because the bar's direction
            // can move the button.
            RECT r{};
            SendMessageW(bar->Handle(), TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
            // Passing two points makes the system treat them as a rectangle: if a mirrored window
            // is involved it swaps left and right, so r.left stays the smaller edge.
            MapWindowPoints(bar->Handle(), HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
            TMenuWatchdog watchdog;
            // The notice a toolbar sends its parent when a drop-down is clicked, built by hand and
            // sent straight to the form, so the test does not depend on the mouse.
            NMTOOLBARW notice{};
            notice.hdr.hwndFrom = bar->Handle();
            notice.hdr.code = static_cast<UINT>(TBN_DROPDOWN);
            const RECT shown =
                ShownMenuRect([&] { SendMessageW(FForm->Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notice)); });
            ASSERT_FALSE(IsRectEmpty(&shown));
            EXPECT_EQ(shown.top, r.bottom);
            if (c.FromRightEdge)
                EXPECT_EQ(shown.right, r.right);
            else
                EXPECT_EQ(shown.left, r.left);
            PumpFor(20);
        }
    delete bar;
}

// An owner-drawn item without handlers of its own reads from its image: right to left (in a
// pop-up the system mirrors) the image stands at the item's right with the caption left of it,
// and either way the image shows the right way round.
TEST_F(PopupMenus, TheDefaultItemDrawingPutsTheImageWhereTheItemReadsFrom)
{
    const auto images = HalvedImage();
    FMenu->SetImages(images.get());
    FMenu->SetOwnerDraw(true);
    // Only the first item gets an image, as it is the one FirstItemRow reads.
    FMenu->Items()->Items(0)->SetImageIndex(0);
    ASSERT_TRUE(ShowActive(FForm.get()));
    for (TBiDiMode mode : {bdLeftToRight, bdRightToLeft}) {
        FMenu->SetBiDiMode(mode);
        const std::string row = FirstItemRow(FMenu);
        // A fatal failure inside a helper only leaves the helper; the macro makes it end this test
        // too.
        ASSERT_NO_FATAL_FAILURE(ExpectHalvedImageWhereTheItemReadsFrom(row, mode == bdRightToLeft));
        PumpFor(20);
    }
    // The images die with this test body while the menu lives on in the fixture, so the menu has
    // to let go of them first.
    FMenu->SetImages(nullptr);
}

TEST_F(PopupMenus, TheSelectedItemsHintIsTheApplicationsUntilTheMenuCloses)
{
    FMenu->Items()->Items(0)->SetHint(u"first hint");
    FMenu->Items()->Items(2)->SetHint(u"more hint"); // an item with sub-items
    // Starts from an empty hint, so the first selection is a real change and the list begins with
    // "first hint".
    Application->SetHint(String());
    std::vector<String> hints;
    Application->SetOnHint([&](TObject*) { hints.push_back(Application->Hint()); });
    ASSERT_TRUE(ShowActive(FForm.get()));
    TMenuWatchdog watchdog;
    QueueKeys({VK_DOWN, VK_DOWN, VK_DOWN, VK_ESCAPE});
    FMenu->Popup(FForm->ClientToScreen(Point(10, 10)));
    // The handler refers to a local of this test, while Application outlives it, so it is taken
    // off before the list goes out of scope.
    Application->SetOnHint(TNotifyEvent());
    // The three Down keys pass First, Off and More. Off has no hint, which clears the
    // application's; the last empty entry comes from Escape closing the menu.
    EXPECT_EQ(hints, (std::vector<String>{u"first hint", u"", u"more hint", u""}));
}

TEST_F(PopupMenus, OwnerDrawingMeasuresAndDrawsEveryItemThroughItsHandlers)
{
    FMenu->SetOwnerDraw(true);
    TMenuItem* first = FMenu->Items()->Items(0);
    TMenuItem* last = FMenu->Items()->Items(3);
    std::vector<String> measured;
    std::vector<TOwnerDrawState> firstStates;
    int lastDraws = 0;
    // Width and height arrive filled in and are replaced by reference. The log checked below holds
    // "First" once, so the item is measured a single time for this showing.
    first->SetOnMeasureItem([&](TObject*, TCanvas* canvas, int& width, int& height) {
        measured.push_back(u"First");
        EXPECT_GT(width, canvas->TextWidth(u"First")); // the framework's size comes first
        width = 300;
        height = 40;
    });
    // The height asked for is used exactly, but the width is only a lower bound, since the system
    // makes all items as wide as the menu.
    first->SetOnAdvancedDrawItem([&](TObject*, TCanvas* canvas, TRect rect, TOwnerDrawState state) {
        EXPECT_EQ(rect.Height(), 40);
        EXPECT_GE(rect.Width(), 300);
        canvas->FillRect(rect);
        firstStates.push_back(state);
    });
    // The last item uses the simpler handler, so both kinds of drawing event are covered in one
    // showing.
    last->SetOnDrawItem([&](TObject*, TCanvas*, TRect, bool) { ++lastDraws; });
    ASSERT_TRUE(ShowActive(FForm.get()));

    // The keys come once the menu has painted itself.
    TMenuWatchdog watchdog;
    ChooseFirstMenuItemLater();
    FLog.clear();
    FMenu->Popup(FForm->ClientToScreen(Point(10, 10)));
    EXPECT_EQ(FLog, (std::vector<String>{u"popup", u"&First", u"close"}));
    EXPECT_EQ(measured, std::vector<String>{u"First"});
    ASSERT_FALSE(firstStates.empty());
    // The first painting comes before any key and shows the item unselected; the last one follows
    // the key that selected it.
    EXPECT_FALSE(firstStates.front().Contains(odSelected));
    EXPECT_TRUE(firstStates.back().Contains(odSelected));
    EXPECT_GT(lastDraws, 0);
}

TEST_F(PopupMenus, ACustomStylePaintsTheItemsAndTheSystemPaintsThemAgainAfterwards)
{
    TMenuItem* first = FMenu->Items()->Items(0);
    // Checked so that the check mark element is among those the style has to paint; Off supplies
    // the disabled one and the selection the hot one.
    first->SetChecked(true);
    ASSERT_TRUE(ShowActive(FForm.get()));
    {
        // The style is active for this block only, and leaving it is what the last check relies
        // on.
        TActiveTestStyle style;
        style->SetRecording(true);
        TMenuWatchdog watchdog;
        ChooseFirstMenuItemLater();
        FLog.clear();
        FMenu->Popup(FForm->ClientToScreen(Point(10, 10)));
        EXPECT_EQ(FLog, (std::vector<String>{u"popup", u"&First", u"close"}));
        // Nobody set owner drawing here: an active custom style turns it on for the items by
        // itself, and it goes off again once the style is gone.
        EXPECT_TRUE(first->IsOwnerDraw());
        for (TThemedMenu element : {tmPopupBackground, tmPopupItemNormal, tmPopupItemHot, tmPopupItemDisabled,
                                    tmPopupCheckMarkNormal}) {
            const TThemedElementDetails details = TCustomStyleServices::GetElementDetails(element);
            EXPECT_TRUE(std::any_of(style->DrawCalls().begin(), style->DrawCalls().end(),
                                    [&](const auto& call) { return call.Details == details; }))
                << "element " << element;
        }
    }
    EXPECT_FALSE(first->IsOwnerDraw());
}

// ---------------------------------------------------------------------------------------------

class TMenuForm : public TForm {
    TAVIN_PUBLISHED_CLASS(TMenuForm, TForm)
public:
    using TForm::TForm;
    // Logs the component name rather than the caption, so the expected values match the object
    // names in the form text.
    void ItemClick(TObject* sender) { Log.push_back(static_cast<TMenuItem*>(sender)->Name()); }
    // Leaves the key unchanged and only records its code, so "key 117" in the log shows that F6
    // was not taken by a short cut and reached the edit.
    void EditKeyDown(TObject*, Word& key, TShiftState) { Log.push_back(u"key " + IntToStr(key)); }
    std::vector<String> Log;
};

TAVIN_PUBLISHED(TMenuForm)
{
    // Published by name, which is how "OnClick = ItemClick" in the form text finds its method.
    TAVIN_METHOD(ItemClick);
    TAVIN_METHOD(EditKeyDown);
}

// The form, the edit and the panel name menus that are declared further down, so those references
// can only be settled once the menus exist. Short cuts are stored as numbers: 16467 is 16384 for
// Ctrl plus 83 for 'S', and 8305 is 8192 for Shift plus 113 for F2. EditMenu is the edit's pop-up
// menu, while EditMenu1 is the menu bar's second entry.
const char* const MenuFormText = R"(object MenuForm: TMenuForm
  ClientWidth = 300
  ClientHeight = 200
  Menu = MainMenu
  object Edit: TEdit
    Left = 10
    Top = 10
    Width = 120
    Height = 24
    PopupMenu = EditMenu
    OnKeyDown = EditKeyDown
  end
  object Panel: TPanel
    Left = 10
    Top = 60
    Width = 120
    Height = 60
    PopupMenu = PanelMenu
  end
  object MainMenu: TMainMenu
    AutoHotkeys = maManual
    object FileMenu: TMenuItem
      Caption = '&File'
      object SaveItem: TMenuItem
        Caption = '&Save'
        ShortCut = 16467
        OnClick = ItemClick
      end
      object Deeper: TMenuItem
        Caption = 'Deeper'
        object ReloadItem: TMenuItem
          Caption = 'Reload'
          ShortCut = 116
          OnClick = ItemClick
        end
      end
    end
    object EditMenu1: TMenuItem
      Caption = '&Edit'
      object OffItem: TMenuItem
        Caption = 'Off'
        Enabled = False
        ShortCut = 117
        OnClick = ItemClick
      end
      object HiddenItem: TMenuItem
        Caption = 'Hidden'
        Visible = False
        ShortCut = 118
        OnClick = ItemClick
      end
    end
  end
  object EditMenu: TPopupMenu
    object CopyItem: TMenuItem
      Caption = 'Copy'
      ShortCut = 8305
      OnClick = ItemClick
    end
  end
  object LinesMenu: TPopupMenu
    AutoLineReduction = maManual
    object OwnLine: TMenuItem
      Caption = '-'
      AutoLineReduction = maAutomatic
    end
    object KeptLine: TMenuItem
      Caption = '-'
    end
    object LinesItem: TMenuItem
      Caption = 'Lines item'
    end
  end
  object PanelMenu: TPopupMenu
    HelpContext = 42
    TrackButton = tbLeftButton
    object PanelItem: TMenuItem
      Caption = 'Panel item'
      OnClick = ItemClick
    end
  end
end
)";

class MenuForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The text has to be registered under the class name before the form is created, because
        // creating the form reads it.
        SetFormTexts({{u"TMenuForm", MenuFormText}});
        FForm.reset(CreateForm<TMenuForm>(nullptr));
        FEdit = static_cast<TEdit*>(FForm->FindComponent(u"Edit"));
        ASSERT_TRUE(ShowActive(FForm.get()));
        FEdit->SetFocus();
        // Waits until the edit really has the focus: the short cut tests depend on it, both for
        // its own pop-up menu's keys and for its OnKeyDown.
        ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == FEdit; }));
    }
    TComponent* Find(const char16_t* name) { return FForm->FindComponent(name); }

    std::unique_ptr<TMenuForm> FForm;
    TEdit* FEdit = nullptr;
};

TEST_F(MenuForm, ResourceBuildsTheMenuBarAndThePopupReferences)
{
    auto* mainMenu = static_cast<TMainMenu*>(Find(u"MainMenu"));
    ASSERT_EQ(FForm->Menu(), mainMenu);
    EXPECT_EQ(GetMenu(FForm->Handle()), mainMenu->Handle());
    EXPECT_EQ(GetMenuItemCount(mainMenu->Handle()), 2);
    auto* save = static_cast<TMenuItem*>(Find(u"SaveItem"));
    EXPECT_EQ(save->Parent(), Find(u"FileMenu"));
    EXPECT_EQ(save->ShortCut(), ShortCut('S', {ssCtrl}));
    EXPECT_EQ(FEdit->PopupMenu(), Find(u"EditMenu"));
    // A top item's parent for streaming is the menu itself, not the root item that holds it in the
    // tree.
    EXPECT_EQ(Find(u"FileMenu")->GetParentComponent(), mainMenu);
    EXPECT_EQ(mainMenu->AutoHotkeys(), maManual);
    auto* panelMenu = static_cast<TPopupMenu*>(Find(u"PanelMenu"));
    EXPECT_EQ(panelMenu->HelpContext(), 42);
    EXPECT_EQ(panelMenu->TrackButton(), tbLeftButton);
    // The text gives this menu no TrackButton, so this checks the default.
    EXPECT_EQ(static_cast<TPopupMenu*>(Find(u"EditMenu"))->TrackButton(), tbRightButton);
    auto* linesMenu = static_cast<TPopupMenu*>(Find(u"LinesMenu"));
    EXPECT_EQ(linesMenu->AutoLineReduction(), maManual);
    EXPECT_EQ(static_cast<TMenuItem*>(Find(u"OwnLine"))->AutoLineReduction(), maAutomatic);
    EXPECT_EQ(static_cast<TMenuItem*>(Find(u"KeptLine"))->AutoLineReduction(), maParent);
    // OwnLine is automatic and stands first, so it is left out. KeptLine follows the manual menu
    // and stays, although it too stands at the top of what is shown.
    EXPECT_EQ(Shown(linesMenu->Handle()), u"- Lines item");
    EXPECT_EQ(static_cast<TPopupMenu*>(Find(u"EditMenu"))->AutoLineReduction(), maAutomatic);

    // A command from the menu bar reaches the item's handler.
    SendMessageW(FForm->Handle(), WM_COMMAND, save->Command(), 0);
    // SendMessage returns only after the form has handled the command, so the log can be read
    // without pumping messages.
    EXPECT_EQ(FForm->Log, std::vector<String>{u"SaveItem"});
}

TEST_F(MenuForm, ShortCutsRunEnabledVisibleItemsOnly)
{
    // A short cut that runs an item leaves no "key" entry, which proves the key was used up. A
    // disabled or hidden item does not use it, and the edit logs it instead.
    struct TCase {
        TShortCut Key;
        std::vector<String> Log;
    } cases[] = {
        {ShortCut('S', {ssCtrl}), {u"SaveItem"}},
        {ShortCut(VK_F5, {}), {u"ReloadItem"}},               // in a sub-menu of a sub-menu
        {ShortCut(VK_F6, {}), {u"key " + IntToStr(VK_F6)}},   // disabled: the key goes on
        {ShortCut(VK_F7, {}), {u"key " + IntToStr(VK_F7)}},   // hidden
        {ShortCut(VK_F2, {ssShift}), {u"CopyItem"}},           // the focused control's pop-up menu
    };
    for (const TCase& c : cases) {
        FForm->Log.clear();
        PressShortCut(c.Key);
        EXPECT_EQ(FForm->Log, c.Log) << ToUtf8(ShortCutToText(c.Key));
    }
}

TEST_F(MenuForm, ContextMenusOpenFromTheMouseAndTheKeyboard)
{
    auto* panel = static_cast<TPanel*>(Find(u"Panel"));
    auto* panelMenu = static_cast<TPopupMenu*>(Find(u"PanelMenu"));
    TMenuWatchdog watchdog;
    // A right click: the button's release asks for the context menu.
    PostMessageW(panel->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    PostMessageW(panel->Handle(), WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    // Queued after the mouse messages, so the click opens the menu first and the menu's loop then
    // reads these keys.
    QueueKeys({VK_DOWN, VK_RETURN});
    EXPECT_TRUE(PumpUntil([&] { return !FForm->Log.empty(); }));
    EXPECT_EQ(FForm->Log, std::vector<String>{u"PanelItem"});
    EXPECT_EQ(panelMenu->PopupComponent(), panel);
    // The pop-up point is where the click was, turned from the panel's coordinates into the
    // screen's.
    EXPECT_EQ(panelMenu->PopupPoint(), panel->ClientToScreen(Point(5, 5)));

    // The menu key on the focused edit opens the edit's menu at the edit's corner.
    FForm->Log.clear();
    auto* editMenu = static_cast<TPopupMenu*>(Find(u"EditMenu"));
    PostMessageW(FEdit->Handle(), WM_KEYDOWN, VK_APPS, 1);
    QueueKeys({VK_DOWN, VK_RETURN});
    EXPECT_TRUE(PumpUntil([&] { return !FForm->Log.empty(); }));
    EXPECT_EQ(FForm->Log, std::vector<String>{u"CopyItem"});
    EXPECT_EQ(editMenu->PopupComponent(), FEdit);
    EXPECT_EQ(editMenu->PopupPoint(), FEdit->ClientToScreen(Point(0, 0)));

    // Shift+F10, a system key, does the same.
    FForm->Log.clear();
    {
        // Shift must stay down until the queued message is handled, since the key state is read
        // then and not when the message is posted. That is why the wait stands inside this block.
        THeldModifiers shift({ssShift});
        PostMessageW(FEdit->Handle(), WM_SYSKEYDOWN, VK_F10, 1);
        QueueKeys({VK_DOWN, VK_RETURN});
        EXPECT_TRUE(PumpUntil([&] { return !FForm->Log.empty(); }));
    }
    EXPECT_EQ(FForm->Log, std::vector<String>{u"CopyItem"});
}

TEST_F(MenuForm, FreedMenusLeaveNoReferences)
{
    delete Find(u"EditMenu");
    EXPECT_EQ(FEdit->PopupMenu(), nullptr);
    // The window handle is taken while the menu bar still exists, so the check below shows that
    // the same window lost its bar.
    HWND wnd = FForm->Handle();
    delete Find(u"MainMenu");
    EXPECT_EQ(FForm->Menu(), nullptr);
    EXPECT_EQ(GetMenu(wnd), nullptr);
    // With the main menu gone nothing claims Ctrl+S any more, so the key reaches the edit and is
    // logged as "key 83".
    PressShortCut(ShortCut('S', {ssCtrl}));
    EXPECT_EQ(FForm->Log, std::vector<String>{u"key " + IntToStr('S')});
}

} // namespace
