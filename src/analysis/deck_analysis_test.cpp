#include "analysis/deck_analysis.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dictionary/card_dictionary.h"
#include "platform/error_numbers.h"
#include "support/deck_line_reader.h"
#include "testing/random_pieces.h"
#include "testing/scripted_input_file.h"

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

// NULs before a card's first byte are the card's, those after its last
// byte are not: its bytes and its keyword end with its last byte, also
// at the end of the text.
TEST(DeckAnalysisTest, NulsAroundACardsBytes) {
  const DeckAnalysis analysis =
      DeckAnalyser(kNames).analyse("A\0\0\r\r\0\0DA\0"s);
  ASSERT_EQ(analysis.cards.size(), 2u);
  EXPECT_EQ(analysis.cards[0].endOffset, 1u);
  const AnalysedCard& card = analysis.cards[1];
  EXPECT_EQ(card.line, "DA");
  EXPECT_EQ(card.offset, 5u);
  EXPECT_EQ(card.endOffset, 9u);
  EXPECT_EQ(card.start, (TextPosition{2, 0}));
  EXPECT_EQ(card.keyword, range(2, 2, 4));
}

// Random texts of line ends, NULs, Ctrl-Z, blanks and words: the cards
// are the lines decktag's reader gives, and every place of a card is
// where its bytes stand, counted as an editor counts lines.
TEST(DeckAnalysisTest, PlacesHoldOnRandomTexts) {
  const std::vector<std::string> pieces = {
      "\r",  "\n",         "\r\n", std::string(1, '\0'), "\x1a",          " ",
      "   ", "DA",         "PIPE", "MANY SECT",          "BRDG      MAX", "X",
      "$",   "METHOD-PUMP"};
  RandomPieces random(2022);
  for (int round = 0; round < 2000; ++round) {
    const std::string deck = random.text(pieces, 24);
    const std::string what = "round " + std::to_string(round);
    std::vector<std::string> expected;
    DeckLineReader reader(std::make_unique<ScriptedInputFile>(deck, 7));
    for (;;) {
      Result<std::string_view> line = reader.readLine();
      if (!line.ok()) break;
      if (!isBlankLine(line.value())) expected.emplace_back(line.value());
      if (reader.atEnd().value()) break;
    }
    // The editor's place of an offset, counted naively.
    auto placeOf = [&](std::size_t offset) {
      TextPosition position;
      for (std::size_t i = 0; i < offset; ++i) {
        const bool crLf =
            deck[i] == '\r' && i + 1 < deck.size() && deck[i + 1] == '\n';
        if ((deck[i] == '\r' && !crLf) || deck[i] == '\n') {
          ++position.line;
          position.column = 0;
        } else {
          ++position.column;
        }
      }
      return position;
    };
    auto withoutNuls = [&](std::size_t from, std::size_t to) {
      std::string bytes;
      for (std::size_t i = from; i < to; ++i) {
        if (deck[i] != '\0') bytes += deck[i];
      }
      return bytes;
    };
    const DeckAnalysis analysis = DeckAnalyser(kNames).analyse(deck);
    std::vector<std::string> lines;
    for (const AnalysedCard& card : analysis.cards) {
      lines.push_back(card.line);
      EXPECT_EQ(withoutNuls(card.offset, card.endOffset), card.line) << what;
      EXPECT_EQ(card.start, placeOf(card.offset)) << what;
      EXPECT_EQ(card.end, placeOf(card.endOffset)) << what;
      std::vector<TextPosition> lineFeeds;
      for (std::size_t i = card.offset; i < card.endOffset; ++i) {
        if (deck[i] == '\n') lineFeeds.push_back(placeOf(i));
      }
      EXPECT_EQ(card.lineFeeds, lineFeeds) << what;
      const DeckAnalyser::Columns columns =
          DeckAnalyser::keywordColumns(card.line);
      EXPECT_EQ(card.keyword.start.line, card.start.line) << what;
      EXPECT_EQ(card.keyword.end.line, card.start.line) << what;
      const std::size_t lineStart = card.offset - card.start.column;
      EXPECT_EQ(withoutNuls(lineStart + card.keyword.start.column,
                            lineStart + card.keyword.end.column),
                card.line.substr(columns.first, columns.end - columns.first))
          << what;
    }
    EXPECT_EQ(lines, expected) << what;
    const std::size_t mark = deck.find('\x1a');
    EXPECT_EQ(analysis.outline.endMarkOffset.has_value(),
              mark != std::string::npos)
        << what;
    if (mark != std::string::npos) {
      EXPECT_EQ(analysis.outline.endMark, placeOf(mark)) << what;
    }
  }
}

// Everything the analysis tells about each card and the deck, one line
// of text per card.
std::vector<std::string> toldOf(const CardDictionary& names,
                                std::string_view deck, InputFile* file) {
  std::vector<std::string> told;
  auto at = [](TextPosition p) {
    return std::to_string(p.line) + ":" + std::to_string(p.column) + " ";
  };
  const auto visit = [&](const AnalysedCard& card) {
    std::string line = std::to_string(card.lineNumber) + " " +
                       std::to_string(card.cardCounter) + " " + card.line +
                       " " + std::to_string(card.offset) + "-" +
                       std::to_string(card.endOffset) + " " + at(card.start) +
                       at(card.end) + at(card.keyword.start) +
                       at(card.keyword.end);
    for (const TextPosition& feed : card.lineFeeds) line += at(feed);
    line += std::to_string(static_cast<int>(card.outcome.kind)) + " " +
            std::to_string(card.outcome.cardIndex) + " " +
            std::string(card.trackedFamily);
    told.push_back(line);
  };
  const DeckOutline outline = file == nullptr
                                  ? DeckAnalyser(names).analyse(deck, visit)
                                  : DeckAnalyser(names).analyse(*file, visit);
  std::string end =
      std::to_string(outline.cards) + " " + std::to_string(outline.tagged) +
      " mark " + std::to_string(outline.endMarkOffset.value_or(0)) + " " +
      at(outline.endMark) + std::to_string(outline.bytesAfterEndMark);
  if (outline.failure) {
    end += " failure " + std::to_string(outline.failure->error.number()) + " " +
           std::to_string(outline.failure->lineNumber) + " " +
           std::to_string(outline.failure->offset) + " " +
           at(outline.failure->position);
  }
  told.push_back(end);
  return told;
}

// The deck read from its file in pieces is told as the deck held whole:
// split at every byte once, and handed out in small pieces throughout.
TEST(DeckAnalysisTest, PiecewiseAnalysisIsTheWholeTexts) {
  const std::vector<std::string> pieces = {
      "\r",  "\n",         "\r\n", std::string(1, '\0'), "\x1a",          " ",
      "   ", "DA",         "PIPE", "MANY SECT",          "BRDG      MAX", "X",
      "$",   "METHOD-PUMP"};
  RandomPieces random(1997);
  for (int round = 0; round < 300; ++round) {
    const std::string deck = random.text(pieces, 16);
    const std::vector<std::string> whole = toldOf(kNames, deck, nullptr);
    for (std::size_t split = 0; split <= deck.size(); ++split) {
      ScriptedInputFile file(deck, deck.size() + 1);
      file.stopOnceAt(split);
      EXPECT_EQ(toldOf(kNames, deck, &file), whole)
          << "round " << round << ", split at " << split;
    }
    for (const std::size_t piece : {1, 2, 3, 5}) {
      ScriptedInputFile file(deck, piece);
      EXPECT_EQ(toldOf(kNames, deck, &file), whole)
          << "round " << round << ", pieces of " << piece;
    }
  }
}

// Decks longer than one of the reader's blocks, where a card, a CR LF
// or the Ctrl-Z falls on a block's edge, and a line too long.
TEST(DeckAnalysisTest, PiecewiseAnalysisAcrossBlocks) {
  const std::size_t block = DeckLineReader::kBlockSize;
  const std::string filler(block - 3, 'X');
  const std::string cases[] = {
      filler + "DA\r\nPIPE\r\n",
      filler + "\r\r\nDA\nMANY SECT\r",
      filler + "PIPE" + kCtrlZ + "DA\r\n",
      "DA\n" + filler + "\n" + filler + "\nBRDG      MAX\n",
      std::string(block + 5, '\0') + "DA\r\n",
      "DA\r\n" + std::string(40000, 'X') + "\r\nDA" + kCtrlZ + "12345",
  };
  for (const std::string& deck : cases) {
    const std::vector<std::string> whole = toldOf(kNames, deck, nullptr);
    for (const std::size_t piece : {std::size_t{4096}, block, block + 1}) {
      ScriptedInputFile file(deck, piece);
      EXPECT_EQ(toldOf(kNames, deck, &file), whole)
          << deck.size() << " bytes in pieces of " << piece;
    }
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

// An update reads again only the cards from the one a change begins in
// to the first that starts on the same bytes with the same continuation
// as before; a change on the first line end, or a deck whose reading
// failed, is analysed whole.
TEST(DeckAnalysisTest, AnUpdateReadsAgainOnlyTheCardsAChangeReaches) {
  const std::string deck =
      "PIPE      1\r\n"    // card 0
      "DA        1\r\n"    // 1
      "DA        2\r\n"    // 2
      "PIPE      2\r\n"    // 3
      "BRDG      MAX\r\n"  // 4
      "PIPE      3\r\n";   // 5
  const std::string longLine(DeckLineReader::kMaxLineLength + 1, 'L');
  const struct {
    std::string what;
    std::string before;
    std::size_t from;
    std::size_t to;
    std::string text;
    DeckAnalyser::Splice splice;
  } cases[] = {
      {"a character typed over", deck, 62, 63, "C", {4, 1, 1}},
      // Typed at a card's start, the card before is read again: its line
      // end may take a line feed typed there.
      {"typed at a card's start", deck, 52, 52, "X", {3, 2, 2}},
      {"a line added", deck, 52, 52, "PIPE      9\r\n", {3, 1, 2}},
      // Right after the DA cards the next card could follow them: read
      // on to the first card that none before it lets follow, as before.
      {"a line added after the DA cards",
       deck,
       39,
       39,
       "PIPE      9\r\n",
       {2, 2, 3}},
      {"a line taken away", deck, 39, 52, "", {2, 3, 2}},
      // The DA card after it follows no DA card any more; the PIPE card
      // after that is where the continuation is as it was.
      {"a DA card made another", deck, 13, 15, "PI", {0, 3, 3}},
      {"the first line end", deck, 11, 13, "\n", {0, 6, 6}},
      {"a line too long after the cards",
       deck + longLine + "\r\n",
       1,
       2,
       "X",
       {0, 6, 6}},
  };
  const DeckAnalyser analyser(kNames);
  for (const auto& c : cases) {
    DeckAnalysis analysis = analyser.analyse(c.before);
    std::string after = c.before;
    after.replace(c.from, c.to - c.from, c.text);
    const DeckAnalyser::Splice splice = analyser.update(
        analysis, after, {c.from, c.to, c.from + c.text.size()});
    EXPECT_EQ(splice.first, c.splice.first) << c.what;
    EXPECT_EQ(splice.removed, c.splice.removed) << c.what;
    EXPECT_EQ(splice.inserted, c.splice.inserted) << c.what;
    EXPECT_EQ(analysis.cards.size(), analyser.analyse(after).cards.size())
        << c.what;
  }
}

}  // namespace
}  // namespace decktag
