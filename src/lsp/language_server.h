#ifndef DECKTAG_LSP_LANGUAGE_SERVER_H_
#define DECKTAG_LSP_LANGUAGE_SERVER_H_

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lsp/data_file_loader.h"
#include "lsp/deck_encoding.h"
#include "lsp/deck_view.h"
#include "lsp/json_rpc.h"
#include "lsp/message_reader.h"
#include "lsp/position_encoding.h"
#include "lsp/response_error.h"
#include "lsp/text_document.h"
#include "native/native_paths.h"

namespace decktag {

class ByteInput;
class Environment;
class FileSystem;
class MessageWriter;

// The language server: the protocol's life cycle, the open decks and
// the answers about them. It handles one message at a time, in the
// order they came, and answers every request before it reads on. The
// changes of a deck that come queued behind each other are published
// once, after the last: a deck is analysed and its diagnostics sent
// before any other message is handled and before the server waits for
// more.
class LanguageServer {
 public:
  LanguageServer(MessageWriter& writer, FileSystem& files,
                 const Environment& environment,
                 PathConventions conventions = kNativePaths);

  // Takes one message of the framing, answering as it must, and
  // publishes the diagnostics of every deck changed since the last
  // publication.
  void handle(const Frame& frame);
  // The same for a message with more waiting behind it: a deck it
  // changes is published with the messages after it.
  void handleQueued(const Frame& frame);
  // Analyses and publishes the decks changed since their last
  // publication.
  void publishPending();
  // True once the client has sent exit.
  bool exited() const { return exited_; }
  // The status the process ends with: 0 when the client asked for the
  // shutdown before the end, 1 otherwise.
  int exitStatus() const { return shutdownRequested_ ? 0 : 1; }

  // How many times a deck was analysed, for the tests that show an
  // analysis is never made twice for the same text and data file.
  std::uint64_t analysesMade() const { return analysesMade_; }

  // The exit status when a message could not be sent: the client hears
  // no more, so the server ends.
  static constexpr int kCannotWrite = 2;

  // Reads and handles messages until the client sends exit, the input
  // ends or a message cannot be sent; the exit status.
  static int serve(ByteInput& input, MessageWriter& writer, FileSystem& files,
                   const Environment& environment);

 private:
  using Handler = Answer (LanguageServer::*)(const Json& params);
  // A request whose result can be large is written as JSON text as it
  // is made, never held as values.
  using WrittenAnswer = ValueOrError<std::string, ResponseError>;
  using TextHandler = WrittenAnswer (LanguageServer::*)(const Json& params);
  // An open deck and the position in it that a request names.
  struct DeckAt {
    DeckView* deck = nullptr;
    ClientPosition position;
  };

  // Handles the message's text; `id` is the request's id once it is
  // known, so that a failure on the way is answered to that request.
  void handleText(const std::string& text, Json& id);
  void handleMessage(Json&& message, Json& id);
  void handleRequest(const IncomingMessage& request);
  void handleNotification(const IncomingMessage& notification);

  // Requests: each answers with its result or an error.
  Answer initialize(const Json& params);
  Answer shutdown(const Json& params);
  Answer hover(const Json& params);
  Answer completion(const Json& params);
  Answer codeAction(const Json& params);
  WrittenAnswer documentSymbol(const Json& params);
  WrittenAnswer inlayHint(const Json& params);
  WrittenAnswer semanticTokensFull(const Json& params);
  WrittenAnswer semanticTokensRange(const Json& params);
  Answer foldingRange(const Json& params);

  // Notifications: a problem is told in the client's log, as a
  // notification has no answer.
  std::string didOpen(const Json& params);
  std::string didChange(const Json& params);
  std::string didClose(const Json& params);
  std::string didChangeConfiguration(const Json& params);
  std::string didChangeWatchedFiles(const Json& params);

  void takeSettings(const Json& settings);
  // Asks a client that can do it to report changes of data files.
  void watchDataFiles();
  // The open deck that params name.
  ValueOrError<DeckView*, ResponseError> deckOf(const Json& params);
  // The open deck and the position a request names.
  ValueOrError<DeckAt, ResponseError> deckAndPosition(const Json& params);
  // Analyses the deck against its data file as it is now, and publishes
  // the diagnostics when anything they rest on changed; whether it did.
  bool refresh(DeckView& deck);
  void refreshAll();
  // Asks a client that takes it to ask again for the hints and tokens
  // of its decks, which a changed data file changed.
  void askToRefreshViews();
  // Analyses and publishes the deck later, before the next message
  // that is no change of a deck, or when none waits.
  void refreshLater(const DeckView& deck);
  void log(std::string_view text);

  MessageWriter& writer_;
  FileSystem& files_;
  PathConventions conventions_;
  DataFileLoader dataFiles_;
  PositionEncoding encoding_ = PositionEncoding::kUtf16;
  // The decks' encoding a setting names; nothing for each deck's guess.
  std::optional<DeckEncoding> deckEncoding_;
  bool initialized_ = false;
  bool clientWatchesFiles_ = false;
  bool clientRefreshesHints_ = false;
  bool clientRefreshesTokens_ = false;
  // Whether the client has been asked to watch the data files.
  bool watching_ = false;
  // The number of the server's last request to the client.
  std::uint64_t requestsSent_ = 0;
  bool shutdownRequested_ = false;
  bool exited_ = false;
  std::uint64_t analysesMade_ = 0;
  std::map<std::string, std::unique_ptr<DeckView>> decks_;
  // The decks changed and not yet published, by URI.
  std::vector<std::string> pending_;
};

}  // namespace decktag

#endif  // DECKTAG_LSP_LANGUAGE_SERVER_H_
