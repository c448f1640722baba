/*
 * Keeps a deck's analysis in step with its text and data file, and finds the card on an editor
 * line.
 */
#include "lsp/deck_view.h"

#include <algorithm>

namespace decktag {

bool DeckView::analyse(std::shared_ptr<const DeckDataFile> dataFile) {
  // Data files are compared by pointer, not by content. Before the first call analysedEdits_ is
  // empty, so that call does analyse.
  if (analysedEdits_ == edits_ && dataFile == dataFile_) return false;
  analysedEdits_ = edits_;
  dataFile_ = std::move(dataFile);
  analysis_.reset();
  if (dataFile_->dictionary) {
    analysis_.emplace(
        DeckAnalyser(*dataFile_->dictionary).analyse(document_.text()));
  }
  return true;
}

const AnalysedCard* DeckView::cardOnLine(std::size_t line) const {
  if (!analysis_) return nullptr;
  const std::vector<AnalysedCard>& cards = analysis_->cards;
  auto after = std::upper_bound(cards.begin(), cards.end(), line,
                                [](std::size_t l, const AnalysedCard& card) {
                                  return l < card.start.line;
                                });
  if (after == cards.begin()) return nullptr;
  const AnalysedCard& card = *(after - 1);
  return line <= card.end.line ? &card : nullptr;
}

}  // namespace decktag
