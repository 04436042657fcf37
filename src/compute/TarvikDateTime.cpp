#include "compute/TarvikDateTime.h"
#include "compute/TarvikConvert.h"
#include "globals/TarvikMessages.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace tarvik {

namespace {

constexpr double kOneMSec = 1.0 / 86400000.0;
constexpr double kFileTimeEpoch = -109205.0; // 1 January 1601

[[noreturn]] void RaiseConvert(TNuvMsg Id)
{
    throw EConvertError(Msg(Id));
}

TDateOrder RtlOrder(TNuvDateOrder Order)
{
    switch (Order) {
    case dordMDY: return doMDY;
    case dordYMD: return doYMD;
    case dordDMY: break;
    }
    return doDMY;
}

// Plain decimal digits, whatever BlankZeroValues and ShowPlusSign say.
void AppendDigits(String& Out, Integer Value)
{
    Char buf[12];
    int n = 0;
    unsigned v = static_cast<unsigned>(Value < 0 ? 0 : Value);
    do {
        buf[n++] = static_cast<Char>(u'0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n > 0) Out.push_back(buf[--n]);
}

inline Char UpperAZ(Char c) { return (c >= u'a' && c <= u'z') ? static_cast<Char>(c - 32) : c; }
inline bool IsDigitChar(Char c) { return c >= u'0' && c <= u'9'; }

// First position of Name in S (already upper-cased a-z), with Name's letters a-z taken
// as upper case; npos when absent. An empty name is never found.
std::size_t FindUpperName(StringView S, StringView Name)
{
    if (Name.empty() || Name.size() > S.size()) return StringView::npos;
    const Char first = UpperAZ(Name[0]);
    for (std::size_t i = 0, last = S.size() - Name.size(); i <= last; ++i) {
        if (S[i] != first) continue;
        std::size_t k = 1;
        while (k < Name.size() && S[i + k] == UpperAZ(Name[k])) ++k;
        if (k == Name.size()) return i;
    }
    return StringView::npos;
}

// Whether a name could occur in a text without letters at all.
bool HasLetter(StringView S)
{
    for (Char c : S)
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c >= 0x80) return true;
    return false;
}

// Replaces the first name of the list found in S by Replacement(index); true when one was.
template <std::size_t N, typename R>
bool ReplaceName(String& S, bool TextHasLetters, const std::array<String, N>& Names, R Replacement)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (!TextHasLetters && HasLetter(Names[i])) continue;
        const std::size_t pos = FindUpperName(S, Names[i]);
        if (pos != StringView::npos) {
            S.replace(pos, Names[i].size(), Replacement(static_cast<Integer>(i)));
            return true;
        }
    }
    return false;
}

// The fields of today, read from the clock once per conversion.
struct Today {
    bool fRead = false;
    Word fYear = 0, fMonth = 0, fDay = 0;
    void Read()
    {
        if (!fRead) {
            DecodeDate(Now(), fYear, fMonth, fDay);
            fRead = true;
        }
    }
    Word Year() { Read(); return fYear; }
    Word Month() { Read(); return fMonth; }
    Word Day() { Read(); return fDay; }
};

Integer CompleteYear(Integer Year, Today& T)
{
    if (Year >= 100) return Year;
    switch (TwoDigitYearMode) {
    case edyCutOff: return 1900 + Year < TwoDigitYearCutOff ? 2000 + Year : 1900 + Year;
    case edyHistoric: return T.Year() < 2000 + Year ? 1900 + Year : 2000 + Year;
    case edyNone: break;
    }
    return Year;
}

enum class DateText { Read, Zero, Bad };

// Turns a trimmed, upper-cased text that is not an offset into the canonical form of
// the strict reader and reads it.
DateText ReadDateText(String& S, TNuvDateOrder Order, bool ImplyHistoric, TDateTime& Value)
{
    const Char sep = FormatSettings.DateSeparator;
    Today today;

    if (IsDigitText(S)) {
        switch (S.size()) {
        case 4: S.insert(2, 1, sep); break;
        case 6: S.insert(4, 1, sep); S.insert(2, 1, sep); break;
        case 8:
            if (Order == dordYMD) {
                S.insert(6, 1, sep);
                S.insert(4, 1, sep);
            } else {
                S.insert(4, 1, sep);
                S.insert(2, 1, sep);
            }
            break;
        default: break;
        }
    } else {
        const bool letters = HasLetter(S);
        auto number = [](Integer i) {
            String t;
            AppendDigits(t, i + 1);
            return t;
        };
        bool replaced = ReplaceName(S, letters, FormatSettings.LongMonthNames, number) ||
                        ReplaceName(S, letters, FormatSettings.ShortMonthNames, number);
        auto blank = [](Integer) { return String(u" "); };
        if (ReplaceName(S, letters, FormatSettings.LongDayNames, blank) ||
            ReplaceName(S, letters, FormatSettings.ShortDayNames, blank))
            replaced = true;
        if (replaced) S = TrimText(S);
    }

    // Every separator the user may type stands for the regional one; runs become one.
    String& t = S;
    std::size_t w = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        Char c = t[i];
        if (c == u'-' || c == u'/' || c == u'\\' || c == u' ' || c == u'.' || c == u',') c = sep;
        if (c == sep && (w == 0 || t[w - 1] == sep)) continue;
        t[w++] = c;
    }
    while (w > 0 && t[w - 1] == sep) --w;
    t.resize(w);
    if (t.empty()) return DateText::Zero;

    std::size_t first = t.find(sep);
    std::size_t second = first == String::npos ? String::npos : t.find(sep, first + 1);
    if (first == String::npos) {
        // The day alone: this month and year.
        String r;
        r.reserve(t.size() + 10);
        switch (Order) {
        case dordDMY:
            r = t; r += sep; AppendDigits(r, today.Month()); r += sep; AppendDigits(r, today.Year());
            break;
        case dordMDY:
            AppendDigits(r, today.Month()); r += sep; r += t; r += sep; AppendDigits(r, today.Year());
            break;
        case dordYMD:
            AppendDigits(r, today.Year()); r += sep; AppendDigits(r, today.Month()); r += sep; r += t;
            break;
        }
        t.swap(r);
    } else if (second == String::npos) {
        // Day and month: this year, or with ImplyHistoric the last year when that date
        // is still to come.
        Integer year = today.Year();
        if (ImplyHistoric) {
            const Integer a = TextToInteger(StringView(t).substr(0, first));
            const Integer b = TextToInteger(StringView(t).substr(first + 1));
            const Integer day = Order == dordDMY ? a : b;
            const Integer month = Order == dordDMY ? b : a;
            if (month > today.Month() || (month == today.Month() && day > today.Day())) --year;
        }
        if (Order == dordYMD) {
            String r;
            AppendDigits(r, year);
            r += sep;
            t.insert(0, r);
        } else {
            t += sep;
            AppendDigits(t, year);
        }
    } else {
        const bool yearFirst = Order == dordYMD;
        StringView field = yearFirst ? StringView(t).substr(0, first) : StringView(t).substr(second + 1);
        // A year without digits would silently read as 0 and become a real year.
        if (field.empty() || !IsDigitChar(field[0])) return DateText::Bad;
        const Integer year = CompleteYear(TextToWord(field), today);
        if (yearFirst) {
            String digits;
            AppendDigits(digits, year);
            t.replace(0, first, digits);
        } else {
            t.resize(second + 1);
            AppendDigits(t, year);
        }
    }

    TDateTime v;
    if (!TryStrToDate(t, v, RtlOrder(Order), sep, FormatSettings.TwoDigitYearCenturyWindow))
        return DateText::Bad;
    Value = std::trunc(v);
    return DateText::Read;
}

// The shared road of the date readers. Without a default (HasDefault false) an
// unreadable text raises "Invalid Date - <text>" or gives 0; with one it gives the
// default's whole-day part.
TDateTime ReadDate(StringView Text, TNuvDateOrder Order, bool ImplyHistoric, bool HasDefault,
                   TDateTime Default)
{
    String s = UpperText(TrimView(Text));
    if (s.empty()) return HasDefault ? Default : 0;
    if (s[0] == u'+') return TodayDate() + static_cast<double>(TextToFloat(StringView(s).substr(1)));
    if (s[0] == u'-') return TodayDate() - static_cast<double>(TextToFloat(StringView(s).substr(1)));

    auto invalid = [&Text] {
        String m = Msg(TNuvMsg::InvalidDate);
        m += u" - ";
        m.append(Text);
        return EConvertError(m);
    };
    TDateTime v = 0;
    DateText r;
    try {
        r = ReadDateText(s, Order, ImplyHistoric, v);
    } catch (const Exception&) {
        if (RaiseDateTimeErrors) throw invalid();
        return HasDefault ? Default : 0;
    }
    switch (r) {
    case DateText::Read: return v;
    case DateText::Zero: return 0;
    case DateText::Bad: break;
    }
    if (HasDefault) return std::trunc(Default);
    if (RaiseDateTimeErrors) throw invalid();
    return 0;
}

inline Char LowerFold(Char c)
{
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<Char>(c + 32) : c;
    return CharLower(c);
}

std::size_t FindMarker(StringView S, StringView Marker, bool IgnoreCase)
{
    if (Marker.empty() || Marker.size() > S.size()) return StringView::npos;
    if (!IgnoreCase) return S.find(Marker);
    for (std::size_t i = 0, last = S.size() - Marker.size(); i <= last; ++i) {
        std::size_t k = 0;
        while (k < Marker.size() && LowerFold(S[i + k]) == LowerFold(Marker[k])) ++k;
        if (k == Marker.size()) return i;
    }
    return StringView::npos;
}

// Removes the regional marker (or its first letter) and, for typed text, the English
// forms; true when any was there.
bool TakeMarker(String& S, const String& Regional, bool AllowFirst, bool Typed,
                std::initializer_list<StringView> English)
{
    bool found = false;
    std::size_t pos = FindMarker(S, Regional, Typed);
    if (pos != StringView::npos) {
        S.erase(pos, Regional.size());
        found = true;
    } else if (AllowFirst && !Regional.empty()) {
        pos = FindMarker(S, StringView(Regional).substr(0, 1), Typed);
        if (pos != StringView::npos) {
            S.erase(pos, 1);
            found = true;
        }
    }
    if (Typed) {
        for (StringView e : English) {
            pos = FindMarker(S, e, true);
            if (pos != StringView::npos) {
                S.erase(pos, e.size());
                found = true;
                break;
            }
        }
    }
    return found;
}

// The shared road of the time readers; Typed selects the forgiving marker search of
// TextToTime over the exact one of TextToTimeDef.
TDateTime ReadTime(StringView Text, bool AMPMAllowFirst, bool Typed, TDateTime EmptyValue,
                   TDateTime FailValue)
{
    String s = TrimText(Text);
    if (s.empty()) return EmptyValue;
    const Char tsep = FormatSettings.TimeSeparator;
    const Char dec = FormatSettings.DecimalSeparator;
    if (IsDigitText(s)) {
        if (s.size() == 4) {
            s.insert(2, 1, tsep);
        } else if (s.size() == 6) {
            s.insert(4, 1, tsep);
            s.insert(2, 1, tsep);
        }
    }

    const bool am = TakeMarker(s, FormatSettings.TimeAMString, AMPMAllowFirst, Typed, {u"am", u"a.m.", u"a.m"});
    const bool pm = TakeMarker(s, FormatSettings.TimePMString, AMPMAllowFirst, Typed, {u"pm", u"p.m.", u"p.m"});

    int seps = 0;
    for (Char& c : s) {
        if (c == u'.' || c == u',' || c == u':') c = tsep;
        // A third separator sets off the milliseconds.
        if (c == tsep && ++seps == 3) c = dec;
    }
    if (!s.empty() && (s.back() == tsep || s.back() == dec)) s.pop_back();
    if (s.empty()) return 0;
    if (s.size() >= 2 && s[0] == u'2' && s[1] == u'4') s.replace(0, 2, u"0");
    if (pm)
        s += FormatSettings.TimePMString;
    else if (am)
        s += FormatSettings.TimeAMString;

    TDateTime v;
    if (TryStrToTime(s, v)) return v - std::floor(v);
    if (RaiseDateTimeErrors) throw EConvertError(Format(RtlMsg(TRtlMsg::InvalidTime), {s}));
    return FailValue;
}

String TextOrBlank(double Magnitude, double Threshold, const auto& Write)
{
    if (BlankZeroValues && std::fabs(Magnitude) < Threshold) return {};
    try {
        return Write();
    } catch (const Exception&) {
        if (RaiseDateTimeErrors) throw;
        return {};
    }
}

Word NameIndex(StringView S, const String* Short, const String* Long, std::size_t N)
{
    if (S.empty()) return 0;
    const String text = LocaleUpperText(S);
    const std::size_t len = text.size();
    for (const String* names : {Short, Long}) {
        for (std::size_t i = 0; i < N; ++i) {
            const String name = LocaleUpperText(names[i]);
            if (name.size() >= len && StringView(name).substr(0, len) == text) return static_cast<Word>(i + 1);
        }
    }
    return 0;
}

} // namespace

// -- local clock

TDateTime TodayDate()
{
    return Date();
}

Word ThisYear()
{
    return CurrentYear();
}

Word ThisMonth()
{
    Word y, m, d;
    DecodeDate(Now(), y, m, d);
    return m;
}

Word ThisDay()
{
    Word y, m, d;
    DecodeDate(Now(), y, m, d);
    return d;
}

Word ThisDayOfWeek()
{
    return DayOfWeek(TodayDate());
}

Word ThisIsoDayOfWeek()
{
    return IsoDayOfWeek(TodayDate());
}

// -- calendar fields

void DecodeDateInt(TDateTime D, Integer& Year, Integer& Month, Integer& Day)
{
    // Only the day counts: truncated first, so the runtime's rounding to the
    // millisecond cannot move a value just before midnight to the next day.
    Word y, m, d;
    if (!TryDecodeDate(std::trunc(D), y, m, d)) RaiseConvert(TNuvMsg::InvalidDateTime);
    Year = y;
    Month = m;
    Day = d;
}

void DecodeDateWord(TDateTime D, Word& Year, Word& Month, Word& Day)
{
    Integer y, m, d;
    DecodeDateInt(D, y, m, d);
    Year = static_cast<Word>(y);
    Month = static_cast<Word>(m);
    Day = static_cast<Word>(d);
}

TDateTime EncodeDateInt(Integer Year, Integer Month, Integer Day)
{
    TDateTime v;
    if (!TryEncodeDate(Year, Month, Day, v)) RaiseConvert(TNuvMsg::InvalidDateEncode);
    return v;
}

TDateTime EncodeDateWord(Word Year, Word Month, Word Day)
{
    return EncodeDateInt(Year, Month, Day);
}

TDateTime EncodeTimeChecked(Word Hour, Word Min, Word Sec, Word MSec)
{
    TDateTime v;
    if (!TryEncodeTime(Hour, Min, Sec, MSec, v)) RaiseConvert(TNuvMsg::InvalidTime);
    return v;
}

void DecodeTimeChecked(TDateTime T, Word& Hour, Word& Min, Word& Sec, Word& MSec)
{
    if (!TryDecodeTime(T, Hour, Min, Sec, MSec)) RaiseConvert(TNuvMsg::InvalidDateTime);
}

// -- writers

String DateToText(TDateTime D)
{
    return TextOrBlank(D, kOneMSec, [D] { return DateToStr(D); });
}

String DateToTextFmt(StringView Pattern, TDateTime D)
{
    return TextOrBlank(D, kOneMSec, [Pattern, D] { return FormatDateTime(Pattern, D); });
}

String TimeToTextFmt(StringView Pattern, TDateTime T)
{
    return TextOrBlank(T, 1e-6, [Pattern, T] { return FormatDateTime(Pattern, T); });
}

String TimeToShortText(TDateTime T)
{
    return TextOrBlank(T, kOneMSec, [T] {
        Word h, m, s, ms;
        DecodeTimeChecked(T, h, m, s, ms);
        String r;
        AppendDigits(r, h);
        r += FormatSettings.TimeSeparator;
        if (m < 10) r += u'0';
        AppendDigits(r, m);
        return r;
    });
}

// -- readers

TDateTime TextToTime(StringView S, bool AMPMAllowFirst)
{
    return ReadTime(S, AMPMAllowFirst, true, 0, 0);
}

TDateTime TextToTimeDef(StringView S, bool AMPMAllowFirst, TDateTime Default)
{
    return ReadTime(S, AMPMAllowFirst, false, Default, Default);
}

namespace {
// The order of the pattern last asked for; readers ask for the same one again and again.
TNuvDateOrder CachedDateOrder(StringView Pattern)
{
    thread_local String pattern;
    thread_local TNuvDateOrder order = DateOrderOfFormat(u"");
    if (Pattern != pattern) {
        order = DateOrderOfFormat(Pattern);
        pattern = Pattern;
    }
    return order;
}
} // namespace

TNuvDateOrder DateOrderOfFormat(StringView Pattern)
{
    String p = UpperText(Pattern);
    // Weekday names must not decide the order.
    std::size_t pos = p.find(u"DDDD");
    if (pos != String::npos) p.erase(pos, 4);
    pos = p.find(u"DDD");
    if (pos != String::npos) p.erase(pos, 3);
    for (Char c : p) {
        if (c == u'D') return dordDMY;
        if (c == u'M') return dordMDY;
        if (c == u'Y' || c == u'E') return dordYMD;
    }
    return dordDMY;
}

TDateTime TextToDate(StringView S, bool ImplyHistoric)
{
    return ReadDate(S, CachedDateOrder(FormatSettings.ShortDateFormat), ImplyHistoric, false, 0);
}

TDateTime TextToDateDef(StringView S, TDateTime Default)
{
    return ReadDate(S, CachedDateOrder(FormatSettings.ShortDateFormat), false, true, Default);
}

TDateTime TextToDateFmt(StringView S, StringView Pattern)
{
    return ReadDate(S, CachedDateOrder(Pattern), false, false, 0);
}

TDateTime TextToDateFmtDef(StringView S, StringView Pattern, TDateTime Default)
{
    return ReadDate(S, CachedDateOrder(Pattern), false, true, Default);
}

// -- names

Word MonthFromName(StringView S)
{
    return NameIndex(S, FormatSettings.ShortMonthNames.data(), FormatSettings.LongMonthNames.data(), 12);
}

Word DayOfWeekFromName(StringView S)
{
    return NameIndex(S, FormatSettings.ShortDayNames.data(), FormatSettings.LongDayNames.data(), 7);
}

bool LeapYear(Integer Year)
{
    return IsLeapYear(Year);
}

// -- calendar arithmetic

TDateTime DateAddSeconds(TDateTime D, Extended N) { return static_cast<TDateTime>(D + N / 86400); }
TDateTime DateAddMinutes(TDateTime D, Extended N) { return static_cast<TDateTime>(D + N / 1440); }
TDateTime DateAddHours(TDateTime D, Extended N) { return static_cast<TDateTime>(D + N / 24); }
TDateTime DateAddDays(TDateTime D, Extended N) { return static_cast<TDateTime>(D + N); }
TDateTime DateAddWeeks(TDateTime D, Extended N) { return static_cast<TDateTime>(D + 7 * N); }

TDateTime DateAddMonths(TDateTime D, Extended N)
{
    Integer y, m, d;
    DecodeDateInt(D, y, m, d);
    // Beyond this no month lands inside the calendar's years.
    if (!(std::fabs(N) < 1.0e6L)) RaiseConvert(TNuvMsg::InvalidDateEncode);
    const Extended whole = std::trunc(N);
    Integer month = m + static_cast<Integer>(whole);
    if (month > 12) {
        y += (month - 1) / 12;
        month %= 12;
        if (month == 0) month = 12;
    } else if (month < 1) {
        y += month / 12 - 1;
        month = 12 - (-month) % 12;
    }
    if (month == 2) {
        if (d > 28) d = LeapYear(y) ? 29 : 28;
    } else if ((month == 4 || month == 6 || month == 9 || month == 11) && d == 31) {
        d = 30;
    }
    return static_cast<TDateTime>(EncodeDateInt(y, month, d) + (N - whole) * 30 + (D - std::trunc(D)));
}

TDateTime DateAddQuarters(TDateTime D, Extended N) { return DateAddMonths(D, 3 * N); }
TDateTime DateAddSemesters(TDateTime D, Extended N) { return DateAddMonths(D, 6 * N); }

TDateTime DateAddYears(TDateTime D, Extended N)
{
    Integer y, m, d;
    DecodeDateInt(D, y, m, d);
    if (!(std::fabs(N) < 1.0e5L)) RaiseConvert(TNuvMsg::InvalidDateEncode);
    const Extended whole = std::trunc(N);
    y += static_cast<Integer>(whole);
    if (m == 2 && d == 29 && !LeapYear(y)) d = 28;
    return static_cast<TDateTime>(EncodeDateInt(y, m, d) + (N - whole) * 365.25L + (D - std::trunc(D)));
}

TDateTime DateSubtractSeconds(TDateTime D, Extended N) { return DateAddSeconds(D, -N); }
TDateTime DateSubtractMinutes(TDateTime D, Extended N) { return DateAddMinutes(D, -N); }
TDateTime DateSubtractHours(TDateTime D, Extended N) { return DateAddHours(D, -N); }
TDateTime DateSubtractDays(TDateTime D, Extended N) { return DateAddDays(D, -N); }
TDateTime DateSubtractWeeks(TDateTime D, Extended N) { return DateAddWeeks(D, -N); }
TDateTime DateSubtractMonths(TDateTime D, Extended N) { return DateAddMonths(D, -N); }
TDateTime DateSubtractQuarters(TDateTime D, Extended N) { return DateAddMonths(D, -3 * N); }
TDateTime DateSubtractSemesters(TDateTime D, Extended N) { return DateAddMonths(D, -6 * N); }
TDateTime DateSubtractYears(TDateTime D, Extended N) { return DateAddYears(D, -N); }

// -- weekdays

Word IsoDayOfWeek(TDateTime D)
{
    return DayOfWeekToIso(DayOfWeek(D));
}

Word DayOfWeekToIso(Integer DayOfWeek)
{
    if (DayOfWeek < 1 || DayOfWeek > 7) RaiseConvert(TNuvMsg::InvalidDayOfWeek);
    return static_cast<Word>(DayOfWeek == 1 ? 7 : DayOfWeek - 1);
}

Word IsoToDayOfWeek(Integer IsoDay)
{
    if (IsoDay < 1 || IsoDay > 7) RaiseConvert(TNuvMsg::InvalidDayOfWeek);
    return static_cast<Word>(IsoDay == 7 ? 1 : IsoDay + 1);
}

// -- FILETIME

TDateTime FileTimeToDate(const TFileTime& FileTime)
{
    TDateTime v;
    if (!TryFileTimeToDateTime(FileTime, v)) RaiseConvert(TNuvMsg::InvalidDateTime);
    return v;
}

TFileTime DateToFileTime(TDateTime D)
{
    if (!(D > kFileTimeEpoch)) return TFileTime{};
    TFileTime ft;
    if (!TryDateTimeToFileTime(D, ft)) RaiseConvert(TNuvMsg::InvalidDateTime);
    return ft;
}

} // namespace tarvik
