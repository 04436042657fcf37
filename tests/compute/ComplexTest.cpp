/*
 * Checks the complex-number helpers against worked values: the argument's range, basic arithmetic,
 * the division-by-zero error, polar conversion, the display text forms, and the cell text that
 * must read back to the same bits. Each test starts from English number formatting set in SetUp
 * and holds a GlobalsGuard member for its whole run. Tests change shared globals such as
 * FloatTolerance and FormatSettings partway through, so later expectations in a test depend on the
 * settings made earlier in it.
 */
#include "compute/TarvikComplex.h"
#include "globals/TarvikGlobals.h"
#include "platform/rtl/Exceptions.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

using namespace tarvik;

namespace {

// Used for an imaginary part just above 2. Extended can still tell 2 + 1e-15 apart from 2, so
// ComplexEqual must report the two values as different.
constexpr Extended kEps = 1e-15L;

// Narrows both parts to double and checks each against an absolute tolerance of 1e-15.
void ExpectNear(const TNuvComplex& Actual, Extended Real, Extended Imaginary)
{
    EXPECT_NEAR(static_cast<double>(Actual.Real), static_cast<double>(Real), 1e-15);
    EXPECT_NEAR(static_cast<double>(Actual.Imaginary), static_cast<double>(Imaginary), 1e-15);
}

class Complex : public testing::Test {
protected:
    void SetUp() override { test::UseEnglishFormat(); }
    test::GlobalsGuard fGuard;
};

} // namespace

// The axes and diagonals are expected in [0, 2π), not (-π, π]. For example (0, -1) gives 3π/2
// rather than -π/2, and the origin gives 0.
TEST_F(Complex, ArgumentCoversTheFullTurnFromZero)
{
    const struct {
        Extended X, Y, Expected;
    } cases[] = {
        {0, 0, 0},
        {1, 0, 0},
        {0, 1, HalfPiValue},
        {-1, 0, PiValue},
        {0, -1, 3 * HalfPiValue},
        {1, 1, PiValue / 4},
        {-1, 1, 3 * PiValue / 4},
        {-1, -1, 5 * PiValue / 4},
        {1, -1, 7 * PiValue / 4},
    };
    for (const auto& c : cases) {
        const Extended a = ComplexArgument({c.X, c.Y});
        EXPECT_NEAR(static_cast<double>(a), static_cast<double>(c.Expected), 1e-15) << c.X << ", " << c.Y;
        EXPECT_GE(a, 0);
        EXPECT_LT(a, TwoPiValue);
    }
}

TEST_F(Complex, ArgumentOfAPointFlattenedOntoTheRealAxisStaysInRange)
{
    // With a coarse tolerance the angle helper treats a tiny imaginary part as zero; the
    // point lies on the real axis, not half a turn away.
    FloatTolerance = 1e-6L;
    // Without the tolerance, (1, -1e-9) would land just under 2π; here it must come out exactly 0.
    EXPECT_EQ(ComplexArgument({1, -1e-9L}), 0);
    EXPECT_EQ(ComplexArgument({-1, -1e-9L}), PiValue);
    EXPECT_EQ(ComplexArgument({1e-9L, -1}), 3 * HalfPiValue);
}

TEST_F(Complex, Arithmetic)
{
    const TNuvComplex a{1, 2}, b{3, 4};
    ExpectNear(ComplexAdd(a, b), 4, 6);
    ExpectNear(ComplexSubtract(a, b), -2, -2);
    // (1+2i)(3+4i) = 3 + 4i + 6i + 8i² = -5 + 10i.
    ExpectNear(ComplexMultiply(a, b), -5, 10);
    ExpectNear(ComplexConjugate(b), 3, -4);
    ExpectNear(ComplexDivide({1, 0}, {0, 1}), 0, -1);
    // (3+4i)(1-2i) / (1² + 2²) = (11 - 2i) / 5.
    ExpectNear(ComplexDivide({3, 4}, {1, 2}), 11.0L / 5, -2.0L / 5);
    ExpectNear(ComplexDivide(ComplexMultiply(a, b), b), 1, 2);
    EXPECT_EQ(ComplexModulus({3, 4}), 5);
    EXPECT_TRUE(ComplexEqual(a, {1, 2}));
    EXPECT_FALSE(ComplexEqual(a, {1, 2 + kEps}));
}

TEST_F(Complex, DivisionByZeroRaises)
{
    try {
        ComplexDivide({1, 1}, {0, 0});
        FAIL() << "no error";
    } catch (const EMathError& e) {
        // The message text is compared exactly, so changing its wording breaks this test.
        EXPECT_EQ(e.Message(), u"Complex Division by Zero");
    }
}

TEST_F(Complex, PolarToComplexTakesTheModulusAsMagnitude)
{
    // A negative magnitude of -2 yields the point 2 on the positive axis, so the magnitude's sign
    // is dropped.
    ExpectNear(PolarToComplex(-2, 0), 2, 0);
    ExpectNear(PolarToComplex(2, HalfPiValue), 0, 2);
    const TNuvComplex z{-3, 4};
    ExpectNear(PolarToComplex(ComplexModulus(z), ComplexArgument(z)), -3, 4);
    // An angle of 2^63 radians must raise EMathError instead of returning a point.
    EXPECT_THROW(PolarToComplex(1, std::ldexp(1.0L, 63)), EMathError);
}

TEST_F(Complex, TextForms)
{
    // The pair form prints both parts with the given decimals. The XY form moves the imaginary
    // sign between the parts and writes the magnitude after "i".
    EXPECT_EQ(ComplexToPairText({1.5L, -2}, 1), u"(1.5, -2.0)");
    EXPECT_EQ(ComplexToXYText({3, -4}, 2), u"3.00 - i4.00");
    EXPECT_EQ(ComplexToXYText({3, 4}, 2), u"3.00 + i4.00");
    EXPECT_EQ(ComplexToXYText({-1, 0}, 0), u"-1 + i0");
    // The polar pair for (0, 2) is the modulus 2 followed by the argument π/2 ≈ 1.57.
    EXPECT_EQ(ComplexToPolarPairText({0, 2}, 2), u"(2.00, 1.57)");
    // The decimal comma changes only the digits; the ", " between the two parts stays.
    FormatSettings.DecimalSeparator = u',';
    EXPECT_EQ(ComplexToPairText({0.5L, 0.25L}, 2), u"(0,50, 0,25)");
}

TEST_F(Complex, CellTextReadsBackBitForBit)
{
    using L = std::numeric_limits<long double>;
    const struct {
        Extended Value;
        const char16_t* Text; // null: only the round trip
    } cases[] = {
        {1.0L / 3, u"0.33333333333333333334"}, // 20 digits
        {0.1, u"0.10000000000000000555"}, // the double 0.1 held as Extended
        {-2.0L / 3, u"-0.6666666666666666667"}, // 19 digits
        {1e18L / 3, u"333333333333333333.34"},
        {1e20L / 3, u"3.3333333333333333334E19"},
        {1e-6L / 3, u"3.3333333333333333335E-7"},
        {1e-4L / 3, u"0.000033333333333333333333"},
        {0.1L, u"0.1"}, // short when short will do
        {-0.0L, u"-0"},
        {L::max(), nullptr},
        {L::denorm_min(), nullptr},
        {-L::min(), nullptr},
        {L::infinity(), u"INF"},
        {-L::infinity(), u"-INF"},
        {L::quiet_NaN(), u"NAN"},
    };
    // Every case runs twice, the second time with a comma decimal separator. The exact text is
    // checked only in the first run.
    for (bool german : {false, true}) {
        FormatSettings.DecimalSeparator = german ? u',' : u'.';
        for (const auto& c : cases) {
            // Writes the value as the real part and its negation as the imaginary part, so both
            // signs are covered in one cell.
            const String written = ComplexToCellText({c.Value, -c.Value});
            SCOPED_TRACE(ToUtf8(written));
            String re, im;
            ASSERT_TRUE(SplitComplexCellText(written, re, im));
            if (c.Text && !german) {
                EXPECT_EQ(re, c.Text);
            }
            for (const auto& [text, want] : {std::pair{re, c.Value}, std::pair{im, -c.Value}}) {
                // Preset to 7 so that a reader which reports success but writes nothing fails the
                // comparison.
                Extended got = 7;
                ASSERT_TRUE(ReadComplexCellNumber(text, got));
                // NaN never compares equal, even to itself, so for NaN only its NaN-ness is
                // checked.
                if (std::isnan(want)) {
                    EXPECT_TRUE(std::isnan(got));
                } else {
                    // Compares the first ten bytes of the two values. Unlike ==, this tells -0
                    // from 0, and every mantissa bit must survive the round trip.
                    EXPECT_EQ(std::memcmp(&got, &want, 10), 0) << ToUtf8(text);
                }
            }
        }
    }
    Extended v = 0;
    // Only the exact forms the writer produces are accepted. Lower- or mixed-case infinity and
    // NaN, empty text, a second dot, a doubled sign and a hex prefix are all rejected.
    for (const char16_t* bad : {u"", u"nan", u"Inf", u"1.5.", u"--1", u"0x10"})
        EXPECT_FALSE(ReadComplexCellNumber(bad, v)) << ToUtf8(bad);
}
