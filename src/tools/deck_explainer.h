#ifndef DECKTAG_TOOLS_DECK_EXPLAINER_H_
#define DECKTAG_TOOLS_DECK_EXPLAINER_H_

#include <optional>
#include <ostream>
#include <string_view>

#include "tools/deck_analysis.h"

namespace decktag {

class CardDictionary;

// Tells for every card of a deck what decktag does with it and why, from
// the deck analysis: decktag's line reader, its counting of lines and
// cards and its classifier with the continuation trackers.
class DeckExplainer {
 public:
  struct Counts {
    int cards = 0;
    int tagged = 0;
    int noMatch = 0;
    int severalHits = 0;
    int assignedNameMissing = 0;

    int untagged() const { return noMatch + severalHits + assignedNameMissing; }
  };
  // The counts of the cards explained, and why decktag would stop
  // reading the deck before its end, if it would.
  struct Explained {
    Counts counts;
    std::optional<DeckReadFailure> failure;
  };

  // The dictionary must outlive the explainer.
  explicit DeckExplainer(const CardDictionary& dictionary)
      : dictionary_(dictionary) {}

  // One line per card of `deckText` on `out`, only the untagged ones
  // when `untaggedOnly`: decktag's line number, the card's first 18
  // columns and what it gets. Where reading fails, the cards before the
  // failure are written.
  Explained explain(std::string_view deckText, bool untaggedOnly,
                    std::ostream& out) const;
  // The closing line: cards, tagged, and untagged by reason.
  static void writeSummary(const Counts& counts, std::ostream& out);

 private:
  const CardDictionary& dictionary_;
};

}  // namespace decktag

#endif  // DECKTAG_TOOLS_DECK_EXPLAINER_H_
