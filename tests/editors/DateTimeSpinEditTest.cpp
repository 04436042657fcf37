// The calendar spinners' rules: month and weekday steps that wrap by default, names or
// numbers typed and corrected on leaving, the year spinner's widening and bounds, with
// the clock fixed at Wednesday 15 June 2011 and English names.
#include "support/ModalAnswerer.h"
#include "EditorsTestUtil.h"
#include "ManualRepeatClock.h"
#include "compute/TarvikDateTime.h"
#include "editors/TarvikDateTimeSpinEdit.h"
#include "platform/rtl/DateUtils.h"
#include <QTest>

namespace tarvik::test {
namespace {

// Drives the month, weekday and year spinners through keys, arrow buttons, typing and code, each
// test starting from a fixture that places the spinner under test and a plain edit after it on a
// shown form. SetUp switches to English names before creating the spinner and then focuses it, so
// key presses reach it. Run replays a script of keys and clicks, TypeOver replaces the whole text,
// and Leave tabs on so the spinner corrects what was typed. Parameter tables feed step, typing and
// year cases through one shared test body per spinner kind, and Shown reads back the value
// editor's text.
template <class TSpin>
class CalendarSpinFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the spinner is added, so the names it shows from creation on are the English
        // ones.
        UseEnglishFormat();
        Spin = f.Add<TSpin>(10);
        After = f.Add<TTarvikEdit>(40);
        f.Show();
        // Keyboard input in every test goes to the focused control, so the spinner must hold focus
        // before any key is sent.
        f.Focus(Spin);
    }
    String Shown() const { return Spin->ValueEdit()->WindowText(); }
    void TypeOver(const String& Text)
    {
        // Ctrl+A selects the whole text and Delete clears it, so the typed text replaces the
        // current value instead of joining it; an empty Text leaves the field blank.
        EditorForm::Key('A', {ssCtrl});
        EditorForm::Key(VK_DELETE);
        EditorForm::Type(Text);
    }
    void Leave()
    {
        EditorForm::Key(VK_TAB);
        // If this fails, the spinner kept the focus and the text read afterwards was never
        // corrected by leaving.
        EXPECT_EQ(EditorForm::Focused(), After);
    }
    // u/d keys, U/D buttons, p/n page keys, P/N with Ctrl.
    void Run(const char* Script)
    {
        // Letters other than the eight listed fall through the switch without effect, so an empty
        // script does nothing.
        for (const char* s = Script; *s; ++s) {
            switch (*s) {
            case 'u': EditorForm::Key(VK_UP); break;
            case 'd': EditorForm::Key(VK_DOWN); break;
            case 'U': QTest::mouseClick(Spin->UpBtn()->Widget(), Qt::LeftButton); break;
            case 'D': QTest::mouseClick(Spin->DownBtn()->Widget(), Qt::LeftButton); break;
            case 'p': EditorForm::Key(VK_PRIOR); break;
            case 'n': EditorForm::Key(VK_NEXT); break;
            case 'P': EditorForm::Key(VK_PRIOR, {ssCtrl}); break;
            case 'N': EditorForm::Key(VK_NEXT, {ssCtrl}); break;
            }
        }
    }

    // Declared first, so it is constructed before, and destroyed after, the clock, the repeat
    // timer and the form.
    GlobalsGuard globals;
    // Today's month and year for every new spinner come from this fixed time, which is why the
    // month spinner starts on Jun and the year spinner on 2011.
    TScopedClock clock{EncodeDateTime(2011, 6, 15, 10, 0, 0, 0)};
    // A held button repeats only when the test calls Advance, so the number of repeated steps does
    // not depend on real time.
    ManualRepeatClock repeat;
    // Collects any message box the editors raise; tests that type bad values expect it to stay
    // empty, so corrections happen without a prompt.
    AnsweredMessages messages;
    EditorForm f;
    TSpin* Spin = nullptr;
    TTarvikEdit* After = nullptr;
};

using MonthSpin = CalendarSpinFixture<TNuvMonthSpinEdit>;
using DOWSpin = CalendarSpinFixture<TNuvDOWSpinEdit>;
using YearSpin = CalendarSpinFixture<TNuvYearSpinEdit>;

// ============================================================================
// Steps

struct CalendarStep {
    const char* Name;
    // Month from 1 to 12, or weekday from 1 (Sunday) to 7 (Saturday), set before the script runs.
    Word Start;
    // How far one up or down action moves; Wrap decides whether passing the end of the range goes
    // round to the other end.
    Integer Step;
    bool Wrap;
    const char* Script;
    const char16_t* Shown;
};

class MonthSteps : public MonthSpin, public ::testing::WithParamInterface<CalendarStep> {};

TEST_P(MonthSteps, KeysAndButtons)
{
    const CalendarStep& c = GetParam();
    // Start, step and wrap are all set from code before any key, so the script alone decides the
    // result.
    Spin->SetMonth(c.Start);
    Spin->SetStep(c.Step);
    Spin->SetWrap(c.Wrap);
    Run(c.Script);
    EXPECT_EQ(Shown(), c.Shown);
    // Clicking the arrow buttons must leave the focus in the value editor rather than on a button.
    EXPECT_EQ(EditorForm::Focused(), Spin->ValueEdit());
}

// Steps stop at the last month before wrapping: from October with step 5 one press gives December,
// not March, and the next wraps to January. Page keys move by the page step of 3 but also stop at
// the ends, so page up from November gives December; only from December does it wrap. Ctrl with
// page up or page down jumps to December or January.
const CalendarStep kMonthSteps[] = {
    {"DecemberUpGivesJanuary", 12, 1, true, "u", u"Jan"},
    {"DecemberUpWithoutWrapStays", 12, 1, false, "uU", u"Dec"},
    {"JanuaryDownButtonGivesDecember", 1, 1, true, "D", u"Dec"},
    {"OctoberStep5StopsAtDecemberThenWraps", 10, 5, true, "u", u"Dec"},
    {"OctoberStep5TwiceGivesJanuary", 10, 5, true, "uu", u"Jan"},
    {"PageUpFromNovember", 11, 1, true, "p", u"Dec"},
    {"PageUpFromDecemberWraps", 12, 1, true, "p", u"Jan"},
    {"PageDownFromFebruaryStopsAtJanuary", 2, 1, true, "n", u"Jan"},
    {"CtrlPageDownGivesJanuary", 7, 1, true, "N", u"Jan"},
    {"CtrlPageUpGivesDecember", 3, 1, true, "P", u"Dec"},
};
INSTANTIATE_TEST_SUITE_P(Calendar, MonthSteps, ::testing::ValuesIn(kMonthSteps),
                         [](const ::testing::TestParamInfo<CalendarStep>& i) { return std::string(i.param.Name); });

class DOWSteps : public DOWSpin, public ::testing::WithParamInterface<CalendarStep> {};

TEST_P(DOWSteps, KeysAndButtons)
{
    const CalendarStep& c = GetParam();
    Spin->SetDOW(c.Start);
    Spin->SetStep(c.Step);
    Spin->SetWrap(c.Wrap);
    Run(c.Script);
    EXPECT_EQ(Shown(), c.Shown);
}

// Page up moves by 3, so Monday (2) gives 5, Thursday; Ctrl with page up jumps to Saturday, the
// last day.
const CalendarStep kDOWSteps[] = {
    {"SaturdayUpGivesSunday", 7, 1, true, "u", u"Sun"},
    {"SundayDownGivesSaturday", 1, 1, true, "d", u"Sat"},
    {"SaturdayUpWithoutWrapStays", 7, 1, false, "U", u"Sat"},
    {"PageUpFromMonday", 2, 1, true, "p", u"Thu"},
    {"CtrlPageUpGivesSaturday", 3, 1, true, "P", u"Sat"},
};
INSTANTIATE_TEST_SUITE_P(Calendar, DOWSteps, ::testing::ValuesIn(kDOWSteps),
                         [](const ::testing::TestParamInfo<CalendarStep>& i) { return std::string(i.param.Name); });

TEST_F(DOWSpin, ISO8601CountsFromMondayAndWrapsInThatNumbering)
{
    // With ISO8601 on, Monday is 1 and Sunday 7, so up from Sunday wraps to 1, Monday, and the
    // numeric format shows that 1 rather than the Sunday-first number.
    Spin->SetISO8601(true);
    Spin->SetDOW(7);
    EXPECT_EQ(Shown(), u"Sun");
    EditorForm::Key(VK_UP);
    EXPECT_EQ(Spin->GetDOW(), 1);
    EXPECT_EQ(Shown(), u"Mon");
    Spin->SetDOWFormat(edfNumeric);
    EXPECT_EQ(Shown(), u"1");
}

// ============================================================================
// Typing and leaving

struct TypedCase {
    const char* Name;
    const char16_t* Typed;
    const char16_t* Shown;
};

class MonthTyped : public MonthSpin, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(MonthTyped, LeavingShowsTheShortName)
{
    const TypedCase& c = GetParam();
    TypeOver(c.Typed);
    Leave();
    EXPECT_EQ(Shown(), c.Shown);
    EXPECT_TRUE(messages.Messages().empty());
}

// Typed text is read as a number clamped to 1..12, as the start of a name in any letter case, or
// as a whole long name; text naming no month, or no text at all, becomes January.
const TypedCase kMonthTyped[] = {
    {"Number", u"3", u"Mar"},
    {"AboveTheEnd", u"13", u"Dec"},
    {"NameStart", u"ju", u"Jun"},
    {"LongName", u"September", u"Sep"},
    {"NoMonth", u"xyz", u"Jan"},
    {"Nothing", u"", u"Jan"},
};
INSTANTIATE_TEST_SUITE_P(Calendar, MonthTyped, ::testing::ValuesIn(kMonthTyped),
                         [](const ::testing::TestParamInfo<TypedCase>& i) { return std::string(i.param.Name); });

class DOWTyped : public DOWSpin, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(DOWTyped, LeavingShowsTheShortName)
{
    const TypedCase& c = GetParam();
    TypeOver(c.Typed);
    Leave();
    EXPECT_EQ(Shown(), c.Shown);
}

// Numbers use the Sunday-first count, so "2" gives Monday and "9" clamps to Saturday; "zo" starts
// no English weekday and ends as Sunday.
const TypedCase kDOWTyped[] = {
    {"Number", u"2", u"Mon"},
    {"AboveTheEnd", u"9", u"Sat"},
    {"NameStart", u"fr", u"Fri"},
    {"NoDay", u"zo", u"Sun"},
};
INSTANTIATE_TEST_SUITE_P(Calendar, DOWTyped, ::testing::ValuesIn(kDOWTyped),
                         [](const ::testing::TestParamInfo<TypedCase>& i) { return std::string(i.param.Name); });

TEST_F(MonthSpin, ANewMonthSpinnerShowsTheCurrentMonthsName)
{
    // The value editor is narrower than the spinner, leaving room for the buttons, and exactly as
    // tall.
    EXPECT_EQ(Spin->GetWidth(), 97);
    EXPECT_EQ(Spin->ValueEdit()->GetWidth(), 81);
    EXPECT_EQ(Spin->GetHeight(), Spin->ValueEdit()->GetHeight());
    EXPECT_EQ(Shown(), u"Jun");
    // Defaults: a page step of 3, wrapping on and short month names.
    EXPECT_EQ(Spin->GetPageStep(), 3);
    EXPECT_TRUE(Spin->GetWrap());
    EXPECT_EQ(Spin->GetMonthFormat(), emfShortMonth);
    EXPECT_EQ(Spin->GetMonthLong(), u"June");
    Spin->SetMonthFormat(emfNumeric);
    EXPECT_EQ(Shown(), u"6");
    // Out of range writes are corrected.
    Spin->SetMonth(0);
    EXPECT_EQ(Spin->GetMonth(), 1);
    Spin->SetMonth(40);
    EXPECT_EQ(Spin->GetMonth(), 12);
}

TEST_F(MonthSpin, NamesWrittenFromCode)
{
    // Names written from code match in any letter case, and a long name written shows in the
    // current short format.
    Spin->SetMonthShort(u"jan");
    EXPECT_EQ(Spin->GetMonth(), 1);
    Spin->SetMonthLong(u"March");
    EXPECT_EQ(Shown(), u"Mar");
    // A text that names no month leaves the field empty until the month is read.
    Spin->SetMonthShort(u"zz");
    EXPECT_EQ(Shown(), u"");
    // Reading the month corrects the empty field to January and writes the name back, so this read
    // changes what is shown.
    EXPECT_EQ(Spin->GetMonth(), 1);
    EXPECT_EQ(Shown(), u"Jan");
}

TEST_F(DOWSpin, ANameThatStartsNoWeekdayReadsAsSunday)
{
    Spin->SetDOWShort(u"zo");
    // The value editor reports 0 for the unmatched name; the spinner's getter corrects it to 1,
    // Sunday, and refills the field, so both name getters then give Sunday.
    EXPECT_EQ(Spin->ValueEdit()->GetDOW(), 0);
    EXPECT_EQ(Shown(), u"");
    EXPECT_EQ(Spin->GetDOW(), 1);
    EXPECT_EQ(Spin->GetDOWShort(), u"Sun");
    EXPECT_EQ(Spin->GetDOWLong(), u"Sunday");
}

TEST_F(MonthSpin, EditorEnabledOffAndReadOnly)
{
    Spin->SetMonth(4);
    // With the editor disabled, typed characters are dropped but the arrow keys still step the
    // month.
    Spin->SetEditorEnabled(false);
    EditorForm::Key(VK_END);
    EditorForm::Type(u"x1");
    EXPECT_EQ(Shown(), u"Apr");
    EditorForm::Key(VK_UP);
    EXPECT_EQ(Shown(), u"May");

    int keyDowns = 0, clicks = 0;
    Spin->SetOnKeyDown([&](TObject*, Word&, TShiftState) { ++keyDowns; });
    Spin->SetOnUpClick([&](TObject*) { ++clicks; });
    // Read-only blocks every key, button and page action in the script, and neither the key-down
    // nor the up-click handler is called.
    Spin->SetReadOnly(true);
    Run("uUpPnN");
    EXPECT_EQ(Shown(), u"May");
    EXPECT_EQ(keyDowns + clicks, 0);
}

TEST_F(MonthSpin, NullStepsFromJanuary)
{
    Spin->SetNull(true);
    EXPECT_TRUE(Spin->GetNull());
    EXPECT_EQ(Shown(), u"<empty>");
    EditorForm::Key(VK_UP); // null reads as 0, corrected to 1, then one up
    EXPECT_FALSE(Spin->GetNull());
    EXPECT_EQ(Shown(), u"Feb");
}

TEST_F(MonthSpin, HoldingTheUpButtonRunsThroughTheYear)
{
    Spin->SetMonth(11);
    QWidget* up = Spin->UpBtn()->Widget();
    // Press and release both go to the button's centre so they land on it, with 800 ms of repeat
    // time advanced while it is held.
    QTest::mousePress(up, Qt::LeftButton, {}, up->rect().center());
    repeat.Advance(800);
    QTest::mouseRelease(up, Qt::LeftButton, {}, up->rect().center());
    EXPECT_EQ(Shown(), u"Feb"); // Dec at the press, then Jan and Feb
    // A step does not take the focus from elsewhere.
    f.Focus(After);
    // Stepping by button while another control has focus still changes the month, from Feb to Mar.
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(Shown(), u"Mar");
    EXPECT_EQ(EditorForm::Focused(), After);
}

// ============================================================================
// The year spinner

struct YearCase {
    const char* Name;
    Word CutOff;
    // How two typed digits are widened: with edyHistoric and cut-off 1920, "12" gives 1912, and
    // edyNone leaves them as typed, so the minimum then clamps them.
    TNuv2DigitYr Rule;
    const char16_t* Typed;
    const char* Keys; // after typing
    const char16_t* Shown;
};

class YearTyped : public YearSpin, public ::testing::WithParamInterface<YearCase> {};

TEST_P(YearTyped, WidenedThenClamped)
{
    const YearCase& c = GetParam();
    Spin->SetYearCutOff(c.CutOff);
    Spin->SetYearDigitType(c.Rule);
    TypeOver(c.Typed);
    // Keys run after typing but before leaving, so "11" is widened to 2011 first and one up gives
    // 2012.
    Run(c.Keys);
    Leave();
    EXPECT_EQ(Shown(), c.Shown);
    EXPECT_TRUE(messages.Messages().empty());
}

// Under edyCutOff two digits YY become 19YY unless that falls before the cut-off, then 20YY: with
// 1920, "11" gives 2011; with 1900 or 0, 1911 and 1995. Results outside 1900..2100 clamp, empty
// text clamps to 1900, and page down moves ten years, 2000 to 1990.
const YearCase kYearCases[] = {
    {"TwoDigitsAfterTheCutOff", 1920, edyCutOff, u"11", "", u"2011"},
    {"TwoDigitsBeforeTheCutOff", 1900, edyCutOff, u"11", "", u"1911"},
    {"CutOffZeroGivesThe1900s", 0, edyCutOff, u"95", "", u"1995"},
    {"CutOffZeroAndZero", 0, edyCutOff, u"0", "", u"1900"},
    {"Historic", 1920, edyHistoric, u"12", "", u"1912"},
    {"NoRuleClamps", 1920, edyNone, u"11", "", u"1900"},
    {"BelowMin", 1920, edyCutOff, u"1850", "", u"1900"},
    {"AboveMax", 1920, edyCutOff, u"2200", "", u"2100"},
    {"TwoDigitsThenUp", 1920, edyCutOff, u"11", "u", u"2012"},
    {"PageDown", 1920, edyCutOff, u"2000", "n", u"1990"},
    {"EmptyClamps", 1920, edyCutOff, u"", "", u"1900"},
};
INSTANTIATE_TEST_SUITE_P(Calendar, YearTyped, ::testing::ValuesIn(kYearCases),
                         [](const ::testing::TestParamInfo<YearCase>& i) { return std::string(i.param.Name); });

TEST_F(YearSpin, BoundsYearAndRuleChanges)
{
    EXPECT_EQ(Spin->GetMin(), 1900);
    EXPECT_EQ(Spin->GetMax(), 2100);
    EXPECT_EQ(Spin->GetYear(), 2011); // today's
    // The default cut-off is the global TwoDigitYearCutOff, here 1920 as the later check shows.
    EXPECT_EQ(Spin->GetYearCutOff(), TwoDigitYearCutOff);
    // A two-digit year set from code is widened the same way as a typed one.
    Spin->SetYear(99);
    EXPECT_EQ(Shown(), u"1999");
    Spin->SetYear(3000);
    EXPECT_EQ(Spin->GetYear(), 2100);
    Spin->SetYear(0);
    EXPECT_EQ(Spin->GetYear(), 2000); // cut-off 1920
    Spin->SetYearCutOff(0);
    EXPECT_EQ(Spin->GetYear(), 2000); // four digits stay
    // Today takes the year from the fixed clock.
    Spin->Today();
    EXPECT_EQ(Spin->GetYear(), 2011);
    // With wrapping on, stepping past the maximum goes to the minimum.
    Spin->SetWrap(true);
    Spin->SetYear(2100);
    EditorForm::Key(VK_UP);
    EXPECT_EQ(Shown(), u"1900");
}

} // namespace
} // namespace tarvik::test
