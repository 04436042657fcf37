/*
 * Tolerant parsing of text into integers and floats, number-to-text formatting and small text
 * helpers. Most conversions come in a full form that takes TFormatSettings and TConvertOptions,
 * and a short form that reads the global FormatSettings and uses ProcessOptions to copy the
 * process-wide switches. Integer parses all go through ScanClean: plain digits are read in place,
 * anything else is trimmed with CleanedView and handed to ScanInt64. Float parses first try the
 * platform scan through TryPlainFloat, then fall back to ScanFloat, which removes percent signs,
 * separators, brackets and stray trailing signs. Formatters share ShowsPlus, BlankFloat and
 * SignedDigits for sign and blank handling, and use GroupDigits to group digits.
 */
#include "compute/TarvikConvert.h"
#include "globals/TarvikGlobals2.h"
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
    // A function-local static, so the set is built on the first call and shared afterwards.
    static const TCharSet set{{'0', '9'}};
    return set;
}

// Every control character and the blank count as trimmable here, not just white space.
inline bool IsBlankOrBelow(Char c) { return c <= 32; }

// Trimmed view with the thousands separator removed from both ends as well, so that the
// scan, which skips the separator inside, sees what CleanNumberText would produce.
StringView CleanedView(StringView S, Char sep)
{
    // b and e move inward past blanks and separators, so with sep ',' the text "  ,1,234, "
    // becomes "1,234".
    std::size_t b = 0, e = S.size();
    while (b < e && (IsBlankOrBelow(S[b]) || S[b] == sep)) ++b;
    while (e > b && (IsBlankOrBelow(S[e - 1]) || S[e - 1] == sep)) --e;
    return S.substr(b, e - b);
}

// The bodies of the conversions a grid runs most are compiled into both forms, so that
// the short form costs no call and reads only the settings and switches the body uses.
#define TARVIK_HOT_BODY [[gnu::always_inline]] inline

// The integer scan behind every tolerant integer parse: CleanNumberText, then the scan.
TARVIK_HOT_BODY TIntScan ScanClean(StringView S, Char sep)
{
    // Plain decimal text of up to 18 digits, the usual case, is read in place.
    if (!S.empty() && S.size() <= 19 && sep != u'-' && (sep < u'0' || sep > u'9')) {
        // Fast path: at most 19 characters leaves room for a minus and 18 digits. The separator
        // may not be '-' or a digit, because cleaning would remove it and change what plain text
        // means.
        const Char* p = S.data();
        const Char* const e = p + S.size();
        const bool negative = *p == u'-';
        if (negative) ++p;
        // p < e needs at least one digit after a minus, so "-" alone falls through. The limit of
        // 18 digits keeps acc below 10^18, so it cannot overflow and fits Int64.
        if (p < e && e - p <= 18) {
            UInt64 acc = 0;
            for (; p < e; ++p) {
                // The subtraction is unsigned, so characters below '0' wrap to huge values and the
                // single d > 9 test rejects both sides of the digit range.
                const unsigned d = static_cast<unsigned>(*p) - u'0';
                if (d > 9) break;
                acc = acc * 10 + d;
            }
            // Any non-digit ends the loop early. For example, "1,234" with sep ',' stops at ','
            // and goes on to the full scan below.
            if (p == e) {
                TIntScan r;
                // acc is at most 999999999999999999, so negating it as Int64 is exact.
                r.Value = negative ? -static_cast<Int64>(acc) : static_cast<Int64>(acc);
                r.Complete = true;
                r.Negative = negative;
                return r;
            }
        }
    }
    // Only the slow path trims blanks and separators from the ends.
    StringView v = CleanedView(S, sep);
    // Inner blanks that removing the separators brings to the front are skipped by the
    // scan; inner characters at or below 32 other than blanks stop it, as they would.
    return ScanInt64(v, sep);
}

// Out-of-range parses saturate instead of wrapping: TextToByte of "300" gives 255, and of "-5"
// gives 0.
Int64 Clamp(Int64 v, Int64 lo, Int64 hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Sign and blank rules shared by the formatters.
inline bool ShowsPlus(bool positive, const TConvertOptions& o) { return positive && o.ShowPlusSign; }
// Blanking uses the tolerance, not an exact zero test, so 1E-12 is blanked whenever FloatTolerance
// is larger than it.
inline bool BlankFloat(Extended Value, const TConvertOptions& o)
{
    return o.BlankZeroValues && std::fabs(Value) < o.FloatTolerance;
}

// A small text buffer on the stack, growing to the heap only for long input.
class TextBuf {
public:
    // fData keeps pointing at fSmall unless n exceeds its 96 characters; longer input is stored in
    // fBig instead.
    explicit TextBuf(std::size_t n)
    {
        if (n > sizeof fSmall / sizeof(Char)) {
            fBig.resize(n);
            fData = fBig.data();
        }
    }
    Char* Data() { return fData; }

private:
    // Inline room for 96 characters, enough for typical cell text.
    Char fSmall[96];
    // Stays empty unless the input is longer than fSmall.
    String fBig;
    Char* fData = fSmall;
};

// Empty means nothing was left after clean-up; Rejected means the platform scan refused what was
// left.
enum class FloatScan { Ok, Empty, Rejected };

// Text that the platform scan accepts as it stands reads the same with or without the
// clean-up steps of the tolerant parse, as long as the thousands separator is none of
// the characters that scan accepts. Most text is like that, so it goes first.
inline bool TryPlainFloat(StringView S, Extended& Value, const TFormatSettings& fs)
{
    // The plain attempt is declined when the thousands separator equals the decimal separator or
    // is a sign, an exponent letter or a digit. The platform scan accepts those characters, so
    // leaving them in could change the value.
    const Char thousand = fs.ThousandSeparator;
    const Char decimal = fs.DecimalSeparator;
    if (thousand == decimal || thousand == u'+' || thousand == u'-' || thousand == u'E' || thousand == u'e' ||
        (thousand >= u'0' && thousand <= u'9'))
        return false;
    // For example, "1234.5" with thousands ',' and decimal '.' is read here directly.
    return TryStrToFloat(S, Value, decimal);
}

// Removes minus signs from both ends of V; Negative is set when any was there.
void StripEndMinus(StringView& V, bool& Negative)
{
    // Several minus signs do not cancel: "--5-" leaves "5" with Negative set.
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
FloatScan ScanFloat(StringView S, Extended& Value, String* Rest, const TFormatSettings& fs, bool PlainTried = false)
{
    // Cleared first, so callers see 0 after Empty or Rejected.
    Value = 0;
    const Char thousand = fs.ThousandSeparator;
    const Char decimal = fs.DecimalSeparator;
    // PlainTried lets TextToFloatBody, which has already made the plain attempt, avoid repeating
    // it.
    if (!PlainTried && TryPlainFloat(S, Value, fs)) return FloatScan::Ok;
    // Reset again so a failed plain attempt cannot leave a value behind.
    Value = 0;
    // The pass below only drops characters, so the length of S is always enough.
    TextBuf tb(S.size());
    Char* buf = tb.Data();
    // Removing "%", the separators and the brackets in one pass gives the same text as
    // removing them one kind after the other, trims aside.
    bool negative = false;
    std::size_t n = 0;
    // Example with thousands ',': "(1,234.50%)" leaves "1234.50" in buf, with negative set by the
    // brackets.
    for (Char c : S) {
        if (c == u'%' || c == thousand) continue;
        // A bracket on either side, or both, marks the value negative; the brackets need not be
        // paired.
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
    // A trailing decimal separator is trimmed only when it lies in the range 0..255; any other
    // separator stays and goes to the scan.
    const bool decimalInSet = decimal < 256;
    // Trailing signs, exponent letters and decimal separators are cut one at a time, with a trim
    // after each, so "12.5E+" becomes "12.5" and "3." becomes "3".
    while (!t.empty()) {
        const Char c = t.back();
        if (c == u'+' || c == u'-' || c == u'E' || c == u'e' || (decimalInSet && c == decimal)) {
            t.remove_suffix(1);
            t = TrimView(t);
        } else {
            break;
        }
    }
    // Text such as "E" or "." ends up empty here and is reported as Empty, not Rejected.
    if (t.empty()) return FloatScan::Empty;
    Extended v = 0;
    // On refusal, Rest gets the cleaned text, so the error message shows that text rather than the
    // original.
    if (!TryStrToFloat(t, v, decimal)) {
        if (Rest) *Rest = String(t);
        return FloatScan::Rejected;
    }
    // The sign is applied after the scan. For example, "(-5)" sets negative through both the
    // bracket and the minus, and the scan reads 5, so the result is -5.
    Value = negative ? -v : v;
    return FloatScan::Ok;
}

// The runtime's own conversion error for text its scan refused.
[[noreturn]] void RaiseRejected(const String& rest)
{
    // Raises the runtime's invalid-float message with the refused text filled in.
    throw EConvertError(Format(RtlMsg(TRtlMsg::InvalidFloat), {rest}));
}

// A minus takes precedence; a plus appears only for positive values with ShowPlusSign; zero gets
// no sign.
String SignedDigits(bool negative, bool positive, StringView digits, const TConvertOptions& o)
{
    String out;
    out.reserve(digits.size() + 1);
    if (negative) out.push_back(u'-');
    else if (ShowsPlus(positive, o)) out.push_back(u'+');
    out.append(digits);
    return out;
}

// Decimal digits of a magnitude.
String MagnitudeDigits(UInt64 mag)
{
    // 24 characters hold the 20 digits of the largest UInt64.
    Char buf[24];
    std::size_t n = 0;
    // A do-while loop, so a magnitude of 0 still gives "0".
    do {
        buf[n++] = static_cast<Char>(u'0' + mag % 10);
        mag /= 10;
    } while (mag);
    std::reverse(buf, buf + n);
    return String(buf, n);
}

// Negating in unsigned arithmetic handles the smallest Int64 without signed overflow:
// -9223372036854775808 gives 9223372036854775808.
UInt64 Magnitude(Int64 v) { return v < 0 ? UInt64{0} - static_cast<UInt64>(v) : static_cast<UInt64>(v); }

// Trailing "0"s and then one separator off fixed text; text in scientific notation keeps
// its digits (the zeros there belong to the exponent).
String TrimFixed(String s, Byte Decimals, Char sep)
{
    // With Decimals 0 there is no fraction to trim. Otherwise "12.500" becomes "12.5" and "3.000"
    // becomes "3".
    if (Decimals == 0) return s;
    // Text without a separator is an integer, and its trailing zeros are significant: "100" must
    // stay as it is.
    if (s.find(sep) == String::npos || s.find(u'E') != String::npos) return s;
    while (!s.empty() && s.back() == u'0') s.pop_back();
    if (!s.empty() && s.back() == sep) s.pop_back();
    return s;
}

// The process-wide switches, read where the short forms need them.
inline TConvertOptions ProcessOptions()
{
    // The switches are copied on each call, so a change to the globals applies from the next
    // short-form call.
    TConvertOptions o;
    o.ShowPlusSign = ShowPlusSign;
    o.BlankZeroValues = BlankZeroValues;
    o.RaiseFloatErrors = RaiseFloatErrors;
    o.RaiseDateTimeErrors = RaiseDateTimeErrors;
    o.CheckIPComponents = CheckIPComponents;
    o.TwoDigitYearMode = TwoDigitYearMode;
    o.TwoDigitYearCutOff = TwoDigitYearCutOff;
    o.FloatTolerance = FloatTolerance;
    o.CurrencyFormat = SystemCurrencyFormat;
    o.NegativeFormat = SystemNegativeFormat;
    o.ShowCurrencySymbol = ShowCurrencySymbol;
    return o;
}

} // namespace

// Gives callers of the full forms the same snapshot of the switches that the short forms use.
TConvertOptions TConvertOptions::Current()
{
    return ProcessOptions();
}

// ---------------------------------------------------------------- text helpers

Char UpCaseChar(Char Ch)
{
    return CharUpper(Ch);
}

// Only ASCII 'a'..'z' are changed; LocaleUpperText is the locale-aware version.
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
    // Starts true so the first character is capitalised; each character that follows a member of
    // WordSeparatorChars is capitalised too, and the rest stay lower-cased.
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
    // Positions are 1-based, 0 means not found, and a Start below 1 counts as 1. For example,
    // CharPosFrom('a', "banana", 3) gives 4.
    if (Start < 1) Start = 1;
    if (S.empty() || static_cast<std::size_t>(Start) > S.size()) return 0;
    const auto p = S.find(Ch, static_cast<std::size_t>(Start - 1));
    return p == StringView::npos ? 0 : static_cast<Integer>(p + 1);
}

// Finds the N-th occurrence at or after Start. For example, CharPosNth('a', "banana", 2, 1) first
// finds 2, then searches from 3 and returns 4.
Integer CharPosNth(Char Ch, StringView S, Integer N, Integer Start)
{
    if (N <= 0) return 0;
    Integer pos = Start;
    for (Integer i = 0; i < N; ++i) {
        pos = CharPosFrom(Ch, S, pos);
        if (pos == 0) return 0;
        // The step past the hit is skipped on the last round, so the position returned is the hit
        // itself.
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
    // substr clamps the length, so an N beyond the text returns the whole text.
    return String(S.substr(0, static_cast<std::size_t>(N)));
}

String RightText(StringView S, Integer N)
{
    if (N <= 0) return String();
    const auto n = static_cast<std::size_t>(N);
    // RightText("abcde", 2) gives "de"; an N of the full length or more gives the whole text.
    return n >= S.size() ? String(S) : String(S.substr(S.size() - n));
}

String TextAfterPos(StringView S, Integer N)
{
    // Drops the first N characters: TextAfterPos("abcde", 2) gives "cde".
    if (N <= 0) return String(S);
    const auto n = static_cast<std::size_t>(N);
    return n >= S.size() ? String() : String(S.substr(n));
}

String TextBeforeChar(StringView S, Char Ch, Integer Start)
{
    const Integer p = CharPosFrom(Ch, S, Start);
    // Gives an empty result both when Ch is not found and when Ch is the first character (p == 1).
    return p > 1 ? String(S.substr(0, static_cast<std::size_t>(p - 1))) : String();
}

String TextAfterChar(StringView S, Char Ch)
{
    const auto p = S.find(Ch);
    // Always searches from the first occurrence; there is no Start parameter, unlike
    // TextBeforeChar.
    return p == StringView::npos ? String() : String(S.substr(p + 1));
}

String PadLeftText(StringView S, Char Ch, Integer N)
{
    // Text already N or more characters long is returned uncut.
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
    // An empty set removes nothing, so the copy is returned without checking each character.
    if (Set.Empty()) return String(S);
    String out;
    out.reserve(S.size());
    for (Char c : S)
        if (!Set.Contains(c)) out.push_back(c);
    return out;
}

bool ConsistsOfChars(StringView S, const TCharSet& Set)
{
    // Empty text is false, so IsDigitText("") is false.
    if (S.empty()) return false;
    for (Char c : S)
        if (!Set.Contains(c)) return false;
    return true;
}

bool IsDigitText(StringView S)
{
    return ConsistsOfChars(S, Digits());
}

String RemoveThousandSeparators(StringView S, const TFormatSettings& Settings)
{
    return RemoveCharFromText(S, Settings.ThousandSeparator);
}

String RemoveThousandSeparators(StringView S)
{
    return RemoveThousandSeparators(S, FormatSettings);
}

String CleanNumberText(StringView S, const TFormatSettings& Settings)
{
    // Separators are removed before trimming, so ", 5" with sep ',' becomes " 5" and then "5".
    return String(TrimView(RemoveThousandSeparators(S, Settings)));
}

String CleanNumberText(StringView S)
{
    return CleanNumberText(S, FormatSettings);
}

String StripNegativeMarks(StringView S, bool& Negative)
{
    // Thousands separators are kept: "(1,234)" gives "1,234" with Negative set, and "-7" gives
    // "7".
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

Int64 TextToInt64(StringView S, const TFormatSettings& Settings)
{
    // The scan's Value is returned whatever its Complete flag says.
    return ScanClean(S, Settings.ThousandSeparator).Value;
}

Int64 TextToInt64(StringView S)
{
    return TextToInt64(S, FormatSettings);
}

Integer TextToInteger(StringView S, const TFormatSettings& Settings)
{
    // Clamped to the Integer range, unlike TextToIntegerDef, which falls back to Default.
    return static_cast<Integer>(Clamp(ScanClean(S, Settings.ThousandSeparator).Value,
                                      std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()));
}

Integer TextToInteger(StringView S)
{
    return TextToInteger(S, FormatSettings);
}

Integer TextToIntegerDef(StringView S, Integer Default, const TFormatSettings& Settings)
{
    // Default is returned when the scan did not consume the whole text or the value lies outside
    // Integer.
    const TIntScan r = ScanClean(S, Settings.ThousandSeparator);
    if (!r.Complete || r.Value < std::numeric_limits<Integer>::min() || r.Value > std::numeric_limits<Integer>::max())
        return Default;
    return static_cast<Integer>(r.Value);
}

Integer TextToIntegerDef(StringView S, Integer Default)
{
    return TextToIntegerDef(S, Default, FormatSettings);
}

Cardinal TextToCardinal(StringView S, const TFormatSettings& Settings)
{
    // A negative result becomes 0, and anything above the Cardinal maximum becomes that maximum.
    return static_cast<Cardinal>(
        Clamp(ScanClean(S, Settings.ThousandSeparator).Value, 0, std::numeric_limits<Cardinal>::max()));
}

Cardinal TextToCardinal(StringView S)
{
    return TextToCardinal(S, FormatSettings);
}

Word TextToWord(StringView S, const TFormatSettings& Settings)
{
    return static_cast<Word>(Clamp(ScanClean(S, Settings.ThousandSeparator).Value, 0, 65535));
}

Word TextToWord(StringView S)
{
    return TextToWord(S, FormatSettings);
}

Byte TextToByte(StringView S, const TFormatSettings& Settings)
{
    return static_cast<Byte>(Clamp(ScanClean(S, Settings.ThousandSeparator).Value, 0, 255));
}

Byte TextToByte(StringView S)
{
    return TextToByte(S, FormatSettings);
}

Cardinal HexTextToCardinal(StringView S)
{
    // Builds "$" followed by the upper-cased text with white space removed; the leading "$"
    // reserves a slot that may be reused below.
    String t;
    t.reserve(S.size() + 1);
    t.push_back(u'$');
    for (Char c : S) {
        if (WhiteSpaceChars.Contains(c)) continue;
        t.push_back(c >= u'a' && c <= u'z' ? static_cast<Char>(c - 32) : c);
    }
    StringView v(t);
    v.remove_prefix(1);
    // The test comes after upper-casing, so "0x" is cut as well as "0X".
    if (v.size() >= 2 && v[0] == u'0' && v[1] == u'X') v.remove_prefix(2);
    if (v.empty()) return 0;
    // Text that already starts with "$", such as "$ff", goes to the scan unchanged.
    if (v.front() != u'$') {
        // Put "$" in front: it already stands right before the remaining text when no
        // "0X" was cut, else write it over the "X".
        const std::size_t at = static_cast<std::size_t>(v.data() - t.data()) - 1;
        // Trace of "0x1f": t is "$0X1F", v starts at index 3, and at is 2, so the 'X' becomes '$'
        // and v is "$1F". For "ff", at is 0, which already holds "$".
        t[at] = u'$';
        v = StringView(t).substr(at);
    }
    // Only the low 32 bits of the scanned value are kept.
    return static_cast<Cardinal>(static_cast<UInt64>(ScanInt64(v).Value) & 0xFFFFFFFFu);
}

Cardinal IPTextToCardinal(StringView S, const TFormatSettings& Settings, const TConvertOptions& Options)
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
        const Cardinal value = TextToCardinal(component, Settings);
        if (value > 255) {
            result = 0;
            // A component above 255 raises EMathError only when CheckIPComponents is set.
            if (Options.CheckIPComponents) throw EMathError(Msg(TNuvMsg::IPComponentRange));
        } else {
            result = result * 256 + value;
        }
    }
    return result;
}

Cardinal IPTextToCardinal(StringView S)
{
    return IPTextToCardinal(S, FormatSettings, ProcessOptions());
}

bool TryTextToFloat(StringView S, Extended& Value, const TFormatSettings& Settings)
{
    String rest;
    // True on Ok and false only when clean-up leaves nothing; text the scan refuses always raises
    // here, whatever RaiseFloatErrors says.
    switch (ScanFloat(S, Value, &rest, Settings)) {
    case FloatScan::Ok: return true;
    case FloatScan::Empty: return false;
    case FloatScan::Rejected: RaiseRejected(rest);
    }
    // Reached by no FloatScan value.
    return false;
}

bool TryTextToFloat(StringView S, Extended& Value)
{
    return TryTextToFloat(S, Value, FormatSettings);
}

namespace {

TARVIK_HOT_BODY Extended TextToFloatBody(StringView S, Extended Default, const TFormatSettings& Settings,
                                         const TConvertOptions& Options)
{
    Extended value = 0;
    // The plain attempt comes first, so ScanFloat is told not to repeat it.
    if (TryPlainFloat(S, value, Settings)) return value;
    String rest;
    const bool raise = Options.RaiseFloatErrors;
    // A Rest buffer is passed only when an error will be raised, so the refused text is not copied
    // otherwise.
    const FloatScan r = ScanFloat(S, value, raise ? &rest : nullptr, Settings, true);
    if (r == FloatScan::Ok) return value;
    // Without RaiseFloatErrors, Empty and Rejected both give Default. With it, Rejected raises
    // EConvertError and Empty raises EMathError.
    if (!raise) return Default;
    if (r == FloatScan::Rejected) RaiseRejected(rest);
    throw EMathError(Msg(TNuvMsg::InvalidValue));
}

} // namespace

Extended TextToFloat(StringView S, const TFormatSettings& Settings, const TConvertOptions& Options)
{
    return TextToFloatBody(S, 0, Settings, Options);
}

Extended TextToFloat(StringView S)
{
    return TextToFloatBody(S, 0, FormatSettings, ProcessOptions());
}

Extended TextToFloatDef(StringView S, Extended Default, const TFormatSettings& Settings, const TConvertOptions& Options)
{
    return TextToFloatBody(S, Default, Settings, Options);
}

Extended TextToFloatDef(StringView S, Extended Default)
{
    return TextToFloatBody(S, Default, FormatSettings, ProcessOptions());
}

double TextToDoubleDef(StringView S, double Default, const TFormatSettings& Settings, const TConvertOptions& Options)
{
    const Extended v = TextToFloatDef(S, Default, Settings, Options);
    // Values outside ±1.7E308 give Default, and so does NaN, because both comparisons fail for it.
    if (v >= -1.7E308L && v <= 1.7E308L) return static_cast<double>(v);
    return Default;
}

double TextToDoubleDef(StringView S, double Default)
{
    return TextToDoubleDef(S, Default, FormatSettings, ProcessOptions());
}

// ---------------------------------------------------------------- formatting

namespace {

TARVIK_HOT_BODY String IntToTextBody(Int64 Value, const TConvertOptions& Options)
{
    // A blanked zero gives empty text; other values are written from the end of buf backward.
    if (Value == 0 && Options.BlankZeroValues) return String();
    Char buf[24];
    // 24 characters hold 20 digits plus a sign.
    Char* o = buf + sizeof buf / sizeof(Char);
    UInt64 mag = Magnitude(Value);
    do {
        *--o = static_cast<Char>(u'0' + mag % 10);
        mag /= 10;
    } while (mag);
    if (Value < 0) *--o = u'-';
    else if (ShowsPlus(Value > 0, Options)) *--o = u'+';
    return String(o, static_cast<std::size_t>(buf + sizeof buf / sizeof(Char) - o));
}

TARVIK_HOT_BODY String FixedTextBody(Extended Value, Byte Decimals, const TFormatSettings& Settings,
                                     const TConvertOptions& Options)
{
    if (BlankFloat(Value, Options)) return String();
    // The extra character holds the plus sign written in front of the fixed text.
    Char buf[FixedTextCapacity(255) + 1];
    Char* o = buf;
    if (ShowsPlus(Value > 0, Options)) *o++ = u'+';
    o += FloatToFixedBuffer(Value, Decimals, Settings.DecimalSeparator, o);
    return String(buf, static_cast<std::size_t>(o - buf));
}

} // namespace

String IntToText(Int64 Value, const TConvertOptions& Options)
{
    return IntToTextBody(Value, Options);
}

String Int64ToText(Int64 Value)
{
    return IntToTextBody(Value, ProcessOptions());
}

String IntToText(Integer Value)
{
    return IntToTextBody(Value, ProcessOptions());
}

String Int64ToGroupedText(Int64 Value, bool Lakh, const TFormatSettings& Settings, const TConvertOptions& Options)
{
    if (Value == 0 && Options.BlankZeroValues) return String();
    return SignedDigits(Value < 0, Value > 0, GroupDigits(MagnitudeDigits(Magnitude(Value)), Lakh, Settings), Options);
}

String Int64ToGroupedText(Int64 Value, bool Lakh)
{
    return Int64ToGroupedText(Value, Lakh, FormatSettings, ProcessOptions());
}

String IntToZeroText(Integer Value, Byte Width, const TConvertOptions& Options)
{
    // Width blanks are returned so blanked cells keep their column width.
    if (Options.BlankZeroValues && Value == 0) return BlankText(Width);
    const String digits = MagnitudeDigits(Magnitude(Value));
    const bool sign = Value < 0 || ShowsPlus(Value > 0, Options);
    Integer width = Width;
    // A sign uses one of the Width places: -7 with Width 3 gives digits "7", width 2, padding "07"
    // and the result "-07".
    if (width > 0 && sign) --width;
    return SignedDigits(Value < 0, Value > 0, PadLeftText(LeftText(digits, width), u'0', width), Options);
}

String IntToZeroText(Integer Value, Byte Width)
{
    return IntToZeroText(Value, Width, ProcessOptions());
}

String Int64ToHexText(Int64 Value, const TConvertOptions& Options)
{
    if (Value == 0 && Options.BlankZeroValues) return String();
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    Char buf[16];
    std::size_t n = 0;
    // Negative values are written as their two's-complement bits, so -1 gives "FFFFFFFFFFFFFFFF";
    // no sign or plus is added.
    UInt64 bits = static_cast<UInt64>(Value);
    do {
        buf[n++] = kHex[bits & 15];
        bits >>= 4;
    } while (bits);
    std::reverse(buf, buf + n);
    return String(buf, n);
}

String Int64ToHexText(Int64 Value)
{
    return Int64ToHexText(Value, ProcessOptions());
}

String Int64ToZeroHexText(Int64 Value, Byte Width, const TConvertOptions& Options)
{
    if (Options.BlankZeroValues && Value == 0) return BlankText(Width);
    // Int64ToZeroHexText(255, 4) gives "00FF".
    return PadLeftText(LeftText(Int64ToHexText(Value, Options), Width), u'0', Width);
}

String Int64ToZeroHexText(Int64 Value, Byte Width)
{
    return Int64ToZeroHexText(Value, Width, ProcessOptions());
}

String FloatToFixedText(Extended Value, Byte Decimals, const TFormatSettings& Settings, const TConvertOptions& Options)
{
    return FixedTextBody(Value, Decimals, Settings, Options);
}

String FloatToFixedText(Extended Value, Byte Decimals)
{
    return FixedTextBody(Value, Decimals, FormatSettings, ProcessOptions());
}

String FloatToTrimmedText(Extended Value, Byte Decimals, const TFormatSettings& Settings, const TConvertOptions& Options)
{
    return TrimFixed(FloatToFixedText(Value, Decimals, Settings, Options), Decimals, Settings.DecimalSeparator);
}

String FloatToTrimmedText(Extended Value, Byte Decimals)
{
    return FloatToTrimmedText(Value, Decimals, FormatSettings, ProcessOptions());
}

String FloatToGroupedText(Extended Value, Byte Decimals, bool Lakh, const TFormatSettings& Settings,
                          const TConvertOptions& Options)
{
    if (BlankFloat(Value, Options)) return String();
    // The magnitude only: the sign is placed after grouping.
    const Char decimal = Settings.DecimalSeparator;
    Char buf[FixedTextCapacity(255)];
    // The magnitude is formatted and split at the decimal separator, so only the integer part is
    // grouped.
    const StringView fixed(buf, FloatToFixedBuffer(std::fabs(Value), Decimals, decimal, buf));
    const auto p = fixed.find(decimal);
    const StringView intPart = fixed.substr(0, p);
    const StringView fraction = p == StringView::npos ? StringView() : fixed.substr(p);
    // Scientific text (huge magnitudes) is shown as it stands.
    const bool plain = ConsistsOfChars(intPart, Digits()) && fraction.find(u'E') == StringView::npos;
    String out = SignedDigits(Value < 0.0L, Value > 0.0L, plain ? GroupDigits(intPart, Lakh, Settings) : String(intPart),
                              Options);
    out.append(fraction);
    return out;
}

String FloatToGroupedText(Extended Value, Byte Decimals, bool Lakh)
{
    return FloatToGroupedText(Value, Decimals, Lakh, FormatSettings, ProcessOptions());
}

String FloatToTrimmedGroupedText(Extended Value, Byte Decimals, bool Lakh, const TFormatSettings& Settings,
                                 const TConvertOptions& Options)
{
    return TrimFixed(FloatToGroupedText(Value, Decimals, Lakh, Settings, Options), Decimals, Settings.DecimalSeparator);
}

String FloatToTrimmedGroupedText(Extended Value, Byte Decimals, bool Lakh)
{
    return FloatToTrimmedGroupedText(Value, Decimals, Lakh, FormatSettings, ProcessOptions());
}

String InsertThousandSeparators(StringView S, bool Lakh, const TFormatSettings& Settings)
{
    // Existing separators are removed first. The loop then walks left from the decimal separator,
    // or from the end, and counts digits.
    String t = CleanNumberText(S, Settings);
    if (t.empty()) return t;
    const Char sep = Settings.ThousandSeparator;
    const auto dp = t.find(Settings.DecimalSeparator);
    std::size_t p = dp == String::npos ? t.size() : dp;  // zero-based index of the separator
    int counter = 0, limit = 3;
    for (std::size_t i = p; i-- > 0;) {
        if (t[i] >= u'0' && t[i] <= u'9') {
            ++counter;
            // Lakh trace for "1234567": the separator goes in after three digits, then the limit
            // drops to 2, giving "12,34,567"; without Lakh the result is "1,234,567".
            if (counter > limit) {
                t.insert(i + 1, 1, sep);
                counter = 1;
                if (Lakh) limit = 2;
            }
        } else {
            // A non-digit resets the count, so digits on either side of it are not grouped
            // together.
            counter = 0;
        }
    }
    return t;
}

String InsertThousandSeparators(StringView S, bool Lakh)
{
    return InsertThousandSeparators(S, Lakh, FormatSettings);
}

String GroupDigits(StringView S, bool Lakh, const TFormatSettings& Settings)
{
    if (S.size() <= 3) return String(S);
    const Char sep = Settings.ThousandSeparator;
    String out;
    out.reserve(S.size() + S.size() / 2);
    // S must be all digits. For "1234567", head is 4: with Lakh the first group is 2 digits
    // ("12,34,567"), and without it 4 % 3 gives 1 ("1,234,567").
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

String GroupDigits(StringView S, bool Lakh)
{
    return GroupDigits(S, Lakh, FormatSettings);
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

#undef TARVIK_HOT_BODY
