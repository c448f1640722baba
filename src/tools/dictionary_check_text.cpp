/*
 * Turns a DictionaryProblem into the English text a user reads. describe takes the problem's own
 * sentence from statement, which picks the wording by kind and hands a never-tagged name to
 * neverTaggedText for its reason, then adds a line for each example card the problem holds. Names
 * and keys are mostly looked up by the problem's indices, so the dictionary passed in must be the
 * one those indices belong to.
 */
#include "tools/dictionary_check_text.h"

#include <string_view>

#include "analysis/card_explanation.h"
#include "analysis/printable_name.h"
#include "classify/variant_rule.h"
#include "dictionary/card_dictionary.h"
#include "output/tag_field.h"
#include "support/deck_line_reader.h"
#include "tools/dictionary_check.h"

namespace decktag::dictionary_check {

namespace {

// Gives, for example, index 3 "DA_1".
std::string indexed(const CardDictionary& dictionary, int index) {
  return "index " + std::to_string(index) + " " +
         shortName(dictionary.name(index));
}

std::string exampleText(const CardDictionary& dictionary,
                        const ExampleCard& card) {
  // An empty `before` means that no card comes first, so it gets words of its own instead of an
  // empty quoted name.
  std::string place = card.before.empty()
                          ? "the first card of a deck"
                          : "right after the card " + shortName(card.before);
  return "  example: " + shortName(card.line) + ", " + place + ": " +
         card_explanation::describe(dictionary, card.line, card.outcome,
                                    card.trace) +
         "\n";
}

std::string neverTaggedText(const CardDictionary& dictionary,
                            const DictionaryProblem& problem) {
  using Why = DictionaryProblem::Why;
  const std::string key = shortName(dictionary.key(problem.index));
  std::string text =
      indexed(dictionary, problem.index) + ": no card is ever tagged with it: ";
  switch (problem.why) {
    case Why::kSharedKey:
      return text + "every line that reaches it also hits " +
             indexed(dictionary, problem.otherIndex) +
             ", which has the same key " + key;
    // With the keys "END" and "ENDING", a line that begins with "ENDING" begins with "END" as
    // well, so it has two hits.
    case Why::kShorterKey:
      return text + "every line that begins with its key " + key +
             " also begins with key " +
             shortName(dictionary.key(problem.otherIndex)) + " of " +
             indexed(dictionary, problem.otherIndex);
    case Why::kHiddenByStop:
      return text +
             "the scan stops before it for every line that begins "
             "with its key " +
             key;
    case Why::kNeverAlone:
      return text +
             "no line that reaches it hits it alone, and no rule "
             "gives its name";
    // No other name is to blame here: the key itself cannot begin a card line, and the code after
    // the switch tells why.
    case Why::kNone:
      break;
  }
  // Length is tested first and the other cause is taken for granted: a 32767-byte key is over the
  // limit of 32766, while a key of 6 bytes is put down to a byte that ends a line or the deck.
  const bool tooLong =
      dictionary.key(problem.index).size() > DeckLineReader::kMaxLineLength;
  return text + "no card line can begin with its key " + key +
         (tooLong
              ? ", which is longer than a card line can be (" +
                    std::to_string(DeckLineReader::kMaxLineLength) + " bytes)"
              : ", which holds a byte that ends a line or the deck");
}

}  // namespace

std::string statement(const CardDictionary& dictionary,
                      const DictionaryProblem& problem) {
  using Kind = DictionaryProblem::Kind;
  switch (problem.kind) {
    case Kind::kHitsEveryLine:
      return indexed(dictionary, problem.index) +
             (dictionary.name(problem.index).empty() ? ": empty name"
                                                     : ": begins with \"_\"") +
             ", so its key is empty and it hits every line the scan "
             "reaches\n";
    case Kind::kKeyOutOfOrder: {
      std::string text =
          indexed(dictionary, problem.index) + ": key " +
          shortName(dictionary.key(problem.index)) + " is smaller than key " +
          shortName(dictionary.key(problem.otherIndex)) + " of " +
          indexed(dictionary, problem.otherIndex) + " before it\n";
      // The index stands without its name, which the line before has just given.
      text +=
          "  lines that begin with their keys can stop the scan at or "
          "before index " +
          std::to_string(problem.otherIndex) + " and miss:";
      for (std::size_t i = 0; i < problem.hidden.size(); ++i) {
        text += (i == 0 ? " " : ", ") + indexed(dictionary, problem.hidden[i]);
      }
      return text + "\n";
    }
    case Kind::kDuplicateName:
      return indexed(dictionary, problem.index) + ": the same name as index " +
             std::to_string(problem.otherIndex) +
             ", which every lookup finds first, so it is never assigned\n";
    case Kind::kNeverTagged:
      return neverTaggedText(dictionary, problem) + "\n";
    case Kind::kSameTag: {
      // The tag is built from the name and its index, so that the message shows the field as the
      // output deck has it.
      const TagField tag =
          makeTagField(dictionary.name(problem.index), problem.index);
      // Passed with its size, so the text doesn't rely on a closing zero byte.
      return indexed(dictionary, problem.index) + ": its cards get the tag " +
             printableName(std::string_view(tag.data(), tag.size())) +
             ", the same as those of " +
             indexed(dictionary, problem.otherIndex) +
             ", so the output deck cannot tell them apart (a name of 16 "
             "bytes or more covers the index digits)\n";
    }
    case Kind::kMissingAssignedName: {
      auto [rule, branch] = firstAssigning(problem.missingName);
      // The branch that decided the example card replaces the first one found, so that this line
      // and the example's line speak of the same branch. Rule and branch change together, because
      // below only `branch` is tested before `rule` is dereferenced.
      if (problem.example && problem.example->trace.decision.branch) {
        rule = problem.example->trace.decision.rule;
        branch = problem.example->trace.decision.branch;
      }
      return "missing " + printableName(problem.missingName) +
             (branch == nullptr
                  ? ""
                  : ", assigned to " +
                        card_explanation::assignedTo(*rule, branch->assigned)) +
             "\n";
    }
  }
  // Reached only by a kind that no case above names, since each case returns.
  return "";
}

std::string describe(const CardDictionary& dictionary,
                     const DictionaryProblem& problem) {
  std::string text = statement(dictionary, problem);
  if (problem.example) text += exampleText(dictionary, *problem.example);
  // The problem's own card comes before the card of the other name, the order in which the
  // sentence names them.
  if (problem.otherExample) {
    text += exampleText(dictionary, *problem.otherExample);
  }
  return text;
}

}  // namespace decktag::dictionary_check
