#include "analysis/example_card.h"

#include <cstdint>
#include <utility>

#include "classify/card_classifier.h"

namespace decktag {

ExampleCard ExampleCard::classify(CardClassifier& classifier,
                                  std::string before, std::string line) {
  classifier.restart();
  std::uint64_t cardCounter = 0;
  if (!before.empty()) {
    if (before.front() != '$') ++cardCounter;
    classifier.classify(before, cardCounter);
  }
  if (!line.empty() && line.front() != '$') ++cardCounter;
  ExampleCard example{
      std::move(before), std::move(line), CardOutcome::noMatch(), {}};
  example.outcome =
      classifier.classify(example.line, cardCounter, example.trace);
  return example;
}

}  // namespace decktag
