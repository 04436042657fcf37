// Command-line probe of the library: prints the locale the suite picked up and a few
// conversions, so a fresh build can be checked without a display.
#include "compute/TarvikConvert.h"
#include "compute/TarvikMath.h"
#include "globals/TarvikGlobals2.h"
#include "platform/rtl/FormatSettings.h"
#include <iostream>

int main()
{
    using namespace tarvik;
    const auto& f = FormatSettings;
    std::cout << "Tarvik 5.6.1 probe\n"
              << "decimal separator  : " << ToUtf8(String(1, f.DecimalSeparator)) << '\n'
              << "thousand separator : " << ToUtf8(String(1, f.ThousandSeparator)) << '\n'
              << "short date format  : " << ToUtf8(f.ShortDateFormat) << '\n'
              << "long time format   : " << ToUtf8(f.LongTimeFormat) << '\n'
              << "currency           : " << ToUtf8(f.CurrencyString) << " layout " << int(SystemCurrencyFormat)
              << ", negative " << int(SystemNegativeFormat) << '\n'
              << "1234567.891        : " << ToUtf8(FloatToGroupedText(1234567.891L, 2, false)) << '\n'
              << "gcd(84, 36)        : " << GreatestCommonDivisor(84, 36) << '\n';
    return 0;
}
