#include "tools/dictionary_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "classify/variant_rules.h"
#include "dictionary/card_dictionary.h"

namespace decktag {
namespace {

using Kind = DictionaryProblem::Kind;

}  // namespace

// Readable failures: kind, indices and what else the problem holds.
void PrintTo(const DictionaryProblem& problem, std::ostream* os) {
  *os << "{kind " << static_cast<int>(problem.kind) << ", index "
      << problem.index << ", other " << problem.otherIndex << ", hidden [";
  for (int index : problem.hidden) *os << ' ' << index;
  *os << " ], missing \"" << problem.missingName << "\"}";
}

namespace {

// Every name the rules assign, in ascending key order.
const std::vector<std::string> kAssigned = {
    "BRDG_1",   "BRDG_2",   "CLVRT_1",     "CLVRT_2",     "CLVRT_3",
    "CLVRT_4",  "CLVRT_5",  "CLVRT_6",     "DA_1",        "DA_2",
    "GRAPHS_1", "GRAPHS_2", "MANY SECT_1", "MANY SECT_2", "METHOD-PUMP",
    "RADATA_1", "RADATA_2"};

std::vector<DictionaryProblem> problemsOf(
    const std::vector<std::string>& names) {
  return DictionaryCheck::findProblems(CardDictionary::fromNames(names));
}

// The problems other than missing assigned names.
std::vector<DictionaryProblem> problemsWithNames(
    const std::vector<std::string>& names) {
  std::vector<DictionaryProblem> found;
  for (const DictionaryProblem& p : problemsOf(names)) {
    if (p.kind != Kind::kMissingAssignedName) found.push_back(p);
  }
  return found;
}

DictionaryProblem outOfOrder(int index, std::vector<int> hidden) {
  return {Kind::kKeyOutOfOrder, index, index - 1, std::move(hidden), ""};
}
DictionaryProblem duplicate(int index, int first) {
  return {Kind::kDuplicateName, index, first, {}, ""};
}
DictionaryProblem hitsEveryLine(int index) {
  return {Kind::kHitsEveryLine, index, 0, {}, ""};
}

TEST(DictionaryCheckTest, AWellOrderedDictionaryOfEveryAssignedNameIsClean) {
  std::vector<std::string> names = {
      "BRDG_1",      "BRDG_2",      "CLVRT_1",  "CLVRT_2",  "CLVRT_3",
      "CLVRT_4",     "CLVRT_5",     "CLVRT_6",  "DA_1",     "DA_2",
      "END",         "GRAPHS_1",    "GRAPHS_2", "HEADER",   "MANY SECT_1",
      "MANY SECT_2", "METHOD-PUMP", "RADATA_1", "RADATA_2", "TITLE",
      "XSEC"};
  EXPECT_EQ(problemsOf(names), std::vector<DictionaryProblem>{});
  EXPECT_EQ(problemsOf(kAssigned), std::vector<DictionaryProblem>{});
}

// The check expects exactly the names the rules hand out, but for the
// one that only reports a BRDG card no test fits.
TEST(DictionaryCheckTest, ExpectsEveryNameTheRulesAssign) {
  std::vector<std::string> assignable;
  for (std::string_view name : VariantRules::assignableNames()) {
    if (name != "Data File Error: BRDG") assignable.emplace_back(name);
  }
  std::vector<std::string> expected = DictionaryCheck::assignedNames();
  std::sort(assignable.begin(), assignable.end());
  std::sort(expected.begin(), expected.end());
  assignable.erase(std::unique(assignable.begin(), assignable.end()),
                   assignable.end());
  EXPECT_EQ(expected, assignable);
}

struct ProblemCase {
  const char* what;
  std::vector<std::string> names;
  std::vector<DictionaryProblem> problems;
};

TEST(DictionaryCheckTest, FindsWhatKeepsCardsFromBeingTagged) {
  const ProblemCase cases[] = {
      {"a key below the one before it hides the names after it",
       {"BRDG_1", "DA_1", "CLVRT_1", "CLVRT_2", "DA_2", "GRAPHS_1"},
       {outOfOrder(3, {3, 4})}},
      {"a name sorted by its full name stops lines of a shorter key",
       {"DAM", "DA_1", "DA_2"},
       {outOfOrder(2, {2, 3})}},
      {"names hidden by an earlier stop need not descend themselves",
       {"D", "B", "C", "E"},
       {outOfOrder(2, {2, 3})}},
      {"each descent names the names its stop hides",
       {"A", "C", "B", "Z", "D"},
       {outOfOrder(3, {3}), outOfOrder(5, {5})}},
      {"equal keys and extended keys are in order",
       {"DA_1", "DA_2", "DAM", "DAM_1"},
       {}},
      {"bytes compare unsigned", {"Z", "a", "\xC4"}, {}},
      {"a byte from 128 up is greater than any letter",
       {"\xC4", "Z"},
       {outOfOrder(2, {2})}},
      {"a duplicate is never assigned", {"A", "B", "B"}, {duplicate(3, 2)}},
      {"every repeat points at the first",
       {"A", "A", "A"},
       {duplicate(2, 1), duplicate(3, 1)}},
      {"an empty name first hits every line", {"", "A"}, {hitsEveryLine(1)}},
      {"a name beginning with an underscore hits every line",
       {"_A", "B"},
       {hitsEveryLine(1)}},
      {"an empty name later is also out of order",
       {"A", "", "B"},
       {hitsEveryLine(2), outOfOrder(2, {2})}},
      {"two empty names",
       {"", "A", ""},
       {hitsEveryLine(1), hitsEveryLine(3), outOfOrder(3, {3}),
        duplicate(3, 1)}},
  };
  for (const ProblemCase& c : cases) {
    EXPECT_EQ(problemsWithNames(c.names), c.problems) << c.what;
  }
}

TEST(DictionaryCheckTest, ListsTheAssignedNamesTheDictionaryLacks) {
  std::vector<std::string> names = kAssigned;
  // Close but not equal: case, a missing blank, a trailing blank.
  names[0] = "brdg_1";
  names[12] = "MANYSECT_1";
  names[14] = "METHOD-PUMP ";
  std::vector<DictionaryProblem> missing;
  for (const DictionaryProblem& p : problemsOf(names)) {
    if (p.kind == Kind::kMissingAssignedName) missing.push_back(p);
  }
  ASSERT_EQ(missing.size(), 3u);
  EXPECT_EQ(missing[0].missingName, "METHOD-PUMP");
  EXPECT_EQ(missing[1].missingName, "BRDG_1");
  EXPECT_EQ(missing[2].missingName, "MANY SECT_1");

  std::vector<DictionaryProblem> all = problemsOf({"TITLE"});
  ASSERT_EQ(all.size(), 17u);
  std::vector<std::string> expected = DictionaryCheck::assignedNames();
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].missingName, expected[i]);
  }
  for (const std::string& name : expected) {
    EXPECT_NE(name, "Data File Error: BRDG");
  }
}

TEST(DictionaryCheckTest, DescribesEachProblemWithIndicesAndNames) {
  CardDictionary dictionary = CardDictionary::fromNames(
      {"", "DAM", "DA_1", "DA_2", "DA_1", "_X", "RADATA_1"});
  const struct {
    DictionaryProblem problem;
    std::string text;
  } cases[] = {
      {hitsEveryLine(1),
       "index 1 \"\": empty name, so its key is empty and it hits every line "
       "the scan reaches\n"},
      {hitsEveryLine(6),
       "index 6 \"_X\": begins with \"_\", so its key is empty and it hits "
       "every line the scan reaches\n"},
      {outOfOrder(3, {3, 4, 5, 6}),
       "index 3 \"DA_1\": key \"DA\" is smaller than key \"DAM\" of index 2 "
       "\"DAM\" before it\n"
       "  lines that begin with their keys can stop the scan at or before "
       "index 2 and miss: index 3 \"DA_1\", index 4 \"DA_2\", index 5 "
       "\"DA_1\", index 6 \"_X\"\n"},
      {duplicate(5, 3),
       "index 5 \"DA_1\": the same name as index 3, which every lookup finds "
       "first, so it is never assigned\n"},
      {{Kind::kMissingAssignedName, 0, 0, {}, "BRDG_2"},
       "missing \"BRDG_2\", assigned to BRDG cards with LEFT in columns 11 "
       "to 14\n"},
      {{Kind::kMissingAssignedName, 0, 0, {}, "MANY SECT_2"},
       "missing \"MANY SECT_2\", assigned to a MANY SECT card that goes on a "
       "run of DA and MANY SECT cards\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DictionaryCheck::describe(dictionary, c.problem), c.text);
  }
}

}  // namespace
}  // namespace decktag
