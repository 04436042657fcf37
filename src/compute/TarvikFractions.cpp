#include "compute/TarvikFractions.h"
#include "compute/TarvikConvert.h"
#include "compute/TarvikMath.h"
#include "globals/TarvikMessages.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"
#include <cmath>
#include <cstdint>
#include <numeric>

namespace tarvik {
namespace {

[[noreturn]] void RaiseZeroDenominator()
{
    throw EMathError(Msg(TNuvMsg::DenominatorZero));
}

// Splits a signed 64-bit numerator over denominator D into a reduced fraction. The
// magnitude is taken unsigned so that even the most negative value cannot overflow.
// Products and common denominators may pass 32 bits and still reduce back, so the
// remainder is reduced in 64 bits before the fields are narrowed.
TNuvMixedFraction FromImproper(Int64 N, UInt64 D)
{
    TNuvMixedFraction F;
    F.Negative = N < 0;
    const UInt64 magnitude = N < 0 ? UInt64{0} - static_cast<UInt64>(N) : static_cast<UInt64>(N);
    UInt64 remainder = magnitude % D;
    UInt64 denominator = D;
    const UInt64 g = std::gcd(remainder, denominator);
    if (denominator / g <= UInt64{UINT32_MAX}) {
        remainder /= g;
        denominator /= g;
    }
    // A denominator still beyond 32 bits wraps like the other oversized fields.
    F.WholePart = static_cast<Cardinal>(magnitude / D);
    F.Numerator = static_cast<Cardinal>(remainder);
    F.Denominator = static_cast<Cardinal>(denominator);
    return ReduceMixedFraction(F);
}

// Wrapping sum and product: overflow beyond 64 bits is the caller's range to keep.
Int64 Plus(Int64 A, Int64 B)
{
    return static_cast<Int64>(static_cast<UInt64>(A) + static_cast<UInt64>(B));
}

Int64 Times(Int64 A, Int64 B)
{
    return static_cast<Int64>(static_cast<UInt64>(A) * static_cast<UInt64>(B));
}

} // namespace

TNuvMixedFraction MixedFraction(Integer Whole, Cardinal Numerator, Cardinal Denominator)
{
    if (Denominator == 0) RaiseZeroDenominator();
    TNuvMixedFraction F;
    F.Negative = Whole < 0;
    F.WholePart = Whole < 0 ? 0u - static_cast<Cardinal>(Whole) : static_cast<Cardinal>(Whole);
    F.Numerator = Numerator;
    F.Denominator = Denominator;
    return F;
}

TNuvMixedFraction SimpleFraction(Integer Numerator, Cardinal Denominator)
{
    if (Denominator == 0) RaiseZeroDenominator();
    TNuvMixedFraction F;
    F.Negative = Numerator < 0;
    F.Numerator = Numerator < 0 ? 0u - static_cast<Cardinal>(Numerator) : static_cast<Cardinal>(Numerator);
    F.Denominator = Denominator;
    return F;
}

Extended MixedFractionToFloat(const TNuvMixedFraction& F)
{
    const Extended V = static_cast<Extended>(F.Numerator) / static_cast<Extended>(F.Denominator) +
                       static_cast<Extended>(F.WholePart);
    return F.Negative ? -V : V;
}

TNuvMixedFraction FloatToMixedFraction(Byte Decimals, Extended Value)
{
    TNuvMixedFraction F;
    F.Negative = !(Value >= 0);
    const Extended A = std::fabs(Value);
    if (!std::isfinite(A)) return F; // no fraction stands for NaN or infinity
    const Extended whole = std::trunc(A);
    // The whole part is a 32-bit field; larger values wrap rather than overflow.
    F.WholePart = static_cast<Cardinal>(static_cast<UInt64>(std::fmod(whole, 18446744073709551616.0L)));
    const Int64 d = IntPower64(10, MinByte(Decimals, 9));
    // nearbyint rounds halves to even in the default rounding mode.
    F.Numerator = static_cast<Cardinal>(std::nearbyint((A - whole) * static_cast<Extended>(d)));
    F.Denominator = static_cast<Cardinal>(d);
    return ReduceMixedFraction(F);
}

String MixedFractionToText(const TNuvMixedFraction& F)
{
    if (IsZeroMixedFraction(F)) return BlankZeroValues ? String() : String(u"0");
    // The sign belongs to the whole value and is written once, in front; the numbers
    // are plain digits, or "-2 3/4" would come out as "-+2 +3/+4" under ShowPlusSign.
    String text = F.Negative ? u"-" : (ShowPlusSign ? u"+" : u"");
    if (F.Numerator != 0) {
        if (F.WholePart != 0) text += IntToStr(Int64{F.WholePart}) + u" ";
        text += IntToStr(Int64{F.Numerator}) + u"/" + IntToStr(Int64{F.Denominator});
    } else {
        text += IntToStr(Int64{F.WholePart});
    }
    return text;
}

namespace {

// A signed whole number in the range the writer uses: a sign and a 32-bit magnitude,
// which clamps at 4294967295 as the unsigned fields do.
struct SignedNumber {
    bool Negative;
    Cardinal Magnitude;
};

SignedNumber ReadSigned(StringView Text)
{
    const Int64 v = TextToInt64(Text);
    const UInt64 m = v < 0 ? UInt64{0} - static_cast<UInt64>(v) : static_cast<UInt64>(v);
    // "-0" keeps its minus: it is the sign of the whole value ("-0 1/2").
    const String t = TrimText(Text);
    const bool negative = v < 0 || (v == 0 && !t.empty() && t[0] == u'-');
    return {negative, m > UINT32_MAX ? Cardinal{UINT32_MAX} : static_cast<Cardinal>(m)};
}

TNuvMixedFraction Fraction(SignedNumber Whole, Cardinal Numerator, Cardinal Denominator)
{
    if (Denominator == 0) RaiseZeroDenominator();
    TNuvMixedFraction F;
    F.Negative = Whole.Negative;
    F.WholePart = Whole.Magnitude;
    F.Numerator = Numerator;
    F.Denominator = Denominator;
    return F;
}

} // namespace

TNuvMixedFraction TextToMixedFraction(StringView Text)
{
    const String S = TrimText(Text);
    if (S.empty()) return SimpleFraction(0, 1);
    const auto slash = S.find(u'/');
    const auto blank = S.find(u' ');
    const auto denominatorOf = [](StringView part) {
        const String d = TrimText(part);
        return d.empty() ? Cardinal{1} : TextToCardinal(d);
    };
    // Whole parts and numerators are read in the 32-bit range the fields hold, with
    // their sign apart, so that whatever MixedFractionToText wrote reads back.
    if (blank == String::npos) {
        if (slash == String::npos) return Fraction(ReadSigned(S), 0, 1);
        const SignedNumber n = ReadSigned(StringView(S).substr(0, slash));
        return Fraction({n.Negative, 0}, n.Magnitude, denominatorOf(StringView(S).substr(slash + 1)));
    }
    const SignedNumber whole = ReadSigned(StringView(S).substr(0, blank));
    const String rest = TrimText(StringView(S).substr(blank + 1));
    // After a whole part only a fraction with a denominator is one: a number without
    // ("4 5", "4 5/", or "3/4 5", whose slash stands before the blank) is a typing error,
    // not 4 5/1, and counts as unreadable: the whole part alone, as for "4 abc".
    const auto restSlash = rest.find(u'/');
    if (restSlash == String::npos) return Fraction(whole, 0, 1);
    const String denominator = TrimText(StringView(rest).substr(restSlash + 1));
    if (denominator.empty()) return Fraction(whole, 0, 1);
    return Fraction(whole, TextToCardinal(StringView(rest).substr(0, restSlash)), TextToCardinal(denominator));
}

namespace {

// One number of a fraction text as the strict reader takes it.
struct TStrictNumber {
    TFractionTextCheck Check = TFractionTextCheck::Ok;
    bool Negative = false;
    Cardinal Magnitude = 0;
};

TStrictNumber ReadStrictNumber(StringView Part, bool Signed)
{
    TStrictNumber n;
    const String t = TrimText(Part);
    std::size_t i = 0;
    if (i < t.size() && (t[i] == u'+' || (Signed && t[i] == u'-'))) n.Negative = t[i++] == u'-';
    const Char thousands = FormatSettings.ThousandSeparator;
    UInt64 value = 0;
    bool digits = false, tooLarge = false;
    for (; i < t.size(); ++i) {
        const Char c = t[i];
        if (c >= u'0' && c <= u'9') {
            digits = true;
            value = value * 10 + static_cast<UInt64>(c - u'0');
            if (value > UINT32_MAX) {
                tooLarge = true;
                value = UINT32_MAX;
            }
        } else if (c != thousands) {
            n.Check = TFractionTextCheck::Malformed;
            return n;
        }
    }
    if (!digits) n.Check = TFractionTextCheck::Malformed;
    else if (tooLarge) n.Check = TFractionTextCheck::OutOfRange;
    n.Magnitude = static_cast<Cardinal>(value);
    return n;
}

} // namespace

TFractionTextCheck ReadMixedFractionStrict(StringView Text, TNuvMixedFraction& F)
{
    const String S = TrimText(Text);
    if (S.empty()) {
        F = TNuvMixedFraction{};
        return TFractionTextCheck::Ok;
    }
    // The parts as TextToMixedFraction splits the text.
    StringView whole, numerator, denominator;
    bool hasWhole = false, hasFraction = false;
    const auto slash = S.find(u'/');
    const auto blank = S.find(u' ');
    if (blank == String::npos) {
        if (slash == String::npos) {
            whole = S;
            hasWhole = true;
        } else {
            numerator = StringView(S).substr(0, slash);
            denominator = StringView(S).substr(slash + 1);
            hasFraction = true;
        }
    } else {
        whole = StringView(S).substr(0, blank);
        hasWhole = true;
        const StringView rest = StringView(S).substr(blank + 1);
        const auto restSlash = rest.find(u'/');
        // A whole part and a number without a denominator ("4 5", "4 5/").
        if (restSlash == StringView::npos || TrimText(rest.substr(restSlash + 1)).empty())
            return TFractionTextCheck::Malformed;
        numerator = rest.substr(0, restSlash);
        denominator = rest.substr(restSlash + 1);
        hasFraction = true;
    }
    TNuvMixedFraction r;
    TFractionTextCheck worst = TFractionTextCheck::Ok;
    const auto take = [&worst](const TStrictNumber& n) {
        if (n.Check == TFractionTextCheck::Malformed || worst == TFractionTextCheck::Ok) {
            if (n.Check != TFractionTextCheck::Ok) worst = n.Check;
        }
    };
    if (hasWhole) {
        const TStrictNumber w = ReadStrictNumber(whole, true);
        take(w);
        r.Negative = w.Negative;
        r.WholePart = w.Magnitude;
    }
    if (hasFraction) {
        // The numerator of a simple fraction carries the sign.
        const TStrictNumber n = ReadStrictNumber(numerator, !hasWhole);
        take(n);
        if (!hasWhole) r.Negative = n.Negative;
        r.Numerator = n.Magnitude;
        // No denominator, or an empty one, is 1.
        if (!TrimText(denominator).empty()) {
            const TStrictNumber d = ReadStrictNumber(denominator, false);
            take(d);
            r.Denominator = d.Magnitude;
        }
    }
    if (worst != TFractionTextCheck::Ok) return worst;
    if (r.Denominator == 0) return TFractionTextCheck::ZeroDenominator;
    F = r;
    return TFractionTextCheck::Ok;
}

TNuvMixedFraction ReduceMixedFraction(const TNuvMixedFraction& F)
{
    if (F.Denominator == 0) return F;
    TNuvMixedFraction R = F;
    if (R.Numerator == 0) {
        R.Denominator = 1;
        return R;
    }
    if (R.Numerator >= R.Denominator) {
        R.WholePart += R.Numerator / R.Denominator;
        R.Numerator %= R.Denominator;
    }
    const Cardinal g = GreatestCommonDivisor(R.Numerator, R.Denominator);
    if (g >= 2) {
        R.Numerator /= g;
        R.Denominator /= g;
    }
    return R;
}

TNuvMixedFraction NegateMixedFraction(const TNuvMixedFraction& F)
{
    TNuvMixedFraction R = F;
    R.Negative = !F.Negative;
    return R;
}

void MixedFractionToImproper(const TNuvMixedFraction& F, Int64& Numerator, Cardinal& Denominator)
{
    // Fits 64 unsigned bits; beyond the signed range it wraps like the other overflows.
    const UInt64 N = UInt64{F.WholePart} * F.Denominator + F.Numerator;
    Numerator = static_cast<Int64>(F.Negative ? UInt64{0} - N : N);
    Denominator = F.Denominator;
}

TNuvMixedFraction AddMixedFractions(const TNuvMixedFraction& A, const TNuvMixedFraction& B)
{
    Int64 Na = 0, Nb = 0;
    Cardinal Da = 0, Db = 0;
    MixedFractionToImproper(A, Na, Da);
    MixedFractionToImproper(B, Nb, Db);
    // Equal zero denominators would otherwise reach a division by zero.
    if (Da == 0 || Db == 0) throw EMathError(Msg(TNuvMsg::NotDefinedForValue));
    if (Da == Db) return FromImproper(Plus(Na, Nb), Da);
    // Least common multiple of the two unsigned denominators, in 64 bits.
    const UInt64 D = UInt64{Da} / GreatestCommonDivisor(Da, Db) * Db;
    const Int64 N = Plus(Times(Na, static_cast<Int64>(D / Da)), Times(Nb, static_cast<Int64>(D / Db)));
    return FromImproper(N, D);
}

TNuvMixedFraction SubtractMixedFractions(const TNuvMixedFraction& A, const TNuvMixedFraction& B)
{
    return AddMixedFractions(A, NegateMixedFraction(B));
}

TNuvMixedFraction MultiplyMixedFractions(const TNuvMixedFraction& A, const TNuvMixedFraction& B)
{
    Int64 Na = 0, Nb = 0;
    Cardinal Da = 0, Db = 0;
    MixedFractionToImproper(A, Na, Da);
    MixedFractionToImproper(B, Nb, Db);
    // Dividing by zero arrives here as the inverse of zero.
    if (Da == 0 || Db == 0) RaiseZeroDenominator();
    return FromImproper(Times(Na, Nb), UInt64{Da} * Db);
}

TNuvMixedFraction InvertMixedFraction(const TNuvMixedFraction& F)
{
    TNuvMixedFraction R;
    R.Negative = F.Negative;
    R.Denominator = F.WholePart * F.Denominator + F.Numerator;
    R.Numerator = F.Denominator;
    R.WholePart = 0;
    return ReduceMixedFraction(R);
}

TNuvMixedFraction DivideMixedFractions(const TNuvMixedFraction& A, const TNuvMixedFraction& B)
{
    return MultiplyMixedFractions(A, InvertMixedFraction(B));
}

bool IsZeroMixedFraction(const TNuvMixedFraction& F)
{
    return F.Numerator == 0 && F.WholePart == 0;
}

bool MixedFractionsDiffer(const TNuvMixedFraction& A, const TNuvMixedFraction& B, bool Exact)
{
    if (A.Negative != B.Negative) return true;
    const TNuvMixedFraction a = Exact ? A : ReduceMixedFraction(A);
    const TNuvMixedFraction b = Exact ? B : ReduceMixedFraction(B);
    return a.Numerator != b.Numerator || a.Denominator != b.Denominator || a.WholePart != b.WholePart;
}

} // namespace tarvik
