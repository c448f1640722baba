#ifndef DECKTAG_ANALYSIS_DECK_ANALYSIS_H_
#define DECKTAG_ANALYSIS_DECK_ANALYSIS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/editor_lines.h"
#include "classify/card_outcome.h"
#include "classify/card_trace.h"
#include "classify/variant_rules.h"
#include "platform/file_system.h"
#include "support/run_error.h"

namespace decktag {

class CardDictionary;

// What the continuation rules carry from one card to the next: the
// trackers, and the family of the card that last set each (by Tracker).
struct CardContinuation {
  VariantRules::Trackers trackers;
  std::array<std::string_view, 4> families{};
  friend bool operator==(const CardContinuation&,
                         const CardContinuation&) = default;
};

// One card of the deck as decktag reads and classifies it, and where it
// stands in the deck text.
struct AnalysedCard {
  // The line counter as decktag keeps it: blank lines left out.
  std::uint64_t lineNumber = 0;
  // The card counter of the continuation rules: "$" lines left out too.
  std::uint64_t cardCounter = 0;
  // The card line as decktag reads it: without its line end and its NUL
  // bytes.
  std::string line;
  // The card's bytes in the deck text, [offset, endOffset): from where
  // its line starts to just after its last byte, the NULs between
  // included, the NULs after its last byte and its line end not.
  std::size_t offset = 0;
  std::size_t endOffset = 0;
  // Where the card starts and where its bytes end, in editor lines.
  TextPosition start;
  TextPosition end;
  // The card's keyword on the editor line it starts on: see
  // DeckAnalyser::keywordColumns.
  TextRange keyword;
  // Each line feed inside the card, where the editor starts a new line
  // and decktag does not: only a deck whose lines end with a carriage
  // return holds them.
  std::vector<TextPosition> lineFeeds;
  // What the classifier settled and why, and the family of the card that
  // last set the deciding rule's tracker (empty when none did).
  CardOutcome outcome = CardOutcome::noMatch();
  CardTrace trace;
  std::string_view trackedFamily;
  // The continuation as this card leaves it for the next.
  CardContinuation continuation;

  bool tagged() const { return outcome.kind == CardOutcome::Kind::kTagged; }
};

// A failure of decktag's reading of the deck, which ends its run there.
struct DeckReadFailure {
  RunError error;
  // The line counter the failing line would have had.
  std::uint64_t lineNumber = 0;
  // Where the line that could not be read starts.
  std::size_t offset = 0;
  TextPosition position;
};

// Everything about the deck that is not one card.
struct DeckOutline {
  // The end-of-file mark (Ctrl-Z) that ends the deck for decktag, if the
  // text holds one, and how many bytes stand after it, never read.
  std::optional<std::size_t> endMarkOffset;
  TextPosition endMark;
  std::size_t bytesAfterEndMark = 0;
  // Why decktag's run would end before the text's end, if it would.
  std::optional<DeckReadFailure> failure;
  // Cards read, and of those tagged.
  std::uint64_t cards = 0;
  std::uint64_t tagged = 0;
};

// The cards and the outline of one deck text.
struct DeckAnalysis {
  std::vector<AnalysedCard> cards;
  DeckOutline outline;
};

// Reads a deck text with decktag's own line reader and classifies every
// card with decktag's own classifier, continuation rules included, so
// that what it tells never differs from a run of decktag on that text.
// It adds what decktag does not keep: where each card stands in the
// editor's lines.
class DeckAnalyser {
 public:
  // The dictionary must outlive the analyser.
  explicit DeckAnalyser(const CardDictionary& dictionary)
      : dictionary_(dictionary) {}

  using CardVisitor = std::function<void(const AnalysedCard&)>;
  // Goes through `deckText` card by card, handing each to `visit` as
  // soon as it is classified; the card is reused for the next one. Stops
  // where decktag would stop: at the end of the text, at the end-of-file
  // mark, or at a failure of reading, which the outline then holds.
  DeckOutline analyse(std::string_view deckText,
                      const CardVisitor& visit) const;
  // The same for the deck read from `deck` block by block from where it
  // stands, keeping of it only what the current card needs: a deck of
  // any length takes the memory of its longest card and one block. The
  // deck is read to its end for the end-of-file mark; a read that fails
  // after the last card ends that search.
  DeckOutline analyse(InputFile& deck, const CardVisitor& visit) const;
  // The same as the first, every card kept.
  DeckAnalysis analyse(std::string_view deckText) const;

  // Where a text was changed: the bytes [first, oldEnd) of the text
  // analysed became [first, newEnd) of the text now.
  struct TextChange {
    std::size_t first = 0;
    std::size_t oldEnd = 0;
    std::size_t newEnd = 0;
  };
  // Which cards an update made anew: `removed` cards from `first` on
  // gave way to `inserted` new ones; the cards after them were kept.
  struct Splice {
    std::size_t first = 0;
    std::size_t removed = 0;
    std::size_t inserted = 0;
  };
  // Brings `analysis`, of the text before `change`, up to `deckText`,
  // as analyse(deckText) would make it. The cards are read and
  // classified again from the last card that starts before the change
  // until one starts on the same bytes as before with the same
  // continuation: each tracker followable by the next card in both or
  // in neither. The rest are kept, moved by the bytes, lines and cards
  // the change added or took away, with the trackers and families the
  // cards read again left them. The whole text is analysed again where that
  // could not be told as safely: a change that reaches the deck's first
  // line end, which sets how its lines end, or a deck whose reading
  // failed, on a line too long, say.
  Splice update(DeckAnalysis& analysis, std::string_view deckText,
                const TextChange& change) const;

  // The keyword field: a card's first columns, where its keyword stands.
  static constexpr std::size_t kKeywordField = 10;

  // The card columns (from 0, end not included) of the keyword of a card
  // line, taken on the line's first editor line (up to its first
  // carriage return or line feed): the keyword field, columns 1 to 10,
  // without its blanks at either end, running on past column 10 when the
  // keyword does (a name such as METHOD-PUMP); when the field is blank,
  // the first word after it; an empty range at 0 when there is none.
  struct Columns {
    std::size_t first = 0;
    std::size_t end = 0;
  };
  static Columns keywordColumns(std::string_view cardLine);

 private:
  const CardDictionary& dictionary_;
};

}  // namespace decktag

#endif  // DECKTAG_ANALYSIS_DECK_ANALYSIS_H_
