#include "lsp/server_messages.h"

#include <utility>

namespace decktag {

namespace {

// The protocol's number of a message that tells an error.
constexpr int kErrorMessageType = 1;

}  // namespace

Json publishDiagnosticsMessage(const std::string& uri,
                               std::optional<std::int64_t> version,
                               std::vector<Diagnostic> diagnostics) {
  Json params = Json::object();
  params["uri"] = uri;
  if (version) params["version"] = *version;
  params["diagnostics"] = diagnosticsJson(std::move(diagnostics));
  return notificationMessage("textDocument/publishDiagnostics",
                             std::move(params));
}

Json logErrorMessage(std::string_view text) {
  return notificationMessage(
      "window/logMessage",
      Json{{"type", kErrorMessageType}, {"message", text}});
}

Json watchFilesMessage(const std::vector<std::string>& globPatterns) {
  Json watchers = Json::array();
  for (const std::string& pattern : globPatterns) {
    watchers.push_back({{"globPattern", pattern}});
  }
  // The client's answer needs nothing done, so the id is a fixed one.
  return requestMessage(
      "decktag-watch-data-files", "client/registerCapability",
      {{"registrations",
        Json::array({{{"id", "decktag-data-files"},
                      {"method", "workspace/didChangeWatchedFiles"},
                      {"registerOptions", {{"watchers", watchers}}}}})}});
}

}  // namespace decktag
