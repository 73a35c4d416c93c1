// The page's face in the pager's colours, and the tab glow steps the pager's timer drives.
#include "RurRibbonPage.h"

#include <windows.h>

#include <algorithm>

#include "RurGDIP.h"
#include "RurRibbonPager.h"
#include "RurToolBar_Colors.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_ToolBar.h"
#include "RurToolBar_Vista.h"

// Gives null for a page that is not active or lies in no tab group, and Paint takes null as the
// pager's plain look. A group with default appearance borrows the styler's shared one. Pager and
// styler are used unchecked, so the caller has to test both first, as Paint does.
const TGroupAppearance* TRurPage::ActiveGroupAppearance() const
{
    if (FRurToolBarPager->ActivePage() != this)
        return nullptr;
    const int g = FRurToolBarPager->GetTabGroupOfPageIndex(PageIndex());
    if (g < 0)
        return nullptr;
    const TTabGroupItem* group = FRurToolBarPager->TabGroups()->Items(g);
    return group->DefaultAppearance() ? FRurToolBarPager->CurrentToolBarStyler()->GroupAppearance()
                                      : group->GroupAppearance();
}

void TRurPage::Paint()
{
    // This test also covers the paint helpers below, which use the pager and its styler without
    // asking again. During an update nothing is drawn.
    if (!FRurToolBarPager || !FRurToolBarPager->CurrentToolBarStyler() || FUpdateCount > 0)
        return;
    // The active page of a tab group wears the group's page colours in the classic look.
    const TGroupAppearance* group = ActiveGroupAppearance();
    const bool groupPage = group && FRurToolBarPager->GroupStyle() == gsClassic;
    const TVistaPageBackground* look = groupPage ? group->PageAppearance() : FRurToolBarPager->PageAppearanceInUse();
    SetColor(look->Color());
    const TRect r = ClientRect();
    // The gradient is built off screen and copied in one go. Everything drawn after that copy goes
    // straight onto the canvas; drawn earlier, it would be covered.
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetWidth(r.Width());
    bitmap->SetHeight(r.Height());
    if (groupPage)
        PaintGroupBackground(bitmap->Canvas(), r, group);
    else
        PaintBackground(bitmap->Canvas(), r);
    Canvas()->Draw(0, 0, bitmap.get());

    TCanvas* canvas = Canvas();
    // In the Windows 8 style the page keeps the pager's look, and the group shows only as this
    // line along the top.
    if (!groupPage && group && FRurToolBarPager->GroupStyle() == gsWindows8)
        DrawHorizontalLine(canvas, r.Left, r.Right, r.Top, group->BorderColor());
    if (!groupPage && !FRurToolBarPager->Itones())
        PaintShadowAndHighLight(canvas, r, look);
    // Has to follow the top line and the background's border, because it paints over row 0 beneath
    // the tab.
    JoinActiveTab(canvas, look);
    if (FRurToolBarPager->IsAeroVista() && FRurToolBarPager->IsGlassActive() && RurGDIP::GetScenicRibbon()) {
        // On scenic glass three lines close the page.
        const TColor border = groupPage ? group->BorderColor() : FRurToolBarPager->TabAppearanceInUse()->BorderColor();
        DrawHorizontalLine(canvas, r.Left, r.Right, r.Bottom - 3, border);
        DrawHorizontalLine(canvas, r.Left, r.Right, r.Bottom - 2, BlendColor(look->ShadowColor(), look->Color(), 70));
        DrawHorizontalLine(canvas, r.Left, r.Right, r.Bottom - 1, BlendColor(look->ShadowColor(), look->Color(), 50));
    }
    DrawBrandingPicture(canvas, r);
}

void TRurPage::PaintShadowAndHighLight(TCanvas* canvas, const TRect& r, const TVistaPageBackground* look)
{
    if (!(FRurToolBarPager->IsAeroVista() && FRurToolBarPager->IsGlassActive(true)) && look->ShadowColor() != clNone)
        DrawHorizontalLine(canvas, r.Left + 2, r.Right - 2, r.Bottom - 1, look->ShadowColor());
    // The highlight runs just inside the frame and leaves the top open. On a 100 by 90 page the
    // side lines stand at x 1 and x 98 from y 10 down, and the bottom one lies at y 88, right
    // above the shadow's row 89.
    if (RurGDIP::GetScenicRibbon() || look->HighLightColor() == clNone)
        return;
    canvas->Pen()->SetColor(look->HighLightColor());
    canvas->MoveTo(r.Left + 1, r.Top + 10);
    canvas->LineTo(r.Left + 1, r.Bottom - 2);
    canvas->MoveTo(r.Right - 2, r.Top + 10);
    canvas->LineTo(r.Right - 2, r.Bottom - 2);
    canvas->MoveTo(r.Left + 3, r.Bottom - 2);
    canvas->LineTo(r.Right - 2, r.Bottom - 2);
}

void TRurPage::JoinActiveTab(TCanvas* canvas, const TVistaPageBackground* look)
{
    if (FRurToolBarPager->ActivePage() != this)
        return;
    const TRect tab = FRurToolBarPager->GetVisibleTabRect(PageIndex());
    // A tab rectangle without positive left and right edges ends the whole step, so the corners
    // are left as painted too.
    if (tab.Left <= 0 || tab.Right <= 0)
        return;
    // The active page's top row joins its tab to the page.
    if (FRurToolBarPager->TabSettings()->Height() > 0 && !FRurToolBarPager->FMenuFrameShown) {
        // The tab rectangle is in the pager's coordinates, and the shift brings it into the
        // page's. A tab from 60 to 120 with a border of 2 and a margin of 3 gives a line from 56
        // to 114, one pixel in from each side of the tab.
        const int shift = FRurToolBarPager->GetPageBorder() + FRurToolBarPager->PageLeftMargin();
        DrawHorizontalLine(canvas, tab.Left - shift + 1, tab.Right - shift - 1, 0, look->Color());
    }
    if (FRurToolBarPager->CurrentToolBarStyler()->RoundEdges() && !FRurToolBarPager->Itones() &&
        !RurGDIP::GetScenicRibbon())
        ShowPagerInCorners(canvas);
}

void TRurPage::ShowPagerInCorners(TCanvas* canvas)
{
    // The frame's rounded corners show what the pager has behind them: three pixels each.
    const int w = Width(), h = Height();
    // The order within a row matters: the corner itself, its horizontal neighbour, then its
    // vertical one. The block's origin below is worked out from those places.
    const TPoint corners[4][3] = {{Point(0, 0), Point(1, 0), Point(0, 1)},
                                  {Point(w - 1, 0), Point(w - 2, 0), Point(w - 1, 1)},
                                  {Point(0, h - 1), Point(1, h - 1), Point(0, h - 2)},
                                  {Point(w - 1, h - 1), Point(w - 2, h - 1), Point(w - 1, h - 2)}};
    // The page's position in its parent turns page coordinates into those the pager's background
    // is asked for.
    const TRect bounds = BoundsRect();
    for (const auto& corner : corners) {
        // The pager's background of the 2 x 2 block holding the corner's pixels.
        const int x = std::min(corner[0].X, corner[1].X), y = std::min(corner[0].Y, corner[2].Y);
        TBitmap behind;
        behind.SetWidth(2);
        behind.SetHeight(2);
        FRurToolBarPager->FillBackgroundBehind(behind.Canvas(), Rect(bounds.Left + x, bounds.Top + y,
                                                                     bounds.Left + x + 2, bounds.Top + y + 2));
        // Subtracting the block's origin finds the pixel in the small bitmap. On a 100 by 90 page
        // the bottom right block starts at (98, 88), so (99, 89) is read from (1, 1) and (98, 89)
        // from (0, 1).
        for (const TPoint p : corner)
            canvas->SetPixels(p.X, p.Y, behind.Canvas()->Pixels(p.X - x, p.Y - y));
    }
}

void TRurPage::DrawBrandingPicture(TCanvas* canvas, const TRect& r)
{
    // The branding picture shows only where no toolbar reaches.
    TPicture* branding = FRurToolBarPager->BrandingPicture();
    if (!branding || !branding->Graphic() || branding->Graphic()->Empty())
        return;
    TGraphic* graphic = branding->Graphic();
    // The gap that centres the picture vertically is used again at its right. On an 800 by 100
    // page a 120 by 60 picture gets y 20 and x 660, and is drawn if the last toolbar in the list
    // ends before 660.
    const int y = (r.Bottom - graphic->Height()) / 2;
    const int x = r.Right - graphic->Width() - y;
    const TRurToolBar* last = RurToolBars(RurToolBarCount() - 1);
    if ((last ? last->Left() + last->Width() : 0) < x)
        canvas->Draw(x, y, graphic);
}

void TRurPage::DrawHorizontalLine(TCanvas* canvas, int left, int right, int y, TColor colour)
{
    // The pen keeps this colour afterwards, so later drawing must set its own.
    canvas->Pen()->SetColor(colour);
    canvas->MoveTo(left, y);
    canvas->LineTo(right, y);
}

void TRurPage::PaintGroupBackground(TCanvas* canvas, const TRect& r, const TGroupAppearance* group)
{
    const TVistaPageBackground* look = group->PageAppearance();
    const bool scenic = RurGDIP::GetScenicRibbon();
    DrawVistaGradient(canvas, r, look->Color(), look->ColorTo(), look->ColorMirror(), look->ColorMirrorTo(),
                      look->BorderColor(), look->Gradient(), look->GradientMirror(),
                      !scenic && FRurToolBarPager->CurrentToolBarStyler()->RoundEdges());
    if (scenic)
        DrawHorizontalLine(canvas, r.Left, r.Right, r.Top, group->BorderColor());
}

void TRurPage::PaintBackground(TCanvas* canvas, const TRect& r)
{
    const TVistaPageBackground* look = FRurToolBarPager->PageAppearanceInUse();
    // This look has no side borders: the frame is drawn square and without a border colour, then
    // closed by lines at the bottom and top only.
    if (FRurToolBarPager->Itones()) {
        DrawBandedFrame(canvas, r, 22, look->Color(), look->ColorTo(), look->ColorMirror(), look->ColorMirrorTo(),
                        clNone, 0);
        DrawHorizontalLine(canvas, r.Left, r.Right, r.Bottom - 1, look->BorderColor());
        DrawHorizontalLine(canvas, r.Left, r.Right, r.Top, look->BorderColor());
        return;
    }
    DrawBandedFrame(canvas, r, 22, look->Color(), look->ColorTo(), look->ColorMirror(), look->ColorMirrorTo(),
                    look->BorderColor(), GetRoundRadius());
}

// ---- Tab glow ---------------------------------------------------------------------------------

void TRurPage::StartGlow(int increment)
{
    // A running timer is kept and only the increment changes, so a glow can turn round halfway
    // from the step it has reached. With a glow speed of 0 or less no timer starts.
    if (!FTimer && FRurToolBarPager && !FRurToolBarPager->Itones() && GlowSpeed() > 0) {
        FTimer = new TTimer(FRurToolBarPager);
        FTimer->SetInterval(static_cast<Cardinal>(GlowSpeed()));
        FTimer->SetOnTimer(MakeHandler<&TRurPage::GlowTimerTick>(this));
        FTimer->SetEnabled(true);
    }
    FTimeInc = increment;
}

void TRurPage::StopGlow()
{
    delete FTimer;
    // Cleared so that StartGlow can create a timer again.
    FTimer = nullptr;
}

void TRurPage::LeavePager()
{
    // The key-tip window belongs to the pager and goes with it.
    HideShortCutHint();
    // The timer is owned by the pager, so it is deleted while the page still belongs to it;
    // otherwise FTimer could outlive the object it points to.
    StopGlow();
    FGlowState = gsNone;
    FStepHover = FStepPush = 0;
    FRurToolBarPager = nullptr;
}

// Moves the current glow one step per tick. A push ends once it passes 100 or drops below 0, while
// a hover stays lit until the cursor leaves the tab and then fades.
void TRurPage::GlowTimerTick(TObject*)
{
    switch (FGlowState) {
    case gsPush:
        FStepPush += FTimeInc;
        if ((FTimeInc > 0 && FStepPush > 100) || (FTimeInc < 0 && FStepPush < 0)) {
            StopGlow();
            FGlowState = gsNone;
            FStepPush = 0;
            return;
        }
        break;
    case gsHover:
        FStepHover += FTimeInc;
        if (FTimeInc > 0 && FStepHover > 100 && FRurToolBarPager) {
            // The timer keeps running at full glow to watch the cursor, and each tick puts the
            // step back to 120. Once the cursor is off the tab, the increment of -20 takes it
            // through 100, 80 and so on to 0, and the seventh tick, at -20, ends the glow.
            FStepHover = 120;
            FStepPush = 0;
            POINT p{};
            GetCursorPos(&p);
            if (FRurToolBarPager->HandleAllocated())
                ::ScreenToClient(FRurToolBarPager->Handle(), &p);
            if (!FRurToolBarPager->GetTabRect(this).Contains(Point(p.x, p.y))) {
                FTimeInc = -20;
                FRurToolBarPager->FHotPageIndex = -1;
            }
            return;
        }
        if (FTimeInc < 0 && FStepHover < 0) {
            StopGlow();
            FGlowState = gsNone;
            FStepPush = 0;
            FStepHover = -20;
            if (FRurToolBarPager)
                FRurToolBarPager->InvalidateTabsArea();
            return;
        }
        break;
    case gsNone:
        return;
    }
    if (FRurToolBarPager)
        FRurToolBarPager->InvalidateTab(-1);
}
