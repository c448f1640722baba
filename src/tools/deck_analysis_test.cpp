#include "tools/deck_analysis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/card_dictionary.h"
#include "platform/error_numbers.h"

namespace decktag {
namespace {

using std::string_literals::operator""s;

const CardDictionary kNames = CardDictionary::fromNames(
    {"BRDG_1", "BRDG_2", "DA_1", "DA_2", "MANY SECT_1", "MANY SECT_2",
     "METHOD-PUMP", "PIPE_1", "PIPE_2"});

const std::string kCtrlZ(1, '\x1a');
const std::string kNul(1, '\0');

TextRange range(std::size_t line, std::size_t first, std::size_t end) {
  return {{line, first}, {line, end}};
}

// A deck whose lines end with a carriage return: the blank line is no
// card, the "$" line is a card that the continuation rules do not count,
// a NUL is in the text but not in the card, and a lone line feed makes
// one card of two editor lines. The text after the Ctrl-Z is never read.
TEST(DeckAnalysisTest, MapsEveryCardToTheEditorsLinesAndColumns) {
  const std::string deck =
      "DA        1\r\n"        // editor line 0
      "\r\n"                   // 1
      "$ NOTE\r\n"             // 2
      "  MANY SECT 2\r\n"      // 3
      "D\0A        3\r\n"      // 4
      "PIPE\nBRDG      MAX\r"  // 5 and 6
      "METHOD-PUMP X\r\n"      // 7
      "DA\x1aX\r\nDA\r\n"s;    // 8 and 9
  const DeckAnalysis analysis = DeckAnalyser(kNames).analyse(deck);
  ASSERT_FALSE(analysis.outline.failure.has_value());
  ASSERT_EQ(analysis.cards.size(), 7u);
  const struct {
    std::uint64_t lineNumber;
    std::uint64_t cardCounter;
    std::string line;
    TextPosition start;
    TextRange keyword;
    std::vector<TextPosition> lineFeeds;
  } expected[] = {
      {1, 1, "DA        1", {0, 0}, range(0, 0, 2), {}},
      {2, 1, "$ NOTE", {2, 0}, range(2, 0, 6), {}},
      {3, 2, "  MANY SECT 2", {3, 0}, range(3, 2, 11), {}},
      {4, 3, "DA        3", {4, 0}, range(4, 0, 3), {}},
      {5, 4, "PIPE\nBRDG      MAX", {5, 0}, range(5, 0, 4), {{5, 4}}},
      {6, 5, "METHOD-PUMP X", {7, 0}, range(7, 0, 11), {}},
      {7, 6, "DA", {8, 0}, range(8, 0, 2), {}},
  };
  for (std::size_t i = 0; i < analysis.cards.size(); ++i) {
    SCOPED_TRACE("card " + std::to_string(i + 1));
    const AnalysedCard& card = analysis.cards[i];
    EXPECT_EQ(card.lineNumber, expected[i].lineNumber);
    EXPECT_EQ(card.cardCounter, expected[i].cardCounter);
    EXPECT_EQ(card.line, expected[i].line);
    EXPECT_EQ(card.start, expected[i].start);
    EXPECT_EQ(card.keyword, expected[i].keyword);
    EXPECT_EQ(card.lineFeeds, expected[i].lineFeeds);
    EXPECT_EQ(deck.substr(card.offset, card.endOffset - card.offset),
              i == 3 ? "D" + kNul + "A        3" : card.line);
  }
  EXPECT_EQ(analysis.cards[4].end, (TextPosition{6, 13}));
  ASSERT_TRUE(analysis.outline.endMarkOffset.has_value());
  EXPECT_EQ(*analysis.outline.endMarkOffset, deck.find(kCtrlZ));
  EXPECT_EQ(analysis.outline.endMark, (TextPosition{8, 2}));
  EXPECT_EQ(analysis.outline.bytesAfterEndMark, 7u);
}

// What the classifier settles, continuation rules included, is what
// decktag settles: the first MANY SECT is taken as a continuation, the
// DA after it continues it, "$" lines are not
// counted as cards.
TEST(DeckAnalysisTest, ClassifiesAsDecktagDoes) {
  const DeckAnalysis analysis = DeckAnalyser(kNames).analyse(
      "MANY SECT 1\r\n$\r\nDA        2\r\nPIPE\r\nHYDROLOGY\r\nBRDG\r\n");
  std::vector<CardOutcome> outcomes;
  for (const AnalysedCard& card : analysis.cards) {
    outcomes.push_back(card.outcome);
  }
  EXPECT_EQ(outcomes,
            (std::vector<CardOutcome>{
                CardOutcome::tagged(6), CardOutcome::noMatch(),
                CardOutcome::tagged(4), CardOutcome::ambiguous(),
                CardOutcome::tagged(7),
                CardOutcome::assignedNameNotFound("Data File Error: BRDG")}));
  EXPECT_EQ(analysis.cards[2].trackedFamily, "MANY SECT");
  EXPECT_EQ(analysis.cards[3].trace.hits, (std::vector<int>{8, 9}));
  EXPECT_EQ(analysis.outline.cards, 6u);
  EXPECT_EQ(analysis.outline.tagged, 3u);
}

// With line feeds as line ends every card is one editor line, and a
// carriage return still ends a line.
TEST(DeckAnalysisTest, UnixEndedCardsAreEditorLines) {
  const DeckAnalysis analysis =
      DeckAnalyser(kNames).analyse("DA\n\nPIPE\r\nBRDG\rX");
  ASSERT_EQ(analysis.cards.size(), 4u);
  const std::size_t lines[] = {0, 2, 3, 4};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(analysis.cards[i].start, (TextPosition{lines[i], 0}));
    EXPECT_TRUE(analysis.cards[i].lineFeeds.empty());
  }
  EXPECT_FALSE(analysis.outline.endMarkOffset.has_value());
}

// Where decktag's run would end early: a text without a card line, and
// a line longer than a line may be, named by where it starts.
TEST(DeckAnalysisTest, TellsWhereReadingTheDeckFails) {
  const struct {
    std::string deck;
    int error;
    std::uint64_t lineNumber;
    std::size_t cardsBefore;
    TextPosition position;
  } cases[] = {
      {"", error::kInputPastEndOfFile, 1, 0, {0, 0}},
      {kCtrlZ + "DA\r\n", error::kInputPastEndOfFile, 1, 0, {0, 0}},
      {"DA\r\n\r\n" + std::string(40000, 'X') + "\r\nDA\r\n",
       error::kIllegalFunctionCall,
       2,
       1,
       {2, 0}},
  };
  for (const auto& c : cases) {
    std::size_t cards = 0;
    const DeckOutline outline = DeckAnalyser(kNames).analyse(
        c.deck, [&](const AnalysedCard&) { ++cards; });
    ASSERT_TRUE(outline.failure.has_value());
    EXPECT_EQ(outline.failure->error.number(), c.error);
    EXPECT_EQ(outline.failure->lineNumber, c.lineNumber);
    EXPECT_EQ(outline.failure->position, c.position);
    EXPECT_EQ(cards, c.cardsBefore);
  }
}

TEST(DeckAnalysisTest, KeywordIsTheKeywordFieldOrTheFirstWordAfterIt) {
  const struct {
    std::string line;
    std::size_t first;
    std::size_t end;
  } cases[] = {
      {"BRDG      MAX", 0, 4},
      {"MANY SECT 2", 0, 9},
      {"  DA        INDENT", 2, 4},
      {"METHOD-PUMP 3", 0, 11},
      {"HYDROLOGY 25-YEAR", 0, 9},
      {"ABCDEFGHIJ1", 0, 11},
      {"DA", 0, 2},
      {"            X 2", 12, 13},
      {"   \nDA", 0, 0},
      {"PIPE\nX", 0, 4},
      {"$", 0, 1},
  };
  for (const auto& c : cases) {
    const DeckAnalyser::Columns columns = DeckAnalyser::keywordColumns(c.line);
    EXPECT_EQ(columns.first, c.first) << c.line;
    EXPECT_EQ(columns.end, c.end) << c.line;
  }
}

}  // namespace
}  // namespace decktag
