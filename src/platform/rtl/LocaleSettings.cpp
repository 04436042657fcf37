#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/LocaleTranslation.h"

#include <QChar>
#include <QLocale>
#include <QString>

#include <algorithm>

namespace tarvik {

namespace {

bool IsAsciiLetter(Char c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool IsSpace(Char c) { return QChar(c).isSpace(); }

// Bidi and other invisible format marks that some locales put into their patterns.
bool IsFormatMark(Char c) { return QChar(c).category() == QChar::Other_Format; }

bool IsDigit(Char c) { return QChar(c).isDigit(); }

// Letters that stand for a field in a Qt date/time pattern.
bool IsQtFieldLetter(Char c)
{
    switch (c) {
    case u'd': case u'M': case u'y': case u'h': case u'H': case u'm': case u's': case u'z':
    case u'a': case u'A': case u'p': case u'P': case u't':
        return true;
    default:
        return false;
    }
}

// The character that separates the fields of a pattern: the first gap between two
// fields that holds a single character other than a letter, a combining mark or a
// digit (blanks and format marks around it aside). Gaps holding quoted text or words
// are wording, not separators. 0 when there is none.
Char PatternSeparator(StringView pattern)
{
    bool quoted = false, afterField = false, wording = false;
    int count = 0;
    Char sep = 0;
    for (Char c : pattern) {
        if (c == u'\'') {
            quoted = !quoted;
            wording = true;
            continue;
        }
        if (quoted) continue;
        if (IsQtFieldLetter(c)) {
            if (afterField && !wording && count == 1) return sep;
            afterField = true;
            wording = false;
            count = 0;
            continue;
        }
        if (IsSpace(c) || IsFormatMark(c)) continue;
        if (QChar(c).isLetter() || QChar(c).isMark() || IsDigit(c)) {
            wording = true;
            continue;
        }
        ++count;
        sep = c;
    }
    return 0;
}

class PatternWriter {
public:
    void Field(StringView f)
    {
        FlushLiteral();
        fOut.append(f);
    }
    void Plain(Char c)
    {
        FlushLiteral();
        fOut.push_back(c);
    }
    void Literal(Char c) { fLiteral.push_back(c); }
    String Result()
    {
        FlushLiteral();
        StringView v(fOut);
        while (!v.empty() && IsSpace(v.back())) v.remove_suffix(1);
        while (!v.empty() && IsSpace(v.front())) v.remove_prefix(1);
        return String(v);
    }
    // Drops white space written right before (a dropped field takes its gap with it).
    void DropTrailingSpace()
    {
        FlushLiteral();
        while (!fOut.empty() && IsSpace(fOut.back())) fOut.pop_back();
    }
    // Drops what joined a dropped field to the text before it: white space, then an
    // opening bracket or a comma. Returns the closing bracket the field's own text still
    // owes, or 0.
    Char DropJoinBefore()
    {
        DropTrailingSpace();
        if (fOut.empty()) return 0;
        Char closer = 0;
        switch (fOut.back()) {
        case u'(': closer = u')'; break;
        case u'[': closer = u']'; break;
        case u'{': closer = u'}'; break;
        case u',': break;
        default: return 0;
        }
        fOut.pop_back();
        DropTrailingSpace();
        return closer;
    }

private:
    void FlushLiteral()
    {
        if (fLiteral.empty()) return;
        const Char q = fLiteral.find(u'\'') == String::npos ? u'\'' : u'"';
        fOut.push_back(q);
        fOut.append(fLiteral);
        fOut.push_back(q);
        fLiteral.clear();
    }
    String fOut, fLiteral;
};

std::size_t RunLength(StringView s, std::size_t i)
{
    std::size_t n = 1;
    while (i + n < s.size() && s[i + n] == s[i]) ++n;
    return n;
}

} // namespace

String TranslateQtPattern(StringView Pattern, Char Separator, Char Marker)
{
    PatternWriter w;
    bool dropSpaceAfter = false;
    Char dropCloser = 0;
    for (std::size_t i = 0; i < Pattern.size();) {
        const Char c = Pattern[i];
        if (dropSpaceAfter && IsSpace(c)) {
            ++i;
            continue;
        }
        if (dropCloser && c == dropCloser) {
            dropCloser = 0;
            ++i;
            continue;
        }
        dropSpaceAfter = false;
        dropCloser = 0;
        if (c == u'\'') {
            // Quoted text; two quotes stand for one quote character.
            if (i + 1 < Pattern.size() && Pattern[i + 1] == u'\'') {
                w.Literal(u'\'');
                i += 2;
                continue;
            }
            ++i;
            while (i < Pattern.size()) {
                if (Pattern[i] == u'\'') {
                    if (i + 1 < Pattern.size() && Pattern[i + 1] == u'\'') {
                        w.Literal(u'\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                w.Literal(Pattern[i++]);
            }
            continue;
        }
        const std::size_t n = RunLength(Pattern, i);
        switch (c) {
        case u'd': w.Field(n == 1 ? u"d" : n == 2 ? u"dd" : n == 3 ? u"ddd" : u"dddd"); break;
        case u'M': w.Field(n == 1 ? u"m" : n == 2 ? u"mm" : n == 3 ? u"mmm" : u"mmmm"); break;
        case u'y': w.Field(n == 2 ? u"yy" : u"yyyy"); break;
        case u'h':
        case u'H': w.Field(n == 1 ? u"h" : u"hh"); break;
        case u'm': w.Field(n == 1 ? u"n" : u"nn"); break;
        case u's': w.Field(n == 1 ? u"s" : u"ss"); break;
        case u'z': w.Field(n >= 3 ? u"zzz" : u"z"); break;
        case u'A':
        case u'a': {
            // "AP"/"A" upper-case, "ap"/"a" lower-case day halves.
            const bool upper = c == u'A';
            std::size_t len = 1;
            if (i + 1 < Pattern.size() && (Pattern[i + 1] == u'P' || Pattern[i + 1] == u'p')) len = 2;
            w.Field(upper ? u"AMPM" : u"ampm");
            i += len;
            continue;
        }
        case u't':
            // Time-zone names have no place in the runtime's patterns; the brackets,
            // comma and blanks that set the name off go with it ("h:mm:ss (t)",
            // "h:mm:ss a, t"), or they would stand alone in every time written.
            dropCloser = w.DropJoinBefore();
            dropSpaceAfter = true;
            break;
        case u'B':
            // A day period Qt does not know and leaves as it stands ("Bh:mm"): the
            // hours without it are the plain 24-hour ones.
            w.DropTrailingSpace();
            dropSpaceAfter = true;
            break;
        default:
            if (Separator && c == Separator) {
                for (std::size_t k = 0; k < n; ++k) w.Plain(Marker);
            } else if (c == u'/' || c == u':' || c == u'"' || IsAsciiLetter(c)) {
                for (std::size_t k = 0; k < n; ++k) w.Literal(c);
            } else {
                for (std::size_t k = 0; k < n; ++k) w.Plain(c);
            }
            break;
        }
        i += n;
    }
    return w.Result();
}

namespace {

struct CurrencyShape {
    bool SymbolBefore = true;
    bool Space = false;       // white space between symbol and number
    bool Brackets = false;
    enum { None, Front, Middle, Back } Sign = None;
    int Decimals = -1;
};

CurrencyShape Analyse(StringView text, StringView symbol, StringView negativeSign)
{
    CurrencyShape shape;
    const std::size_t symPos = symbol.empty() ? StringView::npos : text.find(symbol);
    const std::size_t symEnd = symPos == StringView::npos ? StringView::npos : symPos + symbol.size();
    auto inSymbol = [&](std::size_t i) { return symPos != StringView::npos && i >= symPos && i < symEnd; };

    std::size_t numStart = StringView::npos, numEnd = StringView::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (inSymbol(i) || !IsDigit(text[i])) continue;
        if (numStart == StringView::npos) numStart = i;
        numEnd = i + 1;
    }
    if (numStart == StringView::npos) return shape;
    // Digits after the first non-digit inside the number are the decimals.
    shape.Decimals = 0;
    bool afterPoint = false;
    for (std::size_t i = numStart; i < numEnd; ++i) {
        if (IsDigit(text[i])) {
            if (afterPoint) ++shape.Decimals;
        } else {
            afterPoint = true;
        }
    }

    std::size_t signPos = StringView::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (inSymbol(i) || (i >= numStart && i < numEnd)) continue;
        const Char c = text[i];
        if (c == u'(' || c == u')') shape.Brackets = true;
        const bool isSign = (!negativeSign.empty() && text.substr(i).starts_with(negativeSign)) || c == u'-' ||
                            c == u'\u2212';
        if (isSign && signPos == StringView::npos) signPos = i;
    }
    if (symPos != StringView::npos) {
        shape.SymbolBefore = symPos < numStart;
        const std::size_t from = shape.SymbolBefore ? symEnd : numEnd;
        const std::size_t to = shape.SymbolBefore ? numStart : symPos;
        for (std::size_t i = from; i < to; ++i)
            if (IsSpace(text[i])) shape.Space = true;
    }
    if (signPos != StringView::npos) {
        const std::size_t first = std::min(numStart, symPos);
        const std::size_t last = symPos == StringView::npos ? numEnd : std::max(numEnd, symEnd);
        shape.Sign = signPos < first ? CurrencyShape::Front : signPos >= last ? CurrencyShape::Back : CurrencyShape::Middle;
    }
    return shape;
}

} // namespace

Byte PositiveCurrencyLayout(StringView Text, StringView Symbol)
{
    const CurrencyShape s = Analyse(Text, Symbol, StringView());
    return static_cast<Byte>((s.SymbolBefore ? 0 : 1) + (s.Space ? 2 : 0));
}

Byte NegativeCurrencyLayout(StringView Text, StringView Symbol, StringView NegativeSign)
{
    const CurrencyShape s = Analyse(Text, Symbol, NegativeSign);
    const bool before = s.SymbolBefore, space = s.Space;
    if (s.Brackets) return before ? (space ? 14 : 0) : (space ? 15 : 4);
    switch (s.Sign) {
    case CurrencyShape::Front: return before ? (space ? 9 : 1) : (space ? 8 : 5);
    case CurrencyShape::Middle: return before ? (space ? 12 : 2) : (space ? 13 : 6);
    case CurrencyShape::Back: return before ? (space ? 11 : 3) : (space ? 10 : 7);
    case CurrencyShape::None: break;
    }
    return 1;
}

TFormatSettings FormatSettingsFromLocale(const QLocale& Locale)
{
    if (Locale.language() == QLocale::C) return EnglishUSFormatSettings();
    TFormatSettings f;
    const QString dec = Locale.decimalPoint();
    const QString group = Locale.groupSeparator();
    if (!dec.isEmpty()) f.DecimalSeparator = dec.at(0).unicode();
    if (!group.isEmpty()) f.ThousandSeparator = group.at(0).unicode();

    const String shortDate = Locale.dateFormat(QLocale::ShortFormat).toStdU16String();
    const String longDate = Locale.dateFormat(QLocale::LongFormat).toStdU16String();
    const String shortTime = Locale.timeFormat(QLocale::ShortFormat).toStdU16String();
    const String longTime = Locale.timeFormat(QLocale::LongFormat).toStdU16String();
    const Char dateSep = PatternSeparator(shortDate);
    Char timeSep = PatternSeparator(shortTime);
    if (!timeSep) timeSep = PatternSeparator(longTime);
    f.DateSeparator = dateSep ? dateSep : u'/';
    f.TimeSeparator = timeSep ? timeSep : u':';
    f.ShortDateFormat = TranslateQtPattern(shortDate, dateSep, u'/');
    // A two-digit year loses the century on the way back; show all four digits.
    if (f.ShortDateFormat.find(u"yyyy") == String::npos) {
        const auto p = f.ShortDateFormat.find(u"yy");
        if (p != String::npos) f.ShortDateFormat.insert(p, u"yy");
    }
    // In long dates the punctuation is part of the wording ("d. MMMM"), not a separator.
    f.LongDateFormat = TranslateQtPattern(longDate, 0, u'/');
    f.ShortTimeFormat = TranslateQtPattern(shortTime, timeSep, u':');
    f.LongTimeFormat = TranslateQtPattern(longTime, timeSep, u':');
    f.TimeAMString = Locale.amText().toStdU16String();
    f.TimePMString = Locale.pmText().toStdU16String();

    for (int m = 1; m <= 12; ++m) {
        f.LongMonthNames[m - 1] = Locale.standaloneMonthName(m, QLocale::LongFormat).toStdU16String();
        f.ShortMonthNames[m - 1] = Locale.standaloneMonthName(m, QLocale::ShortFormat).toStdU16String();
    }
    for (int d = 0; d < 7; ++d) {
        const int qtDay = d == 0 ? 7 : d;  // Qt counts from Monday = 1 to Sunday = 7
        f.LongDayNames[d] = Locale.standaloneDayName(qtDay, QLocale::LongFormat).toStdU16String();
        f.ShortDayNames[d] = Locale.standaloneDayName(qtDay, QLocale::ShortFormat).toStdU16String();
    }

    const String symbol = Locale.currencySymbol(QLocale::CurrencySymbol).toStdU16String();
    const String positive = Locale.toCurrencyString(1.1).toStdU16String();
    const String negative = Locale.toCurrencyString(-1.1).toStdU16String();
    f.CurrencyString = symbol;
    f.CurrencyFormat = PositiveCurrencyLayout(positive, symbol);
    f.NegCurrFormat = NegativeCurrencyLayout(negative, symbol, Locale.negativeSign().toStdU16String());
    const CurrencyShape shape = Analyse(positive, symbol, StringView());
    f.CurrencyDecimals = static_cast<Byte>(shape.Decimals < 0 ? 2 : shape.Decimals);
    return f;
}

TFormatSettings LocaleFormatSettings()
{
    return FormatSettingsFromLocale(QLocale::system());
}

} // namespace tarvik
