/*
 * Replays the classifier from a saved place: `passOver` carries the counter and trackers forward
 * card by card, and `classify` starts from them without changing the place.
 */
#include "lsp/card_trial.h"

#include "analysis/deck_analysis.h"
#include "support/deck_line_reader.h"

namespace decktag {

void DeckPlace::passOver(const AnalysedCard& card) {
  cardCounter = card.cardCounter;
  trackers.follow(card.trace.decision, card.cardCounter);
}

std::optional<TrialResult> CardTrial::classify(std::string_view cardLine,
                                               const DeckPlace& place) {
  const CountedLine counted = countedAs(cardLine);
  if (counted == CountedLine::kSkipped) return std::nullopt;
  // A "$" line does not advance the card counter.
  const std::uint64_t cardCounter =
      place.cardCounter + (counted == CountedLine::kCard ? 1 : 0);
  // Has to come before `classify`, or trackers left by an earlier trial would decide this card.
  classifier_.resume(place.trackers);
  TrialResult result;
  result.outcome = classifier_.classify(cardLine, cardCounter, result.trace);
  return result;
}

}  // namespace decktag
