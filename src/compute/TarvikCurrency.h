#pragma once
// Money: the twelve national currencies replaced by the euro in the EMU, with their codes,
// display names and irrevocable conversion rates; the Currency type (a fixed-point
// amount); and the currency text routines of the currency editors, which place the
// symbol and the minus by the process-wide currency layout (globals/TarvikGlobals2.h).
#include "compute/TarvikConvert.h"
#include "globals/TarvikGlobals.h"
#include <array>
#include <cstdint>

namespace tarvik {

// -- EMU currencies
// The tables are indexed 1..12 in the order the currency picker shows them; index 0
// stands for no currency.

inline constexpr Integer EMUCurrencyCount = 12;

// How the currency picker shows the currencies: numbers 1..12, codes or names.
enum TNuvEMUFormatType : Byte { eefNumeric, eefShortEMU, eefLongEMU };

extern const std::array<String, EMUCurrencyCount + 1> EMUCurrencyCodes;
extern const std::array<String, EMUCurrencyCount + 1> EMUCurrencyNames;
// Units of the national currency per one euro.
extern const std::array<Extended, EMUCurrencyCount + 1> EMUEuroRates;

// Index of the code equal to UpperText(S), untrimmed; 0 when none.
Integer EMUIndexOfCode(StringView S);
// Index of the first name containing S, ignoring case; 0 when none or S is empty.
Integer EMUIndexOfName(StringView S);

// -- Currency: an amount as a signed 64-bit count of ten-thousandths (four fixed
// decimals), from -922337203685477.5808 to 922337203685477.5807.
struct Currency {
    Int64 Raw = 0; // the amount times 10000

    static constexpr Currency FromRaw(Int64 Raw) { return Currency{Raw}; }
    friend constexpr bool operator==(Currency, Currency) = default;
    friend constexpr auto operator<=>(Currency, Currency) = default;
};

inline constexpr Currency MinCurrency{INT64_MIN};
inline constexpr Currency MaxCurrency{INT64_MAX};

// X × 10000 rounded to the nearest whole number, ties to even. False (and C unchanged)
// when X is no number or the amount lies outside the range.
bool TryFloatToCurrency(Extended X, Currency& C);
// The same, an amount outside the range clamped to it; no number gives 0.
Currency FloatToCurrency(Extended X);
// The amount as Extended (C ÷ 10000).
Extended CurrencyValueToFloat(Currency C);

// -- Currency text routines. The short forms read FormatSettings (CurrencyString,
// separators) and the process-wide layout (SystemCurrencyFormat, SystemNegativeFormat,
// ShowCurrencySymbol, BlankZeroValues) at the moment of the call; the forms that take a
// TFormatSettings read the record and the options instead (CurrencyFormat,
// NegativeFormat, ShowCurrencySymbol, BlankZeroValues, FloatTolerance), and nothing
// process-wide (see compute/TarvikConvert.h).

// Options.CurrencyFormat and Options.NegativeFormat from the record's layouts, as
// DeriveCurrencyLayouts derives the process-wide ones from FormatSettings.
void SetCurrencyLayout(TConvertOptions& Options, const TFormatSettings& Settings);

// The locale's currency layout as FormatSettings holds it: the symbol, its placement
// (the positive format 0..3) and where the minus goes (as SystemNegativeFormat is derived).
void GetSystemCurrencyFormat(String& CurrencyStr, TCurrencyFormatType& CurrencyFormat,
                             TNegativeFormatType& NegativeFormat);
void GetSystemCurrencyFormat(String& CurrencyStr, TCurrencyFormatType& CurrencyFormat,
                             TNegativeFormatType& NegativeFormat, const TFormatSettings& Settings);
// S (an amount without sign) with the symbol (when ShowCurrencySymbol is on) and the
// minus (when Negative) placed by the layout: '($5.00)', '-$5.00', '$5.00-', '$-5.00',
// '$5.00-' for the five negative layouts with the symbol in front.
String DecorateCurrencyText(StringView S, bool Negative);
String DecorateCurrencyText(StringView S, bool Negative, const TFormatSettings& Settings,
                            const TConvertOptions& Options = {});
// X with Decimals decimals, decorated; empty while BlankZeroValues is on and X counts as
// zero. An amount that rounds to zero at Decimals is written without a minus.
String CurrencyFloatToText(Byte Decimals, Extended X);
String CurrencyFloatToText(Byte Decimals, Extended X, const TFormatSettings& Settings,
                           const TConvertOptions& Options = {});
// The same with the thousands grouped.
String CurrencyFloatToGroupedText(Byte Decimals, Extended X);
String CurrencyFloatToGroupedText(Byte Decimals, Extended X, const TFormatSettings& Settings,
                                  const TConvertOptions& Options = {});
// C with Decimals (0..4) decimals rounded half to even from the exact amount, the whole
// part not grouped, decorated ('1234.57' for 1234.5678 with 2 decimals, '0.12' for 0.125).
String CurrencyToText(Byte Decimals, Currency C);
String CurrencyToText(Byte Decimals, Currency C, const TFormatSettings& Settings, const TConvertOptions& Options = {});
// S without any occurrence of CurrencyString (found in any letter case), removed until
// none is left; S itself when CurrencyString is empty.
String RemoveCurrencyText(StringView S);
String RemoveCurrencyText(StringView S, const TFormatSettings& Settings);
// S trimmed and without CurrencyString (in any letter case) where a layout puts it: at the
// front or the back of the amount, inside or outside its brackets or minus ("$5", "5 $",
// "($5)", "-$5", "$-5", "5-$"). One symbol is taken, looked for first at the end where
// SystemCurrencyFormat puts it; inside the amount it stays, so that a symbol made of
// what an amount holds is never taken out of the number.
String StripCurrencySymbol(StringView S);
String StripCurrencySymbol(StringView S, const TFormatSettings& Settings, const TConvertOptions& Options = {});

// The amount a currency text stands for: the symbol stripped (StripCurrencySymbol), the
// rest read as TextToFloat reads it (grouping, "%", brackets, a leading or trailing
// minus) but whole: an exponent letter, plus sign or second separator the float reader
// would drop makes it no number. Value is the tolerant reading (0 for text that is no
// number); the result tells whether the text is a number (blank text, lone signs and
// separators count as 0).
bool ReadCurrencyText(StringView Text, Extended& Value);
bool ReadCurrencyText(StringView Text, Extended& Value, const TFormatSettings& Settings,
                      const TConvertOptions& Options = {});

// How a text reads as an exact Currency.
enum class TCurrencyTextCheck : Byte { Ok, Malformed, OutOfRange };
// The number text S (no symbol), read as ReadCurrencyText reads it, as an exact count of
// ten-thousandths: in decimal, rounded half to even past the fourth decimal, over the
// whole Currency range. Malformed for text that is no number, OutOfRange for an amount
// beyond the range; C is changed only on Ok.
TCurrencyTextCheck TryTextToCurrency(StringView S, Currency& C);
TCurrencyTextCheck TryTextToCurrency(StringView S, Currency& C, const TFormatSettings& Settings);
// The same for a currency text, the symbol stripped first; reads back every amount
// CurrencyToText(4, C) writes.
TCurrencyTextCheck ReadCurrencyTextExact(StringView Text, Currency& C);
TCurrencyTextCheck ReadCurrencyTextExact(StringView Text, Currency& C, const TFormatSettings& Settings,
                                         const TConvertOptions& Options = {});

// C with Decimals decimals, decorated, as CurrencyFloatToText (Grouped: the grouped
// form) writes its amount, but from the exact Currency, so that every amount is written
// to its last unit: rounded half away from zero at Decimals, as the float writers round
// the decimal amount; empty while BlankZeroValues is on and C is 0; no minus for an
// amount that rounds to zero.
String CurrencyValueToText(Byte Decimals, Currency C, bool Grouped);
String CurrencyValueToText(Byte Decimals, Currency C, bool Grouped, const TFormatSettings& Settings,
                           const TConvertOptions& Options = {});

// Whether S (trimmed) would be read as part of an amount written with the separators
// Thousands and Decimal, so that a reader could not tell it from the amount: it holds a
// digit, a sign (+ -) or a bracket, or it is made only of separators ("." and "," count
// always) and blanks. The empty text does not collide.
bool CurrencySymbolCollides(StringView S, Char Thousands, Char Decimal);
// Raises EInvalidOperation, naming S, when S collides.
void CheckCurrencySymbol(StringView S, Char Thousands, Char Decimal);

} // namespace tarvik
