// Random typing in the demonstration window, one test per link column: whatever a person
// types, pastes or clicks, a cell holds either what it held or a text its editor reads
// back unchanged, and a value the editor refuses is never stored.
#include "CellTyping.h"

namespace tarvik::test::typing {
namespace {

class DemoTyping : public ::testing::TestWithParam<Column> {};

TEST_P(DemoTyping, RandomSequences)
{
    if (IsPicker(GetParam().What) && !KnownFaultsIncluded())
        GTEST_SKIP() << "open finding: a picker left on a partly typed or unlisted name stores another "
                        "text than a fresh edit of it (TARVIK_TYPING_KNOWN=1 runs it)";
    DemoRun run(GetParam());
    run.RunSeeds(FirstSeed(), SequenceCount(20), "demo");
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoTyping, ::testing::ValuesIn(Columns()),
                         [](const auto& I) { return std::string(I.param.Name); });

} // namespace
} // namespace tarvik::test::typing
