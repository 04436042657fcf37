/*
 * A combo of the EMU currencies 1..EMUCurrencyCount, shown as numbers, codes or names. Item i
 * holds currency i+1, so FEMU is the item index plus one, and 0 (item index -1) means none. FEMU
 * holds the choice until the list is loaded; after that, GetEMU refreshes it from the selection.
 */
#include "editors/TarvikCurrComboBox.h"
#include "compute/TarvikConvert.h"

namespace tarvik {

TNuvEMUComboBox::TNuvEMUComboBox(TComponent* AOwner) : TNuvCustomComboBox(AOwner)
{
    SetDropDownCount(8);
}

void TNuvEMUComboBox::ShowEMUText()
{
    switch (FEMUFormat) {
    case eefShortEMU: SetText(EMUCurrencyCodes[FEMU]); break;
    case eefLongEMU: SetText(EMUCurrencyNames[FEMU]); break;
    // In numeric form, no currency shows an empty text rather than "0".
    case eefNumeric: SetText(FEMU == 0 ? String() : IntToText(FEMU)); break;
    }
}

void TNuvEMUComboBox::LoadItems()
{
    TStrings* items = GetItems();
    items->Clear();
    for (Integer i = 1; i <= EMUCurrencyCount; ++i) {
        switch (FEMUFormat) {
        case eefNumeric: items->Add(IntToText(i)); break;
        case eefShortEMU: items->Add(EMUCurrencyCodes[i]); break;
        case eefLongEMU: items->Add(EMUCurrencyNames[i]); break;
        }
    }
    ShowEMUText();
    // FEMU 0 gives index -1, so nothing is selected.
    SetItemIndex(Integer(FEMU) - 1);
}

void TNuvEMUComboBox::Change()
{
    FEMU = static_cast<Byte>(GetItemIndex() + 1);
    TNuvCustomComboBox::Change();
}

Byte TNuvEMUComboBox::GetEMU()
{
    if (IsLoaded()) FEMU = static_cast<Byte>(GetItemIndex() + 1);
    return FEMU;
}

void TNuvEMUComboBox::SetEMU(Byte Value)
{
    // Compares against the selection as GetEMU reads it, not against a stale FEMU.
    if (Value == GetEMU()) return;
    if (Value <= EMUCurrencyCount) {
        FEMU = Value;
        SetItemIndex(Integer(Value) - 1);
    }
    ShowEMUText();
    ValueNotice();
}

String TNuvEMUComboBox::GetEMUShort()
{
    return EMUCurrencyCodes[GetEMU()];
}

void TNuvEMUComboBox::SetEMUShort(const String& Value)
{
    SetEMU(static_cast<Byte>(EMUIndexOfCode(Value)));
}

String TNuvEMUComboBox::GetEMULong()
{
    return EMUCurrencyNames[GetEMU()];
}

void TNuvEMUComboBox::SetEMULong(const String& Value)
{
    SetEMU(static_cast<Byte>(EMUIndexOfName(Value)));
}

Extended TNuvEMUComboBox::GetEMURate()
{
    return EMUEuroRates[GetEMU()];
}

void TNuvEMUComboBox::SetEMUFormat(TNuvEMUFormatType Value)
{
    if (Value == FEMUFormat) return;
    // The choice, before the list is cleared.
    GetEMU();
    FEMUFormat = Value;
    if (IsLoaded())
        LoadItems();
    else
        ShowEMUText();
}

} // namespace tarvik
