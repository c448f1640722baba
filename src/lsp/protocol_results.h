#ifndef DECKTAG_LSP_PROTOCOL_RESULTS_H_
#define DECKTAG_LSP_PROTOCOL_RESULTS_H_

#include <optional>
#include <string>
#include <vector>

#include "lsp/json_rpc.h"
#include "lsp/position_encoding.h"
#include "lsp/protocol_diagnostic.h"
#include "lsp/protocol_ranges.h"

namespace decktag {

// The results of the requests the server answers, and how each is
// written for the client.

// The text that takes the place of a range.
struct TextEdit {
  ClientRange range;
  std::string newText;
};

// What the card under the cursor is, as plain text, and the range it
// is shown for.
struct Hover {
  std::string text;
  ClientRange range;
};

// The protocol's kinds of completion items and of symbols that the
// server gives.
enum class CompletionItemKind { kValue = 12, kKeyword = 14 };
enum class SymbolKind { kNamespace = 3, kField = 8, kKey = 20 };

struct CompletionItem {
  std::string label;
  CompletionItemKind kind = CompletionItemKind::kKeyword;
  std::string detail;
  TextEdit edit;
};

// A quick fix of a diagnostic: one edit of the deck.
struct CodeAction {
  std::string title;
  Diagnostic diagnostic;
  bool preferred = false;
  TextEdit edit;
};

struct DocumentSymbol {
  std::string name;
  std::string detail;
  SymbolKind kind = SymbolKind::kField;
  ClientRange range;
  ClientRange selectionRange;
};

// What the server can do, and its name and version.
Json initializeResultJson(PositionEncoding encoding);
// Null where there is no hover.
Json hoverJson(const std::optional<Hover>& hover);
// A complete list: the server offers every item at once.
Json completionListJson(const std::vector<CompletionItem>& items);
// The code actions, each an edit of the deck of `uri`.
Json codeActionsJson(const std::vector<CodeAction>& actions,
                     const std::string& uri);

}  // namespace decktag

#endif  // DECKTAG_LSP_PROTOCOL_RESULTS_H_
