#include "lsp/server_messages.h"

#include <utility>

namespace decktag {

namespace {

// The protocol's number of a message that tells an error.
constexpr int kErrorMessageType = 1;

// The one registration of the server: the data files it watches.
constexpr std::string_view kWatchRegistration = "decktag-data-files";
constexpr std::string_view kWatchMethod = "workspace/didChangeWatchedFiles";

// The client's answers need nothing done, but the ids of the server's
// requests still differ from one another, as the protocol asks.
Json requestId(std::string_view what, std::uint64_t request) {
  return std::string(what) + "-" + std::to_string(request);
}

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

std::string publishDiagnosticsText(const std::string& uri,
                                   std::optional<std::int64_t> version,
                                   std::string_view diagnosticsArray) {
  // The members by name, as the JSON library writes them: the
  // diagnostics come first, then the rest of the params as it writes
  // them.
  Json params = Json::object();
  params["uri"] = uri;
  if (version) params["version"] = *version;
  const std::string rest = jsonText(params);
  std::string text =
      R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics",)"
      R"("params":{"diagnostics":)";
  text.reserve(text.size() + diagnosticsArray.size() + rest.size() + 2);
  text += diagnosticsArray;
  text += ',';
  text.append(rest, 1);
  text += '}';
  return text;
}

Json logErrorMessage(std::string_view text) {
  return notificationMessage(
      "window/logMessage",
      Json{{"type", kErrorMessageType}, {"message", text}});
}

Json watchFilesMessage(const std::vector<std::string>& globPatterns,
                       std::uint64_t request) {
  Json watchers = Json::array();
  for (const std::string& pattern : globPatterns) {
    watchers.push_back({{"globPattern", pattern}});
  }
  return requestMessage(
      requestId("decktag-watch-data-files", request),
      "client/registerCapability",
      {{"registrations",
        Json::array({{{"id", kWatchRegistration},
                      {"method", kWatchMethod},
                      {"registerOptions", {{"watchers", watchers}}}}})}});
}

Json unwatchFilesMessage(std::uint64_t request) {
  // The protocol's own misspelling of the member's name.
  return requestMessage(
      requestId("decktag-unwatch-data-files", request),
      "client/unregisterCapability",
      {{"unregisterations", Json::array({{{"id", kWatchRegistration},
                                          {"method", kWatchMethod}}})}});
}

Json refreshMessage(std::string_view method, std::uint64_t request) {
  // The request has no params, and JSON-RPC allows none rather than null.
  Json message = Json::object();
  message["jsonrpc"] = "2.0";
  message["id"] = requestId("decktag-refresh", request);
  message["method"] = method;
  return message;
}

}  // namespace decktag
