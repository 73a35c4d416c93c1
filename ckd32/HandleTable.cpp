/*
 * Keeps the library's objects under serial handles and collects an object's dependants, so that
 * its remover can destroy them after unlocking.
 */
#include "HandleTable.h"

HandleTable& HandleTable::Instance()
{
    static HandleTable table; // built on first use; its destructor runs when the library is unloaded
    return table;
}

void* HandleTable::Add(std::unique_ptr<LibraryObject> object, void* owner)
{
    std::lock_guard lock(FLock);
    // Incrementing first makes 1 the first handle, so an Owner of 0 means none.
    std::uintptr_t handle = ++FLastHandle;
    FObjects.emplace(handle, Entry{std::move(object), Key(owner)});
    return reinterpret_cast<void*>(handle);
}

void HandleTable::TakeOwnedBy(std::uintptr_t owner, std::vector<std::unique_ptr<LibraryObject>>& gone)
{
    for (auto it = FObjects.begin(); it != FObjects.end();) {
        if (it->second.Owner == owner) {
            gone.push_back(std::move(it->second.Object));
            it = FObjects.erase(it);
        } else {
            ++it;
        }
    }
}
