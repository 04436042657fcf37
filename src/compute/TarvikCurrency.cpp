#include "compute/TarvikCurrency.h"
#include "compute/TarvikConvert.h"
#include "compute/TarvikMath.h"
#include "globals/TarvikGlobals2.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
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

// A process-wide switch set for one scope, restored also when an error passes.
class TRestoreScope {
public:
    TRestoreScope(bool& Switch, bool Value) : fSwitch(Switch), fSaved(Switch) { fSwitch = Value; }
    ~TRestoreScope() { fSwitch = fSaved; }
    TRestoreScope(const TRestoreScope&) = delete;
    TRestoreScope& operator=(const TRestoreScope&) = delete;

private:
    bool& fSwitch;
    bool fSaved;
};

// The symbol placed by the placement in force.
String PlaceSymbol(String S)
{
    const String& sym = FormatSettings.CurrencyString;
    switch (SystemCurrencyFormat) {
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
String DecoratedAmount(Extended X, TWriter&& Write)
{
    if (BlankZeroValues && FloatIsZero(X)) return String();
    String text;
    {
        TRestoreScope plus(ShowPlusSign, false);
        TRestoreScope blank(BlankZeroValues, false);
        text = Write(std::fabs(X));
    }
    return DecorateCurrencyText(text, X < 0 && HasNonZeroDigit(text));
}

} // namespace

void GetSystemCurrencyFormat(String& CurrencyStr, TCurrencyFormatType& CurrencyFormat,
                             TNegativeFormatType& NegativeFormat)
{
    CurrencyStr = FormatSettings.CurrencyString;
    CurrencyFormat = static_cast<TCurrencyFormatType>(FormatSettings.CurrencyFormat & 3);
    NegativeFormat = NegativeFormatOfLocale(FormatSettings.NegCurrFormat);
}

String DecorateCurrencyText(StringView S, bool Negative)
{
    const TNegativeFormatType n = SystemNegativeFormat;
    String s(S);
    if (!Negative) return ShowCurrencySymbol ? PlaceSymbol(std::move(s)) : s;
    if (ShowCurrencySymbol) {
        if (n == nftFrontAfter) s = u"-" + s;
        else if (n == nftBackBefore) s += u"-";
        s = PlaceSymbol(std::move(s));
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

String CurrencyFloatToText(Byte Decimals, Extended X)
{
    return DecoratedAmount(X, [&](Extended M) { return FloatToFixedText(M, Decimals); });
}

String CurrencyFloatToGroupedText(Byte Decimals, Extended X)
{
    return DecoratedAmount(X, [&](Extended M) { return FloatToGroupedText(M, Decimals, false); });
}

String CurrencyToText(Byte Decimals, Currency C)
{
    if (BlankZeroValues && FloatIsZero(CurrencyValueToFloat(C))) return String();
    if (Decimals > 4) Decimals = 4;
    // The exact amount: whole part and ten-thousandths of the magnitude.
    const UInt64 magnitude = C.Raw < 0 ? UInt64{0} - static_cast<UInt64>(C.Raw) : static_cast<UInt64>(C.Raw);
    UInt64 whole = magnitude / 10000;
    UInt64 fraction = magnitude % 10000;
    String text;
    {
        TRestoreScope plus(ShowPlusSign, false);
        TRestoreScope blank(BlankZeroValues, false);
        if (Decimals == 0) {
            if (fraction > 5000 || (fraction == 5000 && whole % 2 == 1)) ++whole;
            text = Int64ToText(static_cast<Int64>(whole));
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
            text = Int64ToText(static_cast<Int64>(whole)) + FormatSettings.DecimalSeparator +
                   IntToZeroText(static_cast<Integer>(fraction), 4).substr(0, Decimals);
        }
    }
    return DecorateCurrencyText(text, C.Raw < 0);
}

String RemoveCurrencyText(StringView S)
{
    String s(S);
    const String& sym = FormatSettings.CurrencyString;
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

bool ReadCurrencyText(StringView Text, Extended& Value)
{
    try {
        if (!TryTextToFloat(RemoveCurrencyText(Text), Value)) Value = 0;
        return true;
    } catch (const EConvertError&) {
        Value = 0;
        return false;
    }
}

} // namespace tarvik
