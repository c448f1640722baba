#ifndef DECKTAG_LSP_DECK_SYMBOLS_H_
#define DECKTAG_LSP_DECK_SYMBOLS_H_

#include "lsp/json_rpc.h"
#include "lsp/position_encoding.h"

namespace decktag {

class DeckView;

// The deck's outline: every card as a symbol, named by the tag decktag
// writes into columns 81-98, an untagged card by its first 18 columns.
namespace deck_symbols {

Json of(const DeckView& deck, PositionEncoding encoding);

}  // namespace deck_symbols

}  // namespace decktag

#endif  // DECKTAG_LSP_DECK_SYMBOLS_H_
