/*
 * Builds the process-wide font lists from Qt's font database, holding each family as Windows-style
 * font records. Fill writes only what the listing gives (name, pitch, character set, style and
 * script) and marks each new item incomplete. The first read through GetEnumLogFontEx or
 * GetTextMetric calls Complete, which opens the font for its metrics and reads its OS/2 table to
 * get the family class from FontFamilyClass. The screen list is filled on the first call to
 * ScreenFontList or PrinterFontList once a Qt GUI application exists, and the printer list is a
 * copy of it.
 */
#include "editors/TarvikFontList.h"
#include "platform/rtl/Strings.h"
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRawFont>
#include <algorithm>

namespace tarvik {

// ============================================================================
// Family class

Byte FontFamilyClass(const Byte* Panose, Byte IBMClass, bool Fixed)
{
    // PANOSE: family kind (2 text, 3 hand-written, 4 decorative, 5 symbol), serif style
    // (2..10 serif shapes, 11..13 sans, 14 flared, 15 rounded), proportion (9 monospaced).
    if (Panose) {
        switch (Panose[0]) {
        case 3: return FF_SCRIPT;
        case 4:
        case 5: return FF_DECORATIVE;
        case 2:
            // Panose[3] is the proportion, so a fixed font or one with proportion 9 counts as
            // modern before the serif style is looked at.
            if (Fixed || Panose[3] == 9) return FF_MODERN;
            if (Panose[1] >= 2 && Panose[1] <= 10) return FF_ROMAN;
            if (Panose[1] >= 11 && Panose[1] <= 15) return FF_SWISS;
            // Serif styles 0 and 1 fall through to the IBM class; for example, Panose {2,0,...},
            // IBM class 8, not fixed, gives FF_SWISS.
            break;
        default: break; // any or no fit: the IBM class may know
        }
    }
    // A fixed-pitch font skips the IBM class and ends as modern.
    if (!Fixed) {
        switch (IBMClass) {
        case 1: case 2: case 3: case 4: case 5: case 7: return FF_ROMAN; // the serif classes
        case 8: return FF_SWISS;
        case 9: case 12: return FF_DECORATIVE; // ornamentals and symbols
        case 10: return FF_SCRIPT;
        default: break;
        }
    }
    return Fixed ? FF_MODERN : FF_DONTCARE;
}

// ============================================================================
// Enumeration through Qt's font database

struct TNuvFontEnumerator {
    // QFontDatabase needs a QGuiApplication, so without one no fonts are listed.
    static bool HaveFonts() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

    static String ToText(const QString& S) { return S.toStdU16String(); }

    // The style a family is shown in: its regular face when it has one.
    static QString RegularStyle(const QString& Family)
    {
        const QStringList styles = QFontDatabase::styles(Family);
        // Candidates are tried in this order and matched ignoring case, but the literal spelling
        // here is returned, not the family's own (for example "regular" comes back as "Regular").
        for (const char* name : {"Regular", "Book", "Normal", "Roman", "Medium"})
            if (styles.contains(QLatin1String(name), Qt::CaseInsensitive)) return QLatin1String(name);
        return styles.isEmpty() ? QString() : styles.first();
    }

    // Qt adds three generic families on Linux ("Serif", "Sans Serif", "Monospace") that
    // only stand for another family: they resolve to a real one.
    static bool IsGenericFamily(const QString& Family)
    {
        static const QStringList generic = {QStringLiteral("Serif"), QStringLiteral("Sans Serif"),
                                            QStringLiteral("Monospace")};
        if (!generic.contains(Family, Qt::CaseInsensitive)) return false;
        // A real installed family carrying one of these names resolves to itself and is kept.
        return QFontInfo(QFont(Family)).family().compare(Family, Qt::CaseInsensitive) != 0;
    }

    static void Fill(TNuvFontList& List)
    {
        List.Clear();
        if (!HaveFonts()) return;
        for (const QString& family : QFontDatabase::families()) {
            if (family.isEmpty() || QFontDatabase::isPrivateFamily(family)) continue;
            const String name = ToText(family);
            // This check is case-sensitive, so families differing only in letter case are both
            // listed.
            if (List.IsFontListed(name)) continue;
            const bool fixed = QFontDatabase::isFixedPitch(family);
            // A scalable font that is not smoothly scalable gets type 0 (other).
            const Integer type = QFontDatabase::isSmoothlyScalable(family) ? TRUETYPE_FONTTYPE
                                 : !QFontDatabase::isScalable(family)     ? RASTER_FONTTYPE
                                                                          : 0;
            if (IsGenericFamily(family)) continue;
            const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
            TEnumLogFontExW elf;
            TLogFontW& lf = elf.elfLogFont;
            SetRecordText(lf.lfFaceName, name);
            lf.lfWeight = 400;
            // The family bits stay 0 until Complete reads them from the font file.
            lf.lfPitchAndFamily = fixed ? FIXED_PITCH : VARIABLE_PITCH; // the family bits come with the font
            // Latin is checked first, so a font supporting both Latin and Symbol counts as ANSI.
            lf.lfCharSet = systems.contains(QFontDatabase::Latin)    ? ANSI_CHARSET_ID
                           : systems.contains(QFontDatabase::Symbol) ? SYMBOL_CHARSET_ID
                                                                     : DEFAULT_CHARSET_ID;
            SetRecordText(elf.elfFullName, name);
            SetRecordText(elf.elfStyle, ToText(RegularStyle(family)));
            // The first writing system other than Any names the script.
            for (QFontDatabase::WritingSystem ws : systems) {
                if (ws == QFontDatabase::Any) continue;
                SetRecordText(elf.elfScript, ToText(QFontDatabase::writingSystemName(ws)));
                break;
            }
            TTextMetricW tm;
            tm.tmWeight = lf.lfWeight;
            tm.tmCharSet = lf.lfCharSet;
            // The flag is cleared only after AddEnumeratedFont's setters have run, because each of
            // them calls CompleteRecords, which does nothing while the default flag is true. A
            // duplicate returns null and is left untouched.
            if (TNuvFontItem* item = AddEnumeratedFont(List, elf, tm, type, name)) item->fComplete = false;
        }
    }

    // Metrics at a 16-pixel em (a bitmap font at its own size) and the family class from
    // the font file.
    static void Complete(const TNuvFontItem& Item)
    {
        if (!HaveFonts()) return;
        const QString family = QString::fromStdU16String(Item.fFontName);
        TLogFontW& lf = Item.fEnumLogFontEx.elfLogFont;
        TTextMetricW& tm = Item.fTextMetric;
        // The pitch comes from the low two bits that Fill set.
        const bool fixed = (lf.lfPitchAndFamily & 3) == FIXED_PITCH;
        const bool scalable = Item.fFontTypeInt != RASTER_FONTTYPE;
        QFont font(family);
        // No font merging means the metrics come from this family alone, not from fallback fonts.
        font.setStyleStrategy(QFont::NoFontMerging);
        // A bitmap font keeps its default size instead of being scaled to 16 pixels.
        if (scalable) font.setPixelSize(16);
        const QFontMetrics fm(font);
        const QFontInfo info(font);
        tm.tmHeight = fm.height();
        tm.tmAscent = fm.ascent();
        tm.tmDescent = fm.descent();
        // With no pixel size set, as for a bitmap font, QFont::pixelSize() returns -1 and
        // QFontInfo's size is used; for example, a height of 19 at 16 pixels gives 3.
        tm.tmInternalLeading = std::max(0, fm.height() - (font.pixelSize() > 0 ? font.pixelSize() : info.pixelSize()));
        tm.tmExternalLeading = std::max(0, fm.leading());
        tm.tmAveCharWidth = fm.averageCharWidth();
        tm.tmMaxCharWidth = fm.maxWidth();
        tm.tmWeight = info.weight();
        tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;

        Byte familyBits = fixed ? FF_MODERN : FF_DONTCARE;
        const QRawFont raw = QRawFont::fromFont(font);
        if (raw.isValid()) {
            const QByteArray os2 = raw.fontTable("OS/2");
            // Byte 30 is the high byte of the big-endian sFamilyClass and bytes 32..41 are the
            // PANOSE numbers, so 42 bytes are needed; a shorter table leaves the fallback bits.
            if (os2.size() >= 42) {
                Byte panose[10];
                for (int i = 0; i < 10; ++i) panose[i] = static_cast<Byte>(os2[32 + i]);
                familyBits = FontFamilyClass(panose, static_cast<Byte>(os2[30]), fixed);
            }
            // tmBreakChar stays 0 when the raw font is invalid or has no space.
            if (raw.supportsCharacter(QChar(u' '))) tm.tmBreakChar = u' ';
        }
        // TMPF_FIXED_PITCH is set for a variable pitch; for example, a variable-pitch TrueType
        // swiss font gives 0x20|1|2|4 = 0x27.
        tm.tmPitchAndFamily = static_cast<Byte>(familyBits | (fixed ? 0 : TMPF_FIXED_PITCH)
                                                | (scalable ? TMPF_VECTOR : 0)
                                                | (Item.fFontTypeInt == TRUETYPE_FONTTYPE ? TMPF_TRUETYPE : 0));
        // The pitch bits from the listing are kept, and only the family bits are replaced.
        lf.lfPitchAndFamily = static_cast<Byte>((lf.lfPitchAndFamily & 3) | familyBits);
        lf.lfHeight = tm.tmHeight;
        lf.lfWidth = tm.tmAveCharWidth;
        lf.lfWeight = tm.tmWeight;
    }
};

// ============================================================================
// TNuvFontItem

void TNuvFontItem::CompleteRecords() const
{
    if (fComplete) return;
    // The flag is set before Complete runs, so reads made during completion do not recurse.
    // Without a GUI application Complete returns early and the listing values stay for good.
    fComplete = true;
    TNuvFontEnumerator::Complete(*this);
}

const TEnumLogFontExW& TNuvFontItem::GetEnumLogFontEx() const
{
    CompleteRecords();
    return fEnumLogFontEx;
}

void TNuvFontItem::SetEnumLogFontEx(const TEnumLogFontExW& Value)
{
    // Completing first stops a later read from overwriting the assigned record with metrics read
    // from the font.
    CompleteRecords(); // the metrics stay those of this font
    fEnumLogFontEx = Value;
    SetFontName(RecordText(Value.elfLogFont.lfFaceName));
}

void TNuvFontItem::SetFontName(const String& Value)
{
    fFontName = Value;
    fFoldedName = Value;
    // Each UTF-16 code unit is folded on its own.
    for (Char& c : fFoldedName) c = static_cast<Char>(QChar::toCaseFolded(static_cast<char32_t>(c)));
}

const TTextMetricW& TNuvFontItem::GetTextMetric() const
{
    CompleteRecords();
    return fTextMetric;
}

void TNuvFontItem::SetTextMetric(const TTextMetricW& Value)
{
    CompleteRecords();
    fTextMetric = Value;
}

TNuvFontType TNuvFontItem::GetFontType() const
{
    switch (fFontTypeInt) {
    case RASTER_FONTTYPE: return eftRaster;
    case DEVICE_FONTTYPE: return eftDevice;
    case TRUETYPE_FONTTYPE: return eftTrueType;
    default: return eftOther;
    }
}

TNuvFontPitch TNuvFontItem::GetFontPitch() const
{
    // Known from the listing: no need to open the font.
    switch (fEnumLogFontEx.elfLogFont.lfPitchAndFamily & 3) {
    case FIXED_PITCH: return efpFixed;
    case VARIABLE_PITCH: return efpVariable;
    default: return efpDefault;
    }
}

TNuvFontFamily TNuvFontItem::GetFontFamily() const
{
    // Reading through GetEnumLogFontEx opens the font on first use; 0xFC masks off the pitch bits.
    switch (GetEnumLogFontEx().elfLogFont.lfPitchAndFamily & 0xFC) {
    case FF_ROMAN: return effRoman;
    case FF_SWISS: return effSwiss;
    case FF_MODERN: return effModern;
    case FF_SCRIPT: return effScript;
    case FF_DECORATIVE: return effDecorative;
    default: return effUnknown;
    }
}

void TNuvFontItem::Assign(const TPersistent& Source)
{
    const auto* src = dynamic_cast<const TNuvFontItem*>(&Source);
    if (!src) {
        TPersistent::Assign(Source);
        return;
    }
    fFontTypeInt = src->fFontTypeInt;
    fEnumLogFontEx = src->fEnumLogFontEx;
    fTextMetric = src->fTextMetric;
    fFontName = src->fFontName;
    fFoldedName = src->fFoldedName;
    // The completion flag is copied, so an incomplete copy completes itself on its first read.
    fComplete = src->fComplete;
}

// ============================================================================
// TNuvFontList

TNuvFontItem* TNuvFontList::Items(Integer Index) const
{
    if (Index < 0 || Index >= Count()) RaiseListIndexError(Index);
    return fItems[static_cast<std::size_t>(Index)].get();
}

TNuvFontItem* TNuvFontList::Add()
{
    fItems.push_back(std::make_unique<TNuvFontItem>());
    return fItems.back().get();
}

void TNuvFontList::Assign(const TNuvFontList& Source)
{
    // Without this guard, Clear would destroy the very items about to be copied.
    if (&Source == this) return;
    Clear();
    fItems.reserve(Source.fItems.size());
    for (const auto& item : Source.fItems) Add()->Assign(*item);
}

Integer TNuvFontList::FontIndex(StringView FName) const
{
    for (std::size_t i = 0; i < fItems.size(); ++i)
        if (fItems[i]->GetFontName() == FName) return static_cast<Integer>(i);
    return -1;
}

TNuvFontItem* AddEnumeratedFont(TNuvFontList& List, const TEnumLogFontExW& Font, const TTextMetricW& Metric,
                                Integer FontType, StringView FontName)
{
    // An empty FontName falls back to the record's face name, which holds at most 31 characters.
    const String name = FontName.empty() ? RecordText(Font.elfLogFont.lfFaceName) : String(FontName);
    if (name.empty() || List.IsFontListed(name)) return nullptr;
    TNuvFontItem* item = List.Add();
    // SetEnumLogFontEx sets the name to the face name, so the SetFontName below must come after it
    // to restore a longer full name.
    item->SetEnumLogFontEx(Font);
    item->SetTextMetric(Metric);
    item->SetFontTypeInt(FontType);
    item->SetFontName(name);
    return item;
}

void EnumScreenFonts(TNuvFontList& List)
{
    TNuvFontEnumerator::Fill(List);
}

void EnumPrinterFonts(TNuvFontList& List)
{
    // Qt's print engines draw text with the same font database as the display.
    TNuvFontEnumerator::Fill(List);
}

namespace {

struct TProcessFontLists {
    TNuvFontList Screen, Printer;
    bool Filled = false;

    void EnsureFilled()
    {
        // Filled is set only once fonts can be listed, so a call made before the GUI application
        // exists is retried on the next call.
        if (Filled || !TNuvFontEnumerator::HaveFonts()) return;
        Filled = true;
        EnumScreenFonts(Screen);
        // The printer list is a copy of the screen list, since both come from the same font
        // database.
        Printer.Assign(Screen);
    }
};

TProcessFontLists& FontLists()
{
    // The function-local static is built on first use and lives until the program ends.
    static TProcessFontLists lists;
    lists.EnsureFilled();
    return lists;
}

} // namespace

TNuvFontList& ScreenFontList()
{
    return FontLists().Screen;
}

TNuvFontList& PrinterFontList()
{
    return FontLists().Printer;
}

} // namespace tarvik
