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

// Replays Actions on the column's cells, each starting with Start; the report of what
// failed, else empty.
template <class TRun>
std::string Replay(const char* ColumnName, std::uint32_t Seed, const char16_t* Start, const char* Actions)
{
    TRun run(ColumnNamed(ColumnName));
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
    EXPECT_PASSES(Replay<DemoRun>("ColorCombo", 14, u"", "click(9,2) f4 enter"));
    EXPECT_PASSES(Replay<DelegateRun>("CountryCombo", 14, u"", "click(1,4) alt+down tab"));
}

// A minus typed on a percent field showing only its percent sign gave the whole value
// back ("0.00%") with the caret behind the sign, so the next digit went behind it and
// "%-5" typed was stored as 0.01% (pasted: -5.00%). Seed 1852815738 of the PercentEdit
// column.
TEST(TypingRegression, AMinusTypedWhereNoDigitIsYetStartsANegativeNumber)
{
    EXPECT_PASSES(Replay<DemoRun>("PercentEdit", 1852815738, u"100", "click(6,5) \"%\" paste\"-5\" click(4,4)"));
    EXPECT_PASSES(Replay<DemoRun>("PercentEdit", 1852815738, u"100", "click(6,5) \"%-5\" click(4,4)"));
}

// Ctrl+N in a column whose link hands no null empties the cell; opening it again
// showed an empty number field and Enter wrote 0 (0.0.0.0, $0.00...) without a word. An
// empty cell now opens a converting editor null. (The complex column opens on the number
// its link holds, which Enter then takes.) Seed 8 of the PosEdit column.
TEST(TypingRegression, NullTypedIntoANonNullColumnReadsBackEmpty)
{
    EXPECT_PASSES(Replay<DemoRun>("PosEdit", 8, u"1234567", "click(3,5) ctrl+n enter"));
    EXPECT_PASSES(Replay<DelegateRun>("ComplexEdit", 8, u"3 + i4", "click(1,2) ctrl+n enter"));
}

// The month, weekday, time-zone, currency and country pickers took any typed text; one
// that named no entry was stored as an empty cell, without a word. A text that names an
// entry (the only one starting with it) takes it; one that names none is refused with a
// message. Seed 2 of the MonthCombo column.
TEST(TypingRegression, APickerTextNamingNoEntryIsRefused)
{
    EXPECT_PASSES(Replay<DemoRun>("MonthCombo", 2, u"March", "click(6,3) \"oS\" tab"));
    EXPECT_PASSES(Replay<DelegateRun>("CountryCombo", 2, u"Germany", "click(1,3) \"zz\" enter"));
    EXPECT_PASSES(Replay<PlainRun>("EMUCombo", 2, u"", "editor \"xx\" away"));
    // The lookup picker alone in a form (no values paired with its items): its value is
    // its text.
    EXPECT_PASSES(Replay<PlainRun>("LookupEdit", 2, u"", "editor \"xyz\" away"));
}

} // namespace
} // namespace tarvik::test::typing
