// The fraction editor: mixed fractions and decimals as typed, the three views in step,
// the two displays, and what leaving does with text that is no fraction, a zero
// denominator or a number past the fields' 32 bits: a clear message, the edit kept.
#include "support/ModalAnswerer.h"
#include "EditorsTestUtil.h"
#include "NumEditTestUtil.h"
#include "compute/TarvikFractions.h"
#include "editors/TarvikFractionEdit.h"
#include <cmath>

namespace tarvik::test {
namespace {

// Takes the sign first, though the struct takes it last, so the tables read like the typed text:
// Fr(true, 0, 1, 4) is -1/4.
TNuvMixedFraction Fr(bool Negative, Cardinal Whole, Cardinal Numerator, Cardinal Denominator)
{
    return TNuvMixedFraction{Whole, Numerator, Denominator, Negative};
}

// True when MixedFractionsDiffer finds no difference; every comparison in this file passes its
// flag as true.
bool Same(const TNuvMixedFraction& A, const TNuvMixedFraction& B)
{
    return !MixedFractionsDiffer(A, B, true);
}

class FractEdit : public ::testing::Test {
protected:
    // Sets the separators first, then adds the fraction editor and, below it, a plain editor for
    // the focus to move to on Tab. Setup runs before the form is shown, so settings such as the
    // display or DecimalsFract are in place before any key. Messages are cleared after focusing,
    // so each test sees only what its own steps produced.
    TNuvFractEdit* Open(bool German = false, std::function<void(TNuvFractEdit&)> Setup = nullptr)
    {
        // German swaps the marks to a comma decimal and a dot for thousands, as the cases "2,375"
        // and "1.000 1/4" type them.
        if (German) UseEnglishFormat(u',', u'.');
        else UseEnglishFormat();
        Edit = F.Add<TNuvFractEdit>(10);
        Edit->SetWidth(200);
        if (Setup) Setup(*Edit);
        Other = F.Add<TTarvikEdit>(60);
        F.Show();
        F.Focus(Edit);
        Messages.Clear();
        return Edit;
    }
    std::vector<String> Shown() const { return Messages.Texts(); }
    // Selecting all first makes the keys replace what the editor showed instead of going in at the
    // caret.
    void TypeOver(const String& Keys)
    {
        Edit->SelectAll();
        TypeScript(Keys);
    }
    // Whether leaving succeeded is told by where the focus ends up: on Other when the text was
    // accepted, still on Edit when it was not.
    static void Leave() { EditorForm::Key(VK_TAB); }

    // Declared before the form, so it is built first and destroyed last, after the form has freed
    // the editors it owns.
    GlobalsGuard Guard;
    EditorForm F;
    AnsweredMessages Messages;
    TNuvFractEdit* Edit = nullptr;
    TTarvikEdit* Other = nullptr;
};

// One row: the keys are typed over a freshly opened editor, and every field after Keys is what the
// editor must hold once Tab has left it.
struct TypeCase {
    const char* Name;
    bool German;
    std::function<void(TNuvFractEdit&)> Setup;
    const char16_t* Keys;
    const char16_t* Left; // the text once left
    // Compared exactly with GetAsFloat; its sign also gives the expected GetSign: -1, 0 or 1.
    Extended Value;
    TNuvMixedFraction Fraction;
};

class FractTyping : public FractEdit, public ::testing::WithParamInterface<TypeCase> {};

// Accepted input must leave with no message, move the focus on, and then agree in all four views:
// text, float, fraction and sign.
TEST_P(FractTyping, TheViewsAgreeWithWhatWasTyped)
{
    const TypeCase& c = GetParam();
    Open(c.German, c.Setup);
    TypeOver(c.Keys);
    Leave();
    EXPECT_EQ(Shown(), std::vector<String>{});
    EXPECT_EQ(EditorForm::Focused(), Other);
    EXPECT_EQ(Edit->WindowText(), c.Left);
    EXPECT_EQ(Edit->GetAsFloat(), c.Value);
    // On a mismatch the streamed text shows the fraction the editor really holds.
    EXPECT_TRUE(Same(Edit->GetAsFraction(), c.Fraction)) << ToUtf8(MixedFractionToText(Edit->GetAsFraction()));
    EXPECT_EQ(Edit->GetSign(), c.Value < 0 ? -1 : c.Value > 0 ? 1 : 0);
}

// Digits(D) returns a setup lambda capturing D, so one row can ask for two decimals and another
// for three.
auto Digits = [](Byte D) { return [D](TNuvFractEdit& e) { e.SetDecimalsFract(D); }; };
auto AsFloat = [](TNuvFractEdit& e) { e.SetFractionDisplay(eftFloat); };

// In "DecimalBecomesAFraction", 2.375 is 2375/1000, which reduces to 19/8 and is shown as 2 3/8.
// "DecimalsFract2" keeps only 0.33 of 0.333, so 33/100. "EmptyDenominatorIsOne" reads "3/" as 3/1
// and keeps the text as typed. "LargestWholePart" uses 2^32-1 = 4294967295; one more is among the
// bad cases.
const TypeCase kTypeCases[] = {
    {"Mixed", false, nullptr, u"2 3/8", u"2 3/8", 2.375L, Fr(false, 2, 3, 8)},
    {"ShownAsTypedNotReduced", false, nullptr, u"1 2/4", u"1 2/4", 1.5L, Fr(false, 1, 2, 4)},
    {"Simple", false, nullptr, u"-1/4", u"-1/4", -0.25L, Fr(true, 0, 1, 4)},
    {"Whole", false, nullptr, u"5", u"5", 5, Fr(false, 5, 0, 1)},
    {"EmptyDenominatorIsOne", false, nullptr, u"3/", u"3/", 3, Fr(false, 0, 3, 1)},
    {"NegativeZeroWholeKeepsItsSign", false, nullptr, u"-0 1/2", u"-0 1/2", -0.5L, Fr(true, 0, 1, 2)},
    {"ThousandsInANumber", false, nullptr, u"1,000 1/2", u"1,000 1/2", 1000.5L, Fr(false, 1000, 1, 2)},
    {"DecimalBecomesAFraction", false, nullptr, u"2.375", u"2 3/8", 2.375L, Fr(false, 2, 3, 8)},
    {"DecimalsFract3", false, Digits(3), u"0.333", u"333/1000", 0.333L, Fr(false, 0, 333, 1000)},
    {"DecimalsFract2", false, Digits(2), u"0.333", u"33/100", 0.33L, Fr(false, 0, 33, 100)},
    {"DecimalDisplay", false, AsFloat, u"2 3/8", u"2.3750", 2.375L, Fr(false, 2, 3, 8)},
    {"DecimalDisplayTrimmed", false,
     [](TNuvFractEdit& e) {
         // The decimal display rounds to four places; trimming then turns -2.50 into -2.5.
         e.SetFractionDisplay(eftFloat);
         e.SetTrimTrailingZeroes(true);
     },
     u"-2.50", u"-2.5", -2.5L, Fr(true, 2, 1, 2)},
    {"GermanDecimal", true, nullptr, u"2,375", u"2 3/8", 2.375L, Fr(false, 2, 3, 8)},
    {"GermanDecimalDisplay", true, AsFloat, u"1.000 1/4", u"1000,2500", 1000.25L, Fr(false, 1000, 1, 4)},
    {"LargestWholePart", false, nullptr, u"4294967295 1/2", u"4294967295 1/2", 4294967295.5L,
     Fr(false, 4294967295u, 1, 2)},
    {"NoNegativeInput", false, [](TNuvFractEdit& e) { e.SetAllowNegInput(false); }, u"-1/4", u"1/4", 0.25L,
     Fr(false, 0, 1, 4)},
    {"OnlyFractionCharacters", false, nullptr, u"1a/2(", u"1/2", 0.5L, Fr(false, 0, 1, 2)},
};
// Each instance is named after its row's Name, so a failure reports the case by name.
INSTANTIATE_TEST_SUITE_P(Typing, FractTyping, ::testing::ValuesIn(kTypeCases),
                         [](const ::testing::TestParamInfo<TypeCase>& i) { return std::string(i.param.Name); });

// The editor holds 7 before the keys are typed over it, and Message is the single text expected on
// leaving.
struct BadCase {
    const char* Name;
    const char16_t* Keys;
    const char16_t* Message;
};

class FractBad : public FractEdit, public ::testing::WithParamInterface<BadCase> {};

TEST_P(FractBad, LeavingSaysWhatIsWrongAndKeepsTheText)
{
    const BadCase& c = GetParam();
    Open();
    // A known value first, so the corrected 7/8 read at the end must come from the new text.
    Edit->SetAsFloat(7);
    // Typing is tolerant: nothing is said until the editor is left.
    TypeOver(c.Keys);
    EXPECT_EQ(Shown(), std::vector<String>{});
    Leave();
    // Exactly one message, the focus kept in the editor, and the bad text kept character for
    // character.
    EXPECT_EQ(Shown(), std::vector<String>{c.Message});
    EXPECT_EQ(EditorForm::Focused(), Edit);
    EXPECT_EQ(Edit->WindowText(), c.Keys);
    // Corrected, it goes.
    TypeOver(u"7/8");
    Leave();
    EXPECT_EQ(EditorForm::Focused(), Other);
    EXPECT_EQ(Edit->GetAsFloat(), 0.875L);
}

// There are four kinds of message: a zero denominator, text outside the fraction grammar, a number
// past 32 bits (4294967296 is 2^32) and, when a decimal separator is typed, a failed float
// reading. That is why "2.5/3" fails as a floating point value rather than as a fraction.
const BadCase kBadCases[] = {
    {"ZeroDenominator", u"1/0", u"Denominator cannot be 0"},
    {"MixedZeroDenominator", u"2 3/0", u"Denominator cannot be 0"},
    {"NegativeDenominator", u"3/-4", u"'3/-4' is not a valid fraction"},
    {"NegativeNumerator", u"2 -3/4", u"'2 -3/4' is not a valid fraction"},
    {"LoneSign", u"- 3/4", u"'- 3/4' is not a valid fraction"},
    {"ThirdNumber", u"2 3/8 5", u"'2 3/8 5' is not a valid fraction"},
    {"TwoSlashes", u"3/4/5", u"'3/4/5' is not a valid fraction"},
    {"NoNumerator", u"/8", u"'/8' is not a valid fraction"},
    {"WholePastThirtyTwoBits", u"4294967296", u"'4294967296' is outside the range of a fraction"},
    {"NumeratorPastThirtyTwoBits", u"99999999999/2", u"'99999999999/2' is outside the range of a fraction"},
    {"DenominatorPastThirtyTwoBits", u"1/4294967296", u"'1/4294967296' is outside the range of a fraction"},
    {"DecimalPastThirtyTwoBits", u"5000000000.5", u"'5000000000.5' is outside the range of a fraction"},
    {"TwoDecimalSeparators", u"1.2.3", u"'1.2.3' is not a valid floating point value"},
    {"DecimalAndSlash", u"2.5/3", u"'2.5/3' is not a valid floating point value"},
};
INSTANTIATE_TEST_SUITE_P(Bad, FractBad, ::testing::ValuesIn(kBadCases),
                         [](const ::testing::TestParamInfo<BadCase>& i) { return std::string(i.param.Name); });

TEST_F(FractEdit, FullAccuracyKeepsAValueWhileItsDecimalTextIsUntouched)
{
    Open(false, AsFloat);
    // Shown to four places as 0.3333, yet the value stays exactly 1/3 while the text is untouched,
    // even across Tab; the fraction view is 333333333/1000000000.
    Edit->SetAsFloat(1.0L / 3);
    EXPECT_EQ(Edit->WindowText(), u"0.3333");
    EXPECT_EQ(Edit->GetAsFloat(), 1.0L / 3);
    EXPECT_TRUE(Same(Edit->GetAsFraction(), Fr(false, 0, 333333333, 1000000000)));
    Leave();
    EXPECT_EQ(Edit->GetAsFloat(), 1.0L / 3);
    // Without full accuracy the value is read back from the shown text, 0.3333.
    Edit->SetFullAccuracy(false);
    EXPECT_EQ(Edit->GetAsFloat(), 0.3333L);
    // In the expression display the value is the fraction shown.
    Edit->SetFractionDisplay(eftExpr);
    Edit->SetAsFloat(0.125L);
    EXPECT_EQ(Edit->WindowText(), u"1/8");
    // With two decimals 0.125 becomes 0.12, that is 12/100, reduced to 3/25.
    Edit->SetDecimalsFract(2);
    EXPECT_EQ(Edit->WindowText(), u"3/25"); // 0.125 to two places: 0.12
}

TEST_F(FractEdit, ValueSettersAndArithmeticKeepTheViewsInStep)
{
    Open();
    // 1 2/4 reads as 1.5; Reduce then rewrites the text in lowest terms.
    Edit->SetAsExpr(u"1 2/4");
    EXPECT_EQ(Edit->GetAsFloat(), 1.5L);
    Edit->Reduce();
    EXPECT_EQ(Edit->WindowText(), u"1 1/2");
    Edit->SetAsFraction(Fr(false, 0, 1, 2));
    Edit->Add(Fr(false, 0, 1, 3));
    EXPECT_EQ(Edit->GetAsExpr(), u"5/6");
    // 5/6 minus one whole is -1/6, and the sign follows.
    Edit->Subtract(Fr(false, 1, 0, 1));
    EXPECT_EQ(Edit->WindowText(), u"-1/6");
    EXPECT_EQ(Edit->GetSign(), -1);
    // -1/6 times -3 is 3/6, expected reduced to 1/2; inverting that gives 2.
    Edit->Multiply(Fr(true, 3, 0, 1));
    EXPECT_EQ(Edit->WindowText(), u"1/2");
    Edit->Invert();
    EXPECT_EQ(Edit->WindowText(), u"2");
    // Dividing by zero, inverting zero and a zero denominator raise; the value stays.
    EXPECT_THROW(Edit->Divide(Fr(false, 0, 0, 1)), EMathError);
    EXPECT_THROW(Edit->SetAsExpr(u"3/0"), EMathError);
    EXPECT_EQ(Edit->WindowText(), u"2");
    EXPECT_EQ(Edit->GetAsFloat(), 2);
    // Zero has no inverse; after the throw the value reads 0 over a denominator of 1.
    Edit->SetAsFloat(0);
    EXPECT_THROW(Edit->Invert(), EMathError);
    EXPECT_EQ(Edit->GetAsExpr(), u"0");
    EXPECT_EQ(Edit->GetAsFraction().Denominator, 1u);
}

TEST_F(FractEdit, BoundsNullAndBlank)
{
    Open(false, [](TNuvFractEdit& e) {
        e.SetBoundLower(-1);
        e.SetBoundUpper(10);
        e.SetBoundsEnabled(true);
    });
    // 10 1/8 is 10.125, above the upper bound of 10; the message prints the bound with four
    // decimals.
    TypeOver(u"10 1/8");
    Leave();
    EXPECT_EQ(Shown(), std::vector<String>{u"Your entered Value is above the acceptable limit of 10.0000"});
    EXPECT_EQ(EditorForm::Focused(), Edit);
    Messages.Clear();
    // -1 1/2 is -1.5, below the lower bound of -1.
    TypeOver(u"-1 1/2");
    Leave();
    EXPECT_EQ(Shown(), std::vector<String>{u"Your entered Value is below the acceptable limit of -1.0000"});
    Messages.Clear();
    // Exactly 10 passes, so the upper bound is inclusive.
    TypeOver(u"10");
    Leave();
    EXPECT_EQ(Shown(), std::vector<String>{});

    // Null reads as zero; BlankWhenZero empties a zero without touching the switch.
    F.Focus(Edit);
    // Ctrl+N puts the editor into the null state, which the getters then read as zero.
    EditorForm::Key('N', {ssCtrl});
    EXPECT_TRUE(Edit->GetNull());
    EXPECT_EQ(Edit->GetAsExpr(), u"0");
    EXPECT_EQ(Edit->GetAsFloat(), 0);
    Edit->SetBlankWhenZero(true);
    Edit->SetAsFloat(0);
    EXPECT_FALSE(Edit->GetNull());
    EXPECT_EQ(Edit->WindowText(), u"");
    // The editor's own BlankWhenZero leaves the process-wide BlankZeroValues switch off.
    EXPECT_FALSE(BlankZeroValues);
}

} // namespace
} // namespace tarvik::test
