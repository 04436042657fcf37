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
// MixedFractionToText writes reads back to the same value.
TNuvMixedFraction TextToMixedFraction(StringView Text);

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
