/*
 * Exercises the time zone functions against a fixed table of six records instead of the system's.
 * The table is installed through SetTimeZoneSource as a pair of callables: one returns the records
 * and one returns the current zone. The fixture builds the records with Zone, installs the source
 * in SetUp and puts the previous source back in TearDown, so each TEST_F sees the same table
 * unless it edits fTable or fCurrent. The tests cover loading and sorting, building lists,
 * transition text, name lookups, picking the current zone and the shared per-year table. One plain
 * test reads the real system table instead.
 */
#include "compute/TarvikTimeZones.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/TimeZoneSource.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

using namespace tarvik;

namespace {

// An all-zero time has month 0, which the tests treat as no transition: its text is empty, and
// Zone gives such a zone a DaylightBias of 0.
constexpr TSystemTime kNone{};
// Fields run year, month, weekday (0 is Sunday), occurrence, hour, minute, second, millisecond.
// Year 0 makes this a yearly rule and occurrence 5 reads as "Last", giving "Last Sunday of October
// at 03:00:00".
constexpr TSystemTime kLastSunOctAt3{0, 10, 0, 5, 3, 0, 0, 0};
constexpr TSystemTime kLastSunMarAt2{0, 3, 0, 5, 2, 0, 0, 0};
// A nonzero year turns the fourth field into a day of the month, so this reads "27 March at
// 02:00:00".
constexpr TSystemTime kFixed27Mar2011{2011, 3, 0, 27, 2, 0, 0, 0};

// The display and daylight names are derived from the id and the standard name so tests can
// predict them, e.g. "(display) Asia/Tokyo". DaylightBias is -60 only when the standard date has a
// month.
TTimeZoneRecord Zone(const char16_t* Id, Integer Bias, const char16_t* Std, TSystemTime StdDate = kNone,
                     TSystemTime DltDate = kNone)
{
    TTimeZoneRecord r;
    r.Id = Id;
    r.DisplayName = u"(display) " + String(Id);
    r.Bias = Bias;
    r.StandardName = Std;
    r.DaylightName = String(Std) + u" (daylight)";
    r.StandardDate = StdDate;
    r.DaylightDate = DltDate;
    r.DaylightBias = StdDate.wMonth ? -60 : 0;
    return r;
}

// The system's table replaced by a fixed one for the life of the fixture.
class TimeZones : public testing::Test {
protected:
    void SetUp() override
    {
        test::UseEnglishFormat();
        // Kept in this unsorted order on purpose: GetTimeZoneKeyNames returns it as it is, and
        // Berlin, listed after Amsterdam with the same bias, must still sort before it.
        fTable = {
            Zone(u"Europe/Amsterdam", -60, u"Central European Standard Time", kLastSunOctAt3, kLastSunMarAt2),
            Zone(u"Asia/Tokyo", -540, u"Japan Standard Time"),
            Zone(u"America/New_York", 300, u"Eastern Standard Time", {0, 11, 0, 1, 2, 0, 0, 0}, {0, 3, 0, 2, 2, 0, 0, 0}),
            Zone(u"Europe/Berlin", -60, u"Central European Standard Time", kLastSunOctAt3, kLastSunMarAt2),
            Zone(u"Pacific/Auckland", -720, u"New Zealand Standard Time", {0, 4, 0, 1, 3, 0, 0, 0}, {0, 9, 0, 5, 2, 0, 0, 0}),
            Zone(u"Etc/UTC", 0, u"Coordinated Universal Time"),
        };
        // Id, bias and standard name, which CurrentTimeZoneIndex matches against the loaded array.
        fCurrent = {u"Europe/Amsterdam", -60, u"Central European Standard Time"};
        // The lambdas read fTable and fCurrent when they are called, not now, so a test that
        // clears fTable or reassigns fCurrent after SetUp changes what the next load or lookup
        // sees.
        fPrevious = SetTimeZoneSource({[this] { return fTable; }, [this] { return fCurrent; }});
    }
    void TearDown() override { SetTimeZoneSource(fPrevious); }

    std::vector<String> KeysOf(const TNuvTimeZoneArray& zones)
    {
        std::vector<String> keys;
        for (const auto& z : zones) keys.push_back(z.KeyName);
        return keys;
    }

    std::vector<TTimeZoneRecord> fTable;
    TCurrentTimeZone fCurrent;
    TTimeZoneSource fPrevious;
    test::GlobalsGuard fGuard;
};

} // namespace

// Sorted by descending bias: New York 300, UTC 0, Berlin and Amsterdam -60, Tokyo -540, Auckland
// -720.
TEST_F(TimeZones, LoadCopiesTheRecordsAndSortsWestToEast)
{
    TNuvTimeZoneArray zones;
    LoadTimeZones(zones);
    ASSERT_EQ(zones.size(), 6u);
    EXPECT_EQ(KeysOf(zones), (std::vector<String>{u"America/New_York", u"Etc/UTC", u"Europe/Berlin",
                                                  u"Europe/Amsterdam", u"Asia/Tokyo", u"Pacific/Auckland"}));
    const TNuvTimeZoneInfo& ny = zones[0];
    EXPECT_EQ(ny.DisplayName, u"(display) America/New_York");
    EXPECT_EQ(ny.Bias, 300);
    EXPECT_EQ(ny.StandardName, u"Eastern Standard Time");
    EXPECT_EQ(ny.DaylightName, u"Eastern Standard Time (daylight)");
    EXPECT_EQ(ny.StandardDate, (TSystemTime{0, 11, 0, 1, 2, 0, 0, 0}));
    EXPECT_EQ(ny.DaylightDate, (TSystemTime{0, 3, 0, 2, 2, 0, 0, 0}));
    EXPECT_EQ(ny.DaylightBias, -60);
    EXPECT_TRUE(ny.UseDaylightTime);
    const TNuvTimeZoneInfo& utc = zones[1];
    EXPECT_FALSE(utc.UseDaylightTime);
    // UTC's StandardDate is all zero, so it has no transition text.
    EXPECT_EQ(TransitionDateToText(utc.StandardDate), u"");
}

TEST_F(TimeZones, EqualBiasesKeepTheQuicksortOrder)
{
    // A stable sort would give c a b d; the partitioning used here gives c d a b.
    TNuvTimeZoneArray zones(4);
    const char16_t* keys[] = {u"a", u"b", u"c", u"d"};
    // Only c has the higher bias 5, so it must come first; the order of the three zeros shows how
    // the partitioning treats equal keys.
    const Integer biases[] = {0, 0, 5, 0};
    for (int i = 0; i < 4; ++i) {
        zones[i].KeyName = keys[i];
        zones[i].Bias = biases[i];
    }
    SortTimeZoneArray(zones);
    EXPECT_EQ(KeysOf(zones), (std::vector<String>{u"c", u"d", u"a", u"b"}));

    TNuvTimeZoneArray many(300);
    // (i * 7919) % 97 - 48 spreads 300 biases over -48..48 with many duplicates; for example, i =
    // 1 gives 62 - 48 = 14. Only non-increasing order is checked.
    for (std::size_t i = 0; i < many.size(); ++i) many[i].Bias = static_cast<Integer>((i * 7919) % 97) - 48;
    SortTimeZoneArray(many);
    for (std::size_t i = 1; i < many.size(); ++i) ASSERT_GE(many[i - 1].Bias, many[i].Bias) << i;
}

// With an empty table the existing entries stay but are still sorted: west (60) moves ahead of
// east (-60).
TEST_F(TimeZones, EmptyTableLeavesTheArrayAsItWas)
{
    TNuvTimeZoneArray zones(2);
    zones[0].KeyName = u"east";
    zones[0].Bias = -60;
    zones[1].KeyName = u"west";
    zones[1].Bias = 60;
    fTable.clear();
    LoadTimeZones(zones);
    EXPECT_EQ(KeysOf(zones), (std::vector<String>{u"west", u"east"}));
}

TEST_F(TimeZones, ListsAppendWithoutClearing)
{
    TStringList keys;
    keys.Add(u"first");
    GetTimeZoneKeyNames(keys);
    // Six keys appended after "first" give seven.
    ASSERT_EQ(keys.Count(), 7);
    EXPECT_EQ(keys[0], u"first");
    EXPECT_EQ(keys[1], u"Europe/Amsterdam"); // the system's order, not sorted
    EXPECT_EQ(keys[6], u"Etc/UTC");

    TNuvTimeZoneArray zones;
    LoadTimeZones(zones);
    TStringList names;
    names.Add(u"first");
    // Display names follow the array, which LoadTimeZones sorted, unlike the key list above.
    TimeZoneDisplayNames(zones, names);
    ASSERT_EQ(names.Count(), 7);
    EXPECT_EQ(names[1], u"(display) America/New_York");
    EXPECT_EQ(names[6], u"(display) Pacific/Auckland");
}

TEST_F(TimeZones, TransitionText)
{
    const struct {
        TSystemTime T;
        const char16_t* Expected;
    } cases[] = {
        {kLastSunOctAt3, u"Last Sunday of October at 03:00:00"},
        {{0, 3, 0, 1, 3, 0, 0, 0}, u"1st Sunday of March at 03:00:00"},
        {{0, 4, 1, 2, 23, 59, 5, 0}, u"2nd Monday of April at 23:59:05"},
        {{0, 9, 6, 3, 0, 0, 0, 0}, u"3rd Saturday of September at 00:00:00"},
        {{0, 11, 4, 4, 1, 30, 0, 0}, u"4th Thursday of November at 01:30:00"},
        {{0, 12, 5, 7, 2, 0, 0, 0}, u"Last Friday of December at 02:00:00"},
        {kFixed27Mar2011, u"27 March at 02:00:00"},
        {kNone, u""},
        {{0, 13, 0, 1, 2, 0, 0, 0}, u""}, // no such month
    };
    for (const auto& c : cases) EXPECT_EQ(TransitionDateToText(c.T), c.Expected);

    // Month names are indexed from 0, so 9 is October. Only the separator and the names come from
    // FormatSettings; "Last", "of" and "at" stay English.
    FormatSettings.TimeSeparator = u'.';
    FormatSettings.LongMonthNames[9] = u"oktober";
    FormatSettings.LongDayNames[0] = u"zondag";
    EXPECT_EQ(TransitionDateToText(kLastSunOctAt3), u"Last zondag of oktober at 03.00.00");
}

TEST_F(TimeZones, NameLookupsIgnoreCase)
{
    TNuvTimeZoneArray zones;
    LoadTimeZones(zones);
    // Indexes refer to the sorted array, where Tokyo is 4 and Auckland is 5.
    EXPECT_EQ(TimeZoneIndexOfDisplayName(zones, u"(DISPLAY) asia/tokyo"), 4);
    EXPECT_EQ(TimeZoneIndexOfKeyName(zones, u"pacific/auckland"), 5);
    EXPECT_EQ(TimeZoneIndexOfStandardName(zones, u"central european standard time"), 2); // first of two
    EXPECT_EQ(TimeZoneIndexOfDaylightName(zones, u"EASTERN STANDARD TIME (DAYLIGHT)"), 0);
    EXPECT_EQ(TimeZoneIndexOfKeyName(zones, u"Europe/Paris"), -1);
    EXPECT_EQ(TimeZoneIndexOfDisplayName(zones, u""), -1);

    const TNuvTimeZoneArray none;
    EXPECT_EQ(TimeZoneIndexOfKeyName(none, u"Etc/UTC"), -1);
    EXPECT_EQ(TimeZoneIndexOfDisplayName(none, u""), -1);
    EXPECT_EQ(TimeZoneIndexOfStandardName(none, u""), -1);
    EXPECT_EQ(TimeZoneIndexOfDaylightName(none, u""), -1);
    EXPECT_EQ(CurrentTimeZoneIndex(none), -1);
}

TEST_F(TimeZones, CurrentZoneByIdThenByBiasAndExactStandardName)
{
    TNuvTimeZoneArray zones;
    LoadTimeZones(zones);
    // Berlin shares Amsterdam's bias and standard name and sorts first; the id decides.
    EXPECT_EQ(zones[2].KeyName, u"Europe/Berlin");
    // Amsterdam's id finds index 3, even though Berlin at index 2 also matches its bias and
    // standard name.
    EXPECT_EQ(CurrentTimeZoneIndex(zones), 3);

    // With an unknown id, the first entry with an equal bias and an exactly equal standard name
    // wins. The name comparison here is case-sensitive, unlike the lookups, so the lowercase name
    // gives -1, as does a bias that no Japan entry has.
    fCurrent = {u"Europe/Rome", -60, u"Central European Standard Time"};
    EXPECT_EQ(CurrentTimeZoneIndex(zones), 2);
    fCurrent = {u"Europe/Rome", -60, u"central european standard time"};
    EXPECT_EQ(CurrentTimeZoneIndex(zones), -1);
    fCurrent = {u"", -540, u"Japan Standard Time"};
    EXPECT_EQ(CurrentTimeZoneIndex(zones), 4);
    fCurrent = {u"", -480, u"Japan Standard Time"};
    EXPECT_EQ(CurrentTimeZoneIndex(zones), -1);
}

TEST(TimeZonesSystem, RealTableLoadsSortedWithHundredsOfZones)
{
    // An empty source selects the system's own table. The previous source is put back before any
    // assertion, so a failure cannot leave the replaced source in place for later tests.
    const TTimeZoneSource previous = SetTimeZoneSource({});
    TNuvTimeZoneArray zones;
    LoadTimeZones(zones);
    const Integer current = CurrentTimeZoneIndex(zones);
    SetTimeZoneSource(previous);

    ASSERT_GE(zones.size(), 300u);
    for (std::size_t i = 1; i < zones.size(); ++i) ASSERT_GE(zones[i - 1].Bias, zones[i].Bias) << i;
    for (const auto& z : zones) {
        ASSERT_FALSE(z.KeyName.empty());
        ASSERT_EQ(z.DisplayName.substr(0, 4), u"(UTC") << ToUtf8(z.KeyName);
        // On the real table, UseDaylightTime follows whether DaylightDate has a month.
        ASSERT_EQ(z.UseDaylightTime, z.DaylightDate.wMonth != 0) << ToUtf8(z.KeyName);
    }
    EXPECT_GE(TimeZoneIndexOfKeyName(zones, u"Europe/Amsterdam"), 0);
    EXPECT_GE(current, 0);
}

TEST_F(TimeZones, TheSharedTableIsBuiltOncePerSourceAndYear)
{
    int loads = 0;
    // This counting source replaces the fixture's; TearDown still restores the source saved in
    // SetUp.
    SetTimeZoneSource({[this, &loads] {
                           ++loads;
                           return fTable;
                       },
                       [this] { return fCurrent; }});
    // The clock is pinned so that the year the table is built for is known.
    TScopedClock clock(EncodeDateTime(2011, 6, 15, 10, 0, 0, 0));
    const auto first = SharedTimeZones();
    // A second call in the same year with the same source gives the same pointer, after a single
    // load.
    EXPECT_EQ(SharedTimeZones(), first);
    EXPECT_EQ(loads, 1);
    ASSERT_EQ(first->size(), 6u);
    EXPECT_EQ(first->front().KeyName, u"America/New_York"); // sorted as LoadTimeZones sorts

    // Another year: the rules are that year's.
    {
        TScopedClock nextYear(EncodeDateTime(2012, 1, 1, 0, 0, 0, 0));
        // A new year builds a new table and calls the source again.
        EXPECT_NE(SharedTimeZones(), first);
        EXPECT_EQ(loads, 2);
    }
    // Another source: its own table.
    fTable.pop_back();
    // A new source also gets its own table, here with five entries after pop_back.
    SetTimeZoneSource({[this] { return fTable; }, [this] { return fCurrent; }});
    EXPECT_EQ(SharedTimeZones()->size(), 5u);
    // The table a picker holds stays as it was.
    EXPECT_EQ(first->size(), 6u);
}
