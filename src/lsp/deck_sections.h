#ifndef DECKTAG_LSP_DECK_SECTIONS_H_
#define DECKTAG_LSP_DECK_SECTIONS_H_

#include <cstddef>
#include <vector>

#include "analysis/deck_analysis.h"

namespace decktag {

// The sections of a deck: a "$" line, which decktag counts as a line
// but not as a card of the continuation rules, heads the cards after it
// up to the next "$" line or the deck's end. The cards before the first
// "$" line belong to no section.
struct DeckSection {
  // The index of the "$" line among the analysis's cards, and one past
  // the section's last card.
  std::size_t head = 0;
  std::size_t end = 0;
};

namespace deck_sections {

// Whether the card begins with "$", and so heads a section.
bool headsSection(const AnalysedCard& card);
// The sections of the analysed cards, in their order.
std::vector<DeckSection> of(const std::vector<AnalysedCard>& cards);
// The last editor line that holds a byte of the card.
std::size_t lastLineOf(const AnalysedCard& card);

}  // namespace deck_sections

}  // namespace decktag

#endif  // DECKTAG_LSP_DECK_SECTIONS_H_
