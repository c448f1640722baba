/*
 * Tells which file an error is about and closes whatever the run still holds. A failed close does
 * not stop the later ones, and each holder is emptied after its close, so closing again does
 * nothing and succeeds.
 */
#include "run/run_state.h"

#include "support/error_locations.h"

namespace decktag {

const std::string& RunState::currentFileName() const {
  // Static because the function returns a reference, which has to outlive the call.
  static const std::string kNoName;
  switch (opening) {
    case Opening::kNone:
      break;
    case Opening::kCardDeck:
      return inputDeckName;
    case Opening::kOutputDeck:
      return outputDeckName;
    case Opening::kDataFile:
      return dataFileName;
  }
  return kNoName;
}

RunError RunState::closeAll() {
  RunError first;
  auto keepFirst = [&](RunError e, const std::string& name) {
    if (!first.ok() || e.ok()) return;
    first = e;
    // Unlike `first`, this name lasts from one call to the next, so a later failure does not
    // replace it.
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
