/*
 * Exercises the date and time runtime. It converts calendar fields to and from a day count, with
 * the time held as the day's fraction, and reads dates and times from text under the global
 * FormatSettings or an explicit pattern. It also writes them out by pattern and converts them to
 * and from file times. Each test runs in a fixture that holds a guard and a scoped clock fixed at
 * 15 June 2011 10:20:30.400, so missing years, two-digit years and Now all resolve against that
 * moment; SetUp then loads the English (United States) record. Tests that need another layout set
 * the fields they use, often through UseDMY, and compare EConvertError messages through ErrorOf.
 */
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

using namespace tarvik;

namespace {

// One millisecond as a fraction of a day: 24 × 60 × 60 × 1000 = 86400000 milliseconds per day.
constexpr double kMSec = 1.0 / 86400000.0;

// Restores FormatSettings; every test sets the fields it relies on.
class DateUtilsTest : public ::testing::Test {
protected:
    // Runs after the members are built, so every test starts from the English (United States)
    // record with the fixed clock already installed.
    void SetUp() override { FormatSettings = EnglishUSFormatSettings(); }

    // Switches to day-month-year with the given separator, so '-' gives the short pattern
    // "dd-mm-yyyy". It also sets 24-hour time patterns split by ':', which carry no AM/PM field.
    static void UseDMY(Char sep = u'/')
    {
        FormatSettings.ShortDateFormat = String(u"dd") + sep + u"mm" + sep + u"yyyy";
        FormatSettings.DateSeparator = sep;
        FormatSettings.LongTimeFormat = u"hh:nn:ss";
        FormatSettings.ShortTimeFormat = u"hh:nn";
        FormatSettings.TimeSeparator = u':';
    }

    // Declared before fClock, so by language rules it is built first and destroyed last, after the
    // clock has been handed back.
    test::GlobalsGuard fGuard;
    // 15 June 2011 10:20:30.400, a Wednesday.
    TScopedClock fClock{EncodeDateTime(2011, 6, 15, 10, 20, 30, 400)};
};

// Runs f and returns the message of any EConvertError it throws, while other exception types
// propagate. A call that does not throw yields "<no error>", so the comparison fails with a
// readable value.
template <typename F>
String ErrorOf(F f)
{
    try {
        f();
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return u"<no error>";
}

} // namespace

// Day 0 is 30 December 1899 and each case is checked in both directions. Earlier days are
// negative, down to -693593 for 1 January 0001, and 31 December 9999 is the top at 2958465.
TEST_F(DateUtilsTest, EncodesAndDecodesTheDayCount)
{
    struct Case { Integer y, m, d; double day; };
    const Case cases[] = {
        {1899, 12, 30, 0},      {1899, 12, 31, 1},       {1900, 1, 1, 2},
        {2011, 6, 15, 40709},   {2000, 2, 29, 36585},    {1601, 1, 1, -109205},
        {1, 1, 1, -693593},     {9999, 12, 31, 2958465}, {1970, 1, 1, 25569},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.day);
        Word y, m, d;
        DecodeDate(c.day, y, m, d);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(d, c.d);
    }
}

// Fields are checked one by one: 29 February exists only in leap years (2000 is one, 1900 is not),
// the day must fit the month's length, the month must be 1 to 12 and the year 1 to 9999.
TEST_F(DateUtilsTest, RejectsFieldsThatNameNoDate)
{
    TDateTime v = 123;
    EXPECT_TRUE(TryEncodeDate(2000, 2, 29, v));
    for (auto [y, m, d] : {std::tuple{2011, 2, 29}, {1900, 2, 29}, {2011, 4, 31}, {2011, 13, 1},
                           {2011, 0, 1}, {2011, 1, 0}, {0, 1, 1}, {10000, 1, 1}, {-5, 1, 1}}) {
        EXPECT_FALSE(TryEncodeDate(y, m, d, v)) << y << "-" << m << "-" << d;
    }
    EXPECT_EQ(ErrorOf([] { EncodeDate(2011, 2, 29); }), u"Invalid argument to date encode");
    EXPECT_EQ(ErrorOf([] { EncodeTime(24, 0, 0, 0); }), u"Invalid argument to time encode");
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_EQ(DaysInAMonth(2012, 2), 29);
    // An out-of-range month gives 0 days rather than an error.
    EXPECT_EQ(DaysInAMonth(2011, 13), 0);
}

TEST_F(DateUtilsTest, DecodesTimeToTheNearestMillisecond)
{
    Word h, m, s, ms, y, mo, d;
    DecodeTime(EncodeTime(23, 59, 59, 999), h, m, s, ms);
    EXPECT_EQ((std::tuple{h, m, s, ms}), (std::tuple<Word, Word, Word, Word>{23, 59, 59, 999}));

    // A hair before midnight is the next day at 0:00, for date and time alike.
    const double nearly = 40709 + 1 - 0.2 * kMSec;
    // 40710 minus 0.2 ms rounds up to 40710.0, which is 16 June 2011 at 00:00:00.000, so the date
    // and the time come out consistent instead of 15 June with 24:00.
    DecodeDateTime(nearly, y, mo, d, h, m, s, ms);
    EXPECT_EQ((std::tuple{y, mo, d, h, m, s, ms}), (std::tuple<Word, Word, Word, Word, Word, Word, Word>{2011, 6, 16, 0, 0, 0, 0}));

    // Before day 0 the integral part is the day and the fraction's magnitude the time.
    DecodeDateTime(-1.25, y, mo, d, h, m, s, ms);
    // -1.25 splits into day -1, which is 29 December 1899, and a fraction of magnitude 0.25, which
    // is 6 hours. Encoding those fields gives back -1.25.
    EXPECT_EQ((std::tuple{y, mo, d, h}), (std::tuple<Word, Word, Word, Word>{1899, 12, 29, 6}));
    EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), -1.25);

    // NaN, infinity, one past the last day (2958466) and more than a day before the first
    // (-693594.5) all lie outside the calendar, so the try form returns false and the plain form
    // throws.
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), 2958466.0, -693594.5}) {
        EXPECT_FALSE(TryDecodeDate(bad, y, mo, d)) << bad;
        EXPECT_THROW(DecodeDate(bad, y, mo, d), EConvertError);
    }
    EXPECT_FALSE(TryDecodeTime(std::nan(""), h, m, s, ms));
}

TEST_F(DateUtilsTest, NumbersWeekdaysFromSunday)
{
    // Days run from 1 for Sunday to 7 for Saturday. Day 0 was a Saturday, and the count wraps for
    // negative days, so -7 is a Saturday again.
    EXPECT_EQ(DayOfWeek(0), 7);   // Saturday
    EXPECT_EQ(DayOfWeek(1), 1);   // Sunday
    EXPECT_EQ(DayOfWeek(-1), 6);  // Friday
    EXPECT_EQ(DayOfWeek(-7), 7);
    // Only the integral part counts: 40709.9 is still Wednesday 15 June 2011.
    EXPECT_EQ(DayOfWeek(40709.9), 4); // Wednesday
    EXPECT_EQ(DayOfWeek(-693593), 2); // 1 January 0001 was a Monday
}

// Now, Date, Time and CurrentYear all read the installed clock. A nested TScopedClock takes over
// for its scope and gives the outer clock back when destroyed.
TEST_F(DateUtilsTest, ClockCanBeReplacedForAScope)
{
    EXPECT_EQ(Now(), EncodeDateTime(2011, 6, 15, 10, 20, 30, 400));
    EXPECT_EQ(Date(), 40709);
    EXPECT_EQ(Time(), EncodeTime(10, 20, 30, 400));
    EXPECT_EQ(CurrentYear(), 2011);
    {
        TScopedClock inner(EncodeDate(1999, 12, 31));
        EXPECT_EQ(CurrentYear(), 1999);
        int calls = 0;
        // A clock can also be a function. Date truncates its 40000.25 to 40000, and the counter
        // shows the function was called once for the single Date call.
        TScopedClock counting([&calls] { ++calls; return 40000.25; });
        EXPECT_EQ(Date(), 40000);
        EXPECT_EQ(calls, 1);
    }
    EXPECT_EQ(CurrentYear(), 2011);
}

// The order comes from whichever of d, m or y appears first outside quotes, in either letter case;
// an empty pattern falls back to month-day-year.
TEST_F(DateUtilsTest, DateOrderComesFromTheFirstFieldOfThePattern)
{
    EXPECT_EQ(GetDateOrder(u"dd/mm/yyyy"), doDMY);
    EXPECT_EQ(GetDateOrder(u"M/d/yy"), doMDY);
    EXPECT_EQ(GetDateOrder(u"yyyy-MM-dd"), doYMD);
    EXPECT_EQ(GetDateOrder(u"'day' d.m.y"), doDMY); // quoted text does not count
    EXPECT_EQ(GetDateOrder(u""), doMDY);
}

// TryStrToDate reads numbers only, in the order GetDateOrder takes from ShortDateFormat, split by
// DateSeparator. Blanks are allowed around the text but not inside it, and signs, trailing
// characters and a wrong separator are refused. A missing year means the clock's year. One or two
// digits go through the century window, while three or four digits are kept as written, as in 0099
// and 100.
TEST_F(DateUtilsTest, StrictDateReaderTable)
{
    struct Case { const char16_t* format; Char sep; const char16_t* text; Integer y, m, d; };
    // y == 0: the text is rejected.
    const Case cases[] = {
        {u"dd/mm/yyyy", u'/', u"15/06/2011", 2011, 6, 15},
        {u"dd/mm/yyyy", u'/', u"  5/6/2011  ", 2011, 6, 5},
        {u"dd/mm/yyyy", u'/', u"5/6", 2011, 6, 5},          // year missing: this year
        {u"dd/mm/yyyy", u'/', u"1/1/11", 2011, 1, 1},       // century window of 50 around 2011
        {u"dd/mm/yyyy", u'/', u"1/1/60", 2060, 1, 1},
        {u"dd/mm/yyyy", u'/', u"1/1/61", 1961, 1, 1},
        {u"dd/mm/yyyy", u'/', u"1/1/0", 2000, 1, 1},
        {u"dd/mm/yyyy", u'/', u"1/1/0099", 99, 1, 1},       // four digits are taken as written
        {u"dd/mm/yyyy", u'/', u"1/1/100", 100, 1, 1},
        {u"dd/mm/yyyy", u'/', u"29/2/2012", 2012, 2, 29},
        {u"dd/mm/yyyy", u'/', u"29/2/2011", 0, 0, 0},
        {u"dd/mm/yyyy", u'/', u"31/4/2011", 0, 0, 0},
        {u"dd/mm/yyyy", u'/', u"1/1/10000", 0, 0, 0},
        {u"dd/mm/yyyy", u'/', u"1/1/2011x", 0, 0, 0},
        {u"dd/mm/yyyy", u'/', u"1 /1/2011", 0, 0, 0},
        {u"dd/mm/yyyy", u'/', u"1/1/", 0, 0, 0},
        {u"dd/mm/yyyy", u'/', u"15", 0, 0, 0},
        {u"dd/mm/yyyy", u'/', u"1-1-2011", 0, 0, 0},
        {u"dd/mm/yyyy", u'/', u"", 0, 0, 0},
        {u"dd/mm/yyyy", u'/', u"+1/1/2011", 0, 0, 0},
        {u"m/d/yyyy", u'/', u"6/15/2011", 2011, 6, 15},
        {u"m/d/yyyy", u'/', u"12/25", 2011, 12, 25},
        {u"m/d/yyyy", u'/', u"15/6/2011", 0, 0, 0},
        {u"dd-mm-yyyy", u'-', u"25-12-2005", 2005, 12, 25},
        {u"dd-mm-yyyy", u'-', u"25/12/2005", 0, 0, 0},
        {u"yyyy-mm-dd", u'-', u"2005-12-25", 2005, 12, 25},
        {u"yyyy-mm-dd", u'-', u"05-12-25", 2005, 12, 25},
        {u"yyyy-mm-dd", u'-', u"12-25", 2011, 12, 25},      // month and day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text) + " as " + ToUtf8(c.format));
        FormatSettings.ShortDateFormat = c.format;
        FormatSettings.DateSeparator = c.sep;
        // Seeded with -1 so the rejected cases can show the output is left untouched on failure.
        TDateTime v = -1;
        const bool ok = TryStrToDate(c.text, v);
        if (c.y == 0) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(v, -1);
        } else {
            ASSERT_TRUE(ok);
            EXPECT_EQ(v, EncodeDate(c.y, c.m, c.d));
        }
    }
    FormatSettings.ShortDateFormat = u"dd/mm/yyyy";
    FormatSettings.DateSeparator = u'/';
    EXPECT_EQ(ErrorOf([] { StrToDate(u"31/2/2011"); }), u"'31/2/2011' is not a valid date");
}

TEST_F(DateUtilsTest, CenturyWindowFollowsTheClockAndTheSetting)
{
    FormatSettings.ShortDateFormat = u"d/m/y";
    // With the clock at 1990 and the default window, two-digit years fall between 1940 and 2039:
    // 41 gives 1941 and 39 gives 2039.
    TScopedClock clock(EncodeDate(1990, 1, 1));
    EXPECT_EQ(StrToDate(u"1/1/41"), EncodeDate(1941, 1, 1));
    EXPECT_EQ(StrToDate(u"1/1/39"), EncodeDate(2039, 1, 1));
    // With a window of 0 the clock's century is prefixed, so 1990 gives 19 and 39 reads as 1939.
    FormatSettings.TwoDigitYearCenturyWindow = 0; // this century, whatever the year
    EXPECT_EQ(StrToDate(u"1/1/39"), EncodeDate(1939, 1, 1));
}

// The time reader takes an hour, then optional minutes and seconds split by TimeSeparator, then
// optional milliseconds after DecimalSeparator. An AM or PM marker may come before or after, in
// any case. With a marker the hour must be 1 to 12, and 12 AM is hour 0; without one it must be 0
// to 23. Every separator present must be followed by a number.
TEST_F(DateUtilsTest, StrictTimeReaderTable)
{
    struct Case { const char16_t* text; Integer h, m, s, ms; };
    // h < 0: the text is rejected.
    const Case cases[] = {
        {u"9", 9, 0, 0, 0},         {u"9:30", 9, 30, 0, 0},          {u"09:30:15", 9, 30, 15, 0},
        {u"9:30:15.250", 9, 30, 15, 250}, {u" 23:59:59.999 ", 23, 59, 59, 999},
        {u"9:30 PM", 21, 30, 0, 0}, {u"9:30pm", 21, 30, 0, 0},       {u"PM 9:30", 21, 30, 0, 0},
        {u"12 AM", 0, 0, 0, 0},     {u"12:15 PM", 12, 15, 0, 0},     {u"am 1", 1, 0, 0, 0},
        {u"0 AM", -1, 0, 0, 0},     {u"13 PM", -1, 0, 0, 0},         {u"24:00", -1, 0, 0, 0},
        {u"9:60", -1, 0, 0, 0},     {u"9:", -1, 0, 0, 0},            {u"9:30:15.", -1, 0, 0, 0},
        {u"9.30", -1, 0, 0, 0},     {u"9:30 XM", -1, 0, 0, 0},       {u"", -1, 0, 0, 0},
        {u"9:30:15:250", -1, 0, 0, 0}, {u"PM", -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        TDateTime v = -1;
        const bool ok = TryStrToTime(c.text, v);
        if (c.h < 0) {
            EXPECT_FALSE(ok);
        } else {
            ASSERT_TRUE(ok);
            EXPECT_EQ(v, EncodeTime(c.h, c.m, c.s, c.ms));
        }
    }
    // Regional markers and separators.
    FormatSettings.TimeAMString = u"vm";
    // The locale's markers and separators now apply: '.' splits the fields and ',' comes before
    // the milliseconds.
    FormatSettings.TimePMString = u"nm";
    FormatSettings.TimeSeparator = u'.';
    FormatSettings.DecimalSeparator = u',';
    EXPECT_EQ(StrToTime(u"9.30 nm"), EncodeTime(21, 30, 0, 0));
    // ",5" is read as 5 milliseconds, not 500, and the lower-case "VM" still matches "vm".
    EXPECT_EQ(StrToTime(u"9.30.15,5 VM"), EncodeTime(9, 30, 15, 5));
    EXPECT_EQ(StrToTime(u"9.30 PM"), EncodeTime(21, 30, 0, 0)); // English markers always work
    // ':' is no longer the time separator, so this text fails.
    EXPECT_EQ(ErrorOf([] { StrToTime(u"9:30"); }), u"'9:30' is not a valid time");
    // A 24-hour locale without markers.
    FormatSettings.TimeAMString.clear();
    // With both markers empty, 21 is read as a 24-hour hour.
    FormatSettings.TimePMString.clear();
    EXPECT_EQ(StrToTime(u"21.30"), EncodeTime(21, 30, 0, 0));
}

// StrToDateTime reads a date alone, a time alone, or a date and then a time after a blank, by the
// strict rules above. The whole text must be used up and the date must exist, or the combined
// error message is raised.
TEST_F(DateUtilsTest, StrictDateTimeReader)
{
    UseDMY();
    EXPECT_EQ(StrToDateTime(u"15/06/2011 14:30:15"), EncodeDateTime(2011, 6, 15, 14, 30, 15, 0));
    EXPECT_EQ(StrToDateTime(u"15/06/2011"), EncodeDate(2011, 6, 15));
    EXPECT_EQ(StrToDateTime(u"14:30"), EncodeTime(14, 30, 0, 0));
    EXPECT_EQ(StrToDateTime(u"15/06/2011 2:30 PM"), EncodeDateTime(2011, 6, 15, 14, 30, 0, 0));
    // Day -1 plus 6 hours combines to -1.25, the same sign convention DecodeDateTime uses.
    EXPECT_EQ(StrToDateTime(u"29/12/1899 06:00"), -1.25);
    EXPECT_EQ(ErrorOf([] { StrToDateTime(u"15/06/2011 14:30x"); }),
              u"'15/06/2011 14:30x' is not a valid date and time");
    EXPECT_EQ(ErrorOf([] { StrToDateTime(u"31/06/2011"); }), u"'31/06/2011' is not a valid date and time");
    TDateTime v;
    // Without a blank between them the year runs into the hour, and the text is refused.
    EXPECT_FALSE(TryStrToDateTime(u"15/06/201114:30", v));
    EXPECT_FALSE(TryStrToDateTime(u"", v));
}

TEST_F(DateUtilsTest, FormatsByThePatternLanguage)
{
    UseDMY();
    FormatSettings.LongDateFormat = u"dddd d mmmm yyyy";
    // Each case writes 5 June 2011 14:05:07.089 through one pattern. One d or m means no padding
    // and two means two digits; three and four give short and long names, and five and six d give
    // the short and long date formats. m means minutes when it comes right after h, and the AM/PM
    // forms switch to a 12-hour clock, written in the case the pattern uses.
    const TDateTime when = EncodeDateTime(2011, 6, 5, 14, 5, 7, 89); // a Sunday
    struct Case { const char16_t* pattern; const char16_t* expected; };
    const Case cases[] = {
        {u"d/m/yy", u"5/6/11"},
        {u"dd-mm-yyyy", u"05-06-2011"},
        {u"ddd dddd", u"Sun Sunday"},
        {u"aaa aaaa", u"Sun Sunday"},
        {u"mmm mmmm", u"Jun June"},
        {u"ddddd", u"05/06/2011"},
        {u"dddddd", u"Sunday 5 June 2011"},
        {u"h:m", u"14:5"},              // m right after h is the minute
        {u"hh:mm:ss.zzz", u"14:05:07.089"},
        {u"h:n:s.z", u"14:5:7.89"},
        {u"hh mm", u"14 05"},
        {u"mm hh", u"06 14"},
        {u"h:nn am/pm", u"2:05 pm"},
        {u"h:nn AM/PM", u"2:05 PM"},
        {u"h:nn a/p", u"2:05 p"},
        {u"h:nn ampm", u"2:05 PM"},
        {u"t", u"14:05"},
        {u"tt", u"14:05:07"},
        {u"c", u"05/06/2011 14:05:07"},
        {u"", u"05/06/2011 14:05:07"},
        {u"'d:' d \"at\" h", u"d: 5 at 14"},
        {u"yyyy'unclosed", u"2011unclosed"},
        {u"x#d", u"x#5"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDateTime(c.pattern, when), c.expected) << ToUtf8(c.pattern);

    EXPECT_EQ(FormatDateTime(u"hh:nn", EncodeTime(0, 30, 0, 0)), u"00:30");
    FormatSettings.DateSeparator = u'.';
    FormatSettings.TimeSeparator = u'.';
    // '/' and ':' in a pattern stand for DateSeparator and TimeSeparator, not for themselves.
    EXPECT_EQ(FormatDateTime(u"d/m/yyyy h:nn", when), u"5.6.2011 14.05");
    // yyyy pads year 5 to four digits.
    EXPECT_EQ(FormatDateTime(u"yyyy", EncodeDate(5, 1, 1)), u"0005");
    // On the 12-hour clock hour 0 is shown as 12.
    EXPECT_EQ(FormatDateTime(u"h AMPM", EncodeTime(0, 30, 0, 0)), u"12 AM");
    // A locale pattern that refers to itself does not loop.
    FormatSettings.ShortDateFormat = u"ddddd";
    // c expands to the short date, here ddddd, which names the short date again; this cycle yields
    // empty text.
    EXPECT_EQ(FormatDateTime(u"c", 40709), u"");
    // A NaN value is not a date, so the writer throws.
    EXPECT_THROW(FormatDateTime(u"d", std::nan("")), EConvertError);
}

TEST_F(DateUtilsTest, DefaultTextsLeaveOutMidnightAndReadBack)
{
    // English (United States) record.
    EXPECT_EQ(DateTimeToStr(EncodeDateTime(2005, 2, 24, 14, 52, 51, 141)), u"2/24/2005 2:52:51 PM");
    // DateTimeToStr writes the short date and the long time, and drops the time when it is exactly
    // midnight. DateToStr and TimeToStr each write one half.
    EXPECT_EQ(DateTimeToStr(EncodeDate(2005, 2, 24)), u"2/24/2005");
    EXPECT_EQ(DateToStr(EncodeDateTime(2005, 2, 24, 14, 52, 51, 141)), u"2/24/2005");
    EXPECT_EQ(TimeToStr(EncodeTime(9, 5, 0, 0)), u"9:05:00 AM");

    // What the writer gives the reader takes back (to the second), in both layouts.
    for (bool dmy : {false, true}) {
        // The second pass uses day-month-year with '-' to show the round trip holds in that layout
        // too. Values carry whole seconds because neither long time format writes milliseconds.
        if (dmy) UseDMY(u'-');
        for (TDateTime v : {EncodeDateTime(2005, 2, 24, 14, 52, 51, 0), EncodeDate(1999, 12, 31),
                            EncodeDateTime(2011, 6, 15, 0, 0, 1, 0), EncodeDateTime(1850, 1, 2, 12, 0, 0, 0)}) {
            const String text = DateTimeToStr(v);
            EXPECT_EQ(StrToDateTime(text), v) << ToUtf8(text);
        }
    }
}

// TryStrToDateTimeFmt reads text against an explicit pattern. Literals must match in any letter
// case, and a blank in the pattern needs one or more blanks in the text. Bidi marks are skipped,
// and month names take the longest name that fits. A date result needs both day and month. On
// failure v keeps its old value, which the -1 cases check.
TEST_F(DateUtilsTest, ReadsTextAsThePatternWritesIt)
{
    UseDMY();
    // Index 5 is June, counting January as 0. June's name is a prefix of July's, so reading must
    // not stop at the first name that fits.
    FormatSettings.LongMonthNames[5] = u"\u010Derven";   // June, the start of July's name
    FormatSettings.LongMonthNames[6] = u"\u010Dervenec";
    // Non-Latin markers show that the AMPM field is matched against the settings' strings.
    FormatSettings.TimeAMString = u"\uC624\uC804";
    FormatSettings.TimePMString = u"\uC624\uD6C4";
    struct Case {
        const char16_t* pattern;
        const char16_t* text;
        double expected; // -1: not read
    };
    const Case cases[] = {
        {u"yyyy/ mm/ dd/", u"2024/ 11/ 05/", EncodeDate(2024, 11, 5)},
        {u"yyyy/ mm/ dd/", u"2024/  11/ 05/", EncodeDate(2024, 11, 5)},   // a blank run for a blank
        {u"yyyy/ mm/ dd/", u"2024/11/ 05/", -1},                          // no blank where one is
        {u"d/m/yyyy 'r.'", u"5/11/2024 R.", EncodeDate(2024, 11, 5)},      // letters in any case
        {u"d/m/yyyy 'r.'", u"5/11/2024", -1},
        {u"d\u200F/m\u200F/yyyy", u"5/\u200F11\u200F/2024", EncodeDate(2024, 11, 5)}, // bidi marks skipped
        {u"dddd d mmmm yyyy", u"Monday 15 \u010Dervenec 2024", EncodeDate(2024, 7, 15)}, // longest name
        {u"dddd d mmmm yyyy", u"Saturday 15 \u010Derven 2024", EncodeDate(2024, 6, 15)},
        {u"d mmm yyyy", u"5 JUN 2024", EncodeDate(2024, 6, 5)},
        {u"d/m/yy", u"5/11/24", EncodeDate(2024, 11, 5)},                  // the century window
        {u"d/m", u"5/11", EncodeDate(2011, 11, 5)},                        // this year
        {u"d/m/yyyy", u"31/2/2024", -1},
        {u"d/m/yyyy", u"5/11/2024x", -1},
        {u"dddd", u"Monday", -1},                                          // no day and month
        {u"AMPM h:nn:ss", u"\uC624\uD6C4 2:05:07", EncodeTime(14, 5, 7, 0)},
        {u"AMPM h:nn:ss", u"\uC624\uC804 12:05:07", EncodeTime(0, 5, 7, 0)},
        {u"AMPM h:nn:ss", u"\uC624\uD6C4 13:05:07", -1},
        {u"hh 'h' nn 'min' ss 's'", u"14 h 05 min 07 s", EncodeTime(14, 5, 7, 0)},
        {u"h:nn:ss.zzz", u"9:05:07.089", EncodeTime(9, 5, 7, 89)},
        {u"c", u"05/11/2024 14:05:07", EncodeDateTime(2024, 11, 5, 14, 5, 7, 0)},
        {u"", u"05/11/2024", EncodeDate(2024, 11, 5)},                     // midnight leaves the time out
        {u"c", u"05/11/2024 14:05", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text) + " as " + ToUtf8(c.pattern));
        TDateTime v = -1;
        const bool ok = TryStrToDateTimeFmt(c.text, c.pattern, v, FormatSettings);
        EXPECT_EQ(ok, c.expected != -1);
        EXPECT_EQ(v, c.expected);
    }
}

TEST_F(DateUtilsTest, MadeUpPatternsAndNamesCannotMakeTheReaderRunAway)
{
    TDateTime v = -1;
    // Every month is called "a" to "aaaaaaaaaaaa": thirty names in a row branch twelve
    // ways each, and the text fails only at its end.
    for (int m = 0; m < 12; ++m) FormatSettings.LongMonthNames[m] = String(static_cast<std::size_t>(m + 1), u'a');
    // Twelve candidate names for each of thirty mmmm fields would give 12^30 paths if every split
    // were retried. The reader must still return false.
    String pattern, text;
    for (int i = 0; i < 30; ++i) pattern += u"mmmm";
    text = String(60, u'a') + u"x";
    EXPECT_FALSE(TryStrToDateTimeFmt(text, pattern, v, FormatSettings));
    // A short date made of itself multiplies on every level.
    FormatSettings.ShortDateFormat.clear();
    // Each ddddd in the pattern names ShortDateFormat, which holds 200 more, so plain expansion
    // would multiply at every level. The reader must refuse instead.
    for (int i = 0; i < 200; ++i) FormatSettings.ShortDateFormat += u"ddddd/";
    EXPECT_FALSE(TryStrToDateTimeFmt(u"1/1/2000", u"ddddd", v, FormatSettings));
    EXPECT_FALSE(TryStrToDate(u"x", v));
    // No failed call above wrote to v.
    EXPECT_EQ(v, -1);
}

// A locale pattern may carry literal words and blanks. The strict readers also try those patterns,
// so a locale's own output reads back whole.
TEST_F(DateUtilsTest, StrictReadersTakeTheLocalesOwnForms)
{
    // Written by the locale's patterns, with the wording and blanks they hold.
    FormatSettings.ShortDateFormat = u"dd/mm yyyy";
    FormatSettings.DateSeparator = u'/';
    FormatSettings.LongTimeFormat = u"hh:nn:ss '\u0447'.";
    FormatSettings.ShortTimeFormat = u"hh:nn '\u0447'.";
    FormatSettings.TimeSeparator = u':';
    const TDateTime when = EncodeDateTime(5, 3, 1, 14, 30, 15, 0);
    // yyyy writes year 5 as 0005, and the quoted word follows the time.
    EXPECT_EQ(DateTimeToStr(when), u"01/03 0005 14:30:15 \u0447.");
    // Not this year's 1 March at 05:00, which the numbers alone would give.
    EXPECT_EQ(StrToDateTime(u"01/03 0005"), EncodeDate(5, 3, 1));
    EXPECT_EQ(StrToDateTime(DateTimeToStr(when)), when);
    EXPECT_EQ(StrToDate(u"01/03 0005"), EncodeDate(5, 3, 1));
    EXPECT_EQ(StrToTime(u"14:30 \u0447."), EncodeTime(14, 30, 0, 0));
    EXPECT_EQ(StrToTime(u"14:30:15 \u0447."), EncodeTime(14, 30, 15, 0));
    // Bidi marks mean nothing to the readers.
    FormatSettings.ShortDateFormat = u"d\u200F/m\u200F/yyyy";
    EXPECT_EQ(StrToDate(u"5\u200F/11\u200F/2024"), EncodeDate(2024, 11, 5));
    // Other bidi marks, such as a leading U+200E or a trailing U+061C, are ignored as well.
    EXPECT_EQ(StrToDate(u"\u200E5/11/2024"), EncodeDate(2024, 11, 5));
    EXPECT_EQ(StrToTime(u"14:30\u061C"), EncodeTime(14, 30, 0, 0));
}

// File times are 100-ns ticks from 1 January 1601, which is day -109205.
TEST_F(DateUtilsTest, FileTimeCountsFrom1601WithoutShift)
{
    EXPECT_EQ(FileTimeToDateTime(TFileTime{}), -109205);
    EXPECT_TRUE(DateTimeToFileTime(-109205).IsZero());
    // 1 January 1970 is 116444736000000000 ticks after the epoch.
    const TFileTime unix0 = DateTimeToFileTime(25569);
    // 25569 − (−109205) = 134774 days; 134774 × 86400 s × 10^7 ticks per second =
    // 116444736000000000.
    EXPECT_EQ(unix0.QuadPart(), 116444736000000000ULL);
    // The 64-bit count splits as high × 2^32 + low: 27111902 × 4294967296 + 3577643008.
    EXPECT_EQ(unix0.dwHighDateTime, 27111902u);
    EXPECT_EQ(unix0.dwLowDateTime, 3577643008u);
    EXPECT_EQ(TFileTime::FromQuadPart(unix0.QuadPart()), unix0);

    const TDateTime v = EncodeDateTime(2011, 6, 15, 14, 30, 15, 250);
    EXPECT_EQ(FileTimeToDateTime(DateTimeToFileTime(v)), v);
    // Sub-millisecond ticks are cut off.
    TFileTime ft = DateTimeToFileTime(v);
    // 9999 ticks is just under one millisecond, which is 10000 ticks.
    ft = TFileTime::FromQuadPart(ft.QuadPart() + 9999);
    EXPECT_EQ(FileTimeToDateTime(ft), v);

    TDateTime out;
    TFileTime fto;
    // A count with the top bit set is refused, and so is the largest positive count, which lies
    // past year 9999.
    EXPECT_FALSE(TryFileTimeToDateTime(TFileTime::FromQuadPart(1ULL << 63), out));
    EXPECT_FALSE(TryFileTimeToDateTime(TFileTime::FromQuadPart(0x7FFFFFFFFFFFFFFFULL), out)); // year 30828
    // A day before 1601 has no file time, so the try form fails and the plain form throws.
    EXPECT_FALSE(TryDateTimeToFileTime(-109206, fto));
    EXPECT_FALSE(TryDateTimeToFileTime(std::nan(""), fto));
    EXPECT_THROW(DateTimeToFileTime(-200000), EConvertError);
}
