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

// The complex edit link's cell text: the real part, " + i" and the imaginary part, each
// in the general form of FloatToStr under the regional settings ("3 + i4", "1.5 + i-2")
// but with as many significant digits as the value needs to read back the same (at most
// 21: "0.33333333333333333334" for 1/3); a negative zero is "-0", and NaN and the
// infinities "NAN", "INF" and "-INF". ReadComplexCellNumber reads each back bit for bit
// (any NaN as a NaN).
String ComplexToCellText(const TNuvComplex& Z);
// One number of a cell text: the general form under the regional settings (as the
// platform's float scan reads it, correctly rounded to Extended), "-0" as a negative
// zero, and "NAN", "INF", "-INF". False for anything else.
bool ReadComplexCellNumber(StringView Text, Extended& Value);
// The two number texts of a cell text, not yet read: "R + iI" as ComplexToCellText writes it (also "R - iI", as
// ComplexToXYText writes it, which gives the imaginary text "-I"; the blanks around the
// sign may be left out), or the older "R:I" (split at the first ":"). False when the
// text has neither form.
bool SplitComplexCellText(StringView Text, String& RealText, String& ImaginaryText);

} // namespace tarvik
