#include "tools/deck_explainer.h"

#include <iomanip>
#include <string_view>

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

}  // namespace

DeckExplainer::Explained DeckExplainer::explain(std::string_view deckText,
                                                bool untaggedOnly,
                                                std::ostream& out) const {
  Counts counts;
  const DeckOutline outline =
      DeckAnalyser(dictionary_)
          .analyse(deckText, [&](const AnalysedCard& card) {
            count(counts, card.outcome.kind);
            if (untaggedOnly && card.tagged()) return;
            const CardRecord record = CardRecord::fromLine(card.line);
            out << std::setw(6) << card.lineNumber << "  "
                << printableName(record.text().substr(0, 18)) << "  "
                << CardExplanation::describe(dictionary_, card.line,
                                             card.outcome, card.trace,
                                             card.trackedFamily)
                << '\n';
          });
  return {counts, outline.failure};
}

void DeckExplainer::writeSummary(const Counts& counts, std::ostream& out) {
  out << counts.cards << (counts.cards == 1 ? " card: " : " cards: ")
      << counts.tagged << " tagged, " << counts.untagged() << " untagged ("
      << counts.noMatch << " no match, " << counts.severalHits
      << " several hits, " << counts.assignedNameMissing
      << " assigned name missing)\n";
}

}  // namespace decktag
