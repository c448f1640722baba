#ifndef DECKTAG_LSP_KEYWORD_COMPLETION_H_
#define DECKTAG_LSP_KEYWORD_COMPLETION_H_

#include <vector>

#include "lsp/position_encoding.h"
#include "lsp/protocol_results.h"
#include "lsp/text_document.h"

namespace decktag {

class CardDictionary;

// The card keywords of the data file, offered at the start of a line:
// every match key once, in the table's order, with the names a card of
// that keyword may become.
namespace keyword_completion {

// The completion list for `position`: empty unless the text before it
// on its line is the start of a keyword (no blank in it, within the
// keyword field of columns 1-10).
std::vector<CompletionItem> at(const TextDocument& document,
                               const CardDictionary& dictionary,
                               ClientPosition position,
                               PositionEncoding encoding);

}  // namespace keyword_completion

}  // namespace decktag

#endif  // DECKTAG_LSP_KEYWORD_COMPLETION_H_
