#ifndef DECKTAG_CLASSIFY_CARD_CLASSIFIER_H_
#define DECKTAG_CLASSIFY_CARD_CLASSIFIER_H_

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "classify/card_outcome.h"
#include "classify/card_trace.h"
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
//
// For example, with the keys A, B, BR, BRDG, C and BA at indexes 1 to 6,
// the list of the first byte B holds B, BR and BRDG, and C stops every
// line beginning with B, so BA is never compared. The line "BRDG MAX"
// starts at BR with the hit of B counted, and hits BR and BRDG too; the
// line "BA" starts at BR as well, which stops it: B is its one hit.
class CardClassifier {
 public:
  // The dictionary must outlive the classifier.
  explicit CardClassifier(const CardDictionary& dictionary);

  // `cardLine` is the whole line as read, untrimmed and uncut.
  // `cardCounter` numbers the cards, this one included; only the variant
  // rules use it, and they remember it across calls.
  CardOutcome classify(std::string_view cardLine, std::uint64_t cardCounter);
  // The same, and `trace` tells why: the hits, where the scan stopped
  // and which rule decided.
  CardOutcome classify(std::string_view cardLine, std::uint64_t cardCounter,
                       CardTrace& trace);

  // Back to the start of a deck: the continuation trackers at 0.
  void restart() { rules_.restart(); }
  // The continuation trackers as the lines classified so far left them,
  // and going on from the trackers some cards of a deck left.
  const VariantRules::Trackers& trackers() const { return rules_.trackers(); }
  void resume(const VariantRules::Trackers& trackers) {
    rules_.resume(trackers);
  }

 private:
  struct ScanResult {
    int hits = 0;
    int firstHit = 0;
  };
  // A name the scan compares in full: its match key, the key's first
  // eight bytes as one number, the first byte highest, so that comparing
  // two numbers orders as comparing the bytes and settles nearly every
  // comparison, and its card index. `hitEndsScan` tells that every line
  // the key begins stops at the next candidate, whose key is greater
  // than this one within the length of both: a hit on this name is the
  // scan's last.
  struct Candidate {
    std::uint64_t head;
    std::uint64_t headMask;
    const char* key;
    std::uint32_t keyLength;
    int index;
    bool hitEndsScan = false;
  };
  // The names a line with one first byte is compared with, and the card
  // index of the name that stops every such line on its first byte (0
  // when none does). The list ends with a stop of that index that no
  // line passes.
  struct CandidateList {
    std::vector<Candidate> candidates;
    int stopIndex = 0;
  };
  // One list for every first byte, and the last one for the empty line.
  static constexpr std::size_t kEmptyLineList = 256;
  using CandidateLists = std::array<CandidateList, 257>;

  // Where the scan of a line of two bytes or more starts in its first
  // byte's list, and the hits of the names it passes over.
  struct ScanStart {
    std::uint32_t first;
    ScanResult before;
  };
  // One start for every second byte, for each list with at least this
  // many keys of two bytes or more; a shorter list is scanned from its
  // start, which costs less than making its starts for every
  // classifier.
  static constexpr std::size_t kListWorthStarts = 8;
  // The empty line's list has none.
  using ScanStarts = std::array<std::vector<ScanStart>, 257>;

  static CandidateLists makeCandidateLists(const CardDictionary& dictionary);
  // The stop index of every list.
  static void setStopIndexes(const CardDictionary& dictionary,
                             CandidateLists& lists);
  // hitEndsScan of every candidate of a list that ends in its stop.
  static void markLastHits(std::vector<Candidate>& list);
  static ScanStarts makeScanStarts(const CandidateLists& lists);
  // `Recorder` is told of every hit and of the stop; the run's recorder
  // does nothing and costs nothing.
  template <class Recorder>
  ScanResult scanPrefixes(std::string_view cardLine, Recorder& recorder) const;
  template <class Recorder>
  CardOutcome classifyWith(std::string_view cardLine, std::uint64_t cardCounter,
                           Recorder& recorder);

  // Views into the dictionary's names.
  CandidateLists candidates_;
  ScanStarts scanStarts_;
  VariantRules rules_;
};

}  // namespace decktag

#endif  // DECKTAG_CLASSIFY_CARD_CLASSIFIER_H_
