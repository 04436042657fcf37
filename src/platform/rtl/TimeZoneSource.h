#pragma once
// The system's table of time zones as Windows-style records, behind a replaceable
// service so that tests can install a fixed table. The real table comes from the
// tz database: one record per zone id, its daylight-saving changes of one calendar
// year turned into SYSTEMTIME rules.
#include "platform/rtl/Types.h"
#include <functional>
#include <string_view>
#include <vector>

namespace tarvik {

// The Windows SYSTEMTIME layout. As a transition rule: month 0 = no transition; year 0 =
// a recurring rule in which wDay counts occurrences of wDayOfWeek (0 = Sunday) within
// the month, 5 meaning the last one; a non-zero year = that fixed date. The time is the
// local wall-clock time in force just before the change.
struct TSystemTime {
    Word wYear = 0;
    Word wMonth = 0;
    Word wDayOfWeek = 0;
    Word wDay = 0;
    Word wHour = 0;
    Word wMinute = 0;
    Word wSecond = 0;
    Word wMilliseconds = 0;
    bool operator==(const TSystemTime&) const = default;
};

// One zone. Biases are minutes with UTC = local time + bias (west of Greenwich
// positive); during daylight saving UTC = local + Bias + DaylightBias.
struct TTimeZoneRecord {
    String Id;           // IANA id, e.g. "Europe/Amsterdam"
    String DisplayName;  // "(UTC+01:00) Europe/Amsterdam", from the standard offset
    String StandardName;
    String DaylightName;
    Integer Bias = 0;
    Integer StandardBias = 0;
    Integer DaylightBias = 0;
    TSystemTime StandardDate; // daylight saving ends
    TSystemTime DaylightDate; // daylight saving starts
    bool operator==(const TTimeZoneRecord&) const = default;
};

// The zone the system is set to.
struct TCurrentTimeZone {
    String Id;
    Integer Bias = 0;
    String StandardName;
};

// A missing function falls back to the system's.
struct TTimeZoneSource {
    std::function<std::vector<TTimeZoneRecord>()> List;
    std::function<TCurrentTimeZone()> Current;
};

// Installs a source and returns the previous one; an empty source restores the system.
TTimeZoneSource SetTimeZoneSource(TTimeZoneSource source);
// Changes with every SetTimeZoneSource, so that tables built from the source can tell
// they are out of date.
Cardinal TimeZoneSourceGeneration();
// Every zone, in the source's order; for the system, the rules of the current year.
std::vector<TTimeZoneRecord> ListTimeZones();
TCurrentTimeZone CurrentTimeZone();

// The system's database for a given year. An unknown id gives a record with an empty Id.
TTimeZoneRecord SystemTimeZoneRecord(std::string_view id, Integer year);
// All ids the system knows (and the system's own zone), in the database's order.
std::vector<TTimeZoneRecord> SystemTimeZones(Integer year);

} // namespace tarvik
