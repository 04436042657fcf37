// The currency editors and their text routines: the symbol and the minus placed by every
// layout, exact Currency rounding and range, what typing and leaving make of the text
// (the symbol taken out, one decimal separator, grouping as typed, bounds, the range of a
// Currency), and the process-wide layout put back in every case.
#include "support/ModalAnswerer.h"
#include "EditorsTestUtil.h"
#include "NumEditTestUtil.h"
#include "compute/TarvikConvert.h"
#include "compute/TarvikCurrency.h"
#include "editors/TarvikCurrEdit.h"
#include "globals/TarvikGlobals2.h"
#include <QClipboard>
#include <QGuiApplication>
#include <cmath>

namespace tarvik::test {
namespace {

// The US record ("$", "($1.10)") or a German one ("1.234,50 €", "-1,10 €").
void UseRecord(bool German)
{
    // UseEnglishFormat runs first in both cases, so the German record changes only the separators,
    // the symbol and the two layout codes set below; every other field stays as the English record
    // has it.
    UseEnglishFormat();
    if (German) {
        FormatSettings.DecimalSeparator = u',';
        FormatSettings.ThousandSeparator = u'.';
        FormatSettings.CurrencyString = u"€";
        FormatSettings.CurrencyFormat = 3; // 1 €
        FormatSettings.NegCurrFormat = 8;  // -1 €
    }
    // Called after every field is set, so the derived currency layouts see the German values as
    // well.
    DeriveCurrencyLayouts();
}

// ============================================================================
// Text routines

struct DecorateCase {
    // One row per layout pair: where the symbol goes, where the minus goes, and the text that -5
    // must give at two decimals.
    TCurrencyFormatType Placement;
    TNegativeFormatType Negative;
    const char16_t* Text;
};

TEST(CurrencyText, EveryLayoutPlacesTheSymbolAndTheMinus)
{
    GlobalsGuard guard;
    UseRecord(false);
    // The first ten rows pair each minus position with both unspaced placements; the two spaced
    // rows show the blank that sits between symbol and amount.
    const DecorateCase cases[] = {
        {cftSymVal, nftBrackets, u"($5.00)"},      {cftSymVal, nftFront, u"-$5.00"},
        {cftSymVal, nftBack, u"$5.00-"},           {cftSymVal, nftFrontAfter, u"$-5.00"},
        {cftSymVal, nftBackBefore, u"$5.00-"},     {cftValSym, nftBrackets, u"(5.00$)"},
        {cftValSym, nftFront, u"-5.00$"},          {cftValSym, nftBack, u"5.00$-"},
        {cftValSym, nftFrontAfter, u"-5.00$"},     {cftValSym, nftBackBefore, u"5.00-$"},
        {cftSymSpaceVal, nftFrontAfter, u"$ -5.00"}, {cftValSpaceSym, nftBackBefore, u"5.00- $"},
    };
    // Set once before the loop; each row then swaps only the two layout globals, and GlobalsGuard
    // puts all of them back when the test ends.
    ShowCurrencySymbol = true;
    for (const DecorateCase& c : cases) {
        SystemCurrencyFormat = c.Placement;
        SystemNegativeFormat = c.Negative;
        // On failure both enum values are streamed as ints, so the failing pair can be told apart.
        EXPECT_EQ(CurrencyFloatToText(2, -5), c.Text) << int(c.Placement) << " " << int(c.Negative);
        // What is written reads back.
        Extended back = 0;
        // The reader must accept each text the writer makes, brackets and trailing minus included,
        // and give back exactly -5.
        EXPECT_TRUE(ReadCurrencyText(c.Text, back));
        EXPECT_EQ(back, -5);
    }
    // Without the symbol the minus still follows the layout.
    ShowCurrencySymbol = false;
    SystemNegativeFormat = nftBackBefore;
    EXPECT_EQ(CurrencyFloatToText(2, -5), u"5.00-");
    // An amount that rounds to zero has no minus; BlankZeroValues empties zero.
    EXPECT_EQ(CurrencyFloatToText(2, -0.001L), u"0.00");
    BlankZeroValues = true;
    EXPECT_EQ(CurrencyFloatToText(2, 0), u"");
    // The plus-sign switch never doubles a sign.
    BlankZeroValues = false;
    // With ShowPlusSign on and a negative amount, the text carries only the one minus from the
    // layout.
    ShowPlusSign = true;
    SystemNegativeFormat = nftFront;
    EXPECT_EQ(CurrencyFloatToText(2, -5), u"-5.00");
}

TEST(CurrencyText, CurrencyToTextRoundsTheExactAmountHalfToEven)
{
    GlobalsGuard guard;
    UseRecord(false);
    // Raw is the amount in ten-thousandths: 12345678 is 1234.5678, which two decimals round to
    // 1234.57.
    const struct {
        Int64 Raw;
        Byte Decimals;
        const char16_t* Text;
    } cases[] = {
        {12345678, 2, u"1234.57"},
        {1250, 2, u"0.12"},
        {1350, 2, u"0.14"},
        {25000, 0, u"2"},
        {35000, 0, u"4"},
        {19996, 3, u"2.000"},
        {-12345678, 1, u"-1234.6"},
        {INT64_MAX, 4, u"922337203685477.5807"},
        {INT64_MIN, 4, u"-922337203685477.5808"},
        {INT64_MIN, 0, u"-922337203685478"},
        {12345, 9, u"1.2345"}, // at most four decimals
    };
    // A leading minus for negatives, so INT64_MIN reads "-922337203685477.5808" and not a
    // bracketed text.
    SystemNegativeFormat = nftFront;
    // Ties go to the even digit: 1250 is 0.125 and gives 0.12, while 1350 is 0.135 and gives 0.14;
    // 25000 (2.5) gives 2 and 35000 (3.5) gives 4. 19996 is 1.9996, which three decimals carry
    // over to 2.000.
    for (const auto& c : cases) EXPECT_EQ(CurrencyToText(c.Decimals, Currency::FromRaw(c.Raw)), c.Text) << c.Raw;
}

TEST(CurrencyText, CurrencyRangeAndRounding)
{
    // This test sets no process-wide setting, so it has no GlobalsGuard.
    Currency c;
    // 12.3456 becomes raw 123456; four decimals are the whole precision of a Currency.
    EXPECT_TRUE(TryFloatToCurrency(12.3456L, c));
    EXPECT_EQ(c.Raw, 123456);
    // The lowest amount converts exactly from an Extended.
    EXPECT_TRUE(TryFloatToCurrency(-922337203685477.5808L, c));
    EXPECT_EQ(c, MinCurrency);
    // Each of these is past one end of the range or is NaN; the Try form returns false and leaves
    // its target as it was, as the check against raw 7 shows.
    for (Extended bad : {922337203685477.6L, -922337203685477.6L, 1e20L, std::nanl("")}) {
        c = Currency::FromRaw(7);
        EXPECT_FALSE(TryFloatToCurrency(bad, c)) << double(bad);
        EXPECT_EQ(c.Raw, 7);
    }
    // Unlike the Try form, FloatToCurrency clamps to the ends of the range and turns NaN into the
    // zero Currency.
    EXPECT_EQ(FloatToCurrency(1e30L), MaxCurrency);
    EXPECT_EQ(FloatToCurrency(-1e30L), MinCurrency);
    EXPECT_EQ(FloatToCurrency(std::nanl("")), Currency{});
    // Raw -25 is minus 25 ten-thousandths.
    EXPECT_EQ(CurrencyValueToFloat(Currency::FromRaw(-25)), -0.0025L);
}

TEST(CurrencyText, RemoveCurrencyTextFindsTheSymbolInAnyCase)
{
    GlobalsGuard guard;
    UseRecord(false);
    // A three-letter symbol shows that the match ignores case, as with "eur".
    FormatSettings.CurrencyString = u"EUR";
    EXPECT_EQ(RemoveCurrencyText(u"eur 12.5"), u" 12.5");
    // Removal repeats: "EEURUR5Eur" loses its inner "EUR" to give "EUR5Eur", then both remaining
    // ones, leaving "5".
    EXPECT_EQ(RemoveCurrencyText(u"EEURUR5Eur"), u"5"); // until none is left
    // With no symbol set, nothing is removed.
    FormatSettings.CurrencyString.clear();
    EXPECT_EQ(RemoveCurrencyText(u"EUR 5"), u"EUR 5");
    Extended v = 1;
    // A foreign code is neither the symbol nor part of a number, so the read fails and sets its
    // output to 0.
    EXPECT_FALSE(ReadCurrencyText(u"12 USD", v));
    EXPECT_EQ(v, 0);
}

TEST(CurrencyText, TextThatIsNoNumberIsRefused)
{
    GlobalsGuard guard;
    UseRecord(false);
    // An exponent letter, sign or separator the float reader would drop makes no number.
    for (const char16_t* text : {u"E", u"e", u"$E", u"(E)", u"E-", u"1E", u"1e+", u"$1.5e", u"1+", u"1.."}) {
        // The start value 7 shows what each reader does on refusal: ReadCurrencyText sets its
        // output to 0, while the exact reader leaves its output unchanged.
        Extended v = 7;
        EXPECT_FALSE(ReadCurrencyText(text, v)) << ToUtf8(text);
        EXPECT_EQ(v, 0) << ToUtf8(text);
        Currency c = Currency::FromRaw(7);
        // Both readers must agree that the text is malformed.
        EXPECT_EQ(ReadCurrencyTextExact(text, c), TCurrencyTextCheck::Malformed) << ToUtf8(text);
        EXPECT_EQ(c.Raw, 7);
    }
    // Blank text, lone signs and separators count as 0; numbers read as the float reader reads them.
    const struct {
        const char16_t* Text;
        Extended Value;
    } cases[] = {
        {u"", 0},   {u" - ", 0},   {u"$", 0},      {u"(.)", 0},           {u"+", 0},   {u"3.", 3},
        {u"$1e3", 1000}, {u"+5", 5}, {u"1,234.5-", -1234.5L}, {u"12%", 12}, {u"$.5", 0.5L},
    };
    // Each accepted text must also give, through the exact reader, the same Currency as converting
    // the float value.
    for (const auto& c : cases) {
        Extended v = 7;
        EXPECT_TRUE(ReadCurrencyText(c.Text, v)) << ToUtf8(c.Text);
        EXPECT_EQ(v, c.Value) << ToUtf8(c.Text);
        Currency exact;
        EXPECT_EQ(ReadCurrencyTextExact(c.Text, exact), TCurrencyTextCheck::Ok) << ToUtf8(c.Text);
        EXPECT_EQ(exact, FloatToCurrency(c.Value)) << ToUtf8(c.Text);
    }
}

TEST(CurrencyText, TheSymbolIsTakenOnlyWhereTheLayoutPutsIt)
{
    GlobalsGuard guard;
    // German picks the record; Symbol then replaces its currency text, and the placement and minus
    // are set directly after that.
    const struct {
        bool German;
        const char16_t* Symbol;
        TCurrencyFormatType Placement;
        TNegativeFormatType Negative;
        Extended Value;
        Byte Decimals;
        const char16_t* Text;
    } cases[] = {
        // Symbols made of what an amount holds (the locale record is the application's;
        // the editors refuse them as their own): only the one at the layout's place goes.
        {false, u"0", cftSymVal, nftFront, 10, 0, u"010"},
        {false, u"-", cftValSpaceSym, nftFront, -1, 0, u"-1 -"},
        {true, u",", cftSymVal, nftFront, 1.5L, 2, u",1,50"},
        {false, u"Fr.", cftSymVal, nftFrontAfter, -2.5L, 2, u"Fr.-2.50"},
        {true, u"kr.", cftValSpaceSym, nftBackBefore, -1.5L, 2, u"1,50- kr."},
    };
    // UseRecord runs for each row, so one row's symbol and layout never carry into the next.
    for (const auto& c : cases) {
        UseRecord(c.German);
        FormatSettings.CurrencyString = c.Symbol;
        SystemCurrencyFormat = c.Placement;
        SystemNegativeFormat = c.Negative;
        ShowCurrencySymbol = true;
        // Writing and then reading back checks that only the symbol at the layout's place is
        // removed: in "010" the first 0 is the symbol and "10" is the amount.
        EXPECT_EQ(CurrencyFloatToText(c.Decimals, c.Value), c.Text);
        Extended back = 0;
        EXPECT_TRUE(ReadCurrencyText(c.Text, back)) << ToUtf8(c.Text);
        EXPECT_EQ(back, c.Value) << ToUtf8(c.Text);
    }
    // Typed at the other end, or in another case, the symbol still goes; inside the
    // amount it is no symbol.
    UseRecord(false);
    // From here the symbol is "EUR" placed after the amount, while the texts below put it in front
    // or in lower case.
    FormatSettings.CurrencyString = u"EUR";
    SystemCurrencyFormat = cftValSpaceSym;
    Extended v = 0;
    // Brackets still make the value negative with the symbol inside them.
    EXPECT_TRUE(ReadCurrencyText(u"(eur 12.5)", v));
    EXPECT_EQ(v, -12.5L);
    EXPECT_TRUE(ReadCurrencyText(u"-12.5EUR", v));
    EXPECT_EQ(v, -12.5L);
    // A symbol between digits is not taken out, so the text is refused.
    EXPECT_FALSE(ReadCurrencyText(u"1EUR2", v));
    // Only one symbol is removed; the second is left in and makes the text no number.
    EXPECT_FALSE(ReadCurrencyText(u"EUR EUR 1", v));
}

TEST(CurrencyText, ExactReaderRoundsHalfToEvenPastTheFourthDecimal)
{
    GlobalsGuard guard;
    UseRecord(false);
    // Past the fourth decimal ties go to even: "0.00015" is 1.5 units and gives 2, "0.00025" is
    // 2.5 and also gives 2, and anything beyond the half gives 3. "(922,337,203,685,477.58075)" is
    // ...5807.5 units below zero and rounds to the even ...5808, INT64_MIN, while its positive
    // twin would need ...5808 and is out of range.
    const struct {
        const char16_t* Text;
        TCurrencyTextCheck Check;
        Int64 Raw;
    } cases[] = {
        {u"562949953421312.0007", TCurrencyTextCheck::Ok, 5629499534213120007},
        {u"922337203685477.5807", TCurrencyTextCheck::Ok, INT64_MAX},
        {u"-922337203685477.5808", TCurrencyTextCheck::Ok, INT64_MIN},
        {u"(922,337,203,685,477.58075)", TCurrencyTextCheck::Ok, INT64_MIN}, // 0.5 of a unit: to even
        {u"922337203685477.58074999", TCurrencyTextCheck::Ok, INT64_MAX},
        {u"922337203685477.58075", TCurrencyTextCheck::OutOfRange, 0},
        {u"922337203685477.5808", TCurrencyTextCheck::OutOfRange, 0},
        {u"1e20", TCurrencyTextCheck::OutOfRange, 0},
        {u"0.00015", TCurrencyTextCheck::Ok, 2},
        {u"0.00025", TCurrencyTextCheck::Ok, 2},
        {u"0.000250000000000000000001", TCurrencyTextCheck::Ok, 3},
        {u"-0.00005", TCurrencyTextCheck::Ok, 0},
        {u"0.000049999", TCurrencyTextCheck::Ok, 0},
        {u"1.5e3", TCurrencyTextCheck::Ok, 15000000},
        {u"0.5e-4", TCurrencyTextCheck::Ok, 0},
        {u"1.5E-4", TCurrencyTextCheck::Ok, 2},
        {u"25e-5", TCurrencyTextCheck::Ok, 2},
        {u"251E-6", TCurrencyTextCheck::Ok, 3},
        {u"0e99999999999", TCurrencyTextCheck::Ok, 0},
        {u"000000000000000000000000001.25", TCurrencyTextCheck::Ok, 12500},
        {u"$1", TCurrencyTextCheck::Ok, 10000},
        {u"1 $", TCurrencyTextCheck::Ok, 10000},
        {u"1$1", TCurrencyTextCheck::Malformed, 0},
        {u"abc", TCurrencyTextCheck::Malformed, 0},
    };
    // "$" is set here, so the "$1", "1 $" and "1$1" rows do not rest on the symbol of the US
    // record.
    FormatSettings.CurrencyString = u"$";
    for (const auto& c : cases) {
        Currency got = Currency::FromRaw(-7);
        // For any check other than Ok the exact reader must leave its output at -7.
        EXPECT_EQ(ReadCurrencyTextExact(c.Text, got), c.Check) << ToUtf8(c.Text);
        EXPECT_EQ(got.Raw, c.Check == TCurrencyTextCheck::Ok ? c.Raw : -7) << ToUtf8(c.Text);
    }
    // The plain number routine takes no symbol.
    Currency c;
    // TryTextToCurrency reads a bare number only; "-1.23456" is -12345.6 units, which rounds to
    // -12346.
    EXPECT_EQ(TryTextToCurrency(u"$1", c), TCurrencyTextCheck::Malformed);
    EXPECT_EQ(TryTextToCurrency(u"-1.23456", c), TCurrencyTextCheck::Ok);
    EXPECT_EQ(c.Raw, -12346);
    // Every amount CurrencyToText writes reads back to its last unit, in every layout.
    ShowCurrencySymbol = true;
    // Each raw value is written with the symbol in all 20 pairs of the four placements and five
    // minus positions, made by casting 0..3 and 0..4, and must read back to the same raw value.
    for (Int64 raw : {INT64_MIN, INT64_MIN + 1, Int64{-5629499534213120007}, Int64{-1}, Int64{0},
                      Int64{5629499534213120007}, INT64_MAX - 1, INT64_MAX})
        for (int placement = 0; placement < 4; ++placement)
            for (int negative = 0; negative < 5; ++negative) {
                SystemCurrencyFormat = static_cast<TCurrencyFormatType>(placement);
                SystemNegativeFormat = static_cast<TNegativeFormatType>(negative);
                // Four decimals write every unit, so no rounding comes between writing and
                // reading.
                const String text = CurrencyToText(4, Currency::FromRaw(raw));
                Currency back;
                EXPECT_EQ(ReadCurrencyTextExact(text, back), TCurrencyTextCheck::Ok) << ToUtf8(text);
                EXPECT_EQ(back.Raw, raw) << ToUtf8(text);
            }
}

// ============================================================================
// The editors

class CurrEdit : public ::testing::Test {
protected:
    // UseRecord resets the process-wide record before the editor is made, Setup runs before the
    // second edit is added and the form shown, and the messages are cleared last, so nothing
    // reported during setup counts in the test.
    template <class T = TNuvCurrencyEdit>
    T* Open(bool German = false, std::function<void(T&)> Setup = nullptr)
    {
        UseRecord(German);
        auto* e = F.Add<T>(10);
        e->SetWidth(200);
        if (Setup) Setup(*e);
        // The second edit gives Tab somewhere to go; Focused() returning Other is how the tests
        // tell that leaving was allowed.
        Other = F.Add<TTarvikEdit>(60);
        F.Show();
        F.Focus(e);
        Messages.Clear();
        return e;
    }
    // The texts of the messages answered so far.
    std::vector<String> Shown() const { return Messages.Texts(); }
    // Leaving is a Tab press, so the exit checks run as they do for a user.
    void Leave() { EditorForm::Key(VK_TAB); }

    // Declared first, so it is destroyed last: the form and its editors are gone before the
    // process-wide settings are put back.
    GlobalsGuard Guard;
    EditorForm F;
    AnsweredMessages Messages;
    TTarvikEdit* Other = nullptr;
};

// The format type is set to ecfCustom first, because under another type the symbol setter changes
// nothing (see CustomLayoutOnlyWithCustomFormatType).
auto Custom = [](const char16_t* Symbol, TCurrencyFormatType Placement, TNegativeFormatType Negative) {
    return [=](TNuvCurrencyEdit& e) {
        e.SetFormatType(ecfCustom);
        e.SetCurrencyStr(Symbol);
        e.SetCurrencyFormat(Placement);
        e.SetNegativeFormat(Negative);
    };
};

// Name becomes the test's name; a null Setup leaves the editor's defaults.
struct ShowCase {
    const char* Name;
    bool German;
    std::function<void(TNuvCurrencyEdit&)> Setup;
    Extended Value;
    const char16_t* Text;
};

class CurrShow : public CurrEdit, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(CurrShow, ShowsTheAmountInItsLayoutAndReadsItBack)
{
    const ShowCase& c = GetParam();
    // The record is built once here before Open builds it again, so "before" holds the settings as
    // they are before the editor does anything with them.
    const TFormatSettings before = [&] {
        UseRecord(c.German);
        return FormatSettings;
    }();
    // The placement derived from that record is kept for the same comparison.
    const auto placement = SystemCurrencyFormat;
    TNuvCurrencyEdit* e = Open<TNuvCurrencyEdit>(c.German, c.Setup);
    e->SetAsFloat(c.Value);
    EXPECT_EQ(e->WindowText(), c.Text);
    // The value set reads back exactly in each layout.
    EXPECT_EQ(e->GetAsFloat(), c.Value);
    // Left as it is, the text stays.
    Leave();
    EXPECT_EQ(e->WindowText(), c.Text);
    EXPECT_EQ(Shown(), std::vector<String>{});
    // Every process-wide setting is as it was.
    EXPECT_EQ(FormatSettings, before);
    EXPECT_EQ(SystemCurrencyFormat, placement);
    // The editor must not leave ShowCurrencySymbol switched on, even after it has shown a symbol.
    EXPECT_FALSE(ShowCurrencySymbol);
}

// Rows without Setup use the editor's defaults: two decimals, no symbol, and a negative in the
// system's brackets.
const ShowCase kShowCases[] = {
    {"FloatPlain", false, nullptr, 1234.5L, u"1234.50"},
    {"FloatNegativeTakesTheSystemBrackets", false, nullptr, -3, u"(3.00)"},
    {"SystemUS", false, [](TNuvCurrencyEdit& e) { e.SetFormatType(ecfSystem); }, 1234.5L, u"$1234.50"},
    {"SystemUSNegative", false, [](TNuvCurrencyEdit& e) { e.SetFormatType(ecfSystem); }, -3, u"($3.00)"},
    {"SystemGerman", true, [](TNuvCurrencyEdit& e) { e.SetFormatType(ecfSystem); }, 1234.5L, u"1234,50 €"},
    {"SystemGermanNegativeGrouped", true,
     [](TNuvCurrencyEdit& e) {
         e.SetFormatType(ecfSystem);
         e.SetShowThousandSeparators(true);
     },
     -1234.5L, u"-1.234,50 €"},
    {"CustomBack", false, Custom(u"EUR", cftValSpaceSym, nftBack), -1234.5L, u"1234.50 EUR-"},
    {"CustomBackGrouped", false,
     [](TNuvCurrencyEdit& e) {
         Custom(u"EUR", cftValSpaceSym, nftBack)(e);
         e.SetThousandSeparators(essExit);
     },
     -1234.5L, u"1,234.50 EUR-"},
    {"CustomFrontAfter", false, Custom(u"kr", cftSymSpaceVal, nftFrontAfter), -7.25L, u"kr -7.25"},
    {"CustomSeparators", false,
     [](TNuvCurrencyEdit& e) {
         e.SetFormatType(ecfSystem);
         e.SetCustomSeparators(true);
         e.SetCustomDecimal(u',');
         e.SetCustomThousands(u' ');
         e.SetShowThousandSeparators(true);
     },
     1234567.5L, u"$1 234 567,50"},
    {"FourDecimals", false, [](TNuvCurrencyEdit& e) { e.SetDecimalPlaces(4); }, 0.0125L, u"0.0125"},
};
// The name function turns each row's Name into the suffix of the parameterised test.
INSTANTIATE_TEST_SUITE_P(Layouts, CurrShow, ::testing::ValuesIn(kShowCases),
                         [](const ::testing::TestParamInfo<ShowCase>& i) { return std::string(i.param.Name); });

// A null Left means the text is refused; Message is then the one message expected, and Value is
// not used.
struct TypeCase {
    const char* Name;
    bool German;
    std::function<void(TNuvCurrencyEdit&)> Setup;
    const char16_t* Keys;
    const char16_t* Left;    // the text after leaving (null: refused)
    Extended Value;          // the amount after leaving
    const char16_t* Message; // when refused
};

class CurrTyping : public CurrEdit, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(CurrTyping, TypeThenLeave)
{
    const TypeCase& c = GetParam();
    // Setup runs inside Open, before the form is shown and the messages are cleared.
    TNuvCurrencyEdit* e = Open<TNuvCurrencyEdit>(c.German, c.Setup);
    // All is selected, so the keys replace the editor's first text.
    e->SelectAll();
    TypeScript(c.Keys);
    Leave();
    // Accepted: no message, the focus has moved on, and the text is rewritten as Left.
    if (c.Left) {
        EXPECT_EQ(Shown(), std::vector<String>{});
        EXPECT_EQ(EditorForm::Focused(), Other);
        EXPECT_EQ(e->WindowText(), c.Left);
        EXPECT_EQ(e->GetAsFloat(), c.Value);
        return;
    }
    // Refused: exactly one message, the focus stays, and the typed text is left as typed.
    EXPECT_EQ(Shown(), std::vector<String>{c.Message});
    EXPECT_EQ(EditorForm::Focused(), e);
    EXPECT_EQ(e->WindowText(), c.Keys);
}

// Setup that only switches the editor to the locale's layout.
auto System = [](TNuvCurrencyEdit& e) { e.SetFormatType(ecfSystem); };

// "TrailingMinus" and "MinusIsJustACharacter" both end in brackets because the US record shows
// negatives that way; "GroupingTyped" shows separators taken when typed but not written back;
// "Rounded" stores 2.35, the amount it shows.
const TypeCase kTypeCases[] = {
    {"SymbolTypedInAnyCase", false, Custom(u"EUR", cftValSpaceSym, nftBack), u"eur 12.5", u"12.50 EUR", 12.5L,
     nullptr},
    {"SymbolOfTheLocale", false, System, u"$12.5", u"$12.50", 12.5L, nullptr},
    {"Brackets", false, System, u"(3)", u"($3.00)", -3, nullptr},
    {"TrailingMinus", false, System, u"3-", u"($3.00)", -3, nullptr},
    {"MinusIsJustACharacter", false, System, u"-3", u"($3.00)", -3, nullptr},
    {"GroupingTyped", false, System, u"1,234.5", u"$1234.50", 1234.5L, nullptr},
    {"German", true, System, u"1.234,5", u"1234,50 €", 1234.5L, nullptr},
    {"GermanNegative", true, System, u"-0,25 €", u"-0,25 €", -0.25L, nullptr},
    {"Rounded", false, nullptr, u"2.345", u"2.35", 2.35L, nullptr},
    {"LoneSymbolIsZero", false, System, u"$", u"$0.00", 0, nullptr},
    {"NotAnAmount", false, System, u"12abc", nullptr, 0, u"'12abc' is not a valid floating point value"},
    {"OtherCurrency", false, Custom(u"EUR", cftValSpaceSym, nftBack), u"12 USD", nullptr, 0,
     u"'12 USD' is not a valid floating point value"},
    {"PastTheCurrencyRange", false, System, u"999999999999999999", nullptr, 0,
     u"'999999999999999999' is outside the range of a currency amount"},
    {"PastTheCurrencyRangeNegative", false, System, u"-922337203685477.59", nullptr, 0,
     u"'-922337203685477.59' is outside the range of a currency amount"},
    {"NearTheEndOfTheRange", false, nullptr, u"922337203685477.5", u"922337203685477.50", 922337203685477.5L,
     nullptr},
    {"BracketsWithoutDigits", false, System, u"(,)", u"$0.00", 0, nullptr},
};
INSTANTIATE_TEST_SUITE_P(Typing, CurrTyping, ::testing::ValuesIn(kTypeCases),
                         [](const ::testing::TestParamInfo<TypeCase>& i) { return std::string(i.param.Name); });

TEST_F(CurrEdit, ASecondDecimalSeparatorIsRefusedWithABeep)
{
    // Open with no arguments: the US record and the editor's own layout.
    TNuvCurrencyEdit* e = Open();
    e->SelectAll();
    TypeScript(u"1.2.3");
    // The second '.' is dropped as typed while the '3' after it still goes in, so "1.2.3" becomes
    // "1.23", with one MB_OK beep.
    EXPECT_EQ(e->WindowText(), u"1.23");
    EXPECT_EQ(Messages.Beeps(), std::vector<Cardinal>{MB_OK});
    // The keypad's decimal key types the separator, and is refused as well.
    e->SetNumPadDecimal(true);
    // {Num.} is the keypad's decimal key.
    TypeScript(u"{Num.}");
    EXPECT_EQ(e->WindowText(), u"1.23");
    EXPECT_EQ(Messages.Beeps().size(), 2u);
    // Over a selection holding the separator it is typed.
    TypeScript(u"{All}{Num.}5");
    // With all selected, the separator already there is being replaced, so the new one is allowed
    // and "5" follows it.
    EXPECT_EQ(e->WindowText(), u".5");
    // A paste with a second separator is refused whole.
    QGuiApplication::clipboard()->setText(QStringLiteral("1.5"));
    // "1.5" pasted into ".5" would give two separators, so the text stays as it was and a third
    // beep is counted.
    EditorForm::Key('V', {ssCtrl});
    EXPECT_EQ(e->WindowText(), u".5");
    EXPECT_EQ(Messages.Beeps().size(), 3u);
    // A symbol holding the separator does not count.
    Messages.Clear();
    // Beeps were cleared just above, so those checked next come from the symbol case alone.
    e->SetFormatType(ecfCustom);
    e->SetCurrencyStr(u"Fr.");
    e->SelectAll();
    // The '.' in "Fr." is not counted as the decimal separator, so "2.5" goes in without a beep.
    TypeScript(u"Fr. 2.5");
    EXPECT_EQ(e->WindowText(), u"Fr. 2.5");
    EXPECT_TRUE(Messages.Beeps().empty());
    EXPECT_EQ(e->GetAsFloat(), 2.5L);
}

TEST_F(CurrEdit, GroupingAsTypedKeepsTheCaretFromTheEnd)
{
    TNuvCurrencyEdit* e = Open<TNuvCurrencyEdit>(false, [](TNuvCurrencyEdit& e) {
        Custom(u"EUR", cftValSpaceSym, nftBack)(e);
        e.SetThousandSeparators(essAuto);
    });
    e->SelectAll();
    // The trailing blank is typed ahead of the symbol and is not trimmed by the grouping.
    TypeScript(u"1234567 ");
    // The blank typed for the symbol stays.
    EXPECT_EQ(e->WindowText(), u"1,234,567 ");
    TypeScript(u"EUR");
    EXPECT_EQ(e->WindowText(), u"1,234,567 EUR");
    // Deleting the 2 regroups the rest; the caret stays in front of the 3.
    TypeScript(u"{Home}{Right}{Right}{Del}");
    // Home and two Rights put the caret before the 2 of "1,234,567 EUR"; Del leaves "1,34,567 EUR"
    // with 10 characters after the caret, which is regrouped to "134,567 EUR", 11 characters, so
    // the caret lands at 11 - 10 = 1.
    EXPECT_EQ(e->WindowText(), u"134,567 EUR");
    EXPECT_EQ(e->GetSelStart(), 1);
    EXPECT_EQ(e->GetSelLength(), 0);
    Leave();
    // Leaving adds the decimals and keeps the grouping.
    EXPECT_EQ(e->WindowText(), u"134,567.00 EUR");
}

TEST_F(CurrEdit, DecimalPlacesAreLimitedByTheEditor)
{
    // TNuvBaseCurrEdit allows two decimals and TNuvCurrencyEdit four; a larger count is reported
    // and the count before it stays.
    auto* base = Open<TNuvBaseCurrEdit>();
    base->SetDecimalPlaces(3);
    EXPECT_EQ(base->GetDecimalPlaces(), 2);
    EXPECT_EQ(Shown(), std::vector<String>{u"Cannot have more than 2 Decimal Places"});
    Messages.Clear();
    // Added after Open and never focused; only its decimal setter is checked.
    auto* curr = F.Add<TNuvCurrencyEdit>(100);
    curr->SetDecimalPlaces(3);
    curr->SetDecimalPlaces(4);
    EXPECT_EQ(curr->GetDecimalPlaces(), 4);
    curr->SetDecimalPlaces(5);
    EXPECT_EQ(curr->GetDecimalPlaces(), 4);
    EXPECT_EQ(Shown(), std::vector<String>{u"Cannot have more than 4 Decimal Places"});
}

TEST_F(CurrEdit, CurrencyValueAndFullAccuracy)
{
    TNuvCurrencyEdit* e = Open();
    // Raw 123456 is 12.3456; two decimals show 12.35.
    e->SetAsCurrency(Currency::FromRaw(123456));
    EXPECT_EQ(e->WindowText(), u"12.35");
    // What is shown is what is stored...
    EXPECT_EQ(e->GetAsFloat(), 12.35L);
    // Without full accuracy the stored amount is the shown one: raw 123500.
    EXPECT_EQ(e->GetAsCurrency().Raw, 123500);
    // ...unless the editor keeps the full amount while the text shows it.
    e->SetFullAccuracy(true);
    e->SetAsCurrency(Currency::FromRaw(123456));
    EXPECT_EQ(e->WindowText(), u"12.35");
    EXPECT_EQ(e->GetAsFloat(), 12.3456L);
    EXPECT_EQ(e->GetAsCurrency().Raw, 123456);
    // Switching full accuracy off rounds the stored amount to the shown one.
    e->SetFullAccuracy(false);
    EXPECT_EQ(e->GetAsCurrency().Raw, 123500);

    // Scale: the text shows the amount ÷ Scale.
    e->SetScale(-1000);
    // A negative scale is taken as its magnitude.
    EXPECT_EQ(e->GetScale(), 1000);
    e->SetScale(0); // ignored
    EXPECT_EQ(e->GetScale(), 1000);
    e->SelectAll();
    TypeScript(u"5");
    Leave();
    // With scale 1000, a typed 5 is an amount of 5000, raw 50000000, and a scaled amount of 5, raw
    // 50000.
    EXPECT_EQ(e->GetAsFloat(), 5000);
    EXPECT_EQ(e->GetAsScaledCurrency().Raw, 50000);
    EXPECT_EQ(e->GetAsCurrency().Raw, 50000000);
    // Raw 25000 scaled is 2.5, shown as 2.50, which is an amount of 2500.
    e->SetAsScaledCurrency(Currency::FromRaw(25000));
    EXPECT_EQ(e->WindowText(), u"2.50");
    EXPECT_EQ(e->GetAsFloat(), 2500);
    // Scale back to 1, so the Int64 round trip is not scaled.
    e->SetScale(1);
    e->SetAsInt64(-7);
    EXPECT_EQ(e->GetAsInt64(), -7);
}

TEST_F(CurrEdit, BoundsAreCheckedOnLeavingWithTheBoundInTheLayout)
{
    TNuvCurrencyEdit* e = Open<TNuvCurrencyEdit>(false, [](TNuvCurrencyEdit& e) {
        e.SetFormatType(ecfSystem);
        e.SetBoundLower(-10);
        e.SetBoundUpper(100);
        e.SetBoundsEnabled(true);
    });
    e->SelectAll();
    // 100.004 shows as $100.00 and the bound is checked against that, so it passes.
    TypeScript(u"100.004");
    Leave();
    EXPECT_EQ(Shown(), std::vector<String>{}); // shown as $100.00: within
    EXPECT_EQ(EditorForm::Focused(), Other);
    F.Focus(e);
    e->SelectAll();
    TypeScript(u"100.01");
    Leave();
    // The bound is written in the editor's layout, here the US one, with brackets for the lower
    // bound of -10.
    EXPECT_EQ(Shown(), std::vector<String>{u"Your entered Value is above the acceptable limit of $100.00"});
    EXPECT_EQ(EditorForm::Focused(), e);
    Messages.Clear();
    e->SelectAll();
    TypeScript(u"-11");
    Leave();
    EXPECT_EQ(Shown(), std::vector<String>{u"Your entered Value is below the acceptable limit of ($10.00)"});
    EXPECT_EQ(EditorForm::Focused(), e);
    e->SelectAll();
    // -10 equals the lower bound and is accepted.
    TypeScript(u"-10");
    Leave();
    EXPECT_EQ(EditorForm::Focused(), Other);

    // The base editor checks its own bounds too (and lets a value within them through).
    auto* base = F.Add<TNuvBaseCurrEdit>(100);
    // This editor is added late, so it is focused explicitly before anything is typed.
    base->SetBoundUpper(5);
    base->SetBoundsEnabled(true);
    F.Focus(base);
    Messages.Clear();
    base->SelectAll();
    TypeScript(u"4");
    Leave();
    EXPECT_EQ(Shown(), std::vector<String>{});
    F.Focus(base);
    base->SelectAll();
    TypeScript(u"6");
    Leave();
    // The base editor writes its bound without a symbol.
    EXPECT_EQ(Shown(), std::vector<String>{u"Your entered Value is above the acceptable limit of 5.00"});
}

TEST_F(CurrEdit, AmountsKeepTheirLastUnitOverTheWholeRange)
{
    // Four decimals, so every unit of the raw value shows.
    TNuvCurrencyEdit* e = Open<TNuvCurrencyEdit>(false, [](TNuvCurrencyEdit& e) { e.SetDecimalPlaces(4); });
    const struct {
        const char16_t* Typed;
        Int64 Raw;
        const char16_t* Shown;
    } cases[] = {
        {u"562949953421312.0007", 5629499534213120007, u"562949953421312.0007"},
        {u"922,337,203,685,477.5807", INT64_MAX, u"922337203685477.5807"},
        {u"-922337203685477.5808", INT64_MIN, u"(922337203685477.5808)"},
        {u"0.00015", 2, u"0.0002"}, // past the fourth decimal: half to even
        {u"0.00025", 2, u"0.0002"},
        {u"-0.00005", 0, u"0.0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.Typed));
        // The focus is set again each round, since the Leave before it moved it to Other.
        F.Focus(e);
        e->SelectAll();
        TypeScript(c.Typed);
        Leave();
        EXPECT_EQ(Shown(), std::vector<String>{});
        EXPECT_EQ(e->WindowText(), c.Shown);
        EXPECT_EQ(e->GetAsCurrency().Raw, c.Raw);
        // At the default scale of 1, the scaled and the plain amount have the same raw value.
        EXPECT_EQ(e->GetAsScaledCurrency().Raw, c.Raw);
        // Set in code, the amount is shown and read back just as well.
        e->SetAsCurrency(Currency::FromRaw(1));
        // Set to raw 1 first, so this call is a real change of value.
        e->SetAsCurrency(Currency::FromRaw(c.Raw));
        EXPECT_EQ(e->WindowText(), c.Shown);
        EXPECT_EQ(e->GetAsCurrency().Raw, c.Raw);
    }
    // Two decimals round the shown amount half away from zero, as for any amount.
    e->SetDecimalPlaces(2);
    // Raw ...775805 is ...477.5805; two decimals show .58.
    e->SetAsCurrency(Currency::FromRaw(9223372036854775805));
    EXPECT_EQ(e->WindowText(), u"922337203685477.58");
    // Raw 23450 is 2.345: half away from zero gives 2.35, where half to even would give 2.34.
    e->SetAsCurrency(Currency::FromRaw(23450));
    EXPECT_EQ(e->WindowText(), u"2.35");
}

TEST_F(CurrEdit, ACurrencyTextTheAmountCouldHoldIsRefused)
{
    // German record, so ',' is the decimal separator and '.' the grouping one.
    TNuvCurrencyEdit* e = Open<TNuvCurrencyEdit>(true, Custom(u"EUR", cftValSpaceSym, nftBack));
    // Each text holds a digit, a sign or a bracket, or only separators.
    for (const char16_t* text : {u"-", u"0", u"+", u"(", u")", u"1$", u"US$ 5", u",", u".", u" , "}) {
        try {
            e->SetCurrencyStr(text);
            ADD_FAILURE() << "taken: " << ToUtf8(text);
        } catch (const EInvalidOperation& ex) {
            // The message quotes the text trimmed, so " , " is quoted as ",".
            EXPECT_EQ(ex.Message(), u"'" + TrimText(text) +
                                        u"' cannot be a currency text: a digit, sign or bracket in it, or separators "
                                        u"alone, would read as part of the amount");
        }
        // A refused symbol leaves the one before it in place.
        EXPECT_EQ(e->GetCurrencyStr(), u"EUR");
    }
    // The editor's own separators count.
    e->SetCustomSeparators(true);
    // With custom separators on, the editor's own grouping character is refused as a symbol too.
    e->SetCustomThousands(u'\'');
    EXPECT_THROW(e->SetCurrencyStr(u"'"), EInvalidOperation);
    // A symbol with a separator beside its letters is told apart from the amount.
    e->SetCurrencyStr(u"kr.");
    e->SetAsFloat(-1234.5L);
    // German decimals, the symbol after a blank and the minus at the back; the '.' of "kr." is not
    // read as grouping.
    EXPECT_EQ(e->WindowText(), u"1234,50 kr.-");
    EXPECT_EQ(e->GetAsFloat(), -1234.5L);
    e->SelectAll();
    // The symbol is typed in front although the layout puts it behind, and the grouping uses the
    // custom "'".
    TypeScript(u"kr. 1'234,5");
    Leave();
    EXPECT_EQ(Shown(), std::vector<String>{});
    EXPECT_EQ(e->GetAsFloat(), 1234.5L);
}

TEST_F(CurrEdit, OnConvertReadsTheAmountWithoutTheSymbol)
{
    TNuvCurrencyEdit* e = Open<TNuvCurrencyEdit>(false, System);
    std::vector<String> seen;
    // The handler records the text it is given and stores the value it computes from it.
    e->SetOnConvert([&](TObject*, const String& Text, Extended& Value) {
        seen.push_back(Text);
        Value = TextToFloat(Text); // a plain number reader
    });
    const struct {
        const char16_t* Typed;
        const char16_t* Seen;
        Extended Value;
        const char16_t* Left;
    } cases[] = {
        {u"$7.25", u"7.25", 7.25L, u"$7.25"},
        {u" 7.25 $ ", u"7.25", 7.25L, u"$7.25"},
        {u"($3)", u"(3)", -3, u"($3.00)"},
    };
    // The text handed over has the symbol and the blanks around it removed, but keeps the
    // brackets.
    for (const auto& c : cases) {
        F.Focus(e);
        e->SelectAll();
        TypeScript(c.Typed);
        seen.clear();
        Leave();
        EXPECT_EQ(Shown(), std::vector<String>{});
        // ASSERT, so front() is never called on an empty vector.
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), c.Seen);
        EXPECT_EQ(e->GetAsFloat(), c.Value);
        EXPECT_EQ(e->WindowText(), c.Left);
    }
}

TEST_F(CurrEdit, CustomLayoutOnlyWithCustomFormatType)
{
    // System layout: the symbol comes from the US record.
    TNuvCurrencyEdit* e = Open<TNuvCurrencyEdit>(false, System);
    EXPECT_EQ(e->GetCurrencyStr(), u"$");
    // Under ecfSystem the custom symbol is not taken.
    e->SetCurrencyStr(u"EUR"); // at run time: ignored, no message
    EXPECT_EQ(e->GetCurrencyStr(), u"$");
    EXPECT_EQ(Shown(), std::vector<String>{});
    e->SetFormatType(ecfCustom);
    // Blanks around the symbol are trimmed.
    e->SetCurrencyStr(u"  EUR ");
    e->SetCurrencyFormat(cftValSpaceSym);
    e->SetAsFloat(2);
    EXPECT_EQ(e->GetCurrencyStr(), u"EUR");
    EXPECT_EQ(e->WindowText(), u"2.00 EUR");
    // Back to the locale's layout.
    e->SetFormatType(ecfSystem);
    // Switching back gives up the custom symbol and placement for those of the record.
    EXPECT_EQ(e->GetCurrencyStr(), u"$");
    EXPECT_EQ(e->GetCurrencyFormat(), cftSymVal);
    EXPECT_EQ(e->WindowText(), u"$2.00");
    // At design time the misuse is explained.
    e->SetDesigning(true);
    // With designing on, the same kind of misuse now gives a message.
    e->SetNegativeFormat(nftBack);
    EXPECT_EQ(Shown(), std::vector<String>{u"NegativeFormat can only be changed for FormatType = ecfCustom"});
}

TEST_F(CurrEdit, NullAndBlankFollowTheCurrencySettings)
{
    TNuvCurrencyEdit* e = Open();
    // The editor reports btCurrency as its data type.
    EXPECT_EQ(e->GetDataType(), btCurrency);
    TypeScript(u"{All}");
    EditorForm::Key('N', {ssCtrl});
    EXPECT_TRUE(e->GetNull());
    // A null editor shows "<empty>" and reads as 0.
    EXPECT_EQ(e->WindowText(), u"<empty>");
    EXPECT_EQ(e->GetAsFloat(), 0);
    // The decimal separator typed into a null editor starts an amount.
    TypeScript(u".5");
    // Typing ".5" starts from the separator and leaves the null state.
    EXPECT_FALSE(e->GetNull());
    EXPECT_EQ(e->WindowText(), u".5");
    // The editor's own BlankWhenZero empties a zero amount.
    e->SetBlankWhenZero(true);
    e->SetAsFloat(0);
    EXPECT_EQ(e->WindowText(), u"");
    // The process-wide BlankZeroValues stays off after the editor blanks its zero.
    EXPECT_FALSE(BlankZeroValues);
}

} // namespace
} // namespace tarvik::test
