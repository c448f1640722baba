#include "tools/deck_explainer.h"

#include <array>
#include <iomanip>
#include <string_view>

#include "classify/card_classifier.h"
#include "support/card_record.h"
#include "tools/card_explanation.h"
#include "tools/printable_name.h"

namespace decktag {

namespace {

void count(DeckExplainer::Counts& counts, CardOutcome::Kind kind) {
  ++counts.cards;
  switch (kind) {
    case CardOutcome::Kind::kTagged:
      ++counts.tagged;
      return;
    case CardOutcome::Kind::kNoMatch:
      ++counts.noMatch;
      return;
    case CardOutcome::Kind::kAmbiguous:
      ++counts.severalHits;
      return;
    case CardOutcome::Kind::kAssignedNameNotFound:
      ++counts.assignedNameMissing;
      return;
  }
}

// The family of the card that last set each continuation tracker, so
// that a continuation can be told as "DA after MANY SECT".
class TrackerSetters {
 public:
  std::string_view of(const CardTrace& trace) const {
    const VariantRule* rule = trace.decision.rule;
    return rule == nullptr ? std::string_view() : families_[index(*rule)];
  }
  void note(const CardTrace& trace) {
    const VariantRules::Decision& decision = trace.decision;
    if (decision.branch != nullptr &&
        decision.branch->onTracker == kSetTracker) {
      families_[index(*decision.rule)] = decision.rule->family;
    }
  }

 private:
  static std::size_t index(const VariantRule& rule) {
    return static_cast<std::size_t>(rule.tracker);
  }
  std::array<std::string_view, 4> families_{};
};

}  // namespace

Result<DeckExplainer::Counts> DeckExplainer::explain(DeckLineReader& deck,
                                                     bool untaggedOnly,
                                                     std::ostream& out) const {
  CardClassifier classifier(dictionary_);
  TrackerSetters setters;
  Counts counts;
  std::uint64_t lineCounter = 0;
  std::uint64_t cardCounter = 0;
  for (;;) {
    Result<std::string_view> line = deck.readLine();
    if (!line.ok()) return line.error();
    const std::string_view cardLine = line.value();
    if (!isBlankLine(cardLine)) {
      // "$" lines are counted as lines but are no cards for the
      // continuation rules, as in decktag.
      if (cardLine.front() != '$') ++cardCounter;
      ++lineCounter;
      CardTrace trace;
      CardOutcome outcome = classifier.classify(cardLine, cardCounter, trace);
      count(counts, outcome.kind);
      if (!untaggedOnly || outcome.kind != CardOutcome::Kind::kTagged) {
        const CardRecord record = CardRecord::fromLine(cardLine);
        out << std::setw(6) << lineCounter << "  "
            << printableName(record.text().substr(0, 18)) << "  "
            << CardExplanation::describe(dictionary_, outcome, trace,
                                         setters.of(trace))
            << '\n';
      }
      setters.note(trace);
    }
    Result<bool> atEnd = deck.atEnd();
    if (!atEnd.ok()) return atEnd.error();
    if (atEnd.value()) return counts;
  }
}

void DeckExplainer::writeSummary(const Counts& counts, std::ostream& out) {
  out << counts.cards << (counts.cards == 1 ? " card: " : " cards: ")
      << counts.tagged << " tagged, " << counts.untagged() << " untagged ("
      << counts.noMatch << " no match, " << counts.severalHits
      << " several hits, " << counts.assignedNameMissing
      << " assigned name missing)\n";
}

}  // namespace decktag
