/*
 * Converts between calendar fields, text and TDateTime, a double whose whole part counts days from
 * day 0 and whose fraction is the time of day, counted away from zero for negative days. Encoding
 * validates the fields and adds up days from year 1; decoding rounds to the millisecond through
 * SplitDateTime and walks the day count through CivilFromDays. Text is read in two ways:
 * Scanner-based readers take numeric dates and times in the locale's order and separators, and a
 * pattern reader splits a FormatDateTime pattern with PatternTokens and matches it with
 * PatternMatcher. Formatter writes the same patterns. Now, and everything built on it, including
 * the current year used to complete and widen years, goes through a replaceable clock source.
 */
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RtlConsts.h"

#include <QChar>
#include <QDateTime>

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <vector>
#include <algorithm>

namespace tarvik {

namespace {

// Days from 1 January 1970 to 30 December 1899 (day 0 of TDateTime).
constexpr Int64 kUnixDay0 = -25569;
// Day number of 1 January 1601, the FILETIME epoch.
constexpr Int64 kFileTimeDay0 = -109205;
// FILETIME counts 100-nanosecond ticks, which is ten thousand to the millisecond.
constexpr Int64 kTicksPerMSec = 10000;
constexpr Int64 kTicksPerDay = Int64{MSecsPerDay} * kTicksPerMSec;
constexpr Int64 kMinDay = -693593; // 1 January 0001
constexpr Int64 kMaxDay = 2958465; // 31 December 9999

// Days before the first of each month, in a common year (row 0) and a leap year (row 1). The last
// entry is the year's length, so entry Month minus entry Month-1 is that month's length.
constexpr Word kCumDays[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

// Days since 1 January 1970 -> proleptic Gregorian calendar (H. Hinnant's algorithm).
void CivilFromDays(Int64 z, Int64& y, unsigned& m, unsigned& d)
{
    z += 719468;
    // Floor division: for a negative z the subtraction makes the quotient round down, so doe stays
    // between 0 and 146096.
    const Int64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<Int64>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March (0 is March, 10 is January). January and February therefore
    // belong to the following calendar year, which the next step corrects.
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

// Splits a value into its day and its time of day in whole milliseconds, rounding to
// the nearest millisecond; a time that rounds up to 24:00 moves to the next day.
bool SplitDateTime(TDateTime Value, Int64& Day, Integer& MSecOfDay)
{
    // Non-finite and very large values are refused before the casts to integers, where they could
    // not be represented.
    if (!std::isfinite(Value) || std::fabs(Value) > 1.0e12) return false;
    double whole = std::trunc(Value);
    // The fraction is taken without its sign, so -1.25 splits into day -1 and 21600000 ms (06:00).
    Int64 ms = std::llround(std::fabs(Value - whole) * MSecsPerDay);
    Day = static_cast<Int64>(whole);
    // For example, 0.9999999999 rounds to 86400000 ms and becomes day 1 at 0 ms.
    if (ms >= MSecsPerDay) {
        ms -= MSecsPerDay;
        ++Day;
    }
    MSecOfDay = static_cast<Integer>(ms);
    return true;
}

String NumberText(double Value)
{
    char buf[64];
    // Gives the shortest text that reads back as the same double, independent of the locale.
    auto res = std::to_chars(buf, buf + sizeof buf, Value);
    return String(buf, res.ptr);
}

[[noreturn]] void RaiseInvalidValue(TDateTime Value)
{
    throw EConvertError(Format(RtlMsg(TRtlMsg::InvalidDateTime), {NumberText(Value)}));
}

TClockSource& ClockSource()
{
    // A single function-local static shared by every caller. An empty source means the system
    // clock.
    static TClockSource source;
    return source;
}

// -- scanning

inline bool IsBlank(Char c) { return c <= u' '; }

// A cursor p over the text that ends at e, moved forward by each read. Char1 moves only on a
// match.
struct Scanner {
    const Char* p;
    const Char* e;

    bool AtEnd() const { return p == e; }
    void SkipBlanks()
    {
        while (p != e && IsBlank(*p)) ++p;
    }
    bool Char1(Char c)
    {
        if (p != e && *p == c) {
            ++p;
            return true;
        }
        return false;
    }
    // Up to nine digits; Digits tells how many were read.
    bool Number(Integer& Value, int& Digits)
    {
        Value = 0;
        Digits = 0;
        while (p != e && *p >= u'0' && *p <= u'9') {
            // A tenth digit fails the read, which keeps Value within Integer. p is left after the
            // nine digits already taken.
            if (Digits == 9) return false;
            Value = Value * 10 + (*p - u'0');
            ++Digits;
            ++p;
        }
        return Digits > 0;
    }
};

inline Char FoldCase(Char c)
{
    // ASCII is folded by hand. Other characters use Qt's single-character upper case.
    if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<Char>(c - 32) : c;
    return static_cast<Char>(QChar::toUpper(static_cast<char32_t>(c)));
}

bool StartsWithNoCase(const Scanner& s, StringView Word)
{
    // An empty word never matches, so an empty am or pm string in the settings is passed over.
    if (Word.empty() || static_cast<std::size_t>(s.e - s.p) < Word.size()) return false;
    for (std::size_t i = 0; i < Word.size(); ++i)
        if (FoldCase(s.p[i]) != FoldCase(Word[i])) return false;
    return true;
}

// Consumes an am or pm marker: 0 for morning, 12 for afternoon, -1 for none.
int ScanMarker(Scanner& s, const TFormatSettings& fs)
{
    auto take = [&s](StringView w) {
        if (!StartsWithNoCase(s, w)) return false;
        s.p += w.size();
        return true;
    };
    // The locale's markers are tried before the English ones. A match consumes only the marker
    // itself.
    if (take(fs.TimeAMString) || take(u"AM")) return 0;
    if (take(fs.TimePMString) || take(u"PM")) return 12;
    return -1;
}

// A year written with one or two digits, placed in the century window around this year.
Integer WidenYear(Integer Year, Word Window)
{
    // If this year minus Window is 1974, a year of 30 first becomes 1930, which is below the pivot
    // and so becomes 2030, while 80 stays 1980.
    const Integer pivot = static_cast<Integer>(CurrentYear()) - Window;
    Year += pivot / 100 * 100;
    // With a window of 0 the year is simply placed in the pivot's century.
    if (Window > 0 && Year < pivot) Year += 100;
    return Year;
}

bool ScanDate(Scanner& s, TDateOrder Order, Char Sep, Word Window, TDateTime& Value)
{
    Integer n[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    s.SkipBlanks();
    // Day and month must both be present and joined by the separator.
    if (!s.Number(n[0], digits[0])) return false;
    if (!s.Char1(Sep)) return false;
    if (!s.Number(n[1], digits[1])) return false;
    bool hasYear = false;
    // A third field needs the separator followed by a digit. Otherwise the separator is left
    // unread, and a trailing one then makes the strict reader fail.
    if (s.p != s.e && *s.p == Sep && s.p + 1 != s.e && s.p[1] >= u'0' && s.p[1] <= u'9') {
        ++s.p;
        s.Number(n[2], digits[2]);
        hasYear = true;
    }
    Integer y = 0, m = 0, d = 0;
    int yDigits = 0;
    if (!hasYear) {
        // Two fields are always month and day in their usual order; the year is this one.
        if (Order == doDMY) {
            d = n[0];
            m = n[1];
        } else {
            m = n[0];
            d = n[1];
        }
    } else {
        switch (Order) {
        case doDMY: d = n[0]; m = n[1]; y = n[2]; yDigits = digits[2]; break;
        case doMDY: m = n[0]; d = n[1]; y = n[2]; yDigits = digits[2]; break;
        case doYMD: y = n[0]; m = n[1]; d = n[2]; yDigits = digits[0]; break;
        }
    }
    if (!hasYear) y = CurrentYear();
    else if (yDigits <= 2) y = WidenYear(y, Window);
    // Range checks are left to TryEncodeDate, so a 31st of February fails here.
    return TryEncodeDate(y, m, d, Value);
}

bool ScanTime(Scanner& s, const TFormatSettings& fs, TDateTime& Value)
{
    s.SkipBlanks();
    // A marker may come before the hour as well as after the time.
    int base = ScanMarker(s, fs);
    if (base >= 0) s.SkipBlanks();
    Integer h = 0, mi = 0, se = 0, ms = 0;
    int digits = 0;
    if (!s.Number(h, digits)) return false;
    // Minutes, seconds and milliseconds are each optional, but a separator that is present must be
    // followed by its number.
    if (s.Char1(fs.TimeSeparator)) {
        if (!s.Number(mi, digits)) return false;
        if (s.Char1(fs.TimeSeparator)) {
            if (!s.Number(se, digits)) return false;
            if (s.Char1(fs.DecimalSeparator)) {
                if (!s.Number(ms, digits)) return false;
            }
        }
    }
    if (base < 0) {
        // A trailing marker is looked for past blanks. Without one, the blanks are left unread for
        // the caller.
        const Char* save = s.p;
        s.SkipBlanks();
        base = ScanMarker(s, fs);
        if (base < 0) s.p = save;
    }
    if (base >= 0) {
        // With a marker the hour must be 1 to 12: 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes
        // 13.
        if (h == 0 || h > 12) return false;
        if (h == 12) h = 0;
        h += base;
    }
    return TryEncodeTime(h, mi, se, ms, Value);
}

TDateTime CombineDateTime(TDateTime D, TDateTime T)
{
    // A negative day takes its time away from zero, so day -1 at 06:00 is -1.25.
    return D >= 0 ? D + T : D - T;
}

// -- formatting

void AppendNumber(String& Out, Integer Value, int MinDigits)
{
    Char buf[12];
    int n = 0;
    // Digits are gathered backwards and zero-padded to MinDigits, then written out in order, so
    // Value 7 with MinDigits 2 writes 07.
    unsigned v = static_cast<unsigned>(Value < 0 ? -Value : Value);
    do {
        buf[n++] = static_cast<Char>(u'0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n < MinDigits) buf[n++] = u'0';
    if (Value < 0) Out.push_back(u'-');
    while (n > 0) Out.push_back(buf[--n]);
}

inline Char Lower(Char c) { return (c >= u'A' && c <= u'Z') ? static_cast<Char>(c + 32) : c; }

bool MatchNoCase(StringView Pattern, std::size_t i, StringView Word)
{
    // Pattern characters are lowered before comparing, so Word must itself be lower case.
    if (Pattern.size() - i < Word.size()) return false;
    for (std::size_t k = 0; k < Word.size(); ++k)
        if (Lower(Pattern[i + k]) != Word[k]) return false;
    return true;
}

// Hours are written 12-hour when the pattern (outside quotes) holds an am/pm specifier.
bool UsesTwelveHourClock(StringView f)
{
    for (std::size_t i = 0; i < f.size(); ++i) {
        Char c = f[i];
        // Quoted text is skipped. An unterminated quote ends the search.
        if (c == u'"' || c == u'\'') {
            std::size_t j = f.find(c, i + 1);
            if (j == StringView::npos) break;
            i = j;
        } else if ((c == u'a' || c == u'A') &&
                   (MatchNoCase(f, i, u"am/pm") || MatchNoCase(f, i, u"a/p") || MatchNoCase(f, i, u"ampm"))) {
            return true;
        }
    }
    return false;
}

struct Formatter {
    const TFormatSettings& fs;
    String& out;
    Word year, month, day, hour, minute, second, msec, dow;

    void Append(StringView f, int depth)
    {
        // Nested patterns (short date inside c, ...) go two levels deep; deeper
        // self-references of a locale pattern produce nothing instead of looping.
        if (depth > 2) return;
        // This is decided once for the whole pattern, so every h in it follows an am/pm specifier
        // found anywhere outside quotes.
        const bool twelve = UsesTwelveHourClock(f);
        Char last = 0;
        std::size_t i = 0;
        while (i < f.size()) {
            const Char c = f[i];
            const Char letter = Lower(c);
            Char tok = letter;
            std::size_t count = 1;
            auto takeCount = [&] {
                while (i + count < f.size() && Lower(f[i + count]) == letter) ++count;
            };
            if (tok >= u'a' && tok <= u'z') {
                // An m means minutes when the last letter before it was h, skipping non-letters.
                // So "hh:mm" gives minutes, while "hh dd mm" gives the month.
                if (tok == u'm' && last == u'h') tok = u'n';
                last = tok;
            }
            switch (tok) {
            case u'y':
                takeCount();
                // One or two y's write the last two digits; three or more write the year padded to
                // four.
                if (count <= 2)
                    AppendNumber(out, year % 100, 2);
                else
                    AppendNumber(out, year, 4);
                break;
            case u'm':
                takeCount();
                // One or two m's write the number, three write the short name, and four or more
                // write the long name.
                if (count == 1)
                    AppendNumber(out, month, 1);
                else if (count == 2)
                    AppendNumber(out, month, 2);
                else if (count == 3)
                    out += fs.ShortMonthNames[month - 1];
                else
                    out += fs.LongMonthNames[month - 1];
                break;
            case u'd':
                takeCount();
                switch (count) {
                case 1: AppendNumber(out, day, 1); break;
                case 2: AppendNumber(out, day, 2); break;
                case 3: out += fs.ShortDayNames[dow - 1]; break;
                case 4: out += fs.LongDayNames[dow - 1]; break;
                // Five d's expand the short date pattern and six or more the long one, each one
                // level deeper.
                case 5: Append(fs.ShortDateFormat, depth + 1); break;
                default: Append(fs.LongDateFormat, depth + 1); break;
                }
                break;
            case u'h': {
                takeCount();
                Word h = hour;
                if (twelve) {
                    // On the 12-hour clock both 0 and 12 show as 12.
                    h = static_cast<Word>(h % 12);
                    if (h == 0) h = 12;
                }
                AppendNumber(out, h, count >= 2 ? 2 : 1);
                break;
            }
            case u'n':
                takeCount();
                AppendNumber(out, minute, count >= 2 ? 2 : 1);
                break;
            case u's':
                takeCount();
                AppendNumber(out, second, count >= 2 ? 2 : 1);
                break;
            case u'z':
                takeCount();
                AppendNumber(out, msec, count >= 3 ? 3 : 1);
                break;
            case u't':
                takeCount();
                Append(count == 1 ? StringView(fs.ShortTimeFormat) : StringView(fs.LongTimeFormat), depth + 1);
                break;
            case u'c':
                takeCount();
                Append(fs.ShortDateFormat, depth + 1);
                // The long time is added only when the time is not exactly midnight.
                if (hour != 0 || minute != 0 || second != 0 || msec != 0) {
                    out.push_back(u' ');
                    Append(fs.LongTimeFormat, depth + 1);
                }
                break;
            case u'a':
                if (MatchNoCase(f, i, u"am/pm")) {
                    // "am/pm" and "a/p" copy the pattern's own spelling: for "AM/PM" the two
                    // characters before the slash are written before noon, and the two after it
                    // from noon on.
                    out.append(f.substr(hour >= 12 ? i + 3 : i, 2));
                    count = 5;
                } else if (MatchNoCase(f, i, u"a/p")) {
                    out.push_back(f[hour >= 12 ? i + 2 : i]);
                    count = 3;
                } else if (MatchNoCase(f, i, u"ampm")) {
                    // "ampm" takes the locale's strings instead of the pattern's.
                    out += hour >= 12 ? fs.TimePMString : fs.TimeAMString;
                    count = 4;
                } else if (MatchNoCase(f, i, u"aaaa")) {
                    out += fs.LongDayNames[dow - 1];
                    count = 4;
                } else if (MatchNoCase(f, i, u"aaa")) {
                    out += fs.ShortDayNames[dow - 1];
                    count = 3;
                } else {
                    // A lone a is written as it stands.
                    out.push_back(c);
                }
                break;
            case u'/':
                // The characters / and : stand for the locale's separators, not for themselves.
                out.push_back(fs.DateSeparator);
                break;
            case u':':
                out.push_back(fs.TimeSeparator);
                break;
            case u'"':
            case u'\'': {
                std::size_t j = f.find(c, i + 1);
                if (j == StringView::npos) j = f.size();
                out.append(f.substr(i + 1, j - i - 1));
                // Steps past the closing quote. An unclosed quote takes the rest of the pattern as
                // literal text.
                count = j < f.size() ? j - i + 1 : j - i;
                break;
            }
            default:
                out.push_back(c);
                break;
            }
            i += count;
        }
    }
};

// -- reading by a pattern

inline bool IsBidiMark(Char c) { return c == 0x200E || c == 0x200F || c == 0x061C; }

// S without bidi marks, which are invisible and mean nothing to a reader; Buffer holds
// the copy when one is needed.
StringView WithoutBidiMarks(StringView S, String& Buffer)
{
    std::size_t i = 0;
    while (i < S.size() && !IsBidiMark(S[i])) ++i;
    // Without marks the input view is returned and Buffer is left untouched. Otherwise the view
    // refers to Buffer, which must outlive it.
    if (i == S.size()) return S;
    Buffer.assign(S.substr(0, i));
    for (; i < S.size(); ++i)
        if (!IsBidiMark(S[i])) Buffer.push_back(S[i]);
    return Buffer;
}

// One element of a pattern as the reader sees it.
struct PatternToken {
    // Text and Blank are literals, Year to MSec are numbers, MonthName and DayName are lists of
    // names, and HalfDay is a pair of markers.
    enum Kind : Byte { Text, Blank, Year, Month, Day, Hour, Minute, Second, MSec, MonthName, DayName, HalfDay };
    Kind kind = Text;
    int width = 0;                   // numbers: the most digits the writer puts there
    String text;                     // Text: as written; HalfDay: the morning form
    String other;                    // HalfDay: the afternoon form
    const String* names = nullptr;   // MonthName, DayName
    // The number of entries in names.
    std::size_t count = 0;
};

// A pattern split into tokens the way Formatter::Append walks it. The time that "c"
// writes only when it is not midnight is an optional group.
struct PatternTokens {
    const TFormatSettings& fs;
    std::vector<PatternToken> tokens;
    std::vector<std::pair<std::size_t, std::size_t>> optional; // [begin, end) of each group

    // Patterns nested into themselves (ddddd inside the short date) multiply; no
    // locale's pattern comes near this many elements and characters.
    static constexpr std::size_t kMaxSize = 4096;
    std::size_t size = 0;
    bool overflow = false;

    bool Grow()
    {
        // Once set, overflow stays set and every later element is dropped. The caller then rejects
        // the whole pattern.
        if (++size > kMaxSize) overflow = true;
        return !overflow;
    }
    void Push(PatternToken::Kind kind, int width = 0)
    {
        if (!Grow()) return;
        PatternToken t;
        t.kind = kind;
        t.width = width;
        tokens.push_back(std::move(t));
    }
    void Names(PatternToken::Kind kind, const String* names, std::size_t count)
    {
        Push(kind);
        if (overflow) return;
        tokens.back().names = names;
        tokens.back().count = count;
    }
    void Marker(StringView morning, StringView afternoon)
    {
        Push(PatternToken::HalfDay);
        if (overflow) return;
        tokens.back().text = morning;
        tokens.back().other = afternoon;
    }
    void Literal(Char c)
    {
        if (IsBidiMark(c) || !Grow()) return;
        const PatternToken::Kind kind = IsBlank(c) ? PatternToken::Blank : PatternToken::Text;
        // A run of literal characters merges into one Text token, and a run of blanks into one
        // Blank token that matches any run of blanks in the text.
        if (tokens.empty() || tokens.back().kind != kind) Push(kind);
        if (kind == PatternToken::Text && !overflow) tokens.back().text.push_back(c);
    }
    void Literal(StringView s)
    {
        for (Char c : s) Literal(c);
    }

    void Add(StringView f, int depth)
    {
        if (depth > 2 || overflow) return;
        Char last = 0;
        std::size_t i = 0;
        while (i < f.size()) {
            const Char c = f[i];
            const Char letter = Lower(c);
            Char tok = letter;
            std::size_t count = 1;
            auto takeCount = [&] {
                while (i + count < f.size() && Lower(f[i + count]) == letter) ++count;
            };
            if (tok >= u'a' && tok <= u'z') {
                if (tok == u'm' && last == u'h') tok = u'n';
                last = tok;
            }
            switch (tok) {
            case u'y':
                takeCount();
                // Width is 2 for y and yy and 4 otherwise. Reading takes up to that many digits,
                // so a single digit also passes.
                Push(PatternToken::Year, count <= 2 ? 2 : 4);
                break;
            case u'm':
                takeCount();
                if (count <= 2) Push(PatternToken::Month, 2);
                else if (count == 3) Names(PatternToken::MonthName, fs.ShortMonthNames.data(), 12);
                else Names(PatternToken::MonthName, fs.LongMonthNames.data(), 12);
                break;
            case u'd':
                takeCount();
                switch (count) {
                case 1:
                case 2: Push(PatternToken::Day, 2); break;
                // Names point into the settings' arrays, so the settings must outlive the tokens.
                case 3: Names(PatternToken::DayName, fs.ShortDayNames.data(), 7); break;
                case 4: Names(PatternToken::DayName, fs.LongDayNames.data(), 7); break;
                case 5: Add(fs.ShortDateFormat, depth + 1); break;
                default: Add(fs.LongDateFormat, depth + 1); break;
                }
                break;
            case u'h': takeCount(); Push(PatternToken::Hour, 2); break;
            case u'n': takeCount(); Push(PatternToken::Minute, 2); break;
            case u's': takeCount(); Push(PatternToken::Second, 2); break;
            case u'z': takeCount(); Push(PatternToken::MSec, 3); break;
            case u't':
                takeCount();
                Add(count == 1 ? StringView(fs.ShortTimeFormat) : StringView(fs.LongTimeFormat), depth + 1);
                break;
            case u'c': {
                takeCount();
                Add(fs.ShortDateFormat, depth + 1);
                // begin is taken after the short date, so the group holds only the blank and the
                // long time.
                const std::size_t begin = tokens.size();
                Literal(u' ');
                Add(fs.LongTimeFormat, depth + 1);
                optional.emplace_back(begin, tokens.size());
                break;
            }
            case u'a':
                if (MatchNoCase(f, i, u"am/pm")) {
                    // Markers keep the pattern's spelling, just as Formatter writes them.
                    Marker(f.substr(i, 2), f.substr(i + 3, 2));
                    count = 5;
                } else if (MatchNoCase(f, i, u"a/p")) {
                    Marker(f.substr(i, 1), f.substr(i + 2, 1));
                    count = 3;
                } else if (MatchNoCase(f, i, u"ampm")) {
                    Marker(fs.TimeAMString, fs.TimePMString);
                    count = 4;
                } else if (MatchNoCase(f, i, u"aaaa")) {
                    Names(PatternToken::DayName, fs.LongDayNames.data(), 7);
                    count = 4;
                } else if (MatchNoCase(f, i, u"aaa")) {
                    Names(PatternToken::DayName, fs.ShortDayNames.data(), 7);
                    count = 3;
                } else {
                    Literal(c);
                }
                break;
            case u'/': Literal(fs.DateSeparator); break;
            case u':': Literal(fs.TimeSeparator); break;
            case u'"':
            case u'\'': {
                std::size_t j = f.find(c, i + 1);
                if (j == StringView::npos) j = f.size();
                Literal(f.substr(i + 1, j - i - 1));
                count = j < f.size() ? j - i + 1 : j - i;
                break;
            }
            default: Literal(c); break;
            }
            i += count;
        }
    }
};

// What a text read by a pattern said; -1 for a field it did not hold.
struct PatternFields {
    Integer year = -1, month = -1, day = -1, hour = -1, minute = -1, second = -1, msec = -1;
    int yearDigits = 0;
    int half = -1; // 0 morning, 1 afternoon

    static bool Set(Integer& Field, Integer Value)
    {
        if (Field >= 0 && Field != Value) return false; // the pattern named it twice
        Field = Value;
        return true;
    }
};

// Matches a text against tokens, letters in any case; a name or marker that is the
// start of a longer one is tried after the longer one, so the longest fitting wins.
// Only names and markers branch; a pattern and text made up to make them branch
// without end run out of their budget and are not read.
class PatternMatcher {
public:
    PatternMatcher(const PatternToken* Tokens, std::size_t Count, const Char* End)
        : fTokens(Tokens), fCount(Count), fEnd(End)
    {
    }

    // Walks the tokens from k and stops at the first mismatch. Numbers and literals never
    // backtrack; only Choice tries alternatives. Bidi marks in the text are skipped before each
    // token, and trailing blanks are allowed at the end.
    bool Match(std::size_t k, const Char* p, PatternFields& f, int Depth = 0) const
    {
        for (;; ++k) {
            while (p != fEnd && IsBidiMark(*p)) ++p;
            if (k == fCount) {
                while (p != fEnd && (IsBlank(*p) || IsBidiMark(*p))) ++p;
                return p == fEnd;
            }
            const PatternToken& t = fTokens[k];
            switch (t.kind) {
            case PatternToken::Text: {
                // Text matches regardless of letter case.
                const std::size_t n = Fits(p, t.text);
                if (n == npos) return false;
                p += n;
                continue;
            }
            case PatternToken::Blank:
                // A Blank token needs at least one blank and takes all the blanks that follow.
                if (p == fEnd || !IsBlank(*p)) return false;
                while (p != fEnd && IsBlank(*p)) ++p;
                continue;
            case PatternToken::MonthName:
            case PatternToken::DayName:
            case PatternToken::HalfDay:
                // Every branch counts against the shared step budget and the recursion depth. Past
                // either limit the match fails.
                if (Depth >= kMaxDepth || ++fSteps > kMaxSteps) return false;
                // Choice decides the rest of the match, so the loop ends here.
                return Choice(k, p, f, Depth + 1);
            default: break;
            }
            Integer v = 0;
            int digits = 0;
            // Digits are taken greedily up to the token's width, so "ddmm" reads "0103" as day 1
            // and month 3.
            while (p != fEnd && digits < t.width && *p >= u'0' && *p <= u'9') {
                v = v * 10 + (*p++ - u'0');
                ++digits;
            }
            if (digits == 0) return false;
            bool ok = true;
            switch (t.kind) {
            case PatternToken::Year:
                ok = PatternFields::Set(f.year, v);
                // The digit count, not the width, later decides widening, so "24" read under
                // "yyyy" is still widened.
                f.yearDigits = digits;
                break;
            case PatternToken::Month: ok = PatternFields::Set(f.month, v); break;
            case PatternToken::Day: ok = PatternFields::Set(f.day, v); break;
            case PatternToken::Hour: ok = PatternFields::Set(f.hour, v); break;
            case PatternToken::Minute: ok = PatternFields::Set(f.minute, v); break;
            case PatternToken::Second: ok = PatternFields::Set(f.second, v); break;
            default: ok = PatternFields::Set(f.msec, v); break;
            }
            if (!ok) return false;
        }
    }

private:
    static constexpr std::size_t npos = StringView::npos;

    // Length of Word at p, compared without regard to case; npos when it is not there.
    std::size_t Fits(const Char* p, StringView Word) const
    {
        if (static_cast<std::size_t>(fEnd - p) < Word.size()) return npos;
        for (std::size_t i = 0; i < Word.size(); ++i)
            if (FoldCase(p[i]) != FoldCase(Word[i])) return npos;
        return Word.size();
    }

    bool Choice(std::size_t k, const Char* p, PatternFields& f, int Depth) const
    {
        const PatternToken& t = fTokens[k];
        // There are at most 12 options: 12 month names, 7 day names or 2 markers.
        StringView options[12];
        std::size_t n = 0;
        if (t.kind == PatternToken::HalfDay) {
            options[n++] = t.text;
            options[n++] = t.other;
        } else {
            for (; n < t.count; ++n) options[n] = t.names[n];
        }
        std::size_t order[12];
        for (std::size_t i = 0; i < n; ++i) order[i] = i;
        // Longest first, with ties in list order. If the morning marker were "a" and the afternoon
        // "am", "am" is tried first, so its text is not read as "a" followed by a stray "m".
        std::stable_sort(order, order + n, [&](std::size_t a, std::size_t b) { return options[a].size() > options[b].size(); });
        for (std::size_t o = 0; o < n; ++o) {
            const std::size_t i = order[o];
            // An empty name would match anywhere; it cannot tell one value from another.
            if (options[i].empty()) continue;
            const std::size_t len = Fits(p, options[i]);
            if (len == npos) continue;
            // Fields are set on a copy, so a failed branch leaves f unchanged for the next option.
            PatternFields g = f;
            // Option i gives the value i+1: months 1 to 12 and half 0 or 1. A day name only has to
            // appear and sets no field.
            const Integer value = static_cast<Integer>(i) + 1;
            if (t.kind == PatternToken::MonthName && !PatternFields::Set(g.month, value)) continue;
            if (t.kind == PatternToken::HalfDay && !PatternFields::Set(g.half, value - 1)) continue;
            if (Match(k + 1, p + len, g, Depth)) {
                f = g;
                return true;
            }
        }
        return false;
    }

    // Far beyond what any locale's pattern needs: a handful of names and markers.
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxSteps = 4096;

    const PatternToken* fTokens;
    std::size_t fCount;
    const Char* fEnd;
    // Mutable so that Match can stay const. Each matcher, and so each attempt, has its own budget.
    mutable int fSteps = 0;
};

// The date and time of what a pattern read. A pattern with date fields needs a day and
// a month; the year defaults to this one and one or two digits are widened.
bool ValueOfFields(const PatternFields& f, bool HasDate, Word Window, const TYearWidener& Widen, TDateTime& Value)
{
    TDateTime date = 0, time = 0;
    if (HasDate) {
        if (f.month < 0 || f.day < 0) return false;
        Integer y = f.year;
        if (y < 0) {
            y = CurrentYear();
        } else if (f.yearDigits <= 2) {
            // A supplied widener goes first. A result still below 100 is then placed by the
            // century window.
            if (Widen) y = Widen(y);
            if (y < 100) y = WidenYear(y, Window);
        }
        if (!TryEncodeDate(y, f.month, f.day, date)) return false;
    }
    Integer h = f.hour < 0 ? 0 : f.hour;
    if (f.half >= 0) {
        // With a marker, a missing hour counts as 0 and fails; 12 with the morning marker gives 0.
        if (h < 1 || h > 12) return false;
        h = h % 12 + (f.half == 1 ? 12 : 0);
    }
    // Missing time fields count as 0. Without date fields the value is the time on day 0.
    if (!TryEncodeTime(h, f.minute < 0 ? 0 : f.minute, f.second < 0 ? 0 : f.second, f.msec < 0 ? 0 : f.msec, time))
        return false;
    Value = CombineDateTime(date, time);
    return true;
}

} // namespace

// -- calendar

bool IsLeapYear(Integer Year)
{
    // By this rule 1900 is not a leap year and 2000 is.
    return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}

Word DaysInAMonth(Integer Year, Integer Month)
{
    // Returning 0 for a bad month makes IsValidDate reject it.
    if (Month < 1 || Month > 12) return 0;
    const int leap = IsLeapYear(Year) ? 1 : 0;
    return static_cast<Word>(kCumDays[leap][Month] - kCumDays[leap][Month - 1]);
}

bool IsValidDate(Integer Year, Integer Month, Integer Day)
{
    return Year >= 1 && Year <= 9999 && Month >= 1 && Month <= 12 && Day >= 1 &&
           Day <= DaysInAMonth(Year, Month);
}

bool IsValidTime(Integer Hour, Integer Min, Integer Sec, Integer MSec)
{
    return Hour >= 0 && Hour < HoursPerDay && Min >= 0 && Min < MinsPerHour && Sec >= 0 &&
           Sec < SecsPerMin && MSec >= 0 && MSec < MSecsPerSec;
}

bool TryEncodeDate(Integer Year, Integer Month, Integer Day, TDateTime& Value)
{
    if (!IsValidDate(Year, Month, Day)) return false;
    // Counts the days of the whole years before Year from year 1 by the Gregorian leap rule, plus
    // the days before the month and the day itself, minus DateDelta. For 1 January 0001, i is 0
    // and the sum is 1 - DateDelta.
    const Integer i = Year - 1;
    const Integer days = i * 365 + i / 4 - i / 100 + i / 400 +
                         kCumDays[IsLeapYear(Year) ? 1 : 0][Month - 1] + Day - DateDelta;
    Value = days;
    return true;
}

TDateTime EncodeDate(Integer Year, Integer Month, Integer Day)
{
    TDateTime v;
    if (!TryEncodeDate(Year, Month, Day, v)) throw EConvertError(RtlMsg(TRtlMsg::DateEncodeError));
    return v;
}

bool TryEncodeTime(Integer Hour, Integer Min, Integer Sec, Integer MSec, TDateTime& Value)
{
    if (!IsValidTime(Hour, Min, Sec, MSec)) return false;
    const Integer ms = ((Hour * MinsPerHour + Min) * SecsPerMin + Sec) * MSecsPerSec + MSec;
    // For example, 12:30 gives 45000000 ms, and 45000000 / 86400000 = 0.5208333.
    Value = static_cast<double>(ms) / MSecsPerDay;
    return true;
}

TDateTime EncodeTime(Integer Hour, Integer Min, Integer Sec, Integer MSec)
{
    TDateTime v;
    if (!TryEncodeTime(Hour, Min, Sec, MSec, v)) throw EConvertError(RtlMsg(TRtlMsg::TimeEncodeError));
    return v;
}

bool TryEncodeDateTime(Integer Year, Integer Month, Integer Day, Integer Hour, Integer Min,
                       Integer Sec, Integer MSec, TDateTime& Value)
{
    TDateTime d, t;
    if (!TryEncodeDate(Year, Month, Day, d) || !TryEncodeTime(Hour, Min, Sec, MSec, t)) return false;
    Value = CombineDateTime(d, t);
    return true;
}

TDateTime EncodeDateTime(Integer Year, Integer Month, Integer Day, Integer Hour, Integer Min,
                         Integer Sec, Integer MSec)
{
    return CombineDateTime(EncodeDate(Year, Month, Day), EncodeTime(Hour, Min, Sec, MSec));
}

bool TryDecodeDate(TDateTime Value, Word& Year, Word& Month, Word& Day)
{
    Int64 day;
    Integer ms;
    // The range check keeps years between 1 and 9999, so the Word casts hold.
    if (!SplitDateTime(Value, day, ms) || day < kMinDay || day > kMaxDay) return false;
    Int64 y;
    unsigned m, d;
    // CivilFromDays counts from 1 January 1970, hence the shift.
    CivilFromDays(day + kUnixDay0, y, m, d);
    Year = static_cast<Word>(y);
    Month = static_cast<Word>(m);
    Day = static_cast<Word>(d);
    return true;
}

void DecodeDate(TDateTime Value, Word& Year, Word& Month, Word& Day)
{
    if (!TryDecodeDate(Value, Year, Month, Day)) RaiseInvalidValue(Value);
}

bool TryDecodeTime(TDateTime Value, Word& Hour, Word& Min, Word& Sec, Word& MSec)
{
    Int64 day;
    Integer ms;
    if (!SplitDateTime(Value, day, ms)) return false;
    // ms is below one day, so Hour comes out between 0 and 23.
    MSec = static_cast<Word>(ms % 1000);
    ms /= 1000;
    Sec = static_cast<Word>(ms % 60);
    ms /= 60;
    Min = static_cast<Word>(ms % 60);
    Hour = static_cast<Word>(ms / 60);
    return true;
}

void DecodeTime(TDateTime Value, Word& Hour, Word& Min, Word& Sec, Word& MSec)
{
    if (!TryDecodeTime(Value, Hour, Min, Sec, MSec)) RaiseInvalidValue(Value);
}

void DecodeDateTime(TDateTime Value, Word& Year, Word& Month, Word& Day, Word& Hour, Word& Min,
                    Word& Sec, Word& MSec)
{
    // Both halves split the value the same way, so a time that rounds up to midnight also moves
    // the date.
    DecodeDate(Value, Year, Month, Day);
    DecodeTime(Value, Hour, Min, Sec, MSec);
}

Word DayOfWeek(TDateTime Value)
{
    Int64 day;
    Integer ms;
    // Sunday is 1 and Saturday 7. day % 7 lies between -6 and 6, so adding 13 keeps it positive:
    // day 1 gives 1 and day -1 gives 6.
    if (!SplitDateTime(Value, day, ms)) RaiseInvalidValue(Value);
    // Day 0 was a Saturday.
    return static_cast<Word>(((day % 7) + 13) % 7 + 1);
}

TDateTime DateOf(TDateTime Value)
{
    // Removes the time toward zero, matching how negative values carry their time.
    return std::trunc(Value);
}

TDateTime TimeOf(TDateTime Value)
{
    // Returns the time as a positive fraction for negative days too, so -1.25 gives 0.25.
    return std::fabs(Value - std::trunc(Value));
}

// -- local clock

TClockSource SetClockSource(TClockSource Source)
{
    // Moves the current source out and returns it so the caller can put it back.
    TClockSource previous = std::move(ClockSource());
    ClockSource() = std::move(Source);
    return previous;
}

TDateTime SystemNow()
{
    // localtime_r rather than QDateTime::currentDateTime(): the same zone rules at a
    // small fraction of the cost, and the readers ask for today often.
    const auto now = std::chrono::system_clock::now();
    const std::time_t secs = std::chrono::system_clock::to_time_t(now);
    // The milliseconds of the current second. A negative remainder for times before 1970 is
    // corrected below.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    // If the C library cannot convert the time, Qt's local time is used instead.
    if (localtime_r(&secs, &tm) == nullptr) {
        const QDateTime qt = QDateTime::currentDateTime();
        const QDate d = qt.date();
        const QTime t = qt.time();
        return EncodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
    }
    // A leap second (tm_sec 60) counts as the last second of its minute.
    return EncodeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                          tm.tm_sec > 59 ? 59 : tm.tm_sec, static_cast<Integer>(ms < 0 ? ms + 1000 : ms));
}

TScopedClock::TScopedClock(TDateTime FixedNow)
    : fPrevious(SetClockSource([FixedNow] { return FixedNow; }))
{
}

TScopedClock::TScopedClock(TClockSource Source) : fPrevious(SetClockSource(std::move(Source))) {}

TScopedClock::~TScopedClock()
{
    // Restores whatever was in place at construction, so nested scopes must end in reverse order.
    SetClockSource(std::move(fPrevious));
}

TDateTime Now()
{
    const TClockSource& source = ClockSource();
    // An empty source falls back to the system clock.
    return source ? source() : SystemNow();
}

TDateTime Date()
{
    Word y, m, d;
    // Going through the fields drops the time and rounds to the millisecond.
    DecodeDate(Now(), y, m, d);
    return EncodeDate(y, m, d);
}

TDateTime Time()
{
    Word h, m, s, ms;
    DecodeTime(Now(), h, m, s, ms);
    return EncodeTime(h, m, s, ms);
}

Word CurrentYear()
{
    Word y, m, d;
    // Follows the clock source, so a TScopedClock also fixes the year that short years are
    // completed and widened with.
    DecodeDate(Now(), y, m, d);
    return y;
}

// -- strict readers

TDateOrder GetDateOrder(StringView DateFormat)
{
    // The first d, m or y outside quotes decides: "yyyy-mm-dd" gives doYMD, and a pattern without
    // any of them gives doMDY.
    for (std::size_t i = 0; i < DateFormat.size(); ++i) {
        const Char c = Lower(DateFormat[i]);
        if (c == u'"' || c == u'\'') {
            std::size_t j = DateFormat.find(DateFormat[i], i + 1);
            if (j == StringView::npos) break;
            i = j;
            continue;
        }
        if (c == u'd') return doDMY;
        if (c == u'm') return doMDY;
        if (c == u'y') return doYMD;
    }
    return doMDY;
}

bool TryStrToDate(StringView S, TDateTime& Value, TDateOrder Order, Char DateSeparator,
                  Word CenturyWindow)
{
    // The strict form: apart from blanks, the date must fill the whole text. Bidi marks are not
    // stripped here.
    Scanner s{S.data(), S.data() + S.size()};
    TDateTime v;
    if (!ScanDate(s, Order, DateSeparator, CenturyWindow, v)) return false;
    s.SkipBlanks();
    if (!s.AtEnd()) return false;
    Value = v;
    return true;
}

bool TryStrToDate(StringView S, TDateTime& Value, const TFormatSettings& Settings)
{
    String buffer;
    const StringView s = WithoutBidiMarks(S, buffer);
    // The numeric reader comes first. The pattern reader then takes short dates written with names
    // or other wording.
    if (TryStrToDate(s, Value, GetDateOrder(Settings.ShortDateFormat), Settings.DateSeparator,
                     Settings.TwoDigitYearCenturyWindow))
        return true;
    // The short date as DateToStr writes it, whatever wording its pattern holds.
    TDateTime v;
    if (!TryStrToDateTimeFmt(s, Settings.ShortDateFormat, v, Settings)) return false;
    // Only the date part is kept.
    Value = DateOf(v);
    return true;
}

bool TryStrToDate(StringView S, TDateTime& Value)
{
    return TryStrToDate(S, Value, FormatSettings);
}

TDateTime StrToDate(StringView S, const TFormatSettings& Settings)
{
    TDateTime v;
    if (!TryStrToDate(S, v, Settings)) throw EConvertError(Format(RtlMsg(TRtlMsg::InvalidDate), {S}));
    return v;
}

TDateTime StrToDate(StringView S)
{
    return StrToDate(S, FormatSettings);
}

bool TryStrToTime(StringView S, TDateTime& Value, const TFormatSettings& Settings)
{
    String buffer;
    const StringView text = WithoutBidiMarks(S, buffer);
    // Bidi marks are stripped first, so both readers see the text without them.
    Scanner s{text.data(), text.data() + text.size()};
    TDateTime v;
    if (ScanTime(s, Settings, v)) {
        s.SkipBlanks();
        if (s.AtEnd()) {
            Value = v;
            return true;
        }
    }
    // The long or short time as the locale's patterns write it.
    for (StringView pattern : {StringView(Settings.LongTimeFormat), StringView(Settings.ShortTimeFormat)}) {
        if (TryStrToDateTimeFmt(text, pattern, v, Settings)) {
            // Only the time part is kept.
            Value = TimeOf(v);
            return true;
        }
    }
    return false;
}

bool TryStrToTime(StringView S, TDateTime& Value)
{
    return TryStrToTime(S, Value, FormatSettings);
}

TDateTime StrToTime(StringView S, const TFormatSettings& Settings)
{
    TDateTime v;
    if (!TryStrToTime(S, v, Settings)) throw EConvertError(Format(RtlMsg(TRtlMsg::InvalidTime), {S}));
    return v;
}

TDateTime StrToTime(StringView S)
{
    return StrToTime(S, FormatSettings);
}

bool TryStrToDateTime(StringView S, TDateTime& Value, const TFormatSettings& Settings)
{
    String buffer;
    S = WithoutBidiMarks(S, buffer);
    // The text DateTimeToStr writes is read by its pattern first: "01/03 0005" (a
    // short date with a blank in it) must not pass for 1 March of this year at 05:00.
    if (TryStrToDateTimeFmt(S, u"c", Value, Settings)) return true;
    Scanner s{S.data(), S.data() + S.size()};
    TDateTime d;
    if (ScanDate(s, GetDateOrder(Settings.ShortDateFormat), Settings.DateSeparator,
                 Settings.TwoDigitYearCenturyWindow, d)) {
        Scanner rest = s;
        rest.SkipBlanks();
        if (rest.AtEnd()) {
            Value = d;
            return true;
        }
        // The time must be set off from the date by at least one blank.
        TDateTime t;
        // rest.p differing from s.p shows that at least one blank was skipped. ScanTime then reads
        // the time from there.
        if (rest.p != s.p && ScanTime(rest, Settings, t)) {
            rest.SkipBlanks();
            if (rest.AtEnd()) {
                Value = CombineDateTime(d, t);
                return true;
            }
        }
    }
    // A text with no date at all is read as a time on day 0.
    return TryStrToTime(S, Value, Settings);
}

bool TryStrToDateTime(StringView S, TDateTime& Value)
{
    return TryStrToDateTime(S, Value, FormatSettings);
}

TDateTime StrToDateTime(StringView S, const TFormatSettings& Settings)
{
    TDateTime v;
    if (!TryStrToDateTime(S, v, Settings))
        throw EConvertError(Format(RtlMsg(TRtlMsg::InvalidDateTime), {S}));
    return v;
}

TDateTime StrToDateTime(StringView S)
{
    return StrToDateTime(S, FormatSettings);
}

bool TryStrToDateTimeFmt(StringView S, StringView Format, TDateTime& Value, const TFormatSettings& Settings,
                         const TYearWidener& Widen)
{
    PatternTokens p{Settings, {}, {}};
    // An empty pattern reads as "c".
    p.Add(Format.empty() ? StringView(u"c") : Format, 0);
    if (p.overflow) return false;
    // At most four optional groups vary, giving at most 16 attempts. Any later groups are always
    // kept.
    const std::size_t groups = std::min<std::size_t>(p.optional.size(), 4);
    std::vector<PatternToken> tokens;
    // Every choice of the optional groups, those taken first.
    for (unsigned leave = 0; leave < (1u << groups); ++leave) {
        tokens.clear();
        bool hasDate = false, hasField = false;
        for (std::size_t k = 0; k < p.tokens.size(); ++k) {
            bool skipped = false;
            for (std::size_t g = 0; g < groups; ++g)
                if ((leave >> g & 1u) && k >= p.optional[g].first && k < p.optional[g].second) skipped = true;
            if (skipped) continue;
            const PatternToken& t = p.tokens[k];
            switch (t.kind) {
            case PatternToken::Text:
            case PatternToken::Blank: break;
            case PatternToken::Year:
            case PatternToken::Month:
            case PatternToken::Day:
            case PatternToken::MonthName:
            case PatternToken::DayName: hasDate = hasField = true; break;
            default: hasField = true; break;
            }
            tokens.push_back(t);
        }
        // A version with no field at all cannot yield a value, so it is not tried.
        if (!hasField) continue;
        const Char* b = S.data();
        const Char* e = b + S.size();
        while (b != e && (IsBlank(*b) || IsBidiMark(*b))) ++b;
        PatternFields f;
        TDateTime v;
        if (PatternMatcher(tokens.data(), tokens.size(), e).Match(0, b, f) &&
            ValueOfFields(f, hasDate, Settings.TwoDigitYearCenturyWindow, Widen, v)) {
            Value = v;
            return true;
        }
    }
    return false;
}

// -- formatting

String FormatDateTime(StringView Format, TDateTime Value, const TFormatSettings& Settings)
{
    Word y, mo, d, h, mi, s, ms;
    // Raises EConvertError for values that are not finite or that lie outside years 1 to 9999.
    DecodeDateTime(Value, y, mo, d, h, mi, s, ms);
    String out;
    out.reserve(Format.size() + 16);
    Formatter f{Settings, out, y, mo, d, h, mi, s, ms, DayOfWeek(Value)};
    f.Append(Format.empty() ? StringView(u"c") : Format, 0);
    return out;
}

String FormatDateTime(StringView Format, TDateTime Value)
{
    return FormatDateTime(Format, Value, FormatSettings);
}

String DateTimeToStr(TDateTime Value, const TFormatSettings& Settings)
{
    return FormatDateTime(u"c", Value, Settings);
}

String DateTimeToStr(TDateTime Value)
{
    return DateTimeToStr(Value, FormatSettings);
}

String DateToStr(TDateTime Value, const TFormatSettings& Settings)
{
    // "ddddd" is the short date, "tt" the long time and "c" both.
    return FormatDateTime(u"ddddd", Value, Settings);
}

String DateToStr(TDateTime Value)
{
    return DateToStr(Value, FormatSettings);
}

String TimeToStr(TDateTime Value, const TFormatSettings& Settings)
{
    return FormatDateTime(u"tt", Value, Settings);
}

String TimeToStr(TDateTime Value)
{
    return TimeToStr(Value, FormatSettings);
}

// -- FILETIME

bool TryFileTimeToDateTime(const TFileTime& FileTime, TDateTime& Value)
{
    const UInt64 q = FileTime.QuadPart();
    // Counts of 2^63 and above are refused, so the conversion to a signed count stays
    // non-negative.
    if (q >= (UInt64{1} << 63)) return false;
    const Int64 ticks = static_cast<Int64>(q);
    const Int64 day = kFileTimeDay0 + ticks / kTicksPerDay;
    if (day > kMaxDay) return false;
    // Ticks below one millisecond are dropped.
    const Int64 ms = (ticks % kTicksPerDay) / kTicksPerMSec;
    // Through whole milliseconds, so that the fields come out as written.
    TDateTime t;
    // ms is below one day, so the fields are always valid and the result is not checked.
    TryEncodeTime(static_cast<Integer>(ms / 3600000), static_cast<Integer>(ms / 60000 % 60),
                  static_cast<Integer>(ms / 1000 % 60), static_cast<Integer>(ms % 1000), t);
    // For example, 0 ticks give day kFileTimeDay0 at 00:00.
    Value = CombineDateTime(static_cast<double>(day), t);
    return true;
}

TDateTime FileTimeToDateTime(const TFileTime& FileTime)
{
    TDateTime v;
    if (!TryFileTimeToDateTime(FileTime, v))
        throw EConvertError(Format(RtlMsg(TRtlMsg::InvalidDateTime),
                                   {NumberText(static_cast<double>(FileTime.QuadPart()))}));
    return v;
}

bool TryDateTimeToFileTime(TDateTime Value, TFileTime& FileTime)
{
    Int64 day;
    Integer ms;
    // Values before the FILETIME epoch or past the last day of 9999 are refused.
    if (!SplitDateTime(Value, day, ms) || day < kFileTimeDay0 || day > kMaxDay) return false;
    FileTime = TFileTime::FromQuadPart(
        static_cast<UInt64>((day - kFileTimeDay0) * kTicksPerDay + Int64{ms} * kTicksPerMSec));
    return true;
}

TFileTime DateTimeToFileTime(TDateTime Value)
{
    TFileTime ft;
    if (!TryDateTimeToFileTime(Value, ft)) RaiseInvalidValue(Value);
    return ft;
}

} // namespace tarvik
