#ifndef DECKTAG_ANALYSIS_CARD_LINE_SEARCH_H_
#define DECKTAG_ANALYSIS_CARD_LINE_SEARCH_H_

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "analysis/example_card.h"
#include "classify/card_classifier.h"
#include "classify/variant_rule.h"

namespace decktag {

class CardDictionary;

// Finds card lines that decktag handles in a given way, by running the
// lines that matter through decktag's own classifier.
//
// What the scan does with a line that begins with a text K depends, past
// K, only on how the rest of the line orders against the rests of the
// match keys that begin with K: before such a rest, beginning with it,
// or after it. The rest empty, each key's rest and the first text past
// everything that begins with it cover every such order, so the lines
// tried take every way through the scan that a line beginning with K
// can take. For the rules, whose tests look at fixed columns, the
// shortest texts of each order are tried too, the columns up to the
// test filled with blanks, the smallest or the greatest byte.
//
// For example, with the keys END and ENDING, the lines that begin with
// END are tried as END (the rest empty), ENDING (the rest of ENDING) and
// ENDINH (past everything that begins with ENDING), and as the shorter
// ENDJ and ENDIO, each alone and followed by data.
class CardLineSearch {
 public:
  // The dictionary must outlive the search.
  explicit CardLineSearch(const CardDictionary& dictionary);

  // A card tagged with the name at `index`, or nothing when no card line
  // can be.
  std::optional<ExampleCard> taggedWith(int index);
  // A card that `branch` of `rule` decides, with the hits the rule needs
  // (none for the no-hit fallback, several for the others), or nothing
  // when no card line reaches it.
  std::optional<ExampleCard> decidedBy(const VariantRule& rule,
                                       const VariantBranch& branch);
  // Cards beginning with `start`, one for every way through the scan,
  // each as the first card of a deck, in the order tried.
  std::vector<ExampleCard> beginningWith(std::string_view start);

  // The card put before a line that must not be the first of its deck:
  // it begins with no rule's keyword, so it moves no tracker.
  static constexpr std::string_view kCardBefore = "*";

 private:
  // The starts of lines that begin with `start`, one for every order of
  // their rest against the rests of the keys.
  // The reference holds until the starts of another text are asked for.
  const std::vector<std::string>& startsOf(std::string_view start);
  // Lines that begin with `start` and may pass `test`, `fill` between
  // the start and the columns the test looks at.
  static std::vector<std::string> linesFor(const std::string& start,
                                           const LineTest& test, char fill);

  // The card `line` makes after `before` (empty: as the first card), or
  // nothing when decktag would not read it as one card there. Each line
  // is classified once: the lines that begin with a key begin with every
  // shorter key it extends as well, and are tried for each of them. The
  // pointer holds until the next call.
  const ExampleCard* cardOf(const std::string& before, const std::string& line);

  const CardDictionary& dictionary_;
  CardClassifier classifier_;
  static constexpr std::size_t kCardBytes = 64 << 20;
  // By the card before, then by the line.
  using CardsAfter =
      std::unordered_map<std::string, std::optional<ExampleCard>>;
  std::map<std::string, CardsAfter, std::less<>> cards_;
  std::size_t cardBytes_ = 0;
  std::optional<std::pair<std::string, std::vector<std::string>>> lastStarts_;
};

}  // namespace decktag

#endif  // DECKTAG_ANALYSIS_CARD_LINE_SEARCH_H_
