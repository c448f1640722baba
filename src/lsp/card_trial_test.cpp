#include "lsp/card_trial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/deck_analysis.h"
#include "dictionary/card_dictionary.h"

namespace decktag {
namespace {

const std::vector<std::string> kNames = {
    "$",        "BRDG_1",      "BRDG_2",      "DA_1",     "DA_2",    "GRAPHS_1",
    "GRAPHS_2", "MANY SECT_1", "MANY SECT_2", "RADATA_1", "RADATA_2"};

// Runs of every tracked family, broken and carried on across "$" and
// blank lines.
const char kDeck[] =
    "DA        1\r\n"
    "MANY SECT 2\r\n"
    "$ NOTE\r\n"
    "\r\n"
    "DA        3\r\n"
    "RADATA    1\r\n"
    "RADATA    2\r\n"
    "GRAPHS    1\r\n"
    "RADATA    3\r\n"
    "BRDG      MAX\r\n"
    "GRAPHS    2\r\n"
    "DA        4\r\n"
    "$ NOTE\r\n"
    "MANY SECT 5\r\n";

// Each card of the deck, tried at the place the cards before it leave,
// gets what decktag's reading of the whole deck gives it.
TEST(CardTrialTest, EveryCardTriedAtItsPlaceGetsItsOutcome) {
  const CardDictionary dictionary = CardDictionary::fromNames(kNames);
  const DeckAnalysis analysis = DeckAnalyser(dictionary).analyse(kDeck);
  ASSERT_EQ(analysis.cards.size(), 13u);
  CardTrial trial(dictionary);
  DeckPlace place;
  for (const AnalysedCard& card : analysis.cards) {
    const std::optional<TrialResult> tried = trial.classify(card.line, place);
    ASSERT_TRUE(tried) << card.line;
    EXPECT_EQ(tried->outcome, card.outcome) << "line " << card.lineNumber;
    EXPECT_EQ(tried->trace.cardCounter, card.cardCounter)
        << "line " << card.lineNumber;
    place.passOver(card);
  }
}

// Another line in place of a card: what it would become there.
TEST(CardTrialTest, AnotherLineInPlaceOfACard) {
  const CardDictionary dictionary = CardDictionary::fromNames(kNames);
  const DeckAnalysis analysis = DeckAnalyser(dictionary).analyse(kDeck);
  const struct {
    std::size_t card;  // the card replaced, from 0
    std::string line;
    std::string name;  // empty: untagged
  } cases[] = {
      {0, "GRAPHS    1", "GRAPHS_2"},  // the trackers start at 0
      {1, "DA        2", "DA_2"},
      {1, "RADATA    1", "RADATA_1"},
      {3, "MANY SECT 3", "MANY SECT_2"},  // "$" and blank lines keep the run
      {5, "MANY SECT 3", "MANY SECT_1"},  // RADATA broke it
      {6, "RADATA    9", "RADATA_1"},     // RADATA_2 set no tracker
      {10, "GRAPHS    3", "GRAPHS_2"},
      {12, "DA        5", "DA_2"},
      {12, "$ OTHER", "$"},
      {9, "BRDG      RIGHT", ""},
  };
  for (const auto& c : cases) {
    DeckPlace place;
    for (std::size_t i = 0; i < c.card; ++i) {
      place.passOver(analysis.cards[i]);
    }
    CardTrial trial(dictionary);
    const std::optional<TrialResult> tried = trial.classify(c.line, place);
    ASSERT_TRUE(tried) << c.line;
    const std::string name =
        tried->tagged() ? std::string(dictionary.name(tried->outcome.cardIndex))
                        : std::string();
    EXPECT_EQ(name, c.name) << "card " << c.card << ": " << c.line;
  }
  EXPECT_FALSE(CardTrial(dictionary).classify("   ", DeckPlace{}));
}

}  // namespace
}  // namespace decktag
