// Mixed fractions and complex numbers (compute/TarvikFractions.h, TarvikComplex.h): the
// fraction readers (tolerant and strict) on any text, the arithmetic on what they read,
// and the writers' text read back; complex arithmetic and its text forms on fuzzed
// values, and the complex cell text split on any text and read back from its writer bit
// for bit, for any Extended value.
#include "FuzzSupport.h"
#include "compute/TarvikComplex.h"
#include "compute/TarvikConvert.h"
#include "compute/TarvikFractions.h"
#include "platform/rtl/FormatSettings.h"
#include <cmath>
#include <cstring>

using namespace tarvik;
using namespace tarvik::fuzz;

namespace {

std::string ShowFraction(const TNuvMixedFraction& f)
{
    return std::string(f.Negative ? "-" : "+") + std::to_string(f.WholePart) + " " + std::to_string(f.Numerator) + "/" +
           std::to_string(f.Denominator);
}

bool SameValue(const TNuvMixedFraction& a, const TNuvMixedFraction& b)
{
    if (IsZeroMixedFraction(a) || IsZeroMixedFraction(b)) return IsZeroMixedFraction(a) && IsZeroMixedFraction(b);
    return !MixedFractionsDiffer(a, b, false);
}

// What the writer writes reads back as the same value, or is refused with a clear error;
// the strict reader takes it too.
void CheckText(const TNuvMixedFraction& f, const std::string& origin)
{
    if (f.Denominator == 0) return;
    String text = MixedFractionToText(f);
    TNuvMixedFraction back;
    if (!Guarded([&] { back = TextToMixedFraction(text); })) return;
    if (!SameValue(back, f))
        Fail(origin + ": MixedFractionToText of " + ShowFraction(f) + " wrote " + fuzz::Show(text) + ", read back as " + ShowFraction(back));
    TNuvMixedFraction strict;
    Check(ReadMixedFractionStrict(text, strict) == TFractionTextCheck::Ok,
          origin + ": the strict reader refused " + fuzz::Show(text));
    Check(!MixedFractionsDiffer(strict, back, true), origin + ": the strict reader read " + fuzz::Show(text) + " as " + ShowFraction(strict));
}

// The strict reader stores only what the tolerant one reads: where it accepts a text the
// two agree field by field, and a zero denominator it reports is one the tolerant reader
// refuses.
void StrictFraction(const String& text)
{
    TNuvMixedFraction strict;
    const TFractionTextCheck check = ReadMixedFractionStrict(text, strict);
    if (check == TFractionTextCheck::Ok) {
        const TNuvMixedFraction tolerant = MustWork("TextToMixedFraction of " + fuzz::Show(text), [&] { return TextToMixedFraction(text); });
        Check(!MixedFractionsDiffer(strict, tolerant, true),
              "ReadMixedFractionStrict of " + fuzz::Show(text) + " read " + ShowFraction(strict) + ", TextToMixedFraction " + ShowFraction(tolerant));
    } else if (check == TFractionTextCheck::ZeroDenominator) {
        Check(!Guarded([&] { (void)TextToMixedFraction(text); }), "TextToMixedFraction took the zero denominator of " + fuzz::Show(text));
    }
}

// The same Extended, bit for bit (all 80 bits), or both NaN.
bool SameExtended(Extended a, Extended b)
{
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, 10) == 0;
}

// Reads a number the complex writer wrote: it must read, and as the value written.
void CheckCellNumber(const String& text, Extended want, const std::string& what)
{
    Extended got = 0;
    Check(ReadComplexCellNumber(text, got), "ReadComplexCellNumber refused " + fuzz::Show(text) + " of " + what);
    if (!SameExtended(got, want))
        Fail(what + ": " + fuzz::Show(text) + " read back as " + fuzz::Show(got) + ", written from " + fuzz::Show(want));
}

// What the complex link writes splits into two numbers that read back to the value.
void ComplexCellRoundTrip(TNuvComplex z)
{
    const String written = ComplexToCellText(z);
    String re, im;
    Check(SplitComplexCellText(written, re, im), "SplitComplexCellText refused " + fuzz::Show(written));
    CheckCellNumber(re, z.Real, "real part of " + fuzz::Show(written));
    CheckCellNumber(im, z.Imaginary, "imaginary part of " + fuzz::Show(written));
}

// The complex cell text: any text splits (or not) without an error; what splits and
// reads is written again and reads back the same.
void ComplexCell(const String& text)
{
    String re, im;
    if (!SplitComplexCellText(text, re, im)) return;
    Extended x = 0, y = 0;
    if (!ReadComplexCellNumber(re, x) || !ReadComplexCellNumber(im, y)) return;
    ComplexCellRoundTrip({x, y});
}

void Fractions(const String& text)
{
    TNuvMixedFraction f = TextToMixedFraction(text);
    CheckText(f, "read from " + fuzz::Show(text));
    TNuvMixedFraction r = ReduceMixedFraction(f);
    Check(!MixedFractionsDiffer(r, ReduceMixedFraction(r), true), "ReduceMixedFraction is not idempotent on " + ShowFraction(f));
    CheckText(r, "reduced");
    CheckText(NegateMixedFraction(f), "negated");
    Guarded([&] { CheckText(InvertMixedFraction(f), "inverted"); });
    Int64 numerator = 0;
    Cardinal denominator = 0;
    MixedFractionToImproper(f, numerator, denominator);
    (void)MixedFractionToFloat(f);
    Guarded([&] { CheckText(AddMixedFractions(f, r), "sum"); });
    Guarded([&] { CheckText(SubtractMixedFractions(f, r), "difference"); });
    Guarded([&] { CheckText(MultiplyMixedFractions(f, r), "product"); });
    Guarded([&] { CheckText(DivideMixedFractions(f, r), "quotient"); });
}

// Reads a number the complex writers wrote.
Extended ReadNumber(StringView text, const std::string& what)
{
    return MustWork("TextToFloat of " + what, [&] { return TextToFloat(text); });
}

void Complex(TNuvComplex z, TNuvComplex w, Byte decimals)
{
    (void)ComplexModulus(z);
    (void)ComplexArgument(z);
    (void)ComplexConjugate(z);
    (void)ComplexAdd(z, w);
    (void)ComplexSubtract(z, w);
    (void)ComplexMultiply(z, w);
    (void)ComplexEqual(z, w);
    Guarded([&] { (void)ComplexDivide(z, w); });
    Guarded([&] { (void)PolarToComplex(z.Real, z.Imaginary); });
    (void)ComplexToXYText(z, decimals);
    (void)ComplexToPolarPairText(z, decimals);

    // "(x, y)": both parts read back within the rounding to Decimals places.
    String pair = ComplexToPairText(z, decimals);
    if (std::fabs(z.Real) >= 1e17L || std::fabs(z.Imaginary) >= 1e17L) return;
    std::size_t comma = pair.find(u", ");
    Check(pair.size() >= 2 && pair.front() == u'(' && pair.back() == u')' && comma != String::npos,
          "ComplexToPairText wrote " + fuzz::Show(pair));
    Extended tolerance = 0.5L * std::pow(10.0L, -decimals) * (1 + 1e-9L);
    Extended x = ReadNumber(StringView(pair).substr(1, comma - 1), fuzz::Show(pair));
    Extended y = ReadNumber(StringView(pair).substr(comma + 2, pair.size() - comma - 3), fuzz::Show(pair));
    Check(std::fabs(x - z.Real) <= tolerance + std::fabs(z.Real) * 1e-17L &&
              std::fabs(y - z.Imaginary) <= tolerance + std::fabs(z.Imaginary) * 1e-17L,
          "ComplexToPairText wrote " + fuzz::Show(pair) + " for (" + fuzz::Show(z.Real) + ", " + fuzz::Show(z.Imaginary) + ")");
}

double Double(UInt64 bits)
{
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// Any Extended value: the 64-bit significand from one word, sign and exponent from the
// low 16 bits of another, its integer bit set as the exponent demands (so no encoding
// the processor would refuse); NaN, infinities and subnormals included.
Extended AnyExtended(UInt64 significand, UInt64 signExponent)
{
    const std::uint16_t se = static_cast<std::uint16_t>(signExponent);
    const unsigned exponent = se & 0x7FFF;
    if (exponent == 0) significand &= ~(UInt64{1} << 63);
    else significand |= UInt64{1} << 63;
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &se, 2);
    Extended x;
    std::memcpy(&x, bytes, sizeof x);
    return x;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FormatSettings = EnglishUSFormatSettings();
    return 0;
}

// Input: switches, decimals, four doubles (two complex values), then the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TInputReader in(data, size);
    std::uint8_t switches = in.Byte();
    ShowPlusSign = switches & 1;
    BlankZeroValues = switches & 2;
    FormatSettings.DecimalSeparator = switches & 4 ? u',' : u'.';
    FormatSettings.ThousandSeparator = switches & 4 ? u'.' : u',';
    Byte decimals = in.Byte() % 19;
    UInt64 bits[4];
    for (UInt64& b : bits) b = in.Bits<UInt64>();
    // The arithmetic on finite doubles; the cell text on those and on any Extended.
    const auto finite = [](double d) -> Extended { return std::isfinite(d) ? d : 0; };
    TNuvComplex z{finite(Double(bits[0])), finite(Double(bits[1]))};
    TNuvComplex w{finite(Double(bits[2])), finite(Double(bits[3]))};

    ForBothTexts(in.Rest(), in.RestSize(), Fractions);
    ForBothTexts(in.Rest(), in.RestSize(), StrictFraction);
    ForBothTexts(in.Rest(), in.RestSize(), ComplexCell);
    Guarded([&] { Complex(z, w, decimals); });
    ComplexCellRoundTrip({Double(bits[0]), Double(bits[1])});
    ComplexCellRoundTrip({Double(bits[2]), Double(bits[3])});
    ComplexCellRoundTrip({AnyExtended(bits[0], bits[1]), AnyExtended(bits[2], bits[3])});
    ComplexCellRoundTrip({AnyExtended(bits[1], bits[0] >> 48), -AnyExtended(bits[3], bits[2] >> 48)});
    Guarded([&] {
        TNuvMixedFraction f = FloatToMixedFraction(decimals, z.Real);
        CheckText(f, "FloatToMixedFraction of " + fuzz::Show(z.Real));
    });
    return 0;
}
