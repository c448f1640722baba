#include "lsp/language_server.h"

#include <utility>

#include "dictionary/data_file_search.h"
#include "lsp/card_hover.h"
#include "lsp/deck_diagnostics.h"
#include "lsp/deck_symbols.h"
#include "lsp/file_uri.h"
#include "lsp/keyword_completion.h"
#include "lsp/keyword_fixes.h"
#include "lsp/message_writer.h"
#include "lsp/protocol_ranges.h"
#include "support/version.h"

namespace decktag {

namespace {

constexpr int kIncrementalSync = 2;
constexpr int kErrorMessageType = 1;

// The data file a settings object names: {"decktag": {"dataFile": ...}}
// or {"decktag.dataFile": ...}. Nothing when it names none; an empty
// string when it names none explicitly.
std::optional<std::string> dataFileSetting(const Json& settings) {
  if (std::optional<std::string> flat =
          stringMember(settings, "decktag.dataFile")) {
    return flat;
  }
  if (const Json* section = objectMember(settings, "decktag")) {
    if (std::optional<std::string> named = stringMember(*section, "dataFile")) {
      return named;
    }
    if (const Json* value = member(*section, "dataFile");
        value && value->is_null()) {
      return std::string();
    }
  }
  return std::nullopt;
}

// The encoding the client offers that the server takes: UTF-8 when it
// is offered, else the protocol's default.
PositionEncoding encodingOffered(const Json& params) {
  const Json* offered =
      memberAt(params, {"capabilities", "general", "positionEncodings"});
  if (offered && offered->is_array()) {
    for (const Json& name : *offered) {
      if (name.is_string() && name.get<std::string>() == "utf-8") {
        return PositionEncoding::kUtf8;
      }
    }
  }
  return PositionEncoding::kUtf16;
}

// Whether the client lets the server ask it to watch files.
bool offersWatchedFiles(const Json& params) {
  const Json* dynamic =
      memberAt(params, {"capabilities", "workspace", "didChangeWatchedFiles",
                        "dynamicRegistration"});
  return dynamic && dynamic->is_boolean() && dynamic->get<bool>();
}

Json capabilities(PositionEncoding encoding) {
  return Json{
      {"positionEncoding", encodingName(encoding)},
      {"textDocumentSync", {{"openClose", true}, {"change", kIncrementalSync}}},
      {"hoverProvider", true},
      {"completionProvider", Json::object()},
      {"codeActionProvider", {{"codeActionKinds", Json::array({"quickfix"})}}},
      {"documentSymbolProvider", true}};
}

std::optional<std::string> uriOf(const Json& params) {
  const Json* document = objectMember(params, "textDocument");
  return document ? stringMember(*document, "uri") : std::nullopt;
}

}  // namespace

LanguageServer::LanguageServer(MessageWriter& writer, FileSystem& files,
                               const Environment& environment,
                               PathConventions conventions)
    : writer_(writer),
      conventions_(conventions),
      dataFiles_(files, environment, conventions) {}

int LanguageServer::serve(ByteInput& input, MessageWriter& writer,
                          FileSystem& files, const Environment& environment) {
  MessageReader reader(input);
  LanguageServer server(writer, files, environment);
  while (!server.exited()) {
    Frame frame = reader.next();
    if (frame.kind == Frame::Kind::kEnd) break;
    server.handle(frame);
    if (writer.failed()) return kCannotWrite;
  }
  return server.exitStatus();
}

void LanguageServer::handle(const Frame& frame) {
  if (frame.kind == Frame::Kind::kBadHeader) {
    writer_.send(errorMessage(nullptr, rpc_error::kParseError,
                              "bad message header: " + frame.problem));
    return;
  }
  if (frame.kind != Frame::Kind::kMessage) return;
  std::optional<Json> message = parseJson(frame.content);
  if (!message) {
    writer_.send(errorMessage(nullptr, rpc_error::kParseError,
                              "the message is no JSON text"));
    return;
  }
  handleMessage(*message);
}

void LanguageServer::handleMessage(const Json& message) {
  const IncomingMessage incoming = IncomingMessage::of(message);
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

void LanguageServer::handleRequest(const IncomingMessage& request) {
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
  static const std::map<std::string, Handler, std::less<>> handlers{
      {"initialize", &LanguageServer::initialize},
      {"shutdown", &LanguageServer::shutdown},
      {"textDocument/hover", &LanguageServer::hover},
      {"textDocument/completion", &LanguageServer::completion},
      {"textDocument/codeAction", &LanguageServer::codeAction},
      {"textDocument/documentSymbol", &LanguageServer::documentSymbol},
  };
  auto handler = handlers.find(method);
  if (handler == handlers.end()) {
    writer_.send(errorMessage(request.id, rpc_error::kMethodNotFound,
                              "no such method: " + method));
    return;
  }
  std::optional<int> error;
  std::string problem;
  Json result = (this->*(handler->second))(request.params, error, problem);
  if (error) {
    writer_.send(errorMessage(request.id, *error, problem));
  } else {
    writer_.send(responseMessage(request.id, std::move(result)));
  }
}

void LanguageServer::handleNotification(const IncomingMessage& notification) {
  const std::string& method = notification.method;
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
  if (method == "initialized") {
    watchDataFiles();
    return;
  }
  auto notice = notices.find(method);
  // Other notifications ("$/cancelRequest", ...) need nothing done:
  // every request is answered before the next is read.
  if (notice == notices.end()) return;
  std::string problem = (this->*(notice->second))(notification.params);
  if (!problem.empty()) log(method + ": " + problem);
}

Json LanguageServer::initialize(const Json& params, std::optional<int>& error,
                                std::string& problem) {
  if (initialized_) {
    error = rpc_error::kInvalidRequest;
    problem = "the server has been initialized already";
    return nullptr;
  }
  if (!params.is_object()) {
    error = rpc_error::kInvalidParams;
    problem = "initialize takes an object";
    return nullptr;
  }
  initialized_ = true;
  encoding_ = encodingOffered(params);
  clientWatchesFiles_ = offersWatchedFiles(params);
  if (const Json* options = member(params, "initializationOptions")) {
    takeSettings(*options);
  }
  return Json{{"capabilities", capabilities(encoding_)},
              {"serverInfo",
               {{"name", "decktag-lsp"}, {"version", std::string(kVersion)}}}};
}

Json LanguageServer::shutdown(const Json&, std::optional<int>&, std::string&) {
  shutdownRequested_ = true;
  return nullptr;
}

DeckView* LanguageServer::deckOf(const Json& params, std::string& problem) {
  std::optional<std::string> uri = uriOf(params);
  if (!uri) {
    problem = "params name no textDocument.uri";
    return nullptr;
  }
  auto deck = decks_.find(*uri);
  if (deck == decks_.end()) {
    problem = "no open document " + *uri;
    return nullptr;
  }
  return deck->second.get();
}

DeckView* LanguageServer::deckAndPosition(const Json& params,
                                          ClientPosition& position,
                                          std::optional<int>& error,
                                          std::string& problem) {
  DeckView* deck = deckOf(params, problem);
  const Json* at = objectMember(params, "position");
  std::optional<ClientPosition> named =
      at ? ProtocolRanges::positionOf(*at) : std::nullopt;
  if (!deck || !named) {
    error = rpc_error::kInvalidParams;
    if (problem.empty()) problem = "params hold no position";
    return nullptr;
  }
  position = *named;
  return deck;
}

Json LanguageServer::hover(const Json& params, std::optional<int>& error,
                           std::string& problem) {
  ClientPosition position;
  DeckView* deck = deckAndPosition(params, position, error, problem);
  if (!deck) return nullptr;
  return card_hover::at(*deck, position, encoding_);
}

Json LanguageServer::completion(const Json& params, std::optional<int>& error,
                                std::string& problem) {
  ClientPosition position;
  DeckView* deck = deckAndPosition(params, position, error, problem);
  if (!deck) return nullptr;
  if (!deck->dataFile() || !deck->dataFile()->dictionary) {
    return Json{{"isIncomplete", false}, {"items", Json::array()}};
  }
  return keyword_completion::at(deck->document(), *deck->dataFile()->dictionary,
                                position, encoding_);
}

Json LanguageServer::codeAction(const Json& params, std::optional<int>& error,
                                std::string& problem) {
  DeckView* deck = deckOf(params, problem);
  const Json* range = objectMember(params, "range");
  const Json* start = range ? objectMember(*range, "start") : nullptr;
  const Json* end = range ? objectMember(*range, "end") : nullptr;
  std::optional<ClientPosition> first =
      start ? ProtocolRanges::positionOf(*start) : std::nullopt;
  std::optional<ClientPosition> last =
      end ? ProtocolRanges::positionOf(*end) : std::nullopt;
  if (!deck || !first || !last) {
    error = rpc_error::kInvalidParams;
    if (problem.empty()) problem = "params hold no range";
    return nullptr;
  }
  return keyword_fixes::forLines(*deck, first->line, last->line, deck->uri(),
                                 encoding_);
}

Json LanguageServer::documentSymbol(const Json& params,
                                    std::optional<int>& error,
                                    std::string& problem) {
  DeckView* deck = deckOf(params, problem);
  if (!deck) {
    error = rpc_error::kInvalidParams;
    return nullptr;
  }
  return deck_symbols::of(*deck, encoding_);
}

std::string LanguageServer::didOpen(const Json& params) {
  const Json* document = objectMember(params, "textDocument");
  std::optional<std::string> uri =
      document ? stringMember(*document, "uri") : std::nullopt;
  std::optional<std::string> text =
      document ? stringMember(*document, "text") : std::nullopt;
  std::optional<std::int64_t> version =
      document ? integerMember(*document, "version") : std::nullopt;
  if (!uri || !text || !version) {
    return "params hold no textDocument with uri, version and text";
  }
  // A deck that is no file is taken as in the server's working
  // directory.
  std::optional<std::string> path = file_uri::pathOf(*uri, conventions_);
  std::string folder = path ? file_uri::folderOf(*path, conventions_) : ".";
  auto deck = std::make_unique<DeckView>(
      *uri, std::move(folder), TextDocument(std::move(*text), *version));
  DeckView& opened = *deck;
  decks_[*uri] = std::move(deck);
  refresh(opened);
  return {};
}

std::string LanguageServer::didChange(const Json& params) {
  std::string problem;
  DeckView* deck = deckOf(params, problem);
  if (!deck) return problem;
  const Json* document = objectMember(params, "textDocument");
  std::optional<std::int64_t> version = integerMember(*document, "version");
  const Json* changes = member(params, "contentChanges");
  if (!version || !changes || !changes->is_array()) {
    return "params hold no version and contentChanges";
  }
  // Every change is checked before any is made, so that a bad one
  // leaves the text as it was.
  for (const Json& change : *changes) {
    if (!stringMember(change, "text")) return "a change holds no text";
    if (const Json* range = member(change, "range")) {
      const Json* start = objectMember(*range, "start");
      const Json* end = objectMember(*range, "end");
      if (!start || !end || !ProtocolRanges::positionOf(*start) ||
          !ProtocolRanges::positionOf(*end)) {
        return "a change holds a range that is none";
      }
    }
  }
  TextDocument& text = deck->edit();
  for (const Json& change : *changes) {
    std::string replacement = *stringMember(change, "text");
    const Json* range = member(change, "range");
    if (!range) {
      text.replaceAll(std::move(replacement));
      continue;
    }
    const std::size_t from = text.offsetOf(
        *ProtocolRanges::positionOf((*range)["start"]), encoding_);
    const std::size_t to =
        text.offsetOf(*ProtocolRanges::positionOf((*range)["end"]), encoding_);
    text.replace(std::min(from, to), std::max(from, to), replacement);
  }
  text.setVersion(*version);
  refresh(*deck);
  return {};
}

std::string LanguageServer::didClose(const Json& params) {
  std::optional<std::string> uri = uriOf(params);
  if (!uri) return "params name no textDocument.uri";
  if (decks_.erase(*uri) == 0) return "no open document " + *uri;
  // What the editor showed for the deck goes with it.
  writer_.send(
      notificationMessage("textDocument/publishDiagnostics",
                          Json{{"uri", *uri}, {"diagnostics", Json::array()}}));
  return {};
}

std::string LanguageServer::didChangeConfiguration(const Json& params) {
  if (const Json* settings = member(params, "settings")) {
    takeSettings(*settings);
  }
  refreshAll();
  return {};
}

std::string LanguageServer::didChangeWatchedFiles(const Json&) {
  // Whatever changed, each deck's data file is looked at again; a deck
  // whose data file is as it was is not analysed again.
  refreshAll();
  return {};
}

void LanguageServer::takeSettings(const Json& settings) {
  if (std::optional<std::string> dataFile = dataFileSetting(settings)) {
    dataFiles_.setConfigured(std::move(*dataFile));
  }
}

void LanguageServer::watchDataFiles() {
  if (!clientWatchesFiles_) return;
  // Data files anywhere, and the one a setting names: a changed data
  // file is looked at again at once, not only at the deck's next change.
  // The client's answer needs nothing done.
  Json watchers = Json::array(
      {{{"globPattern", std::string("**/") + DataFileSearch::kDataFileName}}});
  if (dataFiles_.configured()) {
    watchers.push_back(
        {{"globPattern",
          "**/" + file_uri::nameOf(*dataFiles_.configured(), conventions_)}});
  }
  writer_.send(Json{
      {"jsonrpc", "2.0"},
      {"id", "decktag-watch-data-files"},
      {"method", "client/registerCapability"},
      {"params",
       {{"registrations",
         Json::array({{{"id", "decktag-data-files"},
                       {"method", "workspace/didChangeWatchedFiles"},
                       {"registerOptions", {{"watchers", watchers}}}}})}}}});
}

void LanguageServer::refresh(DeckView& deck) {
  if (!deck.analyse(dataFiles_.forFolder(deck.folder()))) return;
  ++analysesMade_;
  Json params = Json::object();
  params["uri"] = deck.uri();
  params["version"] = deck.document().version();
  params["diagnostics"] = deck_diagnostics::of(deck, encoding_);
  writer_.send(notificationMessage("textDocument/publishDiagnostics",
                                   std::move(params)));
}

void LanguageServer::refreshAll() {
  for (auto& [uri, deck] : decks_) refresh(*deck);
}

void LanguageServer::log(std::string_view text) {
  writer_.send(notificationMessage(
      "window/logMessage",
      Json{{"type", kErrorMessageType}, {"message", text}}));
}

}  // namespace decktag
