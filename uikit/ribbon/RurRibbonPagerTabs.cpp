// The tab row: where it lies, how wide each tab is, fitting the row into the pager's width by
// squeezing spacing, margins and tab widths (and restoring them), and scrolling what still does
// not fit.
#include "RurRibbonPager.h"

#include "DesignFont.h"
#include "Math.h"
#include "RurRibbonPageScrollButton.h"
#include "RurTabGroups.h"
#include "RurToolBar_Platform.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_Text.h"

namespace {
// Least width a tab keeps when ShrinkTabs narrows it. WidestTab passes over tabs already this
// narrow, so the shrinking ends when none is wider.
constexpr int MinTabWidth = 24;
// Most pixels one fitting or scrolling pass moves. It is also the overflow that grouped tabs are
// allowed before they give up width.
constexpr int FitStep = 5;
// Stands for "no rectangle". Callers recognise it by its negative edges, not by its size, which is
// empty.
const TRect NoRect = Rect(-1, -1, -1, -1);
} // namespace

// ---- Geometry ---------------------------------------------------------------------------------

TRect TRurToolBarPager::GetTabsArea() const
{
    // The full-width strip under the caption, without side margins. It serves for repainting,
    // while GetTabsRect gives the room the tabs are laid out in.
    TRect r = ClientRect();
    if (FCaption->Visible())
        r.Top += FCaption->Height();
    r.Bottom = r.Top + FTabSettings->Height();
    return r;
}

// The room for the tabs themselves. Arranging, fitting, clipping and scrolling all measure against
// this rectangle, so they must share its margins.
TRect TRurToolBarPager::GetTabsRect() const
{
    TRect r = ClientRect();
    if (FCaption->Visible())
        r.Top += FCaption->Height();
    // The rectangle starts 4 pixels lower than GetTabsArea but has the same height, so it also
    // ends 4 pixels lower.
    r.Top += 4;
    r.Bottom = r.Top + FTabSettings->Height();
    r.Left += GetPageBorder() + FDefTabMargin + FPageLeftMargin;
    r.Right -= FTabSettings->EndMargin() + FPageRightMargin + GetPageBorder();
    // Room for three MDI buttons is kept whenever they are automatic, without asking whether they
    // show now, so their coming and going does not change the room for the tabs.
    if (FAutoMDIButtons && !ComponentState().Contains(csDesigning))
        r.Right -= 3 * (FMDIButtonsWidth + FMDIButtonsSpace) + 5;
    return r;
}

// Nothing is cached here: the fitting loops change margins or FTabClientWidth and measure again
// through this after each step.
int TRurToolBarPager::TabWidthOf(int index) const { return RurPages(index)->GetTabWidthWithMargins(); }

// The rectangle is not clipped: a scrolled tab may lie partly or wholly outside the row. Use
// GetVisibleTabRect for what shows. A hidden or missing page gives NoRect.
TRect TRurToolBarPager::GetTabRect(int pageIndex) const
{
    TRurPage* page = RurPages(pageIndex);
    if (!page || !page->TabVisible())
        return NoRect;
    const TRect tabs = GetTabsRect();
    // The joining shift is applied on the way out and not stored, so FTabLeft keeps its spaced
    // value for the fitting and scrolling code.
    const int left = page->FTabLeft - JoinedTabsShift(pageIndex, tabs.Right);
    return Rect(left, tabs.Top, left + TabWidthOf(pageIndex), tabs.Bottom);
}

// Office 2019 tabs touch: each tab moves left by the spacing before it, unless the row runs past
// its room (then the row scrolls and keeps its spacing). The layout keeps the spaced positions, so
// that fitting and scrolling work alike in every look.
int TRurToolBarPager::JoinedTabsShift(int pageIndex, int tabsRight) const
{
    if (FGroupStyle != gsOffice2019)
        return 0;
    // There is a last visible tab here, because GetTabRect has already turned hidden pages away.
    const int last = LastVisibleTabIndex();
    // A row ending exactly at the edge also keeps its spacing. ScrollToTab can stop with the last
    // tab exactly there, and joining the tabs at that point would pull them away from the edge
    // again.
    if (RurPages(last)->FTabLeft + TabWidthOf(last) >= tabsRight)
        return 0;
    // Hidden tabs take no spacing in ArrangeTabs, so they are not counted. With a spacing of 4,
    // the third visible tab has two before it and moves 8 pixels left.
    int before = 0;
    for (int i = 0; i < pageIndex; ++i)
        before += RurPages(i)->TabVisible() ? 1 : 0;
    return before * FCurrentTabSpacing;
}

TRect TRurToolBarPager::GetTabRect(TRurPage* page) const { return GetTabRect(IndexOfPage(page)); }

TRect TRurToolBarPager::GetVisibleTabRect(int pageIndex) const
{
    TRect r = GetTabRect(pageIndex);
    // Both edges are tested because a tab scrolled partly past the pager's left side has a
    // negative Left but still shows.
    if (r.Left < 0 && r.Right < 0)
        return NoRect;
    const TRect tabs = GetTabsRect();
    // A tab that merely touches an end of the row shows nothing of itself.
    if (r.Right <= tabs.Left || r.Left >= tabs.Right)
        return NoRect;
    r.Left = std::max(r.Left, tabs.Left);
    r.Right = std::min(r.Right, tabs.Right);
    return r;
}

// Returns a page index, with hidden pages counted in, or -1 when the point is on no tab.
int TRurToolBarPager::PtOnTab(int x, int y) const
{
    // Only what shows of a tab: one scrolled out of the row lies under the row's bare ends.
    for (int i = 0; i < FRurPages.Count(); ++i) {
        const TRect r = GetVisibleTabRect(i);
        if (r.Left >= 0 && r.Contains(Point(x, y)))
            return i;
    }
    return -1;
}

// Counts the tabs whose pages are switched visible, including those scrolled out of the row.
int TRurToolBarPager::VisibleTabCount() const
{
    int count = 0;
    for (int i = 0; i < FRurPages.Count(); ++i)
        count += RurPages(i)->TabVisible() ? 1 : 0;
    return count;
}

int TRurToolBarPager::FirstVisibleTabIndex() const
{
    for (int i = 0; i < FRurPages.Count(); ++i)
        if (RurPages(i)->TabVisible())
            return i;
    return -1;
}

// Returns -1 when no tab is visible, so check the result before indexing with it.
int TRurToolBarPager::LastVisibleTabIndex() const
{
    for (int i = FRurPages.Count() - 1; i >= 0; --i)
        if (RurPages(i)->TabVisible())
            return i;
    return -1;
}

void TRurToolBarPager::InvalidateTabsArea()
{
    if (!HandleAllocated())
        return;
    RECT r = ToWinRect(GetTabsArea());
    InvalidateRect(Handle(), &r, FALSE);
}

// A negative index repaints the whole row. A hidden tab yields NoRect, which the test of the left
// edge below drops.
void TRurToolBarPager::InvalidateTab(int index)
{
    if (!HandleAllocated())
        return;
    RECT r = ToWinRect(index < 0 ? GetTabsArea() : GetTabRect(index));
    if (r.left >= 0)
        InvalidateRect(Handle(), &r, FALSE);
}

void TRurToolBarPager::InvalidateActivePageTop()
{
    InvalidateTabsArea();
    if (TRurPage* page = ActivePage(); page && page->HandleAllocated()) {
        // The page is a window of its own, so its top edge needs a separate call, in the page's
        // own coordinates.
        RECT r{0, 0, page->Width(), 4};
        InvalidateRect(page->Handle(), &r, FALSE);
    }
}

// ---- Measuring --------------------------------------------------------------------------------

TCanvas* TRurToolBarPager::MeasureCanvas()
{
    // A one-pixel bitmap is enough, since only its device context is used for measuring, and it
    // works before the pager has a window. The canvas is shared, so each user must set or pass the
    // font it needs.
    if (!FMeasureBitmap) {
        FMeasureBitmap = std::make_unique<TBitmap>();
        FMeasureBitmap->SetWidth(1);
        FMeasureBitmap->SetHeight(1);
    }
    return FMeasureBitmap->Canvas();
}

// Measures a tab at its full margins from the settings, not the squeezed ones. The result is the
// whole width; clientWidth gets the part that fitting may later narrow.
int TRurToolBarPager::CalcTabWidth(int index, int& clientWidth)
{
    clientWidth = 0;
    TRurPage* page = RurPages(index);
    if (!page)
        return 0;
    const double s = DPIScale;
    TCanvas* canvas = MeasureCanvas();
    // The font the tab is painted in: a contextual tab may have its group's own.
    const TFont* tabFont = TabAppearanceOf(index)->Font();
    AssignScaledFont(*canvas->Font(), *tabFont, s);
    // Under this style every tab is measured in bold, selected or not, so its width does not
    // change with the selection.
    if (FGroupStyle == gsOffice2019) {
        TFontStyles style = canvas->Font()->Style();
        style.Include(fsBold);
        canvas->Font()->SetStyle(style);
    }

    int w = 0;
    const String& caption = page->Caption();
    const String& wide = page->WideCaption();
    if (!caption.empty() || !wide.empty()) {
        // A wide caption alone, or no antialiasing, is measured with GDI, otherwise with GDI+. The
        // two give different widths for the same text. DT_CALCRECT only fills the rectangle and
        // draws nothing.
        if (caption.empty() || FAntiAlias == RurGDIP::aaNone) {
            const String& text = caption.empty() ? wide : caption;
            RECT r{0, 0, 0, 0};
            DrawTextW(canvas->Handle(), reinterpret_cast<LPCWSTR>(text.c_str()), static_cast<int>(text.size()), &r,
                      DT_SINGLELINE | DT_CALCRECT);
            w = r.right - r.left;
        } else
            w = GetGDIPTextWidth(canvas, caption, String(), FAntiAlias, canvas->Font());
    }
    // Larger fonts get a pixel more for each size above 7. With a canvas font of size 9 and a
    // scale of 1, the text gains 2 + 2 = 4 pixels.
    int base = w + std::max(0, canvas->Font()->Size() - 7) + 2 * Nearest(s);
    if ((FImages || FDisabledImages) && page->ImageIndex() >= 0) {
        // One of the two lists exists here. A disabled tab prefers the disabled images, and either
        // list stands in when the other is missing.
        TCustomImageList* list = FImages;
        if (!page->TabEnabled() && FDisabledImages)
            list = FDisabledImages;
        if (!list)
            list = FDisabledImages;
        base += list->Width() + 2;
    }
    // Office 2019 counts the margins as part of the client width. With a base of 50 and margins of
    // 8 and 8, clientWidth is 66 there and 50 in the other styles.
    clientWidth = base;
    if (FGroupStyle == gsOffice2019)
        clientWidth += FTabSettings->LeftMargin() + FTabSettings->RightMargin();
    int result = base + FTabSettings->LeftMargin() + FTabSettings->RightMargin();
    if (FIsAeroVista && IsGlassActive())
        result += Nearest(6 * s);
    page->FTabWidth = result;
    if (FGroupStyle == gsOffice2019)
        page->FTabRealClientWidth = result;
    return result;
}

// Sets FTabClientWidth back to the measured width, which undoes earlier squeezing.
// FTabRealClientWidth is the mark that TabIsSqueezed compares with and GrowTabs restores to; for
// Office 2019, CalcTabWidth has already stored it.
void TRurToolBarPager::MeasureTab(int index)
{
    TRurPage* page = RurPages(index);
    if (!page)
        return;
    int clientWidth = 0;
    CalcTabWidth(index, clientWidth);
    page->FTabClientWidth = clientWidth;
    if (FGroupStyle != gsOffice2019)
        page->FTabRealClientWidth = clientWidth;
}

// Starts the layout afresh: full spacing and margins first, then the widths, then the extra group
// margins, which need arranged tabs, and last the scroller, which arranges again with those
// margins. Fitting to the room is left to AdjustTabs.
void TRurToolBarPager::InitTabs()
{
    FCurrentTabSpacing = FTabSettings->Spacing();
    FCurrentTabLeftMargin = FCurrentGroupTabLeftMargin = FTabSettings->LeftMargin();
    FCurrentTabRightMargin = FCurrentGroupTabRightMargin = FTabSettings->RightMargin();
    for (int i = 0; i < FRurPages.Count(); ++i)
        MeasureTab(i);
    CalcGroupTabMargins();
    ResetTabScroller();
}

void TRurToolBarPager::CalcGroupTabMargins()
{
    for (int i = 0; i < FTabGroups->Count(); ++i) {
        FTabGroups->Items(i)->SetTabExtraXMargin(0);
        FTabGroups->Items(i)->SetTabCurrentExtraXMargin(0);
    }
    if (ComponentState().Contains(csDesigning))
        return;
    // The headers measured over tabs without the extra margins: margins the last layout gave
    // would count as room, and the next measure would drop them again.
    ArrangeTabs();
    for (int i = 0; i < FTabGroups->Count(); ++i) {
        TTabGroupItem* group = FTabGroups->Items(i);
        const TRect header = GetTabGroupRect(i);
        if (header.Left < 0 || header.Right < 0)
            continue;
        const std::unique_ptr<TFont> font = TabGroupCaptionFont(group);
        TRect measured;
        DrawGDIPText(MeasureCanvas(), taLeftJustify, DT_SINGLELINE, Rect(0, 0, 1000, 100), group->Caption(),
                     group->WideCaption(), font.get(), true, false, FAntiAlias, false, measured);
        // The header should hold its caption and 26 pixels more. A positive result is what the
        // group's tabs must gain together.
        const int shortBy = measured.Width() + 26 - header.Width();
        if (shortBy <= 0)
            continue;
        // The shortage is made even, then shared among the group's tabs and halved. A caption of
        // 100 over a header of 90 is 36 short; with two tabs the margin is 36 / 2 / 2 = 9.
        const int even = shortBy + shortBy % 2;
        const int margin = even / TabGroupTabCount(i) / 2;
        // The first value is the limit GrowTabs may restore to, the second the one ShrinkTabs
        // takes from.
        group->SetTabExtraXMargin(margin);
        group->SetTabCurrentExtraXMargin(margin);
    }
}

// ---- Positions and widths ---------------------------------------------------------------------

void TRurToolBarPager::ArrangeTabs()
{
    // Placing starts at the row's left end, so any scrolling is lost. Use UpdateTabPositions to
    // keep it. Hidden tabs keep their old FTabLeft.
    int x = GetTabsRect().Left;
    for (int i = 0; i < FRurPages.Count(); ++i) {
        TRurPage* page = RurPages(i);
        if (!page->TabVisible())
            continue;
        page->FTabLeft = x;
        x += TabWidthOf(i) + FCurrentTabSpacing;
    }
}

void TRurToolBarPager::UpdateTabPositions() { UpdateTabPositions(0, FRurPages.Count() - 1); }

// The first visible tab in the range stays where it is and the later ones line up behind it, so a
// scrolled row stays scrolled while widths change. An empty page list ends at the range check.
void TRurToolBarPager::UpdateTabPositions(int from, int to)
{
    if (from < 0 || to >= FRurPages.Count() || from > to)
        return;
    int previous = -1;
    for (int i = from; i <= to; ++i) {
        TRurPage* page = RurPages(i);
        if (!page->TabVisible())
            continue;
        if (previous >= 0)
            page->FTabLeft = RurPages(previous)->FTabLeft + TabWidthOf(previous) + FCurrentTabSpacing;
        previous = i;
    }
}

// Three visible tabs of 50 with a spacing of 4 make 158. A range that stops before the last
// visible tab includes the gap after its own last one: the first two make 108.
int TRurToolBarPager::GetTabsWidth(int from, int to) const
{
    if (from < 0 || to >= FRurPages.Count() || from > to)
        return 0;
    // No gap follows the last shown tab, whatever hidden ones come after it.
    const int last = LastVisibleTabIndex();
    int width = 0;
    for (int i = from; i <= to; ++i)
        if (RurPages(i)->TabVisible())
            width += TabWidthOf(i) + (i == last ? 0 : FCurrentTabSpacing);
    return width;
}

int TRurToolBarPager::GetTotalTabsWidth() const { return GetTabsWidth(0, FRurPages.Count() - 1); }

bool TRurToolBarPager::TabIsSqueezed(int index) const
{
    const TRurPage* page = RurPages(index);
    return page->TabVisible() && page->FTabClientWidth < page->FTabRealClientWidth;
}

// ---- Fitting ----------------------------------------------------------------------------------

void TRurToolBarPager::ShiftTabs(int delta)
{
    for (int i = 0; i < FRurPages.Count(); ++i)
        RurPages(i)->FTabLeft += delta;
}

// The pixels that grouped tabs have given up, which GrowTabs and AdjustTabs use to decide how far
// those tabs may run over the room.
int TRurToolBarPager::GroupTabsTakenOff() const
{
    int taken = 0;
    for (int i = 0; i < FRurPages.Count(); ++i)
        if (const TRurPage* page = RurPages(i); TabIsSqueezed(i) && page->IsInTabGroup())
            taken += page->FTabRealClientWidth - page->FTabClientWidth;
    return taken;
}

// The visible tab of the widest width that may give some up (wider than the least width), the
// first of equals; plainOnly: only tabs outside every tab group. -1 for none.
int TRurToolBarPager::WidestTab(bool plainOnly) const
{
    int widest = -1;
    for (int i = 0; i < FRurPages.Count(); ++i)
        if (RurPages(i)->TabVisible() && TabWidthOf(i) > MinTabWidth && !(plainOnly && RurPages(i)->IsInTabGroup()) &&
            (widest < 0 || TabWidthOf(i) > TabWidthOf(widest)))
            widest = i;
    return widest;
}

// Gives up room in a fixed order, each stage running only while the row is still too wide:
// spacing, plain tabs' margins, grouped tabs' margins, the groups' extra margins, and last the tab
// widths.
void TRurToolBarPager::ShrinkTabs(int avail)
{
    const auto over = [&] { return GetTotalTabsWidth() - avail; };
    const int minSpacing = FTabSettings->MinSpacing(), minMargin = FTabSettings->MinMargin();
    // Each step takes a pixel from every gap. Three tabs 310 wide in a room of 304, with a spacing
    // of 6, stop at a spacing of 3.
    while (over() > 0 && FCurrentTabSpacing > minSpacing)
        --FCurrentTabSpacing;
    UpdateTabPositions();
    const auto squeezeMargins = [&](int& left, int& right) {
        // Left and right give a pixel in turn, which keeps them balanced. The width is checked
        // again before the right side gives, so no more is taken than needed.
        while (over() > 0 && (left > minMargin || right > minMargin)) {
            if (left > minMargin)
                --left;
            if (over() > 0 && right > minMargin)
                --right;
        }
        UpdateTabPositions();
    };
    squeezeMargins(FCurrentTabLeftMargin, FCurrentTabRightMargin);
    squeezeMargins(FCurrentGroupTabLeftMargin, FCurrentGroupTabRightMargin);
    // Each round takes one pixel from each group that still has extra margin, and ends when the
    // row fits or no group gave any.
    for (bool changed = true; over() > 0 && changed;) {
        changed = false;
        for (int g = 0; g < FTabGroups->Count() && over() > 0; ++g)
            if (TTabGroupItem* group = FTabGroups->Items(g); group->TabCurrentExtraXMargin() > 0) {
                group->SetTabCurrentExtraXMargin(group->TabCurrentExtraXMargin() - 1);
                changed = true;
            }
    }
    UpdateTabPositions();
    // Tab widths: plain tabs first. When none can give, grouped tabs may overflow by a step
    // before they give too, the widest first, as long as the widest is a grouped one.
    const bool plain = WidestTab(true) >= 0;
    // The choice holds for the whole call: while a plain tab can give, grouped ones are left
    // alone, even if the plain ones then run out. A later call turns to the grouped tabs.
    const int allowance = plain ? 0 : FitStep;
    // Bounds the loop, so it ends even if narrowing a tab does not lower the total.
    int passes = GetTotalTabsWidth();
    while (over() - allowance > 0 && passes-- > 0) {
        const int widest = WidestTab(plain);
        if (widest < 0 || (!plain && !RurPages(widest)->IsInTabGroup()))
            break;
        // Small steps with a new choice of the widest each time level the tabs out. A tab of 27 in
        // a row 10 too wide gives min(3, 10, 5) = 3 and stops at 24.
        const int d = std::min(TabWidthOf(widest) - MinTabWidth, std::min(over() - allowance, FitStep));
        RurPages(widest)->FTabClientWidth -= d;
        UpdateTabPositions();
    }
}

// Gives room back, widths first. Spacing and margins return only once no tab is squeezed, then in
// this order: spacing, grouped margins, extra group margins, plain margins.
void TRurToolBarPager::GrowTabs(int avail)
{
    const auto room = [&] { return avail - GetTotalTabsWidth(); };
    const auto anySqueezed = [&] {
        for (int i = 0; i < FRurPages.Count(); ++i)
            if (TabIsSqueezed(i))
                return true;
        return false;
    };
    if (anySqueezed()) {
        // Grouped tabs may take back a step more than the room, as they gave it up.
        const int taken = GroupTabsTakenOff();
        // With 12 pixels taken off and a room of 3, the tabs may go min(5, 9) = 5 beyond the room.
        const int extra = taken > room() ? std::min(FitStep, taken - room()) : 0;
        int passes = GetTotalTabsWidth();
        while (room() + extra > 0 && passes-- > 0) {
            int pick = -1;
            for (int i = 0; i < FRurPages.Count(); ++i) {
                if (!TabIsSqueezed(i))
                    continue;
                const bool grouped = RurPages(i)->IsInTabGroup();
                const bool pickGrouped = pick >= 0 && RurPages(pick)->IsInTabGroup();
                // Grouped tabs recover before plain ones, and within a kind the narrowest goes
                // first, which evens the widths out.
                if (pick < 0 || (grouped && !pickGrouped) ||
                    (grouped == pickGrouped && RurPages(i)->FTabClientWidth < RurPages(pick)->FTabClientWidth))
                    pick = i;
            }
            if (pick < 0)
                break;
            TRurPage* page = RurPages(pick);
            page->FTabClientWidth +=
                std::min(page->FTabRealClientWidth - page->FTabClientWidth, std::min(room() + extra, FitStep));
            UpdateTabPositions();
        }
        // Still squeezed tabs mean the room is used up, so spacing and margins stay as they are.
        if (anySqueezed())
            return;
    }
    // Each single step that would overflow is taken back.
    const auto grow = [&](int& value, int limit) {
        while (value < limit) {
            ++value;
            if (room() < 0) {
                --value;
                return false;
            }
        }
        return true;
    };
    const auto growMargins = [&](int& left, int& right) {
        while (left < FTabSettings->LeftMargin() || right < FTabSettings->RightMargin()) {
            // The limit of one more than the present value makes each call a single pixel, so the
            // sides grow in turn. The right side is tried even if the left one failed; the loop
            // ends when neither could grow.
            const bool l = left < FTabSettings->LeftMargin() && grow(left, left + 1);
            const bool r = right < FTabSettings->RightMargin() && grow(right, right + 1);
            if (!l && !r)
                break;
        }
        UpdateTabPositions();
    };
    grow(FCurrentTabSpacing, FTabSettings->Spacing());
    UpdateTabPositions();
    growMargins(FCurrentGroupTabLeftMargin, FCurrentGroupTabRightMargin);
    // Each round offers every group one pixel and takes it back if the row overflows. It ends
    // after a round in which no group gained.
    for (bool changed = true; changed;) {
        changed = false;
        for (int g = 0; g < FTabGroups->Count(); ++g) {
            TTabGroupItem* group = FTabGroups->Items(g);
            int margin = group->TabCurrentExtraXMargin();
            if (margin < group->TabExtraXMargin()) {
                group->SetTabCurrentExtraXMargin(margin + 1);
                if (room() < 0)
                    group->SetTabCurrentExtraXMargin(margin);
                else
                    changed = true;
            }
        }
    }
    UpdateTabPositions();
    growMargins(FCurrentTabLeftMargin, FCurrentTabRightMargin);
}

// Works on from the present widths, so repeated calls adjust step by step. InitTabs is what goes
// back to full sizes.
void TRurToolBarPager::AdjustTabs()
{
    if (FRurPages.Count() == 0 || !FPropertiesLoaded)
        return;
    // If the total equals the room and grouped tabs have given up 8 pixels, the room counts as 5
    // wider and GrowTabs runs. If they have given up none, nothing changes.
    int avail = GetTabsRect().Width();
    const int total = GetTotalTabsWidth();
    // Grouped tabs that gave width up may grow back into a step beyond a row that just fits.
    if (total == avail)
        avail += std::min(FitStep, GroupTabsTakenOff());
    if (total > avail)
        ShrinkTabs(avail);
    else if (total < avail)
        GrowTabs(avail);
}

// ---- Scrolling --------------------------------------------------------------------------------

void TRurToolBarPager::ResetTabScroller()
{
    // Start index and scroller position must go back together with ArrangeTabs, which drops the
    // scrolled offset; otherwise they would describe a row that is no longer there.
    FStartTabIndex = 0;
    FTabScroller.Reset();
    ArrangeTabs();
    UpdateTabScroller();
    // The tab-group headers on the glass caption follow the tabs.
    InvalidateGlassCaption();
}

// Counts as if the tab at index stood at the row's left end, wherever it is now. Hidden tabs are
// skipped, and lastIndex is the furthest tab that fitted, or -1 for none.
int TRurToolBarPager::CountFittingTabs(int index, bool forward, int& lastIndex) const
{
    lastIndex = -1;
    if (index < 0 || index >= FRurPages.Count())
        return 0;
    const TRect tabs = GetTabsRect();
    int x = tabs.Left, count = 0;
    for (int i = index; forward ? i < FRurPages.Count() : i >= 0; i += forward ? 1 : -1) {
        if (!RurPages(i)->TabVisible())
            continue;
        const int width = TabWidthOf(i);
        // A tab that would just touch the right end does not count as fitting. In a row of 200,
        // tabs of 60 with a spacing of 4 end at 60, 124 and 188, so three fit.
        if (x + width >= tabs.Right)
            break;
        ++count;
        lastIndex = i;
        x += width + FCurrentTabSpacing;
    }
    return count;
}

TRurPageScrollButton* TRurToolBarPager::EnsureTabScrollButton(bool left)
{
    // A reference to the field, so the new button is stored in it and later calls find it. The
    // pager is passed as its owner.
    TRurPageScrollButton*& button = left ? FLeftScrollBtn : FRightScrollBtn;
    if (!button) {
        button = new TRurPageScrollButton(this);
        button->SetScrollArrow(left ? saLeft : saRight);
        button->SetButtonPosition(left ? bpLeft : bpRight);
        button->SetOnClick(left ? TNotifyEvent([this](TObject*) { ScrollTabs(-1); })
                                : TNotifyEvent([this](TObject*) { ScrollTabs(1); }));
        button->SetParent(this);
    }
    return button;
}

void TRurToolBarPager::UpdateTabScroller()
{
    const auto state = ComponentState();
    if (FRurPages.Count() == 0 || state.Contains(csDesigning) || state.Contains(csLoading))
        return;
    const TRect tabs = GetTabsRect();
    // The highest scroll position, which is the number of rowfuls less one. Seven equal tabs with
    // three to a row give 3, 6 and 7 tabs, so the maximum is 2.
    int max = 0;
    if (GetTotalTabsWidth() > tabs.Width()) {
        const int visible = VisibleTabCount();
        int start = 0, sum = 0;
        while (start < FRurPages.Count()) {
            int last = -1;
            // A tab wider than the row still counts as one, which keeps the loop moving.
            const int n = std::max(CountFittingTabs(start, true, last), 1);
            sum += n;
            if (sum >= visible)
                break;
            ++max;
            start = last >= start ? last + 1 : start + 1;
        }
    }
    FTabScroller.SetMax(max);
    // The position is cut down to the new maximum before the buttons are decided, as they ask the
    // scroller whether it can move.
    FTabScroller.SetPosition(std::min(FTabScroller.Position(), max));
    const int width = Nearest(12 * DPIScale), height = tabs.Height() - 5;
    ShowTabScrollButton(FTabScroller.CanGoBack(), true, Rect(tabs.Left, tabs.Top, tabs.Left + width, tabs.Top + height));
    ShowTabScrollButton(FTabScroller.CanGoForward(), false,
                        Rect(tabs.Right - width, tabs.Top, tabs.Right, tabs.Top + height));
}

void TRurToolBarPager::ShowTabScrollButton(bool needed, bool left, const TRect& bounds)
{
    // A button no longer needed is hidden and kept for reuse, and one that was never needed is not
    // created.
    if (!needed) {
        if (TRurPageScrollButton* button = left ? FLeftScrollBtn : FRightScrollBtn)
            button->Hide();
        return;
    }
    TRurPageScrollButton* button = EnsureTabScrollButton(left);
    // Applied at each showing, so a change of style reaches a button made earlier.
    ApplyTabScrollButtonLook(button);
    button->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    button->Show();
    button->BringToFront();
}

void TRurToolBarPager::ApplyTabScrollButtonLook(TRurPageScrollButton* button)
{
    // The arrows take the ribbon's own look under any tones (a framework style's too), else the
    // styler's.
    if (FItones && FGlowButtonAppearance)
        button->SetAppearance(FGlowButtonAppearance.get());
    else if (FCurrentToolBarStyler)
        button->SetAppearance(FCurrentToolBarStyler->GlowButtonAppearance());
}

// Scrolls by rowfuls, not by tabs. Returns the steps taken, negative to the left and 0 if the row
// could not move, which may be fewer than asked for.
int TRurToolBarPager::ScrollTabs(int delta)
{
    int steps = 0, start = FStartTabIndex;
    if (delta < 0) {
        steps = std::min(-delta, FTabScroller.Position() - FTabScroller.Min());
        if (!FTabScroller.CanGoBack() || FStartTabIndex <= 0 || steps <= 0)
            return 0;
        FTabScroller.SetPosition(FTabScroller.Position() - steps);
        for (int i = 0; i < steps; ++i) {
            int lowest = -1;
            CountFittingTabs(start - 1, false, lowest);
            // Anything below 2, including the -1 for no fitting tab, goes straight to the first
            // tab.
            if (lowest < 2) {
                start = 0;
                break;
            }
            start = lowest - 1;
        }
        steps = -steps;
    } else if (delta > 0) {
        steps = std::min(delta, FTabScroller.Max() - FTabScroller.Position());
        if (!FTabScroller.CanGoForward() || steps <= 0)
            return 0;
        // Set before ScrollToTab, whose closing UpdateTabScroller shows or hides the arrows by
        // this position.
        FTabScroller.SetPosition(FTabScroller.Position() + steps);
        for (int i = 0; i < steps; ++i) {
            int last = -1;
            CountFittingTabs(start, true, last);
            // The next start is the tab after the last one that fits: from 0 with tabs 0 to 2
            // fitting, it is 3. If none fits, it still moves on by one.
            start = std::max(last + 1, start + 1);
        }
    } else
        return 0;
    ScrollToTab(start);
    InvalidateActivePageTop();
    InvalidateGlassCaption();
    return steps;
}

void TRurToolBarPager::ScrollToTab(int index)
{
    if (index >= FRurPages.Count())
        return;
    const TRect tabs = GetTabsRect();
    if (index > FStartTabIndex) {
        int last = -1;
        // Near the end the target moves left while one more tab would fit, so the row stays
        // filled. With seven equal tabs and three to a row, a target of 6 becomes 4.
        while (index > 0 && CountFittingTabs(index - 1, true, last) > CountFittingTabs(index, true, last))
            --index;
        const int lastTab = LastVisibleTabIndex();
        for (;;) {
            const int lastRight = GetTabRect(lastTab).Right;
            const int firstLeft = RurPages(index)->FTabLeft;
            // Stops when the target reaches the left end or the last tab reaches the right end,
            // whichever comes first. The last step is shortened to land exactly.
            const int step = std::min({FitStep, lastRight - tabs.Right, firstLeft - tabs.Left});
            if (step <= 0)
                break;
            ShiftTabs(-step);
            InvalidateTabsArea();
        }
    } else {
        index = std::max(index, 0);
        // To the left only the target's own position counts, as the row cannot be left with a gap
        // at its start.
        for (;;) {
            const int step = std::min(FitStep, tabs.Left - RurPages(index)->FTabLeft);
            if (step <= 0)
                break;
            ShiftTabs(step);
            InvalidateTabsArea();
        }
    }
    // Stores the tab actually chosen, which may be left of the one asked for, since ScrollTabs
    // starts its next count from it.
    FStartTabIndex = index;
    UpdateTabScroller();
}
