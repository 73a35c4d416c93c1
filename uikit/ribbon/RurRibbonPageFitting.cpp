// Fitting the page's groups into its width. A group shrinks in steps (large buttons to labelled
// ones, labelled ones to glyphs) and, once no group has a step left, compacts into its compact
// button; on a wider page the groups grow back, a group compacted by the fitting first. Each loop
// works on the visible groups by Left, placed again before every pass.
#include "RurRibbonPage.h"

#include <algorithm>
#include <vector>

#include "RurRibbonPager.h"
#include "RurToolBar_ToolBar.h"

// What one fitting run has seen: the visible groups by Left, and the groups it compacted. A group
// compacted in a run is not opened again in it: when its measured full width proves too small,
// opening and compacting it would alternate for ever.
struct TRurPage::TFitRun {
    TDbgList Sorted;
    std::vector<const TRurToolBar*> Compacted;

    bool CompactedHere(const TRurToolBar* group) const
    {
        return std::find(Compacted.begin(), Compacted.end(), group) != Compacted.end();
    }
};

namespace {

TRurToolBar* GroupAt(const TDbgList& sorted, int index) { return sorted.Item<TRurToolBar>(index); }

// A group the fitting may shrink or grow. The page's own refit also takes groups that have no
// width yet.
bool Resizable(TRurToolBar* group, bool withoutWidth)
{
    return (withoutWidth || group->Width() > 0) && !group->Compact() && group->PropertiesLoaded();
}

struct TStep {
    TRurToolBar* Group = nullptr;
    int Gain = 0;
    TButtonSizeState Target = bsLarge;
};

// The measured step of a group; no step when it wins (or adds) nothing, which also keeps a group
// that cannot change from being chosen forever.
TStep Measure(TRurToolBar* group, bool reduce)
{
    TStep step{group, 0, bsLarge};
    step.Gain = reduce ? group->MeasureReduceButtonSizes(step.Target) : group->MeasureEnlargeButtonSizes(step.Target);
    if (step.Gain <= 0)
        step.Group = nullptr;
    return step;
}

int Apply(const TStep& step, bool reduce)
{
    TButtonSizeState state = step.Target;
    return reduce ? step.Group->ReduceButtonSizes(state, true) : step.Group->EnlargeButtonSizes(state, true);
}

// Shrinking prefers the smallest gain of a step to the same size, and any step to labelled buttons
// over one to bare glyphs. refit: a larger gain also wins while the best one does not cover need.
TStep BestReduction(const TDbgList& sorted, bool refit, int need)
{
    TStep best;
    for (int i = sorted.Count() - 1; i >= 0; --i) {
        TRurToolBar* group = GroupAt(sorted, i);
        if (!Resizable(group, refit))
            continue;
        const TStep step = Measure(group, true);
        if (!step.Group)
            continue;
        const bool sameTarget = best.Group && step.Target == best.Target;
        if (!best.Group || (sameTarget && (step.Gain < best.Gain || (refit && best.Gain < need))) ||
            (step.Target == bsLabel && best.Target == bsGlyph))
            best = step;
    }
    return best;
}

// Growing prefers the largest gain of a step to the same size, and any step to labelled buttons
// over one to large buttons. refit: from the right, only steps that fit the room.
TStep BestEnlargement(const TDbgList& sorted, bool refit, int room)
{
    TStep best;
    const int count = sorted.Count();
    for (int n = 0; n < count; ++n) {
        TRurToolBar* group = GroupAt(sorted, refit ? count - 1 - n : n);
        if (!Resizable(group, refit))
            continue;
        const TStep step = Measure(group, false);
        if (!step.Group || (refit && step.Gain >= room))
            continue;
        if (!best.Group || (step.Gain > best.Gain && step.Target == best.Target) ||
            (step.Target == bsLabel && best.Target == bsLarge))
            best = step;
    }
    return best;
}

// The first compacted group from the left that the fitting may open again.
TRurToolBar* FirstAutoCompacted(const TDbgList& sorted, bool withoutWidth)
{
    for (int i = 0; i < sorted.Count(); ++i) {
        TRurToolBar* group = GroupAt(sorted, i);
        if ((withoutWidth || group->Width() > 0) && group->Compact() && group->IsAutoCompact())
            return group;
    }
    return nullptr;
}

TRurToolBar* RightmostResizable(const TDbgList& sorted, bool withoutWidth)
{
    for (int i = sorted.Count() - 1; i >= 0; --i)
        if (Resizable(GroupAt(sorted, i), withoutWidth))
            return GroupAt(sorted, i);
    return nullptr;
}

// A compacted group opens again only when its full width fits the room with the page's border
// (and it was not compacted in the same run); it alone decides the pass. True when it opened.
bool OpenCompacted(TRurToolBar* group, bool compactedHere, int room, int border, bool& decided)
{
    decided = group != nullptr;
    if (!group || compactedHere || group->GetFullWidth() - group->GetCompactWidth() + border > room)
        return false;
    group->SwitchCompact(false);
    return !group->Compact();
}

} // namespace

bool TRurPage::FittingOff(const TDbgList& sorted) const
{
    return ComponentState().Contains(csDesigning) || (FRurToolBarPager && !FRurToolBarPager->AutoCompactToolBars()) ||
           sorted.Count() == 0;
}

int TRurPage::FreeWidth(const TDbgList& sorted) const
{
    const TControl* last = GroupAt(sorted, sorted.Count() - 1);
    return Width() - (last->Left() + last->Width()) - 2;
}

bool TRurPage::ShrinkStep(TFitRun& run, int free)
{
    TDbgList& sorted = run.Sorted;
    if (free > 0)
        return false;
    const TStep best = BestReduction(sorted, false, -free);
    if (best.Group) {
        const int won = Apply(best, true);
        return won > 0 && -free - won > 0;
    }
    TRurToolBar* group = RightmostResizable(sorted, false);
    if (!group)
        return false;
    group->SwitchCompact(true);
    if (!group->Compact())
        return false;
    run.Compacted.push_back(group);
    // Compacted only after every step was spent: its clone is at its smallest already.
    group->SetCompactSmallest(true);
    return true;
}

bool TRurPage::ExpandStep(TFitRun& run, int free)
{
    TDbgList& sorted = run.Sorted;
    if (free <= 0)
        return false;
    bool decided = false;
    TRurToolBar* compacted = FirstAutoCompacted(sorted, false);
    const bool opened = OpenCompacted(compacted, run.CompactedHere(compacted), free,
                                      FRurToolBarPager ? FRurToolBarPager->GetPageBorder() : 0, decided);
    if (decided)
        return opened;
    const TStep best = BestEnlargement(sorted, false, free);
    return best.Group && best.Gain < free && Apply(best, false) > 0;
}

bool TRurPage::RefitStep(TFitRun& run, int free)
{
    TDbgList& sorted = run.Sorted;
    if (free > 0) {
        bool decided = false;
        TRurToolBar* compacted = FirstAutoCompacted(sorted, true);
        const bool opened = OpenCompacted(compacted, run.CompactedHere(compacted), free,
                                          FRurToolBarPager ? FRurToolBarPager->GetPageBorder() : 0, decided);
        if (decided)
            return opened;
        const TStep best = BestEnlargement(sorted, true, free);
        return best.Group && Apply(best, false) > 0;
    }
    // Even a page that fits exactly tries a reduction: the next pass may grow into the slack.
    const TStep best = BestReduction(sorted, true, -free);
    if (best.Group)
        return Apply(best, true) > 0;
    if (free == 0)
        return false;
    TRurToolBar* group = RightmostResizable(sorted, true);
    if (!group)
        return false;
    group->SwitchCompact(true);
    if (!group->Compact())
        return false;
    run.Compacted.push_back(group);
    return true;
}

void TRurPage::RunFitting(bool (TRurPage::*step)(TFitRun&, int))
{
    // A group's resize re-enters fitting through its host; one run at a time, and a throwing step
    // must not leave the page unable to fit again.
    if (FFitting)
        return;
    FFitting = true;
    try {
        // Each step sees the groups placed afresh, in ascending Left, and the page's free width.
        TFitRun run;
        for (;;) {
            ArrangeToolBars();
            GetToolBarsSortedByLeft(run.Sorted);
            if (FittingOff(run.Sorted) || !(this->*step)(run, FreeWidth(run.Sorted)))
                break;
        }
    } catch (...) {
        FFitting = false;
        throw;
    }
    FFitting = false;
}

void TRurPage::ShrinkToolBarsToFit() { RunFitting(&TRurPage::ShrinkStep); }

void TRurPage::ExpandToolBarsToFit() { RunFitting(&TRurPage::ExpandStep); }

void TRurPage::UpdateAllToolBars() { RunFitting(&TRurPage::RefitStep); }

TRurGlowButton* TRurPage::FindCompactButton(HWND window) const
{
    if (ComponentState().Contains(csDesigning))
        return nullptr;
    for (int i = 0; i < FRurToolBars.Count(); ++i) {
        TRurGlowButton* button = FRurToolBars.Item<TRurToolBar>(i)->CompactButton();
        if (FRurToolBars.Item<TRurToolBar>(i)->Compact() && button && button->HandleAllocated() &&
            button->Handle() == window)
            return button;
    }
    return nullptr;
}

void TRurPage::HideCompactWindowOfRurToolBars()
{
    if (ComponentState().Contains(csDesigning) || ComponentState().Contains(csLoading) || !Visible())
        return;
    for (int i = 0; i < FRurToolBars.Count(); ++i)
        FRurToolBars.Item<TRurToolBar>(i)->HideCompactWindow();
}
