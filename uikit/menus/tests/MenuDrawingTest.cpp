// Painting menu items into a memory bitmap: each state and kind read back as pixels.
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "ActnList.h"
#include "ActnMan.h"
#include "Forms.h"
#include "GuiTestSupport.h"
#include "MenuTestSupport.h"
#include "ToolBarTestSupport.h"

namespace {

constexpr int ItemHeight = 22;
constexpr TColor IconBarColor = 0xFFF9F9, BackgroundColor = 0xFFFAFD, MarkBorder = 0x6F4B4B;

bool IsBlackish(TColor c)
{
    return (c & 0xFF) < 0x40 && (c >> 8 & 0xFF) < 0x40 && (c >> 16 & 0xFF) < 0x40;
}

int BlackishCount(TBitmap* bitmap, const TRect& rect)
{
    int count = 0;
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x)
            count += IsBlackish(PixelOf(bitmap, x, y));
    return count;
}

bool IsReddish(TColor c) { return (c & 0xFF) > 0x80 && (c & 0xFF) - (c >> 8 & 0xFF) > 0x40; }

// An item with a caption line and a red note line, on a pop-up menu of a form (the fonts take the
// form's scale).
struct TRedNotesFixture {
    std::unique_ptr<TForm> Form = std::make_unique<TForm>(Application);
    TRurPopupMenu* Menu = new TRurPopupMenu(Form.get());
    TCustomRurMenuStyler* Styler = Menu->CurrentMenuStyler();
    TMenuItem* Item = nullptr;
    TRedNotesFixture()
    {
        Styler->NotesFont()->SetColor(clRed);
        Item = AddItem(Menu->Items(), u"Agh\\nAgh");
    }
};

struct TPopupFixture {
    TRurPopupMenu Menu{nullptr};
    int Width = 160 + MenuExtraWidth; // what the system hands over, extra width included
    TRect Text() const { return Rect(32, 0, 160, ItemHeight); }
    std::unique_ptr<TBitmap> Paint(TMenuItem* item, TOwnerDrawState state = {}, int height = ItemHeight)
    {
        return PaintItem(item, Width, height, state);
    }
};

} // namespace

TEST(MenuDrawing, NormalItemShowsColumnBackgroundAndCaption)
{
    TPopupFixture f;
    TMenuItem* item = AddItem(f.Menu.Items(), u"Open");
    auto bitmap = f.Paint(item);
    AddToContactSheet(u"normal", bitmap.get());
    EXPECT_EQ(PixelOf(bitmap.get(), 0, 5), IconBarColor);
    EXPECT_EQ(PixelOf(bitmap.get(), 26, 5), BackgroundColor);
    EXPECT_GT(BlackishCount(bitmap.get(), f.Text()), 10);
    // The extra width at the right is left to the window's region.
    EXPECT_EQ(PixelOf(bitmap.get(), f.Width - 1, 5), clWhite);
}

TEST(MenuDrawing, SelectedItemIsFramedAndFilledAcrossTheRow)
{
    TPopupFixture f;
    TMenuItem* item = AddItem(f.Menu.Items(), u"Open");
    auto bitmap = f.Paint(item, {odSelected});
    AddToContactSheet(u"selected", bitmap.get());
    EXPECT_EQ(PixelOf(bitmap.get(), 0, 0), MarkBorder);
    EXPECT_EQ(PixelOf(bitmap.get(), 159, ItemHeight - 1), MarkBorder);
    EXPECT_EQ(PixelOf(bitmap.get(), 5, 5), 0xC2EEFF);
    EXPECT_EQ(PixelOf(bitmap.get(), 150, 5), 0xC2EEFF);
    EXPECT_GT(BlackishCount(bitmap.get(), f.Text()), 10);
}

TEST(MenuDrawing, DisabledItemsUseTheDisabledTextColourSelectedOrNot)
{
    TPopupFixture f;
    TMenuItem* item = AddItem(f.Menu.Items(), u"Open");
    item->SetEnabled(false);
    for (TOwnerDrawState state : {TOwnerDrawState{odDisabled}, TOwnerDrawState{odDisabled, odSelected}}) {
        auto bitmap = f.Paint(item, state);
        AddToContactSheet(state.Contains(odSelected) ? u"disabled selected" : u"disabled", bitmap.get());
        EXPECT_EQ(BlackishCount(bitmap.get(), f.Text()), 0);
        EXPECT_GT(InkCount(bitmap.get(), f.Text(), {BackgroundColor, 0xC2EEFF}), 10);
    }
    auto selected = f.Paint(item, {odDisabled, odSelected});
    EXPECT_EQ(PixelOf(selected.get(), 5, 5), 0xC2EEFF) << "highlighted like an enabled item";
}

TEST(MenuDrawing, CheckedItemWithoutImageShowsTheMarkOnItsBox)
{
    TPopupFixture f;
    TMenuItem* check = AddItem(f.Menu.Items(), u"Ruler");
    check->SetChecked(true);
    TMenuItem* radio = AddItem(f.Menu.Items(), u"Large");
    radio->SetRadioItem(true);
    radio->SetChecked(true);
    for (TMenuItem* item : {check, radio}) {
        auto bitmap = f.Paint(item);
        AddToContactSheet(item == check ? u"checked" : u"radio", bitmap.get());
        // The box is the icon cell made square: (1, 1) - (21, 21).
        EXPECT_EQ(PixelOf(bitmap.get(), 1, 1), MarkBorder);
        EXPECT_EQ(PixelOf(bitmap.get(), 2, 2), 0x6FC0FF);
        EXPECT_GT(BlackishCount(bitmap.get(), Rect(3, 3, 19, 19)), 4) << "the glyph";
    }
    auto selected = f.Paint(check, {odSelected});
    EXPECT_EQ(PixelOf(selected.get(), 2, 2), 0x3E80FE) << "the selected item's check colour";
}

TEST(MenuDrawing, ImagesSitInTheColumnWithTheCheckBoxBehind)
{
    TPopupFixture f;
    auto images = SolidImages(16, 16, {TColor(0x0000FF)});
    f.Menu.SetImages(images.get());
    TMenuItem* item = AddItem(f.Menu.Items(), u"Print");
    item->SetImageIndex(0);
    auto plain = f.Paint(item);
    EXPECT_EQ(PixelOf(plain.get(), 10, 10), 0x0000FF);
    EXPECT_EQ(PixelOf(plain.get(), 0, 2), IconBarColor);
    item->SetChecked(true);
    auto checked = f.Paint(item);
    AddToContactSheet(u"checked image", checked.get());
    EXPECT_EQ(PixelOf(checked.get(), 10, 10), 0x0000FF);
    EXPECT_EQ(PixelOf(checked.get(), 1, 1), MarkBorder);
    EXPECT_EQ(PixelOf(checked.get(), 2, 2), 0x6FC0FF);
    f.Menu.SetImages(nullptr);
}

// An item linked to an action shows the action's image: from the action list, or with large
// action images from an action manager's large lists; a disabled action takes the manager's
// disabled list of that size.
TEST(MenuDrawing, ActionImagesComeFromTheListOfTheirSize)
{
    TPopupFixture f;
    auto normal = SolidImages(16, 16, {TColor(0x0000FF)});
    auto disabled = SolidImages(16, 16, {TColor(0x00FFFF)});
    auto large = SolidImages(16, 16, {TColor(0x00FF00)});
    auto largeDisabled = SolidImages(16, 16, {TColor(0xFF0000)});
    TActionManager manager(nullptr);
    manager.SetImages(normal.get());
    manager.SetDisabledImages(disabled.get());
    manager.SetLargeImages(large.get());
    manager.SetLargeDisabledImages(largeDisabled.get());
    TActionList plainList(nullptr);
    plainList.SetImages(normal.get());
    struct TCase {
        TCustomActionList* List;
        TActionImage Size;
        bool Enabled;
        TColor Shown;
    } cases[] = {
        {&manager, aiNormal, true, 0x0000FF},   {&manager, aiNormal, false, 0x00FFFF},
        {&manager, aiLarge, true, 0x00FF00},    {&manager, aiLarge, false, 0xFF0000},
        // A plain list has no large images: the item shows its own, here the list's normal one.
        {&plainList, aiNormal, true, 0x0000FF}, {&plainList, aiLarge, true, 0x0000FF},
    };
    for (const TCase& c : cases) {
        TAction action(nullptr);
        action.SetActionList(c.List);
        action.SetCaption(u"Print");
        action.SetImageIndex(0);
        action.SetEnabled(c.Enabled);
        TMenuItem* item = AddItem(f.Menu.Items(), u"Print");
        item->SetAction(&action);
        f.Menu.SetActionImages(c.Size);
        auto bitmap = f.Paint(item, c.Enabled ? TOwnerDrawState{} : TOwnerDrawState{odDisabled});
        EXPECT_EQ(PixelOf(bitmap.get(), 10, 10), c.Shown)
            << (c.List == &manager ? "manager " : "list ") << int(c.Size) << (c.Enabled ? "" : " disabled");
        item->SetAction(nullptr);
        f.Menu.Items()->Remove(item);
        delete item;
    }
}

TEST(MenuDrawing, DefaultItemsAreBold)
{
    TPopupFixture f;
    TMenuItem* item = AddItem(f.Menu.Items(), u"Open");
    const int regular = BlackishCount(f.Paint(item).get(), f.Text());
    item->SetDefault(true);
    auto bold = f.Paint(item);
    AddToContactSheet(u"default", bold.get());
    EXPECT_GT(BlackishCount(bold.get(), f.Text()), regular + regular / 8);
}

// The line starts past the icon column as drawn for the item, whatever the screen's scale.
TEST(MenuDrawing, SeparatorLineStartsPastTheColumnAndItsMargin)
{
    TPopupFixture f;
    TMenuItem* line = AddItem(f.Menu.Items(), u"-");
    auto bitmap = f.Paint(line, {}, 5);
    AddToContactSheet(u"separator", bitmap.get());
    EXPECT_EQ(PixelOf(bitmap.get(), 30, 2), 0x8F6D6E);
    EXPECT_EQ(PixelOf(bitmap.get(), 157, 2), 0x8F6D6E);
    EXPECT_EQ(PixelOf(bitmap.get(), 25, 2), BackgroundColor) << "the margin";
    EXPECT_EQ(PixelOf(bitmap.get(), 158, 2), BackgroundColor) << "the margin";
    EXPECT_EQ(PixelOf(bitmap.get(), 30, 0), BackgroundColor);
}

TEST(MenuDrawing, SubMenuArrowIsTextWithTheInternalStylerAndTheGlyphWithAnExternalOne)
{
    TPopupFixture f;
    TMenuItem* parent = AddItem(f.Menu.Items(), u"Recent");
    AddItem(parent, u"One");
    const TRect arrowArea = Rect(140, 0, 160, ItemHeight);
    auto internal = f.Paint(parent);
    EXPECT_GT(InkCount(internal.get(), arrowArea, {BackgroundColor}), 3) << "the text \">\"";
    TRurMenuStyler styler(nullptr);
    f.Menu.SetMenuStyler(&styler);
    auto external = f.Paint(parent);
    AddToContactSheet(u"sub-menu", external.get());
    // The arrow glyph (4 x 7, larger on a finer screen) centred in (152 - 155), and nothing else
    // in the arrow's area.
    TBitmap* glyph = styler.Glyphs()->SubMenu();
    const int right = (152 + 155 + glyph->Width()) / 2, bottom = (ItemHeight + glyph->Height()) / 2;
    const TRect glyphBox = Rect(right - glyph->Width(), bottom - glyph->Height(), right, bottom);
    EXPECT_GT(BlackishCount(external.get(), glyphBox), 3);
    EXPECT_EQ(InkCount(external.get(), arrowArea, {BackgroundColor}),
              InkCount(external.get(), glyphBox, {BackgroundColor}));
    f.Menu.SetMenuStyler(nullptr);
}

TEST(MenuDrawing, ShortCutStandsRightAligned)
{
    TPopupFixture f;
    TMenuItem* item = AddItem(f.Menu.Items(), u"Save", ShortCut('S', {ssCtrl}));
    auto bitmap = f.Paint(item);
    AddToContactSheet(u"short cut", bitmap.get());
    // The key text ends 10 pixels before the text rectangle's right end.
    EXPECT_GT(BlackishCount(bitmap.get(), Rect(120, 0, 150, ItemHeight)), 5);
    EXPECT_EQ(BlackishCount(bitmap.get(), Rect(151, 0, 160, ItemHeight)), 0);
}

TEST(MenuDrawing, MenuBarItemsInTheirHoverAndOpenLooks)
{
    TRurMainMenu menu(nullptr);
    // A main menu's items added at run time take the engine's handlers when the update ends.
    menu.BeginUpdate();
    TMenuItem* root = AddItem(menu.Items(), u"File");
    AddItem(root, u"Open");
    menu.EndUpdate();
    TRootItem* look = menu.CurrentMenuStyler()->RootItem();
    const int width = 60, height = 20;
    auto hover = PaintItem(root, width, height, {odHotLight});
    AddToContactSheet(u"bar hover", hover.get());
    EXPECT_EQ(PixelOf(hover.get(), 0, 0), look->HoverBorderColor());
    EXPECT_EQ(PixelOf(hover.get(), width - 1, height - 1), look->HoverBorderColor());
    EXPECT_NE(PixelOf(hover.get(), 30, 2), PixelOf(hover.get(), 30, height - 3)) << "a vertical gradient";
    auto open = PaintItem(root, width, height, {odSelected});
    AddToContactSheet(u"bar open", open.get());
    EXPECT_EQ(PixelOf(open.get(), 0, 0), look->SelectedBorderColor());
    EXPECT_EQ(PixelOf(open.get(), 30, height - 1), menu.CurrentMenuStyler()->Background()->Color())
        << "open towards its drop-down";
    // Without a window for the bar a normal item paints no background of its own.
    auto normal = PaintItem(root, width, height, {}, clLime);
    EXPECT_EQ(PixelOf(normal.get(), 1, 1), clLime);
}

TEST(MenuDrawing, ItemsWithHandlersOfTheirOwnKeepThem)
{
    TRurPopupMenu menu(nullptr);
    int drawn = 0, measured = 0;
    TMenuItem* own = new TMenuItem(&menu);
    own->SetCaption(u"Own");
    own->SetOnDrawItem([&](TObject*, TCanvas*, TRect, bool) { ++drawn; });
    own->SetOnMeasureItem([&](TObject*, TCanvas*, int&, int&) { ++measured; });
    menu.Items()->Add(own);
    TMenuItem* kit = AddItem(menu.Items(), u"Kit");
    EXPECT_FALSE(own->OnAdvancedDrawItem());
    EXPECT_TRUE(kit->OnAdvancedDrawItem());
    PaintItem(own, 50, 20);
    MeasureThroughMenu(own);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(measured, 1);
}

TEST(MenuDrawingText, NotesStandUnderTheCaptionInTheNotesFont)
{
    for (bool smooth : {false, true}) {
        TRurPopupMenu menu(nullptr);
        if (smooth)
            menu.CurrentMenuStyler()->SetAntiAlias(RurGDIP::aaAntiAlias);
        TMenuItem* item = AddItem(menu.Items(), u"Open\\nOpens a document");
        auto bitmap = PaintItem(item, 200 + MenuExtraWidth, 44);
        AddToContactSheet(smooth ? u"notes, anti-aliased" : u"notes", bitmap.get());
        const TRect caption = Rect(32, 0, 200, 16), notes = Rect(32, 19, 200, 44);
        EXPECT_GT(BlackishCount(bitmap.get(), caption), 5) << smooth;
        // The notes font is grey: ink, but never black.
        EXPECT_GT(InkCount(bitmap.get(), notes, {BackgroundColor}), 10) << smooth;
        EXPECT_EQ(BlackishCount(bitmap.get(), notes), 0) << smooth;
    }
}

// The note lines are smaller than the caption, and as large with either renderer, at the screen's
// resolution (the form's scale): the notes font is scaled once, like the caption's.
TEST(MenuDrawingText, NotesAreSmallerThanTheCaptionWithEitherRenderer)
{
    const auto rowsWith = [](TBitmap* bitmap, auto ink) {
        int rows = 0;
        for (int y = 0; y < bitmap->Height(); ++y) {
            bool any = false;
            for (int x = 0; x < bitmap->Width() && !any; ++x)
                any = ink(PixelOf(bitmap, x, y));
            rows += any;
        }
        return rows;
    };
    TRedNotesFixture f;
    int notesRows[2] = {};
    for (bool smooth : {false, true}) {
        f.Styler->SetAntiAlias(smooth ? RurGDIP::aaAntiAlias : RurGDIP::aaNone);
        auto bitmap = PaintItem(f.Item, 300 + MenuExtraWidth, 120);
        notesRows[smooth] = rowsWith(bitmap.get(), IsReddish);
        EXPECT_LT(notesRows[smooth], rowsWith(bitmap.get(), IsBlackish)) << smooth;
    }
    EXPECT_NEAR(notesRows[0], notesRows[1], 2);
}

// The note lines start just below the caption's ink with either renderer, however large the
// caption is at the screen's scale: each steps down by the caption's own line.
TEST(MenuDrawingText, NotesStartBelowTheCaptionWithEitherRenderer)
{
    // The first and the last row of the bitmap with ink of the kind.
    const auto inkRows = [](TBitmap* bitmap, auto ink) {
        std::pair<int, int> rows{-1, -1};
        for (int y = 0; y < bitmap->Height(); ++y)
            for (int x = 0; x < bitmap->Width(); ++x)
                if (ink(PixelOf(bitmap, x, y))) {
                    rows = {rows.first < 0 ? y : rows.first, y};
                    break;
                }
        return rows;
    };
    TRedNotesFixture f;
    // The system's menu font, and a caption font of the styler's own twice its height.
    for (const int captionHeight : {0, -24}) {
        SCOPED_TRACE(captionHeight == 0 ? "the menu font" : "a large caption");
        f.Styler->SetUseSystemFont(captionHeight == 0);
        f.Styler->Font()->SetHeight(captionHeight == 0 ? f.Styler->Font()->Height() : captionHeight);
        int gaps[2] = {};
        for (bool smooth : {false, true}) {
            SCOPED_TRACE(smooth ? "GDI+" : "GDI");
            f.Styler->SetAntiAlias(smooth ? RurGDIP::aaAntiAlias : RurGDIP::aaNone);
            auto bitmap = PaintItem(f.Item, 300 + MenuExtraWidth, 160);
            const auto caption = inkRows(bitmap.get(), IsBlackish), notes = inkRows(bitmap.get(), IsReddish);
            ASSERT_GE(caption.first, 0);
            ASSERT_GE(notes.first, 0);
            gaps[smooth] = notes.first - caption.second;
            EXPECT_GT(gaps[smooth], 0) << "the notes' first row of ink against the caption's last";
        }
        EXPECT_NEAR(gaps[1], gaps[0], 2) << "GDI+ against GDI";
    }
}

TEST(MenuDrawingText, AntiAliasedCaptionsGoThroughGdiPlus)
{
    TPopupFixture f;
    TMenuItem* item = AddItem(f.Menu.Items(), u"Open");
    auto plain = f.Paint(item);
    f.Menu.CurrentMenuStyler()->SetAntiAlias(RurGDIP::aaAntiAlias);
    auto smooth = f.Paint(item);
    AddToContactSheet(u"anti-aliased", smooth.get());
    EXPECT_GT(InkCount(smooth.get(), f.Text(), {BackgroundColor}), 10);
    int differing = 0;
    for (int y = 0; y < ItemHeight; ++y)
        for (int x = 32; x < 160; ++x)
            differing += PixelOf(plain.get(), x, y) != PixelOf(smooth.get(), x, y);
    EXPECT_GT(differing, 0) << "drawn by another renderer";
}

namespace {

// Menu stylers of a form designed at 96 DPI: one whose own fonts the form text gives at 10 points
// (-13 pixels there), one whose fonts a program sets in code.
constexpr const char* MenuFontsForm = R"(object MenuFontsHolder: TMenuFontsHolder
  PixelsPerInch = 96
  object ReadStyler: TRurMenuStyler
    UseSystemFont = False
    Font.Height = -13
    NotesFont.Height = -13
    SelectedItem.UseSystemFont = False
    SelectedItem.Font.Height = -13
    RootItem.UseSystemFont = False
    RootItem.Font.Height = -13
  end
  object CodeStyler: TRurMenuStyler
    UseSystemFont = False
    SelectedItem.UseSystemFont = False
    RootItem.UseSystemFont = False
  end
end
)";

class TMenuFontsHolder : public TForm {
    TAVIN_CLASS(TMenuFontsHolder, TForm)
public:
    using TForm::TForm;
};

struct TMenuFontCase {
    const char* Name;
    TFont* (*Font)(TCustomRurMenuStyler* styler);
    bool MenuBar;
    const char16_t* Caption;
    TOwnerDrawState State;
};

// An item of the kit's menu in the styler's look; a menu bar's item opens a sub-menu.
template <class TKitMenu>
TMenuItem* AddStyledItem(TKitMenu* menu, TCustomRurMenuStyler* styler, const String& caption)
{
    menu->SetMenuStyler(styler);
    menu->BeginUpdate();
    TMenuItem* item = AddItem(menu->Items(), caption);
    if constexpr (std::is_same_v<TKitMenu, TRurMainMenu>)
        AddItem(item, u"Open");
    menu->EndUpdate();
    return item;
}

TFont* ItemFont(TCustomRurMenuStyler* s) { return s->Font(); }
TFont* SelectedFont(TCustomRurMenuStyler* s) { return s->SelectedItem()->Font(); }
TFont* NotesFont(TCustomRurMenuStyler* s) { return s->NotesFont(); }
TFont* BarFont(TCustomRurMenuStyler* s) { return s->RootItem()->Font(); }

} // namespace

// 10 points in a menu styler's own fonts, read from a form text or given in code, show as large as
// a plain 10-point font on the screen and read back as 10: the styler holds them in the design's
// pixels, which the items scale once. The ink is what changes with the font's colour.
TEST(MenuDrawingText, TenPointsReadOrGivenInCodeShowAsTenPointsOnTheScreen)
{
    RegisterClasses({TRurMenuStyler::StaticClass(), TMenuFontsHolder::StaticClass()});
    SetFormTexts({{u"TMenuFontsHolder", MenuFontsForm}});
    const TMenuFontCase cases[] = {
        {"item font", ItemFont, false, u"Hg", {}},
        {"selected item font", SelectedFont, false, u"Hg", {odSelected}},
        {"notes font", NotesFont, false, u"O\\nHg", {}},
        {"menu bar font", BarFont, true, u"Hg", {}},
    };
    for (const TMenuFontCase& c : cases)
        for (const bool inCode : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.Name << (inCode ? " in code" : " read"));
            std::unique_ptr<TForm> form(CreateForm<TMenuFontsHolder>(nullptr));
            auto* styler =
                static_cast<TCustomRurMenuStyler*>(form->FindComponent(inCode ? u"CodeStyler" : u"ReadStyler"));
            TFont* font = c.Font(styler);
            if (inCode)
                font->SetSize(10);
            EXPECT_EQ(font->Size(), 10);
            TMenuItem* item = c.MenuBar ? AddStyledItem(new TRurMainMenu(form.get()), styler, c.Caption)
                                        : AddStyledItem(new TRurPopupMenu(form.get()), styler, c.Caption);
            const auto painted = [&](TColor color) {
                font->SetColor(color);
                return PaintItem(item, 300 + MenuExtraWidth, 120, c.State);
            };
            const auto black = painted(clBlack), white = painted(clWhite);
            const int ink = InkRows(Rect(0, 0, black->Width(), black->Height()), [&](int x, int y) {
                return PixelOf(black.get(), x, y) != PixelOf(white.get(), x, y);
            });
            EXPECT_NEAR(ink, PlainTextInkHeight(u"Hg", font->Name(), 10, font->Style()), DesignInkTolerance);
        }
}

namespace {

// Side bars of a form designed at 96 DPI: one whose caption font the form text gives at 14 points
// (-19 pixels there), one whose font a program sets in code.
constexpr const char* SideBarFontsForm = R"(object SideBarFontsHolder: TSideBarFontsHolder
  PixelsPerInch = 96
  object ReadStyler: TRurMenuStyler
    SideBar.Visible = True
    SideBar.VisibleIn = viAnyLevel
    SideBar.Caption = 'Hg'
    SideBar.Font.Height = -19
  end
  object CodeStyler: TRurMenuStyler
    SideBar.Visible = True
    SideBar.VisibleIn = viAnyLevel
    SideBar.Caption = 'Hg'
  end
end
)";

class TSideBarFontsHolder : public TForm {
    TAVIN_CLASS(TSideBarFontsHolder, TForm)
public:
    using TForm::TForm;
};

} // namespace

// 14 points in the side bar's caption font, read from a form text or given in code, show as large
// as a plain 14-point font on the screen: the font is held in the design's pixels and the caption
// scaled once, as its band is. The caption stands turned, so its ink height runs across the band.
TEST(MenuDrawingText, TheSideBarCaptionShowsItsPointsOnTheScreen)
{
    RegisterClasses({TRurMenuStyler::StaticClass(), TSideBarFontsHolder::StaticClass()});
    SetFormTexts({{u"TSideBarFontsHolder", SideBarFontsForm}});
    for (const bool inCode : {false, true}) {
        SCOPED_TRACE(inCode ? "in code" : "read");
        std::unique_ptr<TForm> form(CreateForm<TSideBarFontsHolder>(nullptr));
        auto* styler =
            static_cast<TCustomRurMenuStyler*>(form->FindComponent(inCode ? u"CodeStyler" : u"ReadStyler"));
        TFont* font = styler->SideBar()->Font();
        if (inCode)
            font->SetSize(14);
        EXPECT_EQ(font->Size(), 14);
        TMenuItem* item = AddStyledItem(new TRurPopupMenu(form.get()), styler, u"Open");
        const auto painted = [&](TColor color) {
            font->SetColor(color);
            return PaintItem(item, 300 + MenuExtraWidth, 200);
        };
        const auto black = painted(clBlack), white = painted(clWhite);
        const int ink = InkRows(Rect(0, 0, black->Height(), black->Width()), [&](int y, int x) {
            return PixelOf(black.get(), x, y) != PixelOf(white.get(), x, y);
        });
        EXPECT_NEAR(ink, PlainTextInkHeight(u"Hg", font->Name(), 14, font->Style()), DesignInkTolerance);
    }
}
