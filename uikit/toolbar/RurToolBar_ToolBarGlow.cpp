// The hover glow of a ribbon group: the pointer entering or leaving a toolbar on a ribbon page (or
// in a compact window) fades its hot colours in or out in steps of 20 at the glow buttons' pace.
#include <algorithm>

#include "EndOnRaise.h"
#include "RurGlowButton.h"
#include "RurToolBar_Container.h"
#include "RurToolBar_RibbonHost.h"
#include "RurToolBar_Styler.h"
#include "RurToolBar_ToolBar.h"
#include "TypInfo.h"

// Runs two fades on timers: the glow of the toolbar itself and that of the option button in its
// caption. A start method sets a direction and a state; the tick then moves a step counter by 20,
// asks for a repaint and frees its timer once the counter has passed 100 or 0. The option button's
// press and hover share one timer, so a later start takes over from an earlier one. Where the
// pager uses tones, the button's flags and a repaint do the work and no timer is started.
TWinControl* TRurCustomToolBar::ReferenceParent() const
{
    // A toolbar in a compact window reaches the ribbon page through its counterpart's parent, as
    // its own parent is not the page.
    return OnCompactWindow() && FSelfClone ? FSelfClone->Parent() : Parent();
}

IRibbonGroupHost* TRurCustomToolBar::RibbonHost() const { return dynamic_cast<IRibbonGroupHost*>(ReferenceParent()); }

// A running timer is kept and only the sign of the step changes, so a fade turns round where it
// stands: left at 60, it goes 40, 20, 0 and ends at -20.
void TRurCustomToolBar::HoverGlowStart(bool hot)
{
    if (ComponentState().Contains(csDesigning) || !(OnRibbonPage() || OnCompactWindow()))
        return;
    FHot = hot;
    if (!FGlowTimer) {
        FGlowTimer = new TTimer(this);
        FGlowTimer->SetInterval(static_cast<Cardinal>(std::max(GlowSpeed(), 0)));
        FGlowTimer->SetOnTimer(MakeHandler<&TRurCustomToolBar::HoverGlowTick>(this));
    }
    FTimeInc = hot ? 20 : -20;
    Invalidate();
    FGlowState = gsHover;
}

namespace {

// Controls that show the toolbar's glow through them and so repaint with it.
bool PaintsWithGlow(TControl* control)
{
    // For the last test the presence of a published Transparent property is enough; its value is
    // not read.
    return dynamic_cast<TRurToolBarContainer*>(control) || dynamic_cast<TRurGlowButton*>(control) ||
           control->ClassName().find(u"RurOffice") != String::npos || GetPropInfo(*control, u"Transparent");
}

void RepaintChildren(TWinControl* container, bool glowButtonsOnly)
{
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl* child = container->Controls(i);
        if (!glowButtonsOnly || dynamic_cast<TRurGlowButton*>(child))
            child->Invalidate();
    }
}

} // namespace

void TRurCustomToolBar::HoverGlowTick(TObject*)
{
    FStepHover += FTimeInc;
    // A fade in from 0 ends at 120 and a fade out ends at -20, one step past the range. With no
    // hot colour the first tick ends it.
    const bool ended = (FStepHover > 100 && FTimeInc > 0) || (FStepHover < 0 && FTimeInc < 0) ||
                       FCurrentToolBarStyler->ColorHot()->Color() == clNone;
    if (ended) {
        // Freed from its own tick, which the timer allows.
        delete FGlowTimer;
        FGlowTimer = nullptr;
        // After a fade in the state stays gsHover, as the pointer is still over the toolbar.
        if (FStepHover < 0)
            FGlowState = gsNone;
    } else {
        Invalidate();
        for (int i = 0; i < FATBControls.Count(); ++i) {
            TControl* control = FATBControls.Item<TControl>(i);
            if (!PaintsWithGlow(control))
                continue;
            control->Invalidate();
            if (auto* container = dynamic_cast<TRurToolBarContainer*>(control))
                RepaintChildren(container, true);
        }
    }
    // This also runs on the tick that ends a fade in, and takes in the containers' other children,
    // not just their glow buttons.
    if (FStepHover > 0)
        for (int i = 0; i < ControlCount(); ++i)
            if (auto* container = dynamic_cast<TRurToolBarContainer*>(Controls(i)))
                RepaintChildren(container, false);
}

void TRurCustomToolBar::SetGlowButtonsRotated(bool value)
{
    for (int i = 0; i < FATBControls.Count(); ++i)
        if (auto* glow = dynamic_cast<TRurCustomGlowButton*>(FATBControls.Item<TControl>(i)))
            glow->SetIsRotated(value);
}

// ---- The caption's option button ----------------------------------------------------------------

bool TRurCustomToolBar::HasCaptionOptionButton() const
{
    return FShowOptionIndicator && !FShowRightHandle && FToolBarState != tsFloating && FShowCaption &&
           !ComponentState().Contains(csDesigning);
}

bool TRurCustomToolBar::PagerUsesTones() const
{
    IRibbonGroupHost* host = RibbonHost();
    return host && host->PagerTonesActive();
}

// Only the direction and the state are replaced when a fade is already running. The press and
// hover counters are separate, so the one interrupted keeps its value.
void TRurCustomToolBar::StartOptionGlow(int increment, TGlowState state)
{
    if (!FOptionTimer) {
        FOptionTimer = new TTimer(this);
        FOptionTimer->SetInterval(static_cast<Cardinal>(std::max(GlowSpeed(), 0)));
        FOptionTimer->SetOnTimer(MakeHandler<&TRurCustomToolBar::OptionGlowTick>(this));
    }
    FOptionTimeInc = increment;
    FOptionGlowState = state;
}

void TRurCustomToolBar::StopOptionGlow()
{
    // Freed from its own tick, which the timer allows.
    delete FOptionTimer;
    FOptionTimer = nullptr;
    FOptionGlowState = gsNone;
}

void TRurCustomToolBar::InvalidatePart(const TRect& r)
{
    if (HandleAllocated()) {
        const RECT area{r.Left, r.Top, r.Right, r.Bottom};
        ::InvalidateRect(Handle(), &area, FALSE);
    }
}

void TRurCustomToolBar::OptionGlowTick(TObject*)
{
    switch (FOptionGlowState) {
    case gsPush:
        FOptionStepPush += FOptionTimeInc;
        // A press runs up to 120 and leaves the button down; the release runs back to -20, and
        // only then is the flag cleared and the full caption repainted.
        if ((FOptionStepPush > 100 && FOptionTimeInc > 0) || (FOptionStepPush < 0 && FOptionTimeInc < 0)) {
            const bool faded = FOptionStepPush < 0;
            StopOptionGlow();
            if (faded) {
                FCapOptIndicatorDown = false;
                InvalidatePart(GetCaptionRect());
            }
        } else {
            InvalidatePart(GetCaptionOptionRect());
        }
        break;
    case gsHover:
        FOptionStepHover += FOptionTimeInc;
        if ((FOptionStepHover > 100 && FOptionTimeInc > 0) || (FOptionStepHover < 0 && FOptionTimeInc < 0)) {
            StopOptionGlow();
            if (FOptionStepHover < 0) {
                FCapOptIndicatorHot = false;
                InvalidatePart(GetCaptionOptionRect());
            }
            InvalidatePart(GetCaptionRect());
            FOptionStepPush = 0;
            // The pointer can leave without a fade out, which keeps the counter at 120. Entering
            // again then makes 140, held here to 120 so that the next fade out does not begin
            // further out of range.
            FOptionStepHover = std::clamp(FOptionStepHover, -20, 120);
        } else {
            InvalidatePart(GetCaptionOptionRect());
        }
        break;
    case gsNone:
        break;
    }
}

bool TRurCustomToolBar::CaptionOptionMouseDown(int x, int y)
{
    if (!HasCaptionOptionButton() || !GetCaptionOptionRect().Contains(Point(x, y)))
        return false;
    // The glow and the pressed look are set before the menu opens, because the call below returns
    // only when the handler or the menu is done.
    if (!PagerUsesTones())
        StartOptionGlow(20, gsPush);
    FCapOptIndicatorDown = true;
    Invalidate();
    // The option handler or the menu's command may free the toolbar, or raise: the button comes
    // up then, as the error's box takes the press's release.
    TLifeWatch watch(FLifeMark);
    CallEndingOnRaise(watch, [this] { PopupOptionMenu(); }, [this] { CaptionOptionMouseUp(); });
    if (watch.Gone())
        return true;
    // The menu (or a box the handler showed) took the press's release: the button comes up now.
    if (GetCapture() != HandleIfAllocated())
        CaptionOptionMouseUp();
    InvalidatePart(GetCaptionOptionRect());
    return true;
}

void TRurCustomToolBar::CaptionOptionMouseMove(int x, int y)
{
    if (!HasCaptionOptionButton())
        return;
    const bool inside = GetCaptionOptionRect().Contains(Point(x, y));
    // Only crossing the button's edge counts; otherwise each mouse move would start the fade anew.
    if (inside == FCapOptIndicatorHot)
        return;
    if (!PagerUsesTones())
        StartOptionGlow(inside ? 20 : -20, gsHover);
    FCapOptIndicatorHot = inside;
    InvalidatePart(GetCaptionOptionRect());
}

void TRurCustomToolBar::CaptionOptionMouseUp()
{
    // The flag makes a second call harmless: the press handler may already have brought the button
    // up when the real release arrives.
    if (!FCapOptIndicatorDown || !HasCaptionOptionButton())
        return;
    if (!PagerUsesTones())
        StartOptionGlow(-20, gsPush);
    FCapOptIndicatorDown = false;
    InvalidatePart(GetCaptionOptionRect());
}

// Drops both flags at once and starts no fade. It does not ask HasCaptionOptionButton, so the
// flags are cleared even if the button has meanwhile ceased to show.
void TRurCustomToolBar::CaptionOptionMouseLeave()
{
    if (!FCapOptIndicatorHot && !FCapOptIndicatorDown)
        return;
    FCapOptIndicatorHot = false;
    FCapOptIndicatorDown = false;
    InvalidatePart(GetCaptionOptionRect());
}
