#ifndef DECKTAG_LSP_PROTOCOL_DIAGNOSTIC_H_
#define DECKTAG_LSP_PROTOCOL_DIAGNOSTIC_H_

#include <optional>
#include <string>
#include <vector>

#include "lsp/json_rpc.h"
#include "lsp/protocol_ranges.h"

namespace decktag {

// How bad a diagnostic is, by the protocol's numbers.
enum class DiagnosticSeverity {
  kError = 1,
  kWarning = 2,
  kInformation = 3,
  kHint = 4
};

// What every diagnostic of the server names as its source.
inline constexpr const char* kDiagnosticSource = "decktag";

// A problem the editor shows at a place of the deck, with decktag's
// error number when it has one.
struct Diagnostic {
  ClientRange range;
  DiagnosticSeverity severity = DiagnosticSeverity::kError;
  std::string message;
  std::optional<int> code;
};

Json diagnosticJson(const Diagnostic& diagnostic);
// The diagnostics as a JSON array; their messages are moved.
Json diagnosticsJson(std::vector<Diagnostic> diagnostics);

}  // namespace decktag

#endif  // DECKTAG_LSP_PROTOCOL_DIAGNOSTIC_H_
