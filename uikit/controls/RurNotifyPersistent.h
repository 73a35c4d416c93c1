#pragma once
// A persistent object that reports its changes through one OnChange event: a protected Changed
// fires it, comparing setters store a different value and then report it. The kit's appearance
// classes (glow button, toolbar, menus' owners) share it, so one owner hooks them all alike.
#include <vector>

#include "ChangeHooks.h"
#include "Classes.h"

class TNotifyPersistentLink;

class TNotifyPersistent : public TPersistent {
    TAVIN_CLASS(TNotifyPersistent, TPersistent)
public:
    TNotifyPersistent() = default;
    ~TNotifyPersistent() override;
    TNotifyEvent OnChange() const { return FChangeHooks.Event(); }
    void SetOnChange(TNotifyEvent value) { FChangeHooks.SetEvent(value); }
    // The owner's own hook: heard first, and kept whatever a form or a program puts into OnChange.
    void SetOwnerOnChange(TNotifyEvent value) { FChangeHooks.SetOwnerHook(value); }

protected:
    virtual void Changed() { FChangeHooks.Notify(this); }
    template <class T>
    void Change(T& field, const T& value)
    {
        if (field != value) {
            field = value;
            Changed();
        }
    }
    // Stores and reports even an unchanged value.
    template <class T>
    void Store(T& field, const T& value)
    {
        field = value;
        Changed();
    }

private:
    friend class TNotifyPersistentLink;
    TChangeHooks FChangeHooks;
    std::vector<TNotifyPersistentLink*> FLinks;
};

// A pointer to a part one does not own (an appearance a program lends), emptied when the part is freed.
class TNotifyPersistentLink {
public:
    TNotifyPersistentLink() = default;
    ~TNotifyPersistentLink() { Set(nullptr); }
    TNotifyPersistentLink(const TNotifyPersistentLink&) = delete;
    TNotifyPersistentLink& operator=(const TNotifyPersistentLink&) = delete;

    TNotifyPersistent* Get() const { return FTarget; }
    void Set(TNotifyPersistent* target)
    {
        if (FTarget)
            std::erase(FTarget->FLinks, this);
        FTarget = target;
        if (FTarget)
            FTarget->FLinks.push_back(this);
    }

private:
    friend class TNotifyPersistent;
    TNotifyPersistent* FTarget = nullptr;
};

inline TNotifyPersistent::~TNotifyPersistent()
{
    for (TNotifyPersistentLink* link : FLinks)
        link->FTarget = nullptr;
}
