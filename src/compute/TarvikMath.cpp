/*
 * Numeric helpers for the rest of the program: tolerance tests on Extended values, signs, angle
 * and length with zero cases snapped, a guarded logarithm and power, greatest common divisor and
 * least common multiple, and byte-level swap and clear. Every tolerance test compares against
 * FloatTolerance, and FloatSign, ArcTanXY, VectorLength and SafeLog2 build on them, so changing
 * that constant moves them all together. Failures raise EMathError with a message from
 * TarvikMessages.
 */
#include "compute/TarvikMath.h"
#include "globals/TarvikMessages.h"
#include "platform/rtl/Exceptions.h"
#include <cmath>
#include <cstring>
#include <cstdint>

namespace tarvik {

bool FloatIsZero(Extended X) { return std::fabs(X) < FloatTolerance; }
bool FloatIsNotZero(Extended X) { return std::fabs(X) >= FloatTolerance; }
bool FloatIsPositive(Extended X) { return X >= FloatTolerance; }
bool FloatIsNegative(Extended X) { return X <= -FloatTolerance; }

Integer FloatSign(Extended X)
{
    if (FloatIsNegative(X)) return -1;
    return FloatIsZero(X) ? 0 : 1;
}

Integer Int64Sign(Int64 V) { return V < 0 ? -1 : (V > 0 ? 1 : 0); }

// Near-zero inputs give exact axis angles instead of what atan2 returns for tiny values; a
// negative X with Y within tolerance gives PiValue even where atan2 would give its negative.
Extended ArcTanXY(Extended X, Extended Y)
{
    if (FloatIsZero(X)) {
        if (FloatIsZero(Y)) return 0;
        return Y > 0 ? HalfPiValue : -HalfPiValue;
    }
    if (FloatIsZero(Y)) return X > 0 ? 0 : PiValue;
    return std::atan2(Y, X);
}

Extended VectorLength(Extended X, Extended Y)
{
    const Extended A = std::fabs(X), B = std::fabs(Y);
    if (FloatIsZero(B)) return FloatIsZero(A) ? 0 : A;
    if (FloatIsZero(A)) return B;
    // Divide by the larger value so the square cannot overflow.
    if (B >= A) {
        const Extended r = A / B;
        return B * std::sqrt(1 + r * r);
    }
    const Extended r = B / A;
    return A * std::sqrt(1 + r * r);
}

void SinCosChecked(Extended Angle, Extended& Sin, Extended& Cos)
{
    // The test is written negated so that NaN, for which every comparison is false, raises as
    // well.
    if (!(std::fabs(Angle) < Int64Span)) throw EMathError(Msg(TNuvMsg::AngleTooLarge));
    Sin = std::sin(Angle);
    Cos = std::cos(Angle);
}

Extended SafeLog2(Extended X)
{
    if (!FloatIsPositive(X)) throw EMathError(Msg(TNuvMsg::ValueMustBePositive));
    // Close to 1, log1p of the small difference keeps precision that log2(X) would lose.
    if (std::fabs(X - 1) < 0.1L) return std::log1p(X - 1) / std::log(2.0L);
    return std::log2(X);
}

Int64 IntPower64(Integer Base, Byte Exponent)
{
    // The range check comes before the shortcuts, so even base 0 or 1 raises for an exponent above
    // 62. For IntPower64(10, 3) the loop runs for i=1 and 2: 10, 100, 1000.
    if (Exponent > 62) throw EMathError(Msg(TNuvMsg::PowerOverflow));
    if (Exponent == 0) return 1;
    if (Base == 0 || Base == 1) return Base;
    if (Base == -1) return (Exponent & 1) ? -1 : 1;
    // Wrapping multiplication: the caller keeps Base and Exponent within range.
    std::uint64_t result = static_cast<std::uint64_t>(static_cast<Int64>(Base));
    for (int i = 1; i < Exponent; ++i) result *= static_cast<std::uint64_t>(static_cast<Int64>(Base));
    return static_cast<Int64>(result);
}

Byte MinByte(Byte A, Byte B) { return A < B ? A : B; }

// Euclid's algorithm; GCD(a, 0) is a, and GCD(0, 0) is 0, which a caller must not divide by.
Cardinal GreatestCommonDivisor(Cardinal A, Cardinal B)
{
    while (B != 0) {
        const Cardinal t = A % B;
        A = B;
        B = t;
    }
    return A;
}

Int64 LeastCommonMultiple(Integer A, Integer B)
{
    // The sign of the result follows A*B; for A=-4, B=6: G=2, so -4/2*6 = -12. Dividing before
    // multiplying keeps the product small.
    if (A == 0 || B == 0) throw EMathError(Msg(TNuvMsg::NotDefinedForValue));
    const auto absA = static_cast<Cardinal>(A < 0 ? -static_cast<Int64>(A) : A);
    const auto absB = static_cast<Cardinal>(B < 0 ? -static_cast<Int64>(B) : B);
    const Int64 G = GreatestCommonDivisor(absA, absB);
    return (static_cast<Int64>(A) / G) * static_cast<Int64>(B);
}

void SwapMemory(void* A, void* B, std::size_t Size)
{
    auto* pa = static_cast<unsigned char*>(A);
    auto* pb = static_cast<unsigned char*>(B);
    std::size_t i = 0;
    // Four bytes at a time through memcpy, which makes no alignment assumption; the second loop
    // swaps the remaining 0 to 3 bytes.
    for (; i + 4 <= Size; i += 4) {
        std::uint32_t ta, tb;
        std::memcpy(&ta, pa + i, 4);
        std::memcpy(&tb, pb + i, 4);
        std::memcpy(pa + i, &tb, 4);
        std::memcpy(pb + i, &ta, 4);
    }
    for (; i < Size; ++i) {
        const unsigned char t = pa[i];
        pa[i] = pb[i];
        pb[i] = t;
    }
}

void ClearMemory(void* P, std::size_t Size)
{
    // A null pointer or a zero size does nothing.
    if (P && Size) std::memset(P, 0, Size);
}

} // namespace tarvik
