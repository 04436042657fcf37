/*
 * Builds Windows-style time zone records (bias, daylight bias, change rules) from Qt's zone
 * database, and holds the replaceable source that answers ListTimeZones and CurrentTimeZone.
 * SystemTimeZoneRecord takes the transitions from the requested year through kYearsChecked further
 * years and keeps only the switches between standard and daylight time as TSavingModel reads them.
 * It then picks the first switch of each kind in the year and makes each one a recurring
 * n-th-weekday rule when the following years confirm it, else a fixed date. SetTimeZoneSource
 * replaces the static source's functions (an empty one means the system's) and advances a
 * generation counter.
 */
#include "platform/rtl/TimeZoneSource.h"
#include "platform/rtl/DateUtils.h"
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QTime>
#include <QTimeZone>
#include <cstdlib>

namespace tarvik {
namespace {

// A rule is taken as recurring only when it also predicts the changes of this many
// following years; shorter spans mistake rules such as "Friday on or after the 23rd"
// for "4th Friday".
constexpr int kYearsChecked = 7;

// One switch between standard and daylight time, dated by the wall clock in force before it, with
// the offsets that apply after it.
struct TChange {
    bool IntoDaylight = false;
    QDate Date; // local wall clock just before the change
    QTime Time;
    QTimeZone::OffsetData After;
};

QDateTime YearStartUtc(int year)
{
    return QDateTime(QDate(year, 1, 1), QTime(0, 0), Qt::UTC);
}

// tz marks some winters as daylight time with a negative saving (Europe/Dublin,
// Africa/Casablanca). Windows records know positive savings only, so such a zone's
// negative saving is folded into its standard offset and its other periods read as
// daylight time.
struct TSavingModel {
    // Shift is 0, or the most negative daylightTimeOffset seen. With Shift -3600, a period with
    // standardTimeOffset 3600 and daylightTimeOffset -3600 reads as standard time with standard
    // offset 0, and one with daylightTimeOffset 0 reads as daylight time.
    int Shift = 0;
    bool IsDaylight(const QTimeZone::OffsetData& od) const { return od.daylightTimeOffset != Shift; }
    int StandardOffset(const QTimeZone::OffsetData& od) const { return od.standardTimeOffset + Shift; }
};

int DaysInMonth(int year, int month)
{
    return QDate(year, month, 1).daysInMonth();
}

// Day of month of the n-th (5 = last) weekday dow (0 = Sunday) of a month.
int NthWeekday(int year, int month, int dow, int n)
{
    // Qt numbers days 1..7 from Monday, so % 7 makes Sunday 0. For a month starting on a Wednesday
    // (3), Sundays give day = 1 + (0 - 3 + 7) % 7 = 5 and n = 2 gives 12; an n of 5 past the
    // month's end steps back 7 days to the last one.
    const int firstDow = QDate(year, month, 1).dayOfWeek() % 7;
    int day = 1 + (dow - firstDow + 7) % 7 + 7 * (n - 1);
    while (day > DaysInMonth(year, month)) day -= 7;
    return day;
}

// Each year from firstYear to lastYear needs a switch in the same direction at the expected date
// and the same wall time; a year outside the scanned transitions never matches.
bool RuleHolds(const std::vector<TChange>& changes, const TChange& c, int dow, int n, int firstYear, int lastYear)
{
    for (int y = firstYear; y <= lastYear; ++y) {
        const QDate expected(y, c.Date.month(), NthWeekday(y, c.Date.month(), dow, n));
        bool found = false;
        for (const TChange& o : changes)
            if (o.IntoDaylight == c.IntoDaylight && o.Date == expected && o.Time == c.Time) {
                found = true;
                break;
            }
        if (!found) return false;
    }
    return true;
}

TSystemTime RuleOf(const std::vector<TChange>& changes, const TChange& c, int year)
{
    TSystemTime t;
    t.wMonth = static_cast<Word>(c.Date.month());
    t.wDayOfWeek = static_cast<Word>(c.Date.dayOfWeek() % 7);
    t.wHour = static_cast<Word>(c.Time.hour());
    t.wMinute = static_cast<Word>(c.Time.minute());
    t.wSecond = static_cast<Word>(c.Time.second());
    const int day = c.Date.day();
    // Day 24 gives (24 - 1) / 7 + 1 = 4, and since 31 > 31 holds in a 31-day month, 5 (last) is
    // tried too; in a 30-day month day 22 gives only 4 because 29 <= 30.
    std::vector<int> candidates{(day - 1) / 7 + 1};
    if (candidates[0] == 4 && day + 7 > c.Date.daysInMonth()) candidates.push_back(5);
    for (int n : candidates)
        if (RuleHolds(changes, c, t.wDayOfWeek, n, year + 1, year + kYearsChecked)) {
            t.wDay = static_cast<Word>(n);
            return t;
        }
    // When no rule holds for every checked year, the record takes a fixed date: wYear is set and
    // wDay holds the day of the month rather than a week number.
    t.wYear = static_cast<Word>(year);
    t.wDay = static_cast<Word>(day);
    return t;
}

String DisplayNameOf(const QByteArray& id, Integer bias)
{
    // Bias counts minutes west of UTC, so it is negated: a bias of -330 gives "(UTC+05:30) ".
    const int offset = -bias;
    const int magnitude = std::abs(offset);
    const QString prefix = QString::asprintf("(UTC%c%02d:%02d) ", offset < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
    return (prefix + QString::fromUtf8(id)).toStdU16String();
}

std::vector<TTimeZoneRecord> SystemList()
{
    // The runtime's clock, which tests can fix, rather than the real date.
    return SystemTimeZones(CurrentYear());
}

TCurrentTimeZone SystemCurrent()
{
    // Gives the record for the system zone in the current year; an id that Qt cannot build a valid
    // zone for gives empty fields.
    const QByteArray id = QTimeZone::systemTimeZoneId();
    const TTimeZoneRecord rec = SystemTimeZoneRecord(std::string_view(id.constData(), static_cast<std::size_t>(id.size())),
                                                     CurrentYear());
    return {rec.Id, rec.Bias, rec.StandardName};
}

TTimeZoneSource& Source()
{
    // Starts with the system functions; SetTimeZoneSource replaces them.
    static TTimeZoneSource source{SystemList, SystemCurrent};
    return source;
}

} // namespace

TTimeZoneRecord SystemTimeZoneRecord(std::string_view id, Integer year)
{
    const QByteArray qid(id.data(), static_cast<qsizetype>(id.size()));
    const QTimeZone zone(qid);
    TTimeZoneRecord rec;
    if (!zone.isValid()) return rec;

    // Widened by a day at each end, so that switches close to the edges of the requested year and
    // of the following kYearsChecked years still fall inside.
    const QList<QTimeZone::OffsetData> transitions =
        zone.transitions(YearStartUtc(year).addDays(-1), YearStartUtc(year + kYearsChecked + 1).addDays(1));

    TSavingModel model;
    // Fixed-offset zones ("UTC+05:30") give no offset data at all, only offsets.
    const QTimeZone::OffsetData atStart = zone.offsetData(YearStartUtc(year));
    // The offset in force at the start of the year counts as well, so a negative saving already
    // running on 1 January still sets Shift.
    if (atStart.atUtc.isValid() && atStart.daylightTimeOffset < 0) model.Shift = atStart.daylightTimeOffset;
    for (const auto& od : transitions)
        if (od.daylightTimeOffset < model.Shift) model.Shift = od.daylightTimeOffset;

    std::vector<TChange> changes;
    for (qsizetype i = 0; i < transitions.size(); ++i) {
        const QTimeZone::OffsetData& after = transitions[i];
        // The first transition has no predecessor in the list, so the offset one second before it
        // is asked from the zone.
        const QTimeZone::OffsetData before = i > 0 ? transitions[i - 1] : zone.offsetData(after.atUtc.addSecs(-1));
        if (model.IsDaylight(before) == model.IsDaylight(after)) continue;
        // The wall time before the switch is the UTC instant plus the previous offset: a switch at
        // 01:00 UTC from offset 3600 is dated 02:00.
        const QDateTime wall = after.atUtc.toUTC().addSecs(before.offsetFromUtc);
        changes.push_back({model.IsDaylight(after), wall.date(), wall.time(), after});
    }

    const TChange* intoDaylight = nullptr;
    const TChange* intoStandard = nullptr;
    for (const TChange& c : changes) {
        // Only switches whose local date lies in the requested year are picked; the later ones
        // serve only RuleHolds.
        if (c.Date.year() != year) continue;
        if (c.IntoDaylight && !intoDaylight) intoDaylight = &c;
        if (!c.IntoDaylight && !intoStandard) intoStandard = &c;
    }

    rec.Id = QString::fromUtf8(qid).toStdU16String();
    if (intoDaylight && intoStandard) {
        const int standard = model.StandardOffset(intoStandard->After);
        // A standard offset of 3600 seconds gives a Bias of -60.
        rec.Bias = -standard / 60;
        // Minus the saving in minutes: an offset of 7200 after the switch against a standard
        // offset of 3600 gives -60.
        rec.DaylightBias = -(intoDaylight->After.offsetFromUtc - model.StandardOffset(intoDaylight->After)) / 60;
        rec.DaylightDate = RuleOf(changes, *intoDaylight, year);
        rec.StandardDate = RuleOf(changes, *intoStandard, year);
    } else {
        // No daylight saving this year: the offset in force when the year ends.
        rec.Bias = -zone.offsetFromUtc(YearStartUtc(year + 1).addSecs(-1)) / 60;
    }
    rec.DisplayName = DisplayNameOf(qid, rec.Bias);
    rec.StandardName = zone.displayName(QTimeZone::StandardTime, QTimeZone::LongName).toStdU16String();
    rec.DaylightName = zone.displayName(QTimeZone::DaylightTime, QTimeZone::LongName).toStdU16String();
    return rec;
}

std::vector<TTimeZoneRecord> SystemTimeZones(Integer year)
{
    QList<QByteArray> ids = QTimeZone::availableTimeZoneIds();
    const QByteArray systemId = QTimeZone::systemTimeZoneId();
    // The system id is appended when Qt's list lacks it, so the current zone gets a record
    // whenever Qt accepts that id.
    if (!systemId.isEmpty() && !ids.contains(systemId)) ids.append(systemId);
    std::vector<TTimeZoneRecord> result;
    result.reserve(static_cast<std::size_t>(ids.size()));
    for (const QByteArray& id : ids) {
        TTimeZoneRecord rec = SystemTimeZoneRecord(std::string_view(id.constData(), static_cast<std::size_t>(id.size())), year);
        // Ids that give no valid zone come back with an empty Id and are dropped.
        if (!rec.Id.empty()) result.push_back(std::move(rec));
    }
    return result;
}

namespace {

Cardinal& Generation()
{
    static Cardinal generation = 0;
    return generation;
}

} // namespace

TTimeZoneSource SetTimeZoneSource(TTimeZoneSource source)
{
    // Advanced on every call, even one that restores the system functions, so any replacement
    // shows up as a change of TimeZoneSourceGeneration.
    ++Generation();
    // A copy of the current source is returned, so passing it back restores the earlier functions.
    TTimeZoneSource old = Source();
    Source().List = source.List ? std::move(source.List) : SystemList;
    Source().Current = source.Current ? std::move(source.Current) : SystemCurrent;
    return old;
}

Cardinal TimeZoneSourceGeneration()
{
    return Generation();
}

std::vector<TTimeZoneRecord> ListTimeZones()
{
    return Source().List();
}

TCurrentTimeZone CurrentTimeZone()
{
    return Source().Current();
}

} // namespace tarvik
