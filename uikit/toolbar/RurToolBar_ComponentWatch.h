#pragma once
// Tells code that goes on using a component it does not own after a call-out (a click it invokes,
// a drop-down it opens) whether the component was freed meanwhile: the watch hears of its end
// through the component's free notification.
#include "Classes.h"

class TComponentWatch : public TComponent {
    TAVIN_CLASS(TComponentWatch, TComponent)
public:
    explicit TComponentWatch(TComponent* watched) : TComponent(nullptr), FWatched(watched)
    {
        FWatched->FreeNotification(this);
    }
    ~TComponentWatch() override
    {
        if (FWatched)
            FWatched->RemoveFreeNotification(this);
    }
    bool Gone() const { return !FWatched; }

protected:
    void Notification(TComponent* component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        if (operation == opRemove && component == FWatched)
            FWatched = nullptr;
    }

private:
    TComponent* FWatched;
};
