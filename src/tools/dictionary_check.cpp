#include "tools/dictionary_check.h"

#include <algorithm>
#include <string_view>

#include "analysis/card_explanation.h"
#include "analysis/card_line_search.h"
#include "analysis/printable_name.h"
#include "classify/variant_rule.h"
#include "classify/variant_rules.h"
#include "dictionary/card_dictionary.h"
#include "output/tag_field.h"
#include "support/deck_line_reader.h"

namespace decktag::dictionary_check {

namespace {

// A line that is exactly the key of a later name stops the scan at the
// first name whose key is greater than it, so every later name with a
// key below the one at `stop` is missed by some of its lines.
std::vector<int> namesHiddenBy(const CardDictionary& dictionary, int stop) {
  // With the keys B, D, A, C and `stop` at 2, both A and C are below D, so the result is 3 and 4.
  // A later key equal to the one at `stop` is not hidden, since the scan stops only at a greater
  // key.
  std::vector<int> hidden;
  std::string_view stopKey = dictionary.key(stop);
  for (int j = stop + 1; j <= dictionary.count(); ++j) {
    // Keys order as string views do, which is as the scan orders them:
    // byte by byte as unsigned values, a proper prefix first.
    if (dictionary.key(j) < stopKey) hidden.push_back(j);
  }
  return hidden;
}

bool hits(const ExampleCard& card, int index) {
  const std::vector<int>& found = card.trace.hits;
  return std::find(found.begin(), found.end(), index) != found.end();
}

// Among the cards, the one that shows best that `index` is hit: it is
// among the hits, with others where there are such cards.
std::optional<ExampleCard> cardHitting(std::vector<ExampleCard> cards,
                                       int index) {
  // The first card that hits is kept until one with two or more hits turns up, and that one then
  // stays. For cards with 1, 1, 3 and 2 hits the third is chosen. The cards are taken by value so
  // that the chosen one can be moved out.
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
  // The hidden names are tried in index order, and the first card that misses its name is
  // returned. When every card found hits its name there is no example, and the problem is reported
  // without one.
  for (int index : hidden) {
    for (ExampleCard& card : search.beginningWith(dictionary.key(index))) {
      // `card` is a reference into the list being looped over, so without the move the return
      // would copy it.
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
  // The caller has already found that no card is tagged with this name; this only works out why.
  // `why` starts as kNone, and the early return below leaves it so, which neverTaggedText reads as
  // a key no card line can begin with.
  DictionaryProblem problem{DictionaryProblem::Kind::kNeverTagged, index};
  std::vector<ExampleCard> cards = search.beginningWith(dictionary.key(index));
  if (cards.empty()) return problem;  // no card line begins with its key
  for (ExampleCard& card : cards) {
    // Only strictly fewer hits replace the example, so the earliest card wins a tie.
    if (hits(card, index) &&
        (!problem.example ||
         card.trace.hits.size() < problem.example->trace.hits.size())) {
      problem.example = std::move(card);
    }
  }
  // No card hit the name, so nothing was moved out of `cards` above and its first card is still
  // whole. The stop index has to be read before that card is moved into the example.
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
    // A hit counts as a cause only if its key begins this name's key. For the key DA, a hit with
    // the key DATA is passed over: that line happened to go on with TA, and other lines with DA
    // need not.
    if (other == index || key.substr(0, otherKey.size()) != otherKey) continue;
    // The same key outranks a shorter one, so it replaces a shorter key noted earlier and ends the
    // search. For PIPE with hits on P and then on another PIPE, the shorter key P is noted first
    // and then gives way to the shared key.
    if (otherKey.size() == key.size()) {
      problem.why = Why::kSharedKey;
      problem.otherIndex = other;
      break;
    }
    // Only the first shorter key is kept; later ones do not replace it, but the loop goes on in
    // case a shared key follows.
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
  // Only earlier names are compared, so a pair is reported once, at its later name. The card
  // search runs only for names whose fields already match.
  for (int other = 1; other < index; ++other) {
    if (dictionary.name(other) == dictionary.name(index) ||
        makeTagField(dictionary.name(other), other) != tag) {
      continue;
    }
    // Equal fields do harm only when both names can end up on cards. An earlier name that no card
    // gets is passed over and the next one tried.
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
  // The pointers lead into the rule tables themselves, which is why the rules are taken by
  // reference here; a pointer to a copy would dangle after the loop. A name assigned by several
  // branches appears once for each of them.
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

}  // namespace

// The first branch that assigns the card name `name`, with its rule.
std::pair<const VariantRule*, const VariantBranch*> firstAssigning(
    std::string_view name) {
  // Both pointers are null when no rule assigns the name, so callers must test the branch before
  // using the rule.
  for (auto [rule, branch] : assigningBranches()) {
    if (branch->assigned == name) return {rule, branch};
  }
  return {nullptr, nullptr};
}

const std::vector<std::string>& assignedNames() {
  // Built at the first call and kept, so the returned reference stays valid. A name that several
  // branches assign is listed once, at its first place in the rule order.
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
  const VariantRules names(dictionary);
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
    if (const int first = *names.lookupAssignedName(dictionary.name(i));
        first < i) {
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
    if (names.lookupAssignedName(name) ||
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

}  // namespace decktag::dictionary_check
