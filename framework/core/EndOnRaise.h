#pragma once
// Ends what was started for a call-out (a press, a drop-down, a menu loop, a flag that keeps it
// from running twice) when the call-out raises while the object it belongs to still lives, then
// lets the exception go on:
//
//     TLifeWatch watch(FLifeMark);
//     FPressed = true;
//     CallEndingOnRaise(watch, [&] { FOnMouseDown(this); }, [this] { EndPress(); });
//     if (watch.Gone())
//         return;
//
// The exception goes on unchanged; one that the ending raises goes on instead, as from any catch
// block (the ending runs in one, never in a destructor). Once the object is gone, nothing is
// ended. A normal return ends nothing: the caller does what follows then.

#include "LifeWatch.h"

// Answers what the call-out answers.
template <class Call, class End>
decltype(auto) CallEndingOnRaise(const TLifeWatch& watch, Call&& call, End&& end)
{
    try {
        return call();
    } catch (...) {
        if (!watch.Gone())
            end();
        throw;
    }
}

// The same with a watch of its own, for a caller that asks nothing of the object afterwards.
template <class Call, class End>
decltype(auto) CallEndingOnRaise(TLifeMark& mark, Call&& call, End&& end)
{
    TLifeWatch watch(mark);
    return CallEndingOnRaise(watch, call, end);
}
