// Where the kit's button and label take what they show and pass on: the gallery menu's picked
// item on the button's face, the parent's picture taken again when the button turns transparent,
// and the label's accelerator characters that belong to someone else.
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "KitTestSupport.h"
#include "StdCtrls.h"
#include "scControls.h"

namespace {

TscButton* PlainButton(TWinControl* parent, int top)
{
    auto* button = new TscButton(parent);
    button->SetParent(parent);
    button->SetBounds(10, top, 140, 40);
    button->SetCanFocused(false);
    return button;
}

std::unique_ptr<TBitmap> NormalFace(TscButton* button)
{
    auto bitmap = Canvas32(button->Width(), button->Height());
    button->Draw(bitmap->Canvas(), scsNormal);
    return bitmap;
}

bool SameFaces(TscButton* a, TscButton* b)
{
    auto first = NormalFace(a), second = NormalFace(b);
    return SamePixels(first.get(), second.get());
}

COLORREF OnScreen(TWinControl* control, TPoint p)
{
    const HDC dc = GetDC(control->Handle());
    const COLORREF colour = GetPixel(dc, p.X, p.Y);
    ReleaseDC(control->Handle(), dc);
    return colour;
}

} // namespace

TEST(GalleryButtonTest, ShowsThePickedItemsCaptionAndPictureWhereAsked)
{
    TButtonForm f;
    TImageList* own = SolidPictures(f.Form, {clBlue});
    TImageList* pictures = SolidPictures(f.Form, {clRed, clLime});
    auto* gallery = new TscGalleryMenu(f.Form);
    gallery->SetImages(pictures);
    for (const char16_t* caption : {u"Red", u"Lime"}) {
        TscGalleryMenuItem* item = gallery->Items()->Add();
        item->SetCaption(caption);
        item->SetImageIndex(gallery->Items()->Count() - 1);
    }
    TscButton* button = PlainButton(f.Form, 10);
    button->SetCaption(u"Own");
    button->SetImages(own);
    button->SetImageIndex(0);
    button->SetGalleryMenu(gallery);
    button->SetUseGalleryMenuCaption(true);
    button->SetUseGalleryMenuImage(true);
    // A button with the same menu part that shows what it is told: the face the other must match.
    TscButton* reference = PlainButton(f.Form, 60);
    reference->SetGalleryMenu(new TscGalleryMenu(f.Form));
    const auto looksLike = [&](const String& caption, TImageList* images, int index) {
        reference->SetCaption(caption);
        reference->SetImages(images);
        reference->SetImageIndex(index);
        return SameFaces(button, reference);
    };
    EXPECT_TRUE(looksLike(u"Own", own, 0)); // nothing picked yet

    // Picked from the pop-up the button drops down: the second item.
    ASSERT_TRUE(ShowActive(f.Form));
    MoveMouse(button, Point(20, 20));
    MouseButton(button, WM_LBUTTONDOWN, Point(20, 20));
    ASSERT_TRUE(gallery->IsPopupVisible());
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    ASSERT_EQ(gallery->ItemIndex(), 1);
    auto picked = NormalFace(button);
    EXPECT_EQ(CountColor(picked.get(), button->ClientRect(), clLime), 16 * 16);
    EXPECT_EQ(CountColor(picked.get(), button->ClientRect(), clBlue), 0);
    EXPECT_TRUE(looksLike(u"Lime", pictures, 1));

    const struct {
        bool Caption, Image;
        const char16_t* Shown;
        TImageList* Images;
        int Index;
    } uses[] = {{true, false, u"Lime", own, 0}, {false, true, u"Own", pictures, 1}, {false, false, u"Own", own, 0}};
    for (const auto& use : uses) {
        button->SetUseGalleryMenuCaption(use.Caption);
        button->SetUseGalleryMenuImage(use.Image);
        EXPECT_TRUE(looksLike(use.Shown, use.Images, use.Index)) << use.Caption << use.Image;
    }
    // Without ShowCaption no caption shows, the gallery's neither.
    button->SetUseGalleryMenuCaption(true);
    button->SetShowCaption(false);
    reference->SetShowCaption(false);
    EXPECT_TRUE(looksLike(u"Own", own, 0));
    // A gallery without pictures leaves the button its own.
    button->SetShowCaption(true);
    button->SetUseGalleryMenuImage(true);
    gallery->SetImages(nullptr);
    reference->SetShowCaption(true);
    EXPECT_TRUE(looksLike(u"Lime", own, 0));
}

TEST(ButtonBackgroundTest, TurningTransparentTakesTheParentsPictureAgainAndShowsItAtOnce)
{
    TButtonForm f;
    f.Form->SetColor(clLime);
    TscButton* button = PlainButton(f.Form, 10);
    button->SetStyleKind(scbsTransparent); // no face of its own while normal
    ASSERT_TRUE(ShowActive(f.Form));
    const TPoint corner = Point(2, 2);
    ASSERT_EQ(OnScreen(button, corner), ColorToRGB(clLime));

    button->SetTransparentBackground(false);
    EXPECT_EQ(OnScreen(button, corner), ColorToRGB(clBtnFace));
    f.Form->SetColor(clYellow);
    PumpFor(100);
    button->SetTransparentBackground(true);
    EXPECT_EQ(OnScreen(button, corner), ColorToRGB(clYellow));
}

TEST(LabelTest, PassesOnTheDialogCharactersItDoesNotTake)
{
    TButtonForm f;
    auto* edit = new TEdit(f.Form);
    edit->SetParent(f.Form);
    edit->SetBounds(10, 150, 100, 21);
    auto* label = new TscLabel(f.Form);
    label->SetParent(f.Form);
    label->SetAutoSize(false);
    label->SetBounds(10, 10, 200, 60);
    label->SetCaption(u"&Name");
    label->SetFocusControl(edit);
    // A button placed inside the label answers its own accelerator.
    int clicks = 0;
    auto* inside = new TButton(f.Form);
    inside->SetParent(label);
    inside->SetBounds(100, 20, 80, 25);
    inside->SetCaption(u"&Go");
    inside->SetOnClick([&](TObject*) { ++clicks; });
    auto* start = new TButton(f.Form);
    start->SetParent(f.Form);
    start->SetBounds(10, 100, 80, 25);
    ASSERT_TRUE(ShowActive(f.Form));
    start->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == start; }));

    PressKey('G');
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(FocusedControl(), start);
    PressKey('N');
    EXPECT_EQ(FocusedControl(), edit);
    EXPECT_EQ(clicks, 1);
}
