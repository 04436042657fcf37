#pragma once
// The fonts of the display and of the default printer, enumerated once per process for
// the font pickers. Each font is held as the records the Windows font enumeration
// reports (kept as small structs with the fields that matter here); on Linux they are
// filled from Qt's font database (fontconfig):
//   type    scalable outline fonts -> TrueType (4), bitmap fonts -> raster (1), the rest
//           -> 0 (other);
//   pitch   fixed or variable, from the font's spacing;
//   family  roman, swiss, modern, script or decorative, from the classification the font
//           file carries (the PANOSE numbers and the IBM family class of its OS/2 table),
//           else modern for a fixed-pitch font, else unknown.
// One item per family: a family reported for several character sets is held once. Qt's
// generic families (Sans Serif, Serif, Monospace) name no font of their own and are left
// out.
#include "globals/TarvikGlobals.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Types.h"
#include <array>
#include <memory>
#include <vector>

namespace tarvik {

// -- Windows font records (LOGFONTW, ENUMLOGFONTEXW, TEXTMETRICW)

constexpr Integer LF_FACESIZE = 32;
constexpr Integer LF_FULLFACESIZE = 64;

// Font types of the enumeration.
constexpr Integer RASTER_FONTTYPE = 1;
constexpr Integer DEVICE_FONTTYPE = 2;
constexpr Integer TRUETYPE_FONTTYPE = 4;
// Pitch (low two bits) and family (bits 4..7) of lfPitchAndFamily.
constexpr Byte DEFAULT_PITCH = 0, FIXED_PITCH = 1, VARIABLE_PITCH = 2;
constexpr Byte FF_DONTCARE = 0x00, FF_ROMAN = 0x10, FF_SWISS = 0x20, FF_MODERN = 0x30, FF_SCRIPT = 0x40,
               FF_DECORATIVE = 0x50;
// Character sets.
constexpr Byte ANSI_CHARSET_ID = 0, DEFAULT_CHARSET_ID = 1, SYMBOL_CHARSET_ID = 2;
// tmPitchAndFamily bits (note: TMPF_FIXED_PITCH set means a variable pitch).
constexpr Byte TMPF_FIXED_PITCH = 1, TMPF_VECTOR = 2, TMPF_TRUETYPE = 4;

struct TLogFontW {
    Integer lfHeight = 0;
    Integer lfWidth = 0;
    Integer lfEscapement = 0;
    Integer lfOrientation = 0;
    Integer lfWeight = 0;
    Byte lfItalic = 0;
    Byte lfUnderline = 0;
    Byte lfStrikeOut = 0;
    Byte lfCharSet = 0;
    Byte lfOutPrecision = 0;
    Byte lfClipPrecision = 0;
    Byte lfQuality = 0;
    Byte lfPitchAndFamily = 0;
    std::array<Char, LF_FACESIZE> lfFaceName{}; // zero-terminated
    bool operator==(const TLogFontW&) const = default;
};

struct TEnumLogFontExW {
    TLogFontW elfLogFont;
    std::array<Char, LF_FULLFACESIZE> elfFullName{};
    std::array<Char, LF_FACESIZE> elfStyle{};
    std::array<Char, LF_FACESIZE> elfScript{};
    bool operator==(const TEnumLogFontExW&) const = default;
};

struct TTextMetricW {
    Integer tmHeight = 0;
    Integer tmAscent = 0;
    Integer tmDescent = 0;
    Integer tmInternalLeading = 0;
    Integer tmExternalLeading = 0;
    Integer tmAveCharWidth = 0;
    Integer tmMaxCharWidth = 0;
    Integer tmWeight = 0;
    Integer tmOverhang = 0;
    Integer tmDigitizedAspectX = 0;
    Integer tmDigitizedAspectY = 0;
    Char tmFirstChar = 0;
    Char tmLastChar = 0;
    Char tmDefaultChar = 0;
    Char tmBreakChar = 0;
    Byte tmItalic = 0;
    Byte tmUnderlined = 0;
    Byte tmStruckOut = 0;
    Byte tmPitchAndFamily = 0;
    Byte tmCharSet = 0;
    bool operator==(const TTextMetricW&) const = default;
};

// A zero-terminated record text as a String, and a String copied into one (cut to the
// record's size less the terminator).
template <std::size_t N>
String RecordText(const std::array<Char, N>& Text)
{
    std::size_t n = 0;
    while (n < N && Text[n] != 0) ++n;
    return String(Text.data(), n);
}
template <std::size_t N>
void SetRecordText(std::array<Char, N>& Dest, StringView Text)
{
    Dest.fill(0);
    const std::size_t n = Text.size() < N - 1 ? Text.size() : N - 1;
    for (std::size_t i = 0; i < n; ++i) Dest[i] = Text[i];
}

// The family bits (FF_...) of a font from the classification in its OS/2 table:
// Panose is its 10 PANOSE numbers (null when it has none), IBMClass the high byte of its
// sFamilyClass; Fixed tells a fixed-pitch font.
Byte FontFamilyClass(const Byte* Panose, Byte IBMClass, bool Fixed);

// ============================================================================
// TNuvFontItem: one enumerated font.
class TNuvFontItem : public TPersistent {
public:
    TNuvFontItem() = default;

    Integer GetFontTypeInt() const { return fFontTypeInt; }
    void SetFontTypeInt(Integer Value) { fFontTypeInt = Value; }
    const TEnumLogFontExW& GetEnumLogFontEx() const;
    // Takes the record; the font name becomes its face name.
    void SetEnumLogFontEx(const TEnumLogFontExW& Value);
    const TTextMetricW& GetTextMetric() const;
    void SetTextMetric(const TTextMetricW& Value);

    // The family name. A face name in the record holds at most 31 characters; a longer
    // family name is kept whole here, so that the font is still found by its name.
    const String& GetFontName() const { return fFontName; }
    void SetFontName(const String& Value);
    // The name with its letter case folded, as lists that ignore case tell names apart.
    const String& GetFoldedName() const { return fFoldedName; }
    TNuvFontType GetFontType() const;
    TNuvFontPitch GetFontPitch() const;
    TNuvFontFamily GetFontFamily() const;

    void Assign(const TPersistent& Source) override;

private:
    friend struct TNuvFontEnumerator;
    // Records of an enumerated font are completed from the font itself when first read
    // (this opens the font file, which the listing alone does not need).
    void CompleteRecords() const;

    Integer fFontTypeInt = 0;
    mutable TEnumLogFontExW fEnumLogFontEx;
    mutable TTextMetricW fTextMetric;
    String fFontName;
    String fFoldedName;
    mutable bool fComplete = true;
};

// ============================================================================
// TNuvFontList: the fonts of one device, in enumeration order.
class TNuvFontList {
public:
    TNuvFontList() = default;
    TNuvFontList(const TNuvFontList&) = delete;
    TNuvFontList& operator=(const TNuvFontList&) = delete;

    Integer Count() const { return static_cast<Integer>(fItems.size()); }
    // Raises EListError for an index outside the list.
    TNuvFontItem* Items(Integer Index) const;
    TNuvFontItem* Add();
    void Clear() { fItems.clear(); }
    // Copies every item of Source.
    void Assign(const TNuvFontList& Source);

    // The first item whose FontName equals FName exactly (case-sensitive), -1 when none.
    Integer FontIndex(StringView FName) const;
    bool IsFontListed(StringView FName) const { return FontIndex(FName) != -1; }

private:
    std::vector<std::unique_ptr<TNuvFontItem>> fItems;
};

// One font as the enumeration reports it: added when its face name is not listed yet
// (a font reported once per character set is held once). FontName is the full family
// name when it is longer than the record's face name. Returns the new item, or null.
TNuvFontItem* AddEnumeratedFont(TNuvFontList& List, const TEnumLogFontExW& Font, const TTextMetricW& Metric,
                       Integer FontType, StringView FontName = {});

// Fill List with the fonts of the display, and of the default printer. Qt prints with
// the display's font database, so the printer's fonts are the display's. Without a Qt
// GUI application there are no fonts to list and List stays empty.
void EnumScreenFonts(TNuvFontList& List);
void EnumPrinterFonts(TNuvFontList& List);

// The process-wide lists, filled once (on the first call once the Qt GUI application
// exists; the demo program asks at start) and kept until the program ends.
TNuvFontList& ScreenFontList();
TNuvFontList& PrinterFontList();

} // namespace tarvik
