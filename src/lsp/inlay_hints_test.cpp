#include "lsp/inlay_hints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lsp/json_rpc.h"
#include "lsp/test_decks.h"

namespace decktag {
namespace {

struct Shown {
  std::size_t line;
  std::size_t character;
  std::string label;
  friend bool operator==(const Shown&, const Shown&) = default;
};

void PrintTo(const Shown& shown, std::ostream* os) {
  *os << shown.line << ":" << shown.character << " \"" << shown.label << '"';
}

std::vector<Shown> shown(const std::vector<InlayHint>& hints) {
  std::vector<Shown> all;
  for (const InlayHint& hint : hints) {
    all.push_back({hint.position.line, hint.position.character, hint.label});
  }
  return all;
}

// The tag field after the last line of each tagged card, none after an
// untagged one, for the lines asked.
TEST(InlayHintsTest, TheTagFieldAfterEachTaggedCardOfTheLinesAsked) {
  const auto deck = test_decks::analysed(
      "BRDG      MAX    1\r\n"
      "CULVERT   BOX\r\n"
      "\r\n"
      "$ SECTION \xc3\xa9\r\n"
      "END");
  const Shown brdg{0, 18, "BRDG_1         002"};
  const Shown section{3, 11, "$              001"};
  const Shown end{4, 3, "END            012"};
  const struct {
    std::size_t first;
    std::size_t last;
    std::vector<Shown> hints;
  } cases[] = {
      {0, 9, {brdg, section, end}},
      {1, 2, {}},
      {1, 3, {section}},
      {4, 4, {end}},
      {5, 9, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shown(inlay_hints::inLines(*deck, c.first, c.last,
                                         PositionEncoding::kUtf16)),
              c.hints)
        << "lines " << c.first << " to " << c.last;
  }
  // The e acute is one UTF-16 unit and two bytes.
  EXPECT_EQ(shown(inlay_hints::inLines(*deck, 3, 3, PositionEncoding::kUtf8)),
            (std::vector<Shown>{{3, 12, "$              001"}}));
}

// A card that a line feed alone carries onto the editor's next line
// gets its hint there; the card after it too, on its own line.
TEST(InlayHintsTest, AfterTheLastEditorLineOfACard) {
  const auto deck = test_decks::analysed("END\rDA\nMORE\rEND\r");
  EXPECT_EQ(shown(inlay_hints::inLines(*deck, 0, 9, PositionEncoding::kUtf16)),
            (std::vector<Shown>{{0, 3, "END            012"},
                                {2, 4, "DA_1           010"},
                                {3, 3, "END            012"}}));
  EXPECT_TRUE(
      inlay_hints::inLines(*deck, 1, 1, PositionEncoding::kUtf16).empty());
}

// A file of one byte a character: the line ends after its bytes, each
// accent one character of the client, and a name with an accent is
// filled up to its column in bytes and shown in the editor's text.
TEST(InlayHintsTest, AfterTheBytesOfADeckOfOneByteACharacter) {
  std::vector<std::string> names = test_decks::ruleNames();
  names.push_back("PONT\xc9_1");
  const auto deck = test_decks::analysedAs(DeckEncoding::kLatin1,
                                           "BRDG\xc3\xa9     MAX    1\r\n"
                                           "PONT\xc3\x89     \xc3\xa9\r\n",
                                           names);
  const std::string pont = "PONT\xc3\x89_1        013";
  const struct {
    PositionEncoding client;
    std::vector<Shown> hints;
  } cases[] = {
      {PositionEncoding::kUtf16,
       {{0, 18, "BRDG_1         002"}, {1, 11, pont}}},
      {PositionEncoding::kUtf8, {{0, 19, "BRDG_1         002"}, {1, 13, pont}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shown(inlay_hints::inLines(*deck, 0, 9, c.client)), c.hints);
  }
}

TEST(InlayHintsTest, WrittenAsTheProtocolsHints) {
  const Json hints = *parseJson(
      inlayHintsText({{{2, 7}, "BRDG_1         002"}, {{4, 0}, "\xe9"}}));
  EXPECT_EQ(hints, Json::parse(R"([
    {"position":{"line":2,"character":7},"label":"BRDG_1         002",
     "kind":1,"paddingLeft":true},
    {"position":{"line":4,"character":0},"label":"\ufffd",
     "kind":1,"paddingLeft":true}])"));
}

}  // namespace
}  // namespace decktag
