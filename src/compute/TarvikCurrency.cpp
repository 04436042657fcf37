#include "compute/TarvikCurrency.h"
#include "compute/TarvikConvert.h"
#include "compute/TarvikMath.h"
#include "globals/TarvikGlobals2.h"
#include "globals/TarvikMessages.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"
#include <algorithm>
#include <cmath>

namespace tarvik {

const std::array<String, EMUCurrencyCount + 1> EMUCurrencyCodes{
    u"", u"ATS", u"BEF", u"FIM", u"FRF", u"DEM", u"IEP", u"ITL", u"LUF", u"NLG", u"PTE", u"ESP", u"GRD"};

const std::array<String, EMUCurrencyCount + 1> EMUCurrencyNames{
    u"",
    u"Austria, Schilling",
    u"Belgium, Franc",
    u"Finland, Markka",
    u"France, Franc",
    u"German, Mark (Deutsche Mark)",
    u"Ireland, Punt",
    u"Italy, Lira",
    u"Luxembourg, Franc",
    u"Netherlands, Guilder",
    u"Portugal, Escudo",
    u"Spain, Peseta",
    u"Greece, Drachmes"};

const std::array<Extended, EMUCurrencyCount + 1> EMUEuroRates{
    0.0L, 13.7603L, 40.3399L, 5.94573L, 6.55957L, 1.95583L, 0.787564L,
    1936.27L, 40.3399L, 2.20371L, 200.482L, 166.386L, 340.75L};

Integer EMUIndexOfCode(StringView S)
{
    const String code = UpperText(S);
    for (Integer i = 1; i <= EMUCurrencyCount; ++i)
        if (EMUCurrencyCodes[i] == code) return i;
    return 0;
}

Integer EMUIndexOfName(StringView S)
{
    if (S.empty()) return 0;
    const String part = UpperText(S);
    for (Integer i = 1; i <= EMUCurrencyCount; ++i)
        if (UpperText(EMUCurrencyNames[i]).find(part) != String::npos) return i;
    return 0;
}

// ============================================================================
// Currency

bool TryFloatToCurrency(Extended X, Currency& C)
{
    // nearbyint rounds halves to even in the default rounding mode.
    const Extended r = std::nearbyint(X * 10000.0L);
    // 2^63 is exact in Extended, and every whole number below it is.
    if (!(r >= -9223372036854775808.0L && r < 9223372036854775808.0L)) return false;
    C = Currency::FromRaw(static_cast<Int64>(r));
    return true;
}

Currency FloatToCurrency(Extended X)
{
    Currency c;
    if (TryFloatToCurrency(X, c)) return c;
    if (std::isnan(X)) return Currency{};
    return X < 0 ? MinCurrency : MaxCurrency;
}

Extended CurrencyValueToFloat(Currency C)
{
    return static_cast<Extended>(C.Raw) / 10000.0L;
}

// ============================================================================
// Currency text

namespace {

// The options the amount itself is written with: the layout places the sign, and a
// zero amount was blanked (or not) before.
TConvertOptions PlainAmount(const TConvertOptions& Options)
{
    TConvertOptions o = Options;
    o.ShowPlusSign = false;
    o.BlankZeroValues = false;
    return o;
}

inline bool IsZeroAmount(Extended X, const TConvertOptions& Options)
{
    return std::fabs(X) < Options.FloatTolerance;
}

// The symbol placed by the placement in force.
String PlaceSymbol(String S, const TFormatSettings& fs, const TConvertOptions& Options)
{
    const String& sym = fs.CurrencyString;
    switch (Options.CurrencyFormat) {
    case cftSymVal: return sym + S;
    case cftValSym: return S + sym;
    case cftSymSpaceVal: return sym + u" " + S;
    case cftValSpaceSym: return S + u" " + sym;
    }
    return S;
}

// Whether fixed text holds a digit other than 0 (so it does not stand for zero).
bool HasNonZeroDigit(StringView S)
{
    return std::any_of(S.begin(), S.end(), [](Char c) { return c >= u'1' && c <= u'9'; });
}

// The magnitude of X as FloatToFixedText or FloatToGroupedText writes it (no plus sign:
// the layout places the sign), decorated.
template <class TWriter>
String DecoratedAmount(Extended X, const TFormatSettings& fs, const TConvertOptions& Options, TWriter&& Write)
{
    if (Options.BlankZeroValues && IsZeroAmount(X, Options)) return String();
    const String text = Write(std::fabs(X), PlainAmount(Options));
    return DecorateCurrencyText(text, X < 0 && HasNonZeroDigit(text), fs, Options);
}

} // namespace

void SetCurrencyLayout(TConvertOptions& Options, const TFormatSettings& Settings)
{
    Options.CurrencyFormat = static_cast<TCurrencyFormatType>(Settings.CurrencyFormat & 3);
    Options.NegativeFormat = NegativeFormatOfLocale(Settings.NegCurrFormat);
}

void GetSystemCurrencyFormat(String& CurrencyStr, TCurrencyFormatType& CurrencyFormat,
                             TNegativeFormatType& NegativeFormat, const TFormatSettings& Settings)
{
    CurrencyStr = Settings.CurrencyString;
    CurrencyFormat = static_cast<TCurrencyFormatType>(Settings.CurrencyFormat & 3);
    NegativeFormat = NegativeFormatOfLocale(Settings.NegCurrFormat);
}

void GetSystemCurrencyFormat(String& CurrencyStr, TCurrencyFormatType& CurrencyFormat,
                             TNegativeFormatType& NegativeFormat)
{
    GetSystemCurrencyFormat(CurrencyStr, CurrencyFormat, NegativeFormat, FormatSettings);
}

String DecorateCurrencyText(StringView S, bool Negative, const TFormatSettings& Settings, const TConvertOptions& Options)
{
    const TNegativeFormatType n = Options.NegativeFormat;
    String s(S);
    if (!Negative) return Options.ShowCurrencySymbol ? PlaceSymbol(std::move(s), Settings, Options) : s;
    if (Options.ShowCurrencySymbol) {
        if (n == nftFrontAfter) s = u"-" + s;
        else if (n == nftBackBefore) s += u"-";
        s = PlaceSymbol(std::move(s), Settings, Options);
        switch (n) {
        case nftBrackets: return u"(" + s + u")";
        case nftFront: return u"-" + s;
        case nftBack: return s + u"-";
        default: return s;
        }
    }
    switch (n) {
    case nftBrackets: return u"(" + s + u")";
    case nftFront:
    case nftFrontAfter: return u"-" + s;
    case nftBack:
    case nftBackBefore: return s + u"-";
    }
    return s;
}

String DecorateCurrencyText(StringView S, bool Negative)
{
    return DecorateCurrencyText(S, Negative, FormatSettings, TConvertOptions::Current());
}

String CurrencyFloatToText(Byte Decimals, Extended X, const TFormatSettings& Settings, const TConvertOptions& Options)
{
    return DecoratedAmount(X, Settings, Options, [&](Extended M, const TConvertOptions& O) {
        return FloatToFixedText(M, Decimals, Settings, O);
    });
}

String CurrencyFloatToText(Byte Decimals, Extended X)
{
    return CurrencyFloatToText(Decimals, X, FormatSettings, TConvertOptions::Current());
}

String CurrencyFloatToGroupedText(Byte Decimals, Extended X, const TFormatSettings& Settings,
                                  const TConvertOptions& Options)
{
    return DecoratedAmount(X, Settings, Options, [&](Extended M, const TConvertOptions& O) {
        return FloatToGroupedText(M, Decimals, false, Settings, O);
    });
}

String CurrencyFloatToGroupedText(Byte Decimals, Extended X)
{
    return CurrencyFloatToGroupedText(Decimals, X, FormatSettings, TConvertOptions::Current());
}

String CurrencyToText(Byte Decimals, Currency C, const TFormatSettings& Settings, const TConvertOptions& Options)
{
    if (Options.BlankZeroValues && IsZeroAmount(CurrencyValueToFloat(C), Options)) return String();
    if (Decimals > 4) Decimals = 4;
    // The exact amount: whole part and ten-thousandths of the magnitude.
    const UInt64 magnitude = C.Raw < 0 ? UInt64{0} - static_cast<UInt64>(C.Raw) : static_cast<UInt64>(C.Raw);
    UInt64 whole = magnitude / 10000;
    UInt64 fraction = magnitude % 10000;
    String text;
    {
        const TConvertOptions plain = PlainAmount(Options);
        if (Decimals == 0) {
            if (fraction > 5000 || (fraction == 5000 && whole % 2 == 1)) ++whole;
            text = IntToText(static_cast<Int64>(whole), plain);
        } else {
            if (Decimals < 4) {
                const UInt64 unit = Decimals == 1 ? 1000 : Decimals == 2 ? 100 : 10;
                const UInt64 rest = fraction % unit;
                if (rest > unit / 2 || (rest == unit / 2 && (fraction / unit) % 2 == 1)) fraction += unit;
                if (fraction > 10000) {
                    ++whole;
                    fraction %= 10000;
                }
            }
            text = IntToText(static_cast<Int64>(whole), plain) + Settings.DecimalSeparator +
                   IntToZeroText(static_cast<Integer>(fraction), 4, plain).substr(0, Decimals);
        }
    }
    return DecorateCurrencyText(text, C.Raw < 0, Settings, Options);
}

String CurrencyToText(Byte Decimals, Currency C)
{
    return CurrencyToText(Decimals, C, FormatSettings, TConvertOptions::Current());
}

String RemoveCurrencyText(StringView S, const TFormatSettings& Settings)
{
    String s(S);
    const String& sym = Settings.CurrencyString;
    if (sym.empty()) return s;
    // Compared code unit by code unit in upper case, so positions stay where they are.
    String upperSym(sym.size(), 0);
    std::transform(sym.begin(), sym.end(), upperSym.begin(), UpCaseChar);
    String upper(s.size(), 0);
    std::transform(s.begin(), s.end(), upper.begin(), UpCaseChar);
    for (std::size_t p; (p = upper.find(upperSym)) != String::npos;) {
        s.erase(p, sym.size());
        upper.erase(p, sym.size());
    }
    return s;
}

String RemoveCurrencyText(StringView S)
{
    return RemoveCurrencyText(S, FormatSettings);
}

namespace {

inline bool IsDigitChar(Char c) { return c >= u'0' && c <= u'9'; }

// Whether S, whole, is what the platform's float scan reads: an optional sign, digits
// with at most one decimal separator (at least one digit), an optional exponent with
// digits of its own.
bool IsScanNumber(StringView S, Char Decimal)
{
    std::size_t i = 0;
    const std::size_t n = S.size();
    if (i < n && (S[i] == u'+' || S[i] == u'-')) ++i;
    bool digits = false;
    while (i < n && IsDigitChar(S[i])) ++i, digits = true;
    if (i < n && S[i] == Decimal) {
        ++i;
        while (i < n && IsDigitChar(S[i])) ++i, digits = true;
    }
    if (!digits) return false;
    if (i < n && (S[i] == u'E' || S[i] == u'e')) {
        ++i;
        if (i < n && (S[i] == u'+' || S[i] == u'-')) ++i;
        bool exponent = false;
        while (i < n && IsDigitChar(S[i])) ++i, exponent = true;
        if (!exponent) return false;
    }
    return i == n;
}

// The number of an amount text (no symbol) as the float reader cleans it: "%", the
// thousands separator and the brackets taken out, minus signs taken off both ends
// (Negative). Number is empty for blank text and lone signs and separators, which count
// as 0 (the float reader drops them: the decimal separator only when its code is below
// 256); false when what is left is no number as a whole.
bool CleanAmountText(StringView S, String& Number, bool& Negative, const TFormatSettings& fs)
{
    const Char thousand = fs.ThousandSeparator;
    const Char decimal = fs.DecimalSeparator;
    Negative = false;
    String t;
    t.reserve(S.size());
    for (Char c : S) {
        if (c == u'%' || c == thousand) continue;
        if (c == u'(' || c == u')') {
            Negative = true;
            continue;
        }
        t.push_back(c);
    }
    StringView v = TrimView(t);
    while (!v.empty() && v.front() == u'-') {
        v.remove_prefix(1);
        Negative = true;
    }
    while (!v.empty() && v.back() == u'-') {
        v.remove_suffix(1);
        Negative = true;
    }
    v = TrimView(v);
    const bool lone = std::all_of(v.begin(), v.end(), [decimal](Char c) {
        return c <= 32 || c == u'+' || c == u'-' || (decimal < 256 && c == decimal);
    });
    Number.clear();
    if (lone) return true;
    if (!IsScanNumber(v, decimal)) return false;
    Number.assign(v);
    return true;
}

// Number (as CleanAmountText leaves it) times 10000, in decimal: the digits and the
// power of ten they stand at, rounded half to even at the unit.
TCurrencyTextCheck NumberToCurrency(StringView Number, bool Negative, Currency& C, Char decimal)
{
    std::size_t i = 0;
    const std::size_t n = Number.size();
    // The minus marks are gone; a plus may stand in front.
    if (i < n && Number[i] == u'+') ++i;
    String digits; // significant digits, no leading zeros
    long long power = 4; // of the last digit, in ten-thousandths
    for (; i < n && IsDigitChar(Number[i]); ++i)
        if (!digits.empty() || Number[i] != u'0') digits.push_back(Number[i]);
    if (i < n && Number[i] == decimal) {
        for (++i; i < n && IsDigitChar(Number[i]); ++i) {
            --power;
            if (!digits.empty() || Number[i] != u'0') digits.push_back(Number[i]);
        }
    }
    if (i < n) {
        // The exponent: its size only matters up to where every amount is out of range
        // or rounds to 0.
        ++i;
        bool negativeExponent = false;
        if (Number[i] == u'+' || Number[i] == u'-') negativeExponent = Number[i++] == u'-';
        long long exponent = 0;
        for (; i < n; ++i)
            if (exponent < 1000000000) exponent = exponent * 10 + (Number[i] - u'0');
        power += negativeExponent ? -exponent : exponent;
    }
    if (digits.empty()) {
        C = Currency{};
        return TCurrencyTextCheck::Ok;
    }
    const long long count = static_cast<long long>(digits.size());
    // Digits in front of the unit: the whole count of ten-thousandths.
    const long long whole = count + power;
    if (whole > 19) return TCurrencyTextCheck::OutOfRange;
    UInt64 magnitude = 0;
    for (long long k = 0; k < std::min(whole, count); ++k) magnitude = magnitude * 10 + (digits[k] - u'0');
    for (long long k = count; k < whole; ++k) magnitude *= 10;
    if (whole >= 0 && whole < count) {
        const Char first = digits[static_cast<std::size_t>(whole)];
        const bool beyondHalf = std::any_of(digits.begin() + whole + 1, digits.end(), [](Char c) { return c != u'0'; });
        if (first > u'5' || (first == u'5' && (beyondHalf || magnitude % 2 == 1))) ++magnitude;
    }
    const UInt64 limit = Negative ? UInt64{1} << 63 : (UInt64{1} << 63) - 1;
    if (magnitude > limit) return TCurrencyTextCheck::OutOfRange;
    C = Currency::FromRaw(Negative ? static_cast<Int64>(UInt64{0} - magnitude) : static_cast<Int64>(magnitude));
    return TCurrencyTextCheck::Ok;
}

} // namespace

String StripCurrencySymbol(StringView S, const TFormatSettings& Settings, const TConvertOptions& Options)
{
    String s(TrimView(S));
    const String& sym = Settings.CurrencyString;
    if (sym.empty()) return s;
    const auto symbolAt = [&](std::size_t p) {
        if (p + sym.size() > s.size()) return false;
        for (std::size_t k = 0; k < sym.size(); ++k)
            if (UpCaseChar(s[p + k]) != UpCaseChar(sym[k])) return false;
        return true;
    };
    // The sign marks and blanks a layout puts around the symbol.
    const auto isMark = [](Char c) { return c <= 32 || c == u'(' || c == u')' || c == u'-'; };
    const auto stripFront = [&] {
        std::size_t front = 0;
        while (front < s.size() && isMark(s[front])) ++front;
        if (!symbolAt(front)) return false;
        s.erase(front, sym.size());
        return true;
    };
    const auto stripBack = [&] {
        std::size_t back = s.size();
        while (back > 0 && isMark(s[back - 1])) --back;
        if (back < sym.size() || !symbolAt(back - sym.size())) return false;
        s.erase(back - sym.size(), sym.size());
        return true;
    };
    // One symbol, looked for first where the placement in force puts it (so that a symbol
    // the amount could also begin or end with is taken from the right end).
    const bool inFront = Options.CurrencyFormat == cftSymVal || Options.CurrencyFormat == cftSymSpaceVal;
    if (inFront ? !stripFront() : !stripBack()) {
        if (inFront) stripBack();
        else stripFront();
    }
    return String(TrimView(s));
}

String StripCurrencySymbol(StringView S)
{
    return StripCurrencySymbol(S, FormatSettings, TConvertOptions::Current());
}

bool ReadCurrencyText(StringView Text, Extended& Value, const TFormatSettings& Settings, const TConvertOptions& Options)
{
    Value = 0;
    String number;
    bool negative = false;
    if (!CleanAmountText(StripCurrencySymbol(Text, Settings, Options), number, negative, Settings)) return false;
    if (number.empty()) return true;
    Extended v = 0;
    // The float scan reads what IsScanNumber passed; only an amount beyond Extended fails.
    if (!TryStrToFloat(number, v, Settings.DecimalSeparator)) return false;
    Value = negative ? -v : v;
    return true;
}

bool ReadCurrencyText(StringView Text, Extended& Value)
{
    return ReadCurrencyText(Text, Value, FormatSettings, TConvertOptions::Current());
}

TCurrencyTextCheck TryTextToCurrency(StringView S, Currency& C, const TFormatSettings& Settings)
{
    String number;
    bool negative = false;
    if (!CleanAmountText(S, number, negative, Settings)) return TCurrencyTextCheck::Malformed;
    return NumberToCurrency(number, negative, C, Settings.DecimalSeparator);
}

TCurrencyTextCheck TryTextToCurrency(StringView S, Currency& C)
{
    return TryTextToCurrency(S, C, FormatSettings);
}

TCurrencyTextCheck ReadCurrencyTextExact(StringView Text, Currency& C, const TFormatSettings& Settings,
                                         const TConvertOptions& Options)
{
    return TryTextToCurrency(StripCurrencySymbol(Text, Settings, Options), C, Settings);
}

TCurrencyTextCheck ReadCurrencyTextExact(StringView Text, Currency& C)
{
    return ReadCurrencyTextExact(Text, C, FormatSettings, TConvertOptions::Current());
}

String CurrencyValueToText(Byte Decimals, Currency C, bool Grouped, const TFormatSettings& Settings,
                           const TConvertOptions& Options)
{
    if (Options.BlankZeroValues && C.Raw == 0) return String();
    const UInt64 magnitude = C.Raw < 0 ? UInt64{0} - static_cast<UInt64>(C.Raw) : static_cast<UInt64>(C.Raw);
    UInt64 whole = magnitude / 10000;
    UInt64 fraction = magnitude % 10000;
    if (Decimals < 4) {
        const UInt64 unit = Decimals == 0 ? 10000 : Decimals == 1 ? 1000 : Decimals == 2 ? 100 : 10;
        const UInt64 rest = fraction % unit;
        fraction -= rest;
        if (rest * 2 >= unit) fraction += unit;
        if (fraction >= 10000) {
            ++whole;
            fraction -= 10000;
        }
    }
    String text;
    {
        const TConvertOptions plain = PlainAmount(Options);
        const String digits = IntToText(static_cast<Int64>(whole), plain);
        text = Grouped ? GroupDigits(digits, false, Settings) : digits;
        if (Decimals > 0) {
            String decimals = IntToZeroText(static_cast<Integer>(fraction), 4, plain);
            decimals.resize(Decimals, u'0');
            text += Settings.DecimalSeparator + decimals;
        }
    }
    return DecorateCurrencyText(text, C.Raw < 0 && (whole != 0 || fraction != 0), Settings, Options);
}

String CurrencyValueToText(Byte Decimals, Currency C, bool Grouped)
{
    return CurrencyValueToText(Decimals, C, Grouped, FormatSettings, TConvertOptions::Current());
}

bool CurrencySymbolCollides(StringView S, Char Thousands, Char Decimal)
{
    const StringView t = TrimView(S);
    bool other = false;
    for (Char c : t) {
        if (IsDigitChar(c) || c == u'+' || c == u'-' || c == u'(' || c == u')') return true;
        if (!(c <= 32 || c == Thousands || c == Decimal || c == u'.' || c == u',')) other = true;
    }
    return !t.empty() && !other;
}

void CheckCurrencySymbol(StringView S, Char Thousands, Char Decimal)
{
    if (CurrencySymbolCollides(S, Thousands, Decimal))
        throw EInvalidOperation(Format(Msg(TNuvMsg::CurrencyStrCollides), {TrimText(S)}));
}

} // namespace tarvik
