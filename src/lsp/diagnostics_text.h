#ifndef DECKTAG_LSP_DIAGNOSTICS_TEXT_H_
#define DECKTAG_LSP_DIAGNOSTICS_TEXT_H_

#include <string>

#include "lsp/position_encoding.h"

namespace decktag {

class DeckView;

// The diagnostics of a deck as the JSON text a publication carries,
// written straight from the analysis: the text of
// diagnosticsJson(deck_diagnostics::of(deck, encoding)), byte for byte.
// A deck of a hundred thousand cards has thousands of warnings, and a
// change of one card leaves the others' as they were: each card's
// message is taken as the deck keeps it written, only its place
// written anew, which moves with every line added or taken away above.
namespace diagnostics_text {

std::string of(const DeckView& deck, PositionEncoding encoding);

}  // namespace diagnostics_text

}  // namespace decktag

#endif  // DECKTAG_LSP_DIAGNOSTICS_TEXT_H_
