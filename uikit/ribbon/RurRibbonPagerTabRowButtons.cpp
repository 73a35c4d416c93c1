// The two small buttons at the right of the tab row: help (a question mark unless the application
// gives its own picture) and expand/collapse (a chevron for the ribbon's state). Both are glow
// buttons of the pager, skinned like its caption buttons, with glyphs from the program's bitmap
// resources.
#include "RurRibbonPager.h"

#include "Math.h"
#include "RurToolBar_Platform.h"
#include "WideText.h"

namespace {

TRurGlowButton* MakeTabRowButton(TRurToolBarPager* pager)
{
    auto* button = new TRurGlowButton(pager);
    button->SetParent(pager);
    button->SetCaption(String());
    button->SetTransparent(true);
    return button;
}

} // namespace

void LoadRibbonGlyph(TGDIPPicture* picture, const String& resource)
{
    HMODULE module = GetModuleHandleW(nullptr);
    if (!FindResourceW(module, WidePtr(resource), MAKEINTRESOURCEW(2) /* RT_BITMAP */)) {
        picture->Assign(nullptr);
        return;
    }
    TBitmap bitmap;
    bitmap.LoadFromResourceName(module, resource);
    picture->Assign(&bitmap);
}

void TRurToolBarPager::SetShowHelpButton(bool value)
{
    if (FShowHelpButton == value)
        return;
    FShowHelpButton = value;
    UpdateHelpButton();
    if (FShowExpandCollapsButton)
        UpdateExpandCollapseButtonPosition();
}

void TRurToolBarPager::SetHelpButtonPicture(TGDIPPicture* value)
{
    FHelpButtonPicture->Assign(value);
    FUpdateHelpButtonRes = true;
    UpdateHelpButton();
}

void TRurToolBarPager::HelpPictureChanged(TObject*)
{
    FUpdateHelpButtonRes = true;
    UpdateHelpButton();
}

void TRurToolBarPager::HelpButtonClick(TObject*) { FOnHelpClick(this); }

TRect TRurToolBarPager::TabRowButtonRect(int right) const
{
    const int a = Nearest(20 * DPIScale);
    const TRect area = GetTabsArea();
    const int top = (area.Height() - a) / 2 + area.Top + 1;
    return Rect(right - a, top, right, top + a);
}

TRect TRurToolBarPager::GetHelpButtonRect() const
{
    if (!FShowHelpButton)
        return Rect(-1, -1, -1, -1);
    if (FMDIButtonsVisible && FAutoMDIButtons)
        return TabRowButtonRect(GetMDIButtonsRect().Left - 2);
    return TabRowButtonRect(GetTabsArea().Right - (GetPageBorder() + 2));
}

TRect TRurToolBarPager::GetExpandCollapseButtonRect() const
{
    const int right = FShowHelpButton ? GetHelpButtonRect().Left - 1 : GetTabsArea().Right - (GetPageBorder() + 2);
    return TabRowButtonRect(right);
}

void TRurToolBarPager::UpdateHelpButton()
{
    if (!FShowHelpButton) {
        delete FHelpBtn;
        FHelpBtn = nullptr;
        return;
    }
    if (!FHelpBtn) {
        FHelpBtn = MakeTabRowButton(this);
        FHelpBtn->SetOnClick(MakeHandler<&TRurToolBarPager::HelpButtonClick>(this));
        SetButtonHint(FHelpBtn, FHints->HelpBtnHint());
        FUpdateHelpButtonRes = true;
    }
    // Every layout comes here: the glyph is read from the resources only when it has to change.
    const String glyph = HelpGlyphName();
    if (FUpdateHelpButtonRes || glyph != FHelpGlyph) {
        if (glyph.empty())
            FHelpBtn->Picture()->Assign(FHelpButtonPicture.get());
        else
            LoadRibbonGlyph(FHelpBtn->Picture(), glyph);
        FHelpGlyph = glyph;
        FUpdateHelpButtonRes = false;
    }
    SkinCaptionButton(FHelpBtn);
    FHelpBtn->SetBoundsRect(GetHelpButtonRect());
    if (!ComponentState().Contains(csDesigning))
        FHelpBtn->BringToFront();
}

String TRurToolBarPager::HelpGlyphName() const
{
    if (!FHelpButtonPicture->Empty())
        return String();
    if (DPIScale >= 2)
        return u"ATBHELPHD_BTN";
    return IsGlassActive(true) || FGroupStyle != gsClassic ? u"ATBHELP_BTN2" : u"ATBHELP_BTN";
}

void TRurToolBarPager::SetShowExpandCollapsButton(bool value)
{
    if (FShowExpandCollapsButton == value)
        return;
    FShowExpandCollapsButton = value;
    UpdateExpandCollapseButtonPosition();
}

void TRurToolBarPager::UpdateExpandCollapseButtonPosition()
{
    if (!FShowExpandCollapsButton) {
        delete FExpCollapsBtn;
        FExpCollapsBtn = nullptr;
        return;
    }
    if (!FExpCollapsBtn) {
        FExpCollapsBtn = MakeTabRowButton(this);
        // On the button's click, not on any release: a release whose press began elsewhere (or was
        // ended by a box) or a right click toggles nothing.
        FExpCollapsBtn->SetOnClick(MakeHandler<&TRurToolBarPager::ExpandCollapseButtonClick>(this));
    }
    SkinCaptionButton(FExpCollapsBtn);
    UpdateExpandCollapseButton();
    FExpCollapsBtn->SetBoundsRect(GetExpandCollapseButtonRect());
    FExpCollapsBtn->BringToFront();
}

void TRurToolBarPager::UpdateExpandCollapseButton()
{
    if (!FExpCollapsBtn)
        return;
    const String suffix = DPIScale >= 2 ? u"HD_BTN" : FGroupStyle != gsClassic ? u"F_BTN" : u"_BTN";
    const char16_t* name = FExpanded ? u"ATBECUP" : IsFloatingRibbonShowing() ? u"ATBECNCH" : u"ATBECDOWN";
    LoadRibbonGlyph(FExpCollapsBtn->Picture(), name + suffix);
}

void TRurToolBarPager::ExpandCollapseButtonClick(TObject*)
{
    // While the floating page shows, the button does not toggle the ribbon.
    if (IsFloatingRibbonShowing())
        return;
    SetExpandedState(!FExpanded);
}
