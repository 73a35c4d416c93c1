/*
 * Checks how the styled list view paints and what it keeps when a style comes and goes. One shown
 * form serves the whole suite, and each fixture test fills a fresh list view on it. Most tests
 * then have the view's WM_PAINT draw into a bitmap and read or count pixels there. Expected
 * colours come from the test style, which is active as long as its TActiveTestStyle object lives,
 * so tests that compare both states give that object a scope of its own.
 */
#include <gtest/gtest.h>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "KitTestSupport.h"
#include "TestStyle.h"
#include "scListView.h"

namespace {

// One shown form for the whole suite (a shown window takes Wine seconds to go); each test makes
// its own list view on it.
class StyledListViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Form = new TForm(Application);
        Form->SetBounds(80, 80, 420, 320);
        ASSERT_TRUE(ShowActive(Form));
    }
    static void TearDownTestSuite()
    {
        delete Form;
        Form = nullptr;
    }
    void SetUp() override
    {
        View = new TscListView(Form);
        View->SetParent(Form);
        View->SetBounds(10, 10, 380, 260);
        View->SetViewStyle(vsReport);
        // Nothing here gives the view the focus, and a hidden selection would leave the selection
        // test no pixels to find.
        View->SetHideSelection(false);
    }
    // The form owns the view but outlives the test, so without this delete the views of earlier
    // tests would pile up on it.
    void TearDown() override { delete View; }

    // The tag picks how a column's cells are drawn, as ColumnKindOf maps it. The fixed width of
    // 100 matters to callers: the grid line test looks for the first column's edge at offset 99.
    void AddColumns(std::initializer_list<NativeInt> tags)
    {
        for (NativeInt tag : tags) {
            TListColumn* column = View->Columns()->Add();
            column->SetCaption(u"Column");
            column->SetWidth(100);
            column->SetTag(tag);
        }
    }
    // The caption fills column 0 and the sub-items follow from column 1, so sub-item 0 is what
    // Cell(item, 1) covers.
    TListItem* AddItem(const String& caption, std::initializer_list<const char16_t*> subItems = {})
    {
        TListItem* item = View->Items()->Add();
        item->SetCaption(caption);
        for (const char16_t* s : subItems)
            item->SubItems()->Add(s);
        return item;
    }
    // The control's client area as its WM_PAINT draws it.
    std::unique_ptr<TBitmap> Paint()
    {
        // Fuchsia marks what the control leaves unpainted; no test looks for that colour, so a gap
        // can't pass as a painted element.
        auto bitmap = Canvas32(View->ClientWidth(), View->ClientHeight(), clFuchsia);
        // The bitmap's DC travels in wParam, and SendMessageW returns only after the painting is
        // done, so the bitmap is complete when handed back.
        SendMessageW(View->Handle(), WM_PAINT, WParamOf(bitmap->Canvas()->Handle()), 0);
        return bitmap;
    }
    // The cell of an item's sub-item column in client coordinates.
    TRect Cell(TListItem* item, int column)
    {
        // drBounds covers the whole row, so the widths of the columns before the wanted one are
        // added up. With widths of 100, column 1 runs from Left + 100 to Left + 200. This holds
        // while the columns stay in the order they were added.
        const TRect bounds = item->DisplayRect(drBounds);
        int left = bounds.Left;
        for (int i = 0; i < column; ++i)
            left += ListView_GetColumnWidth(View->Handle(), i);
        return TRect(left, bounds.Top, left + ListView_GetColumnWidth(View->Handle(), column), bounds.Bottom);
    }

    static TForm* Form;
    TscListView* View = nullptr;
};

TForm* StyledListViewTest::Form = nullptr;

} // namespace

TEST(ListViewCellsTest, ProgressCellsReadDigitsOnlyAndStopAtTheEnd)
{
    // A sign, a space or an empty text is not a digit text and gives 0. Leading zeros are
    // accepted, and "250" stops at 100. The twenty nines exceed 64 bits, so the limit has to hold
    // for numbers no integer type here can take.
    const struct {
        const char16_t* Text;
        bool Digits;
        int Position;
    } cases[] = {{u"50", true, 50},   {u"250", true, 100}, {u"abc", false, 0}, {u"-", false, 0},
                 {u"", false, 0},     {u"007", true, 7},   {u"-5", false, 0},  {u" 5", false, 0},
                 {u"99999999999999999999", true, 100}};
    for (const auto& c : cases) {
        // The distance from the array's start is the case's index, which names the failing row.
        SCOPED_TRACE(static_cast<int>(&c - cases));
        EXPECT_EQ(IsDigitText(c.Text), c.Digits);
        EXPECT_EQ(ProgressCellPosition(c.Text), c.Position);
    }
    EXPECT_EQ(ColumnKindOf(1), TscColumnKind::ProgressBar);
    EXPECT_EQ(ColumnKindOf(2), TscColumnKind::CheckBox);
    EXPECT_EQ(ColumnKindOf(3), TscColumnKind::Text);
}

TEST_F(StyledListViewTest, ColumnsDrawProgressBarsAndCheckBoxesFromTheCellTexts)
{
    TActiveTestStyle style;
    View->SetExtendedColumnDraw(true);
    // Tag 2 makes the captions check boxes and tag 1 makes the sub-items progress bars, so each
    // item below tests both kinds at once.
    AddColumns({2, 1});
    TListItem* items[] = {AddItem(u"1", {u"50"}), AddItem(u"0", {u"250"}), AddItem(u"x", {u"abc"}),
                          AddItem(u"-", {u"-"})};
    const COLORREF chunk = style->ElementColor(TCustomStyleServices::GetElementDetails(tpChunk));
    const COLORREF bar = style->ElementColor(TCustomStyleServices::GetElementDetails(tpBar));
    const COLORREF checked = style->ElementColor(TCustomStyleServices::GetElementDetails(tbCheckBoxCheckedNormal));
    const COLORREF unchecked = style->ElementColor(TCustomStyleServices::GetElementDetails(tbCheckBoxUncheckedNormal));
    auto bitmap = Paint();

    // The filled share for "50", "250" and "abc": half, full because the value stops at 100, and
    // none because it isn't a number.
    const double expected[] = {0.5, 1.0, 0.0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TRect cell = Cell(items[i], 1);
        // For a column of 100 this gives 89, and the bar's two edge pixels leave 87 to fill. "50"
        // should then show about 43.5 chunk pixels along the cell's middle line and "250" about
        // 87, each within 2.
        const int width = cell.Width() - 6 - 4 - 1; // less the cell's and the bar's margins
        const int y = (cell.Top + cell.Bottom) / 2;
        int chunkPixels = 0;
        for (int x = cell.Left; x < cell.Right; ++x)
            chunkPixels += PixelAt(bitmap.get(), x, y) == static_cast<TColor>(chunk);
        EXPECT_NEAR(chunkPixels, (width - 2) * expected[i], 2);
        // Even the full bar has to leave some of the bar's own colour in sight.
        EXPECT_GT(CountColor(bitmap.get(), cell, static_cast<TColor>(bar)), 0);
    }
    // "-" stays empty in both kinds; "1" is the only checked caption.
    EXPECT_EQ(CountColor(bitmap.get(), Cell(items[3], 1), static_cast<TColor>(bar)), 0);
    EXPECT_EQ(CountColor(bitmap.get(), Cell(items[3], 0), static_cast<TColor>(unchecked)), 0);
    EXPECT_GT(CountColor(bitmap.get(), Cell(items[0], 0), static_cast<TColor>(checked)), 0);
    EXPECT_GT(CountColor(bitmap.get(), Cell(items[1], 0), static_cast<TColor>(unchecked)), 0);
    // "x" is no number either, yet it gets an unchecked box where "-" gets none.
    EXPECT_GT(CountColor(bitmap.get(), Cell(items[2], 0), static_cast<TColor>(unchecked)), 0);
}

TEST_F(StyledListViewTest, AlternateRowsAndGridLinesOnlyInReportView)
{
    TActiveTestStyle style;
    AddColumns({0, 0});
    TListItem* first = AddItem(u"first", {u"a"});
    TListItem* second = AddItem(u"second", {u"b"});
    View->SetAlternateRow(true);
    View->SetGridLines(true);
    const TColor background = GetStyleSystemColor(View->Color(), View);
    const TColor alternate = GetContrastShadeColor(background);
    const TColor text = GetEditFontColor(scsNormal, View);
    // Each mix draws the text colour closer to the background, so the order and number of mixes
    // must match the control's for an exact pixel match.
    const TColor grid = MixColors(MixColors(MixColors(text, background), background), background);
    auto bitmap = Paint();
    const TRect a = first->DisplayRect(drBounds);
    const TRect b = second->DisplayRect(drBounds);
    // The odd row in the contrast shade as far as the client's right edge, the even one plain.
    EXPECT_EQ(PixelAt(bitmap.get(), View->ClientWidth() - 3, (b.Top + b.Bottom) / 2), ColorToRGB(alternate));
    EXPECT_EQ(PixelAt(bitmap.get(), View->ClientWidth() - 3, (a.Top + a.Bottom) / 2), ColorToRGB(background));
    // Lines at each column's right edge and under each row, and above the first row.
    EXPECT_EQ(PixelAt(bitmap.get(), a.Left + 99, a.Top + 3), ColorToRGB(grid));
    EXPECT_EQ(PixelAt(bitmap.get(), a.Left + 150, a.Bottom - 1), ColorToRGB(grid));
    EXPECT_EQ(PixelAt(bitmap.get(), a.Left + 150, a.Top - 1), ColorToRGB(grid));

    // Both options stay on, so only the view style can turn them off. The second item is checked
    // because it was the shaded one, and its rectangle is read again since the layout has changed.
    View->SetViewStyle(vsList);
    bitmap = Paint();
    const TRect listed = second->DisplayRect(drBounds);
    EXPECT_EQ(PixelAt(bitmap.get(), listed.Left + 2, listed.Bottom - 2), ColorToRGB(background));
}

TEST_F(StyledListViewTest, SelectionColourAndTheEmptyCaptionsWiderSelection)
{
    TActiveTestStyle style;
    View->SetSelectionStyle(scstColor);
    View->SetSelectionColor(clRed);
    View->SetViewStyle(vsList);
    AddItem(u"named");
    TListItem* empty = AddItem(u"");
    empty->SetSelected(true);
    auto bitmap = Paint();
    // The selection of an empty caption reaches 20 pixels past its label.
    const TRect label = empty->DisplayRect(drLabel);
    const int y = (label.Top + label.Bottom) / 2;
    // The samples lie on either side of the 20 pixels: 18 is inside the selection, 24 is beyond
    // it.
    EXPECT_EQ(PixelAt(bitmap.get(), label.Left + 18, y), ColorToRGB(clRed));
    EXPECT_NE(PixelAt(bitmap.get(), label.Left + 24, y), ColorToRGB(clRed));
}

// An assigned OnAdvancedCustomDrawItem is the sign that the kit paints. The steps cover default
// drawing before, during and after a style, then default drawing switched off with no style.
TEST_F(StyledListViewTest, TheKitPaintsUnlessDefaultDrawWithoutACustomStyle)
{
    View->SetDefaultDraw(true);
    View->HandleNeeded();
    EXPECT_FALSE(View->OnAdvancedCustomDrawItem());
    {
        TActiveTestStyle style;
        EXPECT_TRUE(View->OnAdvancedCustomDrawItem());
        View->SetDefaultDraw(false);
        View->SetDefaultDraw(true); // under a custom style the painter stays
        EXPECT_TRUE(View->OnAdvancedCustomDrawItem());
    }
    // DefaultDraw is still true here, so the end of the style alone has to take the handler away.
    EXPECT_FALSE(View->OnAdvancedCustomDrawItem());
    View->SetDefaultDraw(false);
    EXPECT_TRUE(View->OnAdvancedCustomDrawItem());
}

TEST_F(StyledListViewTest, ASubItemShowsTheImageOnGetSubItemImageGives)
{
    auto* images = new TImageList(View);
    images->SetWidth(16);
    images->SetHeight(16);
    // Red becomes image 0 and lime image 1.
    for (TColor colour : {clRed, clLime}) {
        auto square = Canvas32(16, 16, colour);
        images->Add(square.get(), nullptr);
    }
    View->SetSmallImages(images);
    AddColumns({0, 0});
    TListItem* item = AddItem(u"plum", {u"ripe"});
    item->SetSubItemImages(0, 0);
    // Paints afresh on each call, so a handler set between two calls shows in the second.
    const auto colourIn = [&](TColor colour) {
        auto bitmap = Paint();
        return CountColor(bitmap.get(), Cell(item, 1), colour);
    };
    EXPECT_GT(colourIn(clRed), 0);
    // The item still stores image 0; the handler's 1 has to replace it, so lime appears and red
    // goes.
    View->SetOnGetSubItemImage([](TObject*, TListItem*, int, int& image) { image = 1; });
    EXPECT_GT(colourIn(clLime), 0);
    EXPECT_EQ(colourIn(clRed), 0);
}

// A style that goes takes its colours with it: the list writes in the colours it had before, or
// in those the program asked for while the style was there.
TEST_F(StyledListViewTest, AStyleThatGoesGivesTheListItsOwnColoursBack)
{
    View->SetDefaultDraw(true); // the system's painting, which writes in the list's colours
    AddColumns({0});
    TListItem* item = AddItem(u"plum");
    const HWND wnd = View->Handle();
    // Read before any style is active, as the values that must come back.
    const COLORREF text = ListView_GetTextColor(wnd), textBack = ListView_GetTextBkColor(wnd);
    TColor listColour;
    {
        TActiveTestStyle style;
        listColour = style->GetStyleColor(scListView);
        // Without proof that the style's colour reached the window, the checks after the scope
        // could pass with nothing ever changed.
        ASSERT_EQ(ListView_GetTextBkColor(wnd), COLORREF(ColorToRGB(listColour)));
    }
    EXPECT_EQ(ListView_GetTextColor(wnd), text);
    EXPECT_EQ(ListView_GetTextBkColor(wnd), textBack);
    auto bitmap = Paint();
    EXPECT_EQ(CountColor(bitmap.get(), item->DisplayRect(drBounds), TColor(ColorToRGB(listColour))), 0);
    {
        TActiveTestStyle style;
        // Colours set under a style don't show at once. They replace the remembered ones and come
        // into force when the style goes.
        ListView_SetTextColor(wnd, RGB(1, 2, 3));
        ListView_SetTextBkColor(wnd, RGB(4, 5, 6));
        EXPECT_NE(ListView_GetTextColor(wnd), RGB(1, 2, 3)); // the style's while it lasts
    }
    EXPECT_EQ(ListView_GetTextColor(wnd), RGB(1, 2, 3));
    EXPECT_EQ(ListView_GetTextBkColor(wnd), RGB(4, 5, 6));
}
