#pragma once
// A stable sort for orders a program's handler answers: a merge sort whose every step stays within
// the range whatever the answers are (an inconsistent handler gives some order, never a fault), and
// that stops asking once told to.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "EndOnRaise.h"
#include "LifeWatch.h"

// Sorts items by less(a, b) (a comes before b); keepAsking answers false once the handler may no
// longer be asked (its control was freed), after which the order found so far is kept.
template <class T, class Less, class KeepAsking>
void StableSortWithinBounds(std::vector<T*>& items, Less less, KeepAsking keepAsking)
{
    const size_t count = items.size();
    std::vector<T*> merged(count);
    for (size_t width = 1; width < count; width *= 2) {
        for (size_t left = 0; left < count; left += 2 * width) {
            const size_t middle = std::min(left + width, count);
            const size_t right = std::min(left + 2 * width, count);
            size_t a = left, b = middle, out = left;
            while (a < middle && b < right)
                merged[out++] = keepAsking() && less(items[b], items[a]) ? items[b++] : items[a++];
            while (a < middle)
                merged[out++] = items[a++];
            while (b < right)
                merged[out++] = items[b++];
        }
        items.swap(merged);
    }
}

// Sorts items by a handler of owner's, with sorting set while it runs (the owner refuses additions
// and deletions meanwhile); false when the handler freed the owner, whose state is then left alone.
template <class T, class Owner, class Less>
bool SortByOwnersHandler(std::vector<T*>& items, Owner* owner, bool& sorting, Less less)
{
    TLifeWatch watch(owner->LifeMark());
    sorting = true;
    CallEndingOnRaise(
        watch, [&] { StableSortWithinBounds(items, less, [&watch] { return !watch.Gone(); }); },
        [&sorting] { sorting = false; });
    if (watch.Gone())
        return false;
    sorting = false;
    return true;
}
