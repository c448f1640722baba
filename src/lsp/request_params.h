#ifndef DECKTAG_LSP_REQUEST_PARAMS_H_
#define DECKTAG_LSP_REQUEST_PARAMS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/json_rpc.h"
#include "lsp/position_encoding.h"
#include "lsp/protocol_ranges.h"
#include "lsp/response_error.h"

namespace decktag {

// The params of the requests and notifications the server takes, read
// without throwing.

// The encoding initialize's client capabilities offer that the server
// takes: UTF-8 when it is offered, else the protocol's default.
PositionEncoding encodingOffered(const Json& params);
// Whether initialize's client lets the server ask it to watch files.
bool offersWatchedFiles(const Json& params);
// Whether initialize's client takes the server's request to show a
// feature anew, workspace.`feature`.refreshSupport ("inlayHint",
// "semanticTokens").
bool offersRefresh(const Json& params, std::string_view feature);
// The data file a settings object names: {"decktag": {"dataFile": ...}}
// or {"decktag.dataFile": ...}. Nothing when it names none; an empty
// string when it names none explicitly.
std::optional<std::string> dataFileSetting(const Json& settings);
// The deck encoding a settings object names: {"decktag": {"deckEncoding":
// ...}} or {"decktag.deckEncoding": ...}. Nothing when it names none;
// kGuessedDeckEncoding for null; another value than a string as its
// JSON text.
inline constexpr std::string_view kGuessedDeckEncoding = "auto";
std::optional<std::string> deckEncodingSetting(const Json& settings);

// The URI of the document that params name: textDocument.uri.
std::optional<std::string> documentUriOf(const Json& params);

// The document a client opens: didOpen's textDocument.
struct OpenedDocument {
  std::string uri;
  std::int64_t version = 0;
  std::string text;
};
std::optional<OpenedDocument> openedDocumentOf(const Json& params);

// One change of a document's text: the range it replaces, or the whole
// text when it names none.
struct ContentChange {
  std::optional<ClientRange> range;
  std::string text;
};
// didChange's new version and its changes, in the order they are made;
// an error when any of them is none, so that a bad change leaves the
// text as it was.
struct DocumentChanges {
  std::int64_t version = 0;
  std::vector<ContentChange> changes;
};
ValueOrError<DocumentChanges, ResponseError> documentChangesOf(
    const Json& params);

}  // namespace decktag

#endif  // DECKTAG_LSP_REQUEST_PARAMS_H_
