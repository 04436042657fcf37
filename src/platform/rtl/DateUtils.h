#pragma once
// Date and time services of the runtime: the calendar encoding of TDateTime, the local
// clock (replaceable for tests), the strict date and time readers, the pattern
// formatter and FILETIME conversions. Text is read and written with the locale data of
// a TFormatSettings record only (FormatSettings unless one is passed).
//
// A TDateTime counts days from 30 December 1899; its fraction is the time of day. For
// values before that day the integral part is still the day and the magnitude of the
// fraction the time (-1.25 is 29 December 1899 06:00).
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Types.h"
#include <functional>

namespace tarvik {

inline constexpr Integer HoursPerDay = 24;
inline constexpr Integer MinsPerHour = 60;
inline constexpr Integer SecsPerMin = 60;
inline constexpr Integer MSecsPerSec = 1000;
inline constexpr Integer MinsPerDay = HoursPerDay * MinsPerHour;
inline constexpr Integer SecsPerDay = MinsPerDay * SecsPerMin;
inline constexpr Integer MSecsPerDay = SecsPerDay * MSecsPerSec;
// Days from 1 January 0001 to 30 December 1899.
inline constexpr Integer DateDelta = 693594;
inline constexpr TDateTime MinDateTime = -693593.0;          // 1 January 0001
inline constexpr TDateTime MaxDateTime = 2958465.99999999;   // 31 December 9999 23:59:59.999

// -- calendar
bool IsLeapYear(Integer Year);
// 0 for a month outside 1..12.
Word DaysInAMonth(Integer Year, Integer Month);
bool IsValidDate(Integer Year, Integer Month, Integer Day);
bool IsValidTime(Integer Hour, Integer Min, Integer Sec, Integer MSec);

// Years 1..9999; the encoders raise EConvertError for fields that name no date or time.
bool TryEncodeDate(Integer Year, Integer Month, Integer Day, TDateTime& Value);
TDateTime EncodeDate(Integer Year, Integer Month, Integer Day);
// Hour 0..23, Min and Sec 0..59, MSec 0..999.
bool TryEncodeTime(Integer Hour, Integer Min, Integer Sec, Integer MSec, TDateTime& Value);
TDateTime EncodeTime(Integer Hour, Integer Min, Integer Sec, Integer MSec);
bool TryEncodeDateTime(Integer Year, Integer Month, Integer Day, Integer Hour, Integer Min,
                       Integer Sec, Integer MSec, TDateTime& Value);
TDateTime EncodeDateTime(Integer Year, Integer Month, Integer Day, Integer Hour, Integer Min,
                         Integer Sec, Integer MSec);

// Decoding rounds to the nearest millisecond first, so a value a hair before midnight
// decodes as the next day at 0:00:00.000. Values that are not finite or lie outside
// years 1..9999 fail (the Try forms answer false, the others raise EConvertError).
bool TryDecodeDate(TDateTime Value, Word& Year, Word& Month, Word& Day);
void DecodeDate(TDateTime Value, Word& Year, Word& Month, Word& Day);
bool TryDecodeTime(TDateTime Value, Word& Hour, Word& Min, Word& Sec, Word& MSec);
void DecodeTime(TDateTime Value, Word& Hour, Word& Min, Word& Sec, Word& MSec);
void DecodeDateTime(TDateTime Value, Word& Year, Word& Month, Word& Day, Word& Hour, Word& Min,
                    Word& Sec, Word& MSec);
// 1 = Sunday .. 7 = Saturday.
Word DayOfWeek(TDateTime Value);
// The whole-day part and the time-of-day part.
TDateTime DateOf(TDateTime Value);
TDateTime TimeOf(TDateTime Value);

// -- local clock
// The clock answers the local date and time. Tests replace it so that nothing depends
// on the real time; an empty source restores the system clock.
using TClockSource = std::function<TDateTime()>;
// Installs Source and returns the one it replaces.
TClockSource SetClockSource(TClockSource Source);
TDateTime SystemNow();

// Replaces the clock for the lifetime of the object.
class TScopedClock {
public:
    explicit TScopedClock(TDateTime FixedNow);
    explicit TScopedClock(TClockSource Source);
    ~TScopedClock();
    TScopedClock(const TScopedClock&) = delete;
    TScopedClock& operator=(const TScopedClock&) = delete;

private:
    TClockSource fPrevious;
};

TDateTime Now();
TDateTime Date(); // today, fraction 0
TDateTime Time(); // time of day, integral part 0
Word CurrentYear();

// -- strict readers
// Field order of a date pattern: the first of d, m and y (outside quotes) decides.
enum TDateOrder : Byte { doMDY, doDMY, doYMD };
TDateOrder GetDateOrder(StringView DateFormat);

// The readers below ignore bidi marks (U+200E, U+200F, U+061C): invisible, and put
// into dates by some locales' patterns.
//
// A date is two or three whole numbers in the order of ShortDateFormat separated by
// DateSeparator, with blanks allowed only around the whole text; a missing year is the
// current year, and a year written with one or two digits is completed by the century
// window TwoDigitYearCenturyWindow around the current year. The forms that take a
// record also read the short date exactly as DateToStr writes it, with the wording of
// the pattern ("2024. 11. 05.", "5.11.2024 г."). The form with an explicit order and
// separator reads the numbers only.
bool TryStrToDate(StringView S, TDateTime& Value);
bool TryStrToDate(StringView S, TDateTime& Value, const TFormatSettings& Settings);
bool TryStrToDate(StringView S, TDateTime& Value, TDateOrder Order, Char DateSeparator,
                  Word CenturyWindow);
TDateTime StrToDate(StringView S);
TDateTime StrToDate(StringView S, const TFormatSettings& Settings);

// A time is hours[:minutes[:seconds[.milliseconds]]] with TimeSeparator and
// DecimalSeparator, optionally preceded or followed by TimeAMString/TimePMString or
// "AM"/"PM" (any case); with a marker the hour is 1..12. A time exactly as the long or
// short time pattern writes it ("14 h 05 min 07 s", "오후 2시 5분 7초") reads as well.
bool TryStrToTime(StringView S, TDateTime& Value);
bool TryStrToTime(StringView S, TDateTime& Value, const TFormatSettings& Settings);
TDateTime StrToTime(StringView S);
TDateTime StrToTime(StringView S, const TFormatSettings& Settings);

// A date, optionally followed by blanks and a time; the text DateTimeToStr writes; or
// a time alone.
bool TryStrToDateTime(StringView S, TDateTime& Value);
bool TryStrToDateTime(StringView S, TDateTime& Value, const TFormatSettings& Settings);
TDateTime StrToDateTime(StringView S);
TDateTime StrToDateTime(StringView S, const TFormatSettings& Settings);

// Reads S as FormatDateTime writes it with Format (the same pattern language; empty
// means c, whose time part may be missing as at midnight): every field where the
// pattern puts it, names from the record's tables, the pattern's other text and its
// blanks as they stand, letters in any case. A name that begins a longer one gives way
// to the longer one. A pattern with date fields needs day and month; the year defaults
// to the current one, and a year of one or two digits goes to Widen when given, then
// (when still below 100) to the century window. Fields left out are 0; weekday names
// are not checked against the date.
using TYearWidener = std::function<Integer(Integer Year)>;
bool TryStrToDateTimeFmt(StringView S, StringView Format, TDateTime& Value, const TFormatSettings& Settings,
                         const TYearWidener& Widen = {});

// -- formatting
// Pattern language: c, d, dd, ddd, dddd, ddddd (short date), dddddd (long date),
// aaa/aaaa (day names), m, mm, mmm, mmmm (m right after h or hh gives minutes), yy,
// yyyy, h, hh, n, nn, s, ss, z, zzz, t (short time), tt (long time), am/pm, a/p, ampm
// (the locale's markers), / and : (the locale's separators), "..." and '...'
// literals; any other character stands for itself. An empty pattern means c. Hours
// are 12-hour when the pattern holds an am/pm specifier. Values that cannot be
// decoded raise EConvertError.
String FormatDateTime(StringView Format, TDateTime Value);
String FormatDateTime(StringView Format, TDateTime Value, const TFormatSettings& Settings);
// Short date, a blank and the long time; the time is left out at exactly midnight.
String DateTimeToStr(TDateTime Value);
String DateTimeToStr(TDateTime Value, const TFormatSettings& Settings);
String DateToStr(TDateTime Value);
String DateToStr(TDateTime Value, const TFormatSettings& Settings);
String TimeToStr(TDateTime Value);
String TimeToStr(TDateTime Value, const TFormatSettings& Settings);

// -- FILETIME: a count of 100-nanosecond intervals since 1 January 1601, in two halves
struct TFileTime {
    Cardinal dwLowDateTime = 0;
    Cardinal dwHighDateTime = 0;

    constexpr UInt64 QuadPart() const
    {
        return (UInt64{dwHighDateTime} << 32) | dwLowDateTime;
    }
    static constexpr TFileTime FromQuadPart(UInt64 Value)
    {
        return TFileTime{static_cast<Cardinal>(Value & 0xFFFFFFFFu), static_cast<Cardinal>(Value >> 32)};
    }
    constexpr bool IsZero() const { return dwLowDateTime == 0 && dwHighDateTime == 0; }
    bool operator==(const TFileTime&) const = default;
};

// Without time-zone shift; the count is cut to whole milliseconds. The Try forms answer
// false for what has no counterpart: a count at or above 2^63 or after the year 9999,
// a value before 1601 or one that cannot be decoded; the others raise EConvertError.
bool TryFileTimeToDateTime(const TFileTime& FileTime, TDateTime& Value);
TDateTime FileTimeToDateTime(const TFileTime& FileTime);
bool TryDateTimeToFileTime(TDateTime Value, TFileTime& FileTime);
TFileTime DateTimeToFileTime(TDateTime Value);

} // namespace tarvik
