#ifndef DECKTAG_TOOLS_DICTIONARY_CHECK_H_
#define DECKTAG_TOOLS_DICTIONARY_CHECK_H_

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/example_card.h"

namespace decktag {

class CardDictionary;
struct VariantBranch;
struct VariantRule;

// Something in a dictionary that keeps cards from being tagged as meant.
struct DictionaryProblem {
  enum class Kind {
    // An empty name, or one that begins with "_": its key is empty, so
    // it hits every line the scan reaches.
    kHitsEveryLine,
    // A match key smaller than the one before it: the scan stops early
    // for lines that begin with it and misses the names in `hidden`.
    kKeyOutOfOrder,
    // The same name as at `otherIndex`: the lookup of an assigned name
    // always finds the earlier one.
    kDuplicateName,
    // No card line is ever tagged with the name at `index`; `why` tells
    // what keeps it.
    kNeverTagged,
    // A name that a rule or the no-hit fallback assigns to cards that
    // can occur is not in the dictionary.
    kMissingAssignedName,
    // Cards tagged with the name at `index` get the same tag field as
    // cards tagged with the other name at `otherIndex`: a name of 16
    // bytes or more covers the index digits, so the output deck cannot
    // tell them apart.
    kSameTag,
  };
  // What keeps a name from ever being tagged.
  enum class Why {
    kNone,
    // Every line that reaches it also hits `otherIndex`, whose key is
    // the same ...
    kSharedKey,
    // ... or a shorter key that begins its own.
    kShorterKey,
    // The scan stops before it for every line that begins with its key.
    kHiddenByStop,
    // Lines that reach it never reach it alone, and no rule gives its
    // name.
    kNeverAlone,
  };

  Kind kind;
  int index = 0;                 // the name at fault; 0 for a missing name
  int otherIndex = 0;            // the name before it, or its first occurrence
  std::vector<int> hidden = {};  // key order: names from `index` on it hides
  std::string missingName = {};
  Why why = Why::kNone;
  // A card that shows the problem, with what decktag does with it.
  std::optional<ExampleCard> example = {};
  // For kSameTag, a card tagged with the name at `otherIndex`.
  std::optional<ExampleCard> otherExample = {};
};

}  // namespace decktag

// Finds what in a dictionary keeps cards from being tagged as meant;
// dictionary_check_text.h tells it in words, dictionary_check_json.h as
// JSON.
namespace decktag::dictionary_check {

// The card names the rules can assign, in the order they are reported.
const std::vector<std::string>& assignedNames();
// The first rule branch that assigns the card name `name`, with its
// rule; both null when no rule assigns it.
std::pair<const VariantRule*, const VariantBranch*> firstAssigning(
    std::string_view name);

// Every problem, by card index, then the missing assigned names.
std::vector<DictionaryProblem> findProblems(const CardDictionary& dictionary);

}  // namespace decktag::dictionary_check

#endif  // DECKTAG_TOOLS_DICTIONARY_CHECK_H_
