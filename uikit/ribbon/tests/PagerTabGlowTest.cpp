// The tab glow's timer belongs to the pager and steps the page it glows for: a page that leaves
// the pager, or is freed, while the pointer rests on its tab takes its glow along.
#include <gtest/gtest.h>

#include "Forms.h"
#include "GuardHeap.h"
#include "GuiTestSupport.h"
#include "RurGlowButton.h"
#include "RurRibbonPager.h"

namespace {

// The pointer rests on the tab, and the pager hears it arrive.
void RestOnTab(TRurToolBarPager* pager, int index)
{
    const TRect r = pager->GetTabRect(index);
    const TPoint centre{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    const TPoint screen = pager->ClientToScreen(centre);
    SetCursorPos(screen.X, screen.Y);
    pager->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(centre.X, centre.Y));
}

TEST(PagerTabGlowTest, APageTakenOffOrFreedWhileItsTabGlowsTakesItsGlowAlong)
{
    // Tabs glow at the shared glow speed, which tones set earlier may have turned off.
    struct TGlowSpeedKept {
        int Saved = GlowSpeed();
        ~TGlowSpeedKept() { SetGlowSpeed(Saved); }
    } speed;
    SetGlowSpeed(20);
    TGuardHeap guard;
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(60, 60, 640, 200);
    auto* pager = new TRurToolBarPager(form.get());
    pager->SetParent(form.get());
    pager->Update();
    for (const char16_t* caption : {u"Home", u"Insert", u"Page", u"View"})
        pager->AddRurPage(caption);
    pager->SetActivePageIndex(0);
    ASSERT_TRUE(ShowActive(form.get()));

    // Taken off and kept, the page rests: no glow runs for it, however long the pointer stays.
    RestOnTab(pager, 1);
    TRurPage* kept = pager->RurPages(1);
    ASSERT_TRUE(kept->GlowRunning());
    pager->RemoveRurPage(kept);
    EXPECT_FALSE(kept->GlowRunning());
    const int step = kept->StepHover();
    PumpFor(100);
    EXPECT_EQ(kept->StepHover(), step);
    delete kept;

    // Freed, the page is no longer stepped by the pager's timer.
    RestOnTab(pager, 2);
    ASSERT_TRUE(pager->RurPages(2)->GlowRunning());
    delete pager->RurPages(2);
    PumpFor(100);
    EXPECT_EQ(pager->RurPageCount(), 2);
    SetCursorPos(0, 0);
}

} // namespace
