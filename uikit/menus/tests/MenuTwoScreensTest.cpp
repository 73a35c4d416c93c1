// The kit's pop-up menus open on the monitor of their point. The program runs these again as
// uikit_menus_two_screens on a display of two screens of its own (uikit/menus/CMakeLists.txt);
// elsewhere they skip.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "MenuTestSupport.h"
#include "MenuWaits.h"
#include "RurGlowButton.h"
#include "TwoScreens.h"

// A kit menu opened at a point on the second screen, from code or from a glow button there, either
// way it reads.
TEST(MenusOnTwoScreens, EachOpensOnTheSecondScreen)
{
    if (!OnTwoScreens())
        GTEST_SKIP() << "runs on a display of two screens, as uikit_menus_two_screens";
    std::unique_ptr<TForm, TFreeComponent> form(new TForm(nullptr));
    form->SetBounds(1040, 150, 200, 120);
    auto* menu = new TRurPopupMenu(form.get());
    for (const char16_t* caption : {u"First command", u"Second command"})
        AddItem(menu->Items(), caption);
    auto* button = new TRurGlowButton(form.get());
    button->SetParent(form.get());
    button->SetBounds(20, 20, 100, 30);
    button->SetDropDownMenu(menu);
    ASSERT_TRUE(ShowActive(form.get()));

    const struct {
        const char* What;
        TBiDiMode BiDi;
        std::function<void()> Open;
        TRect From;
    } popups[] = {
        {"pop-up menu at a point", bdLeftToRight, [&] { menu->Popup(1100, 200); }, Rect(1100, 200, 1100, 200)},
        {"right-to-left pop-up menu at a point", bdRightToLeft, [&] { menu->Popup(1200, 200); },
         Rect(1200, 200, 1200, 200)},
        {"glow button's drop-down", bdLeftToRight, [&] { button->DoDropDown(); }, ScreenRectOf(button)},
        {"glow button's right-to-left drop-down", bdRightToLeft, [&] { button->DoDropDown(); }, ScreenRectOf(button)},
    };
    for (const auto& popup : popups) {
        menu->SetBiDiMode(popup.BiDi);
        EXPECT_TRUE(OpensOnTheSecondScreen(ShownMenuRect(popup.Open), popup.From)) << popup.What;
    }
    button->SetDropDownMenu(nullptr);
}
