#include "lsp/semantic_tokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lsp/test_decks.h"

namespace decktag {

void PrintTo(const SemanticToken& token, std::ostream* os) {
  *os << token.line << ":" << token.start << "+" << token.length << " type "
      << static_cast<int>(token.type);
}

namespace {

constexpr TokenType kKeyword = TokenType::kKeyword;
constexpr TokenType kTested = TokenType::kProperty;
constexpr TokenType kComment = TokenType::kComment;

void expectTokens(const std::string& line, PositionEncoding encoding,
                  const std::vector<SemanticToken>& expected,
                  DeckEncoding file = DeckEncoding::kUtf8) {
  const auto deck = test_decks::analysedAs(file, line + "\r\n");
  EXPECT_EQ(semantic_tokens::inLines(*deck, 0, 0, encoding), expected) << line;
}

// The keyword, and the columns the rule that settles the card tests: up
// to the branch that assigns, all of them when none does; a "$" line is
// one comment.
TEST(SemanticTokensTest, TheKeywordAndTheColumnsTheRuleTests) {
  const struct {
    std::string line;
    std::vector<SemanticToken> tokens;
  } cases[] = {
      // A single hit: no rule looks at the line.
      {"END       1.0", {{0, 0, 3, kKeyword}}},
      {"BRDG      MAX    1", {{0, 0, 4, kKeyword}, {0, 10, 3, kTested}}},
      // MAX is tested before LEFT, and neither holds: both are looked at.
      {"BRDG      RIGHT  3.5", {{0, 0, 4, kKeyword}, {0, 10, 4, kTested}}},
      // The line ends inside the columns tested.
      {"BRDG      MA", {{0, 0, 4, kKeyword}, {0, 10, 2, kTested}}},
      // The word the line contains decides before the columns.
      {"CLVRT     OUT  UNBROKEN", {{0, 0, 5, kKeyword}, {0, 17, 6, kTested}}},
      {"CLVRT     DIM", {{0, 0, 5, kKeyword}, {0, 10, 3, kTested}}},
      // The continuation rules test the cards before, not a column.
      {"DA        1.0", {{0, 0, 2, kKeyword}}},
      // No hit: the fallback's columns 11-13 and 31-32.
      {"WEIR      CA=1.5", {{0, 0, 4, kKeyword}, {0, 10, 3, kTested}}},
      // CA= holds: Q= is never looked at.
      {"WEIR      CA=1.5" + std::string(14, ' ') + "Q=9",
       {{0, 0, 4, kKeyword}, {0, 10, 3, kTested}}},
      {"CULVERT   BOX" + std::string(17, ' ') + "Q=3",
       {{0, 0, 7, kKeyword}, {0, 10, 3, kTested}, {0, 30, 2, kTested}}},
      // A keyword that runs on over the columns tested keeps them.
      {"BRDGXXXXXXMAX", {{0, 0, 13, kKeyword}}},
      // A blank keyword field: the keyword is the first word after it.
      {std::string(40, ' ') + "WORD",
       {{0, 10, 3, kTested}, {0, 30, 2, kTested}, {0, 40, 4, kKeyword}}},
      {"$ FLOWS IN CFS", {{0, 0, 14, kComment}}},
      // decktag drops the NUL: its columns are one byte further on.
      {std::string("BR\0DG      MAX", 14),
       {{0, 0, 5, kKeyword}, {0, 11, 3, kTested}}},
  };
  for (const auto& c : cases) {
    expectTokens(c.line, PositionEncoding::kUtf16, c.tokens);
  }
}

// Columns are bytes of the card, characters the client's.
TEST(SemanticTokensTest, InTheClientsCharacters) {
  const std::string line = "WEIR\xc3\xa9     CA=1.5";
  expectTokens(line, PositionEncoding::kUtf16,
               {{0, 0, 5, kKeyword}, {0, 9, 3, kTested}});
  expectTokens(line, PositionEncoding::kUtf8,
               {{0, 0, 6, kKeyword}, {0, 10, 3, kTested}});
}

// A file of one byte a character: the e acute is one column of the
// card, and a tested word with an accent is as long as its characters.
TEST(SemanticTokensTest, InTheClientsCharactersOfADeckOfOneByteACharacter) {
  const struct {
    std::string line;
    PositionEncoding client;
    std::vector<SemanticToken> tokens;
  } cases[] = {
      {"WEIR\xc3\xa9     CA=1.5",
       PositionEncoding::kUtf16,
       {{0, 0, 5, kKeyword}, {0, 10, 3, kTested}}},
      {"WEIR\xc3\xa9     CA=1.5",
       PositionEncoding::kUtf8,
       {{0, 0, 6, kKeyword}, {0, 11, 3, kTested}}},
      // MAX does not hold, and LEFT's four columns are looked at too.
      {"BRDG      M\xc3\x81X    1",
       PositionEncoding::kUtf16,
       {{0, 0, 4, kKeyword}, {0, 10, 4, kTested}}},
      {"BRDG      M\xc3\x81X    1",
       PositionEncoding::kUtf8,
       {{0, 0, 4, kKeyword}, {0, 10, 5, kTested}}},
  };
  for (const auto& c : cases) {
    expectTokens(c.line, c.client, c.tokens, DeckEncoding::kLatin1);
  }
}

TEST(SemanticTokensTest, TheCardsOfTheLinesAskedInTheProtocolsEncoding) {
  const auto deck = test_decks::analysed(
      "BRDG      MAX\r\n"
      "\r\n"
      "DA\nMORE\r\n"
      "$ A\r\n");
  const std::vector<SemanticToken> all =
      semantic_tokens::inLines(*deck, 0, 99, PositionEncoding::kUtf16);
  EXPECT_EQ(semantic_tokens::encoded(all),
            (std::vector<std::uint32_t>{0, 0,  4, 0, 0,  //
                                        0, 10, 3, 1, 0,  //
                                        2, 0,  2, 0, 0,  //
                                        2, 0,  3, 2, 0}));
  // The DA card runs over lines 2 and 3.
  EXPECT_EQ(semantic_tokens::inLines(*deck, 3, 3, PositionEncoding::kUtf16),
            (std::vector<SemanticToken>{{2, 0, 2, kKeyword}}));
  EXPECT_TRUE(
      semantic_tokens::inLines(*deck, 1, 1, PositionEncoding::kUtf16).empty());
  EXPECT_EQ(
      *parseJson(semanticTokensText(all)),
      Json::parse(R"({"data":[0,0,4,0,0,0,10,3,1,0,2,0,2,0,0,2,0,3,2,0]})"));
}

}  // namespace
}  // namespace decktag
