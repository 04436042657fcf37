#pragma once
// The shared appearance controller: one complete colour set plus the blank/null,
// navigation and number-format settings that any number of editors can take from it
// instead of carrying their own. Linked editors are told when something that affects
// their look changes; the settings can be kept in a settings store.
#include "appearance/TarvikColorSets.h"
#include "globals/TarvikGlobals.h"
#include "platform/rtl/Classes.h"
#include <algorithm>
#include <vector>

namespace tarvik {

class TNuvStoreCtrl;
class TNuvUICtrl;

// The kinds of control a controller serves; the kind decides which notices it receives.
enum TNuvUIClientKind : Byte {
    eukEditControl,  // colour update, redraw, redisplay
    eukButtonPanel,  // redraw only
    eukComboBox,     // colour update, redraw, redisplay
    eukPanel         // registered, but told nothing
};

// Implemented by every control that can link to a TNuvUICtrl (the edit controls, the
// panels and the combo boxes). The control is also a TComponent; it registers through
// AddToNotifyList when its UICtrl is set and unregisters when it drops the link or dies.
class INuvUIClient {
public:
    virtual ~INuvUIClient() = default;
    virtual TNuvUIClientKind UIClientKind() const = 0;
    // The controller's colour set changed: take the colours up again.
    virtual void UpdateColorSet() {}
    // The flat look changed: redraw the frame.
    virtual void Redraw() {}
    // A blank or null setting changed: show the value again.
    virtual void Display() {}
};

// Walks the entries of List as they were when the walk started; one that leaves the list
// on the way (matched by its Key member) is skipped, one added on the way is not visited.
template <typename TEntry, typename TKey, typename TCall>
void ForEachStillListed(const std::vector<TEntry>& List, TKey TEntry::*Key, TCall Call)
{
    const std::vector<TEntry> snapshot = List;
    for (const TEntry& e : snapshot)
        if (std::any_of(List.begin(), List.end(), [&](const TEntry& n) { return n.*Key == e.*Key; })) Call(e);
}

class TNuvUICtrl : public TComponent {
public:
    explicit TNuvUICtrl(TComponent* AOwner = nullptr);
    ~TNuvUICtrl() override;

    // The shared set; none only while the controller is being destroyed, when linked
    // editors must fall back to their own sets. Setting copies the given set.
    TNuvCompleteColorSet* GetColorSet() const { return fColorSet; }
    void SetColorSet(const TNuvCompleteColorSet& Value);

    TNuvStoreCtrl* GetStoreCtrl() const { return fStoreCtrl; }
    void SetStoreCtrl(TNuvStoreCtrl* Value);
    const String& GetStoreSection() const { return fStoreSection; }
    void SetStoreSection(const String& Value) { fStoreSection = Value; }
    TNuvUIUsageTypes GetStoreOptions() const { return fStoreOptions; }
    void SetStoreOptions(TNuvUIUsageTypes Value) { fStoreOptions = Value; }

    // Blank and null handling.
    bool GetAllowKbdNull() const { return fAllowKbdNull; }
    void SetAllowKbdNull(bool Value) { fAllowKbdNull = Value; }
    bool GetUseTypesInBlanks() const { return fUseTypesInBlanks; }
    void SetUseTypesInBlanks(bool Value) { UpdateDisplay(fUseTypesInBlanks, Value); }
    bool GetBlankWhenNull() const { return fBlankWhenNull; }
    void SetBlankWhenNull(bool Value) { UpdateDisplay(fBlankWhenNull, Value); }
    bool GetBlankIsNull() const { return fBlankIsNull; }
    void SetBlankIsNull(bool Value) { fBlankIsNull = Value; }
    bool GetBlankWhenZero() const { return fBlankWhenZero; }
    void SetBlankWhenZero(bool Value) { UpdateDisplay(fBlankWhenZero, Value); }
    bool GetDateBlankWhenNull() const { return fDateBlankWhenNull; }
    void SetDateBlankWhenNull(bool Value) { UpdateDisplay(fDateBlankWhenNull, Value); }
    bool GetDateBlankIsNull() const { return fDateBlankIsNull; }
    void SetDateBlankIsNull(bool Value) { fDateBlankIsNull = Value; }
    bool GetDateBlankWhenZero() const { return fDateBlankWhenZero; }
    void SetDateBlankWhenZero(bool Value) { UpdateDisplay(fDateBlankWhenZero, Value); }
    bool GetCurrBlankWhenNull() const { return fCurrBlankWhenNull; }
    void SetCurrBlankWhenNull(bool Value) { UpdateDisplay(fCurrBlankWhenNull, Value); }
    bool GetCurrBlankIsNull() const { return fCurrBlankIsNull; }
    void SetCurrBlankIsNull(bool Value) { fCurrBlankIsNull = Value; }
    bool GetCurrBlankWhenZero() const { return fCurrBlankWhenZero; }
    void SetCurrBlankWhenZero(bool Value) { UpdateDisplay(fCurrBlankWhenZero, Value); }
    const String& GetNullStr() const { return fNullStr; }
    void SetNullStr(const String& Value) { UpdateDisplay(fNullStr, Value); }

    // The blank settings an editor of the given data type follows: the date or currency
    // triple when UseTypesInBlanks is on, the general one otherwise.
    bool BlankWhenNullFor(TNuvBlankType DataType) const;
    bool BlankWhenZeroFor(TNuvBlankType DataType) const;
    bool BlankIsNullFor(TNuvBlankType DataType) const;

    // Number format.
    bool GetNegAsBrackets() const { return fNegAsBrackets; }
    void SetNegAsBrackets(bool Value) { UpdateDisplay(fNegAsBrackets, Value); }

    // Keyboard navigation.
    bool GetEnterAsTab() const { return fEnterAsTab; }
    void SetEnterAsTab(bool Value) { fEnterAsTab = Value; }
    bool GetESCAsUndo() const { return fESCAsUndo; }
    void SetESCAsUndo(bool Value) { fESCAsUndo = Value; }
    bool GetArrowsAsTab() const { return fArrowsAsTab; }
    void SetArrowsAsTab(bool Value) { fArrowsAsTab = Value; }
    bool GetNoTabStopOnReadOnly() const { return fNoTabStopOnReadOnly; }
    void SetNoTabStopOnReadOnly(bool Value) { fNoTabStopOnReadOnly = Value; }

    String GetVersion() const { return u"5.6.1"; }
    void SetVersion(const String&) {}

    TNotifyEvent GetOnColorSetChange() const { return fOnColorSetChange; }
    void SetOnColorSetChange(TNotifyEvent Value) { fOnColorSetChange = std::move(Value); }
    TNuvSpecialColorEvent GetOnSpecialColor() const { return fOnSpecialColor; }
    void SetOnSpecialColor(TNuvSpecialColorEvent Value) { fOnSpecialColor = std::move(Value); }
    // Asks OnSpecialColor for Sender (an editor using the shared set); false without a handler.
    bool DecideSpecial(TObject* Sender) const;

    virtual void NotifyColorSetChange();
    virtual void NotifyFlatChange();
    virtual void NotifyDisplayChange();
    virtual void ColorSetChanged(TObject* Sender);
    virtual void ColorSetFlatChanged(TObject* Sender);
    // Registers a control that implements INuvUIClient; anything else, and a control
    // already registered, is ignored.
    virtual void AddToNotifyList(TComponent* Control);
    // Removes the control if it is registered.
    virtual void RemoveFromNotifyList(TComponent* Control);
    // Load or save the groups named in StoreOptions from or to StoreSection of the
    // linked store; nothing happens without a store.
    virtual void LoadFromStore();
    virtual void SaveToStore();

    // The registered controls, in registration order.
    int NotifyCount() const { return static_cast<int>(fNotifyList.size()); }
    TComponent* NotifyControl(int Index) const;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    struct TNotifyEntry {
        TComponent* Control;
        INuvUIClient* Client;
    };
    template <typename T>
    void UpdateDisplay(T& Field, const T& Value)
    {
        if (Field == Value) return;
        Field = Value;
        NotifyDisplayChange();
    }
    template <typename F>
    void ForEachClient(F Call);
    bool Listed(const TComponent* Control) const;
    void ReadGroups();
    void WriteGroups();

    TNuvStoreCtrl* fStoreCtrl = nullptr;
    String fStoreSection;
    TNuvCompleteColorSet* fColorSet = nullptr;
    TNuvUIUsageTypes fStoreOptions;
    bool fEnterAsTab = true, fESCAsUndo = true, fArrowsAsTab = true, fNoTabStopOnReadOnly = true;
    String fNullStr;
    bool fAllowKbdNull = true, fUseTypesInBlanks = false;
    bool fBlankWhenNull = false, fBlankWhenZero = false, fBlankIsNull = false;
    bool fDateBlankWhenNull = false, fDateBlankWhenZero = false, fDateBlankIsNull = false;
    bool fCurrBlankWhenNull = false, fCurrBlankWhenZero = false, fCurrBlankIsNull = false;
    bool fNegAsBrackets = false;
    TNotifyEvent fOnColorSetChange;
    TNuvSpecialColorEvent fOnSpecialColor;
    std::vector<TNotifyEntry> fNotifyList;
};

// The controller's set when Control takes its colours from UICtrl (linked, eutColorSet
// in UIUsage, and the controller still has a set); none means "use your own set".
TNuvCompleteColorSet* SharedColorSet(const TNuvUICtrl* UICtrl, TNuvUIUsageTypes UIUsage);

// Whether a setting group comes from the controller.
inline bool UsesUICtrl(const TNuvUICtrl* UICtrl, TNuvUIUsageTypes UIUsage, TNuvUIUsageType Group)
{
    return UICtrl != nullptr && UIUsage.Contains(Group);
}

// Moves Control's controller link (held in Field) to Value: unregisters from the old
// controller (unless that one is being destroyed: its removal notice is running),
// registers with the new one and asks for its removal notice. Returns false when
// Value is already linked.
bool SetUICtrlLink(TComponent& Control, TNuvUICtrl*& Field, TNuvUICtrl* Value);

} // namespace tarvik
