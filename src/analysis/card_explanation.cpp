/*
 * Puts a classifier's verdict on a card line into English. The fullest text comes from describe,
 * which joins the tag, or the message shown for an untagged card, to what reason returns. In turn,
 * reason picks its words by outcome: the scan's stop for no match, the hit list for several hits,
 * or the branch that decided. Branch wording goes through testText, which calls back into itself
 * by way of testsAbove when a branch holds because those before it failed. No state is kept
 * between calls.
 */
#include "analysis/card_explanation.h"

#include <array>
#include <vector>

#include "analysis/printable_name.h"
#include "dictionary/card_dictionary.h"
#include "output/tag_field.h"

namespace decktag::card_explanation {

namespace {

std::string columnsText(int first, std::size_t width) {
  // Both ends are inclusive, hence the minus 1: MAX, 3 wide from column 11, ends at 11 + 3 - 1 =
  // 13.
  const int last = first + static_cast<int>(width) - 1;
  return width == 1
             ? "column " + std::to_string(first)
             : "columns " + std::to_string(first) + "-" + std::to_string(last);
}

// "A", "A or B", "A, B or C".
std::string alternatives(const std::vector<std::string>& texts,
                         std::string_view joiner) {
  std::string text;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The joiner stands only before the last text, so two texts get no comma and a single one is
    // returned unchanged.
    if (i > 0) text += i + 1 == texts.size() ? joiner : ", ";
    text += texts[i];
  }
  return text;
}

bool isTracked(const VariantRule& rule) {
  return rule.tracker != Tracker::kNone;
}

// The cards that set a tracker: whole families where every branch sets
// it ("a DA or MANY SECT card"), else the names that do ("a card given
// RADATA_1").
std::string trackerSetters(Tracker tracker) {
  std::vector<std::string> families;
  std::vector<std::string> names;
  // One flag serves all families of the tracker: a single branch that does not set it switches the
  // whole text from families to names, since naming a family would then claim too much.
  bool wholeFamilies = true;
  for (const VariantRule& rule : kSeveralHitsRules) {
    if (rule.tracker != tracker) continue;
    families.emplace_back(rule.family);
    for (int b = 0; b < branchCount(rule); ++b) {
      if (rule.branches[b].onTracker == kSetTracker) {
        names.emplace_back(rule.branches[b].assigned);
      } else {
        wholeFamilies = false;
      }
    }
  }
  if (wholeFamilies) return "a " + alternatives(families, " or ") + " card";
  return "a card given " + alternatives(names, " or ");
}

// The tests of the branches above `branch`, all of which failed.
std::vector<std::string> testsAbove(const VariantRule& rule,
                                    const VariantBranch& branch) {
  std::vector<std::string> tests;
  // The loop compares addresses, so `branch` must be an element of rule.branches; a copy would not
  // be found and the loop would run off the array. For the first branch the result is empty.
  for (const VariantBranch* b = rule.branches; b != &branch; ++b) {
    tests.push_back(testText(rule, *b));
  }
  return tests;
}

std::string indexed(const CardDictionary& dictionary, int index) {
  return "index " + std::to_string(index) + " " +
         shortName(dictionary.name(index));
}

std::string hitList(const CardDictionary& dictionary,
                    const std::vector<int>& hits) {
  std::vector<std::string> texts;
  texts.reserve(hits.size());
  for (int index : hits) {
    texts.push_back(indexed(dictionary, index));
  }
  return alternatives(texts, " and ");
}

// The first name after the scan's stop whose key begins the line: in a
// table whose keys are out of order the scan can stop before it.
int keyBeyondTheStop(const CardDictionary& dictionary, const CardTrace& trace,
                     std::string_view line) {
  // Names are numbered from 1, which leaves 0 free to mean that the scan never stopped, and in the
  // result that there is no such key.
  if (trace.stoppedAt == 0) return 0;
  for (int i = trace.stoppedAt + 1; i <= dictionary.count(); ++i) {
    // A line shorter than the key gives a shorter substr, which compares unequal.
    if (line.substr(0, dictionary.key(i).size()) == dictionary.key(i)) {
      return i;
    }
  }
  return 0;
}

std::string noMatchText(const CardDictionary& dictionary,
                        const CardTrace& trace, std::string_view line) {
  if (trace.stoppedAt == 0) {
    return "no key begins the line (the scan went through every name)";
  }
  const std::string stop = "the scan stopped at " +
                           indexed(dictionary, trace.stoppedAt) +
                           ", whose key is greater";
  const int beyond = keyBeyondTheStop(dictionary, trace, line);
  // With no matching key further on, the stop explains the outcome. Otherwise saying that no key
  // begins the line would be false, so the text below puts it down to the order of the table.
  if (beyond == 0) return "no key begins the line (" + stop + ")";
  return stop + ", before " + indexed(dictionary, beyond) +
         ", whose key begins the line: the keys of the table are out of "
         "order";
}

// What the deciding branch saw, as "BRDG rule: MAX in columns 11-13".
std::string decisionText(const CardTrace& trace,
                         std::string_view trackedFamily) {
  // Needs a recorded decision: rule and branch must both be non-null here.
  const VariantRule& rule = *trace.decision.rule;
  const VariantBranch& branch = *trace.decision.branch;
  std::string text =
      std::string(rule.family) + (rule.keyword.empty() ? ": " : " rule: ");
  if (branch.test.kind != LineTest::Kind::kFollowsTracked) {
    return text + testText(rule, branch);
  }
  // The trackers start at 0, and the first card is card 1.
  if (trace.decision.trackerBefore == 0) {
    return text + "the first card of the deck, taken as a continuation";
  }
  // A known family gives the exact card, as "a DA card"; without it the text lists everything that
  // could have set the tracker.
  return text + "right after " +
         (trackedFamily.empty() ? trackerSetters(rule.tracker)
                                : "a " + std::string(trackedFamily) + " card");
}

}  // namespace

std::string tagText(const CardDictionary& dictionary, int index) {
  // The field has 18 characters, one for each of columns 81-98. The view takes its length from the
  // array, so no terminating null is needed.
  std::array<char, 18> field = makeTagField(dictionary.name(index), index);
  return "tag " + printableName(std::string_view(field.data(), field.size()));
}

std::string testText(const VariantRule& rule, const VariantBranch& branch) {
  const LineTest& test = branch.test;
  switch (test.kind) {
    case LineTest::Kind::kUnused:
      return "";
    case LineTest::Kind::kWholeLine:
      return "the line is " + std::string(test.words[0]) + " alone";
    case LineTest::Kind::kColumns:
      return std::string(test.words[0]) + " in " +
             columnsText(test.column, test.words[0].size());
    case LineTest::Kind::kContainsAny: {
      std::vector<std::string> words;
      for (std::string_view word : test.words) {
        // Empty entries hold no word and would show up as blank alternatives.
        if (!word.empty()) words.emplace_back(word);
      }
      return alternatives(words, " or ") + " anywhere in the line";
    }
    case LineTest::Kind::kFollowsTracked:
      return "right after " + trackerSetters(rule.tracker);
    case LineTest::Kind::kOtherwise:
      // For a rule with a tracker, "otherwise" is worded as the opposite of following the tracker,
      // without consulting testsAbove: DA_1 reads "not right after a DA or MANY SECT card".
      if (isTracked(rule))
        return "not right after " + trackerSetters(rule.tracker);
      // These texts come from testText again; the recursion ends because testsAbove passes it only
      // earlier branches.
      std::vector<std::string> above = testsAbove(rule, branch);
      if (above.size() == 1) return "not " + above[0];
      if (above.size() == 2) return "neither " + above[0] + " nor " + above[1];
      // Semicolons part the tests because a test may hold commas itself, as "STRAIGHT, BROKEN or
      // STEPPED anywhere in the line" does.
      std::string text = "none of these: ";
      for (std::size_t i = 0; i < above.size(); ++i) {
        text += (i == 0 ? "" : "; ") + above[i];
      }
      return text;
  }
  return "";
}

std::string assignedTo(const VariantRule& rule, std::string_view name) {
  std::string tests;
  for (int b = 0; b < branchCount(rule); ++b) {
    // Several branches may assign one name, and each adds its test: METHOD-PUMP collects three,
    // joined by ", or ".
    if (rule.branches[b].assigned != name) continue;
    tests += (tests.empty() ? "" : ", or ") + testText(rule, rule.branches[b]);
  }
  // An empty keyword marks the no-hit fallback, which applies to lines without a hit rather than
  // to a family of cards.
  if (rule.keyword.empty()) return "lines without a hit where " + tests;
  return std::string(rule.family) + " cards with several hits, " + tests;
}

// The views returned point at string literals, so callers may keep them.
std::string_view reasonName(CardOutcome::Kind kind) {
  switch (kind) {
    case CardOutcome::Kind::kTagged:
      return "tagged";
    case CardOutcome::Kind::kNoMatch:
      return "no match";
    case CardOutcome::Kind::kAmbiguous:
      return "several hits";
    case CardOutcome::Kind::kAssignedNameNotFound:
      return "assigned name missing";
  }
  return "";
}

std::string decktagMessage(const CardOutcome& outcome) {
  switch (outcome.kind) {
    case CardOutcome::Kind::kTagged:
      return "";
    case CardOutcome::Kind::kNoMatch:
      return "Warning No match";
    case CardOutcome::Kind::kAmbiguous:
      return "Warning Mults";
    case CardOutcome::Kind::kAssignedNameNotFound:
      return "Assigned Card not found: " + std::string(outcome.assignedName);
  }
  return "";
}

std::string reason(const CardDictionary& dictionary, std::string_view cardLine,
                   const CardOutcome& outcome, const CardTrace& trace,
                   std::string_view trackedFamily) {
  // A tagged card without a deciding branch got its tag from its single hit alone.
  const bool decided = trace.decision.branch != nullptr;
  // Tells a fallback decision from one among several hits, where the list of hits is not empty.
  const std::string noHit = trace.hits.empty() ? "no hit, " : "";
  switch (outcome.kind) {
    case CardOutcome::Kind::kTagged:
      if (!decided) return "the one name whose key begins the line";
      return noHit + decisionText(trace, trackedFamily);
    case CardOutcome::Kind::kNoMatch:
      // Both halves are needed: a line without a hit can still be tagged by the fallback, so the
      // scan alone does not explain the outcome.
      return noMatchText(dictionary, trace, cardLine) +
             ", and no test of the no-hit fallback holds";
    case CardOutcome::Kind::kAmbiguous:
      return std::to_string(trace.hits.size()) + " hits, " +
             hitList(dictionary, trace.hits) +
             ", and no rule's keyword begins the line";
    case CardOutcome::Kind::kAssignedNameNotFound:
      return noHit + decisionText(trace, trackedFamily) + ", assigns " +
             shortName(outcome.assignedName) + ", which the data file lacks";
  }
  return "";
}

std::string describe(const CardDictionary& dictionary,
                     std::string_view cardLine, const CardOutcome& outcome,
                     const CardTrace& trace, std::string_view trackedFamily) {
  // The reason ends the text for every outcome, so a caller can find it as the suffix.
  const std::string why =
      reason(dictionary, cardLine, outcome, trace, trackedFamily);
  switch (outcome.kind) {
    case CardOutcome::Kind::kTagged:
      return tagText(dictionary, outcome.cardIndex) + ": " + why;
    case CardOutcome::Kind::kNoMatch:
    case CardOutcome::Kind::kAmbiguous:
      return "untagged, \"" + decktagMessage(outcome) + "\": " + why;
    case CardOutcome::Kind::kAssignedNameNotFound:
      return "untagged, internal error \"" + decktagMessage(outcome) +
             "\": " + why;
  }
  return "";
}

}  // namespace decktag::card_explanation
