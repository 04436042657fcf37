#pragma once
// The country link: a cell holding a country's display name.
#include "editors/TarvikCountryComboBox.h"
#include "links/NuvEditorLink.h"

namespace tarvik {

extern template class TNuvEditorLink<TNuvCountryComboBox, TNuvStartEditLink>;

// ============================================================================
// TNuvCountryComboBoxEditLink: every edit reads the country file again (so changes on
// disk show in the next edit; a file that is missing or holds nothing keeps the table
// as it was), then lists the table. The cell text selects its country (any letter case);
// the selected country's name is written back, unless it is still the country the cell
// named, whose text then stays as it was. A text that names no country is shown as it
// is and stays in the cell unless the user changes it; a changed text that names no
// country leaves the cell empty.
class TNuvCountryComboBoxEditLink : public TNuvEditorLink<TNuvCountryComboBox, TNuvStartEditLink> {
public:
    using TNuvEditorLink::TNuvEditorLink;

    String GetEditorValue() override;
    void SetEditorValue(const String& S) override;

protected:
    void SetupEditor(TNuvCountryComboBox& Edit) override;
    void ApplySettings(TNuvCountryComboBox& Edit) override;
};

} // namespace tarvik
