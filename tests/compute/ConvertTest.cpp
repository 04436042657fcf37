/*
 * Checks the text and number conversion helpers: 1-based character search and slicing, case
 * mapping, negative-mark stripping, integer parses that take a numeric prefix and clamp, tolerant
 * hex and float parses, and formatting with digit grouping and IP addresses. SetUp fixes the
 * decimal and thousands separators and the ShowPlusSign, BlankZeroValues, RaiseFloatErrors and
 * CheckIPComponents switches before each test. The fixture's GlobalsGuard member lives for the
 * length of the test. Several tests flip these globals partway through, so every expectation after
 * a flip is read under the new settings.
 */
#include "compute/TarvikConvert.h"
#include "globals/TarvikGlobals.h"
#include "platform/rtl/Exceptions.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace tarvik;
using tarvik::test::GlobalsGuard;
using tarvik::test::UseEnglishFormat;

namespace {

class Convert : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first argument is the decimal separator and the second the thousands separator, as
        // the later swap to (',', '.') shows.
        UseEnglishFormat(u'.', u',');
        ShowPlusSign = false;
        BlankZeroValues = false;
        RaiseFloatErrors = false;
        CheckIPComponents = true;
    }
    GlobalsGuard fGuard;
};

} // namespace

TEST_F(Convert, TextHelpers)
{
    // Positions are 1-based and 0 means not found: the first 'a' in "banana" is at 2, a search
    // from 3 finds 4, and a start of 7 is past the end.
    EXPECT_EQ(CharPosFrom(u'a', u"banana", 0), 2);
    EXPECT_EQ(CharPosFrom(u'a', u"banana", 3), 4);
    EXPECT_EQ(CharPosFrom(u'a', u"banana", 7), 0);
    EXPECT_EQ(CharPosFrom(u'x', u"banana", 1), 0);
    EXPECT_EQ(CharPosFrom(u'a', u"", 1), 0);
    // The third argument is the occurrence count and the fourth the start. The third 'a' from 1 is
    // at 6, and the second 'a' from 3 is also at 6 (after 4). A count of 4 or 0 gives 0.
    EXPECT_EQ(CharPosNth(u'a', u"banana", 3, 1), 6);
    EXPECT_EQ(CharPosNth(u'a', u"banana", 2, 3), 6);
    EXPECT_EQ(CharPosNth(u'a', u"banana", 4, 1), 0);
    EXPECT_EQ(CharPosNth(u'a', u"banana", 0, 1), 0);
    EXPECT_EQ(RepeatChar(u'*', 3), u"***");
    EXPECT_EQ(RepeatChar(u'*', 0), u"");
    EXPECT_EQ(BlankText(2), u"  ");
    EXPECT_EQ(LeftText(u"abc", 5), u"abc");
    EXPECT_EQ(LeftText(u"abc", 2), u"ab");
    EXPECT_EQ(RightText(u"abc", 2), u"bc");
    EXPECT_EQ(RightText(u"abc", 9), u"abc");
    EXPECT_EQ(TextAfterPos(u"abc", 1), u"bc");
    EXPECT_EQ(TextAfterPos(u"abc", 5), u"");
    // The third argument is where the search for the separator starts. From 4, the next ':' in
    // "ab:cd:ef" is at 6, so "ab:cd" is returned. If the separator is missing, or is the first
    // character, the result is empty.
    EXPECT_EQ(TextBeforeChar(u"ab:cd:ef", u':', 1), u"ab");
    EXPECT_EQ(TextBeforeChar(u"ab:cd:ef", u':', 4), u"ab:cd");
    EXPECT_EQ(TextBeforeChar(u":ab", u':', 1), u"");
    EXPECT_EQ(TextBeforeChar(u"ab", u':', 1), u"");
    EXPECT_EQ(TextAfterChar(u"ab:cd:ef", u':'), u"cd:ef");
    EXPECT_EQ(TextAfterChar(u"ab", u':'), u"");
    EXPECT_EQ(PadLeftText(u"7", u'0', 3), u"007");
    EXPECT_EQ(PadLeftText(u"1234", u'0', 3), u"1234");
    // Strips every trailing copy of the character, so text made only of that character becomes
    // empty.
    EXPECT_EQ(StripTrailingChar(u"1.500", u'0'), u"1.5");
    EXPECT_EQ(StripTrailingChar(u"000", u'0'), u"");
    EXPECT_EQ(ReplaceCharInText(u"a-b-c", u'-', u'+'), u"a+b+c");
    EXPECT_EQ(RemoveCharFromText(u"1,234,5", u','), u"12345");
    EXPECT_EQ(RemoveCharsFromText(u"a1b2", TCharSet{{'0', '9'}}), u"ab");
    EXPECT_EQ(RemoveCharsFromText(u"a1b2", TCharSet{}), u"a1b2");
    EXPECT_TRUE(IsDigitText(u"0123"));
    EXPECT_FALSE(IsDigitText(u""));
    EXPECT_FALSE(IsDigitText(u"12a"));
    EXPECT_FALSE(ConsistsOfChars(u"\u0131", TCharSet{{0, 255}}));  // never above 255
    // Drops surrounding spaces and the thousands separator ',' set in SetUp.
    EXPECT_EQ(CleanNumberText(u" 1,234 "), u"1234");
    EXPECT_EQ(TrimText(u"\t x \n"), u"x");
}

TEST_F(Convert, CaseConversion)
{
    // UpperText changes only ASCII letters, so é stays lower case. UpCaseChar and the locale
    // variants also map accented letters.
    EXPECT_EQ(UpperText(FromUtf8("abz é")), FromUtf8("ABZ é"));
    EXPECT_EQ(UpCaseChar(u'\u00E9'), u'\u00C9');
    EXPECT_EQ(LocaleUpperText(FromUtf8("éa")), FromUtf8("ÉA"));
    EXPECT_EQ(LocaleLowerText(FromUtf8("ÉA")), FromUtf8("éa"));
    // A capital follows any non-letter, digits included, which is why "2nd" becomes "2Nd".
    EXPECT_EQ(ProperCaseText(u"hello world-wide 2nd"), u"Hello World-Wide 2Nd");
    EXPECT_EQ(ProperCaseText(FromUtf8("ÉCOLE o'NEIL")), FromUtf8("École O'Neil"));
}

TEST_F(Convert, StripNegativeMarks)
{
    struct Case {
        const char16_t* Text;
        const char16_t* Rest;
        bool Negative;
    };
    // Parentheses, a leading or trailing minus and a doubled minus all count as one negative mark.
    // With a space between two minus signs, only the first is taken and "-5" remains.
    const Case cases[] = {
        {u" 5 ", u"5", false},  {u"(5)", u"5", true},   {u"(-5)", u"5", true}, {u"--5", u"5", true},
        {u"5-", u"5", true},    {u"( 5 )", u"5", true}, {u"-", u"", true},     {u"- -5", u"-5", true},
    };
    for (const auto& c : cases) {
        // Preset to the opposite of the expected flag, so the call must write it in both
        // directions.
        bool negative = !c.Negative;
        EXPECT_EQ(StripNegativeMarks(c.Text, negative), c.Rest) << ToUtf8(c.Text);
        EXPECT_EQ(negative, c.Negative) << ToUtf8(c.Text);
    }
}

TEST_F(Convert, IntegerParsesTakeTheNumericPrefixAndClamp)
{
    // Spaces and thousands separators are dropped and the digits before any other character are
    // used, or 0 if there are none. A '$' prefix reads hex, so "$1F" gives 31. Values beyond Int64
    // clamp to its limits.
    EXPECT_EQ(TextToInt64(u" 1,234 "), 1234);
    EXPECT_EQ(TextToInt64(u"12abc"), 12);
    EXPECT_EQ(TextToInt64(u""), 0);
    EXPECT_EQ(TextToInt64(u"abc"), 0);
    EXPECT_EQ(TextToInt64(u"12.9"), 12);
    EXPECT_EQ(TextToInt64(u"$1F"), 31);
    EXPECT_EQ(TextToInt64(u"-9,223,372,036,854,775,808"), std::numeric_limits<Int64>::min());
    EXPECT_EQ(TextToInt64(u"99999999999999999999"), std::numeric_limits<Int64>::max());
    // Each narrower parse clamps to its own type's range, and the unsigned ones turn negatives
    // into 0.
    EXPECT_EQ(TextToInteger(u"3000000000"), 2147483647);
    EXPECT_EQ(TextToInteger(u"-3000000000"), -2147483647 - 1);
    EXPECT_EQ(TextToCardinal(u"-5"), 0u);
    EXPECT_EQ(TextToCardinal(u"4294967296"), 4294967295u);
    EXPECT_EQ(TextToWord(u"70000"), 65535);
    EXPECT_EQ(TextToByte(u"300"), 255);
    EXPECT_EQ(TextToByte(u" 42"), 42);
    // Unlike the plain parse, the Def variant takes no prefix and does not clamp. Trailing junk,
    // an out-of-range value, empty text or a lone sign all give the default.
    EXPECT_EQ(TextToIntegerDef(u"12x", 7), 7);
    EXPECT_EQ(TextToIntegerDef(u"3000000000", 7), 7);
    EXPECT_EQ(TextToIntegerDef(u" 1,234 ", 7), 1234);
    EXPECT_EQ(TextToIntegerDef(u"", 7), 7);
    EXPECT_EQ(TextToIntegerDef(u"-", 7), 7);
    // With another separator the comma is an ordinary character again.
    UseEnglishFormat(u',', u'.');
    // With '.' as the thousands separator, the dots vanish and the fraction after ',' is cut,
    // leaving 1234567.
    EXPECT_EQ(TextToInt64(u"1.234.567,8"), 1234567);
    EXPECT_EQ(TextToIntegerDef(u"1,5", 7), 7);
}

TEST_F(Convert, HexText)
{
    struct Case {
        const char16_t* Text;
        Cardinal Value;
    };
    // Case and a "0x" or "$" prefix are ignored, as is inner whitespace: "1f 2a" reads as 0x1F2A =
    // 7978. A minus sign gives 0. Reading stops at the first non-hex character, and nine digits
    // saturate at 0xFFFFFFFF.
    const Case cases[] = {
        {u"ff", 255},       {u"0x1F", 31},          {u"1f 2a", 7978},        {u"", 0},      {u"-FF", 0},
        {u"$ff", 255},      {u"\t0X 10\n", 16},      {u"FFFFFFFF", 0xFFFFFFFFu}, {u"1FFFFFFFF", 0xFFFFFFFFu},
        {u"12g4", 0x12},    {u"0x", 0},             {u"xyz", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(HexTextToCardinal(c.Text), c.Value) << ToUtf8(c.Text);
}

TEST_F(Convert, FloatParsesAreTolerant)
{
    struct Case {
        const char16_t* Text;
        long double Value;
        bool Success;
    };
    // Parentheses and a trailing minus mean negative, a percent sign and a dangling exponent
    // marker are ignored, and thousands separators may sit anywhere. A failed parse must still
    // write 0.
    const Case cases[] = {
        {u"(1,234.50)", -1234.5L, true}, {u"12%", 12, true},        {u"1.5e", 1.5L, true},
        {u"3.", 3, true},                {u"1.5E+", 1.5L, true},     {u" -2.5e-1 ", -0.25L, true},
        {u"7-", -7, true},               {u"- -5", 5, true},          {u"", 0, false},
        {u"-", 0, false},                {u"%", 0, false},            {u"()", 0, false},
        {u"e", 0, false},                {u"1,2,3.5", 123.5L, true},
    };
    for (const auto& c : cases) {
        Extended v = -99;
        EXPECT_EQ(TryTextToFloat(c.Text, v), c.Success) << ToUtf8(c.Text);
        EXPECT_EQ(v, c.Value) << ToUtf8(c.Text);
        EXPECT_EQ(TextToFloat(c.Text), c.Value) << ToUtf8(c.Text);
    }
    // Text the platform scan refuses passes its error out of TryTextToFloat only.
    Extended v = -99;
    // The thrown error still leaves 0 in v, while the non-Try forms return 0 quietly because
    // RaiseFloatErrors is off.
    EXPECT_THROW(TryTextToFloat(u"abc", v), EConvertError);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(TextToFloat(u"abc"), 0);
    EXPECT_EQ(TextToFloat(u"1.2.3"), 0);
    // The default is returned both for text the scan refuses and for text holding no number at
    // all.
    EXPECT_EQ(TextToFloatDef(u"abc", 4.5L), 4.5L);
    EXPECT_EQ(TextToFloatDef(u"-", 4.5L), 4.5L);
    EXPECT_EQ(TextToFloatDef(u"2", 4.5L), 2);
    UseEnglishFormat(u',', u'.');
    EXPECT_EQ(TextToFloat(u"-1.234,5"), -1234.5L);
    EXPECT_EQ(TextToFloat(u"2,"), 2);
}

TEST_F(Convert, FloatParsesRaiseOnlyWhenAsked)
{
    // With the switch on, refused text raises EConvertError quoting the text, while text with no
    // number, such as "-" or "", raises EMathError. Both errors are raised even from the Def
    // variant.
    RaiseFloatErrors = true;
    try {
        TextToFloat(u"1x");
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), u"'1x' is not a valid floating point value");
    }
    try {
        TextToFloatDef(u"-", 1);
        FAIL() << "no error";
    } catch (const EMathError& e) {
        EXPECT_EQ(e.Message(), u"Invalid Value");
    }
    EXPECT_THROW(TextToFloat(u""), EMathError);
    EXPECT_THROW(TextToFloatDef(u"abc", 1), EConvertError);
    EXPECT_EQ(TextToFloat(u"1.5"), 1.5L);
}

TEST_F(Convert, DoubleParseKeepsToTheDoubleRange)
{
    // The default replaces any value outside the double range: 1.7E308 fits below the double
    // maximum (about 1.797E308), while 1.8E308 and 1E4000 do not.
    EXPECT_EQ(TextToDoubleDef(u"1.5", 9), 1.5);
    EXPECT_EQ(TextToDoubleDef(u"1.7E308", 9), 1.7E308);
    EXPECT_EQ(TextToDoubleDef(u"-1.7E308", 9), -1.7E308);
    EXPECT_EQ(TextToDoubleDef(u"1.8E308", 9), 9);
    EXPECT_EQ(TextToDoubleDef(u"1E4000", 9), 9);
    EXPECT_EQ(TextToDoubleDef(u"x", 9), 9);
}

TEST_F(Convert, IntegerFormatting)
{
    EXPECT_EQ(IntToText(-42), u"-42");
    EXPECT_EQ(Int64ToText(std::numeric_limits<Int64>::min()), u"-9223372036854775808");
    EXPECT_EQ(Int64ToGroupedText(std::numeric_limits<Int64>::min(), false), u"-9,223,372,036,854,775,808");
    // Lakh grouping puts three digits at the right and twos above them: 1234567 becomes 12,34,567.
    EXPECT_EQ(Int64ToGroupedText(1234567, true), u"12,34,567");
    EXPECT_EQ(Int64ToGroupedText(999, false), u"999");
    // The width counts the sign, and longer numbers are cut to their leftmost digits, so 12345 at
    // width 3 gives "123". A width of 0 gives empty text.
    EXPECT_EQ(IntToZeroText(-5, 3), u"-05");
    EXPECT_EQ(IntToZeroText(7, 2), u"07");
    EXPECT_EQ(IntToZeroText(12345, 3), u"123");
    EXPECT_EQ(IntToZeroText(-2147483647 - 1, 11), u"-2147483648");
    EXPECT_EQ(IntToZeroText(5, 0), u"");
    EXPECT_EQ(Int64ToHexText(255), u"FF");
    // Negative values print as their 64-bit two's complement in 16 digits.
    EXPECT_EQ(Int64ToHexText(-1), u"FFFFFFFFFFFFFFFF");
    EXPECT_EQ(Int64ToHexText(0), u"0");
    EXPECT_EQ(Int64ToZeroHexText(255, 4), u"00FF");
    EXPECT_EQ(Int64ToZeroHexText(0x12345, 3), u"123");

    // The plus sign goes on positive decimal numbers only, and it counts toward the zero-padding
    // width. Zero and hex text get no sign.
    ShowPlusSign = true;
    EXPECT_EQ(IntToText(5), u"+5");
    EXPECT_EQ(IntToText(0), u"0");
    EXPECT_EQ(IntToZeroText(5, 3), u"+05");
    EXPECT_EQ(Int64ToGroupedText(1234, false), u"+1,234");
    EXPECT_EQ(Int64ToHexText(255), u"FF");

    // Zero prints as empty text, or as spaces filling the width for the zero-padded forms.
    BlankZeroValues = true;
    EXPECT_EQ(IntToText(0), u"");
    EXPECT_EQ(Int64ToGroupedText(0, false), u"");
    EXPECT_EQ(IntToZeroText(0, 4), u"    ");
    EXPECT_EQ(Int64ToHexText(0), u"");
    EXPECT_EQ(Int64ToZeroHexText(0, 3), u"   ");
}

TEST_F(Convert, FloatFormatting)
{
    struct Case {
        long double Value;
        Byte Decimals;
        const char16_t *Fixed, *Trimmed, *Grouped, *Lakh;
    };
    // Trimmed drops trailing zeros and a bare decimal point. For -0.001 at 2 decimals, the fixed
    // form loses the minus sign while both grouped forms keep it. At 1e20 every form switches to
    // exponent text and ignores the decimals.
    const Case cases[] = {
        {100, 2, u"100.00", u"100", u"100.00", u"100.00"},
        {2.5L, 3, u"2.500", u"2.5", u"2.500", u"2.500"},
        {100, 0, u"100", u"100", u"100", u"100"},
        {-1234567.891L, 2, u"-1234567.89", u"-1234567.89", u"-1,234,567.89", u"-12,34,567.89"},
        {1234.5L, 1, u"1234.5", u"1234.5", u"1,234.5", u"1,234.5"},
        {-0.001L, 2, u"0.00", u"0", u"-0.00", u"-0.00"},
        {0, 2, u"0.00", u"0", u"0.00", u"0.00"},
        {1e20L, 2, u"1E20", u"1E20", u"1E20", u"1E20"},
        {1.5e20L, 2, u"1.5E20", u"1.5E20", u"1.5E20", u"1.5E20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.Fixed));
        EXPECT_EQ(FloatToFixedText(c.Value, c.Decimals), c.Fixed);
        EXPECT_EQ(FloatToTrimmedText(c.Value, c.Decimals), c.Trimmed);
        EXPECT_EQ(FloatToGroupedText(c.Value, c.Decimals, false), c.Grouped);
        EXPECT_EQ(FloatToGroupedText(c.Value, c.Decimals, true), c.Lakh);
    }
    EXPECT_EQ(FloatToTrimmedGroupedText(1234567.5L, 3, false), u"1,234,567.5");

    UseEnglishFormat(u',', u'.');
    EXPECT_EQ(FloatToFixedText(1234.5L, 2), u"1234,50");
    EXPECT_EQ(FloatToGroupedText(1234.5L, 2, false), u"1.234,50");
    EXPECT_EQ(FloatToTrimmedText(10, 2), u"10");

    UseEnglishFormat();
    ShowPlusSign = true;
    EXPECT_EQ(FloatToFixedText(1.5L, 1), u"+1.5");
    EXPECT_EQ(FloatToFixedText(-1.5L, 1), u"-1.5");
    EXPECT_EQ(FloatToGroupedText(1234.5L, 1, false), u"+1,234.5");
    // Formatting calls leave the global switch as it was.
    EXPECT_TRUE(ShowPlusSign);

    BlankZeroValues = true;
    // Under this tolerance, ±1e-7 counts as zero and is blanked. 1e-5 lies outside the tolerance,
    // so it is printed with its sign even though it rounds to 0.00.
    FloatTolerance = 1e-6L;
    EXPECT_EQ(FloatToFixedText(1e-7L, 2), u"");
    EXPECT_EQ(FloatToTrimmedText(0, 2), u"");
    EXPECT_EQ(FloatToGroupedText(-1e-7L, 2, false), u"");
    EXPECT_EQ(FloatToFixedText(1e-5L, 2), u"+0.00");
}

TEST_F(Convert, ThousandSeparatorsWhileTyping)
{
    struct Case {
        const char16_t* Text;
        bool Lakh;
        const char16_t* Result;
    };
    // Existing separators are removed and the integer digits regrouped, so "1,2,3,4" becomes
    // "1,234". Fraction digits, the sign and parentheses stay as typed, and blank text becomes
    // empty.
    const Case cases[] = {
        {u"-1234567.891", false, u"-1,234,567.891"},
        {u"1234567", true, u"12,34,567"},
        {u"1,2,3,4", false, u"1,234"},
        {u"123", false, u"123"},
        {u" ", false, u""},
        {u"12345.67891", false, u"12,345.67891"},
        {u"(1234)", false, u"(1,234)"},
    };
    for (const auto& c : cases) EXPECT_EQ(InsertThousandSeparators(c.Text, c.Lakh), c.Result) << ToUtf8(c.Text);
    EXPECT_EQ(GroupDigits(u"1234567", false), u"1,234,567");
    EXPECT_EQ(GroupDigits(u"123456", true), u"1,23,456");
    EXPECT_EQ(GroupDigits(u"1234567", true), u"12,34,567");
    EXPECT_EQ(GroupDigits(u"123", true), u"123");
    EXPECT_EQ(GroupDigits(u"1234", false), u"1,234");
}

TEST_F(Convert, IPAddresses)
{
    // Spaces around the parts are ignored and the first part fills the top byte. Missing parts
    // count as 0, parts after the fourth are ignored, and empty text gives 0.
    EXPECT_EQ(IPTextToCardinal(u" 10 . 0 . 0 . 1 "), 0x0A000001u);
    EXPECT_EQ(IPTextToCardinal(u"192.168.1.1"), 0xC0A80101u);
    EXPECT_EQ(IPTextToCardinal(u"10.1"), 0x0A010000u);
    EXPECT_EQ(IPTextToCardinal(u"1.2.3.4.5"), 0x01020304u);
    EXPECT_EQ(IPTextToCardinal(u""), 0u);
    try {
        IPTextToCardinal(u"192.168.1.256");
        FAIL() << "no error";
    } catch (const EMathError& e) {
        EXPECT_EQ(e.Message(), u"IP Address Components must be between 0 and 255");
    }
    CheckIPComponents = false;
    // The loop goes on from 0 after a bad component.
    EXPECT_EQ(IPTextToCardinal(u"192.300.1.2"), 0x0102u);
    // Turns the value back into dotted text with the top byte first.
    EXPECT_EQ(CardinalToIPText(0xC0A80101u), u"192.168.1.1");
    EXPECT_EQ(CardinalToIPText(0), u"0.0.0.0");
    // An address is never signed or blanked by the number switches.
    ShowPlusSign = true;
    BlankZeroValues = true;
    EXPECT_EQ(CardinalToIPText(0x0A000001u), u"10.0.0.1");
}
