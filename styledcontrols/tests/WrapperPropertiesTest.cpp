// What the styled list wrappers and the page viewer publish: a sorted list streamed and kept in
// order, the viewer's mouse and key events bound from a form resource and fired by real input,
// and an item taking its page by name only when that names a page.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "KitTestSupport.h"
#include "Streaming.h"
#include "scListControls.h"
#include "scPageViewer.h"

namespace {

// The lines the window holds, which the user sees.
template <class List>
std::vector<String> WindowLines(List* list, UINT getText)
{
    std::vector<String> lines;
    const int count = list->Items()->Count();
    for (int i = 0; i < count; ++i) {
        wchar_t text[64] = {};
        SendMessageW(list->Handle(), getText, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        lines.push_back(String(reinterpret_cast<const char16_t*>(text)));
    }
    return lines;
}

template <class List>
std::vector<String> Strings(List* list)
{
    std::vector<String> items;
    for (int i = 0; i < list->Items()->Count(); ++i)
        items.push_back(list->Items()->Strings(i));
    return items;
}

template <class List>
void ExpectSortedAndStreamed(TForm* form, UINT getText)
{
    auto* list = new List(form);
    list->SetParent(form);
    for (const char16_t* s : {u"pear", u"apple", u"Fig"})
        list->Items()->Add(s);
    list->SetSorted(true);
    const std::vector<String> sorted{u"apple", u"Fig", u"pear"};
    EXPECT_EQ(Strings(list), sorted);
    EXPECT_EQ(WindowLines(list, getText), sorted);
    list->Items()->Add(u"banana");
    EXPECT_EQ(list->Items()->IndexOf(u"banana"), 1);
    EXPECT_EQ(WindowLines(list, getText)[1], u"banana");

    TMemoryStream stream;
    WriteComponentToStream(stream, list);
    stream.SetPosition(0);
    auto* read = new List(form);
    read->SetParent(form);
    ReadComponentFromStream(stream, read);
    EXPECT_TRUE(read->Sorted());
    read->Items()->Add(u"cherry");
    EXPECT_EQ(Strings(read), (std::vector<String>{u"apple", u"banana", u"cherry", u"Fig", u"pear"}));
    EXPECT_EQ(WindowLines(read, getText), Strings(read));
}

std::set<String> Kinds(const std::vector<String>& log) { return {log.begin(), log.end()}; }

class TViewerForm : public TForm {
    TAVIN_PUBLISHED_CLASS(TViewerForm, TForm)
public:
    using TForm::TForm;
    void ViewerClick(TObject*) { Log.push_back(u"click"); }
    void ViewerDblClick(TObject*) { Log.push_back(u"double click"); }
    void ViewerMouseDown(TObject*, TMouseButton, TShiftState, int x, int y) { Logged(u"down", x, y); }
    void ViewerMouseMove(TObject*, TShiftState, int x, int y) { Logged(u"move", x, y); }
    void ViewerMouseUp(TObject*, TMouseButton, TShiftState, int x, int y) { Logged(u"up", x, y); }
    void ViewerKeyDown(TObject*, Word& key, TShiftState) { Log.push_back(u"key down " + IntToStr(key)); }
    void ViewerKeyPress(TObject*, Char& key) { Log.push_back(u"key press " + String(1, key)); }
    void ViewerKeyUp(TObject*, Word& key, TShiftState) { Log.push_back(u"key up " + IntToStr(key)); }
    std::vector<String> Log;

private:
    void Logged(const String& what, int x, int y) { Log.push_back(what + u" " + IntToStr(x) + u"," + IntToStr(y)); }
};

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

} // namespace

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

    const TPoint p = Point(30, 40);
    MouseAt(viewer, WM_MOUSEMOVE, p);
    MouseAt(viewer, WM_LBUTTONDOWN, p, MK_LBUTTON);
    MouseAt(viewer, WM_LBUTTONUP, p);
    MouseAt(viewer, WM_LBUTTONDBLCLK, p, MK_LBUTTON);
    MouseAt(viewer, WM_LBUTTONUP, p);
    // The real pointer moves and the double click's own click come along: each kind counts once.
    EXPECT_EQ(Kinds(form->Log), (std::set<String>{u"move 30,40", u"down 30,40", u"click", u"up 30,40", u"double click"}));

    form->Log.clear();
    viewer->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return FocusedControl() == viewer; }));
    PressKey('A');
    EXPECT_EQ(Kinds(form->Log), (std::set<String>{u"key down 65", u"key press a", u"key up 65"}));
}

TEST(PageViewerEventsTest, AnItemTakesThePageOfTheSameNameAndRefusesAnythingElse)
{
    std::unique_ptr<TForm> source(new TForm(nullptr)), target(new TForm(nullptr));
    auto* from = new TscPageViewer(source.get());
    from->SetParent(source.get());
    from->Pages()->Add();
    TscPageViewerItem* sourceItem = from->Pages()->Items(0);
    ASSERT_EQ(sourceItem->Page()->Name(), u"scPageViewerPage1");

    auto* to = new TscPageViewer(target.get());
    to->SetParent(target.get());
    auto* page = new TscPageViewerPage(target.get());
    page->SetName(u"scPageViewerPage1");
    to->Pages()->Add(); // a page of its own, shown
    TscPageViewerPage* shown = to->ActivePage();
    TscPageViewerItem* item = to->Pages()->Items(0);
    item->Assign(sourceItem);
    EXPECT_EQ(item->Page(), page);
    EXPECT_EQ(to->ActivePage(), shown); // taken, not shown

    // The name taken by something that is no page: the framework's invalid-cast error.
    page->SetName(u"Elsewhere");
    auto* impostor = new TPanel(target.get());
    impostor->SetName(u"scPageViewerPage1");
    EXPECT_THROW(item->Assign(sourceItem), EInvalidCast);

    // A page taken from elsewhere that goes first leaves the item empty, not dangling.
    impostor->SetName(u"Impostor");
    page->SetName(u"scPageViewerPage1");
    item->Assign(sourceItem);
    ASSERT_EQ(item->Page(), page);
    delete page;
    EXPECT_EQ(item->Page(), nullptr);
}
