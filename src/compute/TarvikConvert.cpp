#include "compute/TarvikConvert.h"
#include "globals/TarvikMessages.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvik {

namespace {

const TCharSet& Digits()
{
    static const TCharSet set{{'0', '9'}};
    return set;
}

inline bool IsBlankOrBelow(Char c) { return c <= 32; }

// Trimmed view with the thousands separator removed from both ends as well, so that the
// scan, which skips the separator inside, sees what CleanNumberText would produce.
StringView CleanedView(StringView S, Char sep)
{
    std::size_t b = 0, e = S.size();
    while (b < e && (IsBlankOrBelow(S[b]) || S[b] == sep)) ++b;
    while (e > b && (IsBlankOrBelow(S[e - 1]) || S[e - 1] == sep)) --e;
    return S.substr(b, e - b);
}

// The integer scan behind every tolerant integer parse: CleanNumberText, then the scan.
TIntScan ScanClean(StringView S)
{
    const Char sep = FormatSettings.ThousandSeparator;
    // Plain decimal text of up to 18 digits, the usual case, is read in place.
    if (!S.empty() && S.size() <= 19 && sep != u'-' && (sep < u'0' || sep > u'9')) {
        const Char* p = S.data();
        const Char* const e = p + S.size();
        const bool negative = *p == u'-';
        if (negative) ++p;
        if (p < e && e - p <= 18) {
            UInt64 acc = 0;
            for (; p < e; ++p) {
                const unsigned d = static_cast<unsigned>(*p) - u'0';
                if (d > 9) break;
                acc = acc * 10 + d;
            }
            if (p == e) {
                TIntScan r;
                r.Value = negative ? -static_cast<Int64>(acc) : static_cast<Int64>(acc);
                r.Complete = true;
                r.Negative = negative;
                return r;
            }
        }
    }
    StringView v = CleanedView(S, sep);
    // Inner blanks that removing the separators brings to the front are skipped by the
    // scan; inner characters at or below 32 other than blanks stop it, as they would.
    return ScanInt64(v, sep);
}

Int64 Clamp(Int64 v, Int64 lo, Int64 hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Sign and blank rules shared by the formatters.
bool ShowsPlus(bool positive) { return positive && ShowPlusSign; }

// A small text buffer on the stack, growing to the heap only for long input.
class TextBuf {
public:
    explicit TextBuf(std::size_t n)
    {
        if (n > sizeof fSmall / sizeof(Char)) {
            fBig.resize(n);
            fData = fBig.data();
        }
    }
    Char* Data() { return fData; }

private:
    Char fSmall[96];
    String fBig;
    Char* fData = fSmall;
};

enum class FloatScan { Ok, Empty, Rejected };

// Text that the platform scan accepts as it stands reads the same with or without the
// clean-up steps of the tolerant parse, as long as the thousands separator is none of
// the characters that scan accepts. Most text is like that, so it goes first.
inline bool TryPlainFloat(StringView S, Extended& Value)
{
    const Char thousand = FormatSettings.ThousandSeparator;
    const Char decimal = FormatSettings.DecimalSeparator;
    if (thousand == decimal || thousand == u'+' || thousand == u'-' || thousand == u'E' || thousand == u'e' ||
        (thousand >= u'0' && thousand <= u'9'))
        return false;
    return TryStrToFloat(S, Value, decimal);
}

// Removes minus signs from both ends of V; Negative is set when any was there.
void StripEndMinus(StringView& V, bool& Negative)
{
    while (!V.empty() && V.front() == u'-') {
        V.remove_prefix(1);
        Negative = true;
    }
    while (!V.empty() && V.back() == u'-') {
        V.remove_suffix(1);
        Negative = true;
    }
}

// Steps 1-6 of the tolerant floating-point parse, without raising. On Rejected, Rest
// holds the text the platform scan refused.
FloatScan ScanFloat(StringView S, Extended& Value, String* Rest, bool PlainTried = false)
{
    Value = 0;
    const Char thousand = FormatSettings.ThousandSeparator;
    const Char decimal = FormatSettings.DecimalSeparator;
    if (!PlainTried && TryPlainFloat(S, Value)) return FloatScan::Ok;
    Value = 0;
    TextBuf tb(S.size());
    Char* buf = tb.Data();
    // Removing "%", the separators and the brackets in one pass gives the same text as
    // removing them one kind after the other, trims aside.
    bool negative = false;
    std::size_t n = 0;
    for (Char c : S) {
        if (c == u'%' || c == thousand) continue;
        if (c == u'(' || c == u')') {
            negative = true;
            continue;
        }
        buf[n++] = c;
    }
    StringView t = TrimView(StringView(buf, n));
    if (t.empty()) return FloatScan::Empty;
    StripEndMinus(t, negative);
    t = TrimView(t);
    if (t.empty()) return FloatScan::Empty;
    const bool decimalInSet = decimal < 256;
    while (!t.empty()) {
        const Char c = t.back();
        if (c == u'+' || c == u'-' || c == u'E' || c == u'e' || (decimalInSet && c == decimal)) {
            t.remove_suffix(1);
            t = TrimView(t);
        } else {
            break;
        }
    }
    if (t.empty()) return FloatScan::Empty;
    Extended v = 0;
    if (!TryStrToFloat(t, v, decimal)) {
        if (Rest) *Rest = String(t);
        return FloatScan::Rejected;
    }
    Value = negative ? -v : v;
    return FloatScan::Ok;
}

// The runtime's own conversion error for text its scan refused.
[[noreturn]] void RaiseRejected(const String& rest)
{
    throw EConvertError(Format(RtlMsg(TRtlMsg::InvalidFloat), {rest}));
}

String SignedDigits(bool negative, bool positive, StringView digits)
{
    String out;
    out.reserve(digits.size() + 1);
    if (negative) out.push_back(u'-');
    else if (ShowsPlus(positive)) out.push_back(u'+');
    out.append(digits);
    return out;
}

// Decimal digits of a magnitude.
String MagnitudeDigits(UInt64 mag)
{
    Char buf[24];
    std::size_t n = 0;
    do {
        buf[n++] = static_cast<Char>(u'0' + mag % 10);
        mag /= 10;
    } while (mag);
    std::reverse(buf, buf + n);
    return String(buf, n);
}

UInt64 Magnitude(Int64 v) { return v < 0 ? UInt64{0} - static_cast<UInt64>(v) : static_cast<UInt64>(v); }

// Trailing "0"s and then one separator off fixed text; text in scientific notation keeps
// its digits (the zeros there belong to the exponent).
String TrimFixed(String s, Byte Decimals)
{
    if (Decimals == 0) return s;
    const Char sep = FormatSettings.DecimalSeparator;
    if (s.find(sep) == String::npos || s.find(u'E') != String::npos) return s;
    while (!s.empty() && s.back() == u'0') s.pop_back();
    if (!s.empty() && s.back() == sep) s.pop_back();
    return s;
}

} // namespace

// ---------------------------------------------------------------- text helpers

Char UpCaseChar(Char Ch)
{
    return CharUpper(Ch);
}

String UpperText(StringView S)
{
    String out(S);
    for (Char& c : out)
        if (c >= u'a' && c <= u'z') c = static_cast<Char>(c - 32);
    return out;
}

String LocaleUpperText(StringView S)
{
    return AnsiUpperCase(S);
}

String LocaleLowerText(StringView S)
{
    return AnsiLowerCase(S);
}

String ProperCaseText(StringView S)
{
    String out = LocaleLowerText(S);
    bool afterSeparator = true;
    for (Char& c : out) {
        if (WordSeparatorChars.Contains(c)) {
            afterSeparator = true;
        } else if (afterSeparator) {
            c = UpCaseChar(c);
            afterSeparator = false;
        }
    }
    return out;
}

Integer CharPosFrom(Char Ch, StringView S, Integer Start)
{
    if (Start < 1) Start = 1;
    if (S.empty() || static_cast<std::size_t>(Start) > S.size()) return 0;
    const auto p = S.find(Ch, static_cast<std::size_t>(Start - 1));
    return p == StringView::npos ? 0 : static_cast<Integer>(p + 1);
}

Integer CharPosNth(Char Ch, StringView S, Integer N, Integer Start)
{
    if (N <= 0) return 0;
    Integer pos = Start;
    for (Integer i = 0; i < N; ++i) {
        pos = CharPosFrom(Ch, S, pos);
        if (pos == 0) return 0;
        if (i + 1 < N) ++pos;
    }
    return pos;
}

String RepeatChar(Char Ch, Integer N)
{
    return N > 0 ? String(static_cast<std::size_t>(N), Ch) : String();
}

String BlankText(Integer N)
{
    return RepeatChar(u' ', N);
}

String LeftText(StringView S, Integer N)
{
    if (N <= 0) return String();
    return String(S.substr(0, static_cast<std::size_t>(N)));
}

String RightText(StringView S, Integer N)
{
    if (N <= 0) return String();
    const auto n = static_cast<std::size_t>(N);
    return n >= S.size() ? String(S) : String(S.substr(S.size() - n));
}

String TextAfterPos(StringView S, Integer N)
{
    if (N <= 0) return String(S);
    const auto n = static_cast<std::size_t>(N);
    return n >= S.size() ? String() : String(S.substr(n));
}

String TextBeforeChar(StringView S, Char Ch, Integer Start)
{
    const Integer p = CharPosFrom(Ch, S, Start);
    return p > 1 ? String(S.substr(0, static_cast<std::size_t>(p - 1))) : String();
}

String TextAfterChar(StringView S, Char Ch)
{
    const auto p = S.find(Ch);
    return p == StringView::npos ? String() : String(S.substr(p + 1));
}

String PadLeftText(StringView S, Char Ch, Integer N)
{
    if (N <= 0 || S.size() >= static_cast<std::size_t>(N)) return String(S);
    String out(static_cast<std::size_t>(N) - S.size(), Ch);
    out.append(S);
    return out;
}

String StripTrailingChar(StringView S, Char Ch)
{
    std::size_t e = S.size();
    while (e > 0 && S[e - 1] == Ch) --e;
    return String(S.substr(0, e));
}

String ReplaceCharInText(StringView S, Char FromCh, Char ToCh)
{
    String out(S);
    std::replace(out.begin(), out.end(), FromCh, ToCh);
    return out;
}

String RemoveCharFromText(StringView S, Char Ch)
{
    String out;
    out.reserve(S.size());
    for (Char c : S)
        if (c != Ch) out.push_back(c);
    return out;
}

String RemoveCharsFromText(StringView S, const TCharSet& Set)
{
    if (Set.Empty()) return String(S);
    String out;
    out.reserve(S.size());
    for (Char c : S)
        if (!Set.Contains(c)) out.push_back(c);
    return out;
}

bool ConsistsOfChars(StringView S, const TCharSet& Set)
{
    if (S.empty()) return false;
    for (Char c : S)
        if (!Set.Contains(c)) return false;
    return true;
}

bool IsDigitText(StringView S)
{
    return ConsistsOfChars(S, Digits());
}

String RemoveThousandSeparators(StringView S)
{
    return RemoveCharFromText(S, FormatSettings.ThousandSeparator);
}

String CleanNumberText(StringView S)
{
    return String(TrimView(RemoveThousandSeparators(S)));
}

String StripNegativeMarks(StringView S, bool& Negative)
{
    Negative = false;
    String t = TrimText(S);
    const std::size_t before = t.size();
    t.erase(std::remove(t.begin(), t.end(), u'('), t.end());
    t.erase(std::remove(t.begin(), t.end(), u')'), t.end());
    if (t.size() != before) Negative = true;
    StringView v = TrimView(t);
    StripEndMinus(v, Negative);
    return String(TrimView(v));
}

String TrimText(StringView S)
{
    return Trim(S);
}

// ---------------------------------------------------------------- parsing

Int64 TextToInt64(StringView S)
{
    return ScanClean(S).Value;
}

Integer TextToInteger(StringView S)
{
    return static_cast<Integer>(Clamp(ScanClean(S).Value, std::numeric_limits<Integer>::min(),
                                      std::numeric_limits<Integer>::max()));
}

Integer TextToIntegerDef(StringView S, Integer Default)
{
    const TIntScan r = ScanClean(S);
    if (!r.Complete || r.Value < std::numeric_limits<Integer>::min() || r.Value > std::numeric_limits<Integer>::max())
        return Default;
    return static_cast<Integer>(r.Value);
}

Cardinal TextToCardinal(StringView S)
{
    return static_cast<Cardinal>(Clamp(ScanClean(S).Value, 0, std::numeric_limits<Cardinal>::max()));
}

Word TextToWord(StringView S)
{
    return static_cast<Word>(Clamp(ScanClean(S).Value, 0, 65535));
}

Byte TextToByte(StringView S)
{
    return static_cast<Byte>(Clamp(ScanClean(S).Value, 0, 255));
}

Cardinal HexTextToCardinal(StringView S)
{
    String t;
    t.reserve(S.size() + 1);
    t.push_back(u'$');
    for (Char c : S) {
        if (WhiteSpaceChars.Contains(c)) continue;
        t.push_back(c >= u'a' && c <= u'z' ? static_cast<Char>(c - 32) : c);
    }
    StringView v(t);
    v.remove_prefix(1);
    if (v.size() >= 2 && v[0] == u'0' && v[1] == u'X') v.remove_prefix(2);
    if (v.empty()) return 0;
    if (v.front() != u'$') {
        // Put "$" in front: it already stands right before the remaining text when no
        // "0X" was cut, else write it over the "X".
        const std::size_t at = static_cast<std::size_t>(v.data() - t.data()) - 1;
        t[at] = u'$';
        v = StringView(t).substr(at);
    }
    return static_cast<Cardinal>(static_cast<UInt64>(ScanInt64(v).Value) & 0xFFFFFFFFu);
}

Cardinal IPTextToCardinal(StringView S)
{
    Cardinal result = 0;
    StringView rest = S;
    for (int i = 0; i < 4; ++i) {
        StringView component;
        const auto dot = rest.find(u'.');
        if (dot == StringView::npos) {
            component = rest;
            rest = StringView();
        } else {
            component = rest.substr(0, dot);
            rest = rest.substr(dot + 1);
        }
        const Cardinal value = TextToCardinal(component);
        if (value > 255) {
            result = 0;
            if (CheckIPComponents) throw EMathError(Msg(TNuvMsg::IPComponentRange));
        } else {
            result = result * 256 + value;
        }
    }
    return result;
}

bool TryTextToFloat(StringView S, Extended& Value)
{
    String rest;
    switch (ScanFloat(S, Value, &rest)) {
    case FloatScan::Ok: return true;
    case FloatScan::Empty: return false;
    case FloatScan::Rejected: RaiseRejected(rest);
    }
    return false;
}

Extended TextToFloat(StringView S)
{
    return TextToFloatDef(S, 0);
}

Extended TextToFloatDef(StringView S, Extended Default)
{
    Extended value = 0;
    if (TryPlainFloat(S, value)) return value;
    String rest;
    const FloatScan r = ScanFloat(S, value, RaiseFloatErrors ? &rest : nullptr, true);
    if (r == FloatScan::Ok) return value;
    if (!RaiseFloatErrors) return Default;
    if (r == FloatScan::Rejected) RaiseRejected(rest);
    throw EMathError(Msg(TNuvMsg::InvalidValue));
}

double TextToDoubleDef(StringView S, double Default)
{
    const Extended v = TextToFloatDef(S, Default);
    if (v >= -1.7E308L && v <= 1.7E308L) return static_cast<double>(v);
    return Default;
}

// ---------------------------------------------------------------- formatting

String IntToText(Integer Value)
{
    return Int64ToText(Value);
}

String Int64ToText(Int64 Value)
{
    if (Value == 0 && BlankZeroValues) return String();
    Char buf[24];
    Char* o = buf + sizeof buf / sizeof(Char);
    UInt64 mag = Magnitude(Value);
    do {
        *--o = static_cast<Char>(u'0' + mag % 10);
        mag /= 10;
    } while (mag);
    if (Value < 0) *--o = u'-';
    else if (ShowsPlus(Value > 0)) *--o = u'+';
    return String(o, static_cast<std::size_t>(buf + sizeof buf / sizeof(Char) - o));
}

String Int64ToGroupedText(Int64 Value, bool Lakh)
{
    if (Value == 0 && BlankZeroValues) return String();
    return SignedDigits(Value < 0, Value > 0, GroupDigits(MagnitudeDigits(Magnitude(Value)), Lakh));
}

String IntToZeroText(Integer Value, Byte Width)
{
    if (BlankZeroValues && Value == 0) return BlankText(Width);
    const String digits = MagnitudeDigits(Magnitude(Value));
    const bool sign = Value < 0 || ShowsPlus(Value > 0);
    Integer width = Width;
    if (width > 0 && sign) --width;
    return SignedDigits(Value < 0, Value > 0, PadLeftText(LeftText(digits, width), u'0', width));
}

String Int64ToHexText(Int64 Value)
{
    if (Value == 0 && BlankZeroValues) return String();
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    Char buf[16];
    std::size_t n = 0;
    UInt64 bits = static_cast<UInt64>(Value);
    do {
        buf[n++] = kHex[bits & 15];
        bits >>= 4;
    } while (bits);
    std::reverse(buf, buf + n);
    return String(buf, n);
}

String Int64ToZeroHexText(Int64 Value, Byte Width)
{
    if (BlankZeroValues && Value == 0) return BlankText(Width);
    return PadLeftText(LeftText(Int64ToHexText(Value), Width), u'0', Width);
}

String FloatToFixedText(Extended Value, Byte Decimals)
{
    if (BlankZeroValues && std::fabs(Value) < FloatTolerance) return String();
    Char buf[FixedTextCapacity(255) + 1];
    Char* o = buf;
    if (ShowsPlus(Value > 0)) *o++ = u'+';
    o += FloatToFixedBuffer(Value, Decimals, FormatSettings.DecimalSeparator, o);
    return String(buf, static_cast<std::size_t>(o - buf));
}

String FloatToTrimmedText(Extended Value, Byte Decimals)
{
    return TrimFixed(FloatToFixedText(Value, Decimals), Decimals);
}

String FloatToGroupedText(Extended Value, Byte Decimals, bool Lakh)
{
    if (BlankZeroValues && std::fabs(Value) < FloatTolerance) return String();
    // The magnitude only: the sign is placed after grouping.
    Char buf[FixedTextCapacity(255)];
    const StringView fixed(buf, FloatToFixedBuffer(std::fabs(Value), Decimals, FormatSettings.DecimalSeparator, buf));
    const auto p = fixed.find(FormatSettings.DecimalSeparator);
    const StringView intPart = fixed.substr(0, p);
    const StringView fraction = p == StringView::npos ? StringView() : fixed.substr(p);
    // Scientific text (huge magnitudes) is shown as it stands.
    const bool plain = ConsistsOfChars(intPart, Digits()) && fraction.find(u'E') == StringView::npos;
    String out = SignedDigits(Value < 0.0L, Value > 0.0L, plain ? GroupDigits(intPart, Lakh) : String(intPart));
    out.append(fraction);
    return out;
}

String FloatToTrimmedGroupedText(Extended Value, Byte Decimals, bool Lakh)
{
    return TrimFixed(FloatToGroupedText(Value, Decimals, Lakh), Decimals);
}

String InsertThousandSeparators(StringView S, bool Lakh)
{
    String t = CleanNumberText(S);
    if (t.empty()) return t;
    const Char sep = FormatSettings.ThousandSeparator;
    const auto dp = t.find(FormatSettings.DecimalSeparator);
    std::size_t p = dp == String::npos ? t.size() : dp;  // zero-based index of the separator
    int counter = 0, limit = 3;
    for (std::size_t i = p; i-- > 0;) {
        if (t[i] >= u'0' && t[i] <= u'9') {
            ++counter;
            if (counter > limit) {
                t.insert(i + 1, 1, sep);
                counter = 1;
                if (Lakh) limit = 2;
            }
        } else {
            counter = 0;
        }
    }
    return t;
}

String GroupDigits(StringView S, bool Lakh)
{
    if (S.size() <= 3) return String(S);
    const Char sep = FormatSettings.ThousandSeparator;
    String out;
    out.reserve(S.size() + S.size() / 2);
    const std::size_t head = S.size() - 3;  // digits in front of the last group of three
    const std::size_t step = Lakh ? 2 : 3;
    std::size_t first = head % step;
    if (first == 0) first = step;
    out.append(S.substr(0, first));
    for (std::size_t i = first; i < head; i += step) {
        out.push_back(sep);
        out.append(S.substr(i, step));
    }
    out.push_back(sep);
    out.append(S.substr(head));
    return out;
}

String CardinalToIPText(Cardinal Value)
{
    // Plain digits: an address has no sign and no blank components, whatever the
    // number switches say.
    String out;
    out.reserve(15);
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.append(MagnitudeDigits((Value >> shift) & 0xFF));
        if (shift) out.push_back(u'.');
    }
    return out;
}

} // namespace tarvik
