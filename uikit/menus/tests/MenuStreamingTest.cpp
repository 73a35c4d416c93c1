// The kit's menus read from a form resource: loading binds the engine to every item and lets go
// of the internal styler when the form gives the menu one; the menu stylers publish their whole
// look.
#include <gtest/gtest.h>

#include <cstring>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "MenuTestSupport.h"
#include "RurMenuStylers.h"
#include "StreamedProperties.h"

namespace {

// An empty descendant, there because the form text names its class and a class of that name has to
// be registered. It has no members for the components, so the tests fetch them with FindComponent.
class TMenuForm : public TForm {
    TAVIN_CLASS(TMenuForm, TForm)
public:
    using TForm::TForm;
};

} // namespace

TEST(MenuStreaming, MenusFromAFormResourceDrawWithTheirStyler)
{
    RegisterClass(TMenuForm::StaticClass());
    // The text is filed under the form's class name. "Menu = MainMenu" comes before the MainMenu
    // object, so that reference can be settled only after the later object is read, while
    // MenuStyler names a styler already read. Popup has no MenuStyler line.
    SetFormTexts({{u"TMenuForm", R"(object MenuForm: TMenuForm
  Caption = 'Menus'
  Menu = MainMenu
  object Styler: TRurMenuOfficeStyler
    Style = osOffice2019Black
    AutoThemeAdapt = False
  end
  object MainMenu: TRurMainMenu
    MenuStyler = Styler
    object FileItem: TMenuItem
      Caption = '&File'
      object OpenItem: TMenuItem
        Caption = '&Open'
      end
    end
  end
  object Popup: TRurPopupMenu
    ShowNotes = False
    object CopyItem: TMenuItem
      Caption = 'Copy'
    end
  end
end
)"}});
    auto* form = CreateForm<TMenuForm>(Application);
    auto* menu = static_cast<TRurMainMenu*>(form->FindComponent(u"MainMenu"));
    auto* styler = static_cast<TRurMenuOfficeStyler*>(form->FindComponent(u"Styler"));
    auto* popup = static_cast<TRurPopupMenu*>(form->FindComponent(u"Popup"));
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(menu->CurrentMenuStyler(), styler);
    // The items are found through the form, and the internal styler is the menu's own component. A
    // count of zero therefore shows that it was freed, not merely passed over.
    EXPECT_EQ(menu->ComponentCount(), 0) << "the internal styler is gone";
    // The text gives no Background.Color, so this value has to come with the look that Style
    // selects. AutoThemeAdapt is off, so the desktop's theme does not decide it.
    EXPECT_EQ(styler->Background()->Color(), 0x3B3B3B);
    EXPECT_TRUE(menu->OwnerDraw());
    // An item of the bar, one nested below it and one of the pop-up: the handlers have to reach
    // each depth and both kinds of menu.
    for (const char* name : {"FileItem", "OpenItem", "CopyItem"}) {
        // Widens the name character by character, which is right only for plain ASCII names.
        auto* item = static_cast<TMenuItem*>(form->FindComponent(String(name, name + std::strlen(name))));
        ASSERT_NE(item, nullptr) << name;
        EXPECT_TRUE(item->OnAdvancedDrawItem()) << name;
        EXPECT_TRUE(item->OnMeasureItem()) << name;
    }
    EXPECT_FALSE(popup->ShowNotes());
    // With no styler named in the form, the pop-up still uses its internal one, the opposite case
    // to the main menu above.
    EXPECT_EQ(popup->CurrentMenuStyler()->Name(), u"InternalMenuStyler");
    delete form;
}

TEST(MenuStreaming, AMainMenusHiddenFirstItemStaysHiddenAfterLoading)
{
    RegisterClass(TMenuForm::StaticClass());
    SetFormTexts({{u"TMenuForm", R"(object MenuForm: TMenuForm
  Caption = 'Menus'
  Menu = MainMenu
  object MainMenu: TRurMainMenu
    object HiddenItem: TMenuItem
      Caption = '&Admin'
      Visible = False
    end
    object FileItem: TMenuItem
      Caption = '&File'
    end
  end
end
)"}});
    auto* form = CreateForm<TMenuForm>(Application);
    auto* hidden = static_cast<TMenuItem*>(form->FindComponent(u"HiddenItem"));
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->Visible());
    // The hidden item was bound to the engine like a shown one, so it did not stay hidden merely
    // because loading skipped it.
    EXPECT_TRUE(hidden->OnAdvancedDrawItem());
    delete form;
}

namespace {

class TMenuStylerForm : public TForm {
    TAVIN_CLASS(TMenuStylerForm, TForm)
public:
    using TForm::TForm;
};

// Every property of a menu styler away from what a new styler has.
const std::vector<TStreamedProperty> MenuStylerValues = {
    {u"AntiAlias", Int64(RurGDIP::aaAntiAlias)},
    {u"Background.Color", Int64(0x123456)},
    {u"ButtonAppearance.HoverColor", Int64(0x234567)},
    {u"IconBar.Size", Int64(30)},
    {u"SelectedItem.BorderColor", Int64(0x345678)},
    {u"RootItem.HoverTextColor", Int64(0x456789)},
    {u"Glyphs.Check", TStreamedPicture{12, 11}},
    {u"SideBar.Size", Int64(40)},
    {u"Separator.Margin", Int64(7)},
    {u"Font.Name", String(u"Courier New")},
    {u"NotesFont.Name", String(u"Arial")},
    {u"UseSystemFont", Int64(false)},
    {u"MenuBorderColor", Int64(0x010203)},
};

// The styler of the form read from its text.
template <class TStyler>
void ExpectStylerStreams(const std::vector<TStreamedProperty>& rows)
{
    RegisterClass(TMenuStylerForm::StaticClass());
    TStyler sample(nullptr);
    // Taken from the class itself, so the text names whichever styler the template is given;
    // converted because the form text is made of narrow strings.
    const std::string className = ToUtf8(TStyler::StaticClass()->ClassName());
    // The property lines are indented by four spaces to sit inside Styler. The closing "  end" is
    // appended directly, so StreamedLines has to finish its last line with a line break.
    SetFormTexts({{u"TMenuStylerForm", "object MenuStylerForm: TMenuStylerForm\n  object Styler: " + className + "\n" +
                                           StreamedLines(sample, rows, "    ") + "  end\nend\n"}});
    auto* form = CreateForm<TMenuStylerForm>(Application);
    auto* styler = static_cast<TStyler*>(form->FindComponent(u"Styler"));
    ASSERT_NE(styler, nullptr);
    ExpectStreamedValues(*styler, *form, rows);
    delete form;
}

} // namespace

TEST(MenuStylerPublished, EachStylerPublishesItsListWithTheConstructorsDefaults)
{
    const std::set<String> base = NameSet({u"AntiAlias", u"Background", u"ButtonAppearance", u"IconBar",
                                           u"SelectedItem", u"RootItem", u"Glyphs", u"SideBar", u"Separator",
                                           u"Font", u"NotesFont", u"UseSystemFont", u"MenuBorderColor"});
    std::set<String> office = base;
    office.insert({u"Style", u"AutoThemeAdapt"});
    EXPECT_EQ(PublishedNamesBeyond(TRurMenuStyler::StaticClass(), TComponent::StaticClass()), base);
    EXPECT_EQ(PublishedNamesBeyond(TRurMenuOfficeStyler::StaticClass(), TComponent::StaticClass()), office);
    // Rows such as "Background.Color" have to count under their first part, "Background", for the
    // sets to match. A property newly published by the base styler needs a name in base and a row
    // in MenuStylerValues, or this test fails.
    EXPECT_EQ(StreamedNames(MenuStylerValues), base) << "the rows below set every property";
    ExpectDefaultsAreTheValues(TRurMenuStyler(nullptr), base);
    ExpectDefaultsAreTheValues(TRurMenuOfficeStyler(nullptr), office);
}

TEST(MenuStylerPublished, AFormSettingEveryPropertyReadsBack)
{
    ExpectStylerStreams<TRurMenuStyler>(MenuStylerValues);
    // The look comes first, so the form's own values override it. (Following the theme would
    // replace them all, so the form leaves AutoThemeAdapt off.)
    std::vector<TStreamedProperty> office = {{u"Style", Int64(osOffice2010Black)}};
    // Gives fourteen rows, Style and then the thirteen shared ones. AutoThemeAdapt is the one
    // published property of the office styler without a row.
    office.insert(office.end(), MenuStylerValues.begin(), MenuStylerValues.end());
    ExpectStylerStreams<TRurMenuOfficeStyler>(office);
}
