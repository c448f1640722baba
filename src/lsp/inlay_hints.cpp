/*
 * Finds the tagged cards that end within a span of editor lines, makes the tag text of each and
 * writes the hints out as JSON. Places are worked out in bytes of the deck's file and turned into
 * the client's units by ProtocolRanges.
 */
#include "lsp/inlay_hints.h"

#include <algorithm>

#include "dictionary/card_dictionary.h"
#include "lsp/deck_sections.h"
#include "lsp/deck_view.h"
#include "lsp/protocol_ranges.h"
#include "output/tag_field.h"

namespace decktag {

namespace {

// The protocol's kind of a hint that names a type.
constexpr int kTypeHint = 1;

}  // namespace

std::vector<InlayHint> inlay_hints::inLines(const DeckView& deck,
                                            std::size_t firstLine,
                                            std::size_t lastLine,
                                            PositionEncoding encoding) {
  std::vector<InlayHint> hints;
  if (!deck.analysis()) return hints;
  const std::vector<AnalysedCard>& cards = deck.analysis()->cards;
  const CardDictionary& dictionary = *deck.dataFile()->dictionary;
  const ProtocolRanges ranges(deck.document(), deck.columns(encoding));
  // The cards' last lines grow with the cards.
  auto card = std::lower_bound(cards.begin(), cards.end(), firstLine,
                               [](const AnalysedCard& c, std::size_t line) {
                                 // Skips the cards that end above `firstLine`. A card begun above
                                 // it that ends on it or below is kept.
                                 return deck_sections::lastLineOf(c) < line;
                               });
  for (; card != cards.end(); ++card) {
    const std::size_t line = deck_sections::lastLineOf(*card);
    // Later cards end no earlier, so the search can stop here.
    if (line > lastLine) break;
    if (!card->tagged()) continue;
    const int index = card->outcome.cardIndex;
    const TagField field = makeTagField(dictionary.name(index), index);
    // The hint stands after the line's last byte: a line of 12 bytes with one two-byte accent
    // gives character 11 to a UTF-16 client.
    hints.push_back(
        InlayHint{ranges.position({line, deck.bytes().line(line).size()}),
                  ranges.text(std::string(field.data(), field.size()))});
  }
  return hints;
}

std::string inlayHintsText(const std::vector<InlayHint>& hints) {
  std::string text = "[";
  for (const InlayHint& hint : hints) {
    // Beyond the opening bracket there is already a hint, so a comma must part it from the next.
    if (text.size() > 1) text += ',';
    text += "{\"position\":";
    text += jsonText(positionJson(hint.position));
    text += ",\"label\":";
    text += jsonText(hint.label);
    text += ",\"kind\":";
    text += std::to_string(kTypeHint);
    text += ",\"paddingLeft\":true}";
  }
  text += ']';
  return text;
}

}  // namespace decktag
