#pragma once
// Hands out the opaque handles and finds the object behind one. Handles are serial numbers, never
// reused, so a stale handle cannot reach a newer object. An object may belong to another one (a
// private key to the RSA object it was exported from) and is destroyed with it: the library has no
// dispose for key objects, and a key must not outlive its request. Objects still alive when the
// library is unloaded are destroyed with the table.
#include "LibraryObjects.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class HandleTable {
public:
    static HandleTable& Instance();

    // `owner`, when given, is the handle of the object this one is destroyed with.
    void* Add(std::unique_ptr<LibraryObject> object, void* owner = nullptr);
    // Destroys the object behind `handle`, and those it owns, when it is alive and of kind T.
    template <class T>
    bool Remove(void* handle)
    {
        std::vector<std::unique_ptr<LibraryObject>> gone; // destroyed after the lock is released
        std::lock_guard lock(FLock);
        auto it = FObjects.find(Key(handle));
        if (it == FObjects.end() || !dynamic_cast<T*>(it->second.Object.get()))
            return false;
        gone.push_back(std::move(it->second.Object));
        FObjects.erase(it);
        TakeOwnedBy(Key(handle), gone);
        return true;
    }

    // The object behind `handle` when it is alive and of kind T, else null.
    template <class T>
    T* Find(void* handle)
    {
        std::lock_guard lock(FLock);
        auto it = FObjects.find(Key(handle));
        return it == FObjects.end() ? nullptr : dynamic_cast<T*>(it->second.Object.get());
    }

    // How many objects of kind T are alive.
    template <class T>
    std::size_t Count()
    {
        std::lock_guard lock(FLock);
        std::size_t count = 0;
        for (const auto& [handle, entry] : FObjects)
            count += dynamic_cast<const T*>(entry.Object.get()) != nullptr;
        return count;
    }

private:
    struct Entry {
        std::unique_ptr<LibraryObject> Object;
        std::uintptr_t Owner;
    };
    static std::uintptr_t Key(void* handle) { return reinterpret_cast<std::uintptr_t>(handle); }
    // Moves the objects owned by `owner` into `gone`; called with the lock held.
    void TakeOwnedBy(std::uintptr_t owner, std::vector<std::unique_ptr<LibraryObject>>& gone);

    std::mutex FLock;
    std::uintptr_t FLastHandle = 0;
    std::unordered_map<std::uintptr_t, Entry> FObjects;
};
