#ifndef DECKTAG_CLASSIFY_CARD_CLASSIFIER_H_
#define DECKTAG_CLASSIFY_CARD_CLASSIFIER_H_

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "classify/card_outcome.h"
#include "classify/variant_rules.h"

namespace decktag {

class CardDictionary;

// Tells which card type a card line stands for. The dictionary's names
// are scanned in their order for those whose match key begins the line;
// one hit settles the type, and no hit or several hits go to the
// variant rules.
//
// A name whose key begins with a smaller byte than the line is passed
// by the scan on that byte alone, and one whose key begins with a
// greater byte stops it. So the classifier works out once, for every
// first byte a line can have, which names the scan compares in full:
// those before the first stop whose key begins with that byte or is
// empty. Scanning only those gives the same hits in the same order, in
// any dictionary, keys in order or not.
//
// The second byte of a line sorts the front of such a list once more:
// a name whose key goes on with a smaller second byte is passed, and
// one whose key is no longer than a byte is hit by every line of two
// bytes or more that reaches it. So for every first two bytes the
// classifier also works out where in the first byte's list comparing
// starts, and what the names before that place hit.
class CardClassifier {
 public:
  // The dictionary must outlive the classifier.
  explicit CardClassifier(const CardDictionary& dictionary);

  // `cardLine` is the whole line as read, untrimmed and uncut.
  // `cardCounter` numbers the cards, this one included; only the variant
  // rules use it, and they remember it across calls.
  CardOutcome classify(std::string_view cardLine, std::uint64_t cardCounter);

 private:
  struct ScanResult {
    int hits = 0;
    int firstHit = 0;
  };
  // A name the scan compares in full: its match key, the key's first
  // eight bytes as one number (see KeyHead), which settle nearly every
  // comparison, and its card index.
  struct Candidate {
    std::uint64_t head;
    std::uint64_t headMask;
    const char* key;
    std::uint32_t keyLength;
    int index;
  };
  // One list for every first byte, and the last one for the empty line.
  static constexpr std::size_t kEmptyLineList = 256;
  using CandidateLists = std::array<std::vector<Candidate>, 257>;

  // Where the scan of a line of two bytes or more starts in its first
  // byte's list, and the hits of the names it passes over.
  struct ScanStart {
    std::uint32_t first;
    ScanResult before;
  };
  // For the lists that hold names: one start for every second byte.
  using ScanStarts = std::array<std::vector<ScanStart>, 256>;

  static CandidateLists makeCandidateLists(const CardDictionary& dictionary);
  static ScanStarts makeScanStarts(const CandidateLists& lists);
  ScanResult scanPrefixes(std::string_view cardLine) const;

  // Views into the dictionary's names.
  CandidateLists candidates_;
  ScanStarts scanStarts_;
  VariantRules rules_;
};

}  // namespace decktag

#endif  // DECKTAG_CLASSIFY_CARD_CLASSIFIER_H_
