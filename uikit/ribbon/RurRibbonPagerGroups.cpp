// What the groups (the toolbars on the pages) take from the pager beyond its look: the option
// button's pictures of their captions, the page fitting switch, and the compact button dropped when
// the pointer slides from one compacted group to the next.
#include "RurRibbonPager.h"

#include "RurToolBar_ToolBar.h"

void TRurToolBarPager::LoadOptionPictures()
{
    FIOptionPicture = std::make_unique<TGDIPPicture>();
    FIOptionDisabledPicture = std::make_unique<TGDIPPicture>();
    LoadRibbonGlyph(FIOptionPicture.get(), u"OPTIONIND_PIC");
    LoadRibbonGlyph(FIOptionDisabledPicture.get(), u"OPTIONIND_PICD");
    for (TGDIPPicture* picture : {FIOptionPicture.get(), FIOptionDisabledPicture.get()})
        picture->SetOnChange(MakeHandler<&TRurToolBarPager::OptionPictureChanged>(this));
}

void TRurToolBarPager::OptionPictureChanged(TObject*)
{
    Invalidate();
    if (TRurPage* page = ActivePage()) {
        page->Invalidate();
        page->InvalidateToolBars();
    }
}

void TRurToolBarPager::SetAutoCompactToolBars(bool value)
{
    if (FAutoCompactToolBars == value)
        return;
    FAutoCompactToolBars = value;
    if (!value)
        return;
    for (int i = 0; i < FRurPages.Count(); ++i) {
        auto* page = FRurPages.Item<TRurPage>(i);
        page->ArrangeToolBars();
        page->UpdateAllToolBars();
    }
}

void TRurToolBarPager::CompactWindowClosed(TRurGlowButton* button)
{
    SetLastDroppedCompactButton(button);
    DropCompactButtonUnderCursor();
}

void TRurToolBarPager::SetLastDroppedCompactButton(TRurGlowButton* button)
{
    if (FLastDroppedCompactBtn == button)
        return;
    if (FLastDroppedCompactBtn)
        FLastDroppedCompactBtn->RemoveFreeNotification(this);
    FLastDroppedCompactBtn = button;
    if (button)
        button->FreeNotification(this);
}

void TRurToolBarPager::DropCompactButtonUnderCursor()
{
    TRurPage* page = ActivePage();
    const bool byKey = FChangeByKeyPress;
    FChangeByKeyPress = false;
    if (ComponentState().Contains(csDesigning) || !page || byKey) {
        SetLastDroppedCompactButton(nullptr);
        return;
    }
    POINT cursor{};
    if (!GetCursorPos(&cursor))
        return;
    // Only the kit's own glow button can be a group's compact button.
    TWinControl* under = TWinControl::FindControl(WindowFromPoint(cursor));
    if (!under || under->ClassName() != u"TRurGlowButton")
        return;
    TRurGlowButton* button = page->FindCompactButton(under->Handle());
    if (!button || button == FLastDroppedCompactBtn)
        return;
    if (button->CanFocus())
        button->SetFocus();
    button->Invalidate();
    button->InvokeClick();
}
