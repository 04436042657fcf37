#include "links/nuvlinks_xtras.h"
#include "compute/TarvikConvert.h"
#include "links/nuvlinks_lists.h"

namespace tarvik {

template class TNuvEditorLink<TNuvCountryComboBox, TNuvStartEditLink>;

void TNuvCountryComboBoxEditLink::SetupEditor(TNuvCountryComboBox& Edit)
{
    ReloadCountryTable();
    Edit.LoadItems();
}

void TNuvCountryComboBoxEditLink::ApplySettings(TNuvCountryComboBox& Edit)
{
    SetPickerHeight(Edit, 200);
}

void TNuvCountryComboBoxEditLink::SetEditorValue(const String& S)
{
    if (!fEdit) return;
    fEdit->SetDisplayName(S);
    if (fEdit->GetElementNo() < 0 && !S.empty()) fEdit->SetText(S);
}

String TNuvCountryComboBoxEditLink::GetEditorValue()
{
    if (!fEdit) return GetOriginalText();
    const Integer index = fEdit->GetItemIndex();
    if (index >= 0) return fEdit->GetItems()->Get(index);
    // Nothing chosen: a text left as it was keeps the cell's own.
    if (LocaleSameText(TrimText(fEdit->GetText()), TrimText(GetOriginalText()))) return GetOriginalText();
    return String();
}

} // namespace tarvik
