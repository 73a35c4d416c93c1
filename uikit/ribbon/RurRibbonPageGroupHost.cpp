// The ribbon page as its groups (the toolbars on it) see it: the pager's look, tones and tab-group
// colours, the closing of a compact window, the page's toolbar key-tip mode and the keyboard's way
// back to the pager. A page without a pager gives the interface's neutral answers.
#include "RurRibbonPage.h"

#include "RurRibbonPager.h"
#include "RurTabGroups.h"
#include "RurToolBar_ToolBar.h"

namespace {
// The page's visible group toolbars in child order (on a clone: the borrowed ones), until f says
// stop.
template <typename F> void ForEachChildToolBar(const TWinControl* page, F&& f)
{
    for (int i = 0; i < page->ControlCount(); ++i)
        if (auto* toolBar = dynamic_cast<TRurToolBar*>(page->Controls(i)); toolBar && toolBar->Visible())
            if (!f(toolBar))
                return;
}
} // namespace

bool TRurPage::PagerLook(TRujStyle& look) const
{
    // A pager with a linked styler leaves the look to that styler.
    if (!FRurToolBarPager || FRurToolBarPager->ToolBarStyler())
        return false;
    look = FRurToolBarPager->UIStyle();
    return true;
}

TCustomRurToolBarStyler* TRurPage::PagerToolBarStyler() const
{
    if (!FRurToolBarPager || !FRurToolBarPager->ToolBarStyler())
        return nullptr;
    // While the pager's styler is being freed, its own internal one stands in.
    for (TCustomRurToolBarStyler* styler :
         {FRurToolBarPager->CurrentToolBarStyler(), FRurToolBarPager->InternalToolBarStyler()})
        if (styler && !styler->ComponentState().Contains(csDestroying))
            return styler;
    return nullptr;
}

bool TRurPage::PagerTonesActive() const { return FRurToolBarPager && FRurToolBarPager->Itones(); }

TGlowButtonAppearance* TRurPage::PagerGlowButtonAppearance() const
{
    return FRurToolBarPager ? FRurToolBarPager->GlowButtonAppearance() : nullptr;
}

bool TRurPage::PagerTabRoundEdges() const { return !FRurToolBarPager || FRurToolBarPager->TabRoundEdges(); }

TGDIPPicture* TRurPage::PagerOptionPicture(bool disabled) const
{
    if (!FRurToolBarPager)
        return nullptr;
    TGDIPPicture* picture = FRurToolBarPager->OptionDisabledPicture();
    return disabled && !picture->Empty() ? picture : FRurToolBarPager->OptionPicture();
}

bool TRurPage::TabGroupColours(const TGroupAppearance*& own) const
{
    own = nullptr;
    // Office 2013 paints every group alike, whatever tab group it lies in.
    if (!FRurToolBarPager || FRurToolBarPager->ActivePage() != this || FRurToolBarPager->Office2013())
        return false;
    const int group = FRurToolBarPager->GetTabGroupOfPageIndex(PageIndex());
    if (group < 0)
        return false;
    const TTabGroupItem* item = FRurToolBarPager->TabGroups()->Items(group);
    if (!item->DefaultAppearance())
        own = item->GroupAppearance();
    return true;
}

const TToolBarAppearance* TRurPage::PagerToolBarAppearance() const
{
    return FRurToolBarPager ? FRurToolBarPager->OwnToolBarAppearance() : nullptr;
}

TColor TRurPage::PagerToolBarCaptionTextColor() const
{
    return FRurToolBarPager ? FRurToolBarPager->ToolBarCaptionTextColor() : clNone;
}

bool TRurPage::PagerGlassActive() const { return FRurToolBarPager && FRurToolBarPager->IsGlassActive(); }

void TRurPage::CompactWindowClosed(TControl* button)
{
    if (FRurToolBarPager)
        FRurToolBarPager->CompactWindowClosed(dynamic_cast<TRurGlowButton*>(button));
}

void TRurPage::RestorePagerFocus()
{
    if (FRurToolBarPager)
        FRurToolBarPager->RestoreFocus();
}

void TRurPage::ShowToolBarShortCutHints()
{
    // Captured while the tips show: a click anywhere ends toolbar key-tip mode through MouseDown.
    if (!FToolBarShortCutShowing && HandleAllocated())
        SetCapture(Handle());
    ForEachChildToolBar(this, [](TRurToolBar* toolBar) {
        if (toolBar->Enabled())
            toolBar->ShowShortCutHints();
        return true;
    });
    FToolBarShortCutShowing = true;
    FShortCutChars.clear();
}

void TRurPage::HideToolBarShortCutHints()
{
    if (HandleAllocated() && GetCapture() == Handle())
        ReleaseCapture();
    ForEachChildToolBar(this, [](TRurToolBar* toolBar) {
        toolBar->HideShortCutHints();
        return true;
    });
    FToolBarShortCutShowing = false;
    FShortCutChars.clear();
}

bool TRurPage::SelectToolBarShortCut()
{
    bool triggered = false;
    int partial = 0;
    ForEachChildToolBar(this, [&](TRurToolBar* toolBar) {
        triggered = toolBar->ProcessShortCutHint(FShortCutChars, partial);
        return !triggered;
    });
    // Nothing left to type towards: key-tip mode ends, and so does the page's hold on the mouse.
    if (!triggered && partial == 0) {
        HideToolBarShortCutHints();
        MessageBeep(0);
    }
    return triggered;
}

void TRurPage::ShowTabKeyTips()
{
    if (FRurToolBarPager)
        FRurToolBarPager->ShowTabShortCutHints();
}

bool TRurPage::FocusPagerByKey()
{
    if (!FRurToolBarPager)
        return false;
    FRurToolBarPager->SetChangeByKeyPress(true);
    if (FRurToolBarPager->CanFocus())
        FRurToolBarPager->SetFocus();
    return true;
}

int TRurPage::GroupIndex(const TControl* group) const
{
    return FRurToolBars.IndexOf(const_cast<TRurToolBar*>(dynamic_cast<const TRurToolBar*>(group)));
}

bool TRurPage::ShowDisabledControlsHint() const
{
    return FRurToolBarPager && FRurToolBarPager->ShowDisabledControlsHint();
}
