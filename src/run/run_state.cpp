#include "run/run_state.h"

#include "support/error_locations.h"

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
    keepFirst(RunError::from(dataFile->close(), location::kCloseFile));
    dataFile.reset();
  }
  return first;
}

}  // namespace decktag
