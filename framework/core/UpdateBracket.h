#pragma once
// Runs a fill of many items inside the update bracket of what holds them (BeginUpdate and
// EndUpdate of a tree's nodes, a list's items, a menu), so that sorting, drawing and rebuilding
// wait for the bracket's end; the bracket closes also when the fill raises:
//
//     FillInUpdateBracket(*tree->Items(), tree->LifeMark(), [&] {
//         for (const String& name : names)
//             tree->Items()->Add(nullptr, name);
//     });
//
// mark is the life mark of the component the items belong to: a fill (or a handler it runs) that
// frees it leaves the bracket alone.

#include "EndOnRaise.h"

template <class Items, class Fill>
void FillInUpdateBracket(Items& items, TLifeMark& mark, Fill&& fill)
{
    TLifeWatch watch(mark);
    items.BeginUpdate();
    CallEndingOnRaise(watch, fill, [&items] { items.EndUpdate(); });
    if (!watch.Gone())
        items.EndUpdate();
}
