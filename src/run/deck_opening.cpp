#include "run/deck_opening.h"

#include <memory>
#include <utility>

#include "platform/file_system.h"
#include "run/run_state.h"
#include "support/error_locations.h"

namespace decktag {

RunError openDecks(const Platform& platform, RunState& state) {
  FileSystem& files = platform.files;

  state.currentFileName = state.inputDeckName;
  if (state.cardDeck) {
    RunError closed = state.cardDeck->close();
    state.cardDeck.reset();
    if (!closed.ok()) return closed;
  }
  PlatformResult<std::unique_ptr<InputFile>> cardDeck =
      files.openForReading(state.inputDeckName, OpenRole::kCardDeck);
  if (!cardDeck.ok()) {
    return RunError::from(cardDeck.error(), location::kOpenCardDeck);
  }
  const FileIdentity cardDeckIdentity = cardDeck.value()->identity();
  state.cardDeck.emplace(std::move(cardDeck.value()), &platform.breakRequest);

  state.currentFileName = state.outputDeckName;
  if (state.outputDeck) {
    RunError closed = state.outputDeck->close();
    state.outputDeck.reset();
    if (!closed.ok()) return closed;
  }
  // The same file under another name must never be opened for writing:
  // its lines would be gone before they are read.
  PlatformResult<std::unique_ptr<OutputFile>> outputDeck =
      files.openForWriting(state.outputDeckName, cardDeckIdentity);
  if (!outputDeck.ok()) {
    return RunError::from(outputDeck.error(), location::kOpenOutputDeck);
  }
  state.outputDeckIdentity = outputDeck.value()->identity();
  state.outputDeck.emplace(std::move(outputDeck.value()));
  return RunError::none();
}

}  // namespace decktag
