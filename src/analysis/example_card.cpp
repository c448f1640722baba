/*
 * The classifier is restarted and led up to the wanted line through at most one line before it.
 */
#include "analysis/example_card.h"

#include <cstdint>
#include <utility>

#include "classify/card_classifier.h"
#include "support/deck_line_reader.h"

namespace decktag {

ExampleCard ExampleCard::classify(CardClassifier& classifier,
                                  std::string before, std::string line) {
  classifier.restart();
  std::uint64_t cardCounter = 0;
  if (!before.empty()) {
    if (countedAs(before) == CountedLine::kCard) ++cardCounter;
    // The result is dropped; the call is made for what the classifier carries over to the next
    // line.
    classifier.classify(before, cardCounter);
  }
  if (countedAs(line) == CountedLine::kCard) ++cardCounter;
  ExampleCard example{
      std::move(before), std::move(line), CardOutcome::noMatch(), {}};
  // The parameter has been moved from by now, so the stored line is classified.
  example.outcome =
      classifier.classify(example.line, cardCounter, example.trace);
  return example;
}

}  // namespace decktag
