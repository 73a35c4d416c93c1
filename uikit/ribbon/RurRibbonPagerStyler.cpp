// The pager's toolbar styler: the one assigned to it, else its own Office styler (made from a
// component style) or its internal one; changes of the styler repaint the pager.
#include "RurRibbonPager.h"

#include "RurQuickAccessToolBar.h"
#include "RurToolBarStylers.h"
#include "RurToolBar_ScopedFlag.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_ToolBar.h"

namespace {

bool IsOfficeFamilyStyle(TRujStyle style)
{
    switch (style) {
    case tsOffice2013White: case tsOffice2013LightGray: case tsOffice2013Gray:
    case tsOffice2016White: case tsOffice2016Gray: case tsOffice2016Black:
    case tsOffice2019White: case tsOffice2019Gray: case tsOffice2019Black:
        return true;
    default:
        return false;
    }
}

} // namespace

void TRurToolBarPager::SetToolBarStyler(TCustomRurToolBarStyler* value)
{
    if (value && value == FToolBarStyler)
        return;
    if (FToolBarStyler && FToolBarStyler != FInternalToolBarStyler)
        FToolBarStyler->RemoveControl(this);
    FToolBarStyler = value;
    if (value) {
        FCurrentToolBarStyler = value;
        value->AddControl(this);
        value->FreeNotification(this);
    } else
        FCurrentToolBarStyler = FInternalToolBarStyler;
    const auto state = ComponentState();
    if (!state.Contains(csDestroying) && !state.Contains(csLoading)) {
        for (int i = 0; i < FRurPages.Count(); ++i) {
            TRurPage* page = RurPages(i);
            for (int j = 0; j < page->ControlCount(); ++j)
                if (auto* toolBar = dynamic_cast<TRurToolBar*>(page->Controls(j)))
                    toolBar->SetParentStyler(toolBar->ParentStyler());
            page->Invalidate();
        }
    }
    if (value) {
        value->SetNewComponentStyle(value->RujStyle());
        if (FPropertiesLoaded && !state.Contains(csDestroying) && !state.Contains(csLoading))
            TakeLinkedStylersTones(value);
        StylerChanged(0);
    } else {
        const TScopedFlag removed(FStylerRemoved, state.Contains(csDesigning));
        SetComponentStyle(FRujStyle);
    }
    InitTabs();
    StyleDropDownMenu(PopupMenu(), FCurrentToolBarStyler);
    Invalidate();
}

// A flat look set on a styler before its link hands its tones only to a pager it knew: a styler
// linked once the pager is loaded hands them now, when the pager is the first it knows, and Office
// tones of another look go. What was set on the styler stays as it is.
void TRurToolBarPager::TakeLinkedStylersTones(TCustomRurToolBarStyler* styler)
{
    auto* office = dynamic_cast<TRurToolBarOfficeStyler*>(styler);
    if (!office || office->GetFirstPager() != static_cast<IToolBarStylerPager*>(this))
        return;
    if (FOffice2013)
        ClearOfficeTones();
    office->HandToneLookTo(*this);
}

void TRurToolBarPager::SetPopupMenu(TPopupMenu* value)
{
    TCustomControl::SetPopupMenu(value);
    StyleDropDownMenu(value, FCurrentToolBarStyler);
}

void TRurToolBarPager::SetStyleLink(bool glass, bool scenic)
{
    FTabSettings->SetGlass(glass);
    SetWin7ScenicRibbon(scenic);
    FTabBackGroundShaded = glass && FIsAeroVista;
    FUpdateHelpButtonRes = true;
    UpdateHelpButton();
    Invalidate();
}

void TRurToolBarPager::SetComponentStyle(TRujStyle style)
{
    // Only the Office 2013 to 2019 looks choose a drawing family of their own; any other look
    // draws in the classic one, whether or not its preset hands the pager tones.
    if (!FToolBarStyler && style != tsCustom && !IsOfficeFamilyStyle(style))
        FGroupStyle = gsClassic;
    SetComponentStyleAndAppColor(style, clNone);
}

void TRurToolBarPager::SetComponentStyleAndAppColor(TRujStyle style, TColor appColor)
{
    if (FToolBarStyler)
        return;
    FRujStyle = style;
    if (style == tsCustom)
        return;
    // One Office styler of the pager's own serves every style: a new one per call would pile up,
    // each still holding the pager in its list.
    if (!FOfficeStylerLinked) {
        FOfficeToolBarStyler->AddControl(this);
        FOfficeStylerLinked = true;
    }
    FCurrentToolBarStyler = FOfficeToolBarStyler;
    FOfficeToolBarStyler->SetComponentStyleAndAppColor(style, appColor);
    for (int i = 0; i < RurPageCount(); ++i)
        for (int j = 0; j < RurPages(i)->RurToolBarCount(); ++j)
            RurPages(i)->RurToolBars(j)->StoreUIStyle(style);
    if (FStylerRemoved)
        return;
    StylerChanged(11);
    StylerChanged(2);
}

void TRurToolBarPager::SetUIStyle(TRujStyle value)
{
    FRujStyle = value;
    // Read, the look waits for Loaded: a styler the text links makes it none of the pager's, and
    // applied now it would overwrite the values the text gave before it.
    if (!ComponentState().Contains(csReading))
        SetComponentStyle(value);
}

void TRurToolBarPager::UpdateStyle()
{
    if (!FToolBarStyler)
        SetComponentStyle(FRujStyle);
    else if (auto* office = dynamic_cast<TRurToolBarOfficeStyler*>(FToolBarStyler))
        // A styler of another class has no preset to apply again.
        office->SetStyle(office->Style());
    if (TRurPage* page = ActivePage())
        page->BringToFront();
}

void TRurToolBarPager::StylerChanged(int code)
{
    Invalidate();
    if (TRurPage* page = ActivePage())
        page->Invalidate();
    // The caption and MDI buttons take the styler's glow look (the close button its red one) and
    // glyphs.
    if (code == 11 || FToolBarStyler) {
        UpdateCaptionButtons(true);
        UpdateMDIButtons(true);
    }
    // The tab row's arrows keep a copy of the look: a changed one reaches them here.
    for (TRurPageScrollButton* arrow : {FLeftScrollBtn, FRightScrollBtn})
        if (arrow)
            ApplyTabScrollButtonLook(arrow);
    UpdateShapeButton();
    UpdateHelpButton();
    UpdateExpandCollapseButtonPosition();
    // A styler's look ends the flat look of tones no longer in force.
    if (!FItones)
        RevertMetro();
    if (FQuickAccessToolBar) {
        FQuickAccessToolBar->StylerChanged(code);
        FQuickAccessToolBar->FollowRibbonLook();
    }
}
