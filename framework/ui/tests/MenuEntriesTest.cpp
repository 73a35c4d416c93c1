// A built menu refilled inside its update bracket: the system menu's entries are used again in
// place, and each ends as a new entry for its item would be, whatever it showed before.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Forms.h"
#include "Menus.h"
#include "UpdateBracket.h"
#include "support/GuiTestSupport.h"
#include "support/ImportSlot.h"

namespace {

using TInsertMenuItem = BOOL(WINAPI*)(HMENU, UINT, BOOL, LPCMENUITEMINFOW);
TInsertMenuItem GSystemInsert = nullptr;
HMENU GCountedMenu = nullptr;
int GInserts = 0;

BOOL WINAPI CountedInsertMenuItem(HMENU menu, UINT place, BOOL byPosition, LPCMENUITEMINFOW info)
{
    if (menu == GCountedMenu)
        ++GInserts;
    return GSystemInsert(menu, place, byPosition, info);
}

// The entries the program inserts into the system menu while it lives (a new sub-menu's own are
// not the menu's).
class TInsertsCounted {
public:
    explicit TInsertsCounted(HMENU menu) : FSlot(ImportSlot(L"user32.dll", "InsertMenuItemW"))
    {
        if (!FSlot)
            return;
        GSystemInsert = reinterpret_cast<TInsertMenuItem>(*FSlot);
        GCountedMenu = menu;
        GInserts = 0;
        ReplaceImport(FSlot, reinterpret_cast<void*>(&CountedInsertMenuItem));
    }
    ~TInsertsCounted()
    {
        if (FSlot)
            ReplaceImport(FSlot, reinterpret_cast<void*>(GSystemInsert));
    }
    TInsertsCounted(const TInsertsCounted&) = delete;
    TInsertsCounted& operator=(const TInsertsCounted&) = delete;
    bool Counting() const { return FSlot != nullptr; }

private:
    void** FSlot;
};

struct TItemKind {
    const char* Name;
    std::function<void(TMenuItem*)> Make;
};

const TItemKind ItemKinds[] = {
    {"text and short cut", [](TMenuItem* i) { i->SetShortCut(ShortCut('O', {ssCtrl})); }},
    {"line", [](TMenuItem* i) { i->SetCaption(u"-"); }},
    {"sub-menu", [](TMenuItem* i) { i->Add(new TMenuItem(i)); }},
    {"checked radio",
     [](TMenuItem* i) {
         i->SetRadioItem(true);
         i->SetChecked(true);
     }},
    {"default, disabled",
     [](TMenuItem* i) {
         i->SetDefault(true);
         i->SetEnabled(false);
     }},
    {"column break", [](TMenuItem* i) { i->SetBreak(mbBarBreak); }},
    {"right-justified", [](TMenuItem* i) { i->SetRightJustify(true); }},
    {"drawn bitmap",
     [](TMenuItem* i) {
         i->Bitmap()->SetSize(16, 16);
         i->Bitmap()->Canvas()->FillRect(Rect(0, 0, 16, 16));
     }},
};
constexpr int KindCount = static_cast<int>(std::size(ItemKinds));

// The menu's items anew, each of the kind after the one before, from the first kind given.
void Fill(TMenu* menu, int firstKind)
{
    menu->Items()->Clear();
    for (int i = 0; i < KindCount; ++i) {
        auto* item = new TMenuItem(menu);
        item->SetCaption(u"Item " + IntToStr(i));
        ItemKinds[(firstKind + i) % KindCount].Make(item);
        menu->Items()->Add(item);
    }
}

// All the system keeps of the entry, the item named by its caption and the sub-menu as its own or not.
std::string EntryAt(HMENU menu, int place)
{
    wchar_t text[64] = {};
    MENUITEMINFOW mii{};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA | MIIM_STRING | MIIM_SUBMENU | MIIM_BITMAP |
                MIIM_CHECKMARKS;
    mii.dwTypeData = text;
    mii.cch = static_cast<UINT>(std::size(text));
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(place), TRUE, &mii))
        return "none";
    TMenuItem* item = FindMenuItemByCommand(mii.wID);
    const HMENU own = item && item->HandleAllocated() ? item->Handle() : nullptr;
    return ToUtf8(item ? item->Caption() : u"(not an item's)") + " type " + std::to_string(mii.fType) + " state " +
           std::to_string(mii.fState) + " text '" + ToUtf8(String(reinterpret_cast<const char16_t*>(text))) +
           "' data " + (mii.dwItemData == mii.wID ? "its command" : "other") + " sub-menu " +
           (mii.hSubMenu == own ? "its own" : "other") + " bitmaps " +
           (mii.hbmpItem || mii.hbmpChecked || mii.hbmpUnchecked ? "some" : "none");
}

std::vector<std::string> Entries(HMENU menu)
{
    std::vector<std::string> entries;
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        entries.push_back(EntryAt(menu, i));
    return entries;
}

// What the system added to a menu of the items' (a maximized MDI child's window menu before them,
// a frame's list of children after them), and whether the items' entries are used again all the same.
struct TSystemEntries {
    const char* Name;
    bool InPlace;
    std::function<void(HMENU menu, HMENU windowMenu)> Add;
};

const TSystemEntries SystemEntries[] = {
    {"none", true, [](HMENU, HMENU) {}},
    {"a list after the items", true,
     [](HMENU menu, HMENU) {
         AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
         AppendMenuW(menu, MF_STRING, 0xFF00, L"1 Child");
     }},
    {"a window menu first", false,
     [](HMENU menu, HMENU windowMenu) {
         InsertMenuW(menu, 0, MF_BYPOSITION | MF_POPUP | MF_BITMAP, reinterpret_cast<UINT_PTR>(windowMenu),
                     reinterpret_cast<LPCWSTR>(HBMMENU_SYSTEM));
     }},
};

} // namespace

TEST(MenuEntries, ARefillInTheBracketUsesTheEntriesAgainAsNewOnesWouldBe)
{
    for (const bool bar : {false, true})
        for (const TSystemEntries& added : SystemEntries) {
            SCOPED_TRACE(bar ? "menu bar" : "pop-up menu");
            SCOPED_TRACE(added.Name);
            const auto make = [bar] {
                std::unique_ptr<TMenu> menu(bar ? static_cast<TMenu*>(new TMainMenu(nullptr)) : new TPopupMenu(nullptr));
                // Every line stays, wherever the kinds put it.
                menu->SetAutoLineReduction(maManual);
                return menu;
            };
            const std::unique_ptr<TMenu> refilled = make(), fresh = make();
            Fill(refilled.get(), 0);
            const HMENU windowMenu = CreatePopupMenu();
            added.Add(refilled->Handle(), windowMenu);
            {
                const TInsertsCounted inserts(refilled->Handle());
                ASSERT_TRUE(inserts.Counting());
                FillInUpdateBracket(*refilled, refilled->LifeMark(), [&] { Fill(refilled.get(), 1); });
                if (added.InPlace) {
                    EXPECT_EQ(GInserts, 0);
                }
            }
            Fill(fresh.get(), 1);
            EXPECT_EQ(Entries(refilled->Handle()), Entries(fresh->Handle()));
            EXPECT_TRUE(IsMenu(windowMenu)) << "the system's own sub-menu is not the items' to destroy";
            DestroyMenu(windowMenu);
        }
}
