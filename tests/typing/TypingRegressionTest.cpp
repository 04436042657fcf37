// Sequences the random typing once failed on, each as the shortest action list that
// showed the fault, replayed with the checks of its family (the seed fixes the regional
// settings and the cells' first texts).
#include "CellTyping.h"
#include "PlainTyping.h"

namespace tarvik::test::typing {
namespace {

#define EXPECT_PASSES(Report)                                                                                  \
    do {                                                                                                       \
        const std::string report = (Report);                                                                   \
        EXPECT_TRUE(report.empty()) << report;                                                                 \
    } while (false)

template <class TRun>
std::string Replay(const char* ColumnName, std::uint32_t Seed, const char* Actions, bool StrictEmpty = false)
{
    TRun run(ColumnNamed(ColumnName));
    run.strictEmpty = StrictEmpty;
    const std::vector<Action> actions = Parse(Actions);
    const std::vector<std::string> found = run.Run(Seed, &actions);
    return found.empty() ? std::string() : run.Report("replay", Seed, run.log, found);
}

// -- Faults reported and not yet fixed: each runs once its fix is in
// (--gtest_also_run_disabled_tests).

// Ctrl+N in a column whose link hands no null (every converting column of the demo)
// empties the cell; the next plain Enter on it writes 0 (0.0.0.0, the link's date...)
// without a word. Seed 8 of the PosEdit column.
TEST(TypingRegression, DISABLED_NullTypedIntoANonNullColumnStaysEmpty)
{
    EXPECT_PASSES(Replay<DemoRun>("PosEdit", 8, "click(3,5) ctrl+n enter", true));
    EXPECT_PASSES(Replay<DelegateRun>("ComplexEdit", 8, "click(1,2) ctrl+n enter", true));
}

// The month, weekday, time-zone, currency and country pickers take any typed text; one
// that names no entry is stored as an empty cell, without a word (and the month and
// weekday columns then open on their configured value). Seed 2 of the MonthCombo column.
TEST(TypingRegression, DISABLED_APickerTextNamingNoEntryIsNotDroppedSilently)
{
    EXPECT_PASSES(Replay<DemoRun>("MonthCombo", 2, "click(6,3) \"oS\" tab", true));
    EXPECT_PASSES(Replay<DelegateRun>("CountryCombo", 2, "click(1,3) \"zz\" enter", true));
    EXPECT_PASSES(Replay<PlainRun>("EMUCombo", 2, "editor \"xx\" away", true));
}

} // namespace
} // namespace tarvik::test::typing
