// The properties and events the list, tree, list view, extended combo and rich edit wrappers publish
// for their system controls: each read from a form resource, acting on the system's control, and
// written back as read; then what the new behaviours do when used.
#include <gtest/gtest.h>

#include <richedit.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "WrittenFormText.h"
#include "Streaming.h"
#include "ViewReading.h"
#include "WideText.h"
#include "scComboBoxEx.h"
#include "scCoolBar.h"
#include "scFontBoxes.h"
#include "scListControls.h"
#include "scListView.h"
#include "scMemo.h"
#include "scRichEdit.h"
#include "scTreeView.h"

namespace {

// Turns tables of class names and property lines into form text, loads it into real controls and
// compares the result with window styles, message answers and the wrappers' own getters. The
// form's handlers are empty: they only give the event lines a method of fitting signature to bind
// to. Controls are named Control1, Control2 and so on in table order, and the tests look them up
// by the same count, so the builders and the lookups must walk a table in the same order. What a
// loaded form writes is searched for the property names, then read into a second form that must
// write the same text. The later tests build their controls in code and drive them mostly through
// window messages.
class TSurfaceForm : public TForm {
    TAVIN_PUBLISHED_CLASS(TSurfaceForm, TForm)
public:
    using TForm::TForm;
    void Notified(TObject*) {}
    void NodeAsked(TObject*, TTreeNode*, bool&) {}
    void NodeChanged(TObject*, TTreeNode*) {}
    void NodeEdited(TObject*, TTreeNode*, String&) {}
    void ItemDrawn(TCustomListView*, TListItem*, TRect, TCustomDrawState) {}
    void NodesCompared(TObject*, TTreeNode*, TTreeNode*, int&) {}
    void NodeHinted(TObject*, TTreeNode*, String&) {}
    void TreeDrawn(TCustomTreeView*, TRect, bool&) {}
    void NodeDrawn(TCustomTreeView*, TTreeNode*, TCustomDrawState, bool&) {}
    void ItemNoted(TObject*, TListItem*) {}
    void ItemAsked(TObject*, TListItem*, bool&) {}
    void ItemEdited(TObject*, TListItem*, String&) {}
    void ItemsCompared(TObject*, TListItem*, TListItem*, int&) {}
    void ItemChanging(TObject*, TListItem*, TItemChange, bool&) {}
    void ItemChanged(TObject*, TListItem*, TItemChange) {}
    void MouseActivated(TObject*, TMouseButton, TShiftState, int, int, int, TMouseActivate&) {}
    void RangeAsked(TObject*, int, int, bool&) {}
    void ResizeAsked(TObject*, TRect) {}
    void ColumnRightClicked(TObject*, TListColumn*, TPoint) {}
    void SubItemImageAsked(TObject*, TListItem*, int, int&) {}
    void DataHinted(TObject*, int, int) {}
    void DataFound(TObject*, TItemFind, const String&, TPoint, void*, int, TSearchDirection, bool, int&) {}
    void DataStatesChanged(TObject*, int, int, TItemStates, TItemStates) {}
    void ContextAsked(TObject*, TPoint, bool&) {}
    void Gestured(TObject*, const TGestureEventInfo&, bool&) {}
    void WheelTurned(TObject*, TShiftState, int, TPoint, bool&) {}
    void WheelNotched(TObject*, TShiftState, TPoint, bool&) {}
};

// An event line in the tables names its handler as text, so a method used there needs its entry
// here as well as its declaration in the class.
TAVIN_PUBLISHED(TSurfaceForm)
{
    TAVIN_METHOD(Notified);
    TAVIN_METHOD(NodeAsked);
    TAVIN_METHOD(NodeChanged);
    TAVIN_METHOD(NodeEdited);
    TAVIN_METHOD(ItemDrawn);
    TAVIN_METHOD(NodesCompared);
    TAVIN_METHOD(NodeHinted);
    TAVIN_METHOD(TreeDrawn);
    TAVIN_METHOD(NodeDrawn);
    TAVIN_METHOD(ItemNoted);
    TAVIN_METHOD(ItemAsked);
    TAVIN_METHOD(ItemEdited);
    TAVIN_METHOD(ItemsCompared);
    TAVIN_METHOD(ItemChanging);
    TAVIN_METHOD(ItemChanged);
    TAVIN_METHOD(MouseActivated);
    TAVIN_METHOD(RangeAsked);
    TAVIN_METHOD(ResizeAsked);
    TAVIN_METHOD(ColumnRightClicked);
    TAVIN_METHOD(SubItemImageAsked);
    TAVIN_METHOD(DataHinted);
    TAVIN_METHOD(DataFound);
    TAVIN_METHOD(DataStatesChanged);
    TAVIN_METHOD(ContextAsked);
    TAVIN_METHOD(Gestured);
    TAVIN_METHOD(WheelTurned);
    TAVIN_METHOD(WheelNotched);
}

LONG_PTR StyleOf(TWinControl* control) { return GetWindowLongPtrW(control->Handle(), GWL_STYLE); }
LONG_PTR ExStyleOf(TWinControl* control) { return GetWindowLongPtrW(control->Handle(), GWL_EXSTYLE); }

// One control of the form: its class, the properties the resource sets, and what they must have
// done to the system's control.
struct TSurfaceCase {
    // A class may stand in more than one row, as TscListView does, because a row's control is
    // found by its position and not by its class.
    const char* ClassName;
    // Each line ends in a newline, the last one too, since the control's closing "end" is appended
    // straight after. A line that starts with a space continues the value above it and is not
    // taken for a property.
    const char* Properties;
    // Runs once the whole form is loaded and gets the control made from this row, so it may cast
    // to the row's class without a test.
    std::function<void(TWinControl*)> Check;
};

const TSurfaceCase SurfaceCases[] = {
    {"TscListBox", "AutoComplete = False\nBorderStyle = bsNone\nOnMouseActivate = MouseActivated\n",
     [](TWinControl* c) {
         EXPECT_FALSE(static_cast<TscListBox*>(c)->AutoComplete());
         EXPECT_EQ(ExStyleOf(c) & WS_EX_CLIENTEDGE, 0);
     }},
    {"TscCheckListBox", "AutoComplete = False\nBorderStyle = bsNone\nOnMouseActivate = MouseActivated\n",
     [](TWinControl* c) {
         EXPECT_FALSE(static_cast<TscCheckListBox*>(c)->AutoComplete());
         EXPECT_EQ(ExStyleOf(c) & WS_EX_CLIENTEDGE, 0);
     }},
    {"TscFontListBox", "AutoComplete = False\nBorderStyle = bsNone\n",
     [](TWinControl* c) {
         EXPECT_FALSE(static_cast<TscFontListBox*>(c)->AutoComplete());
         EXPECT_EQ(ExStyleOf(c) & WS_EX_CLIENTEDGE, 0);
     }},
    {"TscComboBox", "AutoComplete = False\n",
     [](TWinControl* c) { EXPECT_FALSE(static_cast<TscComboBox*>(c)->AutoComplete()); }},
    {"TscFontComboBox", "AutoComplete = False\n",
     [](TWinControl* c) { EXPECT_FALSE(static_cast<TscFontComboBox*>(c)->AutoComplete()); }},
    {"TscFontSizeComboBox", "AutoComplete = False\n",
     [](TWinControl* c) { EXPECT_FALSE(static_cast<TscFontSizeComboBox*>(c)->AutoComplete()); }},
    // Made without bevel edges, a bevel takes nothing of the bar's client area.
    {"TscCoolBar", "BevelKind = bkFlat\n",
     [](TWinControl* c) {
         EXPECT_TRUE(c->BevelEdges().Empty());
         EXPECT_EQ(c->ClientWidth(), c->Width());
         EXPECT_EQ(c->ClientHeight(), c->Height());
     }},
    {"TscTreeView",
     "AutoExpand = True\nBorderStyle = bsNone\nChangeDelay = 50\nHotTrack = True\n"
     "Items.Nodes = (\n 0 'pear' 1 2 -1 -1\n 1 'stalk' -1 -1 -1 -1\n 0 'apple' -1 -1 -1 -1)\n"
     "MultiSelect = True\nMultiSelectStyle = [msControlSelect, msShiftSelect]\nReadOnly = True\n"
     "SortType = stText\nToolTips = False\nOnChanging = NodeAsked\nOnExpanding = NodeAsked\n"
     "OnExpanded = NodeChanged\nOnCollapsing = NodeAsked\nOnCollapsed = NodeChanged\nOnEditing = NodeAsked\n"
     "OnEdited = NodeEdited\nOnCancelEdit = NodeChanged\nOnAddition = NodeChanged\nOnDeletion = NodeChanged\n"
     "OnCompare = NodesCompared\nOnGetImageIndex = NodeChanged\nOnGetSelectedIndex = NodeChanged\n"
     "OnHint = NodeHinted\nOnCustomDraw = TreeDrawn\nOnCustomDrawItem = NodeDrawn\n",
     [](TWinControl* c) {
         auto* tree = static_cast<TscTreeView*>(c);
         const LONG_PTR style = StyleOf(c);
         // TVS_EDITLABELS is in the mask but not in the expected value: ReadOnly = True must keep
         // that bit off, while the other three must be on for AutoExpand, HotTrack and ToolTips =
         // False.
         EXPECT_EQ(style & (TVS_SINGLEEXPAND | TVS_TRACKSELECT | TVS_NOTOOLTIPS | TVS_EDITLABELS),
                   TVS_SINGLEEXPAND | TVS_TRACKSELECT | TVS_NOTOOLTIPS);
         EXPECT_EQ(ExStyleOf(c) & WS_EX_CLIENTEDGE, 0);
         EXPECT_EQ(tree->ChangeDelay(), 50);
         EXPECT_TRUE(tree->MultiSelect());
         EXPECT_EQ(tree->MultiSelectStyle(), (TMultiSelectStyle{msControlSelect, msShiftSelect}));
         // The nodes in their texts' order, in the window too, with their images and shape.
         ASSERT_EQ(tree->Items()->Count(), 3);
         // The resource lists pear, its child stalk, then apple. Sorted by text, the roots become
         // apple and pear, and a child follows its parent in the flat index: apple 0, pear 1,
         // stalk 2.
         EXPECT_EQ(tree->Items()->Item(0)->Text(), u"apple");
         EXPECT_EQ(tree->Items()->Item(1)->Text(), u"pear");
         EXPECT_EQ(tree->Items()->Item(1)->ImageIndex(), 1);
         EXPECT_EQ(tree->Items()->Item(1)->SelectedIndex(), 2);
         EXPECT_EQ(tree->Items()->Item(2)->Parent(), tree->Items()->Item(1));
         // The wrapper's node list could be sorted while the window is not, so the window is asked
         // for its own first root.
         const auto root = reinterpret_cast<HTREEITEM>(SendMessageW(c->Handle(), TVM_GETNEXTITEM, TVGN_ROOT, 0));
         EXPECT_EQ(TreeItemText(c->Handle(), root), u"apple");
     }},
    {"TscListView",
     "AllocBy = 100\nBorderStyle = bsNone\nColumnClick = False\nFlatScrollBars = True\nHotTrack = True\n"
     "HotTrackStyles = [htHandPoint, htUnderlineHot]\nHoverTime = 300\n"
     "Items.Items = (\n 'pear' 2 ('ripe' 'green')\n 'apple' -1 ())\nSortType = stText\nViewStyle = vsReport\n"
     "OnEditing = ItemAsked\nOnEdited = ItemEdited\nOnCompare = ItemsCompared\nOnDeletion = ItemNoted\n"
     "OnInsertion = ItemNoted\nOnChanging = ItemChanging\nOnChange = ItemChanged\nOnGetImageIndex = ItemNoted\n"
     "OnGetSubItemImage = SubItemImageAsked\nOnInfoTip = ItemEdited\nOnColumnRightClick = ColumnRightClicked\n"
     "OnColumnDragged = Notified\n",
     [](TWinControl* c) {
         auto* list = static_cast<TscListView*>(c);
         EXPECT_EQ(list->AllocBy(), 100);
         EXPECT_NE(StyleOf(c) & LVS_NOSORTHEADER, 0);
         EXPECT_EQ(ExStyleOf(c) & WS_EX_CLIENTEDGE, 0);
         const auto extended = SendMessageW(c->Handle(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
         // A list with an OnInfoTip handler shows tips.
         const LRESULT wanted =
             LVS_EX_FLATSB | LVS_EX_TRACKSELECT | LVS_EX_ONECLICKACTIVATE | LVS_EX_UNDERLINEHOT | LVS_EX_INFOTIP;
         // LVS_EX_UNDERLINECOLD is masked in but not wanted, so the test also fails if
         // htUnderlineHot underlines items that are not hot.
         EXPECT_EQ(extended & (wanted | LVS_EX_UNDERLINECOLD), wanted);
         EXPECT_EQ(SendMessageW(c->Handle(), LVM_GETHOVERTIME, 0, 0), 300);
         ASSERT_EQ(list->Items()->Count(), 2);
         EXPECT_EQ(list->Items()->Item(1)->Caption(), u"pear");
         EXPECT_EQ(list->Items()->Item(1)->ImageIndex(), 2);
         // Sorting moves pear from index 0 to 1, and its image and sub-items must move with it:
         // Strings(1) is the second of 'ripe' and 'green'.
         EXPECT_EQ(list->Items()->Item(1)->SubItems()->Strings(1), u"green");
         EXPECT_EQ(ListItemText(c->Handle(), 0), u"apple");
     }},
    {"TscListView",
     "OwnerData = True\nOwnerDraw = True\nShowWorkAreas = True\nViewStyle = vsReport\n"
     "Items.Items = (\n 'one' -1 ('first')\n 'two' -1 ())\nOnDrawItem = ItemDrawn\nOnData = ItemNoted\n"
     "OnDataHint = DataHinted\nOnDataFind = DataFound\nOnDataStateChange = DataStatesChanged\n",
     [](TWinControl* c) {
         EXPECT_EQ(StyleOf(c) & (LVS_OWNERDATA | LVS_OWNERDRAWFIXED), LVS_OWNERDATA | LVS_OWNERDRAWFIXED);
         EXPECT_TRUE(static_cast<TscListView*>(c)->ShowWorkAreas());
         // The control holds only the number of items and asks for their texts.
         EXPECT_EQ(SendMessageW(c->Handle(), LVM_GETITEMCOUNT, 0, 0), 2);
         // No SortType is set in this row, so 'two' stays at index 1, where the resource puts it.
         EXPECT_EQ(ListItemText(c->Handle(), 1), u"two");
     }},
    {"TscComboBoxEx",
     "StyleEx = [csExCaseSensitive, csExNoSizeLimit]\nAutoCompleteOptions = [acoAutoSuggest]\nMaxLength = 5\n"
     "OnBeginEdit = Notified\nOnEndEdit = Notified\n",
     [](TWinControl* c) {
         auto* box = static_cast<TscComboBoxEx*>(c);
         EXPECT_EQ(SendMessageW(c->Handle(), CBEM_GETEXTENDEDSTYLE, 0, 0) & (CBES_EX_CASESENSITIVE | CBES_EX_NOSIZELIMIT),
                   CBES_EX_CASESENSITIVE | CBES_EX_NOSIZELIMIT);
         EXPECT_EQ(box->AutoCompleteOptions(), TAutoCompleteOptions{acoAutoSuggest});
         // The limit is read from the edit inside the extended combo, because that is the window
         // the user types into.
         EXPECT_EQ(SendMessageW(box->EditHandle(), EM_GETLIMITTEXT, 0, 0), 5);
     }},
    {"TscRichEdit",
     "HideSelection = False\nHideScrollBars = False\nPlainText = True\nWantTabs = True\nZoom = 150\n"
     "OnSelectionChange = Notified\nOnProtectChange = RangeAsked\nOnResizeRequest = ResizeAsked\n"
     "OnSaveClipboard = RangeAsked\nOnMouseActivate = MouseActivated\n",
     [](TWinControl* c) {
         EXPECT_EQ(StyleOf(c) & (ES_NOHIDESEL | ES_DISABLENOSCROLL), ES_NOHIDESEL | ES_DISABLENOSCROLL);
         EXPECT_NE(SendMessageW(c->Handle(), EM_GETTEXTMODE, 0, 0) & TM_PLAINTEXT, 0);
         EXPECT_NE(SendMessageW(c->Handle(), WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB, 0);
         int numerator = 0, denominator = 0;
         SendMessageW(c->Handle(), EM_GETZOOM, reinterpret_cast<WPARAM>(&numerator),
                      reinterpret_cast<LPARAM>(&denominator));
         // The control reports its zoom as a fraction, and cross-multiplying accepts any pair with
         // the right ratio: 3/2 gives 3 * 100 = 2 * 150, and 150/100 passes as well.
         EXPECT_EQ(numerator * 100, denominator * 150);
     }},
};

// The members every windowed control publishes, set away from their defaults, and what each must
// read as afterwards.
constexpr const char* CommonMembers =
    "BevelEdges = [beLeft, beBottom]\nBevelInner = bvSpace\nBevelKind = bkFlat\nBevelOuter = bvRaised\n"
    "BevelWidth = 2\nBorderWidth = 3\nCtl3D = False\nParentCtl3D = False\nDoubleBuffered = True\n"
    "ParentDoubleBuffered = False\nImeMode = imClose\n"
    "ImeName = 'An input method'\nTouch.InteractiveGestures = [igPan, igRotate]\n"
    "Touch.InteractiveGestureOptions = [igoPanInertia]\nOnContextPopup = ContextAsked\nOnGesture = Gestured\n"
    "OnMouseWheel = WheelTurned\nOnMouseWheelDown = WheelNotched\nOnMouseWheelUp = WheelNotched\n";

// The expected values mirror the lines of CommonMembers one for one, so a change to either needs
// the same change in the other. The control must already be loaded from that text.
void CheckCommonMembers(TWinControl* c)
{
    EXPECT_EQ(c->BevelEdges(), (TBevelEdges{beLeft, beBottom}));
    EXPECT_EQ(c->BevelInner(), bvSpace);
    EXPECT_EQ(c->BevelKind(), bkFlat);
    EXPECT_EQ(c->BevelOuter(), bvRaised);
    EXPECT_EQ(c->BevelWidth(), 2);
    EXPECT_EQ(c->BorderWidth(), 3);
    EXPECT_FALSE(c->Ctl3D());
    EXPECT_FALSE(c->ParentCtl3D());
    EXPECT_TRUE(c->DoubleBuffered());
    EXPECT_FALSE(c->ParentDoubleBuffered());
    EXPECT_EQ(c->ImeMode(), imClose);
    EXPECT_EQ(c->ImeName(), u"An input method");
    EXPECT_EQ(c->Touch()->InteractiveGestures(), (TInteractiveGestures{igPan, igRotate}));
    EXPECT_EQ(c->Touch()->InteractiveGestureOptions(), TInteractiveGestureOptions{igoPanInertia});
    // The events are looked up by their published names, which shows both that the class publishes
    // them and that the loader bound a method. The assertion comes first because the property is
    // dereferenced right after it.
    for (const char16_t* event : {u"OnContextPopup", u"OnGesture", u"OnMouseWheel", u"OnMouseWheelDown",
                                  u"OnMouseWheelUp"}) {
        const TPropInfo* prop = GetPropInfo(*c, event);
        ASSERT_NE(prop, nullptr);
        EXPECT_TRUE(GetMethodProp(*c, *prop));
    }
    // The frame is taken from the window: the bevel's two lines on the left, the margin all round.
    RECT window;
    GetWindowRect(c->Handle(), &window);
    // The margin of 3 counts on both sides (6). The bevel has an inner and an outer line of width
    // 2 on the left edge only (4), as beRight is not set. A window 100 wide may thus have a client
    // width of 90 at most; less is accepted, since a control may have other frame parts.
    EXPECT_LE(c->ClientWidth(), window.right - window.left - 2 * 3 - 2 * 2);
}

// The position in this list gives the control's number in the form text: entry 0 becomes Control1.
const char* const CommonMemberClasses[] = {"TscListBox",     "TscCheckListBox", "TscComboBox",   "TscComboBoxEx",
                                           "TscRichEdit",    "TscMemo",         "TscTreeView",   "TscListView",
                                           "TscFontListBox", "TscFontComboBox", "TscFontSizeComboBox"};

// Puts four spaces before each line so that it sits inside an "object" block. "A = 1\nB = 2\n"
// becomes "    A = 1\n    B = 2\n"; nothing follows the last newline, because the loop ends there.
std::string Indented(const char* lines)
{
    std::string text;
    for (const char* p = lines; *p; ++p) {
        // The test for the first character must come first: it keeps p[-1] from reading before the
        // start of the string.
        if (p == lines || p[-1] == '\n')
            text += "    ";
        text += *p;
    }
    return text;
}

// Builds one form with a control for each row of SurfaceCases. The counter is raised before use,
// so the first row is Control1, as the test that looks the controls up expects.
std::string SurfaceFormText()
{
    std::string text = "object SurfaceForm: TSurfaceForm\n  ClientWidth = 400\n  ClientHeight = 300\n";
    int index = 0;
    for (const TSurfaceCase& row : SurfaceCases)
        text += "  object Control" + std::to_string(++index) + ": " + row.ClassName + "\n" + Indented(row.Properties) +
                "  end\n";
    return text + "end\n";
}

// The names the case's resource sets ("Items.Nodes" for a nested value).
std::vector<std::string> PropertyNames(const char* properties)
{
    // Walks the text line by line and keeps what stands before " = ". From "Items.Nodes = (\n 0
    // 'pear' 1 2 -1 -1\n" it takes "Items.Nodes" and passes over the node line, which has no " = "
    // and starts with a space.
    std::vector<std::string> names;
    for (const char* line = properties; *line;) {
        const char* end = line;
        while (*end && *end != '\n')
            ++end;
        const std::string text(line, end);
        if (const size_t equals = text.find(" = "); equals != std::string::npos && text[0] != ' ')
            names.push_back(text.substr(0, equals));
        // Steps over the newline, or stays on the terminator when the last line has none, which
        // ends the loop without reading past the text.
        line = *end ? end + 1 : end;
    }
    return names;
}

// A form read from what a form wrote writes the same.
void ExpectReadBackAlike(const std::string& written)
{
    TMemoryStream stream;
    stream.Write(written.data(), static_cast<Int64>(written.size()));
    // Writing leaves the position at the end of the stream, so it has to go back to the start or
    // the reader would find nothing.
    stream.SetPosition(0);
    std::unique_ptr<TSurfaceForm> back(new TSurfaceForm(nullptr));
    ReadComponentFromStream(stream, back.get());
    // The name search in the tests proves only that a property is mentioned. Comparing whole texts
    // also catches a value, a handler or an order that changes between reading and writing.
    EXPECT_EQ(WrittenFormText(back.get()), written);
}

} // namespace

// Gives each class in CommonMemberClasses the same block of lines, so one check function serves
// them all. Values are checked on the loaded controls first and the written text after that.
TEST(PublishedSurfaceTest, EveryWrapperReadsAndWritesBackTheMembersEveryControlPublishes)
{
    std::string text = "object SurfaceForm: TSurfaceForm\n  ClientWidth = 400\n  ClientHeight = 300\n";
    int index = 0;
    for (const char* className : CommonMemberClasses)
        text += "  object Control" + std::to_string(++index) + ": " + className + "\n" + Indented(CommonMembers) +
                "  end\n";
    SetFormTexts({{u"TSurfaceForm", text + "end\n"}});
    std::unique_ptr<TSurfaceForm> form(CreateForm<TSurfaceForm>(nullptr));
    // After the building loop, index holds the number of controls. Names count from 1 and the
    // array from 0, hence the i - 1 in the trace, which names the class in a failure message.
    for (int i = 1; i <= index; ++i) {
        auto* control = dynamic_cast<TWinControl*>(form->FindComponent(u"Control" + IntToStr(i)));
        ASSERT_NE(control, nullptr);
        SCOPED_TRACE(std::string(CommonMemberClasses[i - 1]));
        CheckCommonMembers(control);
    }
    const std::string written = WrittenFormText(form.get());
    for (const std::string& name : PropertyNames(CommonMembers))
        EXPECT_NE(written.find(name), std::string::npos) << name;
    ExpectReadBackAlike(written);
}

TEST(PublishedSurfaceTest, AFormResourceSettingEveryPropertyLoadsItOntoTheSystemControlAndWritesItBack)
{
    SetFormTexts({{u"TSurfaceForm", SurfaceFormText()}});
    std::unique_ptr<TSurfaceForm> form(CreateForm<TSurfaceForm>(nullptr));
    // Counts up alongside the rows exactly as SurfaceFormText does; skipping a row in one of them
    // would hand the checks the wrong control.
    int index = 0;
    for (const TSurfaceCase& row : SurfaceCases) {
        SCOPED_TRACE(row.ClassName);
        auto* control = dynamic_cast<TWinControl*>(form->FindComponent(u"Control" + IntToStr(++index)));
        ASSERT_NE(control, nullptr);
        row.Check(control);
    }

    // Every property set is written, and a form read from what was written writes the same.
    const std::string written = WrittenFormText(form.get());
    for (const TSurfaceCase& row : SurfaceCases)
        for (const std::string& name : PropertyNames(row.Properties))
            EXPECT_NE(written.find(name), std::string::npos) << row.ClassName << "." << name;
    ExpectReadBackAlike(written);
}

namespace {

// Sends each character straight to the control's window. SendMessageW returns only when the
// character has been handled, so the caller can check the result at once, with no message loop and
// whatever has the focus. A "\b" arrives as a backspace.
void Type(TWinControl* control, const char16_t* letters)
{
    for (const char16_t* p = letters; *p; ++p)
        SendMessageW(control->Handle(), WM_CHAR, *p, 1);
}

// Works for list and combo boxes alike. The control is owned by the form, which frees it, so
// callers keep a plain pointer. The index order the tests rely on is apple 0, peach 1, pear 2,
// plum 3.
template <class List>
List* FilledList(TForm* form)
{
    auto* list = new List(form);
    list->SetParent(form);
    for (const char16_t* item : {u"apple", u"peach", u"pear", u"plum"})
        list->Items()->Add(item);
    return list;
}

} // namespace

// The letters add up to one search text: "pea" finds peach at 1, and a further "r" makes it "pear"
// at 2. The calls to Type must follow each other quickly, as each goes on from the text left by
// the one before.
TEST(PublishedSurfaceTest, LettersTypedInQuickSuccessionSelectTheFirstItemTheyBegin)
{
    std::unique_ptr<TForm> form(new TForm(nullptr));
    auto* list = FilledList<TscListBox>(form.get());
    int clicks = 0;
    list->SetOnClick([&](TObject*) { ++clicks; });
    Type(list, u"pea");
    EXPECT_EQ(list->ItemIndex(), 1);
    Type(list, u"r");
    EXPECT_EQ(list->ItemIndex(), 2);
    Type(list, u"\b\b\bl"); // back to "p", then "pl"
    EXPECT_EQ(list->ItemIndex(), 3);
    // The selection moves four times: to peach on "p", to pear on "r", back to peach on the first
    // backspace and to plum on "l". The other letters and backspaces find the item already
    // selected and must not click.
    EXPECT_EQ(clicks, 4);

    // A combo box's list alike, and its face shows the item found.
    auto* combo = FilledList<TscComboBox>(form.get());
    combo->SetStyle(csDropDownList);
    Type(combo, u"pl");
    EXPECT_EQ(combo->ItemIndex(), 3);
    EXPECT_EQ(combo->TempItemIndex(), 3);

    // The check list box's space still checks the item.
    auto* checks = FilledList<TscCheckListBox>(form.get());
    checks->SetItemIndex(2);
    // A space must not join the search text: it checks pear at index 2 and leaves the selection
    // there.
    Type(checks, u" ");
    EXPECT_TRUE(checks->Checked(2));
    EXPECT_EQ(checks->ItemIndex(), 2);
}

// Events reach the wrapper as notifications from the tree window, so most steps act on the window
// or the selection and then look at both the node and the window. The steps build on each other:
// the nodes added first serve the selection, edit and cancel parts.
TEST(PublishedSurfaceTest, TheTreeViewsEventsAnswerTheSystemControl)
{
    std::unique_ptr<TForm> form(new TForm(nullptr));
    auto* tree = new TscTreeView(form.get());
    tree->SetParent(form.get());
    tree->SetSortType(stText);
    TTreeNode* pear = tree->Items()->Add(nullptr, u"pear");
    TTreeNode* apple = tree->Items()->Add(nullptr, u"apple");
    TTreeNode* fig = tree->Items()->Add(nullptr, u"fig");
    // Adding pear, apple and fig in turn must give apple, fig, pear, so fig goes between the two
    // already there instead of to the end.
    EXPECT_EQ(tree->Items()->Item(1), fig); // each added node takes its place
    EXPECT_EQ(TreeItemText(tree->Handle(), reinterpret_cast<HTREEITEM>(SendMessageW(
                                                tree->Handle(), TVM_GETNEXTITEM, TVGN_ROOT, 0))),
              u"apple");

    // A veto keeps the selection; a delayed change reports the last of a quick run once.
    bool allow = false;
    // The handler holds allow by reference, so setting the variable to true later lifts the veto
    // without a new handler.
    tree->SetOnChanging([&](TObject*, TTreeNode*, bool& allowChange) { allowChange = allow; });
    tree->SetSelected(pear);
    EXPECT_EQ(tree->Selected(), nullptr);
    allow = true;
    std::vector<TTreeNode*> changes;
    tree->SetOnChange([&](TObject*) { changes.push_back(tree->Selected()); });
    tree->SetChangeDelay(40);
    tree->SetSelected(pear);
    tree->SetSelected(apple);
    // Both selections fall within the 40 ms delay, and no messages have been pumped since, so
    // nothing may be reported yet.
    EXPECT_TRUE(changes.empty());
    // The delayed report needs messages to be processed. 150 ms leaves ample room after the 40 ms
    // delay, and also time for a wrong second report to show up.
    PumpFor(150);
    EXPECT_EQ(changes, std::vector<TTreeNode*>{apple});

    // An edit takes the handler's text, in the window too; a cancelled one tells so.
    tree->SetOnEdited([](TObject*, TTreeNode*, String& text) { text += u" tree"; });
    TTreeNode* cancelled = nullptr;
    tree->SetOnCancelEdit([&](TObject*, TTreeNode* node) { cancelled = node; });
    SendMessageW(tree->Handle(), TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(fig->ItemId()));
    const HWND editor = reinterpret_cast<HWND>(SendMessageW(tree->Handle(), TVM_GETEDITCONTROL, 0, 0));
    ASSERT_NE(editor, nullptr);
    SetWindowTextW(editor, L"olive");
    // FALSE ends the edit and keeps the text; TRUE would cancel it. The handler then appends to
    // it, turning "olive" into "olive tree".
    SendMessageW(tree->Handle(), TVM_ENDEDITLABELNOW, FALSE, 0);
    EXPECT_EQ(fig->Text(), u"olive tree");
    EXPECT_EQ(TreeItemText(tree->Handle(), fig->ItemId()), u"olive tree");
    // (The system's editor ends with the text when it loses the focus: the cancel is told directly.)
    NMTVDISPINFOW cancel{};
    cancel.hdr.hwndFrom = tree->Handle();
    cancel.hdr.code = TVN_ENDLABELEDITW;
    cancel.item.hItem = pear->ItemId();
    // The item's text pointer stays null from the initialiser, which is how the system reports a
    // cancelled edit. Such notifications go to the parent window, so the message is sent to the
    // form, with hwndFrom naming the tree it is about.
    SendMessageW(form->Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&cancel));
    EXPECT_EQ(cancelled, pear);
    EXPECT_EQ(pear->Text(), u"pear");
}

// Starts from one selected node and sends clicks with modifier keys. The expected lists are in
// node order, and each click works on the selection left by the one before, so the order of the
// steps matters.
TEST(PublishedSurfaceTest, CtrlAndShiftClicksAddNodesToAMultiSelectTreesSelection)
{
    std::unique_ptr<TForm> form(new TForm(nullptr));
    form->SetBounds(100, 100, 300, 300);
    auto* tree = new TscTreeView(form.get());
    tree->SetParent(form.get());
    tree->SetBounds(0, 0, 200, 200);
    tree->SetMultiSelect(true);
    tree->SetMultiSelectStyle(TMultiSelectStyle{msControlSelect, msShiftSelect});
    std::vector<TTreeNode*> nodes;
    for (const char16_t* text : {u"one", u"two", u"three", u"four"})
        nodes.push_back(tree->Items()->Add(nullptr, text));
    form->Show();
    // Clicks just inside the left edge of the node's rectangle, halfway down: a rectangle with
    // Left 20, Top 32 and Bottom 48 is clicked at (22, 40). The modifiers go with both messages,
    // but MK_LBUTTON only with the press, as the button is up again by the release.
    const auto clickOn = [&](TTreeNode* node, WPARAM keys) {
        const TRect r = node->DisplayRect(true);
        SendMessageW(tree->Handle(), WM_LBUTTONDOWN, MK_LBUTTON | keys,
                     MAKELPARAM(r.Left + 2, (r.Top + r.Bottom) / 2));
        SendMessageW(tree->Handle(), WM_LBUTTONUP, keys, MAKELPARAM(r.Left + 2, (r.Top + r.Bottom) / 2));
    };
    tree->SetSelected(nodes[0]);
    clickOn(nodes[2], MK_CONTROL);
    EXPECT_EQ(tree->Selections(), (std::vector<TTreeNode*>{nodes[0], nodes[2]}));
    clickOn(nodes[2], MK_CONTROL); // toggled off again
    EXPECT_EQ(tree->Selections(), std::vector<TTreeNode*>{nodes[0]});
    // The range runs from the first node to the clicked one and takes in nodes[1], which was never
    // clicked.
    clickOn(nodes[2], MK_SHIFT);
    EXPECT_EQ(tree->Selections(), (std::vector<TTreeNode*>{nodes[0], nodes[1], nodes[2]}));
    tree->SetMultiSelect(false);
    // Leaving multi-select cuts the three selected nodes down to one, the first.
    EXPECT_EQ(tree->Selections(), std::vector<TTreeNode*>{nodes[0]});
}

// Runs the same steps on a list whose window holds the items and on one whose window asks for
// them, because sorting has to give the same order either way. Texts are read from the window as
// well as from the wrapper.
TEST(PublishedSurfaceTest, ASortedOrOwnerDataListViewShowsItsItemsInOrder)
{
    std::unique_ptr<TForm> form(new TForm(nullptr));
    for (bool ownerData : {false, true}) {
        SCOPED_TRACE(ownerData ? "owner data" : "items held");
        auto* list = new TscListView(form.get());
        list->SetParent(form.get());
        list->SetViewStyle(vsReport);
        list->SetOwnerData(ownerData);
        list->SetSortType(stText);
        for (const char16_t* caption : {u"pear", u"apple"})
            list->Items()->Add()->SetCaption(caption);
        // An item is added with no caption and gets it afterwards, so it is the caption's change
        // that must put it in place: fig ends up between apple and pear.
        list->Items()->Add()->SetCaption(u"fig");
        EXPECT_EQ(SendMessageW(list->Handle(), LVM_GETITEMCOUNT, 0, 0), 3);
        EXPECT_EQ(ListItemText(list->Handle(), 0), u"apple");
        EXPECT_EQ(ListItemText(list->Handle(), 1), u"fig");
        EXPECT_EQ(list->Items()->Item(2)->Caption(), u"pear");
        // Removes apple. The window must then show fig first, so its rows have to follow the
        // wrapper's list.
        list->Items()->Delete(0);
        EXPECT_EQ(ListItemText(list->Handle(), 0), u"fig");
    }
}

TEST(PublishedSurfaceTest, TheExtendedComboBoxCompletesTypedTextFromItsItems)
{
    std::unique_ptr<TForm> form(new TForm(nullptr));
    auto* box = new TscComboBoxEx(form.get());
    box->SetParent(form.get());
    for (const char16_t* caption : {u"Apple", u"pear"})
        box->ItemsEx()->AddItem(caption);
    // The inner edit belongs to the combo's window, so that window has to exist before EditHandle
    // is asked for.
    box->HandleNeeded();
    const HWND edit = box->EditHandle();
    ASSERT_NE(edit, nullptr);
    // The edit's text and selection after the letters are typed into it (after a clear when asked).
    const auto typed = [&](const wchar_t* letters, bool clear = true) {
        if (clear)
            SetWindowTextW(edit, L"");
        for (const wchar_t* p = letters; *p; ++p)
            SendMessageW(edit, WM_CHAR, *p, 1);
        wchar_t now[32] = {};
        GetWindowTextW(edit, now, 32);
        DWORD start = 0, end = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return FromWidePtr(now) + u" " + IntToStr(start) + u"-" + IntToStr(end);
    };
    EXPECT_EQ(typed(L"ap"), u"apple 2-5"); // the typed letters kept, the rest selected
    // The backspace removes the selected "ple" and leaves "ap". Completing again here would put
    // back what the user has just deleted.
    EXPECT_EQ(typed(L"\b", false), u"ap 2-2"); // deleting completes nothing
    box->SetStyleEx(TComboBoxExStyles{csExCaseSensitive});
    EXPECT_EQ(typed(L"Ap"), u"Apple 2-5");
    EXPECT_EQ(typed(L"ap"), u"ap 2-2"); // nor does a case that differs
    // With no options set completion is off: "pe" would otherwise become "pear" with 2-4 selected,
    // since its case matches the item.
    box->SetAutoCompleteOptions({});
    EXPECT_EQ(typed(L"pe"), u"pe 2-2");
}

// The zoom and the selection go through the real control, while the protection question is put by
// a notification made up in the test and sent to the form, which is the edit's parent.
TEST(PublishedSurfaceTest, TheRichEditsZoomProtectedTextAndSelectionEventsAnswerTheControl)
{
    std::unique_ptr<TForm> form(new TForm(nullptr));
    auto* edit = new TscRichEdit(form.get());
    edit->SetParent(form.get());
    edit->SetText(u"kept text");
    edit->SetZoom(200);
    EXPECT_EQ(edit->Zoom(), 200);
    int selections = 0;
    edit->SetOnSelectionChange([&](TObject*) { ++selections; });
    SendMessageW(edit->Handle(), EM_SETSEL, 0, 4);
    // The number of notifications for one selection change is the control's own affair, so the
    // test asks only for at least one.
    EXPECT_GT(selections, 0);

    // A change of protected text is refused unless the handler lets it (the answer is the
    // notification's, which the system control sends).
    ENPROTECTED change{};
    change.nmhdr.hwndFrom = edit->Handle();
    change.nmhdr.code = EN_PROTECTED;
    change.msg = WM_CHAR;
    change.chrg = CHARRANGE{0, 4};
    bool allow = false;
    std::vector<int> asked;
    edit->SetOnProtectChange([&](TObject*, int start, int end, bool& allowChange) {
        asked = {start, end};
        allowChange = allow;
    });
    const auto answer = [&] { return SendMessageW(form->Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&change)); };
    // For EN_PROTECTED a nonzero answer refuses the change and zero lets it through, the reverse
    // of the handler's allowChange.
    EXPECT_NE(answer(), 0);
    EXPECT_EQ(asked, (std::vector<int>{0, 4}));
    allow = true;
    EXPECT_EQ(answer(), 0);
}

// First records the answer the control gives with no handler, then compares a handler that decides
// and one that does not against it.
TEST(PublishedSurfaceTest, OnMouseActivateAnswersWhatAClickOnTheControlDoes)
{
    std::unique_ptr<TForm> form(new TForm(nullptr));
    auto* list = FilledList<TscCheckListBox>(form.get());
    // WM_MOUSEACTIVATE carries the hit-test code in the low word and the mouse message in the high
    // word; the wrapper has to derive the button from the latter.
    const LPARAM click = MAKELPARAM(HTCLIENT, WM_RBUTTONDOWN);
    const LRESULT unhandled = SendMessageW(list->Handle(), WM_MOUSEACTIVATE, 0, click);
    // Both start values differ from what is expected later (mbRight and HTCLIENT), so the checks
    // also prove that the handler was called.
    TMouseButton button = mbLeft;
    int hitTest = 0;
    list->SetOnMouseActivate([&](TObject*, TMouseButton b, TShiftState, int, int, int hit, TMouseActivate& answer) {
        button = b;
        hitTest = hit;
        answer = maNoActivateAndEat;
    });
    EXPECT_EQ(SendMessageW(list->Handle(), WM_MOUSEACTIVATE, 0, click), MA_NOACTIVATEANDEAT);
    EXPECT_EQ(button, mbRight);
    EXPECT_EQ(hitTest, HTCLIENT);
    // A handler that leaves the answer alone leaves it to the system.
    list->SetOnMouseActivate([](TObject*, TMouseButton, TShiftState, int, int, int, TMouseActivate&) {});
    EXPECT_EQ(SendMessageW(list->Handle(), WM_MOUSEACTIVATE, 0, click), unhandled);
}
