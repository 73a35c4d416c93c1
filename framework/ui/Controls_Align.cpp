// Layout of a container's children: alignment in the order top, bottom, left, right, client,
// with margins and padding, then anchors of the unaligned children, then size constraints.
#include <algorithm>

#include "ChildWalk.h"
#include "Controls.h"
#include "EndOnRaise.h"

// Lays out a container's children in two passes. Realign guards the entry, AlignChildren takes the
// padding off the client area, and AlignControls lets aligned children cut strips from what is
// left before it moves the anchored ones. Both passes use a watched walk, because placing a child
// can run handlers that free controls. EnableAlign lays out only when the outermost of nested
// levels ends.
void TWinControl::EnableAlign()
{
    if (FAlignLevel > 0 && --FAlignLevel == 0)
        Realign();
}

void TWinControl::Realign()
{
    // A call made during a pass, as from a child's resize handler, returns here instead of
    // starting a second pass inside the first.
    if (FAlignLevel > 0 || ComponentState().Contains(csLoading) || FControlState.Contains(csAligning))
        return;
    AlignChildren();
}

void TWinControl::AlignChildren()
{
    FControlState.Include(csAligning);
    // A child's resize handler may free this control: nothing of it is written then.
    TLifeWatch self(LifeMark());
    CallEndingOnRaise(
        self,
        [this] {
            TRect r = ClientRect();
            r.Left += FPadding->Left();
            r.Top += FPadding->Top();
            r.Right -= FPadding->Right();
            r.Bottom -= FPadding->Bottom();
            AlignControls(nullptr, r);
        },
        [this] { FControlState.Exclude(csAligning); });
    // Realign returns while csAligning is set, so a flag left behind would stop later layouts.
    if (!self.Gone())
        FControlState.Exclude(csAligning);
}

namespace {

// Where an aligned control's edge sorts among others of the same alignment.
int AlignPosition(const TControl* c)
{
    switch (c->Align()) {
    case alTop: return c->Top();
    // Negated so that the lowest edge sorts first and stays outermost: bottoms at 300 and 250 give
    // -300 and -250.
    case alBottom: return -(c->Top() + c->Height());
    case alLeft: return c->Left();
    case alRight: return -(c->Left() + c->Width());
    default: return 0;
    }
}

void PlaceAligned(TControl* c, TRect& space)
{
    TMargins none(0);
    const TMargins* m = c->AlignWithMargins() ? c->Margins() : &none;
    int w = c->Width(), h = c->Height();
    int spaceW = space.Width() - m->Left() - m->Right();
    int spaceH = space.Height() - m->Top() - m->Bottom();
    TRect b;
    switch (c->Align()) {
    case alTop:
        b = Bounds(space.Left + m->Left(), space.Top + m->Top(), spaceW, h);
        // With space.Top 0, height 30 and margins of 3, the control sits at 3 and the next strip
        // starts at 36; the limit keeps Top from passing Bottom.
        space.Top = std::min(space.Bottom, space.Top + h + m->Top() + m->Bottom());
        break;
    case alBottom:
        b = Bounds(space.Left + m->Left(), space.Bottom - m->Bottom() - h, spaceW, h);
        space.Bottom = std::max(space.Top, space.Bottom - h - m->Top() - m->Bottom());
        break;
    case alLeft:
        b = Bounds(space.Left + m->Left(), space.Top + m->Top(), w, spaceH);
        space.Left = std::min(space.Right, space.Left + w + m->Left() + m->Right());
        break;
    case alRight:
        b = Bounds(space.Right - m->Right() - w, space.Top + m->Top(), w, spaceH);
        space.Right = std::max(space.Left, space.Right - w - m->Left() - m->Right());
        break;
    case alClient:
        // The space is not reduced here, so several client children get the same area, each less
        // its own margins.
        b = Bounds(space.Left + m->Left(), space.Top + m->Top(), std::max(0, spaceW), std::max(0, spaceH));
        break;
    default:
        return;
    }
    c->SetBounds(b.Left, b.Top, b.Width(), b.Height());
}

} // namespace

void TWinControl::AlignControls(TControl*, TRect& rect)
{
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<TControl*> list;
        for (TControl* c : FControls)
            if (c->Align() == align && c->Visible())
                list.push_back(c);
        std::stable_sort(list.begin(), list.end(),
                         [](const TControl* a, const TControl* b) { return AlignPosition(a) < AlignPosition(b); });
        // A child's resize handler may free a child or this control.
        if (!WalkChildrenWatched(*this, list, [&rect](TControl* c) { PlaceAligned(c, rect); }))
            return;
    }
    TRect client = ClientRect();
    WalkChildrenWatched(*this, FControls, [&client](TControl* c) {
        if (c->Align() != alNone || !c->FAnchorRulesValid)
            return;
        TAnchors a = c->Anchors();
        const TRect& o = c->FAnchorBounds;
        // Growth is measured from the parent size recorded with the anchor bounds. If the parent
        // went from 400 to 500 wide, dx is 100: a control anchored left and right widens by 100,
        // one anchored only right moves by 100, and one with neither moves by 50.
        int dx = client.Width() - c->FAnchorParentSize.cx;
        int dy = client.Height() - c->FAnchorParentSize.cy;
        int left = o.Left, top = o.Top, width = o.Width(), height = o.Height();
        if (a.Contains(akRight))
            a.Contains(akLeft) ? width += dx : left += dx;
        else if (!a.Contains(akLeft))
            left += dx / 2;
        if (a.Contains(akBottom))
            a.Contains(akTop) ? height += dy : top += dy;
        else if (!a.Contains(akTop))
            top += dy / 2;
        // Shrinking can take a stretched size below zero: width 80 with dx -100 gives -20, set as
        // 0.
        c->SetBounds(left, top, std::max(0, width), std::max(0, height));
    });
}
