#pragma once
// Start-up state derived from the user's locale, and the fixed English name tables.
#include "globals/TarvikGlobals.h"
#include <array>

namespace tarvik {

extern TCurrencyFormatType SystemCurrencyFormat;
extern TNegativeFormatType SystemNegativeFormat;

extern const std::array<String, 7> EnglishDayNames;
extern const std::array<String, 12> EnglishMonthNames;

// Maps a Windows negative currency layout (0..15) to where the minus sign goes.
TNegativeFormatType NegativeFormatOfLocale(int NegCurrFormat);

// -- Custom colours
// Scratch list through which custom colours pass between the colour dialog and the
// settings store. Created empty at start-up and freed when the program ends.
class TStringList;
extern TStringList* const CustomColorList;

// Reloads the locale into FormatSettings and derives the two currency layouts from it.
// Runs once at program start; call again after changing the locale.
void InitGlobals2();

} // namespace tarvik
