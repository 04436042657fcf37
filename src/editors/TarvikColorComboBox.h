#pragma once
// The colour picker: an owner-drawn combo box of named colours (the standard, HTML,
// additional and system colour tables of TarvikGlobals2), each item with a colour box,
// and a last entry that opens the colour dialog for any other colour.
//
// With ShowCustomColor off there is no entry for other colours: a SelectColor that no
// item carries is kept but selects nothing, and no table entry ever takes it.
// ExecuteDialog reports whether a colour was confirmed in the dialog.
#include "editors/TarvikComboBox.h"
#include "editors/TarvikListObjects.h"
#include <memory>

namespace tarvik {

class TNuvColorComboBox : public TNuvCustomComboBox {
public:
    explicit TNuvColorComboBox(TComponent* AOwner = nullptr);
    ~TNuvColorComboBox() override;

    TColor GetSelectColor() const { return fColorSelObject->GetSelectColor(); }
    // Selects the first item carrying Value, else the custom entry (which takes Value).
    void SetSelectColor(TColor Value);
    bool GetShowSystemColors() const { return fColorSelObject->GetShowSystemColors(); }
    void SetShowSystemColors(bool Value);
    bool GetShowAdditionalColors() const { return fColorSelObject->GetShowAdditionalColors(); }
    void SetShowAdditionalColors(bool Value);
    bool GetShowHTMLColors() const { return fColorSelObject->GetShowHTMLColors(); }
    void SetShowHTMLColors(bool Value);
    bool GetShowCustomColor() const { return fColorSelObject->GetShowCustomColor(); }
    void SetShowCustomColor(bool Value);
    Integer GetShowBoxWidth() const { return fColorSelObject->GetShowBoxWidth(); }
    void SetShowBoxWidth(Integer Value);
    bool GetShowBoxBorder() const { return fColorSelObject->GetShowBoxBorder(); }
    void SetShowBoxBorder(bool Value);
    bool GetShowBox() const { return fColorSelObject->GetShowBox(); }
    void SetShowBox(bool Value);
    bool GetTextOnColorBackground() const { return fColorSelObject->GetTextOnColorBackground(); }
    void SetTextOnColorBackground(bool Value);
    bool GetShowStyledText() const { return fColorSelObject->GetShowStyledText(); }
    void SetShowStyledText(bool Value);

    // Opens the colour dialog on SelectColor with the shared custom colours (not on a
    // read-only combo, nor while the selection is changed by program, nor without the
    // custom entry). True when the user confirmed a colour: the custom entry then
    // carries it and is selected. Otherwise SelectColor follows the selected item.
    bool ExecuteDialog();
    // Rebuilds the list from the tables switched on and selects SelectColor's item.
    virtual void RefreshColorItems();

    TNuvColorListObject* ColorListObject() const { return fColorSelObject.get(); }

    // A selection made from code: SelectColor follows it too (no dialog opens).
    void SetItemIndex(Integer Value) override;

    void SetParent(QWidget* AParent) override;
    void DrawItem(Integer Index, const TRect& Rect, TOwnerDrawState State) override;
    Integer MeasureItemWidth(Integer Index) override { return fColorSelObject->ItemWidth(*GetFont(), Index); }

protected:
    void Loaded() override;
    void Change() override;
    // No item selected and SelectColor clNone.
    void ClearChoice() override;
    QVariant QtValue() override;
    bool SetQtValue(const QVariant& Value) override;

private:
    void SelectColorItem(TColor Color);
    void SyncSelectColor();
    void TableSwitched();
    void Repaint();

    std::unique_ptr<TNuvColorListObject> fColorSelObject;
    bool fHideDialog = false;
    bool fInChange = false;
};

} // namespace tarvik
