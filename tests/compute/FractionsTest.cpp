/*
 * Tests the mixed-fraction routines: building values, reading text leniently and strictly, writing
 * text, converting to and from floats, the four arithmetic operations, and reduce, negate, invert
 * and compare. Expected values are built field by field with F, so they can hold unreduced terms
 * or a zero denominator. Results are checked with SameFields, which compares raw fields and not
 * values. Some tests set process-wide switches such as ShowPlusSign and BlankZeroValues inside the
 * fixture, whose SetUp selects English formatting and whose GlobalsGuard member lives for each
 * test.
 */
#include "compute/TarvikFractions.h"
#include "globals/TarvikGlobals.h"
#include "platform/rtl/Exceptions.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <climits>

using namespace tarvik;

namespace {

// Builds the record directly in field order (whole, numerator, denominator, sign), with no
// reduction and no denominator check, so expected values may be unreduced, like 1 2/4, or have a
// zero denominator.
TNuvMixedFraction F(Cardinal W, Cardinal N, Cardinal D, bool Neg = false)
{
    return {W, N, D, Neg};
}

// Compares all four fields literally, so 2/4 and 1/2 fail even though they are equal in value; on
// failure both sides are printed as sign, whole part and numerator/denominator.
testing::AssertionResult SameFields(const TNuvMixedFraction& A, const TNuvMixedFraction& B)
{
    if (A.WholePart == B.WholePart && A.Numerator == B.Numerator && A.Denominator == B.Denominator &&
        A.Negative == B.Negative)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << (A.Negative ? "-" : "") << A.WholePart << " " << A.Numerator << "/"
                                       << A.Denominator << " vs " << (B.Negative ? "-" : "") << B.WholePart << " "
                                       << B.Numerator << "/" << B.Denominator;
}

// Reads through the lenient reader, which keeps the terms as typed and raises only on a zero
// denominator.
TNuvMixedFraction T(const char16_t* Text)
{
    return TextToMixedFraction(Text);
}

class Fractions : public testing::Test {
protected:
    // The expected texts in these tests, such as "1,234" read as 1234, assume English separators.
    void SetUp() override { test::UseEnglishFormat(); }
    test::GlobalsGuard fGuard;
};

} // namespace

// A negative whole part is stored as its magnitude with Negative set; SimpleFraction keeps 6/4 as
// typed instead of reducing it.
TEST_F(Fractions, ConstructionChecksTheDenominator)
{
    EXPECT_TRUE(SameFields(MixedFraction(-3, 1, 4), F(3, 1, 4, true)));
    // The magnitude of INT_MIN is 2^31, which does not fit an int but fits the unsigned Cardinal
    // whole part.
    EXPECT_TRUE(SameFields(MixedFraction(INT_MIN, 0, 1), F(2147483648u, 0, 1, true)));
    EXPECT_TRUE(SameFields(SimpleFraction(-6, 4), F(0, 6, 4, true)));
    // Uses try/catch rather than EXPECT_THROW so the message text can be checked as well.
    try {
        MixedFraction(1, 1, 0);
        FAIL() << "no error";
    } catch (const EMathError& e) {
        EXPECT_EQ(e.Message(), u"Denominator cannot be 0");
    }
    EXPECT_THROW(SimpleFraction(1, 0), EMathError);
}

TEST_F(Fractions, ReadsTextUnreduced)
{
    // Each case gives the fields the lenient reader must produce and the text after reducing them.
    // For example, "2   5/ 10" accepts extra spaces and a space after the slash, reads as 2 5/10,
    // and is written reduced as "2 1/2". "  \t7/ " skips leading whitespace and takes the empty
    // denominator as 1.
    const struct {
        const char16_t* Text;
        TNuvMixedFraction Expected;
        const char16_t* ReducedText;
    } cases[] = {
        {u"1 2/4", F(1, 2, 4), u"1 1/2"},
        {u"-1/2", F(0, 1, 2, true), u"-1/2"},
        {u"2 3/8", F(2, 3, 8), u"2 3/8"},
        {u"-1 3/8", F(1, 3, 8, true), u"-1 3/8"},
        {u"5", F(5, 0, 1), u"5"},
        {u"-2", F(2, 0, 1, true), u"-2"},
        {u"0", F(0, 0, 1), u"0"},
        {u"", F(0, 0, 1), u"0"},
        {u"  \t7/ ", F(0, 7, 1), u"7"},
        {u"3 4", F(3, 0, 1), u"3"},      // a number after the whole part is no fraction without a
        {u"4 5/", F(4, 0, 1), u"4"},     // denominator: the whole part alone, as for "4 abc"
        {u"4 abc", F(4, 0, 1), u"4"},
        {u"3/4 5", F(3, 0, 1), u"3"},
        {u"2   5/ 10", F(2, 5, 10), u"2 1/2"},
        {u"1 -2/3", F(1, 0, 3), u"1"},   // only the first number carries a sign
    };
    for (const auto& c : cases) {
        const TNuvMixedFraction f = T(c.Text);
        EXPECT_TRUE(SameFields(f, c.Expected)) << ToUtf8(c.Text);
        // The reduce-then-write step shows the lenient reader's unreduced terms still mean the
        // intended value, e.g. 1 2/4 becomes "1 1/2".
        EXPECT_EQ(MixedFractionToText(ReduceMixedFraction(f)), c.ReducedText);
    }
    for (const char16_t* text : {u"2 3/0", u"1/0", u"9/-4" /* a signed denominator reads as 0 */})
        EXPECT_THROW(T(text), EMathError) << ToUtf8(text);
}

TEST_F(Fractions, StrictReaderTakesOnlyWhatTheTextSays)
{
    // The strict reader returns a TFractionTextCheck and writes the fraction only when the result
    // is Ok. Out-of-range text like 4294967296, which is 2^32, is one past the largest Cardinal.
    const struct {
        const char16_t* Text;
        TFractionTextCheck Check;
        TNuvMixedFraction Expected; // when Ok
    } cases[] = {
        {u"4 5/8", TFractionTextCheck::Ok, F(4, 5, 8)},
        {u"-4 5/8", TFractionTextCheck::Ok, F(4, 5, 8, true)},
        {u"5/", TFractionTextCheck::Ok, F(0, 5, 1)}, // a simple fraction's empty denominator is 1
        {u"1,234", TFractionTextCheck::Ok, F(1234, 0, 1)},
        {u"", TFractionTextCheck::Ok, F(0, 0, 1)},
        // A whole part and a number without a denominator is a typing error, not 4 5/1.
        {u"4 5", TFractionTextCheck::Malformed, {}},
        {u"4 5/", TFractionTextCheck::Malformed, {}},
        {u"4 5/ ", TFractionTextCheck::Malformed, {}},
        {u"-4  5", TFractionTextCheck::Malformed, {}},
        {u"4 -5/8", TFractionTextCheck::Malformed, {}},
        {u"4 5/x", TFractionTextCheck::Malformed, {}},
        {u"4 5/0", TFractionTextCheck::ZeroDenominator, {}},
        {u"4294967296", TFractionTextCheck::OutOfRange, {}},
    };
    for (const auto& c : cases) {
        // The 9 9/9 sentinel shows whether a rejected text wrote anything into f.
        TNuvMixedFraction f = F(9, 9, 9);
        EXPECT_EQ(ReadMixedFractionStrict(c.Text, f), c.Check) << ToUtf8(c.Text);
        if (c.Check == TFractionTextCheck::Ok) {
            EXPECT_TRUE(SameFields(f, c.Expected)) << ToUtf8(c.Text);
            // Wherever the strict reader accepts a text, the lenient reader must produce the same
            // fields, e.g. "5/" gives 0 5/1 from both.
            EXPECT_TRUE(SameFields(T(c.Text), c.Expected)) << ToUtf8(c.Text);
        } else {
            EXPECT_TRUE(SameFields(f, F(9, 9, 9))) << ToUtf8(c.Text); // left as it was
        }
    }
}

TEST_F(Fractions, WrittenTextReadsBackToTheSameValue)
{
    // The last case uses the largest Cardinal in every field, so the written text and its reading
    // back must both handle the full unsigned range.
    const struct {
        TNuvMixedFraction Value;
        bool PlusSign;
        const char16_t* Text;
    } cases[] = {
        {F(2, 3, 4, true), true, u"-2 3/4"},                 // the sign once, not "-+2 +3/+4"
        {F(2, 3, 4), true, u"+2 3/4"},
        {F(0, 3, 4), true, u"+3/4"},
        {F(5, 0, 1), true, u"+5"},
        {F(0, 3000000000u, 7), false, u"3000000000/7"},      // a numerator beyond the signed range
        {F(2147483649u, 1, 2, true), false, u"-2147483649 1/2"}, // -2147483648 3/2 reduced
        {F(4294967295u, 0, 1, true), false, u"-4294967295"},
        {F(4294967295u, 4294967294u, 4294967295u), true, u"+4294967295 4294967294/4294967295"},
    };
    for (const auto& c : cases) {
        // ShowPlusSign is the process-wide switch that MixedFractionToText reads; it is set for
        // each case before the text is written.
        ShowPlusSign = c.PlusSign;
        EXPECT_EQ(MixedFractionToText(c.Value), c.Text);
        // Reading the written text back must restore the exact fields, including magnitudes above
        // the signed 32-bit range.
        EXPECT_TRUE(SameFields(T(c.Text), c.Value)) << ToUtf8(c.Text);
    }
    // The magnitude 2147483648 plus the 1 carried out of 3/2 gives 2147483649 1/2, a whole part
    // that only fits unsigned.
    EXPECT_TRUE(SameFields(ReduceMixedFraction(MixedFraction(INT_MIN, 3, 2)), F(2147483649u, 1, 2, true)));
}

TEST_F(Fractions, ZeroShowsBlankWhenAsked)
{
    // A negative zero is written without a sign.
    EXPECT_EQ(MixedFractionToText(F(0, 0, 1, true)), u"0");
    BlankZeroValues = true;
    // With BlankZeroValues set, a zero value gives empty text whatever its denominator, but 1/7
    // with a zero whole part is still written.
    EXPECT_EQ(MixedFractionToText(F(0, 0, 7)), u"");
    EXPECT_EQ(MixedFractionToText(F(0, 1, 7)), u"1/7");
}

TEST_F(Fractions, FromAndToFloat)
{
    // The expected fields match rounding Value to Decimals places and reducing the result. For
    // example, 0.75 with 4 decimals is 7500/10000, which reduces to 3/4. 1.999 with 2 decimals
    // rounds to 200/100, which becomes the whole part 2.
    const struct {
        Byte Decimals;
        Extended Value;
        TNuvMixedFraction Expected;
    } cases[] = {
        {4, 0.75L, F(0, 3, 4)},
        {2, 1.999L, F(2, 0, 1)},      // rounds up into the whole part
        {2, -0.5L, F(0, 1, 2, true)},
        {1, 0.25L, F(0, 1, 5)},       // 2.5 tenths round to even
        {1, 0.75L, F(0, 4, 5)},       // 7.5 tenths round to even
        {12, 0.1L, F(0, 1, 10)},      // more than 9 decimals count as 9
        {0, 3.5L, F(3, 0, 1)},
        {3, 0, F(0, 0, 1)},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(SameFields(FloatToMixedFraction(c.Decimals, c.Value), c.Expected)) << static_cast<double>(c.Value);
    // 1.375 and 2.25 are exact in binary, so exact equality is safe here.
    EXPECT_EQ(MixedFractionToFloat(F(1, 3, 8, true)), -1.375L);
    EXPECT_EQ(MixedFractionToFloat(F(2, 1, 4)), 2.25L);
    Int64 n = 0;
    Cardinal d = 0;
    // The improper form carries the sign on the Int64 numerator: 1 3/8 is 1 × 8 + 3 = 11 eighths,
    // so -11 over 8.
    MixedFractionToImproper(F(1, 3, 8, true), n, d);
    EXPECT_EQ(n, -11);
    EXPECT_EQ(d, 8u);
}

// Operands are read from text unreduced, e.g. 2/4 and 2/8, so the test also covers reducing the
// result. For example, 2 5/6 + -3 1/4 = 34/12 - 39/12 = -5/12.
TEST_F(Fractions, ArithmeticReturnsLowestTerms)
{
    using Op = TNuvMixedFraction (*)(const TNuvMixedFraction&, const TNuvMixedFraction&);
    const struct {
        const char16_t *A, *B;
        Op Fn;
        const char16_t* Expected;
    } cases[] = {
        {u"1/2", u"1/3", AddMixedFractions, u"5/6"},
        {u"1/2", u"3/4", SubtractMixedFractions, u"-1/4"},
        {u"1 1/2", u"1 1/2", AddMixedFractions, u"3"},
        {u"-1/3", u"1/3", AddMixedFractions, u"0"},
        {u"2 5/6", u"-3 1/4", AddMixedFractions, u"-5/12"},
        {u"1/2", u"-2", MultiplyMixedFractions, u"-1"},
        {u"-1 1/2", u"-2/3", MultiplyMixedFractions, u"1"},
        {u"3/4", u"1/2", DivideMixedFractions, u"1 1/2"},
        {u"2/4", u"2/8", DivideMixedFractions, u"2"},
    };
    for (const auto& c : cases) {
        const TNuvMixedFraction r = c.Fn(T(c.A), T(c.B));
        EXPECT_EQ(MixedFractionToText(r), c.Expected) << ToUtf8(c.A) << " op " << ToUtf8(c.B);
        // Equality of fields with the reduced form shows each result is already in lowest terms.
        EXPECT_TRUE(SameFields(r, ReduceMixedFraction(r)));
    }
    // A zero sum must not keep a Negative flag, because MixedFractionsDiffer treats 0 and -0 as
    // different.
    EXPECT_FALSE(AddMixedFractions(T(u"-1/3"), T(u"1/3")).Negative);
}

// Intermediate denominators may pass 32 bits although the reduced result fits.
TEST_F(Fractions, WideIntermediateDenominatorsReduceBeforeNarrowing)
{
    // 2 / 2^32 is 1 / 2^31.
    EXPECT_TRUE(SameFields(MultiplyMixedFractions(F(0, 1, 65536), F(0, 2, 65536)), F(0, 1, 2147483648u)));
    // (3 × 65536 + 1)/65536 × 2/65536 = 393218/2^32, which reduces by 2 to 196609/2^31 and keeps
    // the sign of the negative operand.
    EXPECT_TRUE(SameFields(MultiplyMixedFractions(F(3, 1, 65536, true), F(0, 2, 65536)),
                           F(0, 196609, 2147483648u, true)));
    // 65521 and 65519 are prime: the common denominator 2 * 65521 * 65519 passes 2^32 and
    // the sum 131040 / 8585740798 reduces by 2.
    const TNuvMixedFraction sum = AddMixedFractions(F(0, 1, 2 * 65521), F(0, 1, 2 * 65519));
    // 65521 × 65519 = 4292870399, which is below 2^32, so the reduced denominator fits in a
    // Cardinal.
    EXPECT_TRUE(SameFields(sum, F(0, 65520, 65521u * 65519u)));
    EXPECT_EQ(MixedFractionToText(sum), u"65520/4292870399");
    // Subtracting the second addend again must give exactly the first, 1/(2 × 65521).
    EXPECT_EQ(MixedFractionToText(SubtractMixedFractions(sum, F(0, 1, 2 * 65519))), u"1/131042");
}

TEST_F(Fractions, ReduceNegateInvert)
{
    // 1 14/4 is 1 + 3 2/4, so the improper part carries 3 into the whole part and 2/4 reduces to
    // 1/2, giving -4 1/2.
    EXPECT_TRUE(SameFields(ReduceMixedFraction(F(1, 14, 4, true)), F(4, 1, 2, true)));
    // A zero numerator has its denominator set to 1.
    EXPECT_TRUE(SameFields(ReduceMixedFraction(F(3, 0, 9)), F(3, 0, 1)));
    EXPECT_TRUE(SameFields(NegateMixedFraction(F(1, 2, 4)), F(1, 2, 4, true)));
    // -1 1/2 is -3/2, whose inverse is -2/3; the sign is kept.
    EXPECT_TRUE(SameFields(InvertMixedFraction(F(1, 1, 2, true)), F(0, 2, 3, true)));
    EXPECT_TRUE(SameFields(InvertMixedFraction(F(0, 1, 4)), F(4, 0, 1)));
    // Inverting zero does not raise; it gives a denominator of 0, and reducing leaves that value
    // unchanged.
    const TNuvMixedFraction invZero = InvertMixedFraction(F(0, 0, 1));
    EXPECT_EQ(invZero.Denominator, 0u);
    EXPECT_TRUE(SameFields(ReduceMixedFraction(invZero), invZero));
}

// Any operand with a zero denominator makes arithmetic raise EMathError instead of dividing.
TEST_F(Fractions, ZeroDenominatorsRaiseInsteadOfDividingByZero)
{
    const TNuvMixedFraction invZero = InvertMixedFraction(F(0, 0, 1));
    try {
        AddMixedFractions(F(0, 1, 2), invZero);
        FAIL() << "no error";
    } catch (const EMathError& e) {
        EXPECT_EQ(e.Message(), u"Not Defined for that Value");
    }
    EXPECT_THROW(AddMixedFractions(invZero, invZero), EMathError);
    EXPECT_THROW(MultiplyMixedFractions(invZero, F(0, 1, 2)), EMathError);
    // Division by a zero value raises too, even when it is written with a non-zero denominator, as
    // in 0/5.
    EXPECT_THROW(DivideMixedFractions(F(0, 1, 2), F(0, 0, 5)), EMathError);
}

TEST_F(Fractions, DifferAndZero)
{
    // With the third argument true, fields are compared literally, so 2/4 and 1/2 differ; with
    // false, values are compared, so 6/4 equals 1 1/2.
    EXPECT_TRUE(MixedFractionsDiffer(F(0, 2, 4), F(0, 1, 2), true));
    EXPECT_FALSE(MixedFractionsDiffer(F(0, 2, 4), F(0, 1, 2), false));
    EXPECT_FALSE(MixedFractionsDiffer(F(0, 6, 4), F(1, 1, 2), false));
    // The sign of zero counts as a difference in both modes.
    EXPECT_TRUE(MixedFractionsDiffer(F(0, 0, 1), F(0, 0, 1, true), false));
    EXPECT_TRUE(MixedFractionsDiffer(F(0, 0, 1), F(0, 0, 1, true), true));
    // IsZeroMixedFraction ignores the sign and the denominator and looks only at a zero value.
    EXPECT_TRUE(IsZeroMixedFraction(F(0, 0, 9, true)));
    EXPECT_FALSE(IsZeroMixedFraction(F(1, 0, 1)));
}
