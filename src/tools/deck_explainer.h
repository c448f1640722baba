#ifndef DECKTAG_TOOLS_DECK_EXPLAINER_H_
#define DECKTAG_TOOLS_DECK_EXPLAINER_H_

#include <ostream>

#include "support/deck_line_reader.h"
#include "support/run_error.h"

namespace decktag {

class CardDictionary;

// Goes through a card deck as decktag does, with its line reader, its
// counting of lines and cards and its classifier with the continuation
// trackers, and tells for every card what decktag does with it and why.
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

  // The dictionary must outlive the explainer.
  explicit DeckExplainer(const CardDictionary& dictionary)
      : dictionary_(dictionary) {}

  // One line per non-blank card line of `deck` on `out`, only the
  // untagged ones when `untaggedOnly`: decktag's line number, the card's
  // first 18 columns and what it gets. Fails as the reader fails, the
  // lines before the failure written.
  Result<Counts> explain(DeckLineReader& deck, bool untaggedOnly,
                         std::ostream& out) const;
  // The closing line: cards, tagged, and untagged by reason.
  static void writeSummary(const Counts& counts, std::ostream& out);

 private:
  const CardDictionary& dictionary_;
};

}  // namespace decktag

#endif  // DECKTAG_TOOLS_DECK_EXPLAINER_H_
