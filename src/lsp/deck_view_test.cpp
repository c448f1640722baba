/*
 * Checks how much of a deck is analysed again after a change, by the splice that DeckView reports.
 * Each case analyses a deck once, changes it or its data file, analyses again and compares the
 * first card, the cards removed and the cards inserted.
 */
#include "lsp/deck_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dictionary/card_dictionary.h"

namespace decktag {
namespace {

// Each call makes a new object, which DeckView takes for another data file even when the names are
// the same.
std::shared_ptr<const DeckDataFile> dataFileOf(std::vector<std::string> names) {
  auto dataFile = std::make_shared<DeckDataFile>();
  dataFile->kind = DeckDataFile::Kind::kLoaded;
  dataFile->dictionary = CardDictionary::fromNames(std::move(names));
  return dataFile;
}

// A change of a range reads again the cards it reaches; a change of the
// whole text, an end-of-file mark typed or taken away, or another data
// file, the whole deck.
TEST(DeckViewTest, ReadsAgainTheCardsAChangeReachesOrTheWholeDeck) {
  // Three cards are read, as the fourth stands behind the end-of-file mark. Byte 13 is the "2" of
  // the second card and byte 22 the mark, so taking the mark away turns 3 cards into 4.
  const std::string deck = "PIPE 1\r\nPIPE 2\r\nPIPE 3\x1a\r\nPIPE 4\r\n";
  const auto names = dataFileOf({"PIPE"});
  const struct {
    std::string what;
    std::size_t from;
    std::size_t to;
    std::string text;
    bool wholeText;
    bool otherDataFile;
    DeckAnalyser::Splice splice;
  } cases[] = {
      {"a character typed over", 13, 14, "9", false, false, {1, 1, 1}},
      {"an end-of-file mark typed", 13, 14, "\x1a", false, false, {0, 3, 2}},
      {"the end-of-file mark taken away", 22, 23, "", false, false, {0, 3, 4}},
      {"the whole text", 0, 0, "PIPE 1\r\n", true, false, {0, 3, 1}},
      {"another data file", 13, 14, "9", false, true, {0, 3, 3}},
  };
  for (const auto& c : cases) {
    DeckView view("file:///D.DCK", "/", TextDocument(deck, 1));
    // Without this first analysis there would be nothing to splice into, and every case would be
    // of the whole text.
    view.analyse(names);
    if (c.wholeText) {
      view.edit().replaceAll(c.text);
    } else {
      view.replace(c.from, c.to, c.text);
    }
    EXPECT_TRUE(view.analyse(c.otherDataFile ? dataFileOf({"PIPE"}) : names))
        << c.what;
    const DeckAnalyser::Splice& splice = view.lastUpdate();
    EXPECT_EQ(splice.first, c.splice.first) << c.what;
    EXPECT_EQ(splice.removed, c.splice.removed) << c.what;
    EXPECT_EQ(splice.inserted, c.splice.inserted) << c.what;
  }
}

}  // namespace
}  // namespace decktag
