// Sequences the random typing once failed on, each as the shortest action list that
// showed the fault, replayed with the checks of its family from the cell text it started
// on (the seed fixes the regional settings).
#include "CellTyping.h"
#include "PlainTyping.h"

namespace tarvik::test::typing {
namespace {

#define EXPECT_PASSES(Report)                                                                                  \
    do {                                                                                                       \
        const std::string report = (Report);                                                                   \
        EXPECT_TRUE(report.empty()) << report;                                                                 \
    } while (false)

// Replays Actions on the column's cells, each starting with Start, with the checks of
// the open findings when asked; the report of what failed, else empty.
template <class TRun>
std::string Replay(const char* ColumnName, std::uint32_t Seed, const char16_t* Start, const char* Actions,
                   bool OpenFindings = false)
{
    TRun run(ColumnNamed(ColumnName));
    run.openFindings = OpenFindings;
    run.startText = String(Start);
    const std::vector<Action> actions = Parse(Actions);
    const std::vector<std::string> found = run.Run(Seed, &actions);
    return found.empty() ? std::string() : run.Report("replay", Seed, run.log, found);
}

// A minus typed into an empty number field, then digits typed in front of it at Home:
// the field showed "46-", which the spinners read as 46 (the year spinner as 1946) while
// the same keys typed in order give -46. The sign now stays in front of the digits.
// Seed 3003 of the YearSpin column, item view.
TEST(TypingRegression, DigitsTypedInFrontOfTheSignGoBehindIt)
{
    EXPECT_PASSES(Replay<DelegateRun>("YearSpin", 3003, u"", "click(1,2) \"-Q\" home \"46\" click(0,1)"));
    EXPECT_PASSES(Replay<DemoRun>("IntSpin", 2, u"42", "click(2,2) ctrl+a del \"-\" home \"46\" enter"));
}

// An empty picker cell opens its list with no entry marked; Enter or Tab there stored
// the first entry (Black, Afghanistan, ATS, the first font or zone), which nobody chose.
// Seed 14 of the ColorCombo column.
TEST(TypingRegression, AKeyOnAListWithNoEntryMarkedTakesNone)
{
    EXPECT_PASSES(Replay<DemoRun>("ColorCombo", 14, u"", "click(9,2) f4 enter", true));
    EXPECT_PASSES(Replay<DelegateRun>("CountryCombo", 14, u"", "click(1,4) alt+down tab", true));
}

// -- Faults reported and not yet fixed: each runs once its fix is in
// (--gtest_also_run_disabled_tests).

// Ctrl+N in a column whose link hands no null (every converting column of the demo)
// empties the cell; the next plain Enter on it writes 0 (0.0.0.0, the link's date...)
// without a word. Seed 8 of the PosEdit column.
TEST(TypingRegression, DISABLED_NullTypedIntoANonNullColumnStaysEmpty)
{
    EXPECT_PASSES(Replay<DemoRun>("PosEdit", 8, u"1234567", "click(3,5) ctrl+n enter", true));
    EXPECT_PASSES(Replay<DelegateRun>("ComplexEdit", 8, u"3 + i4", "click(1,2) ctrl+n enter", true));
}

// The month, weekday, time-zone, currency and country pickers take any typed text; one
// that names no entry is stored as an empty cell, without a word (and the month and
// weekday columns then open on their configured value). Seed 2 of the MonthCombo column.
TEST(TypingRegression, DISABLED_APickerTextNamingNoEntryIsNotDroppedSilently)
{
    EXPECT_PASSES(Replay<DemoRun>("MonthCombo", 2, u"March", "click(6,3) \"oS\" tab", true));
    EXPECT_PASSES(Replay<DelegateRun>("CountryCombo", 2, u"Germany", "click(1,3) \"zz\" enter", true));
    EXPECT_PASSES(Replay<PlainRun>("EMUCombo", 2, u"", "editor \"xx\" away", true));
    // The lookup picker alone in a form: it shows the text, its value (what a mapper
    // submits) is none.
    EXPECT_PASSES(Replay<PlainRun>("LookupEdit", 2, u"", "editor \"xyz\" away", true));
}

} // namespace
} // namespace tarvik::test::typing
