#ifndef DECKTAG_LSP_KEYWORD_FIXES_H_
#define DECKTAG_LSP_KEYWORD_FIXES_H_

#include <cstddef>
#include <vector>

#include "lsp/position_encoding.h"
#include "lsp/protocol_results.h"

namespace decktag {

class DeckView;

// Quick fixes for the cards decktag leaves untagged: the card's keyword
// replaced by a key of the data file, or, for a card whose rule settles
// it by a word in fixed columns, that word written there. Every fix is
// tried with decktag's classifier on the edited card, at the card's
// place in the deck (the card counter and the continuation trackers the
// cards before it leave), and only a fix that tags the card is offered,
// titled with the tag it gives.
//
// The best fix, offered first and preferred, keeps the card's keyword
// where it can: a card whose keyword hit several names and whose rule
// tests a word in fixed columns is mended in those columns first. Then
// the fix that changes the fewest bytes comes first: the edit distance
// from the keyword to the key, or from the text in the rule's columns,
// blanks around it left out, to the word. Fixes equally good keep the
// order of the rules and of the data file.
namespace keyword_fixes {

inline constexpr std::size_t kMaxFixes = 3;

// The code actions for the cards on editor lines `first` to `last`.
std::vector<CodeAction> forLines(const DeckView& deck, std::size_t first,
                                 std::size_t last, PositionEncoding encoding);

}  // namespace keyword_fixes

}  // namespace decktag

#endif  // DECKTAG_LSP_KEYWORD_FIXES_H_
