// Conversions with settings of their own, run on worker threads while the main thread
// keeps changing the process-wide settings and switches the way an editor does around a
// call. Every result is checked against text (or a value) the test builds itself.
#include "compute/TarvikConvert.h"
#include "compute/TarvikCurrency.h"
#include "compute/TarvikDateTime.h"
#include "globals/TarvikGlobals.h"
#include "globals/TarvikGlobals2.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace tarvik;
using tarvik::test::GlobalsGuard;

namespace {

// U+202F, the narrow no-break space, serves as the French thousands separator.
constexpr Char kNarrowNoBreakSpace = 0x202F;

// One regional setting: the record and options a worker converts with, and how it writes
// amounts and dates, spelled out here independently of the library.
struct Region {
    // Used to label failure messages.
    const char* Name;
    // Passed explicitly to every conversion the worker makes, never installed process-wide.
    TFormatSettings Settings;
    // The worker's own switches: plus sign, blank zero, currency symbol and two-digit-year
    // handling.
    TConvertOptions Options;
    // The sign and symbol around an amount already grouped and with its decimals.
    std::function<String(const String& Amount, bool Negative)> Currency;
    // Builds the expected short-date text independently of the library.
    std::function<String(int Year, int Month, int Day)> ShortDate;
    // Pattern for the long date in each round, without a weekday, so LongDate can build the
    // expected text from the month names alone.
    StringView LongDatePattern;
    std::function<String(int Year, int Month, int Day)> LongDate;
};

// Month arrays start at January and are indexed with month - 1.
const std::array<String, 12> kGermanMonths{u"Januar", u"Februar", u"März",      u"April",   u"Mai",      u"Juni",
                                           u"Juli",   u"August",  u"September", u"Oktober", u"November", u"Dezember"};
const std::array<String, 12> kGermanShortMonths{u"Jan", u"Feb", u"Mär", u"Apr", u"Mai", u"Jun",
                                                u"Jul", u"Aug", u"Sep", u"Okt", u"Nov", u"Dez"};
// Day arrays start at Sunday.
const std::array<String, 7> kGermanDays{u"Sonntag",    u"Montag",  u"Dienstag", u"Mittwoch",
                                        u"Donnerstag", u"Freitag", u"Samstag"};
const std::array<String, 7> kGermanShortDays{u"So", u"Mo", u"Di", u"Mi", u"Do", u"Fr", u"Sa"};
const std::array<String, 12> kFrenchMonths{u"janvier", u"février", u"mars",      u"avril",   u"mai",      u"juin",
                                           u"juillet", u"août",    u"septembre", u"octobre", u"novembre", u"décembre"};
const std::array<String, 12> kFrenchShortMonths{u"janv.", u"févr.", u"mars", u"avr.", u"mai",  u"juin",
                                                u"juil.", u"août",  u"sept.", u"oct.", u"nov.", u"déc."};
const std::array<String, 7> kFrenchDays{u"dimanche", u"lundi",    u"mardi", u"mercredi",
                                        u"jeudi",    u"vendredi", u"samedi"};
const std::array<String, 7> kFrenchShortDays{u"dim.", u"lun.", u"mar.", u"mer.", u"jeu.", u"ven.", u"sam."};

// Pads on the left with zeros to Width; it is called only with non-negative values here.
String Digits(long long Value, int Width = 0)
{
    String s = FromUtf8(std::to_string(Value));
    while (static_cast<int>(s.size()) < Width) s.insert(s.begin(), u'0');
    return s;
}

// The magnitude's digits in groups of three.
String Grouped(unsigned long long Magnitude, Char Separator)
{
    const String digits = FromUtf8(std::to_string(Magnitude));
    String out;
    // A separator goes before digit i whenever the digits left are a multiple of three: "1234567"
    // has 7 digits, so separators fall before positions 1 and 4, giving 1.234.567 in German.
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(Separator);
        out.push_back(digits[i]);
    }
    return out;
}

TFormatSettings German()
{
    TFormatSettings fs;
    fs.DecimalSeparator = u',';
    fs.ThousandSeparator = u'.';
    fs.DateSeparator = u'.';
    fs.TimeSeparator = u':';
    // "/" in the pattern stands for DateSeparator, which is why the expected German short date is
    // written with points.
    fs.ShortDateFormat = u"dd/mm/yyyy";
    fs.LongDateFormat = u"dddd, d. mmmm yyyy";
    fs.ShortTimeFormat = u"hh:nn";
    fs.LongTimeFormat = u"hh:nn:ss";
    fs.LongMonthNames = kGermanMonths;
    fs.ShortMonthNames = kGermanShortMonths;
    fs.LongDayNames = kGermanDays;
    fs.ShortDayNames = kGermanShortDays;
    fs.CurrencyString = u"€";
    fs.CurrencyFormat = 3; // 1,10 €
    fs.NegCurrFormat = 8;  // -1,10 €
    return fs;
}

std::vector<Region> Regions()
{
    std::vector<Region> r;
    {
        // Aggregate order is Name, Settings, Options, Currency, ShortDate, LongDatePattern,
        // LongDate; the lambdas are filled in afterwards.
        Region g{"German", German(), {}, {}, {}, u"d. mmmm yyyy", {}};
        g.Currency = [](const String& a, bool neg) { return (neg ? u"-" : u"") + a + u" €"; };
        g.ShortDate = [](int y, int m, int d) { return Digits(d, 2) + u"." + Digits(m, 2) + u"." + Digits(y); };
        g.LongDate = [](int y, int m, int d) { return Digits(d) + u". " + kGermanMonths[m - 1] + u" " + Digits(y); };
        r.push_back(g);
    }
    {
        Region us{"US", EnglishUSFormatSettings(), {}, {}, {}, u"mmmm d, yyyy", {}};
        us.Settings.CurrencyFormat = 0; // $1.10
        us.Settings.NegCurrFormat = 0;  // ($1.10)
        // A negative US amount is written in parentheses with the symbol inside.
        us.Currency = [](const String& a, bool neg) { return neg ? u"($" + a + u")" : u"$" + a; };
        us.ShortDate = [](int y, int m, int d) { return Digits(m) + u"/" + Digits(d) + u"/" + Digits(y); };
        // The US long date takes its month names from the same English settings the library is
        // given.
        us.LongDate = [](int y, int m, int d) {
            return EnglishUSFormatSettings().LongMonthNames[m - 1] + u" " + Digits(d) + u", " + Digits(y);
        };
        r.push_back(us);
    }
    {
        // Starts from the German record, so it keeps the decimal comma and the euro after the
        // amount.
        Region fr{"French", German(), {}, {}, {}, u"d mmmm yyyy", {}};
        fr.Settings.ThousandSeparator = kNarrowNoBreakSpace;
        fr.Settings.DateSeparator = u'/';
        fr.Settings.LongMonthNames = kFrenchMonths;
        fr.Settings.ShortMonthNames = kFrenchShortMonths;
        fr.Settings.LongDayNames = kFrenchDays;
        fr.Settings.ShortDayNames = kFrenchShortDays;
        fr.Currency = [](const String& a, bool neg) { return (neg ? u"-" : u"") + a + u" €"; };
        fr.ShortDate = [](int y, int m, int d) { return Digits(d, 2) + u"/" + Digits(m, 2) + u"/" + Digits(y); };
        fr.LongDate = [](int y, int m, int d) { return Digits(d) + u" " + kFrenchMonths[m - 1] + u" " + Digits(y); };
        r.push_back(fr);
    }
    {
        // Year first, a plus sign on positive numbers and zero written as nothing: switches
        // that the process-wide ones never have here.
        Region ch{"Swiss", German(), {}, {}, {}, u"d. mmmm yyyy", {}};
        // A point as the decimal separator together with a point as the time separator tests that
        // each field is taken from this record.
        ch.Settings.DecimalSeparator = u'.';
        ch.Settings.ThousandSeparator = u'\'';
        ch.Settings.DateSeparator = u'-';
        ch.Settings.TimeSeparator = u'.';
        ch.Settings.ShortDateFormat = u"yyyy/mm/dd";
        ch.Settings.CurrencyString = u"CHF";
        ch.Settings.CurrencyFormat = 2; // CHF 1.10
        ch.Settings.NegCurrFormat = 2;  // CHF -1.10
        ch.Options.ShowPlusSign = true;
        ch.Options.BlankZeroValues = true;
        ch.Currency = [](const String& a, bool neg) { return (neg ? u"CHF -" : u"CHF ") + a; };
        ch.ShortDate = [](int y, int m, int d) { return Digits(y) + u"-" + Digits(m, 2) + u"-" + Digits(d, 2); };
        ch.LongDate = [](int y, int m, int d) { return Digits(d) + u". " + kGermanMonths[m - 1] + u" " + Digits(y); };
        r.push_back(ch);
    }
    // Every region shows the currency symbol and completes two-digit years with a fixed cut-off of
    // 1950. SetCurrencyLayout runs last, so it receives the region's finished Settings.
    for (Region& region : r) {
        region.Options.ShowCurrencySymbol = true;
        region.Options.TwoDigitYearMode = edyCutOff;
        region.Options.TwoDigitYearCutOff = 1950;
        SetCurrencyLayout(region.Options, region.Settings);
    }
    return r;
}

// Mismatches of one worker, the first few kept with their text.
struct Findings {
    // Number of comparisons made.
    long Checks = 0;
    // Number of those that failed.
    long Failures = 0;
    // Holds at most 8 messages.
    std::vector<std::string> First;

    // Counts every call and keeps a failure message only while fewer than 8 are stored, so a
    // broken conversion cannot flood the report.
    void Check(bool Ok, const std::string& What)
    {
        ++Checks;
        if (Ok) return;
        ++Failures;
        if (First.size() < 8) First.push_back(What);
    }
    void Same(const String& Got, const String& Want, const std::string& What)
    {
        Check(Got == Want, What + ": got \"" + ToUtf8(Got) + "\", want \"" + ToUtf8(Want) + "\"");
    }
};

// Each round draws a number, an amount, a date and a time, builds the expected text from the
// Region and the helpers above, compares it with the library's output, and reads the text back.
// The fixed Seed makes a worker's rounds repeatable.
void Convert(const Region& r, unsigned Seed, int Rounds, Findings& f)
{
    const TFormatSettings& fs = r.Settings;
    const TConvertOptions& o = r.Options;
    std::mt19937_64 rng(Seed);
    for (int i = 0; i < Rounds; ++i) {
        // -- whole numbers, up to 15 digits, some zero
        const long long whole = i % 50 == 0 ? 0 : static_cast<long long>(rng() % 1000000000000000ull) >> (rng() % 48);
        // About a third of the values are negated.
        const long long n = rng() % 3 == 0 ? -whole : whole;
        const bool negative = n < 0;
        // The magnitude is computed in unsigned arithmetic; |n| stays below 10^15, so it fits a
        // long long again in Digits.
        const unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(n) : n;
        // The expected sign is a minus for negatives, a plus only for positives when the worker's
        // ShowPlusSign is set, and nothing for zero.
        const String sign = negative ? u"-" : (o.ShowPlusSign && n > 0 ? u"+" : u"");
        const String groupedInt = n == 0 && o.BlankZeroValues ? String() : sign + Grouped(magnitude, fs.ThousandSeparator);
        const std::string at = std::string(r.Name) + " " + std::to_string(n);
        f.Same(Int64ToGroupedText(n, false, fs, o), groupedInt, at + " Int64ToGroupedText");
        f.Same(IntToText(n, o), n == 0 && o.BlankZeroValues ? String() : sign + Digits(static_cast<long long>(magnitude)),
               at + " IntToText");
        // The grouped magnitude is read back without a sign and must give the same number.
        f.Check(TextToInt64(Grouped(magnitude, fs.ThousandSeparator), fs) == static_cast<long long>(magnitude),
                at + " TextToInt64");

        // -- amounts with two decimals, as a float and as an exact Currency
        const long long cents = n % 100000000000000ll;
        // The magnitude is computed in unsigned arithmetic, as above.
        const unsigned long long centsMagnitude = cents < 0 ? 0ull - static_cast<unsigned long long>(cents) : cents;
        const String centsSign = cents < 0 ? u"-" : (o.ShowPlusSign && cents > 0 ? u"+" : u"");
        // For example, cents = -123456 gives -1234.56, and amount becomes "1.234,56" for German or
        // "1,234.56" for US.
        const Extended value = static_cast<Extended>(cents) / 100.0L;
        const String amount = Grouped(centsMagnitude / 100, fs.ThousandSeparator) + fs.DecimalSeparator +
                              Digits(static_cast<long long>(centsMagnitude % 100), 2);
        const std::string amountAt = std::string(r.Name) + " " + std::to_string(cents) + " cents";
        const bool blank = cents == 0 && o.BlankZeroValues;
        f.Same(FloatToGroupedText(value, 2, false, fs, o), blank ? String() : centsSign + amount,
               amountAt + " FloatToGroupedText");
        const String fixed = Digits(static_cast<long long>(centsMagnitude / 100)) + fs.DecimalSeparator +
                             Digits(static_cast<long long>(centsMagnitude % 100), 2);
        f.Same(FloatToFixedText(value, 2, fs, o), blank ? String() : centsSign + fixed, amountAt + " FloatToFixedText");
        // Comparing the result in rounded cents absorbs binary rounding of the float read back.
        const Extended read = TextToFloat((cents < 0 ? u"-" : u"") + amount, fs, o);
        f.Check(std::llround(read * 100) == cents, amountAt + " TextToFloat");

        // Currency's raw unit is 1/10000, so cents × 100: -123456 cents is raw -12345600.
        const Currency money = Currency::FromRaw(cents * 100);
        const String moneyText = r.Currency(amount, cents < 0);
        f.Same(CurrencyValueToText(2, money, true, fs, o), blank ? String() : moneyText,
               amountAt + " CurrencyValueToText");
        Currency back;
        // The exact reader must accept the region's own currency text and give back the same raw
        // Currency.
        f.Check(ReadCurrencyTextExact(moneyText, back, fs, o) == TCurrencyTextCheck::Ok && back == money,
                amountAt + " ReadCurrencyTextExact of " + ToUtf8(moneyText));
        Extended backValue = 0;
        f.Check(ReadCurrencyText(moneyText, backValue, fs, o) && std::llround(backValue * 100) == cents,
                amountAt + " ReadCurrencyText of " + ToUtf8(moneyText));

        // -- dates from 1901 to 2099 and a time of day
        const int year = 1901 + static_cast<int>(rng() % 199), month = 1 + static_cast<int>(rng() % 12),
                  day = 1 + static_cast<int>(rng() % DaysInAMonth(year, month));
        // Years 1901 to 2099, with the day drawn within the length of that month.
        const TDateTime date = EncodeDate(year, month, day);
        const std::string dateAt = std::string(r.Name) + " " + std::to_string(year) + "-" + std::to_string(month) +
                                   "-" + std::to_string(day);
        const String shortDate = r.ShortDate(year, month, day);
        f.Same(DateToText(date, fs, o), shortDate, dateAt + " DateToText");
        f.Check(TextToDate(shortDate, false, fs, o) == date, dateAt + " TextToDate of " + ToUtf8(shortDate));
        const String longDate = r.LongDate(year, month, day);
        f.Same(DateToTextFmt(r.LongDatePattern, date, fs, o), longDate, dateAt + " DateToTextFmt");
        f.Check(TextToDateFmt(longDate, r.LongDatePattern, fs, o) == date,
                dateAt + " TextToDateFmt of " + ToUtf8(longDate));
        f.Check(MonthFromName(fs.LongMonthNames[month - 1], fs) == month, dateAt + " MonthFromName");
        // Two digits of the year: completed by the worker's cut-off (1950), not the
        // process-wide one.
        const int yy = year % 100;
        String twoDigit = shortDate;
        // find locates the four-digit year, which the one- or two-digit day and month cannot
        // contain, and replaces it with two digits.
        twoDigit.replace(shortDate.find(Digits(year)), 4, Digits(yy, 2));
        // With the cut-off at 1950, "49" reads as 2049 and "50" as 1950. A shift of 100 years
        // keeps 29 February valid, since 1904 and 2004, or 1996 and 2096, are all leap years.
        const int widened = 1900 + yy < 1950 ? 2000 + yy : 1900 + yy;
        f.Check(TextToDate(twoDigit, false, fs, o) == EncodeDate(widened, month, day),
                dateAt + " TextToDate of " + ToUtf8(twoDigit));

        const int hour = static_cast<int>(rng() % 24), minute = static_cast<int>(rng() % 60);
        const TDateTime time = EncodeTime(hour, minute, 0, 0);
        const String shortTime = Digits(hour) + fs.TimeSeparator + Digits(minute, 2);
        // Midnight encodes as 0, so the Swiss worker with BlankZeroValues expects empty text for
        // it.
        f.Same(TimeToShortText(time, fs, o), time == 0 && o.BlankZeroValues ? String() : shortTime,
               dateAt + " TimeToShortText");
        // TextToTime gives a fraction of a day; multiplying by MinsPerDay and rounding gives whole
        // minutes to compare.
        f.Check(std::llround(TextToTime(shortTime, false, fs, o) * MinsPerDay) == hour * 60 + minute,
                dateAt + " TextToTime of " + ToUtf8(shortTime));
    }
}

// What an editor does around each of its conversions: other separators, switches and
// symbol for the call, then the old ones back.
void SwapProcessSettings(int Step)
{
    // Step % 4 picks one of four combinations of separators, switches, cut-off and currency
    // layouts, so successive steps keep changing all of them.
    static const Char decimals[] = {u'.', u',', u'.', u'\''};
    static const Char thousands[] = {u',', u'.', u' ', u'.'};
    const int k = Step % 4;
    FormatSettings.DecimalSeparator = decimals[k];
    FormatSettings.ThousandSeparator = thousands[k];
    FormatSettings.DateSeparator = k % 2 ? u'.' : u'/';
    FormatSettings.TimeSeparator = k % 2 ? u'.' : u':';
    FormatSettings.CurrencyString = k % 2 ? u"kr" : u"$";
    ShowPlusSign = k == 1;
    BlankZeroValues = k == 2;
    // RaiseFloatErrors and RaiseDateTimeErrors are set to opposite values in every step.
    RaiseFloatErrors = k == 3;
    RaiseDateTimeErrors = k != 3;
    TwoDigitYearCutOff = k % 2 ? 1920 : 2000;
    // The currency and negative format types are set straight from k, 0 to 3.
    SystemCurrencyFormat = static_cast<TCurrencyFormatType>(k);
    SystemNegativeFormat = static_cast<TNegativeFormatType>(k);
    ShowCurrencySymbol = k % 2 == 0;
}

} // namespace

// Starts one thread per region, each with its own seed and 1500 rounds. Meanwhile the main thread
// keeps rewriting the process-wide settings until every worker is done. Any explicit conversion
// that read a process-wide value instead of its own would show up as a mismatch.
TEST(ThreadedConversion, WorkersWithTheirOwnSettingsWhileTheProcessSettingsChange)
{
    GlobalsGuard guard;
    const std::vector<Region> regions = Regions();
    std::vector<Findings> findings(regions.size());
    // Each worker decrements this counter when it finishes; the main loop runs until it reaches
    // zero.
    std::atomic<int> running{static_cast<int>(regions.size())};
    std::vector<std::thread> workers;
    for (std::size_t w = 0; w < regions.size(); ++w)
        workers.emplace_back([&, w] {
            Convert(regions[w], 1000 + static_cast<unsigned>(w), 1500, findings[w]);
            --running;
        });
    long swaps = 0;
    // Swapping continues as long as any worker runs, so the settings change throughout the
    // conversions.
    while (running > 0) {
        SwapProcessSettings(static_cast<int>(swaps++));
        std::this_thread::yield();
    }
    for (std::thread& t : workers) t.join();

    for (std::size_t w = 0; w < regions.size(); ++w) {
        EXPECT_EQ(findings[w].Failures, 0) << regions[w].Name << " of " << findings[w].Checks << " checks";
        // The kept messages are reported, so a failure shows its inputs and texts.
        for (const std::string& m : findings[w].First) ADD_FAILURE() << m;
        EXPECT_GT(findings[w].Checks, 0);
    }
    // At least one swap must have run while workers were still converting.
    EXPECT_GT(swaps, 0);
}

// The short forms are the explicit ones with FormatSettings and the process-wide switches;
// the explicit forms read no switch but their options.
TEST(ThreadedConversion, ExplicitFormsTakeTheirSwitchesFromTheOptionsOnly)
{
    GlobalsGuard guard;
    // The expected short-form texts show a decimal comma and point grouping for the process-wide
    // settings.
    tarvik::test::UseEnglishFormat(u',', u'.');
    ShowPlusSign = true;
    BlankZeroValues = true;
    RaiseFloatErrors = true;
    ShowCurrencySymbol = true;
    const TFormatSettings us = EnglishUSFormatSettings();
    const TConvertOptions defaults;

    // The short form reads FormatSettings and the switches, giving a plus sign and comma decimals;
    // the explicit form with US settings and default options gives neither.
    EXPECT_EQ(FloatToGroupedText(1234.5L, 2, false), u"+1.234,50");
    EXPECT_EQ(FloatToGroupedText(1234.5L, 2, false, us), u"1,234.50");
    // Only the short form sees BlankZeroValues.
    EXPECT_EQ(FloatToFixedText(0, 2), u"");
    EXPECT_EQ(FloatToFixedText(0, 2, us), u"0.00");
    EXPECT_EQ(IntToText(Int64{0}, defaults), u"0");
    // Only the short form sees RaiseFloatErrors; the explicit form returns 0 for text it cannot
    // read.
    EXPECT_THROW(TextToFloat(u"12x"), Exception);
    EXPECT_EQ(TextToFloat(u"12x", us), 0);
    // Raw -12345000 is -1234.50. The short form shows the process-wide symbol and parentheses,
    // while the explicit form with default options shows a plain minus and no symbol.
    EXPECT_EQ(CurrencyValueToText(2, Currency::FromRaw(-12345000), true), u"($1.234,50)");
    EXPECT_EQ(CurrencyValueToText(2, Currency::FromRaw(-12345000), true, us), u"-1,234.50");

    // Current() takes the switches as they stand, so passing it to an explicit form must match the
    // short form.
    TConvertOptions o = TConvertOptions::Current();
    EXPECT_TRUE(o.ShowPlusSign && o.BlankZeroValues && o.RaiseFloatErrors && o.ShowCurrencySymbol);
    EXPECT_EQ(FloatToGroupedText(1234.5L, 2, false, FormatSettings, o), FloatToGroupedText(1234.5L, 2, false));
    EXPECT_EQ(CurrencyValueToText(2, Currency::FromRaw(-12345000), true, FormatSettings, o),
              CurrencyValueToText(2, Currency::FromRaw(-12345000), true));

    // A default record holds the switches' start values.
    ShowPlusSign = false;
    BlankZeroValues = false;
    RaiseFloatErrors = false;
    ShowCurrencySymbol = false;
    // With the switches back at their start values, Current() must equal a default record once the
    // currency layouts are copied over.
    o = TConvertOptions::Current();
    o.CurrencyFormat = defaults.CurrencyFormat; // from the locale at start-up
    o.NegativeFormat = defaults.NegativeFormat;
    EXPECT_EQ(o, defaults);
}
