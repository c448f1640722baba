#ifndef DECKTAG_LSP_SERVER_MESSAGES_H_
#define DECKTAG_LSP_SERVER_MESSAGES_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/json_rpc.h"
#include "lsp/protocol_diagnostic.h"

namespace decktag {

// The messages the server sends unasked: the diagnostics of a deck,
// a line for the client's log, and its request to watch files.

// The diagnostics of the deck of `uri`, of its text of `version` when
// one is given.
Json publishDiagnosticsMessage(const std::string& uri,
                               std::optional<std::int64_t> version,
                               std::vector<Diagnostic> diagnostics);
// The same as the text of a message, the diagnostics given as the JSON
// text of their array.
std::string publishDiagnosticsText(const std::string& uri,
                                   std::optional<std::int64_t> version,
                                   std::string_view diagnosticsArray);
// An error told in the client's log.
Json logErrorMessage(std::string_view text);
// Asks the client to report changes of the files the glob patterns
// match; `request` tells this request from the server's others.
Json watchFilesMessage(const std::vector<std::string>& globPatterns,
                       std::uint64_t request);
// Asks the client to stop the watching that watchFilesMessage asked for.
Json unwatchFilesMessage(std::uint64_t request);
// Asks the client to ask again for what `method` refreshes
// ("workspace/inlayHint/refresh", ...), as the data file changed it.
Json refreshMessage(std::string_view method, std::uint64_t request);

}  // namespace decktag

#endif  // DECKTAG_LSP_SERVER_MESSAGES_H_
