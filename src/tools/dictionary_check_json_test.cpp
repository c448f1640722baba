/*
 * Checks the JSON form of the findings in two ways. One test compares a whole object, character by
 * character, and the order of the kinds in a small dictionary; the other gathers the kind and
 * cause strings over many dictionaries and compares the sets. Both cut values out of the text by
 * searching for quotes and commas instead of parsing it, so they depend on the exact spacing and
 * member order.
 */
#include "tools/dictionary_check_json.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "dictionary/card_dictionary.h"
#include "tools/dictionary_check.h"
#include "tools/dictionary_check_cases.h"

namespace decktag {
namespace {

using namespace dictionary_check_cases;  // NOLINT: the cases' own names

// For scripts: one object per finding, with its kind, the names it
// concerns and its example cards.
TEST(DictionaryCheckJsonTest, JsonTellsEachFindingByItsParts) {
  // The first two names are 20 bytes long and differ in the last one, so both cards get the tag
  // CULVERT-BOX-SQUARE. DAM at 3 begins with the key DA of the name at 4, which makes DAM never
  // tagged and DA_1 out of order.
  CardDictionary dictionary = CardDictionary::fromNames(
      {"CULVERT-BOX-SQUARE-1", "CULVERT-BOX-SQUARE-2", "DAM", "DA_1"});
  std::vector<DictionaryProblem> problems =
      dictionary_check::findProblems(dictionary);
  // Stops the test before problems[0] is read from a list that is too short.
  ASSERT_GE(problems.size(), 3u);
  // The backslashes are part of the JSON, since raw strings do not process escapes. The piece with
  // the x delimiter contains a parenthesis followed by a quote, which would end a plain raw string
  // early.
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
    // The kind is the first member and no kind name contains a comma, so the text before the first
    // comma is the brace and the kind.
    kinds.push_back(json.substr(0, json.find(',')));
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{
                       R"({"kind":"same tag")", R"({"kind":"never tagged")",
                       R"({"kind":"key out of order")",
                       R"({"kind":"missing assigned name")",
                       R"({"kind":"missing assigned name")"}));
}

// Every kind of finding and every cause of a name never tagged shows in
// the JSON objects by the name decktag-dict(1) gives it.
TEST(DictionaryCheckJsonTest, JsonNamesEveryKindAndCause) {
  std::set<std::string> kinds;
  std::set<std::string> whys;
  auto note = [&](const CardDictionary& dictionary,
                  const DictionaryProblem& problem) {
    const std::string json = dictionary_check::json(dictionary, problem);
    // 8 is the length of the searched text up to and including the opening quote of the value; for
    // the cause below it is 7.
    const std::size_t kind = json.find(R"("kind":")") + 8;
    kinds.insert(json.substr(kind, json.find('"', kind) - kind));
    const std::size_t why = json.find(R"("why":")");
    // A cause of null has no opening quote, so the search does not find it and nothing is noted.
    if (why != std::string::npos) {
      whys.insert(json.substr(why + 7, json.find('"', why + 7) - why - 7));
    }
  };
  std::vector<std::vector<std::string>> tables;
  for (const ReasonCase& c : reasonCases()) tables.push_back(c.names);
  // The long name adds the cause "no card line", which none of the reasonCases tables gives.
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
  // Equality of the sets catches a misspelled or unexpected name as well as one that never turned
  // up.
  EXPECT_EQ(kinds, (std::set<std::string>{
                       "hits every line", "key out of order", "duplicate name",
                       "never tagged", "missing assigned name", "same tag"}));
  EXPECT_EQ(whys, (std::set<std::string>{"shared key", "shorter key",
                                         "hidden by the stop", "never alone",
                                         "no card line"}));
}

}  // namespace
}  // namespace decktag
