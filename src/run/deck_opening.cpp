#include "run/deck_opening.h"

#include <memory>
#include <optional>
#include <utility>

#include "platform/file_system.h"
#include "run/run_state.h"
#include "support/error_locations.h"

namespace decktag {

namespace {

// A deck still open from an earlier opening is closed before its name
// is opened again.
template <typename Deck>
RunError closeEarlier(std::optional<Deck>& deck) {
  if (!deck) return RunError::none();
  RunError closed = deck->close();
  deck.reset();
  return closed;
}

}  // namespace

RunError openDecks(const Platform& platform, RunState& state) {
  FileSystem& files = platform.files;

  state.currentFileName = state.inputDeckName;
  if (RunError closed = closeEarlier(state.cardDeck); !closed.ok()) {
    return closed;
  }
  PlatformResult<std::unique_ptr<InputFile>> cardDeck =
      files.openForReading(state.inputDeckName, OpenRole::kCardDeck);
  if (!cardDeck.ok()) {
    return RunError::from(cardDeck.error(), location::kOpenCardDeck);
  }
  const FileIdentity cardDeckIdentity = cardDeck.value()->identity();
  state.cardDeck.emplace(std::move(cardDeck.value()), &platform.breakRequest);

  state.currentFileName = state.outputDeckName;
  if (RunError closed = closeEarlier(state.outputDeck); !closed.ok()) {
    return closed;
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
