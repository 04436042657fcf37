#include "platform/rtl/DateUtils.h"
#include "platform/rtl/TimeZoneSource.h"
#include "support/TestSupport.h"
#include <algorithm>
#include <gtest/gtest.h>

using namespace tarvik;

namespace {

// Rules of 2025 as the tz database states them; the year is fixed so that the clock
// plays no part.
struct Expected {
    const char* Id;
    const char16_t* DisplayName;
    Integer Bias, DaylightBias;
    TSystemTime DaylightDate, StandardDate;
};

} // namespace

TEST(TimeZoneSource, RulesDerivedFromTheYearsTransitions)
{
    const Expected cases[] = {
        // second Sunday of March, first Sunday of November, at 02:00 local
        {"America/New_York", u"(UTC-05:00) America/New_York", 300, -60,
         {0, 3, 0, 2, 2, 0, 0, 0}, {0, 11, 0, 1, 2, 0, 0, 0}},
        // the last Sundays, at 01:00 UTC: 02:00 and 03:00 local
        {"Europe/Amsterdam", u"(UTC+01:00) Europe/Amsterdam", -60, -60,
         {0, 3, 0, 5, 2, 0, 0, 0}, {0, 10, 0, 5, 3, 0, 0, 0}},
        // southern hemisphere: daylight saving starts in October
        {"Australia/Sydney", u"(UTC+10:00) Australia/Sydney", -600, -60,
         {0, 10, 0, 1, 2, 0, 0, 0}, {0, 4, 0, 1, 3, 0, 0, 0}},
        // half-hour offset and half-hour saving
        {"Australia/Lord_Howe", u"(UTC+10:30) Australia/Lord_Howe", -630, -30,
         {0, 10, 0, 1, 2, 0, 0, 0}, {0, 4, 0, 1, 2, 0, 0, 0}},
        {"America/St_Johns", u"(UTC-03:30) America/St_Johns", 210, -60,
         {0, 3, 0, 2, 2, 0, 0, 0}, {0, 11, 0, 1, 2, 0, 0, 0}},
        // tz flags Irish winter as a negative saving; the record shows GMT as standard
        {"Europe/Dublin", u"(UTC+00:00) Europe/Dublin", 0, -60,
         {0, 3, 0, 5, 1, 0, 0, 0}, {0, 10, 0, 5, 2, 0, 0, 0}},
        // "Friday before the last Sunday" is no n-th weekday rule: a fixed date
        {"Asia/Jerusalem", u"(UTC+02:00) Asia/Jerusalem", -120, -60,
         {2025, 3, 5, 28, 2, 0, 0, 0}, {0, 10, 0, 5, 2, 0, 0, 0}},
        // no daylight saving
        {"Asia/Tokyo", u"(UTC+09:00) Asia/Tokyo", -540, 0, {}, {}},
        {"America/Phoenix", u"(UTC-07:00) America/Phoenix", 420, 0, {}, {}},
        // fixed offsets: Qt gives their offset but no offset data
        {"UTC", u"(UTC+00:00) UTC", 0, 0, {}, {}},
        {"UTC+05:30", u"(UTC+05:30) UTC+05:30", -330, 0, {}, {}},
        {"UTC-03:00", u"(UTC-03:00) UTC-03:00", 180, 0, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id);
        const TTimeZoneRecord r = SystemTimeZoneRecord(c.Id, 2025);
        EXPECT_EQ(r.Id, FromUtf8(c.Id));
        EXPECT_EQ(r.DisplayName, c.DisplayName);
        EXPECT_EQ(r.Bias, c.Bias);
        EXPECT_EQ(r.StandardBias, 0);
        EXPECT_EQ(r.DaylightBias, c.DaylightBias);
        EXPECT_EQ(r.DaylightDate, c.DaylightDate);
        EXPECT_EQ(r.StandardDate, c.StandardDate);
        EXPECT_FALSE(r.StandardName.empty());
        EXPECT_FALSE(r.DaylightName.empty());
    }
    EXPECT_TRUE(SystemTimeZoneRecord("No/Such_Zone", 2025).Id.empty());
}

TEST(TimeZoneSource, SystemListHoldsTheSystemsZone)
{
    const std::vector<TTimeZoneRecord> all = SystemTimeZones(2025);
    EXPECT_GE(all.size(), 300u);
    const TCurrentTimeZone current = CurrentTimeZone();
    ASSERT_FALSE(current.Id.empty());
    bool found = false;
    for (const auto& r : all) found = found || r.Id == current.Id;
    EXPECT_TRUE(found) << ToUtf8(current.Id);
}

TEST(TimeZoneSource, SystemListTakesTheYearFromTheRuntimeClock)
{
    TScopedClock clock(EncodeDate(2019, 6, 1));
    const std::vector<TTimeZoneRecord> all = ListTimeZones();
    // Jerusalem's spring change is a fixed date, so its record names the year.
    auto it = std::find_if(all.begin(), all.end(), [](const TTimeZoneRecord& r) { return r.Id == u"Asia/Jerusalem"; });
    ASSERT_NE(it, all.end());
    EXPECT_EQ(*it, SystemTimeZoneRecord("Asia/Jerusalem", 2019));
    EXPECT_EQ(it->DaylightDate.wYear, 2019);
}

TEST(TimeZoneSource, ReplaceableForTests)
{
    TTimeZoneRecord only;
    only.Id = u"Test/Zone";
    only.Bias = 90;
    const TTimeZoneSource previous =
        SetTimeZoneSource({[only] { return std::vector<TTimeZoneRecord>{only}; },
                           [] { return TCurrentTimeZone{u"Test/Zone", 90, u"Test Standard Time"}; }});
    // Put back even when an assertion below ends the test early.
    struct Restore {
        const TTimeZoneSource& Source;
        ~Restore() { SetTimeZoneSource(Source); }
    } restore{previous};
    ASSERT_EQ(ListTimeZones().size(), 1u);
    EXPECT_EQ(ListTimeZones()[0], only);
    EXPECT_EQ(CurrentTimeZone().StandardName, u"Test Standard Time");

    // A missing function falls back to the system's.
    SetTimeZoneSource({[] { return std::vector<TTimeZoneRecord>{}; }, {}});
    EXPECT_TRUE(ListTimeZones().empty());
    EXPECT_NE(CurrentTimeZone().Id, u"Test/Zone");

    SetTimeZoneSource(previous);
    EXPECT_GE(ListTimeZones().size(), 300u);
}
