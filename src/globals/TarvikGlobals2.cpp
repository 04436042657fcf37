/*
 * Derives the process-wide currency layouts from the locale record and fills the four named-colour
 * tables from the message table. Each colour table pairs a fixed constexpr value array with a run
 * of consecutive message ids, and static_asserts tie the length of each run to its array. A
 * namespace-scope initialiser runs DeriveCurrencyLayouts and then LoadColorNames while this file's
 * globals are set up. InitGlobals2 repeats the derivation after reloading the locale, and
 * LoadColorNames can be called again after SetMsg has replaced names.
 */
#include "globals/TarvikGlobals2.h"
#include "globals/TarvikMessages.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Strings.h"
#include <memory>

namespace tarvik {

// Start values only: the initialiser at the end of this file overwrites both layouts from
// FormatSettings.
TCurrencyFormatType SystemCurrencyFormat = cftSymVal;
TNegativeFormatType SystemNegativeFormat = nftFront;
bool ShowCurrencySymbol = false;

// The runtime's default record holds the English names.
const std::array<String, 7> EnglishDayNames = TFormatSettings{}.LongDayNames;
// Both arrays are taken from a default-constructed record, not from FormatSettings, so a later
// ReloadFormatSettings or locale change leaves them as they are.
const std::array<String, 12> EnglishMonthNames = TFormatSettings{}.LongMonthNames;

// -- Colour-set defaults
TNuvColorSetDefaults ColorSetDefaults;

// Any number outside 0..15 gives nftFront, the same answer as layout 1.
TNegativeFormatType NegativeFormatOfLocale(int NegCurrFormat)
{
    // Indexed by the layout number, and the comments show each row's four layouts in order. For
    // example, layout 2, written $-1.1, maps to nftFrontAfter, and layout 14, written ($ 1.1),
    // maps to nftBrackets.
    static constexpr TNegativeFormatType map[16] = {
        nftBrackets, nftFront, nftFrontAfter, nftBack,        // ($1.1) -$1.1 $-1.1 $1.1-
        nftBrackets, nftFront, nftBackBefore, nftBack,        // (1.1$) -1.1$ 1.1-$ 1.1$-
        nftFront,    nftFront, nftBack,       nftBack,        // -1.1 $ -$ 1.1 1.1 $- $ 1.1-
        nftFrontAfter, nftBackBefore, nftBrackets, nftBrackets // $ -1.1 1.1- $ ($ 1.1) (1.1 $)
    };
    // The range test is evaluated first, so a negative or too large number never indexes the
    // array.
    return NegCurrFormat >= 0 && NegCurrFormat < 16 ? map[NegCurrFormat] : nftFront;
}

// Reads FormatSettings as it stands and writes only the two layout globals. ShowCurrencySymbol and
// everything else are left alone.
void DeriveCurrencyLayouts()
{
    // Only the low two bits are kept, which fit the four enumerators: 2 gives cftSymSpaceVal, and
    // a value of 6 would also give cftSymSpaceVal.
    SystemCurrencyFormat = static_cast<TCurrencyFormatType>(FormatSettings.CurrencyFormat & 3);
    SystemNegativeFormat = NegativeFormatOfLocale(FormatSettings.NegCurrFormat);
}

void InitGlobals2()
{
    // The reload must come first, because the derivation reads the record it fills.
    ReloadFormatSettings();
    DeriveCurrencyLayouts();
}

// -- Custom colours
namespace {
// Owns the list for the whole run; the list is destroyed with this object when static storage is
// torn down.
const std::unique_ptr<TStringList> gCustomColorList = std::make_unique<TStringList>();
} // namespace
// Defined after its owner in this file, so it is initialised once the list exists. The pointer
// cannot be reseated, and since the unique_ptr owns the list, callers must not delete it.
TStringList* const CustomColorList = gCustomColorList.get();

// -- Colour names
namespace {

// Packs red into the low byte, green above it and blue above that, as TNuvColorSetDefaults::RGB
// does, so RGB(1, 2, 3) is 0x030201. Hex splits the web order first: Hex(0x102030) becomes
// RGB(0x10, 0x20, 0x30), which is 0x302010.
constexpr Integer RGB(Byte R, Byte G, Byte B) { return TNuvColorSetDefaults::RGB(R, G, B); }
// A colour written as the web writes it, 0xRRGGBB.
constexpr Integer Hex(unsigned V) { return RGB(static_cast<Byte>(V >> 16), static_cast<Byte>(V >> 8), static_cast<Byte>(V)); }

// Entry i is named by message StandardColorName + i, so this order must match kStandardColorNames
// in TarvikMessages.
constexpr std::array<Integer, 20> kStandardColorValues = {
    RGB(0, 0, 0), RGB(128, 0, 0), RGB(0, 128, 0), RGB(128, 128, 0), RGB(0, 0, 128),
    RGB(128, 0, 128), RGB(0, 128, 128), RGB(128, 128, 128), RGB(192, 192, 192), RGB(255, 0, 0),
    RGB(0, 255, 0), RGB(255, 255, 0), RGB(0, 0, 255), RGB(255, 0, 255), RGB(0, 255, 255),
    RGB(255, 255, 255), RGB(192, 220, 192), RGB(166, 202, 240), RGB(255, 251, 240), RGB(160, 160, 164),
};
// The keywords' values, but for two that the suite has always shown a little
// differently: Medium Purple and Pale Violet Red.
constexpr std::array<Integer, 140> kHTMLColorValues = {
    Hex(0xF0F8FF), Hex(0xFAEBD7), Hex(0x00FFFF), Hex(0x7FFFD4), Hex(0xF0FFFF), Hex(0xF5F5DC), Hex(0xFFE4C4),
    Hex(0x000000), Hex(0xFFEBCD), Hex(0x0000FF), Hex(0x8A2BE2), Hex(0xA52A2A), Hex(0xDEB887), Hex(0x5F9EA0),
    Hex(0x7FFF00), Hex(0xD2691E), Hex(0xFF7F50), Hex(0x6495ED), Hex(0xFFF8DC), Hex(0xDC143C), Hex(0x00FFFF),
    Hex(0x00008B), Hex(0x008B8B), Hex(0xB8860B), Hex(0xA9A9A9), Hex(0x006400), Hex(0xBDB76B), Hex(0x8B008B),
    Hex(0x556B2F), Hex(0xFF8C00), Hex(0x9932CC), Hex(0x8B0000), Hex(0xE9967A), Hex(0x8FBC8F), Hex(0x483D8B),
    Hex(0x2F4F4F), Hex(0x00CED1), Hex(0x9400D3), Hex(0xFF1493), Hex(0x00BFFF), Hex(0x696969), Hex(0x1E90FF),
    Hex(0xB22222), Hex(0xFFFAF0), Hex(0x228B22), Hex(0xFF00FF), Hex(0xDCDCDC), Hex(0xF8F8FF), Hex(0xFFD700),
    Hex(0xDAA520), Hex(0x808080), Hex(0x008000), Hex(0xADFF2F), Hex(0xF0FFF0), Hex(0xFF69B4), Hex(0xCD5C5C),
    Hex(0x4B0082), Hex(0xFFFFF0), Hex(0xF0E68C), Hex(0xE6E6FA), Hex(0xFFF0F5), Hex(0x7CFC00), Hex(0xFFFACD),
    Hex(0xADD8E6), Hex(0xF08080), Hex(0xE0FFFF), Hex(0xFAFAD2), Hex(0xD3D3D3), Hex(0x90EE90), Hex(0xFFB6C1),
    Hex(0xFFA07A), Hex(0x20B2AA), Hex(0x87CEFA), Hex(0x778899), Hex(0xB0C4DE), Hex(0xFFFFE0), Hex(0x00FF00),
    Hex(0x32CD32), Hex(0xFAF0E6), Hex(0xFF00FF), Hex(0x800000), Hex(0x66CDAA), Hex(0x0000CD), Hex(0xBA55D3),
    Hex(0x9370D8), Hex(0x3CB371), Hex(0x7B68EE), Hex(0x00FA9A), Hex(0x48D1CC), Hex(0xC71585), Hex(0x191970),
    Hex(0xF5FFFA), Hex(0xFFE4E1), Hex(0xFFE4B5), Hex(0xFFDEAD), Hex(0x000080), Hex(0xFDF5E6), Hex(0x808000),
    Hex(0x6B8E23), Hex(0xFFA500), Hex(0xFF4500), Hex(0xDA70D6), Hex(0xEEE8AA), Hex(0x98FB98), Hex(0xAFEEEE),
    Hex(0xD87093), Hex(0xFFEFD5), Hex(0xFFDAB9), Hex(0xCD853F), Hex(0xFFC0CB), Hex(0xDDA0DD), Hex(0xB0E0E6),
    Hex(0x800080), Hex(0xFF0000), Hex(0xBC8F8F), Hex(0x4169E1), Hex(0x8B4513), Hex(0xFA8072), Hex(0xF4A460),
    Hex(0x2E8B57), Hex(0xFFF5EE), Hex(0xA0522D), Hex(0xC0C0C0), Hex(0x87CEEB), Hex(0x6A5ACD), Hex(0x708090),
    Hex(0xFFFAFA), Hex(0x00FF7F), Hex(0x4682B4), Hex(0xD2B48C), Hex(0x008080), Hex(0xD8BFD8), Hex(0xFF6347),
    Hex(0x40E0D0), Hex(0xEE82EE), Hex(0xF5DEB3), Hex(0xFFFFFF), Hex(0xF5F5F5), Hex(0xFFFF00), Hex(0x9ACD32),
};
// Paired by position with the AdditionalColorName message run, so reordering values without
// reordering the names would mislabel colours.
constexpr std::array<Integer, 34> kAdditionalColorValues = {
    RGB(255, 128, 128), RGB(128, 64, 64), RGB(64, 0, 0), RGB(255, 255, 128), RGB(255, 128, 64),
    RGB(255, 128, 0), RGB(128, 64, 0), RGB(128, 255, 128), RGB(128, 255, 0), RGB(0, 64, 0),
    RGB(128, 128, 64), RGB(33, 161, 33), RGB(0, 255, 128), RGB(0, 255, 64), RGB(0, 128, 64),
    RGB(0, 64, 64), RGB(240, 255, 255), RGB(128, 255, 255), RGB(0, 64, 128), RGB(64, 128, 128),
    RGB(0, 128, 255), RGB(0, 128, 192), RGB(128, 128, 255), RGB(0, 0, 160), RGB(0, 0, 64),
    RGB(255, 128, 192), RGB(128, 128, 192), RGB(128, 0, 64), RGB(64, 0, 64), RGB(255, 128, 255),
    RGB(255, 0, 128), RGB(128, 0, 255), RGB(64, 0, 128), RGB(181, 189, 204),
};
// System colours are stored as 0xFF000000 plus their index and listed in the order of the
// SystemColorName messages, not by index. The two markers at the end pair with the names "Default"
// and "No Colour".
constexpr std::array<Integer, 32> kSystemColorValues = {
    NuvSysColor(1), NuvSysColor(2), NuvSysColor(3), NuvSysColor(27), NuvSysColor(28), NuvSysColor(9),
    NuvSysColor(19), NuvSysColor(4), NuvSysColor(7), NuvSysColor(29), NuvSysColor(30), NuvSysColor(5),
    NuvSysColor(8), NuvSysColor(6), NuvSysColor(10), NuvSysColor(11), NuvSysColor(12), NuvSysColor(13),
    NuvSysColor(14), NuvSysColor(15), NuvSysColor(16), NuvSysColor(20), NuvSysColor(18), NuvSysColor(17),
    NuvSysColor(21), NuvSysColor(22), NuvSysColor(23), NuvSysColor(24), NuvSysColor(0), NuvSysColor(26),
    NuvClDefault, NuvClNone,
};

// Both arrays take the same N, so a value array whose length differs from its table fails to
// compile; the length of the message run is checked separately by the static_asserts below.
template <std::size_t N>
void FillColorTable(std::array<TNuvNamedColor, N>& Table, const std::array<Integer, N>& Values, TNuvMsg First)
{
    // Assumes that one table's names are consecutive ids starting at First: id First + i names
    // Values[i].
    for (std::size_t i = 0; i < N; ++i)
        Table[i] = {Msg(static_cast<TNuvMsg>(static_cast<std::size_t>(First) + i)), Values[i]};
}

} // namespace

// Empty until LoadColorNames fills the names and values at start-up.
std::array<TNuvNamedColor, 20> StandardColors;
std::array<TNuvNamedColor, 140> HTMLColors;
std::array<TNuvNamedColor, 34> AdditionalColors;
std::array<TNuvNamedColor, 32> SystemColors;
// Set by LoadColorNames together with the table names.
String CustomColorCaption;

// Takes whatever text Msg holds at the call, so names changed later with SetMsg reach these tables
// only when this runs again; the values are rewritten each time from the constant arrays. Msg
// builds its table on first use, so this call works during start-up in whatever order the files
// are initialised.
void LoadColorNames()
{
    FillColorTable(StandardColors, kStandardColorValues, TNuvMsg::StandardColorName);
    FillColorTable(HTMLColors, kHTMLColorValues, TNuvMsg::HTMLColorName);
    FillColorTable(AdditionalColors, kAdditionalColorValues, TNuvMsg::AdditionalColorName);
    FillColorTable(SystemColors, kSystemColorValues, TNuvMsg::SystemColorName);
    CustomColorCaption = Msg(TNuvMsg::CustomColorCaption);
}

// Each run of colour-name ids, from its first id to its Last id, must be as long as its value
// array, so adding a colour needs both a new id and a new value.
static_assert(static_cast<int>(TNuvMsg::StandardColorNameLast) - static_cast<int>(TNuvMsg::StandardColorName) + 1 == 20);
static_assert(static_cast<int>(TNuvMsg::HTMLColorNameLast) - static_cast<int>(TNuvMsg::HTMLColorName) + 1 == 140);
static_assert(static_cast<int>(TNuvMsg::AdditionalColorNameLast) - static_cast<int>(TNuvMsg::AdditionalColorName) + 1 == 34);
static_assert(static_cast<int>(TNuvMsg::SystemColorNameLast) - static_cast<int>(TNuvMsg::SystemColorName) + 1 == 32);

namespace {
// Before any form exists, as the rest of the suite expects. FormatSettings already
// holds the locale (it is initialised first), so only the layouts are derived here,
// and the colour tables take their names.
const bool gGlobals2Ready = (DeriveCurrencyLayouts(), LoadColorNames(), true);
} // namespace

} // namespace tarvik
