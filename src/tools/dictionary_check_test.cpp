/*
 * Tests the dictionary check against fixed tables, against the dictionary tool and against the
 * classifier itself. The fixed tables compare findings without their cards; rerun then classifies
 * each example card again, so that expectExamplesHold can confirm from outcome and hits what the
 * finding claims. The random test adds the converse: a name without a finding must be taggable,
 * and random lines must not contradict the findings. Names are indexed from 1 throughout, and
 * findings are compared in the order findProblems returns them.
 */
#include "tools/dictionary_check.h"

#include <gtest/gtest.h>

#include <algorithm>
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
#include "tools/dictionary_check_cases.h"
#include "tools/dictionary_tool.h"

namespace decktag {
namespace {

using namespace dictionary_check_cases;  // NOLINT: the cases' own names

// Every name the rules assign, in ascending key order.
const std::vector<std::string> kAssigned = {
    "BRDG_1",   "BRDG_2",   "CLVRT_1",     "CLVRT_2",     "CLVRT_3",
    "CLVRT_4",  "CLVRT_5",  "CLVRT_6",     "DA_1",        "DA_2",
    "GRAPHS_1", "GRAPHS_2", "MANY SECT_1", "MANY SECT_2", "METHOD-PUMP",
    "RADATA_1", "RADATA_2"};

// The dictionary is a temporary that may be gone before the loop body runs. That does no harm, as
// findingOf reads just indices and strings the problem owns.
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
    // Small tables would otherwise need more findings than their row is about: A, B, B would also
    // report the B at 2 as sharing its key with 3, and METHOD-PUMP as not in the dictionary.
    if (f.kind != Kind::kMissingAssignedName && f.kind != Kind::kNeverTagged) {
      found.push_back(f);
    }
  }
  return found;
}

// Equal keys such as BRDG_1 and BRDG_2 stand side by side without a finding. The second check
// shows that the assigned names suffice alone, without names such as END or TITLE that no rule
// gives.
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
  // Both lists are sorted because the order of assignedNames is that of the report. Sorting also
  // puts repeats next to each other, which unique needs. Repeats are removed from the rules' list
  // alone, so a name listed twice in assignedNames fails the comparison.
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
  // In A, C, B, Z, D a line that begins with B stops at C and one that begins with D stops at Z,
  // so each descent hides one name. In D, B, C, E both B and C lie below D, but C is above B and
  // gets no finding of its own. The byte \xC4 is 196 unsigned; as a signed char it would be -60
  // and sort before Z. With several findings for one index, as in the last row, the empty key
  // comes first, then the order, then the duplicate.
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

struct ToolRun {
  int status;
  std::string out;
};

// Takes the names through the bytes of a data file and the tool's check command, all in memory.
// What the tool writes to err is not returned, so a failure message shows just its normal output.
ToolRun checkWithTheTool(const std::vector<std::string>& names) {
  MemoryFileSystem files;
  files.addFile("VELTRA.FND", data_file_builder::dataFileBytes(names));
  std::ostringstream out;
  std::ostringstream err;
  int status =
      dictionary_tool::run({"check", "VELTRA.FND"}, files, files, out, err);
  return {status, out.str()};
}

// Runs each table twice, directly through findProblems for findings and examples, and through the
// tool for the exit status.
TEST(DictionaryCheckTest, ReasonsWithTheMatchingRules) {
  for (const ReasonCase& c : reasonCases()) {
    std::vector<DictionaryProblem> problems =
        dictionary_check::findProblems(CardDictionary::fromNames(c.names));
    std::vector<Finding> findings;
    std::vector<std::string> examples;
    for (const DictionaryProblem& p : problems) {
      findings.push_back(findingOf(p));
      // A finding without a card counts as an empty line, as for the duplicate TITLE at 20 in the
      // ZEBRA table, which lies behind the stop.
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
  // A new classifier for each example keeps earlier examples from influencing it; the card before
  // is the one piece of history it gets.
  CardClassifier classifier(dictionary);
  std::uint64_t cardCounter = 0;
  // An empty card before means that the line is the first of the deck.
  if (!card.before.empty()) {
    // Lines that begin with $ do not advance the counter. After a card TITLE the line DA is
    // classified with counter 2, after a $ line with 1.
    if (card.before[0] != '$') ++cardCounter;
    classifier.classify(card.before, cardCounter);
  }
  if (card.line[0] != '$') ++cardCounter;
  return classifier.classify(card.line, cardCounter, trace);
}

bool contains(const std::vector<int>& indices, int index) {
  return std::find(indices.begin(), indices.end(), index) != indices.end();
}

// For DA_1 the key is DA, so both DA and DAM begin with it. An empty key begins every line, and a
// line shorter than the key compares unequal, because substr stops at its end.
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
    // Findings without a card pass unchecked here; for the fixed tables, the examples column says
    // which ones have none.
    if (!p.example) continue;
    const ExampleCard& card = *p.example;
    CardTrace trace;
    const CardOutcome outcome = rerun(dictionary, card, trace);
    EXPECT_EQ(outcome, card.outcome) << what << ": " << card.line;
    // The same outcome can come from different hits, so the hits must agree as well.
    EXPECT_EQ(trace.hits, card.trace.hits) << what << ": " << card.line;
    switch (p.kind) {
      case Kind::kHitsEveryLine:
        EXPECT_TRUE(contains(trace.hits, p.index)) << what;
        break;
      case Kind::kKeyOutOfOrder: {
        // One missed name is enough: hidden can hold several different keys, and a single line
        // need not begin with all of them.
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
        // The line begins with the name's key and still gets another outcome, which is the point
        // of both kinds.
        EXPECT_NE(outcome, CardOutcome::tagged(p.index)) << what;
        // A duplicate keeps the cause kNone and so takes the else branch: its example must hit it.
        // A hidden name must be absent from the hits even though the line begins with its key.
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
        // Guards the dereference below. A failed ASSERT returns from this helper, not from the
        // test that called it.
        ASSERT_TRUE(p.otherExample.has_value()) << what;
        CardTrace otherTrace;
        EXPECT_EQ(rerun(dictionary, *p.otherExample, otherTrace),
                  CardOutcome::tagged(p.otherIndex))
            << what;
        // Tagging two cards with different names is not enough; the fields built from name and
        // index must be equal for the output to lose the difference.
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
    // The first term keeps the table from being empty.
    for (std::size_t n = 1 + random.below(14); n > 0; --n) {
      names.push_back(random.text(pieces, 3));
    }
    // Two rounds in three are sorted, but by full name and not by key, so even these can be out of
    // key order: DAM sorts before DA_1 because M is less than the underscore.
    if (round % 3 != 0) std::sort(names.begin(), names.end());
    const CardDictionary dictionary = CardDictionary::fromNames(names);
    const std::string what = "round " + std::to_string(round);
    std::vector<DictionaryProblem> problems =
        dictionary_check::findProblems(dictionary);
    expectExamplesHold(dictionary, problems, what);

    // One slot more than there are names, as slot 0 stays unused. Inside the loop this vector
    // hides the function neverTagged of the cases.
    std::vector<bool> neverTagged(static_cast<std::size_t>(dictionary.count()) +
                                  1);
    std::vector<std::string> missingNames;
    for (const DictionaryProblem& p : problems) {
      // A repeated name is reported as a duplicate instead of as never tagged, so both kinds mark
      // the index.
      if (p.kind == Kind::kNeverTagged || p.kind == Kind::kDuplicateName) {
        neverTagged[static_cast<std::size_t>(p.index)] = true;
      }
      if (p.kind == Kind::kMissingAssignedName) {
        missingNames.push_back(p.missingName);
      }
    }
    CardLineSearch search(dictionary);
    // The converse of the findings: for each index that is not marked, the search must produce a
    // card, and the classifier must tag that card with exactly this index.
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
      // Place 0 puts the line first in the deck, 1 puts it after the search's own card, and the
      // remaining value after random text.
      const std::size_t place = random.below(3);
      card.before = place == 0   ? ""
                    : place == 1 ? std::string(CardLineSearch::kCardBefore)
                                 : random.text(pieces, 2);
      card.line = random.text(pieces, 3) + random.pick(lineTails);
      // Pairs in which the line would not be read as a card after the one before it prove nothing
      // about tagging and are skipped.
      if (!readsAsCardAfter(card.before, card.line)) continue;
      CardTrace trace;
      const CardOutcome outcome = rerun(dictionary, card, trace);
      // cardIndex is used as a position in the vector, so the outcome must be a tagged one first.
      if (outcome.kind == CardOutcome::Kind::kTagged) {
        EXPECT_FALSE(neverTagged[static_cast<std::size_t>(outcome.cardIndex)])
            << what << ": \"" << card.line << "\" is tagged with index "
            << outcome.cardIndex;
      }
      // The classifier can also fail to find a name that assignedNames leaves out on purpose, such
      // as "Data File Error: BRDG"; the check does not report those, so they are not counted
      // against it.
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
