#include "run/run_state.h"

namespace decktag {

RunError RunState::closeAll() {
  RunError first;
  auto keepFirst = [&first](RunError e) {
    if (first.ok()) first = e;
  };
  if (outputDeck) {
    keepFirst(outputDeck->close());
    outputDeck.reset();
  }
  if (cardDeck) {
    keepFirst(cardDeck->close());
    cardDeck.reset();
  }
  if (dataFile) {
    keepFirst(dataFile->close());
    dataFile.reset();
  }
  return first;
}

}  // namespace decktag
