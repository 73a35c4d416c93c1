/*
 * Keeps the ownership tree of components, the notices that pass through it, and the fallbacks for
 * assigning persistent objects. An owner lists its components in FComponents and, in FHearing,
 * those told of every insertion and removal; the rest hear only of the removal of a component
 * marked csFreeNotification. Components that do not share an owner watch each other through
 * FFreeNotifies instead. Removal sends its notice before it unlinks, and a destructor tells its
 * watchers, frees what it owns and then leaves its owner.
 */
#include "Classes.h"

#include <algorithm>

#include "EndOnRaise.h"
#include "Streaming.h"

void ListIndexError(int index)
{
    throw EListError(u"List index out of bounds (" + IntToStr(index) + u")");
}

// ---------------------------------------------------------------------------------------------

void TPersistent::Assign(const TPersistent* source)
{
    if (!source)
        AssignError(nullptr);
    // The source does the copying. Its default AssignTo raises the error on the target, so the
    // message names the source's class first and the target's second.
    source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* dest) const
{
    dest->AssignError(this);
}

void TPersistent::AssignError(const TPersistent* source) const
{
    String from = source ? source->ClassName() : u"nil";
    throw EConvertError(u"Cannot assign a " + from + u" to a " + ClassName());
}

String TPersistent::GetNamePath() const
{
    String result = ClassName();
    // The path is built by recursion up the owners; an owner with an empty path adds no dot.
    if (TPersistent* owner = GetOwner()) {
        String path = owner->GetNamePath();
        if (!path.empty())
            result = path + u"." + result;
    }
    return result;
}

void TPersistent::DefineProperties(TFiler&) {}

// ---------------------------------------------------------------------------------------------

TAVIN_PUBLISHED(TComponent)
{
    TAVIN_PROPERTY(String, Name).Stored(false); // written as the object's header
    TAVIN_PROPERTY(NativeInt, Tag).Default(0);
}

TComponent::TComponent(TComponent* owner)
{
    if (owner)
        owner->InsertComponent(this);
}

TComponent::~TComponent()
{
    // Marks the whole subtree before the first notice goes out, so receivers already see
    // csDestroying.
    Destroying();
    while (!FFreeNotifies.empty()) {
        TComponent* other = FFreeNotifies.back();
        // Both directions of the link are cut before the call, so the loop ends whatever the
        // receiver does with its own list.
        FFreeNotifies.pop_back();
        other->RemoveNotifyRef(this);
        other->Notification(this, opRemove);
    }
    DestroyComponents();
    if (FOwner)
        FOwner->RemoveComponent(this);
}

TComponent* TComponent::Components(int index) const
{
    if (index < 0 || index >= ComponentCount())
        ListIndexError(index);
    return FComponents[static_cast<size_t>(index)];
}

int TComponent::ComponentIndex() const
{
    if (!FOwner)
        return -1;
    auto it = std::find(FOwner->FComponents.begin(), FOwner->FComponents.end(), this);
    return static_cast<int>(it - FOwner->FComponents.begin());
}

TComponent* TComponent::FindComponent(const String& name) const
{
    // Unnamed components match nothing, so one owner can hold several of them.
    if (name.empty())
        return nullptr;
    for (TComponent* c : FComponents)
        if (SameText(c->FName, name))
            return c;
    return nullptr;
}

void TComponent::SetName(const String& name)
{
    if (name == FName)
        return;
    if (!name.empty() && !IsValidIdent(name))
        throw EComponentError(u"'" + name + u"' is not a valid component name");
    // FName still holds the old name during the check, and a throw leaves it unchanged.
    if (FOwner)
        FOwner->ValidateRename(this, FName, name);
    else
        ValidateRename(nullptr, FName, name);
    FName = name;
}

void TComponent::ValidateRename(TComponent* component, const String& currentName, const String& newName) const
{
    // A change of case only, "edit1" to "Edit1", skips the search, which would find the component
    // itself.
    if (component && !SameText(currentName, newName) && component->FOwner == this && FindComponent(newName))
        throw EComponentError(u"A component named " + newName + u" already exists");
}

void TComponent::SetDesigning(bool designing)
{
    if (designing)
        FComponentState.Include(csDesigning);
    else
        FComponentState.Exclude(csDesigning);
    for (TComponent* c : FComponents)
        c->SetDesigning(designing);
}

void TComponent::InsertComponent(TComponent* component)
{
    // Checked before the old owner lets go, so a clash leaves the component where it was.
    TComponent* namesake = FindComponent(component->FName);
    if (namesake && namesake != component)
        throw EComponentError(u"A component named " + component->FName + u" already exists");
    if (component->FOwner)
        component->FOwner->RemoveComponent(component);
    Insert(component);
    if (FComponentState.Contains(csDesigning))
        component->SetDesigning(true);
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component)
{
    // The component is still listed and still has its owner while the others hear of its removal.
    Notification(component, opRemove);
    Remove(component);
}

namespace {

// From the back: components freed together go last first.
void EraseLast(std::vector<TComponent*>& list, TComponent* component)
{
    const auto it = std::find(list.rbegin(), list.rend(), component);
    // A reverse iterator's base() lies one element past it, hence the step by next before erasing.
    if (it != list.rend())
        list.erase(std::next(it).base());
}

} // namespace

void TComponent::Insert(TComponent* component)
{
    FComponents.push_back(component);
    if (component->FHearsAllSiblings)
        FHearing.push_back(component);
    component->FOwner = this;
    // Once it owns something, a component must hear every notice, because its Notification passes
    // them down to what it owns.
    if (!FHearsAllSiblings) {
        FHearsAllSiblings = true;
        if (FOwner)
            FOwner->FHearing.push_back(this);
    }
}

// Unlinks without a notice; RemoveComponent sends that first.
void TComponent::Remove(TComponent* component)
{
    EraseLast(FComponents, component);
    if (component->FHearsAllSiblings)
        EraseLast(FHearing, component);
    component->FOwner = nullptr;
}

void TComponent::HearOnlyOfWatchedSiblings()
{
    // Refused while it owns components, which would otherwise miss the notices passed down through
    // it.
    if (!FHearsAllSiblings || !FComponents.empty())
        return;
    FHearsAllSiblings = false;
    if (FOwner)
        EraseLast(FOwner->FHearing, this);
}

void TComponent::DestroyComponents()
{
    while (!FComponents.empty()) {
        TComponent* c = FComponents.back();
        // Siblings that asked for a free notification hear of it through the owner.
        if (c->FComponentState.Contains(csFreeNotification))
            RemoveComponent(c);
        else
            Remove(c);
        // FOwner is already null here, so the destructor does not call back into this owner.
        c->Free();
    }
}

void TComponent::Free()
{
    TLifeWatch watch(FLifeMark);
    // What BeforeDestruction calls may free the component itself.
    CallEndingOnRaise(watch, [this] { BeforeDestruction(); }, [this] { delete this; });
    // The watch lives on the stack, so it can still be asked once the component is gone.
    if (!watch.Gone())
        delete this;
}

void TComponent::Destroying()
{
    // Ends the repeated call from each owned component's destructor at once, without walking its
    // subtree again.
    if (FComponentState.Contains(csDestroying))
        return;
    FComponentState.Include(csDestroying);
    for (TComponent* c : FComponents)
        c->Destroying();
}

void TComponent::FreeNotification(TComponent* component)
{
    if (!component || component == this)
        return;
    // Components of one owner hear of each other's removal through the owner.
    if (FOwner && component->FOwner == FOwner) {
        // The flag sits on the watched component and does not record who asked: its removal is
        // told to all of the owner's components.
        FComponentState.Include(csFreeNotification);
        return;
    }
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) == FFreeNotifies.end()) {
        FFreeNotifies.push_back(component);
        // Makes the link mutual, so whichever goes first clears itself from the other. The entry
        // added just before stops the recursion: A calls B, B calls A, and A finds B listed.
        component->FreeNotification(this);
    }
}

void TComponent::RemoveFreeNotification(TComponent* component)
{
    RemoveNotifyRef(component);
    component->RemoveNotifyRef(this);
}

void TComponent::RemoveNotifyRef(TComponent* component)
{
    std::erase(FFreeNotifies, component);
}

void TComponent::Notification(TComponent* component, TOperation operation)
{
    if (operation == opRemove && component)
        RemoveFreeNotification(component);
    // Owned components may refer to the one that comes or goes; those that refer only to what they
    // asked about hear of it where one asked.
    const bool asked = operation == opRemove && component && component->FComponentState.Contains(csFreeNotification);
    const std::vector<TComponent*>& told = asked ? FComponents : FHearing;
    // A receiver may shrink the live list. If five entries drop to two during the call for index
    // 4, indexes 3 and 2 are skipped and 1 is next.
    for (size_t i = told.size(); i-- > 0;)
        if (i < told.size())
            told[i]->Notification(component, operation);
}

String TComponent::GetNamePath() const
{
    return FName;
}

void TComponent::GetChildren(const std::function<void(TComponent*)>&, TComponent*) {}

void TComponent::Loaded()
{
    FComponentState.Exclude(csLoading);
}

void TComponent::ReadState(TReader& reader)
{
    reader.ReadData(this);
}

void TComponent::WriteState(TWriter& writer)
{
    writer.WriteData(this);
}
