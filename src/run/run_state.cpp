/*
 * Closes whatever files the run still holds, carrying on after a failure so that the remaining
 * files are closed too, and returns the first error.
 */
#include "run/run_state.h"

#include "support/error_locations.h"

namespace decktag {

RunError RunState::closeAll() {
  RunError first;
  auto keepFirst = [&](RunError e, const std::string& name) {
    if (!first.ok() || e.ok()) return;
    first = e;
    // A name kept from an earlier call is not replaced.
    if (closeFailedFor.empty()) closeFailedFor = name;
  };
  if (outputDeck) {
    keepFirst(outputDeck->close(), outputDeckName);
    outputDeck.reset();
  }
  if (cardDeck) {
    keepFirst(cardDeck->close(), inputDeckName);
    cardDeck.reset();
  }
  if (dataFile) {
    keepFirst(RunError::from(dataFile->close(), location::kCloseFile),
              dataFileName);
    dataFile.reset();
  }
  return first;
}

}  // namespace decktag
