#pragma once
// Component model: assignable persistent objects and owner-managed components with
// removal notices and a loading state.
#include "platform/rtl/Types.h"
#include <functional>
#include <vector>

namespace tarvik {

// Root of every object that can be the Sender of a callback.
class TObject {
public:
    virtual ~TObject() = default;
};

// Callback without arguments beyond the sender.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// Sets Flag for the life of the scope and clears it at the end, also when an exception
// leaves the scope: the usual guard against re-entering a handler.
class TFlagScope {
public:
    explicit TFlagScope(bool& Flag) : fFlag(Flag) { fFlag = true; }
    ~TFlagScope() { fFlag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& fFlag;
};

class TPersistent : public TObject {
public:
    // Copies Source's state; the default asks Source to AssignTo this object and raises
    // EConvertError when neither side knows the other.
    virtual void Assign(const TPersistent& Source);

protected:
    virtual void AssignTo(TPersistent& Dest) const;
};

enum TComponentStateFlag : Byte { csLoading, csReading, csWriting, csDestroying, csDesigning };
using TComponentState = TSet<TComponentStateFlag>;

enum TOperation : Byte { opInsert, opRemove };

// The owner deletes the components it owns. A component that is going away tells its
// owner's family and everyone that asked through FreeNotification, so references to it
// can be cleared.
class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* AOwner = nullptr);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* GetOwner() const { return fOwner; }
    int ComponentCount() const { return static_cast<int>(fComponents.size()); }
    TComponent* Components(int Index) const;
    TComponent* FindComponent(const String& AName) const;

    const String& GetName() const { return fName; }
    void SetName(const String& Value) { fName = Value; }
    Integer GetTag() const { return fTag; }
    void SetTag(Integer Value) { fTag = Value; }

    TComponentState ComponentState() const { return fState; }
    bool IsLoading() const { return fState.Contains(csLoading); }
    bool IsDesigning() const { return fState.Contains(csDesigning); }
    bool IsDestroying() const { return fState.Contains(csDestroying); }

    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);

    // AComponent will call Notification(AComponent, opRemove) on this when it goes away.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    // Puts this component and everything it owns into the loading state; EndLoading
    // leaves it and runs Loaded on each, owned components first.
    void BeginLoading();
    void EndLoading();
    void SetDesigning(bool Value);

protected:
    virtual void Notification(TComponent* AComponent, TOperation Operation);
    // Runs once the component's properties are all set; clears csLoading.
    virtual void Loaded();
    void SetState(TComponentStateFlag Flag, bool On);

private:
    void Remove(TComponent* AComponent);
    void RemoveNotification(TComponent* AComponent);

    TComponent* fOwner = nullptr;
    std::vector<TComponent*> fComponents;
    std::vector<TComponent*> fFreeNotifies;
    String fName;
    Integer fTag = 0;
    TComponentState fState;
};

} // namespace tarvik
