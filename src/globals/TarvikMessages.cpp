#include "globals/TarvikMessages.h"
#include <array>

namespace tarvik {

const char16_t* DefaultMsg(TNuvMsg id)
{
    switch (id) {
    // -- null text and bounds
    case TNuvMsg::NullStr: return u"<empty>";
    case TNuvMsg::BelowLowerLimit: return u"Your entered Value is below the acceptable limit of ";
    case TNuvMsg::AboveUpperLimit: return u"Your entered Value is above the acceptable limit of ";
    // -- number conversions and math
    case TNuvMsg::InvalidValue: return u"Invalid Value";
    case TNuvMsg::IPComponentRange: return u"IP Address Components must be between 0 and 255";
    case TNuvMsg::AngleTooLarge: return u"Angle Magnitude Too Large";
    case TNuvMsg::ValueMustBePositive: return u"Value must be > 0";
    case TNuvMsg::PowerOverflow: return u"Power would cause Int64 overflow";
    case TNuvMsg::NotDefinedForValue: return u"Not Defined for that Value";
    // -- dates and times
    case TNuvMsg::InvalidDate: return u"Invalid Date";
    case TNuvMsg::InvalidTime: return u"Invalid Time";
    case TNuvMsg::InvalidDateTime: return u"Invalid Date/Time";
    case TNuvMsg::InvalidDayOfWeek: return u"Invalid Day of the Week";
    case TNuvMsg::InvalidDateEncode: return u"Invalid argument to date encode";
    case TNuvMsg::FormatOnlyForCustom: return u"Format can only be changed for FormatType = edfCustom";
    // -- complex numbers and fractions
    case TNuvMsg::ComplexDivisionByZero: return u"Complex Division by Zero";
    case TNuvMsg::DenominatorZero: return u"Denominator cannot be 0";
    // -- settings store and folder macros
    case TNuvMsg::DefaultRegPath: return u"\\Software\\Nuv Consultancy";
    case TNuvMsg::DefaultSection: return u"Defaults";
    case TNuvMsg::DefaultIniFile: return u"%AppDir%\\tarvik.ini";
    case TNuvMsg::MacroUser: return u"%USER%";
    case TNuvMsg::MacroAppDir: return u"%APPDIR%";
    case TNuvMsg::MacroAppDataDir: return u"%APPDATADIR%";
    case TNuvMsg::MacroAllAppDataDir: return u"%ALLAPPDATADIR%";
    case TNuvMsg::MacroDocDir: return u"%DOCDIR%";
    case TNuvMsg::MacroAllDocDir: return u"%ALLDOCDIR%";
    case TNuvMsg::MacroPictureDir: return u"%PICTUREDIR%";
    case TNuvMsg::MacroAllPictureDir: return u"%ALLPICTUREDIR%";
    case TNuvMsg::MacroMusicDir: return u"%MUSICDIR%";
    case TNuvMsg::MacroAllMusicDir: return u"%ALLMUSICDIR%";
    case TNuvMsg::MacroTempDir: return u"%TEMPDIR%";
    case TNuvMsg::MacroWinDir: return u"%WINDIR%";
    case TNuvMsg::MacroSysDir: return u"%SYSDIR%";
    case TNuvMsg::DefaultUserName: return u"nuv";
    case TNuvMsg::CustomColourKey: return u"CustomColour ";
    case TNuvMsg::InstallRegKey: return u"\\Software\\Nuv Consultancy\\Tarvik\\Install";
    case TNuvMsg::InstallRegKey2: return u"\\Software\\Nuv Consultancy\\Tarvik2\\Install";
    case TNuvMsg::InstallRegKey3: return u"\\Software\\Nuv Consultancy\\Tarvik3\\Install";
    case TNuvMsg::InstallRegKey4: return u"\\Software\\Nuv Consultancy\\Tarvik4\\Install";
    case TNuvMsg::InstallRegKey5: return u"\\Software\\Nuv Consultancy\\Tarvik5\\Install";
    case TNuvMsg::XMLDirValue: return u"XMLDir";
    case TNuvMsg::ThemeManagerKey: return u"\\Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager";
    case TNuvMsg::ThemeActiveValue: return u"ThemeActive";
    case TNuvMsg::AppCompatLayersKey: return u"\\Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers";
    case TNuvMsg::DisableThemes: return u"DISABLETHEMES";
    // -- end of table
    case TNuvMsg::Count_: break;
    }
    return u"";
}

namespace {
std::array<String, static_cast<std::size_t>(TNuvMsg::Count_)>& Table()
{
    static auto table = [] {
        std::array<String, static_cast<std::size_t>(TNuvMsg::Count_)> t;
        for (std::size_t i = 0; i < t.size(); ++i) t[i] = DefaultMsg(static_cast<TNuvMsg>(i));
        return t;
    }();
    return table;
}
} // namespace

const String& Msg(TNuvMsg id)
{
    static const String none;
    auto i = static_cast<std::size_t>(id);
    return i < Table().size() ? Table()[i] : none;
}

void SetMsg(TNuvMsg id, String text)
{
    auto i = static_cast<std::size_t>(id);
    if (i < Table().size()) Table()[i] = std::move(text);
}

} // namespace tarvik
