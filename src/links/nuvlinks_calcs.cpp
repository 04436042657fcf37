/*
 * The calculation links' bodies. The explicit instantiations compile the shared editor-link
 * template here, once for each editor type. Each link's ApplySettings copies its stored settings
 * onto the editor at every edit. The currency link checks a new currency text against two sets of
 * separators before storing it. The complex link splits and reads the cell text through the
 * complex-text helpers, and writes the editor's value back through them. The fraction and picker
 * links skip an empty cell text and leave the editor as it was created.
 */
#include "links/nuvlinks_calcs.h"
#include "compute/TarvikComplex.h"
#include "links/nuvlinks_lists.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/SysUtils.h"

namespace tarvik {

// These match the extern template declarations in nuvlinks_calcs.h, so links including that header
// reuse this code instead of compiling the template again.
template class TNuvEditorLink<TNuvCurrencyEdit>;
template class TNuvEditorLink<TNuvComplexEdit>;
template class TNuvEditorLink<TNuvFractEdit>;
template class TNuvEditorLink<TNuvEMUComboBox, TNuvStartEditLink>;

// ============================================================================
// TNuvCurrencyEditLink

void TNuvCurrencyEditLink::ApplySettings(TNuvCurrencyEdit& Edit)
{
    Edit.SetBoundLower(fBoundLower);
    Edit.SetBoundUpper(fBoundUpper);
    Edit.SetBoundsEnabled(fBoundsEnabled);
    // The layout first: it decides whether the editor takes a currency text at all; the
    // separators before the text, which must not look like them.
    Edit.SetFormatType(fFormatType);
    Edit.SetCustomDecimal(fCustomDecimal);
    Edit.SetCustomSeparators(fCustomSeparators);
    Edit.SetCustomThousands(fCustomThousands);
    Edit.SetCurrencyStr(fCurrencyStr);
    Edit.SetDecimalPlaces(static_cast<Byte>(fDecimalPlaces));
}

void TNuvCurrencyEditLink::SetCurrencyStr(const String& Value)
{
    // The link's separators may be set later: its own ones count as well as the locale's.
    const Char thousands = fCustomThousands ? fCustomThousands : FormatSettings.ThousandSeparator;
    // A zero custom character means none is set, so the locale's is used. With neither separator
    // customised, both checks below test the same pair.
    const Char decimal = fCustomDecimal ? fCustomDecimal : FormatSettings.DecimalSeparator;
    CheckCurrencySymbol(Value, thousands, decimal);
    // The locale's separators are checked as well, even when the link has its own, so the text
    // cannot pass as one of either.
    CheckCurrencySymbol(Value, FormatSettings.ThousandSeparator, FormatSettings.DecimalSeparator);
    // Stored only after both checks pass: a rejected text raises and keeps the old one.
    fCurrencyStr = Value;
}

// ============================================================================
// TNuvComplexEditLink

void TNuvComplexEditLink::ApplySettings(TNuvComplexEdit& Edit)
{
    Edit.SetDecimalPlaces(static_cast<Byte>(fDecimalPlaces));
    Edit.SetImaginaryPortion(fImaginaryPortion);
    Edit.SetRealPortion(fRealPortion);
}

String TNuvComplexEditLink::GetEditorValue()
{
    // With no editor, the cell keeps the text it had.
    if (!fEdit) return GetOriginalText();
    // A null editor holds no number: the cell is left empty.
    if (fEdit->GetNull()) return String();
    return ComplexToCellText(fEdit->GetAsComplex());
}

void TNuvComplexEditLink::SetEditorValue(const String& S)
{
    String realText, imaginaryText;
    // A text that does not split into two parts leaves the portions ApplySettings gave the editor.
    if (!fEdit || S.empty() || !SplitComplexCellText(S, realText, imaginaryText)) return;
    // Both numbers are read before either is taken.
    const auto read = [](const String& Text) {
        Extended v = 0;
        if (!ReadComplexCellNumber(Text, v)) throw EConvertError(Format(RtlMsg(TRtlMsg::InvalidFloat), {Text}));
        return v;
    };
    const Extended real = read(realText);
    const Extended imaginary = read(imaginaryText);
    fEdit->SetRealPortion(real);
    fEdit->SetImaginaryPortion(imaginary);
}

// ============================================================================
// TNuvFractEditLink

void TNuvFractEditLink::SetupEditor(TNuvFractEdit& Edit)
{
    // CreateEditor sets bsNone on text editors before it calls SetupEditor, so this puts a single
    // border back.
    Edit.SetBorderStyle(bsSingle);
}

void TNuvFractEditLink::ApplySettings(TNuvFractEdit& Edit)
{
    Edit.SetTrimTrailingZeroes(fTrimTrailingZeroes);
    Edit.SetBoundLower(fBoundLower);
    Edit.SetBoundsEnabled(fBoundsEnabled);
    Edit.SetBoundUpper(fBoundUpper);
    Edit.SetDecimalPlaces(static_cast<Byte>(fDecimalPlaces));
    Edit.SetDecimalsFract(static_cast<Byte>(fDecimalsFract));
}

void TNuvFractEditLink::SetEditorValue(const String& S)
{
    // An empty text is not loaded, so the editor keeps the value it started with.
    if (fEdit && !S.empty()) fEdit->SetText(S);
}

// ============================================================================
// TNuvEMUComboBoxEditLink

void TNuvEMUComboBoxEditLink::SetRect(TRect R)
{
    TNuvEditorLink::SetRect(R);
    // Applied again each time the cell rectangle is set, after the base placement.
    if (fEdit) SetPickerHeight(*fEdit, 100);
}

String TNuvEMUComboBoxEditLink::GetEditorValue()
{
    if (!fEdit) return GetOriginalText();
    fEdit->SetEMUFormat(eefShortEMU);
    return fEdit->GetEMU() != 0 ? fEdit->GetEMUShort() : String();
}

void TNuvEMUComboBoxEditLink::SetEditorValue(const String& S)
{
    // An empty code is not passed on, so the picker keeps the selection it was created with.
    if (fEdit && !S.empty()) fEdit->SetEMUShort(S);
}

} // namespace tarvik
