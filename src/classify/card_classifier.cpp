#include "classify/card_classifier.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <span>

#include "dictionary/card_dictionary.h"

namespace decktag {

namespace {

constexpr std::size_t kHeadBytes = 8;

// The first `count` bytes (at most eight) of `bytes` as one number, the
// first byte highest and missing bytes 0. Two such numbers, cut to the
// same number of bytes, order as those bytes do, unsigned. Inline: the
// default build would otherwise call it for every line it classifies.
inline std::uint64_t headOf(const char* bytes, std::size_t count) {
  auto byte = [bytes](std::size_t i) -> std::uint64_t {
    return static_cast<unsigned char>(bytes[i]);
  };
  if (count >= kHeadBytes) {
    // Spelled out, so that the compiler makes it one load.
    return byte(0) << 56 | byte(1) << 48 | byte(2) << 40 | byte(3) << 32 |
           byte(4) << 24 | byte(5) << 16 | byte(6) << 8 | byte(7);
  }
  std::uint64_t head = 0;
  for (std::size_t i = 0; i < kHeadBytes; ++i) {
    head <<= 8;
    if (i < count) head |= byte(i);
  }
  return head;
}

// The high `count` bytes of a head.
std::uint64_t headMask(std::size_t count) {
  return count >= kHeadBytes ? ~std::uint64_t{0}
                             : ~(~std::uint64_t{0} >> (8 * count));
}

// A line's start as the scan compares it with the candidates.
struct LineHead {
  std::string_view line;
  std::uint64_t head;
  std::uint64_t mask;
};

// Orders the line's first `keyLength` bytes (the whole line when it is
// shorter) against a match key of that length, as unsigned bytes, a
// proper prefix before the longer string. The heads, both cut to the
// shorter of line and key, decide for the first eight bytes; keys
// longer than that compare the rest bytewise.
inline int compareLinePrefix(const LineHead& line, std::uint64_t keyHead,
                             std::uint64_t keyMask, const char* key,
                             std::size_t keyLength) {
  const std::uint64_t a = line.head & keyMask;
  const std::uint64_t b = keyHead & line.mask;
  if (a != b) return a < b ? -1 : 1;
  // The heads agree: a key of at most eight bytes is hit unless the line
  // ends inside it. Only a longer key has more bytes to compare.
  if (keyLength > kHeadBytes) {
    const std::size_t shared = std::min(keyLength, line.line.size());
    for (std::size_t i = kHeadBytes; i < shared; ++i) {
      const auto x = static_cast<unsigned char>(line.line[i]);
      const auto y = static_cast<unsigned char>(key[i]);
      if (x != y) return x < y ? -1 : 1;
    }
  }
  return line.line.size() < keyLength ? -1 : 0;
}

// Classifying for the run: nothing is kept, and the scan may start
// past the names it would only pass or hit without a comparison.
struct NoRecorder {
  static constexpr bool kTellsEveryHit = false;
  void hit(int) {}
  void stopped(int) {}
  void decided(const VariantRules::Decision&) {}
};

// Classifying for a reader: everything goes into the trace.
struct TraceRecorder {
  static constexpr bool kTellsEveryHit = true;
  CardTrace& trace;
  void hit(int index) { trace.hits.push_back(index); }
  void stopped(int index) { trace.stoppedAt = index; }
  void decided(const VariantRules::Decision& decision) {
    trace.decision = decision;
  }
};

}  // namespace

CardClassifier::CardClassifier(const CardDictionary& dictionary)
    : candidates_(makeCandidateLists(dictionary)),
      scanStarts_(makeScanStarts(candidates_)),
      rules_(dictionary) {}

// For a line beginning with byte b, a name whose key begins with a
// smaller byte is passed, one whose key begins with a greater byte
// stops the scan, and one whose key begins with b, or is empty, has to
// be compared in full. The empty line is smaller than every key but
// the empty one. So the list of b ends at the first name whose key
// begins with a greater byte, and one walk along the dictionary puts
// every name into the lists it belongs to.
CardClassifier::CandidateLists CardClassifier::makeCandidateLists(
    const CardDictionary& dictionary) {
  CandidateLists lists;
  setStopIndexes(dictionary, lists);
  for (int index = 1; index <= dictionary.count(); ++index) {
    const std::string_view name = dictionary.name(index);
    const auto keyLength =
        static_cast<std::uint32_t>(dictionary.keyLength(index));
    const Candidate candidate{headOf(name.data(), keyLength),
                              headMask(keyLength), name.data(), keyLength,
                              index};
    auto reaches = [index](const CandidateList& list) {
      return list.stopIndex == 0 || index < list.stopIndex;
    };
    if (keyLength > 0) {
      CandidateList& list = lists[static_cast<unsigned char>(name[0])];
      if (reaches(list)) list.candidates.push_back(candidate);
      continue;
    }
    for (CandidateList& list : lists) {
      if (reaches(list)) list.candidates.push_back(candidate);
    }
  }
  // Every list ends with a stop that every line comes to, so that the
  // scan needs no other end: its empty key mask makes the head of every
  // line but the empty one smaller than its own, and the empty line,
  // which agrees with every head, is shorter than its key.
  for (CandidateList& list : lists) {
    list.candidates.push_back({~std::uint64_t{0}, 0, "",
                               std::numeric_limits<std::uint32_t>::max(),
                               list.stopIndex});
    markLastHits(list.candidates);
  }
  return lists;
}

// A line that a key begins agrees with it in all of its bytes. So the
// next key stops it when that key is smaller than neither this one nor
// any line this one begins: when the two keys, cut to the shorter's
// length, differ and the next key's bytes are the greater. The stop at
// the end is greater than every line.
void CardClassifier::markLastHits(std::vector<Candidate>& list) {
  for (std::size_t i = 0; i + 1 < list.size(); ++i) {
    Candidate& candidate = list[i];
    const Candidate& next = list[i + 1];
    if (i + 2 == list.size()) {
      candidate.hitEndsScan = true;
      continue;
    }
    const std::size_t shared = std::min(candidate.keyLength, next.keyLength);
    const std::string_view key(candidate.key, shared);
    const std::string_view nextKey(next.key, shared);
    // string_view compares as unsigned bytes.
    candidate.hitEndsScan = key < nextKey;
  }
}

// The stop of a first byte is the earliest of the first names of every
// greater first byte; the empty line's, the earliest of them all.
void CardClassifier::setStopIndexes(const CardDictionary& dictionary,
                                    CandidateLists& lists) {
  std::array<int, 256> firstWithByte{};
  for (int index = dictionary.count(); index >= 1; --index) {
    if (dictionary.keyLength(index) > 0) {
      firstWithByte[static_cast<unsigned char>(dictionary.name(index)[0])] =
          index;
    }
  }
  int earliest = 0;
  for (int byte = 255; byte >= 0; --byte) {
    const auto place = static_cast<std::size_t>(byte);
    lists[place].stopIndex = earliest;
    const int first = firstWithByte[place];
    if (first != 0 && (earliest == 0 || first < earliest)) earliest = first;
  }
  lists[kEmptyLineList].stopIndex = earliest;
}

// In the list of a first byte every key begins with that byte or is
// empty. For a line of two bytes or more, a key of at most one byte is
// a hit, and a longer one whose second byte is smaller than the line's
// is passed; the scan compares from the first name that is neither.
// That place only moves on as the second byte grows, so one walk along
// the list finds it for all of them.
CardClassifier::ScanStarts CardClassifier::makeScanStarts(
    const CandidateLists& lists) {
  ScanStarts starts;
  for (std::size_t firstByte = 0; firstByte < starts.size(); ++firstByte) {
    // The list's names, without the stop at its end.
    const std::span<const Candidate> list(
        lists[firstByte].candidates.data(),
        lists[firstByte].candidates.size() - 1);
    const auto longKeys = std::count_if(
        list.begin(), list.end(),
        [](const Candidate& candidate) { return candidate.keyLength >= 2; });
    if (static_cast<std::size_t>(longKeys) < kListWorthStarts) continue;
    starts[firstByte].reserve(256);
    ScanStart start{0, {}};
    for (unsigned second = 0; second < 256; ++second) {
      for (; start.first < list.size(); ++start.first) {
        const Candidate& candidate = list[start.first];
        if (candidate.keyLength >= 2) {
          if (static_cast<unsigned char>(candidate.key[1]) >= second) break;
          continue;
        }
        if (start.before.hits == 0) start.before.firstHit = candidate.index;
        ++start.before.hits;
      }
      starts[firstByte].push_back(start);
    }
  }
  return starts;
}

// Walks the names in dictionary order. The scan ends at the first match
// key greater than the line's start: in a dictionary whose keys ascend
// no later name could match. Keys out of order hide the names behind
// the stop; that is how the data file is read, and it is kept.
template <class Recorder>
CardClassifier::ScanResult CardClassifier::scanPrefixes(
    std::string_view cardLine, Recorder& recorder) const {
  const std::size_t list = cardLine.empty()
                               ? kEmptyLineList
                               : static_cast<unsigned char>(cardLine[0]);
  const LineHead line{cardLine, headOf(cardLine.data(), cardLine.size()),
                      headMask(cardLine.size())};
  const std::vector<Candidate>& candidates = candidates_[list].candidates;
  ScanResult result;
  std::size_t first = 0;
  // The names passed over hold no stop, so a scan from the list's start,
  // which a recorder of every hit needs, ends alike.
  if constexpr (!Recorder::kTellsEveryHit) {
    const std::vector<ScanStart>& starts = scanStarts_[list];
    if (!starts.empty() && cardLine.size() >= 2) {
      const ScanStart& start = starts[static_cast<unsigned char>(cardLine[1])];
      first = start.first;
      result = start.before;
    }
  }
  // The stop at the list's end ends every scan that gets that far.
  for (const Candidate* candidate = candidates.data() + first;; ++candidate) {
    const int order =
        compareLinePrefix(line, candidate->head, candidate->headMask,
                          candidate->key, candidate->keyLength);
    if (order < 0) {
      recorder.stopped(candidate->index);
      return result;
    }
    if (order == 0) {
      if (result.hits == 0) result.firstHit = candidate->index;
      ++result.hits;
      recorder.hit(candidate->index);
      if (candidate->hitEndsScan) {
        recorder.stopped(candidate[1].index);
        return result;
      }
    }
  }
}

CardOutcome CardClassifier::classify(std::string_view cardLine,
                                     std::uint64_t cardCounter) {
  NoRecorder recorder;
  return classifyWith(cardLine, cardCounter, recorder);
}

CardOutcome CardClassifier::classify(std::string_view cardLine,
                                     std::uint64_t cardCounter,
                                     CardTrace& trace) {
  trace = CardTrace{};
  trace.cardCounter = cardCounter;
  TraceRecorder recorder{trace};
  return classifyWith(cardLine, cardCounter, recorder);
}

template <class Recorder>
CardOutcome CardClassifier::classifyWith(std::string_view cardLine,
                                         std::uint64_t cardCounter,
                                         Recorder& recorder) {
  ScanResult scan = scanPrefixes(cardLine, recorder);
  if (scan.hits == 1) return CardOutcome::tagged(scan.firstHit);

  // The variant rules never look at which names were hit, only at the
  // line and the card counter.
  const VariantRules::Decision decision =
      scan.hits == 0 ? VariantRules::decideNoHit(cardLine)
                     : rules_.decideSeveral(cardLine, cardCounter);
  recorder.decided(decision);
  if (decision.branch == nullptr) {
    return scan.hits == 0 ? CardOutcome::noMatch() : CardOutcome::ambiguous();
  }
  const std::string_view assigned = decision.branch->assigned;
  if (std::optional<int> index = rules_.assignedIndex(decision)) {
    return CardOutcome::tagged(*index);
  }
  return CardOutcome::assignedNameNotFound(assigned);
}

}  // namespace decktag
