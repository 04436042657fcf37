#pragma once
// The links of the calculation editors (currency, complex number, fraction) and of the
// euro-currency picker. The currency and fraction links exchange the editor's text; the
// complex link writes "R + iI" and reads that form and the older "R:I"; the picker link
// exchanges the currency code.
#include "editors/TarvikComplexEdit.h"
#include "editors/TarvikCurrComboBox.h"
#include "editors/TarvikCurrEdit.h"
#include "editors/TarvikFractionEdit.h"
#include "links/NuvEditorLink.h"

namespace tarvik {

// Compiled once, in nuvlinks_calcs.cpp.
extern template class TNuvEditorLink<TNuvCurrencyEdit>;
extern template class TNuvEditorLink<TNuvComplexEdit>;
extern template class TNuvEditorLink<TNuvFractEdit>;
extern template class TNuvEditorLink<TNuvEMUComboBox, TNuvStartEditLink>;

// ============================================================================
// TNuvCurrencyEditLink: the cell text is the currency editor's text. FormatType goes to
// the editor before CurrencyStr: a new editor starts on ecfFloat, takes a currency text
// only with ecfCustom, and takes the locale's again whenever FormatType changes, so the
// other order would never let the link's text through.
class TNuvCurrencyEditLink : public TNuvEditorLink<TNuvCurrencyEdit> {
public:
    using TNuvEditorLink::TNuvEditorLink;

    bool GetBoundsEnabled() const { return fBoundsEnabled; }
    void SetBoundsEnabled(bool Value) { fBoundsEnabled = Value; }
    // Whole amounts only.
    Integer GetBoundLower() const { return fBoundLower; }
    void SetBoundLower(Integer Value) { fBoundLower = Value; }
    Integer GetBoundUpper() const { return fBoundUpper; }
    void SetBoundUpper(Integer Value) { fBoundUpper = Value; }
    bool GetCustomSeparators() const { return fCustomSeparators; }
    void SetCustomSeparators(bool Value) { fCustomSeparators = Value; }
    // A text an amount could hold (a digit, a sign, a bracket, or separators alone:
    // the locale's, the link's own and "." and ",") raises EInvalidOperation.
    const String& GetCurrencyStr() const { return fCurrencyStr; }
    void SetCurrencyStr(const String& Value);
    Char GetCustomDecimal() const { return fCustomDecimal; }
    void SetCustomDecimal(Char Value) { fCustomDecimal = Value; }
    Char GetCustomThousands() const { return fCustomThousands; }
    void SetCustomThousands(Char Value) { fCustomThousands = Value; }
    // Passed on as a byte (its low 8 bits).
    Integer GetDecimalPlaces() const { return fDecimalPlaces; }
    void SetDecimalPlaces(Integer Value) { fDecimalPlaces = Value; }
    // Kept with the link's settings; not handed to the editor.
    bool GetShowThousandSeparators() const { return fShowThousandSeparators; }
    void SetShowThousandSeparators(bool Value) { fShowThousandSeparators = Value; }
    TNuvCurrencyFormatType GetFormatType() const { return fFormatType; }
    void SetFormatType(TNuvCurrencyFormatType Value) { fFormatType = Value; }

protected:
    void ApplySettings(TNuvCurrencyEdit& Edit) override;

private:
    bool fBoundsEnabled = false;
    Integer fBoundLower = 0;
    Integer fBoundUpper = 0;
    bool fCustomSeparators = false;
    String fCurrencyStr;
    Char fCustomDecimal = 0;
    Char fCustomThousands = 0;
    Integer fDecimalPlaces = 2;
    bool fShowThousandSeparators = false;
    TNuvCurrencyFormatType fFormatType = ecfFloat;
};

// ============================================================================
// TNuvComplexEditLink: each edit starts on the link's portions; a cell text in either
// form replaces them (each number read strictly under the regional settings, as
// ReadComplexCellNumber reads it: a number that does not read raises "'<text>' is not a
// valid floating point value" and the edit does not start); other text leaves them. The
// cell gets ComplexToCellText back, each number in the general form that reads back to
// the same value ("NAN", "INF" and "-INF" included), and the empty text while the
// editor is null. The link's Null is not handed to the editor.
class TNuvComplexEditLink : public TNuvEditorLink<TNuvComplexEdit> {
public:
    using TNuvEditorLink::TNuvEditorLink;

    // Passed on as a byte (its low 8 bits).
    Integer GetDecimalPlaces() const { return fDecimalPlaces; }
    void SetDecimalPlaces(Integer Value) { fDecimalPlaces = Value; }
    double GetRealPortion() const { return fRealPortion; }
    void SetRealPortion(double Value) { fRealPortion = Value; }
    double GetImaginaryPortion() const { return fImaginaryPortion; }
    void SetImaginaryPortion(double Value) { fImaginaryPortion = Value; }

    String GetEditorValue() override;
    void SetEditorValue(const String& S) override;

protected:
    void ApplySettings(TNuvComplexEdit& Edit) override;
    bool HandsNull() const override { return false; }

private:
    Integer fDecimalPlaces = 4;
    double fRealPortion = 0;
    double fImaginaryPortion = 0;
};

// ============================================================================
// TNuvFractEditLink: the cell text is the fraction editor's text (the expression or the
// decimal number as shown); an empty cell opens on 0. The editor keeps its own border and
// does not take the link's Null.
class TNuvFractEditLink : public TNuvEditorLink<TNuvFractEdit> {
public:
    using TNuvEditorLink::TNuvEditorLink;

    bool GetTrimTrailingZeroes() const { return fTrimTrailingZeroes; }
    void SetTrimTrailingZeroes(bool Value) { fTrimTrailingZeroes = Value; }
    Integer GetBoundLower() const { return fBoundLower; }
    void SetBoundLower(Integer Value) { fBoundLower = Value; }
    Integer GetBoundUpper() const { return fBoundUpper; }
    void SetBoundUpper(Integer Value) { fBoundUpper = Value; }
    // Both passed on as bytes (their low 8 bits).
    Integer GetDecimalPlaces() const { return fDecimalPlaces; }
    void SetDecimalPlaces(Integer Value) { fDecimalPlaces = Value; }
    Integer GetDecimalsFract() const { return fDecimalsFract; }
    void SetDecimalsFract(Integer Value) { fDecimalsFract = Value; }
    bool GetBoundsEnabled() const { return fBoundsEnabled; }
    void SetBoundsEnabled(bool Value) { fBoundsEnabled = Value; }

    void SetEditorValue(const String& S) override;

protected:
    void SetupEditor(TNuvFractEdit& Edit) override;
    void ApplySettings(TNuvFractEdit& Edit) override;
    bool HandsNull() const override { return false; }

private:
    bool fTrimTrailingZeroes = false;
    Integer fBoundLower = 0;
    Integer fBoundUpper = 0;
    Integer fDecimalPlaces = 4;
    Integer fDecimalsFract = 9;
    bool fBoundsEnabled = false;
};

// ============================================================================
// TNuvEMUComboBoxEditLink: the cell holds a currency code. A code (any letter case)
// selects its currency; the chosen currency's code is written back, and the empty text
// when none is chosen.
class TNuvEMUComboBoxEditLink : public TNuvEditorLink<TNuvEMUComboBox, TNuvStartEditLink> {
public:
    using TNuvEditorLink::TNuvEditorLink;

    void SetRect(TRect R) override;
    String GetEditorValue() override;
    void SetEditorValue(const String& S) override;
};

} // namespace tarvik
