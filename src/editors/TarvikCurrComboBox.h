#pragma once
// TNuvEMUComboBox: a picker of one of the twelve national currencies replaced by the euro
// (compute/TarvikCurrency.h), listed as numbers, codes or names.
#include "compute/TarvikCurrency.h"
#include "editors/TarvikComboBox.h"

namespace tarvik {

// Its value is the currency 1..12 (0 for none). Once the list is loaded the value is the
// selected item; before that, the stored one.
class TNuvEMUComboBox : public TNuvCustomComboBox {
public:
    explicit TNuvEMUComboBox(TComponent* AOwner = nullptr);

    Byte GetEMU();
    // Values above 12 leave the choice as it is (the text is shown again).
    void SetEMU(Byte Value);
    // The chosen currency's code, name and euro rate; empty or 0 for none.
    String GetEMUShort();
    // Selects the currency of the code (any letter case); a text that is no code selects none.
    void SetEMUShort(const String& Value);
    String GetEMULong();
    // Selects the first currency whose name contains the text; none when no name does.
    void SetEMULong(const String& Value);
    Extended GetEMURate();
    // The rate follows the currency: writing it does nothing.
    void SetEMURate(Extended) {}
    TNuvEMUFormatType GetEMUFormat() const { return FEMUFormat; }
    // Lists the currencies again in the new form once they are listed.
    void SetEMUFormat(TNuvEMUFormatType Value);

    void LoadItems() override;

    bool ListOnly() const override { return true; }

protected:
    void Change() override;
    QVariant QtValue() override;
    bool SetQtValue(const QVariant& Value) override;
    void ClearChoice() override;

private:
    void ShowEMUText();

    Byte FEMU = 0;
    TNuvEMUFormatType FEMUFormat = eefShortEMU;
};

} // namespace tarvik
