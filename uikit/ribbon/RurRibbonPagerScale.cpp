// The ribbon's sizes at the screen's DPI: the heights read from the stream scaled once, the unit's
// DPI fixed by the first ribbon that gets a window, and everything measured again when the form
// moves to a monitor of another DPI.
#include "RurRibbonPager.h"

#include <utility>

#include "RurRibbonPage.h"
#include "RurStyleIF.h"
#include "RurToolBarForm.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_ToolBar.h"

namespace {

// The application button follows the tab height in every look but the Office 2003 and 2007 ones
// and the custom look, which give it its own height.
bool AppButtonTakesTabHeight(TRujStyle style)
{
    return style == tsWindowsXP || style == tsWhidbey || style >= tsWindowsVista;
}

// The tab height at a scale; an even one keeps the tab's caption centred (at 96 it is as given).
int TabHeightAt(int heightAt96, double scale)
{
    const int height = Nearest(heightAt96 * scale);
    return height % 2 == 0 || height == heightAt96 ? height : height + 1;
}

} // namespace

void TRurToolBarPager::ScaleDefaults()
{
    const double s = DPIScale;
    if (!std::exchange(FCaptionHeightRead, false))
        FOrigCaptionHeight = FCaption->Height();
    FCaptionDefaultUnscaled = !DPIScaleComputed;
    ScaleTabDefaults();
    RibbonCaptionHeight = Nearest(FOrigCaptionHeight * s);
    FScaledPagerCaptionHeight = Nearest(FOrigCaptionHeight * s);
    FDesignedHeight = Height();
}

void TRurToolBarPager::ScaleTabDefaults()
{
    // Taken before anything fixed the unit's scale, they are taken again once it is (SetBounds).
    FTabDefaultsUnscaled = !DPIScaleComputed;
    const double s = DPIScale;
    FTabHeightAt96 = FTabSettings->Height();
    FDefTabHeight = TabHeightAt(FTabHeightAt96, s);
    FDefTabMargin = Nearest(FTabSettings->StartMargin() * s);
    RibbonTabHeight = FDefTabHeight;
}

void TRurToolBarPager::ScaleCaptionDefault()
{
    FCaptionDefaultUnscaled = false;
    const int scaled = Nearest(FOrigCaptionHeight * double(DPIScale));
    RibbonCaptionHeight = scaled;
    if (FCaption->Height() != scaled)
        FCaption->SetHeight(scaled);
}

void TRurToolBarPager::ApplyScaledCaptionHeight()
{
    if (!ComponentState().Contains(csDesigning))
        FCaption->StoreHeight(FScaledPagerCaptionHeight);
}

void TRurToolBarPager::SetBounds(int left, int top, int width, int height)
{
    TCustomControl::SetBounds(left, top, width, height);
    const bool fixedHere = FixDPIScaleFromForm(this);
    // Whichever control fixed the scale: another ribbon, or a dock panel, may have done it first.
    if (FTabDefaultsUnscaled && DPIScaleComputed)
        ScaleTabDefaults();
    if (FCaptionDefaultUnscaled && DPIScaleComputed)
        ScaleCaptionDefault();
    if (fixedHere) {
        // Outside the ribbon form the caption band is the ribbon's own: tall enough for the
        // application button.
        if (!dynamic_cast<TRurToolBarForm*>(Parent()) && FCaption->Visible()) {
            FScaledPagerCaptionHeight = GetShapeButton() ? 34 : FCaption->Height();
            RibbonCaptionHeight = FScaledPagerCaptionHeight;
        }
    }
    const auto state = ComponentState();
    if (!state.Contains(csLoading) && !state.Contains(csReading) && !state.Contains(csDesigning) &&
        FTabSettings->Height() != FDefTabHeight)
        FTabSettings->SetHeight(FDefTabHeight);
}

void TRurToolBarPager::ChangeScale(int m, int d, bool isDpiChange)
{
    // A collapsed ribbon would keep its collapsed height as the one it comes back to.
    if (!FExpanded)
        Expand();
    TCustomControl::ChangeScale(m, d, isDpiChange);
    if (ComponentState().Contains(csLoading) || m == d)
        return;

    // Every length of the pager's own is its 96-DPI one at the scale of the resolution it is now
    // at, the one its parent scaled it to: scaled from the last, a length made even or rounded
    // would come back a pixel off, and the monitor's scale would count a move twice.
    if (const int tabs = FTabSettings->Height(); tabs != FDefTabHeight && tabs != FTabHeightAt96)
        FTabHeightAt96 = Nearest(tabs / double(DPIScale));
    FTabSettings->SetHeight(FTabHeightAt96);
    SetDPIScale(CurrentPPI(), CurrentPPI() / 96.0f);
    const double s = DPIScale;
    FScaledPagerCaptionHeight = RibbonCaptionHeight = Nearest(FOrigCaptionHeight * s);
    FDefTabHeight = TabHeightAt(FTabHeightAt96, s);
    FDefTabMargin = Nearest(FTabSettings->StartMargin() * s);
    if (isDpiChange)
        FCaption->SetHeight(FScaledPagerCaptionHeight);
    ApplyScaledCaptionHeight();

    if (auto* form = dynamic_cast<TRurToolBarForm*>(Parent()); form && FIsAeroVista && IsCompositionEnabled())
        form->ExtendGlassFrameForPager();

    const auto forEachGroup = [this](const auto& step) {
        for (int p = 0; p < RurPageCount(); ++p)
            for (int t = 0; t < RurPages(p)->RurToolBarCount(); ++t)
                step(RurPages(p)->RurToolBars(t));
    };
    forEachGroup([s](TRurToolBar* group) {
        group->SetCaptionHeight(ScaledSize16);
        group->SetCompactMinWidth(Nearest(45 * s));
    });
    for (int p = 0; p < RurPageCount(); ++p)
        MeasureTab(p);
    UpdateHelpButton();
    UpdateExpandCollapseButtonPosition();
    UpdateCaptionButtons(true);
    FTabSettings->SetHeight(FDefTabHeight);
    if (TControl* appButton = GetShapeButton(); appButton && FToolBarStyler &&
                                                  AppButtonTakesTabHeight(FToolBarStyler->RujStyle()))
        appButton->SetHeight(FDefTabHeight);
    UpdateMDIButtons(true);
    // The groups measure again at the new size: the page compacts them anew as it needs.
    forEachGroup([](TRurToolBar* group) {
        if (group->Compact())
            group->SetCompact(false);
    });
    Invalidate();
}
