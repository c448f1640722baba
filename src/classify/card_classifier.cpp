#include "classify/card_classifier.h"

#include <algorithm>
#include <optional>

#include "dictionary/card_dictionary.h"

namespace decktag {

namespace {

// Orders byte strings as unsigned bytes, a proper prefix before the
// longer string (string_view compares char that way too). Most names of
// a scan are passed on their first byte, so that one is looked at first.
int compareBytes(std::string_view a, std::string_view b) {
  if (!a.empty() && !b.empty() && a[0] != b[0]) {
    return static_cast<unsigned char>(a[0]) < static_cast<unsigned char>(b[0])
               ? -1
               : 1;
  }
  return a.compare(b);
}

}  // namespace

CardClassifier::CardClassifier(const CardDictionary& dictionary)
    : dictionary_(dictionary), rules_(dictionary) {}

// Walks the names in dictionary order. The scan ends at the first match
// key greater than the line's start: in a dictionary whose keys ascend
// no later name could match. Keys out of order hide the names behind
// the stop; that is how the data file is read, and it is kept.
CardClassifier::ScanResult CardClassifier::scanPrefixes(
    std::string_view cardLine) const {
  ScanResult result;
  for (int index = 1; index <= dictionary_.count(); ++index) {
    std::size_t keyLength =
        static_cast<std::size_t>(dictionary_.keyLength(index));
    std::string_view key = dictionary_.name(index).substr(0, keyLength);
    std::string_view prefix =
        cardLine.substr(0, std::min(keyLength, cardLine.size()));
    int order = compareBytes(prefix, key);
    if (order < 0) break;
    if (order == 0) {
      if (result.hits == 0) result.firstHit = index;
      ++result.hits;
    }
  }
  return result;
}

CardOutcome CardClassifier::classify(std::string_view cardLine,
                                     std::uint64_t cardCounter) {
  ScanResult scan = scanPrefixes(cardLine);
  if (scan.hits == 1) return CardOutcome::tagged(scan.firstHit);

  // The variant rules never look at which names were hit, only at the
  // line and the card counter.
  std::optional<std::string_view> assigned =
      scan.hits == 0 ? rules_.resolveNoHit(cardLine)
                     : rules_.resolveSeveral(cardLine, cardCounter);
  if (!assigned) {
    return scan.hits == 0 ? CardOutcome::noMatch() : CardOutcome::ambiguous();
  }
  if (std::optional<int> index = rules_.lookupAssignedName(*assigned)) {
    return CardOutcome::tagged(*index);
  }
  return CardOutcome::assignedNameNotFound(*assigned);
}

}  // namespace decktag
