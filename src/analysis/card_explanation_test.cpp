/*
 * Checks the wording of card explanations against fixed texts and against random tables. The first
 * test looks rule branches up and compares their descriptions; the second runs lines through a
 * classifier and compares message, reason and full description. The last recomputes from the
 * dictionary's keys whether one begins the line and holds the reason to that answer. In the tests
 * that classify, the outcome and the trace must come from the same classify call, because reason
 * reads both.
 */
#include "analysis/card_explanation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "classify/card_classifier.h"
#include "dictionary/card_dictionary.h"
#include "testing/random_pieces.h"
#include "testing/variant_rule_lookup.h"

namespace decktag {
namespace {

// Every branch of every rule, in words.
TEST(CardExplanationTest, TellsWhatEachBranchTests) {
  // Between them the cases cover each form of "otherwise": two failed tests (BRDG), a longer list
  // (CLVRT_1) and the opposite of a tracker test (DA_1, GRAPHS_1). They also cover both ways to
  // name a tracker's setters, by family and by assigned name.
  const struct {
    std::string_view assigned;
    std::string_view family;
    std::string text;
  } cases[] = {
      {"METHOD-PUMP", "no-hit fallback", "the line is HYDROLOGY alone"},
      {"BRDG_1", "BRDG", "MAX in columns 11-13"},
      {"BRDG_2", "BRDG", "LEFT in columns 11-14"},
      {"Data File Error: BRDG", "BRDG",
       "neither MAX in columns 11-13 nor LEFT in columns 11-14"},
      {"CLVRT_2", "CLVRT", "STRAIGHT, BROKEN or STEPPED anywhere in the line"},
      {"CLVRT_6", "CLVRT", "DIM in columns 11-13"},
      {"CLVRT_1", "CLVRT",
       "none of these: STRAIGHT, BROKEN or STEPPED anywhere in the line; OUT "
       "in columns 11-13; BRE in columns 11-13; MAX in columns 11-13; DIM in "
       "columns 11-13"},
      {"DA_2", "DA", "right after a DA or MANY SECT card"},
      {"DA_1", "DA", "not right after a DA or MANY SECT card"},
      {"MANY SECT_2", "MANY SECT", "right after a DA or MANY SECT card"},
      {"RADATA_2", "RADATA", "right after a card given RADATA_1"},
      {"GRAPHS_1", "GRAPHS", "not right after a card given GRAPHS_1"},
  };
  for (const auto& c : cases) {
    const VariantRule& rule = ruleOf(c.family);
    const VariantBranch* branch = branchAssigning(rule, c.assigned);
    // Stops the test here, since the next check dereferences the pointer.
    ASSERT_NE(branch, nullptr) << c.assigned;
    EXPECT_EQ(card_explanation::testText(rule, *branch), c.text);
  }
  // Relies on BRDG being the first of the several-hits rules.
  EXPECT_EQ(card_explanation::assignedTo(kSeveralHitsRules[0], "BRDG_2"),
            "BRDG cards with several hits, LEFT in columns 11-14");
  EXPECT_EQ(card_explanation::assignedTo(kNoHitFallback, "METHOD-PUMP"),
            "lines without a hit where the line is HYDROLOGY alone, or CA= in "
            "columns 11-13, or Q= in columns 31-32");
}

// The message decktag shows and the reason, apart and together; in a
// table whose keys are out of order the scan can stop before a key that
// begins the line, and the reason says so.
TEST(CardExplanationTest, TellsDecktagsMessageAndTheReason) {
  // END stands before DA_1, which puts the keys out of order: a line beginning with DA stops the
  // scan at index 3, before its own key at index 4. The two BRDG names give a BRDG line several
  // hits, yet neither is a name the BRDG rule assigns.
  const CardDictionary dictionary = CardDictionary::fromNames(
      {"BRDG_A", "BRDG_B", "END", "DA_1", "PIPE_1", "PIPE_2", "XSEC"});
  const struct {
    std::string line;
    std::string message;
    std::string reason;
  } cases[] = {
      {"DA        1", "Warning No match",
       "the scan stopped at index 3 \"END\", whose key is greater, before "
       "index 4 \"DA_1\", whose key begins the line: the keys of the table "
       "are out of order, and no test of the no-hit fallback holds"},
      {"CULVERT", "Warning No match",
       "no key begins the line (the scan stopped at index 3 \"END\", whose "
       "key is greater), and no test of the no-hit fallback holds"},
      {"ZZ", "Warning No match",
       "no key begins the line (the scan went through every name), and no "
       "test of the no-hit fallback holds"},
      {"PIPE", "Warning Mults",
       "2 hits, index 5 \"PIPE_1\" and index 6 \"PIPE_2\", and no rule's "
       "keyword begins the line"},
      {"BRDG      RIGHT", "Assigned Card not found: Data File Error: BRDG",
       "BRDG rule: neither MAX in columns 11-13 nor LEFT in columns 11-14, "
       "assigns \"Data File Error: BRDG\", which the data file lacks"},
      {"XSEC", "", "the one name whose key begins the line"},
  };
  for (const auto& c : cases) {
    // A new classifier for each case keeps earlier lines from influencing later ones.
    CardClassifier classifier(dictionary);
    CardTrace trace;
    const CardOutcome outcome = classifier.classify(c.line, 1, trace);
    EXPECT_EQ(card_explanation::decktagMessage(outcome), c.message) << c.line;
    EXPECT_EQ(card_explanation::reason(dictionary, c.line, outcome, trace),
              c.reason);
    const std::string described =
        card_explanation::describe(dictionary, c.line, outcome, trace);
    // Compares only the end of the description, as what precedes the reason depends on the
    // outcome. A description shorter than the reason would wrap the subtraction and make substr
    // throw.
    EXPECT_EQ(described.substr(described.size() - c.reason.size()), c.reason);
  }
}

// On random tables, in order or not, a no-match card is said to begin
// with no key only when no key of the table begins it.
TEST(CardExplanationTest, NoMatchReasonsHoldOnRandomTables) {
  // The pieces overlap on purpose: "DA" and "A" or "_" and "_1" can build names that extend one
  // another, and the byte 255 sorts after all others.
  const std::vector<std::string> pieces = {"DA", "END", "BRDG", "_1", "_",
                                           "A",  "M",   " ",    "X",  "\xFF"};
  RandomPieces random(22);
  int outOfOrderStops = 0;
  for (int round = 0; round < 500; ++round) {
    std::vector<std::string> names;
    for (std::size_t n = 1 + random.below(8); n > 0; --n) {
      names.push_back(random.text(pieces, 3));
    }
    // Even rounds sort by name, odd rounds keep the order drawn. The check below looks at the keys
    // themselves, so it holds for either.
    if (round % 2 == 0) std::sort(names.begin(), names.end());
    const CardDictionary dictionary = CardDictionary::fromNames(names);
    CardClassifier classifier(dictionary);
    for (int n = 0; n < 20; ++n) {
      const std::string line = random.text(pieces, 3);
      CardTrace trace;
      const CardOutcome outcome = classifier.classify(line, 1, trace);
      // Only a no-match reason makes a claim about keys that begin the line.
      if (outcome.kind != CardOutcome::Kind::kNoMatch) continue;
      bool keyBegins = false;
      for (int i = 1; i <= dictionary.count(); ++i) {
        // Goes through every key whatever the order, unlike the scan, which can stop early; that
        // makes it an independent answer to compare with.
        keyBegins = keyBegins || line.starts_with(dictionary.key(i));
      }
      const std::string reason =
          card_explanation::reason(dictionary, line, outcome, trace);
      // Comparing the two booleans checks both directions: the phrase must appear when no key
      // begins the line and must be absent when one does.
      EXPECT_EQ(reason.starts_with("no key begins the line"), !keyBegins)
          << "round " << round << ", line " << line << ": " << reason;
      if (keyBegins) ++outOfOrderStops;
    }
  }
  // Without at least one such stop, the loop would have tested only the plain wording and still
  // passed.
  EXPECT_GT(outOfOrderStops, 0);
}

}  // namespace
}  // namespace decktag
