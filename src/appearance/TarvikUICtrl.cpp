#include "appearance/TarvikUICtrl.h"
#include "appearance/TarvikStoreCtrl.h"
#include "globals/TarvikMessages.h"
#include "platform/ui/Forms.h"
#include <QCoreApplication>
#include <algorithm>
#include <exception>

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

// One colour-set key: Boolean values go through the store's Boolean reads and writes,
// everything else (colours, sizes, font-style masks, ordinals) through its integers.
struct TColorSetKey {
    TNuvMsg Key;
    bool Boolean;
    Integer (*Get)(const TNuvCompleteColorSet&);
    void (*Set)(TNuvCompleteColorSet&, Integer);
};

#define TARVIK_KEY_BOOL(P)                                                                      \
    TColorSetKey{TNuvMsg::Key##P, true, [](const TNuvCompleteColorSet& s) -> Integer { return s.Get##P() ? 1 : 0; }, \
                 [](TNuvCompleteColorSet& s, Integer v) { s.Set##P(v != 0); }}
#define TARVIK_KEY_INT(P)                                                                       \
    TColorSetKey{TNuvMsg::Key##P, false, [](const TNuvCompleteColorSet& s) -> Integer { return s.Get##P(); }, \
                 [](TNuvCompleteColorSet& s, Integer v) { s.Set##P(v); }}
#define TARVIK_KEY_STYLE(P)                                                                     \
    TColorSetKey{TNuvMsg::Key##P, false,                                                        \
                 [](const TNuvCompleteColorSet& s) -> Integer { return FontStylesToMask(s.Get##P()); }, \
                 [](TNuvCompleteColorSet& s, Integer v) { s.Set##P(FontStylesFromMask(v)); }}
// An ordinal outside the enumeration is not a value of it: the property stays.
#define TARVIK_KEY_ORD(P, T, Last)                                                              \
    TColorSetKey{TNuvMsg::Key##P, false,                                                        \
                 [](const TNuvCompleteColorSet& s) -> Integer { return static_cast<Integer>(s.Get##P()); }, \
                 [](TNuvCompleteColorSet& s, Integer v) {                                       \
                     if (v >= 0 && v <= static_cast<Integer>(Last)) s.Set##P(static_cast<T>(v)); \
                 }}

// In write order.
const TColorSetKey ColorSetKeys[] = {
    TARVIK_KEY_BOOL(Flat), TARVIK_KEY_BOOL(ShowFocus), TARVIK_KEY_BOOL(HotTracking),
    TARVIK_KEY_INT(BorderSize), TARVIK_KEY_INT(BorderColor), TARVIK_KEY_INT(BorderFocusColor),
    TARVIK_KEY_INT(BorderHotColor), TARVIK_KEY_INT(BorderDisabledColor),
    TARVIK_KEY_BOOL(FlatBtns), TARVIK_KEY_BOOL(LineEdit), TARVIK_KEY_BOOL(NumDiff),
    TARVIK_KEY_INT(DisabledColor), TARVIK_KEY_INT(RWColor), TARVIK_KEY_INT(ROColor), TARVIK_KEY_INT(FocusColor),
    TARVIK_KEY_INT(HotColor),
    TARVIK_KEY_INT(RWFontColor), TARVIK_KEY_INT(ROFontColor), TARVIK_KEY_INT(FocusFontColor),
    TARVIK_KEY_INT(HotFontColor),
    TARVIK_KEY_STYLE(RWFontStyle), TARVIK_KEY_STYLE(ROFontStyle), TARVIK_KEY_STYLE(FocusFontStyle),
    TARVIK_KEY_STYLE(HotFontStyle),
    TARVIK_KEY_INT(ListColor), TARVIK_KEY_INT(ListFontColor), TARVIK_KEY_INT(ListHighlightColor),
    TARVIK_KEY_INT(ListHighlightFontColor),
    TARVIK_KEY_INT(RWSpecialColor), TARVIK_KEY_INT(ROSpecialColor), TARVIK_KEY_INT(FocusSpecialColor),
    TARVIK_KEY_INT(HotSpecialColor),
    TARVIK_KEY_INT(RWSpecialFontColor), TARVIK_KEY_INT(ROSpecialFontColor), TARVIK_KEY_INT(FocusSpecialFontColor),
    TARVIK_KEY_INT(HotSpecialFontColor),
    TARVIK_KEY_STYLE(RWSpecialFontStyle), TARVIK_KEY_STYLE(ROSpecialFontStyle),
    TARVIK_KEY_STYLE(FocusSpecialFontStyle), TARVIK_KEY_STYLE(HotSpecialFontStyle),
    TARVIK_KEY_BOOL(XPThemesCombos),
    TARVIK_KEY_INT(NumPosFontColor), TARVIK_KEY_INT(NumNegFontColor), TARVIK_KEY_STYLE(NumPosFontStyle),
    TARVIK_KEY_STYLE(NumNegFontStyle),
    TARVIK_KEY_INT(BoxFrameSize), TARVIK_KEY_INT(BoxFrameColor), TARVIK_KEY_INT(BoxFrameFocusColor),
    TARVIK_KEY_INT(BoxFrameHotColor), TARVIK_KEY_INT(BoxFrameDisabledColor), TARVIK_KEY_INT(BoxNullColor),
    TARVIK_KEY_INT(ItemRWColor), TARVIK_KEY_INT(ItemROColor), TARVIK_KEY_INT(ItemFocusColor),
    TARVIK_KEY_INT(ItemHotColor), TARVIK_KEY_INT(ItemDisabledColor),
    TARVIK_KEY_INT(MarkRWColor), TARVIK_KEY_INT(MarkROColor), TARVIK_KEY_INT(MarkFocusColor),
    TARVIK_KEY_INT(MarkHotColor), TARVIK_KEY_INT(MarkDisabledColor),
    TARVIK_KEY_STYLE(ItemRWFontStyle), TARVIK_KEY_STYLE(ItemROFontStyle), TARVIK_KEY_STYLE(ItemFocusFontStyle),
    TARVIK_KEY_STYLE(ItemHotFontStyle),
    TARVIK_KEY_ORD(ItemStyle, TNuvLabelStyle, elsSunken),
    TARVIK_KEY_INT(HeadingColor), TARVIK_KEY_INT(HeadingFocusColor), TARVIK_KEY_INT(HeadingHotColor),
    TARVIK_KEY_INT(HeadingDisabledColor),
    TARVIK_KEY_INT(HeadingBkColor), TARVIK_KEY_INT(HeadingFocusBkColor), TARVIK_KEY_INT(HeadingHotBkColor),
    TARVIK_KEY_INT(HeadingDisabledBkColor),
    TARVIK_KEY_STYLE(HeadingFontStyle), TARVIK_KEY_STYLE(HeadingFocusFontStyle),
    TARVIK_KEY_STYLE(HeadingHotFontStyle),
    TARVIK_KEY_ORD(HeadingStyle, TNuvLabelStyle, elsSunken),
    TARVIK_KEY_ORD(GroupFrameStyle, TNuvGroupFrameStyle, egfsRound),
    TARVIK_KEY_INT(GroupFrameWidth),
};

#undef TARVIK_KEY_BOOL
#undef TARVIK_KEY_INT
#undef TARVIK_KEY_STYLE
#undef TARVIK_KEY_ORD

void ReadColorSetKey(TNuvStoreCtrl& Store, TNuvCompleteColorSet& Set, const TColorSetKey& K)
{
    const String& key = Msg(K.Key);
    const Integer current = K.Get(Set);
    K.Set(Set, K.Boolean ? (Store.ReadBoolean(key, current != 0) ? 1 : 0) : Store.ReadInteger(key, current));
}

void WriteColorSetKey(TNuvStoreCtrl& Store, const TNuvCompleteColorSet& Set, const TColorSetKey& K)
{
    if (K.Boolean)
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
        const TColorSetKey* disabled = nullptr;
        for (const TColorSetKey& k : ColorSetKeys) {
            if (k.Key == TNuvMsg::KeyDisabledColor) {
                disabled = &k;
                continue;
            }
            ReadColorSetKey(st, *fColorSet, k);
            if (k.Key == TNuvMsg::KeyHotColor && disabled) ReadColorSetKey(st, *fColorSet, *disabled);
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
        for (const TColorSetKey& k : ColorSetKeys) WriteColorSetKey(st, *fColorSet, k);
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
