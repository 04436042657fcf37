#include "platform/rtl/FormatSettings.h"

namespace tarvik {

// Initialised before the globals of every other module, which may read it.
__attribute__((init_priority(101))) TFormatSettings FormatSettings = LocaleFormatSettings();

TFormatSettings EnglishUSFormatSettings()
{
    return TFormatSettings{};
}

void ReloadFormatSettings()
{
    FormatSettings = LocaleFormatSettings();
}

} // namespace tarvik
