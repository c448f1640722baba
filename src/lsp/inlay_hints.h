#ifndef DECKTAG_LSP_INLAY_HINTS_H_
#define DECKTAG_LSP_INLAY_HINTS_H_

#include <cstddef>
#include <string>
#include <vector>

#include "lsp/position_encoding.h"
#include "lsp/text_document.h"

namespace decktag {

class DeckView;

// The tag of a tagged card shown at the end of its last editor line:
// the card name and the index as decktag writes them into columns 81 to
// 98. An untagged card gets none; its diagnostic tells why.
struct InlayHint {
  ClientPosition position;
  std::string label;
};

namespace inlay_hints {

// The hints of the cards whose last editor line lies from `firstLine`
// to `lastLine`, both included, in the order of the cards.
std::vector<InlayHint> inLines(const DeckView& deck, std::size_t firstLine,
                               std::size_t lastLine, PositionEncoding encoding);

}  // namespace inlay_hints

// The protocol's InlayHint[] as JSON text, each a label of the type the
// card is, set off from the line by a blank. A client may ask for the
// hints of every card of a large deck at once.
std::string inlayHintsText(const std::vector<InlayHint>& hints);

}  // namespace decktag

#endif  // DECKTAG_LSP_INLAY_HINTS_H_
