#include "lsp/folding_ranges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lsp/test_decks.h"

namespace decktag {
namespace {

// A section runs from its "$" line to the last line of its last card:
// the blank lines before the next "$" line are left out, a section of
// its "$" line alone does not fold, and the cards before the first "$"
// line are in none.
TEST(FoldingRangesTest, FromEachDollarLineToItsSectionsLastCard) {
  const struct {
    std::string deck;
    std::vector<FoldingRange> ranges;
  } cases[] = {
      {"END\r\n$ A\r\nDA 1\r\n\r\nDA 2\r\n\r\n$ B\r\n$ C\r\nEND\r\n  \r\n",
       {{1, 4}, {7, 8}}},
      {"END\r\nDA\r\n", {}},
      // The DA card runs onto line 2.
      {"$ A\r\nDA\nMORE\r\n", {{0, 2}}},
      {"$ A", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(folding_ranges::of(*test_decks::analysed(c.deck)), c.ranges)
        << c.deck;
  }
}

TEST(FoldingRangesTest, WrittenAsRegions) {
  EXPECT_EQ(foldingRangesJson({{1, 4}}),
            Json::parse(R"([{"startLine":1,"endLine":4,"kind":"region"}])"));
}

}  // namespace
}  // namespace decktag
