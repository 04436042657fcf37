#pragma once
// Complex arithmetic, polar conversion and the text forms of the complex editor. All
// routines are pure functions on TNuvComplex values.
#include "globals/TarvikGlobals.h"

namespace tarvik {

Extended ComplexModulus(const TNuvComplex& Z);
// In [0, 2 pi).
Extended ComplexArgument(const TNuvComplex& Z);
// The modulus is taken as its magnitude; raises EMathError for an angle of 2^63 or more.
TNuvComplex PolarToComplex(Extended Modulus, Extended Angle);
TNuvComplex ComplexConjugate(const TNuvComplex& Z);
TNuvComplex ComplexAdd(const TNuvComplex& A, const TNuvComplex& B);
TNuvComplex ComplexSubtract(const TNuvComplex& A, const TNuvComplex& B);
TNuvComplex ComplexMultiply(const TNuvComplex& A, const TNuvComplex& B);
// Raises EMathError "Complex Division by Zero" when B is (0, 0).
TNuvComplex ComplexDivide(const TNuvComplex& A, const TNuvComplex& B);
bool ComplexEqual(const TNuvComplex& A, const TNuvComplex& B);

// Numbers are written with FloatToFixedText, so BlankZeroValues and ShowPlusSign apply.
// "3.00 - i4.00"
String ComplexToXYText(const TNuvComplex& Z, Byte Decimals);
// "(3.00, -4.00)"
String ComplexToPairText(const TNuvComplex& Z, Byte Decimals);
// "(modulus, argument)"
String ComplexToPolarPairText(const TNuvComplex& Z, Byte Decimals);

} // namespace tarvik
