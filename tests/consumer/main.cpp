// Uses the installed package exactly as an application would.
#include "compute/TarvikConvert.h"
#include "compute/TarvikMath.h"
#include "platform/rtl/FormatSettings.h"
#include <iostream>

int main()
{
    using namespace tarvik;
    // The expected text "1,234,567" assumes a comma thousand separator and a dot decimal
    // separator, so both global settings are fixed before the check.
    FormatSettings.ThousandSeparator = u',';
    FormatSettings.DecimalSeparator = u'.';
    const bool ok = Int64ToGroupedText(1234567, false) == u"1,234,567"
                    && GreatestCommonDivisor(12, 18) == 6;
    std::cout << (ok ? "ok" : "wrong") << '\n';
    // A nonzero exit code reports the wrong result to whatever runs the program.
    return ok ? 0 : 1;
}
