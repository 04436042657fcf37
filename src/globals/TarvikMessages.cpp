/*
 * Supplies the built-in English text for every message id and keeps the current, replaceable text
 * of each one. DefaultMsg answers colour-name ids from four name arrays through ColorNameMsg,
 * answers all other ids from a switch, and gives an empty string where it has no text. Table
 * builds one String per id from DefaultMsg on its first use; Msg reads from it and SetMsg
 * overwrites entries, so a translation set through SetMsg replaces the default for every later Msg
 * call. Ids at or beyond Count_ read as an empty string and are ignored on write.
 */
#include "globals/TarvikMessages.h"
#include <array>

namespace tarvik {

namespace {

// Default colour names, row by row as the colour tables of TarvikGlobals2 hold them.
constexpr std::array<const char16_t*, 20> kStandardColorNames = {
    u"Black", u"Maroon", u"Green", u"Olive", u"Navy Blue", u"Purple", u"Teal", u"Grey", u"Silver", u"Red",
    u"Lime", u"Yellow", u"Blue", u"Fuchsia", u"Aqua", u"White", u"Money Green", u"Sky Blue", u"Cream",
    u"Medium Grey",
};
// Paired by position with kHTMLColorValues in TarvikGlobals2. Its length must equal the
// HTMLColorName id run, which the static_asserts there check.
constexpr std::array<const char16_t*, 140> kHTMLColorNames = {
    u"Alice Blue (HTML)", u"Antique White (HTML)", u"Aqua (HTML)", u"Aquamarine (HTML)", u"Azure (HTML)",
    u"Beige (HTML)", u"Bisque (HTML)", u"Black (HTML)", u"Blanched Almond (HTML)", u"Blue (HTML)",
    u"Blue Violet (HTML)", u"Brown (HTML)", u"Burly Wood (HTML)", u"Cadet Blue (HTML)", u"Chartreuse (HTML)",
    u"Chocolate (HTML)", u"Coral (HTML)", u"Cornflower Blue (HTML)", u"Corn Silk (HTML)", u"Crimson (HTML)",
    u"Cyan (HTML)", u"Dark Blue (HTML)", u"Dark Cyan (HTML)", u"Dark Golden Rod (HTML)", u"Dark Grey (HTML)",
    u"Dark Green (HTML)", u"Dark Khaki (HTML)", u"Dark Magenta (HTML)", u"Dark Olive Green (HTML)",
    u"Dark Orange (HTML)", u"Dark Orchid (HTML)", u"Dark Red (HTML)", u"Dark Salmon (HTML)",
    u"Dark Sea Green (HTML)", u"Dark Slate Blue (HTML)", u"Dark Slate Grey (HTML)", u"Dark Turquoise (HTML)",
    u"Dark Violet (HTML)", u"Deep Pink (HTML)", u"Deep Sky Blue (HTML)", u"Dim Grey (HTML)",
    u"Dodger Blue (HTML)", u"Fire Brick (HTML)", u"Floral White (HTML)", u"Forest Green (HTML)",
    u"Fuchsia (HTML)", u"Gainsboro (HTML)", u"Ghost White (HTML)", u"Gold (HTML)", u"Golden Rod (HTML)",
    u"Grey (HTML)", u"Green (HTML)", u"Green Yellow (HTML)", u"Honey Dew (HTML)", u"Hot Pink (HTML)",
    u"Indian Red (HTML)", u"Indigo (HTML)", u"Ivory (HTML)", u"Khaki (HTML)", u"Lavender (HTML)",
    u"Lavender Blush (HTML)", u"Lawn Green (HTML)", u"Lemon Chiffon (HTML)", u"Light Blue (HTML)",
    u"Light Coral (HTML)", u"Light Cyan (HTML)", u"Light Golden Rod (HTML)", u"Light Grey (HTML)",
    u"Light Green (HTML)", u"Light Pink (HTML)", u"Light Salmon (HTML)", u"Light Sea Green (HTML)",
    u"Light Sky Blue (HTML)", u"Light Slate Grey (HTML)", u"Light Steel Blue (HTML)", u"Light Yellow (HTML)",
    u"Lime (HTML)", u"Lime Green (HTML)", u"Linen (HTML)", u"Magenta (HTML)", u"Maroon (HTML)",
    u"Medium Aquamarine (HTML)", u"Medium Blue (HTML)", u"Medium Orchid (HTML)", u"Medium Purple (HTML)",
    u"Medium Sea Green (HTML)", u"Medium Slate Blue (HTML)", u"Medium Spring Green (HTML)",
    u"Medium Turquoise (HTML)", u"Medium Violet Red (HTML)", u"Midnight Blue (HTML)", u"Mint Cream (HTML)",
    u"Misty Rose (HTML)", u"Moccasin (HTML)", u"Navajo White (HTML)", u"Navy (HTML)", u"Old Lace (HTML)",
    u"Olive (HTML)", u"Olive Drab (HTML)", u"Orange (HTML)", u"Orange Red (HTML)", u"Orchid (HTML)",
    u"Pale Golden Rod (HTML)", u"Pale Green (HTML)", u"Pale Turquoise (HTML)", u"Pale Violet Red (HTML)",
    u"Papaya Whip (HTML)", u"Peach Puff (HTML)", u"Peru (HTML)", u"Pink (HTML)", u"Plum (HTML)",
    u"Powder Blue (HTML)", u"Purple (HTML)", u"Red (HTML)", u"Rosy Brown (HTML)", u"Royal Blue (HTML)",
    u"Saddle Brown (HTML)", u"Salmon (HTML)", u"Sandy Brown (HTML)", u"Sea Green (HTML)", u"Sea Shell (HTML)",
    u"Sienna (HTML)", u"Silver (HTML)", u"Sky Blue (HTML)", u"Slate Blue (HTML)", u"Slate Grey (HTML)",
    u"Snow (HTML)", u"Spring Green (HTML)", u"Steel Blue (HTML)", u"Tan (HTML)", u"Teal (HTML)",
    u"Thistle (HTML)", u"Tomato (HTML)", u"Turquoise (HTML)", u"Violet (HTML)", u"Wheat (HTML)",
    u"White (HTML)", u"White Smoke (HTML)", u"Yellow (HTML)", u"Yellow Green (HTML)",
};
// Paired by position with kAdditionalColorValues, with the length checked in the same way.
constexpr std::array<const char16_t*, 34> kAdditionalColorNames = {
    u"Pink", u"Red Clay", u"Night Red", u"Lemon", u"Peach", u"Orange", u"Brown", u"Mist Green", u"Yellow Green",
    u"Night Green", u"Gold", u"Tick Green", u"Sea Green", u"Green Apple", u"Blue Green", u"Forest Green",
    u"Pale Blue", u"Sky Blue 2", u"Deep Blue", u"Teal Grey", u"Green Blue", u"Teal Blue", u"Lavender",
    u"Royal Blue", u"Night Blue", u"Bubble Gum", u"Periwinkle", u"Plum", u"Black Cherry", u"Pink Carnation",
    u"Violet Red", u"Light Purple", u"Dark Purple", u"Steel",
};
// Ordered like kSystemColorValues, not by system colour index. "Default" and "No Colour" name the
// two marker values that end that array.
constexpr std::array<const char16_t*, 32> kSystemColorNames = {
    u"Desktop Background", u"Active Caption", u"Inactive Caption", u"Gradient Active Caption",
    u"Gradient Inactive Caption", u"Caption Text", u"Inactive Caption Text", u"Menu Background", u"Menu Text",
    u"Menu Selection", u"Menu Bar Background", u"Window Background", u"Window Text", u"Window Frame",
    u"Active Border", u"Inactive Border", u"Application WorkSpace", u"Selection Background", u"Selection Text",
    u"Button Face", u"Button Shadow", u"Button Selection", u"Button Text", u"Grey Text", u"3D Dark Shadow",
    u"3D Light", u"Tool Tip Text", u"Tool Tip Background", u"ScrollBar", u"HotLight", u"Default", u"No Colour",
};

// The default of a colour-name entry, or null for any other entry.
const char16_t* ColorNameMsg(TNuvMsg id)
{
    // One run of consecutive colour-name ids, together with the array that names them.
    struct Block {
        TNuvMsg First;
        const char16_t* const* Names;
        std::size_t Count;
    };
    // Each block's Count comes from its own array, so the lookup range follows the array's length.
    // The runs must not overlap, because the first block that matches wins.
    static constexpr Block blocks[] = {
        {TNuvMsg::StandardColorName, kStandardColorNames.data(), kStandardColorNames.size()},
        {TNuvMsg::HTMLColorName, kHTMLColorNames.data(), kHTMLColorNames.size()},
        {TNuvMsg::AdditionalColorName, kAdditionalColorNames.data(), kAdditionalColorNames.size()},
        {TNuvMsg::SystemColorName, kSystemColorNames.data(), kSystemColorNames.size()},
    };
    // The id as a plain index, compared against the bounds of each run.
    const auto n = static_cast<std::size_t>(id);
    for (const Block& b : blocks) {
        const auto first = static_cast<std::size_t>(b.First);
        // Indexes by the offset within the run: if the HTML run starts at id F, then id F + 3
        // gives kHTMLColorNames[3], "Aquamarine (HTML)".
        if (n >= first && n < first + b.Count) return b.Names[n - first];
    }
    // Null tells DefaultMsg that the id is not a colour name, so it goes on to the switch.
    return nullptr;
}

} // namespace

// The colour blocks are tried first because the switch has cases only for each run's first and
// last id; the ids between them are answered only by the blocks.
const char16_t* DefaultMsg(TNuvMsg id)
{
    if (const char16_t* name = ColorNameMsg(id)) return name;
    switch (id) {
    // -- null text and bounds
    case TNuvMsg::NullStr: return u"<empty>";
    // Both texts end with a space, so anything appended directly stays separated from the words.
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
    case TNuvMsg::TodayWord: return u"today";
    // -- complex numbers and fractions
    case TNuvMsg::ComplexDivisionByZero: return u"Complex Division by Zero";
    case TNuvMsg::DenominatorZero: return u"Denominator cannot be 0";
    // The %s placeholder receives the rejected text when the message is formatted, so a
    // translation should keep it.
    case TNuvMsg::InvalidFraction: return u"'%s' is not a valid fraction";
    case TNuvMsg::FractionOutOfRange: return u"'%s' is outside the range of a fraction";
    // -- colour names (the blocks are answered above)
    case TNuvMsg::StandardColorName:
    case TNuvMsg::StandardColorNameLast:
    case TNuvMsg::HTMLColorName:
    case TNuvMsg::HTMLColorNameLast:
    case TNuvMsg::AdditionalColorName:
    case TNuvMsg::AdditionalColorNameLast:
    case TNuvMsg::SystemColorName:
    // These cases only break. ColorNameMsg has already answered every id of the four runs, so they
    // are listed without text.
    case TNuvMsg::SystemColorNameLast: break;
    // The caption of the last entry in the colour pickers, copied into CustomColorCaption by
    // LoadColorNames.
    case TNuvMsg::CustomColorCaption: return u"Custom Colour ...";
    // -- settings store and folder macros
    case TNuvMsg::DefaultRegPath: return u"\\Software\\Nuv Consultancy";
    case TNuvMsg::DefaultSection: return u"Defaults";
    case TNuvMsg::DefaultIniFile: return u"%AppDir%\\tarvik.ini";
    // Each macro text is the whole token, percent signs included.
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
    // The trailing space is part of the text.
    case TNuvMsg::CustomColourKey: return u"CustomColour ";
    // Five install keys that differ only in the number after the product folder.
    case TNuvMsg::InstallRegKey: return u"\\Software\\Nuv Consultancy\\Tarvik\\Install";
    case TNuvMsg::InstallRegKey2: return u"\\Software\\Nuv Consultancy\\Tarvik2\\Install";
    case TNuvMsg::InstallRegKey3: return u"\\Software\\Nuv Consultancy\\Tarvik3\\Install";
    case TNuvMsg::InstallRegKey4: return u"\\Software\\Nuv Consultancy\\Tarvik4\\Install";
    case TNuvMsg::InstallRegKey5: return u"\\Software\\Nuv Consultancy\\Tarvik5\\Install";
    case TNuvMsg::XMLDirValue: return u"XMLDir";
    // Paths and values under the platform's own registry area, spelled as the platform stores
    // them.
    case TNuvMsg::ThemeManagerKey: return u"\\Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager";
    case TNuvMsg::ThemeActiveValue: return u"ThemeActive";
    case TNuvMsg::AppCompatLayersKey: return u"\\Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers";
    case TNuvMsg::DisableThemes: return u"DISABLETHEMES";
    // -- UI controller settings keys
    case TNuvMsg::KeyNullStr: return u"NullStr";
    case TNuvMsg::KeyAllowKbdNull: return u"AllowKbdNull";
    case TNuvMsg::KeyUseTypesInBlanks: return u"CurrUseTypesInBlanks";
    case TNuvMsg::KeyBlankWhenNull: return u"BlankWhenNull";
    case TNuvMsg::KeyBlankWhenZero: return u"BlankWhenZero";
    case TNuvMsg::KeyBlankIsNull: return u"BlankIsNull";
    case TNuvMsg::KeyDateBlankWhenNull: return u"DateBlankWhenNull";
    case TNuvMsg::KeyDateBlankWhenZero: return u"DateBlankWhenZero";
    case TNuvMsg::KeyDateBlankIsNull: return u"DateBlankIsNull";
    case TNuvMsg::KeyCurrBlankWhenNull: return u"CurrBlankWhenNull";
    case TNuvMsg::KeyCurrBlankWhenZero: return u"CurrBlankWhenZero";
    case TNuvMsg::KeyCurrBlankIsNull: return u"CurrBlankIsNull";
    // These four names contain spaces, unlike the keys above them.
    case TNuvMsg::KeyEnterAsTab: return u"Enter As Tab";
    case TNuvMsg::KeyESCAsUndo: return u"ESC As Undo";
    case TNuvMsg::KeyArrowsAsTab: return u"Arrows As Tab";
    case TNuvMsg::KeyNoTabStopOnReadOnly: return u"No Tab on RO";
    case TNuvMsg::KeyFlat: return u"Flat";
    case TNuvMsg::KeyShowFocus: return u"ShowFocus";
    case TNuvMsg::KeyHotTracking: return u"HotTracking";
    case TNuvMsg::KeyBorderSize: return u"Border Size";
    case TNuvMsg::KeyBorderColor: return u"Border Color";
    case TNuvMsg::KeyBorderFocusColor: return u"Border Focus Color";
    case TNuvMsg::KeyBorderHotColor: return u"Border Hot Color";
    case TNuvMsg::KeyBorderDisabledColor: return u"Border Disabled Color";
    case TNuvMsg::KeyFlatBtns: return u"FlatBtns";
    case TNuvMsg::KeyLineEdit: return u"LineEdit";
    case TNuvMsg::KeyNumDiff: return u"NumDiff";
    case TNuvMsg::KeyDisabledColor: return u"Disabled Color";
    case TNuvMsg::KeyRWColor: return u"RW Color";
    case TNuvMsg::KeyROColor: return u"RO Color";
    case TNuvMsg::KeyFocusColor: return u"Focus Color";
    case TNuvMsg::KeyHotColor: return u"Hot Color";
    case TNuvMsg::KeyRWFontColor: return u"RW Font Color";
    case TNuvMsg::KeyROFontColor: return u"RO Font Color";
    case TNuvMsg::KeyFocusFontColor: return u"Focus Font Color";
    case TNuvMsg::KeyHotFontColor: return u"Hot Font Color";
    case TNuvMsg::KeyRWFontStyle: return u"RW Font Style";
    case TNuvMsg::KeyROFontStyle: return u"RO Font Style";
    case TNuvMsg::KeyFocusFontStyle: return u"Focus Font Style";
    case TNuvMsg::KeyHotFontStyle: return u"Hot Font Style";
    case TNuvMsg::KeyListColor: return u"List Color";
    case TNuvMsg::KeyListFontColor: return u"List Font Color";
    case TNuvMsg::KeyListHighlightColor: return u"List Highlight Color";
    case TNuvMsg::KeyListHighlightFontColor: return u"List Highlight Font Color";
    // The special-colour keys put "Special" first, while their ids put it after the state.
    case TNuvMsg::KeyRWSpecialColor: return u"Special RW Color";
    case TNuvMsg::KeyROSpecialColor: return u"Special RO Color";
    case TNuvMsg::KeyFocusSpecialColor: return u"Special Focus Color";
    case TNuvMsg::KeyHotSpecialColor: return u"Special Hot Color";
    case TNuvMsg::KeyRWSpecialFontColor: return u"Special RW Font Color";
    case TNuvMsg::KeyROSpecialFontColor: return u"Special RO Font Color";
    case TNuvMsg::KeyFocusSpecialFontColor: return u"Special Focus Font Color";
    case TNuvMsg::KeyHotSpecialFontColor: return u"Special Hot Font Color";
    case TNuvMsg::KeyRWSpecialFontStyle: return u"Special RW Font Style";
    case TNuvMsg::KeyROSpecialFontStyle: return u"Special RO Font Style";
    case TNuvMsg::KeyFocusSpecialFontStyle: return u"Special Focus Font Style";
    case TNuvMsg::KeyHotSpecialFontStyle: return u"Special Hot Font Style";
    case TNuvMsg::KeyXPThemesCombos: return u"XP Theme for Combos";
    case TNuvMsg::KeyNumPosFontColor: return u"Number Positive Font Color";
    case TNuvMsg::KeyNumNegFontColor: return u"Number Negative Font Color";
    case TNuvMsg::KeyNumPosFontStyle: return u"Number Positive Font Style";
    case TNuvMsg::KeyNumNegFontStyle: return u"Number Negative Font Style";
    case TNuvMsg::KeyBoxFrameSize: return u"Box Frame Size";
    case TNuvMsg::KeyBoxFrameColor: return u"Box Frame Color";
    case TNuvMsg::KeyBoxFrameFocusColor: return u"Box Frame Focus Color";
    case TNuvMsg::KeyBoxFrameHotColor: return u"Box Frame Hot Color";
    case TNuvMsg::KeyBoxFrameDisabledColor: return u"Box Frame Disabled Color";
    case TNuvMsg::KeyBoxNullColor: return u"Box Null Color";
    case TNuvMsg::KeyItemRWColor: return u"Item RW Color";
    case TNuvMsg::KeyItemROColor: return u"Item RO Color";
    case TNuvMsg::KeyItemFocusColor: return u"Item Focus Color";
    case TNuvMsg::KeyItemHotColor: return u"Item Hot Color";
    case TNuvMsg::KeyItemDisabledColor: return u"Item Disabled Color";
    case TNuvMsg::KeyMarkRWColor: return u"Mark RW Color";
    case TNuvMsg::KeyMarkROColor: return u"Mark RO Color";
    case TNuvMsg::KeyMarkFocusColor: return u"Mark Focus Color";
    case TNuvMsg::KeyMarkHotColor: return u"Mark Hot Color";
    case TNuvMsg::KeyMarkDisabledColor: return u"Mark Disabled Color";
    case TNuvMsg::KeyItemRWFontStyle: return u"Item RW Font Style";
    case TNuvMsg::KeyItemROFontStyle: return u"Item RO Font Style";
    case TNuvMsg::KeyItemFocusFontStyle: return u"Item Focus Font Style";
    case TNuvMsg::KeyItemHotFontStyle: return u"Item Hot Font Style";
    case TNuvMsg::KeyItemStyle: return u"Item Style";
    case TNuvMsg::KeyHeadingColor: return u"Heading Color";
    case TNuvMsg::KeyHeadingFocusColor: return u"Heading Focus Color";
    case TNuvMsg::KeyHeadingHotColor: return u"Heading Hot Color";
    case TNuvMsg::KeyHeadingDisabledColor: return u"Heading Disabled Color";
    // "Bk" in the ids becomes "Background" in the stored names.
    case TNuvMsg::KeyHeadingBkColor: return u"Heading Background Color";
    case TNuvMsg::KeyHeadingFocusBkColor: return u"Heading Focus Background Color";
    case TNuvMsg::KeyHeadingHotBkColor: return u"Heading Hot Background Color";
    case TNuvMsg::KeyHeadingDisabledBkColor: return u"Heading Disabled Background Color";
    case TNuvMsg::KeyHeadingFontStyle: return u"Heading Font Style";
    case TNuvMsg::KeyHeadingFocusFontStyle: return u"Heading Focus Font Style";
    case TNuvMsg::KeyHeadingHotFontStyle: return u"Heading Hot Font Style";
    case TNuvMsg::KeyHeadingStyle: return u"Heading Style";
    // The text of both group-frame keys drops "Group".
    case TNuvMsg::KeyGroupFrameStyle: return u"Frame Style";
    case TNuvMsg::KeyGroupFrameWidth: return u"Frame Width";
    case TNuvMsg::KeyNegAsBrackets: return u"NegAsBrackets";
    // -- editors
    case TNuvMsg::ValueNotAcceptable: return u"Your entered Value is not acceptable!";
    // The start and end pieces frame a number of decimal places, and each keeps the space next to
    // the number.
    case TNuvMsg::TooManyDecimalsStart: return u"Cannot have more than ";
    case TNuvMsg::TooManyDecimalsEnd: return u" Decimal Places";
    case TNuvMsg::CurrencyStrOnlyForCustom: return u"CurrencyStr can only be changed for FormatType = ecfCustom";
    case TNuvMsg::CurrencyFormatOnlyForCustom: return u"CurrencyFormat can only be changed for FormatType = ecfCustom";
    case TNuvMsg::NegativeFormatOnlyForCustom: return u"NegativeFormat can only be changed for FormatType = ecfCustom";
    // The %s placeholder receives the text that was rejected.
    case TNuvMsg::CurrencyOutOfRange: return u"'%s' is outside the range of a currency amount";
    case TNuvMsg::CurrencyStrCollides: return u"'%s' cannot be a currency text: a digit, sign or bracket in it, or separators alone, would read as part of the amount";
    case TNuvMsg::NotInList: return u"'%s' is not in the list";
    // -- end of table
    case TNuvMsg::Count_: break;
    }
    // Empty for every id that the switch leaves without text.
    return u"";
}

namespace {
// Holds the current text of each id from 0 to Count_ - 1, one String per id.
std::array<String, static_cast<std::size_t>(TNuvMsg::Count_)>& Table()
{
    // As a function-local static, the table is built once, on the first call from any file, so Msg
    // works during other files' static initialisation whatever their order. The language also
    // makes that first build thread-safe.
    static auto table = [] {
        std::array<String, static_cast<std::size_t>(TNuvMsg::Count_)> t;
        // Every slot starts as its default, so an id without a default holds the empty string.
        for (std::size_t i = 0; i < t.size(); ++i) t[i] = DefaultMsg(static_cast<TNuvMsg>(i));
        return t;
    }();
    return table;
}
} // namespace

// The reference points into the static table and stays valid for the whole run, but the text
// behind it changes if SetMsg later replaces that entry. Callers that keep their own copy see no
// later change until they copy again; this includes the defaults in TarvikGlobals and the colour
// tables.
const String& Msg(TNuvMsg id)
{
    // A shared empty result for ids outside the table; returning a reference needs an object that
    // outlives the call.
    static const String none;
    auto i = static_cast<std::size_t>(id);
    // Both calls reach the same static array.
    return i < Table().size() ? Table()[i] : none;
}

// The text is taken by value and moved into its slot. An id at or past Count_ is dropped without
// any notice.
void SetMsg(TNuvMsg id, String text)
{
    auto i = static_cast<std::size_t>(id);
    if (i < Table().size()) Table()[i] = std::move(text);
}

} // namespace tarvik
