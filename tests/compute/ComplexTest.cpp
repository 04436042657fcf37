#include "compute/TarvikComplex.h"
#include "globals/TarvikGlobals.h"
#include "platform/rtl/Exceptions.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace tarvik;

namespace {

constexpr Extended kEps = 1e-15L;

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
    EXPECT_EQ(ComplexArgument({1, -1e-9L}), 0);
    EXPECT_EQ(ComplexArgument({-1, -1e-9L}), PiValue);
    EXPECT_EQ(ComplexArgument({1e-9L, -1}), 3 * HalfPiValue);
}

TEST_F(Complex, Arithmetic)
{
    const TNuvComplex a{1, 2}, b{3, 4};
    ExpectNear(ComplexAdd(a, b), 4, 6);
    ExpectNear(ComplexSubtract(a, b), -2, -2);
    ExpectNear(ComplexMultiply(a, b), -5, 10);
    ExpectNear(ComplexConjugate(b), 3, -4);
    ExpectNear(ComplexDivide({1, 0}, {0, 1}), 0, -1);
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
        EXPECT_EQ(e.Message(), u"Complex Division by Zero");
    }
}

TEST_F(Complex, PolarToComplexTakesTheModulusAsMagnitude)
{
    ExpectNear(PolarToComplex(-2, 0), 2, 0);
    ExpectNear(PolarToComplex(2, HalfPiValue), 0, 2);
    const TNuvComplex z{-3, 4};
    ExpectNear(PolarToComplex(ComplexModulus(z), ComplexArgument(z)), -3, 4);
    EXPECT_THROW(PolarToComplex(1, std::ldexp(1.0L, 63)), EMathError);
}

TEST_F(Complex, TextForms)
{
    EXPECT_EQ(ComplexToPairText({1.5L, -2}, 1), u"(1.5, -2.0)");
    EXPECT_EQ(ComplexToXYText({3, -4}, 2), u"3.00 - i4.00");
    EXPECT_EQ(ComplexToXYText({3, 4}, 2), u"3.00 + i4.00");
    EXPECT_EQ(ComplexToXYText({-1, 0}, 0), u"-1 + i0");
    EXPECT_EQ(ComplexToPolarPairText({0, 2}, 2), u"(2.00, 1.57)");
    FormatSettings.DecimalSeparator = u',';
    EXPECT_EQ(ComplexToPairText({0.5L, 0.25L}, 2), u"(0,50, 0,25)");
}
