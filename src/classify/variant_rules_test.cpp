#include "classify/variant_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/card_dictionary.h"

namespace decktag {
namespace {

using Name = std::optional<std::string_view>;

// The name a decision assigns, or nothing when no branch did.
Name assignedBy(const VariantRules::Decision& decision) {
  if (decision.branch == nullptr) return std::nullopt;
  return decision.branch->assigned;
}

// `text` placed so that it starts in 1-based `column`, filled with `fill`.
std::string at(int column, std::string_view text, char fill = 'x') {
  return std::string(static_cast<std::size_t>(column - 1), fill) +
         std::string(text);
}

struct NoHitCase {
  std::string line;
  Name expected;
};

TEST(VariantRulesTest, NoHitFallbackAssignsMethodPump) {
  const Name pump = "METHOD-PUMP";
  const std::vector<NoHitCase> cases = {
      {"HYDROLOGY", pump},
      {"HYDROLOGY ", std::nullopt},
      {"HYDROLOGY DATA", std::nullopt},
      {" HYDROLOGY", std::nullopt},
      {"HYDROLOG", std::nullopt},
      {"hydrology", std::nullopt},
      {at(11, "CA="), pump},
      {at(11, "CA=1.5 FT"), pump},
      {at(11, "CA"), std::nullopt},  // 12 characters: column 13 missing
      {at(11, "CA=12345"), pump},    // the line ends eight bytes on
      {at(10, "CA=1.5 FT"), std::nullopt},
      {at(11, "CA 1.5 FT"), std::nullopt},
      {at(11, "cA=1.5 FT"), std::nullopt},
      {at(10, "CA="), std::nullopt},
      {at(11, "ca="), std::nullopt},
      {"HYDROLOGY CA=", pump},
      {at(31, "Q="), pump},
      {at(31, "Q=12 BRDG"), pump},
      {at(31, "Q"), std::nullopt},
      {at(30, "Q="), std::nullopt},
      {at(30, "Q=12 BRDG"), std::nullopt},
      {at(31, "Q-12 BRDG"), std::nullopt},
      {"", std::nullopt},
  };
  for (const NoHitCase& c : cases) {
    EXPECT_EQ(assignedBy(VariantRules::decideNoHit(c.line)), c.expected)
        << "line: " << c.line;
  }
}

struct SeveralCase {
  std::string line;
  std::uint64_t cardCounter;
  Name expected;
};

// Each case on fresh rules, all trackers 0: card 5 follows no tracked
// card, card 1 follows the tracker's starting value. Each line is tried
// as it stands and gone on in blanks, as a card mostly goes on past the
// columns the rules look at: no test text ends in a blank, so the
// decision is the same.
TEST(VariantRulesTest, SeveralHitsRuleTable) {
  const std::vector<SeveralCase> cases = {
      // BRDG: columns 11 to 13 or 11 to 14, else the data file error text.
      {"BRDG      MAX", 5, "BRDG_1"},
      {"BRDG      MAXIMUM 3.0", 5, "BRDG_1"},
      {"BRDGE     MAX", 5, "BRDG_1"},
      {"BRDG      LEFT", 5, "BRDG_2"},
      {"BRDG      LEF", 5, "Data File Error: BRDG"},
      {"BRDG      RIGHT", 5, "Data File Error: BRDG"},
      {"BRDG      max", 5, "Data File Error: BRDG"},
      {"BRDG     MAX", 5, "Data File Error: BRDG"},
      {"BRDG", 5, "Data File Error: BRDG"},
      // CLVRT: the words anywhere win over the columns.
      {"CLVRT     OUT", 5, "CLVRT_3"},
      {"CLVRT     BREAK", 5, "CLVRT_4"},
      {"CLVRT     MAX", 5, "CLVRT_5"},
      {"CLVRT     DIM", 5, "CLVRT_6"},
      {"CLVRT     STRAIGHT", 5, "CLVRT_2"},
      {"CLVRT     OUT  STEPPED", 5, "CLVRT_2"},
      {"CLVRT     OUT  UNBROKEN", 5, "CLVRT_2"},
      {"CLVRT     OUT" + at(60 - 13, "BROKEN", ' '), 5, "CLVRT_2"},
      {"CLVRTSTEPPED", 5, "CLVRT_2"},
      {"CLVRT     OUT  broken", 5, "CLVRT_3"},
      {"CLVRT     BROKE", 5, "CLVRT_1"},
      {"CLVRT      OUT", 5, "CLVRT_1"},
      {"CLVRT     OU", 5, "CLVRT_1"},
      {"CLVRT     12.5", 5, "CLVRT_1"},
      {"CLVRT", 5, "CLVRT_1"},
      // The tracked families: "_2" only directly after a tracked card.
      {"DA        1.0", 5, "DA_1"},
      {"DA        1.0", 1, "DA_2"},
      {"DAM       1.0", 5, "DA_1"},
      {"MANY SECT 3", 5, "MANY SECT_1"},
      {"MANY SE", 1, "MANY SECT_2"},
      {"RADATA    1", 5, "RADATA_1"},
      {"RADATA    1", 1, "RADATA_2"},
      {"GRAPHS    1", 5, "GRAPHS_1"},
      {"GRAPHS", 1, "GRAPHS_2"},
      // No keyword test holds.
      {"PIPE      1", 5, std::nullopt},
      {"MANY S", 5, std::nullopt},
      {"MANY  SECT", 5, std::nullopt},
      {"da        1", 5, std::nullopt},
      {" DA", 5, std::nullopt},
      {"D", 5, std::nullopt},
      {"", 5, std::nullopt},
  };
  CardDictionary dictionary = CardDictionary::fromNames({"DA_1"});
  for (const SeveralCase& c : cases) {
    for (const std::string& line : {c.line, c.line + std::string(20, ' ')}) {
      VariantRules rules(dictionary);
      EXPECT_EQ(assignedBy(rules.decideSeveral(line, c.cardCounter)),
                c.expected)
          << "line: \"" << line << "\" card " << c.cardCounter;
    }
  }
}

struct Step {
  std::string line;
  std::uint64_t cardCounter;
  Name expected;
};

struct TrackerRun {
  std::string what;
  std::vector<Step> steps;
};

// Each run is a sequence of lines with several hits on one set of rules.
// Cards that do not reach the rules show only as gaps in the counter.
TEST(VariantRulesTest, ContinuationTrackers) {
  const std::vector<TrackerRun> runs = {
      {"DA and MANY SECT share a tracker; RADATA alternates",
       {{"DA        1", 5, "DA_1"},
        {"DA        2", 6, "DA_2"},
        // A "$" line does not advance the counter.
        {"MANY SECT 1", 7, "MANY SECT_2"},
        {"BRDG      MAX", 8, "BRDG_1"},
        {"DA        3", 9, "DA_1"},
        {"RADATA    1", 10, "RADATA_1"},
        {"RADATA    2", 11, "RADATA_2"},
        {"RADATA    3", 12, "RADATA_1"},
        {"RADATA    4", 13, "RADATA_2"}}},
      {"three DA cards in a row",
       {{"DA        1", 3, "DA_1"},
        {"DA        2", 4, "DA_2"},
        {"DA        3", 5, "DA_2"}}},
      {"DA directly after MANY SECT",
       {{"MANY SECT 1", 3, "MANY SECT_1"},
        {"DA        1", 4, "DA_2"},
        {"MANY SECT 1", 5, "MANY SECT_2"}}},
      {"a card of another kind in between breaks the run",
       {{"DA        1", 3, "DA_1"},
        {"CLVRT     OUT", 4, "CLVRT_3"},
        {"DA        2", 5, "DA_1"},
        {"DA        3", 7, "DA_1"}}},
      {"the families keep their own trackers",
       {{"GRAPHS    1", 3, "GRAPHS_1"},
        {"RADATA    1", 4, "RADATA_1"},
        {"DA        1", 5, "DA_1"},
        {"RADATA    2", 6, "RADATA_1"},
        {"GRAPHS    2", 7, "GRAPHS_1"},
        {"GRAPHS    3", 8, "GRAPHS_2"},
        {"GRAPHS    4", 9, "GRAPHS_1"}}},
      {"DA as the first card of the deck",
       {{"DA        1", 1, "DA_2"}, {"DA        2", 2, "DA_2"}}},
      {"MANY SECT as the first card of the deck",
       {{"MANY SECT 1", 1, "MANY SECT_2"}, {"DA        2", 2, "DA_2"}}},
      {"RADATA as the first card leaves its tracker at 0",
       {{"RADATA    1", 1, "RADATA_2"}, {"RADATA    2", 2, "RADATA_1"}}},
      {"GRAPHS as the first card leaves its tracker at 0",
       {{"GRAPHS    1", 1, "GRAPHS_2"}, {"GRAPHS    2", 2, "GRAPHS_1"}}},
  };
  CardDictionary dictionary = CardDictionary::fromNames({"DA_1"});
  for (const TrackerRun& run : runs) {
    VariantRules rules(dictionary);
    for (const Step& step : run.steps) {
      EXPECT_EQ(assignedBy(rules.decideSeveral(step.line, step.cardCounter)),
                step.expected)
          << run.what << ": card " << step.cardCounter;
    }
  }
}

TEST(VariantRulesTest, LookupFindsTheFirstExactlyEqualName) {
  CardDictionary dictionary =
      CardDictionary::fromNames({"BRDG_1", "DA_1", "DA_2", "METHOD-PUMP",
                                 "DA_1", "Data File Error: BRDG"});
  VariantRules rules(dictionary);
  const std::vector<std::pair<std::string, std::optional<int>>> cases = {
      {"BRDG_1", 1},          {"DA_1", 2},  // also at index 5
      {"METHOD-PUMP", 4},     {"Data File Error: BRDG", 6},
      {"DA_", std::nullopt},  {"DA_1 ", std::nullopt},
      {"da_1", std::nullopt}, {"BRDG_2", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [name, index] : cases) {
    EXPECT_EQ(rules.lookupAssignedName(name), index) << "name: " << name;
  }
}

// The index kept for every branch of every rule is the one the name's
// lookup gives: the first of a repeated name, none for a missing one.
TEST(VariantRulesTest, EveryBranchKeepsTheIndexOfItsAssignedName) {
  CardDictionary dictionary = CardDictionary::fromNames(
      {"DA_2", "BRDG_1", "CLVRT_6", "METHOD-PUMP", "DA_2", "GRAPHS_1",
       "Data File Error: BRDG", "MANY SECT_1"});
  VariantRules rules(dictionary);
  auto check = [&](const VariantRule& rule) {
    for (int b = 0; b < branchCount(rule); ++b) {
      const VariantRules::Decision decision{&rule, &rule.branches[b], 0};
      EXPECT_EQ(rules.assignedIndex(decision),
                rules.lookupAssignedName(rule.branches[b].assigned))
          << rule.family << " branch " << b;
    }
  };
  check(kNoHitFallback);
  for (const VariantRule& rule : kSeveralHitsRules) check(rule);
  const VariantRules::Decision da2{&kSeveralHitsRules[2],
                                   &kSeveralHitsRules[2].branches[0], 0};
  EXPECT_EQ(rules.assignedIndex(da2), 1);
}

// A full dictionary in which every name stands twice or more, the
// empty name and single bytes included: every name is found at its
// first index, and names that are not there are not found.
TEST(VariantRulesTest, LookupInAFullDictionaryWithRepeatedNames) {
  std::vector<std::string> names;
  for (int i = 0; names.size() < CardDictionary::kMaxNames; ++i) {
    names.push_back(std::string(1, static_cast<char>('A' + i % 13)) +
                    std::to_string(i % 20));
  }
  names[7] = "";
  names[300] = "";
  names[499] = "A0";
  CardDictionary dictionary = CardDictionary::fromNames(names);
  VariantRules rules(dictionary);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto first = std::find(names.begin(), names.end(), names[i]);
    EXPECT_EQ(rules.lookupAssignedName(names[i]),
              static_cast<int>(first - names.begin()) + 1)
        << "name: " << names[i];
    EXPECT_EQ(rules.lookupAssignedName(names[i] + "_"), std::nullopt);
  }
}

}  // namespace
}  // namespace decktag
