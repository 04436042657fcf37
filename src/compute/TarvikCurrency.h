#pragma once
// The twelve national currencies replaced by the euro in the EMU, with their codes,
// display names and irrevocable conversion rates. The tables are indexed 1..12 in the
// order the currency picker shows them; index 0 stands for no currency.
#include "globals/TarvikGlobals.h"
#include <array>

namespace tarvik {

inline constexpr Integer EMUCurrencyCount = 12;

extern const std::array<String, EMUCurrencyCount + 1> EMUCurrencyCodes;
extern const std::array<String, EMUCurrencyCount + 1> EMUCurrencyNames;
// Units of the national currency per one euro.
extern const std::array<Extended, EMUCurrencyCount + 1> EMUEuroRates;

// Index of the code equal to UpperText(S), untrimmed; 0 when none.
Integer EMUIndexOfCode(StringView S);
// Index of the first name containing S, ignoring case; 0 when none or S is empty.
Integer EMUIndexOfName(StringView S);

} // namespace tarvik
