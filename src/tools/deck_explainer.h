#ifndef DECKTAG_TOOLS_DECK_EXPLAINER_H_
#define DECKTAG_TOOLS_DECK_EXPLAINER_H_

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "analysis/deck_analysis.h"
#include "platform/file_system.h"

namespace decktag {

class CardDictionary;

// Tells for every card of a deck what decktag does with it and why, from
// the deck analysis: decktag's line reader, its counting of lines and
// cards and its classifier with the continuation trackers.
class DeckExplainer {
 public:
  enum class Format {
    // One line per card with decktag's line number.
    kText,
    // "DECK:LINE:COLUMN: warning: MESSAGE" for every untagged card, and
    // notes for what decktag reads otherwise than an editor shows it, in
    // the editor's line numbers.
    kGnu,
    // One JSON object per card.
    kJson,
  };
  struct Options {
    bool untaggedOnly = false;
    Format format = Format::kText;
    // The deck's name as the gnu format shows it.
    std::string deckName;
  };
  struct Counts {
    int cards = 0;
    int tagged = 0;
    int noMatch = 0;
    int severalHits = 0;
    int assignedNameMissing = 0;

    int untagged() const { return noMatch + severalHits + assignedNameMissing; }
  };
  // The counts of the cards explained, and why decktag would stop
  // reading the deck before its end, if it would.
  struct Explained {
    Counts counts;
    std::optional<DeckReadFailure> failure;
  };

  // The dictionary must outlive the explainer.
  explicit DeckExplainer(const CardDictionary& dictionary)
      : dictionary_(dictionary) {}

  // What decktag does with every card of `deckText`, on `out` in the
  // format asked for, only the untagged cards when `untaggedOnly`. Where
  // reading fails, the cards before the failure are written.
  Explained explain(std::string_view deckText, const Options& options,
                    std::ostream& out) const;
  // The same for the deck read from `deck` block by block, kept only as
  // far as the card being written.
  Explained explain(InputFile& deck, const Options& options,
                    std::ostream& out) const;
  // The closing line of the text format: cards, tagged, and untagged by
  // reason.
  static void writeSummary(const Counts& counts, std::ostream& out);

 private:
  using Analyse =
      std::function<DeckOutline(const DeckAnalyser::CardVisitor& visit)>;
  Explained explainWith(const Analyse& analyse, const Options& options,
                        std::ostream& out) const;
  void writeText(const AnalysedCard& card, std::ostream& out) const;
  void writeGnu(const AnalysedCard& card, const std::string& deckName,
                std::ostream& out) const;
  void writeJson(const AnalysedCard& card, std::ostream& out) const;

  const CardDictionary& dictionary_;
};

}  // namespace decktag

#endif  // DECKTAG_TOOLS_DECK_EXPLAINER_H_
