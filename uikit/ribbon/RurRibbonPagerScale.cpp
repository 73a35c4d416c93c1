// The ribbon's sizes at the screen's DPI: the heights read from the stream scaled once, the unit's
// DPI fixed by the first ribbon that gets a window, and everything measured again when the form
// moves to a monitor of another DPI.
#include "RurRibbonPager.h"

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

} // namespace

void TRurToolBarPager::ScaleDefaults()
{
    const double s = DPIScale;
    FOrigCaptionHeight = FCaption->Height();
    FCaptionDefaultUnscaled = !DPIScaleComputed;
    ScaleTabDefaults();
    RibbonCaptionHeight = Nearest(FCaption->Height() * s);
    FScaledPagerCaptionHeight = Nearest(FOrigCaptionHeight * s);
    FDesignedHeight = Height();
}

void TRurToolBarPager::ScaleTabDefaults()
{
    // Taken before anything fixed the unit's scale, they are taken again once it is (SetBounds).
    FTabDefaultsUnscaled = !DPIScaleComputed;
    const double s = DPIScale;
    FDefTabHeight = Nearest(FTabSettings->Height() * s);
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

    // The tab height goes back to 96 DPI before the new scale is taken.
    FTabSettings->SetHeight(Nearest(FTabSettings->Height() / double(DPIScale)));
    SetDPIScale(m, GetControlDPIScale(this, nullptr));
    const double s = DPIScale;
    FScaledPagerCaptionHeight = RibbonCaptionHeight = Nearest(FOrigCaptionHeight * s);
    FDefTabHeight = Nearest(FTabSettings->Height() * s);
    // An even tab height keeps the tab's caption centred.
    if (FDefTabHeight % 2 != 0)
        ++FDefTabHeight;
    FDefTabMargin = Nearest(FTabSettings->StartMargin() * s);
    if (isDpiChange)
        FCaption->SetHeight(MulDiv(FCaption->Height(), m, d));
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
