/*
 * Converts between UTF-16 text and numbers, and also trims and case-maps strings. Integer parsing
 * goes through ScanInt64, which reads optional blanks, a sign, a hex prefix and an ignorable
 * separator character and reports flags; the TryStrTo, StrTo and Def wrappers decide acceptance
 * from those flags and either return false, throw EConvertError or return a default. Float parsing
 * gathers up to 19 significant digits and, when the value is exact, finishes with one multiply or
 * a reciprocal division (DividePow10); otherwise it falls back to strtold_l in the C locale.
 * Formatting reduces a positive long double (x87 80-bit layout is assumed) to 18 decimal digits
 * with Digits18, rounds them half away from zero with RoundDigits, and then lays them out as
 * fixed, general or exponent text.
 */
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/TextEscapes.h"

#include <QChar>
#include <QLocale>
#include <QString>

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <string>

namespace tarvik {

namespace {

using u128 = unsigned __int128;

// 10^0 through 10^19; all of them fit in UInt64 because 10^19 is below 2^64 (about 1.8 × 10^19).
// Digits18 uses them as digit-count bounds and RoundDigits uses them as divisors.
constexpr UInt64 kPow10[20] = {1ull,
                               10ull,
                               100ull,
                               1000ull,
                               10000ull,
                               100000ull,
                               1000000ull,
                               10000000ull,
                               100000000ull,
                               1000000000ull,
                               10000000000ull,
                               100000000000ull,
                               1000000000000ull,
                               10000000000000ull,
                               100000000000000ull,
                               1000000000000000ull,
                               10000000000000000ull,
                               100000000000000000ull,
                               1000000000000000000ull,
                               10000000000000000000ull};

// Repeated multiplication in 128 bits, evaluated at compile time; n up to 38 stays in range
// because 10^38 is below 2^128 (about 3.4 × 10^38).
constexpr u128 Pow10Wide(int n)
{
    u128 r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

// Holds 10^0 to 10^38 so that ScaledDigits can index it with any k or j up to 38.
struct Pow10Table {
    u128 v[39];
    constexpr Pow10Table() : v{}
    {
        for (int i = 0; i < 39; ++i) v[i] = Pow10Wide(i);
    }
};
constexpr Pow10Table kPow10Wide;

// Powers of ten that long double holds exactly (5^27 < 2^64).
constexpr long double kPow10L[28] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                     1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                     1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L,
                                     1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// ceil(2^P / 10^k) as a 128-bit number with its top bit set, for k = 1..27.
struct Reciprocal {
    UInt64 Hi, Lo;
    int P;
};
// Entry 0 is a placeholder, because DividePow10 is only reached with k = -E ≥ 1. As a check on row
// 1: 2^131 / 10 = 0.8 × 2^128, whose hex expansion repeats CC… and rounds up to …CD in the last
// word.
constexpr Reciprocal kRecip10[28] = {
    {0, 0, 0},
    {0xCCCCCCCCCCCCCCCCULL, 0xCCCCCCCCCCCCCCCDULL, 131},
    {0xA3D70A3D70A3D70AULL, 0x3D70A3D70A3D70A4ULL, 134},
    {0x83126E978D4FDF3BULL, 0x645A1CAC083126EAULL, 137},
    {0xD1B71758E219652BULL, 0xD3C36113404EA4A9ULL, 141},
    {0xA7C5AC471B478423ULL, 0x0FCF80DC33721D54ULL, 144},
    {0x8637BD05AF6C69B5ULL, 0xA63F9A49C2C1B110ULL, 147},
    {0xD6BF94D5E57A42BCULL, 0x3D32907604691B4DULL, 151},
    {0xABCC77118461CEFCULL, 0xFDC20D2B36BA7C3EULL, 154},
    {0x89705F4136B4A597ULL, 0x31680A88F8953031ULL, 157},
    {0xDBE6FECEBDEDD5BEULL, 0xB573440E5A884D1CULL, 161},
    {0xAFEBFF0BCB24AAFEULL, 0xF78F69A51539D749ULL, 164},
    {0x8CBCCC096F5088CBULL, 0xF93F87B7442E45D4ULL, 167},
    {0xE12E13424BB40E13ULL, 0x2865A5F206B06FBAULL, 171},
    {0xB424DC35095CD80FULL, 0x538484C19EF38C95ULL, 174},
    {0x901D7CF73AB0ACD9ULL, 0x0F9D37014BF60A11ULL, 177},
    {0xE69594BEC44DE15BULL, 0x4C2EBE687989A9B4ULL, 181},
    {0xB877AA3236A4B449ULL, 0x09BEFEB9FAD487C3ULL, 184},
    {0x9392EE8E921D5D07ULL, 0x3AFF322E62439FD0ULL, 187},
    {0xEC1E4A7DB69561A5ULL, 0x2B31E9E3D06C32E6ULL, 191},
    {0xBCE5086492111AEAULL, 0x88F4BB1CA6BCF585ULL, 194},
    {0x971DA05074DA7BEEULL, 0xD3F6FC16EBCA5E04ULL, 197},
    {0xF1C90080BAF72CB1ULL, 0x5324C68B12DD6339ULL, 201},
    {0xC16D9A0095928A27ULL, 0x75B7053C0F178294ULL, 204},
    {0x9ABE14CD44753B52ULL, 0xC4926A9672793543ULL, 207},
    {0xF79687AED3EEC551ULL, 0x3A83DDBD83F52205ULL, 211},
    {0xC612062576589DDAULL, 0x95364AFE032A819EULL, 214},
    {0x9E74D1B791E07E48ULL, 0x775EA264CF55347EULL, 217},
};

// w / 10^k rounded to the 64-bit mantissa of long double, without a division: w × 2^P /
// 10^k lies in [Z - w, Z] for Z = w × ceil(2^P / 10^k), and since the quotient is never
// exactly halfway between two neighbours, Z decides the rounding except when it lies
// within w above a halfway point. Then (about once in 2^60) the caller divides instead.
bool DividePow10(UInt64 w, int k, long double& out) noexcept
{
    // Normalising w so that its top bit is set makes the 192-bit product always land in [2^190,
    // 2^192). __builtin_clzll is undefined for 0, so w must be nonzero; TryStrToFloat handles mant
    // == 0 before it gets here.
    const int lz = __builtin_clzll(w);
    const UInt64 wn = w << lz;
    const Reciprocal& r = kRecip10[k];
    // Multiplies the 64-bit wn by the 128-bit reciprocal as two 64×64 products, then adds them at
    // a 64-bit offset to form z2:z1:z0.
    const u128 lo = static_cast<u128>(wn) * r.Lo;
    const u128 hi = static_cast<u128>(wn) * r.Hi;
    const u128 mid = (lo >> 64) + static_cast<UInt64>(hi);
    const UInt64 z0 = static_cast<UInt64>(lo);
    const UInt64 z1 = static_cast<UInt64>(mid);
    const UInt64 z2 = static_cast<UInt64>(hi >> 64) + static_cast<UInt64>(mid >> 64);
    int shift;
    UInt64 m;
    u128 low, half;
    // The product's top bit is at 191 or 190, so there are only two cases: the 64-bit mantissa is
    // either z2 itself or z2:z1 shifted left by one, and the remaining bits become the fraction
    // `low` with `half` marking one half.
    if (z2 >> 63) {
        shift = 128;
        m = z2;
        low = (static_cast<u128>(z1) << 64) | z0;
        half = static_cast<u128>(1) << 127;
    } else {
        shift = 127;
        m = (z2 << 1) | (z1 >> 63);
        low = (static_cast<u128>(z1 & 0x7FFFFFFFFFFFFFFFull) << 64) | z0;
        half = static_cast<u128>(1) << 126;
    }
    // A fraction just at or above one half, by less than wn, could belong to a true quotient that
    // sits just below the halfway point. The result is undecided here, and the caller divides
    // instead.
    if (low >= half && low - half < wn) return false;
    // Rounds up when the fraction is at least one half. If the mantissa carries out to 2^64, it
    // becomes 2^63 and the exponent grows by one.
    if (low >= half && ++m == 0) {
        m = UInt64{1} << 63;
        ++shift;
    }
    // The value is m × 2^(shift − P − lz), and x87 stores it as m × 2^(biased − 16383 − 63), so
    // the biased exponent follows directly from that equation.
    const int biased = shift - r.P - lz + 63 + 16383;
    // Assembles the 80-bit image: the 64-bit mantissa with its explicit leading bit, then a 16-bit
    // sign-and-exponent word with the sign clear, and zero padding after it.
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &m, 8);
    const auto se = static_cast<std::uint16_t>(biased);
    std::memcpy(bytes + 8, &se, 2);
    std::memcpy(&out, bytes, sizeof out);
    return true;
}

// The "C" locale for strtold, independent of the process locale.
locale_t CLocale()
{
    // Created on the first call through static local initialisation, then reused for every later
    // call and never freed.
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

} // namespace

// ---------------------------------------------------------------- integer scan

TIntScan ScanInt64(StringView S, int Ignore) noexcept
{
    TIntScan r;
    const Char* p = S.data();
    const Char* const e = p + S.size();
    // Skips a run of the Ignore character; a negative Ignore turns skipping off.
    auto skipIgnored = [&](const Char* q) {
        if (Ignore >= 0)
            while (q < e && *q == Ignore) ++q;
        return q;
    };
    // Leading blanks and ignorable characters may interleave before the sign.
    p = skipIgnored(p);
    while (p < e && *p == u' ') p = skipIgnored(p + 1);
    if (p < e && (*p == u'-' || *p == u'+')) {
        r.Negative = *p == u'-';
        p = skipIgnored(p + 1);
    }
    if (p < e) {
        // Hex is signalled by '$', 'x', 'X' or '0x'/'0X', and ignorable characters may sit between
        // the '0' and the 'x'. A '0' without an 'x' after it leaves p on the '0', so it is read as
        // an ordinary decimal digit.
        if (*p == u'$' || *p == u'x' || *p == u'X') {
            r.Hex = true;
            p = skipIgnored(p + 1);
        } else if (*p == u'0') {
            const Char* q = skipIgnored(p + 1);
            if (q < e && (*q == u'x' || *q == u'X')) {
                r.Hex = true;
                p = skipIgnored(q + 1);
            }
        }
    }
    UInt64 acc = 0;
    bool anyDigit = false;
    if (r.Hex) {
        while (p < e) {
            const int d = detail::HexValue(*p);
            if (d < 0) {
                if (*p == Ignore) {
                    ++p;
                    continue;
                }
                break;
            }
            anyDigit = true;
            if (!r.Overflow) {
                // If any of the top four bits are set, the next shift would lose bits, so the
                // value saturates and Overflow is set. Sixteen hex digits fill 64 bits without
                // overflow, which is how hex text can spell negative Int64 patterns.
                if (acc >> 60) {
                    r.Overflow = true;
                    acc = ~UInt64{0};
                } else {
                    acc = (acc << 4) | static_cast<UInt64>(d);
                }
            }
            ++p;
        }
    } else {
        // Eighteen digits cannot overflow; only the ones after them are checked.
        int safe = 18;
        {
            // This fast loop does no Ignore check; it stops at the first non-digit or after 18
            // characters, and the checked loop below takes over from there.
            const Char* start = p;
            const Char* lim = e - p > 18 ? p + 18 : e;
            for (; p < lim; ++p) {
                const unsigned d = static_cast<unsigned>(*p) - u'0';
                if (d > 9) break;
                acc = acc * 10 + d;
            }
            // `safe` keeps how many more digits may still be added unchecked. If an ignorable
            // character cut the fast loop short, those remaining digits are still taken without a
            // check.
            safe -= static_cast<int>(p - start);
            anyDigit = p != start;
        }
        while (p < e) {
            const unsigned d = static_cast<unsigned>(*p) - u'0';
            if (d > 9) {
                if (*p == Ignore) {
                    ++p;
                    continue;
                }
                break;
            }
            anyDigit = true;
            if (safe > 0) {
                --safe;
                acc = acc * 10 + d;
            } else if (!r.Overflow) {
                // The negative limit is 2^63, so "-9223372036854775808" is accepted. For a
                // positive value with acc = 922337203685477580: d = 7 passes, since (limit − 7) /
                // 10 equals acc, but d = 8 fails, since (limit − 8) / 10 = 922337203685477579.
                const UInt64 limit = r.Negative ? (UInt64{1} << 63) : (UInt64{1} << 63) - 1;
                if (acc > (limit - d) / 10) {
                    r.Overflow = true;
                    // After saturating, the remaining digits are still consumed, so that p reaches
                    // the end and Overflow alone decides the outcome.
                    acc = limit;
                } else {
                    acc = acc * 10 + d;
                }
            }
            ++p;
        }
    }
    // Negating in unsigned arithmetic turns 2^63 into the Int64 minimum without signed overflow.
    r.Value = static_cast<Int64>(r.Negative ? UInt64{0} - acc : acc);
    // Empty text, a lone sign or prefix, trailing blanks or any stray character all leave the scan
    // incomplete.
    r.Complete = anyDigit && p == e && !r.Overflow;
    return r;
}

bool TryStrToInt64(StringView S, Int64& Value) noexcept
{
    const TIntScan r = ScanInt64(S);
    if (!r.Complete) return false;
    Value = r.Value;
    return true;
}

bool TryStrToInt(StringView S, Integer& Value) noexcept
{
    const TIntScan r = ScanInt64(S);
    if (!r.Complete) return false;
    if (r.Hex) {
        // Hexadecimal text may spell the full 32-bit pattern ("$FFFFFFFF" is -1).
        const UInt64 mag = r.Negative ? UInt64{0} - static_cast<UInt64>(r.Value) : static_cast<UInt64>(r.Value);
        // Magnitudes wider than 32 bits, such as "$100000000", are rejected.
        if (mag > 0xFFFFFFFFull) return false;
        const auto bits = static_cast<std::uint32_t>(mag);
        Value = static_cast<Integer>(r.Negative ? 0u - bits : bits);
        return true;
    }
    // Decimal text must fit the Integer range exactly; there is no wrap-around.
    if (r.Value < std::numeric_limits<Integer>::min() || r.Value > std::numeric_limits<Integer>::max()) return false;
    Value = static_cast<Integer>(r.Value);
    return true;
}

Integer StrToInt(StringView S)
{
    Integer v = 0;
    // The offending text is passed into the InvalidInteger message.
    if (!TryStrToInt(S, v)) throw EConvertError(Format(RtlMsg(TRtlMsg::InvalidInteger), {S}));
    return v;
}

Int64 StrToInt64(StringView S)
{
    Int64 v = 0;
    if (!TryStrToInt64(S, v)) throw EConvertError(Format(RtlMsg(TRtlMsg::InvalidInteger), {S}));
    return v;
}

Integer StrToIntDef(StringView S, Integer Default) noexcept
{
    Integer v = 0;
    return TryStrToInt(S, v) ? v : Default;
}

Int64 StrToInt64Def(StringView S, Int64 Default) noexcept
{
    Int64 v = 0;
    return TryStrToInt64(S, v) ? v : Default;
}

// ---------------------------------------------------------------- floating-point scan

namespace {

// Reads through the C library when the exact fast path does not apply.
bool SlowFloat(StringView S, Char DecimalSeparator, Extended& Value) noexcept
{
    char small[128];
    std::string big;
    char* buf = small;
    // Text shorter than 128 characters is copied into the stack buffer; longer text goes to a heap
    // string.
    if (S.size() + 1 > sizeof small) {
        big.resize(S.size() + 1);
        buf = big.data();
    }
    std::size_t n = 0;
    // TryStrToFloat has already checked that the text holds only blanks, a sign, digits, the
    // separator and an exponent, so narrowing each character keeps it intact. Blanks are dropped,
    // and the separator becomes '.' for the C locale.
    for (Char c : S) {
        if (c == u' ') continue;
        buf[n++] = c == DecimalSeparator ? '.' : static_cast<char>(c);
    }
    buf[n] = '\0';
    char* end = nullptr;
    errno = 0;
    // A C-locale parse makes '.' the radix whatever the process locale is. The end pointer must
    // reach the terminator, or the text is rejected.
    const long double v = strtold_l(buf, &end, CLocale());
    if (end != buf + n) return false;
    // Overflow to infinity fails the conversion, while an underflowing result is accepted as
    // returned.
    if (errno == ERANGE && std::isinf(v)) return false;
    Value = v;
    return true;
}

} // namespace

bool TryStrToFloat(StringView S, Extended& Value, Char DecimalSeparator) noexcept
{
    const Char* p = S.data();
    const Char* const e = p + S.size();
    while (p < e && *p == u' ') ++p;
    bool neg = false;
    if (p < e && (*p == u'-' || *p == u'+')) {
        neg = *p == u'-';
        ++p;
    }
    UInt64 mant = 0;
    int kept = 0;       // significant digits held in mant
    int exp10 = 0;      // decimal exponent of mant's last digit
    bool inexact = false;
    const Char* digitsFrom = p;
    while (p < e && *p == u'0') ++p;
    for (; p < e; ++p) {
        const unsigned d = static_cast<unsigned>(*p) - u'0';
        if (d > 9) break;
        // Nineteen digits always fit, since 9999999999999999999 is below 2^64. Integer digits
        // after that only raise the exponent, and any nonzero one marks the value inexact.
        if (kept < 19) {
            mant = mant * 10 + d;
            ++kept;
        } else {
            inexact |= d != 0;
            ++exp10;
        }
    }
    bool anyDigit = p != digitsFrom;
    if (p < e && *p == DecimalSeparator) {
        ++p;
        const Char* fractionFrom = p;
        // Until a significant digit appears, fraction zeros only lower the exponent. For "0.001",
        // the two zeros give −2 and the kept 1 gives −3, so mant = 1 and exp10 = −3.
        if (mant == 0)
            for (; p < e && *p == u'0'; ++p) --exp10;
        for (; p < e; ++p) {
            const unsigned d = static_cast<unsigned>(*p) - u'0';
            if (d > 9) break;
            if (kept < 19) {
                mant = mant * 10 + d;
                ++kept;
                --exp10;
            } else {
                // Fraction digits beyond the 19th are dropped without touching the exponent,
                // because they lie below the last kept digit.
                inexact |= d != 0;
            }
        }
        // A lone separator has no digits and is rejected, while ".5" and "5." are accepted.
        anyDigit = anyDigit || p != fractionFrom;
    }
    if (!anyDigit) return false;
    int expPart = 0;
    if (p < e && (*p == u'E' || *p == u'e')) {
        ++p;
        bool expNeg = false;
        if (p < e && (*p == u'-' || *p == u'+')) {
            expNeg = *p == u'-';
            ++p;
        }
        bool expDigit = false;
        for (; p < e; ++p) {
            const unsigned d = static_cast<unsigned>(*p) - u'0';
            if (d > 9) break;
            expDigit = true;
            // Accumulation stops growing after six digits, which keeps the int from overflowing;
            // such exponents go to the slow path anyway.
            if (expPart < 100000) expPart = expPart * 10 + static_cast<int>(d);
        }
        // An 'E' with no digits after it, as in "1E", is invalid.
        if (!expDigit) return false;
        if (expNeg) expPart = -expPart;
    }
    while (p < e && *p == u' ') ++p;
    // Trailing blanks are allowed; anything else left over rejects the text.
    if (p != e) return false;

    // Any all-zero mantissa gives +0, whatever its sign or exponent.
    if (mant == 0) {
        Value = 0;
        return true;
    }
    const int E = exp10 + expPart;
    // For example, "12.5" gives mant 125 and E −1, which goes through DividePow10(125, 1). More
    // than 19 significant digits with a nonzero tail, or |E| > 27, goes to SlowFloat, which
    // re-reads the original text.
    if (!inexact && E >= -27 && E <= 27) {
        // Both operands are exact, so the one operation rounds correctly.
        long double v;
        if (E >= 0) v = static_cast<long double>(mant) * kPow10L[E];
        else if (!DividePow10(mant, -E, v)) v = static_cast<long double>(mant) / kPow10L[-E];
        Value = neg ? -v : v;
        return true;
    }
    return SlowFloat(S, DecimalSeparator, Value);
}

bool TryStrToFloat(StringView S, Extended& Value) noexcept
{
    // Takes the separator from the global FormatSettings.
    return TryStrToFloat(S, Value, FormatSettings.DecimalSeparator);
}

Extended StrToFloat(StringView S, Char DecimalSeparator)
{
    Extended v = 0;
    if (!TryStrToFloat(S, v, DecimalSeparator)) throw EConvertError(Format(RtlMsg(TRtlMsg::InvalidFloat), {S}));
    return v;
}

Extended StrToFloat(StringView S)
{
    return StrToFloat(S, FormatSettings.DecimalSeparator);
}

// ---------------------------------------------------------------- number to text

namespace {

inline std::size_t WriteUInt(Char* out, UInt64 v) noexcept
{
    // Digits come out lowest first into tmp and are then copied reversed. Twenty places cover
    // UInt64's maximum, and no terminator is written.
    Char tmp[20];
    std::size_t n = 0;
    do {
        tmp[n++] = static_cast<Char>(u'0' + v % 10);
        v /= 10;
    } while (v);
    for (std::size_t i = 0; i < n; ++i) out[i] = tmp[n - 1 - i];
    return n;
}

// Bits [s, s + 64) of the 192-bit number w2:w1:w0, and whether bits above them are set.
inline UInt64 Extract192(const UInt64 w[3], int s, bool& higher) noexcept
{
    // Words above index 2 read as zero, so windows near the top of the number stay in range.
    auto word = [&](int i) -> UInt64 { return i < 3 ? w[i] : 0; };
    const int wi = s / 64, bi = s % 64;
    UInt64 lo = word(wi), hi = word(wi + 1);
    // bi == 0 is handled apart from the rest because shifting a 64-bit value by 64 is undefined.
    UInt64 r = bi ? (lo >> bi) | (hi << (64 - bi)) : lo;
    // Anything at or above bit s + 64?
    const int top = s + 64;
    const int ti = top / 64, tb = top % 64;
    higher = false;
    // Tests every bit from s + 64 upward; the first word is shifted so that only bits at or above
    // that position count.
    for (int i = ti; i < 3; ++i) {
        UInt64 x = word(i);
        if (i == ti && tb) x >>= tb;
        if (x) higher = true;
    }
    return r;
}

inline bool Bit192(const UInt64 w[3], int s) noexcept
{
    if (s < 0 || s >= 192) return false;
    return (w[s / 64] >> (s % 64)) & 1;
}

// floor(v × 10^k) and the rounding decision, exactly; false when out of reach.
bool ScaledDigits(UInt64 m, int e, int k, UInt64& q, bool& roundUp, bool& tooBig) noexcept
{
    tooBig = false;
    if (k >= 0) {
        // For k ≥ 0 only a negative binary exponent is handled; anything else, or k beyond the
        // table, returns false so the caller can fall back.
        if (k > 38 || e >= 0) return false;
        const u128 pw = kPow10Wide.v[k];
        // m × 10^k, with 10^k up to 128 bits wide, is built as a 192-bit product w2:w1:w0, and
        // dividing by 2^s is then just a bit window.
        const u128 lo = static_cast<u128>(m) * static_cast<UInt64>(pw);
        const u128 hi = static_cast<u128>(m) * static_cast<UInt64>(pw >> 64);
        UInt64 w[3];
        w[0] = static_cast<UInt64>(lo);
        const u128 t = (lo >> 64) + static_cast<UInt64>(hi);
        w[1] = static_cast<UInt64>(t);
        w[2] = static_cast<UInt64>(t >> 64) + static_cast<UInt64>(hi >> 64);
        const int s = -e;
        if (s >= 192) return false;
        bool higher = false;
        // q is floor(m × 10^k / 2^s); bits above the window mean the quotient needs more than 64
        // bits.
        q = Extract192(w, s, higher);
        if (higher) {
            tooBig = true;
            return true;
        }
        // Bit s − 1 is the first bit below the quotient, so the fraction is at least one half
        // exactly when it is set.
        roundUp = Bit192(w, s - 1);
        return true;
    }
    const int j = -k;
    if (j > 38) return false;
    u128 num, den = kPow10Wide.v[j];
    // When k < 0 the value is divided by 10^j in 128 bits: a nonnegative e shifts m up (e ≤ 63
    // keeps it below 2^127), and a negative e shifts the divisor up instead.
    if (e >= 0) {
        if (e > 63) return false;
        num = static_cast<u128>(m) << e;
    } else {
        const int s = -e;
        // The shifted divisor must stay below 2^127, so any bit at or above 127 − s aborts.
        if (s > 60 || (den >> (127 - s)) != 0) return false;
        num = m;
        den <<= s;
    }
    const u128 qq = num / den;
    const u128 r = num % den;
    if (qq >> 64) {
        tooBig = true;
        return true;
    }
    q = static_cast<UInt64>(qq);
    // Rounds up when twice the remainder is at least the divisor, so ties round up.
    roundUp = r >= den - r;
    return true;
}

// Mantissa and binary exponent of a finite v > 0 in the x87 extended format: v = m × 2^e.
inline void Decompose(long double v, UInt64& m, int& e) noexcept
{
    static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended precision expected");
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &v, sizeof v);
    std::memcpy(&m, bytes, 8);
    std::uint16_t se = 0;
    std::memcpy(&se, bytes + 8, 2);
    // A biased exponent of 0 marks a denormal, which shares the exponent of biased 1. For example,
    // 1.0L has m = 2^63 and biased 16383, which gives e = −63.
    const int biased = se & 0x7FFF;
    e = (biased == 0 ? 1 : biased) - 16383 - 63;
    // Denormals lack the explicit top bit; shifting it into place keeps Digits18's bounds valid.
    // This needs v > 0, because clz of zero is undefined.
    if (!(m >> 63)) {  // denormal: normalise
        const int shift = __builtin_clzll(m);
        m <<= shift;
        e -= shift;
    }
}

// 18 significant digits of a finite v > 0: N in [1e17, 1e18) and v ≈ N × 10^(E10 - 17).
void Digits18(long double v, UInt64& N, int& E10) noexcept
{
    UInt64 m = 0;
    int e = 0;
    Decompose(v, m, e);
    // m lies in [2^63, 2^64), so v lies in [2^(e+63), 2^(e+64)).
    const int bexp = e + 64;  // v lies in [2^(bexp-1), 2^bexp)
    // floor((bexp - 1) × log10 2): the decimal exponent or one below it.
    int est = static_cast<int>((static_cast<Int64>(bexp - 1) * 1292913986LL) >> 32);
    {
        // Editor-sized values: one 128-bit product, then at most one step down.
        const int k = 17 - est, s = -e;
        // The limits on k and s keep kPow10 indexed in range and the shifts valid, and P < 2^64 ×
        // 10^19 < 2^128. For 1.0: m = 2^63, e = −63, est = 0, k = 17, so q = 10^17 exactly and up
        // = 0.
        if (k >= 0 && k <= 19 && s >= 1 && s <= 127) {
            const u128 P = static_cast<u128>(m) * kPow10[k];
            UInt64 q = static_cast<UInt64>(P >> s);
            // up is the first bit shifted out, so rounding is half up on the magnitude.
            bool up = (P >> (s - 1)) & 1;
            // A 19-digit q means est was one too low. For 1000: q = 10^18, which becomes 10^17
            // with est raised to 3.
            if (q >= kPow10[18]) {
                // floor(x / 10) and its rounding follow from the last digit alone.
                up = q % 10 >= 5;
                q /= 10;
                ++est;
            }
            if (q >= kPow10[17] && q < kPow10[18]) {
                // Rounding 999…9 up reaches 10^18, so it is renormalised to 10^17 with the
                // exponent raised.
                if (up && ++q == kPow10[18]) {
                    q = kPow10[17];
                    ++est;
                }
                N = q;
                E10 = est;
                return;
            }
        }
    }
    // The exact path adjusts est by at most one per try; after three tries, or when ScaledDigits
    // cannot handle the scale, it drops to the library conversion.
    for (int attempt = 0; attempt < 3; ++attempt) {
        UInt64 q = 0;
        bool up = false, tooBig = false;
        if (!ScaledDigits(m, e, 17 - est, q, up, tooBig)) break;
        if (tooBig || q >= kPow10[18]) {
            ++est;
            continue;
        }
        if (q < kPow10[17]) {
            --est;
            continue;
        }
        if (up) ++q;
        if (q == kPow10[18]) {
            q = kPow10[17];
            ++est;
        }
        N = q;
        E10 = est;
        return;
    }
    // Very large or very small magnitudes: the library's exact conversion.
    char buf[64];
    // Precision 17 in scientific form gives one leading digit plus 17 after the point, which is 18
    // digits. The '.' is skipped while gathering them, and collection stops at 'e'.
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 17);
    UInt64 n = 0;
    const char* p = buf;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') n = n * 10 + static_cast<UInt64>(*p - '0');
    int ex = 0;
    // from_chars does not accept a leading '+', so it is stepped over; a '-' is parsed as part of
    // the number.
    if (p < res.ptr) std::from_chars(p + 1 + (p[1] == '+'), res.ptr, ex);
    N = n;
    E10 = ex;
}

// Rounds the 18 digits N (first digit at 10^E10) to keep significant digits, half away
// from zero. Returns the kept digits as a number (0 when everything rounds away).
UInt64 RoundDigits(UInt64 N, int keep, int& E10) noexcept
{
    // keep ≥ 18 leaves N unchanged.
    if (keep >= 18) return N;
    // A negative keep means the value lies entirely below half of the last kept place. For
    // example, 0.0004 with 2 decimals has E10 = −4 and keep = −1, so the result is "0.00".
    if (keep < 0) return 0;
    UInt64 q = 0;
    bool up = false;
    // A constant divisor per case lets the compiler multiply instead of divide.
    switch (18 - keep) {
// Each case divides by 10^(18 − keep) and rounds ties up. With N = 123500000000000000 and keep =
// 3, q = 123 and r = 5 × 10^14 = div − r, so q becomes 124.
#define TARVIK_ROUND_CASE(n)                                 \
    case n: {                                                \
        constexpr UInt64 div = kPow10[n];                    \
        q = N / div;                                         \
        const UInt64 r = N - q * div;                        \
        up = r >= div - r;                                   \
        break;                                               \
    }
        TARVIK_ROUND_CASE(1) TARVIK_ROUND_CASE(2) TARVIK_ROUND_CASE(3) TARVIK_ROUND_CASE(4)
        TARVIK_ROUND_CASE(5) TARVIK_ROUND_CASE(6) TARVIK_ROUND_CASE(7) TARVIK_ROUND_CASE(8)
        TARVIK_ROUND_CASE(9) TARVIK_ROUND_CASE(10) TARVIK_ROUND_CASE(11) TARVIK_ROUND_CASE(12)
        TARVIK_ROUND_CASE(13) TARVIK_ROUND_CASE(14) TARVIK_ROUND_CASE(15) TARVIK_ROUND_CASE(16)
        TARVIK_ROUND_CASE(17) TARVIK_ROUND_CASE(18)
#undef TARVIK_ROUND_CASE
    default: break;
    }
    if (up) ++q;
    // With keep = 0 the divisor 10^18 exceeds N, so q is 0, or 1 when N ≥ 5 × 10^17. For example,
    // 0.6 with 0 decimals becomes 1 at E10 = 0.
    if (keep == 0) {
        if (q) ++E10;  // 0.5 rounded up to one unit of the next place
        return q;
    }
    // A carry to 10^keep drops one digit. With keep = 2 and N = 995000000000000000, q goes 99 →
    // 100 → 10 and E10 rises by one.
    if (q == kPow10[keep]) {
        q = kPow10[keep - 1];
        ++E10;
    }
    return q;
}

// Writes the digits of q as exactly n characters (leading zeros kept).
inline void DigitsOf(UInt64 q, int n, char* d) noexcept
{
    // Fills from the right with exactly n digits, padding with leading zeros; q must be below 10^n
    // or its high digits are lost. No terminator is written.
    for (int i = n - 1; i >= 0; --i) {
        d[i] = static_cast<char>('0' + q % 10);
        q /= 10;
    }
}

std::size_t WriteSpecial(long double v, Char* out) noexcept
{
    // The sign of a NaN is ignored; infinities keep theirs.
    const char* t = std::isnan(v) ? "NAN" : (v < 0 ? "-INF" : "INF");
    std::size_t n = 0;
    while (t[n]) {
        out[n] = static_cast<Char>(t[n]);
        ++n;
    }
    return n;
}

// Shortest fixed or scientific form of the digit string d (n digits, trailing zeros
// allowed), first digit at 10^E10.
std::size_t WriteGeneral(Char* out, bool neg, const char* d, int n, int E10, int precision, Char sep) noexcept
{
    while (n > 1 && d[n - 1] == '0') --n;
    Char* o = out;
    if (neg) *o++ = u'-';
    // Scientific form has no '+' and no exponent padding. Digits "15" at E10 = −6 give "1.5E-6",
    // while E10 = −2 gives "0.015" below.
    if (E10 >= precision || E10 < -5) {
        *o++ = static_cast<Char>(d[0]);
        if (n > 1) {
            *o++ = sep;
            for (int i = 1; i < n; ++i) *o++ = static_cast<Char>(d[i]);
        }
        *o++ = u'E';
        if (E10 < 0) *o++ = u'-';
        o += WriteUInt(o, static_cast<UInt64>(E10 < 0 ? -E10 : E10));
        return static_cast<std::size_t>(o - out);
    }
    if (E10 < 0) {
        *o++ = u'0';
        *o++ = sep;
        for (int i = 0; i < -E10 - 1; ++i) *o++ = u'0';
        for (int i = 0; i < n; ++i) *o++ = static_cast<Char>(d[i]);
        return static_cast<std::size_t>(o - out);
    }
    // Integer places beyond the available digits are padded with zeros, so digits "12" at E10 = 3
    // give "1200".
    for (int i = 0; i <= E10; ++i) *o++ = i < n ? static_cast<Char>(d[i]) : u'0';
    if (n > E10 + 1) {
        *o++ = sep;
        for (int i = E10 + 1; i < n; ++i) *o++ = static_cast<Char>(d[i]);
    }
    return static_cast<std::size_t>(o - out);
}

// Fixed notation with `decimals` decimals at `precision` significant digits; `thousand`
// (when not 0) groups the integer part by three.
std::size_t WriteFixed(Char* out, long double v, int precision, int decimals, Char sep, Char thousand) noexcept
{
    if (!std::isfinite(v)) return WriteSpecial(v, out);
    // A negative decimal count is treated as zero.
    if (decimals < 0) decimals = 0;
    const bool neg = std::signbit(v);
    const long double a = std::fabs(v);
    char d[18];
    int nd = 0, E10 = -1;
    if (a != 0) {
        UInt64 N = 0;
        Digits18(a, N, E10);
        // An integer part longer than precision cannot be shown in fixed form, so the value is
        // handed to the general writer, which picks scientific form.
        if (E10 + 1 > precision) {
            UInt64 q = RoundDigits(N, precision, E10);
            DigitsOf(q, precision, d);
            return WriteGeneral(out, neg, d, precision, E10, precision, sep);
        }
        // Digits are kept down to the last requested decimal but never more than precision. For
        // 0.05 with 2 decimals: E10 = −2 and keep = 1, so d = "5", and the output below is "0.05".
        const int keep = std::min(precision, E10 + 1 + decimals);
        const UInt64 q = RoundDigits(N, keep, E10);
        // A value that rounds to zero leaves nd at 0, which prints "0" with zero decimals and,
        // through the check below, no minus sign.
        if (q) {
            nd = keep == 0 ? 1 : keep;
            DigitsOf(q, nd, d);
        }
    }
    Char* o = out;
    if (neg && nd) *o++ = u'-';
    if (nd == 0 || E10 < 0) {
        *o++ = u'0';
    } else {
        for (int i = 0; i <= E10; ++i) {
            // Inserts a separator before each group of three counted back from the ones digit.
            // With E10 = 6 the separators fall at i = 1 and 4, giving 1,234,567.
            if (thousand && i > 0 && (E10 + 1 - i) % 3 == 0) *o++ = thousand;
            *o++ = i < nd ? static_cast<Char>(d[i]) : u'0';
        }
    }
    if (decimals > 0) {
        *o++ = sep;
        for (int i = 1; i <= decimals; ++i) {
            // Decimal i is digit E10 + i; positions before the first digit or after the last one
            // print '0'.
            const int idx = E10 + i;
            *o++ = nd && idx >= 0 && idx < nd ? static_cast<Char>(d[idx]) : u'0';
        }
    }
    return static_cast<std::size_t>(o - out);
}

// Limits precision to the 1–18 digits that Digits18 provides.
inline int ClampPrecision(int p) { return p < 1 ? 1 : (p > 18 ? 18 : p); }

} // namespace

String IntToStr(Int64 Value)
{
    // 24 places hold a sign plus the 20 digits of the largest magnitude.
    Char buf[24];
    Char* o = buf;
    UInt64 mag = static_cast<UInt64>(Value);
    if (Value < 0) {
        *o++ = u'-';
        // Unsigned negation gives 2^63 for the Int64 minimum, which has no positive Int64
        // counterpart.
        mag = UInt64{0} - mag;
    }
    o += WriteUInt(o, mag);
    return String(buf, static_cast<std::size_t>(o - buf));
}

String IntToStr(Integer Value)
{
    return IntToStr(static_cast<Int64>(Value));
}

void FloatToDigits(Extended Value, int Precision, char* Digits, int& Exponent) noexcept
{
    // Writes exactly Precision digits, with no terminator and no sign, and sets the decimal
    // exponent of the first digit. Digits18 needs a finite nonzero magnitude, so callers filter
    // out zero and non-finite values first.
    Precision = ClampPrecision(Precision);
    UInt64 N = 0;
    int E10 = 0;
    Digits18(std::fabs(Value), N, E10);
    const UInt64 q = RoundDigits(N, Precision, E10);
    DigitsOf(q, Precision, Digits);
    Exponent = E10;
}

std::size_t FloatToFixedBuffer(Extended Value, int Decimals, Char DecimalSeparator, Char* Buffer) noexcept
{
    // Uses all 18 significant digits and no grouping; the decimals are rounded half away from
    // zero.
    return WriteFixed(Buffer, Value, 18, Decimals, DecimalSeparator, 0);
}

String FloatToStrF(Extended Value, TFloatFormat Format, int Precision, int Digits,
                   const TFormatSettings& Settings)
{
    Precision = ClampPrecision(Precision);
    const Char sep = Settings.DecimalSeparator;
    if (Format == ffFixed || Format == ffNumber) {
        // The text is written in place into a preallocated string, which is then cut to the length
        // actually written.
        String out(FixedTextCapacity(Digits) + 8, u'\0');
        const std::size_t n = WriteFixed(out.data(), Value, Precision, Digits, sep,
                                         Format == ffNumber ? Settings.ThousandSeparator : Char{0});
        out.resize(n);
        return out;
    }
    Char buf[64];
    if (!std::isfinite(Value)) return String(buf, WriteSpecial(Value, buf));
    // Negative zero counts as non-negative here, so general and exponent forms never print "-0".
    const bool neg = std::signbit(Value) && Value != 0;
    char d[18];
    int E10 = 0;
    // Zero gets a run of '0' digits at exponent 0, so exponent form prints for example "0.00E+00"
    // for precision 3 and Digits 2.
    if (Value == 0) {
        std::memset(d, '0', sizeof d);
    } else {
        FloatToDigits(Value, Precision, d, E10);
    }
    if (Format == ffExponent) {
        Char* o = buf;
        if (neg) *o++ = u'-';
        *o++ = static_cast<Char>(d[0]);
        if (Precision > 1) {
            *o++ = sep;
            for (int i = 1; i < Precision; ++i) *o++ = static_cast<Char>(d[i]);
        }
        *o++ = u'E';
        *o++ = E10 < 0 ? u'-' : u'+';
        Char ex[8];
        const std::size_t en = WriteUInt(ex, static_cast<UInt64>(E10 < 0 ? -E10 : E10));
        // Digits sets the minimum number of exponent digits, limited to 0–4; E10 = 5 with Digits 3
        // gives "E+005".
        const int width = Digits < 0 ? 0 : (Digits > 4 ? 4 : Digits);
        for (int i = static_cast<int>(en); i < width; ++i) *o++ = u'0';
        for (std::size_t i = 0; i < en; ++i) *o++ = ex[i];
        return String(buf, static_cast<std::size_t>(o - buf));
    }
    if (Value == 0) return u"0";
    return String(buf, WriteGeneral(buf, neg, d, Precision, E10, Precision, sep));
}

String FloatToStrF(Extended Value, TFloatFormat Format, int Precision, int Digits)
{
    return FloatToStrF(Value, Format, Precision, Digits, FormatSettings);
}

String FloatToStr(Extended Value, const TFormatSettings& Settings)
{
    Char buf[64];
    if (!std::isfinite(Value)) return String(buf, WriteSpecial(Value, buf));
    if (Value == 0) return u"0";
    const bool neg = std::signbit(Value);
    // Shortest digits that read back as the same value, when 18 digits are enough.
    char sci[64];
    // Without a precision, to_chars gives the shortest scientific digits that read back as the
    // same long double.
    const auto res = std::to_chars(sci, sci + sizeof sci, std::fabs(Value), std::chars_format::scientific);
    char d[40];
    int n = 0;
    const char* p = sci;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9' && n < 40) d[n++] = *p;
    int E10 = 0;
    if (p < res.ptr) std::from_chars(p + 1 + (p[1] == '+'), res.ptr, E10);
    // Values that need more than 18 digits fall back to 18 rounded digits, which may not read back
    // exactly.
    if (n > 18) {
        FloatToDigits(Value, 18, d, E10);
        n = 18;
    }
    // Precision 18 keeps fixed form from 1E-5 up to below 1E18, so 0.00001 prints as fixed and
    // 0.000001 prints as "1E-6".
    return String(buf, WriteGeneral(buf, neg, d, n, E10, 18, Settings.DecimalSeparator));
}

String FloatToStr(Extended Value)
{
    return FloatToStr(Value, FormatSettings);
}

// ---------------------------------------------------------------- trimming and case

StringView TrimView(StringView S) noexcept
{
    // Every code unit at or below 32, meaning space and the control characters, is trimmed.
    // All-blank text yields an empty view that still points into S.
    std::size_t b = 0, e = S.size();
    while (b < e && S[b] <= 32) ++b;
    while (e > b && S[e - 1] <= 32) --e;
    return S.substr(b, e - b);
}

String Trim(StringView S)
{
    return String(TrimView(S));
}

String TrimLeft(StringView S)
{
    std::size_t b = 0;
    while (b < S.size() && S[b] <= 32) ++b;
    return String(S.substr(b));
}

String TrimRight(StringView S)
{
    std::size_t e = S.size();
    while (e > 0 && S[e - 1] <= 32) --e;
    return String(S.substr(0, e));
}

String AnsiUpperCase(StringView S)
{
    // Uses the case rules of the system locale through a QString round trip.
    return QLocale::system().toUpper(QStringView(S).toString()).toStdU16String();
}

String AnsiLowerCase(StringView S)
{
    return QLocale::system().toLower(QStringView(S).toString()).toStdU16String();
}

Char CharUpper(Char Ch)
{
    // Uses QChar's one-to-one mapping of a single UTF-16 unit, independent of locale; a character
    // without such a mapping comes back unchanged.
    return QChar(Ch).toUpper().unicode();
}

Char CharLower(Char Ch)
{
    return QChar(Ch).toLower().unicode();
}

} // namespace tarvik
