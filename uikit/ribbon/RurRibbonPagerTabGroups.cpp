// Tab groups on the pager: a run of page tabs marked with a coloured header in the caption band
// above them. Which group a page belongs to, where a header lies (cut before the caption buttons),
// which one the mouse is over, how headers and their frame lines are painted, and the tab hints.
#include "RurRibbonPager.h"

#include "DesignFont.h"
#include "Messages.h"
#include "RurQuickAccessToolBar.h"
#include "RurToolBar_Colors.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_Text.h"
#include "RurToolBar_Vista.h"

namespace {
// Draws a line one pixel wide that fades from one colour to the other down its height. The group
// frames use it where they do not draw with alpha.
void FillColumn(TCanvas* canvas, int x, int top, int bottom, TColor from, TColor to)
{
    // The callers work out top and bottom from separate offsets, so a column can come out empty or
    // upside down; it is then left out.
    if (bottom > top)
        DrawGradient(canvas, from, to, 40, Rect(x, top, x + 1, bottom), false);
}
} // namespace

bool IsFlatGroupStyle(TGroupStyle style)
{
    return style == gsOffice2013 || style == gsOffice2016 || style == gsOffice2019;
}

void TRurToolBarPager::TabGroupsChanged(TObject*)
{
    Invalidate();
    InvalidateGlassCaption();
}

// The bounds are inclusive and the first match wins: where two groups overlap, a page belongs to
// the one with the lower index.
int TRurToolBarPager::GetTabGroupOfPageIndex(int pageIndex) const
{
    if (pageIndex < 0 || pageIndex >= FRurPages.Count())
        return -1;
    for (int i = 0; i < FTabGroups->Count(); ++i) {
        const TTabGroupItem* group = FTabGroups->Items(i);
        if (group->TabIndexStart() <= pageIndex && pageIndex <= group->TabIndexEnd())
            return i;
    }
    return -1;
}

// Counts by index alone, hidden pages included, and takes the bounds in either order: 2 to 4 and 4
// to 2 both give 3.
int TRurToolBarPager::TabGroupTabCount(int groupIndex) const
{
    if (groupIndex < 0 || groupIndex >= FTabGroups->Count())
        return 0;
    const TTabGroupItem* group = FTabGroups->Items(groupIndex);
    return std::abs(group->TabIndexEnd() - group->TabIndexStart()) + 1;
}

TRect TRurToolBarPager::GetTabGroupRect(int groupIndex)
{
    bool startShown = false, endShown = false;
    return GetTabGroupRect(groupIndex, startShown, endShown);
}

// Joins the shown tabs of the group into one rectangle, raises it to the caption's top, then cuts
// or drops it for what else stands in the band. All sides are -1 when there is no header. endShown
// turns false when the right side was cut, so that DrawTabGroups leaves out the closing line
// there.
TRect TRurToolBarPager::GetTabGroupRect(int groupIndex, bool& startShown, bool& endShown)
{
    const TRect none = Rect(-1, -1, -1, -1);
    startShown = endShown = false;
    if (groupIndex < 0 || groupIndex >= FTabGroups->Count())
        return none;
    const TTabGroupItem* group = FTabGroups->Items(groupIndex);
    const int first = group->TabIndexStart(), last = group->TabIndexEnd();
    if (first < 0 || last < 0 || first > last || last >= FRurPages.Count())
        return none;
    const bool barShown = FQuickAccessToolBar && FQuickAccessToolBar->Visible();
    // A group from the first page would sit under a quick-access toolbar in the band.
    if (first < 1 && barShown)
        return none;
    TRect r = none;
    // Hidden tabs and tabs without a place are passed over: with pages 2 to 4 and page 3 hidden,
    // the left side comes from tab 2 and the right side from tab 4.
    for (int i = first; i <= last; ++i) {
        const TRect tab = GetTabRect(i);
        if (!RurPages(i)->TabVisible() || tab.Left <= -1 || tab.Right <= -1)
            continue;
        if (!startShown) {
            r = tab;
            startShown = endShown = true;
        }
        r.Right = tab.Right;
    }
    if (!startShown)
        return none;
    // Only the top moves; the bottom stays that of the tabs. The rectangle thus covers the tabs
    // too, and PtOnTabGroup also answers for a point on them.
    r.Top = GetCaptionRect().Top;

    int extra = 0;
    const int spacing = FTabSettings->Spacing();
    if (spacing > 2) {
        if (FIsAeroVista && IsGlassActive(true) && Win7ScenicRibbon()) {
            --r.Left;
            extra = 1;
        } else {
            // The header takes half the gap on each side, rounded down: a spacing of 5 widens it
            // by 2 left and right.
            r.Left -= spacing / 2;
            r.Right += spacing / 2;
            extra = spacing / 2;
        }
    }
    if (FIsAeroVista && Win7ScenicRibbon()) {
        const int t = GetTabsRect().Left;
        if (r.Right > t && r.Left < t - extra) {
            r.Right = t - 1;
            endShown = false;
        }
    } else if (FCaption->Visible() && !FCaptionButtons.Empty()) {
        const int c = GetCaptionButtonsRect().Left;
        // Wholly under the caption buttons: no header.
        if (r.Right > c && c < r.Left) {
            startShown = endShown = false;
            return none;
        }
        // The widening does not count as room for a header. With buttons at 300, extra 3 and a
        // header from 200 to 350, the right side becomes 299.
        if (r.Right > c && r.Left < c - extra) {
            r.Right = c - 1;
            endShown = false;
        }
    }
    if (barShown && !ShowQATBelow()) {
        const bool designing = ComponentState().Contains(csDesigning);
        // At run time the bar's real position is read, not GetQATRect: that one asks for the
        // header rectangles through StopBeforeTabGroupHeaders and would come back here without
        // end. When designing it skips that step, so the call is possible.
        const int barRight = (designing ? GetQATRect().Left : FQuickAccessToolBar->Left()) + FQuickAccessToolBar->Width();
        // At run time only a group starting on the first two pages gives way to the bar; for later
        // groups the bar itself is shortened, in StopBeforeTabGroupHeaders. When designing the bar
        // is not shortened, so any group it reaches loses its header.
        if (r.Left < barRight && (designing || first <= 1)) {
            startShown = endShown = false;
            return none;
        }
    }
    return r;
}

int TRurToolBarPager::PtOnTabGroup(int x, int y)
{
    for (int i = 0; i < FTabGroups->Count(); ++i)
        if (GetTabGroupRect(i).Contains(Point(x, y)))
            return i;
    return -1;
}

// The group's own appearance comes first, then the pager's tones, then the styler's. The flat
// styles pass over the pager's tones and take the styler's.
const TGroupAppearance* TRurToolBarPager::GroupAppearanceOf(const TTabGroupItem* group) const
{
    if (!group->DefaultAppearance())
        return group->GroupAppearance();
    if (FOffice2013 && !IsFlatGroupStyle(FGroupStyle) && FGroupAppearance)
        return FGroupAppearance.get();
    return FCurrentToolBarStyler->GroupAppearance();
}

// The caller owns the font, so DrawTabGroups can colour it without touching the appearance it was
// made from.
std::unique_ptr<TFont> TRurToolBarPager::TabGroupCaptionFont(const TTabGroupItem* group) const
{
    return NewScaledFont(*GroupAppearanceOf(group)->Font(), DPIScale);
}

// Paints each group in turn: band, frame lines, image, caption. r is the whole rectangle down to
// the bottom of the tabs, h only the band above them. Once the tabs are scrolled, image and
// caption are left out, and so is most of the rest.
void TRurToolBarPager::DrawTabGroups(TCanvas* canvas)
{
    const TTabAppearance* a = TabAppearanceInUse();
    const bool scrolled = FTabScroller.Position() >= 1;
    const bool flat = IsFlatGroupStyle(FGroupStyle);
    const int tabsTop = GetTabsArea().Top;
    for (int i = 0; i < FTabGroups->Count(); ++i) {
        const TTabGroupItem* group = FTabGroups->Items(i);
        bool startShown = false, endShown = false;
        TRect r = GetTabGroupRect(i, startShown, endShown);
        if (FGroupStyle == gsWindows8)
            --r.Left;
        // Leaves out groups without a header, whose sides are -1, or -2 on the left after the
        // shift above.
        if (r.Left < 0 || r.Right < 0)
            continue;
        const TGroupAppearance* g = GroupAppearanceOf(group);
        TColor color = g->Color(), colorTo = g->ColorTo(), mirror = g->ColorMirror(), mirrorTo = g->ColorMirrorTo();
        TColor text = g->TextColor();
        if (flat) {
            colorTo = mirror = mirrorTo = clNone;
            if (group->DefaultAppearance())
                text = g->Color();
        }
        if (FGroupStyle == gsWindows8)
            text = clBlack;

        TRect h = r;
        h.Bottom = tabsTop + (FGroupStyle == gsWindows8 ? 2 : 0);
        if (flat) {
            DrawVistaGradient(canvas, Rect(r.Left, 1, r.Right, 4), color, clNone, clNone, clNone, clNone, ggVertical,
                              ggVertical, false);
            DrawVistaGradient(canvas, Rect(r.Left, 4, r.Right, r.Bottom), g->Background(), clNone, clNone, clNone,
                              clNone, ggVertical, ggVertical, false);
            h = Rect(r.Left, 4, r.Right, tabsTop + 2);
        } else if (FIsAeroVista)
            h.Top += 8;
        else {
            h.Top += FGroupStyle == gsClassic ? 8 : 4;
            if (!scrolled)
                DrawVistaGradient(canvas, h, color, colorTo, mirror, mirrorTo, clNone, g->Gradient(),
                                  g->GradientMirror(), false);
        }

        const TColor border = g->BorderColor();
        if ((FIsAeroVista && IsGlassActive(false)) || FGroupStyle == gsWindows8) {
            if (!scrolled) {
                const HDC dc = canvas->Handle();
                const TColor edge = BlendColor(mirrorTo, clWhite, 20);
                if (FGroupStyle != gsWindows8)
                    DrawAlphaGradient(dc, Rect(r.Left, h.Bottom, r.Right, r.Bottom - 20), mirrorTo, 1, 90);
                DrawAlphaGradient(dc, Rect(r.Left, h.Bottom, r.Left + 1, r.Bottom - 8), edge, 1, 255);
                DrawAlphaGradient(dc, Rect(r.Left + 1, h.Bottom, r.Left + 2, r.Bottom - 8), border, 50, 255);
                // The outer right line lies one pixel beyond the rectangle, while both left lines
                // lie inside it.
                DrawAlphaGradient(dc, Rect(r.Right, h.Bottom, r.Right + 1, r.Bottom - 8), edge, 1, 255);
                DrawAlphaGradient(dc, Rect(r.Right - 1, h.Bottom, r.Right, r.Bottom - 8), border, 50, 255);
            }
        } else {
            if (!scrolled && FGroupStyle == gsClassic) {
                canvas->Pen()->SetColor(BlendColor(mirrorTo, clBlack, 80));
                canvas->MoveTo(r.Left, h.Bottom);
                canvas->LineTo(r.Right, h.Bottom);
                const TColor captionColour = FCurrentToolBarStyler->PagerCaption()->Color();
                // The sides start in the caption's own colour, so the frame seems to grow out of
                // the caption band.
                FillColumn(canvas, r.Left, r.Top + 6, h.Bottom + 1, captionColour, border);
                FillColumn(canvas, r.Right - 1, r.Top + 6, h.Bottom + 2, captionColour, border);
            }
            const bool scrollingScenic = Win7ScenicRibbon() && FTabScroller.Max() >= 1;
            if (!scrollingScenic && !FOffice2013) {
                FillColumn(canvas, r.Left, h.Bottom, r.Bottom, border, a->BackGround()->Color());
                // A header cut on the right does not end where its group ends, so it gets no
                // closing line.
                if (endShown)
                    FillColumn(canvas, r.Right - 1, h.Bottom, r.Bottom, border, a->BackGround()->Color());
            }
        }

        if (scrolled)
            continue;
        const std::unique_ptr<TFont> font = TabGroupCaptionFont(group);
        font->SetColor(text);
        // The width is handed over as a function because only a group with an image needs it. The
        // font is assigned first, so that the caption is measured in the font it is painted in.
        const int textLeft = DrawTabGroupImage(canvas, group, h, [&] {
            canvas->Font()->Assign(font.get());
            return canvas->TextWidth(group->WideCaption().empty() ? group->Caption() : group->WideCaption());
        });
        if (FIsAeroVista)
            continue;
        canvas->Brush()->SetStyle(bsClear);
        TRect measured;
        DrawGDIPText(canvas, taLeftJustify, DT_SINGLELINE | DT_VCENTER | DT_PATH_ELLIPSIS, Rect(textLeft, h.Top, h.Right, h.Bottom),
                     group->Caption(), group->WideCaption(), font.get(), true, true, FAntiAlias, true, measured);
    }
}

// Places image and caption as one block and returns where the caption starts. Without an image
// that is 3 pixels in, whatever the alignment.
int TRurToolBarPager::DrawTabGroupImage(TCanvas* canvas, const TTabGroupItem* group, const TRect& h,
                                        const std::function<int()>& captionWidth)
{
    TCustomImageList* images = Enabled() || !FDisabledImages ? FImages : FDisabledImages;
    if (!images)
        images = FDisabledImages;
    if (!images || group->ImageIndex() < 0)
        return h.Left + 3;
    const int textWidth = captionWidth();
    int x = h.Left + 3;
    switch (group->CaptionAlignment()) {
    case taRightJustify: x = h.Right - images->Width() - textWidth - 6; break;
    // For a band from 100, 120 wide, with a 16 pixel image and a 60 pixel caption, the image goes
    // to 120 and the caption to 139.
    case taCenter: x = h.Left + (h.Width() - images->Width() - textWidth - 3) / 2; break;
    default: break;
    }
    // A caption too long for the band would push the image out on the left; it is held 3 pixels
    // in, and the caption is shortened instead.
    x = std::max(x, h.Left + 3);
    // Images from the disabled list already have their disabled look, so they are drawn as enabled
    // ones.
    images->Draw(canvas, x, h.Top + (h.Height() - images->Height()) / 2, group->ImageIndex(),
                 Enabled() || images == FDisabledImages);
    return x + images->Width() + 3;
}

// The page's own hint goes before the caption. When the caption fits its tab, or there is no page,
// the hint text stays as it came in.
void TRurToolBarPager::TabHint(THintInfo& info)
{
    if (!FShowTabHint) {
        info.HintStr.clear();
        return;
    }
    TRurPage* page = RurPages(FHintPageIndex);
    if (!page)
        return;
    if (!page->TabHint().empty()) {
        info.HintStr = page->TabHint();
        return;
    }
    // Measured in the size the tab paints it, as its width was.
    auto font = NewScaledFont(*TabAppearanceOf(FHintPageIndex)->Font(), DPIScale);
    TRect measured;
    DrawGDIPText(MeasureCanvas(), taLeftJustify, DT_SINGLELINE, Rect(0, 0, 1000, 100), page->Caption(), page->WideCaption(),
                 font.get(), true, false, FAntiAlias, false, measured);
    // A tab 80 wide with margins of 8 and 8 leaves 64 pixels: a caption of 70 becomes the hint,
    // one of 64 does not.
    const TRect tab = GetTabRect(FHintPageIndex);
    // Only a caption the tab shows cut becomes the hint.
    if (tab.Width() - FCurrentTabLeftMargin - FCurrentTabRightMargin < measured.Width())
        info.HintStr = page->WideCaption().empty() ? page->Caption() : page->WideCaption();
}
