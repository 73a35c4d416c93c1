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

// The place among items (in order, the item itself not among them) where item goes, after the
// ones equal to it: about log2 of their number questions, whatever the answers are.
template <class T, class Less, class KeepAsking>
size_t PlaceWithinBounds(const std::vector<T*>& items, T* item, Less less, KeepAsking keepAsking)
{
    size_t low = 0, high = items.size();
    while (low < high && keepAsking()) {
        const size_t middle = low + (high - low) / 2;
        if (less(item, items[middle]))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// Runs work(keepAsking), which asks a handler of owner's, with sorting set while it runs (the owner
// refuses additions and deletions meanwhile); false when the handler freed the owner, whose state
// is then left alone.
template <class Owner, class Work>
bool AskOwnersHandler(Owner* owner, bool& sorting, Work work)
{
    TLifeWatch watch(owner->LifeMark());
    sorting = true;
    CallEndingOnRaise(watch, [&] { work([&watch] { return !watch.Gone(); }); }, [&sorting] { sorting = false; });
    if (watch.Gone())
        return false;
    sorting = false;
    return true;
}

// Sorts items by a handler of owner's, as AskOwnersHandler asks it.
template <class T, class Owner, class Less>
bool SortByOwnersHandler(std::vector<T*>& items, Owner* owner, bool& sorting, Less less)
{
    return AskOwnersHandler(owner, sorting, [&](auto keepAsking) { StableSortWithinBounds(items, less, keepAsking); });
}

// Moves items[from] to its place among the others (which are in order) by a handler of owner's, as
// AskOwnersHandler asks it; the place it went to, or -1 when the handler freed the owner.
template <class T, class Owner, class Less>
std::ptrdiff_t PlaceByOwnersHandler(std::vector<T*>& items, size_t from, Owner* owner, bool& sorting, Less less)
{
    T* item = items[from];
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(from));
    size_t place = from;
    const auto search = [&](auto keepAsking) { place = PlaceWithinBounds(items, item, less, keepAsking); };
    if (!AskOwnersHandler(owner, sorting, search))
        return -1;
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(place), item);
    return static_cast<std::ptrdiff_t>(place);
}
