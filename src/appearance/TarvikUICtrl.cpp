#include "appearance/TarvikUICtrl.h"
// SEAM: the settings store is being written alongside; until its header is in, the
// store link compiles to nothing.
#if __has_include("appearance/TarvikStoreCtrl.h")
#include "appearance/TarvikStoreCtrl.h"
#define TARVIK_HAVE_STORE 1
#endif
#include <QCoreApplication>
#include <algorithm>

namespace tarvik {

namespace {
// While the application shuts down, linked editors are going away too; they are not
// asked to take up their own colours again.
bool ApplicationShuttingDown()
{
    return QCoreApplication::closingDown();
}
} // namespace

TNuvUICtrl::TNuvUICtrl(TComponent* AOwner) : TComponent(AOwner)
{
    fNullStr = DefaultNullStr;
    fStoreOptions = AllUIUsage;
    fColorSet = new TNuvCompleteColorSet();
    fColorSet->SetOnChange([this](TObject* Sender) { ColorSetChanged(Sender); });
    fColorSet->SetOnFlatChange([this](TObject* Sender) { ColorSetFlatChanged(Sender); });
    fStoreSection = DefaultIniSection;
}

TNuvUICtrl::~TNuvUICtrl()
{
    if (fColorSet) {
        fColorSet->SetOnChange(nullptr);
        fColorSet->SetOnFlatChange(nullptr);
        fColorSet->SetOnParentColor(nullptr);
        fColorSet->SetOnParentFont(nullptr);
        delete fColorSet;
        fColorSet = nullptr;
    }
#ifdef TARVIK_HAVE_STORE
    if (fStoreCtrl) fStoreCtrl->RemoveFromNotifyList(this);
#endif
    fStoreCtrl = nullptr;
    // Linked editors find no shared set now and fall back to their own.
    if (!ApplicationShuttingDown()) {
        try {
            NotifyColorSetChange();
        } catch (...) {
            // A destructor must not throw; the editors repaint on their next change.
        }
    }
    fNotifyList.clear();
}

void TNuvUICtrl::SetColorSet(const TNuvCompleteColorSet& Value)
{
    if (fColorSet && &Value != fColorSet) fColorSet->Assign(Value);
}

bool TNuvUICtrl::BlankWhenNullFor(TNuvBlankType DataType) const
{
    if (fUseTypesInBlanks && DataType == btDate) return fDateBlankWhenNull;
    if (fUseTypesInBlanks && DataType == btCurrency) return fCurrBlankWhenNull;
    return fBlankWhenNull;
}

bool TNuvUICtrl::BlankWhenZeroFor(TNuvBlankType DataType) const
{
    if (fUseTypesInBlanks && DataType == btDate) return fDateBlankWhenZero;
    if (fUseTypesInBlanks && DataType == btCurrency) return fCurrBlankWhenZero;
    return fBlankWhenZero;
}

bool TNuvUICtrl::BlankIsNullFor(TNuvBlankType DataType) const
{
    if (fUseTypesInBlanks && DataType == btDate) return fDateBlankIsNull;
    if (fUseTypesInBlanks && DataType == btCurrency) return fCurrBlankIsNull;
    return fBlankIsNull;
}

bool TNuvUICtrl::DecideSpecial(TObject* Sender) const
{
    bool use = false;
    if (fOnSpecialColor) fOnSpecialColor(Sender, use);
    return use;
}

// ---------------------------------------------------------------------------------------
// Notify list

bool TNuvUICtrl::Listed(const TComponent* Control) const
{
    return std::any_of(fNotifyList.begin(), fNotifyList.end(),
                       [Control](const TNotifyEntry& e) { return e.Control == Control; });
}

// Walks the controls registered when the walk starts; one that unregisters (or is
// destroyed) on the way is skipped, one that registers on the way is not visited.
template <typename F>
void TNuvUICtrl::ForEachClient(F Call)
{
    const std::vector<TNotifyEntry> snapshot = fNotifyList;
    for (const TNotifyEntry& e : snapshot)
        if (Listed(e.Control)) Call(e);
}

void TNuvUICtrl::NotifyColorSetChange()
{
    ForEachClient([](const TNotifyEntry& e) {
        TNuvUIClientKind kind = e.Client->UIClientKind();
        if (kind == eukEditControl || kind == eukComboBox) e.Client->UpdateColorSet();
    });
}

void TNuvUICtrl::NotifyFlatChange()
{
    ForEachClient([](const TNotifyEntry& e) {
        TNuvUIClientKind kind = e.Client->UIClientKind();
        if (kind == eukEditControl || kind == eukButtonPanel || kind == eukComboBox) e.Client->Redraw();
    });
}

void TNuvUICtrl::NotifyDisplayChange()
{
    ForEachClient([](const TNotifyEntry& e) {
        TNuvUIClientKind kind = e.Client->UIClientKind();
        if (kind == eukEditControl || kind == eukComboBox) e.Client->Display();
    });
}

void TNuvUICtrl::ColorSetChanged(TObject* Sender)
{
    if (!IsLoading() && fOnColorSetChange) fOnColorSetChange(this);
    NotifyColorSetChange();
}

void TNuvUICtrl::ColorSetFlatChanged(TObject* Sender)
{
    NotifyFlatChange();
}

void TNuvUICtrl::AddToNotifyList(TComponent* Control)
{
    if (!Control || Control == this || Listed(Control)) return;
    auto* client = dynamic_cast<INuvUIClient*>(Control);
    if (!client) return;
    TNuvUIClientKind kind = client->UIClientKind();
    if (kind != eukEditControl && kind != eukButtonPanel && kind != eukComboBox && kind != eukPanel) return;
    fNotifyList.push_back({Control, client});
    // A control that dies without unregistering must not stay in the list.
    FreeNotification(Control);
}

void TNuvUICtrl::RemoveFromNotifyList(TComponent* Control)
{
    auto it = std::find_if(fNotifyList.begin(), fNotifyList.end(),
                           [Control](const TNotifyEntry& e) { return e.Control == Control; });
    if (it != fNotifyList.end()) fNotifyList.erase(it);
}

TComponent* TNuvUICtrl::NotifyControl(int Index) const
{
    if (Index < 0 || Index >= NotifyCount()) return nullptr;
    return fNotifyList[static_cast<std::size_t>(Index)].Control;
}

void TNuvUICtrl::Notification(TComponent* AComponent, TOperation Operation)
{
    if (Operation == opRemove && AComponent) {
        // The component is already half gone: only pointers are compared, nothing is
        // called on it.
#ifdef TARVIK_HAVE_STORE
        if (AComponent == fStoreCtrl) fStoreCtrl = nullptr;
#endif
        RemoveFromNotifyList(AComponent);
    }
    TComponent::Notification(AComponent, Operation);
}

bool SetUICtrlLink(TComponent& Control, TNuvUICtrl*& Field, TNuvUICtrl* Value)
{
    if (Field == Value) return false;
    if (Field) Field->RemoveFromNotifyList(&Control);
    Field = Value;
    if (Value) {
        Value->FreeNotification(&Control);
        Value->AddToNotifyList(&Control);
    }
    return true;
}

TNuvCompleteColorSet* SharedColorSet(const TNuvUICtrl* UICtrl, TNuvUIUsageTypes UIUsage)
{
    return UsesUICtrl(UICtrl, UIUsage, eutColorSet) ? UICtrl->GetColorSet() : nullptr;
}

// ---------------------------------------------------------------------------------------
// Settings store

void TNuvUICtrl::SetStoreCtrl(TNuvStoreCtrl* Value)
{
#ifdef TARVIK_HAVE_STORE
    if (Value == fStoreCtrl) return;
    if (fStoreCtrl) fStoreCtrl->RemoveFromNotifyList(this);
    fStoreCtrl = Value;
    if (Value) {
        Value->FreeNotification(this);
        Value->AddToNotifyList(this);
    }
#endif
}

void TNuvUICtrl::LoadFromStore()
{
    // Filled in with the settings keys below.
}

void TNuvUICtrl::SaveToStore()
{
}

} // namespace tarvik
