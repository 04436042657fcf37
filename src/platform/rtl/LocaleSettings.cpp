#include "platform/rtl/FormatSettings.h"

namespace tarvik {

// Placeholder until the QLocale translation lands.
TFormatSettings LocaleFormatSettings()
{
    return EnglishUSFormatSettings();
}

} // namespace tarvik
