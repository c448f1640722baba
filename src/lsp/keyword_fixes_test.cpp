#include "lsp/keyword_fixes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lsp/deck_view.h"

namespace decktag {
namespace {

const std::vector<std::string> kNames = {
    "BRDG_1", "BRDG_2", "CLVRT_1", "CLVRT_3", "DA_1", "DA_2", "FLOW"};

DeckView analysed(const std::string& text,
                  const std::vector<std::string>& names) {
  DeckView deck("file:///decks/D.DCK", "/decks", TextDocument(text, 1));
  auto dataFile = std::make_shared<DeckDataFile>();
  dataFile->kind = DeckDataFile::Kind::kLoaded;
  dataFile->dictionary = CardDictionary::fromNames(names);
  deck.analyse(std::move(dataFile));
  return deck;
}

// The tag decktag writes into columns 81-98: the name, and the index in
// columns 16-18.
std::string tag(const std::string& name, int index) {
  std::string digits = std::to_string(1000 + index).substr(1);
  return "tag \"" + name + std::string(15 - name.size(), ' ') + digits + "\"";
}

// The titles of the fixes of editor line `line`, the preferred one
// marked with a star.
std::vector<std::string> fixesOf(const DeckView& deck, std::size_t line) {
  std::vector<std::string> titles;
  for (const CodeAction& action :
       keyword_fixes::forLines(deck, line, line, PositionEncoding::kUtf8)) {
    titles.push_back((action.preferred ? "*" : "") + action.title);
  }
  return titles;
}

// Only fixes that tag the card, each titled with its tag; the fewest
// bytes changed first, a word in the card's rule's columns before a
// new keyword.
TEST(KeywordFixesTest, OffersOnlyFixesThatTagTheCard) {
  const struct {
    std::string what;
    std::vector<std::string> names;
    std::string deck;
    std::size_t line;
    std::vector<std::string> titles;
  } cases[] = {
      {"no match: BRDG, as near as FLOW, leaves the card untagged",
       kNames,
       "HYDROLOGY 25-YEAR\r\n",
       0,
       {"*Replace \"HYDROLOGY\" by \"FLOW\": " + tag("FLOW", 7),
        "Replace \"HYDROLOGY\" by \"CLVRT\": " + tag("CLVRT_1", 3),
        "Replace \"HYDROLOGY\" by \"DA\": " + tag("DA_2", 6)}},
      {"the rule's words before the nearer key DA",
       kNames,
       "FLOW\r\nBRDG      RIGHT  3.5\r\n",
       1,
       {"*Put LEFT in columns 11-14: " + tag("BRDG_2", 2),
        "Put MAX in columns 11-13: " + tag("BRDG_1", 1),
        "Replace \"BRDG\" by \"DA\": " + tag("DA_1", 5)}},
      {"assigned name missing from the data file",
       {"BRDG_1", "BRDG_2", "DA_1", "DA_2", "FLOW"},
       "HYDROLOGY\r\n",
       0,
       {"*Replace \"HYDROLOGY\" by \"FLOW\": " + tag("FLOW", 5),
        "Replace \"HYDROLOGY\" by \"DA\": " + tag("DA_2", 4)}},
      {"the continuation the card's place gives",
       kNames,
       "DA        1\r\nDB        2\r\n",
       1,
       {"*Replace \"DB\" by \"DA\": " + tag("DA_2", 6),
        "Replace \"DB\" by \"FLOW\": " + tag("FLOW", 7),
        "Replace \"DB\" by \"CLVRT\": " + tag("CLVRT_1", 3)}},
      {"after a DA card DA would need DA_2, which is missing",
       {"CLVRT_1", "CLVRT_3", "DA_1", "DA_9", "FLOW"},
       "FLOW\r\nDA        1\r\nDB        2\r\n",
       2,
       {"*Replace \"DB\" by \"FLOW\": " + tag("FLOW", 5),
        "Replace \"DB\" by \"CLVRT\": " + tag("CLVRT_1", 1)}},
      {"elsewhere DA_1 is right",
       {"CLVRT_1", "CLVRT_3", "DA_1", "DA_9", "FLOW"},
       "DA        1\r\nFLOW\r\nDB        2\r\n",
       2,
       {"*Replace \"DB\" by \"DA\": " + tag("DA_1", 3),
        "Replace \"DB\" by \"FLOW\": " + tag("FLOW", 5),
        "Replace \"DB\" by \"CLVRT\": " + tag("CLVRT_1", 1)}},
      {"an indented keyword moved to column 1",
       kNames,
       "  DA        INDENTED\r\n",
       0,
       {"*Replace \"  DA\" by \"DA\": " + tag("DA_2", 6),
        "Replace \"  DA\" by \"FLOW\": " + tag("FLOW", 7),
        "Replace \"  DA\" by \"CLVRT\": " + tag("CLVRT_1", 3)}},
      {"a tagged card has none", kNames, "BRDG      MAX\r\n", 0, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fixesOf(analysed(c.deck, c.names), c.line), c.titles) << c.what;
  }
}

// The edit of a word in a rule's columns covers the word it replaces,
// so the columns after it stay where they were.
TEST(KeywordFixesTest, AWordFixKeepsTheColumnsAfterIt) {
  const DeckView deck = analysed("BRDG      RIGHT  3.5\r\n", kNames);
  const std::vector<CodeAction> actions =
      keyword_fixes::forLines(deck, 0, 0, PositionEncoding::kUtf8);
  ASSERT_FALSE(actions.empty());
  EXPECT_EQ(actions[0].edit.range,
            (ClientRange{ClientPosition{0, 10}, ClientPosition{0, 15}}));
  EXPECT_EQ(actions[0].edit.newText, "LEFT ");
}

}  // namespace
}  // namespace decktag
