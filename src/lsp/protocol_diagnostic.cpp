/*
 * Writes diagnostics as the protocol's JSON objects. The single and list forms share a helper that
 * takes the message as its own argument, so the list can move each message out while the single
 * form copies it.
 */
#include "lsp/protocol_diagnostic.h"

#include <utility>

namespace decktag {

namespace {

Json diagnosticJson(const Diagnostic& diagnostic, std::string message) {
  // Member by member, each made in its place, as positions are.
  Json json = Json::object();
  json.emplace("range", rangeJson(diagnostic.range));
  json.emplace("severity", static_cast<int>(diagnostic.severity));
  json.emplace("source", kDiagnosticSource);
  json.emplace("message", std::move(message));
  // An absent code leaves the member out rather than writing null.
  if (diagnostic.code) json.emplace("code", *diagnostic.code);
  return json;
}

}  // namespace

Json diagnosticJson(const Diagnostic& diagnostic) {
  return diagnosticJson(diagnostic, diagnostic.message);
}

Json diagnosticsJson(std::vector<Diagnostic> diagnostics) {
  Json json = Json::array();
  for (Diagnostic& diagnostic : diagnostics) {
    json.push_back(diagnosticJson(diagnostic, std::move(diagnostic.message)));
  }
  return json;
}

}  // namespace decktag
