#include "compute/TarvikComplex.h"
#include "compute/TarvikConvert.h"
#include "compute/TarvikMath.h"
#include "globals/TarvikMessages.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"
#include <charconv>
#include <cmath>
#include <limits>

namespace tarvik {

Extended ComplexModulus(const TNuvComplex& Z)
{
    return VectorLength(Z.Real, Z.Imaginary);
}

Extended ComplexArgument(const TNuvComplex& Z)
{
    if (Z.Real == 0) {
        if (Z.Imaginary > 0) return HalfPiValue;
        if (Z.Imaginary < 0) return 3 * HalfPiValue;
        return 0;
    }
    if (Z.Imaginary == 0) return Z.Real > 0 ? 0 : PiValue;
    const Extended R = ArcTanXY(Z.Real, Z.Imaginary);
    if (R < 0) return Z.Imaginary < 0 ? R + TwoPiValue : R + PiValue;
    // ArcTanXY covers all four quadrants. It answers 0 or pi with a negative imaginary
    // part only when that part lies below FloatTolerance; the point then sits on the
    // real axis, and adding pi would turn (1, -tiny) into pi and (-1, -tiny) into 2 pi.
    return R;
}

TNuvComplex PolarToComplex(Extended Modulus, Extended Angle)
{
    Extended S = 0, C = 0;
    SinCosChecked(Angle, S, C);
    const Extended M = std::fabs(Modulus);
    return {M * C, M * S};
}

TNuvComplex ComplexConjugate(const TNuvComplex& Z)
{
    return {Z.Real, -Z.Imaginary};
}

TNuvComplex ComplexAdd(const TNuvComplex& A, const TNuvComplex& B)
{
    return {A.Real + B.Real, A.Imaginary + B.Imaginary};
}

TNuvComplex ComplexSubtract(const TNuvComplex& A, const TNuvComplex& B)
{
    return {A.Real - B.Real, A.Imaginary - B.Imaginary};
}

TNuvComplex ComplexMultiply(const TNuvComplex& A, const TNuvComplex& B)
{
    return {A.Real * B.Real - A.Imaginary * B.Imaginary, A.Real * B.Imaginary + A.Imaginary * B.Real};
}

TNuvComplex ComplexDivide(const TNuvComplex& A, const TNuvComplex& B)
{
    const Extended D = B.Real * B.Real + B.Imaginary * B.Imaginary;
    if (D == 0) throw EMathError(Msg(TNuvMsg::ComplexDivisionByZero));
    return {(A.Real * B.Real + A.Imaginary * B.Imaginary) / D, (A.Imaginary * B.Real - A.Real * B.Imaginary) / D};
}

bool ComplexEqual(const TNuvComplex& A, const TNuvComplex& B)
{
    return A.Real == B.Real && A.Imaginary == B.Imaginary;
}

String ComplexToXYText(const TNuvComplex& Z, Byte Decimals)
{
    if (Z.Imaginary >= 0) return FloatToFixedText(Z.Real, Decimals) + u" + i" + FloatToFixedText(Z.Imaginary, Decimals);
    return FloatToFixedText(Z.Real, Decimals) + u" - i" + FloatToFixedText(-Z.Imaginary, Decimals);
}

String ComplexToPairText(const TNuvComplex& Z, Byte Decimals)
{
    return u"(" + FloatToFixedText(Z.Real, Decimals) + u", " + FloatToFixedText(Z.Imaginary, Decimals) + u")";
}

String ComplexToPolarPairText(const TNuvComplex& Z, Byte Decimals)
{
    return u"(" + FloatToFixedText(ComplexModulus(Z), Decimals) + u", " +
           FloatToFixedText(ComplexArgument(Z), Decimals) + u")";
}

namespace {

// FloatToStr's general form with every digit of the shortest text that reads back as X;
// FloatToStr itself stops at 18, which does not tell all Extended values apart.
String CellNumberText(Extended X)
{
    if (X == 0) return std::signbit(X) ? u"-0" : u"0";
    if (!std::isfinite(X)) return FloatToStr(X);
    char sci[64];
    const auto res = std::to_chars(sci, sci + sizeof sci, std::fabs(X), std::chars_format::scientific);
    String digits;
    const char* p = sci;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits.push_back(static_cast<Char>(*p));
    if (digits.size() <= 18) return FloatToStr(X);
    int e10 = 0;
    if (p < res.ptr) std::from_chars(p + 1 + (p[1] == '+'), res.ptr, e10);
    const Char sep = FormatSettings.DecimalSeparator;
    const int n = static_cast<int>(digits.size()); // above 18: never trailing zeros
    String out = X < 0 ? u"-" : u"";
    // Scientific where FloatToStr switches to it (from 1E18, below 1E-5).
    if (e10 >= 18 || e10 < -5) {
        out += digits[0];
        out += sep;
        out.append(digits, 1);
        out += u'E';
        if (e10 < 0) out += u'-';
        out += IntToStr(Int64{e10 < 0 ? -e10 : e10});
    } else if (e10 < 0) {
        out += u'0';
        out += sep;
        out.append(static_cast<std::size_t>(-e10 - 1), u'0');
        out += digits;
    } else {
        // n > 18 > e10: the point falls inside the digits.
        out.append(digits, 0, static_cast<std::size_t>(e10 + 1));
        out += sep;
        out.append(digits, static_cast<std::size_t>(e10 + 1), static_cast<std::size_t>(n - e10 - 1));
    }
    return out;
}

} // namespace

String ComplexToCellText(const TNuvComplex& Z)
{
    return CellNumberText(Z.Real) + u" + i" + CellNumberText(Z.Imaginary);
}

bool ReadComplexCellNumber(StringView Text, Extended& Value)
{
    if (Text == u"NAN") {
        Value = std::numeric_limits<Extended>::quiet_NaN();
        return true;
    }
    if (Text == u"INF" || Text == u"-INF") {
        Value = Text[0] == u'-' ? -std::numeric_limits<Extended>::infinity() : std::numeric_limits<Extended>::infinity();
        return true;
    }
    Extended v = 0;
    if (!TryStrToFloat(Text, v, FormatSettings.DecimalSeparator)) return false;
    // The scan reads "-0" as 0; the sign is part of the value written.
    if (v == 0 && TrimView(Text).starts_with(u'-')) v = -v;
    Value = v;
    return true;
}

bool SplitComplexCellText(StringView Text, String& RealText, String& ImaginaryText)
{
    // "R + iI": the first "i" that a sign stands before (blanks between them aside), with
    // something in front of the sign. Numbers hold no lower-case "i" of their own.
    for (std::size_t q = Text.find(u'i'); q != StringView::npos; q = Text.find(u'i', q + 1)) {
        std::size_t p = q;
        while (p > 0 && Text[p - 1] == u' ') --p;
        if (p < 2 || (Text[p - 1] != u'+' && Text[p - 1] != u'-')) continue;
        const bool minus = Text[p - 1] == u'-';
        RealText = TrimText(Text.substr(0, p - 1));
        if (RealText.empty()) continue;
        ImaginaryText = TrimText(Text.substr(q + 1));
        if (minus) ImaginaryText.insert(0, 1, u'-');
        return true;
    }
    const std::size_t colon = Text.find(u':');
    if (colon == StringView::npos) return false;
    RealText = String(Text.substr(0, colon));
    ImaginaryText = String(Text.substr(colon + 1));
    return true;
}

} // namespace tarvik
