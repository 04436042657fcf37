#pragma once
// Date and time routines behind the date and time editors and the settings store:
// forgiving readers that turn loosely typed text into the canonical form the strict
// runtime readers accept, writers, calendar arithmetic with month-end clamping,
// weekday numbering, the local clock and FILETIME. They keep no state. The short forms
// take their options from FormatSettings and the process-wide switches
// (RaiseDateTimeErrors, BlankZeroValues, TwoDigitYearMode, TwoDigitYearCutOff, and
// RaiseFloatErrors for a "+n" offset) at the moment of the call; the forms that take a
// TFormatSettings take them from the record and a TConvertOptions, and read nothing
// process-wide but the clock and the message table (see compute/TarvikConvert.h).
#include "compute/TarvikConvert.h"
#include "globals/TarvikGlobals.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Types.h"

namespace tarvik {

// Field order of a date text.
enum TNuvDateOrder : Byte { dordDMY, dordMDY, dordYMD };

// -- local clock (the runtime's clock, which tests replace)
TDateTime TodayDate();
Word ThisYear();
Word ThisMonth();
Word ThisDay();
Word ThisDayOfWeek();    // 1 = Sunday
Word ThisIsoDayOfWeek(); // 1 = Monday

// -- calendar fields; values outside years 1..9999 raise "Invalid Date/Time"
void DecodeDateWord(TDateTime D, Word& Year, Word& Month, Word& Day);
void DecodeDateInt(TDateTime D, Integer& Year, Integer& Month, Integer& Day);
// "Invalid argument to date encode" for fields that name no date in years 1..9999.
TDateTime EncodeDateWord(Word Year, Word Month, Word Day);
TDateTime EncodeDateInt(Integer Year, Integer Month, Integer Day);
// "Invalid Time" for a part out of range.
TDateTime EncodeTimeChecked(Word Hour, Word Min, Word Sec, Word MSec);
// "Invalid Date/Time" when the value cannot be decoded.
void DecodeTimeChecked(TDateTime T, Word& Hour, Word& Min, Word& Sec, Word& MSec);

// -- writers: empty text for a zero value while BlankZeroValues is on; a failure gives
// empty text, or raises while RaiseDateTimeErrors is on
String DateToText(TDateTime D);
String DateToText(TDateTime D, const TFormatSettings& Settings, const TConvertOptions& Options = {});
String DateToTextFmt(StringView Pattern, TDateTime D);
String DateToTextFmt(StringView Pattern, TDateTime D, const TFormatSettings& Settings,
                     const TConvertOptions& Options = {});
String TimeToTextFmt(StringView Pattern, TDateTime T);
String TimeToTextFmt(StringView Pattern, TDateTime T, const TFormatSettings& Settings,
                     const TConvertOptions& Options = {});
// Hour without leading zero, TimeSeparator, two-digit minute (seconds are dropped).
String TimeToShortText(TDateTime T);
String TimeToShortText(TDateTime T, const TFormatSettings& Settings, const TConvertOptions& Options = {});

// -- readers
// Digits only (9, 09, 0930, 093015: the hour, hhmm, hhmmss; other lengths such as 930
// are refused), several separators, English or regional am/pm markers, "24" for
// midnight as 24:00 (24, 2400, 24:00:00; 24:30 is no time). With AMPMAllowFirst the
// first letter of a marker is enough. A time exactly as the regional long or short time
// pattern writes it reads as well ("14:30:15 ч.", "오후 2시 30분 15초").
TDateTime TextToTime(StringView S, bool AMPMAllowFirst);
TDateTime TextToTime(StringView S, bool AMPMAllowFirst, const TFormatSettings& Settings,
                     const TConvertOptions& Options = {});
TDateTime TextToTimeDef(StringView S, bool AMPMAllowFirst, TDateTime Default);
TDateTime TextToTimeDef(StringView S, bool AMPMAllowFirst, TDateTime Default, const TFormatSettings& Settings,
                        const TConvertOptions& Options = {});

TNuvDateOrder DateOrderOfFormat(StringView Pattern);
// Digits only, any of - / \ . , and blank as separators, month and weekday names, a
// missing year or month, two-digit years, or "+n"/"-n" days from today. With
// ImplyHistoric a date without a year never lies after today. Of the names found the
// longest wins. A month name is the month whatever the order; the numbers beside it are
// the day and the year, the year first only where the order begins with it or where it
// alone has more than two digits ("Dec 5" and "1 feb 2012" in m/d/y order). Only a year
// typed with one or two digits is completed ("0005" is the year 5); an offset beyond
// years 1..9999 names no date. A date exactly as the pattern (the regional short date,
// or the one given) writes it reads as that date, whatever wording and bidi marks the
// pattern holds.
// The forms that take a record read its ShortDateFormat (where no pattern is given),
// DateSeparator, names and century window.
TDateTime TextToDate(StringView S, bool ImplyHistoric);
TDateTime TextToDate(StringView S, bool ImplyHistoric, const TFormatSettings& Settings,
                     const TConvertOptions& Options = {});
TDateTime TextToDateDef(StringView S, TDateTime Default);
TDateTime TextToDateDef(StringView S, TDateTime Default, const TFormatSettings& Settings,
                        const TConvertOptions& Options = {});
TDateTime TextToDateFmt(StringView S, StringView Pattern);
TDateTime TextToDateFmt(StringView S, StringView Pattern, const TFormatSettings& Settings,
                        const TConvertOptions& Options = {});
TDateTime TextToDateFmtDef(StringView S, StringView Pattern, TDateTime Default);
TDateTime TextToDateFmtDef(StringView S, StringView Pattern, TDateTime Default, const TFormatSettings& Settings,
                           const TConvertOptions& Options = {});

// -- names to numbers: the first month (weekday, 1 = Sunday) whose short, then long,
// name starts with the text; 0 for none
Word MonthFromName(StringView S);
Word MonthFromName(StringView S, const TFormatSettings& Settings);
Word DayOfWeekFromName(StringView S);
Word DayOfWeekFromName(StringView S, const TFormatSettings& Settings);

bool LeapYear(Integer Year);

// -- calendar arithmetic; months, quarters and semesters clamp the day to the end of
// the month, and months and years keep the time of day
TDateTime DateAddSeconds(TDateTime D, Extended N);
TDateTime DateAddMinutes(TDateTime D, Extended N);
TDateTime DateAddHours(TDateTime D, Extended N);
TDateTime DateAddDays(TDateTime D, Extended N);
TDateTime DateAddWeeks(TDateTime D, Extended N);
TDateTime DateAddMonths(TDateTime D, Extended N);
TDateTime DateAddQuarters(TDateTime D, Extended N);
TDateTime DateAddSemesters(TDateTime D, Extended N);
TDateTime DateAddYears(TDateTime D, Extended N);
TDateTime DateSubtractSeconds(TDateTime D, Extended N);
TDateTime DateSubtractMinutes(TDateTime D, Extended N);
TDateTime DateSubtractHours(TDateTime D, Extended N);
TDateTime DateSubtractDays(TDateTime D, Extended N);
TDateTime DateSubtractWeeks(TDateTime D, Extended N);
TDateTime DateSubtractMonths(TDateTime D, Extended N);
TDateTime DateSubtractQuarters(TDateTime D, Extended N);
TDateTime DateSubtractSemesters(TDateTime D, Extended N);
TDateTime DateSubtractYears(TDateTime D, Extended N);

// -- weekday numbering; "Invalid Day of the Week" outside 1..7
Word IsoDayOfWeek(TDateTime D);
Word DayOfWeekToIso(Integer DayOfWeek);
Word IsoToDayOfWeek(Integer IsoDay);

// -- FILETIME, without time-zone shift
TDateTime FileTimeToDate(const TFileTime& FileTime);
// A zero FILETIME for values up to 1 January 1601 00:00.
TFileTime DateToFileTime(TDateTime D);

} // namespace tarvik
