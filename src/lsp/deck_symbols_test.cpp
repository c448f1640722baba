#include "lsp/deck_symbols.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lsp/json_rpc.h"
#include "lsp/test_decks.h"

namespace decktag {
namespace {

// Each symbol as "name (detail)", a section's cards after it inside
// brackets.
std::string outlined(const Json& symbols) {
  std::string text;
  for (const Json& symbol : symbols) {
    if (!text.empty()) text += "; ";
    text += symbol["name"].get<std::string>() + " (" +
            symbol["detail"].get<std::string>() + ")";
    if (symbol.contains("children")) {
      text += " [" + outlined(symbol["children"]) + "]";
    }
  }
  return text;
}

// Cards by their names, with index and line; the sections by their "$"
// lines, holding their cards.
TEST(DeckSymbolsTest, CardsByNameInsideTheSectionsOfTheirDollarLines) {
  const struct {
    std::string deck;
    std::string outline;
  } cases[] = {
      {"BRDG      MAX\r\nCULVERT   BOX   12345678\r\n",
       "BRDG_1 (index 002, line 1); "
       "CULVERT   BOX   12 (line 2, untagged)"},
      {"END\r\n$ FLOWS   \r\nDA\r\n\r\nDA\r\n$\r\n$ LAST\r\n",
       "END (index 012, line 1); "
       "$ FLOWS (index 001, line 2) "
       "[DA_1 (index 010, line 3); DA_2 (index 011, line 4)]; "
       "$ (index 001, line 5) []; $ LAST (index 001, line 6) []"},
      {"", ""},
  };
  for (const auto& c : cases) {
    const std::optional<Json> symbols = parseJson(deck_symbols::outlineText(
        *test_decks::analysed(c.deck), PositionEncoding::kUtf16));
    ASSERT_TRUE(symbols) << c.deck;
    EXPECT_EQ(outlined(*symbols), c.outline);
  }
}

// A section's range runs from its "$" line to the end of its last card's
// last line and holds the ranges of its cards.
TEST(DeckSymbolsTest, ASectionsRangeHoldsItsCards) {
  const auto deck =
      test_decks::analysed("$ A\r\nBRDG      MAX 1\r\nDA\nMORE\r\n");
  const Json symbols =
      *parseJson(deck_symbols::outlineText(*deck, PositionEncoding::kUtf16));
  ASSERT_EQ(symbols.size(), 1u);
  const Json& section = symbols[0];
  EXPECT_EQ(section["kind"], 3);
  EXPECT_EQ(section["range"], Json::parse(R"({"start":{"line":0,"character":0},
                                              "end":{"line":3,"character":4}})"));
  EXPECT_EQ(section["selectionRange"]["start"]["line"], 0);
  ASSERT_EQ(section["children"].size(), 2u);
  const Json& brdg = section["children"][0];
  EXPECT_EQ(brdg["kind"], 20);
  EXPECT_EQ(brdg["range"], Json::parse(R"({"start":{"line":1,"character":0},
                                           "end":{"line":1,"character":15}})"));
  EXPECT_EQ(brdg["selectionRange"],
            Json::parse(R"({"start":{"line":1,"character":0},
                            "end":{"line":1,"character":4}})"));
  EXPECT_EQ(section["children"][1]["range"]["end"],
            Json::parse(R"({"line":3,"character":4})"));
}

// A file of one byte a character: names in the editor's characters,
// ranges from the file's byte columns.
TEST(DeckSymbolsTest, ADeckOfOneByteACharacterInTheEditorsCharacters) {
  std::vector<std::string> names = test_decks::ruleNames();
  names.push_back("PONT\xc9_1");
  const auto deck = test_decks::analysedAs(DeckEncoding::kLatin1,
                                           "$ \xc3\x89TUDE\r\n"
                                           "BRDG\xc3\xa9     MAX 1\r\n"
                                           "PONT\xc3\x89 1\r\n"
                                           "CULV\xc3\x89RT\r\n",
                                           names);
  const Json symbols =
      *parseJson(deck_symbols::outlineText(*deck, PositionEncoding::kUtf8));
  EXPECT_EQ(outlined(symbols),
            "$ \xc3\x89TUDE (index 001, line 1) "
            "[BRDG_1 (index 002, line 2); PONT\xc3\x89_1 (index 013, line 3); "
            "CULV\xc3\x89RT (line 4, untagged)]");
  ASSERT_EQ(symbols.size(), 1u);
  EXPECT_EQ(symbols[0]["range"]["end"],
            Json::parse(R"({"line":3,"character":8})"));
  // The keyword "BRDG\xe9" is five bytes, six units of UTF-8.
  EXPECT_EQ(symbols[0]["children"][0]["selectionRange"]["end"],
            Json::parse(R"({"line":1,"character":6})"));
}

}  // namespace
}  // namespace decktag
