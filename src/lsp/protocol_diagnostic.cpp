#include "lsp/protocol_diagnostic.h"

#include <utility>

namespace decktag {

namespace {

Json diagnosticJson(const Diagnostic& diagnostic, std::string message) {
  Json json = Json::object();
  json["range"] = rangeJson(diagnostic.range);
  json["severity"] = static_cast<int>(diagnostic.severity);
  json["source"] = kDiagnosticSource;
  json["message"] = std::move(message);
  if (diagnostic.code) json["code"] = *diagnostic.code;
  return json;
}

}  // namespace

Json diagnosticJson(const Diagnostic& diagnostic) {
  return diagnosticJson(diagnostic, diagnostic.message);
}

Json diagnosticsJson(std::vector<Diagnostic> diagnostics) {
  Json json = Json::array();
  json.get_ref<Json::array_t&>().reserve(diagnostics.size());
  for (Diagnostic& diagnostic : diagnostics) {
    json.push_back(diagnosticJson(diagnostic, std::move(diagnostic.message)));
  }
  return json;
}

}  // namespace decktag
