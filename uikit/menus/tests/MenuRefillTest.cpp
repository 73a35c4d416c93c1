// Pop-up menus, the framework's and the kit's, filled anew: a fill in OnPopup or inside the menu's
// update bracket builds the system menu once, at its end, and is told once, as a change of the
// whole menu; nested brackets and a fill that raises end the bracket all the same.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "MenuTestSupport.h"
#include "MenuWaits.h"
#include "UpdateBracket.h"

namespace {

constexpr int Few = 3, Many = 40;

struct TMenuClass {
    const char* Name;
    std::function<TPopupMenu*(TComponent*)> Make;
};

const TMenuClass MenuClasses[] = {
    {"framework", [](TComponent* owner) -> TPopupMenu* { return new TPopupMenu(owner); }},
    {"kit", [](TComponent* owner) -> TPopupMenu* { return new TRurPopupMenu(owner); }},
};

// Takes the menu's items away and adds count new ones; the system menu's length, as the last
// item is added, is kept in shownWhileFilling.
void Refill(TPopupMenu* menu, int count, int& shownWhileFilling)
{
    menu->Items()->Clear();
    for (int i = 0; i < count; ++i)
        AddItem(menu->Items(), u"Item " + IntToStr(i));
    shownWhileFilling = GetMenuItemCount(menu->Handle());
}

// The menu as the system shows it: count items, each the framework's item of its command.
void ExpectBuilt(TPopupMenu* menu, int count)
{
    ASSERT_EQ(GetMenuItemCount(menu->Handle()), count);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(FindMenuItemByCommand(GetMenuItemID(menu->Handle(), i)), menu->Items()->Items(i));
}

// Each change the menu tells (OnChange), and whether it named an item.
struct TChangesTold {
    explicit TChangesTold(TPopupMenu* menu)
    {
        menu->SetOnChange([this](TObject*, TMenuItem* source, bool) {
            ++Count;
            Whole = source == nullptr;
        });
    }
    int Count = 0;
    bool Whole = false;
};

} // namespace

TEST(MenuRefill, AMenuFilledAnewAsItOpensAgainIsBuiltOnceAsItCloses)
{
    for (const TMenuClass& kind : MenuClasses)
        for (const bool raises : {false, true}) {
            SCOPED_TRACE(kind.Name);
            SCOPED_TRACE(raises ? "OnPopup raises" : "OnPopup fills");
            std::unique_ptr<TForm> form(new TForm(nullptr));
            TPopupMenu* menu = kind.Make(form.get());
            int count = Few, shown = -1;
            menu->SetOnPopup([&](TObject*) {
                Refill(menu, count, shown);
                if (raises && count == Many)
                    throw Exception(u"no more items");
            });
            {
                const TWhenMenuOpens end = EndNextMenu();
                menu->Popup(100, 100);
            }
            TChangesTold told(menu);
            count = Many;
            if (raises) {
                EXPECT_THROW(menu->Popup(100, 100), Exception);
            } else {
                const TWhenMenuOpens end = EndNextMenu();
                menu->Popup(100, 100);
            }
            EXPECT_EQ(shown, Few) << "the last opening's menu stays until the fill ends";
            EXPECT_EQ(told.Count, 1);
            EXPECT_TRUE(told.Whole);
            EXPECT_FALSE(menu->Updating());
            ExpectBuilt(menu, Many);
        }
}

namespace {

// How a program brackets a fill of the menu outside its opening; without a bracket each change is
// built and told at once, naming its item.
struct TMenuBracket {
    const char* Name;
    bool KitOnly;
    bool Holds;
    std::function<void(TPopupMenu*, const std::function<void()>&)> Fill;
};

const TMenuBracket MenuBrackets[] = {
    {"no bracket", false, false, [](TPopupMenu*, const std::function<void()>& fill) { fill(); }},
    {"the menu's bracket", false, true,
     [](TPopupMenu* menu, const std::function<void()>& fill) {
         menu->BeginUpdate();
         fill();
         menu->EndUpdate();
     }},
    {"nested brackets", false, true,
     [](TPopupMenu* menu, const std::function<void()>& fill) {
         menu->BeginUpdate();
         menu->BeginUpdate();
         fill();
         menu->EndUpdate();
         EXPECT_TRUE(menu->Updating()) << "the inner end builds nothing";
         menu->EndUpdate();
     }},
    {"a fill that raises", false, true,
     [](TPopupMenu* menu, const std::function<void()>& fill) {
         EXPECT_THROW(FillInUpdateBracket(*menu, menu->LifeMark(),
                                          [&] {
                                              fill();
                                              throw Exception(u"no more items");
                                          }),
                      Exception);
     }},
    {"the kit's bracket", true, true,
     [](TPopupMenu* menu, const std::function<void()>& fill) {
         auto* kit = static_cast<TRurPopupMenu*>(menu);
         kit->BeginUpdate();
         EXPECT_TRUE(menu->Updating()) << "the kit's bracket is the framework menu's";
         fill();
         kit->EndUpdate();
     }},
};

} // namespace

TEST(MenuRefill, AFillInsideTheMenusBracketIsBuiltAndToldOnceAtItsEnd)
{
    for (const TMenuClass& kind : MenuClasses)
        for (const TMenuBracket& bracket : MenuBrackets) {
            const bool kit = kind.Name == MenuClasses[1].Name;
            if (bracket.KitOnly && !kit)
                continue;
            SCOPED_TRACE(kind.Name);
            SCOPED_TRACE(bracket.Name);
            std::unique_ptr<TForm> form(new TForm(nullptr));
            TPopupMenu* menu = kind.Make(form.get());
            int shown = -1;
            Refill(menu, Few, shown);
            TChangesTold told(menu);
            bracket.Fill(menu, [&] { Refill(menu, Many, shown); });
            if (bracket.Holds) {
                EXPECT_EQ(shown, Few) << "nothing is built inside the bracket";
                EXPECT_EQ(told.Count, 1);
            } else {
                EXPECT_EQ(shown, Many);
                EXPECT_GE(told.Count, Many) << "each item added is told; the clearing once";
            }
            EXPECT_EQ(told.Whole, bracket.Holds);
            EXPECT_FALSE(menu->Updating());
            ExpectBuilt(menu, Many);
            for (int i = 0; kit && i < Many; ++i)
                EXPECT_TRUE(menu->Items()->Items(i)->OnAdvancedDrawItem()) << "the kit draws each new item";
        }
}

// Clearing a built menu, or one of its sub-menus, builds the system menu once and tells it once.
TEST(MenuRefill, ClearingABuiltMenuBuildsAndTellsItOnce)
{
    for (const TMenuClass& kind : MenuClasses)
        for (const bool subMenu : {false, true}) {
            SCOPED_TRACE(kind.Name);
            SCOPED_TRACE(subMenu ? "a sub-menu" : "the menu");
            std::unique_ptr<TForm> form(new TForm(nullptr));
            TPopupMenu* menu = kind.Make(form.get());
            int shown = -1;
            Refill(menu, Many, shown);
            TMenuItem* cleared = subMenu ? menu->Items()->Items(0) : menu->Items();
            for (int i = 0; subMenu && i < Many; ++i)
                AddItem(cleared, u"Sub-item " + IntToStr(i));
            TChangesTold told(menu);
            cleared->Clear();
            EXPECT_EQ(told.Count, 1);
            EXPECT_TRUE(told.Whole);
            EXPECT_FALSE(menu->Updating());
            EXPECT_EQ(cleared->Count(), 0);
            ExpectBuilt(menu, subMenu ? Many : 0);
        }
}
