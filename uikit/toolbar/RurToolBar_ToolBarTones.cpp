// The ribbon's colour tones on a group: while the pager paints with tones, the group's glow buttons
// (those inside its containers too) take the tones the ribbon set, and its compact button the
// pager's plain colour; leaving the tones makes them transparent again.
#include "RurGlowButton.h"
#include "RurGlowButton_DB.h"
#include "RurToolBar_CompactWindow.h"
#include "RurToolBar_Container.h"
#include "RurToolBar_Messages.h"
#include "RurToolBar_RibbonHost.h"
#include "RurToolBar_ToolBar.h"

bool TRurCustomToolBar::TonesApply() const { return PagerUsesTones() && !IsEmptyColorTones(RibbonTones); }

void TRurCustomToolBar::ApplyColorTones()
{
    if (!TonesApply())
        return;
    if (FCompactBtn) {
        if (const TGlowButtonAppearance* pager = RibbonHost()->PagerGlowButtonAppearance())
            FlattenCompactButton(*pager);
        FCompactBtn->SetHeight(Height());
    }
    ForEachGlowButton([](TRurCustomGlowButton* glow) { glow->SetColorTones(RibbonTones); });
}

void TRurCustomToolBar::SetGlowButtonsTransparent()
{
    UpdateCompactButtonAppearance();
    ForEachGlowButton([](TRurCustomGlowButton* glow) { glow->SetTransparent(true); });
}

void TRurCustomToolBar::ForEachGlowButton(const std::function<void(TRurCustomGlowButton*)>& visit)
{
    for (int i = 0; i < FATBControls.Count(); ++i) {
        TControl* control = FATBControls.Item<TControl>(i);
        // While compacted the group's glow buttons are its clone's.
        if (auto* glow = dynamic_cast<TRurGlowButton*>(control); glow && !FCompact)
            visit(glow);
        else if (dynamic_cast<TRurGlowMenuButton*>(control) || dynamic_cast<TDBRurGlowButton*>(control))
            visit(static_cast<TRurCustomGlowButton*>(control));
        else if (auto* container = dynamic_cast<TRurToolBarContainer*>(control))
            for (int j = 0; j < container->ControlCount(); ++j)
                if (auto* inside = dynamic_cast<TRurGlowButton*>(container->Controls(j)))
                    visit(inside);
    }
}
