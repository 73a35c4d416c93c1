#pragma once
// Who hears a nested part's change: its owner, through a hook of its own, and whatever handler a
// form or a program puts into the part's published event. The owner's hook is kept whatever goes
// into that event, so a handler never cuts the owner off from its part. A part keeps one of these
// and reports each change through Notify.
#include "LifeWatch.h"
#include "TypInfo.h"

class TChangeHooks {
public:
    TChangeHooks() = default;
    TChangeHooks(const TChangeHooks&) = delete;
    TChangeHooks& operator=(const TChangeHooks&) = delete;

    // The published event.
    TNotifyEvent Event() const { return FEvent; }
    void SetEvent(TNotifyEvent value) { FEvent = value; }
    void SetOwnerHook(TNotifyEvent value) { FOwnerHook = value; }

    // The owner's hook first, then the event, last because its handler may free the part; the
    // event is skipped when the part went with the owner's hook. Answers whether the part is still
    // there: when not, the caller touches nothing of it.
    bool Notify(TObject* sender)
    {
        TLifeWatch watch(FLife);
        if (FOwnerHook)
            FOwnerHook(sender);
        if (!watch.Gone() && FEvent)
            FEvent(sender);
        return !watch.Gone();
    }

private:
    TNotifyEvent FOwnerHook;
    TNotifyEvent FEvent;
    TLifeMark FLife;
};
