// Number text (compute/TarvikConvert.h) and currency text (compute/TarvikCurrency.h):
// the tolerant readers on any text, and the writers on fuzzed values under fuzzed
// settings and currency layouts, with the round trips they promise; Currency amounts
// over the whole range read back to the last unit. The forms that take a record and
// options answer as the short forms do under the same settings, whatever the
// process-wide ones are meanwhile.
#include "FuzzSupport.h"
#include "compute/TarvikConvert.h"
#include "compute/TarvikCurrency.h"
#include "globals/TarvikGlobals2.h"
#include "platform/rtl/FormatSettings.h"
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

using namespace tarvik;
using namespace tarvik::fuzz;

namespace {

// Thousands and decimal separators that locales really pair.
struct TSeparators {
    Char Thousand, Decimal;
};
constexpr TSeparators SeparatorPairs[] = {
    {u',', u'.'},      {u'.', u','},      {u' ', u','},      {u'\u00A0', u','},
    {u'\u202F', u','}, {u'\'', u'.'},     {u'\u066C', u'\u066B'}, {u',', u'\u066B'},
};

void Settings(std::uint8_t control)
{
    ShowPlusSign = control & 1;
    BlankZeroValues = control & 2;
    CheckIPComponents = control & 4;
    RaiseFloatErrors = control & 8;
    const TSeparators& s = SeparatorPairs[(control >> 4) % std::size(SeparatorPairs)];
    FormatSettings.ThousandSeparator = s.Thousand;
    FormatSettings.DecimalSeparator = s.Decimal;
}

// The reading of a written float: the writers round at 18 significant digits, then to
// Decimals places.
void CheckFloatText(const char* writer, const String& text, long double value, int decimals)
{
    if (text.empty()) {
        // Blank is how a zero is written while BlankZeroValues is on, and nothing else.
        Check(BlankZeroValues && std::fabs(value) < FloatTolerance, std::string(writer) + " of " + Show(value) + " wrote nothing");
        return;
    }
    Extended back = MustWork(std::string("TextToFloat of ") + writer + " " + Show(text), [&] { return TextToFloat(text); });
    long double tolerance = 0.5L * std::pow(10.0L, -decimals) * (1 + 1e-9L) + std::fabs(value) * 1e-17L + 1e-300L;
    if (!(std::fabs(back - value) <= tolerance))
        Fail(std::string(writer) + " of " + Show(value) + " wrote " + Show(text) + ", read back as " + Show(back));
}

void Readers(const String& text)
{
    Int64 v = TextToInt64(text);
    String written = Int64ToText(v);
    CheckEqual(TextToInt64(written), v, "TextToInt64 of Int64ToText " + Show(written));

    Integer i = TextToInteger(text);
    CheckEqual(TextToInteger(IntToText(i)), i, "TextToInteger of IntToText");
    // A zero written blank (BlankZeroValues) reads as the default, as it should.
    Integer def = TextToIntegerDef(text, 7);
    if (!IntToText(def).empty()) CheckEqual(TextToIntegerDef(IntToText(def), 7), def, "TextToIntegerDef of IntToText");
    (void)TextToCardinal(text);
    (void)TextToWord(text);
    (void)TextToByte(text);

    Cardinal hex = HexTextToCardinal(text);
    CheckEqual(HexTextToCardinal(Int64ToHexText(hex)), hex, "HexTextToCardinal of " + Show(Int64ToHexText(hex)));

    Extended f = 0;
    Guarded([&] { (void)TryTextToFloat(text, f); });
    Guarded([&] { (void)TextToFloat(text); });
    Guarded([&] { (void)TextToFloatDef(text, 3); });
    Guarded([&] {
        double d = TextToDoubleDef(text, 3);
        Check(d == 3 || std::fabs(d) <= 1.7e308, "TextToDoubleDef outside the double range");
    });

    bool negative = false;
    (void)StripNegativeMarks(text, negative);
    (void)ProperCaseText(text);
    for (bool lakh : {false, true}) {
        String grouped = InsertThousandSeparators(text, lakh);
        CheckEqual(RemoveThousandSeparators(grouped), CleanNumberText(text),
                   "InsertThousandSeparators of " + Show(text) + " gave " + Show(grouped));
    }

    Guarded([&] {
        Cardinal ip = IPTextToCardinal(text);
        String ipText = CardinalToIPText(ip);
        CheckEqual(MustWork("IPTextToCardinal of " + Show(ipText), [&] { return IPTextToCardinal(ipText); }), ip,
                   "IPTextToCardinal of " + Show(ipText));
    });
}

void Writers(Int64 v, double x, int decimals, bool lakh, Byte width)
{
    Integer v32 = static_cast<Integer>(v);
    CheckEqual(TextToInteger(IntToText(v32)), v32, "TextToInteger of " + Show(IntToText(v32)));
    if (!IntToText(v32).empty())
        CheckEqual(TextToIntegerDef(IntToText(v32), v32 == 7 ? 8 : 7), v32, "TextToIntegerDef of " + Show(IntToText(v32)));
    CheckEqual(TextToInt64(Int64ToText(v)), v, "TextToInt64 of " + Show(Int64ToText(v)));
    String grouped = Int64ToGroupedText(v, lakh);
    CheckEqual(TextToInt64(grouped), v, "TextToInt64 of Int64ToGroupedText " + Show(grouped));

    String zero = IntToZeroText(v32, width);
    if (width > 0) CheckEqual(zero.size(), std::size_t{width}, "IntToZeroText width of " + Show(zero));
    CheckEqual(Int64ToZeroHexText(v, width).size(), std::size_t{width}, "Int64ToZeroHexText width");

    Cardinal c = static_cast<Cardinal>(v);
    CheckEqual(HexTextToCardinal(Int64ToHexText(c)), c, "HexTextToCardinal of " + Show(Int64ToHexText(c)));
    String ip = CardinalToIPText(c);
    CheckEqual(MustWork("IPTextToCardinal of " + Show(ip), [&] { return IPTextToCardinal(ip); }), c,
               "IPTextToCardinal of " + Show(ip));

    // Beyond 18 integer digits the writers switch to a form of their own choosing.
    if (!std::isfinite(x) || std::fabs(x) >= 1e17) return;
    Byte d = static_cast<Byte>(decimals);
    CheckFloatText("FloatToFixedText", FloatToFixedText(x, d), x, decimals);
    CheckFloatText("FloatToTrimmedText", FloatToTrimmedText(x, d), x, decimals);
    CheckFloatText("FloatToGroupedText", FloatToGroupedText(x, d, lakh), x, decimals);
    CheckFloatText("FloatToTrimmedGroupedText", FloatToTrimmedGroupedText(x, d, lakh), x, decimals);
}

// Currency symbols that locales and applications use, some holding a separator.
constexpr const char16_t* CurrencySymbols[] = {u"$", u"\u20AC", u"EUR", u"kr", u"Fr.", u"R$", u"z\u0142",
                                               u"\u043B\u0432.", u"\u20B9", u"CHF", u""};

// The currency layout from the bits of Layout: placement, minus, symbol shown, symbol.
void CurrencyLayout(std::uint8_t Layout)
{
    SystemCurrencyFormat = static_cast<TCurrencyFormatType>(Layout & 3);
    SystemNegativeFormat = static_cast<TNegativeFormatType>((Layout >> 2) % 5);
    ShowCurrencySymbol = Layout & 0x80;
    FormatSettings.CurrencyString = CurrencySymbols[(Layout >> 4) % std::size(CurrencySymbols)];
}

// The text the float reader reads after dropping a tail it cannot read (an exponent
// letter, a sign or a separator at the end), which the currency readers refuse.
bool EndsInADroppedTail(StringView text)
{
    String t;
    for (Char c : text)
        if (c != u'%' && c != FormatSettings.ThousandSeparator && c != u'(' && c != u')') t += c;
    const String trimmed = TrimText(t);
    if (trimmed.empty()) return false;
    const Char last = trimmed.back();
    return last == u'+' || last == u'-' || last == u'E' || last == u'e' ||
           (FormatSettings.DecimalSeparator < 256 && last == FormatSettings.DecimalSeparator);
}

// Any text: RemoveCurrencyText takes every symbol out; the currency readers take the
// symbol only at the ends, read what the float reader reads where they take the text,
// and agree with each other: the exact reading lies within half a unit of the Extended
// one and is written back to the same Currency.
void CurrencyReaders(const String& text)
{
    const String removed = RemoveCurrencyText(text);
    const String& sym = FormatSettings.CurrencyString;
    auto upper = [](String s) {
        for (Char& c : s) c = UpCaseChar(c);
        return s;
    };
    if (!sym.empty())
        Check(upper(removed).find(upper(sym)) == String::npos,
              "RemoveCurrencyText of " + Show(text) + " left the symbol in " + Show(removed));
    const String stripped = StripCurrencySymbol(text);
    Extended value = 0;
    const bool readable = ReadCurrencyText(text, value);
    bool scans = true;
    Extended direct = 0;
    try {
        if (!TryTextToFloat(stripped, direct)) direct = 0;
    } catch (const EConvertError&) {
        scans = false;
        direct = 0;
    }
    if (readable) {
        Check(scans, "ReadCurrencyText took " + Show(text) + ", which the float reader refuses");
        CheckEqual(value, direct, "ReadCurrencyText of " + Show(text));
    } else {
        CheckEqual(value, Extended{0}, "ReadCurrencyText of the refused " + Show(text));
        if (scans)
            Check(EndsInADroppedTail(stripped),
                  "ReadCurrencyText refused " + Show(text) + ", which the float reader reads whole");
    }

    Currency c = Currency::FromRaw(12345);
    const TCurrencyTextCheck check = ReadCurrencyTextExact(text, c);
    switch (check) {
    case TCurrencyTextCheck::Malformed:
        Check(!readable, "ReadCurrencyTextExact called the readable " + Show(text) + " malformed");
        CheckEqual(c.Raw, Int64{12345}, "ReadCurrencyTextExact changed the amount on refusing " + Show(text));
        break;
    case TCurrencyTextCheck::OutOfRange:
        Check(!readable || std::fabs(value) >= 922337203685477.5L,
              "ReadCurrencyTextExact: " + Show(text) + " out of range, read as " + Show(value));
        CheckEqual(c.Raw, Int64{12345}, "ReadCurrencyTextExact changed the amount on refusing " + Show(text));
        break;
    case TCurrencyTextCheck::Ok: {
        Check(readable, "ReadCurrencyTextExact took " + Show(text) + ", which ReadCurrencyText refuses");
        const long double diff = std::fabs(CurrencyValueToFloat(c) - value);
        Check(diff <= 0.00005L * (1 + 1e-12L) + std::fabs(value) * 0x1p-62L,
              "ReadCurrencyTextExact of " + Show(text) + " gave " + Show(c.Raw) + ", the float reader " + Show(value));
        const String written = CurrencyToText(4, c);
        Currency back = Currency::FromRaw(12345);
        if (!written.empty())
            CheckEqual(ReadCurrencyTextExact(written, back) == TCurrencyTextCheck::Ok ? back.Raw : Int64{12345}, c.Raw,
                       "CurrencyToText " + Show(written) + " read back");
        break;
    }
    }
}

// What the currency writers write reads back as the amount, in every layout.
void CheckCurrencyText(const char* writer, const String& text, long double value, int decimals)
{
    if (text.empty()) {
        Check(BlankZeroValues && std::fabs(value) < FloatTolerance, std::string(writer) + " of " + Show(value) + " wrote nothing");
        return;
    }
    Extended back = 0;
    Check(ReadCurrencyText(text, back), std::string("ReadCurrencyText of ") + writer + " " + Show(text) + " refused it");
    long double tolerance = 0.5L * std::pow(10.0L, -decimals) * (1 + 1e-9L) + std::fabs(value) * 1e-17L + 1e-300L;
    if (!(std::fabs(back - value) <= tolerance))
        Fail(std::string(writer) + " of " + Show(value) + " wrote " + Show(text) + ", read back as " + Show(back));
}

// C rounded to Decimals places (a unit of 10^(4 - Decimals)), half to even or half away
// from zero, as a count of ten-thousandths; false when that leaves the Currency range.
bool Rounded(Currency C, int Decimals, bool HalfEven, Int64& Raw)
{
    const __int128 unit = Decimals >= 4 ? 1 : Decimals == 3 ? 10 : Decimals == 2 ? 100 : Decimals == 1 ? 1000 : 10000;
    __int128 m = C.Raw < 0 ? -static_cast<__int128>(C.Raw) : static_cast<__int128>(C.Raw);
    const __int128 rest = m % unit;
    m -= rest;
    if (rest * 2 > unit || (rest * 2 == unit && (!HalfEven || (m / unit) % 2 == 1))) m += unit;
    const __int128 r = C.Raw < 0 ? -m : m;
    if (r < INT64_MIN || r > INT64_MAX) return false;
    Raw = static_cast<Int64>(r);
    return true;
}

// The exact writers' text reads back exactly as the amount they wrote, rounded.
void CheckExactText(const char* writer, const String& text, Currency c, int decimals, bool halfEven)
{
    if (text.empty()) {
        Check(BlankZeroValues && c.Raw == 0, std::string(writer) + " of " + Show(c.Raw) + " wrote nothing");
        return;
    }
    Int64 want = 0;
    Currency back;
    const TCurrencyTextCheck check = ReadCurrencyTextExact(text, back);
    if (!Rounded(c, decimals, halfEven, want)) {
        CheckEqual(static_cast<int>(check), static_cast<int>(TCurrencyTextCheck::OutOfRange),
                   std::string(writer) + " " + Show(text) + " past the range");
        return;
    }
    Check(check == TCurrencyTextCheck::Ok, std::string("ReadCurrencyTextExact refused ") + writer + " " + Show(text));
    CheckEqual(back.Raw, want, std::string(writer) + " " + Show(text) + " read back");
}

void CurrencyWriters(double x, int decimals, Int64 raw)
{
    const Byte d = static_cast<Byte>(decimals % 5);
    // Any amount of the range, written exactly.
    for (Currency c : {FloatToCurrency(std::isfinite(x) ? x : 0), Currency::FromRaw(raw)}) {
        CheckExactText("CurrencyToText", CurrencyToText(d, c), c, d, true);
        CheckExactText("CurrencyValueToText", CurrencyValueToText(d, c, false), c, d, false);
        CheckExactText("CurrencyValueToText grouped", CurrencyValueToText(d, c, true), c, d, false);
    }
    if (!std::isfinite(x) || std::fabs(x) >= 9e14) return;
    CheckCurrencyText("CurrencyFloatToText", CurrencyFloatToText(d, x), x, d);
    CheckCurrencyText("CurrencyFloatToGroupedText", CurrencyFloatToGroupedText(d, x), x, d);
    const Currency c = FloatToCurrency(x);
    CheckCurrencyText("CurrencyToText", CurrencyToText(d, c), CurrencyValueToFloat(c), d);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FormatSettings = EnglishUSFormatSettings();
    return 0;
}

// The conversions of one text and one set of values, each as Answer gives it: through the
// short forms (Explicit false) or through the forms that take Record and Options.
std::vector<std::string> Answers(bool Explicit, const TFormatSettings& Record, const TConvertOptions& Options,
                                 const String& text, Int64 v, double x, Byte d, bool lakh, Byte width)
{
    const TFormatSettings& fs = Record;
    const TConvertOptions& o = Options;
    const Integer v32 = static_cast<Integer>(v);
    std::vector<std::string> a;
    auto add = [&](auto&& shortForm, auto&& explicitForm) {
        a.push_back(Explicit ? Answer(explicitForm) : Answer(shortForm));
    };
    add([&] { return TextToInt64(text); }, [&] { return TextToInt64(text, fs); });
    add([&] { return TextToInteger(text); }, [&] { return TextToInteger(text, fs); });
    add([&] { return TextToIntegerDef(text, 7); }, [&] { return TextToIntegerDef(text, 7, fs); });
    add([&] { return TextToCardinal(text); }, [&] { return TextToCardinal(text, fs); });
    add([&] { return TextToWord(text); }, [&] { return TextToWord(text, fs); });
    add([&] { return TextToByte(text); }, [&] { return TextToByte(text, fs); });
    add([&] { return IPTextToCardinal(text); }, [&] { return IPTextToCardinal(text, fs, o); });
    add([&] { Extended f = -1; return Show(TryTextToFloat(text, f)) + Show(f); },
        [&] { Extended f = -1; return Show(TryTextToFloat(text, f, fs)) + Show(f); });
    add([&] { return TextToFloat(text); }, [&] { return TextToFloat(text, fs, o); });
    add([&] { return TextToFloatDef(text, 3); }, [&] { return TextToFloatDef(text, 3, fs, o); });
    add([&] { return TextToDoubleDef(text, 3); }, [&] { return TextToDoubleDef(text, 3, fs, o); });
    add([&] { return CleanNumberText(text); }, [&] { return CleanNumberText(text, fs); });
    add([&] { return InsertThousandSeparators(text, lakh); }, [&] { return InsertThousandSeparators(text, lakh, fs); });
    add([&] { return IntToText(v32); }, [&] { return IntToText(Int64{v32}, o); });
    add([&] { return Int64ToText(v); }, [&] { return IntToText(v, o); });
    add([&] { return Int64ToGroupedText(v, lakh); }, [&] { return Int64ToGroupedText(v, lakh, fs, o); });
    add([&] { return IntToZeroText(v32, width); }, [&] { return IntToZeroText(v32, width, o); });
    add([&] { return Int64ToZeroHexText(v, width); }, [&] { return Int64ToZeroHexText(v, width, o); });
    add([&] { return FloatToFixedText(x, d); }, [&] { return FloatToFixedText(x, d, fs, o); });
    add([&] { return FloatToTrimmedText(x, d); }, [&] { return FloatToTrimmedText(x, d, fs, o); });
    add([&] { return FloatToGroupedText(x, d, lakh); }, [&] { return FloatToGroupedText(x, d, lakh, fs, o); });
    add([&] { return FloatToTrimmedGroupedText(x, d, lakh); },
        [&] { return FloatToTrimmedGroupedText(x, d, lakh, fs, o); });
    const Byte cd = d % 5;
    const Currency c = Currency::FromRaw(v);
    add([&] { return StripCurrencySymbol(text); }, [&] { return StripCurrencySymbol(text, fs, o); });
    add([&] { return RemoveCurrencyText(text); }, [&] { return RemoveCurrencyText(text, fs); });
    add([&] { Extended f = -1; return Show(ReadCurrencyText(text, f)) + Show(f); },
        [&] { Extended f = -1; return Show(ReadCurrencyText(text, f, fs, o)) + Show(f); });
    add([&] { Currency r{5}; return Show(static_cast<int>(ReadCurrencyTextExact(text, r))) + Show(r.Raw); },
        [&] { Currency r{5}; return Show(static_cast<int>(ReadCurrencyTextExact(text, r, fs, o))) + Show(r.Raw); });
    add([&] { return CurrencyFloatToText(cd, x); }, [&] { return CurrencyFloatToText(cd, x, fs, o); });
    add([&] { return CurrencyFloatToGroupedText(cd, x); }, [&] { return CurrencyFloatToGroupedText(cd, x, fs, o); });
    add([&] { return CurrencyToText(cd, c); }, [&] { return CurrencyToText(cd, c, fs, o); });
    add([&] { return CurrencyValueToText(cd, c, lakh); }, [&] { return CurrencyValueToText(cd, c, lakh, fs, o); });
    return a;
}

// The process-wide settings and switches turned to others than Record and Options hold.
void OtherProcessSettings(const TFormatSettings& Record, const TConvertOptions& Options)
{
    for (const TSeparators& s : SeparatorPairs)
        if (s.Thousand != Record.ThousandSeparator && s.Decimal != Record.DecimalSeparator) {
            FormatSettings.ThousandSeparator = s.Thousand;
            FormatSettings.DecimalSeparator = s.Decimal;
            break;
        }
    FormatSettings.CurrencyString = Record.CurrencyString == u"$" ? u"kr" : u"$";
    ShowPlusSign = !Options.ShowPlusSign;
    BlankZeroValues = !Options.BlankZeroValues;
    RaiseFloatErrors = !Options.RaiseFloatErrors;
    CheckIPComponents = !Options.CheckIPComponents;
    FloatTolerance = Options.FloatTolerance == 1e-3L ? 1e-6L : 1e-3L;
    SystemCurrencyFormat = static_cast<TCurrencyFormatType>((Options.CurrencyFormat + 1) % 4);
    SystemNegativeFormat = static_cast<TNegativeFormatType>((Options.NegativeFormat + 1) % 5);
    ShowCurrencySymbol = !Options.ShowCurrencySymbol;
}

void ExplicitForms(const String& text, Int64 v, double x, Byte d, bool lakh, Byte width)
{
    const TFormatSettings record = FormatSettings;
    const TConvertOptions options = TConvertOptions::Current();
    const std::vector<std::string> want = Answers(false, record, options, text, v, x, d, lakh, width);
    OtherProcessSettings(record, options);
    const std::vector<std::string> got = Answers(true, record, options, text, v, x, d, lakh, width);
    FormatSettings = record;
    ShowPlusSign = options.ShowPlusSign;
    BlankZeroValues = options.BlankZeroValues;
    RaiseFloatErrors = options.RaiseFloatErrors;
    CheckIPComponents = options.CheckIPComponents;
    FloatTolerance = options.FloatTolerance;
    SystemCurrencyFormat = options.CurrencyFormat;
    SystemNegativeFormat = options.NegativeFormat;
    ShowCurrencySymbol = options.ShowCurrencySymbol;
    for (std::size_t i = 0; i < want.size(); ++i)
        if (got[i] != want[i])
            Fail("conversion " + std::to_string(i) + " of " + Show(text) + ", " + Show(v) + ", " + Show(x) +
                 " with a record and options: " + got[i] + ", the short form: " + want[i]);
}

// Input: a settings byte, a decimals byte, a width byte, 8 bytes of integer, 8 bytes of
// a double's bits, then the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TInputReader in(data, size);
    std::uint8_t control = in.Byte();
    std::uint8_t decimals = in.Byte();
    std::uint8_t width = in.Byte();
    Int64 v = in.Bits<Int64>();
    UInt64 bits = in.Bits<UInt64>();
    double x;
    static_assert(sizeof x == sizeof bits);
    std::memcpy(&x, &bits, sizeof x);

    Settings(control);
    ForBothTexts(in.Rest(), in.RestSize(), Readers);
    Guarded([&] { Writers(v, x, decimals % 19, decimals & 0x80, width % 24); });
    // The currency layout comes from the width byte's bits.
    CurrencyLayout(width);
    ForBothTexts(in.Rest(), in.RestSize(), CurrencyReaders);
    Guarded([&] { CurrencyWriters(x, decimals, v); });
    ForBothTexts(in.Rest(), in.RestSize(),
                 [&](const String& text) { ExplicitForms(text, v, x, decimals % 19, decimals & 0x80, width % 24); });
    return 0;
}
