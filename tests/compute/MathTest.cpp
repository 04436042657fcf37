/*
 * Tests numeric helpers: sign tests measured against the process-wide FloatTolerance, angle and
 * vector length, guarded functions that raise EMathError with fixed messages, integer power, GCD
 * and LCM results, and byte-wise swap and clear of memory. Only the first test changes a global,
 * and it holds a GlobalsGuard for that. The other tests use the current settings as they find
 * them.
 */
#include "compute/TarvikMath.h"
#include "globals/TarvikGlobals.h"
#include "platform/rtl/Exceptions.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace tarvik;
using tarvik::test::GlobalsGuard;

TEST(Math, SignsAgainstTheTolerance)
{
    GlobalsGuard guard;
    struct Case {
        long double X;
        int Sign;
    };
    // The cases place the default tolerance's cut-off between 1.0E-330, which counts as zero, and
    // 5.0E-324, which has a sign.
    const Case cases[] = {{0, 0}, {1.0E-330L, 0}, {-1.0E-330L, 0}, {-2, -1}, {5.0E-324L, 1}, {-5.0E-324L, -1}, {3, 1}};
    for (const auto& c : cases) {
        // The cast to double is only for printing the failure message.
        EXPECT_EQ(FloatSign(c.X), c.Sign) << static_cast<double>(c.X);
        EXPECT_EQ(FloatIsZero(c.X), c.Sign == 0);
        EXPECT_EQ(FloatIsNotZero(c.X), c.Sign != 0);
        EXPECT_EQ(FloatIsPositive(c.X), c.Sign > 0);
        EXPECT_EQ(FloatIsNegative(c.X), c.Sign < 0);
    }
    FloatTolerance = 0.01L;
    // With a tolerance of 0.01, 0.005 counts as zero while -0.01 is negative, so a magnitude equal
    // to the tolerance is not zero.
    EXPECT_EQ(FloatSign(0.005L), 0);
    EXPECT_EQ(FloatSign(-0.01L), -1);
    // The minimum Int64 has no positive counterpart, so its sign cannot be found by negating it.
    EXPECT_EQ(Int64Sign(std::numeric_limits<Int64>::min()), -1);
    EXPECT_EQ(Int64Sign(0), 0);
    EXPECT_EQ(Int64Sign(7), 1);
}

TEST(Math, AnglesAndLengths)
{
    // The x coordinate comes first: (0, 5) lies on the positive y axis at π/2, and (-3, 0) on the
    // negative x axis gives π, not -π.
    EXPECT_EQ(ArcTanXY(0, 5), HalfPiValue);
    EXPECT_EQ(ArcTanXY(0, -5), -HalfPiValue);
    EXPECT_EQ(ArcTanXY(-3, 0), PiValue);
    EXPECT_EQ(ArcTanXY(3, 0), 0);
    EXPECT_EQ(ArcTanXY(0, 0), 0);
    EXPECT_NEAR(static_cast<double>(ArcTanXY(1, 1)), M_PI / 4, 1e-15);
    EXPECT_NEAR(static_cast<double>(ArcTanXY(-1, -1)), -3 * M_PI / 4, 1e-15);
    EXPECT_EQ(VectorLength(3, -4), 5);
    EXPECT_EQ(VectorLength(0, 0), 0);
    EXPECT_EQ(VectorLength(-7, 0), 7);
    EXPECT_EQ(VectorLength(0, 2), 2);
    // No overflow of the squares near the top of the range.
    const long double big = std::numeric_limits<long double>::max() / 2;
    // The true length is big × √2, which is still below the maximum, so a finite result shows the
    // squares do not overflow on the way there.
    EXPECT_TRUE(std::isfinite(VectorLength(big, big)));
}

TEST(Math, GuardedOperationsRaise)
{
    struct Case {
        // A captureless lambda converts to this plain function pointer, so each case is a call
        // expected to raise.
        void (*Call)();
        const char16_t* Message;
    };
    // Angles of magnitude 2^63 are rejected in either sign. 2^63 is one past the largest Int64, so
    // IntPower64(2, 63) raises. An LCM with a zero argument is not defined.
    const Case cases[] = {
        {[] { Extended s, c; SinCosChecked(std::ldexp(1.0L, 63), s, c); }, u"Angle Magnitude Too Large"},
        {[] { Extended s, c; SinCosChecked(-std::ldexp(1.0L, 63), s, c); }, u"Angle Magnitude Too Large"},
        {[] { SafeLog2(0); }, u"Value must be > 0"},
        {[] { SafeLog2(-1); }, u"Value must be > 0"},
        {[] { IntPower64(2, 63); }, u"Power would cause Int64 overflow"},
        {[] { LeastCommonMultiple(0, 5); }, u"Not Defined for that Value"},
        {[] { LeastCommonMultiple(5, 0); }, u"Not Defined for that Value"},
    };
    for (const auto& c : cases) {
        try {
            c.Call();
            // ADD_FAILURE lets the loop continue to the remaining cases, whereas FAIL would return
            // from the test.
            ADD_FAILURE() << "no error: " << ToUtf8(c.Message);
        } catch (const EMathError& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
}

TEST(Math, Results)
{
    Extended s = 0, c = 0;
    SinCosChecked(PiValue / 6, s, c);
    EXPECT_NEAR(static_cast<double>(s), 0.5, 1e-15);
    EXPECT_NEAR(static_cast<double>(c), std::sqrt(3.0) / 2, 1e-15);
    EXPECT_EQ(SafeLog2(8), 3);
    // Near one: log2(1 + h) = h / ln 2 × (1 - h/2 + ...), with h = 2^-40 held exactly.
    const double h = std::ldexp(1.0, -40);
    // Near 1 the expected value is the two-term series, and the tolerance is relative to h, so
    // digits lost by computing the log of 1 + h directly would show.
    EXPECT_NEAR(static_cast<double>(SafeLog2(1 + std::ldexp(1.0L, -40))), h / M_LN2 * (1 - h / 2), 1e-15 * h);
    EXPECT_NEAR(static_cast<double>(SafeLog2(0.95L)), std::log2(0.95), 1e-15);
    // An odd power of -1 keeps the sign and an even one drops it; a power of zero gives 1.
    EXPECT_EQ(IntPower64(-1, 7), -1);
    EXPECT_EQ(IntPower64(-1, 8), 1);
    EXPECT_EQ(IntPower64(10, 0), 1);
    EXPECT_EQ(IntPower64(0, 5), 0);
    // 2^62 is the largest power of two below the Int64 limit.
    EXPECT_EQ(IntPower64(2, 62), Int64{1} << 62);
    EXPECT_EQ(IntPower64(-3, 3), -27);
    EXPECT_EQ(GreatestCommonDivisor(84, 36), 12u);
    // A zero argument gives the other argument as the GCD.
    EXPECT_EQ(GreatestCommonDivisor(7, 0), 7u);
    EXPECT_EQ(GreatestCommonDivisor(0, 7), 7u);
    EXPECT_EQ(LeastCommonMultiple(4, 6), 12);
    // The LCM takes the sign of the product of its arguments.
    EXPECT_EQ(LeastCommonMultiple(-4, 6), -12);
    EXPECT_EQ(LeastCommonMultiple(4, -6), -12);
    EXPECT_EQ(LeastCommonMultiple(-4, -6), 12);
    // 2^31 and 2^31 - 1 are coprime, so the LCM is their full product, which needs 64 bits.
    EXPECT_EQ(LeastCommonMultiple(-2147483647 - 1, 2147483647), -(Int64{1} << 31) * 2147483647);
    EXPECT_EQ(MinByte(3, 200), 3);
}

TEST(Math, MemoryHelpers)
{
    // Sizes run from 0 to the whole 9-byte buffer; only the first size bytes may change.
    for (std::size_t size : {0u, 3u, 4u, 7u, 9u}) {
        // Both arrays are refilled for every size, so each size starts from the same bytes.
        unsigned char a[9], b[9];
        for (int i = 0; i < 9; ++i) {
            a[i] = static_cast<unsigned char>(i);
            b[i] = static_cast<unsigned char>(100 + i);
        }
        SwapMemory(a, b, size);
        for (std::size_t i = 0; i < 9; ++i) {
            // Bytes from size on must keep their own values.
            EXPECT_EQ(a[i], i < size ? 100 + i : i) << size;
            EXPECT_EQ(b[i], i < size ? i : 100 + i) << size;
        }
        // The clear applies to the first size bytes of a after the swap has put b's bytes there.
        ClearMemory(a, size);
        for (std::size_t i = 0; i < size; ++i) EXPECT_EQ(a[i], 0);
    }
}
