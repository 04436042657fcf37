#include "appearance/TarvikUICtrl.h"
#include "appearance/TarvikStoreCtrl.h"
#include "globals/TarvikMessages.h"
#include "platform/ui/Forms.h"
#include <QCoreApplication>
#include <algorithm>
#include <exception>
#include <vector>

namespace tarvik {

namespace {
// While the application shuts down, linked editors are going away too; they are not
// asked to take up their own colours again.
bool ApplicationShuttingDown()
{
    return Application->Terminated() || QCoreApplication::closingDown();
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
    if (fStoreCtrl) fStoreCtrl->RemoveFromNotifyList(this);
    fStoreCtrl = nullptr;
    // Linked editors find no shared set now and fall back to their own.
    if (!ApplicationShuttingDown()) {
        try {
            NotifyColorSetChange();
        } catch (...) {
            // A destructor cannot pass the failure on; show it instead.
            Application->HandleException(this, std::current_exception());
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

// A control that unregisters (or is destroyed) while the clients are told is skipped.
template <typename F>
void TNuvUICtrl::ForEachClient(F Call)
{
    ForEachStillListed(fNotifyList, &TNotifyEntry::Control, Call);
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
        if (AComponent == fStoreCtrl) fStoreCtrl = nullptr;
        RemoveFromNotifyList(AComponent);
    }
    TComponent::Notification(AComponent, Operation);
}

bool SetUICtrlLink(TComponent& Control, TNuvUICtrl*& Field, TNuvUICtrl* Value)
{
    if (Field == Value) return false;
    TNuvUICtrl* old = Field;
    Field = Value;
    // A controller whose removal notice is running is half destroyed: nothing may be
    // called on it.
    if (old && !old->IsDestroying()) {
        old->RemoveFromNotifyList(&Control);
        old->RemoveFreeNotification(&Control);
    }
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
    if (Value == fStoreCtrl) return;
    if (fStoreCtrl) fStoreCtrl->RemoveFromNotifyList(this);
    fStoreCtrl = Value;
    if (Value) {
        Value->FreeNotification(this);
        Value->AddToNotifyList(this);
    }
}

namespace {

// The colour set's stored fields in write order, which is the order of their keys in
// the message table.
const std::vector<const TNuvColorSetField*>& ColorSetKeys()
{
    static const std::vector<const TNuvColorSetField*> keys = [] {
        std::vector<const TNuvColorSetField*> out;
        for (const TNuvColorSetField& f : TNuvCompleteColorSet::Fields())
            if (f.Stored()) out.push_back(&f);
        std::ranges::stable_sort(out, {}, &TNuvColorSetField::Key);
        return out;
    }();
    return keys;
}

// Boolean values go through the store's Boolean reads and writes, everything else
// (colours, sizes, font-style masks, ordinals) through its integers.
void ReadColorSetKey(TNuvStoreCtrl& Store, TNuvCompleteColorSet& Set, const TNuvColorSetField& K)
{
    const String& key = Msg(K.Key);
    const Integer current = K.Get(Set);
    K.Set(Set, K.Type == ecfBoolean ? (Store.ReadBoolean(key, current != 0) ? 1 : 0) : Store.ReadInteger(key, current));
}

void WriteColorSetKey(TNuvStoreCtrl& Store, const TNuvCompleteColorSet& Set, const TNuvColorSetField& K)
{
    if (K.Type == ecfBoolean)
        Store.WriteBoolean(Msg(K.Key), K.Get(Set) != 0);
    else
        Store.WriteInteger(Msg(K.Key), K.Get(Set));
}

// Points the store at Section, opens it and runs Body (when a medium opened), then
// closes the store, runs Between and puts both sections back. Every step after the
// first runs also when an earlier one failed; the first failure is passed on.
template <typename B, typename F>
void WithStoreSection(TNuvStoreCtrl& Store, const String& Section, B Body, F Between)
{
    const String iniSection = Store.GetIniSection(), regSection = Store.GetRegSection();
    Store.SetIniSection(Section);
    Store.SetRegSection(Section);
    std::exception_ptr failure;
    auto step = [&failure](auto&& Run) {
        try {
            Run();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    };
    step([&] {
        Store.OpenStorage();
        // A store without a medium has nothing to give: its reads would answer false
        // and empty text, not the current values.
        if (Store.GetOpened()) Body();
    });
    step([&] { Store.CloseStorage(); });
    step(Between);
    Store.SetIniSection(iniSection);
    Store.SetRegSection(regSection);
    if (failure) std::rethrow_exception(failure);
}

} // namespace

void TNuvUICtrl::ReadGroups()
{
    TNuvStoreCtrl& st = *fStoreCtrl;
    auto readBool = [&st](TNuvMsg Key, bool& Field) { Field = st.ReadBoolean(Msg(Key), Field); };
    if (fStoreOptions.Contains(eutBlank_Null)) {
        fNullStr = st.ReadString(Msg(TNuvMsg::KeyNullStr), fNullStr);
        readBool(TNuvMsg::KeyAllowKbdNull, fAllowKbdNull);
        readBool(TNuvMsg::KeyBlankWhenNull, fBlankWhenNull);
        readBool(TNuvMsg::KeyBlankWhenZero, fBlankWhenZero);
        readBool(TNuvMsg::KeyBlankIsNull, fBlankIsNull);
        readBool(TNuvMsg::KeyDateBlankWhenNull, fDateBlankWhenNull);
        readBool(TNuvMsg::KeyDateBlankWhenZero, fDateBlankWhenZero);
        readBool(TNuvMsg::KeyDateBlankIsNull, fDateBlankIsNull);
        readBool(TNuvMsg::KeyCurrBlankWhenNull, fCurrBlankWhenNull);
        readBool(TNuvMsg::KeyCurrBlankWhenZero, fCurrBlankWhenZero);
        readBool(TNuvMsg::KeyCurrBlankIsNull, fCurrBlankIsNull);
        readBool(TNuvMsg::KeyUseTypesInBlanks, fUseTypesInBlanks);
    }
    if (fStoreOptions.Contains(eutNavigation)) {
        readBool(TNuvMsg::KeyEnterAsTab, fEnterAsTab);
        readBool(TNuvMsg::KeyESCAsUndo, fESCAsUndo);
        readBool(TNuvMsg::KeyArrowsAsTab, fArrowsAsTab);
        readBool(TNuvMsg::KeyNoTabStopOnReadOnly, fNoTabStopOnReadOnly);
    }
    if (fStoreOptions.Contains(eutColorSet) && fColorSet) {
        // Read order differs from write order in one place: the disabled colour comes
        // after the four state colours.
        const TNuvColorSetField* disabled = nullptr;
        for (const TNuvColorSetField* k : ColorSetKeys()) {
            if (k->Key == TNuvMsg::KeyDisabledColor) {
                disabled = k;
                continue;
            }
            ReadColorSetKey(st, *fColorSet, *k);
            if (k->Key == TNuvMsg::KeyHotColor && disabled) ReadColorSetKey(st, *fColorSet, *disabled);
        }
    }
    if (fStoreOptions.Contains(eutFormat)) readBool(TNuvMsg::KeyNegAsBrackets, fNegAsBrackets);
}

void TNuvUICtrl::WriteGroups()
{
    TNuvStoreCtrl& st = *fStoreCtrl;
    auto writeBool = [&st](TNuvMsg Key, bool Value) { st.WriteBoolean(Msg(Key), Value); };
    if (fStoreOptions.Contains(eutBlank_Null)) {
        st.WriteString(Msg(TNuvMsg::KeyNullStr), fNullStr);
        writeBool(TNuvMsg::KeyAllowKbdNull, fAllowKbdNull);
        writeBool(TNuvMsg::KeyUseTypesInBlanks, fUseTypesInBlanks);
        writeBool(TNuvMsg::KeyBlankWhenNull, fBlankWhenNull);
        writeBool(TNuvMsg::KeyBlankWhenZero, fBlankWhenZero);
        writeBool(TNuvMsg::KeyBlankIsNull, fBlankIsNull);
        writeBool(TNuvMsg::KeyDateBlankWhenNull, fDateBlankWhenNull);
        writeBool(TNuvMsg::KeyDateBlankWhenZero, fDateBlankWhenZero);
        writeBool(TNuvMsg::KeyDateBlankIsNull, fDateBlankIsNull);
        writeBool(TNuvMsg::KeyCurrBlankWhenNull, fCurrBlankWhenNull);
        writeBool(TNuvMsg::KeyCurrBlankWhenZero, fCurrBlankWhenZero);
        writeBool(TNuvMsg::KeyCurrBlankIsNull, fCurrBlankIsNull);
    }
    if (fStoreOptions.Contains(eutNavigation)) {
        writeBool(TNuvMsg::KeyEnterAsTab, fEnterAsTab);
        writeBool(TNuvMsg::KeyESCAsUndo, fESCAsUndo);
        writeBool(TNuvMsg::KeyArrowsAsTab, fArrowsAsTab);
        writeBool(TNuvMsg::KeyNoTabStopOnReadOnly, fNoTabStopOnReadOnly);
    }
    if (fStoreOptions.Contains(eutColorSet) && fColorSet)
        for (const TNuvColorSetField* k : ColorSetKeys()) WriteColorSetKey(st, *fColorSet, *k);
    if (fStoreOptions.Contains(eutFormat)) writeBool(TNuvMsg::KeyNegAsBrackets, fNegAsBrackets);
}

void TNuvUICtrl::LoadFromStore()
{
    if (!fStoreCtrl) return;
    // The end of the colour set's update tells every linked editor once more, so each
    // takes up its colours and redraws after a load, changed or not.
    WithStoreSection(*fStoreCtrl, fStoreSection, [this] { ReadGroups(); }, [this] {
        if (fColorSet) fColorSet->EndUpdate();
    });
}

void TNuvUICtrl::SaveToStore()
{
    if (!fStoreCtrl) return;
    WithStoreSection(*fStoreCtrl, fStoreSection, [this] { WriteGroups(); }, [] {});
}

} // namespace tarvik
