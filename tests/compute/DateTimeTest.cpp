/*
 * Tests the date and time text readers and writers, calendar encoding and arithmetic, weekday
 * numbering and file-time conversion. A fixture fixes an English day-month-year format, the error
 * switches and the two-digit-year window, and holds a scoped clock at 15 June 2011 10:00, so
 * today, missing years and offsets are predictable. Table-driven tests change FormatSettings and
 * the switches between rows, so each row sets what it depends on. ErrorOf and ValueOrError turn an
 * EConvertError into its message so exact texts can be compared. The last test writes and reads
 * every form in every Qt locale and reports up to 30 failures.
 */
#include "compute/TarvikDateTime.h"
#include "globals/TarvikMessages.h"
#include "globals/TarvikGlobals.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/LocaleTranslation.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

using namespace tarvik;

namespace {

// Short helpers so that tables read as dates and times; T's seconds and milliseconds default to 0.
TDateTime D(Integer y, Integer m, Integer d) { return EncodeDate(y, m, d); }
TDateTime T(Integer h, Integer m, Integer s = 0, Integer ms = 0) { return EncodeTime(h, m, s, ms); }

// Day-month-year with '/', ':' and AM/PM, the switches at their start values and today
// 15 June 2011 (a Wednesday) at 10:00.
class DateTime : public testing::Test {
protected:
    // Runs before each test body; the guard and clock members are already built by then.
    void SetUp() override
    {
        test::UseEnglishFormat();
        UseOrder(u"dd/mm/yyyy", u'/');
        FormatSettings.TimeSeparator = u':';
        FormatSettings.TimeAMString = u"AM";
        FormatSettings.TimePMString = u"PM";
        // Errors raise by default; tests that want the zero result switch this off themselves.
        RaiseDateTimeErrors = true;
        RaiseFloatErrors = false;
        BlankZeroValues = false;
        ShowPlusSign = false;
        // With cut-off 1920, a two-digit year below 20 lands in the 2000s and any other in the
        // 1900s, so 19 gives 2019 and 20 gives 1920.
        TwoDigitYearMode = edyCutOff;
        TwoDigitYearCutOff = 1920;
    }
    // Sets the pattern and its separator together, since the readers take the field order from the
    // pattern.
    static void UseOrder(const char16_t* format, Char sep)
    {
        FormatSettings.ShortDateFormat = format;
        FormatSettings.DateSeparator = sep;
    }

    test::GlobalsGuard fGuard;
    // Holds the clock at 15 June 2011 10:00 for the whole test.
    TScopedClock fClock{EncodeDateTime(2011, 6, 15, 10, 0, 0, 0)};
};

// Returns the EConvertError message, or nullopt when f raises nothing; any other exception passes
// through.
template <typename F>
std::optional<String> ErrorOf(F f)
{
    try {
        f();
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return std::nullopt;
}

// The value read, or the error's message, so that one failing case does not end a table.
using ValueRead = std::variant<TDateTime, String>;

// f must return a TDateTime. The variant compares equal only when both sides hold the same kind
// and the same value.
template <typename F>
ValueRead ValueOrError(F f)
{
    try {
        return f();
    } catch (const EConvertError& e) {
        return e.Message();
    }
}

} // namespace

TEST_F(DateTime, ReadsTypedDates)
{
    struct Case {
        const char16_t* format;
        Char sep;
        const char16_t* text;
        bool historic;
        TDateTime expected;
    };
    // A date typed without a year takes 2011; with historic set it moves back a year when it would
    // lie after this day.
    const TDateTime today = D(2011, 6, 15);
    const Case cases[] = {
        {u"dd/mm/yyyy", u'/', u"", false, 0},
        {u"dd/mm/yyyy", u'/', u"   ", false, 0},
        {u"dd/mm/yyyy", u'/', u"25", false, D(2011, 6, 25)},
        {u"dd/mm/yyyy", u'/', u"2512", false, D(2011, 12, 25)},
        {u"dd/mm/yyyy", u'/', u"2512", true, D(2010, 12, 25)},
        {u"dd/mm/yyyy", u'/', u"1506", true, D(2011, 6, 15)},
        {u"dd/mm/yyyy", u'/', u"1606", true, D(2010, 6, 16)},
        {u"dd/mm/yyyy", u'/', u"14/6", true, D(2011, 6, 14)},
        {u"dd/mm/yyyy", u'/', u"251299", false, D(1999, 12, 25)},
        {u"dd/mm/yyyy", u'/', u"251219", false, D(2019, 12, 25)},
        {u"dd/mm/yyyy", u'/', u"25122005", false, D(2005, 12, 25)},
        {u"dd/mm/yyyy", u'/', u"25-12-19", false, D(2019, 12, 25)},
        {u"dd/mm/yyyy", u'/', u"25.12.19", false, D(2019, 12, 25)},
        {u"dd/mm/yyyy", u'/', u"25\\12,2005", false, D(2005, 12, 25)},
        {u"dd/mm/yyyy", u'/', u"1 1 20", false, D(1920, 1, 1)},
        {u"dd/mm/yyyy", u'/', u" 25 // 12 -- 2005 ", false, D(2005, 12, 25)},
        {u"dd/mm/yyyy", u'/', u"1/1/0099", false, D(99, 1, 1)},  // four digits are taken as written
        {u"dd/mm/yyyy", u'/', u"01030005", false, D(5, 3, 1)},
        {u"m/d/yyyy", u'/', u"3/1/0005", false, D(5, 3, 1)},     // as DateToText writes 1 March 5
        {u"dd/mm/yyyy", u'/', u"1/1/1850", false, D(1850, 1, 1)},
        {u"dd/mm/yyyy", u'/', u"Saturday, 5 March 2011", false, D(2011, 3, 5)},
        {u"dd/mm/yyyy", u'/', u"5 Mar 2011", false, D(2011, 3, 5)},
        {u"dd/mm/yyyy", u'/', u"sat 5-mar-11", false, D(2011, 3, 5)},
        {u"dd/mm/yyyy", u'/', u"5 may", false, D(2011, 5, 5)},
        {u"dd/mm/yyyy", u'/', u"//", false, 0},
        {u"dd/mm/yyyy", u'/', u"+7", false, today + 7},
        {u"dd/mm/yyyy", u'/', u"-1", false, today - 1},
        {u"dd/mm/yyyy", u'/', u"+0.5", false, today + 0.5},
        {u"dd/mm/yyyy", u'/', u"+", false, today},
        {u"dd-mm-yyyy", u'-', u"25/12/2005", false, D(2005, 12, 25)},
        {u"dd.mm.yyyy", u'.', u"25 12 2005", false, D(2005, 12, 25)},
        {u"m/d/yyyy", u'/', u"March 5, 2011", false, D(2011, 3, 5)},
        {u"m/d/yyyy", u'/', u"1225", false, D(2011, 12, 25)},
        {u"m/d/yyyy", u'/', u"12/25/05", false, D(2005, 12, 25)},
        {u"m/d/yyyy", u'/', u"7/4", true, D(2010, 7, 4)},
        {u"m/d/yyyy", u'/', u"25", false, D(2011, 6, 25)},
        {u"yyyy-mm-dd", u'-', u"20051225", false, D(2005, 12, 25)},
        {u"yyyy-mm-dd", u'-', u"25", false, D(2011, 6, 25)},
        {u"yyyy-mm-dd", u'-', u"12/25", false, D(2011, 12, 25)},
        {u"yyyy-mm-dd", u'-', u"12/25", true, D(2010, 12, 25)},
        {u"yyyy-mm-dd", u'-', u"05.12.25", false, D(2005, 12, 25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text) + " in " + ToUtf8(c.format));
        // Set per row, because the pattern decides which digit group is the day.
        UseOrder(c.format, c.sep);
        EXPECT_EQ(TextToDate(c.text, c.historic), c.expected);
    }
}

TEST_F(DateTime, CompletesTwoDigitYearsByTheSwitches)
{
    struct Case { TNuv2DigitYr mode; Word cutOff; const char16_t* text; Integer year; };
    // In edyHistoric the year is the latest one not after 2011: 11 gives 2011 and 12 gives 1912.
    const Case cases[] = {
        {edyCutOff, 1920, u"1/1/19", 2019},   {edyCutOff, 1920, u"1/1/20", 1920},
        {edyCutOff, 1950, u"1/1/49", 2049},   {edyCutOff, 1950, u"1/1/50", 1950},
        {edyHistoric, 1920, u"1/1/11", 2011}, {edyHistoric, 1920, u"1/1/12", 1912},
        // Passed on to the platform reader, whose window lies around 2011.
        {edyNone, 1920, u"1/1/60", 2060},     {edyNone, 1920, u"1/1/61", 1961},
        {edyNone, 1920, u"1/1/05", 2005},     {edyCutOff, 1920, u"1/1/100", 100},
        // Only years typed with one or two digits are completed.
        {edyNone, 1920, u"1/1/0005", 5},      {edyHistoric, 1920, u"1/1/012", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text) + " mode " + std::to_string(c.mode) + " cut-off " + std::to_string(c.cutOff));
        TwoDigitYearMode = c.mode;
        TwoDigitYearCutOff = c.cutOff;
        // Every text names 1 January, so only the year can differ.
        EXPECT_EQ(TextToDate(c.text, false), D(c.year, 1, 1));
    }
}

TEST_F(DateTime, UnreadableDatesRaiseOrGiveZeroByTheSwitch)
{
    // Offsets that leave years 1 to 9999 name no date either.
    for (const char16_t* text : {u" 31/02/2011 ", u"31/13/2011", u"abc", u"1/1/X", u"123", u"0/1/2011", u"+1e300",
                                 u"-1e300", u"+3000000", u"-800000"}) {
        SCOPED_TRACE(ToUtf8(text));
        RaiseDateTimeErrors = true;
        // The message carries the text exactly as passed, blanks included.
        EXPECT_EQ(ErrorOf([text] { TextToDate(text, false); }), String(u"Invalid Date - ") + text);
        EXPECT_EQ(ErrorOf([text] { TextToDateFmt(text, u"mm/dd/yyyy"); }), String(u"Invalid Date - ") + text);
        RaiseDateTimeErrors = false;
        // With the switch off, both the plain and the historic reader give 0 for the same texts.
        EXPECT_EQ(TextToDate(text, false), 0);
        EXPECT_EQ(TextToDate(text, true), 0);
    }
    // An offset that is not a number follows the number rules: 0 days, or their error.
    EXPECT_EQ(TextToDate(u"+x", false), D(2011, 6, 15));
    RaiseFloatErrors = true;
    // With float errors on, the number's own error surfaces instead of the date error.
    EXPECT_THROW(TextToDate(u"+x", false), Exception);
}

TEST_F(DateTime, DefaultVariantsFallBackWithoutError)
{
    // Each row must give the same result with the switch on or off, because the Def variants do
    // not raise for these texts.
    for (bool raise : {true, false}) {
        RaiseDateTimeErrors = raise;
        // Blank text returns the default as given, time part included.
        EXPECT_EQ(TextToDateDef(u"", 40000.5), 40000.5);
        EXPECT_EQ(TextToDateDef(u"  ", 40000.5), 40000.5);
        // An unreadable date returns only the whole-day part of the default, so 40000.5 becomes
        // 40000.
        EXPECT_EQ(TextToDateDef(u"31/02/2011", 40000.5), 40000);
        EXPECT_EQ(TextToDateDef(u"1/1/X", 40000.5), 40000);
        // "//" reads as an empty date, which is 0, not the default.
        EXPECT_EQ(TextToDateDef(u"//", 40000.5), 0);
        EXPECT_EQ(TextToDateDef(u"25/12/2005", 40000.5), D(2005, 12, 25));
        EXPECT_EQ(TextToDateDef(u"+1", 40000.5), D(2011, 6, 16));
        EXPECT_EQ(TextToDateDef(u"+1e300", 40000.5), 40000);
        EXPECT_EQ(TextToDateFmtDef(u"12/25/2005", u"m/d/yy", 1), D(2005, 12, 25));
        // 25 is no month under m/d/yy, so the read fails and the default 1.75 is cut to 1.
        EXPECT_EQ(TextToDateFmtDef(u"25/12/2005", u"m/d/yy", 1.75), 1);
        EXPECT_EQ(TextToDateFmtDef(u"", u"m/d/yy", 1.75), 1.75);
    }
}

TEST_F(DateTime, ReadsInTheOrderOfAGivenPattern)
{
    EXPECT_EQ(TextToDateFmt(u"12/25/2005", u"mm/dd/yyyy"), D(2005, 12, 25));
    EXPECT_EQ(TextToDateFmt(u"2005 12 25", u"yyyy-mm-dd"), D(2005, 12, 25));
    EXPECT_EQ(TextToDateFmt(u"1225", u"m/d"), D(2011, 12, 25));
    // Blank text gives 0 here as well.
    EXPECT_EQ(TextToDateFmt(u"", u"m/d"), 0);

    struct Case { const char16_t* pattern; TNuvDateOrder order; };
    // The order comes from where the day, month and year fields stand, even in long-name patterns
    // such as dddd, mmmm d, yyyy. Patterns without month and year fields, the empty one included,
    // give dordDMY.
    const Case cases[] = {
        {u"dd/mm/yyyy", dordDMY}, {u"m/d/yy", dordMDY},           {u"yyyy-mm-dd", dordYMD},
        {u"ee/mm/dd", dordYMD},   {u"dddd, mmmm d, yyyy", dordMDY}, {u"ddd d mmm yyyy", dordDMY},
        {u"ddddd", dordDMY},      {u"", dordDMY},                 {u"hh:nn", dordDMY},
    };
    for (const Case& c : cases) EXPECT_EQ(DateOrderOfFormat(c.pattern), c.order) << ToUtf8(c.pattern);
}

TEST_F(DateTime, ReadsTypedTimes)
{
    // An empty expected value means the text must raise, and must give 0 once the switch is off.
    struct Case { const char16_t* text; bool allowFirst; std::optional<TDateTime> expected; };
    const Case cases[] = {
        {u"", false, 0},
        {u"0930", false, T(9, 30)},
        {u"093015", false, T(9, 30, 15)},
        {u"930", false, std::nullopt},
        {u"9.30pm", false, T(21, 30)},
        {u"9:30 p.m.", false, T(21, 30)},
        {u"9:30 P.M", false, T(21, 30)},
        {u"9:30 a.m.", false, T(9, 30)},
        {u"12 am", false, T(0, 0)},
        {u"12 PM", false, T(12, 0)},
        {u"24:00", false, T(0, 0)},
        {u"2400", false, T(0, 0)},
        {u"9:30:15:250", false, T(9, 30, 15, 250)},
        {u"9,30,15,250", false, T(9, 30, 15, 250)},
        {u"9:30:", false, T(9, 30)},
        {u" 14:45 ", false, T(14, 45)},
        {u"pm", false, 0},
        {u"9:30 p", true, T(21, 30)},
        {u"9:30 p", false, std::nullopt},
        {u"21:30 pm", false, std::nullopt},
        {u"9:30 xyz", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text) + (c.allowFirst ? " allow-first" : ""));
        RaiseDateTimeErrors = true;
        if (c.expected) {
            EXPECT_EQ(TextToTime(c.text, c.allowFirst), *c.expected);
        } else {
            EXPECT_THROW(TextToTime(c.text, c.allowFirst), EConvertError);
            RaiseDateTimeErrors = false;
            EXPECT_EQ(TextToTime(c.text, c.allowFirst), 0);
        }
    }
    RaiseDateTimeErrors = true;
    // The platform reader's own message, with the text as handed to it.
    EXPECT_EQ(ErrorOf([] { TextToTime(u"930", false); }), String(u"'930' is not a valid time"));
    // The message shows the marker upper-cased, so the platform reader receives a normalised copy
    // of the text.
    EXPECT_EQ(ErrorOf([] { TextToTime(u"25:00pm", false); }), String(u"'25:00PM' is not a valid time"));
}

// Digits alone: one or two are the hour, four hhmm, six hhmmss; three or five would
// leave the reader to guess where the hour ends. Nothing reads as another hour than
// the one typed: 24 stands only for 24:00, midnight.
TEST_F(DateTime, DigitOnlyTimesFollowOneRuleForEveryLength)
{
    struct Case { const char16_t* text; std::optional<TDateTime> expected; };
    const Case cases[] = {
        {u"9", T(9, 0)},           {u"0", T(0, 0)},           {u"2", T(2, 0)},
        {u"09", T(9, 0)},          {u"23", T(23, 0)},         {u"24", T(0, 0)},
        {u"25", std::nullopt},     {u"99", std::nullopt},
        {u"930", std::nullopt},    {u"245", std::nullopt},    {u"240", std::nullopt},
        {u"000", std::nullopt},    {u"123", std::nullopt},
        {u"0930", T(9, 30)},       {u"0000", T(0, 0)},        {u"2359", T(23, 59)},
        {u"2400", T(0, 0)},        {u"2430", std::nullopt},   {u"2401", std::nullopt},
        {u"2500", std::nullopt},   {u"0960", std::nullopt},
        {u"93015", std::nullopt},  {u"24000", std::nullopt},  {u"24500", std::nullopt},
        {u"093015", T(9, 30, 15)}, {u"235959", T(23, 59, 59)}, {u"240000", T(0, 0)},
        {u"240001", std::nullopt}, {u"243000", std::nullopt}, {u"093060", std::nullopt},
        // The same rule with separators.
        {u"24:00", T(0, 0)},       {u"24.00.00", T(0, 0)},    {u"24:00:00:000", T(0, 0)},
        {u"24:", T(0, 0)},         {u"24:30", std::nullopt},  {u"24:00:00:001", std::nullopt},
        {u"240:00", std::nullopt}, {u"245:00", std::nullopt}, {u"24:00 pm", std::nullopt},
    };
    // A default that no case produces, so returning it can be told apart from a real 0.
    const TDateTime none = 0.125;
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.text));
        RaiseDateTimeErrors = true;
        if (c.expected) {
            EXPECT_EQ(TextToTime(c.text, false), *c.expected);
            EXPECT_EQ(TextToTimeDef(c.text, false, none), *c.expected);
            continue;
        }
        // Unlike the date Def variants, TextToTimeDef still raises for these texts while the
        // switch is on.
        EXPECT_THROW(TextToTime(c.text, false), EConvertError);
        EXPECT_THROW(TextToTimeDef(c.text, false, none), EConvertError);
        RaiseDateTimeErrors = false;
        EXPECT_EQ(TextToTime(c.text, false), 0);
        EXPECT_EQ(TextToTimeDef(c.text, false, none), none);
    }
}

TEST_F(DateTime, ReadsTimesWithRegionalMarkersAndSeparators)
{
    FormatSettings.TimeAMString = u"vm";
    FormatSettings.TimePMString = u"nm";
    // With '.' as the time separator and ',' as the decimal, ':' and ',' still divide fields in
    // typed text.
    FormatSettings.TimeSeparator = u'.';
    FormatSettings.DecimalSeparator = u',';
    EXPECT_EQ(TextToTime(u"9:30 NM", false), T(21, 30));
    EXPECT_EQ(TextToTime(u"9:30:15:250", false), T(9, 30, 15, 250));
    // The English pm is still known beside the regional nm.
    EXPECT_EQ(TextToTime(u"9:30 pm", false), T(21, 30));
    // With allowFirst, "n", the first letter of nm, stands for PM.
    EXPECT_EQ(TextToTime(u"9:30 n", true), T(21, 30));
    // The default variant matches the regional markers exactly and knows no English forms.
    EXPECT_EQ(TextToTimeDef(u"9:30nm", false, 0.1), T(21, 30));
    RaiseDateTimeErrors = false;
    // "p.m." is unknown to the Def variant, so the default comes back.
    EXPECT_EQ(TextToTimeDef(u"9:30 p.m.", false, 0.1), 0.1);
}

TEST_F(DateTime, TimeDefaultVariant)
{
    EXPECT_EQ(TextToTimeDef(u"", false, 0.25), 0.25);
    EXPECT_EQ(TextToTimeDef(u"9:30 PM", false, 0.25), T(21, 30));
    EXPECT_EQ(TextToTimeDef(u"9:30 P", true, 0.25), T(21, 30));
    // A lone separator reads as midnight, not as the default.
    EXPECT_EQ(TextToTimeDef(u":", false, 0.25), 0);
    // "p.m." is not looked for here: the text stays unreadable.
    EXPECT_THROW(TextToTimeDef(u"9:30 p.m.", false, 0.25), EConvertError);
    RaiseDateTimeErrors = false;
    EXPECT_EQ(TextToTimeDef(u"9:30 p.m.", false, 0.25), 0.25);
    // 930 has a digit count that is not read, so the default comes back once the switch is off.
    EXPECT_EQ(TextToTimeDef(u"930", false, 0.25), 0.25);
}

TEST_F(DateTime, WritesDatesAndTimes)
{
    const TDateTime when = EncodeDateTime(2011, 6, 5, 18, 7, 59, 900);
    EXPECT_EQ(DateToText(when), u"05/06/2011");
    EXPECT_EQ(DateToTextFmt(u"yyyy-mm-dd", when), u"2011-06-05");
    EXPECT_EQ(TimeToTextFmt(u"hh:nn:ss", when), u"18:07:59");
    EXPECT_EQ(TimeToShortText(when), u"18:07"); // seconds dropped, not rounded
    // 0.75 of a day is 18:00 and 0.5 is noon; the hour has no leading zero.
    EXPECT_EQ(TimeToShortText(0.75), u"18:00");
    EXPECT_EQ(TimeToShortText(0.5), u"12:00");
    EXPECT_EQ(TimeToShortText(0), u"0:00");
    // Day 0 is 30 December 1899.
    EXPECT_EQ(DateToText(0), u"30/12/1899");

    // With BlankZeroValues on, values within a small tolerance of zero are written as empty text.
    BlankZeroValues = true;
    ShowPlusSign = true;
    EXPECT_EQ(DateToText(0), u"");
    // 0.5e-8 of a day, about 0.43 ms, counts as zero for dates of either sign.
    EXPECT_EQ(DateToText(0.5e-8), u"");
    EXPECT_EQ(DateToTextFmt(u"d", -0.5e-8), u"");
    EXPECT_EQ(TimeToShortText(0), u"");
    EXPECT_EQ(TimeToTextFmt(u"hh:nn", 0.9e-6), u"");     // about 78 ms counts as zero here
    // 1.1e-6 of a day, about 95 ms, is past the time tolerance and is written as 00:00.
    EXPECT_EQ(TimeToTextFmt(u"hh:nn", 1.1e-6), u"00:00");
    EXPECT_EQ(TimeToShortText(T(0, 5)), u"0:05");         // digits whatever the switches say
    // Day 1 is not near zero and is written as usual.
    EXPECT_EQ(DateToText(1), u"31/12/1899");

    // Values that cannot be written.
    const double bad = std::nan("");
    // NaN raises while the error switch is on and gives empty text once it is off; 1e9 days also
    // gives empty text.
    EXPECT_THROW(DateToText(bad), EConvertError);
    EXPECT_THROW(TimeToShortText(bad), EConvertError);
    RaiseDateTimeErrors = false;
    EXPECT_EQ(DateToText(bad), u"");
    EXPECT_EQ(DateToTextFmt(u"d", 1e9), u"");
    EXPECT_EQ(TimeToTextFmt(u"h", bad), u"");
    EXPECT_EQ(TimeToShortText(bad), u"");
}

TEST_F(DateTime, WrittenDatesReadBack)
{
    for (const char16_t* format : {u"dd/mm/yyyy", u"m/d/yy", u"yyyy-mm-dd", u"d mmm yyyy", u"dddd d mmmm yyyy"}) {
        FormatSettings.ShortDateFormat = format;
        // Patterns with '/' in their second or third character use '/', the others '-', so the
        // separator matches the pattern.
        FormatSettings.DateSeparator = format[1] == u'/' || format[2] == u'/' ? u'/' : u'-';
        for (TDateTime d : {D(2011, 6, 15), D(1999, 12, 31), D(2019, 1, 2)}) {
            const String text = DateToText(d);
            // Each written date must read back to the same value. Under m/d/yy the year 19 comes
            // back as 2019 and 99 as 1999 through the 1920 cut-off.
            EXPECT_EQ(TextToDate(text, false), d) << ToUtf8(text);
        }
    }
}

TEST_F(DateTime, TheLongestNameFoundInATypedDateWins)
{
    struct Case {
        const char* locale;
        const char16_t* text;
        TDateTime expected;
    };
    const Case cases[] = {
        {"cs_CZ", u"15. \u010Dervenec 2024", D(2024, 7, 15)}, // holds \u010Derven, June
        {"cs_CZ", u"15. \u010Derven 2024", D(2024, 6, 15)},
        {"zh_CN", u"2024 \u5341\u4E00\u6708 5", D(2024, 11, 5)}, // holds \u4E00\u6708, January
        {"zh_CN", u"2024 \u5341\u4E8C\u6708 5", D(2024, 12, 5)},
        {"zh_CN", u"2024 \u4E00\u6708 5", D(2024, 1, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // FormatSettings is rebuilt from the Qt locale, so the month names come from that locale.
        FormatSettings = FormatSettingsFromLocale(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(TextToDate(c.text, false), c.expected) << ToUtf8(c.text);
    }
}

// A month typed by its name is that month in every field order; the numbers left are
// the day and then the year, or the year and then the day where dates begin with the
// year. Every reader of the loose road reads it alike.
TEST_F(DateTime, ATypedMonthNameIsTheMonthWhateverTheFieldOrder)
{
    struct Case {
        const char* locale;
        const char16_t* shortDate; // the locale's own when null
        const char16_t* text;
        TDateTime expected;
    };
    const Case cases[] = {
        {"en_US", nullptr, u"1 feb 2012", D(2012, 2, 1)},
        {"en_US", nullptr, u"Saturday, 5 March 2011", D(2011, 3, 5)},
        {"en_US", nullptr, u"March 5, 2011", D(2011, 3, 5)},
        {"en_US", nullptr, u"Dec 5", D(2011, 12, 5)},
        {"en_US", nullptr, u"5 dec", D(2011, 12, 5)},
        {"en_US", nullptr, u"sat 5-mar-99", D(1999, 3, 5)},
        {"en_US", nullptr, u"5March2011", D(2011, 3, 5)},
        {"en_US", nullptr, u"2012 feb 1", D(2012, 2, 1)}, // a number of more than two digits is the year
        {"en_US", nullptr, u"1/feb/0005", D(5, 2, 1)},
        {"en_GB", nullptr, u"Dec 5", D(2011, 12, 5)},
        {"en_GB", nullptr, u"Feb 1, 2012", D(2012, 2, 1)},
        {"en_GB", nullptr, u"Wednesday 1 February 12", D(2012, 2, 1)},
        {"nl_NL", nullptr, u"dec 5", D(2011, 12, 5)},
        {"nl_NL", nullptr, u"mrt. 5 2012", D(2012, 3, 5)},
        {"nl_NL", nullptr, u"zaterdag 5 maart 2011", D(2011, 3, 5)},
        {"de_DE", nullptr, u"M\u00E4rz 5", D(2011, 3, 5)},
        {"de_DE", nullptr, u"Samstag, 5. M\u00E4rz 2011", D(2011, 3, 5)},
        {"de_DE", nullptr, u"Dez. 24, 12", D(2012, 12, 24)},
        {"en_US", u"yyyy/mm/dd", u"12 Feb 11", D(2012, 2, 11)},
        {"en_US", u"yyyy/mm/dd", u"Feb 11", D(2011, 2, 11)},
        {"en_US", u"yyyy/mm/dd", u"2012 February 1", D(2012, 2, 1)},
        {"en_US", u"yyyy/mm/dd", u"1 February 2012", D(2012, 2, 1)},
        {"de_DE", u"yyyy/mm/dd", u"Dezember 5", D(2011, 12, 5)},
    };
    // A default far from every expected date, so a Def variant that falls back shows up as a
    // failure.
    const TDateTime none = 12345;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + ToUtf8(c.text));
        FormatSettings = FormatSettingsFromLocale(QLocale(QString::fromLatin1(c.locale)));
        if (c.shortDate) FormatSettings.ShortDateFormat = c.shortDate;
        // Taken after any override, so the Fmt readers get the same pattern as the plain ones.
        const String pattern = FormatSettings.ShortDateFormat;
        // All four readers must agree on every text.
        EXPECT_EQ(ValueOrError([&] { return TextToDate(c.text, false); }), ValueRead(c.expected));
        EXPECT_EQ(TextToDateDef(c.text, none), c.expected);
        EXPECT_EQ(ValueOrError([&] { return TextToDateFmt(c.text, pattern); }), ValueRead(c.expected));
        EXPECT_EQ(TextToDateFmtDef(c.text, pattern, none), c.expected);
    }

    FormatSettings = FormatSettingsFromLocale(QLocale(QString::fromLatin1("en_GB")));
    // A date without a year does not lie ahead with ImplyHistoric, by the month named.
    EXPECT_EQ(TextToDate(u"Dec 5", true), D(2010, 12, 5));
    // 5 June is before the clock's 15 June, so it stays in 2011; 16 June lies ahead and goes back
    // to 2010.
    EXPECT_EQ(TextToDate(u"5 Jun", true), D(2011, 6, 5));
    EXPECT_EQ(TextToDate(u"Jun 16", true), D(2010, 6, 16));
    // A name with no day, or with more numbers than a day and a year, names no date.
    for (const char16_t* text : {u"March", u"Saturday March", u"1 2 March 2011", u"31 Feb 2012"}) {
        SCOPED_TRACE(ToUtf8(text));
        // 31 Feb names no day, so it raises like the texts without a day.
        EXPECT_EQ(ErrorOf([text] { TextToDate(text, false); }), String(u"Invalid Date - ") + text);
        EXPECT_EQ(TextToDateDef(text, none), none);
    }
}

TEST_F(DateTime, AbbreviationsAreTypedWithoutTheirDotAndTodayByItsWord)
{
    struct Case {
        const char* locale;
        const char16_t* text;
        TDateTime expected;
    };
    const Case cases[] = {
        {"nl_NL", u"31 dec", D(2011, 12, 31)},       {"nl_NL", u"31 dec. 1999", D(1999, 12, 31)},
        {"nl_NL", u"1 mrt 2012", D(2012, 3, 1)},     {"fr_FR", u"5 janv 2012", D(2012, 1, 5)},
        {"fr_FR", u"5 mars 2012", D(2012, 3, 5)},    {"de_DE", u"31 dez", D(2011, 12, 31)},
        {"en_US", u"today", D(2011, 6, 15)},         {"nl_NL", u" Today ", D(2011, 6, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + ToUtf8(c.text));
        // The locale supplies the month abbreviations that are matched without their trailing dot.
        FormatSettings = FormatSettingsFromLocale(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(TextToDate(c.text, false), c.expected);
    }
    // The word comes from the message table, so a translation replaces it.
    SetMsg(TNuvMsg::TodayWord, u"vandaag");
    // The match is case-blind, and the English word stops working once it is replaced.
    EXPECT_EQ(TextToDate(u"Vandaag", false), D(2011, 6, 15));
    EXPECT_EQ(ErrorOf([] { TextToDate(u"today", false); }), String(u"Invalid Date - today"));
    // Puts the default word back so that the following tests read "today" again.
    SetMsg(TNuvMsg::TodayWord, DefaultMsg(TNuvMsg::TodayWord));
}

TEST_F(DateTime, FindsMonthsAndWeekdaysByTheStartOfTheirNames)
{
    struct Case { const char16_t* text; Word month; Word weekday; };
    // A prefix matches the first name in calendar order that starts with it, so "J" gives January
    // and "ju" June. Weekdays count from Sunday as 1, so "s" gives Sunday and "T" Tuesday as 3.
    // Text longer than any name, such as "Septembers", matches nothing.
    const Case cases[] = {
        {u"", 0, 0},          {u"ju", 6, 0},      {u"MAR", 3, 0},  {u"Septembers", 0, 0},
        {u"J", 1, 0},         {u"sept", 9, 0},    {u"december", 12, 0}, {u"s", 9, 1},
        {u"sa", 0, 7},        {u"T", 0, 3},       {u"thursday", 0, 5},  {u"x", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MonthFromName(c.text), c.month) << ToUtf8(c.text);
        EXPECT_EQ(DayOfWeekFromName(c.text), c.weekday) << ToUtf8(c.text);
    }
    // Index 2 holds March, so the name arrays start at 0 while MonthFromName returns 1-based
    // numbers; case folding covers the umlaut.
    FormatSettings.LongMonthNames[2] = u"März";
    EXPECT_EQ(MonthFromName(u"MÄR"), 3);
}

TEST_F(DateTime, CalendarFieldsAndTheirErrors)
{
    Integer y, m, d;
    DecodeDateInt(0, y, m, d);
    EXPECT_EQ((std::tuple{y, m, d}), (std::tuple{1899, 12, 30}));
    DecodeDateInt(-1.75, y, m, d); // truncation towards zero
    EXPECT_EQ((std::tuple{y, m, d}), (std::tuple{1899, 12, 29}));
    // A spread of days across the range. 0.4 is added away from zero, so the truncating Word
    // decoder must still land on the same date as DecodeDate.
    for (Integer day : {-693593, -109205, 2, 36585, 40709, 2958465}) {
        Word wy, wm, wd, ry, rm, rd;
        DecodeDateWord(day < 0 ? day - 0.4 : day + 0.4, wy, wm, wd);
        DecodeDate(day, ry, rm, rd);
        EXPECT_EQ((std::tuple{wy, wm, wd}), (std::tuple{ry, rm, rd})) << day;
        // Both encoders must give back the integer day.
        EXPECT_EQ(EncodeDateWord(wy, wm, wd), day);
        EXPECT_EQ(EncodeDateInt(wy, wm, wd), day);
    }
    // NaN and 3e6 days both raise Invalid Date/Time.
    EXPECT_EQ(ErrorOf([&] { DecodeDateInt(std::nan(""), y, m, d); }), String(u"Invalid Date/Time"));
    EXPECT_EQ(ErrorOf([&] { DecodeDateInt(3e6, y, m, d); }), String(u"Invalid Date/Time"));
    // 2011 had no 29 February, and years 70000 and 0 are out of range.
    EXPECT_EQ(ErrorOf([] { EncodeDateInt(2011, 2, 29); }), String(u"Invalid argument to date encode"));
    EXPECT_EQ(ErrorOf([] { EncodeDateInt(70000, 1, 1); }), String(u"Invalid argument to date encode"));
    EXPECT_EQ(ErrorOf([] { EncodeDateWord(0, 1, 1); }), String(u"Invalid argument to date encode"));
    EXPECT_EQ(EncodeTimeChecked(23, 59, 59, 999), T(23, 59, 59, 999));
    // The checked encoder rejects hour 24 and 1000 ms, though the text readers accept 24:00.
    EXPECT_EQ(ErrorOf([] { EncodeTimeChecked(24, 0, 0, 0); }), String(u"Invalid Time"));
    EXPECT_EQ(ErrorOf([] { EncodeTimeChecked(0, 0, 0, 1000); }), String(u"Invalid Time"));
    Word h, mi, s, ms;
    // The day part 40709 has no effect on the decoded time.
    DecodeTimeChecked(40709 + T(13, 14, 15, 16), h, mi, s, ms);
    EXPECT_EQ((std::tuple{h, mi, s, ms}), (std::tuple<Word, Word, Word, Word>{13, 14, 15, 16}));
    EXPECT_EQ(ErrorOf([&] { DecodeTimeChecked(std::nan(""), h, mi, s, ms); }), String(u"Invalid Date/Time"));
    EXPECT_TRUE(LeapYear(2000));
    EXPECT_TRUE(LeapYear(2012));
    // 1900 is divisible by 100 but not by 400, so it is not a leap year.
    EXPECT_FALSE(LeapYear(1900));
    EXPECT_FALSE(LeapYear(2011));
}

TEST_F(DateTime, MonthAndYearArithmeticClampsToTheMonthEnd)
{
    struct Case { TDateTime from; Extended n; TDateTime expected; };
    // A day past the end of the target month becomes that month's last day, 29 in a leap February.
    // For a fractional count, the half month in these rows comes to 15 days after the whole months
    // are added, in either direction.
    const Case months[] = {
        {D(2011, 1, 31), 1, D(2011, 2, 28)},   {D(2011, 3, 31), -1, D(2011, 2, 28)},
        {D(2012, 1, 31), 1, D(2012, 2, 29)},   {D(2011, 5, 31), 1, D(2011, 6, 30)},
        {D(2011, 1, 15), -1, D(2010, 12, 15)}, {D(2011, 1, 15), 1.5, D(2011, 2, 15) + 15},
        {D(2011, 1, 15), -12, D(2010, 1, 15)}, {D(2011, 1, 15), -13, D(2009, 12, 15)},
        {D(2011, 1, 15), 23, D(2012, 12, 15)}, {D(2011, 1, 15), 24, D(2013, 1, 15)},
        {D(2011, 12, 15), 1, D(2012, 1, 15)},  {D(2011, 6, 15), -1.5, D(2011, 5, 15) - 15},
    };
    for (const Case& c : months) EXPECT_EQ(DateAddMonths(c.from, c.n), c.expected) << c.from << " + " << static_cast<double>(c.n);

    EXPECT_EQ(DateAddYears(D(2008, 2, 29), 1), D(2009, 2, 28));
    EXPECT_EQ(DateAddYears(D(2008, 2, 29), 4), D(2012, 2, 29));
    EXPECT_EQ(DateSubtractYears(D(2008, 2, 29), 1), D(2007, 2, 28));
    // Half a year adds 182.625 days, half of 365.25.
    EXPECT_NEAR(DateAddYears(D(2008, 3, 1), 0.5), D(2008, 3, 1) + 182.625, 1e-9);

    // The time of day stays.
    const TDateTime evening = D(2011, 1, 31) + 0.75;
    EXPECT_EQ(DateAddMonths(evening, 1), D(2011, 2, 28) + 0.75);
    EXPECT_EQ(DateAddYears(evening, -3), D(2008, 1, 31) + 0.75);

    // A quarter is three months and a semester six, with the same month-end clamping: 30 November
    // plus a quarter is 29 February 2012.
    EXPECT_EQ(DateAddQuarters(D(2011, 11, 30), 1), D(2012, 2, 29));
    EXPECT_EQ(DateSubtractQuarters(D(2011, 5, 31), 1), D(2011, 2, 28));
    EXPECT_EQ(DateAddSemesters(D(2011, 8, 31), 1), D(2012, 2, 29));
    EXPECT_EQ(DateSubtractSemesters(D(2011, 8, 31), 1), D(2011, 2, 28));
    EXPECT_EQ(DateSubtractMonths(D(2011, 3, 31), 1), D(2011, 2, 28));
    // A result past year 9999, or a month count too large to handle, raises.
    EXPECT_THROW(DateAddYears(D(9999, 1, 1), 1), EConvertError);
    EXPECT_THROW(DateAddMonths(D(2011, 1, 1), 1e30L), EConvertError);
}

TEST_F(DateTime, LinearArithmetic)
{
    const TDateTime d = D(2011, 6, 15);
    // Seconds, minutes and hours are added as fractions of a day, so they are compared with a
    // tolerance.
    EXPECT_NEAR(DateAddSeconds(d, 90), d + 90.0 / 86400, 1e-12);
    EXPECT_NEAR(DateSubtractSeconds(d, 90), d - 90.0 / 86400, 1e-12);
    EXPECT_NEAR(DateAddMinutes(d, 90), d + 90.0 / 1440, 1e-12);
    EXPECT_NEAR(DateSubtractMinutes(d, 90), d - 90.0 / 1440, 1e-12);
    EXPECT_NEAR(DateAddHours(d, 36), d + 1.5, 1e-12);
    EXPECT_NEAR(DateSubtractHours(d, 36), d - 1.5, 1e-12);
    // Days and weeks are exact additions.
    EXPECT_EQ(DateAddDays(d, 2.5), d + 2.5);
    EXPECT_EQ(DateSubtractDays(d, 2.5), d - 2.5);
    EXPECT_EQ(DateAddWeeks(d, 2), d + 14);
    EXPECT_EQ(DateSubtractWeeks(d, 2), d - 14);
}

TEST_F(DateTime, WeekdaysAndTheClock)
{
    // Weekday numbers count Sunday as 1, while ISO counts Monday as 1 and Sunday as 7.
    EXPECT_EQ(DayOfWeekToIso(1), 7);
    EXPECT_EQ(DayOfWeekToIso(2), 1);
    EXPECT_EQ(IsoToDayOfWeek(7), 1);
    EXPECT_EQ(IsoToDayOfWeek(1), 2);
    // Only 1 to 7 is accepted in both directions.
    for (Integer bad : {0, 8, -1}) {
        EXPECT_EQ(ErrorOf([bad] { DayOfWeekToIso(bad); }), String(u"Invalid Day of the Week"));
        EXPECT_EQ(ErrorOf([bad] { IsoToDayOfWeek(bad); }), String(u"Invalid Day of the Week"));
    }
    EXPECT_EQ(IsoDayOfWeek(D(2011, 6, 19)), 7); // a Sunday
    EXPECT_EQ(TodayDate(), D(2011, 6, 15));
    EXPECT_EQ(ThisYear(), 2011);
    EXPECT_EQ(ThisMonth(), 6);
    EXPECT_EQ(ThisDay(), 15);
    // 15 June 2011 is a Wednesday: 4 counted from Sunday, 3 in ISO.
    EXPECT_EQ(ThisDayOfWeek(), 4);
    EXPECT_EQ(ThisIsoDayOfWeek(), 3);

    // Late in the evening "today" is still the date of the clock, not the next day.
    TScopedClock evening(EncodeDateTime(2011, 12, 31, 23, 59, 59, 999));
    EXPECT_EQ(TodayDate(), D(2011, 12, 31));
    // "1" takes the clock's month, and 1 January with ImplyHistoric stays in 2011 because it does
    // not lie after 31 December.
    EXPECT_EQ(TextToDate(u"1", false), D(2011, 12, 1));
    EXPECT_EQ(TextToDate(u"0101", true), D(2011, 1, 1));
}

TEST_F(DateTime, FileTimes)
{
    // Days at or before -109205, and NaN, give a zero file time; half a day later does not.
    EXPECT_TRUE(DateToFileTime(-109205.0).IsZero());
    EXPECT_TRUE(DateToFileTime(-200000.0).IsZero());
    EXPECT_TRUE(DateToFileTime(std::nan("")).IsZero());
    EXPECT_FALSE(DateToFileTime(-109204.5).IsZero());
    const TDateTime v = EncodeDateTime(2011, 6, 15, 14, 30, 15, 250);
    EXPECT_EQ(FileTimeToDate(DateToFileTime(v)), v);
    // A zero file time converts back to day -109205.
    EXPECT_EQ(FileTimeToDate(TFileTime{}), -109205.0);
    EXPECT_EQ(DateToFileTime(25569).QuadPart(), 116444736000000000ULL);
    // A high half with its top bit set is rejected.
    EXPECT_EQ(ErrorOf([] { FileTimeToDate(TFileTime{0, 0x80000000u}); }), String(u"Invalid Date/Time"));
    EXPECT_EQ(ErrorOf([] { DateToFileTime(3e6); }), String(u"Invalid Date/Time"));
}

// Every form the suite writes and promises to read back, in every locale Qt knows: the
// editors' short and long date, short and long time, the settings store's date and time
// texts and the date-time link's default text.
TEST(DateTimeLocales, WhatEveryLocaleWritesReadsBack)
{
    test::GlobalsGuard guard;
    TScopedClock clock(EncodeDateTime(2011, 6, 15, 10, 0, 0, 0));
    BlankZeroValues = false;
    ShowPlusSign = false;
    RaiseDateTimeErrors = true;
    TwoDigitYearMode = edyCutOff;
    TwoDigitYearCutOff = 1920;

    // Every month and weekday name, a year below 100 and the last day there is.
    std::vector<TDateTime> dates;
    for (Integer m = 1; m <= 12; ++m) dates.push_back(EncodeDate(2024, m, 15));
    dates.push_back(EncodeDate(5, 3, 1));
    dates.push_back(EncodeDate(9999, 12, 31));
    // Morning, noon and afternoon; the short forms hold no seconds.
    const std::vector<TDateTime> minutes{EncodeTime(0, 30, 0, 0), EncodeTime(9, 5, 0, 0), EncodeTime(12, 0, 0, 0),
                                         EncodeTime(12, 45, 0, 0), EncodeTime(23, 59, 0, 0)};
    const std::vector<TDateTime> seconds{EncodeTime(0, 0, 1, 0), EncodeTime(9, 5, 7, 0), EncodeTime(12, 0, 59, 0),
                                         EncodeTime(23, 59, 59, 0)};
    // Each date is joined with midnight, just after midnight and an afternoon time for the
    // combined date-time text.
    std::vector<TDateTime> dateTimes;
    for (TDateTime d : dates)
        for (TDateTime t : {0.0, EncodeTime(0, 30, 1, 0), EncodeTime(14, 5, 7, 0)}) dateTimes.push_back(d + t);

    // values refers to one of the vectors above, which outlive the table.
    struct Form {
        const char* name;
        const std::vector<TDateTime>& values;
        std::function<String(TDateTime)> write;
        std::function<TDateTime(const String&)> read;
    };
    // The lambdas capture this reference, so they follow FormatSettings as it is replaced for each
    // locale.
    const TFormatSettings& fs = FormatSettings;
    // The store forms read with the Def variants and -1 as the default, a value no input has, so a
    // silent fallback fails the comparison.
    const Form forms[] = {
        {"short date, editor", dates, [](TDateTime v) { return DateToText(v); },
         [](const String& s) { return TextToDate(s, false); }},
        {"short date, store", dates, [](TDateTime v) { return DateToText(v); },
         [](const String& s) { return TextToDateDef(s, -1); }},
        {"long date, editor", dates, [&fs](TDateTime v) { return DateToTextFmt(fs.LongDateFormat, v); },
         [&fs](const String& s) { return TextToDateFmt(s, fs.LongDateFormat); }},
        {"default date-time text", dateTimes, [](TDateTime v) { return DateTimeToStr(v); },
         [](const String& s) { return StrToDateTime(s); }},
        {"short time, editor", minutes, [&fs](TDateTime v) { return TimeToTextFmt(fs.ShortTimeFormat, v); },
         [](const String& s) { return TextToTime(s, false); }},
        {"short time, store", minutes, [&fs](TDateTime v) { return TimeToTextFmt(fs.ShortTimeFormat, v); },
         [](const String& s) { return TextToTimeDef(s, false, -1); }},
        {"long time, editor", seconds, [&fs](TDateTime v) { return TimeToTextFmt(fs.LongTimeFormat, v); },
         [](const String& s) { return TextToTime(s, false); }},
        {"long time, store", seconds, [&fs](TDateTime v) { return TimeToTextFmt(fs.LongTimeFormat, v); },
         [](const String& s) { return TextToTimeDef(s, false, -1); }},
        {"store time", minutes, [](TDateTime v) { return TimeToShortText(v); },
         [](const String& s) { return TextToTimeDef(s, false, -1); }},
    };

    std::vector<std::string> failures;
    // Every language, script and territory combination that Qt has data for.
    const auto locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale& locale : locales) {
        // Replaces all format settings with the locale's own; the switches set above stay as they
        // are.
        FormatSettings = FormatSettingsFromLocale(locale);
        for (const Form& form : forms) {
            for (TDateTime v : form.values) {
                const String text = form.write(v);
                std::string outcome;
                try {
                    const TDateTime back = form.read(text);
                    // Compared exactly, because the inputs hold whole seconds and no more than
                    // each form writes.
                    if (back == v) continue;
                    outcome = "reads as " + std::to_string(back);
                } catch (const Exception& e) {
                    outcome = "raises " + ToUtf8(e.Message());
                }
                failures.push_back(locale.name().toStdString() + " " + form.name + ": \"" + ToUtf8(text) + "\" " +
                                   outcome);
                break; // one value tells enough about a locale and form
            }
        }
    }
    std::string report;
    // Only the first 30 failures go into the message; the count before them gives the total.
    for (std::size_t i = 0; i < failures.size() && i < 30; ++i) report += failures[i] + "\n";
    EXPECT_TRUE(failures.empty()) << failures.size() << " locale forms do not read back, among them:\n" << report;
}
