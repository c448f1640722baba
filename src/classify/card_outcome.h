#ifndef DECKTAG_CLASSIFY_CARD_OUTCOME_H_
#define DECKTAG_CLASSIFY_CARD_OUTCOME_H_

#include <string_view>

namespace decktag {

// What classifying one card line settled.
struct CardOutcome {
  enum class Kind { kTagged, kNoMatch, kAmbiguous, kAssignedNameNotFound };

  static CardOutcome tagged(int index) { return {Kind::kTagged, index, {}}; }
  static CardOutcome noMatch() { return {Kind::kNoMatch, 0, {}}; }
  static CardOutcome ambiguous() { return {Kind::kAmbiguous, 0, {}}; }
  static CardOutcome assignedNameNotFound(std::string_view name) {
    return {Kind::kAssignedNameNotFound, 0, name};
  }

  Kind kind;
  // The card index, for kTagged.
  int cardIndex;
  // For kAssignedNameNotFound: one of the fixed names of the variant
  // rules, so the view never dangles.
  std::string_view assignedName;

  friend bool operator==(const CardOutcome&, const CardOutcome&) = default;
};

}  // namespace decktag

#endif  // DECKTAG_CLASSIFY_CARD_OUTCOME_H_
