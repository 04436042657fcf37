#pragma once
// Exact arithmetic on mixed fractions such as 3 1/4. Construction does not reduce;
// the arithmetic always returns values in lowest terms. Fields beyond 32 bits wrap.
#include "globals/TarvikGlobals.h"

namespace tarvik {

// Both raise EMathError "Denominator cannot be 0" for a zero denominator.
TNuvMixedFraction MixedFraction(Integer Whole, Cardinal Numerator, Cardinal Denominator);
TNuvMixedFraction SimpleFraction(Integer Numerator, Cardinal Denominator);

Extended MixedFractionToFloat(const TNuvMixedFraction& F);
// Decimals above 9 count as 9.
TNuvMixedFraction FloatToMixedFraction(Byte Decimals, Extended Value);
// "3 1/4", "1/2", "-2", "0"; empty for zero while BlankZeroValues is set. The sign is
// written once, in front ("+3 1/4" while ShowPlusSign is set); the numbers are plain.
String MixedFractionToText(const TNuvMixedFraction& F);
// Reads "2 3/8", "-3/4", "5"; empty text is 0/1. Whole parts and numerators are read
// as a sign and a 32-bit magnitude, the range the fields hold, so every text
// MixedFractionToText writes reads back to the same value. A minus in front of a zero
// whole part still makes the value negative ("-0 1/2" is -1/2). A whole part followed
// by a number without a denominator ("4 5", "4 5/") is no fraction: like a fraction
// part that does not read ("4 abc"), it leaves the whole part alone (4).
TNuvMixedFraction TextToMixedFraction(StringView Text);

// The strict reading of a typed fraction, for an editor that must not store what the
// text does not say. Every number must be digits (thousands separators allowed), with a
// sign only in front of the first ("-" there, "+" anywhere), within the 32-bit range of
// the fields; a part TextToMixedFraction would read as 0 (empty, a stray character, a
// minus on a numerator or denominator, a number after the whole part without a
// denominator) makes the text malformed. Where it answers Ok, F is what
// TextToMixedFraction reads; otherwise F is unchanged.
enum class TFractionTextCheck : Byte { Ok, Malformed, OutOfRange, ZeroDenominator };
TFractionTextCheck ReadMixedFractionStrict(StringView Text, TNuvMixedFraction& F);

TNuvMixedFraction ReduceMixedFraction(const TNuvMixedFraction& F);
TNuvMixedFraction NegateMixedFraction(const TNuvMixedFraction& F);
void MixedFractionToImproper(const TNuvMixedFraction& F, Int64& Numerator, Cardinal& Denominator);

// A zero denominator in an operand raises EMathError ("Not Defined for that Value" when
// adding, "Denominator cannot be 0" when multiplying or dividing).
TNuvMixedFraction AddMixedFractions(const TNuvMixedFraction& A, const TNuvMixedFraction& B);
TNuvMixedFraction SubtractMixedFractions(const TNuvMixedFraction& A, const TNuvMixedFraction& B);
TNuvMixedFraction MultiplyMixedFractions(const TNuvMixedFraction& A, const TNuvMixedFraction& B);
// Inverting zero gives a denominator of 0.
TNuvMixedFraction InvertMixedFraction(const TNuvMixedFraction& F);
TNuvMixedFraction DivideMixedFractions(const TNuvMixedFraction& A, const TNuvMixedFraction& B);

bool IsZeroMixedFraction(const TNuvMixedFraction& F);
// Differing signs always differ (so 0 and -0 do); otherwise Exact compares the stored
// fields, else the reduced forms.
bool MixedFractionsDiffer(const TNuvMixedFraction& A, const TNuvMixedFraction& B, bool Exact);

} // namespace tarvik
