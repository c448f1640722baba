/*
 * Turns one DictionaryProblem into a JSON object whose members come in a fixed order and are
 * present for every kind, with null or an empty array where a kind has nothing to say. json fills
 * the object from the problem's fields, from the names it looks up in the dictionary and from the
 * first line of what statement returns. The dictionary must be the one the problem was found in,
 * since the problem refers to names by index.
 */
#include "tools/dictionary_check_json.h"

#include <string>
#include <string_view>
#include <vector>

#include "analysis/card_explanation.h"
#include "dictionary/card_dictionary.h"
#include "tools/dictionary_check_text.h"
#include "tools/json_text.h"

namespace decktag::dictionary_check {

namespace {

std::string_view whyName(DictionaryProblem::Why why) {
  using Why = DictionaryProblem::Why;
  // Without a default case, a compiler that warns about unhandled enumerators points here when a
  // cause is added. The return after the switch serves values that match no enumerator.
  switch (why) {
    case Why::kNone:
      return "no card line";
    case Why::kSharedKey:
      return "shared key";
    case Why::kShorterKey:
      return "shorter key";
    case Why::kHiddenByStop:
      return "hidden by the stop";
    case Why::kNeverAlone:
      return "never alone";
  }
  return "";
}

std::string exampleJson(const CardDictionary& dictionary,
                        const ExampleCard& card) {
  return JsonObject()
      .text("before", card.before)
      .text("line", card.line)
      .text("outcome", card_explanation::reasonName(card.outcome.kind))
      .text("explanation", card_explanation::describe(dictionary, card.line,
                                                      card.outcome, card.trace))
      .str();
}

// A name of the dictionary by its index, or null for none.
void addName(JsonObject& object, std::string_view indexKey,
             std::string_view nameKey, const CardDictionary& dictionary,
             int index) {
  // Index 0 means no name, as real indices start at 1, so it must not reach the name lookup.
  if (index == 0) {
    object.null(indexKey).null(nameKey);
    return;
  }
  object.number(indexKey, index).text(nameKey, dictionary.name(index));
}

}  // namespace

std::string_view kindName(DictionaryProblem::Kind kind) {
  using Kind = DictionaryProblem::Kind;
  switch (kind) {
    case Kind::kHitsEveryLine:
      return "hits every line";
    case Kind::kKeyOutOfOrder:
      return "key out of order";
    case Kind::kDuplicateName:
      return "duplicate name";
    case Kind::kNeverTagged:
      return "never tagged";
    case Kind::kMissingAssignedName:
      return "missing assigned name";
    case Kind::kSameTag:
      return "same tag";
  }
  return "";
}

std::string json(const CardDictionary& dictionary,
                 const DictionaryProblem& problem) {
  using Kind = DictionaryProblem::Kind;
  JsonObject object;
  object.text("kind", kindName(problem.kind));
  // Such a name has no index to look up, so its text comes from the problem itself.
  if (problem.kind == Kind::kMissingAssignedName) {
    object.null("index").text("name", problem.missingName);
  } else {
    addName(object, "index", "name", dictionary, problem.index);
  }
  addName(object, "otherIndex", "otherName", dictionary, problem.otherIndex);
  std::vector<std::string> hidden;
  for (int index : problem.hidden) hidden.push_back(std::to_string(index));
  // The numbers are already JSON text and go in unquoted: hidden {2, 3} becomes an array of two
  // numbers, not of strings.
  object.raw("hidden", jsonArray(hidden));
  // The cause has a meaning just for this kind. Here kNone is a cause too, written as "no card
  // line", while other kinds get null.
  if (problem.kind == Kind::kNeverTagged) {
    object.text("why", whyName(problem.why));
  } else {
    object.null("why");
  }
  const std::string text = statement(dictionary, problem);
  // If the statement has no line end, find returns npos and substr keeps the whole text.
  object.text("message", text.substr(0, text.find('\n')));
  std::vector<std::string> examples;
  // The card for index comes before the one for otherIndex, so with two cards their position tells
  // which is which. The braced list holds copies that live until the loop ends.
  for (const std::optional<ExampleCard>& card :
       {problem.example, problem.otherExample}) {
    if (card) examples.push_back(exampleJson(dictionary, *card));
  }
  object.raw("examples", jsonArray(examples));
  return object.str();
}

}  // namespace decktag::dictionary_check
