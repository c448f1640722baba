/*
 * Runs one language server session: takes framed JSON-RPC messages, keeps the open decks up to
 * date and sends answers and diagnostics through a single writer. A message passes from
 * handleQueued through handleText and handleMessage to handleRequest or handleNotification, which
 * look its method up in static tables. The open decks lie in decks_ by URI; an edit only notes its
 * deck in pending_, and publishPending later runs refresh on it, ahead of any answer. The
 * initialize request must come first, as it settles the position encoding and what the client can
 * do; after shutdown, requests are refused and only exit is acted on.
 */
#include "lsp/language_server.h"

#include <algorithm>
#include <new>
#include <utility>

#include "dictionary/data_file_search.h"
#include "lsp/card_hover.h"
#include "lsp/deck_diagnostics.h"
#include "lsp/deck_encoding_guess.h"
#include "lsp/deck_symbols.h"
#include "lsp/diagnostics_text.h"
#include "lsp/file_uri.h"
#include "lsp/folding_ranges.h"
#include "lsp/inlay_hints.h"
#include "lsp/keyword_completion.h"
#include "lsp/keyword_fixes.h"
#include "lsp/message_limits.h"
#include "lsp/message_writer.h"
#include "lsp/protocol_results.h"
#include "lsp/request_params.h"
#include "lsp/semantic_tokens.h"
#include "lsp/server_messages.h"

namespace decktag {

// The writer and the file system are held by reference, so both must outlive the server.
LanguageServer::LanguageServer(MessageWriter& writer, FileSystem& files,
                               const Environment& environment,
                               PathConventions conventions)
    : writer_(writer),
      files_(files),
      conventions_(conventions),
      dataFiles_(files, environment, conventions) {}

int LanguageServer::serve(ByteInput& input, MessageWriter& writer,
                          FileSystem& files, const Environment& environment) {
  // Declared before the reader, whose callback refers to the server, so that the server is
  // destroyed after it.
  LanguageServer server(writer, files, environment);
  // The changes of the messages that came one behind the other are
  // published once no more have come.
  MessageReader reader(input, [&server] { server.publishPending(); });
  while (!server.exited()) {
    Frame frame = reader.next();
    if (frame.kind == Frame::Kind::kEnd) {
      // The input can end right behind a change, with no later message to publish it.
      server.publishPending();
      break;
    }
    server.handleQueued(frame);
    // Looked at after each message, before the loop tests for exit: a failed write ends the
    // process with kCannotWrite even where the message was exit itself.
    if (writer.failed()) return kCannotWrite;
  }
  return server.exitStatus();
}

void LanguageServer::handle(const Frame& frame) {
  handleQueued(frame);
  publishPending();
}

void LanguageServer::handleQueued(const Frame& frame) {
  if (frame.kind == Frame::Kind::kBadHeader) {
    // The error carries a null id, as no message text was read that could name a request.
    writer_.send(errorMessage(nullptr, rpc_error::kParseError,
                              "bad message header: " + frame.problem));
    return;
  }
  if (frame.kind != Frame::Kind::kMessage) return;
  // The limits are checked on the raw text, before parsing builds any values from it. The
  // request's id is not known yet, so the refusal carries a null one.
  if (std::optional<std::string> refused =
          message_limits::refusal(frame.content)) {
    writer_.send(errorMessage(nullptr, rpc_error::kInvalidRequest, *refused));
    return;
  }
  // A message within the limits can still need more memory than the
  // system grants; it is refused and the next one handled as ever.
  Json id;
  // handleMessage fills in `id` before it dispatches, so memory running out in a handler is
  // answered to the request that caused it. Where it runs out during parsing, `id` is still as it
  // was constructed.
  try {
    handleText(frame.content, id);
  } catch (const std::bad_alloc&) {
    writer_.send(errorMessage(id, rpc_error::kInternalError,
                              "out of memory for this message"));
  }
}

void LanguageServer::handleText(const std::string& text, Json& id) {
  std::optional<Json> message = parseJson(text);
  if (!message) {
    writer_.send(errorMessage(nullptr, rpc_error::kParseError,
                              "the message is no JSON text"));
    return;
  }
  handleMessage(std::move(*message), id);
}

void LanguageServer::handleMessage(Json&& message, Json& id) {
  const IncomingMessage incoming = IncomingMessage::of(std::move(message));
  // Set before the dispatch below, since handleQueued reads it when a handler throws.
  id = incoming.id;
  switch (incoming.kind) {
    case IncomingMessage::Kind::kInvalid:
      writer_.send(errorMessage(incoming.id, rpc_error::kInvalidRequest,
                                incoming.problem));
      return;
    case IncomingMessage::Kind::kResponse:
      // The server asks the client nothing it waits for.
      return;
    case IncomingMessage::Kind::kRequest:
      handleRequest(incoming);
      return;
    case IncomingMessage::Kind::kNotification:
      handleNotification(incoming);
      return;
  }
}

// Passes two gates, then finds the handler. Before initialize every other request is refused,
// shutdown included, so shutdownRequested_ can only be set in an initialized server. After
// shutdown every request is refused, a second shutdown too.
void LanguageServer::handleRequest(const IncomingMessage& request) {
  // Every answer is of the text as the changes before it left it.
  publishPending();
  const std::string& method = request.method;
  if (!initialized_ && method != "initialize") {
    writer_.send(errorMessage(request.id, rpc_error::kServerNotInitialized,
                              "the server has not been initialized"));
    return;
  }
  if (shutdownRequested_) {
    writer_.send(errorMessage(request.id, rpc_error::kInvalidRequest,
                              "the server has been shut down"));
    return;
  }
  // Handlers here return a Json value that is wrapped into a response message; those in `written`
  // return the finished JSON text of the result. A new request belongs in just one of the tables:
  // `written` is searched first and would hide an entry of the same name here.
  static const std::map<std::string, Handler, std::less<>> handlers{
      {"initialize", &LanguageServer::initialize},
      {"shutdown", &LanguageServer::shutdown},
      {"textDocument/hover", &LanguageServer::hover},
      {"textDocument/completion", &LanguageServer::completion},
      {"textDocument/codeAction", &LanguageServer::codeAction},
      {"textDocument/foldingRange", &LanguageServer::foldingRange},
  };
  static const std::map<std::string, TextHandler, std::less<>> written{
      {"textDocument/documentSymbol", &LanguageServer::documentSymbol},
      {"textDocument/inlayHint", &LanguageServer::inlayHint},
      {"textDocument/semanticTokens/full", &LanguageServer::semanticTokensFull},
      {"textDocument/semanticTokens/range",
       &LanguageServer::semanticTokensRange},
  };
  if (auto text = written.find(method); text != written.end()) {
    WrittenAnswer answer = (this->*(text->second))(request.params);
    if (!answer.ok()) {
      writer_.send(errorMessage(request.id, answer.error().code,
                                answer.error().message));
    } else {
      writer_.sendResult(request.id, answer.value());
    }
    return;
  }
  auto handler = handlers.find(method);
  if (handler == handlers.end()) {
    writer_.send(errorMessage(request.id, rpc_error::kMethodNotFound,
                              "no such method: " + method));
    return;
  }
  Answer answer = (this->*(handler->second))(request.params);
  if (!answer.ok()) {
    writer_.send(
        errorMessage(request.id, answer.error().code, answer.error().message));
  } else {
    writer_.send(responseMessage(request.id, std::move(answer.value())));
  }
}

void LanguageServer::handleNotification(const IncomingMessage& notification) {
  const std::string& method = notification.method;
  // A run of didChange messages is left to pile up, and anything else publishes it first. With two
  // changes and then a didClose, the deck is analysed once, while it is still open.
  if (method != "textDocument/didChange") publishPending();
  // Tested before the life cycle check below, so exit ends the server even when it was never
  // initialized; the status is then 1.
  if (method == "exit") {
    exited_ = true;
    return;
  }
  // Before initialization and after the shutdown notifications are
  // dropped, as the protocol has it.
  if (!initialized_ || shutdownRequested_) return;
  using Notice = std::string (LanguageServer::*)(const Json&);
  static const std::map<std::string, Notice, std::less<>> notices{
      {"textDocument/didOpen", &LanguageServer::didOpen},
      {"textDocument/didChange", &LanguageServer::didChange},
      {"textDocument/didClose", &LanguageServer::didClose},
      {"workspace/didChangeConfiguration",
       &LanguageServer::didChangeConfiguration},
      {"workspace/didChangeWatchedFiles",
       &LanguageServer::didChangeWatchedFiles},
  };
  // Handled apart from the table because it takes no params. The request to watch files waits for
  // this notification, as the protocol lets the server register for such things only once the
  // client is initialized.
  if (method == "initialized") {
    watchDataFiles();
    return;
  }
  auto notice = notices.find(method);
  // Other notifications ("$/cancelRequest", ...) need nothing done:
  // every request is answered before the next is read.
  if (notice == notices.end()) return;
  // A handler returns an empty string when all went well, otherwise the problem. Closing an
  // unknown deck is logged as "textDocument/didClose: no open document ..." with the URI.
  std::string problem = (this->*(notice->second))(notification.params);
  if (!problem.empty()) log(method + ": " + problem);
}

Answer LanguageServer::initialize(const Json& params) {
  if (initialized_) {
    return ResponseError{rpc_error::kInvalidRequest,
                         "the server has been initialized already"};
  }
  // Refused before initialized_ is set, so the client can still send a proper initialize
  // afterwards.
  if (!params.is_object()) return invalidParams("initialize takes an object");
  initialized_ = true;
  // Settled before any deck exists, since didOpen is dropped until initialized_ is true. All
  // positions read or sent later are counted in this encoding, so it must not change during the
  // session.
  encoding_ = encodingOffered(params);
  clientWatchesFiles_ = offersWatchedFiles(params);
  clientRefreshesHints_ = offersRefresh(params, "inlayHint");
  clientRefreshesTokens_ = offersRefresh(params, "semanticTokens");
  if (const Json* options = member(params, "initializationOptions")) {
    // No deck is open yet, so the settings need no refresh here, unlike in didChangeConfiguration.
    takeSettings(*options);
  }
  return initializeResultJson(encoding_);
}

Answer LanguageServer::shutdown(const Json&) {
  shutdownRequested_ = true;
  return Json();
}

// The pointer is into decks_, which owns the deck. It holds until the deck is closed or opened
// anew, so use it within the current message and do not keep it. The URI must match the one given
// at opening character for character.
ValueOrError<DeckView*, ResponseError> LanguageServer::deckOf(
    const Json& params) {
  std::optional<std::string> uri = documentUriOf(params);
  if (!uri) return invalidParams("params name no textDocument.uri");
  auto deck = decks_.find(*uri);
  if (deck == decks_.end()) return invalidParams("no open document " + *uri);
  return deck->second.get();
}

ValueOrError<LanguageServer::DeckAt, ResponseError>
LanguageServer::deckAndPosition(const Json& params) {
  ValueOrError<DeckView*, ResponseError> deck = deckOf(params);
  if (!deck.ok()) return deck.error();
  std::optional<ClientPosition> position = positionMember(params, "position");
  if (!position) return invalidParams("params hold no position");
  return DeckAt{deck.value(), *position};
}

Answer LanguageServer::hover(const Json& params) {
  ValueOrError<DeckAt, ResponseError> at = deckAndPosition(params);
  if (!at.ok()) return at.error();
  return hoverJson(card_hover::at(*at->deck, at->position, encoding_));
}

Answer LanguageServer::completion(const Json& params) {
  ValueOrError<DeckAt, ResponseError> at = deckAndPosition(params);
  if (!at.ok()) return at.error();
  return completionListJson(
      keyword_completion::at(*at->deck, at->position, encoding_));
}

Answer LanguageServer::codeAction(const Json& params) {
  ValueOrError<DeckView*, ResponseError> deck = deckOf(params);
  if (!deck.ok()) return deck.error();
  std::optional<ClientRange> range = rangeMember(params, "range");
  if (!range) return invalidParams("params hold no range");
  return codeActionsJson(
      keyword_fixes::forLines(*deck.value(), range->start.line, range->end.line,
                              encoding_),
      deck.value()->uri());
}

LanguageServer::WrittenAnswer LanguageServer::documentSymbol(
    const Json& params) {
  ValueOrError<DeckView*, ResponseError> deck = deckOf(params);
  if (!deck.ok()) return deck.error();
  return deck_symbols::outlineText(*deck.value(), encoding_);
}

LanguageServer::WrittenAnswer LanguageServer::inlayHint(const Json& params) {
  ValueOrError<DeckView*, ResponseError> deck = deckOf(params);
  if (!deck.ok()) return deck.error();
  std::optional<ClientRange> range = rangeMember(params, "range");
  if (!range) return invalidParams("params hold no range");
  return inlayHintsText(inlay_hints::inLines(*deck.value(), range->start.line,
                                             range->end.line, encoding_));
}

// Makes the same call as the range request with the whole document's lines, so both build their
// tokens in the same way.
LanguageServer::WrittenAnswer LanguageServer::semanticTokensFull(
    const Json& params) {
  ValueOrError<DeckView*, ResponseError> deck = deckOf(params);
  if (!deck.ok()) return deck.error();
  return semanticTokensText(semantic_tokens::inLines(
      *deck.value(), 0, deck.value()->document().lineCount(), encoding_));
}

LanguageServer::WrittenAnswer LanguageServer::semanticTokensRange(
    const Json& params) {
  ValueOrError<DeckView*, ResponseError> deck = deckOf(params);
  if (!deck.ok()) return deck.error();
  std::optional<ClientRange> range = rangeMember(params, "range");
  if (!range) return invalidParams("params hold no range");
  return semanticTokensText(semantic_tokens::inLines(
      *deck.value(), range->start.line, range->end.line, encoding_));
}

Answer LanguageServer::foldingRange(const Json& params) {
  ValueOrError<DeckView*, ResponseError> deck = deckOf(params);
  if (!deck.ok()) return deck.error();
  return foldingRangesJson(folding_ranges::of(*deck.value()));
}

// Builds the deck, stores it and publishes its diagnostics at once instead of queueing them.
// Opening a URI that is already open replaces the earlier deck, which is destroyed. A URI without
// a file path, such as that of an unsaved text, gets the folder "." and no guess from a file.
std::string LanguageServer::didOpen(const Json& params) {
  std::optional<OpenedDocument> opened = openedDocumentOf(params);
  if (!opened) return "params hold no textDocument with uri, version and text";
  // A deck that is no file is taken as in the server's working
  // directory.
  std::optional<std::string> path = file_uri::pathOf(opened->uri, conventions_);
  std::string folder = path ? file_uri::folderOf(*path, conventions_) : ".";
  auto deck = std::make_unique<DeckView>(
      opened->uri, std::move(folder),
      TextDocument(std::move(opened->text), opened->version));
  // decktag reads the file's bytes: the file the editor read the text
  // from tells how they stand to the text.
  if (path) {
    // Must come before refresh, which falls back on this guess when no setting names an encoding.
    deck->setGuessedEncoding(deck_encoding_guess::ofFile(files_, *path));
  }
  // Taken before the pointer moves into the map; the deck itself stays where it is, so the
  // reference remains good.
  DeckView& view = *deck;
  decks_[opened->uri] = std::move(deck);
  refresh(view);
  return {};
}

std::string LanguageServer::didChange(const Json& params) {
  ValueOrError<DeckView*, ResponseError> deck = deckOf(params);
  if (!deck.ok()) return deck.error().message;
  // All changes are read before the first is applied, so malformed params leave the deck's text
  // untouched.
  ValueOrError<DocumentChanges, ResponseError> changes =
      documentChangesOf(params);
  if (!changes.ok()) return changes.error().message;
  DeckView& view = *deck.value();
  // The changes apply in order, each range counted in the text the one before it left. If the
  // first inserts "X" at the start of a line, character 1 in the second means the place just after
  // that "X". Offsets must therefore be worked out inside the loop. A change without a range
  // replaces the whole text.
  for (ContentChange& change : changes->changes) {
    if (!change.range) {
      view.edit().replaceAll(std::move(change.text));
      continue;
    }
    const TextDocument& text = view.document();
    const std::size_t from = text.offsetOf(change.range->start, encoding_);
    const std::size_t to = text.offsetOf(change.range->end, encoding_);
    // A range given backwards is put in order: a start at offset 9 and an end at offset 4 replace
    // the bytes from 4 to 9.
    view.replace(std::min(from, to), std::max(from, to), change.text);
  }
  // Set before the deck is published, as the diagnostics carry the version they belong to.
  view.setVersion(changes->version);
  refreshLater(view);
  return {};
}

std::string LanguageServer::didClose(const Json& params) {
  std::optional<std::string> uri = documentUriOf(params);
  if (!uri) return "params name no textDocument.uri";
  if (decks_.erase(*uri) == 0) return "no open document " + *uri;
  // What the editor showed for the deck goes with it.
  writer_.send(publishDiagnosticsMessage(*uri, std::nullopt, {}));
  return {};
}

std::string LanguageServer::didChangeConfiguration(const Json& params) {
  // Kept as a copy, since takeSettings may overwrite the configured name it is compared with.
  const std::optional<std::string> before = dataFiles_.configured();
  if (const Json* settings = member(params, "settings")) {
    takeSettings(*settings);
  }
  // Another data file named: its changes are watched from now on, in
  // place of the one named before.
  if (watching_ && dataFiles_.configured() != before) {
    // The old watch is withdrawn before watchDataFiles asks for a new one with the new pattern.
    // When watching_ is false there is nothing to withdraw, and the initialized notification will
    // make the first request.
    writer_.send(unwatchFilesMessage(++requestsSent_));
    watching_ = false;
    watchDataFiles();
  }
  // Run even when the data file is the same, because the encoding setting may have changed.
  refreshAll();
  return {};
}

std::string LanguageServer::didChangeWatchedFiles(const Json&) {
  // Whatever changed, each deck's data file is looked at again; a deck
  // whose data file is as it was is not analysed again.
  refreshAll();
  return {};
}

// Takes over only the settings that are present; one left out keeps its former value. For the deck
// encoding, "auto" clears the setting so that each deck's own guess counts again, and an unknown
// name is logged and changes nothing.
void LanguageServer::takeSettings(const Json& settings) {
  if (std::optional<std::string> dataFile = dataFileSetting(settings)) {
    dataFiles_.setConfigured(std::move(*dataFile));
  }
  if (std::optional<std::string> named = deckEncodingSetting(settings)) {
    if (*named == kGuessedDeckEncoding) {
      deckEncoding_.reset();
    } else if (std::optional<DeckEncoding> encoding =
                   deck_encoding::named(*named)) {
      deckEncoding_ = encoding;
    } else {
      log("decktag.deckEncoding takes \"auto\", \"utf-8\" or "
          "\"latin-1\", not " +
          *named);
    }
  }
}

void LanguageServer::watchDataFiles() {
  if (!clientWatchesFiles_) return;
  // Data files anywhere, and the one a setting names: a changed data
  // file is looked at again at once, not only at the deck's next change.
  std::vector<std::string> patterns{std::string("**/") +
                                    DataFileSearch::kDataFileName};
  if (dataFiles_.configured()) {
    patterns.push_back(
        "**/" + file_uri::nameOf(*dataFiles_.configured(), conventions_));
  }
  writer_.send(watchFilesMessage(patterns, ++requestsSent_));
  watching_ = true;
}

// The setting wins over the deck's guess, and the encoding is set before analyse so that the
// analysis works with it. Where analyse reports nothing new, no diagnostics are sent and the count
// stays.
bool LanguageServer::refresh(DeckView& deck) {
  deck.setEncoding(deckEncoding_.value_or(deck.guessedEncoding()));
  if (!deck.analyse(dataFiles_.forFolder(deck.folder()))) return false;
  ++analysesMade_;
  writer_.sendText(
      publishDiagnosticsText(deck.uri(), deck.document().version(),
                             diagnostics_text::of(deck, encoding_)));
  return true;
}

// Notes the URI once, in the order of first change: edits to A, B and A again leave A, B. A URI is
// kept rather than a pointer, so an entry cannot dangle if its deck is closed.
void LanguageServer::refreshLater(const DeckView& deck) {
  if (std::find(pending_.begin(), pending_.end(), deck.uri()) ==
      pending_.end()) {
    pending_.push_back(deck.uri());
  }
}

void LanguageServer::publishPending() {
  // Taken first: a deck whose analysis runs out of memory is not tried
  // again before its next change.
  const std::vector<std::string> pending = std::move(pending_);
  pending_.clear();
  for (const std::string& uri : pending) {
    auto deck = decks_.find(uri);
    // A deck closed since it was noted is passed over.
    if (deck == decks_.end()) continue;
    // Caught for each deck, so one that runs out of memory does not keep the others from being
    // published. The error has a null id because it answers no request.
    try {
      refresh(*deck->second);
    } catch (const std::bad_alloc&) {
      writer_.send(errorMessage(nullptr, rpc_error::kInternalError,
                                "out of memory for the changes of " + uri));
    }
  }
}

void LanguageServer::refreshAll() {
  bool analysed = false;
  // refresh stands on the left of the "or" on purpose: the other way round, the first deck
  // analysed would make the rest be skipped.
  for (auto& [uri, deck] : decks_) analysed = refresh(*deck) || analysed;
  // An edited deck's hints and tokens the client asks for by itself;
  // those a data file changed it must be told of.
  if (analysed) askToRefreshViews();
}

// Each request takes a fresh number from requestsSent_, shared with the watch requests, so no two
// have the same id. The client's replies are ignored in handleMessage.
void LanguageServer::askToRefreshViews() {
  if (clientRefreshesHints_) {
    writer_.send(
        refreshMessage("workspace/inlayHint/refresh", ++requestsSent_));
  }
  if (clientRefreshesTokens_) {
    writer_.send(
        refreshMessage("workspace/semanticTokens/refresh", ++requestsSent_));
  }
}

void LanguageServer::log(std::string_view text) {
  writer_.send(logErrorMessage(text));
}

}  // namespace decktag
