#include "classify/card_classifier.h"

#include <algorithm>
#include <optional>

#include "dictionary/card_dictionary.h"

namespace decktag {

namespace {

// Orders the line's first `keyLength` bytes (the whole line when it is
// shorter) against a match key of that length, as unsigned bytes, a
// proper prefix before the longer string. The first bytes of a
// candidate are known to be equal, but comparing them again is cheaper
// than telling the empty key apart.
int compareLinePrefix(std::string_view line, const char* key,
                      std::size_t keyLength) {
  const std::size_t shared = std::min(keyLength, line.size());
  for (std::size_t i = 0; i < shared; ++i) {
    const auto a = static_cast<unsigned char>(line[i]);
    const auto b = static_cast<unsigned char>(key[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  return shared < keyLength ? -1 : 0;
}

}  // namespace

CardClassifier::CardClassifier(const CardDictionary& dictionary)
    : candidates_(makeCandidateLists(dictionary)), rules_(dictionary) {}

// For a line beginning with byte b, a name whose key begins with a
// smaller byte is passed, one whose key begins with a greater byte
// stops the scan, and one whose key begins with b, or is empty, has to
// be compared in full. The empty line is smaller than every key but
// the empty one.
CardClassifier::CandidateLists CardClassifier::makeCandidateLists(
    const CardDictionary& dictionary) {
  CandidateLists lists;
  for (std::size_t list = 0; list < lists.size(); ++list) {
    for (int index = 1; index <= dictionary.count(); ++index) {
      const std::string_view name = dictionary.name(index);
      const auto keyLength =
          static_cast<std::uint32_t>(dictionary.keyLength(index));
      if (keyLength > 0) {
        const auto first = static_cast<unsigned char>(name[0]);
        if (list == kEmptyLineList || first > list) break;
        if (first < list) continue;
      }
      lists[list].push_back({name.data(), keyLength, index});
    }
  }
  return lists;
}

// Walks the names in dictionary order. The scan ends at the first match
// key greater than the line's start: in a dictionary whose keys ascend
// no later name could match. Keys out of order hide the names behind
// the stop; that is how the data file is read, and it is kept.
CardClassifier::ScanResult CardClassifier::scanPrefixes(
    std::string_view cardLine) const {
  const std::size_t list = cardLine.empty()
                               ? kEmptyLineList
                               : static_cast<unsigned char>(cardLine[0]);
  ScanResult result;
  for (const Candidate& candidate : candidates_[list]) {
    const int order =
        compareLinePrefix(cardLine, candidate.key, candidate.keyLength);
    if (order < 0) break;
    if (order == 0) {
      if (result.hits == 0) result.firstHit = candidate.index;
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
