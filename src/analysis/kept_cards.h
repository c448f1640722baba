#ifndef DECKTAG_ANALYSIS_KEPT_CARDS_H_
#define DECKTAG_ANALYSIS_KEPT_CARDS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/deck_analysis.h"

// The cards of an analysis that a change of the text did not reach: when
// the cards read again meet them, and how they move to their new places.
namespace decktag::kept_cards {

// The cards read again leave the same continuation as before where each
// tracker can be followed by the next card in both or in neither: the
// cards after it then get the same outcomes, whatever the counters. The
// families, which only name the card followed, the kept cards take from
// the cards read again. `cardCounter` and `oldCardCounter` are the card
// counters the two continuations were left at.
bool continuesAlike(const CardContinuation& now, std::uint64_t cardCounter,
                    const CardContinuation& before,
                    std::uint64_t oldCardCounter);

// How far the cards after a change moved: in bytes, editor lines,
// decktag's lines and cards, each added modulo 2^64, which moves back
// as well as on. The trackers the kept cards found, until one of them
// sets each again, are those the cards read again left, with their
// families; a tracker a kept card set holds its counter, which moves
// with it.
class Move {
 public:
  Move() = default;
  Move(std::size_t bytes, std::size_t editorLines, std::uint64_t lines,
       std::uint64_t cards, const CardContinuation& left)
      : bytes_(bytes),
        editorLines_(editorLines),
        lines_(lines),
        cards_(cards),
        left_(left) {}

  std::size_t bytes() const { return bytes_; }
  void line(TextPosition& position) const { position.line += editorLines_; }
  // The kept cards, in their order.
  void card(AnalysedCard& card);

 private:
  std::size_t bytes_ = 0;
  std::size_t editorLines_ = 0;
  std::uint64_t lines_ = 0;
  std::uint64_t cards_ = 0;
  CardContinuation left_;
  std::array<bool, 4> setAgain_{};
};

// Puts `fresh` in place of `removed` cards from `first` on.
void splice(std::vector<AnalysedCard>& cards, std::size_t first,
            std::size_t removed, std::vector<AnalysedCard>& fresh);
// How many of `count` cards from `first` on are tagged.
std::uint64_t taggedAmong(const std::vector<AnalysedCard>& cards,
                          std::size_t first, std::size_t count);

}  // namespace decktag::kept_cards

#endif  // DECKTAG_ANALYSIS_KEPT_CARDS_H_
