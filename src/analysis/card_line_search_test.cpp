/*
 * Checks the search that works backwards from a wanted result to a card line giving it. The tests
 * build a dictionary from a few names, make a search over it and compare the example cards it
 * returns with the ones expected. Two tests are tables whose rows also cover results that no line
 * can give; the last looks at a whole list of offered cards.
 */
#include "analysis/card_line_search.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "analysis/example_card.h"
#include "dictionary/card_dictionary.h"
#include "testing/variant_rule_lookup.h"

namespace decktag {
namespace {

// The line that reaches a branch, and the card before it; none when no
// line can.
TEST(CardLineSearchTest, FindsALineForEveryBranchALineCanReach) {
  const struct {
    const char* what;
    std::vector<std::string> names;
    std::string_view family;
    // Picks the branch within the family's rule, not in the dictionary: BRDG_2 is asked for in
    // rows whose names do not hold it.
    std::string_view assigned;
    std::optional<std::string> line;
    // Compared only when a card is found, so its value in the rows without a line is not checked.
    // The two DA rows expect the same line and differ only here: DA_2 needs no card before it,
    // DA_1 needs "*".
    std::string before;
  } cases[] = {
      {"the plain card",
       {"BRDG_1", "BRDG_2"},
       "BRDG",
       "BRDG_2",
       "BRDG      LEFT",
       ""},
      {"a continuation as the first card",
       {"DA_1", "DA_2"},
       "DA",
       "DA_2",
       "DA",
       ""},
      {"a first of a run after another card",
       {"DA_1", "DA_2"},
       "DA",
       "DA_1",
       "DA",
       "*"},
      {"a key longer than the tested columns leaves a shorter text past it",
       {"BRDGCTMETHOD-PUMP", "_", "_2"},
       "BRDG",
       "BRDG_2",
       "BRDGD     LEFT",
       ""},
      {"no line of the keyword has several hits",
       {"BRDG_1", "TITLE"},
       "BRDG",
       "BRDG_2",
       std::nullopt,
       ""},
      {"lines without a hit for the fallback",
       {"TITLE"},
       "no-hit fallback",
       "METHOD-PUMP",
       "HYDROLOGY",
       ""},
      {"an empty key first leaves no line without a hit",
       {"", "TITLE"},
       "no-hit fallback",
       "METHOD-PUMP",
       std::nullopt,
       ""},
  };
  for (const auto& c : cases) {
    CardDictionary dictionary = CardDictionary::fromNames(c.names);
    CardLineSearch search(dictionary);
    const VariantRule& rule = ruleOf(c.family);
    // Must be non-null before the search dereferences it; the assertion ends the whole test, not
    // just this row.
    const VariantBranch* branch = branchAssigning(rule, c.assigned);
    ASSERT_NE(branch, nullptr)
        << c.what << ": no branch assigns " << c.assigned;
    std::optional<ExampleCard> card = search.decidedBy(rule, *branch);
    // Once both sides agree, the skip below leaves only rows where both hold a value, so the
    // dereferences after it are valid.
    ASSERT_EQ(card.has_value(), c.line.has_value()) << c.what;
    if (!card) continue;
    EXPECT_EQ(card->line, *c.line) << c.what;
    EXPECT_EQ(card->before, c.before) << c.what;
  }
}

TEST(CardLineSearchTest, FindsALineTaggedWithEveryNameThatCanBe) {
  const struct {
    const char* what;
    std::vector<std::string> names;
    // Counts from 1 in the order of the names: with ENDING and END, 2 means END, and ENDINH
    // reaches it because it begins with END but not with ENDING.
    int index;
    std::optional<std::string> line;
  } cases[] = {
      {"the key alone", {"END", "ENDING"}, 1, "END"},
      {"every line of the longer key hits the shorter",
       {"END", "ENDING"},
       2,
       std::nullopt},
      {"a rest past the longer key", {"ENDING", "END"}, 2, "ENDINH"},
      {"a rule tags one of a shared key", {"DAM", "DA_1", "DA_2"}, 3, "DAM"},
      {"the fallback tags a name the early stop hides",
       {"TITLE", "METHOD-PUMP"},
       2,
       "HYDROLOGY"},
      {"the first of two equal names only", {"A", "A"}, 2, std::nullopt},
  };
  for (const auto& c : cases) {
    CardDictionary dictionary = CardDictionary::fromNames(c.names);
    CardLineSearch search(dictionary);
    std::optional<ExampleCard> card = search.taggedWith(c.index);
    ASSERT_EQ(card.has_value(), c.line.has_value()) << c.what;
    if (!card) continue;
    EXPECT_EQ(card->line, *c.line) << c.what;
    // Equal text alone would not show which name is tagged, so the outcome must carry the index
    // asked for.
    EXPECT_EQ(card->outcome, CardOutcome::tagged(c.index)) << c.what;
  }
}

// The key "A\t" puts the line "A\n" among the lines past it, but a deck
// that begins with that line reads it as the card "A" and a blank line:
// the search offers no such first card.
TEST(CardLineSearchTest, OffersOnlyLinesTheDeckReaderReadsWhole) {
  // A tab is character 9 and a line feed character 10, so the first text past this key ends in a
  // line feed.
  CardDictionary dictionary = CardDictionary::fromNames({"A\t"});
  CardLineSearch search(dictionary);
  const std::vector<ExampleCard> cards = search.beginningWith("A");
  // Without a card the loop below would pass having checked nothing.
  ASSERT_FALSE(cards.empty());
  for (const ExampleCard& card : cards) {
    EXPECT_EQ(card.line.find('\n'), std::string::npos) << card.line;
  }
}

}  // namespace
}  // namespace decktag
