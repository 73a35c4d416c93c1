// The pager's face: the caption band, the tab row with every tab in its state colours, and the
// shadow under the active page. On glass the caption is the frame's (RurRibbonPagerGlassCaption.cpp)
// and the tab row's background may be left to the glass with a fading strip behind the tabs.
#include "RurRibbonPager.h"

#include "Math.h"
#include "RurQuickAccessToolBar.h"
#include "RurToolBar_Colors.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_Shapes.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_Text.h"
#include "RurToolBar_Vista.h"

namespace {

// One tab's colours for its state.
struct TTabColors {
    TColor Color = clNone, ColorTo = clNone, Mirror = clNone, MirrorTo = clNone, Border = clNone;
    TGDIPGradient Gradient{}, GradientMirror{};
    TColor Text = clNone, HighLight = clNone;
    bool Background = true;
};

// The background colours of a tab blended from the hot ones towards target by step percent.
void BlendTowards(TTabColors& c, TColor target, int step)
{
    c.Color = BlendColor(c.Color, target, step);
    c.ColorTo = BlendColor(c.ColorTo, target, step);
    c.Mirror = BlendColor(c.Mirror, target, step);
    c.MirrorTo = BlendColor(c.MirrorTo, target, step);
    c.Border = BlendColor(c.Border, target, step);
}
} // namespace

void TRurToolBarPager::Paint()
{
    if (FUpdateCount > 0)
        return;
    FFirstRun = false;
    TCanvas* canvas = Canvas();
    if (FItones)
        DrawTonesCaption(canvas);
    else if (!FIsAeroVista)
        DrawCaption(canvas);
    else if (!FUseCaptionLayer)
        DrawGlassCaption();
    DrawTabs(canvas);
    CheckMDIChild();
    DrawPageShadow(canvas);
    // The maximize glyph follows the form's state, however it changed.
    if (const TCustomForm* form = GetParentForm(); form && FCaptionMaxBtn && form->WindowState() != FFormWindowState) {
        FFormWindowState = form->WindowState();
        UpdateCaptionButtons(true);
    }
}

void TRurToolBarPager::FillTabBackground(TCanvas* canvas, const TRect& r)
{
    const TGradientBackground* back = TabAppearanceInUse()->BackGround();
    if (back->Color() != clNone && back->ColorTo() != clNone)
        DrawGradient(canvas, back->Color(), back->ColorTo(), back->Steps(), r, back->Direction() == gdHorizontal);
    else if (back->Color() != clNone) {
        canvas->Brush()->SetColor(back->Color());
        canvas->FillRect(r);
    }
}

TRect TRurToolBarPager::CaptionTextRect(const TRect& band, bool& afterHeaders)
{
    afterHeaders = false;
    if (FHideState)
        return Rect(band.Left + 5, band.Top, band.Right, band.Bottom);
    TRect r = Rect(band.Left + FCaption->Indent(), band.Top, band.Right - FCaption->RightIndent(), band.Bottom);
    if (FQuickAccessToolBar && FQuickAccessToolBar->Visible() && !ShowQATBelow())
        r.Left = std::max(r.Left, FQuickAccessToolBar->Left() + FQuickAccessToolBar->Width());
    // The headers stand up into the band: the text keeps to their right.
    for (int i = 0; i < FTabGroups->Count(); ++i)
        if (const TRect header = GetTabGroupRect(i); header.Right > -1) {
            r.Left = afterHeaders ? std::max(r.Left, header.Right) : header.Right;
            afterHeaders = true;
        }
    return r;
}

void TRurToolBarPager::DrawCaption(TCanvas* canvas)
{
    if (!FCaption->Visible())
        return;
    const TRect band = GetCaptionRect();
    const TVistaTextBackground* look = FCurrentToolBarStyler->PagerCaption();
    // The band's bottom edge lies one pixel outside, so no bottom border shows.
    DrawVistaGradient(canvas, Rect(band.Left, band.Top, band.Right, band.Bottom + 1), look->Color(), look->ColorTo(),
                      look->ColorMirror(), look->ColorMirrorTo(), look->BorderColor(), look->Gradient(),
                      look->GradientMirror(), false);
    const String& text = FCaption->Caption();
    if (text.empty())
        return;
    bool afterHeaders = false;
    const std::unique_ptr<TFont> font = CaptionTextFont(look);
    const TRect textRect = GetCaptionTextRect(canvas, font.get(), true, afterHeaders);
    canvas->Brush()->SetStyle(bsClear);
    DrawCaptionText(canvas, textRect, afterHeaders, font.get(), look);
}

void TRurToolBarPager::DrawTonesCaption(TCanvas* canvas)
{
    if (!FCaption->Visible() || !FCaptionAppearance || !FTabAppearance)
        return;
    const TRect band = GetCaptionRect();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(FCaptionAppearance->CaptionColor());
    canvas->FillRect(band);
    if (!FOffice2013 || Win7ScenicRibbon()) {
        if (FGroupStyle != gsOffice2019) {
            canvas->Brush()->SetColor(FTabAppearance->BackGround()->Color());
            canvas->FillRect(Rect(band.Left, band.Top, band.Right, band.Top + 3));
        }
    } else {
        canvas->Pen()->SetColor(FGroupStyle == gsOffice2019 ? FCaptionAppearance->CaptionBorderColor()
                                                            : FTabAppearance->TextColorSelected());
        canvas->MoveTo(band.Left, band.Top);
        canvas->LineTo(band.Right, band.Top);
    }
    const String& text = FCaption->Caption();
    if (text.empty())
        return;
    bool afterHeaders = false;
    TRect textRect = CaptionTextRect(band, afterHeaders);
    textRect.Top += 3;
    auto font = std::make_unique<TFont>();
    font->Assign(FCurrentToolBarStyler->PagerCaption()->Font());
    font->SetHeight(Nearest(font->Height() * DPIScale));
    font->SetColor(FGroupStyle == gsOffice2019 ? FCaptionAppearance->CaptionTextColor() : FTabAppearance->TextColor());
    canvas->Brush()->SetStyle(bsClear);
    TRect measured;
    DrawGDIPText(canvas, FOffice2013 ? taCenter : taLeftJustify, DT_SINGLELINE | DT_VCENTER, textRect, text,
                 FCaption->WideCaption(), font.get(), true, true, FAntiAlias, true, measured);
}

TRect TabFadeStripRect(const TRect& area, int tabHeight)
{
    return Rect(area.Left + 1, area.Top - tabHeight + 1, area.Right, area.Top - 1);
}

TColor TabFadeStripColor(TRujStyle style) { return style == tsOffice2010Black ? TColor(0x4C4947) : clWhite; }

TRect TRurToolBarPager::TabBackgroundArea() const
{
    TRect a = GetTabsArea();
    a.Bottom = ClientRect().Bottom;
    if (FIsAeroVista) {
        --a.Left;
        ++a.Right;
        // Where the frame's glass reaches into the tab row the background starts below it.
        if (IsGlassActive())
            a.Top += FTabSettings->Height() - 1;
    }
    return a;
}

void TRurToolBarPager::DrawTabs(TCanvas* canvas)
{
    const TRect area = TabBackgroundArea();
    const bool shaded = FIsAeroVista && FTabBackGroundShaded && Win7ScenicRibbon();
    // The shaded scenic glass shows through the tab row: nothing is filled there.
    if (!(shaded && FTabSettings->Glass() && !ComponentState().Contains(csDesigning) && RibbonOnWindows7OrLater()))
        FillTabBackground(canvas, area);
    if (!FItones && FCaption->Visible()) {
        if (FIsAeroVista) {
            // Black is the glass's own colour: the lines keep the frame's edge clean.
            canvas->Pen()->SetColor(clBlack);
            canvas->MoveTo(area.Left, area.Bottom);
            canvas->LineTo(area.Left, area.Top);
            canvas->MoveTo(area.Left, area.Top + 1);
            canvas->LineTo(area.Right, area.Top + 1);
            canvas->MoveTo(area.Right - 1, area.Top);
            canvas->LineTo(area.Right - 1, area.Bottom);
        } else {
            canvas->Pen()->SetColor(BlendColor(clWhite, TabAppearanceInUse()->BackGround()->Color(), 70));
            canvas->MoveTo(area.Left, area.Top + 1);
            canvas->LineTo(area.Right, area.Top + 1);
        }
    }
    DrawTabGroups(canvas);
    if (shaded && IsGlassActive())
        DrawFadeOutGradient(canvas->Handle(), TabFadeStripRect(area, FTabSettings->Height()),
                            TabFadeStripColor(LookStyle()), 180, 0);
    for (int i = 0; i < FRurPages.Count(); ++i)
        DrawTab(canvas, i);
}

bool TRurToolBarPager::NeedTabSeparator(int index) const
{
    return index != FirstVisibleTabIndex() && FCurrentTabSpacing <= FTabSettings->MinSpacing() &&
           FCurrentTabLeftMargin <= FTabSettings->LeftMargin() && FCurrentTabRightMargin <= FTabSettings->RightMargin();
}

void TRurToolBarPager::DrawTab(TCanvas* canvas, int index)
{
    TRurPage* page = RurPages(index);
    if (!page || FTabSettings->Height() <= 0)
        return;
    const TRect r = GetTabRect(index);
    const TRect tabs = GetTabsRect();
    if (r.Left < 0 || r.Right <= tabs.Left || r.Left >= tabs.Right)
        return;
    const TTabAppearance* a = TabAppearanceInUse();
    const int selected = FMenuFrameShown ? -1 : FActivePageIndex;
    const bool hot = index == FHotPageIndex;
    const bool glassActive = FIsAeroVista && IsGlassActive();
    const bool scenicOnGlass = FIsAeroVista && Win7ScenicRibbon();
    const bool scenicActiveGlass = glassActive && Win7ScenicRibbon();
    // A tab cut by the row's ends is drawn off screen and only its inside copied; so is a lit tab
    // on the glass, which GDI alone would leave see-through there.
    const bool cut = r.Left < tabs.Left || r.Right > tabs.Right;
    const bool litOnGlass = FIsAeroVista && IsGlassActive(true) && (index == selected || hot || page->GlowRunning());
    auto buffer = cut || litOnGlass ? std::make_unique<TBitmap>() : nullptr;
    TCanvas* target = canvas;
    if (buffer) {
        buffer->SetWidth(Width());
        buffer->SetHeight(Height());
        target = buffer->Canvas();
        FillTabBackground(target, r);
    }

    if (NeedTabSeparator(index) && (!buffer || scenicActiveGlass)) {
        if (scenicOnGlass) {
            DrawAlphaGradient(target->Handle(), Rect(r.Left - 1, r.Top + 1, r.Left, r.Bottom - 4), clWhite, 255, 60);
            DrawAlphaGradient(target->Handle(), Rect(r.Left - 2, r.Top + 1, r.Left - 1, r.Bottom - 5), TColor(0xBFBAB6),
                              255, 100);
        } else
            DrawGradient(target, BlendColor(a->BackGround()->Color(), a->BorderColorSelected(), 60),
                         a->BorderColorSelected(), 40, Rect(r.Left - 2, r.Top + 1, r.Left - 1, r.Bottom), false);
    }

    const bool flat2019 = FGroupStyle == gsOffice2019;
    // Office 2019 draws the selected tab's caption bold (not while pressed) and the hot one's.
    FBold = flat2019 && ((index == selected && (FExpanded || IsFloatingRibbonShowing()) && !FMouseDown) ||
                         (hot && page->TabEnabled()));
    if (flat2019 && index == selected)
        FLineColor = a->TextColorHot();
    TTabColors c;
    c.Text = page->TabEnabled() ? a->TextColor() : a->TextColorDisabled();
    if (index == selected && (FExpanded || IsFloatingRibbonShowing())) {
        c = {a->ColorSelected(), a->ColorSelectedTo(), a->ColorMirrorSelected(), a->ColorMirrorSelectedTo(),
             hot ? a->BorderColorSelectedHot() : a->BorderColorSelected(), a->GradientSelected(),
             a->GradientMirrorSelected(), a->TextColorSelected(),
             hot ? a->HighLightColorSelectedHot() : a->HighLightColor()};
        if (index == FDownPageIndex && !ComponentState().Contains(csDesigning)) {
            c.Border = a->BorderColorDown();
            c.HighLight = a->HighLightColorDown();
        }
    } else if (hot && page->TabEnabled()) {
        c = {a->ColorHot(), a->ColorHotTo(), a->ColorMirrorHot(), a->ColorMirrorHotTo(), a->BorderColorHot(),
             a->GradientHot(), a->GradientMirrorHot(), a->TextColorHot(), a->HighLightColorHot()};
        if (page->GlowRunning() && page->StepHover() >= 0 && page->StepHover() < 100)
            BlendTowards(c, FShowNonSelectedTabs ? a->Color() : a->BackGround()->Color(), 100 - page->StepHover());
    } else if (FShowNonSelectedTabs && page->TabEnabled()) {
        c = {a->Color(), a->ColorTo(), a->ColorMirror(), a->ColorMirrorTo(), a->BorderColor(), a->Gradient(),
             a->GradientMirror(), a->TextColor(), clNone};
    } else if (FShowNonSelectedTabs) {
        c = {a->ColorDisabled(), a->ColorDisabledTo(), a->ColorMirrorDisabled(), a->ColorMirrorDisabledTo(),
             a->BorderColorDisabled(), a->GradientDisabled(), a->GradientMirrorDisabled(), a->TextColorDisabled(),
             clNone};
    } else if (page->GlowRunning() && page->StepHover() > 0) {
        // Glowing out: the hot colours fading into the row's background.
        c = {a->ColorHot(), a->ColorHotTo(), a->ColorMirrorHot(), a->ColorMirrorHotTo(), a->BorderColorHot(),
             a->GradientHot(), a->GradientMirrorHot(), c.Text, clNone};
        BlendTowards(c, a->BackGround()->Color(), 100 - std::min(page->StepHover(), 100));
    } else
        c.Background = false;

    if (c.Background) {
        DrawVistaGradient(target, r, c.Color, c.ColorTo, c.Mirror, c.MirrorTo, c.Border, c.Gradient, c.GradientMirror,
                          FTabRoundEdges);
        // On scenic glass only a hot tab that is not selected gets the highlight, all of it in
        // the highlight colour.
        const bool lit = !scenicOnGlass || (hot && index != selected);
        if (Show3DInUse() && c.HighLight != clNone && lit) {
            target->Pen()->SetColor(scenicOnGlass ? c.HighLight : BlendColor(c.Color, c.Border, 80));
            target->MoveTo(r.Left + 3, r.Top + 1);
            target->LineTo(r.Right - 3, r.Top + 1);
            target->Pen()->SetColor(c.HighLight);
            target->MoveTo(r.Left + 1, r.Top + 3);
            target->LineTo(r.Left + 1, r.Bottom - 5);
            target->MoveTo(r.Right - 2, r.Top + 3);
            target->LineTo(r.Right - 2, r.Bottom - 5);
        }
    }
    if (a->ShadowColor() != clNone && !IsGlassActive() && ShadowInUse() && c.Background) {
        target->Pen()->SetColor(a->ShadowColor());
        target->MoveTo(r.Right, r.Top + 3);
        target->LineTo(r.Right, r.Bottom - 4);
    }

    // Image and caption.
    TRect textRect = r;
    if (!flat2019)
        textRect.Left += FCurrentTabLeftMargin;
    TCustomImageList* images = page->TabEnabled() || !FDisabledImages ? FImages : FDisabledImages;
    if (!images)
        images = FDisabledImages;
    if (images && page->ImageIndex() >= 0) {
        images->Draw(target, textRect.Left, textRect.Top + (textRect.Height() - images->Height()) / 2,
                     page->ImageIndex(), page->TabEnabled() || images == FDisabledImages);
        textRect.Left += images->Width() + 2;
    }
    if (!flat2019)
        textRect.Right -= 2;
    // On scenic glass the caption sits higher, and a tab that looks selected 1 further right.
    if (scenicActiveGlass)
        textRect.Bottom -= Nearest(6 * DPIScale);
    if (glassActive && (index == selected || (hot && c.Background)))
        ++textRect.Left;
    auto font = std::make_unique<TFont>();
    font->Assign(a->Font());
    font->SetHeight(Nearest(a->Font()->Height() * DPIScale));
    font->SetColor(c.Text);
    if (FBold) {
        TFontStyles style = font->Style();
        style.Include(fsBold);
        font->SetStyle(style);
    }
    target->Brush()->SetStyle(bsClear);
    TRect measured;
    // Plain GDI text would be see-through on the glass.
    const RurGDIP::TAntiAlias antiAlias = glassActive && FAntiAlias == RurGDIP::aaNone ? RurGDIP::aaAntiAlias : FAntiAlias;
    if (LookStyle() == tsOffice2010Black && glassActive && !FItones) {
        // The dark text stays readable on the dark glass through a glow around it.
        DrawGDIPTextEx(target, flat2019 ? taCenter : taLeftJustify, textRect, page->Caption(), page->WideCaption(),
                       font.get(), page->TabEnabled(), true, antiAlias, false, clNone, true, measured,
                       a->ColorMirrorTo());
    } else
        DrawGDIPText(target, flat2019 ? taCenter : taLeftJustify,
                     DT_SINGLELINE | DT_VCENTER | (flat2019 ? DT_CENTER : 0), textRect, page->Caption(),
                     page->WideCaption(), font.get(), page->TabEnabled(), true, antiAlias, true, measured);
    if (flat2019 && index == FActivePageIndex && FExpanded)
        DrawTabLine(target, textRect, measured, page->GetTabWidthWithMargins() < page->TabWidth(), hot);

    if (!buffer)
        return;
    const TRect s = Rect(std::max(r.Left, tabs.Left), r.Top, std::min(r.Right, tabs.Right), r.Bottom);
    if (!glassActive) {
        canvas->CopyRect(s, *target, s);
        return;
    }
    // Through GDI+ the copy lands opaque on the glass.
    TBitmap part;
    part.SetWidth(s.Width());
    part.SetHeight(s.Height());
    part.Canvas()->CopyRect(Rect(0, 0, s.Width(), s.Height()), *target, s);
    RurGDIP::TGPGraphics g(canvas->Handle());
    DrawGDIPGraphic(&g, canvas, s.TopLeft(), &part, false);
}

void TRurToolBarPager::DrawPageShadow(TCanvas* canvas)
{
    TRurPage* page = ActivePage();
    const TColor shadow = PageAppearanceInUse()->ShadowColor();
    if (!page || !FExpanded || (FIsAeroVista && IsGlassActive() && Win7ScenicRibbon()) || shadow == clNone ||
        !ShadowInUse())
        return;
    const TRect p = page->BoundsRect();
    const TColor below = canvas->Pixels(p.Left, p.Bottom);
    canvas->Pen()->SetColor(DarkenColor(shadow, -15));
    canvas->MoveTo(p.Left + 4, p.Bottom);
    canvas->LineTo(p.Right, p.Bottom);
    canvas->Pen()->SetColor(DarkenColor(below, 10));
    canvas->LineTo(p.Right, p.Top + 4);
    canvas->Pen()->SetColor(DarkenColor(shadow, -20));
    canvas->MoveTo(p.Left + 5, p.Bottom + 1);
    canvas->LineTo(p.Right + 1, p.Bottom + 1);
    canvas->Pen()->SetColor(DarkenColor(below, 5));
    canvas->LineTo(p.Right + 1, p.Top + 5);
}
