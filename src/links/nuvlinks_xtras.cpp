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
    // The chosen country in the list's spelling; a text that names none, left as it was,
    // keeps the cell's own text.
    const Integer index = fEdit->GetItemIndex();
    const String shown = index >= 0 ? fEdit->GetItems()->Get(index) : TrimText(fEdit->GetText());
    if (index < 0 && LocaleSameText(shown, TrimText(GetOriginalText()))) return GetOriginalText();
    return index >= 0 ? shown : String();
}

} // namespace tarvik
