#include "globals/TarvikGlobals2.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Strings.h"
#include <memory>

namespace tarvik {

TCurrencyFormatType SystemCurrencyFormat = cftSymVal;
TNegativeFormatType SystemNegativeFormat = nftFront;

// The runtime's default record holds the English names.
const std::array<String, 7> EnglishDayNames = TFormatSettings{}.LongDayNames;
const std::array<String, 12> EnglishMonthNames = TFormatSettings{}.LongMonthNames;

// -- Colour-set defaults
TNuvColorSetDefaults ColorSetDefaults;

TNegativeFormatType NegativeFormatOfLocale(int NegCurrFormat)
{
    static constexpr TNegativeFormatType map[16] = {
        nftBrackets, nftFront, nftFrontAfter, nftBack,        // ($1.1) -$1.1 $-1.1 $1.1-
        nftBrackets, nftFront, nftBackBefore, nftBack,        // (1.1$) -1.1$ 1.1-$ 1.1$-
        nftFront,    nftFront, nftBack,       nftBack,        // -1.1 $ -$ 1.1 1.1 $- $ 1.1-
        nftFrontAfter, nftBackBefore, nftBrackets, nftBrackets // $ -1.1 1.1- $ ($ 1.1) (1.1 $)
    };
    return NegCurrFormat >= 0 && NegCurrFormat < 16 ? map[NegCurrFormat] : nftFront;
}

namespace {
void DeriveCurrencyLayouts()
{
    SystemCurrencyFormat = static_cast<TCurrencyFormatType>(FormatSettings.CurrencyFormat & 3);
    SystemNegativeFormat = NegativeFormatOfLocale(FormatSettings.NegCurrFormat);
}
} // namespace

void InitGlobals2()
{
    ReloadFormatSettings();
    DeriveCurrencyLayouts();
}

// -- Custom colours
namespace {
const std::unique_ptr<TStringList> gCustomColorList = std::make_unique<TStringList>();
} // namespace
TStringList* const CustomColorList = gCustomColorList.get();

namespace {
// Before any form exists, as the rest of the suite expects. FormatSettings already
// holds the locale (it is initialised first), so only the layouts are derived here.
const bool gGlobals2Ready = (DeriveCurrencyLayouts(), true);
} // namespace

} // namespace tarvik
