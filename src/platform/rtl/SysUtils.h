#pragma once
// The runtime's strict conversions between numbers and text, trimming and locale case
// mapping. The number readers and writers take their separators from FormatSettings
// (or an explicit record) and never from the process C locale.
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Types.h"
#include <cstddef>

namespace tarvik {

// -- integer scan

// Result of the integer scan: blanks (code 32) in front, one sign, a hexadecimal prefix
// ("$", "x", "X" or "0x"), then the digits up to the first character that is not one.
struct TIntScan {
    Int64 Value = 0;        // value of the numeric prefix (saturated on overflow)
    bool Complete = false;  // the whole text was read, held a digit and did not overflow
    bool Hex = false;       // the digits were hexadecimal
    bool Overflow = false;  // the digits went beyond the 64-bit range
    bool Negative = false;  // a "-" stood in front
};

// Scans S as described above. Characters equal to Ignore (when it is 0..65535) are
// skipped wherever they stand, as if they had been removed first.
TIntScan ScanInt64(StringView S, int Ignore = -1) noexcept;

// Strict readers: the whole text must be a number in range, else EConvertError
// "'<text>' is not a valid integer value". Hexadecimal text may use all 32 (64) bits.
Integer StrToInt(StringView S);
Int64 StrToInt64(StringView S);
bool TryStrToInt(StringView S, Integer& Value) noexcept;
bool TryStrToInt64(StringView S, Int64& Value) noexcept;
Integer StrToIntDef(StringView S, Integer Default) noexcept;
Int64 StrToInt64Def(StringView S, Int64 Default) noexcept;

// -- floating-point scan

// Optional blanks, an optional sign, digits with at most one DecimalSeparator (at least
// one digit in all), an optional exponent ("E" or "e", optional sign, digits), optional
// blanks; nothing else, and no grouping. False for anything else or an overflow.
bool TryStrToFloat(StringView S, Extended& Value, Char DecimalSeparator) noexcept;
bool TryStrToFloat(StringView S, Extended& Value) noexcept;
// The same, raising EConvertError "'<text>' is not a valid floating point value".
Extended StrToFloat(StringView S, Char DecimalSeparator);
Extended StrToFloat(StringView S);

// -- number to text

enum TFloatFormat : Byte { ffGeneral, ffExponent, ffFixed, ffNumber };

String IntToStr(Int64 Value);
String IntToStr(Integer Value);

// Decimal digits of the magnitude of Value (finite, not zero) to Precision (1..18)
// significant digits. The value is first taken to 18 significant digits, then those are
// rounded half away from zero to Precision, as the platform formatter does; so a value
// held a hair below a half rounds as the half it stands for (1.55, held as
// 1.54999999999999999996, gives "16" at two digits). Digits receives exactly Precision
// characters "0".."9", the first not "0"; the magnitude is about d.ddd × 10^Exponent.
void FloatToDigits(Extended Value, int Precision, char* Digits, int& Exponent) noexcept;

// Value as text, rounded as FloatToDigits rounds. Precision (1..18) bounds the
// significant digits, Digits means:
// ffGeneral   shortest fixed form, scientific for a large or tiny value; Digits unused
// ffExponent  d.ddd...E+xx with Precision digits and at least Digits (0..4) exponent digits
// ffFixed     exactly Digits decimals; scientific when the integer part has more than
//             Precision digits
// ffNumber    as ffFixed with the ThousandSeparator between groups of three
// Infinite values give "INF" or "-INF", a NaN "NAN".
String FloatToStrF(Extended Value, TFloatFormat Format, int Precision, int Digits,
                   const TFormatSettings& Settings);
String FloatToStrF(Extended Value, TFloatFormat Format, int Precision, int Digits);

// Fixed notation at 18 significant digits with Decimals digits after the decimal
// separator, written into Buffer without allocating; returns the number of characters.
// Buffer must hold FixedTextCapacity(Decimals) characters.
constexpr std::size_t FixedTextCapacity(int Decimals) { return 48 + static_cast<std::size_t>(Decimals < 0 ? 0 : Decimals); }
std::size_t FloatToFixedBuffer(Extended Value, int Decimals, Char DecimalSeparator, Char* Buffer) noexcept;

// The shortest text (at most 18 significant digits) that reads back as Value;
// scientific ("1.5E20", "1E-7") below 1E-5 and from 1E18 on.
String FloatToStr(Extended Value, const TFormatSettings& Settings);
String FloatToStr(Extended Value);

// -- trimming and case

// Remove characters with a code of 32 or below from both ends, the front or the back.
String Trim(StringView S);
String TrimLeft(StringView S);
String TrimRight(StringView S);
StringView TrimView(StringView S) noexcept;

// Case mapping by the rules of the user's locale (all letters, not only "a".."z").
String AnsiUpperCase(StringView S);
String AnsiLowerCase(StringView S);
// One character to upper (lower) case; a character without a single-character mapping
// stays as it is.
Char CharUpper(Char Ch);
Char CharLower(Char Ch);

} // namespace tarvik
