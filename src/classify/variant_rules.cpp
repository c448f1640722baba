#include "classify/variant_rules.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "dictionary/card_dictionary.h"

namespace decktag {

namespace {

// Every rule for several hits must end in an otherwise, so that a line
// whose keyword matches always gets a name, and only tracked rules may
// use a tracker.
constexpr bool isWellFormed(const VariantRule& rule) {
  for (const VariantBranch& branch : rule.branches) {
    bool usesTracker = branch.test.kind == LineTest::Kind::kFollowsTracked ||
                       branch.onTracker == kSetTracker;
    if (usesTracker && rule.tracker == Tracker::kNone) return false;
    if (branch.test.kind == LineTest::Kind::kUnused) return false;
    if (branch.test.kind == LineTest::Kind::kOtherwise) return true;
  }
  return false;
}

constexpr bool allWellFormed() {
  for (const VariantRule& rule : kSeveralHitsRules) {
    if (!isWellFormed(rule)) return false;
  }
  return true;
}
static_assert(allWellFormed());

// A text of at most eight bytes as the number that loading eight bytes
// holding it from memory gives, and the mask of the bytes it fills.
struct ShortText {
  std::uint64_t bytes = 0;
  std::uint64_t mask = 0;
};

constexpr std::size_t kShortTextBytes = 8;

constexpr ShortText shortTextOf(std::string_view text) {
  ShortText shortText;
  for (std::size_t i = 0; i < text.size() && i < kShortTextBytes; ++i) {
    const std::size_t shift = 8 * (std::endian::native == std::endian::little
                                       ? i
                                       : kShortTextBytes - 1 - i);
    shortText.bytes |= std::uint64_t{static_cast<unsigned char>(text[i])}
                       << shift;
    shortText.mask |= std::uint64_t{0xff} << shift;
  }
  return shortText;
}

// The 1-based columns from `column` on hold `text`: the line reaches its
// last column and the bytes there are equal. The texts are a few bytes
// long, and a line that reaches eight bytes from `column` on, as nearly
// every card does, compares them in one piece: `shortText` is
// shortTextOf(text).
bool holdsAt(std::string_view line, int column, std::string_view text,
             ShortText shortText) {
  const auto start = static_cast<std::size_t>(column - 1);
  if (line.size() >= start + kShortTextBytes) {
    std::uint64_t bytes;
    std::memcpy(&bytes, line.data() + start, sizeof bytes);
    return (bytes & shortText.mask) == shortText.bytes;
  }
  if (line.size() < start + text.size()) return false;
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

// `columnText` is shortTextOf the test's text when it compares columns;
// `tracker` is the rule's continuation tracker as the line found it.
bool holds(const LineTest& test, const ShortText& columnText,
           std::string_view line, std::uint64_t cardCounter,
           std::uint64_t tracker) {
  switch (test.kind) {
    case LineTest::Kind::kUnused:
      return false;
    case LineTest::Kind::kWholeLine:
      return line == test.words[0];
    case LineTest::Kind::kColumns:
      return holdsAt(line, test.column, test.words[0], columnText);
    case LineTest::Kind::kContainsAny:
      return containsAnyOf(line, test.words);
    case LineTest::Kind::kFollowsTracked:
      return cardCounter == tracker + 1;
    case LineTest::Kind::kOtherwise:
      return true;
  }
  return false;
}

// The rule for several hits whose keyword begins with each byte, as
// its place in the table, or -1. No two keywords begin with the same
// byte, so the line's first byte picks the only rule that can know it.
constexpr std::array<int, 256> kRuleByFirstByte = [] {
  std::array<int, 256> rules{};
  rules.fill(-1);
  for (std::size_t i = 0; i < std::size(kSeveralHitsRules); ++i) {
    rules[static_cast<unsigned char>(kSeveralHitsRules[i].keyword[0])] =
        static_cast<int>(i);
  }
  return rules;
}();

constexpr bool keywordsBeginApart() {
  for (std::size_t i = 0; i < std::size(kSeveralHitsRules); ++i) {
    const std::string_view keyword = kSeveralHitsRules[i].keyword;
    if (keyword.empty() ||
        kRuleByFirstByte[static_cast<unsigned char>(keyword[0])] !=
            static_cast<int>(i)) {
      return false;
    }
  }
  return true;
}
static_assert(keywordsBeginApart());

// The texts of a rule that columns are compared with, each as
// shortTextOf gives it: its keyword, and the text of every branch that
// compares columns.
struct RuleTexts {
  ShortText keyword;
  std::array<ShortText, kMaxBranches> columns{};
};

constexpr bool fitsShortText(std::string_view text) {
  return text.size() <= kShortTextBytes;
}

constexpr bool textsAreShort(const VariantRule& rule) {
  if (!fitsShortText(rule.keyword)) return false;
  for (const VariantBranch& branch : rule.branches) {
    if (branch.test.kind == LineTest::Kind::kColumns &&
        !fitsShortText(branch.test.words[0])) {
      return false;
    }
  }
  return true;
}

constexpr RuleTexts textsOf(const VariantRule& rule) {
  RuleTexts texts{shortTextOf(rule.keyword)};
  for (std::size_t b = 0; b < kMaxBranches; ++b) {
    if (rule.branches[b].test.kind == LineTest::Kind::kColumns) {
      texts.columns[b] = shortTextOf(rule.branches[b].test.words[0]);
    }
  }
  return texts;
}

// The texts of every rule for several hits, in the order of the table.
constexpr auto kSeveralHitsTexts = [] {
  std::array<RuleTexts, std::size(kSeveralHitsRules)> texts{};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    texts[i] = textsOf(kSeveralHitsRules[i]);
  }
  return texts;
}();
constexpr RuleTexts kNoHitFallbackTexts = textsOf(kNoHitFallback);

constexpr bool allTextsAreShort() {
  for (const VariantRule& rule : kSeveralHitsRules) {
    if (!textsAreShort(rule)) return false;
  }
  return textsAreShort(kNoHitFallback);
}
static_assert(allTextsAreShort());

// The place in the table of the rule whose keyword begins the line, or
// -1.
int ruleForKeyword(std::string_view line) {
  if (line.empty()) return -1;
  const int picked = kRuleByFirstByte[static_cast<unsigned char>(line[0])];
  if (picked < 0) return -1;
  const auto place = static_cast<std::size_t>(picked);
  return holdsAt(line, 1, kSeveralHitsRules[place].keyword,
                 kSeveralHitsTexts[place].keyword)
             ? picked
             : -1;
}

// Where a rule's assigned indices stand: the fallback's first.
std::size_t placeOfRule(const VariantRule* rule) {
  if (rule == &kNoHitFallback) return 0;
  return 1 + static_cast<std::size_t>(rule - kSeveralHitsRules);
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
  auto noteIndices = [this](const VariantRule& rule) {
    std::array<int, kMaxBranches>& indices =
        assignedIndices_[placeOfRule(&rule)];
    for (int b = 0; b < branchCount(rule); ++b) {
      indices[b] = lookupAssignedName(rule.branches[b].assigned).value_or(0);
    }
  };
  noteIndices(kNoHitFallback);
  for (const VariantRule& rule : kSeveralHitsRules) noteIndices(rule);
}

VariantRules::Decision VariantRules::decideNoHit(std::string_view cardLine) {
  // Most lines of a deck without hits take none of the tests, so they are
  // spelled out from the table as the plain comparisons they are.
  constexpr const VariantBranch* b = kNoHitFallback.branches;
  static_assert(branchCount(kNoHitFallback) == 3 &&
                b[0].test.kind == LineTest::Kind::kWholeLine &&
                b[1].test.kind == LineTest::Kind::kColumns &&
                b[2].test.kind == LineTest::Kind::kColumns);
  if (cardLine == b[0].test.words[0]) return {&kNoHitFallback, &b[0], 0};
  for (int i = 1; i <= 2; ++i) {
    if (holdsAt(cardLine, b[i].test.column, b[i].test.words[0],
                kNoHitFallbackTexts.columns[static_cast<std::size_t>(i)])) {
      return {&kNoHitFallback, &b[i], 0};
    }
  }
  return {&kNoHitFallback, nullptr, 0};
}

VariantRules::Decision VariantRules::decideSeveral(std::string_view cardLine,
                                                   std::uint64_t cardCounter) {
  const int picked = ruleForKeyword(cardLine);
  if (picked < 0) return {};
  const auto place = static_cast<std::size_t>(picked);
  const VariantRule* rule = &kSeveralHitsRules[place];
  const RuleTexts& texts = kSeveralHitsTexts[place];
  // A rule without a tracker reads kNone's place, which stays 0; none
  // of its tests looks at it.
  const std::uint64_t before =
      trackers_.counters[static_cast<std::size_t>(rule->tracker)];
  for (std::size_t b = 0; b < kMaxBranches; ++b) {
    const VariantBranch& branch = rule->branches[b];
    if (!holds(branch.test, texts.columns[b], cardLine, cardCounter, before)) {
      continue;
    }
    const Decision decision{rule, &branch, before};
    trackers_.follow(decision, cardCounter);
    return decision;
  }
  return {rule, nullptr, before};
}

void VariantRules::Trackers::follow(const Decision& decision,
                                    std::uint64_t cardCounter) {
  if (decision.branch == nullptr || decision.branch->onTracker != kSetTracker ||
      decision.rule->tracker == Tracker::kNone) {
    return;
  }
  counters[static_cast<std::size_t>(decision.rule->tracker)] = cardCounter;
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

std::optional<int> VariantRules::assignedIndex(const Decision& decision) const {
  const auto branch =
      static_cast<std::size_t>(decision.branch - decision.rule->branches);
  const int index = assignedIndices_[placeOfRule(decision.rule)][branch];
  if (index == 0) return std::nullopt;
  return index;
}

std::vector<std::string_view> VariantRules::assignableNames() {
  std::vector<std::string_view> names{kNoHitFallback.branches[0].assigned};
  for (const VariantRule& rule : kSeveralHitsRules) {
    for (int b = 0; b < branchCount(rule); ++b) {
      names.push_back(rule.branches[b].assigned);
    }
  }
  return names;
}

}  // namespace decktag
