/*
 * Pins the exact wording of describe, line feeds included, so a changed message has to be changed
 * here too. The first test words hand-made findings, which lets it cover each reason without a
 * dictionary that causes it. The others run findProblems on small dictionaries and describe one of
 * the problems it returns, so they also depend on what the check finds, in which order, and on the
 * example cards it picks.
 */
#include "tools/dictionary_check_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/printable_name.h"
#include "dictionary/card_dictionary.h"
#include "tools/dictionary_check.h"
#include "tools/dictionary_check_cases.h"

namespace decktag {
namespace {

using namespace dictionary_check_cases;  // NOLINT: the cases' own names

// The findings need not be true of the dictionary, which only supplies names and keys for the
// indices. RADATA_1, for instance, is given four different reasons in turn, and with kNone its
// 6-byte key is blamed on a byte it does not hold, because it is not too long.
TEST(DictionaryCheckTextTest, DescribesEachProblemWithIndicesAndNames) {
  // Indices count from 1, so "" is index 1 and RADATA_1 is index 7. The key is the part before
  // "_": DA_1 and DA_2 share "DA", and "_X" has an empty key.
  CardDictionary dictionary = CardDictionary::fromNames(
      {"", "DAM", "DA_1", "DA_2", "DA_1", "_X", "RADATA_1"});
  // The missing names at the end cover the ways a rule's condition is worded: by columns, by the
  // card before, by the name given to the card before, and for lines without a hit.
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
    // No example card is expected in these texts, so the wording of the missing names comes from
    // firstAssigning alone.
    EXPECT_EQ(dictionary_check::describe(dictionary, problemFrom(c.problem)),
              c.text);
  }
}

// A key longer than the longest card line is blamed on its length, and
// the long name is cut in the message.
TEST(DictionaryCheckTextTest, AKeyTooLongForACardLineIsNamedByItsLength) {
  // One byte more than the 32766 a card line can hold. Without a "_" the whole name is the key.
  const std::string name(32767, 'X');
  CardDictionary dictionary = CardDictionary::fromNames({"DA_1", name});
  std::vector<DictionaryProblem> problems =
      dictionary_check::findProblems(dictionary);
  // Stops the test here when nothing is found, since problems[0] on an empty vector is undefined.
  ASSERT_FALSE(problems.empty());
  // Settles which problem comes first before its text is compared, so a failure tells a changed
  // finding from changed words.
  ASSERT_EQ(findingOf(problems[0]), neverTagged(2, Why::kNone, 0));
  // The quotes close after the first 40 bytes, with the dots and the full size outside them. Name
  // and key are equal here, so one text serves for both.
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
TEST(DictionaryCheckTextTest, NamesOfTheSameTagAreShownWithACardOfEach) {
  // The names differ only in their last byte, the 20th, while the tag holds their first 18 bytes,
  // so both cards get "CULVERT-BOX-SQUARE". Neither key begins the other, so each card still has a
  // single hit.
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

// Two dictionaries give the two kinds of position an example can have: the first card of a deck,
// and right after another card.
TEST(DictionaryCheckTextTest, AnExampleFollowsOnALineOfItsOwn) {
  // "END" begins "ENDING", so the example card hits both names and stays untagged, as no rule's
  // keyword begins it.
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

  // Both names have the key "DA", so a card "DA" has two hits and the DA rule decides. After the
  // card "*" it assigns DA_1, which this dictionary lacks.
  CardDictionary runs = CardDictionary::fromNames({"DA_2", "DA_3"});
  problems = dictionary_check::findProblems(runs);
  ASSERT_FALSE(problems.empty());
  // The missing name is expected as the last problem in the list, hence back() and not the first
  // element.
  EXPECT_EQ(dictionary_check::describe(runs, problems.back()),
            "missing \"DA_1\", assigned to DA cards with several hits, not "
            "right after a DA or MANY SECT card\n"
            "  example: \"DA\", right after the card \"*\": untagged, internal "
            "error \"Assigned Card not found: DA_1\": DA rule: not right "
            "after a DA or MANY SECT card, assigns \"DA_1\", which the data "
            "file lacks\n");
}

}  // namespace
}  // namespace decktag
