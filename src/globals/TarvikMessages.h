#pragma once
// The message table: every text the suite shows or stores as a key. A translation
// replaces entries here (SetMsg) and nowhere else.
#include "platform/rtl/Types.h"

namespace tarvik {

enum class TNuvMsg : Word {
    // -- null text and bounds
    NullStr,
    BelowLowerLimit,
    AboveUpperLimit,
    // -- number conversions and math
    InvalidValue,
    IPComponentRange,
    AngleTooLarge,
    ValueMustBePositive,
    PowerOverflow,
    NotDefinedForValue,
    // -- dates and times
    InvalidDate,
    InvalidTime,
    InvalidDateTime,
    InvalidDayOfWeek,
    InvalidDateEncode,
    FormatOnlyForCustom,
    // -- complex numbers and fractions
    ComplexDivisionByZero,
    DenominatorZero,
    // -- settings store and folder macros
    DefaultRegPath,
    DefaultSection,
    DefaultIniFile,
    MacroUser,
    MacroAppDir,
    MacroAppDataDir,
    MacroAllAppDataDir,
    MacroDocDir,
    MacroAllDocDir,
    MacroPictureDir,
    MacroAllPictureDir,
    MacroMusicDir,
    MacroAllMusicDir,
    MacroTempDir,
    MacroWinDir,
    MacroSysDir,
    DefaultUserName,
    CustomColourKey,
    InstallRegKey,
    InstallRegKey2,
    InstallRegKey3,
    InstallRegKey4,
    InstallRegKey5,
    XMLDirValue,
    ThemeManagerKey,
    ThemeActiveValue,
    AppCompatLayersKey,
    DisableThemes,
    // -- end of table
    Count_
};

// The current (possibly translated) text of an entry.
const String& Msg(TNuvMsg id);
// Replaces an entry's text, e.g. with a translation.
void SetMsg(TNuvMsg id, String text);
// The built-in English text of an entry.
const char16_t* DefaultMsg(TNuvMsg id);

} // namespace tarvik
