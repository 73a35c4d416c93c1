// A ribbon read from a form resource keeps what the form gives it: every published property and
// event of the pager, its pages with their own, and the page the form made active; written out
// and read again, nothing is lost.
#include <gtest/gtest.h>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "ImgList.h"
#include "Menus.h"
#include "RurGDIP.h"
#include "RurRibbonPager.h"
#include "RurToolBar_ToolBar.h"
#include "RurToolBarStylers.h"
#include "StreamedProperties.h"
#include "Streaming.h"
#include "Streams.h"

namespace {

// Handlers with empty bodies: the tests only need an event to have a method to point at, and never
// look at what a call does. There is one method for each parameter list, so events with the same
// signature share one. A new event in PagerValues needs a method here whose parameters fit it.
class TRibbonForm : public TForm {
    TAVIN_PUBLISHED_CLASS(TRibbonForm, TForm)
public:
    using TForm::TForm;
    void Notified(TObject*) {}
    void ChangingTab(TObject*, int, int, bool&) {}
    void TabClicked(TObject*, int) {}
    // Named by both OnMouseDown and OnMouseUp in PagerValues, which take the same parameters.
    void Pressed(TObject*, TMouseButton, TShiftState, int, int) {}
    void PointerMoved(TObject*, TShiftState, int, int) {}
    void DraggedOver(TObject*, TObject*, int, int, TDragState, bool&) {}
    // Serves OnDragDrop and also OnEndDrag: both pass a sender, a second object and a point.
    void Dropped(TObject*, TObject*, int, int) {}
    void DragStarted(TObject*, TDragObject*&) {}
    // Stands for OnKeyDown and OnKeyUp. Despite the name, OnKeyPress goes to CharTyped, because it
    // passes a character by reference and no shift state.
    void KeyPressed(TObject*, Word&, TShiftState) {}
    void CharTyped(TObject*, Char&) {}
    void HelpAsked(TObject*, TControl*) {}
    void RibbonHiding(TObject*, bool&) {}
};

// The form text names its handlers as plain words, such as Notified, so a method has to be listed
// here under that same name for the reader to find it and the writer to name it again.
TAVIN_PUBLISHED(TRibbonForm)
{
    TAVIN_METHOD(Notified);
    TAVIN_METHOD(ChangingTab);
    TAVIN_METHOD(TabClicked);
    TAVIN_METHOD(Pressed);
    TAVIN_METHOD(PointerMoved);
    TAVIN_METHOD(DraggedOver);
    TAVIN_METHOD(Dropped);
    TAVIN_METHOD(DragStarted);
    TAVIN_METHOD(KeyPressed);
    TAVIN_METHOD(CharTyped);
    TAVIN_METHOD(HelpAsked);
    TAVIN_METHOD(RibbonHiding);
}

// What the ribbon publishes.
const std::set<String> PagerNames = NameSet(
    {u"ActivePage", u"AntiAlias", u"AutoMDIButtons", u"CanMove", u"Caption", u"CaptionButtons", u"Images",
     u"DisabledImages", u"DragMode", u"HidePagesOnDblClick", u"Hints", u"EnableWheel", u"TabGroups",
     u"TabSettings", u"Persistence", u"PopupMenu", u"ToolBarStyler", u"ShowDisabledControlsHint",
     u"ShowHelpButton", u"ShowExpandCollapsButton", u"ShowNonSelectedTabs", u"ShowTabHint", u"ParentShowHint",
     u"ShowHint", u"OfficeHint", u"Version", u"PageLeftMargin", u"PageRightMargin", u"HelpButtonPicture",
     u"OptionPicture", u"OptionDisabledPicture", u"StyleElements", u"Visible", u"TabOrder", u"TabStop",
     u"Win7ScenicRibbon", u"BrandingPicture", u"UIStyle", u"OnCloseButtonClick", u"OnMinButtonClick",
     u"OnMaxButtonClick", u"OnChange", u"OnChanging", u"OnDblClick", u"OnDragOver", u"OnDragDrop", u"OnEndDrag",
     u"OnStartDrag", u"OnEnter", u"OnExit", u"OnMouseDown", u"OnMouseMove", u"OnMouseUp", u"OnMouseEnter",
     u"OnMouseLeave", u"OnHintHelpF1", u"OnKeyDown", u"OnKeyUp", u"OnKeyPress", u"OnTabClick", u"OnTabDblClick",
     u"OnTabGroupClick", u"OnExpand", u"OnCollaps", u"OnFloatingRibbonHide", u"OnHelpClick", u"OnTabChanged"});

// ExpectPublishes compares this list with the page class in both directions, so a property added
// to or dropped from the page has to be added or dropped here too.
const std::set<String> PageNames =
    NameSet({u"AutoPosition", u"Caption", u"DragMode", u"ImageIndex", u"TabHint", u"TabVisible", u"TabEnabled",
             u"ParentShowHint", u"ShowHint", u"OfficeHint", u"PageIndex", u"ShortCutHint", u"ShortCutHintPos",
             u"OnDragOver", u"OnDragDrop", u"OnEndDrag", u"OnStartDrag", u"OnDblClick", u"OnMouseDown",
             u"OnMouseMove", u"OnMouseUp", u"OnMouseLeave", u"OnMouseEnter"});

// Every property of the pager away from a new pager's value; TabGroups comes as a collection of
// its own below, and Version is the pager's own whatever a form says.
const std::vector<TStreamedProperty> PagerValues = {
    {u"ToolBarStyler", TStreamedReference{u"Styler"}},
    {u"AntiAlias", Int64(RurGDIP::aaNone)},
    {u"AutoMDIButtons", Int64(true)},
    {u"CanMove", Int64(false)},
    {u"Caption.Caption", String(u"Streamed")},
    {u"Caption.MinWidth", Int64(150)},
    {u"CaptionButtons", Int64(1) << cbClose},
    {u"Images", TStreamedReference{u"Images"}},
    {u"DisabledImages", TStreamedReference{u"DisabledImages"}},
    {u"DragMode", Int64(dmAutomatic)},
    {u"HidePagesOnDblClick", Int64(false)},
    {u"Hints.HelpBtnHint", String(u"Help me")},
    {u"EnableWheel", Int64(false)},
    {u"TabSettings.StartMargin", Int64(80)},
    {u"Persistence.Section", String(u"Ribbon")},
    {u"PopupMenu", TStreamedReference{u"Popup"}},
    {u"ShowDisabledControlsHint", Int64(true)},
    {u"ShowHelpButton", Int64(false)},
    {u"ShowExpandCollapsButton", Int64(true)},
    {u"ShowNonSelectedTabs", Int64(true)},
    {u"ShowTabHint", Int64(true)},
    {u"ParentShowHint", Int64(false)},
    {u"ShowHint", Int64(true)},
    {u"OfficeHint.Title", String(u"The ribbon")},
    {u"Version", String(u"6.8.3.4")},
    {u"PageLeftMargin", Int64(3)},
    {u"PageRightMargin", Int64(5)},
    {u"HelpButtonPicture", TStreamedPicture{10, 9}},
    {u"OptionPicture", TStreamedPicture{7, 6}},
    {u"OptionDisabledPicture", TStreamedPicture{6, 7}},
    {u"StyleElements", Int64(1) << seFont},
    {u"Visible", Int64(false)},
    {u"TabOrder", Int64(0)},
    {u"TabStop", Int64(false)},
    {u"Win7ScenicRibbon", Int64(true)},
    {u"BrandingPicture", TStreamedPicture{20, 12}},
    // A scenic look, as the scenic switch above: the look links the program's switch.
    {u"UIStyle", Int64(tsWindows7)},
    {u"ActivePage", TStreamedReference{u"Tools"}},
    {u"OnCloseButtonClick", TStreamedEvent{u"Notified"}},
    {u"OnMinButtonClick", TStreamedEvent{u"Notified"}},
    {u"OnMaxButtonClick", TStreamedEvent{u"Notified"}},
    {u"OnChange", TStreamedEvent{u"Notified"}},
    {u"OnChanging", TStreamedEvent{u"ChangingTab"}},
    {u"OnDblClick", TStreamedEvent{u"Notified"}},
    {u"OnDragOver", TStreamedEvent{u"DraggedOver"}},
    {u"OnDragDrop", TStreamedEvent{u"Dropped"}},
    {u"OnEndDrag", TStreamedEvent{u"Dropped"}},
    {u"OnStartDrag", TStreamedEvent{u"DragStarted"}},
    {u"OnEnter", TStreamedEvent{u"Notified"}},
    {u"OnExit", TStreamedEvent{u"Notified"}},
    {u"OnMouseDown", TStreamedEvent{u"Pressed"}},
    {u"OnMouseMove", TStreamedEvent{u"PointerMoved"}},
    {u"OnMouseUp", TStreamedEvent{u"Pressed"}},
    {u"OnMouseEnter", TStreamedEvent{u"Notified"}},
    {u"OnMouseLeave", TStreamedEvent{u"Notified"}},
    {u"OnHintHelpF1", TStreamedEvent{u"HelpAsked"}},
    {u"OnKeyDown", TStreamedEvent{u"KeyPressed"}},
    {u"OnKeyUp", TStreamedEvent{u"KeyPressed"}},
    {u"OnKeyPress", TStreamedEvent{u"CharTyped"}},
    {u"OnTabClick", TStreamedEvent{u"TabClicked"}},
    {u"OnTabDblClick", TStreamedEvent{u"TabClicked"}},
    {u"OnTabGroupClick", TStreamedEvent{u"TabClicked"}},
    {u"OnExpand", TStreamedEvent{u"Notified"}},
    {u"OnCollaps", TStreamedEvent{u"Notified"}},
    {u"OnFloatingRibbonHide", TStreamedEvent{u"RibbonHiding"}},
    {u"OnHelpClick", TStreamedEvent{u"Notified"}},
    {u"OnTabChanged", TStreamedEvent{u"Notified"}},
};

// Unlike PagerValues, this is only a selection: no test demands that it cover PageNames, so a page
// property added there is not read and written back until it also gets a value here.
const std::vector<TStreamedProperty> PageValues = {
    {u"Caption", String(u"Tools")},
    {u"ImageIndex", Int64(2)},
    {u"TabHint", String(u"Contextual tools")},
    {u"OfficeHint.Title", String(u"Tools page")},
    {u"ShortCutHint", String(u"JT")},
    {u"ShortCutHintPos", Int64(shpTop)},
};

// The scenic look is the whole program's: the form's choice is put back.
struct TScenicKept {
    // The old value is taken when the object is made, so it has to be declared before anything
    // that may flip the switch. Declared first in a test, it is also destroyed last, after the
    // forms have gone.
    ~TScenicKept() { RurGDIP::SetScenicRibbon(FScenic); }
    bool FScenic = RurGDIP::GetScenicRibbon();
};

// Run on the form read from text and again on its copy read from the stream, so it looks
// components up by name in the form it is given. The ASSERT lines leave only this function; the
// calling test goes on.
void ExpectRibbon(const TRibbonForm& form)
{
    auto* pager = static_cast<TRurToolBarPager*>(form.FindComponent(u"Pager"));
    auto* tools = static_cast<TRurPage*>(form.FindComponent(u"Tools"));
    ASSERT_NE(pager, nullptr);
    ASSERT_NE(tools, nullptr);
    ExpectStreamedValues(*pager, form, PagerValues);
    ExpectStreamedValues(*tools, form, PageValues);
    ASSERT_EQ(pager->RurPageCount(), 2) << "the form's pages are the pager's";
    // Home comes first in the text, so Tools has index 1. The tab group's start index of 1 below
    // therefore points at this same page.
    EXPECT_EQ(pager->RurPages(1), tools);
    ASSERT_EQ(pager->TabGroups()->Count(), 1);
    EXPECT_EQ(pager->TabGroups()->Items(0)->Caption(), u"Table Tools");
    EXPECT_EQ(pager->TabGroups()->Items(0)->TabIndexStart(), 1);
}

} // namespace

namespace {

// The component has every name; those a custom control has not are what its class publishes
// beyond it, and the declared defaults are a new component's values.
void ExpectPublishes(const TObject& component, TClass cls, const std::set<String>& names)
{
    // PublishedNamesBeyond leaves out what TCustomControl already publishes, so such names are
    // dropped from the expected set as well; otherwise the comparison would fail on inherited
    // properties.
    std::set<String> ownNames;
    for (const String& name : names) {
        EXPECT_NE(GetPropInfo(component, name), nullptr) << ToUtf8(name);
        if (!GetPropInfo(TCustomControl::StaticClass(), name))
            ownNames.insert(name);
    }
    // Equality works both ways: a property the class publishes but the list lacks fails here just
    // as a listed one that is gone.
    EXPECT_EQ(PublishedNamesBeyond(cls, TCustomControl::StaticClass()), ownNames);
    // The component must come straight from its constructor: a property set beforehand would no
    // longer show the constructor's value to compare with the declared default.
    ExpectDefaultsAreTheValues(component, names);
}

} // namespace

TEST(PagerStreaming, PagerAndPagePublishTheirListsWithTheConstructorsDefaults)
{
    TForm owner(nullptr);
    ExpectPublishes(*new TRurToolBarPager(&owner), TRurToolBarPager::StaticClass(), PagerNames);
    // PagerValues sets parts by path, so Caption.Caption and Caption.MinWidth must both count as
    // the one published name Caption for this set to equal PagerNames.
    std::set<String> streamed = StreamedNames(PagerValues);
    // TabGroups has no entry in PagerValues, as the form text spells it out as a collection;
    // without this line the set would be one name short.
    streamed.insert(u"TabGroups");
    // Ties the two lists together: a property added to PagerNames without a value in PagerValues
    // fails here instead of being silently left out of the round trip.
    EXPECT_EQ(streamed, PagerNames) << "the form below sets every property";
    ExpectPublishes(*new TRurPage(&owner), TRurPage::StaticClass(), PageNames);
}

TEST(PagerStreaming, AFormSettingEveryPropertyReadsBackAndWritesBack)
{
    TScenicKept scenic;
    // The form text gives classes by name, so these must be registered before CreateForm reads it.
    RegisterClasses({TRibbonForm::StaticClass(), TImageList::StaticClass(), TPopupMenu::StaticClass()});
    // The samples get an owner of their own, so they are not among the components of the form
    // under test and cannot be found there by name.
    TForm sampleOwner(nullptr);
    const auto* sample = new TRurToolBarPager(&sampleOwner);
    const auto* samplePage = new TRurPage(&sampleOwner);
    // ActivePage names Tools, whose object comes later in the text, inside the pager, so that
    // reference can only be settled once the page has been read. The images, popup menu and styler
    // stand before the pager that refers to them.
    SetFormTexts({{u"TRibbonForm", "object RibbonForm: TRibbonForm\n"
                                   "  object Images: TImageList\n  end\n"
                                   "  object DisabledImages: TImageList\n  end\n"
                                   "  object Popup: TPopupMenu\n  end\n"
                                   // A scenic look: the styler links the ribbon's scenic switch.
                                   "  object Styler: TRurToolBarOfficeStyler\n    Style = bsWindows7\n  end\n"
                                   "  object Pager: TRurToolBarPager\n" +
                                       StreamedLines(*sample, PagerValues, "    ") +
                                       "    TabGroups = <\n"
                                       "      item\n"
                                       "        Caption = 'Table Tools'\n"
                                       "        TabIndexStart = 1\n"
                                       "        TabIndexEnd = 1\n"
                                       "      end>\n"
                                       "    object Home: TRurPage\n"
                                       "      Caption = 'Home'\n"
                                       "    end\n"
                                       "    object Tools: TRurPage\n" +
                                       StreamedLines(*samplePage, PageValues, "      ") +
                                       "    end\n"
                                       "  end\n"
                                       "end\n"}});
    std::unique_ptr<TRibbonForm> form(CreateForm<TRibbonForm>(nullptr));
    // Checked before writing, so that a failure here points to the reading, and one seen only in
    // the copy points to the round trip through the stream.
    ExpectRibbon(*form);

    TMemoryStream stream;
    WriteComponentToStream(stream, form.get());
    // Writing leaves the position at the end of the data; without going back to 0 the reader would
    // find nothing to read.
    stream.SetPosition(0);
    // Made by its constructor rather than by CreateForm, so the ribbon checked below comes from
    // the stream and not from the form text again.
    auto copy = std::make_unique<TRibbonForm>(nullptr);
    ReadComponentFromStream(stream, copy.get());
    ExpectRibbon(*copy);
}

namespace {

// A group that notes whether it was marked loaded before its own reading ended.
class TLoadWatchingGroup : public TRurToolBar {
    TAVIN_PUBLISHED_CLASS(TLoadWatchingGroup, TRurToolBar)
public:
    using TRurToolBar::TRurToolBar;
    // Starts as true so that the test also fails if Loaded is never called: only a call that finds
    // the group still unmarked turns it to false.
    bool MarkedBeforeItsLoaded = true;

protected:
    void Loaded() override
    {
        // Has to be taken before the inherited Loaded runs, since the group is expected to be
        // marked once its reading is over, and a later look could not tell who marked it.
        MarkedBeforeItsLoaded = PropertiesLoaded();
        TRurToolBar::Loaded();
    }
};

TAVIN_PUBLISHED(TLoadWatchingGroup) {}

// A form without handlers, used in two ways: read from a form text with a group on its page, and
// filled in code to be written to a stream.
class TGroupForm : public TForm {
    TAVIN_PUBLISHED_CLASS(TGroupForm, TForm)
public:
    using TForm::TForm;
};

TAVIN_PUBLISHED(TGroupForm) {}

} // namespace

// A group read with its page is loaded by its own reading, not by the page taking it halfway.
TEST(PagerStreaming, AGroupReadWithItsPageIsLoadedWhenItsReadingEnds)
{
    RegisterClasses({TGroupForm::StaticClass(), TLoadWatchingGroup::StaticClass()});
    // The group is nested in the page, so the page takes it while its reading is still going on,
    // which is the moment the test is about.
    SetFormTexts({{u"TGroupForm", "object GroupForm: TGroupForm\n"
                                  "  object Pager: TRurToolBarPager\n"
                                  "    object Home: TRurPage\n"
                                  "      object Clipboard: TLoadWatchingGroup\n"
                                  "      end\n"
                                  "    end\n"
                                  "  end\n"
                                  "end\n"}});
    std::unique_ptr<TGroupForm> form(CreateForm<TGroupForm>(nullptr));
    // The cast gives null both when no such component was read and when it is of another class, so
    // one check covers both.
    auto* group = dynamic_cast<TLoadWatchingGroup*>(form->FindComponent(u"Clipboard"));
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->MarkedBeforeItsLoaded);
    // The other half of the rule: the group must not be marked early, but must not be left
    // unmarked either.
    EXPECT_TRUE(group->PropertiesLoaded());
}

namespace {

// Goes through the pager's own page index, which is the tab order, and not through its child
// controls, whose order changes when a page is shown.
std::vector<String> TabCaptions(const TRurToolBarPager& pager)
{
    std::vector<String> captions;
    for (int i = 0; i < pager.RurPageCount(); ++i)
        captions.push_back(pager.RurPages(i)->Caption());
    return captions;
}

} // namespace

// The tabs come back in the order the user sees them, whichever page is active and however the
// pages were moved: showing a page brings it to the front of the pager's children.
TEST(PagerStreaming, PagesAreWrittenInTabOrder)
{
    RegisterClass(TGroupForm::StaticClass());
    const struct {
        const char* what;
        // The active index counts the pages before any move, and -1 means no move. In the second
        // case View, at index 2, is shown and then moved to 0, turning Home, Insert, View into
        // View, Home, Insert.
        int active, moveFrom, moveTo;
        std::vector<String> order;
    } cases[] = {
        {"middle page active", 1, -1, -1, {u"Home", u"Insert", u"View"}},
        {"last page moved first", 2, 2, 0, {u"View", u"Home", u"Insert"}},
    };
    for (const auto& c : cases) {
        TGroupForm form(nullptr);
        auto* pager = new TRurToolBarPager(&form);
        // The copy's pager is looked up by this name after reading, so it has to be set before the
        // form is written.
        pager->SetName(u"Pager");
        pager->SetParent(&form);
        for (const char16_t* caption : {u"Home", u"Insert", u"View"}) {
            auto* page = new TRurPage(&form);
            page->SetName(caption);
            page->SetCaption(caption);
            pager->AddRurPage(page);
        }
        // Showing the page comes before the move, so the order of the children is already
        // disturbed when the tabs are rearranged and the form is written.
        pager->SetActivePageIndex(c.active);
        if (c.moveFrom >= 0)
            pager->MoveRurPage(c.moveFrom, c.moveTo);
        // Confirms the order in memory first, so that a mismatch after reading lies in the
        // streaming and not in the move. A failure here ends the test, skipping the later cases.
        ASSERT_EQ(TabCaptions(*pager), c.order) << c.what;

        TMemoryStream stream;
        WriteComponentToStream(stream, &form);
        stream.SetPosition(0);
        // An empty form for each case: its pager and pages exist only because the stream brought
        // them.
        TGroupForm copy(nullptr);
        ReadComponentFromStream(stream, &copy);
        auto* read = dynamic_cast<TRurToolBarPager*>(copy.FindComponent(u"Pager"));
        ASSERT_NE(read, nullptr) << c.what;
        EXPECT_EQ(TabCaptions(*read), c.order) << c.what;
    }
}
