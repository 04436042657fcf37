#pragma once
// Numeric primitives: tolerance tests, signs, angles, guarded logarithm and power,
// greatest common divisor and least common multiple, memory helpers.
#include "globals/TarvikGlobals.h"
#include <cstddef>

namespace tarvik {

bool FloatIsZero(Extended X);
bool FloatIsNotZero(Extended X);
bool FloatIsPositive(Extended X);
bool FloatIsNegative(Extended X);
Integer FloatSign(Extended X);
Integer Int64Sign(Int64 V);
Extended ArcTanXY(Extended X, Extended Y);
Extended VectorLength(Extended X, Extended Y);
void SinCosChecked(Extended Angle, Extended& Sin, Extended& Cos);
Extended SafeLog2(Extended X);
Int64 IntPower64(Integer Base, Byte Exponent);
Byte MinByte(Byte A, Byte B);
Cardinal GreatestCommonDivisor(Cardinal A, Cardinal B);
Int64 LeastCommonMultiple(Integer A, Integer B);
void SwapMemory(void* A, void* B, std::size_t Size);
void ClearMemory(void* P, std::size_t Size);

} // namespace tarvik
