#ifndef DECKTAG_LSP_DECK_DIAGNOSTICS_H_
#define DECKTAG_LSP_DECK_DIAGNOSTICS_H_

#include <string>

#include "lsp/json_rpc.h"
#include "lsp/position_encoding.h"

namespace decktag {

class CardDictionary;
class DeckView;
struct AnalysedCard;

// What decktag will do wrong or leave out with a deck, as the
// protocol's diagnostics: every card it leaves untagged, what it never
// reads after an end-of-file mark, editor lines it reads as one card,
// where its run would stop, and a data file it could not have.
namespace deck_diagnostics {

inline constexpr const char* kSource = "decktag";

// The diagnostics of the deck's last analysis.
Json of(const DeckView& deck, PositionEncoding encoding);
// The message of an untagged card: what decktag shows for it, then
// why.
std::string untaggedMessage(const CardDictionary& dictionary,
                            const AnalysedCard& card);

}  // namespace deck_diagnostics

}  // namespace decktag

#endif  // DECKTAG_LSP_DECK_DIAGNOSTICS_H_
