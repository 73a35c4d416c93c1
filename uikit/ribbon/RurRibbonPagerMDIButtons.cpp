// The buttons of a maximized MDI child: when the pager's form is an MDI parent whose active child
// is maximized (and AutoMDIButtons is on), the child's minimize, restore and close buttons sit at
// the right end of the tab row, as the child's own caption would show them.
#include "RurRibbonPager.h"

#include "RurToolBar_Shapes.h"

namespace {
constexpr int GlyphSize = 14;

using TMDIGlyph = void (*)(TCanvas*, const TRect&, TColor, TGroupStyle);
// These three wrappers give the shape drawers one signature, so that DrawMDIGlyphs can keep them
// in a table; the extra argument each drawer takes is fixed here.
void CloseGlyph(TCanvas* c, const TRect& r, TColor color, TGroupStyle style) { DrawCloseGlyph(c, r, color, 2, style); }
void RestoreGlyph(TCanvas* c, const TRect& r, TColor color, TGroupStyle style) { DrawRestoreGlyph(c, r, color, false, style); }
void MinimizeGlyph(TCanvas* c, const TRect& r, TColor color, TGroupStyle style) { DrawMinimizeGlyph(c, r, color, false, style); }
} // namespace

// The strip starts 2 pixels right of the tabs and holds three buttons, each followed by its space.
// With tabs ending at 500, a width of 20 and a space of 2, it runs from 502 to 568. While the
// buttons are off, all four sides are -1.
TRect TRurToolBarPager::GetMDIButtonsRect() const
{
    if (!FMDIButtonsVisible || !FAutoMDIButtons)
        return Rect(-1, -1, -1, -1);
    TRect r = GetTabsRect();
    r.Left = r.Right + 2;
    r.Right = r.Left + (FMDIButtonsWidth + FMDIButtonsSpace) * 3;
    return r;
}

void TRurToolBarPager::CheckMDIChild()
{
    TCustomForm* form = GetParentForm();
    FMDIChildForm = FAutoMDIButtons && form ? form->ActiveMDIChild() : nullptr;
    const bool visible = FAutoMDIButtons && FMDIChildForm && FMDIChildForm->WindowState() == wsMaximized;
    if (visible == FMDIButtonsVisible)
        return;
    // Stored before the updates below, because UpdateMDIButtons and GetMDIButtonsRect both read
    // the flag.
    FMDIButtonsVisible = visible;
    UpdateMDIButtons(true);
    UpdateHelpButton();
    UpdateExpandCollapseButtonPosition();
}

// Hides the buttons or creates, places and enables them, according to the flag CheckMDIChild
// keeps. Passing false for updateGlyphs leaves their pictures as they are.
void TRurToolBarPager::UpdateMDIButtons(bool updateGlyphs)
{
    if (ComponentState().Contains(csDesigning))
        return;
    TCustomForm* form = GetParentForm();
    TCustomForm* child = form ? form->ActiveMDIChild() : nullptr;
    // A missing child does not hide the buttons by itself: with the flag still set they stay, and
    // the empty icon set below disables all three.
    if (!FMDIButtonsVisible || !FAutoMDIButtons || !form || (child && child->WindowState() != wsMaximized)) {
        for (TRurGlowButton* button : {FMDICloseBtn, FMDIMinBtn, FMDIMaxBtn})
            if (button)
                button->Hide();
        return;
    }
    // The button member is a reference to the pager's own field, so a button made in the loop is
    // kept for later calls. The row order is the order on screen, left to right.
    const struct {
        TRurGlowButton*& button;
        TNotifyEvent click;
        String hint;
    } made[] = {
        {FMDIMinBtn, MakeHandler<&TRurToolBarPager::MDIMinClick>(this), FHints->MDIMinimizeBtnHint()},
        {FMDIMaxBtn, MakeHandler<&TRurToolBarPager::MDIMaxClick>(this), FHints->MDIMaximizeBtnHint()},
        {FMDICloseBtn, MakeHandler<&TRurToolBarPager::MDICloseClick>(this), FHints->MDICloseBtnHint()},
    };
    const TRect r = GetMDIButtonsRect();
    // Centred in the strip, then raised by 4: a top of 30, a height of 24 and a width of 18 give
    // 30 + 3 - 4 = 29.
    const int top = r.Top + (r.Height() - FMDIButtonsWidth) / 2 - 4;
    int left = r.Left;
    for (const auto& m : made) {
        if (!m.button)
            m.button = MakeCaptionButton(m.click, m.hint);
        SkinCaptionButton(m.button);
        m.button->SetBounds(left, top, FMDIButtonsWidth, FMDIButtonsWidth);
        left += FMDIButtonsWidth + FMDIButtonsSpace;
    }
    if (updateGlyphs && FCurrentToolBarStyler)
        DrawMDIGlyphs();
    const TBorderIcons icons = child ? child->BorderIcons() : TBorderIcons{};
    FMDICloseBtn->SetEnabled(icons.Contains(biSystemMenu));
    FMDIMinBtn->SetEnabled(icons.Contains(biMinimize));
    FMDIMaxBtn->SetEnabled(icons.Contains(biMaximize));
    for (TRurGlowButton* button : {FMDIMinBtn, FMDIMaxBtn, FMDICloseBtn}) {
        button->Show();
        button->BringToFront();
    }
}

// Uses the three buttons and, off the glass path, the styler without checking them, so it must run
// after the creation loop in UpdateMDIButtons.
void TRurToolBarPager::DrawMDIGlyphs()
{
    if (Win7ScenicRibbon() && IsGlassActive(false)) {
        // The glass frame's own glyphs.
        for (auto [button, resource] : {std::pair{FMDICloseBtn, u"ATBECCLOSE"}, std::pair{FMDIMaxBtn, u"ATBECMAX"},
                                        std::pair{FMDIMinBtn, u"ATBECMIN"}}) {
            TBitmap bitmap;
            bitmap.LoadFromResourceName(GetModuleHandleW(nullptr), resource);
            button->Picture()->Assign(&bitmap);
        }
        return;
    }
    if (!FMDIBtnImages) {
        FMDIBtnImages = std::make_unique<TImageList>(nullptr);
        FMDIBtnImages->SetWidth(GlyphSize);
        FMDIBtnImages->SetHeight(GlyphSize);
        FMDIBtnImages->SetMasked(true);
    }
    // The glyphs are redrawn in the current caption text colour, so the old ones go first;
    // otherwise the list would grow with each update.
    FMDIBtnImages->Clear();
    const TColor color = FCurrentToolBarStyler->PagerCaption()->TextColor();
    const struct {
        TRurGlowButton* button;
        TMDIGlyph glyph;
    } glyphs[] = {{FMDICloseBtn, CloseGlyph}, {FMDIMaxBtn, RestoreGlyph}, {FMDIMinBtn, MinimizeGlyph}};
    for (const auto& g : glyphs) {
        TBitmap bitmap;
        bitmap.SetWidth(GlyphSize);
        bitmap.SetHeight(GlyphSize);
        // The background must be the same colour that AddMasked is given below: whatever the glyph
        // leaves uncovered becomes transparent.
        bitmap.Canvas()->Brush()->SetColor(TColor(0xFF00FF));
        bitmap.Canvas()->FillRect(Rect(0, 0, GlyphSize, GlyphSize));
        g.glyph(bitmap.Canvas(), Rect(0, 0, GlyphSize, GlyphSize), color, FGroupStyle);
        g.button->SetImages(FMDIBtnImages.get());
        g.button->SetImageIndex(FMDIBtnImages->AddMasked(&bitmap, TColor(0xFF00FF)));
    }
}

// Asks the form again at the moment of the click, since the active child or its state may have
// changed since the last check. Null tells the click handlers to do nothing.
TCustomForm* TRurToolBarPager::MDIChildToAct()
{
    TCustomForm* form = GetParentForm();
    FMDIChildForm = form ? form->ActiveMDIChild() : nullptr;
    if (!FAutoMDIButtons || !FMDIButtonsVisible || !FMDIChildForm || FMDIChildForm->WindowState() != wsMaximized)
        return nullptr;
    return FMDIChildForm;
}

void TRurToolBarPager::MDICloseClick(TObject*)
{
    if (TCustomForm* child = MDIChildToAct()) {
        // The child's close handlers may free the pager's form.
        const TLifeWatch watch(FLifeMark);
        child->Close();
        if (!watch.Gone())
            UpdateMDIButtons(true);
    }
}

void TRurToolBarPager::MDIMaxClick(TObject*)
{
    if (TCustomForm* child = MDIChildToAct(); child && child->BorderIcons().Contains(biMaximize)) {
        child->SetWindowState(wsNormal);
        // The child is no longer maximized, so this call hides the buttons; FMDIButtonsVisible
        // itself changes only in CheckMDIChild.
        UpdateMDIButtons(true);
    }
}

void TRurToolBarPager::MDIMinClick(TObject*)
{
    // The icons are read afresh, as the button's enabled state dates from the last
    // UpdateMDIButtons.
    if (TCustomForm* child = MDIChildToAct(); child && child->BorderIcons().Contains(biMinimize))
        child->SetWindowState(wsMinimized);
}
