/*
 * Looks up rules in the classifier's own tables and compares the words CardExplanation makes of
 * them with literal text, so a change to a rule's tests or to the phrasing must be matched here.
 */
#include "tools/card_explanation.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "testing/variant_rule_lookup.h"

namespace decktag {
namespace {

// Every branch of every rule, in words.
TEST(CardExplanationTest, TellsWhatEachBranchTests) {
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
    // A family that no several-hits rule bears, such as "no-hit fallback", gets the fallback rule.
    const VariantRule& rule = ruleOf(c.family);
    const VariantBranch* branch = branchAssigning(rule, c.assigned);
    // Ends the test at a missing branch, because the next line dereferences it.
    ASSERT_NE(branch, nullptr) << c.assigned;
    // The rule goes in too, as a branch for what is left over is told by the other tests: two give
    // "neither ... nor", five give "none of these".
    EXPECT_EQ(CardExplanation::testText(rule, *branch), c.text);
  }
  // Relies on the BRDG rule standing first in the table.
  EXPECT_EQ(CardExplanation::assignedTo(kSeveralHitsRules[0], "BRDG_2"),
            "BRDG cards with several hits, LEFT in columns 11-14");
  // branchAssigning stops at the HYDROLOGY branch; this call joins every alternative for
  // METHOD-PUMP with "or".
  EXPECT_EQ(CardExplanation::assignedTo(kNoHitFallback, "METHOD-PUMP"),
            "lines without a hit where the line is HYDROLOGY alone, or CA= in "
            "columns 11-13, or Q= in columns 31-32");
}

}  // namespace
}  // namespace decktag
