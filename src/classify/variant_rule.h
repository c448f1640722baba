#ifndef DECKTAG_CLASSIFY_VARIANT_RULE_H_
#define DECKTAG_CLASSIFY_VARIANT_RULE_H_

#include <string_view>

namespace decktag {

// A test on a card line that, when it holds, settles the assigned name.
struct LineTest {
  enum class Kind {
    kUnused,          // an empty slot of a rule; never holds
    kWholeLine,       // the line is `words[0]` and nothing else
    kColumns,         // the columns from `column` on hold `words[0]`
    kContainsAny,     // any of `words` stands anywhere in the line
    kFollowsTracked,  // card counter = tracker + 1: the card just before was
                      // one the tracker remembers
    kOtherwise,       // always holds
  };
  Kind kind;
  int column;
  std::string_view words[3];

  static constexpr LineTest wholeLine(std::string_view text) {
    return {Kind::kWholeLine, 1, {text, {}, {}}};
  }
  static constexpr LineTest columns(int column, std::string_view text) {
    return {Kind::kColumns, column, {text, {}, {}}};
  }
  static constexpr LineTest containsAny(std::string_view a, std::string_view b,
                                        std::string_view c) {
    return {Kind::kContainsAny, 0, {a, b, c}};
  }
  static constexpr LineTest followsTracked() {
    return {Kind::kFollowsTracked, 0, {}};
  }
  static constexpr LineTest otherwise() { return {Kind::kOtherwise, 0, {}}; }
};

// Which continuation tracker a rule reads and sets.
enum class Tracker { kNone, kDa, kRadata, kGraphs };

// What a branch that holds does to its rule's tracker.
enum TrackerAction { kKeepTracker, kSetTracker };

// What the name a branch assigns stands for: a card type the data file
// is meant to hold, or a text that only reports a card no test fits.
enum class AssignedKind { kCardName, kFaultReport };

struct VariantBranch {
  LineTest test;
  std::string_view assigned;
  TrackerAction onTracker = kKeepTracker;
  AssignedKind assignedKind = AssignedKind::kCardName;
};

inline constexpr int kMaxBranches = 6;

// A rule decides every line that begins with its keyword: its branches
// are tried from the top, and the first whose test holds assigns.
struct VariantRule {
  // The card family, as named to the user.
  std::string_view family;
  std::string_view keyword;
  Tracker tracker;
  VariantBranch branches[kMaxBranches];
};

// For a line that hits no name: METHOD-PUMP when any test holds. The
// first ten bytes are compared with a nine-letter word, so only the
// word alone, without even a blank after it, passes the first.
inline constexpr VariantRule kNoHitFallback = {
    "no-hit fallback",
    "",
    Tracker::kNone,
    {{LineTest::wholeLine("HYDROLOGY"), "METHOD-PUMP"},
     {LineTest::columns(11, "CA="), "METHOD-PUMP"},
     {LineTest::columns(31, "Q="), "METHOD-PUMP"}}};

// The rules for lines that hit several names, tried in this order. The
// tracker is remembered before the name is looked up, so it stays set
// when the dictionary lacks the name.
inline constexpr VariantRule kSeveralHitsRules[] = {
    {"BRDG",
     "BRDG",
     Tracker::kNone,
     {{LineTest::columns(11, "MAX"), "BRDG_1"},
      {LineTest::columns(11, "LEFT"), "BRDG_2"},
      {LineTest::otherwise(), "Data File Error: BRDG", kKeepTracker,
       AssignedKind::kFaultReport}}},
    {"CLVRT",
     "CLVRT",
     Tracker::kNone,
     {{LineTest::containsAny("STRAIGHT", "BROKEN", "STEPPED"), "CLVRT_2"},
      {LineTest::columns(11, "OUT"), "CLVRT_3"},
      {LineTest::columns(11, "BRE"), "CLVRT_4"},
      {LineTest::columns(11, "MAX"), "CLVRT_5"},
      {LineTest::columns(11, "DIM"), "CLVRT_6"},
      {LineTest::otherwise(), "CLVRT_1"}}},
    {"DA",
     "DA",
     Tracker::kDa,
     {{LineTest::followsTracked(), "DA_2", kSetTracker},
      {LineTest::otherwise(), "DA_1", kSetTracker}}},
    {"MANY SECT",
     "MANY SE",
     Tracker::kDa,
     {{LineTest::followsTracked(), "MANY SECT_2", kSetTracker},
      {LineTest::otherwise(), "MANY SECT_1", kSetTracker}}},
    {"RADATA",
     "RADATA",
     Tracker::kRadata,
     {{LineTest::followsTracked(), "RADATA_2"},
      {LineTest::otherwise(), "RADATA_1", kSetTracker}}},
    {"GRAPHS",
     "GRAPHS",
     Tracker::kGraphs,
     {{LineTest::followsTracked(), "GRAPHS_2"},
      {LineTest::otherwise(), "GRAPHS_1", kSetTracker}}},
};

// The branches of a rule that are in use.
constexpr int branchCount(const VariantRule& rule) {
  int count = 0;
  while (count < kMaxBranches &&
         rule.branches[count].test.kind != LineTest::Kind::kUnused) {
    ++count;
  }
  return count;
}

}  // namespace decktag

#endif  // DECKTAG_CLASSIFY_VARIANT_RULE_H_
