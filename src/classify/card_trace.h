#ifndef DECKTAG_CLASSIFY_CARD_TRACE_H_
#define DECKTAG_CLASSIFY_CARD_TRACE_H_

#include <cstdint>
#include <vector>

#include "classify/variant_rules.h"

namespace decktag {

// What classifying one card line went through, for a reader who asks
// why a card was tagged as it was or not at all. The classifier fills
// it when it is handed one; the run hands none.
struct CardTrace {
  // The card indices whose match key begins the line, in scan order.
  std::vector<int> hits;
  // The card index whose key is greater than the line's start and so
  // ended the scan; 0 when the scan went through the whole dictionary.
  int stoppedAt = 0;
  // The rule that looked at the line and what it decided; no rule for a
  // line with exactly one hit.
  VariantRules::Decision decision;
  // The card counter the line was classified with.
  std::uint64_t cardCounter = 0;
};

}  // namespace decktag

#endif  // DECKTAG_CLASSIFY_CARD_TRACE_H_
