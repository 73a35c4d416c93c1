// Every component class the tool's start-up registers (the framework's and both kits'), made in
// code with its members away from their defaults, written with the framework's writer and read
// back through CreateForm as the tool reads its form, nothing registered by hand: the form read
// back holds the same members and writes the same text. Beside it, what such a round trip lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "ActnList.h"
#include "AppUnits.h"
#include "ExtCtrls.h"
#include "GuiTestSupport.h"
#include "RoundTripMembers.h"
#include "RurQuickAccessToolBar.h"
#include "RurRibbonPager.h"
#include "RurToolBarStylers.h"
#include "RurToolBar_ToolBar.h"
#include "StdCtrls.h"
#include "Streaming.h"
#include "WrittenFormText.h"
#include "scFontBoxes.h"
#include "scFrameBar.h"
#include "scPageViewer.h"

namespace {

class TToolUnitsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { FUnits.Initialize(); }
    void TearDown() override { FUnits.Finalize(); }

private:
    TUnitStartup FUnits{AppUnits()};
};

[[maybe_unused]] ::testing::Environment* const ToolUnits =
    ::testing::AddGlobalTestEnvironment(new TToolUnitsEnvironment);

using TFormPtr = std::unique_ptr<TRoundTripForm, TFreeComponent>;

TFormPtr MadeForm()
{
    TFormPtr form(new TRoundTripForm(nullptr));
    form->SetName(u"F");
    return form;
}

// The form read through CreateForm from what the framework's writer wrote of made.
TFormPtr ReadBack(const std::string& written)
{
    SetFormTexts({{u"TRoundTripForm", written}});
    return TFormPtr(CreateForm<TRoundTripForm>(nullptr));
}

TFormPtr WrittenAndReadBack(TRoundTripForm* made) { return ReadBack(WrittenFormText(made)); }

// Registered component classes that cannot be made alone on a form, and why.
const std::map<String, const char*> LeftOut = {
    {u"TMenuItem", "an item is written inside its menu; made alone it has no place in a text"},
    {u"TRurQuickAccessToolBar", "stands only on a ribbon pager (elsewhere it raises Invalid Parent)"},
};

// Members the table leaves at their defaults, and why: they cannot be moved or a class sets them
// itself, or their fault is not yet mended. A class's entry holds for the classes derived from it,
// wherever an object of it is held ("Size" of TFont is every font's); the member "*" names every
// member that refers to a component of the class.
struct TLeftMember {
    const char* Member;
    const char* Why;
};
const std::multimap<String, TLeftMember> LeftMembers = {
    {u"TComponent", {"Name", "the name heads the component's text, it is no member of it"}},
    {u"TComponent", {"Version", "the kit's version: a constant, not written or not taken"}},
    {u"TFont", {"Size", "never written: Height carries the size"}},
    {u"TscFontListBox", {"TrueTypeOnly", "never written"}},
    {u"TscFontComboBox", {"TrueTypeOnly", "never written"}},
    {u"TRurPage", {"PageIndex", "never written: a page's place in its pager is its place in the text"}},
    {u"TCustomImageList", {"*", "the tool registers no image list class: no text it reads holds one"}},
    {u"TscCustomImageCollection", {"*", "the tool registers no image collection class: no text it reads holds one"}},
    {u"TDataSource", {"*", "the tool registers no data source class: no text it reads holds one"}},
    {u"TRoundTripForm", {"TabOrder", "a form stands in no parent's tab order"}},
    {u"TCustomColorBox", {"Selected", "the lines the table gives the box replace its colours: none to select"}},
    {u"TCustomColorListBox", {"Selected", "the lines the table gives the box replace its colours: none to select"}},
    {u"TPanel", {"ParentColor", "following the form's colour puts the moved Color back"}},
    {u"TscGPPanel", {"ParentColor", "following the form's colour puts the moved Color back"}},
    {u"TscPanel", {"ParentColor", "following the form's colour puts the moved Color back"}},
    {u"TscPageViewerPage", {"ParentFont", "following the parent's font puts the moved Font back"}},
    {u"TStatusBar", {"Font", "UseSystemFont, moved, gives the bar the system's font"}},
    {u"TscStatusBar", {"Font", "UseSystemFont, moved, gives the bar the system's font"}},
    {u"TscStatusBar", {"ParentFont", "UseSystemFont, moved, gives the bar the system's font"}},
    {u"TRurToolBar", {"ToolBarIndex", "a group's place on a ribbon page: none on a form"}},
    {u"TRurToolBarPager", {"ActivePage", "a page is the pager's only once added to it, which no reference does"}},
    {u"TscFrameBar", {"ActiveFrameIndex", "no frame to show: its items name no frame class"}},
    {u"TscStyledForm", {"DWMClientShadow", "no shadow of the desktop window manager under the test's display"}},
    {u"TRurAppStyler", {"AutoThemeAdapt", "on, the style follows the system's theme when read"}},
    {u"TRurFormStyler", {"AutoThemeAdapt", "on, the style follows the system's theme when read"}},
    {u"TRurMenuOfficeStyler", {"AutoThemeAdapt", "on, the looks follow the system's theme when read"}},
    {u"TRurToolBarOfficeStyler", {"AutoThemeAdapt", "on, the looks follow the system's theme when read"}},
    {u"TRurMainMenu", {"OwnerDraw", "the kit's menus always draw their items themselves"}},
    {u"TRurPopupMenu", {"OwnerDraw", "the kit's menus always draw their items themselves"}},
    {u"TRurFormStyler", {"Style", "with Metro on, the look read is the tones', custom, whatever style is written"}},
};

bool IsNamed(TClass cls, const String& member)
{
    for (; cls; cls = cls->ClassParent()) {
        const auto [from, to] = LeftMembers.equal_range(cls->ClassName());
        for (auto it = from; it != to; ++it)
            if (SameText(FromUtf8(it->second.Member), member))
                return true;
    }
    return false;
}

bool IsLeftMember(TClass owner, const String& member)
{
    const TPropInfo* prop = GetPropInfo(owner, member);
    return IsNamed(owner, member) || (prop && prop->Type.Kind == tkClass && IsNamed(prop->Type.ClassType, u"*"));
}

// Why the class takes no part in the round trip; null when it does.
const char* LeftOutReason(TClass cls)
{
    if (!cls->InheritsFrom(TComponent::StaticClass()))
        return "not a component";
    if (cls->InheritsFrom(TCustomForm::StaticClass()))
        return "a form is the root of its own text, never a component of another: the root's row moves a form's members";
    const auto it = LeftOut.find(cls->ClassName());
    return it == LeftOut.end() ? nullptr : it->second;
}

// Classes the table makes otherwise than their constructors do, and why: the value the table
// gives one member would keep another from moving, by the class's design. Before runs ahead of
// the moving, so that what it sets is what the table moves away from; After once it is done.
struct TMaking {
    void (*Before)(TComponent&);
    void (*After)(TComponent&);
};

// A drop-down or simple box, the table's next style after the drop-down, has only the default look.
void MadeAsDropDownList(TComponent& box) { static_cast<TscCustomComboBox&>(box).SetStyle(csDropDownList); }

// The next device after the screen is the printer, and the test's system has none: nothing to list.
void MadeForScreenAndPrinter(TComponent& box) { SetOrdProp(box, *GetPropInfo(box.ClassType(), u"Device"), fdBoth); }

// Every item moved becomes a header, which cannot be selected: a first item made a header becomes
// a picture.
void MadeWithAHeader(TComponent& menu) { static_cast<TscGalleryMenu&>(menu).Items()->Add()->SetHeader(true); }

// Moved on, AutoScroll makes the ranges follow the buttons: made on, it is moved off.
void MadeScrollingItself(TComponent& bar) { static_cast<TscFrameBar&>(bar).SetAutoScroll(true); }

// Made as large as the table's constraints, the viewer would keep its size as made.
void MadeSmall(TComponent& control) { static_cast<TControl&>(control).SetBounds(0, 0, 200, 120); }

// The pages the table lists are made on the form, shown: the viewer shows each in turn, as a
// program does, and so hides all but the one it shows, as it does when read.
void ShowEachPage(TComponent& component)
{
    auto& viewer = static_cast<TscPageViewer&>(component);
    const int shown = viewer.PageIndex();
    for (int i = 0; i < viewer.Pages()->Count(); ++i)
        viewer.SetPageIndex(i);
    viewer.SetPageIndex(shown);
}

const std::map<String, TMaking> Makings = {
    {u"TscComboBox", {MadeAsDropDownList, nullptr}},
    {u"TscFontSizeComboBox", {MadeAsDropDownList, nullptr}},
    {u"TscFontListBox", {MadeForScreenAndPrinter, nullptr}},
    {u"TscFontComboBox", {MadeForScreenAndPrinter, nullptr}},
    {u"TscGalleryMenu", {MadeWithAHeader, nullptr}},
    {u"TscFrameBar", {MadeScrollingItself, nullptr}},
    {u"TscPageViewer", {MadeSmall, ShowEachPage}},
};

const TMaking* MakingOf(TClass cls)
{
    for (; cls; cls = cls->ClassParent())
        if (const auto it = Makings.find(cls->ClassName()); it != Makings.end())
            return &it->second;
    return nullptr;
}

// Where two written texts part, with the printable bytes around it in each.
std::string WhereTheyPart(const std::string& a, const std::string& b)
{
    const auto at = static_cast<size_t>(std::ranges::mismatch(a, b).in1 - a.begin());
    auto around = [at](const std::string& s) {
        std::string shown = s.substr(at > 24 ? at - 24 : 0, 48);
        std::ranges::replace_if(shown, [](char c) { return c < ' ' || c > '~'; }, '.');
        return shown;
    };
    return "at byte " + std::to_string(at) + ": " + around(a) + " / " + around(b);
}

// Names component, made on form, and moves its members away from their defaults; a member written
// as it was made and not named among the left members fails, named, so a gap in the moving shows.
void MoveAway(TComponent& component, TRoundTripForm& form, const String& name)
{
    const TMaking* making = MakingOf(component.ClassType());
    if (making && making->Before)
        making->Before(component);
    AddItems(component);
    const TMemberTexts made = MemberTexts(component, IsLeftMember);
    component.SetName(name);
    MoveAwayFromDefaults(component, form, IsLeftMember);
    if (making && making->After)
        making->After(component);
    for (const std::string& member : UnmovedMembers(made, MemberTexts(component, IsLeftMember)))
        ADD_FAILURE() << ToUtf8(component.ClassName()) << "." << member << " is written as made";
}

// Writes made, reads it back twice (the second time from what the first form read wrote: what a
// reading sets aside for later is written again) and compares the component named name with
// what was made (the form itself when name is empty).
void ExpectReadBackTheSame(TRoundTripForm& made, const String& name)
{
    auto named = [&name](TRoundTripForm& form) { return name.empty() ? &form : form.FindComponent(name); };
    const std::string written = WrittenFormText(&made);
    std::string text = written;
    for (const char* reading : {"read once", "read from what the form read wrote"}) {
        SCOPED_TRACE(reading);
        TFormPtr read = ReadBack(text);
        TComponent* readComponent = named(*read);
        ASSERT_NE(readComponent, nullptr) << "nothing named " << ToUtf8(name) << " read back";
        EXPECT_EQ(DifferingMembers(*named(made), *readComponent), "");
        text = WrittenFormText(read.get());
        EXPECT_TRUE(text == written) << "the form read back writes another text " << WhereTheyPart(written, text);
    }
}

void ExpectKeptOnRoundTrip(TClass cls)
{
    TFormPtr made = MadeForm();
    TComponent* component = cls->CreateComponent(made.get());
    if (auto* control = dynamic_cast<TControl*>(component))
        control->SetParent(made.get());
    if (dynamic_cast<TWinControl*>(component)) {
        // A windowed sibling, so that the tab order has somewhere to move.
        auto* sibling = new TPanel(made.get());
        sibling->SetName(u"Sibling");
        sibling->SetParent(made.get());
    }
    MoveAway(*component, *made, u"C");
    ExpectReadBackTheSame(*made, u"C");
}

TEST(FormRoundTrip, EveryRegisteredComponentClassKeepsItsMembers)
{
    for (TClass cls : RegisteredClasses()) {
        if (LeftOutReason(cls))
            continue;
        SCOPED_TRACE(ToUtf8(cls->ClassName()));
        try {
            ExpectKeptOnRoundTrip(cls);
        } catch (const Exception& e) {
            ADD_FAILURE() << "raised " << ToUtf8(e.Message());
        }
    }
    SCOPED_TRACE("a form as the root");
    TFormPtr made(new TRoundTripForm(nullptr));
    MoveAway(*made, *made, u"F");
    ExpectReadBackTheSame(*made, String());
}

TEST(FormRoundTrip, TheToolReadsTheOfficeStylerAndTheRibbon)
{
    SetFormTexts({{u"TRoundTripForm", "object F: TRoundTripForm\n"
                                      "  object S: TRurToolBarOfficeStyler\n  end\n"
                                      "  object P: TRurToolBarPager\n  end\nend\n"}});
    TFormPtr read(CreateForm<TRoundTripForm>(nullptr));
    EXPECT_NE(dynamic_cast<TRurToolBarOfficeStyler*>(read->FindComponent(u"S")), nullptr);
    EXPECT_NE(dynamic_cast<TRurToolBarPager*>(read->FindComponent(u"P")), nullptr);
}

TEST(FormRoundTrip, TheControlsReadOntoTheQuickAccessBarKnowIt)
{
    SetFormTexts({{u"TRoundTripForm", "object F: TRoundTripForm\n  object P: TRurToolBarPager\n"
                                      "    object Q: TRurQuickAccessToolBar\n"
                                      "      object S: TRurToolBarSeparator\n      end\n"
                                      "      object B: TRurToolBarButton\n      end\n"
                                      "    end\n  end\nend\n"}});
    TFormPtr read(CreateForm<TRoundTripForm>(nullptr));
    auto* bar = dynamic_cast<TRurQuickAccessToolBar*>(read->FindComponent(u"Q"));
    ASSERT_NE(bar, nullptr);
    for (const char16_t* name : {u"S", u"B"}) {
        auto* control = dynamic_cast<TRurCustomToolBarControl*>(read->FindComponent(name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->RurQuickAccessToolBar(), bar) << ToUtf8(name);
    }
}

TEST(FormRoundTrip, AFormsShowHintReachesTheControlsThatTakeTheirParents)
{
    TFormPtr made = MadeForm();
    auto* panel = new TPanel(made.get());
    panel->SetParent(made.get());
    auto* inPanel = new TButton(made.get());
    inPanel->SetParent(panel);
    auto* own = new TButton(made.get());
    own->SetParent(made.get());
    own->SetShowHint(false);
    made->SetShowHint(true);
    EXPECT_TRUE(panel->ShowHint());
    EXPECT_TRUE(inPanel->ShowHint()) << "a grandchild follows its parent's new value";
    EXPECT_FALSE(own->ShowHint()) << "a control with its own value keeps it";
    made->SetShowHint(false);
    EXPECT_FALSE(inPanel->ShowHint());
}

TEST(FormRoundTrip, AnActionOutsideAListIsWrittenWithTheForm)
{
    TFormPtr made = MadeForm();
    auto* action = new TAction(made.get());
    action->SetName(u"Loose");
    action->SetCaption(u"ذخیره");
    auto* listed = new TAction(made.get());
    listed->SetName(u"Listed");
    listed->SetActionList(new TActionList(made.get()));
    EXPECT_FALSE(action->HasParent());
    EXPECT_TRUE(listed->HasParent());
    TFormPtr read = WrittenAndReadBack(made.get());
    auto* readAction = dynamic_cast<TAction*>(read->FindComponent(u"Loose"));
    ASSERT_NE(readAction, nullptr);
    EXPECT_EQ(readAction->Caption(), u"ذخیره");
}

TEST(FormRoundTrip, AFormKeepsWhetherItIsVisible)
{
    for (bool visible : {false, true}) {
        TFormPtr made = MadeForm();
        made->SetVisible(visible);
        TFormPtr read = WrittenAndReadBack(made.get());
        EXPECT_EQ(read->Visible(), visible);
    }
}

TEST(FormRoundTrip, APageViewersPageKeepsItsAlignAndBorder)
{
    struct TRow {
        TAlign Align;
        TFormBorderStyle Border;
    };
    for (const TRow& row : {TRow{alClient, bsNone}, TRow{alNone, bsSingle}, TRow{alTop, bsNone}}) {
        TFormPtr made = MadeForm();
        auto* page = new TscPageViewerPage(made.get());
        page->SetName(u"Page");
        page->SetParent(made.get());
        page->SetAlign(row.Align);
        page->SetBorderStyle(row.Border);
        TFormPtr read = WrittenAndReadBack(made.get());
        auto* readPage = static_cast<TscPageViewerPage*>(read->FindComponent(u"Page"));
        EXPECT_EQ(readPage->Align(), row.Align);
        EXPECT_EQ(readPage->BorderStyle(), row.Border);
    }
}

TEST(FormRoundTrip, ARibbonPageKeepsTheOrderOfItsGroups)
{
    TFormPtr made = MadeForm();
    auto* pager = new TRurToolBarPager(made.get());
    pager->SetName(u"Pager");
    pager->SetParent(made.get());
    auto* page = new TRurPage(made.get());
    page->SetName(u"Home");
    pager->AddRurPage(page);
    for (const char16_t* name : {u"A", u"B", u"C"}) {
        auto* group = new TRurToolBar(made.get());
        group->SetName(name);
        page->AddRurToolBar(group);
    }
    static_cast<TRurToolBar*>(made->FindComponent(u"C"))->SetToolBarIndex(0);
    static_cast<TRurToolBar*>(made->FindComponent(u"A"))->SetToolBarIndex(2);
    ASSERT_EQ(page->RurToolBars(0)->Name() + page->RurToolBars(1)->Name() + page->RurToolBars(2)->Name(), u"CBA");
    TFormPtr read = WrittenAndReadBack(made.get());
    auto* readPager = dynamic_cast<TRurToolBarPager*>(read->FindComponent(u"Pager"));
    ASSERT_NE(readPager, nullptr);
    ASSERT_EQ(readPager->RurPageCount(), 1);
    TRurPage* readPage = readPager->RurPages(0);
    ASSERT_EQ(readPage->RurToolBarCount(), 3);
    EXPECT_EQ(ToUtf8(readPage->RurToolBars(0)->Name() + readPage->RurToolBars(1)->Name() + readPage->RurToolBars(2)->Name()),
              "CBA");
}

} // namespace
