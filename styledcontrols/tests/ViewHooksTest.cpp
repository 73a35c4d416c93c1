// The list-box and tree-view style hooks on real controls under the test style (the kit's start-up
// registered them).
#include <gtest/gtest.h>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "KitTestSupport.h"
#include "TestStyle.h"
#include "scListBoxStyleHook.h"
#include "scTreeView.h"
#include "scTreeViewStyleHook.h"

namespace {

// One form serves all the tests of the suite. Each test deletes the control it made, so the next
// one starts with an empty form.
class ViewHooksTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Form = new TForm(Application);
        Form->SetBounds(60, 60, 420, 320);
        ASSERT_TRUE(ShowActive(Form));
    }
    static void TearDownTestSuite()
    {
        delete Form;
        Form = nullptr;
    }
    template <class T>
    static T* Add(int width, int height)
    {
        auto* control = new T(Form);
        control->SetBounds(20, 20, width, height);
        control->SetParent(Form);
        return control;
    }
    static TForm* Form;
};

TForm* ViewHooksTest::Form = nullptr;

// Offsets from the window's top left corner, borders included, not from the client area. So r must
// be in window coordinates, as the scroll bar's slider rectangle is.
TRect ScreenRectOf(TWinControl* control, const TRect& r)
{
    RECT window;
    GetWindowRect(control->Handle(), &window);
    return {window.left + r.Left, window.top + r.Top, window.left + r.Right, window.top + r.Bottom};
}

} // namespace

TEST_F(ViewHooksTest, AListBoxIsErasedOnlyBelowItsLastItemInTheListColour)
{
    TActiveTestStyle style;
    auto* list = Add<TscListBox>(150, 100);
    // Fixes where the items end: two items fill 2 * 16 = 32 rows, while forty would need 640, more
    // than the list is tall, so nothing is left to erase.
    list->SetItemHeight(16);
    auto* hook = dynamic_cast<TscListBoxStyleHook*>(list->StyleHook());
    ASSERT_NE(hook, nullptr);
    const TColor listColor = style->GetStyleColor(scListBox);
    EXPECT_EQ(hook->ListColor(), listColor);
    const int height = list->ClientHeight();
    const int width = list->ClientWidth();
    const struct {
        int Items;
        int ErasedFrom; // the first row of the list colour
    } cases[] = {{0, 0}, {2, 32}, {40, height}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Items);
        list->Items()->Clear();
        for (int i = 0; i < c.Items; ++i)
            list->Items()->Add(u"Item " + IntToStr(i));
        // Fuchsia marks what the erasing did not touch: the rows of the items must still have it,
        // and the rest must have the list colour to the last pixel.
        auto bitmap = Canvas32(width, height, clFuchsia);
        // The message takes the device context to erase in wParam, so the bitmap is painted
        // instead of the screen; 1 reports the erasing as done.
        EXPECT_EQ(SendMessageW(list->Handle(), WM_ERASEBKGND, WParamOf(bitmap->Canvas()->Handle()), 0), 1);
        EXPECT_EQ(CountColor(bitmap.get(), TRect(0, 0, width, c.ErasedFrom), clFuchsia), width * c.ErasedFrom);
        EXPECT_EQ(CountColor(bitmap.get(), TRect(0, c.ErasedFrom, width, height), listColor),
                  width * (height - c.ErasedFrom));
    }
    delete list;
}

TEST_F(ViewHooksTest, ADisabledListBoxTakesTheDisabledColoursAtOnce)
{
    TActiveTestStyle style;
    auto* list = Add<TscListBox>(150, 100);
    auto* hook = dynamic_cast<TscListBoxStyleHook*>(list->StyleHook());
    ASSERT_NE(hook, nullptr);
    // Disabled first, then enabled again, so the change is checked in both directions on the same
    // hook.
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        list->SetEnabled(enabled);
        EXPECT_EQ(hook->ListColor(), style->GetStyleColor(enabled ? scListBox : scListBoxDisabled));
        EXPECT_EQ(hook->TextColor(), style->GetStyleFontColor(enabled ? sfListItemTextNormal : sfListItemTextDisabled));
        // The area below the items is erased in the new colour at once.
        auto bitmap = Canvas32(list->ClientWidth(), list->ClientHeight(), clFuchsia);
        // The list has no items, so its whole client area, the pixel tested included, counts as
        // below the last one.
        SendMessageW(list->Handle(), WM_ERASEBKGND, WParamOf(bitmap->Canvas()->Handle()), 0);
        EXPECT_EQ(PixelAt(bitmap.get(), 5, 5), ColorToRGB(hook->ListColor()));
    }
    delete list;
}

TEST_F(ViewHooksTest, ATreeKeepsTheStylesColoursWhateverItIsAsked)
{
    TActiveTestStyle style;
    for (bool client : {true, false}) {
        SCOPED_TRACE(client);
        auto* tree = new TscTreeView(Form);
        tree->SetBounds(20, 20, 200, 150);
        tree->SetColor(clYellow);
        // Leaves out seClient, so the background is no longer the style's and the tree's own
        // yellow must show.
        if (!client)
            tree->SetStyleElements(TStyleElements{seFont, seBorder});
        tree->SetParent(Form);
        ASSERT_NE(dynamic_cast<TscTreeViewStyleHook*>(tree->StyleHook()), nullptr);
        // Red is neither of the expected colours, so it would show up if the window simply took
        // what it was sent.
        SendMessageW(tree->Handle(), TVM_SETBKCOLOR, 0, static_cast<LPARAM>(RGB(255, 0, 0)));
        const TColor expected = client ? style->GetStyleColor(scTreeView) : clYellow;
        EXPECT_EQ(static_cast<COLORREF>(TreeView_GetBkColor(tree->Handle())), static_cast<COLORREF>(ColorToRGB(expected)));
        delete tree;
    }
}

TEST_F(ViewHooksTest, DraggingTheTreesThumbScrollsItDownToTheLastNodeAndBack)
{
    TActiveTestStyle style;
    auto* tree = new TscTreeView(Form);
    tree->SetBounds(20, 20, 200, 150);
    for (int i = 0; i < 60; ++i)
        tree->Items()->Add(nullptr, u"Node " + IntToStr(i));
    tree->SetParent(Form);
    auto* hook = dynamic_cast<TscTreeViewStyleHook*>(tree->StyleHook());
    ASSERT_NE(hook, nullptr);
    const HWND wnd = tree->Handle();
    // Paints the frame at once, before the slider's rectangle is read and used to aim the mouse.
    RedrawWindow(wnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    const TRect thumb = ScreenRectOf(tree, hook->VertSliderRect());
    const TPoint start((thumb.Left + thumb.Right) / 2, (thumb.Top + thumb.Bottom) / 2);
    const auto top = [&] { return reinterpret_cast<HTREEITEM>(SendMessageW(wnd, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0)); };
    const HTREEITEM first = top();
    SetCursorPos(start.X, start.Y);
    // Non-client mouse messages carry screen coordinates, hence the conversion through
    // ScreenRectOf.
    SendMessageW(wnd, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(start.X, start.Y));
    // Fatal, since without a pressed thumb the moves below would drag nothing.
    ASSERT_EQ(hook->VertSliderState(), tsThumbBtnVertPressed);
    // Far past the end of the track: the last node comes into view.
    SetCursorPos(start.X, start.Y + 400);
    // The message's own position is 0, so the drag has to follow the cursor set just before.
    SendMessageW(wnd, WM_MOUSEMOVE, MK_LBUTTON, 0);
    const HTREEITEM last = tree->Items()->Item(59)->ItemId();
    EXPECT_TRUE(PumpUntil([&] {
        // TVM_GETITEMRECT expects the item's handle in the first bytes of the rectangle it then
        // fills, so it is written anew on each try. The call returns zero while the node is out of
        // view; the bottom edge is checked too, so a node cut off below does not pass.
        RECT r;
        *reinterpret_cast<HTREEITEM*>(&r) = last;
        return SendMessageW(wnd, TVM_GETITEMRECT, FALSE, LParamOf(&r)) != 0 && r.bottom <= tree->ClientHeight();
    }));
    // And back up to the top.
    SetCursorPos(start.X, start.Y - 400);
    SendMessageW(wnd, WM_MOUSEMOVE, MK_LBUTTON, 0);
    // Messages are pumped until the first node is on top again, as the scrolling need not be
    // finished when the move returns.
    EXPECT_TRUE(PumpUntil([&] { return top() == first; }));
    // Ends the drag before the tree is deleted.
    SendMessageW(wnd, WM_LBUTTONUP, 0, 0);
    delete tree;
}
