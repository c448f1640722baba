#ifndef DECKTAG_TESTING_VARIANT_RULE_LOOKUP_H_
#define DECKTAG_TESTING_VARIANT_RULE_LOOKUP_H_

#include <string_view>

#include "classify/variant_rule.h"

namespace decktag {

// The rule of a card family: one of the rules for lines with several
// hits, or the no-hit fallback for any other name.
inline const VariantRule& ruleOf(std::string_view family) {
  for (const VariantRule& rule : kSeveralHitsRules) {
    if (rule.family == family) return rule;
  }
  return kNoHitFallback;
}

// The first branch of `rule` that assigns `assigned`, or none.
inline const VariantBranch* branchAssigning(const VariantRule& rule,
                                            std::string_view assigned) {
  for (int b = 0; b < branchCount(rule); ++b) {
    if (rule.branches[b].assigned == assigned) return &rule.branches[b];
  }
  return nullptr;
}

}  // namespace decktag

#endif  // DECKTAG_TESTING_VARIANT_RULE_LOOKUP_H_
