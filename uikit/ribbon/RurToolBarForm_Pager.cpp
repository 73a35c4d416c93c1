// What the ribbon form asks of the ribbon it carries. Without a ribbon on the form these give the
// answers of a form without one.
#include "RurToolBarForm.h"

#include "RurDWM.h"
#include "RurGDIP.h"
#include "RurRibbonPager.h"
#include "RurToolBar_Platform.h"

namespace {

// The pager's hide state starts below this form width and ends above it.
constexpr int HideStateWidth = 300;

} // namespace

// Later pagers on the form are ignored. The result is null when no control is one, so each caller
// tests it before use.
TRurToolBarPager* TRurToolBarForm::FirstPager() const
{
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* pager = dynamic_cast<TRurToolBarPager*>(Controls(i)))
            return pager;
    return nullptr;
}

// Minus 1 stands for no pager. Paint raises it to 0 before using it as a length, while
// PagerGlassMargins adds it in as it is.
int TRurToolBarForm::GetPagerCaptionHeight() const
{
    const TRurToolBarPager* pager = FirstPager();
    return pager ? pager->ScaledPagerCaptionHeight() : -1;
}

MARGINS TRurToolBarForm::PagerGlassMargins() const
{
    const int caption = GetPagerCaptionHeight();
    const bool plainMaximized = Maximized() && !IsWin7ScenicMaximized();
    // The order is left, right, top, bottom. With a caption of 26 and tabs 24 high, the extra is
    // 23 and the top margin 26 + 23 + 3 = 52; plainly maximised it is 26 + 9 = 35.
    return MARGINS{1, 1, plainMaximized ? caption + 9 : caption + GetGlassTabExtra() + 3, 1};
}

// False covers both a missing window and a refusal by DWM. On WM_ACTIVATE, DwmFrameProc answers
// false by letting the default handling run as well.
bool TRurToolBarForm::ExtendGlassFrameForPager()
{
    if (!HandleAllocated())
        return false;
    const MARGINS margins = PagerGlassMargins();
    return SUCCEEDED(RurDWM::DynDwmExtendFrameIntoClientArea(Handle(), &margins));
}

// The tab height less 1. Minus 1 is the same sum for tabs of no height, so callers can add the
// result without testing it.
int TRurToolBarForm::GetGlassTabExtra() const
{
    const TRurToolBarPager* pager = FirstPager();
    if (!pager || !FIsAeroVista || IsDesigning() || !pager->IsGlassActive(true))
        return -1;
    if (HandleAllocated() && Maximized() && !IsWin7ScenicMaximized())
        return -1;
    return pager->TabSettings()->Height() - 1;
}

TColor TRurToolBarForm::PagerBorderColor() const
{
    const TRurToolBarPager* pager = FirstPager();
    const TCustomRurToolBarStyler* styler = pager ? pager->CurrentToolBarStyler() : nullptr;
    return styler ? styler->FormBorderColor() : clGray;
}

void TRurToolBarForm::PagerSetAeroVista(bool value)
{
    if (TRurToolBarPager* pager = FirstPager())
        pager->SetAeroVista(value);
}

void TRurToolBarForm::PagerSetColorTones(const TColorTones& tones)
{
    if (TRurToolBarPager* pager = FirstPager())
        if (auto* toned = dynamic_cast<IRujTones*>(pager))
            toned->SetColorTones(tones);
}

// Size calls this on each WM_SIZE outside the designer. Both width tests are strict, so at exactly
// 300 the state stays as it was, and the glass frame is set only when the state flips.
void TRurToolBarForm::PagerCheckHideState()
{
    TRurToolBarPager* pager = FirstPager();
    if (!pager)
        return;
    const bool scenicGlass = FIsAeroVista && RurGDIP::GetGlassEnabled() && RurGDIP::GetScenicRibbon();
    if (Width() < HideStateWidth && !pager->HideState()) {
        pager->SetHideState(true);
        if (scenicGlass) {
            FGlassFrame.Top = ScaledSize26 + 1;
            ApplyGlassFrame();
        }
    } else if (Width() > HideStateWidth && pager->HideState()) {
        pager->SetHideState(false);
        if (scenicGlass) {
            // With ScaledSize26 at 26 and tabs 24 high this gives 23 + 26 + 3 = 52, against 27 in
            // the hide state.
            FGlassFrame.Top = GetGlassTabExtra() + ScaledSize26 + 3;
            ApplyGlassFrame();
        }
    }
}
