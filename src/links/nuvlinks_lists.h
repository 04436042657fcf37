#pragma once
// The links of the general lookup combo and of the font and colour pickers. The cell text
// is the picker's text: the lookup combo's own text, the font or colour name of the
// selected item.
#include "editors/TarvikColorComboBox.h"
#include "editors/TarvikComboBox.h"
#include "editors/TarvikFontComboBox.h"
#include "links/NuvEditorLink.h"
#include <memory>

namespace tarvik {

// The height a picker link gives its picker. On the original platform it is the height
// of the box together with its dropped-down list; here the list opens as a popup of its
// own and the box keeps the cell's height, so the height sets how many rows the list
// shows (at least one).
void SetPickerHeight(TCustomComboBox& Picker, Integer Height);

// ============================================================================
// TNuvLookUpComboBoxEditLink: a lookup combo holding the link's Items; the cell text is
// the combo's text, which may be one that is not in the list. A text that names an item
// in another letter case is written in the item's spelling.
class TNuvLookUpComboBoxEditLink : public TNuvEditorLink<TNuvLookUpComboBox, TNuvStartEditLink> {
public:
    explicit TNuvLookUpComboBoxEditLink(TComponent* AOwner);
    ~TNuvLookUpComboBoxEditLink() override;

    // The items each new combo gets (copied); owned by the link.
    TStrings* GetItems() const { return fItems.get(); }
    void SetItems(const TStrings* Value);
    // Kept with the link's settings; the combo's list height comes from the link.
    Integer GetDropDownCount() const { return fDropDownCount; }
    void SetDropDownCount(Integer Value) { fDropDownCount = Value; }

    void SetRect(TRect R) override;
    String GetEditorValue() override;
    void SetEditorValue(const String& S) override;

protected:
    void ApplySettings(TNuvLookUpComboBox& Edit) override;

private:
    std::unique_ptr<TStringList> fItems;
    Integer fDropDownCount = 8;
};

// ============================================================================
// The font and colour links: the cell text selects the item of that name (any letter
// case) and the selected item's name is written back, in the list's spelling. A cell
// whose text names no item keeps it unless the user picks one.
template <class TPicker>
class TNuvListPickerLink : public TNuvEditorLink<TPicker, TNuvStartEditLink> {
public:
    using TNuvEditorLink<TPicker, TNuvStartEditLink>::TNuvEditorLink;

    void SetRect(TRect R) override
    {
        TNuvEditorLink<TPicker, TNuvStartEditLink>::SetRect(R);
        if (this->fEdit) SetPickerHeight(*this->fEdit, 100);
    }
    String GetEditorValue() override
    {
        if (!this->fEdit) return this->GetOriginalText();
        const Integer index = this->fEdit->GetItemIndex();
        return index < 0 ? this->GetOriginalText() : this->fEdit->GetItems()->Get(index);
    }
    // An empty text selects nothing, so that Esc also restores an empty cell.
    void SetEditorValue(const String& S) override
    {
        if (this->fEdit) this->fEdit->SetItemIndex(S.empty() ? -1 : this->fEdit->GetItems()->IndexOf(S));
    }
};

extern template class TNuvEditorLink<TNuvLookUpComboBox, TNuvStartEditLink>;
extern template class TNuvEditorLink<TNuvFontComboBox, TNuvStartEditLink>;
extern template class TNuvEditorLink<TNuvColorComboBox, TNuvStartEditLink>;
extern template class TNuvListPickerLink<TNuvFontComboBox>;
extern template class TNuvListPickerLink<TNuvColorComboBox>;

// ============================================================================
// TNuvFontComboBoxEditLink: a cell holding a font family name.
class TNuvFontComboBoxEditLink : public TNuvListPickerLink<TNuvFontComboBox> {
public:
    using TNuvListPickerLink::TNuvListPickerLink;
};

// ============================================================================
// TNuvColorComboBoxEditLink: a cell holding a colour name. Its four settings are kept
// with the link; the picker keeps its own defaults.
class TNuvColorComboBoxEditLink : public TNuvListPickerLink<TNuvColorComboBox> {
public:
    using TNuvListPickerLink::TNuvListPickerLink;

    bool GetShowSystemColors() const { return fShowSystemColors; }
    void SetShowSystemColors(bool Value) { fShowSystemColors = Value; }
    bool GetShowAdditionalColors() const { return fShowAdditionalColors; }
    void SetShowAdditionalColors(bool Value) { fShowAdditionalColors = Value; }
    bool GetShowCustomColor() const { return fShowCustomColor; }
    void SetShowCustomColor(bool Value) { fShowCustomColor = Value; }
    Integer GetPreviewBoxWidth() const { return fPreviewBoxWidth; }
    void SetPreviewBoxWidth(Integer Value) { fPreviewBoxWidth = Value; }

private:
    bool fShowSystemColors = true;
    bool fShowAdditionalColors = true;
    bool fShowCustomColor = true;
    Integer fPreviewBoxWidth = 40;
};

} // namespace tarvik
