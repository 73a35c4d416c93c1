// The cool bar over the system's rebar: the whole bar shows its colour, not only its bands.
#include <gtest/gtest.h>

#include "ComCtrls.h"
#include "Forms.h"
#include "support/GuiTestSupport.h"

TEST(CoolBar, TheAreaPastAndBelowTheBandsTakesTheBarsColour)
{
    std::unique_ptr<TForm> form(new TForm(nullptr));
    form->SetBounds(40, 40, 420, 160);
    auto* bar = new TCoolBar(form.get());
    bar->SetParent(form.get());
    bar->SetAlign(alNone);
    bar->SetEdgeBorders({});
    bar->SetBounds(10, 10, 390, 60);
    bar->SetColor(clYellow);
    TCoolBand* band = bar->Bands()->Add();
    band->SetText(u"Band");
    band->SetWidth(150);
    ASSERT_TRUE(ShowActive(form.get()));

    RECT first{};
    SendMessageW(bar->Handle(), RB_GETRECT, 0, LParamOf(&first));
    ASSERT_LT(first.bottom, 50) << "the band leaves room below it";
    TOffscreenImage image(bar);
    EXPECT_EQ(image.Pixel(bar->ClientWidth() - 5, 55), RGB(255, 255, 0));
    EXPECT_EQ(image.Pixel(5, first.bottom + 2), RGB(255, 255, 0));

    // On the screen too, after the bar is resized.
    bar->SetHeight(70);
    PumpFor(100);
    const HDC dc = GetDC(bar->Handle());
    EXPECT_EQ(GetPixel(dc, bar->ClientWidth() - 5, 65), RGB(255, 255, 0));
    ReleaseDC(bar->Handle(), dc);
}
