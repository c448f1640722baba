/*
 * Runs completion on small decks and compares, for each item, its label, its detail and the line
 * as it reads once the item is accepted. `analysed` builds a deck over a fixed list of card names,
 * and `itemsAt` applies the edits. The expected tags depend on the order of that list, and the
 * expected items on the order of the names and rules.
 */
#include "lsp/keyword_completion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lsp/deck_view.h"

namespace decktag {
namespace {

// A name's place here, from 1, is its index in the tags. CLVRT_3 comes fourth and so has index 4.
// Adding or moving a name changes the expected tags, and the names left out decide which cards
// stay untagged.
const std::vector<std::string> kNames = {
    "BRDG_1", "BRDG_2", "CLVRT_1", "CLVRT_3", "DA_1", "DA_2", "METHOD-PUMP"};

// The dictionary is in place before the data file is handed over, because completion reads it
// through the analysed deck.
DeckView analysed(const std::string& text) {
  DeckView deck("file:///decks/D.DCK", "/decks", TextDocument(text, 1));
  auto dataFile = std::make_shared<DeckDataFile>();
  dataFile->kind = DeckDataFile::Kind::kLoaded;
  dataFile->dictionary = CardDictionary::fromNames(kNames);
  deck.analyse(std::move(dataFile));
  return deck;
}

// The tag decktag writes into columns 81-98: the name, and the index in
// columns 16-18.
std::string tag(const std::string& name, int index) {
  // Adding 1000 and dropping the first digit fills the index up to three digits: 7 becomes "1007",
  // then "007". The name is filled up to 15 characters and must not be longer, or the count of
  // blanks would wrap.
  std::string digits = std::to_string(1000 + index).substr(1);
  return "tag \"" + name + std::string(15 - name.size(), ' ') + digits + "\"";
}

// Each item as "label: detail => the line once it is accepted".
std::vector<std::string> itemsAt(const DeckView& deck, std::size_t line,
                                 std::size_t character) {
  std::vector<std::string> items;
  // The list is asked for in UTF-8 units, so the characters of an edit are byte offsets and can
  // cut this text directly.
  const std::string text(deck.document().line(line));
  for (const CompletionItem& item : keyword_completion::at(
           deck, ClientPosition{line, character}, PositionEncoding::kUtf8)) {
    // The protocol wants a completion's edit to stay on one line and to contain the cursor, which
    // these four checks hold it to.
    EXPECT_EQ(item.edit.range.start.line, line);
    EXPECT_EQ(item.edit.range.end.line, line);
    const std::size_t first = item.edit.range.start.character;
    const std::size_t end = item.edit.range.end.character;
    EXPECT_LE(first, character);
    EXPECT_GE(end, character);
    items.push_back(item.label + ": " + item.detail + " => " +
                    text.substr(0, first) + item.edit.newText +
                    text.substr(end));
  }
  return items;
}

// The lines after acceptance show that columns are kept. In "BRDG      LEF  1", LEFT takes over
// one of the blanks behind LEF, so the 1 stays at offset 15.
TEST(KeywordCompletionTest, ItemsKeepTheColumnsAndTellTheTag) {
  const struct {
    std::string what;
    std::string deck;
    std::size_t line;
    std::size_t character;
    // Compared as a whole, so an extra, missing or misplaced item fails the case; an empty list
    // means that nothing may be offered.
    std::vector<std::string> items;
  } cases[] = {
      {"in a keyword: the field replaced, the rest in its columns",
       "BRDG      MAX    12.50\r\n",
       0,
       2,
       {"BRDG: " + tag("BRDG_1", 1) + " => BRDG      MAX    12.50",
        "CLVRT: CLVRT_1, CLVRT_3 (untagged as the line stands) => "
        "CLVRT     MAX    12.50",
        "DA: " + tag("DA_2", 6) + " => DA        MAX    12.50",
        "METHOD-PUMP: " + tag("METHOD-PUMP", 7) +
            " => "
            "METHOD-PUMPMAX    12.50"}},
      {"an empty line: the key padded to column 11",
       "",
       0,
       0,
       {"BRDG: BRDG_1, BRDG_2 (untagged as the line stands) => BRDG      ",
        "CLVRT: " + tag("CLVRT_1", 3) + " => CLVRT     ",
        "DA: " + tag("DA_2", 6) + " => DA        ",
        "METHOD-PUMP: " + tag("METHOD-PUMP", 7) + " => METHOD-PUMP"}},
      {"at the line's place: no longer the first card",
       "CLVRT     1\r\n\r\n",
       1,
       0,
       {"BRDG: BRDG_1, BRDG_2 (untagged as the line stands) => BRDG      ",
        "CLVRT: " + tag("CLVRT_1", 3) + " => CLVRT     ",
        "DA: " + tag("DA_1", 5) + " => DA        ",
        "METHOD-PUMP: " + tag("METHOD-PUMP", 7) + " => METHOD-PUMP"}},
      {"the words of the BRDG rule in columns 11-14",
       "BRDG      \r\n",
       0,
       10,
       {"MAX: " + tag("BRDG_1", 1) + " => BRDG      MAX",
        "LEFT: " + tag("BRDG_2", 2) + " => BRDG      LEFT"}},
      {"only the words that settle the tag: CLVRT_4 to CLVRT_6 are missing",
       "CLVRT     O\r\n",
       0,
       11,
       {"OUT: " + tag("CLVRT_3", 4) + " => CLVRT     OUT"}},
      {"a word typed over",
       "BRDG      LEF  1\r\n",
       0,
       13,
       {"MAX: " + tag("BRDG_1", 1) + " => BRDG      MAX  1",
        "LEFT: " + tag("BRDG_2", 2) + " => BRDG      LEFT 1"}},
      {"no hit: the fallback's CA=",
       "          \r\n",
       0,
       10,
       {"CA=: " + tag("METHOD-PUMP", 7) + " => " + std::string(10, ' ') +
        "CA="}},
      {"a word that does not decide", "CLVRT     OUT BROKEN\r\n", 0, 13, {}},
      {"past column 14", "BRDG      MAXIM\r\n", 0, 15, {}},
      {"after a blank in the field", "BRDG      MAX\r\n", 0, 5, {}},
      {"a line inside a card begun above", "FLOW\rDA\nBR\r", 2, 1, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(itemsAt(analysed(c.deck), c.line, c.character), c.items)
        << c.what;
  }
}

}  // namespace
}  // namespace decktag
