#include "classify/variant_rules.h"

#include <cstddef>

#include "dictionary/card_dictionary.h"

namespace decktag {

namespace {

// A test on a card line that, when it holds, settles the assigned name.
struct LineTest {
  enum class Kind {
    kUnused,          // an empty slot of a rule; never holds
    kColumns,         // the columns from `column` on hold `words[0]`
    kContainsAny,     // any of `words` stands anywhere in the line
    kFollowsTracked,  // card counter = tracker + 1: the card just before was
                      // one the tracker remembers
    kOtherwise,       // always holds
  };
  Kind kind;
  int column;
  std::string_view words[3];
};

constexpr LineTest columns(int column, std::string_view text) {
  return {LineTest::Kind::kColumns, column, {text, {}, {}}};
}

constexpr LineTest containsAny(std::string_view a, std::string_view b,
                               std::string_view c) {
  return {LineTest::Kind::kContainsAny, 0, {a, b, c}};
}

constexpr LineTest kFollowsTracked{LineTest::Kind::kFollowsTracked, 0, {}};
constexpr LineTest kOtherwise{LineTest::Kind::kOtherwise, 0, {}};

// Which continuation tracker a rule reads and sets.
enum class Tracker { kNone, kDa, kRadata, kGraphs };

// What a branch that holds does to its rule's tracker.
enum TrackerAction { kKeepTracker, kSetTracker };

struct Branch {
  LineTest test;
  std::string_view assigned;
  TrackerAction onTracker;
};

constexpr int kMaxBranches = 6;

// A rule decides every line that begins with its keyword: its branches
// are tried from the top, and the first whose test holds assigns.
struct Rule {
  std::string_view keyword;
  Tracker tracker;
  Branch branches[kMaxBranches];
};

// The rules for lines that hit several names, tried in this order. The
// tracker is remembered before the name is looked up, so it stays set
// when the dictionary lacks the name.
constexpr Rule kRules[] = {
    {"BRDG",
     Tracker::kNone,
     {{columns(11, "MAX"), "BRDG_1", kKeepTracker},
      {columns(11, "LEFT"), "BRDG_2", kKeepTracker},
      {kOtherwise, "Data File Error: BRDG", kKeepTracker}}},
    {"CLVRT",
     Tracker::kNone,
     {{containsAny("STRAIGHT", "BROKEN", "STEPPED"), "CLVRT_2", kKeepTracker},
      {columns(11, "OUT"), "CLVRT_3", kKeepTracker},
      {columns(11, "BRE"), "CLVRT_4", kKeepTracker},
      {columns(11, "MAX"), "CLVRT_5", kKeepTracker},
      {columns(11, "DIM"), "CLVRT_6", kKeepTracker},
      {kOtherwise, "CLVRT_1", kKeepTracker}}},
    {"DA",
     Tracker::kDa,
     {{kFollowsTracked, "DA_2", kSetTracker},
      {kOtherwise, "DA_1", kSetTracker}}},
    {"MANY SE",
     Tracker::kDa,
     {{kFollowsTracked, "MANY SECT_2", kSetTracker},
      {kOtherwise, "MANY SECT_1", kSetTracker}}},
    {"RADATA",
     Tracker::kRadata,
     {{kFollowsTracked, "RADATA_2", kKeepTracker},
      {kOtherwise, "RADATA_1", kSetTracker}}},
    {"GRAPHS",
     Tracker::kGraphs,
     {{kFollowsTracked, "GRAPHS_2", kKeepTracker},
      {kOtherwise, "GRAPHS_1", kSetTracker}}},
};

// Every rule must end in an otherwise, so that a line whose keyword
// matches always gets a name, and only tracked rules may use a tracker.
constexpr bool isWellFormed(const Rule& rule) {
  for (const Branch& branch : rule.branches) {
    bool usesTracker = branch.test.kind == LineTest::Kind::kFollowsTracked ||
                       branch.onTracker == kSetTracker;
    if (usesTracker && rule.tracker == Tracker::kNone) return false;
    if (branch.test.kind == LineTest::Kind::kUnused) return false;
    if (branch.test.kind == LineTest::Kind::kOtherwise) return true;
  }
  return false;
}

constexpr bool allWellFormed() {
  for (const Rule& rule : kRules) {
    if (!isWellFormed(rule)) return false;
  }
  return true;
}
static_assert(allWellFormed());

constexpr std::string_view kMethodPump = "METHOD-PUMP";
constexpr std::string_view kHydrology = "HYDROLOGY";

// The 1-based columns from `column` on hold `text`: the line reaches its
// last column and the bytes there are equal.
bool holdsAt(std::string_view line, int column, std::string_view text) {
  const auto start = static_cast<std::size_t>(column - 1);
  if (line.size() < start + text.size()) return false;
  // The texts are a few bytes long and most lines differ in the first,
  // so they are compared here rather than handed to memcmp.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (line[start + i] != text[i]) return false;
  }
  return true;
}

bool containsAnyOf(std::string_view line, const std::string_view (&words)[3]) {
  for (std::string_view word : words) {
    if (!word.empty() && line.find(word) != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

bool holds(const LineTest& test, std::string_view line,
           std::uint64_t cardCounter, const std::uint64_t* tracker) {
  switch (test.kind) {
    case LineTest::Kind::kUnused:
      return false;
    case LineTest::Kind::kColumns:
      return holdsAt(line, test.column, test.words[0]);
    case LineTest::Kind::kContainsAny:
      return containsAnyOf(line, test.words);
    case LineTest::Kind::kFollowsTracked:
      return tracker != nullptr && cardCounter == *tracker + 1;
    case LineTest::Kind::kOtherwise:
      return true;
  }
  return false;
}

const Rule* ruleForKeyword(std::string_view line) {
  for (const Rule& rule : kRules) {
    if (holdsAt(line, 1, rule.keyword)) return &rule;
  }
  return nullptr;
}

// Where a name's search in the slot table starts (FNV-1a over its
// bytes); `size` is a power of two.
std::size_t slotOf(std::string_view name, std::size_t size) {
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  return hash & (size - 1);
}

}  // namespace

VariantRules::VariantRules(const CardDictionary& dictionary)
    : dictionary_(dictionary) {
  std::size_t size = 1;
  while (size < 2 * static_cast<std::size_t>(dictionary.count())) size *= 2;
  slots_.assign(size, 0);
  for (int index = 1; index <= dictionary.count(); ++index) {
    std::size_t slot = slotOf(dictionary.name(index), slots_.size());
    while (slots_[slot] != 0 &&
           dictionary.name(slots_[slot]) != dictionary.name(index)) {
      slot = (slot + 1) & (slots_.size() - 1);
    }
    // A name that stands again keeps the slot of its first index.
    if (slots_[slot] == 0) slots_[slot] = index;
  }
}

std::optional<std::string_view> VariantRules::resolveNoHit(
    std::string_view cardLine) const {
  // The first ten bytes against a nine-letter word: only a line that is
  // the word alone, without even a blank after it, passes.
  bool hydrology = cardLine.substr(0, 10) == kHydrology;
  if (hydrology || holdsAt(cardLine, 11, "CA=") ||
      holdsAt(cardLine, 31, "Q=")) {
    return kMethodPump;
  }
  return std::nullopt;
}

std::optional<std::string_view> VariantRules::resolveSeveral(
    std::string_view cardLine, std::uint64_t cardCounter) {
  const Rule* rule = ruleForKeyword(cardLine);
  if (rule == nullptr) return std::nullopt;
  std::uint64_t* tracker = rule->tracker == Tracker::kDa       ? &daTracker_
                           : rule->tracker == Tracker::kRadata ? &radataTracker_
                           : rule->tracker == Tracker::kGraphs ? &graphsTracker_
                                                               : nullptr;
  for (const Branch& branch : rule->branches) {
    if (!holds(branch.test, cardLine, cardCounter, tracker)) continue;
    if (branch.onTracker == kSetTracker && tracker != nullptr) {
      *tracker = cardCounter;
    }
    return branch.assigned;
  }
  return std::nullopt;
}

// The same answer as going through the card indices in order and
// taking the first equal name: the table holds each name's first index.
std::optional<int> VariantRules::lookupAssignedName(
    std::string_view name) const {
  for (std::size_t slot = slotOf(name, slots_.size()); slots_[slot] != 0;
       slot = (slot + 1) & (slots_.size() - 1)) {
    if (dictionary_.name(slots_[slot]) == name) return slots_[slot];
  }
  return std::nullopt;
}

std::vector<std::string_view> VariantRules::assignableNames() {
  std::vector<std::string_view> names{kMethodPump};
  for (const Rule& rule : kRules) {
    for (const Branch& branch : rule.branches) {
      if (branch.test.kind == LineTest::Kind::kUnused) break;
      names.push_back(branch.assigned);
    }
  }
  return names;
}

}  // namespace decktag
