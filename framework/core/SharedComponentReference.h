#pragma once
// A component that holds one object in several of its fields: the free notice stays while any
// field still holds it.
#include <algorithm>
#include <initializer_list>

#include "Classes.h"

// As ReplaceComponentReference, for one of several fields of self that may hold the same component
// (one image list as both images and disabled images), given by address (the field itself may be
// among them): the old value goes on notifying self while one of them still holds it.
template <class T>
bool ReplaceSharedComponentReference(TComponent* self, T*& field, T* value, std::initializer_list<T* const*> fields)
{
    if (field == value)
        return false;
    T* old = field;
    field = value;
    if (value)
        value->FreeNotification(self);
    if (old && std::none_of(fields.begin(), fields.end(), [old](T* const* held) { return *held == old; }))
        old->RemoveFreeNotification(self);
    return true;
}
