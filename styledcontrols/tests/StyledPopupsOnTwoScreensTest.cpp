// The styled kit's pop-ups open on the monitor they belong to. The program runs these again as
// styledcontrols_two_screens on a display of two screens of its own (styledcontrols/CMakeLists.txt);
// elsewhere they skip.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "FormTestSupport.h"
#include "GuiTestSupport.h"
#include "ImgList.h"
#include "MenuWaits.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TwoScreens.h"
#include "scControls.h"
#include "scHint.h"
#include "scListControls.h"
#include "scStyledForm.h"

namespace {

TMenuItem* AddMenuItem(TMenuItem* parent, const String& caption)
{
    auto* item = new TMenuItem(parent);
    item->SetCaption(caption);
    parent->Add(item);
    return item;
}

// A gallery of a few pictures, owned by the form.
TscGalleryMenu* SmallGallery(TForm* form)
{
    auto* images = new TImageList(form);
    images->Add(Canvas32(16, 16, clRed).get(), nullptr);
    auto* gallery = new TscGalleryMenu(form);
    gallery->SetImages(images);
    gallery->SetColumnsCount(3);
    for (int i = 0; i < 6; ++i)
        gallery->Items()->Add()->SetImageIndex(0);
    return gallery;
}

} // namespace

// Each pop-up of the kit opened from a styled form on the second screen: the menu bar's drop-down
// and a button's drop-down menu pressed with the real pointer, the gallery, the hint, a drop-down
// form and the combo box's list.
TEST(StyledPopupsOnTwoScreens, EachOpensOnTheSecondScreen)
{
    if (!OnTwoScreens())
        GTEST_SKIP() << "runs on a display of two screens, as styledcontrols_two_screens";
    const TInjectedPlatformFacts noThemes{{.ThemesActive = false}};
    const TActiveTestStyle style;
    const TPointerBack pointerBack;
    std::unique_ptr<TForm, TFreeComponent> form(new TForm(nullptr));
    new TscStyledForm(form.get());
    // Right of the primary and below its bottom.
    form->SetBounds(1040, 800, 230, 180);
    auto* mainMenu = new TMainMenu(form.get());
    AddMenuItem(AddMenuItem(mainMenu->Items(), u"&File"), u"&Open");
    form->SetMenu(mainMenu);
    auto* menu = new TPopupMenu(form.get());
    AddMenuItem(menu->Items(), u"A command");
    auto* button = new TscButton(form.get());
    button->SetParent(form.get());
    button->SetBounds(10, 10, 80, 30);
    button->SetDropDownMenu(menu);
    button->SetCanFocused(false);
    auto* combo = new TscComboBox(form.get());
    combo->SetParent(form.get());
    combo->SetBounds(10, 50, 120, 24);
    for (const char16_t* text : {u"One", u"Two", u"Three"})
        combo->Items()->Add(text);
    TscGalleryMenu* gallery = SmallGallery(form.get());
    auto* hint = new TscHint(form.get());
    std::unique_ptr<TForm, TFreeComponent> popup(new TForm(nullptr));
    popup->SetBounds(0, 0, 150, 100);
    auto* dropDown = new TscStyledForm(popup.get());
    dropDown->SetDropDownForm(true);
    ASSERT_TRUE(ShowActive(form.get()));
    auto* bar = dynamic_cast<TscFormStyleHook*>(form->StyleHook())->MainMenuBarHook();
    RECT window;
    GetWindowRect(form->Handle(), &window);
    const TRect fileItem = bar->ItemRect(0), barRect = bar->BoundsRect();
    const TRect file = Bounds(window.left + barRect.Left + fileItem.Left, window.top + barRect.Top + fileItem.Top,
                              fileItem.Width(), fileItem.Height());
    const TRect point = Rect(1100, 900, 1100, 900);

    const struct {
        const char* What;
        std::function<RECT()> Open;
        TRect From;
    } popups[] = {
        {"menu bar's drop-down",
         [&] {
             const RECT shown = ShownMenuRect([&] {
                 RealMoveTo(AtMiddleOf(file).TopLeft());
                 SendRealLeftButton(true);
             });
             RealReleaseIfHeld();
             return shown;
         },
         file},
        {"button's drop-down menu",
         [&] {
             const RECT shown = ShownMenuRect([&] {
                 RealMoveTo(button->ClientToScreen(Point(20, 15)));
                 SendRealLeftButton(true);
             });
             RealReleaseIfHeld();
             PumpUntil([&] { return !button->MenuTracking(); });
             return shown;
         },
         ScreenRectOf(button)},
        {"gallery under a button",
         [&] {
             gallery->PopupFromRect(ScreenRectOf(button));
             const RECT shown = WindowRectOf(gallery->PopupWindow()->Handle());
             gallery->Hide();
             return shown;
         },
         ScreenRectOf(button)},
        {"hint at a point",
         [&] {
             hint->ActivateHint(point.TopLeft(), u"A hint");
             const RECT shown = WindowRectOf(hint->HintWindow()->Handle());
             hint->HideHint();
             return shown;
         },
         point},
        {"drop-down form under a control",
         [&] {
             dropDown->DropDown(combo, false, false);
             const RECT shown = WindowRectOf(popup->Handle());
             dropDown->CloseUp(false);
             return shown;
         },
         ScreenRectOf(combo)},
        {"combo box list", [&] { return ShownList(combo); }, ScreenRectOf(combo)},
    };
    for (const auto& p : popups)
        EXPECT_TRUE(OpensOnTheSecondScreen(p.Open(), p.From)) << p.What;
}

// A gallery or a hint popped up at a point of the second screen stands at that point, where the
// room is, whatever form is active: here one on the primary.
TEST(StyledPopupsOnTwoScreens, APopUpAtAPointFollowsThePointNotTheActiveForm)
{
    if (!OnTwoScreens())
        GTEST_SKIP() << "runs on a display of two screens, as styledcontrols_two_screens";
    std::unique_ptr<TForm, TFreeComponent> form(new TForm(nullptr));
    form->SetBounds(100, 100, 300, 200);
    TscGalleryMenu* gallery = SmallGallery(form.get());
    auto* hint = new TscHint(form.get());
    ASSERT_TRUE(ShowActive(form.get()));
    const TPoint at{1100, 300};
    gallery->Popup(at.X, at.Y);
    const RECT galleryShown = WindowRectOf(gallery->PopupWindow()->Handle());
    gallery->Hide();
    hint->ActivateHint(at, u"A hint");
    const RECT hintShown = WindowRectOf(hint->HintWindow()->Handle());
    hint->HideHint();
    EXPECT_EQ(galleryShown.left, at.X);
    EXPECT_EQ(galleryShown.top, at.Y);
    EXPECT_EQ(hintShown.left, at.X);
    EXPECT_EQ(hintShown.top, at.Y);
}
