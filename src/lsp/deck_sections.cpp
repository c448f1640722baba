#include "lsp/deck_sections.h"

namespace decktag {

bool deck_sections::headsSection(const AnalysedCard& card) {
  return !card.line.empty() && card.line[0] == '$';
}

std::vector<DeckSection> deck_sections::of(
    const std::vector<AnalysedCard>& cards) {
  std::vector<DeckSection> sections;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    if (!headsSection(cards[i])) continue;
    if (!sections.empty()) sections.back().end = i;
    sections.push_back(DeckSection{i, cards.size()});
  }
  return sections;
}

std::size_t deck_sections::lastLineOf(const AnalysedCard& card) {
  // A card whose last byte is a line feed ends where the editor's next
  // line begins; that line holds none of it.
  if (card.end.column == 0 && card.end.line > card.start.line) {
    return card.end.line - 1;
  }
  return card.end.line;
}

}  // namespace decktag
