#pragma once
// A pointer to a component one does not own that empties itself when the component is freed: for
// a holder that is no component itself, or code that keeps a component across a call-out (a modal
// loop, a handler) that may free it.
//
//     TComponentLink<TCustomForm> form(Screen->ActiveForm());
//     dialog->Execute();
//     if (form)
//         form->SetEnabled(true);
#include "Classes.h"

// The component that hears of the target's end on the link's behalf.
class TComponentLinkReceiver : public TComponent {
public:
    TComponentLinkReceiver() : TComponent(nullptr) {}
    ~TComponentLinkReceiver() override { Link(nullptr); }

    TComponent* Target() const { return FTarget; }
    void Link(TComponent* target) { ReplaceComponentReference(this, FTarget, target); }

protected:
    void Notification(TComponent* component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        if (operation == opRemove && component == FTarget)
            FTarget = nullptr;
    }

private:
    TComponent* FTarget = nullptr;
};

template <class T>
class TComponentLink {
public:
    explicit TComponentLink(T* target = nullptr) { FReceiver.Link(target); }
    TComponentLink(const TComponentLink&) = delete;
    TComponentLink& operator=(const TComponentLink&) = delete;

    // Null once the component was freed.
    T* Get() const { return static_cast<T*>(FReceiver.Target()); }
    void Set(T* target) { FReceiver.Link(target); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    TComponentLinkReceiver FReceiver;
};
