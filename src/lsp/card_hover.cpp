/*
 * Finds the card by the position's line alone, so the cursor may stand anywhere on it, and
 * explains the outcome and trace already stored with the card instead of classifying it again.
 */
#include "lsp/card_hover.h"

#include "analysis/card_explanation.h"
#include "lsp/deck_view.h"
#include "lsp/protocol_ranges.h"

namespace decktag {

std::optional<Hover> card_hover::at(const DeckView& deck,
                                    ClientPosition position,
                                    PositionEncoding encoding) {
  const AnalysedCard* card = deck.cardOnLine(position.line);
  if (!card) return std::nullopt;
  const ProtocolRanges ranges(deck.document(), deck.columns(encoding));
  std::string text = "decktag line " + std::to_string(card->lineNumber) + ": " +
                     ranges.text(card_explanation::describe(
                         *deck.dataFile()->dictionary, card->line,
                         card->outcome, card->trace, card->trackedFamily));
  // The range is the keyword's, even when the cursor is elsewhere on the card.
  return Hover{std::move(text), ranges.range(card->keyword)};
}

}  // namespace decktag
