// The pager's face: the caption band, the tab row with every tab in its state colours, and the
// shadow under the active page. On glass the caption is the frame's (RurRibbonPagerGlassCaption.cpp)
// and the tab row's background may be left to the glass with a fading strip behind the tabs.
#include "RurRibbonPager.h"

#include <algorithm>

#include "DesignFont.h"
#include "Math.h"
#include "RurQuickAccessToolBar.h"
#include "RurToolBarForm.h"
#include "RurToolBar_Colors.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_Shapes.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_Text.h"
#include "RurToolBar_Vista.h"

namespace {

// Each background colour and the border blended from `from` towards `to` by step percent.
void BlendTowards(TTabStateColors& c, const TTabStateColors& to, int step)
{
    // BlendColor takes the target first because step is the target's share: at 0 the starting
    // colour stays, at 100 the target replaces it. Text, highlight and gradient directions are not
    // blended here, so the caller has to choose them.
    auto blend = [step](TColor from, TColor target) { return BlendColor(target, from, step); };
    c.Color = blend(c.Color, to.Color);
    c.ColorTo = blend(c.ColorTo, to.ColorTo);
    c.Mirror = blend(c.Mirror, to.Mirror);
    c.MirrorTo = blend(c.MirrorTo, to.MirrorTo);
    c.Border = blend(c.Border, to.Border);
}

// Only the four fill colours and the border are given; the fields after them keep their defaults.
// GlowingTowards then replaces gradients, text and highlight, so of those defaults only the
// Background flag carries through.
TTabStateColors Uniform(TColor colour) { return {colour, colour, colour, colour, colour}; }

// A glowing tab: step percent of the way from the resting look to the hot one, in the hot
// gradients.
TTabStateColors GlowingTowards(const TTabStateColors& from, const TTabStateColors& hot, int step, TColor text,
                               TColor highLight)
{
    // Starting from a copy of the resting look keeps its Background flag. Gradient directions
    // cannot be blended, so they switch to the hot ones at once, even at a step near 0.
    TTabStateColors c = from;
    BlendTowards(c, hot, step);
    c.Gradient = hot.Gradient;
    c.GradientMirror = hot.GradientMirror;
    c.Text = text;
    c.HighLight = highLight;
    return c;
}

} // namespace

// The order of the steps matters: tabs with round corners and the page shadow read pixels back
// from the canvas, so the background and caption must already be painted when they run.
void TRurToolBarPager::Paint()
{
    // While an update is open nothing is drawn at all, not even the background, and the glyph
    // check at the end is put off as well.
    if (FUpdateCount > 0)
        return;
    FFirstRun = false;
    TCanvas* canvas = Canvas();
    DrawStylerBackGround(canvas, FCurrentToolBarStyler, Width(), Height());
    // Tones win over the Vista frame. With neither of them the plain caption is drawn; on Vista
    // with FUseCaptionLayer set no caption is drawn from here.
    if (FItones)
        DrawTonesCaption(canvas);
    else if (!FIsAeroVista)
        DrawCaption(canvas);
    else if (!FUseCaptionLayer)
        DrawGlassCaption();
    DrawTabs(canvas);
    CheckMDIChild();
    // Comes after the tabs because it samples the canvas just below the page to find the colour it
    // darkens.
    DrawPageShadow(canvas);
    // The maximize glyph follows the form's state, however it changed.
    if (const TCustomForm* form = GetParentForm(); form && FCaptionMaxBtn && form->WindowState() != FFormWindowState) {
        // The new state is stored before the buttons are updated, so a paint which that update may
        // set off finds both states equal and does not update them again.
        FFormWindowState = form->WindowState();
        UpdateCaptionButtons(true);
    }
    DrawFormCorners(canvas);
}

// Works only when the direct parent is a TRurToolBarForm; for any other parent the cast gives null
// and nothing is drawn. A form maximized to the work area keeps its square corners.
void TRurToolBarPager::DrawFormCorners(TCanvas* canvas)
{
    // Before Vista the ribbon form's frame has square corners: its top ones are rounded here.
    auto* form = dynamic_cast<TRurToolBarForm*>(Parent());
    // Starting at 6 means that a version left unset counts as Vista or later, so no corners are
    // drawn.
    int major = 6, minor = 0;
    GetOSVersion(major, minor);
    if (!form || major >= 6 || form->IsMaximizedToWorkArea())
        return;
    const int w = Width();
    canvas->Pen()->SetColor(FCurrentToolBarStyler->FormBorderColor());
    canvas->Pen()->SetWidth(1);
    // LineTo leaves out its end pixel, so each pair of lines colours three pixels in an L. With w
    // = 100 these are (0,1), (0,0), (1,0) on the left and (98,0), (99,0), (99,1) on the right.
    for (const auto& [from, to] : {std::pair{Point(0, 1), Point(0, 0)}, {Point(0, 0), Point(2, 0)},
                                   {Point(w - 2, 0), Point(w - 1, 0)}, {Point(w - 1, 0), Point(w - 1, 2)}}) {
        canvas->MoveTo(from.X, from.Y);
        canvas->LineTo(to.X, to.Y);
    }
}

// Two colours give a gradient and a first colour alone gives a flat fill. Without a first colour
// nothing is painted, even if the second is set, and whatever was on the canvas stays visible.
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

void TRurToolBarPager::FillBackgroundBehind(TCanvas* canvas, const TRect& bounds)
{
    // The whole area is shifted into the coordinates of a canvas whose origin is the top left of
    // bounds, so a gradient lines up with the row around it. An area at (0,25) behind bounds at
    // (10,30) is filled from (-10,-5).
    const TRect area = TabBackgroundArea();
    FillTabBackground(canvas, Rect(area.Left - bounds.Left, area.Top - bounds.Top, area.Right - bounds.Left,
                                   area.Bottom - bounds.Top));
}

// Gives the part of the band left for the caption text and reports in afterHeaders whether a group
// header set its left edge. The result can have no width when headers or toolbar fill the band, so
// callers must check before sizing anything by it.
TRect TRurToolBarPager::CaptionTextRect(const TRect& band, bool& afterHeaders, int toolBarGap)
{
    afterHeaders = false;
    // In this state the indents, the quick-access toolbar and the headers are all ignored, and
    // afterHeaders stays false.
    if (FHideState)
        return Rect(band.Left + 5, band.Top, band.Right, band.Bottom);
    TRect r = Rect(band.Left + FCaption->Indent(), band.Top, band.Right - FCaption->RightIndent(), band.Bottom);
    // A toolbar shown below the ribbon takes no room in the band, so it counts only when it sits
    // in the caption. The max keeps the caption's own indent when that reaches further.
    if (FQuickAccessToolBar && FQuickAccessToolBar->Visible() && !ShowQATBelow())
        r.Left = std::max(r.Left, FQuickAccessToolBar->Left() + FQuickAccessToolBar->Width() + toolBarGap);
    // The headers stand up into the band: the text keeps to their right.
    for (int i = 0; i < FTabGroups->Count(); ++i)
        if (const TRect header = GetTabGroupRect(i); header.Right > -1) {
            // The first header with a valid rectangle sets the left edge outright; later ones can
            // only push it further right. Headers ending at 200, 320 and 280 give 200, 320 and
            // again 320.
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
    // An empty caption still gets its band, which is why this test comes after the gradient.
    if (FCaption->ShownText().empty())
        return;
    bool afterHeaders = false;
    // The font is made first because the text rectangle is worked out with it. It is owned here
    // and must outlive both calls that take the raw pointer.
    const std::unique_ptr<TFont> font = CaptionTextFont(look);
    const TRect textRect = GetCaptionTextRect(canvas, font.get(), true, afterHeaders);
    canvas->Brush()->SetStyle(bsClear);
    DrawCaptionText(canvas, textRect, afterHeaders, font.get(), look);
}

void TRurToolBarPager::DrawTonesCaption(TCanvas* canvas)
{
    // Both appearances are used below without further checks, so if either is missing the whole
    // band is left as the background painted it.
    if (!FCaption->Visible() || !FCaptionAppearance || !FTabAppearance)
        return;
    const TRect band = GetCaptionRect();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(FCaptionAppearance->CaptionColor());
    canvas->FillRect(band);
    // The top edge is either a strip three pixels high in the tab row's colour or, under
    // FOffice2013 without the scenic ribbon, a single line. The gsOffice2019 style gets no strip
    // in the first case. DrawTonesCaptionText starts three pixels down, so it paints over neither.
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
    if (!FCaption->Caption().empty())
        DrawTonesCaptionText(canvas, band);
}

void TRurToolBarPager::DrawTonesCaptionText(TCanvas* canvas, const TRect& band)
{
    // The text keeps to the band's room, clear of the quick-access toolbar by 8 pixels, and stops at
    // the first caption button. The right indent already keeps the buttons' span free: the room is
    // cut at the button, not narrowed by the span a second time.
    bool afterHeaders = false;
    TRect room = CaptionTextRect(band, afterHeaders, 8);
    // The loop stops at the first visible button, which relies on minimize, maximize and close
    // standing from left to right. With minimize hidden and maximize at 700, a room ending at 800
    // is cut to 700. Null buttons are skipped.
    for (const TRurGlowButton* button : {FCaptionMinBtn, FCaptionMaxBtn, FCaptionCloseBtn})
        if (button && button->Visible()) {
            room.Right = std::min(room.Right, button->Left());
            break;
        }
    // The strip is three pixels lower than the room, so a room of height 3 or less would give a
    // bitmap with no rows.
    if (room.Width() <= 0 || room.Height() <= 3)
        return;
    // Drawn on a strip of the room below the band's top line, so no text runs past the room.
    TBitmap strip;
    strip.SetWidth(room.Width());
    strip.SetHeight(room.Height() - 3);
    TCanvas* c = strip.Canvas();
    // The strip is later copied whole onto the band, so it needs the band's own colour behind the
    // text or it would show as a box.
    c->Brush()->SetColor(FCaptionAppearance->CaptionColor());
    c->FillRect(Rect(0, 0, strip.Width(), strip.Height()));
    // The colour is set on the scaled copy, which leaves the styler's font unchanged for its other
    // uses.
    auto font = NewScaledFont(*FCurrentToolBarStyler->PagerCaption()->Font(), DPIScale);
    font->SetColor(FGroupStyle == gsOffice2019 ? FCaptionAppearance->CaptionTextColor() : FTabAppearance->TextColor());
    c->Brush()->SetStyle(bsClear);
    TRect measured;
    DrawGDIPText(c, FOffice2013 ? taCenter : taLeftJustify, DT_SINGLELINE | DT_VCENTER,
                 Rect(0, 0, strip.Width(), strip.Height()), FCaption->Caption(), FCaption->WideCaption(), font.get(),
                 true, true, FAntiAlias, true, measured);
    canvas->Draw(room.Left, room.Top + 3, &strip);
}

TRect TabFadeStripRect(const TRect& area, int tabHeight)
{
    // Undoes the shift TabBackgroundArea makes on active glass, to cover the row above the filled
    // area. With the row at 30 and a tab height of 24, area.Top is 53 and the strip runs from 30
    // to 52. The left edge moves in by one to undo the widening.
    return Rect(area.Left + 1, area.Top - tabHeight + 1, area.Right, area.Top - 1);
}

TColor TabFadeStripColor(TRujStyle style) { return style == tsOffice2010Black ? TColor(0x4C4947) : clWhite; }

TRect TRurToolBarPager::TabBackgroundArea() const
{
    // The area reaches down to the client's bottom, so it also lies behind the page and not just
    // behind the tabs.
    TRect a = GetTabsArea();
    a.Bottom = ClientRect().Bottom;
    if (FIsAeroVista) {
        // One pixel more on each side puts the vertical edge lines of DrawTabs just outside the
        // tabs area instead of over it.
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
    // All three conditions are needed for the fading strip; the strip also waits for active glass,
    // since only then has TabBackgroundArea moved the area's top down to make room for it.
    const bool shaded = FIsAeroVista && FTabBackGroundShaded && Win7ScenicRibbon();
    // The shaded scenic glass shows through the tab row: nothing is filled there.
    if (!(shaded && FTabSettings->Glass() && !ComponentState().Contains(csDesigning) && RibbonOnWindows7OrLater()))
        FillTabBackground(canvas, area);
    // Tones draw no edge lines, and without a caption there is no border between caption and row
    // to mark.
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
    // Tabs come last, over the group headers and the fading strip. Going by index means a round
    // tab samples the pixel to its right before the next tab is painted there.
    for (int i = 0; i < FRurPages.Count(); ++i)
        DrawTab(canvas, i);
}

bool TRurToolBarPager::NeedTabSeparator(int index) const
{
    // Separators appear only once the row is squeezed: the spacing and both margins must all have
    // come down to their configured values or below. The first visible tab has no neighbour on its
    // left to be parted from.
    return index != FirstVisibleTabIndex() && FCurrentTabSpacing <= FTabSettings->MinSpacing() &&
           FCurrentTabLeftMargin <= FTabSettings->LeftMargin() && FCurrentTabRightMargin <= FTabSettings->RightMargin();
}

const TCustomTabAppearance* TRurToolBarPager::TabAppearanceOf(int index) const
{
    // The classic look draws a contextual tab in its group's own tab colours; under tones a tab
    // keeps the styler's look while the styler's tab font is one of its own, not the system's.
    const int g = GetTabGroupOfPageIndex(index);
    if (g < 0 || FGroupStyle != gsClassic) {
        const TTabAppearance* styled = FCurrentToolBarStyler->TabAppearance();
        // FTabAppearance may be null even under tones; the styler's look is then used, so the
        // result does not depend on it being set.
        return FItones && FTabAppearance && styled->SystemFont() ? FTabAppearance.get() : styled;
    }
    // Reached only for a contextual tab in the classic style. The group's flag decides between the
    // styler's shared group look and the group's own one.
    const TTabGroupItem* group = FTabGroups->Items(g);
    return (group->DefaultAppearance() ? FCurrentToolBarStyler->GroupAppearance() : group->GroupAppearance())
        ->TabAppearance();
}

bool TRurToolBarPager::TabLooksFocused(int index) const
{
    // An open menu frame or a collapsed ribbon hides the focused look even though the pager still
    // has the keyboard focus. SelectedTabColors and DrawTabFace both ask here, so fill and
    // highlight line agree.
    return Focused() && index == FActivePageIndex && !FMenuFrameShown && FExpanded && FGroupStyle != gsOffice2019;
}

// The hot look and the selected colours of a tab; a contextual tab takes some from its group.
struct TRurToolBarPager::TTabBaseColours {
    TTabStateColors Hot;
    // The two borders are kept apart because the hover glow of the selected tab blends from the
    // first to the second.
    TColor SelectedText, SelectedBorder, SelectedHotBorder;
};

TRurToolBarPager::TTabBaseColours TRurToolBarPager::TabBaseColours(int index, const TCustomTabAppearance* a) const
{
    // Everything starts from the tab's appearance, and the group then replaces only some of it.
    // Under gsWindows8 that is the two selected borders; under the flat styles it is the texts and
    // the hot fill's first colour and border, while the other hot colours stay.
    TTabBaseColours base{{a->ColorHot(), a->ColorHotTo(), a->ColorMirrorHot(), a->ColorMirrorHotTo(),
                          a->BorderColorHot(), a->GradientHot(), a->GradientMirrorHot(), a->TextColorHot(),
                          a->HighLightColorHot()},
                         a->TextColorSelected(), a->BorderColorSelected(), a->BorderColorSelectedHot()};
    if (const int g = GetTabGroupOfPageIndex(index); g >= 0) {
        const TGroupAppearance* group = GroupAppearanceOf(FTabGroups->Items(g));
        if (FGroupStyle == gsWindows8)
            base.SelectedBorder = base.SelectedHotBorder = group->Color();
        else if (IsFlatGroupStyle(FGroupStyle)) {
            base.SelectedText = base.Hot.Text = group->Color();
            base.Hot.Color = base.Hot.Border = group->Background();
        }
    }
    return base;
}

// Builds the look in layers, each overriding the one before: selected, hot, glow, pressed,
// focused. Moving a layer changes which state wins when several hold at once.
TTabStateColors TRurToolBarPager::SelectedTabColors(int index, const TCustomTabAppearance* a,
                                                    const TTabBaseColours& base)
{
    const TRurPage* page = RurPages(index);
    // Kept in the pager and not in the returned colours, so it remains set after this call; this
    // is also why the method cannot be const.
    if (FGroupStyle == gsOffice2019)
        FLineColor = base.Hot.Text;
    TTabStateColors c{a->ColorSelected(), a->ColorSelectedTo(), a->ColorMirrorSelected(),
                      a->ColorMirrorSelectedTo(), base.SelectedBorder, a->GradientSelected(),
                      a->GradientMirrorSelected(), base.SelectedText, a->HighLightColor()};
    if (index == FHotPageIndex) {
        c.Border = base.SelectedHotBorder;
        c.HighLight = a->HighLightColorSelectedHot();
        // While the button is up, a hovered tab takes the hot fill and text but keeps the selected
        // gradients and the border chosen just above. Holding the button brings the selected fill
        // back.
        if (FGroupStyle == gsOffice2019 && !FMouseDown)
            c = {base.Hot.Color, base.Hot.ColorTo, base.Hot.Mirror, base.Hot.MirrorTo, c.Border, c.Gradient,
                 c.GradientMirror, base.Hot.Text, c.HighLight};
    }
    // A push glow blends fill and border towards the hot look. A hover glow moves only the border,
    // replacing the one set for a hot tab, so it starts from the resting colour without a jump:
    // step 40 is 40 percent hot border and 60 percent selected border. It also runs after UnHotTab
    // has cleared the hot index, which lets the border fade back.
    if (page->GlowRunning() && page->GlowState() == TRurPage::gsPush)
        BlendTowards(c, base.Hot, std::clamp(page->StepPush(), 0, 100));
    else if (page->GlowRunning() && page->GlowState() == TRurPage::gsHover)
        c.Border = BlendColor(base.SelectedHotBorder, base.SelectedBorder, std::clamp(page->StepHover(), 0, 100));
    if (index == FDownPageIndex && !ComponentState().Contains(csDesigning)) {
        c.Border = a->BorderColorDown();
        c.HighLight = a->HighLightColorDown();
    }
    // Applied last and replaces the whole look, so keyboard focus also hides the pressed border
    // and highlight set just above.
    if (TabLooksFocused(index)) {
        c = base.Hot;
        c.Border = base.SelectedHotBorder;
        c.HighLight = a->HighLightColorSelected();
    }
    return c;
}

TTabStateColors TRurToolBarPager::TabStateColors(int index, const TCustomTabAppearance* a)
{
    const TRurPage* page = RurPages(index);
    // With the menu frame open no tab counts as selected, so the active one falls through to the
    // ordinary looks below.
    const int selected = FMenuFrameShown ? -1 : FActivePageIndex;
    const bool hot = index == FHotPageIndex;
    // Left in a member for DrawTabCaption, so this method has to run for a tab before that tab's
    // caption is drawn.
    FBold = FGroupStyle == gsOffice2019 &&
            ((index == selected && (FExpanded || IsFloatingRibbonShowing()) && !FMouseDown) ||
             (hot && page->TabEnabled()));
    const TTabBaseColours base = TabBaseColours(index, a);
    // On a collapsed ribbon the active tab looks selected only while the pop-up is open; otherwise
    // it is coloured like its neighbours.
    if (index == selected && (FExpanded || IsFloatingRibbonShowing()))
        return SelectedTabColors(index, a, base);

    const TTabStateColors normal{a->Color(), a->ColorTo(), a->ColorMirror(), a->ColorMirrorTo(), a->BorderColor(),
                                 a->Gradient(), a->GradientMirror(), a->TextColor(), clNone};
    const bool hovering = page->GlowRunning() && page->GlowState() == TRurPage::gsHover;
    // The clamp keeps the blend within 0 to 100 percent, whatever value the running glow has
    // reached.
    const int hover = std::clamp(page->StepHover(), 0, 100);
    TTabStateColors c;
    // Set in advance for the branches that choose no text of their own, such as a tab without a
    // background. That last branch clears the Background flag, and DrawTab then draws the caption
    // alone.
    c.Text = page->TabEnabled() ? a->TextColor() : a->TextColorDisabled();
    if (hot && page->TabEnabled()) {
        // The finished hot look is the default, and a running glow replaces it until the step
        // reaches 100. When resting tabs have no face of their own, the glow starts from the row's
        // colour, so the tab seems to rise out of the row.
        c = base.Hot;
        // Glowing in: from the resting look towards the hot one.
        if (hovering && page->StepHover() < 100)
            c = GlowingTowards(FShowNonSelectedTabs ? normal : Uniform(TabBackgroundColor()), base.Hot, hover,
                               base.Hot.Text, base.Hot.HighLight);
    } else if (FShowNonSelectedTabs && page->TabEnabled()) {
        // While fading out, the text is the resting colour at once and no highlight is drawn; only
        // fill and border still blend.
        c = hovering ? GlowingTowards(normal, base.Hot, hover, normal.Text, clNone) : normal;
    } else if (FShowNonSelectedTabs) {
        c = {a->ColorDisabled(), a->ColorDisabledTo(), a->ColorMirrorDisabled(), a->ColorMirrorDisabledTo(),
             a->BorderColorDisabled(), a->GradientDisabled(), a->GradientMirrorDisabled(), a->TextColorDisabled(),
             clNone};
    } else if (hovering && page->StepHover() > 0) {
        // Glowing out: the hot look fading into the row's background.
        c = GlowingTowards(Uniform(TabBackgroundColor()), base.Hot, hover, c.Text, clNone);
    } else
        c.Background = false;
    return c;
}

// The face goes to target, which may be an off-screen bitmap, but the corner colours are read from
// canvas, since only that one holds the painted surroundings.
void TRurToolBarPager::DrawTabFace(TCanvas* target, TCanvas* canvas, int index, const TRect& r,
                                   const TTabStateColors& c, const TCustomTabAppearance* a)
{
    const TRurPage* page = RurPages(index);
    const bool scenicOnGlass = FIsAeroVista && Win7ScenicRibbon();
    const int g = GetTabGroupOfPageIndex(index);
    const bool lastOfGroup = g >= 0 && FTabGroups->Items(g)->TabIndexEnd() == index;
    DrawVistaGradient(target, r, c.Color, c.ColorTo, c.Mirror, c.MirrorTo, c.Border, c.Gradient, c.GradientMirror,
                      FTabRoundEdges);
    // On active glass the corners are left as drawn, and no pixels are sampled.
    if (FTabRoundEdges && !IsGlassActive()) {
        // The rounded corners take what lies just outside the tab (the row, or a group's band).
        const TColor right = lastOfGroup ? canvas->Pixels(r.Left - 1, r.Top - 1) : canvas->Pixels(r.Right + 1, r.Top);
        const TColor left = canvas->Pixels(r.Left - 1, r.Top);
        // Right is exclusive, so Right - 1 is the tab's last column. Three pixels in an L at each
        // top corner are replaced, which makes the square rectangle look rounded.
        for (const TPoint p : {Point(r.Right - 1, r.Top), Point(r.Right - 2, r.Top), Point(r.Right - 1, r.Top + 1)})
            target->SetPixels(p.X, p.Y, right);
        for (const TPoint p : {Point(r.Left, r.Top), Point(r.Left + 1, r.Top), Point(r.Left, r.Top + 1)})
            target->SetPixels(p.X, p.Y, left);
    }
    const bool focused = TabLooksFocused(index);
    if (GetShow3D()) {
        // This holds during a fade-out too, because UnHotTab starts that glow under gsHover as
        // well. The line is then 20 percent white instead of 50.
        const bool glowingIn = page->GlowRunning() && page->GlowState() == TRurPage::gsHover;
        target->Pen()->SetColor(BlendColor(clWhite, c.Color, focused || glowingIn ? 20 : 50));
        target->MoveTo(r.Left + 3, r.Top + 3);
        target->LineTo(r.Right - 3, r.Top + 3);
    }
    // On scenic glass only a hot tab that is not selected gets the highlight, all of it in the
    // highlight colour.
    const bool lit = !scenicOnGlass || (index == FHotPageIndex && index != FActivePageIndex);
    // Draws the highlight one pixel inside the border, along the top and down both sides. Looks
    // with clNone, such as resting or fading tabs, skip it.
    if (GetShow3D() && c.HighLight != clNone && lit) {
        target->Pen()->SetColor(scenicOnGlass ? c.HighLight : BlendColor(c.Color, c.Border, 80));
        target->MoveTo(r.Left + 3, r.Top + 1);
        target->LineTo(r.Right - 3, r.Top + 1);
        target->Pen()->SetColor(c.HighLight);
        target->MoveTo(r.Left + 1, r.Top + 3);
        target->LineTo(r.Left + 1, r.Bottom - 5);
        target->MoveTo(r.Right - 2, r.Top + 3);
        target->LineTo(r.Right - 2, r.Bottom - 5);
    }
    // The shadow lies outside the tab's rectangle, in the two columns right of it, the second one
    // fainter. The last tab of a group gets only the first column.
    if (a->ShadowColor() != clNone && !IsGlassActive() && GetShowShadow()) {
        target->Pen()->SetColor(a->ShadowColor());
        target->MoveTo(r.Right, r.Top + 3);
        target->LineTo(r.Right, r.Bottom - 4);
        if (!lastOfGroup) {
            target->Pen()->SetColor(BlendColor(a->ShadowColor(), TabBackgroundColor(), 40));
            target->MoveTo(r.Right + 1, r.Top + 4);
            target->LineTo(r.Right + 1, r.Bottom - 4);
        }
    }
}

TRect TRurToolBarPager::TabTextRect(int index, const TRect& r) const
{
    const int g = GetTabGroupOfPageIndex(index);
    // A tab in no group has no extra margin, and the group must not be looked up with a negative
    // index.
    const int extra = g >= 0 ? FTabGroups->Items(g)->TabCurrentExtraXMargin() : 0;
    TRect t = r;
    // Centred text needs the extra margin on both sides, left-aligned text only on the left. For a
    // tab from 100 to 180 with an extra of 6, this style gives 106 to 174; the others, with a
    // group margin of 8, give 114 to 180.
    if (FGroupStyle == gsOffice2019) {
        t.Left += extra;
        t.Right -= extra;
    } else
        t.Left += g >= 0 ? extra + FCurrentGroupTabLeftMargin : FCurrentTabLeftMargin;
    return t;
}

void TRurToolBarPager::DrawTab(TCanvas* canvas, int index)
{
    TRurPage* page = RurPages(index);
    if (!page || FTabSettings->Height() <= 0)
        return;
    const TRect r = GetTabRect(index);
    const TRect tabs = GetTabsRect();
    // Tabs wholly outside the row are skipped, those partly inside go on. With the row from 40 to
    // 400, a tab from 0 to 40 is dropped and one from 30 to 90 is drawn but shown only from 40.
    if (r.Left < 0 || r.Right <= tabs.Left || r.Left >= tabs.Right)
        return;
    const TCustomTabAppearance* a = TabAppearanceOf(index);
    const TTabAppearance* row = TabAppearanceInUse();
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
        // The bitmap is as large as the pager, so the same coordinates serve on either canvas and
        // the drawing code need not know which one it has.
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
            DrawGradient(target, BlendColor(row->BackGround()->Color(), row->BorderColorSelected(), 60),
                         row->BorderColorSelected(), 40, Rect(r.Left - 2, r.Top + 1, r.Left - 1, r.Bottom), false);
    }

    // Must come before the caption: this call also sets FBold and, for a selected tab under
    // gsOffice2019, FLineColor.
    const TTabStateColors c = TabStateColors(index, a);
    if (c.Background)
        DrawTabFace(target, canvas, index, r, c, a);
    DrawTabCaption(target, index, r, c, a);

    if (!buffer)
        return;
    // Only the part inside both tab and row is copied, so a cut tab cannot paint over what stands
    // beside the row.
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

void TRurToolBarPager::DrawTabCaption(TCanvas* target, int index, const TRect& r, const TTabStateColors& c,
                                      const TCustomTabAppearance* a)
{
    TRurPage* page = RurPages(index);
    const bool flat2019 = FGroupStyle == gsOffice2019;
    const bool glassActive = FIsAeroVista && IsGlassActive();
    TRect textRect = TabTextRect(index, r);
    // A disabled tab prefers the disabled images, and each list stands in when the other is
    // missing. The last argument of Draw asks for a greyed image only when a disabled tab has to
    // use the normal list, so images from the disabled list are not greyed twice.
    TCustomImageList* images = page->TabEnabled() || !FDisabledImages ? FImages : FDisabledImages;
    if (!images)
        images = FDisabledImages;
    if (images && page->ImageIndex() >= 0) {
        // The image is centred in the tab's height: 16 pixels in a tab of 24 start 4 down. The
        // text then begins 2 pixels after it.
        images->Draw(target, textRect.Left, textRect.Top + (textRect.Height() - images->Height()) / 2,
                     page->ImageIndex(), page->TabEnabled() || images == FDisabledImages);
        textRect.Left += images->Width() + 2;
    }
    textRect.Right -= 2;
    // On scenic glass the caption sits higher, and a tab that looks selected 1 further right.
    if (glassActive && Win7ScenicRibbon())
        textRect.Bottom -= Nearest(6 * DPIScale);
    const int selected = FMenuFrameShown ? -1 : FActivePageIndex;
    // Unlike the raised text above, this shift applies on any active glass, scenic or not. A hot
    // tab without a face stays in place.
    if (glassActive && (index == selected || (index == FHotPageIndex && c.Background)))
        ++textRect.Left;
    auto font = NewScaledFont(*a->Font(), DPIScale);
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
    // Runs after the text because it needs the rectangle which the text call measured. It tests
    // the active page directly, so the line stays while the menu frame is open.
    if (flat2019 && index == FActivePageIndex && FExpanded)
        DrawTabLine(target, textRect, measured, page->GetTabWidthWithMargins() < page->TabWidth(),
                    index == FHotPageIndex);
}

void TRurToolBarPager::DrawPageShadow(TCanvas* canvas)
{
    // The page may be null, so its bounds are read only after the checks below.
    TRurPage* page = ActivePage();
    const TColor shadow = PageAppearanceInUse()->ShadowColor();
    if (!page || !FExpanded || (FIsAeroVista && IsGlassActive() && Win7ScenicRibbon()) || shadow == clNone ||
        !GetShowShadow())
        return;
    const TRect p = page->BoundsRect();
    // Read before the lines are drawn, from just under the page's left corner, where the first
    // line, starting 4 pixels in, does not reach. The right-hand edges use this colour, darkened,
    // so they blend into the background.
    const TColor below = canvas->Pixels(p.Left, p.Bottom);
    canvas->Pen()->SetColor(DarkenColor(shadow, -15));
    canvas->MoveTo(p.Left + 4, p.Bottom);
    canvas->LineTo(p.Right, p.Bottom);
    canvas->Pen()->SetColor(DarkenColor(below, 10));
    // Continues from where the bottom line ended, so the corner pixel takes this fainter colour.
    // For a page from (0,50) to (600,140) the bottom line covers x 4 to 599 at y 140, and this one
    // goes up x 600 from 140 to 55.
    canvas->LineTo(p.Right, p.Top + 4);
    canvas->Pen()->SetColor(DarkenColor(shadow, -20));
    // The second, outer pair is moved by one pixel down and right and starts one later at each
    // end, which tapers the shadow.
    canvas->MoveTo(p.Left + 5, p.Bottom + 1);
    canvas->LineTo(p.Right + 1, p.Bottom + 1);
    canvas->Pen()->SetColor(DarkenColor(below, 5));
    canvas->LineTo(p.Right + 1, p.Top + 5);
}
