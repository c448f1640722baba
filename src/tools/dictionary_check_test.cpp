#include "tools/dictionary_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/card_line_search.h"
#include "analysis/printable_name.h"
#include "classify/card_classifier.h"
#include "classify/variant_rules.h"
#include "dictionary/card_dictionary.h"
#include "dictionary/data_file_builder.h"
#include "output/tag_field.h"
#include "support/deck_line_reader.h"
#include "testing/memory_file_system.h"
#include "testing/random_pieces.h"
#include "tools/dictionary_check_json.h"
#include "tools/dictionary_check_text.h"
#include "tools/dictionary_tool.h"

namespace decktag {
namespace {

using Kind = DictionaryProblem::Kind;
using Why = DictionaryProblem::Why;

// A problem without its example, to compare with what a case expects.
struct Finding {
  Kind kind;
  int index = 0;
  int otherIndex = 0;
  std::vector<int> hidden = {};
  std::string missingName = {};
  Why why = Why::kNone;

  friend bool operator==(const Finding&, const Finding&) = default;
};

// Readable failures: kind, indices and what else the finding holds.
void PrintTo(const Finding& finding, std::ostream* os) {
  *os << "{kind " << static_cast<int>(finding.kind) << ", index "
      << finding.index << ", other " << finding.otherIndex << ", hidden [";
  for (int index : finding.hidden) *os << ' ' << index;
  *os << " ], missing \"" << finding.missingName << "\", why "
      << static_cast<int>(finding.why) << "}";
}

Finding findingOf(const DictionaryProblem& p) {
  return {p.kind, p.index, p.otherIndex, p.hidden, p.missingName, p.why};
}

// Every name the rules assign, in ascending key order.
const std::vector<std::string> kAssigned = {
    "BRDG_1",   "BRDG_2",   "CLVRT_1",     "CLVRT_2",     "CLVRT_3",
    "CLVRT_4",  "CLVRT_5",  "CLVRT_6",     "DA_1",        "DA_2",
    "GRAPHS_1", "GRAPHS_2", "MANY SECT_1", "MANY SECT_2", "METHOD-PUMP",
    "RADATA_1", "RADATA_2"};

std::vector<Finding> problemsOf(const std::vector<std::string>& names) {
  std::vector<Finding> found;
  for (const DictionaryProblem& p :
       dictionary_check::findProblems(CardDictionary::fromNames(names))) {
    found.push_back(findingOf(p));
  }
  return found;
}

// The problems of the names themselves: the key order, duplicates and
// empty keys.
std::vector<Finding> problemsWithNames(const std::vector<std::string>& names) {
  std::vector<Finding> found;
  for (const Finding& f : problemsOf(names)) {
    if (f.kind != Kind::kMissingAssignedName && f.kind != Kind::kNeverTagged) {
      found.push_back(f);
    }
  }
  return found;
}

Finding outOfOrder(int index, std::vector<int> hidden) {
  return {Kind::kKeyOutOfOrder, index, index - 1, std::move(hidden)};
}
Finding duplicate(int index, int first) {
  return {Kind::kDuplicateName, index, first};
}
Finding hitsEveryLine(int index) { return {Kind::kHitsEveryLine, index}; }
Finding neverTagged(int index, Why why, int other) {
  return {Kind::kNeverTagged, index, other, {}, "", why};
}
Finding missing(std::string name) {
  return {Kind::kMissingAssignedName, 0, 0, {}, std::move(name)};
}
Finding sameTag(int index, int other) { return {Kind::kSameTag, index, other}; }

TEST(DictionaryCheckTest, AWellOrderedDictionaryOfEveryAssignedNameIsClean) {
  std::vector<std::string> names = {
      "BRDG_1",      "BRDG_2",      "CLVRT_1",  "CLVRT_2",  "CLVRT_3",
      "CLVRT_4",     "CLVRT_5",     "CLVRT_6",  "DA_1",     "DA_2",
      "END",         "GRAPHS_1",    "GRAPHS_2", "HEADER",   "MANY SECT_1",
      "MANY SECT_2", "METHOD-PUMP", "RADATA_1", "RADATA_2", "TITLE",
      "XSEC"};
  EXPECT_EQ(problemsOf(names), std::vector<Finding>{});
  EXPECT_EQ(problemsOf(kAssigned), std::vector<Finding>{});
}

// The check expects exactly the names the rules hand out, but for the
// one that only reports a BRDG card no test fits.
TEST(DictionaryCheckTest, ExpectsEveryNameTheRulesAssign) {
  std::vector<std::string> assignable;
  for (std::string_view name : VariantRules::assignableNames()) {
    if (name != "Data File Error: BRDG") assignable.emplace_back(name);
  }
  std::vector<std::string> expected = dictionary_check::assignedNames();
  for (const std::string& name : expected) {
    EXPECT_NE(name, "Data File Error: BRDG");
  }
  std::sort(assignable.begin(), assignable.end());
  std::sort(expected.begin(), expected.end());
  assignable.erase(std::unique(assignable.begin(), assignable.end()),
                   assignable.end());
  EXPECT_EQ(expected, assignable);
}

struct ProblemCase {
  const char* what;
  std::vector<std::string> names;
  std::vector<Finding> problems;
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

DictionaryProblem problemFrom(const Finding& f) {
  DictionaryProblem problem{f.kind, f.index, f.otherIndex, f.hidden,
                            f.missingName};
  problem.why = f.why;
  return problem;
}

TEST(DictionaryCheckTest, DescribesEachProblemWithIndicesAndNames) {
  CardDictionary dictionary = CardDictionary::fromNames(
      {"", "DAM", "DA_1", "DA_2", "DA_1", "_X", "RADATA_1"});
  const struct {
    Finding problem;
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
      {neverTagged(4, Why::kSharedKey, 3),
       "index 4 \"DA_2\": no card is ever tagged with it: every line that "
       "reaches it also hits index 3 \"DA_1\", which has the same key "
       "\"DA\"\n"},
      {neverTagged(2, Why::kShorterKey, 1),
       "index 2 \"DAM\": no card is ever tagged with it: every line that "
       "begins with its key \"DAM\" also begins with key \"\" of index 1 "
       "\"\"\n"},
      {neverTagged(7, Why::kHiddenByStop, 6),
       "index 7 \"RADATA_1\": no card is ever tagged with it: the scan stops "
       "before it for every line that begins with its key \"RADATA\"\n"},
      {neverTagged(7, Why::kNeverAlone, 0),
       "index 7 \"RADATA_1\": no card is ever tagged with it: no line that "
       "reaches it hits it alone, and no rule gives its name\n"},
      {neverTagged(7, Why::kNone, 0),
       "index 7 \"RADATA_1\": no card is ever tagged with it: no card line "
       "can begin with its key \"RADATA\", which holds a byte that ends a "
       "line or the deck\n"},
      {missing("BRDG_2"),
       "missing \"BRDG_2\", assigned to BRDG cards with several hits, LEFT in "
       "columns 11-14\n"},
      {missing("MANY SECT_2"),
       "missing \"MANY SECT_2\", assigned to MANY SECT cards with several "
       "hits, right after a DA or MANY SECT card\n"},
      {missing("RADATA_2"),
       "missing \"RADATA_2\", assigned to RADATA cards with several hits, "
       "right after a card given RADATA_1\n"},
      {missing("METHOD-PUMP"),
       "missing \"METHOD-PUMP\", assigned to lines without a hit where the "
       "line is HYDROLOGY alone, or CA= in columns 11-13, or Q= in columns "
       "31-32\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dictionary_check::describe(dictionary, problemFrom(c.problem)),
              c.text);
  }
}

// A key longer than the longest card line is blamed on its length, and
// the long name is cut in the message.
TEST(DictionaryCheckTest, AKeyTooLongForACardLineIsNamedByItsLength) {
  const std::string name(32767, 'X');
  CardDictionary dictionary = CardDictionary::fromNames({"DA_1", name});
  std::vector<DictionaryProblem> problems =
      dictionary_check::findProblems(dictionary);
  ASSERT_FALSE(problems.empty());
  ASSERT_EQ(findingOf(problems[0]), neverTagged(2, Why::kNone, 0));
  const std::string shown =
      printableName(name.substr(0, 40)) + "... (32767 bytes)";
  EXPECT_EQ(dictionary_check::describe(dictionary, problems[0]),
            "index 2 " + shown +
                ": no card is ever tagged with it: no card line can begin "
                "with its key " +
                shown +
                ", which is longer than a card line can be (32766 bytes)\n");
}

// The output deck cannot tell the cards of such names apart: both are
// shown, each with a card tagged with it.
TEST(DictionaryCheckTest, NamesOfTheSameTagAreShownWithACardOfEach) {
  CardDictionary dictionary = CardDictionary::fromNames(
      {"CULVERT-BOX-SQUARE-1", "CULVERT-BOX-SQUARE-2"});
  std::vector<DictionaryProblem> problems =
      dictionary_check::findProblems(dictionary);
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(dictionary_check::describe(dictionary, problems[0]),
            "index 2 \"CULVERT-BOX-SQUARE-2\": its cards get the tag "
            "\"CULVERT-BOX-SQUARE\", the same as those of index 1 "
            "\"CULVERT-BOX-SQUARE-1\", so the output deck cannot tell them "
            "apart (a name of 16 bytes or more covers the index digits)\n"
            "  example: \"CULVERT-BOX-SQUARE-2\", the first card of a deck: "
            "tag \"CULVERT-BOX-SQUARE\": the one name whose key begins the "
            "line\n"
            "  example: \"CULVERT-BOX-SQUARE-1\", the first card of a deck: "
            "tag \"CULVERT-BOX-SQUARE\": the one name whose key begins the "
            "line\n");
}

// For scripts: one object per finding, with its kind, the names it
// concerns and its example cards.
TEST(DictionaryCheckTest, JsonTellsEachFindingByItsParts) {
  CardDictionary dictionary = CardDictionary::fromNames(
      {"CULVERT-BOX-SQUARE-1", "CULVERT-BOX-SQUARE-2", "DAM", "DA_1"});
  std::vector<DictionaryProblem> problems =
      dictionary_check::findProblems(dictionary);
  ASSERT_GE(problems.size(), 3u);
  EXPECT_EQ(
      dictionary_check::json(dictionary, problems[0]),
      R"({"kind":"same tag","index":2,"name":"CULVERT-BOX-SQUARE-2",)"
      R"("otherIndex":1,"otherName":"CULVERT-BOX-SQUARE-1","hidden":[],)"
      R"("why":null,"message":"index 2 \"CULVERT-BOX-SQUARE-2\": its cards )"
      R"(get the tag \"CULVERT-BOX-SQUARE\", the same as those of index 1 )"
      R"(\"CULVERT-BOX-SQUARE-1\", so the output deck cannot tell them apart )"
      R"x((a name of 16 bytes or more covers the index digits)",)x"
      R"("examples":[{"before":"","line":"CULVERT-BOX-SQUARE-2",)"
      R"("outcome":"tagged","explanation":"tag \"CULVERT-BOX-SQUARE\": the )"
      R"(one name whose key begins the line"},{"before":"",)"
      R"("line":"CULVERT-BOX-SQUARE-1","outcome":"tagged",)"
      R"("explanation":"tag \"CULVERT-BOX-SQUARE\": the one name whose key )"
      R"(begins the line"}]})");
  std::vector<std::string> kinds;
  for (const DictionaryProblem& p : problems) {
    const std::string json = dictionary_check::json(dictionary, p);
    kinds.push_back(json.substr(0, json.find(',')));
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{
                       R"({"kind":"same tag")", R"({"kind":"never tagged")",
                       R"({"kind":"key out of order")",
                       R"({"kind":"missing assigned name")",
                       R"({"kind":"missing assigned name")"}));
}

TEST(DictionaryCheckTest, AnExampleFollowsOnALineOfItsOwn) {
  CardDictionary dictionary = CardDictionary::fromNames({"END", "ENDING"});
  std::vector<DictionaryProblem> problems =
      dictionary_check::findProblems(dictionary);
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(dictionary_check::describe(dictionary, problems[0]),
            "index 2 \"ENDING\": no card is ever tagged with it: every line "
            "that begins with its key \"ENDING\" also begins with key \"END\" "
            "of index 1 \"END\"\n"
            "  example: \"ENDING\", the first card of a deck: untagged, "
            "\"Warning Mults\": 2 hits, index 1 \"END\" and index 2 "
            "\"ENDING\", and no rule's keyword begins the line\n");

  CardDictionary runs = CardDictionary::fromNames({"DA_2", "DA_3"});
  problems = dictionary_check::findProblems(runs);
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(dictionary_check::describe(runs, problems.back()),
            "missing \"DA_1\", assigned to DA cards with several hits, not "
            "right after a DA or MANY SECT card\n"
            "  example: \"DA\", right after the card \"*\": untagged, internal "
            "error \"Assigned Card not found: DA_1\": DA rule: not right "
            "after a DA or MANY SECT card, assigns \"DA_1\", which the data "
            "file lacks\n");
}

// The sample's names, the data file of the examples.
std::vector<std::string> sampleNames() {
  return {"$",        "BRDG_1",      "BRDG_2",      "CLVRT_1",     "CLVRT_2",
          "CLVRT_3",  "CLVRT_4",     "CLVRT_5",     "CLVRT_6",     "DA_1",
          "DA_2",     "END",         "FLOW",        "GRAPHS_1",    "GRAPHS_2",
          "HEADER",   "MANY SECT_1", "MANY SECT_2", "METHOD-PUMP", "RADATA_1",
          "RADATA_2", "TITLE",       "XSEC"};
}

std::vector<std::string> without(std::vector<std::string> names,
                                 const std::vector<std::string>& left) {
  for (const std::string& name : left) {
    names.erase(std::find(names.begin(), names.end(), name));
  }
  return names;
}

struct ToolRun {
  int status;
  std::string out;
};

ToolRun checkWithTheTool(const std::vector<std::string>& names) {
  MemoryFileSystem files;
  files.addFile("VELTRA.FND", data_file_builder::dataFileBytes(names));
  std::ostringstream out;
  std::ostringstream err;
  int status =
      dictionary_tool::run({"check", "VELTRA.FND"}, files, files, out, err);
  return {status, out.str()};
}

struct ReasonCase {
  const char* what;
  std::vector<std::string> names;
  std::vector<Finding> findings;
  // The example line of each finding, in order; "" for none.
  std::vector<std::string> examples;
  int status;
};

const Finding kNoPump = missing("METHOD-PUMP");

// Tables as they are written, the three that reasoning with the
// matching rules judges differently from a look at the names alone
// first; each with its findings, their example lines and the exit
// status of decktag-dict check.
const std::vector<ReasonCase>& reasonCases() {
  static const std::vector<ReasonCase> cases = {
      {"every ENDING card also begins with END",
       {"END", "ENDING"},
       {neverTagged(2, Why::kShorterKey, 1), kNoPump},
       {"ENDING", "HYDROLOGY"},
       1},
      {"one key and no rule for it: no FOO card is tagged",
       {"FOO_1", "FOO_2"},
       {neverTagged(1, Why::kSharedKey, 2), neverTagged(2, Why::kSharedKey, 1),
        kNoPump},
       {"FOO", "FOO", "HYDROLOGY"},
       1},
      {"GRAPHS_1 alone tags every GRAPHS card",
       without(sampleNames(), {"GRAPHS_2"}),
       {},
       {},
       0},
      {"RADATA_1 alone tags every RADATA card",
       without(sampleNames(), {"RADATA_2"}),
       {},
       {},
       0},
      {"MANY SECT_1 alone tags every MANY SECT card",
       without(sampleNames(), {"MANY SECT_2"}),
       {},
       {},
       0},
      {"without MANY SECT names no MANY SECT card reaches the rule",
       without(sampleNames(), {"MANY SECT_1", "MANY SECT_2"}),
       {},
       {},
       0},
      {"the sample is clean", sampleNames(), {}, {}, 0},
      {"a name the rules do not assign, shadowed by one they do",
       {"BRDG_1", "BRDG_9", "METHOD-PUMP"},
       {neverTagged(2, Why::kSharedKey, 1), missing("BRDG_2")},
       {"BRDG", "BRDG      LEFT"},
       1},
      {"a name the rule can reach is missing",
       {"GRAPHS_2", "GRAPHS_9", "METHOD-PUMP"},
       {neverTagged(2, Why::kSharedKey, 1), missing("GRAPHS_1")},
       {"GRAPHS", "GRAPHS"},
       1},
      {"one continuation name alone needs no other",
       without(sampleNames(), {"GRAPHS_1"}),
       {},
       {},
       0},
      {"names sorted by their full names hide the shorter key",
       {"DAM", "DA_1", "DA_2", "TITLE", "TITLE"},
       {neverTagged(1, Why::kShorterKey, 2), outOfOrder(2, {2, 3}),
        neverTagged(4, Why::kSharedKey, 5), duplicate(5, 4), kNoPump},
       {"DAM", "DA", "TITLE", "TITLE", "HYDROLOGY"},
       1},
      {"a key out of order hides the rest of the table",
       {"BRDG_1",      "BRDG_2",   "CLVRT_1",  "CLVRT_2",     "CLVRT_3",
        "CLVRT_4",     "CLVRT_5",  "CLVRT_6",  "DA_1",        "DA_2",
        "GRAPHS_2",    "ZEBRA",    "HEADER",   "MANY SECT_1", "MANY SECT_2",
        "METHOD-PUMP", "RADATA_1", "RADATA_2", "TITLE",       "TITLE"},
       {outOfOrder(13, {13, 14, 15, 16, 17, 18, 19, 20}),
        neverTagged(13, Why::kHiddenByStop, 12),
        neverTagged(14, Why::kHiddenByStop, 12),
        neverTagged(15, Why::kHiddenByStop, 12),
        neverTagged(17, Why::kHiddenByStop, 12),
        neverTagged(18, Why::kHiddenByStop, 12),
        neverTagged(19, Why::kHiddenByStop, 12), duplicate(20, 19)},
       {"HEADER", "HEADER", "MANY SECT", "MANY SECT", "RADATA", "RADATA",
        "TITLE", ""},
       1},
      {"a name out of order is hidden from every line of its key",
       {"BRDG_1", "ZEBRA", "HEADER", "METHOD-PUMP"},
       {outOfOrder(3, {3, 4}), neverTagged(3, Why::kHiddenByStop, 2)},
       {"HEADER", "HEADER"},
       1},
      {"an empty name first hits every line",
       {"", "A", "METHOD-PUMP"},
       {hitsEveryLine(1), neverTagged(2, Why::kShorterKey, 1),
        neverTagged(3, Why::kShorterKey, 1)},
       {"A", "A", "METHOD-PUMP"},
       1},
      {"one empty name tags every line", {""}, {hitsEveryLine(1)}, {" 1"}, 1},
      {"names close to the assigned ones do not count",
       {"BRDG_1", "BRDG_2 ", "METHODPUMP"},
       {neverTagged(2, Why::kSharedKey, 1), kNoPump, missing("BRDG_2")},
       {"BRDG", "HYDROLOGY", "BRDG      LEFT"},
       1},
      {"names that cover the index digits can give the same tag",
       {"CULVERT-BOX-SQUARE-1", "CULVERT-BOX-SQUARE-2", "METHOD-PUMP",
        "TITLE-LONGER-THAN-16", "TITLE-LONGER-THAN-16X"},
       {sameTag(2, 1), neverTagged(5, Why::kShorterKey, 4)},
       {"CULVERT-BOX-SQUARE-2", "TITLE-LONGER-THAN-16X"},
       1},
      {"a dictionary of one name lacks only what a line can reach",
       {"TITLE"},
       {kNoPump},
       {"HYDROLOGY"},
       1},
  };
  return cases;
}

TEST(DictionaryCheckTest, ReasonsWithTheMatchingRules) {
  for (const ReasonCase& c : reasonCases()) {
    std::vector<DictionaryProblem> problems =
        dictionary_check::findProblems(CardDictionary::fromNames(c.names));
    std::vector<Finding> findings;
    std::vector<std::string> examples;
    for (const DictionaryProblem& p : problems) {
      findings.push_back(findingOf(p));
      examples.push_back(p.example ? p.example->line : "");
    }
    EXPECT_EQ(findings, c.findings) << c.what;
    EXPECT_EQ(examples, c.examples) << c.what;
    ToolRun run = checkWithTheTool(c.names);
    EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.out;
  }
}

// Classifies the example in its place on a classifier of its own.
CardOutcome rerun(const CardDictionary& dictionary, const ExampleCard& card,
                  CardTrace& trace) {
  CardClassifier classifier(dictionary);
  std::uint64_t cardCounter = 0;
  if (!card.before.empty()) {
    if (card.before[0] != '$') ++cardCounter;
    classifier.classify(card.before, cardCounter);
  }
  if (card.line[0] != '$') ++cardCounter;
  return classifier.classify(card.line, cardCounter, trace);
}

bool contains(const std::vector<int>& indices, int index) {
  return std::find(indices.begin(), indices.end(), index) != indices.end();
}

bool beginsWithKeyOf(const CardDictionary& dictionary, std::string_view line,
                     int index) {
  const std::string_view key = dictionary.name(index).substr(
      0, static_cast<std::size_t>(dictionary.keyLength(index)));
  return line.substr(0, key.size()) == key;
}

// Every example line, run again through decktag's classifier, gets what
// its finding states.
void expectExamplesHold(const CardDictionary& dictionary,
                        const std::vector<DictionaryProblem>& problems,
                        const std::string& what) {
  for (const DictionaryProblem& p : problems) {
    if (!p.example) continue;
    const ExampleCard& card = *p.example;
    CardTrace trace;
    const CardOutcome outcome = rerun(dictionary, card, trace);
    EXPECT_EQ(outcome, card.outcome) << what << ": " << card.line;
    EXPECT_EQ(trace.hits, card.trace.hits) << what << ": " << card.line;
    switch (p.kind) {
      case Kind::kHitsEveryLine:
        EXPECT_TRUE(contains(trace.hits, p.index)) << what;
        break;
      case Kind::kKeyOutOfOrder: {
        bool missesOne = false;
        for (int hidden : p.hidden) {
          missesOne |= beginsWithKeyOf(dictionary, card.line, hidden) &&
                       !contains(trace.hits, hidden);
        }
        EXPECT_TRUE(missesOne) << what << ": " << card.line;
        break;
      }
      case Kind::kDuplicateName:
      case Kind::kNeverTagged:
        EXPECT_TRUE(beginsWithKeyOf(dictionary, card.line, p.index)) << what;
        EXPECT_NE(outcome, CardOutcome::tagged(p.index)) << what;
        if (p.why == Why::kHiddenByStop) {
          EXPECT_FALSE(contains(trace.hits, p.index)) << what;
        } else {
          EXPECT_TRUE(contains(trace.hits, p.index)) << what;
        }
        if (p.why == Why::kSharedKey || p.why == Why::kShorterKey) {
          EXPECT_TRUE(contains(trace.hits, p.otherIndex)) << what;
        }
        break;
      case Kind::kMissingAssignedName:
        EXPECT_EQ(outcome, CardOutcome::assignedNameNotFound(p.missingName))
            << what << ": " << card.line;
        break;
      case Kind::kSameTag: {
        EXPECT_EQ(outcome, CardOutcome::tagged(p.index)) << what;
        ASSERT_TRUE(p.otherExample.has_value()) << what;
        CardTrace otherTrace;
        EXPECT_EQ(rerun(dictionary, *p.otherExample, otherTrace),
                  CardOutcome::tagged(p.otherIndex))
            << what;
        EXPECT_EQ(makeTagField(dictionary.name(p.index), p.index),
                  makeTagField(dictionary.name(p.otherIndex), p.otherIndex))
            << what;
        break;
      }
    }
  }
}

TEST(DictionaryCheckTest, EveryExampleShowsWhatItsFindingSays) {
  for (const ReasonCase& c : reasonCases()) {
    CardDictionary dictionary = CardDictionary::fromNames(c.names);
    expectExamplesHold(dictionary, dictionary_check::findProblems(dictionary),
                       c.what);
  }
}

// Every kind of finding and every cause of a name never tagged shows in
// the JSON objects by the name decktag-dict(1) gives it.
TEST(DictionaryCheckTest, JsonNamesEveryKindAndCause) {
  std::set<std::string> kinds;
  std::set<std::string> whys;
  auto note = [&](const CardDictionary& dictionary,
                  const DictionaryProblem& problem) {
    const std::string json = dictionary_check::json(dictionary, problem);
    const std::size_t kind = json.find(R"("kind":")") + 8;
    kinds.insert(json.substr(kind, json.find('"', kind) - kind));
    const std::size_t why = json.find(R"("why":")");
    if (why != std::string::npos) {
      whys.insert(json.substr(why + 7, json.find('"', why + 7) - why - 7));
    }
  };
  std::vector<std::vector<std::string>> tables;
  for (const ReasonCase& c : reasonCases()) tables.push_back(c.names);
  tables.push_back({"DA_1", std::string(32767, 'X')});
  for (const std::vector<std::string>& names : tables) {
    const CardDictionary dictionary = CardDictionary::fromNames(names);
    for (const DictionaryProblem& p :
         dictionary_check::findProblems(dictionary)) {
      note(dictionary, p);
    }
  }
  // No table of the cases leaves a name never alone: a problem made so.
  note(CardDictionary::fromNames({"A", "B", "C", "D", "E", "F", "RADATA_1"}),
       problemFrom(neverTagged(7, Why::kNeverAlone, 0)));
  EXPECT_EQ(kinds, (std::set<std::string>{
                       "hits every line", "key out of order", "duplicate name",
                       "never tagged", "missing assigned name", "same tag"}));
  EXPECT_EQ(whys, (std::set<std::string>{"shared key", "shorter key",
                                         "hidden by the stop", "never alone",
                                         "no card line"}));
}

// Random tables of pieces of the rules' keywords, suffixes and bytes
// that order around them, in order or not. On each: every example holds;
// a name the check leaves alone is tagged by a line the search names;
// and random lines, first in a deck or after another card, are never
// tagged with a name the check calls never tagged and never miss an
// assigned name the check does not report.
TEST(DictionaryCheckTest, ClaimsHoldOnRandomTables) {
  const std::vector<std::string> pieces = {
      "DA", "BRDG", "GRAPHS", "MANY SE",   "CT",         "RADATA", "CLVRT",
      "_1", "_2",   "_",      "A",         "M",          " ",      "X",
      "E",  "\xFF", "$",      "HYDROLOGY", "METHOD-PUMP"};
  const std::vector<std::string> lineTails = {
      "",    " ", "      MAX", "     LEFT", "     OUT", " STEPPED",
      "  1", "A", "CT",        "      CA=", "\x01"};
  RandomPieces random(15);
  for (int round = 0; round < 1000; ++round) {
    std::vector<std::string> names;
    for (std::size_t n = 1 + random.below(14); n > 0; --n) {
      names.push_back(random.text(pieces, 3));
    }
    if (round % 3 != 0) std::sort(names.begin(), names.end());
    const CardDictionary dictionary = CardDictionary::fromNames(names);
    const std::string what = "round " + std::to_string(round);
    std::vector<DictionaryProblem> problems =
        dictionary_check::findProblems(dictionary);
    expectExamplesHold(dictionary, problems, what);

    std::vector<bool> neverTagged(static_cast<std::size_t>(dictionary.count()) +
                                  1);
    std::vector<std::string> missingNames;
    for (const DictionaryProblem& p : problems) {
      if (p.kind == Kind::kNeverTagged || p.kind == Kind::kDuplicateName) {
        neverTagged[static_cast<std::size_t>(p.index)] = true;
      }
      if (p.kind == Kind::kMissingAssignedName) {
        missingNames.push_back(p.missingName);
      }
    }
    CardLineSearch search(dictionary);
    for (int i = 1; i <= dictionary.count(); ++i) {
      if (neverTagged[static_cast<std::size_t>(i)]) continue;
      std::optional<ExampleCard> card = search.taggedWith(i);
      ASSERT_TRUE(card.has_value()) << what << ", index " << i;
      CardTrace trace;
      EXPECT_EQ(rerun(dictionary, *card, trace), CardOutcome::tagged(i))
          << what << ", index " << i;
    }
    const std::vector<std::string>& assigned =
        dictionary_check::assignedNames();
    for (int n = 0; n < 100; ++n) {
      ExampleCard card;
      const std::size_t place = random.below(3);
      card.before = place == 0   ? ""
                    : place == 1 ? std::string(CardLineSearch::kCardBefore)
                                 : random.text(pieces, 2);
      card.line = random.text(pieces, 3) + random.pick(lineTails);
      if (!readsAsCardAfter(card.before, card.line)) continue;
      CardTrace trace;
      const CardOutcome outcome = rerun(dictionary, card, trace);
      if (outcome.kind == CardOutcome::Kind::kTagged) {
        EXPECT_FALSE(neverTagged[static_cast<std::size_t>(outcome.cardIndex)])
            << what << ": \"" << card.line << "\" is tagged with index "
            << outcome.cardIndex;
      }
      if (outcome.kind == CardOutcome::Kind::kAssignedNameNotFound &&
          std::find(assigned.begin(), assigned.end(), outcome.assignedName) !=
              assigned.end()) {
        EXPECT_NE(std::find(missingNames.begin(), missingNames.end(),
                            outcome.assignedName),
                  missingNames.end())
            << what << ": \"" << card.line << "\" misses "
            << outcome.assignedName;
      }
    }
  }
}

}  // namespace
}  // namespace decktag
