#ifndef DECKTAG_LSP_DECK_DIAGNOSTICS_H_
#define DECKTAG_LSP_DECK_DIAGNOSTICS_H_

#include <string>
#include <vector>

#include "lsp/position_encoding.h"
#include "lsp/protocol_diagnostic.h"

namespace decktag {

class CardDictionary;
class DeckView;
struct AnalysedCard;

// What decktag will do wrong or leave out with a deck, as the
// protocol's diagnostics: every card it leaves untagged, what it never
// reads after an end-of-file mark, editor lines it reads as one card,
// where its run would stop, and a data file it could not have.
namespace deck_diagnostics {

// The diagnostics of the deck's last analysis.
std::vector<Diagnostic> of(const DeckView& deck, PositionEncoding encoding);
// The warning of an untagged card at its keyword: what decktag shows
// for it, then why.
Diagnostic untagged(const CardDictionary& dictionary, const AnalysedCard& card,
                    const ProtocolRanges& ranges);
// The message of that warning alone.
std::string untaggedMessage(const CardDictionary& dictionary,
                            const AnalysedCard& card);
// The hints of a card that spans editor lines: each line feed in it.
void addLineFeeds(const AnalysedCard& card, const ProtocolRanges& ranges,
                  std::vector<Diagnostic>& diagnostics);
// The diagnostics of the deck's last analysis that are of no one card:
// where decktag's run stops, and what it never reads.
void addOutline(const DeckView& deck, const ProtocolRanges& ranges,
                std::vector<Diagnostic>& diagnostics);

}  // namespace deck_diagnostics

}  // namespace decktag

#endif  // DECKTAG_LSP_DECK_DIAGNOSTICS_H_
