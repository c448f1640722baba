/*
 * After a change of the text, the cards behind it are reused instead of classified again.
 * continuesAlike() tells whether the state reached lets their outcomes stand, Move shifts their
 * places and counters, and splice() swaps the cards read again into the list. A Move remembers
 * which trackers were set, so one Move must see the kept cards once each, in order.
 */
#include "analysis/kept_cards.h"

#include <algorithm>
#include <iterator>

namespace decktag::kept_cards {

namespace {

// The tracker of a continuation that a rule reads and sets.
std::uint64_t& trackerOf(CardContinuation& continuation, Tracker tracker) {
  return continuation.trackers.counters[static_cast<std::size_t>(tracker)];
}

constexpr Tracker kTrackers[] = {Tracker::kDa, Tracker::kRadata,
                                 Tracker::kGraphs};

// A tracker can still be followed when the card just before set it (or,
// at 0, when no card came yet): the next card's counter is one more.
// Any other tracker is followed by no card before it is set again.
bool followable(CardContinuation continuation, Tracker tracker,
                std::uint64_t cardCounter) {
  return trackerOf(continuation, tracker) == cardCounter;
}

}  // namespace

bool continuesAlike(const CardContinuation& now, std::uint64_t cardCounter,
                    const CardContinuation& before,
                    std::uint64_t oldCardCounter) {
  for (Tracker tracker : kTrackers) {
    // Tracker 5 at counter 5 matches tracker 3 at counter 3, since both can be followed; tracker 2
    // at counter 3 would not match.
    if (followable(now, tracker, cardCounter) !=
        followable(before, tracker, oldCardCounter)) {
      return false;
    }
  }
  return true;
}

void Move::card(AnalysedCard& card) {
  card.lineNumber += lines_;
  card.cardCounter += cards_;
  card.offset += bytes_;
  card.endOffset += bytes_;
  // Only the line moves; the column stays as it was.
  line(card.start);
  line(card.end);
  line(card.keyword.start);
  line(card.keyword.end);
  for (TextPosition& lineFeed : card.lineFeeds) line(lineFeed);
  card.trace.cardCounter += cards_;
  VariantRules::Decision& decision = card.trace.decision;
  if (decision.rule != nullptr && decision.rule->tracker != Tracker::kNone) {
    const Tracker tracker = decision.rule->tracker;
    const auto place = static_cast<std::size_t>(tracker);
    // trackerBefore is what the card found, so it is settled before the card's own branch may mark
    // the tracker as set.
    if (setAgain_[place]) {
      decision.trackerBefore += cards_;
    } else {
      decision.trackerBefore = trackerOf(left_, tracker);
      card.trackedFamily = left_.families[place];
    }
    if (decision.branch != nullptr &&
        decision.branch->onTracker == kSetTracker) {
      setAgain_[place] = true;
    }
  }
  // The continuation is what the card leaves, so its own setting already counts here. With cards_
  // 2 and left_ at 11, a card moved from counter 10 to 12 leaves 12 if it set the tracker, and 11
  // if no kept card has set it yet.
  for (Tracker tracker : kTrackers) {
    const auto place = static_cast<std::size_t>(tracker);
    std::uint64_t& counter = trackerOf(card.continuation, tracker);
    if (setAgain_[place]) {
      counter += cards_;
    } else {
      counter = trackerOf(left_, tracker);
      card.continuation.families[place] = left_.families[place];
    }
  }
}

// Puts `fresh` in place of `removed` cards from `first` on.
void splice(std::vector<AnalysedCard>& cards, std::size_t first,
            std::size_t removed, std::vector<AnalysedCard>& fresh) {
  // Replacing 3 cards with 5 overwrites 3 and inserts 2; replacing 5 with 3 overwrites 3 and
  // erases 2. The cards in `fresh` are left moved from.
  const std::size_t common = std::min(removed, fresh.size());
  auto at = cards.begin() + static_cast<std::ptrdiff_t>(first);
  std::move(fresh.begin(), fresh.begin() + static_cast<std::ptrdiff_t>(common),
            at);
  at += static_cast<std::ptrdiff_t>(common);
  if (removed > common) {
    cards.erase(at, at + static_cast<std::ptrdiff_t>(removed - common));
  } else {
    cards.insert(at,
                 std::make_move_iterator(fresh.begin() +
                                         static_cast<std::ptrdiff_t>(common)),
                 std::make_move_iterator(fresh.end()));
  }
}

// first + count must not exceed the number of cards.
std::uint64_t taggedAmong(const std::vector<AnalysedCard>& cards,
                          std::size_t first, std::size_t count) {
  return static_cast<std::uint64_t>(
      std::count_if(cards.begin() + static_cast<std::ptrdiff_t>(first),
                    cards.begin() + static_cast<std::ptrdiff_t>(first + count),
                    [](const AnalysedCard& card) { return card.tagged(); }));
}

}  // namespace decktag::kept_cards
