/*
 * Checks how a Qt locale becomes a TFormatSettings record: separators, date and time patterns,
 * month and day names, AM/PM strings and currency layout, plus the helpers that classify currency
 * layouts and rewrite Qt format patterns. Most tests are tables of expected values that go through
 * For, so each locale is built and converted the same way. SCOPED_TRACE or the streamed pattern
 * text identifies the failing row, so one bad locale does not hide the others.
 */
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/LocaleTranslation.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace tarvik;

namespace {
// Builds the QLocale from a Latin-1 name in Qt's language_TERRITORY form, as used by every table
// below, and converts it with FormatSettingsFromLocale.
TFormatSettings For(const char* name)
{
    return FormatSettingsFromLocale(QLocale(QString::fromLatin1(name)));
}
} // namespace

// Both the C locale and en_US must compare equal to the fixed English record as a whole, which
// relies on TFormatSettings having an equality operator.
TEST(LocaleSettings, CLocaleAndEnglishUSGiveTheSameRecord)
{
    EXPECT_EQ(FormatSettingsFromLocale(QLocale::c()), EnglishUSFormatSettings());
    // The defaults are what Qt's English (United States) translates to.
    EXPECT_EQ(For("en_US"), EnglishUSFormatSettings());
}

TEST(LocaleSettings, SeparatorsPatternsAndNames)
{
    // One expected row per locale. The patterns are in the record's syntax: m is month, n is
    // minutes and AMPM is the day period.
    struct Case {
        const char* Locale;
        Char Decimal, Thousand, DateSep, TimeSep;
        const char16_t *ShortDate, *LongDate, *ShortTime, *LongTime;
    };
    // The separators are stored once, and the patterns use '/' and ':' as markers for them. For
    // example, de_DE has DateSeparator '.' but ShortDateFormat "dd/mm/yyyy". Literal text stays
    // quoted, as the bg_BG rows show.
    const Case cases[] = {
        {"en_US", u'.', u',', u'/', u':', u"m/d/yyyy", u"dddd, mmmm d, yyyy", u"h:nn AMPM", u"h:nn:ss AMPM"},
        {"de_DE", u',', u'.', u'.', u':', u"dd/mm/yyyy", u"dddd, d. mmmm yyyy", u"hh:nn", u"hh:nn:ss"},
        {"nl_NL", u',', u'.', u'-', u':', u"dd/mm/yyyy", u"dddd d mmmm yyyy", u"hh:nn", u"hh:nn:ss"},
        {"fr_FR", u',', u'\u202F', u'/', u':', u"dd/mm/yyyy", u"dddd d mmmm yyyy", u"hh:nn", u"hh:nn:ss"},
        {"ja_JP", u'.', u',', u'/', u':', u"yyyy/mm/dd", u"yyyy\u5E74m\u6708d\u65E5dddd", u"h:nn",
         u"h\u6642nn\u5206ss\u79D2"},
        {"es_ES", u',', u'.', u'/', u':', u"d/m/yyyy", u"dddd, d 'de' mmmm 'de' yyyy", u"h:nn",
         u"h:nn:ss"}, // time zone (t) dropped with its brackets
        {"sq_AL", u',', u'\u00A0', u'.', u':', u"d/m/yyyy", u"dddd, d mmmm yyyy", u"h:nn AMPM",
         u"h:nn:ss AMPM"}, // with the comma before the zone
        {"ar_EG", u'\u066B', u'\u066C', u'/', u':', u"d\u200F/m\u200F/yyyy", u"dddd\u060C d mmmm yyyy", u"h:nn AMPM",
         u"h:nn:ss AMPM"}, // bidi marks stay; readers skip them
        {"bg_BG", u',', u'\u00A0', u'.', u':', u"d/mm/yyyy '\u0433'/", u"dddd, d mmmm yyyy '\u0433'.", u"h:nn '\u0447'.",
         u"h:nn:ss '\u0447'."},
        {"ko_KR", u'.', u',', u'.', u':', u"yyyy/ m/ d/", u"yyyy\uB144 m\uC6D4 d\uC77C dddd", u"AMPM h:nn",
         u"AMPM h\uC2DC n\uBD84 s\uCD08"},
        {"dz_BT", u'.', u',', u'-', u':', u"yyyy/mm/dd",
         u"dddd, \u0F66\u0FA4\u0FB1\u0F72\u0F0B\u0F63\u0F7C\u0F0Byyyy mmmm \u0F5A\u0F7A\u0F66\u0F0Bdd",
         u"\u0F46\u0F74\u0F0B\u0F5A\u0F7C\u0F51\u0F0B h \u0F66\u0F90\u0F62\u0F0B\u0F58\u0F0B nn AMPM",
         u"\u0F46\u0F74\u0F0B\u0F5A\u0F7C\u0F51\u0F0B h \u0F66\u0F90\u0F62\u0F0B\u0F58\u0F0B nn:ss AMPM"},
        // (the time separator is the one between two fields, not a vowel sign in a word)
        {"zh_TW", u'.', u',', u'/', u':', u"yyyy/m/d", u"yyyy\u5E74m\u6708d\u65E5 dddd", u"h:nn",
         u"h:nn:ss"}, // B dropped
    };
    // SCOPED_TRACE attaches the locale name to every failing EXPECT in this pass of the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Locale);
        const TFormatSettings f = For(c.Locale);
        EXPECT_EQ(f.DecimalSeparator, c.Decimal);
        EXPECT_EQ(f.ThousandSeparator, c.Thousand);
        EXPECT_EQ(f.DateSeparator, c.DateSep);
        EXPECT_EQ(f.TimeSeparator, c.TimeSep);
        EXPECT_EQ(f.ShortDateFormat, c.ShortDate);
        EXPECT_EQ(f.LongDateFormat, c.LongDate);
        EXPECT_EQ(f.ShortTimeFormat, c.ShortTime);
        EXPECT_EQ(f.LongTimeFormat, c.LongTime);
    }
    // The name arrays are zero-based. Month 0 is January and day 0 is Sunday, with Monday at index
    // 1.
    const TFormatSettings de = For("de_DE");
    EXPECT_EQ(de.LongMonthNames[0], u"Januar");
    EXPECT_EQ(de.LongMonthNames[2], FromUtf8("März"));
    EXPECT_EQ(de.LongDayNames[0], u"Sonntag");
    EXPECT_EQ(de.LongDayNames[1], u"Montag");
    const TFormatSettings nl = For("nl_NL");
    EXPECT_EQ(nl.TimeAMString, u"a.m.");
    EXPECT_EQ(nl.ShortDayNames[6], u"za");
    // Non-ASCII expectations go through FromUtf8 because the literal is a narrow UTF-8 string, not
    // a char16_t one.
    EXPECT_EQ(For("ja_JP").TimePMString, FromUtf8("午後"));
}

// CurrencyFormat and NegCurrFormat hold the layout numbers that the next test enumerates. The
// trailing comments show 1.10 and its negative in each layout.
TEST(LocaleSettings, CurrencyLayouts)
{
    struct Case {
        const char* Locale;
        const char* Symbol;
        Byte Format, NegFormat, Decimals;
    };
    const Case cases[] = {
        {"en_US", "$", 0, 0, 2},     // $1.10   ($1.10)
        {"de_DE", "€", 3, 8, 2},     // 1,10 €  -1,10 €
        {"nl_NL", "€", 2, 14, 2},    // € 1,10  (€ 1,10)
        {"fr_FR", "€", 3, 15, 2},    // 1,10 €  (1,10 €)
        {"ja_JP", "￥", 0, 0, 0},    // ￥1     (￥1)
        {"pt_BR", "R$", 2, 12, 2},   // R$ 1,10 R$ -1,10
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Locale);
        const TFormatSettings f = For(c.Locale);
        EXPECT_EQ(f.CurrencyString, FromUtf8(c.Symbol));
        EXPECT_EQ(f.CurrencyFormat, c.Format);
        EXPECT_EQ(f.NegCurrFormat, c.NegFormat);
        EXPECT_EQ(f.CurrencyDecimals, c.Decimals);
    }
}

// The array index is the layout number. NegativeCurrencyLayout must return n for layouts[n]; for
// example, "-1.1 $" gives 8.
TEST(LocaleSettings, EveryWindowsNegativeLayoutIsRecognised)
{
    const char16_t* layouts[16] = {u"($1.1)", u"-$1.1", u"$-1.1", u"$1.1-", u"(1.1$)", u"-1.1$", u"1.1-$", u"1.1$-",
                                   u"-1.1 $", u"-$ 1.1", u"1.1 $-", u"$ 1.1-", u"$ -1.1", u"1.1- $", u"($ 1.1)", u"(1.1 $)"};
    for (int n = 0; n < 16; ++n) EXPECT_EQ(NegativeCurrencyLayout(layouts[n], u"$", u"-"), n) << ToUtf8(layouts[n]);
    // A multi-character symbol holding a dot, a Unicode minus and a no-break space.
    EXPECT_EQ(NegativeCurrencyLayout(FromUtf8("\u22121,10\u00A0kr."), u"kr.", FromUtf8("\u2212")), 8);
    // The positive layouts are numbered the same way: symbol before or after the amount, then each
    // again with a space.
    const char16_t* positive[4] = {u"$1.1", u"1.1$", u"$ 1.1", u"1.1 $"};
    for (int n = 0; n < 4; ++n) EXPECT_EQ(PositiveCurrencyLayout(positive[n], u"$"), n);
}

// TranslateQtPattern turns each occurrence of Sep into Marker and maps Qt letters to the record's
// own. M becomes m, mm (minutes) becomes nn, H becomes h, and A or ap becomes AMPM or ampm.
TEST(LocaleSettings, PatternTranslation)
{
    struct Case {
        const char16_t* Qt;
        Char Sep, Marker;
        const char16_t* Rtl;
    };
    // With Sep 0 nothing is treated as a separator, so '-' stays a literal. When Sep is '-', a
    // literal '/' must be quoted ('/') so it is not read as the marker. Qt's doubled quote becomes
    // a double-quoted string. In the 'Klock' row, '.' becomes ':' and the original ':' is quoted.
    const Case cases[] = {
        {u"d.M.yy", u'.', u'/', u"d/m/yy"},
        {u"dddd, d 'de' MMMM 'de' yyyy", u'/', u'/', u"dddd, d 'de' mmmm 'de' yyyy"},
        {u"dddd, d MMMM yyyy 'г'.", u'.', u'/', u"dddd, d mmmm yyyy '\u0433'/"},
        {u"h:mm:ss.zzz ap", u':', u':', u"h:nn:ss.zzz ampm"},
        {u"H.mm A", u'.', u':', u"h:nn AMPM"},
        {u"t HH:mm:ss", u':', u':', u"hh:nn:ss"},
        {u"yyyy-MM-dd", u'-', u'/', u"yyyy/mm/dd"},
        {u"yyyy-MM-dd", 0, u'/', u"yyyy-mm-dd"},
        {u"d/M 'o''clock' T", u'-', u'/', u"d'/'m \"o'clock\" 'T'"},
        // The time zone goes with what sets it off; B (a day period Qt leaves alone) goes.
        {u"HH:mm:ss (t)", u':', u':', u"hh:nn:ss"},
        {u"h:mm:ss AP, t", u':', u':', u"h:nn:ss AMPM"},
        {u"APh:mm:ss [t]", u':', u':', u"AMPMh:nn:ss"},
        {u"H:mm:ss '\u0447'. t", u':', u':', u"h:nn:ss '\u0447'."},
        {u"'Klock' H.mm:ss (t)", u'.', u':', u"'Klock' h:nn':'ss"},
        {u"Bh:mm", u':', u':', u"h:nn"},
    };
    // Each row is checked separately, and the Qt pattern is printed on failure.
    for (const auto& c : cases) EXPECT_EQ(TranslateQtPattern(c.Qt, c.Sep, c.Marker), c.Rtl) << ToUtf8(c.Qt);
}
