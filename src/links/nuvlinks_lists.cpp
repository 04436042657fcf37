#include "links/nuvlinks_lists.h"
#include <algorithm>

namespace tarvik {

template class TNuvEditorLink<TNuvLookUpComboBox, TNuvStartEditLink>;
template class TNuvEditorLink<TNuvFontComboBox, TNuvStartEditLink>;
template class TNuvEditorLink<TNuvColorComboBox, TNuvStartEditLink>;
template class TNuvListPickerLink<TNuvFontComboBox>;
template class TNuvListPickerLink<TNuvColorComboBox>;

void SetPickerHeight(TCustomComboBox& Picker, Integer Height)
{
    const Integer row = std::max<Integer>(1, Picker.GetItemHeight());
    Picker.SetDropDownCount(std::max<Integer>(1, (Height - Picker.GetHeight()) / row));
}

// ============================================================================
// TNuvLookUpComboBoxEditLink

TNuvLookUpComboBoxEditLink::TNuvLookUpComboBoxEditLink(TComponent* AOwner)
    : TNuvEditorLink(AOwner), fItems(std::make_unique<TStringList>())
{
}

TNuvLookUpComboBoxEditLink::~TNuvLookUpComboBoxEditLink() = default;

void TNuvLookUpComboBoxEditLink::SetItems(const TStrings* Value)
{
    if (!Value) fItems->Clear();
    else if (Value != fItems.get()) fItems->Assign(*Value);
}

void TNuvLookUpComboBoxEditLink::SetRect(TRect R)
{
    TNuvEditorLink::SetRect(R);
    if (fEdit) SetPickerHeight(*fEdit, 100);
}

void TNuvLookUpComboBoxEditLink::ApplySettings(TNuvLookUpComboBox& Edit)
{
    Edit.SetItems(fItems.get());
}

String TNuvLookUpComboBoxEditLink::GetEditorValue()
{
    return fEdit ? fEdit->GetAsItem() : GetOriginalText();
}

void TNuvLookUpComboBoxEditLink::SetEditorValue(const String& S)
{
    if (fEdit) fEdit->SetAsItem(S);
}

} // namespace tarvik
