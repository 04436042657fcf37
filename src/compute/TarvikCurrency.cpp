#include "compute/TarvikCurrency.h"
#include "compute/TarvikConvert.h"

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

} // namespace tarvik
