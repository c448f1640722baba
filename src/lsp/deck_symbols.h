#ifndef DECKTAG_LSP_DECK_SYMBOLS_H_
#define DECKTAG_LSP_DECK_SYMBOLS_H_

#include <string>

#include "lsp/position_encoding.h"

namespace decktag {

class DeckView;

// The deck's outline: every card a symbol named by the card name decktag
// tags it with, its index and line in the detail, an untagged card by
// its first 18 columns. Each section of the deck (see DeckSection) is a
// symbol named by its "$" line, with the section's cards inside it.
namespace deck_symbols {

// The protocol's DocumentSymbol[] as JSON text, written card by card:
// the outline of a deck of any length takes the memory of its text and
// no more.
std::string outlineText(const DeckView& deck, PositionEncoding encoding);

}  // namespace deck_symbols

}  // namespace decktag

#endif  // DECKTAG_LSP_DECK_SYMBOLS_H_
