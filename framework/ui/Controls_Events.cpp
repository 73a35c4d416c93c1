// The wheel, context-menu and gesture events every control has, and its gesture options.
#include <cstdlib>

#include "Controls.h"

// Handlers answer through a handled flag, which goes back to the caller. A wheel turn is offered
// whole first; if it is not taken, it joins a running total paid out as up or down notches. The
// wheel and context-menu paths watch the control's life across handlers, and a freed control
// counts as handled.
TAVIN_PUBLISHED(TTouchManager)
{
    TAVIN_PROPERTY(TInteractiveGestures, InteractiveGestures).Default(TTouchManager::DefaultGestures);
    TAVIN_PROPERTY(TInteractiveGestureOptions, InteractiveGestureOptions).Default(TTouchManager::DefaultOptions);
}

void TTouchManager::Assign(const TPersistent* source)
{
    if (auto* touch = dynamic_cast<const TTouchManager*>(source)) {
        FInteractiveGestures = touch->FInteractiveGestures;
        FInteractiveGestureOptions = touch->FInteractiveGestureOptions;
    } else {
        TPersistent::Assign(source);
    }
}

bool TControl::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos)
{
    bool handled = false;
    TLifeWatch watch(FLifeMark);
    FOnMouseWheel(this, shift, wheelDelta, mousePos, handled);
    if (handled || watch.Gone())
        return true;
    // Notches: a fine wheel's small turns add up to one.
    FWheelAccumulator += wheelDelta;
    while (std::abs(FWheelAccumulator) >= WHEEL_DELTA) {
        const bool down = FWheelAccumulator < 0;
        // The notch leaves the total before its handler runs, as the handler may free the control.
        // With WHEEL_DELTA at 120, a total of -250 gives two down notches and keeps -10 for the
        // next turn.
        FWheelAccumulator += down ? WHEEL_DELTA : -WHEEL_DELTA;
        // The call stands left of the || so that later notches still run once one was handled.
        handled = (down ? DoMouseWheelDown(shift, mousePos) : DoMouseWheelUp(shift, mousePos)) || handled;
        if (watch.Gone())
            return true;
    }
    return handled;
}

bool TControl::DoMouseWheelDown(TShiftState shift, TPoint mousePos)
{
    bool handled = false;
    FOnMouseWheelDown(this, shift, mousePos, handled);
    return handled;
}

bool TControl::DoMouseWheelUp(TShiftState shift, TPoint mousePos)
{
    bool handled = false;
    FOnMouseWheelUp(this, shift, mousePos, handled);
    return handled;
}

void TControl::DoContextPopup(TPoint mousePos, bool& handled) { FOnContextPopup(this, mousePos, handled); }

bool TControl::ContextPopupHandled(TPoint mousePos)
{
    bool handled = false;
    TLifeWatch watch(FLifeMark);
    DoContextPopup(mousePos, handled);
    return handled || watch.Gone();
}

void TControl::DoGesture(const TGestureEventInfo& info, bool& handled) { FOnGesture(this, info, handled); }
