#pragma once
// Hears of the end of every component it was given to watch and tells its holder. Free
// notifications are not counted: a holder that watched its controls itself would stop hearing of
// one the moment it let go of it for another reason (a hint control, a remembered focus).
#include <functional>
#include <utility>

#include "Classes.h"

class TComponentEndWatch : public TComponent {
public:
    explicit TComponentEndWatch(std::function<void(TComponent*)> onEnd)
        : TComponent(nullptr), FOnEnd(std::move(onEnd))
    {
    }
    void Watch(TComponent* component) { component->FreeNotification(this); }

protected:
    void Notification(TComponent* component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        if (operation == opRemove)
            FOnEnd(component);
    }

private:
    std::function<void(TComponent*)> FOnEnd;
};
