/*
 * Turns the analysed cards of a deck into line ranges an editor can fold, and writes those as
 * JSON; a deck without an analysis folds nowhere.
 */
#include "lsp/folding_ranges.h"

#include "lsp/deck_sections.h"
#include "lsp/deck_view.h"

namespace decktag {

std::vector<FoldingRange> folding_ranges::of(const DeckView& deck) {
  std::vector<FoldingRange> ranges;
  if (!deck.analysis()) return ranges;
  const std::vector<AnalysedCard>& cards = deck.analysis()->cards;
  for (const DeckSection& section : deck_sections::of(cards)) {
    const std::size_t first = cards[section.head].start.line;
    const std::size_t last = deck_sections::lastLineOf(cards[section.end - 1]);
    if (last > first) ranges.push_back({first, last});
  }
  return ranges;
}

Json foldingRangesJson(const std::vector<FoldingRange>& ranges) {
  Json list = Json::array();
  for (const FoldingRange& range : ranges) {
    Json json = Json::object();
    json.emplace("startLine", range.startLine);
    json.emplace("endLine", range.endLine);
    json.emplace("kind", "region");
    list.push_back(std::move(json));
  }
  return list;
}

}  // namespace decktag
