// Scrolling a page's toolbars when even compacted they do not fit its width.
#include "RurRibbonPage.h"

#include "Math.h"
#include "RurRibbonPager.h"
#include "RurRibbonPageScrollButton.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_ToolBar.h"

namespace {
// Pages through a row of toolbars too wide for its page, one pageful per step.
// UpdateToolBarScroller works out how many steps there are and shows or hides the arrow buttons,
// whose clicks reach ScrollToolBars; that turns a step into a toolbar index, and ScrollToToolBar
// slides the row there. Two pieces of state go together: the scroller's position counts steps,
// while FLeftATBIndex is a toolbar's place in left-to-right order.
constexpr int Margin = 3;
}

// Adds up widths from index in the given direction, with Margin before the first toolbar and after
// each counted one. On a 200-pixel page, 60-pixel toolbars end at 63, 126, 189 and 252, so 3 fit.
// An index outside the list gives 0, and so does a first visible toolbar wider than the page.
int TRurPage::CountFittingToolBars(int index, bool forward) const
{
    TDbgList list;
    GetToolBarsSortedByLeft(list);
    if (index < 0 || index >= list.Count())
        return 0;
    int x = Margin, count = 0;
    for (int i = index; forward ? i < list.Count() : i >= 0; i += forward ? 1 : -1) {
        const TControl* toolBar = list.Item<TControl>(i);
        if (!toolBar->Visible())
            continue;
        x += toolBar->Width();
        // An edge landing exactly on the page's width already counts as not fitting.
        if (x >= Width())
            break;
        x += Margin;
        ++count;
    }
    return count;
}

int TRurPage::VisibleToolBarCount() const
{
    int count = 0;
    for (int i = 0; i < FRurToolBars.Count(); ++i)
        count += FRurToolBars.Item<TControl>(i)->Visible() ? 1 : 0;
    return count;
}

// Hidden toolbars are ignored, so a page with none visible counts as compact.
bool TRurPage::AllToolBarsCompact() const
{
    for (int i = 0; i < FRurToolBars.Count(); ++i)
        if (auto* toolBar = FRurToolBars.Item<TRurToolBar>(i); toolBar->Visible() && !toolBar->IsCompact())
            return false;
    return true;
}

TRurPageScrollButton* TRurPage::EnsureScrollButton(bool left)
{
    // A reference to the member itself, so the button made below is stored there and later calls
    // reuse it.
    TRurPageScrollButton*& button = left ? FLeftScrollBtn : FRightScrollBtn;
    if (!button) {
        button = new TRurPageScrollButton(this);
        button->SetAlign(left ? alLeft : alRight);
        button->SetWidth(static_cast<int>(Round(12 * DPIScale)));
        button->SetScrollArrow(left ? saLeft : saRight);
        button->SetButtonPosition(left ? bpLeft : bpRight);
        button->SetOnClick(left ? MakeHandler<&TRurPage::ScrollToolBarsLeft>(this)
                                : MakeHandler<&TRurPage::ScrollToolBarsRight>(this));
        button->SetParent(this);
    }
    // Applied on each call, not just at creation, so an existing button picks up the current
    // styler's colours.
    if (FRurToolBarPager && FRurToolBarPager->CurrentToolBarStyler())
        button->SetAppearance(FRurToolBarPager->CurrentToolBarStyler()->CompactGlowButtonAppearance());
    return button;
}

void TRurPage::UpdateToolBarScroller()
{
    if (ComponentState().Contains(csDesigning))
        return;
    const int visible = VisibleToolBarCount();
    // At least 1: a toolbar wider than the page counts as 0 but still needs a step of its own.
    const int fitting = std::max(CountFittingToolBars(0, true), 1);
    int max = 0;
    // While a visible toolbar is not yet compact, max stays 0 and there is nothing to scroll.
    if (fitting < visible && AllToolBarsCompact()) {
        int k = 0, sum = 0;
        for (int i = 0; i < FRurToolBars.Count(); ++i) {
            const int n = std::max(CountFittingToolBars(k, true), 1);
            sum += n;
            if (sum >= visible)
                break;
            ++max;
            k = n + 1;
        }
    }
    FToolBarScroller.SetMax(max);
    // A wider page may need fewer steps: position 2 with a new max of 1 becomes 1.
    FToolBarScroller.SetPosition(std::min(FToolBarScroller.Position(), max));
    const bool needs[] = {FToolBarScroller.CanGoBack(), FToolBarScroller.CanGoForward()};
    for (int side = 0; side < 2; ++side) {
        // A button that was never needed is not created just to be hidden.
        TRurPageScrollButton* existing = side == 0 ? FLeftScrollBtn : FRightScrollBtn;
        if (needs[side])
            EnsureScrollButton(side == 0)->Show();
        else if (existing)
            existing->Hide();
    }
}

void TRurPage::ResetToolBarScroll()
{
    FLeftATBIndex = 0;
    FToolBarScroller.Reset();
    UpdateToolBarScroller();
}

// Returns the steps taken, signed like delta, or 0 when that direction has none left. Steps are
// pagefuls, not toolbars.
int TRurPage::ScrollToolBars(int delta)
{
    if (delta > 0) {
        const int n = std::min(delta, FToolBarScroller.Max() - FToolBarScroller.Position());
        if (!FToolBarScroller.CanGoForward() || n <= 0)
            return 0;
        FToolBarScroller.SetPosition(FToolBarScroller.Position() + n);
        int target = FLeftATBIndex;
        for (int i = 0; i < n && target < VisibleToolBarCount(); ++i)
            target += CountFittingToolBars(FLeftATBIndex, true);
        ScrollToToolBar(target);
        InvalidateScrollButtons();
        return n;
    }
    if (delta < 0) {
        const int n = std::min(-delta, FToolBarScroller.Position() - FToolBarScroller.Min());
        if (!FToolBarScroller.CanGoBack() || n <= 0 || FLeftATBIndex <= 0)
            return 0;
        FToolBarScroller.SetPosition(FToolBarScroller.Position() - n);
        int target = FLeftATBIndex;
        for (int i = 0; i < n && target > 0; ++i)
            target -= CountFittingToolBars(FLeftATBIndex - 1, false);
        ScrollToToolBar(target);
        InvalidateScrollButtons();
        return -n;
    }
    return 0;
}

void TRurPage::InvalidateScrollButtons()
{
    for (TRurPageScrollButton* button : {FLeftScrollBtn, FRightScrollBtn})
        if (button)
            button->Invalidate();
}

void TRurPage::ScrollToolBarsLeft(TObject*) { ScrollToolBars(-1); }
void TRurPage::ScrollToolBarsRight(TObject*) { ScrollToolBars(1); }

void TRurPage::ScrollToToolBar(int index)
{
    // The flag turns away calls that arrive while a scroll is still moving the toolbars.
    if (FUpdatingATBPosition || index >= VisibleToolBarCount())
        return;
    TDbgList list;
    GetToolBarsSortedByLeft(list);
    if (list.Count() == 0)
        return;
    index = std::max(index, 0);
    FUpdatingATBPosition = true;
    const auto shiftAll = [&](int d) {
        for (int i = 0; i < list.Count(); ++i) {
            TControl* toolBar = list.Item<TControl>(i);
            toolBar->SetLeft(toolBar->Left() + d);
        }
    };
    bool moved = false;
    if (index > FLeftATBIndex) {
        // Steps back while starting one toolbar earlier shows more, so the last pageful is full.
        // With five 60-pixel toolbars on a 200-pixel page, index 3 shows 2 and index 2 shows 3, as
        // does index 1, so 3 becomes 2.
        while (index > 0 && CountFittingToolBars(index - 1, true) > CountFittingToolBars(index, true))
            --index;
        if (index > FLeftATBIndex) {
            const TControl* last = list.Item<TControl>(list.Count() - 1);
            for (bool final = false; !final;) {
                int d = 5;
                // The row's end wins over the target index: the last toolbar stops Margin short of
                // the right edge. The closing step may be negative, pulling back a slight
                // overshoot.
                if (last->Left() + last->Width() + Margin - d <= Width() - Margin) {
                    d = last->Left() + last->Width() - (Width() - Margin);
                    final = true;
                } else if (list.Item<TControl>(index)->Left() - d <= Margin) {
                    // The step's margin: the toolbar at index ends 3 pixels from the left.
                    d = list.Item<TControl>(index)->Left() - Margin;
                    final = true;
                }
                shiftAll(-d);
            }
            moved = true;
        }
    } else if (index < FLeftATBIndex) {
        for (bool final = false; !final;) {
            int d = 5;
            // The closing step is fitted to land on Margin: a first toolbar at -6 moves to -1,
            // then by 4 to 3.
            if (list.Item<TControl>(0)->Left() + Margin + d >= Margin) {
                d = Margin - list.Item<TControl>(0)->Left();
                final = true;
            } else if (list.Item<TControl>(index)->Left() + Margin + d >= Margin) {
                d = Margin - list.Item<TControl>(index)->Left();
                final = true;
            }
            shiftAll(d);
        }
        moved = true;
    }
    // Still guarded while the scroll buttons show or hide: the page's realign would lay the
    // toolbars out from the margin again and undo the scroll.
    if (moved) {
        FLeftATBIndex = index;
        UpdateToolBarScroller();
    }
    FUpdatingATBPosition = false;
}
