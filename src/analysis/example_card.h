#ifndef DECKTAG_ANALYSIS_EXAMPLE_CARD_H_
#define DECKTAG_ANALYSIS_EXAMPLE_CARD_H_

#include <string>

#include "classify/card_outcome.h"
#include "classify/card_trace.h"

namespace decktag {

class CardClassifier;

// A card line in its place in a deck, with what decktag's classifier
// does with it there: the first card of a deck, or the card right after
// `before`.
struct ExampleCard {
  std::string before;  // empty: the line is the first card of the deck
  std::string line;
  CardOutcome outcome = CardOutcome::noMatch();
  CardTrace trace;

  // The line classified in its place from the start of a deck, counted
  // as decktag counts it ("$" lines are no cards for the card counter).
  static ExampleCard classify(CardClassifier& classifier, std::string before,
                              std::string line);
};

}  // namespace decktag

#endif  // DECKTAG_ANALYSIS_EXAMPLE_CARD_H_
