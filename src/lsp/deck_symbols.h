#ifndef DECKTAG_LSP_DECK_SYMBOLS_H_
#define DECKTAG_LSP_DECK_SYMBOLS_H_

#include <vector>

#include "lsp/position_encoding.h"
#include "lsp/protocol_results.h"

namespace decktag {

class DeckView;

// The deck's outline: every card as a symbol, named by the tag decktag
// writes into columns 81-98, an untagged card by its first 18 columns.
namespace deck_symbols {

std::vector<DocumentSymbol> of(const DeckView& deck, PositionEncoding encoding);

}  // namespace deck_symbols

}  // namespace decktag

#endif  // DECKTAG_LSP_DECK_SYMBOLS_H_
