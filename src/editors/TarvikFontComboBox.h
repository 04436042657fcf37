#pragma once
// The font picker: an owner-drawn combo box listing the installed font families, filtered
// by device, font type and pitch, sorted by name, each item with a sample box in which
// FontSample is drawn in that font. The text of the selected item is the font's name.
#include "editors/TarvikComboBox.h"
#include "editors/TarvikListObjects.h"
#include <memory>

namespace tarvik {

class TNuvFontComboBox : public TNuvCustomComboBox {
public:
    explicit TNuvFontComboBox(TComponent* AOwner = nullptr);
    ~TNuvFontComboBox() override;

    TNuvDevices GetDevices() const { return fFontSelObj->GetDevices(); }
    void SetDevices(TNuvDevices Value);
    TNuvFontTypes GetFontTypes() const { return fFontSelObj->GetFontTypes(); }
    void SetFontTypes(TNuvFontTypes Value);
    TNuvFontPitches GetFontPitches() const { return fFontSelObj->GetFontPitches(); }
    void SetFontPitches(TNuvFontPitches Value);
    // The selected font's name; setting a name that no item carries exactly (not
    // installed, or filtered out) is ignored.
    const String& GetSelectedFont() const { return fFontSelObj->GetSelectedFont(); }
    void SetSelectedFont(const String& Value);
    const String& GetFontSample() const { return fFontSelObj->GetFontSample(); }
    void SetFontSample(const String& Value);
    Integer GetShowBoxWidth() const { return fFontSelObj->GetShowBoxWidth(); }
    void SetShowBoxWidth(Integer Value);
    bool GetShowBoxBorder() const { return fFontSelObj->GetShowBoxBorder(); }
    void SetShowBoxBorder(bool Value);
    bool GetShowBox() const { return fFontSelObj->GetShowBox(); }
    void SetShowBox(bool Value);
    bool GetShowStyledText() const { return fFontSelObj->GetShowStyledText(); }
    void SetShowStyledText(bool Value);

    // Fills the list from the font lists and selects SelectedFont (cleared when it is no
    // longer listed).
    void RefreshFontItems();
    TNuvFontListObject* FontListObject() const { return fFontSelObj.get(); }

    // A selection made from code: SelectedFont follows it too.
    void SetItemIndex(Integer Value) override;

    void SetParent(QWidget* AParent) override;
    void DrawItem(Integer Index, const TRect& Rect, TOwnerDrawState State) override;
    Integer MeasureItemWidth(Integer Index) override { return fFontSelObj->ItemWidth(*GetFont(), Index); }

protected:
    void Loaded() override;
    void Change() override;
    QVariant QtValue() override;
    bool SetQtValue(const QVariant& Value) override;

private:
    // The item carrying exactly Name, -1 when none.
    Integer ExactIndexOf(const String& Name) const;
    void SyncSelectedFont();
    void Repaint();

    std::unique_ptr<TNuvFontListObject> fFontSelObj;
};

} // namespace tarvik
