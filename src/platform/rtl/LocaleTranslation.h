#pragma once
// Translation of a Qt locale into the runtime's locale record. LocaleFormatSettings()
// uses it for the system locale; tests feed it explicit locales.
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Types.h"

class QLocale;

namespace tarvik {

// The record for Locale (the C locale gives EnglishUSFormatSettings()).
TFormatSettings FormatSettingsFromLocale(const QLocale& Locale);

// A Qt date/time pattern in the runtime's pattern language. Separator (when not 0) is
// written as Marker ("/" for dates, ":" for times); other "/" and ":" become quoted text.
// Fields the runtime has no counterpart for (the time zone t, the day period B) are
// left out together with the blanks, comma or brackets that set them off.
String TranslateQtPattern(StringView Pattern, Char Separator, Char Marker);

// Windows layouts (positive 0..3, negative 0..15) of texts such as "$1.10" and "-$1.10"
// in which Symbol stands for the currency and NegativeSign for the minus sign.
Byte PositiveCurrencyLayout(StringView Text, StringView Symbol);
Byte NegativeCurrencyLayout(StringView Text, StringView Symbol, StringView NegativeSign);

} // namespace tarvik
