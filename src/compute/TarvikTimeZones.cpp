/*
 * Turns the system's time-zone records into TNuvTimeZoneInfo entries, sorts them by Bias, keeps a
 * shared cached table, writes transition rules as text and finds zones by id, name or the system's
 * current zone. LoadTimeZones converts each record through InfoOf and then sorts; SharedTimeZones
 * calls it again only when the year or the source generation has changed. The lookups return
 * positions in the array they are given, so an index holds only for that array.
 */
#include "compute/TarvikTimeZones.h"
#include "compute/TarvikConvert.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/TimeZoneSource.h"
#include <cmath>
#include <utility>
#include <vector>

namespace tarvik {
namespace {

TNuvTimeZoneInfo InfoOf(const TTimeZoneRecord& R)
{
    TNuvTimeZoneInfo Z;
    Z.KeyName = R.Id;
    Z.DisplayName = R.DisplayName;
    Z.Bias = R.Bias;
    Z.StandardName = R.StandardName;
    Z.StandardDate = R.StandardDate;
    Z.StandardBias = R.StandardBias;
    Z.DaylightName = R.DaylightName;
    Z.DaylightDate = R.DaylightDate;
    Z.DaylightBias = R.DaylightBias;
    // A zero month in StandardDate means the record has no transition rule, so daylight time is
    // off.
    Z.UseDaylightTime = R.StandardDate.wMonth != 0;
    return Z;
}

// The member pointer picks which string field to compare; both sides are uppercased in the locale,
// the first match in array order wins, and -1 means none.
Integer IndexOfField(const TNuvTimeZoneArray& Zones, StringView Name, String TNuvTimeZoneInfo::*Field)
{
    const String wanted = LocaleUpperText(Name);
    for (std::size_t i = 0; i < Zones.size(); ++i)
        if (LocaleUpperText(Zones[i].*Field) == wanted) return static_cast<Integer>(i);
    return -1;
}

String TwoDigits(Word V)
{
    return IntToZeroText(V, 2);
}

} // namespace

void GetTimeZoneKeyNames(TStrings& List)
{
    // Ids come in the source's order, unsorted, unlike LoadTimeZones.
    for (const TTimeZoneRecord& R : ListTimeZones()) List.Add(R.Id);
}

void LoadTimeZones(TNuvTimeZoneArray& Zones)
{
    const std::vector<TTimeZoneRecord> records = ListTimeZones();
    // An empty result keeps the old entries, which are still sorted below.
    if (!records.empty()) {
        Zones.clear();
        Zones.reserve(records.size());
        for (const TTimeZoneRecord& R : records) Zones.push_back(InfoOf(R));
    }
    SortTimeZoneArray(Zones);
}

std::shared_ptr<const TNuvTimeZoneArray> SharedTimeZones()
{
    struct Built {
        std::shared_ptr<const TNuvTimeZoneArray> Table;
        Word Year = 0;
        Cardinal Generation = 0;
    };
    // One function-static table; a caller still holding an earlier shared_ptr keeps that older
    // table alive after a rebuild.
    static Built built;
    const Word year = CurrentYear();
    const Cardinal generation = TimeZoneSourceGeneration();
    // The first call always builds, since Table starts empty.
    if (!built.Table || built.Year != year || built.Generation != generation) {
        auto zones = std::make_shared<TNuvTimeZoneArray>();
        LoadTimeZones(*zones);
        built = {std::move(zones), year, generation};
    }
    return built.Table;
}

void SortTimeZoneArray(TNuvTimeZoneArray& Zones)
{
    const Integer n = static_cast<Integer>(Zones.size());
    if (n < 2) return;
    // Quicksort without recursion over 1-based positions. Callers see the order of equal
    // biases, so the partitioning is kept exactly as it is; pushing the larger part
    // bounds the stack by log2 n.
    const auto bias = [&Zones](Integer pos) { return Zones[static_cast<std::size_t>(pos - 1)].Bias; };
    std::vector<std::pair<Integer, Integer>> stack;
    // Only a capacity hint: for n=100, log2 gives 6.64, rounded to 7, plus 2 is 9; the vector
    // grows if more is needed.
    stack.reserve(static_cast<std::size_t>(std::lround(std::log2(static_cast<double>(n)))) + 2);
    stack.emplace_back(1, n);
    while (!stack.empty()) {
        auto [L, R] = stack.back();
        stack.pop_back();
        // Keeps partitioning the smaller part in place until it has one element, while larger
        // parts wait on the stack.
        do {
            // The pivot is the middle entry's bias; scanning for greater on the left and smaller
            // on the right puts the largest Bias first.
            const Integer P = bias((L + R) / 2);
            Integer i = L, j = R;
            do {
                while (bias(i) > P) ++i;
                while (bias(j) < P) --j;
                if (i <= j) {
                    std::swap(Zones[static_cast<std::size_t>(i - 1)], Zones[static_cast<std::size_t>(j - 1)]);
                    ++i;
                    --j;
                }
            } while (i <= j);
            if (j - L < R - i) {
                if (i < R) stack.emplace_back(i, R);
                R = j;
            } else {
                if (L < j) stack.emplace_back(L, j);
                L = i;
            }
        } while (L < R);
    }
}

void TimeZoneDisplayNames(const TNuvTimeZoneArray& Zones, TStrings& List)
{
    for (const TNuvTimeZoneInfo& Z : Zones) List.Add(Z.DisplayName);
}

String TransitionDateToText(const TSystemTime& T)
{
    // A month or weekday outside the calendar names nothing rather than reading past
    // the name tables.
    if (T.wMonth == 0 || T.wMonth > 12) return String();
    const String& month = FormatSettings.LongMonthNames[T.wMonth - 1];
    const Char sep = FormatSettings.TimeSeparator;
    const String time = TwoDigits(T.wHour) + sep + TwoDigits(T.wMinute) + sep + TwoDigits(T.wSecond);
    // A nonzero year marks a fixed date, so wDay is the day of the month, as in "27 March at ...".
    if (T.wYear != 0) return IntToText(T.wDay) + u" " + month + u" at " + time;
    static const char16_t* const ordinals[] = {u"1st", u"2nd", u"3rd", u"4th"};
    // In a recurring rule wDay is the week of the month; 1 to 4 have ordinals and any other value
    // reads as "Last".
    const String which = T.wDay >= 1 && T.wDay <= 4 ? String(ordinals[T.wDay - 1]) : String(u"Last");
    // Only weekdays 0 to 6 index the name table; others give an empty name.
    const String day = T.wDayOfWeek <= 6 ? FormatSettings.LongDayNames[T.wDayOfWeek] : String();
    return which + u" " + day + u" of " + month + u" at " + time;
}

Integer CurrentTimeZoneIndex(const TNuvTimeZoneArray& Zones)
{
    const TCurrentTimeZone current = CurrentTimeZone();
    // Many zones share a bias and a standard name ("Central European Standard Time"),
    // so the system's own zone id decides first.
    if (!current.Id.empty())
        for (std::size_t i = 0; i < Zones.size(); ++i)
            if (Zones[i].KeyName == current.Id) return static_cast<Integer>(i);
    // Without a matching id, the first zone with the same bias and standard name is taken.
    for (std::size_t i = 0; i < Zones.size(); ++i)
        if (Zones[i].Bias == current.Bias && Zones[i].StandardName == current.StandardName)
            return static_cast<Integer>(i);
    return -1;
}

Integer TimeZoneIndexOfKeyName(const TNuvTimeZoneArray& Zones, StringView Name)
{
    // Each of the four lookups differs only in the field IndexOfField compares.
    return IndexOfField(Zones, Name, &TNuvTimeZoneInfo::KeyName);
}

Integer TimeZoneIndexOfDisplayName(const TNuvTimeZoneArray& Zones, StringView Name)
{
    return IndexOfField(Zones, Name, &TNuvTimeZoneInfo::DisplayName);
}

Integer TimeZoneIndexOfStandardName(const TNuvTimeZoneArray& Zones, StringView Name)
{
    return IndexOfField(Zones, Name, &TNuvTimeZoneInfo::StandardName);
}

Integer TimeZoneIndexOfDaylightName(const TNuvTimeZoneArray& Zones, StringView Name)
{
    return IndexOfField(Zones, Name, &TNuvTimeZoneInfo::DaylightName);
}

} // namespace tarvik
