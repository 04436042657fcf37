// Loose date and time readers (compute/TarvikDateTime.h) under hand-made regional
// records: any text must give a date in the calendar's range (or the default, or the
// suite's error), every form the suite writes for a date or time must read back, a
// typed month name gives that month, and digits alone read as the time they spell. The
// forms that take a record and options answer as the short forms do under the same
// settings, whatever the process-wide ones are meanwhile.
#include "FuzzSupport.h"
#include "Regional.h"
#include "compute/TarvikDateTime.h"
#include "platform/rtl/DateUtils.h"
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace tarvik;
using namespace tarvik::fuzz;

namespace {

constexpr TDateTime Sentinel = -700000; // outside the calendar: "the reader gave the default"

bool InCalendar(TDateTime d) { return std::isfinite(d) && d >= MinDateTime && d < MaxDateTime + 1; }

std::string Record() { return "record " + Show(FormatSettings.ShortDateFormat) + " "; }

// A date the reader gave (other than 0 or the default) is a date the writer can write,
// and that text reads back as the same day.
void CheckReadDate(const char* reader, const String& text, TDateTime got, TDateTime fallback)
{
    if (got == fallback || got == 0) return;
    if (!InCalendar(got)) Fail(Record() + reader + " of " + Show(text) + " gave " + Show(got) + ", outside years 1..9999");
    TDateTime day = std::trunc(got);
    if (day != got) return; // "+n"/"-n" offsets keep their fraction
    String written = MustWork(std::string("DateToText of ") + reader + " result", [&] { return DateToText(day); });
    TDateTime back = MustWork("TextToDateDef of " + Show(written), [&] { return TextToDateDef(written, Sentinel); });
    CheckEqual(back, day, Record() + reader + " of " + Show(text) + ": DateToText wrote " + Show(written) + ", read back");
}

void CheckReadTime(const char* reader, const String& text, TDateTime got, TDateTime fallback)
{
    if (got == fallback) return;
    Check(std::isfinite(got) && got >= 0 && got < 1,
          Record() + reader + " of " + Show(text) + " gave " + Show(got) + ", not a time of day");
}

inline bool AsciiDigit(Char c) { return c >= u'0' && c <= u'9'; }

// Nothing reads as another hour than the one typed, and 24 is midnight only as 24:00.
// Digits alone are exactly the hour, hhmm or hhmmss; any other length is refused.
void CheckTypedHour(const String& text)
{
    if (text.empty() || text.size() > 12) return;
    if (!std::all_of(text.begin(), text.end(), [](Char c) { return AsciiDigit(c) || c == u':'; })) return;
    bool saved = RaiseDateTimeErrors;
    RaiseDateTimeErrors = false;
    TDateTime got = MustWork("TextToTimeDef of " + Show(text), [&] { return TextToTimeDef(text, false, Sentinel); });
    RaiseDateTimeErrors = saved;
    const std::string what = Record() + "TextToTimeDef of " + Show(text);

    if (std::all_of(text.begin(), text.end(), AsciiDigit)) {
        auto pair = [&text](std::size_t at) { return Integer((text[at] - u'0') * 10 + (text[at + 1] - u'0')); };
        Integer h = -1, m = 0, sec = 0;
        switch (text.size()) {
        case 1: h = text[0] - u'0'; break;
        case 2: h = pair(0); break;
        case 4: h = pair(0); m = pair(2); break;
        case 6: h = pair(0); m = pair(2); sec = pair(4); break;
        default: break;
        }
        TDateTime want = Sentinel;
        if (h == 24 && m == 0 && sec == 0) want = 0;
        else if (h >= 0 && h < 24 && m < 60 && sec < 60) want = EncodeTime(h, m, sec, 0);
        CheckEqual(got, want, what);
        return;
    }
    const std::size_t colon = text.find(u':');
    if (got == Sentinel || colon == 0 || colon > 4) return;
    Integer typed = 0;
    for (std::size_t i = 0; i < colon; ++i) typed = typed * 10 + (text[i] - u'0');
    if (typed == 24) {
        Check(std::all_of(text.begin() + colon, text.end(), [](Char c) { return c == u':' || c == u'0'; }),
              what + ": 24 read with more than 24:00");
        CheckEqual(got, TDateTime(0), what);
        return;
    }
    Word h, m, sec, ms;
    DecodeTime(got, h, m, sec, ms);
    CheckEqual(Integer(h), typed, what + ", the hour");
}

void Readers(const String& text)
{
    CheckTypedHour(text);
    bool saved = RaiseDateTimeErrors;
    for (bool raise : {false, true}) {
        RaiseDateTimeErrors = raise;
        Guarded([&] { CheckReadDate("TextToDate", text, TextToDate(text, false), 0); });
        Guarded([&] { CheckReadDate("TextToDate (historic)", text, TextToDate(text, true), 0); });
        Guarded([&] { CheckReadDate("TextToDateDef", text, TextToDateDef(text, Sentinel), Sentinel); });
        Guarded([&] {
            CheckReadDate("TextToDateFmtDef (long date)", text,
                          TextToDateFmtDef(text, FormatSettings.LongDateFormat, Sentinel), Sentinel);
        });
        Guarded([&] { CheckReadTime("TextToTime", text, TextToTime(text, false), 0); });
        Guarded([&] { CheckReadTime("TextToTime (first letter)", text, TextToTime(text, true), 0); });
        Guarded([&] { CheckReadTime("TextToTimeDef", text, TextToTimeDef(text, false, Sentinel), Sentinel); });
    }
    RaiseDateTimeErrors = saved;
    Word m = MonthFromName(text);
    Check(m <= 12, "MonthFromName out of range");
    Word w = DayOfWeekFromName(text);
    Check(w <= 7, "DayOfWeekFromName out of range");
    (void)DateOrderOfFormat(text);
    Guarded([&] { (void)DateToTextFmt(text, 45000.25); });
}

// Hours, minutes and seconds of a time value as one number, for comparisons.
Integer Clock(TDateTime t, bool seconds)
{
    Word h, n, s, ms;
    DecodeTime(t, h, n, s, ms);
    return h * 3600 + n * 60 + (seconds ? s : 0);
}

void CheckTimeText(const char* writer, const String& written, TDateTime t, bool seconds)
{
    TDateTime back = MustWork("TextToTimeDef of " + Show(written), [&] { return TextToTimeDef(written, false, Sentinel); });
    Check(back != Sentinel, Record() + writer + " wrote " + Show(written) + ", which TextToTimeDef cannot read");
    CheckEqual(Clock(back, seconds), Clock(t, seconds), Record() + writer + " wrote " + Show(written) + ", read back");
}

bool HasSeconds(StringView pattern) { return pattern.find(u's') != StringView::npos || pattern.find(u'S') != StringView::npos; }

void Writers(TDateTime day, TDateTime value, TDateTime time)
{
    String shortDate = MustWork("DateToText", [&] { return DateToText(value); });
    CheckEqual(MustWork("TextToDateDef of " + Show(shortDate), [&] { return TextToDateDef(shortDate, Sentinel); }), day,
               Record() + "DateToText wrote " + Show(shortDate) + ", TextToDateDef read");
    CheckEqual(MustWork("TextToDate of " + Show(shortDate), [&] { return TextToDate(shortDate, false); }), day,
               Record() + "DateToText wrote " + Show(shortDate) + ", TextToDate read");
    const String& longPattern = FormatSettings.LongDateFormat;
    String longDate = MustWork("DateToTextFmt", [&] { return DateToTextFmt(longPattern, value); });
    CheckEqual(MustWork("TextToDateFmtDef of " + Show(longDate),
                        [&] { return TextToDateFmtDef(longDate, longPattern, Sentinel); }),
               day, Record() + "DateToTextFmt(long date) wrote " + Show(longDate) + ", TextToDateFmtDef read");

    CheckTimeText("TimeToShortText", MustWork("TimeToShortText", [&] { return TimeToShortText(time); }), time, false);
    for (const String& pattern : {FormatSettings.ShortTimeFormat, FormatSettings.LongTimeFormat}) {
        String written = MustWork("TimeToTextFmt", [&] { return TimeToTextFmt(pattern, time); });
        CheckTimeText("TimeToTextFmt", written, time, HasSeconds(pattern));
    }
}

String Digits(Integer value, std::size_t width)
{
    String r;
    do {
        r.insert(r.begin(), static_cast<Char>(u'0' + value % 10));
        value /= 10;
    } while (value != 0);
    while (r.size() < width) r.insert(r.begin(), u'0');
    return r;
}

// A month typed by its name is that month whatever the record's order: the name with a
// day, and with a year before or after it, reads as that day; without a year it is the
// day in this year. A two-digit year stands where the record's order puts it.
void MonthNameTexts(Integer year, Integer month, Integer day)
{
    const TFormatSettings& fs = FormatSettings;
    const Integer thisYear = 2024; // the clock of LLVMFuzzerInitialize
    const bool yearFirst = DateOrderOfFormat(fs.ShortDateFormat) == dordYMD;
    const String d = Digits(day, 1), y = Digits(year, 4);
    for (const String& name : {fs.LongMonthNames[month - 1], fs.ShortMonthNames[month - 1]}) {
        struct Form { String text; TDateTime want; };
        std::vector<Form> forms{
            {d + u" " + name + u" " + y, EncodeDate(year, month, day)},
            {name + u" " + d + u", " + y, EncodeDate(year, month, day)},
            {y + u" " + name + u" " + d, EncodeDate(year, month, day)},
            {name + u" " + d, EncodeDate(thisYear, month, day)},
            {d + u"-" + name, EncodeDate(thisYear, month, day)},
        };
        if (TwoDigitYearMode == edyCutOff) {
            const Integer yy = year % 100;
            const Integer full = 1900 + yy < TwoDigitYearCutOff ? 2000 + yy : 1900 + yy;
            TDateTime want;
            if (TryEncodeDate(full, month, day, want)) {
                const String two = Digits(yy, 2);
                forms.push_back({yearFirst ? two + u" " + name + u" " + d : name + u" " + d + u" " + two, want});
            }
        }
        for (const Form& f : forms) {
            const std::string what = Record() + "the month named in " + Show(f.text);
            CheckEqual(MustWork("TextToDate of " + Show(f.text), [&] { return TextToDate(f.text, false); }), f.want,
                       what + ", TextToDate");
            CheckEqual(MustWork("TextToDateDef of " + Show(f.text), [&] { return TextToDateDef(f.text, Sentinel); }),
                       f.want, what + ", TextToDateDef");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Readers complete missing fields from today: keep today fixed.
    SetClockSource([] { return EncodeDateTime(2024, 6, 15, 10, 30, 0, 0); });
    return 0;
}

// The readers and writers on one text and one value: through the short forms (Explicit
// false) or through the forms that take Record and Options.
std::vector<std::string> Answers(bool Explicit, const TFormatSettings& Record, const TConvertOptions& Options,
                                 const String& text, TDateTime value)
{
    const TFormatSettings& fs = Record;
    const TConvertOptions& o = Options;
    std::vector<std::string> a;
    auto add = [&](auto&& shortForm, auto&& explicitForm) {
        a.push_back(Explicit ? Answer(explicitForm) : Answer(shortForm));
    };
    const StringView pattern = fs.LongDateFormat;
    add([&] { return TextToDate(text, false); }, [&] { return TextToDate(text, false, fs, o); });
    add([&] { return TextToDate(text, true); }, [&] { return TextToDate(text, true, fs, o); });
    add([&] { return TextToDateDef(text, Sentinel); }, [&] { return TextToDateDef(text, Sentinel, fs, o); });
    add([&] { return TextToDateFmt(text, pattern); }, [&] { return TextToDateFmt(text, pattern, fs, o); });
    add([&] { return TextToDateFmtDef(text, pattern, Sentinel); },
        [&] { return TextToDateFmtDef(text, pattern, Sentinel, fs, o); });
    add([&] { return TextToTime(text, true); }, [&] { return TextToTime(text, true, fs, o); });
    add([&] { return TextToTimeDef(text, false, Sentinel); }, [&] { return TextToTimeDef(text, false, Sentinel, fs, o); });
    add([&] { return MonthFromName(text); }, [&] { return MonthFromName(text, fs); });
    add([&] { return DayOfWeekFromName(text); }, [&] { return DayOfWeekFromName(text, fs); });
    add([&] { return DateToText(value); }, [&] { return DateToText(value, fs, o); });
    add([&] { return DateToTextFmt(pattern, value); }, [&] { return DateToTextFmt(pattern, value, fs, o); });
    add([&] { return TimeToTextFmt(fs.LongTimeFormat, value); },
        [&] { return TimeToTextFmt(fs.LongTimeFormat, value, fs, o); });
    add([&] { return TimeToShortText(value); }, [&] { return TimeToShortText(value, fs, o); });
    return a;
}

void ExplicitForms(const String& text, TDateTime value)
{
    // One today for both rounds, should the clock pass midnight between them.
    const TScopedClock clock(Now());
    const TFormatSettings record = FormatSettings;
    const TConvertOptions options = TConvertOptions::Current();
    const std::vector<std::string> want = Answers(false, record, options, text, value);
    // Other process-wide settings and switches meanwhile.
    const auto& records = RegionalRecords();
    FormatSettings = records[(std::find(records.begin(), records.end(), record) - records.begin() + 1) % records.size()];
    TwoDigitYearMode = static_cast<TNuv2DigitYr>((options.TwoDigitYearMode + 1) % 3);
    TwoDigitYearCutOff = options.TwoDigitYearCutOff == 1950 ? 2000 : 1950;
    BlankZeroValues = !options.BlankZeroValues;
    RaiseDateTimeErrors = !options.RaiseDateTimeErrors;
    RaiseFloatErrors = !options.RaiseFloatErrors;
    const std::vector<std::string> got = Answers(true, record, options, text, value);
    FormatSettings = record;
    TwoDigitYearMode = options.TwoDigitYearMode;
    TwoDigitYearCutOff = options.TwoDigitYearCutOff;
    BlankZeroValues = options.BlankZeroValues;
    RaiseDateTimeErrors = options.RaiseDateTimeErrors;
    RaiseFloatErrors = options.RaiseFloatErrors;
    for (std::size_t i = 0; i < want.size(); ++i)
        if (got[i] != want[i])
            Fail(Record() + "conversion " + std::to_string(i) + " of " + Show(text) + ", " + Show(value) +
                 " with a record and options: " + got[i] + ", the short form: " + want[i]);
}

// Input: record, switches, a date and a time of day as fields, then the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TInputReader in(data, size);
    const auto& records = RegionalRecords();
    FormatSettings = records[in.Byte() % records.size()];
    std::uint8_t switches = in.Byte();
    TwoDigitYearMode = static_cast<TNuv2DigitYr>(switches % 3);
    BlankZeroValues = false;
    RaiseDateTimeErrors = switches & 4;

    Integer year = 1 + in.Bits<std::uint16_t>() % 9999;
    Integer month = 1 + in.Byte() % 12;
    Integer dayOfMonth = 1 + in.Byte() % DaysInAMonth(year, month);
    Integer hour = in.Byte() % 24, minute = in.Byte() % 60, second = in.Byte() % 60;
    Integer msec = in.Bits<std::uint16_t>() % 1000;

    ForBothTexts(in.Rest(), in.RestSize(), Readers);

    TDateTime day = EncodeDate(year, month, dayOfMonth);
    TDateTime time = EncodeTime(hour, minute, second, msec);
    TDateTime value = EncodeDateTime(year, month, dayOfMonth, hour, minute, second, msec);
    Guarded([&] { Writers(day, value, time); });
    Guarded([&] { MonthNameTexts(year, month, dayOfMonth); });
    ForBothTexts(in.Rest(), in.RestSize(), [&](const String& text) { ExplicitForms(text, value); });
    return 0;
}
