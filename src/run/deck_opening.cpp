#include "run/deck_opening.h"

#include <memory>
#include <optional>
#include <utility>

#include "platform/error_numbers.h"
#include "platform/file_system.h"
#include "platform/standard_streams.h"
#include "run/run_state.h"
#include "run/stream_refusal.h"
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

// Both decks are open before the streams are looked at, so that the
// line that tells why the run ends is not written into the output deck
// by a standard error that is it while standard output is the card deck.
RunError refuseStreamsAsDecks(StandardStreams& streams,
                              FileIdentity cardDeckIdentity, RunState& state) {
  const bool cardDeck = refuseStreamsAs(streams, cardDeckIdentity,
                                        "the card deck " + state.inputDeckName,
                                        state.streamAsFile);
  const bool outputDeck = refuseStreamsAs(
      streams, state.outputDeckIdentity,
      "the output deck " + state.outputDeckName, state.streamAsFile);
  if (!cardDeck && !outputDeck) return RunError::none();
  // Nothing has been written: the output deck keeps what it holds.
  RunError closed = state.outputDeck->closeUntouched();
  state.outputDeck.reset();
  if (!closed.ok()) return closed;
  return RunError(error::kFileAlreadyOpen, cardDeck
                                               ? location::kOpenCardDeck
                                               : location::kOpenOutputDeck);
}

}  // namespace

RunError openDecks(const Platform& platform, RunState& state) {
  FileSystem& files = platform.files;

  state.opening = RunState::Opening::kCardDeck;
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

  state.opening = RunState::Opening::kOutputDeck;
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
  return refuseStreamsAsDecks(platform.streams, cardDeckIdentity, state);
}

}  // namespace decktag
