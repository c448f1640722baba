#include "lsp/deck_sections.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lsp/test_decks.h"

namespace decktag {
namespace {

// The cards each "$" line heads, as indices among the deck's cards, and
// the last editor line of every card.
TEST(DeckSectionsTest, EachDollarLineHeadsTheCardsUpToTheNext) {
  const struct {
    std::string deck;
    std::vector<std::pair<std::size_t, std::size_t>> sections;
    std::vector<std::size_t> lastLines;
  } cases[] = {
      {"END\r\n$ A\r\nDA\r\n\r\nDA\r\n$ B\r\n",
       {{1, 4}, {4, 5}},
       {0, 1, 2, 4, 5}},
      // Only a "$" in column 1 heads a section.
      {" $ A\r\nEND\r\n", {}, {0, 1}},
      // A line feed alone carries the card onto the next editor line,
      // the card's last byte among them.
      {"$\rDA\nMORE\rEND\n", {{0, 3}}, {0, 2, 3}},
  };
  for (const auto& c : cases) {
    const auto deck = test_decks::analysed(c.deck);
    const std::vector<AnalysedCard>& cards = deck->analysis()->cards;
    std::vector<std::pair<std::size_t, std::size_t>> sections;
    for (const DeckSection& section : deck_sections::of(cards)) {
      sections.push_back({section.head, section.end});
    }
    EXPECT_EQ(sections, c.sections) << c.deck;
    std::vector<std::size_t> lastLines;
    for (const AnalysedCard& card : cards) {
      lastLines.push_back(deck_sections::lastLineOf(card));
    }
    EXPECT_EQ(lastLines, c.lastLines) << c.deck;
  }
}

}  // namespace
}  // namespace decktag
