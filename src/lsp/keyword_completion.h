#ifndef DECKTAG_LSP_KEYWORD_COMPLETION_H_
#define DECKTAG_LSP_KEYWORD_COMPLETION_H_

#include <vector>

#include "lsp/position_encoding.h"
#include "lsp/protocol_results.h"
#include "lsp/text_document.h"

namespace decktag {

class DeckView;

// What may be typed into a card's fixed columns, each item with what
// decktag makes of the card once it is accepted, tried with decktag's
// classifier at the card's place in the deck.
//
// In the keyword field, columns 1-10, before any blank: every match key
// of the data file once, in the table's order. An item puts its key in
// place of the field, filled up with blanks to column 11, so that the
// rest of the line stays in its columns; its detail is the tag the card
// gets, or the names a card of that keyword may become when the line as
// it stands leaves it untagged.
//
// From column 11 on, within a word that starts there: the words the
// rules test in the columns the cursor is in, such as MAX and LEFT for a
// BRDG card, each that settles the card's tag with that tag as its
// detail. An item writes its word over those columns.
//
// Nothing on an editor line that continues a card begun on a line
// above, which has no keyword field of its own.
namespace keyword_completion {

// The completion list for `position`.
std::vector<CompletionItem> at(const DeckView& deck, ClientPosition position,
                               PositionEncoding encoding);

}  // namespace keyword_completion

}  // namespace decktag

#endif  // DECKTAG_LSP_KEYWORD_COMPLETION_H_
