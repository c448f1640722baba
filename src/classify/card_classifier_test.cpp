/*
 * Checks the classifier in two ways: against tables with written-out outcomes, and against a plain
 * linear scan over random dictionaries. Expected card indexes are 1-based places in the list of
 * names the dictionary is built from. Tables of single lines go through a helper that makes a new
 * classifier for each line, so the continuation trackers start at 0; tests of runs keep one
 * classifier and depend on the order of their steps. The trace tests also look at the hits, the
 * stop and the deciding rule, which the outcome alone does not show.
 */
#include "classify/card_classifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "dictionary/card_dictionary.h"

namespace decktag {

// GoogleTest finds this through argument-dependent lookup when an expectation fails, so it has to
// stand in the namespace of CardOutcome itself and not in the unnamed one below.
static void PrintTo(const CardOutcome& outcome, std::ostream* os) {
  switch (outcome.kind) {
    case CardOutcome::Kind::kTagged:
      *os << "Tagged(" << outcome.cardIndex << ")";
      return;
    case CardOutcome::Kind::kNoMatch:
      *os << "NoMatch";
      return;
    case CardOutcome::Kind::kAmbiguous:
      *os << "Ambiguous";
      return;
    case CardOutcome::Kind::kAssignedNameNotFound:
      *os << "AssignedNameNotFound(" << outcome.assignedName << ")";
      return;
  }
}

namespace {

const CardOutcome kNoMatch = CardOutcome::noMatch();
const CardOutcome kAmbiguous = CardOutcome::ambiguous();
CardOutcome tagged(int index) { return CardOutcome::tagged(index); }
CardOutcome notFound(std::string_view name) {
  return CardOutcome::assignedNameNotFound(name);
}

// `text` placed so that it starts in 1-based `column`.
std::string at(int column, std::string_view text, char fill = 'X') {
  // Columns start at 1, and a smaller one would wrap in the cast. For example, column 11 puts ten
  // fill characters before the text, and column 1 none.
  return std::string(static_cast<std::size_t>(column - 1), fill) +
         std::string(text);
}

// Keys ascend here, and a key ends before the underscore. BRDG, CLVRT and DA each stand for two
// names, so their lines get two hits and go to the variant rules; GRAPHS, METHOD-PUMP and RADATA
// have one name each and settle on a single hit. Many expected indexes below count on these
// places, so inserting a name shifts them.
const std::vector<std::string> kNineNames = {
    "BRDG_1", "BRDG_2",   "CLVRT_1",     "CLVRT_2",  "DA_1",
    "DA_2",   "GRAPHS_1", "METHOD-PUMP", "RADATA_1",
};

struct LineCase {
  std::string line;
  std::uint64_t cardCounter;
  CardOutcome expected;
};

// One dictionary with the lines to try on it; `what` only labels a failure.
struct DictionaryCases {
  std::string what;
  std::vector<std::string> names;
  std::vector<LineCase> lines;
};

// Every line on a fresh classifier, so no tracker carries over.
void expectEachLine(const std::vector<DictionaryCases>& table) {
  for (const DictionaryCases& group : table) {
    // Declared outside the inner loop because each classifier keeps views into the dictionary's
    // names, which must outlive it.
    CardDictionary dictionary = CardDictionary::fromNames(group.names);
    for (const LineCase& c : group.lines) {
      CardClassifier classifier(dictionary);
      EXPECT_EQ(classifier.classify(c.line, c.cardCounter), c.expected)
          << group.what << ", line \"" << c.line << "\"";
    }
  }
}

// The same DA line gives DA_1 at card 5 but DA_2 at card 1: with a fresh tracker of 0, card 1 is
// the next card after it and counts as a continuation. "CLV" ends inside the key CLVRT, which
// makes it smaller than the key, so the scan stops there without a hit.
TEST(CardClassifierTest, NineNameDictionary) {
  expectEachLine({
      {"prefix scan",
       kNineNames,
       {
           {"DA        data", 5, tagged(5)},
           {"DA        data", 1, tagged(6)},
           {"METHOD-PUMP 1", 5, tagged(8)},
           {"RADATAX", 5, tagged(9)},
           {"RADATA    1", 1, tagged(9)},  // one hit: no rule consulted
           {"GRAPHS    1", 1, tagged(7)},
           {"CLV", 5, kNoMatch},
           {"BRD", 5, kNoMatch},
           {"  DA", 5, kNoMatch},
           {"da data", 5, kNoMatch},
           {"$ COMMENT", 5, kNoMatch},
           {"MANY SECT 1", 5, kNoMatch},
       }},
      {"several hits",
       kNineNames,
       {
           {"BRDG      MAX", 5, tagged(1)},
           {"BRDG      LEFT", 5, tagged(2)},
           {"BRDG      LEF", 5, notFound("Data File Error: BRDG")},
           {"BRDG", 5, notFound("Data File Error: BRDG")},
           {"CLVRT     12.0", 5, tagged(3)},
           {"CLVRT     OUT  UNBROKEN", 5, tagged(4)},
           {"CLVRT     OUT", 5, notFound("CLVRT_3")},
           // The whole line is searched, far past the record's 98 columns.
           {"CLVRT     OUT" + at(120 - 13, "BROKEN", ' '), 5, tagged(4)},
       }},
      {"no hit",
       kNineNames,
       {
           {"HYDROLOGY", 5, tagged(8)},
           {"HYDROLOGY 1", 5, kNoMatch},
           {at(31, "Q="), 5, tagged(8)},
           {at(11, "CA=1"), 5, tagged(8)},
           {at(11, "CA"), 5, kNoMatch},
       }},
  });
}

// An empty key begins every line, so it adds a hit without stopping the scan. "ZZZ" hits _X,
// passes BRDG and keeps one hit; "BRDG 1" hits both names and so reaches the rules. In the last
// group the DA line has three hits and the DA rule picks index 2, while "CLVRT" is stopped by DA
// after the empty name alone.
TEST(CardClassifierTest, NamesWithAnEmptyKeyHitEveryLineTheScanReaches) {
  expectEachLine({
      {"one empty name",
       {""},
       {
           {"ANY LINE", 1, tagged(1)},
           {" LEADING BLANK", 1, tagged(1)},
           {"$", 1, tagged(1)},
           {"", 1, tagged(1)},
       }},
      {"a name beginning with _ first",
       {"_X", "BRDG_1"},
       {
           {"ZZZ", 5, tagged(1)},
           {"A", 5, tagged(1)},
           {"BRDG 1", 5, notFound("Data File Error: BRDG")},
       }},
      {"an empty name before a variant pair",
       {"", "DA_1", "DA_2"},
       {
           {"DA        1", 5, tagged(2)},
           {"CLVRT", 5, tagged(1)},
       }},
  });
}

// In the first group "DA        1" meets DAM first, and its blank is smaller than M, so the scan
// stops at index 2 before the DA names. "DAM       1" hits DAM and goes on to both DA names, whose
// key is shorter: three hits, and the DA rule assigns DA_1 at index 3.
TEST(CardClassifierTest, ScanStopsAtTheFirstGreaterKey) {
  expectEachLine({
      {"DAM before DA_1 hides the DA names from DA lines",
       {"BRDG_1", "DAM", "DA_1", "DA_2"},
       {
           {"DA        1", 5, kNoMatch},
           {"DAM       1", 5, tagged(3)},
       }},
      {"keys in ascending order",
       {"BRDG_1", "DA_1", "DA_2", "DAM"},
       {
           {"DA        1", 5, tagged(2)},
           {"DAM       1", 5, tagged(2)},  // three hits, the DA rule decides
           {"DAM       1", 1, tagged(3)},
       }},
      {"a smaller key after a greater one is never reached",
       {"ZETA", "ALPHA"},
       {
           {"ALPHA 1", 5, kNoMatch},
           {"ZETA 1", 5, tagged(1)},
       }},
      {"bytes from 128 up are greater than every letter",
       {"A_1", "\xC4X"},
       {
           {"\xC4X 1", 5, tagged(2)},
           {"A", 5, tagged(1)},
       }},
      {"variant pair that no rule knows",
       {"PIPE_1", "PIPE_2", "WEIR"},
       {
           {"PIPE      12", 5, kAmbiguous},
           {"WEIR", 5, tagged(3)},
       }},
  });
}

// An assigned name need not be among the hits: "HYDROLOGY" is stopped by METHOD-PUMP at index 5
// and is still tagged with it. Where a name occurs twice the lookup gives the first, so DA_1 is 2
// and not 4.
TEST(CardClassifierTest, AssignedNamesAreLookedUpInTheWholeDictionary) {
  expectEachLine({
      {"no METHOD-PUMP",
       {"BRDG_1", "BRDG_2"},
       {
           {"HYDROLOGY", 5, notFound("METHOD-PUMP")},
           {at(31, "Q="), 5, notFound("METHOD-PUMP")},
       }},
      {"duplicate names",
       {"BRDG_1", "DA_1", "DA_2", "DA_1", "METHOD-PUMP", "METHOD-PUMP"},
       {
           {"DA        1", 5, tagged(2)},
           {"HYDROLOGY", 5, tagged(5)},
       }},
  });
}

// Here the order of `steps` matters, as does each card counter's distance from the one before.
struct CardRun {
  std::string what;
  std::vector<std::string> names;
  std::vector<LineCase> steps;
};

// Every run on one classifier, so the trackers carry over from line to
// line.
TEST(CardClassifierTest, TrackersFollowTheCardsThatReachTheRules) {
  // A tracker moves only when a line reaches the rules. In the second run card 5 is assigned DA_1,
  // which the dictionary lacks, yet card 6 still continues it and gets DA_2 at index 1. In the
  // third, card 5 does not follow directly on card 3, so it is DA_1 again; in the fourth, the
  // comment line repeats counter 3, which leaves card 4 next in line.
  const std::vector<CardRun> runs = {
      {"a DA line with one hit leaves the DA tracker alone",
       {"DA_1", "MANY SECT_1", "MANY SECT_2"},
       {{"DA        1", 2, tagged(1)}, {"MANY SECT 1", 3, tagged(2)}}},
      {"the tracker is set even when the assigned name is missing",
       {"DA_2", "DA_9"},
       {{"DA        1", 5, notFound("DA_1")}, {"DA        2", 6, tagged(1)}}},
      {"a single-hit card in between breaks the run",
       kNineNames,
       {{"DA        1", 3, tagged(5)},
        {"METHOD-PUMP", 4, tagged(8)},
        {"DA        2", 5, tagged(5)}}},
      {"a \"$\" line in between keeps the card counter and the run",
       kNineNames,
       {{"DA        1", 3, tagged(5)},
        {"$ NOTE", 3, kNoMatch},
        {"DA        2", 4, tagged(6)}}},
  };
  for (const CardRun& run : runs) {
    CardDictionary dictionary = CardDictionary::fromNames(run.names);
    CardClassifier classifier(dictionary);
    for (const LineCase& step : run.steps) {
      EXPECT_EQ(classifier.classify(step.line, step.cardCounter), step.expected)
          << run.what << ", card " << step.cardCounter;
    }
  }
}

// A classifier resumed from the trackers another one's cards left goes
// on as that one does, whatever card it takes over at.
TEST(CardClassifierTest, ResumedFromTrackersGoesOnAlike) {
  // Every family has at least two names with the same key, so each line below has several hits and
  // reaches the rules. A line with a single hit would leave the trackers untouched and test
  // nothing here.
  const std::vector<std::string> names = {
      "DA_1",        "DA_2",        "GRAPHS_1", "GRAPHS_2", "MANY SECT_1",
      "MANY SECT_2", "MANY SECT_9", "RADATA_1", "RADATA_2", "RADATA_9"};
  const std::vector<std::string> lines = {
      "RADATA    1", "DA        1", "MANY SECT 1", "RADATA    2",
      "RADATA    3", "GRAPHS    1", "DA        2", "GRAPHS    2",
      "RADATA    4", "MANY SECT 2"};
  CardDictionary dictionary = CardDictionary::fromNames(names);
  // Both ends are included: at 0 the second classifier resumes from untouched trackers, and at
  // lines.size() no card is left and only the trackers are compared.
  for (std::size_t split = 0; split <= lines.size(); ++split) {
    CardClassifier whole(dictionary);
    CardClassifier before(dictionary);
    for (std::size_t i = 0; i < split; ++i) {
      whole.classify(lines[i], i + 1);
      before.classify(lines[i], i + 1);
    }
    CardClassifier after(dictionary);
    after.resume(before.trackers());
    for (std::size_t i = split; i < lines.size(); ++i) {
      EXPECT_EQ(after.classify(lines[i], i + 1),
                whole.classify(lines[i], i + 1))
          << "taken over at card " << split + 1 << ", card " << i + 1;
    }
    // A wrong tracker might not show in the outcomes of the few cards left after a late split, so
    // the final state is compared as well.
    EXPECT_EQ(after.trackers(), whole.trackers()) << split;
  }
}

// The trace names the hits, the stop and the rule branch that decided,
// with the tracker the card found.
TEST(CardClassifierTest, TraceTellsWhatDecided) {
  // A `stoppedAt` of 0 means that no name stopped the scan: RADATAX hits the last name, and a line
  // beginning with X is greater than every key. "  DA" is the opposite case, since a blank is
  // smaller than B and the first name stops it.
  const struct {
    std::string line;
    std::uint64_t cardCounter;
    std::vector<int> hits;
    int stoppedAt;
    std::string_view family;  // empty: no rule looked at the line
    std::string_view assigned;
    std::uint64_t trackerBefore;
  } cases[] = {
      {"DA        data", 5, {5, 6}, 7, "DA", "DA_1", 0},
      {"DA        data", 1, {5, 6}, 7, "DA", "DA_2", 0},
      {"BRDG      LEF", 5, {1, 2}, 3, "BRDG", "Data File Error: BRDG", 0},
      {"METHOD-PUMP 1", 5, {8}, 9, "", "", 0},
      {"RADATAX", 5, {9}, 0, "", "", 0},
      {at(11, "CA=1"), 5, {}, 0, "no-hit fallback", "METHOD-PUMP", 0},
      {"HYDROLOGY 1", 5, {}, 8, "no-hit fallback", "", 0},
      {"  DA", 5, {}, 1, "no-hit fallback", "", 0},
  };
  CardDictionary dictionary = CardDictionary::fromNames(kNineNames);
  for (const auto& c : cases) {
    CardClassifier classifier(dictionary);
    CardTrace trace;
    CardOutcome outcome = classifier.classify(c.line, c.cardCounter, trace);
    // The untraced call gets a classifier of its own, because the traced call may already have
    // moved a tracker and a second call on the same one could decide differently.
    EXPECT_EQ(outcome,
              CardClassifier(dictionary).classify(c.line, c.cardCounter));
    EXPECT_EQ(trace.hits, c.hits) << c.line;
    EXPECT_EQ(trace.stoppedAt, c.stoppedAt) << c.line;
    EXPECT_EQ(trace.cardCounter, c.cardCounter);
    // Both pointers are null when a single hit settled the line. A rule without a branch means
    // that the line was looked at but no branch held, as for "HYDROLOGY 1".
    const VariantRules::Decision& decision = trace.decision;
    EXPECT_EQ(decision.rule == nullptr ? "" : decision.rule->family, c.family)
        << c.line;
    EXPECT_EQ(decision.branch == nullptr ? "" : decision.branch->assigned,
              c.assigned)
        << c.line;
    EXPECT_EQ(decision.trackerBefore, c.trackerBefore);
  }

  // Along a run the trace shows the tracker each card found.
  CardClassifier classifier(dictionary);
  // One trace serves both calls, since classify resets it first. After the second call it shows
  // card 4 finding the tracker at 3, left by card 3, and so taking DA_2.
  CardTrace trace;
  classifier.classify("DA        1", 3, trace);
  classifier.classify("DA        2", 4, trace);
  EXPECT_EQ(trace.decision.trackerBefore, 3u);
  EXPECT_EQ(trace.decision.branch->assigned, "DA_2");
}

// Keeps the trace's convention of 0 for a scan that ran through all names.
struct LinearScan {
  std::vector<int> hits;
  int stoppedAt = 0;
};

// The scan as it reads: every name in dictionary order, the early stop
// at the first match key greater than the line's start.
LinearScan linearScan(const CardDictionary& dictionary, std::string_view line) {
  LinearScan scan;
  for (int i = 1; i <= dictionary.count(); ++i) {
    const auto k = static_cast<std::size_t>(dictionary.keyLength(i));
    const std::string_view key = dictionary.name(i).substr(0, k);
    // Cut to the key's length, so that equality means the key begins the line. A line shorter than
    // the key stays a proper prefix and compares smaller: "BR" stops at BRDG. With an empty key
    // both sides are empty, which is a hit.
    const std::string_view prefix = line.substr(0, std::min(k, line.size()));
    if (prefix < key) {
      scan.stoppedAt = i;
      break;
    }
    if (prefix == key) scan.hits.push_back(i);
  }
  return scan;
}

// Stands in for classify only where no variant rule or fallback applies, since it reports several
// hits as ambiguous and no hits as no match.
CardOutcome linearScanOutcome(const CardDictionary& dictionary,
                              std::string_view line) {
  LinearScan scan = linearScan(dictionary, line);
  if (scan.hits.size() == 1) return CardOutcome::tagged(scan.hits[0]);
  return scan.hits.empty() ? CardOutcome::noMatch() : CardOutcome::ambiguous();
}

// Random dictionaries, keys in order or not, with empty names, names
// that begin with "_", keys that begin others and bytes from 128 up,
// against random lines, the empty one included, keys and lines of
// more than eight bytes among them. The letters are chosen
// so that no variant rule and no fallback test can hold, and the
// outcome tells the hits alone.
TEST(CardClassifierTest, SameHitsAsTheLinearScanInAnyDictionary) {
  // The zero byte is appended on its own because a string built from a literal would end at it.
  const std::string alphabet = std::string("AB_ \xe9") + '\0';
  // A fixed seed and wrapping 32-bit arithmetic give the same dictionaries on every run, so a
  // failing round can be repeated. The shift drops the low bits, which repeat after short periods
  // in a generator of this kind; `bound` must not be 0.
  std::uint32_t state = 2024;
  auto next = [&state](std::uint32_t bound) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % bound;
  };
  // Often a long common start, so that keys and lines of more than
  // eight bytes agree far into them.
  auto word = [&](std::uint32_t longest) {
    std::string text =
        next(2) == 0 ? "" : std::string("ABA BABA").substr(0, next(9));
    for (std::uint32_t n = next(longest + 1); n > 0; --n) {
      text += alphabet[next(static_cast<std::uint32_t>(alphabet.size()))];
    }
    return text;
  };
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> names;
    // Every third dictionary large enough that a first byte has the
    // long list where the scan starts past its front.
    const std::uint32_t most = round % 3 == 0 ? 60 : 12;
    for (std::uint32_t n = 1 + next(most); n > 0; --n) names.push_back(word(4));
    // Sorting whole names does not quite sort their keys: "AB" comes before "A_", although the key
    // A is smaller than AB. So even the sorted rounds can hold keys out of order.
    if (round % 2 == 0) std::sort(names.begin(), names.end());
    CardDictionary dictionary = CardDictionary::fromNames(names);
    CardClassifier classifier(dictionary);
    for (int i = 0; i < 40; ++i) {
      const std::string line = word(5);
      // One classifier can serve all forty lines at card 1, because without a rule that holds no
      // tracker can change an outcome.
      EXPECT_EQ(classifier.classify(line, 1),
                linearScanOutcome(dictionary, line))
          << "round " << round << ", line \"" << line << "\"";
      // The traced call is checked separately because it compares from the front of the list,
      // while the untraced one may start further on with the hits before that place already
      // counted.
      CardTrace trace;
      classifier.classify(line, 1, trace);
      LinearScan scan = linearScan(dictionary, line);
      EXPECT_EQ(trace.hits, scan.hits) << "round " << round;
      EXPECT_EQ(trace.stoppedAt, scan.stoppedAt) << "round " << round;
    }
  }
}

TEST(CardClassifierTest, AssignedNameOutlivesTheClassifier) {
  CardOutcome outcome = kNoMatch;
  {
    // Dictionary, classifier and line all end with this block, before the assigned name is read,
    // so the name must not refer to storage that any of them owns. The line hits both BRDG names
    // but fits neither variant, which gives the outcome such a name.
    CardDictionary dictionary = CardDictionary::fromNames({"BRDG_1", "BRDG_2"});
    CardClassifier classifier(dictionary);
    std::string line = "BRDG      RIGHT";
    outcome = classifier.classify(line, 1);
  }
  EXPECT_EQ(outcome.assignedName, "Data File Error: BRDG");
}

}  // namespace
}  // namespace decktag
