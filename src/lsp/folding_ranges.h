#ifndef DECKTAG_LSP_FOLDING_RANGES_H_
#define DECKTAG_LSP_FOLDING_RANGES_H_

#include <cstddef>
#include <vector>

#include "lsp/json_rpc.h"

namespace decktag {

class DeckView;

// The editor lines of one section of the deck, its "$" line first.
struct FoldingRange {
  std::size_t startLine = 0;
  std::size_t endLine = 0;
  friend bool operator==(const FoldingRange&, const FoldingRange&) = default;
};

namespace folding_ranges {

// Every section of more than one editor line, from its "$" line to the
// last line of its last card.
std::vector<FoldingRange> of(const DeckView& deck);

}  // namespace folding_ranges

// The protocol's FoldingRange[], each a region.
Json foldingRangesJson(const std::vector<FoldingRange>& ranges);

}  // namespace decktag

#endif  // DECKTAG_LSP_FOLDING_RANGES_H_
