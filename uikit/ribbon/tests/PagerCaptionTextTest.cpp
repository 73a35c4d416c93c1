// The caption band's text: "X - Y" shows X in the caption's extended colour and Y (from the dash
// on) in its text colour right after it; a caption without the spaced dash is one colour. A wide
// caption shows when the caption is empty. On glass
// the text glows on the frame instead, where the theme allows.
#include <gtest/gtest.h>

#include "Forms.h"
#include "GuiTestSupport.h"
#include "RurRibbonPager.h"
#include "RurToolBar_Styler.h"
#include "ToolBarTestSupport.h"

namespace {

constexpr TColor Extended = 0x0000FF, Plain = 0xFF0000;

// A form holding a pager (its only control) with one page.
std::unique_ptr<TForm> FormWithPager()
{
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(40, 40, 640, 200);
    auto* pager = new TRurToolBarPager(form.get());
    pager->SetParent(form.get());
    pager->Update();
    pager->AddRurPage(u"Home");
    return form;
}

TEST(PagerCaptionTextTest, ASpacedDashSplitsTheCaptionIntoTwoColours)
{
    const std::unique_ptr<TForm> form = FormWithPager();
    auto* pager = static_cast<TRurToolBarPager*>(form->Controls(0));
    // Plain GDI text, so the ink is exactly the colour given.
    pager->SetAntiAlias(RurGDIP::aaNone);
    TVistaTextBackground* look = pager->CurrentToolBarStyler()->PagerCaption();
    look->SetTextColor(Plain);
    look->SetTextColorExtended(Extended);
    look->Font()->SetHeight(-16);
    look->Font()->SetStyle(TFontStyles{fsBold});
    const TRect band = pager->GetCaptionRect();

    // A wide caption, shown when the caption is empty, splits at its first dash.
    struct TCase {
        const char16_t* Caption;
        bool Wide;
        bool Split;
        const char* Name;
    } cases[] = {{u"Document - Editor", false, true, "spaced dash"},
                 {u"Document-Editor", false, false, "bare dash"},
                 {u"Editor", false, false, "no dash"},
                 {u"Document-Editor", true, true, "wide, bare dash"},
                 {u"Editor", true, false, "wide, no dash"}};
    pager->Caption()->SetCaption(String());
    const std::unique_ptr<TBitmap> untitled = Snapshot(pager);
    const TRect tabs = pager->GetTabsArea();
    for (const TCase& c : cases) {
        pager->Caption()->SetCaption(c.Wide ? u"" : c.Caption);
        pager->Caption()->SetWideCaption(c.Wide ? c.Caption : u"");
        const std::unique_ptr<TBitmap> face = Snapshot(pager);
        // The caption's font stays with the caption: the tabs look as they did.
        int tabsChanged = 0;
        for (int y = tabs.Top; y < tabs.Bottom; ++y)
            for (int x = tabs.Left; x < tabs.Right; ++x)
                tabsChanged += PixelOf(face.get(), x, y) != PixelOf(untitled.get(), x, y) ? 1 : 0;
        EXPECT_EQ(tabsChanged, 0) << c.Name;
        int extendedRight = -1, plainLeft = band.Right, plainCount = 0, extendedCount = 0;
        for (int y = band.Top; y < band.Bottom; ++y)
            for (int x = band.Left; x < band.Right; ++x) {
                const TColor pixel = PixelOf(face.get(), x, y);
                if (pixel == Extended) {
                    ++extendedCount;
                    extendedRight = std::max(extendedRight, x);
                } else if (pixel == Plain) {
                    ++plainCount;
                    plainLeft = std::min(plainLeft, x);
                }
            }
        EXPECT_GT(plainCount, 0) << c.Name;
        if (c.Split) {
            EXPECT_GT(extendedCount, 0) << c.Name;
            // The second part starts 3 pixels back: after a bare dash's first part that is on its ink.
            EXPECT_LT(extendedRight, plainLeft + (c.Wide ? 3 : 0)) << "the first part comes first";
        } else {
            EXPECT_EQ(extendedCount, 0) << c.Name;
        }
    }
}

TEST(PagerCaptionTextTest, OnGlassTheTextGoesWhereTheFrameGlowsIt)
{
    // The room (100, 0)-(500, 26) with a right indent of 30.
    struct TCase {
        int Major, Minor;
        bool HideState;
        TRect Expected;
    } cases[] = {{6, 1, false, Rect(108, 6, 433, 32)},  // Windows 7: 6 lower, out to the indent's end
                 {6, 2, false, Rect(108, 4, 433, 30)},  // Windows 8 and later: 4 lower
                 {10, 0, false, Rect(108, 4, 433, 30)},
                 {6, 1, true, Rect(108, 6, 403, 32)}};  // hide state: the indent stays free
    for (const TCase& c : cases)
        EXPECT_EQ(GlassCaptionTextRect(Rect(100, 0, 500, 26), 30, c.HideState, c.Major, c.Minor, false), c.Expected)
            << c.Major << "." << c.Minor << (c.HideState ? " hidden" : "");

    // On glass the band paints no text of its own; the glow needs the composited-window theme,
    // which this system does not have, so the band stays as it was.
    const std::unique_ptr<TForm> form = FormWithPager();
    auto* pager = static_cast<TRurToolBarPager*>(form->Controls(0));
    pager->SetAeroVista(true);
    const std::unique_ptr<TBitmap> untitled = Snapshot(pager);
    pager->Caption()->SetCaption(u"Document - Editor");
    const std::unique_ptr<TBitmap> titled = Snapshot(pager);
    const TRect band = pager->GetCaptionRect();
    int changed = 0;
    for (int y = band.Top; y < band.Bottom; ++y)
        for (int x = band.Left; x < band.Right; ++x)
            changed += PixelOf(titled.get(), x, y) != PixelOf(untitled.get(), x, y) ? 1 : 0;
    EXPECT_EQ(changed, 0);
}

} // namespace
