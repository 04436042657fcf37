#pragma once
// Start-up state derived from the user's locale, and the fixed English name tables.
#include "globals/TarvikGlobals.h"
#include "platform/rtl/TimeZoneSource.h"
#include <array>
#include <vector>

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

// -- Time zones
// One zone of the system's table (compute/TarvikTimeZones.h). Biases are minutes with
// UTC = local time + bias; the two dates are the transition rules described in
// platform/rtl/TimeZoneSource.h.
struct TNuvTimeZoneInfo {
    String KeyName;
    String DisplayName;
    Integer Bias = 0;
    String StandardName;
    TSystemTime StandardDate;
    Integer StandardBias = 0;
    String DaylightName;
    TSystemTime DaylightDate;
    Integer DaylightBias = 0;
    bool UseDaylightTime = false;
};

using TNuvTimeZoneArray = std::vector<TNuvTimeZoneInfo>;

// Reloads the locale into FormatSettings and derives the two currency layouts from it.
// Runs once at program start; call again after changing the locale.
void InitGlobals2();

} // namespace tarvik
