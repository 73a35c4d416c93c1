// The menus and stylers hear of each other's end under the guard heap: a menu whose styler is freed
// paints with an internal one, a styler forgets the menus that let go of it or went, and a styler
// freed by its own theme-change handler leaves its notifier window alone.
#include <gtest/gtest.h>

#include <functional>

#include "Forms.h"
#include "GuardHeap.h"
#include "MenuTestSupport.h"
#include "RurMenuStylers.h"
#include "RurToolBarStylers.h"

namespace {

// The menu still paints, with a styler that is alive.
void ExpectPaintsWithInternalStyler(TRurPopupMenu& menu, TMenuItem* item)
{
    ASSERT_NE(menu.CurrentMenuStyler(), nullptr);
    EXPECT_EQ(menu.CurrentMenuStyler()->Name(), u"InternalMenuStyler");
    EXPECT_EQ(menu.MenuStyler(), nullptr);
    PaintItem(item, 120, 22);
}

} // namespace

TEST(MenuLifetime, AMenuWhoseStylerIsFreedElsewherePaintsWithAnInternalOne)
{
    struct TCase {
        const char* Name;
        // Gives the menu its current styler; the test then frees that one.
        std::function<void(TRurPopupMenu&)> Style;
    };
    const TCase cases[] = {
        {"an Office styler made for a style", [](TRurPopupMenu& m) { m.SetUIStyle(tsOffice2010Blue); }},
        {"an external styler the menu owns", [](TRurPopupMenu& m) { m.SetMenuStyler(new TRurMenuStyler(&m)); }},
        {"the internal styler", [](TRurPopupMenu&) {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGuardHeap guard;
        TRurPopupMenu menu(nullptr);
        TMenuItem* item = AddItem(menu.Items(), u"Open");
        c.Style(menu);
        delete menu.CurrentMenuStyler();
        ExpectPaintsWithInternalStyler(menu, item);
    }
}

TEST(MenuLifetime, AStylerForgetsAMenuThatLetGoOfItOrWent)
{
    struct TCase {
        const char* Name;
        bool MainMenu;
        bool LetGoFirst;
    };
    const TCase cases[] = {
        {"pop-up menu that took another styler", false, true},
        {"main menu that took another styler", true, true},
        {"main menu freed while styled", true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGuardHeap guard;
        TRurMenuStyler styler(nullptr);
        TMenu* menu = c.MainMenu ? static_cast<TMenu*>(new TRurMainMenu(nullptr)) : new TRurPopupMenu(nullptr);
        AddItem(menu->Items(), u"Open");
        IRurMenu* intf = GetRurMenuIntf(menu);
        intf->SetMenuStyler(&styler);
        if (c.LetGoFirst)
            intf->SetMenuStyler(nullptr);
        delete menu;
        // Each would refresh the freed menu.
        styler.SetUseSystemFont(false);
        styler.Font()->SetSize(13);
        EXPECT_EQ(styler.Menu(), nullptr);
    }
}

TEST(MenuLifetime, TwoMenusSharingAStylerBothHearOfItsEnd)
{
    TGuardHeap guard;
    TRurPopupMenu first(nullptr), second(nullptr);
    TMenuItem* item = AddItem(first.Items(), u"Open");
    auto* styler = new TRurMenuStyler(nullptr);
    first.SetMenuStyler(styler);
    second.SetMenuStyler(styler);
    delete styler;
    ExpectPaintsWithInternalStyler(first, item);
    EXPECT_EQ(second.CurrentMenuStyler()->Name(), u"InternalMenuStyler");
}

TEST(MenuLifetime, AStylerFreedByItsThemeChangeHandlerLeavesItsWindowAlone)
{
    TForm form(nullptr);
    form.HandleNeeded();
    TGuardHeap guard;
    auto* menuStyler = new TRurMenuOfficeStyler(&form);
    menuStyler->NotifierWindow()->SetOnThemeChange(TNotifyEvent([&](TObject*) { delete menuStyler; }));
    SendMessageW(menuStyler->NotifierWindow()->Handle(), WM_THEMECHANGED, 0, 0);

    auto* toolBarStyler = new TRurToolBarOfficeStyler(&form);
    toolBarStyler->NotifierWindow()->SetOnThemeChange(TNotifyEvent([&](TObject*) { delete toolBarStyler; }));
    SendMessageW(toolBarStyler->NotifierWindow()->Handle(), RurToolBarStylers::WM_OFFICETHEMECHANGED, 0, 0);
}

// An item taken from one kit menu into another is measured and drawn by the menu it is in: the
// menu it left may go first.
TEST(MenuLifetime, AnItemMovedToAnotherKitMenuIsDrawnByTheMenuItIsIn)
{
    TGuardHeap guard;
    auto* left = new TRurMainMenu(nullptr);
    left->BeginUpdate();
    TMenuItem* file = AddItem(left->Items(), u"File");
    auto* open = new TMenuItem(nullptr);
    open->SetCaption(u"Open");
    file->Add(open);
    left->EndUpdate();
    TRurPopupMenu popup(nullptr);
    file->Remove(open);
    popup.Items()->Add(open);
    delete left;
    EXPECT_GT(MeasureThroughMenu(open).Width, 0);
    auto painted = PaintItem(open, 160, 22);
    EXPECT_GT(InkCount(painted.get(), Rect(40, 0, 120, 22), {popup.CurrentMenuStyler()->Background()->Color()}), 0);
}
