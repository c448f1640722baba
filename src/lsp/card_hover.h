#ifndef DECKTAG_LSP_CARD_HOVER_H_
#define DECKTAG_LSP_CARD_HOVER_H_

#include <optional>

#include "lsp/position_encoding.h"
#include "lsp/protocol_results.h"
#include "lsp/text_document.h"

namespace decktag {

class DeckView;

// What decktag does with the card under the cursor: the tag it writes
// into columns 81-98, or why it writes none, with the rule that settled
// it and what it saw, as decktag-dict explain says it.
namespace card_hover {

// The hover for `position`, none where no card is.
std::optional<Hover> at(const DeckView& deck, ClientPosition position,
                        PositionEncoding encoding);

}  // namespace card_hover

}  // namespace decktag

#endif  // DECKTAG_LSP_CARD_HOVER_H_
