// The check-list menu at the screen's scale: its image column grows with the rows and the icon bar,
// so a control's image, as large as the scale makes it, shows whole and the caption clears it.
#include <gtest/gtest.h>

#include <algorithm>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "ImgList.h"
#include "RurMenus_Styler.h"
#include "RurToolBar_Button.h"
#include "RurToolBar_PopupMenu.h"
#include "RurToolBar_ToolBar.h"
#include "SysUtils.h"
#include "ToolBarTestSupport.h"

namespace {

constexpr TColor ColumnColour = TColor(0xC0F0C0);

// The smallest rectangle holding every pixel of the colour inside within; empty when none.
TRect BoxOf(TBitmap* bitmap, const TRect& within, TColor colour)
{
    TRect box{within.Right, within.Bottom, within.Left, within.Top};
    for (int y = within.Top; y < within.Bottom; ++y)
        for (int x = within.Left; x < within.Right; ++x)
            if (PixelOf(bitmap, x, y) == colour)
                box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                       std::max(box.Bottom, y + 1)};
    return box;
}

// The leftmost column of within holding a dark pixel; within.Right when none.
int FirstDarkColumn(TBitmap* bitmap, const TRect& within)
{
    for (int x = within.Left; x < within.Right; ++x)
        for (int y = within.Top; y < within.Bottom; ++y)
            if (IsDark(PixelOf(bitmap, x, y)))
                return x;
    return within.Right;
}

} // namespace

// A toolbar button whose image is 16 pixels at 96 DPI, scaled as the screen's images are, listed
// with and without the menu styler's icon bar: the image shows at its own size inside the painted
// column and the caption begins right of the column.
TEST(CheckListMenuScaleTest, TheImageColumnHoldsTheImageAndTheCaptionClearsIt)
{
    const int screenDpi = Screen->PixelsPerInch();
    for (const int dpi : {96, 144}) {
        for (const bool iconBar : {false, true}) {
            SCOPED_TRACE(testing::Message() << dpi << " dpi unit, screen at " << screenDpi
                                            << (iconBar ? ", icon bar" : ", no icon bar"));
            const TScopedUnitDPI unit(dpi);
            TForm form(nullptr);
            auto* toolBar = new TRurToolBar(&form);
            toolBar->SetParent(&form);
            const int side = MulDiv(16, dpi, 96);
            TImageList images(&form);
            images.SetWidth(side);
            images.SetHeight(side);
            // Red to its edges but for the corner pixel a shrunk image takes as its transparent colour.
            auto red = Bitmap32(side, side, clRed);
            red->Canvas()->SetPixels(0, side - 1, clLime);
            images.Add(red.get(), nullptr);
            toolBar->SetImages(&images);
            auto* button = new TRurToolBarButton(&form);
            button->SetImageIndex(0);
            button->SetRurToolBar(toolBar);
            TRurMenuStyler styler(&form);
            styler.IconBar()->SetColor(ColumnColour);
            styler.IconBar()->SetColorTo(clNone);

            TATBPopupWindow window(&form);
            window.SetRurToolBar(toolBar);
            TATBMenuItem* root = window.CreateItems();
            TATBPopupPanel* panel = window.PopupPanel();
            panel->SetRurMenuStyler(&styler);
            panel->SetShowIconBar(iconBar);
            // Two rows, so that the column shows in the gap between them.
            for (int i = 0; i < 2; ++i) {
                TATBMenuItem* row = root->Add();
                row->SetCaption(u"Paste special");
                row->SetAutoCheck(true);
                row->SetObjects(button);
            }
            panel->ArrangeItems();
            ASSERT_TRUE(panel->ShowImageBar());
            window.HandleNeeded();
            auto picture = Snapshot(panel);
            AddToContactSheet(u"Check list at " + IntToStr(dpi) + (iconBar ? u" dpi, icon bar" : u" dpi"),
                              picture.get());

            const TRect row = root->Items(0)->BoundRect();
            const int gap = row.Bottom;
            int columnRight = row.Left;
            while (columnRight < row.Right && PixelOf(picture.get(), columnRight, gap) == ColumnColour)
                ++columnRight;
            ASSERT_GT(columnRight, row.Left) << "the column is painted";
            const TRect image = BoxOf(picture.get(), row, clRed);
            EXPECT_EQ(image.Width(), side) << "neither cut nor squeezed";
            EXPECT_EQ(image.Height(), side) << "neither cut nor squeezed";
            EXPECT_GE(image.Left, row.Left) << "inside the column";
            EXPECT_LE(image.Right, columnRight) << "inside the column";
            const int caption = FirstDarkColumn(picture.get(), row);
            EXPECT_LT(caption, row.Right) << "the caption shows";
            EXPECT_GE(caption, columnRight) << "the caption begins past the column";
        }
    }
}
