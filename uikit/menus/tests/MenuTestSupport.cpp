/*
 * Lets the menu tests measure and paint items without opening a menu. MeasureThroughMenu and
 * PaintItem fill in the structures Windows would send, wrap them in a message and pass it to
 * DispatchMenuOwnerDraw, then hand back the size or the bitmap that results. InkCount judges such
 * pictures by colour distance. The global environment must have run first, since it registers the
 * menu classes and computes the extra width.
 */
#include "MenuTestSupport.h"

#include <gtest/gtest.h>

#include "Forms.h"
#include "ToolBarTestSupport.h"

namespace {

class TMenuEnvironment : public ::testing::Environment {
public:
    // The extra width as the unit's start-up computes it; the desktop's animation is left alone
    // (its start-up and shut-down are tested through a seam and in programs of their own).
    void SetUp() override
    {
        RegisterRurMenuClasses();
        InitMenuExtraWidth();
    }
};

// Registered while statics are initialised, before the tests run; GoogleTest then owns the object
// and deletes it.
[[maybe_unused]] ::testing::Environment* const MenuEnvironment =
    ::testing::AddGlobalTestEnvironment(new TMenuEnvironment);

} // namespace

TMenuItem* AddItem(TMenuItem* parent, const String& caption, TShortCut shortCut)
{
    // A parent without an owner, as a menu's root item may be, leaves the new item to the menu
    // itself.
    auto* item = new TMenuItem(parent->Owner() ? parent->Owner() : parent->GetParentMenu());
    item->SetCaption(caption);
    item->SetShortCut(shortCut);
    parent->Add(item);
    return item;
}

TMeasure MeasureThroughMenu(TMenuItem* item)
{
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_MENU;
    mis.itemID = item->Command();
    mis.itemData = item->Command();
    // Starting values: if nothing answers the message, the result is 10 by 20.
    mis.itemWidth = 10;
    mis.itemHeight = 20;
    TMessage message{WM_MEASUREITEM, 0, LParamOf(&mis), 0};
    DispatchMenuOwnerDraw(message);
    return {static_cast<int>(mis.itemWidth), static_cast<int>(mis.itemHeight)};
}

std::unique_ptr<TBitmap> PaintItem(TMenuItem* item, int width, int height, TOwnerDrawState state, TColor ground)
{
    auto bitmap = Bitmap32(width, height, ground);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_MENU;
    dis.itemID = item->Command();
    dis.itemData = item->Command();
    dis.hDC = bitmap->Canvas()->Handle();
    dis.rcItem = RECT{0, 0, width, height};
    static constexpr std::pair<TOwnerDrawStateItem, UINT> Flags[] = {
        {odSelected, ODS_SELECTED}, {odDisabled, ODS_DISABLED}, {odDefault, ODS_DEFAULT}, {odHotLight, ODS_HOTLIGHT}};
    // Only these four states are passed on; others are dropped silently. Selected plus default
    // gives 0x1 | 0x20 = 0x21.
    for (auto [flag, ods] : Flags)
        if (state.Contains(flag))
            dis.itemState |= ods;
    TMessage message{WM_DRAWITEM, 0, LParamOf(&dis), 0};
    DispatchMenuOwnerDraw(message);
    return bitmap;
}

std::unique_ptr<TImageList> SolidImages(int width, int height, std::initializer_list<TColor> colors)
{
    auto images = std::make_unique<TImageList>(nullptr);
    images->SetWidth(width);
    images->SetHeight(height);
    for (TColor color : colors) {
        auto picture = Bitmap32(width, height, color);
        images->Add(picture.get(), nullptr);
    }
    return images;
}

int InkCount(TBitmap* bitmap, const TRect& rect, std::initializer_list<TColor> backgrounds)
{
    // Sums the differences of the three channels. 0xF0F0F0 against white gives 45 and is
    // background; 0x808080 gives 381 and is ink. Exactly 96 is still background.
    auto distant = [](TColor a, TColor b) {
        const int d = std::abs(int(a & 0xFF) - int(b & 0xFF)) + std::abs(int(a >> 8 & 0xFF) - int(b >> 8 & 0xFF)) +
                      std::abs(int(a >> 16 & 0xFF) - int(b >> 16 & 0xFF));
        return d > 96;
    };
    int count = 0;
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x) {
            const TColor c = PixelOf(bitmap, x, y);
            // With no backgrounds listed, every pixel counts as ink.
            bool ink = true;
            for (TColor b : backgrounds)
                ink = ink && distant(c, b);
            count += ink;
        }
    return count;
}
