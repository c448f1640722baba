#include "tools/dictionary_check.h"

#include <algorithm>
#include <string_view>

#include "analysis/card_explanation.h"
#include "analysis/card_line_search.h"
#include "analysis/printable_name.h"
#include "classify/variant_rule.h"
#include "dictionary/card_dictionary.h"
#include "output/tag_field.h"
#include "support/deck_line_reader.h"
#include "tools/json_text.h"

namespace decktag::dictionary_check {

namespace {

int firstIndexOf(const CardDictionary& dictionary, std::string_view name) {
  for (int i = 1; i <= dictionary.count(); ++i) {
    if (dictionary.name(i) == name) return i;
  }
  return 0;
}

// A line that is exactly the key of a later name stops the scan at the
// first name whose key is greater than it, so every later name with a
// key below the one at `stop` is missed by some of its lines.
std::vector<int> namesHiddenBy(const CardDictionary& dictionary, int stop) {
  std::vector<int> hidden;
  std::string_view stopKey = dictionary.key(stop);
  for (int j = stop + 1; j <= dictionary.count(); ++j) {
    // Keys order as string views do, which is as the scan orders them:
    // byte by byte as unsigned values, a proper prefix first.
    if (dictionary.key(j) < stopKey) hidden.push_back(j);
  }
  return hidden;
}

std::string indexed(const CardDictionary& dictionary, int index) {
  return "index " + std::to_string(index) + " " +
         shortName(dictionary.name(index));
}

bool hits(const ExampleCard& card, int index) {
  const std::vector<int>& found = card.trace.hits;
  return std::find(found.begin(), found.end(), index) != found.end();
}

// Among the cards, the one that shows best that `index` is hit: it is
// among the hits, with others where there are such cards.
std::optional<ExampleCard> cardHitting(std::vector<ExampleCard> cards,
                                       int index) {
  std::optional<ExampleCard> best;
  for (ExampleCard& card : cards) {
    if (!hits(card, index)) continue;
    if (!best || (best->trace.hits.size() < 2 && card.trace.hits.size() >= 2)) {
      best = std::move(card);
    }
  }
  return best;
}

// A card that begins with the key of a hidden name and misses it.
std::optional<ExampleCard> cardMissingOneOf(const CardDictionary& dictionary,
                                            CardLineSearch& search,
                                            const std::vector<int>& hidden) {
  for (int index : hidden) {
    for (ExampleCard& card : search.beginningWith(dictionary.key(index))) {
      if (!hits(card, index)) return std::move(card);
    }
  }
  return std::nullopt;
}

// Why no card line is ever tagged with the name at `index`, shown on the
// line that comes nearest: the one with the fewest hits among those
// that hit it, or, when none does, the line of its key alone.
DictionaryProblem neverTagged(const CardDictionary& dictionary,
                              CardLineSearch& search, int index) {
  using Why = DictionaryProblem::Why;
  DictionaryProblem problem{DictionaryProblem::Kind::kNeverTagged, index};
  std::vector<ExampleCard> cards = search.beginningWith(dictionary.key(index));
  if (cards.empty()) return problem;  // no card line begins with its key
  for (ExampleCard& card : cards) {
    if (hits(card, index) &&
        (!problem.example ||
         card.trace.hits.size() < problem.example->trace.hits.size())) {
      problem.example = std::move(card);
    }
  }
  if (!problem.example) {
    problem.why = Why::kHiddenByStop;
    problem.otherIndex = cards.front().trace.stoppedAt;
    problem.example = std::move(cards.front());
    return problem;
  }
  const std::string_view key = dictionary.key(index);
  problem.why = Why::kNeverAlone;
  for (int other : problem.example->trace.hits) {
    const std::string_view otherKey = dictionary.key(other);
    if (other == index || key.substr(0, otherKey.size()) != otherKey) continue;
    if (otherKey.size() == key.size()) {
      problem.why = Why::kSharedKey;
      problem.otherIndex = other;
      break;
    }
    if (problem.why == Why::kNeverAlone) {
      problem.why = Why::kShorterKey;
      problem.otherIndex = other;
    }
  }
  return problem;
}

// The first other name whose cards get the same tag field as those of
// the name at `index`, when cards of both can be tagged. The same name
// twice is a duplicate, reported as such.
std::optional<DictionaryProblem> sameTag(const CardDictionary& dictionary,
                                         CardLineSearch& search, int index) {
  const TagField tag = makeTagField(dictionary.name(index), index);
  for (int other = 1; other < index; ++other) {
    if (dictionary.name(other) == dictionary.name(index) ||
        makeTagField(dictionary.name(other), other) != tag) {
      continue;
    }
    std::optional<ExampleCard> otherCard = search.taggedWith(other);
    if (!otherCard) continue;
    DictionaryProblem problem{DictionaryProblem::Kind::kSameTag, index, other};
    problem.example = search.taggedWith(index);
    problem.otherExample = std::move(otherCard);
    return problem;
  }
  return std::nullopt;
}

// Every branch that assigns a card name, with its rule, in the order
// the rules are tried; the texts that only report a card no test fits
// are left out.
std::vector<std::pair<const VariantRule*, const VariantBranch*>>
assigningBranches() {
  std::vector<std::pair<const VariantRule*, const VariantBranch*>> all;
  auto add = [&all](const VariantRule& rule) {
    for (int b = 0; b < branchCount(rule); ++b) {
      const VariantBranch& branch = rule.branches[b];
      if (branch.assignedKind == AssignedKind::kCardName) {
        all.emplace_back(&rule, &branch);
      }
    }
  };
  add(kNoHitFallback);
  for (const VariantRule& rule : kSeveralHitsRules) add(rule);
  return all;
}

// The first branch that assigns the card name `name`, with its rule.
std::pair<const VariantRule*, const VariantBranch*> firstAssigning(
    std::string_view name) {
  for (auto [rule, branch] : assigningBranches()) {
    if (branch->assigned == name) return {rule, branch};
  }
  return {nullptr, nullptr};
}

std::string exampleText(const CardDictionary& dictionary,
                        const ExampleCard& card) {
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
    case Why::kNone:
      break;
  }
  const bool tooLong =
      dictionary.key(problem.index).size() > DeckLineReader::kMaxLineLength;
  return text + "no card line can begin with its key " + key +
         (tooLong
              ? ", which is longer than a card line can be (" +
                    std::to_string(DeckLineReader::kMaxLineLength) + " bytes)"
              : ", which holds a byte that ends a line or the deck");
}

// The problem itself, without its example.
std::string what(const CardDictionary& dictionary,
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
      const TagField tag =
          makeTagField(dictionary.name(problem.index), problem.index);
      return indexed(dictionary, problem.index) + ": its cards get the tag " +
             printableName(std::string_view(tag.data(), tag.size())) +
             ", the same as those of " +
             indexed(dictionary, problem.otherIndex) +
             ", so the output deck cannot tell them apart (a name of 16 "
             "bytes or more covers the index digits)\n";
    }
    case Kind::kMissingAssignedName: {
      auto [rule, branch] = firstAssigning(problem.missingName);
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
  return "";
}

std::string_view whyName(DictionaryProblem::Why why) {
  using Why = DictionaryProblem::Why;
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
  if (problem.kind == Kind::kMissingAssignedName) {
    object.null("index").text("name", problem.missingName);
  } else {
    addName(object, "index", "name", dictionary, problem.index);
  }
  addName(object, "otherIndex", "otherName", dictionary, problem.otherIndex);
  std::vector<std::string> hidden;
  for (int index : problem.hidden) hidden.push_back(std::to_string(index));
  object.raw("hidden", jsonArray(hidden));
  if (problem.kind == Kind::kNeverTagged) {
    object.text("why", whyName(problem.why));
  } else {
    object.null("why");
  }
  const std::string text = what(dictionary, problem);
  object.text("message", text.substr(0, text.find('\n')));
  std::vector<std::string> examples;
  for (const std::optional<ExampleCard>& card :
       {problem.example, problem.otherExample}) {
    if (card) examples.push_back(exampleJson(dictionary, *card));
  }
  object.raw("examples", jsonArray(examples));
  return object.str();
}

const std::vector<std::string>& assignedNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (auto [rule, branch] : assigningBranches()) {
      if (std::find(all.begin(), all.end(), branch->assigned) == all.end()) {
        all.emplace_back(branch->assigned);
      }
    }
    return all;
  }();
  return names;
}

std::vector<DictionaryProblem> findProblems(const CardDictionary& dictionary) {
  using Kind = DictionaryProblem::Kind;
  CardLineSearch search(dictionary);
  std::vector<DictionaryProblem> problems;
  for (int i = 1; i <= dictionary.count(); ++i) {
    if (dictionary.keyLength(i) == 0) {
      problems.push_back({Kind::kHitsEveryLine, i});
      problems.back().example = cardHitting(search.beginningWith(""), i);
    }
    if (i > 1 && dictionary.key(i) < dictionary.key(i - 1)) {
      problems.push_back(
          {Kind::kKeyOutOfOrder, i, i - 1, namesHiddenBy(dictionary, i - 1)});
      problems.back().example =
          cardMissingOneOf(dictionary, search, problems.back().hidden);
    }
    if (int first = firstIndexOf(dictionary, dictionary.name(i)); first < i) {
      problems.push_back({Kind::kDuplicateName, i, first});
      problems.back().example =
          cardHitting(search.beginningWith(dictionary.key(i)), i);
    } else if (!search.taggedWith(i)) {
      problems.push_back(neverTagged(dictionary, search, i));
    } else if (std::optional<DictionaryProblem> same =
                   sameTag(dictionary, search, i)) {
      problems.push_back(std::move(*same));
    }
  }
  std::vector<std::string_view> reported;
  for (auto [rule, branch] : assigningBranches()) {
    const std::string_view name = branch->assigned;
    if (firstIndexOf(dictionary, name) != 0 ||
        std::find(reported.begin(), reported.end(), name) != reported.end()) {
      continue;
    }
    if (std::optional<ExampleCard> card = search.decidedBy(*rule, *branch)) {
      reported.push_back(name);
      problems.push_back(
          {Kind::kMissingAssignedName, 0, 0, {}, std::string(name)});
      problems.back().example = std::move(card);
    }
  }
  return problems;
}

std::string describe(const CardDictionary& dictionary,
                     const DictionaryProblem& problem) {
  std::string text = what(dictionary, problem);
  if (problem.example) text += exampleText(dictionary, *problem.example);
  if (problem.otherExample) {
    text += exampleText(dictionary, *problem.otherExample);
  }
  return text;
}

}  // namespace decktag::dictionary_check
