// The toolbar's part in the kit's shared look: a look given through IRujStyle becomes the toolbar's
// own Office styler, and the styler in use colours the glow buttons among its controls.
#include "RurGlowButton.h"
#include "RurGlowButton_DB.h"
#include "Math.h"
#include "RurStyleIF.h"
#include "RurToolBarStylers.h"
#include "RurToolBar_CompactWindow.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_ScopedFlag.h"
#include "RurToolBar_RibbonHost.h"
#include "RurToolBar_ToolBar.h"

void TRurCustomToolBar::SetUIStyle(TRujStyle value) { SetComponentStyle(value); }

void TRurCustomToolBar::SetComponentStyle(TRujStyle AStyle) { ApplyComponentStyle(AStyle, clNone, false); }

void TRurCustomToolBar::SetComponentStyleAndAppColor(TRujStyle AStyle, TColor AAppColor)
{
    ApplyComponentStyle(AStyle, AAppColor, true);
}

void TRurCustomToolBar::ApplyComponentStyle(TRujStyle style, TColor appColor, bool withAppColor)
{
    // A linked styler decides the look.
    if (FToolBarStyler)
        return;
    // A group of a pager without a linked styler shows the pager's look whatever it is given.
    if (auto* host = dynamic_cast<IRibbonGroupHost*>(Parent()))
        host->PagerLook(style);
    FRujStyle = style;
    if (style == tsCustom)
        return;
    // One Office styler serves every look given here (each look used to leave another one behind).
    if (!FOfficeStyler) {
        FOfficeStyler = std::make_unique<TRurToolBarOfficeStyler>(this);
        // Made with the toolbar as owner for its window and design state; the toolbar's field
        // alone frees it, and no form stream meets it among the toolbar's components.
        RemoveComponent(FOfficeStyler.get());
        FOfficeStyler->AddControl(this);
    }
    auto* office = static_cast<TRurToolBarOfficeStyler*>(FOfficeStyler.get());
    if (withAppColor)
        office->SetComponentStyleAndAppColor(style, appColor);
    else
        office->SetComponentStyle(style);
    if (FCurrentToolBarStyler != FOfficeStyler.get())
        FCurrentToolBarStyler->Assign(FOfficeStyler.get());
    // In the designer the internal styler, which is written with the form, keeps the look too.
    if (ComponentState().Contains(csDesigning) && FInternalToolBarStyler != FCurrentToolBarStyler)
        FInternalToolBarStyler->Assign(FOfficeStyler.get());
    FCurrentToolBarStyler = FOfficeStyler.get();
    StylerChanged(7);
}

const TGlowButtonAppearance* TRurCustomToolBar::StylerGlowAppearance(bool compact) const
{
    return compact ? FCurrentToolBarStyler->CompactGlowButtonAppearance() : FCurrentToolBarStyler->GlowButtonAppearance();
}

void TRurCustomToolBar::ApplyStylerToGlowButton(TRurCustomGlowButton* glow, bool compact)
{
    const TGlowButtonAppearance* appearance = StylerGlowAppearance(compact);
    glow->Appearance()->Assign(appearance);
    if (appearance->TextColor() != clNone)
        glow->Font()->SetColor(appearance->TextColor());
}

const TGlowButtonAppearance* TRurCustomToolBar::GlowButtonAppearanceOf(const TRurCustomGlowButton& button) const
{
    if (FCurrentToolBarStyler == FInternalToolBarStyler || button.UseAppearance() || TonesApply())
        return nullptr;
    return StylerGlowAppearance(FCompact);
}

void TRurCustomToolBar::ApplyStylerToGlowButtons()
{
    if (FCurrentToolBarStyler == FInternalToolBarStyler)
        return;
    auto* styleEx = dynamic_cast<IRujStyleEx*>(FCurrentToolBarStyler);
    auto* style = dynamic_cast<IRujStyle*>(FCurrentToolBarStyler);
    const TRujStyle look = FCurrentToolBarStyler->RujStyle();
    for (int i = 0; i < FATBControls.Count(); ++i) {
        TControl* control = FATBControls.Item<TControl>(i);
        auto* glow = dynamic_cast<TRurCustomGlowButton*>(control);
        // A glow button that keeps its own appearance is left alone.
        if (glow && glow->UseAppearance())
            continue;
        if (glow) {
            ApplyStylerToGlowButton(glow, FCompact);
            // The styler's glow look is the whole of a glow button's look: a drop-down arrow or a
            // menu changes nothing of it. Only a kind answering IsDropDown goes on, a menu or
            // data-aware one to the plain glow look, any other to the look the other controls get.
            if (!glow->IsDropDown())
                continue;
            if (dynamic_cast<TRurGlowMenuButton*>(glow) || dynamic_cast<TDBRurGlowButton*>(glow)) {
                ApplyStylerToGlowButton(glow, false);
                continue;
            }
        }
        if (look == tsCustom || !style)
            continue;
        if (styleEx) {
            if (auto* target = dynamic_cast<IRujStyleEx*>(control))
                target->SetComponentStyleAndAppColor(look, clNone);
            else if (auto* plain = dynamic_cast<IRujStyle*>(control))
                plain->SetComponentStyle(look);
        } else if (auto* plain = dynamic_cast<IRujStyle*>(control)) {
            plain->SetComponentStyle(look);
        }
    }
}

void TRurCustomToolBar::ChangeScale(int m, int d, bool isDpiChange)
{
    // A floating toolbar places its controls again after the scaling: scaled from its corner, a
    // control's size is not rounded with the place the layout gave it, and comes back the same.
    if (FToolBarState == tsFloating) {
        const TScopedFlag positioning(FInternalControlPositioning);
        for (int i = 0; i < FATBControls.Count(); ++i)
            if (auto* control = FATBControls.Item<TControl>(i); IsArrangedControl(control))
                control->SetBounds(0, 0, control->Width(), control->Height());
    }
    TCustomControl::ChangeScale(m, d, isDpiChange);
    if (!DPIScaleComputed)
        DPIScale = GetControlDPIScale(this, nullptr);
    if (FToolBarState == tsFloating)
        ArrangeControls(false);
    else
        UpdateSize();
}
