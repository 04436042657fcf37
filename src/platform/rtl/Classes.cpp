/*
 * Implements a component tree in which each owner keeps raw pointers to the components it owns and
 * deletes them when it is destroyed, plus two-way free-notification links between any two
 * components. Removal travels as Notification(opRemove): an owner forwards it to every other
 * child, and each receiver drops its link to the leaving component. Loading and designing flags
 * spread from an owner down to what it owns, both on insertion and through BeginLoading or
 * SetDesigning. EndLoading runs Loaded bottom-up.
 */
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include <algorithm>
#include <typeinfo>

namespace tarvik {

void TPersistent::Assign(const TPersistent& Source)
{
    // The base hands the copy to Source.AssignTo. Because the base AssignTo raises, a type that
    // can be copied overrides Assign on the destination or AssignTo on the source.
    Source.AssignTo(*this);
}

void TPersistent::AssignTo(TPersistent& Dest) const
{
    throw EConvertError(u"Cannot assign a " + FromUtf8(typeid(*this).name()) + u" to a "
                        + FromUtf8(typeid(Dest).name()));
}

// The owner takes the new component through InsertComponent, so it inherits the owner's loading
// and designing state.
TComponent::TComponent(TComponent* AOwner)
{
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    fState.Include(csDestroying);
    // Tell everyone holding a reference; they unregister from our list as they go.
    while (!fFreeNotifies.empty()) {
        // Each link is removed on both sides before the other component hears of it. The
        // Notification it receives then finds nothing left to unregister, and the list shrinks on
        // every pass.
        TComponent* other = fFreeNotifies.back();
        fFreeNotifies.pop_back();
        auto& back = other->fFreeNotifies;
        back.erase(std::remove(back.begin(), back.end(), this), back.end());
        other->Notification(this, opRemove);
    }
    // Children are deleted last-first. Each child's destructor calls RemoveComponent on this,
    // which is what empties the vector and ends the loop.
    while (!fComponents.empty()) {
        TComponent* child = fComponents.back();
        delete child; // its destructor removes it from fComponents
    }
    if (fOwner) fOwner->RemoveComponent(this);
}

TComponent* TComponent::Components(int Index) const
{
    // Out-of-range indexes raise EListError instead of reading past the vector.
    if (Index < 0 || Index >= ComponentCount())
        throw EListError(u"List index out of bounds");
    return fComponents[static_cast<std::size_t>(Index)];
}

TComponent* TComponent::FindComponent(const String& AName) const
{
    // An empty name never matches. Only directly owned components are searched, by exact
    // comparison.
    if (AName.empty()) return nullptr;
    for (TComponent* c : fComponents)
        if (c->fName == AName) return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent)
{
    // Re-inserting into the same owner does nothing. A component moving from another owner is
    // first removed there, which sends that family opRemove.
    if (!AComponent || AComponent->fOwner == this) return;
    if (AComponent->fOwner) AComponent->fOwner->RemoveComponent(AComponent);
    fComponents.push_back(AComponent);
    AComponent->fOwner = this;
    if (fState.Contains(csLoading)) AComponent->fState.Include(csLoading);
    if (fState.Contains(csDesigning)) AComponent->SetDesigning(true);
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent)
{
    if (!AComponent || AComponent->fOwner != this) return;
    // The notice goes out before the erase, so the family still sees the component. The component
    // is released, not deleted.
    Notification(AComponent, opRemove);
    Remove(AComponent);
    AComponent->fOwner = nullptr;
}

void TComponent::Remove(TComponent* AComponent)
{
    fComponents.erase(std::remove(fComponents.begin(), fComponents.end(), AComponent), fComponents.end());
}

void TComponent::FreeNotification(TComponent* AComponent)
{
    if (!AComponent || AComponent == this) return;
    // Duplicates are ignored, and the link is recorded on both sides so either end can undo it.
    if (std::find(fFreeNotifies.begin(), fFreeNotifies.end(), AComponent) == fFreeNotifies.end()) {
        fFreeNotifies.push_back(AComponent);
        AComponent->fFreeNotifies.push_back(this);
    }
}

void TComponent::RemoveFreeNotification(TComponent* AComponent)
{
    if (!AComponent) return;
    RemoveNotification(AComponent);
    AComponent->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* AComponent)
{
    fFreeNotifies.erase(std::remove(fFreeNotifies.begin(), fFreeNotifies.end(), AComponent), fFreeNotifies.end());
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation)
{
    // Overrides must call this so that links are dropped and the notice reaches the children.
    if (Operation == opRemove && AComponent) RemoveFreeNotification(AComponent);
    // An owner passes removal notices on to its whole family, so siblings drop references.
    if (Operation == opRemove)
        for (std::size_t i = 0; i < fComponents.size(); ++i)
            if (fComponents[i] != AComponent) fComponents[i]->Notification(AComponent, Operation);
}

void TComponent::BeginLoading()
{
    fState.Include(csLoading);
    for (TComponent* c : fComponents) c->BeginLoading();
}

void TComponent::EndLoading()
{
    // Snapshot: a Loaded handler may create or free components.
    std::vector<TComponent*> children = fComponents;
    // Children freed by an earlier Loaded are skipped. Owned components finish before this one's
    // Loaded runs.
    for (TComponent* c : children)
        if (std::find(fComponents.begin(), fComponents.end(), c) != fComponents.end() && c->IsLoading())
            c->EndLoading();
    if (IsLoading()) Loaded();
}

void TComponent::Loaded()
{
    // An override that does not call this leaves the component in the loading state.
    fState.Exclude(csLoading);
}

void TComponent::SetDesigning(bool Value)
{
    SetState(csDesigning, Value);
    for (TComponent* c : fComponents) c->SetDesigning(Value);
}

void TComponent::SetState(TComponentStateFlag Flag, bool On)
{
    if (On) fState.Include(Flag); else fState.Exclude(Flag);
}

} // namespace tarvik
