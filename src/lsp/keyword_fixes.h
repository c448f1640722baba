#ifndef DECKTAG_LSP_KEYWORD_FIXES_H_
#define DECKTAG_LSP_KEYWORD_FIXES_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/position_encoding.h"
#include "lsp/protocol_results.h"

namespace decktag {

class CardDictionary;
class DeckView;

// Quick fixes for cards that match no name: the card's keyword
// replaced by one of the nearest keys of the data file.
namespace keyword_fixes {

inline constexpr std::size_t kMaxFixes = 3;

// Up to kMaxFixes keys nearest to `keyword` by edit distance (bytes
// inserted, deleted or replaced), the nearest first and keys equally
// near in the table's order.
std::vector<std::string> nearestKeys(const CardDictionary& dictionary,
                                     std::string_view keyword);
// The code actions for the cards on editor lines `first` to `last`.
std::vector<CodeAction> forLines(const DeckView& deck, std::size_t first,
                                 std::size_t last, PositionEncoding encoding);

}  // namespace keyword_fixes

}  // namespace decktag

#endif  // DECKTAG_LSP_KEYWORD_FIXES_H_
