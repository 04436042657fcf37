/*
 * Implements the shared behaviour of the typed-number editors: a scope that swaps the process-wide
 * separators for an editor's own, regrouping of thousands in typed text, and the option setters of
 * TNuvNumberEntryEdit. Each setter returns early on an unchanged value and otherwise stores it and
 * calls DisplayValue so the text follows. KeyDown and DoEnter record the text in fHoldText. KeyUp
 * and WMPaste compare the current text with a snapshot and call the derived RegroupText only under
 * essAuto grouping with a non-null editor.
 */
#include "editors/TarvikNumberEntry.h"
#include "compute/TarvikConvert.h"
#include "compute/TarvikMath.h"
#include "globals/TarvikGlobals.h"
#include "globals/TarvikMessages.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"

namespace tarvik {

// ============================================================================
// Shared pieces

TNuvSeparatorSwap::TNuvSeparatorSwap(Char Thousands, Char Decimal)
    : fThousands(FormatSettings.ThousandSeparator, Thousands), fDecimal(FormatSettings.DecimalSeparator, Decimal)
{
}

String RegroupedNumberText(StringView Text, bool Lakh, bool Trim)
{
    // Existing separators are stripped first, so separators typed in the wrong place do not
    // survive the regrouping.
    const String plain = RemoveCharFromText(Text, FormatSettings.ThousandSeparator);
    if (Trim) return InsertThousandSeparators(plain, Lakh);
    // InsertThousandSeparators trims: group the middle and put the ends back.
    std::size_t first = 0, last = plain.size();
    while (first < last && plain[first] <= u' ') ++first;
    while (last > first && plain[last - 1] <= u' ') --last;
    // Any code unit at or below a space counts as a blank. For example, "  1234 " gives first 2
    // and last 6, so only "1234" is grouped and the two leading blanks and the one trailing blank
    // are put back. An all-blank text groups an empty middle.
    return plain.substr(0, first) + InsertThousandSeparators(StringView(plain).substr(first, last - first), Lakh) +
           plain.substr(last);
}

// ============================================================================
// TNuvNumberEntryEdit

TNuvNumberEntryEdit::TSeparatorScope::TSeparatorScope(const TNuvNumberEntryEdit& Edit)
    : TNuvSeparatorSwap(Edit.ThousandsInForce(), Edit.DecimalInForce())
{
}

// The separators start as the locale's, and fHoldText starts as the text shown at construction.
TNuvNumberEntryEdit::TNuvNumberEntryEdit(TComponent* AOwner, Byte Decimals)
    : TNuvBaseEdit(AOwner), fCustomThousands(FormatSettings.ThousandSeparator),
      fCustomDecimal(FormatSettings.DecimalSeparator), fDecimals(Decimals), fHoldText(WindowText())
{
}

Char TNuvNumberEntryEdit::ThousandsInForce() const
{
    return SeparatorInForce(fCustomSeparators, fCustomThousands, FormatSettings.ThousandSeparator);
}

Char TNuvNumberEntryEdit::DecimalInForce() const
{
    return SeparatorInForce(fCustomSeparators, fCustomDecimal, FormatSettings.DecimalSeparator);
}

void TNuvNumberEntryEdit::SetThousandSeparators(TNuvSeparatorStyle Value)
{
    if (Value == fThousandSeparators) return;
    fThousandSeparators = Value;
    DisplayValue();
}

void TNuvNumberEntryEdit::SetShowThousandSeparators(bool Value)
{
    // The value is compared with whether any grouping is on, so setting true while essAuto keeps
    // essAuto instead of switching to essExit.
    if (Value == GetShowThousandSeparators()) return;
    SetThousandSeparators(Value ? essExit : essNone);
}

void TNuvNumberEntryEdit::SetCustomSeparators(bool Value)
{
    if (Value == fCustomSeparators) return;
    fCustomSeparators = Value;
    DisplayValue();
}

void TNuvNumberEntryEdit::SetCustomThousands(Char Value)
{
    if (Value == fCustomThousands) return;
    fCustomThousands = Value;
    DisplayValue();
}

void TNuvNumberEntryEdit::SetCustomDecimal(Char Value)
{
    if (Value == fCustomDecimal) return;
    fCustomDecimal = Value;
    DisplayValue();
}

void TNuvNumberEntryEdit::SetDecimalPlaces(Byte Value)
{
    if (Value == fDecimals) return;
    // The default maximum is 255, so only an editor that lowers fMaxDecimals refuses anything; a
    // refused value leaves fDecimals unchanged.
    if (Value > fMaxDecimals) {
        ShowErrorMsg(Msg(TNuvMsg::TooManyDecimalsStart) + IntToText(fMaxDecimals) + Msg(TNuvMsg::TooManyDecimalsEnd));
        return;
    }
    fDecimals = Value;
    DisplayValue();
}

void TNuvNumberEntryEdit::ChangeScale(Extended Value)
{
    if (Value == fScale) return;
    fScale = Value;
    DisplayValue();
}

Extended TNuvNumberEntryEdit::Unscaled(Extended X) const
{
    // For example, with Scale 1000 a stored 2500 shows as 2.5; a zero scale gives 0 instead of
    // dividing.
    return FloatIsZero(fScale) ? 0 : X / fScale;
}

void TNuvNumberEntryEdit::SetFullAccuracy(bool Value)
{
    if (Value == fFullAccuracy) return;
    fFullAccuracy = Value;
    // Only switching off reads the text again, so the stored value matches what is shown.
    if (!Value) ConvertText();
}

bool TNuvNumberEntryEdit::ReadWithOnConvert(const String& Text, Extended& Value)
{
    // Value is reset to 0 first, so a callback that returns without setting it reads 0.
    Value = 0;
    try {
        fOnConvert(this, Text, Value);
        return true;
    } catch (...) {
        // CheckforErrors decides whether the error propagates (on exit) or is swallowed (while
        // typing). In the swallowed case, Value is reset because the callback may have written to
        // it partly.
        if (CheckforErrors()) throw;
        Value = 0;
        return false;
    }
}

Char TNuvNumberEntryEdit::StartKeyPress(Char& Key)
{
    const Char decimal = DecimalInForce();
    TNuvCustomStartEdit::KeyPress(Key); // OnKeyPress
    // OnKeyPress may cancel the key by setting it to 0; only a surviving keypad key becomes the
    // decimal separator.
    if (TakeNumPadPressed() && Key != 0) Key = decimal;
    return decimal;
}

void TNuvNumberEntryEdit::ClearNullOrSelection()
{
    if (GetNull()) {
        SetNull(false);
        Clear();
    } else {
        ClearSelection();
    }
}

void TNuvNumberEntryEdit::KeyDown(Word& Key, TShiftState Shift)
{
    // The snapshot is taken before the base handling, so KeyUp can tell whether this key changed
    // the text.
    fHoldText = WindowText();
    TNuvBaseEdit::KeyDown(Key, Shift);
}

void TNuvNumberEntryEdit::KeyUp(Word& Key, TShiftState Shift)
{
    TNuvCustomStartEdit::KeyUp(Key, Shift); // OnKeyUp
    RegroupIfChanged(fHoldText);
}

void TNuvNumberEntryEdit::DoEnter()
{
    TNuvBaseEdit::DoEnter();
    // Entry makes the text at focus gain the baseline for the first KeyUp.
    fHoldText = WindowText();
}

void TNuvNumberEntryEdit::WMPaste()
{
    // A paste compares against the text just before it rather than against fHoldText.
    const String before = WindowText();
    TNuvBaseEdit::WMPaste();
    RegroupIfChanged(before);
}

void TNuvNumberEntryEdit::RegroupIfChanged(const String& Before)
{
    if (fThousandSeparators != essAuto || GetNull() || WindowText() == Before) return;
    // Holds the no-display-update flag set while RegroupText rewrites the text, and restores it on
    // leaving the scope.
    TSwitchScope quiet(NoDisplayUpdateFlag(), true);
    RegroupText();
}

} // namespace tarvik
