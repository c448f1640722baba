#include "lsp/deck_symbols.h"

#include <string>

#include "dictionary/card_dictionary.h"
#include "lsp/deck_view.h"
#include "lsp/protocol_ranges.h"
#include "output/tag_field.h"

namespace decktag {

namespace {

constexpr std::size_t kShownColumns = 18;

std::string withoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

std::string symbolName(const CardDictionary& dictionary,
                       const AnalysedCard& card) {
  if (card.tagged()) {
    const TagField field = makeTagField(dictionary.name(card.outcome.cardIndex),
                                        card.outcome.cardIndex);
    return std::string(field.data(), field.size());
  }
  std::string name = withoutTrailingBlanks(
      std::string_view(card.line).substr(0, kShownColumns));
  // A client refuses a symbol without a name.
  return name.empty() ? "(blank keyword)" : name;
}

}  // namespace

std::vector<DocumentSymbol> deck_symbols::of(const DeckView& deck,
                                             PositionEncoding encoding) {
  std::vector<DocumentSymbol> symbols;
  if (!deck.analysis()) return symbols;
  const CardDictionary& dictionary = *deck.dataFile()->dictionary;
  const ProtocolRanges ranges(deck.document(), encoding);
  for (const AnalysedCard& card : deck.analysis()->cards) {
    std::string detail = "line " + std::to_string(card.lineNumber);
    if (!card.tagged()) detail += ", untagged";
    symbols.push_back(DocumentSymbol{
        symbolName(dictionary, card), std::move(detail),
        card.tagged() ? SymbolKind::kKey : SymbolKind::kField,
        ranges.range(card.start, card.end), ranges.range(card.keyword)});
  }
  return symbols;
}

}  // namespace decktag
