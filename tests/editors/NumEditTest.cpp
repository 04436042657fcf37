// The number editors' rules: which keys type what, how a value is shown, what leaving
// makes of the text (values, bounds, errors), grouping while typing, pastes, full
// precision, auto advance, and the process-wide separators put back in every case.
#include "NumEditTestUtil.h"
#include "appearance/TarvikUICtrl.h"
#include "compute/TarvikConvert.h"
#include "platform/rtl/FormatSettings.h"
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>

namespace tarvik::test {
namespace {

// Names each instance after its row's Name field.
template <class T>
std::string CaseName(const ::testing::TestParamInfo<T>& I)
{
    return I.param.Name;
}

// ============================================================================
// Keys

struct KeyCase {
    const char* Name;
    EditorMaker Maker;
    bool German;
    const char16_t* Keys;
    const char16_t* Typed; // the text after the keys
    const char16_t* Left;  // the text once the focus moved on (null: not left)
};

class NumKeys : public NumEditFixture, public ::testing::WithParamInterface<KeyCase> {};

// Typed is checked right after the keys. When Left is null the case ends there; otherwise Tab must
// move the focus on, show no message and leave the text in its exit form.
TEST_P(NumKeys, TypeThenLeave)
{
    const KeyCase& c = GetParam();
    Open(c.Maker, c.German);
    TypeScript(c.Keys);
    EXPECT_EQ(Edit->WindowText(), String(c.Typed));
    if (!c.Left) return;
    EditorForm::Key(VK_TAB);
    EXPECT_EQ(EditorForm::Focused(), Other);
    EXPECT_EQ(Edit->WindowText(), String(c.Left));
    EXPECT_TRUE(Messages.Messages().empty());
}

// Forces exactly two decimal places. The key rows show a third decimal refused, and a digit
// refused right behind the separator.
auto Force2 = [](TNuvFloatEdit& e) {
    e.SetForceDecimals(true);
    e.SetDecimalPlaces(2);
};

// In "PosTakesDigitsAndThousands", letters and the minus are dropped while typing, which gives
// 123,4, and the misplaced separator is gone after leaving. A minus or plus turns the sign of the
// whole number wherever the caret is. Over a selection, the minus replaces it and starts a
// negative number. Floats without forced decimals leave with four places.
const KeyCase kKeyCases[] = {
    {"PosTakesDigitsAndThousands", Make<TNuvPosEdit>(), false, u"12a-b3,4", u"123,4", u"1234"},
    {"PosPlusKeepsTheValue", Make<TNuvPosEdit>(), false, u"25+", u"25", u"25"},
    {"IntMinusTurnsTheValueNegative", Make<TNuvIntEdit>(), false, u"25-", u"-25", u"-25"},
    {"IntPlusTurnsItBack", Make<TNuvIntEdit>(), false, u"25-+", u"25", u"25"},
    {"IntMinusWithCaretInsideSignsTheWhole", Make<TNuvIntEdit>(), false, u"25{Left}-", u"-25", nullptr},
    {"IntMinusOverSelectionStartsANegative", Make<TNuvIntEdit>(), false, u"25{All}-7", u"-7", u"-7"},
    {"IntPlusOnEmptyTextIsDropped", Make<TNuvIntEdit>(), false, u"+5", u"5", u"5"},
    {"IntPlusTypedWhereItIsShown", Make<TNuvIntEdit>([](TNuvIntEdit& e) { e.SetShowPosSign(true); }), false, u"+5",
     u"+5", u"+5"},
    {"IntWithoutNegInput", Make<TNuvIntEdit>([](TNuvIntEdit& e) { e.SetAllowNegInput(false); }), false, u"5-", u"5",
     u"5"},
    {"IntWithoutThousandsInput", Make<TNuvIntEdit>([](TNuvIntEdit& e) { e.SetAllowThouSepInput(false); }), false,
     u"1,234", u"1234", u"1234"},
    {"IntAllowAllChars", Make<TNuvIntEdit>([](TNuvIntEdit& e) { e.SetAllowAllChars(true); }), false, u"a-1", u"a-1",
     nullptr},
    {"IntReadOnlyTakesNoKeyNotEvenASign",
     Make<TNuvIntEdit>([](TNuvIntEdit& e) {
         // The value comes before ReadOnly; the keys "-1+" must then leave 25 untouched, sign keys
         // included.
         e.SetAsInteger(25);
         e.SetReadOnly(true);
     }),
     false, u"-1+", u"25", u"25"},
    {"FloatOneDecimalSeparator", Make<TNuvFloatEdit>(), false, u"1..5.", u"1.5", u"1.5000"},
    {"FloatNoDecimalInput", Make<TNuvFloatEdit>([](TNuvFloatEdit& e) { e.SetAllowDecSepInput(false); }), false, u"1.5",
     u"15", u"15.0000"},
    {"FloatCustomSeparators",
     Make<TNuvFloatEdit>([](TNuvFloatEdit& e) {
         // The custom marks swap the roles to a comma decimal and a dot for thousands: the second
         // comma of "1.234,,5" is dropped, and the dot is gone after leaving.
         e.SetCustomSeparators(true);
         e.SetCustomDecimal(u',');
         e.SetCustomThousands(u'.');
     }),
     false, u"1.234,,5", u"1.234,5", u"1234,5000"},
    {"FloatGermanLocale", Make<TNuvFloatEdit>(), true, u"1.234,,5.6", u"1.234,5.6", u"1234,5600"},
    {"FloatMinusAfterDecimalsSignsTheWhole", Make<TNuvFloatEdit>(), false, u"2.5-", u"-2.5000", u"-2.5000"},
    {"ForceDecimalsRefusesAThirdDecimal", Make<TNuvFloatEdit>(Force2), false, u"3.145", u"3.14", u"3.14"},
    {"ForceDecimalsTakesDigitsInFront", Make<TNuvFloatEdit>(Force2), false, u"3.14{Home}2", u"23.14", u"23.14"},
    {"ForceDecimalsRefusesRightBehindTheSeparator", Make<TNuvFloatEdit>(Force2), false, u"3.14{Left}{Left}5",
     u"3.14", nullptr},
    {"ForceDecimalsCountsDigitsNotThePercentSign",
     Make<TNuvPercentEdit>([](TNuvPercentEdit& e) { e.SetForceDecimals(true); }), false, u"12.5%{Left}0", u"12.50%",
     u"12.50"},
    {"KeypadDecimalTypesTheSeparatorInForce",
     Make<TNuvFloatEdit>([](TNuvFloatEdit& e) { e.SetNumPadDecimal(true); }), true, u"1{Num.}5", u"1,5", u"1,5000"},
    {"BracketsForNegatives", Make<TNuvFloatEdit>([](TNuvFloatEdit& e) { e.SetNegAsBrackets(true); }), false, u"(2)",
     u"(2)", u"(2.0000)"},
    {"NoBracketsWithoutNegAsBrackets", Make<TNuvFloatEdit>(), false, u"(2)", u"2", u"2.0000"},
    {"ComparisonMarks", Make<TNuvPosFloatEdit>([](TNuvPosFloatEdit& e) { e.SetShowComparisonType(true); }), false,
     u">=10", u">=10", u">= 10.0000"},
    {"NoComparisonMarksWithoutTheSetting", Make<TNuvPosFloatEdit>(), false, u">=1-0", u"10", u"10.0000"},
    {"PercentTakesThePercentSign", Make<TNuvPercentEdit>(), false, u"12.5%", u"12.5%", u"12.50"},
};
INSTANTIATE_TEST_SUITE_P(Num, NumKeys, ::testing::ValuesIn(kKeyCases), CaseName<KeyCase>);

// ============================================================================
// Display of a value

struct DisplayCase {
    const char* Name;
    EditorMaker Maker;
    bool German;
    const char16_t* Shown;
};

class NumDisplay : public NumEditFixture, public ::testing::WithParamInterface<DisplayCase> {};

// Checks the first display, then that the shown text read back through SetText gives the same text
// again.
TEST_P(NumDisplay, ValueShownAsTheSettingsSay)
{
    const DisplayCase& c = GetParam();
    Open(c.Maker, c.German);
    EXPECT_EQ(Edit->WindowText(), String(c.Shown));
    // What is shown reads back as the same value and text.
    Edit->Clear();
    Edit->SetText(c.Shown);
    EXPECT_EQ(Edit->WindowText(), String(c.Shown));
}

// Setup runs before the value, so padding, signs and grouping already apply to its first display.
template <class T>
EditorMaker Int(Int64 Value, std::function<void(T&)> Setup)
{
    return Make<T>([=](T& e) {
        Setup(e);
        e.SetAsInt64(Value);
    });
}

template <class T>
EditorMaker Real(Extended Value, std::function<void(T&)> Setup)
{
    return Make<T>([=](T& e) {
        Setup(e);
        e.SetAsFloat(Value);
    });
}

// Zero padding fills up to MaxLength 6, sign and percent sign included: -42 becomes -00042 and 7
// becomes 00007%.
auto Pad6 = [](auto& e) {
    e.SetZeroPad(true);
    e.SetMaxLength(6);
};
// The auto& parameter lets this one lambda serve the integer and the float editors.
auto Grouped = [](auto& e) { e.SetShowThousandSeparators(true); };

// "IntLakh" groups the last three digits, then pairs: 12,34,567. "FloatScaled" shows 5000 divided
// by a scale of 1000 as 5.0000. "PercentNegative" shows -0.075 as -7.50%. "IntMostNegative" checks
// that INT64_MIN is grouped in full.
const DisplayCase kDisplayCases[] = {
    {"IntZeroPadKeepsTheSignInFront", Int<TNuvIntEdit>(-42, Pad6), false, u"-00042"},
    {"IntZeroPadWithPlusSign",
     Int<TNuvIntEdit>(42,
                      [](TNuvIntEdit& e) {
                          Pad6(e);
                          e.SetShowPosSign(true);
                      }),
     false, u"+00042"},
    {"IntGrouped", Int<TNuvIntEdit>(-1234567, Grouped), false, u"-1,234,567"},
    {"IntLakh",
     Int<TNuvIntEdit>(1234567,
                      [](TNuvIntEdit& e) {
                          Grouped(e);
                          e.SetLakhFormatting(true);
                      }),
     false, u"12,34,567"},
    {"IntGroupedGerman", Int<TNuvIntEdit>(1234567, Grouped), true, u"1.234.567"},
    {"IntCustomThousands",
     Int<TNuvIntEdit>(1234567,
                      [](TNuvIntEdit& e) {
                          Grouped(e);
                          e.SetCustomSeparators(true);
                          e.SetCustomThousands(u'\'');
                      }),
     false, u"1'234'567"},
    {"IntCustomThousandsNotSetMeansTheLocales",
     Int<TNuvIntEdit>(1234567,
                      [](TNuvIntEdit& e) {
                          Grouped(e);
                          e.SetCustomSeparators(true);
                          // A thousands character of 0 with custom separators on falls back to the
                          // locale's comma.
                          e.SetCustomThousands(0);
                      }),
     false, u"1,234,567"},
    {"IntBlankWhenZero", Int<TNuvIntEdit>(0, [](TNuvIntEdit& e) { e.SetBlankWhenZero(true); }), false, u""},
    {"IntMostNegative", Int<TNuvIntEdit>(INT64_MIN, Grouped), false, u"-9,223,372,036,854,775,808"},
    {"FloatZeroPad",
     Real<TNuvFloatEdit>(-1.5,
                         [](TNuvFloatEdit& e) {
                             Pad6(e);
                             e.SetDecimalPlaces(1);
                         }),
     false, u"-001.5"},
    {"FloatBrackets", Real<TNuvFloatEdit>(-1.5, [](TNuvFloatEdit& e) { e.SetNegAsBrackets(true); }), false,
     u"(1.5000)"},
    {"FloatGroupedTrimmed",
     Real<TNuvFloatEdit>(-1234.5,
                         [](TNuvFloatEdit& e) {
                             Grouped(e);
                             e.SetTrimTrailingZeroes(true);
                         }),
     false, u"-1,234.5"},
    {"FloatGroupedGerman", Real<TNuvFloatEdit>(1234.5, Grouped), true, u"1.234,5000"},
    {"FloatPlusSignOnlyForPositives",
     Real<TNuvFloatEdit>(-2.5, [](TNuvFloatEdit& e) { e.SetShowPosSign(true); }), false, u"-2.5000"},
    {"FloatComparisonMark",
     Real<TNuvPosFloatEdit>(10,
                            [](TNuvPosFloatEdit& e) {
                                e.SetShowComparisonType(true);
                                e.SetComparisonType(ecLessEq);
                            }),
     false, u"<= 10.0000"},
    {"FloatScaled", Real<TNuvPosFloatEdit>(5000, [](TNuvPosFloatEdit& e) { e.SetScale(1000); }), false, u"5.0000"},
    {"FloatHuge", Real<TNuvFloatEdit>(1e30L, [](TNuvFloatEdit&) {}), false, u"1E30"},
    {"PercentZeroPad",
     Make<TNuvPercentEdit>([](TNuvPercentEdit& e) {
         Pad6(e);
         e.SetShowPercent(true);
         e.SetDecimalPlaces(0);
         e.SetAsPercentage(7);
     }),
     false, u"00007%"},
    {"PercentNegative",
     Make<TNuvPercentEdit>([](TNuvPercentEdit& e) {
         e.SetShowPercent(true);
         e.SetAsFloat(-0.075);
     }),
     false, u"-7.50%"},
};
INSTANTIATE_TEST_SUITE_P(Num, NumDisplay, ::testing::ValuesIn(kDisplayCases), CaseName<DisplayCase>);

// ============================================================================
// Leaving: conversion, bounds and errors

struct ExitCase {
    const char* Name;
    EditorMaker Maker;
    bool German;
    const char16_t* Keys;
    const char16_t* Message; // null: none, and the focus moves on
    const char16_t* TextAfter;
    std::function<void(TNuvBaseEdit&)> Check;
};

class NumExit : public NumEditFixture, public ::testing::WithParamInterface<ExitCase> {};

// Leaving must either pass quietly and move the focus, or show exactly the row's message and keep
// it. In both cases the text is checked, then any extra check runs, and the globals must be as
// they were.
TEST_P(NumExit, LeaveConvertsChecksAndReports)
{
    const ExitCase& c = GetParam();
    Open(c.Maker, c.German);
    // A copy taken before typing: however the exit ends, the process-wide format settings must
    // equal it afterwards.
    const TFormatSettings before = FormatSettings;
    TypeScript(c.Keys);
    EditorForm::Key(VK_TAB);
    EditorForm::Settle();
    if (c.Message) {
        EXPECT_EQ(Shown(), std::vector<String>{c.Message});
        EXPECT_EQ(EditorForm::Focused(), Edit); // the edit goes on
    } else {
        EXPECT_EQ(Shown(), std::vector<String>{});
        EXPECT_EQ(EditorForm::Focused(), Other);
    }
    EXPECT_EQ(Edit->WindowText(), String(c.TextAfter));
    if (c.Check) c.Check(*Edit);
    // Separators and switches are the process's again, error or not.
    EXPECT_EQ(FormatSettings, before);
    EXPECT_FALSE(ShowPlusSign || BlankZeroValues);
}

// Returns a setup lambda; the bounds keep whatever type the caller gives, ints for the
// whole-number rows and Extended for the float ones.
auto Bounds = [](auto Lower, auto Upper) {
    return [=](auto& e) {
        e.SetBoundsEnabled(true);
        e.SetBoundLower(Lower);
        e.SetBoundUpper(Upper);
    };
};

// "PosWithinBounds" types 0,100, which reads as 100 and sits on the inclusive upper bound.
// "IntPastInt64" is one below INT64_MIN and fails, while INT64_MAX passes.
// "PosPastCardinalKeepsItsText" is 2^32, past 32 bits yet read as an Int64.
// "FloatRoundsToDecimalPlaces" rounds 1.23456 to 1.2346, and that rounded number is the value.
const ExitCase kExitCases[] = {
    {"PosAboveUpper", Make<TNuvPosEdit>(Bounds(0, 100)), false, u"150",
     u"Your entered Value is above the acceptable limit of 100", u"150", nullptr},
    {"PosBelowLower", Make<TNuvPosEdit>(Bounds(10, 100)), false, u"5",
     u"Your entered Value is below the acceptable limit of 10", u"5", nullptr},
    {"PosWithinBounds", Make<TNuvPosEdit>(Bounds(10, 100)), false, u"0,100", nullptr, u"100", nullptr},
    {"IntThirtyDigits", Make<TNuvIntEdit>(), false, u"123456789012345678901234567890",
     u"'123456789012345678901234567890' is not a valid integer value", u"123456789012345678901234567890", nullptr},
    {"IntPastInt64", Make<TNuvIntEdit>(), false, u"-9223372036854775809",
     u"'-9223372036854775809' is not a valid integer value", u"-9223372036854775809", nullptr},
    {"IntLargestInt64", Make<TNuvIntEdit>(), false, u"9223372036854775807", nullptr, u"9223372036854775807",
     [](TNuvBaseEdit& e) { EXPECT_EQ(As<TNuvIntEdit>(&e).GetAsInt64(), INT64_MAX); }},
    {"PosPastCardinalKeepsItsText", Make<TNuvPosEdit>(), false, u"4294967296", nullptr, u"4294967296",
     [](TNuvBaseEdit& e) { EXPECT_EQ(As<TNuvPosEdit>(&e).GetAsInt64(), 4294967296LL); }},
    {"IntStraySignWithoutToggling", Make<TNuvIntEdit>([](TNuvIntEdit& e) { e.SetUseSignToggling(false); }), false,
     u"5-", u"'5-' is not a valid integer value", u"5-", nullptr},
    {"IntLoneSignIsZero", Make<TNuvIntEdit>(), false, u"-", nullptr, u"0", nullptr},
    {"FloatLoneSeparatorIsZero", Make<TNuvFloatEdit>(), false, u".", nullptr, u"0.0000", nullptr},
    {"FloatTrimsTrailingZeroes", Make<TNuvFloatEdit>([](TNuvFloatEdit& e) { e.SetTrimTrailingZeroes(true); }), false,
     u"3.10", nullptr, u"3.1", nullptr},
    {"FloatRoundsToDecimalPlaces", Make<TNuvFloatEdit>(), false, u"1.23456", nullptr, u"1.2346",
     [](TNuvBaseEdit& e) { EXPECT_EQ(As<TNuvFloatEdit>(&e).GetAsFloat(), 1.2346L); }},
    {"FloatComparisonMarkRead", Make<TNuvPosFloatEdit>([](TNuvPosFloatEdit& e) { e.SetShowComparisonType(true); }),
     false, u"<>7", nullptr, u"<> 7.0000",
     [](TNuvBaseEdit& e) {
         // The typed "<>" becomes the comparison type, and only the number 7 is the value.
         EXPECT_EQ(As<TNuvPosFloatEdit>(&e).GetComparisonType(), ecNotEqual);
         EXPECT_EQ(As<TNuvPosFloatEdit>(&e).GetAsFloat(), 7);
     }},
    {"FloatBracketsAreNegative", Make<TNuvFloatEdit>([](TNuvFloatEdit& e) { e.SetNegAsBrackets(true); }), false,
     u"(2)", nullptr, u"(2.0000)", [](TNuvBaseEdit& e) { EXPECT_EQ(As<TNuvFloatEdit>(&e).GetAsFloat(), -2); }},
    {"FloatScale", Make<TNuvPosFloatEdit>([](TNuvPosFloatEdit& e) { e.SetScale(1000); }), false, u"5", nullptr,
     u"5.0000",
     [](TNuvBaseEdit& e) {
         // With a scale of 1000 the typed 5 is the value 5000, and the scaled reading gives 5
         // back.
         EXPECT_EQ(As<TNuvPosFloatEdit>(&e).GetAsFloat(), 5000);
         EXPECT_EQ(As<TNuvPosFloatEdit>(&e).GetAsScaledFloat(), 5);
     }},
    {"FloatAboveUpper",
     Make<TNuvFloatEdit>([](TNuvFloatEdit& e) {
         // The setup lambda from Bounds is called on the editor directly, so it can be combined
         // with the decimal setting; the message then prints the bound with two decimals.
         Bounds(0.0L, 10.0L)(e);
         e.SetDecimalPlaces(2);
     }),
     false, u"10.5", u"Your entered Value is above the acceptable limit of 10.00", u"10.50", nullptr},
    {"FloatBelowLowerGerman",
     Make<TNuvFloatEdit>([](TNuvFloatEdit& e) {
         Bounds(-1.5L, 10.0L)(e);
         e.SetDecimalPlaces(2);
     }),
     true, u"-2", u"Your entered Value is below the acceptable limit of -1,50", u"-2,00", nullptr},
    {"FloatCustomSeparatorsInTheBoundMessage",
     Make<TNuvFloatEdit>([](TNuvFloatEdit& e) {
         Bounds(0.0L, 2.5L)(e);
         e.SetDecimalPlaces(1);
         // The bound message uses the editor's custom decimal comma, not the process's dot: 2.5 is
         // printed as 2,5.
         e.SetCustomSeparators(true);
         e.SetCustomDecimal(u',');
         e.SetCustomThousands(u' ');
     }),
     false, u"3", u"Your entered Value is above the acceptable limit of 2,5", u"3,0", nullptr},
    {"PercentScaled", Make<TNuvPercentEdit>(), false, u"12.5%", nullptr, u"12.50",
     [](TNuvBaseEdit& e) {
         // "12.5%" is 12.5 as a percentage and 0.125 as the float value.
         EXPECT_EQ(As<TNuvPercentEdit>(&e).GetAsPercentage(), 12.5);
         EXPECT_EQ(As<TNuvPercentEdit>(&e).GetAsFloat(), 0.125L);
     }},
    {"PercentBelowLower", Make<TNuvPercentEdit>(Bounds(0.0L, 100.0L)), false, u"-5",
     u"Your entered Value is below the acceptable limit of 0.00", u"-5.00", nullptr},
};
INSTANTIATE_TEST_SUITE_P(Num, NumExit, ::testing::ValuesIn(kExitCases), CaseName<ExitCase>);

// Text the editor cannot read (from code or the cell) stays as it is until the exit
// reports it; text it can read is shown in its format at once.
struct LoadCase {
    const char* Name;
    EditorMaker Maker;
    const char16_t* Text;
    const char16_t* Shown;
    const char16_t* Message; // on leaving (null: none)
};

class NumLoad : public NumEditFixture, public ::testing::WithParamInterface<LoadCase> {};

// Text set from code is checked as shown right away, and again on Tab, where only unreadable text
// gives a message and keeps the focus.
TEST_P(NumLoad, TextFromCodeShownOrKeptForTheExit)
{
    const LoadCase& c = GetParam();
    Open(c.Maker);
    Edit->SetText(c.Text);
    EXPECT_EQ(Edit->WindowText(), String(c.Shown));
    EditorForm::Key(VK_TAB);
    EditorForm::Settle();
    EXPECT_EQ(Shown(), c.Message ? std::vector<String>{c.Message} : std::vector<String>{});
    EXPECT_EQ(EditorForm::Focused(), c.Message ? static_cast<TWinControl*>(Edit) : Other);
}

// " 1,234 " loses its blanks and its separator. 1e4000 is accepted and shown as 1E4000, while
// 1e5000 is kept and refused on leaving. "(12%)" reads its brackets as negative and shows -12.00.
const LoadCase kLoadCases[] = {
    {"IntReadable", Make<TNuvIntEdit>(), u" 1,234 ", u"1234", nullptr},
    {"IntNotANumber", Make<TNuvIntEdit>(), u"12abc", u"12abc", u"'12abc' is not a valid integer value"},
    {"IntThirtyDigits", Make<TNuvIntEdit>(), u"123456789012345678901234567890", u"123456789012345678901234567890",
     u"'123456789012345678901234567890' is not a valid integer value"},
    {"FloatExponentInRange", Make<TNuvFloatEdit>(), u"1e4000", u"1E4000", nullptr},
    {"FloatExponentOutOfRange", Make<TNuvFloatEdit>(), u"1e5000", u"1e5000",
     u"'1e5000' is not a valid floating point value"},
    {"FloatTwoSeparators", Make<TNuvFloatEdit>(), u"1.2.3", u"1.2.3", u"'1.2.3' is not a valid floating point value"},
    {"FloatLoneSign", Make<TNuvFloatEdit>(), u"-", u"0.0000", nullptr},
    {"PercentWithSign", Make<TNuvPercentEdit>(), u"(12%)", u"-12.00", nullptr},
};
INSTANTIATE_TEST_SUITE_P(Num, NumLoad, ::testing::ValuesIn(kLoadCases), CaseName<LoadCase>);

// ============================================================================
// Grouping while typing

struct GroupCase {
    const char* Name;
    EditorMaker Maker;
    const char16_t* Keys;
    const char16_t* Text;
    Integer Caret;
};

class NumGrouping : public NumEditFixture, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(NumGrouping, RegroupsAndKeepsTheCaretBehindTheSameDigit)
{
    const GroupCase& c = GetParam();
    Open(c.Maker);
    TypeScript(c.Keys);
    EXPECT_EQ(Edit->WindowText(), String(c.Text));
    // The caret is counted in characters, separators included, and nothing may be left selected.
    EXPECT_EQ(Edit->GetSelStart(), c.Caret);
    EXPECT_EQ(Edit->GetSelLength(), 0);
}

// essAuto regroups on every key, which the grouping rows check together with the caret.
auto AutoGroup = [](TNuvBaseNumericEdit& e) { e.SetThousandSeparators(essAuto); };
auto AutoLakh = [](TNuvBaseNumericEdit& e) {
    e.SetThousandSeparators(essAuto);
    e.SetLakhFormatting(true);
};

// In "DigitInside", 123456 groups as 123,456 and two Lefts put the caret before 56; the 9 makes
// 1234956, shown as 1,234,956 with the caret after the 9 at position 7. In "DeletingASeparator",
// Del after the 1 takes the comma, the digits regroup as 1,234 and the caret stays at 1. "Typing"
// ends at 9, the full length.
const GroupCase kGroupCases[] = {
    {"Typing", Make<TNuvIntEdit>(AutoGroup), u"1234567", u"1,234,567", 9},
    {"Lakh", Make<TNuvIntEdit>(AutoLakh), u"1234567", u"12,34,567", 9},
    {"DigitInFront", Make<TNuvIntEdit>(AutoGroup), u"234567{Home}1", u"1,234,567", 1},
    {"DigitInside", Make<TNuvIntEdit>(AutoGroup), u"123456{Left}{Left}9", u"1,234,956", 7},
    {"Backspace", Make<TNuvIntEdit>(AutoGroup), u"1234567{Bksp}", u"123,456", 7},
    {"DeletingASeparator", Make<TNuvIntEdit>(AutoGroup), u"1234{Home}{Right}{Del}", u"1,234", 1},
    {"Negative", Make<TNuvIntEdit>(AutoGroup), u"-1234567", u"-1,234,567", 10},
    {"DecimalsStayUngrouped", Make<TNuvFloatEdit>(AutoGroup), u"1234567.891234", u"1,234,567.891234", 16},
};
INSTANTIATE_TEST_SUITE_P(Num, NumGrouping, ::testing::ValuesIn(kGroupCases), CaseName<GroupCase>);

// ShowThousandSeparators reads the style: essAuto reads true. Setting false gives essNone, and
// setting true gives essExit, not essAuto again.
TEST_F(NumEditFixture, ShowThousandSeparatorsMirrorsTheStyle)
{
    Open(Make<TNuvIntEdit>());
    auto& e = As<TNuvIntEdit>(Edit);
    e.SetThousandSeparators(essAuto);
    EXPECT_TRUE(e.GetShowThousandSeparators());
    e.SetShowThousandSeparators(false);
    EXPECT_EQ(e.GetThousandSeparators(), essNone);
    e.SetShowThousandSeparators(true);
    EXPECT_EQ(e.GetThousandSeparators(), essExit);
}

// ============================================================================
// Paste: whole or not at all

struct PasteCase {
    const char* Name;
    EditorMaker Maker;
    bool German;
    const char16_t* Keys; // before the paste
    const char* Clipboard;
    const char16_t* Text; // after it
    bool Refused;
};

class NumPaste : public NumEditFixture, public ::testing::WithParamInterface<PasteCase> {};

// Messages are cleared after the setup keys, so any beep counted comes from the paste; the editor
// must not be null afterwards either.
TEST_P(NumPaste, PasteGoesInWholeOrNotAtAll)
{
    const PasteCase& c = GetParam();
    Open(c.Maker, c.German);
    TypeScript(c.Keys);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.Clipboard));
    Messages.Clear();
    EditorForm::Key('V', {ssCtrl});
    EXPECT_EQ(Edit->WindowText(), String(c.Text));
    EXPECT_EQ(Messages.Beeps().size(), c.Refused ? 1u : 0u);
    EXPECT_FALSE(Edit->GetNull());
}

// "FirstLineTrimmed" inserts only the first line, without its blanks, at the caret after 45.
// "SignInsideRefused" would put a minus after 12. With German marks the US number "1,234.56" is
// refused. "PastForceDecimalsRefused" leaves the empty editor showing 0.00.
const PasteCase kPasteCases[] = {
    {"Digits", Make<TNuvIntEdit>(), false, u"45", "123", u"45123", false},
    {"FirstLineTrimmed", Make<TNuvIntEdit>(), false, u"45", " 77 \nsecond line", u"4577", false},
    {"OverSelection", Make<TNuvIntEdit>(), false, u"45{All}", "-9", u"-9", false},
    {"LettersRefused", Make<TNuvIntEdit>(), false, u"45", "12a", u"45", true},
    {"SignInsideRefused", Make<TNuvIntEdit>(), false, u"12", "-5", u"12", true},
    {"SecondSeparatorRefused", Make<TNuvFloatEdit>(), false, u"2.3", "1.5", u"2.3", true},
    {"ExponentRefused", Make<TNuvFloatEdit>(), false, u"", "1e4000", u"", true},
    {"PastForceDecimalsRefused", Make<TNuvFloatEdit>(Force2), false, u"", "3.14159", u"0.00", true},
    {"GermanNumber", Make<TNuvFloatEdit>(), true, u"", "-1.234,56", u"-1.234,56", false},
    {"USNumberInGermanRefused", Make<TNuvFloatEdit>(), true, u"", "1,234.56", u"", true},
    {"GroupedWhilePasting", Make<TNuvIntEdit>(AutoGroup), false, u"", "1234567", u"1,234,567", false},
    {"IntoTheNullDisplay",
     Make<TNuvIntEdit>([](TNuvIntEdit& e) {
         // The value comes before null, so the paste must replace the null display and not add to
         // the 3.
         e.SetAsInteger(3);
         e.SetNull(true);
     }),
     false, u"", "42", u"42", false},
};
INSTANTIATE_TEST_SUITE_P(Num, NumPaste, ::testing::ValuesIn(kPasteCases), CaseName<PasteCase>);

// ============================================================================
// Values, full precision, auto advance, separators put back

TEST_F(NumEditFixture, ValueAccessorsKeepTheirWidths)
{
    Open(Make<TNuvPosEdit>());
    auto& e = As<TNuvPosEdit>(Edit);
    // 4000000000 fits a LongWord; read as a signed 32-bit Integer it wraps to 4000000000 -
    // 4294967296 = -294967296.
    e.SetAsLongWord(4000000000u);
    EXPECT_EQ(e.GetAsInt64(), 4000000000LL);
    EXPECT_EQ(e.GetAsInteger(), -294967296);
    // -1 read as a LongWord is 4294967295, that is 2^32-1, while the text still shows -1.
    e.SetAsInteger(-1);
    EXPECT_EQ(e.GetAsLongWord(), 4294967295u);
    EXPECT_EQ(e.WindowText(), u"-1");
    // A value given to a null editor leaves the null state.
    e.SetNull(true);
    e.SetAsInteger(-1);
    EXPECT_FALSE(e.GetNull());
    EXPECT_EQ(e.WindowText(), u"-1");
}

TEST_F(NumEditFixture, PercentScaledAndScale)
{
    Open(Make<TNuvPercentEdit>());
    auto& p = As<TNuvPercentEdit>(Edit);
    // With Scaled on, the float 0.25 is 25 percent, shown as 25.00.
    p.SetAsFloat(0.25L);
    EXPECT_EQ(p.GetAsPercentage(), 25);
    EXPECT_EQ(p.WindowText(), u"25.00");
    p.SetScaled(false); // the fraction stays the value
    EXPECT_EQ(p.GetAsFloat(), 0.25L);
    EXPECT_EQ(p.GetAsPercentage(), 0.25L);
    EXPECT_EQ(p.WindowText(), u"0.25");

    auto* f = F.Add<TNuvPosFloatEdit>(100);
    // A negative scale reads back as its magnitude, and 0 reads back as 1.
    f->SetScale(-1000);
    EXPECT_EQ(f->GetScale(), 1000);
    f->SetScale(0);
    EXPECT_EQ(f->GetScale(), 1);
}

TEST_F(NumEditFixture, FullAccuracyKeepsAnUnchangedValue)
{
    Open(Make<TNuvPosFloatEdit>([](TNuvPosFloatEdit& e) { e.SetFullAccuracy(true); }));
    auto& e = As<TNuvPosFloatEdit>(Edit);
    // 1/3 shows as 0.3333, but the value comes through Tab unchanged as long as the text is not
    // edited.
    e.SetAsFloat(1.0L / 3);
    EXPECT_EQ(e.WindowText(), u"0.3333");
    EditorForm::Key(VK_TAB);
    EXPECT_EQ(e.GetAsFloat(), 1.0L / 3);
    // A changed text is read.
    F.Focus(Edit);
    e.SelectAll();
    TypeScript(u"0.5{Tab}");
    EXPECT_EQ(e.GetAsFloat(), 0.5L);
    // Switching it off reads the text as shown.
    e.SetAsFloat(1.0L / 3);
    // Turning full accuracy off rereads the shown 0.3333.
    e.SetFullAccuracy(false);
    EXPECT_EQ(e.GetAsFloat(), 0.3333L);
}

TEST_F(NumEditFixture, FullAccuracyEditShowsAllDigitsWhileEditing)
{
    Open(Make<TNuvFloatEdit>([](TNuvFloatEdit& e) {
        e.SetFullAccuracy(true);
        e.SetFullAccuracyEdit(true);
    }));
    auto& e = As<TNuvFloatEdit>(Edit);
    // The focus is put elsewhere first, so the value is set while the editor shows its four-place
    // display.
    F.Focus(Other);
    e.SetAsFloat(-2.0L / 3);
    EXPECT_EQ(e.WindowText(), u"-0.6667");
    // Focused, the editor shows every digit of the stored value; Tab returns to four places, and
    // the value stays within 1e-17 of -2/3.
    F.Focus(Edit);
    EXPECT_EQ(e.WindowText(), u"-0.666666666666666667");
    EditorForm::Key(VK_TAB);
    EXPECT_EQ(e.WindowText(), u"-0.6667");
    EXPECT_NEAR(static_cast<double>(e.GetAsFloat()), -2.0 / 3, 1e-17);
}

TEST_F(NumEditFixture, AutoAdvanceWhenFullOrAllDecimalsTyped)
{
    Open(Make<TNuvFloatEdit>([](TNuvFloatEdit& e) {
        e.SetAutoAdvDecimals(true);
        e.SetDecimalPlaces(2);
    }));
    // AutoAdvDecimals alone makes GetAutoAdvance read true.
    EXPECT_TRUE(Edit->GetAutoAdvance());
    // 12.3 has one of the two decimals, so the focus stays; the second decimal moves it on.
    TypeScript(u"12.3");
    EXPECT_EQ(EditorForm::Focused(), Edit);
    TypeScript(u"4");
    EXPECT_EQ(EditorForm::Focused(), Other);
    EXPECT_EQ(Edit->WindowText(), u"12.34");

    auto* i = F.Add<TNuvIntEdit>(100);
    i->SetAutoAdvance(true);
    i->SetMaxLength(3);
    F.Focus(i);
    // Moving the caret with one digit still missing does not advance; the third digit fills
    // MaxLength 3 and moves the focus.
    TypeScript(u"12{Left}{Right}");
    EXPECT_EQ(EditorForm::Focused(), i);
    TypeScript(u"3");
    EXPECT_NE(EditorForm::Focused(), i);
}

TEST_F(NumEditFixture, SeparatorsAndSwitchesPutBackWhenAConversionFails)
{
    Open(Make<TNuvFloatEdit>([](TNuvFloatEdit& e) {
        e.SetCustomSeparators(true);
        e.SetCustomDecimal(u';');
        e.SetCustomThousands(u'_');
        e.SetShowPosSign(true);
        e.SetBlankWhenZero(true);
        // The handler runs while the editor's separators are in force, so it sees ';' as the
        // decimal.
        e.SetOnConvert([](TObject*, const String& Text, Extended& Value) {
            // Reads under the editor's separators, and fails on demand.
            EXPECT_EQ(FormatSettings.DecimalSeparator, u';');
            if (Text == u"13") throw EConvertError(u"Unlucky number");
            Value = TextToFloat(Text);
        });
    }));
    // 2;5 is converted while typing, before any Tab, and right afterwards the process decimal is
    // '.' again.
    TypeScript(u"2;5");
    EXPECT_EQ(As<TNuvFloatEdit>(Edit).GetAsFloat(), 2.5L);
    EXPECT_EQ(FormatSettings.DecimalSeparator, u'.');
    Edit->SelectAll();
    // The handler's exception becomes the shown message and the focus stays; both separators and
    // both switches are back as before.
    TypeScript(u"13{Tab}");
    EXPECT_EQ(Shown(), std::vector<String>{u"Unlucky number"});
    EXPECT_EQ(EditorForm::Focused(), Edit);
    EXPECT_EQ(FormatSettings.DecimalSeparator, u'.');
    EXPECT_EQ(FormatSettings.ThousandSeparator, u',');
    EXPECT_FALSE(ShowPlusSign || BlankZeroValues);
}

TEST_F(NumEditFixture, SignChangeRecoloursAndNotifies)
{
    int changes = 0;
    Open(Make<TNuvIntEdit>([&](TNuvIntEdit& e) { e.SetOnSignChange([&](TObject*) { ++changes; }); }));
    TypeScript(u"5");
    EXPECT_EQ(Edit->GetSign(), 1);
    TypeScript(u"-");
    EXPECT_EQ(Edit->GetSign(), -1);
    TypeScript(u"{All}0");
    EXPECT_EQ(Edit->GetSign(), 0);
    // Three changes: 0 to +1 on the 5, to -1 on the minus, and back to 0 when 0 replaces the text.
    EXPECT_EQ(changes, 3);
}

TEST_F(NumEditFixture, BracketsFollowTheControllersFormatGroup)
{
    Open(Make<TNuvFloatEdit>([](TNuvFloatEdit& e) { e.SetAsFloat(-1.5); }));
    auto& e = As<TNuvFloatEdit>(Edit);
    // Owned by the form, so it is freed with it.
    auto* ctrl = new TNuvUICtrl(F.Form);
    ctrl->SetNegAsBrackets(true);
    // With only eutColorSet in UIUsage the controller's brackets are ignored and the editor's own
    // setting, off here, applies.
    e.SetUIUsage({eutColorSet});
    e.SetUICtrl(ctrl);
    EXPECT_EQ(e.WindowText(), u"-1.5000");
    // With every usage the controller's NegAsBrackets decides, and changing it later redisplays
    // the editor.
    e.SetUIUsage(AllUIUsage);
    EXPECT_EQ(e.WindowText(), u"(1.5000)");
    ctrl->SetNegAsBrackets(false); // the controller redisplays its editors
    EXPECT_EQ(e.WindowText(), u"-1.5000");
    e.SetNegAsBrackets(true); // the own setting counts only without the format group
    EXPECT_EQ(e.WindowText(), u"-1.5000");
    e.SetUIUsage({eutColorSet});
    EXPECT_EQ(e.WindowText(), u"(1.5000)");
}

// In a plain Qt dialog: the keys filter, Enter leaves along Qt's focus chain and the
// value is shown in the editor's format.
TEST(NumEditPlainLayout, FloatEditInADialog)
{
    // The guard comes before any global is changed: English marks with a decimal comma, and Enter
    // acting as Tab.
    GlobalsGuard guard;
    UseEnglishFormat(u',', u'.');
    DefaultEnterAsTab = true;
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = new TNuvFloatEdit(nullptr);
    // The editor gets the dialog as parent, and its widget goes into the layout ahead of the line
    // edit, so Qt's focus chain leads from it to after.
    edit->SetParent(&dialog);
    edit->SetTrimTrailingZeroes(true);
    auto* after = new QLineEdit(&dialog);
    layout->addWidget(edit->Widget());
    layout->addWidget(after);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Keys go to the focused widget, so the dialog must be the active window before typing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    edit->SetFocus();
    EditorForm::Settle();
    // The 'x' is filtered out; Enter then leaves through Qt's focus chain and trims 3,10 to 3,1.
    TypeScript(u"3,10x");
    EXPECT_EQ(edit->WindowText(), u"3,10");
    EditorForm::Key(VK_RETURN);
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_EQ(edit->WindowText(), u"3,1");
    EXPECT_EQ(edit->GetAsFloat(), 3.1L);
}

} // namespace
} // namespace tarvik::test
