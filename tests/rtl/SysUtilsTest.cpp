/*
 * Checks integer and floating-point text parsing, number formatting, trimming and case mapping.
 * Integer scans report both the value read and whether the whole text was consumed; the strict
 * readers built on them throw EConvertError with a message template that can be replaced at run
 * time. Float parsing and digit generation are compared with the C library's strtold and printf
 * over fixed and seeded random inputs, so any failure reproduces exactly.
 */
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/SysUtils.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

using namespace tarvik;

namespace {

// Widens a narrow literal to String through UTF-8, so the same text can be handed to both the C
// library and the parser.
String Ascii(const char* s)
{
    return FromUtf8(s);
}

} // namespace

TEST(SysUtilsIntegers, ScanReadsThePrefixAndReportsCompleteness)
{
    struct Case {
        const char16_t* Text;
        Int64 Value;
        bool Complete;
    };
    // Leading blanks are skipped, but trailing ones make the scan incomplete; the $, x and 0x
    // prefixes read hexadecimal. Decimal overflow clamps to the Int64 limit and is marked
    // incomplete. Hex reads 64 bits as a bit pattern, so sixteen F's give -1, while a seventeenth
    // digit gives -1 marked incomplete.
    const Case cases[] = {
        {u"", 0, false},
        {u"0", 0, true},
        {u"  42", 42, true},
        {u"42 ", 42, false},
        {u"-17", -17, true},
        {u"+17", 17, true},
        {u"12abc", 12, false},
        {u"12.9", 12, false},
        {u"abc", 0, false},
        {u"-", 0, false},
        {u"$1F", 31, true},
        {u"x1f", 31, true},
        {u"0x1F", 31, true},
        {u"-$10", -16, true},
        {u"$", 0, false},
        {u"9223372036854775807", std::numeric_limits<Int64>::max(), true},
        {u"-9223372036854775808", std::numeric_limits<Int64>::min(), true},
        {u"9223372036854775808", std::numeric_limits<Int64>::max(), false},
        {u"-99999999999999999999", std::numeric_limits<Int64>::min(), false},
        {u"$FFFFFFFFFFFFFFFF", -1, true},
        {u"$1FFFFFFFFFFFFFFFF", -1, false},
    };
    for (const auto& c : cases) {
        const TIntScan r = ScanInt64(c.Text);
        EXPECT_EQ(r.Value, c.Value) << ToUtf8(c.Text);
        EXPECT_EQ(r.Complete, c.Complete) << ToUtf8(c.Text);
    }
}

TEST(SysUtilsIntegers, ScanSkipsTheIgnoredCharacterEverywhere)
{
    EXPECT_EQ(ScanInt64(u"1,234,567", u',').Value, 1234567);
    EXPECT_TRUE(ScanInt64(u"1,234,567", u',').Complete);
    // The ignored character may appear anywhere, even between the sign and the digits. A text made
    // only of ignored characters has no digits, so it is incomplete.
    EXPECT_EQ(ScanInt64(u"-,1,2", u',').Value, -12);
    EXPECT_FALSE(ScanInt64(u",,", u',').Complete);
}

TEST(SysUtilsIntegers, StrictReadersRejectWithTheRuntimeMessage)
{
    EXPECT_EQ(StrToInt(u"-2147483648"), std::numeric_limits<Integer>::min());
    // StrToInt reads hex as a 32-bit pattern, so $FFFFFFFF gives -1, but one more digit is out of
    // range.
    EXPECT_EQ(StrToInt(u"$FFFFFFFF"), -1);
    EXPECT_EQ(StrToInt64(u"123456789012"), 123456789012);
    Integer i = 5;
    // A failed TryStrToInt leaves its output untouched, so i is still 5.
    EXPECT_FALSE(TryStrToInt(u"2147483648", i));
    EXPECT_FALSE(TryStrToInt(u"$100000000", i));
    EXPECT_EQ(i, 5);
    EXPECT_EQ(StrToIntDef(u"12x", 7), 7);
    EXPECT_EQ(StrToInt64Def(u"", -1), -1);
    try {
        StrToInt(u"abc");
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        // The message quotes the input inside the InvalidInteger template.
        EXPECT_EQ(e.Message(), u"'abc' is not a valid integer value");
    }
    EXPECT_THROW(StrToInt64(u"99999999999999999999"), EConvertError);
}

TEST(SysUtilsIntegers, MessagesCanBeTranslated)
{
    // Put back even when the test ends early, so later tests see the usual text.
    const String previous = RtlMsg(TRtlMsg::InvalidInteger);
    // Holds a reference to previous, which lives for the whole test body and so outlasts this
    // guard.
    struct Restore {
        const String& Text;
        ~Restore() { SetRtlMsg(TRtlMsg::InvalidInteger, Text); }
    } restore{previous};
    // The template's %s marks where the offending text is placed, as the translated message shows.
    SetRtlMsg(TRtlMsg::InvalidInteger, u"'%s' ist keine gültige Ganzzahl");
    try {
        StrToInt(u"x");
        // ADD_FAILURE rather than FAIL, so execution continues to the reset below instead of
        // returning.
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), FromUtf8("'x' ist keine gültige Ganzzahl"));
    }
    SetRtlMsg(TRtlMsg::InvalidInteger, DefaultRtlMsg(TRtlMsg::InvalidInteger));
    EXPECT_EQ(RtlMsg(TRtlMsg::InvalidInteger), u"'%s' is not a valid integer value");
}

TEST(SysUtilsFloats, ScanAcceptsOnlyTheLocaleForm)
{
    struct Case {
        const char16_t* Text;
        Char Sep;
        bool Ok;
        long double Value;
    };
    // Only the given decimal separator is accepted: no thousand separators, hex, INF, doubled sign
    // or second point. Surrounding blanks are allowed, and either the integer part or the fraction
    // part may be missing, but not both. An exponent needs digits, and an out-of-range exponent
    // fails rather than giving infinity.
    const Case cases[] = {
        {u"1234.5", u'.', true, 1234.5L},
        {u" -1.5e3 ", u'.', true, -1500.0L},
        {u"+.5", u'.', true, 0.5L},
        {u"5.", u'.', true, 5.0L},
        {u"2E-2", u'.', true, 0.02L},
        {u"1,25", u',', true, 1.25L},
        {u"0", u'.', true, 0.0L},
        {u"1,25", u'.', false, 0},
        {u"1.25", u',', false, 0},
        {u"1,234.5", u'.', false, 0},
        {u".", u'.', false, 0},
        {u"", u'.', false, 0},
        {u"1e", u'.', false, 0},
        {u"1.2.3", u'.', false, 0},
        {u"--1", u'.', false, 0},
        {u"INF", u'.', false, 0},
        {u"1e99999", u'.', false, 0},
        {u"0x10", u'.', false, 0},
    };
    for (const auto& c : cases) {
        // v starts at -99, so a reader that left it untouched on success would be caught.
        Extended v = -99;
        EXPECT_EQ(TryStrToFloat(c.Text, v, c.Sep), c.Ok) << ToUtf8(c.Text);
        if (c.Ok) {
            EXPECT_EQ(v, c.Value) << ToUtf8(c.Text);
        }
    }
    try {
        StrToFloat(u"1x", u'.');
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), u"'1x' is not a valid floating point value");
    }
}

TEST(SysUtilsFloats, ScanRoundsCorrectlyAgainstTheCLibrary)
{
    // Long mantissas, large and small exponents: the fast path and the fallback both
    // give the correctly rounded extended value.
    const char* texts[] = {"3.14159265358979323846264338327950288", "0.1", "1e-4950", "1.18973149535723176502e+4932",
                           "123456789012345678901234567890", "9007199254740993", "2.2250738585072011e-308",
                           "0.000000000000000000000000000001", "18446744073709551615", "1e27", "1e28", "4.9e-324",
                           "0.5", "2.25", "0.0625", "1.1", "9999999999999999999e-27", "18446744073709551615e-19"};
    for (const char* t : texts) {
        Extended v = 0;
        ASSERT_TRUE(TryStrToFloat(Ascii(t), v, u'.')) << t;
        EXPECT_EQ(v, std::strtold(t, nullptr)) << t;
    }
    std::mt19937_64 rng(42);
    for (int i = 0; i < 2000; ++i) {
        // Mantissas of every size, some a multiple of a power of five (exact quotients).
        UInt64 mant = (rng() >> (rng() % 64)) % 10000000000000000000ull;
        // 390625 is 5^8, so every third mantissa carries that power of five.
        if (i % 3 == 0) mant = (rng() % 100000) * 390625;
        // Exponents run from -30 to 29.
        const int exp = static_cast<int>(rng() % 60) - 30;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%llue%d", static_cast<unsigned long long>(mant), exp);
        Extended v = 0;
        ASSERT_TRUE(TryStrToFloat(Ascii(buf), v, u'.')) << buf;
        ASSERT_EQ(v, std::strtold(buf, nullptr)) << buf;
    }
}

TEST(SysUtilsFormat, FixedNotationRoundsAtEighteenDigits)
{
    TFormatSettings fs = EnglishUSFormatSettings();
    struct Case {
        long double Value;
        int Digits;
        const char* Text;
    };
    // Values are first rounded to 18 significant digits, then to the requested decimals, with ties
    // away from zero. A negative value that rounds to zero prints without its sign, and values of
    // 1e18 and above switch to exponent form.
    const Case cases[] = {
        {0, 2, "0.00"},
        {-0.0L, 0, "0"},
        {100, 0, "100"},
        {2.5L, 3, "2.500"},
        {0.125L, 2, "0.13"},
        {-0.125L, 2, "-0.13"},
        {0.005L, 2, "0.01"},
        {0.004L, 2, "0.00"},
        {-0.001L, 2, "0.00"},
        {999.996L, 2, "1000.00"},
        {1.0L / 3, 20, "0.33333333333333333300"},
        {123456789012345678.0L, 2, "123456789012345678.00"},
        {1234567.891L, 2, "1234567.89"},
        {1e-10L, 12, "0.000000000100"},
        {2.675, 2, "2.67"},  // the double below 2.675
        {1.55L, 1, "1.6"},   // held as 1.54999999999999999996: 18 digits first, then one decimal
        {0.1, 20, "0.10000000000000000600"},
        {1e18L, 2, "1E18"},
        {-1.5e25L, 2, "-1.5E25"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToUtf8(FloatToStrF(c.Value, ffFixed, 18, c.Digits, fs)), c.Text) << c.Text;
    fs.DecimalSeparator = u',';
    fs.ThousandSeparator = u'.';
    EXPECT_EQ(FloatToStrF(-1234567.891L, ffFixed, 18, 2, fs), u"-1234567,89");
    EXPECT_EQ(FloatToStrF(-1234567.891L, ffNumber, 18, 2, fs), u"-1.234.567,89");
    EXPECT_EQ(FloatToStrF(123.0L, ffNumber, 18, 0, fs), u"123");
    // With precision 4, 1234.5 keeps four significant digits (1235) before the two decimals are
    // added. 12345 needs five integer digits, more than the precision allows, so it falls back to
    // exponent form.
    EXPECT_EQ(FloatToStrF(1234.5L, ffFixed, 4, 2, fs), u"1235,00");
    EXPECT_EQ(FloatToStrF(12345.0L, ffFixed, 4, 2, fs), u"1,235E4");
}

TEST(SysUtilsFormat, DigitsAreExactAcrossTheRange)
{
    // Against the C library's exact conversion (ties apart, which it breaks to even).
    std::mt19937_64 rng(7);
    for (int i = 0; i < 3000; ++i) {
        // Setting the top bit gives a full 64-bit mantissa; the scaling spreads values from about
        // 2^-201 to 2^198.
        const long double v = std::ldexp(static_cast<long double>(rng() | (1ull << 63)), static_cast<int>(rng() % 400) - 264);
        char d[18];
        int e = 0;
        FloatToDigits(v, 18, d, e);
        char ref[64];
        // %.17Le prints 18 significant digits with one before the point. The loop strips the point
        // so the digits compare one for one, and the exponent is read after the e.
        std::snprintf(ref, sizeof ref, "%.17Le", v);
        std::string refDigits;
        for (const char* p = ref; *p && *p != 'e'; ++p)
            if (*p != '.') refDigits.push_back(*p);
        ASSERT_EQ(std::string(d, 18), refDigits) << ref;
        ASSERT_EQ(e, std::atoi(std::strchr(ref, 'e') + 1)) << ref;
    }
}

TEST(SysUtilsFormat, GeneralAndExponentForms)
{
    TFormatSettings fs = EnglishUSFormatSettings();
    EXPECT_EQ(FloatToStr(0.1L, fs), u"0.1");
    EXPECT_EQ(FloatToStr(1.5L, fs), u"1.5");
    EXPECT_EQ(FloatToStr(-42, fs), u"-42");
    EXPECT_EQ(FloatToStr(0, fs), u"0");
    EXPECT_EQ(FloatToStr(1e20L, fs), u"1E20");
    EXPECT_EQ(FloatToStr(1.5e-7L, fs), u"1.5E-7");
    EXPECT_EQ(FloatToStr(0.00001L, fs), u"0.00001");
    EXPECT_EQ(FloatToStr(0.1, fs), u"0.100000000000000006");  // the double, held as extended
    EXPECT_EQ(FloatToStr(123456789012345678.0L, fs), u"123456789012345678");
    EXPECT_EQ(FloatToStr(std::numeric_limits<long double>::infinity(), fs), u"INF");
    EXPECT_EQ(FloatToStr(std::nanl(""), fs), u"NAN");
    fs.DecimalSeparator = u',';
    EXPECT_EQ(FloatToStr(2.25L, fs), u"2,25");
    // Exponent form pads the exponent to the given digit count and shows a plus sign (E+03); with
    // 0 digits there is no padding. General form uses neither.
    EXPECT_EQ(FloatToStrF(1234.5L, ffExponent, 4, 2, fs), u"1,235E+03");
    EXPECT_EQ(FloatToStrF(-0.00012L, ffExponent, 2, 0, fs), u"-1,2E-4");
    EXPECT_EQ(FloatToStrF(1234.5L, ffGeneral, 3, 0, fs), u"1,23E3");
}

TEST(SysUtilsFormat, IntegersToText)
{
    EXPECT_EQ(IntToStr(Int64{0}), u"0");
    EXPECT_EQ(IntToStr(std::numeric_limits<Int64>::min()), u"-9223372036854775808");
    EXPECT_EQ(IntToStr(Integer{-12}), u"-12");
}

TEST(SysUtilsText, TrimAndCase)
{
    // \x01 is a control code, which trimming drops just like tab, blank, CR and LF.
    const String s = u"\t \x01" u"ab c\r\n";
    EXPECT_EQ(Trim(s), u"ab c");
    EXPECT_EQ(TrimLeft(s), u"ab c\r\n");
    EXPECT_EQ(TrimRight(s), u"\t \x01" u"ab c");
    EXPECT_EQ(Trim(u"\u00A0x\u00A0"), u"\u00A0x\u00A0");  // only codes up to 32
    // Upper-casing a string may lengthen it, since the sharp s becomes SS, whereas CharUpper maps
    // one character at a time and leaves it unchanged.
    EXPECT_EQ(AnsiUpperCase(FromUtf8("straße àé 1a")), FromUtf8("STRASSE ÀÉ 1A"));
    EXPECT_EQ(AnsiLowerCase(FromUtf8("ÀÉ ÖL")), FromUtf8("àé öl"));
    EXPECT_EQ(CharUpper(u'\u00E9'), u'\u00C9');
    EXPECT_EQ(CharUpper(u'\u00DF'), u'\u00DF');  // no single-character capital
    EXPECT_EQ(CharUpper(u'1'), u'1');
    EXPECT_EQ(CharLower(u'\u0178'), u'\u00FF');
}
