#ifndef DECKTAG_LSP_TEST_DECKS_H_
#define DECKTAG_LSP_TEST_DECKS_H_

// Open decks for the unit tests of the server's features: a deck text
// analysed against a data file of the given names.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dictionary/card_dictionary.h"
#include "lsp/deck_view.h"

namespace decktag::test_decks {

// Names of the rules' families, "$" among them, keys ascending.
inline std::vector<std::string> ruleNames() {
  return {"$",       "BRDG_1",  "BRDG_2",  "CLVRT_1", "CLVRT_2", "CLVRT_3",
          "CLVRT_4", "CLVRT_5", "CLVRT_6", "DA_1",    "DA_2",    "END"};
}

// The deck's file holds `encoding`'s bytes of the text.
inline std::unique_ptr<DeckView> analysedAs(
    DeckEncoding encoding, std::string text,
    std::vector<std::string> names = ruleNames()) {
  auto deck = std::make_unique<DeckView>("file:///decks/D.DCK", "/decks",
                                         TextDocument(std::move(text), 1));
  deck->setEncoding(encoding);
  auto dataFile = std::make_shared<DeckDataFile>();
  dataFile->kind = DeckDataFile::Kind::kLoaded;
  dataFile->dictionary = CardDictionary::fromNames(std::move(names));
  deck->analyse(std::move(dataFile));
  return deck;
}

inline std::unique_ptr<DeckView> analysed(
    std::string text, std::vector<std::string> names = ruleNames()) {
  return analysedAs(DeckEncoding::kUtf8, std::move(text), std::move(names));
}

}  // namespace decktag::test_decks

#endif  // DECKTAG_LSP_TEST_DECKS_H_
