#pragma once
// Start-up state derived from the user's locale, and the fixed English name tables.
#include "globals/TarvikGlobals.h"
#include "platform/rtl/TimeZoneSource.h"
#include <array>
#include <vector>

namespace tarvik {

// The currency layout the currency text routines (compute/TarvikCurrency.h) follow:
// the symbol is FormatSettings.CurrencyString; these place it and the minus, and
// ShowCurrencySymbol (off at start-up) says whether the symbol is written at all.
extern TCurrencyFormatType SystemCurrencyFormat;
extern TNegativeFormatType SystemNegativeFormat;
extern bool ShowCurrencySymbol;

extern const std::array<String, 7> EnglishDayNames;
extern const std::array<String, 12> EnglishMonthNames;

// Maps a Windows negative currency layout (0..15) to where the minus sign goes.
TNegativeFormatType NegativeFormatOfLocale(int NegCurrFormat);

// -- Colour-set defaults
// Start values of the colour sets: read when a set is reset to its defaults and when a
// property holding clDefault is resolved, so changing a field here affects sets reset
// afterwards and clDefault colours everywhere. Colours are platform colour values (RGB
// with red in the low byte, or 0xFF000000 + a system colour index); font styles are bit
// masks (bold 1, italic 2, underline 4, strike-out 8). The member initialisers are the
// suite's own start values: `ColorSetDefaults = {}` restores them.
constexpr Integer NuvSysColor(Byte Index) { return static_cast<Integer>(0xFF000000u | Index); }

struct TNuvColorSetDefaults {
    static constexpr Integer Window = NuvSysColor(5), WindowFrame = NuvSysColor(6),
                             WindowText = NuvSysColor(8), Highlight = NuvSysColor(13),
                             HighlightText = NuvSysColor(14), BtnFace = NuvSysColor(15);
    static constexpr Integer RGB(Byte R, Byte G, Byte B) { return R | (G << 8) | (B << 16); }

    // every set
    bool Flat = false, HotTracking = false, ShowFocus = false;
    Integer BorderSize = 1;
    Integer BorderColor = WindowFrame, BorderFocusColor = Highlight, BorderHotColor = Highlight,
            BorderDisabledColor = Window;
    // edit and combo sets (the special variants share these)
    Integer RWColor = Window, ROColor = RGB(240, 255, 255), FocusColor = RGB(255, 255, 128),
            HotColor = RGB(255, 255, 0), DisabledColor = BtnFace;
    Integer RWFontColor = WindowText, ROFontColor = WindowText, FocusFontColor = WindowText,
            HotFontColor = WindowText;
    Byte RWFontStyle = 0, ROFontStyle = 0, FocusFontStyle = 0, HotFontStyle = 0;
    // numeric edits
    bool NumDiff = false, LineEdit = false, FlatBtns = true;
    Integer NumPosFontColor = RGB(0, 0, 128), NumNegFontColor = RGB(255, 0, 0);
    Byte NumPosFontStyle = 0, NumNegFontStyle = 0;
    // combo lists
    Integer ListColor = Window, ListFontColor = WindowText, ListHighlightColor = Highlight,
            ListHighlightFontColor = HighlightText;
    bool XPThemesCombos = false;
    // complete set only
    Integer BoxFrameSize = 1;
    Integer BoxFrameColor = WindowFrame, BoxFrameFocusColor = Highlight, BoxFrameHotColor = Highlight,
            BoxFrameDisabledColor = Window, BoxNullColor = BtnFace;
    Integer ItemRWColor = WindowText, ItemROColor = WindowText, ItemFocusColor = Highlight,
            ItemHotColor = Highlight, ItemDisabledColor = Window;
    Integer MarkRWColor = WindowText, MarkROColor = WindowText, MarkFocusColor = Highlight,
            MarkHotColor = Highlight, MarkDisabledColor = Window;
    Byte ItemRWFontStyle = 0, ItemROFontStyle = 0, ItemFocusFontStyle = 0, ItemHotFontStyle = 0;
    TNuvLabelStyle ItemStyle = elsNormal, HeadingStyle = elsNormal;
    Integer HeadingColor = WindowText, HeadingFocusColor = Highlight, HeadingHotColor = Highlight,
            HeadingDisabledColor = Window;
    Integer HeadingBkColor = BtnFace, HeadingFocusBkColor = BtnFace, HeadingHotBkColor = BtnFace,
            HeadingDisabledBkColor = BtnFace;
    Byte HeadingFontStyle = 0, HeadingFocusFontStyle = 0, HeadingHotFontStyle = 0;
    Integer LineColor = WindowText, LineHotColor = Highlight, LineDisabledColor = Window;
};

extern TNuvColorSetDefaults ColorSetDefaults;

// -- Custom colours
// Scratch list through which custom colours pass between the colour dialog and the
// settings store. Created empty at start-up and freed when the program ends.
class TStringList;
extern TStringList* const CustomColorList;

// -- Colour names
// The named colours of the colour pickers, in list order. A colour is a platform colour
// value: RGB with red in the low byte, a system colour (0xFF000000 + its index), or one of
// the markers "not set" (NuvClNone) and "the default" (NuvClDefault). The names come from
// the message table when the program starts; LoadColorNames takes them again after a
// translation replaced entries.
constexpr Integer NuvClNone = 0x1FFFFFFF;
constexpr Integer NuvClDefault = 0x20000000;

struct TNuvNamedColor {
    String Name;
    Integer Color = 0;
};

extern std::array<TNuvNamedColor, 20> StandardColors;
extern std::array<TNuvNamedColor, 140> HTMLColors;
extern std::array<TNuvNamedColor, 34> AdditionalColors;
extern std::array<TNuvNamedColor, 32> SystemColors;
// The caption of the last entry, which opens the colour dialog.
extern String CustomColorCaption;
void LoadColorNames();

// -- Time zones
// One zone of the system's table (compute/TarvikTimeZones.h). Biases are minutes with
// UTC = local time + bias; the two dates are the transition rules described in
// platform/rtl/TimeZoneSource.h.
struct TNuvTimeZoneInfo {
    String KeyName;
    String DisplayName;
    Integer Bias = 0;
    String StandardName;
    TSystemTime StandardDate;
    Integer StandardBias = 0;
    String DaylightName;
    TSystemTime DaylightDate;
    Integer DaylightBias = 0;
    bool UseDaylightTime = false;
};

using TNuvTimeZoneArray = std::vector<TNuvTimeZoneInfo>;

// SystemCurrencyFormat and SystemNegativeFormat from the layouts FormatSettings holds now
// (after an application changed the record).
void DeriveCurrencyLayouts();

// Reloads the locale into FormatSettings and derives the two currency layouts from it.
// At program start the layouts come from the locale FormatSettings was loaded with;
// call this after changing the locale.
void InitGlobals2();

} // namespace tarvik
