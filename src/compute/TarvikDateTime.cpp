#include "compute/TarvikDateTime.h"
#include "compute/TarvikConvert.h"
#include "globals/TarvikMessages.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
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

// Replaces a name of the list found in S by Replacement(index); true when one was. Of
// the names found the longest wins ("červenec" holds "červen", 十一月 holds 一月); among
// names of one length the first in the list. Its first occurrence is replaced.
template <std::size_t N, typename R>
bool ReplaceName(String& S, bool TextHasLetters, const std::array<String, N>& Names, R Replacement)
{
    std::size_t best = N, bestPos = StringView::npos, bestLen = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (!TextHasLetters && HasLetter(Names[i])) continue;
        StringView name = Names[i];
        std::size_t pos = FindUpperName(S, name);
        // An abbreviation the locale writes with a closing dot ("dec.", "janv.") is
        // typed without it as well.
        if (pos == StringView::npos && name.size() > 1 && name.back() == u'.') {
            name.remove_suffix(1);
            pos = FindUpperName(S, name);
        }
        if (pos == StringView::npos || (best < N && name.size() <= bestLen)) continue;
        best = i;
        bestPos = pos;
        bestLen = name.size();
    }
    if (best == N) return false;
    S.replace(bestPos, bestLen, Replacement(static_cast<Integer>(best)));
    return true;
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

// -- the loose date reader, stage by stage. S is trimmed and upper-cased (a-z); every
// number a stage writes into it is plain decimal digits.

inline bool IsBidiMark(Char c) { return c == 0x200E || c == 0x200F || c == 0x061C; }

// Tokenise: bidi marks are invisible and carry no field; a run of digits alone is a
// date typed without separators (two-digit day and month, then the year). True for
// such a run, which holds no names.
bool Tokenise(String& S, TNuvDateOrder Order, Char Sep)
{
    if (std::find_if(S.begin(), S.end(), IsBidiMark) != S.end()) {
        std::erase_if(S, IsBidiMark);
        S = TrimText(S);
    }
    if (!IsDigitText(S)) return false;
    switch (S.size()) {
    case 4: S.insert(2, 1, Sep); break;
    case 6: S.insert(4, 1, Sep); S.insert(2, 1, Sep); break;
    case 8:
        if (Order == dordYMD) {
            S.insert(6, 1, Sep);
            S.insert(4, 1, Sep);
        } else {
            S.insert(4, 1, Sep);
            S.insert(2, 1, Sep);
        }
        break;
    default: break;
    }
    return true;
}

// Match names: a month name and a weekday name each give way to a blank; long names
// first, short ones only when no long one is there. Gives the month named, 0 for none.
Word MatchNames(String& S, const TFormatSettings& fs)
{
    const bool letters = HasLetter(S);
    Word month = 0;
    auto blank = [](Integer) { return String(u" "); };
    auto monthBlank = [&month](Integer i) {
        month = static_cast<Word>(i + 1);
        return String(u" ");
    };
    bool replaced = ReplaceName(S, letters, fs.LongMonthNames, monthBlank) ||
                    ReplaceName(S, letters, fs.ShortMonthNames, monthBlank);
    if (ReplaceName(S, letters, fs.LongDayNames, blank) || ReplaceName(S, letters, fs.ShortDayNames, blank))
        replaced = true;
    if (replaced) S = TrimText(S);
    return month;
}

// Every separator the user may type stands for the regional one; runs become one, and
// none is left at either end. False when nothing but separators was there.
bool UnifySeparators(String& S, Char Sep)
{
    std::size_t w = 0;
    for (std::size_t i = 0; i < S.size(); ++i) {
        Char c = S[i];
        if (c == u'-' || c == u'/' || c == u'\\' || c == u' ' || c == u'.' || c == u',') c = Sep;
        if (c == Sep && (w == 0 || S[w - 1] == Sep)) continue;
        S[w++] = c;
    }
    while (w > 0 && S[w - 1] == Sep) --w;
    S.resize(w);
    return !S.empty();
}

// A year below 100 completed by the two-digit-year switches; edyNone leaves it to the
// strict reader's century window.
Integer SwitchedYear(Integer Year, Today& T, const TConvertOptions& o)
{
    if (Year >= 100) return Year;
    switch (o.TwoDigitYearMode) {
    case edyCutOff: return 1900 + Year < o.TwoDigitYearCutOff ? 2000 + Year : 1900 + Year;
    case edyHistoric: return T.Year() < 2000 + Year ? 1900 + Year : 2000 + Year;
    case edyNone: break;
    }
    return Year;
}

// Widen years: a year typed with one or two digits is completed by the two-digit-year
// switches; one typed with more is taken as written, even below 100 ("0005"), and
// keeps four digits so that the strict reader does not widen it after all. Gives the
// year as the strict reader is to see it.
String WidenYear(StringView Field, Today& T, const TFormatSettings& fs, const TConvertOptions& o)
{
    std::size_t digits = 0;
    while (digits < Field.size() && IsDigitChar(Field[digits])) ++digits;
    const Integer typed = TextToWord(Field, fs);
    String year;
    if (digits <= 2) {
        AppendDigits(year, SwitchedYear(typed, T, o));
        return year;
    }
    if (typed < 100) year = typed < 10 ? u"000" : u"00";
    AppendDigits(year, typed);
    return year;
}

// Assign day, month and year by the regional order: a day alone takes this month and
// year; day and month take this year (with ImplyHistoric the last one when the date is
// still to come); a typed year is widened. False when the year field holds no number.
bool AssignFields(String& S, TNuvDateOrder Order, bool ImplyHistoric, Char Sep, Today& today,
                  const TFormatSettings& fs, const TConvertOptions& o)
{
    const std::size_t first = S.find(Sep);
    const std::size_t second = first == String::npos ? String::npos : S.find(Sep, first + 1);
    if (first == String::npos) {
        String r;
        r.reserve(S.size() + 10);
        switch (Order) {
        case dordDMY:
            r = S; r += Sep; AppendDigits(r, today.Month()); r += Sep; AppendDigits(r, today.Year());
            break;
        case dordMDY:
            AppendDigits(r, today.Month()); r += Sep; r += S; r += Sep; AppendDigits(r, today.Year());
            break;
        case dordYMD:
            AppendDigits(r, today.Year()); r += Sep; AppendDigits(r, today.Month()); r += Sep; r += S;
            break;
        }
        S.swap(r);
        return true;
    }
    if (second == String::npos) {
        Integer year = today.Year();
        if (ImplyHistoric) {
            const Integer a = TextToInteger(StringView(S).substr(0, first), fs);
            const Integer b = TextToInteger(StringView(S).substr(first + 1), fs);
            const Integer day = Order == dordDMY ? a : b;
            const Integer month = Order == dordDMY ? b : a;
            if (month > today.Month() || (month == today.Month() && day > today.Day())) --year;
        }
        if (Order == dordYMD) {
            String r;
            AppendDigits(r, year);
            r += Sep;
            S.insert(0, r);
        } else {
            S += Sep;
            AppendDigits(S, year);
        }
        return true;
    }
    const bool yearFirst = Order == dordYMD;
    const String field(yearFirst ? StringView(S).substr(0, first) : StringView(S).substr(second + 1));
    // A year without digits would silently read as 0 and become a real year.
    if (field.empty() || !IsDigitChar(field[0])) return false;
    const String year = WidenYear(field, today, fs, o);
    if (yearFirst) {
        S.replace(0, first, year);
    } else {
        S.resize(second + 1);
        S += year;
    }
    return true;
}

// A month typed by name is that month whatever the order: the numbers left are the day
// and the year, day first unless the order puts the year first. A number of more than
// two digits can only be the year. Rewrites S in the order's own field order; false
// when no day or more than a day and a year are left.
bool PlaceNamedMonth(String& S, Word Month, TNuvDateOrder Order, Char Sep)
{
    const std::size_t first = S.find(Sep);
    if (first != String::npos && S.find(Sep, first + 1) != String::npos) return false;
    String day, year;
    if (first == String::npos) {
        day = S;
    } else {
        StringView a = StringView(S).substr(0, first), b = StringView(S).substr(first + 1);
        const bool yearFirst = (a.size() > 2) != (b.size() > 2) ? a.size() > 2 : Order == dordYMD;
        if (yearFirst) std::swap(a, b);
        day = a;
        year = b;
    }
    // Day and month as AssignFields reads them: day first only in day-month-year order.
    String r;
    if (Order == dordYMD && !year.empty()) r = year + Sep;
    if (Order == dordDMY) {
        r += day;
        r += Sep;
        AppendDigits(r, Month);
    } else {
        AppendDigits(r, Month);
        r += Sep;
        r += day;
    }
    if (Order != dordYMD && !year.empty()) {
        r += Sep;
        r += year;
    }
    S.swap(r);
    return true;
}

enum class DateText { Read, Zero, Bad };

// Turns a trimmed, upper-cased text that is not an offset into the canonical form of
// the strict reader, then validates it there (three numbers that name a day).
DateText ReadDateText(String& S, TNuvDateOrder Order, bool ImplyHistoric, Today& today, TDateTime& Value,
                      const TFormatSettings& fs, const TConvertOptions& o)
{
    const Char sep = fs.DateSeparator;
    const Word month = Tokenise(S, Order, sep) ? 0 : MatchNames(S, fs);
    // A month without a day names no date; separators alone read as no date at all.
    if (!UnifySeparators(S, sep)) return month != 0 ? DateText::Bad : DateText::Zero;
    if (month != 0 && !PlaceNamedMonth(S, month, Order, sep)) return DateText::Bad;
    if (!AssignFields(S, Order, ImplyHistoric, sep, today, fs, o)) return DateText::Bad;
    TDateTime v;
    if (!TryStrToDate(S, v, RtlOrder(Order), sep, fs.TwoDigitYearCenturyWindow)) return DateText::Bad;
    Value = std::trunc(v);
    return DateText::Read;
}

// What a pattern writes: month or weekday names (mmm, dddd, aaa and the like), a year.
struct PatternFacts {
    bool Names = false, Year = false;
    explicit PatternFacts(StringView Pattern)
    {
        for (std::size_t i = 0; i < Pattern.size();) {
            const Char c = UpperAZ(Pattern[i]);
            if (c == u'"' || c == u'\'') {
                const std::size_t j = Pattern.find(Pattern[i], i + 1);
                if (j == StringView::npos) return;
                i = j + 1;
                continue;
            }
            std::size_t n = 1;
            while (i + n < Pattern.size() && UpperAZ(Pattern[i + n]) == c) ++n;
            if (n >= 3 && (c == u'M' || c == u'D' || c == u'A')) Names = true;
            // The short and long date (ddddd, dddddd) hold a year of their own.
            if (c == u'Y' || (c == u'D' && n >= 5)) Year = true;
            i += n;
        }
    }
};

// The text exactly as Pattern writes a date, years widened as the loose road does.
bool ReadAsWritten(StringView Text, StringView Pattern, Today& T, TDateTime& Value, const TFormatSettings& fs,
                   const TConvertOptions& o)
{
    TDateTime v;
    if (!TryStrToDateTimeFmt(Text, Pattern, v, fs, [&T, &o](Integer y) { return SwitchedYear(y, T, o); }))
        return false;
    Value = std::trunc(v);
    return true;
}

// A value of the calendar, years 1 to 9999.
bool InCalendar(TDateTime V)
{
    Word y, m, d;
    return TryDecodeDate(V, y, m, d);
}

// The shared road of the date readers. Without a default (HasDefault false) an
// unreadable text raises "Invalid Date - <text>" or gives 0; with one it gives the
// default's whole-day part. What the loose road cannot read is tried once more exactly
// as Pattern writes it, so a date the suite wrote reads back whatever wording the
// pattern holds (literal text, bidi marks, blanks inside).
TDateTime ReadDate(StringView Text, StringView Pattern, TNuvDateOrder Order, bool ImplyHistoric, bool HasDefault,
                   TDateTime Default, const TFormatSettings& fs, const TConvertOptions& o)
{
    String s = UpperText(TrimView(Text));
    if (s.empty()) return HasDefault ? Default : 0;

    auto invalid = [&Text] {
        String m = Msg(TNuvMsg::InvalidDate);
        m += u" - ";
        m.append(Text);
        return EConvertError(m);
    };
    auto unreadable = [&]() -> TDateTime {
        if (HasDefault) return std::trunc(Default);
        if (o.RaiseDateTimeErrors) throw invalid();
        return 0;
    };
    // The word for today (from the message table, so that a translation replaces it).
    if (s == UpperText(Msg(TNuvMsg::TodayWord))) return TodayDate();
    if (s[0] == u'+' || s[0] == u'-') {
        const double n = static_cast<double>(TextToFloat(StringView(s).substr(1), fs, o));
        const TDateTime v = s[0] == u'+' ? TodayDate() + n : TodayDate() - n;
        // An offset beyond the calendar names no date.
        return InCalendar(v) ? v : unreadable();
    }

    TDateTime v = 0;
    DateText r = DateText::Bad;
    try {
        Today today;
        const PatternFacts facts(Pattern);
        // A pattern without a year cannot say which year ImplyHistoric would pick.
        const bool exact = facts.Year || !ImplyHistoric;
        // Names make the loose road guess (a Breton Tuesday and March are both
        // "Meurzh"): a text exactly as the pattern writes it is read by the pattern first.
        if (exact && facts.Names && HasLetter(s) && ReadAsWritten(TrimView(Text), Pattern, today, v, fs, o)) return v;
        r = ReadDateText(s, Order, ImplyHistoric, today, v, fs, o);
        if (r == DateText::Bad && exact && ReadAsWritten(TrimView(Text), Pattern, today, v, fs, o)) return v;
    } catch (const Exception&) {
        if (o.RaiseDateTimeErrors) throw invalid();
        return HasDefault ? Default : 0;
    }
    switch (r) {
    case DateText::Read: return v;
    case DateText::Zero: return 0;
    case DateText::Bad: break;
    }
    return unreadable();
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

// 24 is midnight only as the end of the day, 24:00 with every further field zero:
// 24:30 or 240:00 would read as another hour than the one typed.
bool IsEndOfDay(StringView S)
{
    if (S.size() < 2 || S[0] != u'2' || S[1] != u'4') return false;
    if (S.size() > 2 && IsDigitChar(S[2])) return false;
    return std::all_of(S.begin() + 2, S.end(), [](Char c) { return !IsDigitChar(c) || c == u'0'; });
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
TDateTime ReadTime(StringView Text, bool AMPMAllowFirst, bool Typed, TDateTime EmptyValue, TDateTime FailValue,
                   const TFormatSettings& fs, const TConvertOptions& o)
{
    String s = TrimText(Text);
    if (std::find_if(s.begin(), s.end(), IsBidiMark) != s.end()) {
        std::erase_if(s, IsBidiMark);
        s = TrimText(s);
    }
    if (s.empty()) return EmptyValue;
    const String typed = s;
    const Char tsep = fs.TimeSeparator;
    const Char dec = fs.DecimalSeparator;
    // Digits alone are split in pairs: the hour, hhmm or hhmmss. With three or five
    // digits (or more than six) where the hour ends would be a guess ("245": 2:45 or 24
    // and 5?), so only the regional pattern may read them.
    bool guess = false;
    if (IsDigitText(s)) {
        switch (s.size()) {
        case 1:
        case 2: break;
        case 4: s.insert(2, 1, tsep); break;
        case 6:
            s.insert(4, 1, tsep);
            s.insert(2, 1, tsep);
            break;
        default: guess = true; break;
        }
    }

    const bool am = TakeMarker(s, fs.TimeAMString, AMPMAllowFirst, Typed, {u"am", u"a.m.", u"a.m"});
    const bool pm = TakeMarker(s, fs.TimePMString, AMPMAllowFirst, Typed, {u"pm", u"p.m.", u"p.m"});

    int seps = 0;
    for (Char& c : s) {
        if (c == u'.' || c == u',' || c == u':') c = tsep;
        // A third separator sets off the milliseconds.
        if (c == tsep && ++seps == 3) c = dec;
    }
    if (!s.empty() && (s.back() == tsep || s.back() == dec)) s.pop_back();
    if (s.empty()) return 0;
    if (IsEndOfDay(s)) s.replace(0, 2, u"0");
    if (pm)
        s += fs.TimePMString;
    else if (am)
        s += fs.TimeAMString;

    TDateTime v;
    if (!guess && TryStrToTime(s, v, fs)) return v - std::floor(v);
    // The regional long or short time exactly as written, wording and all.
    for (StringView pattern : {StringView(fs.LongTimeFormat), StringView(fs.ShortTimeFormat)})
        if (TryStrToDateTimeFmt(typed, pattern, v, fs)) return v - std::floor(v);
    if (o.RaiseDateTimeErrors) throw EConvertError(Format(RtlMsg(TRtlMsg::InvalidTime), {s}));
    return FailValue;
}

String TextOrBlank(double Magnitude, double Threshold, const TConvertOptions& o, const auto& Write)
{
    if (o.BlankZeroValues && std::fabs(Magnitude) < Threshold) return {};
    try {
        return Write();
    } catch (const Exception&) {
        if (o.RaiseDateTimeErrors) throw;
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

String DateToText(TDateTime D, const TFormatSettings& Settings, const TConvertOptions& Options)
{
    return TextOrBlank(D, kOneMSec, Options, [D, &Settings] { return DateToStr(D, Settings); });
}

String DateToText(TDateTime D)
{
    return DateToText(D, FormatSettings, TConvertOptions::Current());
}

String DateToTextFmt(StringView Pattern, TDateTime D, const TFormatSettings& Settings, const TConvertOptions& Options)
{
    return TextOrBlank(D, kOneMSec, Options, [Pattern, D, &Settings] { return FormatDateTime(Pattern, D, Settings); });
}

String DateToTextFmt(StringView Pattern, TDateTime D)
{
    return DateToTextFmt(Pattern, D, FormatSettings, TConvertOptions::Current());
}

String TimeToTextFmt(StringView Pattern, TDateTime T, const TFormatSettings& Settings, const TConvertOptions& Options)
{
    return TextOrBlank(T, 1e-6, Options, [Pattern, T, &Settings] { return FormatDateTime(Pattern, T, Settings); });
}

String TimeToTextFmt(StringView Pattern, TDateTime T)
{
    return TimeToTextFmt(Pattern, T, FormatSettings, TConvertOptions::Current());
}

String TimeToShortText(TDateTime T, const TFormatSettings& Settings, const TConvertOptions& Options)
{
    return TextOrBlank(T, kOneMSec, Options, [T, &Settings] {
        Word h, m, s, ms;
        DecodeTimeChecked(T, h, m, s, ms);
        String r;
        AppendDigits(r, h);
        r += Settings.TimeSeparator;
        if (m < 10) r += u'0';
        AppendDigits(r, m);
        return r;
    });
}

String TimeToShortText(TDateTime T)
{
    return TimeToShortText(T, FormatSettings, TConvertOptions::Current());
}

// -- readers

TDateTime TextToTime(StringView S, bool AMPMAllowFirst, const TFormatSettings& Settings, const TConvertOptions& Options)
{
    return ReadTime(S, AMPMAllowFirst, true, 0, 0, Settings, Options);
}

TDateTime TextToTime(StringView S, bool AMPMAllowFirst)
{
    return TextToTime(S, AMPMAllowFirst, FormatSettings, TConvertOptions::Current());
}

TDateTime TextToTimeDef(StringView S, bool AMPMAllowFirst, TDateTime Default, const TFormatSettings& Settings,
                        const TConvertOptions& Options)
{
    return ReadTime(S, AMPMAllowFirst, false, Default, Default, Settings, Options);
}

TDateTime TextToTimeDef(StringView S, bool AMPMAllowFirst, TDateTime Default)
{
    return TextToTimeDef(S, AMPMAllowFirst, Default, FormatSettings, TConvertOptions::Current());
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

TDateTime TextToDate(StringView S, bool ImplyHistoric, const TFormatSettings& Settings, const TConvertOptions& Options)
{
    const String& pattern = Settings.ShortDateFormat;
    return ReadDate(S, pattern, CachedDateOrder(pattern), ImplyHistoric, false, 0, Settings, Options);
}

TDateTime TextToDate(StringView S, bool ImplyHistoric)
{
    return TextToDate(S, ImplyHistoric, FormatSettings, TConvertOptions::Current());
}

TDateTime TextToDateDef(StringView S, TDateTime Default, const TFormatSettings& Settings, const TConvertOptions& Options)
{
    const String& pattern = Settings.ShortDateFormat;
    return ReadDate(S, pattern, CachedDateOrder(pattern), false, true, Default, Settings, Options);
}

TDateTime TextToDateDef(StringView S, TDateTime Default)
{
    return TextToDateDef(S, Default, FormatSettings, TConvertOptions::Current());
}

TDateTime TextToDateFmt(StringView S, StringView Pattern, const TFormatSettings& Settings, const TConvertOptions& Options)
{
    return ReadDate(S, Pattern, CachedDateOrder(Pattern), false, false, 0, Settings, Options);
}

TDateTime TextToDateFmt(StringView S, StringView Pattern)
{
    return TextToDateFmt(S, Pattern, FormatSettings, TConvertOptions::Current());
}

TDateTime TextToDateFmtDef(StringView S, StringView Pattern, TDateTime Default, const TFormatSettings& Settings,
                           const TConvertOptions& Options)
{
    return ReadDate(S, Pattern, CachedDateOrder(Pattern), false, true, Default, Settings, Options);
}

TDateTime TextToDateFmtDef(StringView S, StringView Pattern, TDateTime Default)
{
    return TextToDateFmtDef(S, Pattern, Default, FormatSettings, TConvertOptions::Current());
}

// -- names

Word MonthFromName(StringView S, const TFormatSettings& Settings)
{
    return NameIndex(S, Settings.ShortMonthNames.data(), Settings.LongMonthNames.data(), 12);
}

Word MonthFromName(StringView S)
{
    return MonthFromName(S, FormatSettings);
}

Word DayOfWeekFromName(StringView S, const TFormatSettings& Settings)
{
    return NameIndex(S, Settings.ShortDayNames.data(), Settings.LongDayNames.data(), 7);
}

Word DayOfWeekFromName(StringView S)
{
    return DayOfWeekFromName(S, FormatSettings);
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
