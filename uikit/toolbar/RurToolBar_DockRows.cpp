// The rows of a dock panel: their rectangles, the panel's size, and the arrangement of the
// toolbars inside one row.
#include <algorithm>

#include "RurToolBar_DockPanel.h"
#include "RurToolBar_DockRows.h"
#include "RurToolBar_ToolBar.h"
#include "SysUtils.h"

namespace {

// Keeps the toolbars of a dock panel in rows, for horizontal and vertical panels alike, by working
// with a position and length along the row and a position across it. A row's list order is the
// order of its toolbars along the row, and neighbours are compared by their gap, where zero means
// exactly the wanted spacing. Adding or inserting a toolbar ends in ArrangeRows, which sets each
// row's rectangle, then arranges the toolbars in it, and finally sizes the panel. That order
// matters, because gaps are measured against the rectangle and the panel's size is read from the
// last one.
constexpr int MinRowHeight = 26;

// Runs change with the toolbar's bound-change permission set, so the change does not come back
// to the rows through its SetBounds.
template <class Change>
void WithBoundChange(TRurCustomToolBar* toolBar, Change&& change)
{
    // The old value is kept, not assumed to be false, so that calls can nest: an inner call hands
    // the permission back still granted to the outer one.
    const bool old = toolBar->AllowBoundChange();
    toolBar->SetAllowBoundChange(true);
    try {
        change();
    } catch (...) {
        // A throwing change must not leave the permission granted, or later outside changes would
        // bypass the row rules.
        toolBar->SetAllowBoundChange(old);
        throw;
    }
    toolBar->SetAllowBoundChange(old);
}

} // namespace

// ---- TRowCollectionItem: geometry helpers ------------------------------------------------------

TRowCollectionItem::TRowCollectionItem(TCollection* collection) : TCollectionItem(collection) {}

TRowCollectionItem::~TRowCollectionItem()
{
    // Raised in this destructor's body, before the base part is destroyed, so the collection and
    // index can still be read. A row without a collection raises nothing.
    if (TRowCollection* rows = Rows(); rows && rows->OnDeleteItem())
        rows->OnDeleteItem()(rows, Index());
}

TRowCollection* TRowCollectionItem::Rows() const { return static_cast<TRowCollection*>(Collection()); }
TRurDockPanel* TRowCollectionItem::Panel() const { return Rows()->Panel(); }
bool TRowCollectionItem::Vertical() const { return Panel()->IsVertical(); }
// This is the collection's spacing between toolbars, not the panel's property of the same name,
// which ArrangeRows uses to inset the rows.
int TRowCollectionItem::OffSetX() const { return Rows()->OffSetX(); }
int TRowCollectionItem::Pos(const TRurCustomToolBar* t) const { return Vertical() ? t->Top() : t->Left(); }
int TRowCollectionItem::Len(const TRurCustomToolBar* t) const { return Vertical() ? t->Height() : t->Width(); }
int TRowCollectionItem::RowStart() const { return Vertical() ? FRowRect.Top : FRowRect.Left; }
int TRowCollectionItem::RowEnd() const { return Vertical() ? FRowRect.Bottom : FRowRect.Right; }
int TRowCollectionItem::Grow(const TRurCustomToolBar* t) const { return t->GetGrowRoom(); }
int TRowCollectionItem::Shrink(const TRurCustomToolBar* t) const { return t->GetShrinkRoom(); }

// With a spacing of 2, A at 2 with length 50 and B at 60 give 60 - 2 - 50 - 2 = 6 free pixels; B
// at 50 would give -4, an overlap.
int TRowCollectionItem::GetGap(const TRurCustomToolBar* a, const TRurCustomToolBar* b) const
{
    if (a && b)
        return Pos(b) - Pos(a) - Len(a) - OffSetX();
    if (b)
        return Pos(b) - RowStart() - OffSetX();
    if (a)
        return RowEnd() - Pos(a) - Len(a) - OffSetX();
    return 0;
}

// A row of n toolbars has n + 1 gaps: index 0 is the one at the row's start and index n the one at
// its end. An empty row has both neighbours null and so a gap of 0.
int TRowCollectionItem::GapAt(int index) const
{
    const int n = ToolBarCount();
    return GetGap(index > 0 ? ToolBar(index - 1) : nullptr, index < n ? ToolBar(index) : nullptr);
}

int TRowCollectionItem::GapAfter(int index) const { return GapAt(index + 1); }

void TRowCollectionItem::SetPos(TRurCustomToolBar* t, int pos) const
{
    WithBoundChange(t, [&] {
        if (Vertical())
            t->SetBounds(t->Left(), pos, t->Width(), t->Height());
        else
            t->SetBounds(pos, t->Top(), t->Width(), t->Height());
    });
}

// The start stays in place, so the far end moves; callers that want the following toolbars to keep
// their gaps must move them as well.
void TRowCollectionItem::SetLen(TRurCustomToolBar* t, int len) const
{
    WithBoundChange(t, [&] {
        if (Vertical())
            t->SetBounds(t->Left(), t->Top(), t->Width(), len);
        else
            t->SetBounds(t->Left(), t->Top(), len, t->Height());
    });
}

void TRowCollectionItem::SetAcross(TRurCustomToolBar* t, int pos) const
{
    // Arranging calls this for each toolbar it passes, so one that already lies right is spared a
    // SetBounds.
    if ((Vertical() ? t->Left() : t->Top()) == pos)
        return;
    WithBoundChange(t, [&] {
        if (Vertical())
            t->SetBounds(pos, t->Top(), t->Width(), t->Height());
        else
            t->SetBounds(t->Left(), pos, t->Width(), t->Height());
    });
}

void TRowCollectionItem::MoveBy(int index, int delta) const
{
    if (delta != 0)
        SetPos(ToolBar(index), Pos(ToolBar(index)) + delta);
}

// Both ends are included. A range with from above to is empty, which callers rely on when they
// pass f + 1 with f equal to c.
void TRowCollectionItem::MoveRangeBy(int from, int to, int delta) const
{
    for (int i = from; i <= to; ++i)
        MoveBy(i, delta);
}

void TRowCollectionItem::ResizeBy(int index, int delta) const
{
    if (delta != 0)
        SetLen(ToolBar(index), Len(ToolBar(index)) + delta);
}

void TRowCollectionItem::FitFullSize(TRurCustomToolBar* t) const
{
    // The spacing is left free at both ends: a row from 0 to 200 with a spacing of 2 gives a
    // length of 196.
    const int w = RowEnd() - RowStart() - 2 * OffSetX();
    WithBoundChange(t, [&] {
        TSizeConstraints* c = t->Constraints();
        if (Vertical()) {
            // The minimum is dropped to 0 first so that it never exceeds the new maximum on the
            // way, as it would when a toolbar pinned at 300 goes into a row that allows 196.
            // Afterwards both limits are equal and fix the length.
            c->SetMinHeight(0);
            c->SetMaxHeight(w);
            c->SetMinHeight(w);
        } else {
            c->SetMinWidth(0);
            c->SetMaxWidth(w);
            c->SetMinWidth(w);
        }
    });
    SetPos(t, RowStart() + OffSetX());
    SetLen(t, w);
}

// ---- TRowCollectionItem: membership ------------------------------------------------------------

int TRowCollectionItem::Height() const
{
    int h = MinRowHeight;
    for (int i = 0; i < ToolBarCount(); ++i)
        h = std::max(h, Vertical() ? ToolBar(i)->Width() : ToolBar(i)->Height());
    return h;
}

bool TRowCollectionItem::IsAllowed(const TRurCustomToolBar* toolBar) const
{
    // Looking at the first toolbar is enough, because a full-size one is admitted only to an empty
    // row and therefore stands first.
    if (ToolBarCount() > 0 && ToolBar(0)->FullSize())
        return false;
    return !toolBar->FullSize() || ToolBarCount() == 0;
}

int TRowCollectionItem::AddToolBar(TRurCustomToolBar* toolBar)
{
    if (!toolBar || FToolBarList.IndexOf(toolBar) >= 0 || !IsAllowed(toolBar))
        return -1;
    if (toolBar->FullSize()) {
        // Reads the row's rectangle, so the row must have been through ArrangeRows before a
        // toolbar is added.
        FitFullSize(toolBar);
        toolBar->UpdateHiddenControls();
    } else if (ToolBarCount() == 0) {
        // A vertical row fills from its bottom end.
        SetPos(toolBar, Vertical() ? RowEnd() - Len(toolBar) - OffSetX() : RowStart() + OffSetX());
    } else {
        const TRurCustomToolBar* last = ToolBar(ToolBarCount() - 1);
        // The place may run past the row's end when the row is full; the ArrangeRows below then
        // takes the excess from gaps and shrink rooms.
        SetPos(toolBar, Pos(last) + Len(last) + OffSetX());
    }
    FToolBarList.Add(toolBar);
    toolBar->SetRow(Index());
    // All rows are laid out again, not just this one, since a thicker toolbar shifts the rows
    // after it and changes the panel's size.
    Rows()->ArrangeRows();
    return FToolBarList.IndexOf(toolBar);
}

bool TRowCollectionItem::InsertToolBar(TRurCustomToolBar* toolBar)
{
    if (!toolBar || FToolBarList.IndexOf(toolBar) >= 0 || toolBar->FullSize() || !IsAllowed(toolBar))
        return false;
    int at = 0;
    // The toolbar's present position decides, and an equal position sorts it behind. With toolbars
    // at 2 and 60, one at 40 goes between them and gives true, while one at 60 is appended and
    // gives false.
    while (at < ToolBarCount() && Pos(ToolBar(at)) <= Pos(toolBar))
        ++at;
    const bool before = at < ToolBarCount();
    FToolBarList.Insert(at, toolBar);
    toolBar->SetRow(Index());
    Rows()->ArrangeRows();
    return before;
}

void TRowCollectionItem::RemoveToolBar(TRurCustomToolBar* toolBar, bool deleteIfEmpty)
{
    if (FToolBarList.IndexOf(toolBar) < 0)
        return;
    FToolBarList.Remove(toolBar);
    // Only this row is arranged here; the rectangles and the panel's size are renewed only if the
    // emptied row is deleted below.
    ArrangeToolBars();
    // This may delete the row itself, so nothing may touch its members after the call.
    if (deleteIfEmpty)
        Rows()->DeleteRowIfEmpty(this);
}

// ---- TRowCollectionItem: arrangement -----------------------------------------------------------

void TRowCollectionItem::ResolveOverlap(int c, int& e) const
{
    // First into the gaps before the overlapping toolbar, then out of the shrink rooms.
    for (int f = c; f >= 0 && e < 0; --f) {
        // The toolbars from f to c move back together, which closes the gap before f and keeps
        // those between them. With e = -10 and gaps of 4 before c and 8 before its predecessor, c
        // moves by 4, then both move by 6. A negative gap gives nothing.
        const int g = std::min(GapAt(f), -e);
        if (g > 0) {
            MoveRangeBy(f, c, -g);
            e += g;
        }
    }
    for (int f = c; f >= 0 && e < 0; --f) {
        // A shrinking toolbar keeps its start, so the ones after it up to c follow by the same
        // amount. If all the rooms are used up, e stays negative and the rest of the overlap
        // remains.
        const int g = std::min(Shrink(ToolBar(f)), -e);
        if (g > 0) {
            ResizeBy(f, -g);
            MoveRangeBy(f + 1, c, -g);
            e += g;
        }
    }
}

// Works in two passes. The first goes along the row and settles the space after each toolbar, by
// growing into free space or by taking an overlap back, then lets the toolbar widen into gaps
// before it. The second removes overlaps that are left by pushing toolbars forward from the row's
// start, and takes what then sticks out at the end back through ResolveOverlap. Gaps that no
// toolbar can grow into stay open.
void TRowCollectionItem::ArrangeToolBars()
{
    const int n = ToolBarCount();
    const int across = Vertical() ? FRowRect.Left : FRowRect.Top;
    for (int c = 0; c < n; ++c) {
        TRurCustomToolBar* t = ToolBar(c);
        SetAcross(t, across);
        // Row indexes shift when rows are inserted or deleted, so the toolbar's own record is
        // renewed here.
        if (t->Row() != Index())
            t->SetRow(Index());
        if (c == 0 && t->FullSize()) {
            FitFullSize(t);
            break;
        }
        int e = GapAfter(c);
        if (e > 0) {
            // Free space after the toolbar: those that can grow take it, the nearest first.
            for (int f = c; f >= 0 && e >= 1; --f) {
                // Growing f pushes the toolbars after it, up to c, into the free space. With e =
                // 10, a room of 4 in c and 20 in its predecessor, c grows by 4, then the
                // predecessor grows by 6 and c moves by 6.
                const int g = std::min(Grow(ToolBar(f)), e);
                if (g > 0) {
                    ResizeBy(f, g);
                    MoveRangeBy(f + 1, c, g);
                    e -= g;
                }
            }
            for (int f = c + 1; f < n && e >= 1; ++f) {
                // These grow forward from their own start, so they may overlap the next toolbar
                // for the moment. When the loop reaches them, ResolveOverlap moves them back into
                // the free space that was counted here.
                const int g = std::min(Grow(ToolBar(f)), e);
                if (g > 0) {
                    ResizeBy(f, g);
                    e -= g;
                }
            }
        } else if (e < 0) {
            ResolveOverlap(c, e);
        }
        // The toolbar grows into the gaps before it while it has room to grow. (It is the one that
        // widens: its own grow room bounds the amount.)
        int r = Grow(t);
        for (int g = c; g >= 0 && r > 0; --g) {
            // The toolbars from g to c move back by h and c widens by h, so the end of c stays
            // where it was and the gap after it, already settled, does not change.
            const int h = std::min(GapAt(g), r);
            if (h > 0) {
                MoveRangeBy(g, c, -h);
                ResizeBy(c, h);
                r -= h;
            }
        }
    }
    for (int d = 0; d < n; ++d) {
        if (d == 0) {
            const int gap = GapAt(0);
            // Only a first toolbar lying before its place is corrected: a gap of -3 moves it 3
            // forward. The overlap this may cause with the next one is handled further down in the
            // same pass.
            if (gap < 0)
                MoveBy(0, -gap);
        }
        if (d == n - 1) {
            int e = GapAfter(d);
            if (e < 0)
                ResolveOverlap(d, e);
        } else {
            const int b = GapAfter(d);
            // Only the direct neighbour is pushed; if it now overlaps its own successor, the next
            // round pushes that one, so the shift travels on to the last toolbar.
            if (b < 0)
                MoveBy(d + 1, -b);
        }
    }
}

bool TRowCollectionItem::NeedsArrange() const
{
    const int n = ToolBarCount();
    if (n > 0 && ToolBar(0)->FullSize()) {
        const TRurCustomToolBar* t = ToolBar(0);
        // Compares with exactly the length and position that FitFullSize sets.
        return Len(t) != RowEnd() - RowStart() - 2 * OffSetX() || Pos(t) != RowStart() + OffSetX();
    }
    int sum = 0;
    for (int i = 0; i <= n; ++i) {
        const int gap = GapAt(i);
        if (i > 0 && gap < 0)
            return true;
        // The gaps add up to the row's whole free space: a row of 200 with toolbars of 50 and 60
        // and a spacing of 2 gives 200 - 110 - 6 = 84. Growing is possible only when this is above
        // 0, which also settles an empty row.
        sum += gap;
    }
    if (sum <= 0)
        return false;
    for (int i = 0; i < n; ++i)
        if (Grow(ToolBar(i)) > 0)
            return true;
    return false;
}

// ---- TRowCollection ----------------------------------------------------------------------------

TRowCollection::TRowCollection(TRurDockPanel* owner) : TCollection(TRowCollectionItem::StaticClass()), FOwner(owner) {}

TPersistent* TRowCollection::GetOwner() const { return FOwner; }
bool TRowCollection::Vertical() const { return FOwner->IsVertical(); }
bool TRowCollection::Locked() const { return FOwner->IsLocked(); }

TRowCollectionItem* TRowCollection::Add()
{
    auto* row = static_cast<TRowCollectionItem*>(TCollection::Add());
    // Gives the new row its rectangle at once; AddToolBar places a toolbar by it and would
    // otherwise work with an empty one.
    ArrangeRows();
    return row;
}

TRowCollectionItem* TRowCollection::Insert(int index)
{
    auto* row = static_cast<TRowCollectionItem*>(TCollection::Insert(index));
    ArrangeRows();
    return row;
}

int TRowCollection::IsToolBarAlreadyAdded(const TRurCustomToolBar* toolBar) const
{
    // The lists are searched instead of trusting the toolbar's own row index, since a removed
    // toolbar keeps that index.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->ToolBars().IndexOf(const_cast<TRurCustomToolBar*>(toolBar)) >= 0)
            return i;
    return -1;
}

void TRowCollection::ArrangeRows()
{
    const int along0 = FOwner->OffSetX();
    int at = FOffSetY;
    for (int i = 0; i < Count(); ++i) {
        TRowCollectionItem* row = Items(i);
        // With two rows of thickness 26 and FOffSetY at 1, the first rectangle runs from 1 to 28
        // and the second from 28 to 55.
        const int h = row->Height();
        if (Vertical())
            row->SetRowRect({at, along0, at + h + FOffSetY, FOwner->Height() - along0});
        else
            row->SetRowRect({along0, at, FOwner->Width() - along0, at + h + FOffSetY});
        row->ArrangeToolBars();
        // The thickness is read again, so the next row starts from what the toolbars have after
        // being arranged.
        at += row->Height() + FOffSetY;
    }
    UpdateDockSize();
}

void TRowCollection::UpdateDockSize()
{
    if (Locked())
        return;
    const bool vertical = Vertical();
    const int offset = vertical ? FOwner->OffSetX() : FOwner->OffSetY();
    const bool designing = FOwner->ComponentState().Contains(csDesigning);
    // Adds 13 pixels after the last row in the designer, unless the panel is to show its run-time
    // height. With an offset of 2, an empty panel is then 2 * 2 + 13 = 17 thick.
    const int dropSpace = designing && !FOwner->UseRunTimeHeight() ? 13 : 0;
    int n;
    if (Count() == 0) {
        n = dropSpace ? 2 * offset + dropSpace : FOwner->MinimumSize();
    } else {
        const TRect last = Items(Count() - 1)->RowRect();
        n = (vertical ? last.Right : last.Bottom) + offset + dropSpace;
    }
    switch (FOwner->Align()) {
    case daTop:
        FOwner->SetHeight(n);
        break;
    case daLeft:
        FOwner->SetWidth(n);
        break;
    case daBottom:
        // Grows upwards: its bottom edge stays.
        if (n > FOwner->Height())
            FOwner->SetBounds(FOwner->Left(), FOwner->Top() - (n - FOwner->Height()), FOwner->Width(), n);
        else
            FOwner->SetHeight(n);
        break;
    case daRight:
        // Growth has to go to the left to keep the right edge: from a width of 30 to 57, Left goes
        // down by 27 in the same SetBounds.
        if (n > FOwner->Width())
            FOwner->SetBounds(FOwner->Left() - (n - FOwner->Width()), FOwner->Top(), n, FOwner->Height());
        else
            FOwner->SetWidth(n);
        break;
    }
}

void TRowCollection::PackToolBars()
{
    for (int r = 0; r < Count(); ++r) {
        TRowCollectionItem* row = Items(r);
        row->ArrangeToolBars();
        const TRurCustomToolBar* previous = nullptr;
        for (int i = 0; i < row->ToolBarCount(); ++i) {
            TRurCustomToolBar* t = row->ToolBar(i);
            // A hidden toolbar takes no space: previous stays at the last visible one, and the
            // next is placed against that.
            if (!t->Visible())
                continue;
            // Through the toolbar's own bounds route, so the row rules see the move.
            if (Vertical())
                t->SetTop((previous ? previous->Top() + previous->Height() : row->RowRect().Top) + FOffSetX);
            else
                t->SetLeft((previous ? previous->Left() + previous->Width() : row->RowRect().Left) + FOffSetX);
            // Its bounds are read only when the next toolbar is placed, so a correction made to
            // this one on its way carries over.
            previous = t;
        }
    }
}

void TRowCollection::DeleteRowIfEmpty(TRowCollectionItem* row)
{
    // A null row is accepted because MoveToolBarToRow passes one for a toolbar that was in no row.
    if (!row || row->ToolBarCount() > 0 || Locked())
        return;
    // The collection is laid out again only after the row has gone, which closes its place and
    // renews the row indexes of the toolbars behind it. The caller's pointer is dead from here on.
    delete row;
    ArrangeRows();
}

void TRowCollection::MoveToolBarToRow(TRurCustomToolBar* toolBar, int index)
{
    if (index < 0 || index >= Count())
        throw Exception(u"Invalid Row Index");
    if (!toolBar)
        return;
    TRowCollectionItem* target = Items(index);
    // Checked before the toolbar leaves its old row, so that a refused one stays where it is.
    if (target->ToolBars().IndexOf(toolBar) >= 0 || !target->IsAllowed(toolBar))
        return;
    const int from = IsToolBarAlreadyAdded(toolBar);
    TRowCollectionItem* old = from >= 0 ? Items(from) : nullptr;
    // The old row is kept for now even if it is empty, and goes only once the toolbar sits in the
    // target.
    if (old)
        old->RemoveToolBar(toolBar, false);
    target->AddToolBar(toolBar);
    DeleteRowIfEmpty(old);
}

void TRowCollection::MoveToNewRow(TRurCustomToolBar* toolBar, int index)
{
    const int from = IsToolBarAlreadyAdded(toolBar);
    if (from >= 0) {
        // The count tells whether the row really went, as it stays when it holds others or the
        // panel is locked. With a toolbar alone in row 0 and index 2, the rows move up and the new
        // one goes in at 1, before the same neighbour as asked for.
        const int before = Count();
        Items(from)->RemoveToolBar(toolBar, true);
        // Its old row went: the rows after it moved up by one.
        if (Count() < before && index > from)
            --index;
    }
    Insert(std::clamp(index, 0, Count()))->AddToolBar(toolBar);
}

void TRowCollection::MoveToOwnRow(TRurCustomToolBar* toolBar)
{
    // Only a toolbar a row holds: a hidden one keeps the index of its last row but is in none, and
    // takes its own row when it is shown again.
    const int r = IsToolBarAlreadyAdded(toolBar);
    if (r < 0)
        return;
    Items(r)->RemoveToolBar(toolBar, true);
    // If the old row went, the new one takes its place; if it still holds others, the new one goes
    // in before it. Insert also gives the row the rectangle that the full-size fit needs.
    TRowCollectionItem* row = Insert(std::min(r, Count()));
    row->AddToolBar(toolBar);
    row->ArrangeToolBars();
}

void TRowCollection::UpdateToolBarVisibility(TRurCustomToolBar* toolBar)
{
    const int r = toolBar->Row();
    if (!toolBar->Visible()) {
        // The remembered index can lie beyond the present rows, since rows may have gone in the
        // meantime.
        if (r >= 0 && r < Count())
            Items(r)->RemoveToolBar(toolBar, true);
        return;
    }
    if (IsToolBarAlreadyAdded(toolBar) >= 0)
        return;
    // InsertToolBar sorts by the toolbar's kept bounds, so it returns near its old place in the
    // row. In the designer this step is skipped and the choice below applies.
    if (r >= 0 && r < Count() && Items(r)->IsAllowed(toolBar) && !toolBar->ComponentState().Contains(csDesigning))
        Items(r)->InsertToolBar(toolBar);
    // A full-size toolbar is never inserted among others: it still needs a row.
    if (IsToolBarAlreadyAdded(toolBar) >= 0)
        return;
    // With the height locked the last row takes the toolbar, so that the panel does not gain a
    // row; otherwise it gets a new row at the end.
    if (FOwner->LockHeight() && Count() > 0)
        Items(Count() - 1)->AddToolBar(toolBar);
    else
        Add()->AddToolBar(toolBar);
}
