// The pager's side of what sits on it or around it: the quick-access toolbar and its area, and
// what the ribbon form asks of the pager (glass, the hide state).
#include "RurRibbonPager.h"

#include <algorithm>

#include "Forms.h"
#include "RurQuickAccessToolBar.h"
#include "RurToolBarForm.h"
#include "RurToolBarFormCaptionLayer.h"
#include "RurToolBar_Messages.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_ToolBar.h"

namespace {

bool OnRibbonForm(const TControl* pager) { return dynamic_cast<TRurToolBarForm*>(pager->Parent()) != nullptr; }

// The window is inner's ancestor (not inner itself), within 50 levels.
bool IsDescendant(HWND inner, HWND outer)
{
    if (!inner || !outer || inner == outer)
        return false;
    HWND w = inner;
    for (int level = 0; level < 50 && w; ++level) {
        w = GetParent(w);
        if (w == outer)
            return true;
    }
    return false;
}

} // namespace

void TRurToolBarPager::ControlListChanged(TControl* control, bool inserted)
{
    if (inserted && IsOfClassNamed(control, u"TRurShapeButton"))
        TakeGlassColour(control);
    // A bar that is being freed is a plain control by the time it leaves: it is known by address.
    if (!inserted) {
        if (control == FQuickAccessToolBarControl) {
            FQuickAccessToolBar = nullptr;
            FQuickAccessToolBarControl = nullptr;
        }
        return;
    }
    if (auto* bar = dynamic_cast<TRurCustomQuickAccessToolBar*>(control)) {
        FQuickAccessToolBar = bar;
        FQuickAccessToolBarControl = control;
    }
}

void TRurToolBarPager::TakeGlassColour(TControl* shape) const
{
    // On glass the button stands on the tab row's background.
    if (FIsAeroVista && FCurrentToolBarStyler)
        shape->SetColor(TabAppearanceInUse()->BackGround()->Color());
}

void TRurToolBarPager::UpdateShapeButton()
{
    TControl* shape = GetShapeButton();
    if (!shape)
        return;
    TakeGlassColour(shape);
    shape->Invalidate();
}

void TRurToolBarPager::ShapeButtonRefreshed()
{
    UpdateShapeButton();
    if (FQuickAccessToolBar)
        FQuickAccessToolBar->UpdateLayout();
}

bool TRurToolBarPager::ShowQATBelow() const
{
    return FQuickAccessToolBar && FQuickAccessToolBar->FullSize() && FQuickAccessToolBar->Visible();
}

int TRurToolBarPager::GetQATHeight() const
{
    if (OnRibbonForm(this))
        return FScaledPagerCaptionHeight - 2;
    return FQuickAccessToolBar ? FQuickAccessToolBar->Height() : 32;
}

void TRurToolBarPager::SetShowQATBelow(bool value)
{
    if (!FQuickAccessToolBar || value == ShowQATBelow())
        return;
    if (FQuickAccessToolBar->Visible())
        SetHeight(Height() + (value ? GetQATHeight() : -GetQATHeight()));
    FQuickAccessToolBar->SetFullSize(value);
    UpdatePagesPosition();
    if (FIsAeroVista && Parent()) {
        // The glass frame is laid out again for the new height.
        Parent()->SetWidth(Parent()->Width() - 1);
        Parent()->SetWidth(Parent()->Width() + 1);
    }
}

TRect TRurToolBarPager::GetQATRect()
{
    const TRect none = Rect(-1, -1, -1, -1);
    if (!FQuickAccessToolBar)
        return none;
    const int width = Width();
    if (ShowQATBelow()) {
        const int inset = IsGlassActive() && Win7ScenicRibbon() ? 0 : 2;
        return Rect(inset, Height() - GetQATHeight(), width - inset, Height());
    }
    if (!FCaption->Visible())
        return none;
    // The caption keeps its minimum width, and the caption buttons their own room.
    int reserve = FCaption->MinWidth();
    if (!FCaptionButtons.Empty())
        reserve += width - GetCaptionButtonsRect().Left + 2;
    reserve = std::min(reserve, width);
    const int bottom = GetCaptionRect().Bottom;
    const int height = FQuickAccessToolBar->Height();
    TRect r = Rect(5, bottom - height, width - reserve, bottom);
    if (!Win7ScenicRibbon() && !FItones)
        r.Left = FDefTabMargin - 6;
    else if (IsWin7MaximizedGlass())
        r = Rect(7, bottom - height + 5, width - reserve, bottom);
    if (!ComponentState().Contains(csDesigning) && !FHideState && !FTabScroller.Visible())
        StopBeforeTabGroupHeaders(r);
    return r;
}

void TRurToolBarPager::StopBeforeTabGroupHeaders(TRect& bar)
{
    // The headers of groups from the third page on stand in the band; the bar stops before the
    // first of them, but keeps room for a few buttons.
    constexpr int MinBarWidth = 60;
    int first = -1;
    for (int i = 0; i < FTabGroups->Count(); ++i) {
        if (FTabGroups->Items(i)->TabIndexStart() <= 1)
            continue;
        const TRect header = GetTabGroupRect(i);
        if (header.Left > -1 && header.Right > -1 && (first < 0 || header.Left < first))
            first = header.Left;
    }
    if (first > 0 && first < bar.Right)
        bar.Right = std::max(first, bar.Left + MinBarWidth);
}

void TRurToolBarPager::QATVisibilityChanged()
{
    if (!FQuickAccessToolBar || !FQuickAccessToolBar->FullSize())
        return;
    SetHeight(Height() + (FQuickAccessToolBar->Visible() ? GetQATHeight() : -GetQATHeight()));
}

void TRurToolBarPager::SetAeroVista(bool value)
{
    if ((value && ComponentState().Contains(csDesigning)) || value == FIsAeroVista)
        return;
    FIsAeroVista = value;
    SetParentBackground(value);
    if (value) {
        EnsureCaptionLayer();
        Resize();
    } else {
        if (FCaptionLayer)
            FCaptionLayer->Hide();
        ClearGlassRegion();
    }
    if (FQuickAccessToolBar)
        FQuickAccessToolBar->SetAeroVista(value);
    if (auto* shape = dynamic_cast<TWinControl*>(GetShapeButton()); shape && shape->HandleAllocated()) {
        if (const UINT message = ToolBarMessage(TToolBarMessage::SetAeroVista))
            PostMessageW(shape->Handle(), message, value ? 1 : 0, 0);
        shape->Invalidate();
    }
    Invalidate();
}

void TRurToolBarPager::SetHideState(bool hide)
{
    if (hide == FHideState)
        return;
    FHideState = hide;
    TControl* shape = GetShapeButton();
    if (hide) {
        FOldHeight = Height();
        FQATOldVisible = FQuickAccessToolBar && FQuickAccessToolBar->Visible();
        if (FQuickAccessToolBar)
            FQuickAccessToolBar->Hide();
        SetHeight(FScaledPagerCaptionHeight);
        FShapeBtnOldVisible = shape && shape->Visible();
        if (shape)
            shape->Hide();
        return;
    }
    if (FQuickAccessToolBar)
        FQuickAccessToolBar->SetVisible(FQATOldVisible);
    SetHeight(FOldHeight);
    if (shape)
        shape->SetVisible(FShapeBtnOldVisible);
}

void TRurToolBarPager::RestoreFocus()
{
    if (ComponentState().Contains(csDesigning) || !FFocusCtrlH || !HandleAllocated())
        return;
    if (IsDescendant(FFocusCtrlH, Handle()))
        return;
    TCustomForm* form = GetParentForm();
    if (form && form->HandleAllocated() && IsDescendant(GetFocus(), form->Handle()) && IsWindow(FFocusCtrlH))
        ::SetFocus(FFocusCtrlH);
}
