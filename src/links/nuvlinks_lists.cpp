/*
 * Compiles the editor-link templates for the lookup, font and colour pickers once, here, to match
 * the extern declarations in the header, and holds the shared list-height helper and the lookup
 * link's methods. The lookup link keeps its own item list, hands it to each combo in ApplySettings
 * and resizes the combo's list after every SetRect.
 */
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
    // A floor of one row keeps the division defined when the item height is zero. For example,
    // Height 100 with a 22-high box and rows of 16 gives (100 - 22) / 16 = 4 rows, and a Height
    // below the box's height still gives 1.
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
    // A null list empties the items. Passing the link's own list is skipped rather than assigned
    // onto itself.
    if (!Value) fItems->Clear();
    else if (Value != fItems.get()) fItems->Assign(*Value);
}

void TNuvLookUpComboBoxEditLink::SetRect(TRect R)
{
    TNuvEditorLink::SetRect(R);
    // Runs after the base has placed the box, because the row count is taken from the box's
    // current height.
    if (fEdit) SetPickerHeight(*fEdit, 100);
}

void TNuvLookUpComboBoxEditLink::ApplySettings(TNuvLookUpComboBox& Edit)
{
    Edit.SetItems(fItems.get());
}

String TNuvLookUpComboBoxEditLink::GetEditorValue()
{
    // Without a live combo the cell keeps its text.
    if (!fEdit) return GetOriginalText();
    const String text = fEdit->GetAsItem();
    const TStrings& items = *fEdit->GetItems();
    // Items that differ only in letter case each keep their own.
    for (Integer i = 0; i < items.Count(); ++i)
        if (items.Get(i) == text) return text;
    // The exact match comes first, so among items that differ only in case the one spelled as
    // typed wins over whichever IndexOf finds. A text that is in no item comes back unchanged.
    const Integer index = items.IndexOf(text);
    return index < 0 ? text : items.Get(index);
}

void TNuvLookUpComboBoxEditLink::SetEditorValue(const String& S)
{
    if (fEdit) fEdit->SetAsItem(S);
}

} // namespace tarvik
