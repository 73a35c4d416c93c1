#pragma once
// The objects that joined some handling, in the order they joined, offered a call one after the
// other until one takes it. A call may make any of them leave (or free one, which leaves as it
// goes): one that left meanwhile is not offered it.
#include <algorithm>
#include <vector>

template <class T>
class TJoinedList {
public:
    void Join(T* item)
    {
        if (item && !Joined(item))
            FItems.push_back(item);
    }
    void Leave(T* item) { std::erase(FItems, item); }

    // take(item) on each in turn; true as soon as one answers true.
    template <class F>
    bool OfferUntilTaken(F&& take)
    {
        const std::vector<T*> offered = FItems;
        for (T* item : offered)
            if (Joined(item) && take(item))
                return true;
        return false;
    }

private:
    bool Joined(T* item) const { return std::find(FItems.begin(), FItems.end(), item) != FItems.end(); }

    std::vector<T*> FItems;
};
