#include "compute/TarvikComplex.h"
#include "compute/TarvikConvert.h"
#include "compute/TarvikMath.h"
#include "globals/TarvikMessages.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include <cmath>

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

String ComplexToCellText(const TNuvComplex& Z)
{
    return FloatToStr(Z.Real) + u" + i" + FloatToStr(Z.Imaginary);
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
