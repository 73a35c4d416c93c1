// What the styled wrappers and the page viewer publish: every class of the kit read from a form
// resource with the properties its wrapper publishes, a sorted list streamed and kept in order,
// the viewer's mouse and key events bound from a form resource and fired by real input, and an
// item taking its page by name only when that names a page.
#include <gtest/gtest.h>

#include <richedit.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DragDockResource.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "GuiTestSupport.h"
#include "KitTestSupport.h"
#include "Streaming.h"
#include "scColorBoxes.h"
#include "scListControls.h"
#include "scPageViewer.h"
#include "scRichEdit.h"
#include "scTreeView.h"

namespace {

// The lines the window holds, which the user sees.
template <class List>
std::vector<String> WindowLines(List* list, UINT getText)
{
    // The count is taken from Items and the text from the window, so a line that the two sides
    // hold differently shows up when the result is compared with Strings.
    std::vector<String> lines;
    const int count = list->Items()->Count();
    for (int i = 0; i < count; ++i) {
        // LB_GETTEXT and CB_GETLBTEXT are told no buffer size, so the texts used here must stay
        // below 64 characters, the closing null included.
        wchar_t text[64] = {};
        SendMessageW(list->Handle(), getText, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        lines.push_back(String(reinterpret_cast<const char16_t*>(text)));
    }
    return lines;
}

// The component's own side of the list, to set against what WindowLines reads from the system
// control.
template <class List>
std::vector<String> Strings(List* list)
{
    std::vector<String> items;
    for (int i = 0; i < list->Items()->Count(); ++i)
        items.push_back(list->Items()->Strings(i));
    return items;
}

// getText must be the message that fits List's window, LB_GETTEXT for a list box and CB_GETLBTEXT
// for a combo box, because WindowLines sends it as it is.
template <class List>
void ExpectSortedAndStreamed(TForm* form, UINT getText)
{
    auto* list = new List(form);
    list->SetParent(form);
    // The capital in Fig tells a user's order from one by code points: by code points F comes
    // before a and Fig would be first, while the order expected below puts it between apple and
    // pear.
    for (const char16_t* s : {u"pear", u"apple", u"Fig"})
        list->Items()->Add(s);
    // Switched on only after the items are in, so the lines already there have to be sorted, not
    // just later ones.
    list->SetSorted(true);
    const std::vector<String> sorted{u"apple", u"Fig", u"pear"};
    EXPECT_EQ(Strings(list), sorted);
    EXPECT_EQ(WindowLines(list, getText), sorted);
    // With sorting on, Add has to find the place itself: banana belongs between apple (0) and Fig,
    // which makes its index 1 instead of 3 at the end.
    list->Items()->Add(u"banana");
    EXPECT_EQ(list->Items()->IndexOf(u"banana"), 1);
    EXPECT_EQ(WindowLines(list, getText)[1], u"banana");

    TMemoryStream stream;
    WriteComponentToStream(stream, list);
    // Writing leaves the position at the end of the stream; without going back, the read would
    // find nothing.
    stream.SetPosition(0);
    auto* read = new List(form);
    read->SetParent(form);
    ReadComponentFromStream(stream, read);
    EXPECT_TRUE(read->Sorted());
    // Sorted() could be true as a mere flag. An item added after the read shows that it works:
    // cherry has to land between banana and Fig.
    read->Items()->Add(u"cherry");
    EXPECT_EQ(Strings(read), (std::vector<String>{u"apple", u"banana", u"cherry", u"Fig", u"pear"}));
    EXPECT_EQ(WindowLines(read, getText), Strings(read));
}

// A set drops both repeats and order, so a test that compares it says which entries were logged,
// not how often or in what sequence.
std::set<String> Kinds(const std::vector<String>& log) { return {log.begin(), log.end()}; }

// Each handler appends one text to Log, and the tests compare these texts literally, so a change
// of wording here has to be made in the expected sets too.
class TViewerForm : public TForm {
    TAVIN_PUBLISHED_CLASS(TViewerForm, TForm)
public:
    using TForm::TForm;
    void ViewerClick(TObject*) { Log.push_back(u"click"); }
    void ViewerDblClick(TObject*) { Log.push_back(u"double click"); }
    void ViewerMouseDown(TObject*, TMouseButton, TShiftState, int x, int y) { Logged(u"down", x, y); }
    void ViewerMouseMove(TObject*, TShiftState, int x, int y) { Logged(u"move", x, y); }
    void ViewerMouseUp(TObject*, TMouseButton, TShiftState, int x, int y) { Logged(u"up", x, y); }
    // Key down and key up log the key's number, key press logs the character itself: the A key
    // gives "key down 65" but "key press a".
    void ViewerKeyDown(TObject*, Word& key, TShiftState) { Log.push_back(u"key down " + IntToStr(key)); }
    void ViewerKeyPress(TObject*, Char& key) { Log.push_back(u"key press " + String(1, key)); }
    void ViewerKeyUp(TObject*, Word& key, TShiftState) { Log.push_back(u"key up " + IntToStr(key)); }
    std::vector<String> Log;

private:
    // Joins the event and its point, so Logged(u"down", 30, 40) adds "down 30,40".
    void Logged(const String& what, int x, int y) { Log.push_back(what + u" " + IntToStr(x) + u"," + IntToStr(y)); }
};

// These are the names that ViewerFormText puts to the right of its On... properties; a handler
// renamed or added has to be changed in both places.
TAVIN_PUBLISHED(TViewerForm)
{
    TAVIN_METHOD(ViewerClick);
    TAVIN_METHOD(ViewerDblClick);
    TAVIN_METHOD(ViewerMouseDown);
    TAVIN_METHOD(ViewerMouseMove);
    TAVIN_METHOD(ViewerMouseUp);
    TAVIN_METHOD(ViewerKeyDown);
    TAVIN_METHOD(ViewerKeyPress);
    TAVIN_METHOD(ViewerKeyUp);
}

// The viewer is 160 by 120, which leaves the point 30,40 used by the mouse test well inside it.
const char* const ViewerFormText = R"(object ViewerForm: TViewerForm
  Left = 80
  Top = 80
  ClientWidth = 300
  ClientHeight = 200
  object Viewer: TscPageViewer
    Left = 10
    Top = 10
    Width = 160
    Height = 120
    OnClick = ViewerClick
    OnDblClick = ViewerDblClick
    OnMouseDown = ViewerMouseDown
    OnMouseMove = ViewerMouseMove
    OnMouseUp = ViewerMouseUp
    OnKeyDown = ViewerKeyDown
    OnKeyPress = ViewerKeyPress
    OnKeyUp = ViewerKeyUp
  end
end
)";

// Has no members for the objects in its resource, so the tests reach them by name through
// FindComponent. Two tests give this class different form texts, each setting its own before
// CreateForm.
class TWrappersForm : public TForm {
    TAVIN_CLASS(TWrappersForm, TForm)
public:
    using TForm::TForm;
};

// One object of every class a form can hold; each nested in the form.
const char* const WrapperClasses[] = {
    "TscPanel", "TscLabel", "TscButton", "TscGalleryMenu", "TscHint", "TscStatusBar", "TscCoolBar", "TscToolBar",
    "TscMemo", "TscListBox", "TscCheckListBox", "TscColorListBox", "TscComboBox", "TscColorBox", "TscComboBoxEx",
    "TscListView", "TscTreeView", "TscUpDown", "TscScrollBar", "TscRichEdit", "TscFontListBox", "TscFontComboBox",
    "TscFontSizeComboBox", "TscScrollBox", "TscFrameBar", "TscFrameAdapter", "TscPageViewer", "TscGPGlyphButton",
    "TscGPPanel"};

// The objects are named Object1, Object2 and so on in the order of WrapperClasses. Both arguments
// are pasted in unchanged between an object's heading and its end, so each property line must
// bring its own indent and line break.
std::string WrappersFormText(const std::string& treeProperties, const std::string& richEditProperties)
{
    std::string text = "object WrappersForm: TWrappersForm\n  ClientWidth = 400\n  ClientHeight = 300\n";
    int index = 0;
    for (const char* name : WrapperClasses) {
        text += "  object Object" + std::to_string(++index) + ": " + name + "\n";
        if (std::string(name) == "TscTreeView")
            text += treeProperties;
        if (std::string(name) == "TscRichEdit")
            text += richEditProperties;
        text += "  end\n";
    }
    return text + "end\n";
}

// The component written to a stream and read back into a new one of its class.
template <class T>
std::unique_ptr<T> WrittenBack(T* component)
{
    TMemoryStream stream;
    WriteComponentToStream(stream, component);
    stream.SetPosition(0);
    // The new component has no owner and no parent, so the caller's pointer alone frees it, and it
    // is fit for checking properties rather than a window.
    auto read = std::make_unique<T>(nullptr);
    ReadComponentFromStream(stream, read.get());
    return read;
}

// The binary form resource of a text one.
TBytes BinaryResource(const std::string& text)
{
    // ObjectTextToBinary reads from a stream, so the characters of the text are first copied as
    // they are into bytes.
    TBytesStream input(TBytes(text.begin(), text.end()));
    TBytesStream output;
    ObjectTextToBinary(input, output);
    return output.Bytes();
}

} // namespace

TEST(WrapperResourcesTest, EveryClassOfTheKitLoadsFromAFormResourceWithWhatItsWrapperPublishes)
{
    // The text is registered under the class name, and this has to come before CreateForm, which
    // loads the form from it.
    SetFormTexts({{u"TWrappersForm", WrappersFormText("    ReadOnly = True\n", "    PlainText = True\n    WantTabs = True\n")}});
    std::unique_ptr<TWrappersForm> form(CreateForm<TWrappersForm>(nullptr));
    for (int i = 0; i < static_cast<int>(std::size(WrapperClasses)); ++i) {
        // The names count from 1 and the array from 0, hence the i + 1.
        TComponent* component = form->FindComponent(u"Object" + IntToStr(i + 1));
        ASSERT_NE(component, nullptr) << WrapperClasses[i];
        EXPECT_EQ(component->ClassName(), String(WrapperClasses[i], WrapperClasses[i] + strlen(WrapperClasses[i])));
    }
    // 17 and 20 are the places of TscTreeView and TscRichEdit in WrapperClasses, counted from 1. A
    // class inserted before them shifts these numbers; the cast then gives null and the assertion
    // below stops the test.
    auto* tree = dynamic_cast<TscTreeView*>(form->FindComponent(u"Object17"));
    auto* edit = dynamic_cast<TscRichEdit*>(form->FindComponent(u"Object20"));
    ASSERT_TRUE(tree && edit);
    // Each property acts on the system's control: no label editing, plain text, tabs typed.
    EXPECT_TRUE(tree->ReadOnly());
    EXPECT_EQ(GetWindowLongW(tree->Handle(), GWL_STYLE) & TVS_EDITLABELS, 0);
    EXPECT_TRUE(edit->PlainText());
    // The answer to EM_GETTEXTMODE is a combination of flags, undo and code page modes among them,
    // so the one bit is masked out instead of comparing the whole value.
    EXPECT_NE(SendMessageW(edit->Handle(), EM_GETTEXTMODE, 0, 0) & TM_PLAINTEXT, 0);
    EXPECT_TRUE(edit->WantTabs());
    // WM_GETDLGCODE is how a control tells the dialog keyboard handling which keys it wants;
    // without DLGC_WANTTAB the Tab key would move the focus on.
    EXPECT_NE(SendMessageW(edit->Handle(), WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB, 0);
    // And each is written back.
    EXPECT_TRUE(WrittenBack(tree)->ReadOnly());
    const auto readEdit = WrittenBack(edit);
    EXPECT_TRUE(readEdit->PlainText());
    EXPECT_TRUE(readEdit->WantTabs());

    // Left at their defaults: label editing and rich text.
    auto* plainTree = new TscTreeView(form.get());
    plainTree->SetParent(form.get());
    EXPECT_NE(GetWindowLongW(plainTree->Handle(), GWL_STYLE) & TVS_EDITLABELS, 0);
    auto* richEdit = new TscRichEdit(form.get());
    richEdit->SetParent(form.get());
    // A rich edit refuses EM_SETTEXTMODE while it holds text, so filling it first makes the switch
    // to plain text below the hard case.
    richEdit->SetText(u"text");
    EXPECT_NE(SendMessageW(richEdit->Handle(), EM_GETTEXTMODE, 0, 0) & TM_RICHTEXT, 0);
    EXPECT_EQ(SendMessageW(richEdit->Handle(), WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB, 0);
    richEdit->SetPlainText(true); // made anew, its text kept
    EXPECT_NE(SendMessageW(richEdit->Handle(), EM_GETTEXTMODE, 0, 0) & TM_PLAINTEXT, 0);
    EXPECT_EQ(richEdit->Text(), u"text");
}

TEST(WrapperResourcesTest, AColourPickersStyleAndColourLoadFromItsResourceAndAreWrittenBackAsRead)
{
    // The three style flags explain the values expected below: 16 standard colours and the custom
    // entry make 17, the custom entry stands first so Black has index 1, and pretty names give
    // "Black" instead of "clBlack".
    const std::string properties = "  Style = [cbStandardColors, cbCustomColor, cbPrettyNames]\n  Selected = clRed\n";
    // Takes two pointers of the same picker class by value, so both pickers are freed when the
    // call ends; className has to name that same class, as it goes into the resource text.
    auto expectLoadedAndWrittenBack = [&](auto first, auto second, const std::string& className) {
        SCOPED_TRACE(className);
        auto expectRead = [](auto* picker) {
            EXPECT_EQ(picker->Style(), (TColorBoxStyle{cbStandardColors, cbCustomColor, cbPrettyNames}));
            EXPECT_EQ(picker->ColorCount(), 17);
            EXPECT_EQ(picker->ColorNames(1), String(u"Black"));
            EXPECT_EQ(picker->Selected(), clRed);
        };
        // The picker is itself the root of this resource, with no form around it, and it is read
        // into a picker that has no parent.
        TBytesStream resource(BinaryResource("object Picker: " + className + "\n" + properties + "end\n"));
        ReadComponentFromStream(resource, first.get());
        expectRead(first.get());
        // What it writes reads back the same and is written again byte for byte.
        TBytesStream written;
        WriteComponentToStream(written, first.get());
        written.SetPosition(0);
        ReadComponentFromStream(written, second.get());
        expectRead(second.get());
        TBytesStream rewritten;
        WriteComponentToStream(rewritten, second.get());
        // Compares the second writing with the first, not with the resource. It also catches a
        // property that expectRead does not look at but that changes on the way through.
        EXPECT_EQ(rewritten.Bytes(), written.Bytes());
    };
    // The second picker is a fresh one, so whatever it shows after the read came from the stream
    // and not from the first load.
    expectLoadedAndWrittenBack(std::make_unique<TscColorBox>(nullptr), std::make_unique<TscColorBox>(nullptr),
                               "TscColorBox");
    expectLoadedAndWrittenBack(std::make_unique<TscColorListBox>(nullptr),
                               std::make_unique<TscColorListBox>(nullptr), "TscColorListBox");
}

TEST(StyledListsTest, ASortedListBoxAndComboBoxKeepTheirItemsInOrderAndStreamIt)
{
    std::unique_ptr<TForm> form(new TForm(nullptr));
    {
        SCOPED_TRACE("list box");
        ExpectSortedAndStreamed<TscListBox>(form.get(), LB_GETTEXT);
    }
    {
        SCOPED_TRACE("combo box");
        ExpectSortedAndStreamed<TscComboBox>(form.get(), CB_GETLBTEXT);
    }
}

TEST(PageViewerEventsTest, MouseAndKeyEventsBoundInTheFormResourceFire)
{
    SetFormTexts({{u"TViewerForm", ViewerFormText}});
    std::unique_ptr<TViewerForm> form(CreateForm<TViewerForm>(nullptr));
    auto* viewer = static_cast<TscPageViewer*>(form->FindComponent(u"Viewer"));
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(ShowActive(form.get()));

    // In the viewer's own coordinates, which are also the ones its handlers log.
    const TPoint p = Point(30, 40);
    MouseAt(viewer, WM_MOUSEMOVE, p);
    MouseAt(viewer, WM_LBUTTONDOWN, p, MK_LBUTTON);
    MouseAt(viewer, WM_LBUTTONUP, p);
    // Windows sends the second press of a double click as WM_LBUTTONDBLCLK in place of another
    // WM_LBUTTONDOWN, and a button-up follows it as after any press.
    MouseAt(viewer, WM_LBUTTONDBLCLK, p, MK_LBUTTON);
    MouseAt(viewer, WM_LBUTTONUP, p);
    // The real pointer moves and the double click's own click come along: each kind counts once.
    EXPECT_EQ(Kinds(form->Log), (std::set<String>{u"move 30,40", u"down 30,40", u"click", u"up 30,40", u"double click"}));

    // Emptied so that the mouse entries do not count in the comparison of the key events.
    form->Log.clear();
    viewer->SetFocus();
    // Keys go to the focused control, so the test waits until the viewer has the focus before it
    // presses one.
    ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == viewer; }));
    PressKey('A');
    // 65 is the virtual key code of A, the same with or without Shift; the character is a small a
    // because Shift is not held.
    EXPECT_EQ(Kinds(form->Log), (std::set<String>{u"key down 65", u"key press a", u"key up 65"}));
}

TEST(PageViewerEventsTest, AViewerReadFromAFormResourceShowsThePageItNamesActive)
{
    // The items and ActivePage name pages that stand further down in the text, so these references
    // can be settled only after the pages themselves have been read.
    SetFormTexts({{u"TWrappersForm", R"(object WrappersForm: TWrappersForm
  ClientWidth = 300
  ClientHeight = 200
  object Viewer: TscPageViewer
    Width = 200
    Height = 150
    Pages = <
      item
        Page = Page1
      end
      item
        Page = Page2
      end
      item
        Page = Page3
      end>
    ActivePage = Page2
    PageIndex = 1
    object Page1: TscPageViewerPage
    end
    object Page2: TscPageViewerPage
    end
    object Page3: TscPageViewerPage
    end
  end
end
)"}});
    std::unique_ptr<TWrappersForm> loaded(CreateForm<TWrappersForm>(nullptr));
    TMemoryStream stream;
    WriteComponentToStream(stream, loaded.get());
    stream.SetPosition(0);
    // Made by its constructor and not by CreateForm, then filled from the stream that the loaded
    // form was written to.
    std::unique_ptr<TWrappersForm> again(new TWrappersForm(nullptr));
    ReadComponentFromStream(stream, again.get());
    // Both forms must pass the same checks, so a reference lost in writing shows up as a failure
    // under the second trace only.
    for (TWrappersForm* form : {loaded.get(), again.get()}) {
        SCOPED_TRACE(form == loaded.get() ? "read" : "written back and read again");
        auto* viewer = static_cast<TscPageViewer*>(form->FindComponent(u"Viewer"));
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->PageIndex(), 1);
        EXPECT_EQ(viewer->ActivePage(), form->FindComponent(u"Page2"));
        // PageIndex counts from 0, so index 1 is Page2, and it must be the one visible page; the
        // message counts from 1 to match the page names.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(viewer->Pages()->Items(i)->Page()->Visible(), i == 1) << "page " << i + 1;
    }
}

TEST(PageViewerEventsTest, AnItemTakesThePageOfTheSameNameAndRefusesAnythingElse)
{
    // Two owners, because a component name has to be unique within its owner and the test needs
    // the same page name on both sides.
    std::unique_ptr<TForm> source(new TForm(nullptr)), target(new TForm(nullptr));
    auto* from = new TscPageViewer(source.get());
    from->SetParent(source.get());
    from->Pages()->Add();
    TscPageViewerItem* sourceItem = from->Pages()->Items(0);
    ASSERT_EQ(sourceItem->Page()->Name(), u"scPageViewerPage1");

    auto* to = new TscPageViewer(target.get());
    to->SetParent(target.get());
    // Owned by the target form but put into no viewer. It gets the contested name before the
    // viewer below adds a page, so that page cannot take the name first.
    auto* page = new TscPageViewerPage(target.get());
    page->SetName(u"scPageViewerPage1");
    to->Pages()->Add(); // a page of its own, shown
    TscPageViewerPage* shown = to->ActivePage();
    TscPageViewerItem* item = to->Pages()->Items(0);
    item->Assign(sourceItem);
    // The item ends with the target form's page of that name, not with the source viewer's page,
    // so Assign matches by name and does not share the pointer.
    EXPECT_EQ(item->Page(), page);
    EXPECT_EQ(to->ActivePage(), shown); // taken, not shown

    // The name taken by something that is no page: the framework's invalid-cast error.
    page->SetName(u"Elsewhere");
    // The page gave up the name just before, since the panel has the same owner and could not take
    // a name still in use there.
    auto* impostor = new TPanel(target.get());
    impostor->SetName(u"scPageViewerPage1");
    EXPECT_THROW(item->Assign(sourceItem), EInvalidCast);

    // A page taken from elsewhere that goes first leaves the item empty, not dangling.
    impostor->SetName(u"Impostor");
    // The panel has been renamed first for the same reason, which frees the name for the page
    // again.
    page->SetName(u"scPageViewerPage1");
    item->Assign(sourceItem);
    ASSERT_EQ(item->Page(), page);
    // Deleted by hand ahead of its owner, while the item still refers to it.
    delete page;
    EXPECT_EQ(item->Page(), nullptr);
}

TEST(WrapperDragDockTest, TheListRichEditAndComboWrappersReadTheDragAndDockMembersAndWriteThemBack)
{
    ExpectDragDockMembersReadAndWrittenBack(
        {{"TscRichEdit"}, {"TscListBox"}, {"TscCheckListBox"}, {"TscComboBox"}, {"TscComboBoxEx"}});
}

// Dragged by real mouse messages, a styled list box and rich edit dock into a dock site with what
// they hold: their windows are made anew there.
TEST(WrapperDragDockTest, AStyledListAndRichEditDockIntoADockSiteKeepingWhatTheyHold)
{
    TPointerBack pointerBack;
    // Declared after pointerBack, so the form and the controls it owns are destroyed before
    // pointerBack is.
    TForm form(nullptr);
    form.SetBounds(60, 60, 440, 280);
    auto* site = new TPanel(&form);
    site->SetParent(&form);
    site->SetBounds(200, 10, 220, 220);
    site->SetDockSite(true);
    auto* list = new TscListBox(&form);
    list->SetParent(&form);
    list->SetBounds(10, 10, 150, 80);
    list->Items()->Add(u"apple");
    list->Items()->Add(u"pear");
    auto* edit = new TscRichEdit(&form);
    edit->SetParent(&form);
    edit->SetBounds(10, 110, 150, 80);
    edit->SetText(u"kept text");
    ASSERT_TRUE(ShowActive(&form));
    // Height of the drop within the site: the list is dropped at y 15 and the edit, after the step
    // of 100, at y 115, both inside the site's 220.
    int top = 10;
    for (TWinControl* control : {static_cast<TWinControl*>(list), static_cast<TWinControl*>(edit)}) {
        SCOPED_TRACE(ToUtf8(control->ClassName()));
        std::vector<TObject*> docked;
        control->SetDragKind(dkDock);
        control->SetDragMode(dmAutomatic);
        control->SetOnEndDock(TEndDragEvent([&](TObject*, TObject* target, int, int) { docked.push_back(target); }));
        // MouseAt takes points in the control's own coordinates, so the drop point goes from the
        // site to the screen and back into the control. Borders aside, the list at 10,10 and the
        // site at 200,10 turn the site's 20,15 into the list's 210,15.
        const TPoint at = control->ScreenToClient(site->ClientToScreen(Point(20, top + 5)));
        MouseAt(control, WM_LBUTTONDOWN, Point(10, 5), MK_LBUTTON);
        MouseAt(control, WM_MOUSEMOVE, at, MK_LBUTTON);
        MouseAt(control, WM_LBUTTONUP, at);
        EXPECT_EQ(control->Parent(), site);
        // One entry holding the site means that the drag ended once and on the site; a drop
        // elsewhere or a second end would change the vector.
        EXPECT_EQ(docked, std::vector<TObject*>{site});
        top += 100;
    }
    // Asked of the window itself, so the lines must have been filled into the new window and not
    // merely kept by the component.
    EXPECT_EQ(WindowLines(list, LB_GETTEXT), (std::vector<String>{u"apple", u"pear"}));
    EXPECT_EQ(edit->Text(), u"kept text");
}
