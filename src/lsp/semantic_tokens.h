#ifndef DECKTAG_LSP_SEMANTIC_TOKENS_H_
#define DECKTAG_LSP_SEMANTIC_TOKENS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lsp/json_rpc.h"
#include "lsp/position_encoding.h"

namespace decktag {

class DeckView;

// The layout of a card as decktag reads it, for the editor to colour:
// the card's keyword, the columns the rule that settles the card looks
// at, and the "$" lines. Each is a token type of the protocol's own.
enum class TokenType : std::uint32_t { kKeyword, kProperty, kComment };

// One stretch of one editor line, in the client's characters.
struct SemanticToken {
  std::size_t line = 0;
  std::size_t start = 0;
  std::size_t length = 0;
  TokenType type = TokenType::kKeyword;
  friend bool operator==(const SemanticToken&, const SemanticToken&) = default;
};

namespace semantic_tokens {

// The tokens of every card that has a byte on the editor lines from
// `firstLine` to `lastLine`, both included, in the order they stand.
std::vector<SemanticToken> inLines(const DeckView& deck, std::size_t firstLine,
                                   std::size_t lastLine,
                                   PositionEncoding encoding);
// The protocol's relative encoding: five numbers a token, its line and
// start told from the token before it.
std::vector<std::uint32_t> encoded(const std::vector<SemanticToken>& tokens);

}  // namespace semantic_tokens

// The legend of the token types, in the order of TokenType, and no
// modifiers.
Json semanticTokensLegendJson();
// The protocol's SemanticTokens, {"data": [...]}, as JSON text: a large
// deck has hundreds of thousands of numbers, written as they are.
std::string semanticTokensText(const std::vector<SemanticToken>& tokens);

}  // namespace decktag

#endif  // DECKTAG_LSP_SEMANTIC_TOKENS_H_
