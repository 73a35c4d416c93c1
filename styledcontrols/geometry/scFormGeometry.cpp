/*
 * Answers where things lie in a styled form frame: which hit-test code a point gets, which
 * rectangle a caption item, menu item or drop-down takes. The functions work on the rectangles and
 * sizes passed in and keep no state between calls. The frame hit test asks its own zones first and
 * falls back on the sizing ring; menu items are laid out in rows before the marked ones are pushed
 * right, since that step reads the rows from the rectangles' tops. Caption layout writes its
 * results into the caller's items.
 */
#include "scFormGeometry.h"

#include <algorithm>

#include "Math.h"

int scSizingHitTest(TSize window, const TRect& b, TPoint p)
{
    const int w = window.cx, h = window.cy;
    struct TZone {
        TRect Area;
        int Code;
    };
    // The first zone holding the point wins. Corners stand before edges, so they also win in a
    // window so small that its borders overlap.
    const TZone zones[] = {
        {Rect(0, 0, b.Left, b.Top), scHTTopLeft},
        {Rect(w - b.Right, 0, w, b.Top), scHTTopRight},
        {Rect(0, h - b.Bottom, b.Left, h), scHTBottomLeft},
        {Rect(w - b.Right, h - b.Bottom, w, h), scHTBottomRight},
        {Rect(0, b.Top, b.Left, h - b.Bottom), scHTLeft},
        {Rect(w - b.Right, b.Top, w, h - b.Bottom), scHTRight},
        {Rect(b.Left, h - b.Bottom, w - b.Right, h), scHTBottom},
        {Rect(b.Left, 0, w - b.Right, b.Top), scHTTop},
    };
    for (const TZone& zone : zones)
        if (zone.Area.Contains(p))
            return zone.Code;
    return scHTNowhere;
}

int scFrameHitTest(const TscFrameHitInfo& info, TPoint p)
{
    if (info.BorderNone)
        return info.MenuBar.Contains(p) ? scHTMenu : scHTClient;
    // The caption's own height is no sizing border: the top edge is as thick as the left one.
    TRect b = info.Border;
    b.Top = b.Left;
    TRect menuBar = info.MenuBar;
    // A menu bar reaching into the bottom border would hide it from sizing: in a window 200 high
    // with a border of 6 the bar ends at 194, and y = 197 answers scHTBottom.
    menuBar.Bottom = std::min(menuBar.Bottom, info.Window.cy - b.Bottom);
    TRect caption = info.Caption;
    // The caption is stretched to the left border, so the strip before its given left edge answers
    // scHTCaption too.
    caption.Left = b.Left;
    struct TZone {
        const TRect& Area;
        int Code;
    };
    // Tried in order: where the stretched caption overlaps a later entry, scHTCaption is the
    // answer.
    const TZone zones[] = {
        {menuBar, scHTMenu},         {caption, scHTCaption},          {info.CloseButton, scHTClose},
        {info.MaxButton, scHTMaxButton}, {info.MinButton, scHTMinButton}, {info.HelpButton, scHTHelp},
        {info.SysMenu, scHTSysMenu},
    };
    for (const TZone& zone : zones)
        if (zone.Area.Contains(p))
            return zone.Code;
    // Asked before the state and sizing checks, so a caption object wins even over a sizing edge.
    if (info.OverCaptionObject)
        return scHTCaption;
    if (info.MaximizedOrMinimized)
        return scHTClient;
    if (!info.Sizeable) {
        // A frame that can't be sized has one code for its whole ring, without corners or sides.
        const TRect inner = Rect(b.Left, b.Top, info.Window.cx - b.Right, info.Window.cy - b.Bottom);
        return inner.Contains(p) ? scHTClient : scHTBorder;
    }
    const int code = scSizingHitTest(info.Window, b, p);
    // Nowhere from the sizing ring means the point is on no border, which for the frame is client.
    return code == scHTNowhere ? scHTClient : code;
}

TRect scMaximizedRegionRect(const TRect& window, const TRect& area)
{
    // A negative overhang (the window ends short of the area) and one of 100 or more both count as
    // 0, so that side is kept whole.
    auto cut = [](int overhang) { return overhang > 0 && overhang < 100 ? overhang : 0; };
    // The result is relative to the window's corner: -8..1288 over an area 0..1280 is 1296 wide
    // and keeps 8..1288.
    return Rect(cut(area.Left - window.Left), cut(area.Top - window.Top),
                window.Width() - cut(window.Right - area.Right), window.Height() - cut(window.Bottom - area.Bottom));
}

TRect scAutoHideTaskBarBounds(const TRect& workArea, const TRect& taskBar)
{
    TRect result = workArea;
    const int barCentreX = (taskBar.Left + taskBar.Right) / 2, barCentreY = (taskBar.Top + taskBar.Bottom) / 2;
    const int workCentreX = (workArea.Left + workArea.Right) / 2, workCentreY = (workArea.Top + workArea.Bottom) / 2;
    // A square bar counts as horizontal. Centres are compared because a hidden bar lies mostly off
    // the work area: a left bar at -60..2 has its centre at -29, well left of the middle.
    if (taskBar.Width() >= taskBar.Height()) {
        if (barCentreY >= workCentreY)
            result.Bottom -= 2;
        else
            result.Top += 2;
    } else if (barCentreX < workCentreX) {
        result.Left += 2;
    } else {
        result.Right -= 2;
    }
    return result;
}

namespace {

// A height of its own wins. Otherwise a tab runs down to the caption's bottom and ignores its
// bottom margin: with margins of 2 in a caption of 30, a button gets 26 and a tab 28.
int ItemHeight(const TscCaptionItem& item, int captionHeight, bool tab)
{
    if (item.Height >= 1)
        return item.Height;
    return tab ? captionHeight - item.MarginTop : captionHeight - item.MarginTop - item.MarginBottom;
}

int ProposedWidth(const TscCaptionItem& item, int h, double scale)
{
    // Without a width the item is proposed as a square of its height, which is not scaled again.
    return item.Width >= 1 ? static_cast<int>(Round(item.Width * scale)) : h;
}

} // namespace

// Two cursors, l and r, close in on each other as items are placed, so the order of the four
// passes decides who gets the room when it is short. The returned Left can exceed Right: a
// 115-pixel left button between 0 and 120 gives {120, 115}.
TscCaptionLayout scLayoutCaption(std::vector<TscCaptionItem>& buttons, const TscContentWidth& buttonWidth,
                                 std::vector<TscCaptionItem>& tabs, const TscContentWidth& tabWidth, bool tabsRight,
                                 int left, int right, int top, int height, double scale)
{
    int l = left, r = right;
    // Items that are hidden or find no room are skipped below, so rectangles from an earlier
    // layout must be cleared first.
    for (auto& item : buttons)
        item.Rect = {};
    for (auto& item : tabs)
        item.Rect = {};
    auto place = [&](TscCaptionItem& item, int index, const TscContentWidth& widthOf, bool tab, bool fromRight) {
        const int h = ItemHeight(item, height, tab);
        const int w = widthOf(index, ProposedWidth(item, h, scale));
        // Side margins count for buttons; tabs are packed edge to edge.
        const int x = fromRight ? r - w - (tab ? 0 : item.MarginRight) : l + (tab ? 0 : item.MarginLeft);
        const TRect rect = Rect(x, top + item.MarginTop, x + w, top + item.MarginTop + h);
        // An item without room leaves the cursors alone, so a narrower one after it may still fit.
        if (fromRight ? x < l : rect.Right > r)
            return;
        item.Rect = rect;
        if (fromRight)
            r = tab ? x : x - item.MarginLeft;
        else
            l = tab ? l + w : l + item.MarginLeft + w + item.MarginRight;
    };
    const int buttonCount = static_cast<int>(buttons.size()), tabCount = static_cast<int>(tabs.size());
    if (buttonCount > 0) {
        for (int i = 0; i < buttonCount; ++i)
            if (buttons[i].Visible && buttons[i].RightSide)
                place(buttons[i], i, buttonWidth, false, true);
        // The gap is taken as soon as there are any buttons, even if none is on the right.
        r -= 5;
    }
    if (tabsRight && tabCount > 0) {
        r -= 5;
        // Placed from the right end backwards, so the tabs still read in collection order from
        // left to right.
        for (int i = tabCount - 1; i >= 0; --i)
            if (tabs[i].Visible)
                place(tabs[i], i, tabWidth, true, true);
        r -= 5;
    }
    if (buttonCount > 0) {
        for (int i = 0; i < buttonCount; ++i)
            if (buttons[i].Visible && !buttons[i].RightSide)
                place(buttons[i], i, buttonWidth, false, false);
        l += 5;
    }
    if (!tabsRight && tabCount > 0) {
        l += 5;
        for (int i = 0; i < tabCount; ++i)
            if (tabs[i].Visible)
                place(tabs[i], i, tabWidth, true, false);
        l += 5;
    }
    return {l, r};
}

TscMenuRows scLayoutMenuRows(const std::vector<int>& widths, int width, int rowHeight, const TscMenuRowRoom& room)
{
    TscMenuRows rows;
    int x = room.FirstRowStart, row = 0;
    for (int w : widths) {
        const int end = row == 0 ? width - room.FirstRowEnd : width;
        // An item too wide for an empty row stays there and overruns it; without x > 0 it would
        // leave a blank row behind.
        if (x + w > end && x > 0) {
            ++row;
            x = 0;
        }
        rows.Items.push_back(Rect(x, row * rowHeight, x + w, (row + 1) * rowHeight));
        x += w;
    }
    rows.Rows = row + 1;
    // With x at 170 and 60 to keep in a width of 200, 230 runs over and a row without items is
    // added.
    if (room.LastRowEnd > 0 && x + room.LastRowEnd > width)
        ++rows.Rows;
    return rows;
}

void scJustifyMenuItemsRight(std::vector<TRect>& items, const std::vector<bool>& marked, int right)
{
    if (items.empty())
        return;
    const int row = items.back().Top;
    size_t first = items.size();
    // Needs a mark for every item it looks at, so marked must be at least as long as items.
    while (first > 0 && marked[first - 1] && items[first - 1].Top == row)
        --first;
    int x = right;
    for (size_t i = items.size(); i > first; --i) {
        TRect& r = items[i - 1];
        // Taken before r, a reference into items, is overwritten.
        const int width = r.Width();
        r = Rect(x - width, r.Top, x, r.Bottom);
        x -= width;
    }
}

TPoint scPointOnMonitor(TPoint p, const TRect& monitor)
{
    // The last pixel is one short of the exclusive edge. std::clamp needs low <= high, so the
    // monitor must be at least one pixel wide and high.
    return {std::clamp(p.X, monitor.Left, monitor.Right - 1), std::clamp(p.Y, monitor.Top, monitor.Bottom - 1)};
}

TscMenuDropDownPlace scPlaceMenuDropDown(const TRect& item, TSize dropDown, const TRect& work, const TRect& monitor,
                                         bool rightToLeft)
{
    TscMenuDropDownPlace place;
    place.At = Point(rightToLeft ? item.Right : item.Left, item.Bottom);
    // Ending exactly on the work area's bottom still fits: 460 + 200 against 660 stays below.
    if (item.Bottom + dropDown.cy > work.Bottom) {
        if (item.Top - dropDown.cy >= work.Top) {
            place.At.Y = item.Top;
            place.Above = true;
        } else {
            place.At = Point(rightToLeft ? item.Left : item.Right, item.Top);
            place.Beside = true;
        }
    }
    // Moves the anchor alone; Above and Beside keep what was chosen from the item's unmoved
    // rectangle.
    place.At = scPointOnMonitor(place.At, monitor);
    return place;
}

TPoint scPlaceDropDownAtPoint(TPoint p, TSize form, const TRect& work)
{
    if (p.X + form.cx > work.Right)
        p.X = work.Right - form.cx;
    if (p.Y + form.cy > work.Bottom)
        p.Y = work.Bottom - form.cy;
    // Done last, so a form larger than the work area shows its top-left corner and runs over at
    // the right or bottom.
    return {std::max(p.X, work.Left), std::max(p.Y, work.Top)};
}

TPoint scPlaceDropDownAtControl(const TRect& control, TSize form, const TRect& work, bool beside, bool rightToLeft)
{
    TPoint p;
    if (!rightToLeft)
        p = beside ? Point(control.Right, control.Top) : Point(control.Left, control.Bottom);
    else
        p = beside ? Point(control.Left - form.cx, control.Top) : Point(control.Right - form.cx, control.Bottom);
    if (p.Y + form.cy > work.Bottom)
        p.Y = control.Top - form.cy;
    if (p.X + form.cx > work.Right)
        p.X = beside ? p.X - form.cx - control.Width() : work.Right - form.cx;
    return {std::max(p.X, work.Left), std::max(p.Y, work.Top)};
}
