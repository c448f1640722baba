#ifndef DECKTAG_LSP_CARD_TRIAL_H_
#define DECKTAG_LSP_CARD_TRIAL_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "classify/card_classifier.h"
#include "classify/card_outcome.h"
#include "classify/card_trace.h"
#include "classify/variant_rules.h"

namespace decktag {

class CardDictionary;
struct AnalysedCard;

// Where a card stands in its deck for decktag's classifier: what the
// cards before it leave behind, the card counter of the last of them
// and the continuation trackers. The start of a deck is the place
// before its first card.
struct DeckPlace {
  std::uint64_t cardCounter = 0;
  VariantRules::Trackers trackers;

  // The place after `card`, analysed at this place.
  void passOver(const AnalysedCard& card);
};

// What decktag makes of a card line standing at a place of its deck.
struct TrialResult {
  CardOutcome outcome = CardOutcome::noMatch();
  CardTrace trace;

  bool tagged() const { return outcome.kind == CardOutcome::Kind::kTagged; }
};

// Classifies card lines that are not, or not yet, in the deck, each at
// the place it would stand at, with decktag's own classifier: what an
// edit of a card would make of it, before the edit is offered.
class CardTrial {
 public:
  // The dictionary must outlive the trial.
  explicit CardTrial(const CardDictionary& dictionary)
      : classifier_(dictionary) {}

  // The outcome of `cardLine` at `place`; nothing for a blank line,
  // which decktag passes over.
  std::optional<TrialResult> classify(std::string_view cardLine,
                                      const DeckPlace& place);

 private:
  CardClassifier classifier_;
};

}  // namespace decktag

#endif  // DECKTAG_LSP_CARD_TRIAL_H_
