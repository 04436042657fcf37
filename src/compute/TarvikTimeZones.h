#pragma once
// The system's time zones as TNuvTimeZoneInfo records, sorted west to east, with a text
// form of the daylight-saving rules and lookups by name. Each load reads the system's
// table anew (platform/rtl/TimeZoneSource.h).
#include "globals/TarvikGlobals2.h"
#include "platform/rtl/Strings.h"
#include <memory>

namespace tarvik {

// Appends the zone ids in the system's order.
void GetTimeZoneKeyNames(TStrings& List);
// Fills and sorts the array; an empty system table leaves the entries as they were.
void LoadTimeZones(TNuvTimeZoneArray& Zones);
// The table LoadTimeZones gives, built once and shared: reading the system's table
// takes a long while, and it changes only with the year of the clock (the transition
// rules are that year's) or when another source is installed, which build it anew.
std::shared_ptr<const TNuvTimeZoneArray> SharedTimeZones();
// Largest Bias (westernmost) first.
void SortTimeZoneArray(TNuvTimeZoneArray& Zones);
// Appends every DisplayName in array order; the list is not cleared.
void TimeZoneDisplayNames(const TNuvTimeZoneArray& Zones, TStrings& List);
// "Last Sunday of October at 03:00:00", "27 March at 02:00:00"; empty for month 0.
String TransitionDateToText(const TSystemTime& T);

// Index of the system's zone, or -1.
Integer CurrentTimeZoneIndex(const TNuvTimeZoneArray& Zones);
// First zone whose field equals the text ignoring case, or -1.
Integer TimeZoneIndexOfKeyName(const TNuvTimeZoneArray& Zones, StringView Name);
Integer TimeZoneIndexOfDisplayName(const TNuvTimeZoneArray& Zones, StringView Name);
Integer TimeZoneIndexOfStandardName(const TNuvTimeZoneArray& Zones, StringView Name);
Integer TimeZoneIndexOfDaylightName(const TNuvTimeZoneArray& Zones, StringView Name);

} // namespace tarvik
