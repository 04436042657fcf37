// Random typing into each editor the links create, alone in a plain Qt layout with a line
// edit to leave it for: the editor's value is either what it was or one a second visit
// keeps, and while a refused text is on screen the value stays the one it had on entry.
#include "PlainTyping.h"

namespace tarvik::test::typing {
namespace {

class PlainTyping : public ::testing::TestWithParam<Column> {};

TEST_P(PlainTyping, RandomSequences)
{
    PlainRun run(GetParam());
    run.RunSeeds(FirstSeed(), SequenceCount(20), "plain");
}

INSTANTIATE_TEST_SUITE_P(Plain, PlainTyping, ::testing::ValuesIn(Columns()),
                         [](const auto& I) { return std::string(I.param.Name); });

} // namespace
} // namespace tarvik::test::typing
