#ifndef DECKTAG_TOOLS_DICTIONARY_CHECK_H_
#define DECKTAG_TOOLS_DICTIONARY_CHECK_H_

#include <string>
#include <vector>

namespace decktag {

class CardDictionary;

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
    // A name that the variant rules or the no-hit fallback assign is not
    // in the dictionary.
    kMissingAssignedName,
  };

  Kind kind;
  int index = 0;            // the name at fault; 0 for a missing name
  int otherIndex = 0;       // the name before it, or its first occurrence
  std::vector<int> hidden;  // key order: names from `index` on it hides
  std::string missingName;

  friend bool operator==(const DictionaryProblem&,
                         const DictionaryProblem&) = default;
};

class DictionaryCheck {
 public:
  // The names the rules can assign, in the order they are reported.
  static const std::vector<std::string>& assignedNames();

  // Every problem, by card index, then the missing assigned names.
  static std::vector<DictionaryProblem> findProblems(
      const CardDictionary& dictionary);
  // The problem in words, one or two lines, each ended by a line feed.
  static std::string describe(const CardDictionary& dictionary,
                              const DictionaryProblem& problem);
};

}  // namespace decktag

#endif  // DECKTAG_TOOLS_DICTIONARY_CHECK_H_
