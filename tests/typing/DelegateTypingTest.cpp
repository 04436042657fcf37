// Random typing in a Qt table view whose cells edit through the item delegate, one test
// per link: the model holds either what it held or a text the link's editor reads back
// unchanged, and a value the editor refuses never reaches it.
#include "CellTyping.h"

namespace tarvik::test::typing {
namespace {

class DelegateTyping : public ::testing::TestWithParam<Column> {};

TEST_P(DelegateTyping, RandomSequences)
{
    DelegateRun run(GetParam());
    run.RunSeeds(FirstSeed(), SequenceCount(20), "delegate");
}

INSTANTIATE_TEST_SUITE_P(Delegate, DelegateTyping, ::testing::ValuesIn(Columns()),
                         [](const auto& I) { return std::string(I.param.Name); });

} // namespace
} // namespace tarvik::test::typing
