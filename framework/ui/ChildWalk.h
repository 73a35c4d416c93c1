#pragma once
// Walking a control's children while their handlers run. A handler may free the child it runs for,
// a sibling, or the parent itself: the walk goes over the children the parent had when it began,
// passes over those it no longer holds, and ends once the parent went.
#include <type_traits>
#include <vector>

#include "Controls.h"
#include "LifeWatch.h"

// Calls visit(child) for each child still held; a visit that answers false ends the walk. Answers
// false when the parent was freed during the walk.
template <class Visit>
bool WalkChildrenWatched(TWinControl& parent, std::vector<TControl*> children, Visit&& visit)
{
    TLifeWatch self(parent.LifeMark());
    for (TControl* child : children) {
        bool held = false;
        for (int i = 0; i < parent.ControlCount() && !held; ++i)
            held = parent.Controls(i) == child;
        if (!held)
            continue;
        bool goOn = true;
        if constexpr (std::is_void_v<decltype(visit(child))>)
            visit(child);
        else
            goOn = visit(child);
        if (self.Gone())
            return false;
        if (!goOn)
            break;
    }
    return true;
}
