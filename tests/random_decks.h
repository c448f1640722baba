#ifndef DECKTAG_TESTS_RANDOM_DECKS_H_
#define DECKTAG_TESTS_RANDOM_DECKS_H_

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "testing/random_pieces.h"

namespace decktag::blackbox {

// The rules' keywords and suffixes, the pieces random names and cards
// are made of.
inline const std::vector<std::string>& ruleWordPieces() {
  static const std::vector<std::string> pieces = {
      "DA", "BRDG", "GRAPHS", "MANY SE", "CT", "RADATA",    "CLVRT",      "_1",
      "_2", "_",    "A",      "M",       "X",  "HYDROLOGY", "METHOD-PUMP"};
  return pieces;
}

// What follows a card's keyword: data in the rules' columns, a tab, a
// line feed of its own (`lineFeed`) and a line longer than a record.
inline std::vector<std::string> cardTails(const std::string& lineFeed) {
  return {"",
          " ",
          "      MAX",
          "     LEFT",
          "      OUT 1",
          " STEPPED",
          "  1",
          "      CA=",
          "\t9",
          lineFeed,
          std::string(90, 'Z') + "Q="};
}

struct RandomTableAndDeck {
  std::vector<std::string> names;
  std::string deck;
};

// A table of up to ten names, its keys in order but in every fourth
// round, and a deck of up to forty of their cards, "$" lines and blank
// lines; every third deck ends its lines the Unix way, every fifth ends
// without a last line end.
inline RandomTableAndDeck randomTableAndDeck(
    RandomPieces& random, const std::vector<std::string>& tails, int round) {
  const std::vector<std::string>& pieces = ruleWordPieces();
  RandomTableAndDeck made;
  for (std::size_t n = 1 + random.below(10); n > 0; --n) {
    made.names.push_back(random.text(pieces, 2));
  }
  if (round % 4 != 0) std::sort(made.names.begin(), made.names.end());
  for (std::size_t n = 1 + random.below(40); n > 0; --n) {
    const std::size_t kind = random.below(10);
    made.deck += kind == 0   ? "$ NOTE"
                 : kind == 1 ? "   "
                             : random.text(pieces, 2) + random.pick(tails);
    made.deck += round % 3 == 1 ? "\n" : "\r\n";
  }
  if (round % 5 == 0) made.deck += "END";
  return made;
}

}  // namespace decktag::blackbox

#endif  // DECKTAG_TESTS_RANDOM_DECKS_H_
