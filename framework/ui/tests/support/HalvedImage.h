#pragma once
// An image that shows whether it was drawn flipped, and the pixels read back around it.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Graphics.h"
#include "ImgList.h"

// One 16 x 16 image, red in its left half and blue in its right.
inline std::unique_ptr<TImageList> HalvedImage()
{
    auto images = std::make_unique<TImageList>(nullptr);
    images->SetWidth(16);
    images->SetHeight(16);
    TBitmap picture;
    picture.SetSize(16, 16);
    picture.Canvas()->Brush()->SetColor(TColor(0x0000FF));
    picture.Canvas()->FillRect(Rect(0, 0, 8, 16));
    picture.Canvas()->Brush()->SetColor(TColor(0xFF0000));
    picture.Canvas()->FillRect(Rect(8, 0, 16, 16));
    images->Add(&picture, nullptr);
    return images;
}

// 'R' and 'B' for the image's red and blue, 'T' for dark ink (text), '.' for anything else.
inline char HalvedImageInk(COLORREF pixel)
{
    if (pixel == RGB(255, 0, 0))
        return 'R';
    if (pixel == RGB(0, 0, 255))
        return 'B';
    return GetRValue(pixel) < 100 && GetGValue(pixel) < 100 && GetBValue(pixel) < 100 ? 'T' : '.';
}

// Checks a row of an item drawn with the halved image, as HalvedImageInk reads it left to right:
// the image shows the right way round, at the side the item reads from, with the caption's ink
// after it in reading order.
inline void ExpectHalvedImageWhereTheItemReadsFrom(const std::string& row, bool rightToLeft)
{
    SCOPED_TRACE(testing::Message() << (rightToLeft ? "right to left" : "left to right") << " [" << row << "]");
    const size_t red = row.find('R'), blue = row.find('B'), ink = row.find('T'), inkEnd = row.rfind('T');
    ASSERT_NE(red, std::string::npos);
    ASSERT_NE(ink, std::string::npos);
    EXPECT_LT(red, blue) << "the image flipped";
    if (rightToLeft)
        EXPECT_LT(inkEnd, red);
    else
        EXPECT_GT(ink, row.rfind('B'));
    EXPECT_EQ(red < row.size() / 2, !rightToLeft);
}
