#pragma once
// The process-wide locale record: separators, date and time patterns, names and the
// currency layout. Patterns use the runtime's date/time pattern language
// (d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz am/pm ampm / :).
#include "platform/rtl/Types.h"
#include <array>

namespace tarvik {

struct TFormatSettings {
    Char DecimalSeparator = u'.';
    Char ThousandSeparator = u',';
    Char DateSeparator = u'/';
    Char TimeSeparator = u':';
    String ShortDateFormat = u"m/d/yyyy";
    String LongDateFormat = u"dddd, mmmm d, yyyy";
    String ShortTimeFormat = u"h:nn AMPM";
    String LongTimeFormat = u"h:nn:ss AMPM";
    String TimeAMString = u"AM";
    String TimePMString = u"PM";
    std::array<String, 12> ShortMonthNames{u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                           u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
    std::array<String, 12> LongMonthNames{u"January", u"February", u"March",     u"April",
                                          u"May",     u"June",     u"July",      u"August",
                                          u"September", u"October", u"November", u"December"};
    std::array<String, 7> ShortDayNames{u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
    std::array<String, 7> LongDayNames{u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                       u"Thursday", u"Friday", u"Saturday"};
    String CurrencyString = u"$";
    // Windows positive (0..3) and negative (0..15) currency layouts.
    Byte CurrencyFormat = 0;
    Byte NegCurrFormat = 0;
    Byte CurrencyDecimals = 2;
    // Years within this many years of today complete a two-digit year in the strict reader.
    Word TwoDigitYearCenturyWindow = 50;

    bool operator==(const TFormatSettings&) const = default;
};

// The record every conversion reads; the application and the editors may change it.
extern TFormatSettings FormatSettings;

// English (United States) values, used when the system locale is the C locale.
TFormatSettings EnglishUSFormatSettings();

// The user's locale (LANG / LC_*) translated into a record.
TFormatSettings LocaleFormatSettings();

// FormatSettings := LocaleFormatSettings().
void ReloadFormatSettings();

} // namespace tarvik
