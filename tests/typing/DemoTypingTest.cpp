// Random typing in the demonstration window, one test per link column: whatever a person
// types, pastes or clicks, a cell holds either what it held or a text its editor reads
// back unchanged, and a value the editor refuses is never stored.
#include "CellTyping.h"

namespace tarvik::test::typing {
namespace {

class DemoTyping : public ::testing::TestWithParam<Column> {};

TEST_P(DemoTyping, RandomSequences)
{
    DemoRun run(GetParam());
    run.RunSeeds(FirstSeed(), SequenceCount(20), "demo");
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoTyping, ::testing::ValuesIn(Columns()),
                         [](const auto& I) { return std::string(I.param.Name); });

} // namespace
} // namespace tarvik::test::typing
